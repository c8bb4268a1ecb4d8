/*
 * Turns a text and a set of character ranges into runs and hyperlinks inside a text block, and
 * reports clicks on them. Changes to the text, to a link's range or to the collection end in
 * Faellig, which only marks the build as due; the next measure pass then runs Baue. Enabled,
 * visited, colour and behaviour changes skip the rebuild and update the existing hyperlinks
 * through LinkZustand or Darstellung. The collection sets a link's besitzer_ on insertion and
 * clears it on removal, so a link outside a collection changes without notifying anyone.
 */
#include "ui/controls/text/LinkLabel.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/core/Anwendung.h"
#include "ui/core/ControlTemplate.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

// Links.

LinkLabel::Link::Link(std::int32_t start, std::int32_t laenge) {
  SetStart(start);
  SetLength(laenge);
}

void LinkLabel::Link::SetStart(std::int32_t w) {
  if (w < 0)
    throw base::ArgumentBereichFehler("Der Anfang eines Links darf nicht negativ sein.", "value",
                                      std::to_string(w));
  // std::exchange stores the new value first and yields the old one, so the owner hears only of
  // real changes and already sees the new start. Overlap is not checked here; Baue resolves it.
  if (std::exchange(start_, w) != w)
    Geaendert();
}

void LinkLabel::Link::SetLength(std::int32_t w) {
  if (w < 0)
    throw base::ArgumentBereichFehler("Die Länge eines Links darf nicht negativ sein.", "value",
                                      std::to_string(w));
  if (std::exchange(laenge_, w) != w)
    Geaendert();
}

void LinkLabel::Link::SetEnabled(bool w) {
  // The range stays the same, so the existing hyperlink is adjusted in place instead of scheduling
  // a build.
  if (std::exchange(aktiv_, w) != w && besitzer_)
    besitzer_->LinkZustand(*this);
}

void LinkLabel::Link::SetVisited(bool w) {
  if (std::exchange(besucht_, w) != w && besitzer_)
    besitzer_->LinkZustand(*this);
}

void LinkLabel::Link::Geaendert() {
  if (besitzer_)
    besitzer_->Faellig();
}

// Die Sammlung.

const LinkLabel::LinkRef& LinkLabel::LinkCollection::operator[](std::int32_t index) const {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return links_[static_cast<std::size_t>(index)];
}

void LinkLabel::LinkCollection::Add(const LinkRef& link) {
  Insert(Count(), link);
}

// Runs before Insert touches anything, so a rejected link leaves both the collection and the link
// unchanged.
void LinkLabel::LinkCollection::Pruefe(const Link& link) const {
  if (link.besitzer_)
    throw base::ArgumentFehler(
        "Der Link gehört schon zu einem LinkLabel; ein Link kann nur in einer Sammlung stehen.", "link");
  if (links_.size() >= kMaxLinks)
    throw base::UngueltigeOperationFehler(fmt::format("Ein LinkLabel hat höchstens {} Links.", kMaxLinks));
  // In 64 Bit: Anfang und Länge zusammen laufen in 32 Bit über.
  const std::int64_t a0 = link.start_, a1 = a0 + link.laenge_;
  for (const auto& anderer : links_) {
    const std::int64_t b0 = anderer->start_, b1 = b0 + anderer->laenge_;
    // Ranges are half-open and empty ones never collide. Beside an existing (0, 5), a new (5, 3)
    // passes because 5 < 5 is false, while (4, 3) fails because 4 < 5 and 0 < 7.
    if (link.laenge_ > 0 && anderer->laenge_ > 0 && a0 < b1 && b0 < a1)
      throw base::UngueltigeOperationFehler(
          fmt::format("Der Bereich ({}, {}) überlappt einen anderen Link ({}, {}).", link.start_,
                      link.laenge_, anderer->start_, anderer->laenge_));
  }
}

void LinkLabel::LinkCollection::Insert(std::int32_t index, const LinkRef& link) {
  if (!link)
    throw base::ArgumentNullFehler("item");
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  Pruefe(*link);
  links_.insert(links_.begin() + index, link);
  // Set only after the vector insert has succeeded; if that throws, the link stays free for
  // another collection.
  link->besitzer_ = &besitzer_;
  besitzer_.Faellig();
}

bool LinkLabel::LinkCollection::Remove(const LinkRef& link) {
  const std::int32_t i = IndexOf(link);
  if (i < 0)
    return false;
  RemoveAt(i);
  return true;
}

void LinkLabel::LinkCollection::RemoveAt(std::int32_t index) {
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The back pointer must go before the erase, which may release the last reference to the link. A
  // link the caller still holds can then be added again elsewhere.
  links_[static_cast<std::size_t>(index)]->besitzer_ = nullptr;
  links_.erase(links_.begin() + index);
  besitzer_.Faellig();
}

void LinkLabel::LinkCollection::Clear() {
  if (links_.empty())
    return;
  for (const auto& l : links_)
    l->besitzer_ = nullptr;
  links_.clear();
  besitzer_.Faellig();
}

// Compares shared pointers, so two links with equal ranges are still different entries. Returns -1
// when not found, which Contains and Remove rely on.
std::int32_t LinkLabel::LinkCollection::IndexOf(const LinkRef& link) const {
  const auto it = std::find(links_.begin(), links_.end(), link);
  return it == links_.end() ? -1 : static_cast<std::int32_t>(it - links_.begin());
}

void LinkLabel::LinkCollection::CopyTo(std::vector<LinkRef>& ziel, std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) > ziel.size())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  // The index check above keeps this unsigned subtraction from wrapping. The target is
  // overwritten, not grown: with 5 slots, index 3 and 3 links, only 2 slots remain and the call
  // throws.
  if (ziel.size() - static_cast<std::size_t>(index) < links_.size())
    throw base::ArgumentFehler("Das Ziel ist zu kurz für die Links.", "ziel");
  std::copy(links_.begin(), links_.end(), ziel.begin() + index);
}

std::string LinkLabel::Abschnitt::ToString() const {
  return fmt::format("Abschnitt {{ Start = {}, Ende = {}, Index = {} }}", Start, Ende, Index);
}

LinkLabel::LinkClickedEventArgs::LinkClickedEventArgs(LinkRef link) : Link(std::move(link)) {
  // Tests the member, because the parameter has already been moved from.
  if (!Link)
    throw base::ArgumentNullFehler("link");
}

// Die Beschriftung.

const Typ& LinkLabel::KlassenTyp() {
  static const Typ t("LinkLabel", &Control::KlassenTyp(), &LinkLabel::Einrichten);
  return t;
}

void LinkLabel::Einrichten() {
  const Typ* t = &KlassenTyp();
  TextBlock::KlassenTyp().StelleInitialisiert();
  // The label itself takes no focus by default; that is left to the hyperlinks in its text block.
  FocusableProperty->OverrideMetadata(t, false);
  TextProperty = VelmorProperty<>::Register<LinkLabel, std::string>(
      "Text",
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        static_cast<LinkLabel&>(o).Faellig();
      }});
  LinkBehaviorProperty = VelmorProperty<>::Register<LinkLabel, ui::LinkBehavior>(
      "LinkBehavior",
      PropertyMetadata<ui::LinkBehavior>{
          .Changed = [](VelmorObject& o, const ui::LinkBehavior&,
                        const ui::LinkBehavior&) { static_cast<LinkLabel&>(o).Darstellung(); },
          .Validate = [](const ui::LinkBehavior& w) { return static_cast<std::uint8_t>(w) <= 3; }});
  // The four colours differ only in name. A change restyles the existing hyperlinks and needs no
  // rebuild.
  const auto farbe = [](const char* name) {
    return VelmorProperty<>::Register<LinkLabel, PinselRef>(
        name, PropertyMetadata<PinselRef>{.Changed = [](VelmorObject& o, const PinselRef&, const PinselRef&) {
          static_cast<LinkLabel&>(o).Darstellung();
        }});
  };
  LinkColorProperty = farbe("LinkColor");
  ActiveLinkColorProperty = farbe("ActiveLinkColor");
  VisitedLinkColorProperty = farbe("VisitedLinkColor");
  DisabledLinkColorProperty = farbe("DisabledLinkColor");
}

LinkLabel::LinkLabel() = default;

// Several changes before the next measure pass collapse into a single Baue.
void LinkLabel::Faellig() {
  neubau_ = true;
  InvalidateMeasure();
}

// A view of the first link alone; without links it yields (0, 0), the same value that SetLinkArea
// takes as "no link".
ui::LinkArea LinkLabel::LinkArea() const {
  if (links_.Count() == 0)
    return {};
  return {links_[0]->Start(), links_[0]->Length()};
}

void LinkLabel::SetLinkArea(const ui::LinkArea& bereich) {
  if (bereich.Start < 0)
    throw base::ArgumentBereichFehler("Der Anfang des Bereichs darf nicht negativ sein.", "value",
                                      std::to_string(bereich.Start));
  if (bereich.Length < 0)
    throw base::ArgumentBereichFehler("Die Länge des Bereichs darf nicht negativ sein.", "value",
                                      std::to_string(bereich.Length));
  // Both checks come first, so a rejected area keeps the old links. An accepted one replaces all
  // links, not just the first. (0, 0) leaves the collection empty, whereas (3, 0) still adds a
  // link of length zero.
  links_.Clear();
  if (bereich != ui::LinkArea{})
    links_.Add(std::make_shared<Link>(bereich.Start, bereich.Length));
}

bool LinkLabel::LinkVisited() const {
  return links_.Count() > 0 && links_[0]->Visited();
}

void LinkLabel::SetLinkVisited(bool w) {
  if (links_.Count() > 0)
    links_[0]->SetVisited(w);
}

void LinkLabel::AddLinkClicked(LinkClickedHandler handler) {
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  klicks_.push_back(std::move(handler));
}

void LinkLabel::Melde(const LinkRef& link) {
  LinkClickedEventArgs args(link);
  // Iterates over a copy, since a handler may call AddLinkClicked and reallocate klicks_. A
  // handler added that way first runs on the next click. All handlers share the same args object.
  const auto klicks = klicks_;
  for (const auto& k : klicks) {
    try {
      k(*this, args);
    } catch (...) {
      // If the application accepts the exception, the remaining handlers are skipped and the click
      // ends quietly; otherwise the exception travels on to the caller.
      if (Anwendung::MeldeAusnahme(std::current_exception()))
        return;
      throw;
    }
  }
}

// Returns nullptr for a link that got no section in the last build, for instance one of length
// zero or one beyond the text.
Hyperlink* LinkLabel::VerweisVon(const Link& link) const {
  for (const auto& e : eintraege_)
    if (e.Link.get() == &link)
      return e.Verweis.get();
  return nullptr;
}

ControlTemplateRef LinkLabel::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<LinkLabel>([](LinkLabel&, VorlagenKontext& k) {
        auto block = k.Teil("PART_Text", Neu<TextBlock>());
        block->SetTextWrapping(TextWrapping::Wrap);
        k.Binde<Thickness>(block, FrameworkElement::MarginProperty, Control::PaddingProperty);
        return block;
      });
  return vorlage;
}

void LinkLabel::OnApplyTemplate() {
  // The old entries belong to the previous text block, so nothing is reused across a template
  // change and the new block is filled from scratch.
  eintraege_.clear();
  wieder_.clear();
  teil_ = GetTemplateChild<TextBlock>("PART_Text");
  neubau_ = true;
}

graphics::Size LinkLabel::MeasureOverride(double breite, double hoehe) {
  // Must come first, because it can replace teil_ and set neubau_. Baue then runs before the base
  // measurement so that the block is measured with its new content. Without a text block the build
  // stays due.
  ApplyTemplate();
  if (neubau_ && teil_)
    Baue();
  return Control::MeasureOverride(breite, hoehe);
}

void LinkLabel::Zustand(const Link& link, Hyperlink& verweis) {
  if (verweis.IsEnabled() != link.Enabled())
    verweis.SetIsEnabled(link.Enabled());
  if (verweis.Besucht != link.Visited()) {
    verweis.Besucht = link.Visited();
    if (TextBlock* block = verweis.Block())
      block->VerweisGeaendert(verweis);
  }
}

void LinkLabel::LinkZustand(const Link& link) {
  for (const auto& e : eintraege_)
    if (e.Link.get() == &link)
      Zustand(link, *e.Verweis);
}

void LinkLabel::Gestalte(Hyperlink& verweis) {
  verweis.NormalPinsel = GetValue(LinkColorProperty);
  verweis.AktivPinsel = GetValue(ActiveLinkColorProperty);
  verweis.BesuchtPinsel = GetValue(VisitedLinkColorProperty);
  verweis.AusPinsel = GetValue(DisabledLinkColorProperty);
  verweis.Verhalten = LinkBehavior();
  // SystemDefault counts as not set, so the hyperlink can tell it from an explicit choice.
  verweis.VerhaltenGesetzt = verweis.Verhalten != ui::LinkBehavior::SystemDefault;
  if (TextBlock* block = verweis.Block())
    block->VerweisGeaendert(verweis);
}

void LinkLabel::Darstellung() {
  for (const auto& e : eintraege_)
    Gestalte(*e.Verweis);
}

void LinkLabel::Baue() {
  // Cleared at the start, so a change arriving during the build marks another one instead of being
  // lost.
  neubau_ = false;
  wieder_.clear();
  // Parks the old entries by link address. They keep the hyperlinks alive while the block's
  // inlines are cleared below.
  for (auto& e : eintraege_)
    wieder_.emplace(e.Link.get(), std::move(e));
  eintraege_.clear();
  abschnitte_.clear();
  teil_->Inlines().Clear();
  // Link positions count UTF-16 units, not UTF-8 bytes, so all cutting happens on this form.
  const std::u16string text = base::Utf8ZuUtf16(Text());
  if (text.empty()) {
    wieder_.clear();
    return;
  }
  const auto n = static_cast<std::int64_t>(text.size());
  for (std::int32_t i = 0; i < links_.Count(); ++i) {
    const Link& l = *links_[i];
    // In 64 Bit: ein Link, der bis ans Ende reichen soll (grosse Länge), liefe in 32 Bit über und
    // fiele aus dem Bau.
    const std::int64_t start = std::min<std::int64_t>(n, l.Start());
    const std::int64_t ende = std::min<std::int64_t>(n, static_cast<std::int64_t>(l.Start()) + l.Length());
    // With 10 units of text, link (8, 5) becomes 8 to 10, while (12, 3) becomes 10 to 10 and is
    // dropped.
    if (start < ende)
      abschnitte_.push_back({static_cast<std::int32_t>(start), static_cast<std::int32_t>(ende), i});
  }
  // The loop below walks the text from left to right and needs ascending starts; for equal starts
  // the lower collection index wins.
  std::stable_sort(abschnitte_.begin(), abschnitte_.end(), [](const Abschnitt& a, const Abschnitt& b) {
    return a.Start != b.Start ? a.Start < b.Start : a.Index < b.Index;
  });
  const auto stueck = [&text](std::int32_t von, std::int32_t bis) {
    return base::Utf16ZuUtf8(
        std::u16string_view(text).substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)));
  };
  std::int32_t p = 0;
  for (const Abschnitt& a : abschnitte_) {
    // p is the end of what has been emitted so far. With sections 0 to 5 and 3 to 7, the second
    // shows only 5 to 7; one ending at or before p is skipped. abschnitte_ keeps the untrimmed
    // bounds.
    const std::int32_t start = std::max(a.Start, p);
    if (start >= a.Ende)
      continue;
    if (p < start)
      teil_->Inlines().Add(Neu<Run>(stueck(p, start)));
    const LinkRef& link = links_[a.Index];
    const std::string inhalt = stueck(start, a.Ende);
    Eintrag eintrag;
    // A link that was already shown gets its old hyperlink and run back, click handler included,
    // so no second handler is attached.
    if (const auto it = wieder_.find(link.get()); it != wieder_.end()) {
      eintrag = std::move(it->second);
      wieder_.erase(it);
      if (eintrag.Lauf->Text() != inhalt)
        eintrag.Lauf->SetText(inhalt);
    } else {
      eintrag.Link = link;
      eintrag.Lauf = Neu<Run>(inhalt);
      eintrag.Verweis = Neu<Hyperlink>();
      eintrag.Verweis->Inlines().Add(eintrag.Lauf);
      // Der Handler hält die Beschriftung nur schwach: sie hält den Verweis.
      eintrag.Verweis->AddClick(
          [schwach = std::weak_ptr<LinkLabel>(std::static_pointer_cast<LinkLabel>(shared_from_this())),
           ziel = std::weak_ptr<Link>(link)](Hyperlink&, RoutedEventArgs&) {
            const auto label = schwach.lock();
            const auto l = ziel.lock();
            if (label && l)
              label->Melde(l);
          });
    }
    teil_->Inlines().Add(eintrag.Verweis);
    // Applied to reused entries as well, after the hyperlink has joined the block, so that the
    // block can be told about changes.
    Zustand(*link, *eintrag.Verweis);
    Gestalte(*eintrag.Verweis);
    eintraege_.push_back(std::move(eintrag));
    p = a.Ende;
  }
  if (p < n)
    teil_->Inlines().Add(Neu<Run>(stueck(p, static_cast<std::int32_t>(n))));
  // Whatever is left belonged to links that are gone or no longer visible; their hyperlinks are
  // released here.
  wieder_.clear();
}

}  // namespace velmor::ui
