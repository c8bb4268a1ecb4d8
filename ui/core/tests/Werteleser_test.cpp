// Der Werteleser als Tafel: je Typ angenommene und abgewiesene Texte, beschnitten ausser für Text,
// optionale Formen über ihren Grundtyp und Aufzählungen nach Namen oder Zahl.

#include "ui/core/Werteleser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/core/Ausrichtung.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/Thickness.h"

namespace velmor::ui {
namespace {

// Folds the two outcomes of TryLies into one optional: a refusal becomes nullopt, a success the
// typed value. any_cast asks for exactly T, so a reader that stored another type would throw
// instead of passing.
template <class T>
std::optional<T> Lies(std::string_view text) {
  std::any wert;
  if (!Werteleser::TryLies(text, BeschreibungVon<T>(), nullptr, wert))
    return std::nullopt;
  return std::any_cast<T>(wert);
}

TEST(Werteleser, EingebauteTypen) {
  // Text keeps its outer blanks; the other types below are trimmed before reading.
  EXPECT_EQ(Lies<std::string>("  so wie es ist "), "  so wie es ist ");
  struct Wahr {
    std::string_view Text;
    std::optional<bool> Erwartet;
  };
  // Empty braces stand for nullopt, so "ja" and the empty text must be refused, not read as false.
  for (const auto& f :
       std::vector<Wahr>{{"True", true}, {" false ", false}, {"TRUE", true}, {"ja", {}}, {"", {}}})
    EXPECT_EQ(Lies<bool>(f.Text), f.Erwartet) << f.Text;
  struct Ganz {
    std::string_view Text;
    std::optional<std::int32_t> Erwartet;
  };
  // 2147483647 is the largest int32, so one more must be refused rather than wrap round to a
  // negative number.
  for (const auto& f : std::vector<Ganz>{{"42", 42},
                                         {" -7 ", -7},
                                         {"+3", 3},
                                         {"2147483647", 2147483647},
                                         {"2147483648", {}},
                                         {"1.5", {}},
                                         {"0x10", {}},
                                         {"", {}}})
    EXPECT_EQ(Lies<std::int32_t>(f.Text), f.Erwartet) << f.Text;
  EXPECT_EQ(Lies<double>("1.25"), 1.25);
  EXPECT_EQ(Lies<double>("-1e3"), -1000);
  EXPECT_TRUE(std::isnan(*Lies<double>("NaN")));
  // The spelled-out word gives infinity, while 1e999 below, a number too large for a double, is
  // refused and does not turn into infinity.
  EXPECT_EQ(Lies<double>("Infinity"), HUGE_VAL);
  EXPECT_FALSE(Lies<double>("1,5"));
  EXPECT_FALSE(Lies<double>("1e999"));
  EXPECT_EQ(Lies<Thickness>("4"), (Thickness{4, 4, 4, 4}));
  // Two numbers repeat in pairs: the first fills places one and three, the second two and four. A
  // count of three or five, or an empty place between commas, is refused.
  EXPECT_EQ(Lies<Thickness>("1,2"), (Thickness{1, 2, 1, 2}));
  EXPECT_EQ(Lies<Thickness>("1 2 3 4"), (Thickness{1, 2, 3, 4}));
  EXPECT_FALSE(Lies<Thickness>("1,2,3"));
  EXPECT_FALSE(Lies<Thickness>("1,,2"));
  EXPECT_FALSE(Lies<Thickness>("1,2,3,4,5"));
  EXPECT_EQ(Lies<CornerRadius>("3"), (CornerRadius{3, 3, 3, 3}));
  EXPECT_EQ(Lies<graphics::Color>("#FF0000"), graphics::Color::FromArgb(255, 255, 0, 0));
  // Eight digits begin with alpha: 80 is the alpha and 11, 22, 33 are the colour. With six digits
  // alpha becomes 255.
  EXPECT_EQ(Lies<graphics::Color>("#80112233"), graphics::Color::FromArgb(0x80, 0x11, 0x22, 0x33));
  EXPECT_EQ(Lies<graphics::Color>("white"), graphics::Color::FromArgb(255, 255, 255, 255));
  EXPECT_FALSE(Lies<graphics::Color>("#12345"));
  EXPECT_FALSE(Lies<graphics::Color>("#GG0000"));
  // value_or folds a refused text and a null brush into the same false result.
  EXPECT_TRUE(Lies<PinselRef>("Blue").value_or(nullptr));
}

TEST(Werteleser, OptionaleFormenUndAufzaehlungen) {
  std::any wert;
  ASSERT_TRUE(Werteleser::TryLies("True", BeschreibungVon<std::optional<bool>>(), nullptr, wert));
  // Asked through the description and not by any_cast, because an optional type accepts both the
  // bare bool and the optional form in the any.
  EXPECT_TRUE(BeschreibungVon<std::optional<bool>>().IstWertVon(wert));
  EXPECT_EQ(Lies<HorizontalAlignment>("center"), HorizontalAlignment::Center);
  EXPECT_EQ(Lies<HorizontalAlignment>(" Stretch "), HorizontalAlignment::Stretch);
  // Digits are read as the numeric value of a member; 9 matches none and is refused.
  EXPECT_EQ(Lies<HorizontalAlignment>("2"), HorizontalAlignment::Right);
  EXPECT_FALSE(Lies<HorizontalAlignment>("9"));
  EXPECT_FALSE(Lies<HorizontalAlignment>(""));
  EXPECT_FALSE(Lies<HorizontalAlignment>("Mitte"));
  // Ein Typ ohne Leser.
  EXPECT_FALSE(Werteleser::TryLies("1", BeschreibungVon<graphics::Rect>(), nullptr, wert));
}

TEST(Werteleser, ZahltypenKurzeFarbenUndBeschreibungen) {
  // Jeder Zahltyp in seinem Bereich; ein Überlauf gibt false.
  EXPECT_EQ(Lies<std::int8_t>("-128"), std::int8_t{-128});
  EXPECT_FALSE(Lies<std::int8_t>("128"));
  EXPECT_EQ(Lies<std::uint8_t>("255"), std::uint8_t{255});
  EXPECT_FALSE(Lies<std::uint8_t>("-1"));
  EXPECT_EQ(Lies<std::int16_t>("-32768"), std::int16_t{-32768});
  EXPECT_FALSE(Lies<std::uint16_t>("65536"));
  EXPECT_EQ(Lies<std::int64_t>("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(Lies<std::int64_t>("9223372036854775808"));
  EXPECT_EQ(Lies<std::uint64_t>("18446744073709551615"), UINT64_MAX);
  EXPECT_FALSE(Lies<std::uint32_t>("4294967296"));
  EXPECT_FALSE(Lies<std::int32_t>("++3"));
  EXPECT_EQ(Lies<float>("0.5"), 0.5f);
  // 1e39 would fit a double but lies above the float maximum of about 3.4e38, which the next line
  // reads as the largest accepted value.
  EXPECT_FALSE(Lies<float>("1e39"));
  EXPECT_EQ(Lies<float>("3.4028235e+38"), 3.4028235e+38f);
  // Kurze Farben über Color::TryParse.
  EXPECT_EQ(Lies<graphics::Color>("#F00"), graphics::Color::FromArgb(255, 255, 0, 0));
  // Each short digit is doubled and the first of four is alpha: 8 becomes 0x88, F becomes 0xFF.
  EXPECT_EQ(Lies<graphics::Color>(" #8F00 "), graphics::Color::FromArgb(0x88, 0xFF, 0, 0));
  // Eine nicht angemeldete Aufzählung über die Mitglieder ihrer Beschreibung, aufsteigend.
  const Wertbeschreibung& r = BeschreibungVon<ListSortDirection>();
  // Mitglieder can be empty, as for double below, so it is asserted before the call; the size is
  // asserted before indexing.
  ASSERT_TRUE(r.Mitglieder);
  const std::vector<std::any> m = r.Mitglieder();
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(r.Text(m[0]), "Ascending");
  EXPECT_EQ(r.Text(m[1]), "Descending");
  EXPECT_EQ(Lies<ListSortDirection>(" descending "), ListSortDirection::Descending);
  // Unlike HorizontalAlignment above, this enumeration is read by name only, so a number is
  // refused.
  EXPECT_FALSE(Lies<ListSortDirection>("1"));
  EXPECT_EQ(BeschreibungVon<double>().Mitglieder, nullptr);
  // Gleichheit und Text über die Beschreibung; die optionale Form nimmt Grundtyp und leer.
  const Wertbeschreibung& o = BeschreibungVon<std::optional<bool>>();
  // The bare bool and the filled optional count as the same value, and an empty any equals an
  // empty optional, but empty never equals false.
  EXPECT_TRUE(o.Gleich(std::any(true), std::any(std::optional<bool>(true))));
  EXPECT_TRUE(o.Gleich(std::any(), std::any(std::optional<bool>())));
  EXPECT_FALSE(o.Gleich(std::any(), std::any(false)));
  EXPECT_TRUE(BeschreibungVon<double>().Gleich(std::any(std::nan("")), std::any(std::nan(""))));
  // The literal 1 is stored as int, so the types in the two anys differ and no numeric conversion
  // makes them equal.
  EXPECT_FALSE(BeschreibungVon<double>().Gleich(std::any(1.0), std::any(1)));
  EXPECT_EQ(BeschreibungVon<std::int16_t>().Name, "Int16");
}

}  // namespace
}  // namespace velmor::ui
