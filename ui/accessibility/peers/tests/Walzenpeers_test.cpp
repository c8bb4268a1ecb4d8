/*
 * Checks how the rows of a Walze appear to assistive technology as entries of a list, and that
 * choosing through a row's selection provider moves the wheel. Row positions are fixed while the
 * entries move beneath them, so the same row can be empty before a choice and selectable after it;
 * the steps depend on that order.
 */
#include "ui/accessibility/peers/Walzenpeers.h"

#include <gtest/gtest.h>

#include "ui/controls/text/Zelltext.h"
#include "ui/core/AutomationDaten.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

TEST(Walzenpeers, ZeilenAlsWaehlbareEintraege) {
  WalzePeer::TrageEin();
  auto wurzel = Neu<StackPanel>();
  auto walze = Neu<Walze>(3, false, 0, 1, true);
  wurzel->FuegeHinzu(walze);
  LayoutManager::Aktualisiere(wurzel.get(), 200, 400);
  ASSERT_EQ(walze->ZeilenAnzahl(), 7);
  EXPECT_EQ(UIElementAutomationPeer::CreatePeerForElement(walze.get())->GetRolle(), AutomationRolle::Liste);

  const auto peer = [&](int zeile) {
    // The cast is unchecked and relies on the peer registration at the start of the test.
    return std::static_pointer_cast<WalzenzeilePeer>(
        UIElementAutomationPeer::CreatePeerForElement(walze->Zeile(zeile)));
  };
  // Zeile 3 ist die Mitte (gewählt: 00), Zeile 2 läge vor dem ersten Eintrag, Zeile 0 über dem Fenster.
  EXPECT_EQ(peer(3)->GetName(), "00");
  EXPECT_EQ(peer(3)->GetRolle(), AutomationRolle::Listeneintrag);
  EXPECT_EQ(peer(3)->GetPositionInSet(), 3);
  EXPECT_EQ(peer(3)->GetSizeOfSet(), 5);
  EXPECT_EQ(peer(2)->GetRolle(), AutomationRolle::Keine);
  EXPECT_EQ(peer(2)->GetPattern(PatternInterface::SelectionItem), nullptr);
  EXPECT_EQ(peer(0)->GetRolle(), AutomationRolle::Keine);
  auto muster =
      std::dynamic_pointer_cast<ISelectionItemProvider>(peer(5)->GetPattern(PatternInterface::SelectionItem));
  ASSERT_TRUE(muster);
  EXPECT_EQ(muster->SelectionContainer(), walze);
  muster->Select();
  // Row 5 lies two below the middle row 3, which showed entry 0, so entry 2 is chosen.
  EXPECT_EQ(walze->Gewaehlt(), 2);

  walze->SetIsEnabled(false);
  // Row 2 had no pattern before. With entry 2 in the middle, it now holds entry 1.
  auto oben =
      std::dynamic_pointer_cast<ISelectionItemProvider>(peer(2)->GetPattern(PatternInterface::SelectionItem));
  ASSERT_TRUE(oben);
  try {
    oben->AddToSelection();
    ADD_FAILURE();
  } catch (const ElementNotEnabledException& f) {
    EXPECT_STREQ(f.what(), "Wählen ist nicht möglich: Das Element ist nicht aktiv.");
  }
  EXPECT_EQ(walze->Gewaehlt(), 2);
  // The hooks belong to the classes, not to this wheel, so they would otherwise stay set for later
  // tests in the same process.
  Walze::PeerHaken() = nullptr;
  Walzenzeile::PeerHaken() = nullptr;
}

}  // namespace
}  // namespace velmor::ui
