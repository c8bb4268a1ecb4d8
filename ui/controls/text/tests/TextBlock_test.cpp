// Der Textblock im Testfenster mit echten Schriften (DejaVu Sans, Noto Sans Arabic): Kürzen gegen
// die Vorschübe der Schriften, verglichen mit der schlichten Suche über jede Länge; Ausrichtung in
// beiden Richtungen; der Wechsel der Schreibrichtung; welche Änderung welchen Durchgang kostet;
// Inhalt; Goldbilder über den Rasterisierer.

#include "ui/controls/text/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/text/Kuerzung.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/text/tests/Textanzeige.h"
#include "ui/controls/text/tests/Zaehlblock.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using Lauf = ::velmor::ui::Run;
using text::TextAusrichtung;

using test::Zaehlblock;

template <class T = TextBlock>
Ref<T> Block(const std::string& text, double groesse = 14) {
  auto b = Neu<T>();
  TextElement::SetSchriftbibliothek(*b, test::Testbibliothek());
  TextElement::SetFontFamily(*b, "DejaVu Sans");
  TextElement::SetFontSize(*b, groesse);
  b->SetText(text);
  return b;
}

PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

// Die schlichte Form: jede Länge von lang nach kurz, das erste Stück, das passt.
std::u16string Schlicht(text::TextFormatierer& f, std::u16string_view t,
                        const std::shared_ptr<text::Schrift>& s, double groesse, double breite) {
  std::u16string kandidat;
  for (std::size_t n = t.size(); n > 0; --n) {
    if (n < t.size() && t[n] >= 0xDC00 && t[n] <= 0xDFFF)
      continue;
    Kuerzung::Kandidat(t, n, kandidat);
    if (breite >= f.Formatiere(kandidat, s, TextAusrichtung::Anfang, groesse, INFINITY)->Breite())
      return kandidat;
  }
  return u"\u2026";
}

TEST(TextBlock, KuerztGegenDieVorschuebeDerSchrift) {
  const std::string texte[] = {"Hallo Welt und noch mehr Worte", "Leer   zeichen   vor   Punkten",
                               "ab\xF0\x9F\x98\x80\xF0\x9F\x98\x80\xF0\x9F\x98\x80"
                               "cd efgh",
                               "WWWWWWWWWWWWWWWWiiiiiiiiiiiiiiii"};
  const auto schrift = test::Testbibliothek()->Finde("DejaVu Sans", 400, 5, false);
  text::TextFormatierer f;
  f.Bibliothek = test::Testbibliothek();
  for (const std::string& text : texte) {
    const std::u16string t = base::Utf8ZuUtf16(text);
    const double voll = f.Formatiere(t, schrift, TextAusrichtung::Anfang, 14, INFINITY)->Breite();
    // Ganze Breiten: das Layout rundet auf Pixel.
    for (double breite : {1.0, 12.0, 30.0, 45.0, 60.0, 97.0, 140.0, std::floor(voll) - 1}) {
      SCOPED_TRACE(text + " bei " + std::to_string(breite));
      auto b = Block(text);
      b->SetTextTrimming(TextTrimming::CharacterEllipsis);
      test::Lege(*b, breite, 40);
      const std::u16string& gezeigt = b->AngezeigterText();
      if (breite >= voll) {
        EXPECT_EQ(gezeigt, t) << "passt der Text, bleibt er";
        continue;
      }
      EXPECT_EQ(gezeigt, Schlicht(f, t, schrift, 14, breite));
      ASSERT_FALSE(gezeigt.empty());
      EXPECT_EQ(gezeigt.back(), u'\u2026');
      if (gezeigt.size() >= 2) {
        EXPECT_NE(gezeigt[gezeigt.size() - 2], u' ') << "kein Leerraum vor den Auslassungspunkten";
        EXPECT_FALSE(gezeigt[gezeigt.size() - 2] >= 0xD800 && gezeigt[gezeigt.size() - 2] <= 0xDBFF)
            << "kein geteiltes Paar";
        EXPECT_LE(b->Layout()->Breite(), breite);
      }
      EXPECT_LE(b->Satzlaeufe(), 1 + 33) << "höchstens 33 Layouts zum Kürzen";
      EXPECT_EQ(b->Inhalt(), base::Utf16ZuUtf8(gezeigt));
    }
  }
  // Schmaler als die Auslassungspunkte: sie allein, auch wenn sie nicht passen.
  auto schmal = Block("Hallo");
  schmal->SetTextTrimming(TextTrimming::CharacterEllipsis);
  test::Lege(*schmal, 2, 20);
  EXPECT_EQ(schmal->AngezeigterText(), u"\u2026");
  EXPECT_EQ(schmal->Inhalt(), "\xE2\x80\xA6");
  // Passt der Text, bleibt er; mit Umbruch oder Inlines kürzt nichts.
  auto passt = Block("Hallo");
  passt->SetTextTrimming(TextTrimming::CharacterEllipsis);
  test::Lege(*passt, 200, 20);
  EXPECT_EQ(passt->Inhalt(), "Hallo");
  auto umbruch = Block("Hallo Welt und noch mehr Worte");
  umbruch->SetTextTrimming(TextTrimming::CharacterEllipsis);
  umbruch->SetTextWrapping(TextWrapping::Wrap);
  test::Lege(*umbruch, 60, 200);
  EXPECT_EQ(umbruch->Inhalt(), "Hallo Welt und noch mehr Worte");
  EXPECT_GT(umbruch->Layout()->Zeilen().size(), 1u);
  auto inlines = Block("");
  inlines->SetTextTrimming(TextTrimming::CharacterEllipsis);
  inlines->Inlines().Add(Neu<Lauf>("Hallo Welt und noch mehr Worte"));
  test::Lege(*inlines, 60, 200);
  EXPECT_EQ(inlines->Inhalt(), "Hallo Welt und noch mehr Worte");
}

TEST(TextBlock, AusrichtungInBeidenRichtungen) {
  struct Fall {
    TextAusrichtung Ausrichtung;
    FlowDirection Richtung;
    int Lage;  // 0 links, 1 mittig, 2 rechts
  };
  const Fall faelle[] = {
      {TextAusrichtung::Links, FlowDirection::LeftToRight, 0},
      {TextAusrichtung::Links, FlowDirection::RightToLeft, 0},
      {TextAusrichtung::Rechts, FlowDirection::LeftToRight, 2},
      {TextAusrichtung::Rechts, FlowDirection::RightToLeft, 2},
      {TextAusrichtung::Mitte, FlowDirection::LeftToRight, 1},
      {TextAusrichtung::Mitte, FlowDirection::RightToLeft, 1},
      {TextAusrichtung::Anfang, FlowDirection::LeftToRight, 0},
      {TextAusrichtung::Anfang, FlowDirection::RightToLeft, 2},
      {TextAusrichtung::Ende, FlowDirection::LeftToRight, 2},
      {TextAusrichtung::Ende, FlowDirection::RightToLeft, 0},
  };
  for (const bool inlines : {false, true}) {
    for (const auto& f : faelle) {
      SCOPED_TRACE(std::string(text::MitgliedsName(f.Ausrichtung)) +
                   (f.Richtung == FlowDirection::RightToLeft ? " rtl" : " ltr") +
                   (inlines ? " inlines" : ""));
      auto b = Block(inlines ? "" : "Abc");
      if (inlines)
        b->Inlines().Add(Neu<Lauf>("Abc"));
      b->SetFlowDirection(f.Richtung);
      b->SetTextAlignment(f.Ausrichtung);
      test::Lege(*b, 200, 30);
      ASSERT_TRUE(b->Layout());
      const auto& zeile = b->Layout()->Zeilen()[0];
      const double soll = f.Lage == 0 ? 0 : f.Lage == 1 ? (200 - zeile.Breite) / 2 : 200 - zeile.Breite;
      EXPECT_NEAR(zeile.X, soll, 1e-9);
    }
  }
  auto b = Block("x");
  EXPECT_THROW(b->SetTextAlignment(static_cast<TextAusrichtung>(-1)), base::ArgumentFehler);
  EXPECT_THROW(b->SetTextAlignment(static_cast<TextAusrichtung>(6)), base::ArgumentFehler);
  EXPECT_NO_THROW(b->SetTextAlignment(TextAusrichtung::Blocksatz));
}

// Die Schreibrichtung gehört in beide Schlüssel: ein links gebundener Block bekäme nach dem
// Wechsel sonst das Layout der alten Richtung zurück.
TEST(TextBlock, WechselDerSchreibrichtungSetztNeu) {
  for (const bool inlines : {false, true})
    for (const auto umbruch : {TextWrapping::NoWrap, TextWrapping::Wrap}) {
      SCOPED_TRACE(std::string(inlines ? "inlines " : "einfach ") + std::string(MitgliedsName(umbruch)));
      auto b = Block(inlines ? "" : "abc def");
      if (inlines)
        b->Inlines().Add(Neu<Lauf>("abc def"));
      b->SetTextAlignment(TextAusrichtung::Links);
      b->SetTextWrapping(umbruch);
      test::Lege(*b, 200, 30);
      ASSERT_TRUE(b->Layout());
      EXPECT_FALSE(b->Layout()->Zeilen()[0].RechtsNachLinks);
      b->SetFlowDirection(FlowDirection::RightToLeft);
      test::Lege(*b, 200, 30);
      EXPECT_TRUE(b->Layout()->Zeilen()[0].RechtsNachLinks);
      b->SetFlowDirection(FlowDirection::LeftToRight);
      test::Lege(*b, 200, 30);
      EXPECT_FALSE(b->Layout()->Zeilen()[0].RechtsNachLinks);
    }
}

TEST(TextBlock, TrefferDesZwischenspeichers) {
  auto b = Block<Zaehlblock>("");
  auto fett = Neu<Bold>();
  auto lauf = Neu<Lauf>("fett");
  fett->Inlines().Add(lauf);
  b->Inlines().Add(Neu<Lauf>("Vorne "));
  b->Inlines().Add(fett);
  test::Testfenster fenster(b, 200, 40);
  test::Lege(*b, 200, 40);
  fenster.Bild();
  ASSERT_TRUE(b->Layout());
  EXPECT_EQ(b->Inhalt(), "Vorne fett");
  EXPECT_EQ(b->AutomationDaten().Name(), "Vorne fett");
  const auto satz = b->Satzlaeufe();
  const auto messungen = b->Messungen;
  const auto zeichnungen = b->Zeichnungen;

  // Unverändert neu gemessen: die Schriftprüfung trifft, nichts wird gesetzt.
  b->InvalidateMeasure();
  test::Lege(*b, 200, 40);
  EXPECT_EQ(b->Messungen, messungen + 1);
  EXPECT_EQ(b->Satzlaeufe(), satz);
  EXPECT_GE(b->Treffer(), 2);

  // Vordergrund eines Laufs im Span: nur neu zeichnen, mit der neuen Farbe.
  TextElement::SetForeground(*lauf, Farbe(200, 0, 0));
  test::Lege(*b, 200, 40);
  fenster.Bild();
  EXPECT_EQ(b->Satzlaeufe(), satz);
  EXPECT_EQ(b->Messungen, messungen + 1);
  EXPECT_GT(b->Zeichnungen, zeichnungen);
  bool rot = false;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 200; ++x)
      rot |= (fenster.Pixel(x, y) & 0x00FFFFFF) == 0x00C80000;
  EXPECT_TRUE(rot);

  // Grösse eines Laufs im Span: einmal neu setzen.
  TextElement::SetFontSize(*lauf, 30);
  test::Lege(*b, 200, 40);
  EXPECT_EQ(b->Satzlaeufe(), satz + 1);
  EXPECT_EQ(b->Messungen, messungen + 2);
  EXPECT_GT(b->Layout()->Hoehe(), 30);

  // Ausrichtung: nur neu anordnen; dort setzt der Block für die neue Ausrichtung neu.
  b->SetTextAlignment(TextAusrichtung::Rechts);
  test::Lege(*b, 200, 40);
  EXPECT_EQ(b->Messungen, messungen + 2);
  EXPECT_GT(b->Satzlaeufe(), satz + 1);
  EXPECT_NEAR(b->Layout()->Zeilen()[0].X + b->Layout()->Zeilen()[0].Breite, 200, 1e-9);
}

// Ein lokaler Wert gleich dem Standard ändert den wirksamen Wert des Laufs nicht, wohl aber, was
// der Block für ihn liest: der Block muss auch davon hören. Werte des Blocks selbst prüft die
// Schriftprüfung bei jedem Messen.
TEST(TextBlock, JedeSchreibungAmLaufErreichtDenBlock) {
  auto b = Block("");
  TextElement::SetFontWeight(*b, 700);
  auto lauf = Neu<Lauf>("Wort");
  b->Inlines().Add(lauf);
  test::Lege(*b, 200, 30);
  const auto gewicht = [&] { return b->Layout()->Zeilen()[0].Laeufe[0].Schrift->Gewicht(); };
  EXPECT_EQ(gewicht(), 700);
  TextElement::SetFontWeight(*lauf, 400);  // wirksam war schon 400, der Standard
  EXPECT_TRUE(b->MessungUngueltig());
  test::Lege(*b, 200, 30);
  EXPECT_EQ(gewicht(), 400);
  lauf->ClearValue(TextElement::FontWeightProperty);  // wieder der Wert des Blocks
  test::Lege(*b, 200, 30);
  EXPECT_EQ(gewicht(), 700);
  // Eine andere Familie am Block: die Läufe ohne eigene nehmen sie.
  TextElement::SetFontFamily(*b, "DejaVu Serif");
  test::Lege(*b, 200, 30);
  EXPECT_EQ(b->Layout()->Zeilen()[0].Laeufe[0].Schrift->Familie(), "DejaVu Serif");
  // Viele verschiedene Läufe (mehr Muster, als die Prüfung sich merkt) treffen ebenso.
  auto viele = Block("");
  for (int i = 0; i < 100; ++i) {
    auto l = Neu<Lauf>("x");
    TextElement::SetFontSize(*l, 8 + i * 0.25);
    viele->Inlines().Add(l);
  }
  test::Lege(*viele, 2000, 60);
  const auto satz = viele->Satzlaeufe();
  viele->InvalidateMeasure();
  test::Lege(*viele, 2000, 60);
  EXPECT_EQ(viele->Satzlaeufe(), satz);
  TextElement::SetFontFamily(*viele, "DejaVu Serif");
  test::Lege(*viele, 2000, 60);
  EXPECT_EQ(viele->Layout()->Zeilen()[0].Laeufe[0].Schrift->Familie(), "DejaVu Serif");
}

TEST(TextBlock, ModiInhaltUndBesondereInlines) {
  auto b = Block("einfach");
  test::Lege(*b, 200, 60);
  EXPECT_EQ(b->Inhalt(), "einfach");
  const auto einzeilig = b->Layout()->Hoehe();
  // Ein Lauf schaltet in den Inline-Modus; Text gilt erst wieder nach Clear.
  b->Inlines().Add(Neu<Lauf>("a"));
  b->Inlines().Add(Neu<LineBreak>());
  b->Inlines().Add(Neu<InlineUIContainer>());
  test::Lege(*b, 200, 60);
  EXPECT_EQ(b->Inhalt(), "a\n\xEF\xBF\xBC");
  EXPECT_EQ(b->Layout()->Zeilen().size(), 2u);
  EXPECT_EQ(b->Layout()->Textlaenge(), 3);
  b->Inlines().Clear();
  test::Lege(*b, 200, 60);
  EXPECT_EQ(b->Inhalt(), "einfach");
  // Nur ein leerer Span: ein Absatz der Länge 0 in der Schrift des Blocks.
  b->Inlines().Add(Neu<Span>());
  test::Lege(*b, 200, 60);
  ASSERT_TRUE(b->Layout());
  EXPECT_EQ(b->Layout()->Textlaenge(), 0);
  EXPECT_DOUBLE_EQ(b->Layout()->Hoehe(), einzeilig);
  EXPECT_EQ(b->Inhalt(), "");
}

// Die Linien eines Laufs kommen aus allen Inlines seiner Kette: ein Lauf mit eigenem Durchstrich
// in einem Underline hat beide; ein Lauf ohne bekommt keine.
TEST(TextBlock, LinienDerInlines) {
  auto b = Block("", 16);
  b->Inlines().Add(Neu<Lauf>("ohne "));
  auto unter = Neu<Underline>();
  unter->Inlines().Add(Neu<Lauf>("unter "));
  auto durch = Neu<Lauf>("durch");
  durch->SetTextDecorations(TextDecorations::Strikethrough);
  unter->Inlines().Add(durch);
  b->Inlines().Add(unter);
  test::Lege(*b, 300, 30);
  test::Testfenster fenster(b, 300, 30);
  fenster.Bild();
  const graphics::PixelFlaeche& f = fenster.Flaeche();
  ASSERT_EQ(b->Layout()->Zeilen().size(), 1u);
  const text::TextZeile& z = b->Layout()->Zeilen()[0];
  const std::uint8_t erwartet[] = {0, 1, 3};
  int geprueft = 0;
  for (const text::GlyphenLauf& l : z.Laeufe) {
    ASSERT_LT(l.Kennung, 3);
    const double lagen[] = {l.Schrift->Unterstrich().Lage, l.Schrift->Durchstrich().Lage};
    for (int i = 0; i < 2; ++i) {
      const int y = static_cast<int>(std::floor(z.Y + z.Grundlinie - lagen[i] * l.Groesse));
      const int von = static_cast<int>(std::ceil(z.X + l.X + 1)),
                bis = static_cast<int>(std::floor(z.X + l.X + l.Breite - 1));
      int gemalt = 0;
      for (int x = von; x < bis; ++x)
        gemalt += f(x, y) != test::Testfenster::kWeiss;
      EXPECT_EQ(gemalt == bis - von, (erwartet[l.Kennung] & (1 << i)) != 0) << l.Kennung << " " << i;
      ++geprueft;
    }
  }
  EXPECT_EQ(geprueft, 6);
}

TEST(TextBlock, Goldbilder) {
  {
    auto b = Block("Zeichen über Zeichen");
    TextElement::SetForeground(*b, Farbe(20, 20, 120));
    test::Goldbild("textblock_schlicht", b, 160, 24);
  }
  {
    auto b = Block("Ein Absatz, der über drei Zeilen umbricht.");
    b->SetTextWrapping(TextWrapping::Wrap);
    b->SetTextAlignment(TextAusrichtung::Mitte);
    test::Goldbild("textblock_umbruch", b, 110, 64);
  }
  {
    auto b = Block("Ein Text, der nicht passt");
    b->SetTextTrimming(TextTrimming::CharacterEllipsis);
    test::Goldbild("textblock_gekuerzt", b, 96, 22);
  }
  {
    auto b = Block("");
    auto fett = Neu<Bold>();
    fett->Inlines().Add(Neu<Lauf>("fett "));
    auto rot = Neu<Lauf>("rot ");
    TextElement::SetForeground(*rot, Farbe(200, 0, 0));
    auto gross = Neu<Lauf>("gross");
    TextElement::SetFontSize(*gross, 22);
    TextElement::SetFontFamily(*gross, "DejaVu Serif");
    auto kursiv = Neu<Italic>();
    kursiv->Inlines().Add(gross);
    b->Inlines().Add(Neu<Lauf>("Mix: "));
    b->Inlines().Add(fett);
    b->Inlines().Add(rot);
    b->Inlines().Add(kursiv);
    test::Goldbild("textblock_laeufe", b, 200, 32);
  }
  {
    auto b = Block(
        "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85",
        16);
    TextElement::SetFontFamily(*b, "Noto Sans Arabic");
    b->SetFlowDirection(FlowDirection::RightToLeft);
    test::Goldbild("textblock_arabisch", b, 140, 36);
    EXPECT_TRUE(b->Layout()->Zeilen()[0].RechtsNachLinks);
  }
}

}  // namespace
}  // namespace velmor::ui
