#pragma once

// Die Einstellungen der IDE in drei Ebenen: die Vorgaben der Manifeste, die Datei des Benutzers
// und die des offenen Arbeitsbereichs. Für jeden Schlüssel gilt der Arbeitsbereich vor dem
// Benutzer vor der Vorgabe. Werte sind roher JSON-Text und bleiben so, wie sie in der Datei
// standen; eine Datei wird mit genau diesen Texten wieder geschrieben, nach Schlüsseln sortiert.
//
// Das Dateiformat: ein JSON-Objekt in UTF-8 (ein Byte-Order-Mark davor wird übergangen), je
// Mitglied ein Schlüssel und sein Wert. Kommentare und nachgestellte Kommas sind erlaubt, höchstens
// 64 Stufen und 4 MiB; ein doppelter Schlüssel gilt mit seinem letzten Wert. Ein Wert, in dem
// selbst Kommentare oder nachgestellte Kommas stehen, wird beim Lesen streng neu geschrieben,
// damit das Zurückschreiben nie an ihm scheitert.
//
// Eine Datei, die sich nicht lesen ließ (zu groß, kein Objekt, kein gültiges JSON, kein Zugriff),
// ergibt eine leere Ebene und eine Warnung. Sie wird dann nie überschrieben: Speichere liest sie
// noch einmal und schreibt erst, wenn sie sich nun lesen lässt, mit den inzwischen gesetzten Werten
// darüber; sonst bleibt sie unberührt, und eine Warnung nennt sie.
//
// Ein Arbeitsbereich kommt oft aus einem fremden Repository. Einstellungen, die ein Programm
// nennen, das die IDE startet (kProgrammSchluessel), gelten darum nur aus der Benutzerdatei und den
// Vorgaben; die Datei des Arbeitsbereichs behält sie und schreibt sie unverändert zurück.
// Geschrieben wird die Datei des Arbeitsbereichs nur innerhalb seines Ordners (dem über ihrem
// Ordner „.vmstudio“): führt eine Verknüpfung hinaus, kommt ein Ein-/Ausgabefehler.
//
// Threads: die Anwendung ändert auf dem UI-Thread, gelesen wird auch von Pool-Threads (Anfragen
// des Erweiterungshosts, Konfiguration der Sprachserver). Eine Sperre schützt alle Ebenen; ein
// Leser sieht den alten oder den neuen Wert eines Schlüssels. Geaendert läuft ohne Sperre auf dem
// Thread, der änderte.

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/Ereignis.h"

namespace velmor::studio::core {

enum class EinstellungsEbene : std::uint8_t { Standard, Benutzer, Arbeitsbereich };

class Einstellungen {
 public:
  using Werte = std::map<std::string, std::string, std::less<>>;

  static constexpr std::uint64_t kMaxDateiBytes = 4194304;
  static constexpr std::size_t kMaxTiefe = 64;
  // Einstellungen, die ein Programm nennen: kein Arbeitsbereich darf sie wählen.
  static constexpr std::array<std::string_view, 1> kProgrammSchluessel = {"terminal.shell"};

  // Liest beide Dateien; Probleme werden Warnungen. benutzerDatei darf nicht leer sein.
  explicit Einstellungen(std::string benutzerDatei,
                         std::optional<std::string> arbeitsbereichDatei = std::nullopt);
  Einstellungen(const Einstellungen&) = delete;
  Einstellungen& operator=(const Einstellungen&) = delete;

  // Der geltende rohe Wert: Arbeitsbereich, sonst Benutzer, sonst Vorgabe; nichts ohne Wert.
  std::optional<std::string> Roh(std::string_view schluessel) const;
  // Der rohe Wert einer einzelnen Ebene.
  std::optional<std::string> Roh(std::string_view schluessel, EinstellungsEbene ebene) const;
  // Der geltende Wert, wenn er ein JSON-Text ist, als sein Inhalt; sonst nichts.
  std::optional<std::string> LiesText(std::string_view schluessel) const;

  // Legt einen Wert in den Arbeitsbereich (wenn gewünscht und einer offen ist) oder zum Benutzer.
  // roh muss streng wohlgeformtes JSON sein, sonst JsonLeseFehler und nichts ändert sich.
  // Geschrieben wird erst mit Speichere.
  void Setze(std::string_view schluessel, std::string_view roh, bool arbeitsbereich);
  // Eine Vorgabe; eine spätere ersetzt eine frühere. Kommentare und nachgestellte Kommas werden
  // wie beim Lesen einer Datei streng gemacht; was kein JSON ist: JsonLeseFehler.
  void SetzeStandard(std::string_view schluessel, std::string_view roh);
  Werte Standardwerte() const;

  // Schreibt die alte Ebene des Arbeitsbereichs zurück (Fehler werden Warnungen) und liest die
  // neue Datei; nichts ohne Wechsel.
  void WechsleArbeitsbereich(const std::optional<std::string>& datei);
  // Schreibt die Benutzerdatei, dann die des Arbeitsbereichs, wenn er Werte hat oder seine Datei
  // schon besteht. Ein- und Ausgabefehler kommen beim Aufrufer an; scheitert die Benutzerdatei,
  // bleibt die andere ungeschrieben.
  void Speichere();

  const std::string& Benutzerdatei() const noexcept { return benutzerDatei_; }
  std::optional<std::string> Arbeitsbereichsdatei() const;
  std::vector<std::string> Warnungen() const;

  // Nach Setze, SetzeStandard und einem Wechsel des Arbeitsbereichs.
  base::Abonnierbar<>& Geaendert() noexcept { return geaendert_; }

  static bool IstProgrammSchluessel(std::string_view schluessel) noexcept;

  // Der Inhalt einer Datei als Ebene, oder das Problem (der Satz hinter "Pfad: ").
  struct Gelesen {
    Werte werte;
    std::optional<std::string> problem;
  };
  static Gelesen LiesInhalt(std::string_view bytes);
  // Die Ebene als Dateiinhalt: sortiert, eingerückt, ohne Zeilenende am Schluss.
  static std::string SchreibeInhalt(const Werte& werte);

 private:
  struct Ebene {
    Werte werte;
    // Die Datei ließ sich nicht lesen und darf nicht überschrieben werden.
    bool abgelehnt = false;
  };

  static Gelesen LiesDatei(const std::string& pfad);
  Ebene LiesEbene(const std::string& pfad);
  // Schreibt eine Ebene in ihre Datei; eine abgelehnte Datei wird erst neu gelesen. true, wenn
  // sich die Ebene dabei um die Werte der nun lesbaren Datei änderte. Unter dateiSperre_.
  bool SchreibeEbene(const std::string& pfad, Ebene Einstellungen::*ebene, bool nurMitWertenOderDatei);
  void Warne(std::string warnung);

  const std::string benutzerDatei_;

  // Speichere und WechsleArbeitsbereich nacheinander, damit keine Datei zweimal zugleich entsteht.
  std::mutex dateiSperre_;

  mutable std::shared_mutex sperre_;
  std::optional<std::string> arbeitsbereichDatei_;
  Werte standard_;
  Ebene benutzer_;
  Ebene arbeitsbereich_;
  std::vector<std::string> warnungen_;

  base::Ereignis<> geaendert_;
};

}  // namespace velmor::studio::core
