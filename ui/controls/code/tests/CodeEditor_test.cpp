// Der Code-Editor über die Eingabeverwaltung eines Fensters des Headless-Hosts: Bearbeiten als
// Tabellen (Enter, Tab, Überschreiben, Einfügen fremder Zeilenenden, Kopieren und Ausschneiden der
// letzten Zeile, Rückgängig mit Auswahl, Reihenfolge der Ereignisse, Dokumentwechsel), Tasten
// (kluger Anfang, gemerktes x, Bild ab, Akkorde, Kommentare), Ablage (verweigernd, scheiternd),
// Komposition (ein Schritt; fremde Änderung mittendrin), Zeiger (Klickreihen, Randzug), Blinken
// und Zeichenrechteck.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "graphics/Matrix.h"
#include "ui/controls/code/tests/Codefenster.h"
#include "ui/core/Anwendung.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

constexpr auto kStrg = ModifierKeys::Control;
constexpr auto kUmsch = ModifierKeys::Shift;

// Implements both interfaces in one object, so the editor can find a comment marker on the
// language it is given. Zerlege hands back the state it received and adds no sections, so no line
// affects the next and only the marker plays a part in the test.
class Kommentarsprache final : public ICodeSprache, public ICodeKommentar {
 public:
  std::int32_t Zerlege(std::u16string_view, std::int32_t z, std::vector<CodeAbschnitt>&) override {
    return z;
  }
  std::u16string_view Zeilenkommentar() const override { return u"--"; }
};

// Eine Ablage, die bei jedem Zugriff scheitert.
class Scheiternd final : public IHostAblage {
 public:
  // Reading and writing both throw, unlike AblageVerweigert, where the clipboard declines without
  // an exception. The two paths are tested separately because only the throwing one is expected to
  // reach the Fehlersenke.
  bool SchreibeText(std::u16string_view) override { throw base::UngueltigeOperationFehler("Ablage kaputt"); }
  std::optional<std::string> LeseText() override { throw base::UngueltigeOperationFehler("Ablage kaputt"); }
};

// The base class has already built window and editor when this constructor body runs, so focus can
// be requested at once. The frame drawn afterwards lets a test start from a finished layout.
struct Fokussiert : Codefenster {
  explicit Fokussiert(std::u16string_view text, double b = 400, double h = 200) : Codefenster(text, b, h) {
    EXPECT_TRUE(Editor->Focus());
    Bild();
  }
  // Anchor comes first and caret second, the same order in which Auswahl() returns them; the caret
  // may lie before the anchor. Both are offsets in UTF-16 units, so an emoji counts as two.
  void Setze(int anker, int caret) {
    Editor->Waehle(anker, caret, true);
    Bild();
  }
};

TEST(CodeEditor, Bearbeiten) {
  struct Fall {
    const char* Name;
    std::u16string Text;
    int Anker, Caret;
    // The helpers below return closures that capture by value, because their parameters are gone
    // by the time the loop runs the action.
    std::function<void(Fokussiert&)> Tu;
    std::u16string Soll;
    std::pair<int, int> SollAuswahl;
  };
  auto taste = [](Key k, ModifierKeys m = ModifierKeys::None) {
    return [=](Fokussiert& f) { f.Taste(k, m); };
  };
  auto tippe = [](std::u16string t) { return [=](Fokussiert& f) { f.Tippe(t); }; };
  // Insert switches overwriting on; the check before typing keeps a case from passing merely
  // because the mode was never active.
  auto ueber = [](std::u16string t) {
    return [=](Fokussiert& f) {
      f.Taste(Key::Insert);
      EXPECT_TRUE(f.Editor->IsOverwriteMode());
      f.Tippe(t);
    };
  };
  // Sets spaces and tab size before the wrapped action runs. With size 4 and the caret at column 6
  // the next stop is 8, so Tab inserts two spaces and not four.
  auto leer = [](int tab, std::function<void(Fokussiert&)> tu) {
    return [=](Fokussiert& f) {
      f.Editor->SetInsertSpaces(true);
      f.Editor->SetTabSize(tab);
      tu(f);
    };
  };
  // Enter at offset 2 of four spaces plus abc keeps two spaces, copies two as the new indent and
  // swallows the two behind the caret: 2 + 1 + 2 gives caret 5. Tab over three lines leaves the
  // empty one alone, so caret 4 grows by two tabs to 6. Shift+Tab from 0 to 9 removes one tab and
  // four spaces, which moves the caret to 9 - 1 - 4 = 4.
  const Fall faelle[] = {
      {"Enter mitten im Einzug", u"    abc", 2, 2, taste(Key::Enter), u"  \n  abc", {5, 5}},
      {"Enter vor Leerraum am Ende", u"ab   \ncd", 2, 2, taste(Key::Enter), u"ab\n\ncd", {3, 3}},
      {"Enter übernimmt Tabulatoren", u"\t\tx", 3, 3, taste(Key::Enter), u"\t\tx\n\t\t", {6, 6}},
      {"Tab ersetzt Auswahl einer Zeile", u"abcdef", 1, 3, taste(Key::Tab), u"a\tdef", {2, 2}},
      {"Tab mit Leerzeichen bis zum Stopp", u"abcdef", 6, 6, leer(4, taste(Key::Tab)), u"abcdef  ", {8, 8}},
      {"Shift+Tab drei Leerzeichen", u"   x", 4, 4, taste(Key::Tab, kUmsch), u"x", {1, 1}},
      {"Shift+Tab nur den Tabulator", u"\t  x", 4, 4, taste(Key::Tab, kUmsch), u"  x", {3, 3}},
      {"Tab über drei Zeilen, die mittlere leer", u"a\n\nb", 0, 4, taste(Key::Tab), u"\ta\n\n\tb", {0, 6}},
      {"Shift+Tab über Zeilen", u"\ta\r\n    b\r\nc", 0, 9, taste(Key::Tab, kUmsch), u"a\r\nb\r\nc", {0, 4}},
      {"Überschreiben am Zeilenende fügt ein", u"ab\ncd", 2, 2, ueber(u"x"), u"abx\ncd", {3, 3}},
      {"Überschreiben einer Graphemgruppe", u"e\u0301f", 0, 0, ueber(u"x"), u"xf", {1, 1}},
      {"Rückschritt ein Emoji", u"a\U0001F600", 3, 3, taste(Key::Back), u"a", {1, 1}},
      {"Strg+Rückschritt ein Wort", u"ein wort", 8, 8, taste(Key::Back, kStrg), u"ein ", {4, 4}},
      {"Entfernen der Auswahl", u"abcd", 1, 3, taste(Key::Delete), u"ad", {1, 1}},
      {"Tippen eines Astralzeichens", u"ab", 1, 1, tippe(u"\U0001F600"), u"a\U0001F600b", {3, 3}},
      {"Strg+D verdoppelt die Zeile", u"ab\ncd", 1, 1, taste(Key::D, kStrg), u"ab\nab\ncd", {4, 4}},
      {"Strg+D verdoppelt die Auswahl", u"abc", 0, 2, taste(Key::D, kStrg), u"ababc", {2, 4}},
      {"Alt+Hoch verschiebt", u"a\nb\nc", 2, 3, taste(Key::Up, ModifierKeys::Alt), u"b\na\nc", {0, 1}},
      {"Alt+Runter verschiebt", u"a\nb\nc", 2, 2, taste(Key::Down, ModifierKeys::Alt), u"a\nc\nb", {4, 4}},
      {"Alt+Hoch auf Zeile 0 nichts", u"a\nb", 0, 0, taste(Key::Up, ModifierKeys::Alt), u"a\nb", {0, 0}},
      {"Alt+Runter auf der letzten nichts",
       u"a\nb",
       2,
       2,
       taste(Key::Down, ModifierKeys::Alt),
       u"a\nb",
       {2, 2}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // A new window for each case, so that overwrite mode, tab settings and undo steps of one case
    // cannot reach the next.
    Fokussiert c(f.Text);
    c.Setze(f.Anker, f.Caret);
    f.Tu(c);
    // Both sides are converted to UTF-8, so gtest reports a mismatch as ordinary strings.
    EXPECT_EQ(base::Utf16ZuUtf8(c.Text()), base::Utf16ZuUtf8(f.Soll));
    EXPECT_EQ(c.Auswahl(), f.SollAuswahl);
  }
}

TEST(CodeEditor, AblageUndRueckgaengig) {
  Fokussiert c(u"x\nlast");
  // Fremde Zeilenenden werden die des Dokuments.
  c.Fenster->Ablagetext = "a\r\nb\rc";
  // The caret stands behind x. The pair \r\n and the lone \r each become a single \n, so the text
  // gains two line breaks and not three.
  c.Setze(1, 1);
  c.Taste(Key::V, kStrg);
  EXPECT_EQ(c.Text(), u"xa\nb\nc\nlast");
  // One undo takes back the whole paste, including all its lines.
  c.Taste(Key::Z, kStrg);
  EXPECT_EQ(c.Text(), u"x\nlast");
  // Kopieren der letzten Zeile ohne Auswahl: ohne Umbruch; Ausschneiden nimmt sie weg.
  c.Setze(4, 4);
  c.Taste(Key::C, kStrg);
  EXPECT_EQ(c.Fenster->Ablagetext, "last");
  c.Taste(Key::X, kStrg);
  EXPECT_EQ(c.Text(), u"x\n");
  // Kopieren einer anderen Zeile nimmt ihren Umbruch mit.
  c.Setze(0, 0);
  c.Taste(Key::Insert, kStrg);
  EXPECT_EQ(c.Fenster->Ablagetext, "x\n");
  // Rückgängig stellt die Auswahl wieder her.
  Fokussiert r(u"abcd");
  r.Setze(1, 3);
  // Typing over a selection is one step: deleting bc and inserting X are undone together, and the
  // selection from 1 to 3 returns with them.
  r.Tippe(u"X");
  EXPECT_EQ(r.Text(), u"aXd");
  r.Taste(Key::Z, kStrg);
  EXPECT_EQ(r.Text(), u"abcd");
  EXPECT_EQ(r.Auswahl(), std::make_pair(1, 3));
  r.Taste(Key::Y, kStrg);
  EXPECT_EQ(r.Text(), u"aXd");
  // Schreibgeschützt ändert nichts.
  r.Editor->SetIsReadOnly(true);
  r.Tippe(u"Q");
  r.Taste(Key::Back);
  EXPECT_EQ(r.Text(), u"aXd");
  EXPECT_FALSE(r.Editor->Paste());
}

TEST(CodeEditor, VerweigerndeUndScheiterndeAblage) {
  Fokussiert c(u"abc");
  c.Setze(0, 3);
  c.Fenster->AblageVerweigert = true;
  EXPECT_FALSE(c.Editor->Copy());
  // Cut may delete only after the clipboard has accepted the text; deleting first would lose the
  // selection here.
  EXPECT_FALSE(c.Editor->Cut());
  EXPECT_EQ(c.Text(), u"abc") << "was die Ablage nicht nahm, bleibt";
  // Has to exist before the failing calls, since it counts the errors they report: one from Copy
  // and one from Paste. Neither exception leaves the editor; the caller just gets false.
  Fehlersenke senke;
  c.Bindung->Eingabe().Zwischenablage = std::make_shared<Scheiternd>();
  EXPECT_FALSE(c.Editor->Copy());
  EXPECT_FALSE(c.Editor->Paste());
  EXPECT_EQ(senke.Anzahl(), 2u);
  EXPECT_EQ(c.Text(), u"abc");
  // Nach dem Schliessen des Fensters nimmt keine Ablage mehr etwas.
  c.Bindung->Eingabe().Zwischenablage = c.Fenster->BieteGeteilt<IHostAblage>();
  c.Fenster->AblageVerweigert = false;
  // The counter-check: with the same selection copying works again, so the refusals below come
  // from closing the window and not from the earlier settings.
  EXPECT_TRUE(c.Editor->Copy());
  EXPECT_TRUE(c.Fenster->FrageSchliessen());
  EXPECT_FALSE(c.Editor->Copy());
  EXPECT_FALSE(c.Editor->Paste());
  // Ein Editor in keinem Fenster hat keine Ablage.
  auto frei = Neu<CodeEditor>();
  EXPECT_FALSE(frei->Copy());
  EXPECT_FALSE(frei->Paste());
}

TEST(CodeEditor, ReihenfolgeDerEreignisseUndDokumentwechsel) {
  Fokussiert c(u"abc");
  std::vector<std::string> folge;
  auto t = c.Editor->TextChanged.Abonniere([&](CodeEditor&) { folge.push_back("Text"); });
  auto a = c.Editor->SelectionChanged.Abonniere([&](CodeEditor&) { folge.push_back("Auswahl"); });
  c.Tippe(u"x");
  // Text is reported before selection, so a handler for SelectionChanged already sees the changed
  // text.
  EXPECT_EQ(folge, (std::vector<std::string>{"Text", "Auswahl"}));
  folge.clear();
  c.Editor->SetDocument(c.Editor->Document());
  EXPECT_TRUE(folge.empty()) << "dasselbe Dokument meldet nichts";
  // The comparison is by document and not by content: another object with equal text still counts
  // as a change.
  c.Editor->SetDocument(std::make_shared<CodeDokument>(c.Text()));
  EXPECT_EQ(folge, (std::vector<std::string>{"Text"})) << "ein gleicher Text meldet einmal";
  EXPECT_THROW(c.Editor->SetDocument(nullptr), base::ArgumentNullFehler);
  // Das neue Dokument wird bearbeitet und gezeichnet.
  c.Tippe(u"y");
  // The y lands at the very front: the switch put the caret at 0, although it stood behind the x
  // in the old document.
  EXPECT_EQ(c.Text(), u"yxabc");
  // The tab size is clamped to 1 through 16 instead of being rejected, so 0 becomes 1 and 40
  // becomes 16.
  c.Editor->SetTabSize(0);
  EXPECT_EQ(c.Editor->TabSize(), 1);
  c.Editor->SetTabSize(40);
  EXPECT_EQ(c.Editor->TabSize(), 16);
  EXPECT_FALSE(c.Editor->ShowMinimap());
  EXPECT_TRUE(c.Editor->ShowOverviewRuler());
  EXPECT_TRUE(c.Editor->IsCompletionOnTyping());
  EXPECT_EQ(c.Editor->FlowDirection(), FlowDirection::LeftToRight);
}

TEST(CodeEditor, KlugerAnfangGemerktesXUndBildAb) {
  Fokussiert c(u"    abc\nabcdefgh\nab\nabcdefgh");
  c.Setze(6, 6);
  // Home goes to the first character that is not blank, at 4, and from there to the line start at
  // 0; pressing it again switches back to 4.
  for (int soll : {4, 0, 4}) {
    c.Taste(Key::Home);
    EXPECT_EQ(c.Auswahl().second, soll);
  }
  // Runter durch eine kurze Zeile kehrt zum ersten x zurück.
  const int z1 = c.Dokument().ZeilenAnfang(1);
  c.Setze(z1 + 6, z1 + 6);
  c.Taste(Key::Down);
  EXPECT_EQ(c.Dokument().Position(c.Auswahl().second), std::make_pair(2, 2));
  c.Taste(Key::Down);
  EXPECT_EQ(c.Dokument().Position(c.Auswahl().second), std::make_pair(3, 6));
  c.Taste(Key::Down);
  EXPECT_EQ(c.Auswahl().second, c.Dokument().Puffer().Laenge()) << "unter der letzten Reihe das Textende";
  // Selects the last character, with the caret one before the end. The plain Left that follows
  // only collapses the selection to that point; it does not move one further.
  c.Taste(Key::Left, kUmsch);
  c.Taste(Key::Left);
  EXPECT_EQ(c.Auswahl(),
            std::make_pair(c.Dokument().Puffer().Laenge() - 1, c.Dokument().Puffer().Laenge() - 1))
      << "Links mit Auswahl ohne Shift geht an ihren Anfang";
  c.Taste(Key::A, kStrg);
  EXPECT_EQ(c.Auswahl(), std::make_pair(0, c.Dokument().Puffer().Laenge()));

  // Neun sichtbare Zeilen: Bild ab geht acht Reihen.
  Codefenster mass(u"x");
  // This window exists only to learn the row height, which the height of the next window is
  // computed from.
  const double zh = mass.Ansicht().Zeilenhoehe();
  std::u16string dreissig;
  for (int i = 0; i < 30; ++i)
    dreissig += u"zeile\n";
  // The extra 2 covers a border of 1 above and below, so exactly nine rows fit. Paging moves by
  // one row less than that, and one row stays in view as overlap.
  Fokussiert b(dreissig, 400, 9 * zh + 2);
  b.Taste(Key::PageDown);
  EXPECT_EQ(b.Dokument().ZeileVon(b.Auswahl().second), 8);
  b.Taste(Key::PageUp);
  EXPECT_EQ(b.Auswahl().second, 0);
}

TEST(CodeEditor, Akkorde) {
  Fokussiert c(u"ab");
  c.Setze(1, 1);
  // Strg+K waits for a second key. Strg+D completes no chord here, so it keeps its ordinary
  // meaning and is not swallowed.
  c.Taste(Key::K, kStrg);
  c.Taste(Key::D, kStrg);
  EXPECT_EQ(c.Text(), u"ab\nab") << "Strg+K, dann Strg+D verdoppelt";
  c.Setze(0, 0);
  c.Taste(Key::K, kStrg);
  // The key press and the typed character are separate inputs: the first clears the chord, the
  // second inserts the letter.
  c.Taste(Key::D);
  c.Tippe(u"d");
  EXPECT_EQ(c.Text(), u"dab\nab") << "ein Buchstabe ohne Strg löscht den Akkord und wird getippt";
}

TEST(CodeEditor, Kommentare) {
  const std::u16string text = u"a\nb\nc\n    d\n        e\nf";
  Fokussiert c(text);
  c.Editor->SetLanguage(std::make_shared<Kommentarsprache>());
  const int z3 = c.Dokument().ZeilenAnfang(3), z5 = c.Dokument().ZeilenAnfang(5);
  c.Setze(z3, z5);
  c.Taste(Key::OemQuestion, kStrg);
  EXPECT_EQ(c.Text(), u"a\nb\nc\n    --d\n    --    e\nf");
  // The numpad key toggles as well; both lines already carry the marker, so this time it is
  // removed.
  c.Taste(Key::Divide, kStrg);
  EXPECT_EQ(c.Text(), text);
  // Hinzu und weg über den Akkord; das Caret wandert mit.
  c.Setze(z3 + 5, z3 + 5);
  c.Taste(Key::K, kStrg);
  // As the second half of the chord Strg+C comments the line instead of copying. The two-unit
  // marker is inserted before the caret, moving it from z3 + 5 to z3 + 7.
  c.Taste(Key::C, kStrg);
  EXPECT_EQ(c.Text(), u"a\nb\nc\n    --d\n        e\nf");
  EXPECT_EQ(c.Auswahl().second, z3 + 7);
  c.Taste(Key::K, kStrg);
  c.Taste(Key::U, kStrg);
  EXPECT_EQ(c.Text(), text);
  EXPECT_EQ(c.Auswahl().second, z3 + 5);
  // Ohne Kommentarsprache nichts.
  c.Editor->SetLanguage(std::make_shared<Schlichtsprache>());
  c.Taste(Key::OemQuestion, kStrg);
  EXPECT_EQ(c.Text(), text);
}

TEST(CodeEditor, KompositionEinSchritt) {
  Fokussiert c(u"ein alt wort");
  c.Setze(4, 7);
  c.Komposition(EingabeArt::KompositionBeginn, "", 0);
  c.Komposition(EingabeArt::KompositionAenderung, "n", 1);
  // Each change replaces the previous preview, so neu takes the place of n and is not appended to
  // it. The preview is already part of the document text.
  c.Komposition(EingabeArt::KompositionAenderung, "neu", 3);
  EXPECT_EQ(c.Text(), u"ein neu wort");
  EXPECT_TRUE(c.Editor->Komponiert());
  // Ein Druck übernimmt sie als einen Schritt.
  c.Klick(2, 2, 10000);
  EXPECT_FALSE(c.Editor->Komponiert());
  EXPECT_EQ(c.Text(), u"ein neu wort");
  // A single undo skips every intermediate preview and restores both the replaced word and its
  // selection, although the click has moved the caret since.
  c.Taste(Key::Z, kStrg);
  EXPECT_EQ(c.Text(), u"ein alt wort");
  EXPECT_EQ(c.Auswahl(), std::make_pair(4, 7));
  // Das Ende ersetzt mit dem endgültigen Text, ebenfalls als ein Schritt.
  c.Komposition(EingabeArt::KompositionAenderung, "x", 1);
  // The composition above started without KompositionBeginn; a change alone is enough. The final
  // text replaces the preview x.
  c.Komposition(EingabeArt::KompositionEnde, "\u00FC", 0);
  EXPECT_EQ(c.Text(), u"ein \u00FC wort");
  c.Taste(Key::Z, kStrg);
  EXPECT_EQ(c.Text(), u"ein alt wort");
}

TEST(CodeEditor, DokumentwechselBeendetKomposition) {
  Fokussiert c(u"alt");
  c.Setze(3, 3);
  c.Komposition(EingabeArt::KompositionAenderung, "xy", 2);
  // Keeps the old document alive and readable after the editor has let go of it.
  auto alt = c.Editor->Document();
  c.Editor->SetDocument(std::make_shared<CodeDokument>(u"neues dokument"));
  EXPECT_FALSE(c.Editor->Komponiert());
  EXPECT_EQ(alt->Text(), u"altxy");
  EXPECT_EQ(alt->Puffer().SchrittAnzahl(), 1) << "als ein Schritt im alten Dokument";
  c.Komposition(EingabeArt::KompositionAenderung, "z", 1);
  EXPECT_EQ(c.Text(), u"zneues dokument");
}

TEST(CodeEditor, FremdeAenderungWaehrendDerKomposition) {
  Fokussiert c(u"abc");
  c.Setze(3, 3);
  // Leaves an undo step from before the composition, which the loop at the end would reach if the
  // history still held it.
  c.Tippe(u"d");
  c.Komposition(EingabeArt::KompositionBeginn, "", 0);
  c.Komposition(EingabeArt::KompositionAenderung, "xy", 2);
  // Ein Sprachserver ändert den Text von aussen.
  c.Dokument().Ersetze(0, 0, u"Z");
  // Die Vorschau „xy“ bleibt ohne Schritt im Text; die Komposition wird aufgegeben.
  const std::u16string danach = c.Text();
  EXPECT_EQ(danach, u"Zabcdxy");
  // Starts a new composition at the caret, which now stands behind Z at offset 1. Typing Q then
  // commits xyz first, hence the order xyz, Q.
  c.Komposition(EingabeArt::KompositionAenderung, "xyz", 3);
  c.Tippe(u"Q");
  EXPECT_EQ(c.Text(), u"ZxyzQabcdxy");
  // Rückgängig bis zum Anfang tauscht keine falschen Einheiten und greift nicht über das Ende.
  while (c.Editor->Undo()) {
  }
  // Only xyz and Q can be undone. The typed d and the foreign Z stay, because the steps from
  // before no longer match a text that contains xy without a step of its own.
  EXPECT_EQ(c.Text(), danach);
}

TEST(CodeEditor, Klickreihen) {
  Fokussiert c(u"ein wort hier\nzweite zeile\ndritte");
  CodeAnsicht& a = c.Ansicht();
  // The middle of the character at offset 5, the o in wort, whose word spans 4 to 8; y is the
  // middle of the first row.
  const double x = a.Randbreite() + 4 + 5.5 * a.Zeichenbreite(), y = a.Zeilenhoehe() / 2;
  struct Fall {
    const char* Name;
    std::int64_t Abstand;
    // A positive value shifts the second click to the right, a negative one shifts it down by the
    // same amount: -5 gives x unchanged and y + 3 + 5.
    double Weg;
    int Klicks;
  };
  const Fall faelle[] = {
      {"500 ms: Wort", 500, 0, 2},           {"501 ms: zwei Klicks", 501, 0, 1},
      {"4 Einheiten: Wort", 100, 4, 2},      {"5 Einheiten: zwei Klicks", 100, 5, 1},
      {"5 Einheiten senkrecht", 100, -5, 1},
  };
  std::int64_t t = 100000;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    // Ten seconds between cases, so the first click of a case never joins the series of the
    // previous one.
    t += 10000;
    c.Klick(x, y + 3, t);
    c.Klick(x + std::max(f.Weg, 0.0), y + 3 + std::min(f.Weg, 0.0) * -1, t + f.Abstand);
    EXPECT_EQ(c.Editor->Klickzahl(), f.Klicks);
    if (f.Klicks == 2) {
      EXPECT_EQ(c.Auswahl(), std::make_pair(4, 8));
    } else {
      EXPECT_EQ(c.Auswahl().first, c.Auswahl().second);
    }
  }
  // Drei und vier schnelle Drücke wählen die Zeile samt Umbruch.
  t += 10000;
  // The presses are 100 ms apart, each well within 500 ms of the one before. The line with its
  // break is 13 + 1 = 14 units long, and the fourth press keeps it selected while the count goes
  // on to 4.
  for (int i = 0; i < 4; ++i) {
    c.Klick(x, y, t + 100 * i);
    if (i >= 2) {
      EXPECT_EQ(c.Auswahl(), std::make_pair(0, 14));
    }
  }
  EXPECT_EQ(c.Editor->Klickzahl(), 4);
  // Eine frühere Zeit beginnt eine neue Reihe.
  c.Klick(x, y, t - 50000);
  EXPECT_EQ(c.Editor->Klickzahl(), 1);
  // Shift-Klick erweitert vom Anker.
  c.Klick(x, 1.5 * a.Zeilenhoehe(), t + 90000, kUmsch);
  // The anchor is the caret position 5 left by the single click just before; only the caret moves
  // to the second line.
  EXPECT_EQ(c.Auswahl().first, 5);
}

TEST(CodeEditor, ZugImRandWaehltZeilen) {
  Fokussiert c(u"eins\nzwei\ndrei\nvier");
  CodeAnsicht& a = c.Ansicht();
  const double zh = a.Zeilenhoehe();
  // Press, move and release are sent singly, because the selection and Zieht() are checked while
  // the button is still down.
  c.Zeiger(EingabeArt::ZeigerGedrueckt, 5, 1.5 * zh, 1000);
  EXPECT_EQ(c.Auswahl(), std::make_pair(5, 10));
  EXPECT_TRUE(c.Editor->Zieht());
  c.Zeiger(EingabeArt::ZeigerBewegt, 5, 2.5 * zh, 1010);
  EXPECT_EQ(c.Auswahl(), std::make_pair(5, 15));
  c.Zeiger(EingabeArt::ZeigerBewegt, 5, 0.5 * zh, 1020);
  EXPECT_EQ(c.Auswahl(), std::make_pair(10, 0)) << "nach oben hält es die erste Zeile";
  c.Zeiger(EingabeArt::ZeigerLosgelassen, 5, 0.5 * zh, 1030);
  EXPECT_FALSE(c.Editor->Zieht());
  // Ein Druck im Markenrand meldet die Zeile und bewegt nichts.
  c.Editor->SetShowGlyphMargin(true);
  c.Bild();
  std::vector<int> zeilen;
  auto abo = c.Editor->GlyphMarginClick.Abonniere([&](CodeEditor&, std::int32_t z) { zeilen.push_back(z); });
  c.Klick(4, 2.5 * zh, 5000);
  EXPECT_EQ(zeilen, (std::vector<int>{2}));
  EXPECT_EQ(c.Auswahl(), std::make_pair(10, 0));
}

TEST(CodeEditor, BlinkenAmBildtakt) {
  Fokussiert c(u"abc");
  c.Editor->Waehle(1, 1, true);
  auto& strich = *c.Ansicht().Strich();
  struct Schritt {
    std::int64_t Zeit;
    bool An;
  };
  // Die erste Zeit nach einer Aktion beginnt den Zyklus.
  c.BildUm(1000);
  // The stroke changes every 530 ms, counted from 1000: on through 1529, off from 1530, on again
  // from 2060. At 5999 nine full phases have passed, so it is off.
  for (const Schritt s : {Schritt{1529, true}, {1530, false}, {2059, false}, {2060, true}, {5999, false}}) {
    c.BildUm(s.Zeit);
    EXPECT_EQ(strich.An(), s.An) << s.Zeit;
  }
  c.BildUm(6000);
  // By the rhythm alone 6000 would still fall into the off phase; that the stroke is on shows that
  // blinking has ended.
  EXPECT_TRUE(strich.An()) << "nach 5 s steht es";
  EXPECT_FALSE(c.Fenster->BildAngefordert()) << "und braucht keine Bilder mehr";
  // Mit Auswahl blinkt es nicht.
  c.Setze(0, 2);
  c.BildUm(7000);
  // 600 ms after the frame before, longer than one phase, so a blinking stroke would be off here.
  c.BildUm(7600);
  EXPECT_TRUE(strich.An());
  EXPECT_FALSE(c.Fenster->BildAngefordert());
  // Ohne Fokus ist der Strich aus.
  c.Bindung->Eingabe().GibFokusAb(c.Editor.get(), nullptr);
  c.Bild();
  EXPECT_FALSE(strich.An());
}

TEST(CodeEditor, ZeichenRechteck) {
  auto huelle = Neu<Border>();
  // The scaling must not show in the result: the rectangle is expected in the editor's own units,
  // with single character width and row height.
  huelle->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
  Codefenster c(u"abc\ndef", 800, 400, "DejaVu Sans Mono", huelle);
  CodeAnsicht& a = c.Ansicht();
  // Offset 5 is the e, row 1 and column 1: hence one row height down and one character width to
  // the right of the text start.
  const graphics::Rect r = c.Editor->ZeichenRechteck(5);
  EXPECT_NEAR(r.Width, a.Zeichenbreite(), 1e-6);
  EXPECT_NEAR(r.Height, a.Zeilenhoehe(), 1e-6);
  EXPECT_NEAR(r.X, 1 + a.Randbreite() + 4 + a.Zeichenbreite(), 1e-6) << "im Rahmen von 1";
  EXPECT_NEAR(r.Y, 1 + a.Zeilenhoehe(), 1e-6);
  // Offset 7 is the end of the text, where no character stands; the rectangle has width 0 there,
  // and an offset below 0 is treated as 0.
  const graphics::Rect ende = c.Editor->ZeichenRechteck(7);
  EXPECT_EQ(ende.Width, 0);
  EXPECT_EQ(c.Editor->ZeichenRechteck(-5), c.Editor->ZeichenRechteck(0));
}

}  // namespace
}  // namespace velmor::ui::test
