/*
 * Checks a JSON value that keeps a number as its written text and converts it only when asked.
 * Values come from the static factories, the two builders or JsonLeser, and are read back through
 * accessors. A numeric accessor returns an empty optional when the kind or range does not fit,
 * whereas a content accessor of the wrong kind throws UngueltigeOperationFehler. Text or doubles
 * that JSON cannot express throw ArgumentFehler on construction.
 */
#include "base/JsonWert.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "base/JsonLeser.h"

namespace velmor::base {
namespace {

TEST(JsonWert, ZahlZugriffePruefenArtUndBereich) {
  struct Fall {
    std::string_view text;
    // Follows the notation, not the value: 12.0 and 1e2 are false although they are whole, while a
    // 30-digit integer is true although no integer accessor can hold it.
    bool ganzzahl;
    // Empty means the accessor must refuse instead of truncating or saturating: 2147483648 fits
    // i64 and u64 but leaves i32 empty.
    std::optional<std::int64_t> i64;
    std::optional<std::int32_t> i32;
    std::optional<std::uint64_t> u64;
    // Empty only on overflow, as with 1e400. Underflow still yields a value and keeps its sign:
    // -1e-400 becomes -0.0.
    std::optional<double> dbl;
  };
  const Fall faelle[] = {
      {"12", true, 12, 12, 12u, 12.0},
      {"-12", true, -12, -12, std::nullopt, -12.0},
      {"-0", true, 0, 0, 0u, -0.0},
      {"2147483647", true, 2147483647, 2147483647, 2147483647u, 2147483647.0},
      {"2147483648", true, 2147483648, std::nullopt, 2147483648u, 2147483648.0},
      {"-2147483648", true, -2147483648LL, std::numeric_limits<std::int32_t>::min(), std::nullopt,
       -2147483648.0},
      {"-2147483649", true, -2147483649LL, std::nullopt, std::nullopt, -2147483649.0},
      {"9223372036854775807", true, std::numeric_limits<std::int64_t>::max(), std::nullopt,
       9223372036854775807u, 9223372036854775807.0},
      {"9223372036854775808", true, std::nullopt, std::nullopt, 9223372036854775808u, 9223372036854775808.0},
      {"18446744073709551616", true, std::nullopt, std::nullopt, std::nullopt, 18446744073709551616.0},
      {"123456789012345678901234567890", true, std::nullopt, std::nullopt, std::nullopt,
       1.2345678901234568e29},
      {"12.0", false, std::nullopt, std::nullopt, std::nullopt, 12.0},
      {"1e2", false, std::nullopt, std::nullopt, std::nullopt, 100.0},
      {"2.50", false, std::nullopt, std::nullopt, std::nullopt, 2.5},
      {"1e400", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"-123.4e307", false, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
      {"-1e-400", false, std::nullopt, std::nullopt, std::nullopt, -0.0},
      {"0.00001e-330", false, std::nullopt, std::nullopt, std::nullopt, 0.0},
  };
  for (const auto& f : faelle) {
    const JsonWert w = JsonWert::ZahlAusText(f.text);
    EXPECT_EQ(w.Zahltext(), f.text);
    EXPECT_EQ(w.IstGanzzahl(), f.ganzzahl) << f.text;
    EXPECT_EQ(w.AlsInt64(), f.i64) << f.text;
    EXPECT_EQ(w.AlsInt32(), f.i32) << f.text;
    EXPECT_EQ(w.AlsUint64(), f.u64) << f.text;
    // Has to be an ASSERT, since a missing value would otherwise be dereferenced just below.
    ASSERT_EQ(w.AlsDouble().has_value(), f.dbl.has_value()) << f.text;
    if (f.dbl) {
      EXPECT_EQ(*w.AlsDouble(), *f.dbl) << f.text;
      // 0.0 == -0.0 holds, so only the sign bit tells whether "-0" kept its minus.
      EXPECT_EQ(std::signbit(*w.AlsDouble()), std::signbit(*f.dbl)) << f.text;
    }
  }
  // Andere Arten haben keinen Zahlwert.
  EXPECT_EQ(JsonWert::Text("12").AlsInt64(), std::nullopt);
  EXPECT_EQ(JsonWert::Text("12").AlsDouble(), std::nullopt);
  EXPECT_FALSE(JsonWert().IstGanzzahl());
}

TEST(JsonWert, ZahlAusTextVerlangtDieJsonGrammatik) {
  // The text must come back unchanged, so "1E+2" keeps its capital E and its plus.
  for (std::string_view gut : {"0", "-0", "7", "1.5e-3", "1E+2", "10", "-0.0e0"})
    EXPECT_EQ(JsonWert::ZahlAusText(gut).Zahltext(), gut);
  // Surrounding blanks are refused too, not trimmed: " 1" is as wrong as "01".
  for (std::string_view schlecht :
       {"", "-", "01", "+1", "1.", ".5", "1e", "1e+", "NaN", "Infinity", " 1", "1 ", "0x10", "1_0", "--1"}) {
    EXPECT_FALSE(IstJsonZahltext(schlecht)) << schlecht;
    EXPECT_THROW(JsonWert::ZahlAusText(schlecht), ArgumentFehler) << schlecht;
  }
}

TEST(JsonWert, DoubleInKuerzesterForm) {
  struct Fall {
    double wert;
    std::string_view text;
  };
  // Expected are the fewest digits that read back to the same double, which is why 0.1 + 0.2 needs
  // seventeen. A negative exponent has at least two digits: -2.5e-7 gives "-2.5e-07".
  const Fall faelle[] = {
      {0.1, "0.1"},
      {1e300, "1e+300"},
      {12.0, "12"},
      {-0.0, "-0"},  // behält das Vorzeichen; als Ganzzahl gelesen ist es 0
      {0.0, "0"},
      {1.5, "1.5"},
      {0.1 + 0.2, "0.30000000000000004"},
      {5e-324, "5e-324"},
      {1e21, "1e+21"},
      {123456.0, "123456"},
      {-2.5e-7, "-2.5e-07"},
  };
  for (const auto& f : faelle) {
    const JsonWert w = JsonWert::Zahl(f.wert);
    EXPECT_EQ(w.Zahltext(), f.text);
    EXPECT_TRUE(IstJsonZahltext(w.Zahltext())) << f.text;
    ASSERT_TRUE(w.AlsDouble());
    EXPECT_EQ(*w.AlsDouble(), f.wert) << f.text;
    EXPECT_EQ(std::signbit(*w.AlsDouble()), std::signbit(f.wert)) << f.text;
  }
  // A whole double is written without a fraction, so its text "12" counts as an integer and the
  // integer accessors accept it.
  EXPECT_EQ(JsonWert::Zahl(12.0).AlsInt64(), 12);
  // JSON has no notation for infinity or NaN, so the factory must throw before an unreadable text
  // arises.
  for (double unendlich : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                           std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_THROW(JsonWert::Zahl(unendlich), ArgumentFehler);
  }
}

TEST(JsonWert, GanzzahlenJederBreite) {
  // The 8-bit types are character types in C++, so this pins that they are written as numbers and
  // not as single characters.
  EXPECT_EQ(JsonWert::Zahl(std::int8_t{-5}).Zahltext(), "-5");
  EXPECT_EQ(JsonWert::Zahl(std::uint8_t{200}).Zahltext(), "200");
  // The smallest int64 has no positive counterpart in its type; negating it before writing the
  // digits would overflow.
  EXPECT_EQ(JsonWert::Zahl(std::numeric_limits<std::int64_t>::min()).Zahltext(), "-9223372036854775808");
  EXPECT_EQ(JsonWert::Zahl(std::numeric_limits<std::uint64_t>::max()).Zahltext(), "18446744073709551615");
  EXPECT_EQ(JsonWert::Zahl(42).AlsInt32(), 42);
}

TEST(JsonWert, ObjektBehaeltReihenfolgeUndDoppelteUndFindetDasLetzte) {
  const JsonWert o = JsonObjektBauer()
                         .Mitglied("b", JsonWert::Zahl(1))
                         .Mitglied("a", JsonWert::Text("erst"))
                         .Mitglied("b", JsonWert::Zahl(2))
                         .Baue();
  // Both "b" members survive at indexes 0 and 2. Finde returns the later one, hence 2 and not 1.
  ASSERT_EQ(o.Groesse(), 3u);
  EXPECT_EQ(o.Mitglieder()[0].name, "b");
  EXPECT_EQ(o.Mitglieder()[1].name, "a");
  EXPECT_EQ(o.Mitglieder()[2].wert, JsonWert::Zahl(2));
  ASSERT_NE(o.Finde("b"), nullptr);
  EXPECT_EQ(o.Finde("b")->AlsInt64(), 2);
  EXPECT_EQ(o.Finde("B"), nullptr);  // Namen unterscheiden Groß- und Kleinschreibung
  EXPECT_EQ(o.Finde("x"), nullptr);
  // Finde on a value that is not an object answers null, unlike Mitglieder, which throws.
  EXPECT_EQ(JsonWert::Text("b").Finde("b"), nullptr);
  EXPECT_EQ(JsonObjektBauer().Baue().Groesse(), 0u);
}

TEST(JsonWert, ZugriffAufFalscheArtIstUngueltig) {
  const JsonWert wahr = JsonWert::Wahrheitswert(true);
  const JsonWert nichts;
  const JsonWert feld = JsonFeldBauer().Element(wahr).Element(nichts).Baue();
  EXPECT_TRUE(feld.Elemente()[0].Wahrheit());
  EXPECT_TRUE(feld.Elemente()[1].IstNull());
  EXPECT_THROW(feld.Mitglieder(), UngueltigeOperationFehler);
  EXPECT_THROW(feld.Inhalt(), UngueltigeOperationFehler);
  EXPECT_THROW(JsonWert::Zahl(1).Inhalt(), UngueltigeOperationFehler);
  // A text that looks like a number is not converted; the kind alone decides.
  EXPECT_THROW(JsonWert::Text("1").Zahltext(), UngueltigeOperationFehler);
  EXPECT_THROW(JsonWert().Wahrheit(), UngueltigeOperationFehler);
  EXPECT_THROW(JsonWert::Wahrheitswert(false).Elemente(), UngueltigeOperationFehler);
}

TEST(JsonWert, GleichheitVergleichtInhaltUndZahltext) {
  const JsonLeser leser;
  EXPECT_EQ(leser.Lies(R"({"a":[1,"x",null]})"), leser.Lies(R"({ "a" : [ 1, "x", null ] })"));
  // Numbers compare by their text, so equal values in different notation are unequal.
  EXPECT_NE(leser.Lies("1.0"), leser.Lies("1"));
  // Member order is part of equality, even though JSON itself gives it no meaning.
  EXPECT_NE(leser.Lies(R"({"a":1,"b":2})"), leser.Lies(R"({"b":2,"a":1})"));
  EXPECT_NE(leser.Lies("[1]"), leser.Lies("[1,1]"));
  EXPECT_NE(leser.Lies(R"("1")"), leser.Lies("1"));
  EXPECT_EQ(JsonWert::Feld({}), leser.Lies("[]"));
  EXPECT_NE(JsonWert::Feld({}), JsonWert::Objekt({}));
}

// Ein herausgenommenes Teilstück teilt die Kinder mit dem Dokument und überlebt es.
TEST(JsonWert, TeilstueckBleibtNachDemDokumentGueltig) {
  // Declared outside the block so that it outlives the document. imDokument points into the
  // document and must not be followed once the block has ended.
  std::shared_ptr<const JsonWert> parameter;
  const JsonWert* imDokument = nullptr;
  {
    auto dokument = std::make_shared<const JsonWert>(
        JsonLeser().Lies(R"({"method":"x","params":{"liste":[1,2.50,"ä"],"tief":{"a":null}}})"));
    imDokument = dokument->Finde("params");
    parameter = std::make_shared<const JsonWert>(*imDokument);
    // Equal addresses show that the copy shares the member storage instead of duplicating it.
    EXPECT_EQ(parameter->Mitglieder().data(), imDokument->Mitglieder().data());
  }
  ASSERT_TRUE(parameter->IstObjekt());
  const JsonWert* liste = parameter->Finde("liste");
  ASSERT_NE(liste, nullptr);
  ASSERT_EQ(liste->Groesse(), 3u);
  // Read after the document is gone, so this fails if the shared children were tied to its
  // lifetime.
  EXPECT_EQ(liste->Elemente()[1].Zahltext(), "2.50");
  EXPECT_EQ(liste->Elemente()[2].Inhalt(), "ä");
  EXPECT_TRUE(parameter->Finde("tief")->Finde("a")->IstNull());
}

}  // namespace
}  // namespace velmor::base
