#pragma once

// Eine Vorlage baut das Aussehen eines Steuerelements: einen Baum aus Elementen, der das einzige
// visuelle Kind des Steuerelements wird. Vorlagen sind nach dem Bau unveränderlich und werden
// geteilt (die eingebaute Vorlage eines Typs ist eine statische, Themestile halten Vorlagen für
// viele Steuerelemente zugleich); jede Anwendung ruft den Bauer neu, der jedes Mal neue Elemente
// anlegt.

#include <functional>
#include <string>

#include "base/Fehler.h"
#include "ui/core/Ref.h"
#include "ui/core/Typ.h"

namespace velmor::ui {

class Control;
class FrameworkElement;
class VorlagenKontext;

class ControlTemplate {
 public:
  using Bauer = std::function<Ref<FrameworkElement>(Control&, VorlagenKontext&)>;

  // targetType ist Control oder davon abgeleitet.
  ControlTemplate(const Typ* targetType, Bauer baue);
  ControlTemplate(const ControlTemplate&) = delete;
  ControlTemplate& operator=(const ControlTemplate&) = delete;

  // Eine Vorlage für den Typ T, deren Bauer das Steuerelement schon als T bekommt. Die
  // Typprüfung beim Anwenden sichert die Umwandlung.
  template <class T>
  static Ref<ControlTemplate> Fuer(std::function<Ref<FrameworkElement>(T&, VorlagenKontext&)> baue) {
    if (!baue)
      throw base::ArgumentNullFehler("baue");
    return std::make_shared<ControlTemplate>(
        &T::KlassenTyp(),
        [baue = std::move(baue)](Control& c, VorlagenKontext& k) { return baue(static_cast<T&>(c), k); });
  }

  const Typ* TargetType() const noexcept { return zieltyp_; }
  // Ruft den Bauer; ohne gelieferte Wurzel ein Fehler, der den Zieltyp nennt.
  Ref<FrameworkElement> Baue(Control& control, VorlagenKontext& kontext) const;
  std::string ToString() const { return "ControlTemplate " + zieltyp_->Name(); }

 private:
  const Typ* zieltyp_;
  Bauer baue_;
};

}  // namespace velmor::ui
