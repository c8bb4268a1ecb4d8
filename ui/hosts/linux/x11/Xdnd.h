#pragma once

// Ziehen und Ablegen nach XDND, Fassung 5: das Packen und Lesen der Nachrichten, die Wahl der
// Daten eines Abwurfs und die Regeln der Direktablage (XdndDirectSave0). Nichts hier spricht mit
// dem Server; das Fenster (XdndFenster) schickt und empfängt.
//
// Jede Nachricht trägt fünf Werte l0..l4 im Format 32. Was von einem anderen Programm kommt, ist
// fremde Eingabe: Fenster und Atome werden auf 32 Bit beschnitten, Lagen auf 16 Bit, Typlisten auf
// 256 Einträge, Adressen auf 65536 Bytes; ein Leser scheitert nie.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Aufgabe.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/linux/Ziehformate.h"
#include "ui/hosts/linux/x11/X11Kopf.h"

namespace velmor::ui {

class Xdnd {
 public:
  Xdnd() = delete;

  // Die dreizehn Atome, in der Reihenfolge, in der die Verbindung sie holt.
  struct Atome {
    Atom Aware, Enter, Position, Status, Leave, Drop, Finished, Selection, TypeList, ActionCopy, ActionMove,
        ActionLink, ActionAsk;
  };
  static constexpr std::string_view kNamen[13] = {
      "XdndAware",      "XdndEnter",      "XdndPosition",  "XdndStatus",   "XdndLeave",
      "XdndDrop",       "XdndFinished",   "XdndSelection", "XdndTypeList", "XdndActionCopy",
      "XdndActionMove", "XdndActionLink", "XdndActionAsk"};
  static constexpr Atom Atome::*kFelder[13] = {
      &Atome::Aware,      &Atome::Enter,      &Atome::Position,  &Atome::Status,   &Atome::Leave,
      &Atome::Drop,       &Atome::Finished,   &Atome::Selection, &Atome::TypeList, &Atome::ActionCopy,
      &Atome::ActionMove, &Atome::ActionLink, &Atome::ActionAsk};

  static constexpr std::uint32_t kFassung = 5;
  static constexpr std::uint32_t kMindestfassung = 3;
  static constexpr std::uint32_t kMaxAwareFassung = 255;
  static constexpr std::size_t kMaxTypen = 256;
  static constexpr std::size_t kMaxBytes = 262144;
  static constexpr std::size_t kMaxAdressBytes = 65536;
  static constexpr int kMaxTiefe = 16;
  static constexpr std::int64_t kLeseFrist = 1000;
  static constexpr std::int64_t kAbwurfFrist = 2000;
  static constexpr std::int64_t kHoechstensJeWarten = 50;
  static constexpr std::string_view kDirektablage = "XdndDirectSave0";
  static constexpr std::string_view kStandardname = "Dateien";

  using Werte = std::array<long, 5>;

  struct Eintritt {
    ::Window Quelle = 0;
    std::uint32_t Fassung = 0;
    bool MehrTypen = false;
    std::vector<Atom> Typen;
  };
  struct Ort {
    ::Window Quelle = 0;
    std::int32_t X = 0, Y = 0;
    Time Zeit = 0;
    Atom Aktion = 0;
  };
  struct Abschluss {
    ::Window Ziel = 0;
    bool Erfolg = false;
    Atom Aktion = 0;
  };

  static Eintritt LiesEnter(const Werte& l);
  static Ort LiesPosition(const Werte& l);
  // Ein Ziel unter Fassung 5 meldet keinen Erfolg: es zählt als Erfolg ohne Aktion.
  static Abschluss LiesFertig(const Werte& l, std::uint32_t zielFassung);
  // Die ersten drei Typen, das Bit für mehr, die Fassung in den Bits 24..31.
  static Werte Enter(::Window quelle, std::uint32_t fassung, std::span<const Atom> typen);
  static Werte Position(::Window quelle, std::int32_t x, std::int32_t y, Time zeit, Atom aktion);
  static Werte Status(::Window ziel, bool nimmtAn, Atom aktion);
  static Werte Fertig(::Window ziel, bool erfolg, Atom aktion);
  static Werte Leave(::Window quelle);
  static Werte Drop(::Window quelle, Time zeit);

  static DragDropEffects Wirkung(const Atome& a, Atom aktion) noexcept;
  static Atom Aktion(const Atome& a, DragDropEffects wirkung) noexcept;
  static DragDropEffects VorgeschlageneWirkung(DragDropEffects erlaubt) noexcept;

  // Die Atome einer XdndTypeList; leer in einem anderen Format als 32, höchstens 256.
  static std::vector<Atom> Typliste(int format, const unsigned char* daten, unsigned long anzahl);
  // Die Fassung aus XdndAware; 0, wenn kein Wert im Format 32 kam, sonst höchstens 255.
  static std::uint32_t AwareFassung(int format, const unsigned char* daten, unsigned long anzahl) noexcept;

  // Die Daten eines Abwurfs: der beste Typ unter den benannten, bei einer URI-Liste dazu der beste
  // der übrigen; lies holt die Bytes eines Typs (nichts, wenn die Umwandlung scheitert).
  static DataObject Ablagedaten(std::span<const std::string> typen,
                                const std::function<std::optional<Bytes>(const std::string&)>& lies);

  // Der Zielordner einer Direktablage aus dem Wert, den das Ziel in die Eigenschaft schrieb
  // (höchstens 65536 Bytes, als UTF-8), oder nichts.
  static std::optional<std::string> Direktziel(std::span<const std::uint8_t> adresse,
                                               std::string_view rechnername);
  static std::string Rechnername();
};

// Die Dateien einer Direktablage. Der Ordner kommt aus einer Adresse, die jedes Programm der
// Anzeige schreiben kann: er zählt nur, wenn er als Ordner besteht, den der Benutzer beschreiben
// darf, und jede Datei entsteht darin neu, ohne einem Verweis zu folgen und ohne etwas zu ersetzen.
// Besteht ein Name schon, entsteht gar nichts.
class XdndDirektablage {
 public:
  struct Datei {
    std::string Name;
    int Deskriptor = -1;
    std::function<void(std::int32_t)> Schreibe;
  };

  XdndDirektablage() = delete;
  // Nichts, wenn der Ordner nicht taugt, kein Eintrag einen schlichten Namen hat oder eine Datei
  // nicht neu entstehen kann; dann ist auch keine angelegt geblieben.
  static std::optional<std::vector<Datei>> LegeAn(const std::string& ordner,
                                                  const DataObject::Versprechen& eintraege);
  // Schreibt und schliesst im Pool; true, wenn jede Datei ohne Fehler geschrieben wurde.
  static base::Aufgabe<bool> SchreibeAsync(std::vector<Datei> dateien);
};

}  // namespace velmor::ui
