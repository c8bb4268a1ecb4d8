/*
 * Takes input events in Verarbeite, sorts them by kind and turns pointer events into routed events
 * on the elements below wurzel_. Each known pointer occupies a slot in plaetze_ with its last
 * event, the element under it and its capture; hover, capture and cursor are all derived from
 * these slots. Handlers may call back in at any point, so state is changed before they are
 * notified and checked again afterwards. On the pointer path their exceptions are gathered in a
 * Fehler, and the first one is thrown once the work is finished. Event arguments and ancestor
 * chains come from pools indexed by nesting depth.
 */
#include "ui/core/EingabeVerwaltung.h"

#include <cmath>
#include <limits>
#include <utility>

#include "base/Fehler.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeIntern.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/TrefferBisZu.h"

namespace velmor::ui {

namespace eingabe_detail {

// Differs from Maus only while Treffer runs its hit test, so that code called from there can ask
// for the kind of pointer.
thread_local ZeigerArt aktuelleZeigerArt = ZeigerArt::Maus;

// Turns a bare pointer into shared ownership, with null staying null. The element must already be
// owned by a shared pointer, otherwise shared_from_this throws.
Ref<UIElement> Halt(UIElement* e) {
  return e ? std::static_pointer_cast<UIElement>(e->shared_from_this()) : nullptr;
}

bool Unter(const Visual* v, const Visual* vorfahr) {
  if (!v || !vorfahr)
    return false;
  Ref<Visual> halt;
  for (std::int32_t n = 0; v && n <= Visual::kMaxTiefe; ++n) {
    if (v == vorfahr)
      return true;
    // The parent is fetched while the old halt still keeps v alive; only then is that hold
    // replaced.
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

}  // namespace eingabe_detail

using namespace eingabe_detail;

namespace {

// Counts the element itself: null gives 0, a root 1, its child 2.
std::int32_t Tiefe(const Visual* v) {
  std::int32_t t = 0;
  Ref<Visual> halt;
  while (v && t < Visual::kMaxTiefe) {
    halt = v->VisualParent();
    v = halt.get();
    ++t;
  }
  return t;
}

Ref<Visual> Hoch(Ref<Visual> v, std::int32_t schritte) {
  for (; v && schritte > 0; --schritte)
    v = v->VisualParent();
  return v;
}

// Lifts the deeper element to the level of the other, then climbs with both until they meet. At
// depths 5 and 3 the first climbs 2 levels beforehand. If one is an ancestor of the other, that
// ancestor is the result; null or separate trees give nullptr.
Visual* Gemeinsam(UIElement* a, UIElement* b) {
  if (!a || !b)
    return nullptr;
  const std::int32_t ta = Tiefe(a), tb = Tiefe(b);
  Ref<Visual> x = Hoch(std::static_pointer_cast<Visual>(a->shared_from_this()), ta - std::min(ta, tb));
  Ref<Visual> y = Hoch(std::static_pointer_cast<Visual>(b->shared_from_this()), tb - std::min(ta, tb));
  for (std::int32_t n = 0; x && y && n <= Visual::kMaxTiefe; ++n) {
    if (x == y)
      return x.get();
    x = x->VisualParent();
    y = y->VisualParent();
  }
  return nullptr;
}

// Die Elemente von start aufwärts, vor halt endend.
void Kette(UIElement* start, const Visual* halt, std::vector<Ref<UIElement>>& kette) {
  kette.clear();
  Ref<Visual> v = start ? std::static_pointer_cast<Visual>(start->shared_from_this()) : nullptr;
  for (std::int32_t n = 0; v && v.get() != halt && n < Visual::kMaxTiefe; ++n) {
    if (IstElement(v.get()))
      kette.push_back(std::static_pointer_cast<UIElement>(v));
    v = v->VisualParent();
  }
}

// Gives a pool level back when the scope ends, also after an exception; each NimmZeigerArgs and
// NimmKette needs one.
struct Pop {
  std::int32_t& tiefe;
  ~Pop() { --tiefe; }
};

}  // namespace

// ---- Fehler ------------------------------------------------------------------------------------

void EingabeVerwaltung::Fehler::Merke(std::exception_ptr f) noexcept {
  // Only the first error is kept, later ones are dropped.
  if (Erster || !f)
    return;
  // Compared now rather than when throwing, because Gemeldet() may name a different error by then.
  SchonGemeldet = f == SignalArgs::Gemeldet();
  Erster = std::move(f);
}

void EingabeVerwaltung::Fehler::WirfWennNoetig() {
  if (!Erster)
    return;
  // Emptied before throwing, so a second call does nothing.
  auto f = std::exchange(Erster, nullptr);
  if (SchonGemeldet)
    SignalArgs::MerkeUnbehandelt(f);
  std::rethrow_exception(f);
}

std::string EingabeVerwaltung::TabStopp::ToString() const {
  return "TabStopp { Element = " + (Element ? Element->ToString() : std::string()) +
         ", TabIndex = " + std::to_string(TabIndex) + ", Reihenfolge = " + std::to_string(Reihenfolge) + " }";
}

// ---- Lebenslauf --------------------------------------------------------------------------------

EingabeVerwaltung::EingabeVerwaltung(const Ref<UIElement>& wurzel) : cursor_(Cursors::Arrow()) {
  // All checks come before the root is changed.
  if (!wurzel)
    throw base::ArgumentNullFehler("wurzel");
  wurzel->PruefeZugriff();
  // The root has to be the top of its tree, because Von climbs to the topmost element and looks
  // for the manager there.
  if (wurzel->VisualParent())
    throw base::ArgumentFehler("Die Wurzel darf keinen Elternteil haben.", "wurzel");
  if (wurzel->Eingabeverwaltung)
    throw base::UngueltigeOperationFehler("Die Wurzel hat schon eine Eingabeverwaltung.");
  wurzel_ = wurzel;
  // A bare pointer back to this object; the destructor has to remove it again.
  wurzel_->Eingabeverwaltung = this;
  zeigerArgs_.reserve(8);
  ketten_.reserve(8);
  stapel_.reserve(256);
}

EingabeVerwaltung::~EingabeVerwaltung() {
  // Laufende Vorgänge enden hier; eine späte Antwort des Hosts findet keine Verwaltung mehr.
  for (auto* z : {&lokalesZiehen_, &hostZiehen_})
    if (auto vorgang = *z) {
      // A fresh Fehler for each operation, and its error is reported rather than thrown, since an
      // exception leaving a destructor would end the program.
      Fehler f;
      vorgang->VerliereVerwaltung(f);
      if (f.Erster)
        SignalArgs::MeldeEinmal(f.Erster);
    }
  if (wurzel_->Eingabeverwaltung == this)
    wurzel_->Eingabeverwaltung = nullptr;
}

EingabeVerwaltung* EingabeVerwaltung::Von(const Visual* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  // Auf dem Besitzerthread über die rohen Elternzeiger, ohne je Schritt zu sperren: ein Elter, dessen
  // Verweis nicht abgelaufen ist, lebt, solange der Weg nichts ausführt. Jede Zelle, die ihren Monat
  // verlässt, fragt so beim Sperren und Verbergen, und jeder Übergang beim Start.
  if (Visual::AktuellerThread() == element->Besitzerthread()) {
    const Visual* oben = element->ObenAmOrt();
    return oben && IstElement(oben) ? static_cast<const UIElement*>(oben)->Eingabeverwaltung : nullptr;
  }
  Ref<Visual> halt;
  const Visual* v = element;
  for (std::int32_t n = 0; n < Visual::kMaxTiefe; ++n) {
    halt = v->VisualParent();
    if (!halt)
      break;
    v = halt.get();
  }
  // A parent still present here means that the loop stopped at kMaxTiefe and not at the top, so v
  // is not the root.
  if (v->VisualParent() || !IstElement(v))
    return nullptr;
  return static_cast<const UIElement*>(v)->Eingabeverwaltung;
}

ZeigerArt EingabeVerwaltung::AktuelleZeigerArt() noexcept {
  return aktuelleZeigerArt;
}

void EingabeVerwaltung::PruefeThread() const {
  wurzel_->PruefeZugriff();
}

// The numeric order of EingabeArt carries the dispatch: 0 to 5 pointer, 6 and 7 keys, 8 text, 9 to
// 11 composition, 12 back, 13 to 15 drop. Inserting a kind in between shifts these limits.
bool EingabeVerwaltung::Verarbeite(const EingabeEreignis& e) {
  PruefeThread();
  const auto art = static_cast<std::uint8_t>(e.Art);
  if (art >= 16)
    return false;
  SignalArgs::Abschnitt abschnitt;
  // Nur Text gleich hinter dem behandelten Druck gehört zu ihm; jedes andere Ereignis beendet das.
  const bool verwerfen = std::exchange(textVerwerfen_, false);
  if (art <= 5) {
    Fehler f;
    const bool behandelt = VerarbeiteZeiger(e, f);
    f.WirfWennNoetig();
    return behandelt;
  }
  if (art <= 7) {
    const bool behandelt = VerarbeiteTaste(e);
    // Set only after the handlers have run; if one throws, the flag stays false and the next text
    // gets through.
    textVerwerfen_ = behandelt && e.Art == EingabeArt::TasteGedrueckt;
    return behandelt;
  }
  if (art == 8) {
    // The exchange above has cleared the flag, so it is set again: one handled press may be
    // followed by several text events, and all of them are dropped.
    textVerwerfen_ = verwerfen;
    return verwerfen || VerarbeiteText(e.Zeichen, e.Modifikatoren, e.Zeit);
  }
  if (art <= 11)
    return VerarbeiteKomposition(e);
  if (art == 12)
    return VerarbeiteZurueck();
  return VerarbeiteAblage(e);
}

// ---- Zeiger ------------------------------------------------------------------------------------

std::int32_t EingabeVerwaltung::FindePlatz(std::uint32_t id) const noexcept {
  // Belegt is checked as well, because a cleared slot still contains some Id that could match by
  // chance.
  for (std::int32_t i = 0; i < kPlaetze; ++i)
    if (plaetze_[static_cast<std::size_t>(i)].Belegt && plaetze_[static_cast<std::size_t>(i)].Id == id)
      return i;
  return -1;
}

UIElement* EingabeVerwaltung::ZeigerUeber(std::uint32_t id) const noexcept {
  const std::int32_t i = FindePlatz(id);
  return i < 0 ? nullptr : plaetze_[static_cast<std::size_t>(i)].Ueber.get();
}

UIElement* EingabeVerwaltung::Fang(std::uint32_t id) const noexcept {
  const std::int32_t i = FindePlatz(id);
  return i < 0 ? nullptr : plaetze_[static_cast<std::size_t>(i)].Fang.get();
}

bool EingabeVerwaltung::ImBaum(const Visual* v) const {
  return Unter(v, wurzel_.get());
}

bool EingabeVerwaltung::IstSichtbarImBaum(const Visual* element) const {
  Ref<Visual> halt;
  const Visual* v = element;
  for (std::int32_t n = 0; v && n <= Visual::kMaxTiefe; ++n) {
    // One hidden ancestor is enough for false. Running out of parents before wurzel_ also gives
    // false, so a detached element does not count as visible.
    if (v->Visibility() != Visibility::Visible)
      return false;
    if (v == wurzel_.get())
      return true;
    halt = v->VisualParent();
    v = halt.get();
  }
  return false;
}

PointerEventArgs& EingabeVerwaltung::NimmZeigerArgs() {
  // The depth picks the argument: the outermost event uses index 0, an event raised from its
  // handler index 1. The pool stores pointers, so references already handed out stay valid when it
  // grows.
  if (zeigerTiefe_ == static_cast<std::int32_t>(zeigerArgs_.size()))
    zeigerArgs_.push_back(std::make_unique<PointerEventArgs>(UIElement::PointerMovedEvent));
  return *zeigerArgs_[static_cast<std::size_t>(zeigerTiefe_++)];
}

std::vector<Ref<UIElement>>& EingabeVerwaltung::NimmKette() {
  if (kettenTiefe_ == static_cast<std::int32_t>(ketten_.size())) {
    ketten_.emplace_back();
    ketten_.back().reserve(32);
  }
  return ketten_[static_cast<std::size_t>(kettenTiefe_++)];
}

Ref<UIElement> EingabeVerwaltung::Treffer(const EingabeEreignis& e, Fehler& f, const UIElement* halt) {
  Ref<Visual> v;
  // Sicher catches whatever the hit test throws, so the reset to Maus below is reached in any
  // case.
  aktuelleZeigerArt = e.ZeigerArt;
  Sicher(f, [&] { v = HitTestBisZu(*wurzel_, e.Position.X, e.Position.Y, halt); });
  aktuelleZeigerArt = ZeigerArt::Maus;
  // A hit on a disabled element goes to its nearest enabled ancestor.
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (IstElement(v.get()) && static_cast<UIElement&>(*v).IsEnabled())
      return std::static_pointer_cast<UIElement>(v);
    v = v->VisualParent();
  }
  return nullptr;
}

bool EingabeVerwaltung::VerarbeiteZeiger(const EingabeEreignis& e, Fehler& f) {
  const auto art = e.Art;
  const bool druck = art == EingabeArt::ZeigerGedrueckt;
  const bool los = art == EingabeArt::ZeigerLosgelassen;
  const bool endet = art == EingabeArt::ZeigerVerlassen || art == EingabeArt::ZeigerAbgebrochen;
  // A local drag takes over all events of its pointer except the wheel, which continues on the
  // normal path.
  if (lokalesZiehen_ && art != EingabeArt::ZeigerRad &&
      static_cast<std::int64_t>(lokalesZiehen_->ZeigerId()) == static_cast<std::int64_t>(e.ZeigerId))
    return VerarbeiteZiehzeiger(e, f);
  std::int32_t n = FindePlatz(e.ZeigerId);
  if (n >= 0 && druck) {
    const EingabeEreignis& l = plaetze_[static_cast<std::size_t>(n)].Letztes;
    // A press for a known pointer shows that its end was missed if the kind of pointer has
    // changed, if a pointer other than the mouse still has a button down, or if the mouse button
    // now pressed is already recorded as down. RaeumePlatz then notifies the old elements before
    // the press counts as a new start.
    const bool veraltet = l.ZeigerArt != e.ZeigerArt ||
                          (e.ZeigerArt != ZeigerArt::Maus && l.Tasten != ZeigerTasten::Keine) ||
                          Hat(l.Tasten, e.GeaenderteTaste);
    if (veraltet) {
      RaeumePlatz(n, f);
      n = -1;
    }
  }
  if (n < 0) {
    // An end without a known beginning must not occupy a slot.
    if (endet)
      return false;
    for (std::int32_t i = 0; i < kPlaetze && n < 0; ++i)
      if (!plaetze_[static_cast<std::size_t>(i)].Belegt)
        n = i;
    // With all slots taken the event is dropped as unhandled.
    if (n < 0)
      return false;
    auto& frei = plaetze_[static_cast<std::size_t>(n)];
    frei = Zeiger{};
    frei.Id = e.ZeigerId;
    frei.Belegt = true;
  }
  Zeiger& p = plaetze_[static_cast<std::size_t>(n)];
  // Stored before anything is raised, because LoeseDirekt fills its arguments from Letztes.
  p.Letztes = e;
  // Releasing ends any pointer but the mouse, which goes on hovering without a button.
  const bool weg = endet || (los && e.ZeigerArt != ZeigerArt::Maus);
  // p refers to a slot, not to a pointer. A handler may have cleared the slot or caused it to be
  // given to another pointer, so the steps after the handlers ask this first.
  const auto gehoert = [&] { return p.Belegt && p.Id == e.ZeigerId; };
  const auto gefiltert = [&](const Ref<UIElement>& treffer) -> UIElement* {
    // With a capture, the pointer is either over the capturing element or over nothing; other
    // elements do not begin to hover.
    if (p.Fang)
      return Unter(treffer.get(), p.Fang.get()) ? p.Fang.get() : nullptr;
    return treffer.get();
  };

  // Mit einem Fänger braucht dieser Treffer nur gefiltert (Rad und Druck gehen an den Fänger).
  Ref<UIElement> treffer =
      endet ? nullptr : Treffer(e, f, p.Fang && p.Fang->IsEnabled() ? p.Fang.get() : nullptr);
  Ref<UIElement> ziel = p.Fang ? p.Fang : treffer;
  if (art == EingabeArt::ZeigerRad)
    return ziel && LoeseRad(*ziel, e, f);
  // On release this waits until the capture has gone, further down, so that the hover is
  // determined only once.
  if (!los)
    Schwebe(n, gefiltert(treffer), f);
  if (druck) {
    // From here the focus counts as set by pointer, until BewegeFokus or BewegeFokusRichtung sets
    // the flag again.
    tastaturFokus_ = false;
    if (ziel)
      if (UIElement* fokusZiel = FokusZiel(ziel.get()))
        Sicher(f, [&] { WechsleFokus(fokusZiel, f); });
  }
  bool behandelt = false;
  if (ziel && !endet) {
    static const auto paar = [](EingabeArt a) {
      switch (a) {
        case EingabeArt::ZeigerGedrueckt:
          return std::pair{UIElement::PreviewPointerPressedEvent, UIElement::PointerPressedEvent};
        case EingabeArt::ZeigerBewegt:
          return std::pair{UIElement::PreviewPointerMovedEvent, UIElement::PointerMovedEvent};
        default:
          return std::pair{UIElement::PreviewPointerReleasedEvent, UIElement::PointerReleasedEvent};
      }
    };
    const auto [tunnel, blase] = paar(art);
    behandelt = LoesePaar(*ziel, tunnel, blase, e, f);
  }
  // Comes after PointerReleased, so the capturing element still receives the release. While
  // another mouse button is held, e.Tasten is not Keine and the capture stays.
  if (((los && e.Tasten == ZeigerTasten::Keine) || art == EingabeArt::ZeigerAbgebrochen) && gehoert())
    LoeseFang(n, f);
  if (los && gehoert()) {
    // Tested afresh, since the handlers may have altered the tree. gefiltert still applies if a
    // capture remains.
    Ref<UIElement> neu = weg ? nullptr : Treffer(e, f);
    Schwebe(n, weg ? nullptr : gefiltert(neu), f);
  }
  // A touch that merely leaves while captured keeps its slot. The mouse slot is not given back
  // here at all.
  if (weg && e.ZeigerArt != ZeigerArt::Maus && gehoert() && !p.Fang) {
    Schwebe(n, nullptr, f);
    p = Zeiger{};
  }
  Sicher(f, [&] { AktualisiereCursor(); });
  return behandelt;
}

void EingabeVerwaltung::Schwebe(std::int32_t platz, UIElement* neuRoh, Fehler& f) {
  Zeiger& p = plaetze_[static_cast<std::size_t>(platz)];
  Ref<UIElement> alt = p.Ueber;
  Ref<UIElement> neu = Halt(neuRoh);
  if (neu == alt)
    return;
  // A target that a handler has taken out of the tree counts as nothing, so the old elements still
  // get their exit.
  if (neu && !ImBaum(neu.get())) {
    neu = nullptr;
    if (!alt)
      return;
  }
  // Set before any notification, because the loops below compare against p.Ueber to see whether a
  // handler has moved the pointer again.
  p.Ueber = neu;
  // This element and everything above it remain under the pointer and receive neither exit nor
  // enter.
  const Visual* gemeinsam = Gemeinsam(alt.get(), neu.get());
  // One bit per slot, so slot 3 has the value 8. If slots 0 and 2 are over an element, its mask is
  // 5; when slot 0 leaves, 4 remains and IsPointerOver stays true.
  const auto bit = static_cast<std::uint16_t>(1u << platz);

  auto& weg = NimmKette();
  Pop pop{kettenTiefe_};
  Kette(alt.get(), gemeinsam, weg);
  for (const auto& e : weg) {
    // Skips elements that the pointer is over again through a nested call, and those whose bit
    // such a call has already removed. Exits run from the inside out.
    if (Unter(p.Ueber.get(), e.get()) || !(e->UeberMaske & bit))
      continue;
    e->UeberMaske = static_cast<std::uint16_t>(e->UeberMaske & ~bit);
    Sicher(f, [&] { e->SetValue(UIElement::IsPointerOverPropertyKey, e->UeberMaske != 0); });
    LoeseDirekt(*e, UIElement::PointerExitedEvent, platz, f);
  }
  auto& hin = NimmKette();
  Pop pop2{kettenTiefe_};
  Kette(neu.get(), gemeinsam, hin);
  // Backwards through the chain, so the outer elements are entered before the inner ones.
  for (auto i = hin.size(); i-- > 0;) {
    const auto& e = hin[i];
    // If a handler has moved the pointer away meanwhile, the elements it no longer touches are not
    // entered at all.
    if (!Unter(p.Ueber.get(), e.get()) || (e->UeberMaske & bit))
      continue;
    e->UeberMaske = static_cast<std::uint16_t>(e->UeberMaske | bit);
    Sicher(f, [&] { e->SetValue(UIElement::IsPointerOverPropertyKey, true); });
    LoeseDirekt(*e, UIElement::PointerEnteredEvent, platz, f);
  }
  // Releases the elements; the pooled list would otherwise keep them alive until its next use.
  weg.clear();
  hin.clear();
}

void EingabeVerwaltung::LoeseDirekt(UIElement& ziel, const RoutedEvent<PointerEventArgs>* ereignis,
                                    std::int32_t platz, Fehler& f) {
  PointerEventArgs& a = NimmZeigerArgs();
  Pop pop{zeigerTiefe_};
  a.SetzeEreignis(ereignis);
  a.Source = nullptr;
  a.Handled = false;
  // Uses the last event of the slot, since this method is also called from paths that have no
  // event of their own, such as Fange and GibFrei.
  a.Uebernimm(plaetze_[static_cast<std::size_t>(platz)].Letztes);
  Sicher(f, [&] { ziel.RaiseEvent(&a); });
  a.Source = nullptr;
}

bool EingabeVerwaltung::LoesePaar(UIElement& ziel, const RoutedEvent<PointerEventArgs>* tunnel,
                                  const RoutedEvent<PointerEventArgs>* blase, const EingabeEreignis& e,
                                  Fehler& f) {
  PointerEventArgs& a = NimmZeigerArgs();
  Pop pop{zeigerTiefe_};
  a.SetzeEreignis(tunnel);
  a.Source = nullptr;
  a.Handled = false;
  a.Uebernimm(e);
  Sicher(f, [&] { ziel.RaiseEvent(&a); });
  // The bubble goes out even if a tunnel handler threw, because Sicher has only noted the error.
  // Handled is not reset, so the result covers both passes.
  a.SetzeEreignis(blase);
  a.Source = nullptr;
  Sicher(f, [&] { ziel.RaiseEvent(&a); });
  a.Source = nullptr;
  return a.Handled;
}

bool EingabeVerwaltung::LoeseRad(UIElement& ziel, const EingabeEreignis& e, Fehler& f) {
  std::unique_ptr<PointerWheelEventArgs> frisch;
  // A wheel event raised from within a wheel handler finds Source set and receives the fresh
  // argument.
  PointerWheelEventArgs* a = &Nimm(radArgs_, frisch, UIElement::PreviewPointerWheelChangedEvent);
  a->SetzeEreignis(UIElement::PreviewPointerWheelChangedEvent);
  a->Source = nullptr;
  a->Handled = false;
  a->Uebernimm(e);
  a->RadX = e.RadX;
  a->RadY = e.RadY;
  Sicher(f, [&] { ziel.RaiseEvent(a); });
  a->SetzeEreignis(UIElement::PointerWheelChangedEvent);
  a->Source = nullptr;
  Sicher(f, [&] { ziel.RaiseEvent(a); });
  a->Source = nullptr;
  return a->Handled;
}

void EingabeVerwaltung::LoeseFang(std::int32_t platz, Fehler& f) {
  // Taken out of the slot before the notification, so the handler sees the capture as gone and may
  // set a new one.
  Ref<UIElement> alt = std::move(plaetze_[static_cast<std::size_t>(platz)].Fang);
  plaetze_[static_cast<std::size_t>(platz)].Fang = nullptr;
  if (alt)
    LoeseDirekt(*alt, UIElement::PointerCaptureLostEvent, platz, f);
}

void EingabeVerwaltung::RaeumePlatz(std::int32_t platz, Fehler& f) {
  LoeseFang(platz, f);
  Schwebe(platz, nullptr, f);
  // Cleared last, because the exit and capture events above still read Letztes from this slot.
  plaetze_[static_cast<std::size_t>(platz)] = Zeiger{};
}

// Fails for a disabled or invisible element and for a pointer without a slot. Capturing again with
// the same element succeeds without an event.
bool EingabeVerwaltung::Fange(UIElement* element, std::uint32_t id) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  PruefeThread();
  if (!element->IsEnabled() || !IstSichtbarImBaum(element))
    return false;
  const std::int32_t n = FindePlatz(id);
  if (n < 0)
    return false;
  Zeiger& p = plaetze_[static_cast<std::size_t>(n)];
  if (p.Fang.get() == element)
    return true;
  // The new capture is in place before the old element learns of its loss. If that handler throws,
  // the error reaches the caller, but the new capture stays.
  Ref<UIElement> alt = std::exchange(p.Fang, Halt(element));
  if (alt) {
    SignalArgs::Abschnitt abschnitt;
    Fehler f;
    LoeseDirekt(*alt, UIElement::PointerCaptureLostEvent, n, f);
    f.WirfWennNoetig();
  }
  return true;
}

void EingabeVerwaltung::GibFrei(UIElement* element, std::uint32_t id) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  PruefeThread();
  const std::int32_t n = FindePlatz(id);
  // Only the current holder can release; a late call from an earlier one does nothing.
  if (n < 0 || plaetze_[static_cast<std::size_t>(n)].Fang.get() != element)
    return;
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  LoeseFang(n, f);
  f.WirfWennNoetig();
}

void EingabeVerwaltung::SetzeZurueck() {
  PruefeThread();
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  // All slots share one Fehler, so a failing handler does not stop the others from being cleared.
  // Focus is not touched.
  for (std::int32_t i = 0; i < kPlaetze; ++i)
    if (plaetze_[static_cast<std::size_t>(i)].Belegt)
      RaeumePlatz(i, f);
  f.WirfWennNoetig();
}

void EingabeVerwaltung::TeilbaumVerliertEingabe(Visual* teilbaum, Visual* ersatz) {
  if (!teilbaum)
    throw base::ArgumentNullFehler("teilbaum");
  PruefeThread();
  SignalArgs::Abschnitt abschnitt;
  Fehler f;
  // Without ersatz, the parent takes over. It is read before any handler runs, as one of them
  // might detach the subtree.
  Ref<Visual> eltern = teilbaum->VisualParent();
  Visual* von = ersatz ? ersatz : eltern.get();
  if (fokus_ && Unter(fokus_.get(), teilbaum)) {
    UIElement* ziel = von ? FokusZiel(von) : nullptr;
    Sicher(f, [&] { WechsleFokus(ziel, f); });
  }
  for (std::int32_t i = 0; i < kPlaetze; ++i) {
    Zeiger& p = plaetze_[static_cast<std::size_t>(i)];
    if (!p.Belegt)
      continue;
    // Capture and hover are checked separately: a pointer can be captured inside the subtree while
    // it is over nothing.
    if (p.Fang && Unter(p.Fang.get(), teilbaum))
      LoeseFang(i, f);
    if (!p.Ueber || !Unter(p.Ueber.get(), teilbaum))
      continue;
    Ref<UIElement> alt = p.Ueber;
    Ref<Visual> v = von ? std::static_pointer_cast<Visual>(von->shared_from_this()) : nullptr;
    // ersatz or the parent may be a plain Visual, so the nearest element above it is taken, or
    // none.
    for (std::int32_t n = 0; v && !IstElement(v.get()) && n < Visual::kMaxTiefe; ++n)
      v = v->VisualParent();
    // The new element under the pointer is only entered in the slot; no PointerEntered is raised
    // for it here.
    p.Ueber = IstElement(v.get()) ? std::static_pointer_cast<UIElement>(v) : nullptr;
    auto& kette = NimmKette();
    Pop pop{kettenTiefe_};
    Kette(alt.get(), nullptr, kette);
    const auto bit = static_cast<std::uint16_t>(1u << i);
    for (const auto& e : kette) {
      // Asked per element, because a handler called earlier in this loop may already have removed
      // the bit.
      if (e->UeberMaske & bit) {
        e->UeberMaske = static_cast<std::uint16_t>(e->UeberMaske & ~bit);
        Sicher(f, [&] { e->SetValue(UIElement::IsPointerOverPropertyKey, e->UeberMaske != 0); });
        LoeseDirekt(*e, UIElement::PointerExitedEvent, i, f);
      }
      if (e.get() == teilbaum)
        break;
    }
    kette.clear();
  }
  f.WirfWennNoetig();
}

// ---- Cursor ------------------------------------------------------------------------------------

void EingabeVerwaltung::AktualisiereCursor() {
  PruefeThread();
  UIElement* start = nullptr;
  for (const auto& p : plaetze_)
    if (p.Belegt && p.Letztes.ZeigerArt != ZeigerArt::Touch) {
      start = p.Fang ? p.Fang.get() : p.Ueber.get();
      break;
    }
  CursorRef erzwungen, gewaehlt;
  Ref<Visual> v = start ? std::static_pointer_cast<Visual>(start->shared_from_this()) : nullptr;
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (IstElement(v.get())) {
      auto& e = static_cast<UIElement&>(*v);
      CursorRef c = e.GetValue(UIElement::CursorProperty);
      // A forced cursor overwrites one found further in, so the outermost forced one wins; of the
      // others the innermost wins, because gewaehlt is filled only once. A child with its own
      // cursor below a parent that forces another shows the parent's.
      if (c && e.GetValue(UIElement::ForceCursorProperty))
        erzwungen = std::move(c);
      else if (!gewaehlt)
        gewaehlt = c ? std::move(c) : e.StandardCursor();
    }
    v = v->VisualParent();
  }
  // A running drag comes before a forced cursor, that before a chosen one, and the arrow is the
  // last resort.
  CursorRef ergebnis = lokalesZiehen_ && lokalesZiehen_->Laeuft() ? lokalesZiehen_->Zeiger()
                       : erzwungen                                ? std::move(erzwungen)
                       : gewaehlt                                 ? std::move(gewaehlt)
                                                                  : Cursors::Arrow();
  if (ergebnis == cursor_)
    return;
  // Stored before the signal, so a nested update compares against the new cursor and does not
  // signal it twice.
  cursor_ = std::move(ergebnis);
  SignalArgs::Abschnitt abschnitt;
  try {
    cursorGeaendert_.Loese(cursor_);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

// ---- Argumente ---------------------------------------------------------------------------------

void PointerEventArgs::Uebernimm(const EingabeEreignis& e) noexcept {
  // Arguments are reused from the pool, so a field added to them must be copied here too, or it
  // shows the value of an earlier event. Source and Handled are set by the callers.
  ZeigerArt = e.ZeigerArt;
  Tasten = e.Tasten;
  GeaenderteTaste = e.GeaenderteTaste;
  ZeigerId = e.ZeigerId;
  Zeit = e.Zeit;
  Druck = e.Druck;
  Modifikatoren = e.Modifikatoren;
  Position = e.Position;
}

graphics::Point PointerEventArgs::PositionIn(const Visual* element) const {
  if (!element)
    throw base::ArgumentNullFehler("element");
  graphics::Matrix umkehr;
  // Position is in root coordinates. If the element lies 10, 20 from the root, 15, 25 becomes 5,
  // 5. A transform without an inverse, such as a scale of 0, yields NaN, for which comparisons
  // like < and > are false.
  if (!element->LokalZuWurzel().TryInvert(umkehr)) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    return graphics::Point{nan, nan};
  }
  return umkehr.Transform(Position);
}

}  // namespace velmor::ui
