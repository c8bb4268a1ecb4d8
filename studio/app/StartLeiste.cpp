#include "studio/app/StartLeiste.h"

#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

std::string Titel(const StartLeiste::Eintrag& e) {
  return e.Profil && e.Profil->Titel ? *e.Profil->Titel : std::string();
}

}  // namespace

StartLeiste::StartLeiste() : selbst_(std::make_shared<StartLeiste*>(this)) {
  knopf_ = Neu<Button>();
  knopf_->SetIsEnabled(false);
  auswahl_ = Neu<ComboBox>();
  auswahl_->SetValue(FrameworkElement::MinWidthProperty, kMindestbreite);
  auswahl_->SetIsEnabled(false);
  auswahl_->AddHandler(Selector::SelectionChangedEvent, RoutedEventHandler<SelectionChangedEventArgs>(
                                                            [leiste = std::weak_ptr<StartLeiste*>(selbst_)](
                                                                VelmorObject&, SelectionChangedEventArgs&) {
                                                              if (auto l = leiste.lock())
                                                                (*l)->AuswahlGeaendert();
                                                            }));
  Zeige();
}

StartLeiste::~StartLeiste() = default;

std::optional<StartLeiste::Eintrag> StartLeiste::Gewaehlt() const {
  const std::int32_t i = auswahl_->SelectedIndex();
  if (i < 0 || std::size_t(i) >= profile_.size())
    return std::nullopt;
  return profile_[std::size_t(i)];
}

std::string StartLeiste::Schluessel(const Eintrag& eintrag) {
  const std::string id = eintrag.Profil && eintrag.Profil->Id ? *eintrag.Profil->Id : std::string();
  return eintrag.Erweiterung.value_or(std::string()) + "/" + id;
}

std::int32_t StartLeiste::Finde(const std::optional<std::string>& schluessel) const {
  if (!schluessel)
    return -1;
  for (std::size_t i = 0; i < profile_.size(); ++i)
    if (Schluessel(profile_[i]) == *schluessel)
      return std::int32_t(i);
  return -1;
}

void StartLeiste::Setze(std::optional<std::vector<Eintrag>> profile,
                        const std::optional<std::string>& gemerkt) {
  std::optional<std::string> vorher;
  if (const auto g = Gewaehlt())
    vorher = Schluessel(*g);
  profile_ = profile ? std::move(*profile) : std::vector<Eintrag>();
  fuellt_ = true;
  try {
    auswahl_->Items().Clear();
    for (const Eintrag& e : profile_)
      auswahl_->Items().Add(Neu<Zeichenkette>(Titel(e)));
    std::int32_t index = Finde(vorher);
    if (index < 0)
      index = Finde(gemerkt);
    if (index < 0 && !profile_.empty())
      index = 0;
    auswahl_->SetSelectedIndex(index);
  } catch (...) {
    fuellt_ = false;
    throw;
  }
  fuellt_ = false;
  auswahl_->SetIsEnabled(!profile_.empty());
  Zeige();
}

void StartLeiste::Waehle(std::int32_t index) {
  if (index >= 0 && std::size_t(index) < profile_.size())
    auswahl_->SetSelectedIndex(index);
}

void StartLeiste::Zeige() {
  const auto g = Gewaehlt();
  knopf_->SetContent(g ? "▶ " + Titel(*g) : std::string("▶"));
  knopf_->SetIsEnabled(g.has_value());
}

void StartLeiste::AuswahlGeaendert() {
  Zeige();
  if (fuellt_)
    return;
  if (const auto g = Gewaehlt())
    gewechselt_.Loese(*g);
}

}  // namespace velmor::studio::app
