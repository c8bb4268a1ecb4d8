#pragma once

// Die Peers der Diagrammfläche und ihrer Knoten: die Fläche bietet eine Mehrfachauswahl an, jeder
// Knoten das Wählen und das Rollen in Sicht. Der Hilfetext eines Knotens nennt seine Kanten („nach …“,
// „von …“, Beschriftungen in Klammern), nur solche, deren beide Enden auf derselben Fläche stehen.
//
// Stelle und Kanten eines Knotens kommen aus einem Verzeichnis, das der Peer der Fläche aus den
// Sammlungen ableitet und neu ableitet, sobald sich ihr Bestandsstand bewegt hat: ein Bau des Stands
// fragt jeden Knoten, und die Suche je Knoten durch alle Knoten und Kanten wüchse mit dem Quadrat.
// Namen und Beschriftungen liest jede Frage neu.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

class DiagramNode;
class DiagramSurface;

class DiagramSurfaceAutomationPeer : public UIElementAutomationPeer, public ISelectionProvider {
  VELMOR_TYP()
 public:
  explicit DiagramSurfaceAutomationPeer(DiagramSurface* flaeche);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Namen „Diagramm“.
  std::string GetName() const override;
  AutomationZustand GetZustand() const override;
  bool CanSelectMultiple() const override { return true; }
  bool IsSelectionRequired() const override { return false; }
  // Die gewählten Knoten in der Reihenfolge der Auswahl.
  std::vector<Ref<UIElement>> GetSelection() const override;

  // Die Stelle des Knotens in der Sammlung ab 1, 0 für einen fremden.
  std::int32_t StelleVon(const DiagramNode& knoten) const;
  // Eine Kante am Knoten: ihre Nummer in der Sammlung, das andere Ende und ob sie vom Knoten ausgeht.
  struct Kantenende {
    std::uint32_t Kante = 0;
    const DiagramNode* Anderes = nullptr;
    bool Ausgehend = false;
  };
  // Die Kanten (in Sammlungsfolge), an denen der Knoten hängt und deren beide Enden auf dieser Fläche
  // stehen. Gilt bis zur nächsten Änderung der Sammlungen oder Kanten.
  const std::vector<Kantenende>& KantenVon(const DiagramNode& knoten) const;

 private:
  struct Eintrag {
    std::int32_t Stelle = 0;
    std::vector<Kantenende> Kanten;
  };
  DiagramSurface& Flaeche() const;
  const Eintrag* Suche(const DiagramNode& knoten) const;

  mutable std::unordered_map<const DiagramNode*, Eintrag> verzeichnis_;
  mutable std::uint64_t stand_ = 0;
  mutable bool abgeleitet_ = false;
};

class DiagramNodeAutomationPeer : public UIElementAutomationPeer,
                                  public ISelectionItemProvider,
                                  public IScrollItemProvider {
  VELMOR_TYP()
 public:
  explicit DiagramNodeAutomationPeer(DiagramNode* knoten);

  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override;
  // Ohne gespeicherten Hilfetext die Kanten des Knotens; ohne Fläche der gespeicherte.
  std::string GetHelpText() const override;
  AutomationZustand GetZustand() const override;
  std::int32_t GetPositionInSet() const override;
  std::int32_t GetSizeOfSet() const override;

  // Die Fläche des Knotens, keine ohne.
  Ref<UIElement> SelectionContainer() const override;
  void Select() override;
  void AddToSelection() override;
  void RemoveFromSelection() override;
  // Ohne Fläche tut es nichts.
  void ScrollIntoView() override;

 private:
  DiagramNode& Knoten() const;
  // Die Fläche, die wählen soll; ohne wirft es „Der Knoten gehört zu keiner Diagrammfläche.“.
  Ref<DiagramSurface> Pflichtflaeche() const;
  // Der Peer der Fläche des Knotens, sofern er ein Flächenpeer ist.
  std::shared_ptr<DiagramSurfaceAutomationPeer> Flaechenpeer(DiagramSurface& flaeche) const;
};

}  // namespace velmor::ui
