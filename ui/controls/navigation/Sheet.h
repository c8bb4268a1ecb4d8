#pragma once

// Ein Blatt, das von der unteren Kante (BottomSheet) oder einer Seitenkante (SideSheet) seiner
// Fläche hereinkommt und in wenigen Zuständen rastet: verborgen, eingeklappt (ein Streifen von
// PeekHoehe), halb und ganz offen. Ziehen und Werfen auf dem Blatt, Tasten auf dem Griff, Zurück,
// Escape und ein Druck auf den Schleier (modal) ändern den Zustand. Jede Bewegung gleitet 250 ms
// kubisch auslaufend auf dem Bildtakt; ein neues Ziel startet die Uhr neu. Verborgen bleibt das
// Blatt gemessen (Hidden), damit ein unteres Blatt seine volle Höhe kennt.

#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "ui/core/ContentControl.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class Border;
class EingabeVerwaltung;
class KeyEventArgs;
class ManipulationStartedEventArgs;
class ManipulationDeltaEventArgs;
class ManipulationInertiaStartingEventArgs;
class ManipulationCompletedEventArgs;

enum class SheetZustand : std::uint8_t { Verborgen = 0, Eingeklappt = 1, Halb = 2, Ganz = 3 };
enum class SheetKante : std::uint8_t { Unten = 0, Rechts = 1, Links = 2 };

constexpr std::string_view ArtName(SheetZustand) noexcept {
  return "SheetZustand";
}
constexpr std::string_view MitgliedsName(SheetZustand w) noexcept {
  constexpr std::string_view namen[] = {"Verborgen", "Eingeklappt", "Halb", "Ganz"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(SheetKante) noexcept {
  return "SheetKante";
}
constexpr std::string_view MitgliedsName(SheetKante w) noexcept {
  constexpr std::string_view namen[] = {"Unten", "Rechts", "Links"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

extern template class VelmorProperty<SheetZustand>;
extern template class Wertspeicher<SheetZustand>;
extern template class VelmorProperty<SheetKante>;
extern template class Wertspeicher<SheetKante>;

class Sheet : public ContentControl, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kDauer = 250;
  static constexpr double kWurfAnteil = 0.2;

  static inline const VelmorProperty<SheetZustand>* ZustandProperty;
  static inline const VelmorProperty<SheetKante>* KanteProperty;
  static inline const VelmorProperty<bool>* IsModalProperty;
  static inline const VelmorProperty<double>* PeekHoeheProperty;
  static inline const VelmorProperty<double>* BlattBreiteProperty;
  static inline const VelmorProperty<PinselRef>* SchleierProperty;
  static inline const RoutedEvent<RoutedEventArgs>* ZustandGeaendertEvent;

  // Die Fläche der Vorlage: Schleier und Blatt übereinander; sie selbst trifft nie.
  class Flaeche : public Panel {
    VELMOR_TYP()
   public:
    Sheet* Blatt() const { return blatt_.lock().get(); }

   protected:
    graphics::Size MeasureOverride(double breite, double hoehe) override;
    graphics::Size ArrangeOverride(double breite, double hoehe) override;
    bool HitTestCore(double x, double y) override;

   private:
    friend class Sheet;
    Schwach<Sheet> blatt_;
  };

  Sheet();

  SheetZustand Zustand() const { return GetValue(ZustandProperty); }
  void SetZustand(SheetZustand w) { SetValue(ZustandProperty, w); }
  SheetKante Kante() const { return GetValue(KanteProperty); }
  void SetKante(SheetKante w) { SetValue(KanteProperty, w); }
  bool IsModal() const { return GetValue(IsModalProperty); }
  void SetIsModal(bool w) { SetValue(IsModalProperty, w); }
  double PeekHoehe() const { return GetValue(PeekHoeheProperty); }
  void SetPeekHoehe(double w) { SetValue(PeekHoeheProperty, w); }
  double BlattBreite() const { return GetValue(BlattBreiteProperty); }
  void SetBlattBreite(double w) { SetValue(BlattBreiteProperty, w); }
  PinselRef Schleier() const { return GetValue(SchleierProperty); }
  void SetSchleier(const PinselRef& w) { SetValue(SchleierProperty, w); }

  // Die Ausdehnung eines Zustands bei der jetzigen Grösse.
  double AusdehnungVon(SheetZustand z) const;
  // Die Zustände, in die Ziehen und Tasten rasten, in fester Reihenfolge.
  std::vector<SheetZustand> Erlaubt() const;
  // Rastet in den erlaubten Zustand, der der Lage am nächsten ist (bei Gleichstand der frühere).
  void Raste(double lage);
  void Bewege(double ziel);
  void Halte();
  void Neu();
  // Der Anteil eines Wegs in Öffnungsrichtung.
  double Weg(double dx, double dy) const;
  bool EnthaeltFokus() const;

  double Ausdehnung() const noexcept { return ausdehnung_; }
  double Zielausdehnung() const noexcept { return ziel_; }
  bool Bewegt() const noexcept { return laeuft_; }
  bool Zieht() const noexcept { return zieht_; }

  bool Takt(std::int64_t jetzt) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(Sheet& s, VorlagenKontext& k);
  bool Unten() const { return Kante() == SheetKante::Unten; }
  double Verfuegbar() const { return Unten() ? hoehe_ : breite_; }
  double Voll() const;
  void ZustandGeaendert(SheetZustand neu);
  void Begonnen(ManipulationStartedEventArgs& e);
  void Gezogen(ManipulationDeltaEventArgs& e);
  void Geworfen(ManipulationInertiaStartingEventArgs& e);
  void Beendet(ManipulationCompletedEventArgs& e);
  void GriffTaste(KeyEventArgs& e);
  void Taste(KeyEventArgs& e);
  void Zurueck(RoutedEventArgs& e);
  void SchleierGedrueckt(RoutedEventArgs& e);

  double ausdehnung_ = 0;
  double von_ = 0, ziel_ = 0;
  bool laeuft_ = false;
  bool startBekannt_ = false;
  std::int64_t startZeit_ = 0;
  EingabeVerwaltung* verwaltung_ = nullptr;
  bool zieht_ = false;
  double ziehStart_ = 0;
  double breite_ = 0, hoehe_ = 0;
  Schwach<Flaeche> flaeche_;
  Schwach<Border> blatt_;
  Schwach<Border> schleier_;
  Schwach<Border> griff_;
};

class BottomSheet : public Sheet {
  VELMOR_TYP()
};

class SideSheet : public Sheet {
  VELMOR_TYP()
 private:
  static void Einrichten();
};

}  // namespace velmor::ui
