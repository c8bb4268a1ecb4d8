#pragma once

// YAML Zeile für Zeile: nichts läuft über ein Zeilenende, der Zustand ist immer 0. Block-Skalare,
// mehrzeilige Flusssammlungen und Zeichenketten färbt jede Zeile nach denselben Regeln:
// Dokumentmarken, Striche von Folgen, Schlüssel mit ihrem „:“, Kommentare, Zeichenketten, Tags,
// Anker und Aliase, Indikatoren und unter den einfachen Wörtern Zahlen und Wahrheitswerte.

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeHilfen.h"

namespace velmor::ui {

class YamlSprache final : public ICodeSprache, public ICodeVorschlaege {
 public:
  static constexpr std::array<std::string_view, 7> Literale = {"true", "false", "null", "yes",
                                                               "no",   "on",    "off"};

  struct Schluessel {
    std::size_t Anfang = 0, Ende = 0;
    bool Angefuehrt = false;
    bool operator==(const Schluessel&) const = default;
  };

  static const std::shared_ptr<YamlSprache>& Instanz();

  // Gibt immer 0; der Zustand wird nicht gelesen.
  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  bool IstAusloeser(char16_t) override { return false; }
  // Die Literale, dann die Wörter des Dokuments (Buchstaben, Ziffern, „-“, „_“; ab drei Zeichen).
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                   std::vector<CodeVorschlag>& ziel) override;

  // Der Schlüssel ab p; ohne Schlüssel Anfang = Ende = p.
  static Schluessel SchluesselEnde(std::u16string_view zeile, std::size_t p) noexcept;
  // Steht an der Stelle ein „:“ am Zeilenende oder vor einem Leerzeichen?
  static bool DoppelpunktDanach(std::u16string_view zeile, std::size_t stelle) noexcept;
  // Hinter dem schliessenden Anführer; „\“ schützt nur in doppelten Anführungszeichen.
  static std::size_t BisZeichenkettenEnde(std::u16string_view zeile, std::size_t start,
                                          char16_t anfuehrer) noexcept;
  // Wahrheits- und Nullwörter ohne Fall: ~, no, on, off, yes, true, null, false.
  static bool IstWahrheit(std::u16string_view wort) noexcept;
  // Vorzeichen, Ziffern, höchstens ein „.“, „e“ nach einer Ziffer (nicht zuletzt) mit Vorzeichen.
  static bool IstZahl(std::u16string_view wort) noexcept;
  static const std::set<std::string>& LiteralMenge();
};

}  // namespace velmor::ui
