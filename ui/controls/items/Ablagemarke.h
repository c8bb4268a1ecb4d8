#pragma once

// Die Einfügelinie, die während eines Ziehens über einer Liste in der Überlagerungsebene ihres
// Fensters steht: ein Rahmen ohne Treffer in der Akzentfarbe des Themas („Klar.Akzent“, sonst
// #FF0078D7), senkrecht mittig auf die Einfügestelle gelegt.

#include "ui/core/Border.h"
#include "ui/core/OverlayEbene.h"

namespace velmor::ui {

class Ablagemarke {
 public:
  static constexpr double kDicke = 2;

  Ablagemarke();
  Ablagemarke(const Ablagemarke&) = delete;
  Ablagemarke& operator=(const Ablagemarke&) = delete;

  void Zeige(FrameworkElement& ziel, double x, double y, double breite, double dicke);
  void Verberge();

  const Ref<Border>& Linie() const noexcept { return linie_; }
  const Ref<OverlayEintrag>& Ueberlagerung() const noexcept { return eintrag_; }
  bool Sichtbar() const { return eintrag_ && eintrag_->IstOffen(); }
  static const PinselRef& StandardAkzent();

 private:
  Ref<Border> linie_;
  Ref<OverlayEintrag> eintrag_;
};

}  // namespace velmor::ui
