// Die Ansicht des Code-Editors in einem Fenster des Headless-Hosts mit echten Monoschriften:
// Rand, Tabstopps, Spalten hinter dem Zeilenende, Treffertests über und unter den Reihen, Rollen
// mit Rand, das Caret unter dem Rand; jede Spalte von Zeilen mit CJK, Emoji und verbundenen
// Zeichen hin und zurück; die Zwischenspeicher nach gezählten Formatiereraufrufen; Goldbilder mit
// heller und dunkler Textfarbe.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/Graphem.h"
#include "base/Utf.h"
#include "base/Zufallsfolge.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/code/CodeSuchleiste.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/text/TextBlock.h"

namespace velmor::ui::test {
namespace {

std::u16string Zeilen(int n, std::u16string_view zeile) {
  std::u16string t;
  for (int i = 0; i < n; ++i) {
    if (i)
      t += u'\n';
    t += zeile;
  }
  return t;
}

TEST(CodeAnsicht, Randbreiten) {
  struct Fall {
    const char* Name;
    int Zeilen;
    bool Nummern, Marken, Falten;
    double Ziffern;  // Zeichenbreiten der Nummern, −1: keine Nummern
  };
  const Fall faelle[] = {
      {"1000 Zeilen", 1000, true, false, false, 4},
      {"5 Zeilen", 5, true, false, false, 2},
      {"mit Markenrand", 1000, true, true, false, 4},
      {"mit Faltrand", 1000, true, false, true, 4},
      {"beide Ränder", 5, true, true, true, 2},
      {"ohne Nummern", 5, false, false, false, -1},
      {"ohne Nummern mit Marken", 5, false, true, false, -1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Codefenster c(Zeilen(f.Zeilen, u"x"));
    c.Editor->SetShowLineNumbers(f.Nummern);
    c.Editor->SetShowGlyphMargin(f.Marken);
    if (f.Falten)
      c.Editor->SetLanguage(std::make_shared<Faltsprache>());
    c.Bild();
    const CodeAnsicht& a = c.Ansicht();
    const double nummern = f.Ziffern < 0 ? 8 : f.Ziffern * a.Zeichenbreite() + 24;
    EXPECT_DOUBLE_EQ(a.Randbreite(), nummern + (f.Marken ? 16 : 0) + (f.Falten ? 14 : 0));
  }
  // Eine Sprache ohne Faltung gibt keinen Faltrand.
  Codefenster c(u"x");
  c.Editor->SetLanguage(std::make_shared<Schlichtsprache>());
  c.Bild();
  EXPECT_EQ(c.Ansicht().Faltrand(), 0);
}

TEST(CodeAnsicht, MasseDerSchriften) {
  for (const char* familie : {"DejaVu Sans Mono", "JetBrains Mono", "Noto Sans Mono"}) {
    SCOPED_TRACE(familie);
    Codefenster c(u"a\tb", 400, 200, familie);
    const CodeAnsicht& a = c.Ansicht();
    ASSERT_TRUE(a.Gemessen());
    EXPECT_GT(a.Zeilenhoehe(), 14);
    EXPECT_EQ(a.Zeilenhoehe(), std::ceil(a.Zeilenhoehe()));
    // In einer Monoschrift ist das Leerzeichen so breit wie M.
    EXPECT_NEAR(a.Leerzeichenbreite(), a.Zeichenbreite(), 1e-9);
    EXPECT_DOUBLE_EQ(a.Tabbreite(), 4 * a.Leerzeichenbreite());
  }
}

TEST(CodeAnsicht, OhneSchriftNichts) {
  Codefenster c(u"abc\ndef");
  // Eine leere Bibliothek kennt keine Schrift.
  TextElement::SetSchriftbibliothek(
      *c.Editor, std::make_shared<text::Schriftbibliothek>(text::Schriftbibliothek::kStandardDateibytes,
                                                           text::Schriftbibliothek::kStandardDateien,
                                                           text::Schriftbibliothek::kStandardSchriften));
  auto frisch = Neu<CodeAnsicht>(c.Editor.get());
  EXPECT_FALSE(frisch->Gemessen());
  frisch->Masse();
  EXPECT_FALSE(frisch->Gemessen());
  EXPECT_EQ(frisch->IndexBei(50, 30).first, 0);
  EXPECT_EQ(frisch->CaretRechteck(), graphics::Rect{});
  EXPECT_EQ(frisch->ZeichenX(1, 2), 0);
}

TEST(CodeAnsicht, TabstoppsUndSpalten) {
  // Zeile 0: vier Zeichen bis genau auf einen Stopp; Zeile 1: ein breites CJK-Zeichen vor dem
  // Tabulator; Zeile 2: zehn Zeichen.
  Codefenster c(u"abcd\tx\n\u6F22\tx\n0123456789");
  CodeAnsicht& a = c.Ansicht();
  const double s = a.Leerzeichenbreite();
  auto satz0 = a.Satz(0);
  ASSERT_EQ(satz0->Stuecke().size(), 3u);
  EXPECT_NEAR(satz0->Stuecke()[1].X, 4 * s, 1e-6);
  EXPECT_NEAR(satz0->Stuecke()[1].X + satz0->Stuecke()[1].Breite, 8 * s, 1e-6) << "ein ganzer Tabulator";
  auto satz1 = a.Satz(1);
  const double cjk = satz1->Stuecke()[0].Breite;
  EXPECT_GT(cjk, 1.5 * s) << "das Zeichen der Ersatzschrift behält seine Breite";
  EXPECT_NEAR(satz1->Stuecke()[1].X + satz1->Stuecke()[1].Breite, 4 * s, 1e-6);

  const double x0 = a.Randbreite() + 4;
  const double zh = a.Zeilenhoehe();
  // Ein Druck in der rechten Hälfte des Tabulators setzt hinter ihn.
  EXPECT_EQ(a.IndexBei(x0 + 7.5 * s, zh / 2).first, 5);
  EXPECT_EQ(a.IndexBei(x0 + 4.5 * s, zh / 2).first, 4);
  // Spalten hinter dem Ende einer Zeile von zehn Spalten: Hälften runden gerade.
  EXPECT_EQ(a.SpalteBei(x0 + 13.5 * s, 2.5 * zh), std::make_pair(2, 14));
  EXPECT_EQ(a.SpalteBei(x0 + 12.5 * s, 2.5 * zh), std::make_pair(2, 12));
  EXPECT_NEAR(a.XBeiSicht(2, 14), 14 * s, 1e-6);
  EXPECT_NEAR(a.XBeiSicht(0, 6), 8 * s, 1e-6) << "sichtbare Spalte im Tabulator";
  // Über und unter den Reihen.
  EXPECT_EQ(a.IndexBei(x0 + 3 * s, -5).first, 0);
  EXPECT_EQ(a.IndexBei(x0, 50 * zh).first, c.Dokument().Puffer().Laenge());
  EXPECT_TRUE(a.IndexBei(a.Randbreite() - 1, zh / 2).second);
  EXPECT_FALSE(a.IndexBei(a.Randbreite(), zh / 2).second);
}

TEST(CodeAnsicht, JedeSpalteHinUndZurueck) {
  // CJK, Emoji (Paare, ZWJ-Folge, Flagge), verbundene Zeichen, Tabulatoren und Latein gemischt.
  const std::u16string zeilen[] = {
      u"int \u6F22\u5B57 = 1;\t// \U0001F600 ok",
      u"\te\u0301\u0323t\u00E9 \U0001F469\u200D\U0001F4BB x",
      u"\U0001F1E9\U0001F1EA\t\u3042\u3044 a\u20DD b",
  };
  for (const char* familie : {"DejaVu Sans Mono", "JetBrains Mono", "Noto Sans Mono"}) {
    SCOPED_TRACE(familie);
    std::u16string text = zeilen[0] + u"\n" + zeilen[1] + u"\n" + zeilen[2];
    Codefenster c(text, 800, 200, familie);
    CodeAnsicht& a = c.Ansicht();
    const double x0 = a.Randbreite() + 4;
    for (int z = 0; z < 3; ++z) {
      const std::u16string& zeile = zeilen[z];
      auto satz = a.Satz(z);
      const int anfang = c.Dokument().ZeilenAnfang(z);
      double vorher = -1;
      std::vector<int> grenzen = {0};
      while (grenzen.back() < static_cast<int>(zeile.size()))
        grenzen.push_back(grenzen.back() + static_cast<int>(base::GraphemLaenge(
                                               zeile, static_cast<std::size_t>(grenzen.back()))));
      for (const int spalte : grenzen) {
        const double x = satz->CaretX(spalte);
        EXPECT_GE(x, vorher) << "Zeile " << z << ", Spalte " << spalte;
        vorher = x;
        EXPECT_EQ(satz->SpalteBei(x), spalte) << "Zeile " << z << ", Spalte " << spalte;
      }
      // Jeder Punkt der Zeile trifft eine Stelle, die kein Paar teilt.
      for (double x = -3; x < satz->Breite() + 20; x += 0.75) {
        const int stelle = a.IndexBei(x0 + x, (z + 0.5) * a.Zeilenhoehe()).first - anfang;
        ASSERT_GE(stelle, 0);
        ASSERT_LE(stelle, static_cast<int>(zeile.size()));
        if (stelle > 0 && stelle < static_cast<int>(zeile.size())) {
          EXPECT_TRUE(std::find(grenzen.begin(), grenzen.end(), stelle) != grenzen.end())
              << "Zeile " << z << " bei x " << x << ": Stelle " << stelle << " mitten in einer Gruppe";
        }
      }
    }
  }
}

TEST(CodeAnsicht, RollenMitRandUndCaretUnterDemRand) {
  std::u16string lang(300, u'x');
  Codefenster c(lang + u"\n" + Zeilen(60, u"y"), 300, 120);
  CodeAnsicht& a = c.Ansicht();
  const double textbreite = a.Sichtfeld().Width - a.Randbreite() - 4;
  const double rand = std::min(textbreite * 0.25, a.Zeichenbreite() * 8);
  a.BringeInsBild(0, 200);
  const double x = a.Satz(0)->CaretX(200);
  EXPECT_NEAR(a.Offset().X, x - textbreite + rand, 1e-6);
  // Das Caret bleibt bei Spalte 0, jetzt unter dem Rand: kein Strich.
  c.Bild();
  EXPECT_EQ(a.CaretRechteck(), graphics::Rect{});
  EXPECT_EQ(a.Strich()->Lage().Width, 0);
  // Zurück nach links.
  a.BringeInsBild(0, 0);
  EXPECT_EQ(a.Offset().X, 0);
  c.Bild();
  EXPECT_EQ(a.CaretRechteck().Width, 2);
  // Senkrecht: eine Zeile unter dem Sichtfeld kommt an seine Unterkante; NaN lässt die Achse stehen.
  a.BringeInsBild(40, 0);
  EXPECT_NEAR(a.Offset().Y, 41 * a.Zeilenhoehe() - a.Sichtfeld().Height, 1e-6);
  a.SetOffset({NAN, 0});
  EXPECT_EQ(a.Offset().Y, 0);
  a.SetOffset({-5, 1e9});
  EXPECT_EQ(a.Offset().X, 0);
  EXPECT_DOUBLE_EQ(a.Offset().Y, a.ExtentSize().Height - a.Sichtfeld().Height);
  EXPECT_EQ(a.LaengsteZeile(), 300);
}

TEST(CodeAnsicht, FaltenVerbirgtReihen) {
  auto sprache = std::make_shared<Faltsprache>();
  sprache->Bereiche = {{1, 3}, {1, 2}, {5, 6}, {8, 20}};
  Codefenster c(Zeilen(10, u"z"));
  c.Editor->SetLanguage(sprache);
  c.Editor->GefalteteZeilen = {1};
  c.Editor->Bereiche();
  c.Ansicht().AllesNeu();
  c.Bild();
  CodeAnsicht& a = c.Ansicht();
  EXPECT_EQ(c.Editor->Faltbereichsliste, (std::vector<CodeFaltbereich>{{1, 3}, {5, 6}}))
      << "ungültige und kürzere fallen";
  EXPECT_EQ(a.Reihen(), 8);
  const double zh = a.Zeilenhoehe();
  EXPECT_EQ(a.IndexBei(a.Randbreite() + 4, 2.5 * zh).first, c.Dokument().ZeilenAnfang(4));
  EXPECT_EQ(a.FaltmarkeBei(a.Randbreite() - 7, 1.5 * zh), 1);
  EXPECT_EQ(a.FaltmarkeBei(a.Randbreite() - 7, 2.5 * zh), -1);
  EXPECT_EQ(a.FaltmarkeBei(a.Randbreite() - 7, 3.5 * zh), 5);
  EXPECT_EQ(a.ZeilenY(4), 2 * zh);
  // Das Caret in verborgenem Text hat kein Rechteck.
  c.Dokument().Puffer().Waehle(c.Dokument().ZeilenAnfang(2), c.Dokument().ZeilenAnfang(2));
  EXPECT_EQ(a.CaretRechteck(), graphics::Rect{});
  EXPECT_EQ(sprache->Aufrufe, 1) << "einmal je Textstand und Sprache";
}

TEST(CodeAnsicht, MarkenrandTreffer) {
  Codefenster c(Zeilen(5, u"m"));
  c.Editor->SetShowGlyphMargin(true);
  c.Bild();
  CodeAnsicht& a = c.Ansicht();
  const double zh = a.Zeilenhoehe();
  EXPECT_EQ(a.MarkenrandBei(3, 2.5 * zh), 2);
  EXPECT_EQ(a.MarkenrandBei(16, 2.5 * zh), -1);
  EXPECT_EQ(a.MarkenrandBei(3, 5.5 * zh), -1);
  EXPECT_EQ(a.MarkenrandBei(3, -1), -1);
}

TEST(CodeAnsicht, GleicheZeilenEinmalGesetzt) {
  Codefenster c(Zeilen(200, u"    }"), 400, 2000);
  CodeAnsicht& a = c.Ansicht();
  const int nach = a.Formatiererrufe();
  // Alle sichtbaren Reihen sind gezeichnet; 200 gleiche Zeilen brauchten ein Layout (und die
  // kurzen Layouts der Zeilennummern).
  EXPECT_EQ(a.Zeilenspeicher(), 1u);
  for (int z = 0; z < 200; ++z)
    a.Satz(z);
  EXPECT_EQ(a.Formatiererrufe(), nach);

  // Eine andere Zeile setzt genau ein Layout.
  c.Dokument().Ersetze(c.Dokument().ZeilenAnfang(7), c.Dokument().ZeilenEnde(7), u"    };");
  c.Bild();
  EXPECT_EQ(a.Formatiererrufe(), nach + 1);
}

TEST(CodeAnsicht, SpeicherLeertBeiVoll) {
  std::u16string text;
  for (int i = 0; i < 2049; ++i)
    text += (i ? u"\n" : u"") + base::Utf8ZuUtf16(std::to_string(i));
  Codefenster c(text, 400, 100);
  CodeAnsicht& a = c.Ansicht();
  for (int z = 0; z < 2048; ++z)
    a.Satz(z);
  EXPECT_EQ(a.Zeilenspeicher(), 2048u);
  a.Satz(2048);
  EXPECT_EQ(a.Zeilenspeicher(), 1u);
}

TEST(CodeAnsicht, MessenNurBeiNeuerSchriftOderGroesse) {
  Codefenster c(u"abc");
  CodeAnsicht& a = c.Ansicht();
  const int messungen = a.Messungen();
  c.Dokument().Ersetze(0, 0, u"x");
  c.Editor->SetTabSize(8);
  c.Bild();
  EXPECT_EQ(a.Messungen(), messungen + 1) << "AllesNeu vergisst die gemessene Schrift";
  c.Dokument().Ersetze(0, 0, u"y");
  c.Bild();
  EXPECT_EQ(a.Messungen(), messungen + 1);
  TextElement::SetFontSize(*c.Editor, 20);
  c.Bild();
  EXPECT_EQ(a.Messungen(), messungen + 2);
  TextElement::SetFontFamily(*c.Editor, "JetBrains Mono");
  c.Bild();
  EXPECT_EQ(a.Messungen(), messungen + 3);
  const double zeichen = a.Zeichenbreite();
  EXPECT_EQ(a.Satz(0)->Breite(), 5 * zeichen) << "neu gesetzt in der neuen Schrift";
}

TEST(CodeAnsicht, BlinkenZeichnetNurDenStrich) {
  Codefenster c(u"abc\ndef");
  CodeAnsicht& a = c.Ansicht();
  const int ansicht = a.Zeichnungen(), strich = a.Strich()->Zeichnungen();
  a.Strich()->SetzeAn(false);
  EXPECT_TRUE(c.Bild());
  a.Strich()->SetzeAn(true);
  EXPECT_TRUE(c.Bild());
  EXPECT_EQ(a.Zeichnungen(), ansicht);
  EXPECT_EQ(a.Strich()->Zeichnungen(), strich + 2);
}

TEST(CodeAnsicht, Pfeil) {
  const auto p = CodeAnsicht::Pfeil(3, 10.5, 13, 4.5);
  ASSERT_TRUE(p);
  const graphics::Rect r = p->Bounds();
  EXPECT_DOUBLE_EQ(r.X, 3);
  EXPECT_DOUBLE_EQ(r.Y, 6);
  EXPECT_DOUBLE_EQ(r.Width, 10);
  EXPECT_DOUBLE_EQ(r.Height, 9);
}

// ---- Bilder ----

std::uint32_t Pixel(const Codefenster& c, double x, double y) {
  // Die Ansicht liegt im Rahmen von 1.
  return c.Flaeche()(static_cast<int>(x) + 1, static_cast<int>(y) + 1);
}

// Eine Szene mit allem, was die Ansicht zeichnet.
struct Szene {
  explicit Szene(std::uint32_t vorne, std::uint32_t hinten)
      : C(u"int main() {\n"
          u"\treturn f(a, b);\n"
          u"\tif (x) {\n"
          u"\t\tg();\n"
          u"\t}\n"
          u"\t\u6F22\u5B57 \U0001F600 e\u0301\n"
          u"  hint here\n"
          u"}",
          360, 190) {
    auto sprache = std::make_shared<Faltsprache>();
    sprache->Bereiche = {{2, 4}, {0, 7}};
    CodeEditor& e = *C.Editor;
    TextElement::SetForeground(e, Vollfarbe(vorne));
    e.SetBackground(Vollfarbe(hinten));
    e.SetShowGlyphMargin(true);
    e.SetLanguage(sprache);
    e.GefalteteZeilen = {2};
    e.Zeilenmarken = {{1, CodeMarkenArt::Ausfuehrung}, {1, CodeMarkenArt::HaltepunktBedingt},
                      {0, CodeMarkenArt::Haltepunkt},  {5, CodeMarkenArt::HaltepunktInaktiv},
                      {6, CodeMarkenArt::Aufrufer},    {7, CodeMarkenArt::HaltepunktUnbestaetigt}};
    CodeDokument& d = C.Dokument();
    const int z0 = d.ZeilenAnfang(0), z1 = d.ZeilenAnfang(1), z5 = d.ZeilenAnfang(5), z6 = d.ZeilenAnfang(6);
    const std::vector<CodeDiagnose> diagnosen = {{z0 + 4, 4, CodeSchwere::Warnung, "w"},
                                                 {z0 + 9, 1, CodeSchwere::Fehler, "e"},
                                                 {d.ZeilenEnde(5), 0, CodeSchwere::Fehler, "ende"},
                                                 {z6 + 2, 4, CodeSchwere::Hinweis, "h"}};
    e.SetDiagnostics(diagnosen);
    const std::vector<CodeFarbAbschnitt> farben = {
        {z0, 3, CodeArt::Typ}, {z1 + 1, 6, CodeArt::Schluesselwort}, {z1 + 8, 1, CodeArt::Funktion}};
    e.SetSemanticTokens(farben);
    e.Suchbegriff = "here";
    e.Suchoptionen = {.GrossKlein = true};
    // Auswahl vom Anfang von Zeile 1 zurück bis hinter „main()“ (das Caret steht hinter der
    // Klammer); eine weitere auf der letzten Zeile.
    d.Puffer().Waehle(z1, z0 + 10);
    e.WeitereAuswahlen = {{d.ZeilenAnfang(7), d.Puffer().Laenge()}, {z5 + 1, z5 + 1}};
    e.Ansicht()->AllesNeu();
    C.Bild();
  }
  Codefenster C;
};

void Goldbild(const std::string& name, const Codefenster& c) {
  int abweichend = 0;
  if (text::test::VergleicheGoldbild(name + ".png", c.Flaeche(), [&](std::uint32_t soll, std::uint32_t ist) {
        abweichend += soll != ist;
      })) {
    EXPECT_EQ(abweichend, 0) << name;
  }
}

TEST(CodeAnsicht, GoldbildHellUndDunkel) {
  {
    Szene s(0xFF000000, 0xFFFFFFFF);
    Goldbild("codeansicht_hell", s.C);
  }
  {
    Szene s(0xFFD4D4D4, 0xFF1E1E1E);
    Goldbild("codeansicht_dunkel", s.C);
  }
}

TEST(CodeAnsicht, SchichtenImBild) {
  Szene s(0xFF000000, 0xFFFFFFFF);
  CodeAnsicht& a = s.C.Ansicht();
  const double zh = a.Zeilenhoehe();
  // Warnung und Fehler auf Zeile 0: eine rote Randmarke.
  EXPECT_EQ(Pixel(s.C, 5, 0.5 * zh), 0xFFE51400u);
  // Die Ausführungszeile hat ihren Hintergrund.
  EXPECT_EQ(Pixel(s.C, a.Randbreite() + 250, 1.5 * zh), 0xFFFFF29Du);
  // Die Auswahl endet am Anfang von Zeile 1: eine Leerzeichenbreite hinter dem Ende von Zeile 0.
  const double x0 = a.Randbreite() + 4;
  const double ende0 = x0 + a.Satz(0)->Breite();
  EXPECT_NE(Pixel(s.C, ende0 + a.Leerzeichenbreite() / 2, 0.5 * zh), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(s.C, ende0 + a.Leerzeichenbreite() + 2, 0.5 * zh), 0xFFFFFFFFu);
  // Die weitere Auswahl auf der letzten Zeile (Reihe 5) endet am Text.
  const double ende7 = x0 + a.Satz(7)->Breite();
  EXPECT_EQ(Pixel(s.C, ende7 + 4, 5.5 * zh), 0xFFFFFFFFu);
}

TEST(CodeAnsicht, TrefferNurMitSuchleisteKlammernNurMitFokus) {
  struct Fall {
    const char* Name;
    bool Suchleiste, Fokus, Treffer, Klammern;
  };
  Szene ohne(0xFF000000, 0xFFFFFFFF);
  ohne.C.Editor->Suchbegriff.clear();
  ohne.C.Ansicht().AllesNeu();
  ohne.C.Bild();
  auto gleich = [&](const Codefenster& c) {
    const auto& a = ohne.C.Flaeche();
    const auto& b = c.Flaeche();
    for (int y = 0; y < a.Hoehe(); ++y)
      for (int x = 0; x < a.Breite(); ++x)
        if (a(x, y) != b(x, y))
          return false;
    return true;
  };
  const Fall faelle[] = {
      {"zu, ohne Fokus", false, false, false, false},
      {"offen", true, false, true, false},
      {"mit Fokus", false, true, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Szene s(0xFF000000, 0xFFFFFFFF);
    if (f.Suchleiste)
      s.C.Editor->Suchleiste()->SetVisibility(Visibility::Visible);
    if (f.Fokus) {
      ASSERT_TRUE(s.C.Editor->Focus());
    }
    s.C.Ansicht().InvalidateVisual();
    s.C.Bild();
    EXPECT_EQ(gleich(s.C), !f.Treffer && !f.Klammern);
    // Der Treffer „here“ auf Zeile 6 (Reihe 4, unter der Leiste).
    CodeAnsicht& a = s.C.Ansicht();
    const double x = a.Randbreite() + 4 + a.Satz(6)->CaretX(9), y = 4.5 * a.Zeilenhoehe();
    EXPECT_EQ(Pixel(s.C, x, y) != Pixel(ohne.C, x, y), f.Treffer);
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Die längste Zeile nach Änderungen, nachgeführt, gleich der vollen Zählung über alle Zeilen.
TEST(CodeAnsicht, LaengsteZeileNachgefuehrt) {
  Codefenster c(u"kurz\n\tmit tab\nlange zeile hier\n\n\r\nx\ry");
  CodeDokument& d = c.Dokument();
  base::Zufallsfolge zufall(7);
  const std::u16string_view stuecke[] = {u"a", u"\t",  u"\n", u"\r", u"\r\n", u"lang und l\u00E4nger",
                                         u"",  u"\t\t"};
  for (int i = 0; i < 400; ++i) {
    const int n = d.Puffer().Laenge();
    const int von = static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(n + 1));
    const int bis = std::min(n, von + static_cast<int>(zufall.Naechste() % 6));
    d.Ersetze(von, bis, stuecke[zufall.Naechste() % std::size(stuecke)]);
    if (i % 3 == 0)
      c.Bild();
    int voll = 0;
    for (int z = 0; z < d.ZeilenAnzahl(); ++z)
      voll = std::max(voll, d.SichtSpalte(z, d.ZeilenEnde(z) - d.ZeilenAnfang(z), c.Editor->TabSize()));
    ASSERT_EQ(c.Ansicht().LaengsteZeile(), voll) << "nach Änderung " << i;
  }
}

// Dasselbe für Ersetzungen in Stücken, wie sie mehrere Carets und der Block machen: nur die Zeilen an
// den Stücken werden gerechnet, die übrigen behalten ihre Breite.
TEST(CodeAnsicht, LaengsteZeileUeberStuecke) {
  Codefenster c(u"kurz\n\tmit tab\nlange zeile hier\n\n\r\nx\ry\nnoch eine\n\t\tz");
  CodeDokument& d = c.Dokument();
  base::Zufallsfolge zufall(9);
  const std::u16string_view teile[] = {u"a",  u"\t",   u"\n",
                                       u"\r", u"\r\n", u"lang und l\u00E4nger",
                                       u"",   u"\t\t", u"ganz lange Zeile mit vielen Zeichen"};
  for (int i = 0; i < 2000; ++i) {
    const std::u16string text = d.Text();
    const int n = static_cast<int>(text.size());
    std::vector<int> grenzen;
    for (int k = static_cast<int>(zufall.Naechste() % 5) * 2; k > 0; --k)
      grenzen.push_back(static_cast<int>(zufall.Naechste() % static_cast<std::uint64_t>(n + 1)));
    std::sort(grenzen.begin(), grenzen.end());
    // Meist kurze Bereiche: lange löschen schnell alles.
    for (std::size_t k = 0; k + 1 < grenzen.size(); k += 2)
      grenzen[k + 1] = std::min(grenzen[k + 1], grenzen[k] + static_cast<int>(zufall.Naechste() % 4));
    if (grenzen.empty())
      continue;
    std::vector<CodeStueck> stuecke;
    std::u16string neu;
    int alt = grenzen.front();
    for (std::size_t k = 0; k + 1 < grenzen.size(); k += 2) {
      neu += text.substr(static_cast<std::size_t>(alt), static_cast<std::size_t>(grenzen[k] - alt));
      const std::u16string_view r = teile[zufall.Naechste() % std::size(teile)];
      neu += r;
      stuecke.push_back({grenzen[k], grenzen[k + 1], static_cast<int>(r.size())});
      alt = grenzen[k + 1];
    }
    d.ErsetzeInStuecken(grenzen.front(), alt, neu, stuecke);
    if (i % 3 == 0)
      c.Bild();
    int voll = 0;
    for (int z = 0; z < d.ZeilenAnzahl(); ++z)
      voll = std::max(voll, d.SichtSpalte(z, d.ZeilenEnde(z) - d.ZeilenAnfang(z), c.Editor->TabSize()));
    ASSERT_EQ(c.Ansicht().LaengsteZeile(), voll) << "nach Änderung " << i;
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Eine geänderte Zeile malt nur ihre Reihen neu; das Bild gleicht dem eines frischen Fensters.
TEST(CodeAnsicht, TeilweisesNeumalenGleichtDemGanzen) {
  const std::u16string vorher = u"eins\n\tzwei (x)\ndrei \u6F22\nvier\nf\u00FCnf";
  const std::u16string nachher = u"eins\n\tzwei (x, y) \U0001F600\ndrei \u6F22\nvier\nf\u00FCnf";
  Codefenster c(vorher, 300, 120);
  c.Dokument().Ersetze(12, 14, u"x, y) \U0001F600");
  ASSERT_EQ(c.Text(), nachher);
  ASSERT_TRUE(c.Bild());
  const graphics::PixelRechteck gemalt = c.Fenster->GezeigteBereiche.back();
  EXPECT_LT(gemalt.Hoehe, 4 * c.Ansicht().Zeilenhoehe()) << "nur die Reihen um die Zeile";
  // Das frische Fenster mit dem Caret an derselben Stelle.
  auto gleichesCaret = [&](Codefenster& f) {
    f.Dokument().Puffer().Waehle(c.Auswahl().second, c.Auswahl().second);
    f.Ansicht().AuswahlGeaendert();
    f.Bild();
  };
  Codefenster frisch(nachher, 300, 120);
  gleichesCaret(frisch);
  int abweichend = 0;
  for (int y = 0; y < c.Flaeche().Hoehe(); ++y)
    for (int x = 0; x < c.Flaeche().Breite(); ++x)
      abweichend += c.Flaeche()(x, y) != frisch.Flaeche()(x, y);
  EXPECT_EQ(abweichend, 0);
  // Eine neue Zeile verschiebt alles darunter: das ganze Bild.
  c.Dokument().Ersetze(0, 0, u"neu\n");
  c.Bild();
  Codefenster frisch2(u"neu\n" + nachher, 300, 120);
  gleichesCaret(frisch2);
  abweichend = 0;
  for (int y = 0; y < c.Flaeche().Hoehe(); ++y)
    for (int x = 0; x < c.Flaeche().Breite(); ++x)
      abweichend += c.Flaeche()(x, y) != frisch2.Flaeche()(x, y);
  EXPECT_EQ(abweichend, 0);

  // Mit Fokus eine Auswahl über Zeilen, dann das Caret hinter eine Klammer: nur die Reihen der
  // alten und neuen Auswahl und der Klammerpaare werden neu gemalt, das Bild gleicht dem frischen.
  ASSERT_TRUE(c.Editor->Focus());
  c.Bild();
  c.Editor->Waehle(2, 20, false);
  c.Bild();
  const int klammer = static_cast<int>(c.Text().find(u')')) + 1;
  c.Editor->Waehle(klammer, klammer, false);
  c.Bild();
  Codefenster frisch3(u"neu\n" + nachher, 300, 120);
  ASSERT_TRUE(frisch3.Editor->Focus());
  frisch3.Editor->Waehle(klammer, klammer, false);
  frisch3.Bild();
  abweichend = 0;
  for (int y = 0; y < c.Flaeche().Hoehe(); ++y)
    for (int x = 0; x < c.Flaeche().Breite(); ++x)
      abweichend += c.Flaeche()(x, y) != frisch3.Flaeche()(x, y);
  EXPECT_EQ(abweichend, 0);
  EXPECT_LT(c.Fenster->GezeigteBereiche.back().Hoehe, c.Flaeche().Hoehe());
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Die Pinseltabelle: Text in der Textfarbe, Schlüssel des Themes vor den eingebauten Farben, die
// nach der Helligkeit der Textfarbe gewählt werden; Bezeichner fällt auf die Textfarbe zurück.
TEST(CodeAnsicht, Pinseltabelle) {
  Codefenster c(u"x");
  CodeAnsicht& a = c.Ansicht();
  auto farbe = [](const PinselRef& p) {
    const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
    return v ? v->Color() : graphics::Color{};
  };
  const PinselRef hell = Vollfarbe(0xFF101010), dunkel = Vollfarbe(0xFFE0E0E0);
  a.FuellePinsel(hell);
  EXPECT_EQ(a.Pinseltabelle()[0], hell);
  EXPECT_EQ(a.Pinseltabelle()[static_cast<int>(CodeArt::Bezeichner)], hell);
  EXPECT_EQ(farbe(a.Pinseltabelle()[static_cast<int>(CodeArt::Schluesselwort)]),
            graphics::Color::FromArgb(0xFF, 0, 0, 0xFF));
  a.FuellePinsel(dunkel);
  EXPECT_EQ(farbe(a.Pinseltabelle()[static_cast<int>(CodeArt::Schluesselwort)]),
            graphics::Color::FromArgb(0xFF, 0x56, 0x9C, 0xD6));
  EXPECT_EQ(a.Pinseltabelle()[static_cast<int>(CodeArt::Makro)], CodeEditor::Farbe(0xFFBEB7FF));
  const PinselRef eigen =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, 1, 2, 3));
  c.Editor->Resources().Setze(CodeThemaSchluessel::Art(CodeArt::Schluesselwort), eigen);
  a.FuellePinsel(dunkel);
  EXPECT_EQ(a.Pinseltabelle()[static_cast<int>(CodeArt::Schluesselwort)], eigen);
  EXPECT_EQ(CodeThemaSchluessel::Art(CodeArt::Text), nullptr);
  EXPECT_EQ(CodeThemaSchluessel::Art(CodeArt::Typ)->Name(), "Theme.CodeTyp");
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Zahlen, Zeichenketten in Anführungszeichen und Wörter färbt sie, wie eine Sprache für JSON es täte.
class Jsonartig final : public ICodeSprache {
 public:
  std::int32_t Zerlege(std::u16string_view z, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override {
    const auto n = static_cast<std::int32_t>(z.size());
    for (std::int32_t i = 0; i < n;) {
      const char16_t c = z[static_cast<std::size_t>(i)];
      std::int32_t j = i + 1;
      CodeArt art = CodeArt::Text;
      if (c == u'"') {
        while (j < n && z[static_cast<std::size_t>(j)] != u'"')
          ++j;
        j = std::min(j + 1, n);
        art = CodeArt::Zeichenkette;
      } else if (c >= u'0' && c <= u'9') {
        while (j < n && z[static_cast<std::size_t>(j)] >= u'0' && z[static_cast<std::size_t>(j)] <= u'9')
          ++j;
        art = CodeArt::Zahl;
      } else if (c == u'{' || c == u'}' || c == u':' || c == u',') {
        art = CodeArt::Operator;
      }
      if (art != CodeArt::Text)
        ziel.push_back({i, j - i, art});
      i = j;
    }
    return zustand;
  }
};

// Eine Zeile wie minifiziertes JSON mit langen Zeichenketten, Tabulatoren und Zeichen ausserhalb
// von ASCII (lateinisch und allgemein), n Einheiten lang.
std::u16string LangeJsonZeile(std::size_t n) {
  base::Zufallsfolge zufall(7);
  std::u16string t = u"{";
  const std::u16string_view woerter[] = {
      u"mappings",       u"AAAA,SAASA;CAAC",    u"Gr\u00FC\u00DFe \u2013 f\u00FCr", u"x\ty", u"0.5e10",
      u"sourcesContent", u"  einger\u00FCckt  "};
  while (t.size() < n) {
    t += u'"';
    for (std::uint64_t k = zufall.Naechste() % 40; k-- > 0;)
      t += woerter[zufall.Naechste() % std::size(woerter)];
    t += u"\":";
    t += base::Utf8ZuUtf16(std::to_string(zufall.Naechste() % 100000));
    t += u',';
  }
  t.resize(n);
  return t;
}

// Jede Taste am Ende einer langen Zeile gab früher einen neuen Eintrag mit dem Layout der ganzen
// Zeile (und ihrem Text als Schlüssel) in den Zwischenspeicher; die Zeile nimmt nie einen Eintrag,
// und alle Zwischenspeicher bleiben unter ihren Bytes.
TEST(CodeAnsicht, LangeZeileHaeltDieSpeicherKlein) {
  Codefenster c(LangeJsonZeile(300000), 800, 300);
  c.Editor->SetLanguage(std::make_shared<Jsonartig>());
  CodeAnsicht& a = c.Ansicht();
  const std::size_t grenze = CodeAnsicht::kZeilenBytes + CodeAnsicht::kTeilBytes + CodeAnsicht::kLayoutBytes;
  c.Dokument().Puffer().Waehle(c.Dokument().Puffer().Laenge(), c.Dokument().Puffer().Laenge());
  c.Bild();
  for (int i = 0; i < 30; ++i) {
    c.Dokument().Ersetze(c.Dokument().Puffer().Laenge(), c.Dokument().Puffer().Laenge(), u"x");
    a.BringeInsBild(0, c.Dokument().Puffer().Laenge());
    c.Bild();
    ASSERT_LE(a.Zeilenspeicher(), 1u) << "nach " << i + 1 << " Tasten";
    ASSERT_LE(a.Speicherbytes(), grenze);
  }
  // Nur die sichtbaren Teile und das Ende sind gesetzt, nicht die ganze Zeile.
  EXPECT_LT(a.Speicherbytes(), std::size_t{8} << 20);
}

// Die Zeile in Teilen gibt dieselben Lagen, Spalten und Pixel wie dieselbe Zeile ganz gesetzt.
TEST(CodeAnsicht, LangeZeileInTeilenWieGanz) {
  const std::u16string zeile = LangeJsonZeile(40000);
  struct Weg {
    std::vector<double> x;
    std::vector<std::int32_t> spalten;
    std::vector<std::vector<std::uint32_t>> bilder;
  };
  const auto miss = [&](bool teile, bool sprache) {
    CodeAnsicht::LangeInTeilen = teile;
    Codefenster c(zeile + u"\nkurz", 700, 200);
    if (sprache)
      c.Editor->SetLanguage(std::make_shared<Jsonartig>());
    CodeAnsicht& a = c.Ansicht();
    Weg w;
    // Frisch gesetzt, dann nach Eingaben in der Mitte und am Ende (die Breiten davor gelten weiter).
    for (const std::int32_t stelle : {-1, 20000, 40003}) {
      if (stelle >= 0)
        c.Dokument().Ersetze(stelle, stelle, u"7\",x");
      const auto satz = a.Satz(0);
      EXPECT_EQ(satz->InTeilen(), teile);
      for (std::int32_t s = 0; s <= satz->Laenge(); s += s < 3000 ? 1 : 37)
        w.x.push_back(satz->CaretX(s));
      w.x.push_back(satz->CaretX(satz->Laenge()));
      for (double x = 0; x < satz->CaretX(satz->Laenge()) + 50; x += 13.3)
        w.spalten.push_back(satz->SpalteBei(x));
      for (const std::int32_t spalte : {0, 5000, 19999, 33333, 40000}) {
        c.Dokument().Puffer().Waehle(spalte, spalte);
        a.BringeInsBild(0, spalte);
        c.Bild();
        w.bilder.push_back(c.Flaeche().Pixel());
      }
    }
    CodeAnsicht::LangeInTeilen = true;
    return w;
  };
  for (const bool sprache : {false, true}) {
    SCOPED_TRACE(sprache ? "mit Sprache" : "ohne Sprache");
    const Weg ganz = miss(false, sprache), teile = miss(true, sprache);
    ASSERT_EQ(ganz.x.size(), teile.x.size());
    for (std::size_t i = 0; i < ganz.x.size(); ++i)
      ASSERT_NEAR(ganz.x[i], teile.x[i], 1e-6) << i;
    EXPECT_EQ(ganz.spalten, teile.spalten);
    ASSERT_EQ(ganz.bilder.size(), teile.bilder.size());
    for (std::size_t i = 0; i < ganz.bilder.size(); ++i)
      EXPECT_TRUE(ganz.bilder[i] == teile.bilder[i]) << "Bild " << i;
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

TEST(CodeEditor, HinweisleisteZeigtDenHinweis) {
  Codefenster c(u"abc", 600, 200);
  const Ref<Border>& leiste = c.Editor->Hinweisleiste();
  ASSERT_TRUE(leiste);
  EXPECT_EQ(leiste->Visibility(), Visibility::Collapsed);
  const double oben = c.Ansicht().LokalZuWurzel().OffsetY;
  c.Editor->SetzeHinweis(
      "„a.json“ ist länger, als der Editor hält. Gezeigt wird nur der Anfang, schreibgeschützt.");
  c.Bild();
  EXPECT_EQ(leiste->Visibility(), Visibility::Visible);
  auto* text = dynamic_cast<TextBlock*>(leiste->Child().get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->Text(), c.Editor->Hinweis());
  // Die Leiste steht über dem Text und schiebt ihn hinunter.
  EXPECT_GT(c.Ansicht().LokalZuWurzel().OffsetY, oben + 10);
  c.Editor->SetzeHinweis("");
  c.Bild();
  EXPECT_EQ(leiste->Visibility(), Visibility::Collapsed);
  EXPECT_EQ(c.Ansicht().LokalZuWurzel().OffsetY, oben);
}

}  // namespace
}  // namespace velmor::ui::test
