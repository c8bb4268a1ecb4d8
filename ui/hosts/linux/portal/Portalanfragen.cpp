/*
 * Sends requests to the desktop portal and turns their two-stage answers into one task. Frage
 * registers an entry under the expected request path and then makes the call; the reply merely
 * confirms the path and the sender, and the later Response signal carries the result. Errors,
 * cancellation, a closed connection and Dispose end an entry early. Whichever comes first takes
 * the entry out of the shared map, and latecomers find nothing there.
 */
#include "ui/hosts/linux/portal/Portalanfragen.h"

#include <utility>
#include <vector>

#include "base/Fehler.h"
#include "ui/hosts/linux/portal/Portalplan.h"

namespace velmor::ui {

using dbus::DBusArt;
using dbus::DBusNachricht;
using dbus::DBusSchreiber;
using dbus::DBusVerbindung;

namespace {

std::exception_ptr Fehler(std::string_view meldung) {
  return std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(meldung)));
}

}  // namespace

// Shared so that callbacks can hold it weakly: one that fires after the owner is gone fails to
// lock and does nothing.
struct Portalanfragen::Zustand : std::enable_shared_from_this<Zustand> {
  struct Eintrag {
    // Identifies the request for its whole life, whereas its key in offen changes if the portal
    // names another path.
    std::uint64_t nummer = 0;
    base::AufgabenQuelle<DBusNachricht> quelle;
    // Der eindeutige Name, der den Aufruf beantwortet hat; nur er darf Response senden.
    std::optional<std::string> portal;
    // Copied text, since the connection may close long after Frage has returned and its messages
    // are gone.
    std::string ohneBus;
    // Held by pointer because a stop_callback cannot be moved, while entries are moved in and out
    // of the map.
    std::unique_ptr<std::stop_callback<std::function<void()>>> bindung;
  };

  std::shared_ptr<DBusVerbindung> verbindung;
  std::string praefix;
  std::size_t hoechstens;
  std::weak_ptr<Dispatcher> dispatcher;
  std::map<std::string, Eintrag> offen;
  std::uint32_t zaehler = 0;
  std::uint64_t naechste = 0;
  bool entsorgt = false;
  base::Abonnement signal, zu;

  std::map<std::string, Eintrag>::iterator Finde(std::uint64_t nummer) {
    for (auto it = offen.begin(); it != offen.end(); ++it)
      if (it->second.nummer == nummer)
        return it;
    return offen.end();
  }

  // Nimmt den Eintrag heraus; seine Bindung an den Abbruch endet erst nach dem Austragen.
  Eintrag Nimm(std::map<std::string, Eintrag>::iterator it) {
    Eintrag e = std::move(it->second);
    offen.erase(it);
    return e;
  }

  void HoereAuf(const std::string& pfad) {
    DBusSchreiber s;
    s.String(Portalplan::Regel(pfad));
    verbindung->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", "s",
                     &s, nullptr);
  }

  // Handles the reply to the call itself, which is not yet the result. A missing entry means the
  // request has already ended.
  void Antwort(std::uint64_t nummer, const std::string& erwartet, const std::string& fehlerAntwort,
               const DBusNachricht& m) {
    const auto it = Finde(nummer);
    if (it == offen.end())
      return;
    if (m.Art == DBusArt::Fehler) {
      auto e = Nimm(it);
      // Appends the closing bracket, so fehlerAntwort has to end with the opening one.
      e.quelle.VersucheSetzeFehler(Fehler(std::string(fehlerAntwort) + m.Fehlername.value_or("") + ")."));
      return;
    }
    if (m.Art != DBusArt::Rueckgabe || m.Signatur != "o")
      return;
    std::string pfad;
    try {
      pfad = m.Leser().String();
    } catch (const dbus::DBusFormatException&) {
      return;
    }
    // Recorded before the path check, because the usual case returns right there and Signal drops
    // a Response while no sender is known.
    it->second.portal = m.Absender;
    if (pfad == erwartet || it->first == pfad || it->second.quelle.IstFertig())
      return;
    // The path belongs to another request. emplace would not replace that entry, and the one taken
    // out would be lost.
    if (offen.contains(pfad))
      return;
    // Moves the entry to the path the portal really uses: stored under a/x1 with a reply naming
    // a/y, it becomes a/y, keeps its number and needs a match rule of its own.
    auto e = Nimm(it);
    offen.emplace(pfad, std::move(e));
    HoereAuf(pfad);
  }

  void Signal(const DBusNachricht& m) {
    if (m.Art != DBusArt::Signal || m.Schnittstelle != Portalplan::kAnfrage || m.Mitglied != "Response" ||
        !m.Pfad)
      return;
    const auto it = offen.find(*m.Pfad);
    if (it == offen.end())
      return;
    // Vor der Antwort auf den Aufruf kennt niemand den Absender; derselbe Absender schickt seine
    // Nachrichten in Reihenfolge, also ist ein so frühes Response nie das echte.
    if (!it->second.portal || m.Absender != it->second.portal)
      return;
    auto e = Nimm(it);
    DBusNachricht kopie = m;
    kopie.Behalte();
    e.quelle.VersucheSetzeErgebnis(std::move(kopie));
  }

  void Abbrechen(std::uint64_t nummer) {
    const auto it = Finde(nummer);
    // If the task already has an outcome, the attempt fails and no Close is sent.
    if (it == offen.end() || !it->second.quelle.VersucheSetzeAbgebrochen())
      return;
    // Copied first, since Nimm erases the key that it->first refers to.
    const std::string pfad = it->first;
    auto e = Nimm(it);
    Schliesse(*verbindung, pfad);
  }

  void AlleAbbrechen(bool alsFehler) {
    // Empties the map before completing anything, so code reacting to a finished task can change
    // offen without disturbing this loop. clear is needed because a moved-from map has no
    // guaranteed content.
    auto alle = std::move(offen);
    offen.clear();
    for (auto& [pfad, e] : alle) {
      if (alsFehler)
        e.quelle.VersucheSetzeFehler(Fehler(e.ohneBus));
      else
        e.quelle.VersucheSetzeAbgebrochen();
    }
  }
};

Portalanfragen::Portalanfragen(std::shared_ptr<DBusVerbindung> verbindung, std::string praefix,
                               std::size_t hoechstens)
    : zustand_(std::make_shared<Zustand>()) {
  if (!verbindung)
    throw base::ArgumentNullFehler("verbindung");
  auto& z = *zustand_;
  z.verbindung = std::move(verbindung);
  z.praefix = std::move(praefix);
  z.hoechstens = hoechstens;
  z.dispatcher = Dispatcher::Aktuell();
  // The state owns the connection, so a strong capture in the connection's handlers would form a
  // cycle.
  std::weak_ptr<Zustand> schwach = zustand_;
  z.signal = z.verbindung->Signal().Abonniere([schwach](const DBusNachricht& m) {
    if (auto s = schwach.lock())
      s->Signal(m);
  });
  // Eine geschlossene Verbindung beantwortet nichts mehr: wer wartet, bekäme sonst nie ein Ende.
  z.zu = z.verbindung->Zugemacht().Abonniere([schwach] {
    if (auto s = schwach.lock())
      s->AlleAbbrechen(true);
  });
}

bool Portalanfragen::Erreichbar() const noexcept {
  // A name is required because Frage builds the request path from it.
  return !zustand_->entsorgt && !zustand_->verbindung->Geschlossen() &&
         zustand_->verbindung->Name().has_value();
}

std::size_t Portalanfragen::Offen() const noexcept {
  return zustand_->offen.size();
}

bool Portalanfragen::Entsorgt() const noexcept {
  return zustand_->entsorgt;
}

std::vector<std::string> Portalanfragen::Pfade() const {
  std::vector<std::string> pfade;
  for (const auto& [pfad, e] : zustand_->offen)
    pfade.push_back(pfad);
  return pfade;
}

void Portalanfragen::Schliesse(DBusVerbindung& verbindung, const std::string& pfad) {
  verbindung.Rufe(Portalplan::kBus, pfad, Portalplan::kAnfrage, "Close", "", nullptr, nullptr);
}

// Takes over the descriptor in ruf: the early exits close it, otherwise it goes along with the
// call. A caller closing it too would close it twice on those exits.
base::Aufgabe<DBusNachricht> Portalanfragen::Frage(const Ruf& ruf, const Meldungen& meldungen,
                                                   std::stop_token abbruch) {
  auto& z = *zustand_;
  std::vector<std::int32_t> fds;
  if (ruf.deskriptor)
    fds.push_back(*ruf.deskriptor);
  if (abbruch.stop_requested()) {
    z.verbindung->SchliesseAlle(fds);
    return base::Aufgabe<DBusNachricht>::Abgebrochen();
  }
  // With hoechstens at 3 and three requests open, the fourth fails with zuViele; an unreachable
  // bus is reported first.
  if (!Erreichbar() || z.offen.size() >= z.hoechstens) {
    z.verbindung->SchliesseAlle(fds);
    return base::Aufgabe<DBusNachricht>::Fehlgeschlagen(
        Fehler(Erreichbar() ? meldungen.zuViele : meldungen.ohneBus));
  }
  // With prefix p the first token is p1. The counter can wrap, hence the check for a path still in
  // use.
  const std::string token = z.praefix + std::to_string(++z.zaehler);
  const std::string pfad = Portalplan::Anfragepfad(*z.verbindung->Name(), token);
  if (z.offen.contains(pfad)) {
    z.verbindung->SchliesseAlle(fds);
    return base::Aufgabe<DBusNachricht>::Fehlgeschlagen(Fehler(meldungen.zuViele));
  }
  const std::uint64_t nummer = ++z.naechste;
  // Entry and match rule come before the call, so that an answer arriving early already finds
  // them.
  auto& eintrag = z.offen[pfad];
  eintrag.nummer = nummer;
  eintrag.ohneBus = std::string(meldungen.ohneBus);
  // Taken now, because the entry may be gone once the call has been made.
  auto aufgabe = eintrag.quelle.Aufgabe();
  z.HoereAuf(pfad);

  DBusSchreiber koerper;
  if (ruf.koerper)
    ruf.koerper(koerper, token);
  std::weak_ptr<Zustand> schwach = zustand_;
  const std::string fehlerAntwort(meldungen.fehlerAntwort);
  const auto gesendet = z.verbindung->Rufe(
      Portalplan::kBus, Portalplan::kPfad, ruf.schnittstelle, ruf.methode, ruf.signatur, &koerper,
      [schwach, nummer, pfad, fehlerAntwort](const DBusNachricht& m) {
        if (auto s = schwach.lock())
          s->Antwort(nummer, pfad, fehlerAntwort, m);
      },
      fds);
  if (gesendet == 0) {
    // Looked up again by number: if the connection closed during sending, the entry may have been
    // ended already.
    if (auto it = z.Finde(nummer); it != z.offen.end()) {
      auto e = z.Nimm(it);
      e.quelle.VersucheSetzeFehler(Fehler(meldungen.nichtGesendet));
    }
    return aufgabe;
  }
  if (abbruch.stop_possible()) {
    auto it = z.Finde(nummer);
    if (it != z.offen.end()) {
      std::weak_ptr<Dispatcher> dispatcher = z.dispatcher;
      // Remembered now to tell "never had a dispatcher" from "dispatcher has ended". In the first
      // case the cancellation runs directly on the stopping thread; in the second it is dropped.
      // With a live dispatcher it is posted, so that offen is changed there.
      const bool mitDispatcher = !z.dispatcher.expired();
      it->second.bindung = std::make_unique<std::stop_callback<std::function<void()>>>(
          abbruch, std::function<void()>([schwach, nummer, dispatcher, mitDispatcher]() noexcept {
            auto arbeit = [schwach, nummer] {
              if (auto s = schwach.lock())
                s->Abbrechen(nummer);
            };
            if (!mitDispatcher) {
              arbeit();
              return;
            }
            try {
              if (auto d = dispatcher.lock())
                d->Post(DispatcherPrioritaet::Normal, std::move(arbeit));
            } catch (...) {
              // Ein beendeter Dispatcher hat auch keine Anfragen mehr, die abzubrechen wären.
            }
          }));
    }
  }
  return aufgabe;
}

void Portalanfragen::Dispose() {
  auto& z = *zustand_;
  if (z.entsorgt)
    return;
  // Set before cancelling, so that code reacting to a cancelled task cannot start a new request:
  // Erreichbar already says no. A second Dispose returns above.
  z.entsorgt = true;
  z.signal = {};
  z.zu = {};
  z.AlleAbbrechen(false);
}

}  // namespace velmor::ui
