// Das Programm des Erweiterungs-Hosts: die IDE startet es aus dem Ordner "host" neben sich und
// spricht mit ihm über Standardein- und -ausgabe.

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "studio/host/ErweiterungsHost.h"
#include "studio/host/Hostlauf.h"

int main() {
  velmor::studio::host::Hostlauf lauf;
  auto host = std::make_shared<velmor::studio::host::ErweiterungsHost>(lauf.Gegenstelle());
  host->MeldeAn();
  lauf.Laufe();
  // Ohne Abbau der Statik: Aufgaben, die noch auf dem Pool enden, fassen sie nicht mehr an.
  std::fflush(stderr);
  std::_Exit(0);
}
