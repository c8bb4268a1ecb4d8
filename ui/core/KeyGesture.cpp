#include "ui/core/KeyGesture.h"

#include <array>
#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

namespace {

struct Wort {
  std::string_view Text;
  std::uint8_t Wert;
};

constexpr auto C = static_cast<std::uint8_t>(ModifierKeys::Control);
constexpr auto S = static_cast<std::uint8_t>(ModifierKeys::Shift);
constexpr auto A = static_cast<std::uint8_t>(ModifierKeys::Alt);
constexpr auto W = static_cast<std::uint8_t>(ModifierKeys::Windows);

constexpr Wort kUmschalter[] = {{"ctrl", C},    {"strg", C},   {"control", C}, {"cmd", C},   {"command", C},
                                {"primary", C}, {"\u2303", C}, {"\u2318", C},  {"shift", S}, {"umschalt", S},
                                {"maj", S},     {"maiusc", S}, {"\u21E7", S},  {"alt", A},   {"option", A},
                                {"\u2325", A},  {"win", W},    {"windows", W}, {"meta", W},  {"super", W}};

constexpr Wort kTastenWoerter[] = {{"backspace", std::uint8_t(Key::Back)},
                                   {"r\xC3\xBC"
                                    "ck",
                                    std::uint8_t(Key::Back)},
                                   {"leertaste", std::uint8_t(Key::Space)},
                                   {"return", std::uint8_t(Key::Enter)},
                                   {"eingabe", std::uint8_t(Key::Enter)},
                                   {"esc", std::uint8_t(Key::Escape)},
                                   {"del", std::uint8_t(Key::Delete)},
                                   {"entf", std::uint8_t(Key::Delete)},
                                   {"ins", std::uint8_t(Key::Insert)},
                                   {"einfg", std::uint8_t(Key::Insert)},
                                   {"pgup", std::uint8_t(Key::PageUp)},
                                   {"bildauf", std::uint8_t(Key::PageUp)},
                                   {"pgdn", std::uint8_t(Key::PageDown)},
                                   {"bildab", std::uint8_t(Key::PageDown)},
                                   {"plus", std::uint8_t(Key::OemPlus)},
                                   {"minus", std::uint8_t(Key::OemMinus)}};

bool IstLeer(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trimme(std::string_view s) noexcept {
  while (!s.empty() && IstLeer(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && IstLeer(s.back()))
    s.remove_suffix(1);
  return s;
}

// Kleinschreibung ohne Kulturregeln; ü bleibt ü, nur A-Z ändern sich (die Tafeln sind klein).
std::string Klein(std::string_view s) {
  return base::KleinAscii(s);
}

std::optional<std::uint8_t> Umschalter(std::string_view wort) {
  const std::string klein = Klein(wort);
  for (const auto& w : kUmschalter)
    if (klein == w.Text)
      return w.Wert;
  return std::nullopt;
}

std::optional<Key> Taste(std::string_view wort) {
  if (wort.empty())
    return std::nullopt;
  if (wort.size() == 1 && wort[0] >= '0' && wort[0] <= '9')
    return static_cast<Key>(static_cast<std::uint8_t>(Key::D0) + (wort[0] - '0'));
  std::string klein = Klein(wort);
  // „RÜCK“ in Grossbuchstaben: Ü ist nicht ASCII, also von Hand.
  for (std::size_t i = 0; i + 1 < klein.size(); ++i)
    if (klein[i] == '\xC3' && klein[i + 1] == '\x9C')
      klein[i + 1] = '\xBC';
  for (const auto& w : kTastenWoerter)
    if (klein == w.Text)
      return static_cast<Key>(w.Wert);
  if (wort[0] >= '0' && wort[0] <= '9')
    return std::nullopt;  // Zahlenwerte gelten nicht
  for (std::int32_t i = 1; i < kKeyAnzahl; ++i) {
    const Key k = static_cast<Key>(i);
    if (k >= Key::LeftShift && k <= Key::RWin)
      continue;
    if (base::GleichOhneAsciiFall(MitgliedsName(k), wort))
      return k;
  }
  return std::nullopt;
}

}  // namespace

bool KeyGesture::TryParse(std::string_view text, KeyGesture& gesture) {
  gesture = KeyGesture{};
  if (Trimme(text).empty() || base::Utf16Laenge(text) > kMaxText)
    return false;
  std::uint8_t umschalter = 0;
  std::size_t anfang = 0;
  for (;;) {
    const std::size_t plus = text.find('+', anfang);
    const std::string_view teil =
        Trimme(text.substr(anfang, plus == std::string_view::npos ? text.npos : plus - anfang));
    if (plus == std::string_view::npos) {
      const auto key = Taste(teil);
      if (!key)
        return false;
      gesture = KeyGesture{*key, static_cast<ModifierKeys>(umschalter)};
      return true;
    }
    const auto u = Umschalter(teil);
    if (!u || (umschalter & *u))
      return false;
    umschalter |= *u;
    anfang = plus + 1;
  }
}

std::string KeyGesture::Name(::velmor::ui::Key key) {
  if (key >= Key::D0 && key <= Key::D9)
    return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(Key::D0))));
  const std::string_view n = MitgliedsName(key);
  return n.empty() ? std::to_string(static_cast<int>(key)) : std::string(n);
}

std::string KeyGesture::ToString() const {
  std::string text;
  if (Hat(Modifiers, ModifierKeys::Control))
    text += "Ctrl+";
  if (Hat(Modifiers, ModifierKeys::Windows))
    text += "Win+";
  if (Hat(Modifiers, ModifierKeys::Alt))
    text += "Alt+";
  if (Hat(Modifiers, ModifierKeys::Shift))
    text += "Shift+";
  return text + Name(Key);
}

Key Schreibrichtung::Waagrecht(const Visual* element, ::velmor::ui::Key key) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  if (key != Key::Left && key != Key::Right)
    return key;
  if (!element->TypVon().IstEin(FrameworkElement::KlassenTyp()) ||
      element->GetValue(FrameworkElement::FlowDirectionProperty) != FlowDirection::RightToLeft)
    return key;
  return key == Key::Left ? Key::Right : Key::Left;
}

}  // namespace velmor::ui
