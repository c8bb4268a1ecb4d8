/*
 * Puts a mask and a write-only password on top of the text editing of the base class. SetPassword
 * feeds the inherited buffer, AnzeigeText derives the string to draw from the buffer's length
 * alone, and OnTextGeaendert turns a text change into PasswordChanged. The password's characters
 * go into neither the mask nor the event arguments.
 */
#include "ui/controls/text/PasswordBox.h"

#include "base/Utf.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

namespace {

// Surrogates are refused because the character is repeated once per UTF-16 unit, and a row of lone
// halves is no valid text.
bool GueltigesMaskenzeichen(const char16_t& c) {
  return !(c >= 0xD800 && c <= 0xDFFF) && c >= 0x20 && c != 0x7F && !(c >= 0x80 && c <= 0x9F);
}

}  // namespace

const Typ& PasswordBox::KlassenTyp() {
  static const Typ t("PasswordBox", &TextBoxBase::KlassenTyp(), &PasswordBox::Einrichten);
  return t;
}

PasswordBox::Peerbauer& PasswordBox::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

void PasswordBox::Einrichten() {
  PasswordCharProperty = VelmorProperty<>::Register<PasswordBox, char16_t>(
      "PasswordChar",
      PropertyMetadata<char16_t>{
          .DefaultValue = u'\u25CF',
          .Changed = [](VelmorObject& o, const char16_t&,
                        const char16_t&) { static_cast<PasswordBox&>(o).Ansicht().InvalidateMeasure(); },
          .Validate = &GueltigesMaskenzeichen});
  PasswordChangedEvent =
      EventManager::Register<RoutedEventArgs>("PasswordChanged", RoutingStrategy::Bubble, &KlassenTyp());
}

PasswordBox::PasswordBox() {
  AutomationDaten().SetRolle(AutomationRolle::Kennwortfeld);
}

Ref<AutomationPeer> PasswordBox::OnCreateAutomationPeer() {
  const Peerbauer& haken = PeerHaken();
  return haken ? haken(*this) : nullptr;
}

void PasswordBox::SetPassword(std::u16string_view kennwort) {
  PruefeZugriff();
  LeerePuffer();
  SetzeTextVonAussen(kennwort);
}

void PasswordBox::SetPassword(std::string_view kennwort) {
  PruefeZugriff();
  // Die UTF-16-Form entsteht in einem Feld, das beim Verlassen genullt wird.
  Kratzfeld feld;
  const std::size_t k = feld.SetzeUtf8(kennwort);
  SetPassword(std::u16string_view(feld.Daten(), k));
}

std::shared_ptr<const std::u16string> PasswordBox::AnzeigeText() {
  const auto laenge = static_cast<std::size_t>(Puffer().Laenge());
  const char16_t zeichen = PasswordChar();
  // The mask is uniform, so length and first character prove that a cached one still fits; empty()
  // guards the [0]. Going from one five-unit password to another reuses the same string.
  if (maske_ && maske_->size() == laenge && (maske_->empty() || (*maske_)[0] == zeichen))
    return maske_;
  maske_ = std::make_shared<const std::u16string>(laenge, zeichen);
  return maske_;
}

void PasswordBox::OnTextGeaendert() {
  // If no loan of the shared arguments is granted, the event travels with its own object on the
  // stack.
  GeteilteArgumente<RoutedEventArgs>::Leihe leihe(passwordChangedArgs_, PasswordChangedEvent);
  if (leihe) {
    RaiseEvent(leihe.get());
    return;
  }
  RoutedEventArgs eigene(PasswordChangedEvent);
  RaiseEvent(&eigene);
}

}  // namespace velmor::ui
