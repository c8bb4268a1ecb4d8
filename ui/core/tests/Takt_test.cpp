// Der Bildtakt der Eingabeverwaltung und das Nachführen eingebetteter Systemansichten.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Uhr.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui::test {
namespace {

// Exercises the frame tick of EingabeVerwaltung from two sides. A Teilnehmer writes its name and
// the tick time to a shared log, then lets its callback decide whether it stays registered;
// without a callback it stays. The first tests call Takt directly on a Bau, where log, return
// value and participant count together show order, removal and error handling. The later ones go
// through Testfenster with a controllable clock, where one Bild ticks, paints and then updates the
// system views.
struct Teilnehmer final : ITaktTeilnehmer {
  std::string Name;
  std::vector<std::string>* Protokoll = nullptr;
  std::function<bool(std::int64_t)> Tu;
  bool Takt(std::int64_t zeit) override {
    Protokoll->push_back(Name + "@" + std::to_string(zeit));
    return Tu ? Tu(zeit) : true;
  }
};

// The member order matters: V is built from W, and Abo subscribes to V and counts into Anfragen,
// so those must exist first. The subscription captures this, so a Bau must stay where it was
// built.
struct Bau {
  Ref<Knoten> W = NeuerKnoten(0, 0, 20, 20);
  EingabeVerwaltung V{W};
  std::vector<std::string> P;
  std::int32_t Anfragen = 0;
  base::Abonnement Abo = V.TaktAngefordert().Abonniere([this] { ++Anfragen; });

  // The participant keeps a bare pointer to P and must not be ticked once this Bau is gone.
  std::shared_ptr<Teilnehmer> Neu(std::string name, std::function<bool(std::int64_t)> tu = {}) {
    auto t = std::make_shared<Teilnehmer>();
    t->Name = std::move(name);
    t->Protokoll = &P;
    t->Tu = std::move(tu);
    return t;
  }
};

TEST(Takt, DoppeltGemeldetBleibtEinmalUndFordertEinmalAn) {
  Bau b;
  auto a = b.Neu("a");
  b.V.MeldeAnimation(a);
  // The same pointer again neither adds an entry nor raises a second request.
  b.V.MeldeAnimation(a);
  EXPECT_EQ(b.Anfragen, 1);
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 1u);
  EXPECT_TRUE(b.V.Takt(16));
  EXPECT_EQ(b.P, (std::vector<std::string>{"a@16"}));
  EXPECT_TRUE(b.V.EntferneTaktTeilnehmer(a.get()));
  EXPECT_FALSE(b.V.EntferneTaktTeilnehmer(a.get()));
  // With the list empty, Takt returns false and the log stays at one entry.
  EXPECT_FALSE(b.V.Takt(32));
  EXPECT_EQ(b.P.size(), 1u);
  EXPECT_THROW(b.V.MeldeAnimation(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(b.V.EntferneTaktTeilnehmer(nullptr), base::ArgumentNullFehler);
}

TEST(Takt, RueckwaertsFalseFaelltHerausNeueAbNaechstemBild) {
  Bau b;
  std::shared_ptr<Teilnehmer> spaet = b.Neu("spaet");
  auto erster = b.Neu("erster", [](std::int64_t z) { return z < 20; });
  // Registers spaet on every tick; from the second tick on that is a duplicate and changes
  // nothing.
  auto zweiter = b.Neu("zweiter", [&](std::int64_t) {
    b.V.MeldeAnimation(spaet);
    return true;
  });
  b.V.MeldeAnimation(erster);
  b.V.MeldeAnimation(zweiter);
  EXPECT_TRUE(b.V.Takt(10));
  // The walk goes from the last registered to the first. spaet joined during this walk and is
  // therefore missing here.
  EXPECT_EQ(b.P, (std::vector<std::string>{"zweiter@10", "erster@10"}));
  b.P.clear();
  EXPECT_TRUE(b.V.Takt(20));  // erster antwortet false, spaet läuft nun mit
  EXPECT_EQ(b.P, (std::vector<std::string>{"spaet@20", "zweiter@20", "erster@20"}));
  b.P.clear();
  EXPECT_TRUE(b.V.Takt(30));
  EXPECT_EQ(b.P, (std::vector<std::string>{"spaet@30", "zweiter@30"}));
  // Der letzte, der false antwortet, beendet den Takt.
  Bau c;
  c.V.MeldeAnimation(c.Neu("x", [](std::int64_t) { return false; }));
  EXPECT_FALSE(c.V.Takt(1));
  EXPECT_FALSE(c.V.Takt(2));
  EXPECT_EQ(c.P, (std::vector<std::string>{"x@1"}));
}

TEST(Takt, EinEntfernterImDurchgangWirdUebersprungen) {
  Bau b;
  // c is declared before its callback exists, because the callback removes c itself. Capturing it
  // by reference also keeps the participant from owning itself.
  std::shared_ptr<Teilnehmer> a = b.Neu("a"), c;
  c = b.Neu("c", [&](std::int64_t) {
    b.V.EntferneTaktTeilnehmer(a.get());
    b.V.EntferneTaktTeilnehmer(c.get());
    return true;
  });
  b.V.MeldeAnimation(a);
  b.V.MeldeAnimation(b.Neu("b"));
  b.V.MeldeAnimation(c);
  EXPECT_TRUE(b.V.Takt(5));
  // The list is a, b, c and the walk starts at c, which removes a and itself. b still gets its
  // turn, a does not, and b alone remains.
  EXPECT_EQ(b.P, (std::vector<std::string>{"c@5", "b@5"}));
  EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 1u);
}

TEST(Takt, FehlerFliegtHerausAndereLaufenErsterWirdGeworfen) {
  for (const bool behandeln : {false, true}) {
    SCOPED_TRACE(behandeln);
    Fehlersenke senke(behandeln);
    Bau b;
    b.V.MeldeAnimation(b.Neu("a"));
    b.V.MeldeAnimation(b.Neu("b", [](std::int64_t) -> bool { throw std::runtime_error("zweiter"); }));
    // The texts follow the call order, not the registration order: c runs before b, so its error
    // is the first.
    b.V.MeldeAnimation(b.Neu("c", [](std::int64_t) -> bool { throw std::runtime_error("erster"); }));
    if (behandeln) {
      EXPECT_TRUE(b.V.Takt(1));
    } else {
      try {
        b.V.Takt(1);
        ADD_FAILURE() << "kein Fehler";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "erster");
      }
    }
    EXPECT_EQ(b.P, (std::vector<std::string>{"c@1", "b@1", "a@1"}));
    EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"erster", "zweiter"}));
    // Both throwing participants have been dropped, so the next tick reports nothing new and the
    // count of messages stays at two.
    EXPECT_EQ(b.V.TaktTeilnehmerAnzahl(), 1u);
    EXPECT_TRUE(b.V.Takt(2));
    EXPECT_EQ(senke.Anzahl(), 2u);
  }
}

// Steht für den Wirt einer nativen Ansicht: gehört zu dem Fenster, in dessen Baum sein Element liegt.
struct Wirt final : ISystemansichtWirt {
  Ref<Knoten> Element;
  std::int32_t Nachgefuehrt = 0, Getrennt = 0;
  bool Nachfuehren(EingabeVerwaltung& v) override {
    // Membership is looked up afresh from the element's current tree. On a mismatch the host
    // disconnects itself, and the false makes the manager drop it.
    if (EingabeVerwaltung::Von(Element.get()) != &v) {
      Trenne();
      return false;
    }
    ++Nachgefuehrt;
    return true;
  }
  void Trenne() override { ++Getrennt; }
};

TEST(Takt, SystemansichtWandertInAnderesFenster) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  auto w1 = NeuerKnoten(0, 0, 20, 20);
  auto w2 = NeuerKnoten(0, 0, 20, 20);
  Testfenster f1(w1, 20, 20), f2(w2, 20, 20);
  f1.Taktuhr = &uhr;
  f2.Taktuhr = &uhr;
  auto wirt = std::make_shared<Wirt>();
  wirt->Element = NeuerKnoten(0, 0, 5, 5, w1.get());
  f1.Eingabe().MeldeSystemansicht(wirt);
  f1.Eingabe().MeldeSystemansicht(wirt);
  EXPECT_EQ(f1.Eingabe().SystemansichtAnzahl(), 1u);
  f1.Bild();
  EXPECT_EQ(wirt->Nachgefuehrt, 1);

  // Das Element zieht ins zweite Fenster um: beim nächsten Bild fällt der Wirt aus der Liste.
  w1->RemoveVisualChild(wirt->Element);
  w2->AddVisualChild(wirt->Element);
  // The host is now listed in both windows, until the next frame of the first one notices the
  // move.
  f2.Eingabe().MeldeSystemansicht(wirt);
  zeit.Vergehe(std::chrono::milliseconds(16));
  f1.Bild();
  EXPECT_EQ(f1.Eingabe().SystemansichtAnzahl(), 0u);
  EXPECT_EQ(wirt->Getrennt, 1);
  f2.Bild();
  EXPECT_EQ(wirt->Nachgefuehrt, 2);

  f2.Eingabe().TrenneSystemansichten();
  // The first disconnect came from Nachfuehren in the old window, the second from this call, which
  // also empties the list.
  EXPECT_EQ(wirt->Getrennt, 2);
  EXPECT_EQ(f2.Eingabe().SystemansichtAnzahl(), 0u);
  f2.Eingabe().FuehreSystemansichtenNach();
  EXPECT_EQ(wirt->Nachgefuehrt, 2);
}

TEST(Takt, TestfensterTaktetMitDerUhrVorDemZeichnen) {
  base::Testuhr zeit;
  LenkbareUhr uhr(zeit);
  auto w = NeuerKnoten(0, 0, 20, 20);
  Testfenster f(w, 20, 20);
  f.Taktuhr = &uhr;
  std::vector<std::int64_t> zeiten;
  // Starts at -1 so that a tick that never ran can't pass for one that ran before any frame.
  std::int32_t bilderBeimTakt = -1;
  auto t = std::make_shared<Teilnehmer>();
  std::vector<std::string> p;
  t->Protokoll = &p;
  t->Tu = [&](std::int64_t z) {
    zeiten.push_back(z);
    bilderBeimTakt = f.Bilder;
    return true;
  };
  f.Eingabe().MeldeAnimation(t);
  const std::int64_t start = uhr.Jetzt();
  f.Bild();
  zeit.Vergehe(std::chrono::milliseconds(16));
  f.Bild();
  EXPECT_EQ(zeiten, (std::vector<std::int64_t>{start, start + 16}));
  // Bild counts a frame only after painting. In the second frame the tick still reads 1, so it ran
  // before that frame was painted.
  EXPECT_EQ(bilderBeimTakt, 1);
}

}  // namespace
}  // namespace velmor::ui::test
