/*
 * Implements one top-level X11 window, from creation through drawing, input and state changes to
 * teardown. The connection hands each X event to Verarbeite, which turns it into input sent
 * through Gib or window changes sent through Melde. Pixels arrive through ZeigeBereiche or
 * ZeigeUndTausche, are kept in flaeche_ so that an Expose can be answered without a new frame, and
 * reach the server through ZeigeRechtecke. State and size requests go to the window manager or
 * server, and the stored values follow only when the matching event comes back. Most public
 * operations check the owning thread first, and after Dispose they do nothing or return neutral
 * values.
 */
#include "ui/hosts/linux/x11/X11Fenster.h"

#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/LinuxCursor.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/LinuxTasten.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/Schliessbitte.h"
#include "ui/hosts/linux/x11/X11.h"

namespace velmor::ui {

namespace {

// EWMH requests go to the root window with this mask, so that they reach the window manager, which
// listens there for both kinds of events.
constexpr long kWurzelmaske = SubstructureRedirectMask | SubstructureNotifyMask;

std::int32_t KlemmePixel(int wert) {
  return std::clamp(wert, 1, X11Fenster::kMaxPixel);
}

// NaN and infinities become 0, for instance after a division by a zero scale, so no later cast or
// comparison meets them.
double Endlich(double wert) {
  return std::isfinite(wert) ? wert : 0;
}

// Hängt den Abschnitt über einen frisch reservierten Bereich an. Der Kern legt
// einen Abschnitt gern dorthin, wo eben noch der Stapel eines beendeten Fadens
// lag. Von mmap erfährt der ThreadSanitizer, dass dort neuer Speicher beginnt;
// shmat allein sieht er nicht und hielte die alten Zugriffe für Wettläufe.
void* HaengeAbschnittAn(int id, std::size_t groesse) {
  const auto seite = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  // Rounds up to whole pages, because a mapping covers whole pages: with 4096-byte pages, 10000
  // bytes become 3 pages, or 12288 bytes.
  const std::size_t laenge = (groesse + seite - 1) / seite * seite;
  void* bereich =
      mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (bereich == MAP_FAILED)
    return nullptr;
  // SHM_REMAP lets the segment replace the reservation just made; without the flag shmat refuses
  // an address range that is already mapped.
  void* adresse = shmat(id, bereich, SHM_REMAP);
  // shmat reports failure as -1, not as null. The reservation is still in place then and has to be
  // given back.
  if (adresse == reinterpret_cast<void*>(-1)) {
    munmap(bereich, laenge);
    return nullptr;
  }
  return adresse;
}

}  // namespace

// The order of precedence is hidden, then full screen, then maximized. Hidden returns at once,
// wherever it stands in the list. Maximized needs both directions: maxVert alone gives Normal,
// while maxVert, maxHorz and vollbild together give FullScreen.
WindowState X11Zustand::Aus(const Atom* atome, std::size_t anzahl, Atom maxVert, Atom maxHorz, Atom versteckt,
                            Atom vollbild) noexcept {
  bool v = false, h = false, voll = false;
  for (std::size_t i = 0; i < anzahl; ++i) {
    if (atome[i] == versteckt)
      return WindowState::Minimized;
    voll |= atome[i] == vollbild;
    v |= atome[i] == maxVert;
    h |= atome[i] == maxHorz;
  }
  if (voll)
    return WindowState::FullScreen;
  return v && h ? WindowState::Maximized : WindowState::Normal;
}

// Each pair reads {Hinzu, Vollbild}. Normal and Maximized first remove full screen, since it would
// otherwise outrank the maximized atoms in Aus. FullScreen leaves the maximized atoms alone.
// Minimized yields no message because iconifying goes through IconifyWindow.
std::vector<X11Zustand::Nachricht> X11Zustand::Nachrichten(WindowState ziel) {
  switch (ziel) {
    case WindowState::Normal:
      return {{false, true}, {false, false}};
    case WindowState::Maximized:
      return {{false, true}, {true, false}};
    case WindowState::FullScreen:
      return {{true, true}};
    default:
      return {};
  }
}

std::pair<std::int32_t, std::int32_t> X11Zustand::Rahmen(int format, const long* werte,
                                                         unsigned long anzahl) noexcept {
  // Xlib delivers format 32 as an array of long, even where long has 64 bits, so any other format
  // must not be read through this pointer.
  if (format != 32 || anzahl < 4 || !werte)
    return {0, 0};
  auto klemme = [](long w) { return static_cast<std::int32_t>(std::clamp<long>(w, 0, 1000)); };
  // The property lists left, right, top, bottom, hence the indices 0 and 2: {5, 5, 30, 5} gives
  // (5, 30).
  return {klemme(werte[0]), klemme(werte[2])};
}

// Runs on the thread that will own the window. The callback given to komposition_ leads into Gib,
// so composed text obeys the same input lock as keys and pointer.
X11Fenster::X11Fenster(X11Verbindung* verbindung, const FensterOptionen* optionen)
    : verbindung_(verbindung),
      display_(verbindung ? verbindung->Anzeige() : nullptr),
      thread_(static_cast<int>(gettid())),
      komposition_([this](const EingabeEreignis& e) { Gib(e); }),
      skalierung_(verbindung ? verbindung->Skalierung() : 1),
      portale_([this] { return Elternkennung(); }) {
  if (!optionen)
    throw base::ArgumentNullFehler("optionen");
  const auto groesse = optionen->BegrenzteGroesse();
  // Pixel and logical size start from the same limited size, so Groesse is already right before
  // the first ConfigureNotify.
  std::tie(pixelBreite_, pixelHoehe_) = Plattformmass::InPixel(groesse.Width, groesse.Height, skalierung_);
  logischeBreite_ = groesse.Width;
  logischeHoehe_ = groesse.Height;
  fensterId_ =
      X11::CreateSimpleWindow(display_, verbindung_->Wurzel(), 0, 0, static_cast<unsigned>(pixelBreite_),
                              static_cast<unsigned>(pixelHoehe_), 0, 0, 0xFFFFFF);
  if (!fensterId_)
    throw base::UngueltigeOperationFehler("XCreateSimpleWindow ist gescheitert.");
  // Selected before the window is mapped, so that no event of the chosen kinds is lost at the
  // first showing.
  X11::SelectInput(display_, fensterId_, kEreignismaske);
  // With this protocol announced, the window manager sends a ClientMessage on a close request,
  // which Verarbeite passes to Schliessen. Without it, the window manager would typically cut the
  // client's connection.
  Atom schliessen = verbindung_->A().WmDeleteWindow;
  X11::SetWMProtocols(display_, fensterId_, &schliessen, 1);
  gc_ = X11::CreateGC(display_, fensterId_, 0, nullptr);
  // The style asks for neither preedit nor status display in the window. Without an input method
  // eingabekontext_ stays null, and Taste falls back to LookupString.
  if (XIM im = verbindung_->Eingabemethode())
    eingabekontext_ = X11::CreateIC(
        im, XNInputStyle, reinterpret_cast<void*>(XIMPreeditNothing | XIMStatusNothing), XNClientWindow,
        reinterpret_cast<void*>(fensterId_), XNFocusWindow, reinterpret_cast<void*>(fensterId_));
  SetzeTitel(optionen->Titel.value_or(""));
  xdnd_ = std::make_unique<XdndFenster>(*this);
  xdnd_->MeldeXdndAn();
  if (!optionen->ImTaskleiste) {
    // Type and state can be written directly as properties only because the window is not mapped
    // yet. Once it is, the window manager maintains _NET_WM_STATE and has to be asked by message,
    // as Sende does.
    const long typ = static_cast<long>(verbindung_->HoleAtom("_NET_WM_WINDOW_TYPE_UTILITY"));
    X11::ChangeProperty(display_, fensterId_, verbindung_->HoleAtom("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(&typ), 1);
    const long zustand[2] = {static_cast<long>(verbindung_->HoleAtom("_NET_WM_STATE_SKIP_TASKBAR")),
                             static_cast<long>(verbindung_->HoleAtom("_NET_WM_STATE_SKIP_PAGER"))};
    X11::ChangeProperty(display_, fensterId_, verbindung_->A().NetWmState, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(zustand), 2);
  }
  // Comes last, so that the connection never holds a pointer to a window whose constructor threw.
  verbindung_->Trage(fensterId_, this);
}

X11Fenster::~X11Fenster() {
  // Dispose throws on a foreign thread, and an exception leaving a destructor ends the program, so
  // it is called on the owning thread only.
  if (!entsorgt_ && static_cast<int>(gettid()) == thread_)
    Dispose();
}

void X11Fenster::PruefeThread() const {
  if (static_cast<int>(gettid()) != thread_)
    throw base::UngueltigeOperationFehler("Ein Fenster gehört dem Thread, der es erzeugt hat.");
}

// Takes the event by value because subscribers receive a mutable reference; their changes stay in
// this copy. A handler may dispose the window, so callers that go on afterwards must check
// entsorgt_ again.
void X11Fenster::Gib(EingabeEreignis e) {
  if (eingabeGesperrt_ || entsorgt_)
    return;
  eingabe_.Loese(e);
}

// Reads size and scale from the fields, so callers update those first. There is deliberately no
// check of entsorgt_: Dispose reports Geschlossen after setting it.
void X11Fenster::Melde(FensterAenderungsArt art) {
  FensterAenderung a{art, {logischeBreite_, logischeHoehe_}, skalierung_};
  geaendert_.Loese(a);
}

void X11Fenster::Takte(std::int64_t jetzt) {
  // Cleared before the handlers run, so that a FordereBildAn from inside a handler counts for the
  // next frame instead of being wiped out.
  bildAngefordert_ = false;
  letzterTakt_ = jetzt;
  bildTakt_.Loese(jetzt);
}

void X11Fenster::FordereBildAn() {
  PruefeThread();
  // Only sets a flag. WartetAufTakt reports it once the window is shown, so a request made before
  // Zeige is kept until then.
  bildAngefordert_ = true;
}

void X11Fenster::Zeige() {
  PruefeThread();
  if (entsorgt_ || gezeigt_)
    return;
  X11::MapWindow(display_, fensterId_);
  gezeigt_ = bildAngefordert_ = true;
  // A state chosen before the first showing was merely stored by SetzeZustand and is requested
  // now. Normal needs no message.
  if (gewuenschterZustand_ == WindowState::Minimized)
    X11::IconifyWindow(display_, fensterId_, verbindung_->Bildschirm());
  else if (gewuenschterZustand_ != WindowState::Normal)
    Sende(X11Zustand::Nachrichten(gewuenschterZustand_));
}

void X11Fenster::ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                               const graphics::PixelFlaeche& flaeche) {
  PruefeThread();
  // The retained picture is about to change without the swapped surface's gaps being recorded.
  // Forgetting that surface keeps a later ZeigeUndTausche from trusting an outdated gap list.
  getauscht_ = nullptr;
  // Für Expose behalten: ganz bei neuer Grösse, sonst nur die beschädigten Bereiche. Gelesen wird die
  // Kopie erst bei einem Expose; ein grosser Bereich geht darum am Cache vorbei.
  if (!flaeche_ || flaeche_->Breite() != flaeche.Breite() || flaeche_->Hoehe() != flaeche.Hoehe())
    flaeche_.emplace(flaeche);
  else
    for (const auto& r : bereiche)
      Pixelkopie::KopiereStroemend(&flaeche, r, flaeche_->Pixel().data(),
                                   static_cast<std::int64_t>(flaeche_->Pixel().size()), flaeche_->Breite(),
                                   flaeche_->Hoehe());
  // The copy above is made even for a window not yet shown, so the first Expose can already be
  // answered from it.
  if (entsorgt_ || !gezeigt_)
    return;
  ZeigeRechtecke(bereiche, flaeche);
  // With shared memory the server reads the segment after the request has been queued. Sync waits
  // for that, so the next frame does not overwrite pixels still being read. XPutImage has taken
  // the pixels into the request, so sending it is enough.
  if (shmAktiv_)
    X11::Sync(display_, False);
  else
    X11::Flush(display_);
}

void X11Fenster::ZeigeUndTausche(std::span<const graphics::PixelRechteck> bereiche,
                                 graphics::PixelFlaeche& flaeche) {
  PruefeThread();
  // MIT-SHM kopiert ohnehin; das eigene Bild entsteht bei jeder Grösse einmal als Kopie.
  if (verbindung_->ShmErlaubt() || shmAktiv_ || !flaeche_ || flaeche_->Breite() != flaeche.Breite() ||
      flaeche_->Hoehe() != flaeche.Hoehe()) {
    // Must be determined before ZeigeBereiche, which creates or replaces flaeche_ and would make
    // the sizes equal.
    const bool neu =
        !flaeche_ || flaeche_->Breite() != flaeche.Breite() || flaeche_->Hoehe() != flaeche.Hoehe();
    ZeigeBereiche(bereiche, flaeche);
    // Das eigene Bild ist jetzt ganz die Fläche.
    if (neu && !verbindung_->ShmErlaubt() && !shmAktiv_) {
      // Shared memory is tested again above because ZeigeBereiche may just have tried it and
      // failed, which forbids it. The address stored here serves only for comparison with the
      // surface of the next call.
      getauscht_ = &flaeche;
      ohneTausch_ = 0;
      veraltet_.clear();
    }
    return;
  }
  // True only if a single rectangle covers the whole surface after clipping. On 800 x 600, {0, 0,
  // 900, 700} counts; two halves of 400 x 600 do not, and are treated as partial updates.
  bool ganz = false;
  for (const auto& r : bereiche)
    ganz |= graphics::PixelRechteck::Schnitt(r, flaeche.Gesamt()) == flaeche.Gesamt();
  // Eine fremde Fläche kann ausserhalb der Rechtecke anders sein als das Gezeigte: tauschen nur,
  // wenn sie ganz neu ist oder die vom letzten Tausch.
  if (!ganz && getauscht_ != &flaeche) {
    ZeigeBereiche(bereiche, flaeche);
    return;
  }
  // Was der Fläche vom letzten Tausch her fehlt, ausser wo sie eben neu gezeichnet wurde.
  stuecke_.clear();
  // A complete redraw leaves no gaps. Otherwise the parts of each stale rectangle that the new
  // rectangles do not cover are collected in stuecke_.
  if (!ganz)
    for (const auto& v : veraltet_)
      Pixelkopie::Ohne(v, bereiche, stuecke_);
  std::int64_t fehlt = 0, neu = 0;
  for (const auto& r : stuecke_)
    fehlt += std::int64_t{r.Breite} * r.Hoehe;
  // Clipped to the surface before counting, so areas outside add nothing. Overlapping rectangles
  // are counted more than once.
  for (const auto& r : bereiche) {
    const auto t = graphics::PixelRechteck::Schnitt(r, flaeche.Gesamt());
    neu += t.IstLeer() ? 0 : std::int64_t{t.Breite} * t.Hoehe;
  }
  // Fehlt ihr mehr, als neu ist (nach einem ganzen Bild ein kleines), kommt wie bei ZeigeBereiche nur
  // das Neue ins behaltene Bild, und die Fläche behält ihre Lücken, bis so Kopiertes und Neues
  // zusammen das Fehlende erreichen: höchstens doppelt so viel Kopieren wie ohne Tausch, und bei
  // gleichbleibenden Rechtecken danach keines. Zu viele Lücken beenden das Tauschen bis zum nächsten
  // ganzen Bild.
  const bool tauschen = fehlt <= neu + ohneTausch_;
  // Example on 800 x 600 after a full frame, with the same 100 x 100 rectangle each time: 470000
  // pixels are missing and 10000 are new. Frames 1 to 46 only copy; at the 47th, 10000 plus the
  // 460000 already copied reach 470000 and the swap takes place. ZeigeBereiche clears getauscht_,
  // which ends swapping here.
  if (!tauschen && stuecke_.size() > kHoechstensLuecken) {
    ZeigeBereiche(bereiche, flaeche);
    return;
  }
  // Drawing must precede the swap, because flaeche holds the new pixels only until then. This path
  // never uses shared memory, so the server no longer depends on the buffer once the call returns.
  if (!entsorgt_ && gezeigt_) {
    ZeigeRechtecke(bereiche, flaeche);
    X11::Flush(display_);
  }
  // Das Kopieren läuft, während der Server das Bild verarbeitet.
  if (!tauschen) {
    for (const auto& r : bereiche)
      Pixelkopie::KopiereStroemend(&flaeche, r, flaeche_->Pixel().data(),
                                   static_cast<std::int64_t>(flaeche_->Pixel().size()), flaeche_->Breite(),
                                   flaeche_->Hoehe());
    // What was redrawn in this frame is current in the caller's surface again, so only the
    // remaining pieces stay recorded as gaps. Swapping lets both vectors keep their capacity.
    veraltet_.swap(stuecke_);
    ohneTausch_ += neu;
    return;
  }
  // Fills the caller's gaps from the retained picture. This has to happen before the swap, while
  // flaeche_ still holds the last picture; afterwards flaeche is complete and can become the
  // retained one.
  for (const auto& r : stuecke_)
    Pixelkopie::KopiereStroemend(&*flaeche_, r, flaeche.Pixel().data(),
                                 static_cast<std::int64_t>(flaeche.Pixel().size()), flaeche.Breite(),
                                 flaeche.Hoehe());
  // Exchanges only the pixel storage; equal sizes were established at the top of the method.
  std::swap(flaeche_->Pixel(), flaeche.Pixel());
  getauscht_ = &flaeche;
  ohneTausch_ = 0;
  veraltet_.clear();
  // The caller now holds the previous picture, which differs from the retained one just where this
  // frame drew. These clipped rectangles are the gaps for the next call.
  for (const auto& r : bereiche) {
    const auto t = graphics::PixelRechteck::Schnitt(r, flaeche.Gesamt());
    if (!t.IstLeer())
      veraltet_.push_back(t);
  }
}

void X11Fenster::ZeigeRechtecke(std::span<const graphics::PixelRechteck> bereiche,
                                const graphics::PixelFlaeche& flaeche) {
  for (const auto& bereich : bereiche) {
    const auto r = graphics::PixelRechteck::Schnitt(bereich, flaeche.Gesamt());
    // Bild returns at once when the size is unchanged, so asking per rectangle costs little. If no
    // image can be made, the rectangle is skipped.
    if (r.IstLeer() || !Bild(flaeche.Breite(), flaeche.Hoehe()))
      continue;
    // Read only after Bild, which may have switched between shared memory and a plain image.
    if (shmAktiv_) {
      Pixelkopie::Kopiere(&flaeche, r, reinterpret_cast<std::uint32_t*>(bild_->data),
                          std::int64_t{bildBreite_} * bildHoehe_, bildBreite_, bildHoehe_);
      // The last argument declines a completion event; ZeigeBereiche waits with Sync instead.
      X11::ShmPutImage(display_, fensterId_, gc_, bild_, r.X, r.Y, r.X, r.Y, static_cast<unsigned>(r.Breite),
                       static_cast<unsigned>(r.Hoehe), False);
    } else {
      // Das Bild zeigt nur für diesen Aufruf auf die Pixel der Fläche: keine Kopie.
      bild_->data = reinterpret_cast<char*>(const_cast<std::uint32_t*>(flaeche.Pixel().data()));
      X11::PutImage(display_, fensterId_, gc_, bild_, r.X, r.Y, r.X, r.Y, static_cast<unsigned>(r.Breite),
                    static_cast<unsigned>(r.Hoehe));
      // The surface may vanish or swap its storage after this call, so the image must not keep
      // pointing at its pixels.
      bild_->data = nullptr;
    }
  }
}

bool X11Fenster::Bild(std::int32_t breite, std::int32_t hoehe) {
  if (bild_ && bildBreite_ == breite && bildHoehe_ == hoehe)
    return true;
  // The old image goes first, because detaching it needs shmInfo_, which ErzeugeShmBild
  // overwrites.
  GibBildFrei();
  if (verbindung_->ShmErlaubt() && ErzeugeShmBild(breite, hoehe))
    return true;
  // Created without pixels; ZeigeRechtecke lends it a pointer for each call. Rows have no padding:
  // 800 pixels make 3200 bytes.
  bild_ = X11::CreateImage(display_, verbindung_->StandardVisual(),
                           static_cast<unsigned>(verbindung_->Tiefe()), ZPixmap, 0, nullptr,
                           static_cast<unsigned>(breite), static_cast<unsigned>(hoehe), 32, breite * 4);
  if (!bild_)
    return false;
  bildBreite_ = breite;
  bildHoehe_ = hoehe;
  return true;
}

bool X11Fenster::ErzeugeShmBild(std::int32_t breite, std::int32_t hoehe) {
  // Shared way out for every failure: it drops a half-built image and forbids shared memory on the
  // connection, so that Bild goes straight to the plain image from then on.
  auto rueckfall = [&] {
    if (bild_) {
      bild_->data = nullptr;
      X11::Free(bild_);
      bild_ = nullptr;
    }
    shmInfo_ = {};
    verbindung_->VerbieteShm();
    return false;
  };
  shmInfo_ = {};
  bild_ = X11::ShmCreateImage(display_, verbindung_->StandardVisual(),
                              static_cast<unsigned>(verbindung_->Tiefe()), ZPixmap, nullptr, &shmInfo_,
                              static_cast<unsigned>(breite), static_cast<unsigned>(hoehe));
  if (!bild_)
    return rueckfall();
  // Four bytes per pixel, computed in size_t so the product is not formed in 32 bits: 800 x 600
  // gives 1920000 bytes.
  const std::size_t groesse = static_cast<std::size_t>(breite) * static_cast<std::size_t>(hoehe) * 4;
  const int id = shmget(IPC_PRIVATE, groesse, IPC_CREAT | 0600);
  if (id < 0)
    return rueckfall();
  void* adresse = HaengeAbschnittAn(id, groesse);
  if (!adresse) {
    // A System V segment outlives its process unless it is removed, so it is marked for removal
    // before giving up.
    shmctl(id, IPC_RMID, nullptr);
    return rueckfall();
  }
  shmInfo_.shmid = id;
  shmInfo_.shmaddr = bild_->data = static_cast<char*>(adresse);
  shmInfo_.readOnly = False;
  // Whether the server can attach the segment shows only as an asynchronous X error. The error
  // count is taken beforehand, Sync forces the answer, and a changed count means failure, for
  // instance with a server on another machine.
  const auto fehler = X11Verbindung::Fehlerzahl();
  X11::ShmAttach(display_, &shmInfo_);
  X11::Sync(display_, False);
  // Entfernt wird gleich: der Abschnitt vergeht, sobald beide Seiten ihn lösen, auch nach einem Absturz.
  shmctl(id, IPC_RMID, nullptr);
  if (X11Verbindung::Fehlerzahl() != fehler) {
    shmdt(adresse);
    return rueckfall();
  }
  // Set only after both sides are attached, because GibBildFrei takes it as the sign that a detach
  // is due.
  shmAktiv_ = true;
  bildBreite_ = breite;
  bildHoehe_ = hoehe;
  return true;
}

void X11Fenster::GibBildFrei() {
  if (shmAktiv_) {
    // The server lets go first, and Sync waits until it has, before the local mapping disappears.
    X11::ShmDetach(display_, &shmInfo_);
    X11::Sync(display_, False);
    shmdt(shmInfo_.shmaddr);
    shmInfo_ = {};
  }
  if (bild_) {
    // The pixels belong to the segment or to a surface, never to the image; only the structure
    // itself is freed.
    bild_->data = nullptr;
    X11::Free(bild_);
    bild_ = nullptr;
  }
  shmAktiv_ = false;
  bildBreite_ = bildHoehe_ = 0;
}

void X11Fenster::Stelle(int x, int y) {
  // Device pixels become logical units: 300 at a scale of 1.5 is 200.
  zeigerX_ = Endlich(x / skalierung_);
  zeigerY_ = Endlich(y / skalierung_);
}

void X11Fenster::Verarbeite(XEvent& e) {
  // Eine Eingabe darf das Fenster schliessen (Enter im Dialog): es lebt bis zum Ende dieses Aufrufs.
  const auto halt = weak_from_this().lock();
  const std::int64_t zeit = Libc::JetztMs();
  // Drag and drop looks at each event first; what it claims does not reach the ordinary handling
  // below.
  if (xdnd_->VerarbeiteHinaus(e) || xdnd_->VerarbeiteXdndAnfrage(e))
    return;
  switch (e.type) {
    case KeyPress:
    case KeyRelease:
      Taste(e.xkey, zeit);
      break;
    case ButtonPress:
    case ButtonRelease:
      Knopf(e.xbutton, zeit);
      break;
    case MotionNotify:
    case EnterNotify: {
      // Motion and crossing events have different layouts in the XEvent union, so each value must
      // be read from the matching member.
      const bool bewegung = e.type == MotionNotify;
      const int x = bewegung ? e.xmotion.x : e.xcrossing.x, y = bewegung ? e.xmotion.y : e.xcrossing.y;
      const unsigned zustand = bewegung ? e.xmotion.state : e.xcrossing.state;
      Stelle(x, y);
      const float druck = bewegung && gehalteneTasten_ != ZeigerTasten::Keine ? 0.5f : 0.0f;
      Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, 1, ZeigerArt::Maus, gehalteneTasten_,
                                  ZeigerTasten::Keine, LinuxZeiger::ModifikatorenAusX11(zustand), zeit,
                                  zeigerX_, zeigerY_, druck));
      break;
    }
    case LeaveNotify:
      // Uses the last position stored by Stelle, not the coordinates of the leave event.
      Gib(EingabeEreignis::Zeiger(EingabeArt::ZeigerVerlassen, 1, ZeigerArt::Maus, gehalteneTasten_,
                                  ZeigerTasten::Keine, LinuxZeiger::ModifikatorenAusX11(e.xcrossing.state),
                                  zeit, zeigerX_, zeigerY_, 0));
      break;
    case FocusIn:
      // Ein Kennwortfeld bekommt die Eingabemethode auch mit dem Fokus nicht.
      if (eingabekontext_ && !kennwort_)
        X11::SetICFocus(eingabekontext_);
      Melde(FensterAenderungsArt::Aktiviert);
      break;
    case FocusOut:
      if (eingabekontext_)
        X11::UnsetICFocus(eingabekontext_);
      // Releases of keys still held go to another window once focus is lost. Without this reset,
      // their next press would look like a repeat.
      gedrueckt_.fill(0);
      Melde(FensterAenderungsArt::Deaktiviert);
      break;
    case Expose:
      if (flaeche_) {
        const graphics::PixelRechteck r{e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height};
        if (gezeigt_ && !entsorgt_)
          ZeigeRechtecke(std::span(&r, 1), *flaeche_);
        // count tells how many Expose events of the same series still follow, so the output is
        // flushed only with the last one.
        if (e.xexpose.count == 0)
          X11::Flush(display_);
      } else {
        bildAngefordert_ = true;
      }
      break;
    case UnmapNotify:
      // The state is compared and stored before reporting, so LeseZustand does not report the same
      // minimizing a second time, and the other way round.
      if (gezeigt_ && gemeldeterZustand_ != WindowState::Minimized) {
        gemeldeterZustand_ = WindowState::Minimized;
        Melde(FensterAenderungsArt::Minimiert);
      }
      break;
    case MapNotify:
      // The first mapping reports nothing, since the reported state starts as Normal. If the
      // window returns maximized, the property change corrects that through LeseZustand.
      if (gemeldeterZustand_ == WindowState::Minimized) {
        gemeldeterZustand_ = WindowState::Normal;
        Melde(FensterAenderungsArt::Wiederhergestellt);
      }
      break;
    case ConfigureNotify: {
      // A ConfigureNotify also comes when the window is merely moved. PruefeLage asks for the
      // position itself, because the event's coordinates may be relative to a window manager's
      // frame.
      PruefeLage();
      const std::int32_t b = KlemmePixel(e.xconfigure.width), h = KlemmePixel(e.xconfigure.height);
      if (b != pixelBreite_ || h != pixelHoehe_) {
        // All four sizes are updated before Melde, which reads them: 1500 pixels at a scale of 1.5
        // are reported as 1000.
        pixelBreite_ = b;
        pixelHoehe_ = h;
        logischeBreite_ = b / skalierung_;
        logischeHoehe_ = h / skalierung_;
        Melde(FensterAenderungsArt::Groesse);
        bildAngefordert_ = true;
      }
      break;
    }
    case PropertyNotify:
      if (e.xproperty.atom == verbindung_->A().NetWmState)
        LeseZustand();
      break;
    case ClientMessage:
      if (e.xclient.message_type == verbindung_->A().WmProtocols &&
          static_cast<Atom>(e.xclient.data.l[0]) == verbindung_->A().WmDeleteWindow)
        Schliessen();
      else
        xdnd_->VerarbeiteXdnd(e.xclient, zeit);
      break;
    default:
      break;
  }
}

void X11Fenster::Taste(XKeyEvent& e, std::int64_t zeit) {
  const bool druck = e.type == KeyPress;
  // Index 0 is the symbol without Shift, so the reported key stays the same whatever modifiers are
  // held. The text is looked up separately below.
  const KeySym sym = X11::LookupKeysym(&e, 0);
  const ModifierKeys mod = LinuxZeiger::ModifikatorenAusX11(e.state);
  bool wiederholung = false;
  if (e.keycode < 256) {
    // A press counts as a repeat if the key is still marked as down; a KeyRelease in between
    // clears the mark.
    wiederholung = druck && gedrueckt_[e.keycode] != 0;
    gedrueckt_[e.keycode] = druck ? 1 : 0;
  }
  Key key = LinuxTasten::AusSymbol(static_cast<std::uint32_t>(sym));
  if (key == Key::None)
    key = LinuxTasten::AusEvdev(e.keycode >= 8 ? e.keycode - 8 : 0);
  Gib(EingabeEreignis::Taste(druck, key, mod, druck && wiederholung, zeit));
  // The key handler may have closed the window, and with it the input context. Releases and
  // combinations with Control, Mod1 or Mod4 produce no text.
  if (entsorgt_ || !druck || (e.state & (ControlMask | Mod1Mask | Mod4Mask)) != 0)
    return;
  const bool mitKontext = eingabekontext_ && !kennwort_;
  auto nachschlagen = [&](char* puffer, std::int32_t groesse, bool& ueberlauf) -> std::int32_t {
    KeySym s = 0;
    if (mitKontext) {
      Status status = 0;
      const int n = X11::Utf8LookupString(eingabekontext_, &e, puffer, groesse, &s, &status);
      // On overflow Xutf8LookupString returns the size it needs instead of text, so n must be read
      // together with this flag.
      ueberlauf = status == XBufferOverflow;
      return n;
    }
    ueberlauf = false;
    return X11::LookupString(&e, puffer, groesse, &s, nullptr);
  };
  // The lookups differ in encoding, UTF-8 from the context and Latin-1 from XLookupString;
  // mitKontext carries that difference along.
  const auto text = LinuxText::LeseEingabe(nachschlagen, mitKontext);
  // Die Wiederholung ist die der Taste, nicht ein Modifikator.
  if (text && !text->empty())
    komposition_.Uebernimm(*text, zeit, wiederholung);
}

void X11Fenster::Knopf(const XButtonEvent& e, std::int64_t zeit) {
  const bool druck = e.type == ButtonPress;
  Stelle(e.x, e.y);
  const ModifierKeys mod = LinuxZeiger::ModifikatorenAusX11(e.state);
  const auto rad = LinuxZeiger::RadAusX11(e.button);
  if (rad.Gueltig) {
    // X11 reports a wheel step as a button press followed by a release. Only the press counts,
    // otherwise each step would scroll twice.
    if (druck)
      Gib(EingabeEreignis::Rad(1, mod, zeit, zeigerX_, zeigerY_, rad.Dx, rad.Dy));
    return;
  }
  const ZeigerTasten taste = LinuxZeiger::TasteAusX11(e.button);
  if (taste == ZeigerTasten::Keine)
    return;
  // The state in an X event describes the buttons before it, so the changed button and its
  // direction are passed along to get the state afterwards.
  gehalteneTasten_ = LinuxZeiger::TastenNachX11(e.state, e.button, druck);
  // Pressure follows the buttons still held: releasing one of two keeps 0.5, releasing the last
  // gives 0.
  Gib(EingabeEreignis::Zeiger(druck ? EingabeArt::ZeigerGedrueckt : EingabeArt::ZeigerLosgelassen, 1,
                              ZeigerArt::Maus, gehalteneTasten_, taste, mod, zeit, zeigerX_, zeigerY_,
                              gehalteneTasten_ != ZeigerTasten::Keine ? 0.5f : 0.0f));
}

void X11Fenster::Schliessen() {
  Schliessbitte::Frage(schliessen_, *this);
}

void X11Fenster::Sende(const std::vector<X11Zustand::Nachricht>& nachrichten) {
  const auto& a = verbindung_->A();
  for (const auto& n : nachrichten) {
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fensterId_;
    e.xclient.message_type = a.NetWmState;
    e.xclient.format = 32;
    // Layout of a _NET_WM_STATE request: 1 adds and 0 removes, then up to two atoms changed
    // together, then 1 for an ordinary application as the source. Maximizing sends 0 with the full
    // screen atom, then 1 with both maximized atoms.
    e.xclient.data.l[0] = n.Hinzu ? 1 : 0;
    e.xclient.data.l[1] = static_cast<long>(n.Vollbild ? a.NetWmStateFullscreen : a.NetWmStateMaximizedVert);
    e.xclient.data.l[2] = n.Vollbild ? 0 : static_cast<long>(a.NetWmStateMaximizedHorz);
    e.xclient.data.l[3] = 1;
    X11::SendEvent(display_, verbindung_->Wurzel(), False, kWurzelmaske, &e);
  }
}

void X11Fenster::SetzeZustand(WindowState zustand) {
  PruefeThread();
  if (entsorgt_ || static_cast<std::uint8_t>(zustand) > 3)
    return;
  // Remembered even while the window is hidden, for Zeige to apply. gemeldeterZustand_ is left
  // alone, because the window manager may refuse; it changes when events report the real state.
  gewuenschterZustand_ = zustand;
  if (!gezeigt_)
    return;
  if (zustand == WindowState::Minimized)
    X11::IconifyWindow(display_, fensterId_, verbindung_->Bildschirm());
  else
    Sende(X11Zustand::Nachrichten(zustand));
}

void X11Fenster::LeseZustand() {
  const auto& a = verbindung_->A();
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  if (X11::GetWindowProperty(display_, fensterId_, a.NetWmState, 0, 64, False, XA_ATOM, &typ, &format, &n,
                             &rest, &daten) != Success)
    return;
  // An absent property, or one of another format, means Normal.
  WindowState z = WindowState::Normal;
  if (daten && format == 32)
    z = X11Zustand::Aus(reinterpret_cast<const Atom*>(daten), std::min<unsigned long>(n, 64),
                        a.NetWmStateMaximizedVert, a.NetWmStateMaximizedHorz, a.NetWmStateHidden,
                        a.NetWmStateFullscreen);
  if (daten)
    X11::Free(daten);
  if (z == gemeldeterZustand_)
    return;
  // Stored before reporting, so that a handler causing another state change already finds the new
  // value.
  gemeldeterZustand_ = z;
  switch (z) {
    case WindowState::Minimized:
      Melde(FensterAenderungsArt::Minimiert);
      break;
    case WindowState::Maximized:
      Melde(FensterAenderungsArt::Maximiert);
      break;
    case WindowState::FullScreen:
      Melde(FensterAenderungsArt::Vollbild);
      break;
    default:
      Melde(FensterAenderungsArt::Wiederhergestellt);
      break;
  }
}

void X11Fenster::Aktiviere() {
  PruefeThread();
  if (entsorgt_ || !gezeigt_)
    return;
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = fensterId_;
  e.xclient.message_type = verbindung_->A().NetActiveWindow;
  e.xclient.format = 32;
  // Marks the request as coming from an ordinary application. The window manager decides whether
  // the window really gets the focus.
  e.xclient.data.l[0] = 1;
  X11::SendEvent(display_, verbindung_->Wurzel(), False, kWurzelmaske, &e);
}

std::optional<graphics::Point> X11Fenster::Lage() const {
  if (entsorgt_)
    return graphics::Point{0, 0};
  int x = 0, y = 0;
  Window kind = 0;
  // Translates the window's own origin, so the result is the position of the content without the
  // frame. 700 pixels at a scale of 1.25 give 560.
  X11::TranslateCoordinates(display_, fensterId_, verbindung_->Wurzel(), 0, 0, &x, &y, &kind);
  return graphics::Point{x / skalierung_, y / skalierung_};
}

void X11Fenster::SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) {
  // Scale and origin are passed as functions, so they can be asked for anew and do not freeze at
  // today's values.
  barriere_.Setze(
      baum, [this] { return skalierung_; }, [this] { return Ursprung(); });
}

std::int64_t X11Fenster::Ursprung() const {
  if (entsorgt_)
    return 0;
  int x = 0, y = 0;
  Window kind = 0;
  X11::TranslateCoordinates(display_, fensterId_, verbindung_->Wurzel(), 0, 0, &x, &y, &kind);
  // Both halves pass through uint32 first; otherwise the sign of a negative x would spill into y.
  // With x = -1 and y = 2 the result is 0x00000002FFFFFFFF.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(y)) << 32 |
                                   static_cast<std::uint32_t>(x));
}

void X11Fenster::PruefeLage() {
  const auto lage = Lage();
  // NaN never equals itself, so two NaN values are treated as the same here; otherwise every check
  // would report a move.
  auto gleich = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
  if (lageBekannt_ && gleich(lage->X, lageX_) && gleich(lage->Y, lageY_))
    return;
  lageBekannt_ = true;
  lageX_ = lage->X;
  lageY_ = lage->Y;
  Melde(FensterAenderungsArt::Lage);
}

void X11Fenster::SetzeLage(double x, double y) {
  PruefeThread();
  if (entsorgt_)
    return;
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  std::pair<std::int32_t, std::int32_t> rahmen{0, 0};
  if (X11::GetWindowProperty(display_, fensterId_, verbindung_->HoleAtom("_NET_FRAME_EXTENTS"), 0, 4, False,
                             XA_CARDINAL, &typ, &format, &n, &rest, &daten) == Success)
    rahmen = X11Zustand::Rahmen(format, reinterpret_cast<const long*>(daten), n);
  if (daten)
    X11::Free(daten);
  auto ziel = [&](double v) {
    // Limited before the cast, since converting a double outside the range of int is undefined.
    const double w = std::clamp(Endlich(v * skalierung_), -10000000.0, 10000000.0);
    return static_cast<int>(std::nearbyint(w));
  };
  // Under a window manager with frames the target applies to the frame's corner, so the border is
  // subtracted to put the content at the wanted place. Position (100, 50) at scale 2 with borders
  // (5, 30) moves to (195, 70).
  X11::MoveWindow(display_, fensterId_, ziel(x) - rahmen.first, ziel(y) - rahmen.second);
  X11::Flush(display_);
}

void X11Fenster::SetzeTitel(const std::optional<std::string>& titel) {
  PruefeThread();
  if (entsorgt_)
    return;
  const std::string t = LinuxText::KuerzeZeichen(titel.value_or(""), 4096);
  // Sets the old WM_NAME as well as the UTF-8 _NET_WM_NAME, so window managers that know only one
  // of them still show a title.
  X11::StoreName(display_, fensterId_, t);
  X11::ChangeProperty(display_, fensterId_, verbindung_->A().NetWmName, verbindung_->A().Utf8String, 8,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(t.data()),
                      static_cast<int>(t.size()));
}

void X11Fenster::SetzeGroesse(double breite, double hoehe) {
  PruefeThread();
  if (entsorgt_)
    return;
  const auto b = FensterOptionen::Begrenze(breite, FensterOptionen::kStandardBreite);
  const auto h = FensterOptionen::Begrenze(hoehe, FensterOptionen::kStandardHoehe);
  const auto [pb, ph] = Plattformmass::InPixel(b, h, skalierung_);
  // Only a request: the size fields and the Groesse report follow with the ConfigureNotify.
  X11::ResizeWindow(display_, fensterId_, static_cast<unsigned>(pb), static_cast<unsigned>(ph));
}

void X11Fenster::SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) {
  PruefeThread();
  if (entsorgt_)
    return;
  const auto* x = dynamic_cast<const X11Fenster*>(besitzer.get());
  // No owner, or one that is not an X11Fenster, passes kKein instead of a window id.
  X11::SetTransientForHint(display_, fensterId_, x ? x->fensterId_ : x11::kKein);
}

void X11Fenster::SetzeCursor(const CursorRef& cursor) {
  PruefeThread();
  if (!cursor)
    throw base::ArgumentNullFehler("cursor");
  if (entsorgt_)
    return;
  Xcursor::DefineCursor(display_, fensterId_, verbindung_->Zeiger().Handle(*cursor));
  X11::Flush(display_);
}

void X11Fenster::SetzeTexteingabe(const TexteingabeZustand& zustand) {
  PruefeThread();
  // Die Eingabemethode sieht jedes Zeichen: einem Kennwortfeld bleibt sie fern.
  kennwort_ = zustand.Kennwort;
  if (!eingabekontext_)
    return;
  if (zustand.Aktiv && zustand.ImeErlaubt && !zustand.Kennwort)
    X11::SetICFocus(eingabekontext_);
  else
    X11::UnsetICFocus(eingabekontext_);
}

bool X11Fenster::SchreibeText(std::u16string_view text) {
  PruefeThread();
  return verbindung_->SchreibeFormate(base::Utf16ZuUtf8(text), {});
}

std::optional<std::string> X11Fenster::LeseText() {
  PruefeThread();
  return verbindung_->LeseText();
}

base::Aufgabe<DragDropEffects> X11Fenster::ZieheHinausAsync(const Ref<DataObject>& daten,
                                                            DragDropEffects erlaubt) {
  if (!daten)
    throw base::ArgumentNullFehler("daten");
  PruefeThread();
  // Ein zu Fenster zieht nichts mehr; der Vorgang endet gleich ohne Wirkung.
  if (entsorgt_)
    return base::Aufgabe<DragDropEffects>::Fertig(DragDropEffects::None);
  return xdnd_->ZieheHinausAsync(daten, erlaubt);
}

void* X11Fenster::Angebot(Fensterdienst art) {
  // The window's own services come first; whatever it does not offer itself is asked of the
  // portals.
  if (void* d = AlsDienst<IHostTexteingabe, IHostCursor, IHostLage, IHostZiehen, IHostAblage, IHostBarriere>(
          art, this))
    return d;
  return portale_.Angebot(art);
}

std::string X11Fenster::Elternkennung() const {
  // Window 0x3a00007 becomes x11:3a00007.
  return fmt::format("x11:{:x}", fensterId_);
}

void X11Fenster::Dispose() {
  PruefeThread();
  if (entsorgt_)
    return;
  // Set before anything is released, so a nested Dispose returns at once and Gib drops input
  // arising during the teardown.
  entsorgt_ = true;
  barriere_.Beende();
  xdnd_->Beende();
  portale_.Dispose();
  // The image, input context and graphics context go while the window still exists; DestroyWindow
  // follows them.
  GibBildFrei();
  if (eingabekontext_)
    X11::DestroyIC(std::exchange(eingabekontext_, nullptr));
  if (gc_)
    X11::FreeGC(display_, std::exchange(gc_, nullptr));
  X11::DestroyWindow(display_, fensterId_);
  X11::Flush(display_);
  verbindung_->Entferne(fensterId_);
  // Reported last, when the connection no longer knows the window, so handlers see a finished
  // teardown.
  Melde(FensterAenderungsArt::Geschlossen);
}

std::shared_ptr<IHostWindow> X11Verbindung::ErzeugeFenster(const FensterOptionen* optionen) {
  // Shared ownership is required, because Verarbeite holds the window through weak_from_this. The
  // window keeps only a raw pointer to the connection, which therefore has to outlive it.
  return std::make_shared<X11Fenster>(this, optionen);
}

}  // namespace velmor::ui
