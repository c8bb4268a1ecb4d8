#pragma once

// Die Knöpfe der Ribbon-Gruppen: ein Druckknopf und ein Umschalter, deren Inhalt (Sinnbild und
// Beschriftung) für die Grösse neu gebaut wird, die die Stufe ihrer Gruppe verlangt: gross mit
// Sinnbild über der umbrechenden Beschriftung, mittel nebeneinander, klein nur das Sinnbild.
//
// Ein Sinnbild ist ein Text (als Zeichen gesetzt) oder ein Element. Ein Element, das schon anderswo
// steht, wird nicht genommen; steht es noch im alten Inhalt desselben Knopfs, holt der Neubau es
// dort heraus, damit es bei jedem Grössenwechsel bleibt.
//
// Die Gruppenleiste setzt die Stufen bei jedem Messen zurück und verkleinert neu; damit dabei nicht
// jedes Mal neue Textblöcke entstehen, behält ein Knopf den Inhalt je Grösse, solange Beschriftung
// und Sinnbild (ein Text oder keines) gleich bleiben.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"

namespace velmor::ui {

extern template class VelmorProperty<std::optional<std::string>>;
extern template class Wertspeicher<std::optional<std::string>>;

enum class RibbonItemSize : std::uint8_t { Large = 0, Medium = 1, Small = 2 };

class RibbonInhalt {
 public:
  RibbonInhalt() = delete;

  static constexpr double kKleinesSinnbild = 14;
  static constexpr double kGrossesSinnbild = 24;

  // Der Inhalt eines Ribbon-Knopfs für Sinnbild, Beschriftung und Grösse; eine nicht leere
  // Beschriftung wird zugleich der Name des Knopfs für die Barrierefreiheit.
  static Ref<VelmorObject> Baue(const Ref<VelmorObject>& icon, const std::optional<std::string>& label,
                                RibbonItemSize size, ButtonBase& knopf);
  // Das Sinnbild in einer Pixelgrösse; nichts ohne Sinnbild oder für ein Element, das schon steht.
  static Ref<UIElement> Sinnbild(const Ref<VelmorObject>& icon, double groesse);
};

class RibbonButton : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::optional<std::string>>* LabelProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* IconProperty;

  RibbonButton();

  std::optional<std::string> Label() const { return GetValue(LabelProperty); }
  void SetLabel(std::optional<std::string> w) { SetValue(LabelProperty, std::move(w)); }
  Ref<VelmorObject> Icon() const { return GetValue(IconProperty); }
  void SetIcon(const Ref<VelmorObject>& w) { SetValue(IconProperty, w); }
  // Ein Text als Sinnbild.
  void SetIcon(std::string zeichen);

  RibbonItemSize Size() const noexcept { return size_; }
  // Baut den Inhalt nur neu, wenn sich die Grösse ändert.
  void SetSize(RibbonItemSize w);
  const std::string& KeyTip() const noexcept { return keyTip_; }
  void SetKeyTip(std::string w) { keyTip_ = std::move(w); }

  void Baue();
  // Beschriftung oder Sinnbild haben sich geändert: die behaltenen Inhalte verwerfen, neu bauen.
  void Erneuere();

 private:
  static void Einrichten();

  RibbonItemSize size_ = RibbonItemSize::Large;
  std::string keyTip_;
  std::array<Ref<VelmorObject>, 3> vorrat_;
};

class RibbonToggleButton : public ToggleButton {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::optional<std::string>>* LabelProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* IconProperty;

  RibbonToggleButton();

  std::optional<std::string> Label() const { return GetValue(LabelProperty); }
  void SetLabel(std::optional<std::string> w) { SetValue(LabelProperty, std::move(w)); }
  Ref<VelmorObject> Icon() const { return GetValue(IconProperty); }
  void SetIcon(const Ref<VelmorObject>& w) { SetValue(IconProperty, w); }
  void SetIcon(std::string zeichen);

  RibbonItemSize Size() const noexcept { return size_; }
  void SetSize(RibbonItemSize w);
  const std::string& KeyTip() const noexcept { return keyTip_; }
  void SetKeyTip(std::string w) { keyTip_ = std::move(w); }

  void Baue();
  // Beschriftung oder Sinnbild haben sich geändert: die behaltenen Inhalte verwerfen, neu bauen.
  void Erneuere();

 private:
  static void Einrichten();

  RibbonItemSize size_ = RibbonItemSize::Large;
  std::string keyTip_;
  std::array<Ref<VelmorObject>, 3> vorrat_;
};

// Ein Ribbon-Knopf (auch eine Unterklasse); genau einer der beiden, ohne Unterklassen.
bool IstRibbonKnopf(const VelmorObject* o) noexcept;
bool IstGenauRibbonKnopf(const VelmorObject* o) noexcept;
// Für Ribbon-Knöpfe; andere Objekte: Large, nichts, nullptr.
RibbonItemSize RibbonKnopfgroesse(const VelmorObject& knopf) noexcept;
void SetzeRibbonKnopfgroesse(VelmorObject& knopf, RibbonItemSize groesse);
const std::string* RibbonKeyTip(const VelmorObject* o) noexcept;

}  // namespace velmor::ui
