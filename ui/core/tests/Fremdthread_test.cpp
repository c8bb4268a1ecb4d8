// Ändern nur auf dem Besitzerthread; Lesen von jedem Thread, ohne halbe oder freigegebene Werte.
// Unter dem tsan-Preset prüft dieser Test die Synchronisation der fremden Leser.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

// Each forbidden call runs on a foreign thread and must fail with a message naming both threads;
// afterwards the owner checks that no call left a trace, and a foreign thread repeats the reads,
// which must succeed.
TEST(Fremdthread, AendernWirdAbgewiesenLesenNicht) {
  auto o = Neu<A>();
  auto kind = Neu<A>();
  o->SetValue(A::Zahl, 2.0);
  auto griff = o->Abonniere(A::Zahl, [] {});
  struct Fall {
    const char* was;
    std::function<void()> aufruf;
  };
  // The wrong level and the key entries expect the same thread message as the plain ones, so the
  // thread check has to come before any other complaint about the arguments.
  const Fall faelle[] = {
      {"SetValue", [&] { o->SetValue(A::Zahl, 3.0); }},
      {"SetValue mit falscher Stufe", [&] { o->SetValue(A::Zahl, 3.0, Vorrang::Geerbt); }},
      {"SetValue mit Schlüssel", [&] { o->SetValue(A::NurLesbarSchluessel, 3); }},
      {"ClearValue", [&] { o->ClearValue(A::Zahl); }},
      {"ClearValue mit Schlüssel", [&] { o->ClearValue(A::NurLesbarSchluessel); }},
      {"CoerceValue", [&] { o->CoerceValue(A::Zahl); }},
      {"SchreibeIn", [&] { A::Zahl->SchreibeIn(*o, std::any(3.0)); }},
      {"Abonniere", [&] { (void)o->Abonniere(A::Text, [] {}); }},
      {"Dispose", [&] { griff->Dispose(); }},
      {"SetzeVererbungsEltern", [&] { kind->SetzeVererbungsEltern(o.get()); }},
  };
  const std::int32_t besitzer = VelmorObject::AktuellerThread();
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    std::string meldung;
    std::int32_t fremd = 0;
    // Joining at once lets the test read meldung and fremd without atomics, and keeps the locals
    // captured by reference alive during the call.
    std::thread([&] {
      fremd = VelmorObject::AktuellerThread();
      meldung = Meldung<base::UngueltigeOperationFehler>(f.aufruf);
    }).join();
    EXPECT_NE(fremd, besitzer);
    EXPECT_EQ(meldung, "Dieses Objekt gehört Thread " + std::to_string(besitzer) + "; Thread " +
                           std::to_string(fremd) + " darf es nicht ändern.");
  }
  EXPECT_EQ(o->GetValue(A::Zahl), 2);
  // Only Zahl was ever set; a refused write that had already created storage for its property
  // would raise this count.
  EXPECT_EQ(o->SpeicherAnzahl(), 1u);
  EXPECT_EQ(kind->VererbungsEltern(), nullptr);

  std::thread([&] {
    EXPECT_EQ(o->GetValue(A::Zahl), 2);
    EXPECT_EQ(o->GetValue(A::Text), "");
    EXPECT_TRUE(o->HasLocalValue(A::Zahl));
    double lokal = 0;
    EXPECT_TRUE(o->TryReadLocalValue(A::Zahl, lokal));
    EXPECT_EQ(lokal, 2);
    EXPECT_EQ(std::any_cast<double>(A::Zahl->LiesAus(*o)), 2);
    // Ein fehlendes Argument wird vor dem Thread geprüft.
    EXPECT_THROW(o->SetValue(static_cast<const VelmorProperty<double>*>(nullptr), 1.0),
                 base::ArgumentNullFehler);
  }).join();
  // Der Griff ist nach dem gescheiterten Dispose noch aktiv und endet auf dem Besitzer.
  EXPECT_TRUE(static_cast<VelmorObject::Abmeldung<double>*>(griff.get())->IstAktiv());
  griff->Dispose();
}

TEST(Fremdthread, LeserSehenNurGanzeWerte) {
  A::KlassenTyp().StelleInitialisiert();
  // Eigene Eigenschaften, damit das Objekt während des Lesens neue Speicher bekommt.
  static std::vector<const VelmorProperty<std::string>*> texte;
  // The list is static, so running the test again in the same process does not register the same
  // names twice.
  if (texte.empty())
    for (int i = 0; i < 24; ++i)
      texte.push_back(VelmorProperty<>::Register<A, std::string>("Fremdtext" + std::to_string(i)));

  auto o = Neu<A>();
  std::atomic<bool> fertig{false};
  std::atomic<int> gestartet{0};
  auto leser = [&] {
    gestartet.fetch_add(1);
    while (!fertig.load(std::memory_order_acquire)) {
      // The writer gives all four fields the same number, so a mix of two rounds, such as 7, 7, 8,
      // 8, shows up as a torn read.
      const graphics::Rect r = o->GetValue(A::Rechteck);
      EXPECT_TRUE(r.X == r.Y && r.Y == r.Width && r.Width == r.Height) << r.X << " " << r.Height;
      for (const auto* e : texte) {
        const std::string t = o->GetValue(e);
        // Jeder geschriebene Text besteht aus einem Zeichen, so oft wiederholt, wie es sein Wert sagt.
        if (!t.empty()) {
          // The first letter fixes the length: 'c' stands for 3 * 7 = 21 characters.
          EXPECT_EQ(t.size(), static_cast<std::size_t>(t[0] - 'a' + 1) * 7);
          EXPECT_EQ(t.find_first_not_of(t[0]), std::string::npos);
        }
      }
      std::string lokal;
      (void)o->TryReadLocalValue(texte.back(), lokal);
    }
  };
  std::vector<std::thread> threads;
  for (int i = 0; i < 3; ++i)
    threads.emplace_back(leser);
  // Writing starts only once all three readers are running, so that reads and writes overlap.
  while (gestartet.load() < 3)
    std::this_thread::yield();
  for (int runde = 0; runde < 4000; ++runde) {
    const double d = runde;
    o->SetValue(A::Rechteck, graphics::Rect{d, d, d, d});
    // Round 30 writes 'e' 35 times into texte[6] at Style. With 24 properties, odd indices only
    // ever get Lokal and even ones only Style.
    const auto* e = texte[static_cast<std::size_t>(runde) % texte.size()];
    const char c = static_cast<char>('a' + runde % 26);
    o->SetValue(e, std::string(static_cast<std::size_t>(c - 'a' + 1) * 7, c),
                runde % 2 ? Vorrang::Lokal : Vorrang::Style);
    // Round 5 thus removes the local value it has just written, while round 10 finds none to
    // remove.
    if (runde % 5 == 0)
      o->ClearValue(e, Vorrang::Lokal);
  }
  fertig = true;
  for (auto& t : threads)
    t.join();
  // One storage per text plus the rectangle: texte[1], last cleared in round 3985, still counts.
  EXPECT_EQ(o->SpeicherAnzahl(), texte.size() + 1);
}

}  // namespace
}  // namespace velmor::ui::test
