#pragma once

// Für die Tests der Elementsteuerung: Zahlen als Elemente (gleich nach Wert), Quellen jeder Art
// (Liste ohne Meldungen, Folge mit und ohne Meldungen, werfende Quellen) und ein ItemsControl, das
// seine Haken zählt.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/items/ItemsControl.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {

class Zahl final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zahl", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Zahl(std::int32_t w) : Wert(w) {}
  std::string ToString() const override { return std::to_string(Wert); }
  bool Equals(const VelmorObject& o) const noexcept override {
    return &o.TypVon() == &KlassenTyp() && static_cast<const Zahl&>(o).Wert == Wert;
  }
  std::size_t GetHashCode() const noexcept override { return std::hash<std::int32_t>()(Wert); }
  const std::int32_t Wert;
};

inline ObjektRef Z(std::int32_t w) {
  return Neu<Zahl>(w);
}
inline std::int32_t WertVon(const ObjektRef& o) {
  auto* z = dynamic_cast<const Zahl*>(o.get());
  return z ? z->Wert : -1;
}
inline std::vector<ObjektRef> Zahlen(std::int32_t n, std::int32_t ab = 0) {
  std::vector<ObjektRef> v;
  v.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = 0; i < n; ++i)
    v.push_back(Z(ab + i));
  return v;
}

// Eine Folge, die keine Liste ist; sie meldet nur, wenn der Test es tut. Erzeugt ihre Elemente
// beim Aufzählen (so kostet eine lange Folge keinen Speicher vorab); wirftNach > 0 wirft nach so
// vielen Elementen.
class Folge : public VelmorObject, public IEnumerable, public INotifyCollectionChanged {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Folge", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Folge(std::int64_t n) : Laenge(n) {}

  std::unique_ptr<IEnumerator> GetEnumerator() override {
    ++Laeufe;
    return std::make_unique<Lauf>(*this);
  }
  Meldung& CollectionChanged() override { return Geaendert; }
  void Sende(const NotifyCollectionChangedEventArgs& a) { Geaendert.Loese(*this, a); }

  std::int64_t Laenge;
  std::int64_t WirftNach = -1;
  ObjektRef Einerlei;  // gesetzt: jedes Element ist dieses eine (lange Folgen ohne Speicher je Element)
  std::int32_t Laeufe = 0;
  std::int32_t OffeneLaeufe = 0;
  Ereignis Geaendert;

 private:
  class Lauf final : public IEnumerator {
   public:
    explicit Lauf(Folge& f) : f_(f) { ++f_.OffeneLaeufe; }
    ~Lauf() override { --f_.OffeneLaeufe; }
    bool MoveNext() override {
      if (f_.WirftNach >= 0 && i_ + 1 >= f_.WirftNach)
        throw std::runtime_error("Folge kaputt");
      return ++i_ < f_.Laenge;
    }
    ObjektRef Current() const override {
      return f_.Einerlei ? f_.Einerlei : Z(static_cast<std::int32_t>(i_));
    }

   private:
    Folge& f_;
    std::int64_t i_ = -1;
  };
};

// Eine Liste, deren Lesen auf Wunsch wirft.
class Wackelliste : public ObservableCollection {
 public:
  using ObservableCollection::ObservableCollection;
  std::int32_t Count() const override {
    if (ZaehlenWirft)
      throw std::runtime_error("Count kaputt");
    return ObservableCollection::Count();
  }
  ObjektRef Item(std::int32_t i) const override {
    if (LesenWirft)
      throw std::runtime_error("Item kaputt");
    return ObservableCollection::Item(i);
  }
  std::int32_t IndexOf(const ObjektRef& e) const override {
    if (SuchenWirft)
      throw std::runtime_error("IndexOf kaputt");
    return ObservableCollection::IndexOf(e);
  }
  bool ZaehlenWirft = false, LesenWirft = false, SuchenWirft = false;
};

// Ein ItemsControl, das seine Haken zählt; die Haken dürfen etwas zusätzlich tun.
class Zaehlsteuerung : public ItemsControl {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zaehlsteuerung", &ItemsControl::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  void PrepareContainerForItemOverride(UIElement& c, const ObjektRef& e) override {
    ++Bereitet;
    BereitIndizes.push_back(BereitIndex());
    ItemsControl::PrepareContainerForItemOverride(c, e);
    if (BeimBereiten)
      BeimBereiten(c, e);
  }
  void ClearContainerForItemOverride(UIElement& c, const ObjektRef& e) override {
    ++Geraeumt;
    ItemsControl::ClearContainerForItemOverride(c, e);
  }
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& a) override {
    ++Geaendert;
    if (BeiAenderung)
      BeiAenderung(a);
  }

  std::int32_t Bereitet = 0, Geraeumt = 0, Geaendert = 0;
  std::vector<std::int32_t> BereitIndizes;
  std::function<void(UIElement&, const ObjektRef&)> BeimBereiten;
  std::function<void(const NotifyCollectionChangedEventArgs&)> BeiAenderung;
};

}  // namespace velmor::ui::test
