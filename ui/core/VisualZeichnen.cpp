// Der Zeichendurchlauf, der Zwischenspeicher der eigenen Zeichnung und der Treffertest von Visual.

#include <cmath>

#include "ui/core/Visual.h"

namespace velmor::ui {

namespace {

using graphics::DrawingContext;
using graphics::DrawingList;
using graphics::Matrix;

// Je Thread: der Ersatzkontext für jede Aufnahme, die Nummer des Durchgangs und die Tiefe der
// geschachtelten Zeichne-Aufrufe.
thread_local std::unique_ptr<DrawingContext> freierKontext;
thread_local std::uint64_t durchgang = 0;
thread_local std::int32_t zeichentiefe = 0;

// Nimmt so viele Pushes zurück, wie gezählt sind, auch wenn ein Fehler den Schritt verlässt.
struct Pops {
  DrawingContext& kontext;
  int anzahl = 0;
  ~Pops() {
    try {
      while (anzahl-- > 0)
        kontext.Pop();
    } catch (...) {
      // Ein Kontext ohne passende Pushes ist schon aus dem Takt; der ursprüngliche Fehler zählt.
    }
  }
};

}  // namespace

void Visual::Zeichne(DrawingContext* ziel) {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (zeichentiefe++ == 0)
    ++durchgang;
  struct Tiefe {
    ~Tiefe() { --zeichentiefe; }
  } tiefe;
  ZeichneIn(*ziel, 0, false, ElternRechtsNachLinks());
}

// Die Schreibrichtung des Elters wird mitgegeben, damit nicht jedes Visual seinen Elter holt.
void Visual::ZeichneIn(DrawingContext& ziel, std::int32_t tiefe, bool spiegel, bool elternRnl) {
  if (tiefe >= kMaxTiefe)
    return;
  if (Visibility() != ui::Visibility::Visible)
    return;
  const double deckkraft = Opacity();
  if (!(deckkraft > 0))
    return;
  const bool besitzer = AktuellerThread() == Besitzerthread();
  const bool rnl = DarstellungRechtsNachLinks();
  const bool gespiegelt = rnl != elternRnl;
  const Matrix m = ZuEltern(RenderTransform(), gespiegelt);
  if (besitzer)
    warGespiegelt_ = gespiegelt;
  const bool eigenerSpiegel = spiegel != gespiegelt;

  Pops pops{ziel};
  if (!m.IsIdentity()) {
    ziel.PushTransform(m);
    ++pops.anzahl;
  }
  if (deckkraft < 1) {
    ziel.PushOpacity(deckkraft);
    ++pops.anzahl;
  }
  if (auto clip = Clip()) {
    ziel.PushClip(clip);
    ++pops.anzahl;
  }
  if (ClipToBounds()) {
    if (!rahmenbeschnitt_)
      rahmenbeschnitt_ = graphics::PathGeometry::Rectangle(0, 0, lage_.Width, lage_.Height);
    ziel.PushClip(rahmenbeschnitt_);
    ++pops.anzahl;
  }

  const auto eigene = EigeneZeichnung(eigenerSpiegel);
  if (besitzer)
    gezeichnetImDurchgang_ = durchgang;
  if (eigene->Count() > 0)
    ziel.DrawDrawing(eigene);

  if (anzahl_ > 0) {
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (Visual* kind = griff.Kind(i))
        kind->ZeichneIn(ziel, tiefe + 1, eigenerSpiegel, rnl);
  }
}

std::shared_ptr<DrawingList> Visual::EigeneZeichnung(bool gespiegelt) {
  if (zeichnung_ && zeichnungGespiegelt_ == gespiegelt)
    return zeichnung_;
  zeichnung_.reset();
  PruefeZugriff();
  // Das eigene OnRender fragt nach sich selbst: die vorige Aufnahme statt einer Rekursion.
  if (imRender_)
    return letzteZeichnung_ ? letzteZeichnung_ : DrawingList::Empty();

  // Eine Liste, die in diesem Durchgang schon abgespielt wurde, wird nicht überschrieben: die
  // abgespielten Befehle zeigen noch auf ihre eigenen Geometrien.
  auto liste =
      vorigeZeichnung_ && vorigeImDurchgang_ != durchgang ? vorigeZeichnung_ : DrawingList::CreateReusable();
  auto kontext = std::move(freierKontext);
  if (!kontext)
    kontext = std::make_unique<DrawingContext>();
  kontext->Open(liste);
  kontext->SetzeGrundGespiegelt(gespiegelt);
  zeichnungGespiegelt_ = gespiegelt;
  imRender_ = true;
  try {
    OnRender(*kontext);
  } catch (...) {
    // Der Kontext bleibt mit offener Aufnahme und seinen Pushes zurück; er wird verworfen, damit
    // die nächste Aufnahme dieses Threads mit einem frischen beginnt.
    imRender_ = false;
    throw;
  }
  imRender_ = false;
  auto ergebnis = kontext->Close();  // wirft bei offenen Pushes; auch dann wird der Kontext verworfen
  freierKontext = std::move(kontext);

  vorigeZeichnung_ = std::move(letzteZeichnung_);
  vorigeImDurchgang_ = gezeichnetImDurchgang_;
  letzteZeichnung_ = ergebnis;
  gezeichnetImDurchgang_ = 0;
  zeichnung_ = std::move(ergebnis);
  return zeichnung_;
}

// ---- Treffertest -------------------------------------------------------------------------------

Ref<Visual> Visual::HitTest(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y))
    return nullptr;
  SignalArgs::Abschnitt abschnitt;
  return Treffer(0, x, y, ElternRechtsNachLinks());
}

Ref<Visual> Visual::Treffer(std::int32_t tiefe, double x, double y, bool elternRnl) {
  if (tiefe >= kMaxTiefe)
    return nullptr;
  if (Visibility() != ui::Visibility::Visible || !IsHitTestVisible())
    return nullptr;
  const bool rnl = DarstellungRechtsNachLinks();
  Matrix umkehr;
  if (!ZuEltern(RenderTransform(), rnl != elternRnl).TryInvert(umkehr))
    return nullptr;
  const graphics::Point p = umkehr.Transform(x, y);
  if (const auto clip = Clip(); clip && !clip->Contains(p.X, p.Y))
    return nullptr;
  if (ClipToBounds() && !graphics::Rect{0, 0, lage_.Width, lage_.Height}.Contains(p.X, p.Y))
    return nullptr;
  if (anzahl_ > 0) {
    Standgriff griff(*this);
    for (std::int32_t i = griff.Anzahl(); i-- > 0;)
      if (Visual* kind = griff.Kind(i))
        if (auto treffer = kind->Treffer(tiefe + 1, p.X, p.Y, rnl))
          return treffer;
  }
  bool getroffen;
  try {
    getroffen = HitTestCore(p.X, p.Y);
  } catch (...) {
    // Behandelt: dieses Visual zählt als nicht getroffen, die Suche geht weiter.
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
    getroffen = false;
  }
  if (!getroffen)
    return nullptr;
  return std::static_pointer_cast<Visual>(shared_from_this());
}

}  // namespace velmor::ui
