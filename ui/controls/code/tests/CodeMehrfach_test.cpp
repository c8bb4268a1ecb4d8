// Mehrere Carets und der Spaltenblock über die Eingabeverwaltung eines Headless-Fensters: lange
// Zufallsfolgen gegen schlichte Modelle (jede Auswahl einzeln von hinten nach vorn; der Block Zeile
// für Zeile) über Text mit Tabulatoren, kurzen Zeilen und Astralzeichen, je Änderung ein Schritt und
// nie ein einzelnes Surrogat; dazu Tabellen der Ordnung, der Ablage, der Suche nach Vorkommen, der
// Klicks mit Strg+Alt, der Spalten in Tabulatoren, der Grenzen, des Schreibschutzes und des
// Dokumentwechsels; Goldbilder.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "base/Utf.h"
#include "text/tests/Goldbild.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/controls/text/Wortgrenzen.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmsch = ModifierKeys::Shift;
constexpr auto kAlt = ModifierKeys::Alt;
// The operands are widened to std::uint8_t before the OR, so the result carries the bits of both
// keys. Being constexpr, it can take the constants above at compile time. A value already
// contained in the other changes nothing.
constexpr ModifierKeys Und(ModifierKeys a, ModifierKeys b) {
  return static_cast<ModifierKeys>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
const auto kAltUmsch = Und(kAlt, kUmsch);
const auto kStrgAlt = Und(kStrg, kAlt);

using Paar = std::pair<int, int>;
using Paare = std::vector<Paar>;

// The random tests take their whole history back with a loop over Undo() and compare with the
// starting text. The limit of 10000 leaves room for their 120 steps; with a limit below the number
// of changes the loop would stop before the beginning. Focus comes first because the tests work
// through keys and typed text.
struct Fokussiert : Codefenster {
  explicit Fokussiert(std::u16string_view text, double b = 400, double h = 200) : Codefenster(text, b, h) {
    EXPECT_TRUE(Editor->Focus());
    Dokument().Puffer().SetzeRueckgaengigGrenze(10000);
    Bild();
  }
  // Replaces the main selection; the anchor may lie behind the caret for a backward selection.
  // Further selections are added after this call with AddSelection, so the pair given here is the
  // main one in the expectations.
  void Setze(int anker, int caret) {
    Editor->Waehle(anker, caret, true);
    Bild();
  }
  // Die Mitte der Zelle vor der Stelle (zeile, spalte) in Koordinaten der Ansicht.
  std::pair<double, double> Punkt(int zeile, int spalte) {
    CodeAnsicht& a = Ansicht();
    // The vertical scroll is subtracted to get from document to view coordinates. Half a line
    // height is added so that the point lies well inside the line and not on the border between
    // two lines, where rounding could pick the neighbour.
    return {a.ZeichenX(zeile, spalte), a.ZeilenY(zeile) - a.Offset().Y + a.Zeilenhoehe() / 2};
  }
};

// Low surrogates cover 0xDC00 to 0xDFFF and high ones 0xD800 to 0xDBFF. A character outside the
// basic plane is a high unit followed directly by a low one, so it takes two positions in the
// UTF-16 text.
bool Tief(char16_t c) {
  return c >= 0xDC00 && c < 0xE000;
}
bool Hoch(char16_t c) {
  return c >= 0xD800 && c < 0xDC00;
}

// Ein Surrogat ohne seine andere Hälfte?
bool Einsam(std::u16string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    // A high unit needs a low one right behind it, so one in the last position counts as lonely at
    // once. The size is compared first, which keeps t[i + 1] inside the text.
    if (Hoch(t[i]) && (i + 1 == t.size() || !Tief(t[i + 1])))
      return true;
    // The mirrored case for a low unit: at position 0 nothing can stand before it. An intact pair
    // passes both conditions, first with its high unit and on the next turn with its low one.
    if (Tief(t[i]) && (i == 0 || !Hoch(t[i - 1])))
      return true;
  }
  return false;
}

// True only for a position strictly between the halves of a pair. In "ab😀c" the pair lies on 2 and
// 3, so 3 is inside and 2 and 4 are not. The range is tested first, hence negative positions, 0,
// the end and beyond give false without reading the text.
bool ImPaar(std::u16string_view t, int s) {
  return s > 0 && s < static_cast<int>(t.size()) && Tief(t[static_cast<std::size_t>(s)]) &&
         Hoch(t[static_cast<std::size_t>(s - 1)]);
}

// Die Ordnung der Liste: sortiert, ohne Überlappung, Berühren nur zweier nicht leerer, keine gleich
// der Hauptauswahl, keine Stelle in einem Paar, höchstens 9 999 Einträge.
std::string Ordnungsfehler(const CodeEditor& e) {
  // The result is an empty string when the list is in order, otherwise the name of the broken
  // rule. Callers compare it with "", so a failing test prints the rule itself. The function only
  // reads the editor and can be called after each step.
  const TextPuffer& p = e.Document()->Puffer();
  const std::u16string_view t = p.Text();
  if (e.WeitereAuswahlen.size() > 9999)
    return "zu viele";
  // The main selection is held by the buffer and the others by the editor. They are joined here
  // because the overlap rule further down covers both, while the sorting rule covers the editor's
  // list alone.
  Paare alle = {{p.Anker(), p.Caret()}};
  alle.insert(alle.end(), e.WeitereAuswahlen.begin(), e.WeitereAuswahlen.end());
  for (const auto& [a, c] : e.WeitereAuswahlen) {
    if (ImPaar(t, a) || ImPaar(t, c) || a < 0 || c < 0 || a > p.Laenge() || c > p.Laenge())
      return "Stelle ungültig";
  }
  // The list must already be sorted as it stands, so this runs on the original and not on the
  // sorted copy. The lower end counts, since a pair is anchor and caret and may run backwards.
  // Equal lower ends pass here and are caught by the overlap test.
  for (std::size_t i = 1; i < e.WeitereAuswahlen.size(); ++i)
    if (std::min(e.WeitereAuswahlen[i - 1].first, e.WeitereAuswahlen[i - 1].second) >
        std::min(e.WeitereAuswahlen[i].first, e.WeitereAuswahlen[i].second))
      return "unsortiert";
  // The main selection may lie between the others, as with {4,5} between {0,1} and {8,9}. Sorting
  // the joined copy makes neighbours adjacent, so comparing each entry with its predecessor is
  // enough.
  std::sort(alle.begin(), alle.end(), [](const Paar& a, const Paar& b) {
    return std::min(a.first, a.second) < std::min(b.first, b.second);
  });
  for (std::size_t i = 1; i < alle.size(); ++i) {
    // With {1,4} and {4,6} the end e1 and the start s2 are both 4 and neither is empty, which is
    // allowed. With {1,4} and {4,4} the second is empty, so touching already counts as overlap.
    // Two carets at 2 fail the same way, which also rules out duplicates.
    const int e1 = std::max(alle[i - 1].first, alle[i - 1].second);
    const int s2 = std::min(alle[i].first, alle[i].second);
    const bool leer = alle[i - 1].first == alle[i - 1].second || alle[i].first == alle[i].second;
    if (s2 < e1 || (s2 == e1 && leer))
      return "Überlappung";
  }
  return {};
}

// Ein Text der Länge aus kurzen Zeilen, damit die Ansicht nie eine lange Zeile setzt.
std::u16string Gross(int laenge) {
  // The length is exact, line breaks included, because the limit tests need texts one or two units
  // below the maximum. Positions 7, 15, 23 and so on become breaks, which gives lines of seven
  // letters.
  std::u16string t(static_cast<std::size_t>(laenge), u'a');
  for (std::size_t i = 7; i < t.size(); i += 8)
    t[i] = u'\n';
  return t;
}

// Zufallstext aus Stücken mit Tabulatoren, kurzen Zeilen und Astralzeichen.
std::u16string Zufallstext(std::mt19937& z, int stuecke) {
  // Each piece costs one draw from the caller's generator, and the tests go on drawing from it.
  // Another number of pieces therefore shifts the whole later sequence of a seed. The numbers of
  // mt19937 are fixed by the standard and the plain modulo adds nothing of its own, so a seed
  // repeats its text.
  static const std::u16string teile[] = {u"ab",         u"c",      u" ",      u"\t",   u"\n",   u"wort\n",
                                         u"\U0001F600", u"\u00E9", u"\u6F22", u"x\ty", u"\n\n", u"foo bar"};
  std::u16string t;
  for (int i = 0; i < stuecke; ++i)
    t += teile[z() % std::size(teile)];
  return t;
}

// ---- Mehrere Carets gegen das Modell ----

// Die Bearbeitung einer Auswahl für sich, auf dem unveränderten Text.
using Einzeln = std::function<std::tuple<std::u16string, int, int>(const std::u16string&, int, int, int)>;

// When Vergleichbar is false, Text is still the unchanged input and Carets is empty, so callers
// must look at that flag before the other fields. Aendert says that at least one selection
// inserted or removed something, even if the resulting text happens to be equal.
struct Modellschritt {
  std::u16string Text;
  Paare Carets;  // sortiert, ohne Doppelte
  bool Vergleichbar = true;
  bool Aendert = false;
};

// Jede Auswahl einzeln von der letzten zur ersten; nur vergleichbar, solange sich die Bereiche
// nicht überschneiden.
Modellschritt Modell(const std::u16string& text, Paare auswahlen, const Einzeln& einzeln) {
  // The plan depends on ascending order: the comparison with the predecessor, the replacement from
  // the back and the running shift all rely on it. Pasting line by line needs it too, because its
  // function hands out the next piece on each call.
  std::sort(auswahlen.begin(), auswahlen.end(), [](const Paar& a, const Paar& b) {
    return std::min(a.first, a.second) < std::min(b.first, b.second);
  });
  // Each entry is the replacement text with the start and end of the range it replaces. All ranges
  // are worked out on the unchanged text, so no selection sees what another one inserted.
  std::vector<std::tuple<std::u16string, int, int>> plan;
  for (const auto& [a, c] : auswahlen)
    plan.push_back(einzeln(text, std::min(a, c), std::max(a, c), c));
  Modellschritt m{text, {}};
  // In "ab cd" with carets at 1 and 2, deleting a word backwards gives the ranges 0..1 and 0..2.
  // The second starts before the first ends, so replacing them one after the other would remove
  // text twice. Ranges that merely touch stay comparable.
  for (std::size_t i = 1; i < plan.size(); ++i)
    if (std::get<1>(plan[i]) < std::get<2>(plan[i - 1]))
      m.Vergleichbar = false;
  if (!m.Vergleichbar)
    return m;
  // Going from the last range to the first leaves the positions of the earlier ones valid, since a
  // replacement moves only what lies behind it. The index is lowered inside the condition, so the
  // unsigned counter ends cleanly at 0.
  for (std::size_t i = plan.size(); i-- > 0;) {
    const auto& [r, von, bis] = plan[i];
    m.Aendert = m.Aendert || !r.empty() || von != bis;
    m.Text =
        m.Text.substr(0, static_cast<std::size_t>(von)) + r + m.Text.substr(static_cast<std::size_t>(bis));
  }
  // Now forwards: each caret stands behind its inserted text, moved by the length changes before
  // it. Typing x at 1, 3 and 5 of "a\nb\nc" gives 1+1+0 = 2, 3+1+1 = 5 and 5+1+2 = 8.
  int verschiebung = 0;
  for (const auto& [r, von, bis] : plan) {
    const int c = von + static_cast<int>(r.size()) + verschiebung;
    // Ranges that meet leave several carets on one spot. Deleting {0,2} and {2,4} gives 0 and then
    // 2 + 0 - 2 = 0, and only one caret remains. The positions do not decrease, so looking at the
    // last one is enough.
    if (m.Carets.empty() || m.Carets.back().first != c)
      m.Carets.emplace_back(c, c);
    verschiebung += static_cast<int>(r.size()) - (bis - von);
  }
  return m;
}

// Main and further selections are merged into one sorted list, so which of them is the main one is
// lost. Tests that care about it compare Auswahl() and WeitereAuswahlen separately.
Paare Carets(const CodeEditor& e) {
  Paare alle = {{e.Document()->Puffer().Anker(), e.Document()->Puffer().Caret()}};
  alle.insert(alle.end(), e.WeitereAuswahlen.begin(), e.WeitereAuswahlen.end());
  std::sort(alle.begin(), alle.end());
  return alle;
}

// A pair of \r\n is one break, a lone \r or \n is one too. The break that closes the text opens no
// further piece: "1\n2\n3\n" gives three pieces, as does "1\n2\n3". Only one empty piece at the
// end is dropped, and an empty text still yields one empty piece.
std::vector<std::u16string> Stuecke(std::u16string t) {
  std::vector<std::u16string> s(1);
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i] == u'\r' || t[i] == u'\n') {
      if (t[i] == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
        ++i;
      s.emplace_back();
    } else {
      s.back() += t[i];
    }
  }
  if (s.size() >= 2 && s.back().empty())
    s.pop_back();
  return s;
}

TEST(CodeMehrfach, ZufallsfolgenGleichDemModell) {
  // Steps whose ranges overlap are left out of the comparison with the model. This counter shows
  // at the end that more than 200 of at most 360 steps were compared in full; otherwise the test
  // could pass with hardly any comparison.
  int verglichen = 0;
  for (const unsigned saat : {1u, 2u, 3u}) {
    std::mt19937 z(saat);
    const std::u16string anfang = Zufallstext(z, 40);
    Fokussiert c(anfang, 500, 300);
    // The setting holds for a whole run: seed 2 indents with spaces, seeds 1 and 3 with tab
    // characters. Both branches of the tabulator function below are reached this way.
    c.Editor->SetInsertSpaces(saat % 2 == 0);
    for (int schritt = 0; schritt < 120; ++schritt) {
      SCOPED_TRACE(::testing::Message() << "Saat " << saat << " Schritt " << schritt);
      const int n = c.Dokument().Puffer().Laenge();
      // Neue Auswahlen, teils mitten in Paare gesetzt.
      if (c.Editor->WeitereAuswahlen.empty() || z() % 3 == 0) {
        // The modulus is n + 1 because the position behind the last unit is valid too. It also
        // keeps the modulus from becoming 0 when the random edits have emptied the text.
        const int a = static_cast<int>(z() % (n + 1));
        c.Setze(a, z() % 2 ? a : static_cast<int>(z() % (n + 1)));
        const int k = 1 + static_cast<int>(z() % 6);
        for (int i = 0; i < k; ++i) {
          const int s = static_cast<int>(z() % (n + 1));
          // Two thirds are bare carets, the rest reach up to three units forward and are cut at
          // the end of the text. Positions are not kept clear of pairs, so the editor has to move
          // them out itself; the order check right after the loop shows whether it did.
          c.Editor->AddSelection(s, z() % 3 ? s : std::min(n, s + static_cast<int>(z() % 4)));
        }
        ASSERT_EQ(Ordnungsfehler(*c.Editor), "");
      }
      if (z() % 4 == 0) {
        // Eine Bewegung aller Carets.
        static const Key tasten[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Home, Key::End};
        const Key k = tasten[z() % std::size(tasten)];
        c.Taste(k, z() % 2 ? kUmsch : ModifierKeys::None);
        // Movements are not modelled. The step checks only that the list is still in order and
        // ends there, so the text comparison below always belongs to an edit.
        ASSERT_EQ(Ordnungsfehler(*c.Editor), "");
        continue;
      }
      // A movement or an edit can let the carets run together until just the main one is left. The
      // model is meant for several selections, so such a step is skipped, and the next one sets
      // new selections because the list is empty.
      if (c.Editor->WeitereAuswahlen.empty())
        continue;
      // Text, selections, buffer state and settings are all taken before the key is sent. The edit
      // replaces them, and the model must start from the same situation as the editor.
      const std::u16string vorher = c.Text();
      const Paare auswahlen = [&] {
        Paare a = {{c.Dokument().Puffer().Anker(), c.Dokument().Puffer().Caret()}};
        a.insert(a.end(), c.Editor->WeitereAuswahlen.begin(), c.Editor->WeitereAuswahlen.end());
        return a;
      }();
      const int stand = c.Dokument().Puffer().Stand();
      const std::u16string ende(c.Dokument().Zeilenende());
      const std::int32_t tab = c.Editor->TabSize();
      const bool leerzeichen = c.Editor->InsertSpaces();
      // Counts the visible column from the start of the line and fills up to the next tab stop.
      // With a tab size of 4, "\tx" at position 2 gives columns 4 and 5, so 4 - 5 % 4 = 3 spaces.
      // Each UTF-16 unit counts as one column, an astral character as two.
      auto tabulator = [&](const std::u16string& t, int s) -> std::u16string {
        if (!leerzeichen)
          return u"\t";
        int anf = s;
        while (anf > 0 && t[static_cast<std::size_t>(anf - 1)] != u'\n')
          --anf;
        int v = 0;
        for (int i = anf; i < s; ++i)
          v = t[static_cast<std::size_t>(i)] == u'\t' ? tab * (v / tab + 1) : v + 1;
        return std::u16string(static_cast<std::size_t>(tab - v % tab), u' ');
      };
      Einzeln einzeln;
      // Values 0 to 5 stand for the keys and the clipboard, 6 to 8 fall to the default, so typing
      // comes up three times as often as each of the others. The function in einzeln is called
      // only after the switch.
      const int art = static_cast<int>(z() % 9);
      // The modifier and the character are drawn in every editing step, also when the chosen
      // action ignores them. Moving these draws into the branches would change all later steps of
      // each seed. The character lives outside the switch because the model reads it through a
      // reference afterwards.
      const bool strg = z() % 2;
      std::u16string zeichen = z() % 3 == 0 ? u"\U0001F601" : u"q";
      switch (art) {
        case 0:
        case 1:
          // A selection that is not empty is simply removed, whether or not Ctrl is held. Only a
          // bare caret uses the boundary in front of it, taken from the same Wortgrenzen functions
          // for text units or whole words, so pairs are removed in one piece.
          einzeln = [&, strg](const std::u16string& t, int s, int e, int k) {
            if (s != e)
              return std::tuple(std::u16string(), s, e);
            return std::tuple(std::u16string(),
                              strg ? Wortgrenzen::VorigesWort(t, k) : Wortgrenzen::VorigeGrenze(t, k), k);
          };
          if (art == 1)
            einzeln = [&, strg](const std::u16string& t, int s, int e, int k) {
              if (s != e)
                return std::tuple(std::u16string(), s, e);
              return std::tuple(std::u16string(), k,
                                strg ? Wortgrenzen::NaechstesWort(t, k) : Wortgrenzen::NaechsteGrenze(t, k));
            };
          c.Taste(art == 0 ? Key::Back : Key::Delete, strg ? kStrg : ModifierKeys::None);
          break;
        case 2:
          // Enter inserts just the line ending of the document, without carrying over the
          // indentation of the line. A selection is replaced by it.
          einzeln = [&](const std::u16string&, int s, int e, int) { return std::tuple(ende, s, e); };
          c.Taste(Key::Enter);
          break;
        case 3:
          // The padding is measured at the lower end of the selection on the old text. With a tab
          // size of 4 and carets at 1 and 2 of the same line, three and two spaces go in; the
          // second caret does not count the three from the first.
          einzeln = [&](const std::u16string& t, int s, int e, int) {
            return std::tuple(tabulator(t, s), s, e);
          };
          c.Taste(Key::Tab);
          break;
        case 4:
          // A bare caret contributes an empty range, so cutting removes nothing there. If all
          // selections are bare, the text and the buffer state must stay as they were.
          einzeln = [&](const std::u16string&, int s, int e, int) {
            return std::tuple(std::u16string(), s, e);
          };
          c.Taste(Key::X, kStrg);
          break;
        case 5: {
          // Einfügen: so viele Zeilen wie Auswahlen oder ein ganzer Text.
          const bool passend = z() % 2;
          // The variables of this block end before the model runs. The functions below therefore
          // copy the text and the pieces; a reference to them would dangle when Modell calls the
          // function.
          std::u16string ablage;
          for (std::size_t i = 0; i < (passend ? auswahlen.size() : 2); ++i)
            ablage += (i % 2 ? u"\U0001F602" : u"p") + std::u16string(i % 3 == 2 ? u"\r\n" : u"\n");
          c.Fenster->Ablagetext = base::Utf16ZuUtf8(ablage);
          const auto stuecke = Stuecke(ablage);
          // The counter is shared through a pointer because the lambda is stored in a
          // std::function, which may copy it, and because its own copies are const. One piece is
          // handed out per call, in ascending order of the selections.
          auto k = std::make_shared<std::size_t>(0);
          // The decision follows the number of pieces and not the drawn flag: with two selections
          // the text of two lines fits as well. Otherwise every selection gets the whole text, its
          // line endings adapted by the editor.
          if (stuecke.size() == auswahlen.size())
            einzeln = [=](const std::u16string&, int s, int e, int) {
              return std::tuple(stuecke[(*k)++], s, e);
            };
          else
            einzeln = [&, ablage](const std::u16string&, int s, int e, int) {
              return std::tuple(c.Editor->Angeglichen(ablage), s, e);
            };
          c.Taste(Key::V, kStrg);
          break;
        }
        default:
          einzeln = [&](const std::u16string&, int s, int e, int) { return std::tuple(zeichen, s, e); };
          c.Tippe(zeichen);
          break;
      }
      // These two checks stand before the model because they also hold for steps whose ranges
      // overlap, where nothing else is known about the result except the one undo step.
      ASSERT_FALSE(Einsam(c.Text()));
      ASSERT_EQ(Ordnungsfehler(*c.Editor), "");
      const Modellschritt m = Modell(vorher, auswahlen, einzeln);
      if (m.Vergleichbar) {
        ++verglichen;
        ASSERT_EQ(c.Text(), m.Text);
        if (m.Aendert) {
          ASSERT_EQ(Carets(*c.Editor), m.Carets);
        }
      }
      // Jede Änderung ist genau ein Schritt, den ein Rückgängig ganz zurücknimmt.
      ASSERT_EQ(c.Dokument().Puffer().Stand(), stand + (c.Text() != vorher ? 1 : 0));
      // About one change in ten is taken back at once. Undo empties the list of further
      // selections, so the next step starts with new ones.
      if (c.Text() != vorher && z() % 10 == 0) {
        c.Taste(Key::Z, kStrg);
        ASSERT_EQ(c.Text(), vorher);
        ASSERT_TRUE(c.Editor->WeitereAuswahlen.empty()) << "Rückgängig beendet den Modus";
      }
    }
    // Undo() returns false once the history is used up. Reaching the starting text exactly shows
    // that no step lost or kept too much, across all three kinds of actions: keys, clipboard and
    // typing.
    while (c.Editor->Undo()) {
    }
    EXPECT_EQ(c.Text(), anfang);
  }
  EXPECT_GT(verglichen, 200);
}

// ---- Tabellen ----

TEST(CodeMehrfach, Ordnung) {
  // Hinzu is added entry by entry through AddSelection, in the order given, because the order
  // decides the direction of a merged range. A pair is anchor and caret: {7, 5} runs backwards.
  // Weitere is the expected list in its sorted form.
  struct Fall {
    const char* Name;
    Paar Haupt;
    Paare Hinzu;
    Paar HauptDanach;
    Paare Weitere;
  };
  // "ab😀cdefgh": das Paar liegt auf 2 und 3.
  const Fall faelle[] = {
      {"zwei Carets an einer Stelle", {2, 2}, {{2, 2}}, {2, 2}, {}},
      {"ein Caret am Ende einer Auswahl", {1, 4}, {{4, 4}}, {1, 4}, {}},
      {"nicht leere berühren sich", {1, 4}, {{4, 6}}, {1, 4}, {{4, 6}}},
      {"die spätere gibt die Richtung", {0, 0}, {{6, 1}, {2, 8}}, {0, 0}, {{1, 8}}},
      {"die Hauptauswahl gibt die Richtung", {7, 5}, {{6, 9}}, {9, 5}, {}},
      {"geklemmt und in die Hauptauswahl", {0, 0}, {{-5, 99}}, {0, 10}, {}},
      {"aus der Mitte eines Paars", {0, 0}, {{3, 3}, {7, 3}}, {0, 0}, {{7, 2}}},
      {"zwischen zwei anderen", {0, 1}, {{8, 9}, {4, 5}}, {0, 1}, {{4, 5}, {8, 9}}},
  };
  // Traced cases: {6,1} and then {2,8} unite to 1..8, forwards like the later one. The main
  // selection {7,5} with {6,9} becomes 5..9 but stays backwards, {9,5}. The text has ten units, so
  // {-5,99} is cut to {0,10}. In the pair on 2 and 3, the position 3 moves to 2.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(u"ab\U0001F600cdefgh");
    c.Setze(f.Haupt.first, f.Haupt.second);
    for (const auto& [a, k] : f.Hinzu)
      c.Editor->AddSelection(a, k);
    EXPECT_EQ(c.Auswahl(), f.HauptDanach);
    EXPECT_EQ(c.Editor->WeitereAuswahlen, f.Weitere);
    EXPECT_EQ(Ordnungsfehler(*c.Editor), "");
  }
}

TEST(CodeMehrfach, BearbeitenAnJedemCaret) {
  // The expected carets are compared as one sorted list, so the order in CaretsDanach says nothing
  // about the main selection. The last case covers what the random test leaves out: ranges 0..1
  // and 0..2 overlap, are removed as one range, and a single caret remains at 0.
  struct Fall {
    const char* Name;
    std::u16string Text;
    Paare Carets;  // die erste ist die Hauptauswahl
    std::function<void(Fokussiert&)> Tu;
    std::u16string Danach;
    Paare CaretsDanach;
  };
  auto taste = [](Key k, ModifierKeys m = ModifierKeys::None) {
    return [=](Fokussiert& f) { f.Taste(k, m); };
  };
  const Fall faelle[] = {
      {"Tippen in drei Zeilen",
       u"a\nb\nc",
       {{1, 1}, {3, 3}, {5, 5}},
       [](Fokussiert& f) { f.Tippe(u"x"); },
       u"ax\nbx\ncx",
       {{2, 2}, {5, 5}, {8, 8}}},
      {"Rücktaste am Anfang und dahinter",
       u"ab\ncd",
       {{0, 0}, {4, 4}},
       taste(Key::Back),
       u"ab\nd",
       {{0, 0}, {3, 3}}},
      {"Strg+Rücktaste wortweise",
       u"foo bar\nbaz qux",
       {{7, 7}, {15, 15}},
       taste(Key::Back, kStrg),
       u"foo \nbaz ",
       {{4, 4}, {9, 9}}},
      {"Entfernen nimmt ein ganzes Astralzeichen",
       u"\U0001F600a\n\U0001F600b",
       {{0, 0}, {4, 4}},
       taste(Key::Delete),
       u"a\nb",
       {{0, 0}, {2, 2}}},
      {"Enter ohne Einzug",
       u"  a\n  b",
       {{3, 3}, {7, 7}},
       taste(Key::Enter),
       u"  a\n\n  b\n",
       {{4, 4}, {9, 9}}},
      {"Auswahlen ersetzt",
       u"abcabc",
       {{0, 2}, {3, 5}},
       [](Fokussiert& f) { f.Tippe(u"Z"); },
       u"ZcZc",
       {{1, 1}, {3, 3}}},
      {"Bereiche, die zusammenlaufen", u"ab cd", {{1, 1}, {2, 2}}, taste(Key::Back, kStrg), u" cd", {{0, 0}}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(f.Text);
    c.Setze(f.Carets[0].first, f.Carets[0].second);
    for (std::size_t i = 1; i < f.Carets.size(); ++i)
      c.Editor->AddSelection(f.Carets[i].first, f.Carets[i].second);
    // The subscription starts after the selections are set, and the count is checked before Undo()
    // runs. It therefore covers the edit alone: however many places change, listeners hear of it
    // once.
    int meldungen = 0;
    auto abo = c.Editor->TextChanged.Abonniere([&](CodeEditor&) { ++meldungen; });
    f.Tu(c);
    EXPECT_EQ(c.Text(), f.Danach);
    EXPECT_EQ(Carets(*c.Editor), f.CaretsDanach);
    EXPECT_EQ(meldungen, 1) << "eine Änderung";
    EXPECT_TRUE(c.Editor->Undo());
    EXPECT_EQ(c.Text(), f.Text) << "ein Schritt";
    EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty());
  }
}

TEST(CodeMehrfach, BewegenUndTastenDieBleiben) {
  // The lines start at 0, 7 and 10. The caret at 15 is column 5 of the third line; moving up it
  // meets the line "ab", which ends at 9. The caret at 5 has no line above it and stays.
  Fokussiert c(u"abcdef\nab\nabcdef");
  c.Setze(5, 5);
  c.Editor->AddSelection(15, 15);
  // Hoch: die erste Zeile bleibt stehen, die dritte landet am Ende der kurzen.
  c.Taste(Key::Up);
  EXPECT_EQ(Carets(*c.Editor), (Paare{{5, 5}, {9, 9}}));
  c.Taste(Key::Home, kUmsch);
  EXPECT_EQ(c.Auswahl(), Paar(5, 0));
  EXPECT_EQ(c.Editor->WeitereAuswahlen, (Paare{{9, 7}}));
  // Without Shift, a selection collapses to its left end instead of moving one step further: 5 to
  // 0 becomes 0 and 9 to 7 becomes 7.
  c.Taste(Key::Left);
  EXPECT_EQ(Carets(*c.Editor), (Paare{{0, 0}, {7, 7}}));
  // Strg mit Hoch und Alt gehören nicht den Carets; eine gewöhnliche Bewegung beendet den Modus.
  c.Taste(Key::Right, kAlt);
  EXPECT_EQ(c.Editor->WeitereAuswahlen.size(), 1u);
  c.Taste(Key::Escape);
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty());
  c.Editor->AddSelection(3, 3);
  c.Editor->Select(1, 0);
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty()) << "jede Auswahl von aussen beendet den Modus";
  c.Editor->AddSelection(3, 3);
  c.Dokument().Ersetze(0, 0, u"x");
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty()) << "jede Änderung von aussen beendet den Modus";
}

TEST(CodeMehrfach, AblageInStueckenOderGanz) {
  // Three pieces meet three carets and are shared out, the closing break falling away. With two
  // carets the same three pieces do not fit, so each gets the whole text, closing break included,
  // and \r\n and \r arrive as \n. A single piece goes to every caret.
  struct Fall {
    const char* Name;
    std::string Ablage;
    int Carets;
    std::u16string Danach;
  };
  const Fall faelle[] = {
      {"drei Zeilen auf drei Carets", "1\n2\n3\n", 3, u"x1\ny2\nz3"},
      {"drei Zeilen auf zwei Carets", "1\r\n2\r3\n", 2, u"x1\n2\n3\n\ny1\n2\n3\n\nz"},
      {"ohne Umbruch überall", "Q", 3, u"xQ\nyQ\nzQ"},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(u"x\ny\nz");
    c.Setze(1, 1);
    // The lines hold one letter each, so their ends lie at 1, 3 and 5. The main caret already
    // stands at 1, and the loop adds the rest.
    for (int i = 1; i < f.Carets; ++i)
      c.Editor->AddSelection(1 + 2 * i, 1 + 2 * i);
    c.Fenster->Ablagetext = f.Ablage;
    c.Taste(Key::V, kStrg);
    EXPECT_EQ(c.Text(), f.Danach);
  }
  // Kopieren: Zeilenenden erst hinter dem ersten nicht leeren Teil.
  struct Kopie {
    Paare Auswahlen;
    std::string Ablage;
  };
  // In the last row the first part is empty and gets no break, then follow "y" and a break for the
  // empty third part: "y\n". In the middle row "x" comes first, so both breaks stay. With only
  // bare carets the text remains empty.
  const Kopie kopien[] = {{{{0, 0}, {2, 2}, {4, 4}}, ""},
                          {{{0, 1}, {2, 2}, {4, 5}}, "x\n\nz"},
                          {{{0, 0}, {2, 3}, {4, 4}}, "y\n"}};
  for (const Kopie& k : kopien) {
    Fokussiert c(u"x\ny\nz");
    c.Setze(k.Auswahlen[0].first, k.Auswahlen[0].second);
    for (std::size_t i = 1; i < k.Auswahlen.size(); ++i)
      c.Editor->AddSelection(k.Auswahlen[i].first, k.Auswahlen[i].second);
    c.Taste(Key::C, kStrg);
    EXPECT_EQ(c.Fenster->Ablagetext, k.Ablage);
    // Ausschneiden nimmt alle Auswahlen in einem Schritt.
    c.Taste(Key::X, kStrg);
    // The clipboard holds the removed letters plus one break per joint. Subtracting the breaks
    // leaves the number of removed letters: "x\n\nz" has 4 - 2 = 2, so 5 - 2 = 3 units remain.
    // This works because no selection here contains a line break of its own.
    EXPECT_EQ(c.Text().size(), 5u - (k.Ablage.size() - std::count(k.Ablage.begin(), k.Ablage.end(), '\n')));
  }
}

TEST(CodeMehrfach, VorkommenWaehlen) {
  // The text has "ab" at 0, 3, 7 and 10. The caret at 4 lies in the second word. Every find
  // becomes the main selection and the previous one moves to the list, so the search goes 3, 7, 10
  // and then round to 0.
  Fokussiert c(u"ab ab xab ab");
  c.Setze(4, 4);
  // Ohne Auswahl nimmt es das Wort am Caret.
  c.Taste(Key::OemPeriod, kAltUmsch);
  EXPECT_EQ(c.Auswahl(), Paar(3, 5));
  c.Taste(Key::OemPeriod, kAltUmsch);
  EXPECT_EQ(c.Auswahl(), Paar(7, 9)) << "gewöhnlicher Vergleich, auch mitten im Wort";
  c.Taste(Key::OemPeriod, kAltUmsch);
  EXPECT_EQ(c.Auswahl(), Paar(10, 12));
  // Herum zum Anfang; danach ist alles gewählt.
  EXPECT_TRUE(c.Editor->SelectNextOccurrence());
  EXPECT_EQ(c.Auswahl(), Paar(0, 2));
  EXPECT_FALSE(c.Editor->SelectNextOccurrence());
  EXPECT_EQ(c.Editor->WeitereAuswahlen, (Paare{{3, 5}, {7, 9}, {10, 12}}));
  c.Tippe(u"Z");
  EXPECT_EQ(c.Text(), u"Z Z xZ Z");
  // Alle auf einmal; ohne Wort am Caret nichts.
  Fokussiert a(u"ab  ab");
  a.Setze(1, 1);
  // The return value counts the main selection as well: the occurrences at 0 and 4 give 2, while
  // the list holds only the second. The caret at 1 first grows into its word.
  EXPECT_EQ(a.Editor->SelectAllOccurrences(), 2);
  EXPECT_EQ(a.Auswahl(), Paar(0, 2));
  EXPECT_EQ(a.Editor->WeitereAuswahlen, (Paare{{4, 6}}));
  Fokussiert leer(u"");
  EXPECT_EQ(leer.Editor->SelectAllOccurrences(), 0);
  EXPECT_FALSE(leer.Editor->SelectNextOccurrence());
  // Das Wort am Caret überdeckt weitere Carets: sie gehen in der Hauptauswahl auf.
  Fokussiert w(u"bbabab cd");
  // The word around the caret at 2 spans 0 to 6 and covers the carets at 1 and 4. The one at 8
  // lies in "cd" and survives. The first press selects just the word and looks for no further
  // occurrence.
  w.Setze(2, 2);
  w.Editor->AddSelection(1, 1);
  w.Editor->AddSelection(4, 4);
  w.Editor->AddSelection(8, 8);
  w.Taste(Key::OemPeriod, kAltUmsch);
  EXPECT_EQ(w.Auswahl(), Paar(0, 6));
  EXPECT_EQ(w.Editor->WeitereAuswahlen, (Paare{{8, 8}}));
  EXPECT_EQ(Ordnungsfehler(*w.Editor), "");
}

TEST(CodeMehrfach, KlicksMitStrgAlt) {
  Fokussiert c(u"abcdef");
  c.Setze(2, 2);
  // The text is a single line of plain letters, so the column passed in equals the position in the
  // text that the expectations name.
  auto klick = [&](int spalte) {
    const auto [x, y] = c.Punkt(0, spalte);
    c.Klick(x, y, 10000 * (spalte + 1), kStrgAlt);
  };
  klick(2);
  EXPECT_EQ(c.Auswahl(), Paar(2, 2));
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty()) << "Klick auf das einzige Caret tut nichts";
  klick(4);
  klick(5);
  EXPECT_EQ(c.Editor->WeitereAuswahlen, (Paare{{4, 4}, {5, 5}}));
  klick(4);
  EXPECT_EQ(c.Editor->WeitereAuswahlen, (Paare{{5, 5}})) << "ein weiteres Caret geht weg";
  // The main caret stands at 2 and one further caret at 5. Clicking on the main caret removes it,
  // and the remaining one moves up in its place, so the editor still has a caret.
  klick(2);
  EXPECT_EQ(c.Auswahl(), Paar(5, 5)) << "das letzte weitere wird das Hauptcaret";
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty());
}

TEST(CodeMehrfach, SchreibschutzGrenzenUndDokumentwechsel) {
  Fokussiert c(u"a\nb\nc");
  c.Setze(1, 1);
  c.Editor->AddSelection(3, 3);
  c.Editor->SetIsReadOnly(true);
  c.Tippe(u"x");
  c.Taste(Key::Back);
  c.Fenster->Ablagetext = "q";
  c.Taste(Key::V, kStrg);
  c.Taste(Key::X, kStrg);
  EXPECT_EQ(c.Text(), u"a\nb\nc");
  EXPECT_EQ(c.Editor->WeitereAuswahlen.size(), 1u) << "die Tasten sind verbraucht";
  // Movement is still allowed while the editor is read-only: 1 moves across the line break to 2, 3
  // moves to 4.
  c.Taste(Key::Right);
  EXPECT_EQ(Carets(*c.Editor), (Paare{{2, 2}, {4, 4}})) << "Bewegen geht";
  // The clipboard held "q" from the attempt to paste. Copying with bare carets replaces it with an
  // empty text, so this expectation really shows a write.
  c.Taste(Key::C, kStrg);
  EXPECT_EQ(c.Fenster->Ablagetext, "");
  c.Editor->SetIsReadOnly(false);
  // Höchstens 9 999 weitere: das Vorkommen der Hauptauswahl geht in ihr auf.
  std::u16string viele;
  for (int i = 0; i < 10005; ++i)
    viele += u"ab ";
  Fokussiert v(viele);
  v.Setze(0, 2);
  // Of 10005 occurrences 9999 are selected, the main one among them, which leaves 9998 in the
  // list. The caret at the end of the text fills it to 9999, and the one in front of it finds no
  // room. For the same reason the next search fails, although six occurrences remain.
  EXPECT_EQ(v.Editor->SelectAllOccurrences(), 9999);
  const int ende = static_cast<int>(viele.size());
  v.Editor->AddSelection(ende, ende);
  v.Editor->AddSelection(ende - 1, ende - 1);
  EXPECT_EQ(v.Editor->WeitereAuswahlen.size(), 9999u);
  EXPECT_FALSE(v.Editor->SelectNextOccurrence());
  v.Tippe(u"x");
  // Each of the 9999 occurrences shrinks from two units to one, and the bare caret at the end of
  // the text adds one. That gives the old size minus 9999 plus 1.
  EXPECT_EQ(v.Text().size(), viele.size() - 9999 + 1) << "alle in einem Schritt";
  // Ein Ergebnis über der Längengrenze wird ganz verweigert.
  Fokussiert g(Gross(TextPuffer::kHoechstLaenge - 1));
  // One unit of room is left, but two carets would insert two. The edit must not be carried out at
  // just one of them: length and list stay as they were.
  g.Setze(0, 0);
  g.Editor->AddSelection(5, 5);
  g.Tippe(u"x");
  EXPECT_EQ(g.Dokument().Puffer().Laenge(), TextPuffer::kHoechstLaenge - 1);
  EXPECT_EQ(g.Editor->WeitereAuswahlen.size(), 1u);
  // Ein neues Dokument beendet den Modus; das nächste Tippen gilt nur dem neuen Text.
  c.Editor->AddSelection(4, 4);
  c.Editor->SetDocument(std::make_shared<CodeDokument>(u"z"));
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty());
  // The list with its positions from the old document is gone. The single caret stands at the
  // start of the new text, so the letter lands in front of "z" once.
  c.Tippe(u"y");
  EXPECT_EQ(c.Text(), u"yz");
}

// ---- Spaltenblock gegen das Modell ----

// Sichtbare Spalte jeder Grenze einer Zeile.
std::vector<int> Sichtspalten(std::u16string_view zeile, int tab) {
  // The result has one entry more than the line has units, since it covers each boundary including
  // both ends. With a tab size of 4, "a\tb" gives 0, 1, 4 and 5. An astral character takes two
  // columns and leaves an entry between its halves.
  std::vector<int> v = {0};
  for (const char16_t c : zeile)
    v.push_back(c == u'\t' ? tab * (v.back() / tab + 1) : v.back() + 1);
  return v;
}

// Die nächste Grenze, bei Gleichstand die rechte, nie in einem Paar.
int Naechste(std::u16string_view zeile, int spalte, int tab) {
  // The <= lets a later boundary win a tie: "\tx" has boundaries at columns 0, 4 and 5, column 2
  // is equally far from 0 and 4, and index 1 is chosen. A column beyond the end gives the end of
  // the line. Between the halves of a pair the index moves one back.
  const auto v = Sichtspalten(zeile, tab);
  int beste = 0;
  for (int j = 0; j < static_cast<int>(v.size()); ++j)
    if (std::abs(v[static_cast<std::size_t>(j)] - spalte) <=
        std::abs(v[static_cast<std::size_t>(beste)] - spalte))
      beste = j;
  if (ImPaar(zeile, beste))
    --beste;
  return beste;
}

// Unlike Stuecke above, this keeps an empty last line and knows only \n as a break. The model
// needs one entry for each line of the document, and Verbunden must be able to restore the text
// unchanged.
std::vector<std::u16string> Zeilen(const std::u16string& t) {
  std::vector<std::u16string> z(1);
  for (const char16_t c : t) {
    if (c == u'\n')
      z.emplace_back();
    else
      z.back() += c;
  }
  return z;
}

// The break stands between entries and not behind the last one, so that splitting with Zeilen and
// joining again gives the same text, also when it ends in an empty line.
std::u16string Verbunden(const std::vector<std::u16string>& z) {
  std::u16string t;
  for (std::size_t i = 0; i < z.size(); ++i)
    t += (i ? u"\n" : u"") + z[i];
  return t;
}

// Repeats on plain strings what the editor does in a column block. Each line in Z is handled on
// its own, without positions in the whole text. B moves along with each edit, so that text and
// block can both be compared with the editor.
struct Blockmodell {
  std::vector<std::u16string> Z;
  CodeBlock B;
  int Tab;

  // The width of a tab depends on where it starts. Putting ab filler characters in front brings
  // the text to its true column: with a tab size of 4, a tab from column 2 is two columns wide,
  // from column 0 four.
  int Breite(std::u16string_view r, int ab) const {
    return Sichtspalten(std::u16string(static_cast<std::size_t>(ab), u'x') + std::u16string(r), Tab).back() -
           ab;
  }
  // The function r gets the index of the line, so that pasting can give each line its own piece.
  // The block edges are read once at the start and B is written only after the last line, so every
  // line sees the same columns.
  void Ersetze(const std::function<std::u16string(int)>& r) {
    const int links = B.LinkeSpalte(), rechts = B.RechteSpalte();
    int e = links;
    for (int i = B.ErsteZeile(); i <= B.LetzteZeile(); ++i) {
      std::u16string& zeile = Z[static_cast<std::size_t>(i)];
      // The columns of the block are turned into boundaries of this line. On a line that is too
      // short both fall on its end and nothing is removed. The max keeps the range from running
      // backwards.
      const int m = Naechste(zeile, links, Tab), n = std::max(m, Naechste(zeile, rechts, Tab));
      const std::u16string text = r(i);
      const int v = Sichtspalten(zeile.substr(0, static_cast<std::size_t>(m)), Tab).back();
      // Filling is needed only when something is inserted and the boundary lies left of the block.
      // For "a" and column 3 two spaces go in before x: "a  x". In "\tx" with column 2 the
      // boundary is at column 4, so nothing is filled. Removing alone never lengthens a line.
      const std::u16string fuell(!text.empty() && v < links ? static_cast<std::size_t>(links - v) : 0, u' ');
      zeile = zeile.substr(0, static_cast<std::size_t>(m)) + fuell + text +
              zeile.substr(static_cast<std::size_t>(n));
      // The new column comes from the caret line alone and is measured from the left edge of the
      // block, even if the boundary snapped further right. Typing y at column 2 of "\tx" therefore
      // gives column 3. Both corners take it, and the block has no width afterwards.
      if (i == B.CaretZeile)
        e = links + Breite(text, links);
    }
    B = {B.AnkerZeile, e, B.CaretZeile, e};
  }
  // A block with width loses its columns, in whichever direction. Without width one character per
  // line goes, and the lines can behave differently: the rules below decide line by line.
  void Loesche(bool zurueck) {
    if (B.LinkeSpalte() < B.RechteSpalte())
      return Ersetze([](int) { return std::u16string(); });
    const int c = B.LinkeSpalte();
    int f = c;
    bool geaendert = false;
    for (int i = B.ErsteZeile(); i <= B.LetzteZeile(); ++i) {
      std::u16string& zeile = Z[static_cast<std::size_t>(i)];
      const int m = Naechste(zeile, c, Tab);
      // Only lines with a boundary exactly at the column take part. Lines that are too short are
      // left alone, as are those where the column falls inside a tab or between the halves of a
      // pair.
      if (Sichtspalten(zeile, Tab)[static_cast<std::size_t>(m)] != c)
        continue;
      if (zurueck && m > 0) {
        const int w = ImPaar(zeile, m - 1) ? m - 2 : m - 1;
        // The column is read before the character is erased. It can jump by more than one: with a
        // tab size of 4 and "a\tb" at column 4, the tab goes and the block moves to column 1.
        if (i == B.CaretZeile)
          f = Sichtspalten(zeile, Tab)[static_cast<std::size_t>(w)];
        zeile.erase(static_cast<std::size_t>(w), static_cast<std::size_t>(m - w));
        geaendert = true;
      } else if (!zurueck && m < static_cast<int>(zeile.size())) {
        zeile.erase(static_cast<std::size_t>(m), ImPaar(zeile, m + 1) ? 2 : 1);
        geaendert = true;
      }
    }
    // If no line lost anything, the block keeps its place, for example with Back at column 0.
    if (!geaendert)
      return;
    // Here other lines lost a character but the caret line did not take part, so it gave no new
    // column. The block then moves one column to the left. Delete removes to the right and leaves
    // the column as it is.
    if (zurueck && f == c)
      f = std::max(c - 1, 0);
    B = {B.AnkerZeile, f, B.CaretZeile, f};
  }
};

TEST(CodeBlock, ZufallsfolgenGleichDemZeilenmodell) {
  for (const unsigned saat : {7u, 8u, 9u}) {
    std::mt19937 z(saat);
    std::u16string anfang = Zufallstext(z, 50);
    Fokussiert c(anfang, 500, 300);
    // Seed 8 runs with tab stops every 2 columns, the others every 4. Only seed 9 turns the Tab
    // key into spaces, so both forms of the key are tried.
    c.Editor->SetTabSize(saat == 8 ? 2 : 4);
    c.Editor->SetInsertSpaces(saat == 9);
    for (int schritt = 0; schritt < 120; ++schritt) {
      SCOPED_TRACE(::testing::Message() << "Saat " << saat << " Schritt " << schritt);
      const int zeilen = c.Dokument().ZeilenAnzahl();
      if (!c.Editor->Block() || z() % 4 == 0) {
        const int a = static_cast<int>(z() % zeilen), s = static_cast<int>(z() % 12);
        // The braces fix the order in which the random numbers are drawn, from left to right; a
        // call with parentheses would leave it open. The caret line lies up to three lines below
        // the anchor and is cut at the last line. Half of the blocks have no width.
        c.Editor->SetzeBlock(CodeBlock{a, s, std::min(zeilen - 1, a + static_cast<int>(z() % 4)),
                                       z() % 2 ? s : static_cast<int>(z() % 12)});
        c.Bild();
      }
      if (z() % 5 == 0) {
        // Alt+Umschalt mit Pfeilen zieht die Caretecke.
        static const Key tasten[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Home, Key::End};
        const CodeBlock b = *c.Editor->Block();
        const Key k = tasten[z() % std::size(tasten)];
        c.Taste(k, kAltUmsch);
        const CodeBlock n = *c.Editor->Block();
        // The anchor corner must stay where it was while the other one moves. Up and Down stop at
        // the first and last line. The keys for columns are checked here only for leaving the
        // anchor alone.
        ASSERT_EQ(n.AnkerZeile, b.AnkerZeile);
        ASSERT_EQ(n.AnkerSpalte, b.AnkerSpalte);
        if (k == Key::Up || k == Key::Down) {
          ASSERT_EQ(n.CaretZeile, std::clamp(b.CaretZeile + (k == Key::Up ? -1 : 1), 0, zeilen - 1));
        }
        continue;
      }
      // The model is filled before the key is sent, with the same lines, the same block and the
      // tab size in force.
      Blockmodell m{Zeilen(c.Text()), *c.Editor->Block(), c.Editor->TabSize()};
      const std::u16string vorher = c.Text();
      const int stand = c.Dokument().Puffer().Stand();
      const int art = static_cast<int>(z() % 6);
      switch (art) {
        case 0: {
          const std::u16string zeichen = z() % 2 ? u"\U0001F603" : u"k";
          c.Tippe(zeichen);
          m.Ersetze([&](int) { return zeichen; });
          break;
        }
        case 1: {
          c.Taste(Key::Tab);
          // In a block the number of spaces comes from the left edge and is the same for all
          // lines: with a tab size of 4 and column 1 there are three. This differs from several
          // carets, where each measures its own line.
          const std::u16string t =
              c.Editor->InsertSpaces()
                  ? std::u16string(static_cast<std::size_t>(m.Tab - m.B.LinkeSpalte() % m.Tab), u' ')
                  : u"\t";
          m.Ersetze([&](int) { return t; });
          break;
        }
        case 2:
        case 3:
          c.Taste(art == 2 ? Key::Back : Key::Delete);
          m.Loesche(art == 2);
          break;
        case 4: {
          const int n = m.B.LetzteZeile() - m.B.ErsteZeile() + 1;
          std::vector<std::u16string> stuecke;
          // Either one piece per line of the block or a single one for all. Other counts end the
          // block, which this model does not cover; the table below has a case for that.
          const int anzahl = z() % 2 ? n : 1;
          for (int i = 0; i < anzahl; ++i)
            stuecke.push_back(i % 2 ? u"\U0001F604"
                                    : u"P" + std::u16string(static_cast<std::size_t>(i), u'\t'));
          // The closing break must not count as a further empty piece. Without that rule a single
          // piece would be taken for two and three for four.
          c.Fenster->Ablagetext = base::Utf16ZuUtf8(Verbunden(stuecke) + u"\n");
          c.Taste(Key::V, kStrg);
          const int erste = m.B.ErsteZeile();
          m.Ersetze([&](int i) {
            return stuecke.size() == 1 ? stuecke[0] : stuecke[static_cast<std::size_t>(i - erste)];
          });
          break;
        }
        default:
          c.Taste(Key::X, kStrg);
          m.Ersetze([](int) { return std::u16string(); });
          break;
      }
      ASSERT_FALSE(Einsam(c.Text()));
      ASSERT_EQ(c.Text(), Verbunden(m.Z));
      // The edits chosen here all leave a block behind, so its presence is checked before it is
      // dereferenced in the next line.
      ASSERT_TRUE(c.Editor->Block());
      ASSERT_EQ(*c.Editor->Block(), m.B);
      // Back at column 0, or cutting a block without width, changes nothing and must not leave an
      // undo step either. Otherwise one step is expected for the whole block, not one for each
      // line.
      ASSERT_EQ(c.Dokument().Puffer().Stand(), stand + (c.Text() != vorher ? 1 : 0));
    }
    while (c.Editor->Undo()) {
    }
    EXPECT_EQ(c.Text(), anfang);
  }
}

// ---- Tabellen des Blocks ----

TEST(CodeBlock, Faelle) {
  // A block is written as anchor line, anchor column, caret line, caret column. An empty
  // BlockDanach means that the edit ends the block: two pasted lines for three block lines go in
  // whole at the caret corner instead.
  struct Fall {
    const char* Name;
    std::u16string Text;
    CodeBlock Block;
    std::function<void(Fokussiert&)> Tu;
    std::u16string Danach;
    std::optional<CodeBlock> BlockDanach;
  };
  auto taste = [](Key k, ModifierKeys m = ModifierKeys::None) {
    return [=](Fokussiert& f) { f.Taste(k, m); };
  };
  auto tippe = [](std::u16string t) { return [=](Fokussiert& f) { f.Tippe(t); }; };
  // The clipboard text is copied into the returned function, because that function is run later in
  // the loop, after the parameter is gone.
  auto ablage = [](std::string a) {
    return [=](Fokussiert& f) {
      f.Fenster->Ablagetext = a;
      f.Taste(Key::V, kStrg);
    };
  };
  const Fall faelle[] = {
      {"Tippen in einen Block ohne Breite füllt kurze Zeilen auf",
       u"abcd\na\nabcd",
       {0, 3, 2, 3},
       tippe(u"x"),
       u"abcxd\na  x\nabcxd",
       CodeBlock{0, 4, 2, 4}},
      {"Tippen ersetzt drei Spalten",
       u"abcdef\nabcdef",
       {0, 1, 1, 4},
       tippe(u"x"),
       u"axef\naxef",
       CodeBlock{0, 2, 1, 2}},
      {"Rücktaste in Spalte 0 ändert nichts",
       u"ab\ncd",
       {0, 0, 1, 0},
       taste(Key::Back),
       u"ab\ncd",
       CodeBlock{0, 0, 1, 0}},
      {"Rücktaste nur auf Zeilen, die die Spalte erreichen",
       u"abc\na\nabc",
       {0, 2, 2, 2},
       taste(Key::Back),
       u"ac\na\nac",
       CodeBlock{0, 1, 2, 1}},
      {"Entfernen in einem Tabulator lässt die Zeile",
       u"\tx\nabcdef",
       {0, 2, 1, 2},
       taste(Key::Delete),
       u"\tx\nabdef",
       CodeBlock{0, 2, 1, 2}},
      {"Ersetzen im Tabulator nimmt bei Gleichstand die rechte Grenze",
       u"\tx",
       {0, 2, 0, 2},
       tippe(u"y"),
       u"\tyx",
       CodeBlock{0, 3, 0, 3}},
      {"Rücktaste nimmt ein ganzes Astralzeichen",
       u"a\U0001F600b\na\U0001F600b",
       {0, 3, 1, 3},
       taste(Key::Back),
       u"ab\nab",
       CodeBlock{0, 1, 1, 1}},
      {"Grenze in einem Paar rückt davor",
       u"a\U0001F600b",
       {0, 2, 0, 2},
       tippe(u"y"),
       u"a y\U0001F600b",
       CodeBlock{0, 3, 0, 3}},
      {"drei Zeilen in drei Blockzeilen",
       u"ab\nab\nab",
       {0, 1, 2, 1},
       ablage("1\n2\n3\n"),
       u"a1b\na2b\na3b",
       CodeBlock{0, 2, 2, 2}},
      {"eine Zeile auf allen",
       u"ab\nab\nab",
       {0, 1, 2, 1},
       ablage("xy"),
       u"axyb\naxyb\naxyb",
       CodeBlock{0, 3, 2, 3}},
      {"zwei Zeilen in drei beenden den Block",
       u"ab\nab\nab",
       {0, 1, 2, 1},
       ablage("1\r\n2"),
       u"ab\nab\na1\n2b",
       std::nullopt},
      {"Tab mit Leerzeichen bis zum Tabstopp",
       u"ab\nab",
       {0, 1, 1, 1},
       taste(Key::Tab),
       u"a   b\na   b",
       CodeBlock{0, 4, 1, 4}},
      {"Ausschneiden entfernt die Spalten",
       u"abcd\nabcd",
       {0, 1, 1, 3},
       taste(Key::Delete, kUmsch),
       u"ad\nad",
       CodeBlock{0, 1, 1, 1}},
      {"Escape beendet den Block", u"ab", {0, 1, 0, 1}, taste(Key::Escape), u"ab", std::nullopt},
      {"Alt+Umschalt+Rechts endet bei 10 000",
       u"ab",
       {0, 9999, 0, 9999},
       [](Fokussiert& f) {
         // The first press reaches column 10000, the second finds the block at the limit and
         // changes nothing. The short text shows that a block may lie far beyond the end of its
         // line.
         f.Taste(Key::Right, kAltUmsch);
         f.Taste(Key::Right, kAltUmsch);
       },
       u"ab",
       CodeBlock{0, 9999, 0, 10000}},
      {"Alt+Umschalt+Ende geht ans Ende der breitesten Zeile",
       u"ab\n\tabc\nx",
       {0, 0, 2, 0},
       taste(Key::End, kAltUmsch),
       u"ab\n\tabc\nx",
       CodeBlock{0, 0, 2, 7}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Fokussiert c(f.Text);
    // This holds for every row but matters for the Tab key: from column 1 to the stop at 4 it
    // inserts three spaces, after one more to nothing else, since both lines reach column 1.
    c.Editor->SetInsertSpaces(true);
    c.Editor->SetzeBlock(f.Block);
    c.Bild();
    f.Tu(c);
    EXPECT_EQ(c.Text(), f.Danach);
    EXPECT_EQ(c.Editor->Block(), f.BlockDanach);
  }
}

TEST(CodeBlock, KopierenSchreibschutzUndEnde) {
  Fokussiert c(u"a\nb\tc\nabcdef");
  // Lauter zu kurze Zeilen: nur die Zeilenenden.
  c.Editor->SetzeBlock(CodeBlock{0, 8, 1, 9});
  c.Taste(Key::C, kStrg);
  EXPECT_EQ(c.Fenster->Ablagetext, "\n");
  // The block runs upwards, and the published selection gives it in ascending order. Columns 1 to
  // 4 yield nothing from "a", the tab from "b\tc", whose boundaries are 0, 1, 4 and 5, and "bcd"
  // from the last line.
  c.Editor->SetzeBlock(CodeBlock{2, 1, 0, 4});
  EXPECT_EQ(c.Editor->ColumnSelection(), (CodeSpaltenauswahl{0, 2, 1, 4}));
  EXPECT_EQ(c.Editor->SelectedText(), u"\n\t\nbcd");
  EXPECT_EQ(c.Auswahl(), Paar(1, 1)) << "das Caret steht an der Grenze nächst der Caretecke";
  // The document has three lines, so 7 and 9 both become 2, and the column -2 becomes 0. The
  // column 3 is kept.
  c.Editor->SetzeBlock(CodeBlock{7, -2, 9, 3});
  EXPECT_EQ(c.Editor->Block(), (CodeBlock{2, 0, 2, 3})) << "Zeilen und Spalten im Dokument";
  c.Editor->SetzeBlock(CodeBlock{2, 1, 0, 4});
  c.Taste(Key::Insert, kStrg);
  EXPECT_EQ(c.Fenster->Ablagetext, "\n\t\nbcd");
  // Schreibgeschützt: nichts ändert sich, die Tasten sind verbraucht, Kopieren geht.
  c.Editor->SetIsReadOnly(true);
  c.Tippe(u"x");
  for (const Key k : {Key::Tab, Key::Delete, Key::Back})
    c.Taste(k);
  c.Taste(Key::X, kStrg);
  c.Taste(Key::V, kStrg);
  EXPECT_EQ(c.Text(), u"a\nb\tc\nabcdef");
  EXPECT_TRUE(c.Editor->Block());
  c.Editor->SetIsReadOnly(false);
  // Mehrere Carets und ein Block gibt es nie zugleich.
  c.Editor->AddSelection(1, 1);
  EXPECT_FALSE(c.Editor->Block());
  c.Editor->SetzeBlock(CodeBlock{0, 1, 1, 1});
  EXPECT_TRUE(c.Editor->WeitereAuswahlen.empty());
  // Eine Bewegung von aussen, Rückgängig und ein neues Dokument beenden den Block.
  c.Taste(Key::Left);
  EXPECT_FALSE(c.Editor->Block());
  c.Editor->SetzeBlock(CodeBlock{0, 1, 1, 1});
  c.Tippe(u"y");
  c.Taste(Key::Z, kStrg);
  EXPECT_FALSE(c.Editor->Block());
  c.Editor->SetzeBlock(CodeBlock{0, 1, 2, 1});
  c.Editor->SetDocument(std::make_shared<CodeDokument>(u"q"));
  EXPECT_FALSE(c.Editor->Block());
  c.Tippe(u"w");
  EXPECT_EQ(c.Text(), u"wq");
  // Ein Ergebnis über der Längengrenze wird ganz verweigert; der Block bleibt.
  Fokussiert g(Gross(TextPuffer::kHoechstLaenge - 2));
  // Two units of room are left. The expected values fit characters that arrive one by one: x in
  // two lines fills the text to the maximum and moves the block to column 1, then y would need two
  // more units and is refused in both lines.
  g.Editor->SetzeBlock(CodeBlock{0, 0, 1, 0});
  g.Tippe(u"xy");
  EXPECT_EQ(g.Dokument().Puffer().Laenge(), TextPuffer::kHoechstLaenge);
  EXPECT_EQ(g.Editor->Block(), (CodeBlock{0, 1, 1, 1}));
}

TEST(CodeBlock, AltZug) {
  Fokussiert c(u"abcdef\nab\nabcdef");
  const auto [x1, y1] = c.Punkt(0, 1);
  const auto [x2, y2] = c.Punkt(2, 4);
  c.Zeiger(EingabeArt::ZeigerGedrueckt, x1, y1, 100, kAlt);
  EXPECT_EQ(c.Editor->Block(), (CodeBlock{0, 1, 0, 1}));
  c.Zeiger(EingabeArt::ZeigerBewegt, x2, y2, 120, kAlt);
  c.Zeiger(EingabeArt::ZeigerBewegt, x2 + 100000, y2, 130, kAlt);
  EXPECT_EQ(c.Editor->Block(), (CodeBlock{0, 1, 2, 10000})) << "höchstens Spalte 10 000";
  // Coming back from the limit gives column 4 again, so the block follows the pointer and not the
  // sum of its movements.
  c.Zeiger(EingabeArt::ZeigerBewegt, x2, y2, 140, kAlt);
  c.Zeiger(EingabeArt::ZeigerLosgelassen, x2, y2, 150, kAlt);
  EXPECT_EQ(c.Editor->Block(), (CodeBlock{0, 1, 2, 4}));
  c.Tippe(u"Z");
  // Columns 1 to 4 are replaced in each line. The middle line "ab" ends at column 2 and loses just
  // its b, and the others keep "ef".
  EXPECT_EQ(c.Text(), u"aZef\naZ\naZef");
  // Eine Bewegung nach dem Loslassen zieht nicht mehr.
  c.Zeiger(EingabeArt::ZeigerBewegt, x1, y1, 160);
  EXPECT_EQ(c.Editor->Block(), (CodeBlock{0, 2, 2, 2}));
}

// ---- Bilder ----

void Goldbild(const std::string& name, const Codefenster& c) {
  // The callback counts the pixels that differ from the stored picture, and the expectation is
  // zero. There is no tolerance, so a change in a single pixel makes the test fail.
  int abweichend = 0;
  if (text::test::VergleicheGoldbild(name + ".png", c.Flaeche(), [&](std::uint32_t soll, std::uint32_t ist) {
        abweichend += soll != ist;
      })) {
    EXPECT_EQ(abweichend, 0) << name;
  }
}

// Der Schnitt der Textfläche auf ganzen Gerätepixeln (ohne Maske) malt Pixel für Pixel dasselbe wie
// der genaue Schnitt: mehrere Carets mit Auswahlen, ein Block, Diagnosen, Skalierungen, ein Rahmen
// mit gebrochenem Rand; mit waagrechtem Versatz und mit Zeilenhintergründen bleibt der genaue.
TEST(CodeMehrfach, GanzerRandMaltWieGenauerSchnitt) {
  struct Fall {
    const char* Name;
    double Skalierung;
    int Art;  // 0 Carets und Auswahlen, 1 Block, 2 Diagnosen, 3 waagrecht gerollt, 4 Zeilenhintergrund
    // States whether the left edge of the text area is expected to move onto a whole device pixel.
    // For the rows with horizontal scrolling and with a line background it must equal the exact
    // edge.
    bool Gerueckt;
  };
  const Fall faelle[] = {
      {"Carets", 1, 0, true},   {"Carets 1,25", 1.25, 0, true},     {"Carets 2", 2, 0, true},
      {"Block", 1, 1, true},    {"Block 1,5", 1.5, 1, true},        {"Diagnosen", 1, 2, true},
      {"Gerollt", 1, 3, false}, {"Zeilenhintergrund", 1, 4, false},
  };
  std::u16string text;
  for (int z = 0; z < 40; ++z)
    text += u"\tj_f(\U0001F600 x" + std::u16string(static_cast<std::size_t>(z % 7) * 9, u'w') + u");\n";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Codefenster c(text, 300, 160);
    c.Fenster->SetzeSkalierung(f.Skalierung);
    ASSERT_TRUE(c.Editor->Focus());
    c.Editor->Waehle(2, 5, true);
    if (f.Art == 0) {
      for (int z = 1; z < 9; ++z) {
        const int s = c.Dokument().ZeilenAnfang(z);
        // The entries are written straight into the list, past AddSelection, so Normalisiere() has
        // to follow to restore the order the editor relies on. The lengths change between 0, 2 and
        // 4 units.
        c.Editor->WeitereAuswahlen.emplace_back(s, s + (z % 3) * 2);
      }
      c.Editor->Normalisiere();
    } else if (f.Art == 1) {
      c.Editor->SetzeBlock(CodeBlock{1, 0, 7, 3});
    } else if (f.Art == 2) {
      const std::vector<CodeDiagnose> diagnosen = {
          {c.Dokument().ZeilenAnfang(2), 6, CodeSchwere::Fehler, "x"},
          {c.Dokument().ZeilenAnfang(3), 4, CodeSchwere::Hinweis, "y"}};
      c.Editor->SetDiagnostics(diagnosen);
    } else if (f.Art == 3) {
      c.Bild();
      // Der linke Rand mitten im "_" von "j_f": dort liegt Tinte im angeschnittenen Pixel.
      c.Ansicht().SetOffset({50.3, 0});
    } else {
      c.Editor->Zeilenmarken = {{2, CodeMarkenArt::Ausfuehrung}};
    }
    c.Bild();
    // The view is marked for a full repaint before the pixels are read. Both pictures are then
    // drawn completely, and the comparison shows the cut at the edge and not the way of partial
    // drawing.
    c.Ansicht().InvalidateVisual();
    c.Bild();
    const graphics::Rect schnitt = c.Ansicht().Textflaeche();
    EXPECT_EQ(schnitt.X != c.Ansicht().Randbreite(), f.Gerueckt);
    const auto gerueckt = c.Flaeche().Pixel();
    // This switch belongs to the class and so affects every view. It must be back to true before
    // the next case; the checks in between use EXPECT, which goes on after a failure, so the reset
    // is reached.
    CodeAnsicht::RandAufPixel = false;
    EXPECT_EQ(c.Ansicht().Textflaeche().X, c.Ansicht().Randbreite());
    c.Ansicht().InvalidateVisual();
    c.Bild();
    CodeAnsicht::RandAufPixel = true;
    EXPECT_TRUE(c.Flaeche().Pixel() == gerueckt);
  }
}

// Nach einer Bearbeitung an vielen Stellen malt die Ansicht nur die Reihen neu, deren Zeilen sich
// änderten (samt Klammerpaar und umgefärbten Zeilen): das Bild gleicht Pixel für Pixel dem ganz neu
// gemalten. Zufällige Carets in und ausserhalb des Bildes, Tippen (auch Kommentarzeichen, Klammern,
// Tabulatoren, Emoji), Enter, Rück- und Entfernentaste, gerollt.
// Mit einem einzigen Caret gilt dasselbe: ein Kommentaranfang färbt die Zeilen darunter um, ein
// Kommentarende färbt sie zurück; das Bild nach der Änderung gleicht dem ganz neu gemalten.
TEST(CodeMehrfach, EinCaretFaerbtDieZeilenDarunterUm) {
  for (const std::u16string_view eingabe : {u"/*", u"*/"}) {
    SCOPED_TRACE(eingabe == u"/*" ? "Anfang" : "Ende");
    Codefenster k(eingabe == u"/*" ? u"ab\ncd\nef\ngh\n" : u"/* ab\ncd\nef\ngh\n", 200, 100);
    k.Editor->SetLanguage(std::make_shared<Blocksprache>());
    ASSERT_TRUE(k.Editor->Focus());
    const std::int32_t stelle = eingabe == u"/*" ? 0 : 5;
    k.Editor->Waehle(stelle, stelle, true);
    k.Bild();
    k.Tippe(eingabe);
    k.Bild();
    const auto teilbild = k.Flaeche().Pixel();
    // The pixels from the ordinary redraw are kept first. Then the whole view is redrawn, and any
    // row that was wrongly left out the first time would show as a difference.
    k.Ansicht().InvalidateVisual();
    k.Bild();
    EXPECT_TRUE(k.Flaeche().Pixel() == teilbild);
  }
}

TEST(CodeMehrfach, TeilzeichnenMaltWieGanz) {
  std::u16string text;
  for (int z = 0; z < 80; ++z) {
    // Lines with remainder 4 open a comment that those with remainder 6 close, so an edit in
    // between can recolour several lines. Astral and CJK characters, tabs and mixed line endings
    // vary the width and the positions.
    text += z % 9 == 4 ? u"\tif (a[b]) { /* x\n" : z % 9 == 6 ? u"  y */ c(\U0001F600 d);\n" : u"";
    text += u"zeile" + std::u16string(static_cast<std::size_t>(z % 5), u'w') + u" (q) \u4E2D\u6587 " +
            std::u16string(static_cast<std::size_t>(z % 3), u'\t') + u"end;" + (z % 7 == 3 ? u"\r\n" : u"\n");
  }
  Codefenster c(text, 320, 220);
  c.Editor->SetLanguage(std::make_shared<Blocksprache>());
  ASSERT_TRUE(c.Editor->Focus());
  c.Dokument().Puffer().SetzeRueckgaengigGrenze(10000);
  c.Bild();
  {
    // Ein Kommentaranfang in der ersten Zeile färbt die Zeilen bis zum nächsten Caret um.
    Codefenster k(u"ab\ncd\nef\ngh\n", 200, 100);
    k.Editor->SetLanguage(std::make_shared<Blocksprache>());
    ASSERT_TRUE(k.Editor->Focus());
    k.Editor->Waehle(0, 0, true);
    // Position 9 is the start of the fourth line. The two carets leave lines between them that are
    // not edited and still change colour once the comment opens above.
    k.Editor->AddSelection(9, 9);
    k.Bild();
    const std::int32_t vorher = k.Ansicht().Teilmeldungen();
    k.Tippe(u"/*");
    // The counter has to rise, which shows that this edit took the partial way. Without it the
    // comparison below could succeed through a full redraw and prove nothing.
    EXPECT_GT(k.Ansicht().Teilmeldungen(), vorher);
    const auto teilbild = k.Flaeche().Pixel();
    k.Ansicht().InvalidateVisual();
    k.Bild();
    EXPECT_TRUE(k.Flaeche().Pixel() == teilbild);
  }
  std::mt19937 zufall(122);
  const auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
  int teilweise = 0, geprueft = 0;
  for (int schritt = 0; schritt < 160; ++schritt) {
    SCOPED_TRACE(schritt);
    CodeDokument& d = c.Dokument();
    if (wuerfel(10) == 0)
      c.Ansicht().SetOffset({NAN, wuerfel(3) * c.Ansicht().Zeilenhoehe() * 7.5});
    // Carets meist in den sichtbaren Zeilen, manche davor und dahinter.
    const int erste = c.Ansicht().ErsteZeile(), letzte = c.Ansicht().LetzteZeile();
    // A quarter of the positions come from the whole document, the others from the visible lines.
    // The offset of up to 13 units is cut at the end of the line, so a position stays in the line
    // it was drawn for.
    const auto stelle = [&] {
      const int z = wuerfel(4) == 0 ? wuerfel(d.ZeilenAnzahl()) : erste + wuerfel(letzte - erste + 1);
      return std::min(d.ZeilenAnfang(z) + wuerfel(14), d.ZeilenEnde(z));
    };
    const int haupt = stelle();
    c.Editor->Waehle(haupt, haupt + (wuerfel(4) == 0 ? 2 : 0), true);
    c.Editor->WeitereAuswahlen.clear();
    for (int k = 1 + wuerfel(6); k > 0; --k) {
      const int s = stelle();
      c.Editor->WeitereAuswahlen.emplace_back(s, s + (wuerfel(5) == 0 ? 1 : 0));
    }
    // The list was filled directly and can hold duplicates or touch the main selection.
    // Normalising may leave it empty, and the step is then skipped further down.
    c.Editor->Normalisiere();
    c.Bild();
    if (c.Editor->WeitereAuswahlen.empty())
      continue;
    const std::int32_t vorher = c.Ansicht().Teilmeldungen();
    switch (wuerfel(9)) {
      case 0:
        c.Taste(Key::Enter);
        break;
      case 1:
        c.Taste(Key::Back);
        break;
      case 2:
        c.Taste(Key::Delete);
        break;
      case 3:
        c.Taste(Key::Back, kStrg);
        break;
      case 4:
        c.Taste(Key::Tab);
        break;
      default: {
        static const std::u16string_view zeichen[] = {u"x", u"/*", u"*/",         u"(",
                                                      u"]", u"}",  u"\U0001F600", u"\u4E2D"};
        c.Tippe(zeichen[wuerfel(8)]);
      }
    }
    // A changed counter marks a step with partial drawing. Steps without it are counted as full
    // ones through the difference to geprueft.
    teilweise += c.Ansicht().Teilmeldungen() != vorher;
    ++geprueft;
    ASSERT_TRUE(c.WieGanzNeu());
  }
  // Beide Wege kamen oft genug vor.
  EXPECT_GT(teilweise, 40);
  // With at most 160 steps, more than 40 must be partial and more than 10 full. These lower bounds
  // keep the test from passing when one of the two ways is no longer taken.
  EXPECT_GT(geprueft - teilweise, 10);
}

// Mit Carets in jeder zehnten Zeile eines Dokuments, das nicht ins Bild passt (die Übersichtsleiste
// liegt über dem ganzen Bildlauf) und Zeilen hat, die über den rechten Rand reichen, zeigt ein
// Anschlag nur die Reihen der Carets neu: zusammen weit
// weniger als das Fenster, und Pixel für Pixel wie ganz neu gemalt.
TEST(CodeMehrfach, VieleCaretsZeigenNurIhreReihen) {
  std::u16string text;
  for (int z = 0; z < 600; ++z)
    text += u"    public void methode" + std::u16string(static_cast<std::size_t>(z % 13), u'a') +
            u"(int x) { }" + std::u16string(static_cast<std::size_t>(z % 7) * 20, u'q') + u"\n";
  Codefenster c(text, 600, 400);
  ASSERT_TRUE(c.Editor->Focus());
  c.Editor->Waehle(0, 0, true);
  for (int i = 1; i < 60; ++i) {
    const int s = c.Dokument().ZeilenAnfang(i * 10);
    c.Editor->WeitereAuswahlen.emplace_back(s, s);
  }
  c.Editor->Normalisiere();
  c.Bild();
  for (int k = 0; k < 3; ++k) {
    c.Tippe(u"x");
    // Adds up the areas shown for this keystroke, widened to 64 bits before multiplying. The limit
    // is a quarter of the window, 60000 pixels; showing the whole window would give 240000.
    std::int64_t flaeche = 0;
    for (const auto& b : c.Fenster->GezeigteBereiche)
      flaeche += std::int64_t(b.Breite) * b.Hoehe;
    EXPECT_LT(flaeche, 600 * 400 / 4);
    EXPECT_TRUE(c.WieGanzNeu());
  }
}

TEST(CodeMehrfach, Goldbilder) {
  {
    Fokussiert c(u"int a = 1;\nint bb = 2;\n\tint c = 3;\n", 240, 90);
    c.Setze(0, 3);
    // The word "int" occurs once in each of the three lines. The bare caret added afterwards puts
    // selections and a caret without width into the same picture.
    EXPECT_EQ(c.Editor->SelectAllOccurrences(), 3);
    c.Editor->AddSelection(c.Dokument().ZeilenEnde(1), c.Dokument().ZeilenEnde(1));
    c.Bild();
    Goldbild("codemehrfach_carets", c);
  }
  {
    // Ein Block ohne Breite über kurze und leere Zeilen: je Zeile ein Strich von einem Pixel.
    Fokussiert c(u"abcdef\n\nab\n\tabcdef", 240, 90);
    // Column 4 lies beyond the end of the empty line and of "ab", and at a tab stop in the last
    // line. The picture holds the strokes for all of these; the second block adds the same lines
    // with a width of four columns.
    c.Editor->SetzeBlock(CodeBlock{0, 4, 3, 4});
    c.Bild();
    Goldbild("codeblock_caret", c);
    c.Editor->SetzeBlock(CodeBlock{0, 1, 3, 5});
    c.Bild();
    Goldbild("codeblock_breit", c);
  }
}

}  // namespace
}  // namespace velmor::ui::test

namespace velmor::ui::test {
namespace {

// Nach einer Bearbeitung im Block malt die Ansicht nur rechts der ersten Stelle neu, an der sich eine
// sichtbare Reihe ändern kann: das Bild gleicht Pixel für Pixel dem ganz neu gemalten. Zufällige
// Blöcke in und ausserhalb des Bildes, über kurze Zeilen, Tabulatoren, CJK und Emoji; Tippen (auch
// Kommentarzeichen, die Zeilen umfärben, eine Marke, die nach links greift, und Emoji), Tab, Rück- und
// Entfernentaste, Einfügen und Ausschneiden; gerollt, gestreckt und mit Klammerpaar im Bild.
TEST(CodeBlock, SpaltenweiseGezeichnetWieGanz) {
  std::u16string text;
  for (int z = 0; z < 70; ++z) {
    // Besides comments over several lines, the text has leading spaces, tabs inside lines and
    // lines without the closing part. The same column therefore falls on text, into a tab or
    // behind the end of a line.
    text += z % 11 == 4 ? u"\tif (a[b]) { /* x\n" : z % 11 == 7 ? u"  y */ c(\U0001F600 d);\n" : u"";
    text += std::u16string(static_cast<std::size_t>(z % 4), u' ') + u"zeile" +
            std::u16string(static_cast<std::size_t>(z % 5) * 3, u'w') +
            (z % 6 == 2 ? u" \u4E2D\u6587" : u"") + std::u16string(static_cast<std::size_t>(z % 3), u'\t') +
            (z % 8 == 5 ? u"" : u"end(q);") + (z % 9 == 3 ? u"\r\n" : u"\n");
  }
  for (const double skalierung : {1.0, 1.25, 2.0}) {
    SCOPED_TRACE(skalierung);
    Codefenster c(text, 360, 240);
    c.Fenster->SetzeSkalierung(skalierung);
    c.Editor->SetLanguage(std::make_shared<Blocksprache>());
    ASSERT_TRUE(c.Editor->Focus());
    c.Dokument().Puffer().SetzeRueckgaengigGrenze(10000);
    c.Bild();
    // The seeds are 126, 127 and 130 for the three scalings, so each goes through its own sequence
    // and a failure can be repeated.
    std::mt19937 zufall(122 + static_cast<unsigned>(skalierung * 4));
    const auto wuerfel = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
    int teilweise = 0, geprueft = 0;
    for (int schritt = 0; schritt < 140; ++schritt) {
      SCOPED_TRACE(schritt);
      CodeDokument& d = c.Dokument();
      if (wuerfel(12) == 0)
        c.Ansicht().SetOffset(
            {wuerfel(3) == 0 ? wuerfel(40) * 1.3 : 0.0, wuerfel(3) * c.Ansicht().Zeilenhoehe() * 5.5});
      if (!c.Editor->Block() || wuerfel(3) == 0) {
        // Meist über sichtbare Zeilen, manche davor, dahinter oder darüber hinaus.
        const int erste = c.Ansicht().ErsteZeile(), letzte = c.Ansicht().LetzteZeile();
        const int a = wuerfel(5) == 0 ? wuerfel(d.ZeilenAnzahl()) : erste + wuerfel(letzte - erste + 1);
        // A quarter of the blocks may span up to 40 lines, the others up to 8, cut at the last
        // line. Long ones reach beyond the window, where nothing is drawn although the text
        // changes.
        const int e = std::min(d.ZeilenAnzahl() - 1, a + wuerfel(wuerfel(4) == 0 ? 40 : 8));
        const int s = wuerfel(20);
        c.Editor->SetzeBlock(CodeBlock{a, s, e, wuerfel(3) == 0 ? s + wuerfel(6) : s});
        c.Bild();
      }
      const std::int32_t vorher = c.Ansicht().Teilmeldungen();
      switch (wuerfel(10)) {
        case 0:
          c.Taste(Key::Tab);
          break;
        case 1:
          c.Taste(Key::Back);
          break;
        case 2:
          c.Taste(Key::Delete);
          break;
        case 3:
          // The first text has three lines. It is shared out if the block has three lines too, and
          // can end the block otherwise. The second is a single line and goes into every line of
          // the block.
          c.Fenster->Ablagetext = wuerfel(2) ? "(x\n]\ny" : "\t}";
          c.Taste(Key::V, kStrg);
          break;
        case 4:
          c.Taste(Key::X, kStrg);
          break;
        default: {
          static const std::u16string_view zeichen[] = {u"x",      u"/*", u"*/",         u"(",      u"]",
                                                        u"\u0301", u" ",  u"\U0001F600", u"\u4E2D", u"W"};
          c.Tippe(zeichen[wuerfel(10)]);
        }
      }
      // Pasting can end the block. Such a step says nothing about drawing by columns, so it is
      // neither compared nor counted, and the next step sets a new block.
      if (!c.Editor->Block())
        continue;
      teilweise += c.Ansicht().Teilmeldungen() != vorher;
      ++geprueft;
      ASSERT_TRUE(c.WieGanzNeu());
    }
    // Beide Wege kamen oft genug vor.
    EXPECT_GT(teilweise, 30);
    // Both counters start anew for each scaling, so each of the three runs has to take both ways
    // often enough, out of at most 140 steps.
    EXPECT_GT(geprueft - teilweise, 10);
  }
}

// Über langen Zeilen zeigt ein Anschlag in den Block in Spalte 19 nur den Teil rechts davon neu.
TEST(CodeBlock, TippenZeigtNurRechtsDerSpalte) {
  std::u16string text;
  for (int z = 0; z < 60; ++z)
    text += u"    public void methode" + std::u16string(static_cast<std::size_t>(z % 13), u'a') +
            u"(int x) { return x; }\n";
  Codefenster c(text, 600, 300);
  ASSERT_TRUE(c.Editor->Focus());
  // Each of the 60 lines is longer than 19 columns, so no line is filled up. The column lies
  // inside the word "methode", and everything to its left stays the same. With each x the block
  // moves one column to the right.
  c.Editor->SetzeBlock(CodeBlock{0, 19, 59, 19});
  c.Bild();
  for (int k = 0; k < 3; ++k) {
    c.Tippe(u"x");
    std::int64_t flaeche = 0;
    for (const auto& b : c.Fenster->GezeigteBereiche)
      flaeche += std::int64_t(b.Breite) * b.Hoehe;
    // The limit is three quarters of the window, 135000 of 180000 pixels. It is wider than for
    // single carets because every visible line changes here; only the part left of the column can
    // be spared.
    EXPECT_LT(flaeche, 600 * 300 * 3 / 4);
    EXPECT_TRUE(c.WieGanzNeu());
  }
}

}  // namespace
}  // namespace velmor::ui::test
