#pragma once

// Das Hauptfenster der IDE und ihre Wurzel der Zusammensetzung: es besitzt jeden Kerndienst und
// jede Tafel, verdrahtet ihre Ereignisse, trägt die eingebauten Befehle ein, wählt das Thema, baut
// Menüs und Anordnung und öffnet den Arbeitsordner der Befehlszeile. Der Bau läuft in NachDemBau
// in fester Folge; jeder Abschnitt, den ein anderer Teil des Fensters füllt (Leisten, Andocken,
// Fehlerliste, Terminal, Baum- und Markup-Ansichten, Kontext, Aufgaben, Debuggen, Erweiterungen),
// ist ein Haken, der an seinem Schritt gerufen wird und heute nichts oder wenig tut.
//
// Threads: alle Mitglieder gehören dem UI-Thread. Was von anderen Threads kommt, geht über Auf
// oder die Oberfläche dorthin. Kern legt jeden eingebauten Befehl so an, dass sein Behandler auf
// dem UI-Thread läuft, auch wenn der Erweiterungs-Host ihn aus dem Pool anfragt.
//
// Beenden: beim Schliessen werden Anordnung, Einstellungen und Haltepunkte gesichert, dann enden
// Debugdienst, Aufgaben und Terminals, Sprachdienste und Erweiterungs-Host in dieser Folge. Die
// Enden laufen im Pool weiter; Endungen() gibt ihre Aufgaben, auf die das Programm vor seinem
// Ende wartet, damit kein Kind die IDE überlebt.

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Fehler.h"
#include "base/Sammelschlange.h"
#include "protocols/DapErgebnisse.h"
#include "protocols/JsonRpcFehler.h"
#include "protocols/Location.h"
#include "studio/app/Grundordner.h"
#include "studio/app/Oberflaeche.h"
#include "studio/app/StudioOptionen.h"
#include "studio/core/AufgabenLauf.h"
#include "studio/core/DebugSitzung.h"
#include "studio/core/IAufgabenAusgabe.h"
#include "studio/core/MenueEintrag.h"
#include "studio/protocol/Aufgaben.h"
#include "studio/protocol/Manifest.h"
#include "ui/controls/code/CodeArten.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {
class Button;
class CodeEditor;
class CommandPalette;
class DockContent;
class DockManager;
class DockPane;
class InfoBar;
class Menu;
class MenuItem;
class StatusBar;
class StatusBarItem;
class TextBlock;
class ToolBar;
class Dispatcher;
}  // namespace velmor::ui

namespace velmor::studio::core {
class Arbeitsbereich;
class DebugDienst;
class DebugSitzung;
struct DebugRahmen;
class AufgabenDienst;
class BefehlsRegister;
class BeitragsRegister;
class DiagnosenSammlung;
class Einstellungen;
class ErweiterungsSchalter;
class ErweiterungsVerwaltung;
class Haltepunkte;
class HostAnschluss;
class KontextWerte;
class LspKunde;
class SprachDienste;
struct PaketErgebnis;
}  // namespace velmor::studio::core

namespace velmor::studio::app {

class AufruflisteFenster;
class AusgabeFenster;
class Bearbeitungen;
class DirektFenster;
class HaltepunkteFenster;
class VariablenFenster;
class BaumAnsicht;
class EditorDokument;
class ErweiterungsFenster;
class FehlerListe;
class StartLeiste;
class TerminalFenster;
class VxamlAnsicht;

class Hauptfenster : public ui::Window, public IOberflaechenziel {
  VELMOR_TYP()
 public:
  using Behandler = std::function<base::Aufgabe<void>(std::vector<std::string> argumente)>;

  static constexpr double kBreite = 1400, kHoehe = 900;
  static constexpr std::string_view kTitel = "Velmor.Studio";
  static constexpr std::string_view kBereit = "Bereit";
  // Die Knöpfe der Fragen vor dem Schliessen, in dieser Folge.
  static constexpr std::string_view kSpeichern = "Speichern";
  static constexpr std::string_view kNichtSpeichern = "Nicht speichern";
  static constexpr std::string_view kAbbrechen = "Abbrechen";
  // Die Knöpfe der Frage, wenn ein anderes Programm die Datei seit dem Lesen änderte.
  static constexpr std::string_view kUeberschreiben = "Überschreiben";
  static constexpr std::string_view kNeuLaden = "Neu laden";
  static constexpr std::size_t kMaxAblagetext = 1048576;
  static constexpr std::string_view kVersion = "1.0.0.0";
  // Die Masse der Standardanordnung in Pixeln und die grösste Anordnungsdatei, die gelesen wird.
  static constexpr double kLinksBreite = 280, kRechtsBreite = 300, kUntenHoehe = 220;
  static constexpr std::uint64_t kMaxAnordnung = 4 * 1024 * 1024;

  // Für Neu<Hauptfenster>; ohne Optionen ArgumentNullFehler „optionen“.
  explicit Hauptfenster(const StudioOptionen* optionen);
  ~Hauptfenster() override;
  void NachDemBau();

  // ---- Für die Abschnitte ---------------------------------------------------------------------
  void Kern(std::string_view id, Behandler behandler);
  // Führt den Befehl eines Menüpunkts aus (Menüleiste und Kontextmenüs). Scheitert er, steht er
  // wie jeder fehlgeschlagene Befehl in „Erweiterungen“, und sein Fehler geht an die Fehlersenke
  // der Anwendung, also als „Unerwarteter Fehler: “ nach „Allgemein“. Einen Befehl, den es nicht
  // mehr gibt, übergeht er still. Leiste, Palette und Kürzel rufen das Register selbst: bei ihnen
  // steht nur die Zeile in „Erweiterungen“.
  base::Aufgabe<void> FuehreAusAsync(std::string id, std::vector<std::string> argumente = {});
  void Auf(std::function<void()> aktion);
  void SetzeZustand(const std::string& text);
  void SetzeStatus(const std::string& id, const std::string& text) override;
  std::string Statustext(const std::string& sprache, const std::string& zustand) const;
  void SetzeThema();
  // Das Dokument der Datei (ein schon offenes wird gezeigt), oder keins, wenn sie sich nicht lesen
  // lässt: dann eine Zeile in „Allgemein“ und eine Fehlermeldung.
  ui::Ref<EditorDokument> OeffneDatei(const std::string& pfad);
  // Schreibt das Dokument ohne zu fragen; false nach einer Fehlermeldung, Geaendert bleibt dann.
  bool Speichere(EditorDokument& dokument);
  // Speichert wie Speichere, fragt aber erst, wenn ein anderes Programm die Datei seit dem Lesen
  // oder Speichern änderte: „Überschreiben“ speichert, „Neu laden“ liest die Datei neu (die eigenen
  // Änderungen verfallen), „Abbrechen“ oder keine Antwort lässt alles, wie es ist. true nur, wenn
  // geschrieben wurde.
  base::Aufgabe<bool> SpeichereAsync(ui::Ref<EditorDokument> dokument);
  // Die offenen Editordokumente in der Folge der Inhalte des Andockverwalters, als eigene Liste.
  std::vector<ui::Ref<EditorDokument>> Editoren() const;
  // Das offene Dokument des Pfads (voll gemacht wie beim Öffnen), oder keins.
  ui::Ref<EditorDokument> OffenesDokument(const std::string& pfad) const;
  // Das aktive Dokument, wenn es ein Editordokument ist.
  virtual ui::Ref<EditorDokument> AktivesDokument() const;
  void NeuesTerminal();
  // Erwartet eine Anfrage an den Erweiterungs-Host; Fehler des Protokolls, der Ein- und Ausgabe,
  // ungültige Operationen (ein beendeter Anschluss) und Abbrüche geben den leeren Wert, jeder andere
  // Fehler geht weiter.
  template <class T>
  static base::Aufgabe<T> HoleAsync(base::Aufgabe<T> anfrage);
  // Zeigt einen Inhalt im Andockbereich: holt ein ausgeblendetes Werkzeugfenster heraus oder bringt
  // den Inhalt in seine Gruppe zurück und aktiviert ihn.
  void Zeige(const ui::Ref<ui::DockContent>& inhalt);
  // Der Behandler, wenn ein Editordokument schliessen will: ungeändert oder schon beantwortet geht
  // es zu; sonst bleibt es offen, und die Frage nach dem Speichern kommt (nicht erwartet).
  void DokumentSchliesst(EditorDokument& dokument, ui::CancelEventArgs& e);
  // „Speichern“, „Nicht speichern“ oder „Abbrechen“ für ein Dokument; nach den ersten beiden (und
  // gelungenem Speichern) schliesst es ohne neue Frage.
  base::Aufgabe<void> FrageSpeichernAsync(ui::Ref<EditorDokument> dokument);
  // Dieselbe Frage vor dem Beenden für alle geänderten Dokumente in einem Satz. „Speichern“ speichert
  // sie der Reihe nach und hört beim ersten Fehler auf; die IDE bleibt dann offen.
  base::Aufgabe<void> FrageBeimBeendenAsync(std::vector<ui::Ref<EditorDokument>> geaenderte);
  // Ob der Benutzer das Beenden mit geänderten Dokumenten schon beantwortet hat.
  bool SchliessenBestaetigt() const noexcept { return schliessenBestaetigt_; }

  // Die Werkzeugfenster in ihrer festen Folge: beigetragene Baum- und Markup-Ansichten, Fehlerliste,
  // Ausgabe, Terminal, Eigenschaften, dann die Fenster des Debuggens. Was noch nicht gebaut ist,
  // fehlt in der Liste.
  std::vector<ui::Ref<ui::DockContent>> Werkzeugfenster() const;
  // „anordnung.json“ im Konfigurationsordner.
  std::filesystem::path AnordnungsDatei() const;
  // Die Art einer beigetragenen Ansicht, die als Werkzeugfenster im Andockbereich steht.
  enum class Ansichtsart : std::uint8_t { Baum, Markup };
  // Trägt das Fenster einer beigetragenen Ansicht ein (die Abschnitte der Baum- und Markup-Ansichten
  // tun es beim Bau). Die Standardanordnung stellt es nach dem Ort seines Beitrags: „rechts“,
  // „unten“, bei Bäumen auch „dokument“, sonst links.
  void FuegeAnsichtHinzu(ui::Ref<ui::DockContent> fenster, std::string ort, Ansichtsart art);

  // ---- IOberflaechenziel ------------------------------------------------------------------------
  // Meldung, Ordnerwahl und Eingabe sind die Dialoge über diesem Fenster. Solange es nicht gezeigt
  // ist oder schon schliesst, steht eine Meldung in „Allgemein“ und jede Frage ergibt nichts.
  void SchreibeAusgabe(const std::string& kanal, const std::string& text) override;
  base::Aufgabe<std::optional<std::string>> MeldungAsync(protocol::MeldungsArt art, std::string text,
                                                         std::vector<std::string> knoepfe) override;
  void BaumNeuLaden(const std::string& ansicht, const std::optional<std::string>& knoten) override;
  base::Aufgabe<std::optional<std::string>> OrdnerAsync(std::string titel) override;
  base::Aufgabe<std::optional<std::string>> EingabeAsync(std::string frage, std::string vorgabe) override;
  std::optional<std::int32_t> NeuerTerminalReiter(
      const std::string& titel, const std::string& programm, const std::vector<std::string>& argumente,
      const std::optional<std::string>& arbeitsordner,
      const std::map<std::string, std::string>& umgebung) override;

  // ---- Aufgaben und Läufe (Aufgaben.cpp) ---------------------------------------------------------
  class KanalAusgabe;
  // Bittet um eine Auffrischung der Aufgaben und Startprofile: beliebig viele Bitten, bevor die
  // gepostete Auffrischung läuft, ergeben eine; ohne Dispatcher sofort.
  void PlaneAufgaben();
  base::Aufgabe<void> AktualisiereAufgabenAsync();
  // Die Aufgabe einer Gruppe (die Vorgabe, sonst die einzige, sonst die Wahl des Benutzers) oder
  // ohne Gruppe immer die Wahl des Benutzers.
  base::Aufgabe<void> ErstelleAsync(std::optional<std::string> gruppe);
  base::Aufgabe<void> FuehreBenannteAusAsync(std::string erweiterung, std::string aufgabe);
  // Eine Aufgabe mit Bannern in „Erstellen“, Statustext und Ergebniszeile.
  base::Aufgabe<core::AufgabenLauf> FuehreAufgabeAusAsync(protocol::AufgabenEintrag eintrag);
  base::Aufgabe<void> WaehleProfilAsync(bool gegeben, std::string erweiterung, std::string profil);
  base::Aufgabe<void> StarteOhneDebuggenAsync();
  // Die Aufgabe, die ein Profil vor seinem Start verlangt (mit und ohne Debugger); ein Text, wenn
  // es nicht starten darf: die Aufgaben fehlen, die Aufgabe fehlt, scheiterte oder wurde abgebrochen.
  base::Aufgabe<std::optional<std::string>> FuehreVorherAusAsync(protocol::StartprofilEintrag eintrag);
  // Startet das Programm eines Profils in „Programm“ oder in einem Terminalreiter und kehrt sofort zurück.
  void StarteProgramm(const protocol::Startprofil& profil);
  void MerkeProfil(const protocol::StartprofilEintrag& eintrag);
  void MeldeAufgabenFehler(const std::vector<std::string>& warnungen);
  // „Erstellen“, „Neu erstellen“, „Bereinigen“, „Testen“, sonst „Aufgabe“.
  static std::string Wort(const std::optional<std::string>& gruppe);
  // „, 3 Fehler, 1 Warnung“; ohne Zählungen leer.
  static std::string Zahlen(const core::AufgabenLauf& lauf);
  static constexpr std::size_t kMaxGemeldeteWarnungen = 1000;
  StartLeiste& Startleiste() const noexcept { return *startleiste_; }
  core::AufgabenDienst& Aufgabenlaeufer() const noexcept { return *aufgaben_; }
  // Die Wahl einer Aufgabe oder eines Startprofils: die Auswahl der Dialoge über diesem Fenster.
  // Gibt den gewählten Index oder keinen, wenn der Benutzer abbricht.
  base::Aufgabe<std::optional<std::int32_t>> AuswahlAsync(std::string titel, std::vector<std::string> zeilen);
  // Frischt die Fehlerliste auf und bringt sie nach vorn, wenn ein Lauf Fehler fand; füllt der
  // Abschnitt der Fehlerliste.
  std::function<void()> FehlerlisteHaken;
  // Die laufenden Aufgaben und Programme.
  std::size_t LaufendeAufgaben() const noexcept { return laufendeAufgaben_.size(); }
  std::size_t LaufendeProgramme() const noexcept { return laufendeProgramme_.size(); }
  // Wie viele Auffrischungen begonnen haben.
  std::uint32_t Auffrischungen() const noexcept { return aufgabenGeneration_; }

  // ---- Debuggen (Debuggen.cpp) -------------------------------------------------------------------
  class DebugKurzinfo;
  // Wo die Ausführung steht oder der gewählte Rahmen darunter: voller Pfad, Zeile ab 0.
  struct DebugOrt {
    std::string Pfad;
    std::int32_t Zeile = 0;
    bool operator==(const DebugOrt&) const = default;
  };
  static constexpr std::string_view kDebugKanal = "Debuggen";
  // Aufrufliste, Lokal, Überwachen, Direktfenster, Haltepunkte in dieser Folge; leer vor dem Bau.
  std::vector<ui::Ref<ui::DockContent>> DebugFenster() const;
  // Sitzt das Fenster schon in einer Gruppe, wird es gewählt; sonst öffnet es unten (Lokal,
  // Überwachen) oder rechts (die übrigen) eine neue Gruppe.
  void ZeigeDebugFenster(const ui::Ref<ui::DockContent>& fenster);
  // Die Aktion an der aktiven Sitzung, nur wenn sie angehalten ist; sonst sofort fertig.
  base::Aufgabe<void> MitHalt(std::function<base::Aufgabe<void>(core::DebugSitzung&)> aktion);
  base::Aufgabe<void> StarteDebuggenAsync();
  // Folgt dem Dienst auf dem UI-Thread: Kontextschlüssel, Titel, Statuseintrag, Halt oder Weiterlauf.
  void DebugGeaendert();
  base::Aufgabe<void> ZeigeHaltAsync(std::shared_ptr<core::DebugSitzung> sitzung);
  base::Aufgabe<void> ZeigeThreadAsync(std::int32_t threadId);
  base::Aufgabe<void> WaehleRahmenAsync(core::DebugRahmen rahmen);
  base::Aufgabe<void> ZeigeRahmenAsync(std::shared_ptr<core::DebugSitzung> sitzung,
                                       std::optional<core::DebugRahmen> rahmen, bool istOben);
  // Eine Quelle, die nur der Adapter kennt, als schreibgeschütztes Dokument; ein offenes wird wieder
  // gezeigt, ohne den Adapter zu fragen.
  base::Aufgabe<ui::Ref<EditorDokument>> OeffneQuelleAsync(std::shared_ptr<core::DebugSitzung> sitzung,
                                                           std::int32_t referenz, std::string name);
  // Der deutsche Text eines Haltegrunds; ein unbekannter bleibt, wie er kam.
  static std::string Grund(std::string_view grund);
  // Rand, Umschalten per Klick, verschobene Zeilen und Kurzinfo für jedes beschreibbare Dokument.
  void RichteEditorEin(const ui::Ref<EditorDokument>& dokument);
  std::vector<ui::CodeZeilenmarke> Marken(const std::string& pfad) const;
  void AktualisiereMarken();
  // Öffnet die Datei und setzt das Caret an den Anfang der Zeile (in die Zeilen geklemmt).
  void ZeigeZeile(const std::string& pfad, std::int32_t zeile);
  void MerkeAusdruecke();
  // Schreibt die Liste als kompaktes JSON-Feld von Texten, nur ASCII.
  static std::string AusdrueckeAlsJson(const std::vector<std::string>& ausdruecke);
  // Die Texte eines JSON-Felds in ihrer Folge; alles andere (auch kein JSON) gibt eine leere Liste.
  static std::vector<std::string> AusdrueckeAusJson(std::string_view text);
  core::DebugDienst* Debugdienst() const noexcept { return debugDienst_.get(); }
  core::Haltepunkte& Haltepunktspeicher() const noexcept { return *haltepunkte_; }
  const ui::Ref<AufruflisteFenster>& Aufrufliste() const noexcept { return aufrufliste_; }
  const ui::Ref<VariablenFenster>& Lokal() const noexcept { return lokal_; }
  const ui::Ref<VariablenFenster>& Ueberwachen() const noexcept { return ueberwachen_; }
  const ui::Ref<DirektFenster>& Direkt() const noexcept { return direkt_; }
  const ui::Ref<HaltepunkteFenster>& HaltepunktFenster() const noexcept { return haltepunkteFenster_; }
  const std::optional<core::DebugRahmen>& AktuellerRahmen() const noexcept { return aktuellerRahmen_; }
  const std::optional<DebugOrt>& Ausfuehrungsort() const noexcept { return ausfuehrungsOrt_; }
  const std::optional<DebugOrt>& Aufruferort() const noexcept { return aufruferOrt_; }
  const std::vector<protocols::DapThread>& DebugThreads() const noexcept { return threads_; }
  const std::vector<core::DebugRahmen>& Rahmenliste() const noexcept { return rahmenListe_; }
  // Wie viele Halte gezeigt zu werden begannen.
  std::uint32_t GezeigteHalte() const noexcept { return gezeigteHalte_; }

  // ---- Markup-Ansichten (Vxaml.cpp) --------------------------------------------------------------
  // Öffnet eine beigetragene Markup-Ansicht als Dokument und gibt ihre Instanz, oder keine (dann
  // steht eine Zeile in „Erweiterungen“).
  std::optional<std::string> OeffneVxamlDokument(const std::string& ansicht,
                                                 const std::optional<std::string>& titel,
                                                 const std::optional<std::string>& argument);
  // Die Markup-Ansichten nach Instanz und die Werkzeugfenster der Markup-Ansichten nach Ansicht.
  const std::map<std::string, ui::Ref<VxamlAnsicht>, std::less<>>& VxamlAnsichten() const noexcept {
    return vxamlAnsichten_;
  }
  const std::map<std::string, ui::Ref<ui::DockPane>, std::less<>>& VxamlFenster() const noexcept {
    return vxamlFenster_;
  }
  // ---- Sprache (Sprachbefehle.cpp) ---------------------------------------------------------------
  static constexpr std::string_view kKeineDefinition = "Keine Definition gefunden";
  static constexpr std::string_view kNichtsUmzubenennen = "Hier lässt sich nichts umbenennen";
  static constexpr std::size_t kZeileMax = 80;
  // Fragt nach einem Text (Titel, Vorgabe); einmal beim Bau gesetzt, Tests ersetzen sie.
  std::function<base::Aufgabe<std::optional<std::string>>(std::string titel, std::string vorgabe)> Eingabe;
  // Lässt eine Zeile einer Liste wählen (Titel, Zeilen) und gibt ihren Index.
  std::function<base::Aufgabe<std::optional<std::int32_t>>(std::string titel,
                                                           std::vector<std::string> zeilen)>
      Auswahl;
  struct SprachEditor {
    ui::Ref<EditorDokument> Dokument;
    std::shared_ptr<core::LspKunde> Kunde;
  };
  // Das aktive Dokument, wenn es ein gebundenes Editordokument ist, dessen Server bereit ist.
  std::optional<SprachEditor> AktiverSprachEditor() const;
  // Setzt „sprache.definition“, „sprache.umbenennen“ und „sprache.formatieren“ für das Dokument.
  void SetzeSprachKontext(const ui::Ref<EditorDokument>& dokument);
  // Öffnet die Datei des Orts und setzt das Caret an seinen Anfang, die Zeile oben in der Ansicht.
  void Springe(const protocols::Location& ort);
  // Die Zeile eines Orts zur Anzeige: getrimmt, höchstens kZeileMax Zeichen und dann „…“. Eine
  // ungeöffnete Datei liest der Pool, und nur bis zu dieser Zeile.
  base::Aufgabe<std::string> Zeile(protocols::Location ort) const;
  base::Aufgabe<void> GzDefinitionAsync();
  base::Aufgabe<void> UmbenennenAsync();
  base::Aufgabe<void> FormatierenAsync();
  // Die Anwendung von Arbeitsbereichsänderungen, beim ersten Gebrauch angelegt.
  app::Bearbeitungen& Bearbeitungen();
  // Das Wort um die Stelle aus Buchstaben, Dezimalziffern und „_“ (Beginn, Ende).
  static std::pair<std::int32_t, std::int32_t> WortUm(std::u16string_view text, std::int32_t stelle) noexcept;
  // Die Zeile mit diesem Index eines Texts (getrennt an LF), getrimmt und gekürzt.
  static std::string AnzeigeZeile(std::string_view zeile);

  // ---- Erweiterungen (Erweiterungen.cpp) ----------------------------------------------------------
  // Einmal, nachdem das Fenster gezeigt ist: startet den Host, lädt die Baumansichten aktiver
  // Erweiterungen, die Markup-Fenster und frischt die Aufgaben auf.
  base::Aufgabe<void> StarteErweiterungenAsync();
  // Löst „ansicht:“ + Id der Baumansicht aus und lädt sie, wenn ihre Erweiterung aktiv ist.
  base::Aufgabe<void> LadeBaumansichtAsync(ui::Ref<BaumAnsicht> baum);
  // Liegt der Ordner der Erweiterung im Erweiterungsordner des Benutzers (volle Pfade, ordinal)?
  // Mit nur einem Erweiterungsordner ist jede mitgeliefert.
  bool IstBenutzerErweiterung(const protocol::Manifest& manifest) const;
  core::PaketErgebnis Installiere(const std::string& paket);
  // Entfernt den Ordner einer installierten Erweiterung; false für eine mitgelieferte, eine
  // unbekannte oder wenn das Löschen scheitert.
  bool EntferneErweiterung(const std::string& id);
  // Die in diesem Lauf installierten Manifeste, je Kennung das neueste, zuletzt installiert hinten.
  const std::vector<protocol::Manifest>& Installierte() const noexcept { return installiert_; }
  core::ErweiterungsSchalter* Schalter() const noexcept { return schalter_.get(); }
  const std::string& Benutzerordner() const noexcept { return erweiterungsordner_; }
  // Die Baumansichten in der Folge ihres Baus, und eine nach ihrer Id.
  const std::vector<ui::Ref<BaumAnsicht>>& Baumansichten() const noexcept { return baeume_; }
  ui::Ref<BaumAnsicht> Baumansicht(std::string_view id) const;
  // Das Programm, das „Neu laden“ ohne Neustarter der Optionen startet; ohne eins geschieht nichts.
  std::optional<std::string> NeustartProgramm = EigenesProgramm();
  // Die Prozesskennung des Programms, das „Neu laden“ startete: das einzige Kind, das die IDE
  // überleben soll.
  std::optional<int> Nachfolger() const noexcept { return nachfolger_; }

  // ---- Lesen --------------------------------------------------------------------------------------
  const StudioOptionen& Optionen() const noexcept { return optionen_; }
  const ui::Ref<AusgabeFenster>& Ausgabe() const noexcept { return ausgabe_; }
  core::Einstellungen& Einstellungen() const noexcept { return *einstellungen_; }
  core::DiagnosenSammlung& Diagnosen() const noexcept { return *diagnosen_; }
  core::BefehlsRegister& Befehle() const noexcept { return *befehle_; }
  core::BeitragsRegister& Beitraege() const noexcept { return *beitraege_; }
  core::Arbeitsbereich& Arbeitsbereich() const noexcept { return *arbeitsbereich_; }
  core::KontextWerte& Kontext() const noexcept { return *kontext_; }
  core::ErweiterungsVerwaltung& Verwaltung() const noexcept { return *verwaltung_; }
  const std::shared_ptr<core::HostAnschluss>& HostVerbindung() const noexcept { return host_; }
  const std::shared_ptr<core::SprachDienste>& Sprachen() const noexcept { return sprachen_; }
  const std::shared_ptr<app::Oberflaeche>& Oberflaeche() const noexcept { return oberflaeche_; }
  const ui::Ref<ui::Menu>& Menueleiste() const noexcept { return menue_; }
  const ui::Ref<ui::ToolBar>& Werkzeugleiste() const noexcept { return werkzeugleiste_; }
  const ui::Ref<ui::StatusBar>& Statusleiste() const noexcept { return statusleiste_; }
  const ui::Ref<ui::CommandPalette>& Befehlspalette() const noexcept { return palette_; }
  const ui::Ref<ui::DockManager>& Andockbereich() const noexcept { return andocken_; }
  const ui::Ref<ui::DockPane>& Eigenschaften() const noexcept { return eigenschaften_; }
  const std::string& Hauptstatus() const noexcept { return hauptstatus_; }
  // Die weiteren Statuseinträge in der Folge der Leiste.
  std::vector<std::pair<std::string, std::string>> Statuseintraege() const;
  bool Dunkel() const noexcept { return dunkel_; }
  // Die Dateien, die offen sind, in der Folge des Öffnens.
  const std::vector<std::string>& OffeneDateien() const noexcept { return offeneDateien_; }
  // Die Aufgaben der Enden, die das Schliessen begann.
  const std::vector<base::Aufgabe<void>>& Endungen() const noexcept { return endungen_; }
  // Wartet, bis jedes Ende fertig ist, höchstens bis zur Frist; true, wenn alle fertig sind. Auf dem
  // UI-Thread arbeitet dessen Dispatcher dabei weiter ab: was die Enden dorthin zurückschicken (die
  // Fortsetzungen von Anfragen, die mit ihrer Verbindung scheitern), läuft so zu Ende, statt mit
  // dem Dispatcher verworfen zu werden und seine Koroutine nie mehr freizugeben.
  bool WarteAufEnden(std::chrono::steady_clock::time_point frist) const;
  const ui::Ref<TerminalFenster>& Terminal() const noexcept { return terminal_; }
  const ui::Ref<FehlerListe>& Fehlerliste() const noexcept { return fehlerliste_; }
  // Der Hinweis oben im Fenster, dass das Laden der Konfiguration Warnungen hatte; keiner, solange
  // es keine gab.
  const ui::Ref<ui::InfoBar>& Ladehinweis() const noexcept { return ladehinweis_; }

  // Der Name, unter dem die Tastenbelegung eine Taste kennt, oder keiner (Umschalter selbst, der
  // Ziffernblock ausser + und -, Klammern und die übrigen Satzzeichen).
  static std::optional<std::string_view> Tastenname(ui::Key taste);
  // Die Statustexte der Kürzel aus zwei Tasten.
  static constexpr std::string_view kKeinBefehl = "Die Tastenkombination ist kein Befehl.";
  static std::string WartetText(std::string_view tastentext) {
    return "(" + std::string(tastentext) + ") wurde gedrückt. Warten auf zweite Taste…";
  }
  // Baut Menüleiste, Werkzeugleiste und die Einträge der Palette ganz neu.
  virtual void BaueMenues();
  // Der Überlaufeintrag am Ende der Menüleiste, der die Menüs hält, die nicht in die Breite passen.
  static constexpr std::string_view kUeberlauf = "…";
  static constexpr std::string_view kUeberlaufName = "Weitere Menüs";
  // Der Menüpunkt eines gebauten Eintrags samt Untermenü; ein Klick führt seinen Befehl aus.
  ui::Ref<ui::MenuItem> Menuepunkt(const core::MenueEintrag& eintrag);
  // Die Einträge eines beigetragenen Menüs für einen Knoten einer Baumansicht: setzt erst
  // „knotenKontext“ auf den Kontextwert des Knotens (ohne einen fällt der Schlüssel weg).
  std::vector<core::MenueEintrag> KontextmenueFuer(std::string_view ort,
                                                   const std::optional<std::string>& knotenKontext);
  // Bittet um einen Neubau der Menüs, der Leiste und der Palette: einmal je Runde des UI-Threads,
  // nach allen Änderungen der Runde; ohne Dispatcher sofort.
  void PlaneMenues();
  // Wartet eine erste Taste eines Kürzels auf ihre zweite?
  bool KuerzelWartet() const noexcept { return kuerzelWartet_; }

  // Der Tastaturfokus (Fokus.cpp). Der Editor des aktiven Dokuments bekommt ihn, ohne ein solches
  // der Dokumentbereich: so wirken die Kürzel, bevor der Benutzer irgendwohin klickt.
  void FokussiereDokumentbereich();
  // Gibt dem Element den Fokus, sofort oder, steht es noch in keinem angeordneten Baum (ein eben
  // geöffneter Reiter), nach einem der nächsten Bilder. Eine neue Bitte ersetzt die alte.
  void FokussiereBald(const ui::Ref<ui::UIElement>& element);
  // Hat im Fenster niemand den Fokus, oder nur der Dokumentbereich selbst?
  bool FokusFrei() const;
  static constexpr int kFokusBilder = 8;

  // Für Tests: bekommt den Namen jedes Abschnitts, wenn er an seinem Schritt gerufen wird.
  static std::function<void(std::string_view)>& Abschnittsbeobachter();

 protected:
  // ---- Haken der Abschnitte, in der Folge ihres Rufs ------------------------------------------
  virtual std::unique_ptr<core::ErweiterungsSchalter> RichteSchalterEin();
  virtual void ErzeugeLeisten();
  virtual void ErzeugeAndockbereich();
  virtual void ErzeugeTerminalfenster();
  virtual void ErzeugeFehlerliste();
  virtual void RichteBaumansichtenEin();
  virtual void RichteVxamlEin();
  virtual void RichteKontextEin();
  virtual void RichteAufgabenEin();
  virtual void RichteDebuggenEin();
  virtual void BaueStandardanordnung();
  virtual void LadeAnordnung();
  // Hängt Startknopf und Profilliste an die Werkzeugleiste, hinter den Trenner nach „standard“.
  virtual void HaengeStartleiste(ui::ToolBar& leiste);
  virtual bool VerarbeiteTaste(ui::Key taste, ui::ModifierKeys mod);
  virtual void MeldeSprachbefehleAn();
  virtual void SetzeTitel();
  virtual void AktualisiereKontext();
  virtual void AufgabenArbeitsordnerGewechselt();
  virtual void DebugArbeitsordnerGewechselt();
  virtual void SpeichereAnordnung();
  // Scheitert es, geht die Zeile über MeldeBeimSchliessen auch auf die Standardfehlerausgabe.
  virtual void SpeichereHaltepunkte();
  virtual base::Aufgabe<void> BeendeDebuggen();
  virtual void BeendeAufgaben();
  virtual ui::Ref<ErweiterungsFenster> ZeigeErweiterungsFenster();
  virtual base::Aufgabe<void> NeuLadenAsync();
  // Lädt die Markup-Ansichten, die als Werkzeugfenster stehen; gehört dem Abschnitt der
  // Markup-Ansichten und tut bis dahin nichts.
  virtual base::Aufgabe<void> LadeVxamlFensterAsync();
  // Zeigt ein Editordokument im Dokumentbereich und macht es aktiv.
  virtual void ZeigeDokument(const ui::Ref<EditorDokument>& dokument);
  // Richtet ein eben gelesenes Dokument ein, bevor es gezeigt wird (Sprachbindung, Kontextmenü,
  // Haltepunktrand).
  virtual void RichteDokumentEin(const ui::Ref<EditorDokument>& dokument);

 private:
  static void Abschnitt(std::string_view name);
  void MeldeKernbefehleAn();
  void RichteFokusEin();
  void BeimAktivieren();
  void ArbeitsbereichGewechselt();
  void BeimSchliessen(ui::CancelEventArgs& e);
  // Ein Fehler beim Schliessen: in „Allgemein“ und, weil das Fenster gleich verschwindet, auch auf
  // die Standardfehlerausgabe.
  void MeldeBeimSchliessen(const std::string& zeile);
  // Legt eine beschädigte Anordnungsdatei unter einem freien Namen beiseite, damit das Schliessen
  // sie nicht ersetzt; gelingt das nicht, schreibt das Schliessen keine neue.
  void BewahreAnordnung(const std::filesystem::path& datei);
  // Schreibt jede noch nicht gezeigte Warnung des Ladens (Einstellungen, Anordnung, Haltepunkte)
  // einmal nach „Allgemein“ und fasst alle gezeigten in einem Hinweis oben im Fenster zusammen.
  void ZeigeLadewarnungen();
  // Gezeigt und nicht im Schliessen: nur dann öffnen Meldung, Eingabe und Ordnerwahl einen Dialog.
  bool KannFragen() const;
  // Ein Knopf der Werkzeugleiste für einen Befehl; gekürzt: ohne „…“ an Anfang und Ende.
  ui::Ref<ui::Button> Leistenknopf(const std::string& id, bool gekuerzt);
  ui::Ref<ui::CodeEditor> AktiverEditor() const;
  void ZeigeStatusleiste();
  // Der Inhalt des Fensters: Palette, Menü- und Werkzeugleiste oben, Statusleiste unten, der
  // Andockbereich im Rest.
  ui::Ref<ui::UIElement> BaueInhalt();

  std::shared_ptr<ui::Dispatcher> dispatcher_;
  StudioOptionen optionen_;

  std::unique_ptr<core::Arbeitsbereich> arbeitsbereich_;
  std::unique_ptr<core::DiagnosenSammlung> diagnosen_;
  std::unique_ptr<core::Haltepunkte> haltepunkte_;
  std::unique_ptr<core::KontextWerte> kontext_;
  std::unique_ptr<core::Einstellungen> einstellungen_;
  std::unique_ptr<core::BefehlsRegister> befehle_;
  std::unique_ptr<core::BeitragsRegister> beitraege_;
  std::shared_ptr<app::Oberflaeche> oberflaeche_;
  std::shared_ptr<core::HostAnschluss> host_;
  std::unique_ptr<core::ErweiterungsVerwaltung> verwaltung_;
  std::unique_ptr<core::ErweiterungsSchalter> schalter_;
  std::shared_ptr<core::SprachDienste> sprachen_;
  std::vector<base::Abonnement> abos_;

  ui::Ref<AusgabeFenster> ausgabe_;
  ui::Ref<ui::DockPane> eigenschaften_;
  ui::Ref<ui::Menu> menue_;
  ui::Ref<ui::ToolBar> werkzeugleiste_;
  ui::Ref<ui::StatusBar> statusleiste_;
  ui::Ref<ui::CommandPalette> palette_;
  ui::Ref<ui::DockManager> andocken_;
  ui::Ref<ui::TextBlock> hauptstatusText_;
  std::string hauptstatus_;
  // Ein weiterer Eintrag der Statusleiste: sein Behälter und sein Text.
  struct Statuseintrag {
    std::string Id;
    ui::Ref<ui::StatusBarItem> Eintrag;
    ui::Ref<ui::TextBlock> Text;
  };
  std::vector<Statuseintrag> status_;
  // Warnungen des Ladens, die ZeigeLadewarnungen noch zeigen muss, und wie viele der Einstellungen
  // und insgesamt schon gezeigt sind.
  std::vector<std::string> ladewarnungen_;
  std::size_t gezeigteEinstellungswarnungen_ = 0;
  std::size_t gezeigteLadewarnungen_ = 0;
  ui::Ref<ui::InfoBar> ladehinweis_;
  // Die beschädigte Anordnungsdatei liess sich nicht beiseitelegen: nicht überschreiben.
  bool anordnungBewahren_ = false;
  // Die Fenster der beigetragenen Ansichten in der Folge ihres Eintrags.
  struct Ansichtsfenster {
    ui::Ref<ui::DockContent> Fenster;
    std::string Ort;
    Ansichtsart Art;
  };
  std::vector<Ansichtsfenster> ansichten_;
  std::vector<std::string> offeneDateien_;
  bool dunkel_ = true;
  std::string erweiterungsordner_;
  std::vector<protocol::Manifest> installiert_;
  std::vector<ui::Ref<BaumAnsicht>> baeume_;

  ui::Ref<TerminalFenster> terminal_;
  ui::Ref<FehlerListe> fehlerliste_;
  // Aufgaben und Läufe, alles auf dem UI-Thread.
  std::unique_ptr<StartLeiste> startleiste_;
  std::unique_ptr<core::AufgabenDienst> aufgaben_;
  std::vector<std::shared_ptr<std::stop_source>> laufendeAufgaben_, laufendeProgramme_;
  std::set<std::string, std::less<>> gemeldeteWarnungen_;
  std::uint32_t aufgabenGeneration_ = 0;
  bool aufgabenGeplant_ = false;
  static base::Aufgabe<void> HoleListenAsync(std::shared_ptr<core::HostAnschluss> host,
                                             std::shared_ptr<ui::Dispatcher> dispatcher,
                                             std::weak_ptr<Hauptfenster> schwach, std::uint32_t generation,
                                             base::AufgabenQuelle<void> fertig);
  void WendeListenAn(const std::vector<protocol::AufgabenEintrag>& aufgaben,
                     std::vector<protocol::StartprofilEintrag> profile,
                     const std::vector<std::string>& warnungen);
  void ProgrammBeendet(const base::Aufgabe<core::AufgabenLauf>& ende, KanalAusgabe& senke,
                       const std::shared_ptr<std::stop_source>& quelle, const std::string& titel);
  // Die Läufe, auf deren Läufer das Schliessen wartet.
  std::vector<base::Aufgabe<void>> laeufe_;
  std::vector<base::Aufgabe<void>> endungen_;
  std::optional<int> nachfolger_;
  bool beendet_ = false;
  bool schliessenBestaetigt_ = false;
  bool kuerzelWartet_ = false;
  bool menuesGeplant_ = false;
  // Das Fenster war schon einmal aktiv; die offene Bitte um den Fokus und ihre Bilder.
  bool aktiviert_ = false;
  ui::Schwach<ui::UIElement> fokusWunsch_;
  base::Abonnement fokusAbo_;
  int fokusBilder_ = 0;
  std::vector<std::unique_ptr<ui::IVerwerfbar>> griffe_;
  std::map<std::string, ui::Ref<VxamlAnsicht>, std::less<>> vxamlAnsichten_;
  std::map<std::string, ui::Ref<ui::DockPane>, std::less<>> vxamlFenster_;
  std::unique_ptr<app::Bearbeitungen> bearbeitungen_;

  // Debuggen, alles auf dem UI-Thread. Der Dienst steht hinter allem, worauf er zeigt.
  std::shared_ptr<core::DebugDienst> debugDienst_;
  ui::Ref<AufruflisteFenster> aufrufliste_;
  ui::Ref<VariablenFenster> lokal_, ueberwachen_;
  ui::Ref<DirektFenster> direkt_;
  ui::Ref<HaltepunkteFenster> haltepunkteFenster_;
  std::shared_ptr<core::DebugSitzung> haltSitzung_, fensterSitzung_;
  std::int32_t haltZaehler_ = -1;
  std::vector<protocols::DapThread> threads_;
  std::vector<core::DebugRahmen> rahmenListe_;
  std::optional<core::DebugRahmen> aktuellerRahmen_;
  std::optional<DebugOrt> ausfuehrungsOrt_, aufruferOrt_;
  std::uint32_t gezeigteHalte_ = 0;
  // Ein Halt wurde gezeigt, seit zuletzt keine Sitzung lief: ihr Ende sagt dann „Bereit“.
  bool haltGezeigt_ = false;
  // Eine Auffrischung der Marken ist beim UI-Thread gepostet; geteilt, weil der Posten es löscht.
  std::shared_ptr<std::atomic<bool>> markenGeplant_ = std::make_shared<std::atomic<bool>>(false);
  // Startet ein Profil ohne Debugger; false, wenn es nicht startete (kein Profil, Aufgabe vorher).
  base::Aufgabe<bool> StarteProfilOhneDebuggenAsync();
  void MeldeDebugbefehleAn();
  // Caret an den Anfang der Zeile, in die Zeilen des Dokuments geklemmt, und die Zeile in Sicht.
  static void SetzeCaret(EditorDokument& dokument, std::int32_t zeile);
};

// Die Senke der Zeilen eines Laufs: Zeile kommt von den Lesethreads des Läufers und reiht nur ein;
// höchstens ein Leeren ist beim UI-Thread offen, und es schreibt alles Eingereihte mit einem Ruf
// in seinen Kanal. Das Flag wird vor dem Leeren zurückgesetzt: so schreibt jede Zeile genau ein
// Leeren, das, das gerade leert, als sie kam, oder das, das ihr eigener Tausch postet.
class Hauptfenster::KanalAusgabe final : public core::IAufgabenAusgabe,
                                         public std::enable_shared_from_this<KanalAusgabe> {
 public:
  KanalAusgabe(Hauptfenster& fenster, std::string kanal);
  // Von jedem Thread.
  void Zeile(std::string text) override;
  // Das Ende meldet der Aufrufer des Läufers mit seiner Ergebniszeile.
  void Fertig(const core::AufgabenLauf&) override {}
  // Auf dem UI-Thread: schreibt jede eingereihte Zeile mit "\n"; nichts, wenn keine wartet.
  void Leere();
  const std::string& Kanal() const noexcept { return kanal_; }

 private:
  // Nur auf dem UI-Thread gelockt.
  std::weak_ptr<Hauptfenster> fenster_;
  std::shared_ptr<ui::Dispatcher> dispatcher_;
  std::string kanal_;
  base::Sammelschlange<std::string> zeilen_;
  std::atomic<std::uint32_t> geplant_{0};
};

template <class T>
base::Aufgabe<T> Hauptfenster::HoleAsync(base::Aufgabe<T> anfrage) {
  try {
    co_return co_await std::move(anfrage);
  } catch (const protocols::JsonRpcFehler&) {
  } catch (const base::EaFehler&) {
  } catch (const base::UngueltigeOperationFehler&) {
  } catch (const base::AbgebrochenFehler&) {
  }
  co_return T{};
}

}  // namespace velmor::studio::app
