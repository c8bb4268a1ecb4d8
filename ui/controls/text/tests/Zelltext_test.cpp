// Der Zelltext mit echten Schriften (DejaVu Sans, Noto Sans CJK, Noto Sans Arabic): das Setzen des
// Texts, welcher Weg gewählt wird, beide Arten des Kürzens, Ausrichtung und senkrechte Mitte im
// gezeichneten Bild, nichts Gezeichnetes vor der Vorbereitung, Goldbilder beider Wege.

#include "ui/controls/text/Zelltext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/text/Kuerzung.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/text/tests/Textanzeige.h"

namespace velmor::ui {
namespace {

using text::TextAusrichtung;

// Returns the cell without layout: it is not prepared yet and draws nothing until the caller lays
// it out.
Ref<Zelltext> Zelle(std::u16string_view text, const char* familie = "DejaVu Sans") {
  auto z = Neu<Zelltext>();
  TextElement::SetSchriftbibliothek(*z, test::Testbibliothek());
  TextElement::SetFontFamily(*z, familie);
  TextElement::SetFontSize(*z, 14);
  z->SetzeText(text);
  return z;
}

// Die Grenzen der Tinte im Bild: links, rechts, oben, unten; -1 ohne Tinte.
struct Tinte {
  int L = -1, R = -1, O = -1, U = -1;
};
// Scans the whole surface; all four bounds are inclusive pixel positions. L and O need the test
// for below zero, since their start value -1 would win every minimum; R and U can simply take the
// maximum.
Tinte Miss(const test::Testfenster& f) {
  Tinte t;
  for (int y = 0; y < f.Flaeche().Hoehe(); ++y)
    for (int x = 0; x < f.Flaeche().Breite(); ++x)
      if (f.Pixel(x, y) != test::Testfenster::kWeiss) {
        t.L = t.L < 0 ? x : std::min(t.L, x);
        t.R = std::max(t.R, x);
        t.O = t.O < 0 ? y : std::min(t.O, y);
        t.U = std::max(t.U, y);
      }
  return t;
}

TEST(Zelltext, SetzeText) {
  std::u16string lang(5000, u'x');
  // The pair occupies units 4095 and 4096, so a cut at 4096 would split it. Both halves go and
  // 4095 units remain.
  std::u16string paar(4095, u'y');
  paar += u"\U0001F600z";
  std::u16string paarAmEnde(4095, u'y');
  paarAmEnde += u"\U0001F600";
  // Eine einzelne erste Hälfte als letzte Einheit: es folgt nichts, sie bleibt.
  std::u16string halbAmEnde(4095, u'y');
  // Exactly 4096 units, so nothing is cut and the lone half is kept.
  halbAmEnde += char16_t(0xD83D);
  struct Fall {
    const char* Name;
    std::u16string Ein;
    std::u16string Aus;
  };
  // CR LF together become one blank; CR, LF, tab and the two Unicode separators become one each.
  const Fall faelle[] = {
      {"CR LF", u"a\r\nb", u"a b"},
      {"CR allein und LF", u"a\rb\nc", u"a b c"},
      {"Tabulator", u"a\tb", u"a b"},
      {"Trenner", u"a\u2028b\u2029c", u"a b c"},
      {"5000 Einheiten", lang, std::u16string(4096, u'x')},
      {"Paar an 4096 mit mehr danach", paar, std::u16string(4095, u'y')},
      {"Paar an 4096 als Ende", paarAmEnde, std::u16string(4095, u'y')},
      {"einzelne Hälfte an 4096", halbAmEnde, halbAmEnde},
      {"leer", u"", u""},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Starts from other text, so the empty case shows that old content is really replaced.
    auto z = Zelle(u"alt");
    z->SetzeText(f.Ein);
    // Compared inside EXPECT_TRUE, so a failure prints the two lengths and not thousands of
    // characters.
    EXPECT_TRUE(z->Zeichen() == f.Aus) << z->Zeichen().size() << " statt " << f.Aus.size() << " Einheiten";
    EXPECT_EQ(z->Text(), base::Utf16ZuUtf8(f.Aus));
  }
  // Gleicher Text: ein Vergleich, keine neue Version, kein neues Messen.
  auto z = Zelle(u"gleich");
  // Without this layout the measure would be invalid anyway and the check after the equal text
  // would prove nothing.
  test::Lege(*z, 200, 30);
  const auto version = z->Textversion();
  z->SetzeText(u"gleich");
  EXPECT_EQ(z->Textversion(), version);
  EXPECT_FALSE(z->MessungUngueltig());
  z->SetzeText(u"glei");  // kürzer, gleicher Anfang
  // A comparison that looked just at the common prefix would miss this change, because "glei"
  // begins "gleich".
  EXPECT_EQ(z->Textversion(), version + 1);
  EXPECT_TRUE(z->MessungUngueltig());
  EXPECT_EQ(z->Text(), "glei");
  // The pointer form checks its arguments: null with a length and a negative length raise
  // different errors.
  EXPECT_THROW(z->SetzeText(nullptr, 3), base::ArgumentNullFehler);
  EXPECT_THROW(z->SetzeText(u"x", -1), base::ArgumentBereichFehler);
}

TEST(Zelltext, WahlDesWeges) {
  struct Fall {
    const char* Name;
    std::u16string Text;
    const char* Familie;
    FlowDirection Richtung;
    bool Schnell;
  };
  // The fast way needs simple text running left to right and a font that has all the glyphs. A
  // soft hyphen, Arabic, CJK, right to left direction or a missing glyph each suffices to choose
  // the formatter.
  const Fall faelle[] = {
      {"Latein", u"Hallo, Welt! 42 €", "DejaVu Sans", FlowDirection::LeftToRight, true},
      {"Latein erweitert", u"Straße ȘȚ – „zitiert“", "DejaVu Sans", FlowDirection::LeftToRight, true},
      {"weiches Trennzeichen", u"Silben\u00ADtrennung", "DejaVu Sans", FlowDirection::LeftToRight, false},
      {"Arabisch", u"abc \u0645\u0631\u062D\u0628\u0627", "DejaVu Sans", FlowDirection::LeftToRight, false},
      {"CJK", u"abc \u6F22\u5B57", "DejaVu Sans", FlowDirection::LeftToRight, false},
      {"rechts nach links", u"Hallo", "DejaVu Sans", FlowDirection::RightToLeft, false},
      {"Glyphe fehlt", u"Hallo", "Noto Sans Arabic", FlowDirection::LeftToRight, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    auto z = Zelle(f.Text, f.Familie);
    z->SetFlowDirection(f.Richtung);
    // Wide enough for every row, so shortening plays no part in the choice.
    test::Lege(*z, 400, 30);
    ASSERT_TRUE(z->Vorbereitet());
    EXPECT_EQ(z->SchnellerWeg(), f.Schnell);
    EXPECT_GT(z->Inhaltsbreite(), 0);
    EXPECT_FALSE(z->Gekuerzt());
  }
  // Der schnelle Weg legt die Glyphen nach ihren Vorschüben: gleich breit wie der Formatierer ohne
  // Unterschneidung für Text ohne Paare, die unterschnitten werden.
  auto z = Zelle(u"Hallo 123");
  test::Lege(*z, 400, 30);
  const auto schrift = test::Testbibliothek()->Finde("DejaVu Sans", 400, 5, false);
  double soll = 0;
  // Sums the advances scaled to size 14: an advance of 1024 in a font with 2048 units per em would
  // add 7.
  for (char16_t c : std::u16string_view(u"Hallo 123"))
    soll += schrift->Font()->AdvanceWidth(schrift->Font()->GidForCodepoint(c)) * 14.0 /
            schrift->Font()->UnitsPerEm();
  // Leaves room for rounding of the sum alone; kerning or whole pixel advances would exceed it.
  EXPECT_NEAR(z->Inhaltsbreite(), soll, 1e-9);
  // Der Wechsel der Richtung bereitet neu vor.
  z->SetFlowDirection(FlowDirection::RightToLeft);
  // The text is unchanged, so the direction alone has to make the earlier preparation stale.
  test::Lege(*z, 400, 30);
  EXPECT_FALSE(z->SchnellerWeg());
}

TEST(Zelltext, KuerzenAufBeidenWegen) {
  const std::u16string text = u"Hallo Welt und mehr";
  // All widths are too small for the full text. The smallest leave no room for even one letter
  // beside the ellipsis and so reach the branch with n equal to 0.
  for (double breite : {2.0, 10.0, 30.0, 41.0, 55.0, 80.0, 100.0}) {
    SCOPED_TRACE(breite);
    auto z = Zelle(text);
    test::Lege(*z, breite, 30);
    ASSERT_TRUE(z->SchnellerWeg());
    ASSERT_TRUE(z->Gekuerzt());
    const double ellipse = z->Ellipsenbreite();
    const int n = z->Sichtbar();
    // Die schlichte Form: das längste Stück, das nicht auf Leerraum endet und mit „…“ passt.
    int soll = 0;
    // Tries every prefix as a cell of its own at width 1000, where none is shortened, and keeps
    // the last that fits. Prefixes ending in a blank are skipped: when "Hallo " would fit, the
    // result is 5 and not 6.
    for (int i = 1; i <= int(text.size()); ++i) {
      const auto breiteBis = Zelle(std::u16string(text.substr(0, std::size_t(i))));
      test::Lege(*breiteBis, 1000, 30);
      if (text[std::size_t(i - 1)] != u' ' && breiteBis->Inhaltsbreite() + ellipse <= breite)
        soll = i;
    }
    EXPECT_EQ(n, soll);
    if (n > 0) {
      EXPECT_NE(text[std::size_t(n - 1)], u' ');
      EXPECT_LE(z->Schnittbreite() + ellipse, breite);
    } else {
      // With the ellipsis alone there is no piece of text in front of it, hence no width.
      EXPECT_EQ(z->Schnittbreite(), 0);
    }
  }
  // Über den Formatierer dieselbe Suche wie beim Textblock.
  const std::u16string arabisch =
      u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645 "
      u"\u0648\u0623\u0647\u0644\u0627";
  text::TextFormatierer f;
  f.Bibliothek = test::Testbibliothek();
  const auto schrift = test::Testbibliothek()->Finde("DejaVu Sans", 400, 5, false);
  for (double breite : {3.0, 25.0, 50.0}) {
    SCOPED_TRACE(breite);
    auto z = Zelle(arabisch);
    test::Lege(*z, breite, 30);
    ASSERT_FALSE(z->SchnellerWeg());
    ASSERT_TRUE(z->Gekuerzt());
    // Takes the same font, size and width as the cell, so both sides do the same calculation and
    // the widths can be compared exactly.
    const Kuerzung k = Kuerzung::Fuer(f, arabisch, schrift, 14, breite);
    EXPECT_EQ(z->GekuerztesLayout()->Breite(), k.Layout->Breite());
    EXPECT_EQ(z->Schnittbreite(), k.Layout->Breite());
  }
}

TEST(Zelltext, KuerztTextMitEinzelnerTieferHaelfteVorn) {
  // Die Suche geht bis zur Länge 0 hinab; eine einzelne tiefe Hälfte dort darf sie nicht unter
  // den Anfang schieben.
  const std::u16string texte[] = {u"\xDC00\u0645\u0631\u062D\u0628\u0627 \u0628", u"\xDC00",
                                  u"\xDC00\xDC00 \u0627\u0644"};
  text::TextFormatierer f;
  f.Bibliothek = test::Testbibliothek();
  const auto schrift = test::Testbibliothek()->Finde("DejaVu Sans", 400, 5, false);
  for (const auto& text : texte) {
    // Width 0 fits nothing at all, which drives the search down to its lower end.
    for (double breite : {0.0, 1.0, 6.0, 40.0}) {
      SCOPED_TRACE(breite);
      const Kuerzung k = Kuerzung::Fuer(f, text, schrift, 14, breite);
      // Stops the test here, because back() on an empty string is undefined.
      ASSERT_FALSE(k.Text.empty());
      EXPECT_EQ(k.Text.back(), Kuerzung::kAuslassung);
      EXPECT_LE(k.Text.size(), text.size() + 1);
      // What stands before the ellipsis must be an unchanged beginning of the text, so the lone
      // half is neither replaced nor dropped.
      EXPECT_EQ(std::u16string_view(k.Text).substr(0, k.Text.size() - 1),
                std::u16string_view(text).substr(0, k.Text.size() - 1));
      // Sends the same text through the cell too; here it is enough that layout completes.
      auto z = Zelle(text, "Noto Sans Arabic");
      test::Lege(*z, breite, 30);
    }
  }
}

TEST(Zelltext, AusrichtungUndSenkrechteMitte) {
  struct Fall {
    TextAusrichtung Ausrichtung;
    FlowDirection Richtung;
    int Lage;  // 0 links, 1 mittig, 2 rechts
  };
  // Left and right are fixed, while start and end swap sides with the direction: start is on the
  // right when text runs right to left.
  const Fall faelle[] = {
      {TextAusrichtung::Links, FlowDirection::LeftToRight, 0},
      {TextAusrichtung::Mitte, FlowDirection::LeftToRight, 1},
      {TextAusrichtung::Rechts, FlowDirection::LeftToRight, 2},
      {TextAusrichtung::Anfang, FlowDirection::LeftToRight, 0},
      {TextAusrichtung::Anfang, FlowDirection::RightToLeft, 2},
      {TextAusrichtung::Ende, FlowDirection::LeftToRight, 2},
      {TextAusrichtung::Ende, FlowDirection::RightToLeft, 0},
  };
  constexpr int kB = 160, kH = 40;
  for (const auto& f : faelle) {
    SCOPED_TRACE(std::string(text::MitgliedsName(f.Ausrichtung)) +
                 (f.Richtung == FlowDirection::RightToLeft ? " rtl" : ""));
    auto z = Zelle(u"Zelle");
    z->SetFlowDirection(f.Richtung);
    z->SetTextAlignment(f.Ausrichtung);
    test::Lege(*z, kB, kH);
    test::Testfenster fenster(z, kB, kH);
    fenster.Bild();
    const Tinte t = Miss(fenster);
    // Needed before the comparisons, since an empty image has L = -1 and would pass as left
    // aligned.
    ASSERT_GE(t.L, 0);
    // Both edges allow two blank columns: L up to 2 on the left, and on the right R from 157 where
    // the last column is 159.
    if (f.Lage == 0)
      EXPECT_LE(t.L, 2);
    else if (f.Lage == 2)
      EXPECT_GE(t.R, kB - 3);
    else
      EXPECT_NEAR((t.L + t.R) / 2.0, kB / 2.0, 2);
    // Senkrecht mittig: die Zeile, nicht die Tinte; deren Mitte liegt nahe an der der Zeile.
    EXPECT_NEAR((t.O + t.U) / 2.0, kH / 2.0, 4);
  }
  auto z = Zelle(u"x");
  // Justified text is refused, and so is a number that is no member of the enumeration.
  EXPECT_THROW(z->SetTextAlignment(TextAusrichtung::Blocksatz), base::ArgumentFehler);
  EXPECT_THROW(z->SetTextAlignment(static_cast<TextAusrichtung>(-1)), base::ArgumentFehler);
}

TEST(Zelltext, NichtsGezeichnetSolangeVeraltet) {
  auto z = Zelle(u"Erster Text");
  test::Lege(*z, 120, 24);
  test::Testfenster fenster(z, 120, 24);
  fenster.Bild();
  // Shows that the window does draw the cell, so the blank image further down means something.
  EXPECT_GE(Miss(fenster).L, 0);
  z->SetzeText(u"Zweiter");
  EXPECT_FALSE(z->Vorbereitet());
  // Asks for a repaint explicitly, so that the window cannot simply go on showing the first image.
  z->InvalidateVisual();
  fenster.Bild();
  EXPECT_LT(Miss(fenster).L, 0) << "veraltet zeichnet nichts";
  // Layout prepares the new text, and from then on drawing works again.
  test::Lege(*z, 120, 24);
  fenster.Bild();
  EXPECT_GE(Miss(fenster).L, 0);
}

TEST(Zelltext, Goldbilder) {
  // Four images cover both ways, each with full and shortened text. Width 70 is too narrow for the
  // second cell and 50 for the last, while the CJK characters in the third force the formatter.
  test::Goldbild("zelltext_schnell", Zelle(u"Schnelle Zelle"), 120, 22);
  test::Goldbild("zelltext_schnell_gekuerzt", Zelle(u"Eine zu lange Zelle"), 70, 22);
  test::Goldbild("zelltext_formatierer", Zelle(u"Zelle \u6F22\u5B57"), 120, 22);
  auto rtl = Zelle(u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0627\u0644\u0639\u0627\u0644\u0645");
  rtl->SetFlowDirection(FlowDirection::RightToLeft);
  test::Goldbild("zelltext_formatierer_gekuerzt", rtl, 50, 22);
}

}  // namespace
}  // namespace velmor::ui
