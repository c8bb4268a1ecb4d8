// Die Maskeneingabe im Testfenster, mit Tasten und Text über die Eingabeverwaltung und der Ablage
// des Headless-Fensters; Goldbilder gedämpfter und verborgener Platzhalter.

#include "ui/controls/text/MaskedTextBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/Brush.h"
#include "ui/controls/text/tests/Textfeld.h"
#include "ui/core/VelmorProperty.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui {
namespace {

using test::Feldbaum;
using test::Inhalt;

// The order of members matters: the field comes from the tree f, and the handlers write to
// abgelehnt and wechsel. Destruction runs backwards, so the subscriptions end before the data they
// write to. The handlers capture this, so the object must not be moved.
struct Maskenfeld {
  Feldbaum f;
  Ref<MaskedTextBox> b = f.Lege<MaskedTextBox>();
  std::vector<std::pair<int, int>> abgelehnt;
  int wechsel = 0;
  base::Abonnement a1 =
      b->MaskInputRejected().Abonniere([this](MaskedTextBox&, MaskInputRejectedEventArgs& e) {
        abgelehnt.emplace_back(e.Position, e.Hinweis);
      });
  base::Abonnement a2 =
      b->IsOverwriteModeChanged().Abonniere([this](MaskedTextBox&, EventArgs&) { ++wechsel; });

  explicit Maskenfeld(const std::string& maske) {
    b->SetMask(maske);
    // The mask is set first, so focus arrives in a field that already shows its placeholders.
    f.Fokus(*b);
  }
  std::string Anzeige() const { return Inhalt(*b); }
};

constexpr int kKeinPlatz = static_cast<int>(MaskenHinweis::KeinFreierPlatz);

// With no mask set the control keeps the behaviour of a plain text box, including undo and IME
// input; the next test shows both switched off under a mask.
TEST(MaskedTextBox, OhneMaskeEinTextBox) {
  Feldbaum f;
  auto b = f.Lege<MaskedTextBox>();
  f.Fokus(*b);
  f.Tippe("abc");
  EXPECT_EQ(b->Text(), "abc");
  EXPECT_TRUE(f.Taste(Key::Z, ModifierKeys::Control));
  EXPECT_EQ(b->Text(), "") << "Rückgängig wie im TextBox";
  EXPECT_FALSE(b->IsOverwriteMode());
  EXPECT_FALSE(b->HatGedaempfte());
  EXPECT_TRUE(b->ImeErlaubt());
}

TEST(MaskedTextBox, DatumTippen) {
  Maskenfeld m("00/00/0000");
  EXPECT_EQ(m.Anzeige(), "__/__/____");
  // 1 and 2 fill positions 0 and 1. The typed slash meets the literal at position 2 and merely
  // moves the caret past it, to 3, without a rejection.
  m.f.Tippe("12/");
  EXPECT_EQ(m.b->CaretIndex(), 3) << "der Strich wird vom Literal verbraucht";
  m.b->UebernimmText("");
  // Places the caret at the start again, so that the eight digits fill the mask from its first
  // position and skip both literals.
  m.b->Select(0, 0);
  m.f.Tippe("12345678");
  EXPECT_EQ(m.Anzeige(), "12/34/5678");
  EXPECT_EQ(m.b->Text(), "12/34/5678");
  m.f.Tippe("9");
  ASSERT_EQ(m.abgelehnt.size(), 1u);
  // The caret stands behind the last of the ten positions, so 10, the length of the mask, is
  // reported as the place.
  EXPECT_EQ(m.abgelehnt[0], std::make_pair(10, kKeinPlatz));
  EXPECT_FALSE(m.b->ImeErlaubt());
  EXPECT_FALSE(m.b->ProtokollErlaubt());
  EXPECT_FALSE(m.b->Undo());
}

TEST(MaskedTextBox, AblehnungenLeerzeichenUndEinfuegen) {
  Maskenfeld m("0000");
  m.f.Tippe("x");
  ASSERT_EQ(m.abgelehnt.size(), 1u);
  EXPECT_EQ(m.abgelehnt[0].second, static_cast<int>(MaskenHinweis::ZifferErwartet));
  m.f.Tippe("123");
  m.b->Select(1, 0);
  // Position 3 is still free, so 2 and 3 can each move one place to the right. After that the mask
  // is full, and the 5 below is refused without changing anything.
  m.f.Tippe("9");
  EXPECT_EQ(m.Anzeige(), "1923") << "Einfügen schiebt nach rechts";
  m.b->Select(0, 0);
  m.f.Tippe("5");
  EXPECT_EQ(m.Anzeige(), "1923");
  EXPECT_EQ(m.abgelehnt.back().second, kKeinPlatz);
  // Einfg schaltet auf Überschreiben und zurück.
  EXPECT_TRUE(m.f.Taste(Key::Insert));
  EXPECT_TRUE(m.b->IsOverwriteMode());
  m.f.Tippe("7");
  EXPECT_EQ(m.Anzeige(), "7923");
  m.b->Select(1, 0);
  // In overwrite mode the space empties position 1 alone; 2 and 3 stay where they are instead of
  // closing the gap.
  m.f.Tippe(" ");
  EXPECT_EQ(m.Anzeige(), "7_23") << "ein Leerzeichen leert die Stelle";
  EXPECT_TRUE(m.f.Taste(Key::Insert));
  EXPECT_FALSE(m.b->IsOverwriteMode());
  EXPECT_EQ(m.wechsel, 2);
  // Mit fester Art zählt die Taste nicht.
  m.b->SetInsertKeyMode(InsertKeyMode::Overwrite);
  EXPECT_EQ(m.wechsel, 3);
  EXPECT_FALSE(m.f.Taste(Key::Insert));
  EXPECT_TRUE(m.b->IsOverwriteMode());
}

TEST(MaskedTextBox, Loeschen) {
  Maskenfeld m("00/00");
  m.f.Tippe("1234");
  m.b->Select(0, 0);
  // The key counts as handled even though there is nothing to delete.
  EXPECT_TRUE(m.f.Taste(Key::Back));
  EXPECT_EQ(m.Anzeige(), "12/34") << "am Anfang tut die Rücktaste nichts";
  m.b->Select(3, 0);
  // The caret is behind the slash, so 1 and 2 are cleared. 3 and 4 then move up to positions 0 and
  // 1, while the literal keeps its place.
  m.f.Taste(Key::Back, ModifierKeys::Control);
  EXPECT_EQ(m.Anzeige(), "34/__") << "Strg+Rücktaste leert alles davor und rückt den Rest";
  EXPECT_EQ(m.b->CaretIndex(), 0);
  m.b->UebernimmText("1234");
  m.b->Select(2, 0);
  m.f.Taste(Key::Delete);
  EXPECT_EQ(m.Anzeige(), "12/34");
  EXPECT_EQ(m.b->CaretIndex(), 3) << "Entf auf dem Literal springt zur nächsten Eingabestelle";
  // Now the caret is on an input position: 3 is removed and 4 moves from position 4 to position 3.
  m.f.Taste(Key::Delete);
  EXPECT_EQ(m.Anzeige(), "12/4_");
}

TEST(MaskedTextBox, TextformatUndVerbergen) {
  Maskenfeld m("00/00");
  m.b->SetHidePromptOnLeave(true);
  m.f.Tippe("123");
  // The default format contains literals but no placeholders, so Text stops after the 3 while the
  // display still shows the open place.
  EXPECT_EQ(m.b->Text(), "12/3");
  EXPECT_EQ(m.Anzeige(), "12/3_");
  EXPECT_TRUE(m.b->IstGedaempft(4));
  EXPECT_FALSE(m.b->IstGedaempft(3));
  auto andere = m.f.Lege();
  m.f.Fokus(*andere);
  EXPECT_EQ(m.Anzeige(), "12/3");
  // Runs over the five positions of the mask, although only four characters are shown now; a
  // hidden placeholder must not count as dimmed either.
  for (int i = 0; i < 5; ++i)
    EXPECT_FALSE(m.b->IstGedaempft(i));
  m.f.Fokus(*m.b);
  EXPECT_EQ(m.Anzeige(), "12/3_");
  struct Fall {
    MaskFormat format;
    std::string text;
  };
  for (const Fall& fall :
       {Fall{MaskFormat::ExcludePromptAndLiterals, "123"}, Fall{MaskFormat::IncludePrompt, "123_"},
        Fall{MaskFormat::IncludePromptAndLiterals, "12/3_"}}) {
    // The format affects what Text returns, not what is shown.
    m.b->SetTextMaskFormat(fall.format);
    EXPECT_EQ(m.b->Text(), fall.text);
    EXPECT_EQ(m.Anzeige(), "12/3_");
  }
  // Text von aussen geht durch die Maske.
  m.b->SetTextMaskFormat(MaskFormat::IncludeLiterals);
  m.b->SetText("9876");
  EXPECT_EQ(m.b->Text(), "98/76");
  m.b->SetText("");
  EXPECT_EQ(m.Anzeige(), "__/__");
  // The a is refused and position 1 stays empty. Before the literal this gap appears in Text as a
  // space, which keeps the slash at its position; the empty places after it are left out.
  m.b->SetText("1a");
  EXPECT_EQ(m.b->Text(), "1 /") << "ohne Platzhalter bis zum letzten Literal";
  EXPECT_EQ(m.Anzeige(), "1_/__");
}

TEST(MaskedTextBox, EinfuegenAusDerAblageUndKopieren) {
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  for (bool streng : {false, true}) {
    SCOPED_TRACE(streng);
    // Built anew for each mode, so the list of rejections starts empty.
    Maskenfeld m("00-00");
    m.f.F.Eingabe().Zwischenablage = fenster;
    m.b->SetRejectInputOnFirstFailure(streng);
    fenster->Ablagetext = "12345";
    EXPECT_TRUE(m.f.Taste(Key::V, ModifierKeys::Control));
    ASSERT_EQ(m.abgelehnt.size(), 1u);
    if (streng) {
      // In strict mode the one surplus character discards the whole paste, including the four
      // digits that would fit.
      EXPECT_EQ(m.Anzeige(), "__-__");
    } else {
      EXPECT_EQ(m.Anzeige(), "12-34");
      EXPECT_EQ(m.abgelehnt[0], std::make_pair(5, kKeinPlatz));
    }
  }
  Maskenfeld m("00/00");
  m.f.F.Eingabe().Zwischenablage = fenster;
  m.f.Tippe("123");
  m.b->SelectAll();
  EXPECT_TRUE(m.f.Taste(Key::C, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "12/3");
  m.b->SetCutCopyMaskFormat(MaskFormat::IncludePromptAndLiterals);
  EXPECT_TRUE(m.f.Taste(Key::C, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "12/3_");
  m.b->SetCutCopyMaskFormat(MaskFormat::ExcludePromptAndLiterals);
  // Covers positions 1 to 3, that is "2/3". The format drops the slash, so "23" reaches the
  // clipboard, and cutting leaves only the 1.
  m.b->Select(1, 3);
  EXPECT_TRUE(m.f.Taste(Key::X, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "23");
  EXPECT_EQ(m.Anzeige(), "1_/__");
  // Eine Ersetzung der Auswahl: überschreibt im Bereich und fügt dahinter ein.
  m.b->UebernimmText("1234");
  // The 9 replaces the 1 at position 0. The rest of the selection, the 2, is removed, and 3 and 4
  // move up over the literal to positions 1 and 3, which gives 93/4_.
  m.b->Select(0, 2);
  fenster->Ablagetext = "9";
  EXPECT_TRUE(m.f.Taste(Key::V, ModifierKeys::Control));
  EXPECT_EQ(m.Anzeige(), "93/4_");
  // Mehr als 1024 Zeichen werden nicht angesehen.
  Maskenfeld lang("CCCC");
  lang.f.F.Eingabe().Zwischenablage = fenster;
  fenster->Ablagetext = std::string(5000, 'x');
  lang.f.Taste(Key::V, ModifierKeys::Control);
  EXPECT_EQ(lang.Anzeige(), "xxxx");
  // Four characters fill the mask; the others, up to kMaxEinfuegen, are each reported as rejected.
  // What lies beyond that limit causes no report.
  EXPECT_EQ(lang.abgelehnt.size(), MaskedTextBox::kMaxEinfuegen - 4);
}

TEST(MaskedTextBox, HandlerWechseltDieMaske) {
  Maskenfeld m("0000");
  m.f.Tippe("12");
  base::Abonnement wechsler =
      m.b->MaskInputRejected().Abonniere([&](MaskedTextBox& b, MaskInputRejectedEventArgs&) {
        // The condition makes the handler switch masks once; a later rejection under the new mask
        // changes nothing.
        if (b.Mask() == "0000")
          b.SetMask("LLLLLL");
      });
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  m.f.F.Eingabe().Zwischenablage = fenster;
  fenster->Ablagetext = "3x4";
  // The x is refused, and the handler replaces the mask in the middle of the paste. The paste must
  // notice this and stop: the 4 is not tried against the new mask, so there is a single rejection.
  m.f.Taste(Key::V, ModifierKeys::Control);
  // Die neue Maske nimmt keine Ziffern: nichts von der abgebrochenen Einfügung bleibt.
  EXPECT_EQ(m.b->Mask(), "LLLLLL");
  EXPECT_EQ(m.Anzeige(), "______");
  EXPECT_EQ(m.abgelehnt.size(), 1u);
  EXPECT_EQ(m.b->CaretIndex(), 2) << "der Neubau behält das Caret";
  m.b->Select(0, 0);
  m.f.Tippe("ab");
  EXPECT_EQ(m.Anzeige(), "ab____");
}

TEST(MaskedTextBox, MaskeWechseln) {
  Maskenfeld m("000-000");
  m.f.Tippe("123456");
  int geaendert = 0;
  base::Abonnement a = m.b->MaskChanged().Abonniere([&](MaskedTextBox&, EventArgs&) { ++geaendert; });
  m.b->SetMask("00.00.00");
  EXPECT_EQ(m.Anzeige(), "12.34.56") << "die Zeichen bleiben, wo die neue Maske sie nimmt";
  EXPECT_EQ(geaendert, 1);
  // The digits are not carried on to the two 0 places either; all four positions stay empty.
  m.b->SetMask("LL00");
  EXPECT_EQ(m.Anzeige(), "____") << "was sie nicht nimmt, fällt weg";
  m.b->SetMask("&&&&&&&&&&");
  m.b->UebernimmText("ab-cd");
  m.b->SetMask("");
  EXPECT_EQ(m.b->Text(), "ab-cd");
  EXPECT_TRUE(m.b->ProtokollErlaubt());
  m.f.Tippe("e");
  EXPECT_TRUE(m.b->Undo()) << "ohne Maske gilt UndoLimit wieder";
  // Prüfung der Maske.
  EXPECT_THROW(m.b->SetMask(std::string(257, '0')), base::Fehler);
  EXPECT_NO_THROW(m.b->SetMask(std::string(256, '0')));
  EXPECT_THROW(m.b->SetMask("00\t"), base::Fehler);
  EXPECT_THROW(m.b->SetPromptChar(u'\n'), base::Fehler);
  EXPECT_THROW(m.b->SetInsertKeyMode(static_cast<InsertKeyMode>(3)), base::Fehler);
  EXPECT_THROW(m.b->SetTextMaskFormat(static_cast<MaskFormat>(4)), base::Fehler);
  EXPECT_EQ(m.b->Mask(), std::string(256, '0'));
}

TEST(MaskedTextBox, KulturUndPlatzhalter) {
  // The $ stands for the currency symbol of the culture, so the display can be longer than the
  // mask: CHF takes three characters for one.
  Maskenfeld m("$ 0.00");
  EXPECT_EQ(m.Anzeige(), "\u00A4 _.__");
  m.b->SetKultur(base::Kultur::Suche("de-CH")->Geteilt());
  EXPECT_EQ(m.Anzeige(), "CHF _.__");
  m.b->SetKultur(nullptr);
  EXPECT_TRUE(m.b->Kultur()->IstInvariant());
  m.b->SetPromptChar(u'#');
  EXPECT_EQ(m.Anzeige(), "\u00A4 #.##");
  // With both switches off the placeholder character is neither accepted as input nor used to
  // reset a place, so typing it is rejected with a hint of its own.
  m.b->SetAllowPromptAsInput(false);
  m.b->SetResetOnPrompt(false);
  m.f.Tippe("#");
  EXPECT_EQ(m.abgelehnt.back().second, static_cast<int>(MaskenHinweis::PlatzhalterNichtErlaubt));
}

void Vergleiche(const std::string& name, Feldbaum& f) {
  SCOPED_TRACE(name);
  // Layout and drawing must come before the comparison, which reads the surface of the window.
  f.Ordne();
  f.F.Bild();
  int abweichend = 0, farbig = 0;
  if (text::test::VergleicheGoldbild("maskedtextbox_" + name + ".png", f.F.Flaeche(),
                                     [&](std::uint32_t soll, std::uint32_t ist) {
                                       // The callback receives the expected and the actual pixel.
                                       // The count of non-white pixels guards against an empty
                                       // picture matching an empty golden image.
                                       abweichend += soll != ist;
                                       farbig += ist != test::Testfenster::kWeiss;
                                     })) {
    EXPECT_EQ(abweichend, 0);
    EXPECT_GT(farbig, 0) << "das Bild ist leer";
  }
}

// Die Platzhalter in Rot, damit das Bild zeigt, welche Stellen gedämpft sind.
void Rot(MaskedTextBox& b) {
  // Set in the resources of this one field, under the key of the base class.
  b.Resources().Setze(
      &TextBoxBase::PlatzhalterSchluessel(),
      PinselRef(std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 220, 0, 0})));
}

TEST(MaskedTextBox, Goldbilder) {
  {
    Feldbaum f;
    auto b = f.Lege<MaskedTextBox>();
    Rot(*b);
    b->SetMask("(999) 000-0000");
    f.Fokus(*b);
    // Seven digits for ten places: the display becomes (044) 123-4___ with three dimmed
    // placeholders at the end.
    f.Tippe("0441234");
    Vergleiche("gedaempft", f);
  }
  {
    Feldbaum f;
    auto b = f.Lege<MaskedTextBox>();
    auto andere = f.Lege();
    Rot(*b);
    b->SetMask("(999) 000-0000");
    b->SetHidePromptOnLeave(true);
    f.Fokus(*b);
    f.Tippe("0441234");
    // The second field exists to take the focus away, which is what hides the placeholders.
    f.Fokus(*andere);
    Vergleiche("verborgen", f);
  }
}

}  // namespace
}  // namespace velmor::ui
