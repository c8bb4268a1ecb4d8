#pragma once

// Befunde einer Darstellung: was sich nicht getreu zeichnen liess, je Code einmal mit Zahl, in der
// Reihenfolge des ersten Auftretens; Meldung und Schwere des ersten Auftretens bleiben.

#include <cstdint>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace velmor::documents {

enum class SvgFindingSeverity { Info = 0, Warning = 1 };

struct SvgFinding {
  SvgFindingSeverity Severity = SvgFindingSeverity::Warning;
  std::string Code;
  std::string Message;
  std::int32_t Count = 0;

  bool operator==(const SvgFinding&) const = default;
};

std::string Druckform(const SvgFinding& wert);
std::ostream& operator<<(std::ostream& aus, const SvgFinding& wert);

struct SvgConversionReport {
  std::vector<SvgFinding> Findings;
};

class SvgFindingCollector {
 public:
  void Add(SvgFindingSeverity severity, const std::string& code, const std::string& message);
  SvgConversionReport Build() const;

 private:
  struct Eintrag {
    std::string Message;
    SvgFindingSeverity Severity;
    std::int32_t Count;
    std::size_t Order;
  };
  std::map<std::string, Eintrag> eintraege_;
};

}  // namespace velmor::documents
