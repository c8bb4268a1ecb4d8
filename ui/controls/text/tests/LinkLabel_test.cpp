// Die Verweisbeschriftung: Bereiche zu Läufen und Verweisen, die Fehler der Sammlung, Kürzen am
// Textende, ein Link bis ans Ende mit grosser Länge, Wiederverwendung über Neubauten (der Fokus
// bleibt), besuchte Links, LinkClicked mit werfenden Handlern und ein Klick im Testfenster.

#include "ui/controls/text/LinkLabel.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "base/Fehler.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"

namespace velmor::ui {
namespace {

using Link = LinkLabel::Link;

// Returns the message of the exception, or an empty string if f ran through; the tests below use
// the empty string for "no error".
std::string Meldung(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

// Die Inlines des Teils als „Text“ und „[Verweis]“.
std::string Inhalt(const LinkLabel& l) {
  std::string aus;
  for (const auto& i : l.Teil()->Inlines()) {
    // The type test must come before the cast, since static_cast checks nothing. Whatever is not a
    // Hyperlink is read as a Run, and a link is expected to hold its text as a Run in its first
    // child.
    if (i->TypVon().IstEin(Hyperlink::KlassenTyp())) {
      const auto& h = static_cast<Hyperlink&>(*i);
      aus += "[" + static_cast<Run&>(*h.Kinder()->operator[](0)).Text() + "]";
    } else {
      aus += static_cast<Run&>(*i).Text();
    }
  }
  return aus;
}

// The label is declared before the window because the window's initialiser uses it; members are
// built in order of declaration.
struct Aufbau {
  Ref<LinkLabel> label = Neu<LinkLabel>();
  test::Testfenster fenster{label, 400, 100};
  Aufbau() {
    TextElement::SetSchriftbibliothek(*label, test::Testbibliothek());
    TextElement::SetFontFamily(*label, "DejaVu Sans");
    fenster.Eingabe();
  }
  // Measures and arranges at the window's size. The tests call it after changing text or ranges
  // and before they read the inlines or hit areas of the part.
  void Lege() {
    label->Measure(400, 100);
    label->Arrange(0, 0, 400, 100);
  }
};

TEST(LinkLabel, BereicheWerdenVerweise) {
  struct Fall {
    const char* text;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;
    std::string inhalt;
  };
  // Ranges are cut to the text and ordered by their start. In "Hallo" the range (3, 10) keeps the
  // two characters left, (7, 2) starts behind the end and yields nothing, and (0, 0) is empty and
  // yields no link. The pairs (4, 2), (0, 2) come out as [ab]cd[ef] although they were added the
  // other way round.
  const Fall faelle[] = {
      {"Hallo Welt!!", {{6, 5}}, "Hallo [Welt!]!"},
      {"Hallo Welt!!", {}, "Hallo Welt!!"},
      {"Hallo", {{3, 10}}, "Hal[lo]"},
      {"Hallo", {{7, 2}}, "Hallo"},
      {"Hallo", {{0, 0}, {1, 1}}, "H[a]llo"},
      {"abcdef", {{4, 2}, {0, 2}}, "[ab]cd[ef]"},
      {"", {{0, 3}}, ""},
      // Bis ans Ende mit grosser Länge: Anfang und Länge zusammen laufen in 32 Bit über.
      {"Siehe hier", {{6, INT32_MAX}}, "Siehe [hier]"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    Aufbau a;
    a.label->SetText(f.text);
    for (const auto& [s, l] : f.links)
      a.label->Links().Add(std::make_shared<Link>(s, l));
    a.Lege();
    ASSERT_TRUE(a.label->Teil());
    EXPECT_EQ(Inhalt(*a.label), f.inhalt);
  }
  EXPECT_EQ((LinkLabel::Abschnitt{1, 4, 2}).ToString(), "Abschnitt { Start = 1, Ende = 4, Index = 2 }");
}

TEST(LinkLabel, FehlerLassenDieSammlung) {
  Aufbau a;
  a.label->SetText("Hallo Welt!!");
  a.label->SetLinkArea({6, 5});
  EXPECT_EQ(a.label->LinkArea(), (LinkArea{6, 5}));
  auto& links = a.label->Links();
  auto fremd = std::make_shared<Link>(0, 1);
  // The owning label is a temporary and ends with this statement; the link is still expected to
  // count as taken further down.
  Neu<LinkLabel>()->Links().Add(fremd);
  struct Fall {
    std::function<void()> tue;
    std::string meldung;
  };
  // The cases share one collection and depend on their order. (8, 2) falls into 6 to 10, the range
  // of (6, 5). The huge range starting at 100 is accepted, and the next case, (200, 1), then
  // collides with it. With two links in place, index 5 is out of range.
  const Fall faelle[] = {
      {[&] { links.Add(std::make_shared<Link>(8, 2)); },
       "Der Bereich (8, 2) überlappt einen anderen Link (6, 5)."},
      {[&] { links.Add(std::make_shared<Link>(100, INT32_MAX)); }, ""},
      {[&] { links.Add(std::make_shared<Link>(200, 1)); },
       "Der Bereich (200, 1) überlappt einen anderen Link (100, 2147483647)."},
      {[&] { links.Add(fremd); },
       "Der Link gehört schon zu einem LinkLabel; ein Link kann nur in einer Sammlung stehen."},
      {[&] { links.Add(nullptr); }, "item"},
      {[&] { links.Insert(5, std::make_shared<Link>(0, 1)); }, "index"},
      {[&] {
         // The check has to precede the replacement of the old links, because the count must still
         // be the same after the error.
         a.label->SetLinkArea({0, -1});
       },
       "Die Länge des Bereichs darf nicht negativ sein."},
      {[&] {
         a.label->SetLinkArea({-1, 0});
       },
       "Der Anfang des Bereichs darf nicht negativ sein."},
      {[&] { links[0]->SetStart(-3); }, "Der Anfang eines Links darf nicht negativ sein."},
  };
  for (const auto& f : faelle) {
    const std::int32_t vorher = links.Count();
    const std::string m = Meldung(f.tue);
    EXPECT_NE(m.find(f.meldung), std::string::npos) << m;
    // An empty text marks the case that succeeds and adds a link, so the count may change there.
    if (!f.meldung.empty()) {
      EXPECT_EQ(links.Count(), vorher) << f.meldung;
    }
  }
  // An empty area clears the whole collection, including the link that was added separately at
  // 100.
  a.label->SetLinkArea({0, 0});
  EXPECT_EQ(links.Count(), 0);
  EXPECT_EQ(a.label->LinkArea(), (LinkArea{}));

  // A thousand links of length 1 side by side: neighbours that touch, such as (0, 1) and (1, 1),
  // do not overlap. The next one at 5000 is free of overlap as well, so it is the limit that
  // refuses it.
  for (std::int32_t i = 0; i < 1000; ++i)
    links.Add(std::make_shared<Link>(i, 1));
  EXPECT_EQ(Meldung([&] { links.Add(std::make_shared<Link>(5000, 1)); }),
            "Ein LinkLabel hat höchstens 1000 Links.");
  EXPECT_EQ(links.Count(), 1000);
}

TEST(LinkLabel, NeubauBehaeltVerweiseUndFokus) {
  Aufbau a;
  a.label->SetText("Hallo Welt!!");
  a.label->SetLinkArea({6, 4});
  a.Lege();
  const LinkLabel::LinkRef link = a.label->Links()[0];
  // Kept as a raw pointer to compare identity after the rebuild: the same Hyperlink object must
  // serve the link again.
  Hyperlink* verweis = a.label->VerweisVon(*link);
  ASSERT_TRUE(verweis);
  ASSERT_EQ(a.label->Teil()->Verweisflaechen().size(), 1u);
  const auto flaeche = a.label->Teil()->Verweisflaechen()[0];
  ASSERT_TRUE(flaeche->Focus());

  // The new text has the same length, so the range (6, 4) now covers "Wald". Link and hit area
  // must be reused, because focus is tied to the hit area object and would be lost with a new one.
  a.label->SetText("Hallo Wald!!");
  a.Lege();
  EXPECT_EQ(a.label->VerweisVon(*link), verweis);
  EXPECT_EQ(Inhalt(*a.label), "Hallo [Wald]!!");
  ASSERT_EQ(a.label->Teil()->Verweisflaechen().size(), 1u);
  EXPECT_EQ(a.label->Teil()->Verweisflaechen()[0], flaeche);
  EXPECT_EQ(a.fenster.Eingabe().Fokus(), flaeche.get());

  // Besucht: die Farbe wechselt ohne Neubau.
  auto besucht = std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 128, 0, 128});
  a.label->SetVisitedLinkColor(besucht);
  // Read after the colour is set, so the comparison below covers the change to visited alone.
  const std::int32_t version = a.label->Teil()->Inhaltsversion();
  a.label->SetLinkVisited(true);
  EXPECT_TRUE(a.label->LinkVisited());
  EXPECT_EQ(a.label->Teil()->Linkfarbe(*verweis), besucht);
  EXPECT_EQ(a.label->Teil()->Inhaltsversion(), version);

  a.label->SetLinkBehavior(LinkBehavior::HoverUnderline);
  EXPECT_TRUE(verweis->VerhaltenGesetzt);
  EXPECT_EQ(verweis->Verhalten, LinkBehavior::HoverUnderline);
  // Disabling the link reaches the existing Hyperlink directly, without another layout pass.
  link->SetEnabled(false);
  EXPECT_FALSE(verweis->IsEnabled());
}

TEST(LinkLabel, LinkClicked) {
  Aufbau a;
  a.label->SetText("Hallo Welt!!");
  a.label->SetLinkArea({6, 4});
  a.Lege();
  std::string protokoll;
  a.label->AddLinkClicked([&](LinkLabel&, LinkLabel::LinkClickedEventArgs& e) {
    protokoll += "1";
    EXPECT_EQ(e.Button, 1);
    // The error ends the round: the second handler does not run, and the log stays at "1". The
    // click handlers of a Hyperlink behave differently and carry on after an error.
    throw base::FormatFehler("kaputt");
  });
  a.label->AddLinkClicked([&](LinkLabel&, LinkLabel::LinkClickedEventArgs&) { protokoll += "2"; });
  {
    Fehlersenke senke(true);
    const auto& r = a.label->Teil()->Verweisflaechen().at(0)->Trefferrechtecke().at(0);
    // The centre of the first hit rectangle, copied into plain numbers before any event is sent,
    // since handling an event may change the layout behind the reference r.
    const double x = r.X + r.Width / 2, y = r.Y + r.Height / 2;
    a.fenster.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, 1, ZeigerArt::Maus,
                                            ZeigerTasten::Links, ZeigerTasten::Links, ModifierKeys::None, 0,
                                            x, y, 0.5f));
    a.fenster.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, 1, ZeigerArt::Maus,
                                            ZeigerTasten::Keine, ZeigerTasten::Links, ModifierKeys::None, 0,
                                            x, y, 0.5f));
    EXPECT_EQ(protokoll, "1");
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  // A new sink that does not take the error, so the exception comes out of Melde to the caller.
  // The first sink has already ended with its block.
  Fehlersenke senke(false);
  EXPECT_EQ(Meldung([&] { a.label->Melde(a.label->Links()[0]); }), "kaputt");
  // Neither the click nor Melde marks the link as visited by itself.
  EXPECT_FALSE(a.label->LinkVisited());
  EXPECT_THROW(LinkLabel::LinkClickedEventArgs(nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui
