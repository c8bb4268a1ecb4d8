/*
 * Turns text into a typed value through a table of reader functions keyed by type. TryLies
 * resolves an optional type to its base, copies the matching reader out of the table under the
 * lock, trims the text unless the target is a string, and runs the reader outside the lock. The
 * readers share a few parsers: LiesZahl for floating point, LiesGanz for integers, LiesZahlen for
 * one to four numbers and LiesFarbe for colours and brushes. An enumeration without a reader falls
 * back to the member names in its description. DieTafel fills the table on first use; Registriere
 * adds or replaces entries.
 */
#include "ui/core/Werteleser.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <typeindex>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/Color.h"
#include "ui/core/Ausrichtung.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/FlowDirection.h"
#include "ui/core/Thickness.h"
#include "ui/core/Visibility.h"

namespace velmor::ui {

namespace {

// Returns a view into text, not a copy, so the result is valid only as long as the characters
// behind it. Text made up solely of whitespace gives an empty view.
std::string_view Beschnitten(std::string_view text) noexcept {
  constexpr std::string_view kLeer = " \t\r\n\f\v";
  const auto anfang = text.find_first_not_of(kLeer);
  if (anfang == std::string_view::npos)
    return {};
  const auto ende = text.find_last_not_of(kLeer);
  return text.substr(anfang, ende - anfang + 1);
}

// Zahlen durch Komma oder Leerraum getrennt, wie bei Rändern und Ecken.
bool LiesZahlen(std::string_view text, std::vector<double>& zahlen) {
  zahlen.clear();
  std::size_t i = 0;
  // Each round takes the part up to the next comma, space or tab. For "1, 2" the parts are "1", an
  // empty one ended by the space, which is skipped, and "2".
  while (i <= text.size()) {
    std::size_t ende = text.find_first_of(", \t", i);
    if (ende == std::string_view::npos)
      ende = text.size();
    const std::string_view teil = Beschnitten(text.substr(i, ende - i));
    if (!teil.empty()) {
      double zahl = 0;
      // A fifth number fails here, so after true the caller has one to four numbers.
      if (!Werteleser::LiesZahl(teil, zahl) || zahlen.size() >= 4)
        return false;
      zahlen.push_back(zahl);
    } else if (ende < text.size() && text[ende] == ',') {
      return false;  // ein leerer Teil zwischen zwei Kommas
    }
    i = ende + 1;
  }
  return !zahlen.empty();
}

// Ganzzahlen eines Typs: aus dem Text ohne Vorzeichen „+“ und mit vollem Verbrauch, ausserhalb des
// Bereichs false.
template <class T>
bool LiesGanz(std::string_view text, std::any& wert) {
  // from_chars accepts no leading plus, so one is removed here; a second one is refused below.
  if (!text.empty() && text[0] == '+')
    text.remove_prefix(1);
  if (text.empty() || text[0] == '+')
    return false;
  T zahl{};
  // Overflow and leftover characters both fail: for std::uint8_t, "256" is out of range and "12a"
  // stops before the "a".
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  if (fehler != std::errc() || ende != text.data() + text.size())
    return false;
  wert = zahl;
  return true;
}

struct Benannt {
  std::string_view Name;
  std::uint32_t Argb;
};
constexpr Benannt kFarben[] = {{"Transparent", 0x00FFFFFF}, {"Black", 0xFF000000},   {"White", 0xFFFFFFFF},
                               {"Red", 0xFFFF0000},         {"Green", 0xFF008000},   {"Blue", 0xFF0000FF},
                               {"Yellow", 0xFFFFFF00},      {"Gray", 0xFF808080},    {"Orange", 0xFFFFA500},
                               {"LightGray", 0xFFD3D3D3},   {"DarkGray", 0xFFA9A9A9}};

// A leading '#' decides the path: such text goes to TryParse alone, and anything else must match a
// name in kFarben, ignoring case.
std::optional<graphics::Color> LiesFarbe(std::string_view text) {
  std::uint32_t argb = 0;
  if (!text.empty() && text[0] == '#') {
    // #RGB, #ARGB, #RRGGBB und #AARRGGBB.
    graphics::Color farbe;
    if (!graphics::Color::TryParse(text, farbe))
      return std::nullopt;
    return farbe;
  } else {
    bool gefunden = false;
    for (const auto& f : kFarben)
      if (Werteleser::GleichOhneFall(f.Name, text)) {
        argb = f.Argb;
        gefunden = true;
      }
    if (!gefunden)
      return std::nullopt;
  }
  // Splits the packed value from the top byte down: Orange, 0xFFFFA500, becomes alpha 255, red
  // 255, green 165 and blue 0.
  return graphics::Color::FromArgb(static_cast<std::uint8_t>(argb >> 24),
                                   static_cast<std::uint8_t>(argb >> 16),
                                   static_cast<std::uint8_t>(argb >> 8), static_cast<std::uint8_t>(argb));
}

// sperre guards leser once DieTafel has returned; the built-in entries are written before that,
// without it.
struct Tafel {
  std::mutex sperre;
  std::map<std::type_index, Werteleser::Leser> leser;
};

Tafel& DieTafel() {
  // The table is allocated once and never deleted, so it can still be used while other static
  // objects are being destroyed. Other threads wait until this initialisation has finished, which
  // is why filling the table needs no lock.
  static Tafel* tafel = [] {
    auto* t = new Tafel;
    auto eintragen = [t](const std::type_info& typ, Werteleser::Leser l) { t->leser[typ] = std::move(l); };
    eintragen(typeid(std::string), [](std::string_view text, std::any& wert) {
      wert = std::string(text);
      return true;
    });
    eintragen(typeid(bool), [](std::string_view text, std::any& wert) {
      if (Werteleser::GleichOhneFall(text, "True"))
        wert = true;
      else if (Werteleser::GleichOhneFall(text, "False"))
        wert = false;
      else
        return false;
      return true;
    });
    // from_chars reads the 8-bit types as numbers too, so "7" gives 7 and not the code of the
    // character.
    eintragen(typeid(std::int8_t), &LiesGanz<std::int8_t>);
    eintragen(typeid(std::int16_t), &LiesGanz<std::int16_t>);
    eintragen(typeid(std::int32_t), &LiesGanz<std::int32_t>);
    eintragen(typeid(std::int64_t), &LiesGanz<std::int64_t>);
    eintragen(typeid(std::uint8_t), &LiesGanz<std::uint8_t>);
    eintragen(typeid(std::uint16_t), &LiesGanz<std::uint16_t>);
    eintragen(typeid(std::uint32_t), &LiesGanz<std::uint32_t>);
    eintragen(typeid(std::uint64_t), &LiesGanz<std::uint64_t>);
    eintragen(typeid(float), [](std::string_view text, std::any& wert) {
      double zahl = 0;
      if (!Werteleser::LiesZahl(text, zahl))
        return false;
      // Was beim Runden auf float unendlich würde, ist ein Überlauf; der grösste Wert selbst
      // (3.4028235e+38, etwas über FLT_MAX geschrieben) rundet noch auf ihn.
      if (std::isfinite(zahl) && std::isinf(static_cast<float>(zahl)))
        return false;
      wert = static_cast<float>(zahl);
      return true;
    });
    eintragen(typeid(double), [](std::string_view text, std::any& wert) {
      double zahl = 0;
      if (!Werteleser::LiesZahl(text, zahl))
        return false;
      wert = zahl;
      return true;
    });
    eintragen(typeid(Thickness), [](std::string_view text, std::any& wert) {
      std::vector<double> z;
      if (!LiesZahlen(text, z) || z.size() == 3)
        return false;
      // One number fills all four sides and two repeat as a pair: "4,8" becomes {4, 8, 4, 8}.
      // Three were refused above.
      if (z.size() == 1)
        wert = Thickness{z[0], z[0], z[0], z[0]};
      else if (z.size() == 2)
        wert = Thickness{z[0], z[1], z[0], z[1]};
      else
        wert = Thickness{z[0], z[1], z[2], z[3]};
      return true;
    });
    eintragen(typeid(CornerRadius), [](std::string_view text, std::any& wert) {
      std::vector<double> z;
      if (!LiesZahlen(text, z) || (z.size() != 1 && z.size() != 4))
        return false;
      // There is no pair form as for Thickness; only one or four numbers get this far.
      wert = z.size() == 1 ? CornerRadius{z[0], z[0], z[0], z[0]} : CornerRadius{z[0], z[1], z[2], z[3]};
      return true;
    });
    eintragen(typeid(graphics::Color), [](std::string_view text, std::any& wert) {
      const auto farbe = LiesFarbe(text);
      if (!farbe)
        return false;
      wert = *farbe;
      return true;
    });
    eintragen(typeid(PinselRef), [](std::string_view text, std::any& wert) {
      const auto farbe = LiesFarbe(text);
      if (!farbe)
        return false;
      // Each read builds a new brush, so two reads of the same text do not share one.
      wert = PinselRef(std::make_shared<graphics::SolidColorBrush>(*farbe));
      return true;
    });
    return t;
  }();
  return *tafel;
}

}  // namespace

// Folds only A to Z, byte by byte and independent of the locale; bytes outside ASCII must match
// exactly.
bool Werteleser::GleichOhneFall(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

bool Werteleser::LiesGanzzahl(std::string_view text, std::int64_t& zahl) noexcept {
  if (!text.empty() && text[0] == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  // zahl may already be overwritten when this returns false: "12x" stores 12 and then fails on the
  // leftover "x". Use it only after true.
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), zahl);
  return fehler == std::errc() && ende == text.data() + text.size();
}

bool Werteleser::LiesZahl(std::string_view text, double& zahl) noexcept {
  // These words are matched first because the finite test at the end turns away any infinity or
  // NaN that from_chars itself produces, for example from "inf".
  if (GleichOhneFall(text, "NaN")) {
    zahl = std::numeric_limits<double>::quiet_NaN();
    return true;
  }
  if (GleichOhneFall(text, "Infinity") || GleichOhneFall(text, "-Infinity")) {
    zahl =
        text[0] == '-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    return true;
  }
  if (!text.empty() && text[0] == '+')
    text.remove_prefix(1);
  if (text.empty())
    return false;
  // from_chars ignores the locale and expects a decimal point, so "1,5" stops at the comma and
  // fails; "1e999" fails as out of range.
  const auto [ende, fehler] =
      std::from_chars(text.data(), text.data() + text.size(), zahl, std::chars_format::general);
  return fehler == std::errc() && ende == text.data() + text.size() && std::isfinite(zahl);
}

void Werteleser::Registriere(const std::type_info& typ, Leser leser) {
  Tafel& t = DieTafel();
  std::lock_guard lock(t.sperre);
  t.leser[typ] = std::move(leser);
}

bool Werteleser::TryLies(std::string_view text, const Wertbeschreibung& typ, const void*, std::any& wert) {
  // Runs once, on the first call, and must stay ahead of the lock below: Registriere locks the
  // same mutex, which a thread must not lock twice.
  static const bool eingebaut = [] {
    RegistriereAufzaehlung<HorizontalAlignment>();
    RegistriereAufzaehlung<VerticalAlignment>();
    RegistriereAufzaehlung<Visibility>();
    RegistriereAufzaehlung<FlowDirection>();
    return true;
  }();
  (void)eingebaut;
  const Wertbeschreibung& ziel = typ.Zugrunde ? *typ.Zugrunde : typ;
  Leser leser;
  {
    Tafel& t = DieTafel();
    // Only the lookup and the copy happen under the lock. The reader runs later without it, so it
    // may itself call TryLies or Registriere.
    std::lock_guard lock(t.sperre);
    const auto it = t.leser.find(std::type_index(ziel.Info));
    if (it != t.leser.end())
      leser = it->second;
  }
  if (!leser && ziel.IstAufzaehlung && ziel.Mitglieder && ziel.Text) {
    // Eine nicht angemeldete Aufzählung liest die Namen ihrer Mitglieder aus ihrer Beschreibung.
    const std::string_view name = Beschnitten(text);
    try {
      // Takes names only; a reader from RegistriereAufzaehlung would accept numbers as well.
      for (std::any& m : ziel.Mitglieder())
        if (!name.empty() && GleichOhneFall(ziel.Text(m), name)) {
          wert = std::move(m);
          return true;
        }
    } catch (const std::exception&) {
    }
    return false;
  }
  if (!leser)
    return false;
  const std::string_view eingabe = ziel.Info == typeid(std::string) ? text : Beschnitten(text);
  try {
    // The reader writes to a local value, so wert keeps its old content when the reader fails or
    // throws.
    std::any gelesen;
    if (!leser(eingabe, gelesen))
      return false;
    wert = std::move(gelesen);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace velmor::ui
