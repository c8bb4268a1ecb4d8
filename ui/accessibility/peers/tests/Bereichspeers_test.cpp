/*
 * Tests how controls with a numeric range, and those with a text value beside it, answer
 * automation clients. Each test builds its controls, places them in a Peerfenster and then
 * compares two views: the node from f.Knoten and the provider fetched from the peer. Meldung turns
 * a refusal into its text, and an empty text means that the call went through. Many tests lock the
 * control at the end to check which refusal wins when several apply. Calls from another thread
 * take effect only after the dispatcher queue has been processed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "base/Kultur.h"
#include "base/tests/Orte.h"
#include "ui/accessibility/peers/Bereichspeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/accessibility/peers/tests/Texteingabe.h"
#include "ui/controls/basic/DomainUpDown.h"
#include "ui/controls/basic/GridSplitter.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/ProgressBar.h"
#include "ui/controls/basic/ProgressRing.h"
#include "ui/controls/basic/RangeSlider.h"
#include "ui/controls/basic/RatingBar.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/Slider.h"
#include "ui/controls/basic/Splitter.h"
#include "ui/controls/basic/Stepper.h"
#include "ui/controls/docking/DockSplitter.h"
#include "ui/core/Border.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Wertart.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui::test {
namespace {

// Works for any control with a minimum and a maximum. The fixed size gives it an area in the
// window regardless of its content.
template <class T>
Ref<T> Bereich(double minimum, double maximum) {
  auto b = Neu<T>();
  b->SetWidth(120);
  b->SetHeight(20);
  b->SetMinimum(minimum);
  b->SetMaximum(maximum);
  return b;
}

// The result is empty when the peer does not offer the pattern, so callers can test for it, as is
// done with the progress ring.
std::shared_ptr<IRangeValueProvider> BereichVon(UIElement& e) {
  return MusterVon<IRangeValueProvider>(e, P::RangeValue);
}
std::shared_ptr<IValueProvider> WertVon(UIElement& e) {
  return MusterVon<IValueProvider>(e, P::Value);
}

// The expected text is taken from the exception itself, so the tests do not depend on its wording.
// They use it to show that a missing value is reported before a lock or write protection.
const std::string kArgumentNull = Meldung([] { throw base::ArgumentNullFehler("value"); });

TEST(Bereichspeers, BereichsteuerelementeSetzenInDenGrenzen) {
  auto regler = Bereich<Slider>(0, 10);
  auto leiste = Bereich<ScrollBar>(0, 10);
  auto schritte = Bereich<Stepper>(0, 10);
  Peerfenster f({regler, leiste, schritte});
  for (UIElement* e : std::vector<UIElement*>{regler.get(), leiste.get(), schritte.get()}) {
    SCOPED_TRACE(e->TypVon().Name());
    const auto& k = f.Knoten(*e);
    EXPECT_TRUE(Enthaelt(k.Muster, M::RangeValue));
    EXPECT_FALSE(Enthaelt(k.Muster, M::Value));
    EXPECT_EQ(k.Bereich.Maximum, 10);
    auto b = BereichVon(*e);
    EXPECT_EQ(Meldung([&] { b->SetValue(10.5); }), "Erlaubt ist 0 bis 10.");
    // NaN needs its own case: each comparison with it is false, so a check for "below minimum or
    // above maximum" alone would let it through.
    EXPECT_EQ(Meldung([&] { b->SetValue(NAN); }), "Erlaubt ist 0 bis 10.");
    // The upper limit itself is allowed; only values beyond it are refused, as 10.5 was before.
    EXPECT_EQ(Meldung([&] { b->SetValue(10); }), "");
    EXPECT_EQ(b->Value(), 10);
    EXPECT_FALSE(b->IsReadOnly());
    // The provider fetched earlier stays in use and has to notice the lock, which shows that it
    // reads the control's current state.
    e->SetIsEnabled(false);
    EXPECT_TRUE(b->IsReadOnly());
    EXPECT_EQ(Meldung([&] { b->SetValue(1); }), std::string("Wert setzen") + kInaktiv);
  }
  // Über den Baum von einem anderen Thread.
  regler->SetIsEnabled(true);
  const auto id = IdVon(*regler);
  std::thread([&] {
    // The range action carries its number in the last argument; the text argument before it stays
    // empty.
    EXPECT_TRUE(f.Fenster.Baum->FuehreAus(id, BarriereAktion::BereichSetzen, std::nullopt, 4));
  }).join();
  // Only now is the value set. The other thread merely queued the action while this one was
  // waiting in join().
  Dispatcher::Aktuell()->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  EXPECT_EQ(regler->Value(), 4);
  EXPECT_EQ(f.Knoten(*regler).Bereich.Wert, 4);
}

TEST(Bereichspeers, FortschrittOhneBereichSolangeUnbestimmt) {
  auto balken = Bereich<ProgressBar>(0, 100);
  balken->SetValue(30);
  auto ring = Bereich<ProgressRing>(0, 100);
  Peerfenster f({balken, ring});
  EXPECT_TRUE(Enthaelt(f.Knoten(*balken).Muster, M::RangeValue));
  EXPECT_EQ(f.Knoten(*balken).Bereich.Wert, 30);
  balken->SetIsIndeterminate(true);
  ring->SetIsIndeterminate(true);
  // While the progress is indeterminate there is no meaningful number, so the pattern disappears
  // altogether instead of reporting an old value.
  EXPECT_FALSE(Enthaelt(f.Knoten(*balken).Muster, M::RangeValue));
  EXPECT_FALSE(Enthaelt(f.Knoten(*ring).Muster, M::RangeValue));
  ring->SetIsIndeterminate(false);
  ASSERT_TRUE(BereichVon(*ring));
  EXPECT_TRUE(BereichVon(*ring)->IsReadOnly());
  // Auch gesperrt: die eigene Meldung zuerst.
  ring->SetIsEnabled(false);
  // The ring is both locked and never settable. The message about the ring is expected because it
  // holds regardless of the lock.
  EXPECT_EQ(Meldung([&] { BereichVon(*ring)->SetValue(5); }),
            "Ein Fortschrittsring lässt sich nicht setzen.");
  // The bar is still indeterminate and offers no range pattern, so BereichVon would yield nothing.
  // The cast reaches the interface on the peer directly and shows that a client calling it anyway
  // is refused.
  const auto peer = std::dynamic_pointer_cast<IRangeValueProvider>(PeerVon(*balken));
  EXPECT_EQ(Meldung([&] { peer->SetValue(5); }), "Ein Fortschrittsbalken lässt sich nicht setzen.");
}

TEST(Bereichspeers, ZahlenfeldLiestTextInSeinerKultur) {
  auto feld = Bereich<NumericUpDown>(0, 10);
  Peerfenster f({feld});
  const auto& k = f.Knoten(*feld);
  EXPECT_TRUE(Enthaelt(k.Muster, M::RangeValue | M::Value));
  const auto wert = WertVon(*feld);
  // Danach is the value expected after the call. Every case starts at 0, so a refused text must
  // leave 0 behind.
  struct Fall {
    const char* Text;
    std::string Meldung;
    double Danach;
  };
  // Readable numbers outside the range are clamped: "12" becomes 10 and "-3" becomes 0. Spaces, a
  // plus sign and an exponent are accepted. "1e400" exceeds the range of a double and is refused
  // as no number instead of being clamped to 10.
  for (const auto& fall : std::vector<Fall>{{"12", "", 10},
                                            {" +2.5e0 ", "", 2.5},
                                            {"-3", "", 0},
                                            {"abc", "„abc“ ist keine Zahl.", 0},
                                            {"1e400", "„1e400“ ist keine Zahl.", 0},
                                            {"", "„“ ist keine Zahl.", 0},
                                            {"7", "", 7}}) {
    SCOPED_TRACE(fall.Text);
    feld->SetValue(0);
    EXPECT_EQ(Meldung([&] { wert->SetValue(std::string_view(fall.Text)); }), fall.Meldung);
    EXPECT_EQ(feld->Value(), fall.Danach);
  }
  // Depends on the last case of the table having left 7 in the field. The text is compared with
  // the field's own formatting, so no number format is fixed here.
  EXPECT_EQ(wert->Value(), feld->Formatiert(7));
  EXPECT_EQ(f.Knoten(*feld).Wert, feld->Formatiert(7));
  // In German notation the comma separates the decimals. "2,5" therefore becomes 2.5, while "2.5",
  // in the form accepted before, is now refused.
  feld->SetKultur(base::Kultur::Fuer("de-DE").Geteilt());
  wert->SetValue("2,5");
  EXPECT_EQ(feld->Value(), 2.5);
  EXPECT_EQ(Meldung([&] { wert->SetValue("2.5"); }), "„2.5“ ist keine Zahl.");
  feld->SetIsEnabled(false);
  // The field is locked, yet the missing value is reported first; only an actual text leads to the
  // message about the lock.
  EXPECT_EQ(Meldung([&] { wert->SetValue(std::nullopt); }), kArgumentNull);
  EXPECT_EQ(Meldung([&] { wert->SetValue("1"); }), std::string("Wert setzen") + kInaktiv);
  EXPECT_TRUE(wert->IsReadOnly());
}

TEST(Bereichspeers, Sternleiste) {
  auto sterne = Neu<RatingBar>();
  sterne->SetWidth(120);
  sterne->SetHeight(24);
  sterne->SetNumStars(5);
  sterne->SetStepSize(0.5);
  Peerfenster f({sterne});
  const auto b = BereichVon(*sterne);
  const auto w = WertVon(*sterne);
  ASSERT_TRUE(b && w);
  EXPECT_EQ(b->Maximum(), 5);
  // The small step follows the step size set above, while the large step is a whole star.
  EXPECT_EQ(b->SmallChange(), 0.5);
  EXPECT_EQ(b->LargeChange(), 1);
  EXPECT_EQ(Meldung([&] { b->SetValue(2.5); }), "");
  EXPECT_EQ(sterne->Rating(), 2.5);
  EXPECT_EQ(w->Value(), sterne->Wertetext());
  EXPECT_EQ(f.Knoten(*sterne).Wert, sterne->Wertetext());
  EXPECT_EQ(Meldung([&] { b->SetValue(5); }), "");
  EXPECT_EQ(Meldung([&] { b->SetValue(5.5); }), "Der Wert liegt nicht zwischen 0 und 5.");
  // Infinity is refused by the same range check as 5.5 and gets the same message.
  EXPECT_EQ(Meldung([&] { b->SetValue(-INFINITY); }), "Der Wert liegt nicht zwischen 0 und 5.");
  EXPECT_TRUE(w->IsReadOnly());
  EXPECT_EQ(Meldung([&] { w->SetValue("3"); }),
            "Der Text der Sternleiste ist nur lesbar; den Wert setzt RangeValue.");
  // The text of the star bar can never be written, but a missing value is still reported before
  // that.
  EXPECT_EQ(Meldung([&] { w->SetValue(std::nullopt); }), kArgumentNull);
  sterne->SetIsEnabled(false);
  // Locked and display-only at once: the message about display-only wins. Once it is taken back
  // below, the lock comes to light.
  sterne->SetIsIndicator(true);
  EXPECT_TRUE(b->IsReadOnly());
  EXPECT_EQ(Meldung([&] { b->SetValue(1); }), "Wert setzen ist nicht möglich: Die Sternleiste zeigt nur an.");
  sterne->SetIsIndicator(false);
  EXPECT_EQ(Meldung([&] { b->SetValue(1); }), std::string("Wert setzen") + kInaktiv);
  // Still the 5 set successfully above; none of the refused calls changed the rating.
  EXPECT_EQ(sterne->Rating(), 5);
}

TEST(Bereichspeers, GriffeDesBereichsreglers) {
  auto regler = Neu<RangeSlider>();
  regler->SetWidth(200);
  regler->SetHeight(24);
  Peerfenster f({regler});
  // The handles are created by hand with the slider they belong to. Here true stands for the lower
  // handle, as the names checked below show.
  auto unten = Neu<BereichsGriff>(regler, true);
  auto oben = Neu<BereichsGriff>(regler, false);
  EXPECT_TRUE(std::dynamic_pointer_cast<RangeSliderAutomationPeer>(PeerVon(*regler)));
  EXPECT_EQ(PeerVon(*oben)->GetName(), "Obergrenze");
  EXPECT_EQ(PeerVon(*unten)->GetName(), "Untergrenze");
  EXPECT_EQ(PeerVon(*oben)->GetRolle(), AutomationRolle::Schieberegler);
  regler->AutomationDaten().SetName("Preis");
  // The handle takes over the slider's name and adds its own part, so that two handles of one
  // slider remain distinguishable.
  EXPECT_EQ(PeerVon(*oben)->GetName(), "Preis, Obergrenze");
  const auto b = BereichVon(*oben);
  // Here true asks for the limits of the upper handle, the opposite of the flag in the
  // BereichsGriff constructor.
  const auto grenzen = regler->Grenzen(true);
  const double min = grenzen.first, max = grenzen.second;
  EXPECT_EQ(b->Minimum(), min);
  EXPECT_EQ(b->Maximum(), max);
  EXPECT_EQ(b->Value(), regler->UpperValue());
  const double mitte = (min + max) / 2;
  b->SetValue(mitte);
  // The middle need not fall on a step of the slider, so the expectation is the snapped value and
  // not the number sent.
  EXPECT_EQ(regler->UpperValue(), regler->Eingerastet(mitte));
  // The limits are formatted with the same text conversion as in the message, since they come from
  // the slider and are not fixed in the test.
  EXPECT_EQ(Meldung([&] { b->SetValue(max + 1); }), "Der Wert liegt nicht zwischen " +
                                                        Wertart<double>::Text(min) + " und " +
                                                        Wertart<double>::Text(max) + ".");
  regler->SetIsEnabled(false);
  EXPECT_TRUE(b->IsReadOnly());
  EXPECT_EQ(Meldung([&] { b->SetValue(mitte); }), std::string("Wert setzen") + kInaktiv);
}

TEST(Bereichspeers, Auswahldrehfeld) {
  auto feld = Neu<DomainUpDown>();
  feld->SetWidth(120);
  feld->SetHeight(24);
  auto leer = Neu<DomainUpDown>();
  leer->SetWidth(120);
  leer->SetHeight(24);
  for (const char* w : {"Apfel", "Birne", "Kirsche"})
    feld->Items().Add(Neu<Zeichenkette>(w));
  Peerfenster f({feld, leer});
  const auto b = BereichVon(*feld);
  const auto w = WertVon(*feld);
  // The range counts positions, so three entries end at 2. The empty field reports 0 and not -1,
  // which keeps the maximum from falling below the minimum.
  EXPECT_EQ(b->Maximum(), 2);
  EXPECT_EQ(BereichVon(*leer)->Maximum(), 0);
  // Lies between the limits and is still refused, because a position has to be a whole number.
  EXPECT_EQ(Meldung([&] { b->SetValue(1.5); }),
            "Die Stelle liegt nicht zwischen 0 und der Zahl der Einträge − 1.");
  EXPECT_EQ(Meldung([&] { b->SetValue(3); }),
            "Die Stelle liegt nicht zwischen 0 und der Zahl der Einträge − 1.");
  b->SetValue(1);
  EXPECT_EQ(feld->SelectedIndex(), 1);
  EXPECT_EQ(w->Value(), "Birne");
  // The beginning of an entry is enough: "Ki" finds "Kirsche" at position 2, and the field then
  // shows the complete text.
  w->SetValue("Ki");
  EXPECT_EQ(feld->SelectedIndex(), 2);
  EXPECT_EQ(f.Knoten(*feld).Wert, "Kirsche");
  EXPECT_EQ(f.Knoten(*feld).Bereich.Wert, 2);
  // Der Fokus geht in das Textfeld des Drehfelds.
  EXPECT_TRUE(PeerVon(*feld)->SetFocus());
  const auto* eingabe = EingabeVerwaltung::Von(feld.get());
  ASSERT_TRUE(eingabe && eingabe->Fokus());
  EXPECT_NE(eingabe->Fokus(), feld.get());
  bool drin = false;
  // Walks up the visual tree from the focused element and stops at the field or at the root.
  // Together with the check above it proves that the focus lies inside the field but not on the
  // field itself.
  for (auto v = eingabe->Fokus()->VisualParent(); v && !drin; v = v->VisualParent())
    drin = v.get() == feld.get();
  EXPECT_TRUE(drin);
  feld->SetReadOnly(true);
  EXPECT_TRUE(w->IsReadOnly());
  EXPECT_EQ(Meldung([&] { w->SetValue("Apfel"); }),
            "Wert setzen ist nicht möglich: Das Feld ist nur lesbar.");
  // The field is read-only, yet the missing value is reported first.
  EXPECT_EQ(Meldung([&] { w->SetValue(std::nullopt); }), kArgumentNull);
  EXPECT_EQ(feld->SelectedIndex(), 2);
}

TEST(Bereichspeers, Rasterteiler) {
  auto raster = Neu<Grid>();
  raster->SetWidth(405);
  raster->SetHeight(100);
  // Of the 405 units the first column takes 100, the automatic one the 5 of the splitter and the
  // last the remaining 300.
  for (auto laenge : {GridLength::Pixel(100), GridLength::Auto(), GridLength::Star(1)}) {
    auto d = Neu<ColumnDefinition>();
    d->SetWidth(laenge);
    raster->ColumnDefinitions().Add(d);
  }
  raster->ColumnDefinitions()[0]->SetMinWidth(30);
  auto teiler = Neu<GridSplitter>();
  teiler->SetWidth(5);
  // The splitter has a column of its own between the two it resizes, so it must move the one
  // before and the one after it instead of its own.
  teiler->SetResizeBehavior(GridResizeBehavior::PreviousAndNext);
  Grid::SetColumn(teiler.get(), 1);
  raster->FuegeHinzu(teiler);
  // Belongs to no grid with columns and serves as the counterpart without tracks at the end of the
  // test.
  auto einsam = Neu<GridSplitter>();
  einsam->SetWidth(5);
  einsam->SetHeight(20);
  auto kopf = Neu<Border>();
  kopf->SetHeight(30);
  Peerfenster f({kopf, raster, einsam});
  const auto& k = f.Knoten(*teiler);
  EXPECT_EQ(k.Muster & (M::RangeValue | M::Transform), M::RangeValue | M::Transform);
  EXPECT_EQ(k.Name, "Teiler");
  EXPECT_EQ(k.Ausrichtung, AutomationOrientation::Vertical);
  const auto b = BereichVon(*teiler);
  // The value of the splitter is the width of the column before it; that column's minimum width of
  // 30 is therefore the lower limit.
  EXPECT_EQ(b->Value(), 100);
  EXPECT_EQ(b->Minimum(), 30);
  EXPECT_EQ(Meldung([&] { b->SetValue(20); }), Ablehnung::Intervall(30, b->Maximum()));
  b->SetValue(150);
  // The node is requested again so that the new column width has been laid out before it is read
  // back.
  f.Knoten(*teiler);
  EXPECT_EQ(b->Value(), 150);

  // Verschieben legt die Kante an die Koordinate der Wurzel, in den Grenzen.
  const auto schieber = MusterVon<ITransformProvider>(*teiler, P::Transform);
  const double links = teiler->LokalZuWurzel().Transform(0, 0).X;
  // The value is 150 at this point, so moving the edge 50 to the left gives 100. The second
  // coordinate is without effect for a vertical splitter, hence the arbitrary 999.
  schieber->Move(links - 50, 999);
  f.Knoten(*teiler);
  EXPECT_EQ(b->Value(), 100);
  // Moving stops at the limit and yields 30, whereas SetValue(20) was refused: a position is
  // clamped, a value is checked.
  schieber->Move(-1000, 0);
  f.Knoten(*teiler);
  EXPECT_EQ(b->Value(), 30);
  EXPECT_EQ(Meldung([&] { schieber->Move(NAN, 0); }), "Die Lage muss endlich sein.");
  // The vertical coordinate has no influence on the result but must be finite all the same.
  EXPECT_EQ(Meldung([&] { schieber->Move(0, INFINITY); }), "Die Lage muss endlich sein.");
  EXPECT_EQ(b->Value(), 30);

  // Ohne Spuren nur lesbar, alles 0.
  const auto ohne = BereichVon(*einsam);
  EXPECT_TRUE(ohne->IsReadOnly());
  EXPECT_EQ(ohne->Value(), 0);
  EXPECT_EQ(ohne->Minimum(), 0);
  EXPECT_EQ(ohne->Maximum(), 0);
  EXPECT_EQ(Meldung([&] { ohne->SetValue(1); }),
            "Wert setzen ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
  // The same reason as for setting the value, but introduced with the word for moving.
  EXPECT_EQ(Meldung([&] { MusterVon<ITransformProvider>(*einsam, P::Transform)->Move(1, 1); }),
            "Verschieben ist nicht möglich: Der Teiler hat keine Spuren zu verschieben.");
}

TEST(Bereichspeers, TeilerUndTrenner) {
  auto dock = Neu<DockPanel>();
  dock->SetWidth(300);
  dock->SetHeight(100);
  auto nachbar = Neu<Border>();
  nachbar->SetWidth(100);
  auto teiler = Neu<Splitter>();
  teiler->SetWidth(4);
  DockPanel::SetDock(nachbar.get(), Dock::Left);
  DockPanel::SetDock(teiler.get(), Dock::Left);
  // The order matters: the splitter is docked after its neighbour on the same side and thereby
  // lies against it. The last child takes the remaining space.
  dock->FuegeHinzu(nachbar);
  dock->FuegeHinzu(teiler);
  dock->FuegeHinzu(Neu<Border>());
  auto allein = Neu<Splitter>();
  allein->SetWidth(4);
  allein->SetHeight(10);
  Peerfenster f({dock, allein});
  const auto& k = f.Knoten(*teiler);
  EXPECT_EQ(k.Name, "Teiler");
  EXPECT_EQ(k.Ausrichtung,
            teiler->IsVertical() ? AutomationOrientation::Vertical : AutomationOrientation::Horizontal);
  const auto b = BereichVon(*teiler);
  EXPECT_EQ(b->Value(), 100);
  const auto grenzen = teiler->Grenzen(*nachbar);
  const double min = grenzen.first, max = grenzen.second;
  EXPECT_EQ(b->Maximum(), max);
  EXPECT_EQ(Meldung([&] { b->SetValue(max + 1); }), Ablehnung::Intervall(min, max));
  b->SetValue(120);
  // Setting the value writes the width of the neighbour; the splitter stores no position of its
  // own.
  EXPECT_EQ(nachbar->Width(), 120);
  const auto ohne = BereichVon(*allein);
  EXPECT_TRUE(ohne->IsReadOnly());
  EXPECT_EQ(ohne->Value(), 0);
  EXPECT_EQ(Meldung([&] { ohne->SetValue(1); }),
            "Wert setzen ist nicht möglich: Der Teiler hat keinen Nachbarn.");

  // Der Trenner einer Andockteilung liest und setzt über sein Panel.
  auto panel = Neu<DockSplitPanel>();
  for (int i = 0; i < 2; ++i) {
    auto e = Neu<Border>();
    DockSplitPanel::SetLength(e.get(), GridLength::Star(1));
    panel->FuegeHinzu(e);
  }
  // The panel is not placed in the window, so its children are collected and its length
  // distributed by hand. Without that there would be no positions for the separator to read.
  panel->Sammle();
  panel->Verteile(204);
  auto trenner = Neu<DockSplitter>(panel, 0);
  // Two children leave only one gap, number 0. Number 5 points to none and yields the case without
  // neighbours.
  auto fern = Neu<DockSplitter>(panel, 5);
  const auto t = BereichVon(*trenner);
  ASSERT_TRUE(std::dynamic_pointer_cast<DockSplitterAutomationPeer>(t));
  double lage = 0, tmin = 0, tmax = 0;
  // The expectations come from the panel itself, which fills position and limits through the three
  // reference arguments.
  ASSERT_TRUE(panel->LiesTrenner(0, lage, tmin, tmax));
  EXPECT_EQ(t->Value(), lage);
  EXPECT_EQ(t->Minimum(), tmin);
  EXPECT_EQ(t->Maximum(), tmax);
  EXPECT_EQ(t->SmallChange(), 10);
  EXPECT_EQ(PeerVon(*trenner)->GetOrientation(), AutomationOrientation::Vertical);
  EXPECT_EQ(PeerVon(*trenner)->GetName(), "Teiler");
  EXPECT_EQ(Meldung([&] { t->SetValue(tmax + 1); }), Ablehnung::Intervall(tmin, tmax));
  t->SetValue(tmin);
  // Read again, because the variables still hold the position from before the change. The lower
  // limit itself is an allowed value.
  panel->LiesTrenner(0, lage, tmin, tmax);
  EXPECT_EQ(lage, tmin);
  const auto ft = BereichVon(*fern);
  EXPECT_TRUE(ft->IsReadOnly());
  EXPECT_EQ(ft->Value(), 0);
  EXPECT_EQ(Meldung([&] { ft->SetValue(1); }),
            "Wert setzen ist nicht möglich: Der Trenner hat keine Nachbarn.");
}

// Die Startdaten des Fuzzers und Texte, die ein Bus schicken kann.
TEST(Bereichspeers, TexteVomBus) {
  std::vector<std::string> eingaben = {std::string("\0\0", 2),
                                       std::string("\0\x01\xff\xfe", 4),
                                       std::string("\0\x02 1,5 ", 7),
                                       std::string("\0\0") + std::string(5000, '9'),
                                       std::string("\x01\0", 2),
                                       std::string("\x01\0\x80", 3),
                                       std::string("\x03\x02") + "99999999999",
                                       std::string("\x03\x04", 2),
                                       std::string("\x03\x0e") + "PM",
                                       std::string("\x03\x02") + "Dezember"};
  const auto ordner = base::test::Quellordner() / "fuzz" / "seeds" / "peertext_fuzz";
  for (const auto& datei : std::filesystem::directory_iterator(ordner)) {
    // Opened in binary mode so that the bytes arrive unchanged, with no line endings converted.
    std::ifstream ein(datei.path(), std::ios::binary);
    eingaben.emplace_back(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
  }
  ASSERT_GT(eingaben.size(), 6u);
  for (const auto& e : eingaben)
    EXPECT_TRUE(SetzeTextVomBus(reinterpret_cast<const std::uint8_t*>(e.data()), e.size())) << e;
}

}  // namespace
}  // namespace velmor::ui::test
