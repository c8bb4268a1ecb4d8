/*
 * Turns shortcut text into one or two keys and writes keys back in one normal form. Lies cuts the
 * text at spaces and gives each piece to LiesAkkord, which separates the modifiers from the key
 * and has Tastenname find the key's normal name. No state is kept between calls. A failure at any
 * step travels up as nullopt, so a half-read shortcut is never returned.
 */
#include "studio/core/Tastenkuerzel.h"

#include <array>
#include <utility>

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::studio::core {

namespace {

struct Name {
  std::string_view angenommen;
  std::string_view normal;
};

// Die angenommenen Namen gefaltet, also klein.
constexpr std::array<Name, 35> kTasten = {{
    {"enter", "Enter"},
    {"eingabe", "Enter"},
    {"return", "Enter"},
    {"esc", "Esc"},
    {"escape", "Esc"},
    {"tab", "Tab"},
    {"leertaste", "Leertaste"},
    {"space", "Leertaste"},
    {"entf", "Entf"},
    {"delete", "Entf"},
    {"del", "Entf"},
    {"rücktaste", "Rücktaste"},
    {"ruecktaste", "Rücktaste"},
    {"backspace", "Rücktaste"},
    {"einfg", "Einfg"},
    {"insert", "Einfg"},
    {"pos1", "Pos1"},
    {"home", "Pos1"},
    {"ende", "Ende"},
    {"end", "Ende"},
    {"bildauf", "BildAuf"},
    {"pageup", "BildAuf"},
    {"bildab", "BildAb"},
    {"pagedown", "BildAb"},
    {"links", "Links"},
    {"left", "Links"},
    {"rechts", "Rechts"},
    {"right", "Rechts"},
    {"oben", "Oben"},
    {"up", "Oben"},
    {"unten", "Unten"},
    {"down", "Unten"},
    {"pause", "Pause"},
    {"untbr", "Pause"},
    {"break", "Pause"},
}};

struct Umschalter {
  std::string_view name;
  Modifikator mod;
};

constexpr std::array<Umschalter, 13> kUmschalter = {{
    {"strg", Modifikator::Strg},
    {"ctrl", Modifikator::Strg},
    {"control", Modifikator::Strg},
    {"umschalt", Modifikator::Umschalt},
    {"shift", Modifikator::Umschalt},
    {"alt", Modifikator::Alt},
    {"opt", Modifikator::Alt},
    {"option", Modifikator::Alt},
    {"meta", Modifikator::Meta},
    {"cmd", Modifikator::Meta},
    {"command", Modifikator::Meta},
    {"win", Modifikator::Meta},
    {"super", Modifikator::Meta},
}};

// The order of this table is the order Text writes, whatever order was read: "alt+strg+k" comes
// back as "Strg+Alt+K".
constexpr std::array<std::pair<Modifikator, std::string_view>, 4> kFolge = {{
    {Modifikator::Strg, "Strg"},
    {Modifikator::Umschalt, "Umschalt"},
    {Modifikator::Alt, "Alt"},
    {Modifikator::Meta, "Meta"},
}};

// Die einfache Fallfaltung, je Codepunkt erst groß, dann klein: so fallen auch ſ auf s, µ auf μ
// und ς auf σ, wie die Faltung von Unicode es will; für die Namen der Tafeln ist das dasselbe.
std::string Falte(std::string_view text) {
  std::string gefaltet;
  gefaltet.reserve(text.size());
  // LiesCodepunkt moves pos past the character it read, which is why the loop has no step of its
  // own.
  for (std::size_t pos = 0; pos < text.size();)
    base::HaengeUtf8An(gefaltet, base::KleinEinfach(base::GrossEinfach(base::LiesCodepunkt(text, pos))));
  return gefaltet;
}

std::optional<Modifikator> LiesUmschalter(std::string_view text) {
  if (text.empty())
    return std::nullopt;
  const std::string klein = Falte(text);
  for (const auto& u : kUmschalter)
    if (u.name == klein)
      return u.mod;
  return std::nullopt;
}

// The number is written anew from its value, so leading zeros vanish: "f05" gives "F5".
std::optional<std::string> FTaste(std::string_view name) {
  if (name.size() < 2 || (name[0] != 'F' && name[0] != 'f'))
    return std::nullopt;
  int wert = 0;
  for (const char c : name.substr(1)) {
    if (c < '0' || c > '9')
      return std::nullopt;
    wert = wert * 10 + (c - '0');
    // Tested after each digit, so a long run of digits cannot overflow wert: it reaches at most 24
    // * 10 + 9 = 249 before the return.
    if (wert > 24)
      return std::nullopt;
  }
  // "F0" and "f00" end here.
  if (wert < 1)
    return std::nullopt;
  return "F" + std::to_string(wert);
}

}  // namespace

std::optional<std::string> Tastenkuerzel::Tastenname(std::string_view name) {
  if (name.empty())
    return std::nullopt;
  // A single "f" is therefore the letter key F and never reaches FTaste. A character outside the
  // BMP counts as two units and goes on to the tables.
  if (base::Utf16Laenge(name) == 1) {
    std::size_t pos = 0;
    const char32_t cp = base::LiesCodepunkt(name, pos);
    // A space separates keys in the text, so the space bar has to be given by name, as "space" or
    // "Leertaste".
    if (base::IstLeerraum(cp) || cp == base::kErsatzzeichen)
      return std::nullopt;
    std::string gross;
    base::HaengeUtf8An(gross, base::GrossEinfach(cp));
    return gross;
  }
  const std::string klein = Falte(name);
  for (const auto& t : kTasten)
    if (t.angenommen == klein)
      return std::string(t.normal);
  return FTaste(name);
}

// "Strg+Umschalt+P" is cut at the last plus into "Strg+Umschalt" and "P"; the loop then reads the
// modifiers one by one. They are combined as bits, so their order and repeats do not matter.
std::optional<Taste> Tastenkuerzel::LiesAkkord(std::string_view stueck) {
  std::string_view umschalter;
  std::string_view name = stueck;
  bool mitUmschaltern = false;
  if (stueck == "+") {
    // Die Normalform der Taste "+" ohne Umschalter; sie muss sich wieder lesen lassen.
  } else if (stueck.size() >= 2 && stueck.ends_with("++")) {
    // "Strg++" ist die Taste "+" mit Strg, "++" die Taste "+" allein.
    umschalter = stueck.substr(0, stueck.size() - 2);
    name = "+";
    // For "++" nothing precedes the key, and the loop must be skipped because it would reject the
    // empty modifier. "+K" takes the next branch, enters the loop and is rejected for that reason.
    mitUmschaltern = !umschalter.empty();
  } else if (const std::size_t letztes = stueck.rfind('+'); letztes != std::string_view::npos) {
    umschalter = stueck.substr(0, letztes);
    name = stueck.substr(letztes + 1);
    mitUmschaltern = true;
  }
  Taste taste;
  // Leere Stücke zählen mit: "Strg++K" hat einen leeren Umschalter und ist kein Kürzel.
  for (std::size_t anfang = 0; mitUmschaltern;) {
    const std::size_t ende = umschalter.find('+', anfang);
    const auto mod = LiesUmschalter(
        umschalter.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang));
    if (!mod)
      return std::nullopt;
    taste.Mod = taste.Mod | *mod;
    if (ende == std::string_view::npos)
      break;
    anfang = ende + 1;
  }
  auto normal = Tastenname(name);
  if (!normal)
    return std::nullopt;
  taste.Name = std::move(*normal);
  return taste;
}

std::optional<Akkord> Tastenkuerzel::Lies(std::string_view text) {
  if (text.empty() || base::Utf16Laenge(text) > kMaxZeichen)
    return std::nullopt;
  Akkord akkord;
  for (std::size_t anfang = 0; anfang < text.size();) {
    const std::size_t ende = text.find(' ', anfang);
    const std::string_view stueck =
        text.substr(anfang, ende == std::string_view::npos ? std::string_view::npos : ende - anfang);
    // Has to move on before the continue below, otherwise an empty piece would be found again
    // without end.
    anfang = ende == std::string_view::npos ? text.size() : ende + 1;
    // Leading, trailing and doubled spaces are harmless: " Strg+K  Strg+C " still yields two keys.
    if (stueck.empty())
      continue;
    // A third piece makes the whole text invalid; it is not cut down to two keys.
    if (akkord.size() == 2)
      return std::nullopt;
    auto taste = LiesAkkord(stueck);
    if (!taste)
      return std::nullopt;
    akkord.push_back(std::move(*taste));
  }
  // Reached by a text made only of spaces.
  if (akkord.empty())
    return std::nullopt;
  return akkord;
}

std::string Tastenkuerzel::Text(std::string_view name, Modifikator mod) {
  std::string text;
  for (const auto& [m, wort] : kFolge) {
    if (Hat(mod, m)) {
      text += wort;
      text += '+';
    }
  }
  text += name;
  return text;
}

std::string Tastenkuerzel::Text(const Taste& taste) {
  return Text(taste.Name, taste.Mod);
}

std::string Tastenkuerzel::Text(const Akkord& akkord) {
  std::string text;
  for (const Taste& taste : akkord) {
    if (!text.empty())
      text += ' ';
    text += Text(taste);
  }
  return text;
}

}  // namespace velmor::studio::core
