// Rundreisen zwischen zwei JSON-RPC-Gegenstellen über Rohre, verglichen mit einem nackten
// Ping-Pong derselben Bytes über dieselbe Art Rohr (write und read, kein JSON, keine Threads außer
// dem Echo). Dazu das Lesen und Verteilen einer Antwort auf eine Vervollständigung mit 5000
// Einträgen, verglichen mit dem bloßen Lesen desselben JSON-Texts. Am Ende stehen die Verhältnisse
// der Zeiten (Gegenstelle durch Vergleich; der Rest ist der Preis der Gegenstelle).
//
// Eine Rundreise der Gegenstellen weckt vier Threads nacheinander: den Lesethread von B (Rohr), den
// Pool von B, der den Behandler ruft und die Antwort selbst ins Rohr schreibt, den Lesethread von A
// (Rohr), der die Aufgabe gleich abschließt, und den Wartenden. Das nackte Ping-Pong weckt zwei.
// Die Sender schreiben selbst, solange das Rohr Platz hat; der Schreibthread kommt nur zum Zug,
// wenn die Gegenseite nicht liest.
// Jedes Wecken kostet auf einer virtuellen Maschine unter Last 8 bis 11 µs (gemessen mit
// Zeitstempeln an jedem Übergang). Wer blockierend auf die Aufgabe wartet, wird seit dem Wechsel
// weg von condition_variable_any nur noch einmal geweckt, und der Pool weckt den zuletzt
// eingeschlafenen Thread statt reihum einen kalten. Ein kurzes Kreisen vor dem Schlafen (des
// Wartenden 20 µs, des Lesethreads 30 µs, solange eine Anfrage aussteht) wurde gemessen und
// verworfen: auf einer ausgelasteten Maschine nimmt es den anderen Threads der Rundreise den
// Prozessor weg, das Verhältnis stieg von 5,8 auf 7 bis 9.
//
// Zwei der vier Weckrufe ließen sich nur sparen, wenn ein anderer Thread als der Lesethread läse
// (ein blockierend Wartender übernimmt das Lesen) oder der Lesethread eine Anfrage selbst behandelte
// und das Lesen abgäbe. Beides bricht Zusagen der Gegenstelle: nur ihr eigener Lesethread liest (die
// Rahmung hat keine Sperre), Meldungen laufen auf ihm und Antworten werden auf ihm zugeordnet,
// Anfragebehandler laufen auf dem Ausführer neben ihm. Versucht und verworfen: der blockierend
// Wartende pollt den Eingang mit, ohne zu lesen, und bleibt nach dem Eintreffen bis 50 µs wach,
// damit er nicht erst vom Lesethread geweckt wird. In gepaarten Läufen auf einer Maschine mit Last
// 17 bis 24 auf 15 Kernen: auf einem Kern 0,93 bis 0,96 der Zeit ohne, auf vier Kernen 0,87 bis
// 1,44 (Median 1,05), auf allen 1,13 bis 1,59: der zusätzlich geweckte Thread nimmt den anderen der
// Rundreise den Prozessor. Bezahlt hat nur weniger Arbeit je Antwort: die Quelle einer beantworteten
// Anfrage baute beim Verschwinden einen Fehler und warf ihn zur Prüfung seiner Art (Verhältnis im
// Median 5,03 auf 4,50 auf einem Kern, 4,93 auf 4,64 auf vier).

#include <fcntl.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "bench/Zeitsammler.h"

#include <cstdio>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <utility>

#include "base/Datenstrom.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/ThreadPool.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"
#include "protocols/RpcGegenstelle.h"

namespace {

using namespace velmor;
using protocols::RohJson;
using protocols::RpcGegenstelle;

struct Rohr {
  base::Dateideskriptor lesen, schreiben;
};

Rohr NeuesRohr() {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0)
    throw base::EaFehler::AusErrno("pipe2");
  return {base::Dateideskriptor(fds[0]), base::Dateideskriptor(fds[1])};
}

std::shared_ptr<base::Datenstrom> Strom(base::Dateideskriptor fd) {
  return std::make_shared<base::Datenstrom>(std::move(fd));
}

// Zwei Gegenstellen über zwei Rohre; B antwortet auf "ping" mit seinen Parametern.
struct Paar {
  Paar() {
    Rohr hin = NeuesRohr(), her = NeuesRohr();
    a = std::make_unique<RpcGegenstelle>(Strom(std::move(her.lesen)), Strom(std::move(hin.schreiben)));
    b = std::make_unique<RpcGegenstelle>(Strom(std::move(hin.lesen)), Strom(std::move(her.schreiben)));
    b->BehandleRoh("ping", [](RohJson p, std::stop_token) { return p; });
    a->Starte();
    b->Starte();
  }
  std::unique_ptr<RpcGegenstelle> a, b;
};

const RohJson& Parameter() {
  static const RohJson p =
      RohJson::AusText(R"({"textDocument":{"uri":"file:///a/b.c"},"position":{"line":3,"character":14}})");
  return p;
}

void RundreiseGegenstelle(benchmark::State& state) {
  Paar paar;
  for (auto _ : state)
    benchmark::DoNotOptimize(paar.a->FrageAsync("ping", Parameter()).Ergebnis());
  state.counters["Rundreisen/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RundreiseGegenstelle)->UseRealTime();

std::string Gerahmt(const std::string& inhalt) {
  return "Content-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n" + inhalt;
}

void SchreibeGanz(int fd, const std::string& bytes) {
  for (std::size_t fertig = 0; fertig < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + fertig, bytes.size() - fertig);
    if (n <= 0)
      throw base::EaFehler::AusErrno("write");
    fertig += static_cast<std::size_t>(n);
  }
}

bool LiesGanz(int fd, std::string& puffer) {
  for (std::size_t fertig = 0; fertig < puffer.size();) {
    const ssize_t n = ::read(fd, puffer.data() + fertig, puffer.size() - fertig);
    if (n <= 0)
      return false;
    fertig += static_cast<std::size_t>(n);
  }
  return true;
}

// Dieselben Bytes wie eine Rundreise der Gegenstellen, ohne Gegenstelle.
void RundreiseRohr(benchmark::State& state) {
  base::JsonSchreiber s;
  s.SchreibeWert(Parameter().Wert());
  const std::string p = s.Nimm();
  const std::string anfrage = Gerahmt(R"({"jsonrpc":"2.0","id":1,"method":"ping","params":)" + p + "}");
  const std::string antwort = Gerahmt(R"({"jsonrpc":"2.0","id":1,"result":)" + p + "}");
  Rohr hin = NeuesRohr(), her = NeuesRohr();
  std::thread echo([&] {
    std::string puffer(anfrage.size(), '\0');
    while (LiesGanz(hin.lesen.Fd(), puffer))
      SchreibeGanz(her.schreiben.Fd(), antwort);
  });
  std::string puffer(antwort.size(), '\0');
  for (auto _ : state) {
    SchreibeGanz(hin.schreiben.Fd(), anfrage);
    LiesGanz(her.lesen.Fd(), puffer);
  }
  hin.schreiben.Schliesse();
  echo.join();
  state.counters["Rundreisen/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(RundreiseRohr)->UseRealTime();

// Eine Antwort auf textDocument/completion mit 5000 Einträgen, wie clangd sie schickt.
std::string BaueErgebnis() {
  base::JsonSchreiber s;
  s.BeginneObjekt();
  s.SchreibeName("isIncomplete");
  s.SchreibeWahrheitswert(false);
  s.SchreibeName("items");
  s.BeginneFeld();
  for (int i = 0; i < 5000; ++i) {
    const std::string name = "bezeichner_" + std::to_string(i);
    s.BeginneObjekt();
    s.SchreibeName("label");
    s.SchreibeText(" " + name + "(int größe)");
    s.SchreibeName("kind");
    s.SchreibeZahl(3);
    s.SchreibeName("detail");
    s.SchreibeText("int");
    s.SchreibeName("sortText");
    s.SchreibeText("3f" + std::to_string(100000 + i) + name);
    s.SchreibeName("filterText");
    s.SchreibeText(name);
    s.SchreibeName("insertTextFormat");
    s.SchreibeZahl(2);
    s.SchreibeName("textEdit");
    s.BeginneObjekt();
    s.SchreibeName("range");
    s.BeginneObjekt();
    for (const char* ende : {"start", "end"}) {
      s.SchreibeName(ende);
      s.BeginneObjekt();
      s.SchreibeName("line");
      s.SchreibeZahl(41);
      s.SchreibeName("character");
      s.SchreibeZahl(8);
      s.BeendeObjekt();
    }
    s.BeendeObjekt();
    s.SchreibeName("newText");
    s.SchreibeText(name + "(${1:int größe})");
    s.BeendeObjekt();
    s.BeendeObjekt();
  }
  s.BeendeFeld();
  s.BeendeObjekt();
  return s.Nimm();
}

std::string Vervollstaendigung(std::int64_t id) {
  static const std::string ergebnis = BaueErgebnis();
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":)" + ergebnis + "}";
}

// Die Gegenstelle fragt, eine Gegenseite von Hand antwortet mit der großen Antwort: gemessen wird
// Senden, Rahmung, Lesen, Zuordnen und die Fortsetzung des Wartenden.
void VervollstaendigungGegenstelle(benchmark::State& state) {
  Rohr hin = NeuesRohr(), her = NeuesRohr();
  RpcGegenstelle a(Strom(std::move(her.lesen)), Strom(std::move(hin.schreiben)));
  auto einGegen = Strom(std::move(hin.lesen));
  auto ausGegen = Strom(std::move(her.schreiben));
  std::thread gegenseite([&] {
    protocols::NachrichtenLeser leser(*einGegen);
    protocols::NachrichtenSchreiber schreiber(*ausGegen);
    std::int64_t id = 0;
    while (leser.Lies().Art == protocols::LeseArt::Nachricht) {
      const std::string antwort = Vervollstaendigung(++id);
      schreiber.Schreibe(std::as_bytes(std::span(antwort.data(), antwort.size())));
    }
  });
  a.Starte();
  Vervollstaendigung(0);  // baut den Text vor der ersten Messung
  std::size_t eintraege = 0;
  for (auto _ : state) {
    RohJson ergebnis = a.FrageAsync("textDocument/completion", Parameter()).Ergebnis();
    eintraege = ergebnis.Wert().Finde("items")->Groesse();
  }
  a.Dispose();
  einGegen->Schliesse();
  gegenseite.join();
  state.counters["Eintraege"] = static_cast<double>(eintraege);
}
BENCHMARK(VervollstaendigungGegenstelle)->UseRealTime()->Unit(benchmark::kMillisecond);

void VervollstaendigungNurLesen(benchmark::State& state) {
  const std::string text = Vervollstaendigung(1);
  base::JsonLeseOptionen optionen;
  optionen.maxTiefe = RpcGegenstelle::kTiefeMax;
  const base::JsonLeser leser(optionen);
  for (auto _ : state)
    benchmark::DoNotOptimize(leser.Lies(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(VervollstaendigungNurLesen)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("RundreiseGegenstelle", "RundreiseRohr");
    s.Verhaeltnis("VervollstaendigungGegenstelle", "VervollstaendigungNurLesen");
  });
}
