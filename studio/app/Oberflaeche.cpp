/*
 * Brings calls from any thread onto the UI thread and hands them to the window there through a
 * weak pointer. Calls without a result go through Auf, calls with one through AufAsync; both run
 * inline when already on the UI thread and post to the dispatcher otherwise. Output text written
 * elsewhere collects in zulauf_, and each posted call takes a number from it beforehand, so that
 * text written earlier can be handed over before the call itself runs. The posted lambdas capture
 * what they need and never this, so they may still run after the object is gone.
 */
#include "studio/app/Oberflaeche.h"

#include "base/Fehler.h"
#include "studio/app/Ausgabezulauf.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

using ui::DispatcherPrioritaet;

namespace {

// Runs arbeit on the UI thread and carries its outcome over to quelle. An exception thrown before
// a task exists and an error inside the finished task both end in VersucheSetzeFehler, so the
// waiting caller sees one kind of failure.
template <class T>
void Uebertrage(const std::shared_ptr<base::AufgabenQuelle<T>>& quelle,
                const std::function<base::Aufgabe<T>()>& arbeit, base::IAusfuehrer& ui) {
  base::Aufgabe<T> aufgabe;
  try {
    aufgabe = arbeit();
  } catch (...) {
    quelle->VersucheSetzeFehler(std::current_exception());
    return;
  }
  // Die Quelle hat Fortsetzungen auf ihren eigenen Ausführern; sie laufen nie hier.
  aufgabe.Danach(ui, [quelle](const base::Aufgabe<T>& fertig) {
    if (auto fehler = fertig.Fehler()) {
      quelle->VersucheSetzeFehler(fehler);
      return;
    }
    // A void task has no value to pass on, so the branch is chosen at compile time; the other form
    // would not compile for it.
    if constexpr (std::is_void_v<T>)
      quelle->VersucheSetzeErgebnis();
    else
      quelle->VersucheSetzeErgebnis(fertig.Ergebnis());
  });
}

}  // namespace

Oberflaeche::Oberflaeche(std::weak_ptr<IOberflaechenziel> ziel, std::shared_ptr<ui::Dispatcher> dispatcher)
    : ziel_(std::move(ziel)), dispatcher_(std::move(dispatcher)) {
  // The sink captures a copy of the member ziel_, because the parameter of the same name has
  // already been moved from. The copy is weak, so buffered output does not keep the window alive.
  zulauf_ = std::make_shared<Ausgabezulauf>(dispatcher_,
                                            [ziel = ziel_](const std::string& kanal, std::string text) {
                                              if (auto z = ziel.lock())
                                                z->SchreibeAusgabe(kanal, text);
                                            });
}

Oberflaeche::~Oberflaeche() = default;

std::uint64_t Oberflaeche::Abgaben() const noexcept {
  return zulauf_->Abgaben();
}

// Without a dispatcher every thread counts as the UI thread. The posting paths in Auf, AufAsync
// and Schreibe's callees rely on this and use dispatcher_ without a null check.
bool Oberflaeche::AufUiThread() const noexcept {
  return !dispatcher_ || dispatcher_->IstBesitzer();
}

void Oberflaeche::Auf(std::function<void()> aktion) {
  if (AufUiThread()) {
    zulauf_->Leere();
    aktion();
    return;
  }
  // The number is taken on the calling thread before posting; taken inside the lambda, it would
  // also cover output written after this call.
  const std::uint64_t nummer = zulauf_->Vormerke();
  try {
    // The lambda holds the buffer weakly: if the surface has gone by then, the hand-over is
    // skipped but aktion still runs and checks its own target.
    dispatcher_->Post(DispatcherPrioritaet::Normal,
                      [zulauf = std::weak_ptr<Ausgabezulauf>(zulauf_), nummer, aktion = std::move(aktion)] {
                        if (auto z = zulauf.lock())
                          z->Leere(nummer);
                        aktion();
                      });
  } catch (const base::UngueltigeOperationFehler&) {
    // Beendet oder voll: fällt weg.
    zulauf_->Vergiss(nummer);
  }
}

// On the UI thread an exception from arbeit becomes a failed task, so callers find errors of the
// work in the task and not in the call.
template <class T>
base::Aufgabe<T> Oberflaeche::AufAsync(std::function<base::Aufgabe<T>()> arbeit) {
  if (AufUiThread()) {
    zulauf_->Leere();
    try {
      return arbeit();
    } catch (...) {
      return base::Aufgabe<T>::Fehlgeschlagen(std::current_exception());
    }
  }
  auto quelle = std::make_shared<base::AufgabenQuelle<T>>();
  // The lambda shares ownership of the dispatcher, because Uebertrage needs it as the executor for
  // the continuation even if the surface no longer exists.
  auto dispatcher = dispatcher_;
  const std::uint64_t nummer = zulauf_->Vormerke();
  try {
    dispatcher_->Post(DispatcherPrioritaet::Normal, [quelle, arbeit = std::move(arbeit), dispatcher,
                                                     zulauf = std::weak_ptr<Ausgabezulauf>(zulauf_), nummer] {
      if (auto z = zulauf.lock())
        z->Leere(nummer);
      Uebertrage<T>(quelle, arbeit, *dispatcher);
    });
  } catch (...) {
    // Unlike Auf, a failed post is passed on: nobody would ever complete quelle, and the caller
    // would wait forever. The number is given back first.
    zulauf_->Vergiss(nummer);
    throw;
  }
  return quelle->Aufgabe();
}

// The template body lives in this file, so every result type used elsewhere needs an instantiation
// here, or linking fails.
template base::Aufgabe<void> Oberflaeche::AufAsync<void>(std::function<base::Aufgabe<void>()>);
template base::Aufgabe<std::optional<std::string>> Oberflaeche::AufAsync<std::optional<std::string>>(
    std::function<base::Aufgabe<std::optional<std::string>>()>);
template base::Aufgabe<core::TerminalStart> Oberflaeche::AufAsync<core::TerminalStart>(
    std::function<base::Aufgabe<core::TerminalStart>()>);

void Oberflaeche::Schreibe(std::string kanal, std::string text) {
  if (!AufUiThread()) {
    zulauf_->Lege(std::move(kanal), std::move(text));
    return;
  }
  // Text still waiting from other threads goes out first, so that it appears ahead of this newer
  // line.
  zulauf_->Leere();
  if (auto z = ziel_.lock())
    z->SchreibeAusgabe(kanal, text);
}

void Oberflaeche::BaumGeaendert(std::string ansicht, std::optional<std::string> knoten) {
  Auf([ziel = ziel_, ansicht = std::move(ansicht), knoten = std::move(knoten)] {
    if (auto z = ziel.lock())
      z->BaumNeuLaden(ansicht, knoten);
  });
}

void Oberflaeche::SetzeStatus(std::string id, std::string text) {
  Auf([ziel = ziel_, id = std::move(id), text = std::move(text)] {
    if (auto z = ziel.lock())
      z->SetzeStatus(id, text);
  });
}

base::Aufgabe<std::optional<std::string>> Oberflaeche::ZeigeMeldungAsync(protocol::MeldungsArt art,
                                                                         std::string text,
                                                                         std::vector<std::string> knoepfe) {
  // The lambda is mutable because it moves its captures into the target, so it is good for a
  // single run; AufAsync calls it just once on either path.
  return AufAsync<std::optional<std::string>>(
      [ziel = ziel_, art, text = std::move(text), knoepfe = std::move(knoepfe)]() mutable {
        auto z = ziel.lock();
        if (!z)
          return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
        return z->MeldungAsync(art, std::move(text), std::move(knoepfe));
      });
}

base::Aufgabe<std::optional<std::string>> Oberflaeche::WaehleOrdnerAsync(std::string titel) {
  return AufAsync<std::optional<std::string>>([ziel = ziel_, titel = std::move(titel)]() mutable {
    auto z = ziel.lock();
    if (!z)
      return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
    return z->OrdnerAsync(std::move(titel));
  });
}

base::Aufgabe<std::optional<std::string>> Oberflaeche::FrageAsync(std::string frage, std::string vorgabe) {
  return AufAsync<std::optional<std::string>>(
      [ziel = ziel_, frage = std::move(frage), vorgabe = std::move(vorgabe)]() mutable {
        auto z = ziel.lock();
        if (!z)
          return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
        return z->EingabeAsync(std::move(frage), std::move(vorgabe));
      });
}

base::Aufgabe<core::TerminalStart> Oberflaeche::StarteImTerminalAsync(
    std::string titel, std::vector<std::string> argumente, std::optional<std::string> arbeitsordner,
    core::TerminalUmgebung umgebung) {
  return AufAsync<core::TerminalStart>(
      [ziel = ziel_, titel = std::move(titel), argumente = std::move(argumente),
       arbeitsordner = std::move(arbeitsordner), umgebung = std::move(umgebung)]() {
        auto z = ziel.lock();
        // The check for an empty list also protects front() and begin() + 1 below. With {"git",
        // "log"} the program is "git" and rest holds "log".
        if (!z || argumente.empty())
          return base::Aufgabe<core::TerminalStart>::Fertig({});
        std::map<std::string, std::string> gesetzt;
        // The target takes plain strings, so an entry without a value is left out of the map.
        for (const auto& [name, wert] : umgebung)
          if (wert)
            gesetzt.emplace(name, *wert);
        const std::vector<std::string> rest(argumente.begin() + 1, argumente.end());
        // An empty folder is treated like a missing one, so the target has to handle only one of
        // the two cases.
        std::optional<std::string> ordner;
        if (arbeitsordner && !arbeitsordner->empty())
          ordner = arbeitsordner;
        const auto pid = z->NeuerTerminalReiter(titel, argumente.front(), rest, ordner, gesetzt);
        return base::Aufgabe<core::TerminalStart>::Fertig(pid ? core::TerminalStart{true, *pid}
                                                              : core::TerminalStart{});
      });
}

}  // namespace velmor::studio::app
