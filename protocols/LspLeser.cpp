#include "protocols/LspLeser.h"

#include "base/Utf.h"

namespace velmor::protocols {

using base::JsonWert;

const JsonWert* LspLeser::Feld(const JsonWert* wert, std::string_view name) noexcept {
  if (wert == nullptr)
    return nullptr;
  const JsonWert* mitglied = wert->Finde(name);
  return mitglied != nullptr && !mitglied->IstNull() ? mitglied : nullptr;
}

std::optional<std::string_view> LspLeser::Text(const JsonWert* wert) noexcept {
  if (wert == nullptr || !wert->IstText())
    return std::nullopt;
  return std::string_view(wert->Inhalt());
}

std::optional<std::int32_t> LspLeser::Zahl(const JsonWert* wert) noexcept {
  if (wert == nullptr)
    return std::nullopt;
  return wert->AlsInt32();
}

bool LspLeser::Wahr(const JsonWert* wert) noexcept {
  return wert != nullptr && wert->IstWahrheitswert() && wert->Wahrheit();
}

bool LspLeser::Bietet(const JsonWert* wert) noexcept {
  return Wahr(wert) || (wert != nullptr && wert->IstObjekt());
}

std::vector<std::string> LspLeser::Texte(const JsonWert* wert, std::size_t maximum, bool platzhalter) {
  std::vector<std::string> texte;
  if (wert == nullptr || !wert->IstFeld())
    return texte;
  for (const JsonWert& element : wert->Elemente()) {
    if (texte.size() >= maximum)
      break;
    const auto text = Text(&element);
    const std::size_t laenge = text ? base::Utf16Laenge(*text) : 0;
    if (laenge >= 1 && laenge <= kFaehigkeitsTextMax)
      texte.emplace_back(*text);
    else if (platzhalter)
      texte.emplace_back();
  }
  return texte;
}

}  // namespace velmor::protocols
