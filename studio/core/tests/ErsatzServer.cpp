// Ein Ersatz für einen Sprachserver, gebaut mit den Tests und von den Sprachdiensten als echtes Kind
// über echte Rohre gestartet. Er spricht über eine RpcGegenstelle auf seiner Standardein- und
// -ausgabe und erfährt aus seiner Umgebung, was er tun soll:
//
//   VELMOR_ERSATZSERVER_PROTOKOLL  eine Datei, an die er zuerst "pid <pid>" und dann jede Nachricht
//                                  der IDE als "<methode> <parameter>" hängt, und jede Antwort der
//                                  IDE auf seine eigenen Anfragen als "antwort <methode> <ergebnis>"
//   VELMOR_ERSATZSERVER_MODUS      leer: gewöhnlich; "stumm": beantwortet "shutdown" nie,
//                                  überlebt "exit" und übergeht SIGTERM; "kaputt": "initialize"
//                                  scheitert
//   VELMOR_ERSATZSERVER_FAEHIGKEITEN  ein JSON-Objekt, das er statt seiner Fähigkeiten ankündigt
//   VELMOR_ERSATZSERVER_HALTE      Methoden, durch Kommas getrennt, deren Antworten er von Anfang an
//                                  zurückhält (wie nach "halte")
//
// Er kündigt stückweisen Abgleich mit "didOpen", Hover und abgerufene Diagnosen an. Ein Abruf
// antwortet mit einer Diagnose "abruf <n>". Die Meldung "ersatz/tue" mit "was" lässt ihn handeln:
// "konfiguration" (mit "abschnitte" und "anzahl"), "bearbeite" (mit "edit"), "auffrischen",
// "zeige" und "protokolliere" (mit "type" und "message"), "melde" (mit "methode"), "fehlerflut"
// (mit "anzahl" und "laenge"), "diagnosen" (mit "uri" und "anzahl") und "absturz". Die Anfragen
// des Editors (Vorschläge, Parameterhilfe, Farben, Definition, Umbenennen, Formatieren) beantwortet
// er mit dem, was "antwort" (mit "methode" und "ergebnis") für ihre Methode hinterlegte, sonst null;
// nach "halte" (mit "methode") hält er ihre Antworten zurück, bis "gib" sie freigibt.

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "base/Dateideskriptor.h"
#include "base/Datenstrom.h"
#include "protocols/LspLeser.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/core/tests/ErsatzLauf.h"

using namespace velmor;
using protocols::JsonRpcFehler;
using protocols::LspLeser;
using protocols::RohJson;
using protocols::RpcGegenstelle;

namespace {

std::string Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

std::mutex protokollSperre;

void Protokolliere(const std::string& zeile) {
  const std::string datei = Umgebung("VELMOR_ERSATZSERVER_PROTOKOLL");
  if (datei.empty())
    return;
  std::lock_guard halter(protokollSperre);
  std::ofstream aus(datei, std::ios::app);
  aus << zeile << "\n";
}

void Trage(const std::string& methode, const RohJson& p) {
  Protokolliere(methode + " " + (p.HatWert() ? p.AlsText() : std::string("-")));
}

std::string Text(const RohJson& p, const char* name) {
  return std::string(LspLeser::Text(LspLeser::Feld(p.HatWert() ? &p.Wert() : nullptr, name)).value_or(""));
}
int Zahl(const RohJson& p, const char* name) {
  return LspLeser::Zahl(LspLeser::Feld(p.HatWert() ? &p.Wert() : nullptr, name)).value_or(0);
}
std::string Roh(const RohJson& p, const char* name) {
  const base::JsonWert* w = LspLeser::Feld(p.HatWert() ? &p.Wert() : nullptr, name);
  return w ? RohJson(*w).AlsText() : "null";
}

std::string Bereich() {
  return R"({"start":{"line":0,"character":0},"end":{"line":0,"character":1}})";
}

// Stellt der IDE eine Anfrage und hängt ihre Antwort ins Protokoll.
void FrageIde(const std::shared_ptr<RpcGegenstelle>& g, const std::string& methode,
              const std::string& parameter) {
  g->FrageAsync(methode, RohJson::AusText(parameter))
      .Danach(base::IAusfuehrer::Standard(), [methode](const base::Aufgabe<RohJson>& a) {
        if (a.IstErfolgreich())
          Protokolliere("antwort " + methode + " " + (a.Ergebnis().HatWert() ? a.Ergebnis().AlsText() : "-"));
        else
          Protokolliere("antwort " + methode + " fehler");
      });
}

// Die hinterlegten Antworten und die zurückgehaltenen Anfragen je Methode.
std::mutex antwortSperre;
std::map<std::string, std::string> antworten;
std::set<std::string> gehalten;
std::map<std::string, std::vector<base::AufgabenQuelle<RohJson>>> wartend;

base::Aufgabe<RohJson> Antworte(const std::string& methode, const RohJson& p) {
  Trage(methode, p);
  std::lock_guard halter(antwortSperre);
  if (gehalten.contains(methode)) {
    wartend[methode].emplace_back();
    return wartend[methode].back().Aufgabe();
  }
  const auto it = antworten.find(methode);
  return base::Aufgabe<RohJson>::Fertig(RohJson::AusText(it == antworten.end() ? "null" : it->second));
}

void Tue(const std::shared_ptr<RpcGegenstelle>& g, const RohJson& p) {
  const std::string was = Text(p, "was");
  if (was == "antwort") {
    std::lock_guard halter(antwortSperre);
    antworten[Text(p, "methode")] = Roh(p, "ergebnis");
  } else if (was == "halte") {
    std::lock_guard halter(antwortSperre);
    gehalten.insert(Text(p, "methode"));
  } else if (was == "gib") {
    std::vector<base::AufgabenQuelle<RohJson>> frei;
    std::string ergebnis = "null";
    {
      std::lock_guard halter(antwortSperre);
      const std::string methode = Text(p, "methode");
      gehalten.erase(methode);
      frei = std::move(wartend[methode]);
      wartend.erase(methode);
      if (const auto it = antworten.find(methode); it != antworten.end())
        ergebnis = it->second;
    }
    for (auto& q : frei)
      q.SetzeErgebnis(RohJson::AusText(ergebnis));
  } else if (was == "konfiguration") {
    const base::JsonWert* abschnitte = LspLeser::Feld(&p.Wert(), "abschnitte");
    const auto liste =
        abschnitte && abschnitte->IstFeld() ? abschnitte->Elemente() : std::span<const base::JsonWert>{};
    std::string items;
    for (int i = 0; i < Zahl(p, "anzahl"); ++i) {
      const std::string abschnitt =
          liste.empty() ? "null" : RohJson(liste[static_cast<std::size_t>(i) % liste.size()]).AlsText();
      items += std::string(i ? "," : "") + R"({"section":)" + abschnitt + "}";
    }
    FrageIde(g, "workspace/configuration", R"({"items":[)" + items + "]}");
  } else if (was == "bearbeite") {
    FrageIde(g, "workspace/applyEdit", R"({"label":"l","edit":)" + Roh(p, "edit") + "}");
  } else if (was == "auffrischen") {
    FrageIde(g, "workspace/diagnostic/refresh", "null");
  } else if (was == "zeige" || was == "protokolliere") {
    g->Melde(was == "zeige" ? "window/showMessage" : "window/logMessage",
             RohJson::AusText(R"({"type":)" + std::to_string(Zahl(p, "type")) + R"(,"message":)" +
                              Roh(p, "message") + "}"));
  } else if (was == "melde") {
    g->Melde(Text(p, "methode"), RohJson::AusText(R"({"x":1})"));
  } else if (was == "fehlerflut") {
    const std::string zeile(static_cast<std::size_t>(Zahl(p, "laenge")), 'x');
    for (int i = 0; i < Zahl(p, "anzahl"); ++i)
      std::fprintf(stderr, "%s%d\n", zeile.c_str(), i);
    std::fflush(stderr);
  } else if (was == "diagnosen") {
    std::string d;
    for (int i = 0; i < Zahl(p, "anzahl"); ++i)
      d += std::string(i ? "," : "") + R"({"range":)" + Bereich() + R"(,"message":"d)" + std::to_string(i) +
           "\"}";
    g->Melde("textDocument/publishDiagnostics",
             RohJson::AusText(R"({"uri":)" + Roh(p, "uri") + R"(,"diagnostics":[)" + d + "]}"));
  } else if (was == "absturz") {
    std::_Exit(3);
  }
}

}  // namespace

int main() {
  const std::string modus = Umgebung("VELMOR_ERSATZSERVER_MODUS");
  if (modus == "stumm")
    std::signal(SIGTERM, SIG_IGN);
  Protokolliere("pid " + std::to_string(::getpid()));
  {
    const std::string halte = Umgebung("VELMOR_ERSATZSERVER_HALTE");
    for (std::size_t anfang = 0; anfang < halte.size();) {
      const std::size_t ende = std::min(halte.find(',', anfang), halte.size());
      if (ende > anfang)
        gehalten.insert(halte.substr(anfang, ende - anfang));
      anfang = ende + 1;
    }
  }

  auto ein = std::make_shared<base::Datenstrom>(base::Dateideskriptor(0), "stdin");
  auto aus = std::make_shared<base::Datenstrom>(base::Dateideskriptor(1), "stdout");
  auto g = std::make_shared<RpcGegenstelle>(ein, aus);
  std::weak_ptr<RpcGegenstelle> schwach = g;

  g->BehandleRoh("initialize", [&](const RohJson& p, std::stop_token) -> RohJson {
    Trage("initialize", p);
    if (modus == "kaputt")
      throw JsonRpcFehler(-32002, "Ersatz mag nicht.");
    if (const std::string eigene = Umgebung("VELMOR_ERSATZSERVER_FAEHIGKEITEN"); !eigene.empty())
      return RohJson::AusText(R"({"capabilities":)" + eigene + "}");
    return RohJson::AusText(R"({"capabilities":{"textDocumentSync":{"openClose":true,"change":2},)"
                            R"("hoverProvider":true,"diagnosticProvider":{}}})");
  });
  // Eine Quelle, die nie fertig wird und nie verlassen: sonst scheiterte die Antwort gleich.
  base::AufgabenQuelle<RohJson> nie;
  g->BehandleRoh("shutdown", [&](const RohJson& p, std::stop_token) -> base::Aufgabe<RohJson> {
    Trage("shutdown", p);
    if (modus == "stumm")
      return nie.Aufgabe();
    return base::Aufgabe<RohJson>::Fertig(RohJson::AusText("null"));
  });
  int abrufe = 0;
  std::mutex abrufSperre;
  g->BehandleRoh("textDocument/diagnostic", [&](const RohJson& p, std::stop_token) -> RohJson {
    Trage("textDocument/diagnostic", p);
    int n;
    {
      std::lock_guard halter(abrufSperre);
      n = ++abrufe;
    }
    return RohJson::AusText(R"({"kind":"full","items":[{"range":)" + Bereich() + R"(,"message":"abruf )" +
                            std::to_string(n) + "\"}]}");
  });
  g->BehandleRoh("textDocument/hover", [&](const RohJson& p, std::stop_token) -> RohJson {
    Trage("textDocument/hover", p);
    return RohJson::AusText(R"({"contents":"ersatz"})");
  });
  for (const char* methode :
       {"textDocument/completion", "textDocument/signatureHelp", "textDocument/semanticTokens/full",
        "textDocument/definition", "textDocument/rename", "textDocument/formatting"})
    g->BehandleRoh(methode, [methode](const RohJson& p, std::stop_token) { return Antworte(methode, p); });
  g->BehandleRoh("workspace/executeCommand", [&](const RohJson& p, std::stop_token) -> RohJson {
    Trage("workspace/executeCommand", p);
    return RohJson::AusText(R"({"ausgefuehrt":true})");
  });
  g->SonstigeMeldung([&, schwach](const std::string& methode, const RohJson& p) {
    Trage(methode, p);
    if (methode == "exit" && modus != "stumm")
      std::_Exit(0);
    if (methode == "ersatz/tue")
      if (auto s = schwach.lock())
        Tue(s, p);
  });

  studio::core::test::LaufeBisGetrennt(*g);
  if (modus == "stumm")
    std::this_thread::sleep_for(std::chrono::seconds(60));
  std::_Exit(0);
}
