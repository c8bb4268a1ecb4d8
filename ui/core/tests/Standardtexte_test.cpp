/*
 * Checks the built-in texts in four languages and the shared symbol geometries, both of which are
 * reached through static functions without any setup. Texts are looked up by number, either in the
 * current language or in one given by index, where 0 is German. The tests rely on German being
 * current and never switch the language, so their order does not matter. For the symbols, what
 * counts is the shared instance as well as the shape, because the question of direction is
 * answered by instance.
 */
#include "ui/core/Standardtexte.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/core/Symbole.h"

namespace velmor::ui {
namespace {

// Text follows the current language and TextIn the given index, so the two agree at index 0 only
// while German is current. Adding a number without a text in one of the four languages fails here.
TEST(Standardtexte, DeutschIstDieSpracheUndJedeNummerHatEinenText) {
  EXPECT_EQ(Standardtexte::Sprache(), "de");
  for (int i = 0; i < Standardtexte::kAnzahl; ++i) {
    const auto id = static_cast<Standardtext>(i);
    EXPECT_EQ(Standardtexte::Text(id), Standardtexte::TextIn(0, id)) << i;
    for (int s = 0; s < 4; ++s)
      EXPECT_FALSE(Standardtexte::TextIn(s, id).empty()) << i << " in " << Standardtexte::kSprachen[s];
  }
}

TEST(Standardtexte, NummernJenseitsDerTabelleGebenDenLeerenText) {
  for (int i : {141, 200, 255})
    EXPECT_EQ(Standardtexte::Text(static_cast<Standardtext>(i)), "") << i;
  // The valid language indices are 0 to 3, and 4 and -1 lie directly on either side. Both give the
  // empty text, just as a number past the table does.
  EXPECT_EQ(Standardtexte::TextIn(4, Standardtext::Ok), "");
  EXPECT_EQ(Standardtexte::TextIn(-1, Standardtext::Ok), "");
}

TEST(Standardtexte, FesteTexteUndPlatzhalterInAllenSprachen) {
  struct Fall {
    Standardtext id;
    std::string_view de, en, fr, it;
  };
  const Fall faelle[] = {
      {Standardtext::Ok, "OK", "OK", "OK", "OK"},
      {Standardtext::DatumUnlesbar, "Das Datum ist nicht lesbar.", "The date cannot be read.",
       "La date n'est pas lisible.", "La data non è leggibile."},
      {Standardtext::UngueltigerWert, "„{0}“ ist kein gültiger Wert.", "\"{0}\" is not a valid value.",
       "« {0} » n'est pas une valeur valide.", "«{0}» non è un valore valido."},
      {Standardtext::Navigator, "Navigator", "Navigator", "Navigateur", "Navigatore"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(Standardtexte::TextIn(0, f.id), f.de);
    EXPECT_EQ(Standardtexte::TextIn(1, f.id), f.en);
    EXPECT_EQ(Standardtexte::TextIn(2, f.id), f.fr);
    EXPECT_EQ(Standardtexte::TextIn(3, f.id), f.it);
  }
  // Wer einen Text zusammensetzt, setzt in jeder Sprache dieselben Werte ein.
  for (int i = 0; i < Standardtexte::kAnzahl; ++i) {
    const auto id = static_cast<Standardtext>(i);
    const std::string de(Standardtexte::TextIn(0, id));
    // Only the presence of each placeholder is compared, not its position or how often it occurs,
    // so a translation may order its words freely. German is the reference, which is why the inner
    // loop starts at 1.
    for (const char* platz : {"{0}", "{1}"})
      for (int s = 1; s < 4; ++s)
        EXPECT_EQ(de.find(platz) != std::string::npos,
                  std::string(Standardtexte::TextIn(s, id)).find(platz) != std::string::npos)
            << i << " " << platz << " in " << Standardtexte::kSprachen[s];
  }
}

TEST(Standardtexte, SpracheGeaendertNimmtAbonnentenAn) {
  // The handle is kept in a variable so that the subscription is still held when the two checks
  // below run.
  auto abo = Standardtexte::SpracheGeaendert().Abonniere([] {});
  EXPECT_TRUE(abo.IstAktiv());
  EXPECT_TRUE(Standardtexte::SpracheGeaendert().HatAbonnenten());
}

// The next test lists 33 symbols. The seven checked at the end of this one are left out of Alle,
// which leaves 26.
TEST(Symbole, AlleNenntSechsundzwanzigInFesterReihenfolge) {
  const auto alle = Symbole::Alle();
  ASSERT_EQ(alle.size(), 26u);
  EXPECT_EQ(alle.front().first, "Haken");
  EXPECT_EQ(alle[4].first, "ChevronOben");
  EXPECT_EQ(alle[23].first, "Stern");
  EXPECT_EQ(alle.back().first, "Wiederherstellen");
  EXPECT_EQ(alle.front().second, Symbole::Haken());
  EXPECT_EQ(alle.back().second, Symbole::Wiederherstellen());
  for (const auto* fehlt : {&Symbole::Frage(), &Symbole::Schild(), &Symbole::Anheften(), &Symbole::Kalender(),
                            &Symbole::Uhr(), &Symbole::SternUmriss(), &Symbole::SternHalb()})
    for (const auto& [name, geometrie] : alle)
      EXPECT_NE(geometrie, *fehlt) << name;
}

TEST(Symbole, JedesSinnbildLiegtImFeldUndIstEinmalGelesen) {
  const Symbole::Geometrie* alle[] = {
      &Symbole::Haken(),         &Symbole::Schliessen(),   &Symbole::Plus(),
      &Symbole::Minus(),         &Symbole::Maximieren(),   &Symbole::Wiederherstellen(),
      &Symbole::ChevronOben(),   &Symbole::ChevronUnten(), &Symbole::ChevronLinks(),
      &Symbole::ChevronRechts(), &Symbole::PfeilLinks(),   &Symbole::PfeilRechts(),
      &Symbole::Suche(),         &Symbole::Menue(),        &Symbole::Info(),
      &Symbole::Warnung(),       &Symbole::Fehler(),       &Symbole::Frage(),
      &Symbole::Schild(),        &Symbole::Ordner(),       &Symbole::Datei(),
      &Symbole::Anheften(),      &Symbole::Speichern(),    &Symbole::Loeschen(),
      &Symbole::Bearbeiten(),    &Symbole::Kopieren(),     &Symbole::Aktualisieren(),
      &Symbole::Startseite(),    &Symbole::Stern(),        &Symbole::Kalender(),
      &Symbole::Uhr(),           &Symbole::SternUmriss(),  &Symbole::SternHalb()};
  for (const auto* g : alle) {
    // This has to stop the test, since the lines below dereference the geometry.
    ASSERT_TRUE(*g);
    const auto grenzen = (*g)->EngeGrenzen();
    EXPECT_GT(grenzen.Width, 0);
    EXPECT_GE(grenzen.X, 0);
    EXPECT_GE(grenzen.Y, 0);
    // The field is 16 by 16. The far edges get a tiny tolerance for rounding in the sum, while the
    // near edges must not fall below 0 at all.
    EXPECT_LE(grenzen.X + grenzen.Width, 16.0 + 1e-9);
    EXPECT_LE(grenzen.Y + grenzen.Height, 16.0 + 1e-9);
  }
  EXPECT_EQ(&Symbole::Haken(), &Symbole::Haken());
  // Der Haken umschliesst seine Ecke: innen getroffen, ausserhalb nicht.
  EXPECT_TRUE(Symbole::Haken()->Contains(6.2, 11.5));
  // This point is the middle of the field, so a shape that filled the whole field would pass the
  // bounds above but fail here.
  EXPECT_FALSE(Symbole::Haken()->Contains(8, 8));
}

TEST(Symbole, NurDieFuenfGeteiltenRichtungssinnbilderWerdenGespiegelt) {
  for (const auto* g : {&Symbole::ChevronLinks(), &Symbole::ChevronRechts(), &Symbole::PfeilLinks(),
                        &Symbole::PfeilRechts(), &Symbole::SternHalb()})
    EXPECT_TRUE(Symbole::HatRichtung(*g));
  for (const auto* g :
       {&Symbole::ChevronOben(), &Symbole::Stern(), &Symbole::Haken(), &Symbole::SternUmriss()})
    EXPECT_FALSE(Symbole::HatRichtung(*g));
  // Null is a permitted argument and simply has no direction.
  EXPECT_FALSE(Symbole::HatRichtung(nullptr));
  // Dieselbe Gestalt, aber nicht die geteilte Instanz.
  const auto nachgebaut =
      graphics::PathGeometry::Parse("M2 8L7 3L8.06 4.06L4.87 7.25H14V8.75H4.87L8.06 11.94L7 13Z");
  // A caller that parses the same path again gets a geometry that is not mirrored. Only the
  // instance handed out by Symbole counts.
  EXPECT_FALSE(Symbole::HatRichtung(nachgebaut));
}

}  // namespace
}  // namespace velmor::ui
