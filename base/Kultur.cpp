#include "base/Kultur.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::base {

namespace {

const std::array<Kultur, 10>& Bestand() {
  // Trenner wie in CLDR; Schmales geschütztes Leerzeichen (U+202F) im Französischen, geschütztes
  // Leerzeichen (U+00A0) in Österreich, der Apostroph U+2019 in der Schweiz.
  static const std::array<Kultur, 10> kulturen{{
      {"de-CH", "de", ".", "\u2019", "-", "CHF", ".", ":"},
      {"de-DE", "de", ",", ".", "-", "\u20AC", ".", ":"},
      {"de-AT", "de", ",", "\u00A0", "-", "\u20AC", ".", ":"},
      {"fr-CH", "fr", ",", "\u202F", "-", "CHF", ".", ":"},
      {"fr-FR", "fr", ",", "\u202F", "-", "\u20AC", "/", ":"},
      {"it-CH", "it", ".", "\u2019", "-", "CHF", ".", ":"},
      {"it-IT", "it", ",", ".", "-", "\u20AC", "/", ":"},
      {"en-CH", "en", ".", "\u2019", "-", "CHF", ".", ":"},
      {"en-GB", "en", ".", ",", "-", "\u00A3", "/", ":"},
      {"en-US", "en", ".", ",", "-", "$", "/", ":"},
  }};
  return kulturen;
}

std::atomic<const Kultur*> gesetzt{nullptr};

bool GleichOhneFall(std::string_view a, std::string_view b) noexcept {
  return GleichOhneAsciiFall(a, b);
}

// Der Wert einer Dezimalziffer, oder -1. Dezimalziffern stehen in Unicode immer in Läufen von zehn
// aufsteigenden Werten; benachbarte Läufe schliessen lückenlos aneinander.
int Ziffernwert(char32_t cp) noexcept {
  if (cp >= U'0' && cp <= U'9')
    return static_cast<int>(cp - U'0');
  if (cp < 0x100 || !IstZiffer(cp))
    return -1;
  int davor = 0;
  while (davor < 64 && IstZiffer(cp - static_cast<char32_t>(davor) - 1))
    ++davor;
  return davor % 10;
}

inline bool BeginntMit(std::string_view text, std::size_t pos, std::string_view teil) noexcept {
  return !teil.empty() && text.size() - pos >= teil.size() && text.compare(pos, teil.size(), teil) == 0;
}

// Schreibt in einen festen Puffer und merkt sich, ob er reichte.
struct Schreiber {
  char* ziel;
  std::size_t frei;
  std::size_t n = 0;
  bool voll = false;
  void Zeichen(char c) noexcept {
    if (n < frei)
      ziel[n++] = c;
    else
      voll = true;
  }
  void Text(std::string_view t) noexcept {
    if (t.size() <= frei - n) {
      std::memcpy(ziel + n, t.data(), t.size());
      n += t.size();
    } else {
      voll = true;
    }
  }
  void Nullen(int anzahl) noexcept {
    for (int i = 0; i < anzahl; ++i)
      Zeichen('0');
  }
};

}  // namespace

// ---- Zahlformat -------------------------------------------------------------------------------

std::optional<Zahlformat> Zahlformat::Lies(std::string_view text) noexcept {
  if (text == "G" || text == "g")
    return Zahlformat{Art::Allgemein, 0};
  if (text.size() < 2 || text.size() > 3 || (text[0] != 'F' && text[0] != 'f'))
    return std::nullopt;
  int stellen = 0;
  for (std::size_t i = 1; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9')
      return std::nullopt;
    stellen = stellen * 10 + (text[i] - '0');
  }
  return Zahlformat{Art::Festkomma, stellen};
}

// ---- Kultur -----------------------------------------------------------------------------------

Kultur::Kultur(std::string_view name, std::string_view sprache, std::string_view dezimal,
               std::string_view gruppe, std::string_view minus, std::string_view waehrung,
               std::string_view datum, std::string_view zeit)
    : name_(name),
      sprache_(sprache),
      dezimal_(dezimal),
      gruppe_(gruppe),
      minus_(minus),
      waehrung_(waehrung),
      datum_(datum),
      zeit_(zeit) {
  if (minus_ == "-" && dezimal_ == ".")
    abkuerzung_ = Abkuerzung::Punkt;
  else if (minus_ == "-" && dezimal_ == ",")
    abkuerzung_ = Abkuerzung::Komma;
}

const Kultur& Kultur::Invariant() noexcept {
  static const Kultur invariant("", "", ".", ",", "-", "\u00A4", "/", ":");
  return invariant;
}

std::span<const Kultur> Kultur::Regionen() noexcept {
  return Bestand();
}

std::shared_ptr<const Kultur> Kultur::Geteilt() const noexcept {
  // Die Kulturen leben so lange wie das Programm: der Verweis besitzt nichts.
  return std::shared_ptr<const Kultur>(std::shared_ptr<const Kultur>(), this);
}

const Kultur* Kultur::Suche(std::string_view name) noexcept {
  if (name.empty())
    return nullptr;
  const std::size_t strich = name.find('-');
  if (strich == std::string_view::npos) {
    for (const Kultur& k : Bestand())
      if (GleichOhneFall(k.sprache_, name))
        return &k;
    return nullptr;
  }
  for (const Kultur& k : Bestand())
    if (k.name_.size() == name.size() && GleichOhneFall(k.name_.substr(0, strich), name.substr(0, strich)) &&
        GleichOhneFall(std::string_view(k.name_).substr(strich + 1), name.substr(strich + 1)))
      return &k;
  return nullptr;
}

const Kultur& Kultur::Fuer(std::string_view name) noexcept {
  if (const Kultur* k = Suche(name))
    return *k;
  const std::size_t strich = name.find('-');
  if (strich != std::string_view::npos && strich > 0)
    if (const Kultur* k = Suche(name.substr(0, strich)))
      return *k;
  return Invariant();
}

const Kultur& Kultur::AusUmgebung(const std::function<const char*(const char*)>& lies) {
  std::string_view wert;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* w = lies(variable);
    if (w && *w) {
      wert = w;
      break;
    }
  }
  // POSIX-Namen wie „de_CH.UTF-8@euro“: Zeichensatz und Modifikator gehören nicht zur Kultur.
  wert = wert.substr(0, wert.find_first_of(".@"));
  if (wert.empty() || wert == "C" || wert == "POSIX")
    return Invariant();
  std::string name(wert);
  std::replace(name.begin(), name.end(), '_', '-');
  return Fuer(name);
}

const Kultur& Kultur::Aktuell() noexcept {
  if (const Kultur* k = gesetzt.load(std::memory_order_acquire))
    return *k;
  static const Kultur& umgebung = AusUmgebung([](const char* v) { return std::getenv(v); });
  return umgebung;
}

void Kultur::SetzeAktuell(const Kultur* kultur) noexcept {
  gesetzt.store(kultur, std::memory_order_release);
}

char32_t Kultur::Gross(char32_t cp) const noexcept {
  return GrossEinfach(cp);
}

char32_t Kultur::Klein(char32_t cp) const noexcept {
  return KleinEinfach(cp);
}

// ---- Formatieren ------------------------------------------------------------------------------

int Kultur::Formatiere(double wert, Zahlformat form, std::span<char> ziel) const noexcept {
  Schreiber s{ziel.data(), ziel.size()};
  if (std::isnan(wert)) {
    s.Text("NaN");
    return s.voll ? -1 : static_cast<int>(s.n);
  }
  if (std::isinf(wert)) {
    if (wert < 0)
      s.Text(minus_);
    s.Text("\u221E");
    return s.voll ? -1 : static_cast<int>(s.n);
  }
  // to_chars liefert schon die Ziffern: in Festkomma mit der verlangten Stellenzahl, und für "G" die
  // kürzesten, die genau zurücklesen, in Festkomma genau dann, wenn der Exponent der ersten Ziffer
  // zwischen -5 und 14 liegt (die Grenzen 1e-5 und 1e15 sind selbst Gleitkommazahlen, ihr Vergleich
  // sagt dasselbe wie der Exponent der kürzesten Ziffern). Danach werden nur Zeichen ersetzt.
  const bool einbytig = dezimal_.size() == 1 && minus_.size() == 1;
  char roh[kMaxZahltext];
  // Mit einbytigen Trennern schreibt to_chars gleich ins Ziel, das danach an Ort und Stelle
  // angepasst wird.
  char* const anfang = einbytig ? ziel.data() : roh;
  char* const ende = einbytig ? ziel.data() + ziel.size() : roh + sizeof roh;
  std::to_chars_result r;
  bool mitExponent = false;
  if (form.Form == Zahlformat::Art::Festkomma) {
    r = std::to_chars(anfang, ende, wert, std::chars_format::fixed,
                      std::min(form.Stellen, Zahlformat::kMaxStellen));
  } else {
    const double betrag = std::fabs(wert);
    mitExponent = !(betrag == 0 || (betrag >= 1e-5 && betrag < 1e15));
    r = std::to_chars(anfang, ende, wert,
                      mitExponent ? std::chars_format::scientific : std::chars_format::fixed);
  }
  if (r.ec != std::errc())
    return -1;
  const std::size_t n = static_cast<std::size_t>(r.ptr - anfang);
  if (einbytig) {
    // Höchstens ein Punkt, ein e und zwei Minus: vorn und im Exponenten. Mit Exponent steht der
    // Punkt, wenn es einen gibt, gleich hinter der ersten Ziffer; ohne gibt es kein e.
    const std::size_t vorn = anfang[0] == '-' ? 1 : 0;
    if (!mitExponent) {
      if (dezimal_[0] != '.')
        if (auto* punkt = static_cast<char*>(std::memchr(anfang, '.', n)))
          *punkt = dezimal_[0];
    } else {
      if (anfang[vorn + 1] == '.')
        anfang[vorn + 1] = dezimal_[0];
      if (auto* e = static_cast<char*>(std::memchr(anfang + vorn + 1, 'e', n - vorn - 1))) {
        *e = 'E';
        if (e[1] == '-')
          e[1] = minus_[0];
      }
    }
    if (anfang[0] == '-')
      anfang[0] = minus_[0];
    return static_cast<int>(n);
  }
  for (std::size_t i = 0; i < n; ++i) {
    const char c = roh[i];
    if (c == '.')
      s.Text(dezimal_);
    else if (c == '-')
      s.Text(minus_);
    else
      s.Zeichen(c == 'e' ? 'E' : c);
  }
  return s.voll ? -1 : static_cast<int>(s.n);
}

std::string Kultur::Formatiere(double wert, Zahlformat form) const {
  char puffer[kMaxZahltext];
  const int n = Formatiere(wert, form, puffer);
  return std::string(puffer, static_cast<std::size_t>(n < 0 ? 0 : n));
}

std::string Kultur::Formatiere(double wert, std::string_view form) const {
  const std::optional<Zahlformat> f = Zahlformat::Lies(form);
  if (!f)
    throw ArgumentFehler("Die Zahlform „" + BereinigeUtf8(form) +
                             "“ ist unbekannt; erlaubt sind „G“ und „F“ mit höchstens zwei Ziffern.",
                         "format");
  return Formatiere(wert, *f);
}

// ---- Lesen ------------------------------------------------------------------------------------

namespace {

// Leerraum ab pos; ASCII ohne Dekodieren.
std::size_t Leerraum(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c == ' ' || (c >= '\t' && c <= '\r')) {
      ++pos;
      continue;
    }
    if (c < 0x80)
      break;
    std::size_t weiter = pos;
    if (!IstLeerraum(LiesCodepunkt(text, weiter)))
      break;
    pos = weiter;
  }
  return pos;
}

// Was der schnelle Weg sagt: gelesen, verweigert, oder der allgemeine Weg muss entscheiden.
enum class Kurz : std::uint8_t { Gelesen, Verweigert, Allgemein };

inline bool AsciiLeer(char c) noexcept {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Liest ASCII-Text mit „.“ als Dezimaltrenner und „-“ als Minus: from_chars liest die Zahl gleich
// im Text, davor und danach wird nur geprüft, was es anders nimmt als der allgemeine Weg (Leerraum,
// „+“, „inf“ und „nan“). Was von Zeichen ausserhalb von ASCII abhängt, ausser Reichweite liegt oder
// from_chars gar nicht liest, entscheidet der allgemeine Weg.
[[gnu::always_inline]] inline Kurz LiesKurz(const char* p, const char* const ende, bool gleitkomma,
                                            double& wert) noexcept {
  if (p == ende)
    return Kurz::Verweigert;
  if (gleitkomma) {
    if (static_cast<unsigned char>(*p) <= ' ') {
      while (p < ende && AsciiLeer(*p))
        ++p;
      if (p == ende)
        return Kurz::Verweigert;
    }
    // from_chars nimmt kein „+“, aber „-“; nach „+“ darf keins mehr stehen.
    if (*p == '+' && (++p == ende || *p == '-'))
      return Kurz::Verweigert;
  } else if (*p == '-') {
    return Kurz::Verweigert;
  }
  const auto r =
      std::from_chars(p, ende, wert, gleitkomma ? std::chars_format::general : std::chars_format::fixed);
  if (r.ec != std::errc())
    return Kurz::Allgemein;
  // Endlich heisst: nach dem Minus stand eine Ziffer oder „.“, nicht „inf“ oder „nan“.
  if (!std::isfinite(wert))
    return Kurz::Verweigert;
  if (r.ptr == ende)
    return Kurz::Gelesen;
  const char* rest = r.ptr;
  if (gleitkomma)
    while (rest < ende && AsciiLeer(*rest))
      ++rest;
  if (rest == ende)
    return Kurz::Gelesen;
  // Danach steht noch etwas: in ASCII kann es nicht mehr zur Zahl gehören.
  for (; rest < ende; ++rest)
    if (static_cast<unsigned char>(*rest) >= 0x80)
      return Kurz::Allgemein;
  return Kurz::Verweigert;
}

// Kopiert ein Wort aus Bytes mit „.“ für jedes „,“. In trenner kommt 0x80 in jedes Byte, das „,“
// oder „.“ war, in punkt in jedes, das schon „.“ war. „,“ (0x2C) und „.“ (0x2E) unterscheiden sich
// nur in Bit 1: mit gesetztem Bit 1 ist ein Byte genau dann 0x2E, wenn es eins der beiden war. Und
// ein Byte x ist genau dann null, wenn weder (x & 0x7F) + 0x7F noch x selbst Bit 7 setzt; so gehen
// alle Bytes eines Worts zugleich.
template <class Wort>
[[gnu::always_inline]] inline void KopiereWort(const char* von, char* nach, Wort& trenner,
                                               Wort& punkt) noexcept {
  constexpr Wort kEins = static_cast<Wort>(~Wort{0}) / 0xFF;
  constexpr Wort kSieben = kEins * 0x7F;
  Wort w;
  std::memcpy(&w, von, sizeof w);
  const Wort x = (w | (kEins * 0x02)) ^ (kEins * '.');
  const Wort t = static_cast<Wort>(~(((x & kSieben) + kSieben) | x | kSieben));
  trenner |= t;
  punkt |= t & static_cast<Wort>(w << 6);  // Bit 1 jedes Bytes an der Stelle von Bit 7
  w |= t >> 6;
  std::memcpy(nach, &w, sizeof w);
}

// Sechzehn Bytes zugleich in den Vektoren des Prozessors (SSE2, Neon): dasselbe wie KopiereWort.
using Block = std::int8_t __attribute__((vector_size(16)));

[[gnu::always_inline]] inline void KopiereBlock(const char* von, char* nach, Block& komma,
                                                Block& punkt) noexcept {
  Block w;
  std::memcpy(&w, von, sizeof w);
  const Block k = w == ',';  // -1 für jedes Komma
  komma |= k;
  punkt |= w == '.';
  w += k & 2;  // ',' + 2 ist '.'
  std::memcpy(nach, &w, sizeof w);
}

inline bool Irgendeins(Block b) noexcept {
  std::uint64_t teile[2];
  std::memcpy(teile, &b, sizeof teile);
  return (teile[0] | teile[1]) != 0;
}

enum class Kopie : std::uint8_t { OhneKomma, MitKomma, MitPunkt };

// Kopiert n Bytes (bis 64) mit „.“ für jedes „,“, in Wörtern, die sich am Ende überlappen dürfen,
// und sagt, ob ein Komma oder schon ein Punkt darunter war.
[[gnu::always_inline]] inline Kopie KopiereKomma(const char* von, std::size_t n, char* nach) noexcept {
  const auto art = [](auto trenner, auto punkt) {
    return punkt != 0 ? Kopie::MitPunkt : trenner != 0 ? Kopie::MitKomma : Kopie::OhneKomma;
  };
  if (n >= 16) {
    Block komma{}, punkt{};
    for (std::size_t i = 0; i + 16 < n; i += 16)
      KopiereBlock(von + i, nach + i, komma, punkt);
    KopiereBlock(von + n - 16, nach + n - 16, komma, punkt);
    return Irgendeins(punkt) ? Kopie::MitPunkt : Irgendeins(komma) ? Kopie::MitKomma : Kopie::OhneKomma;
  }
  if (n >= 8) {
    std::uint64_t trenner = 0, punkt = 0;
    for (std::size_t i = 0; i + 8 < n; i += 8)
      KopiereWort(von + i, nach + i, trenner, punkt);
    KopiereWort(von + n - 8, nach + n - 8, trenner, punkt);
    return art(trenner, punkt);
  }
  std::uint32_t trenner = 0, punkt = 0;
  if (n >= 4) {
    KopiereWort(von, nach, trenner, punkt);
    KopiereWort(von + n - 4, nach + n - 4, trenner, punkt);
  } else if (n > 0) {
    // Ein bis drei Bytes: das erste, das mittlere und das letzte.
    const auto byte = [&](std::size_t i) {
      const char c = von[i];
      punkt |= c == '.';
      trenner |= c == ',';
      nach[i] = c == ',' ? '.' : c;
    };
    byte(0);
    byte(n / 2);
    byte(n - 1);
  }
  return art(trenner, punkt);
}

// Kulturen mit „,“: aus einer Kopie, in der das Komma ein Punkt ist, oder ohne Komma gleich aus dem
// Text. Ein Punkt gehört hier nirgends zur Zahl, auch nicht in Leerraum oder Ziffern anderer
// Schriften (deren Bytes liegen alle über 0x7F); Bytes über 0x7F überlässt LiesKurz dem
// allgemeinen Weg.
inline bool LiesMitKomma(const Kultur& kultur, std::string_view text, Zahlstil stil, double& wert) noexcept {
  char kopie[64];
  const Kopie art = KopiereKomma(text.data(), text.size(), kopie);
  if (art == Kopie::MitPunkt)
    return false;
  const char* const anfang = art == Kopie::MitKomma ? kopie : text.data();
  const Kurz kurz = LiesKurz(anfang, anfang + text.size(), stil == Zahlstil::Gleitkomma, wert);
  if (kurz != Kurz::Allgemein)
    return kurz == Kurz::Gelesen;
  return kultur.LiesZahlAllgemein(text, stil, wert);
}

}  // namespace

bool Kultur::LiesZahl(std::string_view text, Zahlstil stil, double& wert) const noexcept {
  if (abkuerzung_ == Abkuerzung::Punkt) {
    const Kurz kurz = LiesKurz(text.data(), text.data() + text.size(), stil == Zahlstil::Gleitkomma, wert);
    if (kurz != Kurz::Allgemein)
      return kurz == Kurz::Gelesen;
  } else if (abkuerzung_ == Abkuerzung::Komma && text.size() <= 64) {
    return LiesMitKomma(*this, text, stil, wert);
  }
  return LiesZahlAllgemein(text, stil, wert);
}

bool Kultur::LiesZahlAllgemein(std::string_view text, Zahlstil stil, double& wert) const noexcept {
  const bool gleitkomma = stil == Zahlstil::Gleitkomma;
  // Die Zahl wird in ASCII umgeschrieben und von from_chars gelesen, das korrekt rundet. Jedes
  // Zeichen des Texts gibt höchstens ein Zeichen; nur sehr lange Texte brauchen den Haufen.
  char feld[256];
  std::string gross;
  char* roh = feld;
  if (text.size() + 2 > sizeof feld) {
    try {
      gross.resize(text.size() + 2);
    } catch (...) {
      return false;
    }
    roh = gross.data();
  }
  std::size_t n = 0;
  std::size_t pos = gleitkomma ? Leerraum(text, 0) : 0;
  bool negativ = false;
  if (gleitkomma && pos < text.size()) {
    if (text[pos] == '+') {
      ++pos;
    } else if (BeginntMit(text, pos, minus_)) {
      negativ = true;
      pos += minus_.size();
      roh[n++] = '-';
    }
  }
  const std::size_t mantisse = n;
  const char dezimal0 = dezimal_.empty() ? '\0' : dezimal_[0];
  bool bruch = false;
  int ziffern = 0;
  while (pos < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[pos]);
    if (c - static_cast<unsigned>('0') <= 9u) {
      roh[n++] = static_cast<char>(c);
      ++ziffern;
      ++pos;
      continue;
    }
    if (!bruch && c == static_cast<unsigned char>(dezimal0) && BeginntMit(text, pos, dezimal_)) {
      bruch = true;
      roh[n++] = '.';
      pos += dezimal_.size();
      continue;
    }
    if (c < 0x80)
      break;
    std::size_t weiter = pos;
    const int z = Ziffernwert(LiesCodepunkt(text, weiter));
    if (z < 0)
      break;
    roh[n++] = static_cast<char>('0' + z);
    ++ziffern;
    pos = weiter;
  }
  if (ziffern == 0)
    return false;
  const std::size_t mantissenEnde = n;
  std::int64_t exponent = 0;
  if (gleitkomma && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    roh[n++] = 'e';
    bool expNegativ = false;
    if (pos < text.size() && text[pos] == '+') {
      ++pos;
    } else if (BeginntMit(text, pos, minus_)) {
      expNegativ = true;
      pos += minus_.size();
      roh[n++] = '-';
    }
    int expZiffern = 0;
    while (pos < text.size()) {
      const unsigned char c = static_cast<unsigned char>(text[pos]);
      int z;
      std::size_t weiter = pos + 1;
      if (c - static_cast<unsigned>('0') <= 9u) {
        z = c - '0';
      } else if (c < 0x80) {
        break;
      } else {
        weiter = pos;
        z = Ziffernwert(LiesCodepunkt(text, weiter));
        if (z < 0)
          break;
      }
      roh[n++] = static_cast<char>('0' + z);
      if (exponent < 1'000'000'000)
        exponent = exponent * 10 + z;
      ++expZiffern;
      pos = weiter;
    }
    if (expZiffern == 0)
      return false;
    if (expNegativ)
      exponent = -exponent;
  }
  if (gleitkomma)
    pos = Leerraum(text, pos);
  if (pos != text.size())
    return false;
  wert = 0;
  const auto r = std::from_chars(roh, roh + n, wert, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Zu gross oder zu klein: die Stelle der ersten gültigen Ziffer entscheidet.
    int ganze = 0, nullenImBruch = 0;
    bool imBruch = false, gefunden = false;
    for (std::size_t i = mantisse; i < mantissenEnde && !gefunden; ++i) {
      if (roh[i] == '.')
        imBruch = true;
      else if (roh[i] != '0')
        gefunden = true;
      else if (imBruch)
        ++nullenImBruch;
    }
    if (gefunden) {
      bool imGanzen = true, ersteGefunden = false;
      for (std::size_t i = mantisse; i < mantissenEnde; ++i) {
        if (roh[i] == '.') {
          imGanzen = false;
        } else if (imGanzen) {
          ersteGefunden = ersteGefunden || roh[i] != '0';
          if (ersteGefunden)
            ++ganze;
        }
      }
    }
    const std::int64_t stelle = (ganze > 0 ? ganze : -nullenImBruch) + exponent;
    wert = stelle > 0 ? HUGE_VAL : 0.0;
    if (negativ)
      wert = -wert;
  } else if (r.ec != std::errc() || r.ptr != roh + n) {
    return false;
  }
  return true;
}

}  // namespace velmor::base
