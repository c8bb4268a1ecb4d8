#pragma once

// Prüfprogramme (qpdf, pdfinfo, pdftoppm, ...) aus Tests aufrufen: Ausgabe und Fehlerausgabe
// zusammen, dazu der Rückgabewert.

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace velmor::test {

struct Ausgang {
  int Code = -1;
  std::string Text;  // stdout und stderr zusammen
};

inline Ausgang Fuehre(const std::string& befehl) {
  Ausgang a;
  FILE* rohr = ::popen((befehl + " 2>&1").c_str(), "r");
  if (rohr == nullptr)
    return a;
  char puffer[4096];
  std::size_t n;
  while ((n = std::fread(puffer, 1, sizeof puffer, rohr)) > 0)
    a.Text.append(puffer, n);
  const int status = ::pclose(rohr);
  a.Code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return a;
}

inline bool Vorhanden(const char* programm) {
  return Fuehre(std::string("command -v ") + programm).Code == 0;
}

}  // namespace velmor::test
