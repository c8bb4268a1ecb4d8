/*
 * Checks how shortcut texts are read and normalised, and how a table of bindings accepts them and
 * answers key presses. The first test stays with the text form, the other two build on it by
 * handing such texts to a table. Bindings and a half-typed two-key shortcut are state inside the
 * table, so the order of calls decides the outcome in both table tests.
 */
#include "studio/core/Tastenkuerzel.h"

#include <gtest/gtest.h>

#include "studio/core/KuerzelTabelle.h"

namespace velmor::studio::core {
namespace {

TEST(Tastenkuerzel, TexteUndIhreNormalform) {
  // An empty form means that Lies must refuse the text; otherwise it is the exact normal form
  // expected.
  struct Fall {
    std::string text;
    std::optional<std::string> form;
  };
  // Twelve times "strg+" is 60 characters, plus "a" makes 61. Three trailing spaces give 64, which
  // still reads, and four give 65, which is refused, so the limit counts the raw text before
  // spaces are dropped. The repeated modifier collapses into one.
  const std::string einundsechzig = "strg+strg+strg+strg+strg+strg+strg+strg+strg+strg+strg+strg+a";
  ASSERT_EQ(einundsechzig.size(), 61u);
  const Fall faelle[] = {
      // Namen beider Sprachen, in jeder Schreibung.
      {"ctrl+shift+esc", "Strg+Umschalt+Esc"},
      {"Shift+Control+a", "Strg+Umschalt+A"},
      {"cmd+OPTION+PageUp", "Alt+Meta+BildAuf"},
      {"super+win+Meta+Command+z", "Meta+Z"},
      {"RÜCKTASTE", "Rücktaste"},
      {"\xC5\xBFhift+\xC5\xBFpace", "Umschalt+Leertaste"},  // ſ faltet auf s
      {"Umschalt+ruecktaste", "Umschalt+Rücktaste"},
      {"alt+Eingabe", "Alt+Enter"},
      {"opt+RETURN", "Alt+Enter"},
      {"space", "Leertaste"},
      {"Strg+DEL", "Strg+Entf"},
      {"insert", "Einfg"},
      {"home", "Pos1"},
      {"End", "Ende"},
      {"untbr", "Pause"},
      {"down", "Unten"},
      {"Strg+ä", "Strg+Ä"},
      {"ß", "ß"},
      {"Strg+.", "Strg+."},
      // "++" und leere Umschalter.
      {"Strg++", "Strg++"},
      {"++", "+"},
      {"+", "+"},
      {"Strg+", std::nullopt},
      {"Strg++K", std::nullopt},
      {"+K", std::nullopt},
      {"Strg+Hyper+K", std::nullopt},
      // Funktionstasten.
      {"f05", "F5"},
      {"F24", "F24"},
      {"f1", "F1"},
      {"F0", std::nullopt},
      {"F25", std::nullopt},
      {"F", "F"},
      {"F1a", std::nullopt},
      // Zwei Stücke, Leerzeichen, Länge.
      {"strg+k  strg+c", "Strg+K Strg+C"},
      {"  a ", "A"},
      {"a b c", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"\t", std::nullopt},
      {"Strg+\t", std::nullopt},
      {"\xF0\x9F\x98\x80", std::nullopt},
      {einundsechzig + "   ", "Strg+A"},  // 64 Zeichen
      {einundsechzig + "    ", std::nullopt},
  };
  for (const auto& f : faelle) {
    const auto akkord = Tastenkuerzel::Lies(f.text);
    // Both sides are optionals, so a refused text compares equal only to a case that expects
    // refusal, and Text is never called without a chord.
    EXPECT_EQ(akkord ? std::optional(Tastenkuerzel::Text(*akkord)) : std::nullopt, f.form) << f.text;
    // Die Normalform liest sich als dasselbe Kürzel.
    if (akkord) {
      EXPECT_EQ(Tastenkuerzel::Lies(Tastenkuerzel::Text(*akkord)), akkord) << f.text;
    }
  }
  const auto zwei = Tastenkuerzel::Lies("Strg+K Umschalt+Alt+F5");
  // Must stop the test here, because the next check dereferences the result.
  ASSERT_TRUE(zwei);
  EXPECT_EQ(*zwei, (Akkord{{Modifikator::Strg, "K"}, {Modifikator::Umschalt | Modifikator::Alt, "F5"}}));
  // The flags are given as Meta, then Strg, yet the text starts with Strg: the order comes from
  // the normal form, not from the caller.
  EXPECT_EQ(Tastenkuerzel::Text("Tab", Modifikator::Meta | Modifikator::Strg), "Strg+Meta+Tab");
}

// Eine Tafel ohne Kontext genügt für die Ablehnungen; die Bedingungen prüft der nächste Test.
TEST(KuerzelTabelle, AblehnungenInIhrerFolge) {
  struct Fall {
    std::string kuerzel;
    std::optional<std::string> wenn;
    bool angenommen;
  };
  // The cases of one row share a table and run in order, so each accepted binding can cause a
  // later refusal.
  struct Reihe {
    std::vector<Fall> faelle;
  };
  const Reihe reihen[] = {
      // 1. kein Kürzel, 2. Bedingung unlesbar (auch bei einem sonst freien Kürzel).
      {{{"Strg+Hyper+K", std::nullopt, false}, {"Strg+K", "a &&", false}, {"Strg+K", std::nullopt, true}}},
      // 3. gleicher Bedingungstext; zwei fehlende sind gleich, verschiedene Texte nicht.
      {{{"Strg+K", std::nullopt, true},
        {"ctrl+k", std::nullopt, false},
        {"Strg+K", "a", true},
        {"Strg+K", "a", false},
        {"Strg+K", "a ", true}}},
      // 4. eine Taste, die ein Kürzel aus zweien beginnt.
      {{{"Strg+K Strg+C", std::nullopt, true},
        {"Strg+K", std::nullopt, false},
        {"Strg+K", "x", false},
        {"Strg+K Strg+U", std::nullopt, true}}},
      // 5. zwei Tasten, deren erste allein belegt ist.
      {{{"Strg+K", "x", true},
        {"Strg+K Strg+C", std::nullopt, false},
        {"Strg+C Strg+K", std::nullopt, true}}},
      // Die Folge der Prüfungen: eine unlesbare Bedingung kommt vor der Kollision.
      {{{"Strg+K Strg+C", std::nullopt, true}, {"Strg+K", "((", false}}},
  };
  for (const auto& reihe : reihen) {
    // A fresh table per row keeps rows independent. Within a row, a refused binding must leave no
    // trace: "Strg+K" with "x" is refused, and "Strg+K Strg+U" is still accepted afterwards,
    // though a lone "Strg+K" would block it.
    KuerzelTabelle tafel;
    for (const auto& f : reihe.faelle)
      EXPECT_EQ(tafel.Belege("befehl", f.kuerzel, f.wenn), f.angenommen)
          << f.kuerzel << " / " << f.wenn.value_or("-");
  }
}

TEST(KuerzelTabelle, DrueckeMitKontextwerten) {
  KuerzelTabelle tafel;
  // Starts empty, so conditions on keys that were never set must count as not met during the whole
  // sequence of presses below.
  KontextWerte kontext;
  ASSERT_TRUE(tafel.Belege("kommentieren", "Strg+K Strg+C", std::nullopt));
  ASSERT_TRUE(tafel.Belege("speichern", "Strg+S", std::nullopt));
  // Shares its key with "speichern" and is entered after it; the checks on precedence further down
  // depend on this order.
  ASSERT_TRUE(tafel.Belege("alleSpeichern", "Strg+S", "editorOffen"));
  ASSERT_TRUE(tafel.Belege("speichernUnter", "Strg+Umschalt+S", std::nullopt));
  ASSERT_TRUE(tafel.Belege("kommentieren", "Strg+/", std::nullopt));
  ASSERT_TRUE(tafel.Belege("debuggen", "F5", "debuggen.zustand == 'angehalten'"));

  struct Druck {
    std::string name;
    Modifikator mod;
    KuerzelErgebnis erwartet;
  };
  const Taste strgK{Modifikator::Strg, "K"};
  // Each press depends on the ones before it. After K, K the waiting state is gone and the second
  // K does not start a new one, so the C that follows finds nothing to complete.
  const std::vector<Druck> folge = {
      {"s", Modifikator::Strg, KuerzelErgebnis::Befehl("speichern")},
      {"k", Modifikator::Strg, KuerzelErgebnis::Wartet(strgK)},
      {"c", Modifikator::Strg, KuerzelErgebnis::Befehl("kommentieren")},
      {"K", Modifikator::Strg, KuerzelErgebnis::Wartet(strgK)},
      // Ein zweiter Druck, der nichts vollendet, löscht die Wartestellung, auch wenn er allein belegt ist.
      {"S", Modifikator::Strg, KuerzelErgebnis::Keines()},
      {"S", Modifikator::Strg, KuerzelErgebnis::Befehl("speichern")},
      {"K", Modifikator::Strg, KuerzelErgebnis::Wartet(strgK)},
      {"K", Modifikator::Strg, KuerzelErgebnis::Keines()},
      {"C", Modifikator::Strg, KuerzelErgebnis::Keines()},
      {"f5", Modifikator::Keine, KuerzelErgebnis::Keines()},
      {"S", Modifikator::Strg | Modifikator::Umschalt, KuerzelErgebnis::Befehl("speichernUnter")},
  };
  for (std::size_t i = 0; i < folge.size(); ++i)
    EXPECT_EQ(tafel.Druecke(folge[i].name, folge[i].mod, &kontext), folge[i].erwartet) << i;
  EXPECT_FALSE(tafel.WartetAufZweite());

  // Die spätere Belegung gilt, solange ihre Bedingung hält.
  kontext.Setze("editorOffen", true);
  kontext.Setze("debuggen.zustand", "angehalten");
  EXPECT_EQ(tafel.Druecke("S", Modifikator::Strg, &kontext), KuerzelErgebnis::Befehl("alleSpeichern"));
  EXPECT_EQ(tafel.Druecke("F5", Modifikator::Keine, &kontext), KuerzelErgebnis::Befehl("debuggen"));
  kontext.Setze("editorOffen", false);
  // Once the condition fails, the earlier binding without a condition applies again.
  EXPECT_EQ(tafel.Druecke("S", Modifikator::Strg, &kontext), KuerzelErgebnis::Befehl("speichern"));
  EXPECT_EQ(tafel.Druecke("S", Modifikator::Strg, nullptr), KuerzelErgebnis::Befehl("speichern"));
  // The context still holds "angehalten" here, so the missing result comes from passing no context
  // at all: a conditional binding then does not apply, while the plain one above does.
  EXPECT_EQ(tafel.Druecke("F5", Modifikator::Keine, nullptr), KuerzelErgebnis::Keines());

  // Menüs zeigen die erste Belegung eines Befehls.
  EXPECT_EQ(tafel.Angezeigt("kommentieren"), "Strg+K Strg+C");
  // editorOffen is false at this point, so the displayed shortcut does not depend on whether its
  // condition holds.
  EXPECT_EQ(tafel.Angezeigt("alleSpeichern"), "Strg+S");
  EXPECT_EQ(tafel.Angezeigt("fehlt"), std::nullopt);
}

}  // namespace
}  // namespace velmor::studio::core
