#pragma once

// Die Liste mit Ansichten und Gruppen: eine ListBox, deren Elemente als schlichte Zeilen, als
// Tabelle (GridView) oder als Raster gleicher Zellen (IconView, TileView) erscheinen und nach einem
// Schlüssel in aufklappbare Gruppen fallen können. Gruppiert zeigt sie statt Items die angezeigte
// Liste: die Elemente Gruppe für Gruppe, in der Reihenfolge, in der ihre Schlüssel zuerst
// auftraten; Auswahl, Tasten und Ablegen laufen in ihren Indizes. Das Panel der Elemente ist ein
// ListViewPanel (Lagen, Gruppenköpfe, Virtualisieren), der Kopf einer Tabelle die Kopfzeile
// „PART_Kopf“ der Vorlage.
//
// Zugeklappte Gruppen merkt sich die Liste nach ihren Schlüsseln (gleich nach Wert), über jedes
// Neugruppieren hinweg; die Gruppe der Elemente ohne Schlüssel steht dort für ein einziges
// geteiltes Objekt. Ein Fehler der Gruppenfunktion geht an Anwendung::Melde; behandelt kommt das
// Element in die Gruppe ohne Schlüssel.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "ui/controls/items/GridView.h"
#include "ui/controls/items/ListBox.h"
#include "ui/controls/items/ViewBase.h"

namespace velmor::ui {

class GridViewHeaderRowPresenter;
class ListViewPanel;

// Der Schlüssel der Gruppe eines Elements; keiner für die Gruppe ohne Schlüssel.
using Gruppenfunktion = std::function<std::optional<std::string>(const ObjektRef&)>;
using GruppenfunktionRef = std::shared_ptr<const Gruppenfunktion>;

struct ListViewGruppe {
  ObjektRef Schluessel;  // eine Zeichenkette; keiner für die Gruppe ohne Schlüssel
  std::string Text;
  std::int32_t Start = 0;
  std::int32_t Anzahl = 0;

  friend bool operator==(const ListViewGruppe& a, const ListViewGruppe& b) noexcept {
    return GleicheObjekte(a.Schluessel, b.Schluessel) && a.Text == b.Text && a.Start == b.Start &&
           a.Anzahl == b.Anzahl;
  }
};

std::string Druckform(const ListViewGruppe& g);

class ListView : public ListBox {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<ViewBaseRef>* ViewProperty;
  static inline const VelmorProperty<GruppenfunktionRef>* GroupByProperty;
  static inline const RoutedEvent<GridViewColumnHeaderClickEventArgs>* ColumnHeaderClickEvent;

  ListView();

  ViewBaseRef View() const { return GetValue(ViewProperty); }
  void SetView(const ViewBaseRef& w) { SetValue(ViewProperty, w); }
  GruppenfunktionRef GroupBy() const { return GetValue(GroupByProperty); }
  void SetGroupBy(const GruppenfunktionRef& w) { SetValue(GroupByProperty, w); }
  void SetGroupBy(Gruppenfunktion f);

  const std::vector<ListViewGruppe>& Gruppen() const noexcept { return gruppen_; }
  bool Gruppiert() const noexcept { return anzeige_.Aktiv; }
  // Das Objekt, das in den zugeklappten Schlüsseln für die Gruppe ohne Schlüssel steht.
  static const ObjektRef& OhneSchluessel();
  bool IstZu(const ObjektRef& schluessel) const;
  std::size_t ZuAnzahl() const noexcept { return zu_.size(); }
  const Ref<GridViewHeaderRowPresenter>& Kopfzeile() const noexcept { return kopf_; }
  ListViewPanel* Panel() const noexcept;

  void AnsichtGeaendert();
  void Gruppiere(bool auswahlLeeren);
  void SchalteGruppe(const ObjektRef& schluessel);

  // Die Vorlage: Kopfzeile „PART_Kopf“ über dem Bildlaufbereich „PART_ScrollViewer“ in einem Rahmen.
  static Ref<FrameworkElement> MitKopf(ListView* liste, VorlagenKontext* k);
  static const ItemsPanelTemplateRef& Panelvorlage();

  void OnApplyTemplate() override;
  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  IList& Anzeige() override { return anzeige_.Aktiv ? static_cast<IList&>(anzeige_) : ListBox::Anzeige(); }
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;
  std::pair<bool, std::int32_t> Navigationsziel(Key taste, std::int32_t von, std::int32_t anzahl) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;

 private:
  // Die angezeigte Liste: nur lesbar.
  class Anzeigeliste final : public IList {
   public:
    std::int32_t Count() const override { return static_cast<std::int32_t>(Elemente.size()); }
    ObjektRef Item(std::int32_t index) const override;
    std::int32_t IndexOf(const ObjektRef& element) const override;
    std::int32_t Add(const ObjektRef& element) override;
    void Insert(std::int32_t index, const ObjektRef& element) override;
    void Remove(const ObjektRef& element) override;
    void RemoveAt(std::int32_t index) override;
    void Clear() override;
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return true; }

    std::vector<ObjektRef> Elemente;
    bool Aktiv = false;
  };

  static void Einrichten();
  void AnsichtGewechselt(const ViewBaseRef& alt, const ViewBaseRef& neu);

  std::vector<ListViewGruppe> gruppen_;
  Anzeigeliste anzeige_;
  std::unordered_set<ObjektRef, ObjektStreuung, ObjektGleich> zu_;
  Ref<GridViewHeaderRowPresenter> kopf_;
  // Wiederverwendet über die Gruppierungen: Eimer je Element und Zähler je Eimer.
  std::vector<std::int32_t> eimerVon_;
};

extern template class VelmorProperty<GruppenfunktionRef>;
extern template class Wertspeicher<GruppenfunktionRef>;

}  // namespace velmor::ui
