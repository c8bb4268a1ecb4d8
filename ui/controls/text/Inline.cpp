/*
 * Maintains the tree of inlines and flattens it into one UTF-16 string with a list of runs. A
 * property change goes through its callback up the weak parent links to the TextBlock on top,
 * which is told to update its inlines or repaint; without such a block nothing happens. Collecting
 * goes the other way: collections and spans descend in order, and the leaves append to shared
 * buffers. Insert and Clear alone set the parent links, and the depth limit in Insert is what lets
 * the bounded climb in Wurzel reach the block.
 */
#include "ui/controls/text/Inline.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"

namespace velmor::ui {

// The header declares both as extern templates, so they must be instantiated here or their users
// would not link.
template class VelmorProperty<Ref<UIElement>>;
template class Wertspeicher<Ref<UIElement>>;

namespace {
constexpr std::string_view kSchonDrin = "Das Inline steckt schon in einer Sammlung.";
constexpr std::string_view kKreis = "Ein Span kann nicht sich selbst oder einen Vorfahren enthalten.";

template <class T>
void Relayout(VelmorObject& o, const T&, const T&) {
  static_cast<Inline&>(o).Geaendert();
}
}  // namespace

// ---- Typen ----------------------------------------------------------------------------------

const Typ& Inline::KlassenTyp() {
  // Built on the first call; the base type is an argument and therefore exists before the derived
  // one.
  static const Typ t("Inline", &VelmorObject::KlassenTyp(), &Inline::Einrichten);
  return t;
}
const Typ& Run::KlassenTyp() {
  static const Typ t("Run", &Inline::KlassenTyp(), &Run::Einrichten);
  return t;
}
const Typ& LineBreak::KlassenTyp() {
  static const Typ t("LineBreak", &Inline::KlassenTyp());
  return t;
}
const Typ& Span::KlassenTyp() {
  static const Typ t("Span", &Inline::KlassenTyp());
  return t;
}
const Typ& Bold::KlassenTyp() {
  static const Typ t("Bold", &Span::KlassenTyp());
  return t;
}
const Typ& Italic::KlassenTyp() {
  static const Typ t("Italic", &Span::KlassenTyp());
  return t;
}
const Typ& Underline::KlassenTyp() {
  static const Typ t("Underline", &Span::KlassenTyp());
  return t;
}
const Typ& InlineUIContainer::KlassenTyp() {
  static const Typ t("InlineUIContainer", &Inline::KlassenTyp(), &InlineUIContainer::Einrichten);
  return t;
}

// Die Inlines beobachten ihre eigenen Texteigenschaften über die Änderungsrückrufe von
// TextElement (dort an Inline weitergereicht): das braucht keinen Speicher je Inline.
void Inline::Einrichten() {
  TextElement::Bereite();
  TextDecorationsProperty = VelmorProperty<>::Register<Inline, ui::TextDecorations>(
      "TextDecorations",
      PropertyMetadata<ui::TextDecorations>{.Changed = &Relayout<ui::TextDecorations>,
                                            .Validate = [](const ui::TextDecorations& w) {
                                              // Accepts combinations of the lowest three bits, 0
                                              // to 7; 8 has a bit outside the mask and fails.
                                              return (static_cast<std::uint8_t>(w) & ~7u) == 0;
                                            }});
  // A background changes neither text nor run bounds, so the block only repaints.
  BackgroundProperty = VelmorProperty<>::Register<Inline, PinselRef>(
      "Background",
      PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
        static_cast<Inline&>(o).Neuzeichnen();
      }});
  BaselineAlignmentProperty = VelmorProperty<>::Register<Inline, ui::BaselineAlignment>(
      "BaselineAlignment",
      PropertyMetadata<ui::BaselineAlignment>{
          .Changed = &Relayout<ui::BaselineAlignment>,
          .Validate = [](const ui::BaselineAlignment& w) { return static_cast<std::uint8_t>(w) <= 2; }});
}

void Run::Einrichten() {
  TextProperty = VelmorProperty<>::Register<Run, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    auto& run = static_cast<Run&>(o);
                    // Must be renewed before the block is told: Run::Sammle reads only this copy
                    // and would otherwise deliver the old text.
                    run.text16_ = base::Utf8ZuUtf16(neu);
                    run.Geaendert();
                  }});
}

void InlineUIContainer::Einrichten() {
  ChildProperty = VelmorProperty<>::Register<InlineUIContainer, Ref<UIElement>>(
      "Child", PropertyMetadata<Ref<UIElement>>{.Changed = &Relayout<Ref<UIElement>>});
}

Run::Run(const std::string& text) {
  // Set through the property so that its callback fills text16_; without a parent yet, the notice
  // reaches no block.
  SetText(text);
}

Bold::Bold() {
  TextElement::SetFontWeight(*this, 700);
}
Italic::Italic() {
  TextElement::SetFontStyle(*this, ui::FontStyle::Italic);
}
Underline::Underline() {
  SetTextDecorations(ui::TextDecorations::Underline);
}

// ---- Inline -----------------------------------------------------------------------------------

Ref<VelmorObject> Inline::Wurzel() const {
  // Starts at the parent and climbs at most 63 more times. For an inline 64 levels below its block
  // the last climb lands on the block, which the final return hands out untested. In a detached
  // tree that object can be an Inline, so callers check the type.
  Ref<VelmorObject> objekt = eltern_.lock();
  for (std::int32_t schritt = 1; objekt && schritt < kMaxSchritte; ++schritt) {
    if (!objekt->TypVon().IstEin(Inline::KlassenTyp()))
      return objekt;
    objekt = static_cast<Inline&>(*objekt).eltern_.lock();
  }
  return objekt;
}

void Inline::Geaendert() {
  const Ref<VelmorObject> wurzel = Wurzel();
  if (wurzel && wurzel->TypVon().IstEin(TextBlock::KlassenTyp()))
    static_cast<TextBlock&>(*wurzel).InlinesGeaendert();
}

void Inline::Neuzeichnen() {
  const Ref<VelmorObject> wurzel = Wurzel();
  if (wurzel && wurzel->TypVon().IstEin(TextBlock::KlassenTyp()))
    static_cast<TextBlock&>(*wurzel).InvalidateVisual();
}

std::int32_t Inline::Teilbaumtiefe(std::int32_t grenze) const {
  const InlineCollection* kinder = Kinder();
  if (!kinder || kinder->Count() == 0 || grenze <= 1)
    return 1;
  std::int32_t tiefste = 0;
  for (const Ref<Inline>& kind : *kinder) {
    tiefste = std::max(tiefste, kind->Teilbaumtiefe(grenze - 1));
    // No sibling can exceed grenze - 1. A result equal to grenze means at least that deep: a chain
    // of five with grenze 3 yields 3.
    if (tiefste >= grenze - 1)
      break;
  }
  return 1 + tiefste;
}

void Run::Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t&) {
  // The start is the length before appending, so the entry comes first: after "ab", a run "cd"
  // gets start 2 and length 2. An empty run still gets an entry, with length 0.
  laeufe.push_back({std::static_pointer_cast<Inline>(shared_from_this()),
                    static_cast<std::int32_t>(text.size()), static_cast<std::int32_t>(text16_.size())});
  text += text16_;
}

void LineBreak::Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t&) {
  laeufe.push_back(
      {std::static_pointer_cast<Inline>(shared_from_this()), static_cast<std::int32_t>(text.size()), 1});
  text += u'\n';
}

void Span::Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t& zaehler) {
  // A span adds no entry of its own, so an empty one leaves no trace in text or runs.
  inlines_.Sammle(text, laeufe, zaehler);
}

void InlineUIContainer::Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe, std::int32_t&) {
  laeufe.push_back(
      {std::static_pointer_cast<Inline>(shared_from_this()), static_cast<std::int32_t>(text.size()), 1});
  // The object replacement character holds the element's place as one unit, even without a Child.
  text += u'\uFFFC';
}

// ---- InlineCollection -------------------------------------------------------------------------

void InlineCollection::Sammle(std::u16string& text, std::vector<Laufeintrag>& laeufe,
                              std::int32_t& zaehler) const {
  for (const Ref<Inline>& kind : eintraege_) {
    // Spans count too. The 100000th inline is still collected; after that each enclosing loop
    // stops at its next child, and the text ends there without an error.
    if (++zaehler > Inline::kMaxInlines)
      return;
    kind->Sammle(text, laeufe, zaehler);
  }
}

void InlineCollection::Add(const Ref<Inline>& inline_) {
  Insert(Count(), inline_);
}

void InlineCollection::Insert(std::int32_t index, const Ref<Inline>& inline_) {
  if (!inline_)
    throw base::ArgumentNullFehler("inline");
  besitzer_.PruefeZugriff();
  inline_->PruefeZugriff();
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The link is weak, so an inline whose former owner has died counts as free again.
  if (!inline_->eltern_.expired())
    throw base::UngueltigeOperationFehler(std::string(kSchonDrin));
  // Die Tiefe des Besitzers: die Zahl der Objekte bis zum ersten, das kein Inline ist.
  std::int32_t tiefe = 0;
  // Keeps the current ancestor alive while objekt points to it raw.
  Ref<VelmorObject> halter;
  const VelmorObject* objekt = &besitzer_;
  while (objekt && tiefe < InlineCollection::kMaxTiefe + 1) {
    ++tiefe;
    // Starting with the owner itself, this also catches a span inserted into its own collection.
    if (objekt == inline_.get())
      throw base::UngueltigeOperationFehler(std::string(kKreis));
    if (!objekt->TypVon().IstEin(Inline::KlassenTyp()))
      break;
    halter = static_cast<const Inline&>(*objekt).eltern_.lock();
    objekt = halter.get();
  }
  // Gezählt wird bis eins über der Grenze: ein losgelöst gebauter Teilbaum von genau 65 Ebenen
  // hätte sonst unter einem Block Platz, und sein unterstes Inline läge jenseits der Suche nach
  // der Wurzel.
  const std::int32_t teilbaum = inline_->Teilbaumtiefe(InlineCollection::kMaxTiefe + 1);
  // Directly under a block tiefe is 1, so a subtree of 64 levels just fits (65) and one of 65 does
  // not (66).
  if (tiefe + teilbaum > InlineCollection::kMaxTiefe + 1)
    throw base::UngueltigeOperationFehler("Die Inlines wären tiefer als " + std::to_string(kMaxTiefe) +
                                          " Ebenen verschachtelt.");
  eintraege_.insert(eintraege_.begin() + index, inline_);
  // Needs an owner already held by a shared pointer, so an owner cannot fill its collection in its
  // constructor.
  inline_->eltern_ = besitzer_.shared_from_this();
  inline_->elternRoh_ = &besitzer_;
  // Comes last, so that a block collecting at once finds the entry and its parent links complete.
  MeldeBesitzer();
}

void InlineCollection::Clear() {
  besitzer_.PruefeZugriff();
  for (const Ref<Inline>& kind : eintraege_) {
    // Inlines may outlive the collection through other references; without a parent they can be
    // inserted again.
    kind->eltern_.reset();
    kind->elternRoh_ = nullptr;
  }
  eintraege_.clear();
  MeldeBesitzer();
}

void InlineCollection::MeldeBesitzer() {
  if (besitzer_.TypVon().IstEin(TextBlock::KlassenTyp()))
    static_cast<TextBlock&>(besitzer_).InlinesGeaendert();
  else if (besitzer_.TypVon().IstEin(Inline::KlassenTyp()))
    static_cast<Inline&>(besitzer_).Geaendert();
}

}  // namespace velmor::ui
