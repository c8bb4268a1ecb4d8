#pragma once

// Der Terminal-Emulator: nimmt die Ausgabe eines Programms als Bytes, dekodiert sie als UTF-8,
// zerlegt sie mit dem Parser in Zeichen und Steuerfunktionen und hält den Zustand, der daraus
// folgt: Haupt- und Alternativbildschirm, Rückblick, Cursor, Tabulatoren, Ränder, Merkmale und
// Modi. Er zeichnet nichts; ein Leser (der Spiegel der Ansicht) nimmt Sperre(), liest den Stand
// und kopiert, was er braucht.
//
// Die Datei ist auf mehrere Quellen verteilt: Emulator.cpp (Bildschirme, Drucken, Rollen,
// Rückblick, Größe), EmulatorParser.cpp (Zustandsautomat), Steuerfunktionen.cpp (C0, C1, ESC,
// CSI), Modi.cpp (SGR, DEC- und ANSI-Modi), Zeichenketten.cpp (OSC, DCS, Berichte).
//
// Kein Programmausgabe führt zu einem Fehler: jede Zahl, Stelle und Größe wird geklemmt.

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"
#include "base/Utf8Dekodierer.h"
#include "terminal/Zeile.h"

namespace velmor::terminal {

class Emulator {
 public:
  using Zeilenliste = std::vector<std::unique_ptr<Zeile>>;

  static constexpr int kMinSpalten = 2, kMaxSpalten = 2000;
  static constexpr int kMinZeilen = 1, kMaxZeilen = 1000;
  static constexpr std::size_t kPortion = 4096;        // Bytes je Dekodierschritt
  static constexpr std::size_t kPuffergroesse = 8192;  // UTF-16-Einheiten
  static constexpr int kMaxParameter = 32;
  static constexpr int kMaxParameterwert = 99999;
  static constexpr std::size_t kMaxZeichenkette = 0xFFFFF;  // angehängt wird, solange höchstens so lang
  static constexpr int kMaxWiederholung = 65535;
  static constexpr std::size_t kVerdichtung = 4096;  // tote Rückblickeinträge, ab denen verdichtet wird
  static constexpr std::size_t kMaxTitel = 256;      // UTF-16-Einheiten
  static constexpr std::size_t kMaxVerweise = 65536;
  static constexpr std::size_t kMaxVerweis = 2048;  // UTF-16-Einheiten je Ziel

  Emulator(int spalten, int zeilen, int rueckblick);
  Emulator(const Emulator&) = delete;
  Emulator& operator=(const Emulator&) = delete;
  ~Emulator();

  // Ausgabe des Programms. Hält Sperre() für den ganzen Aufruf und erhöht am Ende Stand().
  void Schreibe(std::string_view bytes);
  void Schreibe(std::span<const std::uint8_t> bytes) {
    Schreibe(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }

  // Neue Größe, geklemmt auf 2..2000 Spalten und 1..1000 Zeilen; unter Sperre().
  void SetzeGroesse(int spalten, int zeilen);

  // Leert den Rückblick. Nimmt keine Sperre: der Aufrufer hält sie (Schreibe tut es für ED 3).
  void LoescheRueckblick();

  // Der einzige Schutz des Zustands; wiedereintrittsfähig, damit Zuhörer lesen dürfen.
  std::recursive_mutex& Sperre() const noexcept { return sperre_; }

  // Nachrichten, synchron auf dem schreibenden Thread unter Sperre(). Ein Zuhörer darf auf nichts
  // warten, das diese Sperre braucht.
  base::Abonnierbar<const std::string&>& Antwort() noexcept { return antwort_; }
  base::Abonnierbar<>& Glocke() noexcept { return glocke_; }
  base::Abonnierbar<const std::string&>& TitelGeaendert() noexcept { return titelGeaendert_; }
  base::Abonnierbar<const std::string&>& OrdnerGeaendert() noexcept { return ordnerGeaendert_; }
  base::Abonnierbar<const std::string&>& Zwischenablage() noexcept { return zwischenablage_; }
  base::Abonnierbar<int, int>& GroesseAngefragt() noexcept { return groesseAngefragt_; }

  // Ein Fehler, den ein Zuhörer während Schreibe wirft, geht hierhin, und das Schreiben läuft mit
  // dem Rest der Ausgabe weiter. Ohne Ziel landet er bei ThreadPool::MeldeUnbehandelt.
  using Fehlerziel = std::function<void(std::exception_ptr)>;
  void SetzeFehlerziel(Fehlerziel ziel);

  // Lesen: nur unter Sperre(); Zeilen und Zellen sind die des Emulators und gelten nur, solange
  // die Sperre gehalten wird.
  std::uint64_t Stand() const noexcept { return stand_; }
  int Spalten() const noexcept { return spalten_; }
  int Zeilen() const noexcept { return zeilen_; }
  int MaxRueckblick() const noexcept { return maxRueckblick_; }
  const Zeilenliste& Bildschirm() const noexcept { return alternativAktiv_ ? alternativ_ : haupt_; }
  const Zeilenliste& Hauptbildschirm() const noexcept { return haupt_; }
  const Zeilenliste& Alternativbildschirm() const noexcept { return alternativ_; }
  bool AlternativAktiv() const noexcept { return alternativAktiv_; }
  // Einträge vor RueckblickAnfang() sind tot (und womöglich leer); die lebenden folgen, älteste zuerst.
  const Zeilenliste& Rueckblick() const noexcept { return rueckblick_; }
  int RueckblickAnfang() const noexcept { return int(rueckblickAnfang_); }
  int RueckblickLebend() const noexcept { return int(rueckblick_.size() - rueckblickAnfang_); }
  std::uint64_t RueckblickGesamt() const noexcept { return rueckblickGesamt_; }
  std::uint64_t RueckblickStand() const noexcept { return rueckblickStand_; }
  // Zeilen, die Größenwechsel aus dem Rückblick zurück auf den Bildschirm holten, insgesamt.
  std::uint64_t RueckblickZurueck() const noexcept { return rueckblickZurueck_; }
  int CursorSpalte() const noexcept { return cursorSpalte_; }
  int CursorZeile() const noexcept { return cursorZeile_; }
  bool CursorSichtbar() const noexcept { return cursorSichtbar_; }
  int CursorForm() const noexcept { return cursorForm_; }
  bool CursorBlinkt() const noexcept { return cursorBlinkt_; }
  int Mausmodus() const noexcept { return mausmodus_; }
  bool MausSgr() const noexcept { return mausSgr_; }
  bool FokusMelden() const noexcept { return fokusMelden_; }
  bool KlammerEinfuegen() const noexcept { return klammerEinfuegen_; }
  bool Cursortasten() const noexcept { return cursortasten_; }
  bool Ziffernblock() const noexcept { return ziffernblock_; }
  bool Autoumbruch() const noexcept { return autoumbruch_; }
  bool BreiteMehrdeutige() const noexcept { return breiteMehrdeutige_; }
  void SetzeBreiteMehrdeutige(bool an) noexcept { breiteMehrdeutige_ = an; }
  const std::string& Titel() const noexcept { return titel_; }
  const std::string& Arbeitsordner() const noexcept { return arbeitsordner_; }
  const std::vector<std::string>& Verweise() const noexcept { return verweise_; }

  // Weiterer Zustand für Berichte und Prüfungen.
  int RandOben() const noexcept { return randOben_; }
  int RandUnten() const noexcept { return randUnten_; }
  bool UmbruchAnstehend() const noexcept { return umbruchAnstehend_; }
  bool Ursprungsmodus() const noexcept { return ursprungsmodus_; }
  bool Einfuegemodus() const noexcept { return einfuegemodus_; }
  bool Zeilenvorschubmodus() const noexcept { return zeilenvorschubmodus_; }
  bool UmgekehrtesBild() const noexcept { return umgekehrtesBild_; }
  Merkmal AktuelleMerkmale() const noexcept { return merkmale_; }
  Farbe AktuellerVordergrund() const noexcept { return vordergrund_; }
  Farbe AktuellerHintergrund() const noexcept { return hintergrund_; }
  int AktuellerVerweis() const noexcept { return verweis_; }
  bool IstTabulator(int spalte) const noexcept {
    return spalte >= 0 && spalte < spalten_ && tabulatoren_[std::size_t(spalte)];
  }

  // Der Text ohne C0- und C1-Steuerzeichen und DEL, höchstens maximum UTF-16-Einheiten lang, als UTF-8.
  static std::string Bereinigt(std::u16string_view text, std::size_t maximum);

  // Für Vergleichstests: jedes Zeichen über den allgemeinen Druckweg statt über den Lauf druckbarer
  // ASCII-Zeichen. Beide Wege geben dasselbe Ergebnis.
  void SetzeNurAllgemeinerWeg(bool an) noexcept { nurAllgemein_ = an; }

 private:
  enum class Zustand : std::uint8_t {
    Grund,
    Escape,
    EscapeZwischen,
    CsiAnfang,
    CsiParameter,
    CsiZwischen,
    CsiIgnorieren,
    OscZeichenkette,
    DcsZeichenkette,
    IgnorierteZeichenkette,
  };

  struct GespeicherterCursor {
    int Spalte = 0, Zeile = 0;
    Merkmal Merkmale = Merkmal::Keine;
    Farbe Vordergrund, Hintergrund;
    int Gl = 0;
    std::array<char32_t, 4> Saetze{};
    bool Ursprungsmodus = false;
    bool UmbruchAnstehend = false;
  };

  // Schreiben und Drucken (Emulator.cpp)
  void VerarbeiteEinheiten(const char16_t* einheiten, std::size_t anzahl);
  void DruckeAscii(const char16_t* text, std::size_t anzahl);
  void Druck(char32_t cp);
  void LoeseBreiteZeichen(Zeile& zeile, int spalte);
  void Zeilenvorschub();
  void UmgekehrterZeilenvorschub();
  void RolleHoch(int n);
  void RolleRunter(int n);
  // Rollt die Zeilen oben..unten um n; hoch mit inRueckblick gehen die oberen in den Rückblick.
  void RolleBereich(int oben, int unten, int n, bool hoch, bool inRueckblick);
  void InRueckblick(std::unique_ptr<Zeile> zeile);
  std::unique_ptr<Zeile> NeueZeile(Farbe hintergrund);
  void Leere(Zeile& zeile, Farbe hintergrund);
  void SetzeCursor(int spalte, int zeile);
  void SpeichereCursor();
  void StelleCursorHer();
  void Tabulator(int n);
  void TabulatorZurueck(int n);
  void SetzeTabulatoren();
  Zeilenliste NeuerBildschirm(int zeilen) const;
  void WechsleBildschirm(bool alternativ, bool leeren);
  void Zuruecksetzen();
  Zeilenliste& AktuellerBildschirm() noexcept { return alternativAktiv_ ? alternativ_ : haupt_; }
  Zeile& CursorZeileObjekt() noexcept { return *AktuellerBildschirm()[std::size_t(cursorZeile_)]; }

  // Parser (EmulatorParser.cpp)
  void Verarbeite(char32_t c);
  void NeueFolge() noexcept;
  void BeendeZeichenkette(Zustand zustand);
  int Parameter(int i, int vorgabe) const noexcept;  // 0 und fehlend ergeben vorgabe

  // Steuerfunktionen (Steuerfunktionen.cpp)
  void Steuerzeichen(char32_t c);
  void C1(char32_t c);
  void Escape(char32_t c);
  void EscapeMitZwischen(char32_t zwischen, char32_t c);
  void Csi(char32_t c);
  void EinfuegenZeichen(int n);
  void LoescheZeichen(int n);
  void LoescheBildschirm(int modus, bool selektiv);
  void LoescheZeile(int modus, bool selektiv);
  void FuegeZeilenEin(int n);
  void EntferneZeilen(int n);
  void Bildschirmtest();

  // Modi und Merkmale (Modi.cpp)
  void Sgr();
  int ErweiterteFarbe(int i, Farbe& farbe);
  void PrivatModus(int modus, bool setzen);
  void AnsiModus(int modus, bool setzen);
  int PrivatModusWert(int modus) const noexcept;
  int AnsiModusWert(int modus) const noexcept;
  void Cursorstil(int ps);
  void Zeichenschutz(int ps);
  void SanftZuruecksetzen();

  // Zeichenketten und Berichte (Zeichenketten.cpp)
  void Osc(std::u16string_view text);
  void Dcs(std::u16string_view text);
  void Fensterbefehl();
  void Geraeteattribute(char32_t privat);
  void Statusbericht(bool privat);
  void Modusbericht(bool privat);
  void Antworte(std::string text);

  // Löst eine Nachricht aus; ein Fehler des Zuhörers geht an das Fehlerziel.
  template <class E, class... A>
  void Melde(const E& ereignis, A&&... argumente) {
    if (!ereignis.HatAbonnenten())
      return;
    try {
      ereignis.Loese(std::forward<A>(argumente)...);
    } catch (...) {
      MeldeFehler(std::current_exception());
    }
  }
  void MeldeFehler(std::exception_ptr fehler) noexcept;

  mutable std::recursive_mutex sperre_;

  // Dekodieren
  base::Utf8Dekodierer dekodierer_;
  std::unique_ptr<char16_t[]> puffer_;
  char16_t hohesSurrogat_ = 0;

  // Bildschirme
  Zeilenliste haupt_, alternativ_;
  bool alternativAktiv_ = false;
  int spalten_, zeilen_;
  int randOben_ = 0, randUnten_ = 0;
  std::vector<bool> tabulatoren_;

  // Rückblick
  Zeilenliste rueckblick_;
  std::size_t rueckblickAnfang_ = 0;
  int maxRueckblick_;
  std::uint64_t rueckblickGesamt_ = 0, rueckblickStand_ = 0, rueckblickZurueck_ = 0;
  std::unique_ptr<Zeile> reserve_;  // eine ausgeschiedene Zeile, die die nächste neue wird

  // Cursor und Schreibzustand
  int cursorSpalte_ = 0, cursorZeile_ = 0;
  bool umbruchAnstehend_ = false;
  Merkmal merkmale_ = Merkmal::Keine;
  Farbe vordergrund_, hintergrund_;
  int verweis_ = 0;
  std::array<char32_t, 4> saetze_{U'B', U'B', U'B', U'B'};
  int gl_ = 0;
  int einzelumschaltung_ = 0;  // 0, 2 oder 3
  char32_t letztesZeichen_ = U' ';
  GespeicherterCursor gespeichert_[2];  // Haupt-, Alternativbildschirm

  // Modi
  bool cursorSichtbar_ = true, cursorBlinkt_ = true, autoumbruch_ = true;
  int cursorForm_ = 0;
  bool ursprungsmodus_ = false, einfuegemodus_ = false, zeilenvorschubmodus_ = false;
  bool umgekehrtesBild_ = false, cursortasten_ = false, ziffernblock_ = false;
  int mausmodus_ = 0;
  bool mausSgr_ = false, fokusMelden_ = false, klammerEinfuegen_ = false;
  bool breiteMehrdeutige_ = false;
  bool nurAllgemein_ = false;

  // Zeichenketten
  std::string titel_, arbeitsordner_;
  std::vector<std::string> verweise_;

  // Parser
  Zustand zustand_ = Zustand::Grund;
  std::array<int, kMaxParameter> parameter_{};
  std::array<bool, kMaxParameter> marken_{};
  int anzahl_ = 0;
  char32_t privat_ = 0, zwischen_ = 0;
  std::u16string zeichenkette_;
  bool escInZeichenkette_ = false;

  // Nachrichten
  base::Ereignis<const std::string&> antwort_;
  base::Ereignis<> glocke_;
  base::Ereignis<const std::string&> titelGeaendert_, ordnerGeaendert_, zwischenablage_;
  base::Ereignis<int, int> groesseAngefragt_;
  Fehlerziel fehlerziel_;

  std::uint64_t stand_ = 0;
};

}  // namespace velmor::terminal
