/*
 * Tests TextPuffer, a UTF-16 edit buffer with a selection, an undo log and a change callback,
 * largely by running it beside a simpler counterpart and comparing the two after each operation. A
 * model that keeps whole texts per undo step checks random edit scripts, a second TextPuffer fed
 * with the joined text checks edits made of several pieces, and a plain string function checks how
 * text moves inside the storage. The other tests pin exact results: which edits join into one
 * step, when old steps give way, where lengths are cut and what is zeroed. Lengths and positions
 * are counted in UTF-16 units throughout, so an emoji counts as two. The random tests use fixed
 * seeds.
 */
#include "ui/controls/text/TextPuffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "base/Zufallsfolge.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/controls/text/tests/GeraderPuffer.h"

namespace velmor::ui {
namespace {

using Art = TextPuffer::Schrittart;

// Das Vorbild: der Text als Zeichenkette und je Schritt der ganze Text vor und nach ihm.
struct Modell {
  // Undo and redo in the model just assign vorher or nachher. The fields index, eingefuegt and
  // rueckwaerts serve the joining rule in Aendere alone: where the step starts, how many units it
  // inserted, and in which direction it deleted.
  struct Schritt {
    std::u16string vorher, nachher;
    int ankerVorher, caretVorher, caretNachher;
    Art art;
    int index, eingefuegt;
    bool rueckwaerts;
  };
  std::u16string text;
  int anker = 0, caret = 0;
  std::vector<Schritt> verlauf;
  // Number of steps currently applied. verlauf[stand - 1] is the next one to undo, verlauf[stand]
  // the next one to redo, and stand == verlauf.size() means nothing can be redone.
  int stand = 0;
  // True while the next edit may still join the last step. A new typing or deletion step sets it;
  // selecting, undoing and redoing clear it.
  bool fortsetzbar = false;
  int grenze = 100;

  // Clamps first, then steps back by one if the position falls between the two halves of a
  // surrogate pair. In "ab", emoji, "c" the pair takes units 2 and 3, so 3 becomes 2, while 99
  // becomes 5.
  int Ausgerichtet(int i) const {
    i = std::clamp(i, 0, int(text.size()));
    if (i > 0 && i < int(text.size()) && text[i] >= 0xDC00 && text[i] <= 0xDFFF && text[i - 1] >= 0xD800 &&
        text[i - 1] <= 0xDBFF)
      --i;
    return i;
  }
  // Clears fortsetzbar even when the selection stays as it was, so putting the cursor back at the
  // same place also ends a run of typing.
  void Waehle(int a, int c) {
    anker = Ausgerichtet(a);
    caret = Ausgerichtet(c);
    fortsetzbar = false;
  }
  // Replaces the half-open range [s, e) and expects 0 <= s <= e <= text.size(). The text, anchor
  // and caret are overwritten last, because a new step still has to record their old values.
  void Aendere(int s, int e, const std::u16string& neu, Art art, bool rw) {
    std::u16string danach = text.substr(0, s) + neu + text.substr(e);
    // With a limit of 0 the edit takes place but leaves no step behind.
    if (grenze > 0) {
      // Undone steps are cut off before the new edit is logged; otherwise a redo would later bring
      // back a text that does not follow from the present one.
      verlauf.resize(stand);
      bool verbunden = false;
      if (fortsetzbar && !verlauf.empty() && verlauf.back().art == art) {
        auto& l = verlauf.back();
        // Typing joins if it removes nothing and begins exactly where the step's inserted text
        // ends. A step with index 0 and eingefuegt 2 takes the next character at position 2, and
        // nowhere else.
        if (art == Art::Eingabe && s == e && s == l.index + l.eingefuegt) {
          l.eingefuegt += int(neu.size());
          verbunden = true;
        } else if (art == Art::Loeschung && neu.empty() && l.eingefuegt == 0 && l.rueckwaerts == rw &&
                   (rw ? e == l.index : s == l.index)) {
          // Backspace moves the start of the step to the left: three times from the end of
          // "abcdef" gives index 5, 4, 3. Forward deletion keeps hitting the same position, so
          // index stays put. A change of direction starts a new step.
          l.index = s;
          verbunden = true;
        }
        if (verbunden) {
          // vorher and the old selection stay untouched, so one undo goes back over the entire
          // joined run.
          l.nachher = danach;
          l.caretNachher = l.index + l.eingefuegt;
        }
      }
      if (!verbunden) {
        verlauf.push_back({text, danach, anker, caret, s + int(neu.size()), art, s, int(neu.size()), rw});
        // Drops from the front, so the oldest steps go and the new one always stays.
        if (int(verlauf.size()) > grenze)
          verlauf.erase(verlauf.begin(), verlauf.end() - grenze);
        stand = int(verlauf.size());
        // Ersetzung and Komposition steps close themselves at once: whatever is typed after them
        // begins a new step.
        fortsetzbar = art == Art::Eingabe || art == Art::Loeschung;
      }
    }
    text = danach;
    anker = caret = s + int(neu.size());
  }
  // Inserting nothing over an empty selection is no change: it returns false, logs nothing and
  // leaves fortsetzbar as it was.
  bool Ersetze(const std::u16string& neu, Art art) {
    if (neu.empty() && anker == caret)
      return false;
    Aendere(std::min(anker, caret), std::max(anker, caret), neu, art, false);
    return true;
  }
  // A selection is removed as an Ersetzung, so that neither earlier nor later single deletions
  // join it. Without one, the target comes from Wortgrenzen, and the range between target and
  // caret goes.
  bool Loesche(bool rueckwaerts, bool wortweise) {
    if (anker != caret)
      return Ersetze(u"", Art::Ersetzung);
    const int ziel = rueckwaerts ? (wortweise ? Wortgrenzen::VorigesWort(text, caret)
                                              : Wortgrenzen::VorigeGrenze(text, caret))
                                 : (wortweise ? Wortgrenzen::NaechstesWort(text, caret)
                                              : Wortgrenzen::NaechsteGrenze(text, caret));
    // At the edge of the text there is nothing to delete, so no step is made and a joinable step
    // stays joinable.
    if (ziel == caret)
      return false;
    Aendere(std::min(ziel, caret), std::max(ziel, caret), u"", Art::Loeschung, rueckwaerts);
    return true;
  }
  // Brings back the selection from before the step, not merely a caret, so text that was selected
  // and overwritten is selected again.
  bool Rueckgaengig() {
    if (stand == 0)
      return false;
    const auto& s = verlauf[--stand];
    text = s.vorher;
    anker = s.ankerVorher;
    caret = s.caretVorher;
    fortsetzbar = false;
    return true;
  }
  // Redo, unlike undo, ends with a collapsed selection behind the inserted text.
  bool Wiederholen() {
    if (stand == int(verlauf.size()))
      return false;
    const auto& s = verlauf[stand++];
    text = s.nachher;
    anker = caret = s.caretNachher;
    fortsetzbar = false;
    return true;
  }
  // If the steps fit the new limit, nothing changes and even undone steps survive. Otherwise these
  // go first, then the oldest. With six steps, one of them undone, and a limit of 2, the list
  // shrinks to 5, weg becomes 3, and 2 steps with stand 2 remain.
  void SetzeGrenze(int g) {
    grenze = std::clamp(g, 0, 10000);
    if (int(verlauf.size()) <= grenze)
      return;
    verlauf.resize(stand);
    if (int(verlauf.size()) > grenze) {
      const int weg = int(verlauf.size()) - grenze;
      verlauf.erase(verlauf.begin(), verlauf.begin() + weg);
      stand = std::max(0, stand - weg);
      fortsetzbar = false;
    }
  }
};

// Vor und hinter dem Text ist der Speicher leer.
bool AussenGenullt(const TextPuffer& p) {
  const std::u16string_view feld = p.Speicherfeld();
  const std::size_t a = p.Speicheranfang(), e = a + static_cast<std::size_t>(p.Laenge());
  const auto null = [](char16_t c) { return c == 0; };
  // The bounds check comes first, so the iterators built from a and e stay inside the field. The
  // pointer comparison ties Text() to the place that Speicheranfang reports.
  return e <= feld.size() && p.Text().data() == feld.data() + a &&
         std::all_of(feld.begin(), feld.begin() + static_cast<std::ptrdiff_t>(a), null) &&
         std::all_of(feld.begin() + static_cast<std::ptrdiff_t>(e), feld.end(), null);
}

// Joins one to eight pieces, since the top three bits give 0 to 7 and the loop includes n.
// Combining marks, a surrogate pair and three kinds of line end make character boundaries differ
// from unit boundaries.
std::u16string Stueck(base::Zufallsfolge& z) {
  static const std::u16string bausteine[] = {u"a",  u"b",       u"xy",         u" ",
                                             u"  ", u".",       u"\n",         u"\r\n",
                                             u"\r", u"e\u0301", u"\U0001F600", u"\u0915\u094D\u0937",
                                             u"_1"};
  std::u16string s;
  const int n = int(z.Naechste() >> 61);
  for (int i = 0; i <= n; ++i)
    s += bausteine[(z.Naechste() >> 33) % std::size(bausteine)];
  return s;
}

// Each random choice drives the buffer and the model alike; ist and soll hold their return values.
// The state is compared after every step, so a failure shows at the operation that caused it, with
// its seed.
TEST(TextPuffer, WieDasVorbildUnterZufaelligenSkripten) {
  for (std::uint64_t saat = 1; saat <= 40; ++saat) {
    base::Zufallsfolge z(saat);
    TextPuffer puffer;
    Modell modell;
    // Every fourth seed starts with a small limit: seed 4 gives 4, seed 8 gives 1, seed 28 gives
    // 0. The other seeds begin with the default of both sides, so those defaults have to agree.
    if (saat % 4 == 0) {
      puffer.SetzeRueckgaengigGrenze(int(saat % 7));
      modell.SetzeGrenze(int(saat % 7));
    }
    for (int schritt = 0; schritt < 1500; ++schritt) {
      const auto wahl = (z.Naechste() >> 40) % 100;
      bool ist = true, soll = true;
      if (wahl < 35) {
        // The literal has seven characters before its terminator, and modulo 7 therefore never
        // picks the terminator.
        const std::u16string t(1, u"abc d.\n"[(z.Naechste() >> 40) % 7]);
        ist = puffer.Ersetze(t, Art::Eingabe);
        soll = modell.Ersetze(t, Art::Eingabe);
      } else if (wahl < 45) {
        // One time in four the text is empty. With a selection that is a deletion, without one
        // both sides must return false.
        const auto t = (z.Naechste() >> 62) == 0 ? std::u16string() : Stueck(z);
        const auto art = (z.Naechste() >> 63) ? Art::Ersetzung : Art::Komposition;
        ist = puffer.Ersetze(t, art);
        soll = modell.Ersetze(t, art);
      } else if (wahl < 65) {
        const bool rw = (z.Naechste() >> 63) != 0, ww = (z.Naechste() >> 61) == 0;
        ist = rw ? puffer.LoescheRueckwaerts(ww) : puffer.LoescheVorwaerts(ww);
        soll = modell.Loesche(rw, ww);
      } else if (wahl < 77) {
        // Positions run from -1 to one past the end of the text, so that clamping is exercised on
        // both sides. In three of four cases c equals a and gives a plain caret.
        const int n = int(modell.text.size()) + 3;
        const int a = int((z.Naechste() >> 33) % n) - 1,
                  c = (z.Naechste() >> 62) ? a : int((z.Naechste() >> 33) % n) - 1;
        // The comma operator moves the model first and then yields its caret, which must match the
        // aligned caret that the buffer returns. soll stays true here.
        ist = puffer.Waehle(a, c) == (modell.Waehle(a, c), modell.caret);
      } else if (wahl < 89) {
        ist = puffer.Rueckgaengig();
        soll = modell.Rueckgaengig();
      } else if (wahl < 98) {
        ist = puffer.Wiederholen();
        soll = modell.Wiederholen();
      } else {
        // Limits from 0 to 11 change in mid-script, so steps get dropped while some are undone,
        // and logging stops and starts again.
        const int g = int((z.Naechste() >> 33) % 12);
        puffer.SetzeRueckgaengigGrenze(g);
        modell.SetzeGrenze(g);
      }
      ASSERT_EQ(ist, soll) << "Saat " << saat << ", Schritt " << schritt;
      ASSERT_EQ(puffer.Text(), modell.text) << "Saat " << saat << ", Schritt " << schritt;
      ASSERT_EQ(puffer.Anker(), modell.anker) << "Saat " << saat << ", Schritt " << schritt;
      ASSERT_EQ(puffer.Caret(), modell.caret) << "Saat " << saat << ", Schritt " << schritt;
      ASSERT_EQ(puffer.Stand(), modell.stand) << "Saat " << saat << ", Schritt " << schritt;
      ASSERT_EQ(puffer.SchrittAnzahl(), int(modell.verlauf.size())) << "Saat " << saat;
      ASSERT_EQ(puffer.Fortsetzbar(), modell.fortsetzbar) << "Saat " << saat << ", Schritt " << schritt;
    }
  }
}

// Befehle als Buchstaben: t Zeichen tippen, b Rücktaste, d Entf, w Cursor neu setzen (ans Ende),
// e Einfügen (Ersetzung), u Rückgängig.
TEST(TextPuffer, VerbindenAlsTabelle) {
  // schritte is the number of steps after all commands, and nachEinemRueckgaengig is the text
  // after one further undo.
  struct Fall {
    std::u16string anfang;
    int caret;
    std::string befehle;
    int schritte;
    std::u16string nachEinemRueckgaengig;
  };
  // Two rows traced: "bd" at 3 in "abcdef" removes c backwards and then d forwards, which makes
  // two steps, and one undo gives "abdef". In "tub" the undone t is cut off when b deletes the c,
  // so a single step remains and its undo gives "abc".
  const Fall faelle[] = {
      {u"", 0, "ttt", 1, u""},
      {u"", 0, "ttwt", 2, u"tt"},
      {u"abcdef", 6, "bbb", 1, u"abcdef"},
      {u"abcdef", 3, "bd", 2, u"abdef"},
      {u"abcdef", 3, "ddd", 1, u"abcdef"},
      {u"abc", 3, "ete", 3, u"abcEt"},
      {u"abc", 3, "tbt", 3, u"abc"},
      {u"abc", 3, "tub", 1, u"abc"},
  };
  for (const auto& f : faelle) {
    TextPuffer p(f.anfang);
    p.Waehle(f.caret, f.caret);
    for (char b : f.befehle) {
      switch (b) {
        case 't':
          p.Ersetze(u"t", Art::Eingabe);
          break;
        case 'b':
          p.LoescheRueckwaerts(false);
          break;
        case 'd':
          p.LoescheVorwaerts(false);
          break;
        case 'w':
          p.Waehle(p.Laenge(), p.Laenge());
          break;
        case 'e':
          p.Ersetze(u"E", Art::Ersetzung);
          break;
        case 'u':
          p.Rueckgaengig();
          break;
      }
    }
    EXPECT_EQ(p.SchrittAnzahl(), f.schritte) << f.befehle;
    p.Rueckgaengig();
    EXPECT_EQ(p.Text(), f.nachEinemRueckgaengig) << f.befehle;
  }
}

TEST(TextPuffer, TippenRueckgaengigWiederholen) {
  TextPuffer p(u"xy");
  p.Waehle(0, 2);
  p.Ersetze(u"a", Art::Eingabe);
  p.Ersetze(u"b", Art::Eingabe);
  p.Ersetze(u"c", Art::Eingabe);
  ASSERT_EQ(p.SchrittAnzahl(), 1);  // die Ersetzung der Auswahl beginnt den Schritt, b und c folgen ihm
  ASSERT_TRUE(p.Rueckgaengig());
  EXPECT_EQ(p.Text(), u"xy");
  EXPECT_EQ(p.Anker(), 0);
  EXPECT_EQ(p.Caret(), 2);
  ASSERT_TRUE(p.Wiederholen());
  EXPECT_EQ(p.Text(), u"abc");
  EXPECT_EQ(p.Caret(), 3);
  // Drei Rücktasten: ein Schritt, der entfernte Text in Textreihenfolge.
  p.LoescheRueckwaerts(false);
  p.LoescheRueckwaerts(false);
  p.LoescheRueckwaerts(false);
  ASSERT_EQ(p.SchrittAnzahl(), 2);
  // The step does not own its removed text but points into the shared VorratText by start and
  // length. The backspaces removed c, b, a in turn, so each earlier character has to end up in
  // front of those already stored.
  const auto& s = p.SchrittBei(1);
  EXPECT_EQ(p.VorratText().substr(std::size_t(s.EntferntAb), std::size_t(s.EntferntLaenge)), u"abc");
  p.Rueckgaengig();
  EXPECT_EQ(p.Text(), u"abc");
  EXPECT_EQ(p.Caret(), 3);
  p.Ersetze(u"!", Art::Eingabe);  // beendet das Wiederholen
  EXPECT_FALSE(p.Wiederholen());
}

TEST(TextPuffer, SchrittGrenzen) {
  TextPuffer p;
  p.SetzeRueckgaengigGrenze(3);
  for (int i = 0; i < 5; ++i) {
    // Selecting ends the joining. Without this line the five characters would form a single step
    // and the limit of 3 would never be reached.
    p.Waehle(p.Laenge(), p.Laenge());
    p.Ersetze(std::u16string(1, char16_t(u'a' + i)), Art::Eingabe);
  }
  EXPECT_EQ(p.SchrittAnzahl(), 3);
  while (p.Rueckgaengig()) {
  }
  // The steps for a and b were dropped, so undoing c, d and e is as far back as it goes.
  EXPECT_EQ(p.Text(), u"ab");

  TextPuffer q;
  // Ersetzung steps do not join, so this makes six of them.
  for (int i = 0; i < 6; ++i)
    q.Ersetze(u"x", Art::Ersetzung);
  q.Rueckgaengig();
  ASSERT_EQ(q.Stand(), 5);
  // The undone sixth step goes first and then the three oldest of the remaining five, which leaves
  // two applied steps and nothing to redo.
  q.SetzeRueckgaengigGrenze(2);
  EXPECT_EQ(q.SchrittAnzahl(), 2);
  EXPECT_EQ(q.Stand(), 2);
  EXPECT_FALSE(q.Wiederholen());

  // The limit is clamped to 0 to 10000. At 0 the existing steps vanish, and later edits still
  // succeed but cannot be undone.
  q.SetzeRueckgaengigGrenze(10001);
  EXPECT_EQ(q.RueckgaengigGrenze(), 10000);
  q.SetzeRueckgaengigGrenze(-5);
  EXPECT_EQ(q.RueckgaengigGrenze(), 0);
  EXPECT_EQ(q.SchrittAnzahl(), 0);
  EXPECT_TRUE(q.Ersetze(u"z", Art::Eingabe));
  EXPECT_EQ(q.Text(), u"xxxxxz");
  EXPECT_FALSE(q.Rueckgaengig());
}

TEST(TextPuffer, VorratGrenzen) {
  // Capacity of the shared undo store, in units. The cases below lie exactly at this size, one
  // above it and one below it.
  const int g = TextPuffer::kVorratGrenze;
  TextPuffer p;
  p.Ersetze(u"a", Art::Ersetzung);
  // Genau so groß wie der Vorrat: protokolliert, der alte Schritt muss weichen.
  p.Ersetze(std::u16string(std::size_t(g), u'x'), Art::Ersetzung);
  EXPECT_EQ(p.SchrittAnzahl(), 1);
  EXPECT_EQ(p.VorratLaenge(), g);
  // Eine Einheit mehr (die Auswahl ist leer): der Schritt bekommt ein eigenes Feld, der davor bleibt.
  TextPuffer q(u"ab");
  // The text grows from "ab" by 1 and then by g + 1 units, hence g + 4. The shared store keeps the
  // single c, and LagerLaenge counts the big step's own field.
  q.Waehle(2, 2);
  q.Ersetze(u"c", Art::Ersetzung);
  q.Ersetze(std::u16string(std::size_t(g) + 1, u'y'), Art::Ersetzung);
  EXPECT_EQ(q.SchrittAnzahl(), 2);
  EXPECT_TRUE(q.SchrittBei(1).Ausgelagert);
  EXPECT_EQ(q.VorratLaenge(), 1);
  EXPECT_EQ(q.LagerLaenge(), g + 1);
  EXPECT_EQ(q.Laenge(), g + 4);
  EXPECT_TRUE(q.Rueckgaengig());
  EXPECT_EQ(q.Text(), u"abc");
  // Tippen verbindet nur, solange der Vorrat reicht.
  TextPuffer r;
  // g - 1 units plus one fill the store exactly, so both belong to one step. The next character no
  // longer fits and starts a new step. The step count is 1 both times; VorratLaenge 1 is what
  // reveals the change, and the undo takes back just that one character.
  r.Ersetze(std::u16string(std::size_t(g) - 1, u'z'), Art::Eingabe);
  r.Ersetze(u"1", Art::Eingabe);
  EXPECT_EQ(r.SchrittAnzahl(), 1);
  r.Ersetze(u"2", Art::Eingabe);
  EXPECT_EQ(r.SchrittAnzahl(), 1);  // neuer Schritt, der alte ist gewichen
  EXPECT_EQ(r.VorratLaenge(), 1);
  r.Rueckgaengig();
  EXPECT_EQ(r.Laenge(), g);
}

// Grosse Ersetzungen (entfernt und eingefügt zusammen über dem Vorrat) lassen die Schritte davor
// stehen und sind selbst umkehrbar: Rückgängig und Wiederholen geben Schritt für Schritt genau die
// Texte und Auswahlen zurück. Ein getipptes Zeichen danach wächst nicht in den grossen Schritt hinein.
TEST(TextPuffer, GrosseErsetzungBehaeltDasProtokoll) {
  const auto g = static_cast<std::size_t>(TextPuffer::kVorratGrenze);
  TextPuffer p(u"ab");
  struct Stand {
    std::u16string Text;
    int Anker, Caret;
  };
  // staende[k] is the state after k steps and staende[0] the one before the first, so the loops
  // below can use the step count as an index.
  std::vector<Stand> staende;
  const auto merke = [&] { staende.push_back({p.ToString(), p.Anker(), p.Caret()}); };
  merke();
  p.Waehle(2, 2);
  p.Ersetze(u"c", Art::Eingabe);
  merke();
  p.Waehle(0, 1);
  p.Ersetze(u"X", Art::Ersetzung);
  merke();
  // The single Q in the middle makes a shifted or wrongly ordered copy visible, which a run of
  // equal letters would hide.
  std::u16string gross(g + 1, u'y');
  gross[g / 2] = u'Q';
  p.Waehle(3, 3);
  p.Ersetze(gross, Art::Eingabe);  // nur eingefügt
  merke();
  p.Ersetze(u"w", Art::Eingabe);  // ein eigener Schritt hinter dem grossen
  merke();
  // Selects all but the first and last unit. The text has g + 5 units here, so g + 3 are removed
  // and one is inserted: g + 4 units for this step, which is too many for the shared store.
  p.Waehle(1, p.Laenge() - 1);
  p.Ersetze(u"z", Art::Ersetzung);  // nur entfernt
  merke();
  p.Waehle(0, p.Laenge());
  // Removes the three units "Xzw" and inserts g + 2, which makes g + 5 units in a field of its
  // own.
  p.Ersetze(gross + u"q", Art::Ersetzung);  // beides
  merke();
  ASSERT_EQ(p.SchrittAnzahl(), 6);
  EXPECT_TRUE(p.SchrittBei(2).Ausgelagert && p.SchrittBei(4).Ausgelagert && p.SchrittBei(5).Ausgelagert);
  EXPECT_FALSE(p.SchrittBei(3).Ausgelagert);
  EXPECT_LE(p.VorratLaenge(), TextPuffer::kVorratGrenze);
  // Seven states were recorded, so k runs from 5 down to 0 and the loop undoes all six steps.
  for (std::size_t k = staende.size() - 1; k-- > 0;) {
    ASSERT_TRUE(p.Rueckgaengig()) << k;
    // Comparing inside EXPECT_TRUE keeps a failure from printing both huge texts.
    EXPECT_TRUE(p.Text() == staende[k].Text) << k;
  }
  EXPECT_FALSE(p.Rueckgaengig());
  // staende[0] was recorded before Waehle(2, 2). The first step remembers the caret it started
  // from, so 2 is expected here.
  EXPECT_EQ(p.Caret(), 2);
  for (std::size_t k = 1; k < staende.size(); ++k) {
    ASSERT_TRUE(p.Wiederholen()) << k;
    EXPECT_TRUE(p.Text() == staende[k].Text) << k;
    EXPECT_EQ(p.Caret(), staende[k].Caret) << k;
  }
  EXPECT_FALSE(p.Wiederholen());
  // Rückgängig stellt auch die Auswahl davor her.
  p.Rueckgaengig();
  EXPECT_EQ(p.Anker(), 0);
  EXPECT_EQ(p.Caret(), static_cast<int>(staende[5].Text.size()));
  // Eine neue Änderung verwirft den ausgelagerten Wiederholschritt samt Feld.
  p.Ersetze(u"n", Art::Ersetzung);
  EXPECT_EQ(p.SchrittAnzahl(), 6);
  // The undone step's g + 5 units are gone. What remains are the two older big steps, g + 1 and g
  // + 4.
  EXPECT_EQ(p.LagerLaenge(), static_cast<long long>(2 * g + 5));
  // Die Grenze der Felder: die ältesten Schritte weichen, bis der neue passt.
  TextPuffer r(u"a");
  r.Waehle(1, 1);
  r.Ersetze(u"b", Art::Eingabe);
  // Three quarters of the greatest text length: one such text fits, but the second replacement
  // removes n + 2 units and inserts n, so it needs 2n + 2 units alone. Together with the n units
  // of the step before, that is too much, and the older steps give way.
  const std::size_t n = TextPuffer::kHoechstLaenge / 4 * 3;
  r.Ersetze(std::u16string(n, u'c'), Art::Ersetzung);
  r.Waehle(0, r.Laenge());
  r.Ersetze(std::u16string(n, u'd'), Art::Ersetzung);
  EXPECT_EQ(r.SchrittAnzahl(), 1);
  EXPECT_EQ(r.LagerLaenge(), static_cast<long long>(2 * n + 2));
  EXPECT_LE(r.LagerLaenge(), TextPuffer::kLagerGrenze);
  EXPECT_TRUE(r.Rueckgaengig());
  EXPECT_TRUE(r.Text() == u"ab" + std::u16string(n, u'c'));
  EXPECT_FALSE(r.Rueckgaengig());
}

TEST(TextPuffer, LaengenGrenzenUndAusrichtung) {
  TextPuffer p(u"abcd");
  p.SetzeMaxLaenge(5);
  p.Waehle(4, 4);
  // One unit is free, but e and its combining accent take two and are not separated, so nothing
  // goes in and the call returns false. Of "ef" the e fits and is inserted alone.
  EXPECT_FALSE(p.Ersetze(u"e\u0301", Art::Eingabe));
  EXPECT_TRUE(p.Ersetze(u"ef", Art::Eingabe));
  EXPECT_EQ(p.Text(), u"abcde");
  p.Waehle(1, 3);
  // The selected two units count as free room: 5 - 2 = 3 units remain, so X and Y fit under the
  // limit of 5 and Z is cut off.
  EXPECT_TRUE(p.Ersetze(u"XYZ", Art::Ersetzung));
  EXPECT_EQ(p.Text(), u"aXYde");  // Platz für zwei Einheiten

  TextPuffer s(u"ab\U0001F600c");
  EXPECT_EQ(s.Waehle(3, 3), 2);
  EXPECT_EQ(s.Anker(), 2);
  EXPECT_EQ(s.Waehle(-7, 99), 5);
  EXPECT_EQ(s.Anker(), 0);
  // The end is raised to the start when it lies before it, so the range is empty and this is a
  // pure insertion at 2. The caret ends behind it at 4, and no step is logged.
  EXPECT_EQ(s.ErsetzeOhneProtokoll(3, 1, u"__"), 2);  // 3 wird 2, das Ende davor wird 2
  EXPECT_EQ(s.Text(), u"ab__\U0001F600c");
  EXPECT_EQ(s.Caret(), 4);
  EXPECT_EQ(s.SchrittAnzahl(), 0);

  // The line ends before \r, at 1. A position between \r and \n counts as the start of a line,
  // hence 2 for 2. Positions outside the text are clamped: -3 acts like 0, 99 like 4.
  TextPuffer z(u"a\r\nb");
  EXPECT_EQ(z.ZeilenEnde(0), 1);
  EXPECT_EQ(z.ZeilenAnfang(3), 3);
  EXPECT_EQ(z.ZeilenAnfang(2), 2);
  EXPECT_EQ(z.ZeilenEnde(-3), 1);
  EXPECT_EQ(z.ZeilenAnfang(99), 3);
}

TEST(TextPuffer, HarteGrenzeBeimSetzen) {
  const std::size_t h = TextPuffer::kHoechstLaenge;
  std::u16string gross(h + 1, u'a');
  TextPuffer p;
  p.Ersetze(u"x", Art::Eingabe);
  p.SetzeText(gross);
  EXPECT_EQ(p.Laenge(), int(h));
  EXPECT_EQ(p.SchrittAnzahl(), 0);
  // Places a surrogate pair across the limit. Cutting at h would keep half of it, so the text ends
  // one unit earlier, and exactly one more unit can be typed afterwards.
  gross[h - 1] = 0xD83D;
  gross[h] = 0xDE00;
  p.SetzeText(gross);
  EXPECT_EQ(p.Laenge(), int(h) - 1);
  // Voll: nichts passt mehr hinein, auch nicht über MaxLaenge 0.
  p.Waehle(0, 0);
  EXPECT_TRUE(p.Ersetze(u"b", Art::Eingabe));
  EXPECT_FALSE(p.Ersetze(u"c", Art::Eingabe));
  EXPECT_EQ(p.Laenge(), int(h));
}

TEST(TextPuffer, RueckrufUndVersion) {
  TextPuffer p(u"abc");
  std::vector<std::array<int, 5>> meldungen;
  // Each message holds the start, the removed length and the inserted length, plus the selection
  // as it stands during the call.
  p.SetzeBeiAenderung([&](int i, int e, int n) { meldungen.push_back({i, e, n, p.Anker(), p.Caret()}); });
  const auto v = p.Version();
  p.Waehle(1, 2);
  EXPECT_EQ(p.Version(), v);
  p.Ersetze(u"XY", Art::Ersetzung);
  p.Rueckgaengig();
  p.Wiederholen();
  p.SetzeText(u"q");
  p.Leere();
  // Two edit directions of one step, one redo, SetzeText and Leere each raise the version by one;
  // Waehle did not raise it.
  EXPECT_EQ(p.Version(), v + 5);
  // Replacing "b" by "XY" reports {1, 1, 2}, its undo swaps the lengths to {1, 2, 1}, and the redo
  // repeats the first message. SetzeText reports the old text "aXYc" as 4 removed units.
  const std::vector<std::array<int, 5>> erwartet = {
      {1, 1, 2, 1, 2}, {1, 2, 1, 3, 3}, {1, 1, 2, 1, 2}, {0, 4, 1, 0, 0}, {0, 1, 0, 0, 0}};
  // Der Rückruf einer Bearbeitung sieht noch die alte Auswahl; SetzeText setzt sie vorher auf 0.
  EXPECT_EQ(meldungen, erwartet);
}

// Freigegebener, verkürzter oder verworfener Speicher liest sich als Nullen.
std::vector<std::size_t>* gFreigaben = nullptr;
// Notes 0 for a block that holds nothing but zeros and 1 for any other. As a plain function it has
// no captures, so the list is reached through gFreigaben.
void Probe(const char16_t* daten, std::size_t anzahl) {
  if (gFreigaben)
    gFreigaben->push_back(std::count(daten, daten + anzahl, u'\0') == std::ptrdiff_t(anzahl) ? 0 : 1);
}

TEST(TextPuffer, SpeicherWirdGenullt) {
  std::vector<std::size_t> freigaben;
  // Both are set before the buffer exists and reset after its scope closes, so that blocks
  // released by its destructor are counted too, and no later test writes into this local list.
  gFreigaben = &freigaben;
  TextPuffer::Freigabeprobe = Probe;
  {
    TextPuffer p(u"geheim");
    p.Waehle(6, 6);
    for (int i = 0; i < 200; ++i)
      p.Ersetze(u"passwort", Art::Eingabe);  // Speicher und Vorrat wachsen mehrmals
    // Der eigene Text eingefügt: über eine Kopie, auch wenn der Speicher dabei wächst.
    const std::u16string vorher = p.ToString();
    // p.Text() is a view into the very storage being edited. Growing or shifting it before the
    // text is copied would change the source underway; the doubled text shows that this does not
    // happen.
    p.Ersetze(p.Text(), Art::Ersetzung);
    EXPECT_EQ(p.Text(), vorher + vorher);
    // Leaves the three units "geh", so nearly all of the long text has to be zeroed behind them.
    p.Waehle(3, p.Laenge());
    p.Ersetze(u"", Art::Ersetzung);
    auto ende = [](std::u16string_view feld, int benutzt) {
      return std::all_of(feld.begin() + benutzt, feld.end(), [](char16_t c) { return c == 0; });
    };
    EXPECT_TRUE(AussenGenullt(p));
    // The first undo reverts the deletion, the second the doubling. Both steps are then redoable
    // until the next edit drops them.
    p.Rueckgaengig();
    p.Rueckgaengig();
    p.Ersetze(u"n", Art::Eingabe);  // verwirft die Wiederholschritte
    EXPECT_TRUE(ende(p.Vorratfeld(), p.VorratLaenge()));
    p.SetzeRueckgaengigGrenze(0);
    EXPECT_TRUE(ende(p.Vorratfeld(), 0));
    p.SetzeText(u"x");
    EXPECT_TRUE(AussenGenullt(p));
    p.Leere();
    EXPECT_TRUE(ende(p.Speicherfeld(), 0));
  }
  TextPuffer::Freigabeprobe = nullptr;
  gFreigaben = nullptr;
  // Makes sure that enough blocks were released for the count of zero failures to mean something.
  EXPECT_GE(freigaben.size(), 6u);
  EXPECT_EQ(std::count(freigaben.begin(), freigaben.end(), 1u), 0);
}

// Ein Besitzer, der ohne Protokoll kürzt und dann rückgängig macht, bringt den Puffer nicht aus dem
// Bereich.
TEST(TextPuffer, RueckgaengigNachAenderungOhneProtokoll) {
  TextPuffer p(u"abc");
  p.Waehle(3, 3);
  p.Ersetze(u"defgh", Art::Eingabe);
  // Empties the eight units behind the log's back. The step still says that five units were
  // inserted at 3, which no longer lies in the text, so the test asks for a caret within bounds
  // and not for a particular text.
  p.ErsetzeOhneProtokoll(0, 8, u"");
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_LE(p.Caret(), p.Laenge());
  EXPECT_TRUE(p.Wiederholen());
  EXPECT_LE(p.Caret(), p.Laenge());
}

// ErsetzeStuecke gegen die schlichte Form: Waehle über die ganze Spanne und Ersetze mit dem
// zusammengesetzten Text. Text, Auswahl, Meldung, Protokoll und Rückgängig/Wiederholen gleichen sich,
// auch bei wachsenden und schrumpfenden Stücken durcheinander, an der Längengrenze,
// ohne Protokoll, mit Stücken in einem Surrogatpaar und mit Text aus dem eigenen Speicher.
TEST(TextPuffer, StueckeWieZusammengesetzt) {
  base::Zufallsfolge z(122);
  // Expects n > 0, because it takes a remainder by n. The callers therefore pass a.Laenge() + 1
  // for a position, which also makes the end of the text reachable.
  const auto zahl = [&](int n) { return static_cast<int>(z.Naechste() % static_cast<std::uint64_t>(n)); };
  const std::array<std::u16string, 7> teile = {u"",           u"x",   u"yz", u"\n", u"lang und länger",
                                               u"\U0001F600", u"\r\n"};
  for (int lauf = 0; lauf < 3000; ++lauf) {
    std::u16string anfang;
    // Every fiftieth run starts with 600 characters, the others with at most 59. An emoji counts
    // as one character here but adds two units.
    const int laenge = lauf % 50 == 0 ? 600 : zahl(60);
    for (int i = 0; i < laenge; ++i)
      anfang += zahl(9) == 0 ? std::u16string(u"\U0001F600")
                             : std::u16string(1, static_cast<char16_t>(u'a' + zahl(26)));
    TextPuffer a(anfang), b(anfang);
    std::vector<std::array<int, 3>> meldungA, meldungB;
    a.SetzeBeiAenderung([&](int i, int e, int n) { meldungA.push_back({i, e, n}); });
    b.SetzeBeiAenderung([&](int i, int e, int n) { meldungB.push_back({i, e, n}); });
    // In about a quarter of the runs the limit lies 0 to 9 units above the starting length, so
    // growing pieces soon meet it and have to be cut just like the joined text.
    const int grenze = zahl(4) == 0 ? static_cast<int>(anfang.size()) + zahl(10) : 0;
    a.SetzeMaxLaenge(grenze);
    b.SetzeMaxLaenge(grenze);
    const int schritte = zahl(3) == 0 ? 0 : 1 + zahl(20);
    a.SetzeRueckgaengigGrenze(schritte);
    b.SetzeRueckgaengigGrenze(schritte);
    for (int runde = 0; runde < 6; ++runde) {
      if (zahl(3) == 0) {
        a.Waehle(zahl(a.Laenge() + 1), zahl(a.Laenge() + 1));
        // Copies the selection that a arrived at instead of drawing new numbers, which would give
        // b different positions.
        b.Waehle(a.Anker(), a.Caret());
        a.Ersetze(u"v", Art::Eingabe);
        b.Ersetze(u"v", Art::Eingabe);
      }
      std::vector<int> grenzen;
      const int anzahl = 1 + zahl(6);
      for (int i = 0; i < 2 * anzahl; ++i)
        grenzen.push_back(zahl(a.Laenge() + 1));
      // Once sorted, neighbouring pairs give pieces in ascending order without overlap. Pieces may
      // be empty, may touch, and may begin or end inside a surrogate pair.
      std::sort(grenzen.begin(), grenzen.end());
      const std::u16string eigen = a.ToString();
      std::vector<TextPuffer::Stueck> stuecke;
      std::u16string ganz;
      for (int i = 0; i < anzahl; ++i) {
        std::u16string_view text = teile[static_cast<std::size_t>(zahl(static_cast<int>(teile.size())))];
        // Selten ein Stück Text aus dem eigenen Speicher: dann geht es den schlichten Weg.
        if (zahl(40) == 0 && a.Laenge() > 0)
          text = a.Text().substr(0, 1);
        stuecke.push_back({grenzen[2 * i], grenzen[2 * i + 1], text});
        // Appends the untouched text between the previous piece and this one; for the first piece
        // it is empty. With bounds 2, 4, 7, 7 on "abcdefghij" and the texts "x" and "", ganz
        // becomes "xefg" and replaces the span from 2 to 7.
        ganz.append(
            eigen,
            i == 0 ? static_cast<std::size_t>(grenzen[0]) : static_cast<std::size_t>(grenzen[2 * i - 1]),
            static_cast<std::size_t>(grenzen[2 * i] - (i == 0 ? grenzen[0] : grenzen[2 * i - 1])));
        ganz.append(text);
      }
      const bool geaendertA = a.ErsetzeStuecke(stuecke, Art::Ersetzung);
      // ErsetzeStuecke takes no selection, while the comparison form needs one over the whole
      // span. The checks of Anker and Caret below, above all after an undo, thus require a to
      // remember that span as its selection.
      b.Waehle(grenzen.front(), grenzen.back());
      const bool geaendertB = b.Ersetze(ganz, Art::Ersetzung);
      ASSERT_EQ(geaendertA, geaendertB) << lauf;
      ASSERT_EQ(a.Text(), b.Text()) << lauf;
      ASSERT_EQ(a.Anker(), b.Anker());
      ASSERT_EQ(a.Caret(), b.Caret());
      ASSERT_EQ(a.Version(), b.Version());
      ASSERT_EQ(meldungA, meldungB);
      ASSERT_EQ(a.SchrittAnzahl(), b.SchrittAnzahl());
      ASSERT_EQ(a.Stand(), b.Stand());
      // Der Schritt an Ort und Stelle hält nur die Stücke, nie mehr Vorrat als die ganze Spanne.
      ASSERT_LE(a.VorratLaenge(), b.VorratLaenge());
      ASSERT_TRUE(AussenGenullt(a));
      const auto gleich = [&] {
        ASSERT_EQ(a.Text(), b.Text());
        ASSERT_EQ(a.Anker(), b.Anker());
        ASSERT_EQ(a.Caret(), b.Caret());
        ASSERT_EQ(meldungA, meldungB);
        ASSERT_TRUE(AussenGenullt(a));
      };
      // Undoes now and then without always redoing, so that some of the next rounds cut off an
      // undone step made of pieces.
      if (zahl(4) == 0) {
        ASSERT_EQ(a.Rueckgaengig(), b.Rueckgaengig());
        gleich();
        if (zahl(2) == 0) {
          ASSERT_EQ(a.Wiederholen(), b.Wiederholen());
          gleich();
        }
      }
    }
    // Alles zurück bis zum Anfang des Protokolls und wieder vor: Schritt für Schritt gleich.
    while (true) {
      // The failing call is compared too: both logs must run out at the same moment, and the texts
      // must still agree then.
      const bool r = a.Rueckgaengig();
      ASSERT_EQ(r, b.Rueckgaengig());
      ASSERT_EQ(a.Text(), b.Text()) << lauf;
      ASSERT_EQ(a.Anker(), b.Anker());
      ASSERT_EQ(a.Caret(), b.Caret());
      if (!r)
        break;
    }
    while (true) {
      const bool w = a.Wiederholen();
      ASSERT_EQ(w, b.Wiederholen());
      ASSERT_EQ(a.Text(), b.Text()) << lauf;
      ASSERT_EQ(a.Anker(), b.Anker());
      ASSERT_EQ(a.Caret(), b.Caret());
      if (!w)
        break;
    }
    ASSERT_EQ(meldungA, meldungB);
  }
}

// Ein Schritt aus Stücken über einem grossen Text: 10 000 Einfügungen über drei Millionen Einheiten
// halten im Vorrat nur die eingefügten Einheiten; der Schritt davor bleibt, und Rückgängig und
// Wiederholen geben genau die Texte zurück, auch nach einer Änderung ohne Protokoll dazwischen.
TEST(TextPuffer, StueckschrittUeberGrossemText) {
  std::u16string anfang;
  for (int z = 0; z < 100000; ++z)
    anfang += u"    public static void zeile() { return; } // " +
              std::u16string(1, static_cast<char16_t>(u'a' + z % 26)) + u"\n";
  // The last piece starts at 1 + 9999 * 300 = 2999701, so the text has to reach beyond that.
  ASSERT_GT(anfang.size(), 3000000u);
  TextPuffer p(anfang);
  p.Waehle(0, 0);
  p.Ersetze(u"v", Art::Eingabe);
  const std::u16string vorher = p.ToString();
  std::vector<TextPuffer::Stueck> stuecke;
  std::u16string erwartet;
  int bei = 0;
  for (int k = 0; k < 10000; ++k) {
    const int stelle = 1 + k * 300;
    // Abwechselnd eingefügt, ersetzt und gelöscht.
    const int bis = stelle + k % 3;
    // The inserted text has three units. k % 3 == 0 inserts it, 1 replaces one unit by it, and 2
    // removes two units and inserts nothing.
    const std::u16string_view text = k % 3 == 2 ? u"" : u"x\U0001F600";
    stuecke.push_back({stelle, bis, text});
    erwartet.append(vorher, static_cast<std::size_t>(bei), static_cast<std::size_t>(stelle - bei));
    erwartet.append(text);
    bei = bis;
  }
  erwartet.append(vorher, static_cast<std::size_t>(bei));
  ASSERT_TRUE(p.ErsetzeStuecke(stuecke, Art::Ersetzung));
  ASSERT_TRUE(p.Text() == erwartet);
  EXPECT_EQ(p.SchrittAnzahl(), 2);
  EXPECT_FALSE(p.SchrittBei(1).Ausgelagert);
  EXPECT_EQ(p.SchrittBei(1).TeilAnzahl, 10000);
  EXPECT_EQ(p.TeilLaenge(), 10000);
  // Teil holds position, removed length and inserted length. The position refers to the old text:
  // it is 301, although the first piece has already pushed everything behind it on by three.
  EXPECT_EQ(p.TeilBei(1), (TextPuffer::Teil{301, 1, 3}));
  // One unit for the typed v, 9999 removed units and 20001 inserted ones, 30001 in all. The text
  // between the pieces takes no room.
  EXPECT_EQ(p.VorratLaenge(), 1 + (3333 * 1 + 3333 * 2) + 6667 * 3);
  ASSERT_TRUE(p.Rueckgaengig());
  EXPECT_TRUE(p.Text() == vorher);
  EXPECT_EQ(p.Caret(), stuecke.back().Bis);
  ASSERT_TRUE(p.Rueckgaengig());
  EXPECT_TRUE(p.Text() == anfang);
  ASSERT_TRUE(p.Wiederholen());
  ASSERT_TRUE(p.Wiederholen());
  EXPECT_TRUE(p.Text() == erwartet);
  // The caret stands behind the last piece, so it is the new length minus the tail that follows
  // the last Bis in the old text.
  EXPECT_EQ(p.Caret(), static_cast<int>(erwartet.size() - (vorher.size() - static_cast<std::size_t>(bei))));
  // Nach einer Kürzung ohne Protokoll bleibt das Rückgängigmachen im Text.
  p.ErsetzeOhneProtokoll(1000000, p.Laenge(), u"");
  EXPECT_TRUE(p.Rueckgaengig());
  EXPECT_LE(p.Caret(), p.Laenge());
  EXPECT_TRUE(p.Wiederholen());
  EXPECT_LE(p.Caret(), p.Laenge());
  // Ein Schritt, der die Teile ins Protokoll brächte, weicht samt ihnen, wenn die Grenze es will.
  p.SetzeRueckgaengigGrenze(1);
  EXPECT_EQ(p.TeilLaenge(), 10000);
  p.Ersetze(u"w", Art::Ersetzung);
  EXPECT_EQ(p.TeilLaenge(), 0);
}

// Viele Schritte aus Stücken unter einer kleinen Schrittgrenze: die ältesten weichen bei jedem
// neuen, ihre Teile rücken nach vorn oder das Feld wächst. Jeder Schritt wird gegen denselben Schritt
// als ganzer Text geprüft, dann alles zurück und wieder vor, und jeder Teil des Protokolls muss zu
// seinem Stück passen.
TEST(TextPuffer, WeichendeStueckschritteBehaltenIhreTeile) {
  base::Zufallsfolge z(7);
  const auto zahl = [&](int n) { return static_cast<int>(z.Naechste() % static_cast<std::uint64_t>(n)); };
  for (int lauf = 0; lauf < 40; ++lauf) {
    std::u16string anfang;
    for (int i = 0; i < 400; ++i)
      anfang += static_cast<char16_t>(u'a' + zahl(26));
    TextPuffer a(anfang), b(anfang);
    // Limits from 1 to 5 against 120 rounds keep the log full, so nearly every new step drops an
    // old one.
    const int grenze = 1 + zahl(5);
    a.SetzeRueckgaengigGrenze(grenze);
    b.SetzeRueckgaengigGrenze(grenze);
    for (int runde = 0; runde < 120; ++runde) {
      // Mal wenige, mal viele Stücke, damit das Feld der Teile nachrückt und wächst.
      const int anzahl = 1 + zahl(runde % 17 == 0 ? 300 : 30);
      std::vector<int> stellen;
      for (int i = 0; i < anzahl; ++i)
        stellen.push_back(zahl(a.Laenge() + 1));
      std::sort(stellen.begin(), stellen.end());
      std::vector<TextPuffer::Stueck> stuecke;
      std::u16string ganz;
      const std::u16string eigen = a.ToString();
      int bei = stellen.front();
      for (int i = 0; i < anzahl; ++i) {
        const int bis = std::min(a.Laenge(), i + 1 < anzahl ? stellen[i + 1] : a.Laenge());
        // A piece removes no unit or one, and never reaches into the next piece or past the end.
        // Two equal positions therefore make the first of the two pieces empty.
        const int ende = std::min(bis, stellen[i] + zahl(2));
        const std::u16string_view text = zahl(3) == 0 ? u"" : u"q";
        stuecke.push_back({stellen[i], ende, text});
        ganz.append(eigen, static_cast<std::size_t>(bei), static_cast<std::size_t>(stellen[i] - bei));
        ganz.append(text);
        bei = ende;
      }
      const bool geaendert = a.ErsetzeStuecke(stuecke, Art::Ersetzung);
      b.Waehle(stellen.front(), stuecke.back().Bis);
      ASSERT_EQ(geaendert, b.Ersetze(ganz, Art::Ersetzung));
      ASSERT_EQ(a.Text(), b.Text()) << lauf << " " << runde;
      ASSERT_EQ(a.SchrittAnzahl(), b.SchrittAnzahl());
      // An empty span with no inserted text changes nothing and logs nothing, so the last step in
      // the log would belong to an earlier round.
      if (!geaendert)
        continue;
      const TextPuffer::Schritt& s = a.SchrittBei(a.SchrittAnzahl() - 1);
      // Empty pieces are logged too, so part i matches piece i. The newest step's parts lie at the
      // very end of the part field, even after older ones were removed in front of them.
      ASSERT_EQ(s.TeilAnzahl, anzahl);
      ASSERT_EQ(s.TeilAb + s.TeilAnzahl, a.TeilLaenge());
      for (int i = 0; i < anzahl; ++i)
        ASSERT_EQ(a.TeilBei(s.TeilAb + i), (TextPuffer::Teil{stuecke[i].Von, stuecke[i].Bis - stuecke[i].Von,
                                                             static_cast<int>(stuecke[i].Text.size())}));
      if (zahl(5) == 0) {
        ASSERT_EQ(a.Rueckgaengig(), b.Rueckgaengig());
        ASSERT_EQ(a.Text(), b.Text());
      }
    }
    while (a.Rueckgaengig()) {
      ASSERT_TRUE(b.Rueckgaengig());
      ASSERT_EQ(a.Text(), b.Text()) << lauf;
    }
    // b must not have steps left once a has run out; the text comparison alone would not notice
    // that.
    ASSERT_FALSE(b.Rueckgaengig());
    while (a.Wiederholen()) {
      ASSERT_TRUE(b.Wiederholen());
      ASSERT_EQ(a.Text(), b.Text()) << lauf;
    }
    ASSERT_FALSE(b.Wiederholen());
  }
}

// Stücke und einzelne Bereiche nahe dem Anfang, dem Ende und irgendwo in grösseren Texten: der
// Puffer rückt mal die vordere, mal die hintere Seite und lagert um. Text, Meldung und Schritte
// gleichen der geraden Form, vor und hinter dem Text bleibt der Speicher leer, und Rückgängig bis
// zum Anfang gibt den ersten Text.
TEST(TextPuffer, KuerzereSeiteRuecktWieGerade) {
  base::Zufallsfolge z(2026);
  // Returns 0 for n <= 0, so an empty text needs no special case below.
  const auto zahl = [&](int n) {
    return n <= 0 ? 0 : static_cast<int>(z.Naechste() % static_cast<std::uint64_t>(n));
  };
  const std::array<std::u16string, 6> texte = {
      u"", u"x", u"yz\n", u"\U0001F600", u"lang und länger\r\n", u"0123456789abcdef"};
  int vornGerueckt = 0, hintenGerueckt = 0, neuesFeld = 0;
  for (int lauf = 0; lauf < 60; ++lauf) {
    std::u16string anfang;
    const int laenge = zahl(3) == 0 ? zahl(40) : 500 + zahl(5000);
    for (int i = 0; i < laenge; ++i)
      anfang += zahl(20) == 0 ? u'\n' : static_cast<char16_t>(u'a' + zahl(26));
    TextPuffer p(anfang);
    // More than the 80 operations of a run can use up, so this limit drops no step and the last
    // undo reaches the starting text.
    p.SetzeRueckgaengigGrenze(200);
    std::array<int, 3> meldung{};
    p.SetzeBeiAenderung([&](int i, int e, int n) { meldung = {i, e, n}; });
    // staende[stand] is the current text. The entries behind it are the redoable ones.
    std::vector<std::u16string> staende{anfang};
    std::size_t stand = 0;
    for (int schritt = 0; schritt < 80; ++schritt) {
      const std::u16string alt = p.ToString();
      const int n = p.Laenge();
      const int wahl = zahl(10);
      // With nothing to undo, the choice falls through and becomes an ordinary edit; the same
      // holds for a redo without an undone step.
      if (wahl == 0 && stand > 0) {
        ASSERT_TRUE(p.Rueckgaengig());
        ASSERT_EQ(p.Text(), staende[--stand]) << lauf << "/" << schritt;
        ASSERT_TRUE(AussenGenullt(p));
        continue;
      }
      if (wahl == 1 && stand + 1 < staende.size()) {
        ASSERT_TRUE(p.Wiederholen());
        ASSERT_EQ(p.Text(), staende[++stand]) << lauf << "/" << schritt;
        ASSERT_TRUE(AussenGenullt(p));
        continue;
      }
      // Die Grenzen liegen in einem Fenster am Anfang, am Ende oder irgendwo, nie in einem Paar.
      const int fenster = std::max(1, n / (1 + zahl(8)));
      const int lage = zahl(3);
      const int von = lage == 0   ? 0
                      : lage == 1 ? std::max(0, n - fenster)
                                  : zahl(std::max(1, n - fenster + 1));
      const int anzahl = 1 + zahl(zahl(4) == 0 ? 40 : 3);
      std::vector<int> grenzen;
      for (int i = 0; i < 2 * anzahl; ++i) {
        int g = std::min(n, von + zahl(fenster + 1));
        // Stepping back may make two bounds equal, which just gives an empty piece. The sort comes
        // afterwards and restores the order.
        if (g > 0 && g < n && alt[g] >= 0xDC00 && alt[g] <= 0xDFFF)
          --g;
        grenzen.push_back(g);
      }
      std::sort(grenzen.begin(), grenzen.end());
      std::vector<TextPuffer::Stueck> stuecke;
      for (int i = 0; i < anzahl; ++i)
        stuecke.push_back({grenzen[2 * i], grenzen[2 * i + 1], texte[static_cast<std::size_t>(zahl(6))]});
      if (wahl == 2)
        stuecke.resize(1);  // ein einzelner Bereich über Ersetze
      const std::u16string soll = test::GeradeErsetzt(alt, stuecke);
      // Start and address of the storage before the edit. The old address is compared later and
      // not read through, as the field may be gone by then.
      const std::size_t anfangVorher = p.Speicheranfang();
      const char16_t* feldVorher = p.Speicherfeld().data();
      // A message left over from an earlier edit could otherwise pass for the one expected now.
      meldung = {-1, -1, -1};
      bool geaendert;
      if (wahl == 2) {
        p.Waehle(stuecke[0].Von, stuecke[0].Bis);
        geaendert = p.Ersetze(stuecke[0].Text, Art::Ersetzung);
      } else {
        geaendert = p.ErsetzeStuecke(stuecke, Art::Ersetzung);
      }
      ASSERT_EQ(p.Text(), soll) << lauf << "/" << schritt;
      ASSERT_TRUE(AussenGenullt(p)) << lauf << "/" << schritt;
      const int spanne = stuecke.back().Bis - stuecke.front().Von;
      if (geaendert) {
        // The inserted length follows from the result: with n = 10, a span of 3 and 12 units
        // afterwards, 12 - (10 - 3) = 5 were inserted.
        const std::array<int, 3> gemeldet = {stuecke.front().Von, spanne,
                                             static_cast<int>(soll.size()) - (n - spanne)};
        ASSERT_EQ(meldung, gemeldet) << lauf << "/" << schritt;
        // A new edit ends the redo, so the states behind the current one go before the new one is
        // added.
        staende.resize(stand + 1);
        staende.push_back(soll);
        ++stand;
        // A new address means a new field. In the same field a changed start means the front part
        // moved; if the start stayed but the length changed, the back part did. Edits that keep
        // the length are not counted.
        if (p.Speicherfeld().data() != feldVorher)
          ++neuesFeld;
        else if (p.Speicheranfang() != anfangVorher)
          ++vornGerueckt;
        else if (p.Laenge() != n)
          ++hintenGerueckt;
      }
    }
    while (p.Rueckgaengig())
      ASSERT_TRUE(AussenGenullt(p));
    ASSERT_EQ(p.Text(), anfang) << lauf;
  }
  // Beide Seiten und das Umlagern kamen vor.
  EXPECT_GT(vornGerueckt, 100);
  EXPECT_GT(hintenGerueckt, 100);
  EXPECT_GT(neuesFeld, 10);
}

}  // namespace
}  // namespace velmor::ui
