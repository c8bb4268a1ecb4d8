/*
 * Rethrows the stored exception to learn its type, because an exception_ptr gives no direct access
 * to the object.
 */
#include "base/Fehlertext.h"

namespace velmor::base {

std::string MeldungVon(const std::exception_ptr& fehler, std::string_view sonst) {
  // rethrow_exception must not be given a null pointer.
  if (!fehler)
    return std::string(sonst);
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return std::string(sonst);
  }
}

}  // namespace velmor::base
