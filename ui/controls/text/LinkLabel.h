#pragma once

// Eine Beschriftung mit nummerierten Verweisen: ein Text, in dem Bereiche (Anfang, Länge) Links
// sind. Sie baut daraus Läufe und Verweise in ihrem Textblock „PART_Text“, so dass Treffer, Fokus,
// Farben und Unterstreichung vom Block kommen, und meldet den Klick auf einen Link über LinkClicked.
// Ein Neubau nimmt die Verweise und Läufe der Links wieder, die bleiben: ihre Flächen behalten
// Fokus und Zeiger. Bereiche hinter dem Ende des Texts werden gekürzt; Überlappungen, die erst
// durch spätere Änderungen entstehen, verliert der spätere Abschnitt.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class LinkLabel;

struct LinkArea {
  std::int32_t Start = 0;
  std::int32_t Length = 0;
  friend bool operator==(const LinkArea&, const LinkArea&) = default;
};

class LinkLabel : public Control {
  VELMOR_TYP()
 public:
  static constexpr std::size_t kMaxLinks = 1000;

  static inline const VelmorProperty<std::string>* TextProperty;
  static inline const VelmorProperty<ui::LinkBehavior>* LinkBehaviorProperty;
  static inline const VelmorProperty<PinselRef>* LinkColorProperty;
  static inline const VelmorProperty<PinselRef>* ActiveLinkColorProperty;
  static inline const VelmorProperty<PinselRef>* VisitedLinkColorProperty;
  static inline const VelmorProperty<PinselRef>* DisabledLinkColorProperty;

  class Link {
   public:
    Link() = default;
    Link(std::int32_t start, std::int32_t laenge);
    std::int32_t Start() const noexcept { return start_; }
    std::int32_t Length() const noexcept { return laenge_; }
    // Negative Werte: ArgumentBereichFehler „value“.
    void SetStart(std::int32_t w);
    void SetLength(std::int32_t w);
    bool Enabled() const noexcept { return aktiv_; }
    void SetEnabled(bool w);
    bool Visited() const noexcept { return besucht_; }
    void SetVisited(bool w);
    LinkLabel* Besitzer() const noexcept { return besitzer_; }

   private:
    friend class LinkLabel;
    void Geaendert();
    LinkLabel* besitzer_ = nullptr;
    std::int32_t start_ = 0, laenge_ = 0;
    bool aktiv_ = true, besucht_ = false;
  };
  using LinkRef = std::shared_ptr<Link>;

  class LinkCollection {
   public:
    explicit LinkCollection(LinkLabel& besitzer) noexcept : besitzer_(besitzer) {}
    std::int32_t Count() const noexcept { return static_cast<std::int32_t>(links_.size()); }
    bool IsReadOnly() const noexcept { return false; }
    const LinkRef& operator[](std::int32_t index) const;
    // Jeder Fehler lässt die Sammlung, wie sie war.
    void Add(const LinkRef& link);
    void Insert(std::int32_t index, const LinkRef& link);
    bool Remove(const LinkRef& link);
    void RemoveAt(std::int32_t index);
    void Clear();
    bool Contains(const LinkRef& link) const { return IndexOf(link) >= 0; }
    std::int32_t IndexOf(const LinkRef& link) const;
    void CopyTo(std::vector<LinkRef>& ziel, std::int32_t index) const;
    auto begin() const noexcept { return links_.begin(); }
    auto end() const noexcept { return links_.end(); }

   private:
    void Pruefe(const Link& link) const;
    LinkLabel& besitzer_;
    std::vector<LinkRef> links_;
  };

  struct Abschnitt {
    std::int32_t Start = 0;
    std::int32_t Ende = 0;
    std::int32_t Index = 0;
    friend bool operator==(const Abschnitt&, const Abschnitt&) = default;
    std::string ToString() const;
  };

  struct LinkClickedEventArgs {
    // Ohne Link ArgumentNullFehler „link“.
    explicit LinkClickedEventArgs(LinkRef link);
    LinkRef Link;
    std::int32_t Button = 1;
  };
  using LinkClickedHandler = std::function<void(LinkLabel&, LinkClickedEventArgs&)>;

  LinkLabel();

  std::string Text() const { return GetValue(TextProperty); }
  void SetText(const std::string& w) { SetValue(TextProperty, w); }
  ui::LinkBehavior LinkBehavior() const { return GetValue(LinkBehaviorProperty); }
  void SetLinkBehavior(ui::LinkBehavior w) { SetValue(LinkBehaviorProperty, w); }
  void SetLinkColor(const PinselRef& w) { SetValue(LinkColorProperty, w); }
  void SetActiveLinkColor(const PinselRef& w) { SetValue(ActiveLinkColorProperty, w); }
  void SetVisitedLinkColor(const PinselRef& w) { SetValue(VisitedLinkColorProperty, w); }
  void SetDisabledLinkColor(const PinselRef& w) { SetValue(DisabledLinkColorProperty, w); }

  LinkCollection& Links() noexcept { return links_; }
  ui::LinkArea LinkArea() const;
  void SetLinkArea(const ui::LinkArea& bereich);
  bool LinkVisited() const;
  void SetLinkVisited(bool w);

  void AddLinkClicked(LinkClickedHandler handler);
  void Melde(const LinkRef& link);

  // Für Tests: der Textblock und die Abschnitte des letzten Baus.
  const Ref<TextBlock>& Teil() const noexcept { return teil_; }
  const std::vector<Abschnitt>& Abschnitte() const noexcept { return abschnitte_; }
  Hyperlink* VerweisVon(const Link& link) const;

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;

 private:
  static void Einrichten();
  void Baue();
  void Gestalte(Hyperlink& verweis);
  void Darstellung();
  void LinkZustand(const Link& link);
  void Faellig();
  static void Zustand(const Link& link, Hyperlink& verweis);

  struct Eintrag {
    LinkRef Link;
    Ref<Hyperlink> Verweis;
    Ref<Run> Lauf;
  };
  bool neubau_ = true;
  LinkCollection links_{*this};
  std::vector<Eintrag> eintraege_;
  std::map<const Link*, Eintrag> wieder_;
  std::vector<Abschnitt> abschnitte_;
  Ref<TextBlock> teil_;
  std::vector<LinkClickedHandler> klicks_;
};

}  // namespace velmor::ui
