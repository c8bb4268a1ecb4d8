/*
 * Prints colours and cells as readable records, as GoogleTest does in failure messages; a cell
 * prints its colours through the Farbe operator, and its Merkmale are cast because a scoped enum
 * has no stream output of its own.
 */
#include "terminal/Zelle.h"

namespace velmor::terminal {

std::ostream& operator<<(std::ostream& aus, Farbe f) {
  return aus << "Farbe { Wert = " << f.Wert() << ", IstVorgabe = " << (f.IstVorgabe() ? "true" : "false")
             << ", IstPalette = " << (f.IstPalette() ? "true" : "false")
             << ", IstRgb = " << (f.IstRgb() ? "true" : "false") << ", Index = " << f.Index()
             << ", Rgb = " << f.Rgb() << " }";
}

std::ostream& operator<<(std::ostream& aus, const Zelle& z) {
  return aus << "Zelle { Zeichen = " << z.Zeichen << ", Merkmale = " << std::uint16_t(z.Merkmale)
             << ", Vordergrund = " << z.Vordergrund << ", Hintergrund = " << z.Hintergrund
             << ", Verweis = " << z.Verweis << " }";
}

}  // namespace velmor::terminal
