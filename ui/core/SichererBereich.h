#pragma once

// Der sichere Bereich eines Fensters: Einzüge, die der Inhalt meiden soll (Aussparungen des
// Bildschirms, Systemleisten, die Bildschirmtastatur). Die Fensterwurzel nimmt einen Teil davon
// selbst als Rand um ihren Inhalt und reicht den Rest als vererbte, nur lesbare angehängte
// Eigenschaft Einzuege nach unten; RandZuRand und TastaturAnpassung am Inhalt der Wurzel bestimmen
// die Aufteilung. Hier liegen die Eigenschaften, ihr Schlüssel und die Rechnung mit Einzügen.
//
// Als Element ist der sichere Bereich ein Behälter für ein Kind: er nimmt die ankommenden Einzüge
// an den Kanten, die Kanten wählt, als Innenabstand und schreibt seinem Kind (über den Schlüssel,
// als lokalen Wert) nur noch den Rest; darunter verbraucht ein weiterer Bereich also nichts mehr,
// was dieser schon genommen hat. Ein entferntes Kind verliert diesen Wert wieder.

#include <cstdint>
#include <string_view>

#include "ui/core/FrameworkElement.h"
#include "ui/core/Thickness.h"

namespace velmor::ui {

class Fensterwurzel;

enum class Kanten : std::uint8_t { Keine = 0, Links = 1, Oben = 2, Rechts = 4, Unten = 8, Alle = 15 };

constexpr Kanten operator|(Kanten a, Kanten b) noexcept {
  return static_cast<Kanten>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
// Einzelne Kanten, Keine und Alle mit Namen, andere Mengen als ihre Kanten in aufsteigender Folge;
// Bits darüber erscheinen als Zahl.
std::string_view MitgliedsName(Kanten w) noexcept;
constexpr std::string_view ArtName(Kanten) noexcept {
  return "Kanten";
}

// Wie die Fensterwurzel auf eine Bildschirmtastatur antwortet.
enum class TastaturAnpassung : std::uint8_t { Verkleinern = 0, Verschieben = 1, Keine = 2 };

std::string_view MitgliedsName(TastaturAnpassung w) noexcept;
constexpr std::string_view ArtName(TastaturAnpassung) noexcept {
  return "TastaturAnpassung";
}

class SichererBereich : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr double kMaxEinzug = 100000;

  static inline const VelmorPropertyKey<Thickness>* EinzuegePropertyKey;
  static inline const VelmorProperty<Thickness>* EinzuegeProperty;
  static inline const VelmorProperty<bool>* RandZuRandProperty;
  static inline const VelmorProperty<ui::TastaturAnpassung>* TastaturAnpassungProperty;
  static inline const VelmorProperty<ui::Kanten>* KantenProperty;

  ui::Kanten Kanten() const { return GetValue(KantenProperty); }
  void SetKanten(ui::Kanten w) { SetValue(KantenProperty, w); }
  const Ref<UIElement>& Child() const noexcept { return child_; }
  // Das neue Kind kommt zuerst in den Baum; scheitert das, bleibt alles beim Alten.
  void SetChild(const Ref<UIElement>& kind);
  // Was dieser Bereich verbraucht: Einzuege an den gewählten Kanten.
  Thickness Einrueckung() const;
  // Nach neuen Einzuege, Kanten oder neuem Kind: misst neu, wenn sich die Einrückung änderte, und
  // gibt dem Kind den Rest.
  void Neuberechnen();

  static Thickness GetEinzuege(const UIElement* element);
  static bool GetRandZuRand(const UIElement* element);
  static void SetRandZuRand(UIElement* element, bool wert);
  static ui::TastaturAnpassung GetTastaturAnpassung(const UIElement* element);
  static void SetTastaturAnpassung(UIElement* element, ui::TastaturAnpassung wert);

  // x, wenn endlich und über 0, höchstens kMaxEinzug; sonst 0.
  static double Sauber(double x) noexcept;
  static Thickness Saubere(double links, double oben, double rechts, double unten) noexcept;
  static Thickness Groesser(const Thickness& a, const Thickness& b) noexcept;
  // Je Seite a − b, mindestens 0.
  static Thickness Abzug(const Thickness& a, const Thickness& b) noexcept;
  static Thickness Maske(ui::Kanten kanten, const Thickness& einzuege) noexcept;
  // Der visuelle Elter, wenn er genau eine Fensterwurzel ist.
  static Fensterwurzel* FensterwurzelVon(const UIElement* element);

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();

  Ref<UIElement> child_;
  Thickness gemessen_;  // die Einrückung des letzten Messens
};

}  // namespace velmor::ui
