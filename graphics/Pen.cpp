/*
 * Turns loose stroke settings into a checked pen: the constructor first stores its arguments, then
 * throws on the first one it rejects, so a caller never gets a pen with a missing brush or a
 * non-finite number.
 */
#include "graphics/Pen.h"

#include <cmath>

#include "base/Fehler.h"
#include "graphics/Zahltext.h"

namespace velmor::graphics {

Pen::Pen(std::shared_ptr<graphics::Brush> pinsel, double thickness, double miterLimit, PenLineCap lineCap,
         PenLineJoin lineJoin, double dashOffset, std::span<const double> dashArray)
    : pinsel_(std::move(pinsel)),
      dicke_(thickness),
      gehrung_(miterLimit),
      ende_(lineCap),
      ecke_(lineJoin),
      versatz_(dashOffset) {
  // Asks the member, because the parameter has been moved from and is empty by now.
  if (!pinsel_)
    throw base::ArgumentNullFehler("brush");
  // The finiteness test must stand beside the comparison: NaN < 0 is false, so NaN would pass a
  // range check alone.
  if (!std::isfinite(thickness) || thickness < 0)
    throw base::ArgumentBereichFehler("Die Strichbreite muss endlich und nicht negativ sein.", "thickness",
                                      Zahltext(thickness));
  if (!std::isfinite(miterLimit) || miterLimit < 1)
    throw base::ArgumentBereichFehler("Die Gehrungsgrenze muss endlich und mindestens 1 sein.", "miterLimit",
                                      Zahltext(miterLimit));
  if (!std::isfinite(dashOffset))
    throw base::ArgumentBereichFehler("Der Musterversatz muss endlich sein.", "dashOffset",
                                      Zahltext(dashOffset));
  // The pattern is copied, so the caller's array may go away afterwards.
  muster_.assign(dashArray.begin(), dashArray.end());
  for (double laenge : muster_)
    if (!std::isfinite(laenge) || laenge < 0)
      throw base::ArgumentBereichFehler("Strichlängen müssen endlich und nicht negativ sein.", "dashArray",
                                        Zahltext(laenge));
}

}  // namespace velmor::graphics
