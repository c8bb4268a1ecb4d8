/*
 * Brings up the connection, follows the globals that the compositor announces and withdraws, and
 * tears everything down. Verbinde creates the object and runs two round trips, during which
 * registry events reach Global and are bound through Binde; Nachbereiten then creates the objects
 * that need two globals at once. In the loop, Vorbereiten and Bereit take turns and share
 * leseVorbereitet_, so a read prepared by one is finished by the other. The window table holds
 * plain pointers, so scale changes, ticks and disposal first take shared ownership of the windows.
 */
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"
#include "ui/hosts/linux/wayland/WaylandZiehen.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <limits>

#include "base/Fehler.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/Wertlesen.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"

namespace velmor::ui {

namespace {

struct Gewollt {
  std::string_view name;
  std::uint32_t version;
};
// Both the list of accepted interfaces and the highest version wanted of each. A new row also
// needs its own branch in Global.
constexpr Gewollt kGewollt[] = {
    {"wl_compositor", 4},
    {"wl_shm", 1},
    {"xdg_wm_base", 1},
    {"wl_output", 2},
    {"wl_seat", 8},
    {"wp_viewporter", 1},
    {"wl_data_device_manager", 3},
    {"zwp_text_input_manager_v3", 1},
    {"zxdg_decoration_manager_v1", 1},
    {"wp_fractional_scale_manager_v1", 1},
};

}  // namespace

std::uint32_t WaylandVerbindung::GewollteVersion(std::string_view schnittstelle) noexcept {
  for (const auto& g : kGewollt)
    if (g.name == schnittstelle)
      return g.version;
  return 0;
}

std::unique_ptr<WaylandVerbindung> WaylandVerbindung::Verbinde() {
  Bibliotheken::Richte();
  wl_display* anzeige = Wayland::DisplayConnect(nullptr);
  if (!anzeige)
    return nullptr;
  std::unique_ptr<WaylandVerbindung> v;
  try {
    v.reset(new WaylandVerbindung(anzeige));
  } catch (...) {
    // A constructor that throws runs no destructor, so the display has to be closed here. Once v
    // holds the object, its destructor does this, also on the early return below.
    Wayland::DisplayDisconnect(anzeige);
    throw;
  }
  // Die erste Runde bringt die Globalen, die zweite die ersten Ereignisse der gebundenen Objekte.
  Wayland::DisplayRoundtrip(anzeige);
  Wayland::DisplayRoundtrip(anzeige);
  if (!v->compositor_ || !v->shm_ || !v->wmBasis_)
    return nullptr;
  v->Nachbereiten();
  return v;
}

WaylandVerbindung::WaylandVerbindung(wl_display* anzeige) : anzeige_(anzeige) {
  kern_ = std::make_unique<WaylandKern>();
  const WaylandKern* kern = kern_.get();
  protokoll_ = &WaylandProtokoll::Gemeinsam([kern](std::string_view n) { return kern->Adresse(n); });
  selbst_ = WaylandGriff::Neu(WaylandArt::Verbindung, this);
  // wl_display.get_registry
  registry_ = Wayland::Sende(anzeige_, 1, kern_->Registry, {wa::N()});
  if (!registry_) {
    // The destructor will not run after this throw, so the handle is given back by hand.
    WaylandGriff::Frei(std::exchange(selbst_, nullptr));
    throw base::UngueltigeOperationFehler("Die Wayland-Registry liess sich nicht anlegen.");
  }
  Wayland::ProxyAddListener(registry_, WaylandRueckrufe::Registry(), selbst_);
}

WaylandVerbindung::~WaylandVerbindung() {
  Dispose();
}

void* WaylandVerbindung::Binde(std::uint32_t name, const wl_interface* schnittstelle, std::uint32_t angeboten,
                               std::uint32_t gewollt) {
  // Binding above the advertised version is a protocol error, so the offer takes part in the
  // choice along with the wanted version and the one the interface description knows.
  const std::uint32_t version = WaylandProtokoll::BindeVersion(angeboten, gewollt, schnittstelle->version);
  // wl_registry.bind mit (name, Schnittstelle, Version, neue Kennung); das neue Objekt hat die Version.
  return Wayland::Sende(registry_, 0, schnittstelle,
                        {wa::U(name), wa::S(schnittstelle->name), wa::U(version), wa::N()}, 0, version);
}

void WaylandVerbindung::Global(std::uint32_t name, std::string_view s, std::uint32_t version) {
  const std::uint32_t gewollt = GewollteVersion(s);
  if (gewollt == 0)
    return;
  const auto& k = *kern_;
  const auto& p = *protokoll_;
  if (s == "wl_compositor") {
    compositor_ = Binde(name, k.Compositor, version, gewollt);
  } else if (s == "wl_shm") {
    shm_ = Binde(name, k.Shm, version, gewollt);
  } else if (s == "xdg_wm_base") {
    wmBasis_ = Binde(name, p["xdg_wm_base"], version, gewollt);
    Wayland::ProxyAddListener(wmBasis_, WaylandRueckrufe::WmBasis(), nullptr);
  } else if (s == "wl_output") {
    // Outputs beyond the 32nd stay unbound, and Ausgabeskalierung answers 1 for them.
    if (ausgaben_.size() >= kMaxAusgaben)
      return;
    void* ausgabe = Binde(name, k.Output, version, gewollt);
    if (!ausgabe)
      return;
    // The scale counts as 1 until the output reports its own through AusgabeSkalierung.
    ausgaben_[ausgabe] = 1;
    // A removal event carries only the numeric name, so the name is stored with its interface and
    // proxy for GlobalEntfernt to look up.
    globale_.Merke(name, "wl_output", ausgabe);
    Wayland::ProxyAddListener(ausgabe, WaylandRueckrufe::Ausgabe(), selbst_);
  } else if (s == "wl_seat") {
    // The first seat wins. A further one is neither bound nor recorded.
    if (sitz_)
      return;
    sitzVersion_ = WaylandProtokoll::BindeVersion(version, gewollt, k.Seat->version);
    sitz_ = Binde(name, k.Seat, version, gewollt);
    if (!sitz_)
      return;
    globale_.Merke(name, "wl_seat", sitz_);
    Wayland::ProxyAddListener(sitz_, WaylandRueckrufe::Sitz(), selbst_);
  } else if (s == "wl_data_device_manager") {
    datengeraetVerwaltung_ = Binde(name, k.DataDeviceManager, version, gewollt);
  } else {
    // Die Erweiterungen, je bei Version 1 nach der eigenen Tabelle.
    void* proxy = Binde(name, p[s], version, gewollt);
    // The final else takes whatever is left. That is right only while the table holds exactly
    // these four names beyond the ones handled above; another row without a branch would overwrite
    // bruchteilSkalierung_.
    if (s == "wp_viewporter")
      viewporter_ = proxy;
    else if (s == "zwp_text_input_manager_v3")
      texteingabeVerwaltung_ = proxy;
    else if (s == "zxdg_decoration_manager_v1")
      dekoration_ = proxy;
    else
      bruchteilSkalierung_ = proxy;
  }
}

void WaylandVerbindung::GlobalEntfernt(std::uint32_t name) {
  std::string schnittstelle;
  void* proxy = nullptr;
  if (!globale_.Entferne(name, schnittstelle, proxy))
    return;
  if (schnittstelle == "wl_output") {
    ausgaben_.erase(proxy);
    Wayland::ProxyDestroy(proxy);
    // The output has left the table before the windows recompute their scale, so it no longer
    // counts. The proxy is already destroyed here and serves only to identify the output; no
    // request may be sent on it.
    for (auto& f : Fensterkopie()) {
      auto* w = static_cast<WaylandFenster*>(f.get());
      w->VergissAusgabe(proxy);
      w->AusgabenGeaendert();
    }
  } else if (schnittstelle == "wl_seat" && proxy == sitz_) {
    // A key held while the seat vanishes gets no release event, so its repetition has to be
    // stopped here.
    wiederholung_.Halte();
    BeruehrungAbbruch();
    for (void** geraet : {&zeiger_, &tastatur_, &beruehrung_})
      if (*geraet)
        Wayland::ProxyDestroy(std::exchange(*geraet, nullptr));
    zeigerFenster_ = tastaturFenster_ = nullptr;
    Wayland::ProxyDestroy(std::exchange(sitz_, nullptr));
  }
}

void WaylandVerbindung::AusgabeSkalierung(void* ausgabe, std::int32_t faktor) {
  auto it = ausgaben_.find(ausgabe);
  if (it == ausgaben_.end())
    return;
  // A factor of 0 becomes 1 and 40 becomes 16. Outputs that are not in the table were dropped
  // above.
  it->second = std::clamp(faktor, 1, 16);
  for (auto& f : Fensterkopie())
    static_cast<WaylandFenster*>(f.get())->AusgabenGeaendert();
}

std::int32_t WaylandVerbindung::Ausgabeskalierung(void* ausgabe) const noexcept {
  auto it = ausgaben_.find(ausgabe);
  return it == ausgaben_.end() ? 1 : it->second;
}

std::int32_t WaylandVerbindung::CursorGroesse(const char* wert) noexcept {
  if (!wert)
    return kCursorStandard;
  const auto zahl = wertlesen::Ganzzahl(wert);
  // Values outside 32 bits count as unusable and are not clamped: "3000000000" gives 24, while
  // "1000" gives 256 and "5" gives 8.
  if (!zahl || *zahl < INT32_MIN || *zahl > INT32_MAX)
    return kCursorStandard;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(*zahl, kCursorMin, kCursorMax));
}

// Runs after the round trips because the seat and the managers may be announced in either order,
// and the data device and text input each need both. A missing manager or seat just leaves the
// object null.
void WaylandVerbindung::Nachbereiten() {
  if (datengeraetVerwaltung_ && sitz_) {
    datengeraet_ = Wayland::Sende(datengeraetVerwaltung_, 1, kern_->DataDevice, {wa::N(), wa::O(sitz_)});
    if (datengeraet_)
      Wayland::ProxyAddListener(datengeraet_, WaylandRueckrufe::Datengeraet(), selbst_);
  }
  if (texteingabeVerwaltung_ && sitz_) {
    texteingabeObjekt_ = Wayland::Sende(texteingabeVerwaltung_, 1, (*protokoll_)["zwp_text_input_v3"],
                                        {wa::N(), wa::O(sitz_)});
    if (texteingabeObjekt_)
      Wayland::ProxyAddListener(texteingabeObjekt_, WaylandRueckrufe::Texteingabe(), selbst_);
  }
  cursorGroesse_ = CursorGroesse(std::getenv("XCURSOR_SIZE"));
  try {
    cursorThema_ = Wayland::CursorThemeLoad(std::getenv("XCURSOR_THEME"), cursorGroesse_, shm_);
  } catch (const std::exception&) {
    // Ohne libwayland-cursor bleibt der Zeiger des Compositors.
    cursorThema_ = nullptr;
  }
  if (compositor_)
    cursorFlaeche_ = Wayland::Sende(compositor_, 0, kern_->Surface, {wa::N()});
}

std::shared_ptr<IHostWindow> WaylandVerbindung::ErzeugeFenster(const FensterOptionen* optionen) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  auto fenster = std::make_shared<WaylandFenster>(this, optionen);
  // The table does not keep the window alive; the caller owns it. Entering it after make_shared
  // has finished matters, because weak_from_this, on which Fensterkopie relies, yields nothing
  // during construction.
  Trage(fenster->Flaeche(), fenster.get());
  return fenster;
}

void WaylandVerbindung::Entferne(WaylandFenster* fenster) {
  // Searches by window and not by surface, so every entry of the window goes, even if Trage
  // entered it under several surfaces. The focus pointers below would otherwise dangle.
  for (auto it = fenster_.begin(); it != fenster_.end();)
    it = it->second == fenster ? fenster_.erase(it) : std::next(it);
  for (WaylandFenster** f : {&zeigerFenster_, &tastaturFenster_, &textFenster_, &texteingabeFenster_,
                             &ziehFenster_, &ausgangsFenster_})
    if (*f == fenster)
      *f = nullptr;
  beruehrungen_.Entferne(fenster);
}

WaylandFenster* WaylandVerbindung::FensterVon(void* flaeche) const noexcept {
  if (!flaeche)
    return nullptr;
  auto it = fenster_.find(flaeche);
  return it == fenster_.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<IHostWindow>> WaylandVerbindung::Fensterkopie() const {
  std::vector<std::shared_ptr<IHostWindow>> kopie;
  kopie.reserve(fenster_.size());
  // A window already being destroyed yields no lock and is skipped. The copy keeps the others
  // alive and lets callers change the table while they iterate.
  for (const auto& [flaeche, f] : fenster_)
    if (auto halt = f->weak_from_this().lock())
      kopie.push_back(std::move(halt));
  return kopie;
}

void WaylandVerbindung::EntsorgeFenster() {
  // Über eine Kopie: das Entsorgen trägt aus. Fenster ohne Besitzer sind schon fort.
  for (auto& f : Fensterkopie())
    f->Dispose();
  fenster_.clear();
}

int WaylandVerbindung::Deskriptor() const {
  return anzeige_ ? Wayland::DisplayGetFd(anzeige_) : -1;
}

int WaylandVerbindung::Vorbereiten(std::int64_t jetzt) {
  if (!anzeige_)
    return -1;
  leseVorbereitet_ = false;
  for (int n = 0;; ++n) {
    // libwayland refuses to prepare a read while undispatched events are queued, so they are
    // dispatched and the attempt repeated. The limit ends this when handlers keep causing new
    // events; leseVorbereitet_ then stays false and Bereit does not read.
    if (Wayland::DisplayPrepareRead(anzeige_) == 0) {
      leseVorbereitet_ = true;
      break;
    }
    if (n >= kMaxVerteilungen || Wayland::DisplayDispatchPending(anzeige_) < 0)
      break;
  }
  // Flushing comes after dispatching so that requests made by handlers also leave before the poll.
  // Otherwise the loop could wait for an answer to something never sent.
  Wayland::DisplayFlush(anzeige_);
  int warte = -1;
  // With the next repeat at 1500 and jetzt at 1200 the wait is 300; an overdue repeat gives 0.
  // Without a repeat it stays -1, and a window with a due tick overrides both with 0.
  if (wiederholung_.naechste != Tastenwiederholung::kNichts)
    warte = static_cast<int>(std::clamp<std::int64_t>(wiederholung_.naechste - jetzt, 0, INT_MAX));
  for (const auto& [flaeche, f] : fenster_)
    if (f->TaktFaellig())
      return 0;
  return warte;
}

void WaylandVerbindung::Bereit(bool bereit, std::int64_t jetzt) {
  if (!anzeige_)
    return;
  // A successful prepare must be followed by exactly one read or cancel. The flag is cleared first
  // so that the same preparation is not finished twice.
  if (leseVorbereitet_) {
    leseVorbereitet_ = false;
    if (bereit)
      Wayland::DisplayReadEvents(anzeige_);
    else
      Wayland::DisplayCancelRead(anzeige_);
  }
  if (Wayland::DisplayDispatchPending(anzeige_) < 0) {
    // The error number is fetched before the windows are disposed, since their disposal may use
    // the connection again.
    const int fehler = Wayland::DisplayGetError(anzeige_);
    EntsorgeFenster();
    throw base::UngueltigeOperationFehler("Die Wayland-Verbindung ist abgebrochen (errno " +
                                          std::to_string(fehler) + ").");
  }
  // The cap keeps a backlog of repeats after a stall from holding up the window ticks below.
  for (int i = 0; i < kMaxWiederholungenJeRunde; ++i) {
    const auto [faellt, taste] = wiederholung_.Nimm(jetzt);
    if (!faellt)
      break;
    WiederholeTaste(taste, jetzt);
  }
  // Erst sammeln, dann takten: ein Takt darf Fenster öffnen und schliessen.
  faellig_.clear();
  for (const auto& [flaeche, f] : fenster_)
    if (f->TaktFaellig())
      if (auto halt = f->weak_from_this().lock())
        faellig_.push_back(std::move(halt));
  // A window closed by an earlier tick in this round is still held by the list and still gets its
  // call. Clearing the list afterwards releases the windows at once instead of in the next round.
  for (auto& f : faellig_)
    static_cast<WaylandFenster*>(f.get())->Takt(jetzt);
  faellig_.clear();
}

void WaylandVerbindung::Dispose() {
  if (entsorgt_)
    return;
  // Set before anything is torn down, so that a nested call from a closing window returns
  // immediately. The windows go first, while the proxies and the display they use still exist.
  entsorgt_ = true;
  EntsorgeFenster();
  xkb_.Freigeben();
  // Points into the map cleared next, so it is reset first. The buffers go while the display is
  // still connected.
  zeigerpufferAktiv_ = nullptr;
  zeigerpuffer_.clear();
  if (cursorThema_) {
    try {
      Wayland::CursorThemeDestroy(std::exchange(cursorThema_, nullptr));
    } catch (const std::exception&) {
      // Ohne Bibliothek gab es auch kein Thema.
    }
  }
  if (anzeige_) {
    // Ein eigenes Ziehen endet ohne Wirkung; Angebote und Quellen gehen vor dem Trennen.
    if (ziehQuelle_)
      BeendeHinaus(DragDropEffects::None);
    BeendeZiehAngebot();
    for (auto& [angebot, typen] : angebote_)
      Wayland::SendeZerstoerend(angebot, WaylandZiehen::kAngebotZerstoeren);
    angebote_.clear();
    quellAktionen_.clear();
    auswahl_ = nullptr;
    if (ablageQuelle_)
      Wayland::SendeZerstoerend(std::exchange(ablageQuelle_, nullptr), WaylandZiehen::kQuelleZerstoeren);
    // Die Bibliothek gibt beim Trennen die Proxys nicht frei; ohne Anfrage zerstört, gehen sie mit.
    for (auto& [ausgabe, s] : ausgaben_)
      Wayland::ProxyDestroy(ausgabe);
    ausgaben_.clear();
    // The devices and the surface stand before the seat and compositor they came from, and the
    // registry comes last. Each member is null before its proxy is destroyed.
    for (void** p : {&zeiger_, &tastatur_, &beruehrung_, &datengeraet_, &texteingabeObjekt_, &cursorFlaeche_,
                     &sitz_, &compositor_, &shm_, &wmBasis_, &dekoration_, &viewporter_,
                     &bruchteilSkalierung_, &datengeraetVerwaltung_, &texteingabeVerwaltung_, &registry_})
      if (*p)
        Wayland::ProxyDestroy(std::exchange(*p, nullptr));
    Wayland::DisplayDisconnect(std::exchange(anzeige_, nullptr));
  }
  // Listeners carry this handle as their user data, so it is released only after the display is
  // gone and can dispatch nothing more.
  WaylandGriff::Frei(std::exchange(selbst_, nullptr));
}

}  // namespace velmor::ui
