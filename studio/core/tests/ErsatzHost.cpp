// Ein Ersatz für den Erweiterungshost, gebaut mit den Tests und von ihnen als echtes Kind über echte
// Rohre gestartet: der Lauf des Host-Programms (studio/host/Hostlauf.h) mit Behandlern, die Abstürze,
// Fluten und Antworten nach Drehbuch spielen. Was er tun soll, erfährt er aus seiner Umgebung:
//
//   VELMOR_ERSATZHOST_MODUS      leer: gewöhnlich; "laden-fehler": "host/laden" scheitert;
//                                "ignoriere-ende": lebt nach dem Ende seiner Eingabe weiter;
//                                "flut": 10050 Zeilen Fehlerausgabe; "ohne-ende": 40000 Zeichen
//                                Fehlerausgabe ohne Zeilenende; "modus@n" gilt ab dem n-ten Start
//   VELMOR_ERSATZHOST_STARTS     eine Datei, an die jeder Start eine Zeile hängt
//   VELMOR_ERSATZHOST_SCHEITERT  "id@n": die Aktivierung von id scheitert ab dem n-ten Start
//   VELMOR_ERSATZHOST_ANTWORTEN  ein JSON-Objekt: Methode → Ergebnis für die übrigen Anfragen; der
//                                Text "fehler" als Ergebnis gibt eine Fehlerantwort -32001
//   VELMOR_ERSATZHOST_LEISE      gesetzt: kein Echo in "ersatz" und keine Zeile mit der pid, damit
//                                die Ausgabe der IDE von Lauf zu Lauf gleich bleibt
//   VELMOR_ERSATZHOST_MITSCHRIFT ein Pfad: jede Meldung der IDE hängt dort eine Zeile
//                                "<methode> <parameter>" an, auch wenn er leise ist, damit ein Test
//                                sie ausserhalb der IDE liest
//   VELMOR_ERSATZHOST_TOR        ein Pfad: "host/laden" antwortet erst, wenn es die Datei gibt
//                                (höchstens 60 s), damit ein Test den Zustand davor sehen kann
//   VELMOR_ERSATZHOST_AKTIVIERT  ein JSON-Objekt: Kennung → Liste von {"methode", "parameter"}:
//                                Anfragen, die er der IDE nach der Aktivierung der Erweiterung
//                                nacheinander stellt; jede Antwort geht als Meldung "antwort" mit
//                                Methode und Antworttext in den Kanal "ersatz"
//
// Befehle über "befehl/ausfuehren": "absturz" endet sofort mit Code 3, "schliesse" schließt die
// Ausgabe und lebt weiter, "fehler" antwortet mit -32001. Über "ansicht/inhalt" mit der Ansicht
// "frage" (Instanz = Methode, Argument = JSON der Parameter) stellt er der IDE eine Anfrage und gibt
// ihre Antwort als Vxaml zurück ("fehler <code> <text>" für eine Fehlerantwort); mit "melde" sendet
// er eine Meldung. Jede Meldung und jede Lebenslaufanfrage der IDE schreibt er als
// "ausgabe/schreiben" in den Kanal "ersatz" zurück. Zu Beginn schreibt er "ersatz-pid <pid>" auf
// seine Fehlerausgabe.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "base/JsonLeser.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/host/Hostlauf.h"

using namespace velmor;
using protocols::JsonRpcFehler;
using protocols::RohJson;
using protocols::RpcGegenstelle;

namespace {

std::string Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

int ZaehleStart() {
  const std::string datei = Umgebung("VELMOR_ERSATZHOST_STARTS");
  if (datei.empty())
    return 1;
  {
    std::ofstream aus(datei, std::ios::app);
    aus << "start\n";
  }
  std::ifstream ein(datei);
  int n = 0;
  for (std::string zeile; std::getline(ein, zeile);)
    ++n;
  return n;
}

std::string Text(const base::JsonWert* w) {
  return w && w->IstText() ? w->Inhalt() : std::string();
}

RohJson Objekt(const std::string& json) {
  return RohJson::AusText(json);
}

std::string Maskiert(const std::string& text) {
  std::string aus;
  for (char c : text) {
    if (c == '"' || c == '\\')
      aus += '\\';
    if (c == '\n') {
      aus += "\\n";
      continue;
    }
    aus += c;
  }
  return aus;
}

void Echo(RpcGegenstelle& g, const std::string& methode, const RohJson& p) {
  if (!Umgebung("VELMOR_ERSATZHOST_LEISE").empty())
    return;
  g.Melde("ausgabe/schreiben",
          Objekt(R"({"kanal":"ersatz","text":")" + Maskiert(methode + " " + p.AlsText() + "\n") + "\"}"));
}

void SchreibeMit(const std::string& methode, const RohJson& p) {
  static const std::string datei = Umgebung("VELMOR_ERSATZHOST_MITSCHRIFT");
  static std::mutex sperre;
  if (datei.empty())
    return;
  const std::lock_guard<std::mutex> halt(sperre);
  std::ofstream(datei, std::ios::app) << methode << " " << p.AlsText() << "\n";
}

// Stellt der IDE die Anfragen einer eben aktivierten Erweiterung, auf einem eigenen Thread, damit
// die Antwort auf die Aktivierung vorher hinausgeht.
void NachAktivierung(std::shared_ptr<RpcGegenstelle> g, const base::JsonWert& anfragen) {
  std::vector<std::pair<std::string, std::string>> liste;
  if (anfragen.IstFeld())
    for (const base::JsonWert& a : anfragen.Elemente()) {
      const base::JsonWert* parameter = a.IstObjekt() ? a.Finde("parameter") : nullptr;
      liste.emplace_back(Text(a.IstObjekt() ? a.Finde("methode") : nullptr),
                         parameter ? RohJson(*parameter).AlsText() : "null");
    }
  std::thread([g = std::move(g), liste = std::move(liste)] {
    for (const auto& [methode, parameter] : liste) {
      std::string antwort;
      try {
        auto frage = g->FrageAsync(methode, Objekt(parameter));
        frage.Warte(std::chrono::steady_clock::now() + std::chrono::seconds(60));
        antwort = frage.IstFertig() ? frage.Ergebnis().AlsText() : "ohne Antwort";
      } catch (const std::exception& e) {
        antwort = std::string("fehler ") + e.what();
      }
      Echo(*g, "antwort",
           Objekt("{\"methode\":\"" + Maskiert(methode) + "\",\"antwort\":\"" + Maskiert(antwort) + "\"}"));
    }
  }).detach();
}

base::Aufgabe<RohJson> FrageIde(std::shared_ptr<RpcGegenstelle> g, std::string methode,
                                std::string parameter) {
  std::string vxaml;
  try {
    auto frage = g->FrageAsync(methode, Objekt(parameter));
    RohJson antwort = co_await frage;
    vxaml = antwort.HatWert() ? antwort.AlsText() : "null";
  } catch (const JsonRpcFehler& f) {
    vxaml = "fehler " + std::to_string(f.Code()) + " " + f.what();
  }
  co_return Objekt(R"({"vxaml":")" + Maskiert(vxaml) + R"(","daten":null})");
}

}  // namespace

int main() {
  std::string modus = Umgebung("VELMOR_ERSATZHOST_MODUS");
  const int start = ZaehleStart();
  if (auto at = modus.find('@'); at != std::string::npos) {
    if (start < std::atoi(modus.c_str() + at + 1))
      modus.clear();
    else
      modus.resize(at);
  }
  std::string scheitert = Umgebung("VELMOR_ERSATZHOST_SCHEITERT");
  int scheitertAb = 1;
  if (auto at = scheitert.find('@'); at != std::string::npos) {
    scheitertAb = std::atoi(scheitert.c_str() + at + 1);
    scheitert.resize(at);
  }
  base::JsonWert antworten;
  if (const std::string a = Umgebung("VELMOR_ERSATZHOST_ANTWORTEN"); !a.empty())
    antworten = base::JsonLeser().Lies(a);
  base::JsonWert aktiviert;
  if (const std::string a = Umgebung("VELMOR_ERSATZHOST_AKTIVIERT"); !a.empty())
    aktiviert = base::JsonLeser().Lies(a);

  if (Umgebung("VELMOR_ERSATZHOST_LEISE").empty())
    std::fprintf(stderr, "ersatz-pid %d\n", static_cast<int>(::getpid()));
  if (modus == "flut") {
    for (int i = 0; i < 10050; ++i)
      std::fprintf(stderr, "zeile %d\n", i);
  } else if (modus == "ohne-ende") {
    for (int i = 0; i < 40000; ++i)
      std::fputc('x', stderr);
  }
  std::fflush(stderr);

  // Derselbe Lauf wie das Programm des Hosts: eine Gegenstelle auf den Standardkanälen bis zur
  // Trennung; nur die Behandler sind die des Ersatzes, und er protokolliert nichts.
  studio::host::Hostlauf lauf{protocols::Protokoll{}};
  const auto& aus = lauf.Ausgabe();
  const std::shared_ptr<RpcGegenstelle>& g = lauf.Gegenstelle();
  std::weak_ptr<RpcGegenstelle> schwach = g;

  g->BehandleRoh("host/laden", [&, schwach](const RohJson& p, std::stop_token) -> RohJson {
    if (auto s = schwach.lock())
      Echo(*s, "host/laden", p);
    if (const std::string tor = Umgebung("VELMOR_ERSATZHOST_TOR"); !tor.empty()) {
      const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      while (::access(tor.c_str(), F_OK) != 0 && std::chrono::steady_clock::now() < frist)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (modus == "laden-fehler")
      throw JsonRpcFehler(-32001, "Laden misslang.");
    return Objekt(R"({"ok":true})");
  });
  g->BehandleRoh("host/aktivieren", [&, schwach](const RohJson& p, std::stop_token) -> RohJson {
    if (auto s = schwach.lock())
      Echo(*s, "host/aktivieren", p);
    const std::string id = Text(p.Wert().Finde("id"));
    if (id == scheitert && start >= scheitertAb)
      return Objekt(R"({"ok":false,"fehler":"Einstieg fehlt."})");
    if (const base::JsonWert* a = aktiviert.IstObjekt() ? aktiviert.Finde(id) : nullptr)
      if (auto s = schwach.lock())
        NachAktivierung(std::move(s), *a);
    return Objekt(R"({"ok":true})");
  });
  g->BehandleRoh("befehl/ausfuehren", [&, schwach](const RohJson& p, std::stop_token) -> RohJson {
    const std::string befehl = Text(p.Wert().Finde("befehl"));
    if (befehl == "absturz")
      std::_Exit(3);
    if (befehl == "schliesse") {
      aus->Schliesse();
      for (;;)
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }
    if (befehl == "fehler")
      throw JsonRpcFehler(-32001, "Befehl misslang.");
    if (befehl == "melde") {
      // argumente: Methode und JSON der Parameter einer Meldung an die IDE.
      const base::JsonWert* a = p.Wert().Finde("argumente");
      if (a && a->IstFeld() && a->Groesse() == 2)
        if (auto s = schwach.lock())
          s->Melde(Text(&a->Elemente()[0]), Objekt(Text(&a->Elemente()[1])));
    }
    return Objekt(R"({"ok":true})");
  });
  g->BehandleRoh("ansicht/inhalt", [&, schwach](const RohJson& p, std::stop_token) -> base::Aufgabe<RohJson> {
    const std::string ansicht = Text(p.Wert().Finde("ansicht"));
    const std::string methode = Text(p.Wert().Finde("instanz"));
    const std::string parameter = Text(p.Wert().Finde("argument"));
    auto s = schwach.lock();
    if (ansicht == "frage" && s)
      return FrageIde(s, methode, parameter);
    if (ansicht == "melde" && s)
      s->Melde(methode, Objekt(parameter));
    // "ansicht/inhalt:<ansicht>" antwortet für eine Ansicht, "ansicht/inhalt" für alle übrigen.
    if (const base::JsonWert* w =
            antworten.IstObjekt() ? antworten.Finde("ansicht/inhalt:" + ansicht) : nullptr)
      return base::Aufgabe<RohJson>::Fertig(RohJson(*w));
    if (const base::JsonWert* w = antworten.IstObjekt() ? antworten.Finde("ansicht/inhalt") : nullptr)
      return base::Aufgabe<RohJson>::Fertig(RohJson(*w));
    return base::Aufgabe<RohJson>::Fertig(Objekt(R"({"vxaml":"<Leer/>","daten":null})"));
  });
  for (const char* methode : {"aufgaben/liste", "startprofile/liste", "debug/adapter", "baum/kinder"}) {
    g->BehandleRoh(methode, [&, methode](const RohJson&, std::stop_token) -> RohJson {
      if (const base::JsonWert* w = antworten.IstObjekt() ? antworten.Finde(methode) : nullptr) {
        if (w->IstText() && w->Inhalt() == "fehler")
          throw JsonRpcFehler(-32001, "Die Liste misslang.");
        return RohJson(*w);
      }
      return Objekt("null");
    });
  }
  g->SonstigeMeldung([schwach](const std::string& methode, const RohJson& p) {
    SchreibeMit(methode, p);
    if (auto s = schwach.lock())
      Echo(*s, methode, p);
  });

  lauf.Laufe();
  if (modus == "ignoriere-ende")
    std::this_thread::sleep_for(std::chrono::seconds(60));
  std::_Exit(0);
}
