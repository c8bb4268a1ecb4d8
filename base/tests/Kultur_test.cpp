/*
 * Checks how cultures are found and how they write and read numbers with their own separators. The
 * expected results come from tables, ICU, Python's repr and printf. Formatting and parsing also
 * check each other, because text in the general form must read back to the same bits. Two random
 * tests compare the quick way of parsing with the general one, including which texts are refused.
 * The current culture is set through a static method, so its test withdraws the setting at the
 * end.
 */
#include "base/Kultur.h"

#include <gtest/gtest.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/Zufallsfolge.h"

namespace velmor::base {
namespace {

// ICU holds text as UTF-16 while Kultur returns its separators as UTF-8 strings, so the symbols
// are converted before they are compared.
std::string Utf8(const icu::UnicodeString& s) {
  std::string r;
  s.toUTF8String(r);
  return r;
}

// Die Trenner jeder Regionskultur gegen die Zahl- und Datumssymbole von ICU.
TEST(KulturTest, TrennerWieIcu) {
  for (const Kultur& k : Kultur::Regionen()) {
    SCOPED_TRACE(k.Name());
    std::string posix = k.Name();
    // Turns "de-CH" into the ICU form "de_CH". The fixed index relies on a two-letter language
    // code in each region name.
    posix[2] = '_';
    const icu::Locale ort(posix.c_str());
    UErrorCode fehler = U_ZERO_ERROR;
    icu::DecimalFormatSymbols zahl(ort, fehler);
    icu::DateFormatSymbols datum(ort, fehler);
    // One check covers both constructors: ICU calls that take an error code do nothing once it
    // already holds a failure.
    ASSERT_TRUE(U_SUCCESS(fehler));
    EXPECT_EQ(k.Dezimaltrenner(), Utf8(zahl.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol)));
    EXPECT_EQ(k.Gruppentrenner(), Utf8(zahl.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol)));
    EXPECT_EQ(k.Minuszeichen(), Utf8(zahl.getSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol)));
    EXPECT_EQ(k.Waehrungssymbol(), Utf8(zahl.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol)));
    icu::UnicodeString zeit;
    EXPECT_EQ(k.Zeittrenner(), Utf8(datum.getTimeSeparatorString(zeit)));
    // Den Datumstrenner nennt ICU nicht eigens: er ist das erste Zeichen des kurzen Musters, das
    // kein Feldbuchstabe ist.
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, ort));
    icu::UnicodeString muster;
    // toPattern belongs to SimpleDateFormat, hence the cast from the base type that the factory
    // returns.
    static_cast<icu::SimpleDateFormat*>(format.get())->toPattern(muster);
    const std::string m = Utf8(muster);
    // In a pattern such as "dd.MM.yy" the search stops at index 2 and yields ".". Just one byte is
    // taken, so the separator must be an ASCII character.
    const std::size_t stelle = m.find_first_not_of("dMy");
    ASSERT_NE(stelle, std::string::npos);
    EXPECT_EQ(k.Datumstrenner(), m.substr(stelle, 1));
  }
}

TEST(KulturTest, NamenUndSprachen) {
  struct Fall {
    std::string_view name;
    // Suche accepts a full name in any letter case or a bare language, which leads to its Swiss
    // region: "FR" gives fr-CH.
    std::string_view gesucht;  // leer: keine
    // Fuer falls back further than Suche. "de-LI" is not found, but its language part still leads
    // to de-CH; with an unknown language such as "es" the invariant culture, whose name is empty,
    // remains.
    std::string_view fuer;     // leer: invariant
  };
  const Fall faelle[] = {
      {"de-CH", "de-CH", "de-CH"},
      {"DE-at", "de-AT", "de-AT"},
      {"de_AT", "", ""},
      {"en-us", "en-US", "en-US"},
      {"de", "de-CH", "de-CH"},
      {"FR", "fr-CH", "fr-CH"},
      {"it", "it-CH", "it-CH"},
      {"en", "en-CH", "en-CH"},
      {"de-LI", "", "de-CH"},
      {"es-ES", "", ""},
      {"es", "", ""},
      {"", "", ""},
      {"-CH", "", ""},
      {"de-CHX", "", "de-CH"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const Kultur* k = Kultur::Suche(f.name);
    // Null is compared as an empty name, so this line alone does not distinguish "not found" from
    // the invariant culture.
    EXPECT_EQ(k ? k->Name() : "", f.gesucht);
    EXPECT_EQ(Kultur::Fuer(f.name).Name(), f.fuer);
  }
  const Kultur& inv = Kultur::Invariant();
  EXPECT_TRUE(inv.IstInvariant());
  // Joined in call order: point, comma, the generic currency sign, slash and colon.
  EXPECT_EQ(inv.Dezimaltrenner() + inv.Gruppentrenner() + inv.Waehrungssymbol() + inv.Datumstrenner() +
                inv.Zeittrenner(),
            ".,\u00A4/:");
}

TEST(KulturTest, AktuelleAusDerUmgebung) {
  struct Fall {
    std::map<std::string, std::string> umgebung;
    std::string_view name;
  };
  // LC_ALL comes before LC_NUMERIC and that before LANG, but an empty variable counts as unset: in
  // the second row LC_NUMERIC decides. Encoding and "@euro" are dropped. C, POSIX and languages
  // without a culture lead to the invariant one, even if a later variable would name a known
  // region.
  const Fall faelle[] = {
      {{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "fr-FR"},
      {{{"LC_ALL", ""}, {"LC_NUMERIC", "de_AT.UTF-8@euro"}, {"LANG", "en_US.UTF-8"}}, "de-AT"},
      {{{"LANG", "it_IT.UTF-8"}}, "it-IT"},
      {{{"LANG", "de.UTF-8"}}, "de-CH"},
      {{{"LANG", "C.UTF-8"}}, ""},
      {{{"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, ""},
      {{{"LANG", "ja_JP.UTF-8"}}, ""},
      {{}, ""},
  };
  for (const Fall& f : faelle) {
    // The lookup is passed in, so the test does not depend on the real environment. Like getenv it
    // answers null for a missing variable; the returned pointer belongs to the map of the current
    // row.
    const Kultur& k = Kultur::AusUmgebung([&](const char* v) -> const char* {
      const auto it = f.umgebung.find(v);
      return it == f.umgebung.end() ? nullptr : it->second.c_str();
    });
    EXPECT_EQ(k.Name(), f.name);
  }
  const Kultur* de = Kultur::Suche("de-DE");
  Kultur::SetzeAktuell(de);
  // Compares addresses, because Aktuell must return the very object that was set.
  EXPECT_EQ(&Kultur::Aktuell(), de);
  // Null withdraws the choice, so de-DE does not stay in force for tests that run later in the
  // same process.
  Kultur::SetzeAktuell(nullptr);
  EXPECT_NE(&Kultur::Aktuell(), nullptr);
}

TEST(KulturTest, FormenUndIhrePruefung) {
  struct Fall {
    std::string_view text;
    bool gueltig;
    int stellen;
  };
  // "F" needs one or two digits, so 0 to 99 is the range, and "G" takes none. Other letters, signs
  // and blanks are refused.
  const Fall faelle[] = {{"G", true, 0},    {"g", true, 0},  {"F0", true, 0},    {"f15", true, 15},
                         {"F99", true, 99}, {"F", false, 0}, {"F100", false, 0}, {"G2", false, 0},
                         {"N2", false, 0},  {"", false, 0},  {"F-1", false, 0},  {" G", false, 0}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    const auto form = Zahlformat::Lies(f.text);
    ASSERT_EQ(form.has_value(), f.gueltig);
    if (form) {
      EXPECT_EQ(form->Stellen, f.stellen);
    }
  }
  try {
    (void)Kultur::Invariant().Formatiere(1.0, "N2");
    // Reached only if no exception was thrown. The message must quote the rejected form so that a
    // caller can find it.
    FAIL();
  } catch (const ArgumentFehler& e) {
    EXPECT_NE(std::string(e.what()).find("„N2“"), std::string::npos) << e.what();
  }
}

TEST(KulturTest, AllgemeineForm) {
  const Kultur& inv = Kultur::Invariant();
  const Kultur& de = *Kultur::Suche("de-DE");
  struct Fall {
    double wert;
    std::string_view invariant, deutsch;
  };
  // Plain decimals run from 1e-5 up to just below 1e15; outside that range an exponent with a sign
  // and at least two digits appears. Hence 1e14 is written out while 1e15 becomes "1E+15".
  // Cultures differ here only in the decimal separator, and thousands are not grouped.
  const Fall faelle[] = {
      {0.0, "0", "0"},
      {-0.0, "-0", "-0"},
      {1.5, "1.5", "1,5"},
      {-2.25, "-2.25", "-2,25"},
      {100, "100", "100"},
      {0.1, "0.1", "0,1"},
      {1e14, "100000000000000", "100000000000000"},
      {1e15, "1E+15", "1E+15"},
      {999999999999999.875, "999999999999999.9", "999999999999999,9"},  // die grösste unter 1e15
      {-1e-5, "-0.00001", "-0,00001"},
      {9.9999999999999991e-06, "9.999999999999999E-06", "9,999999999999999E-06"},  // die grösste unter 1e-5
      {1e300, "1E+300", "1E+300"},
      {123456789012345680.0, "1.2345678901234568E+17", "1,2345678901234568E+17"},
      {1e-5, "0.00001", "0,00001"},
      {1.25e-6, "1.25E-06", "1,25E-06"},
      {-2.5e-20, "-2.5E-20", "-2,5E-20"},
      {-3e20, "-3E+20", "-3E+20"},
      {5e-324, "5E-324", "5E-324"},
      {1.7976931348623157e308, "1.7976931348623157E+308", "1,7976931348623157E+308"},
      {NAN, "NaN", "NaN"},
      {INFINITY, "\u221E", "\u221E"},
      {-INFINITY, "-\u221E", "-\u221E"},
  };
  for (const Fall& f : faelle) {
    EXPECT_EQ(inv.Formatiere(f.wert, "G"), f.invariant);
    EXPECT_EQ(de.Formatiere(f.wert, "G"), f.deutsch);
  }
  char knapp[3];
  // "1234" needs four bytes and the buffer has three, so the result is -1 and not a shortened
  // number.
  EXPECT_EQ(inv.Formatiere(1234.0, Zahlformat{}, knapp), -1);
}

// Die Ziffern von "G" sind die von Pythons repr (die kürzesten, die zurückgelesen dieselbe Zahl
// geben), und das Ergebnis liest sich in jeder Kultur genau zurück.
TEST(KulturTest, AllgemeineFormWieReprUndZurueck) {
  Zufallsfolge folge(0x4b756c747572ULL);
  std::vector<double> werte;
  std::ostringstream liste;
  while (werte.size() < 4000) {
    const std::uint64_t bits = folge.Naechste();
    // Random bit patterns spread over all exponents, including very small and very large numbers.
    // Infinities and NaN also occur and are skipped.
    const double w = std::bit_cast<double>(bits);
    if (!std::isfinite(w))
      continue;
    // Takes the raw pattern at odd positions and a number between -1e6 and 1e6 at even ones,
    // because raw patterns seldom hit everyday magnitudes.
    werte.push_back(werte.size() % 2 ? w : folge.Bruch(-1e6, 1e6));
    // Sent as the integer value of the bits, so Python rebuilds exactly this double and no decimal
    // conversion can blur the comparison.
    liste << std::bit_cast<std::uint64_t>(werte.back()) << '\n';
  }
  ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {"-c",
                     "import sys,struct\n"
                     "for z in sys.stdin.read().split():\n"
                     "  print(repr(struct.unpack('<d', struct.pack('<Q', int(z)))[0]))\n"};
  start.Fehlerausgabe = Umleitung::Erben;
  auto python = Prozess::Starte(start);
  const std::string eingabe = liste.str();
  python->Eingabe()->Schreibe(std::as_bytes(std::span(eingabe)));
  // The script reads to the end of its input before it prints anything. Without this close it
  // would keep waiting, and LiesAlles below with it.
  python->Eingabe()->Schliesse();
  std::istringstream ausgabe(python->Ausgabe()->LiesAlles());
  EXPECT_EQ(python->Warte().Code, 0);
  // Reduces a notation to its significant digits, so that "1E+15" and "1000000000000000.0" both
  // become "1". Sign and magnitude are lost; the round trip below checks those.
  const auto ziffern = [](std::string_view t) {
    std::string d;
    for (char c : t.substr(0, t.find_first_of("eE")))
      if (c >= '0' && c <= '9')
        d += c;
    const std::size_t erste = d.find_first_not_of('0');
    d = erste == std::string::npos ? "0" : d.substr(erste);
    while (d.size() > 1 && d.back() == '0')
      d.pop_back();
    return d;
  };
  std::string repr;
  for (std::size_t i = 0; i < werte.size(); ++i) {
    // Each value has exactly one line, in the same order. If Python printed too few, the test ends
    // here instead of comparing with a stale line.
    ASSERT_TRUE(std::getline(ausgabe, repr)) << i;
    SCOPED_TRACE(repr);
    const std::string g = Kultur::Invariant().Formatiere(werte[i], "G");
    EXPECT_EQ(ziffern(g), ziffern(repr));
    for (const Kultur* k : {&Kultur::Invariant(), Kultur::Suche("fr-FR"), Kultur::Suche("de-CH")}) {
      const std::optional<double> zurueck = k->LiesZahl(k->Formatiere(werte[i], "G"));
      ASSERT_TRUE(zurueck);
      // Comparing bits also catches a lost sign of zero, which == would let pass.
      EXPECT_EQ(std::bit_cast<std::uint64_t>(*zurueck), std::bit_cast<std::uint64_t>(werte[i]));
    }
  }
}

// "F0" bis "F15" gegen das korrekt gerundete printf, mit den Trennern der Kultur.
TEST(KulturTest, FestkommaNullBisFuenfzehn) {
  const Kultur& fr = *Kultur::Suche("fr-CH");
  Zufallsfolge folge(77);
  // 0.5, 1.5 and 2.5 lie exactly halfway at zero decimals and -0.125 does at two. printf rounds
  // such ties to the even digit: 0, 2, 2 and -0.12.
  const double feste[] = {0.5, 1.5, 2.5, -0.125, 0.0049999999999999999, 1e21, 123.456, -1e-20};
  for (int stellen = 0; stellen <= 15; ++stellen) {
    const std::string form = "F" + std::to_string(stellen);
    for (int i = 0; i < 300; ++i) {
      // The first eight rounds use the fixed values. The others divide by 1 up to 1e11, so that
      // small numbers with many leading zeros occur too.
      const double w = i < 8 ? feste[i] : folge.Bruch(-1e9, 1e9) / std::pow(10.0, i % 12);
      char erwartet[512];
      std::snprintf(erwartet, sizeof erwartet, "%.*f", stellen, w);
      std::string e = erwartet;
      // With zero decimals printf writes no point, and then there is nothing to replace.
      if (const std::size_t punkt = e.find('.'); punkt != std::string::npos)
        e.replace(punkt, 1, ",");
      EXPECT_EQ(fr.Formatiere(w, form), e) << form << " " << w;
    }
  }
  // The minus stays even when all remaining digits are zero.
  EXPECT_EQ(Kultur::Invariant().Formatiere(-0.001, "F2"), "-0.00");
  EXPECT_EQ(Kultur::Invariant().Formatiere(NAN, "F2"), "NaN");
}

TEST(KulturTest, LeserNimmtUndVerweigert) {
  const Kultur& inv = Kultur::Invariant();
  const Kultur& de = *Kultur::Suche("de-DE");
  struct Fall {
    std::string_view text;
    std::optional<double> invariant, deutsch;
  };
  const auto nichts = std::nullopt;
  // Grouping is not accepted: "1,000" is refused by the invariant culture and is simply 1 in
  // German, where the comma is the decimal separator. Too large a value gives infinity and too
  // small a one zero, not a refusal. The very long exponents exceed 64 bits and must not wrap
  // around.
  const Fall faelle[] = {
      {"1.5", 1.5, nichts},
      {"1,5", nichts, 1.5},
      {"  -2.5e3\t", -2500, nichts},
      {"\u00A0+7\u2003", 7, 7},
      {".5", 0.5, nichts},
      {"5.", 5, nichts},
      {"1E-2", 0.01, 0.01},
      {"1e+2", 100, 100},
      {"\u0661\u0662", 12, 12},  // arabisch-indische Ziffern
      {"1,000", nichts, 1},
      {"1,000.5", nichts, nichts},
      {"", nichts, nichts},
      {" ", nichts, nichts},
      {".", nichts, nichts},
      {"-", nichts, nichts},
      {"1e", nichts, nichts},
      {"1e+", nichts, nichts},
      {"--1", nichts, nichts},
      {"1-", nichts, nichts},
      {"1 2", nichts, nichts},
      {"inf", nichts, nichts},
      {"NaN", nichts, nichts},
      {"0x10", nichts, nichts},
      {"\u00BD", nichts, nichts},  // eine Zahl, aber keine Dezimalziffer
      {"1e400", INFINITY, INFINITY},
      {"-1e400", -INFINITY, -INFINITY},
      {"1e-400", 0.0, 0.0},
      {"0.000001e-999999999999999999999", 0.0, nichts},
      {"1e99999999999999999999", INFINITY, INFINITY},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    EXPECT_EQ(inv.LiesZahl(f.text), f.invariant);
    EXPECT_EQ(de.LiesZahl(f.text), f.deutsch);
  }
  // Ohne Gleitkomma nur Ziffern und Trenner.
  EXPECT_EQ(inv.LiesZahl("12.5", Zahlstil::Dezimal), 12.5);
  EXPECT_EQ(inv.LiesZahl(" 1", Zahlstil::Dezimal), std::nullopt);
  EXPECT_EQ(inv.LiesZahl("-1", Zahlstil::Dezimal), std::nullopt);
  EXPECT_EQ(inv.LiesZahl("1e2", Zahlstil::Dezimal), std::nullopt);
  // The 1 stands at decimal place 2001, so the exponent cancels it exactly and the value is 1.
  // Cutting off the digits or capping the exponent too early would give zero or infinity.
  const std::string lang = "0." + std::string(2000, '0') + "1e2001";
  EXPECT_EQ(inv.LiesZahl(lang), 1.0);
}

// Trenner aus mehreren Bytes gehen den langsamen Weg des Schreibens und Lesens.
TEST(KulturTest, MehrbyteTrenner) {
  const Kultur k("xx-YY", "xx", "\u066B", "\u066C", "\u2212", "\u00A4", "/", ":");
  struct Fall {
    double wert;
    std::string_view form, text;
  };
  // The culture's minus also stands in the exponent, whereas the plus stays ASCII.
  const Fall faelle[] = {{-1.5, "G", "\u22121\u066B5"},
                         {-1e-20, "G", "\u22121E\u221220"},
                         {2.5e20, "G", "2\u066B5E+20"},
                         {-0.125, "F2", "\u22120\u066B12"},
                         {-INFINITY, "G", "\u2212\u221E"}};
  for (const Fall& f : faelle) {
    EXPECT_EQ(k.Formatiere(f.wert, f.form), f.text);
    // Only "G" keeps the full value; "F2" has already rounded -0.125 to -0.12, so it cannot be
    // read back.
    if (f.form == "G" && std::isfinite(f.wert)) {
      EXPECT_EQ(k.LiesZahl(f.text), f.wert);
    }
  }
  EXPECT_EQ(k.LiesZahl("-1"), std::nullopt) << "nur das Minuszeichen der Kultur";
  // The text has four characters but seven bytes: three for the minus, two for the separator and
  // one per digit. Space is counted in bytes, so four are too few.
  char knapp[4];
  EXPECT_EQ(k.Formatiere(-1.5, Zahlformat{}, knapp), -1);
}

// Dasselbe für die Bits einer Zahl: auch -0 und 0 sind verschieden.
std::optional<std::uint64_t> Bits(const Kultur& k, std::string_view text, Zahlstil stil, bool allgemein) {
  // Not initialised on purpose of the out-parameter: it is read only after a successful call,
  // since a refusal returns first.
  double w;
  if (allgemein ? !k.LiesZahlAllgemein(text, stil, w) : !k.LiesZahl(text, stil, w))
    return std::nullopt;
  return std::bit_cast<std::uint64_t>(w);
}

// ASCII-Text liest ein schneller Weg (in Kulturen mit Komma bis 64 Bytes). Er muss dasselbe sagen wie
// der allgemeine, auch mit 130 Leerzeichen dahinter.
TEST(KulturTest, SchnellerLeserWieDerAllgemeine) {
  // Separators, minus and e appear more than once so that they are drawn more often and more texts
  // have the shape of a number.
  const std::u8string zeichen = u8"0123456789..,,--++eE  x\u0663";
  std::vector<std::string> teile;
  for (std::size_t pos = 0; pos < zeichen.size();) {
    // The only character here outside ASCII takes two bytes. Keeping them together means each
    // drawn piece is valid UTF-8.
    std::size_t n = (zeichen[pos] & 0x80) ? 2 : 1;
    teile.emplace_back(reinterpret_cast<const char*>(zeichen.data() + pos), n);
    pos += n;
  }
  Zufallsfolge folge(99);
  int gelesen = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string t;
    // The shift leaves three bits, 0 to 7, so a text has one to eight characters.
    const int laenge = 1 + static_cast<int>(folge.Naechste() >> 61);
    for (int k = 0; k < laenge; ++k)
      t += teile[(folge.Naechste() >> 33) % teile.size()];
    for (const Kultur* k : {&Kultur::Invariant(), Kultur::Suche("de-DE")}) {
      const std::optional<double> schnell = k->LiesZahl(t);
      // Trailing blanks do not change the value but make the text too long for the short route.
      // The comparison of bits that follows is stricter, as it separates -0 from 0.
      ASSERT_EQ(schnell, k->LiesZahl(t + std::string(130, ' '))) << t;
      ASSERT_EQ(Bits(*k, t, Zahlstil::Gleitkomma, false), Bits(*k, t, Zahlstil::Gleitkomma, true)) << t;
      gelesen += schnell.has_value();
    }
  }
  // If nearly all texts were refused, agreement would prove little, so a minimum must have been
  // read as numbers.
  EXPECT_GT(gelesen, 10000);
}

// Zufallstexte aus Stücken, die jeden Zweig des Lesers treffen: Leerraum aus ASCII und Unicode,
// beide Vorzeichen und das typografische Minus, Ziffern anderer Schriften, Trenner aus mehreren
// Bytes, Exponenten über und unter der Reichweite, Ziffernfolgen über die Länge der Kopie, „inf“
// und „nan“. Jede Kultur mit jeder Abkürzung und ohne, beide Stile: die Bits wie der allgemeine Weg.
TEST(KulturTest, SchnellerLeserWieDerAllgemeineZufaellig) {
  // Durch „|“ getrennt; ein Stück trägt ein Nullbyte.
  using namespace std::string_view_literals;
  // The sv suffix takes the length from the literal; a plain C string would end at the embedded
  // null byte. Two pieces are cut-off UTF-8 sequences, which both ways of reading must treat
  // alike.
  const std::string_view alle =
      "0|1|5|9|7|00|123456789|0\0|.|.|,|,|-|-|+|e|E|e-|e+| |\t|\n|\v|x|inf|nan|0x|"
      "\u00A0|\u2003|\u3000|\u0663|\u0669|\uFF10|\u2212|\u066B|\u00B7|\xC2|\xE2\x80|"
      "e400|e-400|e-330|e308|e99999999999|12345678901234567890123456789|"
      "0.0000000000000000000000000000000000001|1797693134862315708145274237317043567981"sv;
  std::vector<std::string_view> stuecke;
  // a may equal the size, so that the last piece is taken although no bar follows it. There find
  // gives npos, min turns it into the size, and the next a lies beyond the end.
  for (std::size_t a = 0, b; a <= alle.size(); a = b + 1) {
    b = std::min(alle.find('|', a), alle.size());
    stuecke.push_back(alle.substr(a, b - a));
  }
  const Kultur mehrbyte("xx-YY", "xx", "\u066B", "\u066C", "\u2212", "\u00A4", "/", ":");
  const Kultur punktMitMinus("xx-ZZ", "xx", ".", ",", "\u2212", "\u00A4", "/", ":");
  const Kultur kommaMitMinus("xx-QQ", "xx", ",", ".", "\u2212", "\u00A4", "/", ":");
  // The three cultures built above add what the others are combined with here: a separator of
  // several bytes, and point or comma together with the typographic minus.
  const Kultur* kulturen[] = {
      &Kultur::Invariant(), Kultur::Suche("de-DE"), Kultur::Suche("de-AT"), Kultur::Suche("fr-CH"), &mehrbyte,
      &punktMitMinus,       &kommaMitMinus};
  Zufallsfolge folge(83);
  int gelesen = 0, unendlich = 0, null = 0;
  for (int i = 0; i < 300000; ++i) {
    std::string t;
    // Four bits remain, so one to sixteen pieces are joined.
    const int laenge = 1 + static_cast<int>(folge.Naechste() >> 60);
    for (int k = 0; k < laenge; ++k)
      t += stuecke[(folge.Naechste() >> 33) % stuecke.size()];
    const Kultur& k = *kulturen[(folge.Naechste() >> 33) % std::size(kulturen)];
    for (const Zahlstil stil : {Zahlstil::Gleitkomma, Zahlstil::Dezimal}) {
      const std::optional<std::uint64_t> schnell = Bits(k, t, stil, false);
      ASSERT_EQ(schnell, Bits(k, t, stil, true)) << k.ToString() << " „" << t << "“";
      if (schnell) {
        ++gelesen;
        const double w = std::bit_cast<double>(*schnell);
        unendlich += std::isinf(w);
        null += w == 0;
      }
    }
  }
  // These minimums make sure that overflow to infinity and zero results really occurred among the
  // accepted texts.
  EXPECT_GT(gelesen, 20000);
  EXPECT_GT(unendlich, 100);
  EXPECT_GT(null, 100);
}

TEST(KulturTest, Fallabbildung) {
  const Kultur& de = *Kultur::Suche("de-CH");
  // Maps single code points without context: capital sigma gives the ordinary small one, not the
  // word-final form, and a digit comes back unchanged.
  EXPECT_EQ(de.Gross(U'ä'), U'Ä');
  EXPECT_EQ(de.Klein(U'Σ'), U'σ');
  EXPECT_EQ(de.Gross(U'1'), U'1');
}

}  // namespace
}  // namespace velmor::base
