#pragma once

// Führt die Aufgaben der Erweiterungen aus: das Programm der Aufgabe als Kindprozess ohne Shell,
// seine Ausgabe Zeile für Zeile an eine IAufgabenAusgabe, gedrosselt auf 10000 Zeilen je Minute,
// und jede Zeile durch die Fehlermuster der Aufgabe. Die Diagnosen eines Laufs gehen erst an
// seinem Ende in die DiagnosenSammlung, unter der Quelle "erstellen:" und der Kennung der Aufgabe.
//
// Warten belegt keinen Thread des Pools: die beiden Leser eines Laufs und das Warten auf das Ende
// des Prozesses laufen auf eigenen Threads, die Frist danach über base::Verzoegere. Hält ein Enkel
// die Rohre nach dem Ende des Prozesses offen, werden sie nach 2 Sekunden geschlossen, was die
// Leser weckt. Abbrechen über das Token tötet die Prozessgruppe.
//
// Der Dienst und die Ausgabe müssen jeden Lauf überleben; FuehreAusAsync darf von jedem Thread
// und für mehrere Aufgaben (auch dieselbe zweimal) zugleich gerufen werden.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/Aufgabe.h"
#include "base/IBytestrom.h"
#include "base/Uhr.h"
#include "studio/core/AufgabenLauf.h"
#include "studio/core/DiagnosenSammlung.h"
#include "studio/core/IAufgabenAusgabe.h"
#include "studio/core/Zeilenleser.h"
#include "studio/protocol/Aufgaben.h"

namespace velmor::base {
class Prozess;
}

namespace velmor::studio::core {

class AufgabenDienst {
 public:
  static constexpr std::string_view kQuellenPraefix = "erstellen:";
  static constexpr std::size_t kMaxDiagnosenJeLauf = 5000;
  static constexpr base::Dauer kGnadenfristRohre = std::chrono::seconds(2);

  // Zeilen je Minute in festen Fenstern: die ersten 10000 eines Fensters gehen durch, für die
  // erste abgewiesene ist einmal ein Hinweis fällig. Threadsicher.
  class Drossel {
   public:
    static constexpr std::int32_t kMaxJeFenster = 10000;
    static constexpr base::Dauer kFenster = std::chrono::seconds(60);

    // Das erste Fenster beginnt jetzt; uhr muss die Drossel überleben.
    explicit Drossel(const base::IUhr& uhr = base::Systemuhr());

    // Zählt eine Zeile; true, wenn sie gezeigt werden darf.
    bool Durch();
    // true genau einmal je Fenster.
    bool HinweisFaellig();
    // Die Zeile, die an Stelle der ersten abgewiesenen steht.
    static std::string Hinweis();

   private:
    const base::IUhr& uhr_;
    std::mutex sperre_;
    base::MonotonZeit beginn_;
    std::int32_t anzahl_ = 0;
    bool hinweisGegeben_ = false;
  };

  using ArbeitsordnerQuelle = std::function<std::optional<std::string>()>;
  using Zeilenhandler = std::function<void(std::string zeile)>;

  // arbeitsordner gibt den Ordner des Arbeitsbereichs oder keinen; leer ergibt ArgumentNullFehler.
  AufgabenDienst(DiagnosenSammlung& diagnosen, ArbeitsordnerQuelle arbeitsordner,
                 const base::IUhr& uhr = base::Systemuhr());
  AufgabenDienst(const AufgabenDienst&) = delete;
  AufgabenDienst& operator=(const AufgabenDienst&) = delete;

  // Fertig mit dem Ergebnis, wenn der Lauf vorbei ist; ausgabe.Fertig ist dann schon gerufen.
  // Startet das Programm nicht, ist das eine Zeile der Ausgabe und ein Ergebnis ohne Code. Ein
  // eigenes Fehlermuster, das RE2 ablehnt, lässt die Aufgabe vor dem Start fehlschlagen. Ohne
  // Kennung oder Programm ArgumentFehler (Parameter "aufgabe").
  base::Aufgabe<AufgabenLauf> FuehreAusAsync(const protocol::Aufgabe& aufgabe, IAufgabenAusgabe& ausgabe,
                                             std::stop_token abbruch = {});

  // Tötet jeden laufenden Prozess der Aufgabe samt seiner Gruppe; ohne Kennung nichts. Der Lauf
  // zählt dadurch nicht als abgebrochen, das tut nur sein Token.
  void Breche(const std::optional<std::string>& id);
  void BrecheAlle();
  // Wie viele Prozesse unter der Kennung gerade laufen.
  std::size_t Laufend(std::string_view id) const;

  // Liest den Strom in Blöcken von 16384 Bytes bis zu seinem Ende auf einem eigenen Thread und
  // gibt jede Zeile an handler (Zeilenleser.h). Ein Lesefehler, auch durch Schliesse, endet wie das
  // Ende des Stroms. Wirft der Handler, wird der Strom trotzdem leer gelesen, damit der Schreiber
  // nicht hängt, und die Aufgabe endet mit dem ersten Fehler.
  static base::Aufgabe<void> LiesZeilenAsync(std::shared_ptr<base::IBytestrom> strom, Zeilenhandler handler);

 private:
  struct Lauf;

  base::Aufgabe<AufgabenLauf> Fuehre(protocol::Aufgabe aufgabe, IAufgabenAusgabe& ausgabe,
                                     std::stop_token abbruch);
  void Trage(const std::string& id, pid_t pid, std::shared_ptr<base::Prozess> prozess);
  void Entferne(const std::string& id, pid_t pid) noexcept;

  DiagnosenSammlung& diagnosen_;
  ArbeitsordnerQuelle arbeitsordner_;
  const base::IUhr& uhr_;

  mutable std::mutex sperre_;
  std::map<std::string, std::map<pid_t, std::shared_ptr<base::Prozess>>, std::less<>> laufend_;
};

}  // namespace velmor::studio::core
