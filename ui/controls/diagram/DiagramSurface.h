#pragma once

// Die Fläche eines Diagramms: besitzt die Knoten- und Kantensammlung, die Auswahl und den
// Zwischenspeicher der Kantenwege mit den Spurversätzen paralleler Kanten; ihre Zeichenebene
// (DiagrammFlaeche) zeigt sie. Vorlage, Ansichtsoperationen, Elementquellen und Eingabe baut die
// Fläche später aus; hier steht, was Sammlungen, Wege und Zeichenebene von ihr brauchen.
//
// Wege werden träge berechnet: beim ersten Bedarf nach dem Veralten werden alle Spurversätze neu
// bestimmt und danach jede Kante einzeln, wenn sie gefragt wird. Veralten lassen ihn Änderungen an
// besessenen Kanten und Knoten, Einfügen und Entfernen, und jedes Messen der Zeichenebene.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/diagram/DiagramCollections.h"
#include "ui/controls/diagram/Kantenweg.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/Control.h"

namespace velmor::ui {

class DiagrammFlaeche;
class PointerWheelEventArgs;

class DiagramSurface : public Control {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<double>* ZoomProperty;

  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 4;
  static constexpr std::size_t kHoechstensHindernisse = 120;
  static constexpr double kSuchrand = 300;

  DiagramSurface();
  ~DiagramSurface() override;

  double Zoom() const { return GetValue(ZoomProperty); }
  void SetZoom(double w) { SetValue(ZoomProperty, w); }

  DiagramNodeCollection& Nodes() noexcept { return *knoten_; }
  const DiagramNodeCollection& Nodes() const noexcept { return *knoten_; }
  DiagramEdgeCollection& Edges() noexcept { return *kanten_; }
  const DiagramEdgeCollection& Edges() const noexcept { return *kanten_; }

  base::Abonnierbar<DiagramSurface&, const EventArgs&>& SelectionChanged() noexcept {
    return auswahlGeaendert_;
  }
  base::Abonnierbar<DiagramSurface&, const EventArgs&>& ViewChanged() noexcept { return ansichtGeaendert_; }

  // ---- Schreibschutz ----
  // Scheitert mit der deutschen Meldung, wenn die Sammlung aus einer Quelle stammt und die Fläche
  // sie nicht gerade selbst neu aufbaut.
  void PruefeSchreibbar(bool knoten) const;
  // Ob für Knoten oder Kanten eine Quelle gesetzt ist. Bis die Elementquellen kommen, setzt es nur
  // SetzeQuelle.
  bool HatQuelle(bool knoten) const noexcept { return knoten ? knotenQuelle_ : kantenQuelle_; }
  void SetzeQuelle(bool knoten, bool gesetzt) noexcept { (knoten ? knotenQuelle_ : kantenQuelle_) = gesetzt; }
  // Solange der Neuaufbau läuft, gilt der Schreibschutz nicht.
  bool BautNeu() const noexcept { return neuaufbau_; }
  void SetzeNeuaufbau(bool w) noexcept { neuaufbau_ = w; }

  // ---- Wege ----
  // Zeichenbar: die Kante gehört hierher, Quelle und Ziel sind gesetzt und gehören auch hierher.
  bool Zeichenbar(const DiagramEdge& kante) const;
  // Füllt `weg` (erst geleert) mit dem Weg der Kante; nicht zeichenbare Kanten haben keinen.
  void Weg(const DiagramEdge& kante, Kantenweg::Punkte& weg);
  void VeralteWege() noexcept { wegeGueltig_ = false; }
  bool WegeGueltig() const noexcept { return wegeGueltig_; }
  // Der Spurversatz, den die letzte Berechnung der Kante gab (0 ohne Eintrag).
  double Versatz(const DiagramEdge& kante) const;
  // Trifft der Weltpunkt die Linie der Kante (halbe Dicke plus vier Bildschirmeinheiten)?
  bool Trifft(const DiagramEdge& kante, Kantenweg::Punkte& weg, graphics::Point welt);
  // Das Rechteck um alle WorldRect; (0, 0, 0, 0) ohne Knoten.
  graphics::Rect Huelle() const;
  // Zählt die Umwegsuchen (für Benchmarks und Tests des Zwischenspeichers).
  std::uint64_t Umwegsuchen() const noexcept { return umwegsuchen_; }

  // ---- Auswahl ----
  const std::vector<Ref<DiagramNode>>& AusgewaehlteKnoten() const noexcept { return auswahlKnoten_; }
  const std::vector<Ref<DiagramEdge>>& AusgewaehlteKanten() const noexcept { return auswahlKanten_; }
  // Ersetzt die Auswahl; gleich in gleicher Reihenfolge ändert nichts, sonst einmal SelectionChanged.
  void Setze(std::vector<Ref<DiagramNode>> knoten, std::vector<Ref<DiagramEdge>> kanten);
  void AusAuswahl(const DiagramNode& knoten);
  void AusAuswahl(const DiagramEdge& kante);

  // ---- Zeichenebene ----
  const Ref<DiagrammFlaeche>& Flaeche() const noexcept { return flaeche_; }
  // Nimmt die Zeichenebene einer neuen Vorlage; eine frühere wird vorher gelöst.
  void NimmFlaeche(Ref<DiagrammFlaeche> neu);
  // Vom Anordnen der Zeichenebene: die Ansicht kann sich geändert haben.
  void AnsichtGeaendert();
  // Das Rad über der Zeichenebene. Bis die Eingabe der Fläche kommt, nur über den Haken.
  void Rad(PointerWheelEventArgs& args);
  static std::function<void(DiagramSurface&, PointerWheelEventArgs&)>& RadHaken();

 private:
  friend class DiagramNodeCollection;
  friend class DiagramEdgeCollection;
  static void Einrichten();

  void Versaetze();
  void Weiche(const DiagramEdge& kante, Kantenweg::Punkte& weg, const graphics::Rect& a,
              const graphics::Rect& b);

  std::unique_ptr<DiagramNodeCollection> knoten_;
  std::unique_ptr<DiagramEdgeCollection> kanten_;
  Ref<DiagrammFlaeche> flaeche_;
  std::vector<Ref<DiagramNode>> auswahlKnoten_;
  std::vector<Ref<DiagramEdge>> auswahlKanten_;
  std::unordered_map<const DiagramEdge*, Kantenweg::Punkte> wege_;
  std::unordered_map<const DiagramEdge*, double> versaetze_;
  bool wegeGueltig_ = false;
  bool knotenQuelle_ = false;
  bool kantenQuelle_ = false;
  bool neuaufbau_ = false;
  std::uint64_t umwegsuchen_ = 0;
  std::vector<graphics::Rect> hindernisse_;
  std::vector<std::pair<double, graphics::Rect>> sortiert_;
  Kantenweg::Punkte umweg_;
  base::Ereignis<DiagramSurface&, const EventArgs&> auswahlGeaendert_;
  base::Ereignis<DiagramSurface&, const EventArgs&> ansichtGeaendert_;
};

}  // namespace velmor::ui
