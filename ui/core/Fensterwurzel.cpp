/*
 * Wraps one content element and an overlay layer, and divides the safe-area and keyboard insets
 * between a margin and a value written onto the content. SetzeEinzuege stores cleaned insets and
 * EinzuegeGeaendert invalidates layout; measure and arrange both ask Aufteilung again, so the
 * stored insets are the shared source. The upward shift outlives a pass: arrange only cuts it
 * back, while ZeigeFokusJetzt, run after layout, can raise it and request another arrange. Class
 * handlers send Escape and back to the overlay layer, and keys raised on the root itself to a
 * hook.
 */
#include "ui/core/Fensterwurzel.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Vorlaeufig.h"
#include "ui/core/AdornerLayer.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Baumweg.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

namespace {

// Two NaN values count as equal; with plain == an edge that is NaN would look changed on each
// comparison and keep requesting layout.
bool Gleich(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool Gleich(const Thickness& a, const Thickness& b) noexcept {
  return Gleich(a.Left, b.Left) && Gleich(a.Top, b.Top) && Gleich(a.Right, b.Right) &&
         Gleich(a.Bottom, b.Bottom);
}

// Floors at zero: 100 with edges 70 and 50 gives 0, not -20.
double Rest(double groesse, double a, double b) noexcept {
  return std::max(groesse - a - b, 0.0);
}

}  // namespace

const Typ& Fensterwurzel::KlassenTyp() {
  static const Typ t("Fensterwurzel", &FrameworkElement::KlassenTyp(), &Fensterwurzel::Einrichten);
  return t;
}

void Fensterwurzel::Einrichten() {
  // The root writes the inset key of SichererBereich and owns an OverlayEbene, so both types are
  // initialised ahead of its own handlers.
  SichererBereich::KlassenTyp().StelleInitialisiert();
  OverlayEbene::KlassenTyp().StelleInitialisiert();
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, PreviewKeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&Schliesstaste));
  EventManager::RegisterClassHandler(t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&Fenstertaste));
  EventManager::RegisterClassHandler(t, PreviewZurueckEvent, RoutedEventHandler<RoutedEventArgs>(&Zurueck));
}

// The function-local static exists from the first call on, so the hook can be set during startup
// whatever the initialisation order.
Fensterwurzel::Fenstertasten& Fensterwurzel::FenstertastenHaken() {
  static Fenstertasten haken;
  return haken;
}

Ref<Fensterwurzel> Fensterwurzel::Erzeuge(const Ref<UIElement>& inhalt) {
  if (!inhalt)
    throw base::ArgumentNullFehler("inhalt");
  if (inhalt->Eingabeverwaltung)
    throw base::UngueltigeOperationFehler("Der Inhalt ist schon die Wurzel einer Eingabeverwaltung.");
  auto w = Neu<Fensterwurzel>(Bau{}, inhalt);
  // Die Kinder brauchen die fertige Wurzel als Elter; erst hier gibt es ihren geteilten Besitz.
  w->AddVisualChild(inhalt);
  // Set only after AddVisualChild has succeeded; if that throws, the new root is dropped without
  // having recorded the content.
  w->inhalt_ = inhalt;
  w->AddVisualChild(w->ebene_);
  w->SetValue(FlowDirectionProperty, Anwendung::WirksameFlowDirection(), Vorrang::Theme);
  return w;
}

Fensterwurzel::Fensterwurzel(Bau, const Ref<UIElement>&)
    : dispatcher_(ui::Dispatcher::Aktuell()), ebene_(Neu<OverlayEbene>()) {}

Fensterwurzel::~Fensterwurzel() = default;

// ---- Inhalt -------------------------------------------------------------------------------------

void Fensterwurzel::LoeseInhalt() {
  PruefeZugriff();
  if (!inhalt_)
    return;
  // An exception while closing overlays is held back until the content is detached, so the caller
  // gets the error but the root is empty either way.
  std::exception_ptr fehler;
  try {
    ebene_->SchliesseAlle();
  } catch (...) {
    fehler = std::current_exception();
  }
  // The member is emptied before the calls below, so whatever they trigger sees a root without
  // content, while the local reference keeps the element alive.
  const Ref<UIElement> alt = std::move(inhalt_);
  inhalt_ = nullptr;
  alt->ClearValue(SichererBereich::EinzuegePropertyKey);
  RemoveVisualChild(alt);
  if (fehler)
    std::rethrow_exception(fehler);
}

// ---- Einzüge ------------------------------------------------------------------------------------

void Fensterwurzel::SetzeEinzuege(double sl, double so, double sr, double su, double tl, double to, double tr,
                                  double tu) {
  PruefeZugriff();
  const Thickness s = SichererBereich::Saubere(sl, so, sr, su);
  const Thickness t = SichererBereich::Saubere(tl, to, tr, tu);
  const bool sichererNeu = !Gleich(s, sicher_);
  const bool tastaturNeu = !Gleich(t, tastatur_);
  if (!sichererNeu && !tastaturNeu)
    return;
  // A closing keyboard also sets the flag, but ZeigeFokusJetzt then returns because the bottom
  // inset is 0. A new safe area counts only while a keyboard is open.
  if (tastaturNeu || (sichererNeu && t.Bottom > 0))
    fokusZeigen_ = true;
  sicher_ = s;
  tastatur_ = t;
  EinzuegeGeaendert();
}

// Keine for missing content is what allows ZeigeFokusJetzt to dereference inhalt_ after its first
// return.
ui::TastaturAnpassung Fensterwurzel::Modus() const {
  return inhalt_ ? SichererBereich::GetTastaturAnpassung(inhalt_.get()) : ui::TastaturAnpassung::Keine;
}

Fensterwurzel::Teilung Fensterwurzel::Aufteilung() const {
  if (!inhalt_)
    return {};
  const bool randZuRand = SichererBereich::GetRandZuRand(inhalt_.get());
  const ui::TastaturAnpassung modus = SichererBereich::GetTastaturAnpassung(inhalt_.get());
  // With RandZuRand the margin starts empty, yet Verkleinern still merges the keyboard into it.
  // Under Verschieben the keyboard is left out of the total, because the shift answers it; under
  // Keine it reaches the content only through Einzuege.
  Thickness rand = randZuRand ? Thickness{} : sicher_;
  if (modus == ui::TastaturAnpassung::Verkleinern)
    rand = SichererBereich::Groesser(rand, tastatur_);
  const Thickness voll =
      modus == ui::TastaturAnpassung::Verschieben ? sicher_ : SichererBereich::Groesser(sicher_, tastatur_);
  return Teilung{rand, SichererBereich::Abzug(voll, rand)};
}

void Fensterwurzel::EinzuegeGeaendert() {
  PruefeZugriff();
  const Teilung t = Aufteilung();
  // rand_ is the margin of the last measure. If it still holds, as when a keyboard opens under
  // Verschieben, arranging again is enough.
  Markiere(!Gleich(t.Rand, rand_));
  if (inhalt_)
    inhalt_->SetValue(SichererBereich::EinzuegePropertyKey, t.Einzuege);
}

// ---- Layout -------------------------------------------------------------------------------------

bool Fensterwurzel::HitTestCore(double, double) {
  return false;
}

graphics::Size Fensterwurzel::MeasureOverride(double b, double h) {
  const Teilung t = Aufteilung();
  rand_ = t.Rand;
  const Thickness& m = t.Rand;
  if (inhalt_)
    inhalt_->Measure(Rest(b, m.Left, m.Right), Rest(h, m.Top, m.Bottom));
  // The layer gets the whole window and adds nothing to the result. With margins 24 and 34 in a
  // height of 800, the content is offered 742; if it needs 500, the root reports 558.
  ebene_->Measure(b, h);
  if (!inhalt_)
    return {};
  return {m.Left + m.Right + inhalt_->Bedarf().Width, m.Top + m.Bottom + inhalt_->Bedarf().Height};
}

graphics::Size Fensterwurzel::ArrangeOverride(double b, double h) {
  // Was bis zum Platzieren der Ebene vorgemerkt wird, platziert sie in diesem Durchgang.
  const base::Vorlaeufig<bool> gleich(ebene_->platziertGleich_, true);
  const Teilung t = Aufteilung();
  const Thickness& m = t.Rand;
  const double k = tastatur_.Bottom;
  // The shift is only limited here: keyboard 300 and bottom margin 34 allow at most 266, so an
  // older 280 drops to 266.
  if (!inhalt_ || Modus() != ui::TastaturAnpassung::Verschieben || !(k > 0))
    verschiebung_ = 0;
  else
    verschiebung_ = std::min(verschiebung_, std::max(k - m.Bottom, 0.0));
  const graphics::Size groesse{b, h};
  if ((!Gleich(groesse.Width, groesse_.Width) || !Gleich(groesse.Height, groesse_.Height)) && k > 0)
    fokusZeigen_ = true;
  groesse_ = groesse;
  // The shift moves the content without shrinking it: top margin 24 and shift 200 place it at -176
  // with its full height.
  if (inhalt_)
    inhalt_->Arrange(m.Left, m.Top - verschiebung_, Rest(b, m.Left, m.Right), Rest(h, m.Top, m.Bottom));
  // Clearing the request here means one raised later waits for the next arrange.
  if (fokusZeigen_) {
    fokusZeigen_ = false;
    fokusAusstehend_ = true;
  }
  ebene_->Arrange(0, 0, b, h);
  ebene_->PlatziereAlle();
  return {b, h};
}

void Fensterwurzel::Nachlauf() {
  if (!adornerEbenen_.empty()) {
    // Über einen Stand: ein Nachführen darf Ebenen melden, die erst beim nächsten Mal laufen.
    const std::vector<Ref<AdornerLayer>> stand = AdornerEbenen();
    std::vector<const AdornerLayer*> fertig;
    // Layers reported last run first. A false result ends the registration; the raw pointers serve
    // only for comparison while stand keeps the layers alive.
    for (auto it = stand.rbegin(); it != stand.rend(); ++it)
      if (!(*it)->FuehreNach(*this))
        fertig.push_back(it->get());
    std::erase_if(adornerEbenen_, [&](const Schwach<AdornerLayer>& w) {
      const Ref<AdornerLayer> e = w.lock();
      return !e || std::find(fertig.begin(), fertig.end(), e.get()) != fertig.end();
    });
  }
  if (fokusAusstehend_) {
    fokusAusstehend_ = false;
    ZeigeFokusJetzt();
  }
}

void Fensterwurzel::ZeigeFokusNachAnordnen() {
  PruefeZugriff();
  fokusZeigen_ = true;
  // The request is consumed only in ArrangeOverride, so without this mark it would wait for some
  // unrelated layout.
  Markiere(false);
}

void Fensterwurzel::ZeigeFokusJetzt() {
  const Teilung t = Aufteilung();
  const ui::TastaturAnpassung modus = Modus();
  const double k = tastatur_.Bottom;
  if (modus == ui::TastaturAnpassung::Keine || !(k > 0))
    return;
  EingabeVerwaltung* eingabe = Eingabeverwaltung;
  if (!eingabe || !eingabe->Texteingabe().Aktiv)
    return;
  UIElement* fokus = eingabe->Fokus();
  if (!fokus || !fokus->TypVon().IstEin(FrameworkElement::KlassenTyp()))
    return;
  // Focus inside the overlay layer must not move the content beneath it.
  if (!baumweg::Liegt(fokus, *inhalt_))
    return;
  auto& element = static_cast<FrameworkElement&>(*fokus);
  const Ref<FrameworkElement> halt = std::static_pointer_cast<FrameworkElement>(element.shared_from_this());
  const graphics::Matrix zuWurzel = element.LokalZuWurzel();
  graphics::Matrix zuElement;
  if (!zuWurzel.TryInvert(zuElement))
    return;
  const graphics::Rect caretWurzel = eingabe->Texteingabe().Caret;
  const graphics::Rect caret = Transformiere(zuElement, caretWurzel);
  const graphics::Rect lage = element.Lage();
  if (modus == ui::TastaturAnpassung::Verschieben) {
    // With height 800 and keyboard 300, 500 remains visible. An element ending at 620 gives a
    // target of 628 and a shift of 128. After arranging, it ends at 492 and the formula yields 128
    // again, so no further arrange is requested.
    const double sichtbarUnten = groesse_.Height - k;
    const graphics::Rect inWurzel = Transformiere(zuWurzel, graphics::Rect{0, 0, lage.Width, lage.Height});
    double ziel = inWurzel.Bottom() + kFokusAbstand;
    // An element taller than the visible strip cannot fit, so the lower edge of the caret decides
    // instead.
    if (inWurzel.Height > sichtbarUnten - t.Rand.Top)
      ziel = caretWurzel.Y + caretWurzel.Height + kFokusAbstand;
    const double gewollt =
        std::clamp(verschiebung_ + ziel - sichtbarUnten, 0.0, std::max(k - t.Rand.Bottom, 0.0));
    if (std::isfinite(gewollt) && gewollt != verschiebung_) {
      verschiebung_ = gewollt;
      Markiere(false);
    }
    return;
  }
  element.BringIntoView(0, -kFokusAbstand, lage.Width, lage.Height + 2 * kFokusAbstand);
  // Asked second, so the caret has the last word when the whole element does not fit. The minimum
  // width of 1 keeps a zero-width caret from being an empty area.
  element.BringIntoView(caret.X, caret.Y - kFokusAbstand, std::max(caret.Width, 1.0),
                        caret.Height + 2 * kFokusAbstand);
}

// ---- Adornerebenen und Beobachter ----------------------------------------------------------------

void Fensterwurzel::MeldeAdornerEbene(AdornerLayer& ebene) {
  PruefeZugriff();
  for (const auto& w : adornerEbenen_)
    if (w.lock().get() == &ebene)
      return;
  adornerEbenen_.push_back(std::static_pointer_cast<AdornerLayer>(ebene.shared_from_this()));
}

std::vector<Ref<AdornerLayer>> Fensterwurzel::AdornerEbenen() const {
  std::vector<Ref<AdornerLayer>> r;
  for (const auto& w : adornerEbenen_)
    if (auto e = w.lock())
      r.push_back(std::move(e));
  return r;
}

void Fensterwurzel::SetzeBeobachter(const std::shared_ptr<IFensterbeobachter>& b) {
  PruefeZugriff();
  beobachter_ = b;
}

void Fensterwurzel::LoeseBeobachter(const IFensterbeobachter* b) {
  PruefeZugriff();
  if (beobachter_.lock().get() == b)
    beobachter_.reset();
}

// ---- Klassenhandler ------------------------------------------------------------------------------

void Fensterwurzel::Schliesstaste(VelmorObject& sender, KeyEventArgs& e) {
  if (e.Handled || e.Key != Key::Escape || e.Modifikatoren != ModifierKeys::None)
    return;
  // Handled is set only when the layer reports success; otherwise Escape stays open to later
  // handlers.
  if (static_cast<Fensterwurzel&>(sender).ebene_->SchliesseOberstes())
    e.Handled = true;
}

void Fensterwurzel::Zurueck(VelmorObject& sender, RoutedEventArgs& e) {
  if (e.Handled)
    return;
  if (static_cast<Fensterwurzel&>(sender).ebene_->SchliesseOberstes())
    e.Handled = true;
}

void Fensterwurzel::Fenstertaste(VelmorObject& sender, KeyEventArgs& e) {
  auto& wurzel = static_cast<Fensterwurzel&>(sender);
  if (e.Handled || e.Source.get() != &wurzel || !wurzel.inhalt_)
    return;
  if (const auto& haken = FenstertastenHaken()) {
    // The local reference keeps the content alive even if the hook detaches it from the root.
    const Ref<UIElement> inhalt = wurzel.inhalt_;
    haken(*inhalt, e);
  }
}

}  // namespace velmor::ui
