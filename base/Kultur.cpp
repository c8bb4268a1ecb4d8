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
      zeit_(zeit) {}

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
  if (form.Form == Zahlformat::Art::Festkomma) {
    r = std::to_chars(anfang, ende, wert, std::chars_format::fixed,
                      std::min(form.Stellen, Zahlformat::kMaxStellen));
  } else {
    const double betrag = std::fabs(wert);
    const bool fest = betrag == 0 || (betrag >= 1e-5 && betrag < 1e15);
    r = std::to_chars(anfang, ende, wert, fest ? std::chars_format::fixed : std::chars_format::scientific);
  }
  if (r.ec != std::errc())
    return -1;
  const std::size_t n = static_cast<std::size_t>(r.ptr - anfang);
  if (einbytig) {
    // Höchstens ein Punkt, ein e und zwei Minus: vorn und im Exponenten.
    if (dezimal_[0] != '.')
      if (auto* punkt = static_cast<char*>(std::memchr(anfang, '.', n)))
        *punkt = dezimal_[0];
    if (auto* e = static_cast<char*>(std::memchr(anfang, 'e', n))) {
      *e = 'E';
      if (e[1] == '-')
        e[1] = minus_[0];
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

}  // namespace

bool Kultur::LiesZahl(std::string_view text, Zahlstil stil, double& wert) const noexcept {
  const bool gleitkomma = stil == Zahlstil::Gleitkomma;
  // Der schnelle Weg für ASCII-Text in Kulturen mit einbytigem Dezimaltrenner und „-“: from_chars
  // liest direkt (oder aus einer Kopie, in der das Komma ein Punkt ist). Alles andere, und was
  // from_chars nicht bis zum Ende oder ausser Reichweite liest, geht den allgemeinen Weg unten.
  if (dezimal_.size() == 1 && minus_ == "-" && text.size() < 128) {
    const char d = dezimal_[0];
    const char* p = text.data();
    const char* const ende = p + text.size();
    const auto leer = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    if (gleitkomma)
      while (p < ende && leer(*p))
        ++p;
    if (p < ende && static_cast<unsigned char>(*p) < 0x80) {
      if (gleitkomma && *p == '+')
        ++p;
      const char* ziffer =
          p < ende && gleitkomma && *p == '-' && !(p > text.data() && p[-1] == '+') ? p + 1 : p;
      if (ziffer < ende && ((*ziffer >= '0' && *ziffer <= '9') || *ziffer == d)) {
        char kopie[128];
        const char* b = p;
        const char* e = ende;
        bool gut = true;
        if (d != '.') {
          const std::size_t n = static_cast<std::size_t>(ende - p);
          gut = std::memchr(p, '.', n) == nullptr;
          std::memcpy(kopie, p, n);
          if (char* q = static_cast<char*>(std::memchr(kopie, d, n)))
            *q = '.';
          b = kopie;
          e = kopie + n;
        }
        if (gut) {
          const auto r =
              std::from_chars(b, e, wert, gleitkomma ? std::chars_format::general : std::chars_format::fixed);
          if (r.ec == std::errc()) {
            const char* rest = r.ptr;
            if (gleitkomma)
              while (rest < e && leer(*rest))
                ++rest;
            if (rest == e)
              return true;
            bool ascii = true;
            for (const char* q = rest; q < e && ascii; ++q)
              ascii = static_cast<unsigned char>(*q) < 0x80;
            if (ascii)
              return false;
          }
        }
      }
    }
  }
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
