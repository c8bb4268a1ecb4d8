#pragma once

// Die Bindung eines Host-Fensters an einen Elementbaum. Sie legt die Fensterwurzel um den Inhalt,
// gibt ihr Eingabeverwaltung und Darstellung, reicht Eingaben und Änderungen des Fensters weiter,
// gibt die Dienste, die das Fenster anbietet, an die Eingabeverwaltung (dort finden Steuerelemente
// sie) und lässt bei jedem Bildtakt ein Bild laufen:
//
//   Takt der Eingabeverwaltung (Animationen), Layout und Zeichnen, Zeigen des Rechtecks,
//   Nachführen der Systemansichten, Prüfen der nativen Menüleiste, Abgleich des Barrierebaums,
//   Wache über das Layout, Anforderung des nächsten Bilds.
//
// Bilder laufen nur, solange sich etwas ändert: ein ruhiges Fenster kostet nichts. Kommt das Layout
// in zwei Bildern hintereinander nicht zur Ruhe, hört die Bindung auf, Bilder anzufordern (laufende
// Animationen takten weiter), und meldet das einmal; jede Eingabe, Änderung des Fensters oder
// Anforderung des Baums fängt wieder an. Ein verborgenes Fenster zeichnet nicht und fordert nichts an.
//
// Lebenslauf. Erzeuge schlägt ganz fehl oder gar nicht: scheitert ein Schritt, ist alles Begonnene
// rückgängig und der Inhalt wieder frei. Dispose (auch durch die Meldung Geschlossen des Fensters)
// läuft einmal und alle Schritte, auch wenn einer scheitert. Alles auf dem UI-Thread; die Handler
// halten die Bindung für die Dauer ihres Aufrufs, ein Handler darf sie also fallen lassen.

#include <cstdint>
#include <memory>
#include <optional>

#include "base/Ereignis.h"
#include "graphics/Color.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/hosts/Anschluesse.h"
#include "ui/hosts/Darstellung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

class Fensterbindung : public std::enable_shared_from_this<Fensterbindung> {
  struct Bau {
    explicit Bau() = default;
  };

 public:
  static constexpr const char* kLayoutMeldung =
      "Der Baum bleibt nach dem Layout ungültig (Layout-Schleife oder behandelte Ausnahme); es werden keine "
      "weiteren Bilder angefordert, bis sich etwas ändert.";

  // ArgumentNullFehler „fenster“ und „wurzel“; Inhalt, der schon Wurzel einer Eingabeverwaltung
  // ist, weist die Fensterwurzel ab.
  static std::shared_ptr<Fensterbindung> Erzeuge(const std::shared_ptr<IHostWindow>& fenster,
                                                 const Ref<UIElement>& wurzel,
                                                 std::optional<graphics::Color> hintergrund);
  Fensterbindung(Bau, const std::shared_ptr<IHostWindow>& fenster, const Ref<UIElement>& inhalt,
                 std::optional<graphics::Color> hintergrund);
  ~Fensterbindung();
  Fensterbindung(const Fensterbindung&) = delete;
  Fensterbindung& operator=(const Fensterbindung&) = delete;

  const Ref<ui::Fensterwurzel>& Fensterwurzel() const noexcept { return wurzel_; }
  EingabeVerwaltung& Eingabe() const noexcept { return *eingabe_; }
  ui::Darstellung& Darstellung() const noexcept { return *darstellung_; }
  const std::shared_ptr<IHostWindow>& Fenster() const noexcept { return fenster_; }
  // Der Barrierebaum der Wurzel, beim ersten Lesen erzeugt; nichts, solange die Barrierefreiheit
  // keinen Anschluss eingetragen hat, und nach dem Abbau.
  std::shared_ptr<Barrierebaum> Barriere();
  // Nachdem das Fenster meldete, dass es weg ist, und die Bindung sich abgebaut hat.
  base::Abonnierbar<>& Geschlossen() noexcept { return geschlossen_; }
  const std::shared_ptr<Menu>& Systemmenue() const noexcept { return systemmenue_; }

  bool Verworfen() const noexcept { return verworfen_; }
  bool Angehalten() const noexcept { return angehalten_; }
  bool Verborgen() const noexcept { return verborgen_; }
  std::int32_t UngueltigeBilder() const noexcept { return ungueltigeBilder_; }

  void Dispose();

 private:
  template <class... A>
  auto Handler(void (Fensterbindung::*methode)(A...));
  void Verbinde();
  void FordereBildAn();
  void BeiEingabe(EingabeEreignis& e);
  void BeiAenderung(FensterAenderung& a);
  void BeiBildTakt(std::int64_t zeit);
  void BeiTexteingabe(const TexteingabeZustand& zustand);
  void UebernimmEinzuege();
  void PruefeSystemmenue();
  void Weiter() noexcept {
    ungueltigeBilder_ = 0;
    angehalten_ = false;
  }

  std::shared_ptr<IHostWindow> fenster_;
  Ref<UIElement> inhalt_;
  Ref<ui::Fensterwurzel> wurzel_;
  std::unique_ptr<EingabeVerwaltung> eingabe_;
  std::unique_ptr<ui::Darstellung> darstellung_;
  std::optional<graphics::Color> hintergrund_;

  base::Abonnement eingabeAbo_, aenderungAbo_, taktAbo_;
  base::Abonnement bildAbo_, taktAngefordertAbo_, texteingabeAbo_, cursorAbo_, eigeneTexteingabeAbo_;
  base::Abonnement barriereAbo_;
  base::Ereignis<> geschlossen_;

  // Was die Bindung der Eingabeverwaltung gab, um beim Abbau nur das Eigene zurückzunehmen.
  struct Gegeben {
    std::shared_ptr<IHostAblage> Ablage;
    std::shared_ptr<IHostZiehen> Ziehen;
    std::shared_ptr<IDateiauswahl> Dateiauswahl;
    std::shared_ptr<IPipette> Pipette;
    std::shared_ptr<IHostSystemansichten> Systemansichten;
    std::shared_ptr<IDruckdienst> Druckdienst;
    bool Verwaltung = false;
  } gegeben_;

  std::shared_ptr<const BarriereAnschluss> barriereAnschluss_;
  std::shared_ptr<Barrierebaum> barriere_;
  bool barriereGesetzt_ = false;
  std::shared_ptr<const MenueAnschluss> menueAnschluss_;
  std::shared_ptr<Menu> systemmenue_;

  std::int32_t ungueltigeBilder_ = 0;
  bool imTakt_ = false;
  bool verworfen_ = false;
  bool angehalten_ = false;
  bool gemeldet_ = false;
  bool verborgen_ = false;
};

}  // namespace velmor::ui
