// Der Assistent mit seiner Vorlage, ohne Fenster: die Prüfungen der Seitensammlung, Gehen zwischen
// einbezogenen Seiten, Prüfen der Seiten, Knöpfe und Tasten, Index bei Einfügen und Entfernen und
// die Schrittliste mit Zuständen, Nummern und Beschriftungen.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/dialogs/Wizard.h"
#include "ui/controls/dialogs/WizardStepItem.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Theme.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {
namespace {

using Zeilen = std::vector<std::string>;

Ref<WizardPage> Seite(const std::string& titel, bool einbezogen = true) {
  auto s = Neu<WizardPage>();
  s->SetTitle(titel);
  s->SetIsIncluded(einbezogen);
  return s;
}

std::string Inhalt(const Ref<Button>& b) {
  const std::string* t = Zeichenkette::TextVon(b->Content().get());
  return t ? *t : "";
}

// Ein Assistent mit angewandter Vorlage und einem Protokoll seiner Ereignisse.
struct Probe {
  Ref<Wizard> W = Neu<Wizard>();
  Zeilen Log;
  bool Ablehnen = false;
  std::vector<base::Abonnement> abos;

  explicit Probe(const std::vector<Ref<WizardPage>>& seiten = {}) {
    Textanzeige::TrageEin();
    W->ApplyTemplate();
    for (const auto& s : seiten)
      W->Pages().Add(s);
    abos.push_back(W->PageChanging().Abonniere([this](Wizard&, WizardPageChangingEventArgs& a) {
      Log.push_back("Changing " + (a.OldPage ? a.OldPage->Title() : "-") + ">" + a.NewPage->Title());
      a.Cancel = Ablehnen;
    }));
    abos.push_back(W->PageChanged().Abonniere([this](Wizard&, WizardPageChangedEventArgs& a) {
      Log.push_back("Changed " + (a.OldPage ? a.OldPage->Title() : "-") + ">" + a.NewPage->Title());
    }));
    abos.push_back(W->Finished().Abonniere([this](Wizard&, EventArgs&) { Log.push_back("Finished"); }));
    abos.push_back(W->Cancelling().Abonniere([this](Wizard&, CancelEventArgs& a) {
      Log.push_back("Cancelling");
      a.Cancel = Ablehnen;
    }));
    abos.push_back(W->Cancelled().Abonniere([this](Wizard&, EventArgs&) { Log.push_back("Cancelled"); }));
  }
  Zeilen Nimm() { return std::exchange(Log, {}); }
  std::string Titel() const { return W->CurrentPage() ? W->CurrentPage()->Title() : "-"; }
  // Die Schritte als „Nummer Beschriftung Zustand“.
  Zeilen Schritte() const {
    Zeilen z;
    for (const auto& s : W->Schrittfolge()) {
      s->ApplyTemplate();
      const char* zustand[] = {"offen", "aktuell", "erledigt"};
      z.push_back(s->TextTeil()->Text() + " [" + s->NummerTeil()->Text() + "] " +
                  zustand[static_cast<int>(s->State())]);
    }
    return z;
  }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None, bool* behandelt = nullptr) {
    KeyEventArgs e(UIElement::KeyDownEvent);
    e.Key = k;
    e.Modifikatoren = m;
    W->RaiseEvent(&e);
    if (behandelt)
      *behandelt = e.Handled;
  }
};

TEST(WizardPageCollection, PruefungenLassenAllesStehen) {
  Probe p({Seite("A")});
  auto& pages = p.W->Pages();
  EXPECT_THROW(pages.Add(nullptr), base::ArgumentNullFehler);

  // Schon in einem Assistenten: im anderen wie in diesem.
  Probe fremd({Seite("F")});
  for (const Ref<WizardPage>& s : {fremd.W->Pages()[0], pages[0]}) {
    try {
      pages.Add(s);
      ADD_FAILURE();
    } catch (const base::UngueltigeOperationFehler& f) {
      EXPECT_STREQ(f.what(), "Die Seite steht schon in einem Assistenten.");
    }
  }
  EXPECT_EQ(pages.Count(), 1);

  // Die 257. Seite.
  while (pages.Count() < WizardPageCollection::kMaxSeiten)
    pages.Add(Seite("S"));
  const auto zuviel = Seite("zuviel");
  try {
    pages.Add(zuviel);
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Höchstens 256 Seiten.");
  }
  EXPECT_EQ(pages.Count(), 256);
  EXPECT_EQ(zuviel->Wizard(), nullptr);

  // Ersetzen ist Entfernen und Einfügen; eine abgelehnte Ersetzung lässt die alte Seite stehen.
  const Ref<WizardPage> alt = pages[0];
  EXPECT_THROW(pages.Set(0, fremd.W->Pages()[0]), base::UngueltigeOperationFehler);
  EXPECT_EQ(pages[0], alt);
  EXPECT_EQ(alt->Wizard(), p.W);
  pages.Set(0, zuviel);
  EXPECT_EQ(pages[0], zuviel);
  EXPECT_EQ(alt->Wizard(), nullptr);
  EXPECT_EQ(zuviel->Wizard(), p.W);
  // Wie Entfernen und Einfügen: die folgende Seite wurde aktuell und bleibt es.
  EXPECT_EQ(p.Titel(), "S");
  EXPECT_EQ(p.W->AktuellerIndex(), 1);
  EXPECT_EQ(pages.Count(), 256);
  EXPECT_THROW(pages.RemoveAt(256), base::ArgumentBereichFehler);
  pages.Clear();
  EXPECT_EQ(p.W->CurrentPage(), nullptr);
  EXPECT_EQ(zuviel->Wizard(), nullptr);
  EXPECT_TRUE(p.Nimm().empty());
}

TEST(Wizard, AusgelasseneSeiteUndSchrittliste) {
  auto a = Seite("A"), b = Seite("B", false), c = Seite("C");
  Probe p({a, b, c});
  EXPECT_EQ(p.Titel(), "A");
  EXPECT_FALSE(p.W->CanGoBack());
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] aktuell", "2  C [2] offen"}));
  EXPECT_EQ(Inhalt(p.W->WeiterTeil()), "Weiter");
  EXPECT_EQ(p.W->InhaltTeil()->Child(), a);
  EXPECT_EQ(p.W->TitelTeil()->Text(), "A");

  EXPECT_TRUE(p.W->GoNext());
  EXPECT_EQ(p.Titel(), "C");
  EXPECT_EQ(p.Nimm(), (Zeilen{"Changing A>C", "Changed A>C"}));
  EXPECT_TRUE(p.W->IsLastPage());
  EXPECT_EQ(Inhalt(p.W->WeiterTeil()), "Fertig stellen");
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] erledigt", "2  C [2] aktuell"}));
  EXPECT_FALSE(p.W->GoNext());

  EXPECT_TRUE(p.W->GoBack());
  EXPECT_EQ(p.Titel(), "A");
  // Besucht bleibt erledigt, auch hinter der aktuellen Seite.
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] aktuell", "2  C [2] erledigt"}));
  EXPECT_FALSE(p.W->GoBack());

  // Die aktuelle Seite ausgelassen: sie bleibt aktuell und gelistet, bis eine andere dran ist.
  b->SetIsIncluded(true);
  EXPECT_TRUE(p.W->GoNext());
  b->SetIsIncluded(false);
  EXPECT_EQ(p.Titel(), "B");
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] erledigt", "2  B [2] aktuell", "3  C [3] erledigt"}));
  EXPECT_TRUE(p.W->GoNext());
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] erledigt", "2  C [2] aktuell"}));

  // Zurück zu einem Schritt: nur früher und einbezogen.
  EXPECT_FALSE(p.W->GoBackTo(c));
  EXPECT_FALSE(p.W->GoBackTo(b));
  EXPECT_FALSE(p.W->GoBackTo(Seite("fremd")));
  EXPECT_THROW(p.W->GoBackTo(nullptr), base::ArgumentNullFehler);
  EXPECT_TRUE(p.W->GoBackTo(a));
  EXPECT_EQ(p.Titel(), "A");
}

TEST(Wizard, PruefenMitUndOhneMeldung) {
  auto a = Seite("A"), b = Seite("B");
  Probe p({a, b});
  std::optional<std::string> meldung = "Name fehlt";
  bool ablehnen = true;
  bool fertig = false;
  auto abo = a->Validating().Abonniere([&](WizardPage&, WizardValidatingEventArgs& e) {
    EXPECT_EQ(e.IsFinishing, fertig);
    e.Cancel = ablehnen;
    e.ErrorMessage = meldung;
  });
  EXPECT_FALSE(p.W->GoNext());
  EXPECT_EQ(p.Titel(), "A");
  EXPECT_EQ(p.W->FehlerTeil()->Text(), "Name fehlt");
  EXPECT_EQ(p.W->FehlerTeil()->Visibility(), Visibility::Visible);
  EXPECT_EQ(p.W->WeiterTeil()->AutomationDaten().HelpText(), "Name fehlt");
  meldung.reset();
  EXPECT_FALSE(p.W->GoNext());
  EXPECT_EQ(p.W->FehlerTeil()->Visibility(), Visibility::Collapsed);
  meldung = "noch einmal";
  EXPECT_FALSE(p.W->GoNext());

  // Ein abgelehnter Seitenwechsel lässt Index, Fehler und Knöpfe stehen.
  ablehnen = false;
  p.Ablehnen = true;
  EXPECT_FALSE(p.W->GoNext());
  EXPECT_EQ(p.Titel(), "A");
  EXPECT_EQ(p.W->FehlerTeil()->Text(), "noch einmal");
  EXPECT_FALSE(p.W->ZurueckTeil()->IsEnabled());
  EXPECT_EQ(p.Nimm(), Zeilen{"Changing A>B"});

  // Der nächste gelungene Wechsel löscht den Fehler.
  p.Ablehnen = false;
  EXPECT_TRUE(p.W->GoNext());
  EXPECT_EQ(p.W->Fehlertext(), std::nullopt);
  EXPECT_EQ(p.W->FehlerTeil()->Visibility(), Visibility::Collapsed);
  EXPECT_TRUE(p.W->ZurueckTeil()->IsEnabled());
  p.Nimm();

  // Fertigstellen prüft mit IsFinishing; die Seite bleibt.
  EXPECT_TRUE(p.W->GoBack());
  a->SetCanFinish(true);
  fertig = true;
  ablehnen = true;
  EXPECT_EQ(p.W->FertigTeil()->Visibility(), Visibility::Visible);
  EXPECT_FALSE(p.W->Finish());
  ablehnen = false;
  EXPECT_TRUE(p.W->Finish());
  EXPECT_EQ(p.Titel(), "A");
  EXPECT_EQ(p.Nimm(), (Zeilen{"Changing B>A", "Changed B>A", "Finished"}));
}

TEST(Wizard, KnoepfeUndTasten) {
  auto a = Seite("A"), b = Seite("B");
  Probe p({a, b});
  // Fertig stellen vor der letzten Seite nur mit CanFinish; auf der letzten nie.
  EXPECT_EQ(p.W->FertigTeil()->Visibility(), Visibility::Collapsed);
  a->SetCanFinish(true);
  EXPECT_EQ(p.W->FertigTeil()->Visibility(), Visibility::Visible);
  EXPECT_EQ(Inhalt(p.W->FertigTeil()), "Fertig stellen");
  EXPECT_EQ(Inhalt(p.W->ZurueckTeil()), "Zurück");
  EXPECT_EQ(Inhalt(p.W->AbbrechenTeil()), "Abbrechen");
  EXPECT_TRUE(p.W->WeiterTeil()->IsDefault());
  EXPECT_TRUE(p.W->AbbrechenTeil()->IsCancel());

  // Enter bei gesperrtem Weiter tut nichts und bleibt unbehandelt.
  a->SetCanGoNext(false);
  EXPECT_FALSE(p.W->WeiterTeil()->IsEnabled());
  EXPECT_FALSE(p.W->FertigTeil()->IsEnabled());
  bool behandelt = true;
  p.Taste(Key::Enter, ModifierKeys::None, &behandelt);
  EXPECT_FALSE(behandelt);
  EXPECT_EQ(p.Titel(), "A");
  a->SetCanGoNext(true);

  p.Taste(Key::Enter);
  EXPECT_EQ(p.Titel(), "B");
  EXPECT_EQ(p.W->FertigTeil()->Visibility(), Visibility::Collapsed);
  p.Taste(Key::Left, ModifierKeys::Alt);
  EXPECT_EQ(p.Titel(), "A");
  p.Taste(Key::Right, ModifierKeys::Alt);
  EXPECT_EQ(p.Titel(), "B");
  p.Taste(Key::Right, ModifierKeys::Control | ModifierKeys::Alt, &behandelt);
  EXPECT_FALSE(behandelt);
  p.Nimm();
  // Auf der letzten Seite stellt Enter fertig; der Knopf Weiter ebenso.
  p.Taste(Key::Enter);
  p.W->WeiterTeil()->OnClick();
  p.Ablehnen = true;
  p.Taste(Key::Escape, ModifierKeys::None, &behandelt);
  EXPECT_TRUE(behandelt);
  p.Ablehnen = false;
  p.W->AbbrechenTeil()->OnClick();
  p.W->ZurueckTeil()->OnClick();
  EXPECT_EQ(p.Nimm(), (Zeilen{"Finished", "Finished", "Cancelling", "Cancelling", "Cancelled", "Changing B>A",
                              "Changed B>A"}));
}

TEST(Wizard, IndexBeimEinfuegenUndEntfernen) {
  auto a = Seite("A"), b = Seite("B"), c = Seite("C");
  // Die erste Seite wird aktuell, auch ausgelassen.
  Probe p({Seite("X", false)});
  EXPECT_EQ(p.Titel(), "X");
  p.W->Pages().RemoveAt(0);
  EXPECT_EQ(p.W->AktuellerIndex(), -1);
  EXPECT_EQ(p.W->CurrentPage(), nullptr);
  EXPECT_EQ(p.W->InhaltTeil()->Child(), nullptr);
  EXPECT_EQ(p.W->TitelTeil()->Text(), "");

  for (const auto& s : {a, b, c})
    p.W->Pages().Add(s);
  EXPECT_TRUE(p.W->GoNext());
  p.W->Pages().Insert(0, Seite("Z"));  // vor der aktuellen: sie bleibt aktuell
  EXPECT_EQ(p.Titel(), "B");
  EXPECT_EQ(p.W->AktuellerIndex(), 2);
  p.W->Pages().Insert(3, Seite("Y"));  // dahinter: nichts
  EXPECT_EQ(p.W->AktuellerIndex(), 2);
  p.W->Pages().RemoveAt(0);  // davor
  EXPECT_EQ(p.Titel(), "B");
  p.W->Pages().Remove(b.get());  // die aktuelle: die vorige wird aktuell
  EXPECT_EQ(p.Titel(), "A");
  p.W->Pages().Remove(a.get());  // die aktuelle erste: Index 0 bleibt
  EXPECT_EQ(p.W->AktuellerIndex(), 0);
  EXPECT_EQ(p.Titel(), "Y");
  EXPECT_EQ(p.W->InhaltTeil()->Child(), p.W->Pages()[0]);
  EXPECT_EQ(b->Wizard(), nullptr);
  // Nichts davon meldet einen Seitenwechsel.
  EXPECT_EQ(p.Nimm(), (Zeilen{"Changing A>B", "Changed A>B"}));
}

TEST(WizardSchrittliste, KreiseKlickUndUnberuehrteKinder) {
  auto a = Seite("A"), b = Seite("B"), c = Seite("C");
  Probe p({a, b, c});
  ASSERT_TRUE(p.W->GoNext());
  ASSERT_TRUE(p.W->GoNext());
  const Ref<Panel> liste = p.W->SchrittlisteTeil();
  ASSERT_EQ(liste->Children().Count(), 3);

  // Ohne Änderung bleiben die Kinder, wie sie sind: das Panel wird nicht neu gemessen.
  liste->Measure(200, 400);
  ASSERT_FALSE(liste->MessungUngueltig());
  p.W->Aktualisiere();
  EXPECT_FALSE(liste->MessungUngueltig());

  // Rechts auf einen früheren Schritt: nichts; links: zurück dorthin, behandelt.
  const auto klick = [&](std::size_t i, ZeigerTasten taste) {
    PointerEventArgs e(UIElement::PointerPressedEvent);
    e.GeaenderteTaste = taste;
    e.Tasten = taste;
    p.W->Schrittfolge().at(i)->RaiseEvent(&e);
    return e.Handled;
  };
  EXPECT_FALSE(klick(0, ZeigerTasten::Rechts));
  EXPECT_EQ(p.Titel(), "C");
  EXPECT_FALSE(klick(2, ZeigerTasten::Links));  // der aktuelle
  EXPECT_TRUE(klick(1, ZeigerTasten::Links));
  EXPECT_EQ(p.Titel(), "B");
  EXPECT_FALSE(klick(2, ZeigerTasten::Links));  // ein späterer

  // Der Balken des aktuellen Schritts ohne Kreise; mit Kreisen die Nummer im Kreis.
  const auto& aktuell = p.W->Schrittfolge().at(1);
  aktuell->ApplyTemplate();
  auto wurzel = std::static_pointer_cast<Border>(aktuell->GetVisualChild(0));
  ASSERT_TRUE(wurzel);
  auto theme = Neu<Theme>("Kreise");
  const PinselRef akzent = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 90, 200});
  theme->Resources().Setze(&ThemeFarben::Akzent, akzent);
  p.W->SetTheme(theme);
  EXPECT_EQ(wurzel->BorderBrush(), akzent);
  EXPECT_EQ(p.Schritte(), (Zeilen{"1  A [1] erledigt", "2  B [2] aktuell", "3  C [3] erledigt"}));

  auto mitKreisen = Neu<Theme>("Kreise an");
  mitKreisen->Resources().Setze(&ThemeFarben::Akzent, akzent);
  mitKreisen->Resources().Setze(&ThemeFarben::AssistentKreise, true);
  p.W->SetTheme(mitKreisen);
  p.W->Aktualisiere();
  EXPECT_EQ(p.Schritte(), (Zeilen{"A [1] erledigt", "B [2] aktuell", "C [3] erledigt"}));
  EXPECT_EQ(wurzel->BorderBrush(), nullptr);

  // Ohne Schrittliste ist der Bereich zugeklappt.
  p.W->SetShowStepList(false);
  EXPECT_EQ(p.W->SchritteTeil()->Visibility(), Visibility::Collapsed);
}

}  // namespace
}  // namespace velmor::ui
