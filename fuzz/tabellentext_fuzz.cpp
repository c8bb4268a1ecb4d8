// Der Tabellentext des Datengitters in beide Richtungen. Erstes Byte gerade: DataGrid::Zerlege über
// dem Rest, verglichen mit einem schlichten Modell (Zeilenenden CR, LF und CR LF, leere Zeilen, ein
// Zeilenende am Schluss ohne neue Zeile, höchstens 1 000 Werte je Zeile und 100 000 Zeilen; das
// zweite Byte wiederholt den Text, damit die Zeilengrenze erreichbar ist). Ungerade: der Rest sind
// Zellwerte (durch 0 getrennt, je drei eine Zeile), die die Tabellenausgabe in Modus 1 (Trenner
// nach dem zweiten Byte) und Modus 2 schreibt; ein kleiner Leser für Modus 1 und base::JsonLeser
// für Modus 2 lesen genau die geschriebenen Werte zurück.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/JsonLeser.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/core/BindingPath.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

namespace {

using Tabelle = std::vector<std::vector<std::string>>;

class Zeile : public ui::VelmorObject {
 public:
  std::string Wert[3];
};

// A row closes at each line ending, and once more at the end only if characters followed the last
// one. Traced: "a", CR LF, LF, "b" gives three rows, "a", a single empty value, and "b".
Tabelle Modell(std::string_view text, bool& abgeschnitten) {
  abgeschnitten = false;
  Tabelle t;
  std::string zeile;
  bool offen = false;
  const auto schliesse = [&] {
    if (t.size() >= static_cast<std::size_t>(ui::DataGrid::kMaxEinfuegeZeilen)) {
      abgeschnitten = true;
      return;
    }
    std::vector<std::string> werte(1);
    for (char c : zeile) {
      if (c == '\t')
        werte.emplace_back();
      else
        werte.back() += c;
    }
    // A row that is too wide keeps its first values and stays in the table; only the surplus is
    // dropped.
    if (werte.size() > static_cast<std::size_t>(ui::DataGrid::kMaxEinfuegeWerte)) {
      werte.resize(static_cast<std::size_t>(ui::DataGrid::kMaxEinfuegeWerte));
      abgeschnitten = true;
    }
    t.push_back(std::move(werte));
    zeile.clear();
  };
  // The flag may already be set by a wide row, so the row count is tested too. The literal must
  // not be smaller than kMaxEinfuegeZeilen, or such a text would lose rows here.
  for (std::size_t i = 0; i < text.size() && !(abgeschnitten && t.size() >= 100000u); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      schliesse();
      offen = false;
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
        ++i;
    } else {
      zeile += c;
      offen = true;
    }
  }
  if (offen)
    schliesse();
  return t;
}

void Zerlegen(std::string_view rest) {
  if (rest.empty())
    return;
  // A first byte of 0 gives one copy and 255 gives 16321, so seven line ends are enough for 114247
  // rows. The size is tested before the append, so the text can end up to one piece above two
  // million bytes.
  const std::size_t mal = 1 + static_cast<std::uint8_t>(rest[0]) * 64u;
  std::string text;
  for (std::size_t k = 0; k < mal && text.size() < 2'000'000; ++k)
    text.append(rest.substr(1));
  bool abModell = false, ab = false;
  const Tabelle erwartet = Modell(text, abModell);
  const ui::Tabellentext t = ui::DataGrid::Zerlege(text, ab);
  Pruefe(ab == abModell);
  Pruefe(t.Zeilen() == static_cast<std::int32_t>(erwartet.size()));
  for (std::int32_t j = 0; j < t.Zeilen(); ++j) {
    const auto werte = t.Zeile(j);
    const auto& soll = erwartet[static_cast<std::size_t>(j)];
    Pruefe(werte.size() == soll.size());
    for (std::size_t k = 0; k < werte.size(); ++k)
      Pruefe(werte[k] == soll[k]);
  }
}

// Liest Modus 1: Felder durch den Trenner, Zeilen durch CR LF, Anführungszeichen mit "" darin.
Tabelle LiesGetrennt(std::string_view s, char trenner) {
  Tabelle t;
  std::size_t i = 0;
  // Every row, the last one too, must end in CR LF; text that stops inside a row fails the check
  // on i.
  while (i < s.size()) {
    std::vector<std::string> zeile(1);
    for (;;) {
      Pruefe(i < s.size());
      // A quotation mark opens a quoted part only while the field is still empty. Inside it the
      // separator, CR and LF are plain content and a doubled mark stands for one: "a""b" reads as
      // a"b.
      if (s[i] == '"' && zeile.back().empty()) {
        ++i;
        for (;;) {
          Pruefe(i < s.size());
          if (s[i] == '"') {
            if (i + 1 < s.size() && s[i + 1] == '"') {
              zeile.back() += '"';
              i += 2;
              continue;
            }
            ++i;
            break;
          }
          zeile.back() += s[i++];
        }
      }
      Pruefe(i < s.size());
      if (s[i] == trenner) {
        zeile.emplace_back();
        ++i;
      } else if (s[i] == '\r') {
        Pruefe(i + 1 < s.size() && s[i + 1] == '\n');
        i += 2;
        break;
      } else {
        // Outside quotes, a mark or a bare LF means that the writer left out quoting the value
        // needed.
        Pruefe(s[i] != '"' && s[i] != '\n');
        zeile.back() += s[i++];
      }
    }
    t.push_back(std::move(zeile));
  }
  return t;
}

constexpr const char* kNamen[] = {"A", "B", "C"};

struct Gitter {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  ui::Ref<ui::DataGrid> gitter = ui::Neu<ui::DataGrid>();
  std::shared_ptr<ui::ObservableCollection> liste = std::make_shared<ui::ObservableCollection>();
  Gitter() {
    for (int k = 0; k < 3; ++k) {
      auto spalte = ui::Neu<ui::DataGridTextColumn>();
      spalte->SetHeader(ui::Neu<ui::Zeichenkette>(std::string(1, static_cast<char>('A' + k))));
      // k is captured by value, so each column keeps its own index into Wert after the loop has
      // moved on. The headers A, B and C come back as the member names in the JSON check.
      spalte->SetBinding(ui::Zellbindung<>::Aus<Zeile, std::string>(
          ui::BindingPath::Stufe<Zeile, std::string>(kNamen[k], [k](Zeile& z) { return z.Wert[k]; }), false));
      gitter->Columns().Add(spalte);
    }
    gitter->SetItemsSource(liste);
  }
};

void Schreiben(std::string_view rest) {
  // Grid and list are built once, by the first call, and live on across inputs; that is why the
  // list is emptied before each new filling.
  static Gitter g;
  if (rest.empty())
    return;
  static constexpr char kTrenner[] = {',', ';', '\t', '|', ' ', 'x'};
  // sizeof equals the number of separators only because each is one byte; byte 7 picks the
  // semicolon.
  const char trenner = kTrenner[static_cast<std::uint8_t>(rest[0]) % sizeof kTrenner];
  std::vector<std::string> werte(1);
  for (char c : base::BereinigeUtf8(rest.substr(1))) {
    if (c == '\0')
      werte.emplace_back();
    else
      werte.back() += c;
  }
  // Four values, for example, are filled up with empty ones to six, which makes two rows. There is
  // at least one value from the start, so n is never zero.
  while (werte.size() % 3 != 0)
    werte.emplace_back();
  g.liste->Clear();
  for (std::size_t i = 0; i < werte.size(); i += 3) {
    auto z = ui::Neu<Zeile>();
    for (int k = 0; k < 3; ++k)
      z->Wert[k] = werte[i + static_cast<std::size_t>(k)];
    g.liste->Add(z);
  }
  const std::size_t n = werte.size() / 3;

  std::string text;
  // Starts as true so that the check below also shows that Schreibe sets it to false itself.
  bool ab = true;
  ui::Tabellenausgabe getrennt(*g.gitter, ui::Tabellenausgabe::kGetrennt, static_cast<char16_t>(trenner),
                               base::Kultur::Invariant());
  Pruefe(getrennt.Schreibe(false, false, text, ui::Tabellenausgabe::kOhneGrenze, 1'000'000, ab) ==
         static_cast<std::int32_t>(n));
  Pruefe(!ab);
  const Tabelle gelesen = LiesGetrennt(text, trenner);
  Pruefe(gelesen.size() == n);
  for (std::size_t j = 0; j < n; ++j) {
    Pruefe(gelesen[j].size() == 3);
    for (std::size_t k = 0; k < 3; ++k)
      Pruefe(gelesen[j][k] == werte[j * 3 + k]);
  }

  std::string json;
  ui::Tabellenausgabe jsonAusgabe(*g.gitter, ui::Tabellenausgabe::kJson, 0, base::Kultur::Invariant());
  jsonAusgabe.Schreibe(false, false, json, ui::Tabellenausgabe::kOhneGrenze, 1'000'000, ab);
  const base::JsonWert feld = base::JsonLeser().Lies(json);
  Pruefe(feld.IstFeld() && feld.Elemente().size() == n);
  for (std::size_t j = 0; j < n; ++j) {
    const base::JsonWert& zeile = feld.Elemente()[j];
    Pruefe(zeile.IstObjekt() && zeile.Mitglieder().size() == 3);
    for (std::size_t k = 0; k < 3; ++k) {
      const base::JsonMitglied& m = zeile.Mitglieder()[k];
      Pruefe(m.name == std::string(1, static_cast<char>('A' + k)));
      Pruefe(m.wert.IstText() && m.wert.Inhalt() == werte[j * 3 + k]);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // Without this test daten[0] would read past the input and groesse - 1 would wrap round.
  if (groesse == 0)
    return 0;
  const std::string_view rest(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
  if (daten[0] % 2 == 0)
    Zerlegen(rest);
  else
    Schreiben(rest);
  return 0;
}
