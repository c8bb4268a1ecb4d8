/*
 * Registers the properties and pointer handlers of an MDI child, builds its default template and
 * turns clicks and presses into state changes. Changed callbacks refresh the template parts
 * through Aktualisiere, ask the client for a new layout pass, or do both. The client is held
 * weakly and may be absent; edge detection and the rectangle arithmetic of a drag live here, while
 * the client is asked to start the drag. Template parts are null until OnApplyTemplate has fetched
 * them, so code that touches them checks first.
 */
#include "ui/controls/windows/MdiChildWindow.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/windows/MdiClient.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

namespace {

// The cast is unchecked. It holds because the callbacks and class handlers below are registered
// for MdiChildWindow.
MdiChildWindow& Kind(VelmorObject& o) {
  return static_cast<MdiChildWindow&>(o);
}

// NaN passes because it means "not set", the default of Left and Top; infinity of either sign is
// refused.
bool LageGueltig(const double& w) {
  return std::isnan(w) || std::isfinite(w);
}

// Each button docks to the right, so one added later ends up to the left of those before it.
Ref<Button> Titelknopf(const Symbole::Geometrie& symbol) {
  auto knopf = Neu<Button>();
  knopf->SetPadding(Thickness{8, 4, 8, 4});
  knopf->SetValue(UIElement::FocusableProperty, false);
  auto icon = Neu<PathIcon>();
  icon->SetValue(FrameworkElement::WidthProperty, 10.0);
  icon->SetValue(FrameworkElement::HeightProperty, 10.0);
  icon->SetData(symbol);
  knopf->SetContent(icon);
  DockPanel::SetDock(knopf.get(), Dock::Right);
  return knopf;
}

void Zeige(UIElement* e, bool sichtbar) {
  if (e)
    e->SetValue(Visual::VisibilityProperty, sichtbar ? Visibility::Visible : Visibility::Collapsed);
}

// Content that is not a PathIcon stays untouched, so a template can put its own content into the
// button.
void Symbol(Button* knopf, const Symbole::Geometrie& symbol) {
  if (!knopf)
    return;
  const Ref<VelmorObject> inhalt = knopf->Content();
  if (inhalt && inhalt->TypVon().IstEin(PathIcon::KlassenTyp()))
    static_cast<PathIcon&>(*inhalt).SetData(symbol);
}

}  // namespace

const Typ& MdiChildWindow::KlassenTyp() {
  // Einrichten calls KlassenTyp itself, so it must not run while this static is still being
  // constructed.
  static const Typ typ("MdiChildWindow", &ContentControl::KlassenTyp(), &MdiChildWindow::Einrichten);
  return typ;
}

void MdiChildWindow::Einrichten() {
  // The static property pointers are null until this registration has run.
  TitleProperty = VelmorProperty<>::Register<MdiChildWindow, std::string>(
      "Title",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        Kind(o).TitelGeaendert();
      }});
  WindowStateProperty = VelmorProperty<>::Register<MdiChildWindow, ui::WindowState>(
      "WindowState", PropertyMetadata<ui::WindowState>{
                         .Changed = [](VelmorObject& o, const ui::WindowState&,
                                       const ui::WindowState&) { Kind(o).ZustandGeaendert(); },
                         .Validate =
                             [](const ui::WindowState& w) {
                               // FullScreen is a value of the enumeration too, but a child window
                               // refuses it.
                               return w == ui::WindowState::Normal || w == ui::WindowState::Minimized ||
                                      w == ui::WindowState::Maximized;
                             }});
  // A position change goes to LageGeaendert and leaves the template parts alone, unlike the
  // switches below, which refresh them.
  const auto lage = [](const char* name) {
    return VelmorProperty<>::Register<MdiChildWindow, double>(
        name, PropertyMetadata<double>{
                  .DefaultValue = std::nan(""),
                  .Changed = [](VelmorObject& o, const double&, const double&) { Kind(o).LageGeaendert(); },
                  .Validate = &LageGueltig});
  };
  LeftProperty = lage("Left");
  TopProperty = lage("Top");
  const auto schalter = [&](const char* name, bool standard) {
    return VelmorProperty<>::Register<MdiChildWindow, bool>(
        name, PropertyMetadata<bool>{
                  .DefaultValue = standard,
                  .Changed = [](VelmorObject& o, const bool&, const bool&) { Kind(o).Aktualisiere(); }});
  };
  IsActiveProperty = schalter("IsActive", false);
  MinimizeBoxProperty = schalter("MinimizeBox", true);
  MaximizeBoxProperty = schalter("MaximizeBox", true);
  ControlBoxProperty = schalter("ControlBox", true);

  const Typ* t = &KlassenTyp();
  using Z = RoutedEventHandler<PointerEventArgs>;
  // Activation hangs on the preview event and not on Gedrueckt, so it does not depend on the press
  // hitting an edge or the title bar. A window without a client ignores it.
  EventManager::RegisterClassHandler(
      t, UIElement::PreviewPointerPressedEvent, Z([](VelmorObject& s, PointerEventArgs&) {
        auto& k = Kind(s);
        if (const Ref<MdiClient> c = k.Client())
          c->ActivateMdiChild(std::static_pointer_cast<MdiChildWindow>(k.shared_from_this()));
      }),
      true);
  EventManager::RegisterClassHandler(t, UIElement::PointerPressedEvent,
                                     Z([](VelmorObject& s, PointerEventArgs& e) { Kind(s).Gedrueckt(e); }));
  EventManager::RegisterClassHandler(t, UIElement::PointerMovedEvent,
                                     Z([](VelmorObject& s, PointerEventArgs& e) { Kind(s).Bewegt(e); }),
                                     true);
}

MdiChildWindow::MdiChildWindow() {
  AutomationDaten().SetRolle(AutomationRolle::Fenster);
  SetValue(UIElement::FocusableProperty, false);
}

MdiChildWindow::~MdiChildWindow() = default;

// Reads the properties and not the current layout, so a maximized window still reports its normal
// rectangle. With Left 40, Height 300 and the other two NaN the result is 40, 0, 320, 300.
graphics::Rect MdiChildWindow::RestoreBounds() const {
  const auto oder = [](double w, double ersatz) { return std::isnan(w) ? ersatz : w; };
  return {oder(Left(), 0), oder(Top(), 0), oder(GetValue(WidthProperty), kStandardBreite),
          oder(GetValue(HeightProperty), kStandardHoehe)};
}

// The whole rectangle counts as hit, whatever is drawn there. Right and bottom are exclusive: at
// width 320, x = 319.9 hits and x = 320 does not.
bool MdiChildWindow::HitTestCore(double x, double y) {
  const graphics::Rect r = Lage();
  return x >= 0 && y >= 0 && x < r.Width && y < r.Height;
}

ControlTemplateRef MdiChildWindow::StandardVorlage() const {
  // One template serves all child windows, so the builder must not capture or store anything
  // belonging to a single window; what differs per window goes through bindings.
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<MdiChildWindow>([](MdiChildWindow&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto titel = k.Teil("PART_Titel", Neu<TextBlock>());
        titel->SetValue(FrameworkElement::VerticalAlignmentProperty, VerticalAlignment::Center);
        titel->SetValue(FrameworkElement::MarginProperty, Thickness{8, 0, 0, 0});
        titel->SetValue(TextBlock::TextTrimmingProperty, TextTrimming::CharacterEllipsis);
        k.Binde<std::string>(titel, TextBlock::TextProperty, MdiChildWindow::TitleProperty);
        auto kopf = Neu<DockPanel>();
        // Order matters in a DockPanel: close takes the far right, then maximize and minimize to
        // its left, and the title, added last, gets the remaining width.
        kopf->FuegeHinzu(k.Teil("PART_Schliessen", Titelknopf(Symbole::Schliessen())));
        kopf->FuegeHinzu(k.Teil("PART_Maximieren", Titelknopf(Symbole::Maximieren())));
        kopf->FuegeHinzu(k.Teil("PART_Minimieren", Titelknopf(Symbole::Minus())));
        kopf->FuegeHinzu(titel);
        auto leiste = k.Teil("PART_Titelleiste", Neu<Border>());
        leiste->SetValue(FrameworkElement::HeightProperty, 28.0);
        leiste->SetChild(kopf);
        DockPanel::SetDock(leiste.get(), Dock::Top);
        // Naming IsActiveProperty as a dependency ties the brush to activation; bar and text
        // colour must both name it, or they would drift apart.
        k.Binde<PinselRef>(
            leiste, Border::BackgroundProperty,
            [](Control& c) {
              return SuchePinsel(c, static_cast<MdiChildWindow&>(c).IsActive() ? ThemeFarben::AndockTitelAktiv
                                                                               : ThemeFarben::AndockTitel);
            },
            nullptr, MdiChildWindow::IsActiveProperty);
        k.Binde<PinselRef>(
            leiste, TextElement::ForegroundProperty,
            [](Control& c) {
              return SuchePinsel(c, static_cast<MdiChildWindow&>(c).IsActive()
                                        ? ThemeFarben::AndockTitelAktivText
                                        : Klar::Farben::TextPrimaer);
            },
            nullptr, MdiChildWindow::IsActiveProperty);
        auto inhalt = k.Teil("PART_Inhalt", Neu<ContentPresenter>());
        k.Binde<Ref<VelmorObject>>(inhalt, ContentPresenter::ContentProperty,
                                   ContentControl::ContentProperty);
        auto innen = Neu<DockPanel>();
        innen->FuegeHinzu(leiste);
        innen->FuegeHinzu(inhalt);
        auto rahmen = Neu<Border>();
        rahmen->SetValue(Border::BorderThicknessProperty, Thickness{1, 1, 1, 1});
        rahmen->SetChild(innen);
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) { return SuchePinsel(c, Klar::Farben::Flaeche); }, nullptr);
        k.Binde<PinselRef>(
            rahmen, Border::BorderBrushProperty,
            [](Control& c) { return SuchePinsel(c, Klar::Farben::RandStark); }, nullptr);
        return rahmen;
      });
  return vorlage;
}

// Can run again when the template changes. The handlers come off the old buttons before the
// members are overwritten, otherwise a discarded button could still call into this window. Removal
// needs the same object and method pair that was used for adding.
void MdiChildWindow::OnApplyTemplate() {
  if (schliessen_)
    schliessen_->RemoveHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                           *this, &MdiChildWindow::SchliessenGeklickt));
  if (maximieren_)
    maximieren_->RemoveHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                           *this, &MdiChildWindow::MaximierenGeklickt));
  if (minimieren_)
    minimieren_->RemoveHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(
                                                           *this, &MdiChildWindow::MinimierenGeklickt));
  titelleiste_ = GetTemplateChild<Border>("PART_Titelleiste");
  titel_ = GetTemplateChild<TextBlock>("PART_Titel");
  inhalt_ = GetTemplateChild<ContentPresenter>("PART_Inhalt");
  schliessen_ = GetTemplateChild<Button>("PART_Schliessen");
  maximieren_ = GetTemplateChild<Button>("PART_Maximieren");
  minimieren_ = GetTemplateChild<Button>("PART_Minimieren");
  if (schliessen_)
    schliessen_->AddHandler(ButtonBase::ClickEvent,
                            RoutedEventHandler<RoutedEventArgs>(*this, &MdiChildWindow::SchliessenGeklickt));
  if (maximieren_)
    maximieren_->AddHandler(ButtonBase::ClickEvent,
                            RoutedEventHandler<RoutedEventArgs>(*this, &MdiChildWindow::MaximierenGeklickt));
  if (minimieren_)
    minimieren_->AddHandler(ButtonBase::ClickEvent,
                            RoutedEventHandler<RoutedEventArgs>(*this, &MdiChildWindow::MinimierenGeklickt));
  // Fresh parts carry the template's initial look; without this call an already maximized window
  // would show the maximize symbol instead of restore.
  Aktualisiere();
}

void MdiChildWindow::SchliessenGeklickt(VelmorObject&, RoutedEventArgs&) {
  Close();
}

// Toggles between Maximized and Normal; from Minimized it goes straight to Maximized.
void MdiChildWindow::MaximierenGeklickt(VelmorObject&, RoutedEventArgs&) {
  SetWindowState(WindowState() == ui::WindowState::Maximized ? ui::WindowState::Normal
                                                             : ui::WindowState::Maximized);
}

void MdiChildWindow::MinimierenGeklickt(VelmorObject&, RoutedEventArgs&) {
  SetWindowState(WindowState() == ui::WindowState::Minimized ? ui::WindowState::Normal
                                                             : ui::WindowState::Minimized);
}

// The one place where state reaches the parts. It recomputes everything from the current
// properties, so it can be called at any time and repeatedly; before the template exists, only the
// automation name is set.
void MdiChildWindow::Aktualisiere() {
  const std::string titel = Title();
  AutomationDaten().SetName(titel);
  if (titel_ && !titel_->TypVon().IstEin(TextBlock::KlassenTyp()))
    titel_.reset();
  const ui::WindowState zustand = WindowState();
  Zeige(titelleiste_.get(), !reiter_);
  // Tab mode shows the content even when minimized: the title bar is collapsed there, and nothing
  // would remain visible otherwise.
  Zeige(inhalt_.get(), reiter_ || zustand != ui::WindowState::Minimized);
  const bool box = ControlBox();
  Zeige(schliessen_.get(), box);
  if (schliessen_)
    schliessen_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Schliessen)));
  // ControlBox outranks the single switches: when it is false, all three buttons vanish, whatever
  // MaximizeBox and MinimizeBox say.
  Zeige(maximieren_.get(), box && MaximizeBox());
  const bool maximiert = zustand == ui::WindowState::Maximized;
  // Symbol and automation name switch together and describe what the next click does, not the
  // present state.
  Symbol(maximieren_.get(), maximiert ? Symbole::Wiederherstellen() : Symbole::Maximieren());
  if (maximieren_)
    maximieren_->AutomationDaten().SetName(std::string(
        Standardtexte::Text(maximiert ? Standardtext::Wiederherstellen : Standardtext::Maximieren)));
  Zeige(minimieren_.get(), box && MinimizeBox());
  const bool minimiert = zustand == ui::WindowState::Minimized;
  Symbol(minimieren_.get(), minimiert ? Symbole::Wiederherstellen() : Symbole::Minus());
  if (minimieren_)
    minimieren_->AutomationDaten().SetName(std::string(
        Standardtexte::Text(minimiert ? Standardtext::Wiederherstellen : Standardtext::Minimieren)));
}

void MdiChildWindow::SetzeReiterinhalt(bool reiter) {
  if (reiter_ == reiter)
    return;
  reiter_ = reiter;
  Aktualisiere();
}

// The property is set before the event fires, so listeners already read the new IsActive.
// Reporting the same value again raises nothing.
void MdiChildWindow::MeldeAktiv(bool aktiv) {
  if (IsActive() == aktiv)
    return;
  SetValue(IsActiveProperty, aktiv);
  EventArgs a;
  if (aktiv)
    activated_.Loese(*this, a);
  else
    deactivate_.Loese(*this, a);
}

void MdiChildWindow::TitelGeaendert() {
  Aktualisiere();
  if (const Ref<MdiClient> c = Client())
    c->TitelGeaendert();
}

void MdiChildWindow::ZustandGeaendert() {
  Aktualisiere();
  if (const Ref<MdiClient> c = Client())
    c->InvalidateMeasure();
}

// Moving does not change the desired size, so arranging is enough; ZustandGeaendert asks for a
// measure because minimizing collapses the content.
void MdiChildWindow::LageGeaendert() {
  if (const Ref<MdiClient> c = Client())
    c->InvalidateArrange();
}

// A cancelled Closing leaves the window where it is. Without a client there is nothing to leave,
// but Closed is still raised.
bool MdiChildWindow::Close() {
  PruefeZugriff();
  CancelEventArgs frage;
  closing_.Loese(*this, frage);
  if (frage.Cancel)
    return false;
  // Removal can drop the last reference held elsewhere. This one keeps the window alive until
  // Closed has been raised, since the event is a member. It requires that the window is owned by a
  // shared pointer.
  const Ref<MdiChildWindow> selbst = std::static_pointer_cast<MdiChildWindow>(shared_from_this());
  if (const Ref<MdiClient> c = Client())
    c->MdiChildren().Remove(this);
  EventArgs a;
  closed_.Loese(*this, a);
  return true;
}

std::uint8_t MdiChildWindow::KantenBei(double x, double y) const {
  const graphics::Rect r = Lage();
  // Written as a negated positive test so that NaN coordinates also yield no edge.
  if (!(x >= 0 && y >= 0 && x <= r.Width && y <= r.Height))
    return 0;
  std::uint8_t k = 0;
  // Left wins over right and top over bottom if a window is so small that both strips overlap. At
  // 320 x 220 the point (3, 218) gives kLinks | kUnten = 9, and (100, 100) gives 0.
  if (x <= kRand)
    k |= kLinks;
  else if (x >= r.Width - kRand)
    k |= kRechts;
  if (y <= kRand)
    k |= kOben;
  else if (y >= r.Height - kRand)
    k |= kUnten;
  return k;
}

graphics::Rect MdiChildWindow::Gezogen(const graphics::Rect& s, std::uint8_t kanten, double dx, double dy) {
  // No edge means a move: the size stays, and the top stops at 0 so the title bar cannot slip
  // above the client area.
  if (kanten == 0) {
    const double oben = s.Y + dy;
    return {s.X + dx, oben > 0 ? oben : 0, s.Width, s.Height};
  }
  // The opposite edge stays fixed and the minimum size limits the dragged one. From X 50, width
  // 320, a left drag by 300 gives min(350, 250) = 250; the right edge stays at 370 and the width
  // is 120.
  const double links = (kanten & kLinks) ? std::min(s.X + dx, s.X + s.Width - kMinBreite) : s.X;
  const double rechts = (kanten & kRechts) ? std::max(s.X + s.Width + dx, links + kMinBreite) : s.X + s.Width;
  double oben = s.Y;
  // The top stops at 0 here too, with the bottom fixed: from Y 40, height 220, a drag by -60 gives
  // top 0 and height 260.
  if (kanten & kOben) {
    oben = std::min(s.Y + dy, s.Y + s.Height - kMinHoehe);
    if (!(oben > 0))
      oben = 0;
  }
  const double unten = (kanten & kUnten) ? std::max(s.Y + s.Height + dy, oben + kMinHoehe) : s.Y + s.Height;
  return {links, oben, rechts - links, unten - oben};
}

void MdiChildWindow::Bewegt(PointerEventArgs& e) {
  std::uint8_t k = 0;
  // In other states k stays 0 and the empty cursor is set below, which clears a resize cursor left
  // from before.
  if (WindowState() == ui::WindowState::Normal) {
    const graphics::Point p = e.PositionIn(this);
    k = KantenBei(p.X, p.Y);
  }
  CursorRef zeiger;
  // Opposite corners share a diagonal: 3 (left, top) and 12 (right, bottom) use NWSE, 6 and 9 use
  // NESW.
  if (k == kLinks || k == kRechts)
    zeiger = Cursors::Von(CursorArt::SizeWE);
  else if (k == kOben || k == kUnten)
    zeiger = Cursors::Von(CursorArt::SizeNS);
  else if (k == (kLinks | kOben) || k == (kRechts | kUnten))
    zeiger = Cursors::Von(CursorArt::SizeNWSE);
  else if (k == (kOben | kRechts) || k == (kLinks | kUnten))
    zeiger = Cursors::Von(CursorArt::SizeNESW);
  SetValue(CursorProperty, zeiger);
}

// Climbs the visual parents from the source until it meets the bar or this window; kMaxTiefe
// bounds the climb. The type test must precede the cast, as a source need not be a Visual.
bool MdiChildWindow::AusDerTitelleiste(const Ref<VelmorObject>& quelle) const {
  if (!titelleiste_ || !quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return false;
  Ref<Visual> v = std::static_pointer_cast<Visual>(quelle);
  for (std::int32_t n = 0; v && n < Visual::kMaxTiefe; ++n) {
    if (v == titelleiste_)
      return true;
    if (v.get() == this)
      return false;
    v = v->VisualParent();
  }
  return false;
}

void MdiChildWindow::Gedrueckt(PointerEventArgs& e) {
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  const Ref<MdiClient> c = Client();
  if (!c)
    return;
  const ui::WindowState zustand = WindowState();
  // Edges are tested before the title bar, because the top strip overlaps it: a press at y = 3
  // resizes, one at y = 15 away from the side edges moves.
  if (zustand == ui::WindowState::Normal) {
    const graphics::Point p = e.PositionIn(this);
    if (const std::uint8_t k = KantenBei(p.X, p.Y)) {
      e.Handled = true;
      c->BeginneZug(*this, k, e);
      return;
    }
  }
  if (!titelleiste_ || reiter_ || !AusDerTitelleiste(e.Source))
    return;
  e.Handled = true;
  const graphics::Point p = e.Position;
  // Presses at 1000 ms on (200, 10) and 1400 ms on (203, 12) form a pair; a second one at 1600 ms
  // counts as a new first press.
  if (druckZeit_ && e.Zeit - *druckZeit_ <= kDoppelMs && std::abs(p.X - druckPunkt_.X) <= kDoppelWeg &&
      std::abs(p.Y - druckPunkt_.Y) <= kDoppelWeg) {
    // Forgetting the first press keeps a quick third one from forming another pair and toggling
    // back.
    druckZeit_.reset();
    // Maximizes only from Normal and with MaximizeBox set; a minimized or maximized window returns
    // to Normal.
    SetWindowState(zustand == ui::WindowState::Normal && MaximizeBox() ? ui::WindowState::Maximized
                                                                       : ui::WindowState::Normal);
    return;
  }
  // Remembered in every state, since a double press must also restore a maximized or minimized
  // window; the drag itself starts only from Normal.
  druckZeit_ = e.Zeit;
  druckPunkt_ = p;
  if (zustand == ui::WindowState::Normal)
    c->BeginneZug(*this, 0, e);
}

}  // namespace velmor::ui
