/*
 * Pure decisions on data sent by the host: nothing here keeps state, and each result depends on
 * the arguments alone, except for the random instance id. Input that cannot be used as a context
 * change gives an empty result.
 */
#include "studio/protocol/Ansichtsregeln.h"

#include "base/Utf.h"
#include "base/Zufall.h"
#include "studio/protocol/Kennungsgrenzen.h"

namespace velmor::studio::protocol {

namespace {

// True for empty text as well; only ASCII whitespace counts, so a no-break space is content.
bool NurLeerraum(std::string_view text) {
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\f' && c != '\v')
      return false;
  return true;
}

}  // namespace

std::optional<KontextAenderung> Ansichtsregeln::Kontext(const KontextParameter& parameter) {
  // The dereferences of Schluessel below rely on this check refusing a missing key.
  if (!Kennungsgrenzen::IstSchluessel(parameter.Schluessel))
    return std::nullopt;
  std::size_t anzahl = 0;
  std::optional<std::string> fehler;
  DatenWert wert = DatenWerte::Lies(parameter.Wert, 0, anzahl, fehler);
  if (fehler)
    return std::nullopt;
  switch (wert.Art()) {
    case DatenArt::Nichts:
      // The inner nullopt means removal, while an outer nullopt means no change at all.
      return KontextAenderung{*parameter.Schluessel, std::nullopt};
    case DatenArt::Liste:
    case DatenArt::Objekt:
      return std::nullopt;
    default:
      return KontextAenderung{*parameter.Schluessel, std::move(wert)};
  }
}

std::string Ansichtsregeln::DokumentTitel(const OeffnenParameter& parameter, std::string_view ansichtTitel) {
  if (!parameter.Titel || NurLeerraum(*parameter.Titel))
    return std::string(ansichtTitel);
  return std::string(base::SchneideUtf16(*parameter.Titel, OeffnenParameter::kTitelMax));
}

std::vector<std::string> Ansichtsregeln::Knoepfe(const MeldungParameter& parameter) {
  std::vector<std::string> knoepfe;
  for (const Textwert& knopf : parameter.Knoepfe) {
    if (knoepfe.size() == MeldungParameter::kKnoepfeMax)
      break;
    // A button without a label stays in the list as empty text and counts towards the limit.
    knoepfe.push_back(knopf.value_or(""));
  }
  return knoepfe;
}

std::string Ansichtsregeln::MeldungsTitel(MeldungsArt art) {
  switch (art) {
    case MeldungsArt::Warnung:
      return "Velmor.Studio – Warnung";
    case MeldungsArt::Fehler:
      return "Velmor.Studio – Fehler";
    default:
      return "Velmor.Studio";
  }
}

std::string Ansichtsregeln::NeueInstanzId() {
  return "dok-" + base::ZufallsId();
}

}  // namespace velmor::studio::protocol
