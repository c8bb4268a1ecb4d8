#pragma once

// Die zwei geordneten Sammlungen einer Diagrammfläche. Jede Änderung fragt zuerst die Fläche, ob sie
// erlaubt ist (mit einer Quelle sind die Sammlungen nur zu lesen), prüft dann das Element (nicht
// leer, Thread der Fläche, noch ohne Fläche, Höchstzahl) und meldet der Fläche und ihrer
// Zeichenebene, was sich änderte. Ein Element an Ort und Stelle zu ersetzen gibt es nicht.

#include <cstdint>
#include <vector>

#include "ui/controls/diagram/DiagramEdge.h"
#include "ui/controls/diagram/DiagramNode.h"
#include "ui/core/CancelEventArgs.h"

namespace velmor::ui {

class DiagramSurface;

class DiagramNodeCollection {
 public:
  static constexpr std::size_t kHoechstens = 100000;

  explicit DiagramNodeCollection(DiagramSurface& flaeche) : flaeche_(flaeche) {}
  DiagramNodeCollection(const DiagramNodeCollection&) = delete;
  DiagramNodeCollection& operator=(const DiagramNodeCollection&) = delete;

  std::size_t Count() const noexcept { return knoten_.size(); }
  const Ref<DiagramNode>& operator[](std::size_t i) const { return knoten_.at(i); }
  auto begin() const noexcept { return knoten_.begin(); }
  auto end() const noexcept { return knoten_.end(); }
  // −1, wenn der Knoten nicht hier steht.
  std::int64_t IndexOf(const DiagramNode* knoten) const noexcept;
  bool Contains(const DiagramNode* knoten) const noexcept { return IndexOf(knoten) >= 0; }

  void Add(const Ref<DiagramNode>& knoten) { InsertItem(knoten_.size(), knoten); }
  void Insert(std::size_t index, const Ref<DiagramNode>& knoten) { InsertItem(index, knoten); }
  void RemoveAt(std::size_t index) { RemoveItem(index); }
  bool Remove(const DiagramNode* knoten);
  void Clear() { ClearItems(); }

  void InsertItem(std::size_t index, const Ref<DiagramNode>& knoten);
  void RemoveItem(std::size_t index);
  void ClearItems();

 private:
  void Pruefe(const Ref<DiagramNode>& knoten) const;
  void Geloest(const Ref<DiagramNode>& knoten);

  DiagramSurface& flaeche_;
  std::vector<Ref<DiagramNode>> knoten_;
};

class DiagramEdgeCollection {
 public:
  static constexpr std::size_t kHoechstens = 200000;

  explicit DiagramEdgeCollection(DiagramSurface& flaeche) : flaeche_(flaeche) {}
  DiagramEdgeCollection(const DiagramEdgeCollection&) = delete;
  DiagramEdgeCollection& operator=(const DiagramEdgeCollection&) = delete;

  std::size_t Count() const noexcept { return kanten_.size(); }
  const Ref<DiagramEdge>& operator[](std::size_t i) const { return kanten_.at(i); }
  auto begin() const noexcept { return kanten_.begin(); }
  auto end() const noexcept { return kanten_.end(); }
  std::int64_t IndexOf(const DiagramEdge* kante) const noexcept;
  bool Contains(const DiagramEdge* kante) const noexcept { return IndexOf(kante) >= 0; }

  void Add(const Ref<DiagramEdge>& kante) { InsertItem(kanten_.size(), kante); }
  void Insert(std::size_t index, const Ref<DiagramEdge>& kante) { InsertItem(index, kante); }
  void RemoveAt(std::size_t index) { RemoveItem(index); }
  bool Remove(const DiagramEdge* kante);
  void Clear() { ClearItems(); }

  void InsertItem(std::size_t index, const Ref<DiagramEdge>& kante);
  void RemoveItem(std::size_t index);
  void ClearItems();

 private:
  void Pruefe(const Ref<DiagramEdge>& kante) const;
  void Geloest(const Ref<DiagramEdge>& kante);

  DiagramSurface& flaeche_;
  std::vector<Ref<DiagramEdge>> kanten_;
};

// Die Argumente von NodesMoved: je Knoten, dessen Lage sich wirklich änderte, die Lage davor.
struct DiagramNodesMovedEventArgs : EventArgs {
  struct Move {
    Ref<DiagramNode> Node;
    double OldX = 0;
    double OldY = 0;
  };
  std::vector<Move> Moves;
};

}  // namespace velmor::ui
