#pragma once

// Das Aussehen des Desktops für die Oberfläche: Akzentfarbe, dunkler Modus, hoher Kontrast,
// Systemschrift und reduzierte Bewegung, zusammengeführt aus den Einstellungen von GNOME
// (gsettings), GTK 3 (settings.ini), KDE (kdeglobals) und GTK_THEME in fester Rangfolge. Alles
// Gelesene ist fremde Eingabe: unlesbare oder zu lange Werte lassen den früheren Wert stehen.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "graphics/Color.h"
#include "ui/hosts/Host.h"
#include "ui/hosts/linux/LinuxWahl.h"

namespace velmor::ui {

// Die rohen Antworten von gsettings, je eine Abfrage.
struct GnomeWerte {
  std::optional<std::string> farbschema;
  std::optional<std::string> akzentfarbe;
  std::optional<std::string> schriftname;
  std::optional<std::string> hoherKontrast;
};

class LinuxDarstellung {
 public:
  LinuxDarstellung() = delete;

  static constexpr int kAndere = 0, kGnome = 1, kKde = 2;
  static constexpr std::size_t kMaxIniZeilen = 10000;
  static constexpr std::size_t kMaxFamilie = 256;  // UTF-16-Einheiten

  static int Desktop(const std::optional<std::string>& wert);
  static SystemDarstellung Ermittle(int desktop, const GnomeWerte& gnome,
                                    const std::optional<std::string>& kdeglobals,
                                    const std::optional<std::string>& gtkEinstellungen,
                                    const std::optional<std::string>& gtkThema,
                                    const std::optional<std::string>& animationen);

  using Ini = std::map<std::string, std::string, std::less<>>;
  static Ini LeseIni(const std::optional<std::string>& text, std::string_view abschnitt);
  static std::optional<graphics::Color> LeseRgb(std::string_view wert);
  static double Helligkeit(graphics::Color farbe) noexcept;
  static std::string Familie(std::string_view name);
  static std::optional<std::string> Ohne(const std::optional<std::string>& wert);
  static std::optional<graphics::Color> GnomeAkzent(std::string_view name) noexcept;
};

// Hält das zuletzt bekannte Aussehen und liest es auf Anstoss im Hintergrund neu; höchstens ein
// Neulesen zugleich. Pruefe und die Rückkehr laufen auf dem UI-Thread.
class DarstellungsAbo {
 public:
  using Arbeit = std::function<void()>;
  DarstellungsAbo(std::function<SystemDarstellung()> lies, std::function<void(Arbeit)> starte,
                  std::function<void(Arbeit)> zurueck,
                  std::function<void(const SystemDarstellung&)> geaendert,
                  std::optional<SystemDarstellung> aktuell = std::nullopt);
  void Pruefe();
  bool Uebernimm(const SystemDarstellung& neu);
  const std::optional<SystemDarstellung>& Aktuell() const noexcept { return zustand_->aktuell; }
  bool Laeuft() const noexcept { return zustand_->laeuft; }

 private:
  // Geteilt mit der laufenden Hintergrundarbeit, damit ein spät zurückkehrendes Ergebnis kein
  // abgebautes Abo berührt.
  struct Zustand {
    std::function<SystemDarstellung()> lies;
    std::function<void(Arbeit)> starte;
    std::function<void(Arbeit)> zurueck;
    std::function<void(const SystemDarstellung&)> geaendert;
    std::optional<SystemDarstellung> aktuell;
    bool laeuft = false;
  };
  static bool Uebernimm(Zustand& z, const SystemDarstellung& neu);
  std::shared_ptr<Zustand> zustand_;
};

// Der Massstab der Anzeige und die Umrechnung zwischen Pixeln und logischen Einheiten.
class Plattformmass {
 public:
  static constexpr double kMin = 0.25, kMax = 16;
  static constexpr std::int32_t kMaxKante = 16384;
  static double Begrenze(double skalierung) noexcept;
  static double Endlich(double wert) noexcept;
  static std::int32_t Kante(double wert) noexcept;
  static std::pair<std::int32_t, std::int32_t> InPixel(double breite, double hoehe,
                                                       double skalierung) noexcept;
  static std::pair<double, double> InEinheiten(double breite, double hoehe, double skalierung) noexcept;
};

class LinuxMass {
 public:
  static constexpr std::size_t kMaxZeilen = 10000;
  // Aus den X-Ressourcen (Xft.dpi: 144 ergibt 1,5).
  static double AusXftDpi(const std::optional<std::string>& ressourcen);
  // Aus dem Wayland-Wert in 120steln.
  static double AusFraktional(double wert) noexcept;
};

}  // namespace velmor::ui
