// Gruppen mit Reitern im Testfenster unter dem eingebauten Thema: die Wahl nach dem Entfernen als
// Tabelle, Reiter nach Identität behalten, die Teile der Vorlage, der Überlauf der Reiterleiste,
// Drücke auf Reiter und Titelleiste, das Menü aller Reiter und die Tasten der Gruppe.

#include <gtest/gtest.h>

#include <optional>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/tests/Dockprobe.h"
#include "ui/controls/menus/MenuFlyout.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Symbole.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui::test {
namespace {

using Zeilen = std::vector<std::string>;

// Sends real pointer and key input to docking groups in a 400 by 300 window and checks which
// content is chosen, which template parts show and what the manager is told. The fixture fills a
// group from a string, one content per letter, and presses and releases separately, so a test can
// tell which half of a click acts. Tests that hold a Verwalterwache empty its log with Nimm after
// the setup and again after their steps, so an expected list holds only what came since. The
// overflow of the strip and the menu flyout are checked on their own, without the fixture.
struct Gruppenprobe {
  Baukasten B{400, 300};
  Ref<DockTabGroup> G = Neu<DockTabGroup>();
  // Keeps the contents in the order of the letters, whatever the group does later. Index letter
  // minus 'A' therefore stays right after a removal, and a removed content stays alive for
  // comparison.
  std::vector<Ref<DockContent>> C;

  explicit Gruppenprobe(const std::string& titel, bool dokument = false) {
    MitThema();
    // Set before the first content goes in, so the group never holds contents as the other kind.
    G->SetIsDocumentGroup(dokument);
    for (char t : titel)
      C.push_back(dokument ? Ref<DockContent>(Inhalt<DockDocument>(std::string(1, t)))
                           : Ref<DockContent>(Inhalt(std::string(1, t))));
    // The first content added takes the choice and the later ones leave it alone, so a filled
    // probe starts on its first letter.
    for (const auto& c : C)
      G->Contents().Add(c);
    B.Lege(G, 0, 0, 400, 300);
    B.Fenster->Eingabe();
  }
  template <class T>
  Ref<T> Teil(const char* name) {
    return G->GetTemplateChild<T>(name);
  }
  // Lays out first, since a position from before the last change would send the pointer to the
  // wrong place. The middle is then taken in root coordinates: a part of 40 by 20 shifted by (100,
  // 5) gives (120, 15).
  graphics::Point Mitte(const Visual& v) {
    B.Layout();
    return v.LokalZuWurzel().Transform(v.Lage().Width / 2, v.Lage().Height / 2);
  }
  // Sends the press alone. The button goes in twice, as held down and as the one that changed;
  // Lass passes Keine for the first, as nothing is held any more.
  bool Drueck(const Visual& v, ZeigerTasten taste) {
    const graphics::Point p = Mitte(v);
    return B.Sende(Zeig(EingabeArt::ZeigerGedrueckt, p.X, p.Y, 1, ZeigerArt::Maus, taste, taste));
  }
  // Works out the middle anew, so a part that moved because of the press is still hit.
  void Lass(const Visual& v, ZeigerTasten taste) {
    const graphics::Point p = Mitte(v);
    B.Sende(Zeig(EingabeArt::ZeigerLosgelassen, p.X, p.Y, 1, ZeigerArt::Maus, ZeigerTasten::Keine, taste));
  }
  // Gives "-" when nothing is chosen, which keeps that case apart from a content with an empty
  // title.
  std::string Gewaehlt() const {
    const Ref<DockContent> c = G->SelectedContent();
    return c ? c->Title() : "-";
  }
};

// Die erste Gruppe eines Prozesses, vor jedem anderen Element mit Text, baut ihre Vorlage.
TEST(DockTabGroup, ErsteGruppeVorJedemTextelement) {
  // Runs without MitThema and without a window. It has to stay the first test of its suite, as
  // gtest runs a suite in the order of definition and the later tests create text elements.
  const auto g = Neu<DockTabGroup>();
  EXPECT_TRUE(g->ApplyTemplate());
  EXPECT_NE(g->GetTemplateChild<TextBlock>("PART_Titel"), nullptr);
}

TEST(DockTabGroup, WahlNachEntfernenAlsTabelle) {
  struct Fall {
    const char* Inhalte;
    char Wahl;
    char Weg;
    bool Dokument;
    const char* Soll;
    Visibility Sichtbar;
  };
  // Removing the chosen C lets D move up to index 2 and take the choice; removing the chosen D
  // leaves no follower, so C takes it. Removing B while A is chosen changes nothing. Once empty, a
  // tool group collapses but a document group stays visible.
  const Fall faelle[] = {
      {"ABCD", 'C', 'C', false, "D", Visibility::Visible},
      {"ABCD", 'D', 'D', false, "C", Visibility::Visible},
      {"ABCD", 'A', 'B', false, "A", Visibility::Visible},
      {"A", 'A', 'A', false, "-", Visibility::Collapsed},
      {"A", 'A', 'A', true, "-", Visibility::Visible},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.Inhalte) + " ohne " + f.Weg);
    Gruppenprobe p(f.Inhalte, f.Dokument);
    EXPECT_EQ(p.Gewaehlt(), "A");
    p.G->SetSelectedContent(p.C[static_cast<std::size_t>(f.Wahl - 'A')]);
    p.G->Contents().Remove(p.C[static_cast<std::size_t>(f.Weg - 'A')].get());
    EXPECT_EQ(p.Gewaehlt(), f.Soll);
    EXPECT_EQ(p.G->Visibility(), f.Sichtbar);
    p.B.Layout();
    // The host has to show the chosen content itself; in the two rows that empty the group both
    // sides are null.
    const auto host = p.Teil<Border>("PART_Inhalt");
    EXPECT_EQ(host->Child(), p.G->SelectedContent());
  }
  // Ein neuer Inhalt übernimmt die Wahl nur in einer leeren Gruppe.
  Gruppenprobe p("AB");
  // The choice sticks to the content and not to the index: A moves from 0 to 1 and stays chosen.
  p.G->Contents().Insert(0, Inhalt("Z"));
  EXPECT_EQ(p.Gewaehlt(), "A");
}

TEST(DockTabGroup, ReiterBleibenNachIdentitaet) {
  Gruppenprobe p("ABC", true);
  // A copy of the list, which keeps the old headers alive. A newly built header can therefore
  // never sit at an old address and pass for the same one.
  const std::vector<Ref<DockTabHeader>> vorher = p.G->Reiter();
  // N takes index 1, so the headers of B and C move from 1 and 2 to 2 and 3 but must be the same
  // objects.
  p.G->Contents().Insert(1, Inhalt<DockDocument>("N"));
  const std::vector<Ref<DockTabHeader>> nachher = p.G->Reiter();
  ASSERT_EQ(nachher.size(), 4u);
  EXPECT_EQ(nachher[0], vorher[0]);
  EXPECT_EQ(nachher[2], vorher[1]);
  EXPECT_EQ(nachher[3], vorher[2]);
  EXPECT_EQ(nachher[1]->Inhalt()->Title(), "N");
  EXPECT_EQ(p.G->Reiterstreifen()->Children().Count(), 4);
  p.G->Contents().Remove(p.C[0].get());
  EXPECT_EQ(p.G->Reiter().front(), nachher[1]);
  // Der Titel eines nicht gewählten Inhalts steht sofort im Reiter.
  p.B.Layout();
  // One content came and one went, leaving N, B, C, so C[2] is again at tab 2. The layout before
  // this gives the header its template parts, which are read below.
  p.C[2]->SetTitle("Neu");
  const Ref<DockTabHeader> kopf = p.G->Reiter()[2];
  ASSERT_EQ(kopf->Inhalt(), p.C[2]);
  EXPECT_EQ(kopf->GetTemplateChild<TextBlock>("PART_Text")->Text(), "Neu");
  EXPECT_EQ(kopf->AutomationDaten().Name(), "Neu");
  EXPECT_EQ(kopf->GetTemplateChild<Button>("PART_Schliessen")->AutomationDaten().Name(), "Neu schliessen");
}

TEST(DockTabGroup, TeileDerVorlage) {
  auto frisch = Neu<DockTabGroup>();
  // The strip is a template part, so asking for it before the template has been applied throws
  // instead of giving null.
  EXPECT_THROW(frisch->Reiterleiste(), base::UngueltigeOperationFehler);
  EXPECT_EQ(frisch->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(frisch->AutomationDaten().Rolle(), AutomationRolle::Registerliste);

  // A tool group with a single content shows its title bar and no strip; the second content brings
  // up the strip at the bottom.
  Gruppenprobe werkzeug("A");
  EXPECT_EQ(werkzeug.Teil<Border>("PART_Titelleiste")->Visibility(), Visibility::Visible);
  EXPECT_EQ(werkzeug.G->Reiterleiste()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(werkzeug.Teil<TextBlock>("PART_Titel")->Text(), "A");
  EXPECT_EQ(werkzeug.Teil<Button>("PART_TitelSchliessen")->AutomationDaten().Name(), "A schliessen");
  EXPECT_EQ(werkzeug.Teil<Button>("PART_TitelAnheften")->AutomationDaten().Name(),
            "A automatisch ausblenden");
  EXPECT_EQ(werkzeug.Teil<Button>("PART_Ueberlauf")->AutomationDaten().Name(), "Alle Reiter");
  werkzeug.G->Contents().Add(Inhalt("B"));
  EXPECT_EQ(werkzeug.G->Reiterleiste()->Visibility(), Visibility::Visible);
  EXPECT_EQ(DockPanel::GetDock(werkzeug.G->Reiterleiste().get()), Dock::Bottom);
  // Werkzeugreiter zeigen nie einen Schliessknopf.
  for (const auto& kopf : werkzeug.G->Reiter()) {
    werkzeug.B.Layout();
    EXPECT_EQ(kopf->GetTemplateChild<Button>("PART_Schliessen")->Visibility(), Visibility::Collapsed);
  }
  // A is still the chosen content after B was added, and the close button in the title bar follows
  // the chosen one.
  werkzeug.C[0]->SetCanClose(false);
  EXPECT_EQ(werkzeug.Teil<Button>("PART_TitelSchliessen")->Visibility(), Visibility::Collapsed);
  // Floating inside the manager hides the group's title bar. In a native window, with the floating
  // flag still set, the bar is back but without the pin button.
  werkzeug.G->SetIsFloating(true);
  EXPECT_EQ(werkzeug.Teil<Border>("PART_Titelleiste")->Visibility(), Visibility::Collapsed);
  werkzeug.G->SetIsInNativeWindow(true);
  EXPECT_EQ(werkzeug.Teil<Border>("PART_Titelleiste")->Visibility(), Visibility::Visible);
  EXPECT_EQ(werkzeug.Teil<Button>("PART_TitelAnheften")->Visibility(), Visibility::Collapsed);

  // A document group keeps its strip, at the top, even with no content, and has no title bar.
  Gruppenprobe dokumente("", true);
  EXPECT_EQ(dokumente.G->Visibility(), Visibility::Visible);
  EXPECT_EQ(dokumente.G->Reiterleiste()->Visibility(), Visibility::Visible);
  EXPECT_EQ(DockPanel::GetDock(dokumente.G->Reiterleiste().get()), Dock::Top);
  EXPECT_EQ(dokumente.Teil<Border>("PART_Titelleiste")->Visibility(), Visibility::Collapsed);
  auto a = Inhalt<DockDocument>("A"), b = Inhalt<DockDocument>("B");
  b->SetCanClose(false);
  dokumente.G->Contents().Add(a);
  dokumente.G->Contents().Add(b);
  dokumente.B.Layout();
  EXPECT_EQ(dokumente.G->Reiter()[0]->GetTemplateChild<Button>("PART_Schliessen")->Visibility(),
            Visibility::Visible);
  EXPECT_EQ(dokumente.G->Reiter()[1]->GetTemplateChild<Button>("PART_Schliessen")->Visibility(),
            Visibility::Collapsed);

  // Ein Inhalt, der noch anderswo steht, wird nicht herübergenommen.
  Gruppenprobe fremd("", true);
  auto c = Inhalt("X");
  auto anderswo = Neu<Border>();
  anderswo->SetChild(c);
  // The group accepts and chooses X, but its host stays empty because X still has the other border
  // as parent.
  fremd.G->Contents().Add(c);
  EXPECT_EQ(fremd.G->SelectedContent(), c);
  EXPECT_EQ(fremd.Teil<Border>("PART_Inhalt")->Child(), nullptr);
  EXPECT_EQ(anderswo->Child(), c);
}

TEST(DockTabStrip, Ueberlauf) {
  struct Fall {
    const char* Name;
    std::vector<double> Breiten;
    double Streifen;
    std::vector<bool> Sichtbar;
    bool Ueber;
  };
  // The widths are added up against the strip with half a pixel to spare: 60 + 40.5 = 100.5 fits
  // into 100, 60 + 40.6 = 100.6 does not. In the last row 60 + 5 would fit, yet the third stays
  // hidden because the second already is.
  const std::vector<Fall> faelle = {
      {"erster zu breit", {120, 10}, 100, {false, false}, true},
      {"halbes Pixel Spiel", {60, 40.5}, 100, {true, true}, false},
      {"mehr als ein halbes", {60, 40.6}, 100, {true, false}, true},
      {"nach dem ersten verborgenen bleibt alles verborgen", {60, 50, 5}, 100, {true, false, false}, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto s = Neu<DockTabStrip>();
    std::vector<bool> meldungen;
    s->UeberlaufGeaendert = [&](bool u) { meldungen.push_back(u); };
    for (double w : f.Breiten) {
      // Borders of fixed width take the place of headers, so the sums do not depend on measured
      // text.
      auto b = Neu<Border>();
      b->SetWidth(w);
      b->SetHeight(20);
      s->FuegeHinzu(b);
    }
    LayoutManager::Aktualisiere(s.get(), f.Streifen, 30);
    for (std::size_t i = 0; i < f.Breiten.size(); ++i)
      EXPECT_EQ(s->Children().Item(static_cast<std::int32_t>(i))->Visibility() == Visibility::Visible,
                f.Sichtbar[i])
          << i;
    EXPECT_EQ(s->HatUeberlauf(), f.Ueber);
    // A strip starts without overflow, so one that fits reports nothing at all.
    EXPECT_EQ(meldungen, f.Ueber ? std::vector<bool>{true} : std::vector<bool>{});
    // Wächst der Streifen, sind alle wieder zu sehen; gemeldet wird einmal.
    LayoutManager::Aktualisiere(s.get(), 1000, 30);
    // Another pass at a new width leaves the overflow state as it is and must not report a second
    // time.
    LayoutManager::Aktualisiere(s.get(), 1001, 30);
    for (std::int32_t i = 0; i < s->Children().Count(); ++i)
      EXPECT_EQ(s->Children().Item(i)->Visibility(), Visibility::Visible);
    EXPECT_EQ(meldungen, f.Ueber ? (std::vector<bool>{true, false}) : std::vector<bool>{});
  }
}

TEST(DockTabHeader, DrueckeMitDenTasten) {
  // Declared before the probe, so it is in place while the group is built and is destroyed after
  // it.
  Verwalterwache w;
  Gruppenprobe p("AB", true);
  w.A->Nimm();
  const Ref<DockTabHeader> b = p.G->Reiter()[1];
  EXPECT_EQ(b->ClickMode(), ClickMode::Press);
  EXPECT_EQ(b->AutomationDaten().Rolle(), AutomationRolle::Registerkarte);
  p.Drueck(*b, ZeigerTasten::Rechts);
  EXPECT_EQ(p.Gewaehlt(), "A");
  EXPECT_TRUE(w.A->Nimm().empty());
  // The header works on press, so B is chosen, reported active and offered for dragging at once.
  // The log is read after the release and shows that the release adds nothing.
  p.Drueck(*b, ZeigerTasten::Links);
  p.Lass(*b, ZeigerTasten::Links);
  EXPECT_EQ(p.Gewaehlt(), "B");
  EXPECT_EQ(w.A->Nimm(), (Zeilen{"Aktiv B", "Ziehen B"}));
  // A middle press closes the tab without waiting for a release.
  p.Drueck(*p.G->Reiter()[0], ZeigerTasten::Mitte);
  EXPECT_EQ(Reihe(*p.G), "B");
  EXPECT_EQ(w.A->Nimm(), (Zeilen{"Entfernt A", "Merke A"}));
  // Der Schliessknopf des Reiters schliesst beim Loslassen.
  const auto knopf = p.G->Reiter()[0]->GetTemplateChild<Button>("PART_Schliessen");
  // B is the only tab left. The press on its button must not reach the header beneath, which would
  // log an activation and a drag.
  p.Drueck(*knopf, ZeigerTasten::Links);
  EXPECT_TRUE(w.A->Nimm().empty());
  p.Lass(*knopf, ZeigerTasten::Links);
  EXPECT_EQ(Reihe(*p.G), "");
}

TEST(DockTabGroup, DruckAufDieTitelleiste) {
  Verwalterwache w;
  Gruppenprobe p("AB");
  w.A->Nimm();
  // Hits the text inside the bar, which counts as the bar. A is reported active although it was
  // already the chosen content.
  p.Drueck(*p.Teil<TextBlock>("PART_Titel"), ZeigerTasten::Links);
  EXPECT_EQ(w.A->Nimm(), (Zeilen{"Aktiv A", "Ziehen A"}));
  p.Lass(*p.Teil<TextBlock>("PART_Titel"), ZeigerTasten::Links);
  const auto schliessen = p.Teil<Button>("PART_TitelSchliessen");
  p.Drueck(*schliessen, ZeigerTasten::Links);
  EXPECT_TRUE(w.A->Nimm().empty());
  p.Lass(*schliessen, ZeigerTasten::Links);
  EXPECT_EQ(Reihe(*p.G), "B");
  EXPECT_EQ(w.A->Nimm(), (Zeilen{"Entfernt A", "Merke A"}));
  // Calls the click directly, without pointer input, so the log holds the one request and no
  // activation before it.
  p.Teil<Button>("PART_TitelAnheften")->OnClick();
  EXPECT_EQ(w.A->Nimm(), (Zeilen{"AutoHide"}));
}

TEST(DockTabGroup, MenueAllerReiter) {
  std::vector<Reitereintrag> menue;
  // Catches the entries in place of a flyout; the null result means there is none to open.
  Dockverwaltung::MenueHaken() = [&](std::vector<Reitereintrag> e) -> FlyoutRef {
    menue = std::move(e);
    return nullptr;
  };
  Gruppenprobe p("ABC", true);
  p.C[2]->SetTitle("");
  p.Teil<Button>("PART_Ueberlauf")->OnClick();
  // The hook is shared by all groups and refers to a local of this test. It is cleared before the
  // first ASSERT, which could leave the test early.
  Dockverwaltung::MenueHaken() = nullptr;
  ASSERT_EQ(menue.size(), 3u);
  EXPECT_EQ(menue[0].Titel, "A");
  EXPECT_EQ(menue[2].Titel, "(ohne Titel)");
  // Choosing an entry also moves its content to the front. C has an empty title, so the order C,
  // A, B reads as "" + "A" + "B" = "AB", and the lines below check the object itself.
  menue[2].Waehle();
  EXPECT_EQ(Reihe(*p.G), "AB");
  EXPECT_EQ(p.G->Contents()[0], p.C[2]);
  EXPECT_EQ(p.G->SelectedContent(), p.C[2]);
  EXPECT_EQ(p.G->Reiter()[0]->Inhalt(), p.C[2]);
}

TEST(DockTabGroup, Tasten) {
  struct Fall {
    const char* Name;
    bool Dokument;
    FlowDirection Richtung;
    std::size_t Fokus;
    Key K;
    ModifierKeys M;
    const char* Wahl;
    const char* Reihe;
  };
  constexpr auto kL = FlowDirection::LeftToRight, kR = FlowDirection::RightToLeft;
  constexpr auto kOhne = ModifierKeys::None, kStrg = ModifierKeys::Control;
  // The arrows wrap round: left from index 0 goes to 2, right from 2 to 0. In right-to-left flow
  // the right arrow steps back, from 1 to 0. Ctrl+F4 closes B in a document group and C moves up,
  // while a tool group ignores the key.
  const Fall faelle[] = {
      {"Links am Anfang", true, kL, 0, Key::Left, kOhne, "C", "ABC"},
      {"Rechts am Ende", true, kL, 2, Key::Right, kOhne, "A", "ABC"},
      {"Rechts gespiegelt", true, kR, 1, Key::Right, kOhne, "A", "ABC"},
      {"Ende", true, kL, 0, Key::End, kOhne, "C", "ABC"},
      {"Anfang", true, kL, 2, Key::Home, kOhne, "A", "ABC"},
      {"Hoch bleibt", true, kL, 1, Key::Up, kOhne, "B", "ABC"},
      {"Strg+F4 im Dokument", true, kL, 1, Key::F4, kStrg, "C", "AC"},
      {"Strg+F4 im Werkzeug", false, kL, 1, Key::F4, kStrg, "B", "ABC"},
      {"Strg+Tab", true, kL, 2, Key::Tab, kStrg, "A", "ABC"},
      {"Strg+Umschalt+Tab", true, kL, 0, Key::Tab, kStrg | ModifierKeys::Shift, "C", "ABC"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Verwalterwache w;
    Gruppenprobe p("ABC", f.Dokument);
    p.G->SetFlowDirection(f.Richtung);
    const Ref<DockTabHeader> kopf = p.G->Reiter()[f.Fokus];
    // Makes choice and focus agree before the key is sent. Without it the row "Hoch bleibt" would
    // start on A and could not expect B.
    kopf->Waehle();
    p.B.Layout();
    ASSERT_TRUE(kopf->Focus());
    w.A->Nimm();
    p.B.Tippe(f.K, f.M);
    EXPECT_EQ(p.Gewaehlt(), f.Wahl);
    EXPECT_EQ(Reihe(*p.G), f.Reihe);
    // Strg+Tab wählt nur, ohne zu aktivieren.
    if (f.K == Key::Tab) {
      EXPECT_TRUE(w.A->Nimm().empty());
    }
  }
  // With a single tab the next one is the tab itself, so the choice has to survive the wrap.
  Gruppenprobe einzeln("A", true);
  ASSERT_TRUE(einzeln.G->Reiter()[0]->Focus());
  einzeln.B.Tippe(Key::Tab, ModifierKeys::Control);
  EXPECT_EQ(einzeln.Gewaehlt(), "A");
}

TEST(DockSymbolKnopf, OhneNamenUndMitVorlage) {
  MitThema();
  // An empty name is kept as it is; nothing is made up from the symbol.
  auto k = Neu<DockSymbolKnopf>(Symbole::Anheften(), std::string());
  EXPECT_EQ(k->AutomationDaten().Name(), "");
  EXPECT_EQ(k->Template(), DockSymbolKnopf::Vorlage());
  EXPECT_EQ(k->Padding().Left, 6);
  EXPECT_EQ(k->VerticalAlignment(), VerticalAlignment::Center);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(DockTabGroup, UeberlaufAlsMenuFlyout) {
  MitThema();
  // Starts at a value that neither entry sets, so an entry that never ran shows up.
  int gewaehlt = -1;
  FlyoutRef f =
      Dockverwaltung::Menue({{"A", [&] { gewaehlt = 0; }}, {"(ohne Titel)", [&] { gewaehlt = 1; }}});
  // Checks the type before the cast below, which does not check anything itself.
  ASSERT_TRUE(f && f->TypVon().IstEin(MenuFlyout::KlassenTyp()));
  auto& menue = static_cast<MenuFlyout&>(*f);
  EXPECT_EQ(f->Placement(), FlyoutPlacementMode::Bottom);
  ASSERT_EQ(menue.Items().Count(), 2);
  auto eintrag = std::static_pointer_cast<MenuFlyoutItem>(menue.Items().Item(1));
  EXPECT_EQ(eintrag->Text(), "(ohne Titel)");
  eintrag->OnClick();
  EXPECT_EQ(gewaehlt, 1);
}

}  // namespace
}  // namespace velmor::ui::test
