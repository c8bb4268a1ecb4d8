#pragma once

// Ganze Dateien lesen und schreiben, und die Basisordner nach dem XDG-Standard von freedesktop.org.
// Geschrieben wird atomar: erst in eine Geschwisterdatei, die dann die alte ersetzt, so dass ein
// Absturz oder ein voller Datenträger nie eine halbe Datei hinterlässt. Das Ersetzen nähme einer
// Datei aber, was an ihrem Inode hängt; wo es das täte, wird an Ort und Stelle geschrieben, erst
// wenn der neue Inhalt ganz bereitliegt und sein Platz auf dem Datenträger reserviert ist:
//   - eine Datei mit mehreren harten Verknüpfungen (die anderen Namen sähen sonst den alten Text);
//   - eine Datei, deren Besitzer, Gruppe, Rechte oder erweiterte Attribute (Zugriffslisten,
//     Sicherheitsetiketten) die Geschwisterdatei nicht bekommen kann, etwa die eines anderen
//     Benutzers in einem Ordner, in dem man schreiben darf;
//   - ein Ordner, in dem man keine Datei anlegen darf, und ein Ziel, das sich nicht ersetzen lässt
//     (ein eingehängter Einzelpfad).
// Eine Datei, die der Aufrufer nicht schreiben dürfte (Rechte, nur lesbares Dateisystem,
// unveränderlich), wird nie ersetzt: es kommt derselbe Fehler wie beim Öffnen zum Schreiben.
// Symbolische Verknüpfungen bleiben, auch solche, deren Ziel fehlt: dann entsteht das Ziel.
// Gelesen wird höchstens bis zu einer Größe, die der Aufrufer nennt.
//
// Die XDG-Funktionen lesen die Umgebung bei jedem Aufruf; sie sind nicht gegen ein gleichzeitiges
// setenv geschützt.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::base {

inline constexpr std::string_view kNeuEndung = ".neu";

// Woran sich zeigt, ob ein anderes Programm eine Datei seit dem Lesen geändert oder ersetzt hat.
struct Dateistand {
  std::uint64_t groesse = 0;
  // Die Zeit der letzten Änderung in Nanosekunden seit 1970.
  std::int64_t geaendertNs = 0;
  std::uint64_t inode = 0;
  std::uint64_t geraet = 0;

  bool operator==(const Dateistand&) const = default;
};

// Der Stand der Datei (Verknüpfungen werden verfolgt); nichts, wenn sie oder ein Ordner auf dem
// Weg fehlt. Jeder andere Fehler ergibt EaFehler mit einer Meldung, die die Datei nennt.
std::optional<Dateistand> LiesStand(const std::filesystem::path& pfad);

// Schreibt bytes nach ziel: in ziel + ".neu", fsync, Umbenennen über ziel, fsync des Ordners, oder
// an Ort und Stelle, wo das Umbenennen der Datei etwas nähme (siehe oben). Der Ordner muss
// bestehen. Bei einem Fehler vor dem Schreiben an Ort und Stelle bleibt die alte Datei unverändert,
// die ".neu"-Datei wird entfernt, und es kommt EaFehler mit einer Meldung, die die Datei nennt.
// Gibt den Stand der geschriebenen Datei.
Dateistand SchreibeAtomar(const std::filesystem::path& ziel, std::string_view bytes);
// Wie SchreibeAtomar, aber die Geschwisterdatei heisst jedes Mal neu ("." + Name + "." + 12
// Hexadezimalziffern + ".tmp", exklusiv angelegt): eine Datei des Benutzers namens ziel + ".neu"
// bleibt unberührt. Nach einem gelungenen Schreiben verschwinden die Reste früherer, abgebrochener
// Läufe für dieselbe Datei: gewöhnliche Dateien genau dieses Namensmusters, die älter sind als der
// Beginn dieses Schreibens. Für Dateien, die der Benutzer bearbeitet.
Dateistand SchreibeAtomarFrisch(const std::filesystem::path& ziel, std::string_view bytes);
// Ob name ein Geschwistername ist, den SchreibeAtomarFrisch für die Datei dateiname wählt.
bool IstFrischerGeschwistername(std::string_view name, std::string_view dateiname) noexcept;

// Der absolute Pfad mit jeder symbolischen Verknüpfung aufgelöst, auch einer, deren Ziel fehlt;
// "." und ".." gelten nach dem Auflösen dessen, was vor ihnen steht. Was nicht besteht, bleibt, wie
// es dasteht. EaFehler bei mehr als 40 Verknüpfungen auf dem Weg oder einem anderen Fehler.
std::filesystem::path LoeseVerknuepfungen(const std::filesystem::path& pfad);

// Benennt datei in einen freien Namen daneben um und gibt ihn: Stamm + "." + zusatz + Endung,
// sonst Stamm + "." + zusatz + "-2" + Endung und so fort. Überschrieben wird nie etwas. EaFehler,
// wenn das Umbenennen scheitert.
std::filesystem::path BewahreAuf(const std::filesystem::path& datei, std::string_view zusatz);

struct Dateiinhalt {
  enum class Zustand { Gelesen, Fehlt, ZuGross };
  Zustand zustand = Zustand::Fehlt;
  // Der Inhalt, nur bei Gelesen.
  std::string bytes;
  // Bei ZuGross die festgestellte Größe (mindestens maxBytes + 1), sonst die Länge von bytes.
  std::uint64_t groesse = 0;
  // Bei Gelesen der Stand der Datei beim Öffnen.
  Dateistand stand;

  bool Gelesen() const noexcept { return zustand == Zustand::Gelesen; }
};

// Liest die ganze Datei, wenn sie höchstens maxBytes groß ist. Fehlt sie (oder ein Ordner auf dem
// Weg), ist das Ergebnis Fehlt; ist sie größer, ZuGross, und nichts wird gelesen, was über
// maxBytes + 1 hinausgeht. Jeder andere Fehler (kein Zugriff, ein Ordner, Ein-/Ausgabefehler)
// ergibt EaFehler mit einer Meldung, die die Datei nennt.
Dateiinhalt LiesDatei(const std::filesystem::path& pfad, std::uint64_t maxBytes);

// HOME, wenn gesetzt und nicht leer, sonst der Heimordner aus der Benutzerdatenbank;
// UngueltigeOperationFehler, wenn beides fehlt.
std::filesystem::path Heimordner();

// Die XDG-Ordner: die Umgebungsvariable, wenn sie einen absoluten Pfad enthält, sonst die
// Vorgabe unter dem Heimordner. Nichts wird angelegt.
std::filesystem::path XdgConfigHome();  // XDG_CONFIG_HOME, sonst ~/.config
std::filesystem::path XdgDataHome();    // XDG_DATA_HOME, sonst ~/.local/share
std::filesystem::path XdgCacheHome();   // XDG_CACHE_HOME, sonst ~/.cache
// XDG_DATA_DIRS, durch ":" getrennt, ohne leere und relative Einträge; bleibt keiner übrig,
// "/usr/local/share" und "/usr/share".
std::vector<std::filesystem::path> XdgDataDirs();

}  // namespace velmor::base
