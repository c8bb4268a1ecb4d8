/*
 * Pins down the rules by which view messages become context changes, document titles, message
 * buttons and instance ids. Tables of inputs go through the static functions of Ansichtsregeln,
 * and the results are compared with exact expected values, mostly at and just past a limit.
 */
#include "studio/protocol/Ansichtsregeln.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor::studio::protocol {
namespace {

TEST(Ansichtsregeln, KontextNurMitSchluesselUndSchlichtemWert) {
  struct Fall {
    std::string_view was;
    Textwert schluessel;
    RohJson wert;
    // Two kinds of nothing differ here: an empty erwartet means the message is refused, while a
    // KontextAenderung without a value means the key is removed.
    std::optional<KontextAenderung> erwartet;
  };
  // A key may have 256 characters but not 257, and must be neither empty nor absent. Lists,
  // objects, an absent value and 1e400, which no double can hold, are refused.
  const Fall faelle[] = {
      {"Text", "k", RohJson::AusText(R"("a")"), KontextAenderung{"k", DatenWert("a")}},
      {"Wahrheitswert", "k", RohJson::AusText("false"), KontextAenderung{"k", DatenWert(false)}},
      {"Ganzzahl", "k", RohJson::AusText("3"), KontextAenderung{"k", DatenWert(3)}},
      {"Gleitzahl", "k", RohJson::AusText("0.5"), KontextAenderung{"k", DatenWert(0.5)}},
      {"null entfernt", "k", RohJson::AusText("null"), KontextAenderung{"k", std::nullopt}},
      {"Liste", "k", RohJson::AusText("[1,2]"), std::nullopt},
      {"Objekt", "k", RohJson::AusText(R"({"a":1})"), std::nullopt},
      {"zu große Zahl", "k", RohJson::AusText("1e400"), std::nullopt},
      {"fehlender Wert", "k", RohJson{}, std::nullopt},
      {"256 Zeichen", std::string(256, 'k'), RohJson::AusText("1"),
       KontextAenderung{std::string(256, 'k'), DatenWert(1)}},
      {"257 Zeichen", std::string(257, 'k'), RohJson::AusText("1"), std::nullopt},
      {"leerer Schlüssel", "", RohJson::AusText("1"), std::nullopt},
      {"kein Schlüssel", std::nullopt, RohJson::AusText("1"), std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Ansichtsregeln::Kontext(KontextParameter{f.schluessel, f.wert}), f.erwartet) << f.was;
}

TEST(Ansichtsregeln, TitelKnoepfeUndInstanzen) {
  std::string lang;
  // Gives 300 characters in 450 bytes, since "ä" takes two bytes in UTF-8. A limit counted in
  // bytes would keep 200 bytes instead of the expected 300.
  for (int i = 0; i < 150; ++i)
    lang += "äb";
  struct Titel {
    Textwert titel;
    std::string erwartet;
  };
  const Titel titel[] = {{std::nullopt, "Ansicht"},
                         {"", "Ansicht"},
                         {" \t ", "Ansicht"},
                         {"Eigen", "Eigen"},
                         {std::string(200, 't'), std::string(200, 't')},
                         {std::string(300, 't'), std::string(200, 't')},
                         {lang, lang.substr(0, 300)}};  // 100 mal „äb“: 200 Zeichen, 300 Bytes
  for (const auto& t : titel)
    EXPECT_EQ(Ansichtsregeln::DokumentTitel(OeffnenParameter{"v", t.titel, std::nullopt}, "Ansicht"),
              t.erwartet);

  // Ten labels go in and the first eight come out in order, K0 to K7. An absent list gives no
  // buttons.
  std::vector<Textwert> zehn;
  for (int i = 0; i < 10; ++i)
    zehn.push_back("K" + std::to_string(i));
  const auto knoepfe =
      Ansichtsregeln::Knoepfe(MeldungParameter{MeldungsArt::Info, "t", Feld<Textwert>(zehn)});
  ASSERT_EQ(knoepfe.size(), 8u);
  EXPECT_EQ(knoepfe.front(), "K0");
  EXPECT_EQ(knoepfe.back(), "K7");
  EXPECT_TRUE(Ansichtsregeln::Knoepfe(MeldungParameter{MeldungsArt::Info, "t", nullptr}).empty());

  EXPECT_EQ(Ansichtsregeln::MeldungsTitel(MeldungsArt::Warnung), "Velmor.Studio – Warnung");
  EXPECT_EQ(Ansichtsregeln::MeldungsTitel(MeldungsArt::Fehler), "Velmor.Studio – Fehler");
  EXPECT_EQ(Ansichtsregeln::MeldungsTitel(MeldungsArt::Info), "Velmor.Studio");
  // A value outside the three kinds used above falls back to the plain title.
  EXPECT_EQ(Ansichtsregeln::MeldungsTitel(static_cast<MeldungsArt>(7)), "Velmor.Studio");

  const std::string id = Ansichtsregeln::NeueInstanzId();
  // "dok-" plus 32 lowercase hex digits makes 36 characters.
  EXPECT_EQ(id.size(), 36u);
  EXPECT_EQ(id.substr(0, 4), "dok-");
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 4), std::string::npos) << id;
  EXPECT_NE(id, Ansichtsregeln::NeueInstanzId());
}

}  // namespace
}  // namespace velmor::studio::protocol
