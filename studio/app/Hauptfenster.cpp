/*
 * Builds the main window of the IDE and ties its services to the surface. NachDemBau creates the
 * services in the order in which they need each other, registers the built-in commands and then
 * assembles panels, layout and menus. Menu items, tool bar buttons and palette entries carry only
 * a command id and run through befehle_, whose handlers open, save and close documents here.
 * BeimSchliessen asks about changed documents, stores the state and starts the shutdown of the
 * services, for which WarteAufEnden and the destructor wait.
 */
#include "studio/app/Hauptfenster.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonWert.h"
#include "base/ThreadPool.h"
#include "base/Utf.h"
#include "studio/app/AusgabeFenster.h"
#include "studio/app/Bearbeitungen.h"
#include "studio/app/Befehlszeile.h"
#include "studio/app/Dialoge.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/ErweiterungsFenster.h"
#include "studio/app/FehlerListe.h"
#include "studio/app/KernBefehle.h"
#include "studio/app/Kontextmenue.h"
#include "studio/app/SprachAnbindung.h"
#include "studio/app/StartLeiste.h"
#include "studio/app/TerminalFenster.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/AufgabenDienst.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/BeitragsRegister.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/Einstellungen.h"
#include "studio/core/ErweiterungsSchalter.h"
#include "studio/core/ErweiterungsVerwaltung.h"
#include "studio/core/Haltepunkte.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/KontextWerte.h"
#include "studio/core/SprachDienste.h"
#include "terminal/Pseudokonsole.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/commandbars/ToolBar.h"
#include "ui/controls/dialogs/CommandPalette.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/menus/StatusBar.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Befehl.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/theme/Klar.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;
using namespace velmor::ui;

namespace {

constexpr std::string_view kAllgemein = "Allgemein";
constexpr std::string_view kErweiterungen = "Erweiterungen";

// Rethrowing is how the type behind an exception_ptr becomes visible. The pointer must not be
// null. Anything not derived from std::exception gives the fixed text.
std::string Meldung(const std::exception_ptr& fehler) {
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unbekannter Fehler";
  }
}

base::Aufgabe<void> Fertig() {
  return base::Aufgabe<void>::Fertig();
}

}  // namespace

const Typ& Hauptfenster::KlassenTyp() {
  static const Typ t("Hauptfenster", &Window::KlassenTyp());
  return t;
}

// One observer for the whole process, shared by all windows and empty until someone assigns to the
// returned reference. Abschnitt then reports to it each section name it is given.
std::function<void(std::string_view)>& Hauptfenster::Abschnittsbeobachter() {
  static std::function<void(std::string_view)> beobachter;
  return beobachter;
}

void Hauptfenster::Abschnitt(std::string_view name) {
  if (const auto& b = Abschnittsbeobachter())
    b(name);
}

Hauptfenster::Hauptfenster(const StudioOptionen* optionen) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  // The options are copied, so the caller's object need not outlive the constructor.
  optionen_ = *optionen;
}

Hauptfenster::~Hauptfenster() {
  // Die Enden halten Dienste, die auf Mitglieder dieses Fensters zeigen: sie laufen erst zu Ende.
  // Abgearbeitet wird hier nicht mehr, denn die Arbeit träfe ein Fenster im Abbau.
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  // All ends share one deadline. If the first takes 12 of the 15 seconds, 3 remain for the rest
  // together, so the destructor cannot wait 15 seconds for each.
  for (const auto& a : endungen_)
    a.Warte(frist);
  // The terminal panel exists only after NachDemBau; a window destroyed before that has no tabs to
  // end. The ends of the tabs are started but not awaited.
  if (terminal_)
    for (const auto& reiter : terminal_->Reiter())
      reiter->BeendeAsync();
}

// Does the work the constructor cannot do: shared_from_this needs a window that a shared pointer
// already owns. The order of the steps matters, since services receive raw pointers to earlier
// ones and the menus read what the steps before them registered.
void Hauptfenster::NachDemBau() {
  Window::NachDemBau();

  // 1. Was von nichts abhängt.
  dispatcher_ = Dispatcher::Aktuell();
  hauptstatusText_ = Neu<TextBlock>();
  SetzeZustand(std::string(kBereit));
  arbeitsbereich_ = std::make_unique<core::Arbeitsbereich>();
  diagnosen_ = std::make_unique<core::DiagnosenSammlung>();
  haltepunkte_ = std::make_unique<core::Haltepunkte>();
  kontext_ = std::make_unique<core::KontextWerte>();

  // 2. Der Konfigurationsordner.
  {
    // The overload with error_code reports through its argument instead of throwing, so a folder
    // that cannot be created does not stop the window from being built.
    std::error_code fehler;
    fs::create_directories(optionen_.Konfiguration, fehler);
  }

  // 3. bis 6.
  ausgabe_ = Neu<AusgabeFenster>();
  einstellungen_ = std::make_unique<core::Einstellungen>(
      (fs::path(optionen_.Konfiguration) / "einstellungen.json").string());
  befehle_ = std::make_unique<core::BefehlsRegister>();
  // Holds a reference to the command register, which therefore has to exist first.
  beitraege_ = std::make_unique<core::BeitragsRegister>(*befehle_);
  auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // The surface sees the window through a weak pointer, so services that keep the surface alive do
  // not keep the window alive with it.
  oberflaeche_ = std::make_shared<app::Oberflaeche>(
      std::weak_ptr<IOberflaechenziel>(std::static_pointer_cast<IOberflaechenziel>(selbst)), dispatcher_);

  // 7. und 8.
  host_ = std::make_shared<core::HostAnschluss>(optionen_.Host, oberflaeche_.get(), befehle_.get());
  verwaltung_ = std::make_unique<core::ErweiterungsVerwaltung>(befehle_.get(), beitraege_.get(), host_,
                                                               einstellungen_.get());
  schalter_ = RichteSchalterEin();
  verwaltung_->SetzeSchalter(schalter_.get());

  // 9. Die Sprachdienste; ihr Zustand wird zum Statuseintrag.
  sprachen_ =
      std::make_shared<core::SprachDienste>(oberflaeche_.get(), diagnosen_.get(), einstellungen_.get());
  sprachen_->Verbinde(host_.get(), &verwaltung_->Sprachen());
  const std::weak_ptr<Hauptfenster> schwach = selbst;
  abos_.push_back(sprachen_->ZustandGeaendert().Abonniere(
      [schwach](const std::string& sprache, const std::string& zustand, const protocols::Textwert&) {
        auto f = schwach.lock();
        if (!f)
          return;
        // The prefix keeps language entries apart from other status ids: the language "cpp" gets
        // the entry "sprache.cpp", and each new state overwrites its text.
        f->oberflaeche_->SetzeStatus("sprache." + sprache, f->Statustext(sprache, zustand));
      }));

  // 10. und 11.
  if (schalter_ && schalter_->Fehler())
    ausgabe_->Schreibe(std::string(kErweiterungen), *schalter_->Fehler() + "\n");
  const auto ausgabe = ausgabe_;
  // These two handlers capture the output panel itself. They need nothing else from the window and
  // so work without locking it.
  abos_.push_back(verwaltung_->Meldung().Abonniere(
      [ausgabe](const std::string& text) { ausgabe->Schreibe(std::string(kErweiterungen), text + "\n"); }));
  abos_.push_back(
      befehle_->Fehlgeschlagen().Abonniere([ausgabe](const std::string& id, std::exception_ptr e) {
        ausgabe->Schreibe(std::string(kErweiterungen), "Befehl „" + id + "“: " + Meldung(e) + "\n");
      }));

  // 12.
  SetWidth(kBreite);
  SetHeight(kHoehe);
  SetTitle(std::string(kTitel));
  eigenschaften_ = Neu<DockPane>();
  eigenschaften_->SetId("studio.eigenschaften");
  eigenschaften_->SetTitle("Eigenschaften");
  {
    auto text = Neu<TextBlock>();
    text->SetText("Keine Auswahl");
    text->SetMargin(Thickness{8, 8, 8, 8});
    eigenschaften_->SetContent(text);
  }

  // 13. Das eingebaute Manifest vor jeder Erweiterung, dann die Vorgaben seiner Einstellungen.
  const auto& manifest = KernBefehle::Manifest();
  // Fuege returns its warnings as a list; each becomes one line in the output panel and none stops
  // the start.
  for (const auto& w : beitraege_->Fuege(manifest))
    ausgabe_->Schreibe(std::string(kErweiterungen), w + "\n");
  // The defaults have to be in place before the first reads further down, such as that of
  // studio.thema.
  for (const auto& e : manifest.Beitraege.Einstellungen)
    einstellungen_->SetzeStandard(e.Schluessel, e.Vorgabe);

  // 14. und 15.
  MeldeKernbefehleAn();
  {
    std::vector<fs::path> wurzeln(optionen_.Erweiterungsordner.begin(), optionen_.Erweiterungsordner.end());
    verwaltung_->Lade(wurzeln);
  }

  // 16. Das Thema.
  {
    // "hell" gives light, and "system" follows the desktop, or light if no system data was passed.
    // Every other text, a mistyped one included, ends in the last branch and gives dark.
    const auto thema = einstellungen_->LiesText("studio.thema").value_or("dunkel");
    if (thema == "hell")
      dunkel_ = false;
    else if (thema == "system")
      dunkel_ = optionen_.System ? optionen_.System->Dunkel : false;
    else
      dunkel_ = true;
  }
  SetzeThema();

  // 17. Menüleiste, Werkzeugleiste, Statusleiste und Befehlspalette.
  ErzeugeLeisten();

  // 18. bis 21.
  ErzeugeAndockbereich();
  ErzeugeTerminalfenster();
  ErzeugeFehlerliste();
  RichteBaumansichtenEin();
  RichteVxamlEin();
  RichteKontextEin();
  RichteAufgabenEin();
  RichteDebuggenEin();
  BaueStandardanordnung();
  LadeAnordnung();

  // 22. und 23.
  BaueMenues();
  SetContent(BaueInhalt());

  // 24. Tasten vor den Steuerelementen.
  AddHandler(UIElement::PreviewKeyDownEvent,
             RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
               // The key is marked as handled only if VerarbeiteTaste accepted it; all others
               // travel on to the focused control.
               if (auto f = schwach.lock(); f && f->VerarbeiteTaste(e.Key, e.Modifikatoren))
                 e.Handled = true;
             }));
  RichteFokusEin();

  // 25. bis 27.
  abos_.push_back(arbeitsbereich_->Geaendert().Abonniere([schwach] {
    if (auto f = schwach.lock())
      f->ArbeitsbereichGewechselt();
  }));
  // The subscription to Geaendert is already in place, so the start folder takes the same path
  // through ArbeitsbereichGewechselt as one opened later. A path that is not a folder is passed
  // over and the window starts without a workspace.
  if (optionen_.Arbeitsordner) {
    std::error_code fehler;
    if (fs::is_directory(*optionen_.Arbeitsordner, fehler))
      arbeitsbereich_->Oeffne(optionen_.Arbeitsordner);
  }
  abos_.push_back(Closing().Abonniere([schwach](Window&, CancelEventArgs& e) {
    if (auto f = schwach.lock())
      f->BeimSchliessen(e);
  }));
  ZeigeLadewarnungen();
}

// ---- Befehle --------------------------------------------------------------------------------------

void Hauptfenster::Kern(std::string_view id, Behandler behandler) {
  // Id, title, category and symbol come from the built-in manifest, which is their single source.
  // An id missing there throws while the window is being built, so a command added here needs its
  // manifest entry as well.
  const auto* eintrag = KernBefehle::Befehl(id);
  if (!eintrag)
    throw base::UngueltigeOperationFehler("Der Befehl „" + std::string(id) +
                                          "“ fehlt im eingebauten Manifest.");
  core::StudioBefehl befehl;
  befehl.Id = eintrag->Id;
  befehl.Titel = eintrag->Titel;
  befehl.Kategorie = eintrag->Kategorie;
  befehl.Symbol = eintrag->Symbol;
  // Der Behandler läuft immer auf dem UI-Thread, auch für Anfragen aus dem Pool.
  befehl.Ausfuehren = core::StudioBefehl::Aktion(
      [ui = std::weak_ptr<app::Oberflaeche>(oberflaeche_),
       behandler = std::move(behandler)](const std::vector<std::string>& argumente) {
        // The surface is held weakly: a command arriving after its end gets a finished task
        // instead of reaching a dead window.
        auto o = ui.lock();
        if (!o)
          return Fertig();
        // Handler and arguments are captured by value, because the call may run on the UI thread
        // after the requesting function has returned.
        return o->AufAsync<void>([behandler, argumente] { return behandler(argumente); });
      });
  befehle_->Registriere(std::move(befehl));
}

// Id and arguments are taken by value, since the coroutine can outlive the caller's variables.
// Menus start it without waiting, so a failure is caught here and passed to Anwendung::Melde;
// otherwise it would stay unnoticed in the dropped task.
base::Aufgabe<void> Hauptfenster::FuehreAusAsync(std::string id, std::vector<std::string> argumente) {
  // Ein Eintrag, dessen Befehl es nicht mehr gibt, tut still nichts.
  if (!befehle_->Finde(id))
    co_return;
  auto lauf = befehle_->AusfuehrenMitAusgangAsync(std::move(id), std::move(argumente));
  try {
    co_await lauf;
  } catch (...) {
    ui::Anwendung::Melde(std::current_exception());
  }
}

void Hauptfenster::MeldeKernbefehleAn() {
  MeldeSprachbefehleAn();
  Abschnitt("MeldeKernbefehleAn");
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Jeder Behandler sieht das Fenster nur schwach: ein Befehl, der nach dem Ende kommt, tut nichts.
  const auto mit = [schwach](auto f) -> Behandler {
    // Turns a function over window and arguments into a handler for Kern. The arguments arrive by
    // value and are passed on as a reference to this copy.
    return [schwach, f](std::vector<std::string> a) -> base::Aufgabe<void> {
      auto fenster = schwach.lock();
      if (!fenster)
        return Fertig();
      return f(*fenster, a);
    };
  };
  // Makes a handler from a member function of the editor. The editor is looked up when the command
  // runs, not when it is registered, so it is the one active at that moment; without one the
  // command does nothing.
  const auto editor = [mit](bool (CodeEditor::*op)()) {
    return mit([op](Hauptfenster& f, std::vector<std::string>&) {
      if (auto e = f.AktiverEditor())
        ((*e).*op)();
      return Fertig();
    });
  };
  Kern("studio.ausschneiden", editor(&CodeEditor::Cut));
  Kern("studio.kopieren", editor(&CodeEditor::Copy));
  Kern("studio.einfuegen", editor(&CodeEditor::Paste));
  Kern("studio.textKopieren", mit([](Hauptfenster& f, std::vector<std::string>& a) {
         // The clipboard belongs to the host window, so the window must be shown and connected.
         if (a.empty() || !f.IstGezeigt() || !f.Verbindung())
           return Fertig();
         const auto text = base::Utf8ZuUtf16(a.front());
         // The limit counts UTF-16 units after the conversion, not bytes of the argument. A longer
         // text is dropped whole, so the clipboard keeps its old content rather than receiving a
         // cut one.
         if (text.size() > kMaxAblagetext)
           return Fertig();
         if (auto* ablage = f.Verbindung()->Fenster()->Biete<IHostAblage>())
           ablage->SchreibeText(text);
         return Fertig();
       }));
  // Ein Sprachserver gehört zu einem Dokument mit Sprachbindung; ohne Dokument bleibt nichts zu tun.
  Kern("sprache.neuStarten", mit([](Hauptfenster&, std::vector<std::string>&) { return Fertig(); }));
  Kern("studio.befehlspalette", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.palette_->SetIsOpen(true);
         return Fertig();
       }));
  Kern("studio.ordnerOeffnen", mit([](Hauptfenster& f, std::vector<std::string>& a) -> base::Aufgabe<void> {
         std::optional<std::string> ordner;
         // With an argument the command runs without a dialog, which lets other code call it with
         // a known folder. An empty answer from the dialog means the user chose none.
         if (!a.empty())
           ordner = a.front();
         else
           ordner = co_await f.OrdnerAsync("Ordner öffnen");
         if (!ordner)
           co_return;
         std::error_code fehler;
         // The check comes before Oeffne, so a wrong path leaves the present workspace open.
         if (!fs::is_directory(*ordner, fehler)) {
           co_await f.MeldungAsync(protocol::MeldungsArt::Fehler, "Den Ordner gibt es nicht: " + *ordner, {});
           co_return;
         }
         f.Arbeitsbereich().Oeffne(Befehlszeile::Absolut(*ordner));
       }));
  Kern("studio.ordnerSchliessen", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.Arbeitsbereich().Oeffne(std::nullopt);
         return Fertig();
       }));
  Kern("studio.dateiOeffnen", mit([](Hauptfenster& f, std::vector<std::string>& a) -> base::Aufgabe<void> {
         std::optional<std::string> pfad;
         if (!a.empty())
           pfad = a.front();
         if (pfad)
           f.OeffneDatei(*pfad);
         co_return;
       }));
  Kern("studio.speichern", mit([](Hauptfenster& f, std::vector<std::string>&) -> base::Aufgabe<void> {
         if (auto dokument = f.AktivesDokument())
           co_await f.SpeichereAsync(std::move(dokument));
       }));
  Kern("studio.alleSpeichern", mit([](Hauptfenster& f, std::vector<std::string>&) -> base::Aufgabe<void> {
         // Erst die Liste, dann speichern: ein Speichern ändert die Marken, nicht die Auswahl.
         std::vector<Ref<EditorDokument>> geaendert;
         // An example: of three open editors with changes in the first and third, only those two
         // are saved, one after the other. A save that fails or is declined does not stop the
         // next.
         for (auto& dokument : f.Editoren())
           if (dokument->Geaendert())
             geaendert.push_back(dokument);
         for (auto& dokument : geaendert)
           co_await f.SpeichereAsync(dokument);
       }));
  Kern("studio.schliessen", mit([](Hauptfenster& f, std::vector<std::string>&) {
         // Close raises the document's Closing event, so a changed editor document still asks
         // through DokumentSchliesst.
         if (auto dokument = f.andocken_->ActiveDocument())
           dokument->Close();
         return Fertig();
       }));
  Kern("studio.beenden", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.Close();
         return Fertig();
       }));
  Kern("studio.ansicht.fehlerliste", mit([](Hauptfenster& f, std::vector<std::string>&) {
         if (f.fehlerliste_)
           f.fehlerliste_->Aktualisiere();
         f.Zeige(f.fehlerliste_);
         return Fertig();
       }));
  Kern("studio.ansicht.ausgabe", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.Zeige(f.Ausgabe());
         return Fertig();
       }));
  Kern("studio.ansicht.terminal", mit([](Hauptfenster& f, std::vector<std::string>&) {
         // A first tab is created only if there is none; otherwise the command just brings the
         // panel forward.
         if (f.terminal_->Reiter().empty())
           f.NeuesTerminal();
         f.Zeige(f.terminal_);
         return Fertig();
       }));
  Kern("terminal.neu", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.NeuesTerminal();
         return Fertig();
       }));
  Kern("studio.ansicht.eigenschaften", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.Zeige(f.eigenschaften_);
         return Fertig();
       }));
  Kern("studio.thema.umschalten", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.dunkel_ = !f.dunkel_;
         f.SetzeThema();
         // The setting is stored as JSON, hence the quotation marks inside the text. After a
         // toggle it holds "dunkel" or "hell", so an earlier "system" is replaced and the
         // desktop's choice no longer applies.
         f.Einstellungen().Setze("studio.thema", f.dunkel_ ? "\"dunkel\"" : "\"hell\"", false);
         return Fertig();
       }));
  Kern("studio.anordnungZuruecksetzen", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.BaueStandardanordnung();
         return Fertig();
       }));
  Kern("studio.erweiterungen.zeigen", mit([](Hauptfenster& f, std::vector<std::string>&) {
         for (const auto& m : f.Verwaltung().Geladen())
           f.ausgabe_->Schreibe(std::string(kErweiterungen),
                                m.Name + " (" + m.Id + " " + m.Version + ") – " +
                                    (f.host_->IstAktiv(m.Id) ? "aktiv" : "nicht geladen") + " – " + m.Ordner +
                                    "\n");
         f.ausgabe_->WaehleKanal(kErweiterungen);
         f.Zeige(f.Ausgabe());
         return Fertig();
       }));
  Kern("studio.erweiterungenVerwalten", mit([](Hauptfenster& f, std::vector<std::string>&) {
         f.ZeigeErweiterungsFenster();
         return Fertig();
       }));
  Kern("studio.erweiterungInstallieren", mit([](Hauptfenster& f, std::vector<std::string>& a) {
         // The window is shown first because it carries out the installation. Without an argument
         // it receives nullopt in place of a path.
         const auto fenster = f.ZeigeErweiterungsFenster();
         return fenster ? fenster->InstalliereAsync(a.empty() ? std::nullopt : std::optional(a.front()))
                        : Fertig();
       }));
  Kern("studio.neuLaden", mit([](Hauptfenster& f, std::vector<std::string>&) { return f.NeuLadenAsync(); }));
  Kern("studio.info", mit([](Hauptfenster& f, std::vector<std::string>&) -> base::Aufgabe<void> {
         co_await f.MeldungAsync(
             protocol::MeldungsArt::Info,
             "Velmor.Studio " + std::string(kVersion) + "\nEine IDE mit Velmor.UI für Linux.", {});
       }));
}

// ---- Kleine Operationen -----------------------------------------------------------------------

void Hauptfenster::Auf(std::function<void()> aktion) {
  // On the owning thread, or before a dispatcher exists, the action has run when this returns.
  // From any other thread it is only queued, so a caller must not rely on its effect yet.
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    aktion();
    return;
  }
  dispatcher_->Post(DispatcherPrioritaet::Normal, std::move(aktion));
}

void Hauptfenster::SetzeZustand(const std::string& text) {
  hauptstatus_ = text;
  if (hauptstatusText_)
    hauptstatusText_->SetText(text);
}

// Creates, changes or removes the entry with this id, depending on the text: a new id with text is
// appended, a known id gets the new text in its old place, and an empty text removes it. An empty
// text for an unknown id does nothing.
void Hauptfenster::SetzeStatus(const std::string& id, const std::string& text) {
  const auto it = std::find_if(status_.begin(), status_.end(), [&](const auto& e) { return e.Id == id; });
  if (it != status_.end()) {
    if (text.empty()) {
      // The element leaves the bar before the entry is erased, since erasing invalidates the
      // iterator that leads to it.
      if (statusleiste_)
        statusleiste_->Items().Remove(it->Eintrag);
      status_.erase(it);
    } else {
      it->Text->SetText(text);
    }
    return;
  }
  if (text.empty())
    return;
  auto eintrag = Neu<StatusBarItem>();
  auto inhalt = Neu<TextBlock>();
  inhalt->SetText(text);
  inhalt->SetMargin(Thickness{8, 2, 8, 2});
  eintrag->SetContent(inhalt);
  // Without a status bar the entry is kept in status_ alone, so a service may report its state
  // before the bars are built.
  if (statusleiste_)
    statusleiste_->Items().Add(eintrag);
  status_.push_back({id, std::move(eintrag), std::move(inhalt)});
}

std::vector<std::pair<std::string, std::string>> Hauptfenster::Statuseintraege() const {
  std::vector<std::pair<std::string, std::string>> liste;
  for (const auto& e : status_)
    liste.emplace_back(e.Id, e.Text->Text());
  return liste;
}

// Puts the display name of the language before its state; without a contribution or with an empty
// name the id is used. For "cpp" with the name "C++" and the state "neugestartet" the result is
// "C++: neu gestartet". States without a case of their own appear as they came.
std::string Hauptfenster::Statustext(const std::string& sprache, const std::string& zustand) const {
  std::string name = sprache;
  if (verwaltung_)
    if (auto beitrag = verwaltung_->Sprachen().Sprache(sprache); beitrag && !beitrag->Name.empty())
      name = beitrag->Name;
  std::string text = zustand;
  if (zustand == "startet")
    text = "startet…";
  else if (zustand == "neugestartet")
    text = "neu gestartet";
  return name + ": " + text;
}

void Hauptfenster::SetzeThema() {
  std::optional<graphics::Color> akzent;
  std::string schrift;
  // Without system data the theme is created with no accent colour and an empty font name.
  if (optionen_.System) {
    akzent = optionen_.System->Akzent;
    schrift = optionen_.System->Systemschrift;
  }
  SetTheme(Klar::Erzeuge(dunkel_, akzent, schrift));
  // Das Fenster hat keinen Stil im Thema; seine Fläche kommt aus dessen Palette.
  PinselRef flaeche;
  // The lookup has to follow SetTheme, or the background would still come from the previous
  // palette.
  if (TryFindResource(&Klar::Farben::FensterHintergrund, flaeche))
    SetBackground(flaeche);
}

Ref<CodeEditor> Hauptfenster::AktiverEditor() const {
  auto dokument = AktivesDokument();
  // Null has two causes here: no editor document is active, or the active one has no editor.
  // Callers need only the one check.
  return dokument ? dokument->Editor() : nullptr;
}

Ref<EditorDokument> Hauptfenster::AktivesDokument() const {
  // The active document may be another kind of dock content; the cast then gives null, just as
  // when nothing is active.
  return andocken_ ? std::dynamic_pointer_cast<EditorDokument>(andocken_->ActiveDocument()) : nullptr;
}

std::vector<Ref<EditorDokument>> Hauptfenster::Editoren() const {
  std::vector<Ref<EditorDokument>> editoren;
  if (andocken_)
    for (const auto& inhalt : andocken_->Contents())
      if (auto dokument = std::dynamic_pointer_cast<EditorDokument>(inhalt))
        editoren.push_back(std::move(dokument));
  return editoren;
}

Ref<EditorDokument> Hauptfenster::OffenesDokument(const std::string& pfad) const {
  if (!andocken_)
    return nullptr;
  // An editor document is found by its id, the prefix followed by the full path. Two spellings
  // that VollerPfad brings to the same path therefore lead to one document and not to two editors
  // over the same file.
  return std::dynamic_pointer_cast<EditorDokument>(
      andocken_->Find(std::string(EditorDokument::kIdPraefix) + EditorDokument::VollerPfad(pfad)));
}

// Shows the document if the file is already open; otherwise it reads the file, attaches the close
// handlers, sets up language and editor, and only then shows it. The result is null if the file
// cannot be read.
Ref<EditorDokument> Hauptfenster::OeffneDatei(const std::string& pfad) {
  const auto absolut = EditorDokument::VollerPfad(pfad);
  if (auto offen = OffenesDokument(absolut)) {
    ZeigeDokument(offen);
    return offen;
  }
  Ref<EditorDokument> dokument;
  try {
    dokument = EditorDokument::Lies(absolut);
  } catch (const base::EaFehler& e) {
    ausgabe_->Schreibe(std::string(kAllgemein), absolut + ": " + e.what() + "\n");
    // The message is not awaited: the function returns null while the dialog may still be open,
    // and the output panel keeps the reason after it is closed.
    MeldungAsync(protocol::MeldungsArt::Fehler,
                 std::string("Die Datei lässt sich nicht öffnen.\n") + e.what(), {});
    return nullptr;
  }
  if (dokument->Sperrgrund())
    ausgabe_->Schreibe(std::string(kAllgemein), *dokument->Sperrgrund() + "\n");
  // Ein geschlossenes Dokument ist nicht mehr offen: ein neues Öffnen liest die Datei wieder.
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Closing comes first and can still be cancelled; Closed follows once the document is really
  // gone. That is why the question about changes hangs here and the release of the language
  // binding in the handler below.
  abos_.push_back(dokument->Closing().Abonniere([schwach](DockContent& inhalt, CancelEventArgs& e) {
    if (auto f = schwach.lock())
      f->DokumentSchliesst(static_cast<EditorDokument&>(inhalt), e);
  }));
  abos_.push_back(dokument->Closed().Abonniere([schwach, absolut](DockContent& inhalt, EventArgs&) {
    auto& geschlossen = static_cast<EditorDokument&>(inhalt);
    // The binding is released before the window is locked, so this happens even if the window no
    // longer exists.
    if (const auto bindung = geschlossen.Anbindung()) {
      bindung->Dispose();
      geschlossen.SetAnbindung(nullptr);
    }
    if (auto f = schwach.lock())
      std::erase(f->offeneDateien_, absolut);
  }));
  RichteDokumentEin(dokument);
  RichteEditorEin(dokument);
  offeneDateien_.push_back(absolut);
  ZeigeDokument(dokument);
  return dokument;
}

bool Hauptfenster::Speichere(EditorDokument& dokument) {
  // Writes without asking and tells by its result whether the file was written. The language
  // binding and the status text learn of the save only after success; on failure the user gets a
  // message and both stay as they were.
  try {
    dokument.Speichere();
  } catch (const base::EaFehler& e) {
    MeldungAsync(protocol::MeldungsArt::Fehler, dokument.Pfad() + " liess sich nicht speichern.\n" + e.what(),
                 {});
    return false;
  }
  if (const auto bindung = dokument.Anbindung())
    bindung->Gespeichert();
  SetzeZustand("Gespeichert: " + fs::path(dokument.Pfad()).filename().string());
  return true;
}

// Ausserhalb des co_await gebaut: gcc 12 übersetzt eine Initialisiererliste darin nicht.
static std::vector<std::string> Aenderungsknoepfe() {
  return {std::string(Hauptfenster::kUeberschreiben), std::string(Hauptfenster::kNeuLaden),
          std::string(Hauptfenster::kAbbrechen)};
}

base::Aufgabe<bool> Hauptfenster::SpeichereAsync(Ref<EditorDokument> dokument) {
  // Holds the window across the waits below, since the user may take any time to answer and
  // members are used afterwards.
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  // Asks only if the file on disk changed since it was opened or saved here. True means that the
  // document's own text was written. Reloading returns false as well, so a caller that wanted to
  // save and close leaves the reloaded document open.
  if (dokument->AufDerPlatteGeaendert()) {
    const std::string name = fs::path(dokument->Pfad()).filename().string();
    const std::optional<std::string> antwort = co_await MeldungAsync(
        protocol::MeldungsArt::Warnung,
        "„" + name +
            "“ wurde von einem anderen Programm geändert, seit es hier geöffnet oder gespeichert wurde.\n" +
            "„Überschreiben“ ersetzt diese Änderungen, „Neu laden“ verwirft die eigenen.",
        Aenderungsknoepfe());
    if (antwort == kNeuLaden) {
      try {
        dokument->LadeNeu();
        SetzeZustand("Neu geladen: " + name);
      } catch (const base::EaFehler& e) {
        MeldungAsync(protocol::MeldungsArt::Fehler,
                     dokument->Pfad() + " liess sich nicht neu laden.\n" + e.what(), {});
      }
      co_return false;
    }
    // Covers both the cancel button and a missing answer. If no dialog can be shown, MeldungAsync
    // answers with nullopt, and the changed file is not overwritten.
    if (antwort != kUeberschreiben)
      co_return false;
  }
  co_return Speichere(*dokument);
}

void Hauptfenster::RichteDokumentEin(const Ref<EditorDokument>& dokument) {
  // Das Kontextmenü des Editors fragt bei jedem Öffnen das beigetragene Menü „kontext/editor“, so
  // folgt es den Schlüsseln der Sprache in diesem Augenblick.
  if (!dokument->Editor())
    return;
  // Kennt eine beigetragene Sprache die Datei, bindet das Dokument an ihren Server.
  if (auto sprache = verwaltung_->Sprachen().NachPfad(dokument->Pfad()); sprache && dispatcher_) {
    // The binding connects this editor with the shared language services and the collection of
    // diagnostics. It is stored in the document, from where the Closed handler in OeffneDatei
    // takes and releases it.
    dokument->SetAnbindung(SprachAnbindung::Erzeuge(dokument->Editor(), dokument->Pfad(), std::move(*sprache),
                                                    sprachen_, diagnosen_.get(), dispatcher_));
    (void)verwaltung_->DateiGeoeffnetAsync(dokument->Pfad());
  }
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  Kontextmenue::Haenge(
      *dokument->Editor(),
      [schwach] {
        // The menu can be asked for after the window's end; it is then empty.
        auto f = schwach.lock();
        return f ? f->beitraege_->Menue("kontext/editor", f->kontext_.get())
                 : std::vector<core::MenueEintrag>{};
      },
      [schwach](const std::string& id) {
        if (auto f = schwach.lock())
          f->FuehreAusAsync(id);
      });
}

void Hauptfenster::NeuesTerminal() {
  // Die Shell wählt nur der Benutzer: die Ebene eines Arbeitsbereichs zählt hier nie.
  std::string programm;
  std::vector<std::string> argumente;
  std::optional<std::string> gewaehlt;
  // The user's level is asked before the default. The first level that holds a value decides,
  // because the break also follows a value that is not text or not readable JSON. With 42 at the
  // user's level the default level is not asked, and the standard shell starts.
  for (auto ebene : {core::EinstellungsEbene::Benutzer, core::EinstellungsEbene::Standard}) {
    const auto roh = einstellungen_->Roh("terminal.shell", ebene);
    if (!roh)
      continue;
    try {
      const base::JsonWert wert = base::JsonLeser().Lies(*roh);
      if (wert.IstText())
        gewaehlt = wert.Inhalt();
    } catch (const base::JsonLeseFehler&) {
    }
    break;
  }
  // The setting names only a program, so a chosen shell starts without arguments; the standard
  // shell brings its own.
  if (gewaehlt && !gewaehlt->empty()) {
    programm = *gewaehlt;
  } else {
    auto standard = terminal::Pseudokonsole::StandardShell();
    programm = standard.Programm;
    argumente = standard.Argumente;
  }
  std::optional<std::string> ordner = arbeitsbereich_->Ordner();
  // Without a workspace the shell starts in the home folder. If that cannot be determined either,
  // the folder stays empty and the tab is created all the same.
  if (!ordner) {
    try {
      ordner = base::Heimordner().string();
    } catch (const base::Fehler&) {
    }
  }
  // The tab takes its title from the file name without folder and extension: "/usr/bin/fish"
  // becomes "fish".
  NeuerTerminalReiter(fs::path(programm).stem().string(), programm, argumente, ordner, {});
  // Wer eine Shell öffnet, tippt gleich in ihr.
  TerminalFenster::Fokussiere(*terminal_->Reiter().back(), *this);
}

// ---- IOberflaechenziel ------------------------------------------------------------------------

void Hauptfenster::SchreibeAusgabe(const std::string& kanal, const std::string& text) {
  ausgabe_->Schreibe(kanal, text);
}

base::Aufgabe<std::optional<std::string>> Hauptfenster::MeldungAsync(protocol::MeldungsArt art,
                                                                     std::string text,
                                                                     std::vector<std::string> knoepfe) {
  // The answer is the text of the chosen button. Without a dialog the returned task is already
  // finished, so a waiting caller continues at once and has to treat nullopt as no choice.
  if (KannFragen())
    return Dialoge::MeldungAsync(std::static_pointer_cast<Hauptfenster>(shared_from_this()), art,
                                 std::move(text), std::move(knoepfe));
  // Ohne gezeigtes Fenster steht die Meldung in „Allgemein“, und niemand wählt einen Knopf.
  const char* art_text = art == protocol::MeldungsArt::Fehler    ? "Fehler: "
                         : art == protocol::MeldungsArt::Warnung ? "Warnung: "
                                                                 : "";
  ausgabe_->Schreibe(std::string(kAllgemein), art_text + text + "\n");
  return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
}

bool Hauptfenster::KannFragen() const {
  // All three are needed: a dialog requires a visible owner, and beendet_ is set while the window
  // is still closing, before it counts as closed.
  return IstGezeigt() && !IstGeschlossen() && !beendet_;
}

base::Aufgabe<std::optional<std::string>> Hauptfenster::OrdnerAsync(std::string titel) {
  if (!KannFragen())
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  return Dialoge::OrdnerAsync(std::static_pointer_cast<Hauptfenster>(shared_from_this()), std::move(titel));
}

base::Aufgabe<std::optional<std::string>> Hauptfenster::EingabeAsync(std::string frage, std::string vorgabe) {
  if (!KannFragen())
    return base::Aufgabe<std::optional<std::string>>::Fertig(std::nullopt);
  return Dialoge::EingabeAsync(std::static_pointer_cast<Hauptfenster>(shared_from_this()), std::move(frage),
                               std::move(vorgabe));
}

std::optional<std::int32_t> Hauptfenster::NeuerTerminalReiter(
    const std::string& titel, const std::string& programm, const std::vector<std::string>& argumente,
    const std::optional<std::string>& arbeitsordner, const std::map<std::string, std::string>& umgebung) {
  // Ein Programm, das nicht startet, sagt es in seinem Reiter; der Anfrager bekommt keine Nummer.
  const auto reiter = terminal_->Neu(titel, programm, argumente, arbeitsordner, umgebung);
  // The panel comes forward even if the program did not start, because its tab then holds the
  // error text.
  Zeige(terminal_);
  if (const auto konsole = reiter->Konsole())
    return konsole->ProzessId();
  return std::nullopt;
}

// ---- Arbeitsbereich, Start und Ende -----------------------------------------------------------

void Hauptfenster::ArbeitsbereichGewechselt() {
  const auto ordner = arbeitsbereich_->Ordner();
  // The settings change first, so what the later steps read from them already belongs to the new
  // workspace. Closing the workspace takes the same path with an empty folder.
  einstellungen_->WechsleArbeitsbereich(arbeitsbereich_->Einstellungsdatei());
  SetzeTitel();
  host_->MeldeArbeitsordner(ordner);
  sprachen_->SetzeArbeitsordner(ordner);
  AktualisiereKontext();
  verwaltung_->ArbeitsordnerGeoeffnetAsync(ordner);
  AufgabenArbeitsordnerGewechselt();
  DebugArbeitsordnerGewechselt();
  ZeigeLadewarnungen();
}

// Ausserhalb des co_await gebaut: gcc 12 übersetzt eine Initialisiererliste darin nicht.
static std::vector<std::string> Fragenknoepfe() {
  return {std::string(Hauptfenster::kSpeichern), std::string(Hauptfenster::kNichtSpeichern),
          std::string(Hauptfenster::kAbbrechen)};
}

void Hauptfenster::DokumentSchliesst(EditorDokument& dokument, CancelEventArgs& e) {
  // A close that another handler cancelled is not asked about, and neither is an unchanged
  // document. The confirmation lets the second Close from FrageSpeichernAsync pass; without it the
  // question would come back endlessly after „nicht speichern“.
  if (e.Cancel || !dokument.Geaendert() || dokument.SchliessenBestaetigt())
    return;
  // The event cannot wait for an answer. The close is therefore cancelled now and repeated by
  // FrageSpeichernAsync if the user agrees.
  e.Cancel = true;
  FrageSpeichernAsync(std::static_pointer_cast<EditorDokument>(dokument.shared_from_this()));
}

base::Aufgabe<void> Hauptfenster::FrageSpeichernAsync(Ref<EditorDokument> dokument) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  const std::optional<std::string> antwort = co_await Dialoge::MeldungAsync(
      selbst, protocol::MeldungsArt::Warnung,
      "Änderungen an " + fs::path(dokument->Pfad()).filename().string() + " speichern?", Fragenknoepfe());
  // Three outcomes: not saving closes at once, saving closes only if the file was written, and
  // cancelling or dismissing the dialog leaves the document open with its changes.
  bool schliessen = antwort == kNichtSpeichern;
  if (antwort == kSpeichern)
    schliessen = co_await SpeichereAsync(dokument);
  if (schliessen) {
    dokument->SetSchliessenBestaetigt(true);
    dokument->Close();
  }
}

base::Aufgabe<void> Hauptfenster::FrageBeimBeendenAsync(std::vector<Ref<EditorDokument>> geaenderte) {
  const auto selbst = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  std::string namen;
  // The names are joined into one question, for instance "main.c, util.h".
  for (const auto& d : geaenderte)
    namen += (namen.empty() ? "" : ", ") + fs::path(d->Pfad()).filename().string();
  const std::optional<std::string> antwort = co_await Dialoge::MeldungAsync(
      selbst, protocol::MeldungsArt::Warnung, "Änderungen speichern an: " + namen + "?", Fragenknoepfe());
  if (antwort == kSpeichern) {
    // Beim ersten Fehler bleibt die IDE offen; seine Meldung zeigte Speichere schon.
    for (const auto& d : geaenderte)
      if (!co_await SpeichereAsync(d))
        co_return;
  } else if (antwort != kNichtSpeichern) {
    co_return;
  }
  // Documents the user chose not to save still count as changed, so this mark is what carries the
  // second Close past the question in BeimSchliessen.
  schliessenBestaetigt_ = true;
  Close();
}

void Hauptfenster::BeimSchliessen(CancelEventArgs& e) {
  Abschnitt("BeimSchliessen");
  // beendet_ makes the part below run once, even if Closing is raised again.
  if (e.Cancel || beendet_)
    return;
  std::vector<Ref<EditorDokument>> geaenderte;
  for (auto& d : Editoren())
    if (d->Geaendert())
      geaenderte.push_back(std::move(d));
  if (!geaenderte.empty() && !schliessenBestaetigt_) {
    e.Cancel = true;
    FrageBeimBeendenAsync(std::move(geaenderte));
    return;
  }
  // Set before anything is stored: from here KannFragen says no, and messages go to the output
  // panel instead of opening a dialog over a closing window.
  beendet_ = true;
  SpeichereAnordnung();
  // A failure to store the settings is reported but does not hold up the close; breakpoints and
  // services still get their turn.
  try {
    einstellungen_->Speichere();
  } catch (const base::Fehler& f) {
    MeldeBeimSchliessen(f.what());
  }
  SpeichereHaltepunkte();
  // Die Enden laufen im Pool, damit sie nicht auf den UI-Thread warten, der gleich stillsteht.
  auto& pool = base::IAusfuehrer::Standard();
  endungen_.push_back(BeendeDebuggen());
  BeendeAufgaben();
  // Language services and host were given the surface as a raw pointer. Each task therefore holds
  // the surface beside its service, so the pointer stays valid until DisposeAsync has finished,
  // even if the window lets go of both earlier.
  endungen_.push_back(base::Starte(pool, [s = sprachen_, o = oberflaeche_] { return s->DisposeAsync(); }));
  endungen_.push_back(base::Starte(pool, [h = host_, o = oberflaeche_] { return h->DisposeAsync(); }));
}

bool Hauptfenster::WarteAufEnden(std::chrono::steady_clock::time_point frist) const {
  // An end may be waiting for work on the UI thread. If that thread simply blocked here, both
  // would wait for each other, so it works through its queue meanwhile. Any other thread, or a
  // dispatcher that has ended, can only wait.
  const bool abarbeiten = dispatcher_ && dispatcher_->IstBesitzer() && !dispatcher_->IstBeendet();
  for (const auto& a : endungen_) {
    if (!abarbeiten) {
      if (!a.Warte(frist))
        return false;
      continue;
    }
    while (!a.IstFertig()) {
      // The deadline is checked before each round and applies to all ends together. False means at
      // least one end was still running then.
      if (std::chrono::steady_clock::now() >= frist)
        return false;
      int gelaufen = 0;
      try {
        gelaufen = dispatcher_->Abarbeiten(DispatcherPrioritaet::Hintergrund);
      } catch (...) {
        // Ein Fehler, den kein Behandler nahm, hält das Ende nicht auf.
      }
      // If the queue was empty, the thread sleeps up to 5 ms instead of spinning. With only 3 ms
      // left it waits 3, so this wait does not run past the deadline.
      if (gelaufen == 0)
        a.Warte(std::min(frist, std::chrono::steady_clock::now() + std::chrono::milliseconds(5)));
    }
  }
  return true;
}

// ---- Haken der Abschnitte -------------------------------------------------------------------

void Hauptfenster::ErzeugeTerminalfenster() {
  Abschnitt("ErzeugeTerminalfenster");
  terminal_ = Neu<TerminalFenster>();
}

void Hauptfenster::BaueMenues() {
  // Menu, tool bar and palette must exist, as they are emptied here without a check. Other code
  // has to call this again after a change of commands or context before the surface shows it.
  Abschnitt("BaueMenues");
  // Alles ganz neu: Freigaben und Sichtbarkeit ändern sich nur durch einen Neubau.
  menue_->Items().Clear();
  const std::vector<core::MenueEintrag> hauptmenue = beitraege_->Menue("hauptmenue", kontext_.get());
  for (const auto& e : hauptmenue)
    menue_->Items().Add(Menuepunkt(e));
  // Am Ende der Überlauf mit einem Abbild jedes Menüs; welche davon er zeigt, entscheidet die Zeile
  // der Menüs nach ihrer Breite (MenueleistenPanel). Bis dahin ist er verborgen.
  if (!hauptmenue.empty()) {
    auto ueberlauf = Neu<MenuItem>();
    ueberlauf->SetHeader(std::string(kUeberlauf));
    ueberlauf->AutomationDaten().SetName(std::string(kUeberlaufName));
    ueberlauf->SetVisibility(Visibility::Hidden);
    for (const auto& e : hauptmenue) {
      // Built anew and not shared with the menu bar, so each copy in the overflow can be shown or
      // hidden apart from its menu.
      auto abbild = Menuepunkt(e);
      abbild->SetVisibility(Visibility::Collapsed);
      ueberlauf->Items().Add(abbild);
    }
    menue_->Items().Add(ueberlauf);
  }

  // Die Werkzeugleiste: die Befehle von „standard“, die Startleiste, dann die von „debuggen“.
  werkzeugleiste_->Items().Clear();
  // Labels are shortened here, while the debug buttons below keep theirs in full and carry their
  // command id as a tag, by which a button can be told from the others.
  for (const std::string& id : beitraege_->Leiste("standard", kontext_.get()))
    werkzeugleiste_->Items().Add(Leistenknopf(id, true));
  werkzeugleiste_->Items().Add(Neu<Separator>());
  HaengeStartleiste(*werkzeugleiste_);
  const std::vector<std::string> debuggen = beitraege_->Leiste("debuggen", kontext_.get());
  // The separator belongs to the group, so an empty debug bar leaves no line at the end.
  if (!debuggen.empty()) {
    werkzeugleiste_->Items().Add(Neu<Separator>());
    for (const std::string& id : debuggen) {
      auto knopf = Leistenknopf(id, false);
      knopf->SetValue(FrameworkElement::TagProperty, Ref<VelmorObject>(Neu<Zeichenkette>(id)));
      werkzeugleiste_->Items().Add(knopf);
    }
  }

  // Die Palette: jeder registrierte Befehl, dessen Freigabe gilt, in der Folge des Registrierens.
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  palette_->Items().Clear();
  for (const core::StudioBefehl& b : befehle_->Alle()) {
    // A command that is not enabled is missing from the palette, whereas its tool bar button stays
    // visible and is greyed out.
    if (!beitraege_->IstFreigegeben(b.Id, kontext_.get()))
      continue;
    const auto beitrag = beitraege_->Befehl(b.Id);
    auto punkt = Neu<CommandPaletteItem>();
    // The contribution decides title and group. Without one the registered command's own title
    // counts; a missing category falls back to that of the command and then to an empty group.
    punkt->SetTitle(beitrag ? beitrag->Titel : b.Titel);
    punkt->SetGroup(beitrag && beitrag->Kategorie ? *beitrag->Kategorie : b.Kategorie.value_or(""));
    const std::string* kuerzel = beitraege_->Kuerzel().AngezeigtText(b.Id);
    punkt->SetShortcut(kuerzel ? *kuerzel : std::string());
    punkt->SetTag(Neu<Zeichenkette>(b.Id));
    // The id is copied into the command, since b is gone after the loop. The window is held weakly
    // because it owns the palette, and the palette this command.
    punkt->SetCommand(std::make_shared<RelayCommand>([schwach, id = b.Id] {
      if (auto f = schwach.lock())
        f->Befehle().AusfuehrenAsync(id);
    }));
    palette_->Items().Add(punkt);
  }
}

Ref<MenuItem> Hauptfenster::Menuepunkt(const core::MenueEintrag& eintrag) {
  // Der Lauf wird nicht erwartet; wie er scheitert, sagt FuehreAusAsync.
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  return Kontextmenue::Menuepunkt(eintrag, [schwach](const std::string& id) {
    if (auto f = schwach.lock())
      f->FuehreAusAsync(id);
  });
}

std::vector<core::MenueEintrag> Hauptfenster::KontextmenueFuer(
    std::string_view ort, const std::optional<std::string>& knotenKontext) {
  // The key is set or removed on every call. Otherwise the context of the last node would stay and
  // conditions would match in a menu opened without a node.
  if (knotenKontext)
    kontext_->Setze("knotenKontext", *knotenKontext);
  else
    kontext_->Setze("knotenKontext", std::nullopt);
  return beitraege_->Menue(ort, kontext_.get());
}

void Hauptfenster::HaengeStartleiste(ToolBar& leiste) {
  // Startknopf und Profilliste gehören dem Abschnitt der Aufgaben.
  if (!startleiste_)
    return;
  leiste.Items().Add(startleiste_->Knopf());
  leiste.Items().Add(startleiste_->Auswahl());
}

// Builds a button from the command's title. "Ordner öffnen…" is labelled "Ordner öffnen", while
// the tip keeps the dots and adds the shortcut in brackets if there is one. The enabled state is
// read once here, so a later change shows only after BaueMenues builds the button again.
Ref<Button> Hauptfenster::Leistenknopf(const std::string& id, bool gekuerzt) {
  // Der Inhalt verliert „…“ nur an Anfang und Ende; der Tipp zeigt den vollen Titel samt Kürzel.
  const std::string titel = beitraege_->BefehlsTitel(id);
  constexpr std::string_view kPunkte = "…";
  // A view into titel, which is not changed below. The ellipsis takes several bytes in UTF-8, so
  // its whole length is cut each time and no broken character remains.
  std::string_view kurz = titel;
  while (gekuerzt && kurz.starts_with(kPunkte))
    kurz.remove_prefix(kPunkte.size());
  while (gekuerzt && kurz.ends_with(kPunkte))
    kurz.remove_suffix(kPunkte.size());
  auto knopf = Neu<Button>();
  knopf->SetContent(std::string(kurz));
  knopf->SetIsEnabled(beitraege_->IstFreigegeben(id, kontext_.get()));
  const std::string* kuerzel = beitraege_->Kuerzel().AngezeigtText(id);
  ToolTipService::SetToolTip(knopf.get(), kuerzel ? titel + " (" + *kuerzel + ")" : titel);
  const std::weak_ptr<Hauptfenster> schwach = std::static_pointer_cast<Hauptfenster>(shared_from_this());
  knopf->AddHandler(ButtonBase::ClickEvent,
                    RoutedEventHandler<RoutedEventArgs>([schwach, id](VelmorObject&, RoutedEventArgs&) {
                      if (auto f = schwach.lock())
                        f->Befehle().AusfuehrenAsync(id);
                    }));
  return knopf;
}

}  // namespace velmor::studio::app
