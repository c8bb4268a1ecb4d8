#pragma once

// Eine Gruppe eines Ribbon-Reiters: ein Kopftext unter ihren Einträgen, die Einträge in Spalten
// von bis zu drei Zeilen, und für die zugeklappte Stufe ein Klappknopf, dessen Popup die Einträge
// nebeneinander zeigt. Die Stufe (Gross, Mittel, Klein, Zugeklappt) bestimmt die Grösse der
// Ribbon-Knöpfe; die Gruppenleiste des Ribbons setzt sie auf der Stufe Theme und setzt sie bei
// jedem Messen zurück, eine Stufe der Anwendung (Lokal) bleibt unberührt.
//
// Die Einträge wandern nur über KlappeGeaendert zwischen der Gruppe (direkt gehalten) und dem
// Panel des Popups; jedes Schliessen bringt sie zurück.

#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/commandbars/RibbonButton.h"
#include "ui/controls/commandbars/Ribbonliste.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class Popup;
class RibbonGroup;
class StackPanel;
class TextBlock;

enum class RibbonGroupStufe : std::uint8_t { Gross = 0, Mittel = 1, Klein = 2, Zugeklappt = 3 };

constexpr std::string_view ArtName(RibbonGroupStufe) noexcept {
  return "RibbonGroupStufe";
}
constexpr std::string_view MitgliedsName(RibbonGroupStufe w) noexcept {
  constexpr std::string_view namen[] = {"Gross", "Mittel", "Klein", "Zugeklappt"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<RibbonGroupStufe>;
extern template class Wertspeicher<RibbonGroupStufe>;

// Die Einträge einer Gruppe; jede Änderung läuft durch die Gruppe.
class RibbonItemCollection : public Ribbonliste<UIElement, RibbonItemCollection> {
 public:
  static constexpr const char* kAusserhalb = "Der Index liegt ausserhalb der Einträge.";

  explicit RibbonItemCollection(RibbonGroup& gruppe) noexcept : gruppe_(gruppe) {}

  // ArgumentNullFehler „item“.
  void Insert(std::int32_t index, const Ref<UIElement>& element);
  void RemoveAt(std::int32_t index);
  void Clear();

 private:
  RibbonGroup& gruppe_;
};

class RibbonGroup : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::optional<std::string>>* HeaderProperty;
  static inline const VelmorProperty<RibbonGroupStufe>* StufeProperty;
  static inline const VelmorProperty<bool>* IsDropDownOpenProperty;

  static constexpr double kZeilenhoehe = 32;    // einzeilig: Einträge und Gruppe
  static constexpr double kEintragshoehe = 66;  // sonst die Einträge
  static constexpr double kKopfhoehe = 18;      // darunter der Kopftext
  static constexpr double kGrosseZeile = 66;    // Zeilenhöhe der Stufe Gross
  static constexpr double kKleineZeile = 22;    // Zeilenhöhe sonst
  static constexpr double kKlappbreite = 48;    // kleinste Breite des Klappknopfs
  static constexpr double kRand = 4;
  static constexpr double kSpaltenabstand = 2;

  RibbonGroup();
  ~RibbonGroup() override;
  // Die Teile werden Kinder, sobald die Gruppe geteilt besessen ist.
  void NachDemBau();

  std::optional<std::string> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(std::optional<std::string> w) { SetValue(HeaderProperty, std::move(w)); }
  RibbonGroupStufe Stufe() const { return GetValue(StufeProperty); }
  void SetStufe(RibbonGroupStufe w) { SetValue(StufeProperty, w); }
  bool IsDropDownOpen() const { return GetValue(IsDropDownOpenProperty); }
  void SetIsDropDownOpen(bool w) { SetValue(IsDropDownOpenProperty, w); }

  RibbonItemCollection& Items() noexcept { return items_; }
  const RibbonItemCollection& Items() const noexcept { return items_; }

  bool Einzeilig() const noexcept { return einzeilig_; }
  // Vom Ribbon: die vereinfachte, einzeilige Darstellung. Wirkt nur bei einer Änderung.
  void SetEinzeilig(bool einzeilig);

  // Höhe der Einträge und der ganzen Gruppe.
  double Hoehe() const noexcept { return einzeilig_ ? kZeilenhoehe : kEintragshoehe; }
  double Gesamthoehe() const noexcept { return einzeilig_ ? kZeilenhoehe : kEintragshoehe + kKopfhoehe; }

  // Die direkt gehaltenen, nicht zusammengeklappten Einträge in Spalten.
  std::vector<std::vector<UIElement*>> Spalten() const;

  // Rückrufe der Eintragssammlung.
  void EintraegeGeaendert();
  void Entferne(UIElement& element);

  // Teile, für das Ribbon und für Tests.
  const Ref<TextBlock>& Kopftext() const noexcept { return kopf_; }
  const Ref<RibbonButton>& Klappknopf() const noexcept { return klappknopf_; }
  const Ref<ui::Popup>& Popup() const noexcept { return popup_; }
  const Ref<StackPanel>& Popupfeld() const noexcept { return popupfeld_; }
  bool DirektGehalten(const UIElement* element) const noexcept;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  void TitelGesetzt();
  void StufeGeaendert();
  void KlappeGeaendert(bool offen);
  void NimmDirekt(const Ref<UIElement>& element);
  void Verberge(UIElement& element, bool verbergen);
  double Zeilenhoehe(const std::vector<UIElement*>& spalte) const;

  RibbonItemCollection items_{*this};
  bool einzeilig_ = false;
  Ref<TextBlock> kopf_;
  Ref<RibbonButton> klappknopf_;
  Ref<ui::Popup> popup_;
  Ref<StackPanel> popupfeld_;
  std::vector<Ref<UIElement>> direkt_;
  // Direkt gehaltene Einträge, die die zugeklappte Stufe auf der Stufe Theme verbirgt.
  std::vector<UIElement*> versteckt_;
  base::Abonnement popupAbo_;
};

}  // namespace velmor::ui
