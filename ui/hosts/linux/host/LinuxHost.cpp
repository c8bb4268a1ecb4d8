#include "ui/hosts/linux/host/LinuxHost.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <utility>

#include "base/Fehler.h"
#include "base/Prozess.h"
#include "base/ThreadPool.h"
#include "base/Utf.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/TrayIcon.h"
#include "ui/hosts/linux/Ausnahmefalle.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxWarten.h"
#include "ui/hosts/linux/portal/Portalverbindung.h"
#include "ui/hosts/linux/taskleiste/SniTaskleiste.h"

namespace velmor::ui {

using dbus::DBusSocket;
using dbus::DBusVerbindung;

namespace {

// Eine Verbindung zum Bus an der Adresse, bei der Schleife angemeldet; nichts, wenn der Socket
// nicht aufgeht.
std::shared_ptr<DBusVerbindung> Busverbindung(LinuxSchleife& schleife, const std::string& adresse,
                                              std::uint32_t uid) {
  auto socket = DBusSocket::Verbinde(adresse);
  if (!socket)
    return nullptr;
  auto verbindung = std::make_shared<DBusVerbindung>(std::move(socket), uid);
  schleife.Melde(verbindung.get());
  return verbindung;
}

// Ein Schritt des Abbaus: er läuft auch nach einem Fehler; der erste Fehler bleibt.
template <class F>
void Raeume(std::exception_ptr& fehler, F&& schritt) noexcept {
  try {
    schritt();
  } catch (...) {
    if (!fehler)
      fehler = std::current_exception();
  }
}

}  // namespace

void Darstellungsereignis::Loese(const SystemDarstellung& neu) const {
  const auto stand = kern_->Stand();
  std::vector<Handler> handler;
  for (const auto& e : *stand)
    handler.push_back(e.handler);
  Ausnahmefalle::Rufe(handler, neu);
}

LinuxHost::LinuxHost() : LinuxHost(Rueckenden{}, &Prozessumgebung) {}

LinuxHost::LinuxHost(Rueckenden rueckenden, Umgebung umgebung)
    : rueckenden_(std::move(rueckenden)), umgebung_(std::move(umgebung)) {
  if (!umgebung_)
    throw base::ArgumentNullFehler("umgebung");
}

LinuxHost::~LinuxHost() {
  try {
    Dispose();
  } catch (...) {
    // Der Abbau eines Hosts wirft nicht; die Verbindungen sind danach so oder so zu.
  }
}

void LinuxHost::Registriere() {
  VelmorApp::Registriere(HostArt::Linux, [] { return std::make_unique<LinuxHost>(); });
}

std::optional<std::string> LinuxHost::Prozessumgebung(const std::string& name) {
  const char* wert = std::getenv(name.c_str());
  if (!wert)
    return std::nullopt;
  return std::string(wert);
}

ThreadWaechter& LinuxHost::Waechter() {
  if (!waechter_)
    waechter_ = std::make_unique<ThreadWaechter>();
  return *waechter_;
}

std::size_t LinuxHost::Fensterzahl() const noexcept {
  return (wayland_ ? wayland_->Fensterzahl() : 0) + (x11_ ? x11_->Fensterzahl() : 0);
}

void LinuxHost::Verbinde() {
  if (verbunden_)
    return;
  auto wahl = LinuxWahl::Verbinde<ILinuxAnzeige, X11Verbindung>(
      umgebung_("VELMOR_UI_BACKEND"), umgebung_("WAYLAND_DISPLAY").has_value(),
      umgebung_("DISPLAY").has_value(), rueckenden_.wayland, rueckenden_.x11, rueckenden_.hatRahmen);
  wayland_ = std::move(wahl.wayland);
  x11_ = std::move(wahl.x11);
  weg_ = wahl.weg;
  verbunden_ = true;
}

std::shared_ptr<IHostWindow> LinuxHost::ErzeugeFenster(const FensterOptionen* optionen) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  Waechter().Pruefe();
  if (!dispatcher_->Lies())
    dispatcher_->Setze(Dispatcher::Aktuell());
  Verbinde();
  auto fenster = wayland_ ? wayland_->ErzeugeFenster(optionen) : x11_->ErzeugeFenster(optionen);
  // Nach einer Aktivierung kann sich das Aussehen geändert haben (Nachtmodus, anderes Thema); das
  // Neulesen läuft im Hintergrund.
  fensterAbos_.push_back(fenster->Geaendert().Abonniere([this](FensterAenderung& a) {
    if (a.Art == FensterAenderungsArt::Aktiviert)
      Abo().Pruefe();
  }));
  return fenster;
}

DarstellungsAbo& LinuxHost::Abo() {
  if (abo_)
    return *abo_;
  auto lies = [umgebung = umgebung_] { return LinuxWahl::LeseDarstellung(umgebung, &LeseDatei, &Gsettings); };
  auto starte = [](DarstellungsAbo::Arbeit arbeit) {
    base::IAusfuehrer::Standard().Poste(std::move(arbeit));
  };
  auto zurueck = [platz = dispatcher_](DarstellungsAbo::Arbeit arbeit) {
    if (auto d = platz->Lies())
      d->Post(DispatcherPrioritaet::Normal, std::move(arbeit));
  };
  auto geaendert = [this](const SystemDarstellung& neu) { darstellungGeaendert_.Loese(neu); };
  abo_ = std::make_unique<DarstellungsAbo>(std::move(lies), std::move(starte), std::move(zurueck),
                                           std::move(geaendert));
  return *abo_;
}

SystemDarstellung LinuxHost::LeseSystemDarstellung() {
  auto& abo = Abo();
  if (!abo.Aktuell())
    abo.Uebernimm(LinuxWahl::LeseDarstellung(umgebung_, &LeseDatei, &Gsettings));
  return *abo.Aktuell();
}

void LinuxHost::Starte(std::function<void()> anwendungsStart) {
  if (!anwendungsStart)
    throw base::ArgumentNullFehler("anwendungsStart");
  Waechter().Pruefe();
  Bibliotheken::Richte();
  auto dispatcher = Dispatcher::Aktuell();
  const bool eigenerDispatcher = !dispatcher;
  if (eigenerDispatcher)
    dispatcher = Dispatcher::Erzeuge();

  std::exception_ptr fehler;
  LinuxWarten warten;
  {
    LinuxSchleife schleife(&warten);
    std::shared_ptr<IVerwerfbar> atspi;
    std::shared_ptr<DBusVerbindung> portal;
    std::shared_ptr<SniTaskleiste> tray;
    try {
      Verbinde();
      schleife.Melde(wayland_ ? static_cast<ISchleifenQuelle*>(wayland_.get()) : x11_.get());
      atspi = StarteAtspi(schleife, umgebung_);
      portal = StartePortal(schleife, umgebung_);
      if (portal) {
        tray = std::make_shared<SniTaskleiste>(*portal, static_cast<std::uint32_t>(getpid()));
        TrayIcon::SetzeDienst(tray);
      }
      dispatcher_->Setze(dispatcher);
      LeseSystemDarstellung();
      anwendungsStart();
      Ausnahmefalle::WirfAusstehende();
      // Nach dem letzten Fenster läuft die schon eingereihte Arbeit noch, höchstens kMaxNachlauf
      // Runden lang: wer auf einen Dialog wartet, der mit seinem Besitzer zuging, bekommt sein
      // Ergebnis, und seine Koroutine endet. Öffnet diese Arbeit ein Fenster, geht der Lauf weiter.
      // Ohne Fenster kommt kein Ereignis mehr, das den Poll beendet: der Wecker tut es, sonst
      // schliefe die Runde ein, sobald sie die Schlange geleert hat.
      int nachlauf = 0;
      schleife.Laufe(dispatcher, [&] {
        if (Fensterzahl() > 0) {
          nachlauf = 0;
          return true;
        }
        if (dispatcher->Anzahl() == 0 || nachlauf++ >= kMaxNachlauf)
          return false;
        warten.Wecke();
        return true;
      });
    } catch (...) {
      fehler = std::current_exception();
    }

    if (tray) {
      Raeume(fehler, [&] {
        if (TrayIcon::Dienst() == tray)
          TrayIcon::SetzeDienst(nullptr);
      });
      Raeume(fehler, [&] { tray->Dispose(); });
    }
    if (atspi)
      Raeume(fehler, [&] { atspi->Dispose(); });
    if (portal) {
      Raeume(fehler, [&] { Portalverbindung::Leere(portal.get()); });
      Raeume(fehler, [&] { portal->Schliesse(nullptr); });
    }
    if (eigenerDispatcher) {
      dispatcher_->Setze(nullptr);
      Raeume(fehler, [&] { dispatcher->Dispose(); });
    }
    // Die Quellen enden mit diesem Block, danach die Schleife mit ihrem Weckthread.
    Raeume(fehler, [&] { schleife.Dispose(); });
  }
  Raeume(fehler, [&] { warten.Dispose(); });
  if (fehler)
    std::rethrow_exception(fehler);
}

void LinuxHost::Dispose() {
  fensterAbos_.clear();
  if (auto w = std::move(wayland_))
    w->Dispose();
  if (auto x = std::move(x11_))
    x->Dispose();
}

std::shared_ptr<IVerwerfbar> LinuxHost::StarteAtspi(LinuxSchleife& schleife, const Umgebung& umgebung) {
  // Ohne die Bibliothek der Barrierefreiheit läuft der Host wie mit NO_AT_BRIDGE.
  const auto anschluss = Anschluesse::Atspi();
  if (!anschluss || umgebung("NO_AT_BRIDGE") == "1")
    return nullptr;
  const auto adresse = umgebung("DBUS_SESSION_BUS_ADDRESS");
  if (!adresse)
    return nullptr;
  const auto uid = static_cast<std::uint32_t>(Libc::Getuid());
  auto sitzung = Busverbindung(schleife, *adresse, uid);
  if (!sitzung)
    return nullptr;
  auto verbinde = [&schleife, uid](const std::string& a) { return Busverbindung(schleife, a, uid); };
  auto entferne = [&schleife](DBusVerbindung& v) { schleife.Entferne(&v); };
  try {
    return anschluss->Erzeuge(sitzung, std::move(verbinde), std::move(entferne));
  } catch (...) {
    schleife.Entferne(sitzung.get());
    sitzung->Schliesse(nullptr);
    throw;
  }
}

std::shared_ptr<DBusVerbindung> LinuxHost::StartePortal(LinuxSchleife& schleife, const Umgebung& umgebung) {
  const auto adresse = umgebung("DBUS_SESSION_BUS_ADDRESS");
  if (!adresse)
    return nullptr;
  auto verbindung = Busverbindung(schleife, *adresse, static_cast<std::uint32_t>(Libc::Getuid()));
  if (verbindung)
    Portalverbindung::Setze(verbindung);
  return verbindung;
}

std::optional<std::string> LinuxHost::LeseDatei(const std::string& pfad) {
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return std::nullopt;
  std::string inhalt;
  char puffer[65536];
  bool gut = true;
  for (;;) {
    const ssize_t n = Libc::Read(fd, puffer, sizeof puffer);
    if (n < 0 && Libc::LetzterFehler() == EINTR)
      continue;
    if (n <= 0) {
      gut = n == 0;
      break;
    }
    inhalt.append(puffer, static_cast<std::size_t>(n));
    // Die Grösse aus stat gilt nicht (Dateien unter /proc, wachsende Dateien): gezählt wird, was kommt.
    if (inhalt.size() > kMaxDatei) {
      gut = false;
      break;
    }
  }
  Libc::Close(fd);
  if (!gut)
    return std::nullopt;
  if (inhalt.starts_with("\xEF\xBB\xBF"))
    inhalt.erase(0, 3);
  return base::BereinigeUtf8(inhalt);
}

std::optional<std::string> LinuxHost::Gsettings(const std::string& anfrage) {
  const auto blank = anfrage.find(' ');
  base::ProzessStart start;
  start.Programm = "gsettings";
  start.Argumente = {"get", anfrage.substr(0, blank),
                     blank == std::string::npos ? "" : anfrage.substr(blank + 1)};
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Ausgabe = base::Umleitung::Rohr;
  // Ohne bekannten Sitzungsbus startete GLib über DISPLAY einen eigenen, der das Programm überlebt.
  if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus)
    start.Umgebung.emplace_back("DBUS_SESSION_BUS_ADDRESS", "disabled:");
  // Niemand liest die Fehlerausgabe; ein voller Puffer hielte das Programm sonst an.
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  // Höchstens so viele Bytes, wie 4096 UTF-16-Einheiten in UTF-8 brauchen können.
  constexpr std::int64_t kMaxBytes = kMaxGsettings * 3;
  try {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGsettingsFrist);
    auto prozess = base::Prozess::Starte(start);
    // Ausgabe und Ende stehen unter derselben Frist: ein Programm, das hängt und seine Ausgabe
    // offen hält, blockiert den Start nicht.
    const auto bytes = Libc::LeseMitFrist(prozess->Ausgabe()->Deskriptor(), kMaxBytes + 1, kGsettingsFrist);
    if (!bytes || static_cast<std::int64_t>(bytes->size()) > kMaxBytes) {
      prozess->ToeteGruppe();
      return std::nullopt;
    }
    const auto ende = prozess->Warte(frist);
    if (!ende) {
      prozess->ToeteGruppe();
      return std::nullopt;
    }
    if (ende->Code != 0 || ende->DurchSignal())
      return std::nullopt;
    std::string text =
        base::BereinigeUtf8(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (base::Utf16Laenge(text) > kMaxGsettings)
      return std::nullopt;
    return text;
  } catch (const base::EaFehler&) {
    return std::nullopt;
  } catch (const base::UngueltigeOperationFehler&) {
    return std::nullopt;
  } catch (const base::ArgumentFehler&) {
    // Eine Anfrage mit Nullbyte lässt sich nicht als Argument übergeben.
    return std::nullopt;
  }
}

}  // namespace velmor::ui
