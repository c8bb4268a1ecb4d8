/*
 * Turns an arbitrary content object into the one visual child it shows. Changes of content or
 * template only set schmutzig_ and call Markiere; the next measure has Aktualisiere do the work:
 * Bestimme picks the element, Verwirf takes out the old child and Zeige hooks in the new one.
 * gezeigt_ names the child that hangs here now, while gebaut_ and text_ keep the template's
 * element and the text element for reuse.
 */
#include "ui/core/ContentPresenter.h"

#include "ui/core/Anwendung.h"

namespace velmor::ui {

template class VelmorProperty<DataTemplateRef>;
template class Wertspeicher<DataTemplateRef>;

const Typ& ContentPresenter::KlassenTyp() {
  static const Typ typ("ContentPresenter", &FrameworkElement::KlassenTyp(), &ContentPresenter::Einrichten);
  return typ;
}

// Shared by all presenters; both functions must be entered here before content without its own
// element or template can be shown.
ContentPresenter::Textbaustein& ContentPresenter::TextHaken() {
  static Textbaustein haken;
  return haken;
}

void ContentPresenter::Einrichten() {
  ContentProperty = VelmorProperty<>::Register<ContentPresenter, Ref<VelmorObject>>(
      "Content", PropertyMetadata<Ref<VelmorObject>>{
                     .Changed = [](VelmorObject& o, const Ref<VelmorObject>&, const Ref<VelmorObject>&) {
                       auto& p = static_cast<ContentPresenter&>(o);
                       p.schmutzig_ = true;
                       p.Markiere(true);
                     }});
  ContentTemplateProperty = VelmorProperty<>::Register<ContentPresenter, DataTemplateRef>(
      "ContentTemplate", PropertyMetadata<DataTemplateRef>{
                             .Changed = [](VelmorObject& o, const DataTemplateRef&, const DataTemplateRef&) {
                               auto& p = static_cast<ContentPresenter&>(o);
                               // Without this, Bestimme would go on returning the element built by
                               // the previous template. A change of content alone keeps it.
                               p.gebaut_ = nullptr;
                               p.schmutzig_ = true;
                               p.Markiere(true);
                             }});
}

void ContentPresenter::Verwirf() {
  // Emptied before the removal, so that KindEntfernt does not take our own removal for a foreign
  // one and mark the presenter dirty again.
  if (Ref<UIElement> kind = std::exchange(gezeigt_, nullptr))
    RemoveVisualChild(kind);
}

void ContentPresenter::Aktualisiere() {
  PruefeZugriff();
  if (!schmutzig_)
    return;
  // Cleared before the element is determined, so that a change made while building sets it again
  // and is not lost.
  schmutzig_ = false;
  Ref<UIElement> neu;
  try {
    neu = Bestimme(Content());
  } catch (...) {
    // If the application handles the error, neu stays null: the old child is removed and nothing
    // is shown until the next change.
    if (!Anwendung::MeldeAusnahme(std::current_exception())) {
      // Beim nächsten Messen noch einmal versuchen.
      schmutzig_ = true;
      throw;
    }
  }
  // Typical for text: the same text element comes back with its new text already set, and the
  // child stays in place.
  if (neu == gezeigt_)
    return;
  Verwirf();
  if (!neu)
    return;
  // The element may still hang in a presenter whose tree has been detached, for example after a
  // template change. Only then is it taken from there; otherwise Zeige reports the existing parent
  // as an error.
  if (const Ref<Visual> eltern = neu->VisualParent();
      eltern && eltern.get() != this && eltern->TypVon().IstEin(KlassenTyp())) {
    auto& anderer = static_cast<ContentPresenter&>(*eltern);
    if (IstAbgehaengt(anderer))
      GibFrei(anderer, *neu);
  }
  Zeige(neu);
}

// The order decides: an element shows itself even if a template is set, a template applies even to
// null content, and only then does null mean no child. Everything else is shown as text through
// ToString.
Ref<UIElement> ContentPresenter::Bestimme(const Ref<VelmorObject>& inhalt) {
  if (inhalt && inhalt->TypVon().IstEin(UIElement::KlassenTyp()))
    return std::static_pointer_cast<UIElement>(inhalt);
  if (const DataTemplateRef vorlage = ContentTemplate()) {
    if (!gebaut_)
      gebaut_ = vorlage->Baue(inhalt);
    // Eine spätere Änderung nur des Inhalts behält das gebaute Element und gibt ihm den neuen
    // Inhalt als Datenkontext.
    if (gebaut_->TypVon().IstEin(FrameworkElement::KlassenTyp()))
      gebaut_->SetValue(FrameworkElement::DataContextProperty, inhalt, Vorrang::Lokal);
    return gebaut_;
  }
  if (!inhalt)
    return nullptr;
  const Textbaustein& baustein = TextHaken();
  if (!baustein.Neu || !baustein.SetzeText)
    throw base::UngueltigeOperationFehler(
        "Für Text im ContentPresenter ist keine Textanzeige eingetragen (ContentPresenter::TextHaken).");
  if (!text_) {
    Ref<UIElement> text = baustein.Neu();
    if (!text)
      throw base::UngueltigeOperationFehler("Die Textanzeige hat kein Textelement geliefert.");
    text_ = std::move(text);
  }
  baustein.SetzeText(*text_, inhalt->ToString());
  return text_;
}

// The error about an existing parent is thrown inside the try block, so it goes through
// MeldeAusnahme just like a failure of AddVisualChild.
void ContentPresenter::Zeige(const Ref<UIElement>& element) {
  PruefeZugriff();
  if (!element)
    throw base::ArgumentNullFehler("element");
  std::exception_ptr fehler;
  try {
    if (const Ref<Visual> eltern = element->VisualParent())
      throw base::UngueltigeOperationFehler("Das Element hat schon einen Elternteil (" +
                                            eltern->TypVon().Name() +
                                            ") und kann nicht zusätzlich im ContentPresenter stehen.");
    AddVisualChild(element);
  } catch (...) {
    fehler = std::current_exception();
  }
  // Was auch geschah: gezeigt ist das Element genau dann, wenn es jetzt hier hängt.
  gezeigt_ = element->VisualParent().get() == this ? element : nullptr;
  if (fehler && !Anwendung::MeldeAusnahme(fehler))
    std::rethrow_exception(fehler);
}

// Removes the child at once instead of at the next measure. The flag is set here as well, because
// a template may show an element for content that was already null, where the value does not
// change.
void ContentPresenter::LeereSofort() {
  SetValue(ContentProperty, nullptr, Vorrang::Lokal);
  if (gezeigt_) {
    schmutzig_ = true;
    Verwirf();
  }
}

// Climbs to the topmost ancestor and returns its flag. After kMaxTiefe steps without reaching a
// root the tree counts as attached, so nothing is taken out of it.
bool ContentPresenter::IstAbgehaengt(const ContentPresenter& presenter) {
  Ref<const Visual> knoten = std::static_pointer_cast<const Visual>(presenter.shared_from_this());
  for (std::int32_t i = 0; i < kMaxTiefe; ++i) {
    Ref<Visual> eltern = knoten->VisualParent();
    if (!eltern)
      return knoten->Abgehaengt;
    knoten = std::move(eltern);
  }
  return false;
}

// Does nothing if the presenter no longer shows this element. Otherwise it is left dirty and
// determines its content anew should it be measured again.
void ContentPresenter::GibFrei(ContentPresenter& presenter, const UIElement& element) {
  if (presenter.gezeigt_.get() != &element)
    return;
  presenter.schmutzig_ = true;
  presenter.Verwirf();
  presenter.Markiere(true);
}

bool ContentPresenter::HitTestCore(double, double) {
  // Getroffen wird nur das Kind.
  return false;
}

graphics::Size ContentPresenter::MeasureOverride(double breite, double hoehe) {
  Aktualisiere();
  // A reference of its own keeps the child alive even if gezeigt_ is cleared during its measuring.
  const Ref<UIElement> kind = gezeigt_;
  if (!kind)
    return {0, 0};
  kind->Measure(breite, hoehe);
  return kind->Bedarf();
}

// Works with the child found by the last measure and does not call Aktualisiere itself.
graphics::Size ContentPresenter::ArrangeOverride(double breite, double hoehe) {
  if (const Ref<UIElement> kind = gezeigt_)
    kind->Arrange(0, 0, breite, hoehe);
  return {breite, hoehe};
}

void ContentPresenter::KindEntfernt(Visual& kind) {
  // Nimmt jemand anders das gezeigte Kind heraus, muss es beim nächsten Messen neu bestimmt werden.
  if (gezeigt_.get() == &kind) {
    gezeigt_ = nullptr;
    schmutzig_ = true;
    Markiere(true);
  }
  FrameworkElement::KindEntfernt(kind);
}

}  // namespace velmor::ui
