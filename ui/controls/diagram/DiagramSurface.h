#pragma once

// Die Fläche eines Diagramms: besitzt die Knoten- und Kantensammlung, die Auswahl und den
// Zwischenspeicher der Kantenwege mit den Spurversätzen paralleler Kanten; ihre Zeichenebene
// (DiagrammFlaeche, Teil "PART_Flaeche" der Vorlage) zeigt sie in einer Rollansicht. Koordinaten:
// die der Fläche selbst (Zeigerlagen), die der Zeichenebene und die Welteinheiten des Diagramms.
//
// Die Auswahl sind zwei geordnete Listen; jede öffentliche Operation baut neue Listen und ruft
// Setze, das nur bei einer Änderung (auch nur der Reihenfolge) einmal SelectionChanged meldet.
// Zugehörigkeit prüfen alle Wege über Streumengen, damit grosse Auswahlen linear bleiben. Nur der
// Auswahlrahmen ändert die Liste an Ort und Stelle (Rahmenauswahl.h), solange seit seinem letzten
// Schritt weder Knoten noch Auswahl wechselten; Liste und Meldung gleichen dann denen von Setze.
//
// Elementquellen: mit NodesSource oder EdgesSource baut die Fläche ihre Sammlungen selbst, nach
// Identität der Elemente; jede Änderungsmeldung der Quelle baut vollständig neu ab.
//
// Eingabe (Klassenhandler, in DiagramSurfaceEingabe.cpp): Verschieben mit der mittleren Taste oder
// Leertaste, Auswahlrahmen, Ziehen mit Rasterfang, Tasten für Zoom, Schubsen und Sprung.
//
// Wege werden träge berechnet: beim ersten Bedarf nach dem Veralten werden alle Spurversätze neu
// bestimmt und danach jede Kante einzeln, wenn sie gefragt wird. Veralten lassen ihn Änderungen an
// besessenen Kanten und Knoten, Einfügen und Entfernen, und jedes Messen der Zeichenebene. Die Kästen
// der Knoten (für die Hindernisse) und der Kanten (für den Zuschnitt beim Zeichnen) halten eigene
// Speicher, die die Stände von Knoten und Kanten prüfen.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/diagram/DiagramCollections.h"
#include "ui/controls/diagram/Kantenweg.h"
#include "ui/controls/diagram/Rahmenauswahl.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"
#include "ui/core/DataTemplate.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class DiagrammFlaeche;
class KeyEventArgs;
class PointerEventArgs;
class PointerWheelEventArgs;
class ScrollViewer;

class DiagramSurface : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* ZoomProperty;
  static inline const VelmorProperty<ObjektRef>* NodesSourceProperty;
  static inline const VelmorProperty<ObjektRef>* EdgesSourceProperty;
  static inline const VelmorProperty<DataTemplateRef>* NodeTemplateProperty;
  static inline const VelmorProperty<bool>* CanMoveNodesProperty;
  static inline const VelmorProperty<double>* GridSizeProperty;

  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 4;
  static constexpr std::size_t kHoechstensHindernisse = 120;
  static constexpr double kSuchrand = 300;
  // Höchstens so viele Elemente nimmt ein Neuaufbau aus NodesSource, so viele Paare aus EdgesSource.
  static constexpr std::size_t kHoechstensQuellknoten = 100000;
  static constexpr std::size_t kHoechstensQuellkanten = 200000;
  // Ab so vielen Einheiten (Manhattan) beginnen Rahmen und Ziehen.
  static constexpr double kSchwelle = 3;

  // Die Fabrik des Barrierefreiheitspeers (DiagramSurfaceAutomationPeer liegt über dieser Bibliothek).
  using Peerbauer = std::function<Ref<AutomationPeer>(DiagramSurface&)>;
  static Peerbauer& PeerHaken();

  DiagramSurface();
  ~DiagramSurface() override;

  double Zoom() const { return GetValue(ZoomProperty); }
  void SetZoom(double w) { SetValue(ZoomProperty, w); }
  ObjektRef NodesSource() const { return GetValue(NodesSourceProperty); }
  void SetNodesSource(const ObjektRef& w) { SetValue(NodesSourceProperty, w); }
  ObjektRef EdgesSource() const { return GetValue(EdgesSourceProperty); }
  void SetEdgesSource(const ObjektRef& w) { SetValue(EdgesSourceProperty, w); }
  DataTemplateRef NodeTemplate() const { return GetValue(NodeTemplateProperty); }
  void SetNodeTemplate(const DataTemplateRef& w) { SetValue(NodeTemplateProperty, w); }
  bool CanMoveNodes() const { return GetValue(CanMoveNodesProperty); }
  void SetCanMoveNodes(bool w) { SetValue(CanMoveNodesProperty, w); }
  double GridSize() const { return GetValue(GridSizeProperty); }
  void SetGridSize(double w) { SetValue(GridSizeProperty, w); }

  // Der Versatz der Zeichenebene; (0, 0) ohne sie, Setzen ohne sie tut nichts.
  graphics::Point ScrollOffset() const;
  void SetScrollOffset(graphics::Point versatz);
  // Das sichtbare Weltrechteck; leer ohne Zeichenebene.
  graphics::Rect VisibleWorldRect() const;

  // ---- Ansicht ----
  // Zoomt so, dass der Weltpunkt unter `punkt` (Flächenkoordinaten) dort bleibt.
  void ZoomAt(double zoom, graphics::Point punkt);
  void CenterOn(double weltX, double weltY);
  // Rollt am wenigsten, bis der Knoten mit dem Innenabstand als Rand sichtbar ist.
  void ScrollIntoView(const Ref<DiagramNode>& node);
  graphics::Point ViewToWorld(graphics::Point punkt) const;
  // Flächen- in Ebenenkoordinaten und die Matrix von der Ebene zurück in die Fläche.
  graphics::Point MirZuFlaeche(graphics::Point punkt) const;
  graphics::Matrix FlaecheZuMir() const;
  graphics::Point Mitte() const;
  static graphics::Point Mitte(const DiagramNode& knoten);

  // ---- Elementquellen ----
  // Nur aus Code: die Lage neuer Knoten, die Schlüssel von Quelle und Ziel einer Kante (Elemente
  // der Knotenquelle) und ihre Beschriftung. Ohne Lage stehen neue Knoten bei (0, 0), ohne beide
  // Schlüssel entsteht keine Kante.
  using Lagewahl = std::function<graphics::Point(const ObjektRef&)>;
  using Schluesselwahl = std::function<ObjektRef(const ObjektRef&)>;
  using Beschriftungswahl = std::function<std::string(const ObjektRef&)>;
  void SetzeLagewahl(Lagewahl wahl) { lagewahl_ = std::move(wahl); }
  void SetzeKantenschluessel(Schluesselwahl quelle, Schluesselwahl ziel) {
    quellwahl_ = std::move(quelle);
    zielwahl_ = std::move(ziel);
  }
  void SetzeBeschriftungswahl(Beschriftungswahl wahl) { beschriftungswahl_ = std::move(wahl); }
  // Der Knoten, der aus einem Element der Knotenquelle entstand, oder keiner.
  Ref<DiagramNode> KnotenFuer(const VelmorObject* element) const;
  void GleicheKnotenAb();
  void GleicheKantenAb();
  // Führt die Tat als Neuaufbau aus (der Schreibschutz der Quellen ruht) und stellt den Merker danach
  // wieder her, auch wenn sie scheitert.
  void Erzeuge(const std::function<void()>& tat);

  DiagramNodeCollection& Nodes() noexcept { return *knoten_; }
  const DiagramNodeCollection& Nodes() const noexcept { return *knoten_; }
  DiagramEdgeCollection& Edges() noexcept { return *kanten_; }
  const DiagramEdgeCollection& Edges() const noexcept { return *kanten_; }

  base::Abonnierbar<DiagramSurface&, const EventArgs&>& SelectionChanged() noexcept {
    return auswahlGeaendert_;
  }
  base::Abonnierbar<DiagramSurface&, const EventArgs&>& ViewChanged() noexcept { return ansichtGeaendert_; }
  base::Abonnierbar<DiagramSurface&, const DiagramNodesMovedEventArgs&>& NodesMoved() noexcept {
    return verschoben_;
  }

  // ---- Schreibschutz ----
  // Scheitert mit der deutschen Meldung, wenn die Sammlung aus einer Quelle stammt und die Fläche
  // sie nicht gerade selbst neu aufbaut.
  void PruefeSchreibbar(bool knoten) const;
  // Solange der Neuaufbau läuft, gilt der Schreibschutz nicht.
  bool BautNeu() const noexcept { return neuaufbau_; }

  // ---- Wege ----
  // Zeichenbar: die Kante gehört hierher, Quelle und Ziel sind gesetzt und gehören auch hierher.
  bool Zeichenbar(const DiagramEdge& kante) const;
  // Füllt `weg` (erst geleert) mit dem Weg der Kante; nicht zeichenbare Kanten haben keinen.
  void Weg(const DiagramEdge& kante, Kantenweg::Punkte& weg);
  void VeralteWege() noexcept {
    wegeGueltig_ = false;
    bewegteKnoten_.clear();
    bewegteFlaechen_.clear();
  }
  // Ein Knoten dieser Fläche liegt jetzt in `neu` statt in `alt` (Weltkoordinaten): veralten nur
  // die Wege, die an ihm hängen oder deren Suchbereich eines der Rechtecke berührt; die übrigen
  // kämen neu berechnet genauso heraus.
  void KnotenVerschoben(const DiagramNode& knoten, const graphics::Rect& alt, const graphics::Rect& neu);
  // Beim Messen der Zeichenebene: eingeklappte Knoten ändern ihren Bedarf ohne Meldung, mit ihnen
  // veralten alle Wege.
  void PruefeWegeBeimMessen();
  // Zählt jedes Einfügen und Entfernen von Knoten und Kanten und jede Änderung einer besessenen Kante;
  // wer aus den Sammlungen ableitet (die Peers), erkennt daran, ob er neu ableiten muss.
  std::uint64_t Bestandsstand() const noexcept { return bestandsstand_; }
  // Die Knotensammlung nahm einen Knoten auf oder gab ihn ab; die Kantensammlung eine Kante, oder
  // eine besessene Kante änderte sich: die Wege veralten, Kästen und Bestandsstand rücken vor.
  void KnotenbestandGeaendert() noexcept {
    KnotenGeaendert();
    VeralteWege();
    ++bestandsstand_;
  }
  void KantenbestandGeaendert() noexcept {
    KantenGeaendert();
    VeralteWege();
    ++bestandsstand_;
  }
  // Falsch, solange ein gespeicherter Weg veraltet sein kann (auch nach einer Verschiebung).
  bool WegeGueltig() const noexcept { return wegeGueltig_ && bewegteKnoten_.empty(); }
  // Der Spurversatz, den die letzte Berechnung der Kante gab (0 ohne Eintrag).
  double Versatz(const DiagramEdge& kante) const;
  // Trifft der Weltpunkt die Linie der Kante (halbe Dicke plus vier Bildschirmeinheiten)?
  bool Trifft(const DiagramEdge& kante, Kantenweg::Punkte& weg, graphics::Point welt);
  // Die oberste Kante unter einem Punkt in Flächenkoordinaten, oder keine.
  Ref<DiagramEdge> EdgeAt(graphics::Point punkt);
  // Der erste Knoten dieser Fläche auf dem Weg vom Element hinauf zur Fläche, oder keiner.
  Ref<DiagramNode> KnotenVon(const Visual* element) const;
  static double Abstand(graphics::Point p, graphics::Point a, graphics::Point b);
  // Das Rechteck um alle WorldRect; (0, 0, 0, 0) ohne Knoten.
  graphics::Rect Huelle() const;
  // Zählt die Umwegsuchen (für Benchmarks und Tests des Zwischenspeichers).
  std::uint64_t Umwegsuchen() const noexcept { return umwegsuchen_; }
  // Lage, Grösse oder Sichtbarkeit eines besessenen Knotens oder die Knotensammlung änderten sich:
  // ein laufender Auswahlrahmen liest die Rechtecke beim nächsten Schritt neu.
  void KnotenGeaendert() noexcept { ++knotenStand_; }
  // Eine Eigenschaft einer besessenen Kante oder die Kantensammlung änderte sich.
  void KantenGeaendert() noexcept { ++kantenStand_; }
  // Je Kante in Sammlungsreihenfolge, ob sie zeichenbar ist, und der Kasten um ihre beiden Knoten mit
  // dem Rand 3 × Thickness + 8, in dem ihre Linie samt Pfeil liegt. Gilt, bis sich Knoten oder Kanten
  // ändern; hängt eine Kante an einem eingeklappten Knoten, rechnet `Kasten` ihn jedes Mal neu.
  struct Kantenkasten {
    double X0, Y0, X1, Y1;
    bool Zeichenbar;
    bool Lebend;
  };
  const std::vector<Kantenkasten>& Kantenkaesten();
  Kantenkasten Kasten(std::size_t kante);

  // ---- Auswahl ----
  const std::vector<Ref<DiagramNode>>& AusgewaehlteKnoten() const noexcept { return auswahlKnoten_; }
  const std::vector<Ref<DiagramEdge>>& AusgewaehlteKanten() const noexcept { return auswahlKanten_; }
  // Ersetzt die Auswahl; gleich in gleicher Reihenfolge ändert nichts, sonst einmal SelectionChanged.
  void Setze(std::vector<Ref<DiagramNode>> knoten, std::vector<Ref<DiagramEdge>> kanten);
  // Nimmt die Knoten dieser Fläche aus der Folge (andere, leere und doppelte fallen weg), mit
  // `add` hinter die bisherige Auswahl; ohne `add` fällt auch die Kantenauswahl.
  void SelectNodes(std::span<const Ref<DiagramNode>> nodes, bool add);
  void SelectAll();
  void ClearSelection();
  void AusAuswahl(const DiagramNode& knoten);
  void AusAuswahl(const DiagramEdge& kante);

  // ---- Zeichenebene ----
  const Ref<DiagrammFlaeche>& Flaeche() const noexcept { return flaeche_; }
  const Ref<ScrollViewer>& Bildlauf() const noexcept { return bildlauf_; }
  // Nimmt die Zeichenebene einer neuen Vorlage; eine frühere wird vorher gelöst.
  void NimmFlaeche(Ref<DiagrammFlaeche> neu);
  // Vom Anordnen der Zeichenebene: meldet ViewChanged.
  void MeldeAnsicht();
  // Das Rad über der Zeichenebene: Strg+Rad zoomt um den Zeiger.
  void Rad(PointerWheelEventArgs& args);
  // Meldet NodesMoved für die Einträge, deren Knoten nicht mehr an der gemerkten Lage steht.
  void Melde(const std::vector<DiagramNodesMovedEventArgs::Move>& abzug);
  // Wählt den nächsten Knoten in Richtung (dx, dy) (Kegel von 90 Grad) und rollt ihn in Sicht.
  void Springe(int dx, int dy);

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  friend class DiagramNodeCollection;
  friend class DiagramEdgeCollection;
  static void Einrichten();
  static void RichteEingabeEin(const Typ* typ);

  void QuelleGeaendert(bool knoten, const ObjektRef& alt, const ObjektRef& neu);
  void VorlageGeaendert(const DataTemplateRef& neu);

  // Eingabe
  static void TasteRunter(VelmorObject& s, KeyEventArgs& e);
  static void ZiehTaste(VelmorObject& s, KeyEventArgs& e);
  static void AuswahlTaste(VelmorObject& s, KeyEventArgs& e);
  static void TasteHoch(VelmorObject& s, KeyEventArgs& e);
  static void Gedrueckt(VelmorObject& s, PointerEventArgs& e);
  static void AuswahlDruck(VelmorObject& s, PointerEventArgs& e);
  static void Bewegt(VelmorObject& s, PointerEventArgs& e);
  static void ZugBewegt(VelmorObject& s, PointerEventArgs& e);
  static void RahmenZiehen(VelmorObject& s, PointerEventArgs& e);
  static void Losgelassen(VelmorObject& s, PointerEventArgs& e);
  static void ZugEnde(VelmorObject& s, PointerEventArgs& e);
  static void RahmenLoslassen(VelmorObject& s, PointerEventArgs& e);
  static void SchwenkStopp(VelmorObject& s, PointerEventArgs& e);
  static void ZugVerloren(VelmorObject& s, PointerEventArgs& e);
  static void RahmenVerloren(VelmorObject& s, PointerEventArgs& e);
  void ZugBeginnt(const PointerEventArgs& e, const Ref<DiagramNode>& knoten);
  void ZugAbbrechen();
  void RahmenEnde();
  void Rahmenschritt(const Rahmenauswahl::Grenzen& g);
  void BaueRahmen();
  void SetzeRahmenVoll();
  bool Fange(std::uint32_t zeiger);
  void GibFrei(std::uint32_t zeiger);

  void Versaetze();
  void Weiche(const DiagramEdge& kante, Kantenweg::Punkte& weg, const graphics::Rect& a,
              const graphics::Rect& b);

  std::unique_ptr<DiagramNodeCollection> knoten_;
  std::unique_ptr<DiagramEdgeCollection> kanten_;
  Ref<DiagrammFlaeche> flaeche_;
  Ref<ScrollViewer> bildlauf_;
  std::vector<Ref<DiagramNode>> auswahlKnoten_;
  std::vector<Ref<DiagramEdge>> auswahlKanten_;
  std::unordered_map<const DiagramEdge*, Kantenweg::Punkte> wege_;
  std::unordered_map<const DiagramEdge*, double> versaetze_;
  bool wegeGueltig_ = false;
  // Seit der letzten Berechnung verschobene Knoten und ihre alten und neuen Kästen.
  std::unordered_set<const DiagramNode*> bewegteKnoten_;
  std::vector<graphics::Rect> bewegteFlaechen_;
  void NimmBewegteWegeZurueck();
  std::uint64_t bestandsstand_ = 0;
  bool neuaufbau_ = false;

  // Elementquellen: Element (nach Identität) zu Knoten oder Kante; das Element wird mitgehalten.
  struct Quellknoten {
    ObjektRef Element;
    Ref<DiagramNode> Knoten;
  };
  struct Quellkante {
    ObjektRef Element;
    Ref<DiagramEdge> Kante;
  };
  std::unordered_map<const VelmorObject*, Quellknoten> knotenVon_;
  std::unordered_map<const VelmorObject*, Quellkante> kanteVon_;
  base::Abonnement knotenAbo_;
  base::Abonnement kantenAbo_;
  Lagewahl lagewahl_;
  Schluesselwahl quellwahl_;
  Schluesselwahl zielwahl_;
  Beschriftungswahl beschriftungswahl_;

  // Gesten, je nach Zeiger.
  using Abzug = std::vector<DiagramNodesMovedEventArgs::Move>;
  bool leertaste_ = false;
  struct {
    bool aktiv = false;
    std::uint32_t zeiger = 0;
    graphics::Point start{};
    graphics::Point versatz{};
  } schwenk_;
  struct {
    bool aktiv = false;
    std::uint32_t zeiger = 0;
    graphics::Point start{};
    graphics::Point jetzt{};
    bool dazu = false;
    bool begonnen = false;
    std::vector<Ref<DiagramNode>> knoten;
    std::vector<Ref<DiagramEdge>> kanten;
    // Schrittweise: die Basis (mit Strg die Auswahl beim Druck, soweit noch hier), wer im Rahmen liegt,
    // dessen Sammlungsstellen aufsteigend, und die Stände, zu denen das alles galt.
    std::vector<Ref<DiagramNode>> basis;
    Rahmenauswahl index;
    std::vector<std::uint32_t> teil;
    std::vector<std::uint32_t> rein;
    std::vector<std::uint32_t> raus;
    std::uint64_t knotenStand = 0;
    std::uint64_t auswahlStand = 0;
  } rahmen_;
  struct {
    bool aktiv = false;
    std::uint32_t zeiger = 0;
    graphics::Point start{};
    bool bewegt = false;
    Ref<DiagramNode> anker;
    Abzug abzug;
  } zug_;
  std::uint64_t umwegsuchen_ = 0;
  // Zählen jede Änderung der Knoten (siehe KnotenGeaendert) und jede wirksame Änderung der Auswahl.
  std::uint64_t knotenStand_ = 1;
  std::uint64_t kantenStand_ = 1;
  std::uint64_t auswahlStand_ = 1;
  struct Knotenkasten {
    const DiagramNode* Knoten;
    graphics::Rect Rechteck;
    bool Lebend;
  };
  std::vector<Knotenkasten> kaesten_;
  std::uint64_t kaestenStand_ = 0;
  std::vector<Kantenkasten> kantenkaesten_;
  std::uint64_t kantenkaestenKnoten_ = 0;
  std::uint64_t kantenkaestenKanten_ = 0;
  std::vector<graphics::Rect> hindernisse_;
  std::vector<std::pair<double, graphics::Rect>> sortiert_;
  Kantenweg::Punkte umweg_;
  base::Ereignis<DiagramSurface&, const EventArgs&> auswahlGeaendert_;
  base::Ereignis<DiagramSurface&, const EventArgs&> ansichtGeaendert_;
  base::Ereignis<DiagramSurface&, const DiagramNodesMovedEventArgs&> verschoben_;
};

}  // namespace velmor::ui
