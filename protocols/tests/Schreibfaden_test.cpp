// Beide Gegenstellen gegen eine Gegenseite, die nicht mehr liest: Senden kehrt immer zurück, und
// wenn zu viel wartet, trennt sich die Gegenstelle mit einem Grund im Protokoll. Und was wartet,
// kommt vollständig und in der Reihenfolge der Aufrufe an, auch wenn gleich danach Dispose kommt;
// liest die Gegenseite, ist der Schreibthread fort, wenn Dispose zurückkehrt.

#include "protocols/Schreibfaden.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonWert.h"
#include "base/Speicherstrom.h"
#include "protocols/DapGegenstelle.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::JsonWert;
using namespace testhilfe;

struct Rohr {
  std::shared_ptr<base::Datenstrom> lesen, schreiben;
};

Rohr NeuesRohr() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw base::EaFehler::AusErrno("pipe2");
  return {std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[0]), "Rohr lesen"),
          std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[1]), "Rohr schreiben")};
}

RohJson GrosserText(std::size_t bytes) {
  return RohJson(JsonWert::Text(std::string(bytes, 'x')));
}

// Sendet auf einem eigenen Thread, bis die Gegenstelle getrennt ist, und gibt die Zahl der Aufrufe
// zurück; hängt ein Aufruf, scheitert der Test an der Grenze, statt selbst zu hängen.
int SendeBisGetrennt(const std::function<void()>& sende, const std::function<bool()>& getrennt) {
  auto zaehler = std::async(std::launch::async, [&] {
    int n = 0;
    for (; !getrennt() && n < 1000; ++n)
      sende();
    return n;
  });
  if (zaehler.wait_until(Frist()) != std::future_status::ready) {
    ADD_FAILURE() << "Ein Senden kehrte nicht zurück.";
    std::abort();  // der Thread hängt und hält Verweise auf diesen Rahmen
  }
  return zaehler.get();
}

TEST(Schreibfaden, RpcSendenWartetNieAufEineGegenseiteDieNichtLiest) {
  auto [gegen, eigen] = SocketPaar();
  Protokollsammler protokoll;
  RpcGegenstelle g(eigen, eigen, protokoll.Funktion());
  // Auch der Lesethread hat zu antworten: früher hing er im Schreiben und hielt jeden Sender an.
  g.BehandleRoh("gross", [](RohJson, std::stop_token) { return GrosserText(256 << 10); });
  int getrennt = 0;
  auto abo = g.Getrennt().Abonniere([&] { ++getrennt; });
  g.Starte();
  NachrichtenSchreiber anfragen(*gegen);
  for (int i = 0; i < 8; ++i) {
    const std::string a = R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"method":"gross"})";
    anfragen.Schreibe(std::as_bytes(std::span(a.data(), a.size())));
  }
  auto frage = g.FrageAsync("offen", RohJson(JsonWert::Zahl(1)));
  const RohJson text = GrosserText(1 << 20);
  const int gesendet =
      SendeBisGetrennt([&] { g.Melde("textDocument/didChange", text); }, [&] { return g.IstGetrennt(); });
  EXPECT_GE(gesendet, 60);  // bis zur Grenze wurde alles angenommen (64 MiB, mit den Antworten)
  EXPECT_LT(gesendet, 1000);
  EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt.");
  EXPECT_TRUE(
      protokoll.WarteAuf("[jsonrpc] Schreiben: Die Gegenseite liest nicht mehr: mehr als 67108864 "
                         "Bytes warten darauf, geschrieben zu werden."));
  EXPECT_EQ(getrennt, 1);
}

TEST(Schreibfaden, DapSendenWartetNieAufEinenAdapterDerNichtLiest) {
  auto [gegen, eigen] = SocketPaar();
  Protokollsammler protokoll;
  DapGegenstelle g(eigen, eigen, protokoll.Funktion());
  g.Starte();
  std::vector<base::Aufgabe<RohJson>> fragen;
  const RohJson argumente = RohJson::AusText(R"({"text":")" + std::string(1 << 20, 'x') + R"("})");
  const int gesendet = SendeBisGetrennt([&] { fragen.push_back(g.FrageAsync("evaluate", argumente)); },
                                        [&] { return g.IstGetrennt(); });
  EXPECT_GE(gesendet, 64);
  EXPECT_TRUE(protokoll.WarteAuf("[dap] Schreiben: Die Gegenseite liest nicht mehr"));
  for (auto& f : fragen) {
    try {
      Fertig(f).Ergebnis();
      ADD_FAILURE() << "Eine Anfrage wurde beantwortet.";
    } catch (const DapFehler& fehler) {
      EXPECT_TRUE(fehler.IstGetrennt());
    }
  }
}

TEST(Schreibfaden, WartendesKommtGanzUndDerReiheNachAnAuchNachDispose) {
  Rohr hin = NeuesRohr(), her = NeuesRohr();
  auto g = std::make_unique<RpcGegenstelle>(her.lesen, hin.schreiben);
  g->Starte();
  // Weit mehr, als das Rohr fasst: der größte Teil wartet beim Schreibthread.
  const std::string fuellung(4096, 'y');
  constexpr int kAnzahl = 300;
  for (int i = 0; i < kAnzahl; ++i)
    g->Melde("n", RohJson::AusText(R"({"n":)" + std::to_string(i) + R"(,"f":")" + fuellung + R"("})"));
  g->Melde("exit", RohJson());
  g->Dispose();
  EXPECT_TRUE(g->IstGetrennt());
  g->Melde("danach", RohJson());  // getrennt: geht nicht mehr hinaus

  Rohseite leser(hin.lesen);
  for (int i = 0; i < kAnzahl; ++i) {
    const std::string erwartet = R"({"jsonrpc":"2.0","method":"n","params":{"n":)" + std::to_string(i) + ",";
    ASSERT_TRUE(leser.Naechste().starts_with(erwartet)) << i;
  }
  EXPECT_EQ(leser.Naechste(), R"({"jsonrpc":"2.0","method":"exit"})");
  EXPECT_TRUE(leser.WarteAufEnde());  // der Schreibthread schloss den Strom nach dem Leeren
  her.schreiben->Schliesse();
}

// Die Schreibthreads aller Gegenstellen des Prozesses, an ihrem Namen erkannt.
int Schreibthreads() {
  int n = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator("/proc/self/task")) {
    std::ifstream comm(eintrag.path() / "comm");
    std::string name;
    if (std::getline(comm, name) && name == "velmor-schreib")
      ++n;
  }
  return n;
}

// Ein beendeter und verbundener Thread kann noch einen Augenblick in /proc/self/task stehen, bis
// der Kern ihn ganz abgeräumt hat: höchstens eine Sekunde auf die erwartete Zahl warten.
int SchreibthreadsNach(int erwartet) {
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  int n = Schreibthreads();
  while (n != erwartet && std::chrono::steady_clock::now() < frist) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    n = Schreibthreads();
  }
  return n;
}

// Ein Speicherstrom schreibt nie ohne Warten: jede Nachricht geht über den Schreibthread. Über ein
// Rohr geht nur, was nicht gleich hineinpasst, dorthin, während die Gegenseite liest.
TEST(Schreibfaden, KurzlebigeGegenstellenLassenKeinenThreadZurueck) {
  const int vorher = Schreibthreads();
  const std::string gross = R"({"f":")" + std::string(256 << 10, 'z') + R"("})";
  enum class Art { RpcSpeicher, DapSpeicher, RpcRohr };
  for (const Art art : {Art::RpcSpeicher, Art::DapSpeicher, Art::RpcRohr}) {
    for (int runde = 0; runde < 20; ++runde) {
      SCOPED_TRACE(testing::Message() << int(art) << "/" << runde);
      if (art == Art::RpcRohr) {
        Rohr hin = NeuesRohr(), her = NeuesRohr();
        Rohseite leser(hin.lesen);
        RpcGegenstelle g(her.lesen, hin.schreiben);
        g.Starte();
        g.Melde("gross", RohJson::AusText(gross));
        g.Dispose();
        EXPECT_EQ(SchreibthreadsNach(vorher), vorher);
        EXPECT_EQ(leser.Naechste(), R"({"jsonrpc":"2.0","method":"gross","params":)" + gross + "}");
        EXPECT_TRUE(leser.WarteAufEnde());
        her.schreiben->Schliesse();
        continue;
      }
      auto ein = std::make_shared<base::Speicherstrom>("");
      auto aus = std::make_shared<base::Speicherstrom>("");
      // Ohne Starte: der leere Eingang trennte sonst, sobald der Lesethread ihn liest.
      if (art == Art::RpcSpeicher) {
        RpcGegenstelle g(ein, aus);
        for (int i = 0; i < 3; ++i)
          g.Melde("n", RohJson());
        g.Dispose();
      } else {
        DapGegenstelle g(ein, aus);
        auto frage = g.FrageAsync("evaluate", RohJson());
        g.Dispose();
      }
      EXPECT_EQ(SchreibthreadsNach(vorher), vorher);
      // Was vor Dispose gesendet wurde, ist geschrieben, wenn es zurückkehrt.
      std::size_t rahmen = 0;
      for (std::size_t i = 0; (i = aus->Geschrieben().find("Content-Length:", i)) != std::string::npos; ++i)
        ++rahmen;
      EXPECT_EQ(rahmen, art == Art::RpcSpeicher ? 3u : 1u) << aus->Geschrieben();
    }
  }
}

}  // namespace
}  // namespace velmor::protocols
