#pragma once

// Die Layouts des ItemsRepeater: sie legen fest, welche Elemente ein Durchgang verwirklicht und wo
// sie liegen. Ein Layout kennt keinen Repeater; es bekommt je Messen einen LayoutKontext mit den
// Zahlen des Durchgangs und dem Zustand, den der Repeater für genau dieses Layout hält. So kann ein
// Layout mehreren Repeatern dienen, ohne einen von ihnen zu halten: Geaendert erreicht sie über ihre
// Abonnements, die mit ihnen enden.
//
// StackLayout stapelt senkrecht oder waagrecht mit Abstand, misst Elemente unbekannter Grösse in den
// Zeilenhöhenindex und verwirklicht höchstens kMaxJeDurchgang Elemente je Durchgang.

#include <cstdint>
#include <limits>
#include <memory>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/VelmorObject.h"
#include "ui/layout/Layouttypen.h"
#include "ui/layout/Zeilenhoehen.h"

namespace velmor::ui {

class ItemsRepeater;

// Der Zustand, den ein Repeater für sein aktuelles Layout hält.
class LayoutZustand {
 public:
  virtual ~LayoutZustand() = default;
};

// Die Zahlen eines Messens zwischen Repeater und Layout; Längen entlang der Stapelachse, Quer
// quer dazu.
struct LayoutKontext {
  ItemsRepeater* Besitzer = nullptr;
  LayoutZustand* Zustand = nullptr;
  double Quer = 0;
  double Versatz = 0;
  double Sicht = 0;
  double Vorlauf = 0;
  double Ausdehnung = 0;
  double Quermass = 0;
  std::int32_t Anzahl = 0;
  std::int32_t Ziel = -1;
  bool Waagrecht = false;

  double FensterBis() const noexcept { return Versatz + Sicht + Vorlauf; }
  void BegrenzeVersatz() noexcept;
  void Zeige(double von, double bis) noexcept;
};

class VirtualizingLayout : public VelmorObject {
  VELMOR_TYP()
 public:
  // Nach jeder Änderung einer Eigenschaft des Layouts.
  base::Abonnierbar<VirtualizingLayout&, const EventArgs&>& Geaendert() noexcept { return geaendert_; }

  // Die drei Operationen für den Repeater, in dieser Reihenfolge.
  virtual std::unique_ptr<LayoutZustand> NeuerZustand() const = 0;
  virtual void Miss(LayoutKontext& kontext) = 0;
  // index: das erste geänderte Element, -1 für alle.
  virtual void ElementeGeaendert(LayoutZustand* zustand, std::int32_t index) = 0;

  virtual bool IstWaagrecht() const { return false; }

 protected:
  // Speichert einen geänderten Wert und meldet Geaendert; NaN gleicht NaN.
  void Setze(double& feld, double wert);
  void Setze(bool& feld, bool wert);
  void MeldeGeaendert();

 private:
  base::Ereignis<VirtualizingLayout&, const EventArgs&> geaendert_;
};

class StackLayout final : public VirtualizingLayout {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxJeDurchgang = 2000;

  class Zustand final : public LayoutZustand {
   public:
    Zeilenhoehen Zeilen;
    double ErsteGroesse = std::numeric_limits<double>::quiet_NaN();
  };

  double Spacing() const noexcept { return spacing_; }
  void SetSpacing(double wert);
  ui::Orientation Orientation() const noexcept { return orientation_; }
  void SetOrientation(ui::Orientation wert);

  std::unique_ptr<LayoutZustand> NeuerZustand() const override;
  void Miss(LayoutKontext& kontext) override;
  void ElementeGeaendert(LayoutZustand* zustand, std::int32_t index) override;
  bool IstWaagrecht() const override { return orientation_ == ui::Orientation::Horizontal; }

 private:
  double spacing_ = 0;
  ui::Orientation orientation_ = ui::Orientation::Vertical;
};

}  // namespace velmor::ui
