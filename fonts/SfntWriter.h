#pragma once

// Schreibt eine vollständige sfnt-Datei aus einer Version und einer Liste von Tabellen: Kopf,
// Tabellenverzeichnis nach Namen geordnet, Tabellen auf 4 Byte ausgerichtet mit Nullen dazwischen,
// Prüfsummen je Tabelle und die Prüfsummenkorrektur in "head". Inhalte werden sonst nicht
// angesehen.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "fonts/Bytes.h"

namespace velmor::fonts {

// Eine Tabelle zum Schreiben; die Bytes gehören dem Aufrufer und werden nur gelesen.
struct SfntTable {
  std::string Tag;
  ByteSpan Data;
};

class SfntWriter {
 public:
  // Wirft ArgumentFehler, wenn die Datei 4 GiB erreichen würde.
  static std::vector<std::uint8_t> Write(std::uint32_t sfntVersion, std::span<const SfntTable> tables);
  // Die Prüfungen von Write, ohne zu schreiben; die Grösse der Datei.
  static std::size_t PruefeGroesse(std::span<const SfntTable> tables);

  // Summe der 32-Bit-Wörter von [start, start + length), das letzte mit Nullen aufgefüllt.
  // Wirft ArgumentBereichFehler für einen Bereich außerhalb von bytes.
  static std::uint32_t Checksum(ByteSpan bytes, std::size_t start, std::size_t length);

  // searchRange, entrySelector und rangeShift eines sfnt-Kopfs für tableCount Tabellen.
  struct SearchParams {
    std::uint16_t SearchRange = 0;
    std::uint16_t EntrySelector = 0;
    std::uint16_t RangeShift = 0;
  };
  static SearchParams Search(std::uint32_t tableCount) noexcept;

  // Hängt Kopf und Verzeichnis an ziel an; je Tabelle (Tag, Prüfsumme, Offset, Länge).
  struct DirectoryEntry {
    std::uint8_t Tag[4];
    std::uint32_t Checksum;
    std::uint32_t Offset;
    std::uint32_t Length;
  };
  static void WriteHeader(std::uint8_t* ziel, std::uint32_t sfntVersion,
                          std::span<const DirectoryEntry> eintraege);
};

}  // namespace velmor::fonts
