#pragma once

// Das Eingabefeld mit der bindbaren Eigenschaft Text, in beiden Richtungen mit dem Speicher in
// Schritt: jede Änderung im Speicher schreibt Text (GleicheEigenschaftAb), jedes Setzen von Text
// ersetzt den Speicher (TextGesetzt). Ein Handler, der Text beim Abgleich umschreibt, behält das
// Caret; gegenseitiges Umschreiben endet nach 16 Ebenen.
//
// Unterklassen mit eigener Darstellung des Werts (die Maskeneingabe) ersetzen Übernahme und
// Vergleich über UebernimmWert, GleichtWert und Wert.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/text/TextBoxBase.h"

namespace velmor::ui {

class AutomationPeer;

class TextBox : public TextBoxBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TextProperty;
  static constexpr int kMaxTiefe = 16;

  // Der Peer der Barrierefreiheit kommt über diesen Haken von der Bibliothek der Peers; ohne ihn
  // nimmt das Element den Standardpeer.
  using Peerbauer = std::function<Ref<AutomationPeer>(TextBox&)>;
  static Peerbauer& PeerHaken();

  TextBox();

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }

  // Gleiche Länge und gleiche UTF-16-Einheiten wie der Speicher; ungültiges UTF-8 passt nie.
  bool PasstZumPuffer(std::string_view text) const noexcept;

  std::shared_ptr<const std::u16string> AnzeigeText() override;

 protected:
  void OnTextGeaendert() override { GleicheEigenschaftAb(); }
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

  void GleicheEigenschaftAb();
  void TextGesetzt(const std::string& neu);

  // Schritt 4 von TextGesetzt: der neue Wert kommt in den Speicher.
  virtual void UebernimmWert(const std::string& wert);
  // Ob ein Wert von Text schon dem entspricht, was die Box hält.
  virtual bool GleichtWert(std::string_view wert) const { return PasstZumPuffer(wert); }
  // Was die Box nach Text schreibt.
  virtual std::string Wert() const;

 private:
  static void Einrichten();

  int tiefe_ = 0;
  bool abgleich_ = false;
  bool rueckschrieb_ = false;
  std::shared_ptr<const std::u16string> anzeige_;
};

}  // namespace velmor::ui
