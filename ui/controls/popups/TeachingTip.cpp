/*
 * Shows a tip as a card on the overlay layer while the element itself takes no room. IsOpen leads
 * through OffenGeaendert into Oeffne or Schliesse; the close buttons, Escape and light dismissal
 * reach Schliesse without it, and the loss of the owner ends in BesitzerVerloren. The real open
 * state is eintrag_: it is set while a card is up and emptied before the layer is told to close.
 * SchreibeOffen brings IsOpen back in line with it without starting another round.
 */
#include "ui/controls/popups/TeachingTip.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/EventManager.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

TeachingTip& AlsTipp(VelmorObject& o) {
  return static_cast<TeachingTip&>(o);
}

Visibility Zeige(bool sichtbar) {
  return sichtbar ? Visibility::Visible : Visibility::Collapsed;
}

}  // namespace

const Typ& TeachingTip::KlassenTyp() {
  static const Typ typ("TeachingTip", &ContentControl::KlassenTyp(), &TeachingTip::Einrichten);
  return typ;
}

const VelmorProperty<std::string>* TeachingTip::Text(const char* name) {
  return VelmorProperty<>::Register<TeachingTip, std::string>(
      name,
      PropertyMetadata<std::string>{.Changed = [](VelmorObject& o, const std::string&, const std::string&) {
        AlsTipp(o).KarteAuffrischen();
      }});
}

void TeachingTip::Einrichten() {
  IsOpenProperty = VelmorProperty<>::Register<TeachingTip, bool>(
      "IsOpen", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        AlsTipp(o).OffenGeaendert(neu);
      }});
  TitleProperty = Text("Title");
  SubtitleProperty = Text("Subtitle");
  ActionButtonContentProperty = Text("ActionButtonContent");
  CloseButtonContentProperty = Text("CloseButtonContent");
  // Target and PreferredPlacement have no Changed handler: Lage reads them when the entry is next
  // placed. The entry's owner and its light dismissal are fixed at opening, so a later change to
  // those waits for the next one.
  TargetProperty = VelmorProperty<>::Register<TeachingTip, Ref<FrameworkElement>>("Target");
  // Accepts the values 0 to 5; a cast 6 is refused, and the unsigned underlying type rules out
  // negatives. A further mode needs a higher bound here.
  PreferredPlacementProperty = VelmorProperty<>::Register<TeachingTip, TeachingTipPlacementMode>(
      "PreferredPlacement",
      PropertyMetadata<TeachingTipPlacementMode>{
          .Validate = [](const TeachingTipPlacementMode& w) { return static_cast<std::uint8_t>(w) <= 5; }});
  IsLightDismissEnabledProperty = VelmorProperty<>::Register<TeachingTip, bool>("IsLightDismissEnabled");
}

TeachingTip::TeachingTip() {
  AutomationDaten().SetRolle(AutomationRolle::Benachrichtigung);
  SetValue(FocusableProperty, false);
}

graphics::Size TeachingTip::MeasureOverride(double, double) {
  return {};
}

graphics::Size TeachingTip::ArrangeOverride(double breite, double hoehe) {
  return {breite, hoehe};
}

void TeachingTip::SchreibeOffen(bool offen) {
  // The old value is restored rather than false, so that a nested write does not lift the guard of
  // the outer one. An exception must restore it too, or OffenGeaendert would ignore IsOpen from
  // then on.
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

void TeachingTip::KarteAuffrischen() {
  if (karte_)
    karte_->Aktualisiere();
}

void TeachingTip::OffenGeaendert(bool offen) {
  if (schreibt_)
    return;
  if (offen) {
    Oeffne();
    return;
  }
  // IsOpen is already false here. If a Closing handler refuses, the card stays and the property is
  // written back to true under schreibt_, so Oeffne is not run again.
  if (!Schliesse(TeachingTipCloseReason::Programmatisch))
    SchreibeOffen(true);
}

void TeachingTip::Oeffne() {
  if (eintrag_)
    return;
  Ref<UIElement> besitzer = Target();
  if (!besitzer)
    besitzer = std::static_pointer_cast<UIElement>(shared_from_this());
  OverlayEbene* ebene = OverlayEbene::Von(besitzer.get());
  // Where no layer can be found, IsOpen falls back to false and neither Closing nor Closed is
  // raised.
  if (!ebene) {
    SchreibeOffen(false);
    return;
  }
  if (!karte_)
    karte_ = Neu<Karte>(*this);
  karte_->Aktualisiere();
  auto eintrag = Neu<Eintrag>(besitzer, *this);
  eintrag->Leichtschliessend = IsLightDismissEnabled();
  eintrag->SetChild(karte_);
  // Set before the layer opens the entry, so that calls coming back in during Oeffne find the tip
  // open.
  eintrag_ = eintrag;
  try {
    ebene->Oeffne(eintrag);
  } catch (...) {
    // Nichts steht offen: der Eintrag wird vergessen und „IsOpen“ zurückgesetzt, damit ein
    // späteres Schliessen keine Ereignisse für einen nie gezeigten Hinweis auslöst.
    eintrag_ = nullptr;
    eintrag->SetChild(nullptr);
    SchreibeOffen(false);
    throw;
  }
  // Announced after the layer has taken the entry. Title "Save" with subtitle "Ctrl+S" is reported
  // as "Save: Ctrl+S", without a subtitle just as "Save".
  const std::string titel = Title();
  const std::string untertitel = Subtitle();
  AutomationDaten().Melde(untertitel.empty() ? titel : titel + ": " + untertitel,
                          AutomationLiveSetting::Polite);
}

bool TeachingTip::Schliesse(TeachingTipCloseReason grund) {
  if (!eintrag_)
    return true;
  TeachingTipClosingEventArgs args{.Reason = grund};
  closing_.Loese(*this, args);
  if (args.Cancel)
    return false;
  // Emptied before the layer is called: a nested Schliesse or BesitzerVerloren then finds nothing
  // open, and Closed is raised once.
  const Ref<Eintrag> eintrag = std::move(eintrag_);
  eintrag_ = nullptr;
  if (OverlayEbene* ebene = eintrag->Ebene())
    ebene->Schliesse(eintrag);
  eintrag->SetChild(nullptr);
  // Still true when a button or light dismissal closed the tip; after SetIsOpen(false) the
  // property is already false.
  if (IsOpen())
    SchreibeOffen(false);
  TeachingTipClosedEventArgs zu{.Reason = grund};
  closed_.Loese(*this, zu);
  return true;
}

void TeachingTip::BesitzerVerloren(const Eintrag& eintrag) {
  // Ignores an entry that is no longer current, including one that Schliesse is just taking down.
  if (eintrag_.get() != &eintrag)
    return;
  // The local reference keeps the entry alive until the end, as this call comes from one of its
  // own methods.
  const Ref<Eintrag> halt = std::move(eintrag_);
  eintrag_ = nullptr;
  halt->SetChild(nullptr);
  if (IsOpen())
    SchreibeOffen(false);
  TeachingTipClosedEventArgs zu{.Reason = TeachingTipCloseReason::Programmatisch};
  closed_.Loese(*this, zu);
}

graphics::Point TeachingTip::Lage(double W, double H, double w, double h) const {
  const TeachingTipPlacementMode modus = PreferredPlacement();
  // Worked with W 800, H 600 and a card of 300 by 150: Center gives (250, 225); without a target
  // on a layer the card goes to the lower right at (488, 438).
  if (modus == TeachingTipPlacementMode::Center)
    return {(W - w) / 2, (H - h) / 2};
  const Ref<FrameworkElement> ziel = Target();
  if (!ziel || !OverlayEbene::Von(ziel.get()))
    return {W - w - kAbstand, H - h - kAbstand};
  const graphics::Rect r = Visual::Transformiere(
      ziel->LokalZuWurzel(), graphics::Rect{0, 0, ziel->Lage().Width, ziel->Lage().Height});
  const double x1 = r.X, y1 = r.Y, x2 = r.X + r.Width, y2 = r.Y + r.Height;
  // A target spanning x 400 to 480 and y 40 to 72 gives, for the same card, unten 84, oben -122,
  // rechts 492, links 88 and mx 290. Below fits since 84 + 150 <= 600, above does not since -122 <
  // 0.
  const double unten = y2 + kAbstand, oben = y1 - h - kAbstand;
  const double rechts = x2 + kAbstand, links = x1 - w - kAbstand;
  const bool untenPasst = unten + h <= H, obenPasst = oben >= 0;
  const bool rechtsPasst = rechts + w <= W, linksPasst = links >= 0;
  const double mx = (x1 + x2 - w) / 2, my = (y1 + y2 - h) / 2;
  // The wish is dropped only if its side lacks room and the opposite one has it: Top in the
  // example ends at (290, 84). If neither side fits, the wish stands.
  switch (modus) {
    case TeachingTipPlacementMode::Top:
      return {mx, obenPasst || !untenPasst ? oben : unten};
    case TeachingTipPlacementMode::Bottom:
      return {mx, untenPasst || !obenPasst ? unten : oben};
    case TeachingTipPlacementMode::Left:
      return {linksPasst || !rechtsPasst ? links : rechts, my};
    case TeachingTipPlacementMode::Right:
      return {rechtsPasst || !linksPasst ? rechts : links, my};
    // Auto arrives here, as Center has already returned: below, above, right, left, and below
    // again if nothing fits.
    default:
      if (untenPasst)
        return {mx, unten};
      if (obenPasst)
        return {mx, oben};
      if (rechtsPasst)
        return {rechts, my};
      if (linksPasst)
        return {links, my};
      return {mx, unten};
  }
}

// ---- Karte -----------------------------------------------------------------------------------------

const Typ& TeachingTip::Karte::KlassenTyp() {
  static const Typ typ("TeachingTipKarte", &Border::KlassenTyp());
  return typ;
}

TeachingTip::Karte::Karte(TeachingTip& tipp) : tipp_(tipp.weak_from_this()) {}

// Must have run before Aktualisiere, which uses the parts without a null check.
void TeachingTip::Karte::NachDemBau() {
  Border::NachDemBau();
  SetPadding(Thickness{16, 12, 12, 16});
  SetBorderThickness(Thickness{1, 1, 1, 1});
  SetCornerRadius(ui::CornerRadius{8, 8, 8, 8});
  SetValue(MinWidthProperty, 240.0);
  SetValue(MaxWidthProperty, 360.0);
  AutomationDaten().SetRolle(AutomationRolle::Benachrichtigung);

  titel_ = Neu<TextBlock>();
  titel_->SetTextWrapping(TextWrapping::Wrap);
  TextElement::SetFontWeight(*titel_, 600);

  auto kreuzbild = Neu<PathIcon>();
  kreuzbild->SetData(Symbole::Schliessen());
  kreuzbild->SetWidth(10);
  kreuzbild->SetHeight(10);
  kreuz_ = Neu<Button>();
  kreuz_->SetContent(Ref<VelmorObject>(kreuzbild));
  kreuz_->SetPadding(Thickness{6, 6, 6, 6});
  kreuz_->SetHorizontalAlignment(HorizontalAlignment::Right);
  kreuz_->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Schliessen)));
  DockPanel::SetDock(kreuz_.get(), Dock::Right);

  auto kopf = Neu<DockPanel>();
  kopf->FuegeHinzu(kreuz_);
  kopf->FuegeHinzu(titel_);

  untertitel_ = Neu<TextBlock>();
  untertitel_->SetTextWrapping(TextWrapping::Wrap);

  inhalt_ = Neu<ContentPresenter>();
  inhalt_->SetMargin(Thickness{0, 8, 0, 0});

  aktion_ = Neu<Button>();
  aktion_->SetValue(MinWidthProperty, 96.0);
  schliessen_ = Neu<Button>();
  schliessen_->SetValue(MinWidthProperty, 96.0);
  auto zeile = Neu<StackPanel>();
  zeile->SetOrientation(Orientation::Horizontal);
  zeile->SetSpacing(8);
  zeile->SetHorizontalAlignment(HorizontalAlignment::Right);
  zeile->SetMargin(Thickness{0, 12, 0, 0});
  zeile->FuegeHinzu(aktion_);
  zeile->FuegeHinzu(schliessen_);

  auto koerper = Neu<StackPanel>();
  koerper->SetOrientation(Orientation::Vertical);
  koerper->FuegeHinzu(kopf);
  koerper->FuegeHinzu(untertitel_);
  koerper->FuegeHinzu(inhalt_);
  koerper->FuegeHinzu(zeile);
  SetChild(koerper);

  // Die Handler halten die Karte nicht: sie gehört dem Hinweis, die Knöpfe gehören ihr.
  const Schwach<VelmorObject> selbst = tipp_;
  aktion_->AddHandler(ButtonBase::ClickEvent,
                      RoutedEventHandler<RoutedEventArgs>([selbst](VelmorObject&, RoutedEventArgs& e) {
                        e.Handled = true;
                        // The lock keeps the tip alive while its handlers run. The card stays open
                        // after the action unless a handler closes it.
                        if (const auto t = selbst.lock()) {
                          TeachingTipEventArgs args;
                          AlsTipp(*t).aktionsklick_.Loese(AlsTipp(*t), args);
                        }
                      }));
  const auto zu = [selbst](VelmorObject&, RoutedEventArgs& e) {
    e.Handled = true;
    if (const auto t = selbst.lock())
      if (AlsTipp(*t).karte_)
        AlsTipp(*t).karte_->Geklickt();
  };
  schliessen_->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(zu));
  kreuz_->AddHandler(ButtonBase::ClickEvent, RoutedEventHandler<RoutedEventArgs>(zu));
  AddHandler(KeyDownEvent, RoutedEventHandler<KeyEventArgs>([selbst](VelmorObject&, KeyEventArgs& e) {
               if (e.Handled || e.Key != Key::Escape)
                 return;
               e.Handled = true;
               if (const auto t = selbst.lock())
                 if (AlsTipp(*t).karte_)
                   AlsTipp(*t).karte_->Geklickt();
             }));
}

TeachingTip* TeachingTip::Karte::Tipp() const {
  const auto t = tipp_.lock();
  // The strong reference ends with this return, so the raw pointer holds only as long as somebody
  // else owns the tip; do not store it.
  return t ? static_cast<TeachingTip*>(t.get()) : nullptr;
}

void TeachingTip::Karte::Geklickt() {
  TeachingTip* tipp = Tipp();
  if (!tipp)
    return;
  TeachingTipEventArgs args;
  // Raised ahead of Closing. If a handler closes the tip itself, the Schliesse below finds no
  // entry and raises nothing more.
  tipp->schliessklick_.Loese(*tipp, args);
  tipp->Schliesse(TeachingTipCloseReason::Knopf);
}

void TeachingTip::Karte::Aktualisiere() {
  TeachingTip* tipp = Tipp();
  if (!tipp)
    return;
  // Looked up from the tip, not the card, so that the resources at the tip's place in the tree
  // apply.
  SetBackground(SuchePinsel(*tipp, ThemeFarben::KlappknopfKlappeFlaeche));
  SetBorderBrush(SuchePinsel(*tipp, ThemeFarben::KlappknopfKlappeRand));
  const std::string titel = tipp->Title();
  const std::string untertitel = tipp->Subtitle();
  titel_->SetText(titel);
  untertitel_->SetText(untertitel);
  untertitel_->SetVisibility(Zeige(!untertitel.empty()));
  inhalt_->SetContent(tipp->Content());
  const std::string aktion = tipp->ActionButtonContent();
  const std::string schliessen = tipp->CloseButtonContent();
  aktion_->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(aktion)));
  aktion_->SetVisibility(Zeige(!aktion.empty()));
  schliessen_->SetContent(Ref<VelmorObject>(Neu<Zeichenkette>(schliessen)));
  schliessen_->SetVisibility(Zeige(!schliessen.empty()));
  // Immer ein Weg zum Schliessen: das Kreuz steht, solange der Schliessknopf fehlt.
  kreuz_->SetVisibility(Zeige(schliessen.empty()));
  AutomationDaten().SetName(titel);
  AutomationDaten().SetHelpText(untertitel);
}

// ---- Eintrag ---------------------------------------------------------------------------------------

const Typ& TeachingTip::Eintrag::KlassenTyp() {
  static const Typ typ("TeachingTipEintrag", &OverlayEintrag::KlassenTyp());
  return typ;
}

TeachingTip::Eintrag::Eintrag(const Ref<UIElement>& besitzer, TeachingTip& tipp)
    : OverlayEintrag(besitzer), tipp_(tipp.weak_from_this()) {}

TeachingTip* TeachingTip::Eintrag::Tipp() const {
  const auto t = tipp_.lock();
  return t ? static_cast<TeachingTip*>(t.get()) : nullptr;
}

graphics::Point TeachingTip::Eintrag::Platziere(double breite, double hoehe, double kindBreite,
                                                double kindHoehe) {
  if (TeachingTip* tipp = Tipp())
    return tipp->Lage(breite, hoehe, kindBreite, kindHoehe);
  // With the tip gone the entry keeps its present position.
  return Position;
}

void TeachingTip::Eintrag::OnSchliessenVerlangt() {
  // Goes through Closing, so a handler can keep the card open; without a tip the base class takes
  // over.
  if (TeachingTip* tipp = Tipp())
    tipp->Schliesse(TeachingTipCloseReason::LeichtesSchliessen);
  else
    OverlayEintrag::OnSchliessenVerlangt();
}

void TeachingTip::Eintrag::OnBesitzerVerloren() {
  OverlayEintrag::OnBesitzerVerloren();
  if (TeachingTip* tipp = Tipp())
    tipp->BesitzerVerloren(*this);
}

}  // namespace velmor::ui
