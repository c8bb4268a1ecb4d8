#pragma once

// Eine Spalte des Datengitters: kein Element, sondern ein Objekt mit Eigenschaften (Kopf, Breite und
// ihre Grenzen, Sichtbarkeit, Sortier- und Filterangaben, Anzeigestelle) und einer kleinen Menge
// virtueller Operationen, über die Gitter, Zeilen und Zellen mit einer Spalte arbeiten, ohne ihre Art
// zu kennen. Die Arten (Text, Kästchen, Auswahl, Verweis, Vorlage) überschreiben Element und Editor.
// Änderungen wirken nur, solange die Spalte in einem Gitter steht; sonst bleibt nur der Wert.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Kultur.h"
#include "ui/controls/datagrid/Zeilenquelle.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/UIElement.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class DataGrid;
class Sortierlauf;

using ZellbindungRef = std::shared_ptr<Zellbindung<>>;

class DataGridColumn : public VelmorObject {
  VELMOR_TYP()
 public:
  static constexpr double kStandardMinWidth = 20.0;

  static inline const VelmorProperty<Ref<VelmorObject>>* HeaderProperty;
  static inline const VelmorProperty<GridLength>* WidthProperty;
  static inline const VelmorProperty<double>* MinWidthProperty;
  static inline const VelmorProperty<double>* MaxWidthProperty;
  static inline const VelmorProperty<ui::Visibility>* VisibilityProperty;
  static inline const VelmorProperty<bool>* IsReadOnlyProperty;
  static inline const VelmorProperty<bool>* CanUserSortProperty;
  static inline const VelmorProperty<bool>* CanUserResizeProperty;
  static inline const VelmorProperty<bool>* CanUserReorderProperty;
  static inline const VelmorProperty<std::string>* SortMemberPathProperty;
  static inline const VelmorProperty<std::string>* FilterTextProperty;
  static inline const VelmorProperty<std::optional<ListSortDirection>>* SortDirectionProperty;
  static inline const VelmorProperty<std::int32_t>* DisplayIndexProperty;

  ~DataGridColumn() override;

  Ref<VelmorObject> Header() const { return GetValue(HeaderProperty); }
  void SetHeader(const Ref<VelmorObject>& w) { SetValue(HeaderProperty, w, Vorrang::Lokal); }
  GridLength Width() const { return GetValue(WidthProperty); }
  void SetWidth(GridLength w) { SetValue(WidthProperty, w, Vorrang::Lokal); }
  double MinWidth() const { return GetValue(MinWidthProperty); }
  void SetMinWidth(double w) { SetValue(MinWidthProperty, w, Vorrang::Lokal); }
  double MaxWidth() const { return GetValue(MaxWidthProperty); }
  void SetMaxWidth(double w) { SetValue(MaxWidthProperty, w, Vorrang::Lokal); }
  ui::Visibility Visibility() const { return GetValue(VisibilityProperty); }
  void SetVisibility(ui::Visibility w) { SetValue(VisibilityProperty, w, Vorrang::Lokal); }
  bool IsReadOnly() const { return GetValue(IsReadOnlyProperty); }
  void SetIsReadOnly(bool w) { SetValue(IsReadOnlyProperty, w, Vorrang::Lokal); }
  bool CanUserSort() const { return GetValue(CanUserSortProperty); }
  void SetCanUserSort(bool w) { SetValue(CanUserSortProperty, w, Vorrang::Lokal); }
  bool CanUserResize() const { return GetValue(CanUserResizeProperty); }
  void SetCanUserResize(bool w) { SetValue(CanUserResizeProperty, w, Vorrang::Lokal); }
  bool CanUserReorder() const { return GetValue(CanUserReorderProperty); }
  void SetCanUserReorder(bool w) { SetValue(CanUserReorderProperty, w, Vorrang::Lokal); }
  std::string SortMemberPath() const { return GetValue(SortMemberPathProperty); }
  void SetSortMemberPath(std::string w) { SetValue(SortMemberPathProperty, std::move(w), Vorrang::Lokal); }
  std::string FilterText() const { return GetValue(FilterTextProperty); }
  void SetFilterText(std::string w) { SetValue(FilterTextProperty, std::move(w), Vorrang::Lokal); }
  std::optional<ListSortDirection> SortDirection() const { return GetValue(SortDirectionProperty); }
  void SetSortDirection(std::optional<ListSortDirection> w) {
    SetValue(SortDirectionProperty, w, Vorrang::Lokal);
  }
  std::int32_t DisplayIndex() const { return GetValue(DisplayIndexProperty); }
  void SetDisplayIndex(std::int32_t w) { SetValue(DisplayIndexProperty, w, Vorrang::Lokal); }

  // Das Gitter, in dessen Spaltenliste die Spalte steht; keins, solange sie frei ist.
  ui::DataGrid* DataGrid() const noexcept { return gitter_; }
  // Das Kopfelement, angelegt beim Eintritt in ein Gitter, verworfen beim Austritt.
  const Ref<VelmorObject>& Kopf() const noexcept { return kopf_; }
  // Die Breite der letzten Verteilung; 0 ausserhalb eines Gitters.
  double BerechneteBreite = 0;

  // Der Zeichenpuffer der Textarten für Zellentexte, beim ersten Gebrauch angelegt.
  static constexpr std::size_t kPufferGroesse = 4096;
  char16_t* Zeichenpuffer();

  // Die Operationen, die jede Art kennt.
  virtual void BesitzerGewechselt(ui::DataGrid* gitter);
  virtual Ref<UIElement> ErzeugeElement() = 0;
  virtual void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand zustand) = 0;
  virtual std::int32_t Vergleiche(Sortierlauf& lauf, const ObjektRef& a, const ObjektRef& b);
  virtual std::int32_t FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                                       const base::Kultur& kultur);
  // Derselbe Kopiertext als UTF-8 an ziel gehängt (einzelne Ersatzhälften als U+FFFD), höchstens
  // laenge Einheiten; gibt ihre Zahl. Ohne eigenen Weg formatiert FormatiereKopie in den Kratzer,
  // der dazu auf laenge wächst und von Aufruf zu Aufruf bleibt. Eine Art, die FormatiereKopie
  // überschreibt, überschreibt auch dies, wenn eine ihrer Basen es tut.
  virtual std::int32_t FormatiereKopieUtf8(const ObjektRef& item, std::string& ziel, std::int32_t laenge,
                                           const base::Kultur& kultur, std::vector<char16_t>& kratzer);
  virtual bool IstBearbeitbar() const = 0;
  virtual bool BestimmtZeilenhoehe() const { return false; }
  virtual Ref<UIElement> ErzeugeEditor() { return nullptr; }
  virtual bool ZeigeImEditor(UIElement& editor, const ObjektRef& item, const std::u16string* eingabe);
  virtual void FokussiereEditor(UIElement& editor, bool allesWaehlen);
  virtual void GibEditorFrei(UIElement& editor);
  virtual bool Uebernimm(UIElement& editor, const ObjektRef& item, std::string& fehler);
  virtual bool IstSofortSchalter() const { return false; }
  virtual bool Schalte(const ObjektRef& item, std::string& fehler);
  virtual std::string SortierSchluessel() const { return SortMemberPath(); }

  // Wie eine Breite in die Grenzen der Spalte passt: die grössere von MinWidth und der kleineren
  // von Wert und MaxWidth; liegt MinWidth über MaxWidth, gewinnt MinWidth.
  double Begrenze(double wert) const;

  // IsReadOnly ohne den Wertspeicher zu fragen (Einfügen liest es je Wert). Nur auf dem Thread der
  // Spalte.
  bool IsReadOnlySpiegel() const { return schreibschutz_.Lies(*this, IsReadOnlyProperty); }

 protected:
  // Ein Eigenschaftswert, den Kopieren und Einfügen je Zelle brauchen: beim ersten Lesen aus dem
  // Wertspeicher geholt, danach vom Änderungsrückruf der Eigenschaft nachgeführt, der jede Änderung
  // des wirksamen Werts meldet.
  template <class T>
  class Spiegel {
   public:
    const T& Lies(const VelmorObject& objekt, const VelmorProperty<T>* eigenschaft) const {
      if (!bekannt_) {
        wert_ = objekt.GetValue(eigenschaft);
        bekannt_ = true;
      }
      return wert_;
    }
    void Setze(const T& wert) {
      wert_ = wert;
      bekannt_ = true;
    }
    // Der gespiegelte Wert, wenn er schon gelesen wurde.
    const T* Bekannt() const noexcept { return bekannt_ ? &wert_ : nullptr; }

   private:
    mutable T wert_{};
    mutable bool bekannt_ = false;
  };

 private:
  friend class DataGridColumnCollection;
  // Die Baumspalte trägt ihre innere Spalte in ihr Gitter ein.
  friend class DataGridExpanderColumn;
  static void Einrichten();

  ui::DataGrid* gitter_ = nullptr;
  Ref<VelmorObject> kopf_;
  std::unique_ptr<char16_t[]> puffer_;
  Spiegel<bool> schreibschutz_;
};

// Eine Spalte, die ihre Werte über eine Zellbindung liest und schreibt: Sortieren, Kopiertext und
// Einfügen laufen über die Bindung; ohne Bindung ist alles gleich, leer und abgewiesen.
class DataGridBoundColumn : public DataGridColumn {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ZellbindungRef>* BindingProperty;

  ZellbindungRef Binding() const { return GetValue(BindingProperty); }
  void SetBinding(ZellbindungRef w) { SetValue(BindingProperty, std::move(w), Vorrang::Lokal); }
  // Binding ohne den Wertspeicher zu fragen. Wer damit fremden Code ruft (Pfade, Setter), hält eine
  // Kopie oder eine Nutzung: der Aufruf könnte Binding ersetzen. Nur auf dem Thread der Spalte.
  const ZellbindungRef& BindingSpiegel() const { return bindung_.Lies(*this, BindingProperty); }

  std::int32_t Vergleiche(Sortierlauf& lauf, const ObjektRef& a, const ObjektRef& b) override;
  std::int32_t FormatiereKopie(const ObjektRef& item, char16_t* ziel, std::int32_t laenge,
                               const base::Kultur& kultur) override;
  bool IstBearbeitbar() const override;
  // Schreibt einen eingefügten Text (UTF-8, ungültige Folgen als U+FFFD) in die Zelle, mit der
  // aktuellen Kultur.
  virtual bool SchreibeEingefuegt(const ObjektRef& item, std::string_view text, std::string& fehler);
  bool SchreibeEingefuegt(const ObjektRef& item, const std::u16string& text, std::string& fehler) {
    return SchreibeEingefuegt(item, std::string_view(base::Utf16ZuUtf8(text)), fehler);
  }
  // Was SchreibeEingefuegt dieser Klasse tut, ohne virtuellen Aufruf: Einfügen ruft es für die
  // eingebauten Arten, die SchreibeEingefuegt nicht überschreiben, Zelle für Zelle direkt.
  bool SchreibeEingefuegtUeberBindung(const ObjektRef& item, std::string_view text, std::string& fehler) {
    fehler.clear();
    const Nutzung nutzung(*this);
    const Zellbindung<>* bindung = BindingSpiegel().get();
    if (!bindung)
      return false;
    return bindung->SchreibeText(item, text, base::Kultur::Aktuell(), fehler);
  }

 protected:
  // Hält jede Bindung am Leben, die ein Aufruf über den Spiegel erreicht hat, auch wenn fremder Code
  // unterwegs Binding ersetzt; ohne Zählen des Besitzes je Zelle.
  class Nutzung {
   public:
    explicit Nutzung(DataGridBoundColumn& spalte) noexcept : spalte_(spalte) { ++spalte_.nutzungen_; }
    ~Nutzung() {
      if (--spalte_.nutzungen_ == 0)
        spalte_.abgeloest_.clear();
    }
    Nutzung(const Nutzung&) = delete;
    Nutzung& operator=(const Nutzung&) = delete;

   private:
    DataGridBoundColumn& spalte_;
  };

 private:
  static void Einrichten();
  Spiegel<ZellbindungRef> bindung_;
  std::vector<ZellbindungRef> abgeloest_;
  std::int32_t nutzungen_ = 0;
};

extern template class VelmorProperty<ZellbindungRef>;
extern template class Wertspeicher<ZellbindungRef>;

}  // namespace velmor::ui
