// Zeiger-, Finger- und Ablagefolgen an ein Fenster mit manipulierbaren Elementen, einer Ziehquelle
// und Ablagezielen; dazwischen Bildtakte, Escape, Sperren und Ablagen vom Host mit Datenobjekten
// zufälliger Formate. Nur Fehler der Handler dürfen hinaus; höchstens ein lokales und ein
// Host-Ziehen laufen, jedes endet genau einmal, und nie sind mehr als 16 Kontakte belegt.

#include <cstddef>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/DragDrop.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/Gesten.h"
#include "ui/core/IHostZiehen.h"
#include "ui/core/tests/Testbaum.h"

using namespace velmor::ui;
using velmor::fuzzziel::Pruefe;
using velmor::ui::test::Knoten;
using velmor::ui::test::NeuerKnoten;

namespace {

// A type of its own lets the loop swallow exactly what the handlers below throw. Any other
// exception leaving a step ends the run as a finding.
struct HandlerFehler : std::runtime_error {
  HandlerFehler() : std::runtime_error("Handler") {}
};

Ref<Knoten> Neuer(double x, double y, double b, double h, Visual* eltern) {
  auto k = NeuerKnoten(x, y, b, h, eltern);
  return k;
}

// The loop rewrites both fields before each step. In Antwort, bit 3 makes the request throw,
// otherwise the low three bits become the effect of an already finished task: 3 answers with
// effect value 3, 10 throws. That throw is no HandlerFehler, so the input code has to deal with it
// before it reaches the loop.
struct Host : IHostZiehen {
  bool Kann = true;
  std::uint8_t Antwort = 0;
  bool KannZiehen() override { return Kann; }
  velmor::base::Aufgabe<DragDropEffects> ZieheHinausAsync(const Ref<DataObject>&, DragDropEffects) override {
    if (Antwort & 8)
      throw velmor::base::UngueltigeOperationFehler("Das System kann das Ziehen nicht beginnen.");
    return velmor::base::Aufgabe<DragDropEffects>::Fertig(static_cast<DragDropEffects>(Antwort & 7));
  }
};

// One dispatcher serves all runs of the process. Work left queued by one input would therefore run
// during the next, which is one reason the function drains it before the final checks.
Dispatcher& UiDispatcher() {
  static const std::shared_ptr<Dispatcher> d = Dispatcher::Erzeuge();
  return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  Dispatcher& dispatcher = UiDispatcher();
  // Counts the Beendet calls per drag, keyed by address. The shared pointers in vorgaenge keep
  // each drag alive, so no address can be reused for a second drag while it serves as a key. The
  // subscribed handlers write into this map by reference, so it is declared before them and
  // outlives them.
  std::map<const ZiehVorgang*, std::int32_t> enden;
  std::vector<std::shared_ptr<ZiehVorgang>> vorgaenge;
  std::vector<velmor::base::Abonnement> abos;
  const auto beobachte = [&](const std::shared_ptr<ZiehVorgang>& z) {
    // The same drag is offered again after every step while it runs. Without this exit it would be
    // subscribed twice, and a single end would count as two.
    if (!z || enden.count(z.get()))
      return;
    enden[z.get()] = 0;
    vorgaenge.push_back(z);
    abos.push_back(z->Beendet().Abonniere([&](ZiehVorgang& v, DragDropEffects) { ++enden[&v]; }));
  };
  {
    // Tree, window and host live in an inner block while the counters stay outside it, so ends
    // reported during teardown still land in enden and can be checked afterwards.
    auto inhalt = Neuer(0, 0, 256, 256, nullptr);
    auto m = Neuer(0, 0, 128, 128, inhalt.get());
    auto n = Neuer(16, 16, 64, 64, m.get());
    auto quelle = Neuer(128, 0, 64, 64, inhalt.get());
    auto ziel1 = Neuer(128, 128, 128, 128, inhalt.get());
    auto ziel2 = Neuer(160, 160, 32, 32, ziel1.get());
    m->SetManipulationMode(ManipulationModes::All);
    n->SetManipulationMode(ManipulationModes::TranslateX | ManipulationModes::Maus);
    ziel1->SetValue(UIElement::AllowDropProperty, true);
    ziel2->SetValue(UIElement::AllowDropProperty, true);
    auto w = Fensterwurzel::Erzeuge(inhalt);
    EingabeVerwaltung v(w);
    auto host = std::make_shared<Host>();
    v.ZiehenHinaus = host;
    bool werfen = false;
    m->AddHandler(UIElement::ManipulationDeltaEvent, RoutedEventHandler<ManipulationDeltaEventArgs>(
                                                         [&](VelmorObject&, ManipulationDeltaEventArgs& a) {
                                                           if (werfen)
                                                             throw HandlerFehler();
                                                           // The handler itself asks for the end of a
                                                           // manipulation once the total shift passes 200: 200
                                                           // goes on, 201 finishes. This covers an end that
                                                           // comes from inside the event.
                                                           a.Abschliessen = a.Gesamt.X > 200;
                                                         }));
    ziel2->AddHandler(UIElement::DragOverEvent,
                      RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs& a) {
                        if (werfen)
                          throw HandlerFehler();
                        a.Effects = DragDropEffects::Copy;
                      }));
    ziel1->AddHandler(UIElement::DropEvent,
                      RoutedEventHandler<DragEventArgs>([&](VelmorObject&, DragEventArgs&) {
                        if (werfen)
                          throw HandlerFehler();
                      }));

    std::int64_t zeit = 0;
    constexpr std::size_t kSatz = 8;
    // Each step takes a fixed record of eight bytes, so changing one record leaves the meaning of
    // the others alone. A shorter rest is ignored: 20 bytes give two steps and four unused bytes.
    for (std::size_t i = 0; i + kSatz <= groesse; i += kSatz) {
      const std::uint8_t* s = daten + i;
      // Twenty possible ids are more than the contacts that may be active at once, so an input can
      // try to exceed the limit checked at the end of the step.
      const std::uint32_t id = s[1] % 20;
      const double x = s[2], y = s[3];
      const auto art = static_cast<ZeigerArt>(s[4] % 3);
      const auto mods = static_cast<ModifierKeys>(s[5] & 15);
      // Time grows by 0 to 63 per step, so it never runs backwards, but several events may share
      // one timestamp.
      zeit += s[6] % 64;
      // The last byte steers the failures: bit 7 lets handlers throw, bit 6 forbids dragging out
      // to the host, the low four bits are the host's answer. With 0xC9 handlers throw, Kann is
      // false and Antwort is 9, which would throw if asked.
      werfen = (s[7] & 0x80) != 0;
      host->Kann = (s[7] & 0x40) == 0;
      host->Antwort = s[7] & 15;
      try {
        switch (s[0] % 12) {
          case 0:
            v.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, id, art, ZeigerTasten::Links,
                                                 ZeigerTasten::Links, mods, zeit, x, y, 0.5f));
            break;
          // Moves take two of the twelve values, so they come up more often than the other actions
          // and presses have a better chance to grow into gestures.
          case 1:
          case 2:
            v.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, id, art,
                                                 (s[4] & 4) ? ZeigerTasten::Links : ZeigerTasten::Keine,
                                                 ZeigerTasten::Keine, mods, zeit, x, y, 0.5f));
            break;
          case 3:
            v.Verarbeite(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, id, art, ZeigerTasten::Keine,
                                                 ZeigerTasten::Links, mods, zeit, x, y, 0.5f));
            break;
          case 4:
            v.Verarbeite(EingabeEreignis::Zeiger(
                (s[4] & 8) ? EingabeArt::ZeigerAbgebrochen : EingabeArt::ZeigerVerlassen, id, art,
                ZeigerTasten::Keine, ZeigerTasten::Keine, mods, zeit, x, y, 0.5f));
            break;
          case 5:
            v.Takt(zeit);
            break;
          case 6: {
            auto d = std::make_shared<DataObject>();
            if (s[4] & 1)
              d->SetText("gezogen");
            if (s[4] & 2)
              d->SetData("Eigen." + std::to_string(s[5]), static_cast<int>(s[5]));
            beobachte(DragDrop::DoDragDrop(quelle.get(), d, static_cast<DragDropEffects>(s[5]), nullptr));
            break;
          }
          case 7: {
            Ref<DataObject> d;
            // With bit 0 clear, d stays null and the drop event travels without a data object.
            if (s[4] & 1) {
              d = std::make_shared<DataObject>();
              // The low three bits give the number of formats, and the names wrap within 32
              // characters: s[5] = 31 yields seven formats, starting with '`' and then 'A' to 'F'.
              for (std::uint8_t f = 0; f < (s[5] & 7); ++f)
                d->SetData(std::string(1, static_cast<char>('A' + ((s[5] + f) & 31))), static_cast<int>(f));
              if (s[4] & 2)
                d->SetFiles(std::vector<std::string>{"/tmp/a", "/tmp/b"});
            }
            // The cast relies on the numeric values 13 to 15 of EingabeArt. Reordering that
            // enumeration silently changes which kinds of event are sent here.
            const EingabeArt ablage = static_cast<EingabeArt>(13 + s[4] % 3);
            v.Verarbeite(EingabeEreignis::Ablage(ablage, d, static_cast<DragDropEffects>(s[5] >> 3), mods,
                                                 zeit, x, y));
            beobachte(v.ZiehenVomHost());
            break;
          }
          case 8:
            v.Verarbeite(EingabeEreignis::Taste(true, Key::Escape, ModifierKeys::None, false, zeit));
            break;
          case 9:
            m->SetIsEnabled((s[4] & 1) != 0);
            break;
          case 10:
            dispatcher.Abarbeiten(DispatcherPrioritaet::Hintergrund);
            break;
          default:
            if (auto z = v.LokalesZiehen())
              z->Abbrechen();
            break;
        }
      } catch (const HandlerFehler&) {
      }
      // Placed after the catch, so a local drag that is running when a handler throws is still
      // picked up and must end like the others.
      beobachte(v.LokalesZiehen());
      std::int32_t aktiv = 0;
      for (const auto& k : Gesten::Hole(*w).Kontakte())
        aktiv += k.Aktiv;
      Pruefe(aktiv <= Gesten::kKontakte);
      // During the loop a drag may be still running (0) or ended (1); a 2 means it reported its
      // end twice. That each one has ended can be demanded only after the window is gone.
      for (const auto& [z, n] : enden)
        Pruefe(n <= 1);
    }
    werfen = false;
  }
  // Mit dem Fenster enden alle Vorgänge; späte Antworten des Hosts ändern daran nichts.
  while (dispatcher.Abarbeiten(DispatcherPrioritaet::Hintergrund) > 0) {
  }
  // beobachte has entered every drag of this list into enden, so the lookup finds a real counter,
  // and a 0 here means the drag never reported its end.
  for (const auto& z : vorgaenge) {
    Pruefe(!z->Laeuft());
    Pruefe(enden[z.get()] == 1);
  }
  return 0;
}
