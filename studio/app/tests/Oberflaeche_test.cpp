// Die Oberfläche der Kerndienste über einem Ziel, das jeden Aufruf mit seinem Thread aufzeichnet:
// Folge aus acht Threads, sofort auf dem UI-Thread, Wegfall nach dem Ende des Dispatchers,
// Ergebnisse über eine Quelle, deren Fortsetzungen nicht auf dem UI-Thread laufen.

#include "studio/app/Oberflaeche.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "base/Fehler.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

// Records what the Oberflaeche passes on to its target, and on which thread. Ziel writes each call
// as one line of text with fields split by "|", which the tests compare or take apart again.
// Umfeld ties together dispatcher, target and Oberflaeche, and the test's own thread plays the UI
// thread. Calls from other threads wait in the dispatcher until the test works it off with Pumpe
// or Hole; calls from the test's thread take effect at once.
struct Ziel final : IOberflaechenziel {
  // Taken at construction, so the target has to be created on the thread that later works off the
  // dispatcher.
  std::thread::id ui = std::this_thread::get_id();
  std::vector<std::string> Aufrufe;
  bool FremderThread = false;
  std::optional<base::AufgabenQuelle<std::optional<std::string>>> Antwort;

  void Merke(std::string text) {
    // Once set, the flag stays set. The list has no lock and relies on the calls arriving on one
    // thread; the flag tells when one did not.
    FremderThread = FremderThread || std::this_thread::get_id() != ui;
    Aufrufe.push_back(std::move(text));
  }
  void SchreibeAusgabe(const std::string& kanal, const std::string& text) override {
    Merke(kanal + "|" + text);
  }
  base::Aufgabe<std::optional<std::string>> MeldungAsync(protocol::MeldungsArt, std::string text,
                                                         std::vector<std::string>) override {
    Merke("Meldung|" + text);
    // The source stays open: the task ends only when the test sets a result through Antwort, just
    // as a dialog ends when someone answers.
    Antwort.emplace();
    return Antwort->Aufgabe();
  }
  void BaumNeuLaden(const std::string& ansicht, const std::optional<std::string>&) override {
    Merke("Baum|" + ansicht);
  }
  void SetzeStatus(const std::string& id, const std::string& text) override {
    Merke("Status|" + id + "|" + text);
  }
  base::Aufgabe<std::optional<std::string>> OrdnerAsync(std::string) override {
    // Returns a task that has already failed, so the test can see whether the error reaches the
    // caller on the other thread.
    return base::Aufgabe<std::optional<std::string>>::Fehlgeschlagen(
        std::make_exception_ptr(base::EaFehler("Der Dialog scheitert.")));
  }
  base::Aufgabe<std::optional<std::string>> EingabeAsync(std::string, std::string vorgabe) override {
    Merke("Frage");
    return base::Aufgabe<std::optional<std::string>>::Fertig(vorgabe);
  }
  std::optional<std::int32_t> NeuerTerminalReiter(
      const std::string& titel, const std::string& programm, const std::vector<std::string>& argumente,
      const std::optional<std::string>& ordner, const std::map<std::string, std::string>& umgebung) override {
    // The folder comes after the arguments, with "-" for none, and then the environment as
    // name=value.
    std::string text = "Terminal|" + titel + "|" + programm;
    for (const auto& a : argumente)
      text += "|" + a;
    text += "|" + ordner.value_or("-");
    for (const auto& [n, w] : umgebung)
      text += "|" + n + "=" + w;
    Merke(text);
    return 4711;
  }
};

struct Umfeld {
  // The order of the members matters: o is built from the two above it, and members are
  // initialised in the order they are declared.
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  std::shared_ptr<Ziel> ziel = std::make_shared<Ziel>();
  Oberflaeche o{ziel, dispatcher};
  ~Umfeld() {
    // One test ends the dispatcher itself, so the destructor must not do it a second time.
    if (!dispatcher->IstBeendet())
      dispatcher->Dispose();
  }
  void Pumpe() {
    // Work can put new work into the queue, so it runs until a pass finds nothing more.
    while (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) > 0) {
    }
  }
  template <class T>
  T Hole(const base::Aufgabe<T>& a) {
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The result may depend on work queued for this very thread, so it keeps pumping instead of
    // just waiting. It sleeps only when the queue is empty, and the deadline keeps a lost answer
    // from hanging the test.
    while (!a.IstFertig() && std::chrono::steady_clock::now() < frist)
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return a.Ergebnis();
  }
};

TEST(Oberflaeche, AchtThreadsBehaltenIhreFolge) {
  Umfeld u;
  // Auf dem UI-Thread wirkt der Aufruf, bevor er zurückkehrt.
  u.o.SetzeStatus("a", "x");
  EXPECT_EQ(u.ziel->Aufrufe, std::vector<std::string>{"Status|a|x"});
  u.ziel->Aufrufe.clear();

  constexpr int kThreads = 8, kAufrufe = 100;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kAufrufe; ++i) {
        // Output at odd numbers and status at even ones: the order must hold across both kinds of
        // call, not just within one.
        if (i % 2)
          u.o.Schreibe(std::to_string(t), std::to_string(i));
        else
          u.o.SetzeStatus(std::to_string(t), std::to_string(i));
      }
    });
  for (auto& t : threads)
    t.join();
  // Nichts lief, bevor der UI-Thread seine Schlange abarbeitete. Was jeder Thread zuletzt schrieb,
  // gibt der Zulauf der Ausgabe erst mit dem nächsten Bild ab.
  EXPECT_TRUE(u.ziel->Aufrufe.empty());
  u.Pumpe();
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (u.ziel->Aufrufe.size() < std::size_t(kThreads * kAufrufe) &&
         std::chrono::steady_clock::now() < frist)
    if (u.dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Zwischen zwei Schreiben eines Threads steht sein Status: keines wurde mit einem anderen gebündelt.
  ASSERT_EQ(u.ziel->Aufrufe.size(), std::size_t(kThreads * kAufrufe));
  EXPECT_FALSE(u.ziel->FremderThread);
  std::vector<int> naechste(kThreads, 0);
  for (const auto& a : u.ziel->Aufrufe) {
    const bool status = a.rfind("Status|", 0) == 0;
    // "Status|3|42" loses its first seven characters and becomes "3|42"; a line of output such as
    // "3|43" has that form already. Both give thread 3 and the running number.
    const auto rest = status ? a.substr(7) : a;
    const auto strich = rest.find('|');
    const int t = std::stoi(rest.substr(0, strich));
    const int i = std::stoi(rest.substr(strich + 1));
    // Each thread has its own counter, so a lost, doubled or swapped call shows up. The order
    // between threads is left open.
    EXPECT_EQ(i, naechste[t]++);
    EXPECT_EQ(status, i % 2 == 0);
  }
}

TEST(Oberflaeche, ErgebnisseKommenUeberDieQuelle) {
  Umfeld u;
  const auto ui = std::this_thread::get_id();
  // Starts as true, so the false expected at the end also proves that the continuation ran at all.
  std::atomic<bool> fortgesetztAufUi{true};
  base::Aufgabe<std::optional<std::string>> meldung, frage, ordner;
  // All three calls come from a foreign thread, and the join ends it before the queue is pumped.
  // It also makes the three tasks safe to read here.
  std::thread([&] {
    meldung = u.o.ZeigeMeldungAsync(protocol::MeldungsArt::Info, "Hallo", {"Ja"});
    frage = u.o.FrageAsync("Name?", "Vorgabe");
    ordner = u.o.WaehleOrdnerAsync("Ordner");
    meldung.Danach([&](const auto&) { fortgesetztAufUi = std::this_thread::get_id() == ui; });
  }).join();
  EXPECT_FALSE(meldung.IstFertig());
  u.Pumpe();
  EXPECT_EQ(u.Hole(frage), "Vorgabe");
  EXPECT_THROW(u.Hole(ordner), base::EaFehler);
  // Die Meldung endet erst, wenn ihr Dialog endet, hier auf dem UI-Thread.
  EXPECT_FALSE(meldung.IstFertig());
  u.ziel->Antwort->VersucheSetzeErgebnis(std::optional<std::string>("Ja"));
  EXPECT_EQ(u.Hole(meldung), "Ja");
  meldung.Warte();
  // The continuation runs on another thread and may still be under way when Warte returns, hence
  // the short pause.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(fortgesetztAufUi);
  EXPECT_FALSE(u.ziel->FremderThread);

  // Auf dem UI-Thread beginnt die Arbeit sofort.
  auto sofort = u.o.FrageAsync("Name?", "jetzt");
  EXPECT_TRUE(sofort.IstFertig());
  EXPECT_EQ(sofort.Ergebnis(), "jetzt");
}

TEST(Oberflaeche, TerminalStartNachVorschrift) {
  Umfeld u;
  // Without a command line the answer is an empty TerminalStart and the target is not asked; the
  // list at the end holds only the second start.
  auto leer = u.o.StarteImTerminalAsync("T", {}, "/tmp", {});
  EXPECT_EQ(u.Hole(leer), core::TerminalStart{});
  // An empty folder reaches the target as no folder, shown as "-", and Y without a value is left
  // out of the environment.
  auto start = u.o.StarteImTerminalAsync("T", {"prog", "a", "b"}, "", {{"X", "1"}, {"Y", std::nullopt}});
  EXPECT_EQ(u.Hole(start), (core::TerminalStart{true, 4711}));
  EXPECT_EQ(u.ziel->Aufrufe, std::vector<std::string>{"Terminal|T|prog|a|b|-|X=1"});
}

TEST(Oberflaeche, NachDemEndeDesDispatchers) {
  Umfeld u;
  u.dispatcher->Dispose();
  std::thread([&] {
    // Ohne Ergebnis fällt der Aufruf still weg, mit Ergebnis scheitert er sofort.
    EXPECT_NO_THROW(u.o.Schreibe("Allgemein", "weg"));
    EXPECT_NO_THROW(u.o.SetzeStatus("a", "weg"));
    EXPECT_NO_THROW(u.o.BaumGeaendert("baum", std::nullopt));
    // The error comes out of the call itself, not out of a returned task, so nobody waits for an
    // answer that cannot come.
    EXPECT_THROW(u.o.FrageAsync("?", ""), ui::DispatcherBeendetFehler);
  }).join();
  EXPECT_TRUE(u.ziel->Aufrufe.empty());

  // Ist das Ziel vergangen, fällt weg, was keines hat, und Fragen enden leer.
  u.ziel.reset();
  // There is neither target nor dispatcher here. The question must end at once and with no value,
  // not with the preset "x".
  Oberflaeche ohneZiel{std::weak_ptr<IOberflaechenziel>(), nullptr};
  EXPECT_NO_THROW(ohneZiel.Schreibe("Allgemein", "weg"));
  EXPECT_EQ(ohneZiel.FrageAsync("?", "x").Ergebnis(), std::nullopt);
}

}  // namespace
}  // namespace velmor::studio::app
