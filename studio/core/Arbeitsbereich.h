#pragma once

// Der Arbeitsbereich: der eine Ordner, den die IDE offen hat, oder keiner. Die Anwendung öffnet
// ihn auf dem UI-Thread; gelesen wird er auch von Diensten auf anderen Threads, darum liegt der
// Ordner unter einer Sperre. Geaendert läuft auf dem Thread, der Oeffne rief, und nur nach einer
// echten Änderung.

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

#include "base/Ereignis.h"

namespace velmor::studio::core {

class Arbeitsbereich {
 public:
  Arbeitsbereich() = default;
  Arbeitsbereich(const Arbeitsbereich&) = delete;
  Arbeitsbereich& operator=(const Arbeitsbereich&) = delete;

  // Der absolute, normalisierte Pfad des offenen Ordners; nichts ohne Arbeitsbereich.
  std::optional<std::string> Ordner() const;
  // ".vmstudio/einstellungen.json" im Ordner; nichts ohne Arbeitsbereich. Legt nichts an.
  std::optional<std::string> Einstellungsdatei() const;

  // Macht ordner absolut (zum aktuellen Arbeitsordner) und löst "." und ".." auf; nichts schließt
  // den Arbeitsbereich. Ist das Ergebnis der jetzige Ordner, geschieht nichts, sonst wird er
  // übernommen und Geaendert ausgelöst. Ob der Ordner besteht, prüft der Aufrufer.
  void Oeffne(const std::optional<std::string>& ordner);

  base::Abonnierbar<>& Geaendert() noexcept { return geaendert_; }

  // Der Pfad, wie Oeffne ihn ablegt.
  static std::string Normalisiere(const std::string& pfad);

  // Wohin eine Datei des Arbeitsbereichs geschrieben werden darf: ihr Pfad mit allen symbolischen
  // Verknüpfungen aufgelöst (auch solchen ins Leere), wenn er im ebenso aufgelösten Ordner liegt.
  // Ein fremdes Repository kann „.vmstudio“ oder die Datei selbst als Verknüpfung nach draussen
  // mitbringen; dann EaFehler mit einer Zeile, die Datei und Ordner nennt, und nichts wird angelegt.
  static std::filesystem::path Schreibziel(const std::filesystem::path& ordner,
                                           const std::filesystem::path& datei);

 private:
  mutable std::mutex sperre_;
  std::optional<std::string> ordner_;
  base::Ereignis<> geaendert_;
};

}  // namespace velmor::studio::core
