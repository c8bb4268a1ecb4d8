/*
 * Offers a stateful drawing surface over a DrawingContext: setters change the current state, and
 * drawing calls read it. Speichere and StelleWiederHer keep a stack of states, each stored with
 * the number of transforms and clips pushed so far, so that restoring can pop the context back to
 * the same depth. Every drawing call runs through Mit, which decides whether its kind is visible
 * and applies the combined opacity. The pen is cached and must be dropped whenever stroke brush or
 * width changes. Abwickeln has to run at the end to balance the pushes that are still open.
 */
#include "ui/controls/basic/Zeichenleinwand.h"

#include <cmath>
#include <limits>
#include <string>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "graphics/DrawingContext.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/controls/text/TextElement.h"

namespace velmor::ui {

namespace {

const PinselRef& Schwarz() {
  static const PinselRef pinsel =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 0));
  return pinsel;
}

std::string Zahl(double w) {
  return std::to_string(w);
}

}  // namespace

Zeichenleinwand::Zeichenleinwand(const FrameworkElement& element, graphics::DrawingContext& kontext)
    : element_(element), kontext_(kontext) {
  zustand_.Fuellung = zustand_.Strich = zustand_.Textfarbe = Schwarz();
}

// Saves the state together with the current push depth. The limit is checked first, so a refused
// call leaves the stack as it was.
void Zeichenleinwand::Speichere() {
  if (stapel_.size() >= kMaxGespeichert)
    throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(kMaxGespeichert) +
                                          " Zustände der Zeichenleinwand sind gespeichert.");
  stapel_.push_back({zustand_, pushes_});
}

bool Zeichenleinwand::StelleWiederHer() {
  if (stapel_.empty())
    return false;
  Ablage& oben = stapel_.back();
  // Only pushes made since the matching Speichere are undone: saved at depth 2 and now at 5, three
  // are popped.
  for (; pushes_ > oben.pushes; --pushes_)
    kontext_.Pop();
  // This comparison must come before the move below, which empties the saved brush. The cached pen
  // survives if brush and width are the same in both states.
  if (oben.zustand.Strich != zustand_.Strich || oben.zustand.Strichbreite != zustand_.Strichbreite)
    stift_.reset();
  zustand_ = std::move(oben.zustand);
  stapel_.pop_back();
  return true;
}

// Also pops transforms and clips made without any Speichere. Saved states are discarded, not
// restored, so the current brushes and sizes stay as they are.
void Zeichenleinwand::Abwickeln() noexcept {
  for (; pushes_ > 0; --pushes_)
    kontext_.Pop();
  stapel_.clear();
}

// Called after the context has accepted a push. If that push throws, the counter is unchanged and
// no surplus Pop follows later.
void Zeichenleinwand::Pushe() {
  ++pushes_;
}

void Zeichenleinwand::Verschiebe(double dx, double dy) {
  Transformiere(graphics::Matrix::CreateTranslation(dx, dy));
}

void Zeichenleinwand::Skaliere(double sx, double sy) {
  Transformiere(graphics::Matrix::CreateScale(sx, sy));
}

void Zeichenleinwand::Drehe(double grad) {
  Transformiere(graphics::Matrix::CreateRotation(grad));
}

void Zeichenleinwand::Transformiere(const graphics::Matrix& matrix) {
  kontext_.PushTransform(matrix);
  Pushe();
}

void Zeichenleinwand::Beschneide(const graphics::Rect& rechteck) {
  kontext_.PushClip(rechteck);
  Pushe();
}

void Zeichenleinwand::SetzeFuellung(PinselRef pinsel) {
  zustand_.Fuellung = std::move(pinsel);
}

void Zeichenleinwand::SetzeStrich(PinselRef pinsel) {
  // Compared before the move, while both brushes are still intact; setting the same brush again
  // keeps the pen.
  if (pinsel != zustand_.Strich)
    stift_.reset();
  zustand_.Strich = std::move(pinsel);
}

void Zeichenleinwand::SetzeTextfarbe(PinselRef pinsel) {
  zustand_.Textfarbe = std::move(pinsel);
}

void Zeichenleinwand::SetzeStrichbreite(double breite) {
  if (!std::isfinite(breite) || breite < 0)
    throw base::ArgumentFehler("Die Strichbreite „" + Zahl(breite) + "“ muss endlich und nicht negativ sein.",
                               "breite");
  if (breite != zustand_.Strichbreite)
    stift_.reset();
  zustand_.Strichbreite = breite;
}

void Zeichenleinwand::SetzeSchriftgroesse(double groesse) {
  // The upper bound itself is allowed; zero, negative values, NaN and infinity are refused before
  // the state changes.
  if (!std::isfinite(groesse) || !(groesse > 0) || groesse > 1e6)
    throw base::ArgumentFehler(
        "Die Schriftgrösse „" + Zahl(groesse) + "“ muss endlich, grösser als 0 und höchstens 1000000 sein.",
        "groesse");
  zustand_.Schriftgroesse = groesse;
}

void Zeichenleinwand::SetzeDeckkraft(double deckkraft) {
  // NaN would pass both comparisons below and be stored, so it is refused here. Everything else is
  // clamped, so 1.5 and positive infinity both become 1.
  if (std::isnan(deckkraft))
    throw base::ArgumentFehler("Die Deckkraft muss eine Zahl sein.", "deckkraft");
  zustand_.Deckkraft = deckkraft < 0 ? 0 : deckkraft > 1 ? 1 : deckkraft;
}

void Zeichenleinwand::SetzeDeckung(std::int32_t deckung) {
  if (deckung < 0 || deckung > 255)
    throw base::ArgumentFehler(
        "Die Deckung „" + std::to_string(deckung) + "“ liegt nicht zwischen 0 und 255.", "deckung");
  zustand_.Deckung = deckung;
}

// Replaces all five switches at once; a kind that is switched off is skipped by Mit.
void Zeichenleinwand::SetzeArten(bool flaechen, bool umrisse, bool linien, bool texte, bool bilder) {
  const auto an = [](bool w) { return w ? kAn : std::uint8_t(0); };
  zustand_.Flaechen = an(flaechen);
  zustand_.Umrisse = an(umrisse);
  zustand_.Linien = an(linien);
  zustand_.Texte = an(texte);
  zustand_.Bilder = an(bilder);
}

// Both factors multiply: a Deckkraft of 0.5 with a Deckung of 51 gives 0.5 * 0.2 = 0.1.
double Zeichenleinwand::Wirksam() const noexcept {
  return zustand_.Deckkraft * (zustand_.Deckung / 255.0);
}

// Runs the drawing function only if its kind is on and something would be visible. At full opacity
// no opacity layer is pushed. Otherwise the layer is popped on both exits, including when the
// function throws; it is balanced here and therefore not counted in pushes_.
template <class F>
void Zeichenleinwand::Mit(std::uint8_t art, F&& zeichne) {
  if (!art)
    return;
  const double deckkraft = Wirksam();
  if (!(deckkraft > 0))
    return;
  if (deckkraft >= 1) {
    zeichne();
    return;
  }
  kontext_.PushOpacity(deckkraft);
  try {
    zeichne();
  } catch (...) {
    kontext_.Pop();
    throw;
  }
  kontext_.Pop();
}

// Builds the pen on first use after a reset. Without a stroke brush it returns an empty pointer,
// which ZeichnePfad checks for and the other outline calls pass on.
const std::shared_ptr<graphics::Pen>& Zeichenleinwand::Stift() {
  if (!stift_ && zustand_.Strich)
    stift_ = std::make_shared<graphics::Pen>(zustand_.Strich, zustand_.Strichbreite);
  return stift_;
}

void Zeichenleinwand::FuelleRechteck(double x, double y, double breite, double hoehe) {
  Mit(zustand_.Flaechen, [&] { kontext_.DrawRectangle(zustand_.Fuellung, nullptr, {x, y, breite, hoehe}); });
}

void Zeichenleinwand::ZeichneRechteck(double x, double y, double breite, double hoehe) {
  Mit(zustand_.Umrisse, [&] { kontext_.DrawRectangle(nullptr, Stift(), {x, y, breite, hoehe}); });
}

void Zeichenleinwand::FuelleRundesRechteck(double x, double y, double breite, double hoehe, double radius) {
  Mit(zustand_.Flaechen, [&] {
    kontext_.DrawRoundedRectangle(zustand_.Fuellung, nullptr, {x, y, breite, hoehe}, radius, radius);
  });
}

void Zeichenleinwand::ZeichneRundesRechteck(double x, double y, double breite, double hoehe, double radius) {
  Mit(zustand_.Umrisse, [&] {
    kontext_.DrawRoundedRectangle(nullptr, Stift(), {x, y, breite, hoehe}, radius, radius);
  });
}

void Zeichenleinwand::FuelleEllipse(double x, double y, double breite, double hoehe) {
  Mit(zustand_.Flaechen, [&] {
    // The context wants centre and radii, the caller gives the bounding box: 10, 20, 40, 30
    // becomes centre 30, 35 with radii 20 and 15.
    kontext_.DrawEllipse(zustand_.Fuellung, nullptr, x + breite / 2, y + hoehe / 2, breite / 2, hoehe / 2);
  });
}

void Zeichenleinwand::ZeichneEllipse(double x, double y, double breite, double hoehe) {
  Mit(zustand_.Umrisse,
      [&] { kontext_.DrawEllipse(nullptr, Stift(), x + breite / 2, y + hoehe / 2, breite / 2, hoehe / 2); });
}

void Zeichenleinwand::ZeichneLinie(double x1, double y1, double x2, double y2) {
  Mit(zustand_.Linien, [&] { kontext_.DrawLine(Stift(), x1, y1, x2, y2); });
}

void Zeichenleinwand::FuellePfad(const GeometrieRef& pfad) {
  // Checked outside Mit, so a missing path is reported even while fills are switched off or fully
  // transparent.
  if (!pfad)
    throw base::ArgumentNullFehler("pfad");
  Mit(zustand_.Flaechen, [&] {
    if (zustand_.Fuellung)
      kontext_.DrawGeometry(zustand_.Fuellung, nullptr, pfad);
  });
}

void Zeichenleinwand::ZeichnePfad(const GeometrieRef& pfad) {
  if (!pfad)
    throw base::ArgumentNullFehler("pfad");
  Mit(zustand_.Umrisse, [&] {
    if (const auto& stift = Stift())
      kontext_.DrawGeometry(nullptr, stift, pfad);
  });
}

void Zeichenleinwand::ZeichneText(std::string_view text, double x, double y) {
  if (text.empty() || !zustand_.Textfarbe)
    return;
  // Font lookup and text formatting happen inside Mit, so hidden text costs neither. Font and
  // library come from the element, size and colour from the canvas state.
  Mit(zustand_.Texte, [&] {
    const std::shared_ptr<text::Schrift> schrift = TextElement::LoeseSchrift(&element_);
    if (!schrift)
      return;
    text::TextFormatierer satz;
    satz.Bibliothek = TextElement::WirksameBibliothek(&element_);
    // The infinite width means that no line is broken for lack of room.
    const auto layout = satz.Formatiere(base::Utf8ZuUtf16(text), schrift, text::TextAusrichtung::Links,
                                        zustand_.Schriftgroesse, std::numeric_limits<double>::infinity());
    text::TextZeichner::DrawTextLayout(&kontext_, zustand_.Textfarbe, layout.get(), x, y);
  });
}

void Zeichenleinwand::ZeichneBild(const BildRef& bild, const graphics::Rect& rechteck) {
  // As with paths, a missing image throws even when images are switched off.
  if (!bild)
    throw base::ArgumentNullFehler("bild");
  Mit(zustand_.Bilder, [&] {
    // Bilder sind unveränderlich; die Zeichenbefehle nehmen sie nur ohne const entgegen.
    kontext_.DrawImage(std::const_pointer_cast<graphics::BitmapSource>(bild), rechteck,
                       graphics::BitmapScalingMode::Unspecified);
  });
}

}  // namespace velmor::ui
