// Beliebige Bytes, wie ein Editordokument sie aus einer Datei liest: der Text ist gültiges UTF-8
// in der Grenze des Textspeichers, das BOM ist genau dann gemerkt, wenn es vorn stand, und nur ein
// ungesperrter Text ergibt samt BOM wieder genau die Bytes, die gelesen wurden.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "studio/app/EditorDokument.h"
#include "ui/controls/text/TextPuffer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using velmor::fuzzziel::Pruefe;
  using velmor::studio::app::EditorDokument;
  const std::string bytes(reinterpret_cast<const char*>(daten), groesse);
  const auto gelesen = EditorDokument::Dekodiere(bytes);
  Pruefe(gelesen.MitBom == std::string_view(bytes).starts_with(EditorDokument::kBom));
  Pruefe(velmor::base::IstGueltigesUtf8(gelesen.Text));
  Pruefe(velmor::base::Utf16Laenge(gelesen.Text) <=
         static_cast<std::size_t>(velmor::ui::TextPuffer::kHoechstLaenge));
  const std::string zurueck =
      (gelesen.MitBom ? std::string(EditorDokument::kBom) : std::string()) + gelesen.Text;
  switch (gelesen.Art) {
    case EditorDokument::Sperre::Keine:
      Pruefe(zurueck == bytes);
      break;
    case EditorDokument::Sperre::KeinUtf8:
      Pruefe(!velmor::base::IstGueltigesUtf8(std::string_view(bytes).substr(gelesen.MitBom ? 3 : 0)));
      break;
    case EditorDokument::Sperre::ZuLang:
      Pruefe(std::string_view(bytes).starts_with(zurueck) && zurueck.size() < bytes.size());
      break;
  }
  return 0;
}
