#pragma once

// Welche Aktivierungsereignisse "arbeitsbereich:<muster>" ein Arbeitsbereich auslöst: ein Muster
// feuert, sobald eine Datei darauf passt. Muster mit "/" gelten für den Pfad ab dem
// Arbeitsbereich, andere nur für den Dateinamen. "**/" passt auf beliebig viele Ordner (auch
// keinen), "**" auf alles, "*" auf alles ohne "/", "?" auf ein Zeichen außer "/".
//
// Die Suche geht in die Breite und ist begrenzt: höchstens kMaxEintraege Einträge, Dateien bis
// vier Ordner unter dem Arbeitsbereich, symbolische Verknüpfungen und die Ordner bin, obj,
// node_modules und .git (in jeder Schreibung) bleiben außen vor. Sie endet, sobald jedes Muster
// einmal passte. Fehler des Dateisystems kommen nie beim Aufrufer an: ein Ordner, der sich nicht
// lesen lässt, wird übergangen. Die Muster laufen auf RE2, ein feindseliges Muster hält sie darum
// nicht auf. Ohne geteilten Zustand, von jedem Thread aus.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/Re2Muster.h"

namespace velmor::studio::core {

struct Arbeitsbereichsereignisse {
  static constexpr std::string_view kPraefix = "arbeitsbereich:";
  static constexpr std::size_t kMaxEintraege = 10000;
  // Ordner bis zu dieser Tiefe werden betreten; ihre Dateien liegen so bis vier Stufen tief.
  static constexpr std::size_t kMaxOrdnerTiefe = 3;
  static constexpr std::array<std::string_view, 4> kAusgeschlossen = {"bin", "obj", "node_modules", ".git"};

  // Die Ereignisse aus ereignisse, deren Muster auf mindestens eine Datei passt, in der Folge, in
  // der sie passten. Ungültige Muster (siehe AufgabenGrenzen::IstArbeitsbereichMuster) feuern
  // nie, doppelte einmal. Ohne Ordner, oder wenn er fehlt: nichts.
  static std::vector<std::string> Finde(const std::optional<std::string>& ordner,
                                        const std::vector<std::string>& ereignisse);

  // Das Muster als regulärer Ausdruck über den ganzen Text, groß/klein unterschieden.
  static base::Re2Muster Ausdruck(std::string_view muster);
  // Der Text des Ausdrucks, wie Ausdruck ihn übersetzt.
  static std::string AusdruckText(std::string_view muster);

  static bool IstAusgeschlossen(std::string_view ordnerName) noexcept;
};

}  // namespace velmor::studio::core
