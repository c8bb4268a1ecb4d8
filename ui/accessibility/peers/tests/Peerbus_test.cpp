// Die Peers gegen einen echten Bildschirmleser: ein eigener Sitzungsbus, der Busstarter von
// at-spi2-core mit Barrierebus und Verzeichnis, gdbus zum Einschalten und pyatspi unter Debians
// python3, der ein Formular aus echten Steuerelementen bedient.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "base/JsonLeser.h"
#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/tests/Orte.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/accessibility/atspi/AtspiUebersetzung.h"
#include "ui/accessibility/peers/tests/Peerbus.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/colour/ColorSlider.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/pickers/Segmentfeld.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/ToggleSplitButton.h"
#include "ui/core/Border.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"
#include "ui/layout/Grid.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

using dbus::DBusNachricht;
using dbus::DBusVerbindung;

// Gives the element an automation name and a fixed size and hands the same Ref back, so calls can
// be nested in an expression. The fixed sizes keep the form's layout predictable, and the name is
// what the focus walk compares with the node later on.
template <class T>
Ref<T> Benannt(Ref<T> e, const char* name, double breite = 120, double hoehe = 24) {
  e->AutomationDaten().SetName(name);
  e->SetWidth(breite);
  e->SetHeight(hoehe);
  return e;
}

// Fills the list with n strings, "Eintrag 0" up to "Eintrag n-1", in a box 100 high. Two lists
// built this way share their entry names, so a name alone does not tell which list an entry
// belongs to.
Ref<ListBox> Liste(const char* name, std::int32_t n) {
  auto l = Benannt(Neu<ListBox>(), name, 150, 100);
  for (std::int32_t i = 0; i < n; ++i)
    l->Items().Add(Neu<Zeichenkette>("Eintrag " + std::to_string(i)));
  return l;
}

// Das Formular, das der Leser bedient.
struct Formular {
  // The click handler captures this, so a Formular has to stay at the address where it was built;
  // moving it would leave the handler counting in the old object.
  Formular() {
    knopf = Benannt(Neu<Button>(), "Los");
    knopf->AddHandler(ButtonBase::ClickEvent, [this](VelmorObject&, RoutedEventArgs&) { ++klicks; });
    kaestchen = Benannt(Neu<CheckBox>(), "Merken");
    teil = Benannt(Neu<ToggleSplitButton>(), "Fett");
    leiste = Benannt(Neu<Menu>(), "Menü", 200);
    leiste->SetIsMainMenu(true);
    datei = Benannt(Neu<MenuItem>(), "Datei", 60);
    auto oeffnen = Benannt(Neu<MenuItem>(), "Öffnen", 100, 20);
    datei->Items().Add(oeffnen);
    leiste->Items().Add(datei);
    klapp = Benannt(Neu<DropDownButton>(), "Mehr");
    klapp->SetFlyout(Benannt(Neu<Border>(), "Klappe", 80, 40));
    farben = Liste("Farben", 3);
    lang = Liste("Lang", 200);
    regler = Benannt(Neu<Slider>(), "Lautstärke");
    // The upper ends set here, 10 for the slider and the number field and 5 stars for the rating,
    // are the ones the out-of-range checks rely on. Change them together with the expected values.
    regler->SetMaximum(10);
    zahl = Benannt(Neu<NumericUpDown>(), "Anzahl");
    zahl->SetMaximum(10);
    sterne = Benannt(Neu<RatingBar>(), "Bewertung");
    sterne->SetNumStars(5);
    reiter = Benannt(Neu<TabControl>(), "Reiter", 200, 60);
    // The tabs get no automation name, only a header. The focus walk still expects "Allgemein", so
    // the name has to come from the header.
    for (const char* kopf : {"Allgemein", "Erweitert"}) {
      auto r = Neu<TabItem>();
      r->SetHeader(Neu<Zeichenkette>(kopf));
      reiter->Items().Add(r);
    }
    raster = Neu<Grid>();
    raster->SetWidth(200);
    raster->SetHeight(40);
    // With a grid 200 wide and a splitter 5 wide in the Auto column, the columns come to 100, 5
    // and 95.
    for (auto laenge : {GridLength::Pixel(100), GridLength::Auto(), GridLength::Star(1)}) {
      auto d = Neu<ColumnDefinition>();
      d->SetWidth(laenge);
      raster->ColumnDefinitions().Add(d);
    }
    rotkanal = Benannt(Neu<ColorSlider>(), "Rotkanal", 120, 24);
    rotkanal->SetColorComponent(ColorComponent::Red);
    datum = Benannt(Neu<Segmentfeld>(), "Datum", 150, 24);
    datum->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
    datum->SetMuster(std::string("dd.MM.yyyy"));
    datum->SetWert(base::DateTime::Aus(2024, 3, 31, 0, 0, 0));
    rasterteiler = Benannt(Neu<GridSplitter>(), "Spaltenteiler", 5, 40);
    // The splitter stands in a column of its own, so it has to resize the neighbours on both
    // sides, columns 0 and 2, and not the column it sits in.
    rasterteiler->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
    Grid::SetColumn(rasterteiler.get(), 1);
    raster->FuegeHinzu(rasterteiler);
    // Zwei Spalten, damit alles im Fenster von 400 × 300 liegt.
    auto links = Neu<StackPanel>();
    // The order of these two lists is also the Tab order that TabDurchDasFormular expects: first
    // the left column from top to bottom, then the right one. The menu is not among the stops it
    // lists, and the grid is represented by its splitter.
    for (const Ref<UIElement>& e :
         std::vector<Ref<UIElement>>{leiste, knopf, kaestchen, teil, klapp, farben, datum})
      links->FuegeHinzu(e);
    auto rechts = Neu<StackPanel>();
    for (const Ref<UIElement>& e :
         std::vector<Ref<UIElement>>{lang, regler, zahl, sterne, reiter, raster, rotkanal})
      rechts->FuegeHinzu(e);
    auto spalten = Neu<StackPanel>();
    spalten->SetOrientation(Orientation::Horizontal);
    spalten->FuegeHinzu(links);
    spalten->FuegeHinzu(rechts);
    // Comes last because the window takes over the finished tree of elements.
    fenster = std::make_unique<Peerfenster>(std::vector<Ref<UIElement>>{spalten});
  }

  Ref<Button> knopf;
  Ref<CheckBox> kaestchen;
  Ref<ToggleSplitButton> teil;
  Ref<Menu> leiste;
  Ref<MenuItem> datei;
  Ref<DropDownButton> klapp;
  Ref<ListBox> farben, lang;
  Ref<Slider> regler;
  Ref<NumericUpDown> zahl;
  Ref<RatingBar> sterne;
  Ref<TabControl> reiter;
  Ref<Grid> raster;
  Ref<GridSplitter> rasterteiler;
  Ref<ColorSlider> rotkanal;
  Ref<Segmentfeld> datum;
  // Declared below the controls, so it is destroyed before their Refs are released.
  std::unique_ptr<Peerfenster> fenster;
  int klicks = 0;
};

class PeerbusTest : public Peerbustest {
 protected:
  // Passes the fixture's tick on to the window of the form, so the base class can drive this tree
  // without knowing it.
  void Takt() override { f_.fenster->Fenster.Takt(); }

  // An ASSERT that fails inside Bette leaves only Bette, not the test. The test runs on with a
  // recorded failure, which it can query through HasFailure().
  void Starte() { Bette(f_.fenster->Fenster.Baum); }

  // Built together with the fixture and thus before SetUp and the test body, so a test can still
  // change the state of the controls before it calls Starte().
  Formular f_;
};

// The script runs to its end inside LaufeLeser; only then are both sides compared. The JSON tells
// what the reader saw or was answered, and the fields of f_ tell what really happened in the
// control. A step counts only if both agree.
TEST_F(PeerbusTest, LeserBedientDasFormular) {
  Starte();
  const auto ergebnis = LaufeLeser("bediener");
  // LaufeLeser reports with EXPECT and returns even after a failure. Stopping here avoids a long
  // trail of follow-up failures from an incomplete result.
  ASSERT_FALSE(HasFailure());
  const auto& j = ergebnis.Wert;

  EXPECT_TRUE(Teil(j, "knopf").Wahrheit());
  EXPECT_EQ(f_.klicks, 1);
  EXPECT_TRUE(Teil(j, "kaestchen").Wahrheit());
  EXPECT_EQ(f_.kaestchen->IsChecked(), true);
  EXPECT_TRUE(Teil(j, "teilknopf").Wahrheit());
  EXPECT_TRUE(f_.teil->IsChecked());
  EXPECT_TRUE(Teil(j, "menue").Wahrheit());
  EXPECT_TRUE(f_.datei->IsSubmenuOpen());
  EXPECT_TRUE(Teil(j, "klappknopf").Wahrheit());
  EXPECT_TRUE(f_.klapp->IsFlyoutOpen());
  EXPECT_EQ(Teil(j, "eintraege").Elemente().size(), 3u) << ergebnis.Text;
  EXPECT_TRUE(Teil(j, "gewaehlt").Wahrheit());
  EXPECT_EQ(f_.farben->SelectedIndex(), 1);
  // Über dem Ende antwortet das Setzen ohne Fehler, und der Wert kommt am Ende an; danach gilt der
  // Wert im Bereich.
  const auto ueber = [&](const char* name, double ende) {
    const auto& e = Teil(j, name).Elemente();
    ASSERT_EQ(e.size(), 2u) << name << ": " << ergebnis.Text;
    EXPECT_TRUE(e[0].Wahrheit()) << name;
    EXPECT_EQ(e[1].AlsDouble().value_or(-1), ende) << name;
  };
  ueber("regler_ausserhalb", 10);
  ueber("sterne_ausserhalb", 5);
  ueber("farbregler_ausserhalb", 255);
  EXPECT_TRUE(Teil(j, "regler").Wahrheit());
  EXPECT_EQ(f_.regler->Value(), 7);
  EXPECT_TRUE(Teil(j, "zahl").Wahrheit());
  EXPECT_EQ(f_.zahl->Value(), 3);
  EXPECT_TRUE(Teil(j, "sterne").Wahrheit());
  EXPECT_EQ(f_.sterne->Rating(), 4);
  EXPECT_TRUE(Teil(j, "reiter").Wahrheit());
  EXPECT_EQ(f_.reiter->SelectedIndex(), 1);
  EXPECT_TRUE(Teil(j, "teiler").Wahrheit());
  EXPECT_EQ(f_.rasterteiler->LiesBereich().Wert, 150);
  EXPECT_TRUE(Teil(j, "farbregler").Wahrheit());
  // Only the red component has moved to 200; alpha, green and blue must stay at 255.
  EXPECT_EQ(f_.rotkanal->Color(), (graphics::Color{255, 200, 255, 255}));
  EXPECT_EQ(Teil(j, "farbregler_text").Inhalt(), "Rot 200");
  EXPECT_TRUE(Teil(j, "segment").Wahrheit());
  EXPECT_EQ(f_.datum->Wert().Day(), 15);
  EXPECT_EQ(Teil(j, "segment_text").Inhalt(), "15");
  EXPECT_TRUE(Teil(j, "gerollt").Wahrheit()) << ergebnis.Text;
  // The condition never holds, so this turns for the full 50 ms and the result is ignored on
  // purpose. It gives scrolling that is still pending time to reach the list before its position
  // is read.
  Drehe([] { return false; }, std::chrono::milliseconds(50));
  // A list without a host counts as 0 and fails the comparison instead of being asked for its
  // scroll pattern. With 200 entries in a height of 100 there is plenty to scroll.
  EXPECT_GT(f_.lang->Host() ? MusterVon<IScrollProvider>(*f_.lang, P::Scroll)->VerticalScrollPercent() : 0,
            0);
}

// Wie ein Bildschirmleser ein Formular abgeht: mit Tab von Feld zu Feld; bei jedem Fokus liest
// pyatspi, was das Steuerelement zeigt.
TEST_F(PeerbusTest, TabDurchDasFormular) {
  // Set before Starte() so that the reader meets values that differ from a fresh control: checked,
  // 3, two stars and red at 40.
  f_.kaestchen->SetIsChecked(true);
  f_.regler->SetValue(3);
  f_.sterne->SetRating(2);
  f_.rotkanal->SetColor(graphics::Color{255, 40, 0, 0});
  Starte();
  // One stop per name in the expected list at the end: the first comes from Focus(), the other
  // twelve from Tab.
  constexpr int kSchritte = 13;
  const Schrittleser schritte =
      StarteSchrittleser("wanderer", "wanderer.json", "gelesen", {std::to_string(kSchritte)});
  const auto& datei = schritte.Datei;
  const auto& leser = schritte.Prozess;
  // The reader writes the number of the step it has finished, and the test waits for that number
  // before it moves the focus again. Gelesen also returns true once the reader has ended, so a
  // reader that quits early shows up in the exit code or in the number of entries, not as a
  // timeout.
  auto gelesen = [&](int stand) { return Gelesen(schritte, std::to_string(stand)); };
  // Step 0 is reported before any focus has moved, so the first focus change cannot come before
  // the reader is ready.
  ASSERT_TRUE(gelesen(0));
  ASSERT_TRUE(f_.knopf->Focus());
  ASSERT_TRUE(gelesen(1));
  auto& fenster = *f_.fenster->Fenster.Fenster;
  for (int i = 2; i <= kSchritte; ++i) {
    fenster.Sende(EingabeEreignis::Taste(true, Key::Tab, ModifierKeys::None, false, 0));
    fenster.Sende(EingabeEreignis::Taste(false, Key::Tab, ModifierKeys::None, false, 0));
    ASSERT_TRUE(gelesen(i)) << i;
  }
  std::optional<base::ProzessEnde> ende;
  // The assignment inside the condition keeps the process result, so the exit code can be checked
  // after the loop.
  ASSERT_TRUE(Drehe([&] { return (ende = leser->Ende()).has_value(); }, std::chrono::seconds(30)));
  ASSERT_EQ(ende->Code, 0);

  const std::string text = Dateitext(datei);
  const auto j = base::JsonLeser().Lies(text);
  ASSERT_TRUE(j.IstObjekt()) << text;
  const auto& fokus = Teil(j, "fokus").Elemente();
  ASSERT_EQ(fokus.size(), static_cast<std::size_t>(kSchritte)) << text;
  // Taken once, after the walk. That is enough for names, roles and values because the walk moves
  // only the focus; "focused" is therefore checked in the reader's own record and not against this
  // snapshot.
  const auto stand = f_.fenster->Fenster.Stand();
  std::vector<std::string> namen;
  for (const auto& e : fokus) {
    // The object path leads back to the node. Names would not do as a key: "Eintrag 0" occurs
    // twice and one name is empty.
    const auto* k = stand->Knoten(AtspiUebersetzung::Kennung(Teil(e, "pfad").Inhalt()));
    ASSERT_NE(k, nullptr) << Teil(e, "pfad").Inhalt();
    SCOPED_TRACE(k->Name);
    namen.push_back(Teil(e, "name").Inhalt());
    EXPECT_EQ(Teil(e, "rolle").Inhalt(), AtspiUebersetzung::Rollenname(AtspiUebersetzung::Rolle(*k)));
    EXPECT_EQ(Teil(e, "name").Inhalt(), k->Name);
    std::vector<std::string> zustaende;
    for (const auto& z : Teil(e, "zustaende").Elemente())
      zustaende.push_back(z.Inhalt());
    const auto hat = [&](const char* z) {
      return std::find(zustaende.begin(), zustaende.end(), z) != zustaende.end();
    };
    EXPECT_TRUE(hat("focused"));
    EXPECT_EQ(hat("checked"), Enthaelt(k->Zustand, AutomationZustand::Angekreuzt));
    if (Enthaelt(k->Muster, M::RangeValue)) {
      EXPECT_EQ(Teil(e, "wert").AlsDouble().value_or(-1), k->Bereich.Wert);
      EXPECT_EQ(Teil(e, "text").Inhalt(), k->Wert);
    }
  }
  // Die Reihenfolge des Formulars; das Zahlenfeld gibt den Fokus an sein (unbenanntes) Textfeld, das
  // Datumsfeld nennt die Zelle seines aktiven Segments.
  EXPECT_EQ(namen, (std::vector<std::string>{"Los", "Merken", "Fett", "Mehr", "Eintrag 0", "Tag", "Eintrag 0",
                                             "Lautstärke", "", "Bewertung", "Allgemein", "Spaltenteiler",
                                             "Rotkanal"}));
  // Der Farbregler liest sich mit Kanal und Wert, wie er ihn zeigt.
  EXPECT_EQ(Teil(fokus.back(), "text").Inhalt(), f_.rotkanal->Wertetext());
}

}  // namespace
}  // namespace velmor::ui::test
