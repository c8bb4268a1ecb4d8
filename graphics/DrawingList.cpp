/*
 * Keeps a recording's commands in befehle_, where the first anzahl_ are the content, and lends out
 * geometries from pool_. EigeneGeometrie and Uebernimm throw on a list that is not reusable, while
 * Tausche leaves that check to its caller. Pool slots go out in call order from poolNutzung_, so a
 * recording that asks for the same forms in the same order gets the same geometries back.
 */
#include "graphics/DrawingList.h"

#include <algorithm>

#include "base/Fehler.h"

namespace velmor::graphics {

DrawingList::DrawingList(Schluessel, bool wiederverwendbar, std::vector<DrawingCommand> befehle)
    : befehle_(std::move(befehle)), anzahl_(befehle_.size()), wiederverwendbar_(wiederverwendbar) {}

std::shared_ptr<DrawingList> DrawingList::CreateReusable() {
  return std::make_shared<DrawingList>(Schluessel{}, true, std::vector<DrawingCommand>{});
}

std::shared_ptr<DrawingList> DrawingList::Frisch(std::vector<DrawingCommand> befehle) {
  return std::make_shared<DrawingList>(Schluessel{}, false, std::move(befehle));
}

const std::shared_ptr<DrawingList>& DrawingList::Empty() {
  static const std::shared_ptr<DrawingList> leer = Frisch({});
  return leer;
}

const std::shared_ptr<PathGeometry>& DrawingList::EigeneGeometrie(GeometrieForm form) {
  if (!wiederverwendbar_)
    throw base::UngueltigeOperationFehler("Nur eine wiederverwendbare Zeichenliste hat eigene Geometrien.");
  // The pool grows 0, 4, 8, 16. Growing moves the slots, so a returned reference holds only until
  // a later call enlarges the pool.
  if (poolNutzung_ == pool_.size())
    pool_.resize(std::max<std::size_t>(4, 2 * pool_.size()));
  auto& stelle = pool_[poolNutzung_++];
  if (!stelle || !stelle->IstForm(form))
    stelle = PathGeometry::Eigene(form);
  return stelle;
}

void DrawingList::Uebernimm(std::span<const DrawingCommand> befehle) {
  if (!wiederverwendbar_)
    throw base::UngueltigeOperationFehler("Eine frische Zeichenliste ist unveränderlich.");
  const std::size_t n = befehle.size();
  if (befehle_.size() < n) {
    std::vector<DrawingCommand> neu(std::max(n, 2 * befehle_.size()));
    std::copy(befehle.begin(), befehle.end(), neu.begin());
    befehle_ = std::move(neu);
  } else {
    // With 8 slots, 6 in use and 4 new commands, slots 4 and 5 are cleared below; 6 and 7 are
    // empty already.
    std::copy(befehle.begin(), befehle.end(), befehle_.begin());
    // Die alten Befehle hinter dem Ende lassen ihre Objekte los.
    std::fill(befehle_.begin() + std::ptrdiff_t(n), befehle_.begin() + std::ptrdiff_t(std::max(n, anzahl_)),
              DrawingCommand{});
  }
  anzahl_ = n;
}

void DrawingList::Tausche(std::vector<DrawingCommand>& puffer) {
  befehle_.swap(puffer);
  // The whole swapped-in field counts as content, so it must already be cut to the recording's
  // length.
  anzahl_ = befehle_.size();
  // Zurück geht das Feld, das seit Open in der Liste parkte (der Kontext nahm in ihrem eigenen auf).
  puffer.clear();
}

}  // namespace velmor::graphics
