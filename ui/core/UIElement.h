#pragma once

// Ein Visual, das an Routed Events teilnimmt: die Handler je Element, das Auslösen entlang der
// Route und die Kinder des visuellen Baums als Vererbungskinder. Layout, Eingabe und Fokus kommen
// hier hinzu, sobald es sie gibt.
//
// Auslösen. Die Route entsteht aus den Routeneltern (RoutenEltern) und enthält nur Elemente;
// andere Visuals dazwischen werden übersprungen. Je Element laufen erst die Klassenhandler (für
// die eigene Klasse, dann für jede Basis, je Klasse in Registrierungsreihenfolge), dann die Handler
// des Elements. Handled wird vor jedem einzelnen Handler gelesen. Die Routen kommen aus einem Pool
// je Thread mit einer Route je Schachtelungsstufe (höchstens 64 Stufen); so legt ein Auslösen im
// eingeschwungenen Zustand nichts an, und die Route hält ihre Elemente, bis es fertig ist.
//
// Layout. Measure und Arrange merken ihr Ergebnis und kehren sofort zurück, solange keine Marke
// gesetzt ist und die Eingabe gleich bleibt; Markiere setzt die Marken bis zur Wurzel und fordert
// ein Bild nur an, wenn sich eine Marke wirklich geändert hat. So misst ein Layoutdurchgang genau
// die markierten Pfade neu. Grössen werden an jeder Grenze bereinigt statt abgewiesen: negative
// und NaN-Verfügbarkeiten werden 0, nicht endliche Wünsche 0, eine unendliche Endgrösse wird der
// Wunsch. Layoutrundung rastet Kanten auf Gerätepixel, Breiten kommen aus der gerundeten rechten Kante.

#include <memory>
#include <string>
#include <vector>

#include <functional>

#include "graphics/Rect.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/Cursor.h"
#include "ui/core/EventManager.h"
#include "ui/core/ManipulationModes.h"
#include "ui/core/Visual.h"

namespace velmor::ui {

class EingabeVerwaltung;
class AutomationPeer;
struct Animationsliste;
class InputBindingCollection;
class PointerEventArgs;
class PointerWheelEventArgs;
class KeyEventArgs;
class TextInputEventArgs;
class TextCompositionEventArgs;
class DragEventArgs;
class ManipulationStartedEventArgs;
class ManipulationDeltaEventArgs;
class ManipulationInertiaStartingEventArgs;
class ManipulationCompletedEventArgs;
class TappedEventArgs;
class GewischtEventArgs;
class Gestenerkennerliste;

namespace element_detail {
inline std::atomic<bool> ohneGemerktesFrei{false};
inline std::atomic<bool> getrennteWege{false};
inline std::atomic<bool> geradeWeitergabe{false};
}  // namespace element_detail

class UIElement : public Visual {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxVerschachtelung = 64;

  static inline const VelmorProperty<bool>* IsEnabledProperty;
  static inline const VelmorProperty<bool>* FocusableProperty;
  static inline const VelmorProperty<bool>* IsTabStopProperty;
  static inline const VelmorProperty<std::int32_t>* TabIndexProperty;
  static inline const VelmorPropertyKey<bool>* IsPointerOverPropertyKey;
  static inline const VelmorProperty<bool>* IsPointerOverProperty;
  static inline const VelmorPropertyKey<bool>* IsFocusedPropertyKey;
  static inline const VelmorProperty<bool>* IsFocusedProperty;
  static inline const VelmorProperty<bool>* AllowDropProperty;
  static inline const VelmorProperty<bool>* UseLayoutRoundingProperty;
  static inline const VelmorProperty<double>* SkalierungProperty;
  static inline const VelmorProperty<CursorRef>* CursorProperty;
  static inline const VelmorProperty<bool>* ForceCursorProperty;

  // Die Ereignisse der Eingabe (UIElementEingabe.cpp).
  static inline const RoutedEvent<PointerEventArgs>* PreviewPointerPressedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerPressedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PreviewPointerMovedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerMovedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PreviewPointerReleasedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerReleasedEvent;
  static inline const RoutedEvent<PointerWheelEventArgs>* PreviewPointerWheelChangedEvent;
  static inline const RoutedEvent<PointerWheelEventArgs>* PointerWheelChangedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerEnteredEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerExitedEvent;
  static inline const RoutedEvent<PointerEventArgs>* PointerCaptureLostEvent;
  static inline const RoutedEvent<KeyEventArgs>* PreviewKeyDownEvent;
  static inline const RoutedEvent<KeyEventArgs>* KeyDownEvent;
  static inline const RoutedEvent<KeyEventArgs>* PreviewKeyUpEvent;
  static inline const RoutedEvent<KeyEventArgs>* KeyUpEvent;
  static inline const RoutedEvent<TextInputEventArgs>* PreviewTextInputEvent;
  static inline const RoutedEvent<TextInputEventArgs>* TextInputEvent;
  static inline const RoutedEvent<TextCompositionEventArgs>* PreviewTextCompositionEvent;
  static inline const RoutedEvent<TextCompositionEventArgs>* TextCompositionEvent;
  static inline const RoutedEvent<RoutedEventArgs>* GotFocusEvent;
  static inline const RoutedEvent<RoutedEventArgs>* LostFocusEvent;
  static inline const RoutedEvent<RoutedEventArgs>* PreviewZurueckEvent;
  static inline const RoutedEvent<RoutedEventArgs>* ZurueckEvent;
  // Ziehen und Ablegen (DragDrop.cpp).
  static inline const RoutedEvent<DragEventArgs>* PreviewDragEnterEvent;
  static inline const RoutedEvent<DragEventArgs>* DragEnterEvent;
  static inline const RoutedEvent<DragEventArgs>* PreviewDragOverEvent;
  static inline const RoutedEvent<DragEventArgs>* DragOverEvent;
  static inline const RoutedEvent<DragEventArgs>* PreviewDragLeaveEvent;
  static inline const RoutedEvent<DragEventArgs>* DragLeaveEvent;
  static inline const RoutedEvent<DragEventArgs>* PreviewDropEvent;
  static inline const RoutedEvent<DragEventArgs>* DropEvent;
  // Gesten (Gesten.cpp).
  static inline const VelmorProperty<ManipulationModes>* ManipulationModeProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* GestenerkennerProperty;
  static inline const RoutedEvent<ManipulationStartedEventArgs>* ManipulationStartedEvent;
  static inline const RoutedEvent<ManipulationDeltaEventArgs>* ManipulationDeltaEvent;
  static inline const RoutedEvent<ManipulationInertiaStartingEventArgs>* ManipulationInertiaStartingEvent;
  static inline const RoutedEvent<ManipulationCompletedEventArgs>* ManipulationCompletedEvent;
  static inline const RoutedEvent<TappedEventArgs>* TappedEvent;
  static inline const RoutedEvent<TappedEventArgs>* DoubleTappedEvent;
  static inline const RoutedEvent<GewischtEventArgs>* GewischtEvent;

  // Die Schritte beim Entfernen eines Kinds, die höhere Schichten einhängen (Fokusbereiche,
  // Gruppen der Optionsfelder, Eingabe, Animationen, Überlagerungen), in dieser Reihenfolge.
  // Alle laufen, was auch scheitert; jeder Fehler wird einmal gemeldet, der erste unbehandelte
  // danach geworfen. Gesetzt beim Start, bevor es Elemente gibt.
  struct Entfernschritte {
    using Schritt = std::function<void(Visual& kind, UIElement& eltern)>;
    Schritt Fokusbereiche, Radiogruppen, Eingabe, Animationen, Overlays;
  };
  static Entfernschritte& EntfernHaken();
  // Was ui/core selbst beim Entfernen tut, wenn kein Haken gesetzt ist.
  static const Entfernschritte& EingebauteEntfernschritte();
  // Nach jedem Anordnen eines Elements mit HatBadge: der Dienst der Abzeichen setzt sein Abzeichen
  // neu. Gesetzt beim Start wie die Entfernschritte.
  static std::function<void(UIElement&)>& BadgeHaken();

  UIElement();

  // Layout.
  void Measure(double breite, double hoehe);
  void Arrange(double x, double y, double breite, double hoehe);
  void Markiere(bool messen);
  void InvalidateMeasure() { Markiere(true); }
  void InvalidateArrange() { Markiere(false); }
  // Wie InvalidateMeasure und danach InvalidateVisual. Enden Marke und Meldung am selben
  // sammelnden Vorfahren (ein Kalender beim Blättern: jeder neue Zelltext), gehen Marke, Tinte und
  // Meldung in einem Weg bis dorthin statt in dreien.
  void MarkiereUndZeichneNeu();
  // MarkiereUndZeichneNeu in drei Wegen wie InvalidateMeasure und InvalidateVisual; für den
  // Vergleich in Tests und Benchmarks.
  static void SetzeGetrennteWege(bool an) noexcept {
    element_detail::getrennteWege.store(an, std::memory_order_relaxed);
  }
  graphics::Rect Runde(double x, double y, double breite, double hoehe) const;
  static double AufPixel(double wert, double skalierung) noexcept;
  graphics::Size Bedarf() const noexcept { return bedarf_; }
  graphics::Size Verfuegbar() const noexcept { return verfuegbar_; }
  graphics::Rect Endlage() const noexcept { return endlage_; }
  bool Gemessen() const noexcept { return gemessen_; }
  bool MessungUngueltig() const noexcept { return messungUngueltig_; }
  bool AnordnungUngueltig() const noexcept { return anordnungUngueltig_; }

  // Zustand.
  bool IsEnabled() const { return GetValue(IsEnabledProperty); }
  // Der wirksame Wert ohne Nachschlagen, für den Besitzerthread (wie VisibilityRef): wer viele
  // Elemente vergleicht, liest so kein Speicher jedes Elements.
  bool IsEnabledRef() const {
    return IsEnabledProperty->Ueberschreibungen().empty() &&
                   !element_detail::ohneGemerktesFrei.load(std::memory_order_relaxed)
               ? frei_
               : IsEnabled();
  }
  // Gibt IsEnabled an jedes Vererbungskind über Stufe, Coerce und Änderungsrückruf weiter statt
  // über den kurzen Weg für Kinder ohne eigene Stufe und ohne Beobachter; für den Vergleich in
  // Tests und Benchmarks.
  static void SetzeGeradeWeitergabe(bool an) noexcept {
    element_detail::geradeWeitergabe.store(an, std::memory_order_relaxed);
  }
  // Lässt IsEnabledRef nachschlagen wie IsEnabled; für den Vergleich in Tests.
  static void SetzeOhneGemerktesFrei(bool an) noexcept {
    element_detail::ohneGemerktesFrei.store(an, std::memory_order_relaxed);
  }
  void SetIsEnabled(bool w) { SetValue(IsEnabledProperty, w); }
  void AktualisiereIsEnabled();
  bool Focus();
  bool HatFokus = false;
  bool HatBadge = false;

  // Eingabe. Gesetzt an der Wurzel einer Eingabeverwaltung, die ihn beim Abbau löscht.
  EingabeVerwaltung* Eingabeverwaltung = nullptr;
  // Laufende und geparkte Animationen; entsteht mit der ersten (Animation.h).
  std::shared_ptr<Animationsliste> Animationen;
  // Ein Bit je Zeigerplatz, dessen Zeiger über dem Element oder einem Nachfahren ist.
  std::uint16_t UeberMaske = 0;
  bool HasPointerCapture(std::uint32_t zeiger) const;
  CursorRef Cursor() const { return GetValue(CursorProperty); }
  void SetCursor(const CursorRef& c) { SetValue(CursorProperty, c); }
  bool ForceCursor() const { return GetValue(ForceCursorProperty); }
  void SetForceCursor(bool w) { SetValue(ForceCursorProperty, w); }
  // Der Cursor, wenn Cursor nicht gesetzt ist.
  virtual CursorRef StandardCursor() const { return nullptr; }
  // Beim ersten Zugriff angelegt.
  InputBindingCollection& InputBindings();
  ManipulationModes ManipulationMode() const { return GetValue(ManipulationModeProperty); }
  void SetManipulationMode(ManipulationModes m) { SetValue(ManipulationModeProperty, m); }
  // Beim ersten Zugriff angelegt, in der Eigenschaft Gestenerkenner (Gestenerkennerliste.cpp).
  Gestenerkennerliste& GestureRecognizers();

  // Was das Element der Barrierefreiheit über sich sagt; entsteht mit dem Element.
  ui::AutomationDaten& AutomationDaten() noexcept { return automationDaten_; }
  const ui::AutomationDaten& AutomationDaten() const noexcept { return automationDaten_; }

  // Überlagerungen, die dieses Element besitzt und die gerade offen sind.
  void MerkeOverlay(const Ref<UIElement>& eintrag);
  void VergissOverlay(const UIElement& eintrag);
  std::shared_ptr<const std::vector<Ref<UIElement>>> OffeneOverlays() const;
  // Dieselbe Liste ohne sie zu halten (oder nullptr), für den Besitzerthread, solange er nichts
  // ausführt, das Überlagerungen öffnet oder schliesst: jede Änderung ersetzt die Liste.
  const std::vector<Ref<UIElement>>* OffeneOverlaysAmOrt() const noexcept { return overlays_.get(); }

  struct InstanzHandler {
    const RoutedEvent<>* Ereignis = nullptr;
    RoutedEventHandler<> Handler;
    bool AuchBehandelte = false;

    std::string ToString() const;
    friend bool operator==(const InstanzHandler&, const InstanzHandler&) noexcept = default;
  };

  void AddHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler,
                  bool auchBehandelte = false);
  template <class T, class F>
  requires(!std::is_void_v<T> && std::constructible_from<RoutedEventHandler<T>, F>) void AddHandler(
      const RoutedEvent<T>* routedEvent, F&& handler, bool auchBehandelte = false) {
    AddHandler(static_cast<const RoutedEvent<>*>(routedEvent),
               RoutedEventHandler<T>(std::forward<F>(handler)), auchBehandelte);
  }
  void RemoveHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler);
  void RaiseEvent(RoutedEventArgs* e);
  // Ob ein Handler das Ereignis sehen könnte, wenn dieses Element es auslöst: ein Klassenhandler
  // des Ereignisses oder ein eigener an einem Element auf dem Weg der Route nach oben, ohne deren
  // Grenze an Elementen; ein Weg bis an die Grenze der Schritte zählt als ja. Lieber einmal zu oft ja
  // als einmal zu selten.
  bool HandlerAufRoute(const RoutedEvent<>* ereignis);

  // Der Stand der Handlerliste; wird bei jeder Änderung ersetzt.
  std::shared_ptr<const std::vector<InstanzHandler>> Handler() const;

  std::int32_t VererbungsKinderAnzahl() const override;
  VelmorObject* VererbungsKind(std::int32_t index) override;
  KinderStand NimmVererbungsStand() override;

 protected:
  friend class LayoutManager;
  friend class UIElementAutomationPeer;
  friend class Meldesammler;
  // Markiere ab v (samt v), mit neu als Ergebnis der Schritte darunter.
  static void MarkiereAb(Visual* v, bool messen, bool neu);
  // Ein Schritt von MarkiereAb an v (nur an einem Element): setzt die Marken, neu, wenn eine davon
  // neu ist.
  [[gnu::always_inline]] static void MarkiereAn(Visual& v, bool messen, bool& neu) noexcept {
    if (!v.istElement_)
      return;
    auto& e = static_cast<UIElement&>(v);
    if ((messen && !e.messungUngueltig_) || !e.anordnungUngueltig_)
      neu = true;
    if (messen)
      e.messungUngueltig_ = true;
    e.anordnungUngueltig_ = true;
  }
  // Der Peer der Barrierefreiheit; ohne eigenen nimmt UIElementAutomationPeer den Standardpeer.
  virtual Ref<AutomationPeer> OnCreateAutomationPeer() { return nullptr; }
  void KindEntfernt(Visual& kind) override;
  // Die Eingabe verlässt den Teilbaum dieses Elements (gesperrt oder nicht mehr sichtbar).
  void GesperrtOderVerborgen(bool gesperrt);
  // Das Element ist nicht mehr fokussierbar: der Fokus geht an den Elter.
  void FokusVerloren();
  void SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) override;
  virtual bool IsEnabledCore() const { return true; }
  virtual graphics::Size MeasureCore(double breite, double hoehe);
  virtual void ArrangeCore(double x, double y, double breite, double hoehe);
  // Nach jedem Durchgang des Layouts an der Wurzel; die Fensterwurzel räumt hier nach.
  virtual void LayoutNachlauf() {}

 private:
  std::int32_t BaueRoute(RoutingStrategy strategie, std::vector<Ref<UIElement>>& route);
  // Geht den Weg der Route nach oben und ruft bei jedem Element element(objekt), bis das true gibt
  // (dann true) oder der Weg endet (false); abbruch sagt, ob er an der Grenze der Schritte endete.
  template <class F>
  bool GeheRoute(F&& element, bool& abbruch);
  static void RufeHandler(UIElement& element, const RoutedEvent<>& ereignis,
                          const std::vector<KlassenHandler>& klassen, RoutedEventArgs& e);
  static void Rufe(UIElement& element, const RoutedEvent<>& ereignis, const RoutedEventHandler<>& handler,
                   RoutedEventArgs& e);

  static void Einrichten();
  // Der kurze Weg von IsEnabled an ein Vererbungskind (PropertyMetadata::Weitergabe).
  static bool GibFreiWeiter(VelmorObject& eltern, VelmorObject& kind, const bool& wert, std::int32_t tiefe);
  static void RichteEingabeEin();
  static void Eingabebindungen(VelmorObject& sender, KeyEventArgs& e);

  std::shared_ptr<const std::vector<InstanzHandler>> handler_;
  std::shared_ptr<InputBindingCollection> eingabebindungen_;
  std::shared_ptr<const std::vector<Ref<UIElement>>> overlays_;
  bool gemessen_ = false;
  // messungUngueltig_ und anordnungUngueltig_ stehen bei den Feldern der Wege nach oben in Visual.
  graphics::Size verfuegbar_;
  graphics::Rect endlage_;
  graphics::Size bedarf_;
  ui::AutomationDaten automationDaten_{*this};
  Ref<AutomationPeer> automationPeer_;
};

// Der Layoutdurchgang, den der Host je Bild an der Wurzel eines Fensters laufen lässt.
class LayoutManager {
 public:
  static constexpr std::int32_t kMaxDurchgaenge = 16;
  // true, wenn das Layout zur Ruhe kam; false nach 16 Durchgängen oder einem behandelten Fehler.
  static bool Aktualisiere(UIElement* wurzel, double breite, double hoehe);
};

}  // namespace velmor::ui
