// Das Auswahlmodell: die Fälle der drei Modi als Tafel, Chargen mit netto Listen, Zurücknehmen,
// Verschieben und Bereinigen, und ein Vergleich mit einer schlichten Liste in Wahlreihenfolge über
// Zufallsfolgen jeder Operation, mit Element-Rückrufen, die zufällig werfen.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ui/controls/items/Auswahlmodell.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmschalt = ModifierKeys::Shift;
// 6 combines bit 2 and bit 4, which the random test below reads as strg and umschalt.
constexpr auto kBeide = static_cast<ModifierKeys>(6);
constexpr auto kOhne = ModifierKeys::None;

// Joins the values with single blanks in the given order, so a comparison of two results also
// checks the order of selection. An empty list gives an empty string.
std::string Werte(const std::vector<ObjektRef>& v) {
  std::string s;
  for (auto& o : v)
    s += (s.empty() ? "" : " ") + std::to_string(WertVon(o));
  return s;
}

// M reads Liste through its callbacks on every access, so a test changes the model's view by
// changing Liste. The callbacks and the handler hold this, so a Modell must stay where it was
// built. Abo is declared last and therefore goes first, before the Meldungen it writes to.
struct Modell {
  std::vector<ObjektRef> Liste = Zahlen(12);
  std::int32_t WirftBei = -1;  // der Rückruf wirft beim Lesen dieses Index
  Auswahlmodell M{[this] { return static_cast<std::int32_t>(Liste.size()); },
                  [this](std::int32_t i) {
                    if (i == WirftBei)
                      throw std::runtime_error("Element kaputt");
                    return Liste.at(static_cast<std::size_t>(i));
                  }};
  std::vector<std::string> Meldungen;
  // A report must arrive after its batch has closed. Its text puts the added values after the plus
  // and the removed ones after the minus, as in "+1 -0".
  base::Abonnement Abo = M.Geaendert().Abonniere([this](const Objektliste& neu, const Objektliste& weg) {
    EXPECT_FALSE(M.InCharge());
    Meldungen.push_back("+" + Werte(neu) + " -" + Werte(weg));
  });
  // An empty selection leaves a leading blank, which is why some expected texts begin with " |".
  std::string Stand() {
    return Werte(M.Gewaehlte()) + " | " + std::to_string(M.Aktuell()) + " " + std::to_string(M.Anker()) +
           " " + std::to_string(M.ZuletztGewaehlt());
  }
};

// The steps of a case run on one model, so each expected text builds on the steps before it and a
// new step in the middle shifts those that follow.
TEST(Auswahlmodell, FaelleDerModi) {
  struct Schritt {
    std::function<void(Auswahlmodell&)> tue;
    const char* stand;  // Auswahl | Aktuell Anker ZuletztGewaehlt
  };
  struct Fall {
    const char* name;
    SelectionMode modus;
    std::vector<Schritt> schritte;
  };
  // In the first case, 6 stays in front when Navigiere(9) with Shift selects 4 to 9 from anchor 4,
  // because a kept element holds its place and the rest are appended in ascending order. Navigiere
  // clamps, so 99 lands on 11 and -4 on 0, while Klicke(12) on a list of 12 changes nothing. A
  // range sets ZuletztGewaehlt to -1, and deselecting leaves it as it was.
  const std::vector<Fall> faelle = {
      {"Extended Bereiche",
       SelectionMode::Extended,
       {{[](auto& m) { m.Klicke(2, kOhne); }, "2 | 2 2 2"},
        {[](auto& m) { m.Klicke(5, kUmschalt); }, "2 3 4 5 | 5 2 -1"},
        {[](auto& m) { m.Klicke(8, kBeide); }, "2 3 4 5 6 7 8 | 8 2 -1"},
        {[](auto& m) { m.Klicke(4, kOhne); }, "4 | 4 4 4"},
        {[](auto& m) { m.Klicke(6, kStrg); }, "4 6 | 6 6 6"},
        {[](auto& m) { m.Klicke(4, kStrg); }, "6 | 4 4 6"},
        {[](auto& m) { m.Navigiere(9, kUmschalt); }, "6 4 5 7 8 9 | 9 4 -1"},
        {[](auto& m) { m.Navigiere(1, kStrg); }, "6 4 5 7 8 9 | 1 4 -1"},
        {[](auto& m) { m.Leertaste(kStrg); }, "6 4 5 7 8 9 1 | 1 1 1"},
        {[](auto& m) { m.Navigiere(99, kOhne); }, "11 | 11 11 11"},
        {[](auto& m) { m.AlleAuswaehlen(); }, "11 0 1 2 3 4 5 6 7 8 9 10 | 11 11 -1"},
        {[](auto& m) { m.SetModus(SelectionMode::Single); }, "11 | 11 11 -1"}}},
      {"Single",
       SelectionMode::Single,
       {{[](auto& m) { m.Klicke(3, kOhne); }, "3 | 3 3 3"},
        {[](auto& m) { m.Klicke(3, kStrg); }, " | 3 3 3"},
        {[](auto& m) { m.Klicke(5, kStrg); }, "5 | 5 5 5"},
        {[](auto& m) { m.Navigiere(-4, kUmschalt); }, "0 | 0 0 0"},
        {[](auto& m) { m.AlleAuswaehlen(); }, "0 | 0 0 0"},
        {[](auto& m) { m.Klicke(12, kOhne); }, "0 | 0 0 0"}}},
      {"Multiple",
       SelectionMode::Multiple,
       {{[](auto& m) { m.Klicke(3, kOhne); }, "3 | 3 3 3"},
        {[](auto& m) { m.Navigiere(6, kOhne); }, "3 | 6 6 3"},
        {[](auto& m) { m.Navigiere(7, kUmschalt); }, "3 | 7 6 3"},
        {[](auto& m) { m.Leertaste(kOhne); }, "3 7 | 7 7 7"},
        {[](auto& m) { m.Klicke(3, kOhne); }, "7 | 3 3 7"},
        {[](auto& m) { m.Leere(); }, " | 3 3 7"}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // A fresh model for each case keeps selection, anchor and list from leaking into the next one.
    Modell m;
    m.M.SetModus(f.modus);
    for (std::size_t i = 0; i < f.schritte.size(); ++i) {
      SCOPED_TRACE(i);
      f.schritte[i].tue(m.M);
      EXPECT_EQ(m.Stand(), f.schritte[i].stand);
    }
  }
}

TEST(Auswahlmodell, ChargenMeldenNettoUndNehmenZurueck) {
  // With false an exception from a callback reaches the caller, as the EXPECT_THROW checks need.
  // After Behandle(true) the same kind of failure in a click returns normally, and just the
  // unchanged state shows it.
  Fehlersenke senke(false);
  Modell m;
  m.M.SetModus(SelectionMode::Extended);
  m.M.Klicke(0, kOhne);
  m.Meldungen.clear();
  // Wählen und wieder abwählen meldet nichts; A ab und B an meldet einmal.
  m.M.Aktion([&] {
    m.M.Fuege(m.Liste[4]);
    m.M.Entferne(m.Liste[4]);
  });
  EXPECT_TRUE(m.Meldungen.empty());
  m.M.Aktion([&] {
    // Element 0 was selected before the batch and is not after it, while 1 is new. The detour of 0
    // in between cancels out, which leaves one report, "+1 -0".
    m.M.Entferne(m.Liste[0]);
    m.M.Fuege(m.Liste[1]);
    m.M.Fuege(m.Liste[0]);  // zurück an seinen alten Platz
    m.M.Entferne(m.Liste[0]);
  });
  EXPECT_EQ(m.Meldungen, std::vector<std::string>{"+1 -0"});
  // Ein werfender Rückruf mitten im Bereich lässt alles, wie es war, ohne Meldung.
  m.M.Klicke(2, kStrg);
  const std::string vorher = m.Stand();
  m.Meldungen.clear();
  // The selection is now 1 and 2 with anchor 2, so a click on 9 must read indices 2 to 9 and fails
  // on the way, at 6.
  m.WirftBei = 6;
  EXPECT_THROW(m.M.Klicke(9, kBeide), std::runtime_error);
  EXPECT_EQ(m.Stand(), vorher);
  EXPECT_TRUE(m.Meldungen.empty());
  senke.Behandle(true);
  m.M.Klicke(9, kUmschalt);
  EXPECT_EQ(m.Stand(), vorher);
  m.WirftBei = -1;
  // Wer mitten in einer Charge liest, verdichtet nicht: ein Zurücknehmen stellt die Reihenfolge her.
  senke.Behandle(false);
  const std::string reihenfolge = Werte(m.M.Gewaehlte());
  EXPECT_THROW(m.M.Aktion([&] {
    // The order before is "1 2". Removing 1 leaves one element, and the exception must bring 1
    // back in front of 2, not behind it.
    m.M.Entferne(m.M.Gewaehlte().front());
    EXPECT_EQ(m.M.Gewaehlte().size(), 1u);
    throw std::runtime_error("mitten drin");
  }),
               std::runtime_error);
  EXPECT_EQ(Werte(m.M.Gewaehlte()), reihenfolge);
  senke.Behandle(true);
  // Ein Handler, der die Auswahl ändert, beginnt eine zweite Charge mit eigener Meldung.
  bool einmal = true;
  auto abo = m.M.Geaendert().Abonniere([&](const Objektliste&, const Objektliste&) {
    // std::exchange yields the old value and stores false, so the handler adds element 11 on its
    // first call and does nothing when its own change is reported.
    if (std::exchange(einmal, false))
      m.M.Fuege(m.Liste[11]);
  });
  m.Meldungen.clear();
  m.M.Fuege(m.Liste[10]);
  EXPECT_EQ(m.Meldungen, (std::vector<std::string>{"+10 -", "+11 -"}));
  // Nach Single bleibt das zuerst gewählte.
  m.Meldungen.clear();
  m.M.SetModus(SelectionMode::Single);
  EXPECT_EQ(Werte(m.M.Gewaehlte()), "1");
  // The selection was 1, 2, 10, 11 in that order; 1 stays, so nothing is added and the other three
  // are reported as removed.
  EXPECT_EQ(m.Meldungen, std::vector<std::string>{"+ -2 10 11"});
  // The modes run from 0 to 2, so 3 must be refused and the mode left alone.
  EXPECT_THROW(m.M.SetModus(static_cast<SelectionMode>(3)), base::ArgumentBereichFehler);
  EXPECT_EQ(m.M.Modus(), SelectionMode::Single);
  // Fremde Threads, fehlende Rückrufe.
  std::string fremd;
  // The exception is caught inside the thread because one that escapes a std::thread ends the
  // process. The join comes before fremd is read, so the two threads never touch it at once.
  std::thread([&] {
    try {
      m.M.Leere();
    } catch (const std::exception& e) {
      fremd = e.what();
    }
  }).join();
  EXPECT_EQ(fremd, Auswahlmodell::kFremderThread);
  EXPECT_THROW(Auswahlmodell(nullptr, [](std::int32_t) { return ObjektRef(); }), base::ArgumentNullFehler);
  EXPECT_THROW(m.M.Bereinige(nullptr, nullptr), base::ArgumentNullFehler);
}

TEST(Auswahlmodell, VerschiebenUndBereinigen) {
  struct Fall {
    std::int32_t aktuell, index, delta, erwartet;
  };
  // A negative delta stands for removed rows, a positive one for inserted rows. Removing 5 to 7
  // moves 9 to 6, leaves 4 alone and sends the removed 6 to the row before the gap, 4. Inserting
  // two rows at 5 moves 5 to 7. Removing row 0 while it is current leaves no row before it, hence
  // -1.
  for (const auto& f :
       std::vector<Fall>{{6, 5, -3, 4}, {9, 5, -3, 6}, {4, 5, -3, 4}, {5, 5, 2, 7}, {0, 0, -1, -1}}) {
    Modell m;
    m.M.SetzeAktuell(f.aktuell);
    m.M.Verschiebe(f.index, f.delta);
    EXPECT_EQ(m.M.Aktuell(), f.erwartet) << f.aktuell << " " << f.index << " " << f.delta;
  }
  Modell m;
  m.M.SetModus(SelectionMode::Multiple);
  for (int i : {2, 5, 7})
    m.M.Klicke(i, kOhne);
  m.Liste.erase(m.Liste.begin() + 4, m.Liste.end());  // 5 und 7 sind weg
  m.Meldungen.clear();
  // Looks an element up by equality, the same rule the model uses for membership, and reads Liste
  // at the time of the call, so the later changes to Liste count.
  auto nochDa = [&](const ObjektRef& e) {
    return std::any_of(m.Liste.begin(), m.Liste.end(), [&](auto& x) { return GleicheObjekte(x, e); });
  };
  // Element 2 survives, so the replacement callback has no effect. Aktuell and Anker stood at 7
  // and move to the last remaining index, 3, while ZuletztGewaehlt becomes -1.
  m.M.Bereinige(nochDa, [] { return 0; });
  EXPECT_EQ(m.Stand(), "2 | 3 3 -1");
  EXPECT_EQ(m.Meldungen, std::vector<std::string>{"+ -5 7"});
  // Alles weg, der Ersatz zeigt auf 0 einer leeren Liste: nichts gewählt.
  m.Liste.clear();
  m.M.Bereinige(nochDa, [] { return 0; });
  EXPECT_EQ(m.Stand(), " | -1 -1 -1");
  // Ein Ersatz, wenn die Auswahl leer wurde.
  m.Liste = Zahlen(3);
  // The replacement selects index 1 and sets ZuletztGewaehlt, but Aktuell and Anker stay at -1.
  m.M.Bereinige(nochDa, [] { return 1; });
  EXPECT_EQ(m.Stand(), "1 | -1 -1 1");
}

// Die schlichte Form: eine Liste aus (Element, gewählt) in Wahlreihenfolge, linear durchsucht, am
// Ende einer Charge die abgewählten entfernt, bei einem Fehler der ganze Stand zurück.
struct Schlicht {
  // Kept apart from the mode and the element pointer so that the test can copy it before a step.
  // The bool lets a deselected element hold its place until Ende, so selecting it again within the
  // same step does not move it to the end.
  struct Stand {
    std::vector<std::pair<ObjektRef, bool>> liste;
    std::int32_t aktuell = -1, anker = -1, zuletzt = -1;
  } s;
  SelectionMode modus = SelectionMode::Single;
  const std::vector<ObjektRef>* elemente;

  std::int32_t N() const { return static_cast<std::int32_t>(elemente->size()); }
  const ObjektRef& E(std::int32_t i) const { return (*elemente)[static_cast<std::size_t>(i)]; }
  bool G(std::int32_t i) const { return i >= 0 && i < N(); }
  // The pointer leads into s.liste and holds just until the list next grows or shrinks.
  std::pair<ObjektRef, bool>* Finde(const ObjektRef& e) {
    for (auto& p : s.liste)
      if (GleicheObjekte(p.first, e))
        return &p;
    return nullptr;
  }
  bool Gewaehlt(const ObjektRef& e) {
    auto* p = Finde(e);
    return p && p->second;
  }
  std::int32_t Zahl() const {
    return static_cast<std::int32_t>(
        std::count_if(s.liste.begin(), s.liste.end(), [](auto& p) { return p.second; }));
  }
  // An element already in the list is marked where it stands; a new one goes to the end.
  void Nimm(const ObjektRef& e) {
    if (auto* p = Finde(e))
      p->second = true;
    else
      s.liste.emplace_back(e, true);
  }
  void Lass(const ObjektRef& e) {
    if (auto* p = Finde(e))
      p->second = false;
  }
  // Marks everything outside the new selection as deselected, then selects e if mit is set and the
  // range in ascending order. Marking instead of erasing keeps the places: with 6 and 4 selected,
  // the range 4 to 9 gives 6 4 5 7 8 9. A bis below von means no range, and e is not read when mit
  // is false.
  void Ersetze(const ObjektRef& e, std::int32_t von, std::int32_t bis, bool behalten, bool mit) {
    if (!behalten)
      for (auto& p : s.liste) {
        bool drin = mit && GleicheObjekte(p.first, e);
        for (std::int32_t i = von; i <= bis; ++i)
          drin = drin || GleicheObjekte(p.first, E(i));
        if (!drin)
          p.second = false;
      }
    if (mit)
      Nimm(e);
    for (std::int32_t i = von; i <= bis; ++i)
      Nimm(E(i));
  }
  void Setze(const ObjektRef& e, std::int32_t i) {
    s.zuletzt = i;
    // The range 0 to -1 is empty, so e alone remains selected.
    Ersetze(e, 0, -1, false, true);
  }
  // zuletzt changes when an element is selected, not when it is deselected.
  void Schalte(const ObjektRef& e, std::int32_t i) {
    if (Gewaehlt(e)) {
      Lass(e);
    } else {
      Nimm(e);
      s.zuletzt = i;
    }
  }
  // The anchor may lie on either side of the target, so the bounds are put in order first; a range
  // has no single last element, hence -1.
  void Bereich(std::int32_t a, std::int32_t b, bool behalten) {
    Ersetze(nullptr, std::min(a, b), std::max(a, b), behalten, false);
    s.zuletzt = -1;
  }
  std::vector<ObjektRef> Gewaehlte() const {
    std::vector<ObjektRef> v;
    for (auto& p : s.liste)
      if (p.second)
        v.push_back(p.first);
    return v;
  }
  // Runs once at the end of a mirrored step. Erasing earlier would lose the places that Nimm
  // relies on.
  void Ende() {
    std::erase_if(s.liste, [](auto& p) { return !p.second; });
  }
};

// std::set_difference needs sorted input, and the reports are compared as sets, without regard to
// their order.
std::vector<std::int32_t> Sortiert(const std::vector<ObjektRef>& v) {
  std::vector<std::int32_t> w;
  for (auto& o : v)
    w.push_back(WertVon(o));
  std::sort(w.begin(), w.end());
  return w;
}

TEST(Auswahlmodell, GleichtDerSchlichtenListe) {
  Fehlersenke senke(true);
  // The fixed seed makes each run produce the same sequence, so a failing Lauf and Schritt can be
  // reached again.
  std::mt19937 zufall(20260101);
  for (int lauf = 0; lauf < 40; ++lauf) {
    // Manche Elemente sind gleich: Mitgliedschaft nach Gleichheit.
    std::vector<ObjektRef> elemente;
    // Values are drawn from n + 3 possibilities for n places, so duplicates and unused values both
    // occur. With n = 1 the single value lies between 0 and 3.
    const int n = 1 + static_cast<int>(zufall() % 30);
    for (int i = 0; i < n; ++i)
      elemente.push_back(Z(static_cast<std::int32_t>(zufall() % (n + 3))));
    std::int32_t wirft = -1;
    bool geworfen = false;
    Auswahlmodell m([&] { return static_cast<std::int32_t>(elemente.size()); },
                    [&](std::int32_t i) {
                      if (i == wirft) {
                        // The sink takes the exception, so this flag is how the test learns that
                        // the step failed.
                        geworfen = true;
                        throw std::runtime_error("zufällig");
                      }
                      return elemente.at(static_cast<std::size_t>(i));
                    });
    Schlicht r;
    r.elemente = &elemente;
    std::vector<std::pair<std::vector<std::int32_t>, std::vector<std::int32_t>>> meldungen;
    auto abo = m.Geaendert().Abonniere([&](const Objektliste& neu, const Objektliste& weg) {
      meldungen.emplace_back(Sortiert(neu), Sortiert(weg));
    });
    for (int schritt = 0; schritt < 200; ++schritt) {
      // Gives -1 to n, one past the valid range on either side, so invalid indices are tried as
      // well.
      const std::int32_t i = static_cast<std::int32_t>(zufall() % (n + 2)) - 1;
      // Gives 0, 2, 4 or 6, that is neither key, Control, Shift or both.
      const auto tasten = static_cast<ModifierKeys>((zufall() % 4) * 2);
      const bool strg = (static_cast<int>(tasten) & 2) != 0, umschalt = (static_cast<int>(tasten) & 4) != 0;
      // About one step in five arms a failing index. The step may still succeed if it never reads
      // that index.
      wirft = zufall() % 5 == 0 ? static_cast<std::int32_t>(zufall() % n) : -1;
      geworfen = false;
      meldungen.clear();
      const auto vorher = r.s;
      const auto vorherMenge = Sortiert(r.Gewaehlte());
      const int art = static_cast<int>(zufall() % 9);
      switch (art) {
        case 0:
          m.Klicke(i, tasten);
          break;
        case 1:
          m.Navigiere(i, tasten);
          break;
        case 2:
          m.Leertaste(tasten);
          break;
        case 3:
          m.AlleAuswaehlen();
          break;
        case 4:
          m.SetModus(static_cast<SelectionMode>(zufall() % 3));
          break;
        case 5:
          m.Fuege(elemente[zufall() % n]);
          break;
        case 6:
          m.Leere();
          break;
        case 7:
          m.SetzeAnker(i);
          break;
        default:
          m.Waehle(elemente[zufall() % n], i);
          break;
      }
      // Dasselbe an der schlichten Liste, wenn nichts warf.
      if (!geworfen) {
        auto& s = r.s;
        switch (art) {
          case 0:
            if (r.G(i)) {
              // A range needs Extended mode, Shift and an anchor. Without an anchor a Shift click
              // counts as a plain click, or as a toggle if Control is held too.
              const bool bereich = r.modus == SelectionMode::Extended && umschalt && s.anker >= 0;
              if (r.modus == SelectionMode::Single)
                strg&& r.Gewaehlt(r.E(i)) ? r.Lass(r.E(i)) : r.Setze(r.E(i), i);
              else if (r.modus == SelectionMode::Multiple)
                r.Schalte(r.E(i), i);
              else if (bereich)
                r.Bereich(s.anker, i, strg);
              else
                strg ? r.Schalte(r.E(i), i) : r.Setze(r.E(i), i);
              // Moves with every valid click, while the anchor stays put for a range so that the
              // next Shift click starts from the same row.
              s.aktuell = i;
              if (!bereich)
                s.anker = i;
            }
            break;
          case 1: {
            const std::int32_t k = std::clamp(i, 0, n - 1);
            s.aktuell = k;
            // Moving selects the row in Single mode, in Extended mode without keys, and in
            // Extended mode with Shift alone when no anchor exists. Control alone in Extended mode
            // moves just aktuell.
            if (r.modus == SelectionMode::Single ||
                (r.modus == SelectionMode::Extended && !umschalt && !strg) ||
                (r.modus == SelectionMode::Extended && umschalt && s.anker < 0 && !strg)) {
              r.Setze(r.E(k), k);
              s.anker = k;
            } else if (r.modus == SelectionMode::Multiple && !umschalt) {
              s.anker = k;
            } else if (r.modus == SelectionMode::Extended && umschalt && s.anker >= 0) {
              // The anchor is left as it is, and Control keeps what was selected before.
              r.Bereich(s.anker, k, strg);
            }
            break;
          }
          case 2:
            if (r.G(s.aktuell)) {
              if (r.modus == SelectionMode::Multiple || (r.modus == SelectionMode::Extended && strg))
                r.Schalte(r.E(s.aktuell), s.aktuell);
              else
                r.Setze(r.E(s.aktuell), s.aktuell);
              s.anker = s.aktuell;
            }
            break;
          case 3:
            if (r.modus != SelectionMode::Single) {
              // behalten is true, so elements already selected keep their places and the others
              // follow in list order.
              r.Ersetze(nullptr, 0, n - 1, true, false);
              s.zuletzt = -1;
            }
            break;
          case 4:
            // The mode is taken from the model because the drawn number was not stored. If several
            // elements are selected, Single keeps the first one and sets zuletzt to -1.
            r.modus = m.Modus();
            if (r.modus == SelectionMode::Single && r.Zahl() > 1)
              r.Setze(r.Gewaehlte().front(), -1);
            break;
          case 5:
            // Fuege: das Element aus dem Modell zurückgelesen ist nicht nötig, die Menge zählt.
            break;
          case 6:
            for (auto& p : s.liste)
              p.second = false;
            break;
          case 7:
            s.anker = r.G(i) ? i : -1;
            break;
          default:
            break;
        }
        r.Ende();
      }
      if (art == 5 || art == 8) {
        // Fuege und Waehle nehmen ein Element von aussen: die schlichte Liste übernimmt den Stand.
        r.s.liste.clear();
        for (auto& e : m.Gewaehlte())
          r.s.liste.emplace_back(e, true);
        r.s.aktuell = m.Aktuell();
        r.s.anker = m.Anker();
        r.s.zuletzt = m.ZuletztGewaehlt();
        // Skips the comparison for these two operations; the adopted state is the starting point
        // of the next step.
        continue;
      }
      SCOPED_TRACE(::testing::Message() << "Lauf " << lauf << " Schritt " << schritt << " Art " << art);
      if (geworfen) {
        EXPECT_EQ(r.s.liste, vorher.liste);
      }
      const auto gewaehlt = r.Gewaehlte();
      // After a failed step r was not updated, so this comparison and the three below also prove
      // that the model returned to its earlier state.
      ASSERT_EQ(Werte(m.Gewaehlte()), Werte(gewaehlt));
      ASSERT_EQ(m.Aktuell(), r.s.aktuell);
      ASSERT_EQ(m.Anker(), r.s.anker);
      ASSERT_EQ(m.ZuletztGewaehlt(), r.s.zuletzt);
      // Eine Meldung je ändernder Charge mit den netto Listen.
      const auto nachher = Sortiert(gewaehlt);
      std::vector<std::int32_t> neu, weg;
      // neu holds what is selected now and was not before, weg the reverse. Both are empty after a
      // failed step or one without effect, and then no report may have come.
      std::set_difference(nachher.begin(), nachher.end(), vorherMenge.begin(), vorherMenge.end(),
                          std::back_inserter(neu));
      std::set_difference(vorherMenge.begin(), vorherMenge.end(), nachher.begin(), nachher.end(),
                          std::back_inserter(weg));
      if (neu.empty() && weg.empty()) {
        EXPECT_TRUE(meldungen.empty());
      } else {
        // ASSERT stops the test here when no report came, since the next lines read meldungen[0].
        ASSERT_EQ(meldungen.size(), 1u);
        EXPECT_EQ(meldungen[0].first, neu);
        EXPECT_EQ(meldungen[0].second, weg);
      }
    }
  }
}

}  // namespace
}  // namespace velmor::ui::test
