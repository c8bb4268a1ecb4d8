// Angehängte Eigenschaften, gesetzt und gelesen, bevor es je ein Panel ihrer Klasse gab: der
// statische Zugriff richtet die Klasse selbst ein. Ein eigenes Programm, damit kein anderer Test
// die Klassen vorher einrichtet.

#include <gtest/gtest.h>

#include "ui/layout/AnchorPanel.h"
#include "ui/layout/FlexLayout.h"
#include "ui/layout/RelativePanel.h"
#include "ui/layout/TableLayoutPanel.h"
#include "ui/layout/tests/Panelprobe.h"

namespace velmor::ui::test {
namespace {

TEST(Erstzugriff, AngehaengteEigenschaftenOhnePanel) {
  auto a = Neu<Blatt>();
  auto b = Neu<Blatt>();
  RelativePanel::SetAlignLeftWith(a.get(), b.get());
  EXPECT_EQ(RelativePanel::GetAlignLeftWith(a.get()), b);
  RelativePanel::SetAlignVerticalCenterWithPanel(a.get(), true);
  EXPECT_TRUE(RelativePanel::GetAlignVerticalCenterWithPanel(a.get()));
  FlexLayout::SetGrow(a.get(), 2);
  EXPECT_EQ(FlexLayout::GetGrow(a.get()), 2);
  AnchorPanel::SetDock(a.get(), DockStyle::Fill);
  EXPECT_EQ(AnchorPanel::GetDock(a.get()), DockStyle::Fill);
  FlowLayoutPanel::SetFlowBreak(a.get(), true);
  EXPECT_TRUE(FlowLayoutPanel::GetFlowBreak(a.get()));
  TableLayoutPanel::SetRowSpan(a.get(), 3);
  EXPECT_EQ(TableLayoutPanel::GetRowSpan(a.get()), 3);
}

}  // namespace
}  // namespace velmor::ui::test
