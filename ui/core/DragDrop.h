#pragma once

// Ziehen und Ablegen in einem Fenster. DragDrop::DoDragDrop beginnt ein Ziehen mit dem Zeiger,
// dessen Taste gerade unten ist; der ZiehVorgang folgt dann diesem Zeiger (seine Ereignisse
// laufen an der üblichen Zeigerverarbeitung vorbei), löst auf den Ablagezielen (AllowDrop) die
// Paare aus Tunnel- und Blasenereignis aus, zeigt ein Ziehbild in der Überlagerungsebene und den
// Ziehzeiger, und übergibt an den Host, wenn der Zeiger das Fenster verlässt. Ziehen von draussen
// kommt als Ablage-Ereignis des Hosts und läuft durch denselben Vorgang, ohne Quelle und Bild.
//
// Ende. Ein Vorgang endet genau einmal (Ende): die Aufgabe von Ergebnis wird fertig und danach
// Beendet ausgelöst. Nach einer Übergabe beendet ihn die Aufgabe des Hosts, fortgesetzt auf dem
// UI-Thread; ist das Fenster inzwischen abgebaut, endet er dort ohne Ereignisse auf Zielen.
//
// Fehler. Handler der Ziehereignisse unterbrechen nichts: der erste Fehler wird gesammelt und am
// Ende der Eingabeoperation geworfen, wie bei den Zeigerereignissen.

#include <any>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Ereignis.h"
#include "ui/core/Cursor.h"
#include "ui/core/DataObject.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/RoutedEvent.h"

namespace velmor::ui {

class OverlayEintrag;

class DragEventArgs : public RoutedEventArgs {
 public:
  using RoutedEventArgs::RoutedEventArgs;
  Ref<DataObject> Daten;
  DragDropEffects Erlaubt = DragDropEffects::None;
  DragDropEffects Effects = DragDropEffects::None;
  graphics::Point Position;  // in den Koordinaten der Wurzel
  ModifierKeys Modifikatoren = ModifierKeys::None;

  // Die Position im Raum des Elements; (NaN, NaN), wenn seine Kette nicht umkehrbar ist.
  graphics::Point GetPosition(const Visual* element) const;
};

// Für Steuerelemente, die ein Ziehen ankündigen, bevor sie es beginnen.
class ZiehenBeginntEventArgs {
 public:
  ZiehenBeginntEventArgs(Ref<DataObject> daten, std::shared_ptr<const std::vector<std::any>> eintraege,
                         DragDropEffects erlaubt);
  const Ref<DataObject>& Daten() const noexcept { return daten_; }
  const std::vector<std::any>& Eintraege() const noexcept { return *eintraege_; }
  DragDropEffects Erlaubt;
  bool Abbrechen = false;

 private:
  Ref<DataObject> daten_;
  std::shared_ptr<const std::vector<std::any>> eintraege_;
};

class ZiehVorgang : public std::enable_shared_from_this<ZiehVorgang> {
  struct Bau {
    explicit Bau() = default;
  };

 public:
  using Fehler = EingabeVerwaltung::Fehler;

  ZiehVorgang(Bau, EingabeVerwaltung& verwaltung, Ref<UIElement> quelle, Ref<DataObject> daten,
              DragDropEffects erlaubt, std::int32_t zeigerId, Ref<OverlayEintrag> bild);
  ~ZiehVorgang();
  ZiehVorgang(const ZiehVorgang&) = delete;
  ZiehVorgang& operator=(const ZiehVorgang&) = delete;

  // Für einen Vorgang vom Host: keine Quelle, kein Bild, Zeiger -1.
  static std::shared_ptr<ZiehVorgang> VomHost(EingabeVerwaltung& verwaltung, Ref<DataObject> daten,
                                              DragDropEffects erlaubt);

  const Ref<UIElement>& Quelle() const noexcept { return quelle_; }
  const Ref<DataObject>& Daten() const noexcept { return daten_; }
  DragDropEffects Erlaubt() const noexcept { return erlaubt_; }
  std::int32_t ZeigerId() const noexcept { return zeigerId_; }
  UIElement* Ziel() const noexcept { return ziel_.get(); }
  DragDropEffects Effekt() const noexcept { return effekt_; }
  ModifierKeys Modifikatoren() const noexcept { return modifikatoren_; }
  graphics::Point Position() const noexcept { return position_; }
  bool Laeuft() const noexcept { return laeuft_; }
  bool Uebergeben() const noexcept { return uebergeben_; }
  const Ref<OverlayEintrag>& Bildeintrag() const noexcept { return bild_; }

  // Das Endergebnis; die Aufgabe wird mit Ende fertig.
  DragDropEffects Endeffekt() const noexcept { return ergebnis_; }
  base::Aufgabe<DragDropEffects> Ergebnis() const { return aufgabe_.Aufgabe(); }
  // Nach dem Ende, mit dem Endergebnis.
  base::Abonnierbar<ZiehVorgang&, DragDropEffects>& Beendet() noexcept { return beendet_; }

  // Der Ziehzeiger nach dem Effekt des aktuellen Ziels.
  CursorRef Zeiger() const;

  void Abbrechen();

  // Die Schritte, die die Eingabeverwaltung ruft; Fehler der Handler landen in f.
  void Bewege(ModifierKeys modifikatoren, double x, double y, Fehler& f);
  void Lasse(ModifierKeys modifikatoren, double x, double y, Fehler& f);
  void Abbrechen(Fehler& f);
  bool Uebergib(Fehler& f);
  void SetzeDaten(Ref<DataObject> daten) { daten_ = std::move(daten); }
  // Die Eingabeverwaltung geht: der Vorgang endet ohne Ereignisse auf Zielen.
  void VerliereVerwaltung(Fehler& f);

  static DragDropEffects Standardeffekt(ModifierKeys modifikatoren, DragDropEffects erlaubt) noexcept;
  static DragDropEffects Erster(DragDropEffects effekte) noexcept;

 private:
  friend class DragDrop;
  DragDropEffects LoesePaar(UIElement& ziel, const RoutedEvent<DragEventArgs>* tunnel,
                            const RoutedEvent<DragEventArgs>* blase, Fehler& f);
  void Ende(DragDropEffects effekt, Fehler& f);
  void SchliesseBild(Fehler& f);
  void Uebergabe(const base::Aufgabe<DragDropEffects>& aufgabe);
  // Die Antwort des Hosts, auf dem UI-Thread.
  void Beende(const base::Aufgabe<DragDropEffects>& aufgabe);

  EingabeVerwaltung* verwaltung_;
  Ref<UIElement> quelle_;
  Ref<DataObject> daten_;
  DragDropEffects erlaubt_;
  std::int32_t zeigerId_;
  Ref<OverlayEintrag> bild_;
  Ref<UIElement> ziel_;
  DragDropEffects effekt_ = DragDropEffects::None;
  DragDropEffects ergebnis_ = DragDropEffects::None;
  ModifierKeys modifikatoren_ = ModifierKeys::None;
  graphics::Point position_;
  bool laeuft_ = true;
  bool uebergeben_ = false;
  base::AufgabenQuelle<DragDropEffects> aufgabe_;
  base::Ereignis<ZiehVorgang&, DragDropEffects> beendet_;
};

class DragDrop {
 public:
  DragDrop() = delete;
  // Beginnt ein Ziehen mit dem Zeiger, dessen Taste unten ist; nullptr, wenn keins beginnt (kein
  // Fenster, kein gedrückter Zeiger, schon ein Ziehen in diesem Fenster).
  static std::shared_ptr<ZiehVorgang> DoDragDrop(UIElement* quelle, const Ref<DataObject>& daten,
                                                 DragDropEffects erlaubt, const Ref<UIElement>& bild);
  // Registriert die Ziehereignisse von UIElement.
  static void RichteEin();
};

}  // namespace velmor::ui
