// Das Töten aller Nachkommen eines Prozesses: auch wer sich mit setsid eine eigene Sitzung gab,
// stirbt, der Prozess selbst und wer verschont ist aber nicht.

#include "studio/core/Prozessbaum.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <thread>

#include "base/Prozess.h"

namespace velmor::studio::core {
namespace {

using namespace std::chrono_literals;

// Lebt der Prozess noch (und ist kein Zombie)?
bool Lebt(pid_t pid) {
  // Über rdbuf: endet der Prozess zwischen Öffnen und Lesen, bleibt der Text leer, statt zu werfen.
  std::ifstream ein("/proc/" + std::to_string(pid) + "/stat");
  std::stringstream inhalt;
  inhalt << ein.rdbuf();
  const std::string stat = inhalt.str();
  const std::size_t zu = stat.rfind(')');
  return zu != std::string::npos && zu + 2 < stat.size() && stat[zu + 2] != 'Z' && stat[zu + 2] != 'X';
}

// Ein getöteter Prozess stirbt gleich, aber nicht im Aufruf von kill selbst.
bool Stirbt(pid_t pid) {
  const auto frist = std::chrono::steady_clock::now() + 10s;
  while (Lebt(pid) && std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(10ms);
  return !Lebt(pid);
}

TEST(Prozessbaum, ToeteNachkommenTrifftAuchEigeneSitzungenAberNichtDieWurzel) {
  base::ProzessStart start;
  start.Programm = "/bin/sh";
  // Die Wurzel wartet auf ihre Kinder und endet danach selbst, mit Code 7.
  start.Argumente = {"-c", "sleep 60 & setsid sleep 60 & echo bereit; wait; exit 7"};
  start.Eingabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
  auto wurzel = base::Prozess::Starte(start);
  std::string zeile(6, '\0');
  ASSERT_EQ(wurzel->Ausgabe()->Lies(std::as_writable_bytes(std::span(zeile))), 6u);
  ASSERT_EQ(zeile, "bereit");
  std::vector<pid_t> kinder;
  const auto frist = std::chrono::steady_clock::now() + 10s;
  while ((kinder = Prozessbaum::Nachkommen(wurzel->Pid())).size() < 2 &&
         std::chrono::steady_clock::now() < frist)
    std::this_thread::sleep_for(10ms);
  ASSERT_EQ(kinder.size(), 2u);

  // Ein verschontes Kind lebt weiter, bis auch es an der Reihe ist.
  EXPECT_EQ(Prozessbaum::ToeteNachkommen(wurzel->Pid(), {kinder[0]}), 1u);
  EXPECT_TRUE(Lebt(kinder[0]));
  EXPECT_TRUE(Stirbt(kinder[1]));
  EXPECT_EQ(Prozessbaum::ToeteNachkommen(wurzel->Pid()), 1u);
  const auto ende = wurzel->Warte(std::chrono::steady_clock::now() + 20s);
  ASSERT_TRUE(ende);
  EXPECT_EQ(*ende, (base::ProzessEnde{7, 0}));
  EXPECT_TRUE(Stirbt(kinder[0]));
  EXPECT_EQ(Prozessbaum::ToeteNachkommen(wurzel->Pid()), 0u);
}

}  // namespace
}  // namespace velmor::studio::core
