#pragma once

// Der eine Speicher aller Diagnosen der IDE, nach Dokument und Quelle. Sprachserver setzen die
// Diagnosen eines Dokuments für ihre Sprache, Aufgabenläufe alles, was ihre Quelle hat.
//
// Dokumente werden unter ihrem Schlüssel geführt: dem lokalen Pfad einer Datei-URI, sonst dem
// Text selbst. So treffen sich die URI eines Sprachservers und der Pfad einer Aufgabe.
//
// Der Speicher ist gedeckelt, damit eine Flut von Diagnosen den Speicher nicht erschöpft: was
// nicht mehr passt, wird gezählt (Gekuerzt), nicht behalten. Alles geschieht unter einer Sperre;
// Geaendert läuft erst nach ihr, auf dem Thread des Erzeugers, und darf zurückrufen.

#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "protocols/LspErgebnisse.h"
#include "studio/core/SprachDiagnose.h"

namespace velmor::studio::core {

class DiagnosenSammlung {
 public:
  static constexpr std::size_t kMaxJeDokumentUndQuelle = 10000;
  static constexpr std::size_t kMaxGesamt = 50000;

  DiagnosenSammlung() = default;
  DiagnosenSammlung(const DiagnosenSammlung&) = delete;
  DiagnosenSammlung& operator=(const DiagnosenSammlung&) = delete;

  // Der Schlüssel eines Dokuments.
  static std::string Schluessel(std::string_view uri);

  // Ersetzt die Diagnosen eines Dokuments für eine Sprache durch die Liste eines Sprachservers.
  // Ergebnis: was verworfen wurde, vom Leser der Liste und hier an den Grenzen. Eine Liste ohne
  // URI ändert nichts und meldet nichts.
  std::int32_t Setze(std::string_view sprache, const protocols::Diagnosenliste& liste);

  // Ersetzt alles, was die Quelle in irgendeinem Dokument hat; eine leere Liste räumt sie ab.
  // Jede Diagnose erhält die Quelle als Sprache. Ergebnis: was an den Grenzen verworfen wurde.
  std::int32_t SetzeQuelle(std::string_view quelle, std::span<const SprachDiagnose> diagnosen);

  // Entfernt die Diagnosen der Quelle aus allen Dokumenten.
  void LoescheSprache(std::string_view sprache);

  // Kopien: spätere Änderungen berühren sie nicht.
  std::vector<SprachDiagnose> Von(std::string_view uri) const;
  std::vector<SprachDiagnose> Alle() const;

  // Was seit dem Anlegen an den Grenzen verworfen wurde; wächst nur.
  std::int64_t Gekuerzt() const;
  // Wie viele Diagnosen gerade gehalten werden.
  std::size_t Anzahl() const;

  // Die URI oder der Pfad, wie der Erzeuger ihn schrieb.
  base::Abonnierbar<const std::string&>& Geaendert() noexcept { return geaendert_; }

 private:
  using Quellen = std::map<std::string, std::vector<SprachDiagnose>, std::less<>>;

  // Unter sperre_: ersetzt die Liste einer Quelle in einem Dokument; gibt zurück, wie viele der
  // neuen nicht passten.
  std::size_t ErsetzeGesperrt(const std::string& schluessel, std::string_view quelle,
                              std::vector<SprachDiagnose> neu);
  // Unter sperre_: entfernt die Quelle überall; merkt die URI der ersten entfernten Diagnose
  // jedes Dokuments.
  void EntferneQuelleGesperrt(std::string_view quelle, std::vector<std::string>& uris);
  void Melde(const std::vector<std::string>& uris) const;

  mutable std::mutex sperre_;
  std::map<std::string, Quellen, std::less<>> dokumente_;
  std::size_t anzahl_ = 0;
  std::int64_t gekuerzt_ = 0;
  base::Ereignis<const std::string&> geaendert_;
};

}  // namespace velmor::studio::core
