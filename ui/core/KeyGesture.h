#pragma once

// Eine Taste mit Umschalttasten, wie Menüs sie zeigen und Tastenbelegungen sie lesen. Die Textform
// versteht deutsche und englische Wörter und die Zeichen der Tastaturen (⌃ ⌘ ⇧ ⌥); gedruckt wird
// immer englisch in der Reihenfolge Ctrl, Win, Alt, Shift.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ui/core/EingabeEreignis.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

class Visual;

struct KeyGesture {
  static constexpr std::size_t kMaxText = 64;  // UTF-16-Einheiten

  ::velmor::ui::Key Key = Key::None;
  ModifierKeys Modifiers = ModifierKeys::None;

  static bool TryParse(std::string_view text, KeyGesture& gesture);
  static std::optional<KeyGesture> Parse(std::string_view text) {
    KeyGesture g;
    return TryParse(text, g) ? std::optional<KeyGesture>(g) : std::nullopt;
  }
  // Die Ziffer selbst für D0 bis D9, sonst der Name des Mitglieds.
  static std::string Name(::velmor::ui::Key key);
  std::string ToString() const;
  std::size_t Hash() const noexcept {
    return static_cast<std::size_t>(Key) | (static_cast<std::size_t>(Modifiers) << 8);
  }
  friend bool operator==(const KeyGesture&, const KeyGesture&) noexcept = default;
};

template <>
struct Wertart<KeyGesture> {
  static constexpr std::string_view Name = "KeyGesture";
  static bool Gleich(const KeyGesture& a, const KeyGesture& b) noexcept { return a == b; }
  static std::string Text(const KeyGesture& w) { return w.ToString(); }
};

// Steuerelemente deuten waagrechte Pfeiltasten in der Schreibrichtung des Elements.
class Schreibrichtung {
 public:
  Schreibrichtung() = delete;
  static ::velmor::ui::Key Waagrecht(const Visual* element, ::velmor::ui::Key key);
};

}  // namespace velmor::ui

template <>
struct std::hash<velmor::ui::KeyGesture> {
  std::size_t operator()(const velmor::ui::KeyGesture& g) const noexcept { return g.Hash(); }
};
