/*
 * Starts, tracks and ends debug sessions. StarteAsync asks the extension host for an adapter and
 * goes through VerbindeErsteAsync to VerbindeAsync, which launches or reaches the adapter and
 * creates the session; StarteKindAsync takes the same last step for child sessions. From then on
 * BeiAenderung, called when a session changes, removes ended sessions and picks the active one.
 * sperre_ guards the session list, the active session, the start flag, the last profile and the
 * hook, and is released before any await or notification. Adapter output reaches the channel
 * through the shared Anker, which may outlive the service.
 */
#include "studio/core/DebugDienst.h"

#include <unistd.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "base/Datenstrom.h"
#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/Socket.h"
#include "base/Verzoegerung.h"
#include "protocols/DapGegenstelle.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/IStudioOberflaeche.h"
#include "studio/core/Prozessbaum.h"

namespace velmor::studio::core {

using protocols::Verweis;

struct DebugDienst::Eintrag {
  std::shared_ptr<DebugSitzung> Sitzung;
  // Der Adapterprozess, an dessen Port auch Kinder verbinden dürfen.
  std::optional<pid_t> Adapter;
  base::Abonnement Abo;
};

// Callbacks for adapter output hold this object by shared pointer instead of the service, because
// they may still run after it is gone. dienst is read and cleared under sperre, and Schreibe
// writes while holding it; the destructor therefore waits for a line in progress, and later ones
// do nothing.
struct DebugDienst::Anker {
  std::mutex sperre;
  DebugDienst* dienst = nullptr;
  // Adapter, deren Standardausgabe nicht mehr in den Kanal geht, und je Adapter die Zeilen, die
  // noch zurückgehalten werden (beides unter sperre).
  std::set<pid_t> stumm;
  std::map<pid_t, std::deque<std::string>> wartend;
  void Schreibe(std::string text) {
    std::lock_guard halter(sperre);
    if (dienst)
      dienst->Schreibe(std::move(text));
  }
  // Eine Zeile der Standardausgabe eines Adapters am Port. Sie wartet kZurueckhalten: das
  // Ausgabe-Ereignis des Adapters für dieselbe Zeile kommt oft kurz nach ihr, und dann gilt nur es.
  static void SchreibeVon(const std::shared_ptr<Anker>& anker, pid_t adapter, std::string text) {
    {
      std::lock_guard halter(anker->sperre);
      if (!anker->dienst || anker->stumm.contains(adapter))
        return;
      // Each line starts its own timer, but a timer takes the front of the queue rather than its
      // own line. So the order holds even if timers finish out of turn.
      anker->wartend[adapter].push_back(std::move(text));
    }
    (void)base::Verzoegere(base::Systemuhr(), kZurueckhalten)
        .Dann(base::IAusfuehrer::Standard(), [anker, adapter] {
          std::lock_guard halter(anker->sperre);
          auto it = anker->wartend.find(adapter);
          // The queue is gone if AusgabeUeberEreignisse ran in the meantime; the line is then
          // dropped.
          if (it == anker->wartend.end() || it->second.empty())
            return;
          std::string zeile = std::move(it->second.front());
          it->second.pop_front();
          if (it->second.empty())
            anker->wartend.erase(it);
          if (anker->dienst)
            anker->dienst->Schreibe(std::move(zeile));
        });
  }
};

namespace {

template <class T>
T& Pruefe(T* zeiger, const char* name) {
  if (!zeiger)
    throw base::ArgumentNullFehler(name);
  return *zeiger;
}

}  // namespace

DebugDienst::DebugDienst(ErweiterungsVerwaltung* verwaltung, core::Haltepunkte* haltepunkte,
                         IStudioOberflaeche* oberflaeche, const base::IUhr* uhr)
    : verwaltung_(Pruefe(verwaltung, "verwaltung")),
      haltepunkte_(Pruefe(haltepunkte, "haltepunkte")),
      oberflaeche_(Pruefe(oberflaeche, "oberflaeche")),
      uhr_(uhr ? *uhr : base::Systemuhr()),
      drossel_(uhr_),
      anker_(std::make_shared<Anker>()) {
  anker_->dienst = this;
  haltepunkteAbo_ = haltepunkte_.Geaendert().Abonniere([this](const std::string& pfad) {
    // Sitzungen returns a copy, so sperre_ is free while the breakpoints of the changed file are
    // sent. The tasks are not awaited.
    for (const auto& sitzung : Sitzungen())
      (void)sitzung->SendeHaltepunkteAsync(pfad);
  });
}

DebugDienst::~DebugDienst() {
  haltepunkteAbo_.Beende();
  std::lock_guard halter(anker_->sperre);
  anker_->dienst = nullptr;
}

void DebugDienst::VorStart(VorStartHaken haken) {
  std::lock_guard halter(sperre_);
  vorStart_ = std::move(haken);
}

std::shared_ptr<DebugSitzung> DebugDienst::Aktive() const {
  std::lock_guard halter(sperre_);
  return aktive_;
}

std::vector<std::shared_ptr<DebugSitzung>> DebugDienst::Sitzungen() const {
  std::lock_guard halter(sperre_);
  std::vector<std::shared_ptr<DebugSitzung>> liste;
  liste.reserve(sitzungen_.size());
  for (const Eintrag& e : sitzungen_)
    liste.push_back(e.Sitzung);
  return liste;
}

std::optional<pid_t> DebugDienst::AdapterVon(const DebugSitzung* sitzung) const {
  std::lock_guard halter(sperre_);
  for (const Eintrag& e : sitzungen_)
    if (e.Sitzung.get() == sitzung)
      return e.Adapter;
  return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Start

base::Aufgabe<DebugDienst::Ergebnis> DebugDienst::StarteAsync(Verweis<protocol::StartprofilEintrag> eintrag,
                                                              std::stop_token abbruch) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  const protocol::Startprofil* profil = eintrag->Profil.get();
  const std::string titel = profil ? profil->Titel.value_or("") : std::string();
  // An empty result means success; a text is the reason for the refusal.
  if (!profil || !profil->Debuggen)
    co_return "Das Startprofil „" + titel + "“ kann nicht debuggen.";

  VorStartHaken haken;
  bool laeuft = false;
  {
    std::lock_guard halter(sperre_);
    // Check and mark happen under one lock, so of two simultaneous calls only one gets through.
    // letzter_ is set before the start has succeeded, so NeuStartenAsync can also repeat a failed
    // start.
    if (startet_ || !sitzungen_.empty()) {
      laeuft = true;
    } else {
      startet_ = true;
      letzter_ = eintrag;
      haken = vorStart_;
    }
  }
  if (laeuft)
    co_return std::string(kLaeuftSchon);

  // Die Marke fällt auf jedem Weg, auch bei Fehlern und Abbruch, bevor der Aufrufer das Ende sieht.
  struct StartMarke {
    DebugDienst& dienst;
    ~StartMarke() {
      std::lock_guard halter(dienst.sperre_);
      dienst.startet_ = false;
    }
  } marke{*this};

  // The hook runs after the mark is set and outside the lock, since it may wait; a text from it
  // ends the start before the extension is activated.
  if (haken) {
    auto vorher = haken(*eintrag, abbruch);
    if (Ergebnis fehler = co_await vorher)
      co_return fehler;
  }

  const protocol::DebugKonfiguration& konfiguration = *profil->Debuggen;
  const std::string typ = konfiguration.Typ.value_or("");
  const auto& debugger = verwaltung_.Debugger();
  const auto gefunden = debugger.find(typ);
  if (gefunden == debugger.end())
    co_return "Keine Erweiterung meldet den Debugger „" + typ + "“ an.";
  // Copied because the table of debuggers may change while activation is awaited; gefunden is not
  // used after this point.
  const std::string erweiterung = gefunden->second.Erweiterung;

  auto ausgeloest = verwaltung_.LoeseAusAsync(std::string(kAktivierung) + typ);
  co_await ausgeloest;
  auto aktiviert = verwaltung_.AktiviereAsync(erweiterung);
  if (!co_await aktiviert)
    co_return "Die Erweiterung „" + erweiterung + "“ liess sich nicht aktivieren.";

  auto frage = verwaltung_.Host()->DebugAdapterAsync(erweiterung, profil->Debuggen, abbruch);
  const protocol::DebugAdapterErgebnis antwort = co_await frage;
  if (!antwort.Start)
    co_return antwort.Fehler && !antwort.Fehler->empty() ? *antwort.Fehler
                                                         : std::string(HostAnschluss::kKeinDebugAdapter);

  protocol::DebugKonfiguration sitzungsKonfiguration =
      antwort.Start->Konfiguration ? *antwort.Start->Konfiguration : konfiguration;
  auto verbunden = VerbindeErsteAsync(titel, std::move(sitzungsKonfiguration), *antwort.Start, abbruch);
  co_return co_await verbunden;
}

base::Aufgabe<DebugDienst::Ergebnis> DebugDienst::NeuStartenAsync() {
  Verweis<protocol::StartprofilEintrag> eintrag;
  {
    std::lock_guard halter(sperre_);
    eintrag = letzter_;
  }
  if (!eintrag)
    co_return std::string(kNichtsGestartet);
  // StarteAsync refuses while a session is in the list, so the end must be awaited first.
  auto beendet = BeendenAsync();
  co_await beendet;
  auto gestartet = StarteAsync(eintrag);
  co_return co_await gestartet;
}

base::Aufgabe<void> DebugDienst::BeendenAsync() {
  std::vector<std::shared_ptr<DebugSitzung>> oberste;
  // Sessions with a parent are skipped. The ends run one after another over a copy, since an ended
  // session leaves the list through BeiAenderung.
  for (auto& sitzung : Sitzungen())
    if (!sitzung->Eltern())
      oberste.push_back(std::move(sitzung));
  for (const auto& sitzung : oberste) {
    auto ende = sitzung->EndeAsync(true);
    co_await ende;
  }
}

base::Aufgabe<DebugDienst::Ergebnis> DebugDienst::VerbindeErsteAsync(
    std::string name, protocol::DebugKonfiguration konfiguration, protocol::DebugAdapterStart start,
    std::stop_token abbruch) {
  haltepunkte_.SetzeStandAlle(false);
  Ergebnis ergebnis;
  std::exception_ptr fehler;
  try {
    auto verbunden = VerbindeAsync(std::move(name), std::move(konfiguration), std::move(start), nullptr,
                                   std::nullopt, abbruch);
    ergebnis = co_await verbunden;
  } catch (...) {
    fehler = std::current_exception();
  }
  // While startet_ is set, BeiAenderung leaves the breakpoint state alone, so a failed first start
  // must restore it here. Exceptions are held back until that is done. If a session is still
  // listed, the state is not touched.
  if (ergebnis || fehler) {
    bool leer;
    {
      std::lock_guard halter(sperre_);
      leer = sitzungen_.empty();
    }
    if (leer)
      haltepunkte_.SetzeStandAlle(true);
  }
  if (fehler)
    std::rethrow_exception(fehler);
  co_return ergebnis;
}

// Common path for first and child sessions. A program without a port talks over its pipes; with a
// port it is launched and reached over TCP; a port without a program means the adapter already
// runs, and adapter names its process if known. The error types listed below become a text
// starting with kStartFehler; a failure after the connection is up comes from the session.
base::Aufgabe<DebugDienst::Ergebnis> DebugDienst::VerbindeAsync(
    std::string name, protocol::DebugKonfiguration konfiguration, protocol::DebugAdapterStart start,
    std::shared_ptr<DebugSitzung> eltern, std::optional<pid_t> adapter, std::stop_token abbruch) {
  std::unique_ptr<base::Prozess> prozess;
  std::shared_ptr<base::Datenstrom> verbindung;
  std::unique_ptr<protocols::DapGegenstelle> gegenstelle;
  std::exception_ptr fehler;
  try {
    if (start.Programm && !start.Programm->empty()) {
      prozess = StarteProzess(start);
      adapter = prozess->Pid();
    }
    if (!start.Port) {
      if (!prozess)
        throw base::UngueltigeOperationFehler("Der Adapter nennt weder Programm noch Port.");
      gegenstelle = std::make_unique<protocols::DapGegenstelle>(prozess->Ausgabe(), prozess->Eingabe());
    } else {
      auto tcp = VerbindeTcpAsync(*start.Port, prozess.get(), adapter, abbruch);
      verbindung = co_await tcp;
      gegenstelle = std::make_unique<protocols::DapGegenstelle>(verbindung, verbindung);
    }
  } catch (...) {
    fehler = std::current_exception();
  }
  if (fehler) {
    Toete(prozess);
    if (verbindung)
      verbindung->Schliesse();
    std::string meldung;
    try {
      std::rethrow_exception(fehler);
    } catch (const base::EaFehler& f) {
      meldung = f.what();
    } catch (const base::UngueltigeOperationFehler& f) {
      meldung = f.what();
    } catch (const base::AbgebrochenFehler& f) {
      meldung = f.what();
    } catch (const std::system_error& f) {
      meldung = f.what();
    }
    // Was nicht zu den Fehlern des Starts gehört (etwa unbrauchbare Angaben), geht an den Aufrufer.
    co_return std::string(kStartFehler) + meldung;
  }

  // From here on the session holds the process and the protocol endpoint, so a failure is handled
  // by EndeAsync instead of Toete.
  auto sitzung = DebugSitzung::Erzeuge(*this, std::move(name), std::move(konfiguration), std::move(start),
                                       std::move(gegenstelle), std::move(prozess), verbindung, eltern);
  Eintrag eintrag{sitzung, adapter,
                  sitzung->Geaendert().Abonniere([this](DebugSitzung& s) { BeiAenderung(s); })};
  {
    std::lock_guard halter(sperre_);
    // Listed before StarteAsync, because the session can change state during its start and
    // BeiAenderung has to find it. A child does not displace an active session.
    sitzungen_.push_back(std::move(eintrag));
    if (!aktive_)
      aktive_ = sitzung;
  }
  if (eltern)
    eltern->FuegeKind(sitzung);
  Melde();

  Ergebnis startFehler;
  std::exception_ptr sitzungsFehler;
  try {
    auto gestartet = sitzung->StarteAsync(abbruch);
    startFehler = co_await gestartet;
  } catch (...) {
    sitzungsFehler = std::current_exception();
  }
  // co_await is not allowed in a catch block, so the error is stored and the session ended here;
  // the caller learns of the failure only afterwards.
  if (startFehler || sitzungsFehler) {
    auto ende = sitzung->EndeAsync(true);
    co_await ende;
  }
  if (sitzungsFehler)
    std::rethrow_exception(sitzungsFehler);
  co_return startFehler;
}

std::unique_ptr<base::Prozess> DebugDienst::StarteProzess(const protocol::DebugAdapterStart& start) {
  base::ProzessStart p;
  p.Programm = start.Programm.value_or("");
  for (const auto& argument : start.Argumente)
    p.Argumente.push_back(argument.value_or(""));
  if (start.Arbeitsordner && !start.Arbeitsordner->empty()) {
    std::error_code fehler;
    if (std::filesystem::is_directory(*start.Arbeitsordner, fehler))
      p.Arbeitsordner = *start.Arbeitsordner;
  }
  for (const auto& [name, wert] : start.Umgebung)
    p.Umgebung.emplace_back(name, wert);
  // Without a port, standard input and output carry the protocol and belong to DapGegenstelle;
  // reading the output here as well would take bytes from it. With a port nothing is sent to the
  // input.
  p.Eingabe = start.Port ? base::Umleitung::Verwerfen : base::Umleitung::Rohr;
  p.Ausgabe = base::Umleitung::Rohr;
  p.Fehlerausgabe = base::Umleitung::Rohr;
  std::unique_ptr<base::Prozess> prozess = base::Prozess::Starte(p);
  if (!prozess)
    throw base::UngueltigeOperationFehler("Der Prozess startete nicht.");
  // Captures the anchor, not this, since the reader may outlast the service. Standard error is not
  // held back like the standard output at a port.
  const auto zeile = [anker = anker_](std::string text) { anker->Schreibe(std::move(text) + "\n"); };
  (void)AufgabenDienst::LiesZeilenAsync(prozess->Fehlerausgabe(), zeile);
  // Am Port ist die Standardausgabe frei: sie geht in den Kanal, bis der Adapter die Ausgabe des
  // Programms selbst meldet (debugpy tut beides).
  if (start.Port)
    (void)AufgabenDienst::LiesZeilenAsync(prozess->Ausgabe(),
                                          [anker = anker_, pid = prozess->Pid()](std::string text) {
                                            Anker::SchreibeVon(anker, pid, std::move(text) + "\n");
                                          });
  return prozess;
}

// From now on lines of this adapter's standard output are dropped, and those still held back go
// too, because the events carry the output. A line that came shortly before its event is thus
// shown once.
void DebugDienst::AusgabeUeberEreignisse(pid_t adapter) {
  std::lock_guard halter(anker_->sperre);
  anker_->stumm.insert(adapter);
  anker_->wartend.erase(adapter);
}

base::Aufgabe<std::shared_ptr<base::Datenstrom>> DebugDienst::VerbindeTcpAsync(std::int32_t port,
                                                                               base::Prozess* prozess,
                                                                               std::optional<pid_t> adapter,
                                                                               std::stop_token abbruch) {
  // Checked before the narrowing: 65536 would become 0 as a 16-bit number.
  if (port < 1 || port > 65535)
    throw base::UngueltigeOperationFehler("Der Port " + std::to_string(port) + " ist ungültig.");
  const auto nummer = static_cast<std::uint16_t>(port);
  const auto benutzer = static_cast<std::uint32_t>(::geteuid());
  // Verbinden blockiert kurz und /proc wird gelesen: nie auf dem Thread des Aufrufers (UI).
  co_await base::WechsleZu(base::IAusfuehrer::Standard());
  const base::MonotonZeit frist = base::JetztMonoton() + kPortFrist;
  for (;;) {
    if (abbruch.stop_requested())
      throw base::AbgebrochenFehler();
    // Der Befund vor dem Verbinden gilt, falls der Adapter seinen Hörer danach gleich schließt.
    std::optional<std::optional<std::string>> vorher;
    // The outer optional says whether a listener was seen at all, the inner holds the reason for
    // refusing it; an empty inner value means there was no objection.
    if (auto hoerer = Prozessbaum::HoererAufLoopback(nummer); !hoerer.empty())
      vorher = Prozessbaum::PruefeHoerer(hoerer, nummer, benutzer, adapter);
    std::unique_ptr<base::Datenstrom> strom;
    bool nochmal = false;
    try {
      strom = base::Socket::VerbindeTcp("127.0.0.1", nummer,
                                        std::min(frist, base::JetztMonoton() + std::chrono::seconds(1)));
    } catch (const base::EaFehler&) {
      const bool beendet = prozess && prozess->Ende();
      if (base::JetztMonoton() >= frist || beendet)
        throw;
      // The pause needs co_await, which a catch block does not allow; hence the flag.
      nochmal = true;
    }
    if (nochmal) {
      auto pause = base::Verzoegere(base::Systemuhr(), kPortPause, abbruch);
      co_await pause;
      continue;
    }
    // Ein Hörer, der gleich nach dem Annehmen schließt, kann zwischen dem Lesen der Tabelle und dem
    // seiner Deskriptoren verschwinden: ein abweichender Befund zählt erst, wenn die Tabelle steht.
    const auto befund = [&](const std::vector<Prozessbaum::Hoerer>& hoerer) {
      // A listener seen now is judged afresh. With an empty table the earlier verdict counts, and
      // if there is none, PruefeHoerer judges the empty list.
      return !hoerer.empty() || !vorher ? Prozessbaum::PruefeHoerer(hoerer, nummer, benutzer, adapter)
                                        : *vorher;
    };
    auto jetzt = Prozessbaum::HoererAufLoopback(nummer);
    std::optional<std::string> grund = befund(jetzt);
    // Only a refusal is questioned. If the next reading equals the last one, the refusal stands;
    // if it differs, it is judged anew, at most three times. A first refusal followed by a
    // different table without objection ends the loop with grund empty, and the connection is
    // kept.
    for (int runde = 0; grund && runde < 3; ++runde) {
      auto neu = Prozessbaum::HoererAufLoopback(nummer);
      if (neu == jetzt)
        break;
      jetzt = std::move(neu);
      grund = befund(jetzt);
    }
    if (grund) {
      strom->Schliesse();
      throw base::UngueltigeOperationFehler(*grund);
    }
    co_return std::shared_ptr<base::Datenstrom>(std::move(strom));
  }
}

void DebugDienst::Toete(std::unique_ptr<base::Prozess>& prozess) noexcept {
  if (!prozess)
    return;
  Prozessbaum::ToeteBaum(*prozess);
  prozess.reset();
}

// ---------------------------------------------------------------------------------------------
// Kinder, Änderungen, Ausgabe

base::Aufgabe<void> DebugDienst::StarteKindAsync(std::shared_ptr<DebugSitzung> eltern,
                                                 protocols::DapStartAnfrage anfrage) {
  if (!eltern)
    throw base::ArgumentNullFehler("eltern");
  protocol::DebugKonfiguration konfiguration{eltern->Konfiguration().Typ, anfrage.Anfrage,
                                             anfrage.Konfiguration};
  protocol::DebugAdapterStart start = eltern->Start();
  std::optional<pid_t> adapter;
  if (start.Port) {
    // Dasselbe Programm hört schon: das Kind verbindet sich nur ein zweites Mal.
    start.Programm = std::string();
    // No new process is launched for the child, so the listener check needs the parent's adapter
    // process. Without a port the program stays set and VerbindeAsync launches an adapter for the
    // child.
    adapter = AdapterVon(eltern.get());
  }
  Ergebnis fehler;
  try {
    auto verbunden =
        VerbindeAsync(eltern->Name(), std::move(konfiguration), std::move(start), eltern, adapter, {});
    fehler = co_await verbunden;
  } catch (const std::exception& f) {
    fehler = f.what();
  }
  if (fehler)
    Schreibe(std::string(kKindFehler) + *fehler + "\n");
}

void DebugDienst::BeiAenderung(DebugSitzung& sitzung) {
  const SitzungsZustand zustand = sitzung.Zustand();
  std::vector<Eintrag> weg;  // ihre Abonnements enden erst nach der Sperre
  bool leer = false;
  {
    std::lock_guard halter(sperre_);
    const auto it = std::find_if(sitzungen_.begin(), sitzungen_.end(),
                                 [&](const Eintrag& e) { return e.Sitzung.get() == &sitzung; });
    if (zustand == SitzungsZustand::Beendet) {
      if (it != sitzungen_.end()) {
        // Moving the entry out keeps the session alive to the end of the function, even when
        // aktive_ held the only other reference.
        weg.push_back(std::move(*it));
        sitzungen_.erase(it);
      }
      if (aktive_.get() == &sitzung)
        aktive_.reset();
    } else if (zustand == SitzungsZustand::Angehalten && it != sitzungen_.end()) {
      // The session that stopped last becomes active, even if another one was.
      aktive_ = it->Sitzung;
    }
    if (!aktive_) {
      // The first stopped session in the list takes over, otherwise the oldest one. With A running
      // and B stopped, B becomes active.
      for (const Eintrag& e : sitzungen_)
        if (e.Sitzung->Zustand() == SitzungsZustand::Angehalten) {
          aktive_ = e.Sitzung;
          break;
        }
      if (!aktive_ && !sitzungen_.empty())
        aktive_ = sitzungen_.front().Sitzung;
    }
    leer = sitzungen_.empty() && !startet_;
  }
  if (leer && zustand == SitzungsZustand::Beendet)
    haltepunkte_.SetzeStandAlle(true);
  Melde();
}

// Called without sperre_, because subscribers may ask for Aktive or Sitzungen, which take it. An
// exception from a subscriber ends in the channel instead of breaking off a start or a state
// change; that message bypasses the throttle.
void DebugDienst::Melde() {
  try {
    geaendert_.Loese();
  } catch (const std::exception& fehler) {
    oberflaeche_.Schreibe(std::string(kKanal), std::string("Fehler beim Melden: ") + fehler.what() + "\n");
  }
}

std::string DebugDienst::Hinweis() {
  return "… Ausgabe gekürzt (mehr als " + std::to_string(AufgabenDienst::Drossel::kMaxJeFenster) +
         " Zeilen je Minute).";
}

// Splits the text so that the throttle counts lines, not calls, then writes what is left as one
// block. Each kept line gets a line end: "a\n\nb\n" becomes "a\nb\n", while "a\n\nb" keeps its
// blank line and becomes "a\n\nb\n".
void DebugDienst::Schreibe(std::string text) {
  if (text.empty())
    return;
  const std::string_view ganz(text);
  const bool mitSchluss = ganz.back() == '\n';
  std::string block;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t lf = ganz.find('\n', anfang);
    const std::string_view stueck =
        lf == std::string_view::npos ? ganz.substr(anfang) : ganz.substr(anfang, lf - anfang);
    // Endet der Text mit einem Zeilenende, gelten leere Stücke nur am Anfang des Blocks: das Stück
    // hinter dem letzten Zeilenende wird so nie eine Zeile.
    if (!(stueck.empty() && !block.empty() && mitSchluss)) {
      if (drossel_.Durch()) {
        block += stueck;
        block += '\n';
      } else if (drossel_.HinweisFaellig()) {
        block += Hinweis();
        block += '\n';
      }
    }
    if (lf == std::string_view::npos)
      break;
    anfang = lf + 1;
  }
  if (!block.empty())
    oberflaeche_.Schreibe(std::string(kKanal), std::move(block));
}

// Without a registered debugger or without declared languages, any file is accepted. With the
// single language "python", a path whose language has that Id gives true, and a path without a
// known language gives false.
bool DebugDienst::GiltFuer(std::string_view typ, std::string_view pfad) {
  const auto& debugger = verwaltung_.Debugger();
  const auto gefunden = debugger.find(typ);
  if (gefunden == debugger.end() || gefunden->second.Beitrag.Sprachen.empty())
    return true;
  const std::optional<protocol::SprachBeitrag> sprache = verwaltung_.Sprachen().NachPfad(pfad);
  if (!sprache)
    return false;
  const auto& sprachen = gefunden->second.Beitrag.Sprachen;
  return std::find(sprachen.begin(), sprachen.end(), sprache->Id) != sprachen.end();
}

}  // namespace velmor::studio::core
