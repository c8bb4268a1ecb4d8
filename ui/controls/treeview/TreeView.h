#pragma once

// Die virtualisierte Baumansicht. Ihre Wurzeln sind die Elemente ihrer Sicht (ItemsSource oder
// lokale Elemente), alles darunter kommt aus den Baumdaten in Baum. Sie legt nicht ein Element je
// Knoten an, sondern hält die flache Liste der sichtbaren Zeilen (ein Knoten je Zeile, in der
// Reihenfolge eines Laufs in die Tiefe) und zeigt sie über die Projektion als Anzeige des
// ItemsControl: das virtualisierende Stapelpanel verwirklicht nur Container für die sichtbaren
// Zeilen, jeder ein TreeViewItem, das die Ansicht aus seiner Zeile füllt. Auf- und Zuklappen setzt
// nur den Teilbaum des Knotens in die Liste ein oder nimmt ihn heraus; das Auswahlmodell arbeitet
// auf Zeilenindizes und hört von jedem solchen Schnitt.
//
// Kinderlisten werden nur für aufgeklappte Knoten beobachtet; jedes Abo hält die Ansicht schwach.
// Meldet eine Kinderliste auf einem fremden Thread, wird das gemeldet und der Knoten über den
// gemerkten Dispatcher auf dem UI-Thread neu gelesen.
//
// Jeder Aufruf der Baumdaten und der Wurzeln geht durch die Fehlerregel: ein Fehler geht an die
// Anwendung; nimmt sie ihn, geht es mit dem neutralen Wert weiter, sonst läuft er zum Aufrufer.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ui/controls/items/Ablagemarke.h"
#include "ui/controls/items/Auswahlmodell.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/items/Listenziehen.h"
#include "ui/controls/items/Selector.h"
#include "ui/controls/treeview/Baumdaten.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeArgs.h"

namespace velmor::ui {

class Dispatcher;
class TreeViewItem;

// Mengen und Tafeln von Knoten nach Identität (die Adresse, nie Equals).
struct KnotenGleich {
  bool operator()(const ObjektRef& a, const ObjektRef& b) const noexcept { return a == b; }
};
struct KnotenStreuung {
  std::size_t operator()(const ObjektRef& o) const noexcept { return std::hash<const void*>()(o.get()); }
};
using Knotenmenge = std::unordered_set<ObjektRef, KnotenStreuung, KnotenGleich>;
template <class W>
using Knotentafel = std::unordered_map<ObjektRef, W, KnotenStreuung, KnotenGleich>;

class TreeView : public ItemsControl {
  VELMOR_TYP()
 public:
  // Höchstens so viele sichtbare Zeilen; Kinder werden bis zu dieser Tiefe gesammelt.
  static constexpr std::int32_t Deckel = 50000000;
  static constexpr std::int32_t kMaxTiefe = 1024;
  // Wie weit Suchen nach oben laufen (Vorfahren eines Knotens, Visuals über einem Element).
  static constexpr std::int32_t kMaxSchritte = 1024;

  static inline const VelmorProperty<BaumdatenRef>* BaumProperty;
  static inline const VelmorProperty<double>* EinrueckungProperty;
  static inline const VelmorProperty<ui::SelectionMode>* SelectionModeProperty;
  static inline const VelmorProperty<bool>* StandardRegelAktivProperty;
  static inline const VelmorProperty<std::int32_t>* MaxFolgeaenderungenProperty;
  static inline const RoutedEvent<SelectionChangedEventArgs>* SelectionChangedEvent;

  // Eine sichtbare Zeile: der Knoten (nie leer), sein Elter (leer für eine Wurzel), seine Tiefe.
  struct Zeile {
    ObjektRef Knoten;
    ObjektRef Eltern;
    std::int32_t Tiefe = 0;
    bool operator==(const Zeile& b) const noexcept {
      return Knoten == b.Knoten && Eltern == b.Eltern && Tiefe == b.Tiefe;
    }
  };

  // Die angezeigte Liste: nur lesbar, ihre Elemente sind die Knoten der Zeilen.
  class Projektion final : public IList {
   public:
    explicit Projektion(TreeView& besitzer) noexcept : besitzer_(besitzer) {}
    std::int32_t Count() const override;
    ObjektRef Item(std::int32_t index) const override;
    std::int32_t IndexOf(const ObjektRef& element) const override;
    std::int32_t Add(const ObjektRef& element) override;
    void Insert(std::int32_t index, const ObjektRef& element) override;
    void Remove(const ObjektRef& element) override;
    void RemoveAt(std::int32_t index) override;
    void Clear() override;
    bool IsReadOnly() const override { return true; }
    bool IsFixedSize() const override { return false; }

   private:
    TreeView& besitzer_;
  };

  // Das Abonnement der Kinderliste eines Knotens. Es hält die Ansicht nur schwach; was sein
  // Rückruf braucht, liegt in einem geteilten Inneren, das auch ein Rückruf auf einem fremden
  // Thread sicher liest (alles darin ist nach dem Bau unveränderlich, bis auf die atomare Marke).
  class Abo {
   public:
    Abo(const Ref<TreeView>& ansicht, ObjektRef knoten, std::shared_ptr<INotifyCollectionChanged> liste,
        std::weak_ptr<Dispatcher> kontext);
    ~Abo() { Loese(); }
    Abo(const Abo&) = delete;
    Abo& operator=(const Abo&) = delete;

    void Rufe();
    void Loese();
    bool Aktiv() const noexcept { return innen_->aktiv.load(); }
    const ObjektRef& Knoten() const noexcept { return innen_->knoten; }

   private:
    struct Innen {
      std::atomic<bool> aktiv{true};
      Schwach<TreeView> ansicht;
      ObjektRef knoten;
      std::int32_t thread = 0;
      std::weak_ptr<Dispatcher> kontext;
      static void Rufe(const std::shared_ptr<Innen>& innen);
      static void NachreichenAufControl(const std::shared_ptr<Innen>& innen);
    };

    std::shared_ptr<Innen> innen_;
    std::shared_ptr<INotifyCollectionChanged> liste_;
    base::Abonnement abo_;
  };

  // Wohin ein Abwurf ginge.
  struct Ablagestelle {
    bool Gueltig = false;
    ListeRef Ziel;
    std::int32_t Index = 0;
    ObjektRef Aufklappen;
    double Oben = 0;
    double Hoehe = 0;
    double Links = 0;
  };

  TreeView();
  ~TreeView() override;

  // Der Peer der Barrierefreiheit (TreeViewAutomationPeer), eingetragen von ihrer Bibliothek; ohne
  // Eintrag der Peer des Elements. Er liest die Zeilen über KnotenAn, TiefeAn und IndexVon.
  using Peerbauer = std::function<Ref<AutomationPeer>(TreeView&)>;
  static Peerbauer& PeerHaken();

  BaumdatenRef Baum() const { return GetValue(BaumProperty); }
  void SetBaum(const BaumdatenRef& w) { SetValue(BaumProperty, w); }
  double Einrueckung() const { return GetValue(EinrueckungProperty); }
  void SetEinrueckung(double w) { SetValue(EinrueckungProperty, w); }
  ui::SelectionMode SelectionMode() const { return GetValue(SelectionModeProperty); }
  void SetSelectionMode(ui::SelectionMode w) { SetValue(SelectionModeProperty, w); }
  bool StandardRegelAktiv() const { return GetValue(StandardRegelAktivProperty); }
  void SetStandardRegelAktiv(bool w) { SetValue(StandardRegelAktivProperty, w); }
  std::int32_t MaxFolgeaenderungen() const { return GetValue(MaxFolgeaenderungenProperty); }
  void SetMaxFolgeaenderungen(std::int32_t w) { SetValue(MaxFolgeaenderungenProperty, w); }

  // Aufbau und Zustand.
  const std::vector<Zeile>& Zeilen() const noexcept { return zeilen_; }
  std::int32_t ZeilenAnzahl() const noexcept { return static_cast<std::int32_t>(zeilen_.size()); }
  ObjektRef KnotenAn(std::int32_t index) const;
  std::int32_t TiefeAn(std::int32_t index) const;
  std::int32_t IndexVon(const ObjektRef& knoten) const;
  bool IstAufgeklappt(const ObjektRef& knoten);
  void SetzeAufgeklappt(const ObjektRef& knoten, bool wert);
  bool HatKinder(const ObjektRef& knoten);
  ObjektRef Wurzel(std::int32_t index);
  std::int32_t Anzahl(const ObjektRef& knoten);
  ObjektRef Kind(const ObjektRef& knoten, std::int32_t index);
  void Aktualisiere(const ObjektRef& knoten);
  void Neuaufbau();
  void VergissMerkzettel();
  void ScrollIntoView(const ObjektRef& knoten);
  bool Stimmt(std::int32_t index, bool aufgeklappt) const;
  void GleicheAb();

  // Kästchen und Sperren: aus den Daten, sonst aus den eigenen Tafeln.
  bool ZeigtHaken() const;
  Baumdaten<>::Hakenwert LiesHaken(const ObjektRef& knoten);
  Baumdaten<>::Grund LiesSperre(const ObjektRef& knoten);
  // Schaltet das Kästchen eines Knotens (mit ganzeAuswahl das aller gewählten Knoten, wenn er dazu
  // gehört) zwischen angekreuzt und nicht angekreuzt; gesperrte Knoten bleiben. true, wenn sich
  // etwas änderte.
  bool SchalteHaken(const ObjektRef& knoten, bool ganzeAuswahl);

  // Auswahl, Fokus und Tasten.
  Auswahlmodell& Auswahl() noexcept { return auswahl_; }
  ObjektRef SelectedItem();
  std::int32_t FokusIndex() const;
  std::int32_t Fokusziel() const noexcept { return fokusziel_; }
  void Geklickt(TreeViewItem& container, PointerEventArgs& e, bool aufklapper, bool kaestchen);
  void ContainerFokussiert(TreeViewItem& container);
  void FokusWeiterreichen();
  void TabHalte();
  void TasteRunter(KeyEventArgs& e);
  std::int32_t ElternZeile(std::int32_t index) const;
  std::int32_t Seite();
  bool SchreibtAufgeklappt() const noexcept { return schreibtAufgeklappt_; }

  // Ziehen und Ablegen.
  static void RegistriereZiehen();
  void ZiehDruck(PointerEventArgs& e);
  void ZiehLos();
  void ZiehBewegt(PointerEventArgs& e);
  void Darueber(DragEventArgs& e);
  void Abgelegt(DragEventArgs& e);
  std::int32_t ZeileVon(const Visual* element);
  ListeRef GeschwisterVon(const ObjektRef& knoten);
  bool InGezogenen(const ObjektRef& knoten, const ListenEintraege& eintraege) const;
  Ablagestelle AblagestelleFuer(const DragEventArgs& e, const ListenEintraege& eintraege);
  const Ziehbeginn& Ziehstart() const noexcept { return ziehstart_; }
  const Ablagemarke& Marke() const noexcept { return marke_; }
  std::shared_ptr<ZiehVorgang> Ziehen() const noexcept { return ziehen_.lock(); }
  // Der Zeilenindex eines Klicks, der auf das Loslassen wartet, sonst -1.
  std::int32_t AusstehenderKlick() const noexcept { return ausstehenderKlick_; }

  // Für Prüfungen: die Tafeln des Abgleichs und der Abos.
  const Knotenmenge& Abgleich() const noexcept { return abgleich_; }
  const Knotenmenge& Aufgegeben() const noexcept { return aufgegeben_; }
  // Der eigene aufgeklappte Zustand der Knoten, für die die Daten keinen nehmen.
  const Knotentafel<bool>& EigeneAufgeklappt() const noexcept { return eigeneAufgeklappt_; }
  std::size_t AboAnzahl() const noexcept { return abos_.size(); }
  bool HatAbo(const ObjektRef& knoten) const { return abos_.count(knoten) > 0; }
  // Eine kleinere Grenze der sichtbaren Zeilen (höchstens Deckel), für Ansichten, die klein
  // bleiben müssen.
  void SetzeDeckel(std::int32_t deckel) noexcept;
  std::int32_t WirksamerDeckel() const noexcept { return deckel_; }

  // Die Überschreibungen des ItemsControl.
  IList& Anzeige() override { return projektion_; }
  bool IsItemItsOwnContainerOverride(const ObjektRef& element) override;
  Ref<UIElement> GetContainerForItemOverride() override;
  void PrepareContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void ClearContainerForItemOverride(UIElement& container, const ObjektRef& element) override;
  void OnItemsChanged(const NotifyCollectionChangedEventArgs& args) override;

 protected:
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  ControlTemplateRef StandardVorlage() const override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  struct Rahmen {
    ObjektRef knoten;
    std::int32_t naechstes;
    std::int32_t anzahl;
    std::int32_t tiefe;
  };

  static void Einrichten();
  void SammleKinder(const ObjektRef& knoten, std::int32_t tiefe, std::vector<Zeile>& ziel, bool getrennt);
  void Beobachte(const ObjektRef& knoten);
  void Beobachte(const Baumdaten<>* baum, const ObjektRef& knoten);
  bool AufgeklapptIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  std::int32_t AnzahlIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  void LoeseAbo(const ObjektRef& knoten);
  void MeldeDeckel();
  void MerkeKontext();
  void AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg);
  void Bewege(std::int32_t ziel, ModifierKeys tasten);
  void Fokussiere(std::int32_t index);
  void LoeseBewegung();
  Ref<TreeViewItem> ContainerAn(std::int32_t index);
  [[noreturn]] void WirfIndex(std::int32_t index) const;

  std::vector<Zeile> zeilen_;
  Projektion projektion_{*this};
  Auswahlmodell auswahl_;
  base::Abonnement auswahlAbo_;
  Knotentafel<bool> eigeneAufgeklappt_;
  Knotentafel<Baumdaten<>::Hakenwert> eigeneHaken_;
  Knotentafel<Baumdaten<>::Grund> eigeneSperren_;
  Knotentafel<std::unique_ptr<Abo>> abos_;
  Knotenmenge abgleich_;
  Knotenmenge aufgegeben_;
  ObjektRef quelle_;
  std::weak_ptr<Dispatcher> kontext_;
  std::int32_t deckel_ = Deckel;
  std::int32_t fokusziel_ = -1;
  std::int32_t ausstehenderKlick_ = -1;
  bool schreibtAufgeklappt_ = false;
  bool deckelGemeldet_ = false;

  Ziehbeginn ziehstart_;
  Ablagemarke marke_;
  bool zieherAngemeldet_ = false;
  std::weak_ptr<ZiehVorgang> ziehen_;
};

std::string Druckform(const TreeView::Zeile& z);

extern template class VelmorProperty<BaumdatenRef>;
extern template class Wertspeicher<BaumdatenRef>;

}  // namespace velmor::ui
