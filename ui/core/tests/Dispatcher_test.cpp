#include "ui/core/Dispatcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testschleife.h"

namespace velmor::ui {
namespace {

using P = DispatcherPrioritaet;

// Legt den Dispatcher des Testthreads an und beendet ihn am Ende jedes Tests.
class DispatcherTest : public ::testing::Test {
 protected:
  void SetUp() override { d = Dispatcher::Erzeuge(optionen); }
  void TearDown() override {
    if (d && !d->IstBeendet())
      d->Dispose();
  }
  DispatcherOptionen optionen;
  std::shared_ptr<Dispatcher> d;
};

TEST_F(DispatcherTest, HoehererVorrangZuerstUndInnerhalbEinesVorrangsNachReihenfolge) {
  std::string spur;
  // Fünf Normal; die erste reiht Eingabe ein, die noch im selben Lauf vor den übrigen drankommt.
  d->Post(P::Normal, [&] {
    spur += "N1 ";
    d->Post(P::Eingabe, [&] { spur += "E "; });
  });
  for (int i = 2; i <= 5; ++i)
    d->Post(P::Normal, [&spur, i] { spur += "N" + std::to_string(i) + " "; });
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 5);
  EXPECT_EQ(spur, "N1 E N2 N3 N4 ");
  EXPECT_EQ(d->Anzahl(), 1);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 1);
  EXPECT_EQ(spur, "N1 E N2 N3 N4 N5 ");

  // Ein Mindestvorrang lässt, was darunter liegt, in der Schlange.
  spur.clear();
  for (P p : {P::Hintergrund, P::Rendern, P::Layout, P::Normal, P::Eingabe, P::Layout})
    d->Post(p, [&spur, p] { spur += std::to_string(static_cast<int>(p)); });
  EXPECT_EQ(d->Abarbeiten(P::Layout), 4);
  EXPECT_EQ(spur, "4322");
  EXPECT_EQ(d->Anzahl(), 2);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 2);
  EXPECT_EQ(spur, "432210");
}

// Arbeit, die sich immer neu einreiht, hält einen Lauf nicht fest: jeder Aufruf hat das Budget,
// das beim Eintritt eingereiht war, und kehrt zur Schleife des Hosts zurück. Der Vorrang bleibt
// streng: solange Eingabe nachkommt, wartet der Hintergrund.
TEST_F(DispatcherTest, SichSelbstEinreihendeArbeitHaeltDenLaufNichtFest) {
  std::function<void()> wieder;
  int laeufe = 0;
  wieder = [&] {
    ++laeufe;
    d->Post(P::Eingabe, [&] { wieder(); });
  };
  d->Post(P::Eingabe, [&] { wieder(); });
  int hintergrund = 0;
  d->Post(P::Hintergrund, [&] { ++hintergrund; });
  for (int runde = 1; runde <= 3; ++runde) {
    EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 2);
    EXPECT_EQ(laeufe, 2 * runde);
    EXPECT_EQ(d->Anzahl(), 2);
  }
  EXPECT_EQ(hintergrund, 0);
  wieder = [&] { ++laeufe; };
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 2);
  EXPECT_EQ(hintergrund, 1);
  EXPECT_EQ(d->Anzahl(), 0);
}

TEST_F(DispatcherTest, ErzeugenBesitzUndFalscheArgumente) {
  EXPECT_EQ(Dispatcher::Aktuell(), d);
  EXPECT_EQ(d->MaxArbeiten(), 0x100000);
  EXPECT_EQ(d->MaxZeitgeber(), 100000);
  try {
    Dispatcher::Erzeuge();
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Dieser Thread hat schon einen Dispatcher.");
  }
  EXPECT_THROW(d->Post(static_cast<P>(5), [] {}), base::ArgumentBereichFehler);
  EXPECT_THROW(d->Post(P::Normal, base::Arbeit()), base::ArgumentNullFehler);
  try {
    d->Abarbeiten(static_cast<P>(7));
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& e) {
    EXPECT_STREQ(e.what(), "Unbekannter Vorrang.");
    EXPECT_EQ(e.Parameter(), "prioritaet");
    EXPECT_EQ(e.Wert(), "7");
  }

  // Abarbeiten und Dispose nur auf dem Besitzerthread; die Meldung nennt beide Threads.
  std::string meldungA, meldungD;
  pid_t fremd = 0;
  std::thread([&] {
    fremd = gettid();
    try {
      d->Abarbeiten(P::Hintergrund);
    } catch (const base::UngueltigeOperationFehler& e) {
      meldungA = e.what();
    }
    try {
      d->Dispose();
    } catch (const base::UngueltigeOperationFehler& e) {
      meldungD = e.what();
    }
    // Ein anderer Thread darf einen eigenen haben.
    auto eigener = Dispatcher::Erzeuge();
    EXPECT_NE(eigener, d);
    eigener->Dispose();
  }).join();
  const std::string erwartet = "Der Dispatcher gehört Thread " + std::to_string(gettid()) + "; Thread " +
                               std::to_string(fremd) + " darf ihn nicht abarbeiten.";
  EXPECT_EQ(meldungA, erwartet);
  EXPECT_EQ(meldungD, erwartet);
  EXPECT_FALSE(d->IstBeendet());

  d->Dispose();
  EXPECT_EQ(Dispatcher::Aktuell(), nullptr);
  auto neu = Dispatcher::Erzeuge();
  EXPECT_NE(neu, d);
  neu->Dispose();
}

// Kleine Arbeit liegt im Eintrag, große in einer eigenen Zuteilung; beide laufen, und nur
// verschiebbare Funktionsobjekte gehen auch.
TEST_F(DispatcherTest, KleineGrosseUndNurVerschiebbareArbeit) {
  std::string spur;
  std::array<char, 64> gross{};
  gross[0] = 'g';
  d->Post(P::Normal, [&spur, gross] { spur += gross[0]; });
  d->Post(P::Normal, [&spur, p = std::make_unique<char>('v')] { spur += *p; });
  d->Post(P::Normal, base::Arbeit([&spur] { spur += 'a'; }));
  void (*leer)() = nullptr;
  EXPECT_THROW(d->Post(P::Normal, leer), base::ArgumentNullFehler);
  EXPECT_THROW(d->Post(P::Normal, std::function<void()>()), base::ArgumentNullFehler);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 3);
  EXPECT_EQ(spur, "gva");
}

TEST_F(DispatcherTest, SignalWecktNurWennNoetig) {
  EXPECT_FALSE(d->Signal().Versuche());
  d->Post(P::Normal, [] {});
  EXPECT_TRUE(d->Signal().Versuche());  // die Schlange war leer
  d->Post(P::Normal, [] {});
  EXPECT_FALSE(d->Signal().Versuche());  // der Besitzer in eine volle Schlange
  std::thread([&] { d->Post(P::Normal, [] {}); }).join();
  EXPECT_TRUE(d->Signal().Versuche());  // ein fremder Thread weckt immer
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 3);
  EXPECT_FALSE(d->Signal().Versuche());
}

class KleineSchlange : public DispatcherTest {
 protected:
  KleineSchlange() { optionen.maxArbeiten = 4; }
};

TEST_F(KleineSchlange, VolleSchlangeWirftUndFortsetzungenMeldenEinmalJeUeberlauf) {
  Fehlersenke senke(true);
  int gelaufen = 0;
  for (int i = 0; i < 4; ++i)
    d->Post(P::Normal, [&] { ++gelaufen; });
  try {
    d->Post(P::Normal, [] {});
    ADD_FAILURE();
  } catch (const base::UngueltigeOperationFehler& e) {
    EXPECT_STREQ(e.what(), "Mehr als 4 Arbeiten eingereiht.");
  }
  EXPECT_FALSE(d->PostKontext([] {}));
  EXPECT_FALSE(d->PostKontext([] {}));
  EXPECT_NO_THROW(d->Poste([] {}));
  ASSERT_EQ(senke.Meldungen(), std::vector<std::string>{
                                   "Mehr als 4 Arbeiten eingereiht; weitere Lieferungen werden verworfen."});
  // Eine genommene Arbeit beendet den Überlauf; der nächste wird wieder gemeldet.
  EXPECT_EQ(d->Abarbeiten(P::Eingabe), 0);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(d->PostKontext([&] { ++gelaufen; }));
  EXPECT_FALSE(d->PostKontext([] {}));
  EXPECT_EQ(senke.Anzahl(), 2u);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 4);
  EXPECT_EQ(gelaufen, 8);
}

// Viele Threads reihen ein, während der UI-Thread in einer echten Poll-Schleife abarbeitet; jeder
// Erzeuger kommt vollständig und in seiner Reihenfolge an. Dazwischen warten andere in Invoke.
TEST_F(DispatcherTest, VieleErzeugerWaehrendDerUiThreadAbarbeitet) {
  constexpr int kErzeuger = 8;
  constexpr int kJe = 3000;
  constexpr int kInvokes = 200;
  const pid_t ui = gettid();
  std::vector<std::vector<int>> angekommen(kErzeuger);
  std::atomic<int> fertig{0};
  int invokes = 0;
  std::atomic<int> invokeFehler{0};
  Fehlersenke senke(false);
  Testschleife schleife(*d);
  std::vector<std::thread> threads;
  for (int t = 0; t < kErzeuger; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kJe; ++i)
        d->Post(static_cast<P>(i % 5), [&, t, i] { angekommen[t].push_back(i); });
      ++fertig;
    });
  threads.emplace_back([&] {
    for (int i = 0; i < kInvokes; ++i) {
      d->Invoke([&] {
        EXPECT_EQ(gettid(), ui);
        ++invokes;
      });
      // Der Fehler kommt beim Rufenden an und wird nicht gemeldet.
      try {
        d->Invoke([] { throw std::runtime_error("im Invoke"); }, P::Eingabe);
      } catch (const std::runtime_error&) {
        ++invokeFehler;
      }
    }
    ++fertig;
  });
  const auto alles = [&] {
    if (fertig < kErzeuger + 1)
      return false;
    std::size_t n = 0;
    for (auto& a : angekommen)
      n += a.size();
    return n == static_cast<std::size_t>(kErzeuger * kJe);
  };
  EXPECT_TRUE(schleife.LaufeBis(alles));
  for (auto& t : threads)
    t.join();
  EXPECT_EQ(invokes, kInvokes);
  EXPECT_EQ(invokeFehler, kInvokes);
  EXPECT_EQ(senke.Anzahl(), 0u);
  // Innerhalb eines Vorrangs bleibt die Reihenfolge jedes Erzeugers erhalten.
  for (auto& a : angekommen) {
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kJe));
    int zuletzt[5] = {-1, -1, -1, -1, -1};
    for (int i : a) {
      EXPECT_LT(zuletzt[i % 5], i);
      zuletzt[i % 5] = i;
    }
  }
}

TEST_F(DispatcherTest, InvokeAufDemBesitzerthreadLaeuftSofort) {
  Fehlersenke senke(false);
  std::string spur;
  d->Post(P::Normal, [&] {
    d->Invoke([&] { spur += "innen "; });
    try {
      d->Invoke([] { throw std::runtime_error("direkt"); });
    } catch (const std::runtime_error& e) {
      spur += e.what();
    }
  });
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 1);
  EXPECT_EQ(spur, "innen direkt");
  EXPECT_EQ(senke.Anzahl(), 0u);
}

// Fortsetzungen von Aufgaben, die auf dem UI-Thread warten, kommen auf den UI-Thread zurück, auch
// wenn ein anderer Thread die Aufgabe abschließt.
TEST_F(DispatcherTest, FortsetzungenKehrenAufDenUiThreadZurueck) {
  const pid_t ui = gettid();
  EXPECT_EQ(base::IAusfuehrer::Aktueller(), d.get());
  base::AufgabenQuelle<int> quelle;
  std::vector<pid_t> threads;
  int ergebnis = 0;
  auto koroutine = [&]() -> base::Aufgabe<void> {
    threads.push_back(gettid());
    ergebnis = co_await quelle.Aufgabe();
    threads.push_back(gettid());
    co_await base::Starte(base::IAusfuehrer::Standard(), [] { return 1; });
    threads.push_back(gettid());
  };
  auto aufgabe = koroutine();
  std::thread([&] { quelle.SetzeErgebnis(42); }).join();
  Testschleife schleife(*d);
  EXPECT_TRUE(schleife.LaufeBis([&] { return aufgabe.IstFertig(); }));
  EXPECT_TRUE(aufgabe.IstErfolgreich());
  EXPECT_EQ(ergebnis, 42);
  EXPECT_EQ(threads, (std::vector<pid_t>{ui, ui, ui}));
}

TEST_F(DispatcherTest, FehlerDerArbeitErreichenDieSenkeGenauEinmal) {
  Fehlersenke senke(true);
  int gelaufen = 0;
  d->Post(P::Normal, [] { throw std::runtime_error("eins"); });
  d->Post(P::Normal, [&] { ++gelaufen; });
  d->Post(P::Normal, [&] { ++gelaufen; });
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 3);
  EXPECT_EQ(gelaufen, 2);
  EXPECT_EQ(senke.Meldungen(), std::vector<std::string>{"eins"});
  EXPECT_EQ(SignalArgs::Tiefe(), 0);

  // Unbehandelt verlässt der Fehler Abarbeiten, einmal gemeldet, auch wenn die Arbeit ihn selbst
  // schon gemeldet hat; der Rest bleibt eingereiht.
  senke.Behandle(false);
  d->Post(P::Normal, [] {
    try {
      throw std::runtime_error("drei");
    } catch (...) {
      Anwendung::MeldeAusnahme(std::current_exception());
      throw;
    }
  });
  d->Post(P::Normal, [&] { ++gelaufen; });
  try {
    d->Abarbeiten(P::Hintergrund);
    ADD_FAILURE();
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "drei");
  }
  EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"eins", "drei"}));
  EXPECT_EQ(SignalArgs::Tiefe(), 0);
  EXPECT_EQ(d->Anzahl(), 1);
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 1);
  EXPECT_EQ(gelaufen, 3);
}

// Ein Objekt, das zählt, wie oft es abgebaut wurde: Arbeit, die verworfen wird, gibt frei, was sie hält.
struct Zeuge {
  explicit Zeuge(std::atomic<int>& n) : abgebaut(n) {}
  Zeuge(const Zeuge&) = delete;
  ~Zeuge() { ++abgebaut; }
  std::atomic<int>& abgebaut;
};

TEST_F(DispatcherTest, BeendenMitEingereihterArbeit) {
  int gelaufen = 0;
  std::atomic<int> abgebaut{0};
  int beendet = 0;
  auto abo = Dispatcher::DispatcherBeendet().Abonniere([&](Dispatcher& x) {
    EXPECT_EQ(&x, d.get());
    ++beendet;
  });
  for (P p : {P::Hintergrund, P::Normal})
    d->Post(p, [&, z = std::make_shared<Zeuge>(abgebaut)] { ++gelaufen; });
  // Groß genug für eine eigene Zuteilung.
  d->Post(P::Eingabe,
          [&, z = std::make_shared<Zeuge>(abgebaut), platz = std::array<char, 64>{}] { ++gelaufen; });

  // Ein Thread wartet in Invoke, bis der Dispatcher endet.
  std::string invokeMeldung;
  std::thread wartender([&] {
    try {
      d->Invoke([&] { ++gelaufen; });
    } catch (const base::ObjektVerworfenFehler& e) {
      invokeMeldung = e.what();
      EXPECT_EQ(e.Objekt(), "Dispatcher");
    }
  });
  while (d->Anzahl() < 4)
    std::this_thread::yield();

  base::IAusfuehrer* vorher = nullptr;
  d->Dispose();
  wartender.join();
  EXPECT_EQ(gelaufen, 0);
  EXPECT_EQ(abgebaut, 3);
  EXPECT_EQ(invokeMeldung, "Der Dispatcher wurde beendet, bevor die Arbeit lief.");
  EXPECT_EQ(beendet, 1);
  EXPECT_EQ(d->Anzahl(), 0);
  EXPECT_EQ(base::IAusfuehrer::Aktueller(), vorher);
  EXPECT_EQ(Dispatcher::Aktuell(), nullptr);
  d->Dispose();
  EXPECT_EQ(beendet, 1);

  // Danach: Post und Fortsetzungen scheitern laut, PostKontext still, Invoke von außen laut.
  try {
    d->Post(P::Normal, [] {});
    ADD_FAILURE();
  } catch (const base::ObjektVerworfenFehler& e) {
    EXPECT_STREQ(e.what(), "Der Dispatcher ist beendet.");
  }
  EXPECT_THROW(d->Poste([] {}), base::ObjektVerworfenFehler);
  EXPECT_FALSE(d->PostKontext([] {}));
  std::thread([&] { EXPECT_THROW(d->Invoke([] {}), base::ObjektVerworfenFehler); }).join();
  EXPECT_EQ(d->Abarbeiten(P::Hintergrund), 0);
}

// Eine Arbeit beendet ihren eigenen Dispatcher: der Lauf endet danach, und erst nach ihm ist der
// vorige Ausführer wieder in Kraft.
TEST(Dispatcher, BeendenAusEinerArbeitHeraus) {
  std::weak_ptr<Dispatcher> schwach;
  int gelaufen = 0;
  {
    auto d = Dispatcher::Erzeuge();
    schwach = d;
    d->Post(P::Normal, [&, roh = d.get()] {
      roh->Dispose();
      // Noch im Lauf des beendeten Dispatchers.
      EXPECT_EQ(base::IAusfuehrer::Aktueller(), roh);
      ++gelaufen;
    });
    d->Post(P::Normal, [&] { ++gelaufen; });
    Dispatcher* roh = d.get();
    d.reset();  // nur noch der Thread hält ihn, bis Dispose, danach der Lauf
    EXPECT_EQ(roh->Abarbeiten(P::Hintergrund), 1);
  }
  EXPECT_EQ(gelaufen, 1);
  EXPECT_TRUE(schwach.expired());
  EXPECT_EQ(base::IAusfuehrer::Aktueller(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
