#pragma once

// Gemeinsame Bausteine der Tests des Barrierebaums: ein Headless-Fenster mit Bindung und aktivem
// Baum, ein Element mit eingesetztem Peer und Stellvertreter der Anbieter, die noch kein
// Steuerelement hat.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/Utf.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/core/AutomationMuster.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/UIElement.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {

// Ein Peer, dessen Antworten der Test setzt; Muster aus der Tafel, sonst die des Elementpeers.
class Ersatzpeer : public UIElementAutomationPeer {
 public:
  using UIElementAutomationPeer::UIElementAutomationPeer;

  // The getters read these fields on each call, so a test may change them after the peer is built.
  AutomationRolle Rolle = AutomationRolle::Gruppe;
  std::function<std::string()> Name;
  bool Kennwort = false;
  std::int32_t Stelle = 0;
  AutomationOrientation Ausrichtung = AutomationOrientation::None;
  Ref<AutomationPeer> Nachfahre;
  // Unset, SetFocus runs the element peer's own code; set to true or false, that value is returned
  // and the inherited SetFocus is not called.
  std::optional<bool> Fokusantwort;
  std::map<PatternInterface, std::shared_ptr<IAutomationMuster>> Tafel;
  std::int32_t Fragen = 0;

  AutomationRolle GetRolle() const override { return Rolle; }
  std::string GetName() const override { return Name ? Name() : UIElementAutomationPeer::GetName(); }
  bool IsPassword() const override { return Kennwort; }
  std::int32_t GetPositionInSet() const override { return Stelle; }
  AutomationOrientation GetOrientation() const override { return Ausrichtung; }
  Ref<AutomationPeer> GetFokusNachfahre() const override { return Nachfahre; }
  bool SetFocus() override { return Fokusantwort ? *Fokusantwort : UIElementAutomationPeer::SetFocus(); }
  std::shared_ptr<IAutomationMuster> GetPattern(PatternInterface art) override {
    // Counts each request, including those that fall through to the element peer.
    ++Fragen;
    const auto it = Tafel.find(art);
    // A null entry in Tafel still counts as found: it returns null and so hides a pattern the
    // element peer would have offered.
    return it != Tafel.end() ? it->second : UIElementAutomationPeer::GetPattern(art);
  }
};

// Ein Stapel, dessen Peer der Test baut.
class Probe : public StackPanel {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Barriereprobe", &StackPanel::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  // Runs inside OnCreateAutomationPeer, so it must be set before the peer is created; setting it
  // later does not alter an existing peer.
  std::function<void(Ersatzpeer&)> Einrichten;
  // Wirft beim Erzeugen des Peers, solange gesetzt.
  bool PeerScheitert = false;

  std::shared_ptr<Ersatzpeer> Peer() {
    // The cast is unchecked. It holds because OnCreateAutomationPeer builds nothing but an
    // Ersatzpeer; a subclass that overrides it must keep to that type.
    return std::static_pointer_cast<Ersatzpeer>(UIElementAutomationPeer::CreatePeerForElement(this));
  }

 protected:
  Ref<AutomationPeer> OnCreateAutomationPeer() override {
    if (PeerScheitert)
      throw base::UngueltigeOperationFehler("Peer scheitert.");
    auto p = std::make_shared<Ersatzpeer>(this);
    if (Einrichten)
      Einrichten(*p);
    return p;
  }
};

inline Ref<Probe> Mit(AutomationRolle rolle, std::function<void(Ersatzpeer&)> einrichten = {},
                      double breite = 20, double hoehe = 10) {
  auto p = Neu<Probe>();
  p->Einrichten = [rolle, einrichten = std::move(einrichten)](Ersatzpeer& peer) {
    // The role is set first, so the test's own callback can still replace it.
    peer.Rolle = rolle;
    if (einrichten)
      einrichten(peer);
  };
  // A negative size skips the setter and leaves that dimension to layout; 0 is still set as a real
  // size.
  if (breite >= 0)
    p->SetWidth(breite);
  if (hoehe >= 0)
    p->SetHeight(hoehe);
  return p;
}

inline Ref<Probe> Stapel(std::vector<Ref<UIElement>> kinder, AutomationRolle rolle = AutomationRolle::Keine,
                         std::function<void(Ersatzpeer&)> einrichten = {}) {
  // Passing -1 twice leaves width and height unset, so the fixed 20 by 10 of Mit does not apply to
  // containers.
  auto p = Mit(rolle, std::move(einrichten), -1, -1);
  for (auto& k : kinder)
    p->FuegeHinzu(k);
  return p;
}

inline std::int32_t IdVon(UIElement& e) {
  // Asks for the peer to be created if need be, whereas Barrierefenster::Knoten looks only at a
  // remembered one. The result is dereferenced, so the element must have a peer.
  return static_cast<std::int32_t>(UIElementAutomationPeer::CreatePeerForElement(&e)->Id());
}

// Ein Headless-Fenster mit dem Inhalt, seiner Bindung und dem (aktivierten) Baum.
struct Barrierefenster {
  explicit Barrierefenster(const Ref<UIElement>& inhalt, bool aktivieren = true) {
    // Registration comes before the window and binding exist, and the first Takt comes before
    // activation, so the tree is activated on content that has already been through a frame.
    Barrierebaum::RegistriereBeimHost();
    FensterOptionen optionen;
    optionen.Breite = 400;
    optionen.Hoehe = 300;
    Fenster = Host.ErzeugeHeadlessFenster(&optionen);
    Bindung = Fensterbindung::Erzeuge(Fenster, inhalt, std::nullopt);
    Baum = Bindung->Barriere();
    Takt();
    if (aktivieren)
      Baum->Aktiviere();
  }
  ~Barrierefenster() {
    Bindung->Dispose();
    // The registration is static and would outlive this object, so it is replaced by null once the
    // binding is disposed.
    Anschluesse::Registriere(std::shared_ptr<const BarriereAnschluss>());
  }
  // Ein Bild; gemalt wird nur, was sich änderte, neu gebaut nach jedem gemalten Bild.
  void Takt() {
    // Time only moves forward: the constructor's frame runs at 16, the next at 32.
    Zeit += 16;
    Fenster->FordereBildAn();
    Fenster->Takt(Zeit);
  }
  std::shared_ptr<const BarriereStand> Stand() const { return Baum->Stand(); }
  const BarriereKnoten* Knoten(UIElement& e) const {
    const auto& p = UIElementAutomationPeer::Gemerkt(e);
    const auto s = Stand();
    // Null if the element has no remembered peer, there is no Stand, or the lookup finds nothing.
    // The raw pointer does not keep the Stand alive; hold Stand() yourself to use the node across
    // further frames.
    return p && s ? s->Knoten(static_cast<std::int32_t>(p->Id())) : nullptr;
  }
  // Die Ereignisse im Protokoll des Fensters, seit dem letzten Leeren.
  std::vector<BarriereEreignis> Protokoll() {
    std::vector<BarriereEreignis> liste;
    // Events are copied by value, so the list stays valid after the log is cleared.
    for (const auto& e : Fenster->Barriereprotokoll)
      liste.push_back(*e);
    Fenster->Barriereprotokoll.clear();
    return liste;
  }

  // Vor allem anderen angelegt und zuletzt abgebaut: Bitten anderer Threads laufen über ihn.
  std::shared_ptr<ui::Dispatcher> Dispatcher =
      ui::Dispatcher::Aktuell() ? ui::Dispatcher::Aktuell() : ui::Dispatcher::Erzeuge();
  // Declared before Fenster, Bindung and Baum because members are destroyed in reverse order: the
  // host goes after them.
  HeadlessHost Host;
  std::shared_ptr<HeadlessFenster> Fenster;
  std::shared_ptr<Fensterbindung> Bindung;
  std::shared_ptr<Barrierebaum> Baum;
  std::int64_t Zeit = 0;
};

// ---- Stellvertreter der Anbieter ----------------------------------------------------------------

struct Wertprobe : IValueProvider {
  std::string Inhalt;
  bool NurLesen = false;
  std::vector<std::string> Gesetzt;
  std::string Value() const override { return Inhalt; }
  bool IsReadOnly() const override { return NurLesen; }
  void SetValue(std::optional<std::string_view> value) override {
    // NurLesen is not consulted here, so a write that reaches a read-only provider shows up in
    // Gesetzt.
    Gesetzt.emplace_back(Ablehnung::Wert(value));
    Inhalt = Gesetzt.back();
  }
};

struct Bereichprobe : IRangeValueProvider {
  double Wert = 0, Min = 0, Max = 100, Klein = 1, Gross = 10;
  std::vector<double> Gesetzt;
  double Value() const override { return Wert; }
  double Minimum() const override { return Min; }
  double Maximum() const override { return Max; }
  double SmallChange() const override { return Klein; }
  double LargeChange() const override { return Gross; }
  bool IsReadOnly() const override { return false; }
  void SetValue(double value) override {
    // The check comes first: if it throws, say for 150 with bounds 0 to 100, neither Gesetzt nor
    // Wert changes.
    Ablehnung::PruefeIntervall("value", value, Min, Max);
    Gesetzt.push_back(value);
    Wert = value;
  }
};

struct Bildlaufprobe : IScrollProvider {
  std::vector<std::pair<ScrollAmount, ScrollAmount>> Schritte;
  std::vector<std::pair<double, double>> Prozente;
  // 150 and -5 lie outside 0 to 100 on purpose of range handling: whoever reads them has to cope
  // with both ends.
  double HorizontalScrollPercent() const override { return 150; }
  double VerticalScrollPercent() const override { return -5; }
  double HorizontalViewSize() const override { return 50; }
  double VerticalViewSize() const override { return 100; }
  bool HorizontallyScrollable() const override { return true; }
  bool VerticallyScrollable() const override { return false; }
  // Only recorded; the percentages above stay the same.
  void Scroll(ScrollAmount h, ScrollAmount v) override { Schritte.emplace_back(h, v); }
  void SetScrollPercent(double h, double v) override { Prozente.emplace_back(h, v); }
};

struct Textprobe : ITextProvider {
  std::u16string Text;
  std::int32_t Caret = 0, Anfang = 0, Laenge = 0;
  std::vector<std::pair<std::int32_t, std::int32_t>> Gewaehlt;
  mutable std::vector<std::int32_t> Boxen;
  // Counts UTF-16 units, so a character outside the basic plane counts as two.
  std::int32_t TextLength() const override { return static_cast<std::int32_t>(Text.size()); }
  std::int32_t SelectionStart() const override { return Anfang; }
  std::int32_t SelectionLength() const override { return Laenge; }
  std::int32_t CaretIndex() const override { return Caret; }
  std::u16string GetText(std::int32_t start, std::int32_t laenge) const override {
    // A length past the end is cut off: "Hallo" with 3 and 10 gives "lo". A start beyond the end,
    // or a negative one, throws std::out_of_range.
    return Text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(laenge));
  }
  // Only recorded; Anfang and Laenge keep their values until the test changes them.
  void Select(std::int32_t start, std::int32_t length) override { Gewaehlt.emplace_back(start, length); }
  graphics::Rect GetCharacterBounds(std::int32_t index) const override {
    Boxen.push_back(index);
    // The box depends on the index alone: 250 gives x = 50, and indexes 100 apart share a box.
    return {static_cast<double>(index % 100), 0, 1, 10};
  }
};

struct Auswahlprobe : ISelectionProvider {
  // Set by the test as the answer to GetSelection, unlike the list of the same name in Textprobe,
  // which records calls.
  std::vector<Ref<UIElement>> Gewaehlt;
  bool CanSelectMultiple() const override { return true; }
  bool IsSelectionRequired() const override { return false; }
  std::vector<Ref<UIElement>> GetSelection() const override { return Gewaehlt; }
};

struct Schiebeprobe : ITransformProvider {
  std::vector<std::pair<double, double>> Wege;
  // Records the move without shifting an element.
  void Move(double x, double y) override { Wege.emplace_back(x, y); }
};

}  // namespace velmor::ui::test
