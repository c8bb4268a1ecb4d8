/*
 * Keeps a host-drawn view aligned with an element's place in the tree. ArrangeOverride registers
 * the element, Nachfuehren orders the view and passes on its placement, and Trenne undoes both so
 * that a later arrange can begin again. The members verwaltung_, bestellt_, ansicht_ and letzte_
 * carry this state from call to call. They are changed before the calls that may throw, so that an
 * exception finds them consistent.
 */
#include "ui/controls/windows/NativeControlHost.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

namespace {

// NaN compares unequal to itself. With a plain comparison a placement containing NaN would count
// as changed on each pass and be sent to the view again.
bool GleichNaN(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}

bool GleichNaN(const graphics::Rect& a, const graphics::Rect& b) noexcept {
  return GleichNaN(a.X, b.X) && GleichNaN(a.Y, b.Y) && GleichNaN(a.Width, b.Width) &&
         GleichNaN(a.Height, b.Height);
}

// Die Box der beiden transformierten Ecken (0, 0) und (breite, hoehe).
graphics::Rect Box(const graphics::Matrix& m, double x, double y, double breite, double hoehe) noexcept {
  // Minimum and absolute difference keep the size positive when the matrix mirrors an axis:
  // corners at x = 100 and x = 40 give X 40 and width 60.
  const graphics::Point a = m.Transform(x, y), b = m.Transform(x + breite, y + hoehe);
  return graphics::Rect{std::min(a.X, b.X), std::min(a.Y, b.Y), std::abs(b.X - a.X), std::abs(b.Y - a.Y)};
}

graphics::Rect Schnitt(const graphics::Rect& a, const graphics::Rect& b) noexcept {
  const double l = std::max(a.X, b.X), o = std::max(a.Y, b.Y);
  const double r = std::min(a.Right(), b.Right()), u = std::min(a.Bottom(), b.Bottom());
  // Rectangles that do not meet give size 0, not a negative one: right edge 50 and left edge 80
  // make -30, which becomes 0.
  return graphics::Rect{l, o, std::max(r - l, 0.0), std::max(u - o, 0.0)};
}

// Meldet einen Fehler; false, wenn ihn niemand behandelt hat.
bool Gemeldet() {
  // Works only inside a catch block; elsewhere std::current_exception returns null.
  return Anwendung::MeldeAusnahme(std::current_exception());
}

}  // namespace

bool Ansichtslage::Gleich(const Ansichtslage& andere) const noexcept {
  return Sichtbar == andere.Sichtbar && GleichNaN(Bereich, andere.Bereich) &&
         GleichNaN(Ausschnitt, andere.Ausschnitt);
}

const Typ& NativeControlHost::KlassenTyp() {
  static const Typ typ("NativeControlHost", &FrameworkElement::KlassenTyp(), nullptr);
  return typ;
}

NativeControlHost::NativeControlHost() = default;

NativeControlHost::~NativeControlHost() {
  // Ein Element, das stirbt, ohne getrennt zu sein (die Verwaltung hält es sonst am Leben), gibt
  // seine Ansicht trotzdem zurück.
  if (ansicht_) {
    // An exception leaving a destructor would end the program, so it is swallowed. Getrennt is not
    // called: the derived part is already destroyed here, and the call would reach only the base
    // version.
    try {
      ansicht_->Dispose();
    } catch (...) {
    }
  }
}

std::uint8_t NativeControlHost::Ansichtsart() const {
  return IHostSystemansichten::kWeb;
}

graphics::Size NativeControlHost::MeasureOverride(double breite, double hoehe) {
  // Each direction is decided separately: infinite width with height 100 gives 320 x 100.
  return {std::isinf(breite) ? kStandardBreite : breite, std::isinf(hoehe) ? kStandardHoehe : hoehe};
}

graphics::Size NativeControlHost::ArrangeOverride(double breite, double hoehe) {
  // Outside a window Von yields null and the element stays unregistered; the next arrange tries
  // again.
  if (!verwaltung_) {
    if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this)) {
      verwaltung_ = v;
      bestellt_ = false;
      // This shared_ptr shares ownership with the element but points to its ISystemansichtWirt
      // base, so no second reference count arises.
      v->MeldeSystemansicht(std::shared_ptr<ISystemansichtWirt>(shared_from_this(), this));
    }
  }
  return {breite, hoehe};
}

bool NativeControlHost::Nachfuehren(EingabeVerwaltung& verwaltung) {
  // Catches both an element that has left the window and one that now belongs to another manager.
  if (verwaltung_ != &verwaltung || EingabeVerwaltung::Von(this) != &verwaltung) {
    Trenne();
    return false;
  }
  if (!ansicht_ && !bestellt_) {
    // Set before the factory is asked, so a failed or empty order is not repeated on each pass.
    // Only a new registration clears it.
    bestellt_ = true;
    try {
      if (const auto& fabrik = verwaltung.Systemansichten) {
        if (auto ansicht = fabrik->Erzeuge(Ansichtsart())) {
          // Stored before Verbunden runs, so that the catch block finds the view and can dispose
          // of it if Verbunden throws.
          ansicht_ = ansicht;
          Verbunden(ansicht);
          InvalidateVisual();
        }
      }
    } catch (...) {
      // Eine halb verbundene Ansicht wird nicht behalten.
      auto ansicht = std::move(ansicht_);
      // Null if Erzeuge itself threw.
      if (ansicht) {
        try {
          ansicht->Dispose();
        } catch (...) {
        }
      }
      // The inner catch has ended by now, so both the report and the rethrow concern the original
      // error, not one from Dispose.
      if (!Gemeldet())
        throw;
    }
  }
  if (!ansicht_)
    return true;
  const Ansichtslage lage = AnsichtsLage();
  if (lage.Gleich(letzte_))
    return true;
  // Remembered before the call: a placement that fails is not tried again until it changes.
  letzte_ = lage;
  try {
    ansicht_->SetzeLage(lage.Sichtbar, lage.Bereich, lage.Ausschnitt);
  } catch (...) {
    if (!Gemeldet())
      throw;
  }
  return true;
}

Ansichtslage NativeControlHost::AnsichtsLage() const {
  const graphics::Rect eigene = Lage();
  Ansichtslage a;
  a.Bereich = Box(LokalZuWurzel(), 0, 0, eigene.Width, eigene.Height);
  a.Ausschnitt = a.Bereich;
  a.Sichtbar = true;
  const Visual* v = this;
  for (std::int32_t n = 0; v && n < kMaxVorfahren; ++n) {
    if (v->TypVon().IstEin(UIElement::KlassenTyp()) && v->Visibility() != Visibility::Visible)
      a.Sichtbar = false;
    // Only ancestors clip here; the element's own clip is left out.
    if (v != this) {
      const bool beschneidet = v->ClipToBounds();
      const Ref<graphics::PathGeometry> clip = v->Clip();
      if (beschneidet || clip) {
        const graphics::Matrix m = v->LokalZuWurzel();
        if (beschneidet) {
          const graphics::Rect r = v->Lage();
          a.Ausschnitt = Schnitt(a.Ausschnitt, Box(m, 0, 0, r.Width, r.Height));
        }
        if (clip) {
          const graphics::Rect g = clip->Bounds();
          a.Ausschnitt = Schnitt(a.Ausschnitt, Box(m, g.X, g.Y, g.Width, g.Height));
        }
      }
    }
    const Ref<Visual> eltern = v->VisualParent();
    v = eltern.get();  // die Eltern leben, solange das Element im Baum hängt
  }
  // Written as a negated comparison so that a NaN size also hides the view.
  if (!(a.Ausschnitt.Width > 0) || !(a.Ausschnitt.Height > 0))
    a.Sichtbar = false;
  return a;
}

void NativeControlHost::Trenne() {
  verwaltung_ = nullptr;
  // Requests another arrange, the place where the element can register again.
  InvalidateArrange();
  letzte_ = Ansichtslage{};
  if (!ansicht_)
    return;
  // Moved into a local first, so that a nested Trenne finds no view and Dispose is not called
  // twice.
  const std::shared_ptr<ISystemansicht> ansicht = std::move(ansicht_);
  // Holds an unhandled error back until the view is disposed of and the redraw requested.
  std::exception_ptr offen;
  try {
    Getrennt(ansicht);
  } catch (...) {
    if (!Gemeldet())
      offen = std::current_exception();
  }
  try {
    ansicht->Dispose();
  } catch (...) {
    // If an error is already pending, a second one is dropped without a report.
    if (!offen && !Gemeldet())
      offen = std::current_exception();
  }
  InvalidateVisual();
  if (offen)
    std::rethrow_exception(offen);
}

void NativeControlHost::OnRender(graphics::DrawingContext& kontext) {
  if (ansicht_)
    return;
  const graphics::Rect r = Lage();
  static const auto flaeche =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(24, 128, 128, 128));
  static const auto rand = std::make_shared<graphics::Pen>(
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(96, 128, 128, 128)), 1.0, 10.0);
  kontext.DrawRectangle(flaeche, rand, graphics::Rect{0, 0, r.Width, r.Height});
  // The layout is kept after the first success; without a font only the rectangle is drawn and the
  // next render tries again. Infinite width prevents wrapping.
  if (!beschriftung_) {
    const auto schrift = TextElement::LoeseSchrift(this);
    if (!schrift)
      return;
    text::TextFormatierer formatierer;
    formatierer.Bibliothek = TextElement::WirksameBibliothek(this);
    beschriftung_ =
        formatierer.Formatiere(Platzhaltertext(), schrift, text::TextAusrichtung::Anfang,
                               TextElement::WirksameGroesse(this), std::numeric_limits<double>::infinity());
  }
  text::TextZeichner::DrawTextLayout(&kontext, TextElement::WirksamerVordergrund(this), beschriftung_.get(),
                                     (r.Width - beschriftung_->Breite()) / 2,
                                     (r.Height - beschriftung_->Hoehe()) / 2);
}

}  // namespace velmor::ui
