// Beliebige Bytes als Dateitext eines Code-Dokuments, dahinter ein Bearbeitungsskript. Nach jedem
// Schritt muss die Zeilentabelle einer vollen Neuzählung gleichen, Stellen und (Zeile, Spalte)
// müssen sich ineinander umrechnen lassen, und Rückgängig und Wiederholen müssen die Texte eines
// einfachen Verlaufs aus ganzen Textständen wiederherstellen.
//
// Aufbau: zwei Bytes Textlänge (niederwertiges zuerst), der Text als UTF-8, dann Befehle zu je
// vier Bytes (Art, zwei Stellen, ein Stück).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/text/Wortgrenzen.h"

namespace {

using velmor::fuzzziel::Pruefe;
using velmor::ui::CodeDokument;
using velmor::ui::CodeErsetzung;
using velmor::ui::TextPuffer;
using velmor::ui::Wortgrenzen;

void PruefeTabelle(const CodeDokument& d) {
  const std::u16string_view t = d.Puffer().Text();
  int zeile = 0;
  Pruefe(d.ZeilenAnfang(0) == 0);
  for (std::size_t i = 0; i < t.size(); ++i) {
    // Steps onto the \n of a pair so that it counts as one break; a lone \r stays where it is and
    // counts by itself.
    if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
      ++i;
    if (t[i] == u'\r' || t[i] == u'\n') {
      ++zeile;
      // The count is compared first, so ZeilenAnfang is never asked for a line beyond the table.
      Pruefe(zeile < d.ZeilenAnzahl() && d.ZeilenAnfang(zeile) == static_cast<int>(i + 1));
    }
  }
  Pruefe(d.ZeilenAnzahl() == zeile + 1);
}

// The index i is not compared with o, since o may lie where no column begins; only line and column
// must survive the round trip.
void PruefeStelle(const CodeDokument& d, int o) {
  const auto [zeile, spalte] = d.Position(o);
  const int i = d.Index(zeile, spalte);
  Pruefe(d.Position(i) == std::make_pair(zeile, spalte));
  const int sicht = d.SichtSpalte(zeile, spalte, 4);
  Pruefe(d.ZeichenBeiSichtSpalte(zeile, sicht, 4) == spalte);
  const std::u16string_view t = d.Puffer().Text();
  const int n = static_cast<int>(t.size());
  const int p = std::clamp(o, 0, n);
  // Both boundary steps must make real progress except at the ends of the text, or a caller
  // looping over them would hang. The word jumps below may stay in place.
  Pruefe(p == n || Wortgrenzen::NaechsteGrenze(t, p) > p);
  Pruefe(p == 0 || Wortgrenzen::VorigeGrenze(t, p) < p);
  Pruefe(Wortgrenzen::NaechstesWort(t, p) >= p && Wortgrenzen::VorigesWort(t, p) <= p);
  const auto [a, e] = Wortgrenzen::WortBei(t, p);
  Pruefe(0 <= a && a <= e && e <= n);
}

// Separate \r and \n pieces can join or split a pair at the edge of an edit, and the empty piece
// turns a replacement into a deletion.
const std::u16string kStuecke[] = {u"",   u"\r",      u"\n",         u"\r\n",  u"x",
                                   u"\t", u"e\u0301", u"\U0001F600", u"ab\ncd"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  // Bytes 5 and 1 ask for 5 + 256 = 261 bytes of text; an input of 100 bytes yields only 98, and
  // no commands follow.
  const std::size_t textLaenge = std::min<std::size_t>(groesse - 2, daten[0] | (daten[1] << 8));
  const std::string_view roh(reinterpret_cast<const char*>(daten) + 2, textLaenge);
  CodeDokument d(velmor::base::Utf8ZuUtf16(roh));
  PruefeTabelle(d);

  // Der Verlauf als ganze Textstände; nur Ersetzungen, die nie mit Nachbarn verschmelzen.
  std::vector<std::u16string> verlauf{d.Text()};
  std::size_t stand = 0;
  // Cuts off the undone states before appending, as a new edit ends what can be redone. At most
  // 101 states remain, the current one and 100 to go back to; when the oldest falls out, stand
  // moves down with it.
  auto neuerStand = [&] {
    verlauf.resize(stand + 1);
    verlauf.push_back(d.Text());
    ++stand;
    if (verlauf.size() > 101) {
      verlauf.erase(verlauf.begin());
      --stand;
    }
  };

  for (std::size_t i = 2 + textLaenge; i + 4 <= groesse; i += 4) {
    const int n = d.Puffer().Laenge();
    // Scales the byte to the text, so 255 reaches the end: with n = 10, byte 128 gives 1280 / 255
    // = 5.
    const int a = n == 0 ? 0 : daten[i + 1] * n / 255;
    const int e = std::min(n, a + daten[i + 2] % 8);
    const std::u16string& stueck = kStuecke[daten[i + 3] % std::size(kStuecke)];
    switch (daten[i] % 6) {
      case 0:
        if (d.Ersetze(a, e, stueck))
          neuerStand();
        break;
      case 1: {
        const int b = std::min(n, e + daten[i + 3] % 5);
        // The edits are deliberately out of order and touch at e and b without overlapping, which
        // must still be accepted.
        const std::vector<CodeErsetzung> mehrere{{b, b, stueck}, {a, e, u"_"}, {e, b, u""}};
        const auto vorher = d.Puffer().SchrittAnzahl();
        const auto version = d.Puffer().Version();
        Pruefe(d.ErsetzeMehrere(mehrere));
        if (d.Puffer().Version() != version) {
          // All three edits may add one step at most, because the history records a single state
          // for them.
          Pruefe(d.Puffer().SchrittAnzahl() <= vorher + 1);
          neuerStand();
        }
        break;
      }
      case 2:
        // The result is compared before stand moves; at the oldest state the call must return
        // false and leave the text alone.
        Pruefe(d.Puffer().Rueckgaengig() == (stand > 0));
        if (stand > 0)
          --stand;
        Pruefe(d.Text() == verlauf[stand]);
        break;
      case 3:
        Pruefe(d.Puffer().Wiederholen() == (stand + 1 < verlauf.size()));
        if (stand + 1 < verlauf.size())
          ++stand;
        Pruefe(d.Text() == verlauf[stand]);
        break;
      case 4:
        // Eine überlappende Menge wird verweigert und ändert nichts.
        if (e - a >= 2) {
          // At least two units are needed here: with one, the second range would be empty at e and
          // merely touch the first.
          const auto version = d.Puffer().Version();
          Pruefe(!d.ErsetzeMehrere(std::vector<CodeErsetzung>{{a, e, u"1"}, {a + 1, e, u"2"}}));
          Pruefe(d.Puffer().Version() == version);
        }
        break;
      default:
        PruefeStelle(d, a);
        break;
    }
    PruefeTabelle(d);
    Pruefe(d.Puffer().Anker() >= 0 && d.Puffer().Caret() <= d.Puffer().Laenge());
  }
  return 0;
}
