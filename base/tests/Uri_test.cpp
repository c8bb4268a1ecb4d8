#include "base/Uri.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

TEST(Uri, Teile) {
  struct Fall {
    const char* text;
    bool gueltig;
    const char *schema, *autoritaet, *pfad, *abfrage, *fragment;
  };
  const Fall faelle[] = {
      {"file:///tmp/a%20b", true, "file", "", "/tmp/a%20b", "", ""},
      {"file://rechner/x/y?q=1#f", true, "file", "rechner", "/x/y", "q=1", "f"},
      {"FILE:/x", true, "FILE", "", "/x", "", ""},
      {"mailto:a@b", true, "mailto", "", "a@b", "", ""},
      {"svn+ssh://h", true, "svn+ssh", "h", "", "", ""},
      {"/tmp/x", false, "", "", "", "", ""},
      {"1abc:x", false, "", "", "", "", ""},
      {"a b:x", false, "", "", "", "", ""},
      {":x", false, "", "", "", "", ""},
  };
  for (const auto& f : faelle) {
    const auto uri = LiesAbsoluteUri(f.text);
    ASSERT_EQ(uri.has_value(), f.gueltig) << f.text;
    if (!uri)
      continue;
    EXPECT_EQ(uri->Schema, f.schema) << f.text;
    EXPECT_EQ(uri->Autoritaet, f.autoritaet) << f.text;
    EXPECT_EQ(uri->Pfad, f.pfad) << f.text;
    EXPECT_EQ(uri->Abfrage, f.abfrage) << f.text;
    EXPECT_EQ(uri->Fragment, f.fragment) << f.text;
  }
}

TEST(Uri, Prozentfolgen) {
  EXPECT_EQ(EntschluesseProzent("/tmp/a%20b"), "/tmp/a b");
  EXPECT_EQ(EntschluesseProzent("%C3%A4%c3%b6"), "äö");
  EXPECT_EQ(EntschluesseProzent("%FF%20"), "%FF%20");  // kein gültiges UTF-8: bleibt stehen
  EXPECT_EQ(EntschluesseProzent("100%"), "100%");
  EXPECT_EQ(EntschluesseProzent("%4"), "%4");
}

TEST(UriWert, Normalform) {
  struct Fall {
    const char* text;
    const char* normal;
    UriHostArt art;
  };
  const Fall faelle[] = {
      {"HTTP://Example.COM/a/./b/../c", "http://example.com/a/c", UriHostArt::Dns},
      {"http://h/%7euser/%2fx%3a", "http://h/~user/%2Fx%3A", UriHostArt::Dns},
      {"http://%41b.de/", "http://ab.de/", UriHostArt::Dns},
      {"http://1.2.3.4:80/", "http://1.2.3.4:80/", UriHostArt::IPv4},
      {"http://1.2.3.256/", "http://1.2.3.256/", UriHostArt::Dns},
      {"http://01.2.3.4/", "http://01.2.3.4/", UriHostArt::Dns},
      {"http://[FE80::1]:8080/x", "http://[fe80::1]:8080/x", UriHostArt::IPv6},
      {"http://[::ffff:1.2.3.4]/", "http://[::ffff:1.2.3.4]/", UriHostArt::IPv6},
      {"http://[v1.x]/", "http://[v1.x]/", UriHostArt::Einfach},
      {"http://a_b/", "http://a_b/", UriHostArt::Einfach},
      {"http://h:/", "http://h/", UriHostArt::Dns},
      {"file:///tmp/x", "file:///tmp/x", UriHostArt::Einfach},
      {"mailto:A@B.de", "mailto:A@B.de", UriHostArt::Keiner},
      {"x:/.//y", "x:/.//y", UriHostArt::Keiner},
      {"x:/a/..//y", "x:/.//y", UriHostArt::Keiner},
      {"../a/./b?q#f", "../a/./b?q#f", UriHostArt::Keiner},
      {"", "", UriHostArt::Keiner},
      {"http://bücher.de/ä", "http://bücher.de/ä", UriHostArt::Dns},
  };
  for (const auto& f : faelle) {
    std::string meldung;
    const auto uri = Uri::Lies(f.text, &meldung);
    ASSERT_TRUE(uri) << f.text << ": " << meldung;
    EXPECT_EQ(uri->Text(), f.normal) << f.text;
    EXPECT_EQ(uri->HostArt(), f.art) << f.text;
    EXPECT_EQ(Uri::Lies(uri->Text()), uri) << f.text;
  }
}

TEST(UriWert, Fehler) {
  struct Fall {
    std::string text;
    const char* meldung;
  };
  const Fall faelle[] = {
      {"http://h/a b", "Die Adresse enthält das unzulässige Zeichen U+0020 an Stelle 11."},
      {"http://h/%4", "Die Adresse enthält eine unvollständige Prozentfolge an Stelle 10."},
      {"1abc:x", "Die Adresse hat kein gültiges Schema: „1abc“."},
      {":x", "Die Adresse hat kein gültiges Schema: „“."},
      {"http://h:99999/", "Der Port der Adresse ist keine Zahl bis 65535: „99999“."},
      {"http://h:8a/", "Der Port der Adresse ist keine Zahl bis 65535: „8a“."},
      {"http://[1::2::3]/", "Der Rechner der Adresse ist keine gültige IP-Adresse: „[1::2::3]“."},
      {"http://[::1/", "Der Rechner der Adresse öffnet „[“, schliesst aber nicht."},
      {"http://h/x?<", "Die Adresse enthält das unzulässige Zeichen U+003C an Stelle 12."},
      {"http://h/#a#b", "Die Adresse enthält das unzulässige Zeichen U+0023 an Stelle 12."},
      {"http://h/\xff", "Die Adresse ist kein gültiges UTF-8."},
      {"http://h/" + std::string(Uri::kMaxLaenge, 'a'), "Die Adresse ist länger als 65519 Zeichen."},
  };
  for (const auto& f : faelle) {
    std::string meldung;
    const std::string& text = f.text;
    EXPECT_FALSE(Uri::Lies(text, &meldung)) << text;
    EXPECT_EQ(meldung, f.meldung) << text;
  }
  EXPECT_THROW(Uri::Parse("a b:c"), FormatFehler);
}

TEST(UriWert, Benutzer) {
  const Uri uri = Uri::Parse("http://ich:geheim@Bücher.de:81/p");
  EXPECT_TRUE(uri.HatBenutzer());
  EXPECT_EQ(uri.Benutzer(), "ich:geheim");
  EXPECT_EQ(uri.Host(), "bücher.de");
  EXPECT_EQ(uri.PunycodeHost(), "xn--bcher-kva.de");
  EXPECT_EQ(uri.MitHost(uri.PunycodeHost()).Text(), "http://ich:geheim@xn--bcher-kva.de:81/p");
}

// Die Zerlegung von RFC 3986, Anhang B, über echte Adressen aus den Copyright-Dateien Debians:
// die Teile der Normalform stimmen mit denen des Ausdrucks überein.
TEST(UriWert, AnhangBAnEchtenAdressen) {
  const std::regex anhangB(R"(^(([^:/?#]+):)?(//([^/?#]*))?([^?#]*)(\?([^#]*))?(#(.*))?)");
  std::set<std::string> gesehen;
  std::size_t gelesen = 0;
  for (const auto& eintrag : std::filesystem::directory_iterator("/usr/share/doc")) {
    if (gesehen.size() >= 400)
      break;
    std::ifstream datei(eintrag.path() / "copyright");
    if (!datei)
      continue;
    std::stringstream inhalt;
    inhalt << datei.rdbuf();
    const std::string text = inhalt.str();
    for (std::size_t a = text.find("http"); a != std::string::npos && gesehen.size() < 400;
         a = text.find("http", a + 4)) {
      std::size_t e = a;
      while (e < text.size() && !std::isspace(static_cast<unsigned char>(text[e])) &&
             std::string_view("<>\"'()[]{}").find(text[e]) == std::string_view::npos)
        ++e;
      std::string url = text.substr(a, e - a);
      if (!url.starts_with("http://") && !url.starts_with("https://"))
        continue;
      while (!url.empty() && (url.back() == '.' || url.back() == ',' || url.back() == ';'))
        url.pop_back();
      if (!gesehen.insert(url).second)
        continue;
      const auto uri = Uri::Lies(url);
      if (!uri)
        continue;
      ++gelesen;
      const std::string normal = uri->Text();
      std::smatch m;
      ASSERT_TRUE(std::regex_match(normal, m, anhangB)) << normal;
      EXPECT_EQ(m[2].str(), uri->Schema()) << url;
      std::string autoritaet = (uri->HatBenutzer() ? uri->Benutzer() + "@" : "") + uri->Host();
      if (!uri->Port().empty())
        autoritaet += ":" + uri->Port();
      EXPECT_EQ(m[4].str(), autoritaet) << url;
      EXPECT_EQ(m[5].str(), uri->Pfad()) << url;
      EXPECT_EQ(m[6].matched, uri->HatAbfrage()) << url;
      EXPECT_EQ(m[7].str(), uri->Abfrage()) << url;
      EXPECT_EQ(m[9].str(), uri->Fragment()) << url;
      EXPECT_EQ(Uri::Lies(normal), uri) << url;
    }
  }
  EXPECT_GT(gelesen, 100u);
  EXPECT_GT(gelesen * 10, gesehen.size() * 9);
}

}  // namespace
}  // namespace velmor::base
