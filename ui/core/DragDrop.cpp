/*
 * Takes a drag from its start to its single end: Bewege looks for the target under the pointer and
 * raises the enter, leave and over events, Lasse and Abbrechen finish, and Ende is where laeuft_
 * turns false. EingabeVerwaltung feeds it pointer events or the host's drop events and holds it in
 * lokalesZiehen_ or hostZiehen_ until Ende calls VergissZiehen. Handlers can end the drag in the
 * middle of a step, so the steps hold themselves through shared_from_this and look at laeuft_ or
 * verwaltung_ again after raising events. Errors are gathered in a Fehler and thrown by the outer
 * call.
 */
#include "ui/core/DragDrop.h"

#include <cmath>
#include <limits>

#include "base/Fehler.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/EventManager.h"
#include "ui/core/Gesten.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

using namespace eingabe_detail;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Treats NaN as equal to NaN, so a repeated (NaN, NaN) counts as the same position; plain == would
// report a move every time.
bool GleichePosition(graphics::Point a, double x, double y) noexcept {
  return (a.X == x || (std::isnan(a.X) && std::isnan(x))) && (a.Y == y || (std::isnan(a.Y) && std::isnan(y)));
}

}  // namespace

// ---- Argumente ----------------------------------------------------------------------------------

graphics::Point DragEventArgs::GetPosition(const Visual* element) const {
  return Gesten::InElement(element, Position.X, Position.Y);
}

ZiehenBeginntEventArgs::ZiehenBeginntEventArgs(Ref<DataObject> daten,
                                               std::shared_ptr<const std::vector<std::any>> eintraege,
                                               DragDropEffects erlaubt)
    : Erlaubt(erlaubt), daten_(std::move(daten)), eintraege_(std::move(eintraege)) {
  // The checks read the members, because the parameters have already been moved from.
  if (!daten_)
    throw base::ArgumentNullFehler("daten");
  if (!eintraege_)
    throw base::ArgumentNullFehler("eintraege");
}

// ---- Vorgang ------------------------------------------------------------------------------------

ZiehVorgang::ZiehVorgang(Bau, EingabeVerwaltung& verwaltung, Ref<UIElement> quelle, Ref<DataObject> daten,
                         DragDropEffects erlaubt, std::int32_t zeigerId, Ref<OverlayEintrag> bild)
    : verwaltung_(&verwaltung),
      quelle_(std::move(quelle)),
      daten_(std::move(daten)),
      erlaubt_(erlaubt & DragDropEffects::All),
      zeigerId_(zeigerId),
      bild_(std::move(bild)),
      position_{kNaN, kNaN} {}

ZiehVorgang::~ZiehVorgang() = default;

std::shared_ptr<ZiehVorgang> ZiehVorgang::VomHost(EingabeVerwaltung& verwaltung, Ref<DataObject> daten,
                                                  DragDropEffects erlaubt) {
  // If the host sends no data, an empty DataObject takes its place, so handlers do not start with
  // a null Daten.
  return std::make_shared<ZiehVorgang>(Bau{}, verwaltung, nullptr,
                                       daten ? std::move(daten) : std::make_shared<DataObject>(), erlaubt, -1,
                                       nullptr);
}

// Reduces a set to one effect in the order Move, Copy, Link: Copy | Link gives Copy, an empty set
// gives None.
DragDropEffects ZiehVorgang::Erster(DragDropEffects e) noexcept {
  for (auto kandidat : {DragDropEffects::Move, DragDropEffects::Copy, DragDropEffects::Link})
    if (Hat(e, kandidat))
      return kandidat;
  return DragDropEffects::None;
}

DragDropEffects ZiehVorgang::Standardeffekt(ModifierKeys m, DragDropEffects erlaubt) noexcept {
  // Other modifier keys are masked out, so Ctrl+Alt still means Copy. Shift alone falls through to
  // Move. If the wish is not allowed, Erster decides: Ctrl with Move | Link allowed gives Move.
  const ModifierKeys strg = m & (ModifierKeys::Control | ModifierKeys::Shift);
  const DragDropEffects wunsch = strg == ModifierKeys::Control ? DragDropEffects::Copy
                                 : strg == (ModifierKeys::Control | ModifierKeys::Shift)
                                     ? DragDropEffects::Link
                                     : DragDropEffects::Move;
  return Hat(erlaubt, wunsch) ? wunsch : Erster(erlaubt);
}

CursorRef ZiehVorgang::Zeiger() const {
  if (Hat(effekt_, DragDropEffects::Move))
    return Cursors::ZiehenVerschieben();
  if (Hat(effekt_, DragDropEffects::Copy))
    return Cursors::ZiehenKopieren();
  if (Hat(effekt_, DragDropEffects::Link))
    return Cursors::ZiehenVerknuepfen();
  // Reached when effekt_ is None, that is before a target has answered and over places that accept
  // nothing.
  return Cursors::Von(CursorArt::No);
}

// Raises the tunnel event, then the bubble event, and returns the one effect the handlers settled
// on. With Copy | Move allowed and no keys held, Effects starts as Move; if a preview handler sets
// Copy, the bubble event starts with Copy, and that is returned unless changed again. A Link set
// by a handler is cut off by erlaubt_ and gives None.
DragDropEffects ZiehVorgang::LoesePaar(UIElement& ziel, const RoutedEvent<DragEventArgs>* tunnel,
                                       const RoutedEvent<DragEventArgs>* blase, Fehler& f) {
  const Ref<UIElement> halt = Halt(&ziel);
  DragEventArgs a(tunnel);
  a.Daten = daten_;
  a.Erlaubt = erlaubt_;
  a.Effects = Standardeffekt(modifikatoren_, erlaubt_);
  a.Position = position_;
  a.Modifikatoren = modifikatoren_;
  Sicher(f, [&] { ziel.RaiseEvent(&a); });
  DragEventArgs b(blase);
  b.Daten = daten_;
  b.Erlaubt = erlaubt_;
  b.Effects = a.Effects;
  b.Handled = a.Handled;
  b.Position = position_;
  b.Modifikatoren = modifikatoren_;
  // A handled preview event suppresses the bubble event, yet its Effects still count, because b
  // has already taken them over.
  if (!b.Handled)
    Sicher(f, [&] { ziel.RaiseEvent(&b); });
  return Erster(b.Effects & erlaubt_);
}

void ZiehVorgang::Bewege(ModifierKeys modifikatoren, double x, double y, Fehler& f) {
  if (!laeuft_ || !verwaltung_)
    return;
  const auto halt = shared_from_this();
  // Must be compared before position_ is overwritten. Only the image depends on it; the over event
  // is raised even without movement, since changed modifier keys can change the effect.
  const bool neu = !GleichePosition(position_, x, y);
  position_ = graphics::Point{x, y};
  modifikatoren_ = modifikatoren;
  if (bild_ && neu) {
    bild_->Position = graphics::Point{x + 2, y + 2};
    Sicher(f, [&] { bild_->InvalidateArrange(); });
  }
  UIElement& wurzel = verwaltung_->Wurzel();
  Ref<Visual> v;
  try {
    v = wurzel.HitTest(x, y);
  } catch (...) {
    f.Merke(std::current_exception());
    // After a failed hit test the target and effect of the previous move stay in force.
    return;
  }
  Ref<UIElement> ziel;
  // Climbs from the visual that was hit to the nearest enabled element with AllowDrop; kMaxTiefe
  // bounds the climb. If none is found, ziel stays null and the old target is left.
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (IstElement(v.get())) {
      auto& e = static_cast<UIElement&>(*v);
      if (e.GetValue(UIElement::AllowDropProperty) && e.IsEnabled()) {
        ziel = std::static_pointer_cast<UIElement>(v);
        break;
      }
    }
    v = v->VisualParent();
  }
  if (ziel != ziel_) {
    // ziel_ is exchanged before the leave event is raised, so a handler that cancels the drag does
    // not cause a second leave on the old target.
    if (const Ref<UIElement> alt = std::exchange(ziel_, ziel))
      LoesePaar(*alt, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent, f);
    if (ziel)
      effekt_ = LoesePaar(*ziel, UIElement::PreviewDragEnterEvent, UIElement::DragEnterEvent, f);
  }
  // Ein Handler kann das Ziehen beendet haben.
  if (!laeuft_)
    return;
  // A target just entered gets an over event in the same call, and the answer to that one replaces
  // the answer to enter.
  effekt_ = ziel_ ? LoesePaar(*ziel_, UIElement::PreviewDragOverEvent, UIElement::DragOverEvent, f)
                  : DragDropEffects::None;
  // Asked again, because VerliereVerwaltung may have cleared the pointer while the handlers ran.
  if (verwaltung_)
    Sicher(f, [&] { verwaltung_->AktualisiereCursor(); });
}

void ZiehVorgang::Lasse(ModifierKeys modifikatoren, double x, double y, Fehler& f) {
  if (!laeuft_)
    return;
  const auto halt = shared_from_this();
  // A release at a new place first counts as a move, so target and effect belong to the place of
  // release. Handlers may end the drag in it, hence the second check of laeuft_.
  if (!GleichePosition(position_, x, y))
    Bewege(modifikatoren, x, y, f);
  if (!laeuft_)
    return;
  DragDropEffects ergebnis = DragDropEffects::None;
  if (const Ref<UIElement> ziel = ziel_) {
    // Only a target whose last answer was not None gets the drop; otherwise it gets a leave event.
    // The drop handlers have the last word: Move during over and None on drop ends with None.
    if (effekt_ != DragDropEffects::None)
      ergebnis = LoesePaar(*ziel, UIElement::PreviewDropEvent, UIElement::DropEvent, f);
    else
      LoesePaar(*ziel, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent, f);
  }
  Ende(ergebnis, f);
}

void ZiehVorgang::Abbrechen() {
  // Once the manager is gone there is nothing to check the thread against, and the drag has
  // already ended, so the call has no effect.
  if (verwaltung_)
    verwaltung_->PruefeThread();
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  Abbrechen(f);
  f.WirfWennNoetig();
}

void ZiehVorgang::Abbrechen(Fehler& f) {
  if (!laeuft_)
    return;
  const auto halt = shared_from_this();
  if (const Ref<UIElement> ziel = ziel_)
    LoesePaar(*ziel, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent, f);
  Ende(DragDropEffects::None, f);
}

void ZiehVorgang::SchliesseBild(Fehler& f) {
  // Emptied first, so a nested call finds nothing left to close. Closing and detaching run under
  // separate Sicher calls, so an error in the first does not skip the second.
  const Ref<OverlayEintrag> bild = std::exchange(bild_, nullptr);
  if (!bild)
    return;
  Sicher(f, [&] {
    if (OverlayEbene* ebene = bild->Ebene())
      ebene->Schliesse(bild);
  });
  Sicher(f, [&] { bild->SetChild(nullptr); });
}

void ZiehVorgang::Ende(DragDropEffects effekt, Fehler& f) {
  if (!laeuft_)
    return;
  // VergissZiehen may release the last outside reference, but aufgabe_ and beendet_ are still used
  // after it.
  const auto halt = shared_from_this();
  // Set before any foreign code runs, so a handler that cancels from within returns at the check
  // above and the result is set only once.
  laeuft_ = false;
  effekt_ = DragDropEffects::None;
  ergebnis_ = effekt;
  ziel_ = nullptr;
  SchliesseBild(f);
  if (verwaltung_) {
    verwaltung_->VergissZiehen(*this);
    Sicher(f, [&] { verwaltung_->AktualisiereCursor(); });
  }
  aufgabe_.VersucheSetzeErgebnis(effekt);
  try {
    beendet_.Loese(*this, effekt);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      f.Merke(std::current_exception());
  }
}

void ZiehVorgang::VerliereVerwaltung(Fehler& f) {
  // Die Verwaltung baut gerade ab: kein Ziel bekommt mehr Ereignisse, kein Cursor wird mehr gemeldet.
  verwaltung_ = nullptr;
  ziel_ = nullptr;
  // With both pointers cleared, Ende still closes the image and completes the task, so whoever
  // waits for it receives None.
  Ende(DragDropEffects::None, f);
}

// Returns true once the host has taken over, even if its call then fails; on false the caller
// carries on in the window. Without a source there is no handover, so a drag that came from the
// host is not sent back to it.
bool ZiehVorgang::Uebergib(Fehler& f) {
  if (!laeuft_ || uebergeben_ || !verwaltung_ || !quelle_)
    return false;
  const std::shared_ptr<IHostZiehen> host = verwaltung_->ZiehenHinaus;
  if (!host)
    return false;
  bool kann = false;
  Sicher(f, [&] { kann = host->KannZiehen(); });
  if (!kann || !daten_ || !daten_->HatSystemformat())
    return false;
  const auto halt = shared_from_this();
  if (const Ref<UIElement> ziel = ziel_)
    LoesePaar(*ziel, UIElement::PreviewDragLeaveEvent, UIElement::DragLeaveEvent, f);
  ziel_ = nullptr;
  effekt_ = DragDropEffects::None;
  // Set before the host is called, since events may arrive during that call: VerarbeiteZiehzeiger
  // now ignores the pointer, and VerarbeiteAblage lets the host's drop events through, so the drag
  // can return to this window as a host drag.
  uebergeben_ = true;
  SchliesseBild(f);
  if (verwaltung_)
    Sicher(f, [&] { verwaltung_->AktualisiereCursor(); });
  base::Aufgabe<DragDropEffects> aufgabe;
  try {
    aufgabe = host->ZieheHinausAsync(daten_, erlaubt_);
  } catch (...) {
    // Ein Fehler des Hosts ist gemeldet und zählt als None; das Ziehen ist dennoch übergeben.
    Anwendung::MeldeAusnahme(std::current_exception());
    Ende(DragDropEffects::None, f);
    return true;
  }
  if (!aufgabe.IstGueltig()) {
    Ende(DragDropEffects::None, f);
    return true;
  }
  Uebergabe(aufgabe);
  return true;
}

void ZiehVorgang::Uebergabe(const base::Aufgabe<DragDropEffects>& aufgabe) {
  // Die Fortsetzung hält den Vorgang, nicht das Fenster: ist die Verwaltung inzwischen fort, ist
  // der Vorgang schon beendet und die Antwort wird nur noch verworfen. Den Dispatcher, auf dem sie
  // läuft, hält sie, solange sie eingereiht ist.
  const std::shared_ptr<Dispatcher> dispatcher = Dispatcher::Aktuell();
  base::IAusfuehrer& ziel =
      dispatcher ? static_cast<base::IAusfuehrer&>(*dispatcher) : base::IAusfuehrer::AktuellerOderStandard();
  // Eine schlichte Fortsetzung statt Danach: sie braucht keinen Koroutinenrahmen.
  base::Arbeit weiter([vorgang = shared_from_this(), dispatcher, aufgabe] { vorgang->Beende(aufgabe); });
  // weiter is passed without std::move because it is still needed if HaengeAn returns false; it is
  // then posted to the same executor.
  if (!base::aufgabe_detail::Zugriff::ZustandVon(aufgabe)->HaengeAn(ziel, weiter))
    ziel.Poste(std::move(weiter));
}

void ZiehVorgang::Beende(const base::Aufgabe<DragDropEffects>& a) {
  DragDropEffects effekt = DragDropEffects::None;
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  if (a.IstErfolgreich())
    effekt = a.Ergebnis();
  else
    Anwendung::MeldeAusnahme(a.Fehler());
  // The host's answer is limited too: Copy | Move with only Copy allowed gives Copy. If the drag
  // has ended meanwhile, Ende returns at once.
  Ende(Erster(effekt & erlaubt_), f);
  f.WirfWennNoetig();
}

// ---- Beginn -------------------------------------------------------------------------------------

std::shared_ptr<ZiehVorgang> DragDrop::DoDragDrop(UIElement* quelle, const Ref<DataObject>& daten,
                                                  DragDropEffects erlaubt, const Ref<UIElement>& bild) {
  if (!quelle)
    throw base::ArgumentNullFehler("quelle");
  if (!daten)
    throw base::ArgumentNullFehler("daten");
  quelle->PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(quelle);
  if (!v)
    return nullptr;
  erlaubt = erlaubt & DragDropEffects::All;
  // A drag handed to the host still counts here until its answer has arrived.
  if (v->lokalesZiehen_)
    return nullptr;
  std::int32_t n = -1;
  // The lowest occupied slot with a button down wins: with slots 1 and 3 pressed, n becomes 1.
  for (std::int32_t i = 0; i < EingabeVerwaltung::kPlaetze && n < 0; ++i) {
    const auto& p = v->plaetze_[static_cast<std::size_t>(i)];
    if (p.Belegt && p.Letztes.Tasten != ZeigerTasten::Keine)
      n = i;
  }
  if (n < 0)
    return nullptr;
  SignalArgs::Abschnitt abschnitt;
  EingabeVerwaltung::Fehler f;
  const auto& platz = v->plaetze_[static_cast<std::size_t>(n)];
  if (platz.Fang)
    v->LoeseFang(n, f);
  Ref<OverlayEintrag> eintrag;
  OverlayEbene* ebene = OverlayEbene::Von(quelle);
  if (bild && ebene) {
    // An image that cannot be shown does not prevent the drag: eintrag is set only after Oeffne
    // has succeeded and otherwise stays null.
    Sicher(f, [&] {
      // Neither image nor entry may take part in hit testing, or the search in Bewege could hit
      // the image instead of the target beneath it.
      bild->SetIsHitTestVisible(false);
      auto e = Neu<OverlayEintrag>(Halt(quelle));
      e->SetChild(bild);
      e->SetOpacity(0.7);
      e->SetIsHitTestVisible(false);
      ebene->Oeffne(e);
      eintrag = std::move(e);
    });
  }
  auto vorgang = std::make_shared<ZiehVorgang>(ZiehVorgang::Bau{}, *v, Halt(quelle), daten, erlaubt,
                                               static_cast<std::int32_t>(platz.Id), std::move(eintrag));
  // Entered before the first Bewege, so that VergissZiehen can clear it if a handler ends the drag
  // right away.
  v->lokalesZiehen_ = vorgang;
  const EingabeEreignis& letztes = platz.Letztes;
  // Starts from the pointer's last known event, so a target already under it gets enter and over
  // without waiting for a movement. The returned drag may therefore have ended already.
  vorgang->Bewege(letztes.Modifikatoren, letztes.Position.X, letztes.Position.Y, f);
  f.WirfWennNoetig();
  return vorgang;
}

// Has to run before the first drag, because the steps of ZiehVorgang raise their events through
// these static fields.
void DragDrop::RichteEin() {
  const Typ* t = &UIElement::KlassenTyp();
  using S = RoutingStrategy;
  UIElement::PreviewDragEnterEvent = EventManager::Register<DragEventArgs>("PreviewDragEnter", S::Tunnel, t);
  UIElement::DragEnterEvent = EventManager::Register<DragEventArgs>("DragEnter", S::Bubble, t);
  UIElement::PreviewDragOverEvent = EventManager::Register<DragEventArgs>("PreviewDragOver", S::Tunnel, t);
  UIElement::DragOverEvent = EventManager::Register<DragEventArgs>("DragOver", S::Bubble, t);
  UIElement::PreviewDragLeaveEvent = EventManager::Register<DragEventArgs>("PreviewDragLeave", S::Tunnel, t);
  UIElement::DragLeaveEvent = EventManager::Register<DragEventArgs>("DragLeave", S::Bubble, t);
  UIElement::PreviewDropEvent = EventManager::Register<DragEventArgs>("PreviewDrop", S::Tunnel, t);
  UIElement::DropEvent = EventManager::Register<DragEventArgs>("Drop", S::Bubble, t);
}

// ---- Eingabeverwaltung --------------------------------------------------------------------------

void EingabeVerwaltung::VergissZiehen(const ZiehVorgang& vorgang) noexcept {
  // Compared by identity, since after a handover a local drag and a host drag can exist side by
  // side and ending one must not remove the other.
  if (lokalesZiehen_.get() == &vorgang)
    lokalesZiehen_.reset();
  if (hostZiehen_.get() == &vorgang)
    hostZiehen_.reset();
}

bool EingabeVerwaltung::VerarbeiteZiehzeiger(const EingabeEreignis& e, Fehler& f) {
  // Requires a running local drag, as vorgang is used unchecked. The copy keeps it alive when Ende
  // clears the field.
  const auto vorgang = lokalesZiehen_;
  const std::int32_t n = FindePlatz(e.ZeigerId);
  if (n >= 0)
    plaetze_[static_cast<std::size_t>(n)].Letztes = e;
  if (vorgang->Uebergeben())
    return true;
  const double x = e.Position.X, y = e.Position.Y;
  switch (e.Art) {
    case EingabeArt::ZeigerBewegt: {
      const graphics::Rect grenzen{0, 0, wurzel_->Lage().Width, wurzel_->Lage().Height};
      // Handover is tried only outside the root: with a width of 800, x = 810 asks the host. If
      // that is refused, the drag goes on with the outside position.
      if (grenzen.Contains(x, y) || !vorgang->Uebergib(f))
        vorgang->Bewege(e.Modifikatoren, x, y, f);
      break;
    }
    case EingabeArt::ZeigerLosgelassen:
      vorgang->Lasse(e.Modifikatoren, x, y, f);
      // The slot is checked again, because drop handlers may have led to its being freed or given
      // to another pointer.
      if (n >= 0 && plaetze_[static_cast<std::size_t>(n)].Id == e.ZeigerId) {
        if (e.ZeigerArt == ZeigerArt::Maus) {
          // The mouse is still there after the release, so the element now under it is determined
          // afresh.
          Ref<UIElement> neu = Treffer(e, f);
          Schwebe(n, neu.get(), f);
        } else {
          // Ein Finger oder Stift ist mit dem Loslassen fort; sein Platz wird frei.
          RaeumePlatz(n, f);
        }
      }
      break;
    case EingabeArt::ZeigerVerlassen:
      if (!vorgang->Uebergib(f))
        vorgang->Abbrechen(f);
      break;
    case EingabeArt::ZeigerAbgebrochen:
      vorgang->Abbrechen(f);
      break;
    default:
      break;
  }
  return true;
}

bool EingabeVerwaltung::VerarbeiteAblage(const EingabeEreignis& e) {
  // While a local drag is still inside the window, drop events from the host are refused.
  if (lokalesZiehen_ && !lokalesZiehen_->Uebergeben())
    return false;
  Fehler f;
  bool ergebnis = false;
  if (e.Art == EingabeArt::AblageVerlassen) {
    if (const auto vorgang = hostZiehen_)
      vorgang->Abbrechen(f);
  } else {
    if (!hostZiehen_)
      hostZiehen_ = ZiehVorgang::VomHost(*this, e.Daten, e.Erlaubt);
    else if (e.Daten)
      hostZiehen_->SetzeDaten(e.Daten);
    // Lasse ends the drag and thereby clears hostZiehen_, but its result is still read afterwards.
    const auto vorgang = hostZiehen_;
    if (e.Art == EingabeArt::AblageDarueber) {
      vorgang->Bewege(e.Modifikatoren, e.Position.X, e.Position.Y, f);
      ergebnis = vorgang->Effekt() != DragDropEffects::None;
    } else {
      vorgang->Lasse(e.Modifikatoren, e.Position.X, e.Position.Y, f);
      // Reads Endeffekt, not Effekt, which Ende has already reset to None.
      ergebnis = vorgang->Endeffekt() != DragDropEffects::None;
    }
  }
  f.WirfWennNoetig();
  return ergebnis;
}

}  // namespace velmor::ui
