// Der sichere Bereich als Behälter unter einer Fensterwurzel: was die Wurzel selbst nimmt, was ein
// Bereich mit seinen Kanten verbraucht und weitergibt, verschachtelte Bereiche, bereinigte Einzüge
// vom Host, das Entfernen des Kinds und RandZuRand unterhalb des Inhalts.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SichererBereich.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

// Each layout in these tests gets this window size, so expected heights are kH less whatever was
// taken at the top and bottom, such as 600 - 24 - 30 = 546.
constexpr double kB = 400, kH = 600;
const Thickness kNull{};

// The tree runs W, Bereich, Kind, Enkel. Enkel is there to show that insets reach the whole
// subtree and not just the direct child. W stays empty until the constructor has put the tree
// together.
struct Fenster {
  Ref<SichererBereich> Bereich = Neu<SichererBereich>();
  Ref<FrameworkElement> Kind = Neu<FrameworkElement>();
  Ref<FrameworkElement> Enkel = Neu<FrameworkElement>();
  Ref<Fensterwurzel> W;

  explicit Fenster(bool randZuRand, Kanten kanten = Kanten::Alle) {
    Kind->AddVisualChild(Enkel);
    Bereich->SetChild(Kind);
    Bereich->SetKanten(kanten);
    SichererBereich::SetRandZuRand(Bereich.get(), randZuRand);
    W = Fensterwurzel::Erzeuge(Bereich);
  }
  // A failed ASSERT_TRUE leaves only Layout, not the test that called it, so later checks still
  // run and may report follow-up failures.
  void Layout() { ASSERT_TRUE(LayoutManager::Aktualisiere(W.get(), kB, kH)); }
};

// In each row the top inset of 24 shows up exactly once: as the position of the area, as its own
// indentation, or as what the child still sees. The three top values therefore add up to 24.
TEST(SichererBereich, KantenUndWeitergabe) {
  struct Fall {
    const char* name;
    bool randZuRand;
    Kanten kanten;
    double bereichOben;          // Lage des Bereichs in der Wurzel
    Thickness einrueckung;       // was der Bereich verbraucht
    Thickness einzuegeDarunter;  // was das Kind und sein Teilbaum sehen
  };
  const Thickness oben{0, 24, 0, 0};
  const Fall faelle[] = {
      {"Vorgabe: die Wurzel nimmt die 24 selbst", false, Kanten::Alle, 24, kNull, kNull},
      {"RandZuRand, Kanten Oben", true, Kanten::Oben, 0, oben, kNull},
      {"RandZuRand, Kanten Unten reicht oben weiter", true, Kanten::Unten, 0, kNull, oben},
      {"RandZuRand, keine Kanten", true, Kanten::Keine, 0, kNull, oben},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    Fenster fe(f.randZuRand, f.kanten);
    // The first four values are left, top, right and bottom, the same order as in Thickness. The
    // last four stay 0 throughout these tests.
    fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
    fe.Layout();
    EXPECT_EQ(fe.Bereich->Lage().Y, f.bereichOben);
    EXPECT_EQ(fe.Bereich->Einrueckung(), f.einrueckung);
    EXPECT_EQ(SichererBereich::GetEinzuege(fe.Kind.get()), f.einzuegeDarunter);
    EXPECT_EQ(SichererBereich::GetEinzuege(fe.Enkel.get()), f.einzuegeDarunter);
    // The child's position is relative to the area, so an inset taken by the root shortens it
    // without moving it: Y is 0 and the height 600 - 24 = 576. If the area takes the inset, Y is
    // 24 and the height again 576.
    EXPECT_EQ(fe.Kind->Lage(),
              (graphics::Rect{0, f.einrueckung.Top, kB, kH - f.bereichOben - f.einrueckung.Top}));
  }
}

TEST(SichererBereich, VerschachteltVerbrauchtNichtsZweimal) {
  Fenster fe(true, Kanten::Oben);
  auto innen = Neu<SichererBereich>();
  auto blatt = Neu<FrameworkElement>();
  innen->SetChild(blatt);
  fe.Kind->AddVisualChild(innen);
  fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  fe.Layout();
  EXPECT_EQ(fe.Kind->Lage().Y, 24);
  // The inner area has all edges set, but the outer one has already used the 24, so nothing is
  // left for it to indent.
  EXPECT_EQ(innen->Einrueckung(), kNull);
  EXPECT_EQ(blatt->Lage(), (graphics::Rect{0, 0, kB, kH - 24}));

  // Eine Seite, die der äussere Bereich nicht nimmt, kommt unten an, und der innere (Kanten Alle)
  // verbraucht sie.
  fe.W->SetzeEinzuege(0, 24, 0, 30, 0, 0, 0, 0);
  // The new inset travels down the tree as soon as it is set, and the inner area is marked for
  // measuring before the next layout runs.
  EXPECT_TRUE(innen->MessungUngueltig());
  fe.Layout();
  EXPECT_EQ(SichererBereich::GetEinzuege(fe.Kind.get()), (Thickness{0, 0, 0, 30}));
  EXPECT_EQ(innen->Einrueckung(), (Thickness{0, 0, 0, 30}));
  EXPECT_EQ(SichererBereich::GetEinzuege(blatt.get()), kNull);
  EXPECT_EQ(blatt->Lage(), (graphics::Rect{0, 0, kB, kH - 24 - 30}));
  // Neue Kanten messen neu.
  fe.Bereich->SetKanten(Kanten::Oben | Kanten::Unten);
  EXPECT_TRUE(fe.Bereich->MessungUngueltig());
  fe.Layout();
  // The bottom 30 has moved from the inner area to the outer one. The leaf keeps its height of 546
  // because the total taken is unchanged.
  EXPECT_EQ(innen->Einrueckung(), kNull);
  EXPECT_EQ(blatt->Lage().Height, kH - 24 - 30);
}

TEST(SichererBereich, MisstNurBeiNeuerEinrueckung) {
  Fenster fe(true, Kanten::Oben);
  fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  fe.Layout();
  fe.W->SetzeEinzuege(0, 24, 0, 30, 0, 0, 0, 0);
  // The bottom edge is not among the area's own edges, so its indentation stays at 24 on top and
  // needs no new measuring. The child sees the 30 at once all the same.
  EXPECT_FALSE(fe.Bereich->MessungUngueltig());
  EXPECT_EQ(SichererBereich::GetEinzuege(fe.Kind.get()), (Thickness{0, 0, 0, 30}));
  // Here an edge the area does use changes from 24 to 20, which does alter its indentation.
  fe.W->SetzeEinzuege(0, 20, 0, 30, 0, 0, 0, 0);
  EXPECT_TRUE(fe.Bereich->MessungUngueltig());
  fe.Layout();
  EXPECT_EQ(fe.Kind->Lage().Y, 20);
}

TEST(SichererBereich, BereinigteEinzuegeVomHost) {
  const double inf = std::numeric_limits<double>::infinity();
  Fenster fe(true);
  // Each value is bounded separately: 250000 is cut to 100000, infinity and -5 become 0, and 50
  // passes unchanged. The left inset then exceeds the window's width of 400, so the child's width
  // ends at 0 instead of going negative.
  fe.W->SetzeEinzuege(250000, inf, -5, 50, 0, 0, 0, 0);
  fe.Layout();
  EXPECT_EQ(fe.Bereich->Einrueckung(), (Thickness{100000, 0, 0, 50}));
  EXPECT_EQ(fe.Kind->Lage(), (graphics::Rect{100000, 0, 0, kH - 50}));
  // Ohne Kind wünscht sich der Bereich die Einzüge selbst.
  fe.Bereich->SetChild(nullptr);
  fe.Bereich->Measure(inf, inf);
  EXPECT_EQ(fe.Bereich->Bedarf(), (graphics::Size{100000, 50}));
}

TEST(SichererBereich, KindWechselLoeschtEinzuege) {
  Fenster fe(true, Kanten::Unten);
  fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  fe.Layout();
  ASSERT_EQ(SichererBereich::GetEinzuege(fe.Kind.get()), (Thickness{0, 24, 0, 0}));
  auto neu = Neu<FrameworkElement>();
  fe.Bereich->SetChild(neu);
  EXPECT_EQ(fe.Kind->VisualParent(), nullptr);
  // The value alone would not be enough to check: a local value left behind on the child would
  // hide whatever it should inherit under its next parent.
  EXPECT_FALSE(fe.Kind->HasLocalValue(SichererBereich::EinzuegeProperty));
  EXPECT_EQ(SichererBereich::GetEinzuege(fe.Kind.get()), kNull);
  EXPECT_EQ(SichererBereich::GetEinzuege(neu.get()), (Thickness{0, 24, 0, 0}));
  // Ein Kind, das schon einen Elter hat, wird abgewiesen; das alte bleibt.
  auto fremd = Neu<FrameworkElement>();
  auto halter = Neu<FrameworkElement>();
  halter->AddVisualChild(fremd);
  EXPECT_ANY_THROW(fe.Bereich->SetChild(fremd));
  EXPECT_EQ(fe.Bereich->Child(), neu);
  // Das entfernte Kind fällt auf den vererbten Wert zurück, wo es dann hängt.
  fe.Bereich->SetChild(nullptr);
  // While it was the area's child, neu saw 24 at the top. Reading only the 7 from the new window
  // proves that none of the old inset stuck to it.
  Fenster neuesFenster(true, Kanten::Keine);
  neuesFenster.Kind->AddVisualChild(neu);
  neuesFenster.W->SetzeEinzuege(0, 0, 0, 7, 0, 0, 0, 0);
  EXPECT_EQ(SichererBereich::GetEinzuege(neu.get()), (Thickness{0, 0, 0, 7}));
}

TEST(SichererBereich, RandZuRandUnterDemInhaltAendertNichts) {
  Fenster fe(false);
  fe.W->SetzeEinzuege(0, 24, 0, 0, 0, 0, 0, 0);
  fe.Layout();
  const auto vorher = fe.W->Aufteilung();
  SichererBereich::SetRandZuRand(fe.Kind.get(), true);
  // The flag is set on the area's child, not on the root's content, so it must not even trigger a
  // new layout.
  EXPECT_FALSE(fe.W->MessungUngueltig());
  EXPECT_FALSE(fe.W->AnordnungUngueltig());
  EXPECT_EQ(fe.W->Aufteilung(), vorher);
  EXPECT_EQ(fe.Bereich->Lage().Y, 24);
}

TEST(SichererBereich, KantenPruefungUndDruckform) {
  auto b = Neu<SichererBereich>();
  EXPECT_EQ(b->Kanten(), Kanten::Alle);
  // A cast can bring any number into the enum, so SetKanten checks the value itself and names it
  // in the message.
  EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { b->SetKanten(static_cast<Kanten>(16)); }),
            "Der Wert „16“ ist für SichererBereich.Kanten ungültig.");
  EXPECT_EQ(Wertart<Kanten>::Text(Kanten::Links | Kanten::Unten), "Links, Unten");
  EXPECT_EQ(Wertart<Kanten>::Text(Kanten::Alle), "Alle");
  EXPECT_EQ(Wertart<Kanten>::Text(Kanten::Keine), "Keine");
  EXPECT_EQ(Wertart<Kanten>::Name, "Kanten");
  b->SetKanten(Kanten::Oben);
  EXPECT_EQ(b->Einrueckung(), kNull);
}

}  // namespace
}  // namespace velmor::ui::test
