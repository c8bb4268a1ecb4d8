#pragma once

// Eine offene Datei im Dokumentbereich: ein Dokument des Andockens, dessen Inhalt ein Code-Editor
// ist. Gelesen wird höchstens 0x4000000 Bytes; ein UTF-8-BOM wird gemerkt und beim Speichern genau
// dann wieder geschrieben; Zeilenenden bleiben, wie sie sind. Jede Änderung des Texts nach dem Bau
// setzt Geaendert, nur ein gelungenes Speichere löscht es.
//
// Nichts Unvollständiges wird je zurückgeschrieben: eine Datei, die kein gültiges UTF-8 ist (auch
// UTF-16 und UTF-32 mit ihrem BOM), und eine, deren Text länger ist, als der Textspeicher des
// Editors hält, öffnen schreibgeschützt wie ein Dokument ohne eigene Datei; Sperrgrund sagt warum.
// Gespeichert wird über eine frisch benannte Geschwisterdatei, die die alte ersetzt, oder an Ort
// und Stelle, wo das Ersetzen etwas nähme (base/Dateien.h): ein abgebrochenes Schreiben lässt die
// alte Datei ganz, Besitzer, Rechte und Verknüpfungen bleiben. Der Stand der Datei beim Lesen und
// nach jedem Speichern (Grösse, Änderungszeit, Inode) zeigt, ob ein anderes Programm sie seither
// änderte; fragen, ob das überschrieben werden darf, muss der Aufrufer.
//
// Threads: ein UI-Objekt; alles auf dem UI-Thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/Dateien.h"
#include "base/Ereignis.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/docking/DockContent.h"

namespace velmor::studio::app {

class SprachAnbindung;

class EditorDokument : public ui::DockDocument {
  VELMOR_TYP()
 public:
  static constexpr std::uint64_t kMaxBytes = 0x4000000;
  static constexpr std::string_view kIdPraefix = "datei:";
  static constexpr std::string_view kSchreibgeschuetzt = " [schreibgeschützt]";
  static constexpr std::string_view kBom = "\xEF\xBB\xBF";

  // Für Neu<EditorDokument>: ohne Text ein leeres Dokument. Der Bau läuft in NachDemBau.
  EditorDokument(std::string pfad, std::optional<std::string> text, bool mitBom);
  void NachDemBau();

  // Liest die Datei (der Pfad wird voll und ohne "." und ".."). EaFehler, wenn sie fehlt, keine
  // gewöhnliche Datei ist, sich nicht lesen lässt oder grösser als kMaxBytes ist.
  static ui::Ref<EditorDokument> Lies(const std::string& pfad);
  // Ein Text ohne eigene Datei, etwa eine Quelle des Debuggers; die Sprache folgt dem Anzeigenamen.
  static ui::Ref<EditorDokument> NurLesend(std::string pseudopfad, std::string anzeigename, std::string text);

  // Schreibt den Text nach Pfad; schreibgeschützt nichts. EaFehler des Schreibens; Geaendert bleibt.
  // Fragt nicht, ob ein anderes Programm die Datei inzwischen änderte.
  void Speichere();
  // Ob die Datei auf dem Datenträger nicht mehr die ist, die zuletzt gelesen oder gespeichert wurde
  // (Grösse, Änderungszeit oder Inode weichen ab). Eine inzwischen fehlende Datei zählt nicht, denn
  // Speichern legt sie nur wieder an; ein schreibgeschütztes Dokument und eines ohne gelesene Datei
  // auch nicht.
  bool AufDerPlatteGeaendert() const;
  // Liest die Datei neu und ersetzt den Text; danach ist das Dokument ungeändert. EaFehler wie Lies;
  // dann bleibt alles, wie es war. Ist die Datei nun kein UTF-8 oder zu lang, wird es schreibgeschützt.
  void LadeNeu();
  const std::optional<base::Dateistand>& Stand() const noexcept { return stand_; }

  // Die Bytes einer Datei als Text: ohne BOM, ungültiges UTF-8 als U+FFFD (dann KeinUtf8), auf die
  // Grenze des Textspeichers gekürzt (dann ZuLang; was hinter der Grenze steht, wird nicht mehr
  // geprüft). Nur ohne Sperre ergibt der Text mit dem BOM wieder genau die Bytes.
  enum class Sperre { Keine, KeinUtf8, ZuLang };
  struct Gelesen {
    std::string Text;
    bool MitBom = false;
    Sperre Art = Sperre::Keine;
  };
  static Gelesen Dekodiere(std::string bytes);

  // Der volle Pfad: absolut zum Arbeitsordner des Prozesses, "." und ".." rein lexikalisch entfernt.
  static std::string VollerPfad(std::string_view pfad);

  // Die Gründe, eine Datei nicht zu ändern, mit ihrem Namen: „a.txt“ ist kein UTF-8-Text.
  static std::string KeinUtf8(std::string_view name);
  static std::string ZuLang(std::string_view name);

  const std::string& Pfad() const noexcept { return pfad_; }
  const ui::Ref<ui::CodeEditor>& Editor() const noexcept { return editor_; }
  bool MitBom() const noexcept { return mitBom_; }
  bool Geaendert() const noexcept { return geaendert_; }
  void SetGeaendert(bool wert);
  bool Schreibgeschuetzt() const noexcept { return schreibgeschuetzt_; }
  bool SchliessenBestaetigt() const noexcept { return schliessenBestaetigt_; }
  void SetSchliessenBestaetigt(bool wert) noexcept { schliessenBestaetigt_ = wert; }
  // Warum Lies die Datei nur zu lesen öffnete (kein UTF-8, zu lang), sonst nichts.
  const std::optional<std::string>& Sperrgrund() const noexcept { return sperrgrund_; }
  // Warum eine Arbeitsbereichsänderung das Dokument nicht ändern darf; leer, wenn sie darf.
  const std::string& Verweigerung() const noexcept { return verweigerung_; }
  // Die Bindung an die Sprachdienste, wenn eine beigetragene Sprache die Datei kennt.
  const std::shared_ptr<SprachAnbindung>& Anbindung() const noexcept { return anbindung_; }
  void SetAnbindung(std::shared_ptr<SprachAnbindung> anbindung) { anbindung_ = std::move(anbindung); }

 private:
  struct VonDerPlatte {
    Gelesen Inhalt;
    base::Dateistand Stand;
    std::optional<std::string> Sperrgrund;
    std::string Verweigerung;
  };
  static VonDerPlatte LiesVonDerPlatte(const std::string& voll);
  void MacheSchreibgeschuetzt(std::string anzeigename);
  void SetzeTitel();

  std::string pfad_;
  std::optional<std::string> anfangstext_;
  bool mitBom_;
  bool geaendert_ = false;
  bool schreibgeschuetzt_ = false;
  bool schliessenBestaetigt_ = false;
  std::string anzeigename_;
  std::optional<std::string> sperrgrund_;
  std::string verweigerung_;
  std::optional<base::Dateistand> stand_;
  ui::Ref<ui::CodeEditor> editor_;
  std::shared_ptr<SprachAnbindung> anbindung_;
  base::Abonnement abo_;
};

}  // namespace velmor::studio::app
