// Goldbilder der Eingabefelder durch den Rasterisierer (VELMOR_GOLD_NEU=1 schreibt sie neu):
// Caret, Auswahl mit und ohne Fokus, der Platzhalter der Feldvorlage, Text von rechts nach links,
// die Unterstreichung einer Komposition und ein Kennwortfeld.

#include <gtest/gtest.h>

#include <functional>

#include "graphics/Brush.h"
#include "ui/controls/text/tests/Textfeld.h"

namespace velmor::ui {
namespace {

using test::Feldbaum;
using test::Probebox;

// Draws text boxes into a test window and judges the pixels in three ways: against stored
// pictures, by counting one selection colour, and by setting two trees side by side. The golden
// cases are a table of builders: a builder fills a fresh Feldbaum, then Vergleiche lays it out,
// draws it and compares. The last test switches the static TextAnsicht::Ausschnitt, which both of
// its trees share, so the flag has to be set again before work on either tree.
PinselRef Farbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

void Vergleiche(const std::string& name, Feldbaum& f) {
  SCOPED_TRACE(name);
  f.Ordne();
  f.F.Bild();
  int abweichend = 0, farbig = 0;
  if (text::test::VergleicheGoldbild("textbox_" + name + ".png", f.F.Flaeche(),
                                     [&](std::uint32_t soll, std::uint32_t ist) {
                                       abweichend += soll != ist;
                                       farbig += ist != test::Testfenster::kWeiss;
                                     })) {
    EXPECT_EQ(abweichend, 0);
    // Two blank pictures would agree in every pixel and pass the check above, so at least one
    // pixel must differ from white.
    EXPECT_GT(farbig, 0) << "das Bild ist leer";
  }
}

TEST(TextBoxBild, Goldbilder) {
  struct Fall {
    const char* Name;
    std::function<void(Feldbaum&)> Baue;
  };
  const std::vector<Fall> faelle = {
      {"caret",
       [](Feldbaum& f) {
         auto b = f.Lege();
         f.Fokus(*b);
         f.Tippe("Hallo Welt");
       }},
      {"auswahl_fokus",
       [](Feldbaum& f) {
         auto b = f.Lege();
         f.Fokus(*b);
         f.Tippe("Hallo Welt");
         // Select takes a start and a length: 2 and 5 cover units 2 to 6, "llo W", with the caret
         // end at 7.
         b->Select(2, 5);
       }},
      {"auswahl_ohne_fokus",
       [](Feldbaum& f) {
         auto b = f.Lege();
         b->SetText("Hallo Welt");
         b->Select(2, 5);
       }},
      {"auswahl_farben",
       [](Feldbaum& f) {
         auto b = f.Lege(true);
         b->Resources().Setze(&TextBoxBase::AuswahlSchluessel(), Farbe(255, 220, 0));
         b->Resources().Setze(&TextBoxBase::AuswahlTextSchluessel(), Farbe(0, 0, 160));
         b->SetCaretBrush(Farbe(255, 0, 0));
         f.Fokus(*b);
         f.Tippe("erste Zeile");
         f.Taste(Key::Enter);
         f.Tippe("zweite");
         // The range ends at 3 + 12 = 15, while the first line has 11 units, so the selection runs
         // across the line break.
         b->Select(3, 12);
       }},
      {"platzhalter",
       [](Feldbaum& f) {
         auto b = f.Lege();
         b->SetTemplate(TextBoxBase::FeldVorlage());
         b->Resources().Setze(&TextBoxBase::PlatzhalterSchluessel(), Farbe(128, 128, 128));
         b->SetPlaceholderText("Suchen in allen Dateien");
       }},
      {"rechts_nach_links",
       [](Feldbaum& f) {
         auto b = f.Lege();
         TextElement::SetFontFamily(*b, "Noto Sans Arabic");
         b->SetFlowDirection(FlowDirection::RightToLeft);
         f.Fokus(*b);
         // The space also ends the last hex escape. Without it the letters a, b and c would be
         // read as further hex digits.
         f.Tippe("\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 abc");  // مرحبا abc
       }},
      {"komposition",
       [](Feldbaum& f) {
         auto b = f.Lege();
         f.Fokus(*b);
         f.Tippe("ab ");
         f.Komposition(EingabeArt::KompositionAenderung, "nihon", 5);
       }},
      {"kennwort",
       [](Feldbaum& f) {
         auto p = f.Lege<PasswordBox>();
         f.Fokus(*p);
         p->SetPassword("geheim");
         // "geheim" has six letters, so an empty selection at 6 puts the caret behind the last
         // one.
         p->Select(6, 0);
       }},
  };
  for (const Fall& fall : faelle) {
    Feldbaum f;
    fall.Baue(f);
    Vergleiche(fall.Name, f);
  }
}

// Ein Caretschritt zeichnet die Ansicht nicht neu, ausser wenn eine Auswahl verschwindet; eine neue
// Schrift gilt schon vor dem nächsten Messen.
TEST(TextBoxBild, CaretschrittUndNeueSchrift) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  f.Tippe("Hallo Welt");
  b->Select(1, 4);
  f.Ordne();
  f.F.Bild();
  // Counts exact matches of one opaque colour. Pixels blended with glyph edges drop out, which is
  // why the check below asks for a lower bound and not for a fixed number.
  const auto blau = [&] {
    int n = 0;
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 300; ++x)
        n += f.F.Pixel(x, y) == 0xFF0078D4u;
    return n;
  };
  EXPECT_GT(blau(), 50);
  f.Taste(Key::Left);
  f.F.Bild();
  EXPECT_EQ(blau(), 0) << "die Auswahl ist weg";
  // Read after the selection has gone and the picture is drawn, so that the redraw this may cause
  // is not charged to the two plain caret steps that follow.
  const auto saetze = b->Ansicht().Satzlaeufe();
  f.Taste(Key::Right);
  f.Taste(Key::Right);
  f.F.Bild();
  EXPECT_EQ(b->Ansicht().Satzlaeufe(), saetze);

  const double hoehe = b->Ansicht().ZeilenHoehe();
  TextElement::SetFontSize(*b, 28);
  // Neither Ordne nor Bild runs after the font change, so the new line height has to come from the
  // layout fetched here.
  ASSERT_TRUE(b->Ansicht().AktuellesLayout());
  EXPECT_GT(b->Ansicht().ZeilenHoehe(), hoehe * 1.5);
}

// Nur die Zeilen um das Sichtfeld zu zeichnen ergibt dieselben Pixel wie alles zu zeichnen, auch
// nach Bildlauf, Auswahl und Sprüngen.
TEST(TextBoxBild, AusschnittGleichGanz) {
  std::string lang;
  for (int i = 0; i < 300; ++i)
    lang += "Zeile " + std::to_string(i) + " mit etwas Text\n";
  Feldbaum teil, ganz;
  Ref<Probebox> boxen[2] = {teil.Lege(true), ganz.Lege(true)};
  Feldbaum* baeume[2] = {&teil, &ganz};
  for (int k = 0; k < 2; ++k) {
    boxen[k]->SetHeight(280);
    baeume[k]->Fokus(*boxen[k]);
    boxen[k]->SetText(lang);
  }
  // The first step does nothing and so compares the starting picture. The steps build on one
  // another, since both boxes keep their caret and offset from one step to the next.
  const std::vector<std::function<void(Feldbaum&, Probebox&)>> schritte = {
      [](Feldbaum&, Probebox&) {},
      [](Feldbaum& f, Probebox&) { f.Taste(Key::PageDown); },
      [](Feldbaum& f, Probebox&) {
        f.Taste(Key::PageDown);
        f.Taste(Key::PageDown);
      },
      [](Feldbaum& f, Probebox&) { f.Taste(Key::PageDown, ModifierKeys::Shift); },
      [](Feldbaum& f, Probebox&) { f.Taste(Key::End, ModifierKeys::Control); },
      [](Feldbaum& f, Probebox&) { f.Taste(Key::PageUp); },
      [](Feldbaum&, Probebox& b) { b.Inhaltstraeger()->ScrolleUm(0, -37); },
      [](Feldbaum& f, Probebox&) { f.Tippe("neu"); },
  };
  for (std::size_t i = 0; i < schritte.size(); ++i) {
    SCOPED_TRACE(i);
    for (int k = 0; k < 2; ++k) {
      // True for the first tree, false for the second. It is set ahead of the step so that the
      // step, the layout and the drawing all run under the same setting.
      TextAnsicht::Ausschnitt = k == 0;
      schritte[i](*baeume[k], *boxen[k]);
      baeume[k]->Ordne();
      baeume[k]->F.Bild();
    }
    // The second pass leaves the flag at false, and being static it would carry over into later
    // tests in this process.
    TextAnsicht::Ausschnitt = true;
    int abweichend = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 400; ++x)
        abweichend += teil.F.Pixel(x, y) != ganz.F.Pixel(x, y);
    EXPECT_EQ(abweichend, 0);
    EXPECT_EQ(boxen[0]->Inhaltstraeger()->Offset().Y, boxen[1]->Inhaltstraeger()->Offset().Y);
  }
  // Shows that the boxes really scrolled; if they had stayed at the top, the comparisons above
  // would prove little.
  EXPECT_GT(boxen[0]->Inhaltstraeger()->Offset().Y, 1000);
}

}  // namespace
}  // namespace velmor::ui
