/*
 * Fills the text hooks of ContentPresenter with functions that create a TextBlock and set its
 * TextProperty; call_once lets even concurrent callers assign them just once.
 */
#include "ui/controls/text/Textanzeige.h"

#include <mutex>

#include "ui/controls/text/TextBlock.h"
#include "ui/core/ContentPresenter.h"

namespace velmor::ui {

void Textanzeige::TrageEin() {
  static std::once_flag einmal;
  std::call_once(einmal, [] {
    ContentPresenter::TextHaken() = {
        .Neu = []() -> Ref<UIElement> { return Neu<TextBlock>(); },
        .SetzeText = [](UIElement& e,
                        const std::string& text) { e.SetValue(TextBlock::TextProperty, text); }};
  });
}

}  // namespace velmor::ui
