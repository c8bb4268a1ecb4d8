#include "base/Unicode.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace velmor::base {
namespace {

constexpr char32_t kLetzter = 0x10FFFF;

std::string Hex(char32_t cp) {
  char puffer[16];
  std::snprintf(puffer, sizeof puffer, "U+%04X", static_cast<unsigned>(cp));
  return puffer;
}

TEST(Unicode, VersionIst17) {
  EXPECT_EQ(UnicodeVersion(), "17.0.0");
}

// Je Kategorie mindestens ein Zeichen, dazu die Ränder der Tabellen und Zeichen, die es erst
// seit 17.0 gibt oder die dort ihre Kategorie geändert haben.
TEST(Unicode, KategorieBekannterZeichen) {
  struct Fall {
    char32_t cp;
    std::string_view kuerzel;
  };
  const Fall faelle[] = {
      {U'A', "Lu"},
      {U'a', "Ll"},
      {0x01C5, "Lt"},
      {0x02B0, "Lm"},
      {0x05D0, "Lo"},
      {0x0300, "Mn"},
      {0x0903, "Mc"},
      {0x20DD, "Me"},
      {U'0', "Nd"},
      {0x0660, "Nd"},
      {0x2160, "Nl"},
      {0x00B2, "No"},
      {U'_', "Pc"},
      {U'-', "Pd"},
      {U'(', "Ps"},
      {U')', "Pe"},
      {0x00AB, "Pi"},
      {0x00BB, "Pf"},
      {U'!', "Po"},
      {U'+', "Sm"},
      {U'$', "Sc"},
      {U'^', "Sk"},
      {0x00A9, "So"},
      {0x1F600, "So"},
      {0x00A0, "Zs"},
      {0x2028, "Zl"},
      {0x2029, "Zp"},
      {0x0085, "Cc"},
      {0x0000, "Cc"},
      {0x00AD, "Cf"},
      {0x200B, "Cf"},
      {0xE0001, "Cf"},
      {0xD800, "Cs"},
      {0xDFFF, "Cs"},
      {0xE000, "Co"},
      {0xF0000, "Co"},
      {0x10FFFD, "Co"},
      {0x0378, "Cn"},
      {0xFFFF, "Cn"},
      {0xFFFFE, "Cn"},
      {0x10FFFF, "Cn"},
      {0x4E00, "Lo"},
      {0x9FFF, "Lo"},
      {0xE01EF, "Mn"},
      // Neu in 17.0: Saudi-Riyal-Zeichen, Beria Erfe, Sidetic, Tolong Siki, Tai Yo, CJK-Erweiterung J.
      {0x20C1, "Sc"},
      {0x16EA0, "Lu"},
      {0x16EBB, "Ll"},
      {0x10940, "Lo"},
      {0x11DB0, "Lo"},
      {0x1E6C0, "Lo"},
      {0x323B0, "Lo"},
      {0xA7D2, "Lu"},
      {0x0295, "Lo"},  // bis 16.0 Ll
      // Jenseits des Coderaums.
      {0x110000, "Cn"},
      {0xFFFFFFFF, "Cn"},
  };
  std::array<bool, kAnzahlAllgemeinkategorien> gesehen{};
  for (const auto& f : faelle) {
    const auto k = KategorieVon(f.cp);
    EXPECT_EQ(Kuerzel(k), f.kuerzel) << Hex(f.cp);
    gesehen[static_cast<std::size_t>(k)] = true;
  }
  for (std::size_t i = 0; i < kAnzahlAllgemeinkategorien; ++i) {
    EXPECT_TRUE(gesehen[i]) << Kuerzel(static_cast<Allgemeinkategorie>(i));
  }
}

// Zeichen je Kategorie über den ganzen Coderaum: ein falscher Wert irgendwo in den Tabellen
// verschiebt zwei Zählungen, auch dort, wo keine Stichprobe hinsieht.
TEST(Unicode, ZeichenJeKategorie) {
  struct Fall {
    std::string_view kuerzel;
    int anzahl;
  };
  const Fall faelle[kAnzahlAllgemeinkategorien] = {
      {"Cn", 814730}, {"Lu", 1886}, {"Ll", 2283}, {"Lt", 31},  {"Lm", 410},  {"Lo", 141062},
      {"Mn", 2059},   {"Mc", 471},  {"Me", 13},   {"Nd", 770}, {"Nl", 239},  {"No", 915},
      {"Pc", 10},     {"Pd", 27},   {"Ps", 79},   {"Pe", 77},  {"Pi", 12},   {"Pf", 10},
      {"Po", 641},    {"Sm", 960},  {"Sc", 64},   {"Sk", 125}, {"So", 7468}, {"Zs", 17},
      {"Zl", 1},      {"Zp", 1},    {"Cc", 65},   {"Cf", 170}, {"Cs", 2048}, {"Co", 137468},
  };
  std::array<int, kAnzahlAllgemeinkategorien> gezaehlt{};
  for (char32_t cp = 0; cp <= kLetzter; ++cp)
    ++gezaehlt[static_cast<std::size_t>(KategorieVon(cp))];
  for (std::size_t i = 0; i < kAnzahlAllgemeinkategorien; ++i) {
    EXPECT_EQ(Kuerzel(static_cast<Allgemeinkategorie>(i)), faelle[i].kuerzel);
    EXPECT_EQ(gezaehlt[i], faelle[i].anzahl) << faelle[i].kuerzel;
  }
}

TEST(Unicode, HilfenNachKategorie) {
  struct Fall {
    char32_t cp;
    bool buchstabe, ziffer, marke, satzzeichen, zugewiesen;
  };
  const Fall faelle[] = {
      {U'x', true, false, false, false, true},       {0x01C5, true, false, false, false, true},
      {0x0669, false, true, false, false, true},     {0x2160, false, false, false, false, true},
      {0x0301, false, false, true, false, true},     {0x0903, false, false, true, false, true},
      {U'«', false, false, false, true, true},       {U'$', false, false, false, false, true},
      {0x0378, false, false, false, false, false},   {0xD800, false, false, false, false, true},
      {0x110000, false, false, false, false, false},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(IstBuchstabe(f.cp), f.buchstabe) << Hex(f.cp);
    EXPECT_EQ(IstZiffer(f.cp), f.ziffer) << Hex(f.cp);
    EXPECT_EQ(IstMarke(f.cp), f.marke) << Hex(f.cp);
    EXPECT_EQ(IstSatzzeichen(f.cp), f.satzzeichen) << Hex(f.cp);
    EXPECT_EQ(IstZugewiesen(f.cp), f.zugewiesen) << Hex(f.cp);
  }
}

// White_Space ist klein und stabil: die ganze Menge statt Stichproben. U+200B, U+2060 und
// U+FEFF sind Formatzeichen, kein Leerraum.
TEST(Unicode, LeerraumIstGenauWhiteSpace) {
  std::vector<char32_t> erwartet = {0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x20, 0x85, 0xA0, 0x1680};
  for (char32_t cp = 0x2000; cp <= 0x200A; ++cp)
    erwartet.push_back(cp);
  for (char32_t cp : {U'\u2028', U'\u2029', U'\u202F', U'\u205F', U'\u3000'})
    erwartet.push_back(cp);
  std::vector<char32_t> gefunden;
  for (char32_t cp = 0; cp <= kLetzter; ++cp) {
    if (IstLeerraum(cp))
      gefunden.push_back(cp);
  }
  EXPECT_EQ(gefunden, erwartet);
  EXPECT_FALSE(IstLeerraum(0x110000));
  EXPECT_FALSE(IstLeerraum(0xFFFFFFFF));
}

TEST(Unicode, EinfacheFallabbildungJeCodepunkt) {
  struct Fall {
    char32_t cp, klein, gross, titel;
  };
  const Fall faelle[] = {
      {U'A', U'a', U'A', U'A'},
      {U'a', U'a', U'A', U'A'},
      {U'1', U'1', U'1', U'1'},
      {U'ä', U'ä', U'Ä', U'Ä'},
      {U'Ä', U'ä', U'Ä', U'Ä'},
      {0x01C4, 0x01C6, 0x01C4, 0x01C5},  // DŽ
      {0x01C5, 0x01C6, 0x01C4, 0x01C5},  // Dž: eigener Titelbuchstabe
      {0x01C6, 0x01C6, 0x01C4, 0x01C5},  // dž
      {0x0130, 0x0069, 0x0130, 0x0130},  // İ: einfach nur i, ohne U+0307
      {0x0131, 0x0131, U'I', U'I'},      // ı
      {U'ß', U'ß', U'ß', U'ß'},          // SS gibt es nur in der vollen Abbildung
      {0x1E9E, U'ß', 0x1E9E, 0x1E9E},    // ẞ
      {0x03A3, 0x03C3, 0x03A3, 0x03A3},  // Σ wird σ, nie ς
      {0x03C2, 0x03C2, 0x03A3, 0x03A3},  // ς
      {0x0345, 0x0345, 0x0399, 0x0399},  // Ypogegrammeni
      {0x1F88, 0x1F80, 0x1F88, 0x1F88},  // ᾈ: leeres Titelfeld, leere Großschreibung
      {0x0390, 0x0390, 0x0390, 0x0390},  // ΐ: nur voll abbildbar
      {0x212A, U'k', 0x212A, 0x212A},    // Kelvin
      {0x023F, 0x023F, 0x2C7E, 0x2C7E},  // zwei Bytes zu drei
      {0x2C65, 0x2C65, 0x023A, 0x023A},  // drei Bytes zu zwei
      {0x10400, 0x10428, 0x10400, 0x10400},
      {0xFF21, 0xFF41, 0xFF21, 0xFF21},
      {0x16EA0, 0x16EBB, 0x16EA0, 0x16EA0},  // Beria Erfe, neu in 17.0
      {0xA7D3, 0xA7D3, 0xA7D2, 0xA7D2},      // Großbuchstabe erst seit 17.0
      {0xD800, 0xD800, 0xD800, 0xD800},
      {0x110000, 0x110000, 0x110000, 0x110000},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(KleinEinfach(f.cp), f.klein) << Hex(f.cp);
    EXPECT_EQ(GrossEinfach(f.cp), f.gross) << Hex(f.cp);
    EXPECT_EQ(TitelEinfach(f.cp), f.titel) << Hex(f.cp);
  }
}

// Falsche Abstände in einem Block treffen Zeichen, die keine Stichprobe nennt: Zählungen über den
// Coderaum und ein Ziel, das es geben muss.
TEST(Unicode, FallabbildungUeberDenCoderaum) {
  int klein = 0, gross = 0, titel = 0;
  for (char32_t cp = 0; cp <= kLetzter; ++cp) {
    const char32_t ziele[] = {KleinEinfach(cp), GrossEinfach(cp), TitelEinfach(cp)};
    klein += ziele[0] != cp;
    gross += ziele[1] != cp;
    titel += ziele[2] != cp;
    for (char32_t ziel : ziele) {
      if (ziel == cp)
        continue;
      const auto k = KategorieVon(ziel);
      ASSERT_TRUE(ziel <= kLetzter && k != Allgemeinkategorie::Cn && k != Allgemeinkategorie::Cs &&
                  k != Allgemeinkategorie::Co)
          << Hex(cp) << " -> " << Hex(ziel);
    }
    if (ziele[0] != cp) {
      EXPECT_NE(KategorieVon(ziele[0]), Allgemeinkategorie::Lu) << Hex(cp);
    }
  }
  EXPECT_EQ(klein, 1488);
  EXPECT_EQ(gross, 1505);
  EXPECT_EQ(titel, 1459);
}

TEST(Unicode, EinfacheFallabbildungVonText) {
  struct Fall {
    std::string_view text, klein, gross;
  };
  const Fall faelle[] = {
      {"", "", ""},
      {"Straße", "straße", "STRAßE"},
      {"ÄÖÜ äöü", "äöü äöü", "ÄÖÜ ÄÖÜ"},
      {"İstanbul", "istanbul", "İSTANBUL"},
      {"ΟΔΟΣ", "οδοσ", "ΟΔΟΣ"},  // kein Schluss-Sigma ohne Umgebung
      {"ǅemal", "ǆemal", "ǄEMAL"},
      {"ȿⱥ", "ȿⱥ", "ⱾȺ"},
      {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", "\xF0\x90\x90\x80"},  // Deseret, vier Bytes
      {"a\xFF"
       "b\xC3",
       "a\xEF\xBF\xBD"
       "b\xEF\xBF\xBD",
       "A\xEF\xBF\xBD"
       "B\xEF\xBF\xBD"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(KleinEinfach(f.text), f.klein) << f.text;
    EXPECT_EQ(GrossEinfach(f.text), f.gross) << f.text;
  }
}

}  // namespace
}  // namespace velmor::base
