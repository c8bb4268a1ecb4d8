#pragma once

// Ein gesetztes Dokument, wie es die Seitenansicht zeigt: es kennt nur eine Frage, die nach seinen
// Seitenszenen. Wie es seine Seiten setzt, bleibt ihm überlassen.

#include <memory>
#include <vector>

#include "documents/Seitenszene.h"

namespace velmor::ui {

// Eine unveränderliche Liste von Seitenszenen als Eigenschaftswert; keine Liste ist „keine Seiten“.
using Szenenliste = std::vector<std::shared_ptr<const documents::Seitenszene>>;
using SzenenRef = std::shared_ptr<const Szenenliste>;

class LayoutDocument {
 public:
  virtual ~LayoutDocument() = default;
  // Die Seiten in ihrer Reihenfolge. Kann das Dokument gerade keine geben, scheitert es mit einem
  // UngueltigeOperationFehler, NichtUnterstuetztFehler oder ArgumentFehler; die Seitenansicht zeigt
  // dann keine Seiten. Jeder andere Fehler erreicht den, der das Dokument setzt.
  virtual SzenenRef Seitenszenen() = 0;
  virtual std::string ToString() const { return "LayoutDocument"; }
};

using LayoutDocumentRef = std::shared_ptr<LayoutDocument>;

}  // namespace velmor::ui
