/*
 * Lets a test send a bus call to a window and check both ends of it. Musterfenster hangs shared
 * probes into the peers' pattern tables and keeps the same pointers, so an action arriving through
 * a peer shows up in the probe's counters or in spur. Ruf builds the incoming message, and
 * Aufzeichnung copies the answer, so that signature, error and body can still be read after the
 * call has returned.
 */
#pragma once

// Gemeinsame Bausteine der Tests der Brücke: Stellvertreter für jedes Muster, ein Headless-Fenster
// mit Knopf, Haken, Textfeld, Regler, Liste und Tabelle, Aufrufe wie vom Bus und eine Aufzeichnung
// der Antworten.

#include <memory>
#include <string>
#include <vector>

#include "ui/accessibility/atspi/AtspiObjekte.h"
#include "ui/accessibility/tests/Barrieretest.h"

namespace velmor::ui::test {

struct Knopfprobe : IInvokeProvider {
  int Geklickt = 0;
  void Invoke() override { ++Geklickt; }
};

struct Hakenprobe : IToggleProvider {
  // The type is written with ui:: because the method ToggleState hides it inside this struct.
  ui::ToggleState Stand = ui::ToggleState::On;
  int Umgeschaltet = 0;
  ui::ToggleState ToggleState() const override { return Stand; }
  void Toggle() override {
    ++Umgeschaltet;
    // Whatever is not On becomes On, so Indeterminate goes to On and then to Off.
    Stand = Stand == ui::ToggleState::On ? ui::ToggleState::Off : ui::ToggleState::On;
  }
};

struct Eintragprobe : ISelectionItemProvider {
  Ref<UIElement> Behaelter;
  std::vector<std::string>* Spur = nullptr;
  std::string Name;
  bool Scheitert = false;
  Ref<UIElement> SelectionContainer() const override { return Behaelter; }
  void Select() override { Tu("waehle"); }
  void AddToSelection() override { Tu("dazu"); }
  void RemoveFromSelection() override { Tu("weg"); }
  void Tu(const std::string& was) {
    // The call is noted before the failure is thrown, so a test also sees attempts that failed,
    // for example "waehle e0".
    if (Spur)
      Spur->push_back(was + " " + Name);
    if (Scheitert)
      throw base::UngueltigeOperationFehler("Geht nicht.");
  }
};

struct Gitterprobe : IGridProvider, ITableProvider {
  std::int32_t RowCount() const override { return 3; }
  std::int32_t ColumnCount() const override { return 4; }
};

struct Zellprobe : IGridItemProvider, ITableItemProvider {
  std::int32_t R = 0, C = 0;
  // A Ref like Eintragprobe::Behaelter. Musterfenster builds no cells and clears only its own
  // entries, so a test that points Gitter at the grid holding the cell has that ring to undo
  // itself.
  Ref<UIElement> Gitter;
  std::int32_t Row() const override { return R; }
  std::int32_t Column() const override { return C; }
  Ref<UIElement> ContainingGrid() const override { return Gitter; }
};

// Ein Fenster mit je einem Knoten für jedes Muster, das die Brücke beantwortet.
struct Musterfenster {
  Musterfenster() {
    knopf = Mit(AutomationRolle::Schaltflaeche, [this](Ersatzpeer& p) {
      p.Name = [] { return std::string("OK"); };
      p.Tafel[PatternInterface::Invoke] = klick;
    });
    haken = Mit(AutomationRolle::Kontrollkaestchen, [this](Ersatzpeer& p) {
      p.Name = [] { return std::string("Merken"); };
      p.Tafel[PatternInterface::Toggle] = umschalter;
    });
    feld = Mit(
        AutomationRolle::Eingabefeld,
        [this](Ersatzpeer& p) {
          p.Name = [] { return std::string("Suche"); };
          p.Tafel[PatternInterface::Text] = text;
          p.Tafel[PatternInterface::Value] = wert;
        },
        120, 20);
    regler = Mit(AutomationRolle::Schieberegler,
                 [this](Ersatzpeer& p) { p.Tafel[PatternInterface::RangeValue] = bereich; });
    for (int i = 0; i < 2; ++i) {
      auto probe = std::make_shared<Eintragprobe>();
      probe->Spur = &spur;
      probe->Name = "e" + std::to_string(i);
      eintragProben.push_back(probe);
      eintraege.push_back(Mit(AutomationRolle::Listeneintrag,
                              [probe](Ersatzpeer& p) { p.Tafel[PatternInterface::SelectionItem] = probe; }));
    }
    liste = Stapel({eintraege[0], eintraege[1]}, AutomationRolle::Liste,
                   [this](Ersatzpeer& p) { p.Tafel[PatternInterface::Selection] = auswahl; });
    // The container can be set only now, because liste is itself built from the entries.
    for (auto& e : eintragProben)
      e->Behaelter = liste;
    auswahl->Gewaehlt = {eintraege[0], eintraege[1]};
    // feld offers Text and Value alike, so both probes carry the same string; change them
    // together.
    text->Text = u"ab  cd";
    wert->Inhalt = "ab  cd";
    text->Caret = 2;
    text->Anfang = 1;
    text->Laenge = 2;
    wurzel = Stapel({knopf, haken, feld, regler, liste}, AutomationRolle::Gruppe);
    fenster = std::make_unique<Barrierefenster>(wurzel);
  }

  // Eintrag und Auswahl verweisen auf die Liste, die über ihre Peers auf sie: der Ring wird gelöst.
  ~Musterfenster() {
    fenster.reset();
    for (auto& e : eintragProben)
      e->Behaelter = nullptr;
    auswahl->Gewaehlt.clear();
  }

  std::shared_ptr<Knopfprobe> klick = std::make_shared<Knopfprobe>();
  std::shared_ptr<Hakenprobe> umschalter = std::make_shared<Hakenprobe>();
  std::shared_ptr<Textprobe> text = std::make_shared<Textprobe>();
  std::shared_ptr<Wertprobe> wert = std::make_shared<Wertprobe>();
  std::shared_ptr<Bereichprobe> bereich = std::make_shared<Bereichprobe>();
  std::shared_ptr<Auswahlprobe> auswahl = std::make_shared<Auswahlprobe>();
  std::vector<std::shared_ptr<Eintragprobe>> eintragProben;
  std::vector<std::string> spur;
  Ref<Probe> knopf, haken, feld, regler, liste, wurzel;
  std::vector<Ref<UIElement>> eintraege;
  std::unique_ptr<Barrierefenster> fenster;
};

// Ein Leser, der seine Bytes selbst hält: er überlebt die Antwort, aus der er kam.
struct Bytes {
  std::vector<std::uint8_t> Daten;
};
// Bytes must stay the first base: bases are built in the order listed, and DBusLeser receives a
// pointer into Daten. Copying is forbidden because the copy's reader would still point into the
// source's bytes.
struct EigenerLeser : private Bytes, public dbus::DBusLeser {
  explicit EigenerLeser(std::vector<std::uint8_t> d)
      : Bytes{std::move(d)}, dbus::DBusLeser(dbus::Bytefolge(Daten.data(), Daten.size())) {}
  EigenerLeser(const EigenerLeser&) = delete;
  EigenerLeser& operator=(const EigenerLeser&) = delete;
};

// Was der Objektdienst antwortete.
struct Aufzeichnung : IAtspiAntwort {
  // Counts replies and errors alike, so that a call answered twice or not at all shows up.
  int Antworten = 0;
  std::string Signatur;
  std::vector<std::uint8_t> Koerper;
  std::string Fehlername, Text;
  // An empty Fehlername marks success; Text is not touched here and may stem from an earlier
  // error.
  void Antworte(const dbus::DBusNachricht&, std::string_view signatur,
                const dbus::DBusSchreiber& k) override {
    ++Antworten;
    Fehlername.clear();
    Signatur = signatur;
    Koerper.assign(k.Daten().begin(), k.Daten().end());
  }
  void Fehler(const dbus::DBusNachricht&, std::string_view name, std::string_view text) override {
    ++Antworten;
    Fehlername = name;
    Text = text;
    Signatur.clear();
    Koerper.clear();
  }
  // The deleted copy constructor is no obstacle, since the returned object is built directly in
  // the caller. Each call copies Koerper, so one reader does not disturb another.
  EigenerLeser Leser() const { return EigenerLeser(Koerper); }
};

// signatur and koerper must match, as nothing here checks one against the other; without koerper
// no body is set.
inline dbus::DBusNachricht Ruf(std::string pfad, std::string schnittstelle, std::string mitglied,
                               std::string signatur = "", const dbus::DBusSchreiber* koerper = nullptr) {
  dbus::DBusNachricht m;
  m.Art = dbus::DBusArt::Aufruf;
  m.Pfad = std::move(pfad);
  m.Schnittstelle = std::move(schnittstelle);
  m.Mitglied = std::move(mitglied);
  m.Signatur = std::move(signatur);
  if (koerper)
    m.SetzeKoerper(koerper->Daten());
  return m;
}

}  // namespace velmor::ui::test
