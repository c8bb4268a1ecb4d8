#pragma once

// Wohin der Cursor geht und was gelöscht oder gewählt wird, wenn der Benutzer zeichen- oder
// wortweise arbeitet. Zeichen sind erweiterte Graphemgruppen: Ein Cursor bleibt nie in einer Gruppe
// stehen. Wörter sind Läufe gleicher Klasse (Wort, Satzzeichen, Leerraum); ein Zeilenumbruch ist
// ein Lauf für sich. Textspeicher, Textfelder, wählbarer Text und der Code-Editor benutzen dieselben
// Regeln, damit Bewegen, Löschen und Doppelklick überall übereinstimmen.
//
// Rückwärts sucht jeder Durchgang höchstens 1025 Einheiten vor seiner Stelle und merkt sich die
// Gruppenanfänge in einem festen Feld auf dem Stapel; weitere Strecken gehen in weiteren
// Durchgängen. Keine Funktion fordert Speicher an.

#include <string_view>
#include <utility>

namespace velmor::ui {

class Wortgrenzen {
 public:
  enum class Klasse : int {
    Leerraum = 0,
    Wort = 1,
    Satzzeichen = 2,
    Zeilenumbruch = 3,
  };

  // Alle Stellen sind UTF-16-Indizes; eingehende Stellen werden in [0, Länge] geklemmt.
  static int NaechsteGrenze(std::u16string_view text, int index) noexcept;
  static int VorigeGrenze(std::u16string_view text, int index) noexcept;
  // Ziel von Wort rechts und Ende des wortweisen Löschens nach vorn.
  static int NaechstesWort(std::u16string_view text, int index) noexcept;
  // Ziel von Wort links und Anfang des wortweisen Löschens nach hinten.
  static int VorigesWort(std::u16string_view text, int index) noexcept;
  // Der Bereich, den ein Doppelklick bei index wählt; leer auf einem Zeilenumbruch.
  static std::pair<int, int> WortBei(std::u16string_view text, int index) noexcept;

  // Klasse eines Codepunkts und die des Codepunkts, der bei index beginnt (ein einzelnes Surrogat
  // zählt als U+FFFD).
  static Klasse Von(char32_t cp) noexcept;
  static Klasse Art(std::u16string_view text, int index) noexcept;
  // Länge der Graphemgruppe bei index, mindestens 1.
  static int GraphemBreite(std::u16string_view text, int index) noexcept;

  static constexpr int kFenster = 1025;
  static constexpr int kAnfaenge = 1026;

 private:
  // Die Gruppenanfänge vor p im Fenster dahinter; gibt ihre Zahl.
  static int Sammle(std::u16string_view text, int p, int (&anfaenge)[kAnfaenge]) noexcept;
  static int ZurueckSolange(std::u16string_view text, int p, Klasse k) noexcept;
};

}  // namespace velmor::ui
