#pragma once

// Der JSON-Kontext des Erweiterungsprotokolls. Er kennt genau diese Typen; die Datensätze der
// Methoden werden hier eingetragen, wenn sie dazukommen.

#include <cstdint>
#include <optional>

#include "protocols/JsonVertrag.h"
#include "studio/protocol/MeldungsArt.h"

namespace velmor::studio::protocol {

inline constexpr std::string_view kNamensraum = "velmor::studio::protocol";

using protocols::Abbildung;
using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;
using protocols::Verweis;

using StudioJsonTypen =
    protocols::JsonKontext<bool, std::int32_t, std::optional<std::int32_t>, Textwert, RohJson,
                           std::optional<RohJson>, Abbildung, Feld<Textwert>, MeldungsArt>;

class StudioJson : public StudioJsonTypen {
 public:
  static const auto& MeldungsArt() { return Fuer<protocol::MeldungsArt>(); }
  static const auto& Texte() { return Fuer<Feld<Textwert>>(); }
  static const auto& TextAbbildung() { return Fuer<Abbildung>(); }
};

}  // namespace velmor::studio::protocol
