// Die schnellen Wege des bidirektionalen Algorithmus gegen ihre einfache Form: die Klassen der
// Basisebene aus dem Feld gegen die Suche in den Läufen für jeden Codepunkt, und die Felder, die ein
// Thread von Aufruf zu Aufruf behält, gegen frische in einem neuen Thread für jeden Text (kurze und
// lange gemischte Texte, auch über der Grenze, ab der die Felder zurückgegeben werden).

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "base/Zufallsfolge.h"
#include "text/BidiAlgorithm.h"
#include "text/UnicodeLaufTabellen.h"

namespace velmor::text {
namespace {

TEST(BidiWege, KlassenGleichDerSucheInDenLaeufen) {
  const Lauftabelle laeufe(tabellen::kBidiKlassen, 1);
  for (std::int64_t cp = -2; cp <= 0x110001; ++cp)
    ASSERT_EQ(BidiClassTable::Of(cp), static_cast<BidiClass>(laeufe.Wert(cp))) << cp;
}

std::vector<std::int32_t> Text(base::Zufallsfolge& z, std::size_t laenge) {
  // Zeichen aller Klassen: Latein, Hebräisch, Arabisch, Ziffern beider Art, Trenner, Klammern,
  // Leerraum, Absatz- und Segmenttrenner, Einbettungen, Überschreibungen, Isolate, Marken.
  static const std::int32_t zeichen[] = {
      'a',    'Z',    0x05D0, 0x0627, '1',    0x0661, '+',    '-',    ',',    '.',    '%',    '(',
      ')',    '[',    ']',    0x3008, 0x3009, ' ',    '\t',   0x2029, 0x000A, 0x202A, 0x202B, 0x202C,
      0x202D, 0x202E, 0x2066, 0x2067, 0x2068, 0x2069, 0x200E, 0x200F, 0x064B, 0x0300, 0x00AD, '!'};
  std::vector<std::int32_t> t(laenge);
  for (auto& c : t)
    c = zeichen[z.Naechste() % (sizeof zeichen / sizeof *zeichen)];
  return t;
}

TEST(BidiWege, BehalteneFelderGleichFrischen) {
  base::Zufallsfolge z(7102);
  std::vector<std::vector<std::int32_t>> texte;
  for (int i = 0; i < 400; ++i)
    texte.push_back(Text(z, i % 50 == 0 ? 70000 + z.Naechste() % 1000 : z.Naechste() % 60));
  std::vector<int> ebenen;
  for (std::size_t i = 0; i < texte.size(); ++i)
    ebenen.push_back(int(z.Naechste() % 3) - 1);
  // Hier nacheinander, mit den Feldern dieses Threads.
  std::vector<BidiResult> nacheinander;
  for (std::size_t i = 0; i < texte.size(); ++i)
    nacheinander.push_back(BidiAlgorithm::Resolve(texte[i], ebenen[i]));
  for (std::size_t i = 0; i < texte.size(); ++i) {
    BidiResult frisch;
    std::thread([&] { frisch = BidiAlgorithm::Resolve(texte[i], ebenen[i]); }).join();
    ASSERT_EQ(nacheinander[i], frisch) << "Text " << i;
  }
}

}  // namespace
}  // namespace velmor::text
