/*
 * Manages a docking area: a tree of splits and tab groups below Root, plus floating windows and
 * hidden panes kept beside it. Show and MoveTo pick or create a group and put it into the tree
 * through AnDieSeite or Neben; Entferne takes elements out and dissolves splits left with one
 * child. Property changes drive the rest: a new Root refills the frame and drops active contents
 * that no longer belong here, and a new ActiveContent updates each group, the active document and
 * the subscribers. While a root is swapped, the flag wurzelWechsel_ holds back that cleanup,
 * because the contents are outside the tree for a moment. Operations that move elements try to
 * restore the old place when an insertion throws.
 */
#include "ui/controls/docking/DockManager.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/controls/docking/DockEbenen.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/controls/docking/DockTrennerEbene.h"
#include "ui/controls/docking/DockZielEbene.h"
#include "ui/core/EventManager.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

// Instantiates the property and value store templates for this enum here, so that their code
// exists in this translation unit.
template class VelmorProperty<DockFloatingWindowMode>;
template class Wertspeicher<DockFloatingWindowMode>;

const Typ& DockManager::KlassenTyp() {
  static const Typ t("DockManager", &Control::KlassenTyp(), &DockManager::Einrichten);
  return t;
}

namespace {

// Matches the exact class, not derived ones, and gives false for null. The static casts behind
// these checks rely on it.
template <class T>
bool Genau(const VelmorObject* o) {
  return o && &o->TypVon() == &T::KlassenTyp();
}

DockManager& Verwalter(VelmorObject& o) {
  return static_cast<DockManager&>(o);
}

// A split stacks its children along its orientation: top and bottom need a vertical one, left and
// right a horizontal one.
Orientation RichtungVon(Dock seite) {
  return seite == Dock::Top || seite == Dock::Bottom ? Orientation::Vertical : Orientation::Horizontal;
}

// Left and top mean a place before the neighbour in the child order, right and bottom one after
// it.
bool Davor(Dock seite) {
  return seite == Dock::Left || seite == Dock::Top;
}

std::string Zitat(const DockContent& inhalt) {
  return "„" + inhalt.Title() + "“";
}

// Die Kinder einer Teilung, wie sie beim Betreten stehen.
std::vector<Ref<UIElement>> Stand(DockSplitPanel& teilung) {
  // Callers can walk this list while the split changes, and the references keep the children
  // alive. Empty places are left out.
  UIElementCollection& kinder = teilung.Children();
  std::vector<Ref<UIElement>> stand;
  stand.reserve(static_cast<std::size_t>(kinder.Count()));
  for (std::int32_t i = 0; i < kinder.Count(); ++i)
    if (Ref<UIElement> kind = kinder.Item(i))
      stand.push_back(std::move(kind));
  return stand;
}

// Collects the groups depth first in child order, so the result follows the layout from left to
// right and top to bottom. Elements that are neither group nor split are skipped, and the depth
// limit bounds the recursion.
void SammleGruppen(const Ref<UIElement>& knoten, std::vector<Ref<DockTabGroup>>& aus, std::int32_t tiefe) {
  if (Genau<DockTabGroup>(knoten.get())) {
    aus.push_back(std::static_pointer_cast<DockTabGroup>(knoten));
  } else if (Genau<DockSplitPanel>(knoten.get()) && tiefe < 1024) {
    for (const Ref<UIElement>& kind : Stand(static_cast<DockSplitPanel&>(*knoten)))
      SammleGruppen(kind, aus, tiefe + 1);
  }
}

void SammleTeilungen(const Ref<UIElement>& knoten, std::vector<Ref<DockSplitPanel>>& aus,
                     std::int32_t tiefe) {
  if (!Genau<DockSplitPanel>(knoten.get()) || tiefe >= 1024)
    return;
  auto teilung = std::static_pointer_cast<DockSplitPanel>(knoten);
  // A split is listed before the splits inside it.
  aus.push_back(teilung);
  for (const Ref<UIElement>& kind : Stand(*teilung))
    SammleTeilungen(kind, aus, tiefe + 1);
}

// Dieselbe Folge wie GruppenIn (genaue Klassen, höchstens 1024 Stufen), aber ohne Liste: der Lauf
// hört bei der ersten Dokumentgruppe auf.
Ref<DockTabGroup> ErsteDokumentgruppe(const Ref<UIElement>& knoten, std::int32_t tiefe) {
  if (Genau<DockTabGroup>(knoten.get())) {
    auto g = std::static_pointer_cast<DockTabGroup>(knoten);
    return g->IsDocumentGroup() ? g : nullptr;
  }
  if (!Genau<DockSplitPanel>(knoten.get()) || tiefe >= 1024)
    return nullptr;
  // Nothing is changed during this walk, so the live collection can be read without a copy.
  const UIElementCollection& kinder = static_cast<const DockSplitPanel&>(*knoten).Children();
  for (std::int32_t i = 0; i < kinder.Count(); ++i)
    if (Ref<DockTabGroup> g = ErsteDokumentgruppe(kinder.Item(i), tiefe + 1))
      return g;
  return nullptr;
}

// Setzt die Wache für die Dauer eines Wurzelwechsels; fällt auf jedem Weg wieder.
class Wache {
 public:
  // Remembers the earlier value instead of assuming false. A guard nested in another one then
  // restores true, and the outer guard stays in force until it ends itself.
  explicit Wache(bool& flagge) noexcept : flagge_(flagge), vorher_(flagge) { flagge_ = true; }
  ~Wache() { flagge_ = vorher_; }
  Wache(const Wache&) = delete;
  Wache& operator=(const Wache&) = delete;

 private:
  // Held by reference, so the flag has to outlive the guard.
  bool& flagge_;
  bool vorher_;
};

}  // namespace

// A single hook for the whole process, empty until it is set. Von asks it for the manager of
// windows that are not a DockFloatingWindow.
DockManager::Fensterfinder& DockManager::FensterHaken() {
  static Fensterfinder haken;
  return haken;
}

void DockManager::Einrichten() {
  const Typ* typ = &KlassenTyp();
  RootProperty = VelmorProperty<>::Register<DockManager, Ref<UIElement>>(
      "Root", PropertyMetadata<Ref<UIElement>>{
                  .Changed = [](VelmorObject& o, const Ref<UIElement>&, const Ref<UIElement>&) {
                    Verwalter(o).WurzelGeaendert();
                  }});
  ActiveContentProperty = VelmorProperty<>::Register<DockManager, Ref<VelmorObject>>(
      "ActiveContent", PropertyMetadata<Ref<VelmorObject>>{
                           .Changed =
                               [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                                 Verwalter(o).AktivGeaendert(std::static_pointer_cast<DockContent>(neu));
                               },
                           .Validate =
                               [](const Ref<VelmorObject>& w) {
                                 // Null is allowed and means that nothing is active. Because other
                                 // classes are refused, the casts in ActiveContent and in the
                                 // change handler are valid.
                                 return !w || w->TypVon().IstEin(DockContent::KlassenTyp());
                               }});
  ActiveDocumentProperty = VelmorProperty<>::Register<DockManager, Ref<VelmorObject>>(
      "ActiveDocument", PropertyMetadata<Ref<VelmorObject>>{.Validate = [](const Ref<VelmorObject>& w) {
        // Stricter than above: only documents pass. Callers of SetzeAktivesDokument therefore
        // check the class beforehand.
        return !w || w->TypVon().IstEin(DockDocument::KlassenTyp());
      }});
  // A change of mode runs HaengeUm for the existing windows. Values from 2 upwards are outside the
  // enum and are refused.
  FloatingWindowModeProperty = VelmorProperty<>::Register<DockManager, DockFloatingWindowMode>(
      "FloatingWindowMode",
      PropertyMetadata<DockFloatingWindowMode>{
          .Changed = [](VelmorObject& o, const DockFloatingWindowMode&,
                        const DockFloatingWindowMode&) { Verwalter(o).HaengeUm(); },
          .Validate = [](DockFloatingWindowMode w) { return static_cast<std::uint8_t>(w) < 2; }});

  using Z = RoutedEventHandler<PointerEventArgs>;
  using T = RoutedEventHandler<KeyEventArgs>;
  EventManager::RegisterClassHandler(
      typ, UIElement::GotFocusEvent,
      RoutedEventHandler<RoutedEventArgs>(
          [](VelmorObject& s, RoutedEventArgs& e) { Verwalter(s).Fokus(e.Source); }),
      true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerMovedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Verwalter(s).ZeigerBewegt(e, s); }), true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerReleasedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Verwalter(s).ZeigerLosgelassen(e, s); }), true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PointerCaptureLostEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Verwalter(s).FangVerloren(e, s); }), true);
  EventManager::RegisterClassHandler(typ, UIElement::KeyDownEvent, T([](VelmorObject& s, KeyEventArgs& e) {
                                       Verwalter(s).TasteGedrueckt(e);
                                     }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewKeyDownEvent,
      T([](VelmorObject& s, KeyEventArgs& e) { Verwalter(s).NavigatorTaste(e); }));
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewKeyUpEvent,
      T([](VelmorObject& s, KeyEventArgs& e) { Verwalter(s).NavigatorTasteLos(e); }), true);
  EventManager::RegisterClassHandler(
      typ, UIElement::PreviewPointerPressedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Verwalter(s).VorDruck(e); }), true);

  // Von hier an findet jedes Element des Bereichs seinen Verwalter.
  Dockverwaltung::VonHaken() = [](const Visual& element) -> std::shared_ptr<IDockVerwalter> {
    return DockManager::Von(element);
  };
}

DockManager::DockManager() = default;

// Applies the template at once, so the frame and the layers exist before the first root is set.
// The constructor is too early for this, because the template calls shared_from_this, which needs
// an owning pointer.
void DockManager::NachDemBau() {
  Control::NachDemBau();
  ApplyTemplate();
}

Ref<DockContent> DockManager::ActiveContent() const {
  return std::static_pointer_cast<DockContent>(GetValue(ActiveContentProperty));
}

Ref<DockDocument> DockManager::ActiveDocument() const {
  return std::static_pointer_cast<DockDocument>(GetValue(ActiveDocumentProperty));
}

// The checked way in: a content from elsewhere throws, null clears the active content. Internal
// callers that know the content belongs here use SetzeAktiv directly.
void DockManager::SetActiveContent(const Ref<DockContent>& inhalt) {
  PruefeZugriff();
  if (inhalt && !Gehoert(*inhalt))
    throw base::UngueltigeOperationFehler(Zitat(*inhalt) + " steht nicht in diesem Andock-Bereich.");
  SetzeAktiv(inhalt);
}

// The follow-up work hangs on the property change and happens in AktivGeaendert.
void DockManager::SetzeAktiv(const Ref<DockContent>& inhalt) {
  SetValue(ActiveContentProperty, Ref<VelmorObject>(inhalt), Vorrang::Lokal);
}

void DockManager::SetzeAktivesDokument(const Ref<DockContent>& inhalt) {
  SetValue(ActiveDocumentProperty, Ref<VelmorObject>(inhalt), Vorrang::Lokal);
}

// ---------------------------------------------------------------------------------------------
// Abfragen

std::vector<Ref<DockTabGroup>> DockManager::GruppenIn(const Ref<UIElement>& knoten) {
  std::vector<Ref<DockTabGroup>> aus;
  SammleGruppen(knoten, aus, 0);
  return aus;
}

std::vector<Ref<DockSplitPanel>> DockManager::TeilungenIn(const Ref<UIElement>& knoten) {
  std::vector<Ref<DockSplitPanel>> aus;
  SammleTeilungen(knoten, aus, 0);
  return aus;
}

// Groups of the tree come first, then those of the floating windows in the order of fenster_.
// Hidden panes are in no group and do not appear.
std::vector<Ref<DockTabGroup>> DockManager::Groups() const {
  std::vector<Ref<DockTabGroup>> gruppen = GruppenIn(Root());
  for (const Schwebefenster& f : fenster_)
    if (f.Gruppe)
      gruppen.push_back(f.Gruppe);
  return gruppen;
}

// Walks all groups on each call, so that the answer follows the current tree without any
// bookkeeping.
bool DockManager::IstGruppe(const DockTabGroup* gruppe) const {
  if (!gruppe)
    return false;
  for (const Ref<DockTabGroup>& g : Groups())
    if (g.get() == gruppe)
      return true;
  return false;
}

// Contents in groups come before hidden ones.
std::vector<Ref<DockContent>> DockManager::Contents() const {
  std::vector<Ref<DockContent>> inhalte;
  for (const Ref<DockTabGroup>& g : Groups())
    for (const Ref<DockContent>& c : g->Contents())
      inhalte.push_back(c);
  for (const Versteck& v : verstecke_)
    inhalte.insert(inhalte.end(), v.Inhalte.begin(), v.Inhalte.end());
  return inhalte;
}

// A document group in the tree is preferred to one in a floating window. Null if there is neither.
Ref<DockTabGroup> DockManager::DocumentGroup() const {
  if (Ref<DockTabGroup> g = ErsteDokumentgruppe(Root(), 0))
    return g;
  for (const Schwebefenster& f : fenster_)
    if (f.Gruppe && f.Gruppe->IsDocumentGroup())
      return f.Gruppe;
  return nullptr;
}

// Searches the groups first and the hidden panes after them. With duplicate ids the first match
// wins.
Ref<DockContent> DockManager::Find(std::string_view id) const {
  for (const Ref<DockTabGroup>& g : Groups())
    for (const Ref<DockContent>& c : g->Contents())
      if (c->IdRef() == id)
        return c;
  for (const Versteck& v : verstecke_)
    for (const Ref<DockPane>& p : v.Inhalte)
      if (p->IdRef() == id)
        return p;
  return nullptr;
}

// A content that sits in a group belongs here if that group does. Without a group it can still be
// hidden, and then its hiding manager decides.
bool DockManager::Gehoert(const DockContent& inhalt) const {
  if (const Ref<DockTabGroup> gruppe = inhalt.Gruppe())
    return IstGruppe(gruppe.get());
  const std::shared_ptr<IDockVerwalter> versteck = inhalt.VersteckManager();
  // Compared as interface pointers, because the IDockVerwalter part of this object may have
  // another address than the object itself. Without a hiding manager the left side is null and the
  // result false.
  return versteck.get() == static_cast<const IDockVerwalter*>(this);
}

// Finds the manager responsible for an element by walking up the visual tree. Each group on the
// way is first asked for its floating window, because a group in a native window does not have the
// manager above it in the tree.
Ref<DockManager> DockManager::Von(const Visual& element) {
  const auto fensterVerwalter = [](const DockTabGroup& g) -> Ref<DockManager> {
    const Ref<VelmorObject> fenster = g.SchwebendesFenster();
    if (!fenster)
      return nullptr;
    if (Genau<DockFloatingWindow>(fenster.get()))
      return static_cast<const DockFloatingWindow&>(*fenster).Manager();
    // Other kinds of window are resolved by the hook, if one is set. A null result lets the walk
    // go on upwards.
    const Fensterfinder& finder = FensterHaken();
    return finder ? finder(*fenster) : nullptr;
  };
  // The loop below starts at the parent, so the element itself has to be tested here.
  if (Genau<DockTabGroup>(&element))
    if (Ref<DockManager> m = fensterVerwalter(static_cast<const DockTabGroup&>(element)))
      return m;
  std::int32_t schritte = 0;
  for (Ref<Visual> v = element.VisualParent(); v && schritte < 1024; v = v->VisualParent(), ++schritte) {
    if (Genau<DockTabGroup>(v.get()))
      if (Ref<DockManager> m = fensterVerwalter(static_cast<const DockTabGroup&>(*v)))
        return m;
    if (Genau<DockManager>(v.get()))
      return std::static_pointer_cast<DockManager>(v);
  }
  return nullptr;
}

// Gives the split that holds the element, but only if it is part of the tree below Root. A group
// in a floating window, the root itself and a split of another manager all lead to null.
Ref<DockSplitPanel> DockManager::ElternVon(const UIElement* element) const {
  if (!element)
    return nullptr;
  const Ref<Visual> eltern = element->VisualParent();
  if (!Genau<DockSplitPanel>(eltern.get()))
    return nullptr;
  for (const Ref<DockSplitPanel>& t : TeilungenIn(Root()))
    if (t == eltern)
      return t;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Der Baum

void DockManager::LoeseWurzel() {
  // The contents belong to no tree until the next SetRoot. Without the guard WurzelGeaendert would
  // clear the active content and the active document in that gap.
  Wache wache(wurzelWechsel_);
  SetRoot(nullptr);
}

// Places an element along a whole side of the area. An empty area takes it as root, a root split
// of the fitting direction takes it as first or last child, and otherwise a new split is put
// around the old root.
void DockManager::AnDieSeite(const Ref<UIElement>& element, Dock seite) {
  PruefeZugriff();
  if (!element)
    throw base::ArgumentNullFehler("element");
  const Ref<UIElement> alt = Root();
  if (!alt) {
    SetRoot(element);
    return;
  }
  const Orientation richtung = RichtungVon(seite);
  if (Genau<DockSplitPanel>(alt.get()) && static_cast<DockSplitPanel&>(*alt).Orientation() == richtung) {
    auto& teilung = static_cast<DockSplitPanel&>(*alt);
    if (Davor(seite))
      teilung.FuegeEin(0, element);
    else
      teilung.FuegeHinzu(element);
    return;
  }
  // The old root must leave its frame before it can become a child of the new split.
  LoeseWurzel();
  auto teilung = Neu<DockSplitPanel>();
  try {
    // The old root takes the remaining space, while the new element keeps the length it came with,
    // for example the fixed width from NeueGruppe.
    DockSplitPanel::SetLength(alt.get(), GridLength(1, GridUnitType::Star));
    teilung->SetValue(DockSplitPanel::OrientationProperty, richtung, Vorrang::Lokal);
    teilung->FuegeHinzu(Davor(seite) ? element : alt);
    teilung->FuegeHinzu(Davor(seite) ? alt : element);
  } catch (...) {
    // Die alte Wurzel kommt zurück, der Baum bleibt ganz.
    teilung->Children().Clear();
    // The split was emptied just before, so the old root has no other parent when it returns to
    // the frame.
    SetRoot(alt);
    throw;
  }
  // Runs without the guard, so the active contents are now checked against the finished tree.
  SetRoot(teilung);
}

// Neben relies on this check, and MoveTo runs it before it takes the content out of its old group.
void DockManager::PruefeNeben(const UIElement* ziel) const {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  // Eine Gruppe ohne Teilung, die nicht die Wurzel ist (etwa in einem schwebenden Fenster), hat
  // keinen Platz, an den eine neue Teilung treten könnte.
  if (ziel != Root().get() && !ElternVon(ziel))
    throw base::UngueltigeOperationFehler("Neben dieser Gruppe lässt sich nicht andocken.");
}

// Puts an element next to another one. If the surrounding split already has the right direction,
// both share the target's space there; otherwise a new split takes the target's place and holds
// the two.
void DockManager::Neben(const Ref<UIElement>& ziel, const Ref<UIElement>& neu, Dock seite) {
  PruefeZugriff();
  if (!neu)
    throw base::ArgumentNullFehler("neu");
  PruefeNeben(ziel.get());
  const Ref<DockSplitPanel> eltern = ElternVon(ziel.get());
  const Orientation richtung = RichtungVon(seite);
  if (eltern && eltern->Orientation() == richtung) {
    // Only the target's share is divided, so the other children keep their sizes. A star length of
    // 2 becomes 1 and 1.
    const GridLength l = DockSplitPanel::GetLength(ziel.get());
    GridLength haelfte;
    if (l.IsStar()) {
      haelfte = GridLength(l.Value() * 0.5, GridUnitType::Star);
    } else {
      const graphics::Rect lage = ziel->Lage();
      // Pixel lengths are halved from the arranged size, which may differ from the stored one:
      // stored 300 but arranged 280 gives 140 each. Before the first arrangement the size is 0,
      // and half the stored value is used.
      const double halb = (richtung == Orientation::Horizontal ? lage.Width : lage.Height) / 2;
      haelfte = GridLength(halb > 0 ? halb : l.Value() * 0.5, GridUnitType::Pixel);
    }
    const std::int32_t i = eltern->Children().IndexOf(ziel.get());
    // At index i the new element moves in front of the target, at i + 1 it follows directly after
    // it.
    eltern->FuegeEin(Davor(seite) ? i : i + 1, neu);
    // Set after the insertion, so the target keeps its old length if the insertion throws.
    DockSplitPanel::SetLength(ziel.get(), haelfte);
    DockSplitPanel::SetLength(neu.get(), haelfte);
    return;
  }
  auto teilung = Neu<DockSplitPanel>();
  teilung->SetValue(DockSplitPanel::OrientationProperty, richtung, Vorrang::Lokal);
  // Must come before the target is added below, because it frees the target from its old parent.
  // It also hands the target's length to the split, so the target's own length may only be
  // overwritten afterwards.
  Ersetze(ziel, teilung, eltern);
  DockSplitPanel::SetLength(ziel.get(), GridLength(1, GridUnitType::Star));
  DockSplitPanel::SetLength(neu.get(), GridLength(1, GridUnitType::Star));
  teilung->FuegeHinzu(Davor(seite) ? neu : ziel);
  teilung->FuegeHinzu(Davor(seite) ? ziel : neu);
}

// Puts neu exactly where alt stands, with the same length and minimum length. A null eltern means
// that alt is the root. If alt is not at the stated place, it throws before anything changes.
void DockManager::Ersetze(const Ref<UIElement>& alt, const Ref<UIElement>& neu,
                          const Ref<DockSplitPanel>& eltern) {
  PruefeZugriff();
  if (!alt)
    throw base::ArgumentNullFehler("alt");
  if (!neu)
    throw base::ArgumentNullFehler("neu");
  const std::int32_t index = eltern ? eltern->Children().IndexOf(alt.get()) : -1;
  if (eltern ? index < 0 : alt != Root())
    throw base::UngueltigeOperationFehler("Das Element steht nicht an dieser Stelle des Andock-Baums.");
  DockSplitPanel::SetLength(neu.get(), DockSplitPanel::GetLength(alt.get()));
  DockSplitPanel::SetMinLength(neu.get(), DockSplitPanel::GetMinLength(alt.get()));
  if (eltern) {
    // Removing first keeps the index valid for the insertion, and alt is then free to be placed
    // below neu.
    eltern->Children().RemoveAt(index);
    try {
      eltern->FuegeEin(index, neu);
    } catch (...) {
      // The old element returns to its place before the error goes on to the caller.
      eltern->FuegeEin(index, alt);
      throw;
    }
    return;
  }
  // Erst lösen: so kann die alte Wurzel gleich danach ein Kind der neuen werden.
  LoeseWurzel();
  try {
    SetRoot(neu);
  } catch (...) {
    // The area does not stay empty when the new root is refused.
    SetRoot(alt);
    throw;
  }
}

// Takes an element out of the tree. Null, or an element that is neither the root nor in a split of
// this tree, changes nothing.
void DockManager::Entferne(const Ref<UIElement>& element) {
  PruefeZugriff();
  if (!element)
    return;
  if (const Ref<DockSplitPanel> eltern = ElternVon(element.get())) {
    eltern->Entferne(element);
    // A split with one child divides nothing, so the child moves up into its place. From a split
    // with A and B inside a larger one, removing A leaves B in the larger split, with the length
    // the inner split had.
    if (eltern->Children().Count() == 1) {
      const Ref<UIElement> kind = eltern->Children().Item(0);
      const Ref<DockSplitPanel> grosseltern = ElternVon(eltern.get());
      // The child has to be free of its parent before Ersetze can insert it elsewhere.
      eltern->Entferne(kind);
      Ersetze(eltern, kind, grosseltern);
    }
    return;
  }
  if (element == Root())
    SetRoot(nullptr);
}

void DockManager::WurzelGeaendert() {
  // Before the template is applied there is no frame; OnApplyTemplate then inserts the root.
  if (wurzelrahmen_) {
    wurzelrahmen_->SetChild(nullptr);
    wurzelrahmen_->SetChild(Root());
  }
  // In the middle of a swap the frame is updated, but the active contents stay until the final
  // root is set.
  if (wurzelWechsel_)
    return;
  // Contents in floating windows or hidden panes still belong here and stay active after a change
  // of root.
  if (const Ref<DockContent> a = ActiveContent(); a && !Gehoert(*a))
    SetzeAktiv(nullptr);
  if (const Ref<DockDocument> d = ActiveDocument(); d && !Gehoert(*d))
    SetzeAktivesDokument(nullptr);
}

// ---------------------------------------------------------------------------------------------
// Zeigen und Verschieben

Ref<DockTabGroup> DockManager::NeueGruppe(bool dokument, std::optional<Dock> seite) const {
  auto gruppe = Neu<DockTabGroup>();
  if (dokument)
    gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, true, Vorrang::Lokal);
  if (seite) {
    // The side decides what the fixed length means: a width at left and right, a height at top and
    // bottom. Without a side the length is left to the caller.
    const double l = RichtungVon(*seite) == Orientation::Horizontal ? kSeitenbreite : kSeitenhoehe;
    DockSplitPanel::SetLength(gruppe.get(), GridLength(l, GridUnitType::Pixel));
  }
  return gruppe;
}

// Brings a content into view and makes it active. A hidden pane slides out, a content already in a
// group is only selected, and a new one gets a group first. The side counts only in this last
// case.
void DockManager::Show(const Ref<DockContent>& content, std::optional<Dock> seite) {
  if (!content)
    throw base::ArgumentNullFehler("content");
  PruefeZugriff();
  const bool pane = content->TypVon().IstEin(DockPane::KlassenTyp());
  if (pane && VersteckVon(static_cast<const DockPane&>(*content))) {
    FahreAus(static_cast<DockPane&>(*content));
    return;
  }
  Ref<DockTabGroup> gruppe = content->Gruppe();
  if (gruppe) {
    // A content is not taken away from another manager; that would have to be done there first.
    if (!IstGruppe(gruppe.get()))
      throw base::UngueltigeOperationFehler(Zitat(*content) + " steht in einem anderen Andock-Bereich.");
  } else {
    const bool dokument = content->TypVon().IstEin(DockDocument::KlassenTyp());
    // A document without a side looks for its group in three steps: the group of the active
    // document, the first document group, and finally a new document group.
    if (dokument && !seite) {
      if (const Ref<DockDocument> d = ActiveDocument())
        if (const Ref<DockTabGroup> g = d->Gruppe(); g && g->IsDocumentGroup() && IstGruppe(g.get()))
          gruppe = g;
      if (!gruppe)
        gruppe = DocumentGroup();
      if (!gruppe) {
        gruppe = NeueGruppe(true, std::nullopt);
        // An existing root split takes the new group as its last child, whatever its direction.
        // Otherwise AnDieSeite wraps the root or fills the empty area.
        if (const Ref<UIElement> wurzel = Root(); Genau<DockSplitPanel>(wurzel.get()))
          static_cast<DockSplitPanel&>(*wurzel).FuegeHinzu(gruppe);
        else
          AnDieSeite(gruppe, Dock::Right);
      }
    } else if (!seite) {
      // Without a side the content returns to the group it was in before, if that group is still
      // here.
      gruppe = FruehererPlatz(*content);
    }
    if (!gruppe) {
      // Reached with an explicit side or when no earlier place was found; the default is the left
      // side.
      const Dock s = seite.value_or(Dock::Left);
      gruppe = NeueGruppe(false, s);
      AnDieSeite(gruppe, s);
    }
    gruppe->Contents().Add(content);
  }
  gruppe->SetSelectedContent(content);
  SetzeAktiv(content);
}

// Moves a content that already sits in a group. A group alone adds it there as a tab, a group with
// a side splits off a new group next to it, and a side alone places a new group at the edge of the
// whole area.
void DockManager::MoveTo(const Ref<DockContent>& content, const Ref<DockTabGroup>& gruppe,
                         std::optional<Dock> seite) {
  if (!content)
    throw base::ArgumentNullFehler("content");
  PruefeZugriff();
  if (!gruppe && !seite)
    throw base::ArgumentFehler("Eine Gruppe, eine Seite oder beides.", "gruppe");
  if (!Gehoert(*content))
    throw base::UngueltigeOperationFehler(Zitat(*content) + " steht nicht in diesem Andock-Bereich.");
  if (gruppe && !IstGruppe(gruppe.get()))
    throw base::UngueltigeOperationFehler("Die Gruppe steht nicht in diesem Andock-Bereich.");
  const bool dokument = content->TypVon().IstEin(DockDocument::KlassenTyp());
  // Documents may only go to or next to a document group, so a side without a group is refused for
  // them.
  if (dokument && (!gruppe || !gruppe->IsDocumentGroup()))
    throw base::UngueltigeOperationFehler(Zitat(*content) + " kann dort nicht andocken.");
  const Ref<DockTabGroup> alt = content->Gruppe();
  // Ein ausgeblendeter Inhalt kommt erst über seinen Streifen zurück.
  if (!alt)
    throw base::UngueltigeOperationFehler(Zitat(*content) + " steht in keiner Gruppe.");
  // Checked now, while the content is still in its old group and a refusal changes nothing.
  if (gruppe && seite)
    PruefeNeben(gruppe.get());
  // Nothing to do if the content stays in its own group. With a side this also holds when it is
  // the only content, since splitting would just leave an empty group beside it.
  if (alt == gruppe && (!seite || alt->Contents().Count() < 2))
    return;

  alt->Contents().Remove(content.get());
  Ref<DockTabGroup> ziel = gruppe;
  try {
    if (seite) {
      // Next to a group, Neben sets the lengths by halving, so no side is passed. Only a group at
      // the outer edge starts with the fixed length.
      ziel = NeueGruppe(dokument, gruppe ? std::nullopt : seite);
      if (gruppe)
        Neben(gruppe, ziel, *seite);
      else
        AnDieSeite(ziel, *seite);
    }
    ziel->Contents().Add(content);
  } catch (...) {
    // Goes back to the old group only if it has none; a content that already reached its target
    // stays there.
    if (!content->Gruppe())
      alt->Contents().Add(content);
    throw;
  }
  ziel->SetSelectedContent(content);
  // Runs only after the content has arrived, because the target may have been split off next to
  // the group that is now empty.
  LeerenDokumentbereichEntfernen(*alt);
  SetzeAktiv(content);
}

// Removes an emptied document group only if the tree holds another one. The last one stays, empty,
// as the place for future documents.
void DockManager::LeerenDokumentbereichEntfernen(DockTabGroup& alt) {
  if (!alt.IsDocumentGroup() || alt.Contents().Count() > 0)
    return;
  for (const Ref<DockTabGroup>& g : GruppenIn(Root()))
    if (g.get() != &alt && g->IsDocumentGroup()) {
      Entferne(std::static_pointer_cast<DockTabGroup>(alt.shared_from_this()));
      return;
    }
}

// ---------------------------------------------------------------------------------------------
// Aktiver Inhalt und Fokus

void DockManager::AktivGeaendert(const Ref<DockContent>& a) {
  Merke(a);
  // A pane leaves the active document unchanged, so the last document is still known while a tool
  // pane has the focus.
  if (a && a->TypVon().IstEin(DockDocument::KlassenTyp()))
    SetzeAktivesDokument(a);
  const Ref<DockTabGroup> eigene = a ? a->Gruppe() : nullptr;
  // Nach dem Laden einer grossen Anordnung liegt kaum eine Gruppe noch im Cache: acht Gruppen voraus
  // ihr Kopf, vier voraus (nun mit geladenen Zeigern) die Listen ihrer Speicher.
  const std::vector<Ref<DockTabGroup>> gruppen = Groups();
  const bool vorab = VelmorObject::Vorabladen();
  for (std::size_t i = 0; i < gruppen.size(); ++i) {
    if (vorab) {
      if (i + 8 < gruppen.size()) {
        // Calculating with an integer avoids pointer arithmetic on the object. With 20 groups,
        // step 0 fetches group 8 and step 11 the last one, group 19.
        const auto kopf = reinterpret_cast<std::uintptr_t>(gruppen[i + 8].get());
        __builtin_prefetch(reinterpret_cast<const void*>(kopf));
        __builtin_prefetch(reinterpret_cast<const void*>(kopf + 64));
      }
      if (i + 4 < gruppen.size())
        gruppen[i + 4]->LadeSpeicherVor();
    }
    const Ref<DockTabGroup>& g = gruppen[i];
    // Each group is written, so at most one stays active. With null or a hidden pane no group
    // matches and all become inactive.
    g->SetValue(DockTabGroup::IsActiveProperty, a && g == eigene, Vorrang::Lokal);
  }
  // Activating a content also makes it visible: in its group it becomes the selected tab, and a
  // hidden pane slides out.
  if (eigene)
    eigene->SetSelectedContent(a);
  else if (a && a->TypVon().IstEin(DockPane::KlassenTyp()) && VersteckVon(static_cast<DockPane&>(*a)))
    FahreAus(static_cast<DockPane&>(*a));
  // Raised last, so that subscribers already find the groups and the active document updated.
  if (aktivGeaendert_.HatAbonnenten()) {
    EventArgs args;
    aktivGeaendert_.Loese(*this, args);
  }
}

// Turns focus into an active content: walking up from the source, the nearest content that belongs
// to this manager becomes active.
void DockManager::Fokus(const Ref<VelmorObject>& quelle) {
  if (!quelle || !quelle->TypVon().IstEin(Visual::KlassenTyp()))
    return;
  std::int32_t schritte = 0;
  for (Ref<Visual> v = std::static_pointer_cast<Visual>(quelle); v && v.get() != this && schritte < 1024;
       v = v->VisualParent(), ++schritte) {
    if (!v->TypVon().IstEin(DockContent::KlassenTyp()))
      continue;
    const Ref<DockContent> inhalt = std::static_pointer_cast<DockContent>(v);
    // A content of another manager nested inside is passed over, and the walk goes on to the
    // content around it.
    if (!Gehoert(*inhalt))
      continue;
    if (ActiveContent() != inhalt)
      SetzeAktiv(inhalt);
    return;
  }
}

// Follows up after a content has left a group. The group's current selection becomes the
// successor, so the group must have updated its selection before this is called.
void DockManager::Entfernt(DockContent& inhalt, DockTabGroup& gruppe) {
  const Ref<DockContent> neu = gruppe.SelectedContent();
  if (ActiveContent().get() == &inhalt)
    SetzeAktiv(neu);
  // The successor must be a document in a document group. Otherwise the active document becomes
  // empty, as the property accepts only documents.
  if (ActiveDocument().get() == &inhalt)
    SetzeAktivesDokument(
        gruppe.IsDocumentGroup() && neu && neu->TypVon().IstEin(DockDocument::KlassenTyp()) ? neu : nullptr);
  // A floating window exists for its group and is closed when the last content leaves.
  if (gruppe.IsFloating() && gruppe.Contents().Count() == 0)
    SchliesseFenster(gruppe);
}

// ---------------------------------------------------------------------------------------------
// Gemerkte Plätze

void DockManager::MerkeGeschlossen(DockContent& inhalt) {
  // Only panes with an id and an earlier group are remembered, because the id is the key under
  // which the place is found again.
  if (!inhalt.TypVon().IstEin(DockPane::KlassenTyp()))
    return;
  std::string id = inhalt.Id();
  const Ref<DockTabGroup> frueher = inhalt.FruehereGruppe();
  if (id.empty() || !frueher)
    return;
  // A known id gets just its new group and keeps its position, so the indices in platzIndex_ stay
  // right.
  if (const auto it = platzIndex_.find(id); it != platzIndex_.end()) {
    plaetze_[it->second].Gruppe = frueher;
    return;
  }
  // When the list is full, the places already remembered stay and new ids are dropped.
  if (plaetze_.size() >= kHoechstePlaetze)
    return;
  // The index is the position the entry is about to get, so it has to be read before the push. The
  // id is copied here and only moved afterwards.
  platzIndex_.emplace(id, plaetze_.size());
  plaetze_.push_back({std::move(id), frueher});
}

// Replaces all remembered places and rebuilds the index with them. Entries without an id are
// skipped.
void DockManager::SetzeGeschlossenePlaetze(std::vector<Platz> plaetze) {
  PruefeZugriff();
  plaetze_.clear();
  platzIndex_.clear();
  for (Platz& p : plaetze) {
    if (p.Id.empty())
      continue;
    // With duplicate ids the first entry fixes the position and the last one the group: A with g1,
    // B, then A with g2 leaves A with g2 in front of B.
    if (const auto it = platzIndex_.find(p.Id); it != platzIndex_.end()) {
      plaetze_[it->second].Gruppe = std::move(p.Gruppe);
    } else if (plaetze_.size() < kHoechstePlaetze) {
      platzIndex_.emplace(p.Id, plaetze_.size());
      plaetze_.push_back(std::move(p));
    }
  }
}

// The content's own memory comes first, then the place stored under its id, which also serves a
// newly created content with the same id. A group counts only if it is still part of this area.
Ref<DockTabGroup> DockManager::FruehererPlatz(const DockContent& inhalt) const {
  if (const Ref<DockTabGroup> frueher = inhalt.FruehereGruppe(); frueher && IstGruppe(frueher.get()))
    return frueher;
  const std::string id = inhalt.Id();
  if (id.empty())
    return nullptr;
  // The places hold their groups weakly, so a group that no longer exists gives null here.
  if (const auto it = platzIndex_.find(id); it != platzIndex_.end())
    if (const Ref<DockTabGroup> g = plaetze_[it->second].Gruppe.lock(); g && IstGruppe(g.get()))
      return g;
  return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Vorlage

ControlTemplateRef DockManager::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DockManager>([](DockManager& m, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto wurzel = Neu<DockPanel>();
        std::vector<Ref<FrameworkElement>> rand = RandVorlage(k);
        // The first four edge parts are added before the grid, so in the DockPanel they take their
        // sides and the grid gets what is left.
        for (std::size_t i = 0; i < 4; ++i)
          wurzel->FuegeHinzu(rand[i]);
        auto raster = Neu<Grid>();
        auto rahmen = k.Teil("PART_Wurzel", Neu<Border>());
        k.Binde<PinselRef>(
            rahmen, Border::BackgroundProperty,
            [](Control& c) {
              // A background set on the manager wins over the theme. If the theme has none either,
              // the brush stays empty.
              if (PinselRef eigener = c.Background())
                return eigener;
              PinselRef p;
              return c.TryFindResource(&Klar::Farben::FensterHintergrund, p) ? p : PinselRef();
            },
            nullptr, Control::BackgroundProperty);
        // Children of one grid cell lie on top of each other in the order they are added: the tree
        // at the bottom, then separators, the fifth edge part, floating windows and, on top, the
        // docking targets.
        raster->FuegeHinzu(rahmen);
        raster->FuegeHinzu(k.Teil("PART_Trenner", Neu<DockTrennerEbene>()));
        raster->FuegeHinzu(rand[4]);
        raster->FuegeHinzu(k.Teil("PART_Schwebeebene", Neu<DockSchwebeEbene>()));
        raster->FuegeHinzu(
            k.Teil("PART_Ziele",
                   Neu<DockZielEbene>(std::static_pointer_cast<DockManager>(m.shared_from_this()), nullptr)));
        wurzel->FuegeHinzu(raster);
        return wurzel;
      });
  return vorlage;
}

void DockManager::OnApplyTemplate() {
  // The root has to leave the old frame before the new one can take it.
  if (wurzelrahmen_)
    wurzelrahmen_->SetChild(nullptr);
  wurzelrahmen_ = GetTemplateChild<Border>("PART_Wurzel");
  if (wurzelrahmen_)
    wurzelrahmen_->SetChild(Root());
  zielebene_ = GetTemplateChild<FrameworkElement>("PART_Ziele");
  trennerebene_ = GetTemplateChild<FrameworkElement>("PART_Trenner");
  TrennerGeaendert();
  // Frees the windows from the old layer. Otherwise they would still have a parent, and the loop
  // below would skip them.
  if (schwebeebene_)
    schwebeebene_->Children().Clear();
  schwebeebene_ = GetTemplateChild<Panel>("PART_Schwebeebene");
  if (schwebeebene_)
    for (const Schwebefenster& f : fenster_)
      if (f.Fenster && !f.Fenster->VisualParent() &&
          !(Genau<DockFloatingWindow>(f.Fenster.get()) &&
            static_cast<DockFloatingWindow&>(*f.Fenster).Nativ()))
        schwebeebene_->FuegeHinzu(f.Fenster);
  RandTeileHolen();
}

}  // namespace velmor::ui
