#pragma once

// Für die Tests der Vorlagen des eingebauten Themas: eine Bühne aus Testfenster, lenkbarer Uhr und
// dem Thema als Standard, die erwarteten Farben der Schlüssel im hellen Thema und der Zugriff auf
// benannte Teile einer Vorlage.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>

#include "base/Uhr.h"
#include "graphics/Brush.h"
#include "ui/controls/basic/tests/Baukasten.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/theme/Klar.h"

namespace velmor::ui::test {

using graphics::Color;
using Farben = Klar::Farben;
using S = const RessourcenSchluessel<PinselRef>*;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

inline std::optional<Color> FarbeVon(const PinselRef& p) {
  if (!p)
    return std::nullopt;
  const auto* v = dynamic_cast<const graphics::SolidColorBrush*>(p.get());
  return v ? std::optional<Color>(v->Color()) : std::optional<Color>(Color{1, 2, 3, 4});
}

inline std::optional<Color> Soll(S k) {
  if (!k)
    return std::nullopt;
  PinselRef p;
  Klar::Hell()->Resources().TryGet(k, p);
  return FarbeVon(p);
}

struct Buehne {
  base::Testuhr Zeit;
  LenkbareUhr Uhr{Zeit};
  Baukasten B;

  Buehne() {
    Klar::SetzeAlsStandard();
    B.Fenster->Taktuhr = &Uhr;
    B.Fenster->Eingabe();
  }
  ~Buehne() { Theme::SetzeStandardLieferant(nullptr); }

  void Vergehe(int ms) {
    Uhr.Vergehe(std::chrono::milliseconds(ms));
    B.Layout();
    B.Fenster->Bild();
  }
  void Auslaufen() {
    for (int i = 0; i < 6; ++i)
      Vergehe(40);
  }
};

template <class T>
Ref<T> Teil(Control& c, const char* name) {
  auto t = c.GetTemplateChild<T>(name);
  EXPECT_TRUE(t) << name;
  return t;
}

}  // namespace velmor::ui::test
