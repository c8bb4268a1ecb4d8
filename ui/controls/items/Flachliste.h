#pragma once

// Die flache Folge, die eine CollectionView zeigt: Elemente und die Kopf- und Fusseinträge ihrer
// Gruppen (Gruppenteil) in Anzeigereihenfolge. Von aussen nur lesbar; Setze tauscht den ganzen
// Inhalt und meldet einen Reset. Der Inhalt ist eine unveränderliche Liste, die der Setzende mit
// der Flachliste teilen darf: so kostet ein Neuaufbau keine zweite Kopie.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

// Markiert den Kopf- (Kopf true) oder Fusseintrag einer Gruppe; gleich nach Gruppe und Art.
class Gruppenteil final : public VelmorObject {
  VELMOR_TYP()
 public:
  Gruppenteil(ObjektRef gruppe, bool kopf) : gruppe_(std::move(gruppe)), kopf_(kopf) {}

  const ObjektRef& Gruppe() const noexcept { return gruppe_; }
  bool Kopf() const noexcept { return kopf_; }

  std::string ToString() const override;
  bool Equals(const VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override;

 private:
  const ObjektRef gruppe_;
  const bool kopf_;
};

class Flachliste final : public VelmorObject, public IList, public INotifyCollectionChanged {
  VELMOR_TYP()
 public:
  using Inhalt = std::shared_ptr<const Objektliste>;
  static constexpr const char* kNurLesbar = "Die flache Liste der CollectionView ist nur lesbar.";

  Flachliste();

  std::int32_t Count() const override { return static_cast<std::int32_t>(inhalt_->size()); }
  ObjektRef Item(std::int32_t index) const override;
  std::int32_t IndexOf(const ObjektRef& element) const override;
  std::int32_t Add(const ObjektRef& element) override;
  void Insert(std::int32_t index, const ObjektRef& element) override;
  void Remove(const ObjektRef& element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear() override;
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return false; }

  // Ersetzt den Inhalt durch eine Kopie und meldet Reset.
  void Setze(const Objektliste& eintraege);
  // Ersetzt den Inhalt durch die geteilte, nie mehr veränderte Liste und meldet Reset.
  void Setze(Inhalt eintraege);
  const Inhalt& Eintraege() const noexcept { return inhalt_; }

  Meldung& CollectionChanged() override { return geaendert_; }

 private:
  Inhalt inhalt_;
  Ereignis geaendert_;
};

}  // namespace velmor::ui
