#pragma once

// Die Fehlerausgabe des Erweiterungshosts, begrenzt: weder eine Zeile ohne Ende noch eine Flut von
// Zeilen kann den Speicher wachsen lassen oder die Schlange der Oberfläche füllen.
//
// - Zeilen enden an LF (ein CR davor fällt weg); am Ende des Stroms geht eine angefangene Zeile
//   noch hinaus. Ungültiges UTF-8 wird U+FFFD.
// - Eine Zeile hält höchstens kMaxZeile UTF-16-Einheiten; was darüber geht, fällt weg, und "…"
//   steht am Schnitt. Gesammelt werden nie mehr Bytes, als diese Einheiten brauchen können.
// - Die Drossel lässt je Minute (feste Fenster) kMaxJeFenster Zeilen durch und statt der ersten
//   abgewiesenen einmal einen Hinweis.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "base/IBytestrom.h"
#include "base/Uhr.h"

namespace velmor::studio::core {

class HostFehlerausgabe {
 public:
  static constexpr std::size_t kBlock = 16384;
  static constexpr std::size_t kMaxZeile = 16384;
  static constexpr std::string_view kGekappt = "…";

  using Zeilenhandler = std::function<void(std::string zeile)>;

  // Liest den Strom auf einem eigenen Thread bis zu seinem Ende (ein Lesefehler zählt wie das Ende)
  // und gibt jede Zeile an handler. Der Thread hält nur den Strom und den Handler.
  static void LiesZeilen(std::shared_ptr<base::IBytestrom> strom, Zeilenhandler handler);

  // Zerlegt Bytes in Zeilen, Stück für Stück.
  class Zerleger {
   public:
    explicit Zerleger(Zeilenhandler handler) : handler_(std::move(handler)) {}
    void Fuege(std::string_view bytes);
    void Ende();

   private:
    void Gib();
    Zeilenhandler handler_;
    std::string zeile_;
    bool ueberlauf_ = false;
  };

  class Drossel {
   public:
    static constexpr std::int32_t kMaxJeFenster = 10000;
    static constexpr base::Dauer kFenster = std::chrono::seconds(60);

    explicit Drossel(const base::IUhr& uhr) : uhr_(uhr) {}
    // Zählt eine Zeile; true, wenn sie durch darf. hinweis wird true für die erste abgewiesene.
    bool Durch(bool& hinweis);
    static std::string Hinweis();

   private:
    const base::IUhr& uhr_;
    std::mutex sperre_;
    bool begonnen_ = false;
    base::MonotonZeit beginn_{};
    std::int32_t anzahl_ = 0;
  };
};

}  // namespace velmor::studio::core
