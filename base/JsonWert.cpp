/*
 * Builds JSON values and reads them back, with a kind tag that says which variant alternative
 * holds the data. The factories set tag, child count and variant together, and the accessors test
 * the tag before std::get, so a new factory has to keep the three in step. Numbers stay as text:
 * the factories store it, and the typed accessors hand it to the free conversion functions or
 * from_chars on each call. Children are moved once into a shared block, which copies of the value
 * then share.
 */
#include "base/JsonWert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/Fehler.h"

namespace velmor::base {

namespace {

bool IstZiffer(char c) noexcept {
  return c >= '0' && c <= '9';
}

// Being noreturn, it lets the accessors go straight on to std::get after the check, since a wrong
// kind never gets that far.
[[noreturn]] void FalscheArt(JsonArt erwartet, JsonArt ist) {
  throw UngueltigeOperationFehler("Der JSON-Wert ist " + std::string(JsonArtName(ist)) + ", nicht " +
                                  std::string(JsonArtName(erwartet)) + ".");
}

// Bei einem Zahltext, den from_chars als zu groß oder zu klein meldet: ob sein Betrag über 1 liegt
// (dann ist er zu groß für double) oder darunter (dann ist er zu klein und wird zu 0).
bool BetragUeberEins(std::string_view text) noexcept {
  // Reading text[0] needs a non-empty text; from_chars reports a range error only after it has
  // matched digits, so the caller meets this.
  std::size_t i = (text[0] == '-') ? 1 : 0;
  long long ziffernVorKomma = 0;
  bool nurNullen = true;
  for (; i < text.size() && IstZiffer(text[i]); ++i) {
    // Zeros before the first significant digit are not counted, zeros after it are: "100" gives 3,
    // "0" gives 0.
    if (text[i] != '0' || !nurNullen) {
      nurNullen = false;
      ++ziffernVorKomma;
    }
  }
  long long fuehrendeNullen = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && IstZiffer(text[i]); ++i) {
      // Zeros after the point matter only while no significant digit has been seen, so "0.05"
      // counts one and "1.05" none.
      if (nurNullen && text[i] == '0')
        ++fuehrendeNullen;
      else
        nurNullen = false;
    }
  }
  long long exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negativ = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
      negativ = text[i++] == '-';
    for (; i < text.size(); ++i) {
      // Digits past this bound are dropped, which keeps the exponent below 10^10 and the long long
      // from overflowing however long the text is.
      if (exponent < 1'000'000'000)
        exponent = exponent * 10 + (text[i] - '0');
    }
    if (negativ)
      exponent = -exponent;
  }
  // This is the decimal position of the first significant digit, so the magnitude lies between
  // 10^(g-1) and 10^g. "123e400" gives 3 + 400 = 403, too large; "0.05e-400" gives -400 - 1 =
  // -401, too small.
  const long long groessenordnung =
      ziffernVorKomma > 0 ? ziffernVorKomma + exponent : exponent - fuehrendeNullen;
  return groessenordnung > 0;
}

}  // namespace

std::string_view JsonArtName(JsonArt art) noexcept {
  switch (art) {
    case JsonArt::Null:
      return "null";
    case JsonArt::Wahrheitswert:
      return "Wahrheitswert";
    case JsonArt::Zahl:
      return "Zahl";
    case JsonArt::Text:
      return "Text";
    case JsonArt::Feld:
      return "Feld";
    case JsonArt::Objekt:
      return "Objekt";
  }
  return "?";
}

// Walks the grammar once with a single index: sign, integer part, fraction, exponent. Each
// optional part is skipped if its first character is missing, and whatever remains unread makes
// the final comparison fail.
bool IstJsonZahltext(std::string_view text) noexcept {
  std::size_t i = 0;
  const std::size_t n = text.size();
  if (i < n && text[i] == '-')
    ++i;
  if (i >= n)
    return false;
  // A leading zero is the whole integer part. For "012" the index stops at 1, no later part
  // matches, and 1 == 3 is false.
  if (text[i] == '0') {
    ++i;
  } else if (IstZiffer(text[i])) {
    while (i < n && IstZiffer(text[i]))
      ++i;
  } else {
    return false;
  }
  if (i < n && text[i] == '.') {
    ++i;
    // At least one digit must follow the point, so "1." is refused; the exponent below has the
    // same rule for "1e+".
    if (i >= n || !IstZiffer(text[i]))
      return false;
    while (i < n && IstZiffer(text[i]))
      ++i;
  }
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-'))
      ++i;
    if (i >= n || !IstZiffer(text[i]))
      return false;
    while (i < n && IstZiffer(text[i]))
      ++i;
  }
  return i == n;
}

JsonWert JsonWert::Wahrheitswert(bool wert) noexcept {
  JsonWert w;
  w.art_ = JsonArt::Wahrheitswert;
  w.daten_ = wert;
  return w;
}

JsonWert JsonWert::Text(std::string text) {
  JsonWert w;
  w.art_ = JsonArt::Text;
  w.daten_ = std::move(text);
  return w;
}

// The caller vouches for the grammar. Later conversions build on it, for example by treating
// everything after the exponent sign as digits.
JsonWert JsonWert::ZahlOhnePruefung(std::string text) {
  JsonWert w;
  w.art_ = JsonArt::Zahl;
  w.daten_ = std::move(text);
  return w;
}

JsonWert JsonWert::ZahlAusInt64(std::int64_t wert) {
  char puffer[24];
  // The longest int64 text has 20 characters including the minus, so the buffer suffices and the
  // error code need not be looked at.
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return ZahlOhnePruefung(std::string(puffer, ende));
}

JsonWert JsonWert::ZahlAusUint64(std::uint64_t wert) {
  char puffer[24];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return ZahlOhnePruefung(std::string(puffer, ende));
}

JsonWert JsonWert::Zahl(double wert) {
  // to_chars would write "inf" or "nan" here, which JSON does not know as numbers.
  if (!std::isfinite(wert))
    throw ArgumentFehler("Eine JSON-Zahl muss endlich sein.", "wert");
  // Die kürzeste Form von to_chars liest sich als derselbe double und hat bei ganzzahligen Werten
  // keinen Nachkommateil; sie ist immer auch eine gültige JSON-Zahl ("1e+300", "-0", "0.1").
  char puffer[32];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  return ZahlOhnePruefung(std::string(puffer, ende));
}

JsonWert JsonWert::ZahlAusText(std::string_view text) {
  if (!IstJsonZahltext(text))
    throw ArgumentFehler("„" + std::string(text) + "“ ist keine JSON-Zahl.", "text");
  return ZahlOhnePruefung(std::string(text));
}

namespace {

// The count is stored in 32 bits; a larger one is refused instead of being cut down silently.
std::uint32_t PruefeAnzahl(std::size_t anzahl) {
  if (anzahl > std::numeric_limits<std::uint32_t>::max())
    throw ArgumentBereichFehler("Ein JSON-Feld oder -Objekt hat zu viele Einträge.", "anzahl",
                                std::to_string(anzahl));
  return static_cast<std::uint32_t>(anzahl);
}

}  // namespace

JsonWert JsonWert::FeldAusBlock(FeldBlock block, std::size_t anzahl) {
  JsonWert w;
  w.art_ = JsonArt::Feld;
  w.anzahl_ = PruefeAnzahl(anzahl);
  // An empty array drops its block but still stores a FeldBlock, so std::get finds the right
  // alternative and yields nullptr.
  w.daten_ = anzahl ? std::move(block) : FeldBlock();
  return w;
}

JsonWert JsonWert::ObjektAusBlock(ObjektBlock block, std::size_t anzahl) {
  JsonWert w;
  w.art_ = JsonArt::Objekt;
  w.anzahl_ = PruefeAnzahl(anzahl);
  w.daten_ = anzahl ? std::move(block) : ObjektBlock();
  return w;
}

JsonWert JsonWert::Feld(std::vector<JsonWert> elemente) {
  // Checked before the allocation, so an oversized list fails without first claiming memory for a
  // second block.
  PruefeAnzahl(elemente.size());
  std::shared_ptr<JsonWert[]> block;
  if (!elemente.empty()) {
    block = std::make_shared<JsonWert[]>(elemente.size());
    // Only the elements are moved, not the vector, so elemente.size() is still right below.
    std::move(elemente.begin(), elemente.end(), block.get());
  }
  return FeldAusBlock(std::move(block), elemente.size());
}

JsonWert JsonWert::Objekt(std::vector<JsonMitglied> mitglieder) {
  PruefeAnzahl(mitglieder.size());
  std::shared_ptr<JsonMitglied[]> block;
  if (!mitglieder.empty()) {
    block = std::make_shared<JsonMitglied[]>(mitglieder.size());
    std::move(mitglieder.begin(), mitglieder.end(), block.get());
  }
  return ObjektAusBlock(std::move(block), mitglieder.size());
}

bool JsonWert::Wahrheit() const {
  if (art_ != JsonArt::Wahrheitswert)
    FalscheArt(JsonArt::Wahrheitswert, art_);
  return std::get<bool>(daten_);
}

const std::string& JsonWert::Inhalt() const {
  if (art_ != JsonArt::Text)
    FalscheArt(JsonArt::Text, art_);
  return std::get<std::string>(daten_);
}

const std::string& JsonWert::Zahltext() const {
  if (art_ != JsonArt::Zahl)
    FalscheArt(JsonArt::Zahl, art_);
  return std::get<std::string>(daten_);
}

std::span<const JsonWert> JsonWert::Elemente() const {
  if (art_ != JsonArt::Feld)
    FalscheArt(JsonArt::Feld, art_);
  // For an empty array this is a span of nullptr and length 0, which is valid. The span owns
  // nothing: it holds only while some value still shares the block.
  return std::span<const JsonWert>(std::get<FeldBlock>(daten_).get(), anzahl_);
}

std::span<const JsonMitglied> JsonWert::Mitglieder() const {
  if (art_ != JsonArt::Objekt)
    FalscheArt(JsonArt::Objekt, art_);
  return std::span<const JsonMitglied>(std::get<ObjektBlock>(daten_).get(), anzahl_);
}

std::size_t JsonWert::Groesse() const noexcept {
  return anzahl_;
}

// Looks only for the characters of a fraction or exponent, so the answer means something only for
// text that is already a JSON number.
bool IstJsonGanzzahltext(std::string_view zahltext) noexcept {
  return zahltext.find_first_of(".eE") == std::string_view::npos;
}

std::optional<std::int64_t> JsonZahlAlsInt64(std::string_view text) noexcept {
  if (!IstJsonGanzzahltext(text))
    return std::nullopt;
  std::int64_t wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // Covers overflow as well as text that was not read to its end. "9223372036854775808" is one
  // above the maximum and gives nothing.
  if (fehler != std::errc() || ende != text.data() + text.size())
    return std::nullopt;
  return wert;
}

std::optional<double> JsonZahlAlsDouble(std::string_view text) noexcept {
  double wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  // from_chars reports too large and too small with the same code, so the text itself has to
  // decide: "1e400" gives nothing, "-1e-400" gives -0.0.
  if (fehler == std::errc::result_out_of_range) {
    if (BetragUeberEins(text))
      return std::nullopt;
    return text[0] == '-' ? -0.0 : 0.0;
  }
  // from_chars also accepts "inf" and "nan", which the finiteness test turns away.
  if (fehler != std::errc() || !std::isfinite(wert))
    return std::nullopt;
  return wert;
}

bool JsonWert::IstGanzzahl() const noexcept {
  if (art_ != JsonArt::Zahl)
    return false;
  return IstJsonGanzzahltext(std::get<std::string>(daten_));
}

std::optional<std::int64_t> JsonWert::AlsInt64() const noexcept {
  if (art_ != JsonArt::Zahl)
    return std::nullopt;
  return JsonZahlAlsInt64(std::get<std::string>(daten_));
}

std::optional<std::int32_t> JsonWert::AlsInt32() const noexcept {
  const auto wert = AlsInt64();
  if (!wert || *wert < std::numeric_limits<std::int32_t>::min() ||
      *wert > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(*wert);
}

std::optional<std::uint64_t> JsonWert::AlsUint64() const noexcept {
  if (!IstGanzzahl())
    return std::nullopt;
  const std::string& text = std::get<std::string>(daten_);
  // from_chars takes no minus for unsigned types, so negative zero needs its own case; "-5" fails
  // below and gives nothing.
  if (text == "-0")
    return 0;
  std::uint64_t wert = 0;
  const auto [ende, fehler] = std::from_chars(text.data(), text.data() + text.size(), wert);
  if (fehler != std::errc() || ende != text.data() + text.size())
    return std::nullopt;
  return wert;
}

std::optional<double> JsonWert::AlsDouble() const noexcept {
  if (art_ != JsonArt::Zahl)
    return std::nullopt;
  return JsonZahlAlsDouble(std::get<std::string>(daten_));
}

const JsonWert* JsonWert::Finde(std::string_view name) const noexcept {
  if (art_ != JsonArt::Objekt)
    return nullptr;
  const JsonMitglied* mitglieder = std::get<ObjektBlock>(daten_).get();
  // Runs backwards so that the last of several equal names wins: with a = 1 followed by a = 2 it
  // finds 2. Counting from anzahl_ down to 1 keeps the unsigned index from wrapping, and with no
  // members the null block is never touched. The returned pointer points into the shared block.
  for (std::size_t i = anzahl_; i > 0; --i) {
    if (mitglieder[i - 1].name == name)
      return &mitglieder[i - 1].wert;
  }
  return nullptr;
}

// Since the kinds are equal past the first test, the checked accessors used below cannot throw out
// of this noexcept function.
bool operator==(const JsonWert& a, const JsonWert& b) noexcept {
  if (a.art_ != b.art_)
    return false;
  switch (a.art_) {
    case JsonArt::Null:
      return true;
    case JsonArt::Wahrheitswert:
      return std::get<bool>(a.daten_) == std::get<bool>(b.daten_);
    case JsonArt::Zahl:
    case JsonArt::Text:
      return std::get<std::string>(a.daten_) == std::get<std::string>(b.daten_);
    case JsonArt::Feld: {
      const auto x = a.Elemente();
      const auto y = b.Elemente();
      // The same block means equal content without descending into it, which makes comparing
      // copies cheap. Otherwise the four-iterator std::equal compares the lengths too, then the
      // children in order, recursing through this operator.
      return x.data() == y.data() ? x.size() == y.size() : std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
    case JsonArt::Objekt: {
      const auto x = a.Mitglieder();
      const auto y = b.Mitglieder();
      return x.data() == y.data() ? x.size() == y.size() : std::equal(x.begin(), x.end(), y.begin(), y.end());
    }
  }
  return false;
}

}  // namespace velmor::base
