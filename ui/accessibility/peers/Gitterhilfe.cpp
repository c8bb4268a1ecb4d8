/*
 * Resolves a column's header object to plain text by testing its runtime type; the grid's cell and
 * header peers report the result as name or help text.
 */
#include "ui/accessibility/peers/Gitterhilfe.h"

#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/UIElement.h"
#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

std::string Gitterhilfe::Kopftext(const DataGridColumn& spalte) {
  const Ref<VelmorObject> kopf = spalte.Header();
  if (!kopf)
    return {};
  // Strings are tested first so that their content is returned unchanged, before the element and
  // ToString routes are considered.
  if (const std::string* text = Zeichenkette::TextVon(kopf.get()))
    return *text;
  if (kopf->TypVon().IstEin(UIElement::KlassenTyp()))
    return UIElementAutomationPeer::CreatePeerForElement(static_cast<UIElement*>(kopf.get()))->GetName();
  return kopf->ToString();
}

}  // namespace velmor::ui
