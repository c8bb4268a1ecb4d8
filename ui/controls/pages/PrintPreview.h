#pragma once

// Die Druckvorschau: zeigt eine Seite eines Druckauftrags zur Zeit in einem gerahmten, zoombaren
// Bereich, blättert (auch mit Bild auf und Bild ab aus jedem fokussierten Nachfahren), wählt
// Papierformat und Lage und gibt den Auftrag an den Druckdienst des Fensters. Eigene Seiten hält
// sie nicht: jede Seite ist das Element, das der Auftrag gibt. Jeder Teil der Vorlage ist
// freiwillig; was fehlt, wird nicht bedient.
//
// Während AuftragGeaendert Format und Lage in die Teile schreibt, übergehen deren Handler die
// Änderung (der Abgleich setzt nichts am Auftrag). Ein Druck läuft höchstens einmal zur Zeit; der
// Klick wartet nicht auf ihn, ein Abbruch endet still, jeder andere Fehler geht an
// Anwendung::MeldeAusnahme.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/core/Control.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Wertart.h"
#include "ui/hosts/Dienste.h"

namespace velmor::ui {

class Border;
class Button;
class CheckBox;
class ComboBox;
class LayoutTransformControl;
class TextBlock;

using DruckauftragRef = std::shared_ptr<Druckauftrag>;

template <>
struct Wertart<DruckauftragRef> {
  static constexpr std::string_view Name = "Objekt";
  static bool Gleich(const DruckauftragRef& a, const DruckauftragRef& b) noexcept { return a == b; }
  static std::string Text(const DruckauftragRef& w) { return w ? w->Titel() : std::string(); }
};

class PrintPreview : public Control {
  VELMOR_TYP()
 public:
  static constexpr double kMinZoom = 0.1;
  static constexpr double kMaxZoom = 4;
  static constexpr double kZoomSchritt = 1.25;

  static inline const VelmorProperty<DruckauftragRef>* AuftragProperty;
  static inline const VelmorProperty<std::int32_t>* AktuelleSeiteProperty;
  static inline const VelmorProperty<double>* ZoomProperty;

  PrintPreview();

  DruckauftragRef Auftrag() const { return GetValue(AuftragProperty); }
  void SetAuftrag(const DruckauftragRef& w) { SetValue(AuftragProperty, w); }
  std::int32_t AktuelleSeite() const { return GetValue(AktuelleSeiteProperty); }
  void SetAktuelleSeite(std::int32_t w) { SetValue(AktuelleSeiteProperty, w); }
  double Zoom() const { return GetValue(ZoomProperty); }
  void SetZoom(double w) { SetValue(ZoomProperty, w); }

  // Nach jedem Druck mit dem Ergebnis des Druckdiensts.
  base::Abonnierbar<VelmorObject&, bool>& Gedruckt() noexcept { return gedruckt_; }

  ControlTemplateRef StandardVorlage() const override;
  // Die eingebaute Vorlage: Leiste oben, darunter der Rahmen der Seite in einer Rollansicht.
  static Ref<FrameworkElement> Baue(PrintPreview& vorschau, VorlagenKontext& kontext);

  void SeiteZurueck();
  void SeiteWeiter();
  void Kleiner();
  void Groesser();
  void DruckenGeklickt();
  void FormatGewaehlt();
  void QuerGewechselt();
  void AuftragGeaendert();
  void ZeigeSeite();
  void ZoomGeaendert();
  void NachEinrichtung();
  void Knoepfe();
  // Druckt den Auftrag über den Dienst des Fensters; ohne Auftrag, ohne Dienst, während eines
  // Drucks oder wenn der Dienst nicht drucken kann, nichts.
  base::Aufgabe<void> DruckeAsync();
  bool Druckt() const noexcept { return druckt_; }

  // Der Text "Seite {0} von {1}" in der aktuellen Kultur.
  static std::string Seitentext(std::int32_t seite, std::int32_t anzahl);
  // Zoom × 100 zur geraden Zahl gerundet in der aktuellen Kultur, dann " %".
  static std::string Zoomtext(double zoom);

  // Die gefundenen Teile (jeder kann fehlen).
  const Ref<Button>& Zurueckteil() const noexcept { return zurueck_; }
  const Ref<Button>& Weiterteil() const noexcept { return weiter_; }
  const Ref<Button>& Kleinerteil() const noexcept { return kleiner_; }
  const Ref<Button>& Groesserteil() const noexcept { return groesser_; }
  const Ref<Button>& Druckenteil() const noexcept { return drucken_; }
  const Ref<TextBlock>& Seitentextteil() const noexcept { return seitentext_; }
  const Ref<TextBlock>& Zoomtextteil() const noexcept { return zoomtext_; }
  const Ref<ComboBox>& Formatteil() const noexcept { return format_; }
  const Ref<CheckBox>& Querteil() const noexcept { return quer_; }
  const Ref<Border>& Rahmenteil() const noexcept { return rahmen_; }
  const Ref<LayoutTransformControl>& Massstabteil() const noexcept { return massstab_; }

 protected:
  void OnApplyTemplate() override;

 private:
  struct Routenhandler {
    Schwach<UIElement> Ziel;
    const RoutedEvent<>* Ereignis;
    RoutedEventHandler<> Handler;
  };

  static void Einrichten();
  void TasteRunter(KeyEventArgs& e);
  std::shared_ptr<IDruckdienst> Druckdienst() const;
  template <class T, class F>
  void Haenge(const Ref<UIElement>& ziel, const RoutedEvent<T>* ereignis, F&& f);
  void Abmelden();

  Ref<Button> zurueck_, weiter_, kleiner_, groesser_, drucken_;
  Ref<TextBlock> seitentext_, zoomtext_;
  Ref<ComboBox> format_;
  Ref<CheckBox> quer_;
  Ref<Border> rahmen_;
  Ref<LayoutTransformControl> massstab_;
  std::vector<Routenhandler> routen_;
  bool abgleich_ = false;
  bool druckt_ = false;
  base::Ereignis<VelmorObject&, bool> gedruckt_;
};

extern template class VelmorProperty<DruckauftragRef>;
extern template class Wertspeicher<DruckauftragRef>;

}  // namespace velmor::ui
