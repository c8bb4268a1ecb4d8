// Fremde Eingaben in einen Code-Editor in einem Fenster des Headless-Hosts: Tasten mit Umschaltern,
// getippte Zeichen, Kompositionen, Zeiger und Änderungen von aussen über einem Text mit gemischten
// Zeilenenden, Astralzeichen und verbundenen Zeichen. Nichts scheitert, die Zeilentabelle gleicht
// einer Neuzählung, kein einzelnes Surrogat entsteht, und Rückgängig bis zum Anfang gibt einen Text,
// bei dem das Protokoll leer war: den Anfangstext, oder den Text nach einer Änderung von aussen
// während einer Komposition (die aufgegebene Komposition leert das Protokoll, weil ihre Vorschau
// ohne Schritt im Text steht).
//
// Aufbau: ein Byte Textlänge, je Textzeichen ein Byte (Index in das Alphabet), dann Befehle zu je
// vier Bytes (Art, drei Werte).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

using namespace velmor;
using fuzzziel::Pruefe;

constexpr std::u16string_view kAlphabet[] = {
    u"a",      u"b",       u" ",      u"\t",         u"\n",
    u"\r\n",   u"\r",      u"(",      u")",          u"{",
    u"}",      u"e\u0301", u"\u0301", u"\U0001F600", u"\U0001F469\u200D\U0001F4BB",
    u"\u6F22", u"x",       u"-",      u"\u00E9",     u"\U0001D11E"};
constexpr std::size_t kAlphabetGroesse = sizeof(kAlphabet) / sizeof(kAlphabet[0]);
constexpr ui::Key kTasten[] = {
    ui::Key::Back,   ui::Key::Tab,  ui::Key::Enter, ui::Key::Delete, ui::Key::Left,        ui::Key::Right,
    ui::Key::Up,     ui::Key::Down, ui::Key::Home,  ui::Key::End,    ui::Key::PageUp,      ui::Key::PageDown,
    ui::Key::Insert, ui::Key::Z,    ui::Key::Y,     ui::Key::X,      ui::Key::C,           ui::Key::V,
    ui::Key::D,      ui::Key::K,    ui::Key::M,     ui::Key::A,      ui::Key::OemQuestion, ui::Key::Escape};

void PruefeTabelle(const ui::CodeDokument& d) {
  const std::u16string_view t = d.Puffer().Text();
  int zeile = 0;
  Pruefe(d.ZeilenAnfang(0) == 0);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
      ++i;
    if (t[i] == u'\r' || t[i] == u'\n') {
      ++zeile;
      Pruefe(zeile < d.ZeilenAnzahl() && d.ZeilenAnfang(zeile) == static_cast<int>(i + 1));
    }
  }
  Pruefe(d.ZeilenAnzahl() == zeile + 1);
}

void PruefeSurrogate(std::u16string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t c = t[i];
    if (c >= 0xD800 && c < 0xDC00) {
      Pruefe(i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF);
      ++i;
    } else {
      Pruefe(!(c >= 0xDC00 && c <= 0xDFFF));
    }
  }
}

std::string Stueck(std::uint8_t a, std::uint8_t b) {
  std::u16string s;
  for (std::uint8_t i = 0; i < (a & 3); ++i)
    s += kAlphabet[(b + i * 7) % kAlphabetGroesse];
  return base::Utf16ZuUtf8(s);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  static const auto bibliothek = ui::test::Bibliothek({ui::test::kDejaVuSansMono});
  // Fehler der Rückrufe (eine scheiternde Ablage gibt es hier nicht) würden den Lauf beenden.
  std::size_t pos = 0;
  const std::size_t laenge = daten[pos++];
  std::u16string text;
  for (std::size_t i = 0; i < laenge && pos < groesse; ++i)
    text += kAlphabet[daten[pos++] % kAlphabetGroesse];

  ui::HeadlessHost host;
  auto editor = ui::Neu<ui::CodeEditor>();
  ui::TextElement::SetSchriftbibliothek(*editor, bibliothek);
  ui::TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
  editor->SetShowGlyphMargin(true);
  ui::CodeDokument& dokument = *editor->Document();
  dokument.SetzeText(text);
  dokument.Puffer().SetzeRueckgaengigGrenze(ui::TextPuffer::kHoechsteSchrittGrenze);
  ui::FensterOptionen o{std::nullopt, 300, 120, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  auto bindung = ui::Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
  std::int64_t zeit = 0;
  fenster->Takt(zeit);
  editor->Focus();
  std::vector<std::u16string> anfaenge = {dokument.Text()};

  for (int schritt = 0; pos + 4 <= groesse && schritt < 2000; ++schritt, pos += 4) {
    const std::uint8_t art = daten[pos], a = daten[pos + 1], b = daten[pos + 2], c = daten[pos + 3];
    zeit += 1 + (c & 0x7F) * 5;
    switch (art % 8) {
      case 0:
      case 1: {
        const auto m = static_cast<ui::ModifierKeys>(b & 0x07);
        const ui::Key k = kTasten[a % (sizeof(kTasten) / sizeof(kTasten[0]))];
        fenster->Sende(ui::EingabeEreignis::Taste(true, k, m, false, zeit));
        fenster->Sende(ui::EingabeEreignis::Taste(false, k, m, false, zeit));
        break;
      }
      case 2: {
        const std::u16string s(kAlphabet[a % kAlphabetGroesse]);
        for (std::size_t i = 0; i < s.size(); ++i) {
          std::int32_t cp = s[i];
          if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < s.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
          fenster->Sende(ui::EingabeEreignis::Text(cp, ui::ModifierKeys::None, zeit));
        }
        break;
      }
      case 3: {
        const ui::EingabeArt k = a % 3 == 0   ? ui::EingabeArt::KompositionBeginn
                                 : a % 3 == 1 ? ui::EingabeArt::KompositionAenderung
                                              : ui::EingabeArt::KompositionEnde;
        fenster->Sende(ui::EingabeEreignis::Komposition(k, Stueck(b, c), b >> 4, zeit));
        break;
      }
      case 4:
      case 5: {
        const ui::EingabeArt k = a % 3 == 0   ? ui::EingabeArt::ZeigerGedrueckt
                                 : a % 3 == 1 ? ui::EingabeArt::ZeigerBewegt
                                              : ui::EingabeArt::ZeigerLosgelassen;
        const auto m = static_cast<ui::ModifierKeys>((a >> 2) & 0x05);
        fenster->Sende(ui::EingabeEreignis::Zeiger(k, 1, ui::ZeigerArt::Maus, ui::ZeigerTasten::Links,
                                                   ui::ZeigerTasten::Links, m, zeit, b * 1.2, c * 0.9, 1));
        break;
      }
      case 6: {
        // Eine Änderung von aussen, wie ein Sprachserver sie schickt.
        const int n = dokument.Puffer().Laenge();
        const int von = n ? a % (n + 1) : 0;
        const int bis = std::min(n, von + (b & 7));
        const bool komponiert = editor->Komponiert();
        dokument.Ersetze(von, bis, base::Utf8ZuUtf16(Stueck(c, b)));
        if (komponiert)
          anfaenge.push_back(dokument.Text());
        break;
      }
      default:
        fenster->Takt(zeit);
        break;
    }
    PruefeTabelle(dokument);
    PruefeSurrogate(dokument.Puffer().Text());
    if (dokument.Puffer().SchrittAnzahl() == 0 && !editor->Komponiert())
      anfaenge.push_back(dokument.Text());
  }
  // Eine laufende Komposition endet als ein Schritt; dann geht alles zurück.
  editor->Waehle(0, 0, false);
  if (dokument.Puffer().SchrittAnzahl() == 0)
    anfaenge.push_back(dokument.Text());
  while (editor->Undo()) {
  }
  Pruefe(std::find(anfaenge.begin(), anfaenge.end(), dokument.Text()) != anfaenge.end());
  PruefeTabelle(dokument);
  bindung->Dispose();
  return 0;
}
