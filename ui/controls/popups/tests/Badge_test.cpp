#include "ui/controls/popups/Badge.h"

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/basic/Button.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Symbole.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {
namespace {

graphics::Color Farbe(const PinselRef& p) {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return voll ? voll->Color() : graphics::Color{};
}

TEST(InfoBadge, AnzeigeUndGroesse) {
  struct Fall {
    std::int32_t Wert, Hoechst;
    bool Sinnbild;
    std::string Text;
    double Breite, Hoehe;
    std::string Name;
  };
  const Fall faelle[] = {
      {5, 99, false, "5", 16, 16, "5"},        {120, 99, false, "99+", -1, 16, "99+"},
      {100, 100, false, "100", -1, 16, "100"}, {-1, 99, false, "", 8, 8, "Hinweis"},
      {7, 99, true, "", 16, 16, "Hinweis"},
  };
  Klappfenster f;
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Text + "/" + std::to_string(fall.Wert));
    auto b = Neu<InfoBadge>();
    b->SetValue(fall.Wert);
    b->SetMaxValue(fall.Hoechst);
    if (fall.Sinnbild)
      b->SetIcon(Symbole::Stern());
    Canvas::SetLeft(b.get(), 10);
    f.Inhalt->FuegeHinzu(b);
    f.Layout();
    EXPECT_EQ(b->Anzeige(), fall.Text);
    EXPECT_EQ(b->IstPunkt(), fall.Wert < 0 && !fall.Sinnbild);
    EXPECT_EQ(b->AutomationDaten().Name(), fall.Name);
    EXPECT_EQ(b->Bedarf().Height, fall.Hoehe);
    if (fall.Breite > 0)
      EXPECT_EQ(b->Bedarf().Width, fall.Breite);
    else
      EXPECT_GT(b->Bedarf().Width, 16);
    f.Inhalt->Children().Remove(b);
  }
  auto b = Neu<InfoBadge>();
  EXPECT_THROW(b->SetMaxValue(0), std::exception);
  EXPECT_THROW(b->SetSeverity(static_cast<InfoBadgeSeverity>(5)), std::exception);
  b->SetSeverity(InfoBadgeSeverity::Critical);
  EXPECT_EQ(b->AutomationDaten().Name(), "Fehler");
}

TEST(InfoBadge, FarbenOhneThema) {
  const std::pair<InfoBadgeSeverity, graphics::Color> faelle[] = {
      {InfoBadgeSeverity::Attention, graphics::Color::FromArgb(255, 0, 95, 184)},
      {InfoBadgeSeverity::Informational, graphics::Color::FromArgb(255, 96, 96, 96)},
      {InfoBadgeSeverity::Success, graphics::Color::FromArgb(255, 15, 123, 15)},
      {InfoBadgeSeverity::Caution, graphics::Color::FromArgb(255, 157, 93, 0)},
      {InfoBadgeSeverity::Critical, graphics::Color::FromArgb(255, 196, 43, 28)},
  };
  auto b = Neu<InfoBadge>();
  for (const auto& [schwere, farbe] : faelle)
    EXPECT_EQ(Farbe(b->Farbe(schwere)), farbe);
  EXPECT_EQ(Farbe(b->Textfarbe()), graphics::Color::FromArgb(255, 255, 255, 255));
}

struct Abzeichenfenster : Klappfenster {
  Ref<StackPanel> Stapel = Neu<StackPanel>();
  Ref<Button> Knopf = Neu<Button>();
  Ref<InfoBadge> Zeichen = Neu<InfoBadge>();

  Abzeichenfenster() {
    Knopf->SetWidth(80);
    Knopf->SetHeight(30);
    Stapel->FuegeHinzu(Knopf);
    Setze(Stapel, 40, 50, 200, 200);
    Zeichen->SetValue(3);
    Badge::SetInhalt(Knopf.get(), Zeichen);
    Layout();
  }
  Ref<Badge::Eintrag> E() const { return Badge::EintragVon(*Knopf); }
};

TEST(Badge, FolgtDemKnopfDurchDasLayout) {
  Abzeichenfenster f;
  ASSERT_TRUE(f.E());
  EXPECT_TRUE(f.E()->IstOffen());
  EXPECT_TRUE(f.Knopf->HatBadge);
  auto ecke = [&] {
    const graphics::Rect k = Klappfenster::Kasten(*f.Knopf);
    const graphics::Rect z = Klappfenster::Kasten(*f.Zeichen);
    EXPECT_DOUBLE_EQ(z.X + z.Width / 2, k.X + k.Width);
    EXPECT_DOUBLE_EQ(z.Y + z.Height / 2, k.Y);
  };
  ecke();
  const graphics::Rect vorher = Klappfenster::Kasten(*f.Knopf);
  Canvas::SetLeft(f.Stapel.get(), 100);
  f.Knopf->SetWidth(120);
  f.Layout();
  ecke();
  EXPECT_NE(Klappfenster::Kasten(*f.Knopf).X, vorher.X);
}

TEST(Badge, VerborgenMitDerTafelUndWegMitDemInhalt) {
  Abzeichenfenster f;
  const Ref<Badge::Eintrag> e = f.E();
  f.Stapel->SetVisibility(Visibility::Collapsed);
  f.Layout();
  EXPECT_TRUE(e->IstOffen());
  EXPECT_EQ(e->Visibility(), Visibility::Hidden);
  f.Stapel->SetVisibility(Visibility::Visible);
  f.Layout();
  EXPECT_EQ(e->Visibility(), Visibility::Visible);

  Badge::SetInhalt(f.Knopf.get(), nullptr);
  EXPECT_FALSE(e->IstOffen());
  EXPECT_FALSE(e->Child());
  EXPECT_FALSE(f.E());
  EXPECT_FALSE(f.Knopf->HatBadge);
  EXPECT_THROW(Badge::SetInhalt(nullptr, f.Zeichen), base::ArgumentNullFehler);
}

TEST(Badge, AusserhalbDesFenstersErstBeimAnordnen) {
  Klappfenster f;
  auto knopf = Neu<Button>();
  Badge::SetInhalt(knopf.get(), Neu<InfoBadge>());
  ASSERT_TRUE(Badge::EintragVon(*knopf));
  EXPECT_FALSE(Badge::EintragVon(*knopf)->IstOffen());
  f.Setze(knopf, 10, 10, 50, 20);
  EXPECT_TRUE(Badge::EintragVon(*knopf)->IstOffen());
  // Aus dem Baum und wieder hinein: der Eintrag bleibt und geht neu auf.
  f.Inhalt->Children().Remove(knopf);
  f.Layout();
  EXPECT_FALSE(Badge::EintragVon(*knopf)->IstOffen());
  f.Inhalt->FuegeHinzu(knopf);
  f.Layout();
  EXPECT_TRUE(Badge::EintragVon(*knopf)->IstOffen());
}

}  // namespace
}  // namespace velmor::ui::test
