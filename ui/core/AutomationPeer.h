#pragma once

// Peers: die Sicht der Barrierefreiheit auf ein Element. Der Baum eines Fensters liest sie; ein
// Peer fragt das Element bei jedem Aufruf neu, er merkt sich nichts ausser dem Standardanbieter der
// Muster. Der Verweis auf das Element ist schwach, das Element hält seinen Peer.
//
// Muster. GetPattern gibt für eine Art ein Objekt, das die Schnittstelle dieser Art erfüllt, oder
// nichts. Die Peers der Steuerelemente antworten mit sich selbst und fragen für alle anderen Arten
// ihre Basis; UIElementAutomationPeer antwortet auf Auslösen, Umschalten und Auf-/Zuklappen mit
// DatenMuster, das über die AutomationDaten des Elements liest und handelt.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/AutomationDaten.h"
#include "ui/core/Ref.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

enum class PatternInterface : std::uint8_t {
  Invoke = 0,
  Selection = 1,
  Value = 2,
  RangeValue = 3,
  Scroll = 4,
  ExpandCollapse = 5,
  Grid = 6,
  GridItem = 7,
  SelectionItem = 8,
  Text = 9,
  Toggle = 10,
  ScrollItem = 11,
  Table = 12,
  TableItem = 13,
  Transform = 14,
};

// Gemeinsame Basis der Anbieter, damit GetPattern jede Art mit einem Typ beantwortet.
class IAutomationMuster {
 public:
  virtual ~IAutomationMuster() = default;
};

class IInvokeProvider : public virtual IAutomationMuster {
 public:
  virtual void Invoke() = 0;
};

class IToggleProvider : public virtual IAutomationMuster {
 public:
  virtual ui::ToggleState ToggleState() const = 0;
  virtual void Toggle() = 0;
};

class IExpandCollapseProvider : public virtual IAutomationMuster {
 public:
  virtual ui::ExpandCollapseState ExpandCollapseState() const = 0;
  virtual void Expand() = 0;
  virtual void Collapse() = 0;
};

class UIElement;

class AutomationPeer : public VelmorObject, public virtual IAutomationMuster {
  VELMOR_TYP()
 public:
  // Ohne Element ArgumentNullFehler für „owner“. Die Nummer ist im Prozess eindeutig, ab 1.
  explicit AutomationPeer(UIElement* owner);

  // Das Element; leer, wenn es nicht mehr lebt.
  Ref<UIElement> Owner() const noexcept { return owner_.lock(); }
  std::uint32_t Id() const noexcept { return id_; }

  virtual AutomationRolle GetRolle() const;
  virtual std::string GetName() const;
  virtual std::string GetHelpText() const;
  virtual AutomationOrientation GetOrientation() const { return AutomationOrientation::None; }
  // Die gespeicherten Flaggen, die drei untersten aus dem Element: Aktiv, Fokussierbar, Fokussiert.
  virtual AutomationZustand GetZustand() const;
  virtual bool IsPassword() const { return false; }
  virtual std::int32_t GetLevel() const { return 0; }
  virtual std::int32_t GetPositionInSet() const { return 0; }
  virtual std::int32_t GetSizeOfSet() const { return 0; }
  virtual std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) = 0;
  // Bittet das Element um den Tastaturfokus.
  virtual bool SetFocus();
  // Der Peer eines Nachfahren, der innerhalb dieses Elements den Fokus hält.
  virtual Ref<AutomationPeer> GetFokusNachfahre() const { return nullptr; }
  AutomationLiveSetting GetLiveSetting() const;

 protected:
  // Das Element oder ObjektVerworfenFehler, wenn es nicht mehr lebt.
  Ref<UIElement> Besitzer() const;

 private:
  friend class UIElementAutomationPeer;
  std::weak_ptr<UIElement> owner_;
  // Nur zum Vergleich: gehört der Peer zu diesem Element?
  const UIElement* ownerRoh_;
  std::uint32_t id_;
};

class UIElementAutomationPeer : public AutomationPeer {
  VELMOR_TYP()
 public:
  class DatenMuster;

  explicit UIElementAutomationPeer(UIElement* owner);
  ~UIElementAutomationPeer() override;

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;

  // Der Peer des Elements, beim ersten Mal über OnCreateAutomationPeer erzeugt und im Element
  // gemerkt. Nur auf dem Thread des Elements.
  static Ref<AutomationPeer> CreatePeerForElement(UIElement* element);
  // Der gemerkte Peer, ohne einen zu erzeugen; leer, solange keiner erzeugt wurde.
  static const Ref<AutomationPeer>& Gemerkt(const UIElement& element) noexcept;

 private:
  std::shared_ptr<DatenMuster> muster_;
};

// Der Standardanbieter: Zustand aus den Flaggen, Aktionen über den Rückruf der Daten.
class UIElementAutomationPeer::DatenMuster final : public IInvokeProvider,
                                                   public IToggleProvider,
                                                   public IExpandCollapseProvider {
 public:
  explicit DatenMuster(std::weak_ptr<UIElement> besitzer) : besitzer_(std::move(besitzer)) {}

  ui::ToggleState ToggleState() const override;
  ui::ExpandCollapseState ExpandCollapseState() const override;
  void Invoke() override;
  void Toggle() override;
  void Expand() override;
  void Collapse() override;

 private:
  void Fuehre(std::string_view aktionsname, AutomationAktionen aktion);
  Ref<UIElement> Besitzer() const;

  std::weak_ptr<UIElement> besitzer_;
};

}  // namespace velmor::ui
