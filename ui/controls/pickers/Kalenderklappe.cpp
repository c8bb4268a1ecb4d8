// Die Klappe des Datumswählers: Bau, Öffnen und Folgen mit dem gewählten Tag, das Übernehmen der
// gesperrten Tage und das Loslösen.

#include "ui/controls/pickers/Kalenderklappe.h"

#include <algorithm>
#include <optional>

#include "base/Fehler.h"
#include "ui/controls/calendar/Calendar.h"
#include "ui/controls/pickers/Waehlerhilfe.h"
#include "ui/core/Border.h"
#include "ui/core/Popup.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

std::shared_ptr<Kalenderklappe> Kalenderklappe::Baue(VorlagenKontext* k, IKlappenbesitzer* besitzer,
                                                     Ref<Border> rahmen) {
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
  auto klappe = std::make_shared<Kalenderklappe>(besitzer, std::move(rahmen));
  klappe->Verbinde();
  k->Teil(kKlappe, klappe->popup_);
  if (Ref<Control> ziel = k->Besitzer())
    klappe->ziel_ = ziel;
  return klappe;
}

Kalenderklappe::Kalenderklappe(IKlappenbesitzer* besitzer, Ref<Border> rahmen)
    : besitzer_(besitzer), rahmen_(std::move(rahmen)) {
  if (!besitzer_)
    throw base::ArgumentNullFehler("besitzer");
  if (!rahmen_)
    rahmen_ = Neu<Border>();
  kalender_ = Neu<Calendar>();
  kalender_->SetSelectionMode(CalendarSelectionMode::SingleDate);
  kalender_->SetMargin(Thickness{});
  kalender_->SetBackground(nullptr);
  rahmen_->SetChild(kalender_);
  popup_ = Neu<Popup>();
  popup_->SetStaysOpen(false);
  popup_->SetChild(rahmen_);
}

Kalenderklappe::~Kalenderklappe() {
  try {
    Loese();
  } catch (...) {
    // Beim Abbau bleibt nichts zu melden: die Elemente gehen mit.
  }
}

void Kalenderklappe::Verbinde() {
  const std::weak_ptr<Kalenderklappe> schwach = weak_from_this();
  zuAbo_ = popup_->Closed().Abonniere([schwach](Popup&) {
    auto k = schwach.lock();
    if (!k || k->geloest_)
      return;
    k->popup_->SetPlacementTarget(nullptr);
    k->besitzer_->KlappeZu();
  });
  tagAbo_ = kalender_->TagBestaetigt().Abonniere([schwach](base::DateTime tag) {
    if (auto k = schwach.lock(); k && !k->geloest_)
      k->besitzer_->TagGewaehlt(tag);
  });
}

void Kalenderklappe::SetzeAuswahl(bool hatDatum, base::DateTime datum) {
  const std::optional<base::DateTime> alt = kalender_->SelectedDate();
  if (alt.has_value() == hatDatum && (!hatDatum || alt->Ticks() == datum.Ticks()))
    return;
  try {
    kalender_->SetSelectedDate(hatDatum ? std::optional<base::DateTime>(datum) : std::nullopt);
  } catch (const base::ArgumentFehler&) {
    kalender_->SelectedDates().ClearItems();
  } catch (const base::UngueltigeOperationFehler&) {
    kalender_->SelectedDates().ClearItems();
  }
}

void Kalenderklappe::Oeffne(base::DateTime anzeige, bool hatDatum, base::DateTime datum) {
  if (geloest_)
    return;
  SetzeAuswahl(hatDatum, datum);
  kalender_->FokussiereTag(hatDatum ? datum : anzeige);
  if (Ref<UIElement> ziel = ziel_.lock())
    popup_->SetPlacementTarget(ziel);
  popup_->SetIsOpen(true);
}

void Kalenderklappe::Folge(base::DateTime anzeige, bool hatDatum, base::DateTime datum) {
  if (geloest_)
    return;
  SetzeAuswahl(hatDatum, datum);
  kalender_->SetDisplayDate(hatDatum ? datum : anzeige);
}

void Kalenderklappe::UebernimmSperren(CalendarBlackoutDatesCollection& sperren) {
  if (geloest_)
    return;
  CalendarBlackoutDatesCollection& ziel = kalender_->BlackoutDates();
  if (ziel.Count() == 0 && sperren.Count() == 0)
    return;
  const std::optional<base::DateTime> gemerkt = kalender_->SelectedDate();
  try {
    kalender_->SelectedDates().ClearItems();
    ziel.ClearItems();
    for (std::size_t i = 0; i < sperren.Count(); ++i) {
      const auto& b = sperren[i];
      ziel.Add(std::make_shared<CalendarDateRange>(b->Start(), std::max(b->Start(), b->End())));
    }
  } catch (const base::ArgumentFehler&) {
    // Der Rest bleibt aus; der Kalender behält, was er schon nahm.
  } catch (const base::UngueltigeOperationFehler&) {
  }
  if (gemerkt && !ziel.Contains(*gemerkt)) {
    try {
      kalender_->SetSelectedDate(gemerkt);
    } catch (const base::ArgumentFehler&) {
    } catch (const base::UngueltigeOperationFehler&) {
    }
  }
}

void Kalenderklappe::Schliesse() {
  if (geloest_)
    return;
  if (popup_->IsOpen())
    popup_->SetIsOpen(false);
}

void Kalenderklappe::Loese() {
  if (geloest_)
    return;
  geloest_ = true;
  zuAbo_ = {};
  tagAbo_ = {};
  if (popup_ && popup_->IsOpen())
    popup_->SetIsOpen(false);
  if (popup_)
    popup_->SetPlacementTarget(nullptr);
}

bool Kalenderklappe::Enthaelt(const UIElement* element) const noexcept {
  return LiegtIn(element, rahmen_.get());
}

}  // namespace velmor::ui
