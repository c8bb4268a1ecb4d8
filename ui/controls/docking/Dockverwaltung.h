#pragma once

// Die Nähte der Andockteile zu dem, was über ihnen liegt: der Verwalter eines Andockbereichs (aktiver
// Inhalt, Merken geschlossener Plätze, automatisches Ausblenden, Ziehen, die Teilerebene), die Peers
// der Barrierefreiheit und das Menü aller Reiter. Solange niemand einen Haken einträgt, findet kein
// Element einen Verwalter, und jeder Peer ist der Elementpeer des Kerns. Das Reitermenü ist ein
// MenuFlyout mit einem Eintrag je Reiter; der Haken dafür dient Tests und eigenen Menüs.
//
// Jeder Verweis nach oben ist schwach: ein Inhalt hält seinen Verwalter nie am Leben.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/basic/Knopftypen.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Ref.h"

namespace velmor::ui {

class AutomationPeer;
class DockContent;
class DockPane;
class DockTabGroup;
class UIElement;
class Visual;

// Was die Gruppen, Reiter, Inhalte und Teilungen vom Verwalter ihres Bereichs brauchen.
class IDockVerwalter {
 public:
  virtual ~IDockVerwalter() = default;

  // Ob der Inhalt in diesem Bereich steht.
  virtual bool Gehoert(const DockContent& inhalt) const = 0;
  virtual Ref<DockContent> ActiveContent() const = 0;
  virtual void SetActiveContent(const Ref<DockContent>& inhalt) = 0;
  // Ein Inhalt verliess seine Gruppe.
  virtual void Entfernt(DockContent& inhalt, DockTabGroup& gruppe) = 0;
  // Merkt den Platz eines geschlossenen Inhalts, damit ein neues Zeigen ihn dorthin legt.
  virtual void MerkeGeschlossen(DockContent& inhalt) = 0;
  // Ein ausgeblendeter Inhalt schloss sich: aus seinem Streifen nehmen.
  virtual void VerstecktGeschlossen(DockPane& inhalt) = 0;
  // Legt die Gruppe in einen Streifen am Rand.
  virtual void AutoHide(DockTabGroup& gruppe) = 0;
  // Übernimmt einen Druck auf Reiter oder Titelleiste als möglichen Beginn eines Ziehens.
  virtual void BeginneZiehen(DockContent& inhalt, PointerEventArgs& druck) = 0;
  // Eine Teilung ordnete an; die Teiler folgen den neuen Lücken.
  virtual void TrennerGeaendert() = 0;
};

// Welcher Peer verlangt wird.
enum class Dockpeer : std::uint8_t { Inhalt = 0, Gruppe = 1, Reiter = 2, Teiler = 3, RandReiter = 4 };

// Ein Eintrag des Menüs aller Reiter: der angezeigte Titel und was die Wahl tut.
struct Reitereintrag {
  std::string Titel;
  std::function<void()> Waehle;
};

struct Dockverwaltung {
  using Finder = std::function<std::shared_ptr<IDockVerwalter>(const Visual&)>;
  using Peerbauer = std::function<Ref<AutomationPeer>(UIElement&, Dockpeer)>;
  using Menuebauer = std::function<FlyoutRef(std::vector<Reitereintrag>)>;

  // Eingetragen vom Verwalter des Andockbereichs: der Verwalter über einem Element, oder keiner.
  static Finder& VonHaken();
  // Eingetragen von der Bibliothek der Peers.
  static Peerbauer& PeerHaken();
  // Baut statt des MenuFlyouts das Menü aller Reiter.
  static Menuebauer& MenueHaken();

  static std::shared_ptr<IDockVerwalter> Von(const Visual& element);
  // Der Peer über den Haken, sonst der Elementpeer.
  static Ref<AutomationPeer> Peer(UIElement& element, Dockpeer art);
  // Das Menü über den Haken, sonst ein MenuFlyout unter dem Knopf.
  static FlyoutRef Menue(std::vector<Reitereintrag> eintraege);
};

}  // namespace velmor::ui
