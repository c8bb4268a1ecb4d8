/*
 * Gives the tests a plain row element and three lists whose behaviour they can steer. Elements are
 * built through P and read back through Als, so tests handle them as the same untyped ObjektRef
 * that the lists store and return. Probeliste changes its vector under a lock and raises its event
 * afterwards, outside the lock. StummeListe and GleicheListe implement IList without
 * INotifyCollectionChanged, so a source built on them has no event to subscribe to.
 */
#pragma once

// Für die Tests der Zeilenquellen und Zellbindungen: ein Zeilenelement mit einigen Feldern und
// Listen, die melden, werfen oder von einem Arbeitsthread aus geändert werden.

#include <cstdint>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/Ref.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui::test {

class Paket : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Paket", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  Paket(std::string name, std::int32_t groesse, bool an = false)
      : Name(std::move(name)), Groesse(groesse), An(an) {}

  std::string Name;
  std::int32_t Groesse;
  bool An;
  // Not a constructor argument, so an element made through P starts with it empty.
  std::optional<std::int32_t> Vielleicht;
};

inline ObjektRef P(std::string name, std::int32_t groesse, bool an = false) {
  return Neu<Paket>(std::move(name), groesse, an);
}
// The cast is unchecked: o must be non-null and refer to a Paket. Where null or foreign elements
// can occur, test with dynamic_cast first.
inline const Paket& Als(const ObjektRef& o) {
  return static_cast<const Paket&>(*o);
}

// Eine Liste unter einer Sperre, die jede Meldung sendet, die der Test ihr gibt; Count und Item
// dürfen werfen. Sie meldet auf dem Thread, der sie ändert.
class Probeliste : public VelmorObject, public IList, public INotifyCollectionChanged {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Probeliste", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  // ZaehlenWirft wins over AnzahlErsatz. The substitute changes the reported number alone; Item
  // keeps reading the real elements, so the two can disagree on purpose.
  std::int32_t Count() const override {
    std::lock_guard s(sperre_);
    if (ZaehlenWirft)
      throw std::runtime_error("Zählen scheitert");
    return AnzahlErsatz ? *AnzahlErsatz : static_cast<std::int32_t>(elemente_.size());
  }
  ObjektRef Item(std::int32_t index) const override {
    std::lock_guard s(sperre_);
    // The default -1 matches no valid index. Other indexes outside the vector end in at(), which
    // throws std::out_of_range.
    if (index == WirftBei)
      throw std::runtime_error("Lesen scheitert");
    return elemente_.at(static_cast<std::size_t>(index));
  }
  std::int32_t IndexOf(const ObjektRef&) const override { return -1; }
  std::int32_t Add(const ObjektRef& e) override {
    std::int32_t i;
    {
      // The inner block releases the lock before the event is raised. std::mutex is not recursive,
      // so a handler calling Count or Item on this thread must not find it held. Another thread
      // may therefore change the list before the handler runs; i stays the index from the moment
      // of insertion.
      std::lock_guard s(sperre_);
      elemente_.push_back(e);
      i = static_cast<std::int32_t>(elemente_.size()) - 1;
    }
    geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Hinzu({e}, i));
    return i;
  }
  void Insert(std::int32_t, const ObjektRef&) override {}
  void Remove(const ObjektRef&) override {}
  void RemoveAt(std::int32_t index) override {
    // Keeps the removed element alive past erase, because the event has to carry it.
    ObjektRef alt;
    {
      std::lock_guard s(sperre_);
      alt = elemente_.at(static_cast<std::size_t>(index));
      elemente_.erase(elemente_.begin() + index);
    }
    geaendert_.Loese(*this, NotifyCollectionChangedEventArgs::Weg({alt}, index));
  }
  void Clear() override {}
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  Meldung& CollectionChanged() override { return geaendert_; }

  // Replaces the contents without raising an event, so subscribers learn nothing of it.
  void Setze(std::vector<ObjektRef> e) {
    std::lock_guard s(sperre_);
    elemente_ = std::move(e);
  }
  // Raises the event without touching the elements, so a test can send a message that contradicts
  // the contents.
  void Sende(const NotifyCollectionChangedEventArgs& a) { geaendert_.Loese(*this, a); }
  bool HatAbonnenten() const { return geaendert_.HatAbonnenten(); }

  // Tests set these three directly, without the lock; change them while no other thread is using
  // the list.
  bool ZaehlenWirft = false;
  std::int32_t WirftBei = -1;
  std::optional<std::int32_t> AnzahlErsatz;

 private:
  mutable std::mutex sperre_;
  std::vector<ObjektRef> elemente_;
  Ereignis geaendert_;
};

// Eine Liste ohne Meldungen.
class StummeListe : public VelmorObject, public IList {
 public:
  std::int32_t Count() const override { return static_cast<std::int32_t>(Elemente.size()); }
  ObjektRef Item(std::int32_t index) const override { return Elemente.at(static_cast<std::size_t>(index)); }
  std::int32_t IndexOf(const ObjektRef&) const override { return -1; }
  std::int32_t Add(const ObjektRef& e) override {
    Elemente.push_back(e);
    return Count() - 1;
  }
  void Insert(std::int32_t, const ObjektRef&) override {}
  void Remove(const ObjektRef&) override {}
  void RemoveAt(std::int32_t) override {}
  void Clear() override { Elemente.clear(); }
  bool IsReadOnly() const override { return false; }
  bool IsFixedSize() const override { return false; }
  std::vector<ObjektRef> Elemente;
};

// Eine lange Liste, deren Zeilen alle dasselbe Element sind (kein Speicher je Zeile).
class GleicheListe : public VelmorObject, public IList {
 public:
  GleicheListe(std::int32_t n, ObjektRef e) : n_(n), e_(std::move(e)) {}
  std::int32_t Count() const override { return n_; }
  // Ignores the index, so the bounds are left to the caller.
  ObjektRef Item(std::int32_t) const override { return e_; }
  std::int32_t IndexOf(const ObjektRef&) const override { return -1; }
  std::int32_t Add(const ObjektRef&) override { return -1; }
  void Insert(std::int32_t, const ObjektRef&) override {}
  void Remove(const ObjektRef&) override {}
  void RemoveAt(std::int32_t) override {}
  void Clear() override {}
  bool IsReadOnly() const override { return true; }
  bool IsFixedSize() const override { return true; }

 private:
  std::int32_t n_;
  ObjektRef e_;
};

}  // namespace velmor::ui::test
