// Die Speicher eines Objekts und ihre Liste (Indizes und Zeiger in einer Zuteilung): die Speicher
// ziehen nie um und überlappen nicht, auch wenn die Liste wächst; sie sterben mit dem Objekt in der
// Folge ihrer Indizes samt ihren Beobachtern, und ein Anlegen, das scheitert, lässt Liste und
// Speicher, wie sie waren.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "graphics/Rect.h"
#include "ui/core/Eigenschaftstypen.h"

namespace velmor::ui::test {
namespace {

// Ein Wert, dessen Kopie auf Wunsch scheitert: beim wievielten Kopieren, zählt kBruch herunter.
struct Sproede {
  static inline int bruch = 0;
  int Wert = 0;
  Sproede() = default;
  explicit Sproede(int wert) : Wert(wert) {}
  Sproede(const Sproede& s) : Wert(s.Wert) {
    if (bruch > 0 && --bruch == 0)
      throw std::bad_alloc();
  }
  Sproede(Sproede&&) noexcept = default;
  Sproede& operator=(const Sproede&) = default;
  Sproede& operator=(Sproede&&) noexcept = default;
};

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui {
template <>
struct Wertart<test::Sproede> {
  static constexpr std::string_view Name = "Sproede";
  static bool Gleich(const test::Sproede& a, const test::Sproede& b) noexcept { return a.Wert == b.Wert; }
  static std::string Text(const test::Sproede& s) { return std::to_string(s.Wert); }
};
}  // namespace velmor::ui

namespace velmor::ui::test {
namespace {

// Eine eigene Klasse mit Eigenschaften verschiedener Größe.
class V : public VelmorObject {
  VELMOR_TYP()
 public:
  static inline std::vector<const VelmorProperty<bool>*> Flaggen;
  static inline std::vector<const VelmorProperty<double>*> Zahlen;
  static inline std::vector<const VelmorProperty<std::string>*> Texte;
  static inline std::vector<const VelmorProperty<graphics::Rect>*> Rechtecke;
  static inline std::vector<const VelmorProperty<Ref<VelmorObject>>*> Objekte;
  static inline const VelmorProperty<Sproede>* Bruch;

  static void Einrichten() {
    for (int i = 0; i < 9; ++i) {
      const std::string n = std::to_string(i);
      Flaggen.push_back(VelmorProperty<>::Register<V, bool>("Flagge" + n));
      Zahlen.push_back(VelmorProperty<>::Register<V, double>("Zahl" + n));
      Texte.push_back(VelmorProperty<>::Register<V, std::string>("Text" + n));
      Rechtecke.push_back(VelmorProperty<>::Register<V, graphics::Rect>("Rechteck" + n));
      Objekte.push_back(VelmorProperty<>::Register<V, Ref<VelmorObject>>("Objekt" + n));
    }
    Bruch = VelmorProperty<>::Register<V, Sproede>("Bruch");
  }
};

const Typ& V::KlassenTyp() {
  static const Typ typ("V", &VelmorObject::KlassenTyp(), &V::Einrichten);
  return typ;
}

// Ein Speicher, wie der Test ihn sieht: Anfang, Größe, Ausrichtung und wie er zu prüfen ist.
struct Eintrag {
  const void* Anfang;
  std::size_t Groesse;
  std::size_t Ausrichtung;
  std::int32_t Index;
};

// Schreibt jede Eigenschaft von V einmal, in einer Folge, die nicht die der Indizes ist, und
// prüft nach jedem Schreiben, dass jeder schon angelegte Speicher an seinem Platz blieb.
struct Befuellung {
  V& Objekt;
  std::vector<Eintrag> Eintraege;
  std::vector<std::function<const void*()>> Suche;  // der Speicher jedes Eintrags, jetzt

  template <class T>
  void Schreibe(const VelmorProperty<T>* e, const T& wert) {
    Objekt.SetValue(e, wert);
    const auto* s = Objekt.BestehenderSpeicher(*e);
    ASSERT_NE(s, nullptr);
    Eintraege.push_back({s, sizeof(*s), alignof(Wertspeicher<T>), e->GlobalIndex()});
    Suche.push_back([o = &Objekt, e] { return static_cast<const void*>(o->BestehenderSpeicher(*e)); });
    for (std::size_t i = 0; i < Eintraege.size(); ++i)
      ASSERT_EQ(Suche[i](), Eintraege[i].Anfang) << "Speicher " << i << " zog um";
  }

  void Alle(int runde) {
    const std::size_t n = V::Flaggen.size();
    for (std::size_t k = 0; k < n; ++k) {
      // Jede Runde eine andere Folge, rückwärts und verschränkt.
      const std::size_t i = (k * 4 + static_cast<std::size_t>(runde)) % n;
      const double d = static_cast<double>(i) + 0.5;
      Schreibe(V::Texte[n - 1 - i], std::string(40 + i, static_cast<char>('a' + i)));
      Schreibe(V::Flaggen[i], true);
      Schreibe(V::Rechtecke[i], graphics::Rect{d, d, d, d});
      Schreibe(V::Zahlen[n - 1 - i], d);
      Schreibe(V::Objekte[i], Ref<VelmorObject>(Neu<V>()));
    }
  }

  void PruefeLage() const {
    std::vector<Eintrag> nachOrt = Eintraege;
    std::sort(nachOrt.begin(), nachOrt.end(), [](const Eintrag& a, const Eintrag& b) {
      return std::less<const void*>()(a.Anfang, b.Anfang);
    });
    for (std::size_t i = 0; i < nachOrt.size(); ++i) {
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(nachOrt[i].Anfang) % nachOrt[i].Ausrichtung, 0u);
      if (i + 1 < nachOrt.size()) {
        EXPECT_LE(reinterpret_cast<std::uintptr_t>(nachOrt[i].Anfang) + nachOrt[i].Groesse,
                  reinterpret_cast<std::uintptr_t>(nachOrt[i + 1].Anfang))
            << "die Speicher der Indizes " << nachOrt[i].Index << " und " << nachOrt[i + 1].Index
            << " überlappen";
      }
    }
  }
};

TEST(Speicherliste, SpeicherZiehenNieUmUndUeberlappenNicht) {
  // Jedes Objekt hat einen gemerkten Speicher mit Abonnenten, bevor die übrigen entstehen und die
  // Liste mehrmals umzieht.
  for (int runde = 0; runde < 4; ++runde) {
    auto o = Neu<V>();
    int meldungen = 0;
    o->SetValue(V::Zahlen[4], 1.0);
    auto* gemerkt = o->BestehenderSpeicher(*V::Zahlen[4]);
    auto abo =
        o->Abonniere<double>(V::Zahlen[4], [&](VelmorObject&, const double&, const double&) { ++meldungen; });
    Befuellung b{*o, {}, {}};
    ASSERT_NO_FATAL_FAILURE(b.Alle(runde));
    b.PruefeLage();
    EXPECT_EQ(o->SpeicherAnzahl(), 5 * V::Flaggen.size());
    EXPECT_EQ(o->BestehenderSpeicher(*V::Zahlen[4]), gemerkt);
    const std::size_t n = V::Flaggen.size();
    for (std::size_t i = 0; i < n; ++i) {
      const double d = static_cast<double>(i) + 0.5;
      EXPECT_EQ(o->GetValue(V::Texte[n - 1 - i]), std::string(40 + i, static_cast<char>('a' + i)));
      EXPECT_TRUE(o->GetValue(V::Flaggen[i]));
      EXPECT_EQ(o->GetValue(V::Rechtecke[i]), (graphics::Rect{d, d, d, d}));
      EXPECT_EQ(o->GetValue(V::Zahlen[n - 1 - i]), d);
      EXPECT_NE(o->GetValue(V::Objekte[i]), nullptr);
      EXPECT_EQ(o->BestehenderSpeicher(*V::Texte[i])->Eigenschaft, V::Texte[i]);
    }
    // Über den gemerkten Speicher geschrieben, gemeldet über das Abonnement von vorher.
    meldungen = 0;
    o->SetValueIn(*gemerkt, -2.0, Vorrang::Lokal);
    EXPECT_EQ(o->GetValue(V::Zahlen[4]), -2.0);
    EXPECT_EQ(meldungen, 1);
    abo.Dispose();
    o->SetValue(V::Zahlen[4], 3.0);
    EXPECT_EQ(meldungen, 1);
  }
}

// Trägt in die Spur ein, welcher Speicher (nach dem Index seiner Eigenschaft) seinen Beobachter
// gerade freigibt.
struct Marke {
  Marke(std::vector<std::int32_t>& spur, std::int32_t index) : Spur(spur), Index(index) {}
  Marke(const Marke&) = delete;
  Marke& operator=(const Marke&) = delete;
  ~Marke() { Spur.push_back(Index); }
  std::vector<std::int32_t>& Spur;
  std::int32_t Index;
};

TEST(Speicherliste, SpeicherSterbenMitDemObjektInDerFolgeIhrerIndizes) {
  for (int runde = 0; runde < 2; ++runde) {
    std::vector<std::int32_t> spur;
    std::vector<std::int32_t> indizes;
    auto o = Neu<V>();
    Befuellung b{*o, {}, {}};
    ASSERT_NO_FATAL_FAILURE(b.Alle(runde + 1));
    auto beobachte = [&]<class T>(const VelmorProperty<T>* e) {
      auto marke = std::make_shared<Marke>(spur, e->GlobalIndex());
      // Der Griff fällt gleich; das Abonnement bleibt, solange das Objekt lebt.
      (void)o->template Abonniere<T>(e, [marke](VelmorObject&, const T&, const T&) {});
      indizes.push_back(e->GlobalIndex());
    };
    for (std::size_t i = 0; i < V::Flaggen.size(); i += 2) {
      beobachte(V::Texte[i]);
      beobachte(V::Flaggen[V::Flaggen.size() - 1 - i]);
      beobachte(V::Objekte[i]);
    }
    EXPECT_TRUE(spur.empty());
    o.reset();
    std::sort(indizes.begin(), indizes.end());
    EXPECT_EQ(spur, indizes);
  }
}

TEST(Speicherliste, ScheiterndesAnlegenLaesstAllesWieEsWar) {
  // Gescheitert wird beim Kopieren des Standardwerts und im Bau des Speichers; zuerst an einem
  // Objekt ohne Speicher, dann an einem mit vielen.
  for (const int bruch : {1, 2}) {
    for (const bool leer : {true, false}) {
      auto o = Neu<V>();
      Befuellung b{*o, {}, {}};
      if (!leer) {
        ASSERT_NO_FATAL_FAILURE(b.Alle(bruch));
      }
      const std::size_t vorher = o->SpeicherAnzahl();
      Sproede::bruch = bruch;
      EXPECT_THROW(o->SetValue(V::Bruch, Sproede(7)), std::bad_alloc);
      Sproede::bruch = 0;
      EXPECT_EQ(o->SpeicherAnzahl(), vorher);
      EXPECT_EQ(o->BestehenderSpeicher(*V::Bruch), nullptr);
      for (std::size_t i = 0; i < b.Eintraege.size(); ++i)
        EXPECT_EQ(b.Suche[i](), b.Eintraege[i].Anfang);
      // Danach entsteht der Speicher doch, ohne einen anderen zu überlappen.
      ASSERT_NO_FATAL_FAILURE(b.Schreibe(V::Bruch, Sproede(8)));
      EXPECT_EQ(o->GetValue(V::Bruch).Wert, 8);
      b.PruefeLage();
      if (!leer) {
        EXPECT_EQ(o->GetValue(V::Texte[0]),
                  std::string(40 + V::Flaggen.size() - 1, static_cast<char>('a' + V::Flaggen.size() - 1)));
      }
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test
