#pragma once

// Das senkrechte Listenpanel der Listen, Kombinationsfelder und Bäume. Es verwirklicht die
// sichtbaren Zeilen und je Seite Puffer weitere (höchstens kMaxSichtbar sichtbare je Durchgang),
// misst Zeilen unbekannter Höhe und trägt sie in den Zeilenhöhenindex ein, hält die erste sichtbare
// Zeile ruhig, während Höhen bekannt werden (oder das Ende, wenn die Sicht dort stand), und rollt
// sich als Inhalt eines Bildlaufbereichs selbst (IScrollInhalt).
//
// Ein Messen kostet höchstens drei Durchgänge über das Fenster, gleich wie lang die Liste ist; die
// Lagen der Zeilen kommen aus dem dünnen Höhenindex. Mit fester Zeilenhöhe wird nichts gemessen und
// ein Durchgang genügt.

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "ui/controls/items/VirtualizingPanel.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/Zeilenhoehen.h"

namespace velmor::ui {

class VirtualizingStackPanel : public VirtualizingPanel, public IScrollInhalt {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSichtbar = 1000;
  static constexpr std::int32_t kMaxPuffer = 1000;
  static constexpr std::int32_t kMaxDurchgaenge = 3;

  static inline const VelmorProperty<double>* ZeilenhoeheProperty;
  static inline const VelmorProperty<std::int32_t>* PufferProperty;

  struct Eintrag {
    std::int32_t Index = -1;
    Ref<UIElement> Container;
    friend bool operator==(const Eintrag&, const Eintrag&) = default;
  };

  VirtualizingStackPanel();

  double Zeilenhoehe() const { return GetValue(ZeilenhoeheProperty); }
  void SetZeilenhoehe(double w) { SetValue(ZeilenhoeheProperty, w); }
  std::int32_t Puffer() const { return GetValue(PufferProperty); }
  void SetPuffer(std::int32_t w) { SetValue(PufferProperty, w); }

  double WirksameZeilenhoehe() const noexcept {
    return wirksameHoehe_ == wirksameHoehe_ ? wirksameHoehe_ : 0;
  }
  double Gesamthoehe();
  const std::vector<Eintrag>& Aktiv() const noexcept { return aktiv_; }
  double Sicht() const noexcept { return sicht_; }
  std::int32_t ZielIndex() const noexcept { return zielIndex_; }
  const Zeilenhoehen& Zeilen() const noexcept { return zeilen_; }

  graphics::Size ExtentSize() const override { return ausdehnung_; }
  graphics::Point Offset() const override { return {0, versatz_}; }
  void SetOffset(graphics::Point versatz) override;

  Ref<UIElement> ContainerFuerIndex(std::int32_t index) override;
  std::int32_t IndexVonContainer(const UIElement* container) override;
  void BringIndexIntoView(std::int32_t index) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  void HostVerloren() override;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  bool Fest() const { return Zeilenhoehe() == Zeilenhoehe(); }
  std::int32_t Anzahl();
  void Karte();
  std::pair<std::int32_t, std::int32_t> Bereich(std::int32_t anzahl) const;
  double Stapele(std::int32_t anfang, std::int32_t ende, bool messeHoehen, double breite, double hoehe);
  double MissErsteZeile(double breite);
  void Zeige(std::int32_t index);
  void Klemme();
  void ErneuereAktive(std::int32_t anzahl);

  std::vector<Eintrag> aktiv_;
  std::vector<Eintrag> naechste_;
  Zeilenhoehen zeilen_;
  double versatz_ = 0;
  double sicht_ = 0;
  double wirksameHoehe_ = std::numeric_limits<double>::quiet_NaN();
  std::int32_t zielIndex_ = -1;
  bool elementeGeaendert_ = false;
  bool misstGerade_ = false;
  graphics::Size ausdehnung_{0, 0};
};

std::string Druckform(const VirtualizingStackPanel::Eintrag& e);

}  // namespace velmor::ui
