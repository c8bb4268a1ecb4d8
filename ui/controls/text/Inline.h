#pragma once

// Die Inhalte eines Textblocks: Läufe, Zeilenumbrüche, Spans, die Inlines gruppieren (mit den
// fertigen Bold, Italic und Underline), und Behälter für ein Element im Text. Inlines sind leichte
// Eigenschaftsobjekte, keine Elemente: sie tragen nur Text und Laufgrenzen zum Block bei, der sie
// enthält, und sagen ihm, wenn sich etwas geändert hat.
//
// Besitz zeigt nach unten: der Block und jeder Span halten ihre Sammlung und die Sammlung ihre
// Inlines; der Elter eines Inlines ist ein schwacher Rückverweis. Die Sammlung wacht über Besitz,
// Kreise und Tiefe, so dass jedes Inline von seinem Block aus erreichbar bleibt.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/text/Textarten.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

class Inline;
class TextBlock;

// Ein Lauf des gesammelten Texts: das Inline, seine Stelle und Länge in UTF-16-Einheiten.
struct Laufeintrag {
  Ref<Inline> Quelle;
  std::int32_t Start = 0;
  std::int32_t Laenge = 0;
};

class InlineCollection {
 public:
  // Tiefer als so viele Ebenen unter ihrem Block wird kein Inline eingefügt.
  static constexpr std::int32_t kMaxTiefe = 64;

  explicit InlineCollection(VelmorObject& besitzer) noexcept : besitzer_(besitzer) {}
  InlineCollection(const InlineCollection&) = delete;
  InlineCollection& operator=(const InlineCollection&) = delete;

  // Jeder Fehler lässt die Sammlung, wie sie war: ArgumentNullFehler "inline",
  // ArgumentBereichFehler "index", UngueltigeOperationFehler für ein Inline mit Elter, einen Kreis
  // und zu tiefe Schachtelung.
  void Insert(std::int32_t index, const Ref<Inline>& inline_);
  void Add(const Ref<Inline>& inline_);
  void Clear();

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(eintraege_.size()); }
  const Ref<Inline>& operator[](std::int32_t index) const {
    return eintraege_.at(static_cast<std::size_t>(index));
  }
  auto begin() const noexcept { return eintraege_.begin(); }
  auto end() const noexcept { return eintraege_.end(); }
  VelmorObject& Besitzer() const noexcept { return besitzer_; }

  // Sammelt Text und Läufe der Kinder; der Zähler gilt für den ganzen Gang über einen Block.
  void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) const;

 private:
  void MeldeBesitzer();

  VelmorObject& besitzer_;
  std::vector<Ref<Inline>> eintraege_;
};

class Inline : public VelmorObject {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxSchritte = 64;
  static constexpr std::int32_t kMaxInlines = 100000;

  static inline const VelmorProperty<ui::TextDecorations>* TextDecorationsProperty;
  static inline const VelmorProperty<PinselRef>* BackgroundProperty;
  static inline const VelmorProperty<ui::BaselineAlignment>* BaselineAlignmentProperty;

  ui::TextDecorations TextDecorations() const { return GetValue(TextDecorationsProperty); }
  void SetTextDecorations(ui::TextDecorations w) { SetValue(TextDecorationsProperty, w); }
  PinselRef Background() const { return GetValue(BackgroundProperty); }
  void SetBackground(const PinselRef& w) { SetValue(BackgroundProperty, w); }
  ui::BaselineAlignment BaselineAlignment() const { return GetValue(BaselineAlignmentProperty); }
  void SetBaselineAlignment(ui::BaselineAlignment w) { SetValue(BaselineAlignmentProperty, w); }

  // Der Elter (Block oder Span), oder nichts.
  Ref<VelmorObject> Eltern() const noexcept { return eltern_.lock(); }
  // Derselbe Elter ohne Zählung: nur für Gänge des Blocks über seine eigene, unveränderte Kette,
  // deren Glieder seine Sammlungen halten.
  const VelmorObject* ElternRoh() const noexcept { return eltern_.expired() ? nullptr : elternRoh_; }
  // Der erste Elter, der kein Inline ist, höchstens 64 Schritte hinauf; sonst das Objekt nach 64
  // Schritten oder nichts.
  Ref<VelmorObject> Wurzel() const;
  // Der Block über dem Inline relayoutet / zeichnet neu.
  void Geaendert();
  void Neuzeichnen();

  virtual void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) = 0;
  // Die Kinder eines Spans; nichts bei allen anderen.
  virtual const InlineCollection* Kinder() const noexcept { return nullptr; }
  // Die Tiefe des Teilbaums: 1 ohne Kinder, sonst eins mehr als das tiefste Kind; höchstens grenze.
  std::int32_t Teilbaumtiefe(std::int32_t grenze) const;

 protected:
  Inline() = default;

 private:
  friend class InlineCollection;
  static void Einrichten();

  Schwach<VelmorObject> eltern_;
  const VelmorObject* elternRoh_ = nullptr;
};

class Run : public Inline {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::string>* TextProperty;

  Run() = default;
  explicit Run(const std::string& text);

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  const std::u16string& Text16() const noexcept { return text16_; }

  void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) override;

 private:
  static void Einrichten();
  // Der Text in UTF-16, bei jeder Änderung nachgeführt: Sammeln wandelt nichts.
  std::u16string text16_;
};

class LineBreak : public Inline {
  VELMOR_TYP()
 public:
  void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) override;
};

class Span : public Inline {
  VELMOR_TYP()
 public:
  Span() : inlines_(*this) {}

  InlineCollection& Inlines() noexcept { return inlines_; }
  const InlineCollection* Kinder() const noexcept override { return &inlines_; }
  void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) override;

 private:
  InlineCollection inlines_;
};

class Bold : public Span {
  VELMOR_TYP()
 public:
  Bold();
};

class Italic : public Span {
  VELMOR_TYP()
 public:
  Italic();
};

class Underline : public Span {
  VELMOR_TYP()
 public:
  Underline();
};

class InlineUIContainer : public Inline {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<UIElement>>* ChildProperty;

  Ref<UIElement> Child() const { return GetValue(ChildProperty); }
  void SetChild(const Ref<UIElement>& w) { SetValue(ChildProperty, w); }
  void Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) override;

 private:
  static void Einrichten();
};

extern template class VelmorProperty<Ref<UIElement>>;
extern template class Wertspeicher<Ref<UIElement>>;

}  // namespace velmor::ui
