/*
 * Collects findings per code and turns them into a report. Add counts, Build sorts and copies
 * without changing the collector, so it can be called repeatedly.
 */
#include "documents/SvgFinding.h"

#include <algorithm>
#include <ostream>

namespace velmor::documents {

std::string Druckform(const SvgFinding& w) {
  return std::string("SvgFinding { Severity = ") +
         (w.Severity == SvgFindingSeverity::Info ? "Info" : "Warning") + ", Code = " + w.Code +
         ", Message = " + w.Message + ", Count = " + std::to_string(w.Count) + " }";
}

std::ostream& operator<<(std::ostream& aus, const SvgFinding& wert) {
  return aus << Druckform(wert);
}

void SvgFindingCollector::Add(SvgFindingSeverity severity, const std::string& code,
                              const std::string& message) {
  // A known code keeps its entry and only the count goes up. A new one starts at 0 and takes the
  // current map size as its order: the second distinct code gets 1.
  const auto [it, neu] = eintraege_.try_emplace(code, Eintrag{message, severity, 0, eintraege_.size()});
  ++it->second.Count;
}

SvgConversionReport SvgFindingCollector::Build() const {
  std::vector<std::pair<std::size_t, SvgFinding>> liste;
  for (const auto& [code, e] : eintraege_)
    liste.push_back({e.Order, SvgFinding{e.Severity, code, e.Message, e.Count}});
  // The map iterates by code; nothing is ever removed, so the order numbers are unique and restore
  // the sequence.
  std::stable_sort(liste.begin(), liste.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  SvgConversionReport bericht;
  for (auto& [order, f] : liste)
    bericht.Findings.push_back(std::move(f));
  return bericht;
}

}  // namespace velmor::documents
