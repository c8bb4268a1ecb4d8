#include "studio/app/StudioOptionen.h"

#include <filesystem>

#include "studio/app/Grundordner.h"
#include "studio/core/StudioOrdner.h"

namespace velmor::studio::app {

namespace fs = std::filesystem;

StudioOptionen StudioOptionen::Standard(std::optional<std::string> arbeitsordner,
                                        std::optional<ui::SystemDarstellung> system) {
  StudioOptionen o;
  o.Konfiguration = core::StudioOrdner::Konfiguration();
  o.Erweiterungsordner = {(fs::path(Grundordner()) / "erweiterungen").string(),
                          (fs::path(o.Konfiguration) / "erweiterungen").string()};
  o.Host = core::StudioOrdner::Host();
  o.Arbeitsordner = std::move(arbeitsordner);
  o.System = std::move(system);
  return o;
}

std::string StudioOptionen::ToString() const {
  std::string ordner;
  for (const auto& e : Erweiterungsordner)
    ordner += (ordner.empty() ? "" : ", ") + e;
  return "StudioOptionen { Konfiguration = " + Konfiguration + ", Erweiterungsordner = [" + ordner +
         "], Host = " + Host + ", Arbeitsordner = " + Arbeitsordner.value_or("") +
         ", System = " + (System ? System->ToString() : "") + ", Neustart = " + (Neustart ? "gesetzt" : "") +
         " }";
}

bool operator==(const StudioOptionen& a, const StudioOptionen& b) {
  return a.Konfiguration == b.Konfiguration && a.Erweiterungsordner == b.Erweiterungsordner &&
         a.Host == b.Host && a.Arbeitsordner == b.Arbeitsordner && a.System == b.System &&
         static_cast<bool>(a.Neustart) == static_cast<bool>(b.Neustart);
}

}  // namespace velmor::studio::app
