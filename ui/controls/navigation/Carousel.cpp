#include "ui/controls/navigation/Carousel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Vorlaeufig.h"
#include "ui/controls/navigation/Gestenweg.h"
#include "ui/controls/navigation/IndicatorView.h"
#include "ui/core/Animation.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/GestenArgs.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

namespace {

// "Seite {0} von {1}" mit ganzen Zahlen, unabhängig von der Kultur.
std::string SeiteVon(std::int32_t seite, std::int32_t von) {
  std::string text(Standardtexte::Text(Standardtext::SeiteVon));
  const auto ersetze = [&text](std::string_view platz, std::int32_t wert) {
    if (const auto i = text.find(platz); i != std::string::npos)
      text.replace(i, platz.size(), std::to_string(wert));
  };
  ersetze("{0}", seite);
  ersetze("{1}", von);
  return text;
}

}  // namespace

const Typ& Carousel::KlassenTyp() {
  static const Typ typ("Carousel", &Selector::KlassenTyp(), &Carousel::Einrichten);
  return typ;
}

void Carousel::Einrichten() {
  OrientationProperty = VelmorProperty<>::Register<Carousel, ui::Orientation>(
      "Orientation",
      PropertyMetadata<ui::Orientation>{
          .Changed = [](VelmorObject& o, const ui::Orientation&,
                        const ui::Orientation&) { static_cast<Carousel&>(o).Ausrichtung(); },
          .Validate = [](const ui::Orientation& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  IsLoopingProperty = VelmorProperty<>::Register<Carousel, bool>("IsLooping");
  const Typ* t = &KlassenTyp();
  UIElement::FocusableProperty->OverrideMetadata(t, true);
  EventManager::RegisterClassHandler(t, KeyDownEvent, RoutedEventHandler<KeyEventArgs>(&Carousel::Taste));
  // Nur Manipulationen des Karussells selbst, nicht die verschachtelter Elemente.
  LeiteEigeneManipulationen(t, &Carousel::Begonnen, &Carousel::Gezogen, &Carousel::Geworfen,
                            &Carousel::Beendet);
}

Carousel::Carousel() {
  AutomationDaten().SetRolle(AutomationRolle::Liste);
  SetValue(ClipToBoundsProperty, true);
  Ausrichtung();
}

void Carousel::Ausrichtung() {
  SetManipulationMode((Orientation() == ui::Orientation::Horizontal ? ManipulationModes::TranslateX
                                                                    : ManipulationModes::TranslateY) |
                      ManipulationModes::TranslateInertia);
}

void Carousel::SetIndicatorView(const Ref<::velmor::ui::IndicatorView>& anzeige) {
  PruefeZugriff();
  const Ref<::velmor::ui::IndicatorView> alt = anzeige_.lock();
  if (alt == anzeige)
    return;
  if (alt)
    alt->Verbinde(nullptr);
  anzeige_ = anzeige;
  if (anzeige)
    anzeige->Verbinde(std::static_pointer_cast<Selector>(shared_from_this()));
}

ControlTemplateRef Carousel::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Carousel>([](Carousel&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = ::velmor::ui::Neu<Border>();
        k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
        k.Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
        k.Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
        rahmen->SetChild(::velmor::ui::Neu<Seiten>());
        return rahmen;
      });
  return vorlage;
}

void Carousel::OnApplyTemplate() {
  Selector::OnApplyTemplate();
  Ref<Seiten> seiten;
  const Ref<FrameworkElement>& wurzel = TemplateWurzel();
  if (wurzel && wurzel->TypVon().IstEin(Border::KlassenTyp())) {
    const Ref<UIElement> kind = static_cast<Border&>(*wurzel).Child();
    if (kind && kind->TypVon().IstEin(Seiten::KlassenTyp()))
      seiten = std::static_pointer_cast<Seiten>(kind);
  }
  if (seiten_ && seiten_ != seiten) {
    seiten_->Children().Clear();
    seiten_->plaetze_.clear();
  }
  seiten_ = seiten;
  if (seiten_)
    seiten_->karussell_ = std::static_pointer_cast<Carousel>(shared_from_this());
  gemerkt_ = -1;
  Realisiere();
}

// ---- Seiten -----------------------------------------------------------------------------------

std::int32_t Carousel::Index(std::int32_t i) {
  const std::int32_t n = Items().Count();
  if (n <= 0)
    return -1;
  if (!IsLooping())
    return i >= 0 && i < n ? i : -1;
  return ((i % n) + n) % n;
}

void Carousel::Realisiere() {
  if (!seiten_ || gemerkt_ == SelectedIndex())
    return;
  const std::int32_t gewaehlt = SelectedIndex();
  gemerkt_ = gewaehlt;
  UIElementCollection& kinder = seiten_->Children();
  for (std::int32_t i = 0; i < kinder.Count(); ++i) {
    const Ref<UIElement> k = kinder.Item(i);
    if (k && k->TypVon().IstEin(ContentPresenter::KlassenTyp()))
      static_cast<ContentPresenter&>(*k).LeereSofort();
  }
  kinder.Clear();
  seiten_->plaetze_.clear();
  if (gewaehlt < 0)
    return;
  const std::int32_t vorige = Index(gewaehlt - 1), naechste = Index(gewaehlt + 1);
  const std::int32_t kandidaten[3][2] = {{-1, vorige}, {0, gewaehlt}, {1, naechste}};
  for (const auto& k : kandidaten) {
    const std::int32_t platz = k[0], index = k[1];
    if (index < 0)
      continue;
    if (platz != 0 && index == gewaehlt)
      continue;
    if (platz == 1 && index == vorige)
      continue;
    auto seite = ::velmor::ui::Neu<ContentPresenter>();
    seite->SetContent(Items().Item(index));
    seite->SetContentTemplate(ItemTemplate());
    kinder.Add(seite);
    seiten_->plaetze_.push_back(platz);
  }
  Benenne();
}

void Carousel::Benenne() {
  AutomationDaten().SetName(SeiteVon(SelectedIndex() + 1, Items().Count()));
}

double Carousel::Seite() const {
  return Orientation() == ui::Orientation::Horizontal ? Lage().Width : Lage().Height;
}

void Carousel::Neu() {
  if (seiten_)
    seiten_->InvalidateArrange();
}

// ---- Gleiten ----------------------------------------------------------------------------------

void Carousel::Gleite(double von) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (v && !Bewegung::GetReduziert(this) && std::isfinite(von) && von != 0) {
    versatz_ = von;
    startVersatz_ = von;
    startBekannt_ = false;
    Neu();
    if (!laeuft_) {
      laeuft_ = true;
      verwaltung_ = v;
      v->MeldeAnimation(
          std::shared_ptr<ITaktTeilnehmer>(shared_from_this(), static_cast<ITaktTeilnehmer*>(this)));
    }
    return;
  }
  Halte();
  versatz_ = 0;
  Neu();
}

void Carousel::Halte() {
  if (laeuft_ && verwaltung_ && EingabeVerwaltung::Von(this) == verwaltung_)
    verwaltung_->EntferneTaktTeilnehmer(this);
  laeuft_ = false;
  verwaltung_ = nullptr;
}

bool Carousel::Takt(std::int64_t jetzt) {
  if (!laeuft_)
    return false;
  if (EingabeVerwaltung::Von(this) != verwaltung_ || (startBekannt_ && jetzt < startZeit_)) {
    laeuft_ = false;
    verwaltung_ = nullptr;
    versatz_ = 0;
    Neu();
    return false;
  }
  if (!startBekannt_) {
    startBekannt_ = true;
    startZeit_ = jetzt;
  }
  const double t = std::clamp(static_cast<double>(jetzt - startZeit_) / kDauer, 0.0, 1.0);
  const double r = 1 - t;
  versatz_ = startVersatz_ * r * r * r;
  Neu();
  if (t < 1)
    return true;
  laeuft_ = false;
  verwaltung_ = nullptr;
  return false;
}

// ---- Ziehen und Rasten ------------------------------------------------------------------------

double Carousel::Entlang(double x, double y) const {
  return Orientation() == ui::Orientation::Horizontal ? x : y;
}

void Carousel::Begonnen(ManipulationStartedEventArgs&) {
  Halte();
  zieht_ = true;
  ziehStart_ = versatz_;
}

void Carousel::Gezogen(ManipulationDeltaEventArgs& e) {
  if (!zieht_ || e.Traege)
    return;
  const graphics::Point w = WegImElement(this, e.Gesamt.X, e.Gesamt.Y);
  double o = ziehStart_ - Entlang(w.X, w.Y);
  const std::int32_t gewaehlt = SelectedIndex();
  if (o > 0 && Index(gewaehlt + 1) < 0)
    o *= kWiderstand;
  else if (o < 0 && Index(gewaehlt - 1) < 0)
    o *= kWiderstand;
  const double s = Seite();
  versatz_ = std::clamp(o, -s, s);
  Neu();
}

void Carousel::Geworfen(ManipulationInertiaStartingEventArgs& e) {
  const graphics::Point v = WegImElement(this, e.VX, e.VY);
  e.VX = 0;
  e.VY = 0;
  e.Drehgeschwindigkeit = 0;
  e.Skaliergeschwindigkeit = 0;
  Raste(-Entlang(v.X, v.Y));
}

void Carousel::Beendet(ManipulationCompletedEventArgs&) {
  if (zieht_)
    Raste(0);
}

void Carousel::Raste(double geschwindigkeit) {
  zieht_ = false;
  const double s = Seite();
  std::int32_t richtung = 0;
  if (versatz_ > 0.5 * s || geschwindigkeit >= kWurf)
    richtung = 1;
  else if (versatz_ < -0.5 * s || geschwindigkeit <= -kWurf)
    richtung = -1;
  if (richtung != 0) {
    const std::int32_t ziel = Index(SelectedIndex() + richtung);
    if (ziel >= 0 && ziel != SelectedIndex()) {
      Blaettere(ziel, richtung);
      return;
    }
  }
  Gleite(versatz_);
}

void Carousel::Blaettere(std::int32_t index, std::int32_t richtung) {
  {
    base::Vorlaeufig marke(blaettert_, true);
    SetSelectedIndex(index);
  }
  const double o = versatz_;
  Realisiere();
  Gleite(o - Seite() * richtung);
}

bool Carousel::Springe(std::int32_t index) {
  const std::int32_t vorher = SelectedIndex();
  if (vorher == index)
    return false;
  SetSelectedIndex(index);
  return SelectedIndex() != vorher;
}

// ---- Auswahl und Elemente ---------------------------------------------------------------------

void Carousel::OnSelectionChanged(SelectionChangedEventArgs&) {
  if (blaettert_)
    return;
  const std::int32_t r = gemerkt_;
  Realisiere();
  const std::int32_t gewaehlt = SelectedIndex();
  if (r < 0 || gewaehlt < 0 || gewaehlt == r)
    return;
  Gleite(r < gewaehlt ? -Seite() : Seite());
}

void Carousel::OnItemsChanged(const NotifyCollectionChangedEventArgs& args) {
  Selector::OnItemsChanged(args);
  if (SelectedIndex() < 0 && Items().Count() > 0)
    SetSelectedIndex(0);
  gemerkt_ = -1;
  Realisiere();
}

// ---- Tasten -----------------------------------------------------------------------------------

bool Carousel::Naechste(std::int32_t richtung) {
  const std::int32_t ziel = Index(SelectedIndex() + richtung);
  if (ziel < 0 || ziel == SelectedIndex())
    return false;
  Blaettere(ziel, richtung);
  return true;
}

void Carousel::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& c = static_cast<Carousel&>(sender);
  const Key taste = Schreibrichtung::Waagrecht(&c, e.Key);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None || c.Items().Count() == 0)
    return;
  const bool waagrecht = c.Orientation() == ui::Orientation::Horizontal;
  const std::int32_t vorher = c.SelectedIndex();
  switch (taste) {
    case Key::End:
      c.Springe(c.Items().Count() - 1);
      break;
    case Key::Home:
      if (c.SelectedIndex() != 0)
        c.SetSelectedIndex(0);
      break;
    case Key::Left:
      if (waagrecht)
        c.Naechste(-1);
      break;
    case Key::Right:
      if (waagrecht)
        c.Naechste(1);
      break;
    case Key::Up:
      if (!waagrecht)
        c.Naechste(-1);
      break;
    case Key::Down:
      if (!waagrecht)
        c.Naechste(1);
      break;
    default:
      break;
  }
  if (c.SelectedIndex() != vorher)
    e.Handled = true;
}

// ---- Seiten-Panel -----------------------------------------------------------------------------

const Typ& Carousel::Seiten::KlassenTyp() {
  static const Typ typ("CarouselSeiten", &Panel::KlassenTyp());
  return typ;
}

graphics::Size Carousel::Seiten::MeasureOverride(double breite, double hoehe) {
  for (std::int32_t i = 0; i < Children().Count(); ++i)
    Children().Item(i)->Measure(breite, hoehe);
  return {std::isfinite(breite) ? breite : 0, std::isfinite(hoehe) ? hoehe : 0};
}

graphics::Size Carousel::Seiten::ArrangeOverride(double breite, double hoehe) {
  const Ref<Carousel> c = karussell_.lock();
  const double versatz = c ? c->Versatz() : 0;
  const bool waagrecht = !c || c->Orientation() == ui::Orientation::Horizontal;
  const auto n = std::min(static_cast<std::size_t>(Children().Count()), plaetze_.size());
  for (std::size_t i = 0; i < n; ++i) {
    const double s = plaetze_[i];
    const Ref<UIElement> seite = Children().Item(static_cast<std::int32_t>(i));
    if (waagrecht)
      seite->Arrange(s * breite - versatz, 0, breite, hoehe);
    else
      seite->Arrange(0, s * hoehe - versatz, breite, hoehe);
  }
  return {breite, hoehe};
}

}  // namespace velmor::ui
