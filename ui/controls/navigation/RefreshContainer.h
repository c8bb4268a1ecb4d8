/*
 * Declares a content control whose content can be pulled to request a refresh, with its direction
 * and state enums and the argument type of its event. Callers set PullDirection and subscribe to
 * RefreshRequested, while State is offered with a getter only. The private manipulation handlers
 * and the frame callback Takt work on shared fields: the pull distance, the count of open
 * completions and the data of the glide back. The visual parts are held weakly, since the template
 * tree owns them.
 */
#pragma once

// Ziehen zum Aktualisieren: der Inhalt wird in Zugrichtung gezogen, ein runder Anzeiger folgt dem
// Finger mit halbem Weg (höchstens 120), und wer ab 64 loslässt, startet eine Aktualisierung: der
// Ring dreht sich, RefreshRequested wird ausgelöst, und wenn die letzte offene Erledigung kommt,
// gleitet der Anzeiger in 200 ms zurück. Nur eigene Manipulationen zählen; ein Kind, das selbst
// manipuliert, zieht nichts.

#include <cstdint>
#include <iterator>
#include <string_view>

#include "base/Ereignis.h"
#include "ui/core/ContentControl.h"
#include "ui/core/TaktTeilnehmer.h"

namespace velmor::ui {

class Border;
class Canvas;
class EingabeVerwaltung;
class ProgressRing;
class ManipulationStartedEventArgs;
class ManipulationDeltaEventArgs;
class ManipulationInertiaStartingEventArgs;
class ManipulationCompletedEventArgs;

enum class RefreshPullDirection : std::uint8_t {
  TopToBottom = 0,
  BottomToTop = 1,
  LeftToRight = 2,
  RightToLeft = 3
};
enum class RefreshVisualizerState : std::uint8_t { Idle = 0, Interacting = 1, Pending = 2, Refreshing = 3 };

constexpr std::string_view ArtName(RefreshPullDirection) noexcept {
  return "RefreshPullDirection";
}
constexpr std::string_view MitgliedsName(RefreshPullDirection w) noexcept {
  // The enum value is the index into this table, so the names must stay in the order of the
  // enumerators.
  constexpr std::string_view namen[] = {"TopToBottom", "BottomToTop", "LeftToRight", "RightToLeft"};
  const auto i = static_cast<std::size_t>(w);
  // A value cast from outside the enum gives an empty view instead of a read past the table: 4 is
  // not below the size 4.
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(RefreshVisualizerState) noexcept {
  return "RefreshVisualizerState";
}
constexpr std::string_view MitgliedsName(RefreshVisualizerState w) noexcept {
  constexpr std::string_view namen[] = {"Idle", "Interacting", "Pending", "Refreshing"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// Suppresses implicit instantiation in every includer, so one source file has to hold the matching
// explicit instantiations or linking fails.
extern template class VelmorProperty<RefreshPullDirection>;
extern template class Wertspeicher<RefreshPullDirection>;
extern template class VelmorProperty<RefreshVisualizerState>;
extern template class Wertspeicher<RefreshVisualizerState>;

class RefreshContainer;

class RefreshRequestedEventArgs {
 public:
  explicit RefreshRequestedEventArgs(RefreshContainer& c) noexcept : container_(c) {}
  RefreshContainer& Container() const noexcept { return container_; }

 private:
  // A plain reference, so the arguments must not outlive the container; it also makes the type
  // non-assignable.
  RefreshContainer& container_;
};

class RefreshContainer : public ContentControl, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kDauer = 200;
  // Measured on the halved distance, so a finger has to travel 128 to reach 64, and travel beyond
  // 240 no longer moves the indicator past 120.
  static constexpr double kSchwelle = 64;
  static constexpr double kHoechstens = 120;
  static constexpr double kKreis = 40;

  // These statics start out null and the accessors below hand them straight to GetValue and
  // SetValue, so registration has to assign them before the first access.
  static inline const VelmorProperty<RefreshPullDirection>* PullDirectionProperty;
  static inline const VelmorPropertyKey<RefreshVisualizerState>* StatePropertyKey;
  static inline const VelmorProperty<RefreshVisualizerState>* StateProperty;

  RefreshContainer();

  RefreshPullDirection PullDirection() const { return GetValue(PullDirectionProperty); }
  void SetPullDirection(RefreshPullDirection w) { SetValue(PullDirectionProperty, w); }
  RefreshVisualizerState State() const { return GetValue(StateProperty); }

  base::Abonnierbar<RefreshContainer&, RefreshRequestedEventArgs&>& RefreshRequested() noexcept {
    return angefragt_;
  }

  void Modus();
  void Aktualisiere();
  void AufschubErledigt();
  void ZurueckGleiten();
  void HalteAn();
  void Stelle();

  double Zugweite() const noexcept { return weite_; }
  std::int32_t OffeneErledigungen() const noexcept { return offen_; }
  bool Gleitet() const noexcept { return laeuft_; }

  bool Takt(std::int64_t jetzt) override;

 protected:
  ControlTemplateRef StandardVorlage() const override;
  void OnApplyTemplate() override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  static void Einrichten();
  static Ref<FrameworkElement> Aufbau(RefreshContainer& c, VorlagenKontext& k);
  void SetzeZustand(RefreshVisualizerState z);
  void Beginnt(ManipulationStartedEventArgs& e);
  void Gezogen(ManipulationDeltaEventArgs& e);
  void Traege(ManipulationInertiaStartingEventArgs& e);
  void Losgelassen(ManipulationCompletedEventArgs& e);

  base::Ereignis<RefreshContainer&, RefreshRequestedEventArgs&> angefragt_;
  double weite_ = 0;
  double breite_ = 0, hoehe_ = 0;
  std::int32_t offen_ = 0;
  bool laeuft_ = false;
  double von_ = 0;
  // Kept apart from startZeit_ because 0 may be a genuine time and so cannot mark an unknown
  // start.
  bool startBekannt_ = false;
  std::int64_t startZeit_ = 0;
  // Non-owning: this pointer does not keep the manager alive.
  EingabeVerwaltung* verwaltung_ = nullptr;
  Schwach<Border> kreis_;
  Schwach<ProgressRing> ring_;
};

}  // namespace velmor::ui
