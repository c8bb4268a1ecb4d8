#pragma once

// Legt jedes Kind relativ zu den Rändern und der Mitte des Panels oder eines Geschwisters, über
// sechzehn angehängte Eigenschaften. Jedes Messen übersetzt sie in Bezugscodes je Kind und Achse,
// ordnet die Kinder so, dass jedes nach den Geschwistern kommt, auf die es sich bezieht (Tiefensuche
// mit eigenem Stapel, damit lange Ketten den Aufrufstapel nicht erschöpfen), bricht Kreise, misst
// und legt die Kinder in dieser Reihenfolge und rechnet die kleinste Grösse aus, die alle Bezüge
// erfüllt: jede Kante als k × S + m der Panelgrösse S.
//
// Grenzen. Höchstens 10000 Kinder nehmen an den Bezügen teil; weitere werden mit unendlichem Platz
// gemessen und links oben in ihrem Wunsch gelegt. Ein Kreis verliert alle Bezüge zu Geschwistern
// (die zum Panel bleiben). Beides wird einmal je Zustandswechsel an Anwendung::Melde gemeldet, nie
// geworfen.
//
// Bezüge halten ihr Ziel schwach: zwei Geschwister, die aufeinander zeigen, dürfen einander nicht
// am Leben halten. Ein Bezug zählt nur, wenn er eines der ersten 10000 Kinder dieses Panels nennt.
//
// Wiederverwendung. Codes, Reihenfolge und Kreissignatur hängen nur von den Eigenschaften der
// gesammelten Kinder und ihrer Folge ab. Solange keine der sechzehn Eigenschaften an einem Kind
// dieses Panels wechselte, kein Kind entfernt wurde und die Folge der Kinder (nach Identität)
// dieselbe ist, übernimmt das Sammeln sie aus dem letzten Messen statt jede Eigenschaft neu zu
// lesen; das Ergebnis ist dasselbe. Ein Hinzufügen ändert die Folge oder ihre Länge; ein
// Entfernen geht immer durch KindEntfernt, so kann eine neu vergebene Adresse nie als dasselbe
// Kind gelten.

#include <cstdint>
#include <string>
#include <vector>

#include "ui/layout/Belegung.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

// Ein schwacher Verweis auf ein Element als Wert einer Eigenschaft; gleich nach Identität.
class Elementbezug {
 public:
  Elementbezug() noexcept = default;
  explicit Elementbezug(UIElement* ziel);

  // Das Ziel, solange es lebt, sonst nullptr.
  UIElement* Ziel() const noexcept { return verweis_.expired() ? nullptr : roh_; }

  friend bool operator==(const Elementbezug& a, const Elementbezug& b) noexcept {
    return !a.verweis_.owner_before(b.verweis_) && !b.verweis_.owner_before(a.verweis_);
  }

 private:
  Schwach<VelmorObject> verweis_;
  UIElement* roh_ = nullptr;  // nur gültig, solange verweis_ lebt
};

template <>
struct Wertart<Elementbezug> {
  static constexpr std::string_view Name = "UIElement";
  static bool Gleich(const Elementbezug& a, const Elementbezug& b) noexcept { return a == b; }
  static std::string Text(const Elementbezug& w);
};

extern template class VelmorProperty<Elementbezug>;
extern template class Wertspeicher<Elementbezug>;

class RelativePanel : public Panel {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxKinder = 10000;
  static constexpr const char* kKreisMeldung =
      "Die Bezüge im RelativePanel bilden einen Kreis; die Kinder im Kreis werden ohne Bezüge zu "
      "Geschwistern angeordnet.";

  static inline const VelmorProperty<Elementbezug>* LeftOfProperty;
  static inline const VelmorProperty<Elementbezug>* RightOfProperty;
  static inline const VelmorProperty<Elementbezug>* AboveProperty;
  static inline const VelmorProperty<Elementbezug>* BelowProperty;
  static inline const VelmorProperty<Elementbezug>* AlignLeftWithProperty;
  static inline const VelmorProperty<Elementbezug>* AlignRightWithProperty;
  static inline const VelmorProperty<Elementbezug>* AlignTopWithProperty;
  static inline const VelmorProperty<Elementbezug>* AlignBottomWithProperty;
  static inline const VelmorProperty<Elementbezug>* AlignHorizontalCenterWithProperty;
  static inline const VelmorProperty<Elementbezug>* AlignVerticalCenterWithProperty;
  static inline const VelmorProperty<bool>* AlignLeftWithPanelProperty;
  static inline const VelmorProperty<bool>* AlignRightWithPanelProperty;
  static inline const VelmorProperty<bool>* AlignTopWithPanelProperty;
  static inline const VelmorProperty<bool>* AlignBottomWithPanelProperty;
  static inline const VelmorProperty<bool>* AlignHorizontalCenterWithPanelProperty;
  static inline const VelmorProperty<bool>* AlignVerticalCenterWithPanelProperty;

  static Ref<UIElement> GetLeftOf(UIElement* e) { return LiesBezug(e, LeftOfProperty); }
  static void SetLeftOf(UIElement* e, UIElement* ziel) { SetzeBezug(e, LeftOfProperty, ziel); }
  static Ref<UIElement> GetRightOf(UIElement* e) { return LiesBezug(e, RightOfProperty); }
  static void SetRightOf(UIElement* e, UIElement* ziel) { SetzeBezug(e, RightOfProperty, ziel); }
  static Ref<UIElement> GetAbove(UIElement* e) { return LiesBezug(e, AboveProperty); }
  static void SetAbove(UIElement* e, UIElement* ziel) { SetzeBezug(e, AboveProperty, ziel); }
  static Ref<UIElement> GetBelow(UIElement* e) { return LiesBezug(e, BelowProperty); }
  static void SetBelow(UIElement* e, UIElement* ziel) { SetzeBezug(e, BelowProperty, ziel); }
  static Ref<UIElement> GetAlignLeftWith(UIElement* e) { return LiesBezug(e, AlignLeftWithProperty); }
  static void SetAlignLeftWith(UIElement* e, UIElement* ziel) { SetzeBezug(e, AlignLeftWithProperty, ziel); }
  static Ref<UIElement> GetAlignRightWith(UIElement* e) { return LiesBezug(e, AlignRightWithProperty); }
  static void SetAlignRightWith(UIElement* e, UIElement* ziel) {
    SetzeBezug(e, AlignRightWithProperty, ziel);
  }
  static Ref<UIElement> GetAlignTopWith(UIElement* e) { return LiesBezug(e, AlignTopWithProperty); }
  static void SetAlignTopWith(UIElement* e, UIElement* ziel) { SetzeBezug(e, AlignTopWithProperty, ziel); }
  static Ref<UIElement> GetAlignBottomWith(UIElement* e) { return LiesBezug(e, AlignBottomWithProperty); }
  static void SetAlignBottomWith(UIElement* e, UIElement* ziel) {
    SetzeBezug(e, AlignBottomWithProperty, ziel);
  }
  static Ref<UIElement> GetAlignHorizontalCenterWith(UIElement* e) {
    return LiesBezug(e, AlignHorizontalCenterWithProperty);
  }
  static void SetAlignHorizontalCenterWith(UIElement* e, UIElement* ziel) {
    SetzeBezug(e, AlignHorizontalCenterWithProperty, ziel);
  }
  static Ref<UIElement> GetAlignVerticalCenterWith(UIElement* e) {
    return LiesBezug(e, AlignVerticalCenterWithProperty);
  }
  static void SetAlignVerticalCenterWith(UIElement* e, UIElement* ziel) {
    SetzeBezug(e, AlignVerticalCenterWithProperty, ziel);
  }
  static bool GetAlignLeftWithPanel(UIElement* e) { return LiesKante(e, AlignLeftWithPanelProperty); }
  static void SetAlignLeftWithPanel(UIElement* e, bool w) { SetzeKante(e, AlignLeftWithPanelProperty, w); }
  static bool GetAlignRightWithPanel(UIElement* e) { return LiesKante(e, AlignRightWithPanelProperty); }
  static void SetAlignRightWithPanel(UIElement* e, bool w) { SetzeKante(e, AlignRightWithPanelProperty, w); }
  static bool GetAlignTopWithPanel(UIElement* e) { return LiesKante(e, AlignTopWithPanelProperty); }
  static void SetAlignTopWithPanel(UIElement* e, bool w) { SetzeKante(e, AlignTopWithPanelProperty, w); }
  static bool GetAlignBottomWithPanel(UIElement* e) { return LiesKante(e, AlignBottomWithPanelProperty); }
  static void SetAlignBottomWithPanel(UIElement* e, bool w) {
    SetzeKante(e, AlignBottomWithPanelProperty, w);
  }
  static bool GetAlignHorizontalCenterWithPanel(UIElement* e) {
    return LiesKante(e, AlignHorizontalCenterWithPanelProperty);
  }
  static void SetAlignHorizontalCenterWithPanel(UIElement* e, bool w) {
    SetzeKante(e, AlignHorizontalCenterWithPanelProperty, w);
  }
  static bool GetAlignVerticalCenterWithPanel(UIElement* e) {
    return LiesKante(e, AlignVerticalCenterWithPanelProperty);
  }
  static void SetAlignVerticalCenterWithPanel(UIElement* e, bool w) {
    SetzeKante(e, AlignVerticalCenterWithPanelProperty, w);
  }

  // Bezugscodes: kein Bezug, das Panel; sonst Index × 2 eines Geschwisters, + 1 für dessen
  // gegenüberliegende Kante (RightOf, LeftOf, Below, Above).
  static constexpr std::int32_t kKein = -1;
  static constexpr std::int32_t kPanel = -2;

  struct Knoten {
    double Platzierung[4] = {};    // links, oben, Breite, Höhe
    double Wunschgroesse[2] = {};  // vom letzten Messen
    std::uint8_t Zustand = 0;      // 0 unbesucht, 1 im Besuch, 2 fertig
  };

  // Die neue Kapazität der Felder je Kind für n Kinder: sie bleiben, solange sie reichen und nicht
  // viel zu gross sind; sonst wachsen sie mindestens auf das Doppelte (höchstens kMaxKinder) oder
  // schrumpfen auf 2 n (mindestens 16).
  static std::int32_t NeueKapazitaet(std::int32_t alt, std::int32_t n) noexcept;
  std::int32_t Kapazitaet() const noexcept { return kapazitaet_; }
  // Die Signatur der im letzten Messen gebrochenen Kreise, 0 ohne.
  std::int64_t Kreis() const noexcept { return kreis_; }
  std::int32_t Anzahl() const noexcept { return anzahl_; }
  // Die sechs Codes eines gesammelten Kinds: waagrecht nah, fern, Mitte, senkrecht nah, fern, Mitte.
  const std::int32_t* Bezuege(std::int32_t kind) const noexcept {
    return bezuege_.data() + static_cast<std::ptrdiff_t>(kind) * 6;
  }
  const std::vector<std::int32_t>& Reihenfolge() const noexcept { return reihenfolge_; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void KindEntfernt(Visual& kind) override;

 private:
  static void Einrichten();
  // Der Änderungsrückruf aller sechzehn Eigenschaften.
  static void Geaendert(VelmorObject& o, std::uint32_t bit, bool abweichend);
  static const VelmorProperty<Elementbezug>* Bezug(const char* name, std::uint32_t bit);
  static const VelmorProperty<bool>* Kante(const char* name, std::uint32_t bit);
  // Die Eigenschaft als Verweis auf ihren statischen Zeiger: er ist erst gesetzt, wenn Pruefelement
  // die Klasse eingerichtet hat, und ein Kind kann Bezüge tragen, bevor es je ein Panel gab.
  static Ref<UIElement> LiesBezug(UIElement* e, const VelmorProperty<Elementbezug>* const& p);
  static void SetzeBezug(UIElement* e, const VelmorProperty<Elementbezug>* const& p, UIElement* ziel);
  static bool LiesKante(UIElement* e, const VelmorProperty<bool>* const& p) {
    return Pruefelement(e, KlassenTyp()).GetValue(p);
  }
  static void SetzeKante(UIElement* e, const VelmorProperty<bool>* const& p, bool w) {
    Pruefelement(e, KlassenTyp()).SetValue(p, w, Vorrang::Lokal);
  }

  // Die Elemente unter den Kinder, höchstens grenze; gleich, wenn die ersten Anzahl() dieselben
  // wie beim letzten Sammeln sind.
  std::int32_t ZaehleKinder(const Standgriff& griff, std::int32_t grenze, bool& gleich) const;
  void Sammle(const Standgriff& griff);
  void Platz(std::int32_t n);
  std::int32_t IndexVon(const VelmorProperty<Elementbezug>* p, const UIElement& kind) const;
  void WaehleAchse(const UIElement& kind, std::uint32_t maske, bool waagrecht, std::int32_t* codes) const;
  void Ordne();
  double Anker(std::int32_t kind, std::int32_t art, double breite, double hoehe) const;
  void Loese(bool messen, double breite, double hoehe);
  void MessUeberzaehlige(const Standgriff& griff);
  double Noetig(bool waagrecht);
  void MeldeBefunde();

  // Die Indizes der gesammelten Kinder nach Identität: offene Adressierung über eine Tafel, deren
  // Grösse eine Zweierpotenz mindestens doppelt so gross wie die Zahl der Kinder ist.
  struct Eintrag {
    const UIElement* Element = nullptr;
    std::int32_t Index = -1;
  };
  void Trage(const UIElement* element, std::int32_t index);
  std::int32_t Suche(const UIElement* element) const noexcept;

  // Welche der sechzehn Eigenschaften ein Kind trägt (Bits in der Reihenfolge der Registrierung).
  static inline Belegung belegung_;

  std::vector<Knoten> knoten_;
  std::vector<std::int32_t> bezuege_;
  std::vector<std::int32_t> reihenfolge_;
  std::vector<std::int32_t> stapel_, schritt_, stapelplatz_;
  std::vector<double> koeffizienten_;
  // Die gesammelten Kinder. Ausserhalb des Messens nur noch ihre Identitäten zum Vergleich, nie
  // zum Zugriff: sie halten nichts am Leben.
  std::vector<UIElement*> kinder_;
  std::vector<Eintrag> indizes_;
  std::int32_t kapazitaet_ = 0;
  std::int32_t anzahl_ = 0;
  std::int64_t kreis_ = 0, gemeldeterKreis_ = 0;
  bool beschaeftigt_ = false, ueberzaehlig_ = false, ueberzaehligGemeldet_ = false;
  bool bezuegeGueltig_ = false;
};

}  // namespace velmor::ui
