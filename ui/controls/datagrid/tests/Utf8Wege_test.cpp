// Die schnellen Wege von Kopieren und Einfügen gegen die geraden über UTF-16, über Zufallseingaben:
// die UTF-8-Helfer der Zellwerte, Formatieren und Schreiben der Zellbindungen (auch für Elemente
// einer abgeleiteten Klasse und einer fremden), Modus 0 der Tabellenausgabe gegen Feld über
// FormatiereKopie samt Zeichengrenze, und Zerlege gegen das einfache Modell Zeile für Zeile.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

// Stücke aus ASCII (samt Tabulator, Zeilenwechseln und Leerraum), gültigen Folgen von zwei bis
// vier Bytes, einem echten U+FFFD und ungültigen Folgen (einzelne Folgebytes, abgebrochene
// Anfänge, Ersatzhälften, überlange Formen, Bytes über F4).
std::string ZufallsUtf8(std::mt19937& z, std::size_t stuecke) {
  // Pieces land side by side, so an invalid one can be completed by its neighbour: "\xC3" followed
  // by "\x80" reads as the valid U+00C0, and "\r" followed by "\n" becomes a single CRLF. None of
  // the pieces contains a zero byte, so appending them as C strings takes them whole.
  static const char* const kStuecke[] = {"a",
                                         "Z",
                                         "7",
                                         " ",
                                         "\t",
                                         "\n",
                                         "\r",
                                         "\r\n",
                                         "\v",
                                         "\"",
                                         ";",
                                         "\xC3\xA4",
                                         "\xC3\xA9",
                                         "\xE2\x82\xAC",
                                         "\xE2\x80\xA8",
                                         "\xEF\xBF\xBD",
                                         "\xF0\x9F\x98\x80",
                                         "\xC2\xA0",
                                         "\x80",
                                         "\xC3",
                                         "\xED\xA0\x80",
                                         "\xF5",
                                         "\xC0\xAF",
                                         "\xF0\x9F",
                                         "\xE2\x82",
                                         "\xFF",
                                         "paket",
                                         "1.2-3"};
  // A count of zero gives the empty string, which the callers rely on as one of their cases.
  std::string s;
  for (std::size_t i = 0; i < stuecke; ++i)
    s += kStuecke[z() % std::size(kStuecke)];
  return s;
}

std::u16string ZufallsUtf16(std::mt19937& z, std::size_t laenge) {
  // Surrogates are drawn singly, so both halves and pairs appear: 0xD83D followed by 0xDE00 is the
  // valid pair for U+1F600, while 0xDE00 followed by 0xD83D is two lone halves that a converter
  // has to handle on their own.
  static const char16_t kEinheiten[] = {u'a',   u'\t',  u'\n',  u' ',   0xE4,   0x20AC, 0x2028,
                                        0xD83D, 0xDE00, 0xDC00, 0xD800, 0xFFFD, u'x'};
  std::u16string s;
  for (std::size_t i = 0; i < laenge; ++i)
    s.push_back(kEinheiten[z() % std::size(kEinheiten)]);
  return s;
}

TEST(Utf8Wege, HelferWieUeberUtf16) {
  // The fixed seed replays the same sequence on each run, so the round number in a failure message
  // is enough to find the input again. Adding or removing a draw shifts the inputs that follow it.
  std::mt19937 z(130);
  for (int runde = 0; runde < 20000; ++runde) {
    const std::string text = ZufallsUtf8(z, z() % 24);
    // The room runs from -2 to 37 units, so negative and zero room are covered. A text of up to 23
    // pieces can be longer than that, which makes real cuts happen, while the buffer of 64 units
    // still holds the largest room.
    const auto platz = static_cast<std::int32_t>(z() % 40) - 2;
    // Gerade: in einen UTF-16-Puffer gekürzt, dann zurück nach UTF-8.
    std::vector<char16_t> puffer(64);
    // The result is used below as the length of a view, so it has to be zero, not negative, when
    // the room is zero or less.
    const std::int32_t n = zellwert::KopiereUtf8(text, puffer.data(), platz);
    std::string schnell = "vorn";
    // The return value counts UTF-16 units although the string grows in UTF-8 bytes: a euro sign
    // counts as one unit but adds three bytes. Starting from "vorn" shows that the helper appends
    // and leaves what was there alone.
    ASSERT_EQ(zellwert::HaengeUtf8An(schnell, text, platz), n) << "Runde " << runde;
    ASSERT_EQ(schnell,
              "vorn" + base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n))))
        << "Runde " << runde;

    // Here the old content must disappear: the expected string has no "alt" in front, so the
    // helper replaces its target where the neighbouring ones append.
    std::string bereinigt = "alt";
    zellwert::Bereinige(text, bereinigt);
    ASSERT_EQ(bereinigt, base::Utf16ZuUtf8(base::Utf8ZuUtf16(text))) << "Runde " << runde;

    const std::u16string u = ZufallsUtf16(z, z() % 20);
    // The round trip sets the rule for lone surrogates: whatever the plain conversion makes of
    // them, the appending helper must make the same.
    std::string angehaengt = "x";
    zellwert::HaengeUtf16An(angehaengt, u);
    ASSERT_EQ(angehaengt, "x" + base::Utf16ZuUtf8(u)) << "Runde " << runde;

    // Die Feldregel: HaengeUtf8An, danach Byte für Byte Tabulator, LF und CR zu Leerzeichen.
    std::string feld = "vorn", gerade = "vorn";
    const std::int32_t einheiten = zellwert::HaengeUtf8An(gerade, text, platz);
    // The loop starts at 4, the length of "vorn", so just the appended part goes through the
    // replacement.
    for (std::size_t i = 4; i < gerade.size(); ++i)
      if (gerade[i] == '\t' || gerade[i] == '\n' || gerade[i] == '\r')
        gerade[i] = ' ';
    ASSERT_EQ(zellwert::HaengeTabFeldAn(feld, text, platz), einheiten) << "Runde " << runde;
    ASSERT_EQ(feld, gerade) << "Runde " << runde;
    std::string ersetzt = text;
    // The helper works in place on a half-open range of pointers. For an empty text both pointers
    // are equal and nothing may be touched.
    zellwert::ErsetzeTrenner(ersetzt.data(), ersetzt.data() + ersetzt.size());
    std::string einzeln = text;
    for (char& c : einzeln)
      if (c == '\t' || c == '\n' || c == '\r')
        c = ' ';
    ASSERT_EQ(ersetzt, einzeln) << "Runde " << runde;
    // The cast to unsigned char matters where char is signed: there the byte 0xC3 is negative and
    // would pass a plain comparison with 0x80 as if it were ASCII.
    ASSERT_EQ(
        zellwert::IstAscii(text),
        std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        << "Runde " << runde;
  }
  // Die Kurzform des Leerraums für ASCII gilt für jedes der 128 Zeichen.
  for (int c = 0; c < 0x80; ++c)
    EXPECT_EQ(zellwert::IstAsciiLeerraum(static_cast<char>(c)), base::IstLeerraum(static_cast<char32_t>(c)))
        << c;
}

template <class T>
class Zelle : public VelmorObject {
 public:
  // Value initialisation gives numbers a zero and strings an empty text, so two cells that were
  // never written compare equal after a refused write.
  T Wert{};
};
// The bindings are typed to Zelle<T>, so this class checks that an element of a derived type is
// still recognised by them.
template <class T>
class Unterzelle final : public Zelle<T> {};
// Shares nothing but the root class with the cells, so the cast to Zelle<T> fails and a binding
// meets an element it does not fit.
class Fremd final : public VelmorObject {};

template <class T>
std::shared_ptr<Zellbindung<Zelle<T>, T>> BindungVon(bool schreibbar = true) {
  // The getter returns a copy and the setter assigns directly, with no checks of their own, so
  // differences between two routes come from the binding and not from the cell.
  std::shared_ptr<const IBindingPath<Zelle<T>, T>> pfad = BindingPath::Stufe<Zelle<T>, T>(
      "Wert", [](Zelle<T>& z) { return z.Wert; }, [](Zelle<T>& z, const T& w) { z.Wert = w; });
  // The return type stays the typed binding and not its base Zellbindung<>, which lets the tests
  // below call both the typed versions and, by qualified name, those of the base.
  return Zellbindung<>::Aus(pfad, schreibbar);
}

// Formatiere über UTF-16 und FormatiereUtf8 geben dieselben Einheiten, denselben Text und dieselben
// Meldungen (ein unbekanntes Format meldet beide Male).
template <class T, class Erzeuge>
void FormatierenGleich(std::mt19937& z, Erzeuge erzeuge, const std::vector<std::string>& formate) {
  Fehlersenke senke;
  const auto bindung = BindungVon<T>();
  for (int runde = 0; runde < 3000; ++runde) {
    ObjektRef element;
    // Of five draws, three give a plain cell and one a derived cell. The remaining one gives no
    // element in three of four cases and a foreign object in the fourth.
    switch (z() % 5) {
      case 0:
        element = Neu<Unterzelle<T>>();
        break;
      case 1:
        element = z() % 4 == 0 ? ObjektRef(Neu<Fremd>()) : nullptr;
        break;
      default:
        element = Neu<Zelle<T>>();
    }
    // The cast yields null for a missing element as well as for a foreign one, so a value is drawn
    // and stored just for real cells.
    if (auto* zelle = dynamic_cast<Zelle<T>*>(element.get()))
      zelle->Wert = erzeuge(z);
    const std::string& format = formate[z() % formate.size()];
    // One round in eight has room for 65536 units, the rest between -5 and 194. The buffer gets at
    // least one unit, because a negative length turned into a size would ask for an enormous
    // allocation.
    const std::int32_t laenge = z() % 8 == 0 ? 65536 : static_cast<std::int32_t>(z() % 200) - 5;
    std::vector<char16_t> puffer(static_cast<std::size_t>(std::max(laenge, 1)));
    // The sink collects across calls, so it is emptied before each route and copied after the
    // first. Otherwise the second list would also hold the messages of the first.
    senke.Meldungen.clear();
    const std::int32_t n =
        bindung->Formatiere(element, puffer.data(), laenge, format, base::Kultur::Invariant());
    const std::vector<std::string> geradeMeldungen = senke.Meldungen;
    senke.Meldungen.clear();
    std::string schnell = "vorn";
    // The fast route gets the same length limit, still counted in UTF-16 units, and has to report
    // the same count as the route through the buffer.
    ASSERT_EQ(bindung->FormatiereUtf8(element, schnell, laenge, format, base::Kultur::Invariant()), n)
        << "Runde " << runde << ", Format " << format;
    ASSERT_EQ(schnell,
              "vorn" + base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n))))
        << "Runde " << runde << ", Format " << format;
    ASSERT_EQ(senke.Meldungen, geradeMeldungen) << "Runde " << runde;
    // Mit der Feldregel: der allgemeine Weg der Basis (FormatiereUtf8, dann ErsetzeTrenner) und der
    // getypte in einem Gang.
    std::string feldGerade = "vorn", feldSchnell = "vorn";
    senke.Meldungen.clear();
    // The qualified name picks the version in the base class. Called without it, as a few lines
    // below, the typed version would run and the test would compare that one with itself.
    const std::int32_t m = bindung->Zellbindung<>::FormatiereTabUtf8(element, feldGerade, laenge, format,
                                                                     base::Kultur::Invariant());
    const std::vector<std::string> feldMeldungen = senke.Meldungen;
    senke.Meldungen.clear();
    ASSERT_EQ(bindung->FormatiereTabUtf8(element, feldSchnell, laenge, format, base::Kultur::Invariant()), m)
        << "Runde " << runde;
    // Replacing a tab, LF or CR by a space swaps one unit for one unit, so the field rule must not
    // change the count.
    ASSERT_EQ(m, n) << "Runde " << runde;
    ASSERT_EQ(feldSchnell, feldGerade) << "Runde " << runde << ", Format " << format;
    ASSERT_EQ(senke.Meldungen, feldMeldungen) << "Runde " << runde;
    // Compared with the very first list too: the field routes report exactly what plain formatting
    // reported for this element.
    ASSERT_EQ(senke.Meldungen, geradeMeldungen) << "Runde " << runde;
  }
}

TEST(Utf8Wege, FormatierenWieUeberUtf16) {
  std::mt19937 z(1300);
  FormatierenGleich<std::string>(z,
                                 [](std::mt19937& r) {
                                   // Ab und zu länger als der Platz, auch länger als 65 536 Einheiten.
                                   return r() % 50 == 0 ? std::string(70000, 'x') + ZufallsUtf8(r, 3)
                                                        : ZufallsUtf8(r, r() % 90);
                                 },
                                 {""});
  FormatierenGleich<bool>(z, [](std::mt19937& r) { return r() % 2 == 0; }, {""});
  FormatierenGleich<std::int64_t>(
      z,
      [](std::mt19937& r) {
        // Half of the draws are the two extremes. For the others the cast comes before the shift,
        // so the shift works on a signed value and keeps its sign; shifts from 0 to 62 spread the
        // sizes, and a shift by 62 leaves just -2 to 1.
        switch (r() % 4) {
          case 0:
            return std::numeric_limits<std::int64_t>::min();
          case 1:
            return std::numeric_limits<std::int64_t>::max();
          default:
            return static_cast<std::int64_t>((static_cast<std::uint64_t>(r()) << 32) | r()) >> (r() % 63);
        }
      },
      {"", "N0", "N2", "D30", "X", "Q"});
  FormatierenGleich<double>(z,
                            [](std::mt19937& r) {
                              // Random bits taken as a double reach NaN, infinities, subnormals
                              // and extreme exponents. The copy goes through memcpy because
                              // reading the integer through a double pointer would break the
                              // aliasing rules.
                              const std::uint64_t bits = (static_cast<std::uint64_t>(r()) << 32) | r();
                              double d;
                              std::memcpy(&d, &bits, sizeof d);
                              // A third of the values are an integer divided by 7, which gives
                              // ordinary magnitudes with long fractions that the raw bit patterns
                              // rarely hit.
                              return r() % 3 == 0 ? static_cast<double>(static_cast<std::int32_t>(r())) / 7
                                                  : d;
                            },
                            {"", "N2", "E3", "R", "F200"});
  FormatierenGleich<std::optional<std::int32_t>>(
      z,
      [](std::mt19937& r) {
        // One value in three is empty, so the formats also meet an optional that holds nothing.
        return r() % 3 == 0 ? std::optional<std::int32_t>()
                            : std::optional<std::int32_t>(static_cast<std::int32_t>(r()));
      },
      {"", "N0"});
}

// SchreibeText mit UTF-8 und mit UTF-16 gibt dasselbe Ergebnis, dieselbe Meldung und denselben Wert.
template <class T>
void SchreibenGleich(std::mt19937& z, bool schreibbar, const base::Kultur& kultur = base::Kultur::Invariant(),
                     int runden = 1500) {
  // The parameters decide which case is compared: with schreibbar false both overloads must answer
  // alike for a binding that may not write, and the culture is handed to both unchanged.
  const auto bindung = BindungVon<T>(schreibbar);
  for (int runde = 0; runde < runden; ++runde) {
    std::string text;
    // Nine of the forty numbers pick a special shape; the other 31 fall through to short random
    // text.
    switch (z() % 40) {
      case 0:
        text = std::string(70000, 'a');  // mehr Einheiten als erlaubt
        break;
      case 1:
        // Trimming would shrink these 70000 units to 40000 digits, so the two overloads must agree
        // on whether a limit applies before or after the blanks are removed.
        text = std::string(30000, ' ') + std::string(40000, '1');  // mehr Bytes, gleich viele Einheiten
        break;
      case 2:
        // Each ä takes two bytes and one unit, so the text has 80000 bytes. A fast route that
        // measured its limit in bytes would refuse what the straight route accepts.
        for (int i = 0; i < 40000; ++i)
          text += "\xC3\xA4";  // mehr Bytes als erlaubt, aber nur 40 000 Einheiten
        break;
      case 3:
        // The full range of 32 bits is too wide for the 8-bit and 16-bit types, so this mostly
        // exercises their overflow and gives the wider signed types plain valid numbers.
        text = std::to_string(static_cast<std::int32_t>(z()));
        break;
      case 4:
        // Zahlen mit Leerraum, Vorzeichen, Exponent und Überlauf (der schnelle Weg der Zahlen).
        text = std::string(z() % 2, ' ') + (z() % 2 ? "-" : "+") + std::to_string(z() % 100000) +
               (z() % 3 == 0 ? ".25" : "") + (z() % 4 == 0 ? "e3" : "") + std::string(z() % 2, '\t');
        break;
      case 5:
        // Twenty nines exceed 18446744073709551615, the largest 64-bit value, but fit into 128
        // bits. The other text puts a no-break space before the number and an em space after it,
        // blanks that a check for ASCII whitespace alone would not see.
        text = z() % 2 ? "99999999999999999999" : " \u00A0" + std::to_string(z() % 100) + "\u2003";
        break;
      case 6:
      case 7:
      case 8: {
        // Blosse Ziffern an den Grenzen der Typen, mit Vorzeichen, führenden Nullen und Leerraum.
        static const char* const kGrenzen[] = {"0",
                                               "-0",
                                               "+0",
                                               "127",
                                               "128",
                                               "-128",
                                               "-129",
                                               "255",
                                               "256",
                                               "-1",
                                               "32767",
                                               "32768",
                                               "-32769",
                                               "65535",
                                               "65536",
                                               "2147483647",
                                               "2147483648",
                                               "-2147483648",
                                               "-2147483649",
                                               "4294967295",
                                               "4294967296",
                                               "9223372036854775807",
                                               "9223372036854775808",
                                               "-9223372036854775808",
                                               "-9223372036854775809",
                                               "18446744073709551615",
                                               "18446744073709551616",
                                               "9999999999999999999",
                                               "0000000000000000000042",
                                               "000000000000000000042",
                                               "+-1",
                                               "--1",
                                               "-",
                                               "+",
                                               "1 000",
                                               "1,000",
                                               "1.000",
                                               "1'000",
                                               "12a",
                                               "0x1F"};
        // The blank before and the tab after appear independently of each other. Among the limits,
        // the zero-padded forms of 42 have more digits than 9223372036854775807, so the number of
        // digits alone cannot decide about overflow; 9999999999999999999 is too large for a signed
        // 64-bit type but fits the unsigned one.
        text = std::string(z() % 2, ' ') + kGrenzen[z() % std::size(kGrenzen)] + std::string(z() % 2, '\t');
        break;
      }
      default:
        text = ZufallsUtf8(z, z() % 12);
    }
    // One round in ten uses a foreign element. Both sides get the same kind, and for cells the
    // fast side gets the derived class, so one comparison covers the route and the derived type
    // together.
    const ObjektRef gerade = z() % 10 == 0 ? ObjektRef(Neu<Fremd>()) : ObjektRef(Neu<Zelle<T>>());
    const ObjektRef schnell =
        dynamic_cast<Fremd*>(gerade.get()) ? ObjektRef(Neu<Fremd>()) : ObjektRef(Neu<Unterzelle<T>>());
    const std::u16string zeichen = base::Utf8ZuUtf16(text);
    // The two messages start out different on purpose: an overload that left its message
    // untouched, even on success, would fail the comparison below.
    std::string meldungGerade = "x", meldungSchnell = "y";
    const bool okGerade = bindung->SchreibeText(
        gerade, zeichen.data(), static_cast<std::int32_t>(zeichen.size()), kultur, meldungGerade);
    // The explicit string_view selects the UTF-8 overload; the call above selects the other one by
    // its pointer to char16_t and its length.
    const bool okSchnell = bindung->SchreibeText(schnell, std::string_view(text), kultur, meldungSchnell);
    ASSERT_EQ(okSchnell, okGerade) << "Runde " << runde << ", " << text;
    ASSERT_EQ(meldungSchnell, meldungGerade) << "Runde " << runde;
    if (auto* a = dynamic_cast<Zelle<T>*>(gerade.get())) {
      // The unchecked cast holds because schnell is a cell exactly when gerade is one. The values
      // are compared after failed writes as well, where both sides must have been left in the same
      // state.
      ASSERT_EQ(static_cast<Zelle<T>&>(*schnell).Wert, a->Wert) << "Runde " << runde;
    }
  }
}

TEST(Utf8Wege, SchreibenWieUeberUtf16) {
  Fehlersenke senke;
  std::mt19937 z(13000);
  SchreibenGleich<std::string>(z, true);
  // The same texts' shapes against a binding that is not writable: result, message and the stored
  // value must agree there too.
  SchreibenGleich<std::string>(z, false);
  SchreibenGleich<std::int8_t>(z, true);
  SchreibenGleich<std::uint8_t>(z, true);
  SchreibenGleich<std::int16_t>(z, true);
  SchreibenGleich<std::uint16_t>(z, true);
  SchreibenGleich<std::int32_t>(z, true);
  SchreibenGleich<std::uint32_t>(z, true);
  SchreibenGleich<std::int64_t>(z, true);
  SchreibenGleich<std::int64_t>(z, false);
  SchreibenGleich<std::uint64_t>(z, true);
  // On platforms where std::int64_t is long, long long is a separate type of the same size and
  // would use its own instantiation, so it is tested by itself.
  SchreibenGleich<long long>(z, true);
  SchreibenGleich<zellwert::I128>(z, true);
  SchreibenGleich<double>(z, true);
  SchreibenGleich<float>(z, true);
  SchreibenGleich<std::optional<double>>(z, true);
  // Blosse Ziffern liest jede Kultur gleich, welche Trenner und Minuszeichen sie auch hat.
  for (const base::Kultur& kultur : base::Kultur::Regionen()) {
    // Fewer rounds per culture keep the loop over all regions short; the full 1500 rounds have
    // already run with the invariant culture.
    SchreibenGleich<std::int32_t>(z, true, kultur, 60);
    SchreibenGleich<std::uint16_t>(z, true, kultur, 30);
  }
}

// Texte schreiben über einen wieder benutzten Puffer. Ein Setter, der dieselbe Bindung für eine
// andere Zelle schreibt, darf den Wert unter sich nicht verändert sehen, und die innere Zelle
// bekommt ihren eigenen Text.
TEST(Utf8Wege, VerschachteltesSchreibenBehaeltDenWert) {
  // Declared before the path because the setter captures it by reference and needs it for the
  // nested write. It is filled further down, before the first write can call the setter.
  std::shared_ptr<Zellbindung<Zelle<std::string>, std::string>> bindung;
  const ObjektRef innen = Neu<Zelle<std::string>>();
  std::vector<std::string> gesehen;
  std::shared_ptr<const IBindingPath<Zelle<std::string>, std::string>> pfad =
      BindingPath::Stufe<Zelle<std::string>, std::string>(
          "Wert", [](Zelle<std::string>& z) { return z.Wert; },
          [&](Zelle<std::string>& z, const std::string& w) {
            // This condition ends the recursion: the nested write enters the same setter with the
            // inner cell and skips the block.
            if (&z != innen.get()) {
              std::string m;
              // The inner text is longer than "aussen", so if both writes shared one buffer it
              // would be overwritten or reallocated while w still refers to it.
              EXPECT_TRUE(bindung->SchreibeText(innen,
                                                std::string_view("innen, und länger als der äussere Text"),
                                                base::Kultur::Invariant(), m));
            }
            // w is read just after the nested write has finished, which is the moment when a
            // shared buffer would show the wrong text.
            gesehen.push_back(w);
            z.Wert = w;
          });
  bindung = Zellbindung<>::Aus(pfad, true);
  const ObjektRef aussen = Neu<Zelle<std::string>>();
  std::string meldung;
  ASSERT_TRUE(bindung->SchreibeText(aussen, std::string_view("aussen"), base::Kultur::Invariant(), meldung));
  EXPECT_EQ(static_cast<Zelle<std::string>&>(*aussen).Wert, "aussen");
  EXPECT_EQ(static_cast<Zelle<std::string>&>(*innen).Wert, "innen, und länger als der äussere Text");
  // The inner text comes first because its write completes inside the setter of the outer one.
  EXPECT_EQ(gesehen, (std::vector<std::string>{"innen, und länger als der äussere Text", "aussen"}));
  // Danach wieder der gewöhnliche Weg, auch mit einem Text über der Grösse, die der Puffer behält.
  const std::string gross(10000, 'g');
  // The large text is followed by a short one on the same cell, so leftovers of the 10000
  // characters would show up in the final comparison.
  ASSERT_TRUE(bindung->SchreibeText(innen, std::string_view(gross), base::Kultur::Invariant(), meldung));
  ASSERT_TRUE(bindung->SchreibeText(innen, std::string_view("klein"), base::Kultur::Invariant(), meldung));
  EXPECT_EQ(static_cast<Zelle<std::string>&>(*innen).Wert, "klein");
}

// Adds nothing to the fixture; it gives the test a suite name of its own.
class Utf8Gitter : public Gitterfenster {};

// Modus 0 gegen Feld über FormatiereKopie: Texte mit allen Stücken, Zahlen in wechselnden Formaten,
// das Kästchen über den allgemeinen Weg; jede Zeichengrenze schneidet an derselben Zeile.
TEST_F(Utf8Gitter, TabsWieFeldUeberFormatiereKopie) {
  Fehlersenke senke;
  std::mt19937 z(130130);
  // The zeros are placeholders. Each round overwrites name, size and check mark of the rows in
  // place, so the grid is built once and its data changes under it.
  Baue(std::vector<std::int32_t>(60, 0));
  for (int runde = 0; runde < 60; ++runde) {
    for (std::int32_t i = 0; i < liste->Count(); ++i) {
      Paket& p = PaketVon(i);
      // About one name in forty has 66000 units, so a single row can use up a large part of the
      // character limit drawn below.
      p.Name = z() % 40 == 0 ? std::string(66000, 'n') : ZufallsUtf8(z, z() % 30);
      p.Groesse = static_cast<std::int32_t>(z());
      p.An = z() % 2 == 0;
    }
    static const char* const kFormate[] = {"", "N0", "X8", "Q"};
    // The format changes on the same column between rounds, so a format remembered from an earlier
    // round would show up as a difference in the text.
    groesse->SetFormat(kFormate[z() % 4]);

    // Rows and their lengths in UTF-16 units are worked out in full first; where the limit cuts is
    // decided afterwards from these lengths alone.
    std::vector<std::string> zeilen;
    std::vector<std::int64_t> laengen;
    std::vector<char16_t> kratzer(Tabellenausgabe::kKratzer);
    senke.Meldungen.clear();
    for (std::int32_t i = 0; i < liste->Count(); ++i) {
      std::string zeile;
      std::int64_t laenge = 0;
      const ObjektRef item = liste->Item(i);
      DataGridColumn* const spalten[] = {name.get(), groesse.get(), an.get()};
      for (std::size_t k = 0; k < std::size(spalten); ++k) {
        // The tab between two columns counts as one unit of the row, and there is none after the
        // last column.
        if (k > 0) {
          zeile += '\t';
          ++laenge;
        }
        const std::int32_t n = spalten[k]->FormatiereKopie(
            item, kratzer.data(), static_cast<std::int32_t>(kratzer.size()), base::Kultur::Invariant());
        // Feld appends UTF-8 to the row but its result is added to a length in units, the measure
        // that the character limit uses.
        laenge +=
            Tabellenausgabe::Feld(zeile, std::u16string_view(kratzer.data(), static_cast<std::size_t>(n)),
                                  Tabellenausgabe::kTabs, u'\t');
      }
      zeilen.push_back(std::move(zeile));
      laengen.push_back(laenge);
    }
    const std::vector<std::string> geradeMeldungen = senke.Meldungen;

    // A third of the rounds have no limit; the others draw 0 to 299999, so the output may stop
    // before the first row, in the middle or not at all.
    const std::int64_t grenze =
        z() % 3 == 0 ? Tabellenausgabe::kOhneGrenze : static_cast<std::int64_t>(z() % 300000);
    std::string erwartet;
    std::int64_t geschrieben = 0;
    std::int32_t passend = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      if (grenze == Tabellenausgabe::kOhneGrenze) {
        // Without a limit a CRLF follows each row, the last one included. With a limit the CRLF
        // stands between rows and the text ends without one, so the two branches differ by more
        // than the check.
        erwartet += zeilen[i] + "\r\n";
      } else {
        // From the second row on, the break before it costs two units. With a limit of 10 and rows
        // of 5 and 4 units, the first leaves 5, the second needs 6 and does not fit, so one row is
        // expected. A shorter row further down is not tried.
        const std::int64_t noetig = laengen[i] + (i > 0 ? 2 : 0);
        if (noetig > grenze - geschrieben)
          break;
        erwartet += (i > 0 ? "\r\n" : "") + zeilen[i];
        geschrieben += noetig;
      }
      ++passend;
    }

    senke.Meldungen.clear();
    Tabellenausgabe ausgabe(*gitter, Tabellenausgabe::kTabs, u'\t', base::Kultur::Invariant());
    std::string text;
    bool abgeschnitten = false;
    // The row limit of 100000 is far above the sixty rows built here, so a cut can come from the
    // character limit alone. The return value is the number of rows written in full.
    ASSERT_EQ(ausgabe.Schreibe(false, false, text, grenze, 100000, abgeschnitten), passend)
        << "Runde " << runde;
    ASSERT_EQ(abgeschnitten, passend < liste->Count()) << "Runde " << runde;
    ASSERT_EQ(text, erwartet) << "Runde " << runde;
    // Meldungen kommen je geschriebener Zelle; ohne Schnitt genau wie auf dem geraden Weg.
    if (!abgeschnitten) {
      ASSERT_EQ(senke.Meldungen, geradeMeldungen) << "Runde " << runde;
    }
  }
}

// Das einfache Modell von Zerlege: erst das Zeilenende, dann die Tabulatoren der Zeile.
Tabellentext ZerlegeEinfach(std::string_view text, bool& abgeschnitten) {
  abgeschnitten = false;
  Tabellentext t;
  std::size_t p = 0;
  const std::size_t n = text.size();
  // Empty text gives no row, and a line break at the very end opens no further one: "a\n" is one
  // row, while "\n" is one row with a single empty value.
  while (p < n) {
    // The check comes after the test for remaining bytes, so a text with exactly the allowed
    // number of rows does not count as cut; one more byte behind them does.
    if (t.Zeilen() >= DataGrid::kMaxEinfuegeZeilen) {
      abgeschnitten = true;
      break;
    }
    std::size_t e = p;
    while (e < n && text[e] != '\r' && text[e] != '\n')
      ++e;
    std::int32_t werte = 0;
    // Steps from tab to tab within the row. A field may be empty, so a row that is just one tab
    // gives two empty values.
    for (std::size_t a = p;;) {
      std::size_t tab = a;
      while (tab < e && text[tab] != '\t')
        ++tab;
      // Tested before a value is stored: a row with exactly the allowed count passes, and the next
      // field marks the text as cut. The rest of that row is dropped, but the rows after it are
      // still read.
      if (werte == DataGrid::kMaxEinfuegeWerte) {
        abgeschnitten = true;
        break;
      }
      // The piece is a view into text, not a copy, so the source string has to live as long as the
      // result is used.
      t.Werte.push_back(text.substr(a, tab - a));
      ++werte;
      if (tab >= e)
        break;
      a = tab + 1;
    }
    // Records where the row ends in the flat list, which is where the next one starts: for
    // "a\tb\nc" the values are a, b, c and the entries added are 2 and 3.
    t.Anfaenge.push_back(static_cast<std::int32_t>(t.Werte.size()));
    p = e;
    // CR followed by LF is one break and skips two bytes. LF followed by CR is two breaks, with an
    // empty row between them. The check of p + 1 keeps a CR in last position from reading past the
    // end.
    if (p < n)
      p += text[p] == '\r' && p + 1 < n && text[p + 1] == '\n' ? 2 : 1;
  }
  return t;
}

TEST(Utf8Wege, ZerlegeWieDasEinfacheModell) {
  std::mt19937 z(1301);
  // Pieces combine across their borders, so a lone "\r" next to a "\n" forms one break. Vertical
  // tab and form feed are in the list because they must stay part of the value.
  static const char* const kStuecke[] = {"\t", "\r", "\n",           "\r\n",     "\n\r",     "a", "bc",
                                         "\v", "\f", "\x0D\x0A\x09", "\xC3\xA4", "12345678", ""};
  // The fixed texts sit on the limits. As many tabs as allowed values give one value too many and
  // a cut; one tab fewer plus "x" gives exactly the allowed count, and "y" must still arrive as a
  // second row. The last two do the same for the number of rows.
  std::vector<std::string> texte = {"",
                                    "\t",
                                    "\r\n",
                                    std::string(DataGrid::kMaxEinfuegeWerte, '\t'),
                                    std::string(DataGrid::kMaxEinfuegeWerte - 1, '\t') + "x\r\ny",
                                    std::string(2500, '\t') + "\r\nweiter",
                                    std::string(DataGrid::kMaxEinfuegeZeilen + 3, '\n'),
                                    std::string(DataGrid::kMaxEinfuegeZeilen, '\n')};
  for (int runde = 0; runde < 3000; ++runde) {
    std::string s;
    const std::size_t stuecke = z() % 60;
    for (std::size_t i = 0; i < stuecke; ++i)
      s += kStuecke[z() % std::size(kStuecke)];
    texte.push_back(std::move(s));
  }
  // The first eight indexes are the fixed texts, so a failure at index i from 8 upwards belongs to
  // random round i - 8. The strings stay in the vector during the comparison, which keeps the
  // views in the results valid.
  for (std::size_t i = 0; i < texte.size(); ++i) {
    bool schnellAb = false, einfachAb = false;
    const Tabellentext schnell = DataGrid::Zerlege(texte[i], schnellAb);
    const Tabellentext einfach = ZerlegeEinfach(texte[i], einfachAb);
    ASSERT_EQ(schnellAb, einfachAb) << "Text " << i;
    ASSERT_EQ(schnell.Anfaenge, einfach.Anfaenge) << "Text " << i;
    ASSERT_EQ(schnell.Werte, einfach.Werte) << "Text " << i;
  }
}

// ---- Kopieren und Einfügen im ganzen Gitter, schneller gegen geraden Weg ----------------------

// Die Werte einer Tabellenzeile: Felder aller Zahlarten, Texte und ein Kästchen. Der Text-Setter
// wirft bei einem Ausrufezeichen, der Int32-Setter bei 13; ein kaputtes Element wirft beim Lesen
// jeder Zahl.
struct Zeilenwerte {
  std::string Text, Verweis;
  std::int8_t I8 = 0;
  std::uint8_t U8 = 0;
  std::int16_t I16 = 0;
  std::uint16_t U16 = 0;
  std::int32_t I32 = 0;
  std::uint32_t U32 = 0;
  std::int64_t I64 = 0;
  std::uint64_t U64 = 0;
  double D = 0;
  float F = 0;
  std::optional<std::int32_t> O;
  bool An = false;
  // Stored in the row and compared like the other values, but it has no column: it just switches
  // the getters of the numbers to throwing.
  bool Kaputt = false;

  // Gleitzahlen Bit für Bit.
  bool operator==(const Zeilenwerte& b) const {
    // With memcmp a NaN equals the same NaN, and -0 differs from +0, the reverse of what == says.
    // So a route that loses the sign of a zero is noticed.
    return Text == b.Text && Verweis == b.Verweis && I8 == b.I8 && U8 == b.U8 && I16 == b.I16 &&
           U16 == b.U16 && I32 == b.I32 && U32 == b.U32 && I64 == b.I64 && U64 == b.U64 &&
           std::memcmp(&D, &b.D, sizeof D) == 0 && std::memcmp(&F, &b.F, sizeof F) == 0 && O == b.O &&
           An == b.An && Kaputt == b.Kaputt;
  }
};

class Tabellenzeile final : public VelmorObject {
 public:
  Zeilenwerte W;
};

template <class T>
ZellbindungRef FeldBindung(const char* name, T Zeilenwerte::*feld) {
  // One function serves all columns: the pointer to member is captured by value in getter and
  // setter and picks the field of the row.
  std::shared_ptr<const IBindingPath<Tabellenzeile, T>> pfad = BindingPath::Stufe<Tabellenzeile, T>(
      name,
      [feld](Tabellenzeile& z) {
        // bool counts as arithmetic, so the check mark of a broken row throws as well. Strings and
        // the optional do not, so those columns stay readable and rows with some failing cells
        // arise.
        if constexpr (std::is_arithmetic_v<T>)
          if (z.W.Kaputt)
            throw std::runtime_error("Die Zahl ist kaputt.");
        return z.W.*feld;
      },
      [feld](Tabellenzeile& z, const T& w) {
        // The branches are chosen at compile time, since find exists just for the string. Both
        // throw before the assignment, so a refused value leaves the old one in the field. An
        // optional holding 13 matches neither branch and is accepted.
        if constexpr (std::is_same_v<T, std::string>) {
          if (w.find('!') != std::string::npos)
            throw std::runtime_error("Kein Ausrufezeichen, bitte.");
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
          if (w == 13)
            throw std::runtime_error("Dreizehn geht nicht.");
        }
        z.W.*feld = w;
      });
  return Zellbindung<>::Aus(pfad, true);
}

// Die geraden Wege als abgeleitete Arten: Kopieren über FormatiereKopie in UTF-16 (der Weg der
// Basis), Einfügen über SchreibeText der Bindung mit dem Text in UTF-16.
template <class Art>
class Gerade final : public Art {
 public:
  std::int32_t FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel, std::int32_t laenge,
                                   const base::Kultur& kultur, std::vector<char16_t>& kratzer) override {
    // Names the version of DataGridColumn directly and so passes over an override in Art,
    // whichever column type that is.
    return DataGridColumn::FormatiereKopieUtf8(item, ziel, laenge, kultur, kratzer);
  }
  bool SchreibeEingefuegt(const ObjektRef& item, std::string_view text, std::string& fehler) override {
    // Cleared first so that the early return without a binding does not leave the text of an
    // earlier cell behind.
    fehler.clear();
    // this-> is required because Binding comes from a base class that depends on the template
    // parameter.
    const ZellbindungRef bindung = this->Binding();
    if (!bindung)
      return false;
    const std::u16string zeichen = base::Utf8ZuUtf16(text);
    // Reads the current culture, not one passed in, which is why the test below has to set it
    // before pasting.
    return bindung->SchreibeText(item, zeichen.data(), static_cast<std::int32_t>(zeichen.size()),
                                 base::Kultur::Aktuell(), fehler);
  }
};

// Ein Gitter über eigenen Tabellenzeilen, mit den eingebauten Arten oder ihren geraden Formen.
struct Tabellengitter {
  Ref<DataGrid> gitter = Neu<DataGrid>();
  std::shared_ptr<ObservableCollection> liste = std::make_shared<ObservableCollection>();
  std::vector<Ref<DataGridTextColumn>> texte;

  Tabellengitter(bool gerade, const std::vector<Zeilenwerte>& zeilen,
                 const std::vector<std::string>& formate) {
    // Creates a column in the built-in or the straight form and keeps it by its common base type,
    // so that header, binding and format are set by the same code for both.
    const auto textspalte = [&](const char* kopf, ZellbindungRef b, bool verweis = false) {
      Ref<DataGridTextColumn> s;
      if (verweis)
        s = gerade ? Ref<DataGridTextColumn>(Neu<Gerade<DataGridHyperlinkColumn>>())
                   : Ref<DataGridTextColumn>(Neu<DataGridHyperlinkColumn>());
      else
        s = gerade ? Ref<DataGridTextColumn>(Neu<Gerade<DataGridTextColumn>>()) : Neu<DataGridTextColumn>();
      s->SetHeader(Neu<Zeichenkette>(kopf));
      s->SetBinding(std::move(b));
      // The size before the push is the index of the new column, so formate[0] belongs to Text and
      // formate[12] to Verweis. Columns beyond the end of the list keep their default format.
      if (texte.size() < formate.size())
        s->SetFormat(formate[texte.size()]);
      texte.push_back(s);
      gitter->Columns().Add(s);
    };
    textspalte("Text", FeldBindung("Text", &Zeilenwerte::Text));
    textspalte("I8", FeldBindung("I8", &Zeilenwerte::I8));
    textspalte("U8", FeldBindung("U8", &Zeilenwerte::U8));
    textspalte("I16", FeldBindung("I16", &Zeilenwerte::I16));
    textspalte("U16", FeldBindung("U16", &Zeilenwerte::U16));
    textspalte("I32", FeldBindung("I32", &Zeilenwerte::I32));
    textspalte("U32", FeldBindung("U32", &Zeilenwerte::U32));
    textspalte("I64", FeldBindung("I64", &Zeilenwerte::I64));
    textspalte("U64", FeldBindung("U64", &Zeilenwerte::U64));
    textspalte("D", FeldBindung("D", &Zeilenwerte::D));
    textspalte("F", FeldBindung("F", &Zeilenwerte::F));
    textspalte("O", FeldBindung("O", &Zeilenwerte::O));
    textspalte("Verweis", FeldBindung("Verweis", &Zeilenwerte::Verweis), true);
    // The check box column is the fourteenth, at index 13. It is not entered in texte and takes no
    // format from the list.
    Ref<DataGridCheckBoxColumn> an = gerade
                                         ? Ref<DataGridCheckBoxColumn>(Neu<Gerade<DataGridCheckBoxColumn>>())
                                         : Neu<DataGridCheckBoxColumn>();
    an->SetHeader(Neu<Zeichenkette>("An"));
    an->SetBinding(FeldBindung("An", &Zeilenwerte::An));
    gitter->Columns().Add(an);
    for (const Zeilenwerte& w : zeilen) {
      auto z = Neu<Tabellenzeile>();
      // The values are copied into new row objects, so two grids built from the same list share no
      // rows and pasting into one leaves the other alone.
      z->W = w;
      liste->Add(z);
    }
    // Appended rows must be of this type as well, because Zeilen() casts the elements of the list
    // without checking them.
    gitter->NewItemFactory = [] { return Neu<Tabellenzeile>(); };
    gitter->SetItemsSource(liste);
  }
  // Returns copies in list order, including rows that pasting has added, so the content of two
  // grids can be compared directly.
  std::vector<Zeilenwerte> Zeilen() const {
    std::vector<Zeilenwerte> z;
    for (std::int32_t i = 0; i < liste->Count(); ++i)
      z.push_back(static_cast<const Tabellenzeile&>(*liste->Item(i)).W);
    return z;
  }
  // Auswahl, Zellbereiche und aktuelle Zelle als Text.
  std::string Auswahl() const {
    // Columns are written as positions because the two grids have different column objects. A cell
    // block over rows 1 to 2 and positions 0 to 3 becomes "[1,2,0,3] ", and a current cell in row
    // 1 at position 0 ends the text with "aktuell 1:0".
    std::string a;
    for (const auto& b : gitter->Auswahl().Bereiche())
      a += std::to_string(b.Von) + "-" + std::to_string(b.Bis) + " ";
    for (const DataGridCellRange& b : gitter->Zellbereiche())
      a += "[" + std::to_string(b.VonZeile) + "," + std::to_string(b.BisZeile) + "," +
           std::to_string(b.VonStelle) + "," + std::to_string(b.BisStelle) + "] ";
    const DataGridCellInfo c = gitter->CurrentCell();
    return a + "aktuell " + std::to_string(c.Zeile) + ":" +
           std::to_string(gitter->Columns().IndexOf(c.Spalte));
  }
};

// Zellen für eingefügten Text: Zahlen aller Formen, Texte mit Anführungszeichen, Umlauten,
// ungültigem UTF-8, Ausrufezeichen (der Setter wirft), Leerraum und leere Zellen.
std::string ZufallsZelle(std::mt19937& z) {
  // Several entries aim at particular setters: "13" makes the plain Int32 column throw and "x!"
  // the text columns, while 256 and 65535 go past the limits of the narrower types.
  static const char* const kZellen[] = {"",
                                        "0",
                                        "-0",
                                        "+7",
                                        "13",
                                        "42",
                                        "-129",
                                        "255",
                                        "256",
                                        "65535",
                                        "-32768",
                                        "2147483647",
                                        "2147483648",
                                        "4294967296",
                                        "-9223372036854775808",
                                        "18446744073709551615",
                                        "99999999999999999999",
                                        " 12 ",
                                        "1.5",
                                        "1,5",
                                        "-2.5e3",
                                        "1e400",
                                        "NaN",
                                        "∞",
                                        "inf",
                                        "1.000",
                                        "1'000",
                                        "1 000",
                                        "0x1F",
                                        "True",
                                        "false",
                                        "\"a\"",
                                        "\"",
                                        "ä",
                                        "Grüße 👍",
                                        "x!",
                                        "\xC3",
                                        "\xFF\xFE",
                                        "\xEF\xBF\xBD",
                                        "\u00A05",
                                        "\v",
                                        " "};
  // A quarter of the cells are random pieces, which may contain tabs and line breaks of their own
  // and so shift the fields behind them.
  if (z() % 4 == 0)
    return ZufallsUtf8(z, z() % 8);
  return kZellen[z() % std::size(kZellen)];
}

Zeilenwerte ZufallsZeile(std::mt19937& z) {
  Zeilenwerte t;
  t.Text = z() % 20 == 0 ? std::string(70000, 't') : ZufallsUtf8(z, z() % 12);
  t.Verweis = z() % 2 ? "https://example.org/" + std::to_string(z() % 100) : ZufallsUtf8(z, z() % 5);
  t.I8 = static_cast<std::int8_t>(z());
  t.U8 = static_cast<std::uint8_t>(z());
  t.I16 = static_cast<std::int16_t>(z());
  t.U16 = static_cast<std::uint16_t>(z());
  t.I32 = static_cast<std::int32_t>(z());
  t.U32 = static_cast<std::uint32_t>(z());
  // The shift follows the cast and keeps the sign, so small negative numbers occur as well as
  // large ones. The unsigned field below shifts in zeros instead.
  t.I64 = static_cast<std::int64_t>((static_cast<std::uint64_t>(z()) << 32) | z()) >> (z() % 63);
  t.U64 = ((static_cast<std::uint64_t>(z()) << 32) | z()) >> (z() % 63);
  t.D = z() % 5 == 0 ? std::numeric_limits<double>::infinity() : static_cast<std::int32_t>(z()) / 7.0;
  // Eighths are exact in binary, and the value stays within 12499.875 on either side of zero, so
  // this column holds numbers without rounding.
  t.F = static_cast<float>(static_cast<std::int32_t>(z()) % 100000) / 8.0f;
  if (z() % 3)
    t.O = static_cast<std::int32_t>(z());
  t.An = z() % 2 == 0;
  t.Kaputt = z() % 15 == 0;
  return t;
}

// Zufällige Tabellen in zwei Gittern: eines mit den eingebauten Arten (die schnellen Wege), eines
// mit ihren geraden Formen. Kopieren gibt denselben Text, dieselbe Zeilenzahl und dieselben
// Meldungen in derselben Folge; Einfügen schreibt dieselben Werte, meldet dasselbe und wählt
// denselben Block, in vier Kulturen und mit allen Auswahleinheiten.
TEST(Utf8Wege, GitterKopiertUndFuegtEinWieDieGeradenWege) {
  Textanzeige::TrageEin();
  const std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Erzeuge();
  Fehlersenke senke;
  const base::Kultur* const kulturen[] = {&base::Kultur::Invariant(), &base::Kultur::Fuer("de-DE"),
                                          &base::Kultur::Fuer("de-CH"), &base::Kultur::Fuer("fr-FR")};
  // The empty format is listed twice, so a column goes without one in a quarter of the draws.
  static const char* const kFormate[] = {"", "", "N0", "X", "D5", "F2", "E3", "Q"};
  std::mt19937 z(1303);
  for (int runde = 0; runde < 120; ++runde) {
    SCOPED_TRACE("Runde " + std::to_string(runde));
    const base::Kultur& kultur = *kulturen[z() % std::size(kulturen)];
    // Copying gets the culture as an argument further down, but pasting reads the current one, so
    // both are set to the same.
    base::Kultur::SetzeAktuell(&kultur);
    std::vector<Zeilenwerte> zeilen(z() % 12);
    for (Zeilenwerte& t : zeilen)
      t = ZufallsZeile(z);
    std::vector<std::string> formate;
    // Thirteen formats for the thirteen text columns; the first and the last show strings and stay
    // without one.
    for (int k = 0; k < 13; ++k)
      formate.push_back(k == 0 || k == 12 ? "" : kFormate[z() % std::size(kFormate)]);
    Tabellengitter schnell(false, zeilen, formate), gerade(true, zeilen, formate);
    // Runs a step on the fast grid first, then on the straight one, so index 0 of the result
    // arrays is the fast route. Random numbers must be drawn outside the step; a draw inside would
    // give the two grids different input.
    const auto beide = [&](auto&& schritt) {
      schritt(schnell);
      schritt(gerade);
    };
    const auto einheit = static_cast<DataGridSelectionUnit>(z() % 3);
    const bool anhaengen = z() % 2 == 0;
    beide([&](Tabellengitter& t) {
      t.gitter->SetSelectionMode(SelectionMode::Extended);
      t.gitter->SetSelectionUnit(einheit);
      t.gitter->SetValue(DataGrid::CanUserAddRowsProperty, anhaengen);
    });

    // Kopieren: alles oder eine gewählte Zelle bis zu einer anderen, mit Grenzen.
    const bool alle = z() % 2 == 0;
    const std::int32_t n = static_cast<std::int32_t>(zeilen.size());
    // A table may have no rows, and a remainder by zero is undefined, hence the test of n before
    // the draw.
    const std::int32_t von = n > 0 ? static_cast<std::int32_t>(z() % n) : 0;
    const std::int32_t bis = n > 0 ? static_cast<std::int32_t>(z() % n) : 0;
    const auto vonSpalte = static_cast<std::int32_t>(z() % 14),
               bisSpalte = static_cast<std::int32_t>(z() % 14);
    const bool kopf = z() % 2 == 0;
    const std::int64_t grenze =
        z() % 3 == 0 ? Tabellenausgabe::kOhneGrenze : static_cast<std::int64_t>(z() % 200000);
    // In a third of the rounds the row limit is 0 to 5 and can cut a table of up to eleven rows;
    // otherwise it is far out of reach.
    const auto zeilenGrenze = static_cast<std::int32_t>(z() % 3 == 0 ? z() % 6 : 100000);
    std::string text[2];
    std::int32_t geschrieben[2];
    bool abgeschnitten[2];
    std::vector<std::string> meldungen[2];
    int i = 0;
    beide([&](Tabellengitter& t) {
      if (alle) {
        t.gitter->SelectAll();
      } else if (n > 0) {
        t.gitter->KlickeZelle(von, vonSpalte, false, ModifierKeys::None, true);
        t.gitter->KlickeZelle(bis, bisSpalte, false, ModifierKeys::Shift, true);
      }
      // Emptied after the selection is made, so that what is compared comes from the copying
      // alone.
      senke.Meldungen.clear();
      Tabellenausgabe ausgabe(*t.gitter, Tabellenausgabe::kTabs, u'\t', kultur);
      geschrieben[i] = ausgabe.Schreibe(true, kopf, text[i], grenze, zeilenGrenze, abgeschnitten[i]);
      meldungen[i] = senke.Meldungen;
      ++i;
    });
    ASSERT_EQ(text[0], text[1]);
    ASSERT_EQ(geschrieben[0], geschrieben[1]);
    ASSERT_EQ(abgeschnitten[0], abgeschnitten[1]);
    ASSERT_EQ(meldungen[0], meldungen[1]);

    // Einfügen: die eigene Kopie, verändert oder ein zufälliger Text, ab einer zufälligen Zelle.
    std::string ein;
    switch (z() % 4) {
      case 0:
        ein = text[0];
        break;
      case 1:
        // This opens with a row of six values more than allowed, whose tail with "ende" is
        // dropped, followed by the normal rows of the copy that must still arrive.
        ein = std::string(DataGrid::kMaxEinfuegeWerte + 5, '\t') + "ende\r\n" + text[0];
        break;
      default: {
        // Zero lines leave the text empty, and up to 17 values per line go beyond the fourteen
        // columns, so surplus values are tested too.
        const std::size_t zahl = z() % 16;
        static const char* const kEnden[] = {"\r\n", "\n", "\r", "\n\r"};
        for (std::size_t j = 0; j < zahl; ++j) {
          const std::size_t werte = z() % 18;
          for (std::size_t k = 0; k < werte; ++k)
            ein += (k > 0 ? "\t" : "") + ZufallsZelle(z);
          // Each line but the last gets a break; for the last one it is random, since a trailing
          // break must not add a row. "\n\r" counts as two breaks and leaves an empty row in
          // between.
          if (j + 1 < zahl || z() % 2)
            ein += kEnden[z() % std::size(kEnden)];
        }
      }
    }
    const std::int32_t startZeile = n > 0 ? static_cast<std::int32_t>(z() % n) : 0;
    const auto startSpalte = static_cast<std::int32_t>(z() % 14);
    std::int32_t eingefuegt[2];
    std::string auswahl[2];
    // The step counts i upwards and the copying left it at 2, so without this reset the results
    // would be written past the two-element arrays.
    i = 0;
    beide([&](Tabellengitter& t) {
      if (n > 0)
        t.gitter->KlickeZelle(startZeile, startSpalte, false, ModifierKeys::None, true);
      senke.Meldungen.clear();
      eingefuegt[i] = t.gitter->PasteText(std::string_view(ein));
      meldungen[i] = senke.Meldungen;
      auswahl[i] = t.Auswahl();
      ++i;
    });
    ASSERT_EQ(eingefuegt[0], eingefuegt[1]);
    ASSERT_EQ(meldungen[0], meldungen[1]);
    ASSERT_EQ(auswahl[0], auswahl[1]);
    // Compares all fields after pasting, floating-point ones bit by bit, and also the number of
    // rows, so a row appended in just one grid is noticed.
    ASSERT_TRUE(schnell.Zeilen() == gerade.Zeilen());
    // Works off what the round has queued while both grids still exist; they are destroyed at the
    // end of this pass.
    dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  }
  // The current culture outlives the test, so it is taken back here before the last queue is
  // worked off and the dispatcher is disposed.
  base::Kultur::SetzeAktuell(nullptr);
  dispatcher->Abarbeiten(DispatcherPrioritaet::Hintergrund);
  dispatcher->Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
