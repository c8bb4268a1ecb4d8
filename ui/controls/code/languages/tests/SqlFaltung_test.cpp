// Faltung mit der SQL-Sprache über die Tasten des Editors, auf einer echten Funktionsdatei von
// PostgreSQL 15 (Paket postgresql-15): alles falten und öffnen mit Strg+M Strg+L, Strg+M Strg+M am
// Caret, ein Suchtreffer in gefaltetem Text öffnet die Bereiche um ihn.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "base/Utf.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/text/Textanzeige.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;

std::u16string Lies(const std::filesystem::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return base::Utf8ZuUtf16(s.str());
}

TEST(SqlFaltung, TastenAufPostgreSql) {
  const std::filesystem::path datei = "/usr/share/postgresql/15/information_schema.sql";
  const std::u16string text = Lies(datei);
  ASSERT_FALSE(text.empty()) << datei;
  Textanzeige::TrageEin();
  Codefenster c(text, 500, 240);
  CodeEditor& e = *c.Editor;
  e.SetLanguage(SqlSprache::PostgreSql());
  ASSERT_TRUE(e.Focus());
  c.Bild();
  const CodeDokument& d = c.Dokument();
  const int zeilen = d.ZeilenAnzahl();

  c.Taste(Key::M, kStrg);
  c.Taste(Key::L, kStrg);
  ASSERT_FALSE(e.FaltbareZeilen.empty());
  EXPECT_EQ(e.GefalteteZeilen, e.FaltbareZeilen);
  const int reihen = c.Ansicht().Reihen();
  EXPECT_LT(reihen, zeilen * 3 / 4);

  // Ein Bereich über mindestens drei Zeilen, in dessen zweiter Zeile kein Bereich beginnt: zu ihr
  // springen öffnet die Bereiche, die sie verbergen.
  const auto& liste = e.Faltbereichsliste;
  const auto b = std::find_if(liste.begin(), liste.end(), [&](const CodeFaltbereich& f) {
    return f.LetzteZeile - f.ErsteZeile >= 2 && !e.FaltbareZeilen.contains(f.ErsteZeile + 1);
  });
  ASSERT_NE(b, liste.end());
  const CodeFaltbereich bereich = *b;
  e.GoToLine(bereich.ErsteZeile + 1);
  c.Bild();
  EXPECT_FALSE(e.Verborgen.Verborgen(bereich.ErsteZeile + 1));
  EXPECT_FALSE(e.GefalteteZeilen.contains(bereich.ErsteZeile));
  EXPECT_GT(c.Ansicht().Reihen(), reihen);

  // Strg+M Strg+M faltet ihn wieder als innersten Bereich um das Caret und setzt es an seinen Anfang.
  c.Taste(Key::M, kStrg);
  c.Taste(Key::M, kStrg);
  EXPECT_TRUE(e.GefalteteZeilen.contains(bereich.ErsteZeile));
  EXPECT_EQ(c.Auswahl(),
            std::make_pair(d.ZeilenAnfang(bereich.ErsteZeile), d.ZeilenAnfang(bereich.ErsteZeile)));

  // Alle umschalten: sind alle gefaltet, öffnet es alle, sonst faltet es alle.
  for (int i = 0; i < 2; ++i) {
    const bool alle = e.GefalteteZeilen.size() == e.FaltbareZeilen.size();
    c.Taste(Key::M, kStrg);
    c.Taste(Key::L, kStrg);
    if (alle) {
      EXPECT_TRUE(e.GefalteteZeilen.empty());
      EXPECT_EQ(c.Ansicht().Reihen(), zeilen);
    } else {
      EXPECT_EQ(e.GefalteteZeilen, e.FaltbareZeilen);
      EXPECT_EQ(c.Ansicht().Reihen(), reihen);
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test
