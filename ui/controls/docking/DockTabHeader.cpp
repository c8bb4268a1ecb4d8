#include "ui/controls/docking/DockTabHeader.h"

#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockFarben.h"
#include "ui/controls/docking/DockSymbolKnopf.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Border.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"

namespace velmor::ui {

const Typ& DockTabHeader::KlassenTyp() {
  static const Typ t("DockTabHeader", &ButtonBase::KlassenTyp(), &DockTabHeader::Einrichten);
  return t;
}

namespace {
const PinselRef& Durchsichtig() {
  static const PinselRef p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0, 0, 0, 0));
  return p;
}

bool InDokumentgruppe(Control& c) {
  const Ref<DockTabGroup> g = static_cast<DockTabHeader&>(c).Group();
  return g && g->IsDocumentGroup();
}
}  // namespace

void DockTabHeader::Einrichten() {
  const Typ* typ = &KlassenTyp();
  IsSelectedProperty = VelmorProperty<>::Register<DockTabHeader, bool>("IsSelected");
  ClickModeProperty->OverrideMetadata(typ, ui::ClickMode::Press);
  EventManager::RegisterClassHandler(typ, UIElement::PointerPressedEvent,
                                     RoutedEventHandler<PointerEventArgs>(&DockTabHeader::Gedrueckt));
}

DockTabHeader::DockTabHeader(const Ref<DockTabGroup>& gruppe, const Ref<DockContent>& inhalt)
    : gruppe_(gruppe), inhalt_(inhalt) {
  AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
}

Ref<AutomationPeer> DockTabHeader::OnCreateAutomationPeer() {
  return Dockverwaltung::Peer(*this, Dockpeer::Reiter);
}

ControlTemplateRef DockTabHeader::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<DockTabHeader>([](DockTabHeader&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rand = Neu<Border>();
        rand->SetPadding(Thickness{10, 4, 6, 4});
        k.Binde<PinselRef>(
            rand, Border::BackgroundProperty,
            [](Control& c) -> PinselRef {
              auto& h = static_cast<DockTabHeader&>(c);
              PinselRef p;
              if (h.IsSelected()) {
                if (c.TryFindResource(&ThemeFarben::AndockReiterGewaehlt, p) ||
                    c.TryFindResource(&Klar::Farben::Flaeche, p))
                  return p;
                return nullptr;
              }
              if (h.GetValue(UIElement::IsPointerOverProperty))
                return c.TryFindResource(&Klar::Farben::FlaecheUeber, p) ? p : nullptr;
              return Durchsichtig();
            },
            nullptr, IsSelectedProperty, UIElement::IsPointerOverProperty);
        k.Binde<PinselRef>(
            rand, Border::BorderBrushProperty,
            [](Control& c) -> PinselRef {
              PinselRef p;
              if (static_cast<DockTabHeader&>(c).IsSelected())
                return c.TryFindResource(&Klar::Farben::Akzent, p) ? p : nullptr;
              return Durchsichtig();
            },
            nullptr, IsSelectedProperty);
        k.Binde<Thickness>(
            rand, Border::BorderThicknessProperty,
            [](Control& c) {
              double w = 2;
              if (!c.TryFindResource(&ThemeMasse::AndockLinie, w) || !(w >= 0) || !std::isfinite(w))
                w = 2;
              w = std::min(w, 1000.0);
              return InDokumentgruppe(c) ? Thickness{0, w, 0, 0} : Thickness{0, 0, 0, w};
            },
            nullptr);
        k.Binde<ui::CornerRadius>(
            rand, Border::CornerRadiusProperty,
            [](Control& c) {
              ui::CornerRadius r{};
              if (!InDokumentgruppe(c) || !c.TryFindResource(&ThemeMasse::AndockReiterRadius, r))
                return ui::CornerRadius{};
              return r;
            },
            nullptr);
        auto reihe = Neu<DockPanel>();
        auto schliessen =
            k.Teil("PART_Schliessen", Neu<DockSymbolKnopf>(Symbole::Schliessen(), "Schliessen"));
        schliessen->SetPadding(Thickness{4, 4, 4, 4});
        schliessen->SetMargin(Thickness{6, 0, 0, 0});
        DockPanel::SetDock(schliessen.get(), Dock::Right);
        reihe->FuegeHinzu(schliessen);
        auto text = k.Teil("PART_Text", Neu<TextBlock>());
        text->SetVerticalAlignment(VerticalAlignment::Center);
        reihe->FuegeHinzu(text);
        rand->SetChild(reihe);
        return rand;
      });
  return vorlage;
}

RoutedEventHandler<RoutedEventArgs> DockTabHeader::SchliessHandler() {
  return RoutedEventHandler<RoutedEventArgs>(*this, &DockTabHeader::Schliessen);
}

void DockTabHeader::OnApplyTemplate() {
  if (schliessen_)
    schliessen_->RemoveHandler(ButtonBase::ClickEvent, SchliessHandler());
  schliessen_ = GetTemplateChild<Button>("PART_Schliessen");
  if (schliessen_)
    schliessen_->AddHandler(ButtonBase::ClickEvent, SchliessHandler());
  text_ = GetTemplateChild<TextBlock>("PART_Text");
  gezeigt_ = UINT64_MAX;
  Aktualisiere();
}

void DockTabHeader::OnClick() {
  ButtonBase::OnClick();
  Waehle();
}

void DockTabHeader::Waehle() {
  const Ref<DockTabGroup> gruppe = Group();
  if (!gruppe)
    return;
  gruppe->SetSelectedContent(inhalt_);
  const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*gruppe);
  if (verwalter && verwalter->Gehoert(*inhalt_) && verwalter->ActiveContent() != inhalt_)
    verwalter->SetActiveContent(inhalt_);
}

void DockTabHeader::Aktualisiere() {
  // Art und Titel über die mitgeführten Werte: die Gruppe frischt jeden Reiter bei jedem Abgleich auf.
  const Ref<DockTabGroup> gruppe = Group();
  const std::int8_t dokument = gruppe && gruppe->IsDocumentGroupRef() ? 1 : 0;
  if (gezeigt_ == inhalt_->Anzeigestand() && dokument_ == dokument)
    return;
  gezeigt_ = inhalt_->Anzeigestand();
  dokument_ = dokument;
  const std::string& titel = inhalt_->TitleRef();
  if (text_)
    text_->SetValue(TextBlock::TextProperty, titel, Vorrang::Lokal);
  AutomationDaten().SetName(titel);
  if (schliessen_) {
    schliessen_->AutomationDaten().SetName(DockFarben::Name(Standardtext::InhaltSchliessen, titel));
    const bool sichtbar = dokument && inhalt_->CanClose();
    schliessen_->SetValue(VisibilityProperty, sichtbar ? ui::Visibility::Visible : ui::Visibility::Collapsed,
                          Vorrang::Lokal);
  }
}

void DockTabHeader::Schliessen(VelmorObject&, RoutedEventArgs& args) {
  args.Handled = true;
  const Ref<DockContent> inhalt = inhalt_;
  inhalt->Close();
}

void DockTabHeader::Gedrueckt(VelmorObject& sender, PointerEventArgs& e) {
  auto& h = static_cast<DockTabHeader&>(sender);
  if (e.Handled)
    return;
  const Ref<DockContent> inhalt = h.inhalt_;
  if (e.GeaenderteTaste == ZeigerTasten::Mitte) {
    e.Handled = true;
    inhalt->Close();
    return;
  }
  if (e.GeaenderteTaste != ZeigerTasten::Links)
    return;
  e.Handled = true;
  const Ref<DockTabGroup> gruppe = h.Group();
  if (!gruppe)
    return;
  gruppe->SetSelectedContent(inhalt);
  const std::shared_ptr<IDockVerwalter> verwalter = Dockverwaltung::Von(*gruppe);
  if (!verwalter)
    return;
  if (verwalter->Gehoert(*inhalt) && verwalter->ActiveContent() != inhalt)
    verwalter->SetActiveContent(inhalt);
  verwalter->BeginneZiehen(*inhalt, e);
}

}  // namespace velmor::ui
