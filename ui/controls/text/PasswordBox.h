#pragma once

// Das Kennwortfeld: zeigt je UTF-16-Einheit ein Maskenzeichen, nimmt das Kennwort nur über einen
// Setzer an (keine registrierte Eigenschaft: ein Wertspeicher behielte es, eine Meldung über einen
// ungültigen Wert zitierte es) und schaltet Kopieren, Rückgängig, Wortgrenzen und die
// Eingabemethode ab. Ausser der Maske hält es keine Kopie des Kennworts neben dem Speicher; jede
// Zwischenkopie wird vor der Freigabe genullt.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/controls/text/TextBoxBase.h"

namespace velmor::ui {

class AutomationPeer;

class PasswordBox : public TextBoxBase {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<char16_t>* PasswordCharProperty;
  static inline const RoutedEvent<RoutedEventArgs>* PasswordChangedEvent;

  using Peerbauer = std::function<Ref<AutomationPeer>(PasswordBox&)>;
  static Peerbauer& PeerHaken();

  PasswordBox();

  // Nur schreibend. Ungültiges UTF-8 wird U+FFFD.
  void SetPassword(std::string_view kennwort);
  void SetPassword(std::u16string_view kennwort);

  char16_t PasswordChar() const { return GetValue(PasswordCharProperty); }
  void SetPasswordChar(char16_t w) { SetValue(PasswordCharProperty, w); }

  std::shared_ptr<const std::u16string> AnzeigeText() override;
  bool KopierenErlaubt() const override { return false; }
  bool ProtokollErlaubt() const override { return false; }
  bool WortgrenzenErlaubt() const override { return false; }
  bool ImeErlaubt() const override { return false; }
  bool Kennwortfeld() const override { return true; }

 protected:
  void OnTextGeaendert() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();

  GeteilteArgumente<RoutedEventArgs> passwordChangedArgs_;
  std::shared_ptr<const std::u16string> maske_;
};

}  // namespace velmor::ui
