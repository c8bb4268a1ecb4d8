/*
 * Checks small value types at the edges of their ranges. Half is compared with Python's own
 * conversion over 20000 numbers and then taken through all 65536 bit patterns. Decimal runs
 * through a table of texts and expected output, Guid through its text forms and field order, and
 * the date types through offsets and rejected arguments.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "base/Datumswerte.h"
#include "base/Decimal.h"
#include "base/Fehler.h"
#include "base/Guid.h"
#include "base/Half.h"
#include "base/Prozess.h"
#include "base/Zufallsfolge.h"

namespace velmor::base {
namespace {

// Jede endliche Zahl nach Half gerundet wie Pythons struct.pack('<e'), das zur geraden Mantisse
// rundet und über dem grössten Wert mit OverflowError abbricht (dann unendlich).
TEST(Half, RundetWiePython) {
  Zufallsfolge folge(0x48616c66);
  std::vector<double> werte;
  std::ostringstream liste;
  // The count of accepted values picks the case. A rejected non-finite value is not appended, so
  // the same case is drawn again and the four kinds stay evenly mixed.
  while (werte.size() < 20000) {
    double w;
    switch (werte.size() % 4) {
      case 0:
        // The range reaches past 65504, the largest finite Half, on both sides, so overflow to
        // infinity is covered too.
        w = folge.Bruch(-70000, 70000);
        break;
      case 1:
        // Scaling by 2^0 down to 2^-29 reaches the subnormal Half values, whose smallest is 2^-24,
        // and numbers that round to zero.
        w = folge.Bruch(-1, 1) * std::ldexp(1.0, -static_cast<int>(folge.Naechste() % 30));
        break;
      case 2:  // genau zwischen zwei Halbwerten
        // Both patterns stay below 0x7BFF, so both operands are finite and not negative, and a
        // double holds their mean exactly.
        w = (static_cast<double>(
                 Half::AusBits(static_cast<std::uint16_t>(folge.Naechste() % 0x7BFF)).ZuFloat()) +
             static_cast<double>(
                 Half::AusBits(static_cast<std::uint16_t>(folge.Naechste() % 0x7BFF)).ZuFloat())) /
            2;
        break;
      default:
        w = std::bit_cast<double>(folge.Naechste());
        if (!std::isfinite(w))
          continue;
    }
    werte.push_back(w);
    // The bits travel as a decimal integer, so no digits are lost in printing and parsing a
    // floating-point text.
    liste << std::bit_cast<std::uint64_t>(w) << '\n';
  }
  ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {"-c",
                     "import sys,struct\n"
                     "for z in sys.stdin.read().split():\n"
                     "  d = struct.unpack('<d', struct.pack('<Q', int(z)))[0]\n"
                     "  try: print(struct.unpack('<H', struct.pack('<e', d))[0])\n"
                     "  except OverflowError: print(0xFC00 if d < 0 else 0x7C00)\n"};
  start.Fehlerausgabe = Umleitung::Erben;
  auto python = Prozess::Starte(start);
  const std::string eingabe = liste.str();
  python->Eingabe()->Schreibe(std::as_bytes(std::span(eingabe)));
  // The script reads to the end of its input before it prints, so without this close LiesAlles
  // would wait forever. For the same reason the whole input can be written first without the
  // output pipe filling up.
  python->Eingabe()->Schliesse();
  std::istringstream ausgabe(python->Ausgabe()->LiesAlles());
  EXPECT_EQ(python->Warte().Code, 0);
  for (std::size_t i = 0; i < werte.size(); ++i) {
    unsigned bits = 0;
    // Stops at the first missing line, because every later comparison would fail as well.
    ASSERT_TRUE(ausgabe >> bits) << i;
    EXPECT_EQ(Half(werte[i]).Bits(), bits) << werte[i];
  }
}

TEST(Half, JederWertKommtZurueck) {
  // The counter is wider than 16 bits; a uint16_t would wrap to 0 and never reach 0x10000.
  for (std::uint32_t b = 0; b < 0x10000; ++b) {
    const Half h = Half::AusBits(static_cast<std::uint16_t>(b));
    if (h.IstNaN()) {
      EXPECT_TRUE(std::isnan(h.ZuFloat()));
      continue;
    }
    ASSERT_EQ(Half(h.ZuFloat()).Bits(), b);
    if (h.IstUnendlich())
      continue;
    // Die kürzesten Ziffern lesen sich zum selben Wert zurück.
    char ziffern[8];
    int exponent = 0;
    const int n = h.KuerzesteZiffern(ziffern, exponent);
    // The exponent belongs to the first digit, while the digits are read as a whole number, hence
    // the shift by n - 1. Digits "15" with exponent 0 become "15e-1", which is 1.5.
    const double zurueck =
        std::stod(std::string(ziffern, static_cast<std::size_t>(n)) + "e" + std::to_string(exponent - n + 1));
    // The digits carry no sign, so the sign bit is masked out of the expected pattern.
    EXPECT_EQ(Half(zurueck).Bits(), b & 0x7FFF) << b;
  }
  // 65520 lies halfway between 65504 and 65536; the tie goes to the even side, which is already
  // infinity.
  EXPECT_EQ(Half(65520.0).Bits(), 0x7C00);  // rundet über den grössten Wert hinaus
  EXPECT_EQ(Half(65519.0).Bits(), 0x7BFF);
}

TEST(Decimal, LesenRundenUndOrdnen) {
  struct Fall {
    const char* text;
    const char* erwartet;  // leer: nicht lesbar
  };
  // At most 28 decimals are kept, and ties go to the even digit: 1.5 units of the last place
  // become 2, 2.5 also become 2, but 2.50001 become 3.
  const Fall faelle[] = {
      {"1.50", "1.50"},
      {"-0", "0"},
      {"0.000", "0.000"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"79228162514264337593543950336", ""},
      {"7922816251426433759354395033.5", "7922816251426433759354395033.5"},  // genau 2^96 - 1
      {"7922816251426433759354395036.5", "7922816251426433759354395036"},    // zu gross: zur geraden
      {"7922816251426433759354395037.5", "7922816251426433759354395038"},    // Ziffer gerundet
      {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
      {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
      {"0.000000000000000000000000000250001", "0.0000000000000000000000000003"},
      {"1e-40", "0.0000000000000000000000000000"},
      {"1.5e3", "1500"},
      {"12e-1", "1.2"},
      {"1e29", ""},
      {"1e28", "10000000000000000000000000000"},
      {".5", "0.5"},
      {"5.", "5"},
      {"", ""},
      {"1e", ""},
      {"--1", ""},
      {"1.2.3", ""},
  };
  for (const Fall& f : faelle) {
    const auto d = Decimal::Lies(f.text);
    EXPECT_EQ(d ? d->ToString() : std::string(), f.erwartet) << f.text;
  }
  // Dereferences without a check, so it may only be given readable texts.
  auto D = [](const char* t) { return *Decimal::Lies(t); };
  // Comparison goes by value, not by the number of decimals, although ToString keeps the trailing
  // zero.
  EXPECT_EQ(D("1.5"), D("1.50"));
  EXPECT_LT(D("-2"), D("-1.99999"));
  EXPECT_LT(D("0.1"), D("0.10000000000000000000000001"));
  EXPECT_GT(D("79228162514264337593543950335"), D("7922816251426433759354395033.5"));
  EXPECT_EQ(D("0"), D("-0.000"));
  EXPECT_LT(D("-0.5"), D("0"));
  // This minimum has no positive counterpart in int64_t, so its magnitude cannot come from a plain
  // signed negation.
  EXPECT_EQ(Decimal::Aus(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_THROW(Decimal(1, 29, false), ArgumentBereichFehler);
}

TEST(Guid, FormenUndOrdnung) {
  const auto g = Guid::Lies("(0F8FAD5B-D9CB-469F-A165-70867728950E)");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->A, 0x0F8FAD5Bu);
  EXPECT_EQ(g->D[7], 0x0E);
  for (char form : {'D', 'N', 'B', 'P', 'n'}) {
    // The longest forms, with brackets and hyphens, take 38 characters.
    char puffer[40];
    const int n = g->Schreibe(puffer, form);
    ASSERT_GT(n, 0);
    EXPECT_EQ(Guid::Lies(std::string_view(puffer, static_cast<std::size_t>(n))), g) << form;
  }
  char klein[10];
  EXPECT_EQ(g->Schreibe(klein), -1);
  EXPECT_EQ(g->Schreibe(klein, 'X'), -1);
  // In turn: a digit missing at the end, brackets that do not match, a plus in place of a hyphen,
  // and a G among the hex digits.
  for (const char* falsch : {"0F8FAD5B-D9CB-469F-A165-70867728950", "{0F8FAD5B-D9CB-469F-A165-70867728950E)",
                             "0F8FAD5B+D9CB-469F-A165-70867728950E", "0F8FAD5BD9CB469FA16570867728950G"})
    EXPECT_FALSE(Guid::Lies(falsch)) << falsch;
  // Feld für Feld: A zuerst, dann B, C und die Bytes.
  EXPECT_LT(*Guid::Lies("00000000-ffff-ffff-ffff-ffffffffffff"),
            *Guid::Lies("00000001-0000-0000-0000-000000000000"));
  // A is equal here, so the bytes decide from the front: D[1] = 1 outweighs the 0x0F in D[7].
  EXPECT_LT(*Guid::Lies("00000001-0000-0000-0000-00000000000f"),
            *Guid::Lies("00000001-0000-0000-0001-000000000000"));
}

TEST(Datumswerte, VersatzUndGrenzen) {
  const DateTime ort = DateTime::Aus(2026, 12, 28, 14, 30);
  const DateTimeOffset a(ort, TimeSpan::FromHours(1));
  // 14:30 at +01:00 and 13:30 at offset zero are the same instant.
  const DateTimeOffset b(ort.Add(-TimeSpan::FromHours(1)), TimeSpan());
  EXPECT_EQ(a.UtcTicks(), b.UtcTicks());
  EXPECT_EQ(a, b);
  EXPECT_EQ(VersatzText(TimeSpan(-(5 * 60 + 30) * TimeSpan::TicksPerMinute)), "-05:30");
  // Rejected in turn: an offset that is too large, a UTC time before the start of the range, an
  // offset that is not in whole minutes, and a time of day equal to a full day.
  EXPECT_THROW(DateTimeOffset(ort, TimeSpan::FromHours(15)), ArgumentBereichFehler);
  EXPECT_THROW(DateTimeOffset(DateTime(), TimeSpan::FromHours(1)), ArgumentBereichFehler);
  EXPECT_THROW(DateTimeOffset(ort, TimeSpan::FromSeconds(30)), ArgumentBereichFehler);
  EXPECT_THROW(TimeOnly(TimeSpan::TicksPerDay), ArgumentBereichFehler);
  EXPECT_EQ(DateOnly::Von(ort).ZuDateTime(), DateTime::Aus(2026, 12, 28));
  EXPECT_LT(DateOnly::Von(ort), DateOnly::Von(ort.AddDays(1)));
}

}  // namespace
}  // namespace velmor::base
