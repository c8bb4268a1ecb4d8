// Beliebige Adressen in den Leser von Schema und Herkunft: keine Ausnahme, ein gelesenes Schema ist
// klein und nach RFC 3986 gebaut, und wer eine Herkunft hat, hat dasselbe Schema.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/controls/windows/Webherkunft.h"

using velmor::fuzzziel::Pruefe;
using velmor::ui::Webadresse;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view text(reinterpret_cast<const char*>(daten), groesse);
  const auto schema = Webadresse::Schema(text);
  const auto herkunft = Webadresse::Herkunft(text);
  if (schema) {
    Pruefe(!schema->empty() && schema->front() >= 'a' && schema->front() <= 'z');
    for (const char c : *schema)
      Pruefe((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.');
  }
  if (herkunft) {
    Pruefe(schema && herkunft->Schema == *schema);
    Pruefe(herkunft->Port.size() <= 5);
    Pruefe(herkunft->Undurchsichtig.empty() || herkunft->Rechner.empty());
  }
  return 0;
}
