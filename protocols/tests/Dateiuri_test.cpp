/*
 * Checks the conversion between file URIs and local paths in both directions, as well as the
 * comparison of two URIs. Pfad reports an unsuitable URI through an empty optional, while Von
 * throws on an unsuitable path. Gleich builds on the same notion of a path, so different spellings
 * of one file count as equal.
 */
#include "protocols/Dateiuri.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

#include <optional>
#include <string>

namespace velmor::protocols {
namespace {

TEST(Dateiuri, PfadeAusUris) {
  struct Fall {
    std::string uri;
    std::optional<std::string> pfad;
  };
  // Query and fragment are cut off before percent decoding, so %3F ends up as a question mark in
  // the path. Dot segments stop at the root or at the drive, as in c:/a/../../b giving C:\b. The
  // last two rows mark the length limit: 8 units of prefix plus 2040 letters make 2048 and pass,
  // one more fails.
  const Fall faelle[] = {
      {"file:///home/u/a%20b.txt", "/home/u/a b.txt"},
      {"file:///home/u/./x/../y", "/home/u/y"},
      {"file:///home/u/", "/home/u"},
      {"file:///", "/"},
      {"file:///../../etc/passwd", "/etc/passwd"},  // nie über die Wurzel
      {"file:///a/b?x=1#frag", "/a/b"},
      {"file:///a/b%3Fc", "/a/b?c"},
      {"file:///a/%C3%A4%F0%9F%98%80", "/a/\xC3\xA4\xF0\x9F\x98\x80"},
      {"file:///a/%FF%FE", "/a/%FF%FE"},  // kein UTF-8: bleibt stehen
      {"file:///a/%zz%4", "/a/%zz%4"},
      {"FILE:///daten/a", "/daten/a"},
      {"File:///daten/a", "/daten/a"},
      {"file:///c:/Users/x", "C:\\Users\\x"},
      {"file:///C:/", "C:\\"},
      {"file:///c:", "C:\\"},
      {"file:///c:/Users/", "C:\\Users\\"},
      {"file:///c:/a/../../b", "C:\\b"},
      {"file:///c:name", std::nullopt},
      {"file:////server/share", std::nullopt},
      {"file:///%2Fetc", std::nullopt},
      {"file:///%5Cetc", std::nullopt},
      {"file:///a%00b", std::nullopt},
      {"http:///a", std::nullopt},
      {"file:", std::nullopt},
      {"fil", std::nullopt},
      {"", std::nullopt},
      {"file:/daten/a", "/daten/a"},
      {"file://localhost/daten/a", "/daten/a"},
      {"file://LOCALHOST", "/"},
      {"file://server/share/a", std::nullopt},
      {"file:tmp/a", std::nullopt},
      {"file:///" + std::string(2040, 'a'), "/" + std::string(2040, 'a')},
      {"file:///" + std::string(2041, 'a'), std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Dateiuri::Pfad(f.uri), f.pfad) << f.uri;
}

TEST(Dateiuri, LaengeZaehltInUtf16Einheiten) {
  // 1020 Zeichen ä sind 2040 Bytes, aber nur 1020 Einheiten: die URI ist kurz genug.
  std::string lang = "file:///";
  // The total is 8 + 1020 + 1000 = 2028 units but 3048 bytes, so counting bytes would refuse this
  // URI.
  for (int i = 0; i < 1020; ++i)
    lang += "\xC3\xA4";
  lang += std::string(1000, 'b');
  EXPECT_TRUE(Dateiuri::Pfad(lang).has_value());
  // Ein Zeichen außerhalb der Grundebene zählt zwei.
  std::string zuLang = "file:///";
  // 8 + 2 * 1021 = 2050 units exceed the limit of 2048, although there are just 1029 characters.
  for (int i = 0; i < 1021; ++i)
    zuLang += "\xF0\x9F\x98\x80";
  EXPECT_FALSE(Dateiuri::Pfad(zuLang).has_value());
}

TEST(Dateiuri, Gleich) {
  struct Fall {
    std::string a, b;
    bool gleich;
  };
  // URIs without a local path, such as untitled:1, are still equal to themselves. Case matters in
  // the path, but not in the scheme or the drive letter.
  const Fall faelle[] = {
      {"file:///home/u/a%20b", "file:///home/u/a b", true},
      {"file:///home/u/x/../a", "FILE:///home/u/a", true},
      {"file:///home/u/A", "file:///home/u/a", false},
      {"untitled:1", "untitled:1", true},
      {"untitled:1", "untitled:2", false},
      {"file://server/a", "file:///a", false},
      {"file:///c:/x", "file:///C:/x", true},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Dateiuri::Gleich(f.a, f.b), f.gleich) << f.a << " / " << f.b;
}

TEST(Dateiuri, VonPfadUndZurueck) {
  struct Fall {
    std::string pfad;
    std::string uri;
  };
  // These paths survive the round trip because they are already normalised: no dot segments and no
  // trailing slash except for the root itself.
  const Fall faelle[] = {
      {"/", "file:///"},
      {"/home/ada/src/a.c", "file:///home/ada/src/a.c"},
      {"/daten/mit leer/100%#?.txt", "file:///daten/mit%20leer/100%25%23%3F.txt"},
      {"/ab:c;d=e@f+g", "file:///ab%3Ac%3Bd%3De%40f%2Bg"},
      {"/übersetzt/数据.ts", "file:///%C3%BCbersetzt/%E6%95%B0%E6%8D%AE.ts"},
      {"/a\\b", "file:///a%5Cb"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Dateiuri::Von(f.pfad), f.uri);
    EXPECT_EQ(Dateiuri::Pfad(f.uri), f.pfad) << f.uri;
  }
  // The explicit length 4 is needed, since a string_view made from the bare literal would end at
  // the zero byte and hold the valid path "/a".
  for (const std::string_view falsch :
       {std::string_view(""), std::string_view("rel/a.c"), std::string_view("/a\0b", 4)})
    EXPECT_THROW(Dateiuri::Von(falsch), base::ArgumentFehler);
}

}  // namespace
}  // namespace velmor::protocols
