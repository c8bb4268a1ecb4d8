// Eingabefelder im Testfenster mit DejaVu Sans und Noto Sans Arabic: die Folge der Meldungen, das
// Blinken über gelenkte Bildzeiten, die Prüfung der Eigenschaften, die Tastentabelle, Zeilen- und
// Seitenschritte auf dem echten Layout, Enter mit jeder Aktion und der Abgleich von Text.

#include <gtest/gtest.h>

#include <climits>
#include <random>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/text/tests/Textfeld.h"

namespace velmor::ui {
namespace {

using test::Feldbaum;
using test::Inhalt;
using test::Probebox;
using test::U;

constexpr ModifierKeys kOhne = ModifierKeys::None;
constexpr ModifierKeys kStrg = ModifierKeys::Control;
constexpr ModifierKeys kUmsch = ModifierKeys::Shift;
constexpr ModifierKeys kStrgUmsch = ModifierKeys::Control | ModifierKeys::Shift;

// The letters in Protokoll give the order of the calls: P is the check before a change, T the text
// event, S the selection event. Typing "a" gives PTS, moving the caret gives only S, a refused
// edit stops after P, and text set from outside gives TS because it skips the check.
TEST(TextBoxBase, MeldetTextVorAuswahlUndNurWasSichAenderte) {
  Feldbaum f;
  auto b = f.Lege();
  ASSERT_TRUE(f.Fokus(*b));
  std::string imHandler;
  const RoutedEventArgs* erstes = nullptr;
  std::vector<const RoutedEventArgs*> objekte;
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs& e) {
                  imHandler = b->Text();  // OnTextGeaendert lief schon
                  // Only the address is stored. The first object is read again at the end of the
                  // test, so it has to outlive its event; a nested one is compared by address and
                  // not dereferenced.
                  objekte.push_back(&e);
                }));

  f.Tippe("a");
  EXPECT_EQ(f.Protokoll, "PTS");
  EXPECT_EQ(imHandler, "a");
  erstes = objekte.back();

  f.Protokoll.clear();
  f.Taste(Key::Left);
  EXPECT_EQ(f.Protokoll, "S") << "nur die Auswahl";

  // Eine abgelehnte Änderung ändert und meldet nichts.
  f.Protokoll.clear();
  b->Erlaube = false;
  f.Tippe("x");
  EXPECT_EQ(f.Protokoll, "P");
  EXPECT_EQ(Inhalt(*b), "a");
  // The one step is the typed "a". The refused "x" must not leave an empty step in the log, or the
  // next undo would seem to do nothing.
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 1);
  b->Erlaube = true;

  // Von aussen gesetzt: beide Meldungen, auch bei gleichem Text.
  f.Protokoll.clear();
  b->SetzeTextVonAussen(u"a");
  EXPECT_EQ(f.Protokoll, "TS");
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 0);

  // Ein Handler, der den Text wieder ändert, bekommt ein eigenes Objekt; das geteilte bleibt.
  objekte.clear();
  bool einmal = true;
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                  // std::exchange clears the flag before SetText runs. SetText raises TextChanged
                  // again and comes back into this handler, which then finds false and ends the
                  // recursion.
                  if (std::exchange(einmal, false))
                    b->SetText("neu");
                }));
  f.Tippe("b");
  // The outer event for "b" arrives first and the nested one for "neu" second, since SetText runs
  // inside the outer event. The outer one reuses the object from the very first typing; the nested
  // one cannot, because that object is still in use.
  ASSERT_EQ(objekte.size(), 2u);
  EXPECT_NE(objekte[0], objekte[1]);
  EXPECT_EQ(objekte[0], erstes);
  EXPECT_EQ(Inhalt(*b), "neu");
  EXPECT_EQ(b->Text(), "neu");
  EXPECT_EQ(objekte[0]->Source, nullptr) << "die Quelle bleibt nicht hängen";
}

// The six checks trace one text. "ab cd" becomes "ab cde", Ctrl+Back removes 3 to 6 and leaves "ab
// ", Delete removes 1 to 3 and leaves "a". Undo reports the empty range 1 to 1 where the two
// characters return, redo reports 1 to 3 again, and PruefeWert asks about replacing the whole
// text, 0 to 1.
TEST(TextBoxBase, PrueftJedeBenutzeraenderungMitBereichUndArt) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  b->SetText("ab cd");
  b->Select(5, 0);
  f.Tippe("e");
  f.Taste(Key::Back, kStrg);
  b->Select(1, 2);
  f.Taste(Key::Delete);
  f.Taste(Key::Z, kStrg);
  f.Taste(Key::Y, kStrg);
  EXPECT_TRUE(b->PruefeWert(u"xyz"));
  struct Soll {
    Aenderungsart Art;
    int Anfang, Ende;
    std::u16string Text;
    bool Wortweise;
  };
  const std::vector<Soll> soll = {
      {Aenderungsart::Eingabe, 5, 5, u"e", false},    {Aenderungsart::LoeschenZurueck, 3, 6, u"", true},
      {Aenderungsart::LoeschenVor, 1, 3, u"", false}, {Aenderungsart::Rueckgaengig, 1, 1, u"", false},
      {Aenderungsart::Wiederholen, 1, 3, u"", false}, {Aenderungsart::Ersetzen, 0, 1, u"xyz", false}};
  // The sizes must agree before the loop indexes both lists. The count also shows that SetText and
  // Select go unchecked: both are called above and neither has an entry in the table.
  ASSERT_EQ(b->Pruefungen.size(), soll.size());
  for (std::size_t i = 0; i < soll.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(b->Pruefungen[i].Art, soll[i].Art);
    EXPECT_EQ(b->Pruefungen[i].Anfang, soll[i].Anfang);
    EXPECT_EQ(b->Pruefungen[i].Ende, soll[i].Ende);
    EXPECT_EQ(b->PruefTexte[i], soll[i].Text);
    EXPECT_EQ(b->Pruefungen[i].Wortweise, soll[i].Wortweise);
  }
}

TEST(TextBoxBase, BlinktFuenfSekundenAufDemBildtakt) {
  Feldbaum f;
  auto b = f.Lege();
  const auto& strich = b->Ansicht().Strich();
  EXPECT_EQ(strich.Visibility(), Visibility::Hidden) << "ohne Fokus";
  f.Fokus(*b);
  EXPECT_EQ(strich.Visibility(), Visibility::Visible);
  // Focus alone signs the box up for the frame clock, exactly once. The calls to Takt in the loop
  // below go straight to the blink clock and so bypass this list of participants.
  EXPECT_EQ(f.F.Eingabe().TaktTeilnehmerAnzahl(), 1u);

  // Der erste Takt setzt den Anfang der Phase; sichtbar 0–529, verborgen 530–1059, ...
  const std::int64_t t0 = 1000;
  struct Fall {
    std::int64_t e;
    bool sichtbar;
    bool weiter;
  };
  // Visibility follows e / 530, rounded down: even is visible, odd is hidden. 1060 gives 2 and is
  // visible, 4770 and 4999 give 9 and are hidden. 5000 would also give 9, but there the blinking
  // ends, so the caret stays visible and Takt returns false. The rows must keep this order, as the
  // first call fixes the start.
  for (const Fall& fall : std::vector<Fall>{{0, true, true},
                                            {529, true, true},
                                            {530, false, true},
                                            {1059, false, true},
                                            {1060, true, true},
                                            {4770, false, true},
                                            {4999, false, true},
                                            {5000, true, false}}) {
    SCOPED_TRACE(fall.e);
    EXPECT_EQ(b->Blinktakt()->Takt(t0 + fall.e), fall.weiter);
    EXPECT_EQ(strich.Visibility(), fall.sichtbar ? Visibility::Visible : Visibility::Hidden);
  }

  // Über die Eingabeverwaltung: nach dem Ende fällt der Teilnehmer hinaus.
  f.Tippe("x");
  EXPECT_EQ(f.F.Eingabe().TaktTeilnehmerAnzahl(), 1u);
  // The two times lie 5000 apart, the full blinking time, so the second call is at or past the end
  // in any case. The manager then drops the participant, because its Takt returned false.
  f.F.Eingabe().Takt(20000);
  f.F.Eingabe().Takt(25000);
  EXPECT_EQ(f.F.Eingabe().TaktTeilnehmerAnzahl(), 0u) << "ruhig: keine Bilder mehr";
  EXPECT_EQ(strich.Visibility(), Visibility::Visible);

  // Periode 0: steht sofort.
  b->SetCaretBlinkzeit(0);
  // Changing the blink period signs the box up again after it had dropped out. The next tick with
  // period 0 leaves the caret visible and ends the participation at once.
  EXPECT_EQ(f.F.Eingabe().TaktTeilnehmerAnzahl(), 1u);
  EXPECT_FALSE(b->Blinktakt()->Takt(30000));
  EXPECT_EQ(strich.Visibility(), Visibility::Visible);

  // Mit Auswahl verborgen und ohne Takt.
  b->SetCaretBlinkzeit(530);
  // The period is back at 530 before this, so the hidden caret and the false from Takt come from
  // the selection and not from the period 0 tested above.
  b->SelectAll();
  EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
  EXPECT_FALSE(b->Blinktakt()->Takt(31000));

  // Ohne Fokus verborgen.
  b->Select(0, 0);
  // The selection was emptied first, since it would hide the caret too. Only then does the hidden
  // caret show the effect of the lost focus.
  f.F.Eingabe().Fokussiere(nullptr);
  EXPECT_EQ(strich.Visibility(), Visibility::Hidden);
  EXPECT_FALSE(b->Blinktakt()->Takt(32000));
}

TEST(TextBoxBase, WeistUngueltigeWerteAb) {
  auto b = Neu<Probebox>();
  struct Fall {
    const char* Name;
    std::function<void()> Setze;
  };
  const std::vector<Fall> faelle = {
      {"MaxLength über der Grenze", [&] { b->SetMaxLength(16777217); }},
      {"MaxLength negativ", [&] { b->SetMaxLength(-1); }},
      {"Blocksatz", [&] { b->SetTextAlignment(text::TextAusrichtung::Blocksatz); }},
      {"Blinkzeit", [&] { b->SetCaretBlinkzeit(10001); }},
      {"UndoLimit", [&] { b->SetUndoLimit(10001); }},
      {"Tastatur", [&] { b->SetTastatur(static_cast<Tastaturart>(9)); }},
      {"Eingabeaktion", [&] { b->SetEingabeaktion(static_cast<Eingabeaktion>(6)); }},
      {"Umbruch", [&] { b->SetTextWrapping(static_cast<TextWrapping>(2)); }},
  };
  // Each setter has to throw and leave the old value in place. The checks after the loop therefore
  // expect the defaults: MaxLength 0, alignment Anfang, blink period 530 and undo limit 100.
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    EXPECT_ANY_THROW(fall.Setze());
  }
  EXPECT_EQ(b->MaxLength(), 0);
  EXPECT_EQ(b->TextAlignment(), text::TextAusrichtung::Anfang);
  EXPECT_EQ(b->CaretBlinkzeit(), 530);
  EXPECT_EQ(b->UndoLimit(), 100);
  // 16777216 is the largest length that is accepted, one more is refused above. The accepted value
  // must reach the buffer as well as the property.
  b->SetMaxLength(16777216);
  EXPECT_EQ(b->Puffer().MaxLaenge(), 16777216);
}

TEST(TextBoxBase, Tastentabelle) {
  // One row is a full round: text, anchor and caret before, the key with its modifiers, three
  // switches, then the expected result. Behandelt is what the key call returns; false means the
  // box leaves the key to others, and in those rows text and selection stay as they were.
  struct Fall {
    const char* Name;
    std::string Text;
    int Anker, Caret;
    Key Taste;
    ModifierKeys Mod;
    bool NurLesen, Mehrzeilig, Tab;
    bool Behandelt;
    std::string Ergebnis;
    int AnkerDanach, CaretDanach;
  };
  // Positions count UTF-16 units. The "a" takes 0 to 1, the thumb and its skin tone are two
  // surrogate pairs and take 1 to 5, so one step right goes from 1 to 5. The literal is split
  // before "b" because b is a hex digit and would be read into the escape \xBD.
  const std::string daumen =
      "a\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"
      "b";  // a, Daumen mit Hautton, b
  // With anchor 3 and caret 1, Left goes to the smaller end 1, Right to the larger end 3, and
  // Shift+Right moves only the caret, from 1 to 2. Read-only boxes pass on editing keys such as
  // Back, Tab and Enter, but still handle Ctrl+Z without changing anything.
  const std::vector<Fall> faelle = {
      {"Rücktaste", "abc", 3, 3, Key::Back, kOhne, false, false, false, true, "ab", 2, 2},
      {"Rücktaste schreibgeschützt", "abc", 3, 3, Key::Back, kOhne, true, false, false, false, "abc", 3, 3},
      {"Strg+Rücktaste", "ab cd", 5, 5, Key::Back, kStrg, false, false, false, true, "ab ", 3, 3},
      {"Entf", "abc", 0, 0, Key::Delete, kOhne, false, false, false, true, "bc", 0, 0},
      {"Entf schreibgeschützt", "abc", 0, 0, Key::Delete, kOhne, true, false, false, false, "abc", 0, 0},
      {"Entf löscht die Auswahl", "abcd", 1, 3, Key::Delete, kOhne, false, false, false, true, "ad", 1, 1},
      {"Tab ohne AcceptsTab", "a", 1, 1, Key::Tab, kOhne, false, false, false, false, "a", 1, 1},
      {"Tab", "a", 1, 1, Key::Tab, kOhne, false, false, true, true, "a\t", 2, 2},
      {"Umschalt+Tab fügt auch ein", "a", 1, 1, Key::Tab, kUmsch, false, false, true, true, "a\t", 2, 2},
      {"Strg+Tab", "a", 1, 1, Key::Tab, kStrg, false, false, true, false, "a", 1, 1},
      {"Tab schreibgeschützt", "a", 1, 1, Key::Tab, kOhne, true, false, true, false, "a", 1, 1},
      {"Enter mehrzeilig", "ab", 1, 1, Key::Enter, kOhne, false, true, false, true, "a\nb", 2, 2},
      {"Umschalt+Enter mehrzeilig", "ab", 1, 1, Key::Enter, kUmsch, false, true, false, true, "a\nb", 2, 2},
      {"Strg+Enter mehrzeilig", "ab", 1, 1, Key::Enter, kStrg, false, true, false, false, "ab", 1, 1},
      {"Enter schreibgeschützt", "ab", 1, 1, Key::Enter, kOhne, true, true, false, false, "ab", 1, 1},
      {"Bild ab einzeilig", "ab", 0, 0, Key::PageDown, kOhne, false, false, false, false, "ab", 0, 0},
      {"Hoch einzeilig", "ab", 1, 1, Key::Up, kOhne, false, false, false, false, "ab", 1, 1},
      {"Pos1", "abc", 2, 2, Key::Home, kOhne, false, false, false, true, "abc", 0, 0},
      {"Umschalt+Ende", "abc", 1, 1, Key::End, kUmsch, false, false, false, true, "abc", 1, 3},
      {"Strg+Pos1 mehrzeilig", "a\nb", 3, 3, Key::Home, kStrg, false, true, false, true, "a\nb", 0, 0},
      {"Strg+Umschalt+Ende", "a\nb", 0, 0, Key::End, kStrgUmsch, false, true, false, true, "a\nb", 0, 3},
      {"Links klappt die Auswahl zum Anfang", "abcd", 3, 1, Key::Left, kOhne, false, false, false, true,
       "abcd", 1, 1},
      {"Rechts klappt die Auswahl zum Ende", "abcd", 3, 1, Key::Right, kOhne, false, false, false, true,
       "abcd", 3, 3},
      {"Umschalt+Rechts behält den Anker", "abcd", 3, 1, Key::Right, kUmsch, false, false, false, true,
       "abcd", 3, 2},
      {"Rechts über eine Graphemgruppe", daumen, 1, 1, Key::Right, kOhne, false, false, false, true, daumen,
       5, 5},
      {"Links über eine Graphemgruppe", daumen, 5, 5, Key::Left, kOhne, false, false, false, true, daumen, 1,
       1},
      {"Strg+Links", "ab cd", 5, 5, Key::Left, kStrg, false, false, false, true, "ab cd", 3, 3},
      {"Alt+Links bleibt draussen", "abc", 2, 2, Key::Left, ModifierKeys::Alt, false, false, false, false,
       "abc", 2, 2},
      {"Strg+A schreibgeschützt", "abc", 1, 1, Key::A, kStrg, true, false, false, true, "abc", 0, 3},
      {"Strg+Umschalt+A", "abc", 1, 1, Key::A, kStrgUmsch, false, false, false, false, "abc", 1, 1},
      {"Strg+Z schreibgeschützt", "abc", 1, 1, Key::Z, kStrg, true, false, false, true, "abc", 1, 1},
      {"Strg+C ohne Auswahl", "abc", 1, 1, Key::C, kStrg, false, false, false, true, "abc", 1, 1},
      {"Strg+Umschalt+C", "abc", 0, 3, Key::C, kStrgUmsch, false, false, false, false, "abc", 0, 3},
      {"Strg+Y", "abc", 1, 1, Key::Y, kStrg, false, false, false, true, "abc", 1, 1},
      {"Einfg allein", "abc", 1, 1, Key::Insert, kOhne, false, false, false, false, "abc", 1, 1},
      {"Strg+Umschalt+Einfg", "abc", 1, 1, Key::Insert, kStrgUmsch, false, false, false, false, "abc", 1, 1},
      {"Strg+Einfg", "abc", 0, 2, Key::Insert, kStrg, false, false, false, true, "abc", 0, 2},
      {"F5", "abc", 1, 1, Key::F5, kOhne, false, false, false, false, "abc", 1, 1},
  };
  for (const Fall& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    Feldbaum f;
    auto b = f.Lege(fall.Mehrzeilig);
    b->SetAcceptsTab(fall.Tab);
    b->SetText(fall.Text);
    // Waehle takes anchor and caret, so a row can describe a selection made backwards, such as 3
    // and 1; Select takes a start and a length. It has to follow SetText, which puts the caret
    // back at the start.
    b->Waehle(fall.Anker, fall.Caret);
    b->SetIsReadOnly(fall.NurLesen);
    f.Fokus(*b);
    EXPECT_EQ(f.Taste(fall.Taste, fall.Mod), fall.Behandelt);
    EXPECT_EQ(Inhalt(*b), fall.Ergebnis);
    EXPECT_EQ(b->Text(), fall.Ergebnis);
    EXPECT_EQ(b->Puffer().Anker(), fall.AnkerDanach);
    EXPECT_EQ(b->Puffer().Caret(), fall.CaretDanach);
  }
}

TEST(TextBoxBase, ZeilenUndSeitenAufDemLayout) {
  Feldbaum f;
  // Umgebrochen: Pos1 und Ende halten an der Umbruchstelle, nicht am Zeilenende des Absatzes.
  auto b = f.Lege(false, 120);
  b->SetTextWrapping(TextWrapping::Wrap);
  b->SetHeight(120);
  f.Ordne();
  f.Fokus(*b);
  b->SetText("eins zwei drei vier fünf sechs sieben acht");
  f.Ordne();
  const auto& layout = b->Ansicht().AktuellesLayout();
  ASSERT_TRUE(layout);
  ASSERT_GE(layout->Zeilen().size(), 3u);
  const auto& zeile = layout->Zeilen()[1];
  // The layout counts lines in code points, while the caret counts positions in the text. The two
  // tables translate between them, and indexing one with the other's unit would go wrong as soon
  // as a character needs two UTF-16 units.
  const int anfang = layout->TextindexVonCp()[static_cast<std::size_t>(zeile.Start)];
  const int ende = layout->TextindexVonCp()[static_cast<std::size_t>(zeile.Start + zeile.Laenge)];
  b->Select(anfang + 2, 0);
  f.Taste(Key::Home);
  EXPECT_EQ(b->CaretIndex(), anfang);
  f.Taste(Key::End);
  // End may stop short of the wrap point, for instance before a space there, so the test accepts a
  // range. The line check after it makes sure the caret is not already shown at the start of the
  // next line.
  EXPECT_GT(b->CaretIndex(), anfang);
  EXPECT_LE(b->CaretIndex(), ende);
  EXPECT_EQ(layout->ZeileVonCp(layout->CpVonTextindex()[static_cast<std::size_t>(b->CaretIndex())]) <= 1,
            true);

  // Die gemerkte Spalte trägt durch eine kurze Zeile.
  Feldbaum g;
  auto m = g.Lege(true);
  g.Fokus(*m);
  // The lines start at 0, 7 and 10. From column 5, Down reaches 9, the end of the short "ab", and
  // the next Down reaches 10 + 5 = 15. Without the remembered column it would go on from column 2
  // and land on 12.
  m->SetText("abcdef\nab\nabcdef");
  g.Ordne();
  m->Select(5, 0);
  EXPECT_TRUE(g.Taste(Key::Down));
  EXPECT_EQ(m->CaretIndex(), 9);
  g.Taste(Key::Down);
  EXPECT_EQ(m->CaretIndex(), 15);
  g.Taste(Key::Down);
  EXPECT_EQ(m->CaretIndex(), 15) << "nach der letzten Zeile nichts";
  g.Taste(Key::Up, kUmsch);
  EXPECT_EQ(m->Puffer().Anker(), 15);
  EXPECT_EQ(m->CaretIndex(), 9);
  m->Select(1, 0);
  g.Taste(Key::Up);
  EXPECT_EQ(m->CaretIndex(), 1) << "vor der ersten Zeile nichts";

  // Bild ab springt um die Höhe des Sichtfelds.
  std::string lang;
  for (int i = 0; i < 40; ++i)
    lang += "Zeile " + std::to_string(i) + "\n";
  m->SetText(lang);
  g.Ordne();
  m->Select(0, 0);
  g.Taste(Key::PageDown);
  const int zeilen = m->Ansicht().AktuellesLayout()->ZeileVonCp(m->CaretIndex());
  const double sicht = m->Inhaltstraeger()->Viewport().Height;
  const double hoehe = m->Ansicht().ZeilenHoehe();
  EXPECT_NEAR(zeilen, sicht / hoehe, 1.0);
  EXPECT_GT(m->Inhaltstraeger()->Offset().Y, 0);
}

TEST(TextBoxBase, EnterLoestDieEingabeaktionAus) {
  struct Fall {
    Eingabeaktion Aktion;
    bool HandlerBehandelt;
    bool Behandelt;
    const char* Fokus;  // "erste", "zweite", "keine"
  };
  // Standard and Los raise the event but leave the key unhandled and the focus in place. Fertig
  // drops the focus and Weiter moves it to the next box. If the handler marks Weiter as handled,
  // the focus stays, yet the key still counts as handled.
  for (const Fall& fall : std::vector<Fall>{{Eingabeaktion::Standard, false, false, "erste"},
                                            {Eingabeaktion::Los, false, false, "erste"},
                                            {Eingabeaktion::Fertig, false, true, "keine"},
                                            {Eingabeaktion::Weiter, false, true, "zweite"},
                                            {Eingabeaktion::Weiter, true, true, "erste"}}) {
    SCOPED_TRACE(static_cast<int>(fall.Aktion));
    Feldbaum f;
    auto a = f.Lege();
    auto z = f.Lege();
    a->SetEingabeaktion(fall.Aktion);
    std::vector<Eingabeaktion> gesehen;
    a->AddHandler(TextBoxBase::EingabeaktionAusgeloestEvent,
                  RoutedEventHandler<EingabeaktionEventArgs>([&](VelmorObject&, EingabeaktionEventArgs& e) {
                    gesehen.push_back(e.Aktion);
                    e.Handled = fall.HandlerBehandelt;
                  }));
    f.Fokus(*a);
    a->SetText("ab");
    EXPECT_EQ(f.Taste(Key::Enter), fall.Behandelt);
    EXPECT_EQ(gesehen, std::vector<Eingabeaktion>{fall.Aktion});
    // The names are wrapped in std::string because == on two const char pointers would compare
    // addresses and not the letters.
    UIElement* soll = std::string(fall.Fokus) == "erste"    ? static_cast<UIElement*>(a.get())
                      : std::string(fall.Fokus) == "zweite" ? static_cast<UIElement*>(z.get())
                                                            : nullptr;
    EXPECT_EQ(f.F.Eingabe().Fokus(), soll);
    EXPECT_EQ(Inhalt(*a), "ab") << "einzeilig nie ein Zeilenumbruch";
  }
}

TEST(TextBoxBase, RechtsNachLinksGehtNachDerRichtungDerZeile) {
  Feldbaum f;
  auto b = f.Lege();
  TextElement::SetFontFamily(*b, "Noto Sans Arabic");
  b->SetFlowDirection(FlowDirection::RightToLeft);
  f.Fokus(*b);
  // Four letters of two UTF-8 bytes each make positions 0 to 4. The layout is brought up to date
  // before the first arrow key, as the direction of a step depends on the direction of the line.
  b->SetText("\xD8\xB3\xD9\x84\xD8\xA7\xD9\x85");  // سلام
  f.Ordne();
  b->Select(0, 0);
  f.Taste(Key::Left);
  EXPECT_EQ(b->CaretIndex(), 1) << "links geht in einer Zeile von rechts nach links zum Ende";
  f.Taste(Key::Right);
  EXPECT_EQ(b->CaretIndex(), 0);
  f.Taste(Key::End);
  EXPECT_EQ(b->CaretIndex(), 4);
  f.Taste(Key::Home);
  EXPECT_EQ(b->CaretIndex(), 0);
  // Das Caret am Anfang steht am rechten Rand.
  EXPECT_GT(b->Ansicht().CaretBei(0).X, b->Ansicht().CaretBei(4).X);
}

TEST(TextBoxBase, RueckgaengigUndSchreibschutzSchliesstDenSchritt) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  f.Tippe("ab");
  b->SetIsReadOnly(true);
  EXPECT_TRUE(b->AutomationDaten().Zustand() == AutomationZustand::Schreibgeschuetzt ||
              Hat(b->AutomationDaten().Zustand(), AutomationZustand::Schreibgeschuetzt));
  EXPECT_FALSE(b->Undo());
  b->SetIsReadOnly(false);
  f.Tippe("c");
  // "ab" is one step and "c" a second one, because switching to read-only closed the open step.
  // Ctrl+Z therefore takes back only "c" and leaves "ab".
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 2);
  EXPECT_TRUE(f.Taste(Key::Z, kStrg));
  EXPECT_EQ(b->Text(), "ab");
  EXPECT_TRUE(f.Taste(Key::Z, kStrgUmsch));
  EXPECT_EQ(b->Text(), "abc");
  // MaxLength begrenzt nur Benutzeränderungen.
  b->SetMaxLength(4);
  // The text "abc" leaves room for one more character under the limit of 4, so "defg" is cut to
  // "d" and not refused as a whole. SetText below still stores ten characters.
  f.Tippe("defg");
  EXPECT_EQ(b->Text(), "abcd");
  b->SetText("0123456789");
  EXPECT_EQ(b->Text(), "0123456789");
  EXPECT_EQ(b->Puffer().SchrittAnzahl(), 0) << "Text leert das Protokoll";
}

TEST(TextBoxBase, RolltZumCaretUndNenntZeichenrechtecke) {
  Feldbaum f;
  auto b = f.Lege(false, 100);
  f.Fokus(*b);
  EXPECT_EQ(b->ZeichenRechteck(0), graphics::Rect{}) << "leerer Text";
  f.Tippe("ein langer Text, der nicht in hundert Einheiten passt");
  const double versatz = b->Inhaltstraeger()->Offset().X;
  EXPECT_GT(versatz, 0) << "das Caret am Ende bleibt sichtbar";
  const graphics::Rect c = b->Ansicht().CaretBei(b->CaretIndex());
  // CaretBei answers in coordinates of the content, so the scroll offset is taken off before
  // comparing with the viewport. The small allowance is for rounding.
  EXPECT_LE(c.Right() - versatz, b->Inhaltstraeger()->Viewport().Width + 0.001);
  f.Taste(Key::Home);
  // Home has to scroll all the way back. With the offset at 0, positions in the content and in the
  // box agree, which the comparison of ZeichenRechteck with CaretBei below relies on.
  EXPECT_EQ(b->Inhaltstraeger()->Offset().X, 0);
  // Das Zeichen „e“ am Anfang: von Kante 0 bis Kante 1, in Koordinaten der Box.
  const graphics::Rect r = b->ZeichenRechteck(0);
  EXPECT_EQ(r.X, 0);
  EXPECT_NEAR(r.Width, b->Ansicht().CaretBei(1).X, 0.001);
  EXPECT_GT(r.Height, 10);
  EXPECT_EQ(b->ZeichenRechteck(1000).Y, r.Y) << "der Index wird geklemmt";
  // Der Host erfährt das Caret.
  const TexteingabeZustand& z = f.F.Eingabe().Texteingabe();
  EXPECT_TRUE(z.Aktiv);
  EXPECT_TRUE(z.ImeErlaubt);
  EXPECT_FALSE(z.Kennwort);
  EXPECT_NEAR(z.Caret.X, 0, 0.001);
  b->SetIsReadOnly(true);
  // Read-only turns off both the on-screen keyboard and the IME while the box keeps the focus. The
  // state is fetched anew so that the values after the change are read.
  EXPECT_EQ(f.F.Eingabe().Texteingabe().Tastatur, Tastaturart::Keine);
  EXPECT_FALSE(f.F.Eingabe().Texteingabe().ImeErlaubt);
}

TEST(TextBox, HaeltTextUndSpeicherGleich) {
  Feldbaum f;
  auto b = f.Lege();
  f.Fokus(*b);
  std::vector<std::string> texte;
  (void)b->Abonniere(TextBox::TextProperty, [&](VelmorObject&, const std::string&, const std::string& neu) {
    texte.push_back(neu);
  });
  f.Tippe("äb");
  // "äb" arrives as two edits, each reported once with the whole new text. The strings are UTF-8,
  // but positions count UTF-16 units, so "ä" is one position and Select(1, 0) below lands between
  // the two letters.
  EXPECT_EQ(texte, (std::vector<std::string>{"ä", "äb"}));

  // Ein Handler, der Text beim Abgleich umschreibt: das Caret bleibt stehen.
  b->Select(1, 0);
  bool umschreiben = true;
  (void)b->Abonniere(TextBox::TextProperty, [&](VelmorObject&, const std::string&, const std::string& neu) {
    if (umschreiben && neu == "äxb") {
      // The flag is cleared before SetText, which notifies this subscriber again. The typed "x"
      // had put the caret at 2, and it must still be there after the text was replaced during the
      // notification.
      umschreiben = false;
      b->SetText("ÄXB!");
    }
  });
  f.Tippe("x");
  EXPECT_EQ(b->Text(), "ÄXB!");
  EXPECT_EQ(Inhalt(*b), "ÄXB!");
  EXPECT_EQ(b->CaretIndex(), 2);

  // Ein scheiternder Abonnent lässt keine Marke des Abgleichs stehen: danach setzt Text das Caret
  // wieder an den Anfang, statt es wie im Abgleich zu behalten.
  bool werfen = true;
  (void)b->Abonniere(TextBox::TextProperty, [&](VelmorObject&, const std::string&, const std::string&) {
    if (std::exchange(werfen, false))
      throw base::UngueltigeOperationFehler("kaputt");
  });
  EXPECT_ANY_THROW(f.Tippe("?"));
  b->SetText("frisch");
  // The typed "!" shows where the caret stands. It lands in front of "frisch" only if SetText
  // moved the caret to the start.
  f.Tippe("!");
  EXPECT_EQ(b->Text(), "!frisch");

  // Ungültiges UTF-8 kommt bereinigt zurück.
  b->SetText(
      "a\xFF"
      "b");
  // The stray byte FF becomes U+FFFD, in UTF-8 the bytes EF BF BD. The property returns the
  // cleaned text and not the value that was set, so it matches the buffer.
  EXPECT_EQ(b->Text(),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(Inhalt(*b),
            "a\xEF\xBF\xBD"
            "b");

  // Ein TextChanged-Handler, der immer weiter schreibt: nach 16 Ebenen ist Schluss, und Text
  // bekommt am Ende den Stand des Speichers.
  int laeufe = 0;
  b->AddHandler(TextBoxBase::TextChangedEvent,
                RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs&) {
                  const std::string t = b->Text();
                  // Run n reads n letters and writes n + 1. The 16th run still writes 17, but that
                  // no longer reaches the buffer, which stays at 16. The bound of 100 only makes
                  // the test fail by its count instead of recursing on if the limit did not hold.
                  if (t.rfind("z", 0) == 0 && ++laeufe < 100)
                    b->SetText(t + "z");
                }));
  b->SetText("z");
  EXPECT_EQ(laeufe, TextBox::kMaxTiefe);
  EXPECT_EQ(Inhalt(*b), std::string(TextBox::kMaxTiefe, 'z'));
  EXPECT_TRUE(b->PasstZumPuffer(b->Text()));
}

// Der Vergleich mit dem Speicher geht ASCII in Blöcken; er muss an jeder Stelle eines Blocks, an
// seinen Rändern und mit Nicht-ASCII darin genau so urteilen wie die Umwandlung des ganzen Texts.
TEST(TextBox, PasstZumPufferWieDieUmwandlung) {
  Feldbaum f;
  auto b = f.Lege();
  // The fixed seed and the plain modulo give the same texts in every run, as the number sequence
  // of std::mt19937 is laid down by the standard. A failure can thus be repeated.
  std::mt19937 zufall(151);
  // Pieces of different lengths shift the non-ASCII characters to ever new places within a block.
  // The 16 and 40 character pieces add longer stretches of pure ASCII.
  const std::vector<std::string> stuecke = {"a", "0123456789abcdef", "Zeile\n",      "ä",
                                            "€", "\U0001F600",       "\xEF\xBF\xBD", std::string(40, 'x')};
  // The first four are invalid alone: a byte UTF-8 does not use, a lead byte without its
  // successor, an encoded surrogate and a lone continuation byte. "b" and "ü" are valid and only
  // change the content.
  const std::vector<std::string> stoerungen = {"\xFF", "\xC3", "\xED\xA0\x80", "\x80", "b", "ü"};
  // Validity has to be checked first. A broken byte is converted to U+FFFD, so with a real U+FFFD
  // in the buffer a broken probe could look equal after conversion alone.
  const auto erwartet = [&](const std::string& text) {
    return base::IstGueltigesUtf8(text) && base::Utf8ZuUtf16(text) == b->Puffer().Text();
  };
  for (int runde = 0; runde < 300; ++runde) {
    std::string text;
    const int teile = int(zufall() % 12);
    for (int i = 0; i < teile; ++i)
      text += stuecke[zufall() % stuecke.size()];
    b->SetzeTextVonAussen(base::Utf8ZuUtf16(text));
    ASSERT_TRUE(b->PasstZumPuffer(text)) << text;
    // Jede Stelle einmal gestört: ersetzt, eingeschoben, abgeschnitten.
    for (std::size_t stelle = 0; stelle <= text.size(); ++stelle) {
      const std::string& stoerung = stoerungen[zufall() % stoerungen.size()];
      std::string ersetzt = text;
      // Only the first byte of the disturbance is written, which can also tear a multi-byte
      // character apart. At the end of the text there is nothing to replace and the probe stays
      // equal. The same happens when "b" replaces a "b", so the expected answer is computed and
      // not assumed to be false.
      if (stelle < text.size())
        ersetzt[stelle] = stoerung[0];
      std::string eingeschoben = text;
      eingeschoben.insert(stelle, stoerung);
      for (const std::string& probe : {ersetzt, eingeschoben, text.substr(0, stelle)})
        ASSERT_EQ(b->PasstZumPuffer(probe), erwartet(probe)) << "Speicher " << text << ", Probe " << probe;
    }
  }
}

}  // namespace
}  // namespace velmor::ui
