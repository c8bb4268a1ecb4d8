// Text als Inhalt eines ContentPresenter erscheint, nach der Eintragung der Textanzeige, als
// Textblock mit diesem Text, gesetzt in einer echten Schrift (DejaVu Sans) und gezeichnet.

#include <gtest/gtest.h>

#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/text/tests/Textanzeige.h"
#include "ui/core/ContentPresenter.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {
namespace {

TEST(Textanzeige, TextImContentPresenterIstEinTextblock) {
  Textanzeige::TrageEin();
  Textanzeige::TrageEin();
  auto presenter = Neu<ContentPresenter>();
  TextElement::SetSchriftbibliothek(*presenter, test::Testbibliothek());
  TextElement::SetFontFamily(*presenter, "DejaVu Sans");
  presenter->SetContent(Neu<Zeichenkette>("Hallo Inhalt"));
  test::Lege(*presenter, 200, 30);
  const auto block = std::dynamic_pointer_cast<TextBlock>(presenter->GezeigtesKind());
  ASSERT_TRUE(block);
  EXPECT_EQ(block->Text(), "Hallo Inhalt");
  ASSERT_TRUE(block->Layout());
  EXPECT_EQ(block->Inhalt(), "Hallo Inhalt");
  EXPECT_GT(presenter->Bedarf().Width, 40);
  // Ein neuer Text nimmt denselben Block.
  presenter->SetContent(Neu<Zeichenkette>("Zweiter"));
  test::Lege(*presenter, 200, 30);
  EXPECT_EQ(presenter->GezeigtesKind(), block);
  EXPECT_EQ(block->Text(), "Zweiter");
  test::Testfenster fenster(presenter, 200, 30);
  fenster.Bild();
  int tinte = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 200; ++x)
      tinte += fenster.Pixel(x, y) != test::Testfenster::kWeiss;
  EXPECT_GT(tinte, 20);
}

}  // namespace
}  // namespace velmor::ui
