/*
 * Exercises RpcGegenstelle, a JSON-RPC 2.0 peer over byte streams, from three sides: two peers
 * talking to each other, one peer against hand-written frames, and peers on pipes or sockets that
 * break. Handlers are registered first, then Starte begins reading; notifications are handled one
 * after the other on one thread, while requests run on the pool and may be answered in any order.
 * Because of that, tests prove "nothing happened" by sending a further request and checking that
 * its reply is the next one. Waits for replies are bounded by helpers, and many expectations
 * compare the exact text on the wire.
 */
#include "protocols/RpcGegenstelle.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/JsonSchreiber.h"
#include "base/ThreadPool.h"
#include "protocols/LspJson.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::protocols {
namespace {

using base::Aufgabe;
using base::AufgabenQuelle;
using base::JsonWert;
using namespace testhilfe;

RohJson Zahl(int wert) {
  return RohJson(JsonWert::Zahl(wert));
}

// The id is inserted as raw JSON, so a text id must be passed with its quotes, while 9 or null go
// in bare. KodiereText supplies the quotes and escapes of the message, which makes umlauts and
// typographic quotes match the wire text.
std::string Fehlerantwort(std::string_view id, int code, std::string_view text) {
  return R"({"jsonrpc":"2.0","id":)" + std::string(id) + R"(,"error":{"code":)" + std::to_string(code) +
         R"(,"message":)" + base::KodiereText(text) + "}}";
}

// The search resumes at the place just replaced, so wert must not contain muster and muster must
// not be empty, or the loop would not end. With wert "2", the text 1{id}0 becomes 120.
std::string Ersetze(std::string text, std::string_view muster, std::string_view wert) {
  for (auto stelle = text.find(muster); stelle != std::string::npos; stelle = text.find(muster, stelle))
    text.replace(stelle, muster.size(), wert);
  return text;
}

// Quellen, die ein Behandler offen hält, bis sein Token auslöst.
// Zählt nebenbei, wie oft ein Rückruf des Tokens außerhalb des Pools lief.
struct Offenhalter {
  // The pool is held by reference and must outlive the holder, since callbacks ask it whether they
  // run on one of its threads.
  explicit Offenhalter(base::ThreadPool& p) : pool(p) {}
  base::ThreadPool& pool;
  std::mutex sperre;
  std::vector<AufgabenQuelle<RohJson>> quellen;
  std::atomic<int> ausserhalb{0};
  // Zuletzt, damit der Abbau zuerst auf laufende Rückrufe wartet.
  std::vector<std::unique_ptr<std::stop_callback<std::function<void()>>>> rueckrufe;
  // Returns a task that no one here ever completes with a value; it ends through the bound token.
  // Keeping a copy of the source in quellen holds it open after the handler has returned.
  Aufgabe<RohJson> Bis(std::stop_token token) {
    AufgabenQuelle<RohJson> q;
    q.BindeAbbruch(token);
    std::lock_guard s(sperre);
    // A stop_callback can be neither copied nor moved, hence the unique_ptr inside the vector. If
    // the token has already fired, the callback runs right here in the constructor while sperre is
    // held, so it must not take that lock itself.
    rueckrufe.push_back(std::make_unique<std::stop_callback<std::function<void()>>>(
        token, std::function<void()>([this] { ausserhalb += pool.LaeuftHier() ? 0 : 1; })));
    quellen.push_back(q);
    return q.Aufgabe();
  }
};

// Zwei Gegenstellen über ein Socketpaar, jede mit eigenem Protokoll, beide auf einem eigenen Pool.
class ZweiGegenstellen : public ::testing::Test {
 protected:
  ZweiGegenstellen() {
    auto [x, y] = SocketPaar();
    a = std::make_unique<RpcGegenstelle>(x, x, protokollA.Funktion(), &pool);
    b = std::make_unique<RpcGegenstelle>(y, y, protokollB.Funktion(), &pool);
  }
  // Starting is separate from construction so that each test can register its handlers before the
  // first message is read.
  void Starte() {
    a->Starte();
    b->Starte();
  }

  Protokollsammler protokollA, protokollB;
  // Members are destroyed in reverse order, so the peers declared after the pool and the
  // collectors go first, while what they use still exists.
  base::ThreadPool pool{4, "rpc-test"};
  std::unique_ptr<RpcGegenstelle> a, b;
};

// Eine Gegenstelle gegen eine Gegenseite, die Rahmen von Hand schreibt.
class GegenRohseite : public ::testing::Test {
 protected:
  // One socket serves the peer for both reading and writing, and the other end belongs to the raw
  // side. The echo handler is what BisZumSchluss relies on; Starte is left to the test.
  GegenRohseite() {
    auto [x, y] = SocketPaar();
    roh = std::make_unique<Rohseite>(x);
    g = std::make_unique<RpcGegenstelle>(y, y, protokoll.Funktion(), &pool);
    g->BehandleRoh("echo", [](RohJson p, std::stop_token) { return p; });
  }
  // Schickt eine Anfrage, deren Antwort zeigt, dass alles davor verarbeitet ist, und gibt die
  // Antworten bis einschließlich ihrer zurück, sortiert (Antworten kommen in Fertigstellungsfolge).
  std::vector<std::string> BisZumSchluss(std::size_t davor) {
    // davor is the number of replies expected besides the closing one, so davor + 1 frames are
    // read. Naming too few leaves a reply in the stream that the next read would mistake for its
    // own. Callers must sort their expected list as well.
    roh->Sende(R"({"jsonrpc":"2.0","id":"schluss","method":"echo","params":0})");
    std::vector<std::string> antworten;
    for (std::size_t i = 0; i <= davor; ++i)
      antworten.push_back(roh->Naechste());
    std::sort(antworten.begin(), antworten.end());
    return antworten;
  }

  static constexpr std::string_view kSchluss = R"({"jsonrpc":"2.0","id":"schluss","result":0})";
  Protokollsammler protokoll;
  base::ThreadPool pool{2, "rpc-test"};
  std::unique_ptr<Rohseite> roh;
  std::unique_ptr<RpcGegenstelle> g;
};

// p is taken by value so that it lives in the coroutine frame across the co_await; the references
// must outlive the coroutine. For {3, 3} the question back sends 3, gets 30 and the result is {33,
// 4}.
VELMOR_OHNE_FUNKTIONSPRUEFUNG Aufgabe<Position> VerschiebeMitGegenfrage(
    RpcGegenstelle& zurueck, Position p, base::ThreadPool& pool, std::atomic<int>& ausserhalbDesPools) {
  // This checks the thread on which the handler begins. Where the coroutine continues after the
  // co_await is not examined.
  if (!pool.LaeuftHier())
    ++ausserhalbDesPools;
  RohJson zehnfach = co_await zurueck.FrageAsync("gegenfrage", Zahl(p.Line));
  co_return Position{p.Line + *zehnfach.Wert().AlsInt32(), p.Character + 1};
}

TEST_F(ZweiGegenstellen, AnfragenLaufenInBeideRichtungenAuchVerschachtelt) {
  const auto& position = LspJson::Fuer<Position>();
  std::atomic<int> ausserhalbDesPools{0};
  a->BehandleRoh("gegenfrage", [&](RohJson p, std::stop_token) {
    if (!pool.LaeuftHier())
      ++ausserhalbDesPools;
    return Zahl(*p.Wert().AlsInt32() * 10);
  });
  // The handler for a request from a asks a question back over the same connection before it
  // answers. This would deadlock if a request kept the reading thread busy until its reply was
  // ready.
  b->Behandle("verschiebe", position, position, [&](Position p, std::stop_token) {
    return VerschiebeMitGegenfrage(*b, p, pool, ausserhalbDesPools);
  });
  Starte();

  // Je Seite höchstens 2 × kAnzahl gleichzeitig offene Anfragen, sicher unter der Grenze von 64, auch
  // wenn der Pool unter Last langsam abarbeitet.
  constexpr int kAnzahl = 24;
  std::vector<Aufgabe<Position>> hin;
  std::vector<Aufgabe<RohJson>> her;
  // Every request is sent before the first one is awaited, so 24 are under way in each direction
  // while b adds up to 24 nested ones of its own.
  for (int i = 0; i < kAnzahl; ++i) {
    hin.push_back(a->FrageAsync("verschiebe", Position{i, i}, position, position));
    her.push_back(b->FrageAsync("gegenfrage", Zahl(i)));
  }
  for (int i = 0; i < kAnzahl; ++i) {
    // For i = 5 the nested question yields 50, so the reply is {55, 6}, while the direct question
    // gives 50. A reply given to the wrong request would show up as another number.
    EXPECT_EQ(Fertig(hin[i]).Ergebnis(), (Position{11 * i, i + 1}));
    EXPECT_EQ(Fertig(her[i]).Ergebnis().AlsText(), std::to_string(10 * i));
  }
  EXPECT_EQ(ausserhalbDesPools.load(), 0);
  EXPECT_TRUE(protokollA.Zeilen().empty());
  EXPECT_TRUE(protokollB.Zeilen().empty());
}

TEST_F(ZweiGegenstellen, MeldungenKommenDerReiheNachAufEinemThread) {
  // These containers have no lock. The notification handlers fill them on one thread, and the
  // handler of "stand" reads them only after those have finished; the test thread sees nothing but
  // the JSON built there.
  std::vector<int> zahlen;
  std::set<std::thread::id> threads;
  std::vector<std::string> sonstige;
  b->BeiMeldung("zahl", LspJson::Fuer<std::int32_t>(), [&](std::int32_t z) {
    zahlen.push_back(z);
    threads.insert(std::this_thread::get_id());
  });
  b->BeiMeldungRoh("wirft", [](RohJson) { throw base::UngueltigeOperationFehler("Kaputt."); });
  b->SonstigeMeldung([&](const std::string& methode, const RohJson& p) {
    sonstige.push_back(methode + " " + p.AlsText());
    threads.insert(std::this_thread::get_id());
  });
  // Die Anfrage läuft erst, wenn alle Meldungen davor verarbeitet sind.
  b->BehandleRoh("stand", [&](RohJson, std::stop_token) {
    base::JsonSchreiber s;
    s.BeginneObjekt();
    s.SchreibeName("reihe");
    // Two runs of 250 numbers make 500. The throwing notification and the null one between them
    // must add nothing and must not stop the second run from arriving in order.
    bool inOrdnung = zahlen.size() == 500;
    for (std::size_t i = 0; i < zahlen.size(); ++i)
      inOrdnung = inOrdnung && zahlen[i] == static_cast<int>(i);
    s.SchreibeWahrheitswert(inOrdnung);
    s.SchreibeName("threads");
    s.SchreibeZahl(threads.size());
    s.SchreibeName("testthread");
    // Despite the name written above, the id compared is that of the thread running this request
    // handler. The expected false therefore says that requests do not run on the thread that
    // handles notifications.
    s.SchreibeWahrheitswert(threads.contains(std::this_thread::get_id()));
    s.SchreibeName("sonstige");
    s.BeginneFeld();
    for (const auto& t : sonstige)
      s.SchreibeText(t);
    s.BeendeFeld();
    s.BeendeObjekt();
    return RohJson::AusText(s.Nimm());
  });
  Starte();

  for (int i = 0; i < 250; ++i)
    a->Melde("zahl", i, LspJson::Fuer<std::int32_t>());
  // An exception from a notification handler has no reply to travel in, so it can only be logged;
  // the connection carries on.
  a->Melde("wirft", RohJson::AusText("{}"));
  a->Melde("zahl", RohJson(JsonWert()));  // null: typisierte Parameter fehlen
  a->Melde("frei", RohJson::AusText(R"({"x":[1,2.50]})"));
  for (int i = 250; i < 500; ++i)
    a->Melde("zahl", i, LspJson::Fuer<std::int32_t>());
  auto stand = Fertig(a->FrageAsync("stand", RohJson(JsonWert())));
  EXPECT_EQ(stand.Ergebnis().AlsText(),
            R"({"reihe":true,"threads":1,"testthread":false,"sonstige":["frei {\u0022x\u0022:[1,2.50]}"]})");
  EXPECT_TRUE(protokollB.WarteAuf("[jsonrpc] Meldung wirft: UngueltigeOperationFehler: Kaputt."));
  EXPECT_TRUE(protokollB.WarteAuf("[jsonrpc] Meldung zahl: JsonRpcFehler: Die Parameter fehlen."));
}

TEST_F(ZweiGegenstellen, FehlerDerBehandlerWerdenFehlerantworten) {
  // A lambda that only throws would be deduced as returning void, so the return type is spelled
  // out here and in its neighbours.
  b->BehandleRoh("rpcfehler",
                 [](RohJson, std::stop_token) -> RohJson { throw JsonRpcFehler(123, "Eigener Fehler."); });
  b->BehandleRoh("argument",
                 [](RohJson, std::stop_token) -> RohJson { throw base::ArgumentFehler("Falsch.", "x"); });
  b->BehandleRoh("abbruch", [](RohJson, std::stop_token) -> RohJson { throw base::AbgebrochenFehler(); });
  b->BehandleRoh("std", [](RohJson, std::stop_token) -> RohJson { throw std::runtime_error("roh"); });
  // Here the handler returns normally and the failure sits in the task. It must lead to the same
  // kind of error reply as a thrown exception.
  b->BehandleRoh("spaeter", [](RohJson, std::stop_token) {
    return Aufgabe<RohJson>::Fehlgeschlagen(std::make_exception_ptr(base::EaFehler("Platte voll.")));
  });
  // The handler succeeds, but a RohJson without a value cannot be written as a result. The asker
  // still gets an error reply instead of waiting for ever.
  b->BehandleRoh("leer", [](RohJson, std::stop_token) { return RohJson(); });
  Starte();

  struct Fall {
    const char* methode;
    std::string erwartet;
  };
  // A JsonRpcFehler keeps its own code and text. Other exceptions become -32603 with the type name
  // in front, and an unknown method is -32601. An AbgebrochenFehler thrown without a cancel
  // request is treated like any other exception.
  const Fall faelle[] = {
      {"rpcfehler", "123 Eigener Fehler."},
      {"argument", "-32603 ArgumentFehler: Falsch."},
      {"abbruch", "-32603 AbgebrochenFehler: Der Vorgang wurde abgebrochen."},
      {"std", "-32603 std::runtime_error: roh"},
      {"spaeter", "-32603 EaFehler: Platte voll."},
      {"leer",
       "-32603 UngueltigeOperationFehler: Ein roher JSON-Wert ohne Inhalt kann nicht geschrieben werden."},
      {"gibtsnicht", "-32601 Unbekannte Methode „gibtsnicht“."},
  };
  for (const auto& f : faelle) {
    auto frage = Fertig(a->FrageAsync(f.methode, RohJson(JsonWert())));
    EXPECT_EQ(Ausgang(frage), f.erwartet) << f.methode;
  }
  // None of the failures may cost the connection; the cases above already share one.
  EXPECT_FALSE(a->IstGetrennt());
}

TEST_F(ZweiGegenstellen, TrennungLaesstOffeneAnfragenEinmalScheiternUndRuftJedenAbonnenten) {
  std::atomic<int> erster{0}, zweiter{0};
  // The first subscriber throws on purpose: the exception must be logged and the second subscriber
  // must still be called.
  auto abo1 = a->Getrennt().Abonniere([&] {
    ++erster;
    throw std::runtime_error("Abonnent kaputt.");
  });
  auto abo2 = a->Getrennt().Abonniere([&] { ++zweiter; });
  int abbestellt = 0;
  {
    // The subscription ends with this block, before anything is started, so its callback must not
    // run at the later separation.
    auto abo3 = a->Getrennt().Abonniere([&] { ++abbestellt; });
  }
  Offenhalter halter(pool);
  // The promise can be fulfilled once only. The second "haengt" further down does not reach this
  // handler, because a is separated by then.
  std::promise<std::stop_token> begonnen;
  b->BehandleRoh("haengt", [&](RohJson, std::stop_token t) {
    // Erst festhalten, dann melden: danach braucht der Behandler den Halter nicht mehr.
    auto offen = halter.Bis(t);
    begonnen.set_value(t);
    return offen;
  });
  Starte();

  auto frage = a->FrageAsync("haengt", RohJson(JsonWert()));
  auto token = begonnen.get_future();
  ASSERT_EQ(token.wait_until(Frist()), std::future_status::ready);
  // Disposing b has two effects checked below: it fires the tokens of b's running handlers, and it
  // closes the stream, whose end a takes as the separation.
  b->Dispose();
  const std::stop_token drueben = token.get();
  EXPECT_TRUE(WarteBis([&] { return drueben.stop_requested(); }));  // der Behandler drüben ist abgebrochen

  EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt.");
  EXPECT_TRUE(protokollA.WarteAuf("[jsonrpc] Getrennt: Abonnent kaputt."));
  EXPECT_TRUE(WarteBis([&] { return zweiter.load() == 1; }));
  EXPECT_TRUE(a->IstGetrennt());

  // After the separation a notification is dropped without an exception, while a request returns a
  // task that has already failed, so no one can wait on a dead connection.
  a->Melde("egal", RohJson(JsonWert()));
  auto spaet = a->FrageAsync("haengt", RohJson(JsonWert()));
  EXPECT_TRUE(spaet.IstFertig());
  EXPECT_EQ(Ausgang(spaet), "-32099 Die Gegenstelle ist getrennt.");
  // Dispose on a peer that is already separated must not announce the separation a second time;
  // both counters stay at 1.
  a->Dispose();
  EXPECT_EQ(erster.load(), 1);
  EXPECT_EQ(zweiter.load(), 1);
  EXPECT_EQ(abbestellt, 0);
  EXPECT_EQ(halter.ausserhalb.load(), 0);
  int nachher = 0;
  // Subscribing after the event calls the handler at once on this thread, which is why a plain int
  // can be checked straight away.
  auto abo4 = a->Getrennt().Abonniere([&] { ++nachher; });
  EXPECT_EQ(nachher, 1);
}

TEST_F(GegenRohseite, AntwortenAufEigeneAnfragen) {
  g->Starte();
  struct Fall {
    std::vector<std::string> antworten;  // {id} steht für die Kennung der Anfrage
    std::string erwartet;
  };
  // The second case offers near misses first: for id 2 these are 2.5, the text "2", 2e0 and a
  // number far beyond 64 bits. None may complete the request; only the plain 2 does. In the error
  // cases a missing or fractional code becomes -32603, a message that is not a text is replaced,
  // and an error that is not an object is ignored in favour of the result. A reply with neither
  // member succeeds without a value.
  const std::vector<Fall> faelle = {
      {{R"({"jsonrpc":"2.0","id":{id},"result":{"a":[1,2.50]}})"}, R"(ergebnis {"a":[1,2.50]})"},
      {{R"({"id":{id}.5,"result":1})", R"({"id":"{id}","result":2})", R"({"id":{id}e0,"result":3})",
        R"({"id":1{id}000000000000000000000,"result":4})", R"({"id":{id},"result":5})"},
       "ergebnis 5"},
      {{R"({"id":{id},"error":{"message":"x"}})"}, "-32603 x"},
      {{R"({"id":{id},"error":{"code":7,"message":5}})"}, "7 Fehler ohne Text."},
      {{R"({"id":{id},"error":{"code":1.5,"message":"m"}})"}, "-32603 m"},
      {{R"({"id":{id},"error":"kein Objekt","result":6})"}, "ergebnis 6"},
      {{R"({"id":{id}})"}, "ohne Ergebnis"},
      {{R"({"id":{id},"result":null})"}, "ergebnis null"},
  };
  const auto& position = LspJson::Fuer<Position>();
  // The peer numbers its requests from 1 in sending order, so counting the cases gives the id each
  // one uses.
  int id = 0;
  for (const auto& f : faelle) {
    ++id;
    const std::string kennung = std::to_string(id);
    auto frage = g->FrageAsync("frage", Position{id, 0}, position, RpcGegenstelle::RohVertrag());
    EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":)" + kennung +
                                   R"(,"method":"frage","params":{"line":)" + kennung +
                                   R"(,"character":0}})");
    for (const auto& antwort : f.antworten)
      roh->Sende(Ersetze(antwort, "{id}", kennung));
    Fertig(frage);
    const std::string ausgang = frage.IstErfolgreich()
                                    ? (frage.Ergebnis().HatWert() ? "ergebnis " + frage.Ergebnis().AlsText()
                                                                  : std::string("ohne Ergebnis"))
                                    : Ausgang(frage);
    EXPECT_EQ(ausgang, f.erwartet) << id;
    // Eine zweite Antwort auf dieselbe Kennung zählt nicht; die nächste Anfrage hat ihre eigene.
    roh->Sende(Ersetze(R"({"id":{id},"result":"doppelt"})", "{id}", kennung));
  }
}

TEST_F(GegenRohseite, AnfragenUndKaputteNachrichtenDerGegenseite) {
  const auto& position = LspJson::Fuer<Position>();
  g->Behandle("position", position, position, [](Position p, std::stop_token) {
    return Position{p.Line + 1, p.Character};
  });
  g->Behandle("dokument", LspJson::Fuer<TextDocumentIdentifier>(), LspJson::Text(),
              [](Verweis<TextDocumentIdentifier> d, std::stop_token) { return d->Uri; });
  g->Starte();

  // Nesting of 64 is still parsed and then refused as not being a message, because it is an array
  // (-32600). One level more is refused by the parser itself (-32700).
  const std::string tief64 = std::string(64, '[') + std::string(64, ']');
  const std::string tief65 = std::string(65, '[') + std::string(65, ']');
  const std::string keinJson = "Kein gültiges JSON (oder tiefer als 64 Stufen).";
  const std::string keineNachricht = "Keine Nachricht nach JSON-RPC 2.0.";
  struct Fall {
    std::string nachricht;
    std::string antwort;  // leer: keine Antwort
  };
  // If no id can be read, an error reply carries null. A batch array is refused as a whole. A
  // message with a result or error member counts as a reply, so it is not answered even when
  // broken, which keeps two peers from sending errors back and forth. The last case, a method that
  // is not a text, gets no answer either.
  const std::vector<Fall> faelle = {
      {R"({"jsonrpc":"2.0","id":"a","method":"echo","params":[1,"ü"]})",
       R"({"jsonrpc":"2.0","id":"a","result":[1,"\u00FC"]})"},
      {R"({"id":7,"method":"position","params":{"line":1,"character":2}})",
       R"({"jsonrpc":"2.0","id":7,"result":{"line":2,"character":2}})"},
      {R"({"id":8,"method":"dokument","params":{"uri":"datei:///a"}})",
       R"({"jsonrpc":"2.0","id":8,"result":"datei:///a"})"},
      {R"({"id":9,"method":"dokument"})", Fehlerantwort("9", -32602, "Die Parameter fehlen.")},
      {R"({"id":10,"method":"dokument","params":null})",
       Fehlerantwort("10", -32602, "Die Parameter fehlen.")},
      {R"({"id":11,"method":"dokument","params":{"uri":5}})",
       Fehlerantwort("11", -32602,
                     "Die Parameter passen nicht: JSON: Das Mitglied „uri“ erwartet einen Text.")},
      {R"({"id":12,"method":"unbekannt"})", Fehlerantwort("12", -32601, "Unbekannte Methode „unbekannt“.")},
      {"kein json", Fehlerantwort("null", -32700, keinJson)},
      {tief65, Fehlerantwort("null", -32700, keinJson)},
      {tief64, Fehlerantwort("null", -32600, keineNachricht)},
      {R"([{"id":1,"method":"echo"}])", Fehlerantwort("null", -32600, keineNachricht)},
      {R"("text")", Fehlerantwort("null", -32600, keineNachricht)},
      {R"({"id":null})", Fehlerantwort("null", -32600, keineNachricht)},
      {R"({})", Fehlerantwort("null", -32600, keineNachricht)},
      // Ohne gültige Kennung ist es eine Meldung; ohne Behandler fällt sie weg.
      {R"({"method":"echo","id":null})", ""},
      {R"({"method":"echo","id":true})", ""},
      // Antworten werden nie beantwortet, auch kaputte nicht.
      {R"({"id":null,"error":{"code":-32600,"message":"x"}})", ""},
      {R"({"error":{"code":-32700,"message":"x"}})", ""},
      {R"({"id":"x","error":{"code":1,"message":"x"}})", ""},
      {R"({"id":99,"error":{"code":1,"message":"x"}})", ""},
      {R"({"id":99,"result":1})", ""},
      {R"({"method":5,"id":3})", ""},
  };
  for (const auto& f : faelle) {
    roh->Sende(f.nachricht);
    // The closing reply is expected in every case. For an empty antwort it must be the only one,
    // which shows that the message before it was passed over in silence.
    std::vector<std::string> erwartet = {std::string(kSchluss)};
    if (!f.antwort.empty())
      erwartet.push_back(f.antwort);
    std::sort(erwartet.begin(), erwartet.end());
    EXPECT_EQ(BisZumSchluss(f.antwort.empty() ? 0 : 1), erwartet) << f.nachricht;
  }
  // The two lines belong to the error replies whose id is null or absent. Replies with an id that
  // no request is waiting for, such as "x" or 99, leave no trace in the log.
  const auto zeilen = protokoll.Zeilen();
  EXPECT_EQ(zeilen, (std::vector<std::string>{
                        "[jsonrpc] Antwort: Antwort ohne Kennung verworfen.",
                        "[jsonrpc] Antwort: Antwort ohne Kennung verworfen.",
                    }));
}

TEST_F(GegenRohseite, RahmenfehlerWerdenProtokolliertUndDasLesenGehtWeiter) {
  g->Starte();
  // The length is unreadable, but the blank line closes the header, so the next frame can be
  // found. Its {} gets the one reply expected before the closing one.
  roh->SendeBytes("Content-Length: abc\r\n\r\n");
  roh->SendeBytes("Content-Length: 2\r\n\r\n{}");
  std::vector<std::string> erwartet = {Fehlerantwort("null", -32600, "Keine Nachricht nach JSON-RPC 2.0."),
                                       std::string(kSchluss)};
  std::sort(erwartet.begin(), erwartet.end());
  EXPECT_EQ(BisZumSchluss(1), erwartet);
  EXPECT_TRUE(protokoll.WarteAuf("[jsonrpc] Rahmen: "));
}

// Nach TrenneBeiRahmenfehlern trennt der erste Rahmenfehler, sobald er erkannt ist: die offene
// Anfrage scheitert mit seinem Grund, auch wenn die Gegenseite danach nichts mehr sendet und ihren
// Strom offen hält. Eine spätere Anfrage nennt denselben Grund.
TEST_F(GegenRohseite, RahmenfehlerTrenntWennVerlangt) {
  struct Fall {
    const char* name;
    std::string bytes;
    std::string grund;
  };
  // The first text has no blank line after it, so the error must be recognised from the header
  // line alone. The second announces 2^30 bytes against a limit of 2^24 and sends a single one: it
  // must be refused by the announced length, not after waiting for the content.
  const Fall faelle[] = {
      {"Müll", "Das ist kein Rahmen\r\n", "Eine Kopfzeile hat keinen Doppelpunkt."},
      {"ein Gigabyte angekündigt", "Content-Length: 1073741824\r\n\r\n{",
       "Die Nachricht hat 1073741824 Bytes, erlaubt sind 16777216."},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    auto [x, y] = SocketPaar();
    Rohseite seite(x);
    Protokollsammler eigenes;
    // Each case ends its connection, so each builds its own pair of sockets and its own peer; only
    // the pool is shared.
    RpcGegenstelle h(y, y, eigenes.Funktion(), &pool);
    h.TrenneBeiRahmenfehlern();
    std::atomic<int> getrennt{0};
    auto abo = h.Getrennt().Abonniere([&] { ++getrennt; });
    h.Starte();
    auto frage = h.FrageAsync("frage", RohJson(JsonWert()));
    EXPECT_EQ(seite.Naechste(), R"({"jsonrpc":"2.0","id":1,"method":"frage","params":null})");
    // An empty reason before the bytes are sent shows that the one read afterwards comes from
    // them.
    EXPECT_FALSE(h.Trenngrund());
    seite.SendeBytes(f.bytes);
    EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt: " + f.grund);
    EXPECT_TRUE(h.IstGetrennt());
    EXPECT_EQ(h.Trenngrund(), f.grund);
    // Getrennt kommt nach dem Scheitern der offenen Anfragen, auf dem Lesethread.
    const auto frist = Frist();
    while (getrennt.load() == 0 && std::chrono::steady_clock::now() < frist)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(getrennt.load(), 1);
    EXPECT_EQ(Ausgang(Fertig(h.FrageAsync("spaeter", RohJson(JsonWert())))),
              "-32099 Die Gegenstelle ist getrennt: " + f.grund);
    EXPECT_TRUE(eigenes.WarteAuf("[jsonrpc] Rahmen: " + f.grund));
  }
  // Ohne das Verlangen bleibt die Verbindung nach demselben Müll stehen.
  g->Starte();
  // Unlike in the first case above, a blank line follows here. It ends the broken header, so the
  // closing request behind it can be read.
  roh->SendeBytes("Das ist kein Rahmen\r\n\r\n");
  EXPECT_EQ(BisZumSchluss(0), std::vector<std::string>{std::string(kSchluss)});
  EXPECT_FALSE(g->IstGetrennt());
  EXPECT_FALSE(g->Trenngrund());
}

TEST_F(GegenRohseite, AbbruchEinerEigenenAnfrageSendetGenauEinCancelRequest) {
  g->Starte();
  std::stop_source abbruch;
  auto frage = g->FrageAsync("lang", Zahl(1), abbruch.get_token());
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":1,"method":"lang","params":1})");
  abbruch.request_stop();
  // The task ends as cancelled at once, without waiting for the other side, which has not replied
  // yet at this point.
  EXPECT_TRUE(Fertig(frage).IstAbgebrochen());
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","method":"$/cancelRequest","params":{"id":1}})");
  // Zu spät, ob als Ergebnis oder als Fehler des Abbruchs (so antwortet clangd): still übergangen.
  roh->Sende(R"({"id":1,"result":5})");
  roh->Sende(R"({"id":1,"error":{"code":-32800,"message":"Request cancelled"}})");

  // Ein schon ausgelöstes Token sendet nichts und verbraucht keine Kennung.
  EXPECT_TRUE(Fertig(g->FrageAsync("lang", Zahl(2), abbruch.get_token())).IstAbgebrochen());

  std::stop_source nachher;
  // This request gets id 2, which proves that the one with the fired token before it took no
  // number and wrote nothing.
  auto beantwortet = g->FrageAsync("kurz", Zahl(3), nachher.get_token());
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":2,"method":"kurz","params":3})");
  roh->Sende(R"({"id":2,"result":"gut"})");
  EXPECT_EQ(Fertig(beantwortet).Ergebnis().AlsText(), R"("gut")");
  // The proof comes with the next read: it must be request 3, not a cancel notification for id 2.
  nachher.request_stop();  // nach der Antwort: nichts mehr zu senden

  auto dritte = g->FrageAsync("kurz", RohJson(JsonWert()));
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":3,"method":"kurz","params":null})");
  roh->Sende(R"({"id":3,"result":null})");
  EXPECT_TRUE(Fertig(dritte).IstErfolgreich());

  // Ohne Wert lässt "params" weg; null bleibt null.
  auto ohne = g->FrageAsync("ohne", RohJson());
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":4,"method":"ohne"})");
  roh->Sende(R"({"id":4,"result":1})");
  EXPECT_TRUE(Fertig(ohne).IstErfolgreich());
  g->Melde("ohne", RohJson());
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","method":"ohne"})");
  // The late replies to id 1 must not be logged, since they are the normal outcome of a cancel
  // that crosses with its answer.
  EXPECT_EQ(protokoll.Zeilen(), std::vector<std::string>{});
}

TEST_F(GegenRohseite, CancelRequestBrichtLaufendeBehandlerAbAuchBeiWiederholterKennung) {
  Offenhalter halter(pool);
  AufgabenQuelle<RohJson> tor;
  g->BehandleRoh("warte", [&](RohJson p, std::stop_token t) {
    // The parameter picks the way to finish: a text waits for tor and ignores its token, a number
    // waits until its token fires. That lets two requests with the same id end separately.
    if (p.Wert().IstText())
      return tor.Aufgabe();
    return halter.Bis(std::move(t));
  });
  std::mutex sperre;
  std::vector<std::string> sonstige;
  g->SonstigeMeldung([&](const std::string& methode, const RohJson& p) {
    std::lock_guard s(sperre);
    sonstige.push_back(methode + " " + (p.HatWert() ? p.AlsText() : "(fehlt)"));
  });
  g->Starte();

  roh->Sende(R"({"id":"a","method":"warte","params":1})");
  // The cancel follows directly behind the request. It must find the request although its handler
  // may not have begun to run yet.
  roh->Sende(R"({"method":"$/cancelRequest","params":{"id":"a"}})");
  EXPECT_EQ(roh->Naechste(), Fehlerantwort(R"("a")", -32800, "Die Anfrage wurde abgebrochen."));

  // Unbekannte Kennungen und kaputte Parameter tun nichts.
  roh->Sende(R"({"method":"$/cancelRequest","params":{"id":"zz"}})");
  roh->Sende(R"({"method":"$/cancelRequest","params":5})");
  roh->Sende(R"({"method":"$/cancelRequest"})");
  EXPECT_EQ(BisZumSchluss(0), (std::vector<std::string>{std::string(kSchluss)}));

  // Die zweite Anfrage mit Kennung 7 bleibt abbrechbar, nachdem die erste fertig ist.
  roh->Sende(R"({"id":7,"method":"warte","params":"tor"})");
  roh->Sende(R"({"id":7,"method":"warte","params":2})");
  // Finishing the first request must remove only its own entry. If entries were cleared by id
  // alone, the cancel for 7 below would find nothing and the second request would hang.
  tor.SetzeErgebnis(Zahl(1));
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":7,"result":1})");
  roh->Sende(R"({"method":"$/cancelRequest","params":{"id":7}})");
  EXPECT_EQ(roh->Naechste(), Fehlerantwort("7", -32800, "Die Anfrage wurde abgebrochen."));

  roh->Sende(R"({"method":"frei"})");
  roh->Sende(R"({"method":"frei","params":null})");
  // The closing reply shows that both notifications have been handled before sonstige is read.
  EXPECT_EQ(BisZumSchluss(0), (std::vector<std::string>{std::string(kSchluss)}));
  std::lock_guard s(sperre);
  // The cancel notifications sent earlier are absent here: the peer consumes them itself, even
  // with an unknown id or broken parameters. An absent params and a null one stay distinguishable.
  EXPECT_EQ(sonstige, (std::vector<std::string>{"frei (fehlt)", "frei null"}));
  EXPECT_EQ(halter.ausserhalb.load(), 0);
}

TEST_F(GegenRohseite, HoechstensVierundsechzigBehandlerZugleich) {
  constexpr int kMax = RpcGegenstelle::kOffeneAnfragenMax;
  // Gate i belongs to the request with id i, and kMax + 2 is the highest id used, so kMax + 3
  // gates are needed; gate 0 stays unused.
  std::vector<AufgabenQuelle<RohJson>> tore(kMax + 3);
  g->BehandleRoh("tor", [&](RohJson p, std::stop_token) { return tore.at(*p.Wert().AlsInt32()).Aufgabe(); });
  g->Starte();

  // The first kMax requests stay open at their gates and use up the limit. The one after them is
  // refused at once, so its error is the first reply although it was sent last.
  for (int i = 1; i <= kMax + 1; ++i)
    roh->Sende(R"({"id":)" + std::to_string(i) + R"(,"method":"tor","params":)" + std::to_string(i) + "}");
  EXPECT_EQ(roh->Naechste(), Fehlerantwort(std::to_string(kMax + 1), -32603, "Zu viele offene Anfragen."));

  // The new request is sent only once the reply to 1 has been read, so a reply on the wire must
  // mean that its place is free again.
  tore[1].SetzeErgebnis(Zahl(1));
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":1,"result":1})");
  const int neu = kMax + 2;
  roh->Sende(R"({"id":)" + std::to_string(neu) + R"(,"method":"tor","params":)" + std::to_string(neu) + "}");

  // The gates open in order, but the pool may finish the replies in any order, so they are
  // compared as sets. With a limit of 64 these are the ids 2 to 64 and 66, again 64 replies.
  std::set<std::string> erwartet, erhalten;
  for (int i = 2; i <= neu; ++i) {
    if (i == kMax + 1)
      continue;
    erwartet.insert(R"({"jsonrpc":"2.0","id":)" + std::to_string(i) + R"(,"result":)" + std::to_string(i) +
                    "}");
    tore[i].SetzeErgebnis(Zahl(i));
  }
  for (std::size_t i = 0; i < erwartet.size(); ++i)
    erhalten.insert(roh->Naechste());
  EXPECT_EQ(erhalten, erwartet);
}

TEST_F(GegenRohseite, ErgebnisseWerdenMitDemVertragGelesen) {
  g->Starte();
  const auto& dokument = LspJson::Fuer<TextDocumentIdentifier>();
  struct Fall {
    std::string ergebnis;
    std::string erwartet;
  };
  // Unknown members are skipped, and null gives an empty reference rather than an error. A result
  // of the wrong type makes the request fail on this side, as a JSON error and not as an error
  // reply from the other side.
  const Fall faelle[] = {
      {R"({"uri":"datei:///a","mehr":[{}]})", "TextDocumentIdentifier { Uri = datei:///a }"},
      {"null", "null"},
      {R"({"uri":5})", "anders: JSON: Das Mitglied „uri“ erwartet einen Text."},
  };
  int id = 0;
  for (const auto& f : faelle) {
    auto frage = g->FrageAsync("dokument", RohJson(JsonWert()), RpcGegenstelle::RohVertrag(), dokument);
    // The request itself is of no interest here, but it must be taken out of the stream, and it
    // also shows that the peer has sent it before the reply goes out.
    roh->Naechste();
    roh->Sende(R"({"id":)" + std::to_string(++id) + R"(,"result":)" + f.ergebnis + "}");
    Fertig(frage);
    const std::string ausgang =
        frage.IstErfolgreich() ? (frage.Ergebnis() ? Druckform(*frage.Ergebnis()) : "null") : Ausgang(frage);
    EXPECT_EQ(ausgang, f.erwartet);
  }
}

TEST(RpcGegenstelleSchreibfehler, EinFehlgeschlagenesSchreibenTrenntUndLaesstDieAnfrageScheitern) {
  // gegen stays open for the whole test, so reading does not end. The separation can come only
  // from the failed write to the pipe, whose reading end is closed below.
  auto [ein, gegen] = SocketPaar();
  int fds[2];
  ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
  ::close(fds[0]);  // niemand liest
  auto aus = std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[1]), "Rohr ohne Leser");
  Protokollsammler protokoll;
  RpcGegenstelle g(ein, aus, protokoll.Funktion());
  int getrennt = 0;
  auto abo = g.Getrennt().Abonniere([&] { ++getrennt; });
  g.Starte();
  auto frage = g.FrageAsync("frage", RohJson(JsonWert()));
  EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt.");
  EXPECT_TRUE(g.IstGetrennt());
  EXPECT_EQ(getrennt, 1);  // auf dem sendenden Thread, also schon jetzt
  // The cause is found in the log, while the request above fails with the plain text of the
  // separation. The comparison covers the whole log, so the failure must be reported once.
  EXPECT_EQ(protokoll.Zeilen(),
            (std::vector<std::string>{"[jsonrpc] Schreiben: Schreiben in „Rohr ohne Leser“ "
                                      "ist fehlgeschlagen: Die Gegenseite ist geschlossen."}));
  // Sending after the separation must neither throw nor try the broken pipe again.
  g.Melde("egal", RohJson(JsonWert()));
}

TEST_F(ZweiGegenstellen, VieleAnfragenZugleichInBeideRichtungenMitAbbruechenImWettlaufMitDerAntwort) {
  // Der Lesethread schließt jede Antwort gleich ab und weckt, wer blockierend wartet: viele Anfragen
  // zugleich von beiden Seiten, jede zweite mit einem Abbruch, der mit ihrer Antwort um die Wette
  // läuft. Jede endet genau einmal, mit ihrem eigenen Wert oder als abgebrochen.
  a->BehandleRoh("echo", [](RohJson p, std::stop_token) { return p; });
  b->BehandleRoh("echo", [](RohJson p, std::stop_token) { return p; });
  Starte();
  constexpr int kThreads = 3;
  constexpr int kRunden = 200;
  std::atomic<int> beantwortet{0}, abgebrochen{0};
  std::mutex fehlerSperre;
  std::vector<std::string> fehler;
  std::vector<std::jthread> threads;
  for (int t = 0; t < 2 * kThreads; ++t) {
    threads.emplace_back([&, t] {
      // Odd t ask from a and even t from b, so three threads press on each side at the same time.
      RpcGegenstelle& fragend = t % 2 ? *a : *b;
      for (int i = 0; i < kRunden; ++i) {
        // Each request has a number of its own, t * 200 + i, so a reply delivered to the wrong
        // asker is recognised.
        const int wert = t * kRunden + i;
        std::stop_source abbruch;
        auto frage = fragend.FrageAsync("echo", Zahl(wert), abbruch.get_token());
        // Odd i are cancelled. Those with i % 4 == 1 yield first, which gives the reply a head
        // start; those with i % 4 == 3 are cancelled immediately, so both outcomes of the race
        // become likely.
        if (i % 2) {
          if (i % 4 == 1)
            std::this_thread::yield();
          abbruch.request_stop();
        }
        std::string ausgang;
        // A cancelled outcome counts only for odd i. For an even i it falls through to the last
        // branch and is recorded as an error.
        if (!frage.Warte(Frist()))
          ausgang = "nicht fertig";
        else if (frage.IstAbgebrochen() && i % 2)
          ++abgebrochen;
        else if (frage.IstErfolgreich() && frage.Ergebnis().Wert().AlsInt32() == wert)
          ++beantwortet;
        else
          ausgang = frage.IstErfolgreich() ? "falsch: " + frage.Ergebnis().AlsText() : Ausgang(frage);
        if (!ausgang.empty()) {
          std::lock_guard sperre(fehlerSperre);
          fehler.push_back(std::to_string(wert) + " " + ausgang);
        }
      }
    });
  }
  // Clearing the vector joins every jthread, so fehler and the counters can be read from here on
  // without the lock.
  threads.clear();
  EXPECT_EQ(fehler, std::vector<std::string>{});
  // There are 2 * 3 * 200 = 1200 requests. The 600 with even i are not cancelled and must all be
  // answered; how many of the rest win the race is open.
  EXPECT_EQ(beantwortet + abgebrochen, 2 * kThreads * kRunden);
  EXPECT_GE(beantwortet.load(), kThreads * kRunden);
  // Nichts blieb hängen: beide Seiten beantworten weiter, der Reihe nach.
  EXPECT_EQ(Fertig(a->FrageAsync("echo", Zahl(-1))).Ergebnis().Wert().AlsInt32(), -1);
  EXPECT_EQ(Fertig(b->FrageAsync("echo", Zahl(-2))).Ergebnis().Wert().AlsInt32(), -2);
  EXPECT_FALSE(a->IstGetrennt());
  EXPECT_FALSE(b->IstGetrennt());
}

TEST(RpcGegenstelleTrennung, GegenseiteSchliesstMittenInDerAntwort) {
  // Das Ende mitten in einer Antwort (im Kopf, vor dem Inhalt, im Inhalt) lässt die wartende Anfrage
  // mit der Trennung scheitern und weckt, wer auf sie wartet.
  const std::string inhalt = R"({"jsonrpc":"2.0","id":1,"result":[1,2,3]})";
  const std::string rahmen = "Content-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n" + inhalt;
  // The cuts fall before any byte, inside the word Content-Length, right after the blank line, and
  // five bytes before the end of the content.
  for (const std::size_t schnitt : {std::size_t{0}, std::size_t{9}, rahmen.find('{'), rahmen.size() - 5}) {
    SCOPED_TRACE(schnitt);
    base::ThreadPool pool{2, "rpc-test"};
    auto [x, y] = SocketPaar();
    Rohseite roh(x);
    RpcGegenstelle g(y, y, {}, &pool);
    g.Starte();
    auto frage = g.FrageAsync("frage", Zahl(1));
    EXPECT_EQ(roh.Naechste(), R"({"jsonrpc":"2.0","id":1,"method":"frage","params":1})");
    if (schnitt > 0)
      roh.SendeBytes(rahmen.substr(0, schnitt));
    roh.Schliesse();
    // A cut frame is reported like a plain end of the stream: the text names no reason, whichever
    // cut was used.
    EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt.");
    EXPECT_TRUE(g.IstGetrennt());
  }
}

// Über zwei echte Rohre: Threads, die blockierend auf ihre Antworten warten, sehen jede Meldung,
// die die Gegenseite vor der Antwort schrieb, schon verarbeitet (auf dem Lesethread, keinem von
// ihnen); ein Behandler, der drüben seinen Thread festhält, hält nichts auf; und wenn die Gegenseite geht,
// scheitert jeder Wartende mit der Trennung. Jede Antwort baut die Quelle ihrer Aufgabe nach dem Abschluss
// ab.
TEST(RpcGegenstelleRohre, BlockierendWartendeSehenMeldungenVorIhrerAntwortUndDieTrennung) {
  constexpr int kThreads = 4;
  constexpr int kAnfragen = 150;
  // Returns the reading end first and the writing end second, the order in which the bindings
  // below take them apart.
  auto rohr = [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
      throw base::EaFehler::AusErrno("pipe2");
    return std::pair{std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[0])),
                     std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[1]))};
  };
  // hin carries what a writes to b, her the way back. Two pipes are needed because each runs in
  // one direction only.
  auto [hinLesen, hinSchreiben] = rohr();
  auto [herLesen, herSchreiben] = rohr();
  base::ThreadPool pool{4, "rpc-test"};
  RpcGegenstelle a(herLesen, hinSchreiben, {}, &pool);
  RpcGegenstelle b(hinLesen, herSchreiben, {}, &pool);

  std::array<int, kThreads> gesehen{};  // nur der Lesethread von a schreibt
  std::set<std::thread::id> meldungsthreads;
  a.BeiMeldungRoh("vorher", [&](RohJson p) {
    // The parameter is the index of the asking thread, so each asker has its own counter.
    ++gesehen.at(static_cast<std::size_t>(*p.Wert().AlsInt32()));
    meldungsthreads.insert(std::this_thread::get_id());
  });
  // Schreibt n Meldungen, dann die Antwort: auf dem Draht stehen sie vor ihr.
  b.BehandleRoh("mit_meldungen", [&](RohJson p, std::stop_token) {
    const int t = *p.Wert().Finde("t")->AlsInt32();
    // The notifications are sent from the handler's pool thread before it returns, and the reply
    // is written only after that. Their order on the wire follows from this.
    for (int i = *p.Wert().Finde("n")->AlsInt32(); i > 0; --i)
      b.Melde("vorher", Zahl(t));
    return p;
  });
  // Hält seinen Pool-Thread fest, bis sein Token auslöst.
  std::atomic<bool> blockiert{false};
  b.BehandleRoh("blockiert", [&](RohJson, std::stop_token t) {
    std::mutex m;
    std::condition_variable_any cv;
    std::unique_lock sperre(m);
    blockiert = true;
    // The predicate is constantly false, so only the token can end the wait. Later b.Dispose fires
    // it; without that the pool thread would stay occupied for good.
    cv.wait(sperre, t, [] { return false; });
    return RohJson(JsonWert());
  });
  Offenhalter halter(pool);
  std::atomic<int> haengen{0};
  b.BehandleRoh("haengt", [&](RohJson, std::stop_token t) {
    // The count rises only after Bis has returned, so once the test sees 3, no handler is still
    // adding to the holder.
    auto offen = halter.Bis(t);
    ++haengen;
    return offen;
  });
  a.Starte();
  b.Starte();
  auto blockierend = a.FrageAsync("blockiert", RohJson(JsonWert()));
  // The load below must begin only when one of the four pool threads is really held, otherwise the
  // test would not show that the others carry on.
  ASSERT_TRUE(WarteBis([&] { return blockiert.load(); }));

  std::array<std::string, kThreads> fehler;
  std::set<std::thread::id> wartende;
  std::mutex wartendeSperre;
  {
    std::vector<std::jthread> threads;
    for (int t = 0; t < kThreads; ++t) {
      threads.emplace_back([&, t] {
        {
          std::lock_guard sperre(wartendeSperre);
          wartende.insert(std::this_thread::get_id());
        }
        int summe = 0;
        for (int i = 0; i < kAnfragen && fehler[t].empty(); ++i) {
          // Varies the number of notifications between 0 and 3. For t = 1 the sequence is 1, 0, 3,
          // 2 and then repeats, so requests with no notification before the reply are covered too.
          const int n = (i * 7 + t) % 4;
          summe += n;
          const std::string p = R"({"t":)" + std::to_string(t) + R"(,"n":)" + std::to_string(n) + "}";
          try {
            const RohJson antwort = Fertig(a.FrageAsync("mit_meldungen", RohJson::AusText(p))).Ergebnis();
            // Each thread has one request open at a time, so after its reply no further
            // notification for t is on the way. The counter can be read without a lock because the
            // reading thread raised it before it completed this reply.
            if (antwort.AlsText() != p || gesehen[t] != summe)
              fehler[t] = "Anfrage " + std::to_string(i) + ": " + antwort.AlsText() + ", " +
                          std::to_string(gesehen[t]) + " statt " + std::to_string(summe) + " Meldungen";
          } catch (const std::exception& f) {
            fehler[t] = "Anfrage " + std::to_string(i) + ": " + f.what();
          }
        }
      });
    }
  }
  for (const auto& f : fehler)
    EXPECT_EQ(f, "");
  // This must hold before the set is dereferenced in the next line, hence the assertion that stops
  // the test.
  ASSERT_EQ(meldungsthreads.size(), 1u);
  EXPECT_FALSE(wartende.contains(*meldungsthreads.begin()));
  // The held handler was still running through all 600 requests, so they did not have to wait for
  // it.
  EXPECT_FALSE(blockierend.IstFertig());

  // Die Gegenseite geht, während Threads blockierend warten: jeder erfährt es.
  std::vector<Aufgabe<RohJson>> offen;
  for (int i = 0; i < 3; ++i)
    offen.push_back(a.FrageAsync("haengt", RohJson(JsonWert())));
  ASSERT_TRUE(WarteBis([&] { return haengen.load() == 3; }));
  // One slot per hanging request plus a last one for the blocked request. Each thread writes only
  // its own slot, so no lock is needed.
  std::vector<std::string> ausgaenge(offen.size() + 1);
  {
    std::vector<std::jthread> threads;
    for (std::size_t i = 0; i < offen.size(); ++i)
      threads.emplace_back([&, i] { ausgaenge[i] = Ausgang(Fertig(offen[i])); });
    threads.emplace_back([&] { ausgaenge.back() = Ausgang(Fertig(blockierend)); });
    // Disposing inside the block matters: the jthreads are joined at its end, and they finish only
    // when the separation has made their requests fail.
    b.Dispose();
  }
  for (const auto& ausgang : ausgaenge)
    EXPECT_EQ(ausgang, "-32099 Die Gegenstelle ist getrennt.");
  EXPECT_TRUE(a.IstGetrennt());
}

TEST_F(GegenRohseite, DisposeSchliesstDenStrom) {
  g->Starte();
  g->Starte();  // ein zweites Mal tut nichts
  g->Dispose();
  EXPECT_TRUE(g->IstGetrennt());
  // The raw side must see the end of the stream, so Dispose has to close the connection and not
  // merely mark the peer as separated.
  EXPECT_TRUE(roh->WarteAufEnde());
}

TEST_F(GegenRohseite, EndeDesStromsLaesstOffeneAnfragenScheitern) {
  g->Starte();
  auto frage = g->FrageAsync("frage", RohJson(JsonWert()));
  EXPECT_EQ(roh->Naechste(), R"({"jsonrpc":"2.0","id":1,"method":"frage","params":null})");
  roh->Schliesse();
  EXPECT_EQ(Ausgang(Fertig(frage)), "-32099 Die Gegenstelle ist getrennt.");
}

TEST(RpcGegenstelleArgumente, FehlendeArgumenteWerdenBenannt) {
  const auto x = SocketPaar().first;
  RpcGegenstelle g(x, x);
  // Each case pairs a call with the name of the parameter its error must mention. The checks must
  // work on a peer that has not been started, and an empty std::function counts as missing just
  // like a null stream or an empty method name.
  const std::vector<Argumentfall> faelle = {
      {[&] { RpcGegenstelle(nullptr, x); }, "ein"},
      {[&] { RpcGegenstelle(x, nullptr); }, "aus"},
      {[&] { g.BehandleRoh("", [](RohJson p, std::stop_token) { return p; }); }, "methode"},
      {[&] { g.BeiMeldungRoh("m", std::function<void(RohJson)>()); }, "behandler"},
      {[&] { g.FrageAsync("", RohJson(JsonWert())); }, "methode"},
      {[&] { g.Melde("", RohJson(JsonWert())); }, "methode"},
      {[&] { (void)g.Getrennt().Abonniere({}); }, "handler"},
  };
  ErwarteArgumentfehler(faelle);
}

}  // namespace
}  // namespace velmor::protocols
