#include "studio/app/DirektFenster.h"

#include "base/Utf.h"
#include "studio/app/AusgabeFenster.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/EingabeArgs.h"
#include "ui/layout/DockPanel.h"

namespace velmor::studio::app {

using namespace velmor::ui;

namespace {

bool NurLeerraum(std::string_view text) {
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
      return false;
  return true;
}

}  // namespace

const Typ& DirektFenster::KlassenTyp() {
  static const Typ t("DirektFenster", &DockPane::KlassenTyp());
  return t;
}

void DirektFenster::NachDemBau() {
  DockPane::NachDemBau();
  SetId(std::string(kId));
  SetTitle(std::string(kTitel));
  const auto schwach = std::weak_ptr<VelmorObject>(weak_from_this());

  eingabe_ = Neu<TextBox>();
  eingabe_->SetMargin(Thickness{0, 2, 0, 0});
  // Vor dem Feld: Enter liefe sonst als Eingabeaktion des einzeiligen Felds weiter.
  eingabe_->AddHandler(UIElement::PreviewKeyDownEvent,
                       RoutedEventHandler<KeyEventArgs>([schwach](VelmorObject&, KeyEventArgs& e) {
                         if (auto selbst = schwach.lock())
                           if (static_cast<DirektFenster&>(*selbst).Taste(e.Key))
                             e.Handled = true;
                       }));

  ausgabe_ = Neu<TextBox>();
  ausgabe_->SetIsReadOnly(true);
  ausgabe_->SetAcceptsReturn(true);
  ausgabe_->SetTextWrapping(TextWrapping::Wrap);

  auto panel = Neu<DockPanel>();
  DockPanel::SetDock(eingabe_.get(), Dock::Bottom);
  panel->Children().Add(eingabe_);
  panel->Children().Add(ausgabe_);
  SetContent(panel);
}

bool DirektFenster::Taste(Key taste) {
  if (taste == Key::Enter) {
    std::string text = eingabe_->Text();
    eingabe_->SetText("");
    (void)FuehreAusAsync(std::move(text));
    return true;
  }
  if (taste != Key::Up && taste != Key::Down)
    return false;
  if (verlauf_.empty())
    return false;
  const std::int32_t letzte = std::int32_t(verlauf_.size()) - 1;
  std::int32_t b = letzte;
  if (taste == Key::Up) {
    if (verlaufIndex_ >= 0)
      b = std::max(verlaufIndex_ - 1, 0);
  } else {
    b = std::min(verlaufIndex_ + 1, letzte);
  }
  verlaufIndex_ = b;
  eingabe_->SetText(verlauf_[std::size_t(b)]);
  return true;
}

base::Aufgabe<void> DirektFenster::FuehreAusAsync(std::string text) {
  if (NurLeerraum(text))
    co_return;
  // Das Fenster lebt bis zum Ende der Auswertung.
  const auto selbst = std::static_pointer_cast<DirektFenster>(shared_from_this());
  verlauf_.push_back(text);
  verlaufIndex_ = -1;
  const DirektKontext kontext = Kontext ? Kontext() : DirektKontext{};
  std::string antwort;
  if (!kontext.Angehalten || !kontext.Sitzung) {
    antwort = std::string(kNichtAngehalten);
  } else {
    std::optional<std::int32_t> rahmen;
    if (kontext.Rahmen)
      rahmen = kontext.Rahmen->Id;
    core::DebugAuswertung ergebnis;
    try {
      auto auswertung = kontext.Sitzung->AuswertenAsync(text, rahmen, "repl");
      ergebnis = co_await std::move(auswertung);
    } catch (const std::exception& fehler) {
      // Was die Sitzung nicht als Antwort des Adapters kennt, steht wie sein Fehlertext da.
      ergebnis.Fehler = fehler.what();
    }
    if (ergebnis.Wert) {
      antwort = ergebnis.Wert->Wert;
      if (ergebnis.Wert->Typ && !ergebnis.Wert->Typ->empty())
        antwort += "  (" + *ergebnis.Wert->Typ + ")";
    } else {
      antwort = ergebnis.Fehler.value_or("");
    }
  }
  Schreibe(text + "\n" + antwort + "\n");
}

void DirektFenster::Schreibe(const std::string& text) {
  const std::u16string stueck = base::Utf8ZuUtf16(text);
  protokoll_ += stueck;
  // Der Spiegel nimmt das Stück so, wie es aus der UTF-16-Form zurückkäme (ungültige Folgen als
  // U+FFFD), und bleibt damit Byte für Byte die UTF-8-Form des Protokolls.
  protokoll8_ += base::Utf16ZuUtf8(stueck);
  const std::size_t vorher = protokoll_.size();
  // Wie das Ausgabefenster: nie mitten in einem Ersatzpaar gekürzt.
  AusgabeFenster::Kappe(protokoll_, kMaxEinheiten);
  // Was vorn wegfiel, endet an einer Zeichengrenze; im Spiegel ist es gleich viele Einheiten lang.
  if (const std::size_t weg = vorher - protokoll_.size(); weg > 0)
    protokoll8_.erase(0, base::Utf8StelleVonUtf16(protokoll8_, weg));
  if (!ausgabe_)
    return;
  ausgabe_->SetText(protokoll8_);
  const int laenge = int(protokoll_.size());
  ausgabe_->Select(laenge, 0);
}

}  // namespace velmor::studio::app
