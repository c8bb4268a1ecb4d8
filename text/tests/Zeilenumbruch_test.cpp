#include "text/Zeilenumbruch.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Fehler.h"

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

}  // namespace
}  // namespace velmor::text
