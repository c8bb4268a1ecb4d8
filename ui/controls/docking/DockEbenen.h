#pragma once

// Die Ebenen über dem Baum des Verwalters: die Ausklappebene trägt das ausgefahrene Werkzeugfenster
// eines Streifens und fährt es in 150 ms vom Rand herein, die Schwebeebene trägt die eingebetteten
// schwebenden Fenster in Stapelfolge. Beide nehmen selbst keinen Treffer und keinen Platz.

#include <cstdint>

#include "ui/controls/docking/DockManager.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/layout/Panel.h"

namespace velmor::ui {

class DockManager::DockAusklappEbene : public Panel, public ITaktTeilnehmer {
  VELMOR_TYP()
 public:
  static constexpr std::int64_t kDauer = 150;

  double Ausmass() const noexcept { return ausmass_; }
  void SetzeAusmass(double w);
  double Fortschritt() const noexcept { return fortschritt_; }
  Dock Seite() const noexcept { return seite_; }
  void SetzeSeite(Dock seite);
  bool Laeuft() const noexcept { return laeuft_; }

  // Fährt das Fenster aus: mit Bewegung über den Bildtakt, sonst sofort ganz.
  void FahreHeraus();
  bool Takt(std::int64_t jetzt) override;
  // Die Ruhelage des Fensters in einer Ebene der Grösse breite × hoehe.
  graphics::Rect Platz(double breite, double hoehe) const noexcept;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;

 private:
  double ausmass_ = 250;
  double fortschritt_ = 1;
  Dock seite_ = Dock::Left;
  bool laeuft_ = false;
  bool begonnen_ = false;
  std::int64_t beginn_ = 0;
};

class DockManager::DockSchwebeEbene : public Panel {
  VELMOR_TYP()
 public:
  // Wie weit ein Fenster mindestens in der Ebene bleibt.
  static constexpr double kRest = 40;
  // Wo ein Fenster mit diesen Grenzen in einer Ebene breite × hoehe steht.
  static graphics::Rect Geklemmt(const graphics::Rect& grenzen, double breite, double hoehe) noexcept;

 protected:
  bool HitTestCore(double x, double y) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
};

}  // namespace velmor::ui
