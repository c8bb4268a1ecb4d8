#pragma once

// Was ein Durchgang der Schriftbibliothek über Schriftordner lernte, als Datei für den nächsten
// Start: je Ordner seine Einträge, je Schriftdatei, was ihre Bytes ergaben (je Gesicht Familie,
// Stil, Gewicht, Breite und Neigung oder der Fehler beim Laden), jeweils mit dem Stand (Grösse,
// Änderungszeit, Zeit der letzten Statusänderung, Knoten), unter dem das gelesen wurde. Die
// Bibliothek nimmt einen Satz nur, wenn der Stand auf der Platte noch genau derselbe ist; sonst
// liest sie den Ordner oder die Datei neu. Die Tabellen einer Schrift liest weiter erst `Lade`.
//
// Das Format ist JSON: {"format": 1, "programm": Kennung, "wurzeln": [...], "ordner": [...],
// "dateien": [...]}. Ein Stand ist [Grösse, Sekunden, Nanosekunden der Änderung, Sekunden,
// Nanosekunden der Statusänderung, Knoten], ein Ordnereintrag [Name, Art] mit Art 0 Ordner, 1
// Verweis, 2 anderes, ein Gesicht [Familie, Stil, Gewicht, Breite, kursiv] oder der Text seines
// Fehlers. Die Datei ist fremde Eingabe: `Lies` prüft jede Art, jeden Bereich und die Eindeutigkeit
// der Pfade und Namen; was nicht genau passt, ergibt nichts, und die Bibliothek durchsucht alles neu.
// Pfade, Namen und Texte, die kein gültiges UTF-8 sind, kämen verändert zurück und werden nicht
// gespeichert (`Speicherbar`).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::text {

class Schriftspeicher {
 public:
  static constexpr int kFormat = 1;
  static constexpr std::uint64_t kMaxBytes = 64u * 1024 * 1024;
  static constexpr std::size_t kMaxSaetze = 200000;
  static constexpr std::size_t kMaxWurzeln = 1000;
  static constexpr std::size_t kMaxGesichter = 256;  // wie eine Schriftsammlung

  // Der Stand eines Ordners oder einer Datei, wie stat ihn nennt.
  struct Dateistand {
    std::int64_t Groesse = 0;
    std::int64_t Sekunden = 0, Nanosekunden = 0;              // Änderung des Inhalts
    std::int64_t StatusSekunden = 0, StatusNanosekunden = 0;  // Änderung des Knotens
    std::uint64_t Knoten = 0;

    bool operator==(const Dateistand&) const = default;
  };

  // Unlesbar (ein Eintrag, dessen Art stat nicht nennen konnte) kennt nur der Durchgang; ein
  // Ordner mit einem solchen Eintrag wird nie gespeichert.
  enum class Eintragsart : std::uint8_t { Ordner = 0, Verweis = 1, Anderes = 2, Unlesbar = 3 };

  struct Eintrag {
    std::string Name;
    Eintragsart Art = Eintragsart::Anderes;

    bool operator==(const Eintrag&) const = default;
  };

  // Die sichtbaren Einträge eines Ordners (ohne die mit "." am Anfang), nach Namen geordnet.
  struct Ordnersatz {
    std::string Pfad;
    Dateistand Stand;
    std::vector<Eintrag> Eintraege;

    bool operator==(const Ordnersatz&) const = default;
  };

  // Ein Gesicht einer Schriftdatei: seine Angaben, oder der Fehler, an dem sein Laden scheiterte
  // (dann stehen die Angaben auf ihren Vorgaben).
  struct Gesichtsbefund {
    std::string Familie, Stil;
    int Gewicht = 400;  // 1 bis 1000
    int Breite = 5;     // 1 bis 9
    bool Kursiv = false;
    bool Fehlt = false;
    std::string Fehler;  // nur bei Fehlt

    bool operator==(const Gesichtsbefund&) const = default;
  };

  // Was die Bytes einer Schriftdatei ergaben: der Fehler der ganzen Datei (dann keine Gesichter)
  // oder ihre Gesichter in der Folge ihrer Nummern; ein leerer Fehler wird nicht gemeldet.
  struct Dateibefund {
    std::string Fehler;
    std::vector<Gesichtsbefund> Gesichter;

    bool operator==(const Dateibefund&) const = default;
  };

  struct Dateisatz {
    std::string Pfad;
    Dateistand Stand;
    Dateibefund Befund;

    bool operator==(const Dateisatz&) const = default;
  };

  struct Inhalt {
    // Woran die Bibliothek erkennt, dass dasselbe Programm schrieb (Schriften anders zu lesen
    // ergäbe andere Befunde).
    std::string Programm;
    std::vector<std::string> Wurzeln;
    std::vector<Ordnersatz> Ordner;
    std::vector<Dateisatz> Dateien;

    bool operator==(const Inhalt&) const = default;
  };

  // Das Gelesene, oder nichts, wenn irgendetwas nicht stimmt.
  static std::optional<Inhalt> Lies(std::string_view text);
  static std::string Schreibe(const Inhalt& inhalt);

  // Ob der Satz nach Schreiben und Lesen derselbe wäre (alle Texte gültiges UTF-8).
  static bool Speicherbar(const Ordnersatz& ordner);
  static bool Speicherbar(const Dateisatz& datei);

  // Die Kennung des laufenden Programms: seine GNU-Build-ID, sonst Grösse und Zeit seiner Datei,
  // sonst leer.
  static const std::string& Programmkennung();
};

}  // namespace velmor::text
