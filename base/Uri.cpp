/*
 * Splits, checks and normalises URIs after RFC 3986 and writes them back as text. LiesAbsoluteUri
 * merely cuts an absolute URI apart. Uri::Lies is stricter: it cuts the text into parts, runs
 * Pruefe on user, unbracketed host, path, query and fragment with their offsets in the whole text,
 * and stores the normalised form. Parse is Lies with an exception in place of an empty result.
 * Text joins the stored parts again, using flags to tell an empty part from an absent one.
 */
#include "base/Uri.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "base/Punycode.h"
#include "base/Utf.h"

namespace velmor::base {

namespace {

constexpr bool IstBuchstabe(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IstEscape(std::string_view text, std::size_t i) noexcept {
  return i + 2 < text.size() && text[i] == '%' && HexZiffer(text[i + 1]) >= 0 && HexZiffer(text[i + 2]) >= 0;
}

}  // namespace

// Only the scheme's characters are checked; the other parts are passed on raw. The find result is
// tested before text[0], so empty text is never indexed.
std::optional<AbsoluteUri> LiesAbsoluteUri(std::string_view text) noexcept {
  const std::size_t doppelpunkt = text.find(':');
  if (doppelpunkt == 0 || doppelpunkt == std::string_view::npos || !IstBuchstabe(text[0]))
    return std::nullopt;
  for (std::size_t i = 1; i < doppelpunkt; ++i) {
    const char c = text[i];
    if (!IstBuchstabe(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.')
      return std::nullopt;
  }
  AbsoluteUri uri;
  uri.Schema = text.substr(0, doppelpunkt);
  std::string_view rest = text.substr(doppelpunkt + 1);
  // The fragment goes first because it may itself contain "?": "a:b?c#d?e" yields Abfrage "c" and
  // Fragment "d?e".
  if (const auto raute = rest.find('#'); raute != std::string_view::npos) {
    uri.Fragment = rest.substr(raute + 1);
    rest = rest.substr(0, raute);
  }
  if (const auto frage = rest.find('?'); frage != std::string_view::npos) {
    uri.Abfrage = rest.substr(frage + 1);
    rest = rest.substr(0, frage);
  }
  if (rest.starts_with("//")) {
    uri.HatAutoritaet = true;
    rest.remove_prefix(2);
    const auto ende = rest.find('/');
    uri.Autoritaet = rest.substr(0, ende);
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende);
  }
  uri.Pfad = rest;
  return uri;
}

// Decodes a run of adjacent escapes as a unit, since one character may span several: "%C3%A4"
// becomes "ä". A run that is not valid UTF-8 stays as written in full, so "%41%FF" is left alone
// even though "%41" by itself would become "A".
std::string EntschluesseProzent(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (!IstEscape(text, i)) {
      ergebnis += text[i++];
      continue;
    }
    const std::size_t anfang = i;
    std::string bytes;
    while (IstEscape(text, i)) {
      bytes += static_cast<char>(HexZiffer(text[i + 1]) * 16 + HexZiffer(text[i + 2]));
      i += 3;
    }
    if (IstGueltigesUtf8(bytes))
      ergebnis += bytes;
    else
      ergebnis.append(text.substr(anfang, i - anfang));
  }
  return ergebnis;
}

namespace {

constexpr bool IstZiffer(char c) noexcept {
  return c >= '0' && c <= '9';
}

constexpr bool IstUnreserviert(char c) noexcept {
  return IstBuchstabe(c) || IstZiffer(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

constexpr bool IstSubDelim(char c) noexcept {
  switch (c) {
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
      return true;
    default:
      return false;
  }
}

// Welche Zeichen ausser Prozentfolgen und Nicht-ASCII ein Teil tragen darf.
enum class Teil : std::uint8_t { Benutzer, Rechner, Pfad, Abfrage };

// Non-ASCII bytes pass because Lies has already confirmed valid UTF-8. "%" never gets here, as
// Pruefe handles escapes itself.
bool Erlaubt(char c, Teil teil) noexcept {
  if (static_cast<unsigned char>(c) >= 0x80 || IstUnreserviert(c) || IstSubDelim(c))
    return true;
  switch (teil) {
    case Teil::Benutzer:
      return c == ':';
    case Teil::Rechner:
      // Even a colon is refused: Lies has cut off the port, so a colon left in an unbracketed host
      // is an error.
      return false;
    case Teil::Pfad:
      return c == ':' || c == '@' || c == '/';
    case Teil::Abfrage:
      return c == ':' || c == '@' || c == '/' || c == '?';
  }
  return false;
}

std::string Zeichenname(std::string_view text, std::size_t stelle) {
  std::size_t i = stelle;
  const char32_t cp = LiesCodepunkt(text, i);
  return fmt::format("U+{:04X}", static_cast<std::uint32_t>(cp));
}

// Prüft einen Teil ab der Stelle `versatz` des ganzen Texts; gibt die Meldung oder leer.
std::string Pruefe(std::string_view teil, Teil art, std::size_t versatz) {
  for (std::size_t i = 0; i < teil.size(); ++i) {
    const char c = teil[i];
    if (c == '%') {
      if (!IstEscape(teil, i))
        return fmt::format("Die Adresse enthält eine unvollständige Prozentfolge an Stelle {}.",
                           versatz + i + 1);
      i += 2;
    } else if (!Erlaubt(c, art)) {
      return fmt::format("Die Adresse enthält das unzulässige Zeichen {} an Stelle {}.", Zeichenname(teil, i),
                         versatz + i + 1);
    }
  }
  return {};
}

// Prozentfolgen gross, nicht reservierte Zeichen entschlüsselt; mit klein auch ASCII-Buchstaben
// ausserhalb der Folgen klein.
std::string NormalisiereProzent(std::string_view text, bool klein) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string aus;
  aus.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IstEscape(text, i)) {
      const auto wert = static_cast<unsigned char>(HexZiffer(text[i + 1]) * 16 + HexZiffer(text[i + 2]));
      const auto c = static_cast<char>(wert);
      // Only unreserved characters are decoded, as they mean the same either way: "%7e" becomes
      // "~", but "%2f" becomes "%2F" and does not turn into a path separator. "%25" stays encoded
      // too, so decoding cannot create a new escape.
      if (IstUnreserviert(c)) {
        aus += klein ? KleinAscii(c) : c;
      } else {
        aus += '%';
        aus += kHex[wert >> 4];
        aus += kHex[wert & 15];
      }
      i += 2;
    } else {
      aus += klein ? KleinAscii(text[i]) : text[i];
    }
  }
  return aus;
}

// Entfernt „.“ und „..“ nach RFC 3986, Abschnitt 5.2.4.
std::string OhnePunktsegmente(std::string_view ein) {
  std::string aus;
  // Drops the last segment with its slash. On empty output it does nothing, so surplus ".." at the
  // root vanish.
  const auto letztesWeg = [&aus] {
    const auto s = aus.rfind('/');
    aus.erase(s == std::string::npos ? 0 : s);
  };
  // For "/a/b/../c" the segments "/a" and "/b" move to aus, then "/../" removes "/b" and leaves
  // "/c", giving "/a/c".
  while (!ein.empty()) {
    if (ein.starts_with("../")) {
      ein.remove_prefix(3);
    } else if (ein.starts_with("./")) {
      ein.remove_prefix(2);
    } else if (ein.starts_with("/./")) {
      // Two characters, not three: the second slash must stay to start the next segment.
      ein.remove_prefix(2);
    } else if (ein == "/.") {
      ein = "/";
    } else if (ein.starts_with("/../")) {
      ein.remove_prefix(3);
      letztesWeg();
    } else if (ein == "/..") {
      ein = "/";
      letztesWeg();
    } else if (ein == "." || ein == "..") {
      ein = {};
    } else {
      // Searching from 1 skips the segment's own leading slash, so n is at least 1 and the loop
      // advances.
      const std::size_t ende = ein.find('/', 1);
      const std::size_t n = ende == std::string_view::npos ? ein.size() : ende;
      aus.append(ein.substr(0, n));
      ein.remove_prefix(n);
    }
  }
  return aus;
}

bool IstIPv4(std::string_view t) noexcept {
  int teile = 0;
  std::size_t i = 0;
  while (true) {
    std::size_t n = 0;
    int wert = 0;
    // Reading stops after four digits, which keeps wert small; a fourth digit then trips n > 3.
    while (i + n < t.size() && IstZiffer(t[i + n]) && n < 4)
      wert = wert * 10 + (t[i + n++] - '0');
    if (n == 0 || n > 3 || wert > 255 || (n > 1 && t[i] == '0'))
      return false;
    i += n;
    if (++teile == 4)
      return i == t.size();
    if (i >= t.size() || t[i] != '.')
      return false;
    ++i;
  }
}

// Zählt die 16-Bit-Gruppen einer Seite von „::“; -1, wenn sie keine ist. Eine IPv4-Adresse am
// Ende zählt zwei, wenn sie erlaubt ist.
int Gruppen(std::string_view t, bool ipv4Erlaubt) noexcept {
  if (t.empty())
    return 0;
  int zahl = 0;
  std::size_t i = 0;
  while (true) {
    const std::size_t ende = std::min(t.find(':', i), t.size());
    const std::string_view g = t.substr(i, ende - i);
    // Only the last group may be dotted; it fills 32 bits and so counts as two groups.
    if (ende == t.size() && ipv4Erlaubt && g.find('.') != std::string_view::npos)
      return IstIPv4(g) ? zahl + 2 : -1;
    if (g.empty() || g.size() > 4)
      return -1;
    for (const char c : g)
      if (HexZiffer(c) < 0)
        return -1;
    ++zahl;
    if (ende == t.size())
      return zahl;
    i = ende + 1;
  }
}

bool IstIPv6(std::string_view t) noexcept {
  const std::size_t doppel = t.find("::");
  if (doppel == std::string_view::npos)
    return Gruppen(t, true) == 8;
  const std::string_view links = t.substr(0, doppel), rechts = t.substr(doppel + 2);
  if (rechts.find("::") != std::string_view::npos)
    return false;
  const int l = Gruppen(links, false), r = Gruppen(rechts, true);
  return l >= 0 && r >= 0 && l + r <= 7;
}

bool IstIPvFuture(std::string_view t) noexcept {
  if (t.size() < 4 || (t[0] != 'v' && t[0] != 'V'))
    return false;
  std::size_t i = 1;
  while (i < t.size() && HexZiffer(t[i]) >= 0)
    ++i;
  // Needs a hex digit after the "v" and a character after the dot; "v1.a" has the shortest valid
  // form.
  if (i == 1 || i >= t.size() - 1 || t[i] != '.')
    return false;
  for (++i; i < t.size(); ++i)
    if (!IstUnreserviert(t[i]) && !IstSubDelim(t[i]) && t[i] != ':')
      return false;
  return true;
}

// Ein DNS-Name: Marken aus Buchstaben, Ziffern, Bindestrich oder Nicht-ASCII, nicht mit Bindestrich
// am Rand, ein abschliessender Punkt erlaubt.
bool IstDnsName(std::string_view t) noexcept {
  if (t.empty() || t.size() > 255)
    return false;
  if (t.back() == '.')
    t.remove_suffix(1);
  std::size_t i = 0;
  while (true) {
    const std::size_t ende = std::min(t.find('.', i), t.size());
    const std::string_view m = t.substr(i, ende - i);
    if (m.empty() || m.front() == '-' || m.back() == '-')
      return false;
    for (const char c : m)
      if (!IstBuchstabe(c) && !IstZiffer(c) && c != '-' && static_cast<unsigned char>(c) < 0x80)
        return false;
    if (ende == t.size())
      return true;
    i = ende + 1;
  }
}

}  // namespace

std::optional<Uri> Uri::Lies(std::string_view text, std::string* fehler) {
  const auto scheitere = [fehler](std::string meldung) -> std::optional<Uri> {
    if (fehler)
      *fehler = std::move(meldung);
    return std::nullopt;
  };
  if (text.size() > kMaxLaenge)
    return scheitere(fmt::format("Die Adresse ist länger als {} Zeichen.", kMaxLaenge));
  // Comes before any cutting, since Erlaubt and Zeichenname build on valid UTF-8.
  if (!IstGueltigesUtf8(text))
    return scheitere("Die Adresse ist kein gültiges UTF-8.");

  // Die Zerlegung von Anhang B; geprüft wird danach.
  Uri uri;
  std::size_t pos = 0;
  // A colon ends a scheme only if no "/", "?" or "#" precedes it: "a/b:c" has no scheme. A text
  // starting with a colon is left for the check further down.
  if (const std::size_t p = text.find_first_of(":/?#");
      p != std::string_view::npos && p > 0 && text[p] == ':') {
    const std::string_view schema = text.substr(0, p);
    bool gut = IstBuchstabe(schema[0]);
    for (const char c : schema)
      gut = gut && (IstBuchstabe(c) || IstZiffer(c) || c == '+' || c == '-' || c == '.');
    if (!gut)
      return scheitere(fmt::format("Die Adresse hat kein gültiges Schema: „{}“.", BereinigeUtf8(schema)));
    uri.schema_ = KleinAscii(schema);
    pos = p + 1;
  }
  std::string_view rest = text.substr(pos);
  // The index of rest within text, for the positions in messages. It must move with each prefix
  // removed; cutting off the tail leaves it as it is.
  std::size_t restStelle = pos;
  std::string_view fragment, abfrage;
  if (const auto raute = rest.find('#'); raute != std::string_view::npos) {
    uri.hatFragment_ = true;
    fragment = rest.substr(raute + 1);
    rest = rest.substr(0, raute);
  }
  if (const auto frage = rest.find('?'); frage != std::string_view::npos) {
    uri.hatAbfrage_ = true;
    abfrage = rest.substr(frage + 1);
    rest = rest.substr(0, frage);
  }
  if (rest.starts_with("//")) {
    uri.hatAutoritaet_ = true;
    rest.remove_prefix(2);
    restStelle += 2;
    const std::size_t ende = std::min(rest.find('/'), rest.size());
    std::string_view autoritaet = rest.substr(0, ende);
    std::size_t stelle = restStelle;
    rest.remove_prefix(ende);
    restStelle += ende;

    // The last "@" splits. In "a@b@h" the user part becomes "a@b", and Pruefe rejects it.
    if (const auto at = autoritaet.rfind('@'); at != std::string_view::npos) {
      const std::string_view benutzer = autoritaet.substr(0, at);
      if (auto m = Pruefe(benutzer, Teil::Benutzer, stelle); !m.empty())
        return scheitere(std::move(m));
      uri.hatBenutzer_ = true;
      uri.benutzer_ = NormalisiereProzent(benutzer, false);
      autoritaet.remove_prefix(at + 1);
      stelle += at + 1;
    }
    std::string_view host = autoritaet, port;
    if (autoritaet.starts_with('[')) {
      const auto zu = autoritaet.find(']');
      if (zu == std::string_view::npos)
        return scheitere("Der Rechner der Adresse öffnet „[“, schliesst aber nicht.");
      host = autoritaet.substr(0, zu + 1);
      const std::string_view hinten = autoritaet.substr(zu + 1);
      if (!hinten.empty() && hinten[0] != ':')
        return scheitere(
            fmt::format("Die Adresse enthält nach „]“ das unzulässige Zeichen {}.", Zeichenname(hinten, 0)));
      if (!hinten.empty())
        port = hinten.substr(1);
      const std::string_view innen = host.substr(1, host.size() - 2);
      if (IstIPv6(innen))
        uri.hostArt_ = UriHostArt::IPv6;
      else if (IstIPvFuture(innen))
        uri.hostArt_ = UriHostArt::Einfach;
      else
        return scheitere(
            fmt::format("Der Rechner der Adresse ist keine gültige IP-Adresse: „{}“.", BereinigeUtf8(host)));
      uri.host_ = KleinAscii(host);
    } else {
      if (const auto dp = autoritaet.rfind(':'); dp != std::string_view::npos) {
        host = autoritaet.substr(0, dp);
        port = autoritaet.substr(dp + 1);
      }
      if (auto m = Pruefe(host, Teil::Rechner, stelle); !m.empty())
        return scheitere(std::move(m));
      uri.host_ = NormalisiereProzent(host, true);
      uri.hostArt_ = IstIPv4(uri.host_)      ? UriHostArt::IPv4
                     : IstDnsName(uri.host_) ? UriHostArt::Dns
                                             : UriHostArt::Einfach;
    }
    // Once false, zahl stays false, so what a non-digit does to the unsigned wert does not matter.
    // Five digits cannot overflow it. An empty port passes with wert 0.
    bool zahl = port.size() <= 5;
    std::uint32_t wert = 0;
    for (const char c : port) {
      zahl = zahl && IstZiffer(c);
      wert = wert * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (!zahl || wert > 65535)
      return scheitere(
          fmt::format("Der Port der Adresse ist keine Zahl bis 65535: „{}“.", BereinigeUtf8(port)));
    // Kept as written: "0080" keeps its zeros, and a scheme's default port is not dropped.
    uri.port_ = port;
  } else if (uri.schema_.empty()) {
    // Ohne Schema darf das erste Segment keinen Doppelpunkt tragen, sonst läse es sich als Schema.
    const std::string_view erstes = rest.substr(0, rest.find('/'));
    // Only a text with a leading colon, such as ":x", fails here; "./a:b" passes because its colon
    // follows a slash.
    if (erstes.find(':') != std::string_view::npos)
      return scheitere("Die Adresse hat kein gültiges Schema: „“.");
  }
  if (auto m = Pruefe(rest, Teil::Pfad, restStelle); !m.empty())
    return scheitere(std::move(m));
  // Both views point into the same buffer, so the pointer difference is the position; it is taken
  // only when there is a query.
  const std::size_t abfrageStelle =
      uri.hatAbfrage_ ? static_cast<std::size_t>(abfrage.data() - text.data()) : 0;
  if (auto m = Pruefe(abfrage, Teil::Abfrage, abfrageStelle); !m.empty())
    return scheitere(std::move(m));
  const std::size_t fragmentStelle =
      uri.hatFragment_ ? static_cast<std::size_t>(fragment.data() - text.data()) : 0;
  if (auto m = Pruefe(fragment, Teil::Abfrage, fragmentStelle); !m.empty())
    return scheitere(std::move(m));

  uri.pfad_ = NormalisiereProzent(rest, false);
  // Escaped dots are decoded by now, so "/a/%2e%2e/b" also shrinks to "/b". Other references keep
  // their dot segments.
  if (uri.IstAbsolut()) {
    uri.pfad_ = OhnePunktsegmente(uri.pfad_);
    // Ohne Autorität läse sich ein Pfad aus „//“ als Autorität.
    if (!uri.hatAutoritaet_ && uri.pfad_.starts_with("//"))
      uri.pfad_.insert(0, "/.");
  }
  uri.abfrage_ = NormalisiereProzent(abfrage, false);
  uri.fragment_ = NormalisiereProzent(fragment, false);
  return uri;
}

Uri Uri::Parse(std::string_view text) {
  std::string meldung;
  auto uri = Lies(text, &meldung);
  if (!uri)
    throw FormatFehler(meldung);
  return std::move(*uri);
}

std::string Uri::Text() const {
  std::string aus;
  aus.reserve(schema_.size() + benutzer_.size() + host_.size() + pfad_.size() + abfrage_.size() +
              fragment_.size() + 16);
  if (!schema_.empty())
    aus.append(schema_).append(":");
  if (hatAutoritaet_) {
    aus += "//";
    if (hatBenutzer_)
      aus.append(benutzer_).append("@");
    aus += host_;
    if (!port_.empty())
      aus.append(":").append(port_);
  }
  aus += pfad_;
  if (hatAbfrage_)
    aus.append("?").append(abfrage_);
  if (hatFragment_)
    aus.append("#").append(fragment_);
  return aus;
}

std::string Uri::PunycodeHost() const {
  // Only DNS names are converted; a name for which IdnaAscii gives no result comes back unchanged.
  if (hostArt_ != UriHostArt::Dns)
    return host_;
  auto ascii = IdnaAscii(host_);
  return ascii ? std::move(*ascii) : host_;
}

// Takes the host as it is, without checks or normalisation, and keeps hostArt_ and the other
// parts. Callers pass a valid host of the same kind, with brackets for IPv6.
Uri Uri::MitHost(std::string host) const {
  Uri kopie = *this;
  kopie.host_ = std::move(host);
  return kopie;
}

}  // namespace velmor::base
