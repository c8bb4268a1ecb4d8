// Zeiger, Komposition und Zwischenablage eines Eingabefelds im Testfenster: Klicks nach Zeit und
// Abstand, Wort- und Zeilenziehen, ein weggenommener Fang; Vorschau, Übernahme als ein Schritt,
// Verwerfen, Längengrenze und Platzhalter; die Ablage des Headless-Fensters (auch eine, die
// ablehnt, und eine, die scheitert).

#include <gtest/gtest.h>

#include <algorithm>

#include "ui/controls/text/tests/Textfeld.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using test::Feldbaum;
using test::Inhalt;
using test::Probebox;

// Drives text boxes with timed pointer events, composition events and clipboard calls, and checks
// text, selection and undo steps after them. Auswahl returns the anchor first and the caret
// second, so a pair such as (9, 0) also shows that the selection runs backwards. Event times are
// passed in by hand, which makes the click count depend on the numbers in the test and not on the
// clock. Within a test the blocks build on the state left by the one before, so moving a block can
// change what later ones expect.
std::pair<int, int> Auswahl(const TextBoxBase& b) {
  return {b.Puffer().Anker(), b.Puffer().Caret()};
}

TEST(TextBoxZeiger, KlicksWoerterUndZeilen) {
  Feldbaum f;
  auto b = f.Lege();
  b->SetText("eins zwei drei");
  f.Ordne();
  const auto bei = [&](int i) { return Feldbaum::Stelle(*b, i); };

  f.Klick(bei(6).X, bei(6).Y, 1000);
  EXPECT_EQ(Auswahl(*b), std::make_pair(6, 6));
  EXPECT_EQ(f.F.Eingabe().Fokus(), b.get()) << "der Klick fokussiert";

  // Doppelklick wählt das Wort; nach links gezogen kommen ganze Wörter dazu, das erste bleibt.
  f.Druck(bei(6).X, bei(6).Y, 1200);
  // The press comes 200 ms after the click at the same place and counts as the second. Index 6
  // lies in "zwei", which spans 5 to 9.
  EXPECT_EQ(Auswahl(*b), std::make_pair(5, 9));
  f.Zug(bei(1).X, bei(1).Y, 1250);
  // Dragging left of the first word moves the anchor to that word's end, 9, so that "zwei" stays
  // selected while the caret goes to the start of "eins".
  EXPECT_EQ(Auswahl(*b), std::make_pair(9, 0));
  f.Zug(bei(12).X, bei(12).Y, 1300);
  // Back on the right side the anchor returns to 5, and the caret takes the end of "drei", 14.
  EXPECT_EQ(Auswahl(*b), std::make_pair(5, 14));
  f.Los(bei(12).X, bei(12).Y, 1300);
  f.Zug(bei(0).X, bei(0).Y, 1350);
  EXPECT_EQ(Auswahl(*b), std::make_pair(5, 14)) << "nach dem Loslassen zieht nichts mehr";

  // Umschalt+Klick erweitert vom Anker.
  f.Klick(bei(2).X, bei(2).Y, 5000);
  // The 3000 ms since the last click start a new count, so the selection grows by single units,
  // from 2 to 11, and not by words.
  f.Klick(bei(11).X, bei(11).Y, 8000, ModifierKeys::Shift);
  EXPECT_EQ(Auswahl(*b), std::make_pair(2, 11));

  // Zählen nach Zeit und Abstand.
  struct Fall {
    const char* Name;
    std::int64_t Abstand;
    double Versatz;
    int Klicks;
    std::pair<int, int> Soll;
  };
  // Both limits are inclusive: 500 ms and 4 units still make a double click, 501 ms and 5 units do
  // not. At 5 units the second click still lands on index 6, hence (6, 6).
  for (const Fall& fall : std::vector<Fall>{{"501 ms", 501, 0, 2, {6, 6}},
                                            {"500 ms", 500, 0, 2, {5, 9}},
                                            {"5 Einheiten", 100, 5, 2, {6, 6}},
                                            {"4 Einheiten", 100, 4, 2, {5, 9}},
                                            {"dreifach", 100, 0, 3, {0, 14}},
                                            {"vierfach bleibt drei", 100, 0, 4, {0, 14}}}) {
    SCOPED_TRACE(fall.Name);
    std::int64_t t = 100000 + 10000 * static_cast<std::int64_t>(fall.Klicks);
    f.Klick(bei(6).X, bei(6).Y, t);
    // Time adds up from click to click, while the offset is measured from the first point. The
    // triple case therefore clicks at t, t + 100 and t + 200.
    for (int k = 1; k < fall.Klicks; ++k)
      f.Klick(bei(6).X + fall.Versatz, bei(6).Y, t += fall.Abstand);
    EXPECT_EQ(Auswahl(*b), fall.Soll);
  }
}

TEST(TextBoxZeiger, DreifachklickMitCrLfUndVerlorenerFang) {
  Feldbaum f;
  auto b = f.Lege(true);
  b->SetText("ab\r\ncd\r\nef");
  f.Ordne();
  const auto p = Feldbaum::Stelle(*b, 5);
  for (int k = 0; k < 3; ++k)
    f.Klick(p.X, p.Y, 1000 + k * 100);
  // The line "cd" starts at 4, behind the first CR LF, and its own break fills 6 and 7, so the
  // selection ends at 8.
  EXPECT_EQ(Auswahl(*b), std::make_pair(4, 8)) << "die Zeile samt CR LF";

  // Ein weggenommener Fang beendet das Ziehen still.
  const auto a = Feldbaum::Stelle(*b, 1);
  f.Druck(a.X, a.Y, 5000);
  EXPECT_EQ(f.F.Eingabe().Fang(1), b.get());
  // Cleared after the press, so the log shows just what the lost capture and the later move cause.
  f.Protokoll.clear();
  f.F.Eingabe().GibFrei(b.get(), 1);
  f.Zug(p.X, p.Y, 5050);
  EXPECT_EQ(Auswahl(*b), std::make_pair(1, 1));
  EXPECT_EQ(f.Protokoll, "");
}

TEST(TextBoxKomposition, VorschauOhneProtokollUndEinSchritt) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  b->SetText("ab");
  b->Select(1, 1);
  f.Komposition(EingabeArt::KompositionBeginn, "");
  EXPECT_TRUE(b->KompositionLaeuft());
  for (const char* vorschau : {"x", "xy", "xyz"})
    f.Komposition(EingabeArt::KompositionAenderung, vorschau, 1);
  // Each preview takes the place of the one before it, and the first took the place of the
  // selected "b"; otherwise the text would be "axxyxyz".
  EXPECT_EQ(b->Text(), "axyz") << "die Vorschau steht im Text";
  EXPECT_EQ(b->KompositionsBereich(), std::make_pair(1, 3));
  // The cursor 1 counts from the start of the preview, which is at 1, so the caret stands at 2.
  EXPECT_EQ(Auswahl(*b), std::make_pair(2, 2)) << "das Caret folgt dem Cursor der Eingabemethode";
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 0);
  EXPECT_EQ(b->Puffer().VorratLaenge(), 0);
  f.Komposition(EingabeArt::KompositionEnde, "xyz");
  EXPECT_FALSE(b->KompositionLaeuft());
  EXPECT_EQ(b->Text(), "axyz");
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 1);
  // Die ersetzte Auswahl und die Kopie sind genullt.
  for (std::size_t i = 0; i < b->ErsetztFeld().Kapazitaet(); ++i)
    EXPECT_EQ(const_cast<Kratzfeld&>(b->ErsetztFeld()).Daten()[i], u'\0');
  EXPECT_TRUE(b->Undo());
  EXPECT_EQ(b->Text(), "ab");
  EXPECT_EQ(Auswahl(*b), std::make_pair(1, 2)) << "die Auswahl vor der Komposition";

  // Tippen übernimmt eine laufende Komposition als eigenen Schritt.
  b->Select(2, 0);
  // No KompositionBeginn comes first: a change on its own starts a composition.
  f.Komposition(EingabeArt::KompositionAenderung, "ü");
  f.Tippe("!");
  EXPECT_EQ(b->Text(), "abü!");
  // The undone step no longer counts; "ü" and "!" make two new ones.
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 2);

  // Leeres Ende stellt die Auswahl wieder her und protokolliert nichts.
  b->SetText("ab");
  b->SelectAll();
  f.Komposition(EingabeArt::KompositionAenderung, "q");
  EXPECT_EQ(b->Text(), "q");
  f.Komposition(EingabeArt::KompositionEnde, "");
  EXPECT_EQ(b->Text(), "ab");
  EXPECT_EQ(Auswahl(*b), std::make_pair(0, 2));
  // The two steps from the block above are gone as well, because SetText empties the undo record.
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 0);

  // Setzt Programmcode den Text, wird die Komposition verworfen, nicht übernommen.
  f.Komposition(EingabeArt::KompositionAenderung, "q");
  b->SetText("neu");
  EXPECT_FALSE(b->KompositionLaeuft());
  f.Tippe("!");
  // SetText leaves the caret at 0, so the typed character lands in front.
  EXPECT_EQ(b->Text(), "!neu");

  // Die Prüfung lehnt die Übernahme ab: der ersetzte Text bleibt gewählt.
  b->SetText("ab");
  b->SelectAll();
  f.Komposition(EingabeArt::KompositionAenderung, "q");
  // Switched off after the preview is in place, so that the refusal meets the commit.
  b->Erlaube = false;
  f.Komposition(EingabeArt::KompositionEnde, "q");
  EXPECT_EQ(b->Text(), "ab");
  EXPECT_EQ(Auswahl(*b), std::make_pair(0, 2));
  EXPECT_EQ(b->Pruefungen.back().Art, Aenderungsart::Komposition);
}

TEST(TextBoxKomposition, LaengengrenzeUndPlatzhalter) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  b->SetPlaceholderText("Suche");
  EXPECT_TRUE(b->PlatzhalterSichtbar());
  f.Komposition(EingabeArt::KompositionBeginn, "");
  // The text is still empty here, so it is the running composition alone that hides the
  // placeholder.
  EXPECT_FALSE(b->PlatzhalterSichtbar()) << "eine laufende Komposition verbirgt den Platzhalter";
  f.Komposition(EingabeArt::KompositionEnde, "");
  EXPECT_TRUE(b->PlatzhalterSichtbar());

  b->SetText("ab");
  b->Select(2, 0);
  b->SetMaxLength(3);
  f.Komposition(EingabeArt::KompositionAenderung, "xyz", 3);
  // A limit of 3 leaves room for one unit behind "ab". The preview is cut to "x", and its range is
  // (2, 1).
  EXPECT_EQ(b->Text(), "abx");
  EXPECT_EQ(b->KompositionsBereich(), std::make_pair(2, 1));
  f.Komposition(EingabeArt::KompositionEnde, "xyz");
  EXPECT_EQ(b->Text(), "abx");
  EXPECT_EQ(b->Puffer().MaxLaenge(), 3) << "die Grenze kommt nach dem Wiederherstellen zurück";

  // Eine grosse ersetzte Auswahl wird genullt freigegeben.
  static int freigaben = 0, schmutzig = 0;
  // Static locals are initialised once per process, so a repeated run would otherwise start with
  // the old counts. Being static, they can be used in the lambda without a capture.
  freigaben = schmutzig = 0;
  TextPuffer::Freigabeprobe = [](const char16_t* d, std::size_t n) {
    ++freigaben;
    schmutzig += !std::all_of(d, d + n, [](char16_t c) { return c == 0; });
  };
  b->SetMaxLength(0);
  b->SetText(std::string(5000, 'g'));
  b->SelectAll();
  f.Komposition(EingabeArt::KompositionAenderung, "k");
  f.Komposition(EingabeArt::KompositionEnde, "k");
  // The probe is static and would go on being called for buffers freed after this test.
  TextPuffer::Freigabeprobe = nullptr;
  EXPECT_EQ(b->ErsetztFeld().Kapazitaet(), 0u) << "über 4096 Einheiten wird das Feld aufgegeben";
  // Without at least one release the check for dirty ones would pass without having looked at
  // anything.
  EXPECT_GT(freigaben, 0);
  EXPECT_EQ(schmutzig, 0);
}

TEST(TextBoxAblage, KopierenAusschneidenEinfuegen) {
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  Feldbaum f;
  auto b = f.Lege();
  auto m = f.Lege(true);
  f.Fokus(*b);
  EXPECT_FALSE(b->Paste()) << "ohne Fenster keine Ablage";
  f.F.Eingabe().Zwischenablage = fenster;

  b->SetText("eins zwei");
  b->Select(5, 4);
  EXPECT_TRUE(f.Taste(Key::C, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "zwei");
  EXPECT_TRUE(f.Taste(Key::Delete, ModifierKeys::Shift));
  EXPECT_EQ(b->Text(), "eins ");
  b->SetIsReadOnly(true);
  b->SelectAll();
  // Everything is selected, so the refusal comes from the read-only state and not from an empty
  // selection.
  EXPECT_FALSE(b->Cut());
  EXPECT_FALSE(b->Paste());
  b->SetIsReadOnly(false);

  // Zwei Zeilen: einzeilig nur die erste, mehrzeilig beide mit ihren Umbrüchen.
  fenster->Ablagetext = "erste\r\nzweite\ndritte";
  b->SetText("");
  EXPECT_TRUE(f.Taste(Key::Insert, ModifierKeys::Shift));
  // The single-line box stops at the first break, here a CR LF, while the multi-line box below
  // keeps CR LF and LF as they came.
  EXPECT_EQ(b->Text(), "erste");
  f.Fokus(*m);
  EXPECT_TRUE(f.Taste(Key::V, ModifierKeys::Control));
  EXPECT_EQ(m->Text(), "erste\r\nzweite\ndritte");

  // Die Längengrenze schneidet an einer Graphemgrenze.
  fenster->Ablagetext = "x\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBDz";
  m->SetText("ab");
  m->Select(2, 0);
  m->SetMaxLength(4);
  EXPECT_TRUE(m->Paste());
  // Two units are free, yet just the "x" goes in: the grapheme behind it does not fit whole, and
  // the "z" after that is not pulled forward.
  EXPECT_EQ(m->Text(), "abx");

  // Eine Ablage, die ablehnt.
  fenster->AblageVerweigert = true;
  m->SelectAll();
  EXPECT_FALSE(m->Copy());
  EXPECT_FALSE(m->Cut());
  // Cut must not delete the selection when the clipboard did not take it, or the text would be
  // lost.
  EXPECT_EQ(m->Text(), "abx");
  EXPECT_FALSE(m->Paste());
}

// Eine Ablage, die scheitert.
class KaputteAblage final : public IHostAblage {
 public:
  bool SchreibeText(std::u16string_view) override { throw base::UngueltigeOperationFehler("Ablage kaputt."); }
  std::optional<std::string> LeseText() override { throw base::UngueltigeOperationFehler("Ablage kaputt."); }
};

TEST(TextBoxAblage, FehlerGehenAnDieAnwendung) {
  Feldbaum f;
  auto b = f.Lege();
  f.F.Eingabe().Zwischenablage = std::make_shared<KaputteAblage>();
  b->SetText("abc");
  b->SelectAll();
  {
    // While this sink is active the errors land in it and the calls return false. The block ends
    // it before the second sink is created.
    Fehlersenke senke;
    EXPECT_FALSE(b->Copy());
    EXPECT_FALSE(b->Paste());
    EXPECT_EQ(senke.Meldungen(), (std::vector<std::string>{"Ablage kaputt.", "Ablage kaputt."}));
    EXPECT_EQ(b->Text(), "abc");
  }
  // With false the sink does not absorb the error, so it passes through Copy to the caller.
  Fehlersenke senke(false);
  EXPECT_THROW(b->Copy(), base::UngueltigeOperationFehler);
}

}  // namespace
}  // namespace velmor::ui
