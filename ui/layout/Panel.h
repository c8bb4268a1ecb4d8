#pragma once

// Die Basis jedes Layoutpanels: eine geordnete Liste von Kindelementen (die visuellen Kinder
// selbst, UIElementCollection ist nur eine Sicht auf sie), ein Hintergrund hinter ihnen und eine
// Prüfung, mit der eine Unterklasse ein Kind abweisen kann, bevor es hinzukommt.
//
// Reine Visuals. Eine Unterklasse darf Visuals, die keine Elemente sind, zu ihren Kindern legen.
// Sie zählen in Count und belegen Indizes; die Operationen für Elemente überspringen sie oder
// weisen sie ab.
//
// Ungültig machen. Jede Änderung der Kinder misst das Panel neu, auch wenn der Schritt im visuellen
// Baum scheitert (ein halber Zustand soll nie mit gültigem Layout stehen bleiben); nur eine Absage
// von PruefeNeuesKind lässt alles unberührt.

#include <cstdint>

#include "ui/core/FrameworkElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class Panel;

class UIElementCollection {
 public:
  // Läuft über einen Stand der Kinder vom Beginn an: Änderungen während des Laufs stören ihn nicht.
  class Enumerator {
   public:
    explicit Enumerator(Panel& panel);
    Enumerator(Enumerator&& anderer) noexcept;
    Enumerator& operator=(Enumerator&& anderer) noexcept;
    Enumerator(const Enumerator&) = delete;
    Enumerator& operator=(const Enumerator&) = delete;
    ~Enumerator() { Dispose(); }

    bool MoveNext();
    UIElement* Current() const noexcept { return current_; }
    std::int32_t Index() const noexcept { return index_; }
    // Gibt den Stand zurück; ein zweiter Aufruf tut nichts.
    void Dispose() noexcept;

   private:
    Panel* panel_ = nullptr;
    KinderStand stand_;
    std::int32_t index_ = -1;
    UIElement* current_ = nullptr;
  };

  // Für die Schleife über einen Bereich; hält seinen Enumerator bis zum Ende der Schleife.
  class Iterator {
   public:
    explicit Iterator(Panel& panel) : lauf_(panel) { ende_ = !lauf_.MoveNext(); }
    UIElement& operator*() const noexcept { return *lauf_.Current(); }
    Iterator& operator++() {
      ende_ = !lauf_.MoveNext();
      return *this;
    }
    struct Ende {};
    friend bool operator==(const Iterator& i, Ende) noexcept { return i.ende_; }

   private:
    Enumerator lauf_;
    bool ende_ = true;
  };

  explicit UIElementCollection(Panel& panel) noexcept : panel_(panel) {}
  UIElementCollection(const UIElementCollection&) = delete;
  UIElementCollection& operator=(const UIElementCollection&) = delete;

  std::int32_t Count() const noexcept;
  Ref<UIElement> Item(std::int32_t index) const;
  Ref<UIElement> operator[](std::int32_t index) const { return Item(index); }
  void Add(const Ref<UIElement>& kind);
  void Insert(std::int32_t index, const Ref<UIElement>& kind);
  bool Remove(const Ref<UIElement>& kind);
  void RemoveAt(std::int32_t index);
  std::int32_t IndexOf(const UIElement* kind) const noexcept;
  void Clear();
  Enumerator GetEnumerator() const { return Enumerator(panel_); }
  Iterator begin() const { return Iterator(panel_); }
  Iterator::Ende end() const noexcept { return {}; }

 private:
  Ref<UIElement> ElementAn(std::int32_t index) const;

  Panel& panel_;
};

class Panel : public FrameworkElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<PinselRef>* BackgroundProperty;
  static constexpr const char* kReinesVisual =
      "Das Kind an diesem Index ist ein reines Visual und kein UIElement.";

  Panel();

  PinselRef Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(const PinselRef& w) { SetValue(BackgroundProperty, w); }
  UIElementCollection& Children() noexcept { return children_; }
  const UIElementCollection& Children() const noexcept { return children_; }

  void FuegeHinzu(const Ref<UIElement>& kind);
  void FuegeEin(std::int32_t index, const Ref<UIElement>& kind);
  void Entferne(const Ref<UIElement>& kind);

  // Rückrufe der angehängten Layouteigenschaften: das Elternpanel misst neu, wenn es ein P ist.
  template <class P>
  static void ElternNeuMessen(VelmorObject& element) {
    if (UIElement* eltern = ElternElement(element); eltern && eltern->TypVon().IstEin(P::KlassenTyp()))
      eltern->Markiere(true);
  }
  // Für die Lage im Canvas: ein Canvas ordnet nur neu an; ein Ankerpanel (dessen Typ es hier
  // einträgt, sobald es ihn gibt) misst neu, weil es dieselben Lagen liest.
  static void ElternNeuAnordnen(VelmorObject& element);
  static inline const Typ* AnkerPanelTyp = nullptr;

  // Für Unterklassen: das Kind als Element, oder nullptr für ein reines Visual.
  static UIElement* AlsElement(Visual* kind) noexcept {
    return kind && kind->TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<UIElement*>(kind) : nullptr;
  }
  static bool Zusammengeklappt(const UIElement& kind) {
    return kind.Visibility() == ui::Visibility::Collapsed;
  }
  // Ein zusammengeklapptes Kind bekommt das leere Rechteck bei (0, 0); true, wenn es das war.
  static bool LegeLeerWennZusammengeklappt(UIElement& kind) {
    if (!Zusammengeklappt(kind))
      return false;
    kind.Arrange(0, 0, 0, 0);
    return true;
  }

  // Ruft f für jedes Element unter den Kindern in ihrer Reihenfolge, über einen Stand der Kinder.
  template <class F>
  void JedesElement(F&& f) {
    if (KinderAnzahl() == 0)
      return;
    Standgriff griff(*this);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (UIElement* e = AlsElement(griff.Kind(i)))
        f(*e);
  }

 protected:
  // Weist ein Kind ab, indem sie wirft; die Basis nimmt jedes.
  virtual void PruefeNeuesKind(const Ref<UIElement>& kind) { (void)kind; }
  void OnRender(graphics::DrawingContext& kontext) override;

 private:
  static void Einrichten();
  static UIElement* ElternElement(VelmorObject& element);

  UIElementCollection children_;
};

// Prüft das Element eines statischen Zugriffs auf eine angehängte Eigenschaft; die zweite Form
// richtet dazu die Klasse ein, der die Eigenschaft gehört, denn ein Kind kann sie tragen, bevor
// es je ein solches Panel gab.
UIElement& Pruefelement(UIElement* element);
inline UIElement& Pruefelement(UIElement* element, const Typ& besitzer) {
  besitzer.StelleInitialisiert();
  return Pruefelement(element);
}

}  // namespace velmor::ui
