#pragma once

// Der Streifen der Zeilenköpfe am linken Rand des Zeilenbereichs: je sichtbarer Zeile ihre Nummer
// (mit ShowRowNumbers), die Auswahlfarbe und ein Balken für die aktuelle Zeile. Drücke und Ziehen
// darauf werden zu Zeilenkopfgesten des Gitters. Der Streifen hat keine eigenen Zeilen: er liest
// Lage und Höhe jeder Zeile aus dem Zeilenbereich und rollt so mit ihm.
//
// Höchstens 1 001 Nummern auf einmal, nur für verwirklichte Zeilen im Streifen; die Breite wird nur
// neu gemessen, wenn die Zeilenzahl eine Ziffer gewinnt oder verliert.

#include <array>
#include <cstdint>
#include <vector>

#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class DataGrid;
class DataGridZeilenbereich;
class Zelltext;

class DataGridZeilenkoepfe : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxNummern = 1001;
  static constexpr double kMindestbreite = 20;
  static constexpr double kRand = 4;

  DataGridZeilenkoepfe(DataGrid& gitter, DataGridZeilenbereich& zeilenbereich);
  // Von Neu gerufen: hängt den Probetext an.
  void NachDemBau();

  // Die Breite, die der Zeilenbereich für den Streifen freihält.
  double Breite();
  // Verteilt die Nummern auf die sichtbaren verwirklichten Zeilen und ordnet sie an.
  void ZeigeNummern(double breite, double hoehe);
  void OrdneNummern(double breite);

  // Für Tests: wie viele Nummern stehen und welche Zeile jede zeigt.
  std::int32_t NummernBenutzt() const noexcept { return benutzt_; }
  std::int32_t ZeileDerNummer(std::int32_t i) const noexcept { return gezeigt_[static_cast<std::size_t>(i)]; }
  const Zelltext& Nummer(std::int32_t i) const noexcept { return *nummern_[static_cast<std::size_t>(i)]; }
  bool ZiehtUeberKoepfe() const noexcept { return static_cast<bool>(bewegt_); }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void OnRender(graphics::DrawingContext& kontext) override;
  bool HitTestCore(double x, double y) override;
  graphics::Rect Trefferbereich() const override {
    return graphics::Rect{0, 0, Endlage().Width, Endlage().Height};
  }

 private:
  static void Einrichten();
  void Gedrueckt(PointerEventArgs& args);
  void Bewegt(PointerEventArgs& args);
  void Losgelassen(PointerEventArgs& args);
  void HoereAuf();

  DataGrid* gitter_;
  DataGridZeilenbereich* zeilenbereich_;
  std::vector<Ref<Zelltext>> nummern_;
  std::array<std::int32_t, kMaxNummern> gezeigt_{};
  Ref<Zelltext> probe_;
  RoutedEventHandler<> bewegt_;
  std::uint32_t zeiger_ = 0;
  double probeBreite_ = 0;
  std::int32_t benutzt_ = 0;
  std::int32_t ziffern_ = -1;
};

}  // namespace velmor::ui
