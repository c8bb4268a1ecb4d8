#pragma once

// Das Terminal auf der Seite der Oberfläche: eigene Kopien der Bildschirme, des Rückblicks, des
// Cursors und der Modi, die die Ansicht zum Zeichnen und für die Eingabe braucht. Der Spiegel
// (TerminalSpiegel.h) hält den Puffer mit dem Emulator gleich; die Ansicht liest nur den Puffer,
// unter Sperre(). Jede Zeile trägt den Stand ihrer letzten Änderung, damit die Ansicht nur
// Geändertes neu zeichnet; Geaendert kommt einmal je äußerster Klammer, außerhalb der Sperre.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "terminal/Zelle.h"

namespace velmor::ui {

// Dieselben Kodierungen wie die Werte des Emulators, damit der Spiegel Zellen Mitglied für Mitglied
// kopiert: unter 0x01000000 Vorgabe, 0x01000000 + i Palette, 0x02000000 + RGB.
class TerminalFarbe : public terminal::Farbe {
 public:
  using Farbe::Farbe;
  constexpr bool operator==(const TerminalFarbe&) const noexcept = default;
};

using TerminalMerkmal = terminal::Merkmal;
using terminal::Hat;

struct TerminalZelle {
  std::int32_t Zeichen = 0;  // 0 leer, -1 rechte Hälfte eines breiten Zeichens
  TerminalMerkmal Merkmale = TerminalMerkmal::Keine;
  TerminalFarbe Vordergrund;
  TerminalFarbe Hintergrund;
  std::int32_t Verweis = 0;

  constexpr bool IstFortsetzung() const noexcept { return Zeichen == -1; }
  constexpr bool operator==(const TerminalZelle&) const noexcept = default;
};

std::ostream& operator<<(std::ostream& aus, TerminalFarbe farbe);
std::ostream& operator<<(std::ostream& aus, const TerminalZelle& zelle);

enum class TerminalCursorForm : std::uint8_t { Block = 0, Unterstrich = 1, Balken = 2 };

class TerminalZeile {
 public:
  using Zusatzkarte = std::map<int, std::string>;

  explicit TerminalZeile(int breite = 0) : Zellen(std::size_t(breite > 0 ? breite : 0)) {}

  std::vector<TerminalZelle> Zellen;
  std::unique_ptr<Zusatzkarte> Zusaetze;  // kombinierende Zeichen je Spalte, UTF-8
  std::uint64_t Stand = 0;
  bool Umgebrochen = false;
  std::uint8_t Groesse = 0;

  int Breite() const noexcept { return int(Zellen.size()); }
  // Ein abgeschnittenes breites Zeichen wird ganz geleert (mit seinem Hintergrund).
  void SetzeBreite(int breite);
  // Wie terminal::Zeile::Loesche, aber ohne ein breites Zeichen zu halbieren.
  void Loesche(int von, int bis, TerminalFarbe hintergrund, bool selektiv = false);
  // Der Text der Spalten [von, bis): leere Zellen als Leerzeichen, rechte Hälften ohne Beitrag,
  // Zusätze hinter ihrem Zeichen; mit kuerzen ohne Leerzeichen am Ende.
  std::string Text(int von, int bis, bool kuerzen) const;
};

class TerminalPuffer {
 public:
  static constexpr int kMaxSpalten = 2000, kMaxZeilen = 1000, kMaxRueckblick = 1000000;
  static constexpr std::size_t kVerdichtung = 4096;
  using Zeilenliste = std::vector<std::unique_ptr<TerminalZeile>>;

  TerminalPuffer(int spalten, int zeilen, int rueckblick);
  TerminalPuffer(const TerminalPuffer&) = delete;
  TerminalPuffer& operator=(const TerminalPuffer&) = delete;

  std::recursive_mutex& Sperre() const noexcept { return sperre_; }
  // Klammern um jede Änderung; Geaendert kommt am Ende der äußersten, ohne Sperre.
  void Beginne();
  void Ende();
  base::Abonnierbar<>& Geaendert() noexcept { return geaendert_; }

  // Lesen unter Sperre().
  int Spalten() const noexcept { return spalten_; }
  int Zeilen() const noexcept { return zeilen_; }
  const Zeilenliste& Hauptbildschirm() const noexcept { return haupt_; }
  const Zeilenliste& Alternativbildschirm() const noexcept { return alternativ_; }
  const Zeilenliste& Bildschirm() const noexcept { return alternativAktiv_ ? alternativ_ : haupt_; }
  bool AlternativAktiv() const noexcept { return alternativAktiv_; }
  const Zeilenliste& Rueckblick() const noexcept { return rueckblick_; }
  int RueckblickAnfang() const noexcept { return int(rueckblickAnfang_); }
  int RueckblickLebend() const noexcept { return int(rueckblick_.size() - rueckblickAnfang_); }
  int MaxRueckblick() const noexcept { return maxRueckblick_; }
  std::uint64_t Verworfen() const noexcept { return verworfen_; }
  std::uint64_t Version() const noexcept { return version_; }
  int CursorSpalte() const noexcept { return cursorSpalte_; }
  int CursorZeile() const noexcept { return cursorZeile_; }
  bool CursorSichtbar() const noexcept { return cursorSichtbar_; }
  TerminalCursorForm CursorForm() const noexcept { return cursorForm_; }
  bool CursorBlinkt() const noexcept { return cursorBlinkt_; }
  bool BreiteMehrdeutige() const noexcept { return breiteMehrdeutige_; }

  // Die Modi der Eingabe liest die Ansicht auch ohne Sperre.
  std::atomic<std::uint8_t> Mausmodus{0};
  std::atomic<bool> MausSgr{false}, Cursortasten{false}, Ziffernblock{false}, KlammerEinfuegen{false},
      FokusMelden{false};

  TerminalZeile& Bildschirmzeile(int index);
  TerminalZeile& Rueckblickzeile(int index);  // ArgumentBereichFehler „index“ außerhalb
  TerminalZeile& ZeileGesamt(int index);

  void Markiere(TerminalZeile* zeile);
  void SetzeGroesse(int spalten, int zeilen);
  void WechsleBildschirm(bool alternativ, bool leeren);
  void SetzeCursor(int spalte, int zeile);
  void HaengeAnRueckblick(std::unique_ptr<TerminalZeile> zeile);
  void LoescheRueckblick();
  // n Zeilen kamen in den Rückblick und fielen wieder heraus, ohne dass der Puffer sie sah: sie und
  // alle älteren zählen als verworfen, damit die absoluten Zeilennummern weiter stimmen.
  void UeberspringeRueckblick(std::uint64_t n);
  // Nimmt die jüngsten n Zeilen (höchstens alle lebenden) aus dem Rückblick; die übrigen behalten
  // ihre absoluten Nummern.
  void EntferneRueckblickEnde(int n);
  void SetzeMaxRueckblick(int n);
  void SetzeCursorSichtbar(bool an) { Setze(cursorSichtbar_, an); }
  void SetzeCursorForm(TerminalCursorForm form) { Setze(cursorForm_, form); }
  void SetzeCursorBlinkt(bool an) { Setze(cursorBlinkt_, an); }
  void SetzeBreiteMehrdeutige(bool an) noexcept { breiteMehrdeutige_ = an; }

 private:
  // Ein Feld eines Bytes: ändert Version nur bei einem neuen Wert.
  template <class T>
  void Setze(T& feld, T wert) {
    Beginne();
    struct E {
      TerminalPuffer& p;
      ~E() { p.Ende(); }
    } e{*this};
    if (feld != wert) {
      feld = wert;
      Aendere();
    }
  }
  void Aendere() noexcept {
    ++version_;
    ausstehend_ = true;
  }
  void Neu(TerminalZeile& zeile) noexcept {
    Aendere();
    zeile.Stand = version_;
  }
  std::unique_ptr<TerminalZeile> LeereZeile();
  Zeilenliste NeueZeilen(int n);
  void Kuerze();

  mutable std::recursive_mutex sperre_;
  int tiefe_ = 0;
  bool ausstehend_ = false;
  base::Ereignis<> geaendert_;

  int spalten_, zeilen_;
  Zeilenliste haupt_, alternativ_;
  bool alternativAktiv_ = false;
  Zeilenliste rueckblick_;
  std::size_t rueckblickAnfang_ = 0;
  int maxRueckblick_;
  std::uint64_t verworfen_ = 0, version_ = 0;
  int cursorSpalte_ = 0, cursorZeile_ = 0;
  bool cursorSichtbar_ = true, cursorBlinkt_ = true;
  TerminalCursorForm cursorForm_ = TerminalCursorForm::Block;
  bool breiteMehrdeutige_ = false;
};

}  // namespace velmor::ui

template <>
struct std::hash<velmor::ui::TerminalFarbe> {
  std::size_t operator()(velmor::ui::TerminalFarbe f) const noexcept { return f.Wert(); }
};

template <>
struct std::hash<velmor::ui::TerminalZelle> {
  std::size_t operator()(const velmor::ui::TerminalZelle& z) const noexcept {
    return std::hash<velmor::terminal::Zelle>()(
        velmor::terminal::Zelle{z.Zeichen, z.Merkmale, velmor::terminal::Farbe(z.Vordergrund.Wert()),
                                velmor::terminal::Farbe(z.Hintergrund.Wert()), z.Verweis});
  }
};
