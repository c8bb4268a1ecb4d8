// Die Texteigenschaften an echten Schriften aus Debian-Paketen (DejaVu, Noto Sans CJK, Inter als
// variable Schrift) in einer eigenen Bibliothek: Prüfung der Werte, die Auflösung zur erwarteten
// Schrift und zum Ersatz, Variationen, Grösse und Vordergrund aus Ressourcen, was Änderungen am
// Panel auslösen und die Standardbibliothek bei gleichzeitigem ersten Gebrauch.

#include "ui/controls/text/TextElement.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "base/Fehler.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/text/tests/Zaehlblock.h"
#include "ui/core/Theme.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using test::Zaehlblock;

// The library is attached to the panel and inherited by its children, so the fonts found do not
// depend on what the machine has installed.
Ref<StackPanel> Panel() {
  auto p = Neu<StackPanel>();
  TextElement::SetSchriftbibliothek(*p, test::Testbibliothek());
  return p;
}

TEST(TextElement, WerteWerdenGeprueft) {
  TextElement::Bereite();
  auto e = Neu<TextBlock>();
  struct Fall {
    const char* Name;
    std::function<void()> Setze;
    bool Erlaubt;
  };
  // The rows mark the edges of the ranges: size above 0 up to 10000, weight 1 to 1000, stretch 1
  // to 9. NaN is accepted as a size, because it stands for no size of its own. The rows share one
  // element, so an accepted value is the old value for the rows after it.
  const Fall faelle[] = {
      {"FontSize 0", [&] { TextElement::SetFontSize(*e, 0); }, false},
      {"FontSize -1", [&] { TextElement::SetFontSize(*e, -1); }, false},
      {"FontSize +inf", [&] { TextElement::SetFontSize(*e, INFINITY); }, false},
      {"FontSize 10000.5", [&] { TextElement::SetFontSize(*e, 10000.5); }, false},
      {"FontSize 10000", [&] { TextElement::SetFontSize(*e, 10000); }, true},
      {"FontSize NaN", [&] { TextElement::SetFontSize(*e, NAN); }, true},
      {"FontWeight 0", [&] { TextElement::SetFontWeight(*e, 0); }, false},
      {"FontWeight 1001", [&] { TextElement::SetFontWeight(*e, 1001); }, false},
      {"FontWeight 1", [&] { TextElement::SetFontWeight(*e, 1); }, true},
      {"FontWeight 1000", [&] { TextElement::SetFontWeight(*e, 1000); }, true},
      {"FontStretch 0", [&] { TextElement::SetFontStretch(*e, 0); }, false},
      {"FontStretch 10", [&] { TextElement::SetFontStretch(*e, 10); }, false},
      {"FontStretch 9", [&] { TextElement::SetFontStretch(*e, 9); }, true},
      {"FontStyle 2", [&] { TextElement::SetFontStyle(*e, static_cast<FontStyle>(2)); }, false},
      {"FontStyle Italic", [&] { TextElement::SetFontStyle(*e, FontStyle::Italic); }, true},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    if (f.Erlaubt) {
      EXPECT_NO_THROW(f.Setze());
    } else {
      const double groesse = TextElement::GetFontSize(*e);
      const auto gewicht = TextElement::GetFontWeight(*e);
      EXPECT_THROW(f.Setze(), base::ArgumentFehler);
      // NaN is not equal to itself, so a size that was NaN before and after would fail a plain
      // comparison. The isnan branch covers that case.
      EXPECT_TRUE(groesse == TextElement::GetFontSize(*e) || std::isnan(groesse));
      EXPECT_EQ(gewicht, TextElement::GetFontWeight(*e)) << "der alte Wert bleibt";
    }
  }
  // The last accepted size in the table is NaN, and the rows for weight, stretch and style after
  // it must not have touched it.
  EXPECT_TRUE(std::isnan(TextElement::GetFontSize(*e)));
}

TEST(TextElement, LoestZurErwartetenSchriftUndZumErsatz) {
  auto panel = Panel();
  auto block = Neu<TextBlock>();
  panel->Children().Add(block);
  struct Fall {
    const char* Familie;
    std::int32_t Gewicht;
    FontStyle Stil;
    const char* Erwartet;
    std::int32_t ErwartetesGewicht;
    bool Kursiv;
  };
  // The second row shows that upper and lower case do not matter in a family name. The weights 200
  // and 700 have faces of their own in the library and are met exactly. Stretch 5 and empty
  // variations are passed for every row, so only the listed columns vary.
  const Fall faelle[] = {
      {"DejaVu Sans", 400, FontStyle::Normal, "DejaVu Sans", 400, false},
      {"dejavu sans", 700, FontStyle::Normal, "DejaVu Sans", 700, false},
      {"DejaVu Sans", 400, FontStyle::Italic, "DejaVu Sans", 400, true},
      {"DejaVu Sans", 200, FontStyle::Normal, "DejaVu Sans", 200, false},
      {"DejaVu Serif", 400, FontStyle::Normal, "DejaVu Serif", 400, false},
      {"Noto Sans CJK JP", 400, FontStyle::Normal, "Noto Sans CJK JP", 400, false},
      // Fehlt die Familie oder ist sie leer, springt die Ersatzkette ein (hier DejaVu Sans).
      {"Gibt es nicht", 400, FontStyle::Normal, "DejaVu Sans", 400, false},
      {"", 400, FontStyle::Normal, "DejaVu Sans", 400, false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Familie);
    const auto s = TextElement::LoeseSchrift(block.get(), f.Familie, f.Gewicht, f.Stil, 5, "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Familie(), f.Erwartet);
    EXPECT_EQ(s->Gewicht(), f.ErwartetesGewicht);
    EXPECT_EQ(s->Kursiv(), f.Kursiv);
  }
  // Die Familie erbt vom Panel; ohne eine nimmt die Auflösung die Ressource "Schriftfamilie".
  EXPECT_EQ(TextElement::LoeseSchrift(block.get())->Familie(), "DejaVu Sans");
  // The sources are tried in order of rank. The resource replaces the fallback, the family set on
  // the panel then beats the resource, and a family passed as an argument beats both.
  panel->Resources().Setze(&Theme::Schriftfamilie, std::string("DejaVu Serif"));
  EXPECT_EQ(TextElement::LoeseSchrift(block.get())->Familie(), "DejaVu Serif");
  TextElement::SetFontFamily(*panel, "DejaVu Sans Mono");
  EXPECT_EQ(TextElement::LoeseSchrift(block.get())->Familie(), "DejaVu Sans Mono");
  EXPECT_EQ(TextElement::LoeseSchrift(block.get(), "DejaVu Sans", 700, FontStyle::Normal)->Gewicht(), 700);

  // The string keeps its value if nothing is thrown. After the first check it holds "element", so
  // a missing exception in the second call would still fail against "kontext".
  std::string parameter;
  try {
    TextElement::LoeseSchrift(nullptr);
  } catch (const base::ArgumentNullFehler& e) {
    parameter = e.Parameter();
  }
  EXPECT_EQ(parameter, "element");
  try {
    TextElement::LoeseSchrift(nullptr, "", 400, FontStyle::Normal);
  } catch (const base::ArgumentNullFehler& e) {
    parameter = e.Parameter();
  }
  EXPECT_EQ(parameter, "kontext");
  EXPECT_THROW(TextElement::WirksameGroesse(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(TextElement::WirksamerVordergrund(nullptr), base::ArgumentNullFehler);
}

TEST(TextElement, VariationenNurAnVariablenSchriften) {
  auto panel = Panel();
  auto block = Neu<TextBlock>();
  panel->Children().Add(block);
  const auto inter = TextElement::LoeseSchrift(block.get(), "Inter", 400, FontStyle::Normal, 5, "");
  ASSERT_TRUE(inter);
  // Without axes the font would not be variable, and the comparisons below would say nothing about
  // variations.
  ASSERT_FALSE(inter->Achsen().empty());
  const auto fett =
      TextElement::LoeseSchrift(block.get(), "Inter", 400, FontStyle::Normal, 5, "\"wght\" 700");
  ASSERT_TRUE(fett);
  EXPECT_NE(fett, inter);
  // The variation is applied on top of the face chosen by weight: 400 was requested, but the axis
  // stands at 700.
  EXPECT_EQ(fett->Einstellungen().at("wght"), 700);
  // Unlesbares fällt weg, dann bleibt die Schrift selbst.
  EXPECT_EQ(TextElement::LoeseSchrift(block.get(), "Inter", 400, FontStyle::Normal, 5, "unsinn"), inter);
  const auto dejavu = TextElement::LoeseSchrift(block.get(), "DejaVu Sans", 400, FontStyle::Normal, 5, "");
  // The text "wght 700" is readable, yet DejaVu Sans has no axes, so the very same object comes
  // back. These comparisons are between pointers, not between properties of the fonts.
  EXPECT_EQ(TextElement::LoeseSchrift(block.get(), "DejaVu Sans", 400, FontStyle::Normal, 5, "wght 700"),
            dejavu);
  // Über die Eigenschaft, geerbt.
  TextElement::SetFontFamily(*panel, "Inter");
  TextElement::SetFontVariations(*panel, "wght 700");
  // The inherited route must end at the same object as the direct call. This also shows that the
  // axis name may be written with or without quotes.
  EXPECT_EQ(TextElement::LoeseSchrift(block.get()), fett);
}

TEST(TextElement, GroesseUndVordergrundAusRessourcen) {
  auto panel = Neu<StackPanel>();
  auto block = Neu<TextBlock>();
  panel->Children().Add(block);
  EXPECT_EQ(TextElement::WirksameGroesse(block.get()), 14);
  struct Fall {
    double Ressource;
    double Erwartet;
  };
  // Zero, negative, infinite and NaN resources fall back to 14, while 20000 is finite and is cut
  // to 10000. The valid 22 has to come last, because it stays in the panel and the checks after
  // the loop build on it.
  for (const Fall f :
       {Fall{0, 14}, Fall{20000, 10000}, Fall{-3, 14}, Fall{INFINITY, 14}, Fall{NAN, 14}, Fall{22, 22}}) {
    panel->Resources().Setze(&Theme::Schriftgroesse, f.Ressource);
    EXPECT_EQ(TextElement::WirksameGroesse(block.get()), f.Erwartet) << f.Ressource;
  }
  TextElement::SetFontSize(*block, 9);
  EXPECT_EQ(TextElement::WirksameGroesse(block.get()), 9);
  // A NaN argument means that no size is given, so the lookup goes to the resource 22 and passes
  // over the 9 set on the block.
  EXPECT_EQ(TextElement::WirksameGroesse(block.get(), NAN), 22);

  EXPECT_EQ(TextElement::WirksamerVordergrund(block.get()), TextElement::StandardVordergrund());
  const auto schwarz =
      std::dynamic_pointer_cast<graphics::SolidColorBrush>(TextElement::StandardVordergrund());
  ASSERT_TRUE(schwarz);
  EXPECT_EQ(schwarz->Color(), (graphics::Color{255, 0, 0, 0}));
  const PinselRef rot = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 200, 0, 0});
  panel->Resources().Setze(&Theme::Textfarbe, rot);
  EXPECT_EQ(TextElement::WirksamerVordergrund(block.get()), rot);
  const PinselRef blau = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 0, 200});
  TextElement::SetForeground(*panel, blau);
  // The panel still holds the red brush as a resource. The inherited property wins over it, just
  // as an own size wins over the size resource.
  EXPECT_EQ(TextElement::WirksamerVordergrund(block.get()), blau);
}

TEST(TextElement, VordergrundZeichnetNurNeuSchriftgroesseMisstNeu) {
  auto panel = Panel();
  std::vector<Ref<Zaehlblock>> bloecke;
  for (int i = 0; i < 3; ++i) {
    auto b = Neu<Zaehlblock>();
    b->SetText("Zeile " + std::to_string(i));
    panel->Children().Add(b);
    bloecke.push_back(b);
  }
  test::Testfenster fenster(panel, 120, 80);
  // The first layout and the first image come before the counters are read. Otherwise the initial
  // measuring and drawing would be counted as effects of the colour change.
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 120, 80));
  fenster.Bild();
  const auto stand = [&] {
    std::vector<std::pair<int, int>> s;
    for (auto& b : bloecke)
      s.emplace_back(b->Messungen, b->Zeichnungen);
    return s;
  };
  const auto vorher = stand();
  TextElement::SetForeground(*panel,
                             std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 0, 128, 0}));
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 120, 80));
  fenster.Bild();
  auto nachher = stand();
  for (std::size_t i = 0; i < bloecke.size(); ++i) {
    EXPECT_EQ(nachher[i].first, vorher[i].first) << "Foreground misst nicht neu";
    // The colour is set once on the panel and inherited by the three blocks. Each must be drawn
    // exactly once more, so a block that was missed fails here as well as one drawn twice.
    EXPECT_EQ(nachher[i].second, vorher[i].second + 1) << "Foreground zeichnet neu";
  }
  TextElement::SetFontSize(*panel, 20);
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 120, 80));
  fenster.Bild();
  const auto danach = stand();
  for (std::size_t i = 0; i < bloecke.size(); ++i) {
    // The comparison is with the counts after the colour change, so exactly one more measurement
    // belongs to the new size. The height above 20 shows that it was used, as a line is taller
    // than its font size.
    EXPECT_EQ(danach[i].first, nachher[i].first + 1) << "FontSize misst neu";
    EXPECT_GT(bloecke[i]->Bedarf().Height, 20);
  }
}

TEST(TextElement, AngehaengteBibliothekGiltAllein) {
  auto nurSerif = test::Bibliothek({test::kDejaVuSerif});
  auto panel = Neu<StackPanel>();
  TextElement::SetSchriftbibliothek(*panel, nurSerif);
  auto block = Neu<TextBlock>();
  panel->Children().Add(block);
  EXPECT_EQ(TextElement::WirksameBibliothek(block.get()), nurSerif);
  // None of these families is in the attached library, and the empty name asks for no family at
  // all. The answer is its only family in every case, so the search does not go on to the standard
  // library.
  for (const char* familie : {"DejaVu Sans", "Noto Sans CJK JP", "Inter", ""}) {
    const auto s = TextElement::LoeseSchrift(block.get(), familie, 400, FontStyle::Normal, 5, "");
    ASSERT_TRUE(s) << familie;
    EXPECT_EQ(s->Familie(), "DejaVu Serif") << familie;
  }
  // Eine leere Bibliothek hat keine Schrift: der Block zeigt nichts.
  TextElement::SetSchriftbibliothek(*panel, test::Bibliothek({}));
  // The panel had another library a moment ago, and the same block must now find nothing. A font
  // remembered from the old library must not be returned.
  EXPECT_FALSE(TextElement::LoeseSchrift(block.get()));
  block->SetText("nichts");
  ASSERT_TRUE(LayoutManager::Aktualisiere(panel.get(), 100, 40));
  EXPECT_EQ(block->Bedarf(), (graphics::Size{0, 0}));
}

// Mehrere Threads fragen gleichzeitig zuerst: alle bekommen dieselbe Bibliothek, gebaut einmal.
TEST(TextElement, StandardbibliothekEinmalBeiGleichzeitigemErstenGebrauch) {
  constexpr int kFaeden = 8;
  std::atomic<bool> los{false};
  // The vector has its full size before the threads start, and each thread writes only its own
  // element. No lock is needed for that; growing the vector from the threads would need one.
  std::vector<const text::Schriftbibliothek*> gesehen(kFaeden);
  std::vector<std::thread> faeden;
  for (int i = 0; i < kFaeden; ++i)
    faeden.emplace_back([&, i] {
      // The threads wait at this gate until all of them have been created, so that their first
      // calls overlap as far as possible. Without it the first thread could be finished before the
      // last one exists.
      while (!los.load())
        std::this_thread::yield();
      gesehen[std::size_t(i)] = TextElement::WirksameBibliothek(nullptr).get();
    });
  los = true;
  // Joining comes before reading, so the writes of the threads are complete and visible to the
  // loop below.
  for (auto& f : faeden)
    f.join();
  for (const auto* b : gesehen)
    EXPECT_EQ(b, TextElement::Standardbibliothek().get());
  // Eight null pointers would also be equal to each other, so equality alone does not show that a
  // library was built.
  EXPECT_NE(gesehen[0], nullptr);
  EXPECT_GT(TextElement::Standardbibliothek()->Eintraege().size(), 0u)
      << "die Systemschriften sind eingelesen";
}

}  // namespace
}  // namespace velmor::ui
