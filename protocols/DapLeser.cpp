#include "protocols/DapLeser.h"

#include <unordered_map>
#include <utility>

#include "base/JsonWert.h"
#include "protocols/DapGrenzen.h"

namespace velmor::protocols {

namespace {

using base::JsonWert;

const JsonWert* Wurzel(const RohJson& roh) noexcept {
  return roh.HatWert() ? &roh.Wert() : nullptr;
}

const JsonWert* Mitglied(const JsonWert* wert, std::string_view name) noexcept {
  return wert != nullptr ? wert->Finde(name) : nullptr;
}

Textwert Text(const JsonWert* wert, std::string_view name) {
  const JsonWert* m = Mitglied(wert, name);
  if (m == nullptr || !m->IstText())
    return std::nullopt;
  return DapGrenzen::Kuerze(std::string_view(m->Inhalt()));
}

std::string TextOder(const JsonWert* wert, std::string_view name, std::string_view sonst) {
  Textwert text = Text(wert, name);
  return text ? std::move(*text) : std::string(sonst);
}

std::optional<std::int32_t> Ganzzahl(const JsonWert* wert, std::string_view name) noexcept {
  const JsonWert* m = Mitglied(wert, name);
  return m != nullptr ? m->AlsInt32() : std::nullopt;
}

bool Schalter(const JsonWert* wert, std::string_view name) noexcept {
  const JsonWert* m = Mitglied(wert, name);
  return m != nullptr && m->IstWahrheitswert() && m->Wahrheit();
}

// Höchstens maximum Ergebnisse aus dem Feld "name"; was der Elementleser nicht liefert, fällt weg.
template <class T, class F>
std::vector<T> Liste(const JsonWert* wert, std::string_view name, std::size_t maximum, F lies) {
  std::vector<T> liste;
  const JsonWert* feld = Mitglied(wert, name);
  if (feld == nullptr || !feld->IstFeld())
    return liste;
  for (const JsonWert& element : feld->Elemente()) {
    if (liste.size() >= maximum)
      break;
    if (std::optional<T> gelesen = lies(element))
      liste.push_back(std::move(*gelesen));
  }
  return liste;
}

Verweis<DapQuelle> Quelle(const JsonWert& wert) {
  const JsonWert* quelle = wert.Finde("source");
  if (quelle == nullptr || !quelle->IstObjekt())
    return nullptr;
  std::optional<std::int32_t> referenz = Ganzzahl(quelle, "sourceReference");
  if (referenz && *referenz <= 0)
    referenz.reset();
  return DapQuelle{Text(quelle, "name"), Text(quelle, "path"), referenz};
}

std::optional<DapHaltepunkt> LiesHaltepunkt(const JsonWert* wert) {
  if (wert == nullptr || !wert->IstObjekt())
    return std::nullopt;
  return DapHaltepunkt{Ganzzahl(wert, "id"), Schalter(wert, "verified"), Ganzzahl(wert, "line"),
                       Text(wert, "message"), Quelle(*wert)};
}

}  // namespace

DapFaehigkeiten DapLeser::Faehigkeiten(const RohJson& body) {
  const JsonWert* w = Wurzel(body);
  return DapFaehigkeiten{
      Schalter(w, "supportsConfigurationDoneRequest"),  Schalter(w, "supportsConditionalBreakpoints"),
      Schalter(w, "supportsHitConditionalBreakpoints"), Schalter(w, "supportsLogPoints"),
      Schalter(w, "supportsTerminateRequest"),          Schalter(w, "supportsRestartRequest"),
      Schalter(w, "supportsEvaluateForHovers"),         Schalter(w, "supportsSetVariable")};
}

std::vector<DapHaltepunkt> DapLeser::Haltepunkte(const RohJson& body) {
  return Liste<DapHaltepunkt>(Wurzel(body), "breakpoints", kHaltepunkteMax, [](const JsonWert& e) {
    return std::optional<DapHaltepunkt>(LiesHaltepunkt(&e).value_or(DapHaltepunkt{}));
  });
}

std::optional<DapHaltepunkt> DapLeser::Haltepunkt(const RohJson& wert) {
  return LiesHaltepunkt(Wurzel(wert));
}

std::vector<DapThread> DapLeser::Threads(const RohJson& body) {
  return Liste<DapThread>(Wurzel(body), "threads", kThreadsMax,
                          [](const JsonWert& e) -> std::optional<DapThread> {
                            const auto id = Ganzzahl(&e, "id");
                            if (!id)
                              return std::nullopt;
                            return DapThread{*id, TextOder(&e, "name", "Thread " + std::to_string(*id))};
                          });
}

std::vector<DapRahmen> DapLeser::Rahmen(const RohJson& body) {
  return Liste<DapRahmen>(
      Wurzel(body), "stackFrames", kRahmenMax, [](const JsonWert& e) -> std::optional<DapRahmen> {
        const auto id = Ganzzahl(&e, "id");
        if (!id)
          return std::nullopt;
        return DapRahmen{*id, TextOder(&e, "name", "?"), Quelle(e), Ganzzahl(&e, "line").value_or(0),
                         Ganzzahl(&e, "column").value_or(0)};
      });
}

std::vector<DapBereich> DapLeser::Bereiche(const RohJson& body) {
  return Liste<DapBereich>(Wurzel(body), "scopes", kBereicheMax,
                           [](const JsonWert& e) -> std::optional<DapBereich> {
                             const auto referenz = Ganzzahl(&e, "variablesReference");
                             Textwert name = Text(&e, "name");
                             if (!referenz || !name)
                               return std::nullopt;
                             return DapBereich{std::move(*name), *referenz, Schalter(&e, "expensive")};
                           });
}

std::vector<DapVariable> DapLeser::Variablen(const RohJson& body) {
  return Liste<DapVariable>(Wurzel(body), "variables", kVariablenMax,
                            [](const JsonWert& e) -> std::optional<DapVariable> {
                              Textwert name = Text(&e, "name");
                              if (!name)
                                return std::nullopt;
                              return DapVariable{std::move(*name),
                                                 TextOder(&e, "value", ""),
                                                 Text(&e, "type"),
                                                 Ganzzahl(&e, "variablesReference").value_or(0),
                                                 Ganzzahl(&e, "namedVariables"),
                                                 Ganzzahl(&e, "indexedVariables"),
                                                 Text(&e, "evaluateName")};
                            });
}

std::optional<DapVariable> DapLeser::Auswertung(const RohJson& body) {
  const JsonWert* w = Wurzel(body);
  if (w == nullptr || !w->IstObjekt())
    return std::nullopt;
  Textwert ergebnis = Text(w, "result");
  if (!ergebnis)
    ergebnis = Text(w, "value");
  if (!ergebnis)
    return std::nullopt;
  return DapVariable{"",
                     std::move(*ergebnis),
                     Text(w, "type"),
                     Ganzzahl(w, "variablesReference").value_or(0),
                     Ganzzahl(w, "namedVariables"),
                     Ganzzahl(w, "indexedVariables"),
                     std::nullopt};
}

std::optional<std::string> DapLeser::Quelltext(const RohJson& body) {
  const JsonWert* inhalt = Mitglied(Wurzel(body), "content");
  if (inhalt == nullptr || !inhalt->IstText())
    return std::nullopt;
  return inhalt->Inhalt();
}

DapHalt DapLeser::Halt(const RohJson& body) {
  const JsonWert* w = Wurzel(body);
  Textwert text = Text(w, "text");
  if (!text)
    text = Text(w, "description");
  auto treffer =
      Liste<std::int32_t>(w, "hitBreakpointIds", kTrefferMax, [](const JsonWert& e) { return e.AlsInt32(); });
  return DapHalt{TextOder(w, "reason", "unbekannt"), Ganzzahl(w, "threadId"),
                 Schalter(w, "allThreadsStopped"), std::move(text), Feld<std::int32_t>(std::move(treffer))};
}

DapAusgabe DapLeser::Ausgabe(const RohJson& body) {
  const JsonWert* w = Wurzel(body);
  return DapAusgabe{TextOder(w, "category", "console"), TextOder(w, "output", "")};
}

std::optional<DapTerminalAnfrage> DapLeser::TerminalAnfrage(const RohJson& argumente) {
  const JsonWert* w = Wurzel(argumente);
  auto liste = Liste<std::string>(w, "args", kTerminalArgumenteMax, [](const JsonWert& e) {
    return e.IstText() ? std::optional<std::string>(e.Inhalt()) : std::nullopt;
  });
  if (liste.empty())
    return std::nullopt;

  // Jeder Name einmal, an der Stelle seines ersten Auftretens, mit seinem letzten Wert.
  std::vector<Abbildung::Eintrag> eintraege;
  const JsonWert* env = Mitglied(w, "env");
  if (env != nullptr && env->IstObjekt()) {
    std::unordered_map<std::string_view, std::size_t> stelle;
    std::size_t angesehen = 0;
    for (const auto& m : env->Mitglieder()) {
      if (angesehen++ >= kUmgebungMax)
        break;
      Textwert wert;
      if (m.wert.IstText())
        wert = m.wert.Inhalt();
      else if (!m.wert.IstNull())
        continue;
      if (auto it = stelle.find(m.name); it != stelle.end()) {
        eintraege[it->second].second = std::move(wert);
      } else {
        stelle.emplace(m.name, eintraege.size());
        eintraege.emplace_back(m.name, std::move(wert));
      }
    }
  }
  return DapTerminalAnfrage{TextOder(w, "kind", "integrated"), Text(w, "title"), TextOder(w, "cwd", ""),
                            Feld<std::string>(std::move(liste)), Abbildung(std::move(eintraege))};
}

std::optional<DapStartAnfrage> DapLeser::StartAnfrage(const RohJson& argumente) {
  const JsonWert* w = Wurzel(argumente);
  const JsonWert* konfiguration = Mitglied(w, "configuration");
  if (konfiguration == nullptr || !konfiguration->IstObjekt())
    return std::nullopt;
  const JsonWert* anfrage = w->Finde("request");
  const bool attach = anfrage != nullptr && anfrage->IstText() && anfrage->Inhalt() == "attach";
  return DapStartAnfrage{attach ? "attach" : "launch", RohJson(*konfiguration)};
}

std::optional<std::int32_t> DapLeser::Zahl(const RohJson& wert, std::string_view mitglied) {
  return Ganzzahl(Wurzel(wert), mitglied);
}

}  // namespace velmor::protocols
