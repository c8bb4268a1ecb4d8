#pragma once

// Zeichnet die Ausgabe eines echten Programms auf, wie es sie in ein Terminal schreibt: script
// führt es in einer Pseudokonsole der gewünschten Größe aus, Tasten gehen mit Pausen auf seine
// Eingabe, und die Aufzeichnung ohne Kopf- und Fußzeile von script ist das Ergebnis.

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"

namespace velmor::terminal::test {

struct Taste {
  int PauseMs;       // vor dem Senden
  std::string Text;  // die Bytes der Tasten
};

inline std::string Zeichne(const std::string& befehl, const std::vector<Taste>& tasten, int spalten = 80,
                           int zeilen = 24) {
  base::TempOrdner ordner("velmor-aufzeichnung");
  const auto datei = (ordner.Pfad() / "ausgabe").string();
  base::ProzessStart start;
  start.Programm = "script";
  start.Argumente = {
      "-q", "-e", "-c",
      "stty cols " + std::to_string(spalten) + " rows " + std::to_string(zeilen) + "; " + befehl, datei};
  start.Umgebung = {{"TERM", "xterm-256color"}, {"LANG", "C.UTF-8"}, {"LC_ALL", "C.UTF-8"}, {"TZ", "UTC"}};
  start.Ausgabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto kind = base::Prozess::Starte(start);
  for (const auto& t : tasten) {
    std::this_thread::sleep_for(std::chrono::milliseconds(t.PauseMs));
    kind->Eingabe()->Schreibe(t.Text);
  }
  if (!kind->Warte(std::chrono::steady_clock::now() + std::chrono::seconds(20)))
    kind->ToeteGruppe();
  kind->Eingabe()->Schliesse();
  kind->Warte();
  std::ifstream ein(datei, std::ios::binary);
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  std::string text = inhalt.str();
  // Kopfzeile "Script started on ..." und Fußzeile "\nScript done on ..." weg.
  if (const auto nl = text.find('\n'); text.rfind("Script started", 0) == 0 && nl != std::string::npos)
    text.erase(0, nl + 1);
  if (const auto fuss = text.rfind("\nScript done"); fuss != std::string::npos)
    text.erase(fuss);
  return text;
}

}  // namespace velmor::terminal::test
