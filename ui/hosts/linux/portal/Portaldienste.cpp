/*
 * Carries the file, print and colour dialogs from a public call to a finished task. A call checks
 * what it can up front, then builds a Ruf whose lambda writes the message body through Portalplan,
 * and hands it to the Portalanfragen object that the service owns. When the Response arrives, a
 * continuation decodes it and turns a code other than success into an empty result, not an error.
 * Printing needs two requests in a fixed order, so it runs as a coroutine that carries the token
 * of the first answer into the second call.
 */
#include "ui/hosts/linux/portal/Portaldienste.h"

#include <sys/mman.h>
#include <unistd.h>

#include <utility>

#include "base/Fehler.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/portal/Portalplan.h"

namespace velmor::ui {

using dbus::DBusNachricht;
using dbus::DBusSchreiber;

// A path without a slash is returned whole. One that ends in a slash gives an empty name, unlike
// Linuxordner, which strips trailing slashes first.
std::string Linuxdatei::Name() const {
  const auto schnitt = pfad_.find_last_of('/');
  return schnitt == std::string::npos ? pfad_ : pfad_.substr(schnitt + 1);
}

std::string Linuxordner::Name() const {
  std::string_view p = pfad_;
  // Only the view shrinks, pfad_ keeps its slashes. "/home/a//" becomes "/home/a" and yields "a";
  // "/", "///" and an empty path all end up empty here and yield "/".
  while (!p.empty() && p.back() == '/')
    p.remove_suffix(1);
  if (p.empty())
    return "/";
  const auto schnitt = p.find_last_of('/');
  return std::string(schnitt == std::string_view::npos ? p : p.substr(schnitt + 1));
}

Portaldienst::Portaldienst(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern,
                           std::string praefix, std::size_t hoechstens)
    : verbindung_(std::move(verbindung)), eltern_(std::move(eltern)) {
  // The check has to come before the requests are built on the connection. If it throws, the
  // destructor does not run, so Dispose never meets an empty anfragen_.
  if (!verbindung_)
    throw base::ArgumentNullFehler("verbindung");
  anfragen_ = std::make_shared<Portalanfragen>(verbindung_, std::move(praefix), hoechstens);
}

// ---- Dateiauswahl -------------------------------------------------------------------------------

PortalDateiauswahl::PortalDateiauswahl(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern)
    : Portaldienst(std::move(verbindung), std::move(eltern), "velmor", Portalanfragen::kMaxOffen) {}

base::Aufgabe<std::vector<std::string>> PortalDateiauswahl::Frage(const DateiOeffnenOptionen& optionen,
                                                                  bool ordner, std::stop_token abbruch) {
  static constexpr Portalanfragen::Meldungen kMeldungen{kOhneBus, kZuViele, kOhneBus,
                                                        "xdg-desktop-portal ist nicht erreichbar ("};
  // The parent identifier is asked for now, and the options are captured by copy, so the body does
  // not depend on the caller's reference. The strings and the dictionary must follow the order of
  // the signature ssa{sv}.
  Portalanfragen::Ruf ruf{Portalplan::kDateiauswahl, "OpenFile", "ssa{sv}",
                          [eltern = Eltern(), optionen, ordner](DBusSchreiber& s, const std::string& token) {
                            s.String(eltern);
                            s.String(optionen.Titel);
                            Portalplan::OptionenOeffnen(s, token, optionen, ordner);
                          },
                          std::nullopt};
  return anfragen_->Frage(ruf, kMeldungen, std::move(abbruch)).Dann([](DBusNachricht antwort) {
    auto a = Portalplan::Antwort(antwort);
    return a.Code == Portalplan::kErfolg ? Portalplan::Pfade(a.Uris) : std::vector<std::string>{};
  });
}

namespace {

// Ohne Mehrfach nur der erste Pfad.
template <class T, class Basis>
std::vector<std::shared_ptr<Basis>> Gewaehlt(std::vector<std::string> pfade, bool mehrfach) {
  // The answer is foreign input and may list more than was asked for: three paths without Mehrfach
  // become one, while an empty list stays empty.
  if (!mehrfach && pfade.size() > 1)
    pfade.resize(1);
  std::vector<std::shared_ptr<Basis>> ergebnis;
  for (auto& p : pfade)
    ergebnis.push_back(std::make_shared<T>(std::move(p)));
  return ergebnis;
}

}  // namespace

base::Aufgabe<std::vector<std::shared_ptr<Datei>>> PortalDateiauswahl::OeffneAsync(
    const DateiOeffnenOptionen& optionen, std::stop_token abbruch) {
  // The checked copy feeds both the request and the later trimming, so the two agree on Mehrfach.
  // The flag is captured by value because this local is gone when the answer arrives.
  const auto geprueft = optionen.Geprueft();
  return Frage(geprueft, false, std::move(abbruch))
      .Dann([mehrfach = geprueft.Mehrfach](std::vector<std::string> p) {
        return Gewaehlt<Linuxdatei, Datei>(std::move(p), mehrfach);
      });
}

base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> PortalDateiauswahl::WaehleOrdnerAsync(
    const OrdnerOptionen& optionen, std::stop_token abbruch) {
  const auto geprueft = optionen.Geprueft();
  // The portal chooses folders through the same OpenFile call. Only title, multiple choice and
  // start path are carried over; the true passed to Frage adds the "directory" option.
  DateiOeffnenOptionen alsDatei;
  alsDatei.Titel = geprueft.Titel;
  alsDatei.Mehrfach = geprueft.Mehrfach;
  alsDatei.Startpfad = geprueft.Startpfad;
  return Frage(alsDatei, true, std::move(abbruch))
      .Dann([mehrfach = geprueft.Mehrfach](std::vector<std::string> p) {
        return Gewaehlt<Linuxordner, Ordner>(std::move(p), mehrfach);
      });
}

// ---- Druck --------------------------------------------------------------------------------------

namespace {

// The last text stops at an open bracket on purpose: the error name of the portal and ")." are
// appended to it.
constexpr Portalanfragen::Meldungen kDruckMeldungen{
    PortalDruck::kNichtErreichbar, PortalDruck::kNichtErreichbar,
    "Der Druckauftrag liess sich nicht an das Portal senden.", "xdg-desktop-portal kann nicht drucken ("};

Portalanfragen::Ruf Vorbereitung(std::string eltern, std::string titel,
                                 std::shared_ptr<Druckauftrag> auftrag) {
  return {Portalplan::kDruck, "PreparePrint", "ssa{sv}a{sv}a{sv}",
          [eltern = std::move(eltern), titel = std::move(titel), auftrag = std::move(auftrag)](
              DBusSchreiber& s, const std::string& token) {
            s.String(eltern);
            s.String(titel);
            // The signature announces three dictionaries, so the empty one must still be written.
            // Leaving it out would make the portal read the paper as settings.
            s.BeendeFeld(s.BeginneFeld(8));  // keine Druckeinstellungen
            Portalplan::Papier(s, *auftrag);
            Portalplan::DruckOptionen(s, token, std::nullopt);
          },
          std::nullopt};
}

Portalanfragen::Ruf Druckruf(std::string eltern, std::string titel, std::optional<std::uint32_t> druckToken,
                             std::int32_t fd) {
  return {Portalplan::kDruck, "Print", "ssha{sv}",
          [eltern = std::move(eltern), titel = std::move(titel), druckToken](DBusSchreiber& s,
                                                                             const std::string& token) {
            s.String(eltern);
            s.String(titel);
            // An "h" value is an index into the descriptors sent along, not the descriptor number:
            // with fd 17 the body still says 0.
            s.UInt32(0);  // der erste mitgesandte Deskriptor
            Portalplan::DruckOptionen(s, token, druckToken);
          },
          fd};
}

// Die PDF des Auftrags als Deskriptor für Print.
std::int32_t PdfDeskriptor(const Druckauftrag& auftrag, const PortalDruck::Speicher& speicherdatei,
                           std::stop_token abbruch) {
  const auto anschluss = Anschluesse::Druck();
  if (!anschluss)
    throw base::UngueltigeOperationFehler("Ohne PDF-Schreiber lässt sich nichts drucken.");
  std::vector<std::uint8_t> pdf;
  anschluss->SchreibePdf(auftrag, pdf, std::move(abbruch));
  // The document is complete in memory before a descriptor exists, so a failure while writing the
  // PDF leaves none to close.
  return speicherdatei(pdf);
}

// Die beiden Schritte als eigene Koroutine: sie hält, was sie braucht, selbst, so dass ein
// entsorgter Dienst zwischen den Schritten nichts berührt. Erwartete Aufgaben stehen in benannten
// Variablen (GCC 12 baut Temporäre eines co_await-Ausdrucks sonst unter Umständen zweimal ab).
base::Aufgabe<bool> Drucke(std::shared_ptr<Portalanfragen> anfragen, PortalDruck::Speicher speicherdatei,
                           std::string eltern, std::shared_ptr<Druckauftrag> auftrag,
                           std::stop_token abbruch) {
  const std::string titel = auftrag->Titel();
  auto vorbereitung = anfragen->Frage(Vorbereitung(eltern, titel, auftrag), kDruckMeldungen, abbruch);
  const DBusNachricht erste = co_await vorbereitung;
  const auto vorbereitet = Portalplan::DruckAntwort(erste);
  // Cancelled, failed and unreadable answers all end here with false, before any PDF has been
  // produced.
  if (vorbereitet.Code != Portalplan::kErfolg)
    co_return false;
  // The descriptor is created only after the first dialog succeeded, and nothing is awaited
  // between here and the call to Frage, which takes ownership of it.
  const std::int32_t fd = PdfDeskriptor(*auftrag, speicherdatei, abbruch);
  // The token ties this call to the settings chosen in the first dialog. If the portal sent none,
  // the option is left out.
  auto druck = anfragen->Frage(Druckruf(eltern, titel, vorbereitet.Token, fd), kDruckMeldungen, abbruch);
  const DBusNachricht zweite = co_await druck;
  co_return Portalplan::DruckAntwort(zweite).Code == Portalplan::kErfolg;
}

}  // namespace

// An empty function is replaced by the memfd variant, so speicherdatei_ can be called without a
// check.
PortalDruck::PortalDruck(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern,
                         Speicher speicherdatei)
    : Portaldienst(std::move(verbindung), std::move(eltern), "velmor", Portalanfragen::kMaxOffen),
      speicherdatei_(speicherdatei ? std::move(speicherdatei) : Speicher(&PortalDruck::Speicherdatei)) {}

// Stricter than the file dialogs, which only ask for an open connection: the PDF travels as a
// descriptor, so the bus must be able to pass those, and the request path is built from the unique
// name.
bool PortalDruck::KannDrucken() const {
  return !Entsorgt() && verbindung_->Deskriptoren() && verbindung_->Name().has_value();
}

// A missing job throws at once, whereas the other refusals come back as finished tasks.
// Cancellation is tested first, so a cancelled call reports that even when printing is impossible.
base::Aufgabe<bool> PortalDruck::DruckeAsync(std::shared_ptr<Druckauftrag> auftrag, std::stop_token abbruch) {
  if (!auftrag)
    throw base::ArgumentNullFehler("auftrag");
  if (abbruch.stop_requested())
    return base::Aufgabe<bool>::Abgebrochen();
  if (!KannDrucken())
    return base::Aufgabe<bool>::Fehlgeschlagen(
        std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(kOhneDeskriptoren))));
  // The parent identifier is read once here, so both dialogs name the same window.
  return Drucke(anfragen_, speicherdatei_, Eltern(), std::move(auftrag), std::move(abbruch));
}

std::int32_t PortalDruck::Speicherdatei(const std::vector<std::uint8_t>& pdf) {
  // Close-on-exec keeps programs started by this process from inheriting the document.
  const int fd = Libc::MemfdCreate("velmor-druck", MFD_CLOEXEC);
  if (fd < 0)
    throw base::EaFehler("memfd_create ist gescheitert.");
  // A passed descriptor shares its file offset with this one. Without the rewind, a reader would
  // start behind the last byte and find nothing.
  if (!Libc::SchreibeAlles(fd, pdf.data(), pdf.size()) || Libc::Lseek(fd, 0, SEEK_SET) != 0) {
    // Nobody else has received the descriptor yet, so it must be closed before throwing.
    Libc::Close(fd);
    throw base::EaFehler("Die PDF liess sich nicht für das Druckportal ablegen.");
  }
  return fd;
}

// ---- Pipette ------------------------------------------------------------------------------------

PortalPipette::PortalPipette(std::shared_ptr<dbus::DBusVerbindung> verbindung, Elternfenster eltern)
    : Portaldienst(std::move(verbindung), std::move(eltern), "velmorfarbe", 1) {}

bool PortalPipette::KannWaehlen() const {
  return anfragen_->Erreichbar();
}

base::Aufgabe<std::optional<graphics::Color>> PortalPipette::WaehleAsync(std::stop_token abbruch) {
  using Ergebnis = base::Aufgabe<std::optional<graphics::Color>>;
  static constexpr Portalanfragen::Meldungen kMeldungen{kOhneBus, kOhneBus,
                                                        "Die Anfrage liess sich nicht an das Portal senden.",
                                                        "xdg-desktop-portal kann keine Farbe wählen ("};
  if (abbruch.stop_requested())
    return Ergebnis::Abgebrochen();
  if (!KannWaehlen())
    return Ergebnis::Fehlgeschlagen(
        std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(kOhneBus))));
  // The place for open requests is limited to one here. Testing it first turns a second click into
  // an empty result instead of the error for too many requests.
  if (anfragen_->Offen() > 0)
    return Ergebnis::Fertig(std::nullopt);
  Portalanfragen::Ruf ruf{Portalplan::kBildschirmfoto, "PickColor", "sa{sv}",
                          [eltern = Eltern()](DBusSchreiber& s, const std::string& token) {
                            s.String(eltern);
                            const auto feld = s.BeginneFeld(8);
                            Portalplan::Text(s, "handle_token", token);
                            s.BeendeFeld(feld);
                          },
                          std::nullopt};
  return anfragen_->Frage(ruf, kMeldungen, std::move(abbruch)).Dann([](DBusNachricht antwort) {
    const auto a = Portalplan::FarbAntwort(antwort);
    // A success without a readable colour entry leaves Farbe empty, so the caller sees the same
    // result as after a cancelled choice.
    return a.Code == Portalplan::kErfolg ? a.Farbe : std::nullopt;
  });
}

}  // namespace velmor::ui
