// Beliebige Bytes als URI-Referenz: das Lesen scheitert nur mit seiner Meldung (nie mit einem
// Fehler), der Text einer gelesenen Uri liest sich als dieselbe Uri, und die gezeigte Form eines
// Ziels entsteht für jede.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Uri.h"
#include "ui/controls/text/Hyperlink.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  std::string meldung;
  const auto uri = velmor::base::Uri::Lies(text, &meldung);
  if (!uri) {
    if (meldung.empty())
      std::abort();
    return 0;
  }
  const std::string normal = uri->Text();
  const auto wieder = velmor::base::Uri::Lies(normal);
  if (!wieder || !(*wieder == *uri) || wieder->Text() != normal)
    std::abort();
  (void)velmor::ui::Hyperlink::Zieladresse(*uri);
  (void)velmor::ui::Hyperlink::ErlaubtesSchema(*uri);
  return 0;
}
