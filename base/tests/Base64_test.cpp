/*
 * Checks encoding and decoding against known pairs, then the decoder's tolerance. Missing padding
 * and stray unused bits are accepted, while foreign characters, impossible lengths and misplaced
 * padding must give a FormatFehler.
 */
#include "base/Base64.h"

#include <gtest/gtest.h>

#include "base/Fehler.h"

namespace velmor::base {
namespace {

TEST(Base64, Rfc4648Testvektoren) {
  struct Fall {
    std::string_view bytes;
    std::string_view text;
  };
  const Fall faelle[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(KodiereBase64(f.bytes), f.text);
    EXPECT_EQ(DekodiereBase64(f.text), f.bytes);
  }
  std::string alle;
  for (int b = 0; b < 256; ++b)
    alle += static_cast<char>(b);
  // The bits regroup to 62, 63 and 60, which covers both special characters.
  EXPECT_EQ(KodiereBase64("\xFB\xFF"), "+/8=");
  // The remaining lengths are 256, 171, 86 and 1, so each remainder modulo 3 occurs.
  for (std::size_t n = 0; n <= alle.size(); n += 85)
    EXPECT_EQ(DekodiereBase64(KodiereBase64(alle.substr(n))), alle.substr(n));
}

TEST(Base64, NachsichtigBeiDerFormGenauBeiDenZeichen) {
  struct Gut {
    std::string_view text;
    std::string_view bytes;
  };
  // In "Zh==" the last four bits of h are 0001; they belong to no byte and are dropped.
  const Gut gute[] = {
      {"Zg", "f"},
      {"Zm8", "fo"},  // ohne Auffüllung
      {"Zh==", "f"},  // ungenutzte Bits gesetzt
  };
  for (const auto& g : gute)
    EXPECT_EQ(DekodiereBase64(g.text), g.bytes) << g.text;

  const std::string_view schlechte[] = {
      "Zm9v!", "Zm 9v", "Zm9v\n", "Zm-_", "Z", "Zm9vY", "Zg=", "Z===", "=Zg=", "Zg==Zg==", "Zg=a", "====",
  };
  for (const auto text : schlechte) {
    try {
      DekodiereBase64(text);
      ADD_FAILURE() << text;
    } catch (const FormatFehler& e) {
      EXPECT_EQ(std::string(e.Meldung()).rfind("Base64: ", 0), 0u) << e.Meldung();
    }
  }
}

}  // namespace
}  // namespace velmor::base
