/*
 * Compares and prints drawing commands. Both treat shared objects by identity: equality compares
 * their pointers and the output shows their addresses, so two separately built but identical
 * geometries count as different.
 */
#include "graphics/DrawingCommand.h"

#include <cstdint>
#include <string>

#include "graphics/Zahltext.h"

namespace velmor::graphics {

bool operator==(const DrawingCommand& a, const DrawingCommand& b) noexcept {
  // Two mask objects are equal if they have the same kind and point to the same drawing list; the
  // lists' commands are not compared. Both pointers are tested before they are followed, so one
  // missing mask gives false.
  const bool masken = a.Mask == b.Mask || (a.Mask && b.Mask && *a.Mask == *b.Mask);
  return a.Kind == b.Kind && a.Geometry == b.Geometry && a.Brush == b.Brush && a.Pen == b.Pen &&
         a.Transform == b.Transform && GleichOderNaN(a.Opacity, b.Opacity) && a.GlyphRun == b.GlyphRun &&
         a.Image == b.Image && a.Scaling == b.Scaling && a.Blend == b.Blend && masken;
}

std::ostream& operator<<(std::ostream& aus, const DrawingCommand& b) {
  const auto zeiger = [](const void* p) {
    return p ? "@" + std::to_string(reinterpret_cast<std::uintptr_t>(p)) : "null";
  };
  // The enums have no stream output of their own, hence the casts to int. Addresses change from
  // run to run, so this text suits messages, not stored comparisons.
  return aus << "DrawingCommand { Kind = " << int(b.Kind) << ", Geometry = " << zeiger(b.Geometry.get())
             << ", Brush = " << zeiger(b.Brush.get()) << ", Pen = " << zeiger(b.Pen.get())
             << ", Transform = " << b.Transform << ", Opacity = " << Zahltext(b.Opacity)
             << ", GlyphRun = " << zeiger(b.GlyphRun.get()) << ", Image = " << zeiger(b.Image.get())
             << ", Scaling = " << int(b.Scaling) << ", Blend = " << int(b.Blend)
             << ", Mask = " << zeiger(b.Mask.get()) << " }";
}

}  // namespace velmor::graphics
