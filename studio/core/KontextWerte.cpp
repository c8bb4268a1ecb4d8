/*
 * Keeps a locked table of typed values by key and announces each real change. All forms of Setze
 * end in Lege or Entferne, which check the key, change the table under the exclusive lock and
 * raise the event only after releasing it. Readers take the shared lock and get copies, so no
 * reference into the table leaves the class.
 */
#include "studio/core/KontextWerte.h"

#include <mutex>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::studio::core {

std::string KontextWerte::KeinKontextwertText(std::string_view typ) {
  return "Der Wert vom Typ " + std::string(typ) + " ist kein Kontextwert.";
}

void KontextWerte::PruefeSchluessel(std::string_view schluessel) {
  if (schluessel.empty() || base::Utf16Laenge(schluessel) > kMaxSchluessel)
    throw base::ArgumentFehler("Der Schlüssel ist leer oder zu lang.", "schluessel");
}

std::optional<KontextWert> KontextWerte::Lies(std::string_view schluessel) const {
  std::shared_lock sperre(sperre_);
  const auto it = werte_.find(schluessel);
  if (it == werte_.end())
    return std::nullopt;
  return it->second;
}

protocol::WennWert KontextWerte::LiesFuerWenn(std::string_view schluessel) const {
  std::shared_lock sperre(sperre_);
  const auto it = werte_.find(schluessel);
  if (it == werte_.end())
    return std::monostate{};
  return std::visit([](const auto& wert) { return protocol::WennWert(wert); }, it->second);
}

protocol::WennNachschlagen KontextWerte::Nachschlagen() const {
  // The function captures this, so it must not outlive the object. Each lookup takes the lock
  // anew, so an expression with several keys may see a change between two of them.
  return [this](std::string_view schluessel) { return LiesFuerWenn(schluessel); };
}

std::size_t KontextWerte::Anzahl() const {
  std::shared_lock sperre(sperre_);
  return werte_.size();
}

void KontextWerte::Lege(std::string_view schluessel, KontextWert wert) {
  PruefeSchluessel(schluessel);
  {
    std::unique_lock sperre(sperre_);
    const auto it = werte_.find(schluessel);
    if (it != werte_.end()) {
      // Gleich heißt gleiche Art und gleicher Wert: 1 und 1.0 sind verschieden.
      if (it->second == wert)
        return;
      it->second = std::move(wert);
    } else {
      // The limit applies to new keys only: with 4096 keys present, an existing one can still be
      // given another value.
      if (werte_.size() >= kMaxSchluesselAnzahl)
        throw base::ArgumentFehler("Zu viele Kontextschlüssel.", "schluessel");
      werte_.emplace(std::string(schluessel), std::move(wert));
    }
  }
  // Raised outside the lock, because shared_mutex is not recursive: a subscriber calling Lies on
  // this thread would otherwise block itself. Setting an equal value returned earlier and raises
  // nothing.
  geaendert_.Loese();
}

void KontextWerte::Entferne(std::string_view schluessel) {
  PruefeSchluessel(schluessel);
  {
    std::unique_lock sperre(sperre_);
    const auto it = werte_.find(schluessel);
    // Removing an absent key is no error and raises no event, but an invalid key is still refused.
    if (it == werte_.end())
      return;
    werte_.erase(it);
  }
  geaendert_.Loese();
}

void KontextWerte::Setze(std::string_view schluessel, const std::optional<KontextWert>& wert) {
  if (wert)
    Lege(schluessel, *wert);
  else
    Entferne(schluessel);
}

void KontextWerte::Setze(std::string_view schluessel, const protocol::DatenWert& wert) {
  switch (wert.Art()) {
    case protocol::DatenArt::Nichts:
      return Entferne(schluessel);
    case protocol::DatenArt::Text:
      return Lege(schluessel, wert.Text());
    case protocol::DatenArt::Wahrheit:
      return Lege(schluessel, wert.Wahrheit());
    case protocol::DatenArt::Ganzzahl:
      return Lege(schluessel, wert.Ganzzahl());
    case protocol::DatenArt::Gleitzahl:
      return Lege(schluessel, wert.Gleitzahl());
    case protocol::DatenArt::Liste:
      // The key is checked first here too, so a bad key is reported ahead of a bad value, as in
      // the other cases.
      PruefeSchluessel(schluessel);
      throw base::ArgumentFehler(KeinKontextwertText("DatenListe"), "wert");
    case protocol::DatenArt::Objekt:
      PruefeSchluessel(schluessel);
      throw base::ArgumentFehler(KeinKontextwertText("DatenObjekt"), "wert");
  }
}

void KontextWerte::Setze(std::string_view schluessel, const std::optional<protocol::DatenWert>& wert) {
  if (wert)
    Setze(schluessel, *wert);
  else
    Entferne(schluessel);
}

}  // namespace velmor::studio::core
