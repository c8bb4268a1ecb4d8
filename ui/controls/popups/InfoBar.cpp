#include "ui/controls/popups/InfoBar.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"
#include "ui/layout/WrapPanel.h"

namespace velmor::ui {

namespace {

InfoBar& Leiste(VelmorObject& o) {
  return static_cast<InfoBar&>(o);
}

void Auffrischen(VelmorObject& o) {
  Leiste(o).Aktualisiere();
}

template <class T>
PropertyMetadata<T> Frischt(T standard) {
  return PropertyMetadata<T>{.DefaultValue = std::move(standard),
                             .Changed = [](VelmorObject& o, const T&, const T&) { Auffrischen(o); }};
}

PinselRef Vollpinsel(graphics::Color farbe) {
  return std::make_shared<graphics::SolidColorBrush>(farbe);
}

Visibility Zeige(bool sichtbar) {
  return sichtbar ? Visibility::Visible : Visibility::Collapsed;
}

}  // namespace

const Typ& InfoBar::KlassenTyp() {
  static const Typ typ("InfoBar", &ContentControl::KlassenTyp(), &InfoBar::Einrichten);
  return typ;
}

const VelmorProperty<std::string>* InfoBar::Text(const char* name) {
  return VelmorProperty<>::Register<InfoBar, std::string>(name, Frischt<std::string>({}));
}

void InfoBar::Einrichten() {
  IsOpenProperty = VelmorProperty<>::Register<InfoBar, bool>(
      "IsOpen", PropertyMetadata<bool>{.DefaultValue = false,
                                       .Changed = [](VelmorObject& o, const bool&, const bool& neu) {
                                         Leiste(o).OffenGeaendert(neu);
                                       }});
  TitleProperty = Text("Title");
  MessageProperty = Text("Message");
  PropertyMetadata<InfoBarSeverity> schwere = Frischt(InfoBarSeverity::Informational);
  schwere.Validate = [](const InfoBarSeverity& w) { return static_cast<std::uint8_t>(w) <= 3; };
  SeverityProperty = VelmorProperty<>::Register<InfoBar, InfoBarSeverity>("Severity", std::move(schwere));
  IsClosableProperty = VelmorProperty<>::Register<InfoBar, bool>("IsClosable", Frischt(true));
  IsIconVisibleProperty = VelmorProperty<>::Register<InfoBar, bool>("IsIconVisible", Frischt(true));
  ActionButtonProperty =
      VelmorProperty<>::Register<InfoBar, Ref<ButtonBase>>("ActionButton", Frischt(Ref<ButtonBase>()));
}

InfoBar::InfoBar() {
  AutomationDaten().SetRolle(AutomationRolle::Benachrichtigung);
  SetValue(FocusableProperty, false);
}

ControlTemplateRef InfoBar::StandardVorlage() const {
  static const ControlTemplateRef vorlage =
      ControlTemplate::Fuer<InfoBar>([](InfoBar&, VorlagenKontext& k) -> Ref<FrameworkElement> {
        auto rahmen = k.Teil(kRahmen, Neu<Border>());
        rahmen->SetPadding(Thickness{16, 12, 12, 12});
        rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
        rahmen->SetCornerRadius(ui::CornerRadius{4, 4, 4, 4});

        auto symbol = k.Teil(kSymbol, Neu<PathIcon>());
        symbol->SetWidth(16);
        symbol->SetHeight(16);
        symbol->SetVerticalAlignment(VerticalAlignment::Top);
        symbol->SetMargin(Thickness{0, 2, 12, 0});
        DockPanel::SetDock(symbol.get(), Dock::Left);

        auto kreuz = Neu<PathIcon>();
        kreuz->SetData(Symbole::Schliessen());
        kreuz->SetWidth(10);
        kreuz->SetHeight(10);
        auto schliessen = k.Teil(kSchliessen, Neu<Button>());
        schliessen->SetContent(Ref<VelmorObject>(kreuz));
        schliessen->SetPadding(Thickness{6, 6, 6, 6});
        schliessen->SetVerticalAlignment(VerticalAlignment::Top);
        schliessen->SetMargin(Thickness{8, 0, 0, 0});
        DockPanel::SetDock(schliessen.get(), Dock::Right);

        auto aktion = k.Teil(kAktion, Neu<Border>());
        aktion->SetVerticalAlignment(VerticalAlignment::Top);
        aktion->SetMargin(Thickness{12, 0, 0, 0});
        DockPanel::SetDock(aktion.get(), Dock::Right);

        auto titel = k.Teil(kTitel, Neu<TextBlock>());
        titel->SetMargin(Thickness{0, 0, 8, 0});
        TextElement::SetFontWeight(*titel, 600);
        auto text = k.Teil(kText, Neu<TextBlock>());
        text->SetTextWrapping(TextWrapping::Wrap);
        auto zeile = Neu<WrapPanel>();
        zeile->FuegeHinzu(titel);
        zeile->FuegeHinzu(text);

        auto inhalt = Neu<ContentPresenter>();
        inhalt->SetMargin(Thickness{0, 8, 0, 0});
        k.Binde(inhalt, ContentPresenter::ContentProperty, ContentControl::ContentProperty);

        auto spalte = Neu<StackPanel>();
        spalte->SetOrientation(Orientation::Vertical);
        spalte->FuegeHinzu(zeile);
        spalte->FuegeHinzu(inhalt);

        auto dock = Neu<DockPanel>();
        dock->FuegeHinzu(symbol);
        dock->FuegeHinzu(schliessen);
        dock->FuegeHinzu(aktion);
        dock->FuegeHinzu(spalte);
        rahmen->SetChild(dock);
        return rahmen;
      });
  return vorlage;
}

void InfoBar::OnApplyTemplate() {
  rahmen_ = GetTemplateChild<Border>(kRahmen);
  symbol_ = GetTemplateChild<PathIcon>(kSymbol);
  titel_ = GetTemplateChild<TextBlock>(kTitel);
  text_ = GetTemplateChild<TextBlock>(kText);
  if (aktion_)
    aktion_->SetChild(nullptr);
  aktion_ = GetTemplateChild<Border>(kAktion);
  const RoutedEventHandler<RoutedEventArgs> zu(*this, &InfoBar::ZuGeklickt);
  if (schliessen_)
    schliessen_->RemoveHandler(ButtonBase::ClickEvent, zu);
  schliessen_ = GetTemplateChild<ButtonBase>(kSchliessen);
  if (schliessen_)
    schliessen_->AddHandler(ButtonBase::ClickEvent, zu);
  Aktualisiere();
}

graphics::Color InfoBar::Schwerefarbe() const {
  const RessourcenSchluessel<PinselRef>* schluessel = &ThemeFarben::Akzent;
  switch (Severity()) {
    case InfoBarSeverity::Success:
      schluessel = &ThemeFarben::Erfolg;
      break;
    case InfoBarSeverity::Warning:
      schluessel = &ThemeFarben::Warnung;
      break;
    case InfoBarSeverity::Error:
      schluessel = &ThemeFarben::Kritisch;
      break;
    default:
      break;
  }
  const PinselRef pinsel = SuchePinsel(*this, *schluessel);
  if (const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(pinsel.get()))
    return voll->Color();
  return graphics::Color::FromArgb(255, 128, 128, 128);
}

void InfoBar::Aktualisiere() {
  AutomationDaten().SetName(Title());
  AutomationDaten().SetHelpText(Message());
  if (titel_) {
    titel_->SetText(Title());
    titel_->SetVisibility(Zeige(!Title().empty()));
  }
  if (text_)
    text_->SetText(Message());
  if (schliessen_) {
    schliessen_->SetVisibility(Zeige(IsClosable()));
    schliessen_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Schliessen)));
  }
  if (aktion_) {
    const Ref<ButtonBase> knopf = ActionButton();
    if (aktion_->Child() != knopf)
      aktion_->SetChild(knopf);
  }
  const graphics::Color farbe = Schwerefarbe();
  if (symbol_) {
    const Symbole::Geometrie* form = &Symbole::Info();
    switch (Severity()) {
      case InfoBarSeverity::Success:
        form = &Symbole::Haken();
        break;
      case InfoBarSeverity::Warning:
        form = &Symbole::Warnung();
        break;
      case InfoBarSeverity::Error:
        form = &Symbole::Fehler();
        break;
      default:
        break;
    }
    symbol_->SetData(*form);
    TextElement::SetForeground(*symbol_, Vollpinsel(farbe));
    symbol_->SetVisibility(Zeige(IsIconVisible()));
  }
  if (rahmen_) {
    rahmen_->SetVisibility(Zeige(IsOpen()));
    rahmen_->SetBackground(Vollpinsel(graphics::Color::FromArgb(kFlaechenAlpha, farbe.R, farbe.G, farbe.B)));
    rahmen_->SetBorderBrush(Vollpinsel(graphics::Color::FromArgb(kRandAlpha, farbe.R, farbe.G, farbe.B)));
  }
}

void InfoBar::SchreibeOffen(bool offen) {
  const bool vorher = schreibt_;
  schreibt_ = true;
  try {
    SetValue(IsOpenProperty, offen);
  } catch (...) {
    schreibt_ = vorher;
    throw;
  }
  schreibt_ = vorher;
}

void InfoBar::OffenGeaendert(bool offen) {
  const bool vonAussen = !schreibt_;
  if (!offen && vonAussen) {
    InfoBarClosingEventArgs args{.Reason = InfoBarCloseReason::Programmatisch};
    try {
      closing_.Loese(*this, args);
    } catch (...) {
      // Ein gemeldeter und behandelter Fehler zählt als Weigerung; sonst bleibt die Leiste offen
      // und der Fehler geht weiter.
      const bool behandelt = Anwendung::MeldeAusnahme(std::current_exception());
      SchreibeOffen(true);
      if (behandelt)
        return;
      throw;
    }
    if (args.Cancel) {
      SchreibeOffen(true);
      return;
    }
  }
  Aktualisiere();
  if (offen) {
    // Nur ein Öffnen von aussen wird angesagt; das Zurücksetzen nach einem abgebrochenen
    // Schliessen liest die Meldung nicht noch einmal vor.
    if (vonAussen) {
      const std::string titel = Title();
      const std::string text = Message();
      AutomationDaten().Melde(text.empty() ? titel : titel + ": " + text,
                              Severity() == InfoBarSeverity::Error ? AutomationLiveSetting::Assertive
                                                                   : AutomationLiveSetting::Polite);
    }
    return;
  }
  if (vonAussen) {
    InfoBarClosedEventArgs args{.Reason = InfoBarCloseReason::Programmatisch};
    closed_.Loese(*this, args);
  }
}

void InfoBar::ZuGeklickt(VelmorObject& sender, RoutedEventArgs& e) {
  if (&sender != schliessen_.get())
    return;
  schliessklick_.Loese(*this, e);
  Schliesse(InfoBarCloseReason::Knopf);
}

void InfoBar::Schliesse(InfoBarCloseReason grund) {
  if (!IsOpen())
    return;
  InfoBarClosingEventArgs args{.Reason = grund};
  try {
    closing_.Loese(*this, args);
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return;
    throw;
  }
  if (args.Cancel)
    return;
  SchreibeOffen(false);
  InfoBarClosedEventArgs zu{.Reason = grund};
  closed_.Loese(*this, zu);
}

}  // namespace velmor::ui
