#pragma once

// SQL in vier Dialekten (T-SQL, PostgreSQL, MySQL, SQLite): die Wortmengen und die lexikalischen
// Regeln des Dialekts (Kommentare und ihre Schachtelung, Vorsilben und Fluchtzeichen von
// Zeichenketten, angeführte Namen, Dollar-Zeichenketten, Parameter, Hexadezimalzahlen). Zustand:
// Bits 0–7 die Art (0 nichts, 1 Blockkommentar mit der Tiefe ab Bit 8, 2 '…', 3 "…", 4
// Dollar-Zeichenkette mit dem Index ihres Etiketts ab Bit 8, 5 […], 6 E'…', 7 `…`). Dazu
// Faltbereiche, Zeilenkommentar „--“, Vorschläge aus den Wortmengen und Signaturen bekannter
// Funktionen.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ui/controls/code/CodeArten.h"
#include "ui/controls/code/CodeHilfen.h"
#include "ui/controls/code/languages/Lexerhilfe.h"

namespace velmor::ui {

enum class SqlDialekt : std::uint8_t { TSql = 0, PostgreSql = 1, MySql = 2, Sqlite = 3 };

class SqlSprache final : public ICodeSprache,
                         public ICodeKommentar,
                         public ICodeFaltung,
                         public ICodeVorschlaege,
                         public ICodeParameterhilfe {
 public:
  // Höchstens so viele Etiketten von Dollar-Zeichenketten merkt sich der Prozess.
  static constexpr std::size_t kMaxEtiketten = 4096;
  static constexpr std::int32_t kMaxKommentartiefe = 65535;
  // Höchstens so viele offene Blöcke, Klammern und Regionen je Stapel beim Falten.
  static constexpr std::size_t kMaxStapel = 4096;

  // Ein Dialekt über 3 gilt als SQLite.
  explicit SqlSprache(SqlDialekt dialekt);

  static const std::shared_ptr<SqlSprache>& Instanz();  // T-SQL
  static const std::shared_ptr<SqlSprache>& PostgreSql();
  static const std::shared_ptr<SqlSprache>& MySql();
  static const std::shared_ptr<SqlSprache>& Sqlite();

  SqlDialekt Dialekt() const noexcept { return dialekt_; }
  const Wortmenge& Schluesselwoerter() const noexcept { return schluesselwoerter_; }
  const Wortmenge& Typen() const noexcept { return typen_; }
  const Wortmenge& Funktionen() const noexcept { return funktionen_; }

  std::int32_t Zerlege(std::u16string_view zeile, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override;
  std::u16string_view Zeilenkommentar() const override { return u"--"; }
  void Faltbereiche(const CodeDokument* dokument, std::vector<CodeFaltbereich>* ziel) override;
  bool IstAusloeser(char16_t) override { return false; }
  void Vorschlaege(const CodeDokument& dokument, std::int32_t stelle,
                   std::vector<CodeVorschlag>& ziel) override;
  void Signaturen(std::string_view funktion, std::vector<CodeSignatur>& ziel) override;

  // Setzt das Gebilde des Zustands ab start fort; gibt die Stelle dahinter (oder die Zeilenlänge)
  // und lässt in zustand, was am Ende noch offen ist.
  std::size_t Weiter(std::u16string_view zeile, std::size_t start, std::int32_t& zustand) const;
  // Die Art des Texts in einem Gebilde dieser Art.
  CodeArt ArtVon(std::int32_t art) const noexcept;
  // Die Länge eines Dollar-Anfangs („$$“ oder „$etikett$“) an der Stelle eines „$“, sonst 0.
  static std::size_t Etikett(std::u16string_view zeile, std::size_t stelle) noexcept;
  // Der Index des Etiketts in der Tafel aller Sprachen; ein neues kommt dazu, solange Platz ist,
  // sonst gilt es als das leere (0).
  static std::int32_t EtikettNummer(std::u16string_view etikett);
  static std::size_t EtikettAnzahl();
  // Länge und Art eines Parameters oder einer Variablen an der Stelle; Länge 0 ohne.
  std::pair<std::size_t, CodeArt> Variable(std::u16string_view zeile, std::size_t stelle) const noexcept;
  std::size_t Zahl(std::u16string_view zeile, std::size_t start) const noexcept;
  // !%&()*+,-./:;<=>?@^|~
  static bool IstOperator(char16_t zeichen) noexcept;
  static Wortmenge Menge(std::u16string_view woerter) {
    return Lexerhilfe::Menge(woerter, Textvergleich::OhneFall);
  }
  // Ist der Text eines der Wörter (ASCII ohne Fall)?
  static bool Ist(std::u16string_view text, std::initializer_list<std::u16string_view> woerter) noexcept;
  // Das Wort hinter dem Abschnitt auf derselben Zeile (Buchstaben, Dezimalziffern, „_“), nach Leerraum.
  static std::u16string_view Folgewort(std::u16string_view zeile,
                                       const std::vector<CodeAbschnitt>& abschnitte,
                                       std::size_t index) noexcept;

 private:
  bool Ist(SqlDialekt d) const noexcept { return regeln_ == d; }

  SqlDialekt dialekt_;
  SqlDialekt regeln_;
  Wortmenge schluesselwoerter_, typen_, funktionen_;
  // Alle drei Mengen in einer, mit der Art, die ein Wort bekommt (Schlüsselwort vor Typ vor
  // Funktion): ein Nachschlagen je Wort.
  std::unordered_map<std::u16string, CodeArt, WortHash, WortGleich> arten_;
  std::vector<CodeVorschlag> vorschlaege_;
};

}  // namespace velmor::ui
