/*
 * Routes text into one UTF-16 buffer per channel and shows one of them in an editor. Writes on the
 * window's own thread go straight to SchreibeHier; those from other threads wait in zulauf_, whose
 * delivery ends in the same method. The position of a name in namen_ is the index that the picker
 * and gewaehlt_ share. Once the picker exists, gewaehlt_ changes only in AuswahlGeaendert, so
 * choices by code and by the user take the same path to Zeige.
 */
#include "studio/app/AusgabeFenster.h"

#include <algorithm>

#include "base/Utf.h"
#include "studio/app/Ausgabezulauf.h"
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

AusgabeFenster::AusgabeFenster()
    : dispatcher_(Dispatcher::Aktuell()),
      // Der Zulauf gehört dem Fenster und gibt nur auf dem UI-Thread ab; sein Abbau hält ihn an.
      zulauf_(std::make_unique<Ausgabezulauf>(
          dispatcher_, [this](const std::string& kanal, std::string text) { SchreibeHier(kanal, text); })) {}

// Defined here because the header only declares Ausgabezulauf, and unique_ptr needs the complete
// type to delete it.
AusgabeFenster::~AusgabeFenster() = default;

std::uint64_t AusgabeFenster::Abgaben() const noexcept {
  return zulauf_->Abgaben();
}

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
  // With 5 units and max 3, weg is 2. If units 1 and 2 form a surrogate pair, weg becomes 3 and
  // only two units remain.
  std::size_t weg = puffer.size() - max;
  const auto hoch = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto tief = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  // Der Schnitt fiele zwischen die Hälften eines Paars: die zweite geht mit.
  if (weg < puffer.size() && tief(puffer[weg]) && hoch(puffer[weg - 1]))
    ++weg;
  puffer.erase(0, weg);
}

void AusgabeFenster::KappeMitHinweis(std::u16string& puffer, bool& gekuerzt, std::size_t max) {
  static const std::u16string hinweis = base::Utf8ZuUtf16(kGekuerzt);
  if (puffer.size() <= max)
    return;
  const auto hoch = [](char16_t c) { return c >= 0xD800 && c <= 0xDBFF; };
  const auto tief = [](char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; };
  // Hinter dem Hinweis (oder ohne ihn vom Anfang an) fällt so viel weg, dass er mit Platz hat.
  const std::size_t von = gekuerzt ? hinweis.size() : 0;
  // The first cut must also make room for the notice. Taking a notice of 80 units, a buffer of
  // 1000 and max 900, bis is 180, and the remaining 820 plus 80 make 900. On a later cut the
  // notice stays: at 950 units, von is 80, bis is 130, and 50 units go.
  std::size_t bis = std::min(puffer.size(), von + (puffer.size() - max) + (gekuerzt ? 0 : hinweis.size()));
  if (bis < puffer.size() && bis > 0 && tief(puffer[bis]) && hoch(puffer[bis - 1]))
    ++bis;
  puffer.replace(von, bis - von, gekuerzt ? std::u16string_view() : std::u16string_view(hinweis));
  gekuerzt = true;
}

void AusgabeFenster::Schreibe(std::string kanal, std::string text) {
  if (!dispatcher_ || dispatcher_->IstBesitzer()) {
    // Queued text is delivered first, so that this write does not overtake text other threads
    // wrote earlier.
    zulauf_->Leere();
    SchreibeHier(kanal, text);
    return;
  }
  zulauf_->Lege(std::move(kanal), std::move(text));
}

void AusgabeFenster::SchreibeHier(const std::string& kanal, const std::string& text) {
  auto it = kanaele_.find(kanal);
  if (it == kanaele_.end()) {
    it = kanaele_.emplace(kanal, Kanal{}).first;
    // Adding an entry may already change the picker's selection. While the mark is set,
    // AuswahlGeaendert takes over the index but does not draw, because the new text is appended
    // only further down.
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
  it->second.text += base::Utf8ZuUtf16(text);
  KappeMitHinweis(it->second.text, it->second.gekuerzt);
  if (gewaehlt_ >= 0) {
    if (namen_[std::size_t(gewaehlt_)] == kanal)
      Zeige();
    return;
  }
  // Reached only while nothing is selected: the channel just written is then chosen. After writes
  // to A and then B, A stays shown and B merely fills its buffer.
  Waehle(std::int32_t(std::find(namen_.begin(), namen_.end(), kanal) - namen_.begin()));
}

std::string AusgabeFenster::Text(std::string_view kanal) const {
  const auto it = kanaele_.find(kanal);
  return it == kanaele_.end() ? std::string() : base::Utf16ZuUtf8(it->second.text);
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
  // Any index outside namen_ becomes -1, because Zeige and SchreibeHier index namen_ with
  // gewaehlt_ after testing only its sign.
  gewaehlt_ = index >= 0 && index < std::int32_t(namen_.size()) ? index : -1;
  if (!ergaenzt_)
    Zeige();
}

void AusgabeFenster::Zeige() {
  if (!anzeige_)
    return;
  static const std::u16string leer;
  const std::u16string* text = &leer;
  // The result of find needs no check: SchreibeHier creates the buffer before it adds the name,
  // and neither is removed afterwards.
  if (gewaehlt_ >= 0)
    text = &kanaele_.find(namen_[std::size_t(gewaehlt_)])->second.text;
  auto& dokument = *anzeige_->Document();
  dokument.SetzeText(*text);
  anzeige_->ScrollToLine(std::max(0, dokument.ZeilenAnzahl() - 1));
}

}  // namespace velmor::studio::app
