/*
 * Works out how the desktop looks and how large it scales, from text that other programs wrote.
 * LeseDarstellung fetches the raw settings through the three functions it is given, and Ermittle
 * merges them without any input or output of its own, later sources overriding earlier ones.
 * DarstellungsAbo repeats such a read in the background and hands the result back through zurueck,
 * where it is compared with the last known look before anyone is told. The scale functions at the
 * end turn unusable numbers into fixed fallbacks, so callers get finite, bounded values.
 */
#include "ui/hosts/linux/LinuxDarstellung.h"

#include <cmath>
#include <system_error>
#include <thread>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/linux/Wertlesen.h"

namespace velmor::ui {

namespace {

using wertlesen::Trimme;

// Only text is lowered, so klein must already be lower case: "Adwaita-Dark" contains "dark", but a
// search for "Dark" would never match.
bool Enthaelt(std::string_view text, std::string_view klein) {
  return base::KleinAscii(text).find(klein) != std::string::npos;
}

// Tests for either of two spellings, not for truth: Ermittle also calls it with "0" and "false" to
// detect disabled animations.
bool IstWahr(std::string_view wert, std::string_view a, std::string_view b) {
  return base::GleichOhneAsciiFall(wert, a) || base::GleichOhneAsciiFall(wert, b);
}

std::string Kuerze(std::string_view text) {
  return std::string(base::SchneideUtf16(text, LinuxDarstellung::kMaxFamilie));
}

// The pointer leads into the map, so it is valid only while that Ini lives; Ermittle therefore
// keeps each one in a named local.
const std::string* Finde(const LinuxDarstellung::Ini& ini, std::string_view schluessel) {
  auto it = ini.find(schluessel);
  return it == ini.end() ? nullptr : &it->second;
}

constexpr graphics::Color Farbe(std::uint32_t rgb) {
  return graphics::Color::FromArgb(255, static_cast<std::uint8_t>(rgb >> 16),
                                   static_cast<std::uint8_t>(rgb >> 8), static_cast<std::uint8_t>(rgb));
}

// Callers append "/name" themselves. A plain "/" becomes empty, which still yields the right
// absolute path after appending.
std::string OhneSchraegstrich(std::string s) {
  while (!s.empty() && s.back() == '/')
    s.pop_back();
  return s;
}

}  // namespace

// The value is a colon-separated list and the first known entry wins: "ubuntu:GNOME" skips the
// first part and gives kGnome. A missing value or a list without a known name gives kAndere.
int LinuxDarstellung::Desktop(const std::optional<std::string>& wert) {
  if (!wert)
    return kAndere;
  std::string_view rest = *wert;
  for (;;) {
    const std::size_t p = rest.find(':');
    const std::string_view teil = Trimme(rest.substr(0, p));
    if (base::GleichOhneAsciiFall(teil, "GNOME"))
      return kGnome;
    if (base::GleichOhneAsciiFall(teil, "KDE"))
      return kKde;
    if (p == std::string_view::npos)
      return kAndere;
    rest.remove_prefix(p + 1);
  }
}

LinuxDarstellung::Ini LinuxDarstellung::LeseIni(const std::optional<std::string>& text,
                                                std::string_view abschnitt) {
  Ini ergebnis;
  if (!text || text->empty())
    return ergebnis;
  bool gewollt = false;
  // A return inside this callback skips one line, not the whole text. Lines before the first
  // header are dropped because gewollt starts out false.
  wertlesen::JeZeile(*text, kMaxIniZeilen, [&](std::string_view roh) {
    const std::string_view zeile = Trimme(roh);
    if (zeile.empty() || zeile[0] == '#' || zeile[0] == ';')
      return;
    if (zeile[0] == '[') {
      // The section name is compared exactly, including case. Any other header, even a malformed
      // one, ends the wanted section; the same section may appear again later and adds its keys.
      gewollt = zeile.size() > 2 && zeile.back() == ']' && zeile.substr(1, zeile.size() - 2) == abschnitt;
      return;
    }
    if (!gewollt)
      return;
    const std::size_t gleich = zeile.find('=');
    if (gleich == std::string_view::npos || gleich == 0)
      return;
    // try_emplace keeps the first value when a key is repeated. An empty value after the equals
    // sign is stored as an empty string.
    ergebnis.try_emplace(std::string(Trimme(zeile.substr(0, gleich))),
                         std::string(Trimme(zeile.substr(gleich + 1))));
  });
  return ergebnis;
}

std::optional<graphics::Color> LinuxDarstellung::LeseRgb(std::string_view wert) {
  std::uint8_t kanal[3];
  std::size_t anfang = 0;
  for (int i = 0; i < 3; ++i) {
    if (anfang > wert.size())
      return std::nullopt;
    const std::size_t komma = wert.find(',', anfang);
    const auto zahl = wertlesen::Ganzzahl(
        wert.substr(anfang, komma == std::string_view::npos ? std::string_view::npos : komma - anfang));
    if (!zahl || *zahl < 0 || *zahl > 255)
      return std::nullopt;
    kanal[i] = static_cast<std::uint8_t>(*zahl);
    // Without a further comma, anfang moves one past the end, so the next pass fails at the check
    // above: "61,174" has length 6, anfang becomes 7 and the third channel is missing. After three
    // channels the loop ends, so a fourth part such as alpha is ignored.
    anfang = komma == std::string_view::npos ? wert.size() + 1 : komma + 1;
  }
  return graphics::Color::FromArgb(255, kanal[0], kanal[1], kanal[2]);
}

// Weights the stored channel values directly, without undoing gamma. The weights add up to 1, so
// the result runs from 0 for black to 1 for white; a grey of 51 gives 0.2.
double LinuxDarstellung::Helligkeit(graphics::Color f) noexcept {
  return (0.2126 * f.R + 0.7152 * f.G + 0.0722 * f.B) / 255.0;
}

std::string LinuxDarstellung::Familie(std::string_view name) {
  std::string_view n = Trimme(name);
  const std::size_t blank = n.rfind(' ');
  // Drops one trailing number, the point size: "Cantarell 11" becomes "Cantarell", while "Noto
  // Sans" stays whole because "Sans" is no number. A name without a blank is kept even if it is
  // numeric.
  if (blank != std::string_view::npos && blank > 0 && wertlesen::Gleitzahl(n.substr(blank + 1)))
    n = Trimme(n.substr(0, blank));
  return Kuerze(n);
}

// Removes one pair of single quotes, so 'prefer-dark' in quotes becomes the bare word. An empty
// result counts as missing, which lets callers handle both cases with one test.
std::optional<std::string> LinuxDarstellung::Ohne(const std::optional<std::string>& wert) {
  if (!wert)
    return std::nullopt;
  std::string_view w = Trimme(*wert);
  if (w.size() >= 2 && w.front() == '\'' && w.back() == '\'')
    w = w.substr(1, w.size() - 2);
  if (w.empty())
    return std::nullopt;
  return std::string(w);
}

// Matches the exact lower-case name. An unknown name gives nothing, and Ermittle then keeps its
// default accent.
std::optional<graphics::Color> LinuxDarstellung::GnomeAkzent(std::string_view name) noexcept {
  static constexpr std::pair<std::string_view, std::uint32_t> kAkzente[] = {
      {"blue", 0x3584E4},   {"teal", 0x2190A4},   {"green", 0x3A944A},
      {"yellow", 0xC88800}, {"orange", 0xED5B00}, {"red", 0xE62D42},
      {"pink", 0xD56199},   {"purple", 0x9141AC}, {"slate", 0x6F8396},
  };
  for (const auto& [n, rgb] : kAkzente)
    if (n == name)
      return Farbe(rgb);
  return std::nullopt;
}

SystemDarstellung LinuxDarstellung::Ermittle(int desktop, const GnomeWerte& gnome,
                                             const std::optional<std::string>& kdeglobals,
                                             const std::optional<std::string>& gtkEinstellungen,
                                             const std::optional<std::string>& gtkThema,
                                             const std::optional<std::string>& animationen) {
  const bool kde = desktop == kKde;
  graphics::Color akzent = Farbe(kde ? 0x3DAEE9 : 0x3584E4);
  std::string familie = kde ? "Noto Sans" : "Cantarell";
  bool dunkel = false, kontrast = false, ruhig = false;

  // The GTK settings are read first for every desktop and only set a base; the desktop's own
  // values below may replace the font and the dark mode. Animations differ: ruhig is only ever
  // switched on, so any one source is enough.
  const Ini gtk = LeseIni(gtkEinstellungen, "Settings");
  if (auto* w = Finde(gtk, "gtk-application-prefer-dark-theme"); w && IstWahr(*w, "1", "true"))
    dunkel = true;
  if (auto* w = Finde(gtk, "gtk-theme-name"); w && Enthaelt(*w, "dark"))
    dunkel = true;
  if (auto* w = Finde(gtk, "gtk-font-name"))
    if (auto f = Familie(*w); !f.empty())
      familie = std::move(f);
  if (gtkThema && Enthaelt(*gtkThema, ":dark"))
    dunkel = true;
  if (auto* w = Finde(gtk, "gtk-enable-animations"); w && IstWahr(*w, "0", "false"))
    ruhig = true;

  if (kde) {
    const Ini allgemein = LeseIni(kdeglobals, "General");
    if (auto* w = Finde(allgemein, "AccentColor"))
      if (auto f = LeseRgb(*w))
        akzent = *f;
    if (auto* w = Finde(allgemein, "ColorScheme"); w && Enthaelt(*w, "dark"))
      dunkel = true;
    if (auto* w = Finde(allgemein, "font")) {
      const std::string_view v = *w;
      // The KDE font entry is a comma-separated list that starts with the family: "Noto
      // Sans,10,-1" gives "Noto Sans".
      if (auto f = Kuerze(Trimme(v.substr(0, v.find(',')))); !f.empty())
        familie = std::move(f);
    }
    const Ini fenster = LeseIni(kdeglobals, "Colors:Window");
    if (auto* w = Finde(fenster, "BackgroundNormal"))
      if (auto f = LeseRgb(*w))
        dunkel = Helligkeit(*f) < 0.5;
    const Ini kdeAbschnitt = LeseIni(kdeglobals, "KDE");
    if (auto* w = Finde(kdeAbschnitt, "AnimationDurationFactor"))
      if (auto z = wertlesen::Gleitzahl(*w); z && *z == 0)
        ruhig = true;
  } else {
    // This branch also serves kAndere. "prefer-dark" forces dark, "default" leaves the GTK result
    // alone, and any other value, such as "prefer-light", forces light.
    if (auto s = Ohne(gnome.farbschema)) {
      if (*s == "prefer-dark")
        dunkel = true;
      else if (*s != "default")
        dunkel = false;
    }
    if (auto a = Ohne(gnome.akzentfarbe))
      if (auto f = GnomeAkzent(*a))
        akzent = *f;
    if (auto s = Ohne(gnome.schriftname))
      if (auto f = Familie(*s); !f.empty())
        familie = std::move(f);
    kontrast = Ohne(gnome.hoherKontrast) == std::optional<std::string>("true");
    if (Ohne(animationen) == std::optional<std::string>("false"))
      ruhig = true;
  }

  SystemDarstellung d;
  d.Akzent = akzent;
  d.Dunkel = dunkel;
  d.HoherKontrast = kontrast;
  d.Systemschrift = std::move(familie);
  d.BewegungReduziert = ruhig;
  return d;
}

SystemDarstellung LinuxWahl::LeseDarstellung(const Umgebung& umgebung, const Datei& datei,
                                             const Gsettings& gsettings) {
  if (!umgebung)
    throw base::ArgumentNullFehler("umgebung");
  if (!datei)
    throw base::ArgumentNullFehler("datei");
  if (!gsettings)
    throw base::ArgumentNullFehler("gsettings");
  const int desktop = LinuxDarstellung::Desktop(umgebung("XDG_CURRENT_DESKTOP"));
  std::string ordner;
  // An empty XDG_CONFIG_HOME is treated like an unset one and falls back to .config below HOME.
  if (auto c = umgebung("XDG_CONFIG_HOME"); c && !c->empty())
    ordner = OhneSchraegstrich(*c);
  else
    ordner = OhneSchraegstrich(umgebung("HOME").value_or("")) + "/.config";
  GnomeWerte gnome;
  std::optional<std::string> kdeglobals, animationen;
  if (desktop != LinuxDarstellung::kKde) {
    // Die Abfragen laufen nebeneinander, jede auf einem eigenen Thread: ein hängendes gsettings
    // kostet so einmal seine Frist, nicht fünfmal. Was scheitert, bleibt leer (der Vorgabewert).
    const std::pair<const char*, std::optional<std::string>*> abfragen[] = {
        {"org.gnome.desktop.interface color-scheme", &gnome.farbschema},
        {"org.gnome.desktop.interface accent-color", &gnome.akzentfarbe},
        {"org.gnome.desktop.interface font-name", &gnome.schriftname},
        {"org.gnome.desktop.a11y.interface high-contrast", &gnome.hoherKontrast},
        {"org.gnome.desktop.interface enable-animations", &animationen},
    };
    std::vector<std::thread> faeden;
    for (const auto& [abfrage, ziel] : abfragen) {
      // Each thread writes through its own ziel, so the results need no lock, but gsettings itself
      // is called from several threads at once and must allow that. The catch inside is essential:
      // an exception leaving a thread function would end the process.
      auto frage = [&gsettings, abfrage = abfrage, ziel = ziel] {
        try {
          *ziel = gsettings(abfrage);
        } catch (...) {
          *ziel = std::nullopt;
        }
      };
      try {
        faeden.emplace_back(frage);
      } catch (const std::system_error&) {
        frage();  // kein Thread zu haben: dann eben hier
      }
    }
    // The joins must come before Ermittle reads the answers, and before this function returns,
    // since the threads write to its locals.
    for (auto& faden : faeden)
      faden.join();
  } else {
    kdeglobals = datei(ordner + "/kdeglobals");
  }
  const auto gtk = datei(ordner + "/gtk-3.0/settings.ini");
  return LinuxDarstellung::Ermittle(desktop, gnome, kdeglobals, gtk, umgebung("GTK_THEME"), animationen);
}

DarstellungsAbo::DarstellungsAbo(std::function<SystemDarstellung()> lies, std::function<void(Arbeit)> starte,
                                 std::function<void(Arbeit)> zurueck,
                                 std::function<void(const SystemDarstellung&)> geaendert,
                                 std::optional<SystemDarstellung> aktuell)
    : zustand_(std::make_shared<Zustand>()) {
  if (!lies)
    throw base::ArgumentNullFehler("lies");
  if (!starte)
    throw base::ArgumentNullFehler("starte");
  if (!zurueck)
    throw base::ArgumentNullFehler("zurueck");
  if (!geaendert)
    throw base::ArgumentNullFehler("geaendert");
  zustand_->lies = std::move(lies);
  zustand_->starte = std::move(starte);
  zustand_->zurueck = std::move(zurueck);
  zustand_->geaendert = std::move(geaendert);
  zustand_->aktuell = std::move(aktuell);
}

// Sets laeuft before starting, so further calls do nothing until the result has come back. starte
// and zurueck must really run the work they accept; otherwise laeuft stays true and no later read
// begins.
void DarstellungsAbo::Pruefe() {
  if (zustand_->laeuft)
    return;
  zustand_->laeuft = true;
  std::weak_ptr<Zustand> schwach = zustand_;
  try {
    // The work carries copies of lies and zurueck and only a weak pointer to the state, so the
    // background thread never touches the state itself. The lock happens in the returned step, and
    // a subscription that is gone by then is skipped.
    zustand_->starte([schwach, lies = zustand_->lies, zurueck = zustand_->zurueck] {
      std::optional<SystemDarstellung> ergebnis;
      try {
        ergebnis = lies();
      } catch (...) {
        // Ein gescheitertes Neulesen lässt das bekannte Aussehen stehen.
      }
      zurueck([schwach, ergebnis = std::move(ergebnis)] {
        auto z = schwach.lock();
        if (!z)
          return;
        // Cleared before the notification and also after a failed read, so that geaendert may call
        // Pruefe again and an exception from it cannot block later reads.
        z->laeuft = false;
        if (ergebnis)
          Uebernimm(*z, *ergebnis);
      });
    });
  } catch (...) {
    zustand_->laeuft = false;
    throw;
  }
}

bool DarstellungsAbo::Uebernimm(const SystemDarstellung& neu) {
  return Uebernimm(*zustand_, neu);
}

bool DarstellungsAbo::Uebernimm(Zustand& z, const SystemDarstellung& neu) {
  if (z.aktuell && *z.aktuell == neu)
    return false;
  // Stored before the callback, so a listener that asks Aktuell already sees the new look. An
  // equal look returns false and notifies nobody.
  z.aktuell = neu;
  z.geaendert(neu);
  return true;
}

double Plattformmass::Begrenze(double s) noexcept {
  if (!std::isfinite(s) || !(s > 0))
    return 1;
  return std::clamp(s, kMin, kMax);
}

double Plattformmass::Endlich(double wert) noexcept {
  return std::isfinite(wert) ? wert : 0;
}

std::int32_t Plattformmass::Kante(double wert) noexcept {
  if (!std::isfinite(wert))
    return 1;
  // Clamping first keeps the later integer conversion in range. In the default rounding mode
  // halves go to the even neighbour: 499.5 becomes 500, 502.5 becomes 502. The second clamp lifts
  // 0 and below to 1, so an edge is never empty.
  const double gerundet = std::nearbyint(std::clamp(wert, -1.0, static_cast<double>(kMaxKante)));
  return static_cast<std::int32_t>(std::clamp(gerundet, 1.0, static_cast<double>(kMaxKante)));
}

std::pair<std::int32_t, std::int32_t> Plattformmass::InPixel(double breite, double hoehe,
                                                             double skalierung) noexcept {
  const double s = Begrenze(skalierung);
  return {Kante(breite * s), Kante(hoehe * s)};
}

std::pair<double, double> Plattformmass::InEinheiten(double breite, double hoehe,
                                                     double skalierung) noexcept {
  const double s = Begrenze(skalierung);
  // Begrenze returns at least kMin, so the division cannot hit zero; a non-finite size becomes 0.
  // At scale 1.5, 1200 pixels are 800 units.
  return {Endlich(breite) / s, Endlich(hoehe) / s};
}

double LinuxMass::AusXftDpi(const std::optional<std::string>& ressourcen) {
  if (!ressourcen || ressourcen->empty())
    return 1;
  double ergebnis = 1;
  bool gefunden = false;
  wertlesen::JeZeile(*ressourcen, kMaxZeilen, [&](std::string_view roh) {
    if (gefunden)
      return;
    const std::string_view zeile = Trimme(roh);
    constexpr std::string_view kSchluessel = "Xft.dpi:";
    if (!zeile.starts_with(kSchluessel))
      return;
    // The first matching line decides even when its number is unreadable, and the result then
    // stays 1. The flag is needed because the callback cannot stop the line walk.
    gefunden = true;
    if (auto z = wertlesen::Gleitzahl(zeile.substr(kSchluessel.size())))
      ergebnis = Plattformmass::Begrenze(*z / 96);
  });
  return ergebnis;
}

double LinuxMass::AusFraktional(double wert) noexcept {
  // A value of 180 gives 1.5; zero or a non-finite value falls back to 1 in Begrenze.
  return Plattformmass::Begrenze(wert / 120);
}

}  // namespace velmor::ui
