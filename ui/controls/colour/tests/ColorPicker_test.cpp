// Der Farbwähler in einer Fensterwurzel mit Überlagerungsebene: das Feld folgt der Farbe bei
// geschlossenem Klappteil, nach dem Öffnen zeigen alle Teile dieselbe Farbe, Änderungen darin
// gelten sofort, und der Knopf beschreibt die Farbe für Bildschirmleser.

#include <gtest/gtest.h>

#include <vector>

#include "ui/controls/basic/NumericUpDown.h"
#include "ui/controls/colour/ColorPicker.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/TextBox.h"

namespace velmor::ui::test {
namespace {

using graphics::Color;
using graphics::HsvColor;

TEST(ColorPicker, FeldFolgtUndKlappteilZeigtDieFarbe) {
  Klappfenster f(800, 900);
  auto p = Neu<ColorPicker>();
  p->SetLayout(ColorViewLayout::Stacked);
  f.Setze(p, 20, 20, 80, 32);
  std::vector<ColorChangedEventArgs> meldungen;
  base::Abonnement abo = p->ColorChanged().Abonniere(
      [&](VelmorObject&, const ColorChangedEventArgs& a) { meldungen.push_back(a); });
  ASSERT_TRUE(p->Knopfteil());
  ASSERT_TRUE(p->Farbfeldteil());
  EXPECT_EQ(p->Farbfeldteil()->Width(), 32);
  EXPECT_EQ(p->Farbfeldteil()->AutomationDaten().Name(), "Farbe");
  EXPECT_EQ(p->Farbfeldteil()->Farbe(), (Color{255, 255, 255, 255}));

  p->SetColor(Color{255, 255, 0, 0});
  EXPECT_FALSE(p->Knopfteil()->IsFlyoutOpen());
  EXPECT_EQ(p->Farbfeldteil()->Farbe(), (Color{255, 255, 0, 0}));
  EXPECT_FALSE(p->Farbfeldteil()->Vorher());
  EXPECT_EQ(p->Knopfteil()->Wertetext(), "Rot, #FF0000");
  EXPECT_EQ(meldungen.size(), 1u);

  f.Klick(*p->Knopfteil());
  f.Layout();
  ASSERT_TRUE(p->Knopfteil()->IsFlyoutOpen());
  ASSERT_TRUE(p->Spektrumteil());
  EXPECT_GT(p->Spektrumteil()->Lage().Width, 0);
  EXPECT_EQ(p->Spektrumteil()->Color(), (Color{255, 255, 0, 0}));
  EXPECT_EQ(p->Hexteil()->Text(), "#FFFF0000");
  EXPECT_EQ(p->Vorschauteil()->Farbe(), (Color{255, 255, 0, 0}));
  EXPECT_EQ(p->Kanalteil(0)->Value(), 0);
  EXPECT_EQ(p->Zahlteil(2)->Value(), 100);

  // Eine Änderung im Klappteil gilt sofort und erreicht das Feld.
  p->Kanalteil(0)->SetValue(240.0);
  EXPECT_EQ(p->Color(), (Color{255, 0, 0, 255}));
  EXPECT_EQ(p->Farbfeldteil()->Farbe(), (Color{255, 0, 0, 255}));
  EXPECT_EQ(meldungen.size(), 2u);
  p->SetColor(Color{0x80, 0, 0, 255});
  EXPECT_EQ(p->Knopfteil()->Wertetext().substr(p->Knopfteil()->Wertetext().size() - 9), "#800000FF");
}

}  // namespace
}  // namespace velmor::ui::test
