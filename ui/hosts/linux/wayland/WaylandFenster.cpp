/*
 * Runs one Wayland toplevel from creation to teardown and turns finished images into surface
 * commits. Size and state arrive in two steps: ToplevelKonfiguriert() stores a proposal, and
 * Konfiguriert() acknowledges and applies it. Nothing with content is committed before that first
 * configure. Images enter through ZeigeBereiche() and either go into a free buffer or are held as
 * a copy, which Takt() presents later. Three flags steer this: taktGewollt_ asks for a new image,
 * zeigenAussteht_ marks a held one, and rahmen_ blocks further ticks until the compositor's frame
 * callback fires. After Dispose(), entsorgt_ turns most entry points into no-ops.
 */
#include "ui/hosts/linux/wayland/WaylandFenster.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/Schliessbitte.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/wayland/Wayland.h"
#include "ui/hosts/linux/wayland/WaylandGlobale.h"
#include "ui/hosts/linux/wayland/WaylandGriff.h"
#include "ui/hosts/linux/wayland/WaylandRueckrufe.h"
#include "ui/hosts/linux/wayland/WaylandVerbindung.h"

namespace velmor::ui {

namespace {

// Die Opcodes von wl_surface.
constexpr std::uint32_t kAttach = 1, kFrame = 3, kCommit = 6, kSetBufferScale = 8, kDamageBuffer = 9;
// xdg_surface.get_toplevel und ack_configure, xdg_wm_base.get_xdg_surface.
constexpr std::uint32_t kGetToplevel = 1, kAckConfigure = 4, kGetXdgSurface = 2;
// Die Zustände von xdg_toplevel.configure.
constexpr std::uint32_t kMaximiert = 1, kVollbild = 2, kAktiviert = 4;

// Eine Funktion für alle Fenster: Wayland gibt Fenstern keine Kennung, die ein anderes Programm liest.
std::string OhneEltern() {
  return std::string();
}

// Clamping comes before the cast because converting a double outside the int32 range is undefined.
// A value of 0.3 becomes 1, 800.5 becomes 800 and 801.5 becomes 802.
std::int32_t Gerundet(double wert) {
  // Halbe zur geraden Zahl: nearbyint in der Standardrundung.
  const double r = std::nearbyint(std::clamp(wert, 1.0, 2147483647.0));
  return std::max(1, static_cast<std::int32_t>(r));
}

}  // namespace

WaylandFenster::WaylandFenster(WaylandVerbindung* verbindung, const FensterOptionen* optionen)
    : verbindung_(verbindung),
      thread_(static_cast<int>(gettid())),
      cursor_(Cursors::Arrow()),
      komposition_([this](const EingabeEreignis& e) { Gib(e); }),
      portale_(OhneEltern) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  if (!verbindung)
    throw base::ArgumentNullFehler("verbindung");
  // bruchteilAktiv_ is still false here, so the starting size is always rounded to whole units,
  // for instance 800.4 to 800.
  const auto g = Begrenzt(optionen->Breite, optionen->Hoehe);
  logischeBreite_ = g.Width;
  logischeHoehe_ = g.Height;
  // The handle must exist before the first listener is attached, since each listener gets it as
  // its user data.
  griff_ = WaylandGriff::Neu(WaylandArt::Fenster, this);
  try {
    const auto& kern = verbindung_->Kern();
    const auto& p = verbindung_->Protokoll();
    flaeche_ = Wayland::Sende(verbindung_->Compositor(), 0, kern.Surface, {wa::N()});
    if (!flaeche_)
      throw base::UngueltigeOperationFehler("Der Compositor legte keine Fläche an.");
    Wayland::ProxyAddListener(flaeche_, WaylandRueckrufe::Oberflaeche(), griff_);
    xdgFlaeche_ =
        Wayland::Sende(verbindung_->WmBasis(), kGetXdgSurface, p["xdg_surface"], {wa::N(), wa::O(flaeche_)});
    Wayland::ProxyAddListener(xdgFlaeche_, WaylandRueckrufe::XdgSurface(), griff_);
    toplevel_ = Wayland::Sende(xdgFlaeche_, kGetToplevel, p["xdg_toplevel"], {wa::N()});
    Wayland::ProxyAddListener(toplevel_, WaylandRueckrufe::Toplevel(), griff_);
    SendeText(toplevel_, WaylandZustand::kSetTitle, optionen->Titel.value_or(""));
    SendeText(toplevel_, WaylandZustand::kSetAppId, kAnwendungsId);
    if (void* d = verbindung_->Dekoration()) {
      dekoration_ = Wayland::Sende(d, 1, p["zxdg_toplevel_decoration_v1"], {wa::N(), wa::O(toplevel_)});
      // Modus 2: der Compositor zeichnet den Rahmen.
      Wayland::Sende(dekoration_, 1, nullptr, {wa::U(2)});
    }
    // Both globals are needed: a fractional scale is only useful if the viewport can map the
    // larger buffer back to the logical size.
    if (verbindung_->Viewporter() && verbindung_->BruchteilSkalierung()) {
      viewport_ = Wayland::Sende(verbindung_->Viewporter(), 1, p["wp_viewport"], {wa::N(), wa::O(flaeche_)});
      bruchteil_ = Wayland::Sende(verbindung_->BruchteilSkalierung(), 1, p["wp_fractional_scale_v1"],
                                  {wa::N(), wa::O(flaeche_)});
      if (bruchteil_)
        Wayland::ProxyAddListener(bruchteil_, WaylandRueckrufe::Bruchteil(), griff_);
    }
  } catch (...) {
    // The destructor does not run for an object whose constructor threw, so whatever was created
    // so far is released here. The order is the reverse of creation, because xdg-shell wants the
    // role objects gone before the surface they belong to.
    for (void** p : {&bruchteil_, &viewport_, &dekoration_, &toplevel_, &xdgFlaeche_, &flaeche_})
      if (*p)
        Wayland::SendeZerstoerend(std::exchange(*p, nullptr), 0);
    WaylandGriff::Frei(std::exchange(griff_, nullptr));
    entsorgt_ = true;
    throw;
  }
}

WaylandFenster::~WaylandFenster() {
  // Dispose() throws on a foreign thread, so it is called only on the owning one. The handle is
  // released in either case; after a regular Dispose() it is already null.
  if (!entsorgt_ && static_cast<int>(gettid()) == thread_) {
    try {
      Dispose();
    } catch (...) {
      // Ein Handler von Geaendert scheiterte; im Destruktor bleibt nur, es zu schlucken.
    }
  }
  WaylandGriff::Frei(std::exchange(griff_, nullptr));
}

void WaylandFenster::PruefeThread() const {
  if (static_cast<int>(gettid()) != thread_)
    throw base::UngueltigeOperationFehler("Ein Fenster gehört dem Thread, der es erzeugt hat.");
}

void WaylandFenster::Melde(FensterAenderungsArt art) {
  FensterAenderung a{art, {logischeBreite_, logischeHoehe_}, skalierung_};
  geaendert_.Loese(a);
}

// Applies the limits of FensterOptionen to any requested size, so the constructor, SetzeGroesse()
// and Konfiguriert() all obey the same bounds. Fractions survive only while the viewport route is
// active.
graphics::Size WaylandFenster::Begrenzt(double breite, double hoehe) const noexcept {
  FensterOptionen o;
  o.Titel = std::string();
  o.Breite = breite;
  o.Hoehe = hoehe;
  auto g = o.BegrenzteGroesse();
  // Ohne Viewport wird die Grösse mit dem ganzzahligen Puffermassstab zu Pixeln: eine halbe
  // Einheit gäbe einen Puffer, den der Massstab nicht teilt.
  if (!ViewportWeg()) {
    g.Width = std::max(1.0, std::round(g.Width));
    g.Height = std::max(1.0, std::round(g.Height));
  }
  return g;
}

// Handlers receive a mutable event, so they get a copy and the caller's event stays unchanged.
// Blocked input and a disposed window drop the event silently.
void WaylandFenster::Gib(const EingabeEreignis& e) {
  if (eingabeGesperrt_ || entsorgt_)
    return;
  EingabeEreignis kopie = e;
  eingabe_.Loese(kopie);
}

// ---- IHostWindow ----

void WaylandFenster::Zeige() {
  PruefeThread();
  if (entsorgt_)
    return;
  // Eine leere Übergabe: darauf schickt der Compositor das erste configure.
  Wayland::Sende(flaeche_, kCommit, nullptr, {});
}

// Only sets a flag. TaktFaellig() reports it once the window is configured and no frame callback
// is outstanding, and Takt() then raises the event, so several calls before a tick yield one
// image.
void WaylandFenster::FordereBildAn() {
  PruefeThread();
  taktGewollt_ = true;
}

void WaylandFenster::SetzeTitel(const std::optional<std::string>& titel) {
  PruefeThread();
  if (entsorgt_)
    return;
  SendeText(toplevel_, WaylandZustand::kSetTitle, titel.value_or(""));
}

void WaylandFenster::SendeText(void* proxy, std::uint32_t opcode, std::string_view text) {
  if (!proxy)
    return;
  // Two limits apply in turn, as units and bytes differ: 4096 characters of three bytes each pass
  // the first cut but take 12288 bytes, so the second shortens them to at most 4000.
  std::string s = LinuxText::KuerzeZeichen(text, kMaxTextEinheiten);
  s.resize(LinuxText::KuerzeUtf8(s.data(), s.size(), kMaxTextBytes));
  Wayland::Sende(proxy, opcode, nullptr, {wa::S(s.c_str())});
}

void WaylandFenster::SetzeGroesse(double breite, double hoehe) {
  PruefeThread();
  if (entsorgt_)
    return;
  const auto g = Begrenzt(breite, hoehe);
  // An unchanged size ends here, without an event or a new image. Otherwise no request goes out,
  // since a Wayland surface takes its size from what is committed next; handlers learn the new
  // size first, then an image is requested.
  if (g.Width == logischeBreite_ && g.Height == logischeHoehe_)
    return;
  logischeBreite_ = g.Width;
  logischeHoehe_ = g.Height;
  Melde(FensterAenderungsArt::Groesse);
  taktGewollt_ = true;
}

// Maximizing, fullscreen and restoring are only requested here; the fields and the events follow
// when the compositor confirms them in Konfiguriert(). Minimizing is the exception and is reported
// at once.
void WaylandFenster::SetzeZustand(WindowState zustand) {
  PruefeThread();
  if (entsorgt_)
    return;
  for (std::uint32_t op : WaylandZustand::Anfragen(zustand, vollbild_)) {
    // set_fullscreen carries an output argument, unlike the other requests in this loop; null
    // leaves the choice of output to the compositor.
    if (op == WaylandZustand::kSetFullscreen)
      Wayland::Sende(toplevel_, op, nullptr, {wa::O(nullptr)});
    else
      Wayland::Sende(toplevel_, op, nullptr, {});
  }
  if (zustand == WindowState::Minimized) {
    // Der Compositor sagt nichts über das Minimieren.
    gemeldet_ = WindowState::Minimized;
    Melde(FensterAenderungsArt::Minimiert);
  }
}

void WaylandFenster::SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) {
  PruefeThread();
  if (entsorgt_)
    return;
  // An owner that is null or not a Wayland window gives a null parent, which removes an existing
  // parent relation.
  const auto* w = dynamic_cast<const WaylandFenster*>(besitzer.get());
  Wayland::Sende(toplevel_, WaylandZustand::kSetParent, nullptr, {wa::O(w ? w->toplevel_ : nullptr)});
}

void* WaylandFenster::Angebot(Fensterdienst art) {
  if (void* d = AlsDienst<IHostTexteingabe, IHostCursor, IHostZiehen, IHostBarriere, IHostAblage>(art, this))
    return d;
  return portale_.Angebot(art);
}

// ---- Dienste ----

void WaylandFenster::SetzeCursor(const CursorRef& cursor) {
  if (!cursor)
    throw base::ArgumentNullFehler("cursor");
  PruefeThread();
  if (entsorgt_)
    return;
  // Stored before the call so that Zeigerbild() already returns the new cursor when the connection
  // is told about it.
  cursor_ = cursor;
  verbindung_->SetzeZeiger(this);
}

void WaylandFenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  PruefeThread();
  if (entsorgt_)
    return;
  verbindung_->SetzeTexteingabe(this, zustand);
}

bool WaylandFenster::KannZiehen() {
  return !entsorgt_ && verbindung_->KannZiehen();
}

base::Aufgabe<DragDropEffects> WaylandFenster::ZieheHinausAsync(const Ref<DataObject>& daten,
                                                                DragDropEffects erlaubt) {
  if (!daten)
    throw base::ArgumentNullFehler("daten");
  PruefeThread();
  // Ein zu Fenster zieht nichts mehr; der Vorgang endet gleich ohne Wirkung.
  if (entsorgt_)
    return base::Aufgabe<DragDropEffects>::Fertig(DragDropEffects::None);
  // A missing data object or a wrong thread throws directly, while a refused drag operation comes
  // back as a failed task, so the awaiting caller sees it there.
  try {
    return verbindung_->ZieheHinaus(this, daten, erlaubt);
  } catch (const base::UngueltigeOperationFehler&) {
    return base::Aufgabe<DragDropEffects>::Fehlgeschlagen(std::current_exception());
  }
}

void WaylandFenster::SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) {
  // Wayland verrät keine Fensterlage: der Ursprung ist immer (0, 0).
  barriere_.Setze(
      baum, [this] { return skalierung_; }, [] { return std::int64_t{0}; });
}

bool WaylandFenster::SchreibeText(std::u16string_view text) {
  PruefeThread();
  return verbindung_->SchreibeText(text);
}

std::optional<std::string> WaylandFenster::LeseText() {
  PruefeThread();
  return verbindung_->LeseText();
}

// ---- configure ----

void WaylandFenster::ToplevelKonfiguriert(std::int32_t breite, std::int32_t hoehe,
                                          std::span<const std::uint32_t> zustaende) {
  offeneBreite_ = breite;
  offeneHoehe_ = hoehe;
  // Each configure lists the complete set of states, so a state missing from the list has ended.
  // The list {1, 4} leaves maximized and activated set and fullscreen cleared. Nothing is reported
  // until Konfiguriert() compares these values with the current ones.
  offenMax_ = offenVoll_ = offenAktiv_ = false;
  for (std::uint32_t z : zustaende.first(std::min(zustaende.size(), WaylandRueckrufe::kMaxZustaende))) {
    offenMax_ |= z == kMaximiert;
    offenVoll_ |= z == kVollbild;
    offenAktiv_ |= z == kAktiviert;
  }
}

// Fullscreen hides maximized. A window that loses its maximized flag while in fullscreen therefore
// keeps the same state, and Konfiguriert() reports no change unless it was last reported as
// minimized.
WindowState WaylandFenster::Zustand() const noexcept {
  return vollbild_ ? WindowState::FullScreen : maximiert_ ? WindowState::Maximized : WindowState::Normal;
}

void WaylandFenster::Konfiguriert(std::uint32_t serial) {
  if (entsorgt_)
    return;
  // The acknowledgement has to precede the commit that answers this configure, so it is sent
  // before any handler below can present an image.
  Wayland::Sende(xdgFlaeche_, kAckConfigure, nullptr, {wa::U(serial)});
  const bool erstes = !konfiguriert_;
  konfiguriert_ = true;
  // In xdg-shell a zero means that the client picks the size, so the current logical size stays
  // unless both edges are given.
  if (offeneBreite_ > 0 && offeneHoehe_ > 0) {
    const auto g = Begrenzt(offeneBreite_, offeneHoehe_);
    if (g.Width != logischeBreite_ || g.Height != logischeHoehe_) {
      logischeBreite_ = g.Width;
      logischeHoehe_ = g.Height;
      Melde(FensterAenderungsArt::Groesse);
    }
  }
  auto meldeZustand = [this](WindowState z) {
    gemeldet_ = z;
    Melde(z == WindowState::FullScreen  ? FensterAenderungsArt::Vollbild
          : z == WindowState::Maximized ? FensterAenderungsArt::Maximiert
                                        : FensterAenderungsArt::Wiederhergestellt);
  };
  if (offenMax_ != maximiert_ || offenVoll_ != vollbild_) {
    const WindowState alt = Zustand();
    maximiert_ = offenMax_;
    vollbild_ = offenVoll_;
    const WindowState neu = Zustand();
    if (alt != neu || gemeldet_ == WindowState::Minimized)
      meldeZustand(neu);
  }
  if (offenAktiv_ != aktiv_) {
    aktiv_ = offenAktiv_;
    // There is no message for the end of minimizing, so activation counts as the sign of it. A
    // maximized window that was minimized reports Maximiert and then Aktiviert. If the block above
    // already reported a state, gemeldet_ is no longer Minimized and nothing is sent twice.
    if (aktiv_ && gemeldet_ == WindowState::Minimized)
      meldeZustand(Zustand());
    Melde(aktiv_ ? FensterAenderungsArt::Aktiviert : FensterAenderungsArt::Deaktiviert);
  }
  // The empty commit from Zeige() carried no content, so the first configure must trigger an image
  // for the window to become visible.
  if (erstes)
    taktGewollt_ = true;
}

void WaylandFenster::SchliessenVerlangt() {
  if (!entsorgt_)
    Schliessbitte::Frage(schliessen_, *this);
}

// ---- Skalierung ----

void WaylandFenster::SetzeSkalierung(double wert, bool bruchteil) {
  if (entsorgt_)
    return;
  // The first fractional value takes over for good: after 1.5 from the compositor, entering an
  // output with scale 2 changes nothing. The flag is set before the comparison below, so the
  // viewport route starts even if the scale itself stays equal.
  if (bruchteil)
    bruchteilAktiv_ = true;
  else if (bruchteilAktiv_)
    return;
  const double s = Plattformmass::Begrenze(wert);
  if (s == skalierung_)
    return;
  skalierung_ = s;
  Melde(FensterAenderungsArt::Skalierung);
  taktGewollt_ = true;
}

void WaylandFenster::BetreteAusgabe(void* ausgabe) {
  ausgaben_.insert(ausgabe);
  AusgabenGeaendert();
}

void WaylandFenster::VerlasseAusgabe(void* ausgabe) {
  ausgaben_.erase(ausgabe);
  AusgabenGeaendert();
}

// The largest scale among the entered outputs wins, so the image is sharp on each of them: outputs
// with 1 and 2 give 2. Without any output the scale is 1.
void WaylandFenster::AusgabenGeaendert() {
  std::int32_t groesste = 1;
  bool eine = false;
  for (void* a : ausgaben_) {
    const std::int32_t s = verbindung_->Ausgabeskalierung(a);
    groesste = eine ? std::max(groesste, s) : s;
    eine = true;
  }
  SetzeSkalierung(groesste, false);
}

// ---- Zeigen ----

WaylandPuffer* WaylandFenster::FreierPuffer(std::int32_t breite, std::int32_t hoehe) {
  // Free buffers of another size are dropped first, which opens slots for the new size. Occupied
  // ones stay whatever their size, because the compositor may still read their memory. If all
  // three are occupied the result is nullptr and the caller holds the image instead.
  for (auto& p : puffer_)
    if (p && !p->belegt && (p->Breite() != breite || p->Hoehe() != hoehe))
      p.reset();
  for (auto& p : puffer_)
    if (p && !p->belegt)
      return p.get();
  for (auto& p : puffer_)
    if (!p) {
      p = std::make_unique<WaylandPuffer>(verbindung_->Shm(), verbindung_->Kern(), breite, hoehe, false);
      return p.get();
    }
  return nullptr;
}

void WaylandFenster::Halte(std::span<const graphics::PixelRechteck> bereiche,
                           const graphics::PixelFlaeche& flaeche) {
  zeigenAussteht_ = true;
  // Takt() passes the held image itself to Praesentiere(), which can end up here again when no
  // buffer is free; it needs no copy then.
  if (gehalten_ && &flaeche == &*gehalten_)
    return;
  // Copying only the changed areas works if the held copy matches the previous image in content
  // and size. Otherwise it would mix old and new pixels, so the whole surface is copied.
  if (!gehaltenAktuell_ || !gehalten_ || gehalten_->Breite() != flaeche.Breite() ||
      gehalten_->Hoehe() != flaeche.Hoehe()) {
    gehalten_.emplace(flaeche);
  } else {
    for (const auto& r : bereiche)
      Pixelkopie::Kopiere(&flaeche, r, gehalten_->Pixel().data(),
                          static_cast<std::int64_t>(gehalten_->Pixel().size()), gehalten_->Breite(),
                          gehalten_->Hoehe());
  }
  gehaltenAktuell_ = true;
}

void WaylandFenster::ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                                   const graphics::PixelFlaeche& flaeche) {
  PruefeThread();
  if (entsorgt_ || flaeche.Breite() <= 0 || flaeche.Hoehe() <= 0)
    return;
  Praesentiere(bereiche, flaeche);
}

void WaylandFenster::Praesentiere(std::span<const graphics::PixelRechteck> bereiche,
                                  const graphics::PixelFlaeche& flaeche) {
  if (!konfiguriert_) {
    Halte(bereiche, flaeche);
    return;
  }
  WaylandPuffer* puffer = FreierPuffer(flaeche.Breite(), flaeche.Hoehe());
  // Was nicht in den gewählten Puffer geht, fehlt allen anderen, bis sie wieder gefüllt werden.
  for (auto& p : puffer_)
    if (p && p.get() != puffer)
      for (const auto& r : bereiche)
        p->MarkiereVeraltet(r);
  if (!puffer) {
    Halte(bereiche, flaeche);
    return;
  }
  // An empty list adds no new changes; the buffer still catches up on the areas marked as outdated
  // earlier. That is how a held image, presented with an empty list, gets into a buffer.
  puffer->Fuelle(flaeche, bereiche);
  puffer->belegt = true;
  zeigenAussteht_ = false;
  // Showing another surface leaves the held copy one image behind, so the next Halte() must copy
  // everything. If the held copy itself was shown, it stays current and partial copies suffice.
  if (!gehalten_ || &flaeche != &*gehalten_)
    gehaltenAktuell_ = false;
  Wayland::Sende(flaeche_, kAttach, nullptr, {wa::O(puffer->Proxy()), wa::I(0), wa::I(0)});
  // Without a list the changed areas are unknown here, so the entire buffer is declared damaged.
  // Damage is given in buffer pixels, so the areas need no conversion by the scale.
  if (bereiche.empty()) {
    Wayland::Sende(flaeche_, kDamageBuffer, nullptr,
                   {wa::I(0), wa::I(0), wa::I(puffer->Breite()), wa::I(puffer->Hoehe())});
  } else {
    for (const auto& r : bereiche)
      Wayland::Sende(flaeche_, kDamageBuffer, nullptr,
                     {wa::I(r.X), wa::I(r.Y), wa::I(r.Breite), wa::I(r.Hoehe)});
  }
  SendeMassstab(puffer->Breite(), puffer->Hoehe());
  // Attach, damage, scale and frame request are pending surface state that takes effect with the
  // commit, so the commit comes last.
  FordereRahmen();
  Wayland::Sende(flaeche_, kCommit, nullptr, {});
}

void WaylandFenster::SendeMassstab(std::int32_t breite, std::int32_t hoehe) {
  std::uint32_t massstab = 1;
  if (ViewportWeg()) {
    // The destination is in logical units: a 1200 x 900 buffer at scale 1.5 is shown as 800 x 600.
    Wayland::Sende(viewport_, 2, nullptr,
                   {wa::I(Gerundet(logischeBreite_)), wa::I(Gerundet(logischeHoehe_))});
  } else {
    // Ein Puffer, den sein Massstab nicht teilt, ist ein Protokollfehler, der die Verbindung
    // beendet; dann gilt der grösste Teiler beider Kanten unterhalb des Massstabs.
    const std::int32_t s = std::max(1, static_cast<std::int32_t>(skalierung_));
    const std::int32_t t = std::gcd(breite, hoehe);
    // With scale 3 and a buffer of 800 x 600 the common divisor is 200; 3 does not divide it but 2
    // does, so 2 is sent. The loop ends at 1 at the latest.
    for (std::int32_t d = std::min(s, t); d >= 1; --d)
      if (t % d == 0) {
        massstab = static_cast<std::uint32_t>(d);
        break;
      }
  }
  // Auf dem Weg über den Viewport gilt Massstab 1; ein früher gesendeter bliebe sonst stehen.
  if (!ViewportWeg() || gesendeterMassstab_ != 1) {
    Wayland::Sende(flaeche_, kSetBufferScale, nullptr, {wa::I(static_cast<std::int32_t>(massstab))});
    gesendeterMassstab_ = massstab;
  }
}

// At most one callback is outstanding. The request takes effect only with a following commit,
// which the caller must send.
void WaylandFenster::FordereRahmen() {
  if (rahmen_)
    return;
  rahmen_ = Wayland::Sende(flaeche_, kFrame, verbindung_->Kern().Callback, {wa::N()});
  if (rahmen_)
    Wayland::ProxyAddListener(rahmen_, WaylandRueckrufe::Rueckruf(), griff_);
}

void WaylandFenster::RahmenFertig(void* rueckruf) {
  Wayland::ProxyDestroy(rueckruf);
  // Clearing the field lets TaktFaellig() become true again, which releases the next image.
  if (rueckruf == rahmen_)
    rahmen_ = nullptr;
}

void WaylandFenster::Takt(std::int64_t jetzt) {
  if (entsorgt_)
    return;
  // If nobody asked for a new image, the held one is enough and the handlers are not run.
  if (zeigenAussteht_ && gehalten_ && !taktGewollt_) {
    Praesentiere({}, *gehalten_);
    return;
  }
  // Cleared before the event so that a handler can request the following image with
  // FordereBildAn(); clearing it afterwards would lose that request.
  taktGewollt_ = false;
  bildTakt_.Loese(jetzt);
  // A handler may have disposed the window, and its proxies are gone then.
  if (entsorgt_)
    return;
  if (zeigenAussteht_ && gehalten_ && !rahmen_)
    Praesentiere({}, *gehalten_);
  // A handler wants another tick but nothing was committed. Without this empty commit no callback
  // would be outstanding, and TaktFaellig() would stay true at once instead of following the
  // compositor's pace.
  if (taktGewollt_ && !rahmen_ && !entsorgt_) {
    FordereRahmen();
    Wayland::Sende(flaeche_, kCommit, nullptr, {});
  }
}

// ---- Ende ----

void WaylandFenster::Dispose() {
  PruefeThread();
  if (entsorgt_)
    return;
  // Set first, so a nested Dispose() returns at once and input raised while the composition is
  // cancelled is dropped in Gib().
  entsorgt_ = true;
  barriere_.Beende();
  // The guard frees the handle on leaving the function, even if a handler of the final event
  // throws.
  struct Griffende {
    void*& griff;
    ~Griffende() { WaylandGriff::Frei(std::exchange(griff, nullptr)); }
  } ende{griff_};
  portale_.Dispose();
  if (komposition_.Aktiv())
    komposition_.Breche(Libc::JetztMs());
  for (auto& p : puffer_)
    p.reset();
  // A wl_callback has no destructor request, so only the local proxy is destroyed.
  if (rahmen_)
    Wayland::ProxyDestroy(std::exchange(rahmen_, nullptr));
  for (void** p : {&bruchteil_, &viewport_, &dekoration_, &toplevel_, &xdgFlaeche_, &flaeche_})
    if (*p)
      Wayland::SendeZerstoerend(std::exchange(*p, nullptr), 0);
  verbindung_->Entferne(this);
  // Comes last, so handlers meet a window that is already released and removed from the
  // connection.
  Melde(FensterAenderungsArt::Geschlossen);
}

}  // namespace velmor::ui
