#pragma once

// Ein Platz im Elementbaum für eine Ansicht, die der Host selbst zeichnet (eine Webseite, ein
// Video). Das Element meldet sich beim Anordnen bei der Eingabeverwaltung seines Fensters; die ruft
// nach jedem Layout Nachfuehren: beim ersten Mal wird die Ansicht beim Host bestellt (einmal je
// Anmeldung), danach bekommt sie Lage, Beschnitt und Sichtbarkeit, aber nur, wenn sich eins davon
// geändert hat. Verlässt das Element sein Fenster, trennt es sich beim nächsten Bild und gibt die
// Ansicht zurück (verworfen wird sie in jedem Fall). Ohne Ansicht zeichnet es einen grauen Platzhalter
// mit seiner Beschriftung.
//
// Fehler beim Bestellen, Platzieren und Trennen gehen an Anwendung::MeldeAusnahme; behandelt geht
// es weiter (beim Bestellen ohne Ansicht), sonst laufen sie hinaus, nachdem der Zustand stimmt.

#include <cstdint>
#include <memory>

#include "graphics/Rect.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::text {
class TextLayout;
}

namespace velmor::ui {

class ISystemansicht;

// Was die Ansicht zuletzt bekam oder bekommen soll, in Koordinaten der Fensterwurzel.
struct Ansichtslage {
  bool Sichtbar = false;
  graphics::Rect Bereich;
  graphics::Rect Ausschnitt;

  // NaN gleicht NaN.
  bool Gleich(const Ansichtslage& andere) const noexcept;
};

class NativeControlHost : public FrameworkElement, public ISystemansichtWirt {
  VELMOR_TYP()
 public:
  // Ersatz für eine unendliche verfügbare Breite und Höhe.
  static constexpr double kStandardBreite = 320;
  static constexpr double kStandardHoehe = 240;
  // So viele Elemente sieht die Lage an: das Element und seine Vorfahren bis zur Wurzel.
  static constexpr std::int32_t kMaxVorfahren = 1024;

  NativeControlHost();
  ~NativeControlHost() override;

  bool Nachfuehren(EingabeVerwaltung& verwaltung) override;
  void Trenne() override;
  // Die Fläche, die die Ansicht decken muss, und der Teil davon, der sichtbar sein darf.
  // (Lage() ist schon das angeordnete Rechteck jedes Visual.)
  Ansichtslage AnsichtsLage() const;

  const std::shared_ptr<ISystemansicht>& Ansicht() const noexcept { return ansicht_; }
  bool IstAngemeldet() const noexcept { return verwaltung_ != nullptr; }
  bool HatBestellt() const noexcept { return bestellt_; }
  const Ansichtslage& LetzteLage() const noexcept { return letzte_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;

  // Einmal, wenn der Host für das Element eine Ansicht erzeugt hat.
  virtual void Verbunden(const std::shared_ptr<ISystemansicht>& ansicht) { (void)ansicht; }
  // Wenn die Ansicht gelöst wird, bevor sie verworfen wird.
  virtual void Getrennt(const std::shared_ptr<ISystemansicht>& ansicht) { (void)ansicht; }
  // Die Art der Ansicht, die das Element beim Host bestellt (IHostSystemansichten::kWeb, kMedien).
  virtual std::uint8_t Ansichtsart() const;
  // Die Beschriftung des Platzhalters.
  virtual std::u16string_view Platzhaltertext() const { return u"WebView"; }

 private:
  EingabeVerwaltung* verwaltung_ = nullptr;
  bool bestellt_ = false;
  std::shared_ptr<ISystemansicht> ansicht_;
  std::shared_ptr<text::TextLayout> beschriftung_;
  Ansichtslage letzte_;
};

}  // namespace velmor::ui
