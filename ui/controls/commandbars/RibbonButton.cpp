/*
 * Builds the content of ribbon buttons from icon, label and size, and keeps the built result per
 * size. A change of label or icon runs through the property callback into Erneuere, which empties
 * the store and builds again, while SetSize goes straight to Baue, which may take a stored
 * content. The two button classes have different bases, so they share their logic through the
 * templates here. The free functions at the end tell the classes apart by their runtime type.
 */
#include "ui/controls/commandbars/RibbonButton.h"

#include <cmath>

#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Panel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// The runtime type is checked before the cast, so null or an object of another type gives nullptr
// and the caller needs just one test.
template <class T>
T* Als(VelmorObject* o) noexcept {
  return o && o->TypVon().IstEin(T::KlassenTyp()) ? static_cast<T*>(o) : nullptr;
}

// Steht das Sinnbild noch im Inhalt, den dieser Knopf zuletzt gebaut hat, kommt es dort heraus:
// sonst hätte es nach dem ersten Grössenwechsel einen Elter und würde nie wieder gezeigt.
void HoleSinnbildZurueck(ButtonBase& knopf, const Ref<VelmorObject>& icon) {
  auto* symbol = Als<UIElement>(icon.get());
  if (!symbol)
    return;
  const Ref<Visual> eltern = symbol->VisualParent();
  if (!eltern)
    return;
  // Only the content this button holds now is searched. An icon with a parent elsewhere stays
  // where it is, and Sinnbild then refuses it.
  const Ref<VelmorObject> alt = knopf.Content();
  if (alt.get() == symbol) {
    // At size Small the icon element is the content itself, so its parent is the presenter and not
    // a panel.
    if (auto* presenter = Als<ContentPresenter>(eltern.get()))
      presenter->LeereSofort();
    return;
  }
  // At Medium and Large the content is the StackPanel around the icon, so the icon's parent and
  // the content are the same object.
  if (alt.get() == eltern.get())
    if (auto* panel = Als<Panel>(eltern.get()))
      panel->Children().Remove(std::static_pointer_cast<UIElement>(symbol->shared_from_this()));
}

Ref<TextBlock> Beschriftung(const std::string& text) {
  auto block = Neu<TextBlock>();
  block->SetText(text);
  return block;
}

// Ein Element als Sinnbild kann nur in einem Inhalt stehen; dann wird jedes Mal neu gebaut.
template <class K>
void BaueMitVorrat(K& knopf, std::array<Ref<VelmorObject>, 3>& vorrat, RibbonItemSize groesse) {
  const Ref<VelmorObject> icon = knopf.Icon();
  // A stored panel for Large and one for Medium cannot both hold the same element. With a text
  // icon each build makes its own TextBlock, so those contents can be kept, as can contents
  // without an icon.
  const bool behalten = !icon || Zeichenkette::TextVon(icon.get());
  // The enum value is the slot: Large 0, Medium 1, Small 2. A further size would need a longer
  // array.
  Ref<VelmorObject>& platz = vorrat[static_cast<std::size_t>(groesse)];
  if (behalten && platz) {
    knopf.SetContent(platz);
    return;
  }
  // Small with neither icon nor label yields null. Stored, it still reads as an empty slot, so
  // that case is built anew each time.
  Ref<VelmorObject> inhalt = RibbonInhalt::Baue(icon, knopf.Label(), groesse, knopf);
  if (behalten)
    platz = inhalt;
  knopf.SetContent(inhalt);
}

template <class K>
void RegistriereKnopf(void (K::*baue)()) {
  // The cast holds because the properties are registered for K. The old and new values are
  // ignored, since the build reads both through the getters.
  const auto neu = [baue](VelmorObject& o) { (static_cast<K&>(o).*baue)(); };
  K::LabelProperty = VelmorProperty<>::Register<K, std::optional<std::string>>(
      "Label", PropertyMetadata<std::optional<std::string>>{
                   .Changed = [neu](VelmorObject& o, const std::optional<std::string>&,
                                    const std::optional<std::string>&) { neu(o); }});
  K::IconProperty = VelmorProperty<>::Register<K, Ref<VelmorObject>>(
      "Icon", PropertyMetadata<Ref<VelmorObject>>{.Changed = [neu](VelmorObject& o, const Ref<VelmorObject>&,
                                                                   const Ref<VelmorObject>&) { neu(o); }});
}

}  // namespace

// A text gives a new block on each call, set in the wanted font size. An element is handed out
// itself, unscaled, and only while it has no parent.
Ref<UIElement> RibbonInhalt::Sinnbild(const Ref<VelmorObject>& icon, double groesse) {
  if (!icon)
    return nullptr;
  if (const std::string* text = Zeichenkette::TextVon(icon.get())) {
    auto block = Neu<TextBlock>();
    block->SetText(*text);
    TextElement::SetFontSize(*block, groesse);
    block->SetHorizontalAlignment(HorizontalAlignment::Center);
    return block;
  }
  if (auto* element = Als<UIElement>(icon.get()); element && !element->VisualParent())
    return std::static_pointer_cast<UIElement>(element->shared_from_this());
  return nullptr;
}

Ref<VelmorObject> RibbonInhalt::Baue(const Ref<VelmorObject>& icon, const std::optional<std::string>& label,
                                     RibbonItemSize size, ButtonBase& knopf) {
  // A content taken from the store skips this step without harm, because a new label empties the
  // store and forces a build.
  if (label && !label->empty())
    knopf.AutomationDaten().SetName(*label);
  // Must come before the switch: Sinnbild returns nothing for an element that still has a parent,
  // so the icon would vanish on the first rebuild.
  HoleSinnbildZurueck(knopf, icon);
  switch (size) {
    case RibbonItemSize::Small: {
      if (Ref<UIElement> symbol = Sinnbild(icon, kKleinesSinnbild))
        return symbol;
      // The label is only the substitute here: with an icon it is not shown, without one the text
      // becomes the content.
      if (label)
        return Neu<Zeichenkette>(*label);
      return nullptr;
    }
    case RibbonItemSize::Medium: {
      auto stapel = Neu<StackPanel>();
      stapel->SetOrientation(ui::Orientation::Horizontal);
      stapel->SetSpacing(4);
      if (Ref<UIElement> symbol = Sinnbild(icon, kKleinesSinnbild))
        stapel->Children().Add(symbol);
      if (label) {
        auto text = Beschriftung(*label);
        text->SetVerticalAlignment(VerticalAlignment::Center);
        stapel->Children().Add(text);
      }
      return stapel;
    }
    // Values outside the enum are built like Large, so every path returns.
    case RibbonItemSize::Large:
    default: {
      auto stapel = Neu<StackPanel>();
      stapel->SetValue(FrameworkElement::MinWidthProperty, 44.0);
      if (Ref<UIElement> symbol = Sinnbild(icon, kGrossesSinnbild))
        stapel->Children().Add(symbol);
      if (label) {
        auto text = Beschriftung(*label);
        text->SetTextWrapping(TextWrapping::Wrap);
        text->SetValue(FrameworkElement::MaxWidthProperty, 72.0);
        text->SetTextAlignment(text::TextAusrichtung::Mitte);
        text->SetHorizontalAlignment(HorizontalAlignment::Center);
        stapel->Children().Add(text);
      }
      return stapel;
    }
  }
}

// ---- RibbonButton ----

const Typ& RibbonButton::KlassenTyp() {
  static const Typ typ("RibbonButton", &Button::KlassenTyp(), &RibbonButton::Einrichten);
  return typ;
}

void RibbonButton::Einrichten() {
  TextElement::Bereite();
  RegistriereKnopf<RibbonButton>(&RibbonButton::Erneuere);
}

RibbonButton::RibbonButton() {
  // size_ already starts as Large, so a later SetSize(Large) returns early. The first content
  // therefore has to be built here.
  Baue();
}

void RibbonButton::SetIcon(std::string zeichen) {
  SetIcon(Neu<Zeichenkette>(std::move(zeichen)));
}

void RibbonButton::SetSize(RibbonItemSize w) {
  if (w == size_)
    return;
  // Set before Baue, which reads size_ to choose the slot and the layout.
  size_ = w;
  Baue();
}

void RibbonButton::Baue() {
  BaueMitVorrat(*this, vorrat_, size_);
}

void RibbonButton::Erneuere() {
  // All three slots go, not just the current one. Otherwise a later size change would bring back a
  // content with the old label or icon.
  vorrat_ = {};
  Baue();
}

// ---- RibbonToggleButton ----

const Typ& RibbonToggleButton::KlassenTyp() {
  static const Typ typ("RibbonToggleButton", &ToggleButton::KlassenTyp(), &RibbonToggleButton::Einrichten);
  return typ;
}

void RibbonToggleButton::Einrichten() {
  TextElement::Bereite();
  RegistriereKnopf<RibbonToggleButton>(&RibbonToggleButton::Erneuere);
}

RibbonToggleButton::RibbonToggleButton() {
  Baue();
}

void RibbonToggleButton::SetIcon(std::string zeichen) {
  SetIcon(Neu<Zeichenkette>(std::move(zeichen)));
}

// Same order as in RibbonButton: compare, store, then build.
void RibbonToggleButton::SetSize(RibbonItemSize w) {
  if (w == size_)
    return;
  size_ = w;
  Baue();
}

void RibbonToggleButton::Baue() {
  BaueMitVorrat(*this, vorrat_, size_);
}

void RibbonToggleButton::Erneuere() {
  // Each toggle button empties only its own store.
  vorrat_ = {};
  Baue();
}

// ---- Fragen an beide ----

bool IstRibbonKnopf(const VelmorObject* o) noexcept {
  return o && (o->TypVon().IstEin(RibbonButton::KlassenTyp()) ||
               o->TypVon().IstEin(RibbonToggleButton::KlassenTyp()));
}

bool IstGenauRibbonKnopf(const VelmorObject* o) noexcept {
  // Compares addresses: KlassenTyp returns one static object per class, so a subclass with its own
  // Typ does not match, unlike in IstRibbonKnopf.
  return o &&
         (&o->TypVon() == &RibbonButton::KlassenTyp() || &o->TypVon() == &RibbonToggleButton::KlassenTyp());
}

// Large is also the answer for foreign objects, so callers to whom that matters ask IstRibbonKnopf
// first, as RibbonGroup::Spalten does.
RibbonItemSize RibbonKnopfgroesse(const VelmorObject& knopf) noexcept {
  if (knopf.TypVon().IstEin(RibbonButton::KlassenTyp()))
    return static_cast<const RibbonButton&>(knopf).Size();
  if (knopf.TypVon().IstEin(RibbonToggleButton::KlassenTyp()))
    return static_cast<const RibbonToggleButton&>(knopf).Size();
  return RibbonItemSize::Large;
}

void SetzeRibbonKnopfgroesse(VelmorObject& knopf, RibbonItemSize groesse) {
  if (knopf.TypVon().IstEin(RibbonButton::KlassenTyp()))
    static_cast<RibbonButton&>(knopf).SetSize(groesse);
  else if (knopf.TypVon().IstEin(RibbonToggleButton::KlassenTyp()))
    static_cast<RibbonToggleButton&>(knopf).SetSize(groesse);
}

// The pointer leads into the button's own string. It is valid only while the button lives, and
// SetKeyTip changes the text behind it.
const std::string* RibbonKeyTip(const VelmorObject* o) noexcept {
  if (!o)
    return nullptr;
  if (o->TypVon().IstEin(RibbonButton::KlassenTyp()))
    return &static_cast<const RibbonButton*>(o)->KeyTip();
  if (o->TypVon().IstEin(RibbonToggleButton::KlassenTyp()))
    return &static_cast<const RibbonToggleButton*>(o)->KeyTip();
  return nullptr;
}

}  // namespace velmor::ui
