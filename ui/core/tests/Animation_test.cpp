// Übergänge von Eigenschaften: Ablauf Bild für Bild, Umkehr, Sofortfälle, Beschleunigungen,
// Farbmischung, der Pinselpuffer, entfernte Teilbäume, Argumentfehler und ein Farbübergang in Pixeln.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/core/Animation.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Testbaum.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

using namespace std::chrono_literals;
using graphics::Color;

// Die Eigenschaften der Tests, an jedes Element anhängbar. Ein Pinsel malt den Knoten.
class Probe {
 public:
  // These pointers stay null until the initialiser handed to the Typ in KlassenTyp has run. A test
  // that uses them calls Init first, directly or through Welt.
  static inline const VelmorProperty<double>* Zahl;
  static inline const VelmorProperty<Thickness>* Rand;
  static inline const VelmorProperty<PinselRef>* Pinsel;
  static inline const VelmorPropertyKey<double>* NurLesbar;
  static const Typ& KlassenTyp() {
    static const Typ typ("Probe", &VelmorObject::KlassenTyp(), [] {
      Zahl = VelmorProperty<>::RegisterAttached<Probe, double>("Zahl");
      Rand = VelmorProperty<>::RegisterAttached<Probe, Thickness>("Rand");
      Pinsel = VelmorProperty<>::RegisterAttached<Probe, PinselRef>(
          "Pinsel",
          PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef& neu) {
            // The property can be attached to objects that are not a Knoten, so the type is
            // checked before the static_cast. The repaint request is needed because Fuellung is
            // written as a plain field; this is how an animated brush reaches the pixels.
            if (o.TypVon().IstEin(Knoten::KlassenTyp())) {
              static_cast<Knoten&>(o).Fuellung = neu;
              static_cast<Knoten&>(o).InvalidateVisual();
            }
          }});
      NurLesbar = VelmorProperty<>::RegisterAttachedReadOnly<Probe, double>("NurLesbar");
    });
    return typ;
  }
  static void Init() { KlassenTyp().StelleInitialisiert(); }
};

template <class T>
UebergangRef<T> Ueber(std::chrono::nanoseconds dauer, Interpolation<T> i, Beschleunigung b = nullptr) {
  return std::make_shared<const Uebergang<T>>(dauer, std::move(i), std::move(b));
}

PinselRef Voll(Color c) {
  return std::make_shared<graphics::SolidColorBrush>(c);
}

// Null and brushes without a single colour give {1, 2, 3, 4}, so a comparison with the expected
// colour fails and no null pointer is followed.
Color FarbeVon(const PinselRef& p) {
  const auto* s = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return s ? s->Color() : Color{1, 2, 3, 4};
}

// Members are built in the order they are declared: K needs W as its parent, and V takes the root.
// Probe::Init runs in the constructor body, after the nodes but before a test touches the
// properties. On destruction V goes first, while the nodes still exist.
struct Welt {
  Welt() { Probe::Init(); }
  Ref<Knoten> W = NeuerKnoten(0, 0, 20, 20);
  Ref<Knoten> K = NeuerKnoten(0, 0, 10, 10, W.get());
  EingabeVerwaltung V{W};
  double Zahl() const { return K->GetValue(Probe::Zahl); }
};

// The first frame sets the start time: Takt(1000) shows 0, Takt(1050) is half of the 100 ms, and
// Takt(1100) reaches the end and returns false because no further frame is needed. With KubischAus
// the half-way value is 10 * (1 - 0.5^3) = 8.75.
TEST(Animation, ErstesBildVonLetztesGenauZiel) {
  struct Fall {
    Vorrang stufe;
    Beschleunigung b;
    double mitte, ende;
  };
  const Fall faelle[] = {{Vorrang::Lokal, nullptr, 5, 10},
                         {Vorrang::Lokal, Beschleunigungen::KubischAus(), 8.75, 10},
                         {Vorrang::Animation, nullptr, 5, 7},  // die Stufe wird geleert, Style zeigt sich
                         {Vorrang::Theme, nullptr, 5, 10}};
  for (const auto& f : faelle) {
    SCOPED_TRACE(static_cast<int>(f.stufe));
    Welt w;
    // The Style value 7 ranks below Lokal and Animation but above Theme. It shows that the
    // Animation level is emptied at the end, and it hides the Theme run until the Style value is
    // cleared.
    w.K->SetValue(Probe::Zahl, 7.0, Vorrang::Style);
    Animator::Animiere<double>(w.K, Probe::Zahl, 0.0, 10.0, Ueber(100ms, Interpolationen::Zahl(), f.b),
                               f.stufe);
    EXPECT_EQ(w.V.TaktTeilnehmerAnzahl(), 1u);
    if (f.stufe != Vorrang::Theme)  // unter Style bleibt Theme verdeckt
    {
      EXPECT_TRUE(w.V.Takt(1000));
      EXPECT_EQ(w.Zahl(), 0.0);
      EXPECT_TRUE(w.V.Takt(1050));
      EXPECT_DOUBLE_EQ(w.Zahl(), f.mitte);
      EXPECT_FALSE(w.V.Takt(1100));
      EXPECT_EQ(w.Zahl(), f.ende);
    } else {
      EXPECT_TRUE(w.V.Takt(1000));
      EXPECT_FALSE(w.V.Takt(1200));
      w.K->ClearValue(Probe::Zahl, Vorrang::Style);
      EXPECT_EQ(w.Zahl(), f.ende);
    }
    EXPECT_EQ(Animator::LaufendAnzahl(*w.K), 0u);
    EXPECT_EQ(Animator::GeparktAnzahl(*w.K), 1u);
    // Der geparkte Lauf dient dem nächsten Übergang derselben Eigenschaft und Stufe.
    Animator::Animiere<double>(w.K, Probe::Zahl, 3.0, Ueber(100ms, Interpolationen::Zahl()), f.stufe);
    EXPECT_EQ(Animator::GeparktAnzahl(*w.K), 0u);
    EXPECT_EQ(Animator::LaufendAnzahl(*w.K), 1u);
  }
}

// From 0 to 10 in 100 ms the value is 5 at 50 and 6 at 60, so the repeated call with the same
// target did not restart the clock. The reversal starts at 6, takes its start time from the next
// frame (70) and gets the full duration again: 3 at 120, 0 at 170.
TEST(Animation, UmkehrFaehrtVomJetzigenWertFortGleichesZielAendertNichts) {
  Welt w;
  const auto u = Ueber(100ms, Interpolationen::Zahl());
  Animator::Animiere<double>(w.K, Probe::Zahl, 0.0, 10.0, u);
  w.V.Takt(0);
  w.V.Takt(50);
  ASSERT_EQ(w.Zahl(), 5.0);
  const auto* lauf = w.K->Animationen->Laufend.at(0).get();
  const auto generation = lauf->Generation();

  Animator::Animiere<double>(w.K, Probe::Zahl, 10.0, u);  // dasselbe Ziel
  EXPECT_EQ(lauf->Generation(), generation);
  w.V.Takt(60);
  EXPECT_DOUBLE_EQ(w.Zahl(), 6.0);

  Animator::Animiere<double>(w.K, Probe::Zahl, 0.0, u);  // zurück, ab 6
  EXPECT_EQ(w.K->Animationen->Laufend.size(), 1u);
  EXPECT_EQ(w.K->Animationen->Laufend[0].get(), lauf);
  w.V.Takt(70);
  EXPECT_DOUBLE_EQ(w.Zahl(), 6.0);
  w.V.Takt(120);
  EXPECT_DOUBLE_EQ(w.Zahl(), 3.0);
  EXPECT_FALSE(w.V.Takt(170));
  EXPECT_EQ(w.Zahl(), 0.0);
}

TEST(Animation, OhneDauerOderOhneFensterSofort) {
  for (const bool imFenster : {true, false}) {
    for (const Vorrang stufe : {Vorrang::Lokal, Vorrang::Animation}) {
      SCOPED_TRACE(std::to_string(imFenster) + "/" + std::to_string(static_cast<int>(stufe)));
      Welt w;
      Ref<Knoten> ziel = imFenster ? w.K : NeuerKnoten(0, 0, 5, 5);
      ziel->SetValue(Probe::Zahl, 7.0, Vorrang::Style);
      // With the level Lokal the result is 10, which outranks this 3. With the level Animation the
      // immediate end clears the 3 as well, so the Style value 7 shows through.
      ziel->SetValue(Probe::Zahl, 3.0, Vorrang::Animation);
      Animator::Animiere<double>(ziel, Probe::Zahl, 10.0,
                                 Ueber(imFenster ? 0ms : 100ms, Interpolationen::Zahl()), stufe);
      EXPECT_EQ(ziel->GetValue(Probe::Zahl), stufe == Vorrang::Animation ? 7.0 : 10.0);
      EXPECT_EQ(w.V.TaktTeilnehmerAnzahl(), 0u);
      EXPECT_EQ(Animator::LaufendAnzahl(*ziel), 0u);
    }
  }
}

// An easing result of NaN or infinity must not get into the property. The first frame would
// normally show the start value 0; here it shows 10, while Takt still returns true because the
// duration has not yet passed.
TEST(Animation, BeschleunigungOhneEndlichesErgebnisGibtDenEndwert) {
  for (const double schlecht :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity()}) {
    Welt w;
    const Beschleunigung b =
        std::make_shared<const std::function<double(double)>>([=](double) { return schlecht; });
    Animator::Animiere<double>(w.K, Probe::Zahl, 0.0, 10.0, Ueber(100ms, Interpolationen::Zahl(), b));
    EXPECT_TRUE(w.V.Takt(0));
    EXPECT_EQ(w.Zahl(), 10.0);
  }
  EXPECT_EQ((*Beschleunigungen::KubischAus())(0.5), 0.875);
  EXPECT_EQ((*Beschleunigungen::Linear())(0.3), 0.3);
  const Thickness d = (*Interpolationen::Dicke())(Thickness{0, 10, 20, 30}, Thickness{10, 10, 0, 50}, 0.5);
  EXPECT_EQ(d, (Thickness{5, 10, 10, 40}));
}

TEST(Animation, MischeVormultipliziertMitGeradeRundung) {
  struct Fall {
    Color a, b;
    double t;
    Color erwartet;
  };
  // The channels are weighted with their alpha and divided by the mixed alpha before that is
  // rounded. In the second case alpha is (255 + 128) / 2 = 191.5, rounded to 192; red is 127.5 *
  // 255 / 191.5 = 169.8, so 170. An alpha of 0.5 rounds to 0 yet keeps its colour, and two fully
  // transparent colours give all zeros. NaN as t yields the start, 7 is held at the end.
  const Fall faelle[] = {
      {{255, 255, 0, 0}, {0, 0, 0, 0}, 0.5, {128, 255, 0, 0}},  // nicht dunkler zur Mitte
      {{255, 255, 0, 0}, {128, 0, 0, 255}, 0.5, {192, 170, 0, 85}},
      {{100, 10, 20, 30}, {200, 250, 240, 230}, 0.25, {125, 106, 108, 110}},
      {{51, 200, 100, 0}, {204, 0, 100, 200}, 0.5, {128, 40, 100, 160}},
      {{255, 0, 0, 0}, {255, 255, 255, 255}, 0.5, {255, 128, 128, 128}},  // 127,5 → 128
      {{255, 0, 0, 0}, {255, 253, 253, 253}, 0.5, {255, 126, 126, 126}},  // 126,5 → 126
      {{1, 255, 255, 255}, {0, 0, 0, 0}, 0.5, {0, 255, 255, 255}},
      {{0, 9, 9, 9}, {0, 200, 200, 200}, 0.5, {0, 0, 0, 0}},
      {{10, 1, 2, 3}, {20, 4, 5, 6}, std::numeric_limits<double>::quiet_NaN(), {10, 1, 2, 3}},
      {{10, 1, 2, 3}, {20, 4, 5, 6}, 7, {20, 4, 5, 6}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.t);
    EXPECT_EQ(Interpolationen::Mische(f.a, f.b, f.t), f.erwartet);
  }
  EXPECT_EQ(Interpolationen::Durchsichtig(std::nullopt), Color{});
  EXPECT_EQ(Interpolationen::Durchsichtig(Color{200, 1, 2, 3}), (Color{0, 1, 2, 3}));
}

TEST(Animation, PinselmischungAusNichtsVerlaufUndGrenzen) {
  const PinselRef rot = Voll({255, 255, 0, 0});
  const graphics::GradientStop stopps[] = {{0, {255, 0, 0, 255}}, {1, {255, 0, 255, 0}}};
  const PinselRef verlauf =
      std::make_shared<graphics::LinearGradientBrush>(stopps, graphics::Point{0, 0}, graphics::Point{1, 0});
  EXPECT_EQ(Interpolationen::MischePinsel(nullptr, nullptr, nullptr, 0.5), nullptr);
  EXPECT_EQ(FarbeVon(Interpolationen::MischePinsel(nullptr, rot, nullptr, 0.5)), (Color{128, 255, 0, 0}));
  EXPECT_EQ(FarbeVon(Interpolationen::MischePinsel(rot, nullptr, nullptr, 0.25)), (Color{191, 255, 0, 0}));
  EXPECT_EQ(Interpolationen::MischePinsel(verlauf, rot, nullptr, 0.49), verlauf);
  EXPECT_EQ(Interpolationen::MischePinsel(verlauf, rot, nullptr, 0.5), rot);
  EXPECT_EQ(Interpolationen::MischePinsel(rot, verlauf, nullptr, 0.5), verlauf);
  EXPECT_EQ(Interpolationen::MischePinsel(rot, verlauf, nullptr, 0), rot);
  EXPECT_EQ(Interpolationen::MischePinsel(nullptr, rot, nullptr, 1), rot);

  EXPECT_TRUE(Animator::Gleich<PinselRef>(Voll({1, 2, 3, 4}), Voll({1, 2, 3, 4})));
  EXPECT_FALSE(Animator::Gleich<PinselRef>(Voll({1, 2, 3, 4}), verlauf));
  // Plain == would call NaN different from itself; Gleich counts it as equal, also inside a
  // Thickness.
  EXPECT_TRUE(Animator::Gleich(std::nan(""), std::nan("")));
  EXPECT_TRUE(Animator::Gleich(Thickness{std::nan(""), 1, 2, 3}, Thickness{std::nan(""), 1, 2, 3}));
  EXPECT_TRUE(Animator::Gleich(std::optional<double>{}, std::optional<double>{}));
  EXPECT_FALSE(Animator::Gleich(std::optional<double>{1.0}, std::optional<double>{}));
}

// Each frame must put a different brush object into the property, because the previous one may
// still be in use by the last picture. The frames at 10, 20, 30 and 40 together use just two
// objects, so the buffers alternate and no brush is created per frame.
TEST(Animation, PinselAufDemSchirmWirdNieBeschrieben) {
  Welt w;
  const PinselRef blau = Voll({255, 0, 0, 255}), rot = Voll({255, 255, 0, 0});
  w.K->SetValue(Probe::Pinsel, blau);
  const auto u = Ueber(100ms, Interpolationen::Pinsel());
  Animator::Animiere<PinselRef>(w.K, Probe::Pinsel, rot, u);
  std::set<const graphics::Brush*> zwischen;
  for (std::int64_t t = 0; t < 50; t += 10) {
    const PinselRef vorher = w.K->GetValue(Probe::Pinsel);
    const Color farbeVorher = FarbeVon(vorher);
    w.V.Takt(t);
    const PinselRef jetzt = w.K->GetValue(Probe::Pinsel);
    if (t > 0) {
      EXPECT_NE(jetzt, vorher);
      zwischen.insert(jetzt.get());
    }
    EXPECT_EQ(FarbeVon(vorher), farbeVorher);  // der alte wurde nicht umgefärbt
  }
  EXPECT_EQ(zwischen.size(), 2u);
  EXPECT_EQ(FarbeVon(blau), (Color{255, 0, 0, 255}));

  // Umkehr aus einem Zwischenpinsel: der Anfang wird in den Anker kopiert, der Schirm bleibt unberührt.
  const PinselRef schirm = w.K->GetValue(Probe::Pinsel);
  const Color mitte = FarbeVon(schirm);
  Animator::Animiere<PinselRef>(w.K, Probe::Pinsel, blau, u);
  w.V.Takt(50);
  EXPECT_EQ(FarbeVon(w.K->GetValue(Probe::Pinsel)), mitte);
  // The first frame of the reversal has the same colour as the screen but is another object, so
  // later frames can write to their buffers without touching what is shown.
  EXPECT_NE(w.K->GetValue(Probe::Pinsel), schirm);
  for (std::int64_t t = 60; t <= 150; t += 10) {
    const PinselRef vorher = w.K->GetValue(Probe::Pinsel);
    w.V.Takt(t);
    EXPECT_NE(w.K->GetValue(Probe::Pinsel), vorher);
  }
  EXPECT_EQ(w.K->GetValue(Probe::Pinsel), blau);
}

TEST(Animation, EntfernterTeilbaumEndetBisTiefe1024) {
  Welt w;
  std::vector<Ref<Knoten>> kette{w.K};
  // The chain grows until 1100 nodes are reached or the tree refuses a further level with a
  // Fehler. The assertion after it makes sure that the chain is deep enough to mean something.
  try {
    while (kette.size() < 1100)
      kette.push_back(NeuerKnoten(0, 0, 1, 1, kette.back().get()));
  } catch (const base::Fehler&) {
  }
  ASSERT_GE(kette.size(), 1000u);
  // The removed node itself, one half-way down and the deepest one are animated. Removing the top
  // must end all three at once and empty their Animation level, so each falls back from 5 to its
  // Style value 7.
  for (const auto& k : {kette.front(), kette[kette.size() / 2], kette.back()}) {
    k->SetValue(Probe::Zahl, 7.0, Vorrang::Style);
    Animator::Animiere<double>(k, Probe::Zahl, 0.0, 10.0, Ueber(100ms, Interpolationen::Zahl()),
                               Vorrang::Animation);
  }
  w.V.Takt(0);
  w.V.Takt(50);
  EXPECT_EQ(kette.back()->GetValue(Probe::Zahl), 5.0);
  EXPECT_EQ(w.V.TaktTeilnehmerAnzahl(), 3u);
  w.W->RemoveVisualChild(w.K);
  for (const auto& k : {kette.front(), kette[kette.size() / 2], kette.back()}) {
    EXPECT_EQ(k->GetValue(Probe::Zahl), 7.0);
    EXPECT_EQ(Animator::LaufendAnzahl(*k), 0u);
  }
  EXPECT_EQ(w.V.TaktTeilnehmerAnzahl(), 0u);
  EXPECT_FALSE(w.V.Takt(60));
}

TEST(Animation, Argumentfehler) {
  Welt w;
  const auto u = Ueber(100ms, Interpolationen::Zahl());
  EXPECT_THROW(Animator::Animiere<double>(nullptr, Probe::Zahl, 1.0, u), base::ArgumentNullFehler);
  EXPECT_THROW(Animator::Animiere<double>(w.K, nullptr, 1.0, u), base::ArgumentNullFehler);
  EXPECT_THROW(Animator::Animiere<double>(w.K, Probe::Zahl, 1.0, nullptr), base::ArgumentNullFehler);
  try {
    Animator::Animiere<double>(w.K, Probe::NurLesbar->Property, 1.0, u);
    ADD_FAILURE();
  } catch (const base::ArgumentFehler& e) {
    EXPECT_EQ(std::string(e.what()),
              Probe::NurLesbar->Property->ToString() + " ist nur lesbar und kann nicht animiert werden.");
  }
  // Geerbt and the numbers 0 and 7 lie outside the levels that may be animated. ADD_FAILURE
  // catches the case that no exception comes, and the exception carries the rejected number as
  // text.
  for (const Vorrang s : {Vorrang::Geerbt, Vorrang{0}, Vorrang{7}}) {
    try {
      Animator::Animiere<double>(w.K, Probe::Zahl, 1.0, u, s);
      ADD_FAILURE();
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_EQ(std::string(e.what()), "Animierbar sind die Stufen Theme bis Lokal.");
      EXPECT_EQ(e.Wert(), std::to_string(static_cast<int>(s)));
    }
  }
  // Both sides of the range are tried: -1 ms is too short and 61 s too long. Exactly 60 s is still
  // accepted, as the check below shows.
  for (const std::chrono::nanoseconds d : {std::chrono::nanoseconds(-1ms), std::chrono::nanoseconds(61s)}) {
    try {
      Uebergang<double>(d, Interpolationen::Zahl());
      ADD_FAILURE();
    } catch (const base::ArgumentBereichFehler& e) {
      EXPECT_EQ(std::string(e.what()), "Die Dauer muss zwischen 0 und 00:01:00 liegen.");
    }
  }
  EXPECT_NO_THROW(Uebergang<double>(60s, Interpolationen::Zahl()));
  EXPECT_THROW(Uebergang<double>(1s, nullptr), base::ArgumentNullFehler);
  EXPECT_EQ(w.V.TaktTeilnehmerAnzahl(), 0u);
  EXPECT_EQ(Animator::LaufendAnzahl(*w.K), 0u);

  EXPECT_THROW(Bewegung::GetReduziert(nullptr), base::ArgumentNullFehler);
  EXPECT_FALSE(Bewegung::GetReduziert(w.K.get()));
  Bewegung::SetReduziert(w.W.get(), true);
  EXPECT_TRUE(Bewegung::GetReduziert(w.K.get()));  // geerbt
}

// Time moves only through Vergehe, so each picture falls on a known moment. The first picture
// after the start is still white: the missing brush counts as transparent red. Had the transition
// jumped to its end, the pixel would already be red.
TEST(Animation, FarbuebergangImTestfensterInPixeln) {
  Probe::Init();
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  auto w = NeuerKnoten(0, 0, 20, 20);
  auto k = NeuerKnoten(0, 0, 10, 10, w.get());
  Testfenster f(w, 20, 20);
  f.Taktuhr = &uhr;
  f.Eingabe();
  f.Bild();
  Animator::Animiere<PinselRef>(k, Probe::Pinsel, Voll({255, 255, 0, 0}),
                                Ueber(100ms, Interpolationen::Pinsel()));
  const auto kanal = [&](int schieben) { return static_cast<int>((f.Pixel(5, 5) >> schieben) & 0xFF); };
  f.Bild();
  EXPECT_EQ(f.Pixel(5, 5), Testfenster::kWeiss);
  zeit.Vergehe(50ms);
  f.Bild();
  // Half-transparent red over white keeps red at 255 and leaves about half of green and blue. The
  // tolerance of 1 allows for rounding in mixing and painting.
  EXPECT_EQ(kanal(16), 255);
  EXPECT_NEAR(kanal(8), 127, 1);
  EXPECT_NEAR(kanal(0), 127, 1);
  zeit.Vergehe(50ms);
  f.Bild();
  EXPECT_EQ(f.Pixel(5, 5), 0xFFFF0000u);
  EXPECT_EQ(f.Pixel(15, 15), Testfenster::kWeiss);
  EXPECT_EQ(f.Eingabe().TaktTeilnehmerAnzahl(), 0u);
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Ein Lauf, dessen Verwaltung mit ihrem Fenster abgebaut wurde, ruft sie nie mehr.
TEST(Animation, AbgebauteVerwaltungWirdNichtMehrGerufen) {
  Probe::Init();
  auto w = NeuerKnoten(0, 0, 20, 20);
  auto k = NeuerKnoten(0, 0, 10, 10, w.get());
  // Held by a unique_ptr so that the test can destroy the manager while the nodes and the running
  // transition live on.
  auto v = std::make_unique<EingabeVerwaltung>(w);
  const auto u = Ueber(100ms, Interpolationen::Zahl());
  Animator::Animiere<double>(k, Probe::Zahl, 0.0, 10.0, u);
  v->Takt(0);
  v.reset();
  Animator::Animiere<double>(k, Probe::Zahl, 4.0, u);  // ohne Fenster: sofort, der alte Lauf endet
  EXPECT_EQ(k->GetValue(Probe::Zahl), 4.0);
  EXPECT_EQ(Animator::LaufendAnzahl(*k), 0u);
  w->RemoveVisualChild(k);
}

}  // namespace
}  // namespace velmor::ui::test
