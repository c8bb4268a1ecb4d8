/*
 * Keeps a panel's child list and its layout marking in step, and offers the children as a
 * collection. Adding, inserting and removing go through the panel, which changes the visual tree
 * and then calls Markiere. The list may also hold plain visuals that are not elements: they count
 * towards Count and the indices, but Clear and the enumerator pass over them. Clear and the
 * enumerator work on a child state borrowed from the panel, which must be given back.
 */
#include "ui/layout/Panel.h"

#include <string>

#include "base/Fehler.h"
#include "ui/layout/Canvas.h"

namespace velmor::ui {

const Typ& Panel::KlassenTyp() {
  static const Typ t("Panel", &FrameworkElement::KlassenTyp(), &Panel::Einrichten);
  return t;
}

void Panel::Einrichten() {
  BackgroundProperty = VelmorProperty<>::Register<Panel, PinselRef>(
      "Background",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<Panel&>(o).InvalidateVisual();
      }});
}

Panel::Panel() : children_(*this) {}

void Panel::FuegeHinzu(const Ref<UIElement>& kind) {
  PruefeNeuesKind(kind);
  try {
    AddVisualChild(kind);
  } catch (...) {
    // Marks on failure too, as the call may throw after the tree has already changed.
    Markiere(true);
    throw;
  }
  Markiere(true);
}

void Panel::FuegeEin(std::int32_t index, const Ref<UIElement>& kind) {
  PruefeNeuesKind(kind);
  try {
    InsertVisualChild(index, kind);
  } catch (...) {
    Markiere(true);
    throw;
  }
  Markiere(true);
}

void Panel::Entferne(const Ref<UIElement>& kind) {
  try {
    RemoveVisualChild(kind);
  } catch (...) {
    Markiere(true);
    throw;
  }
  Markiere(true);
}

UIElement* Panel::ElternElement(VelmorObject& element) {
  if (!element.TypVon().IstEin(Visual::KlassenTyp()))
    return nullptr;
  // Der Elter lebt, solange er sein Kind hält; das Kind hält hier der Aufrufer.
  const Ref<Visual> eltern = static_cast<Visual&>(element).VisualParent();
  return eltern ? AlsElement(eltern.get()) : nullptr;
}

// Only a Canvas or a panel of the type in AnkerPanelTyp reacts to the change; other parents stay
// untouched. While that pointer is null, the second case is skipped.
void Panel::ElternNeuAnordnen(VelmorObject& element) {
  UIElement* eltern = ElternElement(element);
  if (!eltern)
    return;
  if (eltern->TypVon().IstEin(Canvas::KlassenTyp()))
    eltern->Markiere(false);
  else if (AnkerPanelTyp && eltern->TypVon().IstEin(*AnkerPanelTyp))
    eltern->Markiere(true);
}

void Panel::OnRender(graphics::DrawingContext& kontext) {
  if (const PinselRef pinsel = Background())
    kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{0, 0, Lage().Width, Lage().Height});
}

UIElement& Pruefelement(UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return *element;
}

// ---- Kinder ---------------------------------------------------------------------------------------

std::int32_t UIElementCollection::Count() const noexcept {
  return panel_.KinderAnzahl();
}

Ref<UIElement> UIElementCollection::ElementAn(std::int32_t index) const {
  if (index < 0 || index >= panel_.KinderAnzahl())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The index counts plain visuals as well, so a valid position can still hold something that is
  // not an element; that throws instead of being skipped.
  Ref<Visual> kind = panel_.GetVisualChild(index);
  if (!Panel::AlsElement(kind.get()))
    throw base::UngueltigeOperationFehler(Panel::kReinesVisual);
  return std::static_pointer_cast<UIElement>(std::move(kind));
}

Ref<UIElement> UIElementCollection::Item(std::int32_t index) const {
  return ElementAn(index);
}

void UIElementCollection::Add(const Ref<UIElement>& kind) {
  panel_.FuegeHinzu(kind);
}

void UIElementCollection::Insert(std::int32_t index, const Ref<UIElement>& kind) {
  if (!kind)
    throw base::ArgumentNullFehler("kind");
  panel_.FuegeEin(index, kind);
}

bool UIElementCollection::Remove(const Ref<UIElement>& kind) {
  // Null or a child of another parent gives false, and the panel is neither changed nor marked.
  if (!kind || kind->VisualParent().get() != &panel_)
    return false;
  panel_.Entferne(kind);
  return true;
}

void UIElementCollection::RemoveAt(std::int32_t index) {
  // ElementAn throws on a bad index before anything changes, and its returned reference keeps the
  // child alive through the removal.
  panel_.Entferne(ElementAn(index));
}

std::int32_t UIElementCollection::IndexOf(const UIElement* kind) const noexcept {
  // The parent test spares the search for anything that is not a direct child. The result is a
  // position among all visual children, plain visuals included.
  if (!kind || kind->VisualParent().get() != &panel_)
    return -1;
  Visual::Standgriff griff(panel_);
  for (std::int32_t i = griff.Anzahl() - 1; i >= 0; --i)
    if (griff.Kind(i) == kind)
      return i;
  return -1;
}

void UIElementCollection::Clear() {
  const KinderStand stand = panel_.NimmKinderStand();
  // The destructor gives the borrowed state back even if a removal throws; a mark of 0 means there
  // is nothing to return.
  struct Rueckgabe {
    Panel& panel;
    const KinderStand& stand;
    ~Rueckgabe() {
      if (stand.Marke != 0)
        panel.GibVererbungsStand(stand);
    }
  } rueckgabe{panel_, stand};
  // Runs backwards over the state taken at the start. With element, plain visual, element, it
  // removes position 2, skips 1 and removes 0, so one child stays.
  for (std::int32_t i = stand.Anzahl - 1; i >= 0; --i) {
    const auto& eintrag = (*stand.Liste)[static_cast<std::size_t>(i)];
    if (!Panel::AlsElement(static_cast<Visual*>(eintrag.get())))
      continue;
    panel_.RemoveVisualChild(std::static_pointer_cast<Visual>(eintrag));
    // Marking after each removal keeps the earlier ones accounted for if a later one throws.
    panel_.Markiere(true);
  }
}

UIElementCollection::Enumerator::Enumerator(Panel& panel) : panel_(&panel), stand_(panel.NimmKinderStand()) {}

UIElementCollection::Enumerator::Enumerator(Enumerator&& anderer) noexcept
    : panel_(anderer.panel_),
      stand_(std::move(anderer.stand_)),
      index_(anderer.index_),
      current_(anderer.current_) {
  // The source lets go of panel and state, so only the new owner gives the state back.
  anderer.panel_ = nullptr;
  anderer.stand_ = KinderStand{};
  anderer.current_ = nullptr;
}

UIElementCollection::Enumerator& UIElementCollection::Enumerator::operator=(Enumerator&& anderer) noexcept {
  if (this != &anderer) {
    // Returns the state held so far before taking the other one; without the self-test above,
    // assigning to itself would lose its own.
    Dispose();
    panel_ = anderer.panel_;
    stand_ = std::move(anderer.stand_);
    index_ = anderer.index_;
    current_ = anderer.current_;
    anderer.panel_ = nullptr;
    anderer.stand_ = KinderStand{};
    anderer.current_ = nullptr;
  }
  return *this;
}

bool UIElementCollection::Enumerator::MoveNext() {
  if (!stand_.Liste) {
    current_ = nullptr;
    return false;
  }
  // The index moves before each read and stops at Anzahl, so calls after the end keep returning
  // false. With a plain visual at 0 and an element at 1, the first call goes straight to 1.
  while (index_ < stand_.Anzahl) {
    ++index_;
    if (index_ >= stand_.Anzahl)
      break;
    if (UIElement* e = Panel::AlsElement(
            static_cast<Visual*>((*stand_.Liste)[static_cast<std::size_t>(index_)].get()))) {
      current_ = e;
      return true;
    }
  }
  current_ = nullptr;
  return false;
}

void UIElementCollection::Enumerator::Dispose() noexcept {
  if (panel_ && stand_.Marke != 0)
    panel_->GibVererbungsStand(stand_);
  // Clearing the panel makes a second Dispose do nothing, and the empty state makes MoveNext
  // return false.
  panel_ = nullptr;
  stand_ = KinderStand{};
  index_ = -1;
  current_ = nullptr;
}

}  // namespace velmor::ui
