#include "base/Uri.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace velmor::base
