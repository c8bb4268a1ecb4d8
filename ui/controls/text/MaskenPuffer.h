#pragma once

// Eine Eingabemaske mit den eingegebenen Zeichen: ein festes Muster aus Eingabestellen und
// wörtlichen Zeichen. Der Puffer entscheidet, welches Zeichen jede Stelle nimmt, fügt ein,
// überschreibt, ersetzt und entfernt so, dass die eingegebenen Zeichen entlang der Eingabestellen
// rücken, und gibt den Inhalt mit oder ohne Platzhalter und wörtliche Zeichen. Er kennt weder
// Elemente noch Tasten; die Maskeneingabe (MaskedTextBox) führt ihn.
//
// Maskenzeichen: 0 Ziffer, 9 Ziffer oder Leerzeichen, # dazu + und -, L Buchstabe, ? Buchstabe
// oder Leerzeichen, & jedes druckbare Zeichen, C ebenso (wahlweise), A Buchstabe oder Ziffer, a
// dazu Leerzeichen (0, L, &, A sind Pflicht, die übrigen wahlweise). . , : / $ stehen für Dezimal-,
// Gruppen-, Zeit- und Datumstrenner und das Währungssymbol der Kultur; ein Trenner aus mehreren
// Zeichen gibt mehrere Stellen. < und > wandeln spätere Buchstaben in Klein- oder Grossbuchstaben,
// | hebt das auf; \ macht das nächste Zeichen wörtlich; alles andere steht für sich selbst.
//
// Stellen zählen UTF-16-Einheiten, wie im Textspeicher der Felder. Jede Operation lässt den Puffer
// unverändert, wenn sie ablehnt: sie arbeitet auf einer Sicherung des Zustands und gibt ihn bei
// einer Ablehnung zurück.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Kultur.h"

namespace velmor::ui {

// Warum eine Operation ablehnte (negativ) oder wie sie gelang (positiv, von keinem Aufrufer
// gebraucht).
enum class MaskenHinweis : std::int8_t {
  AsciiErwartet = -1,
  BuchstabeOderZifferErwartet = -2,
  ZifferErwartet = -3,
  BuchstabeErwartet = -4,
  NichtDruckbar = -51,
  PlatzhalterNichtErlaubt = -52,
  KeinFreierPlatz = -53,
  KeineEingabestelle = -54,
  AusserhalbDerMaske = -55,
  OhneWirkung = 2,
  Erfolg = 4,
};

struct MaskenErgebnis {
  bool Ok = true;
  int Position = 0;  // bei Erfolg die zuletzt benutzte Stelle, sonst die, an der es scheiterte
  MaskenHinweis Hinweis = MaskenHinweis::Erfolg;
  explicit operator bool() const noexcept { return Ok; }
};

class MaskenPuffer {
 public:
  static constexpr std::size_t kMaxMaske = 256;

  enum class Fall : std::uint8_t { Keiner = 0, Klein = 1, Gross = 2 };
  enum class Art : std::uint8_t { Wahlweise = 0, Pflicht = 1, Trenner = 2, Literal = 3 };
  struct Stelle {
    int MaskenIndex = 0;  // das Zeichen der Maske, aus dem die Stelle kommt
    MaskenPuffer::Fall Fall = Fall::Keiner;
    MaskenPuffer::Art Art = Art::Literal;
    bool Belegt = false;
  };

  // kultur keine: die aktuelle. Eine leere Maske, eine mit mehr als 256 Einheiten oder mit einem
  // nicht druckbaren Zeichen ist ein ArgumentFehler.
  MaskenPuffer(std::u16string_view maske, const base::Kultur* kultur, bool allowPromptAsInput = true,
               char16_t platzhalter = u'_', bool asciiOnly = false);

  // Leer, oder höchstens 256 Einheiten, alle druckbar.
  static bool IstGueltigeMaske(std::u16string_view maske) noexcept;
  // Buchstaben, Dezimalziffern, Satzzeichen, Symbole und das Leerzeichen U+0020.
  static bool IstDruckbar(char32_t cp) noexcept;

  int Laenge() const noexcept { return static_cast<int>(anzeige_.size()); }
  const std::u16string& Anzeige() const noexcept { return anzeige_; }
  const std::u16string& Maske() const noexcept { return maske_; }
  const base::Kultur& Kultur() const noexcept { return *kultur_; }
  char16_t Platzhalter() const noexcept { return platzhalter_; }
  const Stelle& StelleBei(int position) const {
    return stellen_[static_cast<std::size_t>(stelleVon_.at(position))];
  }

  int Wahlweise() const noexcept { return wahlweise_; }
  int Pflicht() const noexcept { return pflicht_; }
  int BelegtePflicht() const noexcept { return belegtePflicht_; }
  int Belegte() const noexcept { return belegte_; }
  bool Vollstaendig() const noexcept { return belegtePflicht_ == pflicht_; }

  bool AsciiOnly() const noexcept { return asciiOnly_; }
  bool AllowPromptAsInput() const noexcept { return promptAlsEingabe_; }
  bool SkipLiterals() const noexcept { return skipLiterals_; }
  bool ResetOnPrompt() const noexcept { return resetOnPrompt_; }
  bool ResetOnSpace() const noexcept { return resetOnSpace_; }
  void SetSkipLiterals(bool w) noexcept { skipLiterals_ = w; }
  void SetResetOnPrompt(bool w) noexcept { resetOnPrompt_ = w; }
  void SetResetOnSpace(bool w) noexcept { resetOnSpace_ = w; }

  std::u16string Text(bool prompts, bool literals, int start, int laenge) const;
  std::u16string Text(bool prompts, bool literals) const { return Text(prompts, literals, 0, Laenge()); }

  bool IstFrei(int position) const noexcept;
  bool IstEingabestelle(int position) const noexcept;
  int NaechsteEingabestelle(int position) const noexcept;
  // Die letzte belegte Eingabestelle, oder -1.
  int LetzteBelegte() const noexcept;

  MaskenErgebnis Setze(std::u16string_view text);
  MaskenErgebnis FuegeEin(std::u16string_view text, int position);
  MaskenErgebnis Ersetze(char16_t zeichen, int position);
  MaskenErgebnis Ersetze(std::u16string_view text, int start, int ende);
  MaskenErgebnis Entferne(int start, int ende);
  void Leere() noexcept;

  MaskenPuffer Kopie() const { return *this; }

 private:
  struct Sicherung;

  bool IstLiteral(int p) const noexcept { return !IstEingabestelle(p); }
  Stelle& StelleVon(int p) noexcept {
    return stellen_[static_cast<std::size_t>(stelleVon_[static_cast<std::size_t>(p)])];
  }
  const Stelle& StelleVon(int p) const noexcept {
    return stellen_[static_cast<std::size_t>(stelleVon_[static_cast<std::size_t>(p)])];
  }
  char16_t MaskenZeichen(int p) const noexcept {
    return maske_[static_cast<std::size_t>(StelleVon(p).MaskenIndex)];
  }
  // Ob c an p nur löscht (Platzhalter, Leerzeichen) oder als wörtliches Zeichen übersprungen wird.
  bool IstRuecksetzer(char16_t c, int p) const noexcept;
  // Der ganze Test eines Zeichens an einer Stelle.
  MaskenHinweis Pruefe(char16_t c, int p) const noexcept;
  // Nur die Zeichenklasse der Stelle (für Zeichen, die rücken).
  MaskenHinweis PruefeKlasse(char16_t c, int p) const noexcept;
  void SetzeZeichen(char16_t c, int p) noexcept;
  void Belege(char16_t c, int p) noexcept;
  void Befreie(int p) noexcept;
  // Prüft und setzt text ab position; Ok mit der letzten benutzten Stelle.
  MaskenErgebnis Platziere(std::u16string_view text, int position, bool setzen);
  // Schiebt die belegten Zeichen der Eingabestellen von ab bis bis nach rechts auf die
  // Eingabestellen nach hinter.
  MaskenErgebnis SchiebeRechts(int ab, int bis, int hinter);
  MaskenErgebnis EntferneOhneSicherung(int start, int ende);

  std::u16string anzeige_;
  std::vector<Stelle> stellen_;
  std::vector<int> stelleVon_;  // je Stelle der Anzeige ihr Eintrag in stellen_
  const base::Kultur* kultur_;
  std::u16string maske_;
  int wahlweise_ = 0, pflicht_ = 0, belegtePflicht_ = 0, belegte_ = 0;
  char16_t platzhalter_;
  bool asciiOnly_, promptAlsEingabe_;
  bool skipLiterals_ = true, resetOnPrompt_ = true, resetOnSpace_ = true;
};

}  // namespace velmor::ui
