/*
 * Drives one debug session over the debug adapter protocol, from "initialize" to the killing of
 * the adapter's process tree. StarteAsync registers the handlers before it starts the peer. From
 * then on adapter events move the state under sperre_, and subscribers are told once the lock is
 * released. Frame ids and variable references hold only while the program stands still, so
 * requests carry a run number and drop answers that a continue has overtaken. Breakpoints are sent
 * per file, only when their signature has changed, and the answers go back to the breakpoint
 * store. EndeAsync does its work once; later callers wait for the first.
 */
#include "studio/core/DebugSitzung.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <thread>

#include "base/Fehler.h"
#include "base/IAusfuehrer.h"
#include "base/Utf.h"
#include "base/Verzoegerung.h"
#include "protocols/DapAnfragen.h"
#include "protocols/DapFehler.h"
#include "protocols/DapJson.h"
#include "protocols/DapLeser.h"
#include "protocols/Dateiuri.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/core/Prozessbaum.h"

namespace velmor::studio::core {

using protocols::DapFehler;
using protocols::DapJson;
using protocols::DapLeser;
using protocols::RohJson;

namespace {

// Applies to "terminate" and to "disconnect" separately, so in EndeAsync the two together can take
// about six seconds per session.
constexpr auto kFrist = std::chrono::seconds(3);

// Löst sein Token nach der Frist aus, außer er wird vorher abgebaut.
class Fristwaechter {
 public:
  // The predicate stays false, so spurious wakeups do not end the wait; it returns only when the
  // time is up or when the jthread's destructor asks it to stop. The check afterwards tells the
  // two apart, and a request that was answered in time never sees its token fire.
  explicit Fristwaechter(std::chrono::milliseconds frist)
      : faden_([this, frist](std::stop_token ende) {
          std::mutex m;
          std::condition_variable_any bedingung;
          std::unique_lock sperre(m);
          bedingung.wait_for(sperre, ende, frist, [] { return false; });
          if (!ende.stop_requested())
            quelle_.request_stop();
        }) {}
  std::stop_token Token() const noexcept { return quelle_.get_token(); }

 private:
  // Must be declared before faden_: the thread uses the source as soon as it starts, and reverse
  // destruction joins the thread before the source goes.
  std::stop_source quelle_;
  std::jthread faden_;
};

bool BeginntMitDateiSchema(std::string_view text) {
  return text.size() >= 5 && base::GleichOhneAsciiFall(text.substr(0, 5), "file:");
}

std::string Signatur(const std::vector<Haltepunkt>& aktive) {
  std::string signatur;
  for (const Haltepunkt& h : aktive) {
    if (!signatur.empty())
      signatur += '\n';
    signatur += std::to_string(h.Zeile);
    for (const auto* text : {&h.Bedingung, &h.Trefferzahl, &h.Protokoll}) {
      signatur += '\t';
      signatur += text->value_or("");
    }
  }
  return signatur;
}

}  // namespace

std::shared_ptr<DebugSitzung> DebugSitzung::Erzeuge(IDebugDienst& dienst, std::string name,
                                                    protocol::DebugKonfiguration konfiguration,
                                                    protocol::DebugAdapterStart start,
                                                    std::unique_ptr<protocols::DapGegenstelle> gegenstelle,
                                                    std::unique_ptr<base::Prozess> prozess,
                                                    std::shared_ptr<base::IBytestrom> verbindung,
                                                    std::shared_ptr<DebugSitzung> eltern) {
  if (!gegenstelle)
    throw base::ArgumentNullFehler("gegenstelle");
  // Der letzte Griff kann auf dem Lesethread der Gegenstelle fallen (in einem Ereignisbehandler);
  // abgebaut wird trotzdem auf dem Pool, damit der Abbau den Lesethread abwarten kann, statt ihn
  // sich selbst zu überlassen.
  return std::shared_ptr<DebugSitzung>(
      new DebugSitzung(Schluessel{}, dienst, std::move(name), std::move(konfiguration), std::move(start),
                       std::move(gegenstelle), std::move(prozess), std::move(verbindung), std::move(eltern)),
      [](DebugSitzung* sitzung) {
        try {
          base::IAusfuehrer::Standard().Poste([sitzung] { delete sitzung; });
        } catch (...) {
          delete sitzung;
        }
      });
}

// adapter_ reads the member prozess_, because the parameter has been moved from by then; prozess_
// must therefore stay declared before adapter_. The pid is copied so that it remains available
// after EndeAsync has released the process. Until the adapter answers "initialize", the
// capabilities are those read from an empty body.
DebugSitzung::DebugSitzung(Schluessel, IDebugDienst& dienst, std::string name,
                           protocol::DebugKonfiguration konfiguration, protocol::DebugAdapterStart start,
                           std::unique_ptr<protocols::DapGegenstelle> gegenstelle,
                           std::unique_ptr<base::Prozess> prozess,
                           std::shared_ptr<base::IBytestrom> verbindung, std::shared_ptr<DebugSitzung> eltern)
    : dienst_(dienst),
      name_(std::move(name)),
      konfiguration_(std::move(konfiguration)),
      start_(std::move(start)),
      gegenstelle_(std::move(gegenstelle)),
      prozess_(std::move(prozess)),
      adapter_(prozess_ ? std::optional<pid_t>(prozess_->Pid()) : std::nullopt),
      verbindung_(std::move(verbindung)),
      eltern_(std::move(eltern)),
      faehigkeiten_(DapLeser::Faehigkeiten(RohJson{})) {}

// The disconnect subscription goes first, so that disposing of the peer does not announce a
// disconnect for a session that is already being destroyed.
DebugSitzung::~DebugSitzung() {
  trennung_.Beende();
  gegenstelle_->Dispose();
}

SitzungsZustand DebugSitzung::Zustand() const {
  std::lock_guard sperre(sperre_);
  return zustand_;
}

// Gives the last stop, even while the program runs again: Fortsetzen clears neither halt_ nor
// thread_. Whether the session stands still now is told by Zustand.
std::optional<protocols::DapHalt> DebugSitzung::Halt() const {
  std::lock_guard sperre(sperre_);
  return halt_;
}

std::optional<std::int32_t> DebugSitzung::Thread() const {
  std::lock_guard sperre(sperre_);
  return thread_;
}

// Returns a copy, so that EndeAsync can wait for one child after another without holding the lock.
std::vector<std::shared_ptr<DebugSitzung>> DebugSitzung::Kinder() const {
  std::lock_guard sperre(sperre_);
  return kinder_;
}

protocols::DapFaehigkeiten DebugSitzung::Faehigkeiten() const {
  std::lock_guard sperre(sperre_);
  return faehigkeiten_;
}

void DebugSitzung::FuegeKind(std::shared_ptr<DebugSitzung> kind) {
  std::lock_guard sperre(sperre_);
  kinder_.push_back(std::move(kind));
}

// Call it with sperre_ released, since a subscriber that asks for the state through the getters
// takes that lock. An exception from a subscriber becomes a line of output, so it cannot cut short
// the caller, such as EndeAsync halfway through its cleanup.
void DebugSitzung::Melde() {
  try {
    geaendert_.Loese(*this);
  } catch (const std::exception& fehler) {
    dienst_.Schreibe(std::string("Fehler beim Melden: ") + fehler.what() + "\n");
  }
}

// ---------------------------------------------------------------------------------------------
// Start

void DebugSitzung::MeldeAn() {
  const std::weak_ptr<DebugSitzung> schwach = weak_from_this();
  // For handlers that send requests and wait for the answers. On the read thread they would hold
  // up the very thread that has to deliver those answers.
  const auto aufPool = [schwach](auto arbeit) {
    return [schwach, arbeit](const RohJson&) {
      if (auto selbst = schwach.lock())
        base::IAusfuehrer::Standard().Poste([selbst, arbeit] { (void)arbeit(*selbst); });
    };
  };
  // For handlers that do not wait for an answer. They run directly on the delivering thread, so
  // stops, continues and output keep the order in which the adapter sent them.
  const auto hier = [schwach](void (DebugSitzung::*behandler)(const RohJson&)) {
    return [schwach, behandler](const RohJson& body) {
      if (auto selbst = schwach.lock())
        ((*selbst).*behandler)(body);
    };
  };
  auto& g = *gegenstelle_;
  g.BeiEreignis("initialized", aufPool([](DebugSitzung& s) { return s.KonfiguriereAsync(); }));
  g.BeiEreignis("terminated", aufPool([](DebugSitzung& s) { return s.EndeAsync(true); }));
  g.BeiEreignis("stopped", hier(&DebugSitzung::BeiHalt));
  g.BeiEreignis("continued", [schwach](const RohJson&) {
    if (auto selbst = schwach.lock())
      selbst->Fortsetzen();
  });
  g.BeiEreignis("output", hier(&DebugSitzung::BeiAusgabe));
  g.BeiEreignis("exited", hier(&DebugSitzung::BeiEnde));
  g.BeiEreignis("breakpoint", hier(&DebugSitzung::BeiHaltepunkt));
  // A lost connection ends the session without "terminate" or "disconnect", as nobody is left to
  // answer them. The work moves to the pool because EndeAsync disposes of the peer, which may have
  // to wait for its read thread.
  trennung_ = g.Getrennt().Abonniere([schwach] {
    if (auto selbst = schwach.lock())
      base::IAusfuehrer::Standard().Poste(
          [selbst] { (void)selbst->EndeAsync(false, std::string("Der Debug-Adapter ist beendet.")); });
  });
  // Wraps the requests the adapter makes to the IDE. If the session is already gone, the adapter
  // gets an error as its answer instead of none.
  const auto gegen = [schwach](auto behandler) {
    return [schwach, behandler](const RohJson& argumente,
                                std::stop_token) -> base::Aufgabe<std::optional<RohJson>> {
      auto selbst = schwach.lock();
      if (!selbst)
        return base::Aufgabe<std::optional<RohJson>>::Fehlgeschlagen(
            std::make_exception_ptr(DapFehler("", "Keine Debug-Sitzung.")));
      return ((*selbst).*behandler)(argumente);
    };
  };
  g.Behandle("runInTerminal", gegen(&DebugSitzung::BeiTerminal));
  g.Behandle("startDebugging", gegen(&DebugSitzung::BeiKindStart));
}

// Returns nothing on success and a text on refusal, disconnect or cancellation. A failed start
// neither changes the state nor ends the session here; that is left to the caller. Like the other
// coroutines it holds selbst, so the session outlives each wait even if the caller lets go of its
// handle.
base::Aufgabe<std::optional<std::string>> DebugSitzung::StarteAsync(std::stop_token token) {
  auto selbst = shared_from_this();
  MeldeAn();
  gegenstelle_->Starte();
  try {
    protocols::InitializeRequestArguments argumente;
    argumente.ClientId = "velmor.studio";
    argumente.ClientName = "Velmor.Studio";
    argumente.AdapterId = konfiguration_.Typ;
    argumente.Locale = "de-CH";
    argumente.LinesStartAt1 = true;
    argumente.ColumnsStartAt1 = true;
    argumente.PathFormat = "path";
    argumente.SupportsVariableType = true;
    argumente.SupportsVariablePaging = true;
    argumente.SupportsRunInTerminalRequest = true;
    argumente.SupportsStartDebuggingRequest = true;
    const RohJson antwort = co_await gegenstelle_->FrageAsync(
        "initialize", DapJson::InitializeRequestArguments().AlsRoh(argumente), token);
    {
      // Stored before the start request goes out, because KonfiguriereAsync and EndeAsync choose
      // their requests by these capabilities.
      std::lock_guard sperre(sperre_);
      faehigkeiten_ = DapLeser::Faehigkeiten(antwort);
    }
    // An adapter may hold back this answer until it has received "configurationDone".
    // KonfiguriereAsync therefore runs on the pool, started by the "initialized" event, while this
    // line is still waiting; running the two one after the other could block both.
    co_await gegenstelle_->FrageAsync(konfiguration_.Anfrage.value_or("launch"), konfiguration_.Argumente,
                                      token);
  } catch (const DapFehler& fehler) {
    co_return fehler.IstGetrennt() ? std::string("Der Debug-Adapter hat sich vor dem Start beendet.")
                                   : std::string(fehler.what());
  } catch (const base::AbgebrochenFehler&) {
    co_return std::string("Der Start wurde abgebrochen.");
  }
  {
    std::lock_guard sperre(sperre_);
    // A "stopped" or "terminated" event can arrive before the answer to the start request. Only a
    // session still in Startet becomes Laeuft, so an early stop at a breakpoint stays visible as
    // Angehalten.
    if (zustand_ == SitzungsZustand::Startet)
      zustand_ = SitzungsZustand::Laeuft;
  }
  Melde();
  co_return std::nullopt;
}

// Sends the breakpoints, then the exception filters, and closes with "configurationDone", because
// the program may run from then on and would pass breakpoints sent later. FrageAsync swallows
// refusals, so an adapter that rejects the filters still gets the closing request.
base::Aufgabe<void> DebugSitzung::KonfiguriereAsync() {
  auto selbst = shared_from_this();
  {
    std::lock_guard sperre(sperre_);
    if (konfiguriert_)
      co_return;
    // Set before the first wait, so a repeated "initialized" returns at once. It also has to
    // precede SendeHaltepunkteAsync, which sends nothing while the mark is missing.
    konfiguriert_ = true;
  }
  co_await SendeHaltepunkteAsync();
  base::JsonWert filter = base::JsonObjektBauer().Mitglied("filters", base::JsonWert::Feld({})).Baue();
  co_await FrageAsync("setExceptionBreakpoints", RohJson(std::move(filter)));
  if (Faehigkeiten().ConfigurationDone)
    co_await FrageAsync("configurationDone", RohJson{});
}

// ---------------------------------------------------------------------------------------------
// Anfragen

base::Aufgabe<std::pair<bool, RohJson>> DebugSitzung::FrageAsync(std::string befehl, RohJson argumente,
                                                                 std::stop_token token) {
  auto selbst = shared_from_this();
  if (gegenstelle_->IstGetrennt())
    co_return std::pair<bool, RohJson>{false, RohJson{}};
  try {
    RohJson body = co_await gegenstelle_->FrageAsync(befehl, argumente, token);
    co_return std::pair<bool, RohJson>{true, std::move(body)};
  } catch (const DapFehler&) {
  } catch (const base::AbgebrochenFehler&) {
  }
  co_return std::pair<bool, RohJson>{false, RohJson{}};
}

// The watchdog lives in the coroutine frame and is torn down after the answer or the timeout. The
// caller does not learn which it was, since EndeAsync carries on either way.
base::Aufgabe<void> DebugSitzung::MitFristAsync(std::string befehl, RohJson argumente) {
  auto selbst = shared_from_this();
  Fristwaechter frist(std::chrono::duration_cast<std::chrono::milliseconds>(kFrist));
  co_await FrageAsync(std::move(befehl), std::move(argumente), frist.Token());
}

// Unlike FrageAsync, this hands the reason for a failure on as text for display. The run number is
// read before the request; if the program has continued meanwhile, the value is still returned,
// but its reference is not registered and VariablenAsync will not expand it.
base::Aufgabe<DebugAuswertung> DebugSitzung::AntwortAsync(std::string befehl, RohJson argumente,
                                                          std::stop_token token) {
  auto selbst = shared_from_this();
  const std::int32_t laufnummer = Laufnummer();
  if (gegenstelle_->IstGetrennt())
    co_return DebugAuswertung{std::nullopt, std::string("Keine Debug-Sitzung.")};
  try {
    const RohJson body = co_await gegenstelle_->FrageAsync(befehl, argumente, token);
    auto wert = DapLeser::Auswertung(body);
    if (!wert)
      co_return DebugAuswertung{std::nullopt, std::string("Der Adapter liefert keinen Wert.")};
    if (wert->Referenz > 0)
      Merke(laufnummer, &DebugSitzung::referenzen_, {wert->Referenz});
    co_return DebugAuswertung{std::move(wert), std::nullopt};
  } catch (const DapFehler& fehler) {
    co_return DebugAuswertung{std::nullopt, std::string(fehler.what())};
  } catch (const base::AbgebrochenFehler&) {
    co_return DebugAuswertung{std::nullopt, std::string("Abgebrochen.")};
  }
}

base::Aufgabe<DebugAuswertung> DebugSitzung::AuswertenAsync(std::optional<std::string> ausdruck,
                                                            std::optional<std::int32_t> rahmen,
                                                            std::string kontext, std::stop_token token) {
  protocols::EvaluateArguments argumente{ausdruck.value_or(""), rahmen, std::move(kontext)};
  return AntwortAsync("evaluate", DapJson::EvaluateArguments().AlsRoh(argumente), std::move(token));
}

base::Aufgabe<DebugAuswertung> DebugSitzung::SetzeVariableAsync(std::int32_t referenz, std::string name,
                                                                std::string wert, std::stop_token token) {
  protocols::SetVariableArguments argumente{referenz, std::move(name), std::move(wert)};
  return AntwortAsync("setVariable", DapJson::SetVariableArguments().AlsRoh(argumente), std::move(token));
}

// Starts a new run: the raised number and the emptied sets make earlier frames and references
// invalid in one step under the lock. A request begun in run 4 finds 5 on its return and discards
// its result. An ending session is left alone, so a late "continued" cannot bring it back to
// Laeuft.
void DebugSitzung::Fortsetzen() {
  {
    std::lock_guard sperre(sperre_);
    if (zustand_ == SitzungsZustand::Beendet || zustand_ == SitzungsZustand::Endet)
      return;
    laufnummer_.fetch_add(1, std::memory_order_acq_rel);
    rahmen_.clear();
    referenzen_.clear();
    zustand_ = SitzungsZustand::Laeuft;
  }
  Melde();
}

// Compares and inserts under the same lock that Fortsetzen holds while it raises the number, so
// ids of an old run cannot slip into the cleared set. Returns false if the run is over. Ids of 0
// or less are skipped; for variables, reference 0 means that there are no children.
bool DebugSitzung::Merke(std::int32_t laufnummer, std::set<std::int32_t> DebugSitzung::*menge,
                         const std::vector<std::int32_t>& ids) {
  std::lock_guard sperre(sperre_);
  if (laufnummer != laufnummer_.load(std::memory_order_acquire))
    return false;
  for (std::int32_t id : ids)
    if (id > 0)
      (this->*menge).insert(id);
  return true;
}

base::Aufgabe<std::vector<protocols::DapThread>> DebugSitzung::ThreadsAsync(std::stop_token token) {
  auto selbst = shared_from_this();
  auto [beantwortet, body] = co_await FrageAsync("threads", RohJson{}, token);
  if (!beantwortet)
    co_return std::vector<protocols::DapThread>{};
  co_return DapLeser::Threads(body);
}

// Prefers the thread of the last stop and asks the adapter only if no stop has named one. Nothing
// comes back if the adapter reports no threads or does not answer.
base::Aufgabe<std::optional<std::int32_t>> DebugSitzung::ErsterThreadAsync(std::stop_token token) {
  auto selbst = shared_from_this();
  if (auto thread = Thread())
    co_return thread;
  const auto threads = co_await ThreadsAsync(token);
  if (threads.empty())
    co_return std::nullopt;
  co_return threads.front().Id;
}

base::Aufgabe<std::vector<DebugRahmen>> DebugSitzung::RahmenAsync(std::optional<std::int32_t> thread,
                                                                  std::int32_t erster, std::int32_t anzahl,
                                                                  std::stop_token token) {
  auto selbst = shared_from_this();
  // Read before the thread lookup, so that a continue during either of the two waits makes the
  // result stale.
  const std::int32_t laufnummer = Laufnummer();
  if (!thread)
    thread = co_await ErsterThreadAsync(token);
  if (!thread)
    co_return std::vector<DebugRahmen>{};
  // Out-of-range wishes are corrected, not refused: a start of -5 becomes 0, and a count of 0
  // becomes 1.
  protocols::StackTraceArguments argumente{*thread, std::max(erster, 0), std::clamp(anzahl, 1, kRahmenMax)};
  auto [beantwortet, body] =
      co_await FrageAsync("stackTrace", DapJson::StackTraceArguments().AlsRoh(argumente), token);
  if (!beantwortet || laufnummer != Laufnummer())
    co_return std::vector<DebugRahmen>{};
  std::vector<DebugRahmen> rahmen;
  std::vector<std::int32_t> ids;
  for (const protocols::DapRahmen& r : DapLeser::Rahmen(body)) {
    DebugRahmen d{r.Id, r.Name};
    if (r.Quelle) {
      d.Datei = Pfad(r.Quelle->Pfad ? std::optional<std::string_view>(*r.Quelle->Pfad) : std::nullopt);
      d.Quellreferenz = r.Quelle->Referenz;
      d.Quellname = r.Quelle->Name;
    }
    d.Zeile = std::max(r.Zeile - 1, 0);
    d.Spalte = std::max(r.Spalte - 1, 0);
    ids.push_back(r.Id);
    rahmen.push_back(std::move(d));
  }
  // The check that counts: the earlier comparison only saves work, while this one happens under
  // the lock together with the registration.
  if (!Merke(laufnummer, &DebugSitzung::rahmen_, ids))
    co_return std::vector<DebugRahmen>{};
  co_return rahmen;
}

// A caller that kept the run number from the time it fetched the frame should pass it, because
// adapters may reuse frame ids after a continue. Without it the current run is assumed. Frames
// that RahmenAsync did not register in this run give an empty list without asking the adapter.
base::Aufgabe<std::vector<protocols::DapBereich>> DebugSitzung::BereicheAsync(
    std::int32_t rahmen, std::optional<std::int32_t> laufnummer, std::stop_token token) {
  auto selbst = shared_from_this();
  const std::int32_t nummer = laufnummer.value_or(Laufnummer());
  {
    std::lock_guard sperre(sperre_);
    if (nummer != laufnummer_.load(std::memory_order_acquire) || !rahmen_.contains(rahmen))
      co_return std::vector<protocols::DapBereich>{};
  }
  auto [beantwortet, body] = co_await FrageAsync(
      "scopes", DapJson::ScopesArguments().AlsRoh(protocols::ScopesArguments{rahmen}), token);
  if (!beantwortet)
    co_return std::vector<protocols::DapBereich>{};
  auto bereiche = DapLeser::Bereiche(body);
  std::vector<std::int32_t> ids;
  for (const auto& b : bereiche)
    ids.push_back(b.Referenz);
  if (!Merke(nummer, &DebugSitzung::referenzen_, ids))
    co_return std::vector<protocols::DapBereich>{};
  co_return bereiche;
}

base::Aufgabe<std::vector<protocols::DapVariable>> DebugSitzung::VariablenAsync(std::int32_t referenz,
                                                                                std::int32_t start,
                                                                                std::int32_t anzahl,
                                                                                std::stop_token token) {
  auto selbst = shared_from_this();
  std::int32_t laufnummer;
  {
    // Run number and membership are read under one lock, so both belong to the same run.
    // References become known through scopes, evaluations, set values and earlier calls of this
    // method.
    std::lock_guard sperre(sperre_);
    laufnummer = laufnummer_.load(std::memory_order_acquire);
    if (referenz <= 0 || !referenzen_.contains(referenz))
      co_return std::vector<protocols::DapVariable>{};
  }
  protocols::VariablesArguments argumente{referenz};
  // With start 0 and count 0 neither field is sent, which asks for everything. Start 200 with
  // count 0 asks for the rest from 200 on; start 0 with count 50 sends both. kVariablenMax caps
  // only a count that was given.
  if (start > 0 || anzahl > 0)
    argumente.Start = std::max(start, 0);
  if (anzahl > 0)
    argumente.Count = std::min(anzahl, kVariablenMax);
  auto [beantwortet, body] =
      co_await FrageAsync("variables", DapJson::VariablesArguments().AlsRoh(argumente), token);
  if (!beantwortet)
    co_return std::vector<protocols::DapVariable>{};
  auto variablen = DapLeser::Variablen(body);
  std::vector<std::int32_t> ids;
  for (const auto& v : variablen)
    ids.push_back(v.Referenz);
  if (!Merke(laufnummer, &DebugSitzung::referenzen_, ids))
    co_return std::vector<protocols::DapVariable>{};
  co_return variablen;
}

base::Aufgabe<std::optional<std::string>> DebugSitzung::QuelleAsync(std::int32_t referenz,
                                                                    std::stop_token token) {
  auto selbst = shared_from_this();
  protocols::SourceArguments argumente{protocols::Source{std::nullopt, std::nullopt, referenz}, referenz};
  auto [beantwortet, body] =
      co_await FrageAsync("source", DapJson::SourceArguments().AlsRoh(argumente), token);
  if (!beantwortet)
    co_return std::nullopt;
  co_return DapLeser::Quelltext(body);
}

// ---------------------------------------------------------------------------------------------
// Laufsteuerung

base::Aufgabe<void> DebugSitzung::LaufeAsync(std::string befehl, std::stop_token token) {
  auto selbst = shared_from_this();
  const auto thread = co_await ErsterThreadAsync(token);
  if (!thread)
    co_return;
  // Kein Schritt überholt einen Abgleich der Haltepunkte, der gerade läuft.
  { auto halter = co_await sendeSperre_.SperreAsync(); }
  // Must come before the request: a short step can report "stopped" before its answer is
  // processed, and a later Fortsetzen would overwrite that stop with Laeuft and discard the new
  // run's ids.
  Fortsetzen();
  co_await FrageAsync(std::move(befehl),
                      DapJson::ThreadArguments().AlsRoh(protocols::ThreadArguments{*thread}));
}

// Leaves the state untouched; only the "stopped" event that follows makes the session Angehalten.
base::Aufgabe<void> DebugSitzung::AnhaltenAsync(std::stop_token token) {
  auto selbst = shared_from_this();
  const auto thread = co_await ErsterThreadAsync(token);
  if (!thread)
    co_return;
  co_await FrageAsync("pause", DapJson::ThreadArguments().AlsRoh(protocols::ThreadArguments{*thread}), token);
}

// ---------------------------------------------------------------------------------------------
// Ereignisse und Gegenanfragen

void DebugSitzung::BeiHalt(const RohJson& body) {
  protocols::DapHalt halt = DapLeser::Halt(body);
  {
    std::lock_guard sperre(sperre_);
    if (zustand_ == SitzungsZustand::Beendet || zustand_ == SitzungsZustand::Endet)
      return;
    // A stop without a thread keeps the previous one, so ErsterThreadAsync still has a candidate.
    if (halt.Thread)
      thread_ = halt.Thread;
    halt_ = std::move(halt);
    zustand_ = SitzungsZustand::Angehalten;
  }
  haltZaehler_.fetch_add(1, std::memory_order_acq_rel);
  Melde();
}

// Complete lines are written at once, while an unfinished remainder waits for more text. The lock
// covers only the line buffer and its counters; the service is called after it has been released.
void DebugSitzung::BeiAusgabe(const RohJson& body) {
  protocols::DapAusgabe ausgabe = DapLeser::Ausgabe(body);
  if (ausgabe.Kategorie == "telemetry")
    return;
  const bool programm = ausgabe.Kategorie == "stdout" || ausgabe.Kategorie == "stderr";
  std::vector<std::string> zeilen;
  bool melden = false;
  std::optional<std::uint64_t> offen;
  {
    std::lock_guard halter(ausgabeSperre_);
    zeilen = ausgabe_.Nimm(ausgabe.Kategorie, ausgabe.Text);
    // Only the first "stdout" or "stderr" output sets the mark. The short circuit matters:
    // "console" text does not use it up. The service is told before the lines are written, so it
    // can match them with what the adapter prints on its own standard output.
    melden = programm && !std::exchange(ausgabeGemeldet_, true);
    ++ausgabeStand_;
    if (ausgabe_.HatRest())
      offen = ausgabeStand_;
  }
  if (melden && adapter_)
    dienst_.AusgabeUeberEreignisse(*adapter_);
  for (auto& zeile : zeilen)
    dienst_.Schreibe(std::move(zeile));
  // A prompt without a line break should still appear once the output falls quiet. The timer
  // remembers the counter: if it was started at 7 and more output made it 8, it does nothing, and
  // the later output has set its own timer if text is still open.
  if (offen)
    (void)base::Verzoegere(base::Systemuhr(), kAusgabeRuhe)
        .Dann(base::IAusfuehrer::Standard(), [schwach = weak_from_this(), stand = *offen] {
          if (auto selbst = schwach.lock())
            selbst->SchliesseAusgabe(stand);
        });
}

// Without a number the remainder is written unconditionally, as at the end of the program or of
// the session. With one it is written only if no output has come since.
void DebugSitzung::SchliesseAusgabe(std::optional<std::uint64_t> stand) {
  std::optional<std::string> rest;
  {
    std::lock_guard halter(ausgabeSperre_);
    if (stand && *stand != ausgabeStand_)
      return;
    rest = ausgabe_.Schliesse();
  }
  if (rest)
    dienst_.Schreibe(std::move(*rest));
}

// Flushes first, so an unfinished last line stands before the exit message. The session itself
// goes on until "terminated" or a disconnect.
void DebugSitzung::BeiEnde(const RohJson& body) {
  SchliesseAusgabe();
  const auto code = DapLeser::Zahl(body, "exitCode");
  dienst_.Schreibe("Das Programm „" + name_ + "“ wurde mit Code " + (code ? std::to_string(*code) : "?") +
                   " beendet.\n");
}

// The exceptions travel in the returned task and become the adapter's error answer. An empty
// folder is passed on as no folder, and a missing title is replaced by the session's name.
base::Aufgabe<std::optional<RohJson>> DebugSitzung::BeiTerminal(RohJson argumente) {
  auto selbst = shared_from_this();
  auto anfrage = DapLeser::TerminalAnfrage(argumente);
  if (!anfrage || anfrage->Argumente.empty())
    throw DapFehler("runInTerminal", "Die Argumente fehlen.");
  std::vector<std::string> programm(anfrage->Argumente.begin(), anfrage->Argumente.end());
  TerminalUmgebung umgebung;
  for (const auto& [schluessel, wert] : anfrage->Umgebung)
    umgebung[schluessel] = wert;
  std::optional<std::string> ordner;
  if (!anfrage->Ordner.empty())
    ordner = anfrage->Ordner;
  const TerminalStart start = co_await dienst_.Oberflaeche().StarteImTerminalAsync(
      anfrage->Titel.value_or(name_), std::move(programm), std::move(ordner), std::move(umgebung));
  if (!start.Gestartet)
    throw DapFehler("runInTerminal", "Velmor.Studio hat kein Terminal.");
  co_return DapJson::RunInTerminalResponse().AlsRoh(protocols::RunInTerminalResponse{start.ProzessId});
}

// The adapter hears only whether its request was well formed. A child that fails to start later is
// not reported through this answer.
base::Aufgabe<std::optional<RohJson>> DebugSitzung::BeiKindStart(RohJson argumente) {
  auto anfrage = DapLeser::StartAnfrage(argumente);
  if (!anfrage)
    throw DapFehler("startDebugging", "Die Konfiguration fehlt.");
  // Die Antwort geht sofort; das Kind entsteht danach auf dem Pool.
  base::IAusfuehrer::Standard().Poste([selbst = shared_from_this(), anfrage = std::move(*anfrage)]() mutable {
    (void)selbst->dienst_.StarteKindAsync(selbst, std::move(anfrage));
  });
  co_return std::optional<RohJson>{};
}

// ---------------------------------------------------------------------------------------------
// Ende

base::Aufgabe<void> DebugSitzung::EndeAsync(bool beenden, std::optional<std::string> meldung) {
  auto selbst = shared_from_this();
  if (endet_.exchange(true)) {
    co_await beendet_.Aufgabe();
    co_return;
  }
  {
    std::lock_guard sperre(sperre_);
    zustand_ = SitzungsZustand::Endet;
  }
  Melde();
  // Children go first, while the parent's adapter still lives; they may be talking to that same
  // process.
  for (const auto& kind : Kinder())
    co_await kind->EndeAsync(beenden);
  // "terminate" gives the program a chance to end itself and is sent only if the adapter offers
  // it. "disconnect" always follows in this branch, and its second flag asks that the program be
  // ended too. The message is written only when these requests are not made.
  if (beenden && !gegenstelle_->IstGetrennt()) {
    if (Faehigkeiten().Beenden)
      co_await MitFristAsync("terminate",
                             DapJson::TerminateArguments().AlsRoh(protocols::TerminateArguments{false}));
    co_await MitFristAsync(
        "disconnect", DapJson::DisconnectArguments().AlsRoh(protocols::DisconnectArguments{false, true}));
  } else if (meldung) {
    SchliesseAusgabe();
    dienst_.Schreibe(*meldung + "\n");
  }
  gegenstelle_->Dispose();
  // Picks up output that arrived between the requests above and the disposal of the peer.
  SchliesseAusgabe();
  if (verbindung_) {
    try {
      verbindung_->Schliesse();
    } catch (const std::exception&) {
    }
  }
  if (prozess_) {
    // Warten blockiert: nie auf dem Thread des Aufrufers (UI).
    co_await base::WechsleZu(base::IAusfuehrer::Standard());
    try {
      // After a polite end the adapter has up to 1000 ms to exit by itself; with 0 the wait is
      // just a look at whether it has already gone.
      const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(beenden ? 1000 : 0);
      // Auch Nachkommen in eigener Gruppe (das Programm, das ein Starter des Adapters anlegte)
      // gehen mit; nach einem eigenen Ende nur, was noch in der Gruppe des Adapters lebt.
      (void)prozess_->Warte(frist);
      Prozessbaum::ToeteBaum(*prozess_);
    } catch (const std::exception&) {
      // Ein Prozess, der sich nicht abholen lässt, hält das Ende nicht auf.
    }
    prozess_.reset();
  }
  {
    std::lock_guard sperre(sperre_);
    zustand_ = SitzungsZustand::Beendet;
    rahmen_.clear();
    referenzen_.clear();
  }
  // Comes after the state has become Beendet, so callers waiting above do not wake to find Endet.
  beendet_.VersucheSetzeErgebnis();
  Melde();
}

std::optional<std::string> DebugSitzung::Pfad(std::optional<std::string_view> text) {
  if (!text || text->empty())
    return std::nullopt;
  if (BeginntMitDateiSchema(*text))
    return protocols::Dateiuri::Pfad(*text);
  if (text->find("://") != std::string_view::npos)
    return std::nullopt;
  if (text->find('\0') != std::string_view::npos)
    return std::string(*text);
  std::error_code fehler;
  const auto voll = std::filesystem::absolute(std::filesystem::path(*text), fehler);
  if (fehler)
    return std::string(*text);
  return voll.lexically_normal().string();
}

// ---------------------------------------------------------------------------------------------
// Abgleich der Haltepunkte

base::Aufgabe<void> DebugSitzung::SendeHaltepunkteAsync(std::optional<std::string> pfad) {
  auto selbst = shared_from_this();
  {
    std::lock_guard sperre(sperre_);
    if (!konfiguriert_ || zustand_ == SitzungsZustand::Beendet || zustand_ == SitzungsZustand::Endet)
      co_return;
  }
  // Held to the end of the method, so two runs cannot interleave and leave the adapter with an
  // older list than signaturen_ claims. LaufeAsync passes through the same lock before a step.
  auto halter = co_await sendeSperre_.SperreAsync();
  Haltepunkte& speicher = dienst_.Haltepunkte();
  std::vector<std::string> schluessel;
  if (pfad && !pfad->empty()) {
    schluessel.push_back(Haltepunkte::Normalisiere(*pfad));
  } else {
    schluessel = speicher.Dateien();
    std::set<std::string> gesehen(schluessel.begin(), schluessel.end());
    // A file whose last breakpoint was removed may be gone from the store, yet the adapter still
    // has its points. The stored signatures bring such files back, so that they get an empty list.
    std::lock_guard sperre(sperre_);
    for (const auto& [s, eintrag] : signaturen_)
      if (gesehen.insert(s).second)
        schluessel.push_back(s);
  }
  for (const std::string& datei : schluessel) {
    const std::vector<Haltepunkt> punkte = speicher.InDatei(datei);
    std::string gesendet;
    std::optional<std::string> alteSignatur;
    {
      std::lock_guard sperre(sperre_);
      if (auto it = signaturen_.find(datei); it != signaturen_.end()) {
        gesendet = it->second.first;
        alteSignatur = it->second.second;
      }
    }
    // The path is taken as the points spell it, not as the normalised key. With no points left,
    // the path last sent is used again, so the adapter recognises the file it has to clear.
    if (!punkte.empty())
      gesendet = punkte.front().Datei;
    else if (!alteSignatur)
      continue;
    if (!dienst_.GiltFuer(konfiguration_.Typ.value_or(""), gesendet))
      continue;
    std::vector<Haltepunkt> aktive;
    std::copy_if(punkte.begin(), punkte.end(), std::back_inserter(aktive),
                 [](const Haltepunkt& h) { return h.Aktiv; });
    std::string signatur = Signatur(aktive);
    if (alteSignatur ? *alteSignatur == signatur : aktive.empty())
      continue;
    {
      std::lock_guard sperre(sperre_);
      signaturen_[datei] = {gesendet, signatur};
    }
    // The list is always the whole set for the file, because "setBreakpoints" replaces what the
    // adapter had there. The store counts lines from 0, the protocol from 1.
    std::vector<protocols::Verweis<protocols::SourceBreakpoint>> gewuenscht;
    for (const Haltepunkt& h : aktive)
      gewuenscht.emplace_back(
          protocols::SourceBreakpoint{h.Zeile + 1, h.Bedingung, h.Trefferzahl, h.Protokoll});
    protocols::SetBreakpointsArguments argumente{
        protocols::Source{std::filesystem::path(gesendet).filename().string(), gesendet, std::nullopt},
        std::move(gewuenscht)};
    std::optional<std::string> abgelehnt;
    RohJson body;
    try {
      body = co_await gegenstelle_->FrageAsync("setBreakpoints",
                                               DapJson::SetBreakpointsArguments().AlsRoh(argumente));
    } catch (const DapFehler& fehler) {
      // A lost connection ends the whole run, since the remaining files would fail as well. A
      // refusal concerns only this file: its text becomes the message of each of its points, and
      // the loop goes on.
      if (fehler.IstGetrennt())
        co_return;
      abgelehnt = fehler.what();
    }
    const std::vector<protocols::DapHaltepunkt> antworten =
        abgelehnt ? std::vector<protocols::DapHaltepunkt>{} : DapLeser::Haltepunkte(body);
    // Answers match requests by position only. If three points were sent and two answers came, the
    // third is recorded as unconfirmed with a message.
    for (std::size_t i = 0; i < aktive.size(); ++i) {
      protocols::DapHaltepunkt antwort;
      if (i < antworten.size())
        antwort = antworten[i];
      else
        antwort.Meldung = abgelehnt.value_or("Der Adapter hat ihn nicht bestätigt.");
      std::optional<std::int32_t> neueZeile;
      if (antwort.Zeile && *antwort.Zeile > 0)
        neueZeile = *antwort.Zeile - 1;
      if (antwort.Id) {
        std::lock_guard sperre(sperre_);
        haltepunktIds_[*antwort.Id] = {gesendet, neueZeile.value_or(aktive[i].Zeile)};
      }
      speicher.Bestaetige(gesendet, aktive[i].Zeile, antwort.Bestaetigt, neueZeile, antwort.Meldung);
    }
  }
}

// Handles later changes, for instance when a module is loaded and a point becomes valid. Events
// without an id, or with one that no "setBreakpoints" answer has named, are ignored, since they
// cannot be tied to a point in the store.
void DebugSitzung::BeiHaltepunkt(const RohJson& body) {
  if (!body.HatWert() || !body.Wert().IstObjekt())
    throw base::FormatFehler("Das Ereignis „breakpoint“ hat keinen Inhalt.");
  const base::JsonWert* mitglied = body.Wert().Finde("breakpoint");
  if (mitglied == nullptr)
    return;
  const auto haltepunkt = DapLeser::Haltepunkt(RohJson(*mitglied));
  if (!haltepunkt || !haltepunkt->Id)
    return;
  std::pair<std::string, std::int32_t> ort;
  std::optional<std::int32_t> neueZeile;
  {
    std::lock_guard sperre(sperre_);
    auto it = haltepunktIds_.find(*haltepunkt->Id);
    if (it == haltepunktIds_.end())
      return;
    ort = it->second;
    // Wie bei der Antwort auf "setBreakpoints": eine Zeile unter 1 verschiebt nichts.
    if (haltepunkt->Zeile && *haltepunkt->Zeile > 0)
      neueZeile = *haltepunkt->Zeile - 1;
    if (neueZeile)
      it->second.second = *neueZeile;
  }
  // Called after sperre_ has been released, as in SendeHaltepunkteAsync, so that reactions to the
  // store's change can ask this session for its state.
  dienst_.Haltepunkte().Bestaetige(ort.first, ort.second, haltepunkt->Bestaetigt, neueZeile,
                                   haltepunkt->Meldung);
}

}  // namespace velmor::studio::core
