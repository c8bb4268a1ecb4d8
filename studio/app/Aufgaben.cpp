// Aufgaben und Läufe des Hauptfensters: die Listen der Aufgaben und Startprofile aus dem
// Erweiterungs-Host frisch halten, die Aufgabe einer Gruppe oder eine gewählte ausführen, ein
// Startprofil wählen und ohne Debuggen starten, laufende Aufgaben abbrechen und beim Schliessen
// alles beenden. Banner und Ergebniszeilen gehen nach „Erstellen“ und „Programm“, kurze Ergebnisse
// in den Statustext.
//
// Alles läuft auf dem UI-Thread; nur die Zeilen der Läufe kommen von den Lesethreads des Läufers,
// und sie gehen allein durch KanalAusgabe::Zeile. Fehler des Gesprächs mit dem Host erreichen den
// Benutzer nie (HoleAsync); eine ältere Auffrischung, die nach einer neueren fertig wird, lässt
// ihr Ergebnis fallen.

#include <algorithm>
#include <mutex>

#include "base/JsonSchreiber.h"
#include "base/ThreadPool.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Dialoge.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/TerminalFenster.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/basic/Button.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

constexpr std::string_view kErstellen = "Erstellen";
constexpr std::string_view kProgramm = "Programm";

// Die Warnungen einer Anfrage; der Host meldet sie auf seinem Lesethread.
struct Warnungen {
  // The callback appends on the host's thread while Nimm empties the list on another, so both take
  // this lock.
  std::mutex sperre;
  std::vector<std::string> texte;

  // The callback shares ownership of the list, so a warning that comes after its request has ended
  // still lands in valid memory. If Nimm has already run by then, the text stays there unread.
  static core::HostAnschluss::Problemrueckruf Rueckruf(const std::shared_ptr<Warnungen>& w) {
    return [w](const std::string& text) {
      std::lock_guard s(w->sperre);
      w->texte.push_back(text);
    };
  }
  // The exchange leaves an empty list behind, so each text is handed out once and a second call
  // returns just what has arrived since.
  std::vector<std::string> Nimm() {
    std::lock_guard s(sperre);
    return std::exchange(texte, {});
  }
};

// Macht aus einem Ergebnis ein vorhandenes, damit HoleAsync einen Fehler als fehlend zeigen kann.
template <class T>
base::Aufgabe<std::optional<T>> Vorhanden(base::Aufgabe<T> anfrage) {
  // An exception from the request passes through co_await unchanged. A successful value is
  // wrapped, so the optional returned here is never empty.
  co_return co_await std::move(anfrage);
}

std::string Text(const protocols::Textwert& t) {
  return t.value_or(std::string());
}

// A missing entry becomes an empty string instead of being dropped, so the arguments after it keep
// their positions.
std::vector<std::string> Texte(const protocols::Feld<protocols::Textwert>& feld) {
  std::vector<std::string> texte;
  for (const auto& t : feld)
    texte.push_back(Text(t));
  return texte;
}

// Startet einen Lauf im Pool, damit der Läufer dort weiterarbeitet: sein Abbrechen und sein Ende
// dürfen nicht auf den UI-Thread warten, der beim Schliessen stillsteht.
base::Aufgabe<core::AufgabenLauf> Laufe(core::AufgabenDienst& laeufer, const protocol::Aufgabe& aufgabe,
                                        const std::shared_ptr<Hauptfenster::KanalAusgabe>& senke,
                                        std::stop_token abbruch) {
  // The runner is captured by reference and must outlive the run. Task, sink pointer and stop
  // token are copied, but the runner sees the sink as a plain reference, which is why both callers
  // add a continuation that holds the sink until the run is over.
  return base::Starte(base::IAusfuehrer::Standard(), [&laeufer, aufgabe, senke, abbruch] {
    return laeufer.FuehreAusAsync(aufgabe, *senke, abbruch);
  });
}

}  // namespace

// ---- Senke der Zeilen -----------------------------------------------------------------------------

Hauptfenster::KanalAusgabe::KanalAusgabe(Hauptfenster& fenster, std::string kanal)
    : fenster_(std::static_pointer_cast<Hauptfenster>(fenster.shared_from_this())),
      dispatcher_(fenster.dispatcher_),
      kanal_(std::move(kanal)) {}

// Reader threads call this for each line, and the flag bundles them. If three lines arrive
// quickly, the first turns the flag from 0 to 1 and posts one Leere; the other two find 1 and
// return, and that single Leere writes all three.
void Hauptfenster::KanalAusgabe::Zeile(std::string text) {
  // The line must be queued before the flag is touched. In the opposite order a Leere running in
  // between could reset the flag, find the queue empty and leave this line lying until another one
  // arrives.
  zeilen_.Fuege(std::move(text));
  const std::uint32_t war = geplant_.exchange(1, std::memory_order_seq_cst);
  if (war == 1)
    return;
  // Wie Hauptfenster::Auf, aber ohne das Fenster auf diesem Thread zu halten.
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    // Without a dispatcher, or already on its thread, the line is written before Zeile returns.
    Leere();
    return;
  }
  // Nimmt der UI-Thread nichts mehr an, gehen die Zeilen mit dem Fenster.
  dispatcher_->PostKontext([selbst = shared_from_this()] { selbst->Leere(); });
}

void Hauptfenster::KanalAusgabe::Leere() {
  // Vor dem Leeren zurückgesetzt, damit jede spätere Zeile ein neues Leeren postet. Sequentiell
  // konsistent, weil die Schlange ihre Verkettung so liest: eine Zeile, deren Schreiber das Flag
  // noch gesetzt fand, ist dann sicher zu sehen.
  geplant_.store(0, std::memory_order_seq_cst);
  // This is a normal case: the end of a run calls Leere directly, so a Leere posted earlier may
  // find its lines already written.
  if (zeilen_.Leer())
    return;
  std::string block;
  // Everything queued goes out as one block with a single Schreibe; "a" and "b" become "a\nb\n".
  // An empty line still contributes its line break.
  while (auto zeile = zeilen_.Nimm()) {
    block += *zeile;
    block += '\n';
  }
  if (block.empty())
    return;
  // The sink knows the window just weakly, so a running program does not keep a closed window
  // alive. Once the window is gone, the collected lines are dropped.
  if (const auto fenster = fenster_.lock())
    fenster->ausgabe_->Schreibe(kanal_, std::move(block));
}

// ---- Einrichten ---------------------------------------------------------------------------------

void Hauptfenster::RichteAufgabenEin() {
  Abschnitt("RichteAufgabenEin");
  // The handlers below are stored in members of the window itself, so a strong pointer in them
  // would form a cycle and the window would never be freed. shared_from_this also requires that a
  // shared_ptr already owns the window, so this cannot run in its constructor.
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  startleiste_ = std::make_unique<StartLeiste>();
  // 1. Der Läufer.
  aufgaben_ = std::make_unique<core::AufgabenDienst>(
      *diagnosen_, [ab = arbeitsbereich_.get()]() -> std::optional<std::string> { return ab->Ordner(); });
  // 2. Geänderte Aufgaben und neue Aktivierungen kommen auf dem Lesethread des Hosts.
  const auto plane = [schwach](const std::string&) {
    // The window is locked twice because it can disappear between the event and the posted work.
    // PlaneAufgaben uses an unguarded flag and therefore must not be called directly from the
    // host's thread.
    if (auto f = schwach.lock())
      f->Auf([schwach] {
        if (auto g = schwach.lock())
          g->PlaneAufgaben();
      });
  };
  abos_.push_back(host_->AufgabenGeaendert().Abonniere(plane));
  abos_.push_back(host_->Aktiviert().Abonniere(plane));
  // 3. und 4.
  startleiste_->Knopf()->AddHandler(
      ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
        if (auto f = schwach.lock())
          f->Befehle().AusfuehrenAsync("debuggen.starten");
      }));
  // The choice is saved as soon as the bar reports it. WendeListenAn reads the same setting back,
  // so the selection can be restored after the lists have been refreshed.
  abos_.push_back(startleiste_->Gewechselt().Abonniere([schwach](const protocol::StartprofilEintrag& e) {
    if (auto f = schwach.lock())
      f->MerkeProfil(e);
  }));
  // 5.
  kontext_->Setze("aufgabeLaeuft", false);
  // 6. Die Befehle.
  const auto mit = [schwach](auto f) -> Behandler {
    // The argument list lives just for the duration of this call, while the command may suspend
    // and continue later. The called methods therefore take their strings by value; a reference
    // into the list would dangle after the first suspension. If the window is gone, the command
    // counts as done.
    return [schwach, f](std::vector<std::string> a) -> base::Aufgabe<void> {
      auto fenster = schwach.lock();
      if (!fenster)
        return base::Aufgabe<void>::Fertig();
      return f(*fenster, a);
    };
  };
  const auto gruppe = [mit](std::string g) {
    return mit([g](Hauptfenster& f, std::vector<std::string>&) { return f.ErstelleAsync(g); });
  };
  // The second name is the group that ErstelleAsync compares with the task's Gruppe, so it must
  // match exactly. It can differ from the command name: "erstellen.neu" runs the group
  // "neuErstellen".
  Kern("erstellen.erstellen", gruppe("erstellen"));
  Kern("erstellen.neu", gruppe("neuErstellen"));
  Kern("erstellen.bereinigen", gruppe("bereinigen"));
  Kern("test.alle", gruppe("testen"));
  // Expects extension and task id, in this order. With fewer than two arguments, even with one,
  // the user chooses from all tasks.
  Kern("aufgaben.ausfuehren", mit([](Hauptfenster& f, std::vector<std::string>& a) {
         if (a.size() < 2)
           return f.ErstelleAsync(std::nullopt);
         return f.FuehreBenannteAusAsync(a[0], a[1]);
       }));
  Kern("starten.profilWaehlen", mit([](Hauptfenster& f, std::vector<std::string>& a) {
         if (a.size() < 2)
           return f.WaehleProfilAsync(false, {}, {});
         return f.WaehleProfilAsync(true, a[0], a[1]);
       }));
  // The loop runs over a copy because request_stop executes registered stop callbacks on the
  // calling thread, and a change to the list during the loop would invalidate its iterators.
  Kern("erstellen.abbrechen", mit([](Hauptfenster& f, std::vector<std::string>&) {
         // Nur Aufgaben: laufende Programme bleiben.
         for (const auto& quelle : std::vector(f.laufendeAufgaben_))
           quelle->request_stop();
         // The command is done once the stop has been requested. The runs end later, and
         // FuehreAufgabeAusAsync then reports each one.
         return base::Aufgabe<void>::Fertig();
       }));
  Kern("starten.ohneDebuggen",
       mit([](Hauptfenster& f, std::vector<std::string>&) { return f.StarteOhneDebuggenAsync(); }));
}

void Hauptfenster::AufgabenArbeitsordnerGewechselt() {
  Abschnitt("AufgabenArbeitsordnerGewechselt");
  // Die Ebene des Arbeitsbereichs hat ArbeitsbereichGewechselt schon umgestellt.
  startleiste_->Setze(std::nullopt, std::nullopt);
  PlaneAufgaben();
}

// ---- Auffrischen ----------------------------------------------------------------------------------

void Hauptfenster::PlaneAufgaben() {
  // One refresh is enough for a burst: if five events arrive before the posted work runs, the
  // first posts it and the other four return here.
  if (aufgabenGeplant_)
    return;
  if (!dispatcher_) {
    AktualisiereAufgabenAsync();
    return;
  }
  aufgabenGeplant_ = true;
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  dispatcher_->Post(DispatcherPrioritaet::Normal, [schwach] {
    if (auto f = schwach.lock()) {
      // Reset before the refresh starts, so that a change arriving while the host is still
      // answering plans another refresh instead of being lost.
      f->aufgabenGeplant_ = false;
      f->AktualisiereAufgabenAsync();
    }
  });
}

base::Aufgabe<void> Hauptfenster::AktualisiereAufgabenAsync() {
  // Each refresh remembers its number. If refresh 1 is still waiting when refresh 2 begins, the
  // counter stands at 2; the late result of 1 no longer matches and is discarded in
  // HoleListenAsync.
  const std::uint32_t generation = ++aufgabenGeneration_;
  base::AufgabenQuelle<void> fertig;
  // Das Gespräch mit dem Host läuft im Pool; das Ergebnis kommt als gepostete Arbeit zurück. So
  // bleibt beim Schliessen kein Ablauf an einem UI-Thread hängen, der nichts mehr annimmt.
  base::Starte(
      base::IAusfuehrer::Standard(),
      [host = host_, dispatcher = dispatcher_,
       schwach = std::weak_ptr<Hauptfenster>(std::static_pointer_cast<Hauptfenster>(shared_from_this())),
       generation, fertig] { return HoleListenAsync(host, dispatcher, schwach, generation, fertig); });
  // Completion means just that this refresh is over. It is also signalled when the host delivered
  // nothing or a newer refresh displaced the result.
  return fertig.Aufgabe();
}

// This runs in the pool without a window object. All parameters are taken by value so that they
// live in the coroutine across its suspensions, and the window is touched only inside wende.
base::Aufgabe<void> Hauptfenster::HoleListenAsync(std::shared_ptr<core::HostAnschluss> host,
                                                  std::shared_ptr<ui::Dispatcher> dispatcher,
                                                  std::weak_ptr<Hauptfenster> schwach,
                                                  std::uint32_t generation,
                                                  base::AufgabenQuelle<void> fertig) {
  const auto warnungen = std::make_shared<Warnungen>();
  auto aufgaben =
      co_await HoleAsync(Vorhanden(host->AufgabenAsync(Warnungen::Rueckruf(warnungen), std::nullopt)));
  // A failed request gives up the whole refresh and leaves the previous lists standing. The source
  // is still completed, otherwise someone awaiting the refresh would hang.
  if (!aufgaben) {
    fertig.VersucheSetzeErgebnis();
    co_return;
  }
  auto profile =
      co_await HoleAsync(Vorhanden(host->StartprofileAsync(Warnungen::Rueckruf(warnungen), std::nullopt)));
  // The tasks already fetched are dropped too, so context values and start bar are always updated
  // together from one refresh.
  if (!profile) {
    fertig.VersucheSetzeErgebnis();
    co_return;
  }
  // The warnings of both requests are taken here, after the second answer. The lambda is mutable
  // because it moves the profiles on into WendeListenAn.
  auto wende = [schwach, generation, fertig, aufgaben = std::move(*aufgaben), profile = std::move(*profile),
                texte = warnungen->Nimm()]() mutable {
    // Eine neuere Auffrischung hat begonnen: ihr Ergebnis gilt, dieses fällt weg.
    if (const auto f = schwach.lock(); f && generation == f->aufgabenGeneration_)
      f->WendeListenAn(aufgaben, std::move(profile), texte);
    // Signalled after applying, so whoever awaits the refresh already sees the new lists.
    fertig.VersucheSetzeErgebnis();
  };
  if (!dispatcher || dispatcher->IstBesitzer())
    wende();
  else
    dispatcher->PostKontext(std::move(wende));
}

void Hauptfenster::WendeListenAn(const std::vector<protocol::AufgabenEintrag>& aufgaben,
                                 std::vector<protocol::StartprofilEintrag> profile,
                                 const std::vector<std::string>& warnungen) {
  MeldeAufgabenFehler(warnungen);
  // Every known group gets a value, including false; otherwise a group whose last task has
  // vanished would keep its old true. With a single task in "testen", "aufgaben.testen" becomes
  // true and "aufgaben.erstellen" false.
  for (const std::string& g : protocol::AufgabenGruppen::Alle())
    kontext_->Setze("aufgaben." + g, std::any_of(aufgaben.begin(), aufgaben.end(), [&](const auto& e) {
                      return e.Aufgabe && e.Aufgabe->Gruppe == g;
                    }));
  kontext_->Setze("aufgaben.vorhanden", !aufgaben.empty());
  // Must stay ahead of the next call, which moves the profiles away.
  kontext_->Setze("startprofile", !profile.empty());
  startleiste_->Setze(std::move(profile), einstellungen_->LiesText("starten.profil"));
}

void Hauptfenster::MeldeAufgabenFehler(const std::vector<std::string>& warnungen) {
  for (const std::string& w : warnungen) {
    // The set of reported warnings is kept across refreshes, and this limit stops it from growing
    // without bound. Once it is full, further warnings are no longer shown.
    if (gemeldeteWarnungen_.size() >= kMaxGemeldeteWarnungen)
      continue;
    // insert reports whether the text was new, so a warning that returns with each refresh is
    // written once.
    if (gemeldeteWarnungen_.insert(w).second)
      ausgabe_->Schreibe("Erweiterungen", w + "\n");
  }
}

// ---- Texte ----------------------------------------------------------------------------------------

std::string Hauptfenster::Wort(const std::optional<std::string>& gruppe) {
  // An empty optional equals none of these texts, so a missing group ends at "Aufgabe" just like
  // an unknown one.
  if (gruppe == "erstellen")
    return "Erstellen";
  if (gruppe == "neuErstellen")
    return "Neu erstellen";
  if (gruppe == "bereinigen")
    return "Bereinigen";
  if (gruppe == "testen")
    return "Testen";
  return "Aufgabe";
}

// Starts with a comma because it is appended to the result word. 2 errors and 1 warning give ", 2
// Fehler, 1 Warnung"; with neither, the text is empty.
std::string Hauptfenster::Zahlen(const core::AufgabenLauf& lauf) {
  std::string text;
  if (lauf.Fehler > 0)
    text += ", " + std::to_string(lauf.Fehler) + " Fehler";
  if (lauf.Warnungen == 1)
    text += ", 1 Warnung";
  else if (lauf.Warnungen > 1)
    text += ", " + std::to_string(lauf.Warnungen) + " Warnungen";
  return text;
}

// ---- Aufgaben ausführen ---------------------------------------------------------------------------

base::Aufgabe<std::optional<std::int32_t>> Hauptfenster::AuswahlAsync(std::string titel,
                                                                      std::vector<std::string> zeilen) {
  return Dialoge::AuswahlAsync(std::static_pointer_cast<Hauptfenster>(shared_from_this()), std::move(titel),
                               std::move(zeilen));
}

// With a group, its first default task runs, or its sole task if there is no default; otherwise
// the user chooses. Two tasks in "testen" without a default open the dialog. Without a group the
// dialog opens even for a single task.
base::Aufgabe<void> Hauptfenster::ErstelleAsync(std::optional<std::string> gruppe) {
  // Keeps the window alive across the suspensions below, during which the user may close it.
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto warnungen = std::make_shared<Warnungen>();
  auto aufgaben =
      co_await HoleAsync(Vorhanden(host_->AufgabenAsync(Warnungen::Rueckruf(warnungen), std::nullopt)));
  if (!aufgaben)
    co_return;
  MeldeAufgabenFehler(warnungen->Nimm());
  std::vector<protocol::AufgabenEintrag> passend;
  // Entries without a task are filtered out here; the code below relies on that and dereferences
  // Aufgabe unchecked.
  for (const auto& e : *aufgaben)
    if (e.Aufgabe && (!gruppe || e.Aufgabe->Gruppe == *gruppe))
      passend.push_back(e);
  if (passend.empty()) {
    SetzeZustand(gruppe ? "Keine Aufgabe für „" + Wort(gruppe) + "“." : std::string("Keine Aufgaben."));
    co_return;
  }
  const protocol::AufgabenEintrag* genommen = nullptr;
  if (gruppe) {
    const auto vorgabe =
        std::find_if(passend.begin(), passend.end(), [](const auto& e) { return e.Aufgabe->Vorgabe; });
    if (vorgabe != passend.end())
      genommen = &*vorgabe;
    else if (passend.size() == 1)
      genommen = &passend.front();
  }
  if (genommen) {
    co_await FuehreAufgabeAusAsync(*genommen);
    co_return;
  }
  std::vector<std::string> zeilen;
  // The lines keep the order of passend because the answer is an index into it. The id in brackets
  // tells tasks with the same title apart.
  for (const auto& e : passend)
    zeilen.push_back(Text(e.Aufgabe->Titel) + " (" + Text(e.Aufgabe->Id) + ")");
  // Titel und Frage stehen in eigenen Variablen: GCC verwaltet Temporäre in co_await-Ausdrücken
  // nicht zuverlässig.
  const std::string titel = gruppe ? Wort(gruppe) : std::string("Aufgabe ausführen");
  auto frage = AuswahlAsync(titel, std::move(zeilen));
  const std::optional<std::int32_t> index = co_await frage;
  // No answer means the user chose nothing, and the method ends silently. passend belongs to this
  // coroutine, so the index still fits even if the lists were refreshed while the dialog was open.
  if (index && *index >= 0 && std::size_t(*index) < passend.size())
    co_await FuehreAufgabeAusAsync(passend[std::size_t(*index)]);
}

base::Aufgabe<void> Hauptfenster::FuehreBenannteAusAsync(std::string erweiterung, std::string aufgabe) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Die Warnungen dieses Wegs meldet niemand.
  const auto warnungen = std::make_shared<Warnungen>();
  // Only the named extension is asked, so an equal task id in another extension cannot be picked
  // by mistake.
  auto aufgaben =
      co_await HoleAsync(Vorhanden(host_->AufgabenAsync(Warnungen::Rueckruf(warnungen), erweiterung)));
  if (!aufgaben)
    co_return;
  const auto it = std::find_if(aufgaben->begin(), aufgaben->end(),
                               [&](const auto& e) { return e.Aufgabe && e.Aufgabe->Id == aufgabe; });
  if (it == aufgaben->end()) {
    SetzeZustand("Die Aufgabe „" + aufgabe + "“ gibt es nicht.");
    co_return;
  }
  co_await FuehreAufgabeAusAsync(*it);
}

// Runs one task from banner to result line and returns the outcome. The entry must contain a task;
// otherwise the exception reaches whoever awaits the result.
base::Aufgabe<core::AufgabenLauf> Hauptfenster::FuehreAufgabeAusAsync(protocol::AufgabenEintrag eintrag) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  if (!eintrag.Aufgabe)
    throw base::ArgumentNullFehler("eintrag");
  const protocol::Aufgabe aufgabe = *eintrag.Aufgabe;
  const std::string wort = Wort(aufgabe.Gruppe);
  const std::string titel = Text(aufgabe.Titel);
  // 1. bis 4.
  auto quelle = std::make_shared<std::stop_source>();
  // Through this list "erstellen.abbrechen" and BeendeAufgaben reach the run. Several tasks may be
  // in it at once.
  laufendeAufgaben_.push_back(quelle);
  kontext_->Setze("aufgabeLaeuft", true);
  ausgabe_->Schreibe(std::string(kErstellen), "------ " + wort + " gestartet: " + titel + " ------\n");
  ausgabe_->WaehleKanal(kErstellen);
  Zeige(ausgabe_);
  SetzeZustand(aufgabe.Gruppe == "sonstige" ? "Aufgabe wird ausgeführt: " + titel
                                            : wort + " wird gestartet…");
  const auto senke = std::make_shared<KanalAusgabe>(*this, std::string(kErstellen));
  // 5. und 6.: was auch geschieht, die Quelle geht aus der Liste.
  core::AufgabenLauf lauf;
  // The exception is only remembered at first, so that the cleanup and the last flush below happen
  // on failure as well.
  std::exception_ptr fehler;
  try {
    auto laufend = Laufe(*aufgaben_, aufgabe, senke, quelle->get_token());
    // Das Schliessen wartet auf den Läufer, der die Senke noch beschreiben kann.
    laeufe_.push_back(laufend.Danach(base::IAusfuehrer::Standard(), [senke](const auto&) {}));
    lauf = co_await laufend;
  } catch (...) {
    fehler = std::current_exception();
  }
  std::erase(laufendeAufgaben_, quelle);
  // This run's own entry may survive here, because its continuation finishes independently in the
  // pool. A later cleanup then removes it.
  std::erase_if(laeufe_, [](const base::Aufgabe<void>& l) { return l.IstFertig(); });
  // Derived from the list instead of simply set to false: if two tasks are running and one ends,
  // the value stays true.
  kontext_->Setze("aufgabeLaeuft", !laufendeAufgaben_.empty());
  // 7. Jede Zeile steht vor der Ergebniszeile.
  senke->Leere();
  // After a failure the lines received so far are visible, but no result line follows.
  if (fehler)
    std::rethrow_exception(fehler);
  // 8. bis 10.
  const std::string ergebnis = lauf.Abgebrochen     ? "abgebrochen"
                               : lauf.Erfolgreich() ? "erfolgreich"
                                                    : "fehlgeschlagen";
  // Cancellation takes precedence over success. A failed task of group "erstellen" with 2 errors
  // and 1 warning gives "========== Erstellen: fehlgeschlagen, 2 Fehler, 1 Warnung ==========".
  ausgabe_->Schreibe(std::string(kErstellen),
                     "========== " + wort + ": " + ergebnis + Zahlen(lauf) + " ==========\n");
  // A run can fail without a counted error; the status then omits the number instead of showing
  // "(0 Fehler)".
  if (lauf.Abgebrochen || lauf.Erfolgreich() || lauf.Fehler == 0)
    SetzeZustand(wort + " " + ergebnis);
  else
    SetzeZustand(wort + " " + ergebnis + " (" + std::to_string(lauf.Fehler) + " Fehler)");
  // 11.
  if (lauf.Fehler > 0 && FehlerlisteHaken)
    FehlerlisteHaken();
  co_return lauf;
}

// ---- Startprofile ---------------------------------------------------------------------------------

base::Aufgabe<void> Hauptfenster::WaehleProfilAsync(bool gegeben, std::string erweiterung,
                                                    std::string profil) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // -1 stands for "nothing chosen" on both paths, whether the given profile is not found or the
  // dialog returns nothing.
  std::int32_t index = -1;
  if (gegeben) {
    const auto& profile = startleiste_->Profile();
    for (std::size_t i = 0; i < profile.size(); ++i)
      if (profile[i].Erweiterung == erweiterung && profile[i].Profil && profile[i].Profil->Id == profil) {
        index = std::int32_t(i);
        break;
      }
  } else {
    // An entry without a profile gets an empty line instead of being skipped, so that the line
    // number remains the index in the bar.
    std::vector<std::string> zeilen;
    for (const auto& e : startleiste_->Profile())
      zeilen.push_back(e.Profil ? Text(e.Profil->Titel) : std::string());
    auto frage = AuswahlAsync("Startprofil wählen", std::move(zeilen));
    index = (co_await frage).value_or(-1);
  }
  // The list is read again because a refresh may have shortened it while the dialog was open. A
  // dismissed dialog stays silent; only an explicitly named profile that is missing is reported.
  if (index >= 0 && std::size_t(index) < startleiste_->Profile().size())
    startleiste_->Waehle(index);
  else if (gegeben)
    SetzeZustand("Das Startprofil gibt es nicht.");
}

// An empty result means the start may go ahead; a text is the reason why it may not.
base::Aufgabe<std::optional<std::string>> Hauptfenster::FuehreVorherAusAsync(
    protocol::StartprofilEintrag eintrag) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  if (!eintrag.Profil || !eintrag.Profil->VorherAufgabe)
    co_return std::nullopt;
  const std::string name = *eintrag.Profil->VorherAufgabe;
  const std::string titel = Text(eintrag.Profil->Titel);
  // Die Warnungen dieses Wegs meldet niemand.
  const auto warnungen = std::make_shared<Warnungen>();
  auto aufgaben = co_await HoleAsync(
      Vorhanden(host_->AufgabenAsync(Warnungen::Rueckruf(warnungen), eintrag.Erweiterung)));
  if (!aufgaben)
    co_return std::string("Die Aufgaben liessen sich nicht holen.");
  const auto it = std::find_if(aufgaben->begin(), aufgaben->end(),
                               [&](const auto& e) { return e.Aufgabe && e.Aufgabe->Id == name; });
  if (it == aufgaben->end())
    co_return "Die Aufgabe „" + name + "“ vor dem Start von „" + titel + "“ gibt es nicht.";
  // The preparatory task takes the normal path, with banner, status and cancellation. If it
  // throws, the exception passes through here and the program is not started either.
  auto lauf = FuehreAufgabeAusAsync(*it);
  const core::AufgabenLauf ergebnis = co_await lauf;
  if (ergebnis.Erfolgreich())
    co_return std::nullopt;
  const std::string erster =
      ergebnis.Abgebrochen ? std::string("Abgebrochen") : Wort(it->Aufgabe->Gruppe) + " fehlgeschlagen";
  // For example "Erstellen fehlgeschlagen – „Server“ wird nicht gestartet." The caller puts this
  // into the status text, replacing the task's own result there.
  co_return erster + " – „" + titel + "“ wird nicht gestartet.";
}

base::Aufgabe<void> Hauptfenster::StarteOhneDebuggenAsync() {
  auto start = StarteProfilOhneDebuggenAsync();
  co_await start;
}

// True means that the start was initiated, not that the program ran successfully; its end is shown
// later by ProgrammBeendet.
base::Aufgabe<bool> Hauptfenster::StarteProfilOhneDebuggenAsync() {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const auto gewaehlt = startleiste_->Gewaehlt();
  if (!gewaehlt) {
    SetzeZustand("Kein Startprofil.");
    co_return false;
  }
  if (const auto fehler = co_await FuehreVorherAusAsync(*gewaehlt)) {
    SetzeZustand(*fehler);
    co_return false;
  }
  // FuehreVorherAusAsync also lets an entry without a profile pass, so this must be checked before
  // dereferencing.
  if (!gewaehlt->Profil)
    co_return false;
  StarteProgramm(*gewaehlt->Profil);
  co_return true;
}

void Hauptfenster::StarteProgramm(const protocol::Startprofil& profil) {
  const std::string titel = Text(profil.Titel);
  if (profil.ImTerminal) {
    std::map<std::string, std::string> umgebung;
    // The terminal's map holds plain strings, so variables without a value are left out.
    for (const auto& [name, wert] : profil.Umgebung)
      if (wert)
        umgebung[name] = *wert;
    terminal_->Neu(titel, Text(profil.Programm), Texte(profil.Argumente),
                   profil.Arbeitsordner ? profil.Arbeitsordner : arbeitsbereich_->Ordner(), umgebung);
    Zeige(terminal_);
    SetzeZustand("„" + titel + "“ gestartet");
    return;
  }
  // The program is wrapped as a task so that the same runner can execute it. A profile with id
  // "web" becomes the task "start:web".
  protocol::Aufgabe aufgabe;
  aufgabe.Id = "start:" + Text(profil.Id);
  aufgabe.Titel = profil.Titel;
  aufgabe.Gruppe = "sonstige";
  aufgabe.Programm = profil.Programm;
  aufgabe.Argumente = profil.Argumente;
  aufgabe.Arbeitsordner = profil.Arbeitsordner;
  aufgabe.Umgebung = profil.Umgebung;
  aufgabe.Vorgabe = false;
  auto quelle = std::make_shared<std::stop_source>();
  // Kept apart from laufendeAufgaben_ so that cancelling tasks does not stop programs;
  // BeendeAufgaben goes through both lists.
  laufendeProgramme_.push_back(quelle);
  ausgabe_->Schreibe(std::string(kProgramm), "------ " + titel + " wird gestartet ------\n");
  ausgabe_->WaehleKanal(kProgramm);
  Zeige(ausgabe_);
  SetzeZustand("„" + titel + "“ gestartet");
  const auto senke = std::make_shared<KanalAusgabe>(*this, std::string(kProgramm));
  auto lauf = Laufe(*aufgaben_, aufgabe, senke, quelle->get_token());
  // Auf das Ende wartet der Pool; das Ende zeigt eine gepostete Arbeit. Die Senke lebt, bis der
  // Lauf vorbei ist.
  laeufe_.push_back(lauf.Danach(
      base::IAusfuehrer::Standard(),
      [schwach = std::weak_ptr<Hauptfenster>(std::static_pointer_cast<Hauptfenster>(shared_from_this())),
       dispatcher = dispatcher_, senke, quelle, titel](const base::Aufgabe<core::AufgabenLauf>& ende) {
        // The finished run is captured too, so its result or error is still available when the
        // posted work runs.
        auto zeige = [schwach, senke, quelle, titel, ende] {
          if (const auto f = schwach.lock())
            f->ProgrammBeendet(ende, *senke, quelle, titel);
        };
        if (!dispatcher || dispatcher->IstBesitzer())
          zeige();
        else
          dispatcher->PostKontext(std::move(zeige));
      }));
}

void Hauptfenster::ProgrammBeendet(const base::Aufgabe<core::AufgabenLauf>& ende, KanalAusgabe& senke,
                                   const std::shared_ptr<std::stop_source>& quelle,
                                   const std::string& titel) {
  std::erase(laufendeProgramme_, quelle);
  std::erase_if(laeufe_, [](const base::Aufgabe<void>& a) { return a.IstFertig(); });
  // Remaining output must be written before the closing line or the error report.
  senke.Leere();
  if (!ende.IstErfolgreich() && !ende.IstAbgebrochen()) {
    // Niemand wartet auf den Lauf: der Fehler geht an die Fehlersenke der Anwendung.
    ui::Anwendung::Melde(ende.Fehler());
    return;
  }
  // A cancelled task carries no result to read, so an outcome marked as cancelled is built
  // instead.
  core::AufgabenLauf lauf;
  if (ende.IstErfolgreich())
    lauf = ende.Ergebnis();
  else
    lauf.Abgebrochen = true;
  // What counts is whether a code is present, not its value: code 0 gives "beendet (Code 0)", and
  // a missing code gives "nicht gestartet".
  const std::string text = lauf.Abgebrochen ? std::string("abgebrochen")
                           : lauf.Code      ? "beendet (Code " + std::to_string(*lauf.Code) + ")"
                                            : std::string("nicht gestartet");
  ausgabe_->Schreibe(std::string(kProgramm), "------ " + titel + " " + text + " ------\n");
}

void Hauptfenster::MerkeProfil(const protocol::StartprofilEintrag& eintrag) {
  // The key is encoded as JSON text before it goes into the settings. It is set before saving, so
  // a failed Speichere is merely reported and does not undo the call.
  einstellungen_->Setze("starten.profil", base::KodiereText(StartLeiste::Schluessel(eintrag)), true);
  try {
    einstellungen_->Speichere();
  } catch (const base::EaFehler& e) {
    ausgabe_->Schreibe("Allgemein",
                       std::string("Die Einstellungen liessen sich nicht speichern: ") + e.what() + "\n");
  }
}

// ---- Ende -----------------------------------------------------------------------------------------

void Hauptfenster::BeendeAufgaben() {
  Abschnitt("BeendeAufgaben");
  // All runs are asked to stop before their ends are collected below; otherwise the program would
  // wait for runs nobody has told to finish. As with cancelling, the loop goes over copies.
  for (const auto* liste : {&laufendeAufgaben_, &laufendeProgramme_})
    for (const auto& quelle : std::vector(*liste))
      quelle->request_stop();
  // The runner does not exist until RichteAufgabenEin has run, so closing before that must get by
  // without it.
  if (aufgaben_)
    aufgaben_->BrecheAlle();
  // Läufer und Senken überleben das Fenster nicht: das Programm wartet auf ihr Ende.
  endungen_.insert(endungen_.end(), laeufe_.begin(), laeufe_.end());
  if (!terminal_)
    return;
  // Die Reiter zeigen ihr Ende auf dem UI-Thread, der gleich stillsteht; auf das Ende ihrer
  // Programme wartet das Programm darum im Pool.
  terminal_->BeendeAlleAsync();
  // Tabs without a console have nothing to wait for. The lambda captures konsole by value, so the
  // work in the pool does not depend on the tab's local variable.
  for (const auto& reiter : terminal_->Reiter())
    if (auto konsole = reiter->Konsole())
      endungen_.push_back(
          base::Starte(base::IAusfuehrer::Standard(), [konsole] { return konsole->DisposeAsync(); }));
}

}  // namespace velmor::studio::app
