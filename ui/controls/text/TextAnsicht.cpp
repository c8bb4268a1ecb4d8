/*
 * Sets, measures and draws the text of an edit box, with the caret as a child element of its own.
 * Measuring and arranging both go through Setze, which formats again only when one of its inputs
 * differs; caret placement, selection shape and drawing then read that one kept layout. Drawing
 * remembers the vertical band it covered, and scrolling asks for a new drawing only once the
 * visible part leaves that band. The box is held as a plain pointer that can become null; the next
 * Setze then drops the layout, and nothing more is drawn.
 */
#include "ui/controls/text/TextAnsicht.h"

#include <algorithm>
#include <cmath>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathBuilder.h"
#include "ui/controls/text/TextBoxBase.h"
#include "ui/controls/text/TextElement.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

namespace {

// NaN never equals itself, so two NaN widths need their own test; otherwise they would count as a
// change and force a new formatting.
bool GleicheBreite(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

// Ein Schlüssel, dessen Wert den falschen Typ hat, zählt wie ein fehlender.
bool SucheFarbe(const FrameworkElement& element, const RessourcenSchluessel<PinselRef>& schluessel,
                PinselRef& wert) {
  // A resource that is found but holds an empty brush also counts as missing, so callers move on
  // to their fallback.
  try {
    return element.TryFindResource(&schluessel, wert) && wert;
  } catch (const UmwandlungsFehler&) {
    wert = nullptr;
    return false;
  }
}

// The argument only selects between two shared brushes: 0xFFFFFFFF gives white, every other value
// the blue one. It does not build a brush of that colour.
const PinselRef& Eingebaut(std::uint32_t argb) {
  static const PinselRef auswahl =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 0x00, 0x78, 0xD4));
  static const PinselRef weiss =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 0xFF, 0xFF, 0xFF));
  return argb == 0xFFFFFFFFu ? weiss : auswahl;
}

// Setze and AktuellesLayout return references, so the empty answer needs an object that outlives
// the call.
const std::shared_ptr<text::TextLayout> kKeinLayout;

}  // namespace

const Typ& TextAnsicht::KlassenTyp() {
  static const Typ t("TextAnsicht", &FrameworkElement::KlassenTyp(), &TextAnsicht::Einrichten);
  return t;
}

const Typ& TextAnsicht::CaretStrich::KlassenTyp() {
  static const Typ t("CaretStrich", &FrameworkElement::KlassenTyp(), &CaretStrich::Einrichten);
  return t;
}

void TextAnsicht::Einrichten() {
  CaretStrich::KlassenTyp().StelleInitialisiert();
}

void TextAnsicht::CaretStrich::OnRender(graphics::DrawingContext& kontext) {
  // Only the size of the final position matters here: drawing is in the element's own coordinates
  // and starts at 0,0. The empty rectangle CaretBei gives without a layout draws nothing.
  const graphics::Rect lage = Endlage();
  if (Pinsel && lage.Width > 0 && lage.Height > 0)
    kontext.DrawRectangle(Pinsel, nullptr, graphics::Rect{0, 0, lage.Width, lage.Height});
}

bool TextAnsicht::CaretStrich::HitTestCore(double, double) {
  return false;
}

// NaN marks that no width has been set yet; AktuellesLayout returns no layout until Setze has
// stored a real one.
TextAnsicht::TextAnsicht(TextBoxBase& besitzer) : besitzer_(&besitzer), layoutBreite_(NAN) {}

void TextAnsicht::NachDemBau() {
  FrameworkElement::NachDemBau();
  strich_ = Neu<CaretStrich>();
  AddVisualChild(strich_);
}

void TextAnsicht::LeereLayout() {
  // The width is kept on purpose: AktuellesLayout can set the text again for it as soon as a font
  // resolves.
  if (layout_)
    InvalidateVisual();
  layout_.reset();
  layoutText_.reset();
  layoutSchrift_.reset();
}

void TextAnsicht::SchreibrichtungGeaendert() {
  InvalidateMeasure();
  InvalidateVisual();
}

bool TextAnsicht::LinksBuendig(text::TextAusrichtung a) const {
  if (a == text::TextAusrichtung::Links)
    return true;
  // The start edge follows the direction of the box, not that of the view; the view's own
  // direction counts only after the box is gone.
  const FrameworkElement* quelle = besitzer_ ? static_cast<const FrameworkElement*>(besitzer_) : this;
  return a == text::TextAusrichtung::Anfang && quelle->FlowDirection() == ui::FlowDirection::LeftToRight;
}

const std::shared_ptr<text::TextLayout>& TextAnsicht::Setze(double breite) {
  if (!besitzer_) {
    LeereLayout();
    return kKeinLayout;
  }
  TextBoxBase& box = *besitzer_;
  // Jede Änderung von Schrift, Grösse, Bibliothek oder Ressourcen macht die Messung der Ansicht
  // ungültig (die Texteigenschaften erben bis hierher): solange sie gilt, bleiben Schrift und Grösse
  // des behaltenen Layouts, ohne sie neu zu lösen.
  const bool loesen = !layout_ || imMessen_ || MessungUngueltig();
  std::shared_ptr<text::Schrift> schrift = loesen ? TextElement::LoeseSchrift(&box) : layoutSchrift_;
  if (!schrift) {
    LeereLayout();
    return kKeinLayout;
  }
  std::shared_ptr<const std::u16string> text = box.AnzeigeText();
  if (!text) {
    // One shared empty string, because the comparison below is by pointer: a fresh empty string on
    // each call would never match and would format every time.
    static const auto leer = std::make_shared<const std::u16string>();
    text = leer;
  }
  const double groesse = loesen ? TextElement::WirksameGroesse(&box) : layoutGroesse_;
  const text::TextAusrichtung ausrichtung = box.TextAlignment();
  // Callers subtract 1 for the caret, so an offered width of 0 arrives as -1 and is raised to 0.
  const double w = breite < 0 ? 0 : breite;
  const bool rtl = box.FlowDirection() == ui::FlowDirection::RightToLeft;
  if (layout_ && text == layoutText_ && schrift == layoutSchrift_ && groesse == layoutGroesse_ &&
      GleicheBreite(w, layoutBreite_) && ausrichtung == layoutAusrichtung_ && rtl == layoutRechtsNachLinks_)
    return layout_;
  formatierer_.Bibliothek = TextElement::WirksameBibliothek(&box);
  formatierer_.RechtsNachLinks = rtl;
  layout_ = formatierer_.Formatiere(*text, schrift, ausrichtung, groesse, w);
  ++satzlaeufe_;
  layoutText_ = std::move(text);
  layoutSchrift_ = std::move(schrift);
  layoutGroesse_ = groesse;
  layoutBreite_ = w;
  layoutAusrichtung_ = ausrichtung;
  layoutRechtsNachLinks_ = rtl;
  InvalidateVisual();
  return layout_;
}

const std::shared_ptr<text::TextLayout>& TextAnsicht::AktuellesLayout() {
  if (std::isnan(layoutBreite_))
    return kKeinLayout;
  return Setze(layoutBreite_);
}

double TextAnsicht::ZeilenHoehe() const {
  if (!layout_ || layout_->Zeilen().empty())
    return 0;
  return layout_->Zeilen().front().Hoehe;
}

graphics::Rect TextAnsicht::CaretBei(int index) {
  const auto& layout = AktuellesLayout();
  if (!layout)
    return {};
  const int laenge = layout->Textlaenge();
  // The index is clamped to the text. The caret is one unit wide and centred on its position, but
  // never starts left of 0: position 10 covers 9.5 to 10.5, position 0 covers 0 to 1.
  graphics::Rect r = layout->Caret(std::clamp(index, 0, laenge < 0 ? 0 : laenge));
  r.X = std::max(0.0, r.X - 0.5);
  r.Width = 1;
  return r;
}

graphics::Size TextAnsicht::MeasureOverride(double breite, double) {
  const bool umbruch = besitzer_ && besitzer_->TextWrapping() == ui::TextWrapping::Wrap;
  imMessen_ = true;
  // Resets the flag on every way out, also when Setze throws; left set, it would make each later
  // Setze resolve the font again.
  struct Ende {
    bool& b;
    ~Ende() { b = false; }
  } ende{imMessen_};
  // One unit stays free for a caret behind the last character: 200 offered sets the wrapped text
  // at 199, and the return below adds the unit back.
  const auto& layout = Setze(umbruch ? breite - 1 : INFINITY);
  strich_->Measure(1, ZeilenHoehe());
  if (!layout)
    return {0, 0};
  return {layout->Breite() + 1, layout->Hoehe()};
}

graphics::Size TextAnsicht::ArrangeOverride(double breite, double hoehe) {
  const bool umbruch = besitzer_ && besitzer_->TextWrapping() == ui::TextWrapping::Wrap;
  const bool links = besitzer_ && LinksBuendig(besitzer_->TextAlignment());
  // Unwrapped text that is not left-bound needs a finite width to be aligned in, so it is
  // formatted again here after the endless width of measuring. Left-bound text uses the same
  // endless width in both passes and keeps its layout.
  Setze(umbruch || !links ? breite - 1 : INFINITY);
  // Must follow Setze, because CaretBei reads the layout for the width just stored.
  const graphics::Rect c = besitzer_ ? CaretBei(besitzer_->Puffer().Caret()) : graphics::Rect{};
  strich_->Arrange(c.X, c.Y, c.Width, c.Height);
  return {breite, hoehe};
}

const std::shared_ptr<graphics::PathGeometry>& TextAnsicht::AuswahlFlaeche() {
  // Der Anzeigetext kann kürzer sein als der Speicher (während Text und Speicher abgleichen).
  const TextPuffer& p = besitzer_->Puffer();
  // Needs both a layout and a box, which OnRender checks first. Both ends are cut to the layout:
  // with 5 characters, a selection from 3 of length 4 becomes 3 to 5.
  const int laenge = std::max(layout_->Textlaenge(), 0);
  const int von = std::min(p.AuswahlAnfang(), laenge);
  const int bis = std::min(p.AuswahlAnfang() + besitzer_->SelectionLength(), laenge);
  // The cache owns the layout it was built for, so a new layout cannot turn up at the same address
  // and be taken for the old one.
  if (layout_ == auswahlLayout_ && von == auswahlVon_ && bis == auswahlBis_)
    return auswahlgeometrie_;
  auswahlrechtecke_.clear();
  layout_->Auswahl(von, bis, &auswahlrechtecke_);
  auswahlgeometrie_.reset();
  if (!auswahlrechtecke_.empty()) {
    graphics::PathBuilder b;
    for (const graphics::Rect& r : auswahlrechtecke_)
      b.MoveTo(r.X, r.Y).LineTo(r.Right(), r.Y).LineTo(r.Right(), r.Bottom()).LineTo(r.X, r.Bottom()).Close();
    // All rectangles run in the same direction, so with the nonzero rule overlapping ones stay
    // filled instead of cancelling out.
    auswahlgeometrie_ = b.Build(graphics::FillRule::Nonzero);
  }
  auswahlLayout_ = layout_;
  auswahlVon_ = von;
  auswahlBis_ = bis;
  return auswahlgeometrie_;
}

void TextAnsicht::Unterstreiche(graphics::DrawingContext& kontext, const PinselRef& pinsel) {
  const auto [anfang, laenge] = besitzer_->KompositionsBereich();
  const int ende = std::max(layout_->Textlaenge(), 0);
  if (laenge <= 0 || anfang >= ende)
    return;
  hilfsrechtecke_.clear();
  layout_->Auswahl(anfang, std::min(anfang + laenge, ende), &hilfsrechtecke_);
  for (const graphics::Rect& r : hilfsrechtecke_)
    kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{r.X, r.Y + r.Height - 1, r.Width, 1});
}

std::pair<double, double> TextAnsicht::Sichtbereich() const {
  if (!Ausschnitt || !besitzer_)
    return {-INFINITY, INFINITY};
  const Ref<ScrollViewer>& traeger = besitzer_->Inhaltstraeger();
  // Offset and viewport only describe this view while it is itself the scrolled content; otherwise
  // no limit applies.
  if (!traeger || traeger->Content().get() != this)
    return {-INFINITY, INFINITY};
  const double sicht = traeger->Viewport().Height;
  const double oben = traeger->Offset().Y;
  if (!(sicht > 0) || !std::isfinite(oben))
    return {-INFINITY, INFINITY};
  // One viewport height of margin on each side: offset 300 and height 100 give the band 200 to
  // 500.
  return {oben - sicht, oben + 2 * sicht};
}

void TextAnsicht::PruefeSichtbereich() {
  if (!Ausschnitt || !besitzer_)
    return;
  const Ref<ScrollViewer>& traeger = besitzer_->Inhaltstraeger();
  if (!traeger || traeger->Content().get() != this)
    return;
  const double oben = traeger->Offset().Y, unten = oben + traeger->Viewport().Height;
  // With 200 to 500 drawn and a height of 100, offset 400 still fits and 401 redraws. An unlimited
  // band never triggers this.
  if (oben < gezeichnetOben_ || unten > gezeichnetUnten_)
    InvalidateVisual();
}

// Wie TextZeichner::DrawTextLayout, nur für die Zeilen im gezeichneten Bereich.
void TextAnsicht::ZeichneZeilen(graphics::DrawingContext& kontext, const PinselRef& pinsel) {
  if (std::isinf(gezeichnetOben_) && std::isinf(gezeichnetUnten_)) {
    text::TextZeichner::DrawTextLayout(&kontext, pinsel, layout_.get(), 0, 0);
    return;
  }
  for (const text::TextZeile& z : layout_->Zeilen()) {
    // Skips only lines wholly outside the band; a line that reaches into it is drawn in full.
    if (z.Y + z.Hoehe < gezeichnetOben_ || z.Y > gezeichnetUnten_)
      continue;
    const bool gepusht = text::TextZeichner::Zurueck(kontext, z.X, z.Breite);
    for (const text::GlyphenLauf& l : z.Laeufe)
      if (!l.Glyphen.empty())
        kontext.DrawGlyphRun(pinsel, l.AlsGlyphRun(z.X + l.X, z.Grundlinie));
    if (gepusht)
      kontext.Pop();
  }
}

void TextAnsicht::ZeichneText(graphics::DrawingContext& kontext, const PinselRef& pinsel) {
  PinselRef gedaempft;
  const int laenge = layout_->Textlaenge();
  // Each stretch below draws the whole layout again under a clip, so the cost grows with stretches
  // times text length. Longer texts, or a missing colour, are drawn in one colour.
  if (besitzer_->HatGedaempfte() && laenge <= kMaxGedaempft &&
      SucheFarbe(*besitzer_, TextBoxBase::PlatzhalterSchluessel(), gedaempft)) {
    // Splits the text into stretches of equal dimming: five characters with 2 and 3 dimmed give 0
    // to 2, 2 to 4 and 4 to 5.
    for (int anfang = 0; anfang < laenge;) {
      const bool dunkel = besitzer_->IstGedaempft(anfang);
      int ende = anfang + 1;
      while (ende < laenge && besitzer_->IstGedaempft(ende) == dunkel)
        ++ende;
      hilfsrechtecke_.clear();
      layout_->Auswahl(anfang, ende, &hilfsrechtecke_);
      for (const graphics::Rect& r : hilfsrechtecke_) {
        kontext.PushClip(r);
        text::TextZeichner::DrawTextLayout(&kontext, dunkel ? gedaempft : pinsel, layout_.get(), 0, 0);
        kontext.Pop();
      }
      anfang = ende;
    }
    return;
  }
  ZeichneZeilen(kontext, pinsel);
}

void TextAnsicht::OnRender(graphics::DrawingContext& kontext) {
  zeichneteMarken_ = false;
  // Set to unlimited before the early return, so that scrolling an empty view asks for no redraw.
  gezeichnetOben_ = -INFINITY;
  gezeichnetUnten_ = INFINITY;
  if (!layout_ || !besitzer_)
    return;
  std::tie(gezeichnetOben_, gezeichnetUnten_) = Sichtbereich();
  TextBoxBase& box = *besitzer_;
  const PinselRef text = TextElement::WirksamerVordergrund(&box);
  PinselRef caret = box.CaretBrush();
  // The brush of the box comes first, then the resource, then the text colour.
  if (!caret && !SucheFarbe(box, TextBoxBase::CaretSchluessel(), caret))
    caret = text;
  if (caret != strich_->Pinsel) {
    strich_->Pinsel = caret;
    strich_->InvalidateVisual();
  }
  std::shared_ptr<graphics::PathGeometry> flaeche;
  if (box.GetValue(UIElement::IsFocusedProperty) && box.SelectionLength() > 0)
    flaeche = AuswahlFlaeche();
  zeichneteMarken_ = flaeche || box.KompositionsBereich().second > 0;
  Unterstreiche(kontext, text);
  if (!flaeche) {
    ZeichneText(kontext, text);
    return;
  }
  PinselRef auswahl = box.SelectionBrush();
  if (!auswahl && !SucheFarbe(box, TextBoxBase::AuswahlSchluessel(), auswahl))
    auswahl = Eingebaut(0xFF0078D4u);
  kontext.DrawGeometry(auswahl, nullptr, flaeche);
  ZeichneText(kontext, text);
  PinselRef gewaehlt;
  if (!SucheFarbe(box, TextBoxBase::AuswahlTextSchluessel(), gewaehlt))
    gewaehlt = Eingebaut(0xFFFFFFFFu);
  // The selected text is drawn over the normal text, clipped to the selection shape, so glyphs
  // that cross its edge change colour exactly there.
  kontext.PushClip(flaeche);
  ZeichneZeilen(kontext, gewaehlt);
  kontext.Pop();
}

}  // namespace velmor::ui
