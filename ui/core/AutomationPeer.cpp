/*
 * Answers accessibility queries by reading the live element on each call, and carries actions back
 * to it. CreatePeerForElement stores one peer in the element; the peer refers back only weakly, so
 * the two do not keep each other alive. For three kinds GetPattern hands out one shared
 * DatenMuster, which reads its states from the stored flags and acts through the callback in the
 * element's data. That object may outlive the conditions under which it was handed out, so Fuehre
 * checks them again before running the callback.
 */
#include "ui/core/AutomationPeer.h"

#include <atomic>

#include "ui/core/UIElement.h"

namespace velmor::ui {

namespace {

std::atomic<std::uint32_t> naechstePeerNummer{0};

std::weak_ptr<UIElement> SchwachVon(UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("owner");
  // An element not held by a shared_ptr, for instance during its own construction, gives an empty
  // pointer here without an error; Besitzer then throws on every later call.
  return std::static_pointer_cast<UIElement>(element->weak_from_this().lock());
}

}  // namespace

// ---- AutomationPeer -----------------------------------------------------------------------------

const Typ& AutomationPeer::KlassenTyp() {
  static const Typ t("AutomationPeer", &VelmorObject::KlassenTyp());
  return t;
}

// fetch_add returns the old value, so the first peer gets 0 + 1 = 1. Relaxed order suffices
// because only the uniqueness of the number matters.
AutomationPeer::AutomationPeer(UIElement* owner)
    : owner_(SchwachVon(owner)),
      ownerRoh_(owner),
      id_(naechstePeerNummer.fetch_add(1, std::memory_order_relaxed) + 1) {}

Ref<UIElement> AutomationPeer::Besitzer() const {
  auto e = owner_.lock();
  if (!e)
    throw base::ObjektVerworfenFehler("UIElement");
  return e;
}

AutomationRolle AutomationPeer::GetRolle() const {
  return Besitzer()->AutomationDaten().Rolle();
}

std::string AutomationPeer::GetName() const {
  return Besitzer()->AutomationDaten().Name();
}

std::string AutomationPeer::GetHelpText() const {
  return Besitzer()->AutomationDaten().HelpText();
}

AutomationZustand AutomationPeer::GetZustand() const {
  const auto e = Besitzer();
  constexpr auto kLebend =
      AutomationZustand::Aktiv | AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert;
  // Stored copies of the three live bits are dropped first so that a stale one cannot show
  // through. Stored 20 (Fokussiert 4, Angekreuzt 16) becomes 16; an enabled, focusable but
  // unfocused element then yields 16 + 1 + 2 = 19.
  auto z = e->AutomationDaten().Zustand() & ~kLebend;
  if (e->IsEnabled())
    z = z | AutomationZustand::Aktiv;
  if (e->GetValue(UIElement::FocusableProperty))
    z = z | AutomationZustand::Fokussierbar;
  if (e->HatFokus)
    z = z | AutomationZustand::Fokussiert;
  return z;
}

bool AutomationPeer::SetFocus() {
  return Besitzer()->Focus();
}

AutomationLiveSetting AutomationPeer::GetLiveSetting() const {
  return Besitzer()->AutomationDaten().LiveSetting();
}

// ---- UIElementAutomationPeer --------------------------------------------------------------------

const Typ& UIElementAutomationPeer::KlassenTyp() {
  static const Typ t("UIElementAutomationPeer", &AutomationPeer::KlassenTyp());
  return t;
}

UIElementAutomationPeer::UIElementAutomationPeer(UIElement* owner) : AutomationPeer(owner) {}
UIElementAutomationPeer::~UIElementAutomationPeer() = default;

std::shared_ptr<IAutomationMuster> UIElementAutomationPeer::GetPattern(PatternInterface art) {
  AutomationAktionen noetig;
  switch (art) {
    case PatternInterface::Invoke:
      noetig = AutomationAktionen::Ausloesen;
      break;
    case PatternInterface::ExpandCollapse:
      noetig = AutomationAktionen::AufZuklappen;
      break;
    case PatternInterface::Toggle:
      noetig = AutomationAktionen::Umschalten;
      break;
    default:
      return nullptr;
  }
  const auto e = Owner();
  if (!e)
    return nullptr;
  const auto& daten = e->AutomationDaten();
  if (!daten.Aktion() || !Enthaelt(daten.Aktionen(), noetig))
    return nullptr;
  // One object serves all three kinds and is kept for later calls; it holds the element weakly.
  if (!muster_)
    muster_ = std::make_shared<DatenMuster>(e);
  return muster_;
}

Ref<AutomationPeer> UIElementAutomationPeer::CreatePeerForElement(UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->PruefeZugriff();
  if (auto gemerkt = element->automationPeer_)
    return gemerkt;
  auto peer = element->OnCreateAutomationPeer();
  if (!peer) {
    KlassenTyp().StelleInitialisiert();
    peer = std::make_shared<UIElementAutomationPeer>(element);
  }
  // Checked before storing, so a rejected peer is not remembered and the next call creates one
  // anew.
  if (peer->ownerRoh_ != element)
    throw base::UngueltigeOperationFehler(
        "OnCreateAutomationPeer hat einen Peer für ein anderes Element geliefert.");
  element->automationPeer_ = peer;
  return peer;
}

const Ref<AutomationPeer>& UIElementAutomationPeer::Gemerkt(const UIElement& element) noexcept {
  return element.automationPeer_;
}

// ---- DatenMuster --------------------------------------------------------------------------------

Ref<UIElement> UIElementAutomationPeer::DatenMuster::Besitzer() const {
  auto e = besitzer_.lock();
  if (!e)
    throw base::ObjektVerworfenFehler("UIElement");
  return e;
}

ToggleState UIElementAutomationPeer::DatenMuster::ToggleState() const {
  const auto z = Besitzer()->AutomationDaten().Zustand();
  // Angekreuzt wins when both flags are set: 16 + 32 gives On, not Indeterminate.
  if (Enthaelt(z, AutomationZustand::Angekreuzt))
    return ui::ToggleState::On;
  if (Enthaelt(z, AutomationZustand::Unbestimmt))
    return ui::ToggleState::Indeterminate;
  return ui::ToggleState::Off;
}

ExpandCollapseState UIElementAutomationPeer::DatenMuster::ExpandCollapseState() const {
  return Enthaelt(Besitzer()->AutomationDaten().Zustand(), AutomationZustand::Aufgeklappt)
             ? ui::ExpandCollapseState::Expanded
             : ui::ExpandCollapseState::Collapsed;
}

void UIElementAutomationPeer::DatenMuster::Invoke() {
  Fuehre("Auslösen", AutomationAktionen::Ausloesen);
}

void UIElementAutomationPeer::DatenMuster::Toggle() {
  Fuehre("Umschalten", AutomationAktionen::Umschalten);
}

void UIElementAutomationPeer::DatenMuster::Expand() {
  // Expand and Collapse send the same AufZuklappen, so the callback is not told a direction. This
  // state check keeps Expand from triggering it on an open element; it returns before any test for
  // a disabled one.
  if (ExpandCollapseState() == ui::ExpandCollapseState::Expanded)
    return;
  Fuehre("Aufklappen", AutomationAktionen::AufZuklappen);
}

void UIElementAutomationPeer::DatenMuster::Collapse() {
  if (ExpandCollapseState() != ui::ExpandCollapseState::Expanded)
    return;
  Fuehre("Zuklappen", AutomationAktionen::AufZuklappen);
}

void UIElementAutomationPeer::DatenMuster::Fuehre(std::string_view aktionsname, AutomationAktionen aktion) {
  // This strong reference keeps the element and its data alive until the callback returns, even if
  // the callback releases the last other reference.
  const auto e = Besitzer();
  ElementNotEnabledException::WennInaktiv(e.get(), aktionsname);
  const auto& daten = e->AutomationDaten();
  if (!Enthaelt(daten.Aktionen(), aktion) || !daten.Aktion())
    throw base::UngueltigeOperationFehler("Das Element bietet diese Aktion nicht mehr an.");
  // Eine Kopie: der Rückruf darf sich selbst ersetzen.
  const auto rueckruf = daten.Aktion();
  rueckruf(aktion);
}

}  // namespace velmor::ui
