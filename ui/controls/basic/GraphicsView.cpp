/*
 * Translates routed pointer events into the view's own interaction events and paints the foreign
 * drawing inside a clip. Class handlers registered once for the type lead into the member methods,
 * and all reporting goes through Melde. The handlers share zeigerGefangen_ and zeigerId_: a press
 * sets them once the capture succeeds, and while they are set, moves count as dragging instead of
 * hovering. Release and capture loss both clear them before raising the end event, so whichever
 * comes second finds nothing left to end.
 */
#include "ui/controls/basic/GraphicsView.h"

#include "graphics/DrawingContext.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

const Typ& GraphicsView::KlassenTyp() {
  static const Typ typ("GraphicsView", &FrameworkElement::KlassenTyp(), &GraphicsView::Einrichten);
  return typ;
}

namespace {

RoutedEventHandler<PointerEventArgs> Klassenhandler(void (GraphicsView::*methode)(PointerEventArgs&)) {
  return RoutedEventHandler<PointerEventArgs>(
      [methode](VelmorObject& s, PointerEventArgs& e) { (static_cast<GraphicsView&>(s).*methode)(e); });
}

}  // namespace

void GraphicsView::Einrichten() {
  const Typ* t = &KlassenTyp();
  DrawableProperty = VelmorProperty<>::Register<GraphicsView, DrawableRef>(
      "Drawable",
      PropertyMetadata<DrawableRef>{.Changed = [](VelmorObject& o, const DrawableRef&, const DrawableRef&) {
        static_cast<Visual&>(o).InvalidateVisual();
      }});
  EventManager::RegisterClassHandler(t, PointerPressedEvent, Klassenhandler(&GraphicsView::Gedrueckt));
  EventManager::RegisterClassHandler(t, PointerMovedEvent, Klassenhandler(&GraphicsView::Bewegt));
  EventManager::RegisterClassHandler(t, PointerReleasedEvent, Klassenhandler(&GraphicsView::Losgelassen));
  EventManager::RegisterClassHandler(t, PointerCaptureLostEvent, Klassenhandler(&GraphicsView::FangVerloren));
  EventManager::RegisterClassHandler(
      t, PointerEnteredEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        auto& v = static_cast<GraphicsView&>(s);
        v.Melde(v.schwebenStart_, e);
      }));
  EventManager::RegisterClassHandler(
      t, PointerExitedEvent, RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) {
        auto& v = static_cast<GraphicsView&>(s);
        v.Melde(v.schwebenEnde_, e);
      }));
}

// Without subscribers it returns before any position is transformed or a point list built.
void GraphicsView::Melde(const Quelle& ereignis, const PointerEventArgs& e) {
  if (!ereignis.HatAbonnenten())
    return;
  const graphics::Point p = e.PositionIn(this);
  const graphics::Rect lage = Lage();
  TouchEventArgs args;
  args.Points.push_back(p);
  // Both edges count: at a width of 100, X = 100 is still Inside, although HitTestCore no longer
  // accepts it.
  args.Inside = p.X >= 0 && p.X <= lage.Width && p.Y >= 0 && p.Y <= lage.Height;
  ereignis.Loese(*this, args);
}

void GraphicsView::LoeseZeiger() noexcept {
  zeigerGefangen_ = false;
  zeigerId_ = 0;
}

void GraphicsView::Gedrueckt(PointerEventArgs& e) {
  // A second press during a capture is left unhandled and does not replace the remembered pointer.
  if (zeigerGefangen_)
    return;
  PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v || !v->Fange(this, e.ZeigerId))
    return;
  // State and Handled are set before Melde, so a subscriber to the start event already sees the
  // captured pointer.
  zeigerGefangen_ = true;
  zeigerId_ = e.ZeigerId;
  e.Handled = true;
  Melde(start_, e);
}

void GraphicsView::Bewegt(PointerEventArgs& e) {
  if (zeigerGefangen_) {
    // Moves of other pointers are dropped entirely during a capture; they do not fall through to
    // hovering.
    if (e.ZeigerId != zeigerId_)
      return;
    e.Handled = true;
    Melde(ziehen_, e);
    return;
  }
  Melde(schweben_, e);
}

void GraphicsView::Losgelassen(PointerEventArgs& e) {
  if (!zeigerGefangen_ || e.ZeigerId != zeigerId_)
    return;
  // Copied because LoeseZeiger zeroes the member before GibFrei needs the id.
  const std::uint32_t id = zeigerId_;
  // Erst der Zustand, dann die Freigabe: der Fangverlust, den sie meldet, findet nichts mehr vor.
  LoeseZeiger();
  e.Handled = true;
  PruefeZugriff();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
  Melde(ende_, e);
}

void GraphicsView::FangVerloren(PointerEventArgs& e) {
  // Ein anderes Element hat gefangen, oder das Fenster hat den Zeiger verloren: der Vorgang endet
  // hier, sonst nähme die Ansicht keinen Druck mehr an.
  if (!zeigerGefangen_ || e.ZeigerId != zeigerId_)
    return;
  LoeseZeiger();
  Melde(ende_, e);
}

bool GraphicsView::HitTestCore(double x, double y) {
  const graphics::Rect lage = Lage();
  return x >= 0 && x < lage.Width && y >= 0 && y < lage.Height;
}

void GraphicsView::OnRender(graphics::DrawingContext& kontext) {
  const DrawableRef zeichnung = Drawable();
  if (!zeichnung)
    return;
  const graphics::Rect lage = Lage();
  const graphics::Rect bereich{0, 0, lage.Width, lage.Height};
  // The clip is pushed before the canvas exists, so Abwickeln runs before Pop on both paths. An
  // exception from the drawing is passed on only after this push has been undone.
  kontext.PushClip(bereich);
  Zeichenleinwand leinwand(*this, kontext);
  try {
    zeichnung->Zeichne(leinwand, bereich);
  } catch (...) {
    leinwand.Abwickeln();
    kontext.Pop();
    throw;
  }
  leinwand.Abwickeln();
  kontext.Pop();
}

}  // namespace velmor::ui
