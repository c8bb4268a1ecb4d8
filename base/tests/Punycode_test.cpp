#include "base/Punycode.h"

#include <gtest/gtest.h>
#include <idn2.h>

namespace velmor::base {
namespace {

// Die ASCII-Form internationaler Namen gegen libidn2; die Namen sind klein und in NFC, so dass
// die Abbildung beider übereinstimmt.
TEST(Punycode, GegenLibidn2) {
  const char* namen[] = {
      "bücher.de", "münchen.de", "例え.テスト",       "пример.рф",     "ελληνικά.gr", "mañana.com",
      "straße.de", "日本語.jp",  "ليهمابتكلموشعربي", "abc-ä.example", "a.b.ç",
  };
  for (const char* name : namen) {
    char* erwartet = nullptr;
    ASSERT_EQ(idn2_to_ascii_8z(name, &erwartet, IDN2_NONTRANSITIONAL), IDN2_OK) << name;
    const auto ascii = IdnaAscii(name);
    ASSERT_TRUE(ascii) << name;
    EXPECT_EQ(*ascii, erwartet) << name;
    idn2_free(erwartet);
  }
}

TEST(Punycode, Grenzen) {
  EXPECT_EQ(IdnaAscii("Example.COM."), "example.com.");
  EXPECT_FALSE(IdnaAscii("a..b"));
  EXPECT_FALSE(IdnaAscii(".a"));
  EXPECT_FALSE(IdnaAscii(std::string(64, 'a')));
  EXPECT_FALSE(IdnaAscii("\xff.de"));
}

}  // namespace
}  // namespace velmor::base
