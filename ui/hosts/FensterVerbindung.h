#pragma once

// Was ein gezeigtes Fenster der Oberfläche hält: das Host-Fenster, die Fensterbindung seines
// Elements daran und die wenigen Ereignisse, auf die das Fenster hört (Grösse, Zustand, Aktivierung,
// Schliessanfrage, geschlossen, Lage). Nur hier entsteht ein Host-Fenster für ein Fenster der
// Oberfläche. Die Bindung abonniert das Host-Fenster vor der Verbindung und reagiert so zuerst.
//
// Nach Geschlossen hält die Verbindung kein Abonnement mehr und löst nichts mehr aus. UI-Thread;
// die Ereignisse lassen sich von jedem Thread abonnieren und abbestellen.

#include <memory>
#include <optional>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

class FensterVerbindung : public std::enable_shared_from_this<FensterVerbindung> {
  struct Bau {
    explicit Bau() = default;
  };

 public:
  // Öffnet ein Host-Fenster mit Titel, Wunschgrösse und Taskleistenflagge des Fensters und bindet
  // das Fenster daran. ArgumentNullFehler „host“ und „fenster“; Fehler des Hosts laufen durch, ein
  // Fehler beim Binden verwirft das neue Host-Fenster zuerst.
  static std::shared_ptr<FensterVerbindung> Oeffne(IVelmorHost* host,
                                                   const std::shared_ptr<IAnwendungsfenster>& fenster);
  // ArgumentNullFehler „hostfenster“ und „fenster“.
  static std::shared_ptr<FensterVerbindung> Erzeuge(const std::shared_ptr<IHostWindow>& hostfenster,
                                                    const std::shared_ptr<IAnwendungsfenster>& fenster);
  FensterVerbindung(Bau, const std::shared_ptr<IHostWindow>& hostfenster,
                    const std::shared_ptr<IAnwendungsfenster>& fenster);
  ~FensterVerbindung();
  FensterVerbindung(const FensterVerbindung&) = delete;
  FensterVerbindung& operator=(const FensterVerbindung&) = delete;

  const std::shared_ptr<IHostWindow>& Fenster() const noexcept { return hostfenster_; }
  const std::shared_ptr<Fensterbindung>& Bindung() const noexcept { return bindung_; }

  base::Abonnierbar<double, double>& GroesseGeaendert() noexcept { return groesseGeaendert_; }
  base::Abonnierbar<WindowState>& ZustandGeaendert() noexcept { return zustandGeaendert_; }
  base::Abonnierbar<bool>& AktivGeaendert() noexcept { return aktivGeaendert_; }
  base::Abonnierbar<CancelEventArgs&>& SchliessenAngefragt() noexcept { return schliessenAngefragt_; }
  base::Abonnierbar<>& Geschlossen() noexcept { return geschlossen_; }
  base::Abonnierbar<double, double>& LageGeaendert() noexcept { return lageGeaendert_; }

  bool Offen() const noexcept { return !zu_; }
  // In logischen Einheiten, wenn der Host die Lage kennt.
  std::optional<graphics::Point> Lage() const;
  // Nichts ohne bekannte Lage oder mit nicht endlichen Werten.
  void SetzeLage(double x, double y);
  // nullptr löst den Besitzer.
  void SetzeBesitzer(const FensterVerbindung* besitzer);

 private:
  template <class... A>
  auto Handler(void (FensterVerbindung::*methode)(A...));
  void Verbinde();
  void BeiAenderung(FensterAenderung& a);
  void BeiAnfrage(CancelEventArgs& a, IHostWindow& fenster);
  void BeiGeschlossen();
  void Trenne() noexcept;

  std::shared_ptr<IHostWindow> hostfenster_;
  std::weak_ptr<IAnwendungsfenster> fenster_;
  std::shared_ptr<Fensterbindung> bindung_;
  base::Abonnement aenderungAbo_, anfrageAbo_, geschlossenAbo_;
  bool systemmenueGesetzt_ = false;
  bool zu_ = false;

  base::Ereignis<double, double> groesseGeaendert_;
  base::Ereignis<WindowState> zustandGeaendert_;
  base::Ereignis<bool> aktivGeaendert_;
  base::Ereignis<CancelEventArgs&> schliessenAngefragt_;
  base::Ereignis<> geschlossen_;
  base::Ereignis<double, double> lageGeaendert_;
};

}  // namespace velmor::ui
