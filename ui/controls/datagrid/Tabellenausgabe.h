#pragma once

// Schreibt die gewählten Zeilen oder Zellen eines Datengitters (oder alle Zeilen) als Text: Modus 0
// tabulatorgetrennt (die Zwischenablage und der Text gezogener Zeilen), Modus 1 mit einem anderen
// Trenner und Anführungszeichen, Modus 2 als JSON-Feld mit einem Objekt je Zeile.
//
// Grenzen: eine Zeichen- und eine Zeilengrenze je Lauf. Mit Zeichengrenze stehen CR LF nur zwischen
// den Zeilen und zählen mit; ohne folgt in Modus 0 und 1 jeder Zeile ein CR LF, in Modus 2 keine.
// Zeichen zählen UTF-16-Einheiten; der Text entsteht als UTF-8. Ein Wert wird in einen Kratzer von
// 65 536 Einheiten formatiert, jede Zeile in einem wieder benutzten Puffer gebaut und erst ganz
// angehängt, wenn sie in die Grenze passt. Ein Schreiber dient einem Lauf.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "base/Kultur.h"
#include "ui/core/IList.h"

namespace velmor::ui {

class DataGrid;
class DataGridColumn;

class Tabellenausgabe {
 public:
  static constexpr std::uint8_t kTabs = 0;
  static constexpr std::uint8_t kGetrennt = 1;
  static constexpr std::uint8_t kJson = 2;
  static constexpr std::int64_t kOhneGrenze = std::numeric_limits<std::int64_t>::max();
  static constexpr std::size_t kKratzer = 65536;

  // Sammelt die sichtbaren Spalten in Anzeigefolge. In Modus 0 ist der Trenner immer der Tabulator.
  Tabellenausgabe(DataGrid& gitter, std::uint8_t modus, char16_t trenner, const base::Kultur& kultur);

  // Hängt an ziel an; die Zahl der geschriebenen Datenzeilen (ohne Kopfzeile). abgeschnitten sagt,
  // ob eine Grenze die Ausgabe beendete.
  std::int32_t Schreibe(bool nurGewaehlte, bool mitKopf, std::string& ziel, std::int64_t zeichenGrenze,
                        std::int32_t zeilenGrenze, bool& abgeschnitten);

  const std::vector<DataGridColumn*>& Spalten() const noexcept { return spalten_; }
  const std::vector<std::string>& Schluessel() const noexcept { return schluessel_; }

  // Die Feldregel eines Modus: hängt den Wert als UTF-8 an zeile an und gibt seine Länge in
  // UTF-16-Einheiten.
  static std::int64_t Feld(std::string& zeile, std::u16string_view wert, std::uint8_t modus,
                           char16_t trenner);
  // Ein JSON-String mit Anführungszeichen; die Länge in UTF-16-Einheiten.
  static std::int64_t JsonText(std::string& zeile, std::u16string_view text);
  // Eindeutige Schlüssel aus Kopftexten: leer gibt „Spalte“ und die Stelle ab 1, doppelte „_2“, „_3“ …
  static std::vector<std::string> EindeutigeSchluessel(const std::vector<std::string>& koepfe);

 private:
  struct Lauf;
  struct Zeilenwache;
  std::u16string_view Wert(DataGridColumn& spalte, const ObjektRef& item);
  // Wert und Feldregel von Modus 0 in einem, ohne Umweg über UTF-16: hängt an zeile an und gibt
  // die Länge in UTF-16-Einheiten.
  [[gnu::always_inline]] std::int64_t TabFeld(std::string& zeile, DataGridColumn& spalte, bool textspalte,
                                              const ObjektRef& item);
  static std::string Kopftext(const DataGridColumn& spalte);
  void JsonWert(Lauf& lauf, DataGridColumn& spalte, const ObjektRef& item);
  void JsonZeile(Lauf& lauf, std::int32_t zeile, bool vorhanden, const ObjektRef& item, bool erste);
  void TextZeile(Lauf& lauf, std::int32_t zeile, bool vorhanden, const ObjektRef& item);
  // Die Zeile in Modus 0, Feld für Feld über TabFeld.
  void TabZeile(Lauf& lauf, std::int32_t zeile, const ObjektRef& item);
  void BeginneZeile(Lauf& lauf);
  bool Haenge(Lauf& lauf);
  void Rechteck();

  DataGrid& gitter_;
  const base::Kultur& kultur_;
  std::uint8_t modus_;
  char16_t trenner_;
  std::vector<DataGridColumn*> spalten_;
  std::vector<std::int32_t> stellen_;
  std::vector<char> textspalten_;  // je Spalte, ob sie über FormatiereTabKopie schreibt
  std::vector<char16_t> kratzer_;
  std::vector<std::string> schluessel_;
  std::int32_t vonZeile_ = 0, bisZeile_ = 0;
  bool rechteck_ = false;
};

}  // namespace velmor::ui
