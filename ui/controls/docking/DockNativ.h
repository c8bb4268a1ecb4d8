#pragma once

// Das native Fenster eines schwebenden Fensters: ein Fenster des Hosts, das den Desktop Rahmen und
// Titel zeichnen lässt. Es übernimmt Lage und Grösse zurück in FloatingBounds (relativ zum
// Verwalter), fragt beim Schliessen jeden Inhalt und bringt das schwebende Fenster zurück in die
// Schwebeebene, wenn es auf anderem Weg schliesst, etwa mit seinem Besitzer. Sein Fenstermenü hat
// einen Eintrag „{0} andocken“, der das schwebende Fenster zurückdockt.

#include <memory>
#include <vector>

#include "ui/controls/docking/DockManager.h"
#include "ui/controls/windows/Window.h"

namespace velmor::ui {

class MenuItem;

class DockManager::DockSchwebefenster : public Window {
  VELMOR_TYP()
 public:
  DockSchwebefenster(const Ref<DockManager>& verwalter, const Ref<DockFloatingWindow>& fenster);
  ~DockSchwebefenster() override;
  // Von Neu gerufen: erst dann lassen sich Lage und Grösse abonnieren.
  void NachDemBau();

  const Ref<Border>& Halter() const noexcept { return halter_; }
  // Die Führungsknöpfe über dem Inhalt dieses Fensters.
  const Ref<DockZielEbene>& Zielebene() const noexcept { return zielebene_; }
  const Ref<DockFloatingWindow>& Schwebend() const noexcept { return fenster_; }
  // Der Eintrag im Fenstermenü, der zurückdockt.
  const Ref<MenuItem>& Fenstereintrag() const noexcept { return fenstereintrag_; }
  // Gesetzt, bevor der Verwalter das Fenster selbst schliesst.
  bool SchliesstSelbst = false;
  void Uebernimm();

 protected:
  void OnClosing(CancelEventArgs& args) override;
  void OnClosed(EventArgs& args) override;

 private:
  Schwach<DockManager> verwalter_;
  Ref<DockFloatingWindow> fenster_;
  Ref<Border> halter_;
  Ref<MenuItem> fenstereintrag_;
  Ref<DockZielEbene> zielebene_;
  base::Abonnement lage_;
  std::vector<std::unique_ptr<IVerwerfbar>> groesse_;
};

}  // namespace velmor::ui
