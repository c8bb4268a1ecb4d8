/*
 * Stores diagnostics per document and, within each document, per source, so that one source can be
 * replaced without touching the others. Both setters change the map, the running count and the
 * truncation total under one lock, then raise the change event once it is released. Readers take
 * the same lock and return copies.
 */
#include "studio/core/DiagnosenSammlung.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "protocols/Dateiuri.h"

namespace velmor::studio::core {

std::string DiagnosenSammlung::Schluessel(std::string_view uri) {
  // URIs that yield the same path share one entry; a URI without a path is its own key.
  if (auto pfad = protocols::Dateiuri::Pfad(uri))
    return std::move(*pfad);
  return std::string(uri);
}

std::size_t DiagnosenSammlung::ErsetzeGesperrt(const std::string& schluessel, std::string_view quelle,
                                               std::vector<SprachDiagnose> neu) {
  auto dok = dokumente_.try_emplace(schluessel).first;
  Quellen& quellen = dok->second;
  // The old list leaves the count first, so its room is available to its replacement.
  if (auto alt = quellen.find(quelle); alt != quellen.end()) {
    anzahl_ -= alt->second.size();
    quellen.erase(alt);
  }
  // The inner min keeps the unsigned subtraction from wrapping once the total limit is reached.
  // With 3 places left, a list of 10 keeps its first 3 and the function returns 7.
  const std::size_t platz = std::min(kMaxJeDokumentUndQuelle, kMaxGesamt - std::min(kMaxGesamt, anzahl_));
  const std::size_t n = neu.size();
  if (neu.size() > platz)
    neu.resize(platz);
  const std::size_t behalten = neu.size();
  if (behalten > 0) {
    anzahl_ += behalten;
    quellen.emplace(std::string(quelle), std::move(neu));
  } else if (quellen.empty()) {
    // Drops the entry that try_emplace may just have created, so no document stays without
    // sources.
    dokumente_.erase(dok);
  }
  return n - behalten;
}

void DiagnosenSammlung::EntferneQuelleGesperrt(std::string_view quelle, std::vector<std::string>& uris) {
  for (auto dok = dokumente_.begin(); dok != dokumente_.end();) {
    Quellen& quellen = dok->second;
    if (auto q = quellen.find(quelle); q != quellen.end()) {
      // front() is valid because empty lists are never stored. The stored URI is reported, since
      // the key may be a path.
      uris.push_back(q->second.front().Uri);
      anzahl_ -= q->second.size();
      quellen.erase(q);
    }
    if (quellen.empty())
      dok = dokumente_.erase(dok);
    else
      ++dok;
  }
}

void DiagnosenSammlung::Melde(const std::vector<std::string>& uris) const {
  // The views point into uris, which outlives the set. Comparison is by exact text, so two
  // spellings of one document are both reported.
  std::unordered_set<std::string_view> gemeldet;
  for (const auto& uri : uris)
    if (gemeldet.insert(uri).second)
      geaendert_.Loese(uri);
}

std::int32_t DiagnosenSammlung::Setze(std::string_view sprache, const protocols::Diagnosenliste& liste) {
  // Without a URI nothing is stored, counted or reported.
  if (liste.Uri.empty())
    return liste.Verworfen;
  std::vector<SprachDiagnose> neu;
  neu.reserve(liste.Diagnostics.size());
  for (const auto& d : liste.Diagnostics) {
    SprachDiagnose s;
    s.Uri = liste.Uri;
    s.Sprache = std::string(sprache);
    s.Bereich = d.Range;
    // Out-of-range severities move to the nearest bound: 0 becomes 1, 7 becomes 4.
    s.Schwere = static_cast<DiagnoseSchwere>(std::clamp<std::int32_t>(d.Severity, 1, 4));
    if (!d.Code.empty())
      s.Code = d.Code;
    s.Meldung = d.Message;
    neu.push_back(std::move(s));
  }
  std::size_t verworfen;
  {
    std::lock_guard sperre(sperre_);
    verworfen = ErsetzeGesperrt(Schluessel(liste.Uri), sprache, std::move(neu));
    gekuerzt_ += static_cast<std::int64_t>(liste.Verworfen) + static_cast<std::int64_t>(verworfen);
  }
  // Raised outside the lock so that a handler can call Von or Anzahl; an empty list is reported
  // too.
  geaendert_.Loese(liste.Uri);
  return liste.Verworfen + static_cast<std::int32_t>(verworfen);
}

std::int32_t DiagnosenSammlung::SetzeQuelle(std::string_view quelle,
                                            std::span<const SprachDiagnose> diagnosen) {
  // Gruppen nach Schlüssel in der Folge ihrer ersten Diagnose.
  struct Gruppe {
    std::string schluessel;
    std::vector<SprachDiagnose> diagnosen;
  };
  std::vector<Gruppe> gruppen;
  std::map<std::string, std::size_t, std::less<>> stelle;
  for (const auto& d : diagnosen) {
    std::string schluessel = Schluessel(d.Uri);
    // For URIs a, b, a this builds group a with two diagnostics and group b with one.
    auto [it, neu] = stelle.try_emplace(schluessel, gruppen.size());
    if (neu)
      gruppen.push_back({std::move(schluessel), {}});
    SprachDiagnose kopie = d;
    kopie.Sprache = std::string(quelle);
    gruppen[it->second].diagnosen.push_back(std::move(kopie));
  }
  std::vector<std::string> uris;
  std::size_t verworfen = 0;
  {
    std::lock_guard sperre(sperre_);
    // Clears the source everywhere first, so documents missing from the new set lose their
    // diagnostics and are still reported.
    EntferneQuelleGesperrt(quelle, uris);
    for (auto& g : gruppen) {
      // Must be read before the next line moves the list away.
      uris.push_back(g.diagnosen.front().Uri);
      verworfen += ErsetzeGesperrt(g.schluessel, quelle, std::move(g.diagnosen));
    }
    gekuerzt_ += static_cast<std::int64_t>(verworfen);
  }
  Melde(uris);
  return static_cast<std::int32_t>(verworfen);
}

void DiagnosenSammlung::LoescheSprache(std::string_view sprache) {
  std::vector<std::string> uris;
  {
    std::lock_guard sperre(sperre_);
    EntferneQuelleGesperrt(sprache, uris);
  }
  Melde(uris);
}

std::vector<SprachDiagnose> DiagnosenSammlung::Von(std::string_view uri) const {
  const std::string schluessel = Schluessel(uri);
  std::lock_guard sperre(sperre_);
  std::vector<SprachDiagnose> ergebnis;
  if (auto dok = dokumente_.find(schluessel); dok != dokumente_.end())
    for (const auto& [quelle, liste] : dok->second)
      ergebnis.insert(ergebnis.end(), liste.begin(), liste.end());
  return ergebnis;
}

std::vector<SprachDiagnose> DiagnosenSammlung::Alle() const {
  std::lock_guard sperre(sperre_);
  std::vector<SprachDiagnose> ergebnis;
  // anzahl_ equals the sum of all stored list sizes, so one allocation suffices.
  ergebnis.reserve(anzahl_);
  for (const auto& [schluessel, quellen] : dokumente_)
    for (const auto& [quelle, liste] : quellen)
      ergebnis.insert(ergebnis.end(), liste.begin(), liste.end());
  return ergebnis;
}

std::int64_t DiagnosenSammlung::Gekuerzt() const {
  std::lock_guard sperre(sperre_);
  // A running total: replacing or removing diagnostics does not lower it.
  return gekuerzt_;
}

std::size_t DiagnosenSammlung::Anzahl() const {
  std::lock_guard sperre(sperre_);
  return anzahl_;
}

}  // namespace velmor::studio::core
