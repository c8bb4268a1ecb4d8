#include "studio/app/AusgabeFenster.h"

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/DockPanel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

const Typ& AusgabeFenster::KlassenTyp() {
  static const Typ t("AusgabeFenster", &DockPane::KlassenTyp());
  return t;
}

AusgabeFenster::AusgabeFenster() : dispatcher_(Dispatcher::Aktuell()) {}

void AusgabeFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle("Ausgabe");

  auto zeile = Neu<StackPanel>();
  zeile->SetOrientation(Orientation::Horizontal);
  auto beschriftung = Neu<TextBlock>();
  beschriftung->SetText("Ausgabe anzeigen von:");
  beschriftung->SetVerticalAlignment(VerticalAlignment::Center);
  beschriftung->SetMargin(Thickness{6, 0, 4, 0});
  zeile->Children().Add(beschriftung);
  kanalwahl_ = Neu<ComboBox>();
  kanalwahl_->SetWidth(220);
  kanalwahl_->SetMargin(Thickness{4, 4, 4, 4});
  auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());
  kanalwahl_->AddHandler(
      Selector::SelectionChangedEvent,
      RoutedEventHandler<SelectionChangedEventArgs>([schwach](VelmorObject&, SelectionChangedEventArgs&) {
        if (auto selbst = schwach.lock())
          static_cast<AusgabeFenster&>(*selbst).AuswahlGeaendert();
      }));
  zeile->Children().Add(kanalwahl_);

  anzeige_ = Neu<CodeEditor>();
  anzeige_->SetIsReadOnly(true);
  anzeige_->SetShowLineNumbers(false);

  auto panel = Neu<DockPanel>();
  DockPanel::SetDock(zeile.get(), Dock::Top);
  panel->Children().Add(zeile);
  panel->Children().Add(anzeige_);
  SetContent(panel);
}

void AusgabeFenster::Kappe(std::u16string& puffer, std::size_t max) {
  if (puffer.size() <= max)
    return;
  std::size_t weg = puffer.size() - max;
  const auto hoch = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto tief = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  // Der Schnitt fiele zwischen die Hälften eines Paars: die zweite geht mit.
  if (weg < puffer.size() && tief(puffer[weg]) && hoch(puffer[weg - 1]))
    ++weg;
  puffer.erase(0, weg);
}

void AusgabeFenster::Schreibe(std::string kanal, std::string text) {
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    SchreibeHier(kanal, text);
    return;
  }
  auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());
  try {
    dispatcher_->Post(DispatcherPrioritaet::Normal,
                      [schwach, kanal = std::move(kanal), text = std::move(text)] {
                        if (auto selbst = schwach.lock())
                          static_cast<AusgabeFenster&>(*selbst).SchreibeHier(kanal, text);
                      });
  } catch (const base::UngueltigeOperationFehler&) {
    // Beendet oder voll: der Text geht verloren, der Schreiber merkt nichts.
  }
}

void AusgabeFenster::SchreibeHier(const std::string& kanal, const std::string& text) {
  auto it = kanaele_.find(kanal);
  if (it == kanaele_.end()) {
    it = kanaele_.emplace(kanal, std::u16string()).first;
    ergaenzt_ = true;
    namen_.push_back(kanal);
    try {
      if (kanalwahl_)
        kanalwahl_->Items().Add(Neu<Zeichenkette>(kanal));
    } catch (...) {
      ergaenzt_ = false;
      throw;
    }
    ergaenzt_ = false;
  }
  it->second += base::Utf8ZuUtf16(text);
  Kappe(it->second);
  if (gewaehlt_ >= 0) {
    if (namen_[std::size_t(gewaehlt_)] == kanal)
      Zeige();
    return;
  }
  Waehle(std::int32_t(std::find(namen_.begin(), namen_.end(), kanal) - namen_.begin()));
}

std::string AusgabeFenster::Text(std::string_view kanal) const {
  const auto it = kanaele_.find(kanal);
  return it == kanaele_.end() ? std::string() : base::Utf16ZuUtf8(it->second);
}

void AusgabeFenster::Waehle(std::int32_t index) {
  if (index < 0 || index >= std::int32_t(namen_.size()))
    index = -1;
  if (index == gewaehlt_)
    return;
  if (kanalwahl_) {
    // Das Kombinationsfeld meldet die Wahl; AuswahlGeaendert übernimmt sie.
    kanalwahl_->SetSelectedIndex(index);
    return;
  }
  gewaehlt_ = index;
  if (!ergaenzt_)
    Zeige();
}

bool AusgabeFenster::WaehleKanal(std::string_view kanal) {
  const auto it = std::find(namen_.begin(), namen_.end(), kanal);
  if (it == namen_.end())
    return false;
  Waehle(std::int32_t(it - namen_.begin()));
  return true;
}

void AusgabeFenster::AuswahlGeaendert() {
  const auto index = kanalwahl_->SelectedIndex();
  gewaehlt_ = index >= 0 && index < std::int32_t(namen_.size()) ? index : -1;
  if (!ergaenzt_)
    Zeige();
}

void AusgabeFenster::Zeige() {
  if (!anzeige_)
    return;
  static const std::u16string leer;
  const std::u16string* text = &leer;
  if (gewaehlt_ >= 0)
    text = &kanaele_.find(namen_[std::size_t(gewaehlt_)])->second;
  auto& dokument = *anzeige_->Document();
  dokument.SetzeText(*text);
  anzeige_->ScrollToLine(std::max(0, dokument.ZeilenAnzahl() - 1));
}

}  // namespace velmor::studio::app
