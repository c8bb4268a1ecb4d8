#include "protocols/DapGegenstelle.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonSchreiber.h"
#include "base/Socket.h"
#include "base/ThreadPool.h"
#include "protocols/DapJson.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::Aufgabe;
using base::AufgabenQuelle;
using namespace testhilfe;

using Ergebnis = std::optional<RohJson>;

// Wie eine DAP-Anfrage endete: der Text des Bodys, "abgebrochen", oder Befehl, Trennung und Text
// des DapFehlers.
std::string Ausgang(const Aufgabe<RohJson>& aufgabe) {
  if (!aufgabe.Warte(Frist()))
    return "nicht fertig";
  if (aufgabe.IstErfolgreich())
    return aufgabe.Ergebnis().HatWert() ? aufgabe.Ergebnis().AlsText() : "(nichts)";
  if (aufgabe.IstAbgebrochen())
    return "abgebrochen";
  try {
    std::rethrow_exception(aufgabe.Fehler());
  } catch (const DapFehler& f) {
    return f.Befehl() + (f.IstGetrennt() ? " getrennt: " : ": ") + f.what();
  } catch (const base::ArgumentFehler& f) {
    return "ArgumentFehler " + f.Parameter();
  } catch (const std::exception& f) {
    return std::string("anders: ") + f.what();
  }
}

std::string Antwort(std::int64_t seq, std::string_view rest) {
  return R"({"type":"response","request_seq":)" + std::to_string(seq) + std::string(rest) + "}";
}

// Die Gegenstelle über einem Socketpaar; die andere Seite spielt den Adapter von Hand.
class DapGegenstelleTest : public ::testing::Test {
 protected:
  DapGegenstelleTest() {
    auto [x, y] = SocketPaar();
    adapter = std::make_unique<Rohseite>(y);
    g = std::make_unique<DapGegenstelle>(x, x, protokoll.Funktion(), &pool);
  }
  // Zeilen ohne das Präfix.
  std::vector<std::string> Protokoll() const {
    std::vector<std::string> zeilen;
    for (const auto& z : protokoll.Zeilen())
      zeilen.push_back(z.substr(std::string_view("[dap] ").size()));
    return zeilen;
  }

  Protokollsammler protokoll;
  base::ThreadPool pool{4, "dap-test"};
  std::unique_ptr<Rohseite> adapter;
  std::unique_ptr<DapGegenstelle> g;
};

TEST_F(DapGegenstelleTest, AnfragenZaehlenAbEinsUndLassenLeereArgumenteWeg) {
  g->Starte();
  g->Starte();  // kein zweiter Leser: jede Antwort käme sonst höchstens einmal an
  auto a1 = g->FrageAsync("threads");
  EXPECT_EQ(adapter->Naechste(), R"({"seq":1,"type":"request","command":"threads"})");
  auto a2 = g->FrageAsync("next", RohJson());
  EXPECT_EQ(adapter->Naechste(), R"({"seq":2,"type":"request","command":"next"})");
  auto a3 = g->FrageAsync("scopes", DapJson::ScopesArguments().AlsRoh(ScopesArguments{7}));
  EXPECT_EQ(adapter->Naechste(),
            R"({"seq":3,"type":"request","command":"scopes","arguments":{"frameId":7}})");
  auto a4 = g->FrageAsync("evaluate", RohJson::AusText("null"));
  EXPECT_EQ(adapter->Naechste(), R"({"seq":4,"type":"request","command":"evaluate","arguments":null})");

  adapter->Sende(Antwort(3, R"(,"seq":99,"command":"x","success":true,"body":{"scopes":[]})"));
  adapter->Sende(Antwort(1, R"(,"success":true)"));
  adapter->Sende(Antwort(4, R"(,"success":true,"body":null)"));
  adapter->Sende(Antwort(2, R"(,"success":true,"body":{"a":[1,2.50]})"));
  EXPECT_EQ(Ausgang(a1), "(nichts)");
  EXPECT_EQ(Ausgang(a2), R"({"a":[1,2.50]})");
  EXPECT_EQ(Ausgang(a3), R"({"scopes":[]})");
  EXPECT_EQ(Ausgang(a4), "null");
  EXPECT_TRUE(Protokoll().empty());
}

// Sendet jeder Thread zugleich, gehen die Nummern trotzdem in steigender Folge hinaus.
TEST_F(DapGegenstelleTest, NummernSteigenAuchBeiSendernAufVielenThreads) {
  g->Starte();
  constexpr int kThreads = 4, kJe = 50;
  std::vector<std::thread> sender;
  for (int t = 0; t < kThreads; ++t)
    sender.emplace_back([&] {
      for (int i = 0; i < kJe; ++i)
        (void)g->FrageAsync("threads");
    });
  for (auto& t : sender)
    t.join();
  for (int seq = 1; seq <= kThreads * kJe; ++seq)
    ASSERT_EQ(adapter->Naechste(),
              R"({"seq":)" + std::to_string(seq) + R"(,"type":"request","command":"threads"})");
}

TEST_F(DapGegenstelleTest, AblehnungenTragenDenTextDesAdapters) {
  struct Fall {
    std::string rest;
    std::string erwartet;
  };
  const std::string lang(70000, 'x');
  const std::vector<Fall> faelle = {
      {R"(,"success":false,"body":{"error":{"format":"{a} und {b} {a}","variables":{"a":"eins","b":2}}})",
       "launch: eins und {b} eins"},
      {R"(,"success":false,"message":"oben","body":{"error":{"format":"","variables":{}}})", "launch: oben"},
      {R"(,"success":false,"message":"oben","body":{"error":{"format":"unten"}})", "launch: unten"},
      {R"(,"success":false,"message":"")", "launch: Der Adapter lehnt ab (ohne Text)."},
      {R"(,"success":"true","body":{})", "launch: Der Adapter lehnt ab (ohne Text)."},
      {R"(,"message":"ohne success")", "launch: ohne success"},
      {R"(,"success":false,"message":")" + lang + R"(")", "launch: " + lang.substr(0, 65536) + "…"},
  };
  g->Starte();
  for (const auto& f : faelle) {
    auto a = g->FrageAsync("launch");
    const std::string gesendet = adapter->Naechste();
    const auto seq = RohJson::AusText(gesendet).Wert().Finde("seq")->AlsInt64();
    adapter->Sende(Antwort(*seq, f.rest));
    EXPECT_EQ(Ausgang(a), f.erwartet) << f.rest.substr(0, 100);
  }
}

TEST_F(DapGegenstelleTest, FremdeUndDoppelteAntwortenWerdenStillUebergangen) {
  g->Starte();
  auto a = g->FrageAsync("threads");
  adapter->Naechste();
  adapter->Sende(Antwort(42, R"(,"success":true)"));
  adapter->Sende(R"({"type":"response","request_seq":1.0,"success":true})");
  adapter->Sende(R"({"type":"response","request_seq":"1","success":true})");
  adapter->Sende(R"({"type":"response","success":true})");
  adapter->Sende(Antwort(1, R"(,"success":true,"body":1)"));
  adapter->Sende(Antwort(1, R"(,"success":false)"));
  EXPECT_EQ(Ausgang(a), "1");
  // Die Antwort auf die zweite Anfrage zeigt, dass alles davor gelesen ist.
  auto b = g->FrageAsync("threads");
  adapter->Naechste();
  adapter->Sende(Antwort(2, R"(,"success":true,"body":2)"));
  EXPECT_EQ(Ausgang(b), "2");
  EXPECT_TRUE(Protokoll().empty());
}

TEST_F(DapGegenstelleTest, AbbruchSendetNichtsUndDieSpaeteAntwortVerfaellt) {
  g->Starte();
  std::stop_source quelle;
  auto a = g->FrageAsync("evaluate", {}, quelle.get_token());
  adapter->Naechste();
  quelle.request_stop();
  EXPECT_EQ(Ausgang(a), "abgebrochen");
  adapter->Sende(Antwort(1, R"(,"success":true,"body":1)"));

  std::stop_source schon;
  schon.request_stop();
  EXPECT_EQ(Ausgang(g->FrageAsync("evaluate", {}, schon.get_token())), "abgebrochen");
  EXPECT_EQ(Ausgang(g->FrageAsync("")), "ArgumentFehler befehl");

  auto b = g->FrageAsync("threads");
  // Hätte der Abbruch etwas geschrieben, stünde es hier vor der nächsten Anfrage.
  EXPECT_EQ(adapter->Naechste(), R"({"seq":2,"type":"request","command":"threads"})");
  adapter->Sende(Antwort(2, R"(,"success":true,"body":2)"));
  EXPECT_EQ(Ausgang(b), "2");
  EXPECT_TRUE(Protokoll().empty());
}

TEST_F(DapGegenstelleTest, GegenanfragenWerdenBeantwortet) {
  g->Behandle("runInTerminal", [](const RohJson& argumente, std::stop_token) {
    return Aufgabe<Ergebnis>::Fertig(RohJson::AusText(R"({"processId":)" + argumente.AlsText() + "}"));
  });
  g->Behandle("leer", [](const RohJson& argumente, std::stop_token) {
    EXPECT_FALSE(argumente.HatWert());
    return Aufgabe<Ergebnis>::Fertig(std::nullopt);
  });
  g->Behandle("null", [](const RohJson&, std::stop_token) {
    return Aufgabe<Ergebnis>::Fertig(RohJson::AusText("null"));
  });
  g->Behandle("ablehnen", [](const RohJson&, std::stop_token) -> Aufgabe<Ergebnis> {
    throw DapFehler("ablehnen", "Nicht hier.");
  });
  g->Behandle("kaputt", [](const RohJson&, std::stop_token) {
    return Aufgabe<Ergebnis>::Fehlgeschlagen(std::make_exception_ptr(std::runtime_error("roh")));
  });
  g->Behandle("eigen", [](const RohJson&, std::stop_token) -> Aufgabe<Ergebnis> {
    throw base::EaFehler("Platte voll.");
  });
  g->Starte();
  struct Fall {
    std::string befehl;
    std::string rest;
  };
  const std::vector<Fall> faelle = {
      {"runInTerminal", R"("success":true,"command":"runInTerminal","body":{"processId":[1,"\u00E4"]})"},
      {"leer", R"("success":true,"command":"leer")"},
      {"null", R"("success":true,"command":"null","body":null)"},
      {"ablehnen", R"("success":false,"command":"ablehnen","message":"Nicht hier.")"},
      {"kaputt", R"("success":false,"command":"kaputt","message":"runtime_error: roh")"},
      {"eigen", R"("success":false,"command":"eigen","message":"EaFehler: Platte voll.")"},
      {"fremd", R"("success":false,"command":"fremd","message":"Unbekannter Befehl \u201Efremd\u201C.")"},
  };
  std::int64_t seq = 0;
  for (const auto& f : faelle) {
    const std::string argumente = f.befehl == "runInTerminal" ? R"(,"arguments":[1,"ä"])" : "";
    adapter->Sende(R"({"seq":)" + std::to_string(100 + seq) + R"(,"type":"request","command":")" + f.befehl +
                   "\"" + argumente + "}");
    ++seq;
    EXPECT_EQ(adapter->Naechste(), R"({"seq":)" + std::to_string(seq) +
                                       R"(,"type":"response","request_seq":)" + std::to_string(99 + seq) +
                                       "," + f.rest + "}");
  }
  // Antworten und Anfragen teilen den Zähler.
  auto a = g->FrageAsync("threads");
  EXPECT_EQ(adapter->Naechste(), R"({"seq":8,"type":"request","command":"threads"})");
}

TEST_F(DapGegenstelleTest, HoechstensVierundsechzigGegenanfragenZugleich) {
  constexpr int kMax = DapGegenstelle::kOffeneAnfragenMax;
  std::mutex sperre;
  std::vector<AufgabenQuelle<void>> freigaben;
  std::atomic<int> gestartet{0};
  g->Behandle("warte", [&](const RohJson&, std::stop_token) {
    AufgabenQuelle<void> freigabe;
    {
      std::lock_guard s(sperre);
      freigaben.push_back(freigabe);
    }
    ++gestartet;
    return freigabe.Aufgabe().Dann([] { return Ergebnis(); });
  });
  g->Starte();
  for (int i = 1; i <= kMax + 1; ++i)
    adapter->Sende(R"({"seq":)" + std::to_string(i) + R"(,"type":"request","command":"warte"})");
  EXPECT_EQ(adapter->Naechste(),
            R"({"seq":1,"type":"response","request_seq":)" + std::to_string(kMax + 1) +
                R"(,"success":false,"command":"warte","message":"Zu viele offene Anfragen."})");
  ASSERT_TRUE(WarteBis([&] { return gestartet.load() == kMax; }));
  {
    std::lock_guard s(sperre);
    freigaben.front().VersucheSetzeErgebnis();
  }
  const std::string antwort = adapter->Naechste();
  EXPECT_NE(antwort.find(R"("success":true)"), std::string::npos) << antwort;
  adapter->Sende(R"({"seq":500,"type":"request","command":"warte"})");
  EXPECT_TRUE(WarteBis([&] { return gestartet.load() == kMax + 1; }));
  std::lock_guard s(sperre);
  for (auto& f : freigaben)
    f.VersucheSetzeErgebnis();
}

TEST_F(DapGegenstelleTest, EreignisseLaufenDerReiheNachAufDemLesethread) {
  std::vector<std::string> gesehen;
  std::thread::id leser;
  std::atomic<int> anzahl{0};
  g->BeiEreignis("output", [&](const RohJson& body) {
    leser = std::this_thread::get_id();
    gesehen.push_back(body.HatWert() ? body.AlsText() : "(nichts)");
    ++anzahl;
  });
  g->BeiEreignis("kaputt", [](const RohJson&) { throw std::logic_error("Ereignis kaputt."); });
  g->Starte();
  adapter->Sende(R"({"seq":1,"type":"event","event":"output","body":{"n":1}})");
  adapter->Sende(R"({"seq":2,"type":"event","event":"ohneBehandler","body":{}})");
  adapter->Sende(R"({"seq":3,"type":"event","event":"kaputt"})");
  adapter->Sende(R"({"seq":4,"type":"event","event":"Output","body":{"n":0}})");
  adapter->Sende(R"({"seq":5,"type":"event","event":"output"})");
  adapter->Sende(R"({"seq":6,"type":"event","event":"output","body":null})");
  ASSERT_TRUE(WarteBis([&] { return anzahl.load() == 3; }));
  EXPECT_EQ(gesehen, (std::vector<std::string>{R"({"n":1})", "(nichts)", "null"}));
  EXPECT_NE(leser, std::this_thread::get_id());
  EXPECT_EQ(Protokoll(), (std::vector<std::string>{"Ereignis kaputt: logic_error: Ereignis kaputt."}));
}

TEST_F(DapGegenstelleTest, UnbrauchbareNachrichtenWerdenProtokolliertUndVerworfen) {
  g->Starte();
  const std::vector<std::string> nachrichten = {
      "{kein json",
      "[1,2]",
      R"({"seq":1})",
      R"({"type":3})",
      R"({"type":"antwort"})",
      R"({"type":"event","event":5})",
      R"({"type":"request","command":"x"})",
      R"({"type":"request","seq":1.5,"command":"x"})",
      R"({"type":"request","seq":1})",
      std::string(70, '[') + std::string(70, ']'),
  };
  for (const auto& n : nachrichten)
    adapter->Sende(n);
  adapter->SendeBytes("Content-Length: x\r\n\r\n");
  // Nach dem Rahmenfehler liest der Leser weiter.
  auto a = g->FrageAsync("threads");
  adapter->Naechste();
  adapter->Sende(Antwort(1, R"(,"success":true,"body":1)"));
  EXPECT_EQ(Ausgang(a), "1");
  const std::vector<std::string> erwartet = {
      "Kein gültiges JSON.",
      "Keine Nachricht nach DAP.",
      "Keine Nachricht nach DAP.",
      "Keine Nachricht nach DAP.",
      "Unbekannte oder unvollständige Nachricht.",
      "Unbekannte oder unvollständige Nachricht.",
      "Unbekannte oder unvollständige Nachricht.",
      "Unbekannte oder unvollständige Nachricht.",
      "Unbekannte oder unvollständige Nachricht.",
      "Kein gültiges JSON.",
  };
  auto zeilen = Protokoll();
  ASSERT_GE(zeilen.size(), erwartet.size() + 1);
  EXPECT_EQ(std::vector<std::string>(zeilen.begin(), zeilen.begin() + erwartet.size()), erwartet);
  EXPECT_TRUE(zeilen[erwartet.size()].starts_with("Rahmen: ")) << zeilen[erwartet.size()];
  // Keine dieser Nachrichten wurde beantwortet.
  auto b = g->FrageAsync("threads");
  EXPECT_EQ(adapter->Naechste(), R"({"seq":2,"type":"request","command":"threads"})");
}

TEST_F(DapGegenstelleTest, TrennungLaesstJedeOffeneAnfrageEinmalScheitern) {
  std::atomic<int> gerufen{0};
  std::atomic<bool> abgebrochen{false};
  std::atomic<bool> behandlerLaeuft{false};
  g->Behandle("warte", [&](const RohJson&, std::stop_token token) {
    auto quelle = std::make_shared<AufgabenQuelle<Ergebnis>>();
    auto rueckruf =
        std::make_shared<std::stop_callback<std::function<void()>>>(token, std::function<void()>([&, quelle] {
                                                                      abgebrochen = true;
                                                                      quelle->VersucheSetzeAbgebrochen();
                                                                    }));
    behandlerLaeuft = true;
    return quelle->Aufgabe().Danach([rueckruf](const Aufgabe<Ergebnis>& a) { return a; });
  });
  auto abo1 = g->Getrennt().Abonniere([&] {
    ++gerufen;
    throw std::runtime_error("Abonnent kaputt.");
  });
  auto abo2 = g->Getrennt().Abonniere([&] { ++gerufen; });
  auto abo3 = g->Getrennt().Abonniere([&] { gerufen += 100; });
  abo3.Beende();
  g->Starte();
  adapter->Sende(R"({"seq":1,"type":"request","command":"warte"})");
  ASSERT_TRUE(WarteBis([&] { return behandlerLaeuft.load(); }));
  std::vector<Aufgabe<RohJson>> offen = {g->FrageAsync("a"), g->FrageAsync("b"), g->FrageAsync("c")};
  for (int i = 0; i < 3; ++i)
    adapter->Naechste();
  adapter->Schliesse();
  for (std::size_t i = 0; i < offen.size(); ++i)
    EXPECT_EQ(Ausgang(offen[i]),
              std::string(1, char('a' + i)) + " getrennt: Der Debug-Adapter ist getrennt.");
  EXPECT_TRUE(WarteBis([&] { return abgebrochen.load(); }));
  EXPECT_TRUE(g->IstGetrennt());
  // Die Abonnenten hören nach den offenen Anfragen davon.
  EXPECT_TRUE(WarteBis([&] { return gerufen.load() == 2; }));
  EXPECT_EQ(Ausgang(g->FrageAsync("d")), "d getrennt: Der Debug-Adapter ist getrennt.");
  // Wer spät abonniert, wird sofort gerufen; der Abbau meldet nicht noch einmal.
  auto spaet = g->Getrennt().Abonniere([&] { gerufen += 10; });
  g->Dispose();
  EXPECT_EQ(gerufen.load(), 12);
  EXPECT_TRUE(protokoll.WarteAuf("[dap] Getrennt: Abonnent kaputt."));
}

TEST_F(DapGegenstelleTest, DisposeTrenntOhneLeserUndSchreibtNichtsMehr) {
  auto a = g->FrageAsync("initialize");
  EXPECT_EQ(adapter->Naechste(), R"({"seq":1,"type":"request","command":"initialize"})");
  g->Dispose();
  EXPECT_EQ(Ausgang(a), "initialize getrennt: Der Debug-Adapter ist getrennt.");
  EXPECT_EQ(Ausgang(g->FrageAsync("threads")), "threads getrennt: Der Debug-Adapter ist getrennt.");
  EXPECT_TRUE(adapter->WarteAufEnde());
}

// Ein Debug-Adapter, der auf einem Port hört: ein Socket trägt beide Richtungen.
TEST(DapGegenstelle, UeberTcpMitEinemStromFuerBeideRichtungen) {
  auto hoerer = base::SocketHoerer::HoereTcp();
  std::shared_ptr<base::Datenstrom> ide = base::Socket::VerbindeTcp("127.0.0.1", hoerer->Port(), Frist());
  std::shared_ptr<base::Datenstrom> seite = hoerer->Nimm(Frist());
  ASSERT_TRUE(seite);
  Rohseite adapter(seite);
  DapGegenstelle g(ide, ide);
  std::atomic<int> ereignisse{0};
  g.BeiEreignis("initialized", [&](const RohJson&) { ++ereignisse; });
  g.Starte();
  auto a =
      g.FrageAsync("initialize", DapJson::InitializeRequestArguments().AlsRoh(InitializeRequestArguments{
                                     "velmor", {}, "x", {}, false, false, {}, false, false, false, false}));
  EXPECT_EQ(adapter.Naechste(),
            R"({"seq":1,"type":"request","command":"initialize","arguments":{"clientID":)"
            R"("velmor","adapterID":"x","linesStartAt1":false,"columnsStartAt1":false,)"
            R"("supportsVariableType":false,"supportsVariablePaging":false,)"
            R"("supportsRunInTerminalRequest":false,"supportsStartDebuggingRequest":false}})");
  adapter.Sende(R"({"seq":1,"type":"response","request_seq":1,"success":true,"body":{}})");
  adapter.Sende(R"({"seq":2,"type":"event","event":"initialized"})");
  EXPECT_EQ(Ausgang(a), "{}");
  EXPECT_TRUE(WarteBis([&] { return ereignisse.load() == 1; }));
  g.Dispose();
  EXPECT_TRUE(adapter.WarteAufEnde());
}

// Wer während der Trennung fragt, bleibt nie hängen: jede Anfrage endet, mit Antwort oder getrennt.
TEST_F(DapGegenstelleTest, KeineAnfrageBleibtBeiEinerTrennungOffen) {
  g->Starte();
  constexpr int kThreads = 4;
  constexpr int kJe = 200;
  std::vector<std::vector<Aufgabe<RohJson>>> aufgaben(kThreads);
  std::vector<std::thread> threads;
  std::atomic<int> bereit{0};
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      ++bereit;
      for (int i = 0; i < kJe; ++i)
        aufgaben[t].push_back(g->FrageAsync("threads"));
    });
  ASSERT_TRUE(WarteBis([&] { return bereit.load() == kThreads; }));
  g->Dispose();
  for (auto& t : threads)
    t.join();
  for (const auto& liste : aufgaben)
    for (const auto& a : liste)
      EXPECT_EQ(Ausgang(a), "threads getrennt: Der Debug-Adapter ist getrennt.");
}

TEST(DapGegenstelle, PrueftSeineArgumente) {
  auto [x, y] = SocketPaar();
  EXPECT_THROW(DapGegenstelle(nullptr, x), base::ArgumentNullFehler);
  EXPECT_THROW(DapGegenstelle(x, nullptr), base::ArgumentNullFehler);
  DapGegenstelle g(x, x);
  const std::vector<Argumentfall> faelle = {
      {[&] { g.Behandle("", [](const RohJson&, std::stop_token) { return Aufgabe<Ergebnis>::Fertig({}); }); },
       "befehl"},
      {[&] { g.Behandle("x", {}); }, "behandler"},
      {[&] { g.BeiEreignis("", [](const RohJson&) {}); }, "ereignis"},
      {[&] { g.BeiEreignis("x", {}); }, "behandler"},
  };
  ErwarteArgumentfehler(faelle);
}

}  // namespace
}  // namespace velmor::protocols
