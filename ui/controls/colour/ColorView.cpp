/*
 * Keeps one colour in two forms, Color and HsvColor, and shows it through optional parts of a
 * control template. Input from the spectrum, sliders, number boxes, hex text, palette and screen
 * pick goes to Uebernimm, which sets both properties, has Verteile push the result to the parts
 * and raises the change event at most once; a direct write to Color goes through FarbeGeaendert
 * instead. The flag aktualisiert_ keeps the two properties from triggering each other, and
 * verteilt_ keeps the parts from answering values the view itself wrote. OnApplyTemplate connects
 * the parts; until then the properties only hold values.
 */
#include "ui/controls/colour/ColorView.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Vorlaeufig.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/colour/Farbpalette.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/navigation/TabControl.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Validation.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/hosts/Dienste.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/UniformGrid.h"

namespace velmor::ui {

using Farbe = graphics::Color;
using Hsv = graphics::HsvColor;

const Typ& ColorView::KlassenTyp() {
  static const Typ t("ColorView", &Control::KlassenTyp(), &ColorView::Einrichten);
  return t;
}

namespace {

std::string Text(Standardtext id) {
  return std::string(Standardtexte::Text(id));
}

// Accepts null because a template may leave parts out. Collapsed also gives up the layout space,
// so neighbouring parts move up.
void Zeige(UIElement* element, bool sichtbar) {
  if (element)
    element->SetVisibility(sichtbar ? Visibility::Visible : Visibility::Collapsed);
}

Ref<ColumnDefinition> Spalte(const GridLength& breite) {
  auto s = Neu<ColumnDefinition>();
  s->SetWidth(breite);
  return s;
}

// Checks the runtime type before the cast and returns null for an item that is not an element. The
// result is a borrowed pointer, so the caller has to keep the item alive while using it.
const UIElement* AlsElement(const ObjektRef& o) {
  return o && o->TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<const UIElement*>(o.get()) : nullptr;
}

// Cuts white space at both ends only. For " #fff " the first kept index is 1 and the last is 4, so
// four characters from index 1 remain; text made up solely of white space gives an empty string.
std::string Beschnitten(const std::string& text) {
  constexpr const char* kLeer = " \t\r\n\f\v";
  const auto a = text.find_first_not_of(kLeer);
  if (a == std::string::npos)
    return {};
  const auto b = text.find_last_not_of(kLeer);
  return text.substr(a, b - a + 1);
}

}  // namespace

// Registers a visibility switch that defaults to true and shares one callback. The pointer is
// taken by reference so that the static property member itself is filled in.
void ColorView::Sicht(const VelmorProperty<bool>*& eigenschaft, const char* name) {
  eigenschaft = VelmorProperty<>::Register<ColorView, bool>(
      name,
      PropertyMetadata<bool>{.DefaultValue = true, .Changed = [](VelmorObject& o, const bool&, const bool&) {
                               static_cast<ColorView&>(o).Sichtbarkeit();
                             }});
}

void ColorView::Einrichten() {
  ColorProperty = VelmorProperty<>::Register<ColorView, Farbe>(
      "Color", PropertyMetadata<Farbe>{.DefaultValue = Farbe{255, 255, 255, 255},
                                       .Changed = &ColorView::FarbeGeaendert,
                                       .Coerce = [](VelmorObject& o, const Farbe& w) {
                                         Farbe f = w;
                                         // Without alpha the colour is forced opaque here, so no
                                         // writer of Color has to check the setting first.
                                         if (!static_cast<const ColorView&>(o).IsAlphaEnabled())
                                           f.A = 255;
                                         return f;
                                       }});
  HsvColorProperty = VelmorProperty<>::Register<ColorView, Hsv>(
      "HsvColor", PropertyMetadata<Hsv>{
                      .DefaultValue = Hsv{1, 0, 0, 1},
                      .Changed =
                          [](VelmorObject& o, const Hsv&, const Hsv& neu) {
                            auto& v = static_cast<ColorView&>(o);
                            // While aktualisiert_ is set, the value comes from Uebernimm or
                            // FarbeGeaendert, which deal with Color themselves. Only an outside
                            // write starts an update from here, and true tells Uebernimm that
                            // HsvColor already holds the value.
                            if (!v.aktualisiert_)
                              v.Uebernimm(neu.ToColor(), neu, true);
                          },
                      .Coerce =
                          [](VelmorObject& o, const Hsv& w) {
                            // Mirrors the rule for Color: alpha 1.0 in this form matches 255 in
                            // the byte form, so both stay opaque together when alpha is disabled.
                            const double a =
                                static_cast<const ColorView&>(o).IsAlphaEnabled() ? Hsv::Anteil(w.A) : 1.0;
                            return Hsv{a, Hsv::Farbton(w.H), Hsv::Anteil(w.S), Hsv::Anteil(w.V)};
                          }});
  IsAlphaEnabledProperty = VelmorProperty<>::Register<ColorView, bool>(
      "IsAlphaEnabled", PropertyMetadata<bool>{.DefaultValue = true,
                                               .Changed = [](VelmorObject& o, const bool&, const bool& neu) {
                                                 auto& v = static_cast<ColorView&>(o);
                                                 // The values already stored are rewritten as opaque:
                                                 // a colour with A = 128 becomes 255 and its HSV
                                                 // alpha becomes 1. This can raise the change event.
                                                 // Switching alpha back on does not bring the earlier
                                                 // transparency back.
                                                 if (!neu) {
                                                   Farbe f = v.Color();
                                                   f.A = 255;
                                                   Hsv h = v.HsvColor();
                                                   h.A = 1;
                                                   v.Uebernimm(f, h, false);
                                                 }
                                                 v.Sichtbarkeit();
                                                 // Needed when alpha is switched on too, because the
                                                 // hex text is formatted according to IsAlphaEnabled.
                                                 v.Verteile();
                                               }});
  Sicht(IsAlphaVisibleProperty, "IsAlphaVisible");
  Sicht(IsColorSpectrumVisibleProperty, "IsColorSpectrumVisible");
  Sicht(IsColorComponentsVisibleProperty, "IsColorComponentsVisible");
  Sicht(IsColorPaletteVisibleProperty, "IsColorPaletteVisible");
  Sicht(IsHexInputVisibleProperty, "IsHexInputVisible");
  Sicht(IsColorPreviewVisibleProperty, "IsColorPreviewVisible");
  Sicht(IsEyedropperVisibleProperty, "IsEyedropperVisible");
  ColorModelProperty = VelmorProperty<>::Register<ColorView, ui::ColorModel>(
      "ColorModel", PropertyMetadata<ui::ColorModel>{
                        .DefaultValue = ui::ColorModel::Hsva,
                        .Changed = [](VelmorObject& o, const ui::ColorModel&,
                                      const ui::ColorModel&) { static_cast<ColorView&>(o).Kanalzeilen(); },
                        .Validate = [](const ui::ColorModel& w) { return static_cast<int>(w) < 2; }});
  ColorSpectrumComponentsProperty = VelmorProperty<>::Register<ColorView, ui::ColorSpectrumComponents>(
      "ColorSpectrumComponents",
      PropertyMetadata<ui::ColorSpectrumComponents>{
          .DefaultValue = ui::ColorSpectrumComponents::SaturationValue,
          .Changed =
              [](VelmorObject& o, const ui::ColorSpectrumComponents&, const ui::ColorSpectrumComponents&) {
                static_cast<ColorView&>(o).Spektrumeinstellung();
              },
          .Validate = [](const ui::ColorSpectrumComponents& w) { return static_cast<int>(w) < 3; }});
  ColorSpectrumShapeProperty = VelmorProperty<>::Register<ColorView, ui::ColorSpectrumShape>(
      "ColorSpectrumShape",
      PropertyMetadata<ui::ColorSpectrumShape>{
          .DefaultValue = ui::ColorSpectrumShape::Box,
          .Changed = [](VelmorObject& o, const ui::ColorSpectrumShape&,
                        const ui::ColorSpectrumShape&) { static_cast<ColorView&>(o).Spektrumeinstellung(); },
          .Validate = [](const ui::ColorSpectrumShape& w) { return static_cast<int>(w) < 2; }});
  LayoutProperty = VelmorProperty<>::Register<ColorView, ColorViewLayout>(
      "Layout", PropertyMetadata<ColorViewLayout>{
                    .DefaultValue = ColorViewLayout::Tabs,
                    .Changed =
                        [](VelmorObject& o, const ColorViewLayout&, const ColorViewLayout&) {
                          auto& v = static_cast<ColorView&>(o);
                          // Baue reads Layout while it builds the tree, so a new layout takes
                          // effect only through a rebuilt template.
                          v.MarkiereVorlage();
                          v.InvalidateMeasure();
                        },
                    .Validate = [](const ColorViewLayout& w) { return static_cast<int>(w) < 2; }});
  PaletteColumnCountProperty = VelmorProperty<>::Register<ColorView, std::int32_t>(
      "PaletteColumnCount",
      PropertyMetadata<std::int32_t>{
          .DefaultValue = 10,
          .Changed = [](VelmorObject& o, const std::int32_t&,
                        const std::int32_t&) { static_cast<ColorView&>(o).PaletteNeu(); },
          .Validate = [](const std::int32_t& w) { return w >= 1 && w <= kMaxSpalten; }});
  // Has no default value given, so it starts as an empty optional. A change touches only the
  // preview, since it has no influence on the current colour.
  PreviousColorProperty = VelmorProperty<>::Register<ColorView, std::optional<Farbe>>(
      "PreviousColor",
      PropertyMetadata<std::optional<Farbe>>{
          .Changed = [](VelmorObject& o, const std::optional<Farbe>&, const std::optional<Farbe>&) {
            auto& v = static_cast<ColorView&>(o);
            if (v.vorschau_)
              v.vorschau_->Zeige(v.Color(), v.PreviousColor());
          }});
}

// Hands out a modifiable static that starts empty. Whatever is stored in it applies to every
// ColorView whose peer is created afterwards.
ColorView::Peerbauer& ColorView::PeerHaken() {
  static Peerbauer haken;
  return haken;
}

// The palette is filled before a list exists; PaletteNeu turns it into entries once the template
// is applied.
ColorView::ColorView() : palette_(Farbpalette::Standard()) {
  AutomationDaten().SetRolle(AutomationRolle::Gruppe);
}

// The path is parsed on the first call and then shared by all views.
const GeometrieRef& ColorView::Pipettenbild() {
  static const GeometrieRef bild = graphics::PathGeometry::Parse(
      "M11,1.5 L14.5,5 L12.5,7 L13.5,8 L12.5,9 L7,3.5 L8,2.5 L9,3.5 Z M7.5,5 L11,8.5 L4.5,15 L2,15 L1,14 "
      "L1,11.5 Z");
  return bild;
}

// Maps a row number to a component. Row 3 is alpha in both models, which is why that row can be
// hidden as a fixed part. Row 2 gives Red + 2, which is Blue, under Rgba, and component 2, which
// is Value, under Hsva; this relies on the order of the enum.
ui::ColorComponent ColorView::Kanal(ui::ColorModel modell, int index) noexcept {
  if (index >= 3)
    return ColorComponent::Alpha;
  if (modell == ui::ColorModel::Rgba)
    return static_cast<ui::ColorComponent>(static_cast<int>(ColorComponent::Red) + index);
  return static_cast<ui::ColorComponent>(index);
}

std::string ColorView::Kanalname(ui::ColorComponent kanal) {
  // Indexed by the numeric value of ColorComponent, so the entries must keep the order of that
  // enum. A value past the end gives an empty name instead of reading beyond the table.
  static constexpr Standardtext kNamen[] = {
      Standardtext::Farbton, Standardtext::Saettigung, Standardtext::Helligkeit, Standardtext::Deckkraft,
      Standardtext::Rot,     Standardtext::Gruen,      Standardtext::Blau};
  const auto i = static_cast<std::size_t>(kanal);
  return i < std::size(kNamen) ? Text(kNamen[i]) : std::string();
}

// ---- Farbe ------------------------------------------------------------------------------------

void ColorView::FarbeGeaendert(VelmorObject& o, const Farbe& alt, const Farbe& neu) {
  auto& v = static_cast<ColorView&>(o);
  if (v.aktualisiert_) {
    // Only the first old value is kept. If Color goes from A to B to C within one update,
    // listeners get a single event from A to C.
    if (!v.meldungOffen_) {
      v.meldungOffen_ = true;
      v.meldungAlt_ = alt;
    }
    return;
  }
  {
    const base::Vorlaeufig f(v.aktualisiert_, true);
    const Hsv jetzt = v.HsvColor();
    // The current hue and saturation are passed along because grey has no hue of its own and black
    // has neither; taken from RGB alone, the sliders would lose their position. The guard keeps
    // the HsvColor callback from starting a second update.
    v.SetValue(HsvColorProperty, Farbrechnung::Mitgenommen(neu, jetzt.H, jetzt.S));
  }
  v.Verteile();
  v.meldung_.Loese(v.colorChanged_, v, alt, neu);
}

// Sets both forms as one step. The caller supplies a matching pair, because with aktualisiert_ set
// neither property derives the other. With hsvGesetzt true, HsvColor is left as it is and only
// Color follows.
void ColorView::Uebernimm(Farbe farbe, const Hsv& hsv, bool hsvGesetzt) {
  {
    const base::Vorlaeufig f(aktualisiert_, true);
    meldungOffen_ = false;
    if (!hsvGesetzt)
      SetValue(HsvColorProperty, hsv);
    // Set after HsvColor, so code that reacts to the new Color already reads the matching HSV
    // value. FarbeGeaendert runs during this call and fills meldungOffen_ and meldungAlt_.
    SetValue(ColorProperty, farbe);
  }
  Verteile();
  // Stays false if Color ended up unchanged, for example when only the hue of a grey moved: the
  // parts are updated but no event is raised.
  if (meldungOffen_) {
    // Cleared before the event, so a listener that sets a colour again starts with clean state.
    // Color() is read back instead of using farbe, because coercion may have altered the alpha.
    meldungOffen_ = false;
    meldung_.Loese(colorChanged_, *this, meldungAlt_, Color());
  }
}

// Without a tab control the pages are shown together, so the page counts as active and is kept up
// to date.
bool ColorView::KanalseiteAktiv() const {
  return !reiter_ || reiter_->SelectedItem().get() == static_cast<VelmorObject*>(reiterSeiten_[1].get());
}

bool ColorView::PaletteseiteAktiv() const {
  return !reiter_ || reiter_->SelectedItem().get() == static_cast<VelmorObject*>(reiterSeiten_[2].get());
}

// Writes the current colour to the parts that exist. Setting a part makes it report a change, and
// verteilt_ makes the handlers ignore that report; the same flag turns a nested call into a no-op.
// Pages behind an unselected tab are skipped and catch up when the tab selection changes.
void ColorView::Verteile() {
  if (verteilt_)
    return;
  const base::Vorlaeufig f(verteilt_, true);
  // Both forms are read once up front, so all parts receive the same state.
  const Farbe farbe = Color();
  const Hsv hsv = HsvColor();
  if (spektrum_)
    spektrum_->SetHsvColor(hsv);
  if (dritter_)
    dritter_->SetHsvColor(hsv);
  if (alpha_)
    alpha_->SetHsvColor(hsv);
  if (vorschau_)
    vorschau_->Zeige(farbe, PreviousColor());
  // Gets no previous colour, unlike the preview above.
  if (farbfeld_)
    farbfeld_->Zeige(farbe, std::nullopt);
  if (KanalseiteAktiv()) {
    const ui::ColorModel modell = ColorModel();
    for (int i = 0; i < 4; ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (kanal_[k])
        kanal_[k]->SetHsvColor(hsv);
      if (zahl_[k]) {
        const double w = Farbrechnung::Lies(farbe, Kanal(modell, i), hsv);
        // std::clamp requires that the upper bound is not below the lower one. Taking the larger
        // of the two as the upper bound keeps the call defined even if a box has its maximum under
        // its minimum.
        zahl_[k]->SetValue(
            std::clamp(w, zahl_[k]->Minimum(), std::max(zahl_[k]->Minimum(), zahl_[k]->Maximum())));
      }
    }
    if (hex_) {
      char puffer[9];
      const int n = Farbrechnung::Hex(farbe, puffer, IsAlphaEnabled());
      // Built from the returned length, so the buffer needs no terminating zero.
      const std::string text(puffer, static_cast<std::size_t>(n));
      if (hex_->Text() != text)
        hex_->SetText(text);
      // The box now shows a valid colour, so an error left by an earlier unreadable entry no
      // longer applies.
      Validation::Setze(hex_.get(), std::nullopt);
    }
  }
  if (paletteListe_ && PaletteseiteAktiv()) {
    const std::int32_t eintraege = paletteListe_->Items().Count();
    // The palette and the list can differ in length for a moment, since SetPaletteColors replaces
    // the colours before the list is rebuilt. The shorter one limits the search, so the index
    // found exists in both.
    const std::size_t grenze = std::min(palette_.size(), static_cast<std::size_t>(std::max(eintraege, 0)));
    // Stays -1 when the colour is not in the palette, which clears the selection. Among equal
    // entries the first wins: for red, blue, red the colour red selects index 0.
    std::int32_t index = -1;
    for (std::size_t i = 0; i < grenze; ++i)
      if (palette_[i] == farbe) {
        index = static_cast<std::int32_t>(i);
        break;
      }
    if (paletteListe_->SelectedIndex() != index)
      paletteListe_->SetSelectedIndex(index);
  }
}

// ---- Teile ------------------------------------------------------------------------------------

IPipette* ColorView::Pipettendienst() const {
  EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(this);
  if (!eingabe || !eingabe->Pipette || !eingabe->Pipette->KannWaehlen())
    return nullptr;
  return eingabe->Pipette.get();
}

// Applies the visibility switches to the parts and then makes sure the selected tab is not a
// hidden one. The alpha parts need both alpha switches, and the pick button also needs a usable
// picker.
void ColorView::Sichtbarkeit() {
  const bool alpha = IsAlphaEnabled() && IsAlphaVisible();
  Zeige(alpha_.get(), alpha);
  Zeige(zeileAlpha_.get(), alpha);
  Zeige(zeileHex_.get(), IsHexInputVisible());
  Zeige(vorschau_.get(), IsColorPreviewVisible());
  const bool seiten[] = {IsColorSpectrumVisible(), IsColorComponentsVisible(), IsColorPaletteVisible()};
  for (std::size_t i = 0; i < 3; ++i) {
    Zeige(seiten_[i].get(), seiten[i]);
    Zeige(reiterSeiten_[i].get(), seiten[i]);
  }
  Zeige(pipette_.get(), IsEyedropperVisible() && Pipettendienst() != nullptr);
  if (!reiter_)
    return;
  const ObjektRef gewaehlt = reiter_->SelectedItem();
  const UIElement* tab = AlsElement(gewaehlt);
  // Ends the repeat call as well: selecting another tab below raises the selection event, whose
  // handler calls this method again and then finds a visible tab.
  if (!tab || tab->Visibility() == Visibility::Visible)
    return;
  const std::int32_t n = reiter_->Items().Count();
  for (std::int32_t i = 0; i < n; ++i) {
    const UIElement* e = AlsElement(reiter_->Items().Item(i));
    if (e && e->Visibility() == Visibility::Visible) {
      // The first visible tab in order takes over. If all tabs are hidden, the loop ends and the
      // selection stays as it was.
      reiter_->SetSelectedIndex(i);
      return;
    }
  }
}

void ColorView::Kanalzeilen() {
  {
    // New limits can push a box's old value into range and make it report a change. Without the
    // flag that number would be taken as user input for the new model and alter the colour. The
    // scope must close before Verteile, which returns at once while the flag is set.
    const base::Vorlaeufig f(verteilt_, true);
    const ui::ColorModel modell = ColorModel();
    for (int i = 0; i < 4; ++i) {
      const auto k = static_cast<std::size_t>(i);
      const ui::ColorComponent kanal = Kanal(modell, i);
      const std::string name = Kanalname(kanal);
      if (kanal_[k]) {
        kanal_[k]->SetColorComponent(kanal);
        kanal_[k]->AutomationDaten().SetName(name);
      }
      if (zahl_[k]) {
        const auto [minimum, maximum] = Farbrechnung::Bereich(kanal);
        zahl_[k]->SetMinimum(minimum);
        zahl_[k]->SetMaximum(maximum);
        zahl_[k]->AutomationDaten().SetName(name);
      }
      if (name_[k])
        name_[k]->SetText(name);
    }
  }
  Verteile();
}

void ColorView::Spektrumeinstellung() {
  const ui::ColorSpectrumComponents achsen = ColorSpectrumComponents();
  if (spektrum_) {
    spektrum_->SetComponents(achsen);
    spektrum_->SetShape(ColorSpectrumShape());
  }
  if (dritter_) {
    // The extra slider gets the component that the spectrum does not cover: Value beside hue and
    // saturation, Saturation beside hue and value, otherwise Hue.
    const ui::ColorComponent kanal =
        achsen == ui::ColorSpectrumComponents::HueSaturation ? ColorComponent::Value
        : achsen == ui::ColorSpectrumComponents::HueValue    ? ColorComponent::Saturation
                                                             : ColorComponent::Hue;
    dritter_->SetColorComponent(kanal);
    dritter_->AutomationDaten().SetName(Kanalname(kanal));
  }
}

// Copies the colours. A null pointer empties the palette and does not restore the standard one.
// Colours beyond kMaxPalette are dropped and reported to the application, while the rest are still
// used.
void ColorView::SetPaletteColors(const std::vector<Farbe>* farben) {
  PruefeZugriff();
  palette_.clear();
  if (farben) {
    palette_.assign(farben->begin(),
                    farben->begin() + static_cast<std::ptrdiff_t>(std::min(farben->size(), kMaxPalette)));
    if (farben->size() > kMaxPalette)
      Anwendung::Melde(std::make_exception_ptr(base::ArgumentFehler(
          "Die Palette hat mehr als " + std::to_string(kMaxPalette) + " Farben; die weiteren bleiben weg.",
          "PaletteColors")));
  }
  PaletteNeu();
}

// Rebuilds panel and entries from palette_, one entry per colour in the same order, because the
// selection handler uses the list index as the palette index.
void ColorView::PaletteNeu() {
  if (!paletteListe_)
    return;
  const std::int32_t spalten = PaletteColumnCount();
  // The column count is captured by value, so each new count needs a new panel template.
  paletteListe_->SetItemsPanel(std::make_shared<ItemsPanelTemplate>([spalten]() -> Ref<Panel> {
    auto raster = Neu<UniformGrid>();
    raster->SetColumns(spalten);
    return raster;
  }));
  {
    const base::Vorlaeufig f(verteilt_, true);
    paletteListe_->Items().Clear();
    double abstand = 2;
    // A missing or non-finite theme value falls back to 2, so it cannot reach the layout.
    if (!SucheRessource(*this, ThemeMasse::FarbfeldAbstand, abstand) || !std::isfinite(abstand))
      abstand = 2;
    // The spacing is limited to 0 to 32 and halved, since two neighbouring entries each add their
    // own side. A value of 2 gives 1 per side and a gap of 2; 100 is cut to 32 and gives 16.
    const double rand = std::min(std::max(abstand, 0.0), 32.0) / 2;
    for (const Farbe farbe : palette_) {
      auto eintrag = Neu<ListBoxItem>();
      eintrag->SetPadding(Thickness{rand, rand, rand, rand});
      eintrag->SetContent(Ref<VelmorObject>(Neu<Farbkachel>(farbe)));
      eintrag->AutomationDaten().SetName(Farbpalette::Beschreibung(farbe));
      paletteListe_->Items().Add(eintrag);
    }
  }
  // Clearing the list dropped its selection, so the entry for the current colour is selected again
  // here, after the flag has been released.
  Verteile();
}

// Takes over the typed text. If it cannot be read, the colour and the text stay and the box is
// marked with an error. On success the update writes the text back in its standard form.
void ColorView::LiesHex() {
  if (!hex_)
    return;
  const std::string text = Beschnitten(hex_->Text());
  const bool mitRaute = !text.empty() && text[0] == '#';
  Farbe farbe;
  // The limit of nine counts the '#' even if it was not typed: "FF8800" counts as 7 and goes on to
  // the parser, while nine digits without '#' count as 10 and are refused.
  if (text.empty() || text.size() + (mitRaute ? 0 : 1) > 9 ||
      !Farbe::TryParse(mitRaute ? text : "#" + text, farbe)) {
    Validation::Setze(hex_.get(), Text(Standardtext::FarbeUnlesbar));
    return;
  }
  Validation::Setze(hex_.get(), std::nullopt);
  const Hsv jetzt = HsvColor();
  Uebernimm(farbe, Farbrechnung::Mitgenommen(farbe, jetzt.H, jetzt.S), false);
}

// Starts a screen pick and suspends until it ends. A call during a running pick, or without a
// picker, returns without effect.
base::Aufgabe<void> ColorView::WaehleVomBildschirmAsync() {
  PruefeZugriff();
  IPipette* dienst = Pipettendienst();
  if (!dienst || beschaeftigt_)
    co_return;
  // This reference keeps the view alive while the coroutine is suspended. The button is held
  // separately because a new template may replace pipette_ in the meantime, and the one disabled
  // here must be enabled again.
  const Ref<ColorView> selbst = std::static_pointer_cast<ColorView>(shared_from_this());
  const Ref<Button> knopf = pipette_;
  beschaeftigt_ = true;
  if (knopf)
    knopf->SetIsEnabled(false);
  std::optional<Farbe> farbe;
  std::exception_ptr fehler;
  try {
    // A default stop token has no source, so this side never requests a stop. A pick cancelled
    // elsewhere arrives as AbgebrochenFehler and leaves the colour unchanged.
    farbe = co_await dienst->WaehleAsync(std::stop_token());
  } catch (const base::AbgebrochenFehler&) {
  } catch (...) {
    // Kept for later so that the busy flag and the button are restored before the error is passed
    // on.
    fehler = std::current_exception();
  }
  selbst->beschaeftigt_ = false;
  if (knopf)
    knopf->SetIsEnabled(true);
  if (farbe) {
    // The alpha of the picked value is replaced by 255, so a screen pick gives an opaque colour.
    const Farbe deckend{255, farbe->R, farbe->G, farbe->B};
    const Hsv jetzt = selbst->HsvColor();
    selbst->Uebernimm(deckend, Farbrechnung::Mitgenommen(deckend, jetzt.H, jetzt.S), false);
  }
  // The error is thrown on only if the application does not take it.
  if (fehler && !Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

template <class T, class F>
void ColorView::Haenge(const Ref<UIElement>& ziel, const RoutedEvent<T>* ereignis, F&& f) {
  if (!ziel)
    return;
  RoutedEventHandler<T> handler(std::forward<F>(f));
  ziel->AddHandler(static_cast<const RoutedEvent<>*>(ereignis), handler);
  routen_.push_back(Routenhandler{ziel, ereignis, handler});
}

// Detaches everything the previous template was connected to. It works from its own records, not
// from the part fields, and skips targets that no longer exist.
void ColorView::Abmelden() {
  for (base::Abonnement& a : abos_)
    a.Beende();
  abos_.clear();
  for (const Routenhandler& r : routen_)
    if (const Ref<UIElement> ziel = r.Ziel.lock())
      ziel->RemoveHandler(r.Ereignis, r.Handler);
  routen_.clear();
}

void ColorView::OnApplyTemplate() {
  Control::OnApplyTemplate();
  // Has to come before the new connections, since it clears both lists. Otherwise parts of the old
  // template could go on changing the colour.
  Abmelden();
  spektrum_ = GetTemplateChild<ColorSpectrum>("PART_Spektrum");
  dritter_ = GetTemplateChild<ColorSlider>("PART_Dritter");
  alpha_ = GetTemplateChild<ColorSlider>("PART_AlphaFlaeche");
  for (std::size_t i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    kanal_[i] = GetTemplateChild<ColorSlider>("PART_Kanal" + n);
    zahl_[i] = GetTemplateChild<NumericUpDown>("PART_Zahl" + n);
    name_[i] = GetTemplateChild<TextBlock>("PART_Name" + n);
  }
  hex_ = GetTemplateChild<TextBox>("PART_Hex");
  paletteListe_ = GetTemplateChild<ListBox>("PART_Palette");
  // Missing in the stacked layout; the null pointer is what makes all pages count as active.
  reiter_ = GetTemplateChild<TabControl>("PART_Reiter");
  vorschau_ = GetTemplateChild<Farbfeld>("PART_Vorschau");
  // Baue does not create this part, so it stays null with the standard template.
  farbfeld_ = GetTemplateChild<Farbfeld>("PART_Farbfeld");
  seiten_ = {GetTemplateChild<UIElement>("PART_TeilFlaeche"), GetTemplateChild<UIElement>("PART_TeilKanaele"),
             GetTemplateChild<UIElement>("PART_TeilPalette")};
  zeileAlpha_ = GetTemplateChild<UIElement>("PART_ZeileAlpha");
  zeileHex_ = GetTemplateChild<UIElement>("PART_ZeileHex");
  reiterSeiten_ = {GetTemplateChild<TabItem>("PART_ReiterFlaeche"),
                   GetTemplateChild<TabItem>("PART_ReiterKanaele"),
                   GetTemplateChild<TabItem>("PART_ReiterPalette")};
  pipette_ = GetTemplateChild<Button>("PART_Pipette");

  // Die Teile halten die Ansicht nur schwach, sonst hielte sie sich über ihre Vorlage selbst.
  const Schwach<ColorView> schwach = std::static_pointer_cast<ColorView>(shared_from_this());
  const auto vonTeil = [schwach](auto* teil) {
    return [schwach, teil](VelmorObject&, const ColorChangedEventArgs& a) {
      const Ref<ColorView> v = schwach.lock();
      // The HSV value is read from the part instead of being computed from NewColor, so a hue
      // chosen on a grey or black colour is kept.
      if (v && !v->verteilt_)
        v->Uebernimm(a.NewColor, teil->HsvColor(), false);
    };
  };
  if (spektrum_)
    abos_.push_back(spektrum_->ColorChanged().Abonniere(vonTeil(spektrum_.get())));
  for (ColorSlider* regler :
       {dritter_.get(), alpha_.get(), kanal_[0].get(), kanal_[1].get(), kanal_[2].get(), kanal_[3].get()})
    if (regler)
      abos_.push_back(regler->ColorChanged().Abonniere(vonTeil(regler)));
  for (int i = 0; i < 4; ++i)
    if (const Ref<NumericUpDown>& zahl = zahl_[static_cast<std::size_t>(i)])
      abos_.push_back(zahl->ValueChanged().Abonniere([schwach, i](VelmorObject&, const WertGeaendertArgs& a) {
        const Ref<ColorView> v = schwach.lock();
        if (!v || v->verteilt_)
          return;
        // The model is read when the event arrives, so the same subscription serves both models
        // after a switch.
        const auto [farbe, hsv] =
            Farbrechnung::Setze(v->Color(), Kanal(v->ColorModel(), i), v->HsvColor(), a.NeuerWert);
        v->Uebernimm(farbe, hsv, false);
      }));
  Haenge(paletteListe_, Selector::SelectionChangedEvent,
         [schwach](VelmorObject&, SelectionChangedEventArgs& e) {
           const Ref<ColorView> v = schwach.lock();
           // The source check ignores selection events that come from another element and only
           // pass through the list.
           if (!v || v->verteilt_ || e.Source.get() != static_cast<VelmorObject*>(v->paletteListe_.get()))
             return;
           const std::int32_t i = v->paletteListe_->SelectedIndex();
           if (i < 0 || static_cast<std::size_t>(i) >= v->palette_.size())
             return;
           const Farbe farbe = v->palette_[static_cast<std::size_t>(i)];
           const Hsv jetzt = v->HsvColor();
           v->Uebernimm(farbe, Farbrechnung::Mitgenommen(farbe, jetzt.H, jetzt.S), false);
         });
  // Also sees selection events from the palette list inside its page, which the source check
  // filters out. There is no test of verteilt_, because a newly shown page was skipped by earlier
  // updates and has to be filled now.
  Haenge(reiter_, Selector::SelectionChangedEvent, [schwach](VelmorObject&, SelectionChangedEventArgs& e) {
    const Ref<ColorView> v = schwach.lock();
    if (!v || e.Source.get() != static_cast<VelmorObject*>(v->reiter_.get()))
      return;
    v->Sichtbarkeit();
    v->Verteile();
  });
  Haenge(hex_, TextBoxBase::EingabeaktionAusgeloestEvent, [schwach](VelmorObject&, EingabeaktionEventArgs&) {
    if (const Ref<ColorView> v = schwach.lock())
      v->LiesHex();
  });
  Haenge(hex_, UIElement::LostFocusEvent, [schwach](VelmorObject&, RoutedEventArgs& e) {
    const Ref<ColorView> v = schwach.lock();
    // Only the box itself counts, not an element inside it that loses the focus.
    if (v && e.Source.get() == static_cast<VelmorObject*>(v->hex_.get()))
      v->LiesHex();
  });
  Haenge(pipette_, ButtonBase::ClickEvent, [schwach](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<ColorView> v = schwach.lock())
      v->WaehleVomBildschirmAsync();
  });

  if (spektrum_)
    spektrum_->AutomationDaten().SetName(Text(Standardtext::Farbflaeche));
  if (alpha_)
    alpha_->AutomationDaten().SetName(Text(Standardtext::Deckkraft));
  if (hex_)
    hex_->AutomationDaten().SetName(Text(Standardtext::Hexwert));
  if (paletteListe_)
    paletteListe_->AutomationDaten().SetName(Text(Standardtext::Farbpalette));
  if (vorschau_)
    vorschau_->AutomationDaten().SetName(Text(Standardtext::Vorschau));
  if (pipette_) {
    pipette_->AutomationDaten().SetName(Text(Standardtext::Pipette));
    ToolTipService::SetToolTip(pipette_.get(), Text(Standardtext::Pipette));
  }
  // The order matters: components and limits are set before values are written, and the visible
  // tab is settled before Verteile decides which pages to fill. The last two calls each end with
  // Verteile, so the parts start with the current colour.
  Spektrumeinstellung();
  Sichtbarkeit();
  Kanalzeilen();
  PaletteNeu();
}

// ---- Vorlage ----------------------------------------------------------------------------------

Ref<FrameworkElement> ColorView::Baue(ColorView& ansicht, VorlagenKontext& k) {
  // Unten: Pipette rechts, Vorschau im Rest.
  auto leiste = Neu<DockPanel>();
  DockPanel::SetDock(leiste.get(), Dock::Bottom);
  auto pipette = k.Teil("PART_Pipette", Neu<Button>());
  auto bild = Neu<PathIcon>();
  bild->SetData(Pipettenbild());
  bild->SetWidth(16);
  bild->SetHeight(16);
  pipette->SetContent(Ref<VelmorObject>(bild));
  pipette->SetMargin(Thickness{8, 12, 0, 0});
  pipette->SetVerticalAlignment(VerticalAlignment::Bottom);
  DockPanel::SetDock(pipette.get(), Dock::Right);
  // Added before the preview, which takes the remaining width, including the button's share when
  // the button is collapsed.
  leiste->FuegeHinzu(pipette);
  auto vorschau = k.Teil("PART_Vorschau", Neu<Farbfeld>());
  vorschau->SetHeight(28);
  vorschau->SetMargin(Thickness{0, 12, 0, 0});
  leiste->FuegeHinzu(vorschau);

  // Die Seite der Fläche.
  auto flaeche = k.Teil("PART_TeilFlaeche", Neu<Grid>());
  flaeche->ColumnDefinitions().Add(Spalte(GridLength::Star(1)));
  flaeche->ColumnDefinitions().Add(Spalte(GridLength::Auto()));
  flaeche->ColumnDefinitions().Add(Spalte(GridLength::Auto()));
  auto spektrum = k.Teil("PART_Spektrum", Neu<ColorSpectrum>());
  spektrum->SetHeight(200);
  spektrum->SetValue(FrameworkElement::MinWidthProperty, 120.0);
  flaeche->FuegeHinzu(spektrum);
  auto dritter = k.Teil("PART_Dritter", Neu<ColorSlider>());
  dritter->SetOrientation(Orientation::Vertical);
  dritter->SetMargin(Thickness{12, 0, 0, 0});
  Grid::SetColumn(dritter.get(), 1);
  flaeche->FuegeHinzu(dritter);
  auto alpha = k.Teil("PART_AlphaFlaeche", Neu<ColorSlider>());
  alpha->SetOrientation(Orientation::Vertical);
  // Fixed here because this slider always edits alpha, while the component of the one before it
  // depends on the spectrum axes.
  alpha->SetColorComponent(ColorComponent::Alpha);
  alpha->SetMargin(Thickness{8, 0, 0, 0});
  Grid::SetColumn(alpha.get(), 2);
  flaeche->FuegeHinzu(alpha);

  // Die Seite der Kanäle.
  auto kanaele = k.Teil("PART_TeilKanaele", Neu<StackPanel>());
  kanaele->SetSpacing(8);
  for (int i = 0; i < 4; ++i) {
    const std::string n = std::to_string(i);
    auto zeile = Neu<Grid>();
    zeile->ColumnDefinitions().Add(Spalte(GridLength::Pixel(88)));
    zeile->ColumnDefinitions().Add(Spalte(GridLength::Star(1)));
    zeile->ColumnDefinitions().Add(Spalte(GridLength::Auto()));
    auto name = k.Teil("PART_Name" + n, Neu<TextBlock>());
    name->SetVerticalAlignment(VerticalAlignment::Center);
    zeile->FuegeHinzu(name);
    auto regler = k.Teil("PART_Kanal" + n, Neu<ColorSlider>());
    regler->SetVerticalAlignment(VerticalAlignment::Center);
    Grid::SetColumn(regler.get(), 1);
    zeile->FuegeHinzu(regler);
    auto zahl = k.Teil("PART_Zahl" + n, Neu<NumericUpDown>());
    zahl->SetWidth(112);
    zahl->SetMargin(Thickness{8, 0, 0, 0});
    Grid::SetColumn(zahl.get(), 2);
    zeile->FuegeHinzu(zahl);
    if (i == 3)
      k.Teil("PART_ZeileAlpha", zeile);
    kanaele->FuegeHinzu(zeile);
  }
  auto hexZeile = k.Teil("PART_ZeileHex", Neu<Grid>());
  hexZeile->ColumnDefinitions().Add(Spalte(GridLength::Pixel(88)));
  hexZeile->ColumnDefinitions().Add(Spalte(GridLength::Star(1)));
  auto hexName = Neu<TextBlock>();
  hexName->SetText(Text(Standardtext::Hexwert));
  hexName->SetVerticalAlignment(VerticalAlignment::Center);
  hexZeile->FuegeHinzu(hexName);
  auto hex = k.Teil("PART_Hex", Neu<TextBox>());
  // Longer than the nine characters LiesHex accepts, which leaves room for white space that is
  // trimmed later.
  hex->SetMaxLength(16);
  Grid::SetColumn(hex.get(), 1);
  hexZeile->FuegeHinzu(hex);
  kanaele->FuegeHinzu(hexZeile);

  // Die Seite der Palette.
  auto palette = k.Teil("PART_TeilPalette", Neu<ListBox>());
  // The list is its own page and carries both names: one for showing and hiding it, the other for
  // its entries.
  k.Teil("PART_Palette", palette);
  palette->SetValue(FrameworkElement::MaxHeightProperty, 300.0);

  auto wurzel = Neu<DockPanel>();
  // The bar is docked to the bottom and goes in first, so the pages added after it fill the
  // remaining space.
  wurzel->FuegeHinzu(leiste);
  if (ansicht.Layout() == ColorViewLayout::Stacked) {
    auto stapel = Neu<StackPanel>();
    stapel->SetSpacing(16);
    stapel->FuegeHinzu(flaeche);
    stapel->FuegeHinzu(kanaele);
    stapel->FuegeHinzu(palette);
    wurzel->FuegeHinzu(stapel);
  } else {
    auto reiter = k.Teil("PART_Reiter", Neu<TabControl>());
    const std::pair<const char*, Standardtext> koepfe[] = {{"PART_ReiterFlaeche", Standardtext::Farbflaeche},
                                                           {"PART_ReiterKanaele", Standardtext::Farbkanaele},
                                                           {"PART_ReiterPalette", Standardtext::Farbpalette}};
    // Same order as koepfe, since both are read with one index. It also matches the order in which
    // Sichtbarkeit lists its switches.
    const Ref<UIElement> seiten[] = {flaeche, kanaele, palette};
    for (std::size_t i = 0; i < 3; ++i) {
      auto tab = k.Teil(koepfe[i].first, Neu<TabItem>());
      tab->SetHeader(Text(koepfe[i].second));
      tab->SetContent(Ref<VelmorObject>(seiten[i]));
      reiter->Items().Add(tab);
    }
    // Only a starting point: if the first page is switched off, Sichtbarkeit moves the selection
    // on to the next visible tab.
    reiter->SetSelectedIndex(0);
    wurzel->FuegeHinzu(reiter);
  }
  return wurzel;
}

ControlTemplateRef ColorView::StandardVorlage() const {
  // One template object serves all views; the differences in layout arise because Baue is given
  // the particular view.
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<ColorView>(&ColorView::Baue);
  return vorlage;
}

Ref<AutomationPeer> ColorView::OnCreateAutomationPeer() {
  // An empty hook, or a builder that returns null, leads to the general element peer.
  if (const Peerbauer& bauer = PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this))
      return peer;
  return std::make_shared<UIElementAutomationPeer>(this);
}

}  // namespace velmor::ui
