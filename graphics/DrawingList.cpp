#include "graphics/DrawingList.h"

#include <algorithm>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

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
    std::copy(befehle.begin(), befehle.end(), befehle_.begin());
    // Die alten Befehle hinter dem Ende lassen ihre Objekte los.
    std::fill(befehle_.begin() + std::ptrdiff_t(n), befehle_.begin() + std::ptrdiff_t(std::max(n, anzahl_)),
              DrawingCommand{});
  }
  anzahl_ = n;
}

bool operator==(const DrawingCommand& a, const DrawingCommand& b) noexcept {
  const bool masken = a.Mask == b.Mask || (a.Mask && b.Mask && *a.Mask == *b.Mask);
  return a.Kind == b.Kind && a.Geometry == b.Geometry && a.Brush == b.Brush && a.Pen == b.Pen &&
         a.Transform == b.Transform && GleichOderNaN(a.Opacity, b.Opacity) && a.GlyphRun == b.GlyphRun &&
         a.Image == b.Image && a.Scaling == b.Scaling && a.Blend == b.Blend && masken;
}

std::ostream& operator<<(std::ostream& aus, const DrawingCommand& b) {
  const auto zeiger = [](const void* p) {
    return p ? "@" + std::to_string(reinterpret_cast<std::uintptr_t>(p)) : "null";
  };
  return aus << "DrawingCommand { Kind = " << int(b.Kind) << ", Geometry = " << zeiger(b.Geometry.get())
             << ", Brush = " << zeiger(b.Brush.get()) << ", Pen = " << zeiger(b.Pen.get())
             << ", Transform = " << b.Transform << ", Opacity = " << Zahltext(b.Opacity)
             << ", GlyphRun = " << zeiger(b.GlyphRun.get()) << ", Image = " << zeiger(b.Image.get())
             << ", Scaling = " << int(b.Scaling) << ", Blend = " << int(b.Blend)
             << ", Mask = " << zeiger(b.Mask.get()) << " }";
}

}  // namespace velmor::graphics
