#pragma once

// Die Verträge der Hilfen des Editors und was durch sie reist: Vorschläge (`ICodeVorschlaege`),
// Parameterhilfe (`ICodeParameterhilfe`) und Kurzinfo (`ICodeKurzinfo`), dazu `Vorschlagshilfe`,
// mit der die eingebauten Sprachen ihre Listen bauen. Der Editor ruft alle auf dem UI-Thread und
// wartet auf die Aufgaben; eine Aufgabe darf anderswo fertig werden. Zielisten gehören dem Editor,
// ein Anbieter hängt nur an. Texte sind UTF-8.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stop_token>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"

namespace velmor::ui {

class CodeDokument;

enum class CodeVorschlagArt : std::uint8_t {
  Text = 0,
  Schluesselwort = 1,
  Funktion = 2,
  Typ = 3,
  Tabelle = 4,
  Spalte = 5,
  Variable = 6,
  Ausschnitt = 7,
};
std::string_view MitgliedsName(CodeVorschlagArt art) noexcept;

// Ein Eintrag der Vorschlagsliste. Einträge ohne Text lässt der Editor weg.
struct CodeVorschlag {
  CodeVorschlag() = default;
  CodeVorschlag(std::string text, CodeVorschlagArt art,
                std::optional<std::string> beschreibung = std::nullopt,
                std::optional<std::string> einfuegen = std::nullopt,
                std::optional<std::string> sortierung = std::nullopt,
                std::optional<std::string> filter = std::nullopt)
      : Text(std::move(text)),
        Art(art),
        Beschreibung(std::move(beschreibung)),
        Einfuegen(std::move(einfuegen)),
        Sortierung(std::move(sortierung)),
        Filter(std::move(filter)) {}
  std::string Text;
  CodeVorschlagArt Art = CodeVorschlagArt::Text;
  std::optional<std::string> Beschreibung;
  // Was das Wort ersetzt; ohne: Text.
  std::optional<std::string> Einfuegen;
  // Einträge mit Schlüssel kommen zuerst, nach ihm geordnet.
  std::optional<std::string> Sortierung;
  // Womit das getippte Wort verglichen wird; ohne: Text.
  std::optional<std::string> Filter;
  bool operator==(const CodeVorschlag&) const = default;
};

// Eine aufrufbare Signatur; die Parameterliste vergleicht sich nach ihrer Identität.
struct CodeSignatur {
  CodeSignatur() = default;
  explicit CodeSignatur(std::string name, std::vector<std::string> parameter = {},
                        std::optional<std::string> beschreibung = std::nullopt)
      : Name(std::move(name)),
        Parameter(std::make_shared<const std::vector<std::string>>(std::move(parameter))),
        Beschreibung(std::move(beschreibung)) {}
  std::string Name;
  std::shared_ptr<const std::vector<std::string>> Parameter =
      std::make_shared<const std::vector<std::string>>();
  std::optional<std::string> Beschreibung;
  bool operator==(const CodeSignatur&) const = default;
};

struct CodeSignaturHilfe {
  std::vector<CodeSignatur> Signaturen;
  std::int32_t Aktiv = 0;
  // −1 überlässt es dem Editor, der dann die Kommas vor dem Caret zählt.
  std::int32_t Parameter = -1;
  bool operator==(const CodeSignaturHilfe&) const = default;
};

using CodeVorschlagsliste = std::shared_ptr<std::vector<CodeVorschlag>>;

class ICodeVorschlaege {
 public:
  virtual ~ICodeVorschlaege() = default;
  // Öffnet dieses Zeichen die Liste auch ohne Vorschläge beim Tippen?
  virtual bool IstAusloeser(char16_t zeichen) = 0;
  // Hängt die Vorschläge für die Stelle (UTF-16) an ziel an.
  virtual void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                           std::vector<CodeVorschlag>& ziel) = 0;
  // Der Editor ruft immer diese. Ohne eigene: Vorschlaege, die Aufgabe ist schon fertig.
  virtual base::Aufgabe<void> VorschlaegeAsync(std::shared_ptr<const CodeDokument> dokument,
                                               std::int32_t stelle, CodeVorschlagsliste ziel,
                                               std::stop_token abbruch);
  virtual bool IstWortzeichen(char16_t zeichen) { return IstStandardWortzeichen(zeichen); }
  // Buchstaben (Lu, Ll, Lt, Lm, Lo), Dezimalziffern, „_“, „$“, „#“ und „@“.
  static bool IstStandardWortzeichen(char16_t zeichen) noexcept;
};

class ICodeParameterhilfe {
 public:
  virtual ~ICodeParameterhilfe() = default;
  virtual void Signaturen(std::string_view funktion, std::vector<CodeSignatur>& ziel) = 0;
  // Der Editor ruft immer diese. Ohne eigene: Signaturen; keine ergibt nullopt, sonst Aktiv 0 und
  // Parameter −1.
  virtual base::Aufgabe<std::optional<CodeSignaturHilfe>> SignaturenAsync(
      std::shared_ptr<const CodeDokument> dokument, std::int32_t stelle, std::string funktion,
      std::stop_token abbruch);
};

class ICodeKurzinfo {
 public:
  virtual ~ICodeKurzinfo() = default;
  // Der Text beim Schweben über der Stelle; nullopt oder Leerraum zeigt nichts.
  virtual base::Aufgabe<std::optional<std::string>> KurzinfoAsync(
      std::shared_ptr<const CodeDokument> dokument, std::int32_t stelle, std::stop_token abbruch) = 0;
};

struct Vorschlagshilfe {
  static constexpr std::size_t kMaxWoerter = 800;
  using Wortzeichen = std::function<bool(char16_t)>;

  // Ein Eintrag je Wort, mit dieser Art und sonst nichts.
  static void AusListe(std::span<const std::string_view> woerter, CodeVorschlagArt art,
                       std::vector<CodeVorschlag>& ziel);
  // Die Wörter des Dokuments als Einträge der Art Text, in der Folge ihres ersten Auftretens; höchstens
  // kMaxWoerter verschiedene werden angesehen. Nie angeboten: das Wort an der Stelle, Wörter unter
  // der Mindestlänge, mit einer Ziffer vorn oder aus weglassen. ArgumentNullFehler „dokument“,
  // „istWortzeichen“ und „ziel“.
  static void Dokumentwoerter(const CodeDokument* dokument, std::int32_t stelle,
                              const Wortzeichen* istWortzeichen, std::vector<CodeVorschlag>* ziel,
                              const std::set<std::string>* weglassen, std::int32_t mindestlaenge);
};

std::string Druckform(const CodeVorschlag& v);
std::string Druckform(const CodeSignatur& s);
std::string Druckform(const CodeSignaturHilfe& h);
std::ostream& operator<<(std::ostream& aus, const CodeVorschlag& v);
std::ostream& operator<<(std::ostream& aus, const CodeSignatur& s);
std::ostream& operator<<(std::ostream& aus, const CodeSignaturHilfe& h);

}  // namespace velmor::ui
