#include "base/Utf.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Zufallsfolge.h"

namespace velmor::base {
namespace {

TEST(Utf, UngueltigeFolgenWerdenJeStueckErsetzt) {
  struct Fall {
    std::string eingabe;
    std::u16string erwartet;
  };
  const Fall faelle[] = {
      {"abc", u"abc"},
      {"\xC3\xA4", u"ä"},
      {"\xF0\x9F\x98\x80", u"\U0001F600"},
      {"\xC3", u"\uFFFD"},      // abgeschnitten
      {"\xE2\x82", u"\uFFFD"},  // abgeschnittenes Drei-Byte-Zeichen: ein Ersatz
      {"\xE2\x82x", u"\uFFFDx"},
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // überlang
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // Surrogat in UTF-8
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"\x80z", u"\uFFFDz"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Utf8ZuUtf16(f.eingabe), f.erwartet) << f.eingabe;
    EXPECT_EQ(Utf16Laenge(f.eingabe), f.erwartet.size()) << f.eingabe;
  }
  EXPECT_EQ(BereinigeUtf8("a\xC3"), "a\xEF\xBF\xBD");
  EXPECT_TRUE(IstGueltigesUtf8("\xEF\xBF\xBD"));
  EXPECT_FALSE(IstGueltigesUtf8("\xFF"));
}

// Der schnelle ASCII-Weg der Umwandlung gegen die schlichte Form Codepunkt für Codepunkt, auf
// zufälligen Bytes mit vielen Anfängen von Folgen, Surrogaten und Werten über U+10FFFF.
TEST(Utf, Utf8ZuUtf16WieCodepunktFuerCodepunkt) {
  const unsigned char bausteine[] = {'a',  'Z',  0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xC2, 0xDF, 0xE0, 0xED,
                                     0xA0, 0xEF, 0xF0, 0xF4, 0x8F, 0x90, 0xF5, 0xFF, 0xBB, 0x9F};
  Zufallsfolge zufall(2026);
  for (int runde = 0; runde < 20000; ++runde) {
    std::string text;
    const int laenge = static_cast<int>(zufall.Naechste() % 40);
    for (int i = 0; i < laenge; ++i)
      text.push_back(static_cast<char>(bausteine[zufall.Naechste() % sizeof(bausteine)]));
    std::u16string schlicht;
    for (std::size_t pos = 0; pos < text.size();)
      HaengeUtf16An(schlicht, LiesCodepunkt(text, pos));
    ASSERT_EQ(Utf8ZuUtf16(text), schlicht) << runde;
  }
}

// Der feste Puffer nimmt ganze Zeichen, solange sie passen: der Anfang der UTF-16-Form, nie ein
// halbes Paar, und ganz nur, wenn alles passte.
TEST(Utf, SchreibeUtf16InFestenPuffer) {
  const std::string text = "a\xC3\xA4\xF0\x9F\x98\x80z";  // a ä 😀 z: 1 + 1 + 2 + 1 Einheiten
  const std::u16string voll = Utf8ZuUtf16(text);
  struct Fall {
    std::size_t platz, erwartet;
    bool ganz;
  };
  for (const Fall f : {Fall{0, 0, false}, Fall{2, 2, false}, Fall{3, 2, false}, Fall{4, 4, false},
                       Fall{5, 5, true}, Fall{9, 5, true}}) {
    SCOPED_TRACE(f.platz);
    char16_t puffer[9] = {};
    bool ganz = !f.ganz;
    const std::size_t n = SchreibeUtf16(text, std::span<char16_t>(puffer, f.platz), &ganz);
    EXPECT_EQ(n, f.erwartet);
    EXPECT_EQ(ganz, f.ganz);
    EXPECT_EQ(std::u16string(puffer, n), voll.substr(0, n));
  }
  char16_t leer[1];
  EXPECT_EQ(SchreibeUtf16("", leer), 0u);
}

TEST(Utf, EinzelneSurrogateWerdenErsetztPaareBleiben) {
  EXPECT_EQ(Utf16ZuUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
  const char16_t einzeln[] = {u'a', 0xD800, u'b', 0xDC00, 0};
  EXPECT_EQ(Utf16ZuUtf8(einzeln),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST(Utf, SchnittTeiltKeinSurrogatpaar) {
  const std::string text =
      "a\xF0\x9F\x98\x80"
      "b";  // a 😀 b: 4 Einheiten
  struct Fall {
    std::size_t einheiten;
    std::string_view erwartet;
  };
  const Fall faelle[] = {{0, ""}, {1, "a"}, {2, "a"}, {3, "a\xF0\x9F\x98\x80"}, {4, text}, {99, text}};
  for (const auto& f : faelle) {
    EXPECT_EQ(SchneideUtf16(text, f.einheiten), f.erwartet) << f.einheiten;
    const std::u16string u = Utf8ZuUtf16(text);
    EXPECT_EQ(Utf16ZuUtf8(SchneideUtf16(std::u16string_view(u), f.einheiten)), f.erwartet) << f.einheiten;
  }
  EXPECT_EQ(Utf8StelleVonUtf16(text, 2), 1u);
  EXPECT_EQ(Utf8StelleVonUtf16(text, 3), 5u);
}

TEST(Utf, VergleichNachUtf16EinheitenWieDieUtf16Form) {
  // Zeichen aus den Bereichen, in denen UTF-8- und UTF-16-Reihenfolge auseinandergehen.
  const char32_t zeichen[] = {U'a', U'z', 0xE9, 0xD7FF, 0xE000, 0xFFFD, 0xFFFF, 0x10000, 0x1F600, 0x10FFFF};
  Zufallsfolge zufall(21);
  auto Text = [&] {
    std::string t;
    const std::size_t n = zufall.Naechste() >> 62;
    for (std::size_t i = 0; i < n; ++i)
      HaengeUtf8An(t, zeichen[(zufall.Naechste() >> 33) % std::size(zeichen)]);
    return t;
  };
  auto Vorzeichen = [](int v) { return (v > 0) - (v < 0); };
  for (int runde = 0; runde < 5000; ++runde) {
    const std::string a = Text();
    const std::string b = Text();
    const std::u16string ua = Utf8ZuUtf16(a);
    const std::u16string ub = Utf8ZuUtf16(b);
    ASSERT_EQ(Vorzeichen(VergleicheUtf16(a, b)), Vorzeichen(ua.compare(ub))) << a << " / " << b;
  }
  EXPECT_GT(VergleicheUtf16("\xEE\x80\x80", "\xF0\x9F\x98\x80"), 0);  // U+E000 nach U+1F600
  EXPECT_LT("\xEE\x80\x80", std::string("\xF0\x9F\x98\x80"));         // als Bytes umgekehrt
}

TEST(Utf, AsciiFallIgnoriertAndereZeichen) {
  EXPECT_EQ(KleinAscii("ÄbC-İ"), "Äbc-İ");
  EXPECT_EQ(GrossAscii("straße"), "STRAßE");
  EXPECT_TRUE(GleichOhneAsciiFall("Content-Length", "content-length"));
  EXPECT_FALSE(GleichOhneAsciiFall("ä", "Ä"));
}

}  // namespace
}  // namespace velmor::base
