/*
 * Offers tray icons over D-Bus as StatusNotifierItem objects with a dbusmenu menu. Each icon gets
 * a bus name of its own and is registered with the watcher as soon as both exist, whichever comes
 * first. Incoming calls pass through BehandleAufruf, which finds the icon, checks method and
 * signature and hands over to Behandle. Clicks are carried out only for callers with the expected
 * user id; while the bus looks that up, the call waits and is later handled again from the start.
 * Almost all outgoing bodies share schreiber_, which must be set back to position 0 before a new
 * body.
 */
#include "ui/hosts/linux/taskleiste/SniTaskleiste.h"

#include <algorithm>
#include <stdexcept>

#include "base/Fehler.h"
#include "ui/hosts/linux/Libc.h"

namespace velmor::ui {

using dbus::DBusArt;
using dbus::DBusFormatException;
using dbus::DBusLeser;
using dbus::DBusNachricht;

namespace {

constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPfad = "/org/freedesktop/DBus";
constexpr const char* kWatcher = "org.kde.StatusNotifierWatcher";
constexpr const char* kItemPfad = "/StatusNotifierItem";
constexpr const char* kItem = "org.kde.StatusNotifierItem";
constexpr const char* kMenuePfad = "/MenuBar";
constexpr const char* kMenue = "com.canonical.dbusmenu";
constexpr const char* kEigenschaften = "org.freedesktop.DBus.Properties";
constexpr const char* kUngueltig = "org.freedesktop.DBus.Error.InvalidArgs";

// These tables decide what GetAll lists and which names Get accepts. SchreibeEigenschaft handles
// the last name of each in its final else, so a new name needs a branch of its own there.
constexpr std::string_view kItemEigenschaften[] = {
    "Category",          "Id",       "Title",      "Status",
    "WindowId",          "IconName", "IconPixmap", "OverlayIconName",
    "AttentionIconName", "ToolTip",  "ItemIsMenu", "Menu"};
constexpr std::string_view kMenueEigenschaften[] = {"Version", "TextDirection", "Status", "IconThemePath"};
constexpr std::string_view kEintragEigenschaften[] = {"type",        "label",        "enabled",
                                                      "toggle-type", "toggle-state", "children-display"};

// erwartet is compared with the whole signature of the call before Behandle runs, so the argument
// types are settled by the time they are read.
struct Methode {
  const char* pfad;  // nullptr: beide Pfade
  const char* schnittstelle;
  const char* mitglied;
  const char* erwartet;
};

// Behandle answers whatever reaches its end as AboutToShowGroup; a method added here without a
// branch there would get that reply.
constexpr Methode kMethoden[] = {
    {nullptr, kEigenschaften, "Get", "ss"},         {nullptr, kEigenschaften, "GetAll", "s"},
    {kItemPfad, kItem, "Activate", "ii"},           {kItemPfad, kItem, "SecondaryActivate", "ii"},
    {kItemPfad, kItem, "ContextMenu", "ii"},        {kItemPfad, kItem, "Scroll", "is"},
    {kMenuePfad, kMenue, "GetLayout", "iias"},      {kMenuePfad, kMenue, "GetGroupProperties", "aias"},
    {kMenuePfad, kMenue, "GetProperty", "is"},      {kMenuePfad, kMenue, "Event", "isvu"},
    {kMenuePfad, kMenue, "EventGroup", "a(isvu)"},  {kMenuePfad, kMenue, "AboutToShow", "i"},
    {kMenuePfad, kMenue, "AboutToShowGroup", "ai"},
};

// Compares two menu trees including order and submenus. GetLayout raises the revision only when
// this returns false.
bool Gleich(const std::vector<NativerMenueeintrag>& a, const std::vector<NativerMenueeintrag>& b) {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto& x = a[i];
    const auto& y = b[i];
    if (x.Id != y.Id || x.Beschriftung != y.Beschriftung || x.IstTrenner != y.IstTrenner ||
        x.Aktiviert != y.Aktiviert || x.Ankreuzbar != y.Ankreuzbar || x.Angekreuzt != y.Angekreuzt ||
        !Gleich(x.Eintraege, y.Eintraege))
      return false;
  }
  return true;
}

// Collects ids depth first, each parent before its children.
void AlleIds(const std::vector<NativerMenueeintrag>& eintraege, std::vector<std::int32_t>& ids) {
  for (const auto& e : eintraege) {
    ids.push_back(e.Id);
    AlleIds(e.Eintraege, ids);
  }
}

// Reads the 32 bits unsigned and reinterprets them: 0xFFFFFFFF becomes -1, which GetLayout takes
// as unlimited depth.
std::int32_t Int32(DBusLeser& l) {
  return static_cast<std::int32_t>(l.UInt32());
}

}  // namespace

// The subscriptions come first. If the connection already has its unique name, Frage runs at once;
// otherwise the Bereit event triggers it later. Without eigeneUid, the user id of this process
// applies.
SniTaskleiste::SniTaskleiste(dbus::DBusVerbindung& verbindung, std::uint32_t prozessnummer,
                             std::optional<std::uint32_t> eigeneUid)
    : verbindung_(verbindung),
      prozessnummer_(prozessnummer),
      eigeneUid_(eigeneUid.value_or(static_cast<std::uint32_t>(Libc::Getuid()))) {
  abos_.push_back(verbindung_.Aufruf().Abonniere([this](const DBusNachricht& m) { BehandleAufruf(m); }));
  abos_.push_back(verbindung_.Signal().Abonniere([this](const DBusNachricht& m) { Signal(m); }));
  abos_.push_back(verbindung_.Bereit().Abonniere([this] { Frage(); }));
  if (verbindung_.Name())
    Frage();
}

SniTaskleiste::~SniTaskleiste() {
  try {
    Dispose();
  } catch (...) {
    // Ein Abbau wirft nicht; der Bus gibt die Namen mit der Verbindung ohnehin frei.
  }
}

void SniTaskleiste::Dispose() {
  if (entsorgt_)
    return;
  for (const auto& [symbol, eintrag] : symbole_) {
    // A name that was never requested, because the bus was not ready, does not have to be released
    // either.
    if (!eintrag.Angefragt)
      continue;
    schreiber_.SetzePosition(0);
    schreiber_.String(eintrag.Name);
    verbindung_.Rufe(kBus, kBusPfad, kBus, "ReleaseName", "s", &schreiber_, nullptr);
  }
  symbole_.clear();
  wartend_.clear();
  wartendGesamt_ = 0;
  // entsorgt_ turns further calls on this object into no-ops. The shared flag cleared next reaches
  // callbacks that still wait for a bus reply and have captured this.
  entsorgt_ = true;
  *lebt_ = false;
  abos_.clear();
}

// The unique name exists only after the bus has answered Hello; before that, nothing may be
// requested or signalled.
bool SniTaskleiste::Bereit() const noexcept {
  return !entsorgt_ && !verbindung_.Geschlossen() && verbindung_.Name().has_value();
}

const SniTaskleiste::Eintrag* SniTaskleiste::Finde(const std::shared_ptr<TrayIcon>& symbol) const noexcept {
  for (const auto& [s, e] : symbole_)
    if (s == symbol)
      return &e;
  return nullptr;
}

void SniTaskleiste::Frage() {
  if (!Bereit())
    return;
  // Symbole, die vor der Antwort auf Hello kamen, bekommen jetzt ihren Namen.
  for (auto& [symbol, eintrag] : symbole_)
    FordereNamen(eintrag);
  // The match rule goes out before the question about the owner. A watcher that starts in between
  // is then reported by the signal; the other way round it could be missed.
  schreiber_.SetzePosition(0);
  schreiber_.String(
      "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',member='NameOwnerChanged'"
      ","
      "arg0='org.kde.StatusNotifierWatcher'");
  verbindung_.Rufe(kBus, kBusPfad, kBus, "AddMatch", "s", &schreiber_, nullptr);
  schreiber_.SetzePosition(0);
  schreiber_.String(kWatcher);
  verbindung_.Rufe(kBus, kBusPfad, kBus, "NameHasOwner", "s", &schreiber_,
                   [this, lebt = lebt_](const DBusNachricht& m) {
                     // lebt is tested first, since the reply can arrive after this object is gone.
                     // An error reply leaves watcherDa_ as it was.
                     if (!*lebt || m.Art != DBusArt::Rueckgabe || m.Signatur != "b")
                       return;
                     auto l = m.Leser();
                     SetzeWatcher(l.Bool());
                   });
}

// Runs whenever the watcher appears, so after a restart of the panel all icons are registered
// again. Icons without a requested name are left out; they would not be reachable under it.
void SniTaskleiste::SetzeWatcher(bool da) {
  watcherDa_ = da;
  if (!da)
    return;
  for (const auto& [symbol, eintrag] : symbole_)
    if (eintrag.Angefragt)
      MeldeBeimWatcher(eintrag);
}

void SniTaskleiste::MeldeBeimWatcher(const Eintrag& eintrag) {
  schreiber_.SetzePosition(0);
  schreiber_.String(eintrag.Name);
  verbindung_.Rufe(kWatcher, "/StatusNotifierWatcher", kWatcher, "RegisterStatusNotifierItem", "s",
                   &schreiber_, nullptr);
}

// Angefragt ensures that a name is requested once, although both Zeige and Frage come through
// here. If the bus is not ready, nothing changes and Frage catches up later.
void SniTaskleiste::FordereNamen(Eintrag& eintrag) {
  if (eintrag.Angefragt || !Bereit())
    return;
  eintrag.Angefragt = true;
  schreiber_.SetzePosition(0);
  schreiber_.String(eintrag.Name);
  schreiber_.UInt32(4);
  verbindung_.Rufe(kBus, kBusPfad, kBus, "RequestName", "su", &schreiber_, nullptr);
}

void SniTaskleiste::Signal(const DBusNachricht& m) {
  // Only the bus itself may report a change of owner; the same signal from another sender is
  // ignored.
  if (m.Absender != kBus || m.Schnittstelle != kBus || m.Mitglied != "NameOwnerChanged" ||
      m.Signatur != "sss")
    return;
  auto l = m.Leser();
  const auto name = l.String();
  // Skips the previous owner. The reader works in sequence, so the field must be read to reach the
  // new owner, which is empty when the watcher has gone.
  l.String();
  const auto neu = l.String();
  if (name == kWatcher)
    SetzeWatcher(!neu.empty());
}

void SniTaskleiste::SendeSignal(const char* pfad, const char* schnittstelle, const char* mitglied) {
  if (Bereit())
    verbindung_.SendeSignal(pfad, schnittstelle, mitglied, "", nullptr);
}

// Turns premultiplied 32-bit pixels into the byte order A, R, G, B with plain colour values,
// shrinking large pictures by picking the nearest pixel. A missing or empty picture leaves no
// pixels and size 0.
void SniTaskleiste::Wandle(const graphics::BitmapSource* bild, std::vector<std::uint8_t>& pixel,
                           std::int32_t& breite, std::int32_t& hoehe) {
  pixel.clear();
  breite = hoehe = 0;
  if (!bild || bild->PixelWidth() <= 0 || bild->PixelHeight() <= 0)
    return;
  const std::int64_t w = bild->PixelWidth(), h = bild->PixelHeight();
  const std::int64_t laengere = std::max(w, h);
  std::int64_t nw = w, nh = h;
  if (laengere > kMaxSeite) {
    // Scales the longer side to kMaxSeite and keeps the proportions: with a limit of 64, 256x100
    // becomes 64x25. A very narrow picture such as 1000x1 would come to 0, so at least 1 remains.
    nw = std::max<std::int64_t>(1, w * kMaxSeite / laengere);
    nh = std::max<std::int64_t>(1, h * kMaxSeite / laengere);
  }
  const auto& quelle = bild->Pixels();
  pixel.resize(static_cast<std::size_t>(nw * nh * 4));
  std::size_t o = 0;
  for (std::int64_t i = 0; i < nh; ++i) {
    // Picks the source row for target row i: from 100 rows to 25, row 3 reads row 12.
    const std::int64_t y = std::min(h * i / nh, h - 1);
    for (std::int64_t j = 0; j < nw; ++j) {
      const std::int64_t x = std::min(w * j / nw, w - 1);
      const std::uint32_t p = quelle[static_cast<std::size_t>(y * w + x)];
      const std::uint32_t a = p >> 24;
      if (a == 0) {
        pixel[o] = pixel[o + 1] = pixel[o + 2] = pixel[o + 3] = 0;
      } else {
        // Undoes the multiplication by alpha, with rounding: alpha 128 and colour 64 give (16320 +
        // 64) / 128 = 128. A colour larger than its alpha would exceed 255 and is capped. Alpha 0
        // is handled above, as it would divide by zero.
        const auto zurueck = [a](std::uint32_t c) {
          return static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
        };
        pixel[o] = static_cast<std::uint8_t>(a);
        pixel[o + 1] = zurueck((p >> 16) & 0xFF);
        pixel[o + 2] = zurueck((p >> 8) & 0xFF);
        pixel[o + 3] = zurueck(p & 0xFF);
      }
      o += 4;
    }
  }
  breite = static_cast<std::int32_t>(nw);
  hoehe = static_cast<std::int32_t>(nh);
}

void SniTaskleiste::Uebernimm(Eintrag& e, const TrayIcon& symbol) {
  // Compares the picture object, not its contents, so the costly conversion runs only when a
  // different picture is set.
  if (symbol.Bild != e.Bild) {
    e.Bild = symbol.Bild;
    Wandle(e.Bild.get(), e.Pixel, e.PixelBreite, e.PixelHoehe);
  }
  e.Text = symbol.Text;
  e.Menue = symbol.Menue;
}

// Adds an unknown icon or updates a known one, recognised by its pointer. Only fields that differ
// are announced, so repeated calls without changes send nothing.
void SniTaskleiste::Zeige(const std::shared_ptr<TrayIcon>& symbol) {
  if (!symbol)
    throw base::ArgumentNullFehler("symbol");
  if (entsorgt_ || verbindung_.Geschlossen())
    return;
  for (auto& [s, e] : symbole_) {
    if (s != symbol)
      continue;
    // Uebernimm overwrites the entry, so the old values are kept to decide afterwards which
    // signals are due.
    const auto altesBild = e.Bild;
    const auto alterText = e.Text;
    const auto altesMenue = e.Menue;
    Uebernimm(e, *symbol);
    if (e.Bild != altesBild)
      SendeSignal(kItemPfad, kItem, "NewIcon");
    if (e.Text != alterText) {
      SendeSignal(kItemPfad, kItem, "NewTitle");
      SendeSignal(kItemPfad, kItem, "NewToolTip");
    }
    if (e.Menue != altesMenue) {
      // The revision rises even if the bus is not ready, so a later GetLayout reports the new
      // state. The 0 sent with the signal is the menu root, meaning the whole layout is to be
      // fetched again.
      ++e.Revision;
      if (Bereit()) {
        schreiber_.SetzePosition(0);
        schreiber_.UInt32(e.Revision);
        schreiber_.UInt32(0);
        verbindung_.SendeSignal(kMenuePfad, kMenue, "LayoutUpdated", "ui", &schreiber_);
      }
    }
    return;
  }
  // Beyond the limit the icon is dropped without an error; the caller is not told.
  if (symbole_.size() >= kMaxSymbole)
    return;
  Eintrag e;
  // With process number 1234 and counter 2 the name is org.kde.StatusNotifierItem-1234-2. The
  // counter keeps rising, so a removed icon's name is not handed out again.
  e.Name =
      std::string(kItem) + "-" + std::to_string(prozessnummer_) + "-" + std::to_string(naechsteNummer_++);
  Uebernimm(e, *symbol);
  symbole_.emplace_back(symbol, std::move(e));
  auto& neu = symbole_.back().second;
  FordereNamen(neu);
  // The name is requested before the registration goes out. If the watcher is not known yet,
  // SetzeWatcher registers the icon later.
  if (neu.Angefragt && watcherDa_)
    MeldeBeimWatcher(neu);
}

void SniTaskleiste::Entferne(const std::shared_ptr<TrayIcon>& symbol) {
  if (!symbol)
    throw base::ArgumentNullFehler("symbol");
  const auto it =
      std::find_if(symbole_.begin(), symbole_.end(), [&](const Symbol& s) { return s.first == symbol; });
  if (it == symbole_.end())
    return;
  const bool angefragt = it->second.Angefragt;
  // Erasing destroys the entry, so the name is copied for the release below.
  const std::string name = it->second.Name;
  symbole_.erase(it);
  if (angefragt && !verbindung_.Geschlossen()) {
    schreiber_.SetzePosition(0);
    schreiber_.String(name);
    verbindung_.Rufe(kBus, kBusPfad, kBus, "ReleaseName", "s", &schreiber_, nullptr);
  }
}

// ---- Aufrufe --------------------------------------------------------------------------------

SniTaskleiste::Symbol* SniTaskleiste::SymbolFuer(const DBusNachricht& m) {
  // The bus name addressed by the caller selects the icon, since all icons share the same object
  // path.
  for (auto& s : symbole_)
    if (m.Ziel && s.second.Name == *m.Ziel)
      return &s;
  // A call to our unique name or without a destination does not say which icon is meant, so it is
  // accepted only when there is exactly one.
  if (symbole_.size() == 1 && (!m.Ziel || m.Ziel == verbindung_.Name()))
    return &symbole_.front();
  return nullptr;
}

// Decides whether the sender may trigger actions. A known sender is answered from benutzer_; an
// unknown one puts the call into wartend_ and yields Offen, in which case the caller must return
// without replying.
SniTaskleiste::Erlaubnis SniTaskleiste::Darf(const DBusNachricht& m) {
  if (!m.Absender)
    return Erlaubnis::Nein;
  if (const auto it = benutzer_.find(*m.Absender); it != benutzer_.end())
    return it->second ? Erlaubnis::Ja : Erlaubnis::Nein;
  // Der Aufruf wartet auf die Antwort des Busses und wird dann noch einmal behandelt. Wie viele
  // warten dürfen, ist begrenzt: jeder behält eine Kopie seines Körpers.
  if (wartendGesamt_ >= kMaxWartend)
    return Erlaubnis::Voll;
  auto kopie = std::make_shared<DBusNachricht>(m);
  kopie->Behalte();
  auto& liste = wartend_[*m.Absender];
  liste.push_back(std::move(kopie));
  ++wartendGesamt_;
  // Only the first waiting call of a sender asks the bus; later ones join the list and are settled
  // by the same reply.
  if (liste.size() > 1)
    return Erlaubnis::Offen;
  schreiber_.SetzePosition(0);
  schreiber_.String(*m.Absender);
  const std::string absender = *m.Absender;
  const auto nummer = verbindung_.Rufe(kBus, kBusPfad, kBus, "GetConnectionUnixUser", "s", &schreiber_,
                                       [this, lebt = lebt_, absender](const DBusNachricht& antwort) {
                                         if (!*lebt)
                                           return;
                                         // Stays false for an error reply or an unexpected
                                         // signature, so a sender whose user cannot be determined
                                         // is refused.
                                         bool gleich = false;
                                         if (antwort.Art == DBusArt::Rueckgabe && antwort.Signatur == "u") {
                                           auto l = antwort.Leser();
                                           gleich = l.UInt32() == eigeneUid_;
                                         }
                                         // A full cache is emptied completely. That costs known
                                         // senders one more question to the bus, nothing else.
                                         if (benutzer_.size() >= kMaxBenutzerCache)
                                           benutzer_.clear();
                                         benutzer_[absender] = gleich;
                                         auto it = wartend_.find(absender);
                                         if (it == wartend_.end())
                                           return;
                                         // The list is taken out of the map before the calls run
                                         // again, since each of them passes through Darf and may
                                         // change wartend_. The result is in the cache by now, so
                                         // they no longer have to wait.
                                         const auto aufrufe = std::move(it->second);
                                         wartend_.erase(it);
                                         wartendGesamt_ -= aufrufe.size();
                                         for (const auto& aufruf : aufrufe)
                                           BehandleAufruf(*aufruf);
                                       });
  // Number 0 means there will be no reply that could settle the waiting call. It is taken back out
  // of the count and the list, and the caller refuses it directly.
  if (nummer == 0) {
    wartendGesamt_ -= liste.size();
    wartend_.erase(*m.Absender);
    return Erlaubnis::Nein;
  }
  return Erlaubnis::Offen;
}

// Other paths are passed over without a reply, as they do not belong to this object. On its two
// paths, an unknown icon, method or signature is answered with a D-Bus error.
void SniTaskleiste::BehandleAufruf(const DBusNachricht& m) {
  if (entsorgt_ || !m.Pfad || (*m.Pfad != kItemPfad && *m.Pfad != kMenuePfad))
    return;
  const bool menue = *m.Pfad == kMenuePfad;
  auto* symbol = SymbolFuer(m);
  if (!symbol) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.UnknownObject",
                       "Kein Symbol unter " + m.Ziel.value_or("") + ".");
    return;
  }
  const std::string schnittstelle = m.Schnittstelle.value_or("");
  const std::string mitglied = m.Mitglied.value_or("");
  const Methode* methode = nullptr;
  for (const auto& k : kMethoden)
    if (schnittstelle == k.schnittstelle && mitglied == k.mitglied && (!k.pfad || *m.Pfad == k.pfad))
      methode = &k;
  if (!methode) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.UnknownMethod",
                       schnittstelle + "." + mitglied + " gibt es hier nicht.");
    return;
  }
  if (m.Signatur != methode->erwartet) {
    verbindung_.Fehler(m, kUngueltig,
                       schnittstelle + "." + mitglied + " erwartet „" + methode->erwartet + "“, bekam „" +
                           m.Signatur + "“.");
    return;
  }
  schreiber_.SetzePosition(0);
  try {
    // The exceptions listed below become error replies, so a malformed body does not reach the
    // connection's event handling as an exception.
    Behandle(m, *symbol, menue, mitglied);
  } catch (const DBusFormatException& e) {
    verbindung_.Fehler(m, kUngueltig, e.what());
  } catch (const base::ArgumentFehler& e) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.Failed", e.what());
  } catch (const std::overflow_error& e) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.Failed", e.what());
  } catch (const base::UngueltigeOperationFehler& e) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.Failed", e.what());
  }
}

// Carries out one checked call. Reads and harmless calls are answered for anyone; Activate and
// clicks ask Darf first and, on Offen, leave without a trace, because the same call comes back
// later.
void SniTaskleiste::Behandle(const DBusNachricht& m, Symbol& symbol, bool menue, std::string_view mitglied) {
  auto& e = symbol.second;
  auto l = m.Leser();
  const auto verweigere = [&](Erlaubnis grund) {
    if (grund == Erlaubnis::Voll)
      verbindung_.Fehler(m, "org.freedesktop.DBus.Error.LimitsExceeded",
                         "Zu viele Aufrufe warten auf den Bus.");
    else
      verbindung_.Fehler(m, "org.freedesktop.DBus.Error.AccessDenied",
                         "Nur Programme desselben Benutzers dürfen das Symbol bedienen.");
  };
  if (mitglied == "Get" || mitglied == "GetAll") {
    Eigenschaft(m, e, menue, mitglied == "GetAll");
    return;
  }
  if (mitglied == "Activate") {
    const auto erlaubt = Darf(m);
    if (erlaubt == Erlaubnis::Offen)
      return;
    if (erlaubt != Erlaubnis::Ja)
      return verweigere(erlaubt);
    // Copied because the action may remove the icon and with it the object behind symbol. The
    // reply goes out first, so the caller does not wait for the action.
    const auto aktivierung = symbol.first->Aktivierung;
    verbindung_.Antworte(m, "", nullptr);
    if (aktivierung)
      aktivierung();
    return;
  }
  // These calls are acknowledged but trigger nothing.
  if (mitglied == "SecondaryActivate" || mitglied == "ContextMenu" || mitglied == "Scroll") {
    verbindung_.Antworte(m, "", nullptr);
    return;
  }
  if (mitglied == "GetLayout") {
    const std::int32_t eltern = Int32(l);
    std::int32_t tiefe = Int32(l);
    // A negative depth means everything; both that and very large values are limited to kMaxTiefe,
    // which bounds the recursion in Kinder.
    if (tiefe < 0 || tiefe > kMaxTiefe)
      tiefe = kMaxTiefe;
    // The menu is read afresh only when the root is requested. Queries for a submenu use the
    // stored tree, so its ids match those the caller received before.
    if (eltern == 0) {
      auto neu = NativesMenue::Aus(e.Menue.get());
      // Catches changes inside the same menu object, which Zeige does not see because it compares
      // the pointer only.
      if (!Gleich(neu, e.Eintraege))
        ++e.Revision;
      e.Eintraege = std::move(neu);
    }
    const NativerMenueeintrag* knoten = nullptr;
    if (eltern != 0) {
      knoten = NativesMenue::Finde(&e.Eintraege, eltern);
      if (!knoten) {
        verbindung_.Fehler(m, kUngueltig, "Kein Eintrag " + std::to_string(eltern) + ".");
        return;
      }
    }
    schreiber_.UInt32(e.Revision);
    if (knoten) {
      Knoten(*knoten, tiefe);
    } else {
      // The root has no entry of its own, so its struct is written by hand: id 0, at most one
      // property, then the children as Knoten would write them.
      schreiber_.Richte(8);
      schreiber_.UInt32(0);
      const auto feld = schreiber_.BeginneFeld(8);
      if (!e.Eintraege.empty()) {
        schreiber_.Richte(8);
        schreiber_.String("children-display");
        schreiber_.VarianteString("submenu");
      }
      schreiber_.BeendeFeld(feld);
      Kinder(e.Eintraege, tiefe);
    }
    verbindung_.Antworte(m, "u(ia{sv}av)", &schreiber_);
    return;
  }
  if (mitglied == "GetGroupProperties") {
    std::vector<std::int32_t> ids;
    const auto ende = l.Feld(4);
    // Takes at most kMaxIds ids from the caller. An empty list asks for all entries, and ids that
    // no longer exist are skipped without an error.
    while (l.Position() < ende && ids.size() < kMaxIds)
      ids.push_back(Int32(l));
    if (ids.empty())
      AlleIds(e.Eintraege, ids);
    const auto feld = schreiber_.BeginneFeld(8);
    for (const auto id : ids) {
      const auto* eintrag = NativesMenue::Finde(&e.Eintraege, id);
      if (!eintrag)
        continue;
      schreiber_.Richte(8);
      schreiber_.UInt32(static_cast<std::uint32_t>(id));
      SchreibeEintragEigenschaften(*eintrag);
    }
    schreiber_.BeendeFeld(feld);
    verbindung_.Antworte(m, "a(ia{sv})", &schreiber_);
    return;
  }
  if (mitglied == "GetProperty") {
    const std::int32_t id = Int32(l);
    const auto name = l.String();
    const auto* eintrag = NativesMenue::Finde(&e.Eintraege, id);
    // A property at its default value counts as absent, so asking for 'enabled' on an active entry
    // gives an error as well.
    if (!eintrag || !EintragHat(*eintrag, name)) {
      verbindung_.Fehler(m, kUngueltig, "Keine Eigenschaft " + name + " an " + std::to_string(id) + ".");
      return;
    }
    SchreibeEintragEigenschaft(*eintrag, name);
    verbindung_.Antworte(m, "v", &schreiber_);
    return;
  }
  if (mitglied == "Event") {
    const std::int32_t id = Int32(l);
    const auto ereignis = l.String();
    // Only a click has an effect and needs permission; other events are acknowledged and ignored.
    if (ereignis == "clicked") {
      const auto erlaubt = Darf(m);
      if (erlaubt == Erlaubnis::Offen)
        return;
      if (erlaubt != Erlaubnis::Ja)
        return verweigere(erlaubt);
    }
    verbindung_.Antworte(m, "", nullptr);
    if (ereignis != "clicked")
      return;
    if (const auto* eintrag = NativesMenue::Finde(&e.Eintraege, id)) {
      // The entry's action may replace the menu or remove the icon, so it runs on a copy that does
      // not live in e.Eintraege.
      const NativerMenueeintrag kopie = *eintrag;
      kopie.Waehle();
    }
    return;
  }
  if (mitglied == "EventGroup") {
    std::vector<std::int32_t> geklickt;
    const auto ende = l.Feld(8);
    for (std::size_t n = 0; l.Position() < ende && n < kMaxIds; ++n) {
      l.Richte(8);
      const std::int32_t id = Int32(l);
      const auto ereignis = l.String();
      std::size_t i = 0;
      // The event's data and the number after it are not used, but must be read past to reach the
      // next event.
      l.UeberspringeEinen("v", i, 0);
      l.UInt32();
      if (ereignis == "clicked")
        geklickt.push_back(id);
    }
    // One check covers the whole group, since all its events come from the same sender. A group
    // without clicks needs none.
    if (!geklickt.empty()) {
      const auto erlaubt = Darf(m);
      if (erlaubt == Erlaubnis::Offen)
        return;
      if (erlaubt != Erlaubnis::Ja)
        return verweigere(erlaubt);
    }
    schreiber_.SetzePosition(0);
    const auto feld = schreiber_.BeginneFeld(4);
    schreiber_.BeendeFeld(feld);
    verbindung_.Antworte(m, "ai", &schreiber_);
    // First all clicked entries are copied, then they are run: the first action may change the
    // tree in which the next id would be looked up.
    std::vector<NativerMenueeintrag> zuWaehlen;
    for (const auto id : geklickt)
      if (const auto* eintrag = NativesMenue::Finde(&e.Eintraege, id))
        zuWaehlen.push_back(*eintrag);
    for (const auto& eintrag : zuWaehlen)
      eintrag.Waehle();
    return;
  }
  if (mitglied == "AboutToShow") {
    // A D-Bus boolean occupies 32 bits, so UInt32(0) is false: the caller need not reload.
    // GetLayout refreshes the menu itself.
    schreiber_.UInt32(0);
    verbindung_.Antworte(m, "b", &schreiber_);
    return;
  }
  // AboutToShowGroup
  for (int i = 0; i < 2; ++i) {
    const auto feld = schreiber_.BeginneFeld(4);
    schreiber_.BeendeFeld(feld);
  }
  verbindung_.Antworte(m, "aiai", &schreiber_);
}

// Get and GetAll treat a foreign interface differently: GetAll returns an empty dictionary, Get
// the error UnknownProperty. The path decides which interface counts as our own.
void SniTaskleiste::Eigenschaft(const DBusNachricht& m, Eintrag& e, bool menue, bool alle) {
  auto l = m.Leser();
  const auto schnittstelle = l.String();
  const std::string_view eigene = menue ? kMenue : kItem;
  if (alle) {
    const auto feld = schreiber_.BeginneFeld(8);
    if (schnittstelle == eigene) {
      const auto schreibe = [&](std::string_view name) {
        schreiber_.Richte(8);
        schreiber_.String(name);
        SchreibeEigenschaft(e, menue, name);
      };
      if (menue)
        for (const auto name : kMenueEigenschaften)
          schreibe(name);
      else
        for (const auto name : kItemEigenschaften)
          schreibe(name);
    }
    schreiber_.BeendeFeld(feld);
    verbindung_.Antworte(m, "a{sv}", &schreiber_);
    return;
  }
  const auto name = l.String();
  bool bekannt = false;
  if (schnittstelle == eigene) {
    if (menue)
      bekannt = std::find(std::begin(kMenueEigenschaften), std::end(kMenueEigenschaften), name) !=
                std::end(kMenueEigenschaften);
    else
      bekannt = std::find(std::begin(kItemEigenschaften), std::end(kItemEigenschaften), name) !=
                std::end(kItemEigenschaften);
  }
  if (!bekannt) {
    verbindung_.Fehler(m, "org.freedesktop.DBus.Error.UnknownProperty",
                       schnittstelle + "." + name + " gibt es nicht.");
    return;
  }
  SchreibeEigenschaft(e, menue, name);
  verbindung_.Antworte(m, "v", &schreiber_);
}

// Writes the value as a variant, signature first. It does not check the name; callers pass only
// names from the two tables.
void SniTaskleiste::SchreibeEigenschaft(const Eintrag& e, bool menue, std::string_view name) {
  auto& s = schreiber_;
  if (menue) {
    if (name == "Version") {
      s.Signatur("u");
      s.UInt32(3);
    } else if (name == "TextDirection") {
      s.VarianteString("ltr");
    } else if (name == "Status") {
      s.VarianteString("normal");
    } else {
      s.Signatur("as");
      s.BeendeFeld(s.BeginneFeld(4));
    }
    return;
  }
  // Writes a list of pictures with one entry or none. The empty list is still written in full,
  // because the signature demands the array.
  const auto pixmaps = [&](bool mitPixeln) {
    const auto feld = s.BeginneFeld(8);
    if (mitPixeln) {
      s.Richte(8);
      s.UInt32(static_cast<std::uint32_t>(e.PixelBreite));
      s.UInt32(static_cast<std::uint32_t>(e.PixelHoehe));
      const auto bytes = s.BeginneFeld(1);
      s.Bytes(e.Pixel);
      s.BeendeFeld(bytes);
    }
    s.BeendeFeld(feld);
  };
  if (name == "Category") {
    s.VarianteString("ApplicationStatus");
  } else if (name == "Id") {
    s.VarianteString(e.Name);
  } else if (name == "Title") {
    s.VarianteString(e.Text);
  } else if (name == "Status") {
    s.VarianteString("Active");
  } else if (name == "WindowId") {
    s.VarianteInt32(0);
  } else if (name == "IconName" || name == "OverlayIconName" || name == "AttentionIconName") {
    s.VarianteString("");
  } else if (name == "IconPixmap") {
    s.Signatur("a(iiay)");
    pixmaps(!e.Pixel.empty());
  } else if (name == "ToolTip") {
    // The tooltip struct holds icon name, pictures, title and text. The icon's text goes into the
    // title; the other parts stay empty.
    s.Signatur("(sa(iiay)ss)");
    s.Richte(8);
    s.String("");
    pixmaps(false);
    s.String(e.Text);
    s.String("");
  } else if (name == "ItemIsMenu") {
    s.VarianteBool(false);
  } else {
    // An object path is laid out like a string and differs only in its signature.
    s.Signatur("o");
    s.String(kMenuePfad);
  }
}

// Reports only what deviates from the menu protocol's defaults: an active plain entry has just a
// label, a separator just its type, and a disabled checkable one has label, enabled, toggle-type
// and toggle-state.
bool SniTaskleiste::EintragHat(const NativerMenueeintrag& e, std::string_view name) const {
  if (name == "type")
    return e.IstTrenner;
  if (name == "label")
    return !e.IstTrenner;
  if (name == "enabled")
    return !e.IstTrenner && !e.Aktiviert;
  if (name == "toggle-type" || name == "toggle-state")
    return e.Ankreuzbar;
  if (name == "children-display")
    return !e.Eintraege.empty();
  return false;
}

// Expects that EintragHat has said yes for this name. That is why 'enabled' can be a fixed false:
// it is written only for disabled entries.
void SniTaskleiste::SchreibeEintragEigenschaft(const NativerMenueeintrag& e, std::string_view name) {
  if (name == "type")
    schreiber_.VarianteString("separator");
  else if (name == "label")
    schreiber_.VarianteString(e.Beschriftung);
  else if (name == "enabled")
    schreiber_.VarianteBool(false);
  else if (name == "toggle-type")
    schreiber_.VarianteString("checkmark");
  else if (name == "toggle-state")
    schreiber_.VarianteInt32(e.Angekreuzt ? 1 : 0);
  else
    schreiber_.VarianteString("submenu");
}

void SniTaskleiste::SchreibeEintragEigenschaften(const NativerMenueeintrag& e) {
  const auto feld = schreiber_.BeginneFeld(8);
  for (const auto name : kEintragEigenschaften) {
    if (!EintragHat(e, name))
      continue;
    schreiber_.Richte(8);
    schreiber_.String(name);
    SchreibeEintragEigenschaft(e, name);
  }
  schreiber_.BeendeFeld(feld);
}

// Writes one struct of id, properties and children. Knoten and Kinder call each other; tiefe
// counts how many levels may still follow below this entry.
void SniTaskleiste::Knoten(const NativerMenueeintrag& e, std::int32_t tiefe) {
  schreiber_.Richte(8);
  schreiber_.UInt32(static_cast<std::uint32_t>(e.Id));
  SchreibeEintragEigenschaften(e);
  Kinder(e.Eintraege, tiefe);
}

void SniTaskleiste::Kinder(const std::vector<NativerMenueeintrag>& kinder, std::int32_t tiefe) {
  // Each child is wrapped in a variant, which has no alignment of its own, hence 1; Knoten then
  // aligns the struct inside to 8.
  const auto feld = schreiber_.BeginneFeld(1);
  // At depth 0 the array stays empty but is still written. A request with depth 1 thus returns the
  // direct children, each with an empty child list.
  if (tiefe > 0) {
    for (const auto& kind : kinder) {
      schreiber_.Signatur("(ia{sv}av)");
      Knoten(kind, tiefe - 1);
    }
  }
  schreiber_.BeendeFeld(feld);
}

}  // namespace velmor::ui
