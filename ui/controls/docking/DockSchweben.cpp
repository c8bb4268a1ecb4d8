// Schwebende Fenster des Verwalters: Abheben, Zurückdocken, die Schwebeebene und ihre Stapelfolge.

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"

namespace velmor::ui {

namespace {

std::string Zitat(const DockContent& inhalt) {
  return "„" + inhalt.Title() + "“";
}

bool IstDokument(const DockContent& c) {
  return c.TypVon().IstEin(DockDocument::KlassenTyp());
}

// Die Grösse der Gruppe eines Inhalts, wenn sie schon angeordnet ist, sonst die eines neuen Fensters.
graphics::Size Fenstergroesse(const DockContent& c) {
  // Null and not yet arranged groups both fall through to the default size.
  if (const Ref<DockTabGroup> g = c.Gruppe())
    if (g->Lage().Width > 0 && g->Lage().Height > 0)
      return {g->Lage().Width, g->Lage().Height};
  return {DockManager::kFensterbreite, DockManager::kFensterhoehe};
}

}  // namespace

// Moves a content out of its present group into a new group with a floating window of its own,
// then activates it. All checks come before the first change, so a refused call leaves the layout
// as it was. Without lage the window is centred in the manager at the size of its old group.
Ref<DockFloatingWindow> DockManager::Float(const Ref<DockContent>& content,
                                           std::optional<graphics::Rect> lage) {
  if (!content)
    throw base::ArgumentNullFehler("content");
  PruefeZugriff();
  if (!Gehoert(*content))
    throw base::UngueltigeOperationFehler(Zitat(*content) + " steht nicht in diesem Andock-Bereich.");
  if (lage && !(std::isfinite(lage->X) && std::isfinite(lage->Y) && std::isfinite(lage->Width) &&
                std::isfinite(lage->Height)))
    throw base::ArgumentFehler("Die Lage eines schwebenden Fensters muss endlich sein.", "lage");
  // A hidden pane is brought out first, because the size and group read below should be those it
  // has afterwards.
  if (content->TypVon().IstEin(DockPane::KlassenTyp()) && VersteckVon(*content))
    AusDemVersteck(static_cast<DockPane&>(*content));
  // Must be taken while the content still belongs to its old group, whose size it uses.
  const graphics::Size groesse = Fenstergroesse(*content);
  // In an area of 1000 x 700 a group of 300 x 200 is placed at (350, 250).
  double x = (Lage().Width - groesse.Width) / 2;
  double y = (Lage().Height - groesse.Height) / 2;
  double w = groesse.Width;
  double h = groesse.Height;
  if (lage) {
    x = lage->X;
    y = lage->Y;
    w = lage->Width;
    h = lage->Height;
  }
  // The strong reference keeps the old group usable after the content has left it, for the cleanup
  // further down.
  const Ref<DockTabGroup> alt = content->Gruppe();
  if (alt)
    alt->Contents().Remove(content.get());
  auto gruppe = Neu<DockTabGroup>();
  if (IstDokument(*content))
    gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, true, Vorrang::Lokal);
  // The minimum applies to a size passed by the caller too, so even a negative width ends up at
  // kMindestbreite.
  auto fenster = Neu<DockFloatingWindow>(std::static_pointer_cast<DockManager>(shared_from_this()), gruppe, x,
                                         y, std::max(w, kMindestbreite), std::max(h, kMindesthoehe));
  gruppe->SetSchwebendesFenster(fenster);
  // Registered before the content is added, so code that reacts to the addition already finds the
  // group in fenster_.
  fenster_.push_back({fenster, gruppe});
  gruppe->Contents().Add(content);
  ZeigeFenster(fenster);
  if (alt)
    LeerenDokumentbereichEntfernen(*alt);
  SetzeAktiv(content);
  return fenster;
}

// Sends each content of the window back individually, so tabs that came from different groups can
// part again. Targets are, in order, the former group, the document area for documents, and the
// left side for the rest.
void DockManager::Redock(const Ref<DockFloatingWindow>& fenster) {
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  PruefeZugriff();
  const auto it = std::find_if(fenster_.begin(), fenster_.end(),
                               [&](const Schwebefenster& f) { return f.Fenster == fenster; });
  if (it == fenster_.end())
    throw base::UngueltigeOperationFehler("Das Fenster gehört nicht zu diesem Andock-Bereich.");
  const Ref<DockTabGroup> gruppe = fenster->Gruppe();
  const Ref<DockContent> gewaehlt = gruppe->SelectedContent();
  // MoveTo takes contents out of this group, so the loop must run over a copy.
  const std::vector<Ref<DockContent>> kopie(gruppe->Contents().begin(), gruppe->Contents().end());
  for (const Ref<DockContent>& c : kopie) {
    const bool dokument = IstDokument(*c);
    Ref<DockTabGroup> frueher = c->FruehereGruppe();
    if (frueher) {
      // The former group counts if it still stands in the tree below Root; one that was removed or
      // floats itself does not. A document also insists on a document group.
      const std::vector<Ref<DockTabGroup>> baum = GruppenIn(Root());
      if (std::find(baum.begin(), baum.end(), frueher) == baum.end() ||
          (dokument && !frueher->IsDocumentGroup()))
        frueher = nullptr;
    }
    if (frueher)
      MoveTo(c, frueher);
    else if (dokument)
      MoveTo(c, DokumentbereichImBaum());
    else
      MoveTo(c, nullptr, Dock::Left);
  }
  // The moves can change which content is active, so the tab selected in the window is activated
  // once more at the end.
  if (gewaehlt && Gehoert(*gewaehlt))
    SetzeAktiv(gewaehlt);
}

// Docks the whole window at one target and keeps its tabs together: the first content goes to the
// target, the others follow into the group where it ended up. An empty window changes nothing.
void DockManager::DockeFenster(const Ref<DockFloatingWindow>& fenster, const DockDropTarget& ziel) {
  if (!fenster)
    throw base::ArgumentNullFehler("fenster");
  PruefeZugriff();
  const Ref<DockTabGroup> gruppe = fenster->Gruppe();
  const std::vector<Ref<DockContent>> kopie(gruppe->Contents().begin(), gruppe->Contents().end());
  if (kopie.empty())
    return;
  const Ref<DockContent> gewaehlt = gruppe->SelectedContent();
  MoveTo(kopie.front(), ziel.Group, ziel.Side);
  // Asked after the move, since docking at a side can put the content into a group other than
  // ziel.Group.
  const Ref<DockTabGroup> neu = kopie.front()->Gruppe();
  for (std::size_t i = 1; i < kopie.size(); ++i)
    MoveTo(kopie[i], neu);
  if (gewaehlt)
    SetzeAktiv(gewaehlt);
}

// Places the window so that the point lies 40 to the right of its left edge and 14 below its top:
// (500, 300) gives an origin of (460, 286).
graphics::Rect DockManager::SchwebeLageAm(const DockContent& content, double x, double y) const {
  const graphics::Size g = Fenstergroesse(content);
  return {x - 40, y - 14, g.Width, g.Height};
}

Ref<DockTabGroup> DockManager::DokumentbereichImBaum() {
  for (const Ref<DockTabGroup>& g : GruppenIn(Root()))
    if (g->IsDocumentGroup())
      return g;
  auto gruppe = NeueGruppe(true, std::nullopt);
  // The comparison demands exactly DockSplitPanel; an empty root, a single group or a derived
  // panel takes the other branch and gets the new area on its right.
  if (const Ref<UIElement> wurzel = Root(); wurzel && &wurzel->TypVon() == &DockSplitPanel::KlassenTyp())
    static_cast<DockSplitPanel&>(*wurzel).FuegeHinzu(gruppe);
  else
    AnDieSeite(gruppe, Dock::Right);
  return gruppe;
}

// The order of fenster_ is the stacking order, with the frontmost window last. Native windows are
// left out because they do not stand in the layer.
void DockManager::NachVorn(DockFloatingWindow& fenster) {
  if (fenster.Nativ() || fenster_.size() < 2 || fenster_.back().Fenster.get() == &fenster)
    return;
  const auto it = std::find_if(fenster_.begin(), fenster_.end(),
                               [&](const Schwebefenster& f) { return f.Fenster.get() == &fenster; });
  if (it == fenster_.end())
    return;
  // Copied because erase invalidates the iterator; the copy also keeps window and group alive in
  // between.
  const Schwebefenster f = *it;
  fenster_.erase(it);
  fenster_.push_back(f);
  if (schwebeebene_ && f.Fenster->VisualParent() == schwebeebene_) {
    // Removing and adding again makes the window the last child, matching its new place in
    // fenster_.
    schwebeebene_->Entferne(f.Fenster);
    schwebeebene_->FuegeHinzu(f.Fenster);
  }
}

void DockManager::FuegeFensterHinzu(const Schwebefenster& fenster) {
  PruefeZugriff();
  if (!fenster.Gruppe)
    throw base::ArgumentNullFehler("fenster");
  fenster_.push_back(fenster);
  if (schwebeebene_ && fenster.Fenster && !fenster.Fenster->VisualParent())
    schwebeebene_->FuegeHinzu(fenster.Fenster);
}

// Takes the window of a group off the list and off the screen; an unknown group is ignored, so a
// repeated call does no harm.
void DockManager::SchliesseFenster(DockTabGroup& gruppe) {
  PruefeZugriff();
  const auto it = std::find_if(fenster_.begin(), fenster_.end(),
                               [&](const Schwebefenster& f) { return f.Gruppe.get() == &gruppe; });
  if (it == fenster_.end())
    return;
  const Schwebefenster weg = *it;
  // The entry goes before the window closes, so a nested call for the same group finds nothing
  // more to do.
  fenster_.erase(it);
  if (weg.Fenster && &weg.Fenster->TypVon() == &DockFloatingWindow::KlassenTyp() &&
      static_cast<DockFloatingWindow&>(*weg.Fenster).Nativ())
    SchliesseNativ(static_cast<DockFloatingWindow&>(*weg.Fenster));
  else if (schwebeebene_ && weg.Fenster && weg.Fenster->VisualParent() == schwebeebene_)
    schwebeebene_->Entferne(weg.Fenster);
}

// ---------------------------------------------------------------------------------------------
// Die Schwebeebene

const Typ& DockManager::DockSchwebeEbene::KlassenTyp() {
  static const Typ t("DockManager::DockSchwebeEbene", &Panel::KlassenTyp());
  return t;
}

// Limits the position so that kRest of the window stays reachable at the sides and the bottom,
// while its top does not rise above the layer. A window 300 wide in a layer of 1000 may have x
// from kRest - 300 to 1000 - kRest. The inner max calls keep the upper bound from falling below
// the lower one, which std::clamp requires.
graphics::Rect DockManager::DockSchwebeEbene::Geklemmt(const graphics::Rect& b, double breite,
                                                       double hoehe) noexcept {
  const double links = kRest - b.Width;
  const double x = std::clamp(b.X, links, std::max(links, breite - kRest));
  const double y = std::clamp(b.Y, 0.0, std::max(hoehe - kRest, 0.0));
  return {x, y, b.Width, b.Height};
}

// The layer itself is never hit, so its empty area does not claim the pointer.
bool DockManager::DockSchwebeEbene::HitTestCore(double, double) {
  return false;
}

graphics::Size DockManager::DockSchwebeEbene::MeasureOverride(double, double) {
  JedesElement([](UIElement& e) {
    if (&e.TypVon() != &DockFloatingWindow::KlassenTyp())
      return;
    const graphics::Rect b = static_cast<DockFloatingWindow&>(e).FloatingBounds();
    e.Measure(b.Width, b.Height);
  });
  // The layer asks for no space of its own; windows are measured by their own bounds, not by what
  // is available.
  return {};
}

graphics::Size DockManager::DockSchwebeEbene::ArrangeOverride(double breite, double hoehe) {
  // FloatingBounds steht in Koordinaten des Verwalters; die Ebene beginnt hinter den Streifen links
  // und oben.
  const Ref<DockManager> m = DockManager::Von(*this);
  const graphics::Point versatz = m ? m->Mittelversatz() : graphics::Point{};
  JedesElement([&](UIElement& e) {
    if (&e.TypVon() != &DockFloatingWindow::KlassenTyp())
      return;
    graphics::Rect b = static_cast<DockFloatingWindow&>(e).FloatingBounds();
    b.X -= versatz.X;
    b.Y -= versatz.Y;
    // Just the arranged rectangle is limited. FloatingBounds keeps its value, so a window pushed
    // in by a small layer returns to its place when the layer grows.
    const graphics::Rect r = Geklemmt(b, breite, hoehe);
    e.Arrange(r.X, r.Y, r.Width, r.Height);
  });
  return {breite, hoehe};
}

}  // namespace velmor::ui
