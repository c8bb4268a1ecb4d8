/*
 * Turns a condition text into an immutable tree of nodes and works out whether it holds. TryLies
 * converts the text to UTF-16 and hands it to a recursive-descent reader with one method per
 * precedence level; these share a position that moves forward through the text. Gilt then asks the
 * root node for its value, using the caller's lookup, and Wahr reduces that value to true or
 * false. Comparison nodes decide through Gleich, which uses Zahl to bring both kinds of number to
 * double.
 */
#include "studio/protocol/WennAusdruck.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::studio::protocol {

// Liest auf UTF-16, weil Längen und Stellen der Meldungen in UTF-16-Einheiten zählen. Jeder
// Schritt gibt nach dem ersten Fehler nur noch nichts zurück; so bleibt der erste gemeldet.
class WennAusdruck::Leser {
 public:
  explicit Leser(std::u16string_view text) : text_(text) {}

  WennKnoten Oder(int tiefe) {
    WennKnoten links = Und(tiefe);
    // A chain groups to the left: "a || b || c" becomes Oder(Oder(a, b), c). It does not count
    // towards tiefe, yet it nests the tree, so kMaxZeichen is what bounds evaluation depth here,
    // to about 170 operators.
    while (links && Folgt(u"||")) {
      pos_ += 2;
      WennKnoten rechts = Und(tiefe);
      if (!rechts)
        return nullptr;
      links = std::make_shared<const WennAusdruck::Oder>(std::move(links), std::move(rechts));
    }
    return links;
  }

  // Überspringt Leerraum; true, wenn danach noch etwas kommt.
  bool UeberspringeLeerraum() {
    while (pos_ < text_.size() && base::IstLeerraum(text_[pos_]))
      ++pos_;
    return pos_ < text_.size();
  }

  std::size_t Stelle() const noexcept { return pos_; }
  const std::optional<std::string>& Meldung() const noexcept { return meldung_; }

 private:
  WennKnoten Und(int tiefe) {
    WennKnoten links = Nicht(tiefe);
    while (links && Folgt(u"&&")) {
      pos_ += 2;
      WennKnoten rechts = Nicht(tiefe);
      if (!rechts)
        return nullptr;
      links = std::make_shared<const WennAusdruck::Und>(std::move(links), std::move(rechts));
    }
    return links;
  }

  WennKnoten Nicht(int tiefe) {
    // "!" binds looser than a comparison, so "!a == b" means !(a == b). A leading "!=" is left for
    // Wert, which reports the "!" as not being a value.
    if (UeberspringeLeerraum() && text_[pos_] == u'!' &&
        !(pos_ + 1 < text_.size() && text_[pos_ + 1] == u'=')) {
      // tiefe starts at 0, so 16 nested "!" or "(" pass and the 17th is refused before the
      // recursion goes on.
      if (tiefe >= kMaxTiefe)
        return Fehler("Der Ausdruck ist tiefer als 16 Stufen.");
      ++pos_;
      WennKnoten operand = Nicht(tiefe + 1);
      if (!operand)
        return nullptr;
      return std::make_shared<const WennAusdruck::Nicht>(std::move(operand));
    }
    return Vergleich(tiefe);
  }

  WennKnoten Vergleich(int tiefe) {
    WennKnoten links = Wert(tiefe);
    if (!links)
      return nullptr;
    // There is no loop here: "a == b == c" leaves the second "==" unread, and TryLies reports it
    // at position 8.
    const bool gleich = Folgt(u"==");
    if (!gleich && !Folgt(u"!="))
      return links;
    pos_ += 2;
    WennKnoten rechts = Wert(tiefe);
    if (!rechts)
      return nullptr;
    return std::make_shared<const WennAusdruck::Vergleich>(std::move(links), std::move(rechts), gleich);
  }

  WennKnoten Wert(int tiefe) {
    if (!UeberspringeLeerraum())
      return Fehler("Am Ende fehlt ein Wert.");
    const char16_t c = text_[pos_];
    if (c == u'(') {
      if (tiefe >= kMaxTiefe)
        return Fehler("Der Ausdruck ist tiefer als 16 Stufen.");
      ++pos_;
      WennKnoten innen = Oder(tiefe + 1);
      if (!innen)
        return nullptr;
      if (!Folgt(u")"))
        return Fehler("An Stelle " + std::to_string(pos_ + 1) + " fehlt „)“.");
      ++pos_;
      return innen;
    }
    if (c == u'\'') {
      const std::size_t ende = text_.find(u'\'', pos_ + 1);
      if (ende == std::u16string_view::npos)
        return Fehler("Der Text ab Stelle " + std::to_string(pos_ + 1) + " ist nicht geschlossen.");
      // Drops both quotes: for 'ja' at index 0, ende is 3 and the length is 2. An empty '' gives
      // an empty text.
      std::string inhalt = base::Utf16ZuUtf8(text_.substr(pos_ + 1, ende - pos_ - 1));
      pos_ = ende + 1;
      return std::make_shared<const Fest>(WennWert(std::move(inhalt)));
    }
    std::size_t ende = pos_;
    while (ende < text_.size() && IstWortzeichen(text_[ende]))
      ++ende;
    if (ende == pos_) {
      std::size_t p = pos_;
      std::string zeichen;
      // Two units are taken so that a surrogate pair stays whole; only the first code point goes
      // into the message.
      const std::string rest = base::Utf16ZuUtf8(text_.substr(p, 2));
      std::size_t q = 0;
      base::HaengeUtf8An(zeichen, base::LiesCodepunkt(rest, q));
      return Fehler("An Stelle " + std::to_string(p + 1) + " wird ein Wert erwartet, nicht „" + zeichen +
                    "“.");
    }
    // Wortzeichen sind ASCII: die UTF-16-Einheiten sind die Bytes.
    std::string wort;
    for (std::size_t i = pos_; i < ende; ++i)
      wort.push_back(static_cast<char>(text_[i]));
    pos_ = ende;
    if (wort == "true" || wort == "false")
      return std::make_shared<const Fest>(WennWert(wort == "true"));
    // wort has at least one character here. "3a" is an error and not a key, while "a-3" and ".5"
    // are keys. "+" is no word character, so "1e+5" fails on "1e".
    if ((wort[0] >= '0' && wort[0] <= '9') || wort[0] == '-') {
      if (auto zahl = LiesZahl(wort))
        return std::make_shared<const Fest>(std::move(*zahl));
      return Fehler("„" + wort + "“ ist keine Zahl.");
    }
    return std::make_shared<const Schluessel>(std::move(wort));
  }

  static std::optional<WennWert> LiesZahl(const std::string& wort) {
    const char* anfang = wort.data();
    const char* ende = anfang + wort.size();
    std::int64_t ganz = 0;
    // "1.5" stops at the dot and 9223372036854775808 overflows; both go on to the double reading.
    if (auto [p, fehler] = std::from_chars(anfang, ende, ganz); fehler == std::errc() && p == ende)
      return WennWert(ganz);
    double bruch = 0;
    const auto [p, fehler] = std::from_chars(anfang, ende, bruch);
    if (p != ende)
      return std::nullopt;
    if (fehler == std::errc::result_out_of_range) {
      // from_chars lehnt auch zu kleine Beträge ab; die sind aber endlich (0 oder subnormal).
      // strtod_l mit der C-Umgebung unterscheidet sie vom Überlauf, unabhängig von setlocale.
      static const locale_t c = ::newlocale(LC_ALL_MASK, "C", nullptr);
      if (!c)
        return std::nullopt;
      bruch = ::strtod_l(wort.c_str(), nullptr, c);
    } else if (fehler != std::errc()) {
      return std::nullopt;
    }
    // Catches "-inf", which from_chars accepts, and "1e400", which strtod_l turns into infinity.
    // "1e-400" becomes 0 and passes.
    if (!std::isfinite(bruch))
      return std::nullopt;
    return WennWert(bruch);
  }

  static bool IstWortzeichen(char16_t c) noexcept {
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'-' || c == u'_';
  }

  // Steht nach Leerraum genau dieses Zeichen oder Zeichenpaar an?
  bool Folgt(std::u16string_view zeichen) {
    // Blanks are skipped even without a match. Callers rely on this: after a match they add the
    // token's length to pos_.
    UeberspringeLeerraum();
    return text_.substr(pos_, zeichen.size()) == zeichen;
  }

  WennKnoten Fehler(std::string meldung) {
    if (!meldung_)
      meldung_ = std::move(meldung);
    return nullptr;
  }

  // Only a view: the string in TryLies must outlive the reader.
  std::u16string_view text_;
  std::size_t pos_ = 0;
  std::optional<std::string> meldung_;
};

bool WennAusdruck::TryLies(std::string_view text, std::optional<WennAusdruck>& ausdruck,
                           std::string& meldung) {
  ausdruck.reset();
  meldung.clear();
  const std::u16string einheiten = base::Utf8ZuUtf16(text);
  Leser leser(einheiten);
  if (!leser.UeberspringeLeerraum()) {
    meldung = "Der Ausdruck ist leer.";
    return false;
  }
  // Must come before Oder, because this limit also bounds the recursion. Blanks count, and a
  // character outside the BMP counts as two.
  if (einheiten.size() > kMaxZeichen) {
    meldung = "Der Ausdruck hat mehr als 512 Zeichen.";
    return false;
  }
  WennKnoten wurzel = leser.Oder(0);
  if (!wurzel) {
    meldung = leser.Meldung().value_or("Der Ausdruck ist ungültig.");
    return false;
  }
  // Oder stops at the first thing that continues no operator, so leftovers such as the "b" in "a
  // b" or a stray ")" show up here.
  if (leser.UeberspringeLeerraum()) {
    meldung = "Unerwartetes Zeichen an Stelle " + std::to_string(leser.Stelle() + 1) + ".";
    return false;
  }
  ausdruck = WennAusdruck(std::string(text), std::move(wurzel));
  return true;
}

bool WennAusdruck::Gilt(const WennNachschlagen& lies) const {
  if (!lies)
    throw base::ArgumentNullFehler("lies");
  return Wahr(wurzel_->Wert(lies));
}

bool WennAusdruck::Wahr(const WennWert& wert) noexcept {
  // The case numbers follow the order of alternatives in WennWert; changing that order means
  // changing them too.
  switch (wert.index()) {
    case 0:
      return false;
    case 1:
      return std::get<bool>(wert);
    case 2:
      return !std::get<std::string>(wert).empty();
    case 3:
      return std::get<std::int64_t>(wert) != 0;
    case 4:
      // NaN differs from 0.0 and so counts as true.
      return std::get<double>(wert) != 0.0;
  }
  return true;
}

std::optional<double> WennAusdruck::Zahl(const WennWert& wert) noexcept {
  // Beyond 2^53 this rounds, so Gleich treats 9007199254740993 and 9007199254740992 as equal.
  if (const auto* ganz = std::get_if<std::int64_t>(&wert))
    return static_cast<double>(*ganz);
  if (const auto* bruch = std::get_if<double>(&wert))
    return *bruch;
  return std::nullopt;
}

bool WennAusdruck::Gleich(const WennWert& a, const WennWert& b) noexcept {
  const bool aNichts = std::holds_alternative<std::monostate>(a);
  const bool bNichts = std::holds_alternative<std::monostate>(b);
  if (aNichts || bNichts)
    return aNichts && bNichts;
  if (const auto* ta = std::get_if<std::string>(&a)) {
    const auto* tb = std::get_if<std::string>(&b);
    return tb && *ta == *tb;
  }
  if (const auto* wa = std::get_if<bool>(&a)) {
    const auto* wb = std::get_if<bool>(&b);
    return wb && *wa == *wb;
  }
  // Truth values give no number here, so true == 1 does not hold. NaN is unequal even to itself.
  const auto za = Zahl(a);
  const auto zb = Zahl(b);
  return za && zb && *za == *zb;
}

}  // namespace velmor::studio::protocol
