/*
 * Opens one display connection and runs everything shared by the windows on it: atoms, event
 * dispatch, frame ticks and the clipboard. The poll loop calls Vorbereiten to flush requests and
 * learn how long it may sleep, then Bereit to drain the Xlib queue through Verteile and tick the
 * windows that are due. Clipboard data goes out through BeantworteAuswahl, with long text
 * continued by SetzeUebergabeFort on later property events, and comes in through LeseAuswahl,
 * which blocks up to a deadline without dispatching anything. The helper window is both the owner
 * of the selection and the requestor for reads made by LeseText and LeseZiel. Error handlers
 * belong to the process, so they are counted across connections and released last in Dispose.
 */
#include "ui/hosts/linux/x11/X11Verbindung.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/LinuxDarstellung.h"
#include "ui/hosts/linux/LinuxText.h"
#include "ui/hosts/linux/x11/X11.h"

namespace velmor::ui {

namespace {

constexpr std::int64_t kMaxRessourcenBytes = 65536;
constexpr std::int64_t kMaxAtomBytes = 256;
constexpr int kSelectionClear = 29, kSelectionRequest = 30, kSelectionNotify = 31, kConfigureNotify = 22,
              kPropertyNotify = 28;
constexpr int kNeuerWert = 0, kGeloescht = 1;  // PropertyNewValue, PropertyDelete

// Guards the counter and the two saved handler pointers below, since connections can be opened and
// closed on different threads while Xlib keeps just one handler pair per process.
std::mutex behandlerSperre;
int behandlerZaehler = 0;
void* alterFehlerbehandler = nullptr;
void* alterIoFehlerbehandler = nullptr;

// The steady clock is used because the values are only subtracted from each other for deadlines; a
// change of the wall clock must not shorten or stretch them.
std::int64_t Millisekunden() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Ein Text, den der Server oder ein anderes Programm sendet: bis zum Nullbyte, höchstens so viele
// Bytes, als UTF-8 gelesen.
std::string LeseServertext(const char* text, std::int64_t hoechstens) {
  // Two limits apply in turn: the first bounds how many bytes are looked at, the second how many
  // text units the result may hold.
  const std::size_t laenge = Textumwandlung::Laenge(text, hoechstens);
  return Textumwandlung::AusUtf8(text, laenge, X11Verbindung::kMaxTextEinheiten);
}

}  // namespace

std::atomic<std::int32_t> X11Verbindung::fehlerzahl_{0};

// No value and an empty value mean different things to LeseAuswahl: no value aborts the read,
// while an empty one is a valid result and, during INCR, the end of the transfer. With 10 elements
// and hoechstens 4, the first 4 bytes are returned.
std::optional<Bytes> LeseAuswahlDaten(Atom typ, Atom incr, int format, const unsigned char* daten,
                                      unsigned long elemente, std::size_t hoechstens) {
  if (typ == incr || format != 8)
    return std::nullopt;
  // A null pointer counts as zero bytes, so the range built below stays empty whatever elemente
  // says.
  const std::size_t n = daten ? std::min<std::size_t>(elemente, hoechstens) : 0;
  return Bytes(daten, daten + n);
}

std::string LeseAtomName(const char* name) {
  return LeseServertext(name, kMaxAtomBytes);
}

double SkalierungAusRessourcen(const char* ressourcen) {
  if (!ressourcen)
    return LinuxMass::AusXftDpi(std::nullopt);
  return LinuxMass::AusXftDpi(LeseServertext(ressourcen, kMaxRessourcenBytes));
}

// The handlers go in only once the display is open, so the early return has nothing to undo. If
// the constructor throws, the destructor does not run; the catch block therefore closes the
// display and gives back the handler count itself.
std::unique_ptr<X11Verbindung> X11Verbindung::Verbinde() {
  Bibliotheken::Richte();
  Display* d = X11::OpenDisplay({});
  if (!d)
    return nullptr;
  InstalliereBehandler();
  try {
    return std::unique_ptr<X11Verbindung>(new X11Verbindung(d));
  } catch (...) {
    X11::CloseDisplay(d);
    EntferneBehandler();
    throw;
  }
}

// Members are initialised in the order the header declares them, not the order written here.
// bildschirm_ must stay declared before wurzel_, and wurzel_ before zeiger_, because each is used
// to build the next.
X11Verbindung::X11Verbindung(Display* display)
    : display_(display),
      bildschirm_(X11::DefaultScreen(display)),
      wurzel_(X11::RootWindow(display, bildschirm_)),
      zeiger_(display, wurzel_),
      standardVisual_(X11::DefaultVisual(display, bildschirm_)),
      tiefe_(X11::DefaultDepth(display, bildschirm_)) {
  // False means "not only if it exists": the server creates a missing atom, so these names resolve
  // even when no other program has used them yet.
  auto hole = [&](std::string_view n) { return X11::InternAtom(display_, n, False); };
  auto& a = atome_;
  a.WmProtocols = hole("WM_PROTOCOLS");
  a.WmDeleteWindow = hole("WM_DELETE_WINDOW");
  a.NetWmName = hole("_NET_WM_NAME");
  a.NetWmState = hole("_NET_WM_STATE");
  a.NetWmStateMaximizedVert = hole("_NET_WM_STATE_MAXIMIZED_VERT");
  a.NetWmStateMaximizedHorz = hole("_NET_WM_STATE_MAXIMIZED_HORZ");
  a.NetWmStateHidden = hole("_NET_WM_STATE_HIDDEN");
  a.NetWmStateFullscreen = hole("_NET_WM_STATE_FULLSCREEN");
  a.NetActiveWindow = hole("_NET_ACTIVE_WINDOW");
  a.Utf8String = hole("UTF8_STRING");
  a.Clipboard = hole("CLIPBOARD");
  a.Targets = hole("TARGETS");
  a.Incr = hole("INCR");
  a.TextPlainUtf8 = hole("text/plain;charset=utf-8");
  // One format can stand for several type names. Each gets its own entry, so a request for any of
  // them leads back to the type string under which ablage_ is asked for the bytes.
  for (const char* format : {"text/html", "text/rtf"})
    for (const std::string& typ : LinuxAblage::TypenVon(format))
      formatAtome_.emplace_back(hole(typ), typ);
  a.VelmorAuswahl = hole("VELMOR_AUSWAHL");
  // Walks two parallel tables, member pointers and names; entry i of one must belong to entry i of
  // the other, and both need at least 13 entries.
  for (int i = 0; i < 13; ++i)
    a.XdndAtome.*Xdnd::kFelder[i] = hole(Xdnd::kNamen[i]);
  a.VelmorXdnd = hole("VELMOR_XDND");

  skalierung_ = SkalierungAusRessourcen(X11::ResourceManagerString(display_));
  Bool unterstuetzt = False;
  // With detectable auto-repeat a held key sends repeated presses without a release between them,
  // so a release event means that the key really went up.
  X11::XkbSetDetectableAutoRepeat(display_, True, &unterstuetzt);
  // Schon das Setzen der Variable, auch leer, schaltet MIT-SHM ab.
  shmVorhanden_ = std::getenv("VELMOR_UI_X11_OHNE_SHM") ? false : ShmVorhanden(display_);
  // Xlib needs the locale first, then the modifiers, then the input method, which is opened for
  // the locale in force. If the modifiers are refused, eingabemethode_ stays null, and Dispose
  // allows for that.
  X11::SetLocale(LC_CTYPE, "");
  if (X11::SetLocaleModifiers(""))
    eingabemethode_ = X11::OpenIM(display_);
  // This window is never mapped. It exists so that selection ownership and clipboard replies do
  // not depend on a visible window being open.
  hilfsfenster_ = X11::CreateSimpleWindow(display_, wurzel_, 0, 0, 1, 1, 0, 0, 0);
  // LeseAuswahl waits for PropertyNotify on this window during an INCR read; without this mask the
  // pieces would arrive unnoticed and the read would time out.
  X11::SelectInput(display_, hilfsfenster_, PropertyChangeMask);
}

// The functions are bound at run time, so a missing library shows up as an exception here. It is
// treated like a server without the extension.
bool X11Verbindung::ShmVorhanden(Display* display) {
  try {
    return X11::ShmQueryExtension(display) != 0;
  } catch (const BibliothekFehltFehler&) {
    return false;
  }
}

// Only the step from 0 to 1 installs and saves the previous handlers. If a second connection did
// so too, it would save our own handlers as the old ones and they could never be put back.
void X11Verbindung::InstalliereBehandler() {
  std::lock_guard sperre(behandlerSperre);
  if (behandlerZaehler++ == 0) {
    alterFehlerbehandler = reinterpret_cast<void*>(X11::SetErrorHandler(&Fehlerbehandler));
    alterIoFehlerbehandler = reinterpret_cast<void*>(X11::SetIOErrorHandler(&IoFehlerbehandler));
  }
}

void X11Verbindung::EntferneBehandler() {
  std::lock_guard sperre(behandlerSperre);
  // With two connections open, the first call takes the counter from 2 to 1 and leaves the
  // handlers alone; the second reaches 0 and restores the saved ones. A surplus call finds 0 and
  // does nothing.
  if (behandlerZaehler > 0 && --behandlerZaehler == 0) {
    X11::SetErrorHandlerZeiger(std::exchange(alterFehlerbehandler, nullptr));
    X11::SetIOErrorHandlerZeiger(std::exchange(alterIoFehlerbehandler, nullptr));
  }
}

int X11Verbindung::Behandlerzahl() {
  std::lock_guard sperre(behandlerSperre);
  return behandlerZaehler;
}

// Replaces Xlib's default handler, which ends the process on a protocol error. Such errors can
// come from another program's window vanishing while it is being served, so they are merely
// counted.
int X11Verbindung::Fehlerbehandler(Display*, XErrorEvent*) {
  fehlerzahl_.fetch_add(1, std::memory_order_acq_rel);
  return 0;
}

int X11Verbindung::IoFehlerbehandler(Display*) {
  // Writes straight to descriptor 2, without buffers or allocation, because Xlib ends the process
  // once an I/O error handler returns.
  [[maybe_unused]] auto n = write(2, kIoMeldung.data(), kIoMeldung.size());
  return 0;
}

Atom X11Verbindung::HoleAtom(std::string_view name) {
  return X11::InternAtom(display_, name, False);
}

// An atom keeps its name as long as the server runs with clients connected, so a cached entry
// cannot go stale. A failed lookup is not cached and is asked again next time.
std::optional<std::string> X11Verbindung::AtomName(Atom atom) {
  if (atom == 0)
    return std::nullopt;
  if (auto it = atomNamen_.find(atom); it != atomNamen_.end())
    return it->second;
  char* roh = X11::GetAtomName(display_, atom);
  if (!roh)
    return std::nullopt;
  std::string name = LeseAtomName(roh);
  X11::Free(roh);
  // Once the cache is full, new names are still returned but fetched from the server on each call.
  // This bounds memory when other programs keep sending new atoms.
  if (atomNamen_.size() < kMaxAtomNamen)
    atomNamen_.emplace(atom, name);
  return name;
}

int X11Verbindung::Deskriptor() const {
  return X11::ConnectionNumber(display_);
}

// Returns the longest sleep in milliseconds: 0 for none, -1 for no limit. Windows waiting 12 and 5
// ms give 5.
int X11Verbindung::Vorbereiten(std::int64_t jetzt) {
  X11::Flush(display_);
  // Xlib may already have read events into its own queue. The descriptor would then stay quiet,
  // and sleeping on it would leave them lying there.
  if (X11::Pending(display_) > 0)
    return 0;
  int warte = -1;
  for (const auto& [_, f] : fenster_) {
    if (!f->WartetAufTakt())
      continue;
    const int w = Taktplan::Wartezeit(jetzt, f->LetzterTakt());
    if (warte < 0 || w < warte)
      warte = w;
  }
  return warte;
}

void X11Verbindung::Bereit(bool, std::int64_t jetzt) {
  if (!uebergaben_.empty())
    VergissAlteUebergaben();
  // The cap keeps a flood of events from starving the frame ticks. Whatever is left over makes the
  // next Vorbereiten return 0, so it is handled without a sleep.
  for (int i = 0; i < kMaxEreignisseJeRunde && X11::Pending(display_) > 0; ++i) {
    X11::NextEvent(display_, &ereignis_);
    // The input method sees each event first. One that it consumes, such as a key press that is
    // part of a composition, must not reach the windows as well.
    if (!X11::FilterEvent(&ereignis_, x11::kKein))
      Verteile(ereignis_);
  }
  taktListe_.clear();
  for (const auto& [_, f] : fenster_)
    if (f->WartetAufTakt() && Taktplan::Wartezeit(jetzt, f->LetzterTakt()) == 0)
      taktListe_.push_back(f);
  // Über eine Kopie: ein Takt darf Fenster öffnen oder schliessen.
  const auto liste = std::exchange(taktListe_, {});
  // An earlier tick in this round may have destroyed a later window in the list. The pointer is
  // therefore compared with the registered ones and is not dereferenced until it is found.
  for (IX11Fensterziel* f : liste)
    if (std::any_of(fenster_.begin(), fenster_.end(), [&](const auto& e) { return e.second == f; }))
      f->Takte(jetzt);
}

IX11Fensterziel* X11Verbindung::Suche(Window id) const {
  const auto it = fenster_.find(id);
  return it != fenster_.end() ? it->second : nullptr;
}

void X11Verbindung::Verteile(XEvent& e) {
  // For ConfigureNotify, xany.window overlays the window the event was reported to, which can be
  // the parent. xconfigure.window names the one that actually changed.
  const Window w = e.type == kConfigureNotify ? e.xconfigure.window : e.xany.window;
  // A property deleted on a window that is neither the helper nor registered here is the sign that
  // an INCR requestor has taken its piece.
  if (e.type == kPropertyNotify && e.xproperty.state == kGeloescht && w != hilfsfenster_ &&
      !fenster_.contains(w)) {
    SetzeUebergabeFort(e.xproperty);
    return;
  }
  // SelectionClear means another program now owns the clipboard, so the stored content is dropped.
  // Other events for the helper window are discarded here; LeseAuswahl picks the ones it needs out
  // of the queue itself.
  if (w == hilfsfenster_) {
    if (e.type == kSelectionClear)
      ablage_.Setze(std::nullopt, {});
    else if (e.type == kSelectionRequest)
      BeantworteAuswahl(e.xselectionrequest);
    return;
  }
  if (auto it = fenster_.find(w); it != fenster_.end())
    it->second->Verarbeite(e);
}

bool X11Verbindung::SchreibeFormate(
    std::optional<std::string_view> text,
    std::span<const std::pair<std::string, std::optional<std::string>>> formate) {
  // Claiming the selection reports no result, so the owner is read back. Content is stored only
  // after that check; on failure ablage_ keeps what it had.
  X11::SetSelectionOwner(display_, atome_.Clipboard, hilfsfenster_, CurrentTime);
  if (X11::GetSelectionOwner(display_, atome_.Clipboard) != hilfsfenster_)
    return false;
  std::optional<std::string> gekuerzt;
  if (text)
    gekuerzt = LinuxText::KuerzeZeichen(*text, kMaxTextEinheiten);
  ablage_.Setze(std::move(gekuerzt), formate);
  return true;
}

XEvent AuswahlAntwort(Display* display, const XSelectionRequestEvent& anfrage) {
  XEvent ereignis{};
  XSelectionEvent& antwort = ereignis.xselection;
  antwort.type = kSelectionNotify;
  antwort.display = display;
  antwort.requestor = anfrage.requestor;
  antwort.selection = anfrage.selection;
  antwort.target = anfrage.target;
  antwort.time = anfrage.time;
  antwort.property = anfrage.property != x11::kKein ? anfrage.property : anfrage.target;
  return ereignis;
}

// A reply is sent in every case, because the requestor is waiting for it. The data must be in the
// property before the SelectionNotify goes out, and a property of kKein in the reply tells the
// requestor that the conversion was refused.
void X11Verbindung::BeantworteAuswahl(const XSelectionRequestEvent& anfrage) {
  XEvent ereignis = AuswahlAntwort(display_, anfrage);
  XSelectionEvent& antwort = ereignis.xselection;
  const Atom ziel = anfrage.target;
  auto schreibe8 = [&](const void* daten, std::size_t n) {
    X11::ChangeProperty(display_, anfrage.requestor, antwort.property, ziel, 8, PropModeReplace,
                        static_cast<const unsigned char*>(daten), static_cast<int>(n));
  };
  bool beantwortet = false;
  if (ziel == atome_.Targets) {
    // Xlib expects format 32 data as an array of long, even where long has 64 bits; a vector of
    // 32-bit integers would be misread.
    std::vector<long> liste = {static_cast<long>(atome_.Targets), static_cast<long>(atome_.Utf8String),
                               static_cast<long>(atome_.TextPlainUtf8)};
    const auto typen = ablage_.Typen();
    for (const auto& [atom, typ] : formatAtome_)
      if (std::find(typen.begin(), typen.end(), typ) != typen.end())
        liste.push_back(static_cast<long>(atom));
    X11::ChangeProperty(display_, anfrage.requestor, antwort.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(liste.data()), static_cast<int>(liste.size()));
    beantwortet = true;
  } else if (auto it = std::find_if(formatAtome_.begin(), formatAtome_.end(),
                                    [&](const auto& e) { return e.first == ziel; });
             it != formatAtome_.end()) {
    if (auto bytes = ablage_.Bytes(it->second, static_cast<std::int64_t>(kMaxAuswahlBytes))) {
      schreibe8(bytes->data(), bytes->size());
      beantwortet = true;
    }
  } else if ((ziel == atome_.Utf8String || ziel == atome_.TextPlainUtf8) && ablage_.Text()) {
    const std::string& text = *ablage_.Text();
    // Text of 262144 bytes still goes in one request. One byte more takes the INCR path: four
    // pieces of 65536 bytes, one of a single byte, then the empty piece.
    if (text.size() <= kIncrSchwelle) {
      schreibe8(text.data(), text.size());
    } else {
      // Zu gross für eine Anfrage: Stück für Stück, jedes, sobald der Anforderer das vorige gelöscht
      // hat. Ein Anforderer, der mitten darin aufhört, wird nach kLeseFrist vergessen.
      std::erase_if(uebergaben_, [&](const Uebergabe& u) {
        return u.anforderer == anfrage.requestor && u.eigenschaft == antwort.property;
      });
      Uebergabe u;
      u.anforderer = anfrage.requestor;
      u.eigenschaft = antwort.property;
      u.typ = ziel;
      // The transfer holds its own copy, so a clipboard change halfway through does not mix two
      // texts.
      u.daten = std::make_shared<const std::string>(text);
      u.seit = Millisekunden();
      // Must come before the INCR property is written: the requestor starts the transfer by
      // deleting that property, and the deletion is reported only if the mask is already set.
      X11::SelectInput(display_, u.anforderer, PropertyChangeMask);
      // The INCR property carries the text size in bytes as an announcement, again as one long for
      // format 32.
      const long groesse = static_cast<long>(text.size());
      X11::ChangeProperty(display_, u.anforderer, u.eigenschaft, atome_.Incr, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&groesse), 1);
      uebergaben_.push_back(std::move(u));
    }
    beantwortet = true;
  }
  if (!beantwortet)
    antwort.property = x11::kKein;
  X11::SendEvent(display_, anfrage.requestor, False, 0, &ereignis);
}

void X11Verbindung::SetzeUebergabeFort(const XPropertyEvent& e) {
  auto it = std::find_if(uebergaben_.begin(), uebergaben_.end(), [&](const Uebergabe& u) {
    return u.anforderer == e.window && u.eigenschaft == e.atom;
  });
  if (it == uebergaben_.end())
    return;
  Uebergabe& u = *it;
  // versandt never passes the text size, so the subtraction cannot wrap. After the last data piece
  // it equals the size, n becomes 0, and the next deletion produces the closing empty piece.
  const std::size_t n = std::min(kIncrStueck, u.daten->size() - u.versandt);
  X11::ChangeProperty(display_, u.anforderer, u.eigenschaft, u.typ, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(u.daten->data() + u.versandt),
                      static_cast<int>(n));
  u.versandt += n;
  // Each piece restarts the deadline, so a long transfer to a slow requestor survives as long as
  // it keeps moving.
  u.seit = Millisekunden();
  // Das leere Stück schliesst die Übergabe.
  if (n == 0) {
    X11::SelectInput(display_, u.anforderer, NoEventMask);
    uebergaben_.erase(it);
  }
}

void X11Verbindung::VergissAlteUebergaben() {
  const std::int64_t jetzt = Millisekunden();
  std::erase_if(uebergaben_, [&](const Uebergabe& u) {
    if (jetzt - u.seit < kLeseFrist)
      return false;
    X11::SelectInput(display_, u.anforderer, NoEventMask);
    return true;
  });
}

std::optional<std::string> X11Verbindung::LeseText() {
  // Our own text is taken directly. LeseAuswahl dispatches nothing while it waits, so a request to
  // ourselves would stay unanswered until the deadline.
  if (X11::GetSelectionOwner(display_, atome_.Clipboard) == hilfsfenster_)
    return ablage_.Text();
  // AusUtf8 liest höchstens drei Bytes je Einheit; ein Byte mehr zeigt, dass mehr da war.
  const std::size_t grenze = static_cast<std::size_t>(kMaxTextEinheiten) * 3;
  auto bytes = LeseAuswahl(atome_.Clipboard, atome_.Utf8String, atome_.VelmorAuswahl, hilfsfenster_,
                           CurrentTime, kLeseFrist, grenze + 1);
  if (!bytes)
    return std::nullopt;
  const char* p = reinterpret_cast<const char*>(bytes->data());
  const std::size_t n = std::min(bytes->size(), grenze);
  // Truncation has two signs: more bytes than the limit of 3145728 arrived, or the bytes fit but
  // decode to more than 1048576 units, as plain ASCII of 2000000 bytes does.
  const bool gekuerzt = bytes->size() > grenze ||
                        Textumwandlung::Utf16Index(p, n, static_cast<std::int64_t>(n)) > kMaxTextEinheiten;
  std::string text = Textumwandlung::AusUtf8(p, n, kMaxTextEinheiten);
  if (gekuerzt)
    Anwendung::MeldeAusnahme(std::make_exception_ptr(
        base::UngueltigeOperationFehler("Die Ablage hält mehr als " + std::to_string(kMaxTextEinheiten) +
                                        " Zeichen; eingefügt wird nur der Anfang.")));
  return text;
}

std::optional<Bytes> X11Verbindung::LeseZiel(Atom ziel) {
  return LeseAuswahl(atome_.Clipboard, ziel, atome_.VelmorAuswahl, hilfsfenster_, CurrentTime, kLeseFrist);
}

std::optional<Bytes> X11Verbindung::LeseAuswahl(Atom auswahl, Atom ziel, Atom eigenschaft, Window anforderer,
                                                Time zeit, std::int64_t frist, std::size_t hoechstens) {
  // The owner writes its answer into eigenschaft on anforderer and then sends SelectionNotify. For
  // INCR, anforderer must also have PropertyChangeMask selected.
  X11::ConvertSelection(display_, auswahl, ziel, eigenschaft, anforderer, zeit);
  X11::Flush(display_);
  const std::int64_t start = Millisekunden();
  XEvent antwort{};
  // Gewartet wird nur auf die Antwort; alles andere bleibt für die nächste Runde liegen.
  while (!X11::CheckTypedWindowEvent(display_, anforderer, kSelectionNotify, &antwort)) {
    const std::int64_t rest = frist - (Millisekunden() - start);
    if (rest <= 0)
      return std::nullopt;
    // The result of poll is not needed: after data, a timeout or a signal, the loop checks the
    // queue and the remaining time again.
    pollfd p{X11::ConnectionNumber(display_), POLLIN, 0};
    poll(&p, 1, static_cast<int>(rest));
  }
  if (antwort.xselection.property == x11::kKein)
    return std::nullopt;
  // Liest die ganze Eigenschaft (in Stücken von 256 KiB) und löscht sie; nichts bei einem Fehler.
  // incr sagt, ob sie den Beginn einer INCR-Übergabe meldet.
  auto lies = [&](Bytes& ziel, bool& incr) {
    incr = false;
    for (long versatz = 0;;) {
      Atom typ = 0;
      int format = 0;
      unsigned long elemente = 0, rest = 0;
      unsigned char* daten = nullptr;
      const int r = X11::GetWindowProperty(display_, anforderer, eigenschaft, versatz, 65536, False,
                                           AnyPropertyType, &typ, &format, &elemente, &rest, &daten);
      // Xlib hands back a buffer even for an existing property of length zero, so a null pointer
      // here means that there is no property. This keeps the empty closing piece apart from an
      // error.
      if (r != Success || !daten) {
        if (daten)
          X11::Free(daten);
        X11::DeleteProperty(display_, anforderer, eigenschaft);
        return false;
      }
      if (typ == atome_.Incr) {
        X11::Free(daten);
        incr = true;
        // Deleting the INCR announcement is what tells the owner to start sending.
        X11::DeleteProperty(display_, anforderer, eigenschaft);
        return true;
      }
      // The loop ends as soon as ziel reaches hoechstens, so this difference cannot wrap below
      // zero.
      auto stueck = LeseAuswahlDaten(typ, atome_.Incr, format, daten, elemente, hoechstens - ziel.size());
      X11::Free(daten);
      if (!stueck) {
        X11::DeleteProperty(display_, anforderer, eigenschaft);
        return false;
      }
      ziel.insert(ziel.end(), stueck->begin(), stueck->end());
      // The offset counts units of 4 bytes, while elemente counts bytes at format 8. For a
      // property of 300000 bytes the first pass reads 262144 and moves the offset to 65536; the
      // second reads the remaining 37856. A count not divisible by 4 can only be the tail, so it
      // also ends the loop.
      versatz += static_cast<long>(elemente / 4);
      if (rest == 0 || ziel.size() >= hoechstens || elemente % 4 != 0) {
        X11::DeleteProperty(display_, anforderer, eigenschaft);
        return true;
      }
    }
  };
  Bytes ergebnis;
  bool incr = false;
  if (!lies(ergebnis, incr))
    return std::nullopt;
  if (!incr)
    return ergebnis;
  // INCR: der Besitzer schreibt Stück für Stück, jedes, nachdem das vorige gelöscht ist; ein
  // leeres Stück schliesst. Jedes Stück hat die volle Frist. Über hoechstens hinaus wird weiter
  // gelesen und gelöscht, aber nichts behalten, damit der Besitzer zu Ende kommt.
  // Was vor dem Löschen der INCR-Meldung an Ereignissen kam (ihr eigenes Erscheinen), gilt nicht:
  // nach dem Abgleich mit dem Server steht das Löschen in der Schlange, alles danach ist neu.
  X11::Sync(display_, False);
  // Takes property events off the queue up to and including our own deletion. The INCR
  // announcement would otherwise be mistaken for the first data piece.
  for (XEvent e{}; X11::CheckTypedWindowEvent(display_, anforderer, kPropertyNotify, &e);)
    if (e.xproperty.atom == eigenschaft && e.xproperty.state == kGeloescht)
      break;
  Bytes stueck;
  for (std::int64_t beginn = Millisekunden();;) {
    XEvent e{};
    if (!X11::CheckTypedWindowEvent(display_, anforderer, kPropertyNotify, &e)) {
      const std::int64_t bleibt = frist - (Millisekunden() - beginn);
      if (bleibt <= 0)
        return std::nullopt;
      pollfd p{X11::ConnectionNumber(display_), POLLIN, 0};
      poll(&p, 1, static_cast<int>(std::min<std::int64_t>(bleibt, 50)));
      continue;
    }
    // Events for other properties and our own deletions are skipped without touching beginn, so
    // unrelated traffic cannot extend the deadline.
    if (e.xproperty.atom != eigenschaft || e.xproperty.state != kNeuerWert)
      continue;
    beginn = Millisekunden();
    stueck.clear();
    bool nochmal = false;
    const std::size_t frei = hoechstens - ergebnis.size();
    // A further INCR announcement inside a running transfer is treated as an error.
    if (!lies(stueck, nochmal) || nochmal)
      return std::nullopt;
    X11::Flush(display_);
    if (stueck.empty())
      return ergebnis;
    // With hoechstens 100000 and two pieces of 65536 bytes, the first is kept whole and the second
    // contributes 34464. Later pieces add nothing, yet the loop goes on until the empty one.
    ergebnis.insert(ergebnis.end(), stueck.begin(),
                    stueck.begin() + static_cast<std::ptrdiff_t>(std::min(frei, stueck.size())));
  }
}

// May be called repeatedly, as the destructor does after an explicit call: display_ is null after
// the first run. Windows, input method, pointer and helper window need the open display, so it
// closes after them, and the error handlers stay in place until then.
void X11Verbindung::Dispose() {
  if (!display_)
    return;
  // Each window removes itself from fenster_ while being disposed, which would invalidate an
  // iterator over the map; hence the copy.
  std::vector<IX11Fensterziel*> kopie;
  for (const auto& [_, f] : fenster_)
    kopie.push_back(f);
  for (IX11Fensterziel* f : kopie)
    f->Dispose();
  fenster_.clear();
  if (eingabemethode_)
    X11::CloseIM(std::exchange(eingabemethode_, nullptr));
  zeiger_.Dispose();
  if (hilfsfenster_)
    X11::DestroyWindow(display_, std::exchange(hilfsfenster_, 0));
  X11::CloseDisplay(std::exchange(display_, nullptr));
  EntferneBehandler();
}

}  // namespace velmor::ui
