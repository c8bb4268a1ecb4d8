// Der Hinweis eines Verweises über die Hinweisnaht: der echte Hinweisdienst zeigt ihn, wenn der
// Zeiger auf dem Verweis im Textblock ruht, und der Hilfetext der Verweisfläche bleibt der eigene
// („Hinweis (Ziel)“), auch wenn der Hinweis wechselt.

#include <gtest/gtest.h>

#include <string>

#include "ui/controls/popups/Hinweisnaht.h"
#include "ui/controls/popups/ToolTip.h"
#include "ui/controls/popups/ToolTipService.h"
#include "ui/controls/popups/tests/Klappfenster.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui::test {
namespace {

using Flaeche = TextBlock::Verweisflaeche;

// Gives the text of the open hint, or an empty string if the service, the hint or its entry is
// missing or the entry is not open. Content that is not a string yields "(Element)", so it cannot
// be mistaken for no hint.
std::string Gezeigt(Klappfenster& f) {
  const Ref<ToolTipService::Dienst> d = ToolTipService::Bestehender(f.W.get());
  if (!d || !d->Gezeigt() || !d->Eintrag() || !d->Eintrag()->IstOffen())
    return "";
  const std::string* text = Zeichenkette::TextVon(d->Gezeigt()->Content().get());
  return text ? *text : "(Element)";
}

// Ein Block „Siehe die Hilfe“ mit dem Verweis auf „Hilfe“, 300 × 40 bei (20, 20).
struct Verweisfenster : Klappfenster {
  Ref<TextBlock> Block = Neu<TextBlock>();
  Ref<Hyperlink> Verweis = Neu<Hyperlink>();

  Verweisfenster() {
    Hinweisnaht::TrageEin();
    TextElement::SetSchriftbibliothek(*Block, Testbibliothek());
    TextElement::SetFontFamily(*Block, "DejaVu Sans");
    TextElement::SetFontSize(*Block, 14);
    Verweis->Inlines().Add(Neu<Run>("Hilfe"));
    Verweis->SetNavigateUri("https://velmor.de/hilfe");
    Verweis->SetToolTip(Neu<Zeichenkette>("Öffnet die Hilfe"));
    Block->Inlines().Add(Neu<Run>("Siehe die "));
    Block->Inlines().Add(Verweis);
    Setze(Block, 20, 20, 300, 40);
  }
  Flaeche& Area() {
    // Layout runs first so that the link areas match the current text. The block holds a single
    // link, hence index 0; at() throws if there is none.
    Layout();
    return *Block->Verweisflaechen().at(0);
  }
  graphics::Point AufVerweis() {
    Flaeche& a = Area();
    // Hit rectangles are relative to the block, so the block's position in the root is added. With
    // the block at (20, 20) and a rectangle {60, 0, 40, 16}, the result is (100, 28).
    const graphics::Rect r = a.Trefferrechtecke().at(0);
    const graphics::Rect b = Kasten(*Block);
    return {b.X + r.X + r.Width / 2, b.Y + r.Y + r.Height / 2};
  }
};

TEST(Hinweisnaht, DienstZeigtDenHinweisDesVerweises) {
  Verweisfenster f;
  const std::string ziel = "Öffnet die Hilfe (" + Hyperlink::Zieladresse(*f.Verweis->NavigateUri()) + ")";
  EXPECT_EQ(ToolTipService::LiesText(&f.Area()), "Öffnet die Hilfe");
  EXPECT_EQ(f.Area().AutomationDaten().HelpText(), ziel);

  f.Bewege(f.AufVerweis());
  // The move is stamped 1000. The picture at 1399 shows nothing yet and the one at 1400 does,
  // which pins the delay to exactly 400. Bild stores its time in Zeit, so the +1 below counts from
  // 1399.
  f.Bild(f.Zeit + 399);
  EXPECT_EQ(Gezeigt(f), "");
  f.Bild(f.Zeit + 1);
  EXPECT_EQ(Gezeigt(f), "Öffnet die Hilfe");
  const Ref<ToolTipService::Dienst> d = ToolTipService::Bestehender(f.W.get());
  // The target is the link's area, not the text block that contains it.
  EXPECT_EQ(d->Ziel().get(), &f.Area());

  // Neben dem Verweis, auf dem Rest des Blocks: kein Hinweis.
  const graphics::Rect b = Klappfenster::Kasten(*f.Block);
  // Two units inside the block's corner lies at the leading plain text. Waiting 1000, well over
  // the delay of 400, shows that the hint is really absent and not just late.
  f.Bewege(graphics::Point{b.X + 2, b.Y + 2});
  f.Bild(f.Zeit + 1000);
  EXPECT_EQ(Gezeigt(f), "");
}

TEST(Hinweisnaht, HilfetextBleibtDerEigeneBeimWechsel) {
  Verweisfenster f;
  const std::string adresse = Hyperlink::Zieladresse(*f.Verweis->NavigateUri());
  f.Verweis->SetToolTip(Neu<Zeichenkette>("Anderer Hinweis"));
  EXPECT_EQ(ToolTipService::LiesText(&f.Area()), "Anderer Hinweis");
  EXPECT_EQ(f.Area().AutomationDaten().HelpText(), "Anderer Hinweis (" + adresse + ")");
  // Without a hint the help text falls back to the bare address, with no brackets around it.
  f.Verweis->SetToolTip(nullptr);
  EXPECT_EQ(ToolTipService::LiesText(&f.Area()), "");
  EXPECT_EQ(f.Area().AutomationDaten().HelpText(), adresse);
}

TEST(Hinweisnaht, SetzenOhneHilfetextLaesstIhnInRuhe) {
  auto gewoehnlich = Neu<Border>(), eigen = Neu<Border>();
  ToolTipService::SetToolTip(gewoehnlich.get(), "T");
  ToolTipService::SetzeOhneHilfetext(eigen.get(), Neu<Zeichenkette>("T"));
  // The ordinary setter copies the hint into the help text. The other one leaves the help text
  // empty, although the hint itself is stored and can be read back.
  EXPECT_EQ(gewoehnlich->AutomationDaten().HelpText(), "T");
  EXPECT_EQ(eigen->AutomationDaten().HelpText(), "");
  EXPECT_EQ(ToolTipService::LiesText(eigen.get()), "T");
  // Danach führt das gewöhnliche Setzen wieder nach.
  ToolTipService::SetToolTip(eigen.get(), "U");
  EXPECT_EQ(eigen->AutomationDaten().HelpText(), "U");
  EXPECT_THROW(ToolTipService::SetzeOhneHilfetext(nullptr, nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui::test
