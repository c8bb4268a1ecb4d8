#include "base/Utf8Dekodierer.h"

#include <gtest/gtest.h>

#include <vector>

#include "base/Utf.h"
#include "base/Zufallsfolge.h"

namespace velmor::base {
namespace {

std::u16string DekodiereInStuecken(std::string_view text, const std::vector<std::size_t>& schnitte) {
  Utf8Dekodierer d;
  std::u16string aus;
  std::size_t von = 0;
  auto stueck = [&](std::size_t bis) {
    std::vector<char16_t> puffer(bis - von + 1);
    aus.append(puffer.data(), d.Dekodiere(text.substr(von, bis - von), puffer.data()));
    von = bis;
  };
  for (std::size_t s : schnitte)
    stueck(s);
  stueck(text.size());
  char16_t rest[1];
  aus.append(rest, d.Beende(rest));
  return aus;
}

// Jede Zerlegung in Stücke ergibt dasselbe wie die Umwandlung des ganzen Texts am Stück.
TEST(Utf8Dekodierer, StueckeErgebenDasselbeWieDerGanzeText) {
  Zufallsfolge zufall(63);
  const std::string bausteine[] = {"a",        "\xC3\xA4",     "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                   "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82",     "\xF4\x90\x80\x80",
                                   "\x80",     "\xF0\x9F\x98", "\xFF",         "\xE0\x9F\x80",
                                   "\x1B[1m",  "\xEF\xBF\xBD"};
  for (int runde = 0; runde < 2000; ++runde) {
    std::string text;
    const int teile = int(zufall.Naechste() >> 60) + 1;
    for (int i = 0; i < teile; ++i)
      text += bausteine[(zufall.Naechste() >> 33) % std::size(bausteine)];
    std::vector<std::size_t> schnitte;
    std::size_t stelle = 0;
    while (true) {
      stelle += (zufall.Naechste() >> 61);
      if (stelle >= text.size())
        break;
      schnitte.push_back(stelle);
    }
    ASSERT_EQ(DekodiereInStuecken(text, schnitte), Utf8ZuUtf16(text)) << text;
  }
}

TEST(Utf8Dekodierer, OffeneFolgeWartetAufDasNaechsteStueck) {
  Utf8Dekodierer d;
  char16_t puffer[8];
  EXPECT_EQ(d.Dekodiere("x\xE2\x82", puffer), 1u);
  EXPECT_TRUE(d.HatOffeneFolge());
  ASSERT_EQ(d.Dekodiere("\xAC", puffer), 1u);
  EXPECT_EQ(puffer[0], u'€');
  EXPECT_EQ(d.Dekodiere("\xF0\x9F\x98", puffer), 0u);
  ASSERT_EQ(d.Dekodiere("\x80", puffer), 2u);
  EXPECT_EQ(std::u16string(puffer, 2), u"\U0001F600");
  EXPECT_EQ(d.Dekodiere("\xC3", puffer), 0u);
  ASSERT_EQ(d.Beende(puffer), 1u);
  EXPECT_EQ(puffer[0], u'\uFFFD');
  EXPECT_FALSE(d.HatOffeneFolge());
}

}  // namespace
}  // namespace velmor::base
