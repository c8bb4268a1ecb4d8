// Bildknopf, Farbfläche und Benutzersteuerelement: die Folge von Pressed, Released und Clicked als
// Tabelle (im Knopf, hinaus gezogen, gesperrt, Klick von einem Klassenhandler behandelt), die
// Abbildung der Einpassung auf die Streckart und ihre Ablehnung; der Radius der Fläche und ihr
// Bedarf; die Standardwerte des Benutzersteuerelements. Goldbilder: ein echtes PNG aus Debian
// unter jeder Einpassung und Flächen mit und ohne Radius.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graphics/Brush.h"
#include "ui/controls/basic/BoxView.h"
#include "ui/controls/basic/ImageButton.h"
#include "ui/controls/basic/UserControl.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/core/EventManager.h"
#include "ui/core/tests/Goldbild.h"

namespace velmor::ui::test {
namespace {

const std::filesystem::path kLogo = "/usr/share/pixmaps/debian-logo.png";  // aus debconf, 48 × 48

PinselRef Voll(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, r, g, b));
}

BildRef Logo() {
  if (!std::filesystem::exists(kLogo))
    return nullptr;
  return Bildquelle::AusDatei(kLogo);
}

// Ein Bildknopf, dessen Klassenhandler jeden Click als behandelt markiert, bevor die Handler des
// Knopfs laufen.
class SchluckenderKnopf : public ImageButton {
  VELMOR_TYP()
  static void Einrichten() {
    EventManager::RegisterClassHandler(
        &KlassenTyp(), ClickEvent,
        RoutedEventHandler<RoutedEventArgs>([](VelmorObject&, RoutedEventArgs& e) { e.Handled = true; }));
  }
};
const Typ& SchluckenderKnopf::KlassenTyp() {
  static const Typ t("SchluckenderKnopf", &ImageButton::KlassenTyp(), &SchluckenderKnopf::Einrichten);
  return t;
}

class Bildknopf : public ::testing::Test {
 protected:
  Baukasten b{300, 120};
  std::string protokoll;
  std::vector<base::Abonnement> abos;

  template <class K>
  Ref<K> Lege() {
    auto k = b.Lege(Neu<K>(), 20, 20, 80, 40);
    k->SetSource(Logo());
    abos.push_back(k->Pressed().Abonniere([this](ImageButton&, const EventArgs&) { protokoll += "P"; }));
    abos.push_back(k->Released().Abonniere([this](ImageButton&, const EventArgs&) { protokoll += "R"; }));
    abos.push_back(k->Clicked().Abonniere([this](ImageButton&, const EventArgs&) { protokoll += "C"; }));
    b.Layout();
    return k;
  }
};

TEST_F(Bildknopf, FolgeDerEreignisse) {
  if (!Logo())
    GTEST_SKIP() << "debconf fehlt";
  struct Fall {
    const char* name;
    bool schluckend, gesperrt;
    double losX, losY;  // Loslassen, vorher eine Bewegung dorthin
    const char* folge;
  };
  const Fall faelle[] = {
      {"im Knopf", false, false, 60, 40, "PRC"},
      {"hinaus gezogen", false, false, 200, 100, "PR"},
      {"gesperrt", false, true, 60, 40, ""},
      {"Klick behandelt", true, false, 60, 40, "PR"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Baukasten neu{300, 120};
    std::swap(b, neu);
    protokoll.clear();
    abos.clear();
    Ref<ImageButton> k = f.schluckend ? Ref<ImageButton>(Lege<SchluckenderKnopf>()) : Lege<ImageButton>();
    k->SetIsEnabled(!f.gesperrt);
    b.Drueck(60, 40);
    b.Beweg(f.losX, f.losY);
    b.Lass(f.losX, f.losY);
    EXPECT_EQ(protokoll, f.folge);
    EXPECT_FALSE(k->IsPressed());
  }
}

TEST_F(Bildknopf, NurDerEigeneKlick) {
  // Ein Knopf in der Vorlage klickt: sein Click steigt durch den Bildknopf, Clicked bleibt still.
  auto k = Lege<ImageButton>();
  k->SetTemplate(ControlTemplate::Fuer<ImageButton>(
      [](ImageButton&, VorlagenKontext& v) { return v.Teil("PART_Innen", Neu<Button>()); }));
  b.Layout();
  auto innen = k->GetTemplateChild<Button>("PART_Innen");
  ASSERT_NE(innen, nullptr);
  int durch = 0;
  k->AddHandler(ButtonBase::ClickEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) { ++durch; }));
  innen->OnClick();
  EXPECT_EQ(durch, 1);
  k->OnClick();
  EXPECT_EQ(durch, 2);
  EXPECT_EQ(protokoll, "C");
}

TEST_F(Bildknopf, EinpassungAufStreckart) {
  struct Fall {
    Aspect aspect;
    Stretch stretch;
  };
  const Fall faelle[] = {{Aspect::AspectFit, Stretch::Uniform},
                         {Aspect::AspectFill, Stretch::UniformToFill},
                         {Aspect::Fill, Stretch::Fill},
                         {Aspect::Center, Stretch::None}};
  auto k = Neu<ImageButton>();
  EXPECT_EQ(k->Aspect(), Aspect::AspectFit);
  EXPECT_EQ(k->Bildteil().Stretch(), Stretch::Uniform);
  EXPECT_EQ(k->Content().get(), &k->Bildteil());
  EXPECT_EQ(k->Bildteil().AutomationDaten().Rolle(), AutomationRolle::Bild);
  for (const auto& f : faelle) {
    k->SetAspect(f.aspect);
    EXPECT_EQ(k->Bildteil().Stretch(), f.stretch) << MitgliedsName(f.aspect);
  }
  // Vier ist keine Einpassung: die Meldung des Eigenschaftssystems, der Wert bleibt.
  const std::string meldung = Meldung([&] { k->SetAspect(static_cast<Aspect>(4)); });
  EXPECT_EQ(meldung, "Der Wert „4“ ist für ImageButton.Aspect ungültig.");
  EXPECT_EQ(k->Aspect(), Aspect::Center);
  const BildRef logo = Logo();
  k->SetSource(logo);
  EXPECT_EQ(k->Bildteil().Source(), logo);
}

TEST_F(Bildknopf, GoldbildJeEinpassung) {
  const BildRef logo = Logo();
  if (!logo)
    GTEST_SKIP() << "debconf fehlt";
  Baukasten g{360, 60};
  double x = 4;
  std::vector<Ref<ImageButton>> knoepfe;
  for (Aspect a : {Aspect::AspectFit, Aspect::AspectFill, Aspect::Fill, Aspect::Center}) {
    auto k = Neu<ImageButton>();
    k->SetSource(logo);
    k->SetAspect(a);
    knoepfe.push_back(g.Lege(k, x, 10, 80, 40));
    x += 88;
  }
  g.Layout();
  // Der Kasten des Bilds bleibt im Knopf; der Knopf selbst beschneidet nicht (sein Fokusrahmen
  // liegt ausserhalb).
  for (const auto& k : knoepfe) {
    const graphics::Rect lage = k->Bildteil().Endlage();
    EXPECT_EQ(lage, (graphics::Rect{0, 0, 80, 40})) << MitgliedsName(k->Aspect());
    EXPECT_FALSE(k->ClipToBounds());
  }
  g.Fenster->Bild();
  // Was über den Knopf hinausragt (AspectFill, Center), bleibt in ihm.
  for (int y : {0, 9, 50, 59})
    for (int xx = 0; xx < 360; ++xx)
      ASSERT_EQ(g.Fenster->Pixel(xx, y), Testfenster::kWeiss) << xx << ", " << y;
  VergleicheMitGold("bildknopf_einpassungen", *g.Fenster);
}

TEST(Farbflaeche, RadiusUndBedarf) {
  struct Fall {
    CornerRadius ecken;
    double breite, hoehe, radius;
  };
  const Fall faelle[] = {
      {{100, 100, 100, 100}, 30, 20, 10},
      {{8, 0, 0, 0}, 30, 20, 8},
      {{0, 9, 9, 9}, 30, 20, 0},
      {{-4, 0, 0, 0}, 30, 20, -4},
  };
  for (const auto& f : faelle) {
    auto box = Neu<BoxView>();
    box->SetCornerRadius(f.ecken);
    EXPECT_EQ(box->Radius(f.breite, f.hoehe), f.radius);
  }
  auto box = Neu<BoxView>();
  box->Measure(500, 500);
  EXPECT_EQ(box->Bedarf(), (graphics::Size{40, 40}));
  box->Measure(25, 500);
  EXPECT_EQ(box->Bedarf(), (graphics::Size{25, 40}));
}

TEST(Farbflaeche, Goldbild) {
  // Oben links 100 in 30 × 20 (Radius 10), nur oben links 8 (gilt für alle Ecken), eckig, ein
  // negativer Radius (eckig) und eine Fläche ohne Farbe, die nichts zeichnet.
  Baukasten g{200, 40};
  const CornerRadius ecken[] = {
      {100, 100, 100, 100}, {8, 0, 0, 0}, {0, 9, 9, 9}, {-4, 0, 0, 0}, {6, 6, 6, 6}};
  double x = 4;
  int i = 0;
  for (const auto& e : ecken) {
    auto box = Neu<BoxView>();
    if (i++ < 4)
      box->SetColor(Voll(30, 90, 200));
    box->SetCornerRadius(e);
    g.Lege(box, x, 10, 30, 20);
    x += 38;
  }
  g.Layout();
  g.Fenster->Bild();
  for (int y = 0; y < 40; ++y)
    for (int xx = 156; xx < 200; ++xx)
      ASSERT_EQ(g.Fenster->Pixel(xx, y), Testfenster::kWeiss);
  VergleicheMitGold("farbflaeche_radien", *g.Fenster);
}

TEST(Benutzersteuerelement, OhneFokusUndTabstopp) {
  auto u = Neu<UserControl>();
  EXPECT_FALSE(u->GetValue(UIElement::FocusableProperty));
  EXPECT_FALSE(u->GetValue(UIElement::IsTabStopProperty));
  auto c = Neu<ContentControl>();
  EXPECT_TRUE(c->GetValue(UIElement::FocusableProperty));
  EXPECT_TRUE(c->GetValue(UIElement::IsTabStopProperty));
  // Ein lokaler Wert gilt weiter.
  u->SetValue(UIElement::FocusableProperty, true);
  EXPECT_TRUE(u->GetValue(UIElement::FocusableProperty));
}

}  // namespace
}  // namespace velmor::ui::test
