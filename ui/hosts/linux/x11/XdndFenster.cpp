/*
 * Runs both sides of an XDND drag for one X11 window. As target it remembers the source from
 * Enter, loads the data on the first Position, reports each step to the window's input and answers
 * with Status or Finished. As source, hinaus_ holds the running drag: ZieheHinausAsync fills it,
 * pointer, key and Status events steer it, and Ende clears it and completes the task. Both sides
 * can meet in one process, so the wait after a drop also delivers target messages. Reported events
 * may end the drag or dispose the window, hence the repeated checks of hinaus_ and entsorgt_.
 */
#include "ui/hosts/linux/x11/XdndFenster.h"

#include <poll.h>

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/core/DragDrop.h"
#include "ui/core/Flaggen.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/X11Fenster.h"

namespace velmor::ui {

namespace {

constexpr KeySym kEscape = 0xFF1B;

Xdnd::Werte WerteVon(const XClientMessageEvent& e) {
  return {e.data.l[0], e.data.l[1], e.data.l[2], e.data.l[3], e.data.l[4]};
}

}  // namespace

XdndFenster::XdndFenster(X11Fenster& fenster) : fenster_(fenster) {}

const Xdnd::Atome& XdndFenster::A() const {
  return fenster_.verbindung_->A().XdndAtome;
}

X11Verbindung& XdndFenster::Verbindung() const {
  return *fenster_.verbindung_;
}

void XdndFenster::MeldeXdndAn() {
  // Xlib reads format 32 data as an array of long, so this must be a long even though only 32 bits
  // reach the server.
  const long fassung = Xdnd::kFassung;
  X11::ChangeProperty(fenster_.display_, fenster_.fensterId_, A().Aware, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(&fassung), 1);
}

// With an event mask of 0 the server delivers the event to the client that created the window,
// whatever that client has selected. The flush sends it at once instead of leaving it in the
// output buffer.
void XdndFenster::SendeXdnd(Window an, Atom typ, const Xdnd::Werte& l) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.display = fenster_.display_;
  e.xclient.window = an;
  e.xclient.message_type = typ;
  e.xclient.format = 32;
  for (int i = 0; i < 5; ++i)
    e.xclient.data.l[i] = l[static_cast<std::size_t>(i)];
  X11::SendEvent(fenster_.display_, an, False, 0, &e);
  X11::Flush(fenster_.display_);
}

XdndFenster* XdndFenster::EigenesFenster(Window id) const {
  // Also null when the id belongs to another kind of window or the window has no xdnd_.
  auto* f = dynamic_cast<X11Fenster*>(Verbindung().Suche(id));
  return f && f->xdnd_ ? f->xdnd_.get() : nullptr;
}

// ---- Ziel ----------------------------------------------------------------------------------------

void XdndFenster::VerarbeiteXdnd(const XClientMessageEvent& e, std::int64_t zeit) {
  if (e.format != 32 || fenster_.entsorgt_)
    return;
  const auto& a = A();
  const Xdnd::Werte l = WerteVon(e);
  const Atom art = e.message_type;
  if (art == a.Enter) {
    auto eintritt = Xdnd::LiesEnter(l);
    // A source below version 3 is ignored and quelle_ stays as it was, so its later messages fail
    // the source comparison below.
    if (eintritt.Fassung < Xdnd::kMindestfassung)
      return;
    // Ein neuer Eintritt ersetzt die alte Quelle ohne Verlassen.
    quelle_ = eintritt.Quelle;
    fassung_ = std::min(eintritt.Fassung, Xdnd::kFassung);
    daten_ = nullptr;
    gemeldet_ = false;
    wirkung_ = DragDropEffects::None;
    // Enter has room for three types only; with more, the full list is read from a property on the
    // source's window. If that read fails, the list is empty.
    typen_ = eintritt.MehrTypen ? Typliste(quelle_) : std::move(eintritt.Typen);
    return;
  }
  if (art != a.Position && art != a.Leave && art != a.Drop)
    return;
  // Drops messages that arrive without an Enter, after a Leave, or from a source that a newer one
  // has replaced.
  if (quelle_ == 0 || static_cast<Window>(static_cast<unsigned long>(l[0]) & 0xFFFFFFFFul) != quelle_)
    return;
  // Kept as a copy, because the reply goes out after quelle_ has been cleared or a reported event
  // may have changed it.
  const Window quelle = quelle_;
  if (art == a.Position) {
    const auto ort = Xdnd::LiesPosition(l);
    // Enter carries no timestamp, so the first Position is the earliest point at which the
    // selection can be requested with one. The object is then reused until the next Enter or the
    // drop.
    if (!daten_)
      daten_ = HoleXdndDaten(ort.Zeit);
    int x = 0, y = 0;
    Window kind = 0;
    // The message holds root coordinates. The pointer must be placed in window coordinates before
    // the report, because MeldeXdnd passes on the window's stored position.
    X11::TranslateCoordinates(fenster_.display_, Verbindung().Wurzel(), fenster_.fensterId_, ort.X, ort.Y, &x,
                              &y, &kind);
    fenster_.Stelle(x, y);
    // Copy is offered whatever the source suggests: ActionMove gives Move and Copy, an unknown
    // action gives Copy alone.
    const DragDropEffects erlaubt = Xdnd::Wirkung(a, ort.Aktion) | DragDropEffects::Copy;
    // Only the first report of a drag carries the data; later ones pass null.
    MeldeXdnd(EingabeArt::AblageDarueber, gemeldet_ ? nullptr : daten_, erlaubt, zeit);
    gemeldet_ = true;
    DragDropEffects angenommen = DragDropEffects::None;
    if (EingabeVerwaltung* v = fenster_.verwaltung_)
      if (const auto& vorgang = v->ZiehenVomHost())
        angenommen = vorgang->Effekt();
    // Limits the handler's answer to what was offered. If the source suggests Link and the handler
    // picks Move, nothing is left and the Status refuses.
    wirkung_ = erlaubt & angenommen;
    if (!fenster_.entsorgt_)
      SendeXdnd(
          quelle, a.Status,
          Xdnd::Status(fenster_.fensterId_, wirkung_ != DragDropEffects::None, Xdnd::Aktion(a, wirkung_)));
  } else if (art == a.Leave) {
    quelle_ = 0;
    // The flag is cleared before the report, and a Leave with no reported Position before it stays
    // silent.
    if (std::exchange(gemeldet_, false))
      MeldeXdnd(EingabeArt::AblageVerlassen, nullptr, DragDropEffects::None, zeit);
  } else {
    if (!daten_)
      daten_ = HoleXdndDaten(static_cast<Time>(static_cast<unsigned long>(l[2]) & 0xFFFFFFFFul));
    DragDropEffects wirkung = DragDropEffects::None;
    quelle_ = 0;
    if (std::exchange(gemeldet_, false)) {
      // Der Vorgang endet mit dem Abwurf und verlässt dabei die Eingabeverwaltung.
      std::shared_ptr<ZiehVorgang> vorgang;
      if (EingabeVerwaltung* v = fenster_.verwaltung_)
        vorgang = v->ZiehenVomHost();
      // Rebuilt from the last answer, not from the message, since Drop names no action: after an
      // accepted Move it is Move and Copy, after a refusal just Copy.
      const DragDropEffects erlaubt = Xdnd::Wirkung(a, Xdnd::Aktion(a, wirkung_)) | DragDropEffects::Copy;
      MeldeXdnd(EingabeArt::AblageAbgelegt, daten_, erlaubt, zeit);
      if (vorgang)
        wirkung = vorgang->Endeffekt();
    }
    daten_ = nullptr;
    // Finished goes out even when nothing was taken, because the source waits for it; LasseLos on
    // the other side would otherwise sit out its full time limit.
    if (!fenster_.entsorgt_)
      SendeXdnd(
          quelle, a.Finished,
          Xdnd::Fertig(fenster_.fensterId_, wirkung != DragDropEffects::None, Xdnd::Aktion(a, wirkung)));
  }
}

void XdndFenster::MeldeXdnd(EingabeArt art, Ref<DataObject> daten, DragDropEffects erlaubt,
                            std::int64_t zeit) {
  fenster_.Gib(EingabeEreignis::Ablage(art, std::move(daten), erlaubt, ModifierKeys::None, zeit,
                                       fenster_.zeigerX_, fenster_.zeigerY_));
}

std::vector<Atom> XdndFenster::Typliste(Window quelle) {
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  std::vector<Atom> typen;
  // The length counts 32-bit units, so this asks for at most 256 atoms. The buffer is freed even
  // when its format was unusable.
  if (X11::GetWindowProperty(fenster_.display_, quelle, A().TypeList, 0, static_cast<long>(Xdnd::kMaxTypen),
                             False, XA_ATOM, &typ, &format, &n, &rest, &daten) == Success)
    typen = Xdnd::Typliste(format, daten, n);
  if (daten)
    X11::Free(daten);
  return typen;
}

Ref<DataObject> XdndFenster::HoleXdndDaten(Time zeit) {
  // If the source is a window of this process, its object is handed over directly, with no
  // selection round trip that this same thread would have to answer while waiting.
  if (XdndFenster* quelle = EigenesFenster(quelle_); quelle && quelle->hinaus_)
    return quelle->hinaus_->Daten;
  std::vector<std::string> namen;
  std::vector<std::pair<std::string, Atom>> atome;
  for (Atom t : typen_)
    if (auto name = Verbindung().AtomName(t)) {
      // The name is copied here first, because the next statement moves it away. Both lists are
      // needed: Ablagedaten chooses by name, while the request needs the atom.
      namen.push_back(*name);
      atome.emplace_back(std::move(*name), t);
    }
  auto lies = [&](const std::string& name) -> std::optional<Bytes> {
    const auto it = std::find_if(atome.begin(), atome.end(), [&](const auto& p) { return p.first == name; });
    return it != atome.end() ? LiesAuswahl(it->second, zeit) : std::nullopt;
  };
  return std::make_shared<DataObject>(Xdnd::Ablagedaten(namen, lies));
}

std::optional<Bytes> XdndFenster::LiesAuswahl(Atom ziel, Time zeit) {
  auto bytes = Verbindung().LeseAuswahl(A().Selection, ziel, Verbindung().A().VelmorXdnd, fenster_.fensterId_,
                                        zeit, Xdnd::kLeseFrist);
  // A longer answer is cut to 262144 bytes, not rejected.
  if (bytes && bytes->size() > Xdnd::kMaxBytes)
    bytes->resize(Xdnd::kMaxBytes);
  return bytes;
}

// ---- Quelle --------------------------------------------------------------------------------------

base::Aufgabe<DragDropEffects> XdndFenster::ZieheHinausAsync(const Ref<DataObject>& daten,
                                                             DragDropEffects erlaubt) {
  // Both checks come before any property or selection is touched, so a refused call does not
  // disturb a drag already running.
  if (!daten)
    throw base::ArgumentNullFehler("daten");
  if (hinaus_)
    throw base::UngueltigeOperationFehler("Es wird schon hinaus gezogen.");
  Display* d = fenster_.display_;
  const Window w = fenster_.fensterId_;
  std::vector<Atom> typen;
  if (const auto* versprechen = daten->GetVersprechen()) {
    // A promise offers the direct save type alone. The property on our own window first holds the
    // suggested file name; the target later replaces it with the address to save to.
    typen.push_back(Verbindung().HoleAtom(Xdnd::kDirektablage));
    const std::string name =
        !versprechen->empty() ? versprechen->front().Name : std::string(Xdnd::kStandardname);
    X11::ChangeProperty(d, w, typen.front(), Verbindung().HoleAtom("text/plain"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
  } else {
    for (const auto& t : Ziehformate::Angeboten(*daten))
      typen.push_back(Verbindung().HoleAtom(t));
  }
  // Owning the selection is what makes the target's data requests arrive at this window.
  X11::SetSelectionOwner(d, A().Selection, w, CurrentTime);
  // Copied into longs, the layout Xlib expects for format 32. The list has to be in place before
  // the first Enter, whose flag may send the target to read it.
  std::vector<long> liste(typen.begin(), typen.end());
  X11::ChangeProperty(d, w, A().TypeList, XA_ATOM, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(liste.data()), static_cast<int>(liste.size()));
  X11::Flush(d);
  hinaus_.emplace();
  hinaus_->Daten = daten;
  hinaus_->Typen = std::move(typen);
  hinaus_->Erlaubt = erlaubt & DragDropEffects::All;
  gesendetePositionen_ = 0;
  return hinaus_->Abschluss.Aufgabe();
}

void XdndFenster::Ende(DragDropEffects wirkung) {
  if (!hinaus_)
    return;
  // Erst aufräumen, dann abschliessen: die Fortsetzungen laufen ohnehin später.
  auto abschluss = std::move(hinaus_->Abschluss);
  // Abschluss was moved out beforehand because the reset destroys the rest of the drag. Once
  // hinaus_ is empty, a new drag may start.
  hinaus_.reset();
  abschluss.VersucheSetzeErgebnis(wirkung);
}

void XdndFenster::Beende() {
  if (!hinaus_)
    return;
  // The target has to be told before Ende, which discards the record of who it is.
  if (hinaus_->Ziel)
    SendeXdnd(hinaus_->Ziel, A().Leave, Xdnd::Leave(fenster_.fensterId_));
  Ende(DragDropEffects::None);
}

// True means the drag has used up the event. Keys and buttons are swallowed while it runs, even
// those that do nothing here.
bool XdndFenster::VerarbeiteHinaus(XEvent& e) {
  if (!hinaus_)
    return false;
  switch (e.type) {
    case KeyPress:
      // Index 0 looks up the key without modifiers, so Escape also cancels while Shift is held.
      if (X11::LookupKeysym(&e.xkey, 0) == kEscape)
        Beende();
      return true;
    case KeyRelease:
    case ButtonPress:
      return true;
    case ButtonRelease:
      // Auch das Loslassen eines Radschritts wirft sonst ab.
      if (e.xbutton.button < 4 || e.xbutton.button > 7)
        LasseLos(e.xbutton.time);
      return true;
    case MotionNotify:
      Bewege(e.xmotion.x_root, e.xmotion.y_root, e.xmotion.time);
      return true;
    case ClientMessage:
      if (e.xclient.message_type != A().Status)
        return false;
      // A late Status from a window the pointer has left is consumed but changes nothing;
      // otherwise it would count as the new target's answer.
      if (static_cast<Window>(static_cast<unsigned long>(e.xclient.data.l[0]) & 0xFFFFFFFFul) ==
          hinaus_->Ziel) {
        hinaus_->ZielNimmtAn = (e.xclient.data.l[1] & 1) != 0;
        hinaus_->AngenommeneAktion =
            static_cast<Atom>(static_cast<unsigned long>(e.xclient.data.l[4]) & 0xFFFFFFFFul);
        // Must be cleared before Bewege runs: with the flag still set, the waiting position would
        // be stored again and not sent.
        hinaus_->WartetAufStatus = false;
        if (const auto offen = std::exchange(hinaus_->OffenePosition, std::nullopt))
          Bewege(offen->X, offen->Y, offen->Zeit);
      }
      return true;
    default:
      return false;
  }
}

// Returns 0 when the property is missing, unreadable or in another format, which callers treat as
// no target.
std::uint32_t XdndFenster::XdndFassung(Window w) {
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  std::uint32_t fassung = 0;
  if (X11::GetWindowProperty(fenster_.display_, w, A().Aware, 0, 1, False, XA_ATOM, &typ, &format, &n, &rest,
                             &daten) == Success)
    fassung = Xdnd::AwareFassung(format, daten, n);
  if (daten)
    X11::Free(daten);
  return fassung;
}

std::pair<Window, std::uint32_t> XdndFenster::FindeXdndZiel(std::int32_t x, std::int32_t y) {
  const Window wurzel = Verbindung().Wurzel();
  Window aktuell = wurzel;
  // Goes down from the root, one child under the point at a time, and stops at the first window
  // that speaks version 3 or later. Frames without the property are passed through, to a depth of
  // 16.
  for (int i = 0; i < Xdnd::kMaxTiefe; ++i) {
    int zx = 0, zy = 0;
    Window kind = 0;
    if (!X11::TranslateCoordinates(fenster_.display_, wurzel, aktuell, x, y, &zx, &zy, &kind) || kind == 0)
      break;
    // Ein Ziel unter Fassung 3 spricht ein anderes Protokoll: weiter hinab.
    if (const std::uint32_t fassung = XdndFassung(kind); fassung >= Xdnd::kMindestfassung)
      return {kind, fassung};
    aktuell = kind;
  }
  return {0, 0};
}

void XdndFenster::Bewege(std::int32_t x, std::int32_t y, Time zeit) {
  const auto& a = A();
  const Window eigen = fenster_.fensterId_;
  const auto [ziel, fassung] = FindeXdndZiel(x, y);
  if (!hinaus_)
    return;
  auto& h = *hinaus_;
  // The old target gets its Leave before the new one gets Enter. Everything learned from the old
  // target is reset, so the first Position to the new one goes out in this same call, without
  // waiting.
  if (ziel != h.Ziel) {
    if (h.Ziel)
      SendeXdnd(h.Ziel, a.Leave, Xdnd::Leave(eigen));
    h.Ziel = ziel;
    h.ZielFassung = fassung;
    h.ZielNimmtAn = false;
    h.AngenommeneAktion = 0;
    h.WartetAufStatus = false;
    h.OffenePosition.reset();
    if (ziel)
      SendeXdnd(ziel, a.Enter, Xdnd::Enter(eigen, fassung, h.Typen));
  }
  if (!h.Ziel)
    return;
  if (h.WartetAufStatus) {
    // Nur die neueste Bewegung wartet; die Antwort auf die vorige schickt sie.
    h.OffenePosition = Offen{zeit, x, y};
    return;
  }
  // Only one action can be suggested: if Copy and Move are allowed, it is Move.
  SendeXdnd(h.Ziel, a.Position,
            Xdnd::Position(eigen, x, y, zeit, Xdnd::Aktion(a, Xdnd::VorgeschlageneWirkung(h.Erlaubt))));
  ++gesendetePositionen_;
  // Keeps at most one Position unanswered. With moves 1, 2 and 3 in quick succession, 1 is sent, 3
  // replaces 2, and the Status for 1 releases 3.
  h.WartetAufStatus = true;
}

// Needs a running drag, which VerarbeiteHinaus has checked. A target that has not answered yet
// counts as refusing, since ZielNimmtAn starts out false.
void XdndFenster::LasseLos(Time zeit) {
  auto& h = *hinaus_;
  if (!h.Ziel) {
    Ende(DragDropEffects::None);
    return;
  }
  if (!h.ZielNimmtAn) {
    SendeXdnd(h.Ziel, A().Leave, Xdnd::Leave(fenster_.fensterId_));
    Ende(DragDropEffects::None);
    return;
  }
  // Copied because the wait below may end the drag, after which h refers to nothing; from there on
  // only hinaus_ is consulted.
  const Window ziel = h.Ziel;
  if (h.Daten->GetVersprechen()) {
    // Was vor dem Abwurf in der Eigenschaft stand, schrieb nicht das Ziel dieses Abwurfs.
    const auto& v = *h.Daten->GetVersprechen();
    const std::string name = !v.empty() ? v.front().Name : std::string(Xdnd::kStandardname);
    X11::ChangeProperty(fenster_.display_, fenster_.fensterId_, Verbindung().HoleAtom(Xdnd::kDirektablage),
                        Verbindung().HoleAtom("text/plain"), 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(name.data()), static_cast<int>(name.size()));
  }
  // Set before the Drop goes out, because BeantworteVersprechen turns down direct save requests
  // until then, and they arrive during the wait.
  h.Abgeworfen = true;
  SendeXdnd(ziel, A().Drop, Xdnd::Drop(fenster_.fensterId_, zeit));
  DragDropEffects wirkung = DragDropEffects::None;
  if (!WarteAufFertig(ziel, wirkung))
    wirkung = DragDropEffects::None;
  // A target cannot claim more than was allowed: a reported Move in a drag that permits only Copy
  // ends as None.
  if (hinaus_)
    Ende(wirkung & hinaus_->Erlaubt);
}

bool XdndFenster::WarteAufFertig(Window ziel, DragDropEffects& wirkung) {
  Display* d = fenster_.display_;
  const Window eigen = fenster_.fensterId_;
  // The deadline is set once, so serving requests does not push it back.
  const std::int64_t ende = Libc::JetztMs() + Xdnd::kAbwurfFrist;
  const bool zielHier = Verbindung().Suche(ziel) != nullptr;
  XEvent e{};
  while (hinaus_) {
    // Takes only matching events out of the queue and leaves the rest for the normal loop. Data
    // requests are served here because a target usually needs the content before it can send
    // Finished.
    if (X11::CheckTypedWindowEvent(d, eigen, SelectionRequest, &e)) {
      if (e.xselectionrequest.selection == A().Selection)
        BeantworteXdndAnfrage(e.xselectionrequest);
      continue;
    }
    if (X11::CheckTypedWindowEvent(d, eigen, ClientMessage, &e)) {
      const auto& c = e.xclient;
      if (c.message_type == A().Finished && c.format == 32) {
        const auto fertig = Xdnd::LiesFertig(WerteVon(c), hinaus_->ZielFassung);
        if (fertig.Ziel == ziel) {
          // Targets below version 5 name no action, so the one from their last Status stands in:
          // with ActionCopy there, the result is Copy.
          const Atom aktion = fertig.Aktion ? fertig.Aktion : hinaus_->AngenommeneAktion;
          wirkung = fertig.Erfolg ? Xdnd::Wirkung(A(), aktion) : DragDropEffects::None;
          return true;
        }
      } else if (ziel == eigen) {
        // Abwurf auf sich selbst: die Zielseite dieses Fensters muss ihn sehen.
        VerarbeiteXdnd(c, Libc::JetztMs());
      }
      continue;
    }
    // Ein Ziel in diesem Prozess bekommt seine Nachrichten hier, sonst wartete es auf diese Schleife.
    if (zielHier && ziel != eigen && X11::CheckTypedWindowEvent(d, ziel, ClientMessage, &e)) {
      Verbindung().Verteile(e);
      continue;
    }
    const std::int64_t rest = ende - Libc::JetztMs();
    if (rest <= 0)
      return false;
    // Sleeps until the connection has input, at most 50 ms at a time, so that the queue and the
    // deadline are checked again. Pending then reads what has arrived into the queue.
    pollfd p{X11::ConnectionNumber(d), POLLIN, 0};
    Libc::Poll(&p, 1, static_cast<int>(std::min(rest, Xdnd::kHoechstensJeWarten)));
    X11::Pending(d);
  }
  return false;
}

bool XdndFenster::VerarbeiteXdndAnfrage(XEvent& e) {
  if (e.type != SelectionRequest || e.xselectionrequest.selection != A().Selection)
    return false;
  // Nach dem Ende des Ziehens bleibt eine Anfrage unbeantwortet.
  if (hinaus_)
    BeantworteXdndAnfrage(e.xselectionrequest);
  return true;
}

// Needs hinaus_ to be set, which both callers check. The property is written before the reply is
// sent, because the reply is the requestor's signal to read it.
void XdndFenster::BeantworteXdndAnfrage(const XSelectionRequestEvent& anfrage) {
  Display* d = fenster_.display_;
  XEvent ereignis = AuswahlAntwort(d, anfrage);
  XSelectionEvent& antwort = ereignis.xselection;
  const Atom targets = Verbindung().A().Targets;
  bool beantwortet = false;
  // With a promise, everything but the list of types goes to BeantworteVersprechen, so no other
  // format is served.
  if (hinaus_->Daten->GetVersprechen() && anfrage.target != targets) {
    beantwortet = BeantworteVersprechen(anfrage, antwort.property);
  } else if (anfrage.target == targets) {
    std::vector<long> liste(hinaus_->Typen.begin(), hinaus_->Typen.end());
    X11::ChangeProperty(d, anfrage.requestor, antwort.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(liste.data()), static_cast<int>(liste.size()));
    beantwortet = true;
  } else if (const auto name = Verbindung().AtomName(anfrage.target)) {
    if (auto bytes = Ziehformate::Inhalt(*hinaus_->Daten, *name)) {
      const std::size_t n = std::min(bytes->size(), Xdnd::kMaxBytes);
      X11::ChangeProperty(d, anfrage.requestor, antwort.property, anfrage.target, 8, PropModeReplace,
                          bytes->data(), static_cast<int>(n));
      beantwortet = true;
    }
  }
  // A refusal is answered too, without a property, so the requestor does not have to wait for a
  // timeout.
  if (!beantwortet)
    antwort.property = x11::kKein;
  X11::SendEvent(d, anfrage.requestor, False, 0, &ereignis);
  X11::Flush(d);
}

bool XdndFenster::BeantworteVersprechen(const XSelectionRequestEvent& anfrage, Atom eigenschaft) {
  const Atom direkt = Verbindung().HoleAtom(Xdnd::kDirektablage);
  if (anfrage.target != direkt)
    return false;
  // Nur das Ziel des Abwurfs, und erst nach ihm.
  if (!hinaus_->Abgeworfen || anfrage.requestor != hinaus_->Ziel)
    return false;
  bool gespeichert = false;
  // If the address names no usable folder or the files cannot be created, gespeichert stays false
  // and the target receives 'F'. That still counts as answered, hence true.
  if (const auto ordner = Xdnd::Direktziel(LiesTextEigenschaft(direkt), Xdnd::Rechnername()))
    if (auto dateien = XdndDirektablage::LegeAn(*ordner, *hinaus_->Daten->GetVersprechen())) {
      XdndDirektablage::SchreibeAsync(std::move(*dateien));
      gespeichert = true;
    }
  const unsigned char antwort = gespeichert ? 'S' : 'F';
  X11::ChangeProperty(fenster_.display_, anfrage.requestor, eigenschaft, Verbindung().HoleAtom("STRING"), 8,
                      PropModeReplace, &antwort, 1);
  return true;
}

Bytes XdndFenster::LiesTextEigenschaft(Atom eigenschaft) {
  Atom typ = 0;
  int format = 0;
  unsigned long n = 0, rest = 0;
  unsigned char* daten = nullptr;
  Bytes bytes;
  // The length counts 32-bit units: 16384 of them are the 65536 bytes of kMaxAdressBytes. Any
  // property type is accepted, but only format 8; otherwise the result is empty.
  if (X11::GetWindowProperty(fenster_.display_, fenster_.fensterId_, eigenschaft, 0, 16384, False,
                             AnyPropertyType, &typ, &format, &n, &rest, &daten) == Success &&
      daten && format == 8)
    bytes.assign(daten, daten + std::min<std::size_t>(n, Xdnd::kMaxAdressBytes));
  if (daten)
    X11::Free(daten);
  return bytes;
}

}  // namespace velmor::ui
