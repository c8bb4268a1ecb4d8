/*
 * Checks a one-time disconnect notice: Melde calls the active subscribers in order, and whoever
 * subscribes afterwards is called at once. Exceptions from subscribers go to the log function
 * instead of reaching the caller. Subscriptions can be moved, ended early and outlive the notice.
 */
#include "protocols/Trennmeldung.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::protocols {
namespace {

TEST(Trennmeldung, JederAbonnentGenauEinmalAuchWennEinerWirft) {
  std::vector<std::string> protokoll;
  std::vector<int> gerufen;
  Trennmeldung meldung([&](std::string_view text) { protokoll.emplace_back(text); });
  auto a = meldung.Abonniere([&] {
    gerufen.push_back(1);
    throw std::runtime_error("kaputt");
  });
  auto b = meldung.Abonniere([&] { gerufen.push_back(2); });
  auto c = meldung.Abonniere([&] { gerufen.push_back(3); });
  c.Beende();
  // The move carries the subscription along: subscriber 2 is still called, while c, ended before
  // the notice, is not.
  base::Abonnement verschoben = std::move(b);
  meldung.Melde();
  meldung.Melde();
  EXPECT_EQ(gerufen, (std::vector<int>{1, 2}));
  EXPECT_EQ(protokoll, (std::vector<std::string>{"Getrennt: kaputt"}));
  // Wer spät kommt, hört sofort davon; auch sein Fehler geht ins Protokoll.
  auto d = meldung.Abonniere([&] {
    gerufen.push_back(4);
    // An int carries no message text, so the log gets the general wording.
    throw 7;
  });
  EXPECT_EQ(gerufen, (std::vector<int>{1, 2, 4}));
  EXPECT_EQ(protokoll.back(), "Getrennt: Unbekannter Fehler.");
  EXPECT_THROW((void)meldung.Abonniere({}), base::ArgumentNullFehler);
}

TEST(Trennmeldung, AbosUeberlebenDieMeldung) {
  int gerufen = 0;
  base::Abonnement frueh, spaet;
  {
    // An empty log function is allowed, unlike an empty subscriber.
    Trennmeldung meldung({});
    frueh = meldung.Abonniere([&] { ++gerufen; });
    auto abbestellt = meldung.Abonniere([&] { gerufen += 100; });
    abbestellt.Beende();
    meldung.Melde();
    // The total is 1 from the first Melde plus 10 from here; the ended 100 never counts.
    spaet = meldung.Abonniere([&] { gerufen += 10; });  // sofort gerufen
    meldung.Melde();
  }
  // Jeder Abonnent genau einmal, der abbestellte nie.
  EXPECT_EQ(gerufen, 11);
  frueh.Beende();  // die Meldung ist fort: das erreicht nichts mehr
  spaet.Beende();
  EXPECT_FALSE(frueh.IstAktiv());
  EXPECT_EQ(gerufen, 11);
}

}  // namespace
}  // namespace velmor::protocols
