/*
 * Checks the store of context values from four sides: which C++ types it accepts at compile time,
 * how it normalises values and when it raises its change event, what it refuses, and how it
 * behaves when several threads read during writes. The event tests count notifications in a local
 * variable, so each expected number is the running total of all earlier steps in that test.
 * Refusals go through a helper that hands the caught error back for comparison.
 */
#include "studio/core/KontextWerte.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "base/ThreadPool.h"

namespace velmor::studio::core {
namespace {

// Returns the error by value so that message and parameter can be checked after the catch.
// Exceptions of other types pass through and fail the test.
template <class F>
base::ArgumentFehler Fange(F f) {
  try {
    f();
  } catch (const base::ArgumentFehler& fehler) {
    return fehler;
  }
  // ADD_FAILURE records the failure but does not leave the function, so a value still has to be
  // returned.
  ADD_FAILURE() << "keine Ablehnung";
  return base::ArgumentFehler("", "");
}

// True if the call to Setze would compile for T; nothing is executed. This turns a refused type
// into a testable value instead of a build error.
template <class T>
constexpr bool kSetzbar = requires(KontextWerte& k, const T& wert) {
  k.Setze("k", wert);
};

// Falsche Arten fallen schon beim Übersetzen auf.
static_assert(kSetzbar<int> && kSetzbar<std::int16_t> && kSetzbar<std::uint32_t> && kSetzbar<float> &&
              kSetzbar<double> && kSetzbar<bool> && kSetzbar<std::string> && kSetzbar<const char*> &&
              kSetzbar<protocol::DatenWert> && kSetzbar<std::optional<KontextWert>>);
// Pointers could silently convert to bool and char to a number, and a uint64_t may exceed the
// range of int64_t.
static_assert(!kSetzbar<std::uint64_t> && !kSetzbar<char> && !kSetzbar<int*> && !kSetzbar<const void*> &&
              !kSetzbar<std::chrono::system_clock::time_point> && !kSetzbar<std::vector<int>> &&
              !kSetzbar<std::optional<int>>);

TEST(KontextWerte, ArtenWerdenVerbreitertUndGleichesLoestNichtsAus) {
  KontextWerte k;
  int geaendert = 0;
  auto abo = k.Geaendert().Abonniere([&] { ++geaendert; });

  // All integer types end up as int64_t. The three calls that follow therefore set an equal value,
  // and the counter stays at 1.
  k.Setze("i", std::int32_t{5});
  EXPECT_EQ(k.Lies("i"), KontextWert(std::int64_t{5}));
  k.Setze("i", std::int64_t{5});
  k.Setze("i", std::int16_t{5});
  k.Setze("i", std::uint8_t{5});
  EXPECT_EQ(geaendert, 1);
  k.Setze("i", 5.0);  // 1 und 1.0 sind verschieden
  EXPECT_EQ(k.Lies("i"), KontextWert(5.0));
  EXPECT_EQ(geaendert, 2);
  // 0.5 is exact in both float and double, so equality holds after widening; with 0.1f it would
  // not.
  k.Setze("f", 0.5f);
  EXPECT_EQ(k.Lies("f"), KontextWert(0.5));
  k.Setze("t", "ja");
  k.Setze("t", std::string("ja"));
  k.Setze("t", std::string_view("ja"));
  k.Setze("b", true);
  EXPECT_EQ(k.Lies("t"), KontextWert(std::string("ja")));
  // Two so far, plus one each for f, t and b. The three spellings of "ja" count once.
  EXPECT_EQ(geaendert, 5);

  // Removing a key that does not exist changes nothing and raises no event.
  k.Setze("fehlt", std::nullopt);
  k.Entferne("auch.nicht");
  EXPECT_EQ(geaendert, 5);
  k.Setze("t", std::nullopt);
  // A null const char* removes the key just as std::nullopt does, hence two more events.
  k.Setze("b", static_cast<const char*>(nullptr));
  EXPECT_EQ(geaendert, 7);
  EXPECT_EQ(k.Lies("t"), std::nullopt);

  // Datenwerte vom Erweiterungshost: Nichts entfernt, Listen und Objekte werden abgelehnt.
  k.Setze("d", protocol::DatenWert(std::int64_t{7}));
  k.Setze("d", std::optional<protocol::DatenWert>(protocol::DatenWert("x")));
  EXPECT_EQ(k.LiesFuerWenn("d"), protocol::WennWert(std::string("x")));
  k.Setze("d", protocol::DatenWert());
  // For a missing key LiesFuerWenn gives std::monostate, where Lies gives std::nullopt.
  EXPECT_EQ(k.LiesFuerWenn("d"), protocol::WennWert(std::monostate{}));
  EXPECT_EQ(geaendert, 10);
}

TEST(KontextWerte, AblehnungenAendernNichts) {
  KontextWerte k;
  // Set before subscribing, so the counter below starts at zero and any event would come from a
  // refused call.
  k.Setze("da", 1);
  int geaendert = 0;
  auto abo = k.Geaendert().Abonniere([&] { ++geaendert; });
  struct Fall {
    std::function<void()> setze;
    std::string meldung;
    std::string parameter;
  };
  const std::string lang(257, 'k');
  const std::string gerade(256, 'k');
  // 128 Zeichen jenseits von U+FFFF sind 256 UTF-16-Einheiten, eins mehr ist zu lang.
  std::string breit;
  for (int i = 0; i < 128; ++i)
    breit += "\xF0\x9F\x98\x80";
  // The key is checked even for a removal, as the fourth case shows. The last two have valid keys
  // and fail on the value alone.
  const Fall faelle[] = {
      {[&] { k.Setze("", true); }, "Der Schlüssel ist leer oder zu lang.", "schluessel"},
      {[&] { k.Setze(lang, true); }, "Der Schlüssel ist leer oder zu lang.", "schluessel"},
      {[&] { k.Setze(breit + "x", true); }, "Der Schlüssel ist leer oder zu lang.", "schluessel"},
      {[&] { k.Setze("", std::nullopt); }, "Der Schlüssel ist leer oder zu lang.", "schluessel"},
      {[&] { k.Setze("da", protocol::DatenWert(protocol::DatenListe{1})); },
       "Der Wert vom Typ DatenListe ist kein Kontextwert.", "wert"},
      {[&] { k.Setze("neu", protocol::DatenWert(protocol::DatenObjekt{})); },
       "Der Wert vom Typ DatenObjekt ist kein Kontextwert.", "wert"},
  };
  for (const auto& f : faelle) {
    const auto fehler = Fange(f.setze);
    EXPECT_EQ(fehler.Meldung(), f.meldung);
    EXPECT_EQ(fehler.Parameter(), f.parameter);
  }
  // The refused list left the old value of "da" in place, and "neu" was not created.
  EXPECT_EQ(k.Anzahl(), 1u);
  EXPECT_EQ(k.Lies("da"), KontextWert(std::int64_t{1}));
  EXPECT_EQ(geaendert, 0);
  k.Setze(gerade, true);
  // Accepted although it has 512 bytes in UTF-8: the limit counts UTF-16 units.
  k.Setze(breit, true);
  EXPECT_EQ(k.Anzahl(), 3u);
}

TEST(KontextWerte, HoechstensViertausendsechsundneunzigSchluessel) {
  KontextWerte k;
  for (std::size_t i = 0; i < KontextWerte::kMaxSchluesselAnzahl; ++i)
    k.Setze("k" + std::to_string(i), static_cast<std::int64_t>(i));
  // A full store still lets an existing key be overwritten; only a new key is refused.
  k.Setze("k7", "ersetzt");
  EXPECT_EQ(k.Lies("k7"), KontextWert(std::string("ersetzt")));
  const auto fehler = Fange([&] { k.Setze("einer.zu.viel", true); });
  EXPECT_EQ(fehler.Meldung(), "Zu viele Kontextschlüssel.");
  EXPECT_EQ(fehler.Parameter(), "schluessel");
  EXPECT_EQ(k.Anzahl(), KontextWerte::kMaxSchluesselAnzahl);
  // Removing one key makes room for exactly one new one.
  k.Setze("k0", std::nullopt);
  k.Setze("einer.zu.viel", true);
  EXPECT_EQ(k.Anzahl(), KontextWerte::kMaxSchluesselAnzahl);
}

TEST(KontextWerte, WennAusdrueckeLesenVonPoolThreadsWaehrendGesetztWird) {
  KontextWerte k;
  std::optional<protocol::WennAusdruck> wenn;
  std::string meldung;
  ASSERT_TRUE(
      protocol::WennAusdruck::TryLies("editorOffen && dateiendung == 'cpp' || zaehler == 3", wenn, meldung));
  std::atomic<bool> ende = false;
  std::atomic<int> gelesen = 0;
  {
    base::ThreadPool pool(3, "kontext");
    for (int i = 0; i < 3; ++i)
      pool.Poste([&] {
        // Each reader fetches the lookup once and keeps using it while the values change
        // underneath.
        const auto nachschlagen = k.Nachschlagen();
        while (!ende) {
          (void)wenn->Gilt(nachschlagen);
          ++gelesen;
        }
      });
    for (int runde = 0; runde < 2000; ++runde) {
      k.Setze("editorOffen", runde % 2 == 0);
      k.Setze("dateiendung", runde % 3 == 0 ? "cpp" : "h");
      k.Setze("zaehler", runde);
      if (runde % 5 == 0)
        k.Setze("editorOffen", std::nullopt);
    }
    // The writing may be over before a pool thread has even begun; this wait makes sure that
    // expressions were really evaluated.
    while (gelesen < 100)
      std::this_thread::yield();
    // Must be set before the pool's scope ends, otherwise the readers would loop forever.
    ende = true;
  }
  k.Setze("editorOffen", true);
  k.Setze("dateiendung", "cpp");
  // zaehler was last set to 1999, so only the left half of the expression can make it true.
  EXPECT_TRUE(wenn->Gilt(k.Nachschlagen()));
}

}  // namespace
}  // namespace velmor::studio::core
