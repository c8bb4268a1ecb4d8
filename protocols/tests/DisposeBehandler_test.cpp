// Dispose beider Gegenstellen gegen Anfragebehandler: keiner startet mehr, sobald Dispose begonnen
// hat, auch keiner, dessen Auftrag schon beim Ausführer wartete, und Dispose kehrt erst zurück,
// wenn die laufenden fertig sind. Die Behandler schreiben in Zustand auf dem Stapel des Tests; unter
// ASan fällt jeder späte Zugriff als Fehler auf, unter TSan jeder ungeordnete.

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/ThreadPool.h"
#include "protocols/DapGegenstelle.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using namespace testhilfe;

// Was eine Gegenstelle für den Test können muss, gleich für beide Arten.
struct Gegenstelle {
  std::function<void()> dispose;
  std::function<void()> abbau;
};

struct Art {
  const char* name;
  // Baut die Gegenstelle über strom, trägt den Behandler "halte" ein und startet sie.
  std::function<Gegenstelle(std::shared_ptr<base::Datenstrom> strom, base::ThreadPool& pool,
                            std::function<void()> behandler)>
      baue;
  std::function<std::string(int nummer)> anfrage;
};

const std::array<Art, 2> kArten{{
    {"json-rpc",
     [](std::shared_ptr<base::Datenstrom> strom, base::ThreadPool& pool, std::function<void()> behandler) {
       auto g = std::make_shared<RpcGegenstelle>(strom, strom, RpcGegenstelle::Protokoll{}, &pool);
       g->BehandleRoh("halte", [behandler](const RohJson& p, std::stop_token) {
         behandler();
         return p;
       });
       g->Starte();
       return Gegenstelle{[g] { g->Dispose(); }, [g]() mutable { g.reset(); }};
     },
     [](int n) {
       return R"({"jsonrpc":"2.0","id":)" + std::to_string(n) + R"(,"method":"halte","params":1})";
     }},
    {"dap",
     [](std::shared_ptr<base::Datenstrom> strom, base::ThreadPool& pool, std::function<void()> behandler) {
       auto g = std::make_shared<DapGegenstelle>(strom, strom, DapGegenstelle::Protokoll{}, &pool);
       g->Behandle("halte",
                   [behandler](const RohJson&, std::stop_token) -> base::Aufgabe<std::optional<RohJson>> {
                     behandler();
                     return base::Aufgabe<std::optional<RohJson>>::Fertig(std::nullopt);
                   });
       g->Starte();
       return Gegenstelle{[g] { g->Dispose(); }, [g]() mutable { g.reset(); }};
     },
     [](int n) {
       return R"({"seq":)" + std::to_string(n) + R"(,"type":"request","command":"halte","arguments":{}})";
     }},
}};

TEST(DisposeBehandler, NachDisposeStartetKeinBehandlerUndLaufendeSindFertig) {
  for (const Art& art : kArten) {
    SCOPED_TRACE(art.name);
    std::optional<base::ThreadPool> pool;
    pool.emplace(2, "dispose-test");
    std::atomic<bool> disposeBegonnen{false};
    std::atomic<int> spaet{0}, gestartet{0}, laufend{0};
    std::atomic<bool> laufendBeimEnde{false};
    {
      // Der Zustand der Behandler lebt nur in diesem Block.
      struct Zustand {
        std::array<int, 64> werte{};
      } zustand;
      auto [x, y] = SocketPaar();
      auto roh = std::make_unique<Rohseite>(x);
      Gegenstelle g = art.baue(y, *pool, [&] {
        if (disposeBegonnen.load())
          ++spaet;
        ++laufend;
        const int n = gestartet++;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        zustand.werte[static_cast<std::size_t>(n % 64)] += n;
        --laufend;
      });
      for (int i = 1; i <= 64; ++i)
        roh->Sende(art.anfrage(i));
      ASSERT_TRUE(WarteBis([&] { return gestartet.load() > 0; }));
      disposeBegonnen = true;
      // Ein Behandler, der schon über die Prüfung oben hinaus ist, darf noch zu Ende laufen.
      const int schonGestartet = gestartet.load();
      g.dispose();
      laufendBeimEnde = laufend.load() != 0;
      const int beimEnde = gestartet.load();
      g.abbau();
      roh.reset();
      EXPECT_LE(beimEnde - schonGestartet, 2);  // höchstens die, die eben auf den Pool-Threads anliefen
      EXPECT_LT(beimEnde, 64);
    }
    // Was jetzt noch beim Ausführer wartet, muss an der Tür abprallen.
    pool.reset();
    EXPECT_FALSE(laufendBeimEnde.load());
    EXPECT_LE(spaet.load(), 2);
    EXPECT_EQ(laufend.load(), 0);
  }
}

TEST(DisposeBehandler, DisposeImEigenenBehandlerWartetNichtAufSich) {
  for (const Art& art : kArten) {
    SCOPED_TRACE(art.name);
    base::ThreadPool pool{2, "dispose-test"};
    auto [x, y] = SocketPaar();
    Rohseite roh(x);
    std::atomic<bool> fertig{false};
    std::function<void()> dispose;
    std::mutex sperre;
    Gegenstelle g = art.baue(y, pool, [&] {
      std::function<void()> d;
      {
        std::lock_guard halter(sperre);
        d = dispose;
      }
      d();
      fertig = true;
    });
    {
      std::lock_guard halter(sperre);
      dispose = g.dispose;
    }
    roh.Sende(art.anfrage(1));
    EXPECT_TRUE(WarteBis([&] { return fertig.load(); }));
    g.dispose();
    g.abbau();
  }
}

}  // namespace
}  // namespace velmor::protocols
