#pragma once

// Ganze Dateien lesen und schreiben, und die Basisordner nach dem XDG-Standard von freedesktop.org.
// Geschrieben wird atomar: erst in die Nachbardatei mit der Endung ".neu", die dann die alte
// ersetzt, so dass ein Absturz oder ein voller Datenträger nie eine halbe Datei hinterlässt.
// Gelesen wird höchstens bis zu einer Größe, die der Aufrufer nennt.
//
// Die XDG-Funktionen lesen die Umgebung bei jedem Aufruf; sie sind nicht gegen ein gleichzeitiges
// setenv geschützt.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::base {

inline constexpr std::string_view kNeuEndung = ".neu";

// Schreibt bytes nach ziel: in ziel + ".neu", fsync, Umbenennen über ziel, fsync des Ordners.
// Eine bestehende Datei behält ihre Zugriffsrechte; ist ziel eine symbolische Verknüpfung, wird
// ihr Ziel ersetzt, nicht die Verknüpfung. Der Ordner muss bestehen. Bei einem Fehler bleibt die
// alte Datei unverändert, die ".neu"-Datei wird entfernt, und es kommt EaFehler mit einer Meldung,
// die die Datei nennt.
void SchreibeAtomar(const std::filesystem::path& ziel, std::string_view bytes);
// Wie SchreibeAtomar, aber die Geschwisterdatei heisst jedes Mal neu ("." + Name + "." + Zufall +
// ".tmp", exklusiv angelegt): eine Datei des Benutzers namens ziel + ".neu" bleibt unberührt. Für
// Dateien, die der Benutzer bearbeitet.
void SchreibeAtomarFrisch(const std::filesystem::path& ziel, std::string_view bytes);

struct Dateiinhalt {
  enum class Zustand { Gelesen, Fehlt, ZuGross };
  Zustand zustand = Zustand::Fehlt;
  // Der Inhalt, nur bei Gelesen.
  std::string bytes;
  // Bei ZuGross die festgestellte Größe (mindestens maxBytes + 1), sonst die Länge von bytes.
  std::uint64_t groesse = 0;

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
