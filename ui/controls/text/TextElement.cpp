/*
 * Registers the inheritable text properties and turns their values into what the text system
 * needs: a font, a size, a brush and a font library. Each lookup goes from the element's own or
 * inherited value, through the theme where one applies, to a built-in default. The LoeseSchrift
 * overloads all end in the longest one, which picks library and family, searches for the font and
 * applies variations last. Changed values flow the other way, through callbacks that make an
 * element or an Inline measure or draw again.
 */
#include "ui/controls/text/TextElement.h"

#include <cmath>

#include "base/Fehler.h"
#include "text/Schriftvariationen.h"
#include "ui/controls/text/Inline.h"
#include "ui/controls/text/Projektschriften.h"
#include "ui/core/Theme.h"

namespace velmor::ui {

// The local static is built once, even when several threads ask at the same time. Einrichten is
// handed over as a function pointer and fills the static property fields.
const Typ& TextElement::KlassenTyp() {
  static const Typ t("TextElement", &VelmorObject::KlassenTyp(), &TextElement::Einrichten);
  return t;
}

namespace {
// Ein Wert anderen Typs unter dem Schlüssel zählt als nicht gefunden.
template <class T>
bool Suche(const FrameworkElement& element, const RessourcenSchluessel<T>& schluessel, T& wert) {
  // Only the conversion error counts as a miss; other exceptions pass through to the caller.
  try {
    return element.TryFindResource(&schluessel, wert);
  } catch (const UmwandlungsFehler&) {
    return false;
  }
}
}  // namespace

// An einem Element misst eine Änderung neu. Ein Inline lässt seinen Block neu setzen: es beobachtet
// seine eigenen Werte, nur ohne ein Abonnement je Eigenschaft und Inline.
template <class T>
void TextElement::Neumessen(VelmorObject& o, const T&, const T&) {
  // The property can be attached to any VelmorObject, so the type is tested before the
  // static_cast. Objects that are neither kind are ignored.
  if (o.TypVon().IstEin(UIElement::KlassenTyp()))
    static_cast<UIElement&>(o).InvalidateMeasure();
  else if (o.TypVon().IstEin(Inline::KlassenTyp()))
    static_cast<Inline&>(o).Geaendert();
}

// Each property is registered with Inherits, so a value set on a container reaches the text below
// it. Those whose change can alter the extent of text use Neumessen.
void TextElement::Einrichten() {
  ForegroundProperty = VelmorProperty<>::RegisterAttached<TextElement, PinselRef>(
      "Foreground", PropertyMetadata<PinselRef>{.Changed =
                                                    [](VelmorObject& o, const PinselRef&, const PinselRef&) {
                                                      // A new brush does not change the size of text, so
                                                      // it only triggers a redraw and no measuring.
                                                      if (o.TypVon().IstEin(Visual::KlassenTyp()))
                                                        static_cast<Visual&>(o).InvalidateVisual();
                                                      else if (o.TypVon().IstEin(Inline::KlassenTyp()))
                                                        static_cast<Inline&>(o).Neuzeichnen();
                                                    },
                                                .Inherits = true});
  FontFamilyProperty = VelmorProperty<>::RegisterAttached<TextElement, std::string>(
      "FontFamily", PropertyMetadata<std::string>{.Changed = &Neumessen<std::string>, .Inherits = true});
  // NaN means that no size is set, which sends WirksameGroesse to the theme. The validator has to
  // admit it explicitly, because NaN > 0 is false. Infinity fails at the upper limit.
  FontSizeProperty = VelmorProperty<>::RegisterAttached<TextElement, double>(
      "FontSize",
      PropertyMetadata<double>{
          .DefaultValue = NAN,
          .Changed = &Neumessen<double>,
          .Validate = [](const double& w) { return std::isnan(w) || (w > 0 && w <= kMaxGroesse); },
          .Inherits = true});
  // Both ends of the range are allowed: 1 and 1000 pass, 0 and 1001 are rejected.
  FontWeightProperty = VelmorProperty<>::RegisterAttached<TextElement, std::int32_t>(
      "FontWeight",
      PropertyMetadata<std::int32_t>{.DefaultValue = 400,
                                     .Changed = &Neumessen<std::int32_t>,
                                     .Validate = [](const std::int32_t& w) { return w >= 1 && w <= 1000; },
                                     .Inherits = true});
  FontStyleProperty = VelmorProperty<>::RegisterAttached<TextElement, ui::FontStyle>(
      "FontStyle",
      PropertyMetadata<ui::FontStyle>{
          .Changed = &Neumessen<ui::FontStyle>,
          .Validate =
              [](const ui::FontStyle& w) { return w == ui::FontStyle::Normal || w == ui::FontStyle::Italic; },
          .Inherits = true});
  FontStretchProperty = VelmorProperty<>::RegisterAttached<TextElement, std::int32_t>(
      "FontStretch",
      PropertyMetadata<std::int32_t>{.DefaultValue = 5,
                                     .Changed = &Neumessen<std::int32_t>,
                                     .Validate = [](const std::int32_t& w) { return w >= 1 && w <= 9; },
                                     .Inherits = true});
  // The default is an empty string, with which LoeseSchrift leaves the font it found unchanged.
  FontVariationsProperty = VelmorProperty<>::RegisterAttached<TextElement, std::string>(
      "FontVariations", PropertyMetadata<std::string>{.Changed = &Neumessen<std::string>, .Inherits = true});
  // A null reference means that no library is set; WirksameBibliothek then takes the shared
  // default.
  SchriftbibliothekProperty = VelmorProperty<>::RegisterAttached<TextElement, BibliothekRef>(
      "Schriftbibliothek",
      PropertyMetadata<BibliothekRef>{.Changed = &Neumessen<BibliothekRef>, .Inherits = true});
}

const BibliothekRef& TextElement::Standardbibliothek() {
  // Ein statischer Wert mit Initialisierer: wer gleichzeitig zuerst fragt, wartet auf denselben
  // Bau. Die Systemschriften liest die Bibliothek des Prozesses nur einmal für alle Nutzer.
  static const BibliothekRef bibliothek = [] {
    BibliothekRef b = text::Schriftbibliothek::Standard();
    // Connected inside the initialiser, so nobody receives the library before this step is
    // finished.
    Projektschriften::Verbinde(b);
    return b;
  }();
  return bibliothek;
}

// All callers share this one opaque black brush, so changing it through the pointer would affect
// every text that falls back to it.
const PinselRef& TextElement::StandardVordergrund() {
  static const PinselRef schwarz = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 0});
  return schwarz;
}

// A null element is allowed here, unlike in LoeseSchrift, and leads straight to the default
// library.
BibliothekRef TextElement::WirksameBibliothek(const VelmorObject* element) {
  Bereite();
  if (element)
    if (BibliothekRef eigene = element->GetValue(SchriftbibliothekProperty))
      return eigene;
  return Standardbibliothek();
}

// A family that is given wins without a look at the theme. An empty result is not an error: it
// tells LoeseSchrift to skip the search by name.
std::string TextElement::WirksameFamilie(const FrameworkElement* element, const std::string& familie) {
  if (!familie.empty() || !element)
    return familie;
  std::string aus;
  if (Suche(*element, Theme::Schriftfamilie, aus))
    return aus;
  return {};
}

std::shared_ptr<text::Schrift> TextElement::LoeseSchrift(const FrameworkElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  Bereite();
  return LoeseSchrift(element, element->GetValue(FontFamilyProperty), element->GetValue(FontWeightProperty),
                      element->GetValue(FontStyleProperty), element->GetValue(FontStretchProperty),
                      element->GetValue(FontVariationsProperty));
}

// For callers that bring their own family, weight and style; width and variations still come from
// the element.
std::shared_ptr<text::Schrift> TextElement::LoeseSchrift(const FrameworkElement* element,
                                                         const std::string& familie, std::int32_t gewicht,
                                                         ui::FontStyle stil) {
  if (!element)
    throw base::ArgumentNullFehler("kontext");
  Bereite();
  return LoeseSchrift(element, familie, gewicht, stil, element->GetValue(FontStretchProperty),
                      element->GetValue(FontVariationsProperty));
}

std::shared_ptr<text::Schrift> TextElement::LoeseSchrift(const FrameworkElement* element,
                                                         const std::string& familie, std::int32_t gewicht,
                                                         ui::FontStyle stil, std::int32_t breite,
                                                         const std::string& variationen) {
  if (!element)
    throw base::ArgumentNullFehler("kontext");
  const BibliothekRef bibliothek = WirksameBibliothek(element);
  const std::string name = WirksameFamilie(element, familie);
  const bool kursiv = stil == ui::FontStyle::Italic;
  std::shared_ptr<text::Schrift> schrift;
  if (!name.empty())
    schrift = bibliothek->Finde(name, gewicht, breite, kursiv);
  // Reached both when no family is known and when Finde has no match. Weight, width and slant are
  // passed on, so bold italic text asks the fallback for bold italic too.
  if (!schrift)
    schrift = bibliothek->Rueckfall(gewicht, breite, kursiv);
  // Variations only make sense for a font with axes; a font without them is returned as found.
  if (schrift && !variationen.empty() && !schrift->Achsen().empty())
    schrift = schrift->Instanz(*text::Schriftvariationen::Lies(variationen));
  return schrift;
}

double TextElement::WirksameGroesse(const FrameworkElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  Bereite();
  return WirksameGroesse(element, element->GetValue(FontSizeProperty));
}

double TextElement::WirksameGroesse(const FrameworkElement* element, double groesse) {
  if (!element)
    throw base::ArgumentNullFehler("kontext");
  // Only NaN asks the theme, and groesse itself receives the answer. An explicit value such as 14
  // skips this step.
  if (std::isnan(groesse) && !Suche(*element, Theme::Schriftgroesse, groesse))
    groesse = kStandardgroesse;
  // Theme values and sizes passed in directly have not been through the property's validator.
  // Zero, negative and infinite sizes become kStandardgroesse. This must precede the cap below,
  // which would otherwise turn infinity into kMaxGroesse.
  if (!std::isfinite(groesse) || !(groesse > 0))
    return kStandardgroesse;
  return groesse > kMaxGroesse ? kMaxGroesse : groesse;
}

PinselRef TextElement::WirksamerVordergrund(const FrameworkElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  Bereite();
  if (PinselRef eigener = element->GetValue(ForegroundProperty))
    return eigener;
  PinselRef aus;
  // The theme may hold the key with a null brush, hence the second test. Together with the default
  // below, the result is never null.
  if (Suche(*element, Theme::Textfarbe, aus) && aus)
    return aus;
  return StandardVordergrund();
}

}  // namespace velmor::ui
