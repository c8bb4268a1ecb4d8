#pragma once

// Die GSUB- und GPOS-Maschinen einer Schrift, je Thread einmal gebaut. Maschinen halten Zustand je
// Aufruf; statt sie zu sperren, hat jeder Thread seine eigenen. Die Schrift ist nur schwach
// gehalten: ein Eintrag hält sie nicht am Leben, und wird sie zerstört, verschwinden ihre Einträge
// aus den Speichern aller Threads (über TrueTypeFont::SetzeAbschied).

#include <array>
#include <cstddef>
#include <memory>

#include "text/GposEngine.h"
#include "text/GsubEngine.h"

namespace velmor::text {

struct IndischerPlan;

class MotorSpeicher {
 public:
  struct Satz {
    std::unique_ptr<GsubEngine> Gsub;
    std::unique_ptr<GposEngine> Gpos;
    bool GsubGebaut = false;
    bool GposGebaut = false;
    // Was die indischen Former je Art über ihre Läufe behalten (BrahmicShaper.h).
    std::array<std::unique_ptr<IndischerPlan>, 8> Indisch;

    Satz();
    ~Satz();
  };

  // Der Eintrag des rufenden Threads, beim ersten Mal leer angelegt; ArgumentNullFehler "font".
  static Satz& Hole(const fonts::TrueTypeFont* font);
  // Beim ersten Mal gebaut und gemerkt, auch ein "keine".
  static GsubEngine* Gsub(const fonts::TrueTypeFont* font);
  static GposEngine* Gpos(const fonts::TrueTypeFont* font);

  // Für Tests und Messungen: die Einträge des rufenden Threads und ihr Speicher in Bytes.
  static std::size_t Eintraege();
  static std::size_t Speicher();
};

}  // namespace velmor::text
