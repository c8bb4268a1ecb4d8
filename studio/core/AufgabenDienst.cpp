/*
 * Runs a task as a child process and turns its output into shown lines and diagnostics. Fuehre is
 * the coroutine that carries a run from start to result: it starts the process, enters it in
 * laufend_, lets two threads read the pipes, waits for the process and then for the readers. Both
 * readers feed the same Lauf, which collects diagnostics and throttles the output. Breche and
 * BrecheAlle reach running processes through laufend_, while the stop token acts on its own run
 * directly.
 */
#include "studio/core/AufgabenDienst.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/Verzoegerung.h"
#include "studio/core/Fehlerleser.h"

namespace velmor::studio::core {

namespace {

// Blockierende Arbeit auf einem eigenen Thread statt im Pool: Lesen aus Rohren und das Warten auf
// ein Prozessende können beliebig lange dauern.
template <class R, class F>
base::Aufgabe<R> AufEigenemThread(F arbeit) {
  base::AufgabenQuelle<R> quelle;
  auto aufgabe = quelle.Aufgabe();
  // The thread is detached and nobody joins it, so arbeit has to own or outlive what it uses.
  // Exceptions are passed to the task, since one leaving the thread function would terminate the
  // program.
  std::thread([quelle, arbeit = std::move(arbeit)]() mutable {
    try {
      if constexpr (std::is_void_v<R>) {
        arbeit();
        quelle.VersucheSetzeErgebnis();
      } else {
        quelle.VersucheSetzeErgebnis(arbeit());
      }
    } catch (...) {
      quelle.VersucheSetzeFehler(std::current_exception());
    }
  }).detach();
  return aufgabe;
}

// Fertig, wenn beide Leser eines Laufs fertig sind. Sind sie es zur Frist nicht (ein Nachkomme
// hält die Rohre offen), werden beide Ströme geschlossen; Schliesse weckt die Leser, die danach
// gleich enden.
base::Aufgabe<void> LeserEnde(const base::Aufgabe<void>& a, const base::Aufgabe<void>& b,
                              std::shared_ptr<base::Datenstrom> aus, std::shared_ptr<base::Datenstrom> err,
                              const base::IUhr& uhr, base::Dauer frist) {
  base::AufgabenQuelle<void> fertig;
  auto fristEnde = std::make_shared<std::stop_source>();
  auto rest = std::make_shared<std::atomic<int>>(2);
  for (const auto* leser : {&a, &b})
    leser->Danach(base::IAusfuehrer::Standard(),
                  [fertig, rest, fristEnde](const base::Aufgabe<void>&) mutable {
                    // fetch_sub returns the old value, so the reader that sees 1 is the last. It
                    // cancels the deadline and completes the task, whichever stream ended first.
                    if (rest->fetch_sub(1) == 1) {
                      fristEnde->request_stop();
                      fertig.VersucheSetzeErgebnis();
                    }
                  });
  base::Verzoegere(uhr, frist, fristEnde->get_token())
      .Danach(base::IAusfuehrer::Standard(), [aus, err](const base::Aufgabe<void>& abgelaufen) {
        // Closing the streams does not complete the task itself; that still happens through the
        // readers once they have ended. The captured pointers keep both streams alive until then.
        if (abgelaufen.IstErfolgreich()) {
          aus->Schliesse();
          err->Schliesse();
        }
      });
  return fertig.Aufgabe();
}

// Der Start eines Laufs; ohne Prozess steht in fehler, warum. Was hier nicht gefangen wird (ein
// ArgumentFehler für unbrauchbare Angaben), lässt den Lauf fehlschlagen.
std::shared_ptr<base::Prozess> Starte(const base::ProzessStart& start, std::string& fehler) {
  try {
    std::shared_ptr<base::Prozess> prozess = base::Prozess::Starte(start);
    if (!prozess)
      throw base::UngueltigeOperationFehler("Kein Prozess.");
    return prozess;
  } catch (const base::EaFehler& e) {
    fehler = e.what();
  } catch (const base::UngueltigeOperationFehler& e) {
    fehler = e.what();
  } catch (const base::NichtUnterstuetztFehler& e) {
    fehler = e.what();
  }
  return nullptr;
}

}  // namespace

// ---- Drossel ----

AufgabenDienst::Drossel::Drossel(const base::IUhr& uhr) : uhr_(uhr), beginn_(uhr.JetztMonoton()) {}

bool AufgabenDienst::Drossel::Durch() {
  std::lock_guard sperre(sperre_);
  const auto jetzt = uhr_.JetztMonoton();
  // A new window starts with the first line after the old one has run out, not on a fixed
  // 60-second grid.
  if (jetzt - beginn_ >= kFenster) {
    beginn_ = jetzt;
    anzahl_ = 0;
    hinweisGegeben_ = false;
  }
  // Bleibt knapp über der Grenze stehen, statt nach zwei Milliarden Zeilen überzulaufen.
  if (anzahl_ <= kMaxJeFenster)
    ++anzahl_;
  // The 10000th line of a window brings the counter to 10000 and passes; the 10001st brings it to
  // 10001 and is refused, where the counter then stays.
  return anzahl_ <= kMaxJeFenster;
}

bool AufgabenDienst::Drossel::HinweisFaellig() {
  std::lock_guard sperre(sperre_);
  // exchange returns the old value, so even with two readers asking at once only one of them gets
  // true.
  return !std::exchange(hinweisGegeben_, true);
}

std::string AufgabenDienst::Drossel::Hinweis() {
  return "… mehr als " + std::to_string(kMaxJeFenster) +
         " Zeilen in einer Minute; die weitere Ausgabe dieser Minute ist ausgelassen.";
}

// ---- Lesen ----

base::Aufgabe<void> AufgabenDienst::LiesZeilenAsync(std::shared_ptr<base::IBytestrom> strom,
                                                    Zeilenhandler handler) {
  if (!strom)
    throw base::ArgumentNullFehler("strom");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  return AufEigenemThread<void>([strom = std::move(strom), handler = std::move(handler)] {
    std::exception_ptr fehler;
    Zeilenleser leser([&](std::string zeile) {
      if (fehler)
        return;
      try {
        handler(std::move(zeile));
      } catch (...) {
        fehler = std::current_exception();
      }
    });
    std::vector<std::byte> puffer(Zeilenleser::kBlock);
    for (;;) {
      // Stays 0 when Lies throws, so the check below ends the loop for an error just as for the
      // end of the stream.
      std::size_t n = 0;
      try {
        n = strom->Lies(puffer);
      } catch (...) {
        // Geschlossen oder gebrochen: endet wie das Ende des Stroms.
      }
      if (n == 0)
        break;
      leser.Fuege(std::span<const std::byte>(puffer.data(), n));
    }
    leser.Ende();
    // Rethrown only after the stream has been read out; AufEigenemThread then stores it in the
    // task.
    if (fehler)
      std::rethrow_exception(fehler);
  });
}

// ---- Läufe ----

struct AufgabenDienst::Lauf {
  Lauf(std::vector<UebersetztesMuster> m, std::string o, std::string q, const base::IUhr& uhr,
       IAufgabenAusgabe& a)
      : muster(std::move(m)), ordner(std::move(o)), quelle(std::move(q)), drossel(uhr), ausgabe(a) {}

  // The diagnostics are taken before throttling, so a line that is not shown still counts. No lock
  // is held while ausgabe is called, so both readers may call it at the same time.
  void Zeile(std::string zeile) {
    if (!muster.empty())
      if (auto d = Fehlerleser::Lies(zeile, muster, ordner, quelle)) {
        std::lock_guard halt(sperre);
        // Duplicates and anything beyond the limit are dropped before counting, so fehler and
        // warnungen cover just the stored diagnostics.
        if (diagnosen.size() < kMaxDiagnosenJeLauf && gesehen.insert(*d).second) {
          if (d->Schwere == DiagnoseSchwere::Fehler)
            ++fehler;
          else if (d->Schwere == DiagnoseSchwere::Warnung)
            ++warnungen;
          diagnosen.push_back(std::move(*d));
        }
      }
    if (drossel.Durch())
      ausgabe.Zeile(std::move(zeile));
    else if (drossel.HinweisFaellig())
      ausgabe.Zeile(Drossel::Hinweis());
  }

  const std::vector<UebersetztesMuster> muster;
  const std::string ordner;
  const std::string quelle;
  Drossel drossel;
  IAufgabenAusgabe& ausgabe;

  std::mutex sperre;  // schützt alles darunter
  std::vector<SprachDiagnose> diagnosen;
  std::unordered_set<SprachDiagnose, protocols::DatensatzHash> gesehen;
  std::int32_t fehler = 0;
  std::int32_t warnungen = 0;
};

AufgabenDienst::AufgabenDienst(DiagnosenSammlung& diagnosen, ArbeitsordnerQuelle arbeitsordner,
                               const base::IUhr& uhr)
    : diagnosen_(diagnosen), arbeitsordner_(std::move(arbeitsordner)), uhr_(uhr) {
  if (!arbeitsordner_)
    throw base::ArgumentNullFehler("arbeitsordner");
}

base::Aufgabe<AufgabenLauf> AufgabenDienst::FuehreAusAsync(const protocol::Aufgabe& aufgabe,
                                                           IAufgabenAusgabe& ausgabe,
                                                           std::stop_token abbruch) {
  // This method is no coroutine, so the error reaches the caller directly and not through the
  // returned task.
  if (!aufgabe.Id || !aufgabe.Programm)
    throw base::ArgumentFehler("aufgabe", "Die Aufgabe hat keine Kennung oder kein Programm.");
  return Fuehre(aufgabe, ausgabe, std::move(abbruch));
}

void AufgabenDienst::Trage(const std::string& id, pid_t pid, std::shared_ptr<base::Prozess> prozess) {
  std::lock_guard sperre(sperre_);
  // The inner map is keyed by pid, which keeps two simultaneous runs of the same task apart.
  laufend_[id][pid] = std::move(prozess);
}

void AufgabenDienst::Entferne(const std::string& id, pid_t pid) noexcept {
  std::lock_guard sperre(sperre_);
  if (auto it = laufend_.find(id); it != laufend_.end()) {
    it->second.erase(pid);
    // Empty inner maps are removed, so laufend_ holds just the ids that have a running process.
    if (it->second.empty())
      laufend_.erase(it);
  }
}

std::size_t AufgabenDienst::Laufend(std::string_view id) const {
  std::lock_guard sperre(sperre_);
  const auto it = laufend_.find(id);
  return it == laufend_.end() ? 0 : it->second.size();
}

void AufgabenDienst::Breche(const std::optional<std::string>& id) {
  if (!id)
    return;
  // The processes are copied under the lock and killed outside it. The shared pointers keep them
  // alive even if a run ends in between and Entferne drops its entry.
  std::vector<std::shared_ptr<base::Prozess>> opfer;
  {
    std::lock_guard sperre(sperre_);
    if (auto it = laufend_.find(*id); it != laufend_.end())
      for (const auto& [pid, prozess] : it->second)
        opfer.push_back(prozess);
  }
  for (const auto& p : opfer) {
    try {
      p->ToeteGruppe();
    } catch (const base::Fehler&) {
      // Schon beendet oder nicht zu töten: übergangen.
    } catch (const std::system_error&) {
    }
  }
}

void AufgabenDienst::BrecheAlle() {
  // The ids are collected first because Breche takes the same lock, which is not recursive.
  std::vector<std::string> ids;
  {
    std::lock_guard sperre(sperre_);
    for (const auto& [id, prozesse] : laufend_)
      ids.push_back(id);
  }
  for (const auto& id : ids)
    Breche(id);
}

base::Aufgabe<AufgabenLauf> AufgabenDienst::Fuehre(protocol::Aufgabe aufgabe, IAufgabenAusgabe& ausgabe,
                                                   std::stop_token abbruch) {
  // Lives in the coroutine frame and is declared before austrag, which refers to it and is
  // therefore destroyed first.
  const std::string id = *aufgabe.Id;
  std::string quelle = std::string(kQuellenPraefix) + id;
  std::string ordner;
  // The task's own folder comes first, then the open workspace, and last the current directory of
  // the process.
  if (aufgabe.Arbeitsordner)
    ordner = *aufgabe.Arbeitsordner;
  else if (auto arbeitsbereich = arbeitsordner_())
    ordner = std::move(*arbeitsbereich);
  else
    ordner = std::filesystem::current_path().string();

  auto lauf =
      std::make_shared<Lauf>(Fehlerleser::Uebersetze(aufgabe.Fehlermuster), ordner, quelle, uhr_, ausgabe);
  // Clears the diagnostics of the previous run. If translating the patterns above throws, those
  // older diagnostics stay in place.
  diagnosen_.SetzeQuelle(quelle, {});

  base::ProzessStart start;
  start.Programm = *aufgabe.Programm;
  for (const auto& argument : aufgabe.Argumente)
    start.Argumente.push_back(argument.value_or(""));
  for (const auto& [name, wert] : aufgabe.Umgebung)
    if (wert)
      start.Umgebung.emplace_back(name, *wert);
  start.Arbeitsordner = ordner;

  std::string startfehler;
  const std::shared_ptr<base::Prozess> prozess = Starte(start, startfehler);
  if (!prozess) {
    ausgabe.Zeile("„" + start.Programm + "“ liess sich nicht starten: " + startfehler);
    const AufgabenLauf ergebnis{};
    // A failed start is reported through Fertig as well. The result has no Code, so Erfolgreich
    // returns false.
    ausgabe.Fertig(ergebnis);
    co_return ergebnis;
  }

  const pid_t pid = prozess->Pid();
  Trage(id, pid, prozess);
  // Removes the entry on each way out of the coroutine from here on, including an exception from
  // one of the waits.
  struct Austrag {
    AufgabenDienst& dienst;
    const std::string& id;
    pid_t pid;
    ~Austrag() { dienst.Entferne(id, pid); }
  } austrag{*this, id, pid};

  // A program that reads its standard input sees the end of input at once instead of waiting for
  // it.
  prozess->Eingabe()->Schliesse();

  auto abgebrochen = std::make_shared<std::atomic<bool>>(false);
  // If the stop was requested earlier, the callback runs right here in the constructor; otherwise
  // it runs on the thread that requests the stop. The flag is set before the kill, so it is
  // already true when the process ends because of it.
  std::stop_callback abbrecher(abbruch, [abgebrochen, prozess] {
    abgebrochen->store(true);
    try {
      prozess->ToeteGruppe();
    } catch (...) {
      // Schon fort.
    }
  });

  const auto handler = [lauf](std::string zeile) { lauf->Zeile(std::move(zeile)); };
  const std::shared_ptr<base::Datenstrom> aus = prozess->Ausgabe(), err = prozess->Fehlerausgabe();
  // Both pipes are read at the same time. With just one reader, the other pipe could fill up and
  // block the child for good.
  auto leserAus = LiesZeilenAsync(aus, handler);
  auto leserErr = LiesZeilenAsync(err, handler);

  // Was erwartet wird, steht in benannten Variablen: GCC 12 baut Temporäre in einem
  // co_await-Ausdruck sonst unter Umständen zweimal ab.
  auto prozessEnde = AufEigenemThread<base::ProzessEnde>([prozess] { return prozess->Warte(); });
  const base::ProzessEnde ende = co_await prozessEnde;

  // The process can end while output is still in the pipes, so the readers get up to two seconds
  // to take in the last lines before the result is built.
  auto leserEnde = LeserEnde(leserAus, leserErr, aus, err, uhr_, kGnadenfristRohre);
  co_await leserEnde;

  AufgabenLauf ergebnis;
  ergebnis.Code = ende.Code;
  // The token is asked as well, so a stop that arrives after the process has ended, while the
  // readers finish, also marks the run as aborted.
  ergebnis.Abgebrochen = abgebrochen->load() || abbruch.stop_requested();
  std::vector<SprachDiagnose> gefunden;
  {
    std::lock_guard sperre(lauf->sperre);
    gefunden = lauf->diagnosen;
    ergebnis.Fehler = lauf->fehler;
    ergebnis.Warnungen = lauf->warnungen;
  }
  // The diagnostics are published before Fertig, so a receiver of Fertig already finds them in the
  // collection.
  diagnosen_.SetzeQuelle(quelle, gefunden);
  ausgabe.Fertig(ergebnis);
  co_return ergebnis;
}

}  // namespace velmor::studio::core
