/*
 * Feeds a fixed sequence of text input states to one Tastaturplan and checks the answer and the
 * remembered state after each. Melde answers 0 for nothing to do, 1 for show and 2 for renew.
 * Hiding is not answered but left in verbergenAusstehend.
 */
#include "ui/hosts/Tastaturplan.h"

#include <gtest/gtest.h>

namespace velmor::ui {
namespace {

TEST(Tastaturplan, MeldeZeigtErneuertUndMerktVerbergenVor) {
  TexteingabeZustand text;
  text.Aktiv = true;
  TexteingabeZustand gewandert = text;
  gewandert.Caret = {40, 2, 1, 16};
  TexteingabeZustand kennwort = text;
  kennwort.Kennwort = true;
  TexteingabeZustand aus;
  TexteingabeZustand keine = text;
  keine.Tastatur = Tastaturart::Keine;

  struct Schritt {
    TexteingabeZustand Zustand;
    std::int32_t Erwartet;
    bool Sichtbar, Ausstehend;
  };
  const Schritt schritte[] = {
      {keine, 0, false, false},  // will keine Tastatur
      {text, 1, true, false},      {text, 0, true, false},
      {gewandert, 0, true, false},  // nur das Caret wanderte
      {kennwort, 2, true, false},  {aus, 0, true, true},
      {kennwort, 2, true, false},  // wie gezeigt, aber das Verbergen war vorgemerkt
  };
  Tastaturplan plan;
  // The steps share one plan, so each expectation depends on the rows before it.
  for (std::size_t i = 0; i < std::size(schritte); ++i) {
    const auto& s = schritte[i];
    EXPECT_EQ(plan.Melde(s.Zustand), s.Erwartet) << i;
    EXPECT_EQ(plan.sichtbar, s.Sichtbar) << i;
    EXPECT_EQ(plan.verbergenAusstehend, s.Ausstehend) << i;
    EXPECT_EQ(plan.zuletzt, s.Zustand) << i;
  }
  // Forgets the visible keyboard, so the same text state counts as a first showing again and gives
  // 1, not 2.
  plan.Zuruecksetzen();
  EXPECT_EQ(plan.Melde(text), 1);
}

}  // namespace
}  // namespace velmor::ui
