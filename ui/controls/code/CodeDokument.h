#pragma once

// Das Textmodell des Code-Editors: der Text liegt in einem TextPuffer (mit Auswahl und Protokoll),
// das Dokument führt dazu die Tabelle der Zeilenanfänge, das erkannte Zeilenende, die Umrechnung
// zwischen Stellen, (Zeile, Spalte) und sichtbaren Spalten mit Tabulatoren, das Ersetzen eines
// Bereichs und mehrerer Bereiche auf einmal und das Ereignis Geaendert.
//
// Stellen, Längen und Spalten zählen UTF-16-Einheiten, Zeilen ab 0. Ein Zeilenumbruch ist "\n", das
// Paar "\r\n" oder ein "\r", dem kein "\n" folgt; ein Text mit k Umbrüchen hat k + 1 Zeilen.
//
// Die Tabelle folgt dem Rückruf des Puffers, gleich wer den Text ändert (Bearbeiten, Rückgängig,
// ganzer Text). Eine Änderung liest nur den geänderten Text und ein Zeichen davor neu und
// verschiebt die Einträge dahinter. Keine Sperren: ein Thread zur Zeit.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/text/TextPuffer.h"

namespace velmor::ui {

class CodeDokument;

// Eine Änderung, wie Geaendert sie meldet. ErsteZeile ist die Zeile, die Von vor der Änderung
// enthielt; ZeilenDelta die Zeilenzahl danach weniger der davor.
struct CodeAenderung {
  std::int32_t Von = 0;
  std::int32_t AltLaenge = 0;
  std::int32_t NeuLaenge = 0;
  std::int32_t ErsteZeile = 0;
  std::int32_t ZeilenDelta = 0;
  bool operator==(const CodeAenderung&) const = default;
};

// "CodeAenderung { Von = 0, AltLaenge = 1, NeuLaenge = 2, ErsteZeile = 0, ZeilenDelta = 1 }"
std::string Druckform(const CodeAenderung& aenderung);
std::ostream& operator<<(std::ostream& aus, const CodeAenderung& aenderung);

// Ein Teil von ErsetzeMehrere: der Bereich [Anfang, Ende) wird durch Text ersetzt.
struct CodeErsetzung {
  int Anfang = 0;
  int Ende = 0;
  std::u16string Text;
};

// Ein Stück von ErsetzeInStuecken: [AltVon, AltBis) des alten Texts wird zu NeuLaenge neuen Einheiten.
struct CodeStueck {
  int AltVon = 0;
  int AltBis = 0;
  int NeuLaenge = 0;
};

class CodeDokument {
 public:
  explicit CodeDokument(std::u16string_view text = {});
  CodeDokument(const CodeDokument&) = delete;
  CodeDokument& operator=(const CodeDokument&) = delete;

  std::u16string Text() const { return puffer_.ToString(); }
  // Ersetzt den ganzen Text (der Puffer kürzt auf seine Grenze und leert das Protokoll) und erkennt
  // das Zeilenende neu.
  void SetzeText(std::u16string_view text);

  TextPuffer& Puffer() noexcept { return puffer_; }
  const TextPuffer& Puffer() const noexcept { return puffer_; }
  // "\n", "\r\n" oder "\r"; nur SetzeText ändert es.
  std::u16string_view Zeilenende() const noexcept { return zeilenende_; }

  int ZeilenAnzahl() const noexcept { return static_cast<int>(zeilen_.size()); }
  int ZeilenAnfang(int zeile) const noexcept;
  // Die Stelle unmittelbar vor dem Umbruch der Zeile; für die letzte Zeile die Textlänge.
  int ZeilenEnde(int zeile) const noexcept;
  // Die Zeile ohne ihren Umbruch; gültig bis zur nächsten Änderung.
  std::u16string_view Zeile(int zeile) const noexcept;
  // Eine Stelle zwischen "\r" und "\n" gehört zur Zeile, die das Paar beendet.
  int ZeileVon(int stelle) const noexcept;
  // Wie ZeileVon; die Zeile liegt nicht vor ab (sonst wie ZeileVon): gesucht wird von ab aus in
  // wachsenden Schritten, für aufsteigende Stellen dicht hintereinander.
  int ZeileVonAb(int stelle, int ab) const noexcept;
  // (Zeile, Spalte); Stellen im Umbruch ergeben das Zeilenende.
  std::pair<std::int32_t, std::int32_t> Position(int stelle) const noexcept;
  int Index(int zeile, int spalte) const noexcept;
  int SichtSpalte(int zeile, int spalte, int tabBreite) const noexcept;
  int ZeichenBeiSichtSpalte(int zeile, int sichtSpalte, int tabBreite) const noexcept;
  // Dasselbe; sicht ist danach die sichtbare Spalte der Stelle (SichtSpalte ohne Kappung), im selben
  // Gang über die Zeile.
  int ZeichenBeiSichtSpalte(int zeile, int sichtSpalte, int tabBreite, long long& sicht) const noexcept;
  // Dasselbe für die Zeile ab der Stelle anfang mit ihrem Text (Zeile der Zeile), ohne beide erst aus
  // der Tabelle zu lesen.
  int ZeichenBeiSichtSpalteAb(int anfang, std::u16string_view text, int sichtSpalte, int tabBreite,
                              long long& sicht) const noexcept;

  // Wählt [anfang, ende) im Puffer und ersetzt die Auswahl als ein Schritt der Art; false, wenn
  // sich nichts ändert.
  bool Ersetze(int anfang, int ende, std::u16string_view text,
               TextPuffer::Schrittart art = TextPuffer::Schrittart::Ersetzung);
  // Wie Ersetze; neu besteht dabei aus den Stücken (aufsteigend, ohne Überlappung, in [anfang, ende))
  // und dazwischen dem unveränderten alten Text. Die Tabelle der Zeilenanfänge liest dann nur die
  // neuen Stücke und übernimmt die Anfänge dazwischen; passt die Beschreibung nicht zur Änderung
  // (etwa weil der Puffer kürzt), liest sie alles neu.
  bool ErsetzeInStuecken(int anfang, int ende, std::u16string_view neu, std::span<const CodeStueck> stuecke,
                         TextPuffer::Schrittart art = TextPuffer::Schrittart::Ersetzung);
  // Dasselbe, ohne den neuen Text der Spanne erst zusammenzusetzen: die Teile (aufsteigend, ohne
  // Überlappung) ersetzen ihre Bereiche, der alte Text dazwischen rückt an Ort und Stelle.
  bool ErsetzeInStuecken(std::span<const TextPuffer::Stueck> teile,
                         TextPuffer::Schrittart art = TextPuffer::Schrittart::Ersetzung);
  // Alle Ersetzungen als eine Änderung und ein Schritt. false ohne Änderung, wenn eine außerhalb des
  // Texts liegt, zwei sich überlappen (Berühren ist erlaubt) oder das Ergebnis die Längengrenze des
  // Puffers überschritte.
  bool ErsetzeMehrere(std::span<const CodeErsetzung> aenderungen);

  // Die Stellen aller Tabulatoren, aufsteigend; der Änderungsrückruf führt sie wie die Zeilenanfänge
  // nach (aus den neuen Einheiten, die er ohnehin liest).
  std::span<const std::int32_t> Tabulatoren() const noexcept { return tabs_; }

  // Während Geaendert eine Ersetzung in Stücken meldet, deren Stücke (alte Stellen); sonst leer.
  std::span<const CodeStueck> GemeldeteStuecke() const noexcept { return gemeldet_; }

  static std::u16string_view HaeufigstesZeilenende(std::u16string_view text) noexcept;

  base::Ereignis<const CodeDokument&, const CodeAenderung&> Geaendert;

 private:
  void Getauscht(int anfang, int entfernt, int eingefuegt);
  int ZeileInTabelle(int stelle) const noexcept;
  void FuehreTabsNach(int anfang, int entfernt, int eingefuegt, std::span<const CodeStueck> stuecke);
  // Der erste Tabulator der Zeile ab anfang in [von, bis) (Spalten), sonst bis.
  int NaechsterTab(int anfang, int von, int bis) const noexcept;
  int Geklemmt(int zeile) const noexcept;

  std::vector<std::int32_t> zeilen_;
  std::vector<std::int32_t> neue_;  // die beim Neulesen gefundenen Anfänge, wiederverwendet
  std::vector<CodeStueck> teile_;   // die Beschreibung der Teile, wiederverwendet
  std::vector<std::int32_t> tabs_;
  std::vector<std::int32_t> neueTabs_, tabsNeu_;  // wiederverwendet
  // Nur während ErsetzeInStuecken: die Stücke und der Bereich, den sie beschreiben.
  std::span<const CodeStueck> stuecke_;
  int stueckeVon_ = 0;
  int stueckeBis_ = 0;
  std::span<const CodeStueck> gemeldet_;
  std::u16string_view zeilenende_ = u"\n";
  TextPuffer puffer_;
};

}  // namespace velmor::ui
