// Mehrere Carets und Spaltenblöcke unter fremden Eingaben in einem Fenster des Headless-Hosts:
// Tasten mit allen Umschaltern (Alt+Umschalt mit Pfeilen, Punkt und Semikolon eingeschlossen),
// getippte Zeichen, Drücke mit Strg+Alt und Züge mit Alt, weitere Auswahlen und Blöcke von aussen,
// über einem Text mit Tabulatoren, kurzen Zeilen und Astralzeichen. Nach jedem Ereignis ist die Liste
// der weiteren Auswahlen geordnet, Block und weitere Auswahlen bestehen nie zugleich, kein einzelnes
// Surrogat entsteht; Rückgängig bis zum Anfang gibt den Anfangstext.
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

#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace {

using namespace velmor;
using fuzzziel::Pruefe;

constexpr std::u16string_view kAlphabet[] = {u"a",  u"b",       u" ",          u"\t",        u"\n",
                                             u"ab", u"\n\n",    u"\U0001F600", u"\u6F22",    u"x\ty",
                                             u"(",  u"e\u0301", u"\u00E9",     u"\U0001D11E"};
constexpr std::size_t kAlphabetGroesse = sizeof(kAlphabet) / sizeof(kAlphabet[0]);
constexpr ui::Key kTasten[] = {ui::Key::Back,   ui::Key::Tab,       ui::Key::Enter,
                               ui::Key::Delete, ui::Key::Left,      ui::Key::Right,
                               ui::Key::Up,     ui::Key::Down,      ui::Key::Home,
                               ui::Key::End,    ui::Key::Insert,    ui::Key::Z,
                               ui::Key::Y,      ui::Key::X,         ui::Key::C,
                               ui::Key::V,      ui::Key::OemPeriod, ui::Key::OemSemicolon,
                               ui::Key::Escape, ui::Key::D};

bool Hoch(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}
bool Tief(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}

void PruefeSurrogate(std::u16string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (Hoch(t[i])) {
      Pruefe(i + 1 < t.size() && Tief(t[i + 1]));
      ++i;
    } else {
      Pruefe(!Tief(t[i]));
    }
  }
}

// Sortiert, ohne Überlappung, Berühren nur zweier nicht leerer, nie in einem Paar, nie zugleich mit
// einem Block.
void PruefeOrdnung(const ui::CodeEditor& e) {
  const ui::TextPuffer& p = e.Document()->Puffer();
  const std::u16string_view t = p.Text();
  const auto& w = e.WeitereAuswahlen;
  Pruefe(w.size() <= static_cast<std::size_t>(ui::CodeEditor::kMaxWeitere));
  Pruefe(w.empty() || !e.Block());
  std::vector<std::pair<int, int>> alle = {{p.Anker(), p.Caret()}};
  for (const auto& [a, c] : w) {
    for (const int s : {a, c}) {
      Pruefe(s >= 0 && s <= p.Laenge());
      Pruefe(!(s > 0 && s < p.Laenge() && Tief(t[static_cast<std::size_t>(s)]) &&
               Hoch(t[static_cast<std::size_t>(s - 1)])));
    }
    alle.emplace_back(a, c);
  }
  for (std::size_t i = 1; i < w.size(); ++i)
    Pruefe(std::min(w[i - 1].first, w[i - 1].second) <= std::min(w[i].first, w[i].second));
  std::sort(alle.begin(), alle.end(), [](const auto& a, const auto& b) {
    return std::min(a.first, a.second) < std::min(b.first, b.second);
  });
  for (std::size_t i = 1; i < alle.size(); ++i) {
    const int ende = std::max(alle[i - 1].first, alle[i - 1].second);
    const int anfang = std::min(alle[i].first, alle[i].second);
    const bool leer = alle[i - 1].first == alle[i - 1].second || alle[i].first == alle[i].second;
    Pruefe(anfang > ende || (anfang == ende && !leer));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  static const auto bibliothek = ui::test::Bibliothek({ui::test::kDejaVuSansMono});
  std::size_t pos = 0;
  const std::size_t laenge = daten[pos++];
  std::u16string text;
  for (std::size_t i = 0; i < laenge && pos < groesse; ++i)
    text += kAlphabet[daten[pos++] % kAlphabetGroesse];

  ui::HeadlessHost host;
  auto editor = ui::Neu<ui::CodeEditor>();
  ui::TextElement::SetSchriftbibliothek(*editor, bibliothek);
  ui::TextElement::SetFontFamily(*editor, "DejaVu Sans Mono");
  ui::CodeDokument& dokument = *editor->Document();
  dokument.SetzeText(text);
  dokument.Puffer().SetzeRueckgaengigGrenze(ui::TextPuffer::kHoechsteSchrittGrenze);
  ui::FensterOptionen o{std::nullopt, 300, 120, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  auto bindung = ui::Fensterbindung::Erzeuge(fenster, editor, std::nullopt);
  std::int64_t zeit = 0;
  fenster->Takt(zeit);
  editor->Focus();
  const std::u16string anfang = dokument.Text();

  for (int schritt = 0; pos + 4 <= groesse && schritt < 2000; ++schritt, pos += 4) {
    const std::uint8_t art = daten[pos], a = daten[pos + 1], b = daten[pos + 2], c = daten[pos + 3];
    zeit += 1 + (c & 0x7F) * 5;
    const int n = dokument.Puffer().Laenge();
    switch (art % 8) {
      case 0:
      case 1: {
        // Die Umschalter aus b; Alt+Umschalt und Strg+Alt kommen gehäuft.
        const auto m = static_cast<ui::ModifierKeys>((b & 0x10) ? 0x05 : (b & 0x20) ? 0x03 : (b & 0x07));
        const ui::Key k = kTasten[a % (sizeof(kTasten) / sizeof(kTasten[0]))];
        fenster->Sende(ui::EingabeEreignis::Taste(true, k, m, false, zeit));
        fenster->Sende(ui::EingabeEreignis::Taste(false, k, m, false, zeit));
        break;
      }
      case 2: {
        const std::u16string s(kAlphabet[a % kAlphabetGroesse]);
        for (std::size_t i = 0; i < s.size(); ++i) {
          std::int32_t cp = s[i];
          if (Hoch(s[i]) && i + 1 < s.size())
            cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
          fenster->Sende(ui::EingabeEreignis::Text(cp, ui::ModifierKeys::None, zeit));
        }
        break;
      }
      case 3:
      case 4: {
        // Drücke mit Strg+Alt oder Alt, Züge und Loslassen.
        const ui::EingabeArt k = a % 3 == 0   ? ui::EingabeArt::ZeigerGedrueckt
                                 : a % 3 == 1 ? ui::EingabeArt::ZeigerBewegt
                                              : ui::EingabeArt::ZeigerLosgelassen;
        const auto m = static_cast<ui::ModifierKeys>((a & 0x08) ? 0x03 : (a & 0x10) ? 0x01 : 0x00);
        fenster->Sende(ui::EingabeEreignis::Zeiger(k, 1, ui::ZeigerArt::Maus, ui::ZeigerTasten::Links,
                                                   ui::ZeigerTasten::Links, m, zeit, b * 1.2, c * 0.9, 1));
        break;
      }
      case 5:
        editor->AddSelection(n ? a % (n + 1) : 0, n ? (a + (b & 7) - 3) % (n + 1) : 0);
        break;
      case 6:
        editor->SetzeBlock(ui::CodeBlock{a % 8, b % 24, (a >> 3) % 8, c % 24});
        break;
      default:
        fenster->Takt(zeit);
        break;
    }
    PruefeSurrogate(dokument.Puffer().Text());
    PruefeOrdnung(*editor);
  }
  editor->Waehle(0, 0, false);
  while (editor->Undo()) {
  }
  Pruefe(dokument.Text() == anfang);
  bindung->Dispose();
  return 0;
}
