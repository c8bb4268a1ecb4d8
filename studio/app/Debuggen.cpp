// Der Abschnitt des Debuggens im Hauptfenster: er baut den Debugdienst und die fünf Fenster des
// Debuggers, trägt die Befehle ein, startet das gewählte Startprofil mit Debugger, folgt dem Zustand
// der aktiven Sitzung (Kontextschlüssel, Titel, Statusleiste, die Anzeige eines Halts mit Threads,
// Aufrufliste, Variablen und der aktuellen Zeile), hält die Haltepunktmarken jedes Editors aktuell,
// öffnet Quellen, die nur der Adapter kennt, schreibgeschützt und bewahrt Überwachungsausdrücke und
// Haltepunkte mit dem Arbeitsbereich.
//
// Alles läuft auf dem UI-Thread. Dienst, Sitzungen und Haltepunktspeicher melden sich auf anderen
// Threads; Auf bringt sie herüber. Ein Halt wird je Paar aus Sitzung und Haltezähler einmal
// aufgenommen. Ergebnisse, die nach einem Weiterlaufen kommen (die Laufnummer der Sitzung zählte
// weiter) oder nachdem eine andere Sitzung aktiv wurde, fallen still weg.

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/JsonWert.h"
#include "base/ThreadPool.h"
#include "studio/app/AufruflisteFenster.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/DebugKurzinfo.h"
#include "studio/app/DirektFenster.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/HaltepunkteFenster.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/VariablenFenster.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/DebugDienst.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/KontextWerte.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;
using namespace velmor::ui;
using core::DebugRahmen;
using core::DebugSitzung;

namespace {

// The watch expressions live under this key as the text of a JSON array. MerkeAusdruecke writes
// it, DebugArbeitsordnerGewechselt reads it back.
constexpr std::string_view kUeberwachenSchluessel = "debuggen.ueberwachen";

base::Aufgabe<void> Fertig() {
  return base::Aufgabe<void>::Fertig();
}

// A null session counts as not halted, so callers pass the result of Aktive() in directly, without
// a test of their own.
bool IstAngehalten(const std::shared_ptr<DebugSitzung>& sitzung) {
  return sitzung && sitzung->Zustand() == core::SitzungsZustand::Angehalten;
}

std::string Titel(const protocol::Startprofil& profil) {
  return profil.Titel.value_or("");
}

}  // namespace

// ---- Aufbau ---------------------------------------------------------------------------------------

void Hauptfenster::RichteDebuggenEin() {
  Abschnitt("RichteDebuggenEin");
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const std::weak_ptr<Hauptfenster> schwach = selbst;

  // 1. Der Dienst; die Aufgabe vor dem Start läuft immer auf dem UI-Thread, auch wenn ein Neustart
  // den Start aus dem Pool fortsetzt.
  debugDienst_ =
      std::make_shared<core::DebugDienst>(verwaltung_.get(), haltepunkte_.get(), oberflaeche_.get());
  // The service belongs to the window, so its callback holds window and surface only weakly;
  // strong references would close a cycle.
  debugDienst_->VorStart([schwach, ui = std::weak_ptr<app::Oberflaeche>(oberflaeche_)](
                             const protocol::StartprofilEintrag& eintrag,
                             std::stop_token) -> base::Aufgabe<core::DebugDienst::Ergebnis> {
    const auto o = ui.lock();
    // If the surface or the window is gone, the step before the start ends with an empty result,
    // the same value StarteDebuggenAsync reads as "no error".
    if (!o)
      return base::Aufgabe<core::DebugDienst::Ergebnis>::Fertig(std::nullopt);
    // The entry arrives as a reference but is captured by value, because the inner function may
    // run only later on the UI thread.
    return o->AufAsync<core::DebugDienst::Ergebnis>([schwach, eintrag] {
      const auto f = schwach.lock();
      return f ? f->FuehreVorherAusAsync(eintrag)
               : base::Aufgabe<core::DebugDienst::Ergebnis>::Fertig(std::nullopt);
    });
  });

  // 2. Die Fenster.
  aufrufliste_ = Neu<AufruflisteFenster>();
  lokal_ = Neu<VariablenFenster>(VariablenFenster::kLokal, dispatcher_);
  ueberwachen_ = Neu<VariablenFenster>(VariablenFenster::kUeberwachen, dispatcher_);
  direkt_ = Neu<DirektFenster>();
  // The immediate window is given a function instead of a state: each call reads session and frame
  // afresh. Without a halted session the context stays at its default; with one, the frame can
  // still be empty if the halt delivered no call stack.
  direkt_->Kontext = [schwach] {
    const auto f = schwach.lock();
    if (!f || !f->debugDienst_)
      return DirektKontext{};
    auto aktive = f->debugDienst_->Aktive();
    if (!IstAngehalten(aktive))
      return DirektKontext{};
    return DirektKontext{true, std::move(aktive), f->aktuellerRahmen_};
  };
  haltepunkteFenster_ = Neu<HaltepunkteFenster>(haltepunkte_.get(), [schwach](const core::Haltepunkt& h) {
    if (auto f = schwach.lock())
      f->ZeigeZeile(h.Datei, h.Zeile);
  });

  // 3. Die Ereignisse.
  abos_.push_back(aufrufliste_->RahmenGewaehlt().Abonniere([schwach](const DebugRahmen& rahmen) {
    if (auto f = schwach.lock())
      f->WaehleRahmenAsync(rahmen);
  }));
  abos_.push_back(aufrufliste_->ThreadGewaehlt().Abonniere([schwach](std::int32_t thread) {
    if (auto f = schwach.lock())
      f->ZeigeThreadAsync(thread);
  }));
  abos_.push_back(ueberwachen_->AusdrueckeGeaendert().Abonniere([schwach] {
    if (auto f = schwach.lock())
      f->MerkeAusdruecke();
  }));
  // Bestätigungen der Adapter kommen je Haltepunkt von ihren Lesethreads: höchstens eine
  // Auffrischung ist dann beim UI-Thread offen, und sie zeigt den Stand, wenn sie läuft.
  abos_.push_back(haltepunkte_->Geaendert().Abonniere([schwach](const std::string&) {
    const auto f = schwach.lock();
    if (!f)
      return;
    // Without a dispatcher the caller counts as being on the UI thread. There the flag is left
    // alone and each change refreshes the marks itself.
    const bool aufUi = !f->dispatcher_ || f->dispatcher_->IstBesitzer();
    // exchange returns the old value: true means a refresh is already waiting, and it will show
    // this change as well. Ten confirmations in a row from a reader thread thus lead to one pass
    // over the editors if none has run in between.
    if (!aufUi && f->markenGeplant_->exchange(true))
      return;
    f->Auf([schwach, geplant = f->markenGeplant_, aufUi] {
      // The flag is cleared before the marks are read. A change that arrives during the refresh
      // can then plan a new one; cleared afterwards, it would be swallowed. The function holds the
      // flag itself, so it can be reset even when the window is gone.
      if (!aufUi)
        geplant->store(false);
      if (auto g = schwach.lock()) {
        g->AktualisiereMarken();
        g->haltepunkteFenster_->Aktualisiere();
      }
    });
  }));
  // The event carries no state. DebugGeaendert asks the service again once it runs on the UI
  // thread, so a late message shows the present state and not the one that caused it.
  abos_.push_back(debugDienst_->Geaendert().Abonniere([schwach] {
    const auto f = schwach.lock();
    if (!f)
      return;
    f->Auf([schwach] {
      if (auto g = schwach.lock())
        g->DebugGeaendert();
    });
  }));

  // 4. und 5.
  kontext_->Setze("debuggen.laeuft", false);
  kontext_->Setze("debuggen.angehalten", false);
  kontext_->Setze("debuggen.zustand", "aus");
  // The commands come last because their handlers use debugDienst_ and the windows without
  // creating them.
  MeldeDebugbefehleAn();
}

void Hauptfenster::MeldeDebugbefehleAn() {
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Turns a function on the window into a command handler that ignores the command's arguments and
  // does nothing once the window is gone.
  const auto mit = [schwach](auto f) -> Behandler {
    return [schwach, f](std::vector<std::string>) -> base::Aufgabe<void> {
      auto fenster = schwach.lock();
      if (!fenster)
        return Fertig();
      // The strong reference lasts for this call only, not for the task it returns. A coroutine
      // that goes on using the window after a wait must take its own, as "selbst" does in
      // debuggen.neuStarten and StarteDebuggenAsync.
      return f(*fenster);
    };
  };
  // Builds the handlers for moving on from a halt. The string is the request of the debug adapter
  // protocol, so "debuggen.prozedurschritt" sends "next". MitHalt lets it through only while the
  // active session is halted.
  const auto schritt = [mit](std::string befehl) {
    return mit([befehl](Hauptfenster& f) {
      return f.MitHalt([befehl](DebugSitzung& s) { return s.LaufeAsync(befehl); });
    });
  };
  Kern("debuggen.starten", mit([](Hauptfenster& f) { return f.StarteDebuggenAsync(); }));
  Kern("debuggen.weiter", schritt("continue"));
  Kern("debuggen.prozedurschritt", schritt("next"));
  Kern("debuggen.einzelschritt", schritt("stepIn"));
  Kern("debuggen.ausfuehrenBisRuecksprung", schritt("stepOut"));
  // Pausing does not go through MitHalt, since it is meant for a running program; an active
  // session is enough.
  Kern("debuggen.alleUnterbrechen", mit([](Hauptfenster& f) {
         const auto aktive = f.debugDienst_->Aktive();
         return aktive ? aktive->AnhaltenAsync() : Fertig();
       }));
  Kern("debuggen.beenden", mit([](Hauptfenster& f) { return f.debugDienst_->BeendenAsync(); }));
  Kern("debuggen.neuStarten", mit([](Hauptfenster& f) -> base::Aufgabe<void> {
         const auto selbst = std::static_pointer_cast<Hauptfenster>(f.shared_from_this());
         auto neu = f.debugDienst_->NeuStartenAsync();
         if (const auto text = co_await neu)
           selbst->SetzeZustand(*text);
       }));
  Kern("debuggen.haltepunktUmschalten", mit([](Hauptfenster& f) {
         const auto dokument = std::dynamic_pointer_cast<EditorDokument>(f.andocken_->ActiveDocument());
         // Only writable editors take breakpoints. Sources opened through OeffneQuelleAsync are
         // read-only and carry an artificial key in place of a file path, under which a breakpoint
         // would belong to no file.
         if (dokument && !dokument->Schreibgeschuetzt() && dokument->Editor()) {
           const auto& text = *dokument->Editor()->Document();
           const std::int32_t zeile = text.ZeileVon(text.Puffer().Caret());
           f.haltepunkte_->Schalte(dokument->Pfad(), zeile);
         }
         return Fertig();
       }));
  Kern("debuggen.alleHaltepunkteLoeschen", mit([](Hauptfenster& f) {
         f.haltepunkte_->EntferneAlle();
         return Fertig();
       }));
  Kern("debuggen.fenster.aufrufliste", mit([](Hauptfenster& f) {
         f.ZeigeDebugFenster(f.aufrufliste_);
         return Fertig();
       }));
  Kern("debuggen.fenster.lokal", mit([](Hauptfenster& f) {
         f.ZeigeDebugFenster(f.lokal_);
         return Fertig();
       }));
  Kern("debuggen.fenster.ueberwachen", mit([](Hauptfenster& f) {
         f.ZeigeDebugFenster(f.ueberwachen_);
         return Fertig();
       }));
  Kern("debuggen.fenster.direkt", mit([](Hauptfenster& f) {
         f.ZeigeDebugFenster(f.direkt_);
         return Fertig();
       }));
  Kern("debuggen.fenster.haltepunkte", mit([](Hauptfenster& f) {
         f.ZeigeDebugFenster(f.haltepunkteFenster_);
         return Fertig();
       }));
}

std::vector<Ref<DockContent>> Hauptfenster::DebugFenster() const {
  std::vector<Ref<DockContent>> fenster;
  // RichteDebuggenEin creates the five windows together, the call stack first, so this one pointer
  // stands for all of them. Before that the list is empty.
  if (!aufrufliste_)
    return fenster;
  fenster = {aufrufliste_, lokal_, ueberwachen_, direkt_, haltepunkteFenster_};
  return fenster;
}

void Hauptfenster::ZeigeDebugFenster(const Ref<DockContent>& fenster) {
  if (!fenster || !andocken_)
    return;
  // A window that already has a group is shown where it is, which keeps the place the user gave
  // it. The sides below apply only to a window without one.
  if (fenster->Gruppe()) {
    andocken_->Show(fenster);
    return;
  }
  const bool unten = fenster == lokal_ || fenster == ueberwachen_;
  andocken_->Show(fenster, unten ? Dock::Bottom : Dock::Right);
}

// ---- Starten und Steuern ----------------------------------------------------------------------------

base::Aufgabe<void> Hauptfenster::MitHalt(std::function<base::Aufgabe<void>(DebugSitzung&)> aktion) {
  // A missing service, a session that is not halted and an empty action all end as a finished
  // task, so a step command pressed while the program runs has no effect.
  const auto aktive = debugDienst_ ? debugDienst_->Aktive() : nullptr;
  if (!IstAngehalten(aktive) || !aktion)
    return Fertig();
  // Die Aufgabe hält die Sitzung, solange die Aktion läuft.
  return [](std::shared_ptr<DebugSitzung> s, base::Aufgabe<void> a) -> base::Aufgabe<void> {
    // Session and task are parameters, not captures: parameters move into the coroutine's frame,
    // while captures would die with the temporary lambda at the end of the return statement,
    // before the wait is over.
    co_await a;
    (void)s;
  }(aktive, aktion(*aktive));
}

base::Aufgabe<void> Hauptfenster::StarteDebuggenAsync() {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // One command serves for starting and continuing. A halted session runs on, a running one is
  // left as it is, and only without an active session does the chosen profile start.
  if (const auto aktive = debugDienst_->Aktive()) {
    if (IstAngehalten(aktive)) {
      auto weiter = aktive->LaufeAsync("continue");
      co_await weiter;
    }
    co_return;
  }
  const auto gewaehlt = startleiste_ ? startleiste_->Gewaehlt() : std::nullopt;
  if (!gewaehlt || !gewaehlt->Profil) {
    SetzeZustand("Kein Startprofil.");
    co_return;
  }
  const std::string titel = Titel(*gewaehlt->Profil);
  if (gewaehlt->Profil->Debuggen) {
    ausgabe_->Schreibe(std::string(kDebugKanal), "------ Debuggen: " + titel + " ------\n");
    SetzeZustand("„" + titel + "“ wird mit Debugger gestartet…");
    auto start = debugDienst_->StarteAsync(protocols::Verweis<protocol::StartprofilEintrag>(*gewaehlt));
    const core::DebugDienst::Ergebnis fehler = co_await start;
    // An empty result means that the start worked. Otherwise the reason goes into the status text,
    // which the next message replaces, and into the debug channel, where it stays readable.
    if (fehler) {
      SetzeZustand(*fehler);
      ausgabe_->Schreibe(std::string(kDebugKanal), *fehler + "\n");
      ausgabe_->WaehleKanal(kDebugKanal);
      Zeige(ausgabe_);
    }
    co_return;
  }
  // Nur was wirklich startete, heisst gestartet; sonst bleibt der Grund im Statustext.
  auto ohne = StarteProfilOhneDebuggenAsync();
  if (co_await ohne)
    SetzeZustand("„" + titel + "“ hat keinen Debugger und wurde ohne Debuggen gestartet.");
}

// ---- Dem Dienst folgen --------------------------------------------------------------------------------

void Hauptfenster::DebugGeaendert() {
  if (!debugDienst_)
    return;
  // Everything below derives from this one snapshot, so context keys, title branch and halt
  // display agree even if the service reports several changes in quick succession.
  const auto aktive = debugDienst_->Aktive();
  const bool angehalten = IstAngehalten(aktive);
  kontext_->Setze("debuggen.laeuft", aktive != nullptr);
  kontext_->Setze("debuggen.angehalten", angehalten);
  kontext_->Setze("debuggen.zustand", angehalten ? "angehalten" : aktive ? "laeuft" : "aus");
  SetzeTitel();
  SetzeStatus("debuggen", angehalten ? "Angehalten" : aktive ? "Debuggen" : "");

  if (angehalten) {
    // The counter tells two halts of one session apart. If halt 3 is reported twice, the second
    // report returns here; a step that halts again gives 4 and is shown.
    const std::int32_t zaehler = aktive->HaltZaehler();
    if (aktive == haltSitzung_ && zaehler == haltZaehler_)
      return;
    // Session and counter are noted before the display starts. ZeigeHaltAsync waits for the
    // adapter, and a further message during that time must not show the same halt again.
    haltSitzung_ = aktive;
    haltZaehler_ = zaehler;
    haltGezeigt_ = true;
    // Counts the halts taken up here, not the finished displays: ZeigeHaltAsync may still drop its
    // answers.
    ++gezeigteHalte_;
    ZeigeHaltAsync(aktive);
    return;
  }
  // Eine Sitzung, die im Halt endet, geht erst durch „endet“: das Ende findet die Anzeige dann
  // schon geleert und sagt trotzdem „Bereit“.
  if (!aktive && haltGezeigt_) {
    haltGezeigt_ = false;
    SetzeZustand(std::string(kBereit));
  }
  // An empty haltSitzung_ means that the display is already cleared, so further messages from a
  // running program end here.
  if (!haltSitzung_)
    return;
  haltSitzung_.reset();
  haltZaehler_ = -1;
  // The places must be empty before AktualisiereMarken, because Marken reads them; otherwise the
  // execution mark would stay in the editor while the program runs.
  aufruferOrt_.reset();
  ausfuehrungsOrt_.reset();
  aktuellerRahmen_.reset();
  rahmenListe_.clear();
  AktualisiereMarken();
  aufrufliste_->Leere();
  lokal_->ZeigeAsync(nullptr, std::nullopt);
  ueberwachen_->ZeigeAsync(nullptr, std::nullopt);
}

base::Aufgabe<void> Hauptfenster::ZeigeHaltAsync(std::shared_ptr<DebugSitzung> sitzung) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Taken before the first request, so that the comparison after the waits covers both of them.
  const std::int32_t lauf = sitzung->Laufnummer();
  auto threadsAnfrage = sitzung->ThreadsAsync();
  std::vector<protocols::DapThread> threads = co_await threadsAnfrage;
  // The thread is asked for only now, after the thread list has arrived, and the frames are
  // fetched from the top, at most kRahmenMax of them.
  auto rahmenAnfrage = sitzung->RahmenAsync(sitzung->Thread(), 0, DebugSitzung::kRahmenMax);
  std::vector<DebugRahmen> rahmen = co_await rahmenAnfrage;
  // Members are written only after this check. An answer that arrives late can thus not overwrite
  // threads and frames of a newer halt.
  if (sitzung->Laufnummer() != lauf || debugDienst_->Aktive() != sitzung)
    co_return;
  threads_ = std::move(threads);
  rahmenListe_ = std::move(rahmen);
  // Locals and call stack come forward at the first shown halt of a session only; someone who
  // closes them does not get them back at every step. This needs its own member, since
  // haltSitzung_ is emptied each time the program runs on.
  if (sitzung != fensterSitzung_) {
    fensterSitzung_ = sitzung;
    ZeigeDebugFenster(lokal_);
    ZeigeDebugFenster(aufrufliste_);
  }
  // Puts the reason and, if present, the adapter's text together: reason "exception" with text
  // "Division by zero" becomes "Angehalten (Ausnahme): Division by zero".
  if (const auto halt = sitzung->Halt()) {
    std::string text = "Angehalten (" + Grund(halt->Grund) + ")";
    if (halt->Text && !halt->Text->empty())
      text += ": " + *halt->Text;
    SetzeZustand(text);
  } else {
    SetzeZustand("Angehalten");
  }
  // Without frames this stays empty. ZeigeRahmenAsync is called all the same, so that call stack
  // and variables do not keep the content of the previous halt.
  std::optional<DebugRahmen> oben;
  if (!rahmenListe_.empty())
    oben = rahmenListe_.front();
  auto zeige = ZeigeRahmenAsync(sitzung, std::move(oben), true);
  co_await zeige;
}

base::Aufgabe<void> Hauptfenster::ZeigeThreadAsync(std::int32_t threadId) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto sitzung = debugDienst_->Aktive();
  if (!IstAngehalten(sitzung))
    co_return;
  const std::int32_t lauf = sitzung->Laufnummer();
  auto anfrage = sitzung->RahmenAsync(threadId, 0, DebugSitzung::kRahmenMax);
  std::vector<DebugRahmen> rahmen = co_await anfrage;
  if (sitzung->Laufnummer() != lauf || debugDienst_->Aktive() != sitzung)
    co_return;
  // Only the frames are replaced; threads_ stays as the halt delivered it, since changing the
  // shown thread does not let the program run.
  rahmenListe_ = std::move(rahmen);
  std::optional<DebugRahmen> oben;
  if (!rahmenListe_.empty())
    oben = rahmenListe_.front();
  // The false leaves ausfuehrungsOrt_ at the place of the halt and marks the top frame of the
  // chosen thread as a caller.
  auto zeige = ZeigeRahmenAsync(sitzung, std::move(oben), false);
  co_await zeige;
}

base::Aufgabe<void> Hauptfenster::WaehleRahmenAsync(DebugRahmen rahmen) {
  const auto sitzung = debugDienst_->Aktive();
  // A click can still arrive from the list after the program has run on; it then has no effect.
  if (!IstAngehalten(sitzung))
    return Fertig();
  // Frames are compared by Id. In a list with the Ids 7, 8 and 9, choosing 7 counts as the place
  // of execution and removes the caller mark, while 8 sets a caller mark beside the execution
  // mark.
  const bool istOben = !rahmenListe_.empty() && rahmenListe_.front().Id == rahmen.Id;
  return ZeigeRahmenAsync(sitzung, std::move(rahmen), istOben);
}

base::Aufgabe<void> Hauptfenster::ZeigeRahmenAsync(std::shared_ptr<DebugSitzung> sitzung,
                                                   std::optional<DebugRahmen> rahmen, bool istOben) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const std::int32_t lauf = sitzung->Laufnummer();
  // Set before the first wait, so that the immediate window already evaluates in the new frame
  // while a source is still loading.
  aktuellerRahmen_ = rahmen;
  aufrufliste_->Setze(threads_, sitzung->Thread(), rahmenListe_, rahmen);

  Ref<EditorDokument> dokument;
  if (rahmen) {
    std::error_code fehler;
    // With the error code, an unreadable or missing path is simply "no file" and throws nothing. A
    // file on disk takes precedence; only without one is the adapter asked for the source by its
    // reference.
    if (rahmen->Datei && fs::is_regular_file(*rahmen->Datei, fehler)) {
      dokument = OeffneDatei(*rahmen->Datei);
    } else if (rahmen->Quellreferenz) {
      auto quelle = OeffneQuelleAsync(sitzung, *rahmen->Quellreferenz, rahmen->Quellname.value_or("Quelle"));
      dokument = co_await quelle;
      // Lief das Programm weiter, während die Quelle kam, gehört die Zeile zu keinem Halt mehr.
      if (sitzung->Laufnummer() != lauf || debugDienst_->Aktive() != sitzung)
        co_return;
    }
  }
  if (rahmen && dokument) {
    // The path comes from the document, not from the frame: Marken compares with the document's
    // path, and a source from the adapter has only its artificial key there.
    const DebugOrt ort{dokument->Pfad(), rahmen->Zeile};
    if (istOben) {
      ausfuehrungsOrt_ = ort;
      aufruferOrt_.reset();
    } else {
      aufruferOrt_ = ort;
    }
    AktualisiereMarken();
    SetzeCaret(*dokument, rahmen->Zeile);
  } else {
    AktualisiereMarken();
  }
  // The watch expressions are asked for only once the locals are through, so the two windows fill
  // one after the other.
  auto lokal = lokal_->ZeigeAsync(sitzung, rahmen);
  co_await lokal;
  auto ueberwachen = ueberwachen_->ZeigeAsync(sitzung, rahmen);
  co_await ueberwachen;
}

base::Aufgabe<Ref<EditorDokument>> Hauptfenster::OeffneQuelleAsync(std::shared_ptr<DebugSitzung> sitzung,
                                                                   std::int32_t referenz, std::string name) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Reference 12 with the name "eval.js" gives "quelle:12/eval.js". With kIdPraefix in front it is
  // the Id under which the docking manager finds the open document, so the same source does not
  // open twice.
  const std::string schluessel = "quelle:" + std::to_string(referenz) + "/" + name;
  if (auto offen = std::dynamic_pointer_cast<EditorDokument>(
          andocken_->Find(std::string(EditorDokument::kIdPraefix) + schluessel))) {
    ZeigeDokument(offen);
    co_return offen;
  }
  auto anfrage = sitzung->QuelleAsync(referenz);
  const std::optional<std::string> text = co_await anfrage;
  // If the adapter gives no text, no document opens; ZeigeRahmenAsync then shows call stack and
  // variables without moving an editor.
  if (!text)
    co_return nullptr;
  // Kam dieselbe Quelle inzwischen auf einem anderen Weg, gilt das offene Dokument.
  if (auto offen = std::dynamic_pointer_cast<EditorDokument>(
          andocken_->Find(std::string(EditorDokument::kIdPraefix) + schluessel))) {
    ZeigeDokument(offen);
    co_return offen;
  }
  auto dokument = EditorDokument::NurLesend(schluessel, name, *text);
  ZeigeDokument(dokument);
  co_return dokument;
}

// Translates the stop reasons of the debug adapter protocol for the status text. The comparison is
// exact, and an unknown reason is returned unchanged, because adapters may send reasons of their
// own: "step" becomes "Schritt", "restart" stays "restart".
std::string Hauptfenster::Grund(std::string_view grund) {
  static constexpr std::pair<std::string_view, std::string_view> kGruende[] = {
      {"breakpoint", "Haltepunkt"},
      {"exception", "Ausnahme"},
      {"entry", "Einstieg"},
      {"pause", "Anhalten"},
      {"goto", "Sprung"},
      {"step", "Schritt"},
      {"data breakpoint", "Datenhaltepunkt"},
      {"function breakpoint", "Funktionshaltepunkt"},
  };
  for (const auto& g : kGruende)
    if (g.first == grund)
      return std::string(g.second);
  return std::string(grund);
}

// ---- Editoren und Marken ------------------------------------------------------------------------------

void Hauptfenster::RichteEditorEin(const Ref<EditorDokument>& dokument) {
  // Read-only documents get neither margin nor hover nor line tracking, which includes the sources
  // that OeffneQuelleAsync opens.
  if (!dokument || dokument->Schreibgeschuetzt() || !dokument->Editor())
    return;
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto& editor = dokument->Editor();
  const std::string pfad = dokument->Pfad();
  editor->SetShowGlyphMargin(true);
  abos_.push_back(editor->GlyphMarginClick.Abonniere([schwach, pfad](CodeEditor&, std::int32_t zeile) {
    if (auto f = schwach.lock())
      f->haltepunkte_->Schalte(pfad, zeile);
  }));
  // Breakpoints are stored by line number. Without this report, inserting two lines above a
  // breakpoint would leave it on its old number and so on other code.
  abos_.push_back(
      editor->LinesShifted.Abonniere([schwach, pfad](CodeEditor&, const CodeZeilenVerschiebung& v) {
        if (auto f = schwach.lock())
          f->haltepunkte_->Verschiebe(pfad, v.AbZeile, v.Delta);
      }));
  // The provider set so far becomes the inner one, so this must run after the language binding has
  // set its own. A provider set later would replace the debugger's hover instead of being wrapped
  // by it.
  editor->SetQuickInfoProvider(std::make_shared<DebugKurzinfo>(schwach, editor->QuickInfoProvider()));
  // Breakpoints already in the store appear at once, without waiting for their next change.
  editor->SetLineMarkers(Marken(pfad));
}

std::vector<CodeZeilenmarke> Hauptfenster::Marken(const std::string& pfad) const {
  std::vector<CodeZeilenmarke> marken;
  for (const auto& [h, stand] : haltepunkte_->InDateiMitStand(pfad)) {
    // The state goes before the kind: a disabled breakpoint with a condition is shown as inactive,
    // an unconfirmed one as unconfirmed, and only in the remaining states does condition, hit
    // count or log message decide.
    CodeMarkenArt art = CodeMarkenArt::Haltepunkt;
    if (stand == core::HaltepunktStand::Inaktiv)
      art = CodeMarkenArt::HaltepunktInaktiv;
    else if (stand == core::HaltepunktStand::Unbestaetigt)
      art = CodeMarkenArt::HaltepunktUnbestaetigt;
    else if (h.Bedingung || h.Trefferzahl || h.Protokoll)
      art = CodeMarkenArt::HaltepunktBedingt;
    marken.push_back({h.Zeile, art});
  }
  if (aufruferOrt_ && core::Haltepunkte::GleicherPfad(aufruferOrt_->Pfad, pfad))
    marken.push_back({aufruferOrt_->Zeile, CodeMarkenArt::Aufrufer});
  if (ausfuehrungsOrt_ && core::Haltepunkte::GleicherPfad(ausfuehrungsOrt_->Pfad, pfad))
    marken.push_back({ausfuehrungsOrt_->Zeile, CodeMarkenArt::Ausfuehrung});
  return marken;
}

void Hauptfenster::AktualisiereMarken() {
  // Each editor gets its whole list anew, so outdated marks need no removal of their own.
  for (const auto& dokument : Editoren())
    if (dokument->Editor())
      dokument->Editor()->SetLineMarkers(Marken(dokument->Pfad()));
}

void Hauptfenster::SetzeCaret(EditorDokument& dokument, std::int32_t zeile) {
  auto& editor = *dokument.Editor();
  const auto& text = *editor.Document();
  // Lines count from zero. The file may be shorter than the one the adapter or a stored breakpoint
  // knows: with 40 lines, 55 becomes 39. The inner max keeps the upper bound from falling below
  // the lower one, which clamp requires.
  zeile = std::clamp(zeile, 0, std::max(text.ZeilenAnzahl() - 1, 0));
  const std::int32_t anfang = text.ZeilenAnfang(zeile);
  // Start and end are the same position, so the caret moves there without selecting anything.
  editor.Waehle(anfang, anfang, true);
  editor.RevealLine(zeile);
}

void Hauptfenster::ZeigeZeile(const std::string& pfad, std::int32_t zeile) {
  const auto dokument = OeffneDatei(pfad);
  if (!dokument || !dokument->Editor())
    return;
  SetzeCaret(*dokument, zeile);
}

// ---- Arbeitsbereich, Titel und Ende ---------------------------------------------------------------------

void Hauptfenster::SetzeTitel() {
  Abschnitt("SetzeTitel");
  std::string titel;
  if (const auto ordner = arbeitsbereich_->Ordner()) {
    fs::path wurzel(*ordner);
    // A path with a trailing separator has no file name; its parent path is the same folder
    // without the separator. "/work/demo/" thus still gives "demo" for the title.
    if (!wurzel.has_filename())
      wurzel = wurzel.parent_path();
    titel = wurzel.filename().string() + " – ";
  }
  titel += kTitel;
  if (debugDienst_) {
    if (const auto aktive = debugDienst_->Aktive())
      titel += IstAngehalten(aktive) ? " (Angehalten)" : " (Debuggen)";
  }
  SetTitle(titel);
}

void Hauptfenster::DebugArbeitsordnerGewechselt() {
  Abschnitt("DebugArbeitsordnerGewechselt");
  // Must come before Lade, which turns the store to the new folder; changes to the old folder's
  // breakpoints would otherwise be lost.
  SpeichereHaltepunkte();
  std::optional<fs::path> ordner;
  if (const auto o = arbeitsbereich_->Ordner())
    ordner = fs::path(*o);
  if (const auto warnung = haltepunkte_->Lade(ordner)) {
    ausgabe_->Schreibe(std::string(kDebugKanal), *warnung + "\n");
    ladewarnungen_.push_back(*warnung);
  }

  std::vector<std::string> ausdruecke;
  // The first level that has a value wins, and nothing is merged. An empty list in the workspace
  // therefore hides the user's expressions.
  for (const auto ebene : {core::EinstellungsEbene::Arbeitsbereich, core::EinstellungsEbene::Benutzer,
                           core::EinstellungsEbene::Standard}) {
    if (const auto roh = einstellungen_->Roh(kUeberwachenSchluessel, ebene)) {
      ausdruecke = AusdrueckeAusJson(*roh);
      break;
    }
  }
  if (ueberwachen_)
    ueberwachen_->SetzeAusdruecke(std::move(ausdruecke));
  AktualisiereMarken();
  if (haltepunkteFenster_)
    haltepunkteFenster_->Aktualisiere();
}

std::vector<std::string> Hauptfenster::AusdrueckeAusJson(std::string_view text) {
  std::vector<std::string> liste;
  try {
    // Settings can be edited by hand, so reading is lenient: anything but an array gives an empty
    // list, malformed JSON likewise, and elements that are not text are skipped. ["a", 3, "b.c"]
    // yields "a" and "b.c".
    const base::JsonWert wert = base::JsonLeser().Lies(text);
    if (!wert.IstFeld())
      return liste;
    for (const base::JsonWert& element : wert.Elemente())
      if (element.IstText())
        liste.push_back(element.Inhalt());
  } catch (const base::JsonLeseFehler&) {
  }
  return liste;
}

std::string Hauptfenster::AusdrueckeAlsJson(const std::vector<std::string>& ausdruecke) {
  std::string json = "[";
  for (const auto& a : ausdruecke) {
    // The text is longer than the opening bracket only once an element is in it, so the comma goes
    // between elements. An empty list gives "[]".
    if (json.size() > 1)
      json += ',';
    base::HaengeJsonTextAn(json, a);
  }
  return json + "]";
}

void Hauptfenster::MerkeAusdruecke() {
  if (!ueberwachen_)
    return;
  // Each change writes the whole list, in the form that AusdrueckeAusJson reads.
  einstellungen_->Setze(kUeberwachenSchluessel, AusdrueckeAlsJson(ueberwachen_->Ausdruecke()), true);
}

void Hauptfenster::SpeichereHaltepunkte() {
  Abschnitt("SpeichereHaltepunkte");
  if (!haltepunkte_)
    return;
  // A failed save is reported but not passed on, so it stops neither the change of folder nor the
  // closing of the window.
  try {
    haltepunkte_->Speichere();
  } catch (const base::EaFehler& e) {
    const std::string zeile = std::string("Die Haltepunkte liessen sich nicht speichern: ") + e.what();
    ausgabe_->Schreibe(std::string(kDebugKanal), zeile + "\n");
    // Beim Schliessen verschwindet das Fenster gleich: die Zeile auch auf die Fehlerausgabe.
    if (beendet_)
      std::cerr << zeile << '\n';
  }
}

base::Aufgabe<void> Hauptfenster::BeendeDebuggen() {
  Abschnitt("BeendeDebuggen");
  if (!debugDienst_)
    return Fertig();
  // The service is shut down through the standard executor. The function holds the surface
  // although it does not use it: the service got only a raw pointer to it in RichteDebuggenEin and
  // may still need it while shutting down.
  return base::Starte(base::IAusfuehrer::Standard(),
                      [d = debugDienst_, o = oberflaeche_] { return d->DisposeAsync(); });
}

}  // namespace velmor::studio::app
