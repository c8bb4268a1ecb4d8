/*
 * Turns pointer input at a window root into tooltips that open and close on a frame tick. Bewegt
 * picks the target and starts the wait, Melde signs the service up for ticks, and Takt compares
 * times and calls Zeige or Verberge. Three fields carry the state between them: wartet_ for a
 * pending tooltip, gezeigt_ for a visible one, and start_ for the moment the current phase began.
 * Event and tick times are compared directly, so both must come from the same clock.
 */
#include "ui/controls/popups/ToolTipService.h"

#include <exception>
#include <utility>

#include "ui/controls/popups/ToolTip.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

namespace {

// Der Dienst eines Fensters hängt an seiner Überlagerungsebene und geht mit ihr.
const VelmorProperty<Ref<VelmorObject>>* DienstProperty = nullptr;

// Solange gesetzt, lässt ein neuer Hinweis den Hilfetext seines Elements in Ruhe.
thread_local bool ohneHilfetext = false;

// The cast to UIElement relies on the handler being registered for the window root type. Von
// creates the service on demand, so the first pointer move in a window is what brings it to life.
template <class A>
RoutedEventHandler<A> AnWurzel(void (*handler)(ToolTipService::Dienst&, A&)) {
  return RoutedEventHandler<A>([handler](VelmorObject& s, A& e) {
    if (const Ref<ToolTipService::Dienst> d = ToolTipService::Von(static_cast<UIElement*>(&s)))
      handler(*d, e);
  });
}

template <class A>
RoutedEventHandler<A> Verbergend() {
  return RoutedEventHandler<A>([](VelmorObject& s, A&) {
    // Ohne Dienst steht auch kein Hinweis: nichts anlegen.
    if (const Ref<ToolTipService::Dienst> d = ToolTipService::Bestehender(static_cast<Visual*>(&s)))
      d->Verberge();
  });
}

}  // namespace

const Typ& ToolTipService::KlassenTyp() {
  static const Typ typ("ToolTipService", &VelmorObject::KlassenTyp(), &ToolTipService::Einrichten);
  return typ;
}

const VelmorProperty<std::int32_t>* ToolTipService::Dauer(std::string_view name, std::int32_t standard) {
  return VelmorProperty<>::RegisterAttached<ToolTipService, std::int32_t>(
      name, PropertyMetadata<std::int32_t>{.DefaultValue = standard, .Validate = [](const std::int32_t& w) {
                                             // Both ends are allowed: 0 and 60000 pass, -1 and
                                             // 60001 do not. With a delay of 0 the tooltip is due
                                             // at the first tick.
                                             return w >= 0 && w <= kMaxDauer;
                                           }});
}

void ToolTipService::Einrichten() {
  ToolTipProperty = VelmorProperty<>::RegisterAttached<ToolTipService, Ref<VelmorObject>>(
      "ToolTip",
      PropertyMetadata<Ref<VelmorObject>>{
          .Changed = [](VelmorObject& o, const Ref<VelmorObject>& alt, const Ref<VelmorObject>& neu) {
            if (!ohneHilfetext)
              HilfetextNachfuehren(o, alt, neu);
          }});
  InitialShowDelayProperty = Dauer("InitialShowDelay", 400);
  ShowDurationProperty = Dauer("ShowDuration", 5000);
  BetweenShowDelayProperty = Dauer("BetweenShowDelay", 100);
  DienstProperty = VelmorProperty<>::RegisterAttached<ToolTipService, Ref<VelmorObject>>("Hinweisdienst");

  Fensterwurzel::KlassenTyp().StelleInitialisiert();
  const Typ* wurzel = &Fensterwurzel::KlassenTyp();
  EventManager::RegisterClassHandler(
      wurzel, UIElement::PreviewPointerMovedEvent,
      AnWurzel<PointerEventArgs>([](Dienst& d, PointerEventArgs& e) { d.Bewegt(e); }), true);
  EventManager::RegisterClassHandler(wurzel, UIElement::PreviewPointerPressedEvent,
                                     Verbergend<PointerEventArgs>(), true);
  EventManager::RegisterClassHandler(wurzel, UIElement::PreviewPointerWheelChangedEvent,
                                     Verbergend<PointerWheelEventArgs>(), true);
  EventManager::RegisterClassHandler(wurzel, UIElement::PreviewKeyDownEvent, Verbergend<KeyEventArgs>(),
                                     true);
  // Exits are handled at UIElement rather than at the root, because the element being left is what
  // Verlassen compares with the target.
  EventManager::RegisterClassHandler(
      &UIElement::KlassenTyp(), UIElement::PointerExitedEvent,
      RoutedEventHandler<PointerEventArgs>(
          [](VelmorObject& s, PointerEventArgs& e) { Verlassen(static_cast<UIElement&>(s), e.Zeit); }),
      true);
}

void ToolTipService::SetToolTip(VelmorObject* element, const Ref<VelmorObject>& wert) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  KlassenTyp().StelleInitialisiert();
  element->SetValue(ToolTipProperty, wert);
}

void ToolTipService::SetToolTip(VelmorObject* element, std::string text) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  SetToolTip(element, Neu<Zeichenkette>(std::move(text)));
}

void ToolTipService::SetzeOhneHilfetext(VelmorObject* element, const Ref<VelmorObject>& wert) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  KlassenTyp().StelleInitialisiert();
  struct Ruhe {
    // The earlier value is put back even when SetValue throws. In a nested call it is already
    // true, so the inner end does not switch the help text on again too soon.
    bool vorher = std::exchange(ohneHilfetext, true);
    ~Ruhe() { ohneHilfetext = vorher; }
  } ruhe;
  element->SetValue(ToolTipProperty, wert);
}

std::string ToolTipService::LiesText(const VelmorObject* element) {
  const Ref<VelmorObject> wert = Lies(element, ToolTipProperty);
  const std::string* text = Zeichenkette::TextVon(wert.get());
  return text ? *text : std::string();
}

// Help text "Save" with old tooltip "Save" and new tooltip "Store" becomes "Store"; help text
// "Custom" stays. An empty help text is filled from the new tooltip, and a new tooltip that is not
// text clears one that came from the old.
void ToolTipService::HilfetextNachfuehren(VelmorObject& element, const Ref<VelmorObject>& alt,
                                          const Ref<VelmorObject>& neu) {
  if (!element.TypVon().IstEin(UIElement::KlassenTyp()))
    return;
  auto& daten = static_cast<UIElement&>(element).AutomationDaten();
  const std::string* alterText = Zeichenkette::TextVon(alt.get());
  // Ein Hilfetext, der nicht aus dem alten Hinweis stammt, wurde eigens gesetzt und bleibt.
  if (!daten.HelpText().empty() && (!alterText || daten.HelpText() != *alterText))
    return;
  const std::string* neuerText = Zeichenkette::TextVon(neu.get());
  daten.SetHelpText(neuerText ? *neuerText : std::string());
}

Ref<ToolTipService::Dienst> ToolTipService::Von(UIElement* wurzel) {
  if (!wurzel || &wurzel->TypVon() != &Fensterwurzel::KlassenTyp())
    return nullptr;
  KlassenTyp().StelleInitialisiert();
  OverlayEbene& ebene = static_cast<Fensterwurzel*>(wurzel)->Ebene();
  if (Ref<VelmorObject> d = ebene.GetValue(DienstProperty))
    return std::static_pointer_cast<Dienst>(std::move(d));
  auto dienst = Neu<Dienst>(ebene);
  // The layer owns the service, which holds only a weak reference back, so the two do not keep
  // each other alive.
  ebene.SetValue(DienstProperty, Ref<VelmorObject>(dienst));
  return dienst;
}

Ref<ToolTipService::Dienst> ToolTipService::Bestehender(const Visual* element) {
  // DienstProperty stays null until Einrichten has run, and until then no service can exist.
  if (!element || !DienstProperty)
    return nullptr;
  const OverlayEbene* ebene = OverlayEbene::Von(element);
  if (!ebene)
    return nullptr;
  return std::static_pointer_cast<Dienst>(ebene->GetValue(DienstProperty));
}

void ToolTipService::Verlassen(UIElement& element, std::int64_t zeit) {
  if (!ToolTipProperty || !element.GetValue(ToolTipProperty))
    return;
  if (const Ref<Dienst> d = Bestehender(&element))
    d->Verlassen(element, zeit);
}

// ---- Eintrag ---------------------------------------------------------------------------------

const Typ& ToolTipService::ToolTipEintrag::KlassenTyp() {
  static const Typ typ("ToolTipEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

ToolTipService::ToolTipEintrag::ToolTipEintrag(const Ref<UIElement>& besitzer) : OverlayEintrag(besitzer) {}

// Prefers the place below the pointer. With height 600, pointer at y 500 and a child 60 high, 500
// + 20 + 60 = 580 fits and y is 520; at y 560 the sum is 640, so it goes above, at 560 - 60 - 4 =
// 496. Right to left, the child ends at the pointer unless that makes x negative: pointer 100 and
// width 150 give -50, so x returns to 100.
graphics::Point ToolTipService::ToolTipEintrag::Platziere(double, double hoehe, double kindBreite,
                                                          double kindHoehe) {
  const double px = Zeiger.X, py = Zeiger.Y;
  const double y = py + kUnter + kindHoehe <= hoehe ? py + kUnter : py - kindHoehe - kUeber;
  double x = px;
  const Ref<UIElement> besitzer = Besitzer();
  if (besitzer && besitzer->TypVon().IstEin(FrameworkElement::KlassenTyp()) &&
      static_cast<const FrameworkElement&>(*besitzer).FlowDirection() == ui::FlowDirection::RightToLeft) {
    x = px - kindBreite;
    if (x < 0)
      x = px;
  }
  return {x, y};
}

void ToolTipService::ToolTipEintrag::OnBesitzerVerloren() {
  // Frees the tip from this entry; Zeige refuses a tip that still has some other parent.
  SetChild(nullptr);
  OverlayEintrag::OnBesitzerVerloren();
}

// ---- Dienst ----------------------------------------------------------------------------------

const Typ& ToolTipService::Dienst::KlassenTyp() {
  static const Typ typ("ToolTipDienst", &VelmorObject::KlassenTyp());
  return typ;
}

ToolTipService::Dienst::Dienst(OverlayEbene& ebene)
    : ebene_(std::static_pointer_cast<OverlayEbene>(ebene.shared_from_this())), eigenerTip_(Neu<ToolTip>()) {
  eigenerTip_->AutomationDaten().SetRolle(AutomationRolle::QuickInfo);
}

// The nearest element with a tooltip wins, start included, so an inner tooltip hides that of its
// container. The step limit ends the walk on a very deep tree.
UIElement* ToolTipService::Dienst::Finde(Visual* start) const {
  Visual* v = start;
  // Die Eltern werden nur kurz gehalten: der Baum hält sie ohnehin, solange das Ereignis läuft.
  for (std::int32_t schritt = 0; v && schritt < kMaxSchritte; ++schritt) {
    if (v->TypVon().IstEin(UIElement::KlassenTyp()) && v->GetValue(ToolTipProperty))
      return static_cast<UIElement*>(v);
    v = v->VisualParent().get();
  }
  return nullptr;
}

void ToolTipService::Dienst::Bewegt(const PointerEventArgs& e) {
  if (e.ZeigerArt == ZeigerArt::Touch)
    return;
  // Recorded before the early return, so a waiting tooltip opens where the pointer was last and
  // Verberge stamps the latest time.
  zeiger_ = e.Position;
  jetzt_ = e.Zeit;
  Visual* quelle = e.Source && e.Source->TypVon().IstEin(Visual::KlassenTyp())
                       ? static_cast<Visual*>(e.Source.get())
                       : nullptr;
  UIElement* neu = Finde(quelle);
  if (neu == ziel_.lock().get())
    return;
  // Must come before start_ is computed: hiding a visible tooltip sets letztesVerbergen_ to this
  // event's time, which makes the gap below 0.
  Verberge();
  if (!neu) {
    ziel_.reset();
    return;
  }
  ziel_ = std::static_pointer_cast<UIElement>(neu->shared_from_this());
  wartet_ = true;
  const std::int32_t zwischen = neu->GetValue(BetweenShowDelayProperty);
  // With a gap limit of 100 and a tooltip hidden at 1000, arriving at 1080 gives 80 and start_
  // becomes kFern, so any delay has already passed at the next tick. Arriving at 1101 gives 101,
  // and the full initial delay runs from there.
  start_ = e.Zeit - letztesVerbergen_ > zwischen ? e.Zeit : kFern;
  Melde(*neu);
}

void ToolTipService::Dienst::Melde(UIElement& element) {
  // Prevents a second registration while ticks are running. Without an input manager the flag
  // stays false, so the next change of target tries again.
  if (taktet_)
    return;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&element);
  if (!v)
    return;
  taktet_ = true;
  v->MeldeAnimation(std::static_pointer_cast<Dienst>(shared_from_this()));
}

bool ToolTipService::Dienst::Takt(std::int64_t zeit) {
  jetzt_ = zeit;
  try {
    const Ref<UIElement> ziel = ziel_.lock();
    const Ref<OverlayEbene> ebene = ebene_.lock();
    // Fails when the target has died or no longer belongs to this layer, for example after moving
    // to another window.
    if (ziel && ebene && OverlayEbene::Von(ziel.get()) == ebene.get()) {
      // start_ means arrival while waiting and opening time while shown. With 400 and 5000,
      // arrival at 1000 and a tick at 1408 open the tooltip, and the first tick from 6408 on
      // closes it.
      if (wartet_ && zeit - start_ >= ziel->GetValue(InitialShowDelayProperty))
        Zeige(*ziel, zeit);
      else if (gezeigt_ && zeit - start_ >= ziel->GetValue(ShowDurationProperty))
        Verberge();
    } else {
      Verberge();
      VergissZiel();
    }
  } catch (...) {
    // Die Eingabeverwaltung wirft den Teilnehmer hinaus; die nächste Bewegung meldet neu an.
    taktet_ = false;
    throw;
  }
  taktet_ = wartet_ || gezeigt_;
  return taktet_;
}

void ToolTipService::Dienst::Zeige(UIElement& element, std::int64_t zeit) {
  // Cleared first, so each early return below ends the wait instead of trying again on every tick.
  wartet_ = false;
  const Ref<OverlayEbene> ebene = ebene_.lock();
  if (!ebene)
    return;
  const Ref<VelmorObject> wert = element.GetValue(ToolTipProperty);
  if (!wert) {
    // Der Hinweis fiel weg, während er wartete: nichts Leeres zeigen.
    Verberge();
    if (ziel_.lock().get() == &element)
      VergissZiel();
    return;
  }
  Ref<ToolTip> tip;
  // The comparison is exact: only a plain ToolTip is shown as it is. Text, other objects and types
  // derived from ToolTip become the content of the service's own tip.
  if (&wert->TypVon() == &ToolTip::KlassenTyp()) {
    tip = std::static_pointer_cast<ToolTip>(wert);
  } else {
    eigenerTip_->SetContent(wert);
    tip = eigenerTip_;
  }
  // A tip can hang in one place only. One already in the current entry may be reused, one held
  // elsewhere is left there and nothing opens.
  if (const Ref<Visual> eltern = tip->VisualParent(); eltern && eltern != eintrag_)
    return;
  // An entry is bound to its owner when constructed, so another element needs a new one. The old
  // entry gives up its child first, or the shared tip could not move over.
  if (eintrag_ && eintrag_->Besitzer().get() != &element) {
    if (OverlayEbene* alte = eintrag_->Ebene())
      alte->Schliesse(eintrag_);
    eintrag_->SetChild(nullptr);
    eintrag_ = nullptr;
  }
  if (!eintrag_)
    eintrag_ = Neu<ToolTipEintrag>(std::static_pointer_cast<UIElement>(element.shared_from_this()));
  else if (OverlayEbene* offen = eintrag_->Ebene())
    offen->Schliesse(eintrag_);
  // Set before opening, because Platziere reads it.
  eintrag_->Zeiger = zeiger_;
  try {
    eintrag_->SetChild(tip);
    ebene->Oeffne(eintrag_);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    // If the application accepts the error it ends here without gezeigt_ being set; otherwise it
    // travels on to Takt, which clears taktet_.
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  gezeigt_ = tip;
  start_ = zeit;
}

void ToolTipService::Dienst::Verberge() {
  wartet_ = false;
  // A wait that is broken off leaves letztesVerbergen_ alone: only a tooltip that was really
  // visible earns the next one its quick start.
  if (!gezeigt_)
    return;
  // Cleared before closing, so a nested call during Schliesse returns early. The entry is kept for
  // reuse by the same owner.
  gezeigt_ = nullptr;
  letztesVerbergen_ = jetzt_;
  if (eintrag_)
    if (OverlayEbene* ebene = eintrag_->Ebene())
      ebene->Schliesse(eintrag_);
}

void ToolTipService::Dienst::Verlassen(const UIElement& element, std::int64_t zeit) {
  if (ziel_.lock().get() != &element)
    return;
  // An unknown time of 0 or an older one is ignored, so the hide stamp does not move backwards.
  if (zeit > jetzt_)
    jetzt_ = zeit;
  Verberge();
  VergissZiel();
}

void ToolTipService::Dienst::VergissZiel() {
  ziel_.reset();
}

}  // namespace velmor::ui
