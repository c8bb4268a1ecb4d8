/*
 * Chooses a host for the running platform, starts an application on it, and supplies the text,
 * equality and hash functions of the records passed between host and surface. Starte checks its
 * arguments, connects the error handler, fetches a factory from the shared table and lets the host
 * it builds run Zeige as the start callback of its loop. Factories, handler and last error live in
 * one process-wide state behind one mutex. Code that runs foreign calls, such as a factory or the
 * host loop, does so without holding that mutex.
 */
#include "ui/hosts/Host.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Wertart.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {

namespace {

using D = Wertart<double>;

std::string Wahr(bool w) {
  return w ? "True" : "False";
}

// Copies the value, because the pointer from getenv may be invalidated by a later change to the
// environment. A variable that is set but empty gives an empty string, not nullopt.
std::optional<std::string> Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert)
    return std::nullopt;
  return std::string(wert);
}

bool Blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      return false;
  return true;
}

// Works in one forward pass, since code points are only read forwards: ende moves behind each
// character that is not white space, so trailing blanks never advance it. For "  a b " anfang is 2
// and ende stops at 5, giving "a b". Text of blanks alone gives an empty view. The result points
// into the argument and must not outlive it.
std::string_view Getrimmt(std::string_view text) {
  // Vorn und hinten ganze Zeichen, die Leerraum sind.
  std::size_t anfang = 0;
  while (anfang < text.size()) {
    std::size_t pos = anfang;
    if (!base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      break;
    anfang = pos;
  }
  std::size_t ende = anfang;
  for (std::size_t pos = anfang; pos < text.size();) {
    if (!base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      ende = pos;
  }
  return text.substr(anfang, ende - anfang);
}

struct AppStand {
  // Der Headless-Host liegt in dieser Bibliothek und ist immer eingetragen.
  AppStand() {
    Fabriken[HostArt::Headless] = [] { return std::make_unique<HeadlessHost>(); };
  }

  std::mutex Sperre;
  base::Abonnement Handler;
  bool Verbunden = false;
  std::string LetzterFehler;
  std::map<HostArt, VelmorApp::Hostfabrik> Fabriken;
};

// Built on first use, so a host library may register from its own static initialisers without
// depending on their order.
AppStand& App() {
  static AppStand stand;
  return stand;
}

#ifndef VELMOR_UI_APP_LINUX
// A build may define this as 0; Starte then refuses the Linux host even when a factory is
// registered.
#define VELMOR_UI_APP_LINUX 1
#endif

}  // namespace

std::string_view Name(HostArt art) noexcept {
  switch (art) {
    case HostArt::Windows:
      return "Windows";
    case HostArt::Linux:
      return "Linux";
    case HostArt::MacOS:
      return "MacOS";
    case HostArt::Browser:
      return "Browser";
    case HostArt::Android:
      return "Android";
    case HostArt::IOS:
      return "IOS";
    case HostArt::Headless:
      return "Headless";
  }
  return "?";
}

std::string_view Name(FensterAenderungsArt art) noexcept {
  // Indexed by the enum value, so the order must match FensterAenderungsArt: Maximiert is 6 and
  // stands in the seventh place. A value past the end gives "?".
  static constexpr std::string_view namen[] = {
      "Groesse",           "Skalierung",    "Aktiviert",   "Deaktiviert", "Minimiert",
      "Wiederhergestellt", "Maximiert",     "Geschlossen", "Einzuege",    "Verborgen",
      "Sichtbar",          "Speicherknapp", "Vollbild",    "Lage"};
  const auto i = static_cast<std::size_t>(art);
  return i < std::size(namen) ? namen[i] : "?";
}

// ---- Plattform und Hostwahl ---------------------------------------------------------------------

PlattformMerkmale PlattformMerkmale::Aktuell() {
  PlattformMerkmale m;
  // The second variable counts only when the first is unset, empty or blank. The value found is
  // kept untrimmed.
  for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION"}) {
    auto wert = Umgebung(name);
    if (wert && !wert->empty() && !Blank(*wert)) {
      m.Desktop = std::move(wert);
      break;
    }
  }
  m.Thema = Umgebung("VELMOR_UI_THEME");
  m.Plattform = Plattformart::Linux;
  return m;
}

std::optional<HostArt> Hostwahl::Aktuell() {
  // Must stay a named local: the view passed to Waehle points into it.
  const auto wert = Umgebung("VELMOR_UI_HOST");
  return Waehle(PlattformMerkmale::Aktuell().Plattform,
                wert ? std::optional<std::string_view>(*wert) : std::nullopt);
}

std::optional<HostArt> Hostwahl::Waehle(Plattformart plattform, std::optional<std::string_view> wert) {
  // The length limit applies before trimming, so surrounding blanks count towards the 32 units. "
  // Headless " has 10 and selects the headless host on every platform; any other text is ignored
  // and the platform decides.
  if (wert && base::Utf16Laenge(*wert) <= kMaxWert && base::KleinEinfach(Getrimmt(*wert)) == "headless")
    return HostArt::Headless;
  switch (plattform) {
    case Plattformart::Windows:
      return HostArt::Windows;
    case Plattformart::MacOS:
      return HostArt::MacOS;
    case Plattformart::Linux:
      return HostArt::Linux;
    case Plattformart::Android:
      return HostArt::Android;
    case Plattformart::IOS:
      return HostArt::IOS;
    case Plattformart::Browser:
      return HostArt::Browser;
  }
  // Reached for numbers outside the enum, such as 4; Starte turns the empty result into an error.
  return std::nullopt;
}

// ---- Datensätze ---------------------------------------------------------------------------------

double FensterOptionen::Begrenze(double wert, double ersatz) noexcept {
  // Has to come first: NaN fails both comparisons below and would be returned unchanged, and
  // infinity would become the maximum instead of ersatz.
  if (!std::isfinite(wert))
    return ersatz;
  if (wert < 1)
    return 1;
  if (wert > kMaxSeite)
    return kMaxSeite;
  return wert;
}

std::string FensterOptionen::ToString() const {
  return "FensterOptionen { Titel = " + Titel.value_or("") + ", Breite = " + D::Text(Breite) +
         ", Hoehe = " + D::Text(Hoehe) + ", ImTaskleiste = " + Wahr(ImTaskleiste) +
         ", BegrenzteGroesse = " + graphics::Druckform(BegrenzteGroesse()) + " }";
}

bool operator==(const FensterOptionen& a, const FensterOptionen& b) noexcept {
  // Compares the sizes as set, not as clamped: widths 0 and 0.5 differ although both are limited
  // to 1. A missing title also differs from an empty one, while ToString prints both alike.
  return a.Titel == b.Titel && D::Gleich(a.Breite, b.Breite) && D::Gleich(a.Hoehe, b.Hoehe) &&
         a.ImTaskleiste == b.ImTaskleiste;
}

std::string FensterAenderung::ToString() const {
  return "FensterAenderung { Art = " + std::string(Name(Art)) +
         ", Groesse = " + graphics::Druckform(Groesse) + ", Skalierung = " + D::Text(Skalierung) + " }";
}

bool operator==(const FensterAenderung& a, const FensterAenderung& b) noexcept {
  return a.Art == b.Art && D::Gleich(a.Groesse.Width, b.Groesse.Width) &&
         D::Gleich(a.Groesse.Height, b.Groesse.Height) && D::Gleich(a.Skalierung, b.Skalierung);
}

bool Systemfarben::IstDunkel() const noexcept {
  // The weights add up to 1, so the result stays on the scale of the channels. Pure green at 255
  // gives about 182 and counts as light, pure blue about 18 and counts as dark.
  const double hell = 0.2126 * Fenster.R + 0.7152 * Fenster.G + 0.0722 * Fenster.B;
  return hell < 128;
}

std::size_t Systemfarben::Hash() const noexcept {
  // Packs each colour into 32 bits and chains them by position, so swapping two different colours
  // normally changes the hash. Alpha is included, as in operator==; only fields that equality
  // compares may enter here, or equal values could hash differently.
  std::size_t h = 17;
  for (const auto& c : {Fenster, FensterText, Hervorhebung, HervorhebungText, Schaltflaeche,
                        SchaltflaecheText, Verweis, TextAus})
    h = h * 31 + ((static_cast<std::size_t>(c.A) << 24) | (static_cast<std::size_t>(c.R) << 16) |
                  (static_cast<std::size_t>(c.G) << 8) | c.B);
  return h;
}

std::string Systemfarben::ToString() const {
  using graphics::Druckform;
  return "Systemfarben { Fenster = " + Druckform(Fenster) + ", FensterText = " + Druckform(FensterText) +
         ", Hervorhebung = " + Druckform(Hervorhebung) +
         ", HervorhebungText = " + Druckform(HervorhebungText) +
         ", Schaltflaeche = " + Druckform(Schaltflaeche) +
         ", SchaltflaecheText = " + Druckform(SchaltflaecheText) + ", Verweis = " + Druckform(Verweis) +
         ", TextAus = " + Druckform(TextAus) + ", IstDunkel = " + Wahr(IstDunkel()) + " }";
}

std::string SystemDarstellung::ToString() const {
  return "SystemDarstellung { Akzent = " + graphics::Druckform(Akzent) + ", Dunkel = " + Wahr(Dunkel) +
         ", HoherKontrast = " + Wahr(HoherKontrast) + ", Systemschrift = " + Systemschrift +
         ", Kontrastfarben = " + (Kontrastfarben ? Kontrastfarben->ToString() : "") +
         ", BewegungReduziert = " + Wahr(BewegungReduziert) + " }";
}

// ---- Start --------------------------------------------------------------------------------------

void VelmorApp::Registriere(HostArt art, Hostfabrik fabrik) {
  auto& app = App();
  std::lock_guard sperre(app.Sperre);
  // An empty function removes the entry, a filled one replaces it. Starte works on a copy, so a
  // start already holding its factory is unaffected.
  if (fabrik)
    app.Fabriken[art] = std::move(fabrik);
  else
    app.Fabriken.erase(art);
}

void VelmorApp::Beende() {
  auto& app = App();
  // Declared outside the locked block so that the old subscription is destroyed after the mutex is
  // released; the handler itself takes that mutex. LetzterFehler keeps its text.
  base::Abonnement alt;
  {
    std::lock_guard sperre(app.Sperre);
    alt = std::move(app.Handler);
    app.Verbunden = false;
  }
}

void VelmorApp::Verbinde(VelmorAnwendung*, std::optional<HostArt>) {
  // Takes the mutex itself, so it must run before the lock below; std::mutex is not recursive.
  // Dropping the old subscription first keeps repeated calls from stacking handlers.
  Beende();
  auto handler = Anwendung::UnhandledException().Abonniere([](UnbehandelteAusnahmeEventArgs& a) {
    // Nur merken; ob der Fehler als behandelt gilt, entscheiden die Handler der Anwendung.
    std::string text = "Unbekannter Fehler";
    // Rethrowing is the way to reach the text behind an exception_ptr. An empty pointer or a type
    // not derived from std::exception leaves the default text.
    try {
      if (a.Ausnahme)
        std::rethrow_exception(a.Ausnahme);
    } catch (const std::exception& e) {
      text = e.what();
    } catch (...) {
    }
    auto& app = App();
    std::lock_guard sperre(app.Sperre);
    app.LetzterFehler = std::move(text);
  });
  auto& app = App();
  std::lock_guard sperre(app.Sperre);
  app.Handler = std::move(handler);
  app.Verbunden = true;
}

bool VelmorApp::Verbunden() noexcept {
  auto& app = App();
  std::lock_guard sperre(app.Sperre);
  return app.Verbunden;
}

std::string VelmorApp::LetzterFehler() {
  auto& app = App();
  std::lock_guard sperre(app.Sperre);
  return app.LetzterFehler;
}

void VelmorApp::Zeige(IVelmorHost& host, VelmorAnwendung& anwendung) {
  // The application is initialised before its window is created, and the window exists before Show
  // receives the host.
  anwendung.BeimStart(host);
  auto fenster = anwendung.ErzeugeHauptfenster();
  if (!fenster)
    throw base::UngueltigeOperationFehler("Die Anwendung hat kein Hauptfenster erzeugt.");
  fenster->Show(host);
}

void VelmorApp::Laufe(IVelmorHost& host, VelmorAnwendung& anwendung) {
  // Captures by reference, so host and application must live until Starte of the host has run the
  // callback.
  host.Starte([&host, &anwendung] { Zeige(host, anwendung); });
}

std::int32_t VelmorApp::Starte(VelmorAnwendung* anwendung, std::optional<HostArt> art) {
  if (!anwendung)
    throw base::ArgumentNullFehler("anwendung");
  if (!art)
    throw PlattformNichtUnterstuetztFehler(
        "Velmor.UI kennt diese Plattform nicht; mit VELMOR_UI_HOST=headless läuft die Anwendung ohne "
        "Fenster.");
  // Comes after both argument checks, so a call rejected there leaves an existing connection
  // alone. The handler stays connected when Starte returns, until Beende or the next Verbinde.
  Verbinde(anwendung, art);

  auto abgeschaltet = [](HostArt a) {
    return PlattformNichtUnterstuetztFehler("Der Host " + std::string(Name(a)) +
                                            " läuft nicht auf dieser Plattform (oder ist für diese "
                                            "RuntimeIdentifier abgeschaltet).");
  };
  // Copies the factory under the lock and leaves calling it to the caller, so a factory may itself
  // use VelmorApp without blocking on the mutex.
  auto fabrik = [](HostArt a) {
    auto& app = App();
    std::lock_guard sperre(app.Sperre);
    const auto it = app.Fabriken.find(a);
    return it == app.Fabriken.end() ? Hostfabrik() : it->second;
  };

  switch (*art) {
    case HostArt::Linux: {
      const auto erzeuge = fabrik(HostArt::Linux);
      if (!VELMOR_UI_APP_LINUX || !erzeuge)
        throw abgeschaltet(HostArt::Linux);
      auto host = erzeuge();
      // Dispose runs on both ways out, and the bare throw passes the original exception on to the
      // caller.
      try {
        Laufe(*host, *anwendung);
      } catch (...) {
        host->Dispose();
        throw;
      }
      host->Dispose();
      return 0;
    }
    case HostArt::Headless: {
      const auto erzeuge = fabrik(HostArt::Headless);
      if (!erzeuge)
        throw abgeschaltet(HostArt::Headless);
      auto host = erzeuge();
      Laufe(*host, *anwendung);
      return 0;
    }
    case HostArt::Android:
    case HostArt::IOS:
      throw PlattformNichtUnterstuetztFehler("Eine Anwendung für " + std::string(Name(*art)) +
                                             " startet über den Einstiegspunkt dieser Plattform, nicht über "
                                             "VelmorApp::Starte.");
    // Windows, MacOS and Browser end here, whether or not a factory is registered for them.
    default:
      throw abgeschaltet(*art);
  }
}

}  // namespace velmor::ui
