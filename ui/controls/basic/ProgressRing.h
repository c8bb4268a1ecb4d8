#pragma once

// Der Fortschrittsring: ein voller Kreis als Bahn (PART_Bahn) und darüber ein Bogen (PART_Bogen),
// beide ein Path der Vorlage und beide verlangt. Bestimmt zeigt der Bogen den Anteil von Value im
// Uhrzeigersinn ab oben; unbestimmt dreht er sich alle 2000 ms einmal, während seine Länge in 32
// Stufen von 0,1 auf 0,7 des Kreises wächst und wieder schrumpft. Inaktiv sind beide Teile
// verborgen; bei weniger Bewegung steht ein Viertelbogen still.
//
// Kosten. Die 32 Bögen der Bewegung und der Viertelbogen entstehen einmal je Grösse; ein Bild der
// Bewegung tauscht nur Geometrie und Drehung. Der Bogen des Werts wird nur bei neuem Anteil neu
// gebaut, und jeder Teil wird nur geschrieben, wenn sich sein Wert ändert. Die Bahn kommt jedes Bild
// mit derselben Geometrie, demselben Stift und derselben Matrix: der Rasterisierer malt sie aus ihrer
// gemerkten Deckung (graphics/Strichcache.h); den drehenden Bogen rechnet er jedes Bild neu.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "ui/controls/basic/Fortschrittslauf.h"
#include "ui/controls/basic/RangeBase.h"

namespace velmor::ui {

class Path;

class ProgressRing : public RangeBase {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kStufen = 32;

  static inline const VelmorProperty<bool>* IsActiveProperty;
  static inline const VelmorProperty<bool>* IsIndeterminateProperty;

  using Lauf = Fortschrittslauf<ProgressRing>;
  using Peerbauer = std::function<Ref<AutomationPeer>(ProgressRing&)>;
  // Eingetragen von der Bibliothek der Peers; leer: der Elementpeer.
  static Peerbauer& PeerHaken();

  // Der Kreis ohne Background: durchscheinendes Grau.
  static const PinselRef& Grau();

  ProgressRing();
  ~ProgressRing() override;

  // Folgt dem Wunsch nach weniger Bewegung und den Grenzen des Bereichs: ein Wechsel ordnet neu an
  // (eine neue Grenze ändert den Anteil auch bei gleichem Value).
  void NachDemBau();

  bool IsActive() const { return GetValue(IsActiveProperty); }
  void SetIsActive(bool w) { VelmorObject::SetValue(IsActiveProperty, w); }
  bool IsIndeterminate() const { return GetValue(IsIndeterminateProperty); }
  void SetIsIndeterminate(bool w) { VelmorObject::SetValue(IsIndeterminateProperty, w); }
  using RangeBase::SetValue;
  using VelmorObject::SetValue;

  bool Schritt(std::int64_t zeit);
  bool IstSichtbar() const { return GanzSichtbar(this); }

  // Die Geometrie für die Grösse des Kreisteils.
  static double Dicke(double breite, double hoehe) noexcept;
  static double Radius(double breite, double hoehe) noexcept;
  // Ein offener Bogen des Anteils ab oben im Uhrzeigersinn aus höchstens viertelkreisgrossen
  // kubischen Stücken; keiner für Radius oder Anteil ≤ 0, der volle Kreis ab 1.
  static GeometrieRef Bogen(double breite, double hoehe, double anteil);
  // Die Länge des Bogens der Stufe i als Anteil des Kreises.
  static double Laenge(std::int32_t stufe) noexcept;

  void Baue(double breite, double hoehe);
  void Zeige(const GeometrieRef& bogen, double laenge, double winkel, double breite, double hoehe);
  void ZeigeBestimmt(double breite, double hoehe);

  double Phase() const noexcept { return phase_; }
  double GezeigteLaenge() const noexcept { return laenge_; }
  double GezeigterWinkel() const noexcept { return winkel_; }
  const GeometrieRef& Stufenbogen(std::int32_t stufe) const { return boegen_.at(stufe); }
  const GeometrieRef& Viertelbogen() const noexcept { return viertel_; }
  const std::shared_ptr<Lauf>& Laeufer() const noexcept { return lauf_; }
  const Ref<Path>& Kreisteil() const noexcept { return bahn_; }
  const Ref<Path>& Bogenteil() const noexcept { return bogen_; }

 protected:
  void SichtbarWieder() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  void OnValueChanged(double alt, double neu) override;

 private:
  static void Einrichten();
  static void ArtGeaendert(VelmorObject& o, const bool& alt, const bool& neu);

  std::shared_ptr<Lauf> lauf_;
  Neuordnung neuordnung_;
  std::array<GeometrieRef, kStufen> boegen_;
  GeometrieRef viertel_;
  GeometrieRef wertBogen_;
  double wertAnteil_ = -1;
  Ref<Path> bahn_;
  Ref<Path> bogen_;
  std::int64_t start_ = -1;
  double phase_ = 0;
  double winkel_ = 0;
  double laenge_ = 0;
  double gebautBreite_ = -1;
  double gebautHoehe_ = -1;
};

}  // namespace velmor::ui
