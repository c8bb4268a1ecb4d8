#pragma once

// Der Bildlaufbereich zeigt ein Inhaltselement durch ein Sichtfeld und verschiebt es um einen
// Versatz. Gewöhnlicher Inhalt wird auf den rollbaren Achsen unbegrenzt gemessen, in voller Grösse
// angeordnet und um den negativen Versatz verschoben; Inhalt, der selbst rollt (IScrollInhalt:
// virtualisierte Listen, die Editoransicht, die Zeilen des Datengitters), bekommt das Sichtfeld und
// seinen eigenen Versatz. Gerollt wird mit dem Rad (48 Einheiten je Raste), den zwei Leisten, auf
// Wunsch von Nachfahren (RequestBringIntoView, an äussere Bereiche weitergereicht), durch Aufrufe
// und mit dem Finger samt Gleiten auf dem Bildtakt.
//
// Kein Steuerelement und ohne Vorlage: seine Kinder sind der Inhalt und höchstens zwei Leisten,
// angelegt beim ersten Bedarf über die Naht in Bildlaufleisten.h, danach nur noch zusammengeklappt.
// Die Leisten liegen über dem Inhalt; das Sichtfeld wird von ihnen nicht kleiner.
//
// Finger: verfolgt → schiebend (nach mehr als 8 Einheiten in eine Richtung, in die er rollen kann,
// mit Fang) → gleitend (nach schnellem Loslassen, auf dem Bildtakt mit Abfall e^(−4 t)) → ruhig.
// Verschachtelt nimmt der innerste Bereich, der sich bewegen kann, den Finger; die Gesten fragen
// über Gesten::RollHaken, ob ein Finger einem Bereich gehört.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "graphics/Rect.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/GeteilteArgumente.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Layouttypen.h"

namespace velmor::ui {

class AutomationPeer;
class EingabeVerwaltung;
class IVerwerfbar;

// Inhalt, der selbst rollt. Der Bereich schreibt nur Versätze, die er schon auf 0 … Ausdehnung −
// Sichtfeld geklemmt hat; wer es implementiert, klemmt trotzdem, ordnet sich neu und zeigt den Teil
// ab dem Versatz.
class IScrollInhalt {
 public:
  virtual ~IScrollInhalt() = default;
  virtual graphics::Size ExtentSize() const = 0;
  virtual graphics::Point Offset() const = 0;
  virtual void SetOffset(graphics::Point versatz) = 0;
};

class ScrollChangedEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;

  double HorizontalOffset = 0, VerticalOffset = 0;
  double ExtentWidth = 0, ExtentHeight = 0;
  double ViewportWidth = 0, ViewportHeight = 0;
  double HorizontalChange = 0, VerticalChange = 0;
  double ExtentWidthChange = 0, ExtentHeightChange = 0;
  double ViewportWidthChange = 0, ViewportHeightChange = 0;
};

class ScrollViewer : public FrameworkElement, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr double kRaste = 48;                   // Einheiten je Raste des Rads
  static constexpr std::int32_t kMaxWeiterleitung = 24;  // verschachtelte Weiterleitungen je Thread
  static constexpr double kSchwelle = 8;                 // Einheiten, ab denen ein Finger schiebt
  static constexpr double kMaxGeschwindigkeit = 20000;
  static constexpr double kMinGeschwindigkeit = 20;  // darunter gleitet nichts
  static constexpr std::int64_t kRuhe = 100;         // ms ohne Probe, nach denen nichts gleitet
  static constexpr double kMaxTaktschritt = 0.1;     // s je Takt
  static constexpr std::int32_t kLeereTakte = 16;    // der 17. Takt ohne Zeit beendet das Gleiten

  static inline const VelmorProperty<ScrollBarVisibility>* HorizontalScrollBarVisibilityProperty;
  static inline const VelmorProperty<ScrollBarVisibility>* VerticalScrollBarVisibilityProperty;
  static inline const RoutedEvent<ScrollChangedEventArgs>* ScrollChangedEvent;

  // Der Peer kommt aus der Barrierefreiheit über dieser Bibliothek; bis sie den Haken setzt, gilt
  // der Peer der Elementbasis.
  using Peerbauer = std::function<Ref<AutomationPeer>(ScrollViewer&)>;
  static Peerbauer& PeerHaken();

  ScrollViewer();
  ~ScrollViewer() override;

  ScrollBarVisibility HorizontalScrollBarVisibility() const {
    return GetValue(HorizontalScrollBarVisibilityProperty);
  }
  void SetHorizontalScrollBarVisibility(ScrollBarVisibility w) {
    SetValue(HorizontalScrollBarVisibilityProperty, w);
  }
  ScrollBarVisibility VerticalScrollBarVisibility() const {
    return GetValue(VerticalScrollBarVisibilityProperty);
  }
  void SetVerticalScrollBarVisibility(ScrollBarVisibility w) {
    SetValue(VerticalScrollBarVisibilityProperty, w);
  }

  Ref<UIElement> Content() const { return inhalt_; }
  // Setzt den eigenen Versatz auf (0, 0); dasselbe Element noch einmal ändert nichts.
  void SetContent(const Ref<UIElement>& inhalt);

  // Bei selbst rollendem Inhalt dessen Versatz (nicht endlich oder negativ als 0), sonst der eigene.
  graphics::Point Offset() const;
  graphics::Size Extent() const noexcept { return {ausdehnungB_, ausdehnungH_}; }
  graphics::Size Viewport() const noexcept { return {sichtB_, sichtH_}; }

  // NaN lässt die Achse stehen; sonst geklemmt auf 0 … max(0, Ausdehnung − Sichtfeld).
  void ScrolleZu(double x, double y);
  void ScrolleUm(double dx, double dy);
  // Ein Rechteck in Inhaltskoordinaten; ist es grösser als das Sichtfeld, zeigt es seine linke
  // bzw. obere Kante.
  void ScrollIntoView(double x, double y, double breite, double hoehe);

  // Die Leisten, sobald sie gebraucht wurden.
  const Ref<UIElement>& VertikaleLeiste() const noexcept { return senkrecht_; }
  const Ref<UIElement>& HorizontaleLeiste() const noexcept { return waagrecht_; }

  // Die Fragen der Gesten: verfolgt den Finger des Ereignisses und hat ihn gefangen oder kann sich
  // um seinen Weg vom Druckpunkt bewegen; verfolgt und fängt diesen Finger.
  bool SchiebtOderFaengt(const PointerEventArgs& e) const;
  bool SchiebtFinger(std::uint32_t zeiger) const noexcept;

  // Ein Schritt des Gleitens; true, solange weitere Takte gebraucht werden.
  bool Takt(std::int64_t zeit) override;

  // Der Fingerzustand, lesbar für Prüfungen.
  bool Verfolgt() const noexcept { return verfolgt_; }
  bool Gefangen() const noexcept { return gefangen_; }
  bool Gleitet() const noexcept { return gleitet_; }
  graphics::Point Geschwindigkeit() const noexcept { return {vx_, vy_}; }

 protected:
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  Ref<AutomationPeer> OnCreateAutomationPeer() override;

 private:
  static void Einrichten();
  static void Rad(VelmorObject& sender, PointerWheelEventArgs& e);
  static void InSicht(VelmorObject& sender, RequestBringIntoViewEventArgs& e);
  static void Druck(VelmorObject& sender, PointerEventArgs& e);
  static void Bewegung(VelmorObject& sender, PointerEventArgs& e);
  static void Loslassen(VelmorObject& sender, PointerEventArgs& e);
  static void FangVerloren(VelmorObject& sender, PointerEventArgs& e);

  IScrollInhalt* Selbstrollend() const noexcept;
  graphics::Point Klemme(double x, double y, graphics::Point aktuell) const noexcept;
  void FuehreLeisten(double breite, double hoehe);
  Ref<UIElement> NeueLeiste(Orientation richtung);
  void MeldeAenderung();
  bool KannBewegen(double dx, double dy) const;
  bool AufLeiste(const Ref<VelmorObject>& quelle) const;
  void BeendeGleiten() noexcept;

  Ref<UIElement> inhalt_;
  double eigenX_ = 0, eigenY_ = 0;
  double sichtB_ = 0, sichtH_ = 0;
  double ausdehnungB_ = 0, ausdehnungH_ = 0;
  double angeordnetX_ = 0, angeordnetY_ = 0;
  std::optional<graphics::Size> beschnitt_;
  Ref<UIElement> senkrecht_, waagrecht_;
  std::unique_ptr<IVerwerfbar> aboSenkrecht_, aboWaagrecht_;
  bool leistenSchreiben_ = false;
  double gemeldet_[6] = {0, 0, 0, 0, 0, 0};
  GeteilteArgumente<ScrollChangedEventArgs> argumente_;

  // Finger und Gleiten.
  bool verfolgt_ = false;
  std::uint32_t finger_ = 0;
  bool gefangen_ = false;
  double startX_ = 0, startY_ = 0;
  double startVersatzX_ = 0, startVersatzY_ = 0;
  double probeX_ = 0, probeY_ = 0;
  std::int64_t probeZeit_ = 0;
  double vx_ = 0, vy_ = 0;
  bool gleitet_ = false;
  EingabeVerwaltung* taktVerwaltung_ = nullptr;  // nur verglichen, nie gerufen
  std::optional<std::int64_t> letzterTakt_;
  std::int32_t leereTakte_ = 0;
};

}  // namespace velmor::ui
