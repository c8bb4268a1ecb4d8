// Goldbilder der Knöpfe mit Pfeil und der aufgeklappten Fläche mit und ohne Schatten nach dem
// Thema. Die Inhalte sind Farbfelder, damit kein Bild von Schriften abhängt.

#include <gtest/gtest.h>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/Badge.h"
#include "ui/controls/popups/Card.h"
#include "ui/controls/popups/DropDownButton.h"
#include "ui/controls/popups/InfoBar.h"
#include "ui/controls/popups/SplitButton.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

Ref<Border> Farbfeld(std::uint32_t farbe) {
  auto b = Neu<Border>();
  b->SetWidth(24);
  b->SetHeight(12);
  b->SetBackground(Vollfarbe(farbe));
  return b;
}

// Stage with fixed text and background colours, so the pictures do not hang on defaults for these.
struct Bildfenster : Klappfenster {
  Bildfenster(double b, double h) : Klappfenster(b, h) {
    TextElement::SetForeground(*Inhalt, Vollfarbe(0xFF202020));
    Inhalt->SetBackground(Vollfarbe(0xFFFFFFFF));
  }
  void Vergleiche(const char* name) {
    // Layout comes first, so changes made by the test since the last pass are arranged before the
    // frame is drawn.
    Layout();
    Testfenster fenster(W, static_cast<std::int32_t>(B), static_cast<std::int32_t>(H));
    fenster.Bild();
    VergleicheMitGold(name, fenster);
  }
};

// The button leaves a margin of 8 on each side of a 106 by 44 picture: 8 + 90 + 8 and 8 + 28 + 8.
Ref<DropDownButton> Klappknopf(Bildfenster& f) {
  auto k = f.Setze(Neu<DropDownButton>(), 8, 8, 90, 28);
  k->SetBackground(Vollfarbe(0xFFE8E8E8));
  k->SetBorderBrush(Vollfarbe(0xFF808080));
  k->SetBorderThickness(Thickness{1, 1, 1, 1});
  k->SetCornerRadius(CornerRadius{4, 4, 4, 4});
  k->SetPadding(Thickness{4, 4, 4, 4});
  k->SetContent(Ref<VelmorObject>(Farbfeld(0xFF3070C0)));
  return k;
}

TEST(Goldbilder, DropDownButtonMitPfeil) {
  Bildfenster f(106, 44);
  Klappknopf(f);
  f.Vergleiche("klappknopf");
}

TEST(Goldbilder, SplitButton) {
  Bildfenster f(140, 44);
  auto s = f.Setze(Neu<SplitButton>(), 8, 8, 124, 28);
  s->SetContent(Ref<VelmorObject>(Farbfeld(0xFFC04030)));
  s->SetPadding(Thickness{6, 0, 6, 0});
  f.Vergleiche("teilknopf");
}

TEST(Goldbilder, FlaecheMitUndOhneSchatten) {
  // Each run builds its own window, so neither the open flyout nor the resources carry over to the
  // next picture.
  for (const bool schatten : {false, true}) {
    Bildfenster f(120, 110);
    auto k = Klappknopf(f);
    auto& r = k->Resources();
    // The keys are set on the button itself and before the click, since the surface takes its look
    // from there when it opens.
    r.Setze(&ThemeFarben::KlappknopfKlappeFlaeche, Vollfarbe(0xFFFAFAF0));
    r.Setze(&ThemeFarben::KlappknopfKlappeRand, Vollfarbe(0xFF505050));
    r.Setze(&ThemeMasse::KlappknopfKlappeRadius, CornerRadius{6, 6, 6, 6});
    r.Setze(&ThemeMasse::KlappknopfKlappeSchatten, schatten);
    auto inhalt = Farbfeld(0xFF40A040);
    inhalt->SetWidth(60);
    inhalt->SetHeight(40);
    k->SetFlyout(inhalt);
    f.Klick(*k);
    // Stops here if the click opened nothing, so a closed button is not compared with the picture
    // of an open one.
    ASSERT_TRUE(k->IsFlyoutOpen());
    f.Vergleiche(schatten ? "klappflaeche_schatten" : "klappflaeche_ohne_schatten");
  }
}

TEST(Goldbilder, AbzeichenAufKnoepfen) {
  Bildfenster f(300, 60);
  struct Art {
    std::int32_t Wert;
    bool Sinnbild;
  };
  // The icon case keeps -1 as its value, so the icon is not combined with a count; 7 and 120
  // differ in width.
  const Art arten[] = {{-1, false}, {7, false}, {120, false}, {-1, true}};
  // The buttons start at 12, 84, 156 and 228. With a width of 50 this leaves 22 between
  // neighbours, and the last ends at 278 of 300.
  double x = 12;
  for (const Art& art : arten) {
    auto knopf = f.Setze(Neu<Button>(), x, 20, 50, 28);
    knopf->SetTemplate(Flaechenvorlage());
    auto zeichen = Neu<InfoBadge>();
    zeichen->SetValue(art.Wert);
    if (art.Sinnbild)
      zeichen->SetIcon(Symbole::Haken());
    Badge::SetInhalt(knopf.get(), zeichen);
    x += 72;
  }
  f.Vergleiche("abzeichen");
}

TEST(Goldbilder, MeldungsleistenJeSchwere) {
  Bildfenster f(320, 200);
  double y = 4;
  for (const InfoBarSeverity schwere : {InfoBarSeverity::Informational, InfoBarSeverity::Success,
                                        InfoBarSeverity::Warning, InfoBarSeverity::Error}) {
    auto bar = Neu<InfoBar>();
    // Every bar gets all four colours, so the one that shows depends on the severity alone.
    bar->Resources().Setze(&ThemeFarben::Akzent, Vollfarbe(0xFF005FB8));
    bar->Resources().Setze(&ThemeFarben::Erfolg, Vollfarbe(0xFF0F7B0F));
    bar->Resources().Setze(&ThemeFarben::Warnung, Vollfarbe(0xFF9D5D00));
    bar->Resources().Setze(&ThemeFarben::Kritisch, Vollfarbe(0xFFC42B1C));
    bar->SetSeverity(schwere);
    bar->SetIsClosable(false);
    bar->SetIsOpen(true);
    f.Setze(bar, 4, y, 312, 44);
    // 44 of height plus a gap of 4: the bars start at 4, 52, 100 and 148, and the last ends at 192
    // of 200.
    y += 48;
  }
  f.Vergleiche("meldungsleisten");
}

TEST(Goldbilder, KartenJeStufe) {
  Bildfenster f(260, 90);
  double x = 12;
  // 0 and 5 are the ends of the tested shadow scale, 1 is the default elevation. The cards start
  // at 12, 96 and 180, and the last ends at 250 of 260.
  for (const std::int32_t stufe : {0, 1, 5}) {
    auto karte = Neu<Card>();
    karte->SetElevation(stufe);
    karte->SetContent(Ref<VelmorObject>(Farbfeld(0xFF3070C0)));
    f.Setze(karte, x, 12, 70, 60);
    x += 84;
  }
  f.Vergleiche("karten");
}

}  // namespace
}  // namespace velmor::ui::test
