// Die Startleiste als Folge von Schritten über eine Leiste: Füllen, Umordnen, Entfernen des
// gewählten Profils, der gemerkte Schlüssel (auch in anderer Schreibung), Leeren und Waehle
// innerhalb und ausserhalb der Liste; je Schritt die Wahl, der Knopf und die gemeldeten Wechsel.

#include "studio/app/StartLeiste.h"

#include <gtest/gtest.h>

#include "studio/app/Start.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/items/ComboBox.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::studio::app {
namespace {

// Profil("x", "a") carries the title "Ta" and yields the key "x/a" in the table below. The title
// differs from the key, so the button text and the reported keys can't be mistaken for each other.
StartLeiste::Eintrag Profil(const std::string& erweiterung, const std::string& id) {
  protocol::Startprofil p;
  p.Id = id;
  p.Titel = "T" + id;
  return {erweiterung, protocols::Verweis<protocol::Startprofil>(p)};
}

TEST(StartLeiste, SchritteAlsTabelle) {
  RegistriereBibliotheken();
  StartLeiste leiste;
  std::vector<std::string> gewechselt;
  // The subscription has to stay held in abo while the steps run. It is declared after gewechselt
  // and so ends before the list that the handler writes to.
  auto abo = leiste.Gewechselt().Abonniere(
      [&](const StartLeiste::Eintrag& e) { gewechselt.push_back(StartLeiste::Schluessel(e)); });
  const auto knopf = [&] { return *ui::Zeichenkette::TextVon(leiste.Knopf()->Content().get()); };
  EXPECT_EQ(knopf(), "▶");
  EXPECT_FALSE(leiste.Knopf()->IsEnabled());
  EXPECT_FALSE(leiste.Auswahl()->IsEnabled());

  const auto a = Profil("x", "a"), b = Profil("x", "b"), c = Profil("y", "c");
  // One row per step, all on the same bar: each row starts from the choice the row before it left.
  // Moving or removing a row therefore changes what later rows must expect.
  struct Schritt {
    const char* Was;
    std::optional<std::vector<StartLeiste::Eintrag>> Profile;  // gesetzt: Setze, sonst Waehle
    std::optional<std::string> Gemerkt;
    std::int32_t Index;  // für Waehle
    std::optional<std::string> Gewaehlt;
    std::vector<std::string> Gewechselt;
  };
  // Setze keeps the current choice if it is still in the list, else takes the remembered key, else
  // the first entry. With "y/c" chosen and the list {a, b}, neither the choice nor the remembered
  // "y/c" is found, so "x/a" wins. Only Waehle with a valid index reports a change; with three
  // entries, 3 and -1 leave everything as it was.
  const std::vector<Schritt> schritte = {
      {"füllen ohne Gemerktes", std::vector{a, b, c}, std::nullopt, 0, "x/a", {}},
      {"wählen", std::nullopt, std::nullopt, 1, "x/b", {"x/b"}},
      {"Waehle am Ende der Liste", std::nullopt, std::nullopt, 3, "x/b", {}},
      {"Waehle vor der Liste", std::nullopt, std::nullopt, -1, "x/b", {}},
      {"andere Folge behält die Wahl", std::vector{c, b, a}, "y/c", 0, "x/b", {}},
      {"die Wahl fällt weg: das Gemerkte", std::vector{a, c}, "y/c", 0, "y/c", {}},
      {"die Wahl bleibt vor dem Gemerkten", std::vector{c, a}, "x/a", 0, "y/c", {}},
      {"ohne Wahl und Gemerktes: das erste", std::vector{a, b}, "y/c", 0, "x/a", {}},
      {"Schreibung zählt", std::vector{b, Profil("y", "C")}, "y/c", 0, "x/b", {}},
      {"wählen nach dem Füllen", std::nullopt, std::nullopt, 1, "y/C", {"y/C"}},
      {"leer", std::vector<StartLeiste::Eintrag>{}, "y/C", 0, std::nullopt, {}},
      {"keine Liste", std::nullopt, std::nullopt, 0, std::nullopt, {}},
  };
  for (const Schritt& s : schritte) {
    SCOPED_TRACE(s.Was);
    gewechselt.clear();
    // A row without Profile already means Waehle, so the step with no list at all is recognised by
    // its text. Whoever renames that row must change both comparisons too.
    if (s.Profile || std::string_view(s.Was) == "keine Liste") {
      if (std::string_view(s.Was) == "keine Liste")
        leiste.Setze(std::nullopt, std::nullopt);
      else
        leiste.Setze(*s.Profile, s.Gemerkt);
    } else {
      leiste.Waehle(s.Index);
    }
    const auto g = leiste.Gewaehlt();
    EXPECT_EQ(g ? std::optional(StartLeiste::Schluessel(*g)) : std::nullopt, s.Gewaehlt);
    EXPECT_EQ(gewechselt, s.Gewechselt);
    EXPECT_EQ(knopf(), g ? "▶ " + *g->Profil->Titel : std::string("▶"));
    EXPECT_EQ(leiste.Knopf()->IsEnabled(), g.has_value());
    // The selection box follows the list, while the button above follows the choice.
    EXPECT_EQ(leiste.Auswahl()->IsEnabled(), !leiste.Profile().empty());
    EXPECT_EQ(leiste.Auswahl()->Items().Count(), std::int32_t(leiste.Profile().size()));
  }
  // No key gives -1, the same index that Waehle ignores in the table.
  EXPECT_EQ(leiste.Finde(std::nullopt), -1);
  EXPECT_GE(leiste.Auswahl()->GetValue(ui::FrameworkElement::MinWidthProperty), StartLeiste::kMindestbreite);
}

}  // namespace
}  // namespace velmor::studio::app
