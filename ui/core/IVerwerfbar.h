#pragma once

namespace velmor::ui {

// Ein Griff, dessen einzige Operation etwas beendet (ein Abonnement, eine Ausleihe). Ein zweites
// Dispose tut nichts.
class IVerwerfbar {
 public:
  virtual ~IVerwerfbar() = default;
  virtual void Dispose() = 0;
};

}  // namespace velmor::ui
