/*
 * Holds the IDE's own commands, menus, bars, shortcuts and settings as one JSON text and turns it
 * into a parsed manifest on demand. The first call to Manifest or Befehl sends the text through
 * the manifest reader and keeps the result in a function-local static; later calls reuse that
 * object. Befehl searches its command list, while Text hands out the raw JSON and parses nothing.
 * Menus, bars and shortcuts refer to commands by id string alone, which the compiler can't check,
 * so a renamed id has to change in each section that uses it and wherever code asks for it.
 */
#include "studio/app/KernBefehle.h"

#include "base/Fehler.h"
#include "studio/app/Grundordner.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::app {

namespace {

// Die Befehle, Menüs, Leisten, Kürzel und Einstellungen der IDE selbst, im Format eines
// Erweiterungsmanifests. Die Befehle stehen nach den Teilen des Hauptfensters, die sie behandeln:
// Kern, Sprache, Aufgaben, Debuggen.
constexpr std::string_view kText = R"json(
{
  "id": "velmor.studio",
  "name": "Velmor.Studio",
  "version": "2.1.0",
  "einstieg": "Velmor.Studio.App.dll",
  "beitraege": {
    "befehle": [
      {"id": "studio.befehlspalette", "titel": "Befehlspalette…", "kategorie": "Ansicht", "symbol": "suche"},
      {"id": "studio.ordnerOeffnen", "titel": "Ordner öffnen…", "kategorie": "Datei", "symbol": "ordner"},
      {"id": "studio.dateiOeffnen", "titel": "Datei öffnen…", "kategorie": "Datei", "symbol": "datei"},
      {"id": "studio.speichern", "titel": "Speichern", "kategorie": "Datei", "symbol": "speichern"},
      {"id": "studio.alleSpeichern", "titel": "Alle speichern", "kategorie": "Datei", "symbol": "alleSpeichern"},
      {"id": "studio.schliessen", "titel": "Schliessen", "kategorie": "Datei"},
      {"id": "studio.ordnerSchliessen", "titel": "Ordner schliessen", "kategorie": "Datei"},
      {"id": "studio.beenden", "titel": "Beenden", "kategorie": "Datei"},
      {"id": "studio.ansicht.ausgabe", "titel": "Ausgabe", "kategorie": "Ansicht"},
      {"id": "studio.ansicht.fehlerliste", "titel": "Fehlerliste", "kategorie": "Ansicht"},
      {"id": "studio.ansicht.eigenschaften", "titel": "Eigenschaftenfenster", "kategorie": "Ansicht"},
      {"id": "studio.thema.umschalten", "titel": "Hell/Dunkel umschalten", "kategorie": "Extras"},
      {"id": "studio.anordnungZuruecksetzen", "titel": "Fensterlayout zurücksetzen", "kategorie": "Fenster"},
      {"id": "studio.erweiterungen.zeigen", "titel": "Geladene Erweiterungen", "kategorie": "Erweiterungen"},
      {"id": "studio.info", "titel": "Info zu Velmor.Studio", "kategorie": "Hilfe"},
      {"id": "studio.ausschneiden", "titel": "Ausschneiden", "kategorie": "Bearbeiten", "freigabe": "editorOffen"},
      {"id": "studio.kopieren", "titel": "Kopieren", "kategorie": "Bearbeiten", "freigabe": "editorOffen"},
      {"id": "studio.einfuegen", "titel": "Einfügen", "kategorie": "Bearbeiten", "freigabe": "editorOffen"},
      {"id": "studio.textKopieren", "titel": "Text in die Zwischenablage", "kategorie": "Bearbeiten"},
      {"id": "studio.erweiterungenVerwalten", "titel": "Erweiterungen verwalten", "kategorie": "Erweiterungen"},
      {"id": "studio.erweiterungInstallieren", "titel": "Erweiterung aus Datei installieren…", "kategorie": "Erweiterungen"},
      {"id": "studio.neuLaden", "titel": "Neu laden", "kategorie": "Erweiterungen"},
      {"id": "sprache.neuStarten", "titel": "Sprachserver neu starten", "kategorie": "Extras", "freigabe": "editorOffen"},
      {"id": "studio.ansicht.terminal", "titel": "Terminal", "kategorie": "Ansicht"},
      {"id": "terminal.neu", "titel": "Neues Terminal", "kategorie": "Ansicht"},
      {"id": "editor.gzDefinition", "titel": "Gehe zu Definition", "kategorie": "Bearbeiten", "freigabe": "editorOffen && sprache.definition"},
      {"id": "editor.umbenennen", "titel": "Umbenennen…", "kategorie": "Bearbeiten", "freigabe": "editorOffen && sprache.umbenennen"},
      {"id": "editor.formatieren", "titel": "Dokument formatieren", "kategorie": "Bearbeiten", "freigabe": "editorOffen && sprache.formatieren"},
      {"id": "erstellen.erstellen", "titel": "Projektmappe erstellen", "kategorie": "Erstellen", "freigabe": "aufgaben.erstellen && !aufgabeLaeuft"},
      {"id": "erstellen.neu", "titel": "Projektmappe neu erstellen", "kategorie": "Erstellen", "freigabe": "aufgaben.neuErstellen && !aufgabeLaeuft"},
      {"id": "erstellen.bereinigen", "titel": "Projektmappe bereinigen", "kategorie": "Erstellen", "freigabe": "aufgaben.bereinigen && !aufgabeLaeuft"},
      {"id": "erstellen.abbrechen", "titel": "Abbrechen", "kategorie": "Erstellen", "freigabe": "aufgabeLaeuft"},
      {"id": "aufgaben.ausfuehren", "titel": "Aufgabe ausführen…", "kategorie": "Erstellen", "freigabe": "aufgaben.vorhanden && !aufgabeLaeuft"},
      {"id": "test.alle", "titel": "Alle Tests ausführen", "kategorie": "Test", "freigabe": "aufgaben.testen && !aufgabeLaeuft"},
      {"id": "starten.ohneDebuggen", "titel": "Starten ohne Debuggen", "kategorie": "Debuggen", "freigabe": "startprofile"},
      {"id": "starten.profilWaehlen", "titel": "Startprofil wählen…", "kategorie": "Debuggen", "freigabe": "startprofile"},
      {"id": "debuggen.starten", "titel": "Debuggen starten", "kategorie": "Debuggen", "freigabe": "startprofile && !debuggen.laeuft"},
      {"id": "debuggen.weiter", "titel": "Weiter", "kategorie": "Debuggen", "freigabe": "debuggen.angehalten"},
      {"id": "debuggen.beenden", "titel": "Debuggen beenden", "kategorie": "Debuggen", "freigabe": "debuggen.laeuft"},
      {"id": "debuggen.neuStarten", "titel": "Neu starten", "kategorie": "Debuggen", "freigabe": "debuggen.laeuft"},
      {"id": "debuggen.alleUnterbrechen", "titel": "Alle unterbrechen", "kategorie": "Debuggen", "freigabe": "debuggen.laeuft && !debuggen.angehalten"},
      {"id": "debuggen.prozedurschritt", "titel": "Prozedurschritt", "kategorie": "Debuggen", "freigabe": "debuggen.angehalten"},
      {"id": "debuggen.einzelschritt", "titel": "Einzelschritt", "kategorie": "Debuggen", "freigabe": "debuggen.angehalten"},
      {"id": "debuggen.ausfuehrenBisRuecksprung", "titel": "Ausführen bis Rücksprung", "kategorie": "Debuggen", "freigabe": "debuggen.angehalten"},
      {"id": "debuggen.haltepunktUmschalten", "titel": "Haltepunkt umschalten", "kategorie": "Debuggen", "freigabe": "editorOffen"},
      {"id": "debuggen.alleHaltepunkteLoeschen", "titel": "Alle Haltepunkte löschen", "kategorie": "Debuggen"},
      {"id": "debuggen.fenster.aufrufliste", "titel": "Aufrufliste", "kategorie": "Debuggen"},
      {"id": "debuggen.fenster.lokal", "titel": "Lokal", "kategorie": "Debuggen"},
      {"id": "debuggen.fenster.ueberwachen", "titel": "Überwachen", "kategorie": "Debuggen"},
      {"id": "debuggen.fenster.direkt", "titel": "Direktfenster", "kategorie": "Debuggen"},
      {"id": "debuggen.fenster.haltepunkte", "titel": "Haltepunkte", "kategorie": "Debuggen"}
    ],
    "menues": [
      {"ort": "hauptmenue/datei/oeffnen", "befehl": "studio.ordnerOeffnen", "gruppe": "1@2"},
      {"ort": "hauptmenue/datei/oeffnen", "befehl": "studio.dateiOeffnen", "gruppe": "1@1"},
      {"ort": "hauptmenue/datei", "befehl": "studio.schliessen", "gruppe": "2_schliessen@1"},
      {"ort": "hauptmenue/datei", "befehl": "studio.ordnerSchliessen", "gruppe": "2_schliessen@2"},
      {"ort": "hauptmenue/datei", "befehl": "studio.speichern", "gruppe": "3_speichern@1"},
      {"ort": "hauptmenue/datei", "befehl": "studio.alleSpeichern", "gruppe": "3_speichern@2"},
      {"ort": "hauptmenue/datei", "befehl": "studio.beenden", "gruppe": "9_beenden"},
      {"ort": "hauptmenue/ansicht", "befehl": "studio.befehlspalette", "gruppe": "1_befehle"},
      {"ort": "hauptmenue/ansicht", "befehl": "studio.ansicht.fehlerliste", "gruppe": "3_fenster@0"},
      {"ort": "hauptmenue/ansicht", "befehl": "studio.ansicht.ausgabe", "gruppe": "3_fenster@1"},
      {"ort": "hauptmenue/ansicht", "befehl": "studio.ansicht.eigenschaften", "gruppe": "3_fenster@2"},
      {"ort": "hauptmenue/ansicht", "befehl": "studio.ansicht.terminal", "gruppe": "3_fenster@3"},
      {"ort": "hauptmenue/extras", "befehl": "studio.thema.umschalten", "gruppe": "5_darstellung"},
      {"ort": "hauptmenue/extras", "befehl": "sprache.neuStarten", "gruppe": "6_sprachen"},
      {"ort": "hauptmenue/bearbeiten/gehezu", "befehl": "editor.gzDefinition", "gruppe": "1"},
      {"ort": "hauptmenue/bearbeiten/umgestalten", "befehl": "editor.umbenennen", "gruppe": "1"},
      {"ort": "hauptmenue/bearbeiten/erweitert", "befehl": "editor.formatieren", "gruppe": "1"},
      {"ort": "hauptmenue/erweiterungen", "befehl": "studio.erweiterungenVerwalten", "gruppe": "1@1"},
      {"ort": "hauptmenue/erweiterungen", "befehl": "studio.erweiterungInstallieren", "gruppe": "1@2"},
      {"ort": "hauptmenue/erweiterungen", "befehl": "studio.erweiterungen.zeigen", "gruppe": "2"},
      {"ort": "hauptmenue/erweiterungen", "befehl": "studio.neuLaden", "gruppe": "3"},
      {"ort": "hauptmenue/fenster", "befehl": "studio.anordnungZuruecksetzen", "gruppe": "1"},
      {"ort": "hauptmenue/hilfe", "befehl": "studio.info", "gruppe": "9"},
      {"ort": "hauptmenue/bearbeiten", "befehl": "studio.ausschneiden", "gruppe": "2_zwischenablage@1"},
      {"ort": "hauptmenue/bearbeiten", "befehl": "studio.kopieren", "gruppe": "2_zwischenablage@2"},
      {"ort": "hauptmenue/bearbeiten", "befehl": "studio.einfuegen", "gruppe": "2_zwischenablage@3"},
      {"ort": "hauptmenue/erstellen", "befehl": "erstellen.erstellen", "gruppe": "1_mappe@1"},
      {"ort": "hauptmenue/erstellen", "befehl": "erstellen.neu", "gruppe": "1_mappe@2"},
      {"ort": "hauptmenue/erstellen", "befehl": "erstellen.bereinigen", "gruppe": "1_mappe@3"},
      {"ort": "hauptmenue/erstellen", "befehl": "aufgaben.ausfuehren", "gruppe": "2_aufgaben"},
      {"ort": "hauptmenue/erstellen", "befehl": "erstellen.abbrechen", "gruppe": "9_abbrechen"},
      {"ort": "hauptmenue/test", "befehl": "test.alle", "gruppe": "1_ausfuehren"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.starten", "gruppe": "1_starten@1", "wenn": "!debuggen.angehalten"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.weiter", "gruppe": "1_starten@1", "wenn": "debuggen.angehalten"},
      {"ort": "hauptmenue/debuggen", "befehl": "starten.ohneDebuggen", "gruppe": "1_starten@2"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.alleUnterbrechen", "gruppe": "2_ablauf@1"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.beenden", "gruppe": "2_ablauf@2"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.neuStarten", "gruppe": "2_ablauf@3"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.einzelschritt", "gruppe": "3_schritte@1"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.prozedurschritt", "gruppe": "3_schritte@2"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.ausfuehrenBisRuecksprung", "gruppe": "3_schritte@3"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.haltepunktUmschalten", "gruppe": "4_haltepunkte@1"},
      {"ort": "hauptmenue/debuggen", "befehl": "debuggen.alleHaltepunkteLoeschen", "gruppe": "4_haltepunkte@2"},
      {"ort": "hauptmenue/debuggen/fenster", "befehl": "debuggen.fenster.haltepunkte", "gruppe": "1@1"},
      {"ort": "hauptmenue/debuggen/fenster", "befehl": "debuggen.fenster.ueberwachen", "gruppe": "2@1"},
      {"ort": "hauptmenue/debuggen/fenster", "befehl": "debuggen.fenster.lokal", "gruppe": "2@2"},
      {"ort": "hauptmenue/debuggen/fenster", "befehl": "debuggen.fenster.aufrufliste", "gruppe": "2@3"},
      {"ort": "hauptmenue/debuggen/fenster", "befehl": "debuggen.fenster.direkt", "gruppe": "2@4"},
      {"ort": "kontext/editor", "befehl": "editor.gzDefinition", "gruppe": "1_navigation@1", "wenn": "sprache.definition"},
      {"ort": "kontext/editor", "befehl": "editor.umbenennen", "gruppe": "2_umgestalten@1", "wenn": "sprache.umbenennen"},
      {"ort": "kontext/editor", "befehl": "studio.ausschneiden", "gruppe": "1_zwischenablage@1"},
      {"ort": "kontext/editor", "befehl": "studio.kopieren", "gruppe": "1_zwischenablage@2"},
      {"ort": "kontext/editor", "befehl": "studio.einfuegen", "gruppe": "1_zwischenablage@3"},
      {"ort": "kontext/editor", "befehl": "debuggen.haltepunktUmschalten", "gruppe": "3_debuggen@1"}
    ],
    "leisten": [
      {"ort": "standard", "befehl": "studio.dateiOeffnen"},
      {"ort": "standard", "befehl": "studio.ordnerOeffnen"},
      {"ort": "standard", "befehl": "studio.speichern"},
      {"ort": "standard", "befehl": "studio.alleSpeichern"},
      {"ort": "standard", "befehl": "studio.befehlspalette"},
      {"ort": "debuggen", "befehl": "debuggen.weiter", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.alleUnterbrechen", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.beenden", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.neuStarten", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.einzelschritt", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.prozedurschritt", "wenn": "debuggen.laeuft"},
      {"ort": "debuggen", "befehl": "debuggen.ausfuehrenBisRuecksprung", "wenn": "debuggen.laeuft"}
    ],
    "kuerzel": [
      {"befehl": "studio.befehlspalette", "taste": "Strg+Umschalt+P"},
      {"befehl": "studio.befehlspalette", "taste": "Strg+Q"},
      {"befehl": "studio.ordnerOeffnen", "taste": "Strg+K Strg+O"},
      {"befehl": "studio.dateiOeffnen", "taste": "Strg+O"},
      {"befehl": "studio.speichern", "taste": "Strg+S"},
      {"befehl": "studio.alleSpeichern", "taste": "Strg+Umschalt+S"},
      {"befehl": "studio.schliessen", "taste": "Strg+F4"},
      {"befehl": "studio.beenden", "taste": "Alt+F4"},
      {"befehl": "studio.ansicht.ausgabe", "taste": "Strg+Alt+O"},
      {"befehl": "studio.ansicht.fehlerliste", "taste": "Strg+W E"},
      {"befehl": "studio.ansicht.eigenschaften", "taste": "F4"},
      {"befehl": "studio.erweiterungenVerwalten", "taste": "Strg+Umschalt+X"},
      {"befehl": "editor.gzDefinition", "taste": "F12", "wenn": "editorOffen"},
      {"befehl": "editor.umbenennen", "taste": "F2", "wenn": "editorOffen"},
      {"befehl": "editor.umbenennen", "taste": "Strg+R Strg+R", "wenn": "editorOffen"},
      {"befehl": "editor.formatieren", "taste": "Strg+K Strg+D", "wenn": "editorOffen"},
      {"befehl": "erstellen.erstellen", "taste": "Strg+Umschalt+B"},
      {"befehl": "erstellen.abbrechen", "taste": "Strg+Pause"},
      {"befehl": "test.alle", "taste": "Strg+R A"},
      {"befehl": "starten.ohneDebuggen", "taste": "Strg+F5"},
      {"befehl": "studio.ansicht.terminal", "taste": "Strg+Ö"},
      {"befehl": "terminal.neu", "taste": "Strg+Umschalt+Ö"},
      {"befehl": "debuggen.starten", "taste": "F5", "wenn": "!debuggen.laeuft"},
      {"befehl": "debuggen.weiter", "taste": "F5", "wenn": "debuggen.angehalten"},
      {"befehl": "debuggen.beenden", "taste": "Umschalt+F5"},
      {"befehl": "debuggen.neuStarten", "taste": "Strg+Umschalt+F5"},
      {"befehl": "debuggen.alleUnterbrechen", "taste": "Strg+Alt+Pause"},
      {"befehl": "debuggen.prozedurschritt", "taste": "F10"},
      {"befehl": "debuggen.einzelschritt", "taste": "F11"},
      {"befehl": "debuggen.ausfuehrenBisRuecksprung", "taste": "Umschalt+F11"},
      {"befehl": "debuggen.haltepunktUmschalten", "taste": "F9", "wenn": "editorOffen"},
      {"befehl": "debuggen.alleHaltepunkteLoeschen", "taste": "Strg+Umschalt+F9"},
      {"befehl": "debuggen.fenster.aufrufliste", "taste": "Strg+Alt+C"},
      {"befehl": "debuggen.fenster.lokal", "taste": "Strg+Alt+V L"},
      {"befehl": "debuggen.fenster.ueberwachen", "taste": "Strg+Alt+W 1"},
      {"befehl": "debuggen.fenster.direkt", "taste": "Strg+Alt+I"},
      {"befehl": "debuggen.fenster.haltepunkte", "taste": "Strg+Alt+B"}
    ],
    "einstellungen": [
      {"schluessel": "studio.thema", "typ": "text", "vorgabe": "dunkel", "titel": "Farbschema (dunkel, hell, system)"},
      {"schluessel": "terminal.shell", "typ": "text", "vorgabe": "", "titel": "Shell des Terminals (leer: die des Systems)"}
    ]
  }
}
)json";

}  // namespace

// Needs no parsed manifest, so it works even when the text can't be read, and it can be noexcept
// where Manifest can't. Entries in the text that share a key are kept apart by their conditions:
// F5 stands for debuggen.starten under !debuggen.laeuft and for debuggen.weiter under
// debuggen.angehalten. With laeuft and angehalten both true only debuggen.weiter matches; with
// laeuft true and angehalten false neither does. The two would meet only if angehalten were true
// while laeuft is false, so whoever sets these values must keep them in step.
std::string_view KernBefehle::Text() noexcept {
  // The view points into a string literal with static storage, so it stays valid for the whole run
  // and copying it copies no text. The literal is raw: quotes need no escape, but a closing
  // parenthesis followed by json and a quote would end it early. It starts and ends with a line
  // break, which JSON permits around a value. Its size counts bytes, not characters: in UTF-8 the
  // ö in „Ordner öffnen…“ takes two bytes and the ellipsis three.
  return kText;
}

// Builds the manifest in the initialiser of a local static, so the language runs it once and makes
// threads that arrive meanwhile wait for the result. A throw leaves the static uninitialised: the
// caller gets the exception, and the next call starts the whole read again instead of returning a
// half-built object. During the first call neither the reader nor Grundordner may come back to
// Manifest or Befehl, because re-entering the initialisation of a static on the same thread is
// undefined behaviour. The first caller bears the cost of the parse.
const protocol::Manifest& KernBefehle::Manifest() {
  // Einmal gelesen, beim ersten Gebrauch; die Warnungen des Lesers zählen nicht.
  static const protocol::Manifest manifest = [] {
    // The text is only a string to the compiler, so a mistake in it, such as a missing comma
    // between two entries, shows up here at run time and not in the build. Grundordner is asked
    // inside this initialiser; the reader therefore works with the folder as it was at first use,
    // and a later call doesn't ask again. The result can come back without a Manifest, and the
    // test that follows turns this case into an exception. It has to stand before the return,
    // which dereferences the value without a test of its own.
    auto ergebnis = protocol::ManifestLeser::Lies(kText, Grundordner());
    if (!ergebnis.Manifest)
      throw base::UngueltigeOperationFehler("Das Manifest der IDE ist ungültig.");
    // The result is a local that dies with the lambda, so its manifest is moved out, which spares
    // a copy of all the command, menu and shortcut lists. The lambda names no return type, and the
    // deduced one is a plain value, not a reference, although std::move yields one. Changing it to
    // decltype(auto) or to a reference type would hand the static a reference to an object that is
    // already gone. The value then initialises the static directly.
    return std::move(*ergebnis.Manifest);
  }();
  // Every successful call gives the same object, so callers may keep the reference, or pointers
  // into its lists, without copying. It is const because all threads share it without a lock;
  // concurrent reading is fine as long as nobody changes it. It lives until the statics are
  // destroyed at program end. Objects with static lifetime that were completed before the first
  // call are destroyed after it, so their destructors must not use the manifest any more.
  return manifest;
}

// Looks the id up in the parsed command list, so the very first lookup also triggers the parse and
// can throw like Manifest. The result describes the command itself, including its „freigabe“, but
// not the „wenn“ of a menu, bar or shortcut entry, which belongs to that entry. The two can
// differ: in a running session that isn't paused, the menu entry of debuggen.starten meets its
// „wenn“ (!debuggen.angehalten), while the „freigabe“ of the command (startprofile &&
// !debuggen.laeuft) is false.
const protocol::BefehlsBeitrag* KernBefehle::Befehl(std::string_view id) {
  // The loop variable must stay a reference: its address is returned, and with a copy the pointer
  // would dangle as soon as the loop step ends. As a reference it points at the element inside the
  // static manifest and stays valid as long as that does. The search is linear and stops at the
  // first hit, so if an id were listed twice, the later entry could not be reached from here. That
  // is cheap enough for a list of this size, and no second index has to be kept in step.
  for (const auto& b : Manifest().Beitraege.Befehle)
    if (b.Id == id)
      return &b;
  // Reached when no id is exactly equal, for instance for the command of an extension or for
  // „Studio.Speichern“ with a capital S. An empty id ends here too, since no command in the text
  // has one. Callers have to test for null before they read a title or symbol. Null means only
  // that the id is unknown; an unreadable manifest has already thrown before the search.
  return nullptr;
}

}  // namespace velmor::studio::app
