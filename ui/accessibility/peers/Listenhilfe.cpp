#include "ui/accessibility/peers/Listenhilfe.h"

#include "ui/accessibility/peers/Bildlaufpeer.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/core/UIElement.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Panel.h"
#include "ui/layout/ScrollViewer.h"

namespace velmor::ui {

std::string Listenhilfe::Kopfname(const std::shared_ptr<VelmorObject>& wert) {
  if (!wert)
    return {};
  if (const std::string* text = Zeichenkette::TextVon(wert.get()))
    return *text;
  if (wert->TypVon().IstEin(UIElement::KlassenTyp())) {
    auto* element = static_cast<UIElement*>(wert.get());
    return UIElementAutomationPeer::CreatePeerForElement(element)->GetName();
  }
  return {};
}

std::shared_ptr<IScrollProvider> Listenhilfe::Bildlauf(ItemsControl& liste) {
  const Ref<Panel>& host = liste.Host();
  if (!host)
    return nullptr;
  const auto eltern = host->VisualParent();
  if (!eltern || !eltern->TypVon().IstEin(ScrollViewer::KlassenTyp()))
    return nullptr;
  auto* rollbereich = static_cast<ScrollViewer*>(eltern.get());
  auto muster =
      UIElementAutomationPeer::CreatePeerForElement(rollbereich)->GetPattern(PatternInterface::Scroll);
  return std::dynamic_pointer_cast<IScrollProvider>(muster);
}

std::string Listenhilfe::Fuelle(std::string_view muster, std::initializer_list<std::string_view> werte) {
  std::string aus;
  aus.reserve(muster.size());
  for (std::size_t i = 0; i < muster.size(); ++i) {
    const bool platz = muster[i] == '{' && i + 2 < muster.size() && muster[i + 1] >= '0' &&
                       muster[i + 1] <= '9' && muster[i + 2] == '}';
    if (platz && static_cast<std::size_t>(muster[i + 1] - '0') < werte.size()) {
      aus += werte.begin()[muster[i + 1] - '0'];
      i += 2;
    } else {
      aus += muster[i];
    }
  }
  return aus;
}

}  // namespace velmor::ui
