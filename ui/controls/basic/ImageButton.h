#pragma once

// Ein Knopf, dessen Inhalt ein Bild ist, und der Klicks, Drücke und Loslassen als schlichte
// Ereignisse meldet. Clicked kommt aus dem eigenen Click (nicht, wenn ein früherer Handler ihn als
// behandelt markiert hat), Pressed und Released aus dem Wechsel von IsPressed. Beim Druck und
// Loslassen im Knopf kommt deshalb erst Pressed, dann Released, dann Clicked: der Klick fällt beim
// Loslassen, nachdem IsPressed schon falsch ist.
//
// Das Bild verlangt nie mehr als den Platz des Inhalts: was bei AspectFill oder Center grösser
// ausfällt, liegt mittig und wird an seinem Kasten beschnitten.

#include "base/Ereignis.h"
#include "ui/controls/basic/Bildtypen.h"
#include "ui/controls/basic/Button.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Image.h"

namespace velmor::ui {

class ImageButton : public Button {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<BildRef>* SourceProperty;
  static inline const VelmorProperty<ui::Aspect>* AspectProperty;

  ImageButton();
  void NachDemBau();

  BildRef Source() const { return GetValue(SourceProperty); }
  void SetSource(const BildRef& w) { SetValue(SourceProperty, w); }
  ui::Aspect Aspect() const { return GetValue(AspectProperty); }
  void SetAspect(ui::Aspect w) { SetValue(AspectProperty, w); }

  base::Abonnierbar<ImageButton&, const EventArgs&>& Clicked() noexcept { return clicked_; }
  base::Abonnierbar<ImageButton&, const EventArgs&>& Pressed() noexcept { return pressed_; }
  base::Abonnierbar<ImageButton&, const EventArgs&>& Released() noexcept { return released_; }

  // Das Bild, das der Inhalt des Knopfs ist.
  Image& Bildteil() const noexcept { return *bildTeil_; }
  // Die Streckart des Bilds zu einer Einpassung.
  static ui::Stretch Streckart(ui::Aspect aspect) noexcept;

 private:
  static void Einrichten();

  Ref<Image> bildTeil_;
  base::Ereignis<ImageButton&, const EventArgs&> clicked_, pressed_, released_;
};

}  // namespace velmor::ui
