/*
 * Stands in for a real window: calls from the code under test land in public fields, and the test
 * plays the part of the system by raising the window's events. Some fields keep only the last
 * value, others collect a list or count calls. Two private flags steer the flow: a frame request
 * arms one tick, which Takt uses up, and closing stops further requests, ticks and input. Optional
 * services are asked for through Angebot, which hands out this object itself or a shared
 * placeholder.
 */
#pragma once

// Ein Host-Fenster für Tests, das jeden Aufruf aufzeichnet und vom Test gelenkt wird: Takt löst
// einen Bildtakt aus (nur, wenn einer angefordert war, wie ein Host), Melde eine Änderung mit der
// aktuellen Grösse und Skalierung, Sende eine Eingabe, Schliesse die Schliessanfrage. Welche
// optionalen Dienste es anbietet, bestimmt Angeboten; Dienste ohne eigene Aufzeichnung (Ziehen,
// Dateien, Drucken, Pipette, Systemansichten) gibt es als Platzhalter. Es prüft keine Threads.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "graphics/PixelFlaeche.h"
#include "ui/hosts/Host.h"

namespace velmor::ui::test {

// One object is both the window and nine of its services, so a test finds their recordings in one
// place and needs no further fakes.
class Aufzeichnungsfenster final : public IHostWindow,
                                   public IHostTexteingabe,
                                   public IHostCursor,
                                   public IHostLage,
                                   public IHostAblage,
                                   public IHostBarriere,
                                   public IHostEinzuege,
                                   public IHostZurueck,
                                   public IHostSystemmenue,
                                   public IMenueleiste {
 public:
  // Without a third argument no optional service is offered. Angeboten is public and is looked up
  // on each request, so a test can also change the offer later.
  explicit Aufzeichnungsfenster(graphics::Size groesse = {200, 100}, double skalierung = 1,
                                std::set<Fensterdienst> angeboten = {})
      : Angeboten(std::move(angeboten)), groesse_(groesse), skalierung_(skalierung) {}

  // ---- Lenkung durch den Test ----
  // Ein Bildtakt, wenn einer angefordert ist; true, wenn er lief.
  bool Takt(std::int64_t zeit = 0) {
    if (!angefordert_ || zu_)
      return false;
    // Cleared before the event, so that a handler can request the next frame while this one runs.
    // Clearing it afterwards would swallow that request and an animation would stop after one
    // tick.
    angefordert_ = false;
    bildTakt_.Loese(zeit);
    return true;
  }
  // Does not check whether the window is closed, because Dispose reports the closing through it
  // after setting the flag.
  void Melde(FensterAenderungsArt art) {
    FensterAenderung a{art, groesse_, skalierung_};
    geaendert_.Loese(a);
  }
  // Changes the values silently. Subscribers learn of them only when the test calls Melde
  // afterwards.
  void SetzeGroesseUndSkalierung(graphics::Size g, double s) {
    groesse_ = g;
    skalierung_ = s;
  }
  // The event is a copy that handlers receive by reference, so their changes to it do not reach
  // the caller. While input is locked or after closing it is dropped without notice.
  void Sende(EingabeEreignis e) {
    if (!EingabeGesperrt && !zu_)
      eingabe_.Loese(e);
  }
  // Wie ein Klick auf das Schliessfeld: ohne Abbruch schliesst das Fenster.
  bool Schliesse() {
    CancelEventArgs a;
    // Handlers run before anything is closed and may set Cancel. One that does so keeps the window
    // open, and the result is then false.
    schliessenAngefragt_.Loese(a, *this);
    if (!a.Cancel)
      Dispose();
    return !a.Cancel;
  }
  bool Angefordert() const noexcept { return angefordert_; }
  bool Zu() const noexcept { return zu_; }

  // ---- Aufzeichnung ----
  std::set<Fensterdienst> Angeboten;
  // Counts each request on an open window, even if one is already pending: three requests in a row
  // give 3 here but only one tick.
  std::int32_t Anforderungen = 0;
  // Grows across all calls of ZeigeBereiche. To look at a single frame, empty it beforehand.
  std::vector<graphics::PixelRechteck> Gezeigt;
  // Kopie der Fläche beim letzten ZeigeBereiche.
  std::optional<graphics::PixelFlaeche> Bild;
  std::optional<std::string> Titel;
  // The wish after limiting. Groesse() keeps its old value until the test sets a new one, just as
  // SetzeGroesse raises no change event.
  graphics::Size GewuenschteGroesse;
  std::optional<WindowState> Zustand;
  // Shared ownership: the owner window lives on at least as long as it is entered here.
  std::shared_ptr<IHostWindow> Besitzer;
  bool EingabeGesperrt = false;
  bool ZeigeGerufen = false;
  // Not owned. The pointer is only noted and never followed here, so its lifetime is up to whoever
  // set it.
  EingabeVerwaltung* Verwaltung = nullptr;
  std::vector<TexteingabeZustand> Texteingaben;
  std::vector<CursorRef> Cursor;
  // Empty until a position is set, by the test or through SetzeLage. Lage() returns it as it is.
  std::optional<graphics::Point> Position;
  std::vector<graphics::Point> Verschoben;
  std::u16string Ablage;
  std::shared_ptr<Barrierebaum> Baum;
  std::int32_t BaumGesetzt = 0;
  // Set by the test and returned unchanged by Einzuege and Tastatureinzuege. No event goes with a
  // change.
  Thickness Rand, Tastatur;
  std::int32_t Zurueck = 0;
  // The source itself is kept, not its entries; a test calls it to see what the menu would hold at
  // that moment.
  std::function<std::vector<NativerMenueeintrag>()> Systemmenuequelle;
  bool MenueVerfuegbar = true;
  std::shared_ptr<Menu> Menue;
  std::int32_t MenueGesetzt = 0;
  // Lässt den nächsten Aufruf von SetzeBarriere scheitern.
  bool BarriereScheitert = false;
  // Unlike BarriereScheitert this stays on until the test resets it.
  bool SystemmenueScheitert = false;

  // ---- IHostWindow ----
  void Dispose() override {
    if (zu_)
      return;
    // Set before the event, so a handler that calls Dispose again returns at once and Geschlossen
    // is reported a single time.
    zu_ = true;
    Melde(FensterAenderungsArt::Geschlossen);
  }
  graphics::Size Groesse() const override { return groesse_; }
  double Skalierung() const override { return skalierung_; }
  void ZeigeBereiche(std::span<const graphics::PixelRechteck> bereiche,
                     const graphics::PixelFlaeche& flaeche) override {
    // The areas are appended while the picture is replaced, so Bild matches only the areas of the
    // latest call.
    Gezeigt.insert(Gezeigt.end(), bereiche.begin(), bereiche.end());
    Bild = flaeche;
  }
  void FordereBildAn() override {
    if (zu_)
      return;
    ++Anforderungen;
    angefordert_ = true;
  }
  void Zeige() override { ZeigeGerufen = true; }
  base::Abonnierbar<EingabeEreignis&>& Eingabe() override { return eingabe_; }
  base::Abonnierbar<FensterAenderung&>& Geaendert() override { return geaendert_; }
  base::Abonnierbar<std::int64_t>& BildTakt() override { return bildTakt_; }
  base::Abonnierbar<CancelEventArgs&, IHostWindow&>& SchliessenAngefragt() override {
    return schliessenAngefragt_;
  }
  void SetzeTitel(const std::optional<std::string>& titel) override { Titel = titel; }
  void SetzeGroesse(double breite, double hoehe) override {
    GewuenschteGroesse = FensterOptionen{std::nullopt, breite, hoehe}.BegrenzteGroesse();
  }
  void SetzeZustand(WindowState zustand) override { Zustand = zustand; }
  void SetzeBesitzer(const std::shared_ptr<IHostWindow>& besitzer) override { Besitzer = besitzer; }
  void SetzeEingabeGesperrt(bool gesperrt) override { EingabeGesperrt = gesperrt; }
  void SetzeEingabeverwaltung(EingabeVerwaltung* verwaltung) override { Verwaltung = verwaltung; }

  void* Angebot(Fensterdienst art) override {
    // Whatever the test did not offer is null, even though the object implements it. This lets a
    // test run the code for hosts that lack a service.
    if (!Angeboten.contains(art))
      return nullptr;
    switch (art) {
      case Fensterdienst::Texteingabe:
        // The cast must name the exact interface. Each base has its own place in the object and
        // void* forgets the type, so a plain this would send the caller's calls to the wrong base.
        return static_cast<IHostTexteingabe*>(this);
      case Fensterdienst::Cursor:
        return static_cast<IHostCursor*>(this);
      case Fensterdienst::Lage:
        return static_cast<IHostLage*>(this);
      case Fensterdienst::Ablage:
        return static_cast<IHostAblage*>(this);
      case Fensterdienst::Barriere:
        return static_cast<IHostBarriere*>(this);
      case Fensterdienst::Einzuege:
        return static_cast<IHostEinzuege*>(this);
      case Fensterdienst::Zurueck:
        return static_cast<IHostZurueck*>(this);
      case Fensterdienst::Systemmenue:
        return static_cast<IHostSystemmenue*>(this);
      case Fensterdienst::Menueleiste:
        return static_cast<IMenueleiste*>(this);
      case Fensterdienst::Ziehen:
        // Offered but without function: the caller gets a valid pointer, and KannZiehen then
        // answers false.
        return static_cast<IHostZiehen*>(&platzhalter_);
      case Fensterdienst::Dateiauswahl:
        return static_cast<IDateiauswahl*>(&platzhalter_);
      case Fensterdienst::Druckdienst:
        return static_cast<IDruckdienst*>(&platzhalter_);
      case Fensterdienst::Pipette:
        return static_cast<IPipette*>(&platzhalter_);
      case Fensterdienst::Systemansichten:
        return static_cast<IHostSystemansichten*>(&platzhalter_);
    }
    return nullptr;
  }

  // ---- Dienste ----
  void SetzeTexteingabe(const TexteingabeZustand& zustand) override { Texteingaben.push_back(zustand); }
  void SetzeCursor(const CursorRef& cursor) override { Cursor.push_back(cursor); }
  std::optional<graphics::Point> Lage() const override { return Position; }
  void SetzeLage(double x, double y) override {
    // Keeps the whole path of moves as well as the last place, so that Lage() answers with the new
    // position right away.
    Verschoben.push_back({x, y});
    Position = graphics::Point{x, y};
  }
  bool SchreibeText(std::u16string_view text) override {
    Ablage = text;
    return true;
  }
  // Finds no text, even after SchreibeText. What was written is checked through Ablage.
  std::optional<std::string> LeseText() override { return std::nullopt; }
  void SetzeBarriere(const std::shared_ptr<Barrierebaum>& baum) override {
    // Reads and clears the flag in one step, so exactly one call fails and a retry succeeds. The
    // failed call leaves Baum and the counter as they were.
    if (std::exchange(BarriereScheitert, false))
      throw base::UngueltigeOperationFehler("Barriere kaputt");
    ++BaumGesetzt;
    Baum = baum;
  }
  Thickness Einzuege() const override { return Rand; }
  Thickness Tastatureinzuege() const override { return Tastatur; }
  bool ZurueckUnbehandelt() override {
    ++Zurueck;
    // An unhandled back request acts like a click on the close box: true if the window closed,
    // false if a handler cancelled.
    return Schliesse();
  }
  void SetzeSystemmenue(std::function<std::vector<NativerMenueeintrag>()> quelle) override {
    // Only setting a source fails. An empty one is let through, so removing the menu still works
    // while the flag is on.
    if (SystemmenueScheitert && quelle)
      throw base::UngueltigeOperationFehler("Systemmenü kaputt");
    Systemmenuequelle = std::move(quelle);
  }
  bool Verfuegbar() const override { return MenueVerfuegbar; }
  void SetzeMenue(const std::shared_ptr<Menu>& menue) override {
    // The counter tells a menu that was set to null apart from one that was never set, since Menue
    // is null in both cases.
    ++MenueGesetzt;
    Menue = menue;
  }

 private:
  // Dienste, die nur da sein müssen: die Bindung reicht sie weiter, ohne sie zu rufen.
  struct Platzhalter final : IHostZiehen, IDateiauswahl, IDruckdienst, IPipette, IHostSystemansichten {
    bool KannZiehen() override { return false; }
    base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>&, DragDropEffects) override {
      // Thrown straight from the call, not stored in a task, so an unexpected use shows up at the
      // place where it happens.
      throw base::UngueltigeOperationFehler("Kein Ziehen im Testfenster.");
    }
    bool KannOeffnen() const override { return false; }
    bool KannOrdnerWaehlen() const override { return false; }
    base::Aufgabe<std::vector<std::shared_ptr<Datei>>> OeffneAsync(const DateiOeffnenOptionen&,
                                                                   std::stop_token) override {
      throw base::UngueltigeOperationFehler("Keine Dateien im Testfenster.");
    }
    base::Aufgabe<std::vector<std::shared_ptr<Ordner>>> WaehleOrdnerAsync(const OrdnerOptionen&,
                                                                          std::stop_token) override {
      throw base::UngueltigeOperationFehler("Keine Ordner im Testfenster.");
    }
    bool KannDrucken() const override { return false; }
    base::Aufgabe<bool> DruckeAsync(std::shared_ptr<Druckauftrag>, std::stop_token) override {
      throw base::UngueltigeOperationFehler("Kein Drucken im Testfenster.");
    }
    bool KannWaehlen() const override { return false; }
    base::Aufgabe<std::optional<graphics::Color>> WaehleAsync(std::stop_token) override {
      throw base::UngueltigeOperationFehler("Keine Pipette im Testfenster.");
    }
    // Answers null instead of throwing, unlike the tasks above: no system view is available.
    std::shared_ptr<ISystemansicht> Erzeuge(std::uint8_t) override { return nullptr; }
  } platzhalter_;

  graphics::Size groesse_;
  double skalierung_;
  bool angefordert_ = false;
  bool zu_ = false;
  // Handed out as Abonnierbar, so other code subscribes while the raising is done by the methods
  // of this class.
  base::Ereignis<EingabeEreignis&> eingabe_;
  base::Ereignis<FensterAenderung&> geaendert_;
  base::Ereignis<std::int64_t> bildTakt_;
  base::Ereignis<CancelEventArgs&, IHostWindow&> schliessenAngefragt_;
};

}  // namespace velmor::ui::test
