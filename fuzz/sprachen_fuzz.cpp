// Die eingebauten Sprachen über fremden Zeilen in beliebigen Anfangszuständen: die Abschnitte
// jeder Zeile sind aufsteigend, überlappen nicht, sind nicht leer und enden in der Zeile; die
// Sprache hängt nur an; dieselbe Zeile im selben Zustand gibt dasselbe; der Endzustand einer Zeile
// ist der Anfang der nächsten, und aus einem Zustand, den die Sprache selbst vergibt, wird wieder
// einer, den sie vergibt.
//
// Die Tafel der Dollar-Etiketten von SQL wächst nie über 4096. Dazu die Faltbereiche von SQL über
// dem ganzen Text (gültige Zeilen, sortiert, ohne Wiederholung) und die Kontexte der Vorschläge von
// CSS und XML an einer beliebigen Stelle.
//
// Aufbau: ein Byte wählt die Sprache (0–12) oder eine der Prüfungen (13 Faltbereiche, 14 CSS, 15
// XML), vier Bytes sind der Anfangszustand (little-endian; für die Prüfungen Dialekt oder Stelle),
// der Rest ist der Text: Bytes unter 0x80 als ASCII, die übrigen als Zeichen aus einer kleinen
// Tafel (Surrogate, Leerraum ausserhalb von ASCII, Buchstaben); „\n“ trennt Zeilen.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace {

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;

constexpr char16_t kTafel[] = {0xD83D, 0xDE00, 0xDC00, 0x00A0, 0x3000, 0x2028, 0xFEFF, u'ä',
                               0x0301, 0x00DF, 0x4E2D, 0x0130, 0xFFFF, 0x0085, 0x200B, u'\t'};

// Vergibt die Sprache diesen Zustand selbst?
bool Eigen(int sprache, std::int32_t s) {
  const auto u = static_cast<std::uint32_t>(s);
  switch (sprache) {
    case 0:
      return s == 0 || s == 1 || s == 2 ||
             ((u & 0xFF) == 3 && (u >> 8) >= 3 && (u >> 8) <= CSharpSprache::kMaxRohAnfuehrer);
    case 1:
      return s == 0 || s == 1 || s == 2;
    case 2:
    case 3:
      return ((u & 0xFF) <= 2 && (u >> 8) == 0) || ((u & 0xFF) == 3 && (u >> 8) <= 65535);
    case 4:
      return s == 0 || s == 1;
    case 6:
      return (u & 0xFE) == 0 && (u >> 8) <= static_cast<std::uint32_t>(CssSprache::kMaxTiefe);
    case 7:
    case 8:
      return s >= 0 && s <= 5;
    case 9:
    case 10:
    case 11:
    case 12:
      switch (u & 0xFF) {
        case 0:
          return u == 0;
        case 1:
          return (u >> 8) >= 1 && (u >> 8) <= 65535;
        case 4:
          return (u >> 8) < SqlSprache::kMaxEtiketten;
        default:
          return (u & 0xFF) <= 7 && (u >> 8) == 0;
      }
    default:
      return s == 0;
  }
}

SqlSprache& Sql(std::uint32_t wahl) {
  const std::shared_ptr<SqlSprache>* alle[] = {&SqlSprache::Instanz(), &SqlSprache::PostgreSql(),
                                               &SqlSprache::MySql(), &SqlSprache::Sqlite()};
  return **alle[wahl % 4];
}

void Falten(std::uint32_t dialekt, const std::u16string& text) {
  const CodeDokument dokument(text);
  std::vector<CodeFaltbereich> bereiche;
  Sql(dialekt).Faltbereiche(&dokument, &bereiche);
  for (std::size_t i = 0; i < bereiche.size(); ++i) {
    const CodeFaltbereich& b = bereiche[i];
    Pruefe(b.ErsteZeile >= 0 && b.ErsteZeile < b.LetzteZeile && b.LetzteZeile < dokument.ZeilenAnzahl());
    if (i > 0) {
      const CodeFaltbereich& a = bereiche[i - 1];
      Pruefe(a.ErsteZeile < b.ErsteZeile || (a.ErsteZeile == b.ErsteZeile && a.LetzteZeile > b.LetzteZeile));
    }
  }
}

void Kontexte(bool css, std::int32_t stelle, const std::u16string& text) {
  const std::u16string_view t = text;
  if (css) {
    if (const auto k = CssSprache::WertKontext(t, stelle))
      Pruefe(std::all_of(k->begin(), k->end(), CssSprache::WortCss) &&
             t.find(*k) != std::u16string_view::npos);
    return;
  }
  if (const auto k = XmlSprache::AttributKontext(t, stelle))
    Pruefe(k->size() <= t.size());
  const std::int32_t s = XmlSprache::SchlusstagAnfang(t, stelle);
  Pruefe(s == -1 || (s >= 0 && static_cast<std::size_t>(s) + 1 < t.size() &&
                     t[static_cast<std::size_t>(s)] == u'<' && t[static_cast<std::size_t>(s) + 1] == u'/'));
  if (const auto e = XmlSprache::OffenesElement(t, stelle))
    Pruefe(!e->empty() && std::all_of(e->begin(), e->end(), XmlSprache::IstNameZeichen) &&
           t.find(*e) != std::u16string_view::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 5)
    return 0;
  const int wahl = daten[0] % 16;
  std::uint32_t roh = 0;
  std::memcpy(&roh, daten + 1, 4);
  std::int32_t zustand = static_cast<std::int32_t>(roh);

  std::vector<std::u16string> zeilen(1);
  std::u16string text;
  for (std::size_t i = 5; i < groesse; ++i) {
    const char16_t z = daten[i] < 0x80 ? static_cast<char16_t>(daten[i]) : kTafel[daten[i] % 16];
    text += z;
    if (daten[i] == '\n')
      zeilen.emplace_back();
    else
      zeilen.back() += z;
  }
  if (wahl == 13) {
    Falten(roh, text);
    return 0;
  }
  if (wahl >= 14) {
    Kontexte(wahl == 14, zustand, text);
    return 0;
  }
  ICodeSprache* const sprachen[] = {CSharpSprache::Instanz().get(),     JavaSprache::Instanz().get(),
                                    JavaScriptSprache::Instanz().get(), JavaScriptSprache::TypeScript().get(),
                                    JsonSprache::Instanz().get(),       YamlSprache::Instanz().get(),
                                    CssSprache::Instanz().get(),        XmlSprache::Instanz().get(),
                                    HtmlSprache::Instanz().get(),       SqlSprache::Instanz().get(),
                                    SqlSprache::PostgreSql().get(),     SqlSprache::MySql().get(),
                                    SqlSprache::Sqlite().get()};
  ICodeSprache& sprache = *sprachen[wahl];

  const CodeAbschnitt vorher{-7, 3, CodeArt::Makro};
  for (const std::u16string& zeile : zeilen) {
    std::vector<CodeAbschnitt> erste{vorher}, zweite;
    const std::int32_t ende = sprache.Zerlege(zeile, zustand, erste);
    Pruefe(!erste.empty() && erste[0] == vorher);
    std::int64_t bisher = 0;
    for (std::size_t k = 1; k < erste.size(); ++k) {
      const CodeAbschnitt& a = erste[k];
      Pruefe(a.Laenge >= 1 && a.Anfang >= bisher);
      Pruefe(static_cast<std::int64_t>(a.Anfang) + a.Laenge <= static_cast<std::int64_t>(zeile.size()));
      Pruefe(static_cast<std::uint8_t>(a.Art) < kCodeArten);
      bisher = static_cast<std::int64_t>(a.Anfang) + a.Laenge;
    }
    Pruefe(sprache.Zerlege(zeile, zustand, zweite) == ende);
    Pruefe(std::equal(zweite.begin(), zweite.end(), erste.begin() + 1, erste.end()));
    if (Eigen(wahl, zustand))
      Pruefe(Eigen(wahl, ende));
    zustand = ende;
  }
  Pruefe(SqlSprache::EtikettAnzahl() <= SqlSprache::kMaxEtiketten);
  return 0;
}
