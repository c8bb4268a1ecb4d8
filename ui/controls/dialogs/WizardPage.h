#pragma once

// Eine Seite eines Assistenten: Titel und Beschreibung für Kopf und Schrittliste, dazu die
// Schalter des Ablaufs (IsIncluded, CanGoNext, CanFinish). Jede Änderung frischt den Assistenten
// auf, der die Seite hält. Validating fragt vor dem Weitergehen und vor dem Fertigstellen.

#include <optional>
#include <string>

#include "base/Ereignis.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/ContentControl.h"

namespace velmor::ui {

class Wizard;

struct WizardValidatingEventArgs : CancelEventArgs {
  bool IsFinishing = false;
  std::optional<std::string> ErrorMessage;
};

class WizardPage : public ContentControl {
  VELMOR_TYP()
 public:
  struct Pruefung {
    bool Ok = true;
    std::optional<std::string> Fehler;
  };

  static inline const VelmorProperty<std::string>* TitleProperty;
  // Kein Text ist der leere Text.
  static inline const VelmorProperty<std::string>* DescriptionProperty;
  static inline const VelmorProperty<bool>* IsIncludedProperty;
  static inline const VelmorProperty<bool>* CanGoNextProperty;
  static inline const VelmorProperty<bool>* CanFinishProperty;

  std::string Title() const { return GetValue(TitleProperty); }
  void SetTitle(std::string w) { SetValue(TitleProperty, std::move(w)); }
  std::string Description() const { return GetValue(DescriptionProperty); }
  void SetDescription(std::string w) { SetValue(DescriptionProperty, std::move(w)); }
  bool IsIncluded() const { return GetValue(IsIncludedProperty); }
  void SetIsIncluded(bool w) { SetValue(IsIncludedProperty, w); }
  bool CanGoNext() const { return GetValue(CanGoNextProperty); }
  void SetCanGoNext(bool w) { SetValue(CanGoNextProperty, w); }
  bool CanFinish() const { return GetValue(CanFinishProperty); }
  void SetCanFinish(bool w) { SetValue(CanFinishProperty, w); }

  // Der Assistent, in dem die Seite steht, oder keiner.
  Ref<ui::Wizard> Wizard() const { return wizard_.lock(); }
  void SetzeWizard(const Ref<ui::Wizard>& w) { wizard_ = w; }

  base::Abonnierbar<WizardPage&, WizardValidatingEventArgs&>& Validating() noexcept { return validating_; }
  // Löst Validating aus; besteht, wenn niemand Cancel setzte.
  Pruefung Pruefe(bool fertigstellen);

 private:
  static void Einrichten();
  static void Geaendert(VelmorObject& o);

  Schwach<ui::Wizard> wizard_;
  base::Ereignis<WizardPage&, WizardValidatingEventArgs&> validating_;
};

}  // namespace velmor::ui
