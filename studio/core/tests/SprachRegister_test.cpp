/*
 * Checks how languages from extension manifests are assigned: who owns a language, who owns a file
 * ending, and which language a path leads to. Manifests are built as JSON text, read through the
 * helper Manifeste and entered with Trage, which returns its warnings as texts. The order of the
 * Trage calls matters, because earlier entries take precedence over later ones.
 */
#include "studio/core/SprachRegister.h"

#include <gtest/gtest.h>

#include "studio/core/tests/ErweiterungsOrdner.h"

namespace velmor::studio::core {
namespace {

using testhilfe::Manifeste;

// The id doubles as the name. The endings are inserted unquoted, so the caller passes a complete
// JSON array.
std::string Sprache(const std::string& id, const std::string& endungen) {
  return R"({"id": ")" + id + R"(", "name": ")" + id + R"(", "endungen": )" + endungen + "}";
}

TEST(SprachRegisterTest, ErsteMeldungGewinntSprachenUndEndungen) {
  Manifeste manifeste;
  SprachRegister sprachen;
  // ".HPP" is stored without its dot and in lower case, which is why "hpp" collides with it below.
  EXPECT_TRUE(
      sprachen.Trage(manifeste.Lies("erste", R"("sprachen": [)" + Sprache("cpp", R"(["cpp", ".HPP"])") + "]"))
          .empty());
  // Dieselbe Sprache noch einmal: abgelehnt samt der freien Endung "cxx". Eine fremde Sprache,
  // die "hpp" will, bekommt sie nicht, behält aber "h".
  const auto warnungen =
      sprachen.Trage(manifeste.Lies("zweite", R"("sprachen": [)" + Sprache("cpp", R"(["cxx"])") + ", " +
                                                  Sprache("c", R"(["hpp", "h"])") + "]"));
  EXPECT_EQ(warnungen, (std::vector<std::string>{
                           "Die Sprache „cpp“ meldet schon „erste“ an; die von „zweite“ wird übergangen.",
                           "Die Endung .hpp gehört schon zu „cpp“; „zweite“ (c) bekommt sie nicht.",
                       }));
  EXPECT_EQ(sprachen.Erweiterung("cpp"), "erste");
  EXPECT_EQ(sprachen.Erweiterung("c"), "zweite");
  EXPECT_EQ(sprachen.Erweiterung("rust"), std::nullopt);
  EXPECT_EQ(sprachen.Sprache("rust"), std::nullopt);
  // The refused second "cpp" must not leave its ending behind, although nobody else had claimed
  // "cxx".
  EXPECT_EQ(sprachen.NachPfad("a.cxx"), std::nullopt);
  ASSERT_TRUE(sprachen.NachPfad("a.h"));
  EXPECT_EQ(sprachen.NachPfad("a.h")->Id, "c");
}

TEST(SprachRegisterTest, SpracheNachPfad) {
  Manifeste manifeste;
  SprachRegister sprachen;
  ASSERT_TRUE(sprachen
                  .Trage(manifeste.Lies("e", R"("sprachen": [)" + Sprache("cpp", R"(["cpp", "h"])") + ", " +
                                                 Sprache("git", R"(["gitignore"])") + "]"))
                  .empty());
  struct Fall {
    std::string pfad;
    std::optional<std::string> sprache;
  };
  // Both slash and backslash separate folders, whatever the platform, and case does not matter. An
  // ending needs a dot in the last path component with something after it.
  const Fall faelle[] = {
      {"src/a.cpp", "cpp"},
      {R"(C:\Quellen\Teil\A.CPP)", "cpp"},
      {R"(ordner\mit.punkt\datei)", std::nullopt},  // der Punkt steht im Ordner, nicht im Namen
      {"ordner.cpp/Makefile", std::nullopt},
      {"Makefile", std::nullopt},
      {"datei.", std::nullopt},
      {"a/b/", std::nullopt},
      {"", std::nullopt},
      {".gitignore", "git"},  // der Punkt vorn trennt
      {"a.tar.h", "cpp"},     // nur der letzte Punkt zählt
      {"a.H", "cpp"},
      {"a.py", std::nullopt},
  };
  for (const Fall& f : faelle) {
    const auto sprache = sprachen.NachPfad(f.pfad);
    // Comparing ids as optionals covers hits and misses alike, and the path in the message names
    // the failing case.
    EXPECT_EQ(sprache ? std::optional(sprache->Id) : std::nullopt, f.sprache) << f.pfad;
  }
}

}  // namespace
}  // namespace velmor::studio::core
