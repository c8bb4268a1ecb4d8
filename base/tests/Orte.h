#pragma once

// Wo Tests und Benchmarks ihre Daten und die Hilfsprogramme des Baums finden. Die Ordner werden zur
// Laufzeit erfragt (eine kleine Datei, die CMake je Baum schreibt) und stehen in keiner
// Übersetzungszeile: so bleiben diese in jedem Checkout gleich, und der Compiler-Cache trifft auch
// aus einem anderen Ordner.

#include <filesystem>
#include <string>
#include <string_view>

namespace velmor::base::test {

// Der Quellordner des Checkouts und der Bauordner dieses Baums (beide absolut).
const std::filesystem::path& Quellordner();
const std::filesystem::path& Bauordner();

// Die Testdaten des Ordners einer Bibliothek, etwa Testdaten("fonts") für fonts/tests/data.
inline std::filesystem::path Testdaten(std::string_view ordner) {
  return Quellordner() / ordner / "tests" / "data";
}

// Die Testdaten der Bibliothek, deren Testprogramm gerade läuft (jedes Testprogramm bindet eine
// kleine erzeugte Datei, die ihren Ordner nennt).
std::filesystem::path Testdaten();

// Ein Programm des Baums, relativ zum Bauordner angegeben.
inline std::string Gebaut(std::string_view relativ) {
  return (Bauordner() / relativ).string();
}

}  // namespace velmor::base::test
