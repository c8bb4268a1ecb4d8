/*
 * Runs the floating window that holds a tab group outside the docked tree: its template, title,
 * edge resizing, title bar dragging and the way back into the docked area. The window keeps its
 * group strongly and its manager weakly, so handlers lock the manager first and skip the work when
 * it is gone. Presses are sorted here into resize, double press or move, and the drag itself is
 * handed to the manager. The stored native window switches behaviour: with one set, the own title
 * bar and edges are off and pointer, key and focus events go to the manager. Aktualisiere is the
 * common refresh for title, automation names and active state, and copes with parts that do not
 * exist before the template is applied.
 */
#include "ui/controls/docking/DockFloatingWindow.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockNativ.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/EventManager.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& DockFloatingWindow::KlassenTyp() {
  static const Typ t("DockFloatingWindow", &Control::KlassenTyp(), &DockFloatingWindow::Einrichten);
  return t;
}

namespace {

DockFloatingWindow& Schwebend(VelmorObject& o) {
  return static_cast<DockFloatingWindow&>(o);
}

// A theme without this resource yields square corners, so callers need no fallback of their own.
ui::CornerRadius Radius(Control& c) {
  ui::CornerRadius r{};
  return c.TryFindResource(&ThemeMasse::AndockFensterRadius, r) ? r : ui::CornerRadius{};
}

}  // namespace

void DockFloatingWindow::Einrichten() {
  const Typ* typ = &KlassenTyp();
  FloatingBoundsProperty = VelmorProperty<>::Register<DockFloatingWindow, graphics::Rect>(
      "FloatingBounds", PropertyMetadata<graphics::Rect>{
                            .Changed = [](VelmorObject& o, const graphics::Rect&, const graphics::Rect&) {
                              // The parent places the window from its bounds, so a change has to
                              // make the parent arrange again. A window that has no parent yet has
                              // nothing to invalidate.
                              if (const Ref<Visual> eltern = Schwebend(o).VisualParent();
                                  eltern && eltern->TypVon().IstEin(UIElement::KlassenTyp()))
                                static_cast<UIElement&>(*eltern).InvalidateArrange();
                            }});
  IsActiveProperty = VelmorProperty<>::Register<DockFloatingWindow, bool>("IsActive");

  using Z = RoutedEventHandler<PointerEventArgs>;
  // Any press inside the window brings it to the front. The preview event is used so that this
  // happens before the press reaches the content.
  EventManager::RegisterClassHandler(typ, UIElement::PreviewPointerPressedEvent,
                                     Z([](VelmorObject& s, PointerEventArgs&) {
                                       if (const Ref<DockManager> m = Schwebend(s).Manager())
                                         m->NachVorn(Schwebend(s));
                                     }),
                                     true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerPressedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Schwebend(s).Gedrueckt(e); }));
  EventManager::RegisterClassHandler(typ, UIElement::PointerMovedEvent,
                                     Z([](VelmorObject& s, PointerEventArgs& e) { Schwebend(s).Bewegt(e); }),
                                     true);
  // Ein natives Fenster steht nicht im Baum des Verwalters: seine Ereignisse reicht es weiter.
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerReleasedEvent, Z([](VelmorObject& s, PointerEventArgs& e) {
        if (const Ref<DockManager> m = Schwebend(s).Manager(); m && Schwebend(s).Nativ())
          m->ZeigerLosgelassen(e, s);
      }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerCaptureLostEvent, Z([](VelmorObject& s, PointerEventArgs& e) {
        if (const Ref<DockManager> m = Schwebend(s).Manager(); m && Schwebend(s).Nativ())
          m->FangVerloren(e, s);
      }),
      true);
  // As with the pointer events above, only a window with a native carrier forwards keys. An
  // embedded one lies in the manager's tree, where the manager's own class handler sees them.
  EventManager::RegisterClassHandler(
      typ, UIElement::KeyDownEvent, RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
        if (const Ref<DockManager> m = Schwebend(s).Manager(); m && Schwebend(s).Nativ())
          m->TasteGedrueckt(e);
      }));
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs& e) {
        if (const Ref<DockManager> m = Schwebend(s).Manager(); m && Schwebend(s).Nativ())
          m->Fokus(e.Source);
      }),
      true);
}

// The group is required; a null one throws before any property is touched. The manager may already
// be gone later, since only a weak reference to it is kept.
DockFloatingWindow::DockFloatingWindow(const Ref<DockManager>& verwalter, const Ref<DockTabGroup>& gruppe,
                                       double x, double y, double breite, double hoehe)
    : verwalter_(verwalter), gruppe_(gruppe) {
  if (!gruppe_)
    throw base::ArgumentNullFehler("gruppe");
  SetFloatingBounds({x, y, breite, hoehe});
  AutomationDaten().SetRolle(AutomationRolle::Fenster);
  // The group carries the floating mark itself, because DockManager::Entfernt reads it to decide
  // whether an emptied group takes its window with it.
  gruppe_->SetValue(DockTabGroup::IsFloatingProperty, true, Vorrang::Lokal);
  // The handler captures a bare this and must not run once the window is gone. The subscription is
  // therefore held in wahlAbo_, which is declared last and so is the first member to be destroyed.
  wahlAbo_ = gruppe_->WahlGeaendert().Abonniere([this](DockTabGroup&, EventArgs&) { Aktualisiere(); });
}

DockFloatingWindow::~DockFloatingWindow() = default;

// Follows the selected content of the group; a group without a selection gives an empty title.
std::string DockFloatingWindow::Title() const {
  const Ref<DockContent> c = gruppe_->SelectedContent();
  return c ? c->Title() : std::string();
}

// Null turns the window back into an embedded one. The field has to be set first, because both
// calls at the end read it.
void DockFloatingWindow::SetNativ(const Ref<VelmorObject>& nativ) {
  nativ_ = nativ;
  gruppe_->SetValue(DockTabGroup::IsInNativeWindowProperty, nativ_ != nullptr, Vorrang::Lokal);
  ZeigeTitelleiste();
  Aktualisiere();
}

// A native carrier brings its own title bar, so the one from the template is collapsed and takes
// no space. Before the template is applied this does nothing; OnApplyTemplate calls it again.
void DockFloatingWindow::ZeigeTitelleiste() {
  if (titelleiste_)
    titelleiste_->SetValue(VisibilityProperty, nativ_ ? Visibility::Collapsed : Visibility::Visible,
                           Vorrang::Lokal);
}

void DockFloatingWindow::Aktualisiere() {
  const std::string titel = Title();
  if (titel_)
    titel_->SetValue(TextBlock::TextProperty, titel, Vorrang::Lokal);
  AutomationDaten().SetName(titel);
  // The two buttons show only symbols, so their automation names include the title to tell them
  // apart between windows.
  if (schliessen_)
    schliessen_->AutomationDaten().SetName(DockFarben::Name(Standardtext::InhaltSchliessen, titel));
  if (andocken_)
    andocken_->AutomationDaten().SetName(DockFarben::Name(Standardtext::InhaltAndocken, titel));
  // The exact class is compared, so a carrier of a derived or different class is left alone and
  // the cast below holds.
  if (nativ_ && &nativ_->TypVon() == &DockManager::DockSchwebefenster::KlassenTyp()) {
    auto& nativ = static_cast<DockManager::DockSchwebefenster&>(*nativ_);
    nativ.SetValue(Window::TitleProperty, titel, Vorrang::Lokal);
    nativ.Fenstereintrag()->SetHeader(DockFarben::Name(Standardtext::InhaltAndocken, titel));
  }
  // This is a copy of the group's state at this moment. The title bar colours in the template are
  // bound to it.
  SetValue(IsActiveProperty, gruppe_->IsActive(), Vorrang::Lokal);
}

void DockFloatingWindow::SchliessenGeklickt(VelmorObject&, RoutedEventArgs& e) {
  e.Handled = true;
  // Closing may change the group's collection, so the loop runs over a copy that also keeps the
  // contents alive until it ends.
  const std::vector<Ref<DockContent>> kopie(gruppe_->Contents().begin(), gruppe_->Contents().end());
  for (const Ref<DockContent>& c : kopie)
    c->Close();
}

void DockFloatingWindow::ZurueckGeklickt(VelmorObject&, RoutedEventArgs& e) {
  e.Handled = true;
  // The manager gets an owning reference, so the window stays alive during the call even if the
  // manager drops its own.
  if (const Ref<DockManager> m = Manager())
    m->Redock(std::static_pointer_cast<DockFloatingWindow>(shared_from_this()));
}

// Returns a bit mask of the edges under a point given in window coordinates, or 0 for none. In a
// window of 300 × 200 the point (3, 198) gives Links | Unten, that is 9, because 3 <= 6 and 198 >=
// 194.
std::uint8_t DockFloatingWindow::KantenBei(double x, double y) const {
  const double breite = Lage().Width;
  const double hoehe = Lage().Height;
  // Written as a negation so that a NaN coordinate also ends here, since each comparison with NaN
  // is false. A native carrier means no edges of our own.
  if (nativ_ || !(x >= 0 && y >= 0 && x <= breite && y <= hoehe))
    return 0;
  std::uint8_t k = 0;
  // At most one edge per axis can be set. In a window narrower than two edge widths the left edge
  // wins, as the top edge does below.
  if (x <= kKante)
    k |= Links;
  else if (x >= breite - kKante)
    k |= Rechts;
  if (y <= kKante)
    k |= Oben;
  else if (y >= hoehe - kKante)
    k |= Unten;
  return k;
}

// Computes the new bounds from the bounds at hand and the offset of the pointer. It works on the
// four edge positions, so the edge opposite the dragged one stays still when the minimum size is
// reached. With a left edge at 100, width 300 and dx = 200, the right edge is 400, x becomes
// min(300, 240) = 240 and the width stops at 160.
graphics::Rect DockFloatingWindow::Gezogen(std::uint8_t kanten, const graphics::Rect& lage, double dx,
                                           double dy) {
  double x = lage.X;
  double y = lage.Y;
  double r = lage.X + lage.Width;
  double b = lage.Y + lage.Height;
  if (kanten & Links)
    x = std::min(x + dx, r - kMindestbreite);
  // The limit is measured from x, so a right edge pulled past the left one stops at x + 160
  // instead of giving a negative width.
  if (kanten & Rechts)
    r = std::max(r + dx, x + kMindestbreite);
  if (kanten & Oben)
    y = std::min(y + dy, b - kMindesthoehe);
  if (kanten & Unten)
    b = std::max(b + dy, y + kMindesthoehe);
  // Back from edge positions to position and size.
  return {x, y, r - x, b - y};
}

// Tells whether quelle is element or lies below it in the visual tree. A null source or a null
// element gives false. The step limit ends the walk even if the parent chain were to form a loop.
bool DockFloatingWindow::Innerhalb(const Visual* quelle, const Visual* element) {
  std::int32_t schritte = 0;
  for (Ref<Visual> v = quelle
                           ? std::static_pointer_cast<Visual>(const_cast<Visual*>(quelle)->shared_from_this())
                           : nullptr;
       v && schritte < 4096; v = v->VisualParent(), ++schritte)
    if (v.get() == element)
      return true;
  return false;
}

// The whole rectangle counts as hit, borders included, so that the edge strips receive the pointer
// whatever is drawn there.
bool DockFloatingWindow::HitTestCore(double x, double y) {
  return x >= 0 && y >= 0 && x <= Lage().Width && y <= Lage().Height;
}

// Sorts a left press into three cases, tested in this order: edge, double press on the title bar,
// start of a move. Presses that were already handled, for example by a button, are left alone.
void DockFloatingWindow::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const Ref<DockManager> m = Manager();
  const graphics::Point p = e.PositionIn(this);
  // Edges come before the title bar, because the upper 6 pixels of the title bar are also the
  // upper edge. Tested the other way round, the window could not be resized from the top.
  if (const std::uint8_t kanten = KantenBei(p.X, p.Y)) {
    e.Handled = true;
    if (m)
      m->BeginneGroesse(*this, kanten, e);
    return;
  }
  // The event source need not be a visual; anything else becomes null, which Innerhalb answers
  // with false.
  const Visual* quelle = e.Source && e.Source->TypVon().IstEin(Visual::KlassenTyp())
                             ? static_cast<const Visual*>(e.Source.get())
                             : nullptr;
  if (!titelleiste_ || !Innerhalb(quelle, titelleiste_.get()))
    return;
  e.Handled = true;
  // The subtraction is unsigned because letzterDruck_ starts at the smallest int64 value, where a
  // signed difference could overflow. The first press thus gives a huge distance and never counts
  // as a double press, and so does a time that runs backwards. Presses at 1000 and 1200 give 200,
  // which is within the 500.
  const auto abstand = static_cast<std::uint64_t>(e.Zeit) - static_cast<std::uint64_t>(letzterDruck_);
  if (abstand <= 500 && std::abs(e.Position.X - druckX_) <= 4 && std::abs(e.Position.Y - druckY_) <= 4) {
    // Resetting the time makes a third quick press count as a first one again.
    letzterDruck_ = std::numeric_limits<std::int64_t>::min();
    if (m)
      m->Redock(std::static_pointer_cast<DockFloatingWindow>(shared_from_this()));
    return;
  }
  letzterDruck_ = e.Zeit;
  druckX_ = e.Position.X;
  druckY_ = e.Position.Y;
  if (!m)
    return;
  // SetActiveContent throws for a content that is not in this manager, so membership is checked
  // before.
  if (const Ref<DockContent> c = gruppe_->SelectedContent(); c && m->Gehoert(*c))
    m->SetActiveContent(c);
  m->BeginneFensterZug(*this, e);
}

void DockFloatingWindow::Bewegt(PointerEventArgs& e) {
  // With a native carrier the manager follows the pointer, and there are no edges here that would
  // need a cursor.
  if (nativ_) {
    if (const Ref<DockManager> m = Manager())
      m->ZeigerBewegt(e, *this);
    return;
  }
  const graphics::Point p = e.PositionIn(this);
  const std::uint8_t k = KantenBei(p.X, p.Y);
  // Stays empty when no edge is under the pointer. Setting the empty value then takes back a
  // resize cursor from an earlier move.
  CursorRef zeiger;
  if (k == Links || k == Rechts)
    zeiger = Cursors::Von(CursorArt::SizeWE);
  else if (k == Oben || k == Unten)
    zeiger = Cursors::Von(CursorArt::SizeNS);
  else if (k == (Links | Oben) || k == (Rechts | Unten))
    zeiger = Cursors::Von(CursorArt::SizeNWSE);
  else if (k == (Oben | Rechts) || k == (Links | Unten))
    zeiger = Cursors::Von(CursorArt::SizeNESW);
  SetValue(CursorProperty, zeiger, Vorrang::Lokal);
}

// OnApplyTemplate builds one handler to add and a separate one to remove. Both come from here so
// that they name the same object and the same method.
RoutedEventHandler<RoutedEventArgs> DockFloatingWindow::SchliessHandler() {
  return RoutedEventHandler<RoutedEventArgs>(*this, &DockFloatingWindow::SchliessenGeklickt);
}

RoutedEventHandler<RoutedEventArgs> DockFloatingWindow::ZurueckHandler() {
  return RoutedEventHandler<RoutedEventArgs>(*this, &DockFloatingWindow::ZurueckGeklickt);
}

// One template is shared by all windows of this class, so its lambdas must not keep a particular
// window. What depends on the window is computed from the control passed in.
ControlTemplateRef DockFloatingWindow::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DockFloatingWindow>(
      [](DockFloatingWindow&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto titel = k.Teil("PART_Titel", Neu<TextBlock>());
        titel->SetVerticalAlignment(VerticalAlignment::Center);
        titel->SetMargin(Thickness{8, 0, 0, 0});
        auto zu = k.Teil("PART_Schliessen", Neu<DockSymbolKnopf>(Symbole::Schliessen(), "Schliessen"));
        zu->SetPadding(Thickness{6, 4, 6, 4});
        DockPanel::SetDock(zu.get(), Dock::Right);
        auto zurueck = k.Teil("PART_Andocken", Neu<DockSymbolKnopf>(Symbole::Anheften(), "Andocken"));
        zurueck->SetPadding(Thickness{6, 4, 6, 4});
        DockPanel::SetDock(zurueck.get(), Dock::Right);
        auto kopf = Neu<DockPanel>();
        // The order matters in a DockPanel: the close button comes first and takes the outer right
        // place, the dock button sits left of it, and the title gets the remaining width.
        kopf->FuegeHinzu(zu);
        kopf->FuegeHinzu(zurueck);
        kopf->FuegeHinzu(titel);
        auto leiste = k.Teil("PART_Titelleiste", Neu<Border>());
        leiste->SetValue(FrameworkElement::MinHeightProperty, 28.0, Vorrang::Lokal);
        leiste->SetChild(kopf);
        DockPanel::SetDock(leiste.get(), Dock::Top);
        // IsActiveProperty is named as the dependency, so the colour follows when the active state
        // changes.
        k.Binde<PinselRef>(
            leiste, Border::BackgroundProperty,
            [](Control& c) { return DockFarben::Titel(c, static_cast<DockFloatingWindow&>(c).IsActive()); },
            nullptr, IsActiveProperty);
        k.Binde<PinselRef>(
            leiste, TextElement::ForegroundProperty,
            [](Control& c) {
              return DockFarben::TitelText(c, static_cast<DockFloatingWindow&>(c).IsActive());
            },
            nullptr, IsActiveProperty);
        k.Binde<ui::CornerRadius>(
            leiste, Border::CornerRadiusProperty,
            [](Control& c) {
              // Only the upper corners are rounded; below, the title bar meets the content in a
              // straight line.
              const ui::CornerRadius r = Radius(c);
              return ui::CornerRadius{r.TopLeft, r.TopRight, 0, 0};
            },
            nullptr);
        auto halter = k.Teil("PART_Inhalt", Neu<Border>());
        auto innen = Neu<DockPanel>();
        innen->FuegeHinzu(leiste);
        innen->FuegeHinzu(halter);
        auto rahmen = Neu<Border>();
        rahmen->SetChild(innen);
        k.Binde<Thickness>(
            rahmen, Border::BorderThicknessProperty,
            [](Control& c) {
              // If the theme asks for the shadow, the lower border is 2 instead of 1 thick. A
              // missing resource counts as no shadow.
              bool schatten = false;
              return c.TryFindResource(&ThemeMasse::KlappknopfKlappeSchatten, schatten) && schatten
                         ? Thickness{1, 1, 1, 2}
                         : Thickness{1, 1, 1, 1};
            },
            nullptr);
        k.Binde<ui::CornerRadius>(
            rahmen, Border::CornerRadiusProperty, [](Control& c) { return Radius(c); }, nullptr);
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) { return DockFarben::Aus(c, Klar::Farben::Flaeche); }, nullptr);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) { return DockFarben::Aus(c, Klar::Farben::RandStark); }, nullptr);
        return rahmen;
      });
  return vorlage;
}

// Can run more than once, so everything tied to the old parts is undone before the new parts are
// taken.
void DockFloatingWindow::OnApplyTemplate() {
  titelleiste_ = GetTemplateChild<Border>("PART_Titelleiste");
  titel_ = GetTemplateChild<TextBlock>("PART_Titel");
  // The group must leave its old holder before it can become the child of the new one, as an
  // element has only one parent.
  if (inhalt_)
    inhalt_->SetChild(nullptr);
  inhalt_ = GetTemplateChild<Border>("PART_Inhalt");
  if (inhalt_)
    inhalt_->SetChild(gruppe_);
  // Must happen while the fields still point to the old buttons; otherwise these would keep
  // calling into this window.
  if (schliessen_)
    schliessen_->RemoveHandler(ButtonBase::ClickEvent, SchliessHandler());
  if (andocken_)
    andocken_->RemoveHandler(ButtonBase::ClickEvent, ZurueckHandler());
  schliessen_ = GetTemplateChild<Button>("PART_Schliessen");
  andocken_ = GetTemplateChild<Button>("PART_Andocken");
  if (schliessen_)
    schliessen_->AddHandler(ButtonBase::ClickEvent, SchliessHandler());
  if (andocken_)
    andocken_->AddHandler(ButtonBase::ClickEvent, ZurueckHandler());
  // Fresh parts carry neither visibility nor title yet, so both are applied again.
  ZeigeTitelleiste();
  Aktualisiere();
}

}  // namespace velmor::ui
