// Die Klappe der Zeitwähler: Bau des Rahmens und der Walzen, Zeigen und Lesen der Zeit, Öffnen,
// Übernehmen, Teile, Knopfleiste und Loslösen.

#include "ui/controls/pickers/Zeitklappe.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/calendar/Kalenderdienst.h"
#include "ui/controls/pickers/Walze.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/VorlagenKontext.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/Grid.h"

namespace velmor::ui {

namespace {

Ref<Button> Knopf(const Symbole::Geometrie& symbol, Standardtext name) {
  auto knopf = Neu<Button>();
  knopf->SetHorizontalAlignment(HorizontalAlignment::Stretch);
  knopf->SetMargin(Thickness{4, 4, 4, 4});
  auto bild = Neu<PathIcon>();
  bild->SetData(symbol);
  bild->SetWidth(16);
  bild->SetHeight(16);
  knopf->SetContent(bild);
  knopf->AutomationDaten().SetName(std::string(Standardtexte::Text(name)));
  return knopf;
}

void Sternspalte(Grid& raster) {
  auto spalte = Neu<ColumnDefinition>();
  spalte->SetWidth(GridLength::Star(1));
  raster.ColumnDefinitions().Add(spalte);
}

}  // namespace

std::shared_ptr<Zeitklappe> Zeitklappe::Baue(VorlagenKontext* k, IZeitklappenbesitzer* besitzer,
                                             Ref<Border> rahmen, bool mitKalender) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  if (!rahmen) {
    rahmen = Neu<Border>();
    k->Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
    k->Binde(rahmen, Border::BorderBrushProperty, Control::BorderBrushProperty);
    k->Binde(rahmen, Border::BorderThicknessProperty, Control::BorderThicknessProperty);
  }
  k->Binde(rahmen, FrameworkElement::ThemeProperty, FrameworkElement::ThemeProperty);
  auto klappe = std::make_shared<Zeitklappe>(besitzer, std::move(rahmen), mitKalender);
  klappe->Verbinde();
  k->Teil(kKlappe, klappe->popup_);
  // Das Ziel hält das Popup nur, solange es offen ist: sonst hielte der Wähler über seine Klappe
  // sich selbst am Leben.
  if (Ref<Control> ziel = k->Besitzer())
    klappe->ziel_ = ziel;
  return klappe;
}

Zeitklappe::Zeitklappe(IZeitklappenbesitzer* besitzer, Ref<Border> rahmen, bool mitKalender)
    : besitzer_(besitzer), rahmen_(std::move(rahmen)) {
  if (!besitzer_)
    throw base::ArgumentNullFehler("besitzer");
  if (!rahmen_)
    rahmen_ = Neu<Border>();
  popup_ = Neu<Popup>();
  popup_->SetStaysOpen(false);

  walzen_ = Neu<Grid>();
  walzen_->SetMargin(Thickness{4, 4, 4, 4});
  leiste_ = Neu<Grid>();
  Sternspalte(*leiste_);
  Sternspalte(*leiste_);
  uebernehmen_ = Knopf(Symbole::Haken(), Standardtext::Uebernehmen);
  abbrechen_ = Knopf(Symbole::Schliessen(), Standardtext::Abbrechen);
  Grid::SetColumn(uebernehmen_.get(), 0);
  Grid::SetColumn(abbrechen_.get(), 1);
  leiste_->FuegeHinzu(uebernehmen_);
  leiste_->FuegeHinzu(abbrechen_);

  auto inhalt = Neu<DockPanel>();
  DockPanel::SetDock(leiste_.get(), Dock::Bottom);
  inhalt->FuegeHinzu(leiste_);
  if (mitKalender) {
    kalender_ = Neu<Calendar>();
    kalender_->SetSelectionMode(CalendarSelectionMode::SingleDate);
    kalender_->SetMargin(Thickness{});
    kalender_->SetBackground(nullptr);
    DockPanel::SetDock(kalender_.get(), Dock::Top);
    inhalt->FuegeHinzu(kalender_);
    zeigtKalender_ = true;
  }
  inhalt->FuegeHinzu(walzen_);
  rahmen_->SetChild(inhalt);
  popup_->SetChild(rahmen_);
}

Zeitklappe::~Zeitklappe() {
  try {
    Loese();
  } catch (...) {
    // Beim Abbau bleibt nichts zu melden: die Elemente gehen mit.
  }
}

void Zeitklappe::Verbinde() {
  const std::weak_ptr<Zeitklappe> schwach = weak_from_this();
  zuAbo_ = popup_->Closed().Abonniere([schwach](Popup&) {
    if (auto k = schwach.lock())
      k->Geschlossen();
  });
  klickUebernehmen_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
    if (auto k = schwach.lock())
      k->Uebernimm();
  });
  klickAbbrechen_ = RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
    if (auto k = schwach.lock())
      k->Schliesse();
  });
  taste_ = RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
    auto k = schwach.lock();
    if (!k || k->geloest_ || e.Handled || e.Key != Key::Enter || e.Modifikatoren != ModifierKeys::None ||
        !k->zeigtZeit_)
      return;
    e.Handled = true;
    k->Uebernimm();
  });
  uebernehmen_->AddHandler(ButtonBase::ClickEvent, klickUebernehmen_);
  abbrechen_->AddHandler(ButtonBase::ClickEvent, klickAbbrechen_);
  rahmen_->AddHandler(UIElement::KeyDownEvent, taste_);
  if (kalender_)
    tagAbo_ = kalender_->TagBestaetigt().Abonniere([schwach](base::DateTime) {
      if (auto k = schwach.lock(); k && !k->zeigtZeit_)
        k->Uebernimm();
    });
}

bool Zeitklappe::ZeigtKalender() const noexcept {
  return kalender_ && zeigtKalender_;
}

UIElement* Zeitklappe::Knopfleiste() const noexcept {
  return leiste_.get();
}

void Zeitklappe::Stelle(bool zwoelfStunden, bool mitSekunden, int minutenSchritt, std::string vormittag,
                        std::string nachmittag) {
  if (geloest_)
    return;
  minutenSchritt = std::clamp(minutenSchritt, 1, 59);
  if (gebaut_ && zwoelfStunden == zwoelf_ && mitSekunden == sekundenAn_ && minutenSchritt == schritt_ &&
      vormittag == vormittag_ && nachmittag == nachmittag_)
    return;
  const base::TimeSpan bisher = gebaut_ ? Zeit() : base::TimeSpan();
  const bool fokus = gebaut_ && popup_->IsOpen() && zeigtZeit_;

  zwoelf_ = zwoelfStunden;
  sekundenAn_ = mitSekunden;
  schritt_ = minutenSchritt;
  vormittag_ = std::move(vormittag);
  nachmittag_ = std::move(nachmittag);
  walzen_->Children().Clear();
  walzen_->ColumnDefinitions().Clear();
  stunden_ = zwoelf_ ? Neu<Walze>(12, true, 1, 1, false) : Neu<Walze>(24, true, 0, 1, true);
  minuten_ = Neu<Walze>(59 / schritt_ + 1, true, 0, schritt_, true);
  sekunden_ = sekundenAn_ ? Neu<Walze>(60, true, 0, 1, true) : nullptr;
  tageszeit_ = zwoelf_ ? Neu<Walze>(2, false, 0, 1, false, std::vector<std::string>{vormittag_, nachmittag_})
                       : nullptr;
  const std::pair<Walze*, Standardtext> reihe[] = {{stunden_.get(), Standardtext::Stunde},
                                                   {minuten_.get(), Standardtext::Minute},
                                                   {sekunden_.get(), Standardtext::Sekunde},
                                                   {tageszeit_.get(), Standardtext::Tageszeit}};
  const Ref<Walze>* besitz[] = {&stunden_, &minuten_, &sekunden_, &tageszeit_};
  int spalte = 0;
  for (std::size_t i = 0; i < std::size(reihe); ++i) {
    if (!reihe[i].first)
      continue;
    reihe[i].first->AutomationDaten().SetName(std::string(Standardtexte::Text(reihe[i].second)));
    Sternspalte(*walzen_);
    Grid::SetColumn(reihe[i].first, spalte++);
    walzen_->FuegeHinzu(*besitz[i]);
  }
  gebaut_ = true;
  Zeige(bisher);
  if (fokus)
    stunden_->Focus();
}

void Zeitklappe::Zeige(base::TimeSpan zeit) {
  if (geloest_ || !gebaut_)
    return;
  const std::int64_t ticks = zeit.Ticks();
  const int h = static_cast<int>(ticks / base::TimeSpan::TicksPerHour % 24);
  const int m = static_cast<int>(ticks / base::TimeSpan::TicksPerMinute % 60);
  const int s = static_cast<int>(ticks / base::TimeSpan::TicksPerSecond % 60);
  if (zwoelf_) {
    const int h12 = h % 12;
    stunden_->SetGewaehlt(h12 == 0 ? 11 : h12 - 1);
    tageszeit_->SetGewaehlt(h >= 12 ? 1 : 0);
  } else {
    stunden_->SetGewaehlt(h);
  }
  // Zur nächsten Stufe, Hälften von null weg, höchstens der letzte Eintrag.
  const int stufe = static_cast<int>(std::floor(static_cast<double>(m) / schritt_ + 0.5));
  minuten_->SetGewaehlt(std::min(stufe, minuten_->Anzahl() - 1));
  if (sekunden_)
    sekunden_->SetGewaehlt(s);
}

base::TimeSpan Zeitklappe::Zeit() const {
  int h = stunden_ ? stunden_->GewaehlterWert() : 0;
  if (zwoelf_)
    h = h % 12 + (tageszeit_ && tageszeit_->Gewaehlt() == 1 ? 12 : 0);
  const int m = minuten_ ? std::min(minuten_->GewaehlterWert(), 59) : 0;
  const int s = sekunden_ ? sekunden_->GewaehlterWert() : 0;
  return base::TimeSpan(std::int64_t{h} * base::TimeSpan::TicksPerHour +
                        std::int64_t{m} * base::TimeSpan::TicksPerMinute +
                        std::int64_t{s} * base::TimeSpan::TicksPerSecond);
}

void Zeitklappe::SetzeKnopfleiste() {
  bool erlaubt = true;
  bool wert = true;
  if (rahmen_->TryFindResource(&ThemeMasse::ZeitklappeKnopfleiste, wert))
    erlaubt = wert;
  const Visibility soll = zeigtZeit_ && erlaubt ? Visibility::Visible : Visibility::Collapsed;
  if (leiste_->Visibility() != soll)
    leiste_->SetVisibility(soll);
}

void Zeitklappe::Teile(bool zeigeKalender, bool zeigeZeit) {
  if (geloest_)
    return;
  zeigtKalender_ = zeigeKalender && kalender_;
  zeigtZeit_ = zeigeZeit || !zeigtKalender_;
  if (kalender_)
    kalender_->SetVisibility(zeigtKalender_ ? Visibility::Visible : Visibility::Collapsed);
  walzen_->SetVisibility(zeigtZeit_ ? Visibility::Visible : Visibility::Collapsed);
  SetzeKnopfleiste();
}

void Zeitklappe::Oeffne(bool hatDatum, base::DateTime datum, base::TimeSpan zeit) {
  if (geloest_)
    return;
  Zeige(zeit);
  SetzeKnopfleiste();
  if (ZeigtKalender()) {
    const std::optional<base::DateTime> alt = kalender_->SelectedDate();
    const bool gleich = alt.has_value() == hatDatum && (!hatDatum || alt->Ticks() == datum.Ticks());
    if (!gleich) {
      try {
        kalender_->SetSelectedDate(hatDatum ? std::optional<base::DateTime>(datum) : std::nullopt);
      } catch (const base::ArgumentFehler&) {
        kalender_->SetSelectedDate(std::nullopt);
      } catch (const base::UngueltigeOperationFehler&) {
        kalender_->SetSelectedDate(std::nullopt);
      }
    }
    kalender_->FokussiereTag(hatDatum ? datum : Kalenderdienst::Heute());
    OeffnePopup();
    return;
  }
  OeffnePopup();
  if (stunden_)
    stunden_->Focus();
}

void Zeitklappe::OeffnePopup() {
  if (Ref<UIElement> ziel = ziel_.lock())
    popup_->SetPlacementTarget(ziel);
  popup_->SetIsOpen(true);
}

void Zeitklappe::Uebernimm() {
  if (geloest_ || !popup_->IsOpen())
    return;
  const base::TimeSpan zeit = zeigtZeit_ ? Zeit() : base::TimeSpan();
  std::optional<base::DateTime> datum;
  if (ZeigtKalender())
    datum = kalender_->SelectedDate();
  popup_->SetIsOpen(false);
  if (!geloest_)
    besitzer_->ZeitUebernommen(datum.has_value(), datum.value_or(base::DateTime()), zeit);
}

void Zeitklappe::Schliesse() {
  if (geloest_)
    return;
  if (popup_->IsOpen())
    popup_->SetIsOpen(false);
}

void Zeitklappe::Geschlossen() {
  if (geloest_)
    return;
  popup_->SetPlacementTarget(nullptr);
  besitzer_->ZeitklappeZu();
}

void Zeitklappe::Loese() {
  if (geloest_)
    return;
  geloest_ = true;
  zuAbo_ = {};
  tagAbo_ = {};
  if (uebernehmen_)
    uebernehmen_->RemoveHandler(ButtonBase::ClickEvent, klickUebernehmen_);
  if (abbrechen_)
    abbrechen_->RemoveHandler(ButtonBase::ClickEvent, klickAbbrechen_);
  if (rahmen_)
    rahmen_->RemoveHandler(UIElement::KeyDownEvent, taste_);
  if (popup_ && popup_->IsOpen())
    popup_->SetIsOpen(false);
  if (popup_)
    popup_->SetPlacementTarget(nullptr);
}

}  // namespace velmor::ui
