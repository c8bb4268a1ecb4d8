/*
 * Turns cell values into text and typed text back into values: integers, floating point, decimals,
 * dates, times, spans and Guids. The number formatters read the format with LiesForm, build a
 * culture-neutral text with '-' and '.', and pass it to SchreibeZahl, which puts in the culture's
 * signs and writes UTF-16; -1 means that the target was too small. In the other direction, number
 * texts go through Normalisiere before they are converted, and the date and time-of-day readers
 * try the ISO form before the culture's own. Readers report through Lesung, so their results count
 * only after Gelesen. A group of UTF-8 helpers copies, cleans and shortens text, measuring room in
 * UTF-16 units although the bytes stay UTF-8. Nothing here keeps state between calls.
 */
#include "ui/controls/datagrid/Zellwerte.h"

#include <cxxabi.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <typeindex>

#include "base/Fehler.h"
#include "base/Ortszeit.h"
#include "base/Sortierfolge.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/calendar/Datumsleser.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/calendar/Kalenderformat.h"

namespace velmor::ui::zellwert {

namespace {

constexpr std::string_view kUnendlich = "\u221E";

// ---- Schreiben ----------------------------------------------------------------------------------

// Hängt einen UTF-8-Text als UTF-16 an; false, wenn er nicht mehr passt.
bool Haenge(std::string_view text, char16_t* ziel, std::int32_t platz, std::int32_t& k) noexcept {
  // k moves on by what was written even when the answer is false, so after a failure the target
  // can hold a partial text. Callers turn false into -1. Clamping platz - k at 0 keeps a negative
  // room from becoming a huge size_t.
  bool ganz = false;
  k += static_cast<std::int32_t>(base::SchreibeUtf16(
      text, std::span<char16_t>(ziel + k, static_cast<std::size_t>(std::max(platz - k, 0))), &ganz));
  return ganz;
}

// Ziffern eines 128-Bit-Betrags, rückwärts in puffer; die Zahl der Ziffern.
int Dezimalziffern(U128 betrag, char* puffer) noexcept {
  // The loop runs at least once, so a zero amount gives "0" and not an empty text. The largest
  // 128-bit amount has 39 digits, which fits the callers' buffers of 48.
  int n = 0;
  do {
    puffer[n++] = static_cast<char>('0' + static_cast<int>(betrag % 10));
    betrag /= 10;
  } while (betrag != 0);
  return n;
}

// Dezimalziffern leaves the lowest digit first; the reverse iterators read the buffer from its
// filled end back to the start, which restores the usual order.
std::string Dezimal(U128 betrag) {
  char puffer[48];
  const int n = Dezimalziffern(betrag, puffer);
  return std::string(std::make_reverse_iterator(puffer + n), std::make_reverse_iterator(puffer));
}

// Being noreturn, it lets callers end a branch with this call and no return value. It reports a
// wrong format as an exception, whereas a target that is too small is reported as -1.
[[noreturn]] void Unbekannt(std::string_view format) {
  throw base::FormatFehler("Zahlform", "„" + std::string(format) + "“ ist keine bekannte Form.");
}

// Legt kürzeste Ziffern nach der Regel von "G" aus: Festkomma für Exponenten von -5 bis 14, sonst
// d.dddE+XX.
int LegeAus(bool negativ, const char* ziffern, int n, int exponent, char* aus) noexcept {
  // ziffern holds the significant digits without a point, and exponent is the power of ten of the
  // first one: "125" with -2 becomes 0.0125, with 1 it is 12.5, with 4 it is 12500 and with 15 it
  // is 1.25E+15. The result carries no terminating zero; its length is returned.
  int k = 0;
  if (negativ)
    aus[k++] = '-';
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      aus[k++] = '0';
      aus[k++] = '.';
      // The first digit stands at place -exponent after the point, so one zero fewer than that
      // goes before it: for -2 a single zero, giving 0.0 and then the digits.
      for (int i = 0; i < -exponent - 1; ++i)
        aus[k++] = '0';
      for (int i = 0; i < n; ++i)
        aus[k++] = ziffern[i];
    } else {
      // The loop goes on until both the whole part is filled and all digits are used. Places
      // beyond the digits become '0', and the point appears only if a digit follows the whole
      // part.
      for (int i = 0; i <= exponent || i < n; ++i) {
        if (i == exponent + 1)
          aus[k++] = '.';
        aus[k++] = i < n ? ziffern[i] : '0';
      }
    }
    return k;
  }
  aus[k++] = ziffern[0];
  if (n > 1) {
    aus[k++] = '.';
    for (int i = 1; i < n; ++i)
      aus[k++] = ziffern[i];
  }
  aus[k++] = 'E';
  aus[k++] = exponent < 0 ? '-' : '+';
  // The exponent has at least two digits, so 7 is written as 07; a third digit appears only from
  // 100 on.
  const int e = std::abs(exponent);
  if (e >= 100)
    aus[k++] = static_cast<char>('0' + e / 100);
  aus[k++] = static_cast<char>('0' + e / 10 % 10);
  aus[k++] = static_cast<char>('0' + e % 10);
  return k;
}

// Festkomma und Gruppen über die invariante Form von Kultur::Formatiere.
std::int32_t FestkommaDouble(double wert, int stellen, bool gruppen, const base::Kultur& kultur,
                             char16_t* ziel, std::int32_t platz) {
  // The number of places is held between 0 and 99 before formatting. The invariant text has '.'
  // and '-' only as placeholders that SchreibeZahl replaces with the culture's signs, along with
  // the grouping.
  char puffer[base::Kultur::kMaxZahltext];
  const int n = base::Kultur::Invariant().Formatiere(
      wert, base::Zahlformat{base::Zahlformat::Art::Festkomma, std::clamp(stellen, 0, 99)}, puffer);
  if (n < 0)
    return -1;
  return SchreibeZahl(std::string_view(puffer, static_cast<std::size_t>(n)), gruppen, kultur, ziel, platz);
}

// ---- Lesen --------------------------------------------------------------------------------------

bool Beginnt(std::string_view text, std::size_t p, std::string_view teil) noexcept {
  // An empty teil does not count as a match; otherwise a culture without a separator would match
  // everywhere with length 0. p may equal text.size() but must not exceed it, because substr
  // throws then and the function is noexcept.
  return !teil.empty() && text.substr(p, teil.size()) == teil;
}

// Ein Gruppentrenner der Kultur an p, samt der Formen, die eine Tastatur tippt (Apostroph statt
// U+2019, Leerzeichen statt geschützter Leerzeichen); seine Länge oder 0.
std::size_t Gruppe(std::string_view text, std::size_t p, const base::Kultur& kultur) noexcept {
  // The length returned is that of what was actually typed: an apostrophe counts as one byte,
  // though the U+2019 it stands for takes three.
  const std::string& g = kultur.Gruppentrenner();
  if (Beginnt(text, p, g))
    return g.size();
  if (p < text.size()) {
    if (g == "\u2019" && text[p] == '\'')
      return 1;
    if ((g == "\u00A0" || g == "\u202F") && text[p] == ' ')
      return 1;
  }
  return 0;
}

// The range check comes first, so callers can ask about a position at the very end of the text.
bool Ziffer(std::string_view text, std::size_t p) noexcept {
  return p < text.size() && text[p] >= '0' && text[p] <= '9';
}

// Ein Vorzeichen an p: '+', '-', das Minus der Kultur oder U+2212; seine Länge oder 0.
std::size_t Vorzeichen(std::string_view text, std::size_t p, const base::Kultur& kultur,
                       bool& negativ) noexcept {
  // negativ is written only when a sign is found, so callers must set it to false beforehand. The
  // 3 returned further down is the UTF-8 length of U+2212.
  if (p >= text.size())
    return 0;
  if (text[p] == '+') {
    negativ = false;
    return 1;
  }
  if (text[p] == '-') {
    negativ = true;
    return 1;
  }
  if (Beginnt(text, p, kultur.Minuszeichen())) {
    negativ = true;
    return kultur.Minuszeichen().size();
  }
  if (Beginnt(text, p, "\u2212")) {
    negativ = true;
    return 3;
  }
  return 0;
}

// Zahltext in die Form "[-]Ziffern[.Ziffern][e[-]Ziffern]"; mitKomma erlaubt Trenner und Exponent.
bool Normalisiere(std::string_view text, const base::Kultur& kultur, bool mitKomma, std::string& aus) {
  aus.clear();
  std::size_t p = 0;
  bool negativ = false;
  // A plus sign is read over and leaves no trace, while every accepted form of minus becomes a
  // plain '-' at the front of aus.
  p += Vorzeichen(text, p, kultur, negativ);
  if (negativ)
    aus.push_back('-');
  bool ziffern = false;
  while (p < text.size()) {
    if (Ziffer(text, p)) {
      aus.push_back(text[p++]);
      ziffern = true;
      continue;
    }
    const std::size_t g = Gruppe(text, p, kultur);
    // A separator counts only between two digits, so a leading or trailing one stops the loop.
    // Group sizes are not checked: with '.' as separator both "1.234" and "12.34" lose it and
    // become 1234.
    if (g > 0 && ziffern && Ziffer(text, p + g)) {
      p += g;
      continue;
    }
    break;
  }
  if (mitKomma && Beginnt(text, p, kultur.Dezimaltrenner())) {
    p += kultur.Dezimaltrenner().size();
    aus.push_back('.');
    while (Ziffer(text, p)) {
      aus.push_back(text[p++]);
      ziffern = true;
    }
  }
  // A digit before or after the point is enough, so ",5" passes where ',' is the decimal
  // separator, but "," alone does not. A true result therefore also promises a non-empty aus, and
  // callers read its first character without asking.
  if (!ziffern)
    return false;
  if (mitKomma && p < text.size() && (text[p] == 'e' || text[p] == 'E')) {
    ++p;
    aus.push_back('e');
    bool minus = false;
    p += Vorzeichen(text, p, kultur, minus);
    if (minus)
      aus.push_back('-');
    // An exponent mark without digits, as in "5e", makes the whole text invalid instead of being
    // ignored.
    if (!Ziffer(text, p))
      return false;
    while (Ziffer(text, p))
      aus.push_back(text[p++]);
  }
  // Whatever could not be used, such as a unit after the number or a decimal separator when
  // mitKomma is false, leaves p short of the end and fails here.
  return p == text.size();
}

// Die Zehnerpotenz der ersten gültigen Ziffer eines normalisierten Texts (für über- oder
// unterlaufende Zahlen); sehr gross, wenn der Exponent riesig ist.
std::int64_t Groessenordnung(std::string_view n) noexcept {
  // Expects the output of Normalisiere. "1234e5" has four whole digits and gives 3 + 5 = 8;
  // "0.00123" has two zeros after the point and gives -2 - 1 = -3.
  std::size_t p = n[0] == '-' ? 1 : 0;
  std::int64_t vorKomma = 0, fuehrendeNullen = 0;
  bool gesehen = false, nachKomma = false;
  for (; p < n.size() && n[p] != 'e'; ++p) {
    if (n[p] == '.') {
      nachKomma = true;
      continue;
    }
    // Zeros before the first significant digit shift the magnitude only if they stand after the
    // point, so "007" counts as a one-digit number.
    if (!gesehen && n[p] == '0') {
      if (nachKomma)
        ++fuehrendeNullen;
      continue;
    }
    gesehen = true;
    if (!nachKomma)
      ++vorKomma;
  }
  std::int64_t e = 0;
  if (p < n.size()) {
    bool minus = n[p + 1] == '-';
    // The exponent is capped at each step, so a text with hundreds of exponent digits cannot
    // overflow the integer and still counts as huge.
    for (std::size_t q = p + 1 + (minus ? 1 : 0); q < n.size(); ++q)
      e = std::min<std::int64_t>(e * 10 + (n[q] - '0'), 1'000'000'000);
    if (minus)
      e = -e;
  }
  // A number made only of zeros has no significant digit; the very small result puts it on the
  // underflow side, whatever its exponent says.
  if (!gesehen)
    return std::numeric_limits<std::int32_t>::min();
  return (vorKomma > 0 ? vorKomma - 1 : -fuehrendeNullen - 1) + e;
}

// Die Symbole für unendlich und NaN; 0 kein Symbol, 1 unendlich, 2 NaN.
int Symbol(std::string_view text, const base::Kultur& kultur, bool& negativ) {
  // Infinity may carry a sign, but NaN is recognised only without one, hence the test for p == 0.
  std::size_t p = Vorzeichen(text, 0, kultur, negativ);
  const std::string_view rest = text.substr(p);
  if (rest == kUnendlich || base::GleichOhneAsciiFall(rest, "inf") ||
      base::GleichOhneAsciiFall(rest, "infinity"))
    return 1;
  if (p == 0 && base::GleichOhneAsciiFall(rest, "nan"))
    return 2;
  return 0;
}

template <class F>
Lesung LiesGleit(std::string_view text, const base::Kultur& kultur, F& wert) {
  // Shared by float and double, and by LiesHalf through double. Symbols are tried first because
  // Normalisiere accepts only digits. wert stays untouched when the result is Ungueltig.
  bool negativ = false;
  switch (Symbol(text, kultur, negativ)) {
    case 1:
      wert = negativ ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
      return Lesung::Gelesen;
    case 2:
      wert = std::numeric_limits<F>::quiet_NaN();
      return Lesung::Gelesen;
    default:
      break;
  }
  std::string n;
  if (!Normalisiere(text, kultur, true, n))
    return Lesung::Ungueltig;
  // The minus is skipped here and put back at the end, so only the magnitude is parsed. Negating a
  // zero at the end also keeps the sign of "-0".
  const char* anfang = n.data() + (n[0] == '-' ? 1 : 0);
  F w{};
  const auto r = std::from_chars(anfang, n.data() + n.size(), w);
  // from_chars reports overflow and underflow with the same code and leaves w unchanged, so the
  // magnitude of the text decides: for a double, "1e400" is refused and "1e-400" becomes 0.
  if (r.ec == std::errc::result_out_of_range) {
    // Überlauf ins Unendliche ist ungültig, Unterlauf wird null.
    if (Groessenordnung(n) > 0)
      return Lesung::Ungueltig;
    w = 0;
  } else if (r.ec != std::errc() || r.ptr != n.data() + n.size()) {
    return Lesung::Ungueltig;
  }
  if (std::isinf(w))
    return Lesung::Ungueltig;
  wert = n[0] == '-' ? -w : w;
  return Lesung::Gelesen;
}

// ---- Datum und Zeit -----------------------------------------------------------------------------

const Kalenderformat& FormatVon(const base::Kultur& kultur) {
  return Kalenderformat::Fuer(kultur.Name());
}

// Zahl aus genau anzahl Ziffern (oder 1 bis anzahl, wenn bisZu).
bool Zahl(std::string_view t, std::size_t& p, int min, int max, int& wert) noexcept {
  // Reads digits greedily up to max and succeeds if there were at least min. p and wert have
  // changed even when it fails, so callers give up on the attempt or start afresh.
  wert = 0;
  int n = 0;
  while (p < t.size() && n < max && t[p] >= '0' && t[p] <= '9') {
    wert = wert * 10 + (t[p++] - '0');
    ++n;
  }
  return n >= min;
}

// Die Uhrzeit "HH:mm[:ss[.fffffff]]" ab p bis zum Ende.
bool IsoZeit(std::string_view t, std::size_t p, std::int64_t& ticks) noexcept {
  // p is a copy, so a failed attempt does not disturb the caller. Seconds are optional and keep
  // their 0 if the text ends after the minutes.
  int h, m, s = 0;
  if (!Zahl(t, p, 2, 2, h) || p >= t.size() || t[p++] != ':' || !Zahl(t, p, 2, 2, m))
    return false;
  std::int64_t bruch = 0;
  if (p < t.size() && t[p] == ':') {
    ++p;
    if (!Zahl(t, p, 2, 2, s))
      return false;
    if (p < t.size() && t[p] == '.') {
      ++p;
      int n = 0;
      std::int64_t f = 0;
      // The fraction is brought to seven digits, which makes it a number of ticks: ".5" becomes 5
      // and then 5000000. An eighth digit is not consumed and fails at the end check below.
      while (p < t.size() && t[p] >= '0' && t[p] <= '9' && n < 7) {
        f = f * 10 + (t[p++] - '0');
        ++n;
      }
      if (n == 0)
        return false;
      for (; n < 7; ++n)
        f *= 10;
      bruch = f;
    }
  }
  // "24:00" and a leap second such as 23:59:60 are refused, so the ticks stay below one full day.
  if (p != t.size() || h > 23 || m > 59 || s > 59)
    return false;
  ticks = h * base::TimeSpan::TicksPerHour + m * base::TimeSpan::TicksPerMinute +
          s * base::TimeSpan::TicksPerSecond + bruch;
  return true;
}

// "yyyy-MM-dd" und "yyyy-MM-ddTHH:mm[:ss[.f]]" (auch mit Leerzeichen statt T).
bool IsoDatum(std::string_view t, bool mitZeit, base::DateTime& wert) noexcept {
  std::size_t p = 0;
  int j, mo, d;
  // Exactly four, two and two digits are needed; "2024-3-5" fails here and is left to the
  // culture's reader.
  if (!Zahl(t, p, 4, 4, j) || p >= t.size() || t[p++] != '-' || !Zahl(t, p, 2, 2, mo) || p >= t.size() ||
      t[p++] != '-' || !Zahl(t, p, 2, 2, d))
    return false;
  // Versuche gives no value for numbers it does not accept as a date, and the text then fails
  // instead of throwing.
  const auto tag = base::DateTime::Versuche(j, mo, d);
  if (!tag)
    return false;
  if (p == t.size()) {
    wert = *tag;
    return true;
  }
  // Without mitZeit anything after the day makes the text invalid, so a time is refused and not
  // silently dropped.
  if (!mitZeit || (t[p] != 'T' && t[p] != ' '))
    return false;
  std::int64_t ticks;
  if (!IsoZeit(t, p + 1, ticks))
    return false;
  wert = base::DateTime(tag->Ticks() + ticks);
  return true;
}

bool KulturDatum(std::string_view t, const base::Kultur& kultur, base::DateTime& wert) {
  // The reader fills a local value, so wert changes only on success and LiesDateTime can go on
  // trying other splits.
  base::DateTime d;
  if (Datumsleser::LiesDatumNachMuster(t, &FormatVon(kultur), std::nullopt, Kalenderdienst::Heute(), d)
          .Erfolg()) {
    wert = d;
    return true;
  }
  return false;
}

bool KulturZeit(std::string_view t, const base::Kultur& kultur, base::TimeSpan& wert) {
  base::TimeSpan z;
  // The reader delivers a TimeSpan, which could be negative or a day and longer. The limits ensure
  // that what comes out is a time of day, as LiesTimeOnly and LiesDateTime need it.
  if (Datumsleser::LiesZeit(t, &FormatVon(kultur), z).Erfolg() && z.Ticks() >= 0 &&
      z.Ticks() < base::TimeSpan::TicksPerDay) {
    wert = z;
    return true;
  }
  return false;
}

std::string_view Innen(std::string_view t) noexcept {
  // Only spaces and tabs are cut off. The result is a view into the same bytes, so it lives no
  // longer than the text passed in.
  std::size_t a = 0, e = t.size();
  while (a < e && (t[a] == ' ' || t[a] == '\t'))
    ++a;
  while (e > a && (t[e - 1] == ' ' || t[e - 1] == '\t'))
    --e;
  return t.substr(a, e - a);
}

std::string DatumText(base::DateTime wert, std::string_view muster, const base::Kultur& kultur) {
  return FormatVon(kultur).Formatiere(wert, muster);
}

}  // namespace

// ---- Öffentliche Helfer --------------------------------------------------------------------------

std::int32_t KopiereUtf8(std::string_view text, char16_t* ziel, std::int32_t platz) noexcept {
  // No flag is passed on here, so a shortened text looks like any other result. A negative platz
  // counts as 0.
  return static_cast<std::int32_t>(
      base::SchreibeUtf16(text, std::span<char16_t>(ziel, static_cast<std::size_t>(std::max(platz, 0)))));
}

namespace {

// The highest bit of each of eight bytes. In UTF-8 it is clear for ASCII and set in every byte of
// a longer sequence, so one AND tests eight bytes.
constexpr std::uint64_t kHoch = 0x8080808080808080ull;

// Wörter von acht und von vier Bytes mit den Prüfungen je Byte.
template <class W>
struct Wortart {
  // The casts cut the 64-bit patterns to the width of W, so the same tests work on four and on
  // eight bytes.
  static constexpr W kEins = static_cast<W>(0x0101010101010101ull);
  static constexpr W kHoch = static_cast<W>(0x8080808080808080ull);
  static W Lies(const char* d) noexcept {
    W wort;
    // memcpy allows any address; reading through a cast pointer would break the alignment and
    // aliasing rules of the language.
    std::memcpy(&wort, d, sizeof wort);
    return wort;
  }
  // Ob ein Byte unter 14 liegt (Tabulator, LF und CR tun es).
  static constexpr bool UnterVierzehn(W wort) noexcept {
    // Subtracting 14 makes a small byte borrow and sets its high bit: 9 - 14 gives 0xFB. ~wort
    // excludes bytes that already had that bit. A borrow can mark a neighbour too, but only if a
    // small byte really exists, so the yes or no for the whole word is exact.
    return static_cast<W>((wort - 14 * kEins) & ~wort & kHoch) != 0;
  }
  // Ob ein Byte unter 14 oder ab 0x80 liegt.
  static constexpr bool Auffaellig(W wort) noexcept {
    // ORing the word itself keeps the high bit of bytes from 0x80 on, so one test covers both
    // reasons to look closer. A word with bytes from 14 to 127 only gives 0.
    return static_cast<W>(((wort - 14 * kEins) | wort) & kHoch) != 0;
  }
};
using Wort8 = Wortart<std::uint64_t>;
using Wort4 = Wortart<std::uint32_t>;

// Ob die n Bytes ab d alle unter 0x80 liegen: Wörter verodert, ein Rest in einem Wort, das mit dem
// Ende abschliesst.
inline bool IstAscii(const char* d, std::size_t n) noexcept {
  if (n >= 8) {
    // Starting with the last eight bytes covers the rest that the loop leaves: for n = 11 that
    // word holds bytes 3 to 10 and the loop reads 0 to 7. Reading some bytes twice does not matter
    // to an OR.
    std::uint64_t oder = Wort8::Lies(d + n - 8);
    for (std::size_t i = 0; i + 8 <= n; i += 8)
      oder |= Wort8::Lies(d + i);
    return (oder & kHoch) == 0;
  }
  // Two words of four, one at each end, cover every length from 4 to 7; for n = 5 they hold bytes
  // 0 to 3 and 1 to 4.
  if (n >= 4)
    return ((Wort4::Lies(d) | Wort4::Lies(d + n - 4)) & Wort4::kHoch) == 0;
  unsigned oder = 0;
  for (std::size_t i = 0; i < n; ++i)
    oder |= static_cast<unsigned char>(d[i]);
  return (oder & 0x80) == 0;
}

void ErsetzeEin(char& c) noexcept {
  // This is the exact test behind the word filters, which also react to other control characters
  // below 14. Those stay as they are.
  if (c == '\t' || c == '\n' || c == '\r')
    c = ' ';
}

// Byte für Byte: ersetzt die Trenner und sagt, ob alle Bytes ASCII sind.
bool ErsetzeEinzeln(char* a, std::size_t n) noexcept {
  unsigned oder = 0;
  for (std::size_t i = 0; i < n; ++i) {
    oder |= static_cast<unsigned char>(a[i]);
    ErsetzeEin(a[i]);
  }
  return (oder & 0x80) == 0;
}

// ErsetzeTrenner, das nebenher sagt, ob alle Bytes ASCII sind. Wörter ohne auffälliges Byte gehen
// auf einmal vorbei; ein Rest steht in einem Wort, das mit dem Ende abschliesst (seine Bytes vor
// dem Rest sind schon ersetzt, ein Trenner darin also nicht mehr).
bool ErsetzeTrennerAscii(char* a, char* e) noexcept {
  const std::size_t n = static_cast<std::size_t>(e - a);
  // Short texts need their own path because the word at the end would begin before a. Two
  // overlapping words of four dismiss the ordinary case; everything else goes byte by byte.
  if (n < 8) {
    if (n >= 4 && !Wort4::Auffaellig(Wort4::Lies(a)) && !Wort4::Auffaellig(Wort4::Lies(e - 4)))
      return true;
    return ErsetzeEinzeln(a, n);
  }
  std::uint64_t oder = 0;
  std::size_t i = 0;
  for (; i + 8 <= n; i += 8) {
    const std::uint64_t wort = Wort8::Lies(a + i);
    // A skipped word has no byte from 0x80 on, so leaving it out of oder does not change the ASCII
    // answer.
    if (!Wort8::Auffaellig(wort))
      continue;
    oder |= wort;
    if (Wort8::UnterVierzehn(wort))
      for (std::size_t k = 0; k < 8; ++k)
        ErsetzeEin(a[i + k]);
  }
  if (i < n) {
    const std::uint64_t wort = Wort8::Lies(e - 8);
    if (Wort8::Auffaellig(wort)) {
      oder |= wort;
      // Only the bytes from i on are replaced, as the earlier ones in this overlapping word have
      // been dealt with.
      if (Wort8::UnterVierzehn(wort))
        for (; i < n; ++i)
          ErsetzeEin(a[i]);
    }
  }
  return (oder & kHoch) == 0;
}

// Wie weit text ab pos nur aus ASCII besteht, acht Bytes auf einmal geprüft.
std::size_t AsciiBis(std::string_view text, std::size_t pos) noexcept {
  const char* d = text.data();
  const std::size_t n = text.size();
  // The loop ends either at a word with a non-ASCII byte or when fewer than eight bytes remain.
  // The test pos + 8 > n below tells the two apart.
  while (pos + 8 <= n) {
    std::uint64_t wort;
    std::memcpy(&wort, d + pos, 8);
    if (wort & 0x8080808080808080ull)
      break;
    pos += 8;
  }
  // Der Rest in einem Wort, das mit dem Ende abschliesst (es überlappt schon Geprüftes).
  if (pos < n && pos + 8 > n && n >= 8) {
    std::uint64_t wort;
    std::memcpy(&wort, d + n - 8, 8);
    if (!(wort & 0x8080808080808080ull))
      return n;
  }
  // Finds the exact place within the last word. This is also reached if the overlapping word held
  // non-ASCII bytes from before pos, which say nothing about the rest.
  while (pos < n && static_cast<unsigned char>(d[pos]) < 0x80)
    ++pos;
  return pos;
}

// Ob text gültiges UTF-8 ist, und seine Länge in UTF-16-Einheiten.
bool IstGueltig(std::string_view text, std::size_t& einheiten) noexcept {
  // Meist ist es reines ASCII: ein Byte, eine Einheit.
  if (IstAscii(text.data(), text.size())) {
    einheiten = text.size();
    return true;
  }
  einheiten = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t ascii = AsciiBis(text, pos);
    einheiten += ascii - pos;
    pos = ascii;
    if (pos >= text.size())
      break;
    const std::size_t vorher = pos;
    // LiesCodepunkt moves pos past what it read and answers with U+FFFD for broken input. As that
    // character may also stand in the text itself, the bytes have to decide.
    const char32_t cp = base::LiesCodepunkt(text, pos);
    // Ein echtes U+FFFD belegt genau die drei Bytes EF BF BD.
    if (cp == base::kErsatzzeichen && (pos - vorher != 3 || text.substr(vorher, 3) != "\xEF\xBF\xBD"))
      return false;
    // Code points from U+10000 on need a surrogate pair: "a", "é" and an emoji take 1 + 2 + 4
    // bytes but 1 + 1 + 2 units.
    einheiten += cp >= 0x10000 ? 2 : 1;
  }
  return true;
}

}  // namespace

// platz and the result count UTF-16 units, while the string grows by bytes. The text is cut at the
// last whole character that fits, and broken input is replaced on the way, so the appended part is
// valid UTF-8.
std::int32_t HaengeUtf8An(std::string& ziel, std::string_view text, std::int32_t platz) {
  const std::size_t frei = static_cast<std::size_t>(std::max(platz, 0));
  std::size_t einheiten = 0;
  // Jedes Byte gibt höchstens eine Einheit: was nicht länger ist als der Platz, passt ganz.
  if (text.size() <= frei && IstGueltig(text, einheiten)) {
    ziel.append(text);
    return static_cast<std::int32_t>(einheiten);
  }
  // IstGueltig may have stopped halfway with a partial count, so counting starts again from zero.
  einheiten = 0;
  std::size_t pos = 0;
  while (pos < text.size() && einheiten < frei) {
    // For ASCII a byte is a unit, so the run can be cut at the remaining room: with 20 bytes of
    // ASCII and 5 units free, 5 bytes are taken.
    const std::size_t ascii = std::min(AsciiBis(text, pos), pos + (frei - einheiten));
    ziel.append(text.data() + pos, ascii - pos);
    einheiten += ascii - pos;
    pos = ascii;
    if (pos >= text.size() || einheiten >= frei)
      break;
    const std::size_t vorher = pos;
    const char32_t cp = base::LiesCodepunkt(text, pos);
    const std::size_t noetig = cp >= 0x10000 ? 2 : 1;
    // A character that needs two units is not split. If one unit is left, it stays free and the
    // result is smaller than platz.
    if (einheiten + noetig > frei)
      break;
    // Broken bytes and a genuine U+FFFD take the same branch; for the genuine one this writes the
    // same three bytes that were read.
    if (cp == base::kErsatzzeichen)
      ziel.append("\xEF\xBF\xBD");
    else
      ziel.append(text.data() + vorher, pos - vorher);
    einheiten += noetig;
  }
  return static_cast<std::int32_t>(einheiten);
}

void HaengeUtf16An(std::string& ziel, std::u16string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    // ASCII in einem Stück.
    std::size_t e = i;
    while (e < text.size() && text[e] < 0x80)
      ++e;
    if (e > i) {
      const std::size_t alt = ziel.size();
      // Growing once for the whole run avoids a length check for each character; the narrowing is
      // lossless because all units in the run are below 0x80.
      ziel.resize(alt + (e - i));
      for (std::size_t k = i; k < e; ++k)
        ziel[alt + (k - i)] = static_cast<char>(text[k]);
      i = e;
      continue;
    }
    char32_t cp = text[i++];
    // A high surrogate followed by a low one forms one code point: D83D DE00 gives 0x10000 +
    // 0xF400 + 0x200 = 0x1F600. Without a partner the unit is passed on singly.
    if (cp >= 0xD800 && cp < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000)
      cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i++] - 0xDC00);
    base::HaengeUtf8An(ziel, cp);
  }
}

bool IstAscii(std::string_view text) noexcept {
  return IstAscii(text.data(), text.size());
}

void ErsetzeTrenner(char* a, char* e) noexcept {
  const std::size_t n = static_cast<std::size_t>(e - a);
  std::size_t i = 0;
  // The same replacement as in ErsetzeTrennerAscii, without the ASCII answer. Bytes of longer
  // UTF-8 sequences are at least 0x80, so they are not mistaken for a separator.
  for (; i + 8 <= n; i += 8)
    if (Wort8::UnterVierzehn(Wort8::Lies(a + i)))
      for (std::size_t k = 0; k < 8; ++k)
        ErsetzeEin(a[i + k]);
  // If the word that ends with the text holds nothing below 14, the rest needs no work. Texts
  // under eight bytes go straight to the byte loop, since that word would start before a.
  if (i < n && n >= 8 && !Wort8::UnterVierzehn(Wort8::Lies(e - 8)))
    return;
  for (; i < n; ++i)
    ErsetzeEin(a[i]);
}

std::int32_t HaengeTabFeldAn(std::string& ziel, std::string_view text, std::int32_t platz) {
  // Remembers where the new field begins, so that separators already in ziel between earlier
  // fields are left alone.
  const std::size_t vorher = ziel.size();
  // Jedes Byte gibt höchstens eine Einheit: was nicht länger ist als der Platz, passt ganz, wenn
  // es gültig ist. Die Trenner sind dann schon ersetzt; ungültiger Text nimmt den geraden Weg.
  if (text.size() <= static_cast<std::size_t>(std::max(platz, 0))) {
    ziel.append(text);
    if (ErsetzeTrennerAscii(ziel.data() + vorher, ziel.data() + ziel.size()))
      return static_cast<std::int32_t>(text.size());
    // Leerzeichen statt der Trenner ändern weder die Gültigkeit noch die Einheiten.
    std::size_t einheiten = 0;
    if (IstGueltig(std::string_view(ziel).substr(vorher), einheiten))
      return static_cast<std::int32_t>(einheiten);
    // Takes the appended bytes back before the slower path adds the text again, this time with
    // broken sequences replaced.
    ziel.resize(vorher);
  }
  const std::int32_t n = HaengeUtf8An(ziel, text, platz);
  // Each separator is swapped for one space, one unit for one unit, so n stays correct. The
  // pointers are taken after appending because the string may have moved.
  ErsetzeTrenner(ziel.data() + vorher, ziel.data() + ziel.size());
  return n;
}

// text must not point into ziel, because clear() changes that buffer before append reads it. Valid
// text is copied as it is; only broken text pays for BereinigeUtf8.
void Bereinige(std::string_view text, std::string& ziel) {
  std::size_t einheiten = 0;
  if (IstAscii(text.data(), text.size()) || IstGueltig(text, einheiten)) {
    // Leeren und Anhängen: kürzer als assign, das Überlappungen mit sich selbst bedenkt.
    ziel.clear();
    ziel.append(text);
  } else {
    ziel = base::BereinigeUtf8(text);
  }
}

// Expects the neutral form with '-' and '.'. On -1 the target may already hold the beginning of
// the number, so its content must then be ignored.
std::int32_t SchreibeZahl(std::string_view a, bool gruppen, const base::Kultur& kultur, char16_t* ziel,
                          std::int32_t platz) noexcept {
  // Die Ziffern des ganzen Teils zählen, um die Trenner zu setzen.
  std::size_t anfang = a.empty() || a[0] != '-' ? 0 : 1;
  std::size_t ganz = 0;
  while (anfang + ganz < a.size() && a[anfang + ganz] >= '0' && a[anfang + ganz] <= '9')
    ++ganz;
  std::int32_t k = 0;
  for (std::size_t i = 0; i < a.size();) {
    const char c = a[i];
    bool ok = true;
    // Each '-' is replaced, not just the leading one, so the exponent in 1E-07 also gets the
    // culture's minus.
    if (c == '-') {
      ok = Haenge(kultur.Minuszeichen(), ziel, platz, k);
      ++i;
    } else if (c == '.') {
      ok = Haenge(kultur.Dezimaltrenner(), ziel, platz, k);
      ++i;
    } else if (static_cast<unsigned char>(c) < 0x80) {
      if (k + 1 > platz)
        return -1;
      ziel[k++] = static_cast<char16_t>(c);
      if (gruppen && i >= anfang && i < anfang + ganz) {
        // rest is the number of whole digits still to come. For 1234567 it is 6 after the 1 and 3
        // after the 4, so separators go there; rest > 0 prevents one after the last digit.
        const std::size_t rest = anfang + ganz - i - 1;
        if (rest > 0 && rest % 3 == 0)
          ok = Haenge(kultur.Gruppentrenner(), ziel, platz, k);
      }
      ++i;
    } else {
      // A character outside ASCII, such as the infinity sign, is copied whole; its bytes must not
      // be widened one by one.
      std::size_t q = i;
      base::LiesCodepunkt(a, q);
      ok = Haenge(a.substr(i, q - i), ziel, platz, k);
      i = q;
    }
    if (!ok)
      return -1;
  }
  return k;
}

// Accepts a letter and up to two digits, such as "N2" or "x8", and throws for anything else. An
// empty format gives the defaults of Zahlform.
Zahlform LiesForm(std::string_view format) {
  Zahlform f;
  if (format.empty())
    return f;
  const char c = format[0];
  f.Art = base::GrossAscii(c);
  // The letter is stored in upper case, so the formatters compare one form only; Klein remembers
  // the typed case, which decides between a-f and A-F for 'X'.
  f.Klein = c != f.Art;
  if (format.size() > 3 ||
      (f.Art != 'G' && f.Art != 'F' && f.Art != 'N' && f.Art != 'D' && f.Art != 'X' && f.Art != 'R'))
    Unbekannt(format);
  if (format.size() > 1) {
    int s = 0;
    for (std::size_t i = 1; i < format.size(); ++i) {
      if (format[i] < '0' || format[i] > '9')
        Unbekannt(format);
      s = s * 10 + (format[i] - '0');
    }
    // Set only if digits were given. The formatters read a negative Stellen as "not stated" and
    // take two places for 'F' and 'N'.
    f.Stellen = s;
  }
  return f;
}

std::int32_t FormatiereGanzzahl(U128 betrag, bool negativ, int bits, std::string_view format,
                                const base::Kultur& kultur, char16_t* ziel, std::int32_t platz) {
  const Zahlform f = LiesForm(format);
  // Large enough for the longest case: a sign, 39 digits, a point and the 99 places that LiesForm
  // allows at most.
  char aus[256];
  int k = 0;
  if (f.Art == 'X') {
    // Hexadezimal im Zweierkomplement der Breite des Typs.
    U128 w = negativ ? U128(0) - betrag : betrag;
    if (bits < 128)
      w &= (U128(1) << bits) - 1;
    char ziffern[40];
    int n = 0;
    const char* satz = f.Klein ? "0123456789abcdef" : "0123456789ABCDEF";
    do {
      ziffern[n++] = satz[static_cast<int>(w & 0xF)];
      w >>= 4;
    } while (w != 0);
    for (int i = n; i < f.Stellen && k < 200; ++i)
      aus[k++] = '0';
    while (n > 0)
      aus[k++] = ziffern[--n];
    return SchreibeZahl(std::string_view(aus, static_cast<std::size_t>(k)), false, kultur, ziel, platz);
  }
  if (f.Art == 'R')
    Unbekannt(format);
  char ziffern[48];
  int n = Dezimalziffern(betrag, ziffern);
  // A zero amount gets no minus, even if negativ is set.
  if (negativ && betrag != 0)
    aus[k++] = '-';
  // The padding goes after the sign and does not count it: -5 with "D3" becomes -005.
  if (f.Art == 'D')
    for (int i = n; i < f.Stellen; ++i)
      aus[k++] = '0';
  while (n > 0)
    aus[k++] = ziffern[--n];
  // An integer has no fraction, so the places after the point are plain zeros: 5 with "F2" is
  // 5.00.
  if (f.Art == 'F' || f.Art == 'N') {
    const int stellen = f.Stellen < 0 ? 2 : f.Stellen;
    if (stellen > 0) {
      aus[k++] = '.';
      for (int i = 0; i < stellen; ++i)
        aus[k++] = '0';
    }
  }
  return SchreibeZahl(std::string_view(aus, static_cast<std::size_t>(k)), f.Art == 'N', kultur, ziel, platz);
}

std::int32_t FormatiereDouble(double wert, std::string_view format, const base::Kultur& kultur,
                              char16_t* ziel, std::int32_t platz) {
  const Zahlform f = LiesForm(format);
  // Digits after the letter have no effect for 'G' and 'R': "G3" gives the same text as "G".
  if (f.Art == 'G' || f.Art == 'R') {
    char puffer[base::Kultur::kMaxZahltext];
    const int n = base::Kultur::Invariant().Formatiere(wert, base::Zahlformat{}, puffer);
    if (n < 0)
      return -1;
    return SchreibeZahl(std::string_view(puffer, static_cast<std::size_t>(n)), false, kultur, ziel, platz);
  }
  if (f.Art == 'F' || f.Art == 'N')
    return FestkommaDouble(wert, f.Stellen < 0 ? 2 : f.Stellen, f.Art == 'N', kultur, ziel, platz);
  Unbekannt(format);
}

namespace {

std::int32_t KurzGleit(bool negativ, const char* ziffern, int n, int exponent, const base::Kultur& kultur,
                       char16_t* ziel, std::int32_t platz) {
  char aus[64];
  const int k = LegeAus(negativ, ziffern, n, exponent, aus);
  return SchreibeZahl(std::string_view(aus, static_cast<std::size_t>(k)), false, kultur, ziel, platz);
}

// Only for values that are not finite: whatever is not NaN is taken as infinite, and the sign
// picks the text.
std::int32_t Sonderwert(double wert, const base::Kultur& kultur, char16_t* ziel, std::int32_t platz) {
  if (std::isnan(wert))
    return SchreibeZahl("NaN", false, kultur, ziel, platz);
  return SchreibeZahl(wert < 0 ? "-\u221E" : "\u221E", false, kultur, ziel, platz);
}

}  // namespace

std::int32_t FormatiereSingle(float wert, std::string_view format, const base::Kultur& kultur, char16_t* ziel,
                              std::int32_t platz) {
  const Zahlform f = LiesForm(format);
  // The float is widened to double here, so many places show the exact binary value, beyond the
  // digits that 'G' would give.
  if (f.Art == 'F' || f.Art == 'N')
    return FestkommaDouble(wert, f.Stellen < 0 ? 2 : f.Stellen, f.Art == 'N', kultur, ziel, platz);
  if (f.Art != 'G' && f.Art != 'R')
    Unbekannt(format);
  if (!std::isfinite(wert))
    return Sonderwert(wert, kultur, ziel, platz);
  // Negative zero is not less than 0, so the sign test at the end would lose its minus; signbit
  // still sees it.
  if (wert == 0)
    return SchreibeZahl(std::signbit(wert) ? "-0" : "0", false, kultur, ziel, platz);
  char puffer[64];
  // Without a precision to_chars gives the fewest digits that read back as the same float.
  // Scientific form makes them easy to split: 1.5e-07 becomes the digits 15 and the exponent -7.
  const auto r =
      std::to_chars(puffer, puffer + sizeof puffer, std::fabs(wert), std::chars_format::scientific);
  char ziffern[16];
  int n = 0;
  const char* p = puffer;
  for (; p < r.ptr && *p != 'e'; ++p)
    if (*p != '.')
      ziffern[n++] = *p;
  int e = 0;
  // from_chars does not accept a leading '+', so that sign is stepped over.
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), r.ptr, e);
  return KurzGleit(wert < 0, ziffern, n, e, kultur, ziel, platz);
}

std::int32_t FormatiereHalf(base::Half wert, std::string_view format, const base::Kultur& kultur,
                            char16_t* ziel, std::int32_t platz) {
  const Zahlform f = LiesForm(format);
  const float w = wert.ZuFloat();
  if (f.Art == 'F' || f.Art == 'N')
    return FestkommaDouble(w, f.Stellen < 0 ? 2 : f.Stellen, f.Art == 'N', kultur, ziel, platz);
  if (f.Art != 'G' && f.Art != 'R')
    Unbekannt(format);
  if (!std::isfinite(w))
    return Sonderwert(w, kultur, ziel, platz);
  if (w == 0)
    return SchreibeZahl(std::signbit(w) ? "-0" : "0", false, kultur, ziel, platz);
  char ziffern[8];
  int e = 0;
  // The digits come from the half and not from the widened float: the half nearest to 0.1 is
  // 0.0999755859375, and as a float it would need several digits to be told apart from its
  // neighbours.
  const int n = wert.KuerzesteZiffern(ziffern, e);
  return KurzGleit(w < 0, ziffern, n, e, kultur, ziel, platz);
}

std::int32_t FormatiereDecimal(const base::Decimal& wert, std::string_view format, const base::Kultur& kultur,
                               char16_t* ziel, std::int32_t platz) {
  const Zahlform f = LiesForm(format);
  char puffer[48];
  const int n = wert.Schreibe(puffer);
  std::string_view text(puffer, static_cast<std::size_t>(n));
  if (f.Art == 'G' || f.Art == 'R')
    return SchreibeZahl(text, false, kultur, ziel, platz);
  if (f.Art != 'F' && f.Art != 'N')
    Unbekannt(format);
  // Auf die gewünschten Stellen runden (die Hälfte von null weg) oder mit Nullen auffüllen.
  const int stellen = f.Stellen < 0 ? 2 : f.Stellen;
  const bool negativ = wert.IstNegativ();
  // Works on the decimal digits without the point, so no binary rounding can creep in. skala says
  // how many of them stand after the point.
  std::string ziffern;
  for (char c : text)
    if (c >= '0' && c <= '9')
      ziffern.push_back(c);
  int skala = wert.Skala();
  if (stellen < skala) {
    // Example: 9.995 with two places has the digits 9995 and keeps 999; the dropped 5 rounds up.
    const std::size_t behalten = ziffern.size() - static_cast<std::size_t>(skala - stellen);
    const bool auf = ziffern[behalten] >= '5';
    ziffern.resize(behalten);
    if (auf) {
      std::size_t i = ziffern.size();
      // The carry turns trailing nines into zeros. If it runs past the front, a 1 is put there:
      // 999 becomes 1000, which is 10.00 with two places.
      while (i > 0 && ziffern[i - 1] == '9')
        ziffern[--i] = '0';
      if (i == 0)
        ziffern.insert(ziffern.begin(), '1');
      else
        ++ziffern[i - 1];
    }
    skala = stellen;
  }
  while (skala < stellen) {
    ziffern.push_back('0');
    ++skala;
  }
  // Leaves at least one digit before the point, so the split below does not produce a text like
  // ".05".
  while (ziffern.size() <= static_cast<std::size_t>(skala))
    ziffern.insert(ziffern.begin(), '0');
  std::string aus;
  // Checked after rounding: -0.004 with two places is written as 0.00, without a minus.
  const bool null = ziffern.find_first_not_of('0') == std::string::npos;
  if (negativ && !null)
    aus.push_back('-');
  aus.append(ziffern, 0, ziffern.size() - static_cast<std::size_t>(skala));
  if (skala > 0) {
    aus.push_back('.');
    aus.append(ziffern, ziffern.size() - static_cast<std::size_t>(skala));
  }
  return SchreibeZahl(aus, f.Art == 'N', kultur, ziel, platz);
}

std::int32_t FormatiereGuid(const base::Guid& wert, std::string_view format, char16_t* ziel,
                            std::int32_t platz) {
  if (format.size() > 1)
    Unbekannt(format);
  char puffer[40];
  const int n = wert.Schreibe(puffer, format.empty() ? 'D' : format[0]);
  if (n < 0) {
    // A negative n can mean two things, and the letter decides: an unknown one throws, while a
    // known one is reported as -1. format[0] is reached only for a non-empty format, because the
    // empty one counts as 'D'.
    if (base::GrossAscii(format.empty() ? 'D' : format[0]) != 'D' &&
        std::string_view("NBP").find(base::GrossAscii(format[0])) == std::string_view::npos)
      Unbekannt(format);
    return -1;
  }
  // The length is checked before the first write, so unlike SchreibeZahl nothing is written if the
  // text does not fit.
  if (n > platz)
    return -1;
  for (int i = 0; i < n; ++i)
    ziel[i] = static_cast<char16_t>(puffer[i]);
  return n;
}

// Case matters here: "d" is the short date and "D" the long one, likewise for "t" and "T". An
// empty format means "G".
std::string TextVon(base::DateTime wert, std::string_view format, const base::Kultur& kultur) {
  const Kalenderformat& k = FormatVon(kultur);
  if (format.empty() || format == "G")
    return DatumText(wert, k.KurzesDatum() + " " + k.LangeZeit(), kultur);
  if (format == "g")
    return DatumText(wert, k.KurzesDatum() + " " + k.KurzeZeit(), kultur);
  if (format == "d")
    return DatumText(wert, k.KurzesDatum(), kultur);
  if (format == "D")
    return DatumText(wert, k.LangesDatum(), kultur);
  if (format == "t")
    return DatumText(wert, k.KurzeZeit(), kultur);
  if (format == "T")
    return DatumText(wert, k.LangeZeit(), kultur);
  if (format == "s")
    return DatumText(wert, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", kultur);
  if (format == "o" || format == "O")
    return base::Druckform(wert);
  // Everything else is taken as a pattern of its own, including single letters not listed above.
  return DatumText(wert, format, kultur);
}

std::string TextVon(base::DateOnly wert, std::string_view format, const base::Kultur& kultur) {
  return TextVon(wert.ZuDateTime(), format.empty() ? "d" : format, kultur);
}

std::string TextVon(base::TimeOnly wert, std::string_view format, const base::Kultur& kultur) {
  // The time of day is carried in a DateTime with nothing but its ticks, so the same patterns can
  // be used for it.
  return TextVon(base::DateTime(wert.Ticks()), format.empty() ? "t" : format, kultur);
}

std::string TextVon(const base::DateTimeOffset& wert, std::string_view format, const base::Kultur& kultur) {
  // The offset follows every format, even a date on its own, and the time shown is the one local
  // to that offset.
  return TextVon(wert.Ortszeit(), format, kultur) + " " + base::VersatzText(wert.Offset());
}

// Format and culture are accepted for the sake of a uniform signature but have no influence on the
// text.
std::string TextVon(base::TimeSpan wert, std::string_view, const base::Kultur&) {
  return base::Druckform(wert);
}

Lesung LiesGanzzahl(std::string_view text, const base::Kultur& kultur, I128 min, U128 max, bool vorzeichen,
                    U128& betrag, bool& negativ) {
  std::string n;
  if (!Normalisiere(text, kultur, false, n))
    return Lesung::Ungueltig;
  // negativ is written before the range is checked, but betrag only on success; both count only
  // after Gelesen.
  negativ = n[0] == '-';
  U128 b = 0;
  for (std::size_t i = negativ ? 1 : 0; i < n.size(); ++i) {
    const unsigned z = static_cast<unsigned>(n[i] - '0');
    // Checked before multiplying, because an unsigned overflow would wrap round silently and could
    // land inside the allowed range.
    if (b > (~U128(0) - z) / 10)
      return Lesung::Ungueltig;
    b = b * 10 + z;
  }
  if (negativ) {
    // The magnitude of min is formed in unsigned arithmetic, as negating the smallest I128 would
    // overflow: -128 gives 128. For types without a sign the limit is 0, so "-0" passes and "-1"
    // does not.
    const U128 grenze = vorzeichen ? U128(0) - static_cast<U128>(min) : 0;
    if (b > grenze)
      return Lesung::Ungueltig;
  } else if (b > max) {
    return Lesung::Ungueltig;
  }
  betrag = b;
  negativ = negativ && b != 0;
  return Lesung::Gelesen;
}

Lesung LiesDouble(std::string_view text, const base::Kultur& kultur, double& wert) {
  return LiesGleit(text, kultur, wert);
}

Lesung LiesSingle(std::string_view text, const base::Kultur& kultur, float& wert) {
  return LiesGleit(text, kultur, wert);
}

Lesung LiesHalf(std::string_view text, const base::Kultur& kultur, base::Half& wert) {
  double d;
  const Lesung l = LiesGleit(text, kultur, d);
  if (l != Lesung::Gelesen)
    return l;
  const base::Half h(d);
  // A finite number that becomes infinite in the narrower type is too large, for instance 70000,
  // as a half ends at 65504. An infinity that was typed passes.
  if (h.IstUnendlich() && !std::isinf(d))
    return Lesung::Ungueltig;
  wert = h;
  return Lesung::Gelesen;
}

Lesung LiesDecimal(std::string_view text, const base::Kultur& kultur, base::Decimal& wert) {
  std::string n;
  // Infinity and NaN symbols are not looked for here, so such texts fail for want of digits.
  if (!Normalisiere(text, kultur, true, n))
    return Lesung::Ungueltig;
  const auto d = base::Decimal::Lies(n);
  if (!d)
    return Lesung::Ungueltig;
  wert = *d;
  return Lesung::Gelesen;
}

Lesung LiesBoolean(std::string_view text, bool& wert) {
  if (base::GleichOhneAsciiFall(text, "true")) {
    wert = true;
    return Lesung::Gelesen;
  }
  if (base::GleichOhneAsciiFall(text, "false")) {
    wert = false;
    return Lesung::Gelesen;
  }
  return Lesung::Ungueltig;
}

Lesung LiesDateTime(std::string_view text, const base::Kultur& kultur, base::DateTime& wert) {
  // ISO goes first because its form is fixed and does not depend on the culture.
  if (IsoDatum(text, true, wert))
    return Lesung::Gelesen;
  if (KulturDatum(text, kultur, wert))
    return Lesung::Gelesen;
  // Datum und Uhrzeit, getrennt an einem Leerzeichen (von hinten, weil lange Daten selbst welche
  // enthalten).
  for (std::size_t p = text.rfind(' '); p != std::string_view::npos && p > 0; p = text.rfind(' ', p - 1)) {
    base::DateTime tag;
    base::TimeSpan zeit;
    if (KulturDatum(Innen(text.substr(0, p)), kultur, tag) &&
        KulturZeit(Innen(text.substr(p + 1)), kultur, zeit)) {
      wert = base::DateTime(tag.Ticks() + zeit.Ticks());
      return Lesung::Gelesen;
    }
  }
  return Lesung::Ungueltig;
}

Lesung LiesDateOnly(std::string_view text, const base::Kultur& kultur, base::DateOnly& wert) {
  base::DateTime d;
  // ISO text with a time is refused by the first reader because of the false, and only the
  // culture's reader is asked after that.
  if (IsoDatum(text, false, d) || KulturDatum(text, kultur, d)) {
    wert = base::DateOnly::Von(d);
    return Lesung::Gelesen;
  }
  return Lesung::Ungueltig;
}

Lesung LiesTimeOnly(std::string_view text, const base::Kultur& kultur, base::TimeOnly& wert) {
  std::int64_t ticks;
  // Both ways deliver ticks from 0 to just under one day, each by its own range check.
  if (IsoZeit(text, 0, ticks)) {
    wert = base::TimeOnly(ticks);
    return Lesung::Gelesen;
  }
  base::TimeSpan z;
  if (KulturZeit(text, kultur, z)) {
    wert = base::TimeOnly(z.Ticks());
    return Lesung::Gelesen;
  }
  return Lesung::Ungueltig;
}

Lesung LiesDateTimeOffset(std::string_view text, const base::Kultur& kultur, base::DateTimeOffset& wert) {
  // Ein Versatz am Ende: "Z", "+hh:mm", "+hhmm" oder "+hh" (auch mit '-').
  std::optional<std::int64_t> versatz;
  std::string_view rest = text;
  if (!rest.empty() && (rest.back() == 'Z' || rest.back() == 'z')) {
    versatz = 0;
    rest = Innen(rest.substr(0, rest.size() - 1));
  } else {
    // The three lengths belong to "+hh:mm", "+hhmm" and "+hh". A shape that does not fit is
    // skipped with continue and the next shorter one is tried; the text must be longer than the
    // offset itself.
    for (std::size_t laenge : {6u, 5u, 3u}) {
      if (rest.size() <= laenge)
        continue;
      const std::string_view v = rest.substr(rest.size() - laenge);
      if (v[0] != '+' && v[0] != '-')
        continue;
      std::size_t p = 1;
      int h, m = 0;
      if (!Zahl(v, p, 2, 2, h))
        continue;
      if (laenge == 6 && (p >= v.size() || v[p++] != ':'))
        continue;
      if (laenge > 3 && !Zahl(v, p, 2, 2, m))
        continue;
      if (p != v.size() || h > 14 || m > 59 || h * 60 + m > base::DateTimeOffset::kMaxVersatzMinuten)
        continue;
      const std::string_view davor = rest.substr(0, rest.size() - laenge);
      // Vor einem Versatz steht eine Uhrzeit oder ein Leerzeichen, nie der Strich eines Datums.
      if (davor.empty() || davor.back() == '-')
        continue;
      // The sign applies to hours and minutes together: "-05:30" is -330 minutes.
      versatz = (v[0] == '-' ? -1 : 1) * (h * 60 + m) * base::TimeSpan::TicksPerMinute;
      rest = Innen(davor);
      break;
    }
  }
  base::DateTime ort;
  if (LiesDateTime(rest, kultur, ort) != Lesung::Gelesen)
    return Lesung::Ungueltig;
  // Without a written offset the local time is converted to world time, and the difference between
  // the two is the offset. If no world time is found, the text is invalid.
  if (!versatz) {
    const auto welt = base::WeltzeitVon(ort);
    if (!welt)
      return Lesung::Ungueltig;
    versatz = (ort - welt->Weltzeit).Ticks();
    // The integer division cuts the offset down to whole minutes.
    versatz = *versatz / base::TimeSpan::TicksPerMinute * base::TimeSpan::TicksPerMinute;
  }
  try {
    // The constructor refuses values outside its range with an exception; here that is merely
    // unusable input, so it becomes Ungueltig.
    wert = base::DateTimeOffset(ort, base::TimeSpan(*versatz));
  } catch (const base::ArgumentBereichFehler&) {
    return Lesung::Ungueltig;
  }
  return Lesung::Gelesen;
}

Lesung LiesTimeSpan(std::string_view text, const base::Kultur& kultur, base::TimeSpan& wert) {
  // [-][d.]h:m[:s[.f]], d:h:m:s[.f] oder nur d; der Bruch nach '.' oder dem Dezimaltrenner.
  std::size_t p = 0;
  bool negativ = false;
  p += Vorzeichen(text, p, kultur, negativ);
  // teile collects the numbers in the order typed, and trenner[i] holds what followed number i.
  // What each number means is settled only after the loop, once their count is known.
  std::int64_t teile[4];
  char trenner[4] = {0, 0, 0, 0};
  int n = 0;
  std::int64_t bruch = 0;
  bool mitBruch = false;
  for (;;) {
    // Demands a digit at the start of each part, so "1:" and "1::2" fail, as does a fifth part.
    if (!Ziffer(text, p) || n == 4)
      return Lesung::Ungueltig;
    std::int64_t z = 0;
    int stellen = 0;
    while (Ziffer(text, p)) {
      z = z * 10 + (text[p++] - '0');
      // Ten digits at most keep z far from the limit of 64 bits.
      if (++stellen > 10)
        return Lesung::Ungueltig;
    }
    teile[n++] = z;
    if (p == text.size())
      break;
    if (text[p] == ':') {
      trenner[n - 1] = ':';
      ++p;
      continue;
    }
    const bool punkt = text[p] == '.';
    const bool komma = Beginnt(text, p, kultur.Dezimaltrenner());
    if (!punkt && !komma)
      return Lesung::Ungueltig;
    const std::size_t breite = punkt ? 1 : kultur.Dezimaltrenner().size();
    // Ein Punkt vor der ersten Stunde trennt die Tage; sonst beginnt der Bruch der Sekunden.
    if (punkt && n == 1 && text.find(':', p) != std::string_view::npos) {
      trenner[0] = '.';
      p += breite;
      continue;
    }
    p += breite;
    int s = 0;
    while (Ziffer(text, p) && s < 7) {
      bruch = bruch * 10 + (text[p++] - '0');
      ++s;
    }
    if (s == 0 || p != text.size())
      return Lesung::Ungueltig;
    // Filled up to seven digits as in IsoZeit, so the fraction is already a number of ticks.
    for (; s < 7; ++s)
      bruch *= 10;
    mitBruch = true;
    break;
  }
  std::int64_t tage = 0, h = 0, m = 0, s = 0;
  const bool tagPunkt = trenner[0] == '.';
  const int zeitTeile = n - (tagPunkt ? 1 : 0);
  // A single number means days: "5" is five days. With a fraction, as in "1.5", it matches none of
  // the cases and ends as invalid.
  if (n == 1 && !mitBruch) {
    tage = teile[0];
  } else if (tagPunkt) {
    if (zeitTeile < 2 || zeitTeile > 3)
      return Lesung::Ungueltig;
    tage = teile[0], h = teile[1], m = teile[2], s = zeitTeile == 3 ? teile[3] : 0;
    // A fraction belongs to seconds, so it is refused if the text stops at the minutes, as in
    // "1.02:03,5" with ',' as decimal separator. The case without days below follows the same
    // rule.
    if (mitBruch && zeitTeile != 3)
      return Lesung::Ungueltig;
  } else if (n == 4) {
    tage = teile[0], h = teile[1], m = teile[2], s = teile[3];
  } else if (n >= 2) {
    h = teile[0], m = teile[1], s = n == 3 ? teile[2] : 0;
    if (mitBruch && n != 3)
      return Lesung::Ungueltig;
  } else {
    return Lesung::Ungueltig;
  }
  if (h > 23 || m > 59 || s > 59 || tage > 10'675'199)
    return Lesung::Ungueltig;
  const std::int64_t ticks = tage * base::TimeSpan::TicksPerDay + h * base::TimeSpan::TicksPerHour +
                             m * base::TimeSpan::TicksPerMinute + s * base::TimeSpan::TicksPerSecond + bruch;
  if (ticks < 0)
    return Lesung::Ungueltig;
  wert = base::TimeSpan(negativ ? -ticks : ticks);
  return Lesung::Gelesen;
}

Lesung LiesGuid(std::string_view text, base::Guid& wert) {
  const auto g = base::Guid::Lies(text);
  if (!g)
    return Lesung::Ungueltig;
  wert = *g;
  return Lesung::Gelesen;
}

std::string GanzzahlFehler(I128 min, U128 max, const base::Kultur& kultur) {
  // The text continues a sentence that begins with the input, hence the leading space. For an
  // 8-bit type with a sign it names -128 to 127; the magnitude of min is formed unsigned, as in
  // LiesGanzzahl.
  std::string minText = min < 0 ? kultur.Minuszeichen() + Dezimal(U128(0) - static_cast<U128>(min)) : "0";
  return " ist keine ganze Zahl von " + minText + " bis " + Dezimal(max) + ".";
}

std::string Entwirrt(const std::type_info& typ) {
  int status = 0;
  // The demangled name is allocated with malloc and belongs to the caller, so it is copied into a
  // string and then freed. If demangling fails, the raw name serves, and free accepts the null
  // pointer.
  char* roh = abi::__cxa_demangle(typ.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && roh ? roh : typ.name();
  std::free(roh);
  // Ohne Namensraum und ohne Schablonenargumente.
  if (const std::size_t klammer = name.find('<'); klammer != std::string::npos)
    name.resize(klammer);
  // This must come after cutting at '<': in a::B<c::D> the last "::" would otherwise be the one
  // inside the arguments, leaving "D>" instead of "B".
  if (const std::size_t doppel = name.rfind("::"); doppel != std::string::npos)
    name.erase(0, doppel + 2);
  return name;
}

std::string NameVon(const std::any& wert) {
  if (!wert.has_value())
    return "null";
  const std::type_info& t = wert.type();
  if (t == typeid(ObjektRef)) {
    const auto& o = std::any_cast<const ObjektRef&>(wert);
    // An object is named by its own type at run time; a reference that is present but empty counts
    // as "null", just like an empty any.
    return o ? o->TypVon().Name() : "null";
  }
// Expands to one comparison and return per type. As these are ordinary tests at run time, it does
// no harm if two entries name the same type, as std::int64_t and long long do on some platforms.
#define VELMOR_ZELLNAME(T) \
  if (t == typeid(T))      \
    return Zellwert<T>::Name();
  VELMOR_ZELLNAME(std::uint8_t)
  VELMOR_ZELLNAME(std::int8_t)
  VELMOR_ZELLNAME(std::int16_t)
  VELMOR_ZELLNAME(std::uint16_t)
  VELMOR_ZELLNAME(std::int32_t)
  VELMOR_ZELLNAME(std::uint32_t)
  VELMOR_ZELLNAME(std::int64_t)
  VELMOR_ZELLNAME(std::uint64_t)
  VELMOR_ZELLNAME(long long)
  VELMOR_ZELLNAME(unsigned long long)
  VELMOR_ZELLNAME(I128)
  VELMOR_ZELLNAME(U128)
  VELMOR_ZELLNAME(base::Half)
  VELMOR_ZELLNAME(float)
  VELMOR_ZELLNAME(double)
  VELMOR_ZELLNAME(base::Decimal)
  VELMOR_ZELLNAME(bool)
  VELMOR_ZELLNAME(char16_t)
  VELMOR_ZELLNAME(base::DateTime)
  VELMOR_ZELLNAME(base::DateTimeOffset)
  VELMOR_ZELLNAME(base::DateOnly)
  VELMOR_ZELLNAME(base::TimeOnly)
  VELMOR_ZELLNAME(base::TimeSpan)
  VELMOR_ZELLNAME(base::Guid)
  VELMOR_ZELLNAME(std::string)
#undef VELMOR_ZELLNAME
  return Entwirrt(t);
}

bool Zellwert<std::string, void>::Vergleiche(const std::string& a, const std::string& b, std::int32_t& r) {
  // Gleiche Bytes sind in jeder Sortierfolge gleich, ohne die Kultur nachzuschlagen.
  if (a == b) {
    r = 0;
    return true;
  }
  // The order follows the culture that is current at the time of the call. The result is reduced
  // to -1, 0 or 1, and true is returned in both paths because two strings can be compared whatever
  // they hold.
  const int v = base::Sortierfolge::Fuer(base::Kultur::Aktuell()).Vergleiche(a, b);
  r = v < 0 ? -1 : (v > 0 ? 1 : 0);
  return true;
}

}  // namespace velmor::ui::zellwert
