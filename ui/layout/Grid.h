#pragma once

// Das Tabellenpanel: Spalten und Zeilen mit automatischer, fester oder anteiliger Länge (Stern),
// je zwischen Minimum und Maximum, und Kinder in Zellen aus vier angehängten Eigenschaften.
//
// Spuren. Beide Achsen laufen durch denselben Algorithmus (Grid::Achse): Bereite liest die
// Definitionen in ein Feld schlichter Werte, das nur wächst; Messen geht in drei Phasen (erst die
// Kinder ohne Sternspuren, dann die mit Sternspalten, zuletzt die mit Sternzeilen), damit Sterne
// ihren Platz kennen, bevor ihre Kinder gemessen werden; breitere Spannen werden nach schmaleren
// verteilt. Auf einer unendlichen Achse verhalten sich Sterne beim Messen wie Auto und teilen sich
// beim Anordnen die Endlänge nach Gewicht, ohne unter den Bedarf ihres Inhalts zu fallen. Nichts
// wird gerundet; jede Summe, die nicht endlich wäre, wird der grösste endliche Wert.
//
// Zellen ausserhalb der Spuren sind kein Fehler: Zeile und Spalte rücken auf die letzte Spur, die
// Spannen werden auf die vorhandenen Spuren gekürzt.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "ui/layout/Panel.h"

namespace velmor::ui {

class Grid;

// Eine Zeile oder Spalte. Die Werte sind schlichte Felder, keine Eigenschaften; jeder Setter geht
// durch Setze.
class DefinitionBase : public VelmorObject {
  VELMOR_TYP()
 public:
  double Min() const noexcept { return min_; }
  double Max() const noexcept { return max_; }
  const GridLength& Laenge() const noexcept { return laenge_; }
  double ActualSize() const noexcept { return actualSize_; }
  double Offset() const noexcept { return offset_; }
  Grid* Besitzer() const noexcept { return besitzer_; }

  void SetzeMin(double wert);
  void SetzeMax(double wert);
  void SetzeLaenge(const GridLength& wert);
  // Schreibt die ausgelegte Grösse vor dem nächsten Layout, ohne etwas ungültig zu machen: wer
  // Längen ändert (ein Teiler), zeigt so sofort, was das Layout gleich ergeben wird.
  void SetzeIstgroesse(double wert) noexcept { actualSize_ = wert; }

 private:
  friend class Grid;
  friend class DefinitionListe;
  template <class T>
  void Setze(T& feld, const T& wert);
  void Loese() noexcept;

  Grid* besitzer_ = nullptr;  // der Grid hält die Definition, nicht umgekehrt
  double min_ = 0;
  double max_ = INFINITY;
  double actualSize_ = 0;
  double offset_ = 0;
  GridLength laenge_{1, GridUnitType::Star};
};

class ColumnDefinition : public DefinitionBase {
  VELMOR_TYP()
 public:
  const GridLength& Width() const noexcept { return Laenge(); }
  void SetWidth(const GridLength& w) { SetzeLaenge(w); }
  double MinWidth() const noexcept { return Min(); }
  void SetMinWidth(double w) { SetzeMin(w); }
  double MaxWidth() const noexcept { return Max(); }
  void SetMaxWidth(double w) { SetzeMax(w); }
};

class RowDefinition : public DefinitionBase {
  VELMOR_TYP()
 public:
  const GridLength& Height() const noexcept { return Laenge(); }
  void SetHeight(const GridLength& w) { SetzeLaenge(w); }
  double MinHeight() const noexcept { return Min(); }
  void SetMinHeight(double w) { SetzeMin(w); }
  double MaxHeight() const noexcept { return Max(); }
  void SetMaxHeight(double w) { SetzeMax(w); }
};

// Die Definitionen einer Achse in Reihenfolge; einzeln entfernen lässt sich keine.
class DefinitionListe {
 public:
  explicit DefinitionListe(Grid& grid) noexcept : grid_(grid) {}
  DefinitionListe(const DefinitionListe&) = delete;
  DefinitionListe& operator=(const DefinitionListe&) = delete;
  ~DefinitionListe();

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(liste_.size()); }
  void Clear();
  const std::vector<Ref<DefinitionBase>>& Liste() const noexcept { return liste_; }

 protected:
  void FuegeHinzu(const Ref<DefinitionBase>& definition);
  const Ref<DefinitionBase>& An(std::int32_t index) const;

 private:
  Grid& grid_;
  std::vector<Ref<DefinitionBase>> liste_;
};

template <class T>
class DefinitionCollection : public DefinitionListe {
 public:
  using DefinitionListe::DefinitionListe;
  Ref<T> Item(std::int32_t index) const { return std::static_pointer_cast<T>(An(index)); }
  Ref<T> operator[](std::int32_t index) const { return Item(index); }
  void Add(const Ref<T>& definition) { FuegeHinzu(definition); }

  class Iterator {
   public:
    explicit Iterator(std::vector<Ref<DefinitionBase>>::const_iterator i) : i_(i) {}
    T& operator*() const noexcept { return static_cast<T&>(**i_); }
    Iterator& operator++() noexcept {
      ++i_;
      return *this;
    }
    friend bool operator==(const Iterator&, const Iterator&) = default;

   private:
    std::vector<Ref<DefinitionBase>>::const_iterator i_;
  };
  Iterator begin() const { return Iterator(Liste().begin()); }
  Iterator end() const { return Iterator(Liste().end()); }
};

class Grid : public Panel {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<std::int32_t>* RowProperty;
  static inline const VelmorProperty<std::int32_t>* ColumnProperty;
  static inline const VelmorProperty<std::int32_t>* RowSpanProperty;
  static inline const VelmorProperty<std::int32_t>* ColumnSpanProperty;

  // Eine Spur: ein schlichter Wert im Feld ihrer Achse.
  struct Spur {
    GridUnitType Einheit = GridUnitType::Star;
    double Wert = 1;
    double Min = 0;
    double Max = INFINITY;
    double Groesse = 0;
    double Bedarf = 0;
    double Versatz = 0;
    double Untergrenze = 0;
    bool Fest = false;
  };

  // Die Spuren einer Achse und ihre Grössenbestimmung.
  class Achse {
   public:
    Achse() : Spuren(1) {}

    void Bereite(std::span<const Ref<DefinitionBase>> definitionen, bool unendlich);
    bool WieAuto(std::int32_t i) const noexcept;
    bool HatStern(std::int32_t start, std::int32_t spanne) const noexcept;
    double Summe(std::int32_t start, std::int32_t spanne) const noexcept;
    double Platz(std::int32_t start, std::int32_t spanne) const noexcept;
    void Erweitere(std::int32_t start, std::int32_t spanne, double x) noexcept;
    void Verteile(double verfuegbar) noexcept;
    double SchliesseMessenAb() noexcept;
    void Ordne(double endlaenge) noexcept;
    void Schreibe(std::span<const Ref<DefinitionBase>> definitionen) const noexcept;

    std::vector<Spur> Spuren;
    std::int32_t Anzahl = 1;
    bool Unendlich = false;
  };

  // Der Wunsch eines Kinds über eine Spanne von mindestens zwei Spuren.
  struct Anspruch {
    std::int32_t Start, Spanne;
    double Groesse;
  };
  // Erweitert die Achse um die Ansprüche, schmalere Spannen zuerst, bei gleicher Spanne in der
  // gegebenen Reihenfolge; ordnet dafür die Liste um.
  static void ErweitereNachSpanne(Achse& achse, std::vector<Anspruch>& ansprueche);

  struct Zellort {
    std::int32_t Spalte, Spaltenspanne, Zeile, Zeilenspanne;
  };

  Grid();
  ~Grid() override;

  DefinitionCollection<ColumnDefinition>& ColumnDefinitions() noexcept { return spalten_; }
  DefinitionCollection<RowDefinition>& RowDefinitions() noexcept { return zeilen_; }
  const Achse& Spaltenachse() const noexcept { return spaltenAchse_; }
  const Achse& Zeilenachse() const noexcept { return zeilenAchse_; }
  Zellort Zelle(const UIElement& kind) const;

  static std::int32_t Lies(UIElement* element, const VelmorProperty<std::int32_t>* eigenschaft) {
    return Pruefelement(element).GetValue(eigenschaft);
  }
  static std::int32_t GetRow(UIElement* element) {
    Pruefelement(element, KlassenTyp());
    return Lies(element, RowProperty);
  }
  static std::int32_t GetColumn(UIElement* element) {
    Pruefelement(element, KlassenTyp());
    return Lies(element, ColumnProperty);
  }
  static std::int32_t GetRowSpan(UIElement* element) {
    Pruefelement(element, KlassenTyp());
    return Lies(element, RowSpanProperty);
  }
  static std::int32_t GetColumnSpan(UIElement* element) {
    Pruefelement(element, KlassenTyp());
    return Lies(element, ColumnSpanProperty);
  }
  static void SetRow(UIElement* element, std::int32_t w) {
    Pruefelement(element, KlassenTyp());
    Schreibe(element, RowProperty, w);
  }
  static void SetColumn(UIElement* element, std::int32_t w) {
    Pruefelement(element, KlassenTyp());
    Schreibe(element, ColumnProperty, w);
  }
  static void SetRowSpan(UIElement* element, std::int32_t w) {
    Pruefelement(element, KlassenTyp());
    Schreibe(element, RowSpanProperty, w);
  }
  static void SetColumnSpan(UIElement* element, std::int32_t w) {
    Pruefelement(element, KlassenTyp());
    Schreibe(element, ColumnSpanProperty, w);
  }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  void KindEntfernt(Visual& kind) override;

 private:
  static void Einrichten();
  static void ZelleGeaendert(VelmorObject& kind);
  static void Schreibe(UIElement* element, const VelmorProperty<std::int32_t>* eigenschaft, std::int32_t w) {
    Pruefelement(element).SetValue(eigenschaft, w, Vorrang::Lokal);
  }

  struct Kindzelle {
    UIElement* Element;
    Zellort Ort;
    std::int32_t Werte[4];  // Column, ColumnSpan, Row, RowSpan, wie gesetzt
  };
  Zellort Begrenzt(const std::int32_t (&werte)[4]) const noexcept;

  DefinitionCollection<ColumnDefinition> spalten_;
  DefinitionCollection<RowDefinition> zeilen_;
  Achse spaltenAchse_;
  Achse zeilenAchse_;
  // Zwischenspeicher eines Messens, über die Durchgänge wiederverwendet. Die Zellen des letzten
  // Messens gelten beim Anordnen weiter: jede Änderung einer Zelle oder der Kinder macht das Messen
  // ungültig, und Arrange misst dann zuerst neu. Auch das nächste Messen liest die vier Werte eines
  // Kinds nur neu, wenn sich eine Zelle geändert hat, ein Kind entfernt wurde (danach kann es mit
  // neuen Werten wiederkommen) oder an seinem Platz ein anderes steht; verglichen wird nur nach
  // Adresse.
  std::vector<Kindzelle> zellen_;
  bool zellenGueltig_ = false;
  std::vector<std::int32_t> phaseA_, phaseB_, phaseC_;
  std::vector<Anspruch> spaltenAnsprueche_, zeilenAnsprueche_;
};

}  // namespace velmor::ui
