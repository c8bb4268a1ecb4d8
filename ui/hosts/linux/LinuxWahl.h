#pragma once

// Die Entscheidungen des Linux-Hosts, die keinen Bildschirm brauchen: welches Rückende er nimmt
// und wie er das Aussehen des Desktops liest. Alles hier sind reine Funktionen über der Umgebung
// und den Fabriken, die der Aufrufer hineingibt.
//
// Wayland gewinnt nur, wo der Compositor die Fensterrahmen selbst zeichnet oder Wayland verlangt
// ist; sonst nimmt der Host einen X-Server, der antwortet (etwa den Kompatibilitätsserver des
// Compositors), und Wayland ohne Rahmen bleibt die letzte Wahl.

#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/Fehler.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

enum class LinuxWeg : std::uint8_t { Keiner = 0, Wayland = 1, X11 = 2 };

class LinuxWahl {
 public:
  LinuxWahl() = delete;
  using Umgebung = std::function<std::optional<std::string>(const std::string& name)>;
  using Datei = std::function<std::optional<std::string>(const std::string& pfad)>;
  // Eine Abfrage wie "org.gnome.desktop.interface color-scheme"; nichts bei Fehler oder Frist.
  using Gsettings = std::function<std::optional<std::string>(const std::string& abfrage)>;

  static constexpr std::string_view kNiemand =
      "Weder Wayland noch X11 ist erreichbar (WAYLAND_DISPLAY, DISPLAY).";

  // Fehlende Funktionen ergeben ArgumentNullFehler ("umgebung", "datei", "gsettings").
  static SystemDarstellung LeseDarstellung(const Umgebung& umgebung, const Datei& datei,
                                           const Gsettings& gsettings);

  // backend ist der ungetrimmte Wert von VELMOR_UI_BACKEND; nur "x11" und "wayland" (ASCII ohne
  // Rücksicht auf Gross und Klein) erzwingen etwas.
  static LinuxWeg WaehleWeg(const std::optional<std::string>& backend, bool hatWayland, bool waylandHatRahmen,
                            bool hatX11);
  static bool Ist(const std::optional<std::string>& backend, std::string_view name) noexcept;

  // Ruft die Fabrik; jeder Fehler ausser Speichermangel wird zur Zeile
  // „name: Typname: Meldung“ in fehler, und das Ergebnis ist nichts.
  template <class V>
  static std::unique_ptr<V> Versuche(const std::function<std::unique_ptr<V>()>& lade, std::string_view name,
                                     std::vector<std::string>& fehler) {
    try {
      return lade();
    } catch (const std::bad_alloc&) {
      throw;
    } catch (const std::exception& e) {
      fehler.push_back(Zeile(name, e));
      return nullptr;
    }
  }

  template <class W, class X>
  struct Wahl {
    std::unique_ptr<W> wayland;
    std::unique_ptr<X> x11;
    LinuxWeg weg = LinuxWeg::Keiner;
  };

  // Versucht die Rückenden in der Reihenfolge der Wahl; was nicht gewählt wird, wird gleich
  // entsorgt (Dispose). Ohne Ergebnis UngueltigeOperationFehler mit kNiemand und den gesammelten
  // Zeilen.
  template <class W, class X>
  static Wahl<W, X> Verbinde(const std::optional<std::string>& backend, bool hatWayland, bool hatX11,
                             const std::function<std::unique_ptr<W>()>& ladeWayland,
                             const std::function<std::unique_ptr<X>()>& ladeX11,
                             const std::function<bool(W&)>& hatRahmen) {
    if (!ladeWayland)
      throw base::ArgumentNullFehler("ladeWayland");
    if (!ladeX11)
      throw base::ArgumentNullFehler("ladeX11");
    if (!hatRahmen)
      throw base::ArgumentNullFehler("hatRahmen");
    std::vector<std::string> fehler;
    const bool erzwingeX11 = Ist(backend, "x11");
    const bool erzwingeWayland = Ist(backend, "wayland");
    Wahl<W, X> wahl;
    if (hatWayland && !(erzwingeX11 && hatX11))
      wahl.wayland = Versuche(ladeWayland, "Wayland", fehler);
    const bool rahmen = wahl.wayland && hatRahmen(*wahl.wayland);
    if (hatX11 && (!wahl.wayland || (!rahmen && !erzwingeWayland)))
      wahl.x11 = Versuche(ladeX11, "X11", fehler);
    wahl.weg = WaehleWeg(backend, wahl.wayland != nullptr, rahmen, wahl.x11 != nullptr);
    if (wahl.wayland && wahl.weg != LinuxWeg::Wayland) {
      wahl.wayland->Dispose();
      wahl.wayland.reset();
    }
    if (wahl.x11 && wahl.weg != LinuxWeg::X11) {
      wahl.x11->Dispose();
      wahl.x11.reset();
    }
    if (wahl.weg == LinuxWeg::Keiner)
      throw base::UngueltigeOperationFehler(Niemand(fehler));
    return wahl;
  }

  static std::string Zeile(std::string_view name, const std::exception& fehler);
  static std::string Niemand(const std::vector<std::string>& fehler);
};

}  // namespace velmor::ui
