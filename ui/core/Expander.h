#pragma once

// Ein Kopf mit Pfeil, der einen Inhalt auf- und zuklappt. Der Kopf ist die Kopfzeile der Vorlage
// („PART_Kopfzeile“): ein linker Druck darin (auf Pfeil oder Kopftext) schaltet um, ein Druck im
// Inhalt nicht; Enter oder Leertaste ohne Umschalttasten schalten um, wenn der Expander selbst den
// Fokus hat. Jeder Wechsel setzt das Zustandszeichen Aufgeklappt und löst Expanded oder Collapsed aus.
//
// Die Vorlage (Pfeil und Kopf nebeneinander in der Kopfzeile, die Kopfzeile an der Seite gegenüber
// der Richtung angedockt, darunter der Inhalt) braucht Panels und das Pfeilzeichen des Themes, die
// über dem Kern liegen: deren Bibliothek trägt sie einmal als VorlagenHaken ein und setzt sie aus den
// Teilen hier zusammen (Kopfzeile, Inhaltsteil, BindeZeichen, BindeKopfseite). Ebenso kommt der Peer
// der Barrierefreiheit über PeerHaken.

#include <functional>

#include "ui/core/Border.h"
#include "ui/core/ExpandDirection.h"
#include "ui/core/GlyphenForm.h"
#include "ui/core/HeaderedContentControl.h"

namespace velmor::ui {

class AutomationPeer;

// Eine Seite zum Andocken, gezählt wie das Andocken der Panels (links, oben, rechts, unten).
enum class Andockseite : std::uint8_t { Left = 0, Top = 1, Right = 2, Bottom = 3 };

constexpr std::string_view ArtName(Andockseite) noexcept {
  return "Andockseite";
}
constexpr std::string_view MitgliedsName(Andockseite w) noexcept {
  constexpr std::string_view namen[] = {"Left", "Top", "Right", "Bottom"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

class Expander : public HeaderedContentControl {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<bool>* IsExpandedProperty;
  static inline const VelmorProperty<ui::ExpandDirection>* ExpandDirectionProperty;
  static inline const RoutedEvent<RoutedEventArgs>* ExpandedEvent;
  static inline const RoutedEvent<RoutedEventArgs>* CollapsedEvent;

  using Vorlagenbauer = std::function<Ref<FrameworkElement>(Expander&, VorlagenKontext&)>;
  using Peerbauer = std::function<Ref<AutomationPeer>(Expander&)>;
  // Eingetragen beim Start von den Bibliotheken über dem Kern.
  static Vorlagenbauer& VorlagenHaken();
  static Peerbauer& PeerHaken();

  // Der Bau der eingebauten Vorlage über den eingetragenen Bauer. Ohne Kontext ArgumentNullFehler
  // für „k“, ohne Bauer ein Fehler, der das sagt.
  static Ref<FrameworkElement> Aufbau(VorlagenKontext* k);

  // Teile der Vorlage. Die Kopfzeile ist ein Rahmen um die Reihe aus Pfeil und Kopf, der überall
  // trifft (ohne Hintergrund des Expanders durchsichtig gefüllt); ihr Innenabstand folgt Padding.
  static Ref<Border> Kopfzeile(VorlagenKontext& k, const Ref<UIElement>& reihe);
  // Der Inhalt, sichtbar nur aufgeklappt.
  static Ref<ContentPresenter> Inhaltsteil(VorlagenKontext& k);
  // Bindet die Form des Pfeils an Zeichen.
  static void BindeZeichen(VorlagenKontext& k, const Ref<UIElement>& pfeil,
                           const VelmorProperty<GlyphenForm>* form);
  // Bindet die Andockseite der Kopfzeile an die Richtung; D ist die Aufzählung des Panels mit
  // denselben Zahlen wie Andockseite.
  template <class D>
  static void BindeKopfseite(VorlagenKontext& k, const Ref<UIElement>& kopfzeile,
                             const VelmorProperty<D>* seite) {
    k.Binde<D>(
        kopfzeile, seite,
        [](Control& c) { return static_cast<D>(Kopfseite(c.GetValue(ExpandDirectionProperty))); }, nullptr,
        ExpandDirectionProperty);
  }
  // Der durchsichtige weisse Pinsel der Kopfzeile, einmal für alle.
  static const PinselRef& Durchsichtig();

  Expander();

  bool IsExpanded() const { return GetValue(IsExpandedProperty); }
  void SetIsExpanded(bool w) { SetValue(IsExpandedProperty, w); }
  ui::ExpandDirection ExpandDirection() const { return GetValue(ExpandDirectionProperty); }
  void SetExpandDirection(ui::ExpandDirection w) { SetValue(ExpandDirectionProperty, w); }

  // Ob ein Druck von diesem Element aus ein Druck auf den Kopf ist; ohne Kopfzeile zählt jeder.
  bool ImKopf(const VelmorObject* quelle);
  // Der Pfeil für Richtung und Zustand.
  GlyphenForm Zeichen() const { return Zeichen(ExpandDirection(), IsExpanded()); }
  static GlyphenForm Zeichen(ui::ExpandDirection richtung, bool aufgeklappt) noexcept;
  // Wo die Kopfzeile andockt: gegenüber der Richtung des Aufklappens.
  static Andockseite Kopfseite(ui::ExpandDirection richtung) noexcept;

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override;
  ControlTemplateRef StandardVorlage() const override;

 private:
  static void Einrichten();
  void Gewechselt(bool neu);
  void Schalte();
};

}  // namespace velmor::ui
