// Die schnellen Wege des bidirektionalen Algorithmus gegen ihre einfache Form: die Klassen der
// Basisebene aus dem Feld gegen die Suche in den Läufen für jeden Codepunkt, die Felder, die ein
// Thread von Aufruf zu Aufruf behält, gegen frische in einem neuen Thread für jeden Text (kurze und
// lange gemischte Texte, auch über der Grenze, ab der die Felder zurückgegeben werden), und das
// ganze Ergebnis gegen die einfache Form aus BidiEinfach.h: auf zufälligen Texten aus Zeichen jeder
// Klasse, an den Grenzen (Einbettungen, Überschreibungen und Isolate bis über die tiefste Ebene,
// Klammern bis über ihren Stapel, Zahlen mit Trennern) und auf echtem Text aus den Wörterbüchern,
// je für alle drei Arten der Absatzebene.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "text/BidiAlgorithm.h"
#include "text/UnicodeLaufTabellen.h"
#include "text/tests/BidiEinfach.h"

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

using Zeichenfolge = std::vector<std::int32_t>;

std::size_t Zahl(base::Zufallsfolge& z, std::size_t n) {
  return static_cast<std::size_t>(z.Naechste() >> 33) % n;
}

// Vergleicht jeden Zeichenfolge unter allen drei Absatzebenen mit der einfachen Form; meldet den ersten
// Unterschied mit seinem Zeichenfolge.
void VergleicheAlle(const std::vector<Zeichenfolge>& texte, const char* art) {
  for (std::size_t i = 0; i < texte.size(); ++i)
    for (const int ebene : {-1, 0, 1}) {
      const BidiResult schnell = BidiAlgorithm::Resolve(texte[i], ebene);
      const BidiResult einfach = einfach::Resolve(texte[i], ebene);
      if (schnell == einfach)
        continue;
      std::string text;
      for (std::size_t k = 0; k < texte[i].size() && k < 200; ++k)
        text += " " + std::to_string(texte[i][k]);
      FAIL() << art << " " << i << ", Absatzebene " << ebene << ", Länge " << texte[i].size() << ":" << text;
    }
}

// Zeichen jeder Klasse, mehrere je Klasse, dazu Klammern (auch die kanonisch gleichen und die über
// Kreuz gepaarten), Zeichen jenseits der Basisebene und Werte außerhalb von Unicode.
const std::int32_t kVorrat[] = {
    'a',    'Z',     0x10000, 0x200E, 0x05D0, 0x10800, 0x200F, 0x0627,  0x0710, 0x061C,  '1',     '9',
    0x06F1, 0x1D7CE, '+',     '-',    '%',    '$',     '#',    0x00B0,  0x0661, 0x0600,  ',',     '.',
    ':',    '/',     0x00A0,  0x064B, 0x0300, 0x20D0,  0x00AD, 0x200B,  0x200D, 0xE0001, 0x2029,  0x000A,
    0x001C, '\t',    0x001F,  ' ',    0x2028, '!',     '"',    0x1F600, '(',    ')',     '[',     ']',
    '{',    '}',     0x2329,  0x232A, 0x3008, 0x3009,  0x298D, 0x2990,  0x298F, 0x298E,  0xFF08,  0xFF09,
    0x202A, 0x202B,  0x202C,  0x202D, 0x202E, 0x2066,  0x2067, 0x2068,  0x2069, -1,      0x110000};

TEST(BidiWege, VorratHatJedeKlasse) {
  std::vector<bool> da(23);
  for (const std::int32_t c : kVorrat)
    da[static_cast<std::size_t>(BidiClassTable::Of(c))] = true;
  for (std::size_t k = 0; k < da.size(); ++k)
    EXPECT_TRUE(da[k]) << "Klasse " << k;
}

TEST(BidiWege, GleichDerEinfachenFormAufZufall) {
  base::Zufallsfolge z(80);
  constexpr std::size_t n = sizeof kVorrat / sizeof *kVorrat;
  std::vector<Zeichenfolge> texte;
  for (int i = 0; i < 10000; ++i) {
    // Jeder zweite Zeichenfolge aus wenigen Zeichen: lange Folgen gleicher Klassen, seltene Klassen allein.
    std::vector<std::int32_t> auswahl;
    if (i % 2 == 0) {
      for (std::size_t a = 1 + Zahl(z, 5); a > 0; --a)
        auswahl.push_back(kVorrat[Zahl(z, n)]);
    } else {
      auswahl.assign(kVorrat, kVorrat + n);
    }
    Zeichenfolge t(Zahl(z, 70));
    for (auto& c : t)
      c = auswahl[Zahl(z, auswahl.size())];
    texte.push_back(std::move(t));
  }
  VergleicheAlle(texte, "Zufallstext");
}

// Ein Stück aus dem Vorrat.
void Streue(base::Zufallsfolge& z, Zeichenfolge& t, std::size_t laenge) {
  for (; laenge > 0; --laenge)
    t.push_back(kVorrat[Zahl(z, sizeof kVorrat / sizeof *kVorrat)]);
}

TEST(BidiWege, GleichDerEinfachenFormAnDenGrenzen) {
  base::Zufallsfolge z(125);
  std::vector<Zeichenfolge> texte;
  // Einbettungen, Überschreibungen und Isolate bis über die tiefste Ebene, dann wieder zu.
  const std::int32_t oeffner[] = {0x202A, 0x202B, 0x202D, 0x202E, 0x2066, 0x2067, 0x2068};
  for (int i = 0; i < 300; ++i) {
    Zeichenfolge t;
    const std::size_t tiefe = 110 + Zahl(z, 30);
    const std::size_t arten = 1 + Zahl(z, 7);
    for (std::size_t d = 0; d < tiefe; ++d) {
      t.push_back(oeffner[Zahl(z, arten)]);
      if (Zahl(z, 4) == 0)
        Streue(z, t, 1 + Zahl(z, 3));
    }
    Streue(z, t, Zahl(z, 10));
    for (std::size_t d = Zahl(z, tiefe + 10); d > 0; --d) {
      t.push_back(Zahl(z, 2) ? 0x202C : 0x2069);
      if (Zahl(z, 3) == 0)
        Streue(z, t, 1 + Zahl(z, 3));
    }
    texte.push_back(std::move(t));
  }
  // Klammern bis über ihren Stapel (kKlammerStapel offene), verschachtelt und gemischt, mit Marken dahinter
  // und starken Zeichen dazwischen.
  const std::int32_t klammern[][2] = {{'(', ')'},       {'[', ']'},       {'{', '}'},       {0x2329, 0x3009},
                                      {0x3008, 0x232A}, {0x298D, 0x2990}, {0x298F, 0x298E}, {0xFF08, 0xFF09}};
  const std::int32_t inhalt[] = {'a', 0x05D0, 0x0627, '1', 0x0661, ' ', '!', 0x0300, 0x064B, 0x2067, 0x2069};
  for (int i = 0; i < 600; ++i) {
    Zeichenfolge t;
    std::vector<std::int32_t> offen;
    const std::size_t tiefe = i % 3 == 0 ? 60 + Zahl(z, 8) : 1 + Zahl(z, 6);
    if (i % 3 == 0) {
      // Erst tief hinein, dann gemischt weiter.
      for (std::size_t d = 0; d < tiefe; ++d) {
        const auto& paar = klammern[Zahl(z, 8)];
        t.push_back(paar[0]);
        offen.push_back(paar[1]);
        if (Zahl(z, 8) == 0)
          t.push_back(inhalt[Zahl(z, 5)]);
      }
    }
    for (std::size_t schritte = 2 * tiefe + Zahl(z, 20); schritte > 0; --schritte) {
      const std::size_t was = Zahl(z, 10);
      if (was < 3 && offen.size() < tiefe) {
        const auto& paar = klammern[Zahl(z, 8)];
        t.push_back(paar[0]);
        offen.push_back(paar[1]);
      } else if (was < 6 && !offen.empty()) {
        t.push_back(Zahl(z, 8) ? offen.back() : klammern[Zahl(z, 8)][1]);
        offen.pop_back();
      } else {
        t.push_back(inhalt[Zahl(z, sizeof inhalt / sizeof *inhalt)]);
      }
    }
    texte.push_back(std::move(t));
  }
  // Zahlen mit Trennern und Zeichen davor und danach: W2 bis W7 in allen Nachbarschaften.
  const std::int32_t zahlen[] = {'1',    '2', 0x0661, 0x06F1, '+',    '-',    ',', '.',
                                 ':',    '%', '$',    0x00B0, 0x064B, 0x00AD, 'a', 0x05D0,
                                 0x0627, ' ', '(',    ')',    0x2066, 0x2069};
  for (int i = 0; i < 3000; ++i) {
    Zeichenfolge t(1 + Zahl(z, 24));
    for (auto& c : t)
      c = zahlen[Zahl(z, sizeof zahlen / sizeof *zahlen)];
    texte.push_back(std::move(t));
  }
  VergleicheAlle(texte, "Grenztext");
}

// Wörter eines Hunspell-Wörterbuchs von Debian (ohne Zählzeile, ohne Affixmarken; jedes zehnte).
std::vector<Zeichenfolge> Woerterbuch(const std::string& name) {
  std::ifstream ein("/usr/share/hunspell/" + name + ".dic");
  std::vector<Zeichenfolge> woerter;
  std::string zeile;
  std::getline(ein, zeile);
  for (int i = 0; std::getline(ein, zeile); ++i) {
    zeile = zeile.substr(0, zeile.find_first_of("/\t "));
    if (i % 10 != 0 || zeile.empty() || zeile[0] == ':')
      continue;
    Zeichenfolge w;
    for (std::size_t p = 0; p < zeile.size();)
      w.push_back(static_cast<std::int32_t>(base::LiesCodepunkt(zeile, p)));
    woerter.push_back(std::move(w));
  }
  return woerter;
}

TEST(BidiWege, GleichDerEinfachenFormAufEchtemText) {
  std::vector<std::vector<Zeichenfolge>> sprachen;
  for (const char* name : {"he_IL", "ar", "ru_RU", "en_US"}) {
    sprachen.push_back(Woerterbuch(name));
    if (sprachen.back().empty())
      GTEST_SKIP() << name << ".dic fehlt (Pakete hunspell-he, hunspell-ar, hunspell-ru, hunspell-en-us).";
  }
  // Zwischen den Wörtern Leerraum, Satzzeichen, Zahlen mit Trennern, Klammern, Anführungszeichen,
  // selten Richtungsmarken, Isolate und Einbettungen.
  const char32_t* const zwischen[] = {
      U" ",      U" ",      U" ",       U", ",      U". ",     U": ",     U"! ",
      U"? ",     U" - ",    U" (",      U") ",      U" [",     U"] ",     U" \"",
      U"\" ",    U" 12 ",   U" 3.5 ",   U" 1,000 ", U" -7% ",  U" $20 ",  U" \u0661\u0662 ",
      U"\u200F", U"\u200E", U" \u2067", U"\u2069 ", U"\u202B", U"\u202C", U"\t"};
  base::Zufallsfolge z(2026);
  const auto wort = [&](Zeichenfolge& t, std::size_t haupt) {
    const auto& liste = sprachen[Zahl(z, 4) == 0 ? Zahl(z, sprachen.size()) : haupt];
    const Zeichenfolge& w = liste[Zahl(z, liste.size())];
    t.insert(t.end(), w.begin(), w.end());
    for (const char32_t* c = zwischen[Zahl(z, sizeof zwischen / sizeof *zwischen)]; *c; ++c)
      t.push_back(static_cast<std::int32_t>(*c));
  };
  std::vector<Zeichenfolge> texte;
  for (int i = 0; i < 4000; ++i) {
    const std::size_t haupt = Zahl(z, sprachen.size());
    const std::size_t laenge = 3 + Zahl(z, 38);
    Zeichenfolge t;
    while (t.size() < laenge)
      wort(t, haupt);
    t.resize(laenge);
    texte.push_back(std::move(t));
  }
  // Absätze, einer über der Grenze, ab der ein Thread seine Felder zurückgibt.
  for (const std::size_t laenge : {2000, 20000, 70000}) {
    Zeichenfolge t;
    while (t.size() < laenge)
      wort(t, Zahl(z, sprachen.size()));
    texte.push_back(std::move(t));
  }
  VergleicheAlle(texte, "Wörtertext");
}

}  // namespace
}  // namespace velmor::text
