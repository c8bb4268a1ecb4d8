#pragma once

// Texte in der Sortierfolge der C-Bibliothek (strcoll_l). Eine Regionskultur sortiert nach der
// gleichnamigen Sprachumgebung ("de-CH" nach "de_CH.UTF-8"), wenn es sie auf dem Rechner gibt;
// sonst, und für die invariante Kultur, gilt die Sprache des Benutzers (LC_ALL, LC_COLLATE, LANG),
// ohne sie die Folge der Codepunkte. Jede Folge wird beim ersten Gebrauch einmal bestimmt und
// bleibt; von jedem Thread benutzbar.

#include <locale.h>

#include <string>

#include "base/Kultur.h"

namespace velmor::base {

class Sortierfolge {
 public:
  static const Sortierfolge& Fuer(const Kultur& kultur) noexcept;
  static const Sortierfolge& DesBenutzers() noexcept;

  // <0, 0, >0. Texte mit Nullbytes zählen bis zum ersten.
  int Vergleiche(const char* a, const char* b) const noexcept;
  // Gleiche Bytes sind in jeder Folge gleich; das spart strcoll für die vielen gleichen Nachbarn
  // beim Gruppieren und Sortieren.
  int Vergleiche(const std::string& a, const std::string& b) const noexcept {
    if (a == b)
      return 0;
    return Vergleiche(a.c_str(), b.c_str());
  }
  // Der Name der geladenen Sprachumgebung ("de_CH.UTF-8", "" für die des Benutzers, "C").
  const std::string& Name() const noexcept { return name_; }

  Sortierfolge(locale_t folge, std::string name) noexcept : folge_(folge), name_(std::move(name)) {}

 private:
  locale_t folge_;
  std::string name_;
};

}  // namespace velmor::base
