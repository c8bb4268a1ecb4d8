#include "ui/core/OverlayEbene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "ui/core/Baumweg.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Einzelkind.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

// Merkt den ersten Fehler, der nach dem Melden unbehandelt bleibt.
void Sammle(std::exception_ptr& erster) {
  auto f = std::current_exception();
  if (!SignalArgs::MeldeEinmal(f) && !erster)
    erster = std::move(f);
}

[[noreturn]] void WirfGemeldet(const std::exception_ptr& f) {
  SignalArgs::MerkeUnbehandelt(f);
  std::rethrow_exception(f);
}

}  // namespace

// ---- Ebene --------------------------------------------------------------------------------------

const Typ& OverlayEbene::KlassenTyp() {
  static const Typ t("OverlayEbene", &FrameworkElement::KlassenTyp());
  return t;
}

OverlayEbene* OverlayEbene::Von(const Visual* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  const Visual* v = baumweg::Oberstes(*element);
  if (v->VisualParent() || &v->TypVon() != &Fensterwurzel::KlassenTyp())
    return nullptr;
  return &static_cast<const Fensterwurzel*>(v)->Ebene();
}

std::vector<Ref<OverlayEintrag>> OverlayEbene::Eintraege() const {
  std::vector<Ref<OverlayEintrag>> r;
  const std::int32_t n = KinderAnzahl();
  r.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = n; i-- > 0;)
    if (Ref<Visual> k = GetVisualChild(i); k && k->TypVon().IstEin(OverlayEintrag::KlassenTyp()))
      r.push_back(std::static_pointer_cast<OverlayEintrag>(k));
  return r;
}

void OverlayEbene::Oeffne(const Ref<OverlayEintrag>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent())
    throw base::UngueltigeOperationFehler("Der Eintrag ist schon offen.");
  const Ref<UIElement> besitzer = eintrag->Besitzer();
  if (!besitzer || Von(besitzer.get()) != this)
    throw base::UngueltigeOperationFehler("Der Besitzer hängt nicht in diesem Fenster.");
  if (leert_)
    throw base::UngueltigeOperationFehler("Die Ebene wird gerade geleert.");
  if (KinderAnzahl() >= kMaxEintraege)
    throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(kMaxEintraege) +
                                          " Overlays sind gleichzeitig offen.");
  AddVisualChild(eintrag);
  try {
    eintrag->SetzeVererbungsEltern(besitzer.get());
  } catch (...) {
    if (eintrag->VererbungsEltern() != besitzer) {
      RemoveVisualChild(eintrag);
      throw;
    }
    besitzer->MerkeOverlay(eintrag);
    throw;
  }
  besitzer->MerkeOverlay(eintrag);
  Markiere(true);
}

void OverlayEbene::Schliesse(const Ref<OverlayEintrag>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent().get() != this)
    return;
  const Ref<OverlayEintrag> halt = eintrag;
  if (const Ref<UIElement> besitzer = eintrag->Besitzer())
    besitzer->VergissOverlay(*eintrag);
  RemoveVisualChild(halt);
}

bool OverlayEbene::SchliesseOberstes() {
  PruefeZugriff();
  for (const auto& e : Eintraege())
    if (e->Leichtschliessend && e->VisualParent().get() == this) {
      e->OnSchliessenVerlangt();
      return true;
    }
  return false;
}

void OverlayEbene::VerliereBesitzer(OverlayEintrag& eintrag) {
  const Ref<OverlayEintrag> halt = std::static_pointer_cast<OverlayEintrag>(eintrag.shared_from_this());
  std::exception_ptr erster;
  try {
    eintrag.OnBesitzerVerloren();
  } catch (...) {
    Sammle(erster);
  }
  try {
    if (eintrag.VisualParent().get() == this)
      Schliesse(halt);
  } catch (...) {
    Sammle(erster);
  }
  if (erster)
    WirfGemeldet(erster);
}

template <class Passt>
void OverlayEbene::VerliereAlle(Passt&& passt) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr erster;
  // Über einen Stand: ein Eintrag zu verlieren schliesst auch die Einträge in seinem Teilbaum.
  for (const auto& e : Eintraege()) {
    if (e->VisualParent().get() != this || !passt(*e))
      continue;
    try {
      VerliereBesitzer(*e);
    } catch (...) {
      Sammle(erster);
    }
  }
  if (erster)
    WirfGemeldet(erster);
}

void OverlayEbene::SchliesseAlle() {
  PruefeZugriff();
  const bool vorher = std::exchange(leert_, true);
  struct Zurueck {
    bool& flag;
    bool wert;
    ~Zurueck() { flag = wert; }
  } zurueck{leert_, vorher};
  VerliereAlle([](OverlayEintrag&) { return true; });
}

void OverlayEbene::TeilbaumEntfernt(Visual& entfernt) {
  PruefeZugriff();
  if (KinderAnzahl() == 0)
    return;
  VerliereAlle([&](OverlayEintrag& e) {
    const Ref<UIElement> besitzer = e.Besitzer();
    return besitzer && baumweg::Liegt(besitzer.get(), entfernt);
  });
}

void OverlayEbene::SichtbarkeitGeaendert() {
  const std::int32_t n = KinderAnzahl();
  for (std::int32_t i = 0; i < n; ++i) {
    const Ref<Visual> k = GetVisualChild(i);
    if (k && k->TypVon().IstEin(OverlayEintrag::KlassenTyp()) &&
        static_cast<const OverlayEintrag&>(*k).FolgtSichtbarkeit()) {
      Markiere(false);
      return;
    }
  }
}

void OverlayEbene::PlatziereAlle() {
  for (const auto& e : Eintraege())
    if (e->VisualParent().get() == this)
      e->PlatziereKind();
}

bool OverlayEbene::HitTestCore(double, double) {
  return false;
}

graphics::Size OverlayEbene::MeasureOverride(double b, double h) {
  FrameworkElement::MeasureOverride(b, h);
  return {};
}

// ---- Eintrag ------------------------------------------------------------------------------------

const Typ& OverlayEintrag::KlassenTyp() {
  static const Typ t("OverlayEintrag", &FrameworkElement::KlassenTyp(), &OverlayEintrag::Einrichten);
  return t;
}

void OverlayEintrag::Einrichten() {
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) { Ausserhalb(s, e); }));
  EventManager::RegisterClassHandler(
      t, PointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>(
          [](VelmorObject& s, PointerWheelEventArgs& e) { Ausserhalb(s, e); }));
}

OverlayEintrag::OverlayEintrag(const Ref<UIElement>& besitzer) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  besitzer_ = besitzer;
}

void OverlayEintrag::SetChild(const Ref<UIElement>& kind) {
  if (WechsleEinzelkind(*this, child_, kind, [](UIElement&) {}))
    Markiere(true);
}

OverlayEbene* OverlayEintrag::Ebene() const {
  const Ref<Visual> eltern = VisualParent();
  if (!eltern || !eltern->TypVon().IstEin(OverlayEbene::KlassenTyp()))
    return nullptr;
  return static_cast<OverlayEbene*>(eltern.get());
}

void OverlayEintrag::SchliesseSelbst() {
  if (OverlayEbene* ebene = Ebene()) {
    const Ref<Visual> halt = VisualParent();
    ebene->Schliesse(std::static_pointer_cast<OverlayEintrag>(shared_from_this()));
  }
}

graphics::Point OverlayEintrag::Platziere(double, double, double, double) {
  return Position;
}

void OverlayEintrag::OnSchliessenVerlangt() {
  if (schliessenVerlangt_.HatAbonnenten())
    schliessenVerlangt_.Loese(*this);
  else
    SchliesseSelbst();
}

void OverlayEintrag::OnBesitzerVerloren() {
  SchliesseSelbst();
}

void OverlayEintrag::PlatziereKind() {
  if (!child_ || !Ebene())
    return;
  const Ref<UIElement> kind = child_;
  const double w = Lage().Width, h = Lage().Height;
  const double cw = kind->Bedarf().Width, ch = kind->Bedarf().Height;
  graphics::Point p;
  try {
    p = Platziere(w, h, cw, ch);
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception()))
      return;
    throw;
  }
  const auto klemme = [](double wert, double platz, double groesse) {
    return std::isfinite(wert) ? std::clamp(wert, 0.0, std::max(platz - groesse, 0.0)) : 0.0;
  };
  double x = klemme(p.X, w, cw);
  const double y = klemme(p.Y, h, ch);
  if (AufSchirmGespiegelt())
    x = w - x - cw;
  kind->Arrange(x, y, cw, ch);
}

bool OverlayEintrag::ImDurchlass(double x, double y) const {
  const Ref<Visual> d = durchlass_.lock();
  if (!d || !d->VisualParent())
    return false;
  const graphics::Point p = LokalZuWurzel().Transform(x, y);
  const graphics::Matrix m = d->LokalZuWurzel();
  const graphics::Point a = m.Transform(0, 0);
  const graphics::Point b = m.Transform(d->Lage().Width, d->Lage().Height);
  const auto drin = [](double w, double u, double v) { return w >= std::min(u, v) && w < std::max(u, v); };
  return drin(p.X, a.X, b.X) && drin(p.Y, a.Y, b.Y);
}

bool OverlayEintrag::HitTestCore(double x, double y) {
  return Leichtschliessend && !ImDurchlass(x, y);
}

graphics::Size OverlayEintrag::MeasureOverride(double b, double h) {
  if (child_)
    child_->Measure(b, h);
  return {};
}

graphics::Size OverlayEintrag::ArrangeOverride(double b, double h) {
  return {b, h};
}

void OverlayEintrag::Ausserhalb(VelmorObject& sender, RoutedEventArgs& e) {
  auto& eintrag = static_cast<OverlayEintrag&>(sender);
  if (e.Handled || e.Source.get() != &eintrag || !eintrag.Leichtschliessend)
    return;
  e.Handled = true;
  const Ref<VelmorObject> halt = eintrag.shared_from_this();
  eintrag.OnSchliessenVerlangt();
}

}  // namespace velmor::ui
