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

bool BeginntMit(std::string_view text, std::size_t pos, std::string_view teil) noexcept {
  return !teil.empty() && text.size() - pos >= teil.size() && text.compare(pos, teil.size(), teil) == 0;
}

std::size_t UeberspringeLeerraum(std::string_view text, std::size_t pos) noexcept {
  while (pos < text.size()) {
    std::size_t weiter = pos;
    const char32_t cp = LiesCodepunkt(text, weiter);
    if (!IstLeerraum(cp))
      break;
    pos = weiter;
  }
  return pos;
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
  } else if (std::isinf(wert)) {
    if (wert < 0)
      s.Text(minus_);
    s.Text("\u221E");
  } else if (form.Form == Zahlformat::Art::Festkomma) {
    char roh[kMaxZahltext];
    const auto r = std::to_chars(roh, roh + sizeof roh, wert, std::chars_format::fixed,
                                 std::min(form.Stellen, Zahlformat::kMaxStellen));
    for (const char* p = roh; p < r.ptr; ++p) {
      if (*p == '-')
        s.Text(minus_);
      else if (*p == '.')
        s.Text(dezimal_);
      else
        s.Zeichen(*p);
    }
  } else {
    // Die kürzesten Ziffern, die dieselbe Zahl ergeben, liefert to_chars in der Exponentenform.
    char roh[64];
    const auto r = std::to_chars(roh, roh + sizeof roh, wert, std::chars_format::scientific);
    const char* p = roh;
    if (*p == '-') {
      s.Text(minus_);
      ++p;
    }
    char ziffern[32];
    int n = 0;
    for (; p < r.ptr && *p != 'e'; ++p)
      if (*p != '.')
        ziffern[n++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), r.ptr, exponent);
    const std::string_view d(ziffern, static_cast<std::size_t>(n));
    if (exponent >= -5 && exponent < 15) {
      if (exponent >= 0) {
        const int ganz = exponent + 1;
        if (n <= ganz) {
          s.Text(d);
          s.Nullen(ganz - n);
        } else {
          s.Text(d.substr(0, static_cast<std::size_t>(ganz)));
          s.Text(dezimal_);
          s.Text(d.substr(static_cast<std::size_t>(ganz)));
        }
      } else {
        s.Zeichen('0');
        s.Text(dezimal_);
        s.Nullen(-exponent - 1);
        s.Text(d);
      }
    } else {
      s.Zeichen(d[0]);
      if (n > 1) {
        s.Text(dezimal_);
        s.Text(d.substr(1));
      }
      s.Zeichen('E');
      if (exponent < 0)
        s.Text(minus_);
      else
        s.Zeichen('+');
      const int betrag = exponent < 0 ? -exponent : exponent;
      char e[8];
      const auto re = std::to_chars(e, e + sizeof e, betrag);
      if (re.ptr - e < 2)
        s.Zeichen('0');
      s.Text(std::string_view(e, static_cast<std::size_t>(re.ptr - e)));
    }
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

std::optional<double> Kultur::LiesZahl(std::string_view text, Zahlstil stil) const noexcept {
  const bool gleitkomma = stil == Zahlstil::Gleitkomma;
  // Die Zahl wird in ASCII umgeschrieben und von from_chars gelesen, das korrekt rundet.
  char feld[256];
  std::string gross;
  char* roh = feld;
  std::size_t kapazitaet = sizeof feld, n = 0;
  // Jedes Zeichen des Texts gibt höchstens ein Zeichen; nur sehr lange Texte brauchen den Haufen.
  if (text.size() + 2 > kapazitaet) {
    try {
      gross.resize(text.size() + 2);
    } catch (...) {
      return std::nullopt;
    }
    roh = gross.data();
    kapazitaet = gross.size();
  }
  (void)kapazitaet;

  std::size_t pos = gleitkomma ? UeberspringeLeerraum(text, 0) : 0;
  bool negativ = false;
  if (gleitkomma) {
    if (BeginntMit(text, pos, "+")) {
      ++pos;
    } else if (BeginntMit(text, pos, minus_)) {
      negativ = true;
      pos += minus_.size();
    }
  }
  if (negativ)
    roh[n++] = '-';
  int ganzeZiffern = 0, fuehrendeNullenBruch = 0, ziffern = 0;
  bool bruch = false, nurNullen = true;
  while (pos < text.size()) {
    if (!bruch && BeginntMit(text, pos, dezimal_)) {
      bruch = true;
      roh[n++] = '.';
      pos += dezimal_.size();
      continue;
    }
    std::size_t weiter = pos;
    const int z = Ziffernwert(LiesCodepunkt(text, weiter));
    if (z < 0)
      break;
    roh[n++] = static_cast<char>('0' + z);
    ++ziffern;
    if (z != 0 || !nurNullen) {
      if (!bruch)
        ++ganzeZiffern;
    } else if (bruch) {
      ++fuehrendeNullenBruch;
    }
    nurNullen = nurNullen && z == 0;
    pos = weiter;
  }
  if (ziffern == 0)
    return std::nullopt;
  std::int64_t exponent = 0;
  if (gleitkomma && pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    ++pos;
    roh[n++] = 'e';
    bool expNegativ = false;
    if (BeginntMit(text, pos, "+")) {
      ++pos;
    } else if (BeginntMit(text, pos, minus_)) {
      expNegativ = true;
      pos += minus_.size();
      roh[n++] = '-';
    }
    int expZiffern = 0;
    while (pos < text.size()) {
      std::size_t weiter = pos;
      const int z = Ziffernwert(LiesCodepunkt(text, weiter));
      if (z < 0)
        break;
      roh[n++] = static_cast<char>('0' + z);
      if (exponent < 1'000'000'000)
        exponent = exponent * 10 + z;
      ++expZiffern;
      pos = weiter;
    }
    if (expZiffern == 0)
      return std::nullopt;
    if (expNegativ)
      exponent = -exponent;
  }
  if (gleitkomma)
    pos = UeberspringeLeerraum(text, pos);
  if (pos != text.size())
    return std::nullopt;
  double wert = 0;
  const auto r = std::from_chars(roh, roh + n, wert, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Zu gross oder zu klein: die Stelle der ersten gültigen Ziffer entscheidet.
    const std::int64_t stelle = (ganzeZiffern > 0 ? ganzeZiffern : -fuehrendeNullenBruch) + exponent;
    wert = stelle > 0 ? HUGE_VAL : 0.0;
    if (negativ)
      wert = -wert;
  } else if (r.ec != std::errc() || r.ptr != roh + n) {
    return std::nullopt;
  }
  return wert;
}

}  // namespace velmor::base
