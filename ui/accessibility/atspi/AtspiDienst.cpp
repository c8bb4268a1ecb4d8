/*
 * Switches the link to the accessibility bus on and off and carries calls and events across it.
 * FrageStatus and Statussignal learn the two status flags, Schalte turns them into one on/off
 * state, VerbindeBarrierebus fetches the address and opens the connection, and Einbetten announces
 * the application there. Replies arrive later through callbacks, so these check an_, bus_,
 * verbindet_ and entsorgt_ again before acting. On every way down, bus_ is emptied before the old
 * connection is dealt with, so nested calls already see it as gone.
 */
#include "ui/accessibility/atspi/AtspiDienst.h"

#include <mutex>
#include <utility>

#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui {

using dbus::DBusArt;
using dbus::DBusNachricht;
using dbus::DBusVerbindung;

namespace {

constexpr std::string_view kBusDienst = "org.a11y.Bus";
constexpr std::string_view kBusPfad = "/org/a11y/bus";
constexpr std::string_view kRegistry = "org.a11y.atspi.Registry";
constexpr std::string_view kSocket = "org.a11y.atspi.Socket";
constexpr std::string_view kProperties = "org.freedesktop.DBus.Properties";
constexpr std::string_view kDaemon = "org.freedesktop.DBus";
// The arg0 condition narrows the signal to one bus name; otherwise each connection that comes or
// goes on the session bus would wake the process.
constexpr std::string_view kBesitzerregel =
    "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged',"
    "arg0='org.a11y.Bus'";

struct Laufende {
  std::mutex Sperre;
  std::shared_ptr<AtspiDienst> Dienst;
};

// The function-local static is created on first use, and the language makes that creation
// thread-safe.
Laufende& Lauf() {
  static Laufende l;
  return l;
}

}  // namespace

// The returned handler holds a weak reference to lebt_, which dies with the object, so a late
// reply does not touch a destroyed this. It does not extend the object's life, and it still runs
// after Dispose; handlers must check entsorgt_ where that matters.
template <class F>
auto AtspiDienst::Schwach(F f) {
  return [w = std::weak_ptr<bool>(lebt_), f = std::move(f)](auto&&... args) {
    if (w.lock())
      f(std::forward<decltype(args)>(args)...);
  };
}

AtspiDienst::AtspiDienst(std::shared_ptr<DBusVerbindung> sitzung, AtspiAnschluss::Verbinder verbinde,
                         AtspiAnschluss::Entferner entferne)
    : sitzung_(std::move(sitzung)), verbinde_(std::move(verbinde)), entferne_(std::move(entferne)) {
  if (!sitzung_)
    throw base::ArgumentNullFehler("sitzung");
  signale_.reserve(16);
  sitzungAbos_.push_back(sitzung_->Bereit().Abonniere(Schwach([this] { FrageStatus(); })));
  sitzungAbos_.push_back(
      sitzung_->Signal().Abonniere(Schwach([this](const DBusNachricht& m) { Statussignal(m); })));
  // The connection may have received its name before the subscription above existed, in which case
  // Bereit might not come again. If both paths fire, gestartet_ turns the second into a no-op.
  if (sitzung_->Name())
    FrageStatus();
}

AtspiDienst::~AtspiDienst() = default;

std::shared_ptr<AtspiDienst> AtspiDienst::Laufend() {
  auto& l = Lauf();
  std::lock_guard sperre(l.Sperre);
  return l.Dienst;
}

void AtspiDienst::SetzeLaufend(std::shared_ptr<AtspiDienst> dienst) {
  auto& l = Lauf();
  {
    std::lock_guard sperre(l.Sperre);
    // Swapping moves the previous service into the parameter, which is destroyed after the lock is
    // released, so its destructor never runs under the mutex.
    std::swap(l.Dienst, dienst);
  }
}

void AtspiDienst::RegistriereBeimHost() {
  auto a = std::make_shared<AtspiAnschluss>();
  a->Erzeuge = [](std::shared_ptr<DBusVerbindung> sitzung, AtspiAnschluss::Verbinder verbinde,
                  AtspiAnschluss::Entferner entferne) -> std::shared_ptr<IVerwerfbar> {
    auto d = std::make_shared<AtspiDienst>(std::move(sitzung), std::move(verbinde), std::move(entferne));
    SetzeLaufend(d);
    return d;
  };
  a->Fuege = [](const std::shared_ptr<Barrierebaum>& baum, std::function<double()> skala,
                std::function<std::int64_t()> ursprung) {
    // The running service is looked up on each call instead of being captured, so these functions
    // do nothing once it has been disposed.
    if (auto d = Laufend())
      d->Fuege(baum, std::move(skala), std::move(ursprung));
  };
  a->Entferne = [](const std::shared_ptr<Barrierebaum>& baum) {
    if (auto d = Laufend())
      d->Entferne(baum);
  };
  Anschluesse::Registriere(std::shared_ptr<const AtspiAnschluss>(std::move(a)));
}

// ---- Status ------------------------------------------------------------------------------------

void AtspiDienst::FrageStatus() {
  if (entsorgt_ || gestartet_)
    return;
  // The signal rules are sent before the values are queried. In the reverse order, a change
  // between the query and the rule would go unnoticed.
  gestartet_ = true;
  dbus::DBusSchreiber w;
  w.String(kStatusregel);
  sitzung_->Rufe(kDaemon, "/org/freedesktop/DBus", kDaemon, "AddMatch", "s", &w, nullptr);
  // Statussignale zählen nur vom Besitzer des Namens; er wird erfragt und dann verfolgt.
  w.SetzePosition(0);
  w.String(kBesitzerregel);
  sitzung_->Rufe(kDaemon, "/org/freedesktop/DBus", kDaemon, "AddMatch", "s", &w, nullptr);
  // The writer is rewound and filled again for each call, which relies on Rufe being finished with
  // the previous bytes when it returns.
  w.SetzePosition(0);
  w.String(kBusDienst);
  // If nobody owns the name, the reply is an error and besitzer_ stays empty; status signals are
  // then ignored until NameOwnerChanged names an owner.
  sitzung_->Rufe(kDaemon, "/org/freedesktop/DBus", kDaemon, "GetNameOwner", "s", &w,
                 Schwach([this](const DBusNachricht& m) {
                   if (m.Art == DBusArt::Rueckgabe && m.Signatur == "s")
                     besitzer_ = m.Leser().String();
                 }));
  FrageEigenschaft("IsEnabled", &AtspiDienst::isEnabled_);
  FrageEigenschaft("ScreenReaderEnabled", &AtspiDienst::screenReader_);
}

// The member pointer lets one reply handler serve both flags. Either is enough: IsEnabled false
// and ScreenReaderEnabled true still switches the bridge on.
void AtspiDienst::FrageEigenschaft(const char* name, bool AtspiDienst::*ziel) {
  dbus::DBusSchreiber w;
  w.String("org.a11y.Status");
  w.String(name);
  sitzung_->Rufe(kBusDienst, kBusPfad, kProperties, "Get", "ss", &w,
                 Schwach([this, ziel](const DBusNachricht& m) {
                   if (m.Art != DBusArt::Rueckgabe || m.Signatur != "v")
                     return;
                   auto l = m.Leser();
                   if (l.Signatur() != "b")
                     return;
                   this->*ziel = l.Bool();
                   Schalte(isEnabled_ || screenReader_);
                 }));
}

void AtspiDienst::Statussignal(const DBusNachricht& m) {
  if (entsorgt_)
    return;
  if (m.Mitglied == "NameOwnerChanged" && m.Absender == kDaemon && m.Schnittstelle == kDaemon &&
      m.Signatur == "sss") {
    auto l = m.Leser();
    if (l.String() != kBusDienst)
      return;
    (void)l.String();
    // The body holds the name, the old owner and the new owner, so the second string is skipped.
    // When the service disappears the new owner is empty, and its status signals no longer count.
    besitzer_ = l.String();
    return;
  }
  if (m.Pfad != kBusPfad || m.Mitglied != "PropertiesChanged" || m.Signatur != "sa{sv}as")
    return;
  // Nur der Besitzer des Statusdienstes darf schalten: sonst könnte jeder Teilnehmer des
  // Sitzungsbusses Arbeit auslösen oder einen laufenden Bildschirmleser abhängen.
  if (besitzer_.empty() || m.Absender != besitzer_ || m.Schnittstelle != kProperties)
    return;
  if (LiesStatus(m, isEnabled_, screenReader_))
    Schalte(isEnabled_ || screenReader_);
}

bool AtspiDienst::LiesStatus(const DBusNachricht& m, bool& isEnabled, bool& screenReader) {
  auto l = m.Leser();
  if (l.String() != "org.a11y.Status")
    return false;
  // The array states its length in bytes, and Feld returns the position where it ends. Each
  // dictionary entry starts on an 8-byte boundary, hence the alignment at the top of the loop.
  const auto ende = l.Feld(8);
  bool gelesen = false;
  while (l.Position() < ende) {
    l.Richte(8);
    const auto schluessel = l.String();
    const auto sig = l.SignaturRoh();
    const std::string_view s(reinterpret_cast<const char*>(sig.data()), sig.size());
    if (s == "b" && schluessel == "IsEnabled") {
      isEnabled = l.Bool();
      gelesen = true;
    } else if (s == "b" && schluessel == "ScreenReaderEnabled") {
      screenReader = l.Bool();
      gelesen = true;
    } else {
      // An unknown key or a value of another type has to be skipped in full, otherwise the next
      // key would be read from the middle of it. The signature is validated before it guides the
      // skipping.
      dbus::DBusSignatur::ValidiereEinen(s);
      std::size_t i = 0;
      l.UeberspringeEinen(s, i, 0);
    }
  }
  return gelesen;
}

void AtspiDienst::Schalte(bool an) {
  if (entsorgt_)
    return;
  // Being told "on" again is not always redundant: if the bus was lost or the address query
  // failed, neither bus_ nor verbindet_ is set, and the repeated signal starts a new attempt.
  if (an == an_ && (!an || bus_ || verbindet_))
    return;
  an_ = an;
  if (an)
    return VerbindeBarrierebus();
  DeaktiviereAlle();
  if (auto bus = std::move(bus_)) {
    // Ending the subscriptions first keeps the closing in Trenne from coming back as a lost
    // connection through Verloren.
    busAbos_.clear();
    Trenne(bus);
  }
}

void AtspiDienst::DeaktiviereAlle() {
  for (const auto& baum : objekte_.Baeume())
    if (baum->Aktiv())
      baum->Deaktiviere();
}

// ---- Barrierebus -------------------------------------------------------------------------------

void AtspiDienst::VerbindeBarrierebus() {
  // Blocks a second address query while one is under way. The reply clears it before looking at
  // the content, so a failed query can be repeated.
  verbindet_ = true;
  sitzung_->Rufe(
      kBusDienst, kBusPfad, "org.a11y.Bus", "GetAddress", "", nullptr,
      Schwach([this](const DBusNachricht& m) {
        verbindet_ = false;
        // The bridge may have been switched off or disposed while the reply was travelling, so the
        // address is used only if it is still wanted.
        if (m.Art != DBusArt::Rueckgabe || m.Signatur != "s" || !an_ || bus_ || entsorgt_)
          return;
        const auto adresse = m.Leser().String();
        auto bus = verbinde_ ? verbinde_(adresse) : nullptr;
        if (!bus)
          return;
        bus_ = bus;
        busAbos_.clear();
        busAbos_.push_back(bus->Bereit().Abonniere(Schwach([this] { Einbetten(); })));
        busAbos_.push_back(bus->Aufruf().Abonniere(Schwach([this](const DBusNachricht& a) { Aufruf(a); })));
        // The raw pointer serves purely as an identity for Verloren; a shared one would let the
        // connection's own subscription keep it alive.
        DBusVerbindung* roh = bus.get();
        busAbos_.push_back(bus->Zugemacht().Abonniere(Schwach([this, roh] { Verloren(roh); })));
        // Catches a connection that already had its name before Bereit was subscribed.
        if (bus->Name())
          Einbetten();
      }));
  // Ohne Sitzung (geschlossen) kommt keine Antwort.
  if (sitzung_->Geschlossen())
    verbindet_ = false;
}

void AtspiDienst::Einbetten() {
  if (!bus_ || !bus_->Name())
    return;
  // References to own objects contain the bus name, so the object service receives it before the
  // registry learns of the application.
  objekte_.SetzeBusname(*bus_->Name());
  dbus::DBusSchreiber w;
  w.Referenz(*bus_->Name(), AtspiUebersetzung::kWurzelpfad);
  const std::weak_ptr<DBusVerbindung> welcher = bus_;
  bus_->Rufe(kRegistry, AtspiUebersetzung::kWurzelpfad, kSocket, "Embed", "(so)", &w,
             Schwach([this, welcher](const DBusNachricht& m) {
               if (m.Art != DBusArt::Rueckgabe || m.Signatur != "(so)")
                 return;
               auto l = m.Leser();
               // The reply is a structure, which D-Bus aligns to 8 bytes; it names the object that
               // becomes the parent of the application root.
               l.Richte(8);
               auto bus = l.String();
               auto pfad = l.String();
               objekte_.SetzeEltern(std::move(bus), std::move(pfad));
             }));
}

void AtspiDienst::Aufruf(const DBusNachricht& m) {
  if (!bus_)
    return;
  // The local copy keeps the connection alive even if answering the call causes bus_ to be
  // cleared.
  const auto bus = bus_;
  if (!objekte_.Beantworte(m, *bus))
    bus->Fehler(m, "org.freedesktop.DBus.Error.UnknownObject", "Unbekanntes Objekt: " + m.Pfad.value_or(""));
}

void AtspiDienst::Sende(const Barrierebaum::StandRef& stand, const Barrierebaum::EreignisListe& ereignisse) {
  if (!bus_ || !stand)
    return;
  const auto bus = bus_;
  signale_.clear();
  for (const auto& e : ereignisse)
    AtspiUebersetzung::Signale(*stand, e, signale_);
  const std::string busname = bus->Name().value_or("");
  for (const auto& s : signale_) {
    // For ChildrenChanged, Detail2 carries a node id instead of a number for the body. With Quelle
    // 3 and Detail2 7, the body gets 0 and the variant refers to node 7; with Detail2 0 it refers
    // to node 3 itself.
    const bool kinder = s.Name == "ChildrenChanged";
    schreiber_.SetzePosition(0);
    schreiber_.String(s.Detail);
    // The signature declares signed integers, but both kinds take the same four bytes: -1 is
    // written as 0xFFFFFFFF and read back as -1.
    schreiber_.UInt32(static_cast<std::uint32_t>(s.Detail1));
    schreiber_.UInt32(static_cast<std::uint32_t>(kinder ? 0 : s.Detail2));
    if (kinder) {
      schreiber_.Signatur("(so)");
      schreiber_.Referenz(busname, AtspiUebersetzung::Pfad(s.Detail2 != 0 ? s.Detail2 : s.Quelle));
    } else if (s.Text) {
      schreiber_.VarianteString(*s.Text);
    } else {
      schreiber_.VarianteInt32(0);
    }
    // Opens and closes the array at once: the a{sv} at the end of the signature must be present
    // even without entries.
    schreiber_.BeendeFeld(schreiber_.BeginneFeld(8));
    bus->SendeSignal(AtspiUebersetzung::Pfad(s.Quelle), s.Schnittstelle, s.Name, "siiva{sv}", &schreiber_);
  }
}

void AtspiDienst::Verloren(DBusVerbindung* verbindung) {
  // A late close notice from an earlier connection must not tear down its successor.
  if (!bus_ || bus_.get() != verbindung)
    return;
  // an_ stays true here, so the next status signal or newly added window can connect again.
  auto bus = std::move(bus_);
  DeaktiviereAlle();
  if (entferne_)
    entferne_(*bus);
  // Die Abonnements des Busses enden erst nach seinem Zugemacht, nicht mitten darin.
  auto abos = std::move(busAbos_);
  busAbos_.clear();
  (void)abos;
}

void AtspiDienst::Trenne(const std::shared_ptr<DBusVerbindung>& verbindung) {
  // Signing off needs a named, open connection and has to precede Schliesse. No reply is awaited.
  if (verbindung->Name() && !verbindung->Geschlossen()) {
    dbus::DBusSchreiber w;
    w.Referenz(*verbindung->Name(), AtspiUebersetzung::kWurzelpfad);
    verbindung->Rufe(kRegistry, AtspiUebersetzung::kWurzelpfad, kSocket, "Unembed", "(so)", &w, nullptr);
  }
  if (entferne_)
    entferne_(*verbindung);
  verbindung->Schliesse(nullptr);
}

// ---- Fenster -----------------------------------------------------------------------------------

void AtspiDienst::Fuege(std::shared_ptr<Barrierebaum> baum, AtspiObjekte::Skala skala,
                        AtspiObjekte::Ursprung ursprung) {
  if (!baum || entsorgt_ || abos_.count(baum.get()))
    return;
  if (!objekte_.Fuege(baum, std::move(skala), std::move(ursprung)))
    return;
  auto abo = baum->Ereignisse().Abonniere(
      Schwach([this](const Barrierebaum::StandRef& stand, const Barrierebaum::EreignisListe& liste) {
        Sende(stand, liste);
      }));
  // The key is taken before baum is moved into the map. The entry owns the tree, so the address
  // cannot be reused while it serves as a key.
  const auto* schluessel = baum.get();
  abos_.emplace(schluessel, std::make_pair(std::move(baum), std::move(abo)));
  // A window that arrives while the bridge is on but has no bus starts the connection itself.
  if (an_ && !bus_ && !verbindet_)
    VerbindeBarrierebus();
}

void AtspiDienst::Entferne(const std::shared_ptr<Barrierebaum>& baum) {
  const auto it = abos_.find(baum.get());
  if (it == abos_.end())
    return;
  // Moving the entry out keeps the tree alive to the end of the function, and erasing it first
  // means a nested call finds nothing left to remove.
  auto eintrag = std::move(it->second);
  abos_.erase(it);
  eintrag.second.Beende();
  objekte_.Entferne(baum.get());
}

void AtspiDienst::Dispose() {
  if (entsorgt_)
    return;
  // Set before the teardown, so callbacks triggered by it return early and a second Dispose does
  // nothing.
  entsorgt_ = true;
  for (auto& [schluessel, eintrag] : abos_)
    eintrag.second.Beende();
  abos_.clear();
  if (auto bus = std::move(bus_)) {
    busAbos_.clear();
    Trenne(bus);
  }
  sitzungAbos_.clear();
  sitzung_->Schliesse(nullptr);
  auto& l = Lauf();
  std::shared_ptr<AtspiDienst> alt;
  {
    std::lock_guard sperre(l.Sperre);
    // A service that has since replaced this one stays registered. The reference moves to alt,
    // declared outside the block, so it is released after the lock.
    if (l.Dienst.get() == this)
      alt = std::move(l.Dienst);
  }
}

}  // namespace velmor::ui
