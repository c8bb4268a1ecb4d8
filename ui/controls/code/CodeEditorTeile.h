#pragma once

// Kleine Stücke, die die Bearbeitungsdateien des Editors (mehrere Carets, Spaltenblock) teilen; nur
// für diese Dateien, nicht Teil der Schnittstelle.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Utf.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui::codeteile {

constexpr ModifierKeys Mit(ModifierKeys a, ModifierKeys b) noexcept {
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
inline bool Hoch(char16_t c) noexcept {
  return c >= 0xD800 && c < 0xDC00;
}
inline bool Tief(char16_t c) noexcept {
  return c >= 0xDC00 && c < 0xE000;
}

// Setzt ein Flag für die Dauer eines Blocks, auch wenn er wirft.
class Gesetzt {
 public:
  explicit Gesetzt(bool& flag) noexcept : flag_(flag), alt_(flag) { flag_ = true; }
  ~Gesetzt() { flag_ = alt_; }
  Gesetzt(const Gesetzt&) = delete;
  Gesetzt& operator=(const Gesetzt&) = delete;

 private:
  bool& flag_;
  bool alt_;
};

// Ablagetext in Stücke an "\n" nach Angleichen von "\r\n" und "\r"; ein abschliessender Umbruch
// zählt nicht als Zeile.
inline std::vector<std::u16string> Stuecke(std::u16string_view text) {
  std::vector<std::u16string> stuecke(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n') {
      if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      stuecke.emplace_back();
    } else {
      stuecke.back() += c;
    }
  }
  if (stuecke.size() >= 2 && stuecke.back().empty())
    stuecke.pop_back();
  return stuecke;
}

// Die Ablage des Fensters. Ein Fehler der Ablage geht an den Fehlerbericht der Anwendung (nimmt er
// ihn nicht, fliegt er weiter); dann schreibt InAblage nichts und AusAblage liest nichts.
inline bool InAblage(EingabeVerwaltung* v, std::u16string_view text) {
  const std::shared_ptr<IHostAblage> ablage = v ? v->Zwischenablage : nullptr;
  if (!ablage)
    return false;
  try {
    return ablage->SchreibeText(text);
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return false;
  }
}

inline std::optional<std::u16string> AusAblage(EingabeVerwaltung* v) {
  const std::shared_ptr<IHostAblage> ablage = v ? v->Zwischenablage : nullptr;
  if (!ablage)
    return std::nullopt;
  std::optional<std::string> gelesen;
  try {
    gelesen = ablage->LeseText();
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return std::nullopt;
  }
  if (!gelesen)
    return std::nullopt;
  return base::Utf8ZuUtf16(*gelesen);
}

}  // namespace velmor::ui::codeteile
