// Der Verweisknopf und die Verweisbeschriftung unter dem eingebauten Thema: ihre Stile in jedem
// Theme, die Verweisfarbe nach Zustand mit echten Zeigern (als Tafel), das Gleiten über 83 ms und
// die Unterstreichung, die der Innenabstand einrückt und hebt.

#include <gtest/gtest.h>

#include <functional>

#include "ui/controls/basic/HyperlinkButton.h"
#include "ui/controls/items/ListBoxItem.h"
#include "ui/controls/text/LinkLabel.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/core/Border.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Style.h"
#include "ui/theme/KlarVorlagen.h"
#include "ui/theme/tests/Themenbuehne.h"

namespace velmor::ui::test {
namespace {

// Ein Verweisknopf 120 × 30 bei (10, 10) unter dem hellen Thema.
struct Verweisbuehne : Buehne {
  // The Buehne base is built first, so the built-in theme is already the standard when this button
  // is created.
  Ref<HyperlinkButton> K = Neu<HyperlinkButton>();
  Verweisbuehne() {
    Textanzeige::TrageEin();
    K->SetContent(std::string("Dokumentation"));
    B.Lege(K, 10, 10, 120, 30);
    // One frame with layout, so the template is in place before a test asks for its parts by name.
    Vergehe(1);
  }
  Ref<ContentPresenter> Inhalt() { return Teil<ContentPresenter>(*K, "PART_Inhalt"); }
  Ref<Border> Linie() { return Teil<Border>(*K, "PART_Linie"); }
};

// The third theme is generated with its own accent colour, to show that the styles do not depend
// on the palette: colours reach them through resource keys.
TEST(Verweisstile, JedesThemeTraegtDieselbenStile) {
  const Ref<Theme> themes[] = {Klar::Hell(), Klar::Dunkel(),
                               Klar::Erzeuge(false, Color{255, 0x10, 0x7C, 0x10})};
  for (const auto& theme : themes) {
    EXPECT_EQ(theme->StilFuer(&HyperlinkButton::KlassenTyp()), KlarVorlagen::HyperlinkButtonStil())
        << theme->Name();
    EXPECT_EQ(theme->StilFuer(&LinkLabel::KlassenTyp()), KlarVorlagen::LinkLabelStil()) << theme->Name();
  }
  Verweisbuehne b;
  const HyperlinkButton& k = *b.K;
  // The underline test further down counts on exactly this padding for its expected rectangle.
  EXPECT_EQ(k.Padding(), (Thickness{4, 2, 4, 3}));
  EXPECT_EQ(k.HorizontalAlignment(), HorizontalAlignment::Left);
  EXPECT_EQ(k.VerticalAlignment(), VerticalAlignment::Center);
  EXPECT_EQ(k.Background(), ListBoxItem::Durchsichtig()) << "der durchsichtige Pinsel der Listenzeilen";
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(k)), Soll(&ThemeFarben::Verweis));
  // Unlike the button, the label itself carries the normal text colour, not the link colour.
  auto beschriftung = Neu<LinkLabel>();
  b.B.Lege(beschriftung, 10, 60, 200, 30);
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*beschriftung)), Soll(&Farben::TextPrimaer));
}

// The order of precedence follows from the mixed cases: pressed beats visited, visited beats
// hover, and disabled beats visited. A foreground of one's own beats them all, even disabled. A
// key that is present but holds no brush falls back to the primary text colour.
TEST(Verweisknopf, FarbeNachZustand) {
  struct Fall {
    const char* Name;
    std::function<void(Verweisbuehne&)> Stelle;
    S Erwartet;  // nullptr: der eigene rote Vordergrund
  };
  const auto rot = [](Verweisbuehne& b) { TextElement::SetForeground(*b.K, Klar::Pinsel(0xFFFF0000)); };
  const Fall faelle[] = {
      {"in Ruhe", [](Verweisbuehne&) {}, &ThemeFarben::Verweis},
      {"darüber", [](Verweisbuehne& b) { b.B.Beweg(40, 20); }, &ThemeFarben::VerweisUeber},
      {"gedrückt", [](Verweisbuehne& b) { b.B.Drueck(40, 20); }, &ThemeFarben::VerweisGedrueckt},
      {"besucht", [](Verweisbuehne& b) { b.K->SetIsVisited(true); }, &ThemeFarben::VerweisBesucht},
      {"besucht und darüber",
       [](Verweisbuehne& b) {
         b.K->SetIsVisited(true);
         b.B.Beweg(40, 20);
       },
       &ThemeFarben::VerweisBesucht},
      {"besucht und gedrückt",
       [](Verweisbuehne& b) {
         b.K->SetIsVisited(true);
         b.B.Drueck(40, 20);
       },
       &ThemeFarben::VerweisGedrueckt},
      {"gesperrt",
       [](Verweisbuehne& b) {
         b.K->SetIsVisited(true);
         b.K->SetIsEnabled(false);
       },
       &Farben::TextAus},
      {"eigener Vordergrund", rot, nullptr},
      {"eigener Vordergrund gesperrt",
       [&](Verweisbuehne& b) {
         rot(b);
         b.K->SetIsEnabled(false);
       },
       nullptr},
      {"Schlüssel ohne Pinsel",
       [](Verweisbuehne& b) { b.K->Resources().Setze(&ThemeFarben::Verweis, PinselRef()); },
       &Farben::TextPrimaer},
  };
  // Each case gets a fresh stage, so that visited, pressed or disabled does not carry over into
  // the next one.
  for (const Fall& f : faelle) {
    Verweisbuehne b;
    // The theme does not underline by default; switched on here so that the line is checked in
    // use, together with the text.
    b.K->Resources().Setze(&ThemeMasse::VerweisKnopfUnterstrichen, true);
    f.Stelle(b);
    // Six steps of 40 ms make 240 ms, well past the 83 ms transition, so the final colour is read.
    b.Auslaufen();
    // Soll returns nullopt for a null key, so the red of 0xFFFF0000 is written out here as alpha
    // 255, red 255, green 0, blue 0.
    const auto soll = f.Erwartet ? Soll(f.Erwartet) : std::optional<Color>(Color{255, 255, 0, 0});
    EXPECT_EQ(FarbeVon(TextElement::GetForeground(*b.Inhalt())), soll) << f.Name;
    EXPECT_EQ(FarbeVon(b.Linie()->Background()), soll) << f.Name;
  }
}

TEST(Verweisknopf, FarbeGleitet83ms) {
  Verweisbuehne b;
  // The first short frame lets the transition begin; 40 ms later it is still under way, and
  // another 50 ms bring it past 83 ms.
  b.B.Beweg(40, 20);
  b.Vergehe(1);
  b.Vergehe(40);
  const auto mitte = FarbeVon(TextElement::GetForeground(*b.Inhalt()));
  // Without this stop an empty colour would pass both inequality checks below.
  ASSERT_TRUE(mitte);
  EXPECT_NE(mitte, Soll(&ThemeFarben::Verweis));
  EXPECT_NE(mitte, Soll(&ThemeFarben::VerweisUeber));
  b.Vergehe(50);
  EXPECT_EQ(FarbeVon(TextElement::GetForeground(*b.Inhalt())), Soll(&ThemeFarben::VerweisUeber));
}

TEST(Verweisknopf, LinieUnterDemTextNurWennDasThemaSieWill) {
  Verweisbuehne b;
  EXPECT_EQ(b.Linie()->Visibility(), Visibility::Collapsed) << "das eingebaute Thema unterstreicht nicht";
  EXPECT_FALSE(b.Linie()->IsHitTestVisible());

  b.K->Resources().Setze(&ThemeMasse::VerweisKnopfUnterstrichen, true);
  b.Vergehe(1);
  ASSERT_EQ(b.Linie()->Visibility(), Visibility::Visible);
  // Innenabstand 4, 2, 4, 3: von 4 bis zur Breite weniger 4, 3 über der Unterkante.
  const graphics::Rect r = b.Linie()->Lage();
  // The button is 120 × 30, so the width is 120 − 4 − 4 = 112 and the bottom edge 30 − 3 = 27.
  EXPECT_EQ(r.X, 4);
  EXPECT_EQ(r.Width, 112);
  EXPECT_EQ(r.Bottom(), 27);
  EXPECT_EQ(r.Height, 1);

  // All sides change at once: 120 − 10 − 6 = 104 for the width, 30 − 5 = 25 for the bottom edge.
  // The top padding plays no part.
  b.K->SetPadding(Thickness{10, 0, 6, 5});
  b.Vergehe(1);
  const graphics::Rect s = b.Linie()->Lage();
  EXPECT_EQ(s.X, 10);
  EXPECT_EQ(s.Width, 104);
  EXPECT_EQ(s.Bottom(), 25);
  // Ein Druck auf die Linie trifft den Knopf.
  b.B.Drueck(10 + 50, 10 + 24.5);
  // The button lies at (10, 10), so the press lands at (50, 24.5) inside it, within the line that
  // ends at 25. The line takes no hits itself, so the press passes to the button.
  EXPECT_TRUE(b.K->IsPressed());
}

}  // namespace
}  // namespace velmor::ui::test
