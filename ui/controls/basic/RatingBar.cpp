/*
 * Draws a row of stars for a rating and lets pointer and keys change it. Einrichten registers the
 * properties and input handlers for the class. WertBei turns pointer positions into values, Taste
 * does so for keys, and both write through SetzeVomBenutzer; the coercion of Rating then rounds
 * and clamps, and WertGeaendert repaints and raises the event. A press lives in gedrueckt_,
 * zeiger_, druckWert_ and kandidat_ from Druck until Losgelassen or FangVerloren, while vorschau_
 * holds the hover value, NaN for none. Measuring, drawing and hit-testing share Sterngroesse and
 * Sternabstand, so they have to agree.
 */
#include "ui/controls/basic/RatingBar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/Fehler.h"
#include "base/Vorlaeufig.h"
#include "graphics/DrawingContext.h"
#include "graphics/Pen.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

// Einrichten calls this method again, so it may run only once t is built: re-entering the
// initialisation of a local static is undefined behaviour.
const Typ& RatingBar::KlassenTyp() {
  static const Typ t("RatingBar", &Control::KlassenTyp(), &RatingBar::Einrichten);
  return t;
}

namespace {

// Falls back to ersatz when the resource is absent or not finite. A NaN has to go before the
// clamp, which would not remove it.
double Mass(const FrameworkElement& element, const RessourcenSchluessel<double>& schluessel, double ersatz,
            double min, double max) {
  double w = 0;
  if (!SucheRessource(element, schluessel, w) || !std::isfinite(w))
    w = ersatz;
  return std::clamp(w, min, max);
}

void Neuzeichnen(VelmorObject& o) {
  static_cast<Visual&>(o).InvalidateVisual();
}

void Neumessen(VelmorObject& o) {
  auto& b = static_cast<UIElement&>(o);
  b.InvalidateMeasure();
  b.InvalidateVisual();
}

}  // namespace

void RatingBar::Einrichten() {
  const Typ* typ = &KlassenTyp();
  TextElement::Bereite();
  NumStarsProperty = VelmorProperty<>::Register<RatingBar, std::int32_t>(
      "NumStars",
      PropertyMetadata<std::int32_t>{.DefaultValue = 5,
                                     .Changed =
                                         [](VelmorObject& o, const std::int32_t&, const std::int32_t&) {
                                           // Rating depends on the count: going from 5 to 3 stars
                                           // with a rating of 4 brings it down to 3.
                                           o.CoerceValue(RatingProperty);
                                           Neumessen(o);
                                         },
                                     .Coerce =
                                         [](VelmorObject&, const std::int32_t& w) {
                                           // A count out of range throws instead of being clamped.
                                           // WertBei relies on the lower bound, since it clamps
                                           // the star index to 0 up to NumStars - 1.
                                           if (w < 1 || w > kMaxSterne)
                                             throw base::ArgumentBereichFehler(
                                                 "1 bis " + std::to_string(kMaxSterne) + " Sterne.",
                                                 "NumStars", std::to_string(w));
                                           return w;
                                         }});
  RatingProperty = VelmorProperty<>::Register<RatingBar, double>(
      "Rating", PropertyMetadata<double>{.DefaultValue = 0,
                                         .Changed = &RatingBar::WertGeaendert,
                                         .Coerce = [](VelmorObject& o, const double& w) {
                                           if (!std::isfinite(w))
                                             return 0.0;
                                           const auto& b = static_cast<const RatingBar&>(o);
                                           const double schritt = b.StepSize();
                                           // round rundet Hälften von null weg.
                                           const double v = std::round(w / schritt) * schritt;
                                           // Clamping comes after rounding, so the top value need
                                           // not be a multiple of the step: with 5 stars and a
                                           // step of 2, 5 rounds to 6 and ends at 5. With a step
                                           // of 0.5, 3.3 simply becomes 3.5.
                                           return std::clamp(v, 0.0, static_cast<double>(b.NumStars()));
                                         }});
  // The validation keeps the step finite and above zero, because the coercion of Rating and
  // WertBei divide by it.
  StepSizeProperty = VelmorProperty<>::Register<RatingBar, double>(
      "StepSize",
      PropertyMetadata<double>{.DefaultValue = 1,
                               .Changed =
                                   [](VelmorObject& o, const double&, const double&) {
                                     o.CoerceValue(RatingProperty);
                                     Neumessen(o);
                                   },
                               .Validate = [](const double& w) { return std::isfinite(w) && w > 0; }});
  IsIndicatorProperty = VelmorProperty<>::Register<RatingBar, bool>(
      "IsIndicator", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& b = static_cast<RatingBar&>(o);
        b.SetValue(UIElement::FocusableProperty, !neu);
        b.SetzeVorschau(std::numeric_limits<double>::quiet_NaN());
      }});
  IsClearEnabledProperty = VelmorProperty<>::Register<RatingBar, bool>(
      "IsClearEnabled", PropertyMetadata<bool>{.DefaultValue = true});
  IsDirectionReversedProperty = VelmorProperty<>::Register<RatingBar, bool>(
      "IsDirectionReversed",
      PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool&) { Neuzeichnen(o); }});

  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RatingBar::Druck));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RatingBar::Bewegt));
  EventManager::RegisterClassHandler(typ, UIElement::PointerReleasedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RatingBar::Losgelassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerExitedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RatingBar::Verlassen));
  EventManager::RegisterClassHandler(typ, UIElement::PointerCaptureLostEvent,
                                     RoutedEventHandler<PointerEventArgs>(&RatingBar::FangVerloren));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&RatingBar::Taste));
}

RatingBar::Peerbauer& RatingBar::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

RatingBar::RatingBar() : vorschau_(std::numeric_limits<double>::quiet_NaN()) {
  SetValue(UIElement::FocusableProperty, true);
  AutomationDaten().SetRolle(AutomationRolle::Schieberegler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
  SetValue(RatingProperty, 0.0, Vorrang::Theme);
}

void RatingBar::NachDemBau() {
  Control::NachDemBau();
  const auto neu = [](VelmorObject& o, const bool&, const bool&) { Neuzeichnen(o); };
  freiAbo_ = Abonniere(UIElement::IsEnabledProperty, neu);
  fokusAbo_ = Abonniere(Control::IsFocusVisibleProperty, neu);
  // OnRender falls back to the foreground when a theme brush is missing, so a new foreground has
  // to repaint too.
  vordergrundAbo_ = Abonniere(TextElement::ForegroundProperty,
                              [](VelmorObject& o, const PinselRef&, const PinselRef&) { Neuzeichnen(o); });
}

void RatingBar::OnRessourcenGeaendert() {
  Control::OnRessourcenGeaendert();
  Neumessen(*this);
}

void RatingBar::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  Neumessen(*this);
}

double RatingBar::Sterngroesse() const {
  return Mass(*this, ThemeMasse::BewertungGroesse, kGroesse, 1, 200);
}

double RatingBar::Sternabstand() const {
  return Mass(*this, ThemeMasse::BewertungAbstand, kAbstand, 0, 100);
}

// ---- Werte ------------------------------------------------------------------------------------

void RatingBar::SetzeVomBenutzer(double wert) {
  PruefeZugriff();
  // WertGeaendert reads this flag while SetValue is still running, so it has to be set around the
  // write.
  const base::Vorlaeufig benutzer(vomBenutzer_, true);
  SetValue(RatingProperty, wert);
}

void RatingBar::SetzeVorschau(double wert) {
  PruefeZugriff();
  // NaN never equals itself, so the second test is what avoids a repaint when there was no preview
  // and none is wanted.
  if (wert == vorschau_ || (std::isnan(wert) && std::isnan(vorschau_)))
    return;
  vorschau_ = wert;
  InvalidateVisual();
}

void RatingBar::WertGeaendert(VelmorObject& o, const double& alt, const double& neu) {
  auto& b = static_cast<RatingBar&>(o);
  b.InvalidateVisual();
  RatingChangedEventArgs eigenes;
  RatingChangedEventArgs* args = &eigenes;
  // args_ is reused from one message to the next. If a handler sets Rating again, the outer
  // message is still using it, so the nested one gets an object on the stack. When a handler
  // answers a change from 2 to 3 by setting 4, the inner message carries 3 and 4 while the outer
  // keeps 2 and 3.
  if (!b.meldet_) {
    if (!b.args_)
      b.args_ = std::make_unique<RatingChangedEventArgs>();
    args = b.args_.get();
  }
  *args = RatingChangedEventArgs{alt, neu, b.vomBenutzer_};
  const base::Vorlaeufig meldung(b.meldet_, true);
  b.ratingChanged_.Loese(b, *args);
}

// Left edge of star i, counted from 0, with size s and gap g. With s = 20, g = 4, no padding and a
// width of 116, star 1 starts at 24, or at 116 - 40 - 4 = 72 when reversed.
double RatingBar::SternX(std::int32_t i, double s, double g) const {
  const Thickness p = Padding();
  if (IsDirectionReversed())
    return Lage().Width - p.Right - (i + 1) * s - i * g;
  return p.Left + (s + g) * i;
}

double RatingBar::WertBei(double x) const {
  const double schritt = StepSize();
  const Thickness p = Padding();
  const double xs = IsDirectionReversed() ? Lage().Width - p.Right - x : x - p.Left;
  if (!std::isfinite(xs))
    return schritt;
  const double s = Sterngroesse(), g = Sternabstand();
  const std::int32_t sterne = NumStars();
  // k is the star at or before x and d the part of it that is covered. In a gap d stops at 1, so
  // the gap belongs to the star before it. With s = 20, g = 4, no padding and x = 30, k = 1 and d
  // = 0.3; a step of 0.5 then gives ceil(2.6) * 0.5 = 1.5.
  const double k = std::clamp(std::floor(xs / (s + g)), 0.0, static_cast<double>(sterne - 1));
  const double d = std::clamp((xs - k * (s + g)) / s, 0.0, 1.0);
  // The small deduction absorbs rounding noise: a quotient of 3.0000000000000004 would otherwise
  // go up to 4 steps.
  const double v = std::ceil((k + d) / schritt - 1e-9) * schritt;
  // Das Maximum zuletzt: ist ein Schritt grösser als alle Sterne, gewinnt NumStars.
  return std::min(std::max(v, schritt), static_cast<double>(sterne));
}

// The right and bottom edges count as outside: at a width of 116, 115.9 is inside and 116 is not.
bool RatingBar::Innen(double x, double y) const {
  return x >= 0 && x < Lage().Width && y >= 0 && y < Lage().Height;
}

// An empty result makes Taste leave the key unhandled: with 5 stars this goes for 6 to 9, and for
// 0 when clearing is off.
std::optional<double> RatingBar::Ziffer(Key taste) const {
  const auto n = static_cast<std::int32_t>(taste);
  std::int32_t ziffer;
  if (n >= static_cast<std::int32_t>(Key::D0) && n <= static_cast<std::int32_t>(Key::D9))
    ziffer = n - static_cast<std::int32_t>(Key::D0);
  else if (n >= static_cast<std::int32_t>(Key::NumPad0) && n <= static_cast<std::int32_t>(Key::NumPad9))
    ziffer = n - static_cast<std::int32_t>(Key::NumPad0);
  else
    return std::nullopt;
  if (ziffer == 0)
    return IsClearEnabled() ? std::optional<double>(0.0) : std::nullopt;
  if (ziffer > NumStars())
    return std::nullopt;
  return static_cast<double>(ziffer);
}

std::string RatingBar::Wertetext() const {
  const std::string_view sprache = Standardtexte::Sprache();
  for (int i = 0; i < static_cast<int>(std::size(Standardtexte::kSprachen)); ++i)
    if (Standardtexte::kSprachen[i] == sprache)
      return Text(i);
  return Text(0);
}

std::string RatingBar::WertetextIn(int sprache) const {
  return Text(sprache);
}

std::string RatingBar::Text(int sprache) const {
  const double wert = Rating();
  if (!(wert > 0))
    return std::string(Standardtexte::TextIn(sprache, Standardtext::KeineBewertung));
  // "0.##": höchstens zwei Nachkommastellen (Hälften von null weg), ohne Nullen am Ende.
  char puffer[64];
  std::snprintf(puffer, sizeof puffer, "%.2f", std::round(wert * 100) / 100);
  std::string zahl = puffer;
  // Zeros go first, then a bare point: 3.50 becomes 3.5 and 4.00 becomes 4. The point stops the
  // erasing, so 0.00 ends as 0 and not as an empty string.
  zahl.erase(zahl.find_last_not_of('0') + 1);
  if (zahl.back() == '.')
    zahl.pop_back();
  const bool englisch = sprache >= 0 && sprache < static_cast<int>(std::size(Standardtexte::kSprachen)) &&
                        Standardtexte::kSprachen[sprache] == "en";
  if (!englisch)
    std::replace(zahl.begin(), zahl.end(), '.', ',');
  std::string text(Standardtexte::TextIn(sprache, Standardtext::SterneVon));
  const auto ersetze = [&text](std::string_view platz, const std::string& wert) {
    if (const auto i = text.find(platz); i != std::string::npos)
      text.replace(i, platz.size(), wert);
  };
  ersetze("{0}", zahl);
  ersetze("{1}", std::to_string(NumStars()));
  return text;
}

// ---- Zeichnen und Layout ----------------------------------------------------------------------

graphics::Size RatingBar::MeasureOverride(double, double) {
  const double s = Sterngroesse(), g = Sternabstand();
  const std::int32_t n = NumStars();
  const Thickness p = Padding();
  // n stars have n - 1 gaps: 5 * 20 + 4 * 4 = 116 without padding. The offered size plays no part.
  return graphics::Size{n * s + (n - 1) * g + p.Left + p.Right, s + p.Top + p.Bottom};
}

void RatingBar::OnRender(graphics::DrawingContext& kontext) {
  const double W = Lage().Width, H = Lage().Height;
  const Thickness p = Padding();
  const double s = Sterngroesse(), g = Sternabstand();
  // Centres the row in the height left by the padding; if that is less than a star, the row starts
  // at the top padding.
  const double y = p.Top + std::max((H - p.Top - p.Bottom - s) / 2, 0.0);
  const bool vorschau = !std::isnan(vorschau_);
  const double m = vorschau ? vorschau_ : Rating();
  PinselRef leer = SuchePinsel(*this, ThemeFarben::BewertungLeer);
  if (!leer)
    leer = TextElement::WirksamerVordergrund(this);
  // A disabled bar tries neither the preview nor the star brush. An enabled one goes from preview
  // to star brush, and whatever is still missing ends at the foreground.
  PinselRef voll;
  if (!IsEnabled())
    voll = SuchePinsel(*this, ThemeFarben::BewertungAus);
  else {
    if (vorschau)
      voll = SuchePinsel(*this, ThemeFarben::BewertungVorschau);
    if (!voll)
      voll = SuchePinsel(*this, ThemeFarben::BewertungStern);
  }
  if (!voll)
    voll = TextElement::WirksamerVordergrund(this);
  const bool umgekehrt = IsDirectionReversed();
  const std::int32_t n = NumStars();
  for (std::int32_t i = 0; i < n; ++i) {
    // The star figures live in a 16 by 16 field, so scaling comes first and moving second; the
    // other way round the offset would be scaled as well.
    kontext.PushTransform(graphics::Matrix::CreateScale(s / 16, s / 16) *
                          graphics::Matrix::CreateTranslation(SternX(i, s, g), y));
    kontext.DrawGeometry(leer, nullptr, Symbole::SternUmriss());
    // The filled part of star i: at 3.4, stars 0 to 2 get 1, star 3 gets 0.4 and star 4 gets 0.
    // The clip for star 3 runs from 0 to 6.4, or from 9.6 to 16 when reversed.
    const double f = std::clamp(m - i, 0.0, 1.0);
    if (f >= 1) {
      kontext.DrawGeometry(voll, nullptr, Symbole::Stern());
    } else if (f > 0) {
      // Umgekehrt wächst die Füllung von rechts.
      kontext.PushClip(graphics::Rect{umgekehrt ? 16 - 16 * f : 0, 0, 16 * f, 16});
      kontext.DrawGeometry(voll, nullptr, Symbole::Stern());
      kontext.Pop();
    }
    kontext.Pop();
  }
  if (IsFocusVisible())
    if (PinselRef rand = SuchePinsel(*this, Klar::Farben::FokusAussen))
      kontext.DrawRoundedRectangle(nullptr, std::make_shared<graphics::Pen>(rand, 2, 10),
                                   graphics::Rect{1, 1, std::max(W - 2, 0.0), std::max(H - 2, 0.0)}, 4, 4);
}

// ---- Eingaben ---------------------------------------------------------------------------------

void RatingBar::Druck(VelmorObject& sender, PointerEventArgs& e) {
  auto& b = static_cast<RatingBar&>(sender);
  if (e.Handled || b.IsIndicator() || !b.IsEnabled() || e.GeaenderteTaste != ZeigerTasten::Links ||
      b.gedrueckt_)
    return;
  e.Handled = true;
  b.Focus();
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&b);
  // If the pointer cannot be captured, no press begins and the rating stays, though the event
  // already counts as handled.
  if (!eingabe || !eingabe->Fange(&b, e.ZeigerId))
    return;
  b.gedrueckt_ = true;
  b.zeiger_ = e.ZeigerId;
  b.druckWert_ = b.Rating();
  b.SetzeVorschau(std::numeric_limits<double>::quiet_NaN());
  const double v = b.WertBei(e.PositionIn(&b).X);
  // Pressing on the current value changes nothing yet and only marks it for clearing, which
  // Losgelassen decides. With a rating of 3 and a step of 1, a click on the third star ends at 0,
  // while one on the fourth sets 4 at once.
  b.kandidat_ = b.IsClearEnabled() && v == b.druckWert_;
  if (!b.kandidat_)
    b.SetzeVomBenutzer(v);
}

void RatingBar::Bewegt(VelmorObject& sender, PointerEventArgs& e) {
  auto& b = static_cast<RatingBar&>(sender);
  if (b.IsIndicator())
    return;
  const graphics::Point p = e.PositionIn(&b);
  const bool innen = b.Innen(p.X, p.Y);
  if (!b.gedrueckt_) {
    b.SetzeVorschau(innen ? b.WertBei(p.X) : std::numeric_limits<double>::quiet_NaN());
    return;
  }
  if (e.ZeigerId != b.zeiger_)
    return;
  e.Handled = true;
  // Dragging out of the bar brings back the rating from before the press.
  double v = b.druckWert_;
  if (innen) {
    v = b.WertBei(p.X);
    // Once another value has been touched, the mark is gone for this press: dragging from 3 to 4
    // and back leaves 3 and does not clear.
    if (v != b.druckWert_)
      b.kandidat_ = false;
  }
  b.SetzeVomBenutzer(v);
}

void RatingBar::Losgelassen(VelmorObject& sender, PointerEventArgs& e) {
  auto& b = static_cast<RatingBar&>(sender);
  if (!b.gedrueckt_ || e.ZeigerId != b.zeiger_ || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  const bool kandidat = b.kandidat_;
  // Erst beenden: das Freigeben meldet den Fangverlust, der dann nichts mehr vorfindet.
  b.gedrueckt_ = false;
  b.kandidat_ = false;
  b.zeiger_ = 0;
  if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&b))
    eingabe->GibFrei(&b, e.ZeigerId);
  const graphics::Point p = e.PositionIn(&b);
  if (!b.Innen(p.X, p.Y))
    b.SetzeVomBenutzer(b.druckWert_);
  else if (kandidat && b.WertBei(p.X) == b.druckWert_)
    b.SetzeVomBenutzer(0);
}

void RatingBar::Verlassen(VelmorObject& sender, PointerEventArgs&) {
  static_cast<RatingBar&>(sender).SetzeVorschau(std::numeric_limits<double>::quiet_NaN());
}

// Ends the press but leaves the rating at the last value set. After a normal release gedrueckt_ is
// already false and nothing happens here.
void RatingBar::FangVerloren(VelmorObject& sender, PointerEventArgs& e) {
  auto& b = static_cast<RatingBar&>(sender);
  if (b.gedrueckt_ && e.ZeigerId == b.zeiger_) {
    b.gedrueckt_ = false;
    b.kandidat_ = false;
    b.zeiger_ = 0;
  }
}

void RatingBar::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& b = static_cast<RatingBar&>(sender);
  const Key taste = Schreibrichtung::Waagrecht(&b, e.Key);
  if (e.Handled || b.IsIndicator() || !b.IsEnabled() || e.Modifikatoren != ModifierKeys::None)
    return;
  const double schritt = b.StepSize(), jetzt = b.Rating();
  const bool umgekehrt = b.IsDirectionReversed();
  double v;
  bool pfeil = false;
  switch (taste) {
    case Key::End:
      v = b.NumStars();
      break;
    case Key::Home:
      v = b.IsClearEnabled() ? 0 : schritt;
      break;
    // Up and Down keep their meaning when the stars are reversed; only Right and Left swap. Going
    // past either end needs no check, since the coercion of Rating clamps.
    case Key::Up:
      v = jetzt + schritt;
      pfeil = true;
      break;
    case Key::Down:
      v = jetzt - schritt;
      pfeil = true;
      break;
    case Key::Right:
      v = umgekehrt ? jetzt - schritt : jetzt + schritt;
      pfeil = true;
      break;
    case Key::Left:
      v = umgekehrt ? jetzt + schritt : jetzt - schritt;
      pfeil = true;
      break;
    default:
      if (const std::optional<double> z = b.Ziffer(taste)) {
        v = *z;
        break;
      }
      return;
  }
  e.Handled = true;
  // Without clearing, an arrow stops at one step: at a rating of 1 with a step of 1, Down gives 0
  // and is raised to 1.
  if (pfeil && !b.IsClearEnabled())
    v = std::max(v, schritt);
  b.SetzeVomBenutzer(v);
}

Ref<AutomationPeer> RatingBar::OnCreateAutomationPeer() {
  // An empty hook and a builder that returns null both lead to the plain element peer.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
