/*
 * Instantiates the templates of the property system once for the five colour enumerations and
 * raises ColorChanged on behalf of a control. Loese first chooses the argument object, then fills
 * it with both colours and calls the handlers while laeuft_ marks the raise as running.
 */
#include "ui/controls/colour/Farbarten.h"

#include "base/Vorlaeufig.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Wertspeicher.h"

namespace velmor::ui {

template class VelmorProperty<ColorComponent>;
template class Wertspeicher<ColorComponent>;
template class VelmorProperty<ColorSpectrumComponents>;
template class Wertspeicher<ColorSpectrumComponents>;
template class VelmorProperty<ColorSpectrumShape>;
template class Wertspeicher<ColorSpectrumShape>;
template class VelmorProperty<ColorModel>;
template class Wertspeicher<ColorModel>;
template class VelmorProperty<ColorViewLayout>;
template class Wertspeicher<ColorViewLayout>;

void Farbmeldung::Loese(const ColorChangedEreignis& ereignis, VelmorObject& sender, graphics::Color alt,
                        graphics::Color neu) {
  ColorChangedEventArgs eigenes;
  ColorChangedEventArgs* args = &eigenes;
  if (!laeuft_) {
    if (!args_)
      args_ = std::make_unique<ColorChangedEventArgs>();
    args = args_.get();
  }
  args->OldColor = alt;
  args->NewColor = neu;
  // The flag goes up only after the argument has been chosen. Set earlier, even an outermost raise
  // would look nested and the shared object would stay unused.
  const base::Vorlaeufig flagge(laeuft_, true);
  // Ein Fehler eines Handlers verlässt das Steuerelement nicht: er geht an die Fehlersenke.
  try {
    ereignis.Loese(sender, *args);
  } catch (...) {
    Anwendung::MeldeAusnahme(std::current_exception());
  }
}

}  // namespace velmor::ui
