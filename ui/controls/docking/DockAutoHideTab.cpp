/*
 * Puts a clickable tab on the edge strip for one hidden tool window and exposes it to
 * accessibility as expandable. A click, an automation action and the peer's Expand and Collapse
 * all end in Umschalten, which asks the manager to act on the window. Umschalten does not set
 * IsShown; the tab reacts once that property changes, through two template brushes and the
 * reported automation state. The title travels separately: Aktualisiere copies it from the window
 * into the text block and the accessible name.
 */
#include "ui/controls/docking/DockAutoHideTab.h"

#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockManager.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/LayoutTransformControl.h"

namespace velmor::ui {

const Typ& DockAutoHideTab::KlassenTyp() {
  static const Typ t("DockAutoHideTab", &ButtonBase::KlassenTyp(), &DockAutoHideTab::Einrichten);
  return t;
}

namespace {

const PinselRef& Durchsichtig() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 0, 0, 0));
  return p;
}

bool Senkrecht(Dock seite) {
  return seite == Dock::Left || seite == Dock::Right;
}

}  // namespace

void DockAutoHideTab::Einrichten() {
  // The callback copies each new value into the automation data, so the state held there follows
  // the property without the peer taking part.
  IsShownProperty = VelmorProperty<>::Register<DockAutoHideTab, bool>(
      "IsShown", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        static_cast<DockAutoHideTab&>(o).AutomationDaten().SetzeZustand(AutomationZustand::Aufgeklappt, neu);
      }});
}

// The manager is held weakly, the content strongly: the tab keeps its window alive but not the
// manager, so Manager() can return null later.
DockAutoHideTab::DockAutoHideTab(const Ref<DockManager>& verwalter, const Ref<DockContent>& inhalt,
                                 Dock seite)
    : verwalter_(verwalter), inhalt_(inhalt), seite_(seite) {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Registerkarte);
  daten.SetAktionen(AutomationAktionen::Ausloesen | AutomationAktionen::AufZuklappen);
  daten.SetAktion([this](AutomationAktionen aktion) {
    if (!IsEnabled())
      return;
    // Expand/collapse goes straight to Umschalten, other actions take the OnClick path so that
    // ButtonBase::OnClick runs too. Either path toggles once.
    if (aktion == AutomationAktionen::AufZuklappen)
      Umschalten();
    else
      OnClick();
  });
}

Ref<AutomationPeer> DockAutoHideTab::OnCreateAutomationPeer() {
  // A registered hook may supply its own peer; if there is no hook, or it returns null, the
  // built-in peer is used.
  if (const Dockverwaltung::Peerbauer& bauer = Dockverwaltung::PeerHaken())
    if (Ref<AutomationPeer> peer = bauer(*this, Dockpeer::RandReiter))
      return peer;
  return std::make_shared<DockAutoHideTabAutomationPeer>(this);
}

void DockAutoHideTab::Umschalten() {
  // Does nothing when the manager is gone, the content is null or it is not a DockPane. The type
  // check is also what makes the static cast below valid.
  if (const Ref<DockManager> m = Manager(); m && inhalt_ && inhalt_->TypVon().IstEin(DockPane::KlassenTyp()))
    m->RandReiterGeklickt(std::static_pointer_cast<DockPane>(inhalt_));
}

ControlTemplateRef DockAutoHideTab::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<DockAutoHideTab>(
      [](DockAutoHideTab& reiter, VorlagenKontext& k) -> Ref<FrameworkElement> {
        // The template is static and shared by all tabs, so the side comes from the tab passed in.
        // Reading it once is enough, because seite_ has no setter.
        const Dock seite = reiter.Seite();
        const bool senkrecht = Senkrecht(seite);
        auto text = k.Teil("PART_Text", Neu<TextBlock>());
        text->SetVerticalAlignment(VerticalAlignment::Center);
        auto drehung = Neu<LayoutTransformControl>();
        drehung->SetLayoutTransform(senkrecht ? graphics::Matrix::CreateRotation(90)
                                              : graphics::Matrix::Identity());
        drehung->SetChild(text);
        auto rand = Neu<Border>();
        // The 10 belongs at the two ends of the text and the 4 along its long sides, so the values
        // swap places when the text is turned.
        rand->SetPadding(senkrecht ? Thickness{4, 10, 4, 10} : Thickness{10, 4, 10, 4});
        Thickness linie{};
        switch (seite) {
          case Dock::Left:
            linie.Left = 3;
            break;
          case Dock::Top:
            linie.Top = 3;
            break;
          case Dock::Right:
            linie.Right = 3;
            break;
          case Dock::Bottom:
            linie.Bottom = 3;
            break;
        }
        rand->SetBorderThickness(linie);
        // The pointer wins over the shown state: a shown tab under the pointer gets
        // FlaecheGedrueckt, not AndockReiterGewaehlt. A missing resource yields null, not the
        // transparent brush.
        k.Binde<PinselRef>(
            rand, Border::BackgroundProperty,
            [](Control& c) -> PinselRef {
              PinselRef p;
              if (c.GetValue(UIElement::IsPointerOverProperty))
                return c.TryFindResource(&Klar::Farben::FlaecheGedrueckt, p) ? p : nullptr;
              if (static_cast<DockAutoHideTab&>(c).IsShown())
                return c.TryFindResource(&ThemeFarben::AndockReiterGewaehlt, p) ? p : nullptr;
              return Durchsichtig();
            },
            nullptr, UIElement::IsPointerOverProperty, IsShownProperty);
        k.Binde<PinselRef>(
            rand, Border::BorderBrushProperty,
            [](Control& c) -> PinselRef {
              PinselRef p;
              const bool gezeigt = static_cast<DockAutoHideTab&>(c).IsShown();
              return c.TryFindResource(gezeigt ? &Klar::Farben::Akzent : &Klar::Farben::RandStark, p)
                         ? p
                         : nullptr;
            },
            nullptr, IsShownProperty);
        rand->SetChild(drehung);
        return rand;
      });
  return vorlage;
}

void DockAutoHideTab::OnApplyTemplate() {
  // May be null if a template has no PART_Text; Aktualisiere checks for that.
  text_ = GetTemplateChild<TextBlock>("PART_Text");
  Aktualisiere();
}

void DockAutoHideTab::OnClick() {
  ButtonBase::OnClick();
  Umschalten();
}

// Nothing here listens for title changes, so it has to be called again after one. The accessible
// name is set even before a template exists.
void DockAutoHideTab::Aktualisiere() {
  const std::string titel = inhalt_ ? inhalt_->Title() : std::string();
  if (text_)
    text_->SetValue(TextBlock::TextProperty, titel, Vorrang::Lokal);
  AutomationDaten().SetName(titel);
}

// ---------------------------------------------------------------------------------------------
// Der Peer

const Typ& DockAutoHideTabAutomationPeer::KlassenTyp() {
  static const Typ t("DockAutoHideTabAutomationPeer", &UIElementAutomationPeer::KlassenTyp());
  return t;
}

DockAutoHideTabAutomationPeer::DockAutoHideTabAutomationPeer(DockAutoHideTab* reiter)
    : UIElementAutomationPeer(reiter) {}

// The cast holds because the constructor accepts only a DockAutoHideTab.
DockAutoHideTab& DockAutoHideTabAutomationPeer::Reiter() const {
  return static_cast<DockAutoHideTab&>(*Besitzer());
}

std::shared_ptr<IAutomationMuster> DockAutoHideTabAutomationPeer::GetPattern(PatternInterface art) {
  // The peer is its own pattern object; shared_from_this makes the returned pointer share
  // ownership with it.
  if (art == PatternInterface::ExpandCollapse)
    return std::static_pointer_cast<DockAutoHideTabAutomationPeer>(shared_from_this());
  return UIElementAutomationPeer::GetPattern(art);
}

ui::ExpandCollapseState DockAutoHideTabAutomationPeer::ExpandCollapseState() const {
  return Reiter().IsShown() ? ui::ExpandCollapseState::Expanded : ui::ExpandCollapseState::Collapsed;
}

void DockAutoHideTabAutomationPeer::Expand() {
  ElementNotEnabledException::WennInaktiv(Besitzer().get(), "Aufklappen");
  // Umschalten only toggles, so without this test a second Expand would ask for the window to
  // slide back in.
  if (!Reiter().IsShown())
    Reiter().Umschalten();
}

// The mirror of Expand: on a tab that is not shown it does nothing, since a toggle would slide the
// window out.
void DockAutoHideTabAutomationPeer::Collapse() {
  if (Reiter().IsShown())
    Reiter().Umschalten();
}

}  // namespace velmor::ui
