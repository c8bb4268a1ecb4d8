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
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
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

// Ein Fehler, der mehrere andere zusammenfasst, in der Folge, in der sie auftraten.
class SammelFehler : public base::UngueltigeOperationFehler {
 public:
  SammelFehler(const std::string& meldung, std::vector<std::exception_ptr> innere)
      : UngueltigeOperationFehler(meldung), innere_(std::move(innere)) {}
  std::string_view TypName() const noexcept override { return "SammelFehler"; }
  const std::vector<std::exception_ptr>& Innere() const noexcept { return innere_; }

 private:
  std::vector<std::exception_ptr> innere_;
};

// Eine geplante oder geschriebene Änderung eines Kästchens: der Knoten, sein Zustand vor dem Vorgang
// und danach.
struct Hakenaenderung {
  ObjektRef Knoten;
  Baumdaten<>::Hakenwert Alt;
  Baumdaten<>::Hakenwert Neu;
  bool operator==(const Hakenaenderung&) const = default;
};
using Hakenaenderungen = std::vector<Hakenaenderung>;

// Eine Sicht auf Änderungen, die ihre Liste erst beim ersten Lesen rechnet und dann behält; Kopien
// einer gerechneten Sicht teilen ihre Liste.
class Aenderungssicht {
 public:
  using Rechner = std::function<Hakenaenderungen()>;
  Aenderungssicht() = default;
  explicit Aenderungssicht(Rechner rechner) : rechner_(std::move(rechner)) {}
  const Hakenaenderungen& Liste() const;
  auto begin() const { return Liste().begin(); }
  auto end() const { return Liste().end(); }
  std::size_t size() const { return Liste().size(); }
  bool Gerechnet() const noexcept { return liste_ != nullptr; }

 private:
  friend class TreeView;
  Rechner rechner_;
  mutable std::shared_ptr<const Hakenaenderungen> liste_;
};

// Nach einem Vorgang, der Kästchen oder Sperren schrieb: die geänderten Kästchen in der Folge, in
// der der Plan sie zuerst berührte, und die Knoten mit neuem Sperrgrund (erst alle entsperrten,
// dann alle neu gesperrten).
class CheckStatesChangedArgs : public RoutedEventArgs {
 public:
  CheckStatesChangedArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Hakenaenderungen aenderungen,
                         std::vector<ObjektRef> sperren)
      : RoutedEventArgs(ereignis),
        Aenderungen(std::move(aenderungen)),
        GeaenderteSperren(std::move(sperren)) {}
  Hakenaenderungen Aenderungen;
  // Hinter den Änderungen erklärt: so lässt der Destruktor, mit dem die Ansicht die Knoten der
  // Meldung loslässt, erst die Sperren, dann die Änderungen los.
  std::vector<ObjektRef> GeaenderteSperren;
};

// Die Argumente der Regelereignisse, ein Objekt je Vorgang und in jeder Runde dasselbe. Regeln
// lesen den Plan über Plan und Neue und melden Wünsche an; der Vorgang liest sie nach beiden
// Ereignissen einer Runde. Nach dem Ende des Vorgangs ist das Objekt abgeschlossen: jeder weitere
// Wunsch scheitert mit einem UngueltigeOperationFehler.
class CheckRegelArgs : public RoutedEventArgs {
 public:
  struct Setzung {
    ObjektRef Knoten;
    Baumdaten<>::Hakenwert Zustand;
  };
  struct Sperrung {
    ObjektRef Knoten;
    Baumdaten<>::Grund Grund;
  };

  CheckRegelArgs(const ::velmor::ui::RoutedEvent<>* ereignis, ObjektRef knoten, Baumdaten<>::Hakenwert alt,
                 Baumdaten<>::Hakenwert neu)
      : RoutedEventArgs(ereignis), Knoten(std::move(knoten)), AlterZustand(alt), NeuerZustand(neu) {}

  // Wünscht einen Zustand für einen Knoten; ein zweiter Wunsch derselben Runde ersetzt den ersten.
  void Setze(const ObjektRef& knoten, Baumdaten<>::Hakenwert zustand);
  // Wünscht einen Sperrgrund (leer: entsperren); höchstens einer je Knoten, der letzte gilt.
  void Sperre(const ObjektRef& knoten, Baumdaten<>::Grund grund);
  // Lässt die eingebaute Regel nach dieser Runde von vorn laufen.
  void GibNeuWeiter(const ObjektRef& knoten);
  // Verwirft den ganzen Vorgang.
  void Verwirf();

  bool Abgeschlossen() const noexcept { return abgeschlossen_; }
  bool Verworfen() const noexcept { return verworfen_; }
  const std::vector<Setzung>& Setzungen() const noexcept { return setzungen_; }
  const std::vector<Sperrung>& Sperrungen() const noexcept { return sperrungen_; }
  const Knotenmenge& NeuWeitergeben() const noexcept { return neuWeitergeben_; }
  // Ob die Regeln den Knoten in diesem Vorgang entsperren.
  bool Entsperrt(const ObjektRef& knoten) const;
  const Aenderungssicht& Plan() const noexcept { return plan_; }
  const Aenderungssicht& Neue() const noexcept { return neue_; }
  std::int32_t Runde() const noexcept { return runde_; }

  const ObjektRef Knoten;
  const Baumdaten<>::Hakenwert AlterZustand;
  const Baumdaten<>::Hakenwert NeuerZustand;

 private:
  friend class TreeView;
  void PruefeOffen(const ObjektRef* knoten) const;

  bool abgeschlossen_ = false;
  bool verworfen_ = false;
  std::vector<Setzung> setzungen_;
  Knotentafel<std::size_t> setzungStelle_;
  std::vector<Sperrung> sperrungen_;
  Knotentafel<std::size_t> sperrungStelle_;
  Knotenmenge neuWeitergeben_;
  Aenderungssicht plan_;
  Aenderungssicht neue_;
  std::int32_t runde_ = 0;
};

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
  static inline const RoutedEvent<CheckRegelArgs>* PreviewCheckRegelnAnwendenEvent;
  static inline const RoutedEvent<CheckRegelArgs>* CheckRegelnAnwendenEvent;
  static inline const RoutedEvent<CheckStatesChangedArgs>* CheckStatesChangedEvent;

  // Ergebnisse eines Vorgangs an den Kästchen.
  static constexpr std::uint8_t kGeschrieben = 0;
  static constexpr std::uint8_t kNichtsZuTun = 1;
  static constexpr std::uint8_t kAllesGesperrt = 2;
  static constexpr std::uint8_t kVerworfen = 3;
  static constexpr std::uint8_t kAbgelehnt = 4;
  // So viele Vorgänge dürfen ineinander laufen; so viele Runden bekommen die Regeln.
  static constexpr std::int32_t kMaxVerschachtelung = 16;
  static constexpr std::int32_t kMaxRunden = 8;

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

  // Kästchen und Sperren: zuerst der eigene Eintrag (es gibt ihn nur, weil die Daten das Schreiben
  // ablehnten), dann die Daten, sonst nicht angekreuzt und nicht gesperrt. Ein leerer Grund sperrt
  // nicht.
  bool ZeigtHaken() const;
  Baumdaten<>::Hakenwert LiesHaken(const ObjektRef& knoten);
  Baumdaten<>::Grund LiesSperre(const ObjektRef& knoten);
  // Schreibt einen Sperrgrund ohne jede Regel.
  void SchreibeSperreRoh(const ObjektRef& knoten, const Baumdaten<>::Grund& grund);
  // Schaltet das Kästchen eines Knotens (mit ganzeAuswahl das aller gewählten Knoten, wenn mehrere
  // gewählt sind und er dazu gehört) zwischen angekreuzt und nicht angekreuzt, mit allen Regeln.
  // Gibt eines der Ergebnisse kGeschrieben bis kAbgelehnt.
  std::uint8_t SchalteHaken(const ObjektRef& knoten, bool ganzeAuswahl);
  // Der Elter eines Knotens für die Regeln: aus den Daten, sonst aus den sichtbaren Zeilen.
  ObjektRef ElternVon(const ObjektRef& knoten);
  // Zeigt in jedem verwirklichten Container den aktuellen Stand seines Kästchens.
  void AktualisiereZeilen();
  // Der Text der letzten Regelverletzung; leer, wenn das letzte Schalten keine hatte.
  const std::optional<std::string>& LetzterVerstoss() const noexcept { return letzterVerstoss_; }
  std::int32_t Phase() const noexcept { return phase_; }
  std::int32_t Verschachtelung() const noexcept { return verschachtelung_; }
  const Knotentafel<Baumdaten<>::Hakenwert>& EigeneHaken() const noexcept { return eigeneHaken_; }
  const Knotentafel<Baumdaten<>::Grund>& EigeneSperren() const noexcept { return eigeneSperren_; }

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
  // Für Vergleiche: der Plan führt die Historie der Sicht Neue vom ersten Eintrag an, statt sie
  // erst nachzutragen, wenn ein Handler sie lesen kann.
  void SetzeHistorieVonAnfang(bool ja) noexcept { historieVonAnfang_ = ja; }
  // Für Vergleiche: ein Vorgang fragt jeden Knoten nach seiner Sperre, auch wenn weder die Daten
  // einen Schritt für Sperren haben noch die Ansicht eigene führt.
  void SetzeSperrenImmerLesen(bool ja) noexcept { sperrenImmerLesen_ = ja; }
  // Für Vergleiche: die Weitergabe behandelt auch einen eben erst berührten Knoten wie jeden
  // anderen (Plan, Besuch und Ableitung über die allgemeinen Wege), statt das Ergebnis für ihn
  // ohne Nachsehen zu nehmen.
  void SetzeWeitergabeGeradlinig(bool ja) noexcept { weitergabeGeradlinig_ = ja; }
  // Für Vergleiche: sah ein Handler die Regelargumente, bekommt die Meldung immer eine Abschrift
  // der Knoten des Plans, statt seine Referenzen zu übernehmen, wo niemand den Plan mehr lesen kann.
  void SetzeMeldungKopiert(bool ja) noexcept { meldungKopiert_ = ja; }
  // Für Vergleiche: die Weitergabe fordert die Kinderlisten nicht nach der Vorschau des letzten
  // Vorgangs vorab an.
  void SetzeOhneListenvorschau(bool ja) noexcept { ohneListenvorschau_ = ja; }
  // Für Vergleiche: auch feste Baumdaten (FesteBaumdaten.h) gehen den Weg nach unten über ihre
  // virtuellen Fragen, statt mit ihren eigenen Funktionen.
  void SetzeOhneFesteWeitergabe(bool ja) noexcept { ohneFesteWeitergabe_ = ja; }
  // Für Vergleiche: auch feste Baumdaten bekommen jeden Haken einzeln über SchreibeHaken, statt
  // alle eines Vorgangs in einem Aufruf mit ihren eigenen Funktionen zu schreiben.
  void SetzeOhneFestesSchreiben(bool ja) noexcept { ohneFestesSchreiben_ = ja; }
  // Für Vergleiche: das Schreiben der festen Daten prüft den Typ jedes Knotens, auch wenn der Plan
  // weiss, dass alle seine Einträge genau vom Typ der Daten sind.
  void SetzeTypJeKnoten(bool ja) noexcept { typJeKnoten_ = ja; }
  // Für Prüfungen: wie viele Listen die Vorschau für den nächsten Vorgang kennt.
  std::size_t ListenvorschauLaenge() const noexcept { return listenvorschau_.size(); }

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
  class Plan;
  friend struct baum_detail::Abstieg;
  friend struct baum_detail::Schreiblauf;
  class Baumblick;
  struct Rueckgabe;
  struct Rahmen {
    ObjektRef knoten;
    std::int32_t naechstes;
    std::int32_t anzahl;
    std::int32_t tiefe;
  };

  static void Einrichten();
  void SammleKinder(const ObjektRef& knoten, std::int32_t tiefe, std::vector<Zeile>& ziel, bool getrennt);
  // Stellt elternZeilen_ nach zeilen_ neu auf; nach jedem Neuaufbau und jedem Spleiss.
  void OrdneEltern();
  void SpleisseEltern(std::int32_t zeile, std::int32_t weg, std::int32_t dazu);
  void Beobachte(const ObjektRef& knoten);
  void Beobachte(const Baumdaten<>* baum, const ObjektRef& knoten);
  bool AufgeklapptIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  std::int32_t AnzahlIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  ObjektRef KindIn(const Baumdaten<>* baum, const ObjektRef& knoten, std::int32_t index);
  // Inline wie SchreibeHakenIn: nur TreeViewHaken.cpp ruft und definiert es, eingebettet in die
  // Weitergabe; die zweite Form schreibt das Ergebnis in `wert`, in den auch die Daten lesen.
  inline Baumdaten<>::Hakenwert LiesHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  inline void LiesHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten, Baumdaten<>::Hakenwert& wert);
  Baumdaten<>::Grund LiesSperreIn(const Baumdaten<>* baum, const ObjektRef& knoten);
  // Ob LiesSperreIn für irgendeinen Knoten einen Grund finden kann: nur mit eigenen Sperren oder
  // einem Schritt der Daten für sie. Ohne beide ruft das Lesen keinen fremden Code, das Ergebnis
  // gilt also, bis ein Rückruf die Daten oder die eigenen Sperren ändert.
  bool SperrenMoeglichIn(const Baumdaten<>* baum) const noexcept {
    return sperrenImmerLesen_ || !eigeneSperren_.empty() || (baum && baum->HatSperrStufe());
  }
  void LoeseAbo(const ObjektRef& knoten);
  void MeldeDeckel();
  void MerkeKontext();
  void AuswahlGeaendert(const Objektliste& hinzu, const Objektliste& weg);
  void Bewege(std::int32_t ziel, ModifierKeys tasten);
  void Fokussiere(std::int32_t index);
  void LoeseBewegung();
  std::uint8_t Vorgang(const std::vector<ObjektRef>& knoten, bool neu);
  std::uint8_t Fuehre(const std::vector<std::pair<ObjektRef, Baumdaten<>::Hakenwert>>& ausloeser, bool neu);
  std::uint8_t FuehreRegeln(CheckRegelArgs& args,
                            const std::vector<std::pair<ObjektRef, Baumdaten<>::Hakenwert>>& ausloeser,
                            bool neu);
  // `festStand`: alle Änderungen sind Knoten genau des Typs der festen Baumdaten, die die Ansicht
  // bei diesem Stand von Baum hatte.
  std::uint8_t Schreibe(Hakenaenderungen aenderungen, const std::vector<CheckRegelArgs::Sperrung>& sperren,
                        std::optional<std::uint32_t> festStand);
  std::uint8_t Zuruecknehmen(const Rueckgabe& rueck, const Hakenaenderungen& aenderungen,
                             std::exception_ptr fehler);
  std::uint8_t Verstoss(const std::string& text);
  void SchreibeHakenRoh(const ObjektRef& knoten, Baumdaten<>::Hakenwert wert);
  // Inline: nur TreeViewHaken.cpp ruft und definiert es, eingebettet in das Schreiben.
  inline void SchreibeHakenIn(const Baumdaten<>* baum, const ObjektRef& knoten, Baumdaten<>::Hakenwert wert);
  // Nach dem Schreiben eines Hakens: schrieben ihn die Daten, fällt der eigene Eintrag weg, sonst
  // hält die Ansicht den Wert selbst.
  void NachSchreiben(const ObjektRef& knoten, Baumdaten<>::Hakenwert wert, bool geschrieben) {
    if (geschrieben) {
      if (!eigeneHaken_.empty())
        eigeneHaken_.erase(knoten);
    } else {
      eigeneHaken_[knoten] = wert;
    }
  }
  bool MeldeSelbst(std::exception_ptr fehler);
  Ref<TreeViewItem> ContainerAn(std::int32_t index);
  [[noreturn]] void WirfIndex(std::int32_t index) const;

  std::vector<Zeile> zeilen_;
  // Je Zeile die Zeile ihres Elternknotens, -1 für eine Wurzel. Links auf dem letzten von einer
  // Million Kindern fände den Elter sonst erst nach einer Million Schritten rückwärts.
  std::vector<std::int32_t> elternZeilen_;
  // false, solange sich zeilen_ ändert (auch wenn ein Rückruf dabei wirft und OrdneEltern ausbleibt).
  bool elternGueltig_ = true;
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
  // Zählt die Wechsel von Baum: wer die Daten über viele Aufrufe hält, sieht so, ob sie noch gelten.
  std::uint32_t baumStand_ = 0;
  // Wie viele Knoten der letzte Vorgang an den Kästchen berührte (höchstens kMaxVorbereitet): mit
  // so viel Platz beginnt der nächste.
  static constexpr std::size_t kMaxVorbereitet = 1 << 24;
  std::size_t planGroesse_ = 0;
  bool historieVonAnfang_ = false;
  bool sperrenImmerLesen_ = false;
  bool weitergabeGeradlinig_ = false;
  bool meldungKopiert_ = false;
  bool ohneListenvorschau_ = false;
  bool ohneFesteWeitergabe_ = false;
  bool ohneFestesSchreiben_ = false;
  bool typJeKnoten_ = false;
  // Die Kinderlisten, die die Weitergabe des letzten Vorgangs der Reihe nach holte: je Liste ihre
  // Adresse, die ihres Felds und die ihrer ersten vier Kinder. Nur Adressen, nie gelesen: die
  // Weitergabe des nächsten Vorgangs fordert danach die Listen einige voraus an, solange sie
  // denselben Weg nimmt (eine falsche Adresse kostet nur Bandbreite).
  struct Listenvorschau {
    const void* liste;
    const void* feld;
    const void* erstes[4];
  };
  std::vector<Listenvorschau> listenvorschau_;

  std::int32_t phase_ = 0;
  std::int32_t verschachtelung_ = 0;
  bool verschachtelungGemeldet_ = false;
  std::optional<Knotentafel<ObjektRef>> elterncache_;
  bool elternGemeldet_ = false;
  std::optional<std::string> letzterVerstoss_;
  // Wie oft die Ansicht selbst etwas meldete: so trennt eine Runde ihre eigenen Meldungen von den
  // Fehlern der Regeln.
  std::int32_t eigeneMeldungen_ = 0;

  Ziehbeginn ziehstart_;
  Ablagemarke marke_;
  bool zieherAngemeldet_ = false;
  std::weak_ptr<ZiehVorgang> ziehen_;
};

std::string Druckform(const TreeView::Zeile& z);

extern template class VelmorProperty<BaumdatenRef>;
extern template class Wertspeicher<BaumdatenRef>;

}  // namespace velmor::ui
