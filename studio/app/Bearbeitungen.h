#pragma once

// Arbeitsbereichsänderungen eines Sprachservers anwenden: offene Editordokumente ändern sich in
// ihrem Editor (je Dokument ein Schritt, nicht gespeichert), alle anderen Dateien werden auf der
// Platte umgeschrieben, in ordinaler Folge ihrer Pfade. Es gilt alles oder nichts:
//
// - Bevor eine Datei berührt wird, sind die Bearbeitung, jede URI und die Ersetzungen jedes
//   offenen Dokuments geprüft; ein Fehler dort ändert nichts.
// - Scheitert eine Datei (Lesen, Schreiben, keine gewöhnliche Datei, über 64 MiB, kein UTF-8,
//   länger als der Editor hält, überlappende Änderungen), bekommen die schon geschriebenen ihre
//   gelesenen Bytes zurück, BOM eingeschlossen.
// - Die offenen Dokumente werden nach den Dateien noch einmal geprüft und erst dann alle zusammen
//   geändert; passt eines inzwischen nicht mehr, gehen auch die Dateien zurück.
//
// Dateien werden atomar über eine frisch benannte Geschwisterdatei ersetzt; was schreibgeschützt
// offen ist (kein UTF-8, gekürzt), wird nie geändert.
//
// Threads: AnwendenAsync auf dem UI-Thread; Lesen und Schreiben laufen im Pool, die Fortsetzungen
// kommen auf den UI-Thread zurück.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "protocols/LspErgebnisse.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Ref.h"

namespace velmor::studio::app {

class EditorDokument;

class Bearbeitungen {
 public:
  using DokumentSuche = std::function<ui::Ref<EditorDokument>(const std::string& pfad)>;

  static constexpr std::uint64_t kMaxBytes = 0x4000000;
  static constexpr std::string_view kDateiOperationen =
      "Die Bearbeitung will Dateien anlegen, umbenennen oder löschen; das geht nicht.";
  static constexpr std::string_view kUeberlappen = "Die Änderungen überlappen sich.";

  explicit Bearbeitungen(DokumentSuche offenesDokument);

  // Ein Fehlertext, oder nichts, wenn alles angewandt ist.
  base::Aufgabe<std::optional<std::string>> AnwendenAsync(protocols::LspBearbeitung bearbeitung);

  // Je Änderung eine Ersetzung, in der Folge der Änderungen.
  static std::vector<ui::CodeErsetzung> Bereiche(std::u16string_view text,
                                                 std::span<const protocols::TextEdit> aenderungen);
  // Der geänderte Text, oder nichts, wenn die Änderungen sich überlappen oder den Text verlassen.
  static std::optional<std::u16string> Neu(std::u16string_view text,
                                           std::span<const protocols::TextEdit> aenderungen);

 private:
  DokumentSuche offenesDokument_;
};

}  // namespace velmor::studio::app
