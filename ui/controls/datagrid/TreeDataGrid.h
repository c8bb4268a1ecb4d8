#pragma once

// Ein Datengitter, dessen Zeilen die sichtbaren Knoten eines Baums sind: jede Zeile ein Knoten mit
// allen Spalten des Gitters, die Baumspalte (DataGridExpanderColumn) zeichnet Einzug und Aufklapper.
// Die flache Liste der sichtbaren Knoten (in der Folge eines Laufs in die Tiefe) hält das Gitter
// selbst als Baumfolge und gibt sie sich als ItemsSource; Auswahl, Bearbeiten, Kopieren und der
// Zeilenbereich lesen sie wie jede Liste. Auf- und Zuklappen setzt nur die Kinder eines Knotens als
// ein Einfügen ein oder nimmt sie als ein Entfernen heraus; danach wird die Zeile des Knotens
// ersetzt gemeldet, damit sein Pfeil neu gezeichnet wird.
//
// Aufbau und aufgeklappter Zustand kommen aus den Baumdaten in Baum, die Wurzeln aus Roots. Sortiert
// wird je Ebene, Kinder bleiben unter ihrem Elter. Jeder Aufruf in die Daten ist bewacht: ein Fehler
// geht einmal je Knoten an die Anwendung und nie weiter; danach gilt der neutrale Wert.
//
// Das Gitter lebt auf seinem Thread. Meldungen der Daten (Kinderlisten, aufgeklappter Zustand,
// Wurzeln) von anderen Threads werden auf den Dispatcher des Gitters gestellt und dort behandelt;
// die Rückrufe halten das Gitter nur schwach.

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <boost/unordered/unordered_flat_map.hpp>
#include <boost/unordered/unordered_flat_set.hpp>

#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/INotifyCollectionChanged.h"
#include "ui/core/IVerwerfbar.h"

namespace velmor::ui {

class DataGridExpanderCell;

// Tafeln nach Identität der Knoten, flach mit offener Adressierung und der blossen Adresse als
// Schlüssel: das Gitter trägt je sichtbaren Knoten einen Eintrag ein. Bei einer Million Knoten
// kostete ein Eintrag auf dem Heap je Knoten eine Anlage, und ein geteilter Zeiger als Schlüssel
// zählte bei jedem Eintragen den Knoten hoch, was als atomarer Schritt jeden Fehlgriff in den
// Speicher einzeln abwartet. Die Knoten hält die Zeilenliste; gesucht wird mit Adresse oder Zeiger.
// Verweise in die Tafeln gelten nur bis zum nächsten Eintragen.
struct KnotenAdresse {
  using is_transparent = void;
  std::size_t operator()(const VelmorObject* o) const noexcept { return std::hash<const void*>()(o); }
  std::size_t operator()(const ObjektRef& o) const noexcept { return std::hash<const void*>()(o.get()); }
  static const VelmorObject* Von(const VelmorObject* o) noexcept { return o; }
  static const VelmorObject* Von(const ObjektRef& o) noexcept { return o.get(); }
  template <class A, class B>
  bool operator()(const A& a, const B& b) const noexcept {
    return Von(a) == Von(b);
  }
};
template <class W>
using Flachtafel = boost::unordered_flat_map<const VelmorObject*, W, KnotenAdresse, KnotenAdresse>;
using Flachmenge = boost::unordered_flat_set<const VelmorObject*, KnotenAdresse, KnotenAdresse>;

class TreeDataGrid : public DataGrid {
  VELMOR_TYP()
 public:
  // Knoten bis Tiefe 255 klappen auf; ein Knoten der Tiefe 256 steht da, seine Kinder nie.
  static constexpr std::int32_t kMaxTiefe = 256;

  static inline const VelmorProperty<ListeRef>* RootsProperty;
  static inline const VelmorProperty<BaumdatenRef>* BaumProperty;
  static inline const VelmorProperty<double>* IndentProperty;

  // Die flache Zeilenliste. Von aussen nur lesbar; jede eigene Operation meldet genau eine Änderung.
  class Baumfolge final : public IList, public INotifyCollectionChanged {
   public:
    static constexpr const char* kNurUeberDenBaum = "Die Zeilen eines Baums ändern sich über den Baum.";

    std::int32_t Count() const override { return static_cast<std::int32_t>(knoten_.size()); }
    ObjektRef Item(std::int32_t index) const override;
    // Nach Identität; −1 für keins.
    std::int32_t IndexOf(const ObjektRef& element) const override;
    std::int32_t Add(const ObjektRef&) override;
    void Insert(std::int32_t, const ObjektRef&) override;
    void Remove(const ObjektRef&) override;
    void RemoveAt(std::int32_t) override;
    void Clear() override;
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return false; }
    Meldung& CollectionChanged() override { return geaendert_; }

    const std::vector<ObjektRef>& Knoten() const noexcept { return knoten_; }
    void Setze(std::vector<ObjektRef> knoten);
    void MeldeAlles();
    void FuegeEin(std::int32_t index, std::vector<ObjektRef> knoten);
    void Entferne(std::int32_t index, std::int32_t anzahl);
    void Ersetze(std::int32_t index);

   private:
    std::vector<ObjektRef> knoten_;
    Ereignis geaendert_;
  };

  // Ein Griff um eine Abmeldung: Dispose führt sie einmal aus und vergisst sie.
  class Abo final : public IVerwerfbar {
   public:
    explicit Abo(std::function<void()> abmelden) : abmelden_(std::move(abmelden)) {}
    ~Abo() override { Dispose(); }
    void Dispose() override;

   private:
    std::function<void()> abmelden_;
  };

  // Wo ein sichtbarer Knoten steht: sein Elter (keiner für Wurzeln, sonst selbst sichtbar und so von
  // den Zeilen gehalten), seine Tiefe und wie viele
  // Zeilen seiner Nachkommen gleich unter ihm stehen. Über diese Umfänge findet das Gitter die Zeile
  // eines Knotens und den Block seiner Kinder, ohne die Zeilen abzusuchen.
  struct Stelle {
    const VelmorObject* Eltern = nullptr;
    std::int32_t Tiefe = 0;
    std::int32_t Umfang = 0;
  };

  TreeDataGrid();
  ~TreeDataGrid() override;
  // Von Neu gerufen: das Gitter nimmt seine Baumfolge als ItemsSource.
  void NachDemBau();

  ListeRef Roots() const { return GetValue(RootsProperty); }
  void SetRoots(ListeRef w) { SetValue(RootsProperty, std::move(w), Vorrang::Lokal); }
  BaumdatenRef Baum() const { return GetValue(BaumProperty); }
  void SetBaum(BaumdatenRef w) { SetValue(BaumProperty, std::move(w), Vorrang::Lokal); }
  double Indent() const { return GetValue(IndentProperty); }
  void SetIndent(double w) { SetValue(IndentProperty, w, Vorrang::Lokal); }

  const std::shared_ptr<Baumfolge>& Folge() const noexcept { return folge_; }
  const Flachtafel<Stelle>& Lage() const noexcept { return lage_; }
  const Flachmenge& Gezeigt() const noexcept { return gezeigt_; }
  // Der eigene aufgeklappte Zustand der Knoten, deren Daten das Schreiben ablehnten. Er gilt vor
  // der Antwort der Daten, bis die Daten ein späteres Schreiben nehmen.
  const Knotentafel<bool>& EigeneOffen() const noexcept { return eigeneOffen_; }
  const Knotenmenge& Gemeldet() const noexcept { return gemeldet_; }
  // Ob ein Knoten mehr als einmal sichtbar ist (Daten, die Knoten teilen): dann baut jede Änderung
  // der Zeilen von Grund auf, weil Lage je Knoten nur eine Stelle kennt.
  bool Mehrfach() const noexcept { return mehrfach_; }
  const std::vector<Ref<DataGridColumn>>& Sortierspalten() const noexcept { return sortierspalten_; }
  std::size_t KinderAboAnzahl() const noexcept { return kinderAbos_.size(); }
  std::size_t ZustandAboAnzahl() const noexcept { return zustandAbos_.size(); }
  // Der feste Schlüssel der Wurzeln in den Abos und im Fehlergedächtnis, allen Baumgittern gemein.
  static const ObjektRef& WurzelSchluessel();

  // Die Tiefe eines sichtbaren Knotens; −1 für keinen oder einen unsichtbaren.
  std::int32_t GetLevel(const ObjektRef& knoten) const;
  // Die Zeile eines sichtbaren Knotens; −1 für keinen oder einen unsichtbaren.
  std::int32_t ZeileVon(const ObjektRef& knoten) const;
  // Ohne Knoten ArgumentNullFehler („knoten“); nur auf dem Thread des Gitters.
  void Expand(const ObjektRef& knoten);
  void Collapse(const ObjektRef& knoten);
  void Toggle(const ObjektRef& knoten);
  void ExpandSubtree(const ObjektRef& knoten);

  bool HatKinder(const ObjektRef& knoten);
  bool IstOffen(const ObjektRef& knoten);
  void SetzeOffen(const ObjektRef& knoten, bool wert);
  // Füllt eine Zelle der Baumspalte für einen Knoten.
  void ZeigeKnoten(DataGridExpanderCell& zelle, const ObjektRef& knoten, bool pfeil);

  // Liest alle Zeilen neu.
  void Neu();
  // Wählt eine Zeile und rollt sie ins Bild; ausserhalb der Zeilen nichts.
  void Waehle(std::int32_t index);

  bool SortiereSelbst(DataGridColumn& spalte, bool hinzufuegen) override;

 protected:
  virtual void VorTaste(KeyEventArgs& args);

 private:
  static void Einrichten();
  enum class Meldeart : std::uint8_t { Kinder, Zustand, Wurzeln };
  // Was ein Rückruf der Daten braucht, geteilt und nach dem Bau unveränderlich (bis auf die Marke):
  // so liest ihn auch ein fremder Thread sicher, ohne das Gitter zu halten.
  struct Rueckruf {
    std::atomic<bool> aktiv{true};
    Schwach<TreeDataGrid> gitter;
    ObjektRef knoten;
    Meldeart art = Meldeart::Kinder;
    std::int32_t thread = 0;
    std::weak_ptr<Dispatcher> dispatcher;
    // Ob eine Behandlung auf dem Dispatcher wartet: sie liest die Daten neu, weitere Meldungen bis
    // dahin stellen nichts mehr dazu.
    std::atomic<bool> gestellt{false};
    // Meldungen einer Liste bringen ihre Änderung mit; sie gilt nur sofort auf dem Thread des Gitters.
    static void Rufe(const std::shared_ptr<Rueckruf>& r, const NotifyCollectionChangedEventArgs* a = nullptr);
    static void Behandle(const std::shared_ptr<Rueckruf>& r, const NotifyCollectionChangedEventArgs* a);
    static void ReiheEin(const std::shared_ptr<Rueckruf>& r);
  };
  std::shared_ptr<Rueckruf> NeuerRueckruf(const ObjektRef& knoten, Meldeart art);
  // Das Abo eines Knotens: der Rückruf wird stillgelegt, dann das Abo der Daten oder der Liste
  // beendet. Eine Klasse statt einer Abmeldung in einer Funktion: zwei Zuteilungen je Knoten weniger.
  struct Knotenabo final : IVerwerfbar {
    std::shared_ptr<Rueckruf> rueckruf;
    Baumdaten<>::Abo daten;
    std::shared_ptr<INotifyCollectionChanged> liste;
    base::Abonnement abo;
    ~Knotenabo() override { Dispose(); }
    void Dispose() override;
  };

  // Ruft f bewacht: ein Fehler geht beim ersten Mal für den Schlüssel an die Anwendung, fehler wird
  // gesetzt und der neutrale Wert gilt.
  template <class R, class F>
  R Bewacht(const ObjektRef& schluessel, R neutral, F&& f, bool* fehler = nullptr);
  void Melde(const ObjektRef& schluessel, std::exception_ptr fehler);

  // Die Knoten auf dem Weg von der Wurzel her, als Schutz vor Kreisen; höchstens 257 lang, darum
  // eine Liste statt einer Menge.
  using Pfad = std::vector<const VelmorObject*>;
  static bool Auf(const Pfad& pfad, const ObjektRef& knoten) noexcept {
    return std::find(pfad.begin(), pfad.end(), knoten.get()) != pfad.end();
  }
  void LoeseAlle();
  std::vector<ObjektRef> Wurzeln();
  std::vector<ObjektRef> Kinder(const ObjektRef& knoten);
  // Sammelt Geschwister der Reihe nach (leere Elemente übergangen); eingetragen: die Stelle des
  // Knotens steht schon neu in Lage.
  void SammleAlle(const std::vector<ObjektRef>& knoten, std::int32_t tiefe, const VelmorObject* eltern,
                  std::vector<ObjektRef>& ziel, Pfad& pfad);
  void Sammle(const ObjektRef& knoten, std::int32_t tiefe, const VelmorObject* eltern,
              std::vector<ObjektRef>& ziel, Pfad& pfad, bool eingetragen);
  // neu: der Knoten kam eben erst in Lage, hat also noch keine Abos.
  void Abonniere(const ObjektRef& knoten, bool neu);
  void Loese(const ObjektRef& knoten);
  Pfad Vorfahren(const VelmorObject* knoten) const;
  void ZeigeOffen(const ObjektRef& knoten);
  void ZeigeZu(const ObjektRef& knoten);
  void SetzeAlle(const ObjektRef& knoten, bool wert, std::int32_t tiefe, Pfad& pfad);
  void Sortiere(std::vector<ObjektRef>& ebene);
  // Die Zeile über die Umfänge von den Wurzeln her; −1, wenn die Tafeln nicht zu den Zeilen passen.
  std::int32_t Springe(const VelmorObject* knoten) const;
  // Die Zeile eines sichtbaren Knotens nach seiner Adresse; −1 für keinen.
  std::int32_t ZeileVonRoh(const VelmorObject* knoten) const;
  // Ändert den Umfang des Knotens und aller seiner Vorfahren um delta.
  void Wachse(const VelmorObject* knoten, std::int32_t delta);
  // Wendet eine Änderung der Kinderliste eines gezeigten Knotens (leer: der Wurzeln) als Schnitt an:
  // nur die Zeilen der alten Elemente gehen, nur die der neuen kommen. false, wenn die Meldung nicht
  // zu den Daten oder den Zeilen passt oder je Ebene sortiert wird; dann liest der Aufrufer neu.
  bool Schneide(const ObjektRef& knoten, const NotifyCollectionChangedEventArgs& a);
  bool SortiertSelbst() const;
  void KinderGeaendert(const ObjektRef& knoten, const NotifyCollectionChangedEventArgs* a);
  void ZustandGeaendert(const ObjektRef& knoten);
  void WurzelnGeaendert(const NotifyCollectionChangedEventArgs* a);
  std::int32_t AktuelleZeile() const;

  std::shared_ptr<Baumfolge> folge_ = std::make_shared<Baumfolge>();
  Flachtafel<Stelle> lage_;
  Flachmenge gezeigt_;
  Knotentafel<bool> eigeneOffen_;
  // Die Abos halten ihre Knoten: ein Abo kann einen Fehler melden, der den Knoten braucht.
  using Abotafel = boost::unordered_flat_map<ObjektRef, Baumdaten<>::Abo, KnotenAdresse, KnotenAdresse>;
  Abotafel kinderAbos_;
  Abotafel zustandAbos_;
  Knotenmenge gemeldet_;
  std::vector<Ref<DataGridColumn>> sortierspalten_;
  Sortierlauf lauf_;
  std::weak_ptr<Dispatcher> dispatcher_;
  // Der Knoten, dessen Zustand das Gitter gerade selbst schreibt: seine Meldung ist schon bedacht.
  const VelmorObject* schreibt_ = nullptr;
  bool mehrfach_ = false;
  // Ein Rückruf für den Zustand, den kein Abo genommen hat.
  std::shared_ptr<Rueckruf> vorrat_;
  // Wie tief das Gitter gerade in einem Neuaufbau oder Schnitt steckt.
  std::int32_t schneidet_ = 0;
  struct Schnitt {
    std::int32_t& tiefe;
    explicit Schnitt(std::int32_t& t) : tiefe(t) { ++tiefe; }
    ~Schnitt() { --tiefe; }
    Schnitt(const Schnitt&) = delete;
    Schnitt& operator=(const Schnitt&) = delete;
  };
};

}  // namespace velmor::ui
