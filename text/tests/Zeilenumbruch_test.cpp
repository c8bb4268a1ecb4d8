#include "text/Zeilenumbruch.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::text {
namespace {

TEST(Zeilenumbruch, Klassen) {
  struct Fall {
    std::int32_t vorher, aktuell, naechster;
    Umbruch soll;
  };
  const Umbruch K = Umbruch::Keiner, E = Umbruch::Erlaubt, P = Umbruch::Pflicht;
  const std::vector<Fall> faelle = {
      {'a', ' ', 'b', E},       {'a', 'b', 'c', K},
      {'a', '-', 'b', E},  // Bindestrich zwischen Buchstaben
      {'a', '-', '1', K},       {'1', '-', 'a', K},
      {-1, '-', 'a', K},        {U'ä', 0x2010, U'ö', E},
      {U'x', 0x2013, U'я', E},  {'(', 'a', 'b', K},
      {' ', '(', 'a', K},                            // nach öffnender Klammer nie
      {'a', 'b', ')', K},       {'a', ' ', ')', K},  // vor schliessender nie, auch nach Leerraum
      {'a', ' ', ' ', K},       {'a', 0x200B, 'b', E},
      {'a', 'b', 0x0301, K},  // vor einer Marke nicht
      {'a', 0x200D, 'b', K},    {'a', 'b', 0x200D, K},
      {'a', 0x200D, 0x4E00, K}, {0x4E00, 0x4E8C, 0x4E09, E},
      {'a', 'b', 0x4E00, E},    {0x4E00, 0x3002, 'a', K},  // 。 nach dem Ideogramm
      {'a', 0x0D, 0x0A, K},     {'a', 0x0D, 'b', P},
      {'a', 0x0A, 'b', P},      {'a', 0x2028, 'b', P},
      {'a', 0x2029, 'b', P},    {'a', 'b', 0x0A, K},
      {'a', 0x00A0, 'b', K},  // geschütztes Leerzeichen
      {'a', 0x2007, 'b', K},    {'a', 0x3000, 'b', E},
      {'a', 'b', 0x1F3FB, K},                           // Hautton
      {'a', 0x00AD, 'b', E},    {'a', 0x00AD, ')', K},  // weiches Trennzeichen
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(Zeilenumbruch::Regel(f.vorher, f.aktuell, f.naechster), f.soll)
        << std::hex << f.vorher << " " << f.aktuell << " " << f.naechster;
}

TEST(Zeilenumbruch, ZeichenklassenAnIhrenGrenzen) {
  EXPECT_TRUE(Zeilenumbruch::IstLeerraum(0x2006));
  EXPECT_FALSE(Zeilenumbruch::IstLeerraum(0x2007));
  EXPECT_TRUE(Zeilenumbruch::IstLeerraum(0x2008));
  EXPECT_FALSE(Zeilenumbruch::IstLeerraum(0x0A));
  EXPECT_TRUE(Zeilenumbruch::IstBuchstabe(U'ß'));
  EXPECT_FALSE(Zeilenumbruch::IstBuchstabe(0xD800));
  EXPECT_FALSE(Zeilenumbruch::IstBuchstabe(0x110000));
  EXPECT_FALSE(Zeilenumbruch::IstBuchstabe('1'));
  EXPECT_TRUE(Zeilenumbruch::IstKombinierend(0x0903));  // Mc
  EXPECT_TRUE(Zeilenumbruch::IstKombinierend(0x20DD));  // Me
  EXPECT_FALSE(Zeilenumbruch::IstKombinierend(-5));
  EXPECT_TRUE(Zeilenumbruch::IstIdeogramm(0xAC00));
  EXPECT_TRUE(Zeilenumbruch::IstIdeogramm(0x3FFFF));
  EXPECT_FALSE(Zeilenumbruch::IstIdeogramm(0xD7A4));
  EXPECT_TRUE(Zeilenumbruch::IstSchliessend(0xFF63));
  EXPECT_TRUE(Zeilenumbruch::IstOeffnend(0xFF62));
}

TEST(Zeilenumbruch, BestimmeGanzerText) {
  const std::vector<std::int32_t> text = {'a', 0x0D, 0x0A, 'b', ' ', 'c'};
  std::vector<Umbruch> nach(text.size());
  Zeilenumbruch::Bestimme(text, nach);
  // CR LF ist ein Pflichtumbruch, nach dem LF; der letzte Codepunkt muss enden.
  EXPECT_EQ(nach, (std::vector<Umbruch>{Umbruch::Keiner, Umbruch::Keiner, Umbruch::Pflicht, Umbruch::Keiner,
                                        Umbruch::Erlaubt, Umbruch::Pflicht}));
  std::vector<Umbruch> kurz(text.size() - 1);
  try {
    Zeilenumbruch::Bestimme(text, kurz);
    ADD_FAILURE();
  } catch (const base::ArgumentFehler& e) {
    EXPECT_EQ(e.Parameter(), "nach");
    EXPECT_STREQ(e.what(), "Der Ergebnispuffer ist kürzer als der Text.");
  }
  Zeilenumbruch::Bestimme({}, {});
}

// Echter Text für die Vergleiche: die Lizenztexte von base-files und die mehrsprachigen
// Beispiele der Compose-Tabelle von libx11-data; fehlende Dateien fallen weg.
std::vector<std::int32_t> EchterText() {
  std::vector<std::int32_t> cp;
  for (const char* pfad : {"/usr/share/common-licenses/GPL-3", "/usr/share/common-licenses/Apache-2.0",
                           "/usr/share/X11/locale/en_US.UTF-8/Compose"}) {
    std::ifstream ein(pfad, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    for (std::size_t pos = 0; pos < text.size();)
      cp.push_back(static_cast<std::int32_t>(base::LiesCodepunkt(text, pos)));
  }
  return cp;
}

// Bestimme wie die Regel an jeder Stelle: alle Paare von ASCII-Zeichen, Codepunkte vor einem
// Bindestrich und zwischen ASCII-Nachbarn, und echter Text.
TEST(Zeilenumbruch, BestimmeWieDieRegelAnJederStelle) {
  const auto abweichungen = [](const std::vector<std::int32_t>& cp) {
    std::vector<Umbruch> nach(cp.size());
    Zeilenumbruch::Bestimme(cp, nach);
    std::size_t zahl = 0;
    for (std::size_t i = 0; i < cp.size(); ++i) {
      const Umbruch soll = i + 1 == cp.size()
                               ? Umbruch::Pflicht
                               : Zeilenumbruch::Regel(i == 0 ? -1 : cp[i - 1], cp[i], cp[i + 1]);
      if (nach[i] != soll && zahl++ == 0)
        ADD_FAILURE() << "an " << i << ": " << cp[i] << " vor " << (i + 1 < cp.size() ? cp[i + 1] : -1);
    }
    return zahl;
  };
  // Jedes Paar von ASCII-Zeichen hintereinander (und damit auch jedes über die Paargrenzen).
  std::vector<std::int32_t> ascii;
  for (std::int32_t a = 0; a < 128; ++a)
    for (std::int32_t b = 0; b < 128; ++b)
      ascii.insert(ascii.end(), {a, b});
  EXPECT_EQ(abweichungen(ascii), 0u);
  // Jeder Codepunkt vor einem Bindestrich zwischen ASCII und neben Leerraum und Klammern; über
  // U+2FFFF nur die Grenzen des Bereichs.
  std::vector<std::int32_t> jeder;
  const auto fuege = [&](std::int32_t c) {
    jeder.insert(jeder.end(), {c, '-', 'a', c, '-', '1', ' ', c, '(', c});
  };
  for (std::int32_t c = -2; c < 0x30000; ++c)
    fuege(c);
  for (const std::int32_t c : {0x10FFFF, 0x110000, 0x7FFFFFFF})
    fuege(c);
  EXPECT_EQ(abweichungen(jeder), 0u);
  const auto echt = EchterText();
  EXPECT_EQ(abweichungen(echt), 0u);
  // Kurze Texte: leer, ein Zeichen, Anfang mit Bindestrich.
  for (const std::vector<std::int32_t>& kurz :
       std::vector<std::vector<std::int32_t>>{{}, {'a'}, {'-', 'a'}, {'\r', '\n'}})
    EXPECT_EQ(abweichungen(kurz), 0u);
}

}  // namespace
}  // namespace velmor::text
