// Das Auswahlfeld im Testfenster mit seiner eingebauten Vorlage: Buchstaben, Tasten und Knöpfe
// über die Eingabeverwaltung, Änderungen der Elemente als Tabelle, Sortieren, der abgewiesene
// Wiedereintritt und die Vergleiche ohne Fall gegen die schlichte Form.

#include "ui/controls/basic/DomainUpDown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/basic/Spinner.h"
#include "ui/controls/basic/tests/Knopfbaum.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

ObjektRef Wort(const char* text) {
  return Neu<Zeichenkette>(text);
}

// Member order matters here: F is built from W, and abo from d, so each must be declared after
// what it uses. On destruction abo goes first, while d and wechsel still exist. Its handler holds
// this, so the fixture must stay at one address and not be copied.
struct Auswahl {
  Ref<StackPanel> W = Neu<StackPanel>();
  test::Testfenster F{W, 400, 200};
  Ref<DomainUpDown> d = Neu<DomainUpDown>();
  Ref<TextBox> anderes = Neu<TextBox>();
  int wechsel = 0;
  base::Abonnement abo =
      d->SelectedItemChanged().Abonniere([this](DomainUpDown&, const EventArgs&) { ++wechsel; });

  // The default words have indices 0 to 2; two of them start with B, which the letter and prefix
  // tests rely on. The font is set on W before the children join it, and the closing layout leaves
  // the control arranged before a test begins.
  explicit Auswahl(std::initializer_list<const char*> woerter = {"Apfel", "Birne", "Banane"}) {
    Textanzeige::TrageEin();
    TextElement::SetSchriftbibliothek(*W, test::Testbibliothek());
    TextElement::SetFontFamily(*W, "DejaVu Sans");
    W->SetWidth(400);
    W->SetHeight(200);
    d->SetWidth(200);
    d->SetHeight(30);
    for (const char* w : woerter)
      d->Items().Add(Wort(w));
    W->FuegeHinzu(d);
    W->FuegeHinzu(anderes);
    F.Eingabe();
    Ordne();
  }
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 400, 200); }
  // The result is dereferenced unchecked, so this, like Dreher, needs the template to be in place
  // with a part of that name and type.
  TextBox& Text() { return *d->GetTemplateChild<TextBox>("PART_Text", true); }
  ButtonSpinner& Dreher() { return *d->GetTemplateChild<ButtonSpinner>("PART_Spinner", true); }
  void Fokus() {
    F.Eingabe().Fokussiere(&Text());
    Ordne();
  }
  // Leaving means handing the focus to the second text box, which is in the window for this
  // purpose.
  void Verlasse() {
    F.Eingabe().Fokussiere(anderes.get());
    Ordne();
  }
  // The result of Sende is taken before the layout, so it tells only how the input event was
  // answered.
  bool Zeichen(char32_t c) {
    const bool r = F.Sende(EingabeEreignis::Text(static_cast<std::int32_t>(c), ModifierKeys::None, 0));
    Ordne();
    return r;
  }
  // Sends press and release as a pair, so that no key stays down between two steps of a test.
  void Taste(Key k) {
    F.Sende(EingabeEreignis::Taste(true, k, ModifierKeys::None, false, 0));
    F.Sende(EingabeEreignis::Taste(false, k, ModifierKeys::None, false, 0));
    Ordne();
  }
  // Replaces the whole text directly instead of sending characters. The selection follows only
  // once Enter, a loss of focus or a spin takes the text over.
  void Tippe(const std::string& text) {
    Text().SetText(text);
    Ordne();
  }
  // "-" stands for no selection, so test words should not use it as their own text.
  std::string Gewaehlt() { return d->SelectedItem() ? d->SelectedItem()->ToString() : "-"; }
};

TEST(DomainUpDown, ErsterBuchstabeSchreibgeschuetzt) {
  Auswahl a;
  a.d->SetReadOnly(true);
  EXPECT_TRUE(a.Text().IsReadOnly());
  a.Fokus();
  // With nothing selected, the search finds Birne at index 1. The capital B continues behind it,
  // ignoring case, and finds Banane at index 2; the next b runs past the end and Apfel back to
  // Birne.
  a.Zeichen(U'b');
  EXPECT_EQ(a.Gewaehlt(), "Birne");
  EXPECT_EQ(a.Text().Text(), "Birne");
  a.Zeichen(U'B');
  EXPECT_EQ(a.Gewaehlt(), "Banane");
  a.Zeichen(U'b');
  EXPECT_EQ(a.Gewaehlt(), "Birne");
  // No word starts with either character, so the selection stays and the counter remains at three.
  a.Zeichen(U'-');
  a.Zeichen(U'x');
  EXPECT_EQ(a.Gewaehlt(), "Birne");
  EXPECT_EQ(a.wechsel, 3);
  // Schreibgeschützt übernimmt Enter nichts, und ein Spin geht ohne Übernahme weiter.
  a.Taste(Key::Up);
  EXPECT_EQ(a.Gewaehlt(), "Apfel");
}

TEST(DomainUpDown, UebernehmenPerEnterVerlassenUndSpin) {
  Auswahl a;
  a.Fokus();
  // Only Banane starts with "ban" when case is ignored. After Enter the field shows the item's own
  // spelling, not what was typed.
  a.Tippe("ban");
  a.Taste(Key::Enter);
  EXPECT_EQ(a.Gewaehlt(), "Banane");
  EXPECT_EQ(a.Text().Text(), "Banane");
  // Nothing starts with "x": Enter keeps the old selection but also leaves the typed text
  // standing, both in the text box and in the control's Text property.
  a.Tippe("x");
  a.Taste(Key::Enter);
  EXPECT_EQ(a.Gewaehlt(), "Banane");
  EXPECT_EQ(a.Text().Text(), "x");
  EXPECT_EQ(a.d->Text(), "x");
  a.Tippe("BI");
  a.Verlasse();
  EXPECT_EQ(a.Gewaehlt(), "Birne");
  EXPECT_EQ(a.Text().Text(), "Birne");
  // Ein Spin übernimmt zuerst: „ap“ wählt Apfel, Runter geht von dort eins weiter.
  a.Fokus();
  a.Tippe("ap");
  a.Taste(Key::Down);
  EXPECT_EQ(a.Gewaehlt(), "Birne");
  EXPECT_EQ(a.wechsel, 4);  // Banane, Birne, Apfel, Birne
  // Der Fokus auf dem Feld selbst geht ins Textfeld.
  a.Verlasse();
  a.F.Eingabe().Fokussiere(a.d.get());
  a.Ordne();
  EXPECT_EQ(a.F.Eingabe().Fokus(), &a.Text());
}

TEST(DomainUpDown, RichtungenUndUmlauf) {
  Auswahl a;
  a.d->SetSelectedIndex(0);
  a.Ordne();
  auto& hoch = *a.Dreher().GetTemplateChild<ButtonBase>(ButtonSpinner::kErhoehen, true);
  auto& runter = *a.Dreher().GetTemplateChild<ButtonBase>(ButtonSpinner::kVerringern, true);
  // At index 0 without wrap there is no way up, so the button is disabled, and a direct call to
  // UpButton leaves the index alone as well.
  EXPECT_FALSE(hoch.IsEnabled());
  EXPECT_TRUE(runter.IsEnabled());
  a.d->UpButton();
  EXPECT_EQ(a.d->SelectedIndex(), 0);
  a.d->SetWrap(true);
  // Checked without a layout in between: the buttons must follow Wrap and the index at once.
  EXPECT_TRUE(hoch.IsEnabled());
  // With wrap, up from index 0 leads to the last index, 2, and the following step down leads back
  // to 0.
  a.d->UpButton();
  EXPECT_EQ(a.Gewaehlt(), "Banane");
  EXPECT_TRUE(runter.IsEnabled());
  a.d->DownButton();
  EXPECT_EQ(a.Gewaehlt(), "Apfel");
  a.d->SetWrap(false);
  a.d->SetSelectedIndex(2);
  EXPECT_FALSE(runter.IsEnabled());
  // Ausserhalb des Bereichs wird -1.
  a.d->SetSelectedIndex(99);
  EXPECT_EQ(a.d->SelectedIndex(), -1);
  // Without a selection, down starts at the first item.
  a.d->DownButton();
  EXPECT_EQ(a.d->SelectedIndex(), 0);
  a.d->Items().Clear();
  EXPECT_EQ(a.d->SelectedIndex(), -1);
  EXPECT_EQ(a.Dreher().ValidSpinDirection(), ValidSpinDirections::None);
}

TEST(DomainUpDown, AenderungenDerElemente) {
  // index, gewaehlt and wechsel are the state expected after aendere has run. A wechsel of 0
  // beside a new index means that the same object stays selected and only its position moved, as
  // when inserting at 0 pushes C from 2 to 3.
  struct Fall {
    const char* name;
    std::function<void(DomainUpDownItemCollection&)> aendere;
    std::int32_t index;
    const char* gewaehlt;
    int wechsel;
  };
  // Die Liste A B C D E mit C gewählt.
  const Fall faelle[] = {
      {"Einfügen davor", [](auto& l) { l.Insert(0, Wort("X")); }, 3, "C", 0},
      {"Einfügen an der Stelle", [](auto& l) { l.Insert(2, Wort("X")); }, 3, "C", 0},
      {"Einfügen dahinter", [](auto& l) { l.Insert(3, Wort("X")); }, 2, "C", 0},
      {"Entfernen davor", [](auto& l) { l.RemoveAt(0); }, 1, "C", 0},
      {"Entfernen der Auswahl", [](auto& l) { l.RemoveAt(2); }, -1, "-", 1},
      {"Entfernen dahinter", [](auto& l) { l.RemoveAt(4); }, 2, "C", 0},
      {"Ersetzen davor", [](auto& l) { l.Set(1, Wort("X")); }, 2, "C", 0},
      {"Ersetzen der Auswahl", [](auto& l) { l.Set(2, Wort("X")); }, -1, "-", 1},
      {"Ersetzen dahinter", [](auto& l) { l.Set(3, Wort("X")); }, 2, "C", 0},
      {"Verschieben der Auswahl", [](auto& l) { l.Move(2, 0); }, 0, "C", 0},
      {"Verschieben anderer", [](auto& l) { l.Move(4, 0); }, 3, "C", 0},
      {"Neuaufbau umgekehrt",
       [](auto& l) {
         // Reversing five items leaves C in the middle at index 2. The same objects come back, so
         // no selection change is reported.
         auto neu = l.Elemente();
         std::reverse(neu.begin(), neu.end());
         l.Ersetze(neu);
       },
       2, "C", 0},
      // Ein gleiches, aber anderes Objekt wird nach Gleichheit wiedergefunden.
      {"Neuaufbau mit gleichem Text",
       [](auto& l) {
         // The new C is equal but a different object, so the selection moves to index 0 and counts
         // as one change.
         l.Ersetze({Wort("C"), Wort("A")});
       },
       0, "C", 1},
      {"Neuaufbau ohne die Auswahl", [](auto& l) { l.Ersetze({Wort("A")}); }, -1, "-", 1},
      {"Leeren", [](auto& l) { l.Clear(); }, -1, "-", 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    Auswahl a({"A", "B", "C", "D", "E"});
    a.d->SetSelectedIndex(2);
    // Selecting C has already raised the event once; from here only the change under test counts.
    a.wechsel = 0;
    f.aendere(a.d->Items());
    a.Ordne();
    EXPECT_EQ(a.d->SelectedIndex(), f.index);
    EXPECT_EQ(a.Gewaehlt(), f.gewaehlt);
    EXPECT_EQ(a.wechsel, f.wechsel);
    // Gezeigt wird das gewählte Element; ohne Auswahl bleibt der Text stehen.
    EXPECT_EQ(a.Text().Text(), f.index >= 0 ? f.gewaehlt : "C");
  }
}

TEST(DomainUpDown, SortiertUndMeldungen) {
  Auswahl a({"kirsche", "Apfel", "birne"});
  a.d->SetSelectedIndex(0);
  std::vector<std::string> eigenschaften;
  std::vector<NotifyCollectionChangedAction> arten;
  // Both subscriptions start after the first selection, so the lists begin with what sorting
  // reports: one Reset, not a series of moves.
  auto e1 =
      a.d->Items().PropertyChanged().Abonniere([&](const std::string& n) { eigenschaften.push_back(n); });
  auto e2 = a.d->Items().CollectionChanged().Abonniere(
      [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs& e) {
        arten.push_back(e.Action);
      });
  a.d->SetSorted(true);
  const auto texte = [&] {
    std::string s;
    for (const auto& e : a.d->Items().Elemente())
      s += e->ToString() + " ";
    return s;
  };
  EXPECT_EQ(texte(), "Apfel birne kirsche ");
  EXPECT_EQ(a.Gewaehlt(), "kirsche");
  EXPECT_EQ(a.d->SelectedIndex(), 2);
  EXPECT_EQ(a.wechsel, 1) << "nur die erste Wahl";
  EXPECT_EQ(eigenschaften, (std::vector<std::string>{"Count", "Item[]"}));
  EXPECT_EQ(arten, std::vector<NotifyCollectionChangedAction>{NotifyCollectionChangedAction::Reset});
  // Sortiert einfügen: vor dem ersten grösseren Text, gleiche hinten; der verlangte Index zählt nicht.
  EXPECT_EQ(a.d->Items().Add(Wort("Banane")), 1);
  // Index 0 is asked for, yet zitrone lands last. APFEL then goes behind the equal Apfel to index
  // 1, not 4. Together with Banane this moves kirsche from 2 to 4, without a selection change.
  a.d->Items().Insert(0, Wort("zitrone"));
  a.d->Items().Insert(4, Wort("APFEL"));
  EXPECT_EQ(texte(), "Apfel APFEL Banane birne kirsche zitrone ");
  EXPECT_EQ(a.d->SelectedIndex(), 4);
  EXPECT_EQ(a.wechsel, 1);
  // Unsortiert gilt der Index wieder; Set und Move melden Count nicht.
  a.d->SetSorted(false);
  // Drops everything reported so far, so that exactly one entry each remains for Move and Set.
  eigenschaften.clear();
  a.d->Items().Move(0, 5);
  a.d->Items().Set(0, Wort("Quitte"));
  EXPECT_EQ(eigenschaften, (std::vector<std::string>{"Item[]", "Item[]"}));
}

TEST(DomainUpDown, WiedereintrittAbgewiesen) {
  Auswahl a;
  std::string meldung;
  auto abo = a.d->Items().CollectionChanged().Abonniere(
      [&](const INotifyCollectionChanged&, const NotifyCollectionChangedEventArgs&) {
        // The handler runs inside the outer Add and tries a second one; the refusal is kept as
        // text so that it can be checked after the outer call.
        meldung = test::Meldung([&] { a.d->Items().Add(Wort("Quitte")); });
      });
  a.d->Items().Add(Wort("Kirsche"));
  EXPECT_EQ(meldung, "Die Elemente dürfen nicht geändert werden, während sie eine Änderung melden.");
  // Three words plus Kirsche: the outer change stands, only the nested one was refused.
  EXPECT_EQ(a.d->Items().Count(), 4);
  // Danach geht es wieder.
  abo.Beende();
  // The subscription has to end first, otherwise this Add would trigger the nested attempt again.
  a.d->Items().Add(Wort("Quitte"));
  EXPECT_EQ(a.d->Items().Count(), 5);
}

// Die Vergleiche ohne Fall gegen die schlichte Form: UTF-16 bauen, jede Einheit in ihre einfache
// Grossform, dann ordinal vergleichen.
TEST(DomainUpDown, VergleichGegenSchlichteForm) {
  // Surrogates stay as they are, since one half alone has no upper case. An upper form above
  // 0xFFFF is dropped because it does not fit into one unit. The mapping is one to one, so "ß"
  // never becomes "SS".
  const auto schlicht = [](std::string_view s) {
    std::u16string u = base::Utf8ZuUtf16(s);
    for (auto& e : u)
      if (e < 0xD800 || e > 0xDFFF) {
        const char32_t g = base::GrossEinfach(e);
        if (g <= 0xFFFF)
          e = static_cast<char16_t>(g);
      }
    return u;
  };
  const std::vector<std::string> texte = {
      "",
      "a",
      "A",
      "ab",
      "aB",
      "Ab",
      "b",
      "ß",
      "SS",
      "ä",
      "Ä",
      "straße",
      "STRASSE",
      "ǅ",
      "ǆ",
      "\xF0\x9F\x98\x80",
      "\xEF\xBC\xA1",
      "\xEF\xBD\x81",
      "i",
      "ı",
      "ſ",
      "Ω",
      "ω",
      "日本",
  };
  // Each pair is compared in both orders and each text with itself, so symmetry and equality are
  // covered too.
  for (const auto& a : texte)
    for (const auto& b : texte) {
      const std::u16string x = schlicht(a), y = schlicht(b);
      // The order is that of UTF-16 units, not code points: surrogates sort below units from
      // 0xE000 up, although they encode larger code points. The result must be exactly -1, 0 or 1.
      const int erwartet = x < y ? -1 : (x == y ? 0 : 1);
      EXPECT_EQ(DomainUpDown::VergleicheOhneFall(a, b), erwartet) << a << " / " << b;
      // The second argument is the prefix; an empty one matches every text.
      EXPECT_EQ(DomainUpDown::BeginntMitOhneFall(a, b), x.starts_with(y)) << a << " / " << b;
    }
}

}  // namespace
}  // namespace velmor::ui
