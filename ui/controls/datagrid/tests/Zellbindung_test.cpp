/*
 * Checks how a grid cell reads typed text into a row value, takes untyped values, formats itself
 * into a bounded UTF-16 buffer, shows a check box state and orders rows. Most tests take a
 * one-field row and a binding from BindungVon, then act through the type-erased interface. The
 * reader table goes from Lauf, which turns a type name into a C++ type, to Versuche, which writes
 * the text and formats the result back. One string thus carries either the stored value or the
 * refusal. Exceptions that the binding reports end up in the application's unhandled exception
 * event, where Senke counts them in a static that a test must reset before it reads it.
 */
#include "ui/controls/datagrid/Zellbindung.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "base/Sortierfolge.h"
#include "base/TempOrdner.h"
#include "ui/controls/datagrid/Listenquelle.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/SortierteQuelle.h"
#include "ui/controls/datagrid/tests/Zeilenproben.h"
#include "ui/core/ObservableCollection.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define VELMOR_OHNE_LECKSUCHE 1
#endif

namespace velmor::ui {
namespace {

using base::Kultur;

// Dereferences the result of the lookup directly, so the culture must be known to Kultur before a
// test can run. The reference goes into table rows and into SetzeAktuell, and so the object behind
// it must outlive the test.
const Kultur& DE() {
  return *Kultur::Suche("de-DE");
}
const Kultur& CH() {
  return *Kultur::Suche("de-CH");
}
const Kultur& INV() {
  return Kultur::Invariant();
}

// Ein Zeilenelement mit einem Wert eines Typs.
struct Senke {
  static inline int Zahl = 0;
  // The handler marks the exception as handled, so a reported error is counted and the test goes
  // on. Callers keep the returned subscription in a named local until the test ends, because the
  // count is read after the calls under test.
  static base::Abonnement Nimm() {
    return Anwendung::UnhandledException().Abonniere([](UnbehandelteAusnahmeEventArgs& e) {
      ++Zahl;
      e.Handled = true;
    });
  }
};

// The braces value-initialise the field, so a fresh row holds 0, false or an empty text. The check
// box test relies on this: its false row is never assigned.
template <class T>
class Zelle : public VelmorObject {
 public:
  T Wert{};
};

// Builds a path with both a reader and a writer. The flag therefore decides alone whether the
// binding refuses to write, and a refusal with false cannot come from a missing writer.
template <class T>
std::shared_ptr<Zellbindung<Zelle<T>, T>> BindungVon(bool schreibbar = true) {
  // The declared type matters: Aus deduces row and value type from a shared_ptr to the const
  // interface, and template deduction does not look through a pointer conversion. Passing a
  // pointer to a derived path needs both types spelled out, as the last test does.
  std::shared_ptr<const IBindingPath<Zelle<T>, T>> pfad = BindingPath::Stufe<Zelle<T>, T>(
      "Wert", [](Zelle<T>& z) { return z.Wert; }, [](Zelle<T>& z, const T& w) { z.Wert = w; });
  return Zellbindung<>::Aus(pfad, schreibbar);
}

std::u16string U(std::string_view t) {
  return base::Utf8ZuUtf16(t);
}

// The returned count is the length of the text, so the buffer needs no terminator and no clearing.
// Text beyond 512 UTF-16 units would arrive cut, which is far more than the reader table needs.
template <class T>
std::string Anzeige(const Zellbindung<>& b, const ObjektRef& e, std::string_view format, const Kultur& k) {
  char16_t puffer[512];
  const std::int32_t n = b.Formatiere(e, puffer, 512, format, k);
  return base::Utf16ZuUtf8(std::u16string_view(puffer, static_cast<std::size_t>(n)));
}

// "=" und der Wert in der invarianten Kultur (Zeitwerte in der Druckform), oder die Meldung.
template <class T>
std::string Versuche(std::string_view text, const Kultur& kultur) {
  // Each call gets a fresh binding and row, so a value left by one table entry can't make the next
  // one pass.
  auto b = BindungVon<T>();
  auto z = Neu<Zelle<T>>();
  const std::u16string t = U(text);
  std::string meldung;
  if (!b->SchreibeText(z, t.data(), static_cast<std::int32_t>(t.size()), kultur, meldung))
    return meldung;
  // Success must leave the message empty. Without this check a reader could store the right value
  // and still hand the grid a text to show.
  EXPECT_TRUE(meldung.empty());
  // These four types are printed with "o", which shows the date, the time and seven decimals of a
  // second whatever the culture. A DateOnly then shows midnight, and a TimeOnly shows the day
  // 0001-01-01. TimeSpan is not among them, since its empty format already yields forms such as
  // 1.02:03:04.
  constexpr bool zeit = std::is_same_v<T, base::DateTime> || std::is_same_v<T, base::DateOnly> ||
                        std::is_same_v<T, base::TimeOnly> || std::is_same_v<T, base::DateTimeOffset>;
  // The leading "=" keeps a stored empty value apart from a message: an empty String gives "=" and
  // a refused text gives the bare sentence.
  return "=" + Anzeige<T>(*b, z, zeit ? "o" : "", INV());
}

// Stands for a value type that has no text reader. The binding can still be built for it, and the
// refusal comes at run time with the type's name in the message.
struct Unlesbar {
  int x = 0;
};

// A table row is run-time data, but the binding needs its type at compile time, so this chain
// instantiates Versuche once for each name. A new type needs a branch here before a table row can
// name it.
std::string Lauf(std::string_view typ, std::string_view text, const Kultur& k) {
  if (typ == "Byte")
    return Versuche<std::uint8_t>(text, k);
  if (typ == "SByte")
    return Versuche<std::int8_t>(text, k);
  if (typ == "Int16")
    return Versuche<std::int16_t>(text, k);
  if (typ == "UInt16")
    return Versuche<std::uint16_t>(text, k);
  if (typ == "Int32")
    return Versuche<std::int32_t>(text, k);
  if (typ == "UInt32")
    return Versuche<std::uint32_t>(text, k);
  if (typ == "Int64")
    return Versuche<std::int64_t>(text, k);
  if (typ == "UInt64")
    return Versuche<std::uint64_t>(text, k);
  // On 64-bit Linux std::int64_t is long, so long long is a distinct type with its own
  // instantiation although both have the same range.
  if (typ == "IntPtr")
    return Versuche<long long>(text, k);
  if (typ == "Int128")
    return Versuche<__int128>(text, k);
  if (typ == "UInt128")
    return Versuche<unsigned __int128>(text, k);
  if (typ == "Half")
    return Versuche<base::Half>(text, k);
  if (typ == "Single")
    return Versuche<float>(text, k);
  if (typ == "Double")
    return Versuche<double>(text, k);
  if (typ == "Decimal")
    return Versuche<base::Decimal>(text, k);
  if (typ == "Boolean")
    return Versuche<bool>(text, k);
  if (typ == "Char")
    return Versuche<char16_t>(text, k);
  if (typ == "DateTime")
    return Versuche<base::DateTime>(text, k);
  if (typ == "DateTimeOffset")
    return Versuche<base::DateTimeOffset>(text, k);
  if (typ == "DateOnly")
    return Versuche<base::DateOnly>(text, k);
  if (typ == "TimeOnly")
    return Versuche<base::TimeOnly>(text, k);
  if (typ == "TimeSpan")
    return Versuche<base::TimeSpan>(text, k);
  if (typ == "Guid")
    return Versuche<base::Guid>(text, k);
  if (typ == "String")
    return Versuche<std::string>(text, k);
  // The optional takes blank text as no value, where the plain Int32 demands one. Text that is not
  // blank goes through the same number rules and gives the same range message.
  if (typ == "Int32?")
    return Versuche<std::optional<std::int32_t>>(text, k);
  if (typ == "Unlesbar")
    return Versuche<Unlesbar>(text, k);
  // A mistyped name records a failure of its own. The empty result fails the comparison as well,
  // because every expected text in the table has at least the "=".
  ADD_FAILURE() << typ;
  return {};
}

TEST(Zellbindung, TabelleDerLeser) {
  // The culture is held by reference, which works because the three helpers return references to
  // objects and not temporaries.
  struct Fall {
    const char* typ;
    const char* text;
    const Kultur& kultur;
    const char* erwartet;
  };
  const std::string bereich32 = " ist keine ganze Zahl von -2147483648 bis 2147483647.";
  // The integer rows show that separators belong to the culture. "1.000" is 1000 in German, yet it
  // is refused in Swiss German, where the point is the decimal sign. Group sizes are not checked,
  // so "1,5" as an invariant Double becomes 15. A group sign at either end is refused, as "1." and
  // ".1" show. Range is tested on the value and not on the sign: "-0" fits a Byte, "-1" does not.
  const Fall faelle[] = {
      {"Int32", "  42  ", INV(), "=42"},
      {"Int32", "", INV(), "Die Zelle braucht einen Wert vom Typ Int32."},
      {"Int32", " \u00A0\t", DE(), "Die Zelle braucht einen Wert vom Typ Int32."},
      {"Int32", "1.000", DE(), "=1000"},
      {"Int32", "1,000", INV(), "=1000"},
      {"Int32", "1\u2019000", CH(), "=1000"},
      {"Int32", "1'000", CH(), "=1000"},
      {"Int32", "-5", DE(), "=-5"},
      {"Int32", "+7", DE(), "=7"},
      {"Int32", "\u22125", DE(), "=-5"},
      {"Int32", "1.000", CH(), "„1.000“ ist keine ganze Zahl von -2147483648 bis 2147483647."},
      {"Int32", "2147483648", INV(), "„2147483648“ ist keine ganze Zahl von -2147483648 bis 2147483647."},
      {"Int32", "1.", DE(), "„1.“ ist keine ganze Zahl von -2147483648 bis 2147483647."},
      {"Int32", ".1", DE(), "„.1“ ist keine ganze Zahl von -2147483648 bis 2147483647."},
      {"Byte", "300", DE(), "„300“ ist keine ganze Zahl von 0 bis 255."},
      {"Byte", "-0", DE(), "=0"},
      {"Byte", "-1", DE(), "„-1“ ist keine ganze Zahl von 0 bis 255."},
      {"SByte", "-128", DE(), "=-128"},
      {"SByte", "128", DE(), "„128“ ist keine ganze Zahl von -128 bis 127."},
      {"Int16", "-32769", DE(), "„-32769“ ist keine ganze Zahl von -32768 bis 32767."},
      {"UInt16", "65535", DE(), "=65535"},
      {"UInt32", "4294967296", DE(), "„4294967296“ ist keine ganze Zahl von 0 bis 4294967295."},
      {"Int64", "-9223372036854775808", DE(), "=-9223372036854775808"},
      {"UInt64", "18446744073709551616", DE(),
       "„18446744073709551616“ ist keine ganze Zahl von 0 bis 18446744073709551615."},
      {"IntPtr", "12", DE(), "=12"},
      {"Int128", "-170141183460469231731687303715884105728", DE(),
       "=-170141183460469231731687303715884105728"},
      {"Int128", "170141183460469231731687303715884105728", DE(),
       "„170141183460469231731687303715884105728“ ist keine ganze Zahl von "
       "-170141183460469231731687303715884105728 "
       "bis 170141183460469231731687303715884105727."},
      {"UInt128", "340282366920938463463374607431768211455", DE(),
       "=340282366920938463463374607431768211455"},
      {"Double", "1,5", DE(), "=1.5"},
      {"Double", "1.234,5", DE(), "=1234.5"},
      {"Double", "1.5e3", INV(), "=1500"},
      {"Double", "1,5E-3", DE(), "=0.0015"},
      {"Double", "1e400", DE(), "„1e400“ ist keine Zahl."},
      {"Double", "-1e400", DE(), "„-1e400“ ist keine Zahl."},
      {"Double", "1e-400", DE(), "=0"},
      {"Double", "\u221E", DE(), "=\u221E"},
      {"Double", "-\u221E", DE(), "=-\u221E"},
      {"Double", "-Infinity", INV(), "=-\u221E"},
      {"Double", "INF", INV(), "=\u221E"},
      {"Double", "NaN", INV(), "=NaN"},
      {"Double", "1,5", INV(), "=15"},
      {"Double", "eins", DE(), "„eins“ ist keine Zahl."},
      {"Single", "3.4e39", INV(), "„3.4e39“ ist keine Zahl."},
      {"Single", "0.1", INV(), "=0.1"},
      {"Half", "65504", INV(), "=65500"},  // kürzeste Ziffern, die zurück 65504 ergeben
      {"Half", "65520", INV(), "„65520“ ist keine Zahl."},
      {"Half", "0.1", INV(), "=0.1"},
      {"Half", "-\u221E", INV(), "=-\u221E"},
      {"Decimal", "1,50", DE(), "=1.50"},
      {"Decimal", "79228162514264337593543950335", DE(), "=79228162514264337593543950335"},
      {"Decimal", "79228162514264337593543950336", DE(), "„79228162514264337593543950336“ ist keine Zahl."},
      {"Decimal", "0.00000000000000000000000000015", INV(), "=0.0000000000000000000000000002"},
      {"Decimal", "1e400", INV(), "„1e400“ ist keine Zahl."},
      {"Decimal", "-1,5e2", DE(), "=-150"},
      {"Boolean", " TRUE ", DE(), "=True"},
      {"Boolean", "false", DE(), "=False"},
      {"Boolean", "ja", DE(), "„ja“ ist weder True noch False."},
      {"Boolean", "Tru", DE(), "„Tru“ ist weder True noch False."},
      {"Char", "x", DE(), "=x"},
      {"Char", "xy", DE(), "„xy“ ist nicht genau ein Zeichen."},
      {"Char", "\U0001F600", DE(), "„\U0001F600“ ist nicht genau ein Zeichen."},
      {"DateTime", "28.12.2026", DE(), "=2026-12-28T00:00:00.0000000"},
      {"DateTime", "28.12.2026 14:30", DE(), "=2026-12-28T14:30:00.0000000"},
      {"DateTime", "2026-12-28T14:30:05", INV(), "=2026-12-28T14:30:05.0000000"},
      {"DateTime", "31.02.2026", DE(), "„31.02.2026“ ist kein gültiges Datum."},
      {"DateOnly", "28.12.2026", CH(), "=2026-12-28T00:00:00.0000000"},
      {"DateOnly", "2026-13-01", CH(), "„2026-13-01“ ist kein gültiges Datum."},
      {"TimeOnly", "14:30", DE(), "=0001-01-01T14:30:00.0000000"},
      {"TimeOnly", "25:00", DE(), "„25:00“ ist keine gültige Uhrzeit."},
      {"DateTimeOffset", "2026-12-28T14:30:00+01:00", INV(), "=2026-12-28T14:30:00.0000000 +01:00"},
      {"DateTimeOffset", "28.12.2026 14:30 -05:30", DE(), "=2026-12-28T14:30:00.0000000 -05:30"},
      {"DateTimeOffset", "28.12.2026 14:30 +15:00", DE(),
       "„28.12.2026 14:30 +15:00“ ist kein gültiges Datum."},
      {"TimeSpan", "1.02:03:04", DE(), "=1.02:03:04"},
      {"TimeSpan", "02:03", DE(), "=02:03:00"},
      {"TimeSpan", "-00:00:01,5", DE(), "=-00:00:01.5000000"},
      {"TimeSpan", "5", DE(), "=5.00:00:00"},
      {"TimeSpan", "24:00", DE(), "„24:00“ ist keine gültige Zeitspanne."},
      {"Guid", "0f8fad5b-d9cb-469f-a165-70867728950e", DE(), "=0f8fad5b-d9cb-469f-a165-70867728950e"},
      {"Guid", "{0F8FAD5B-D9CB-469F-A165-70867728950E}", DE(), "=0f8fad5b-d9cb-469f-a165-70867728950e"},
      {"Guid", "0f8fad5bd9cb469fa16570867728950e", DE(), "=0f8fad5b-d9cb-469f-a165-70867728950e"},
      {"Guid", "0f8fad5b-d9cb-469f-a165-70867728950", DE(),
       "„0f8fad5b-d9cb-469f-a165-70867728950“ ist keine gültige GUID."},
      {"String", "  a b  ", DE(), "=  a b  "},
      {"String", "", DE(), "="},
      {"Int32?", "  ", DE(), "="},
      {"Int32?", "x", DE(), "„x“ ist keine ganze Zahl von -2147483648 bis 2147483647."},
      {"Unlesbar", "1", DE(), "Werte vom Typ Unlesbar lassen sich nicht als Text eingeben."},
  };
  // Overflow and underflow differ in the floating rows: 1e400 is refused, while 1e-400 becomes 0.
  // Half ends at 65504 and the next step would be 65536, so 65520, halfway between them, would
  // round to infinity and is refused. Decimal rounds its 29th decimal place and keeps trailing
  // zeros, so 1,50 stays 1.50. A lone "5" is five days as a TimeSpan, and "24:00" is refused since
  // hours end at 23.
  for (const Fall& f : faelle)
    EXPECT_EQ(Lauf(f.typ, f.text, f.kultur), f.erwartet)
        << f.typ << " „" << f.text << "“ " << f.kultur.ToString();
}

TEST(Zellbindung, ReihenfolgeDerPruefungenUndMeldungen) {
  auto zahl = BindungVon<std::int32_t>();
  auto text = BindungVon<std::string>();
  auto z = Neu<Zelle<std::string>>();
  std::string meldung;
  // 65536 units is the longest text accepted. The first call proves that the limit itself still
  // passes, and the unit appended afterwards takes it one over.
  std::u16string lang(65536, u'a');
  EXPECT_TRUE(text->SchreibeText(z, lang.data(), 65536, DE(), meldung));
  EXPECT_EQ(z->Wert.size(), 65536u);
  lang.push_back(u'a');
  // This binding is read-only and the text is too long, so two refusals apply at once. The message
  // about the length shows that this test comes first, before the binding looks at write
  // permission or at the row.
  auto nurLesen = BindungVon<std::string>(false);
  EXPECT_FALSE(nurLesen->SchreibeText(z, lang.data(), 65537, DE(), meldung));
  EXPECT_EQ(meldung, "Der Text ist länger als 65536 Zeichen.");
  // Schreibgeschützt vor dem Typ der Zeile, der Typ der Zeile vor dem Lesen.
  const auto fremd = test::P("x", 1);
  EXPECT_FALSE(nurLesen->SchreibeText(fremd, u"a", 1, DE(), meldung));
  EXPECT_EQ(meldung, "Die Zelle ist schreibgeschützt.");
  // Both the row and the text are wrong here. Reporting the row shows that the text isn't parsed
  // for a row the path cannot write to.
  EXPECT_FALSE(zahl->SchreibeText(fremd, u"x", 1, DE(), meldung));
  EXPECT_EQ(meldung, "Die Zeile passt nicht zur Spalte.");
  // A null row gets the same message as a row of a foreign type, so callers need no separate case
  // for it.
  EXPECT_FALSE(zahl->SchreibeText(nullptr, u"1", 1, DE(), meldung));
  EXPECT_EQ(meldung, "Die Zeile passt nicht zur Spalte.");
  // 65 536 Einheiten, die meisten Leerraum, sind noch eine Zahl.
  auto zz = Neu<Zelle<std::int32_t>>();
  // 65534 blanks and two digits make exactly 65536 units. The length is measured before trimming,
  // so one more blank would be refused although the number would still be 42.
  std::u16string zahlText(65534, u' ');
  zahlText += u"42";
  EXPECT_TRUE(zahl->SchreibeText(zz, zahlText.data(), 65536, DE(), meldung)) << meldung;
  EXPECT_EQ(zz->Wert, 42);
  // Über 40 Einheiten wird zitiert gekürzt, ohne ein Ersatzpaar zu teilen.
  const std::u16string einundvierzig(41, u'x');
  EXPECT_FALSE(zahl->SchreibeText(zz, einundvierzig.data(), 41, DE(), meldung));
  EXPECT_EQ(meldung, "„" + std::string(40, 'x') + "…“ ist keine ganze Zahl von -2147483648 bis 2147483647.");
  // 39 letters, a surrogate pair in units 40 and 41, and a final letter make 42 units. A cut after
  // 40 would keep half of the pair, so the quote stops after 39.
  const std::u16string paar = std::u16string(39, u'x') + u"\U0001F600" + u"y";
  EXPECT_FALSE(zahl->SchreibeText(zz, paar.data(), static_cast<std::int32_t>(paar.size()), DE(), meldung));
  EXPECT_EQ(meldung, "„" + std::string(39, 'x') + "…“ ist keine ganze Zahl von -2147483648 bis 2147483647.");
  // Exactly 40 units are quoted whole and without the ellipsis, which fixes the limit from below;
  // the 41 units above fix it from the other side.
  const std::u16string vierzig(40, u'x');
  EXPECT_FALSE(zahl->SchreibeText(zz, vierzig.data(), 40, DE(), meldung));
  EXPECT_EQ(meldung, "„" + std::string(40, 'x') + "“ ist keine ganze Zahl von -2147483648 bis 2147483647.");
  // Das Minus der Bereichsgrenze ist das der Kultur.
  EXPECT_FALSE(zahl->SchreibeText(zz, u"x", 1, INV(), meldung));
  EXPECT_EQ(zz->Wert, 42);  // nichts geschrieben
}

TEST(Zellbindung, SchreibenUntypisierterWerte) {
  // The counter is static and keeps what earlier tests in the same process added, so the exact
  // count below needs this reset.
  Senke::Zahl = 0;
  auto abo = Senke::Nimm();
  auto zahl = BindungVon<std::int32_t>();
  auto z = Neu<Zelle<std::int32_t>>();
  std::string meldung;
  // An untyped write wants the exact value type inside the any. The string "7" and the double 1.5
  // are refused with both type names and not converted, unlike SchreibeText, which parses. An
  // empty any counts as no value, which Int32 cannot take.
  EXPECT_TRUE(zahl->Schreibe(z, std::any(std::int32_t{7}), meldung));
  EXPECT_EQ(z->Wert, 7);
  EXPECT_FALSE(zahl->Schreibe(z, std::any(std::string("7")), meldung));
  EXPECT_EQ(meldung, "Der Wert vom Typ String passt nicht zu Int32.");
  EXPECT_FALSE(zahl->Schreibe(z, std::any(1.5), meldung));
  EXPECT_EQ(meldung, "Der Wert vom Typ Double passt nicht zu Int32.");
  EXPECT_FALSE(zahl->Schreibe(z, std::any(), meldung));
  EXPECT_EQ(meldung, "Die Zelle braucht einen Wert vom Typ Int32.");
  auto opt = BindungVon<std::optional<std::int32_t>>();
  auto zo = Neu<Zelle<std::optional<std::int32_t>>>();
  // For an optional, the any may hold the plain inner type, and an empty any clears the field.
  // Callers thus never have to wrap a value in an optional themselves.
  EXPECT_TRUE(opt->Schreibe(zo, std::any(std::int32_t{3}), meldung));
  EXPECT_EQ(zo->Wert, 3);
  EXPECT_TRUE(opt->Schreibe(zo, std::any(), meldung));
  EXPECT_FALSE(zo->Wert);
  // Ein Pfad ohne Schreiber und einer, der wirft.
  std::shared_ptr<const IBindingPath<Zelle<std::int32_t>, std::int32_t>> ohne =
      BindingPath::Stufe<Zelle<std::int32_t>, std::int32_t>("Wert",
                                                            [](Zelle<std::int32_t>& c) { return c.Wert; });
  // The binding is created as writable, but its path has no writer. The refusal then comes from
  // the path and not from the flag, and so its message differs from that of a read-only cell.
  EXPECT_FALSE(Zellbindung<>::Aus(ohne, true)->Schreibe(z, std::any(std::int32_t{1}), meldung));
  EXPECT_EQ(meldung, "Der Wert liess sich nicht schreiben.");
  std::shared_ptr<const IBindingPath<Zelle<std::int32_t>, std::int32_t>> wirft =
      BindingPath::Stufe<Zelle<std::int32_t>, std::int32_t>(
          "Wert", [](Zelle<std::int32_t>& c) { return c.Wert; },
          [](Zelle<std::int32_t>&, const std::int32_t&) { throw std::runtime_error("Kaputt."); });
  // The exception does not leave SchreibeText. Its text is appended to the message after a colon,
  // and the exception is also reported to the application event.
  EXPECT_FALSE(Zellbindung<>::Aus(wirft, true)->SchreibeText(z, u"5", 1, DE(), meldung));
  EXPECT_EQ(meldung, "Der Wert liess sich nicht schreiben: Kaputt.");
  // One report for the whole test: the throwing writer causes it. Wrong types, a missing value and
  // a path without a writer are ordinary refusals and reach the caller through the message alone.
  EXPECT_EQ(Senke::Zahl, 1);
  // A null path is refused when the binding is created, so the error appears at the place that
  // made it and not at the first cell. The pointer is typed so that Aus can still deduce its
  // template arguments.
  EXPECT_THROW(Zellbindung<>::Aus(std::shared_ptr<const IBindingPath<Zelle<int>, int>>(), true),
               base::ArgumentNullFehler);
  // Lesen untypisiert.
  std::any w;
  EXPECT_TRUE(zahl->Lies(z, w));
  // Still the 7 from the first write: neither the refused values nor the throwing writer changed
  // the row.
  EXPECT_EQ(std::any_cast<std::int32_t>(w), 7);
  // The result and the any say different things. True with an empty any means that the row was
  // read and has no value; false, as for the foreign row below, means that it could not be read.
  EXPECT_TRUE(opt->Lies(zo, w));
  EXPECT_FALSE(w.has_value());
  EXPECT_FALSE(zahl->Lies(test::P("x", 1), w));
  EXPECT_EQ(zahl->Werttyp().Name, "Int32");
  EXPECT_FALSE(zahl->IstWahrheitswert());
  EXPECT_TRUE(BindungVon<bool>()->IstWahrheitswert());
}

TEST(Zellbindung, FormatierenInDenPuffer) {
  // Each row formats a value of another type, so the table stores a call and not a value. The
  // calls capture the helper by reference and must run before the test returns.
  struct Fall {
    std::function<std::string()> lauf;
    const char* erwartet;
  };
  // The type of the first argument picks the binding, so the table writes exact types such as
  // std::int32_t{5}. The last argument is the room offered to Formatiere and can be smaller than
  // the text.
  auto wert = [](auto v, std::string_view format, const Kultur& k, std::int32_t platz = 512) {
    using T = decltype(v);
    auto b = BindungVon<T>();
    auto z = Neu<Zelle<T>>();
    z->Wert = v;
    // The buffer is exactly as long as the room offered, so a write past the limit leaves the
    // vector. At least one unit is allocated, which keeps data() a valid address even when the
    // room is 0.
    std::vector<char16_t> puffer(static_cast<std::size_t>(std::max(platz, 1)), u'#');
    const std::int32_t n = b->Formatiere(z, puffer.data(), platz, format, k);
    return base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n)));
  };
  // Text that does not fit is cut from the right without an error: 1234 in two units gives "12". A
  // surrogate pair is dropped whole, so "ab" and an emoji in three units give "ab". Decimal rounds
  // halves away from zero: 1234.565 becomes 1.234,57 and -0.5 becomes -1. The hexadecimal form
  // shows the bits at the width of the type, so -1 as an Int32 has eight F digits. Booleans ignore
  // the format.
  const Fall faelle[] = {
      {[&] { return wert(true, "", DE(), 3); }, "Tru"},
      {[&] { return wert(false, "F2", DE()); }, "False"},
      {[&] { return wert(std::int32_t{-1234567}, "N0", DE()); }, "-1.234.567"},
      {[&] { return wert(std::int32_t{-1234567}, "N2", CH()); }, "-1\u2019234\u2019567.00"},
      {[&] { return wert(std::int32_t{42}, "D5", DE()); }, "00042"},
      {[&] { return wert(std::int32_t{-1}, "X", DE()); }, "FFFFFFFF"},
      {[&] { return wert(std::uint8_t{255}, "x4", DE()); }, "00ff"},
      {[&] { return wert(std::int64_t{1234}, "", DE(), 2); }, "12"},
      {[&] { return wert(1234.5, "", DE()); }, "1234,5"},
      {[&] { return wert(1234.5, "N1", DE()); }, "1.234,5"},
      {[&] { return wert(1e20, "", DE()); }, "1E+20"},
      {[&] { return wert(-std::numeric_limits<double>::infinity(), "", DE()); }, "-\u221E"},
      {[&] { return wert(0.1f, "", INV()); }, "0.1"},
      {[&] { return wert(3e-7f, "", INV()); }, "3E-07"},
      {[&] { return wert(base::Half(0.1f), "", DE()); }, "0,1"},
      {[&] { return wert(*base::Decimal::Lies("1234.565"), "N2", DE()); }, "1.234,57"},
      {[&] { return wert(*base::Decimal::Lies("-0.5"), "F0", DE()); }, "-1"},
      {[&] { return wert(std::string("ab\U0001F600"), "", DE(), 3); }, "ab"},
      {[&] { return wert(char16_t{u'ß'}, "", DE()); }, "ß"},
      {[&] { return wert(1e300, "F2", INV(), 200); },  // länger als der Puffer: gekürzt
       "1000000000000000052504760255204420248704468581108159154915854115511802457988908195786371375080447864"
       "043704443832883878176942523235360430575644792184786706982848387200926575803737830233794788090059368"
       "9"},
      {[&] { return wert(base::Guid{}, "B", DE()); }, "{00000000-0000-0000-0000-000000000000}"},
      {[&] { return wert(base::DateTime::Aus(2026, 12, 28, 14, 30), "", DE()); }, "28.12.2026 14:30:00"},
      {[&] { return wert(base::TimeSpan::Aus(26, 3, 4), "", DE()); }, "1.02:03:04"},
      {[&] { return wert(std::optional<std::int32_t>{}, "", DE()); }, ""},
      {[&] { return wert(std::int32_t{5}, "", DE(), 0); }, ""},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(f.lauf(), f.erwartet);
  // Eine unbekannte Form wird gemeldet und schreibt nichts.
  Senke::Zahl = 0;
  // Subscribed after the table has run, so the count below belongs to the unknown format alone.
  // The formatter's error is reported to the event, and the caller just sees a length of 0.
  auto abo = Senke::Nimm();
  EXPECT_EQ(wert(std::int32_t{5}, "Q", DE()), "");
  EXPECT_EQ(Senke::Zahl, 1);
}

TEST(Zellbindung, KaestchenUndOrdnungDerWahrheitswerte) {
  auto b = BindungVon<bool>();
  auto an = Neu<Zelle<bool>>();
  an->Wert = true;
  auto aus = Neu<Zelle<bool>>();
  // Three states in one number: 2 is true, 1 is false and 0 is not readable as a truth value. The
  // last covers a foreign row as well as a binding of another type, where even a matching row
  // gives 0.
  EXPECT_EQ(b->LiesKaestchen(an), 2);
  EXPECT_EQ(b->LiesKaestchen(aus), 1);
  EXPECT_EQ(b->LiesKaestchen(test::P("x", 1)), 0);
  EXPECT_EQ(BindungVon<std::int32_t>()->LiesKaestchen(Neu<Zelle<std::int32_t>>()), 0);
  // Sortiert: unlesbare Zeilen zuerst, dann falsch, dann wahr.
  auto liste = Neu<ObservableCollection>(std::vector<ObjektRef>{an, aus, test::P("x", 1), an, nullptr, aus});
  // The run is shared with the view, and the comparer also uses it and the binding by reference.
  // Both must therefore outlive the view, which the order of these locals ensures.
  auto lauf = std::make_shared<Sortierlauf>();
  auto sicht = SortierteQuelle::Erzeuge(
      Listenquelle::Erzeuge(liste),
      [&](const ObjektRef& x, const ObjektRef& y) { return lauf->Vergleiche(b.get(), x, y); }, {}, lauf);
  ASSERT_TRUE(sicht->Folge());
  // Source rows 2 (foreign) and 4 (null) come first, then 1 and 5 (false), then 0 and 3 (true).
  // Within each group the source order remains, so the sort is stable.
  EXPECT_EQ(*sicht->Folge(), (std::vector<std::int32_t>{2, 4, 1, 5, 0, 3}));
  // Ein Typ ohne Ordnung scheitert mit einem Fehler, ungemeldet.
  auto ohne = BindungVon<std::shared_ptr<test::Paket>>();
  std::exception_ptr fehler;
  auto z1 = Neu<Zelle<std::shared_ptr<test::Paket>>>();
  // The result 0 alone would look like equality, so a caller has to check the exception pointer
  // too. Passing the same row twice shows that identity does not skip the check for an order.
  EXPECT_EQ(ohne->TryVergleiche(z1, z1, fehler), 0);
  EXPECT_TRUE(fehler);
}

// Die Sortierfolgen de_DE.UTF-8 und de_CH.UTF-8 werden für den Lauf aus den Quellen des Pakets
// locales erzeugt, in einen eigenen Ordner, den LOCPATH nennt.
class Sprachumgebungen {
 public:
  Sprachumgebungen() {
    for (const char* name : {"de_DE", "de_CH"}) {
      // The compiled locale gets the folder name that the C library looks for below LOCPATH. The
      // path is quoted for the shell, and the tool's output is discarded, so a failure shows in
      // the exit status alone.
      const std::string befehl = "localedef -i " + std::string(name) + " -f UTF-8 '" +
                                 (ordner_.Pfad() / (std::string(name) + ".UTF-8")).string() +
                                 "' >/dev/null 2>&1";
      // The command stands left of the && so that the second locale is still built when the first
      // has failed. One failure keeps the flag false for good.
      erzeugt_ = std::system(befehl.c_str()) == 0 && erzeugt_;
    }
    ::setenv("LOCPATH", ordner_.Pfad().c_str(), 1);
  }
  bool Erzeugt() const noexcept { return erzeugt_; }

 private:
  base::TempOrdner ordner_{"velmor-sprachen"};
  bool erzeugt_ = true;
};

TEST(Zellbindung, TexteInDerSortierfolgeDerKultur) {
  // Static, so that the locales are built once and their folder stays until the program ends.
  // LOCPATH is never set back and would otherwise name a deleted folder.
  static Sprachumgebungen umgebungen;
  ASSERT_TRUE(umgebungen.Erzeugt()) << "localedef fehlt (Paket locales)";
  {
#ifdef VELMOR_OHNE_LECKSUCHE
    // newlocale der C-Bibliothek behält unter LOCPATH die Liste der Suchpfade, ohne sie freizugeben.
    __lsan_disable();
#endif
    // These lookups come after LOCPATH has been set by the constructor above, and they stand
    // inside the stretch without leak tracking because they are what makes the C library open the
    // locales.
    const std::string de = base::Sortierfolge::Fuer(DE()).Name();
    const std::string ch = base::Sortierfolge::Fuer(CH()).Name();
#ifdef VELMOR_OHNE_LECKSUCHE
    // Tracking is switched on again before the assertions: a failing ASSERT returns from the test
    // at once and would leave it off for the tests that follow.
    __lsan_enable();
#endif
    // Confirms that the real locales are in use before sorting. Otherwise a different order would
    // surface below as a puzzling list of words.
    ASSERT_EQ(de, "de_DE.UTF-8");
    ASSERT_EQ(ch, "de_CH.UTF-8");
  }
  auto b = BindungVon<std::string>();
  std::vector<ObjektRef> zeilen;
  for (const char* t : {"Zebra", "Äpfel", "apfel", "Birne", "Ähre", "ähnlich"}) {
    auto z = Neu<Zelle<std::string>>();
    z->Wert = t;
    zeilen.push_back(z);
  }
  for (const Kultur* k : {&DE(), &CH()}) {
    // The comparer receives no culture, so the order depends on the current one. It has to be set
    // before the run and the view are created.
    Kultur::SetzeAktuell(k);
    auto lauf = std::make_shared<Sortierlauf>();
    auto sicht = SortierteQuelle::Erzeuge(
        Listenquelle::Erzeuge(Neu<ObservableCollection>(zeilen)),
        [&](const ObjektRef& x, const ObjektRef& y) { return lauf->Vergleiche(b.get(), x, y); }, {}, lauf);
    std::vector<std::string> folge;
    // The view's order holds indices into the source, so each one is looked up in the original
    // rows. The cast is valid because the loop above put nothing but text cells there.
    for (std::int32_t i : *sicht->Folge())
      folge.push_back(static_cast<const Zelle<std::string>&>(*zeilen[static_cast<std::size_t>(i)]).Wert);
    // Umlauts sort with their base letter and case comes after that: "Ähre" stands between
    // "ähnlich" and "apfel" because h comes before p. Plain code point order would put "Zebra"
    // before "apfel" and the umlauts last.
    EXPECT_EQ(folge, (std::vector<std::string>{"ähnlich", "Ähre", "apfel", "Äpfel", "Birne", "Zebra"}))
        << k->ToString();
  }
  // The current culture outlives the test, so it is reset here; otherwise later tests would start
  // with Swiss German.
  Kultur::SetzeAktuell(nullptr);
}

// Ein Pfad mit Stufen unter der ersten: das Abonnement der Zelle ist seins, und seine Änderungen
// rufen die Aktion der Zelle.
TEST(Zellbindung, ZellaboRuftDieAktionDesPfads) {
  using Element = Zelle<std::string>;
  class Tiefer final : public IBindingPath<Element, std::string> {
   public:
    const std::string& Name() const noexcept override { return name_; }
    bool TryGet(const std::shared_ptr<Element>& q, std::string& w) const override {
      w = q ? q->Wert : std::string();
      return q != nullptr;
    }
    bool TrySet(const std::shared_ptr<Element>&, const std::string&) const override { return false; }
    std::unique_ptr<IUmhaengbaresAbo> Abonniere(const std::shared_ptr<Element>&,
                                                std::function<void()>) const override {
      return nullptr;
    }
    // The cell subscription is expected to come from here and not from Abonniere, which returns
    // null in this path. If the binding used the other one, the non-null assertion below would
    // fail.
    std::unique_ptr<IUmhaengbaresAbo> NeuesRestAbo(std::function<void()> aktion) const override {
      return std::make_unique<BindingPath::StufenAbo>("Wert", std::move(aktion));
    }

   private:
    std::string name_ = "Kind.Wert";
  };
  struct Quelle : VelmorObject, INotifyPropertyChanged {
    base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert; }
    base::Ereignis<const std::string&> geaendert;
  };
  // Both types are spelled out because a pointer to Tiefer gives Aus nothing to deduce them from.
  const auto b = Zellbindung<>::Aus<Element, std::string>(std::make_shared<Tiefer>(), false);
  int rufe = 0;
  const auto abo = b->NeuesZellAbo([&] { ++rufe; });
  ASSERT_NE(abo, nullptr);
  const auto q = Neu<Quelle>();
  // A new subscription watches nothing until it is hung on a source, so one object can be moved
  // from row to row.
  abo->Haenge(Beobachtungsquelle::Von(q));
  q->geaendert.Loese("Wert");
  // The property name filters the events: "Wert" calls the action and "Anderes" does not, which
  // leaves the count at 1.
  q->geaendert.Loese("Anderes");
  EXPECT_EQ(rufe, 1);
  // Hanging it on an empty source detaches it. The source itself is still alive and raises the
  // event again, so the unchanged count proves the detachment.
  abo->Haenge({});
  q->geaendert.Loese("Wert");
  EXPECT_EQ(rufe, 1);
}

}  // namespace
}  // namespace velmor::ui
