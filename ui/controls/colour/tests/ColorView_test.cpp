// Die Farbansicht im Testfenster: eine Meldung je Zeigerbewegung in der Fläche mit nachgeführten
// Zahlen, Reiterwechsel bringt die Kanäle auf den Stand, das Hex-Feld (kurze Form, fünf Ziffern,
// ohne Deckkraft), abgeschaltete Deckkraft, die gekappte Palette, RGBA-Zeilen, die gestapelte
// Anordnung und die Pipette des Headless-Hosts (Antwort, Abbruch, Fehler, zweiter Klick).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/colour/ColorView.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Validation.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::HsvColor;

// Shared setup for the ColorView tests: host, dispatcher, test window, the view under test and a
// record of its ColorChanged messages. Members are destroyed in reverse order, so the subscription
// at the end goes first and its callback, which holds this, can't reach a vanished list.
struct Ansicht {
  HeadlessHost host;
  std::shared_ptr<Dispatcher> D;
  std::shared_ptr<HeadlessFenster> hostfenster;
  Baukasten B{500, 800};
  Ref<ColorView> V = Neu<ColorView>();
  std::vector<ColorChangedEventArgs> meldungen;
  base::Abonnement abo;

  // With pipette set to false the window gets no eyedropper service. The service is entered before
  // the view is placed, and the subscription comes last, so messages raised while the view is
  // being set up are not recorded.
  explicit Ansicht(ColorViewLayout anordnung = ColorViewLayout::Tabs, bool pipette = true) {
    Textanzeige::TrageEin();
    D = Dispatcher::Aktuell();
    // A dispatcher that is already current is reused; a new one is created only when there is
    // none.
    if (!D)
      D = Dispatcher::Erzeuge();
    FensterOptionen o{std::nullopt, 400, 300, true};
    hostfenster = host.ErzeugeHeadlessFenster(&o);
    if (pipette)
      B.Fenster->Eingabe().Pipette = hostfenster;
    V->SetLayout(anordnung);
    B.Lege(V, 0, 0, 420, 760);
    abo = V->ColorChanged().Abonniere(
        [this](VelmorObject&, const ColorChangedEventArgs& a) { meldungen.push_back(a); });
  }
  // The destructor body runs before the members are destroyed, so queued work still finds the
  // view, window and host alive.
  ~Ansicht() { Lauf(); }
  // Repeats until the queue is empty, so work queued by other work is carried out too. Work that
  // keeps requeuing itself would stop this from returning.
  void Lauf() {
    while (D->Anzahl() > 0)
      D->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
  // Returns the centre in root coordinates, which the pointer helpers are given. An element of 40
  // by 20 yields the local point (20, 10), which is then carried through the transform.
  graphics::Point Mitte(UIElement& e) {
    return e.LokalZuWurzel().Transform(graphics::Point{e.Lage().Width / 2, e.Lage().Height / 2});
  }
  // The point is computed once, so press and release hit the same place even if the press changes
  // the layout.
  void Klick(UIElement& e) {
    const graphics::Point p = Mitte(e);
    B.Drueck(p.X, p.Y);
    B.Lass(p.X, p.Y);
  }
  // Focus has to come first, because the Enter key that makes the field read its text goes to the
  // focused element.
  void Hex(const std::string& text) {
    V->Hexteil()->Focus();
    V->Hexteil()->SetText(text);
    B.Tippe(Key::Enter);
  }
};

TEST(ColorView, TeileUndErsteVerteilung) {
  Ansicht a;
  ASSERT_TRUE(a.V->Spektrumteil());
  ASSERT_TRUE(a.V->Reiterteil());
  for (int i = 0; i < 4; ++i) {
    // Asserted rather than expected, since the lines below dereference these parts.
    ASSERT_TRUE(a.V->Kanalteil(i));
    ASSERT_TRUE(a.V->Zahlteil(i));
  }
  EXPECT_EQ(a.V->Spektrumteil()->AutomationDaten().Name(), "Farbfläche");
  EXPECT_EQ(a.V->Nameteil(0)->Text(), "Farbton");
  EXPECT_EQ(a.V->Nameteil(3)->Text(), "Deckkraft");
  EXPECT_EQ(a.V->Drittteil()->ColorComponent(), ColorComponent::Hue);
  EXPECT_EQ(a.V->Alphateil()->ColorComponent(), ColorComponent::Alpha);
  // The default palette has 70 tiles, seven rows of ten.
  EXPECT_EQ(a.V->Paletteteil()->Items().Count(), 70);
  EXPECT_EQ(a.V->Reiterteil()->SelectedIndex(), 0);
  // Weiss steht in der Palette, aber deren Seite ist nicht gewählt.
  EXPECT_EQ(a.V->Paletteteil()->SelectedIndex(), -1);
  EXPECT_EQ(a.V->Pipettenteil()->Visibility(), Visibility::Visible);
  // The third slider takes the component that the two axes leave out: with hue and value on the
  // surface, saturation remains.
  a.V->SetColorSpectrumComponents(ColorSpectrumComponents::HueValue);
  EXPECT_EQ(a.V->Drittteil()->ColorComponent(), ColorComponent::Saturation);
  EXPECT_EQ(a.V->Spektrumteil()->Components(), ColorSpectrumComponents::HueValue);
  // 65 and 0 are both refused by an exception, so the column count has an upper and a lower limit.
  EXPECT_ANY_THROW(a.V->SetPaletteColumnCount(65));
  EXPECT_ANY_THROW(a.V->SetPaletteColumnCount(0));
}

TEST(ColorView, EineMeldungJeZeigerbewegung) {
  Ansicht a(ColorViewLayout::Stacked);
  EXPECT_FALSE(a.V->Reiterteil());
  // Saturation starts at 0.5, so the press at a quarter of the width really changes the colour.
  // Starting at 0.25 would make the first expected message disappear.
  a.V->SetHsvColor(HsvColor{1, 200, 0.5, 0.5});
  a.meldungen.clear();
  ColorSpectrum& s = *a.V->Spektrumteil();
  const graphics::Point p0 = s.LokalZuWurzel().Transform(graphics::Point{0, 0});
  const double w = s.Lage().Width, h = s.Lage().Height;
  a.B.Drueck(p0.X + w / 4, p0.Y + h / 2);
  EXPECT_EQ(a.meldungen.size(), 1u);
  a.B.Beweg(p0.X + w / 2, p0.Y + h / 4);
  EXPECT_EQ(a.meldungen.size(), 2u);
  a.B.Beweg(p0.X + w / 2, p0.Y + h / 4);  // gleiche Stelle: keine Änderung, keine Meldung
  EXPECT_EQ(a.meldungen.size(), 2u);
  // The top right corner stands for saturation 1 and value 1. The release at the same point must
  // add no message, hence three in total.
  a.B.Beweg(p0.X + w, p0.Y);
  a.B.Lass(p0.X + w, p0.Y);
  ASSERT_EQ(a.meldungen.size(), 3u);
  // The messages form a chain: the old colour of one is the new colour of the one before.
  EXPECT_EQ(a.meldungen[1].NewColor, a.meldungen[2].OldColor);
  // Hue must still be exactly 200 after the drag, which recomputing it from rounded bytes would
  // not guarantee.
  EXPECT_EQ(a.V->HsvColor(), (HsvColor{1, 200, 1, 1}));
  EXPECT_EQ(a.V->Zahlteil(0)->Value(), 200);
  // Saturation and value appear as percentages, so 1 is shown as 100.
  EXPECT_EQ(a.V->Zahlteil(1)->Value(), 100);
  EXPECT_EQ(a.V->Zahlteil(2)->Value(), 100);
  EXPECT_EQ(a.V->Kanalteil(1)->Value(), 100);
  EXPECT_EQ(a.V->Drittteil()->HsvColor(), a.V->HsvColor());
  // Hue 200 lies a third into the sector from 180 to 240: red is 0, blue 255 and green 2/3 of 255,
  // which is 170 or AA. Opacity stands in front.
  EXPECT_EQ(a.V->Hexteil()->Text(), "#FF00AAFF");
  EXPECT_EQ(a.V->Vorschauteil()->Farbe(), a.V->Color());
}

TEST(ColorView, KanaeleErstMitIhremReiter) {
  Ansicht a;
  a.V->SetColor(Color{255, 255, 0, 0});
  EXPECT_EQ(a.meldungen.size(), 1u);
  EXPECT_NE(a.V->Zahlteil(2)->Value(), 100);  // Seite nicht gewählt
  a.V->Reiterteil()->SetSelectedIndex(1);
  EXPECT_EQ(a.V->Zahlteil(2)->Value(), 100);
  EXPECT_EQ(a.V->Hexteil()->Text(), "#FFFF0000");
  // Ein Zahlenfeld ändert die Farbe mit einer Meldung.
  a.meldungen.clear();
  // Only hue changes. Red with full saturation and value turned to 120 degrees gives pure green.
  a.V->Zahlteil(0)->SetValue(120.0);
  EXPECT_EQ(a.V->Color(), (Color{255, 0, 255, 0}));
  ASSERT_EQ(a.meldungen.size(), 1u);
  EXPECT_EQ(a.V->Kanalteil(0)->Value(), 120);
  // Die Palette wählt die Kachel der Farbe, sobald ihre Seite gewählt wird.
  a.V->SetColor(a.V->PaletteColors()[5]);
  a.V->Reiterteil()->SetSelectedIndex(2);
  EXPECT_EQ(a.V->Paletteteil()->SelectedIndex(), 5);
  // Clears what the colour change and the page change may have reported, so only the tile choice
  // counts.
  a.meldungen.clear();
  a.V->Paletteteil()->SetSelectedIndex(7);
  EXPECT_EQ(a.V->Color(), a.V->PaletteColors()[7]);
  // The choice sets the colour, and the colour in turn matches the selection; this loop must not
  // report twice.
  EXPECT_EQ(a.meldungen.size(), 1u);
}

TEST(ColorView, NeueAnordnungBautDieVorlageNeu) {
  Ansicht a;
  // This reference keeps the old surface alive after the rebuild, so the test can still change it.
  const Ref<ColorSpectrum> alt = a.V->Spektrumteil();
  a.V->SetLayout(ColorViewLayout::Stacked);
  // The layout pass gives the view its new template before the parts are queried again.
  a.B.Layout();
  EXPECT_FALSE(a.V->Reiterteil());
  ASSERT_TRUE(a.V->Spektrumteil());
  EXPECT_NE(a.V->Spektrumteil(), alt);
  // Die Teile der alten Vorlage sind abgemeldet: eine Änderung dort erreicht die Ansicht nicht mehr,
  // eine im neuen Teil genau einmal.
  a.meldungen.clear();
  alt->SetColor(Color{255, 1, 1, 1});
  EXPECT_TRUE(a.meldungen.empty());
  a.V->Spektrumteil()->SetHsvColor(HsvColor{1, 30, 1, 1});
  ASSERT_EQ(a.meldungen.size(), 1u);
  EXPECT_EQ(a.V->Zahlteil(0)->Value(), 30);
  EXPECT_EQ(a.V->Paletteteil()->Items().Count(), 70);
}

TEST(ColorView, VerborgeneSeiteGibtIhrenReiterAb) {
  Ansicht a;
  a.V->SetColor(Color{255, 0, 0, 255});
  // The page being hidden is the selected one, so the selection moves on to page 1. That move also
  // updates the channels, which is why hue reads 240 for blue.
  a.V->SetIsColorSpectrumVisible(false);
  EXPECT_EQ(a.V->Reiter(0)->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.V->Seite(0)->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.V->Reiterteil()->SelectedIndex(), 1);
  EXPECT_EQ(a.V->Zahlteil(0)->Value(), 240);
  a.V->SetIsColorComponentsVisible(false);
  // Page 1 was selected and is now hidden as well, so the next visible page is 2.
  EXPECT_EQ(a.V->Reiterteil()->SelectedIndex(), 2);
  a.V->SetIsHexInputVisible(false);
  a.V->SetIsColorPreviewVisible(false);
  EXPECT_EQ(a.V->Zeilenteil(false)->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.V->Vorschauteil()->Visibility(), Visibility::Collapsed);
  a.V->SetIsEyedropperVisible(false);
  EXPECT_EQ(a.V->Pipettenteil()->Visibility(), Visibility::Collapsed);
}

TEST(ColorView, HexFeld) {
  Ansicht a(ColorViewLayout::Stacked);
  // Covers three liberties at once: surrounding blanks, the missing # and the short form. Each
  // digit is doubled, so f00 becomes FF0000, with full opacity added.
  a.Hex("  f00 ");
  EXPECT_EQ(a.V->Color(), (Color{255, 255, 0, 0}));
  EXPECT_EQ(a.V->Hexteil()->Text(), "#FFFF0000");
  EXPECT_FALSE(Validation::HasError(a.V->Hexteil().get()));
  // Five digits with and without #, empty text, ten digits and characters that are not hex. Each
  // must leave the colour alone, send no message and set the error text.
  for (const char* falsch : {"#12345", "12345", "", "#FF00112233", "xyz"}) {
    SCOPED_TRACE(falsch);
    a.meldungen.clear();
    a.Hex(falsch);
    EXPECT_EQ(a.V->Color(), (Color{255, 255, 0, 0}));
    EXPECT_TRUE(a.meldungen.empty());
    EXPECT_EQ(Validation::Fehler(a.V->Hexteil().get()), "Der Farbwert ist nicht lesbar.");
  }
  // Die nächste gelungene Lesung löscht den Fehler; Verlassen liest ebenso.
  a.V->Hexteil()->SetText("#800000FF");
  // Moving the focus elsewhere makes the field read its text without Enter.
  a.V->Spektrumteil()->Focus();
  EXPECT_EQ(a.V->Color(), (Color{0x80, 0, 0, 255}));
  EXPECT_FALSE(Validation::HasError(a.V->Hexteil().get()));
  a.V->SetIsAlphaEnabled(false);
  // Switching opacity off acts on the colour already held: 0x80 rises to 255 at once, not just at
  // the next assignment.
  EXPECT_EQ(a.V->Color(), (Color{255, 0, 0, 255}));
  a.Hex("f00");
  // Without opacity the text has six digits instead of eight.
  EXPECT_EQ(a.V->Hexteil()->Text(), "#FF0000");
}

TEST(ColorView, OhneDeckkraft) {
  Ansicht a;
  a.V->SetIsAlphaEnabled(false);
  // The opacity passed in is replaced, in the colour as well as in its HSV form.
  a.V->SetColor(Color{0x80, 255, 0, 0});
  EXPECT_EQ(a.V->Color(), (Color{255, 255, 0, 0}));
  EXPECT_EQ(a.V->HsvColor().A, 1);
  EXPECT_EQ(a.V->Alphateil()->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(a.V->Zeilenteil(true)->Visibility(), Visibility::Collapsed);
  a.V->SetIsAlphaEnabled(true);
  EXPECT_EQ(a.V->Alphateil()->Visibility(), Visibility::Visible);
}

TEST(ColorView, PaletteGekappt) {
  Ansicht a(ColorViewLayout::Stacked);
  std::vector<Color> farben(2000);
  // The low byte of the index goes into red and the high byte into green, so all 2000 colours
  // differ. Index 300 is 0x12C and gives red 44, green 1; a selected index is therefore
  // unambiguous.
  for (std::size_t i = 0; i < farben.size(); ++i)
    farben[i] = Color{255, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(i >> 8), 0};
  std::vector<std::string> gemeldet;
  // The setter does not throw to its caller for an oversized palette; the error arrives through
  // this event.
  base::Abonnement abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    // The exception comes as a pointer whose type can't be queried directly, so it is rethrown and
    // sorted by the catch clauses.
    try {
      std::rethrow_exception(e.Ausnahme);
    } catch (const base::ArgumentFehler& f) {
      gemeldet.push_back(f.Parameter() + ": " + f.what());
    } catch (...) {
      gemeldet.push_back("?");
    }
    e.Handled = true;
  });
  a.V->SetPaletteColors(farben);
  ASSERT_EQ(gemeldet.size(), 1u);
  EXPECT_EQ(gemeldet[0], "PaletteColors: Die Palette hat mehr als 1024 Farben; die weiteren bleiben weg.");
  EXPECT_EQ(a.V->PaletteColors().size(), 1024u);
  EXPECT_EQ(a.V->Paletteteil()->Items().Count(), 1024);
  // Index 300 lies within the 1024 colours kept, so its tile is selected; 1500 was cut off and
  // leaves no selection.
  a.V->SetColor(farben[300]);
  EXPECT_EQ(a.V->Paletteteil()->SelectedIndex(), 300);
  a.V->SetColor(farben[1500]);
  EXPECT_EQ(a.V->Paletteteil()->SelectedIndex(), -1);
  // A null palette empties the list and is no error, so the count of reports stays at one.
  a.V->SetPaletteColors(nullptr);
  EXPECT_EQ(a.V->Paletteteil()->Items().Count(), 0);
  EXPECT_EQ(gemeldet.size(), 1u);
}

TEST(ColorView, RgbaZeilen) {
  Ansicht a(ColorViewLayout::Stacked);
  a.V->SetColor(Color{0x40, 10, 20, 30});
  // Changing the model relabels the rows and refills them from the current colour. Opacity is then
  // shown as a byte, 0x40 as 64, with the same range as the others.
  a.V->SetColorModel(ColorModel::Rgba);
  const char* namen[] = {"Rot", "Grün", "Blau", "Deckkraft"};
  const double werte[] = {10, 20, 30, 0x40};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(a.V->Nameteil(i)->Text(), namen[i]);
    EXPECT_EQ(a.V->Kanalteil(i)->AutomationDaten().Name(), namen[i]);
    EXPECT_EQ(a.V->Zahlteil(i)->Minimum(), 0);
    EXPECT_EQ(a.V->Zahlteil(i)->Maximum(), 255);
    EXPECT_EQ(a.V->Zahlteil(i)->Value(), werte[i]);
  }
  a.meldungen.clear();
  // Only green may change; red, blue and opacity keep their bytes.
  a.V->Kanalteil(1)->SetValue(200.0);
  EXPECT_EQ(a.V->Color(), (Color{0x40, 10, 200, 30}));
  EXPECT_EQ(a.V->Zahlteil(1)->Value(), 200);
  EXPECT_EQ(a.meldungen.size(), 1u);
}

TEST(ColorView, PipetteVerborgenOhneDienst) {
  Ansicht a(ColorViewLayout::Tabs, false);
  // The property stays true although the button is collapsed: the button needs both the property
  // and a service.
  EXPECT_TRUE(a.V->IsEyedropperVisible());
  EXPECT_EQ(a.V->Pipettenteil()->Visibility(), Visibility::Collapsed);
  // Without a service the call ends without starting a selection.
  a.V->WaehleVomBildschirmAsync();
  EXPECT_FALSE(a.V->PipetteLaeuft());
}

TEST(ColorView, PipetteDesHeadlessHosts) {
  Ansicht a;
  // Antwort: die Deckkraft des Dienstes zählt nicht.
  a.hostfenster->Farbantwort = [] { return std::optional<Color>(Color{0x10, 1, 2, 3}); };
  a.Klick(*a.V->Pipettenteil());
  // The answer is processed through the dispatcher, so the queue must be drained before checking.
  a.Lauf();
  EXPECT_EQ(a.V->Color(), (Color{255, 1, 2, 3}));
  EXPECT_EQ(a.hostfenster->Farbanfragen, 1);
  EXPECT_TRUE(a.V->Pipettenteil()->IsEnabled());

  // Abgebrochen und ohne Farbe: nichts ändert sich.
  a.meldungen.clear();
  a.hostfenster->FarbantwortAsync = [] { return base::Aufgabe<std::optional<Color>>::Abgebrochen(); };
  a.Klick(*a.V->Pipettenteil());
  a.Lauf();
  EXPECT_TRUE(a.meldungen.empty());
  EXPECT_TRUE(a.V->Pipettenteil()->IsEnabled());
  EXPECT_FALSE(a.V->PipetteLaeuft());

  // Ein Fehler wird gemeldet, der Knopf wieder frei.
  int fehler = 0;
  base::Abonnement abo = Anwendung::UnhandledException().Abonniere([&](UnbehandelteAusnahmeEventArgs& e) {
    ++fehler;
    e.Handled = true;
  });
  // Farbantwort is still set from the first step; the expected error shows that FarbantwortAsync
  // takes precedence.
  a.hostfenster->FarbantwortAsync = [] {
    return base::Aufgabe<std::optional<Color>>::Fehlgeschlagen(
        std::make_exception_ptr(base::UngueltigeOperationFehler("Portal antwortet nicht.")));
  };
  a.Klick(*a.V->Pipettenteil());
  a.Lauf();
  EXPECT_EQ(fehler, 1);
  EXPECT_TRUE(a.V->Pipettenteil()->IsEnabled());

  // Solange eine Wahl läuft, fragt ein zweiter Klick nicht noch einmal.
  base::AufgabenQuelle<std::optional<Color>> quelle;
  // The task stays open until the source gets its result, which holds the selection in its running
  // state.
  a.hostfenster->FarbantwortAsync = [&quelle] { return quelle.Aufgabe(); };
  // Earlier clicks have already been counted, so the comparison needs the count from this point.
  const std::int32_t vorher = a.hostfenster->Farbanfragen;
  a.V->WaehleVomBildschirmAsync();
  EXPECT_TRUE(a.V->PipetteLaeuft());
  EXPECT_FALSE(a.V->Pipettenteil()->IsEnabled());
  // Called directly, not by a click on the disabled button, so the method's own check for a
  // running selection is tested.
  a.V->WaehleVomBildschirmAsync();
  EXPECT_EQ(a.hostfenster->Farbanfragen, vorher + 1);
  quelle.SetzeErgebnis(std::optional<Color>(Color{255, 9, 9, 9}));
  a.Lauf();
  EXPECT_FALSE(a.V->PipetteLaeuft());
  EXPECT_TRUE(a.V->Pipettenteil()->IsEnabled());
  EXPECT_EQ(a.V->Color(), (Color{255, 9, 9, 9}));
}

TEST(ColorView, Farbfeld) {
  Baukasten b{100, 40};
  auto f = b.Lege(Neu<Farbfeld>(), 0, 0, 100, 40);
  // The first argument is the current colour, the second the previous one. The previous colour
  // fills the left part, so blue is expected at x 20 and red at x 80.
  f->Zeige(Color{255, 255, 0, 0}, Color{255, 0, 0, 255});
  b.Fenster->Bild();
  EXPECT_EQ(b.Fenster->Pixel(20, 20), 0xFF0000FFu);
  EXPECT_EQ(b.Fenster->Pixel(80, 20), 0xFFFF0000u);
  // Without a previous colour the current one covers the left part too.
  f->Zeige(Color{255, 255, 0, 0}, std::nullopt);
  b.Fenster->Bild();
  EXPECT_EQ(b.Fenster->Pixel(20, 20), 0xFFFF0000u);
}

}  // namespace
}  // namespace velmor::ui::test
