#pragma once

// Für Tests und Benchmarks des RelativePanel: alle Bezüge und alle Panelkanten als Tafeln von
// Settern, damit Zufallsbäume jede Eigenschaft erreichen.

#include "ui/layout/RelativePanel.h"

namespace velmor::ui::test {

using Bezugssetzer = void (*)(UIElement*, UIElement*);
inline constexpr Bezugssetzer kBezuege[] = {RelativePanel::SetLeftOf,
                                            RelativePanel::SetRightOf,
                                            RelativePanel::SetAbove,
                                            RelativePanel::SetBelow,
                                            RelativePanel::SetAlignLeftWith,
                                            RelativePanel::SetAlignRightWith,
                                            RelativePanel::SetAlignTopWith,
                                            RelativePanel::SetAlignBottomWith,
                                            RelativePanel::SetAlignHorizontalCenterWith,
                                            RelativePanel::SetAlignVerticalCenterWith};

using Kantensetzer = void (*)(UIElement*, bool);
inline constexpr Kantensetzer kKanten[] = {RelativePanel::SetAlignLeftWithPanel,
                                           RelativePanel::SetAlignRightWithPanel,
                                           RelativePanel::SetAlignTopWithPanel,
                                           RelativePanel::SetAlignBottomWithPanel,
                                           RelativePanel::SetAlignHorizontalCenterWithPanel,
                                           RelativePanel::SetAlignVerticalCenterWithPanel};

}  // namespace velmor::ui::test
