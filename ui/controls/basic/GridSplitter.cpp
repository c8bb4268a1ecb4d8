/*
 * Lets a handle in a Grid cell resize two tracks by drag, arrow key or range value. Each route
 * first has Ermittle take a snapshot of the two definitions, their sizes and the permitted
 * offsets; Setze then writes new lengths computed from that snapshot, and Vergiss drops it at the
 * end. A drag keeps the snapshot in teilung_ from ZiehenBeginnt to ZiehenEnde, with aktiv_ telling
 * whether it still has effect, while keys and range values use it for a single Verschiebe. With an
 * open preview only the bar moves, and the lengths are written on release.
 */
#include "ui/controls/basic/GridSplitter.h"

#include <algorithm>
#include <cmath>

#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/Style.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

// The header declares these instantiations extern, so they must be defined once here or other
// users would fail to link.
template class VelmorProperty<GridResizeDirection>;
template class Wertspeicher<GridResizeDirection>;
template class VelmorProperty<GridResizeBehavior>;
template class Wertspeicher<GridResizeBehavior>;

const Typ& GridSplitter::KlassenTyp() {
  static const Typ t("GridSplitter", &Thumb::KlassenTyp(), &GridSplitter::Einrichten);
  return t;
}
const Typ& GridSplitter::Vorschauleiste::KlassenTyp() {
  static const Typ t("GridSplitter::Vorschauleiste", &Control::KlassenTyp(), &Vorschauleiste::Einrichten);
  return t;
}
const Typ& GridSplitter::VorschauEintrag::KlassenTyp() {
  static const Typ t("GridSplitter::VorschauEintrag", &OverlayEintrag::KlassenTyp());
  return t;
}

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Rejects zero, negative, infinite and NaN increments, so Gezogen can divide by DragIncrement
// without checking it.
bool Schritt(const double& w) {
  return std::isfinite(w) && w > 0;
}

// Die Matrix ohne Verschiebung: für Wege statt Punkte.
graphics::Matrix Linear(graphics::Matrix m) {
  m.OffsetX = 0;
  m.OffsetY = 0;
  return m;
}

const PinselRef& Vorschaupinsel() {
  static const PinselRef p = std::make_shared<graphics::SolidColorBrush>(
      graphics::Color::FromArgb(static_cast<std::uint8_t>(GridSplitter::kVorschaufarbe >> 24),
                                static_cast<std::uint8_t>(GridSplitter::kVorschaufarbe >> 16),
                                static_cast<std::uint8_t>(GridSplitter::kVorschaufarbe >> 8),
                                static_cast<std::uint8_t>(GridSplitter::kVorschaufarbe)));
  return p;
}

}  // namespace

// ---- Vorschauleiste ---------------------------------------------------------------------------

void GridSplitter::Vorschauleiste::Einrichten() {
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);
}

GridSplitter::Vorschauleiste::Vorschauleiste() {
  SetIsHitTestVisible(false);
}

ControlTemplateRef GridSplitter::Vorschauleiste::StandardVorlage() const {
  // One template serves all bars. The binding carries Background into the border, which is how the
  // brush or style chosen in OeffneVorschau becomes visible.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<Vorschauleiste>([](Vorschauleiste&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        k.Binde<PinselRef>(rand, Border::BackgroundProperty, Control::BackgroundProperty);
        return rand;
      });
  return vorlage;
}

// ---- GridSplitter -----------------------------------------------------------------------------

void GridSplitter::Einrichten() {
  const Typ* typ = &KlassenTyp();
  // Ermittle reads Grid's attached properties, so Grid's type is set up before any splitter can be
  // used.
  Grid::KlassenTyp().StelleInitialisiert();
  ResizeDirectionProperty = VelmorProperty<>::Register<GridSplitter, GridResizeDirection>(
      "ResizeDirection",
      PropertyMetadata<GridResizeDirection>{
          .Changed =
              [](VelmorObject& o, const GridResizeDirection&, const GridResizeDirection&) {
                // The axis decides the cursor shape, so a change of direction has to refresh it;
                // without an input manager there is nothing to refresh.
                if (EingabeVerwaltung* eingabe = EingabeVerwaltung::Von(&static_cast<Visual&>(o)))
                  eingabe->AktualisiereCursor();
              },
          .Validate = [](const GridResizeDirection& w) { return static_cast<std::uint8_t>(w) < 3; }});
  ResizeBehaviorProperty = VelmorProperty<>::Register<GridSplitter, GridResizeBehavior>(
      "ResizeBehavior", PropertyMetadata<GridResizeBehavior>{.Validate = [](const GridResizeBehavior& w) {
        return static_cast<std::uint8_t>(w) < 4;
      }});
  ShowsPreviewProperty = VelmorProperty<>::Register<GridSplitter, bool>("ShowsPreview");
  PreviewStyleProperty = VelmorProperty<>::Register<GridSplitter, Ref<ui::Style>>("PreviewStyle");
  DragIncrementProperty = VelmorProperty<>::Register<GridSplitter, double>(
      "DragIncrement", PropertyMetadata<double>{.DefaultValue = 1.0, .Validate = Schritt});
  KeyboardIncrementProperty = VelmorProperty<>::Register<GridSplitter, double>(
      "KeyboardIncrement", PropertyMetadata<double>{.DefaultValue = 10.0, .Validate = Schritt});
  // Read-only to the property system: the value is written through the key, in ArrangeOverride.
  IstSpaltenTeilerPropertyKey = VelmorProperty<>::RegisterReadOnly<GridSplitter, bool>(
      "IstSpaltenTeiler", PropertyMetadata<bool>{.DefaultValue = true});
  IstSpaltenTeilerProperty = IstSpaltenTeilerPropertyKey->Property;

  UIElement::FocusableProperty->OverrideMetadata(typ, true);
  // With everything else at Auto, this default yields a column splitter that resizes its own
  // column and the next one.
  FrameworkElement::HorizontalAlignmentProperty->OverrideMetadata(typ, HorizontalAlignment::Right);

  EventManager::RegisterClassHandler(typ, Thumb::DragStartedEvent,
                                     RoutedEventHandler<ZiehArgs>(&GridSplitter::ZiehenBeginnt));
  EventManager::RegisterClassHandler(typ, Thumb::DragDeltaEvent,
                                     RoutedEventHandler<ZiehArgs>(&GridSplitter::Gezogen));
  EventManager::RegisterClassHandler(typ, Thumb::DragCompletedEvent,
                                     RoutedEventHandler<ZiehArgs>(&GridSplitter::ZiehenEnde));
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>(&GridSplitter::Taste));
}

GridSplitter::Peerbauer& GridSplitter::PeerHaken() {
  static Peerbauer bauer;
  return bauer;
}

GridSplitter::GridSplitter() {
  AutomationDaten().SetRolle(AutomationRolle::Teiler);
  AutomationDaten().SetAktionen(AutomationAktionen::WertSetzen);
}

GridSplitter::~GridSplitter() = default;

Ref<AutomationPeer> GridSplitter::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : nullptr;
}

CursorRef GridSplitter::StandardCursor() const {
  if (!IsEnabled())
    return nullptr;
  return Cursors::Von(SpaltenRichtung() ? CursorArt::SizeWE : CursorArt::SizeNS);
}

bool GridSplitter::SpaltenRichtung() const {
  return SpaltenRichtung(Lage().Width, Lage().Height);
}

// An explicit direction wins. Under Auto, a horizontal alignment other than Stretch means columns,
// whatever the vertical one is. If both are Stretch the shape decides: 5 x 200 gives columns, 200
// x 5 gives rows, and a square gives columns. Only the horizontal one at Stretch gives rows.
bool GridSplitter::SpaltenRichtung(double w, double h) const {
  switch (ResizeDirection()) {
    case GridResizeDirection::Columns:
      return true;
    case GridResizeDirection::Rows:
      return false;
    case GridResizeDirection::Auto:
      break;
  }
  if (HorizontalAlignment() != ui::HorizontalAlignment::Stretch)
    return true;
  if (VerticalAlignment() == ui::VerticalAlignment::Stretch)
    return w <= h;
  return false;
}

// A handle aligned to an edge moves the border at that edge: Left lies against the previous
// column, Right against the next. Center and Stretch treat the handle's own track as a separator
// and resize the tracks on either side.
GridResizeBehavior GridSplitter::WirksamesVerhalten() const {
  const GridResizeBehavior v = ResizeBehavior();
  if (v != GridResizeBehavior::BasedOnAlignment)
    return v;
  if (SpaltenRichtung()) {
    switch (HorizontalAlignment()) {
      case ui::HorizontalAlignment::Left:
        return GridResizeBehavior::PreviousAndCurrent;
      case ui::HorizontalAlignment::Right:
        return GridResizeBehavior::CurrentAndNext;
      default:
        return GridResizeBehavior::PreviousAndNext;
    }
  }
  switch (VerticalAlignment()) {
    case ui::VerticalAlignment::Top:
      return GridResizeBehavior::PreviousAndCurrent;
    case ui::VerticalAlignment::Bottom:
      return GridResizeBehavior::CurrentAndNext;
    default:
      return GridResizeBehavior::PreviousAndNext;
  }
}

// Fills the snapshot only on success; on false, t keeps its previous content. The positive
// direction of all offsets is the one in which the first definition grows.
bool GridSplitter::Ermittle(Teilung& t) const {
  const Ref<Visual> eltern = VisualParent();
  // Compares the exact type, so a parent whose type merely derives from Grid is refused.
  if (!eltern || &eltern->TypVon() != &Grid::KlassenTyp())
    return false;
  auto raster = std::static_pointer_cast<Grid>(eltern);
  const bool spalten = SpaltenRichtung();
  const std::vector<Ref<DefinitionBase>>& liste =
      spalten ? raster->ColumnDefinitions().Liste() : raster->RowDefinitions().Liste();
  const auto n = static_cast<std::int64_t>(liste.size());
  if (n == 0)
    return false;
  auto* selbst = const_cast<GridSplitter*>(this);
  const std::int64_t spur = Grid::Lies(selbst, spalten ? Grid::ColumnProperty : Grid::RowProperty);
  const std::int64_t spanne = Grid::Lies(selbst, spalten ? Grid::ColumnSpanProperty : Grid::RowSpanProperty);
  // A track index beyond the end lands in the last track: with n = 3 and index 5, i is 2. The span
  // is then cut to the tracks that remain, so a span of 3 there still counts as one track.
  const std::int64_t i = std::clamp<std::int64_t>(spur, 0, n - 1);
  if (std::min(n - i, spanne) != 1)
    return false;
  const GridResizeBehavior verhalten = WirksamesVerhalten();
  std::int64_t i1 = i - 1, i2 = i + 1;
  if (verhalten == GridResizeBehavior::CurrentAndNext)
    i1 = i;
  else if (verhalten == GridResizeBehavior::PreviousAndCurrent)
    i2 = i;
  // The pair may not reach past the ends: PreviousAndNext in track 0 would need track -1, so there
  // is nothing to resize.
  if (i1 < 0 || i2 < 0 || i1 >= n || i2 >= n)
    return false;
  const Ref<DefinitionBase>& d1 = liste[static_cast<std::size_t>(i1)];
  const Ref<DefinitionBase>& d2 = liste[static_cast<std::size_t>(i2)];
  const double a1 = d1->ActualSize(), a2 = d2->ActualSize();
  if (!std::isfinite(a1) || !std::isfinite(a2))
    return false;
  double min1 = d1->Min(), max1 = d1->Max(), min2 = d2->Min(), max2 = d2->Max();
  // When the handle's own track is one of the pair, it may not shrink below the handle's
  // thickness, taken as the shorter side.
  const double dicke = std::min(Lage().Width, Lage().Height);
  if (verhalten == GridResizeBehavior::CurrentAndNext)
    min1 = std::max(min1, dicke);
  else if (verhalten == GridResizeBehavior::PreviousAndCurrent)
    min2 = std::max(min2, dicke);
  // Where a maximum lies below the minimum, the minimum wins; the ranges below rely on that order.
  max1 = std::max(max1, min1);
  max2 = std::max(max2, min2);
  const bool stern1 = d1->Laenge().IsStar(), stern2 = d2->Laenge().IsStar();
  const std::uint8_t modus = !stern1 ? 1 : (stern2 ? 0 : 2);
  double unten, oben;
  // Two star tracks trade space, so the limits of both apply. With sizes 100 and 200, minimums 20
  // and 50, no first maximum and a second maximum of 250, the range is -50 to 150. In the other
  // modes only the definition that receives a pixel length sets the limits.
  if (modus == 0) {
    unten = -std::min(a1 - min1, max2 - a2);
    oben = std::min(max1 - a1, a2 - min2);
  } else if (modus == 1) {
    unten = min1 - a1;
    oben = max1 - a1;
  } else {
    unten = a2 - max2;
    oben = a2 - min2;
  }
  t.Raster = std::move(raster);
  t.Erste = d1;
  t.Zweite = d2;
  t.Groesse1 = a1;
  t.Groesse2 = a2;
  // Zero stays in the range even if a size already breaks its limits, for example size 10 with
  // minimum 20. This keeps the bounds ordered for std::clamp and avoids a jump at the start of a
  // drag.
  t.MinVersatz = std::min(unten, 0.0);
  t.MaxVersatz = std::max(oben, 0.0);
  // Only a pixel track beside a star track gets this extra bound, which is what the star track can
  // give up: sizes 100 and 200 with a second minimum of 50 give 250. LiesBereich and SetzeBereich
  // apply it.
  t.Obergrenze = (modus == 1 && stern2) ? a1 + std::max(0.0, a2 - min2) : kUnendlich;
  t.Spalten = spalten;
  t.Modus = modus;
  // The original lengths with their units serve Zuruecksetzen, and their star values give the sum
  // that Setze redistributes.
  t.Laenge1 = d1->Laenge();
  t.Laenge2 = d2->Laenge();
  return true;
}

bool GridSplitter::Gehoert() const {
  const Teilung& t = teilung_;
  const Ref<Grid> raster = t.Raster.lock();
  return raster && t.Erste && t.Zweite && t.Erste->Besitzer() == raster.get() &&
         t.Zweite->Besitzer() == raster.get();
}

void GridSplitter::Setze(double s1, double s2) {
  const Teilung& t = teilung_;
  if (!std::isfinite(s1) || s1 < 0)
    s1 = 0;
  if (!std::isfinite(s2) || s2 < 0)
    s2 = 0;
  // Gehalten: das Setzen macht das Grid ungültig, und ein Beobachter könnte den Teiler lösen.
  const Ref<DefinitionBase> erste = t.Erste, zweite = t.Zweite;
  // A single pixel length is enough in modes 1 and 2; the other definition keeps its length as it
  // is.
  if (t.Modus == 1) {
    erste->SetzeLaenge(GridLength(s1, GridUnitType::Pixel));
  } else if (t.Modus == 2) {
    zweite->SetzeLaenge(GridLength(s2, GridUnitType::Pixel));
  } else {
    // The sum of the two star values is preserved, so their joint weight against other star tracks
    // does not change. Stars 1 and 3 with new sizes of 200 and 200 give d = 400, e = 4 and
    // therefore 2 and 2.
    const double d = s1 + s2;
    if (!(d > 0))
      return;
    double e = t.Laenge1.Value() + t.Laenge2.Value();
    // If adding the star values overflows, the sizes themselves serve as weights.
    if (!std::isfinite(e))
      e = d;
    if (!(e > 0))
      return;
    const double g1 = s1 / d * e;
    erste->SetzeLaenge(GridLength(g1, GridUnitType::Star));
    zweite->SetzeLaenge(GridLength(std::max(0.0, e - g1), GridUnitType::Star));
  }
  // The actual sizes are written along with the lengths. A definition whose length was left alone
  // gets one only if it is a star, since otherwise it does not give way to its neighbour.
  if (t.Modus != 2 || erste->Laenge().IsStar())
    erste->SetzeIstgroesse(s1);
  if (t.Modus != 1 || zweite->Laenge().IsStar())
    zweite->SetzeIstgroesse(s2);
}

// Restores both lengths including their units, so a cancelled drag returns to the original stars.
// If either definition has left the Grid, nothing is touched.
void GridSplitter::Zuruecksetzen() {
  if (!Gehoert())
    return;
  const Ref<DefinitionBase> erste = teilung_.Erste, zweite = teilung_.Zweite;
  erste->SetzeLaenge(teilung_.Laenge1);
  zweite->SetzeLaenge(teilung_.Laenge2);
}

bool GridSplitter::Erlaubt(double groesse1) const {
  // Eine Kopie: der Haken darf sich selbst ersetzen.
  if (!PruefeVerschiebung)
    return true;
  const auto haken = PruefeVerschiebung;
  return haken(groesse1);
}

// The single-step route for keys and range values; false means that nothing was written, be it
// through the limits, a refusal or a changed Grid.
bool GridSplitter::Verschiebe(double versatz) {
  const Teilung& t = teilung_;
  versatz = std::clamp(versatz, t.MinVersatz, t.MaxVersatz);
  if (versatz == 0 || !Gehoert())
    return false;
  if (!Erlaubt(t.Groesse1 + versatz))
    return false;
  // Asked again because the hook just called may have changed the Grid.
  if (!Gehoert())
    return false;
  Setze(t.Groesse1 + versatz, t.Groesse2 - versatz);
  if (Verschoben) {
    const auto haken = Verschoben;
    haken();
  }
  return true;
}

// x is the whole distance since the press, not the step since the last event. Sizes are computed
// from the snapshot each time, so rounding does not add up: after 30, a move to 35 sets Groesse1 +
// 35.
void GridSplitter::Bewege(double x) {
  const Teilung& t = teilung_;
  x = std::clamp(x, t.MinVersatz, t.MaxVersatz);
  if (x == versatz_)
    return;
  // With a preview the hook is not asked here; that happens once, in ZiehenEnde.
  if (vorschauOffen_) {
    versatz_ = x;
    AktualisiereVorschau();
    return;
  }
  if (!Gehoert()) {
    // The drag stays without effect from here on, and ZiehenEnde will only clean up.
    aktiv_ = false;
    return;
  }
  // On refusal versatz_ keeps the last accepted value, so the tracks stay there and later moves
  // ask again.
  if (!Erlaubt(t.Groesse1 + x))
    return;
  if (!Gehoert()) {
    aktiv_ = false;
    return;
  }
  versatz_ = x;
  bewegt_ = true;
  Setze(t.Groesse1 + x, t.Groesse2 - x);
}

GridSplitter::Bereich GridSplitter::LiesBereich() {
  // A local snapshot, so that reading the range does not disturb teilung_ during a drag.
  Teilung t;
  if (!Ermittle(t))
    return {};
  // An open upper end is reported as the largest finite double instead of infinity.
  const auto endlich = [](double w) { return std::isinf(w) ? std::numeric_limits<double>::max() : w; };
  return Bereich{true, t.Groesse1, std::max(0.0, t.Groesse1 + t.MinVersatz),
                 endlich(std::min(t.Groesse1 + t.MaxVersatz, t.Obergrenze))};
}

void GridSplitter::SetzeBereich(double groesse) {
  // During a drag teilung_ belongs to that drag and must not be overwritten.
  if (aktiv_ || IsDragging() || !Ermittle(teilung_))
    return;
  // The wanted size becomes an offset: 130 for a track of 100 is +30. Verschiebe then clamps it to
  // the range.
  Verschiebe(std::min(groesse, teilung_.Obergrenze) - teilung_.Groesse1);
  Vergiss();
}

void GridSplitter::Vergiss() {
  teilung_ = Teilung{};
}

// ---- Ziehen -----------------------------------------------------------------------------------

void GridSplitter::ZiehenBeginnt(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<GridSplitter&>(sender);
  // Drag events that come from another source are not this splitter's own and are ignored, here
  // and in the two handlers below.
  if (e.Source.get() != &s)
    return;
  s.VorschauSchliessen();
  // If no pair can be found the drag still runs in the base class, but Gezogen ignores it.
  s.aktiv_ = s.Ermittle(s.teilung_);
  s.versatz_ = 0;
  s.bewegt_ = false;
  if (s.aktiv_ && s.ShowsPreview())
    s.OeffneVorschau();
}

void GridSplitter::Gezogen(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<GridSplitter&>(sender);
  if (e.Source.get() != &s || !s.aktiv_)
    return;
  const Ref<Grid> raster = s.teilung_.Raster.lock();
  if (!raster)
    return;
  graphics::Matrix umgekehrt;
  // Only the linear part is inverted, because a distance must not pick up the Grid's position. In
  // a Grid scaled by 2, 30 root units become 15; a mirrored one flips the sign. A matrix without
  // an inverse skips this event.
  const graphics::Matrix linear = Linear(raster->LokalZuWurzel());
  if (!linear.TryInvert(umgekehrt))
    return;
  const graphics::Point p = umgekehrt.Transform(e.HorizontaleAenderung, e.VertikaleAenderung);
  const double weg = s.teilung_.Spalten ? p.X : p.Y;
  if (!std::isfinite(weg))
    return;
  // With an increment of 10, distances of 24 and 25 both give 20, while 35 gives 40.
  const double schritt = s.DragIncrement();
  // nearbyint rundet in der Standardrundung: bei Gleichstand zur geraden Zahl.
  const double x = std::nearbyint(weg / schritt) * schritt;
  if (!std::isfinite(x))
    return;
  s.Bewege(x);
}

void GridSplitter::ZiehenEnde(VelmorObject& sender, ZiehArgs& e) {
  auto& s = static_cast<GridSplitter&>(sender);
  if (e.Source.get() != &s)
    return;
  // Remembered before closing, which resets the flag; the branches below depend on it.
  const bool mitVorschau = s.vorschauOffen_;
  s.VorschauSchliessen();
  if (!s.aktiv_) {
    s.Vergiss();
    return;
  }
  s.aktiv_ = false;
  const Teilung& t = s.teilung_;
  if (e.Abgebrochen) {
    // With a preview no length has been written yet, so there is nothing to restore.
    if (!mitVorschau)
      s.Zuruecksetzen();
  } else {
    bool abgewiesen = false;
    // The previewed offset is put to the hook and applied here, once for the whole drag. An offset
    // of 0 changes nothing and is not asked about.
    if (mitVorschau && s.versatz_ != 0 && s.Gehoert()) {
      abgewiesen = !s.Erlaubt(t.Groesse1 + s.versatz_);
      if (!abgewiesen && s.Gehoert()) {
        s.bewegt_ = true;
        s.Setze(t.Groesse1 + s.versatz_, t.Groesse2 - s.versatz_);
      }
    }
    // Reported once per drag, not per move. bewegt_ stays set even if a direct drag ends back at
    // its starting point.
    if (!abgewiesen && s.bewegt_ && s.Verschoben) {
      const auto haken = s.Verschoben;
      haken();
    }
  }
  s.Vergiss();
}

void GridSplitter::Taste(VelmorObject& sender, KeyEventArgs& e) {
  auto& s = static_cast<GridSplitter&>(sender);
  if (e.Handled || e.Modifikatoren != ModifierKeys::None)
    return;
  const Key taste = Schreibrichtung::Waagrecht(&s, e.Key);
  if (taste == Key::Escape) {
    // Without an active drag Escape stays unhandled, so others can still react to it.
    if (!s.aktiv_)
      return;
    e.Handled = true;
    // State is cleared before CancelDrag at the end, so a completion event raised by it takes the
    // early exit in ZiehenEnde and does not reset the lengths a second time.
    s.aktiv_ = false;
    const bool mitVorschau = s.vorschauOffen_;
    s.VorschauSchliessen();
    if (!mitVorschau)
      s.Zuruecksetzen();
    s.Vergiss();
    s.CancelDrag();
    return;
  }
  if (taste != Key::Left && taste != Key::Right && taste != Key::Up && taste != Key::Down)
    return;
  if (s.IsDragging() || !s.Ermittle(s.teilung_))
    return;
  // Set before the axis is compared, so an arrow across the axis, such as Up on a column splitter,
  // is consumed without resizing.
  e.Handled = true;
  const bool waagrecht = taste == Key::Left || taste == Key::Right;
  if (waagrecht != s.teilung_.Spalten) {
    s.Vergiss();
    return;
  }
  const double schritt = s.KeyboardIncrement();
  // Left and Up shrink the first definition, Right and Down enlarge it, by one KeyboardIncrement.
  s.Verschiebe(taste == Key::Left || taste == Key::Up ? -schritt : schritt);
  s.Vergiss();
}

// ---- Vorschau ---------------------------------------------------------------------------------

void GridSplitter::OeffneVorschau() {
  // Without an overlay layer vorschauOffen_ stays false, and Bewege resizes directly despite
  // ShowsPreview.
  OverlayEbene* ebene = OverlayEbene::Von(this);
  if (!ebene)
    return;
  try {
    auto leiste = Neu<Vorschauleiste>();
    // A PreviewStyle takes over completely; only without one is a brush set, first from the theme,
    // then the built-in grey.
    if (const Ref<ui::Style> stil = PreviewStyle()) {
      leiste->SetStyle(stil);
    } else {
      PinselRef pinsel;
      if (!TryFindResource(&ThemeFarben::TeilerVorschau, pinsel) || !pinsel)
        pinsel = Vorschaupinsel();
      leiste->SetBackground(pinsel);
    }
    vorschau_ = Neu<VorschauEintrag>(std::static_pointer_cast<UIElement>(shared_from_this()));
    vorschau_->SetIsHitTestVisible(false);
    vorschau_->SetChild(leiste);
    ebene->Oeffne(vorschau_);
    vorschauOffen_ = true;
    AktualisiereVorschau();
  } catch (...) {
    // Ohne Vorschau geht das Ziehen direkt weiter; der Fehler geht an die Fehlersenke.
    VorschauSchliessen();
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

void GridSplitter::AktualisiereVorschau() {
  const Ref<Grid> raster = teilung_.Raster.lock();
  if (!vorschau_ || !raster)
    return;
  const double w = Lage().Width, h = Lage().Height;
  const graphics::Matrix m = LokalZuWurzel();
  // Two opposite corners are transformed and then sorted with min and abs, so a mirrored splitter
  // works too: corners at 200 and 195 give left edge 195 and width 5.
  const graphics::Point a = m.Transform(0, 0), b = m.Transform(w, h);
  // The reverse of the conversion in Gezogen: an offset of 15 in a Grid scaled by 2 moves the bar
  // by 30 in root coordinates.
  const graphics::Point v = Linear(raster->LokalZuWurzel())
                                .Transform(teilung_.Spalten ? versatz_ : 0, teilung_.Spalten ? 0 : versatz_);
  const graphics::Point p{std::min(a.X, b.X) + v.X, std::min(a.Y, b.Y) + v.Y};
  const double bw = std::abs(b.X - a.X), bh = std::abs(b.Y - a.Y);
  if (!std::isfinite(p.X) || !std::isfinite(p.Y) || !std::isfinite(bw) || !std::isfinite(bh))
    return;
  if (const Ref<UIElement>& kind = vorschau_->Child()) {
    auto& leiste = static_cast<FrameworkElement&>(*kind);
    leiste.SetWidth(bw);
    leiste.SetHeight(bh);
  }
  // A new arrange is requested only when the position really changes.
  if (p.X != vorschau_->Position.X || p.Y != vorschau_->Position.Y) {
    vorschau_->Position = p;
    vorschau_->InvalidateArrange();
  }
}

void GridSplitter::VorschauSchliessen() {
  // The member is emptied before the layer is called, so a nested call finds nothing to close.
  // Calling it without an open preview is harmless.
  const Ref<VorschauEintrag> eintrag = std::move(vorschau_);
  vorschau_ = nullptr;
  vorschauOffen_ = false;
  if (eintrag)
    if (OverlayEbene* ebene = eintrag->Ebene())
      ebene->Schliesse(eintrag);
}

// ---- Treffer und Layout -----------------------------------------------------------------------

graphics::Rect GridSplitter::Trefferbereich() const {
  // Der grösstmögliche Saum, doppelt gegen die Rundung von Rand und Breite.
  const double w = Lage().Width, h = Lage().Height, s = 2 * kMaxVerbreiterung;
  // Must enclose whatever HitTestCore can accept. A 5 x 200 handle yields a rectangle from -16,
  // -16 that measures 37 x 232.
  return graphics::Rect{-s, -s, w + 2 * s, h + 2 * s};
}

bool GridSplitter::HitTestCore(double x, double y) {
  const double w = Lage().Width, h = Lage().Height;
  // Ausserhalb des grösstmöglichen Saums trifft nichts, welche Achse auch gilt.
  if (!(x >= -kMaxVerbreiterung && x <= w + kMaxVerbreiterung && y >= -kMaxVerbreiterung &&
        y <= h + kMaxVerbreiterung))
    return false;
  const bool spalten = SpaltenRichtung();
  // Quer zur Achse wird nie verbreitert, entlang höchstens um kMaxVerbreiterung: nur im Saum
  // daneben lohnt die Suche nach der Ressource.
  const double entlang = spalten ? x : y, quer = spalten ? y : x;
  const double laenge = spalten ? w : h, breite = spalten ? h : w;
  if (!(quer >= 0 && quer <= breite) ||
      !(entlang >= -kMaxVerbreiterung && entlang <= laenge + kMaxVerbreiterung))
    return false;
  // Inside the handle itself no theme lookup is needed.
  if (entlang >= 0 && entlang <= laenge)
    return true;
  double t = 0;
  if (!TryFindResource(&ThemeMasse::TeilerTreffer, t) || std::isnan(t))
    return false;
  // The theme value is the desired total width, and half of what is missing goes to each side.
  // With 12 and a handle 5 wide, e is 3.5, so -3.5 to 8.5 hits; a handle already wider than the
  // value gets no margin.
  const double e = std::clamp((std::min(t, 1000.0) - laenge) / 2, 0.0, kMaxVerbreiterung);
  return entlang >= -e && entlang <= laenge + e;
}

graphics::Size GridSplitter::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size r = Thumb::ArrangeOverride(breite, hoehe);
  // Decided from the size just arranged rather than from Lage(), because under Auto the shape can
  // determine the axis. The value is written only when it differs.
  const bool spalten = SpaltenRichtung(r.Width, r.Height);
  if (spalten != IstSpaltenTeiler())
    SetValue(IstSpaltenTeilerPropertyKey, spalten);
  return r;
}

}  // namespace velmor::ui
