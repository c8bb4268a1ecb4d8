#pragma once

// Das Zeichnen eines Fensters: Layout der Wurzel, Aufnahme des Baums in eine wiederverwendete
// Zeichenliste und Rastern der schmutzigen Teile in die Pixelfläche des Fensters. Ein Bild ergibt
// höchstens kTeile Rechtecke, je Teil des Schmutzbereichs der Wurzel eines; Teile, die in Pixeln
// zusammen nicht mehr Fläche haben als getrennt, werden eins. Jedes Rechteck wird für sich gefüllt,
// aufgenommen und gerastert. Aufnahmekontext, Liste und das Feld des Ergebnisses bleiben über alle
// Bilder dieselben; die Fläche bleibt, solange sich ihre Grösse nicht ändert.
//
// Grenzen. Logische Grössen über 100000 oder nicht endliche, Skalierungen ausserhalb 0,25 bis 16
// und Flächen über 65536 Pixel je Seite oder 132 710 400 Pixel insgesamt erreichen den
// Rasterisierer nie; das Ergebnis ist immer in die Fläche geschnitten.
//
// Fehler beim Zeichnen meldet sie einmal an die Anwendung; behandelt ein Handler ihn, endet das Bild
// ohne Rechteck, sonst verlässt er Zeichne. Das nächste Bild malt dann die ganze Fläche.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "graphics/Color.h"
#include "graphics/DrawingContext.h"
#include "graphics/DrawingList.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Rasterisierer.h"
#include "graphics/Rect.h"
#include "ui/core/Ref.h"
#include "ui/core/Thickness.h"

namespace velmor::ui {

class UIElement;

class Darstellung {
 public:
  static constexpr double kMaxLogisch = 100000;
  static constexpr std::int32_t kMaxSeite = 65536;
  static constexpr double kMinSkalierung = 0.25;
  static constexpr double kMaxSkalierung = 16;
  static constexpr double kPixelgrenze = 1048576;
  static constexpr std::int32_t kTeile = 8;

  struct Pixelgroesse {
    std::int32_t Breite = 0;
    std::int32_t Hoehe = 0;
    friend bool operator==(const Pixelgroesse&, const Pixelgroesse&) noexcept = default;
  };

  // ArgumentNullFehler „wurzel“. Ohne Hintergrund deckend weiss.
  Darstellung(const Ref<UIElement>& wurzel, std::optional<graphics::Color> hintergrund);
  Darstellung(const Darstellung&) = delete;
  Darstellung& operator=(const Darstellung&) = delete;

  // Ein Bild in logischer Grösse und Skalierung; das Ergebnis (höchstens kTeile Rechtecke in
  // Gerätepixeln) gilt bis zum nächsten Aufruf. Nur auf dem Thread der Wurzel.
  std::span<const graphics::PixelRechteck> Zeichne(double breite, double hoehe, double skalierung);
  // Wirft Fläche und Zwischenspeicher des Rasterisierers weg; das nächste Bild malt alles.
  void GibFrei();
  // Leert nur die Zwischenspeicher des Rasterisierers.
  void Entlaste();

  // Nach dem Zeigen über ein Fenster, das tauscht (IHostWindow::ZeigeUndTausche), hält die Fläche in
  // den gezeigten Rechtecken das vorige Bild; gezeichnet wird trotzdem nur in die neuen Rechtecke.
  const graphics::PixelFlaeche* Flaeche() const noexcept { return flaeche_.get(); }
  graphics::PixelFlaeche* Flaeche() noexcept { return flaeche_.get(); }
  bool LayoutGueltig() const noexcept { return layoutGueltig_; }
  bool AllesNeu() const noexcept { return allesNeu_; }
  const graphics::Rasterisierer& Raster() const noexcept { return raster_; }

  // Endlich und über 0 bleibt (höchstens 100000), alles andere wird 0.
  static double Endlich(double x) noexcept;
  // Jede Seite gerade gerundet (Hälften zur geraden Zahl) und auf 0 bis 65536 gehalten; mehr als
  // 132 710 400 Pixel kürzen die Höhe.
  static Pixelgroesse Pixelmass(double breite, double hoehe) noexcept;
  // Ein logisches Rechteck in Gerätepixeln mit einem Pixel Rand je Seite gegen Kantenglättung;
  // NaN gibt ein Rechteck, das jede Fläche deckt.
  static graphics::PixelRechteck InPixel(const graphics::Rect& rechteck, double skalierung) noexcept;
  // Das Rechteck muss in der Fläche liegen.
  static void Fuelle(graphics::PixelFlaeche& flaeche, const graphics::PixelRechteck& rechteck,
                     std::uint32_t pixel) noexcept;

 private:
  void VerwirfAufnahme() noexcept;

  Ref<UIElement> wurzel_;
  graphics::Rasterisierer raster_;
  std::unique_ptr<graphics::DrawingContext> kontext_;
  std::shared_ptr<graphics::DrawingList> liste_;
  std::array<graphics::PixelRechteck, kTeile> rechtecke_{};
  std::vector<graphics::Rect> teile_;
  std::unique_ptr<graphics::PixelFlaeche> flaeche_;
  std::uint32_t hintergrund_;
  bool allesNeu_ = true;
  bool layoutGueltig_ = true;
  bool aufnahmeOffen_ = false;
};

// Die Einzüge eines Fensters (sicherer Bereich, Bildschirmtastatur), bereinigt gegen seine Grösse:
// nichts Negatives, nichts Nicht-Endliches, und zusammen nie mehr als das Fenster.
class Fenstereinzuege {
 public:
  static constexpr double kMax = 100000;

  struct Begrenzung {
    Thickness Einzuege;
    Thickness Tastatur;
    friend bool operator==(const Begrenzung&, const Begrenzung&) noexcept = default;
  };

  Fenstereinzuege() = delete;

  static Begrenzung Begrenzt(const Thickness& einzuege, const Thickness& tastatur,
                             graphics::Size groesse) noexcept;
  // Links und oben gegen die ganze Seite, rechts und unten gegen den Rest.
  static Thickness Begrenze(const Thickness& t, double breite, double hoehe) noexcept;
  static Thickness Normiert(const Thickness& t) noexcept;
  // min(x, max) für endliche x über 0, sonst 0.
  static double Seite(double x, double max) noexcept;
  static double Kante(double x) noexcept { return Darstellung::Endlich(x); }
};

}  // namespace velmor::ui
