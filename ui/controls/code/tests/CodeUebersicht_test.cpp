// Minimap und Übersichtsleiste des Code-Editors in Fenstern des Headless-Hosts: die gezeigten Zeilen
// je Bildlaufstand, Sprünge mit festgehaltener Zuordnung beim Ziehen, Striche nur über Zeichen ohne
// Leerraum und bis vor den rechten Rand, die Marken der Leiste (Treffer nur mit offener Suchleiste,
// Fehler über Hinweisen, nichts, wenn alles ins Bild passt) und Goldbilder beider.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Utf.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/code/CodeSuchleiste.h"
#include "ui/controls/code/CodeUebersicht.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui::test {
namespace {

// Wörter mit grossem Anfang sind Schlüsselwörter, Ziffernfolgen Zahlen.
class Wortsprache final : public ICodeSprache {
 public:
  // A token starts at a capital or a digit and runs to the next blank or opening bracket, so "Func
  // eins(12)" gives a keyword at 0 of length 4 and a number at 10 of length 3, closing bracket
  // included. The starting character is itself no stop character, so the inner loop moves on by at
  // least one. The state passes through unchanged, as nothing spans lines.
  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override {
    for (std::size_t i = 0; i < zeile.size();) {
      const char16_t c = zeile[i];
      const bool gross = c >= u'A' && c <= u'Z', ziffer = c >= u'0' && c <= u'9';
      if (!gross && !ziffer) {
        ++i;
        continue;
      }
      const std::size_t a = i;
      while (i < zeile.size() && zeile[i] != u' ' && zeile[i] != u'(')
        ++i;
      ziel.push_back({static_cast<std::int32_t>(a), static_cast<std::int32_t>(i - a),
                      gross ? CodeArt::Schluesselwort : CodeArt::Zahl});
    }
    return zustand;
  }
};

// Repeats a cycle of five kinds of line, so a test knows from the line number modulo 5 what stands
// there: 0 a match for "Func", 1 a tab and a keyword, 2 blank, 3 overlong, 4 indented.
std::u16string Quelltext(int zeilen) {
  std::u16string text;
  for (int i = 0; i < zeilen; ++i) {
    // The break goes before each line but the first; a trailing one would add an empty line and
    // spoil the exact line counts the tests calculate with.
    if (i > 0)
      text += u'\n';
    switch (i % 5) {
      case 0:
        text += u"Func eins(" + base::Utf8ZuUtf16(std::to_string(i)) + u")";
        break;
      case 1:
        text += u"\tReturn wert + 42;";
        break;
      case 2:
        text += u" \t  ";
        break;
      case 3:
        text += std::u16string(150, u'x');
        break;
      default:
        text += u"  ende";
    }
  }
  return text;
}

// Height comes before width here, the reverse of Codefenster: (300, 240, 640) means 300 lines in a
// window 240 high and 640 wide.
struct Uebersichtsfenster : Codefenster {
  explicit Uebersichtsfenster(int zeilen, double hoehe = 200, double breite = 400)
      : Codefenster(Quelltext(zeilen), breite, hoehe) {
    TextElement::SetForeground(*Editor, Vollfarbe(0xFF000000));
    Editor->SetBackground(Vollfarbe(0xFFFFFFFF));
    Editor->SetLanguage(std::make_shared<Wortsprache>());
    Editor->SetShowMinimap(true);
    // The base constructor has already drawn a frame without these settings; this one brings the
    // minimap's layout and the pixels up to date before a test reads them.
    Bild();
  }
  CodeMinimap& Minimap() const { return *Editor->Minimap(); }
  // Das Rechteck der Minimap im Fenster.
  graphics::Rect MinimapLage() const {
    const CodeMinimap& m = Minimap();
    return Visual::Transformiere(m.LokalZuWurzel(), graphics::Rect{0, 0, m.Lage().Width, m.Lage().Height});
  }
  std::uint32_t MinimapPixel(double x, double y) const {
    const graphics::Rect r = MinimapLage();
    return Flaeche()(static_cast<int>(r.X + x), static_cast<int>(r.Y + y));
  }
  // y counts from the minimap's top edge, x is fixed 10 pixels inside it. A release reports no
  // button as held but still names the left one as the button concerned.
  void MinimapZeiger(EingabeArt art, double y) {
    const graphics::Rect r = MinimapLage();
    const ZeigerTasten t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    Fenster->Sende(EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, t, ZeigerTasten::Links,
                                           ModifierKeys::None, 0, r.X + 10, r.Y + y, 1));
    Bild();
  }
  void RolleZu(double y) {
    Editor->Bildlauf()->ScrolleZu(NAN, y);
    Bild();
  }
};

TEST(CodeMinimap, GezeigteZeilen) {
  Uebersichtsfenster kurz(20);
  kurz.RolleZu(1e9);
  EXPECT_EQ(kurz.Minimap().Start(), 0) << "ein kurzes Dokument von Zeile 0 an";

  Uebersichtsfenster c(1000);
  const std::int32_t k = c.Minimap().Kapazitaet();
  // Each line takes two pixels of height, and an odd pixel is cut off: a height of 199 would hold
  // 99 lines.
  EXPECT_EQ(k, static_cast<std::int32_t>(c.Minimap().Lage().Height / 2));
  EXPECT_EQ(c.Minimap().Start(), 0);
  // 1e9 lies far beyond the document, so the expected start also depends on the scroll position
  // being held at its end.
  c.RolleZu(1e9);
  EXPECT_EQ(c.Minimap().Start(), 1000 - k) << "am Ende die letzten Zeilen";
  const ScrollViewer& b = *c.Editor->Bildlauf();
  c.RolleZu((b.Extent().Height - b.Viewport().Height) / 2);
  // Half the scroll range must give half the range of starts. Halves round to the even number:
  // with k = 99, 901 / 2 = 450.5 becomes 450.
  EXPECT_EQ(c.Minimap().Start(), static_cast<std::int32_t>(std::nearbyint((1000 - k) / 2.0)));
}

TEST(CodeMinimap, SprungUndZugMitFesterZuordnung) {
  Uebersichtsfenster c(1000);
  CodeAnsicht& a = c.Ansicht();
  c.MinimapZeiger(EingabeArt::ZeigerGedrueckt, 0);
  EXPECT_EQ(a.ErsteZeile(), 0) << "ein Druck oben bei Start 0 rollt nach oben";
  EXPECT_EQ(c.Minimap().Festgehalten(), 0);
  const int sichtbar = a.LetzteZeile() - a.ErsteZeile() + 1;
  // Beim Ziehen bleibt die Zuordnung des Drucks, auch wenn der Start der Minimap wandert.
  for (const double y : {200.0, 300.0, 150.0}) {
    c.MinimapZeiger(EingabeArt::ZeigerBewegt, y);
    const int zeile = static_cast<int>(y / 2);
    EXPECT_EQ(a.ErsteZeile(), std::max(zeile - sichtbar / 2, 0)) << y;
  }
  EXPECT_EQ(c.Minimap().Festgehalten(), 0);
  c.MinimapZeiger(EingabeArt::ZeigerLosgelassen, 150);
  // Ein neuer Druck hält den neuen Start fest.
  c.RolleZu(1e9);
  // Read before the press, since the press itself scrolls the view and may move the start.
  const std::int32_t start = c.Minimap().Start();
  // With a start of 0 the check below could not tell a newly held start from the old one.
  ASSERT_GT(start, 0);
  c.MinimapZeiger(EingabeArt::ZeigerGedrueckt, 10);
  EXPECT_EQ(c.Minimap().Festgehalten(), start);
  const int zeile = 5 + start;
  EXPECT_EQ(a.ErsteZeile(), std::max(zeile - (a.LetzteZeile() - a.ErsteZeile() + 1) / 2, 0));
  c.MinimapZeiger(EingabeArt::ZeigerLosgelassen, 10);
}

TEST(CodeMinimap, StricheNurUeberZeichen) {
  Uebersichtsfenster c(40);
  const double w = c.Minimap().Lage().Width;
  // Zeile 2 hat nur Leerzeichen und Tabulatoren, Zeile 3 ist länger als die Minimap.
  const double y2 = 2 * 2 + 1, y3 = 3 * 2 + 1;
  const std::uint32_t grund = c.MinimapPixel(w - 1, y2);
  for (double x = 0; x < w; x += 1)
    EXPECT_EQ(c.MinimapPixel(x, y2), grund) << x;
  // Die Spalten ab w − 1 fallen weg; der letzte Strich reicht bis an den Rand, nicht darüber.
  EXPECT_NE(c.MinimapPixel(w - 1, y3), grund);
  EXPECT_EQ(c.MinimapPixel(0, y3), grund) << "Striche beginnen ein Pixel weiter";
  // The pixel just right of the minimap must look the same beside the overlong line as beside the
  // blank one.
  EXPECT_EQ(c.Flaeche()(static_cast<int>(c.MinimapLage().X + w), static_cast<int>(c.MinimapLage().Y + y3)),
            c.Flaeche()(static_cast<int>(c.MinimapLage().X + w), static_cast<int>(c.MinimapLage().Y + y2)));
  // Zeile 1: der Tabulator ist eine leere Spalte, „Return“ in der Farbe der Schlüsselwörter.
  EXPECT_EQ(c.MinimapPixel(1.5, 1 * 2 + 1), grund);
  // Column n is drawn at x = n + 1, so 2.5 hits column 1, the "R", and 10.5 below hits column 9,
  // inside "wert".
  EXPECT_NE(c.MinimapPixel(2.5, 1 * 2 + 1), grund);
  EXPECT_NE(c.MinimapPixel(2.5, 1 * 2 + 1), c.MinimapPixel(10.5, 1 * 2 + 1)) << "Schlüsselwort gegen Text";
  // Ausgeschaltet ist sie weg.
  c.Editor->SetShowMinimap(false);
  c.Bild();
  EXPECT_EQ(c.Minimap().Visibility(), Visibility::Collapsed);
}

TEST(CodeUebersichtsleiste, Marken) {
  // Ein Fehler und ein Hinweis auf Zeile 50, eine Warnung auf Zeile 10, Treffer „Func“ alle fünf Zeilen.
  Uebersichtsfenster c(100);
  CodeEditor& e = *c.Editor;
  const CodeDokument& d = c.Dokument();
  // The hint starts one character after the error but on the same line, so both claim the same
  // place on the bar.
  const std::vector<CodeDiagnose> diagnosen = {{d.ZeilenAnfang(50), 2, CodeSchwere::Fehler, "f"},
                                               {d.ZeilenAnfang(50) + 1, 1, CodeSchwere::Hinweis, "h"},
                                               {d.ZeilenAnfang(10), 1, CodeSchwere::Warnung, "w"}};
  e.SetDiagnostics(diagnosen);
  e.Suchbegriff = "Func";
  e.Suchoptionen = {.GrossKlein = true};
  c.Bild();
  const ScrollViewer& b = *e.Bildlauf();
  // The leading 1 skips the editor's frame. Diagnostics are read at x + 7 and matches at x + 2, so
  // neither kind can be mistaken for the other.
  const double x = 1 + b.Viewport().Width - 10, h = b.Viewport().Height;
  const auto pixel = [&](double px, int zeile, double dy) {
    return c.Flaeche()(static_cast<int>(px), static_cast<int>(1 + zeile / 100.0 * h + dy));
  };
  EXPECT_EQ(pixel(x + 7, 50, 1), 0xFFE51400u) << "der Fehler über dem Hinweis";
  EXPECT_NE(pixel(x + 7, 10, 1), 0xFFFFFFFFu) << "die Warnung";
  EXPECT_EQ(pixel(x + 2, 0, 1), 0xFFFFFFFFu) << "Treffer nur mit offener Suchleiste";
  e.Suchleiste()->SetVisibility(Visibility::Visible);
  e.TrefferGeaendert();
  c.Bild();
  EXPECT_NE(pixel(x + 2, 5, 1), 0xFFFFFFFFu) << "Treffer auf Zeile 5";
  EXPECT_EQ(pixel(x + 2, 7, 1), 0xFFFFFFFFu);
  // Passt alles ins Bild, zeigt die Leiste nichts.
  Uebersichtsfenster kurz(5);
  // The error on the first character would leave its mark at the very top, which is where the loop
  // below looks.
  kurz.Editor->SetDiagnostics(std::vector<CodeDiagnose>{{0, 1, CodeSchwere::Fehler, "f"}});
  kurz.Bild();
  const ScrollViewer& kb = *kurz.Editor->Bildlauf();
  const double kx = 1 + kb.Viewport().Width - 10;
  for (int y = 0; y < 6; ++y)
    EXPECT_EQ(kurz.Flaeche()(static_cast<int>(kx + 7), 1 + y), 0xFFFFFFFFu);
}

TEST(CodeUebersicht, Goldbild) {
  Uebersichtsfenster c(300, 240, 640);
  CodeEditor& e = *c.Editor;
  const CodeDokument& d = c.Dokument();
  const std::vector<CodeDiagnose> diagnosen = {{d.ZeilenAnfang(40), 2, CodeSchwere::Fehler, "f"},
                                               {d.ZeilenAnfang(120), 1, CodeSchwere::Warnung, "w"},
                                               {d.ZeilenAnfang(200), 1, CodeSchwere::Hinweis, "h"}};
  e.SetDiagnostics(diagnosen);
  e.Suchbegriff = "Func eins(1";
  e.Suchoptionen = {.GrossKlein = true};
  e.Suchleiste()->SetVisibility(Visibility::Visible);
  c.RolleZu(1200);
  int abweichend = 0;
  // The callback counts pairs of unequal values, and a single one fails the test. The count is
  // checked only if the comparison returns true.
  if (text::test::VergleicheGoldbild(
          "codeuebersicht.png", c.Flaeche(),
          [&](std::uint32_t soll, std::uint32_t ist) { abweichend += soll != ist; })) {
    EXPECT_EQ(abweichend, 0);
  }
}

}  // namespace
}  // namespace velmor::ui::test
