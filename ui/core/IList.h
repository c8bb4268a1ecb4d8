#pragma once

// Listen von Objekten, wie Elementquellen, die Sicht der Elemente und das Ziehen in Listen sie
// teilen. Ein Element ist ein ObjektRef: es hat eine Identität (die Adresse) und eine Gleichheit
// (VelmorObject::Equals, zwei Zeichenketten mit gleichem Text sind gleich); keins ist ein gültiges
// Element und nur sich selbst gleich. Wer nach Elementen sucht, vergleicht mit GleicheObjekte,
// wer Mengen von Elementen hält, nimmt ObjektGleich und ObjektStreuung.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "ui/core/Ref.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

using ObjektRef = Ref<VelmorObject>;

inline bool GleicheObjekte(const VelmorObject* a, const VelmorObject* b) noexcept {
  if (a == b)
    return true;
  if (!a || !b)
    return false;
  return a->Equals(*b);
}
inline bool GleicheObjekte(const ObjektRef& a, const ObjektRef& b) noexcept {
  return GleicheObjekte(a.get(), b.get());
}

struct ObjektGleich {
  bool operator()(const ObjektRef& a, const ObjektRef& b) const noexcept { return GleicheObjekte(a, b); }
};
struct ObjektStreuung {
  std::size_t operator()(const ObjektRef& o) const noexcept { return o ? o->GetHashCode() : 0; }
};

// Ein Lauf über eine Folge. Der Abbau gibt frei, was der Lauf hält (das Dispose des Laufs).
class IEnumerator {
 public:
  virtual ~IEnumerator() = default;
  virtual bool MoveNext() = 0;
  virtual ObjektRef Current() const = 0;
};

class IEnumerable {
 public:
  virtual ~IEnumerable() = default;
  virtual std::unique_ptr<IEnumerator> GetEnumerator() = 0;
};

// Eine untypisierte Liste. Add gibt den Index des neuen Elements zurück (-1, wenn es nicht
// hinzukam). Die Aufzählung läuft über die Indizes, solange Count reicht.
class IList : public IEnumerable {
 public:
  virtual std::int32_t Count() const = 0;
  virtual ObjektRef Item(std::int32_t index) const = 0;
  virtual std::int32_t IndexOf(const ObjektRef& element) const = 0;
  virtual std::int32_t Add(const ObjektRef& element) = 0;
  virtual void Insert(std::int32_t index, const ObjektRef& element) = 0;
  virtual void Remove(const ObjektRef& element) = 0;
  virtual void RemoveAt(std::int32_t index) = 0;
  virtual void Clear() = 0;
  virtual bool IsReadOnly() const = 0;
  virtual bool IsFixedSize() const = 0;

  std::unique_ptr<IEnumerator> GetEnumerator() override;
};

}  // namespace velmor::ui
