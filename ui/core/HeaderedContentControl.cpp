/*
 * Adds a header to a content control and derives the automation name from it. A changed Header
 * property calls KopfGewechselt, which updates HasHeader and then, if allowed, the name. The text
 * last taken from a header is remembered, which is how a name set by others is recognised.
 */
#include "ui/core/HeaderedContentControl.h"

#include "ui/core/Zeichenkette.h"

namespace velmor::ui {

const Typ& HeaderedContentControl::KlassenTyp() {
  static const Typ typ("HeaderedContentControl", &ContentControl::KlassenTyp(),
                       &HeaderedContentControl::Einrichten);
  return typ;
}

void HeaderedContentControl::Einrichten() {
  HeaderProperty = VelmorProperty<>::Register<HeaderedContentControl, Ref<VelmorObject>>(
      "Header", PropertyMetadata<Ref<VelmorObject>>{
                    .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>& neu) {
                      static_cast<HeaderedContentControl&>(o).KopfGewechselt(neu);
                    }});
  HeaderTemplateProperty =
      VelmorProperty<>::Register<HeaderedContentControl, DataTemplateRef>("HeaderTemplate");
  // KopfGewechselt writes through this key, while HasHeader() reads through the property it
  // carries.
  HasHeaderPropertyKey = VelmorProperty<>::RegisterReadOnly<HeaderedContentControl, bool>("HasHeader");
  HasHeaderProperty = HasHeaderPropertyKey->Property;
}

void HeaderedContentControl::SetHeader(std::string text) {
  SetHeader(Neu<Zeichenkette>(std::move(text)));
}

Ref<ContentPresenter> HeaderedContentControl::Kopfdarsteller(VorlagenKontext* k) {
  if (!k)
    throw base::ArgumentNullFehler("k");
  auto p = k->Teil("PART_Kopf", Neu<ContentPresenter>());
  k->Binde(p, ContentPresenter::ContentProperty, HeaderProperty);
  k->Binde(p, ContentPresenter::ContentTemplateProperty, HeaderTemplateProperty);
  return p;
}

void HeaderedContentControl::OnContentChanged(const Ref<VelmorObject>&) {
  // Den Namen gibt der Kopf.
}

// HasHeader is set before the name test, so it stays right even when the name is left alone.
// Example: header "Netz" gives the name "Netz"; if someone then sets "WLAN", a later header "Funk"
// changes neither the name nor kopftext_.
void HeaderedContentControl::KopfGewechselt(const Ref<VelmorObject>& neu) {
  SetValue(HasHeaderPropertyKey, neu != nullptr);
  const std::string& name = AutomationDaten().Name();
  // Ein Name, den jemand anders gesetzt hat, gewinnt.
  if (!name.empty() && name != kopftext_)
    return;
  const std::string* text = Zeichenkette::TextVon(neu.get());
  kopftext_ = text ? *text : std::string();
  AutomationDaten().SetName(kopftext_);
}

void HeaderedContentControl::WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) {
  if (Ref<VelmorObject> kopf = Header())
    stapel.push_back(std::move(kopf));
  ContentControl::WeitereNamensKinder(stapel);
}

}  // namespace velmor::ui
