#pragma once

// Die Zuhörertafeln, die libwayland aufruft: je Schnittstelle ein Feld von Funktionszeigern, eines
// je Ereignis in Opcode-Reihenfolge. libwayland ruft, was an der Stelle eines Ereignisses steht;
// deshalb hat jedes Ereignis der gebundenen Versionen eine Funktion, notfalls eine leere. Jede
// Funktion löst ihre Nutzdaten über WaylandGriff zu einem lebenden Besitzer auf, liest die
// Argumente mit Grenzen und ruft dessen Handler; kein Fehler läuft in libwayland zurück, er geht
// an Ausnahmefalle und verlässt die Schleife erst nach dem Verteilen.

#include <wayland-client-core.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace velmor::ui {

class WaylandRueckrufe {
 public:
  static constexpr std::int64_t kNamenBytes = 256;
  static constexpr std::int64_t kTextBytes = 16384;
  static constexpr std::int64_t kMaxEinheiten = 1048576;
  static constexpr std::size_t kMaxZustaende = 64;

  // Eine Tafel: für Tests und die Anmeldung über Wayland::ProxyAddListener.
  struct Tafel {
    std::string_view Schnittstelle;
    const void* Funktionen;
    std::size_t Ereignisse;
  };

  WaylandRueckrufe() = delete;

  static std::span<const Tafel> Alle() noexcept;
  static const void* Registry() noexcept;
  static const void* Rueckruf() noexcept;
  static const void* WmBasis() noexcept;
  static const void* XdgSurface() noexcept;
  static const void* Toplevel() noexcept;
  static const void* Bruchteil() noexcept;
  static const void* Oberflaeche() noexcept;
  static const void* Ausgabe() noexcept;
  static const void* Sitz() noexcept;
  static const void* Zeiger() noexcept;
  static const void* Tastatur() noexcept;
  static const void* Beruehrung() noexcept;
  static const void* Datengeraet() noexcept;
  static const void* Angebot() noexcept;
  static const void* Quelle() noexcept;
  static const void* Texteingabe() noexcept;
  static const void* Puffer() noexcept;

  // ---- Lesen der Argumente ----
  static double Fest(wl_fixed_t wert) noexcept { return wert / 256.0; }
  // Bis zum ersten Nullbyte, höchstens grenze Bytes, als UTF-8 auf höchstens 1048576 UTF-16-
  // Einheiten; nullptr gibt den leeren Text.
  static std::string Text(const char* text, std::int64_t grenze);
  // Wie Text, doch nullptr bleibt nichts.
  static std::optional<std::string> TextOderNichts(const char* text, std::int64_t grenze);
  // Die ersten min(Bytes / 4, 64) Einträge; nichts ohne Feld oder Daten.
  static std::size_t Zustaende(const wl_array* feld, std::uint32_t (&ziel)[kMaxZustaende]) noexcept;
};

}  // namespace velmor::ui
