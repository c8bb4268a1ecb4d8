#pragma once

// Sprachen aus Regeln, die erst zur Laufzeit kommen (etwa aus einer Erweiterung): Wörter,
// Kommentare, bis zu 16 Arten von Zeichenketten und ein Fluchtzeichen; Zahlen, Bezeichner,
// Funktionsnamen und Operatoren nach festen Regeln. Zeilenzustand: 0 nichts offen, 1 im
// Blockkommentar, 2 + i in einer offenen Zeichenkette der Art i (nach Länge des Begrenzers).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

struct CodeZeichenkette {
  CodeZeichenkette() = default;
  CodeZeichenkette(std::string begrenzer, bool mehrereZeilen)
      : Begrenzer(std::move(begrenzer)), MehrereZeilen(mehrereZeilen) {}
  std::string Begrenzer;
  bool MehrereZeilen = false;
  bool operator==(const CodeZeichenkette&) const = default;
};

struct CodeBlockkommentar {
  std::string Anfang, Ende;
  bool operator==(const CodeBlockkommentar&) const = default;
};

using CodeWortliste = std::shared_ptr<const std::vector<std::string>>;

struct CodeRegeln {
  explicit CodeRegeln(std::string name) : Name(std::move(name)) {}
  std::string Name;
  CodeWortliste Schluesselwoerter = std::make_shared<const std::vector<std::string>>();
  CodeWortliste Typen = std::make_shared<const std::vector<std::string>>();
  bool GrossKleinEgal = false;
  std::optional<std::string> Zeilenkommentar;
  std::optional<CodeBlockkommentar> Blockkommentar;
  std::shared_ptr<const std::vector<CodeZeichenkette>> Zeichenketten =
      std::make_shared<const std::vector<CodeZeichenkette>>();
  std::optional<char16_t> Fluchtzeichen = u'\\';
  bool operator==(const CodeRegeln&) const = default;
};

class RegelSprache final : public ICodeSprache {
 public:
  static constexpr std::size_t kMaxName = 64, kMaxWoerter = 5000, kMaxWort = 64, kMaxBegrenzer = 8,
                               kMaxArten = 16;

  // nullptr mit der Meldung, wenn die Regeln nicht taugen; ArgumentNullFehler „regeln“.
  static std::shared_ptr<RegelSprache> Baue(const CodeRegeln* regeln, std::optional<std::string>& meldung);
  // Der erste Fehler der Regeln oder nullopt.
  static std::optional<std::string> Pruefe(const CodeRegeln& regeln);
  // 1 bis 8 Zeichen, kein Leerraum.
  static bool Begrenzer(std::u16string_view text) noexcept;

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t anfangszustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  // Das Ende einer Zeichenkette ab q; gefunden, wenn der Begrenzer sie schliesst.
  std::size_t KetteEnde(std::u16string_view zeile, std::size_t q, std::u16string_view begrenzer,
                        bool& gefunden) const noexcept;
  const std::string& Name() const noexcept { return name_; }

 private:
  struct Art {
    std::u16string Begrenzer;
    bool MehrereZeilen;
  };
  RegelSprache() = default;
  std::int32_t Block(std::u16string_view zeile, std::size_t von, std::size_t& p,
                     std::vector<CodeAbschnitt>& ziel);
  bool StartetMit(std::u16string_view rest, std::u16string_view marke) const noexcept;

  std::string name_;
  Wortmenge schluessel_, typen_;
  Textvergleich vergleich_ = Textvergleich::Ordinal;
  std::optional<std::u16string> zeilenkommentar_;
  std::optional<std::pair<std::u16string, std::u16string>> block_;
  std::vector<Art> arten_;
  std::optional<char16_t> flucht_;
};

}  // namespace velmor::ui
