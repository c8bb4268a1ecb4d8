#pragma once

// Die Eingabeverwaltung eines Fensters. Die Fensterbindung des Hosts reicht ihr jedes
// EingabeEreignis (Verarbeite); sie macht daraus Treffertests, Schweben, Fang und die Routed
// Events der Zeiger, leitet Tasten, Text und Komposition an das fokussierte Element, bewegt den
// Fokus (Tab, Pfeiltasten, Klick) und wählt den Cursor. Alles läuft auf dem UI-Thread der Wurzel.
//
// Zeiger. 16 Plätze, fest ab dem Bau; ein Platz je bekanntem Zeiger. Eine Maus behält ihren Platz,
// ein Finger oder Stift gibt ihn frei, wenn der Kontakt ohne Fang endet. Ein Druck in einen Platz,
// dessen letztes Ereignis nicht dazu passt (andere Zeigerart, noch gedrückter Kontakt, die Taste
// schon unten), heisst verloren gegangenes Loslassen: der Platz wird erst geräumt. Jedes Element
// trägt in UeberMaske ein Bit je Platz, dessen Zeiger über ihm oder einem Nachfahren ist.
//
// Tasten und Text. Die Hosts liefern den Text eines Tastendrucks als Textereignisse gleich hinter
// ihm. Hat ein Handler den Druck behandelt (ein Kürzel, die zweite Taste einer Tastenfolge), gehört
// auch sein Text ihm: die Textereignisse bis zum nächsten anderen Ereignis werden verworfen und
// gelten als behandelt.
//
// Fehler. Handler von Zeiger-, Schwebe-, Fang- und Fokusereignissen unterbrechen nichts: der
// erste Fehler wird gemerkt, alle Schritte laufen, und am Ende wird genau dieser Fehler geworfen
// (derselbe std::exception_ptr), als schon gemeldet markiert, damit äussere Schichten ihn nicht
// noch einmal melden. Fehler von Tasten-, Text- und Kompositionshandlern laufen sofort hinaus.
//
// Zuteilung. Argumente kommen aus Stapeln je Schachtelungsstufe (Zeiger) oder je Art eines, die
// Elementketten der Schwebewege aus einem Pool; im eingeschwungenen Zustand legt ein Ereignis
// nichts an.

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/Cursor.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/TaktTeilnehmer.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

// Dienste des Host-Fensters; ihre Schnittstellen liegen bei den Hosts.
class IHostAblage;
class IHostZiehen;
class IDateiauswahl;
class IDruckdienst;
class IPipette;
class IHostSystemansichten;
class ZiehVorgang;
class DragDrop;

class EingabeVerwaltung {
 public:
  static constexpr std::int32_t kPlaetze = 16;
  static constexpr std::int32_t kMaxKnoten = 100000;

  struct Zeiger {
    Ref<UIElement> Ueber;
    Ref<UIElement> Fang;
    std::uint32_t Id = 0;
    bool Belegt = false;
    EingabeEreignis Letztes;
  };

  struct TabStopp {
    UIElement* Element = nullptr;
    std::int32_t TabIndex = 0;
    std::int32_t Reihenfolge = 0;
    std::string ToString() const;
    friend bool operator==(const TabStopp&, const TabStopp&) noexcept = default;
  };

  // Die gesammelten Fehler einer Operation.
  struct Fehler {
    std::exception_ptr Erster;
    bool SchonGemeldet = false;
    void Merke(std::exception_ptr f) noexcept;
    void WirfWennNoetig();
  };

  explicit EingabeVerwaltung(const Ref<UIElement>& wurzel);
  ~EingabeVerwaltung();
  EingabeVerwaltung(const EingabeVerwaltung&) = delete;
  EingabeVerwaltung& operator=(const EingabeVerwaltung&) = delete;

  static EingabeVerwaltung* Von(const Visual* element);
  // Während eines Treffertests der Zeiger die Art des Zeigers, sonst Maus.
  static ::velmor::ui::ZeigerArt AktuelleZeigerArt() noexcept;

  UIElement& Wurzel() const noexcept { return *wurzel_; }
  bool Verarbeite(const EingabeEreignis& ereignis);

  // Zeiger und Fang.
  UIElement* ZeigerUeber(std::uint32_t id) const noexcept;
  UIElement* Fang(std::uint32_t id) const noexcept;
  bool Fange(UIElement* element, std::uint32_t id);
  void GibFrei(UIElement* element, std::uint32_t id);
  void SetzeZurueck();
  void TeilbaumVerliertEingabe(Visual* teilbaum, Visual* ersatz);
  const Zeiger& Platz(std::int32_t i) const { return plaetze_.at(static_cast<std::size_t>(i)); }
  bool IstSichtbarImBaum(const Visual* element) const;

  // Cursor.
  void AktualisiereCursor();
  const CursorRef& AktuellerCursor() const noexcept { return cursor_; }
  base::Abonnierbar<const CursorRef&>& CursorGeaendert() noexcept { return cursorGeaendert_; }

  // Fokus.
  UIElement* Fokus() const noexcept { return fokus_.get(); }
  bool TastaturFokus() const noexcept { return tastaturFokus_; }
  bool Fokussiere(UIElement* element);
  bool BewegeFokus(bool rueckwaerts, bool umlauf);
  bool BewegeFokusRichtung(bool vorwaerts);
  void GibFokusAb(UIElement* element, Visual* ersatz);
  bool KannFokus(const UIElement* element) const;
  UIElement* FokusZiel(Visual* start) const;
  // Die Tabstopps des Fensters, sortiert; gültig bis zur nächsten Sammlung.
  const std::vector<TabStopp>& SammleTabStopps();

  // Texteingabe.
  void MeldeTexteingabe(UIElement* quelle, bool imeErlaubt, Tastaturart tastatur, Eingabeaktion aktion,
                        bool mehrzeilig, bool kennwort, double x, double y, double breite, double hoehe);
  void BeendeTexteingabe(UIElement* quelle);
  const TexteingabeZustand& Texteingabe() const noexcept { return texteingabe_; }
  base::Abonnierbar<const TexteingabeZustand&>& TexteingabeGeaendert() noexcept {
    return texteingabeGeaendert_;
  }

  // Bildtakt. Jeder Teilnehmer steht höchstens einmal in der Liste; Takt ruft sie vom letzten zum
  // ersten, wirft die, die false antworten oder scheitern, hinaus und wirft danach den ersten
  // unbehandelten Fehler. Wer sich während eines Takts meldet, läuft ab dem nächsten Bild.
  void MeldeAnimation(const std::shared_ptr<ITaktTeilnehmer>& teilnehmer);
  bool EntferneTaktTeilnehmer(const ITaktTeilnehmer* teilnehmer);
  bool Takt(std::int64_t zeit);
  std::size_t TaktTeilnehmerAnzahl() const noexcept { return teilnehmer_.size(); }
  // Die Fensterbindung abonniert es und fordert beim Host Bilder an.
  base::Abonnierbar<>& TaktAngefordert() noexcept { return taktAngefordert_; }

  // Eingebettete Systemansichten: nach dem Zeichnen jedes Bilds nachgeführt, beim Abbau der
  // Fensterbindung getrennt.
  void MeldeSystemansicht(const std::shared_ptr<ISystemansichtWirt>& wirt);
  void FuehreSystemansichtenNach();
  void TrenneSystemansichten();
  std::size_t SystemansichtAnzahl() const noexcept { return wirte_ ? wirte_->size() : 0; }

  // Dienste des Fensters, gesetzt von der Fensterbindung; jeder kann fehlen.
  std::shared_ptr<IHostAblage> Zwischenablage;
  std::shared_ptr<IHostZiehen> ZiehenHinaus;
  std::shared_ptr<IDateiauswahl> Dateiauswahl;
  std::shared_ptr<IDruckdienst> Druckdienst;
  std::shared_ptr<IPipette> Pipette;
  std::shared_ptr<IHostSystemansichten> Systemansichten;

  // Ziehen und Ablegen (DragDrop.h): höchstens ein Vorgang aus diesem Fenster und einer vom Host.
  const std::shared_ptr<ZiehVorgang>& LokalesZiehen() const noexcept { return lokalesZiehen_; }
  const std::shared_ptr<ZiehVorgang>& ZiehenVomHost() const noexcept { return hostZiehen_; }
  // Ob ein Platz diesen Zeiger kennt.
  bool HatZeiger(std::uint32_t id) const noexcept { return FindePlatz(id) >= 0; }

 private:
  friend class ZiehVorgang;
  friend class DragDrop;

  // Ziehen (DragDrop.cpp).
  bool VerarbeiteZiehzeiger(const EingabeEreignis& e, Fehler& f);
  bool VerarbeiteAblage(const EingabeEreignis& e);
  void VergissZiehen(const ZiehVorgang& vorgang) noexcept;

  // Zeiger.
  bool VerarbeiteZeiger(const EingabeEreignis& e, Fehler& f);
  // Mit halt (ein aktiver Fänger) zählt nur, ob der Treffer unter ihm liegt: liegt er dort, ist das
  // Ergebnis halt selbst (HitTestBisZu; auch ein inaktives Kind führte beim Aufstieg zu einem aktiven
  // Element unter ihm oder zu ihm).
  Ref<UIElement> Treffer(const EingabeEreignis& e, Fehler& f, const UIElement* halt = nullptr);
  void Schwebe(std::int32_t platz, UIElement* neu, Fehler& f);
  void RaeumePlatz(std::int32_t platz, Fehler& f);
  void LoeseFang(std::int32_t platz, Fehler& f);
  void LoeseDirekt(UIElement& ziel, const RoutedEvent<PointerEventArgs>* ereignis, std::int32_t platz,
                   Fehler& f);
  bool LoesePaar(UIElement& ziel, const RoutedEvent<PointerEventArgs>* tunnel,
                 const RoutedEvent<PointerEventArgs>* blase, const EingabeEreignis& e, Fehler& f);
  bool LoeseRad(UIElement& ziel, const EingabeEreignis& e, Fehler& f);
  PointerEventArgs& NimmZeigerArgs();
  std::vector<Ref<UIElement>>& NimmKette();
  bool ImBaum(const Visual* v) const;
  std::int32_t FindePlatz(std::uint32_t id) const noexcept;

  // Tasten, Text, Zurück.
  bool VerarbeiteTaste(const EingabeEreignis& e);
  bool VerarbeiteText(std::int32_t zeichen, ModifierKeys modifikatoren, std::int64_t zeit);
  bool VerarbeiteKomposition(const EingabeEreignis& e);
  bool VerarbeiteZurueck();
  UIElement& Ziel() const noexcept { return fokus_ ? *fokus_ : *wurzel_; }

  // Fokus.
  bool WechsleFokus(UIElement* ziel, Fehler& f);
  void LoeseFokusEreignis(UIElement& ziel, const RoutedEvent<RoutedEventArgs>* ereignis,
                          std::unique_ptr<RoutedEventArgs>& zwischen, Fehler& f);
  template <class Nehmen>
  void SammleIn(Visual& start, bool mitStart, Nehmen&& nehmen);
  void SetzeTexteingabe(const TexteingabeZustand& zustand);
  void PruefeThread() const;

  Ref<UIElement> wurzel_;
  std::array<Zeiger, kPlaetze> plaetze_{};

  // Wiederverwendete Argumente und Ketten.
  std::vector<std::unique_ptr<PointerEventArgs>> zeigerArgs_;
  std::int32_t zeigerTiefe_ = 0;
  std::vector<std::vector<Ref<UIElement>>> ketten_;
  std::int32_t kettenTiefe_ = 0;
  std::unique_ptr<PointerWheelEventArgs> radArgs_;
  std::unique_ptr<KeyEventArgs> tastenArgs_;
  std::unique_ptr<TextInputEventArgs> textArgs_;
  // Der letzte Tastendruck war behandelt: sein Text kommt nicht mehr an.
  bool textVerwerfen_ = false;
  std::unique_ptr<TextCompositionEventArgs> kompositionArgs_;
  std::unique_ptr<RoutedEventArgs> gotFocusArgs_;
  std::unique_ptr<RoutedEventArgs> lostFocusArgs_;

  // Fokus.
  Ref<UIElement> fokus_;
  std::uint32_t fokusZaehler_ = 0;
  bool tastaturFokus_ = false;
  std::vector<TabStopp> tabStopps_;
  std::vector<Visual*> stapel_;

  CursorRef cursor_;
  base::Ereignis<const CursorRef&> cursorGeaendert_;
  std::vector<std::shared_ptr<ITaktTeilnehmer>> teilnehmer_;
  base::Ereignis<> taktAngefordert_;
  std::unique_ptr<std::vector<std::shared_ptr<ISystemansichtWirt>>> wirte_;
  std::shared_ptr<ZiehVorgang> lokalesZiehen_;
  std::shared_ptr<ZiehVorgang> hostZiehen_;
  TexteingabeZustand texteingabe_;
  base::Ereignis<const TexteingabeZustand&> texteingabeGeaendert_;
};

}  // namespace velmor::ui
