/*
 * Draws a small badge that shows a number, an icon or a bare dot, and pins any element as a badge
 * to the corner of another one. The first part is a control whose look, size and accessible name
 * all follow from its value, upper limit, icon and severity. The second part is an attached
 * property: setting it creates an entry that goes into the overlay layer as soon as the element
 * has one. From then on the entry places itself by its owner's position and hides along with it.
 * Both parts register their properties in a setup step that must have run before the properties
 * are used.
 */
#include "ui/controls/popups/Badge.h"

#include <algorithm>

#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

// Opaque colour for use when a theme key yields no brush.
PinselRef Fest(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

// The cast is unchecked; it holds because it is used just in bindings of the InfoBadge template.
InfoBadge& Abzeichen(Control& c) {
  return static_cast<InfoBadge&>(c);
}

// Metadata whose change callback calls Geaendert. Old and new value are ignored, since Geaendert
// reads the current state anew. The cast requires that the property is registered for InfoBadge.
template <class T>
PropertyMetadata<T> Meldet(T standard) {
  return PropertyMetadata<T>{
      .DefaultValue = std::move(standard),
      .Changed = [](VelmorObject& o, const T&, const T&) { static_cast<InfoBadge&>(o).Geaendert(); }};
}

}  // namespace

// ---- InfoBadge -------------------------------------------------------------------------------------

const Typ& InfoBadge::KlassenTyp() {
  // Einrichten calls KlassenTyp itself, so it may run only once this static object is complete;
  // entering its initialisation a second time would be undefined.
  static const Typ typ("InfoBadge", &Control::KlassenTyp(), &InfoBadge::Einrichten);
  return typ;
}

void InfoBadge::Einrichten() {
  const Typ* t = &KlassenTyp();
  // The default −1 stands for "no number", so a badge without any settings is a dot.
  ValueProperty = VelmorProperty<>::Register<InfoBadge, std::int32_t>("Value", Meldet<std::int32_t>(-1));
  PropertyMetadata<std::int32_t> hoechst = Meldet<std::int32_t>(99);
  // The limit must be at least 1; 0 or a negative limit fails the check.
  hoechst.Validate = [](const std::int32_t& w) { return w > 0; };
  MaxValueProperty = VelmorProperty<>::Register<InfoBadge, std::int32_t>("MaxValue", std::move(hoechst));
  IconProperty = VelmorProperty<>::Register<InfoBadge, GeometrieRef>("Icon", Meldet<GeometrieRef>(nullptr));
  PropertyMetadata<InfoBadgeSeverity> schwere = Meldet(InfoBadgeSeverity::Attention);
  // An enum can hold any number through a cast, so values above 4 fail the check.
  schwere.Validate = [](const InfoBadgeSeverity& w) { return static_cast<std::uint8_t>(w) <= 4; };
  SeverityProperty = VelmorProperty<>::Register<InfoBadge, InfoBadgeSeverity>("Severity", std::move(schwere));
  FrameworkElement::HorizontalAlignmentProperty->OverrideMetadata(t, HorizontalAlignment::Center);
  FrameworkElement::VerticalAlignmentProperty->OverrideMetadata(t, VerticalAlignment::Center);
}

// Defaults raise no change callback, so Geaendert is called here once. Otherwise a badge that is
// never changed would have no accessible name.
InfoBadge::InfoBadge() {
  AutomationDaten().SetRolle(AutomationRolle::Text);
  Geaendert();
}

// Zero is a number and is shown; only a negative value without an icon makes a dot.
bool InfoBadge::IstPunkt() const {
  return !Icon() && Value() < 0;
}

// Empty for an icon or a dot, as the icon takes precedence over the number. With a limit of 99,
// the value 99 gives "99" and 120 gives "99+".
std::string InfoBadge::Anzeige() const {
  const std::int32_t wert = Value();
  if (Icon() || wert < 0)
    return {};
  const std::int32_t hoechst = MaxValue();
  return wert > hoechst ? std::to_string(hoechst) + "+" : std::to_string(wert);
}

// The theme brush comes first and a fixed colour steps in if the look-up finds none, so the badge
// has a colour without a theme too.
PinselRef InfoBadge::Farbe(InfoBadgeSeverity schwere) const {
  switch (schwere) {
    case InfoBadgeSeverity::Informational:
      if (auto p = SuchePinsel(*this, ThemeFarben::TextSekundaer))
        return p;
      return Fest(96, 96, 96);
    case InfoBadgeSeverity::Success:
      if (auto p = SuchePinsel(*this, ThemeFarben::Erfolg))
        return p;
      return Fest(15, 123, 15);
    case InfoBadgeSeverity::Caution:
      if (auto p = SuchePinsel(*this, ThemeFarben::Warnung))
        return p;
      return Fest(157, 93, 0);
    case InfoBadgeSeverity::Critical:
      if (auto p = SuchePinsel(*this, ThemeFarben::Kritisch))
        return p;
      return Fest(196, 43, 28);
    // Takes Attention, the default severity, along with anything not named above.
    default:
      if (auto p = SuchePinsel(*this, ThemeFarben::Akzent))
        return p;
      return Fest(0, 95, 184);
  }
}

PinselRef InfoBadge::Textfarbe() const {
  if (auto p = SuchePinsel(*this, ThemeFarben::TextAufAkzent))
    return p;
  return Fest(255, 255, 255);
}

// Runs on a change of value, limit, icon or severity. The accessible name is the shown text; a dot
// or an icon has none, so the standard text for the severity takes its place. That way the meaning
// does not rest on colour alone.
void InfoBadge::Geaendert() {
  InvalidateMeasure();
  std::string name = Anzeige();
  if (name.empty()) {
    Standardtext id = Standardtext::Hinweis;
    switch (Severity()) {
      case InfoBadgeSeverity::Informational:
        id = Standardtext::Information;
        break;
      case InfoBadgeSeverity::Success:
        id = Standardtext::Erfolg;
        break;
      case InfoBadgeSeverity::Caution:
        id = Standardtext::Warnung;
        break;
      case InfoBadgeSeverity::Critical:
        id = Standardtext::Fehler;
        break;
      default:
        break;
    }
    name = std::string(Standardtexte::Text(id));
  }
  AutomationDaten().SetName(std::move(name));
}

graphics::Size InfoBadge::MeasureOverride(double breite, double hoehe) {
  // The template is measured in all cases, even though a dot and an icon then report fixed sizes.
  const graphics::Size vorlage = Control::MeasureOverride(breite, hoehe);
  if (IstPunkt())
    return {kPunkt, kPunkt};
  if (Icon())
    return {kHoehe, kHoehe};
  // A single digit is narrower than the badge is high, so the width has a lower bound; longer
  // texts such as "99+" widen it.
  return {std::max(vorlage.Width, kHoehe), kHoehe};
}

ControlTemplateRef InfoBadge::StandardVorlage() const {
  // The template is built once and shared, so the bindings reach their badge through the control
  // they are handed, never through a capture.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<InfoBadge>([](InfoBadge&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = Neu<Border>();
        rahmen->SetPadding(Thickness{4, 0, 4, 0});
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) { return Abzeichen(c).Farbe(Abzeichen(c).Severity()); }, nullptr,
            InfoBadge::SeverityProperty);
        // The radius depends on IstPunkt, which reads value and icon. Both must be listed as
        // triggers, or the corners would keep their old shape after a change.
        k.Binde<ui::CornerRadius>(
            rahmen, Border::CornerRadiusProperty,
            [](Control& c) {
              const double r = Abzeichen(c).IstPunkt() ? 4 : 8;
              return ui::CornerRadius{r, r, r, r};
            },
            nullptr, InfoBadge::ValueProperty, InfoBadge::IconProperty);

        TextElement::Bereite();
        auto raster = Neu<Grid>();
        // Bound on the grid around text and icon rather than on each of them. No property is
        // listed because Textfarbe reads none of the badge.
        k.Binde<PinselRef>(
            raster, TextElement::ForegroundProperty, [](Control& c) { return Abzeichen(c).Textfarbe(); },
            nullptr);
        // For a dot the whole content collapses and just the coloured frame is left.
        k.Binde<ui::Visibility>(
            raster, Visual::VisibilityProperty,
            [](Control& c) { return Abzeichen(c).IstPunkt() ? Visibility::Collapsed : Visibility::Visible; },
            nullptr, InfoBadge::ValueProperty, InfoBadge::IconProperty);

        auto text = Neu<TextBlock>();
        TextElement::SetFontSize(*text, 11);
        TextElement::SetFontWeight(*text, 600);
        text->SetHorizontalAlignment(HorizontalAlignment::Center);
        text->SetVerticalAlignment(VerticalAlignment::Center);
        // The limit is listed too: lowering it from 99 to 9 turns "50" into "9+" without a new
        // value. Text and icon share one grid cell, and the text is empty whenever an icon is set,
        // so they do not overlap.
        k.Binde<std::string>(
            text, TextBlock::TextProperty, [](Control& c) { return Abzeichen(c).Anzeige(); }, nullptr,
            InfoBadge::ValueProperty, InfoBadge::MaxValueProperty, InfoBadge::IconProperty);

        auto icon = Neu<PathIcon>();
        icon->SetWidth(10);
        icon->SetHeight(10);
        icon->SetHorizontalAlignment(HorizontalAlignment::Center);
        icon->SetVerticalAlignment(VerticalAlignment::Center);
        k.Binde(icon, PathIcon::DataProperty, InfoBadge::IconProperty);
        k.Binde<ui::Visibility>(
            icon, Visual::VisibilityProperty,
            [](Control& c) { return Abzeichen(c).Icon() ? Visibility::Visible : Visibility::Collapsed; },
            nullptr, InfoBadge::IconProperty);

        raster->FuegeHinzu(text);
        raster->FuegeHinzu(icon);
        rahmen->SetChild(raster);
        return rahmen;
      });
  return vorlage;
}

// ---- Badge -----------------------------------------------------------------------------------------

const Typ& Badge::KlassenTyp() {
  static const Typ typ("Badge", &VelmorObject::KlassenTyp(), &Badge::Einrichten);
  return typ;
}

void Badge::Einrichten() {
  InhaltProperty = VelmorProperty<>::RegisterAttached<Badge, Ref<UIElement>>(
      "Inhalt", PropertyMetadata<Ref<UIElement>>{
                    .Changed = [](VelmorObject& o, const Ref<UIElement>&, const Ref<UIElement>& neu) {
                      // An attached property can be set on any object; one that is not a UIElement
                      // is passed over here.
                      if (auto* element = dynamic_cast<UIElement*>(&o))
                        Gewechselt(*element, neu);
                    }});
  // Holds the entry that belongs to the element. It has no change callback, so writing it inside
  // Gewechselt sets off nothing further.
  BadgeEintragProperty = VelmorProperty<>::RegisterAttached<Badge, Ref<VelmorObject>>("BadgeEintrag");
}

// Installs the hook through which UIElement reaches the badge code. Gewechselt does this with the
// first change of content, so nothing is hooked in before a badge is used.
void Badge::TrageEin() {
  UIElement::BadgeHaken() = [](UIElement& element) { Angeordnet(element); };
}

void Badge::SetInhalt(UIElement* element, const Ref<UIElement>& inhalt) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  // InhaltProperty is assigned in Einrichten, so the setup must have run before the property is
  // used.
  KlassenTyp().StelleInitialisiert();
  element->SetValue(InhaltProperty, inhalt);
}

Ref<UIElement> Badge::GetInhalt(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  KlassenTyp().StelleInitialisiert();
  return element->GetValue(InhaltProperty);
}

// The entry is stored under its base type; an element without one yields null.
Ref<Badge::Eintrag> Badge::EintragVon(const UIElement& element) {
  KlassenTyp().StelleInitialisiert();
  return std::dynamic_pointer_cast<Eintrag>(element.GetValue(BadgeEintragProperty));
}

void Badge::Gewechselt(UIElement& element, const Ref<UIElement>& inhalt) {
  if (!UIElement::BadgeHaken())
    TrageEin();
  // The old entry goes completely before a new one is made. Clearing its child releases the
  // content, so the same element can be attached again elsewhere.
  if (const Ref<Eintrag> alt = EintragVon(element)) {
    if (OverlayEbene* ebene = alt->Ebene())
      ebene->Schliesse(alt);
    alt->SetChild(nullptr);
    element.ClearValue(BadgeEintragProperty);
  }
  element.HatBadge = inhalt != nullptr;
  if (!inhalt)
    return;
  // shared_from_this requires that the element is already held by a shared pointer; an element on
  // the stack would throw here.
  auto eintrag = Neu<Eintrag>(std::static_pointer_cast<UIElement>(element.shared_from_this()));
  eintrag->SetChild(inhalt);
  // Must precede Angeordnet, which looks up the entry through this property.
  element.SetValue(BadgeEintragProperty, Ref<VelmorObject>(eintrag));
  // Opens the badge at once if the element already has an overlay layer. If not, this does
  // nothing, and a later call through the hook makes up for it.
  Angeordnet(element);
  element.InvalidateArrange();
}

// Can be called as often as needed: without an entry, or with one that is already open, it returns
// at once.
void Badge::Angeordnet(UIElement& element) {
  const Ref<Eintrag> eintrag = EintragVon(element);
  if (!eintrag || eintrag->IstOffen())
    return;
  if (OverlayEbene* ebene = OverlayEbene::Von(&element))
    ebene->Oeffne(eintrag);
}

// ---- Eintrag ---------------------------------------------------------------------------------------

const Typ& Badge::Eintrag::KlassenTyp() {
  static const Typ typ("BadgeEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

Badge::Eintrag::Eintrag(const Ref<UIElement>& besitzer) : OverlayEintrag(besitzer) {}

// If the owner still exists, it is asked to arrange again, which gives Angeordnet a chance to open
// the entry in the layer the owner belongs to by then.
void Badge::Eintrag::OnBesitzerVerloren() {
  OverlayEintrag::OnBesitzerVerloren();
  if (const Ref<UIElement> besitzer = Besitzer())
    besitzer->InvalidateArrange();
}

// Die Sichtbarkeit, die jedes Visual nachführt: das Platzieren läuft beim Anordnen auf dem
// Besitzerthread und liest so die Wertlisten von Element, Vorfahren und Eintrag nicht.
// Auf dem Besitzerthread gehen die Schritte über die rohen Elternzeiger, ohne je Schritt zu sperren:
// der Weg ruft nichts.
bool Badge::Eintrag::Sichtbar(const UIElement& element) {
  // The raw parent pointers are used on the owner's thread alone; other threads, or a set
  // geraderPlatzierweg, go through VisualParent.
  const bool amOrt = !geraderPlatzierweg && element.AktuellerThread() == element.Besitzerthread();
  const Visual* v = &element;
  // The step limit bounds the walk up the tree. If it is reached without a hidden ancestor, the
  // element counts as visible.
  for (std::int32_t schritt = 0; v && schritt <= kMaxSchritte; ++schritt) {
    if (v->VisibilityRef() != Visibility::Visible)
      return false;
    v = amOrt ? v->ElterAmOrt() : v->VisualParent().get();
  }
  return true;
}

graphics::Point Badge::Eintrag::Platziere(double, double, double kindBreite, double kindHoehe) {
  // The owner may already be gone; the entry then keeps its last position.
  const Ref<UIElement> besitzer = Besitzer();
  if (!besitzer)
    return Position;
  // Hidden rather than Collapsed, so the badge keeps its size and can still be placed while it is
  // not drawn.
  const ui::Visibility soll = Sichtbar(*besitzer) ? ui::Visibility::Visible : ui::Visibility::Hidden;
  // Set just on a real change, so that placing, which runs during layout, does not touch the
  // property on each pass.
  if (VisibilityRef() != soll)
    SetVisibility(soll);
  const graphics::Rect r = Visual::Transformiere(
      besitzer->LokalZuWurzel(), graphics::Rect{0, 0, besitzer->Lage().Width, besitzer->Lage().Height});
  // Centres the badge on the owner's top right corner in root coordinates. For an owner at (100,
  // 50) that is 40 wide and a badge of 16 × 16, the result is (132, 42), with the centre at (140,
  // 50).
  return {r.X + r.Width - kindBreite / 2, r.Y - kindHoehe / 2};
}

}  // namespace velmor::ui
