/*
 * Runs the language services against a real child process and makes its effects observable from
 * three sides. Start builds the parameters, StarteBereit starts the server and waits for its
 * client, and Tue then makes the server act. What the server received is read from its log file,
 * what the user would see from the recorded surface calls, and state changes from a subscribed
 * list. As all of this happens on other threads, the WarteAuf methods poll until enough entries
 * exist; they count from the beginning of the test.
 */
#pragma once

// Das Testbett der Sprachdienste: Testoberfläche auf einem Test-UI-Thread, ein Diagnosespeicher,
// eine Testuhr für Abstürze und Ausgabefenster, und Startdatensätze für den Ersatz-Server
// (ErsatzServer.cpp), der über seine Umgebung erfährt, wohin er protokolliert und wie er sich
// verhält.

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Uhr.h"
#include "base/tests/Orte.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/SprachDienste.h"
#include "studio/core/tests/TestOberflaeche.h"
#include "studio/core/tests/Warten.h"

namespace velmor::studio::core::test {

class SprachTestbett {
 public:
  explicit SprachTestbett(const Einstellungen* einstellungen = nullptr)
      : dienste(std::make_shared<SprachDienste>(&oberflaeche, &diagnosen, einstellungen, &uhr)) {
    abo_ = dienste->ZustandGeaendert().Abonniere(
        [this](const std::string& sprache, const std::string& zustand, const protocols::Textwert& grund) {
          std::lock_guard halter(sperre_);
          zustaende_.emplace_back(sprache, zustand, grund.value_or(""));
        });
  }
  ~SprachTestbett() {
    // Stops the servers and then waits up to 5 s for running work to let go of the service, while
    // the surface, diagnoses and clock it points to still exist.
    dienste->DisposeAsync().Warte();
    WarteBis([&] { return dienste.use_count() <= 1; }, 5s);
    dienste.reset();
  }

  std::string Protokolldatei(const std::string& sprache) const {
    return (ordner_.Pfad() / (sprache + ".log")).string();
  }

  protocol::SprachStartParameter Start(const std::string& sprache = "ersatz",
                                       const std::string& modus = "") const {
    protocol::SprachStartParameter s;
    s.Erweiterung = "e";
    s.Sprache = sprache;
    s.Programm = base::test::Gebaut(VELMOR_ERSATZSERVER);
    s.Umgebung = protocols::Abbildung(
        {{"VELMOR_ERSATZSERVER_PROTOKOLL", Protokolldatei(sprache)}, {"VELMOR_ERSATZSERVER_MODUS", modus}});
    return s;
  }
  // Startet und wartet, bis der Server bereit ist.
  void StarteBereit(const std::string& sprache = "ersatz", const std::string& modus = "") {
    auto text = dienste->StarteAsync(Start(sprache, modus)).Ergebnis();
    // A text is the reason for a failed start. No text only means that the process runs, so the
    // client, which appears after the handshake, is awaited separately.
    ASSERT_FALSE(text) << *text;
    ASSERT_TRUE(WarteBis([&] { return dienste->Kunde(sprache) != nullptr; }));
  }

  // Was der Server empfing, Zeile für Zeile ("methode parameter").
  std::vector<std::string> Empfangen(const std::string& sprache = "ersatz",
                                     const std::string& praefix = "") const {
    // Before the server has written anything the file may be missing; reading then ends at once
    // with an empty list, which lets callers poll early.
    std::ifstream ein(Protokolldatei(sprache));
    std::vector<std::string> zeilen;
    for (std::string z; std::getline(ein, z);)
      if (z.starts_with(praefix))
        zeilen.push_back(z);
    return zeilen;
  }
  bool WarteAufEmpfang(const std::string& praefix, std::size_t anzahl = 1,
                       const std::string& sprache = "ersatz") const {
    return WarteBis([&] { return Empfangen(sprache, praefix).size() >= anzahl; });
  }
  // Lässt den Ersatz-Server handeln (siehe ErsatzServer.cpp).
  void Tue(const std::string& json, const std::string& sprache = "ersatz") {
    auto kunde = dienste->Kunde(sprache);
    ASSERT_TRUE(kunde);
    kunde->Melde("ersatz/tue", protocols::RohJson::AusText(json));
  }

  std::vector<std::string> Kanal(const std::string& sprache = "ersatz") const {
    // Asking the service for the name keeps this correct when a register supplies a different
    // display name.
    const std::string kanal = dienste->KanalVon(sprache);
    std::vector<std::string> texte;
    for (const Aufruf& a : oberflaeche.Aufrufe())
      if (a.Operation == "Schreibe" && a.Argumente.size() == 2 && a.Argumente[0] == kanal)
        texte.push_back(a.Argumente[1]);
    return texte;
  }
  bool KanalHat(const std::string& text, const std::string& sprache = "ersatz") const {
    for (const std::string& t : Kanal(sprache))
      if (t.find(text) != std::string::npos)
        return true;
    return false;
  }
  bool WarteAufKanal(const std::string& text, const std::string& sprache = "ersatz") const {
    return WarteBis([&] { return KanalHat(text, sprache); });
  }

  std::vector<std::tuple<std::string, std::string, std::string>> Zustaende() const {
    // States arrive on other threads, so callers get a copy made under the lock.
    std::lock_guard halter(sperre_);
    return zustaende_;
  }
  bool WarteAufZustand(const std::string& zustand, std::size_t anzahl = 1) const {
    return WarteBis([&] {
      std::size_t n = 0;
      for (auto& z : Zustaende())
        n += std::get<1>(z) == zustand;
      return n >= anzahl;
    });
  }

  base::TempOrdner ordner_{"velmor-sprache"};
  TestUiThread ui;
  TestOberflaeche oberflaeche{ui};
  DiagnosenSammlung diagnosen;
  base::Testuhr uhr;
  std::shared_ptr<SprachDienste> dienste;

 private:
  mutable std::mutex sperre_;
  std::vector<std::tuple<std::string, std::string, std::string>> zustaende_;
  base::Abonnement abo_;
};

}  // namespace velmor::studio::core::test
