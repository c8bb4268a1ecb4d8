#pragma once

// Die Schriften, die die Oberfläche benutzen kann: die der Schriftordner des Systems (Rang 1) und
// die, die die Anwendung selbst anmeldet (Rang 0, etwa Projektschriften). Die Bibliothek beantwortet
// drei Fragen: welche Schrift einer Familie am besten zu Gewicht, Breite und Neigung passt
// (`Finde`), welche Schrift einspringt, wenn die Familie fehlt (`Rueckfall`), und welche Schrift ein
// Zeichen zeichnen kann, das der gewählten fehlt (`FuerZeichen`).
//
// Schriftordner und Schriftdateien sind fremde Eingaben: eine kaputte Datei hält nie etwas auf, sie
// wird zur Schriftmeldung und übersprungen; der Durchgang folgt keinem verlinkten Ordner, steigt
// höchstens 16 Ebenen tief und öffnet nur gewöhnliche Dateien, so dass eine FIFO mit Schriftendung
// ihn nicht anhält.
//
// Ein Durchgang über die Systemschriften merkt sich, was er lernte, in einer Speicherdatei unter
// $XDG_CACHE_HOME/velmor-studio/ (`Schriftspeicher`): beim nächsten Start liest er nur die Ordner
// und Dateien neu, deren Stand sich änderte, und ergibt dieselben Einträge und Meldungen in
// derselben Folge wie ein Durchgang ohne Speicher. Einen Stand, der jünger ist als die Frist vor dem
// Beginn des Durchgangs, speichert er nicht: eine Änderung im selben Zeittakt wäre an ihm nicht zu
// sehen. Lässt sich die Datei nicht schreiben, dient der Durchgang trotzdem, nur eben ohne
// Speicher. Einträge eines Ordners liest jeder Durchgang nach Namen geordnet.
//
// Nebenläufigkeit: Einträge, Meldungen und die Speicher der Familien stehen unter einer
// wiedereintretenden Sperre. `Finde` hält sie, während es eine Schrift lädt (so lädt kein Eintrag
// zweimal), und eine Meldung beim Laden nimmt sie im selben Thread erneut. Der Speicher der
// Ersatzketten wird ohne diese Sperre gelesen; eine Anmeldung ersetzt ihn als Ganzes.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "text/Schrift.h"
#include "text/Schriftspeicher.h"

namespace velmor::text {

// Eine Schriftmeldung: woher (Pfad oder Quellname) und was.
struct SchriftMeldung {
  std::string Quelle;
  std::string Text;

  bool operator==(const SchriftMeldung&) const = default;
};

std::ostream& operator<<(std::ostream& aus, const SchriftMeldung& m);

// Eine angemeldete Schrift.
struct SchriftEintrag {
  std::string Familie;
  std::string Stil;
  // Der Dateipfad einer Systemschrift, der Quellname angemeldeter Bytes.
  std::string Quelle;
  // Die geladene Schrift, oder nichts, wenn sie bei Bedarf neu geladen wird.
  std::shared_ptr<text::Schrift> Schrift;
  int Gewicht = 400;  // 1 bis 1000
  int Breite = 5;     // Breitenklasse 1 bis 9
  // 0 für Schriften der Anwendung, 1 für Systemschriften; eine Familie wird zuerst unter Rang 0 gesucht.
  int Rang = 1;
  int Index = 0;  // Nummer in der Sammlung
  bool Kursiv = false;
  // Einmal beim Laden gescheitert: kein Kandidat mehr.
  bool Fehlerhaft = false;
};

// Die Wahl unter den Schriften einer Familie: erst die Breite, dann die Neigung, dann das Gewicht.
struct Schriftabgleich {
  // Die Stelle des gewählten Eintrags in einer nicht leeren Liste; bei Gleichstand der erste.
  static std::size_t Waehle(const std::vector<const SchriftEintrag*>& kandidaten, int gewicht, int breite,
                            bool kursiv);
};

enum class Plattform { Linux };

// Die Schriftordner der Plattform.
class Systemschriftordner {
 public:
  // Wert einer Umgebungsvariable oder nichts, wenn sie fehlt.
  using Umgebung = std::function<std::optional<std::string>(std::string_view)>;
  // Die Unterordner eines Ordners (für Plattformen, deren Schriften in Unterordnern verteilt liegen).
  using Unterordner = std::function<std::vector<std::string>(const std::string&)>;

  static Plattform Aktuelle() noexcept { return Plattform::Linux; }
  // Die vorhandenen Schriftordner dieses Prozesses in Suchreihenfolge.
  static std::vector<std::string> Ermittle();
  // Die Kandidaten: XDG_DATA_HOME (sonst ~/.local/share), dann XDG_DATA_DIRS (sonst /usr/local/share
  // und /usr/share), je mit "fonts", dann ~/.fonts; ohne spätere Doppel. ArgumentNullFehler
  // "umgebung" und "heim".
  static std::vector<std::string> Fuer(Plattform plattform, const Umgebung& umgebung,
                                       const std::optional<std::string>& heim,
                                       const Unterordner& unterordner = {});
};

class Schriftbibliothek {
 public:
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  static constexpr std::int64_t kStandardDateibytes = 134217728;
  static constexpr int kStandardDateien = 10000;
  static constexpr int kStandardSchriften = 20000;
  static constexpr int kMaxMeldungen = 1000;
  static constexpr int kMaxOrdnereintraege = 200000;
  static constexpr int kMaxTiefe = 16;

  Schriftbibliothek(std::int64_t maxDateibytes, int maxDateien, int maxSchriften);
  Schriftbibliothek(const Schriftbibliothek&) = delete;
  Schriftbibliothek& operator=(const Schriftbibliothek&) = delete;

  // Die Bibliothek des Prozesses, beim ersten Aufruf gebaut und mit den Systemschriften gefüllt.
  static const std::shared_ptr<Schriftbibliothek>& Standard();

  // Wie weit ein Durchgang mit Speicher den Speicher nutzen konnte.
  struct Speicherbilanz {
    enum class Zustand { Fehlte, Verworfen, Genommen };
    // Fehlte: keine Speicherdatei; Verworfen: sie bestand eine Prüfung nicht (Format, Programm,
    // Wurzeln) und alles wurde neu gelesen.
    Zustand Speicher = Zustand::Fehlte;
    int AusSpeicher = 0;     // Schriftdateien, deren Befund aus dem Speicher kam
    int Gelesen = 0;         // Schriftdateien, die gelesen und geladen wurden
    int OrdnerGelistet = 0;  // Ordner, deren Einträge neu gelesen wurden
    bool Geschrieben = false;
  };

  static constexpr std::chrono::seconds kSpeicherfrist{2};

  // Alle vorhandenen Schriftordner des Systems mit Rang 1, über die Speicherdatei (ohne Heimordner
  // ohne sie); die Zahl der angemeldeten Schriften.
  int DurchsucheSystemschriften();
  // Ein Ordnerbaum. ArgumentNullFehler "ordner" für einen leeren Pfad.
  int DurchsucheOrdner(const std::filesystem::path& ordner, int rang);
  // DurchsucheOrdner über jede Wurzel in Folge, mit dem Speicher in der Datei speicher; danach ist
  // die Datei auf dem Stand dieses Durchgangs, wenn sie sich schreiben lässt.
  int DurchsucheMitSpeicher(const std::vector<std::string>& wurzeln, int rang,
                            const std::filesystem::path& speicher,
                            std::chrono::nanoseconds frist = kSpeicherfrist);
  // Die Speicherdatei der Systemschriften: $XDG_CACHE_HOME/velmor-studio/schriften.json.
  // UngueltigeOperationFehler ohne Heimordner.
  static std::filesystem::path Speicherdatei();
  Speicherbilanz LetzterSpeicherlauf() const;
  // Jede Schrift der Bytes (sfnt, WOFF, WOFF2, Sammlung) unter einem Quellnamen; mit behalten bleiben
  // die geladenen Schriften in ihren Einträgen. ArgumentNullFehler "bytes".
  int Registriere(Bytes bytes, std::string_view quelle, int rang, bool behalten);

  // Die beste Schrift der Familie oder nichts; Gewicht und Breite werden auf ihre Bereiche begrenzt.
  std::shared_ptr<Schrift> Finde(std::string_view familie, int gewicht, int breite, bool kursiv);
  // Eine Schrift, wenn die Familie fehlt; nichts nur bei leerer Bibliothek.
  std::shared_ptr<Schrift> Rueckfall(int gewicht, int breite, bool kursiv);
  // Die Schrift, mit der der Codepunkt zu zeichnen ist; schlimmstenfalls die gewählte selbst.
  // ArgumentNullFehler "gewaehlt".
  std::shared_ptr<Schrift> FuerZeichen(char32_t codepunkt, const std::shared_ptr<Schrift>& gewaehlt);
  // Die Schriften der Ersatzkette mit Gewicht, Breite und Neigung der Schrift, in Kettenfolge.
  std::shared_ptr<const std::vector<std::shared_ptr<Schrift>>> Kette(const Schrift& schrift);

  void Melde(std::string_view quelle, std::string_view text);
  std::vector<SchriftMeldung> Meldungen() const;
  std::vector<SchriftEintrag> Eintraege() const;
  // Die Zahl der von Durchgängen gelesenen Schriftdateien, über das ganze Leben der Bibliothek.
  int GeleseneDateien() const noexcept { return gelesen_.load(); }

  // Die ganze Datei, oder nichts mit einer Meldung (Quelle: der Pfad).
  Bytes LeseDatei(const std::filesystem::path& pfad);

  static bool IstEmojiDarstellung(char32_t codepunkt) noexcept;
  static const std::vector<std::string>& Standardersatzkette();
  static bool IstSchriftdatei(std::string_view name) noexcept;

 private:
  using Schluessel = std::tuple<int, int, bool>;
  struct Kettenspeicher {
    std::mutex sperre;
    std::map<Schluessel, std::shared_ptr<const std::vector<std::shared_ptr<Schrift>>>> ketten;
  };

  struct Speicherlauf;

  int Durchsuche(const std::filesystem::path& wurzel, int rang, Speicherlauf* lauf);
  int NimmDatei(const std::filesystem::path& pfad, int rang, Speicherlauf* lauf);
  Bytes LeseDatei(const std::filesystem::path& pfad, Schriftspeicher::Dateistand* stand);
  // Lädt jedes Gesicht der Bytes; geladen bekommt je Gesicht die Schrift oder nichts.
  static Schriftspeicher::Dateibefund Untersuche(const Bytes& bytes,
                                                 std::vector<std::shared_ptr<Schrift>>* geladen);
  // Meldet die Fehler des Befunds und meldet seine Gesichter an, bis der Deckel erreicht ist.
  int Uebernimm(const Schriftspeicher::Dateibefund& befund, std::string_view quelle, int rang,
                const std::vector<std::shared_ptr<Schrift>>* geladen);
  std::vector<std::size_t> Kandidaten(const std::string& familie, int rang) const;
  std::shared_ptr<Schrift> Lade(std::size_t eintrag);
  bool EintraegeVoll() const noexcept { return static_cast<int>(eintraege_.size()) >= maxSchriften_; }
  void MeldeUnterSperre(std::string_view quelle, std::string_view text);
  std::string DeckelSchriften() const;

  mutable std::recursive_mutex sperre_;
  std::vector<SchriftEintrag> eintraege_;
  std::vector<SchriftMeldung> meldungen_;
  // Familie (klein) → (Breite, Gewicht, Kursiv) → Schrift oder nichts.
  std::map<std::string, std::map<Schluessel, std::shared_ptr<Schrift>>> familien_;
  std::atomic<std::shared_ptr<Kettenspeicher>> ketten_;
  std::int64_t maxDateibytes_;
  int maxDateien_, maxSchriften_;
  std::atomic<int> gelesen_{0};
  bool unterdrueckt_ = false;
  Speicherbilanz bilanz_;
};

}  // namespace velmor::text
