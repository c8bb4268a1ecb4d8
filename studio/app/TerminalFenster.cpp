#include "studio/app/TerminalFenster.h"

#include <stop_token>
#include <thread>

#include "base/Fehler.h"
#include "base/ThreadPool.h"
#include "base/Uhr.h"
#include "base/Verzoegerung.h"
#include "terminal/Emulator.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/terminal/TerminalPuffer.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/FensterVerbindung.h"

namespace velmor::studio::app {

using namespace velmor::ui;
using terminal::Pseudokonsole;

namespace {

void AufDemDispatcher(const std::shared_ptr<Dispatcher>& dispatcher, std::function<void()> aktion) {
  if (!dispatcher || dispatcher->IstBesitzer()) {
    aktion();
    return;
  }
  // Ein Dispatcher, der nichts mehr annimmt, lässt die Arbeit fallen; wer auf sie wartet, erfährt
  // es über ihre verlassene Aufgabenquelle.
  dispatcher->PostKontext(std::move(aktion));
}

}  // namespace

// Was Leseschleife, Antworten des Emulators und UI-Thread teilen.
struct TerminalReiter::Kern {
  std::shared_ptr<TerminalPuffer> puffer = std::make_shared<TerminalPuffer>(kSpalten, kZeilen, kRueckblick);
  terminal::Emulator emulator{puffer->Spalten(), puffer->Zeilen(), kRueckblick};
  TerminalSpiegel spiegel{&emulator, puffer.get()};
  std::mutex emulatorSperre;
  std::mutex schreibSperre;
  // Vor dem Start der Leseschleife gesetzt, danach nie mehr geändert.
  std::shared_ptr<Pseudokonsole> konsole;
  std::atomic<bool> laeuft{false};
  std::atomic<std::uint64_t> gelesen{0};  // Bytes, die die Leseschleife schon eingelesen hat
  // Die Leseschleife wartet auf neue Ausgabe; false, solange sie Gelesenes in der Hand hat (auch
  // während sie auf emulatorSperre wartet, die der UI-Thread etwa für Größenwechsel hält).
  std::atomic<bool> wartetAufAusgabe{false};
  bool endeGezeigt = false;       // unter emulatorSperre: was danach noch kommt, ist nicht mehr zu zeigen
  std::exception_ptr lesefehler;  // unter emulatorSperre
  base::Abonnement antwort;

  void Schreibe(std::string_view text) {
    std::lock_guard s(emulatorSperre);
    spiegel.Schreibe(text);
  }

  void SchreibeEingabe(std::string_view bytes) {
    if (!konsole || bytes.empty())
      return;
    std::lock_guard s(schreibSperre);
    try {
      konsole->Eingabe().Schreibe(bytes);
      konsole->Eingabe().Leere();
    } catch (const base::EaFehler&) {
      // Das Programm ist fort oder nimmt seine Eingabe nicht mehr ab.
    } catch (const base::ObjektVerworfenFehler&) {
    } catch (const base::NichtUnterstuetztFehler&) {
    }
  }

  void Lies(Pseudokonsole& k) {
    std::vector<std::byte> feld(kLesepuffer);
    try {
      struct Wartet {
        std::atomic<bool>& w;
        ~Wartet() { w.store(false, std::memory_order_release); }
      } wartet{wartetAufAusgabe};
      for (;;) {
        wartetAufAusgabe.store(true, std::memory_order_release);
        const std::size_t n = k.Ausgabe().Lies(feld);
        wartetAufAusgabe.store(false, std::memory_order_release);
        if (n == 0)
          return;
        std::lock_guard s(emulatorSperre);
        if (!endeGezeigt) {
          emulator.Schreibe(std::string_view(reinterpret_cast<const char*>(feld.data()), n));
          spiegel.Uebertrage();
        }
        gelesen.fetch_add(n, std::memory_order_release);
      }
    } catch (const base::EaFehler&) {
      // So endet das Lesen meist, wenn das Programm fort ist.
    } catch (const base::ObjektVerworfenFehler&) {
    } catch (const std::exception& e) {
      std::lock_guard s(emulatorSperre);
      lesefehler = std::current_exception();
      spiegel.Schreibe(std::string("\r\n[Fehler beim Lesen: ") + e.what() + "]\r\n");
    }
  }
};

TerminalReiter::TerminalReiter(std::string titel, Ausfuehrer auf)
    : titel_(std::move(titel)), auf_(std::move(auf)), kern_(std::make_shared<Kern>()) {
  ansicht_ = ui::Neu<TerminalView>();
  ansicht_->SetPuffer(kern_->puffer);
  kopf_ = ui::Neu<TabItem>();
  kopf_->SetHeader(titel_);
  kopf_->SetContent(ansicht_);

  const std::weak_ptr<Kern> kern = kern_;
  kern_->antwort = kern_->emulator.Antwort().Abonniere([kern](const std::string& bytes) {
    if (auto k = kern.lock())
      k->SchreibeEingabe(bytes);
  });
  abos_.push_back(ansicht_->Senden().Abonniere([kern](const std::string& text) {
    auto k = kern.lock();
    if (k && !text.empty() && k->laeuft.load(std::memory_order_acquire))
      k->SchreibeEingabe(text);
  }));
  // Die Ansicht lebt nicht länger als der Reiter, der das Abonnement hält.
  abos_.push_back(ansicht_->GroesseGeaendert().Abonniere(
      [this](int spalten, int zeilen) { SetzeGroesse(spalten, zeilen); }));
}

TerminalReiter::~TerminalReiter() = default;

std::shared_ptr<Pseudokonsole> TerminalReiter::Konsole() const {
  return kern_->konsole;
}

std::string TerminalReiter::KopfText() const {
  const auto kopf = kopf_->Header();
  const std::string* text = Zeichenkette::TextVon(kopf.get());
  return text ? *text : std::string();
}

bool TerminalReiter::Laeuft() const noexcept {
  return kern_->laeuft.load(std::memory_order_acquire);
}

std::exception_ptr TerminalReiter::Lesefehler() const {
  std::lock_guard s(kern_->emulatorSperre);
  return kern_->lesefehler;
}

void TerminalReiter::Starte(const std::string& programm, const std::vector<std::string>& argumente,
                            const std::optional<std::string>& arbeitsordner,
                            const std::map<std::string, std::string>& umgebung) {
  if (kern_->konsole)
    throw base::UngueltigeOperationFehler("Der Terminalreiter läuft schon.");
  std::string grund;
  try {
    kern_->konsole = Pseudokonsole::Starte(programm, argumente, arbeitsordner, umgebung,
                                           kern_->puffer->Spalten(), kern_->puffer->Zeilen());
  } catch (const base::EaFehler& e) {
    grund = e.what();
  } catch (const base::UngueltigeOperationFehler& e) {
    grund = e.what();
  } catch (const base::ArgumentFehler& e) {
    grund = e.what();
  }
  if (!kern_->konsole) {
    Schreibe("„" + programm + "“ liess sich nicht starten: " + grund + "\r\n");
    kopf_->SetHeader(titel_ + std::string(kNichtGestartet));
    return;
  }
  kern_->laeuft.store(true, std::memory_order_release);
  leseAufgabe_ = LiesAsync(kern_->konsole);
  endeAufgabe_ = WarteAufEndeAsync(kern_->konsole);
}

base::Aufgabe<void> TerminalReiter::LiesAsync(std::shared_ptr<Pseudokonsole> konsole) {
  base::AufgabenQuelle<void> fertig;
  std::thread([kern = kern_, konsole = std::move(konsole), fertig]() mutable {
    kern->Lies(*konsole);
    // Erst loslassen, dann melden: wer auf das Ende wartet, soll den Kern nicht mit uns teilen.
    konsole.reset();
    kern.reset();
    fertig.SetzeErgebnis();
  }).detach();
  return fertig.Aufgabe();
}

base::Aufgabe<void> TerminalReiter::WarteAufEndeAsync(std::shared_ptr<Pseudokonsole> konsole) {
  // Das Warten läuft im Pool: bleibt der UI-Thread beim Schliessen stehen, hängt an ihm kein
  // wartender Ablauf. Auf den UI-Thread geht allein das Zeigen des Endes.
  return base::Starte(base::IAusfuehrer::Standard(),
                      [kern = kern_, konsole = std::move(konsole), lesen = leseAufgabe_,
                       schwach = weak_from_this(), auf = auf_]() mutable {
                        return EndeAsync(std::move(kern), std::move(konsole), std::move(lesen),
                                         std::move(schwach), std::move(auf));
                      });
}

base::Aufgabe<void> TerminalReiter::EndeAsync(std::shared_ptr<Kern> kern,
                                              std::shared_ptr<Pseudokonsole> konsole,
                                              base::Aufgabe<void> lesen,
                                              std::weak_ptr<TerminalReiter> schwach, Ausfuehrer auf) {
  const std::int32_t code = co_await konsole->Ende();
  // Die letzte Ausgabe darf noch kommen: bis die Leseschleife endet oder ein Abschnitt von
  // kNachlauf nichts mehr bringt. Ein langsamer Leser (volle Maschine, viel Ausgabe im Puffer der
  // Pseudokonsole) verliert so nichts; ein Enkel, der weiter schreibt, endet mit der Höchstdauer.
  // Still ist es erst, wenn die Leseschleife einen ganzen Abschnitt lang auf Ausgabe wartete; hält
  // sie Gelesenes in der Hand, weil der UI-Thread die Sperre des Emulators hat, zählt der Abschnitt
  // nicht als still.
  const auto anfang = std::chrono::steady_clock::now();
  for (std::uint64_t zuvor = kern->gelesen.load(std::memory_order_acquire);;) {
    base::AufgabenQuelle<void> erstes;
    std::stop_source halt;
    const auto melde = [erstes](const auto&) mutable { erstes.VersucheSetzeErgebnis(); };
    auto& pool = base::IAusfuehrer::Standard();
    lesen.Danach(pool, melde);
    base::Verzoegere(base::Systemuhr(), kNachlauf, halt.get_token()).Danach(pool, melde);
    co_await erstes.Aufgabe();
    halt.request_stop();
    const bool wartet = kern->wartetAufAusgabe.load(std::memory_order_acquire);
    const std::uint64_t jetzt = kern->gelesen.load(std::memory_order_acquire);
    if (lesen.IstFertig() || (jetzt == zuvor && wartet) ||
        std::chrono::steady_clock::now() - anfang >= kNachlaufHoechstens)
      break;
    zuvor = jetzt;
  }
  kern->laeuft.store(false, std::memory_order_release);
  {
    // Die Endzeile bleibt die letzte: was die Leseschleife danach noch bringt, fällt weg.
    std::lock_guard s(kern->emulatorSperre);
    kern->spiegel.Schreibe("\r\n\x1b[0m[Prozess beendet (Code " + std::to_string(code) + ")]\r\n");
    kern->endeGezeigt = true;
  }
  co_await konsole->DisposeAsync().Abschluss();
  konsole.reset();
  // Die Quelle gehört allein dem geposteten Schritt: verwirft der Dispatcher ihn ungelaufen (er
  // ist beendet, die IDE schliesst), ist sie verlassen, und dieser Ablauf endet trotzdem. Hielte
  // er selbst eine Kopie, wartete er für immer und hielte Kern und Pseudokonsole fest.
  base::Aufgabe<void> gezeigt;
  {
    base::AufgabenQuelle<void> quelle;
    gezeigt = quelle.Aufgabe();
    auto zeige = [schwach, code, quelle = std::move(quelle)]() mutable {
      if (const auto reiter = schwach.lock()) {
        reiter->kopf_->SetHeader(reiter->titel_ + std::string(kBeendet));
        reiter->beendet_ = true;
        reiter->exitCode_ = code;
      }
      quelle.SetzeErgebnis();
    };
    if (auf)
      auf(std::move(zeige));
    else
      zeige();
  }
  // Ohne UI-Thread bleibt der Kopf, wie er war; das Ende des Programms ist dennoch vorbei.
  co_await gezeigt.Abschluss();
}

void TerminalReiter::Sende(const std::string& text) {
  if (text.empty() || !Laeuft())
    return;
  SchreibeEingabe(text);
}

void TerminalReiter::SchreibeEingabe(std::string_view bytes) {
  kern_->SchreibeEingabe(bytes);
}

void TerminalReiter::Schreibe(std::string_view text) {
  kern_->Schreibe(text);
}

void TerminalReiter::SetzeGroesse(int spalten, int zeilen) {
  {
    std::lock_guard s(kern_->emulatorSperre);
    kern_->emulator.SetzeGroesse(spalten, zeilen);
    kern_->spiegel.Uebertrage();
  }
  if (Laeuft() && kern_->konsole)
    kern_->konsole->SetzeGroesse(spalten, zeilen);
}

base::Aufgabe<void> TerminalReiter::BeendeAsync() {
  if (Laeuft() && kern_->konsole)
    kern_->konsole->Beende();
  return endeAufgabe_;
}

std::string TerminalReiter::Text() const {
  std::lock_guard s(kern_->puffer->Sperre());
  std::string text;
  for (const auto* liste : {&kern_->puffer->Rueckblick(), &kern_->puffer->Bildschirm()})
    for (const auto& z : *liste)
      text += z->Text(0, z->Breite(), true) + "\n";
  return text;
}

std::pair<int, int> TerminalReiter::EmulatorGroesse() const {
  std::lock_guard s(kern_->emulatorSperre);
  std::lock_guard e(kern_->emulator.Sperre());
  return {kern_->emulator.Spalten(), kern_->emulator.Zeilen()};
}

// ---- Fenster ------------------------------------------------------------------------------------

const Typ& TerminalFenster::KlassenTyp() {
  static const Typ t("TerminalFenster", &DockPane::KlassenTyp());
  return t;
}

TerminalFenster::TerminalFenster() : dispatcher_(Dispatcher::Aktuell()) {}

void TerminalFenster::Fokussiere(const TerminalReiter& reiter, Window& fenster) {
  const Ref<TerminalView>& ansicht = reiter.Ansicht();
  if (!ansicht || ansicht->Focus() || !fenster.Verbindung() || !fenster.Verbindung()->Fenster())
    return;
  // Ein neuer Reiter kommt erst mit dem nächsten Bild in den Baum; das Fenster ordnet vor diesem
  // Abonnement an, so nimmt die Ansicht den Fokus gleich danach.
  auto abo = std::make_shared<base::Abonnement>();
  auto bilder = std::make_shared<int>(0);
  *abo = fenster.Verbindung()->Fenster()->BildTakt().Abonniere(
      [abo, bilder, ziel = Schwach<TerminalView>(ansicht)](std::int64_t) {
        const auto a = ziel.lock();
        if (a && !a->Focus() && ++*bilder < 8)
          return;
        const base::Abonnement ende = std::move(*abo);
      });
}

void TerminalFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle("Terminal");
  register_ = ui::Neu<TabControl>();
  SetContent(register_);
}

void TerminalFenster::Auf(std::function<void()> aktion) {
  AufDemDispatcher(dispatcher_, std::move(aktion));
}

std::shared_ptr<TerminalReiter> TerminalFenster::Neu(const std::string& titel, const std::string& programm,
                                                     const std::vector<std::string>& argumente,
                                                     const std::optional<std::string>& arbeitsordner,
                                                     const std::map<std::string, std::string>& umgebung) {
  // Der Reiter verweist nur schwach auf den Dispatcher: der Dispatcher hält den geposteten letzten
  // Schritt des Endes, der über seine Fortsetzung den Ablauf des Endes mit diesem Ausführer hält.
  // Ist der Dispatcher fort, fällt die Arbeit weg, statt auf einem fremden Thread an der Oberfläche
  // zu laufen.
  TerminalReiter::Ausfuehrer auf;
  if (dispatcher_)
    auf = [dispatcher = std::weak_ptr<Dispatcher>(dispatcher_)](std::function<void()> aktion) {
      if (const auto d = dispatcher.lock())
        AufDemDispatcher(d, std::move(aktion));
    };
  auto reiter = std::make_shared<TerminalReiter>(titel, std::move(auf));
  reiter_.push_back(reiter);
  register_->Items().Add(reiter->Kopf());
  register_->SetSelectedItem(reiter->Kopf());
  reiter->Starte(programm, argumente, arbeitsordner, umgebung);
  return reiter;
}

base::Aufgabe<void> TerminalFenster::BeendeAlleAsync() {
  // Gezählt im Pool, nicht in einem Ablauf auf dem UI-Thread, der beim Schliessen stehen bliebe.
  struct Zaehler {
    std::atomic<std::size_t> offen;
    base::AufgabenQuelle<void> fertig;
  };
  auto zaehler = std::make_shared<Zaehler>();
  zaehler->offen = reiter_.size() + 1;
  const auto eins = [zaehler](const auto&...) {
    if (zaehler->offen.fetch_sub(1) == 1)
      zaehler->fertig.VersucheSetzeErgebnis();
  };
  for (const auto& r : reiter_)
    r->BeendeAsync().Danach(base::IAusfuehrer::Standard(), eins);
  eins();
  return zaehler->fertig.Aufgabe();
}

}  // namespace velmor::studio::app
