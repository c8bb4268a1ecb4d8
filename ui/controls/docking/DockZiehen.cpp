// Ziehen im Andockbereich: Reiter und Titelleisten ziehen Inhalte, Titelleisten schwebender Fenster
// verschieben das Fenster, ihre Kanten ändern die Grösse. Jeder Zug beginnt mit einem Fang des
// Zeigers und endet genau einmal: beim Loslassen (mit oder ohne Ablegen), mit Escape, mit dem Verlust
// des Fangs, mit Beende oder, für einen Inhalt, wenn er seine Gruppe verliess. Jedes Ende räumt die
// Ziele, so dass die Führungsknöpfe verschwinden.
//
// Ziele. An den vier Rändern des Verwalters je ein Knopf (nie für Dokumente), über der Gruppe unter
// dem Zeiger ein Kompass aus fünf Knöpfen. Über einer schwebenden Gruppe gibt es nur die Mitte: eine
// Seite neben ihr hätte keinen Platz im Baum.

#include <algorithm>
#include <cmath>
#include <string>

#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/docking/DockNativ.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/docking/DockTabStrip.h"
#include "ui/controls/docking/DockZielEbene.h"
#include "ui/core/EingabeVerwaltung.h"

namespace velmor::ui {

namespace {

// Compares for the exact type, so a derived class does not pass. A static_cast to T follows most
// of these tests, and a null pointer simply gives false.
template <class T>
bool Genau(const VelmorObject* o) {
  return o && &o->TypVon() == &T::KlassenTyp();
}

// Unlike Genau this accepts classes derived from DockDocument as well.
bool IstDokument(const DockContent& c) {
  return c.TypVon().IstEin(DockDocument::KlassenTyp());
}

// std::to_string writes six decimals, so 12.5 arrives as "12.500000" and leaves as "12.5", and 40
// leaves as "40".
std::string Zahl(double w) {
  std::string s = std::to_string(w);
  // Without a decimal point nothing is trimmed, otherwise a text such as "100" would lose its own
  // zeros.
  if (s.find('.') != std::string::npos) {
    while (!s.empty() && s.back() == '0')
      s.pop_back();
    if (!s.empty() && s.back() == '.')
      s.pop_back();
  }
  return s;
}

std::string RechteckText(const graphics::Rect& r) {
  return "{" + Zahl(r.X) + ", " + Zahl(r.Y) + ", " + Zahl(r.Width) + ", " + Zahl(r.Height) + "}";
}

const char* SeitenName(Dock s) {
  switch (s) {
    case Dock::Left:
      return "Left";
    case Dock::Top:
      return "Top";
    case Dock::Right:
      return "Right";
    case Dock::Bottom:
      return "Bottom";
  }
  // Reached for a value outside the four sides; the text then stays empty.
  return "";
}

// Die Gruppe unter dem Punkt: die letzte passende, also erst die schwebenden Fenster von vorn nach
// hinten, dann der Baum von hinten. Läuft ohne Zwischenliste.
const DockTabGroup* LetzteGruppeIm(const UIElement* knoten, const DockManager& m,
                                   const DockTabGroup* ausgeschlossen, double x, double y,
                                   std::int32_t tiefe) {
  // The depth limit ends the descent at 1024 levels, so a very deep or circular tree cannot
  // exhaust the stack. Groups below that depth are not found.
  if (!knoten || tiefe >= 1024)
    return nullptr;
  if (Genau<DockTabGroup>(knoten)) {
    const auto* g = static_cast<const DockTabGroup*>(knoten);
    // An excluded, hidden or missed group gives nullptr, which lets the caller go on with the
    // sibling before it instead of ending the search.
    if (g != ausgeschlossen && g->Visibility() == Visibility::Visible && m.LageIn(*g).Contains(x, y))
      return g;
    return nullptr;
  }
  if (!Genau<DockSplitPanel>(knoten))
    return nullptr;
  // Children is not const, hence the cast; the collection is only read here.
  UIElementCollection& kinder =
      const_cast<DockSplitPanel&>(static_cast<const DockSplitPanel&>(*knoten)).Children();
  for (std::int32_t i = kinder.Count() - 1; i >= 0; --i) {
    const Ref<UIElement> kind = kinder.Item(i);
    if (const DockTabGroup* g = LetzteGruppeIm(kind.get(), m, ausgeschlossen, x, y, tiefe + 1))
      return g;
  }
  return nullptr;
}

}  // namespace

// A missing group or side leaves its place empty: a left edge target starts with "Group = , Side =
// Left".
std::string DockDropTarget::ToString() const {
  return "DockDropTarget { Group = " + (Group ? Group->ToString() : std::string()) +
         ", Side = " + (Side ? SeitenName(*Side) : "") + ", Button = " + RechteckText(Button) +
         ", Preview = " + RechteckText(Preview) + " }";
}

// ---------------------------------------------------------------------------------------------
// Beginn

void DockManager::BeginneZiehen(DockContent& inhalt, PointerEventArgs& druck) {
  // One drag at a time: while zieht_ is set, a second pointer cannot replace the running one.
  // Content that does not belong to this manager is refused too.
  if (zieht_ || !Gehoert(inhalt))
    return;
  const Ref<DockTabGroup> gruppe = inhalt.Gruppe();
  Ref<UIElement> faenger = std::static_pointer_cast<UIElement>(shared_from_this());
  // Content inside a floating window with its own native window is captured by that window,
  // otherwise by the manager. Punkt later uses the capturing element to decide how positions are
  // converted.
  for (const Schwebefenster& f : fenster_)
    if (gruppe && f.Gruppe == gruppe && Genau<DockFloatingWindow>(f.Fenster.get()) &&
        static_cast<DockFloatingWindow&>(*f.Fenster).Nativ())
      faenger = f.Fenster;
  // The capture comes before any change to zug_, so a refused capture leaves no half-started drag
  // behind.
  EingabeVerwaltung* ev = EingabeVerwaltung::Von(faenger.get());
  if (!ev || !ev->Fange(faenger.get(), druck.ZeigerId))
    return;
  zug_ = Zug{};
  zug_.Faenger = faenger;
  zug_.Art = Inhaltszug;
  zug_.Inhalt = std::static_pointer_cast<DockContent>(inhalt.shared_from_this());
  zug_.ZeigerId = druck.ZeigerId;
  // Begonnen stays unset: pressing a tab is not yet a drag, and ZeigerBewegt waits for the
  // threshold. The start point is stored in the manager's coordinates, like the later points.
  zug_.Start = Punkt(druck, *faenger);
  zieht_ = true;
}

// Here the manager itself captures the pointer, so the points of the whole drag are measured
// against it.
void DockManager::BeginneFensterZug(DockFloatingWindow& fenster, PointerEventArgs& druck) {
  if (zieht_)
    return;
  PruefeZugriff();
  EingabeVerwaltung* ev = EingabeVerwaltung::Von(this);
  if (!ev || !ev->Fange(this, druck.ZeigerId))
    return;
  zug_ = Zug{};
  zug_.Faenger = std::static_pointer_cast<UIElement>(shared_from_this());
  zug_.Art = Fensterzug;
  zug_.Fenster = std::static_pointer_cast<DockFloatingWindow>(fenster.shared_from_this());
  zug_.ZeigerId = druck.ZeigerId;
  zug_.Start = druck.PositionIn(this);
  // The bounds at the start are kept, and ZugBewegt adds the total distance to them. Adding step
  // by step to the current bounds would let rounding or clamping accumulate.
  zug_.Lage = fenster.FloatingBounds();
  zieht_ = true;
}

void DockManager::BeginneGroesse(DockFloatingWindow& fenster, std::uint8_t kanten, PointerEventArgs& druck) {
  if (zieht_)
    return;
  PruefeZugriff();
  EingabeVerwaltung* ev = EingabeVerwaltung::Von(this);
  if (!ev || !ev->Fange(this, druck.ZeigerId))
    return;
  zug_ = Zug{};
  zug_.Faenger = std::static_pointer_cast<UIElement>(shared_from_this());
  zug_.Art = Groessenzug;
  zug_.Kanten = kanten;
  zug_.Fenster = std::static_pointer_cast<DockFloatingWindow>(fenster.shared_from_this());
  zug_.ZeigerId = druck.ZeigerId;
  zug_.Start = druck.PositionIn(this);
  zug_.Lage = fenster.FloatingBounds();
  // Resizing has no threshold; the first movement already changes the bounds.
  zug_.Begonnen = true;
  zieht_ = true;
}

// Brings a pointer position into the manager's coordinates. In a native floating window the raw
// position is relative to that window and has to pass through AusNativ.
graphics::Point DockManager::Punkt(const PointerEventArgs& e, const UIElement& element) const {
  if (Genau<DockFloatingWindow>(&element)) {
    const auto& f = static_cast<const DockFloatingWindow&>(element);
    if (f.Nativ())
      return AusNativ(f, e.Position.X, e.Position.Y);
  }
  return e.PositionIn(this);
}

// ---------------------------------------------------------------------------------------------
// Zeiger und Tasten

void DockManager::ZeigerBewegt(PointerEventArgs& e, VelmorObject& sender) {
  // Foreign pointers and other senders are ignored. The capturing element is held weakly; once it
  // is gone, lock gives null and no sender matches.
  if (!zieht_ || e.ZeigerId != zug_.ZeigerId || &sender != zug_.Faenger.lock().get())
    return;
  e.Handled = true;
  const graphics::Point p = Punkt(e, static_cast<UIElement&>(sender));
  if (!zug_.Begonnen) {
    // Reaching kSchwelle on one axis is enough to start. Afterwards Begonnen stays set, so moving
    // back to the start point does not suspend the drag.
    if (std::abs(p.X - zug_.Start.X) < kSchwelle && std::abs(p.Y - zug_.Start.Y) < kSchwelle)
      return;
    zug_.Begonnen = true;
  }
  ZugBewegt(p);
}

// Does the work of a movement by kind of drag: a resize sets bounds, a window drag sets bounds and
// looks for targets, a content drag either reorders tabs or looks for targets.
void DockManager::ZugBewegt(const graphics::Point& p) {
  const double dx = p.X - zug_.Start.X;
  const double dy = p.Y - zug_.Start.Y;
  if (zug_.Art == Groessenzug) {
    zug_.Fenster->SetFloatingBounds(DockFloatingWindow::Gezogen(zug_.Kanten, zug_.Lage, dx, dy));
    return;
  }
  if (zug_.Art == Fensterzug) {
    // The local reference keeps the window alive through this block, even if a call in between
    // ends the drag and clears zug_.
    const Ref<DockFloatingWindow> fenster = zug_.Fenster;
    // With a window at X 100 and a press at 300, a pointer at 350 puts the window at 150; the size
    // is unchanged.
    fenster->SetFloatingBounds({zug_.Lage.X + dx, zug_.Lage.Y + dy, zug_.Lage.Width, zug_.Lage.Height});
    const Ref<DockTabGroup>& gruppe = fenster->Gruppe();
    gezogene_.assign(gruppe->Contents().begin(), gruppe->Contents().end());
    // The window's own group lies under the pointer the whole time, so it is excluded; otherwise
    // it would hide the groups beneath it and offer itself as a target.
    Ziele(gezogene_, nullptr, gruppe.get(), p.X, p.Y, neueZiele_);
    // The choice must be looked up before the list is moved into SetzeZiele, which hands back an
    // emptied buffer in neueZiele_.
    const std::int32_t gewaehlt = ZielBei(neueZiele_, p.X, p.Y);
    SetzeZiele(std::move(neueZiele_), gewaehlt);
    return;
  }
  const Ref<DockContent> inhalt = zug_.Inhalt;
  const Ref<DockTabGroup> gruppe = inhalt ? inhalt->Gruppe() : nullptr;
  // The content may have been closed or taken out of its group during the drag; the drag then ends
  // without a drop.
  if (!gruppe) {
    Beende();
    return;
  }
  // Stored in zug_ because ZeigerLosgelassen reads it to decide whether a release without a target
  // makes the content float.
  zug_.AusserhalbLeiste = !InLeiste(*gruppe, p.X, p.Y);
  if (!zug_.AusserhalbLeiste) {
    // Over its own strip the content is reordered at once, and the targets are cleared, so a
    // release there neither docks nor floats it.
    Umordnen(*gruppe, *inhalt, p.X);
    neueZiele_.clear();
    SetzeZiele(std::move(neueZiele_), -1);
    return;
  }
  // Content alone in a floating group would find that group under the pointer first. Excluding it
  // lets the search reach the groups behind it.
  const DockTabGroup* ausgeschlossen =
      gruppe->IsFloating() && gruppe->Contents().Count() == 1 ? gruppe.get() : nullptr;
  gezogene_.clear();
  gezogene_.push_back(inhalt);
  Ziele(gezogene_, gruppe.get(), ausgeschlossen, p.X, p.Y, neueZiele_);
  const std::int32_t gewaehlt = ZielBei(neueZiele_, p.X, p.Y);
  SetzeZiele(std::move(neueZiele_), gewaehlt);
}

void DockManager::ZeigerLosgelassen(PointerEventArgs& e, VelmorObject& sender) {
  if (!zieht_ || e.ZeigerId != zug_.ZeigerId || &sender != zug_.Faenger.lock().get())
    return;
  e.Handled = true;
  // The target, the point and the drag are copied before Beende, because Beende empties the target
  // list and zug_. A pointer into the list would afterwards refer to cleared entries.
  const DockDropTarget* gewaehlt = GewaehltesZiel();
  const bool hatZiel = gewaehlt != nullptr;
  const DockDropTarget ziel = hatZiel ? *gewaehlt : DockDropTarget{};
  const graphics::Point p = Punkt(e, static_cast<UIElement&>(sender));
  const Zug z = zug_;
  // The drag is over before anything is docked, so changes to the tree meet no running drag, and a
  // lost-capture event from the release is ignored.
  Beende();
  if (z.Art == Fensterzug) {
    if (hatZiel)
      DockeFenster(z.Fenster, ziel);
    return;
  }
  // A resize needs nothing more here, since its bounds were set while moving. Ownership is tested
  // again because the content may have left the manager since the press.
  if (z.Art != Inhaltszug || !z.Inhalt || !Gehoert(*z.Inhalt))
    return;
  // A target wins over floating. A null group with a side stands for an edge of the manager, a
  // group without a side for its centre. A plain click has no target and Begonnen unset, so it
  // changes nothing.
  if (hatZiel)
    MoveTo(z.Inhalt, ziel.Group, ziel.Side);
  else if (z.Begonnen && z.AusserhalbLeiste)
    Float(z.Inhalt, SchwebeLageAm(*z.Inhalt, p.X, p.Y));
}

// Clears the same state as Beende but releases nothing, because the capture is already gone.
void DockManager::FangVerloren(PointerEventArgs& e, VelmorObject& sender) {
  if (!zieht_ || e.ZeigerId != zug_.ZeigerId || &sender != zug_.Faenger.lock().get())
    return;
  // Ein Kind, das selbst einen Fang verlor, meldet das hierher weiter; es zählt nicht.
  if (e.Source && e.Source.get() != &sender)
    return;
  zieht_ = false;
  zug_ = Zug{};
  neueZiele_.clear();
  SetzeZiele(std::move(neueZiele_), -1);
}

// Escape cancels a drag even if the key was already handled. Without a drag it calls FahreEin for
// the shown content, but then only if nobody else took the key.
void DockManager::TasteGedrueckt(KeyEventArgs& e) {
  if (e.Key != Key::Escape)
    return;
  if (zieht_) {
    e.Handled = true;
    Beende();
    return;
  }
  if (gezeigt_ && !e.Handled) {
    e.Handled = true;
    FahreEin();
  }
}

// Capturer and pointer id are read before zug_ is cleared. zieht_ falls before GibFrei, so a
// FangVerloren that comes back from the release returns at once, and a second Beende does nothing.
void DockManager::Beende() {
  if (!zieht_)
    return;
  const Ref<UIElement> faenger = zug_.Faenger.lock();
  const std::uint32_t id = zug_.ZeigerId;
  zieht_ = false;
  zug_ = Zug{};
  neueZiele_.clear();
  SetzeZiele(std::move(neueZiele_), -1);
  if (faenger)
    if (EingabeVerwaltung* ev = EingabeVerwaltung::Von(faenger.get()))
      ev->GibFrei(faenger.get(), id);
}

// ---------------------------------------------------------------------------------------------
// Reiterleiste

bool DockManager::InLeiste(const DockTabGroup& gruppe, double x, double y) const {
  // Without a strip, or with a hidden tab bar, the pointer counts as outside and targets appear
  // immediately.
  const Ref<DockTabStrip>& streifen = gruppe.Reiterstreifen();
  if (!streifen)
    return false;
  const Ref<FrameworkElement> leiste = gruppe.Reiterleiste();
  if (!leiste || leiste->Visibility() != Visibility::Visible)
    return false;
  // The band of kLeistenband widens the strip upwards and downwards only, so a slightly unsteady
  // hand does not tear the tab off; left and right end exactly at the strip.
  const graphics::Rect r = LageIn(*streifen);
  return r.X <= x && x <= r.X + r.Width && r.Y - kLeistenband <= y && y <= r.Y + r.Height + kLeistenband;
}

void DockManager::Umordnen(DockTabGroup& gruppe, DockContent& content, double x) {
  const Ref<DockTabStrip>& streifen = gruppe.Reiterstreifen();
  if (!streifen)
    return;
  // Sums the header widths until they pass the pointer. With widths 80, 60 and 100, a pointer at
  // 90 is past 80 but before 140, so index 1 is the goal; right of all headers the last index
  // remains.
  const double r = x - LageIn(*streifen).X;
  std::int32_t ziel = gruppe.Contents().Count() - 1;
  double summe = 0;
  std::int32_t i = 0;
  for (const Ref<DockTabHeader>& reiter : gruppe.Reiter()) {
    summe += reiter->Bedarf().Width;
    if (r < summe) {
      ziel = i;
      break;
    }
    ++i;
  }
  // No move when the place is already right, so a resting pointer causes no changes to the
  // collection. An empty group has goal -1 and is skipped.
  const std::int32_t index = gruppe.Contents().IndexOf(&content);
  if (index >= 0 && ziel >= 0 && index != ziel)
    gruppe.Contents().Move(index, ziel);
}

// ---------------------------------------------------------------------------------------------
// Ziele

std::vector<DockDropTarget> DockManager::Ziele(const std::vector<Ref<DockContent>>& inhalte,
                                               const DockTabGroup* quelle, const DockTabGroup* ausgeschlossen,
                                               double x, double y) const {
  std::vector<DockDropTarget> aus;
  Ziele(inhalte, quelle, ausgeschlossen, x, y, aus);
  return aus;
}

void DockManager::Ziele(const std::vector<Ref<DockContent>>& inhalte, const DockTabGroup* quelle,
                        const DockTabGroup* ausgeschlossen, double x, double y,
                        std::vector<DockDropTarget>& aus) const {
  // clear keeps the memory, so a list passed in again needs no new allocation for the same number
  // of targets.
  aus.clear();
  const double b = Lage().Width;
  const double h = Lage().Height;
  const double k = kKnopf;
  // A single document among the contents is enough to treat the whole set as documents.
  const bool dokumente = std::any_of(inhalte.begin(), inhalte.end(),
                                     [](const Ref<DockContent>& c) { return c && IstDokument(*c); });
  if (!dokumente) {
    // Edge previews take half the manager at most, capped at 250 wide and 160 high: a width of
    // 1200 gives 250, a width of 400 gives 200.
    const double hw = std::min(b / 2, 250.0);
    const double hh = std::min(h / 2, 160.0);
    // Edge targets carry no group. They stand first in the list, so ZielBei prefers them where a
    // compass button overlaps them. At a width of 1200 the right button starts at 1160 and its
    // preview at 950.
    aus.push_back({nullptr, Dock::Left, {8, h / 2 - 16, k, k}, {0, 0, hw, h}});
    aus.push_back({nullptr, Dock::Right, {b - 40, h / 2 - 16, k, k}, {b - hw, 0, hw, h}});
    aus.push_back({nullptr, Dock::Top, {b / 2 - 16, 8, k, k}, {0, 0, b, hh}});
    aus.push_back({nullptr, Dock::Bottom, {b / 2 - 16, h - 40, k, k}, {0, h - hh, b, hh}});
  }
  const DockTabGroup* gruppe = nullptr;
  // Floating windows are tried before the tree, the last in the list first, because they lie above
  // it.
  for (auto it = fenster_.rbegin(); it != fenster_.rend() && !gruppe; ++it) {
    const DockTabGroup* g = it->Gruppe.get();
    if (g && g != ausgeschlossen && g->Visibility() == Visibility::Visible && LageIn(*g).Contains(x, y))
      gruppe = g;
  }
  if (!gruppe) {
    const Ref<UIElement> wurzel = Root();
    gruppe = LetzteGruppeIm(wurzel.get(), *this, ausgeschlossen, x, y, 0);
  }
  if (!gruppe)
    return;
  // Documents may only join document groups; over another group they get no compass at all.
  if (dokumente && !gruppe->IsDocumentGroup())
    return;
  // The target holds a group that can be changed later, while the search works on const pointers,
  // hence the cast.
  const Ref<DockTabGroup> g =
      std::static_pointer_cast<DockTabGroup>(const_cast<DockTabGroup*>(gruppe)->shared_from_this());
  const graphics::Rect r = LageIn(*gruppe);
  const double cx = r.X + r.Width / 2;
  const double cy = r.Y + r.Height / 2;
  // The step between compass buttons is one button plus 4, which leaves a gap of 4 between
  // neighbours.
  const double s = kKnopf + 4;
  const auto knopf = [&](double ox, double oy) { return graphics::Rect{cx - 16 + ox, cy - 16 + oy, k, k}; };
  // The centre has no side and previews the whole group. It is offered for the source group too.
  aus.push_back({g, std::nullopt, knopf(0, 0), r});
  // Die einzige Gruppe eines Inhalts lässt sich nicht neben sich selbst legen; eine schwebende Gruppe
  // hat keinen Platz im Baum, an den eine Seite träte.
  if ((gruppe == quelle && gruppe->Contents().Count() < 2) || gruppe->IsFloating())
    return;
  // The side previews each cover half of the group: for a group at X 200 and 600 wide, Left covers
  // 200 to 500 and Right 500 to 800.
  aus.push_back({g, Dock::Left, knopf(-s, 0), {r.X, r.Y, r.Width / 2, r.Height}});
  aus.push_back({g, Dock::Right, knopf(s, 0), {cx, r.Y, r.Width / 2, r.Height}});
  aus.push_back({g, Dock::Top, knopf(0, -s), {r.X, r.Y, r.Width, r.Height / 2}});
  aus.push_back({g, Dock::Bottom, knopf(0, s), {r.X, cy, r.Width, r.Height / 2}});
}

// The first hit wins where buttons overlap, so the order in which Ziele fills the list matters; -1
// means none.
std::int32_t DockManager::ZielBei(const std::vector<DockDropTarget>& ziele, double x, double y) noexcept {
  for (std::size_t i = 0; i < ziele.size(); ++i)
    if (ziele[i].Button.Contains(x, y))
      return static_cast<std::int32_t>(i);
  return -1;
}

void DockManager::SetzeZiele(std::vector<DockDropTarget> ziele, std::int32_t gewaehlt) {
  // Without old or new targets there is nothing to redraw, which makes reordering in the strip and
  // ending a drag without targets cheap.
  if (ziele.empty() && ziele_.empty())
    return;
  // Die beiden Listen tauschen ihre Plätze: so legt ein Zug nach den ersten Bewegungen nichts mehr an.
  ziele_.swap(ziele);
  // After the swap the parameter holds the old list, and altGewaehlt is an index into that one,
  // not into ziele_.
  const std::int32_t altGewaehlt = gewaehlt_;
  // An index outside the new list becomes -1, so gewaehlt_ never points past the end.
  gewaehlt_ = gewaehlt >= 0 && static_cast<std::size_t>(gewaehlt) < ziele_.size() ? gewaehlt : -1;
  // Die Führung des Verwalters meldet nur, was sich ändert; ein anderer Teil der Vorlage alles.
  if (zielebene_ && zielebene_->TypVon().IstEin(DockZielEbene::KlassenTyp()))
    static_cast<DockZielEbene&>(*zielebene_).ZieleGeaendert(ziele, altGewaehlt, ziele_, gewaehlt_);
  else if (zielebene_)
    zielebene_->InvalidateVisual();
  neueZiele_ = std::move(ziele);
  neueZiele_.clear();
  // The layers of native windows are redrawn whole, since a target in their group may have come,
  // gone or changed its choice.
  for (const Schwebefenster& f : fenster_)
    if (Genau<DockFloatingWindow>(f.Fenster.get()))
      if (const Ref<VelmorObject>& n = static_cast<DockFloatingWindow&>(*f.Fenster).Nativ())
        if (const Ref<DockZielEbene>& ebene = static_cast<DockSchwebefenster&>(*n).Zielebene())
          ebene->InvalidateVisual();
}

// The offset is the width of leisten_[0] and the height of leisten_[2]; a bar that is absent or
// not visible counts as zero.
graphics::Point DockManager::Mittelversatz() const {
  graphics::Point p;
  if (leisten_[0] && leisten_[0]->Visibility() == Visibility::Visible)
    p.X = leisten_[0]->Lage().Width;
  if (leisten_[2] && leisten_[2]->Visibility() == Visibility::Visible)
    p.Y = leisten_[2]->Lage().Height;
  return p;
}

}  // namespace velmor::ui
