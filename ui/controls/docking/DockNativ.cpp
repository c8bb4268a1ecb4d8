/*
 * Moves floating dock groups between the manager's embedded layer and native top-level windows,
 * and keeps their positions in one coordinate system, that of the manager. ZeigeFenster and
 * HaengeUm choose the form, OeffneNativ builds the native window around the floating one, and
 * SchliesseNativ takes it down again without closing the contents. A native window acts for its
 * floating window only while that one's Nativ() names it, so the link is set before showing and
 * cleared before closing. If opening natively fails, the floating window ends up embedded.
 */
#include "ui/controls/docking/DockNativ.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockZielEbene.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/Border.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/ResourceDictionary.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

const Typ& DockManager::DockSchwebefenster::KlassenTyp() {
  static const Typ t("DockManager::DockSchwebefenster", &Window::KlassenTyp());
  return t;
}

// The floating window goes into halter_ only later, in OeffneNativ, once it has left its embedded
// parent. The target layer is added to the grid after halter_ and so lies above the docked
// content.
DockManager::DockSchwebefenster::DockSchwebefenster(const Ref<DockManager>& verwalter,
                                                    const Ref<DockFloatingWindow>& fenster)
    : verwalter_(verwalter),
      fenster_(fenster),
      halter_(Neu<Border>()),
      fenstereintrag_(Neu<MenuItem>()),
      zielebene_(Neu<DockZielEbene>(verwalter, fenster)) {
  auto raster = Neu<Grid>();
  raster->FuegeHinzu(halter_);
  raster->FuegeHinzu(zielebene_);
  SetValue(ContentProperty, Ref<VelmorObject>(raster), Vorrang::Lokal);
  fenstereintrag_->SetHeader(DockFarben::Name(Standardtext::InhaltAndocken, fenster_->Title()));
}

void DockManager::DockSchwebefenster::NachDemBau() {
  Window::NachDemBau();
  // OeffneNativ sets size and position before it calls SetNativ, so those first changes reach
  // Uebernimm but are ignored there.
  lage_ = LocationChanged().Abonniere([this](Window&, EventArgs&) { Uebernimm(); });
  groesse_.push_back(Abonniere(WidthProperty, [this] { Uebernimm(); }));
  groesse_.push_back(Abonniere(HeightProperty, [this] { Uebernimm(); }));
  // Das Menü kann den Eintrag über das Fenster hinaus halten: daher schwach.
  const Schwach<DockSchwebefenster> selbst = std::static_pointer_cast<DockSchwebefenster>(shared_from_this());
  fenstereintrag_->AddHandler(
      MenuItem::ClickEvent, RoutedEventHandler<RoutedEventArgs>([selbst](VelmorObject&, RoutedEventArgs& e) {
        const Ref<DockSchwebefenster> n = selbst.lock();
        // The menu entry may outlive the link; a click counts only while this window still carries
        // the floating one.
        if (!n || n->fenster_->Nativ().get() != n.get())
          return;
        e.Handled = true;
        if (const Ref<DockManager> m = n->verwalter_.lock())
          m->Redock(n->fenster_);
      }));
  SystemMenuItems()->Add(fenstereintrag_);
}

DockManager::DockSchwebefenster::~DockSchwebefenster() = default;

// Writes the native position and size back as FloatingBounds, relative to the manager. With the
// manager at screen position (500, 300) and this window at (620, 340), the bounds start at (120,
// 40). Without a manager position the screen coordinates are kept as they are.
void DockManager::DockSchwebefenster::Uebernimm() {
  if (SchliesstSelbst || fenster_->Nativ().get() != this || std::isnan(Left()) || std::isnan(Top()))
    return;
  const Ref<DockManager> m = verwalter_.lock();
  const Bildschirmlage o = m ? m->ManagerAufBildschirm() : Bildschirmlage{};
  const graphics::Rect b = fenster_->FloatingBounds();
  // An unset size is NaN; the last known size then stays.
  const double breite = std::isnan(Width()) ? b.Width : Width();
  const double hoehe = std::isnan(Height()) ? b.Height : Height();
  fenster_->SetFloatingBounds({Left() - o.X, Top() - o.Y, breite, hoehe});
}

// Closing the window closes its contents one by one. Contents that remain in the group keep the
// window open: with three contents of which one stays, the close is cancelled, but the other two
// are gone.
void DockManager::DockSchwebefenster::OnClosing(CancelEventArgs& args) {
  Window::OnClosing(args);
  if (args.Cancel || SchliesstSelbst || fenster_->Nativ().get() != this)
    return;
  // Schliesst der Besitzer, gehen die Fenster mit ihm, ohne ihre Inhalte zu schliessen.
  if (const Ref<Window> besitzer = Owner(); besitzer && besitzer->FragtSchliessen())
    return;
  const Ref<DockTabGroup>& gruppe = fenster_->Gruppe();
  // Closing a content can change the group's list, so the loop runs over a copy.
  const std::vector<Ref<DockContent>> kopie(gruppe->Contents().begin(), gruppe->Contents().end());
  for (const Ref<DockContent>& c : kopie)
    c->Close();
  if (gruppe->Contents().Count() > 0)
    args.Cancel = true;
}

// Acts only when the window closes while still linked, for instance along with its owner;
// SchliesseNativ has cut the link beforehand. A floating window the manager still lists then
// returns to the embedded layer with its contents.
void DockManager::DockSchwebefenster::OnClosed(EventArgs& args) {
  if (fenster_->Nativ().get() == this) {
    fenster_->SetNativ(nullptr);
    // Must come before the VisualParent check below, which would otherwise still find a parent and
    // skip the embedding.
    halter_->SetChild(nullptr);
    if (const Ref<DockManager> m = verwalter_.lock()) {
      const auto& liste = m->Fensterliste();
      const bool gelistet = std::any_of(liste.begin(), liste.end(),
                                        [&](const Schwebefenster& f) { return f.Fenster == fenster_; });
      if (gelistet && m->schwebeebene_ && !fenster_->VisualParent())
        m->schwebeebene_->FuegeHinzu(fenster_);
    }
  }
  Window::OnClosed(args);
}

// ---------------------------------------------------------------------------------------------
// Der Verwalter

namespace {

// Ein nie gezeigtes natives Fenster hängt nicht weiter am Hauptfenster, das es sonst hielte.
void LoeseVomBesitzer(Window& nativ) {
  try {
    nativ.SetOwner(nullptr);
  } catch (const std::exception&) {
    // Ohne Besitzer oder schon geschlossen: nichts zu lösen.
  }
}

}  // namespace

// Null means that floating windows have to be embedded; HaengeUm relies on this to bring native
// ones back.
Ref<Window> DockManager::NativesHauptfenster() const {
  if (FloatingWindowMode() != DockFloatingWindowMode::Native)
    return nullptr;
  Ref<Window> w = Window::FensterVon(this);
  return w && w->IstGezeigt() && w->HatLage() ? w : nullptr;
}

// Takes the manager's origin to the root and from there back into the window's own coordinates,
// then adds the window position. An origin at 20 inside a window whose Left is 100 gives X = 120.
DockManager::Bildschirmlage DockManager::ManagerAufBildschirm() const {
  const Ref<Window> w = Window::FensterVon(this);
  if (!w || !w->HatLage())
    return {};
  const graphics::Matrix m = LokalZuWurzel();
  graphics::Matrix umkehr;
  // Only the invertibility matters here: a manager scaled to zero has no usable position and
  // reports Gefunden as false.
  if (!m.TryInvert(umkehr))
    return {};
  graphics::Point p = m.Transform(0, 0);
  graphics::Matrix zurueck;
  p = w->LokalZuWurzel().TryInvert(zurueck) ? zurueck.Transform(p) : graphics::Point{0, 0};
  return {true, w->Left() + p.X, w->Top() + p.Y};
}

// Converts a point inside the native window to manager coordinates. With the window at Left 620,
// the manager at 500 and x = 10, the result is 130. For an embedded window, or without a manager
// position, the point comes back unchanged.
graphics::Point DockManager::AusNativ(const DockFloatingWindow& fenster, double x, double y) const {
  const Ref<VelmorObject> n = fenster.Nativ();
  if (!n)
    return {x, y};
  const Bildschirmlage m = ManagerAufBildschirm();
  if (!m.Gefunden)
    return {x, y};
  const auto& w = static_cast<const Window&>(*n);
  return {w.Left() + x - m.X, w.Top() + y - m.Y};
}

void DockManager::ZeigeFenster(const Ref<DockFloatingWindow>& fenster) {
  if (!fenster)
    return;
  if (const Ref<Window> h = NativesHauptfenster(); h && OeffneNativ(fenster, h))
    return;
  if (schwebeebene_ && !fenster->VisualParent())
    schwebeebene_->FuegeHinzu(fenster);
}

// Works in two stages. Everything up to the first catch touches only the new native window, so a
// failure there leaves the floating window where it is. After that it changes parents, and a
// failed Show has to undo this.
bool DockManager::OeffneNativ(const Ref<DockFloatingWindow>& fenster, const Ref<Window>& hauptfenster) {
  const graphics::Rect b = fenster->FloatingBounds();
  const Bildschirmlage s = ManagerAufBildschirm();
  // Die Wörterbücher vom Verwalter nach aussen. Ein Wörterbuch bindet höchstens 64 ein; die
  // innersten antworten zuerst und bleiben.
  std::vector<Ref<ResourceDictionary>> woerterbuecher;
  std::int32_t schritte = 0;
  for (Ref<Visual> v = std::static_pointer_cast<Visual>(shared_from_this());
       v && schritte < 1024 && woerterbuecher.size() < ResourceDictionary::kMaxEingebunden;
       v = v->VisualParent(), ++schritte)
    if (v->TypVon().IstEin(FrameworkElement::KlassenTyp()))
      woerterbuecher.push_back(std::static_pointer_cast<ResourceDictionary>(
          static_cast<FrameworkElement&>(*v).Resources().shared_from_this()));
  auto nativ = Neu<DockSchwebefenster>(std::static_pointer_cast<DockManager>(shared_from_this()), fenster);
  try {
    nativ->SetValue(Window::TitleProperty, fenster->Title(), Vorrang::Lokal);
    nativ->SetValue(WidthProperty, b.Width, Vorrang::Lokal);
    nativ->SetValue(HeightProperty, b.Height, Vorrang::Lokal);
    // The bounds are relative to the manager, so its screen position is added before limiting: 500
    // + 99800 becomes 100000.
    nativ->SetValue(Window::LeftProperty, std::clamp(s.X + b.X, -kLagengrenze, kLagengrenze), Vorrang::Lokal);
    nativ->SetValue(Window::TopProperty, std::clamp(s.Y + b.Y, -kLagengrenze, kLagengrenze), Vorrang::Lokal);
    nativ->SetValue(Window::ShowInTaskbarProperty, false, Vorrang::Lokal);
    nativ->SetOwner(hauptfenster);
    nativ->SetValue(ThemeProperty, Theme(), Vorrang::Lokal);
    // Von aussen nach innen: das zuletzt eingebundene antwortet zuerst.
    auto& eingebunden = nativ->Resources().MergedDictionaries();
    for (auto it = woerterbuecher.rbegin(); it != woerterbuecher.rend(); ++it)
      eingebunden.Add(*it);
  } catch (const std::exception&) {
    // Das schwebende Fenster bleibt eingebettet, wo es war.
    LoeseVomBesitzer(*nativ);
    return false;
  }
  // The floating window must leave the embedded layer before the native holder takes it as its
  // child.
  if (schwebeebene_ && fenster->VisualParent() == schwebeebene_) {
    schwebeebene_->Entferne(fenster);
    schwebeebene_->InvalidateMeasure();
  }
  nativ->Halter()->SetChild(fenster);
  // Linked before Show, so that position changes and a close arriving while the window opens are
  // already handled.
  fenster->SetNativ(nativ);
  try {
    nativ->Show(hauptfenster->Host());
  } catch (const std::exception&) {
    // Öffnet der Host kein Fenster, lebt das schwebende Fenster eingebettet weiter; wer es abhob,
    // hat es trotzdem.
    SchliesseNativ(*fenster);
    LoeseVomBesitzer(*nativ);
    if (schwebeebene_ && !fenster->VisualParent())
      schwebeebene_->FuegeHinzu(fenster);
    return false;
  }
  return true;
}

// Leaves the floating window without a parent; putting it back into the embedded layer is up to
// the caller. The local reference n keeps the native window alive after the link is dropped.
void DockManager::SchliesseNativ(DockFloatingWindow& fenster) {
  const Ref<VelmorObject> n = fenster.Nativ();
  if (!n)
    return;
  auto& nativ = static_cast<DockSchwebefenster&>(*n);
  fenster.VergissNativ();
  fenster.Gruppe()->SetValue(DockTabGroup::IsInNativeWindowProperty, false, Vorrang::Lokal);
  fenster.ZeigeTitelleiste();
  fenster.Aktualisiere();
  // Set before Close, otherwise OnClosing could treat this as a close by the user and close the
  // contents too.
  nativ.SchliesstSelbst = true;
  nativ.Halter()->SetChild(nullptr);
  if (nativ.IstGezeigt())
    nativ.Close();
}

// Brings each floating window into the form that currently applies, for example after a mode
// change: embedded ones are opened natively if there is a main window for it, native ones are
// embedded if there is none. Those already in the right form are left alone.
void DockManager::HaengeUm() {
  const Ref<Window> h = NativesHauptfenster();
  // Opening and closing windows can run handlers that change the list, hence the copy.
  const std::vector<Schwebefenster> kopie = fenster_;
  for (const Schwebefenster& f : kopie) {
    if (!f.Fenster || &f.Fenster->TypVon() != &DockFloatingWindow::KlassenTyp())
      continue;
    const auto fenster = std::static_pointer_cast<DockFloatingWindow>(f.Fenster);
    if (h && !fenster->Nativ()) {
      OeffneNativ(fenster, h);
    } else if (!h && fenster->Nativ()) {
      SchliesseNativ(*fenster);
      if (schwebeebene_ && !fenster->VisualParent())
        schwebeebene_->FuegeHinzu(fenster);
    }
  }
}

// Native windows carry the theme as a local value set on opening, so a change has to be passed on
// to them here. Embedded ones have no Nativ() and are skipped.
void DockManager::OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu) {
  Control::OnThemeChanged(alt, neu);
  for (const Schwebefenster& f : fenster_)
    if (f.Fenster && &f.Fenster->TypVon() == &DockFloatingWindow::KlassenTyp())
      if (const Ref<VelmorObject> n = static_cast<DockFloatingWindow&>(*f.Fenster).Nativ())
        static_cast<DockSchwebefenster&>(*n).SetValue(ThemeProperty, Theme(), Vorrang::Lokal);
}

}  // namespace velmor::ui
