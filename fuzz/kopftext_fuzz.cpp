// Beliebige Köpfe von Menüeinträgen (sie kommen auch aus Manifesten von Erweiterungen) in den
// Leser der Zugriffstasten: die Anzeige ist gültiges UTF-8, nie länger als der Kopf, und eine Taste
// gibt es höchstens einmal, nur als Buchstabe oder Ziffer.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/menus/MenuItem.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view kopf(reinterpret_cast<const char*>(daten), groesse);
  const velmor::ui::Kopftext t = velmor::ui::Kopftext::Lies(kopf);
  if (t.Anzeige.size() > kopf.size() || !velmor::base::IstGueltigesUtf8(t.Anzeige))
    std::abort();
  if (t.HatTaste != (t.Taste != 0))
    std::abort();
  if (t.HatTaste && !velmor::base::IstBuchstabe(t.Taste) && !velmor::base::IstZiffer(t.Taste))
    std::abort();
  return 0;
}
