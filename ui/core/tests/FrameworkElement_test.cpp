// FrameworkElement: Grössen als Tabelle (Minimum über Maximum, Strecken und Mitte, negativer Rand,
// Wunsch auf den verfügbaren Platz begrenzt, die Anordnung nicht), Spiegeln durch das Layout,
// Längenprüfung, Namen und Namensbereiche, Schreibrichtung und BringIntoView.

#include <gtest/gtest.h>

#include <cmath>

#include "ui/core/FrameworkElement.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

using graphics::Rect;
using graphics::Size;

// Ein Element mit festem Inhalt; wahlweise ein eigener Namensbereich, ungespiegelt oder mit einem
// weiteren Namenskind (wie das Kind eines Popups).
class Teil : public FrameworkElement {
  // Declares KlassenTyp, which is defined below the class and links this type to its base type.
  VELMOR_TYP()
 public:
  Size Inhalt;
  bool Bereich = false;
  bool Ungespiegelt = false;
  Ref<FrameworkElement> Extra;
  // Counts calls of SchreibrichtungGeaendert, so a test can tell one notification from several.
  int Richtungswechsel = 0;

 protected:
  // The base call still measures the children, but its result is dropped: the wanted size is
  // whatever the test put into Inhalt.
  Size MeasureOverride(double b, double h) override {
    FrameworkElement::MeasureOverride(b, h);
    return Inhalt;
  }
  bool IstNamensbereich() const override { return Bereich; }
  bool BleibtUngespiegelt() const override { return Ungespiegelt; }
  void SchreibrichtungGeaendert() override { ++Richtungswechsel; }
  // Adds Extra to the name search without making it a visual child.
  void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) override {
    if (Extra)
      stapel.push_back(Extra);
  }
};
const Typ& Teil::KlassenTyp() {
  // The local static is built once, on first use, so the base type exists by then whatever the
  // initialisation order of the files.
  static const Typ typ("Teil", &FrameworkElement::KlassenTyp());
  return typ;
}

Ref<Teil> NeuesTeil(const std::string& name = {}, Visual* eltern = nullptr) {
  auto t = Neu<Teil>();
  if (!name.empty())
    t->SetName(name);
  if (eltern)
    eltern->AddVisualChild(t);
  return t;
}

// Each row gives the limits, alignment, margin and content width, then the expected desired width,
// position and final width. The same space is used for measuring and arranging.
TEST(FrameworkElement, GroessenUndAusrichtung) {
  const double nan = NAN;
  struct Fall {
    const char* name;
    double width, minWidth, maxWidth;
    HorizontalAlignment ausrichtung;
    Thickness rand;
    double inhalt;  // Breite, die der Inhalt will
    double platz;   // verfügbar und angeordnet
    double bedarf, x, breite;
  };
  // Rand und Mitte: content 40 plus margins 10 and 30 asks for 80. Of the 200, 160 remain inside
  // the margins, 120 of them free, so x is 10 + 60 = 70. Maximum kappt den Inhalt: a stretched
  // element held at 60 is centred, (200 − 60) / 2 = 70. Negativer Rand: a left margin of −10
  // widens the slot to 210, while the desired width does not fall below 0.
  const Fall faelle[] = {
      {"Minimum über Maximum", 100, 150, 120, HorizontalAlignment::Left, {}, 0, 200, 150, 0, 150},
      {"Strecken", nan, 0, INFINITY, HorizontalAlignment::Stretch, {}, 50, 200, 50, 0, 200},
      {"Mitte", nan, 0, INFINITY, HorizontalAlignment::Center, {}, 50, 200, 50, 75, 50},
      {"Rechts", nan, 0, INFINITY, HorizontalAlignment::Right, {}, 50, 200, 50, 150, 50},
      {"zu breit, Mitte", nan, 0, INFINITY, HorizontalAlignment::Center, {}, 300, 200, 200, -50, 300},
      {"zu breit, Strecken", nan, 0, INFINITY, HorizontalAlignment::Stretch, {}, 300, 200, 200, 0, 300},
      {"negativer Rand", nan, 0, INFINITY, HorizontalAlignment::Stretch, {-10, 0, 0, 0}, 0, 200, 0, -10, 210},
      {"Rand und Mitte", nan, 0, INFINITY, HorizontalAlignment::Center, {10, 0, 30, 0}, 40, 200, 80, 70, 40},
      {"Minimum über verfügbar", nan, 300, INFINITY, HorizontalAlignment::Left, {}, 0, 200, 200, 0, 300},
      {"Maximum kappt den Inhalt", nan, 0, 60, HorizontalAlignment::Stretch, {}, 100, 200, 60, 70, 60},
  };
  for (const auto& f : faelle) {
    auto t = NeuesTeil();
    // NaN means no fixed width, so content, limits and alignment decide.
    t->SetWidth(f.width);
    t->SetValue(FrameworkElement::MinWidthProperty, f.minWidth);
    t->SetValue(FrameworkElement::MaxWidthProperty, f.maxWidth);
    t->SetHorizontalAlignment(f.ausrichtung);
    t->SetMargin(f.rand);
    t->Inhalt = Size{f.inhalt, 10};
    t->Measure(f.platz, 100);
    // The desired width is capped at the available space, the arranged width is not: with a
    // minimum of 300 in 200 the element asks for 200 but is laid out 300 wide.
    EXPECT_EQ(t->Bedarf().Width, f.bedarf) << f.name;
    t->Arrange(0, 0, f.platz, 100);
    EXPECT_EQ(t->Lage().X, f.x) << f.name;
    EXPECT_EQ(t->Lage().Width, f.breite) << f.name;
  }

  // Senkrecht dieselben Regeln; Grenzen für sich.
  EXPECT_EQ(FrameworkElement::Grenzen(NAN, 10, 5), (std::pair<double, double>{10, 10}));
  // Without a set length the limits pass through unchanged. A set length within them, here 20,
  // becomes both lower and upper bound.
  EXPECT_EQ(FrameworkElement::Grenzen(NAN, 3, 50), (std::pair<double, double>{3, 50}));
  EXPECT_EQ(FrameworkElement::Grenzen(20, 3, 50), (std::pair<double, double>{20, 20}));
  auto t = NeuesTeil();
  t->SetVerticalAlignment(VerticalAlignment::Bottom);
  t->Inhalt = Size{10, 30};
  // Nothing was measured beforehand, so Arrange has to obtain the desired height of 30 itself. At
  // the bottom, y is 7 + 100 − 30 = 77.
  t->Arrange(5, 7, 100, 100);
  EXPECT_EQ(t->Lage(), (Rect{5, 77, 100, 30})) << "waagrecht gestreckt, senkrecht unten";
}

TEST(FrameworkElement, LaengenWerdenGeprueft) {
  auto t = NeuesTeil();
  struct Fall {
    const VelmorProperty<double>* eigenschaft;
    double wert;
    bool gueltig;
  };
  // NaN is accepted for a width but refused for a minimum or maximum. Infinity is accepted just
  // for a maximum, where it means no limit. Zero is a valid length, negative values are not.
  const Fall faelle[] = {
      {FrameworkElement::WidthProperty, NAN, true},
      {FrameworkElement::WidthProperty, INFINITY, false},
      {FrameworkElement::WidthProperty, -1, false},
      {FrameworkElement::MinWidthProperty, NAN, false},
      {FrameworkElement::MinWidthProperty, INFINITY, false},
      {FrameworkElement::MaxWidthProperty, INFINITY, true},
      {FrameworkElement::MaxHeightProperty, NAN, false},
      {FrameworkElement::HeightProperty, 0, true},
      {FrameworkElement::MaxWidthProperty, -INFINITY, false},
  };
  for (const auto& f : faelle) {
    bool gelungen = true;
    try {
      t->SetValue(f.eigenschaft, f.wert);
    } catch (const base::ArgumentFehler&) {
      // Just ArgumentFehler counts as a refusal; another exception type would escape and fail the
      // test.
      gelungen = false;
    }
    EXPECT_EQ(gelungen, f.gueltig) << f.eigenschaft->Name() << " = " << f.wert;
  }
  EXPECT_THROW(t->SetMargin(Thickness{NAN, 0, 0, 0}), base::ArgumentFehler);
  EXPECT_THROW(t->SetHorizontalAlignment(static_cast<HorizontalAlignment>(4)), base::ArgumentFehler);
  // Jede Länge misst neu.
  t->Measure(10, 10);
  // Measuring and arranging clear both flags, so the next check shows the effect of the following
  // change alone.
  t->Arrange(0, 0, 10, 10);
  t->SetWidth(5);
  EXPECT_TRUE(t->MessungUngueltig());
  t->Measure(10, 10);
  t->Arrange(0, 0, 10, 10);
  t->SetHorizontalAlignment(HorizontalAlignment::Left);
  EXPECT_FALSE(t->MessungUngueltig());
  // Alignment does not affect the desired size, so it invalidates the arrangement and leaves the
  // measurement valid.
  EXPECT_TRUE(t->AnordnungUngueltig());
}

TEST(FrameworkElement, SpiegelnDurchDasLayout) {
  auto eltern = NeuesTeil();
  // The parent has the direction right to left but is itself drawn unmirrored. The child inherits
  // the direction, so its Left edge must be mirrored by the layout instead.
  eltern->Ungespiegelt = true;
  eltern->SetFlowDirection(FlowDirection::RightToLeft);
  auto kind = NeuesTeil({}, eltern.get());
  kind->SetWidth(50);
  kind->SetHorizontalAlignment(HorizontalAlignment::Left);
  kind->Measure(200, 100);
  kind->Arrange(10, 0, 200, 100);
  // The slot runs from 10 to 210 and the child is 50 wide, so mirrored Left puts it at 160.
  EXPECT_EQ(kind->Lage().X, 10 + 200 - 50) << "links heisst im ungespiegelten Elter rechts";
  EXPECT_FALSE(eltern->DarstellungRechtsNachLinks());
  EXPECT_TRUE(kind->DarstellungRechtsNachLinks()) << "das Kind erbt die Richtung";
  // Ein Elter, der selbst ungespiegelt bleibt, ordnet nach einem Richtungswechsel selbst neu an.
  eltern->SetFlowDirection(FlowDirection::LeftToRight);
  // The slot passed next is the same as before, so the child is marked explicitly to have its
  // position computed again.
  kind->InvalidateArrange();
  kind->Arrange(10, 0, 200, 100);
  EXPECT_EQ(kind->Lage().X, 10);
}

TEST(FrameworkElement, Namen) {
  struct Fall {
    const char* name;
    bool gueltig;
  };
  // The empty name is valid. A letter or underscore may start a name, a digit may only follow, and
  // that holds beyond ASCII: x٣ passes, ٣x does not. The byte \xff is not valid UTF-8.
  const Fall faelle[] = {{"", true},     {"_a1", true}, {"knopf", true}, {"Ärger", true},
                         {"日本", true}, {"x٣", true},  {"1a", false},   {"a-b", false},
                         {"a b", false}, {"٣x", false}, {"a.b", false},  {"\xff", false}};
  for (const auto& f : faelle)
    EXPECT_EQ(FrameworkElement::IstName(f.name), f.gueltig) << f.name;
  auto t = NeuesTeil();
  EXPECT_THROW(t->SetName("1a"), base::ArgumentFehler);
}

TEST(FrameworkElement, FindNameMitNamensbereichen) {
  auto wurzel = NeuesTeil("wurzel");
  auto a = NeuesTeil("a", wurzel.get());
  auto bereich = NeuesTeil("bereich", a.get());
  // The element that opens a scope is still found from outside; what lies below it is not, unless
  // the search starts at that element.
  bereich->Bereich = true;
  auto innen = NeuesTeil("innen", bereich.get());
  auto zweites = NeuesTeil("a", wurzel.get());  // gleicher Name, später im Baum
  auto extra = NeuesTeil("extra");
  zweites->Extra = extra;

  EXPECT_EQ(wurzel->FindName("a"), a) << "das erste Kind zuerst";
  EXPECT_EQ(wurzel->FindName("bereich"), bereich);
  EXPECT_EQ(wurzel->FindName("innen"), nullptr) << "nicht im fremden Namensbereich";
  EXPECT_EQ(bereich->FindName("innen"), innen) << "der eigene Bereich wird durchsucht";
  // Found solely through WeitereNamensKinder, as extra was never added to the visual tree.
  EXPECT_EQ(wurzel->FindName("extra"), extra);
  EXPECT_EQ(wurzel->FindName("wurzel"), wurzel);
  EXPECT_EQ(wurzel->FindName(""), nullptr);
  EXPECT_EQ(wurzel->FindName("fehlt"), nullptr);
}

TEST(FrameworkElement, Schreibrichtung) {
  auto eltern = NeuesTeil();
  auto kind = NeuesTeil({}, eltern.get());
  EXPECT_EQ(kind->RightToLeft(), RightToLeft::Inherit);
  eltern->SetRightToLeft(RightToLeft::Yes);
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::RightToLeft);
  // The child follows the parent's direction, yet its own setting still reads Inherit.
  EXPECT_EQ(kind->RightToLeft(), RightToLeft::Inherit);
  EXPECT_EQ(kind->Richtungswechsel, 1);
  kind->SetFlowDirection(FlowDirection::LeftToRight);
  EXPECT_EQ(kind->RightToLeft(), RightToLeft::No);
  // MatchParent drops the child's own direction so that it inherits again. It is an instruction to
  // this setter, not a storable value, which is why SetValue refuses it further down.
  kind->SetFlowDirection(FlowDirection::MatchParent);
  EXPECT_EQ(kind->RightToLeft(), RightToLeft::Inherit);
  EXPECT_EQ(kind->FlowDirection(), FlowDirection::RightToLeft);
  std::string parameter;
  EXPECT_EQ(Meldung<base::ArgumentBereichFehler>([&] { kind->SetRightToLeft(static_cast<RightToLeft>(7)); },
                                                 &parameter),
            "Unbekannter Wert.");
  EXPECT_EQ(parameter, "value");
  EXPECT_THROW(kind->SetValue(FrameworkElement::FlowDirectionProperty, FlowDirection::MatchParent),
               base::ArgumentFehler);

  // Wechselt die Spiegelung, wird der Teilbaum neu gemalt.
  eltern->SetRightToLeft(RightToLeft::No);
  eltern->SetzeLage(0, 0, 100, 100);
  kind->SetzeLage(10, 10, 20, 20);
  // Takes and discards the dirty area left by placing the elements, so the next reading holds just
  // what the change of direction adds.
  eltern->NimmSchmutzBereich();
  kind->SetRightToLeft(RightToLeft::Yes);
  EXPECT_EQ(eltern->NimmSchmutzBereich(), (Rect{10, 10, 20, 20}));
}

// The handler sits on the parent, so the request has to bubble up while still naming the child as
// target.
TEST(FrameworkElement, BringIntoView) {
  auto eltern = NeuesTeil();
  auto kind = NeuesTeil({}, eltern.get());
  kind->SetzeLage(0, 0, 30, 40);
  std::vector<Rect> gesehen;
  eltern->AddHandler(FrameworkElement::RequestBringIntoViewEvent,
                     [&](VelmorObject&, RequestBringIntoViewEventArgs& a) {
                       EXPECT_EQ(a.TargetObject, kind);
                       gesehen.push_back(a.TargetRect);
                     });
  // A single NaN or infinite coordinate drops the whole request before an event is raised.
  kind->BringIntoView(NAN, 0, 1, 1);
  kind->BringIntoView(0, INFINITY, 1, 1);
  kind->BringIntoView(0, 0, -INFINITY, 1);
  EXPECT_TRUE(gesehen.empty());
  kind->BringIntoView(1, 2, 3, 4);
  // Without arguments the request covers the element's full size, 30 by 40, starting at its own
  // origin.
  kind->BringIntoView();
  EXPECT_EQ(gesehen, (std::vector<Rect>{{1, 2, 3, 4}, {0, 0, 30, 40}}));
}

}  // namespace
}  // namespace velmor::ui::test
