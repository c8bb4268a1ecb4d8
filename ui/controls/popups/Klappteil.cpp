#include "ui/controls/popups/Klappteil.h"

#include <exception>
#include <limits>

#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fokus.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

const VelmorProperty<ElementBezug>* BesitzerProperty = nullptr;

void BesitzerEinrichten() {
  BesitzerProperty = VelmorProperty<>::RegisterAttached<Klappteil, ElementBezug>("KlappknopfBesitzer");
}

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

}  // namespace

const Typ& Klappteil::KlassenTyp() {
  static const Typ typ("Klappteil", &VelmorObject::KlassenTyp(), &BesitzerEinrichten);
  return typ;
}

const VelmorProperty<ElementBezug>* Klappteil::KlappknopfBesitzerProperty() {
  KlassenTyp().StelleInitialisiert();
  return BesitzerProperty;
}

Ref<UIElement> Klappteil::KlappknopfBesitzer(const VelmorObject& element) {
  return element.GetValue(KlappknopfBesitzerProperty()).lock();
}

Klappteil::Klappteil(Control& knopf, std::function<void()> geaendert)
    : knopf_(&knopf), geaendert_(std::move(geaendert)) {}

Klappteil::~Klappteil() {
  menueZu_.Beende();
  if (!eintrag_)
    return;
  eintrag_->Loese();
  try {
    if (OverlayEbene* ebene = eintrag_->Ebene())
      ebene->Schliesse(eintrag_);
  } catch (...) {
    // Im Abbau zählt nichts mehr.
  }
}

bool Klappteil::IstOffen() const {
  return menue_ || (eintrag_ && eintrag_->IstOffen());
}

void Klappteil::Geaendert() {
  if (geaendert_)
    geaendert_();
}

void Klappteil::LoeseMenue() {
  menueZu_.Beende();
  menue_ = nullptr;
}

void Klappteil::Oeffne(const Ref<UIElement>& element) {
  if (!element || IstOffen() || !knopf_->IsEnabled())
    return;
  const Ref<UIElement> knopf = std::static_pointer_cast<UIElement>(knopf_->shared_from_this());
  if (&element->TypVon() == &ContextMenu::KlassenTyp()) {
    const Ref<ContextMenu> menue = std::static_pointer_cast<ContextMenu>(element);
    menue->SetPlacementTarget(knopf);
    menue->SetPlacement(PlacementMode::Bottom);
    menue->SetHorizontalOffset(0);
    menue->SetVerticalOffset(0);
    menueZu_ = menue->Closed().Abonniere([this](ContextMenu& m, EventArgs&) { MenueZu(m); });
    menue_ = menue;
    menue->SetIsOpen(true);
    if (!menue->IsOpen()) {
      LoeseMenue();
      return;
    }
    Geaendert();
    menue->Measure(kUnendlich, kUnendlich);
    for (const Ref<MenuItem> eintrag : KinderFolge(*menue))
      if (eintrag->IsEnabled()) {
        eintrag->Focus();
        break;
      }
    return;
  }
  OverlayEbene* ebene = OverlayEbene::Von(knopf_);
  if (!ebene)
    return;
  try {
    if (!eintrag_) {
      eintrag_ = Neu<KlappEintrag>(knopf, *this);
      flaeche_ = Neu<Border>();
      flaeche_->SetPadding(Thickness{kInnenabstand, kInnenabstand, kInnenabstand, kInnenabstand});
    }
    GestalteFlaeche(*flaeche_, *knopf_);
    flaeche_->SetChild(element);
    eintrag_->SetChild(flaeche_);
    ebene->Oeffne(eintrag_);
    Geaendert();
    flaeche_->Measure(kUnendlich, kUnendlich);
    std::int32_t budget = FokusHilfe::kBudget;
    if (UIElement* erstes = FokusHilfe::Suche(element.get(), budget))
      erstes->Focus();
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    try {
      // Auch ein Eintrag, der schon auf der Ebene lag, geht wieder herunter.
      const bool warOffen = eintrag_ && eintrag_->IstOffen();
      if (warOffen)
        eintrag_->Ebene()->Schliesse(eintrag_);
      if (flaeche_)
        flaeche_->SetChild(nullptr);
      if (warOffen)
        Geaendert();
    } catch (...) {
      // Der erste Fehler zählt.
    }
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    std::rethrow_exception(fehler);
  }
}

void Klappteil::Schliesse(bool fokusZurueck) {
  if (menue_) {
    const Ref<ContextMenu> menue = menue_;
    LoeseMenue();
    const bool drin = FokusIn(menue.get());
    menue->SetIsOpen(false);
    if (fokusZurueck && drin)
      knopf_->Focus();
  } else if (eintrag_ && eintrag_->IstOffen()) {
    const bool drin = FokusIn(eintrag_.get());
    eintrag_->Ebene()->Schliesse(eintrag_);
    if (flaeche_)
      flaeche_->SetChild(nullptr);
    if (fokusZurueck && drin)
      knopf_->Focus();
  } else {
    return;
  }
  Geaendert();
}

Ref<UIElement> Klappteil::PruefeBesitz(const Control& knopf, const Ref<UIElement>& element) {
  if (!element)
    return element;
  const Ref<UIElement> besitzer = KlappknopfBesitzer(*element);
  if (besitzer && besitzer.get() != &knopf)
    throw base::UngueltigeOperationFehler(std::string(kSchonVergeben));
  return element;
}

void Klappteil::FlyoutGewechselt(const Ref<UIElement>& alt, const Ref<UIElement>& neu) {
  Schliesse(true);
  const auto* besitz = KlappknopfBesitzerProperty();
  if (alt && KlappknopfBesitzer(*alt).get() == knopf_)
    alt->ClearValue(besitz, Vorrang::Lokal);
  if (neu)
    neu->SetValue(besitz, ElementBezug(std::static_pointer_cast<UIElement>(knopf_->shared_from_this())));
}

void Klappteil::MenueZu(ContextMenu& sender) {
  if (&sender != menue_.get())
    return;
  const Ref<ContextMenu> menue = menue_;
  LoeseMenue();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(knopf_)) {
    const UIElement* fokus = v->Fokus();
    if (!fokus || FokusIn(menue.get()))
      knopf_->Focus();
  }
  Geaendert();
}

bool Klappteil::FokusIn(const Visual* element) const {
  if (!element)
    return false;
  EingabeVerwaltung* v = EingabeVerwaltung::Von(knopf_);
  const Visual* fokus = v ? v->Fokus() : nullptr;
  for (std::int32_t schritt = 0; fokus && schritt < kMaxSchritte; ++schritt) {
    if (fokus == element)
      return true;
    fokus = fokus->VisualParent().get();
  }
  return false;
}

void Klappteil::GestalteFlaeche(Border& flaeche, const FrameworkElement& knopf) {
  PinselRef hintergrund, rand;
  ui::CornerRadius radius{8, 8, 8, 8};
  bool schatten = false;
  if (!knopf.TryFindResource(&ThemeFarben::KlappknopfKlappeFlaeche, hintergrund))
    hintergrund = nullptr;
  if (!knopf.TryFindResource(&ThemeFarben::KlappknopfKlappeRand, rand))
    rand = nullptr;
  if (!knopf.TryFindResource(&ThemeMasse::KlappknopfKlappeRadius, radius))
    radius = ui::CornerRadius{8, 8, 8, 8};
  if (!knopf.TryFindResource(&ThemeMasse::KlappknopfKlappeSchatten, schatten))
    schatten = false;
  flaeche.SetBackground(hintergrund);
  flaeche.SetBorderBrush(rand);
  flaeche.SetCornerRadius(radius);
  flaeche.SetBorderThickness(Thickness{1, 1, 1, schatten ? 2.0 : 1.0});
}

graphics::Point Klappteil::Lage(double ebenenHoehe, double flaechenHoehe) const {
  const graphics::Rect r = Visual::Transformiere(
      knopf_->LokalZuWurzel(), graphics::Rect{0, 0, knopf_->Lage().Width, knopf_->Lage().Height});
  const double oben = r.Y, unten = r.Y + r.Height;
  double y = unten + kAbstand;
  if (unten + kAbstand + flaechenHoehe > ebenenHoehe && oben - flaechenHoehe - kAbstand >= 0)
    y = oben - flaechenHoehe - kAbstand;
  return {r.X, y};
}

// ---- Eintrag ---------------------------------------------------------------------------------

const Typ& Klappteil::KlappEintrag::KlassenTyp() {
  static const Typ typ("KlappEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

Klappteil::KlappEintrag::KlappEintrag(const Ref<UIElement>& knopf, Klappteil& teil)
    : OverlayEintrag(knopf), teil_(&teil) {
  Leichtschliessend = true;
}

graphics::Point Klappteil::KlappEintrag::Platziere(double, double hoehe, double, double kindHoehe) {
  return teil_ ? teil_->Lage(hoehe, kindHoehe) : Position;
}

void Klappteil::KlappEintrag::OnSchliessenVerlangt() {
  if (teil_)
    teil_->Schliesse(true);
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

void Klappteil::KlappEintrag::OnBesitzerVerloren() {
  if (teil_)
    teil_->Schliesse(false);
  else
    OverlayEintrag::OnBesitzerVerloren();
}

}  // namespace velmor::ui
