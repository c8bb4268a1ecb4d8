/*
 * Checks how text controls present themselves to accessibility clients: text box, password box,
 * masked box, code editor, selectable text and terminal view. Each test puts real controls in a
 * Peerfenster, acts through the value or text provider of a peer, and then compares the provider,
 * the node in the tree and the control itself. Fetching a node through f.Knoten ticks the window
 * first, so a change shows up in the node without a separate step. Most cases sit in tables whose
 * rows can share a control, so an earlier row may set the state a later one starts from.
 */
#include <gtest/gtest.h>

#include "base/Utf.h"
#include "terminal/Emulator.h"
#include "ui/accessibility/peers/Textpeers.h"
#include "ui/accessibility/peers/tests/Peertest.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/terminal/TerminalSpiegel.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/controls/text/MaskedTextBox.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/TextBox.h"

namespace velmor::ui::test {
namespace {

// Serves as a mask: comparing against it also proves which of these patterns a control does not
// offer, while patterns outside it are ignored.
constexpr auto kAlleMuster = M::Value | M::Text | M::Invoke | M::Toggle | M::ExpandCollapse;

template <class T>
Ref<T> Breit(Ref<T> e) {
  e->SetWidth(200);
  e->SetHeight(40);
  return e;
}

// Null if the peer does not offer the pattern, as with selectable text, which has no value.
// Callers either test for that or use controls known to have it.
std::shared_ptr<IValueProvider> Wert(UIElement& e) {
  return MusterVon<IValueProvider>(e, P::Value);
}

std::shared_ptr<ITextProvider> Text(UIElement& e) {
  return MusterVon<ITextProvider>(e, P::Text);
}

TEST(Textpeers, MusterRollenZustaendeWerte) {
  auto feld = Breit(Neu<TextBox>());
  feld->SetText("Grüße 😀");
  feld->SetPlaceholderText("Name eingeben");
  auto mehrzeilig = Breit(Neu<TextBox>());
  mehrzeilig->SetAcceptsReturn(true);
  mehrzeilig->AutomationDaten().SetHelpText("gespeichert");
  auto kennwort = Breit(Neu<PasswordBox>());
  kennwort->SetPassword(std::string_view("geheim"));
  auto maske = Breit(Neu<MaskedTextBox>());
  // Six digits fit, but only five are set below, so the value reads "(123) 45_": the literals are
  // part of it and the open place shows as "_".
  maske->SetMask("(000) 000");
  maske->SetText("12345");
  auto editor = Breit(Neu<CodeEditor>());
  editor->Document()->SetzeText(u"int a;\nint b;");
  auto block = Breit(Neu<SelectableTextBlock>());
  block->SetText("wählbarer Text");
  Peerfenster f({feld, mehrzeilig, kennwort, maske, editor, block});

  struct Fall {
    const char* Name;
    UIElement* Element;
    BarriereMuster Muster;
    AutomationRolle Rolle;
    bool Mehrzeilig;
    bool Kennwort;
    std::string Wert;
    std::string Hilfe;
  };
  // Most rows take the expected role from the control's own automation data, so they check that
  // the peer passes it on. Only the editor's role is fixed here.
  const std::vector<Fall> faelle = {
      {"Textfeld", feld.get(), M::Value | M::Text, feld->AutomationDaten().Rolle(), false, false, "Grüße 😀",
       "Name eingeben"},
      {"mehrzeilig, gespeicherter Hilfetext vor dem Platzhalter", mehrzeilig.get(), M::Value | M::Text,
       mehrzeilig->AutomationDaten().Rolle(), true, false, "", "gespeichert"},
      {"Kennwortfeld verrät nichts", kennwort.get(), M::Value, kennwort->AutomationDaten().Rolle(), false,
       true, "", ""},
      {"Maskenfeld mit Literalen", maske.get(), M::Value | M::Text, maske->AutomationDaten().Rolle(), false,
       false, "(123) 45_", ""},
      {"Code-Editor", editor.get(), M::Value | M::Text, AutomationRolle::Eingabefeld, true, false,
       "int a;\nint b;", ""},
      {"wählbarer Text ohne Wert", block.get(), M::Text, block->AutomationDaten().Rolle(), false, false, "",
       ""},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    const auto& k = f.Knoten(*fall.Element);
    EXPECT_EQ(k.Muster & kAlleMuster, fall.Muster);
    EXPECT_EQ(k.Rolle, fall.Rolle);
    EXPECT_EQ(Enthaelt(k.Zustand, AutomationZustand::Mehrzeilig), fall.Mehrzeilig);
    EXPECT_EQ(k.Kennwort, fall.Kennwort);
    EXPECT_EQ(k.Hilfetext, fall.Hilfe);
    if (auto w = Wert(*fall.Element)) {
      EXPECT_EQ(w->Value(), fall.Wert);
    }
    // The node is compared only where a value pattern is expected. Selectable text fills the
    // node's value too, although it has no value provider; that is checked separately below.
    if (Enthaelt(fall.Muster, M::Value)) {
      EXPECT_EQ(k.Wert, fall.Wert);
    }
  }
  // Längen und Texte zählen UTF-16-Einheiten: das Emoji zählt zwei.
  EXPECT_EQ(Text(*feld)->TextLength(), 8);
  // "Grüße " takes units 0 to 5 and the emoji 6 and 7, so a request for five units from 6 yields
  // just the two that are left.
  EXPECT_EQ(Text(*feld)->GetText(6, 5), u"😀");
  // A negative start is raised to 0 and the length stays as asked: two units, not a length
  // shortened by the part before the text.
  EXPECT_EQ(Text(*feld)->GetText(-3, 2), u"Gr");
  EXPECT_EQ(Text(*block)->GetText(0, 100), u"wählbarer Text");
  EXPECT_EQ(f.Knoten(*block).Wert, "wählbarer Text");
  EXPECT_EQ(MusterVon<ITextProvider>(*kennwort, P::Text), nullptr);
  EXPECT_TRUE(PeerVon(*kennwort)->IsPassword());
  EXPECT_FALSE(PeerVon(*feld)->IsPassword());
}

TEST(Textpeers, AuswahlUndCaret) {
  auto feld = Breit(Neu<TextBox>());
  feld->SetText("eins zwei drei");
  auto editor = Breit(Neu<CodeEditor>());
  editor->Document()->SetzeText(u"alpha\nbeta");
  auto block = Breit(Neu<SelectableTextBlock>());
  block->SetText("von rechts nach links");
  Peerfenster f({feld, editor, block});
  struct Fall {
    const char* Name;
    UIElement* Element;
    std::int32_t Anfang, Laenge;
    std::int32_t SollAnfang, SollLaenge, SollCaret;
  };
  // The caret is expected at the end of the selection, 5 + 4 = 9 in the first row. In the second,
  // 10 + 100 runs past the 14 units of the text, so the length shrinks to 4 and the caret stops at
  // 14.
  const std::vector<Fall> faelle = {
      {"Textfeld", feld.get(), 5, 4, 5, 4, 9},
      {"Textfeld über das Ende geklemmt", feld.get(), 10, 100, 10, 4, 14},
      {"Code-Editor", editor.get(), 6, 4, 6, 4, 10},
      {"wählbarer Text", block.get(), 4, 6, 4, 6, 10},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    auto t = Text(*fall.Element);
    t->Select(fall.Anfang, fall.Laenge);
    EXPECT_EQ(t->SelectionStart(), fall.SollAnfang);
    EXPECT_EQ(t->SelectionLength(), fall.SollLaenge);
    EXPECT_EQ(t->CaretIndex(), fall.SollCaret);
    const auto& k = f.Knoten(*fall.Element);
    EXPECT_EQ(k.Text.AuswahlAnfang, fall.SollAnfang);
    EXPECT_EQ(k.Text.AuswahlLaenge, fall.SollLaenge);
    EXPECT_EQ(k.Text.Caret, fall.SollCaret);
  }
  // Von rechts nach links gewählt: Anfang das kleinere Ende, Caret dort, wohin gezogen wurde.
  block->Waehle(11, 3);
  auto t = Text(*block);
  // Drawn from 11 to 3, the start is the smaller end, 3, and the length 11 - 3 = 8; a length must
  // never come out negative.
  EXPECT_EQ(t->SelectionStart(), 3);
  EXPECT_EQ(t->SelectionLength(), 8);
  EXPECT_EQ(t->CaretIndex(), 3);
  EXPECT_GE(t->GetCharacterBounds(0).Width, 1.0);
  // The text has 21 characters, yet an index far past the end still has to yield a rectangle at
  // least one unit wide.
  EXPECT_GE(t->GetCharacterBounds(1000).Width, 1.0);

  feld->SetIsEnabled(false);
  EXPECT_EQ(Meldung([&] { Text(*feld)->Select(0, 1); }), std::string("Auswählen") + kInaktiv);
}

// Felder, deren Prüfung der Test schaltet.
class Pruefbox : public TextBox {
 public:
  // Starts out permissive so that a test can fill the box first; it switches this to false
  // afterwards, and from then on each change is refused.
  bool Erlaube = true;
  bool PruefeAenderung(const Aenderung&) override { return Erlaube; }
};

// The same switch for a password box. Its value always reads as empty, so the test has to look at
// the buffer length to see whether a refusal held.
class Pruefkennwort : public PasswordBox {
 public:
  bool Erlaube = true;
  bool PruefeAenderung(const Aenderung&) override { return Erlaube; }
};

TEST(Textpeers, WertSetzenUndAblehnungen) {
  auto feld = Breit(Neu<TextBox>());
  auto pruefbox = Breit(Neu<Pruefbox>());
  pruefbox->SetText("bleibt");
  pruefbox->Erlaube = false;
  auto pruefkennwort = Breit(Neu<Pruefkennwort>());
  pruefkennwort->SetPassword(std::string_view("alt"));
  pruefkennwort->Erlaube = false;
  auto gesperrt = Breit(Neu<TextBox>());
  gesperrt->SetIsReadOnly(true);
  auto kennwort = Breit(Neu<PasswordBox>());
  auto maske = Breit(Neu<MaskedTextBox>());
  maske->SetMask("00");
  auto editor = Breit(Neu<CodeEditor>());
  editor->Document()->SetzeText(u"alt");
  auto leser = Breit(Neu<CodeEditor>());
  leser->SetIsReadOnly(true);
  Peerfenster f({feld, pruefbox, pruefkennwort, gesperrt, kennwort, maske, editor, leser});
  const std::string abgelehnt = "Wert setzen ist nicht möglich: Das Feld hat den Text abgelehnt.";
  struct Fall {
    const char* Name;
    UIElement* Element;
    std::optional<std::string_view> Text;
    std::string Meldung;
  };
  // The rows run in order on shared controls. The mask first accepts "42"; "ab" and "4x" must then
  // leave it untouched. With "4x" the first character would fit, but a partial match is refused as
  // a whole and nothing of it may be written.
  const std::vector<Fall> faelle = {
      {"Textfeld", feld.get(), "neu ✓", ""},
      {"ohne Text", feld.get(), std::nullopt, "Der Wert von „value“ darf nicht leer sein."},
      {"schreibgeschütztes Feld", gesperrt.get(), "x",
       "Wert setzen ist nicht möglich: Das Feld ist schreibgeschützt."},
      {"Kennwort", kennwort.get(), "s3cret", ""},
      {"Maske nimmt Ziffern", maske.get(), "42", ""},
      {"Maske lehnt Buchstaben ab", maske.get(), "ab", abgelehnt},
      {"Maske lehnt auch teilweise ab", maske.get(), "4x", abgelehnt},
      {"Prüfung des Felds lehnt ab", pruefbox.get(), "anders", abgelehnt},
      {"Prüfung des Kennwortfelds lehnt ab", pruefkennwort.get(), "anders", abgelehnt},
      {"Editor", editor.get(), "ganz neu\n", ""},
      {"schreibgeschützter Editor", leser.get(), "x",
       "Wert setzen ist nicht möglich: Der Editor ist schreibgeschützt."},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    // For password boxes this reads as empty before and after, so the comparison says nothing
    // about them. Their buffer lengths below close the gap: 3 for the kept "alt", 6 for the
    // accepted "s3cret".
    const std::string vorher = Wert(*fall.Element)->Value();
    const std::string m = Meldung([&] { Wert(*fall.Element)->SetValue(fall.Text); });
    EXPECT_EQ(m, fall.Meldung);
    if (!m.empty()) {
      EXPECT_EQ(Wert(*fall.Element)->Value(), vorher);
    }
  }
  EXPECT_EQ(feld->Text(), "neu ✓");
  EXPECT_EQ(pruefbox->Text(), "bleibt");
  EXPECT_EQ(pruefkennwort->Puffer().Laenge(), 3);
  EXPECT_EQ(Wert(*maske)->Value(), "42");
  EXPECT_EQ(kennwort->Puffer().Laenge(), 6);
  EXPECT_EQ(Wert(*kennwort)->Value(), "");
  EXPECT_EQ(f.Knoten(*kennwort).Wert, "");
  // Der ganze Text in einem Bearbeitungsschritt: ein Rückgängig bringt den alten zurück.
  EXPECT_EQ(Wert(*editor)->Value(), "ganz neu\n");
  EXPECT_TRUE(editor->Undo());
  EXPECT_EQ(editor->Document()->Text(), u"alt");

  // Über die Aktionsschlange: eine Ablehnung antwortet false, der Text bleibt.
  auto& baum = *f.Fenster.Baum;
  EXPECT_FALSE(baum.FuehreAus(IdVon(*maske), BarriereAktion::WertSetzen, "xy"));
  EXPECT_EQ(Wert(*maske)->Value(), "42");
  EXPECT_TRUE(baum.FuehreAus(IdVon(*maske), BarriereAktion::WertSetzen, "17"));
  EXPECT_EQ(Wert(*maske)->Value(), "17");

  feld->SetIsEnabled(false);
  EXPECT_EQ(Meldung([&] { Wert(*feld)->SetValue("x"); }), std::string("Wert setzen") + kInaktiv);
  // A disabled field counts as read-only just like one that is marked so; the plain editor is the
  // counter-check.
  EXPECT_TRUE(Wert(*feld)->IsReadOnly());
  EXPECT_TRUE(Wert(*leser)->IsReadOnly());
  EXPECT_FALSE(Wert(*editor)->IsReadOnly());
}

TEST(Textpeers, DiagnosenAmCaretAlsHilfetext) {
  auto editor = Breit(Neu<CodeEditor>());
  editor->Document()->SetzeText(u"abcdefghij");
  Peerfenster f({editor});
  // Each entry is start, length, severity and message. At caret 4 the ranges 0 to 6, 2 to 6 and 3
  // to 6 apply, and so does the entry of length 0 at 4. The messages come sorted by severity,
  // error before warnings before hint, with the two warnings in the order of their starts. Caret 7
  // lies in none of the ranges, and caret 9 only in the one from 8 to 10.
  const std::vector<CodeDiagnose> diagnosen = {
      {0, 6, CodeSchwere::Hinweis, "Hinweis A"}, {2, 4, CodeSchwere::Warnung, "Warnung B"},
      {3, 3, CodeSchwere::Fehler, "Fehler C"},   {4, 0, CodeSchwere::Warnung, "Punkt D"},
      {8, 2, CodeSchwere::Fehler, "Fehler E"},
  };
  editor->SetDiagnostics(diagnosen);
  struct Fall {
    std::int32_t Caret;
    std::string Hilfe;
  };
  const std::vector<Fall> faelle = {
      {0, "Hinweis A"},
      {4, "Fehler C\nWarnung B\nPunkt D\nHinweis A"},
      {7, ""},
      {9, "Fehler E"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Caret);
    // A selection of length 0 just places the caret, which is what decides the help text here.
    editor->Select(fall.Caret, 0);
    EXPECT_EQ(f.Knoten(*editor).Hilfetext, fall.Hilfe);
  }
  // The caret still stands at 9 inside "Fehler E", so this shows that a help text set on the
  // control wins over the diagnostics.
  editor->AutomationDaten().SetHelpText("eigener");
  EXPECT_EQ(f.Knoten(*editor).Hilfetext, "eigener");
}

TEST(Textpeers, TerminalansichtMitBarrieretext) {
  // The buffer and the emulator are created with the same dimensions. The mirror receives plain
  // pointers to both, so it is declared after them and goes away before them.
  auto puffer = std::make_shared<TerminalPuffer>(20, 3, 10);
  terminal::Emulator emulator(20, 3, 10);
  TerminalSpiegel spiegel(&emulator, puffer.get());
  auto ansicht = Neu<TerminalView>();
  ansicht->SetPuffer(puffer);
  ansicht->SetWidth(200);
  ansicht->SetHeight(60);
  Peerfenster f({ansicht});
  // Written only after the window exists, so the node must reflect output that arrives later and
  // not just the content at the start.
  spiegel.Schreibe("$ ls\r\nä 😀\r\n$ ");
  const auto& k = f.Knoten(*ansicht);
  EXPECT_EQ(k.Rolle, AutomationRolle::Eingabefeld);
  EXPECT_EQ(k.Muster & kAlleMuster, M::Text);
  EXPECT_TRUE(Enthaelt(k.Zustand, AutomationZustand::Mehrzeilig));
  // The expectation comes from the view itself. What is tested is that node and provider agree
  // with it, with the length converted from UTF-8 to UTF-16 units.
  const std::string soll = ansicht->Barrieretext().Text;
  EXPECT_EQ(k.Wert, soll);
  auto t = Text(*ansicht);
  EXPECT_EQ(t->TextLength(), static_cast<std::int32_t>(base::Utf16Laenge(soll)));
  EXPECT_EQ(t->CaretIndex(), ansicht->BarriereCaret());
  // Die Zeile des Carets lesbar, ab dem letzten Zeilenanfang.
  const std::int32_t zeile = ansicht->Barrieretext().Zeilenanfaenge.back();
  // The last line was written as "$ ", but the blank at its end does not appear in the text.
  EXPECT_EQ(t->GetText(zeile, 100), u"$");
  // "$ ls" takes four units and the line break one, so the second line starts at 5; "ä 😀" is 1 + 1
  // + 2 = 4 units long.
  EXPECT_EQ(t->GetText(5, 4), u"ä 😀");
  // Selecting through the provider has to reach the view's own selection, whose text is read back
  // below.
  t->Select(0, 4);
  EXPECT_EQ(t->SelectionStart(), 0);
  EXPECT_EQ(t->SelectionLength(), 4);
  EXPECT_EQ(ansicht->Auswahltext(), "$ ls");
}

}  // namespace
}  // namespace velmor::ui::test
