#pragma once

// Das Panel der ListView: die angezeigten Elemente als Zeilen über die ganze Breite (ohne Ansicht
// und unter einer GridView) oder als Raster gleicher Zellen (IconView, TileView), jede Gruppe unter
// einem Kopf fester Höhe, zugeklappte Gruppen ohne Zeilen. Es plant je Messen die Abschnitte (einer
// je Gruppe, sonst einer für alles), verwirklicht nur die Container im Sichtfeld und kZusatzzeilen
// Zeilen darüber und darunter, höchstens kMaxContainer je Durchgang, und führt sie mit dem letzten
// Durchgang in Indexfolge zusammen: was im Fenster bleibt, bleibt verwirklicht, was es verlässt,
// geht in den Vorrat (höchstens Spalten × kVorratZeilen). Es rollt sich als Inhalt des
// Bildlaufbereichs selbst und beantwortet die Tastenfragen der Liste.
//
// Alle Lagen sind Inhaltskoordinaten; gezeichnet wird um den Versatz verschoben.

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "graphics/Rect.h"
#include "ui/controls/items/VirtualizingPanel.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

class ListView;
class ListViewGroupHeader;

class ListViewPanel : public VirtualizingPanel, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr double kKopfhoehe = 28;
  static constexpr std::int32_t kZusatzzeilen = 2;
  static constexpr std::int32_t kMaxContainer = 2000;
  static constexpr std::int32_t kVorratZeilen = 6;
  static constexpr double kZeilenbreiteOhneGrenze = 400;
  static constexpr double kZellenOhneGrenze = 4;
  static constexpr double kZeilenOhneGrenze = 2000;

  struct Abschnitt {
    std::int32_t Gruppe = -1;
    std::int32_t Start = 0;
    std::int32_t Anzahl = 0;
    bool Kopf = false;
    bool Zu = false;
    double Oben = 0;
    std::int32_t Zeilen = 0;
    friend bool operator==(const Abschnitt&, const Abschnitt&) = default;
  };

  struct Eintrag {
    std::int32_t Index = -1;
    Ref<UIElement> Container;
    graphics::Rect Lage;
    friend bool operator==(const Eintrag& a, const Eintrag& b) noexcept {
      return a.Index == b.Index && a.Container == b.Container && a.Lage == b.Lage;
    }
  };

  struct Platz {
    bool Gefunden = false;
    double X = 0, Y = 0, Breite = 0, Hoehe = 0;
  };

  struct Zellen {
    double Breite = 0, Hoehe = 0;
    bool Raster = false;
  };

  ListViewPanel();

  graphics::Size ExtentSize() const override { return gemeldet_; }
  graphics::Point Offset() const override { return {versatzX_, versatzY_}; }
  void SetOffset(graphics::Point versatz) override;

  Ref<UIElement> ContainerFuerIndex(std::int32_t index) override;
  std::int32_t IndexVonContainer(const UIElement* container) override;
  void BringIndexIntoView(std::int32_t index) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void HostVerloren() override;

  const std::vector<Eintrag>& Aktive() const noexcept { return aktiv_; }
  const std::vector<Abschnitt>& Abschnitte() const noexcept { return abschnitte_; }
  const std::vector<Ref<ListViewGroupHeader>>& Koepfe() const noexcept { return koepfe_; }
  std::int32_t BenutzteKoepfe() const noexcept { return benutzteKoepfe_; }
  double Zeilenhoehe() const noexcept { return zeilenhoehe_; }
  std::int32_t Spalten() const noexcept { return spalten_; }
  std::int32_t Ausstehend() const noexcept { return ausstehend_; }
  graphics::Size Sichtfeld() const noexcept { return {sichtB_, sichtH_}; }
  // Vergisst die Zeilenhöhe und misst neu.
  void VergissZeilenhoehe();

  bool IstRaster() const;
  Zellen Anordnung() const;
  Platz Lage(std::int32_t index) const;
  std::int32_t AbschnittVon(std::int32_t index) const;
  std::int32_t AbschnittBei(double y) const;
  bool Sichtbar(std::int32_t index) const;
  std::int32_t Weiter(std::int32_t index, std::int32_t schritt) const;
  std::int32_t Nachbar(std::int32_t index, Key taste) const;
  std::int32_t Seitenziel(std::int32_t index, bool runter) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  Ref<ListView> Liste() const;
  std::int32_t Anzahl() const;
  void Plane(std::int32_t anzahl, double h);
  double ZeilenHoehe(std::int32_t anzahl, double breite);
  void Realisiere(bool zellen, double zellbreite, double d);
  void ZeigeKopf(const Abschnitt& a);
  void GibAlle();
  void Klemme();

  std::vector<Eintrag> aktiv_;
  std::vector<Eintrag> naechste_;
  std::vector<Abschnitt> abschnitte_;
  std::vector<Ref<ListViewGroupHeader>> koepfe_;
  std::vector<graphics::Rect> kopfLagen_;
  std::int32_t benutzteKoepfe_ = 0;
  double versatzX_ = 0, versatzY_ = 0;
  double sichtB_ = 0, sichtH_ = 0;
  double ausdehnungB_ = 0, ausdehnungH_ = 0;
  double zeilenhoehe_ = std::numeric_limits<double>::quiet_NaN();
  double zellbreite_ = 0;
  std::int32_t spalten_ = 1;
  std::int32_t ausstehend_ = -1;
  graphics::Size gemeldet_{0, 0};
};

std::string Druckform(const ListViewPanel::Abschnitt& a);
std::string Druckform(const ListViewPanel::Eintrag& e);

}  // namespace velmor::ui
