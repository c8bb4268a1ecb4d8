// Der auswählbare Textblock im Testfenster mit echten Schriften: Enden an Graphemgrenzen, eine
// Meldung je Auswahl und die Tiefe der Meldungen, der Text nach Änderung und Kürzung, Klicks nach
// Zeit und Ort, Ziehen nach Wörtern, Tasten auch in einer arabischen Zeile, Kopieren über die Ablage
// des Headless-Fensters, das Kontextmenü über einen Stellvertreter der Naht und die Farben der
// Auswahl.

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "graphics/Brush.h"
#include "ui/controls/text/Hyperlink.h"
#include "ui/controls/text/Menuenaht.h"
#include "ui/controls/text/SelectableTextBlock.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/Themeschluessel.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {
namespace {

using Block = SelectableTextBlock;

// Literals here are UTF-8, while the block counts and returns UTF-16 units, so expected texts are
// converted before comparing.
std::u16string U(std::string_view s) {
  return base::Utf8ZuUtf16(s);
}

// Das Kontextmenü als Stellvertreter: merkt sich Einträge, Beschriftungen, Zustand und Ziel.
class Probemenue final : public IKontextmenue {
 public:
  struct Eintrag {
    std::function<void()> Klick;
    std::string Text;
    bool Aktiv = true;
  };
  std::vector<Eintrag> Eintraege;
  // Empty until BeiOffen has been called. Oeffne calls it unchecked, and an empty std::function
  // throws std::bad_function_call.
  std::function<void()> Offen;
  // Oeffne sets this and nothing in the class resets it, so a test that wants the menu closed has
  // to clear it by hand.
  bool IstOffen_ = false;
  UIElement* Ziel = nullptr;

  std::size_t NeuerEintrag(std::function<void()> klick) override {
    Eintraege.push_back({std::move(klick), {}, true});
    // The index is the handle for Beschrifte and SetzeAktiv. Entries are only appended, so it
    // stays valid; an unknown index throws through at().
    return Eintraege.size() - 1;
  }
  void Beschrifte(std::size_t i, std::string_view text) override { Eintraege.at(i).Text = text; }
  void SetzeAktiv(std::size_t i, bool aktiv) override { Eintraege.at(i).Aktiv = aktiv; }
  void BeiOffen(std::function<void()> offen) override { Offen = std::move(offen); }
  bool IstOffen() const override { return IstOffen_; }
  void HaengeAn(UIElement& element) override { Ziel = &element; }
  void Oeffne() {
    // Set before the callback, so code that asks IstOffen while the menu is opening already gets
    // true.
    IstOffen_ = true;
    Offen();
  }
};

// Füllt die Naht für die Dauer eines Tests und leert sie danach wieder.
struct Naht {
  // A log of calls, not a map: setting a hint twice on one element leaves two entries, which lets
  // a test count the calls.
  std::vector<std::pair<UIElement*, Ref<VelmorObject>>> Hinweise;
  Naht() {
    auto& n = Menuenaht::Von();
    n.NeuesMenue = [] { return std::make_unique<Probemenue>(); };
    // This lambda and the next capture this, so the object must stay in place and outlive every
    // use of the seam.
    n.SetzeHinweis = [this](UIElement& e, const Ref<VelmorObject>& h) { Hinweise.emplace_back(&e, h); };
    n.LiesHinweis = [this](const UIElement& e) {
      Ref<VelmorObject> h;
      // The loop runs to the end without a break, so the latest entry for the element wins,
      // including a later null that removes a hint.
      for (const auto& [wo, was] : Hinweise)
        if (wo == &e)
          h = was;
      return h;
    };
  }
  // Assigning a fresh Menuenaht drops the lambdas that point into this object; otherwise the next
  // test would call them after it is gone.
  ~Naht() { Menuenaht::Von() = Menuenaht{}; }
};

// tasten are the buttons held after the event, geaendert the one that just changed: a press passes
// Links and Links, a release Keine and Links, a drag Links and Keine.
EingabeEreignis Zeiger(EingabeArt art, double x, double y, std::int64_t zeit, ZeigerTasten tasten,
                       ZeigerTasten geaendert, ModifierKeys m = ModifierKeys::None,
                       ZeigerArt wer = ZeigerArt::Maus) {
  return EingabeEreignis::Zeiger(art, 1, wer, tasten, geaendert, m, zeit, x, y, 0.5f);
}

// Zwei Blöcke übereinander im Fenster 400 × 200, DejaVu Sans 14.
struct Aufbau {
  // W has to be declared before F, because members are initialised in declaration order and F is
  // built from W.
  Ref<StackPanel> W = Neu<StackPanel>();
  Ref<Block> B;
  Ref<Block> Anderer;
  test::Testfenster F{W, 400, 200};
  // Time stamp for key events only; the pointer helpers take their time as an argument, since
  // click counting depends on it.
  std::int64_t Zeit = 10000;
  int Meldungen = 0;
  base::Abonnement Abo;

  Aufbau() {
    W->SetWidth(400);
    W->SetHeight(200);
    B = Lege();
    Anderer = Lege();
    // Only B is counted, so selection changes in Anderer leave Meldungen alone.
    Abo = B->SelectionChanged().Abonniere([this](Block&, EventArgs&) { ++Meldungen; });
    F.Eingabe();
  }
  Ref<Block> Lege() {
    auto b = Neu<Block>();
    TextElement::SetSchriftbibliothek(*b, test::Testbibliothek());
    TextElement::SetFontFamily(*b, "DejaVu Sans");
    TextElement::SetFontSize(*b, 14);
    b->SetHeight(40);
    W->Children().Add(b);
    return b;
  }
  // Layout results such as Layout() and Verweisflaechen() are read after this pass, so tests call
  // it after each change to text, inlines or width.
  void Ordne() { LayoutManager::Aktualisiere(W.get(), 400, 200); }
  void Text(const std::string& t) {
    B->SetText(t);
    Ordne();
  }
  // Die Mitte zwischen den Caretkanten vor a und vor e (Fensterkoordinaten: der Block liegt oben).
  graphics::Point Bei(int a, int e) {
    // Dereferenced unchecked: the block needs a layout first, which Text provides.
    const auto& l = *B->Layout();
    const graphics::Rect ra = l.Caret(a), re = l.Caret(e);
    // With a == e this is the caret edge itself, with neighbouring indices the middle of a
    // character: Bei(9, 10) hits the unit at index 9. The height comes from a alone, so both
    // indices must lie on the same line.
    return {(ra.X + re.X) / 2, ra.Y + ra.Height / 2};
  }
  void Druck(graphics::Point p, std::int64_t zeit, ModifierKeys m = ModifierKeys::None,
             ZeigerArt wer = ZeigerArt::Maus) {
    F.Sende(Zeiger(EingabeArt::ZeigerGedrueckt, p.X, p.Y, zeit, ZeigerTasten::Links, ZeigerTasten::Links, m,
                   wer));
  }
  void Los(graphics::Point p, std::int64_t zeit, ZeigerArt wer = ZeigerArt::Maus) {
    F.Sende(Zeiger(EingabeArt::ZeigerLosgelassen, p.X, p.Y, zeit, ZeigerTasten::Keine, ZeigerTasten::Links,
                   ModifierKeys::None, wer));
  }
  // The modifiers go with the press only; the release follows at the same place and time without
  // them.
  void Klick(graphics::Point p, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
    Druck(p, zeit, m);
    Los(p, zeit);
  }
  // The left button is reported as held even after Los, so a test can show that a move after the
  // release no longer extends the selection.
  void Hin(graphics::Point p, std::int64_t zeit) {
    F.Sende(Zeiger(EingabeArt::ZeigerBewegt, p.X, p.Y, zeit, ZeigerTasten::Links, ZeigerTasten::Keine));
  }
  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    bool behandelt = false;
    // Records whether the key press arrived at the panel as handled. The key goes to the focused
    // element, so the block must have the focus first.
    const auto h =
        RoutedEventHandler<KeyEventArgs>([&](VelmorObject&, KeyEventArgs& e) { behandelt = e.Handled; });
    // The true also asks for events that are already handled; without it a key consumed by the
    // block would not be seen here and the result would stay false.
    W->AddHandler(UIElement::KeyDownEvent, h, true);
    F.Sende(EingabeEreignis::Taste(true, k, m, false, Zeit));
    F.Sende(EingabeEreignis::Taste(false, k, m, false, Zeit));
    // The handler refers to the local variable behandelt, so it must be gone before this function
    // returns.
    W->RemoveHandler(UIElement::KeyDownEvent, h);
    return behandelt;
  }
  // The first value is the fixed end and the second the moving one, so a selection made backwards
  // has first > second.
  std::pair<int, int> Auswahl() const { return {B->SelectionStart(), B->SelectionEnd()}; }
};

using Paar = std::pair<int, int>;

// The blocks here have no window, font or layout, so the ends are settled from the text alone.
TEST(SelectableTextBlock, EndenAnGraphemgrenzenUndGeklemmt) {
  struct Fall {
    const char* text;
    std::function<void(Block&)> tue;
    Paar erwartet;
  };
  // Select takes start and length, Waehle start and end. A negative length counts as 0, so
  // Select(5, -3) gives {5, 5}. 2 + INT32_MAX does not fit into an int, yet the end must still be
  // 4. Setting one end leaves the other alone, hence {1, 0}. An empty selection inside a group
  // grows to the whole group: Waehle(1, 1) becomes {0, 2}.
  const std::vector<Fall> faelle = {
      {"Hallo Welt", [](Block& b) { b.Select(5, -3); }, {5, 5}},
      {"abcd", [](Block& b) { b.Select(0, 10); }, {0, 4}},
      {"abcd", [](Block& b) { b.Select(2, INT32_MAX); }, {2, 4}},
      {"abcd", [](Block& b) { b.Waehle(-7, 99); }, {0, 4}},
      {"abcd", [](Block& b) { b.Waehle(3, 1); }, {3, 1}},
      // a, ein Ersatzpaar an 1 und 2, b: der Anfang rückt zurück, das Ende vor.
      {"a😀b", [](Block& b) { b.SetSelectionStart(2); }, {1, 0}},
      {"a😀b", [](Block& b) { b.SetSelectionEnd(2); }, {0, 3}},
      // e mit verbindendem Akut: eine Gruppe aus zwei Einheiten.
      {"e\u0301x", [](Block& b) { b.Waehle(1, 1); }, {0, 2}},
      {"e\u0301x", [](Block& b) { b.Waehle(2, 3); }, {2, 3}},
  };
  for (const Fall& f : faelle) {
    auto b = Neu<Block>();
    b->SetText(f.text);
    f.tue(*b);
    EXPECT_EQ(Paar(b->SelectionStart(), b->SelectionEnd()), f.erwartet) << f.text;
  }
}

TEST(SelectableTextBlock, EineMeldungJeAuswahlUndTiefeSechzehn) {
  Aufbau a;
  // 50 units long, so the end value 17 reached below comes from the depth limit and not from
  // clamping to the text.
  a.Text("Eine Zeile mit genug Zeichen für sechzehn Schritte");
  a.B->Waehle(1, 4);
  EXPECT_EQ(a.Meldungen, 1) << "beide Enden, eine Meldung";
  a.B->Waehle(1, 4);
  EXPECT_EQ(a.Meldungen, 1) << "nichts geändert";
  a.B->SetSelectionStart(2);
  EXPECT_EQ(a.Meldungen, 2) << "ein direkter Schreiber meldet sofort";
  // Start 2 and length 2 give 2 to 4, exactly what is already selected, so nothing is reported.
  a.B->Select(2, 2);
  EXPECT_EQ(a.Meldungen, 2);

  // Ein Handler, der jedes Mal um eins erweitert: tiefer als 16 meldet nichts mehr.
  int tief = 0;
  auto abo = a.B->SelectionChanged().Abonniere([&](Block& b, EventArgs&) {
    ++tief;
    b.Waehle(0, b.SelectionEnd() + 1);
  });
  // The first message sees end 1 and sets 2, the second sets 3, and so on. The sixteenth call
  // still sets 17, but that change is no longer reported: the limit stops the messages, not the
  // selection.
  a.B->Waehle(0, 1);
  EXPECT_EQ(tief, 16);
  EXPECT_EQ(a.B->SelectionEnd(), 17);
}

TEST(SelectableTextBlock, TextAenderungUndGekuerzterText) {
  Aufbau a;
  a.Text("Hallo Welt");
  a.B->Waehle(6, 10);
  a.Text("Hallo");
  // Both old ends, 6 and 10, lie behind the new text of 5 units and are pulled to its end.
  EXPECT_EQ(a.Auswahl(), Paar(5, 5));

  // Gekürzt ist der wählbare Text der angezeigte samt Auslassungspunkten.
  a.B->SetWidth(80);
  a.B->SetHorizontalAlignment(HorizontalAlignment::Left);
  a.B->SetTextTrimming(TextTrimming::CharacterEllipsis);
  a.Text("Ein recht langer Satz, der nicht passt");
  ASSERT_FALSE(a.B->Auswahltext().empty());
  EXPECT_EQ(a.B->Auswahltext().back(), u'…');
  EXPECT_EQ(a.B->Auswahltext(), a.B->AngezeigterText());
  a.B->Waehle(0, 100);
  EXPECT_EQ(a.B->SelectionEnd(), static_cast<int>(a.B->AngezeigterText().size()));
  EXPECT_EQ(a.B->GewaehlterText(), a.B->AngezeigterText());
  // Breiter: mehr Text passt, die Auswahl bleibt in ihm.
  a.B->SetWidth(400);
  a.Ordne();
  // At 400 the sentence fits, so the selectable text is the full one again, without the ellipsis.
  EXPECT_EQ(a.B->Auswahltext(), U("Ein recht langer Satz, der nicht passt"));

  // Inlines: der gesammelte Text.
  auto fett = Neu<Bold>();
  fett->Inlines().Add(Neu<::velmor::ui::Run>("fett"));
  a.B->Inlines().Add(Neu<::velmor::ui::Run>("schlicht "));
  a.B->Inlines().Add(fett);
  a.Ordne();
  // The inlines replace the text set before, and runs nested in a Bold are collected in document
  // order.
  EXPECT_EQ(a.B->Auswahltext(), U("schlicht fett"));
}

TEST(SelectableTextBlock, WachsenderBlockOhneAuswahl) {
  // Ohne Auswahl wird der Text erst gesammelt, wenn ihn jemand braucht; mit Auswahl sofort, und
  // beide Enden folgen dem neuen Text wie sonst.
  auto b = Neu<Block>();
  std::string erwartet;
  for (int i = 0; i < 2000; ++i) {
    const std::string w = "w" + std::to_string(i) + " ";
    b->Inlines().Add(Neu<::velmor::ui::Run>(w));
    erwartet += w;
  }
  EXPECT_EQ(b->Auswahltext(), U(erwartet));
  auto ende = Neu<::velmor::ui::Run>("Ende");
  // Added after the text has been read once and while nothing is selected: SelectAll must notice
  // that the collected text is out of date.
  b->Inlines().Add(ende);
  b->SelectAll();
  EXPECT_EQ(b->GewaehlterText(), U(erwartet + "Ende"));
  b->Waehle(3, 100000);
  ende->SetText("");
  // The runs hold 10890 units plus 4 for "Ende", so 100000 was clamped to 10894. Emptying the last
  // run pulls the end back to 10890 while the start stays at 3. Everything is ASCII, so the byte
  // count of erwartet equals the UTF-16 count.
  EXPECT_EQ(Paar(b->SelectionStart(), b->SelectionEnd()), Paar(3, static_cast<int>(erwartet.size())));
  b->Inlines().Clear();
  EXPECT_EQ(Paar(b->SelectionStart(), b->SelectionEnd()), Paar(0, 0));
  b->Inlines().Add(Neu<::velmor::ui::Run>("kurz"));
  b->Inlines().Add(Neu<::velmor::ui::Run>(" mehr"));
  b->Waehle(5, 99);
  EXPECT_EQ(b->GewaehlterText(), u"mehr");
}

TEST(SelectableTextBlock, KlicksNachZeitUndOrtUndZiehen) {
  Aufbau a;
  a.Text("erstes zweites drittes");
  // Words lie at 0 to 6, 7 to 14 and 15 to 22; this point is inside the second one.
  const graphics::Point zweites = a.Bei(9, 10);
  // Ein Klick setzt eine leere Auswahl und fokussiert.
  a.Klick(a.Bei(2, 2), 1000);
  EXPECT_EQ(a.Auswahl(), Paar(2, 2));
  EXPECT_EQ(a.F.Eingabe().Fokus(), a.B.get());
  // Umschalt erweitert vom Anfang.
  a.Klick(a.Bei(12, 12), 3000, ModifierKeys::Shift);
  EXPECT_EQ(a.Auswahl(), Paar(2, 12));

  // Doppelklick wählt das Wort; Ziehen nach links erweitert wortweise und behält es.
  a.Klick(zweites, 5000);
  // Pressed without a release, 100 ms after the click, so it counts as the second click and the
  // moves below are a drag.
  a.Druck(zweites, 5100);
  EXPECT_EQ(a.Auswahl(), Paar(7, 14));
  a.Hin(a.Bei(2, 3), 5150);
  // Dragging to the left moves the fixed end to the right edge of the word, 14, so that "zweites"
  // stays selected. Dragging to the right below puts it back to 7.
  EXPECT_EQ(a.Auswahl(), Paar(14, 0));
  a.Hin(a.Bei(17, 18), 5160);
  EXPECT_EQ(a.Auswahl(), Paar(7, 22));
  a.Los(a.Bei(17, 18), 5170);
  a.Hin(a.Bei(2, 2), 5180);
  EXPECT_EQ(a.Auswahl(), Paar(7, 22)) << "losgelassen zieht nichts mehr";

  // Drei und vier schnelle Klicks wählen alles; 5 Einheiten daneben oder 501 ms später zählt neu.
  a.Klick(zweites, 7000);
  a.Klick(zweites, 7100);
  a.Klick(zweites, 7200);
  EXPECT_EQ(a.Auswahl(), Paar(0, 22));
  a.Klick(zweites, 7300);
  EXPECT_EQ(a.Auswahl(), Paar(0, 22));
  // 501 ms after the click at 7300, so counting starts again at one.
  a.Klick(zweites, 7801);
  // The point lies midway between two caret edges, so only the emptiness is compared and not which
  // edge was taken.
  EXPECT_EQ(a.B->SelectionStart(), a.B->SelectionEnd());
  a.Klick(zweites, 9000);
  a.Klick({zweites.X + 5, zweites.Y}, 9010);
  EXPECT_EQ(a.B->SelectionStart(), a.B->SelectionEnd()) << "zu weit weg für einen Doppelklick";

  // Einfaches Ziehen mit gefangenem Zeiger.
  a.Druck(a.Bei(1, 1), 12000);
  a.Hin(a.Bei(5, 5), 12010);
  // A drag after a single click selects by character, not by word.
  EXPECT_EQ(a.Auswahl(), Paar(1, 5));
  a.Los(a.Bei(5, 5), 12020);
}

TEST(SelectableTextBlock, Tasten) {
  struct Fall {
    Key key;
    ModifierKeys m;
    Paar vorher, nachher;
    bool behandelt;
  };
  const auto S = ModifierKeys::Shift, C = ModifierKeys::Control, N = ModifierKeys::None;
  // The text has 15 units. A word step to the right from 0 passes the space and lands on 6; to the
  // left from 10 it stops at the start of "Welt", also 6. Escape collapses to the moving end. Keys
  // that have nothing to do stay unhandled, so others can use them. Ctrl+C with a selection counts
  // as handled even though no clipboard is set here.
  const std::vector<Fall> faelle = {
      {Key::End, S, {3, 3}, {3, 15}, true},      {Key::Home, S, {3, 5}, {3, 0}, true},
      {Key::End, N, {3, 3}, {3, 3}, false},      {Key::Right, S, {3, 3}, {3, 4}, true},
      {Key::Left, S, {3, 3}, {3, 2}, true},      {Key::Right, S | C, {0, 0}, {0, 6}, true},
      {Key::Left, S | C, {0, 10}, {0, 6}, true}, {Key::Right, S | ModifierKeys::Alt, {3, 3}, {3, 3}, false},
      {Key::Right, N, {3, 3}, {3, 3}, false},    {Key::Escape, N, {1, 4}, {4, 4}, true},
      {Key::Escape, N, {4, 4}, {4, 4}, false},   {Key::A, C, {2, 2}, {0, 15}, true},
      {Key::C, C, {2, 2}, {2, 2}, false},        {Key::C, C, {2, 5}, {2, 5}, true},
      {Key::Insert, C, {2, 5}, {2, 5}, true},
  };
  for (const Fall& f : faelle) {
    Aufbau a;
    a.Text("Hallo Welt, hi!");
    a.F.Eingabe().Fokussiere(a.B.get());
    a.B->Waehle(f.vorher.first, f.vorher.second);
    EXPECT_EQ(a.Taste(f.key, f.m), f.behandelt) << static_cast<int>(f.key) << " " << static_cast<int>(f.m);
    EXPECT_EQ(a.Auswahl(), f.nachher) << static_cast<int>(f.key) << " " << static_cast<int>(f.m);
  }
}

TEST(SelectableTextBlock, UmschaltRechtsInArabischerZeileGehtZurueck) {
  Aufbau a;
  a.Text("مرحبا بالعالم");
  ASSERT_TRUE(a.B->Layout());
  // Precondition for the steps below: in a left-to-right line Right would move forwards.
  ASSERT_TRUE(a.B->Layout()->Zeilen()[0].RechtsNachLinks);
  a.F.Eingabe().Fokussiere(a.B.get());
  a.B->Waehle(3, 3);
  EXPECT_TRUE(a.Taste(Key::Right, ModifierKeys::Shift));
  EXPECT_EQ(a.Auswahl(), Paar(3, 2));
  EXPECT_TRUE(a.Taste(Key::Left, ModifierKeys::Shift));
  EXPECT_TRUE(a.Taste(Key::Left, ModifierKeys::Shift));
  // The first Left returns from 2 to the fixed end 3, the second goes past it to 4.
  EXPECT_EQ(a.Auswahl(), Paar(3, 4));
}

// Eine Ablage, die wirft.
struct WerfendeAblage final : IHostAblage {
  bool SchreibeText(std::u16string_view) override { throw std::runtime_error("Ablage kaputt"); }
  std::optional<std::string> LeseText() override { return std::nullopt; }
};

TEST(SelectableTextBlock, KopierenUeberDieAblage) {
  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  Aufbau a;
  a.Text("Grüße aus dem Block");
  // Units 6 to 9 are "aus"; ü and ß count as one unit each, though they take two bytes in UTF-8.
  a.B->Waehle(6, 9);
  EXPECT_FALSE(a.B->Copy()) << "ohne Ablage";
  a.F.Eingabe().Zwischenablage = fenster;
  // A known content, so that a refused copy can be told from one that wrote something.
  fenster->Ablagetext = "vorher";
  EXPECT_FALSE(Neu<Block>()->Copy()) << "ohne Auswahl";

  // Ein Handler von CopyingToClipboard, der es behandelt, bricht ab; die Ablage bleibt.
  int vorher = 0;
  // Handles the first event only; from the second on it sets Handled to false and lets the copy
  // proceed. It sits on the panel, so the event has to travel up from the block.
  const auto abbrechen = RoutedEventHandler<RoutedEventArgs>(
      [&](VelmorObject&, RoutedEventArgs& e) { e.Handled = ++vorher == 1; });
  a.W->AddHandler(Block::CopyingToClipboardEvent, abbrechen);
  EXPECT_FALSE(a.B->Copy());
  EXPECT_EQ(fenster->Ablagetext, "vorher");
  EXPECT_TRUE(a.B->Copy());
  EXPECT_EQ(vorher, 2);
  EXPECT_EQ(fenster->Ablagetext, "aus");

  // Strg+C mit der Tastatur; rückwärts gewählt kopiert denselben Bereich.
  a.F.Eingabe().Fokussiere(a.B.get());
  a.B->Waehle(13, 10);
  EXPECT_TRUE(a.Taste(Key::C, ModifierKeys::Control));
  EXPECT_EQ(fenster->Ablagetext, "dem");

  // Ein Fehler der Ablage: genommen gibt false, sonst läuft er weiter.
  a.F.Eingabe().Zwischenablage = std::make_shared<WerfendeAblage>();
  {
    Fehlersenke senke(true);
    EXPECT_FALSE(a.B->Copy());
    EXPECT_EQ(senke.Anzahl(), 1u);
  }
  {
    Fehlersenke senke(false);
    EXPECT_THROW(a.B->Copy(), std::runtime_error);
  }
}

TEST(SelectableTextBlock, KontextmenueUeberDieNaht) {
  // Must come before Naht is created, since that installs the menu factory.
  EXPECT_EQ(Neu<Block>()->Kontextmenue(), nullptr) << "ohne Naht kein Menü";
  // Declared before Aufbau so that the seam is filled before the block asks for a menu, and is
  // emptied only after the blocks are destroyed.
  Naht naht;
  Aufbau a;
  auto* menue = dynamic_cast<Probemenue*>(a.B->Kontextmenue());
  ASSERT_NE(menue, nullptr);
  EXPECT_EQ(menue->Ziel, a.B.get());
  ASSERT_EQ(menue->Eintraege.size(), 2u);
  EXPECT_EQ(menue->Eintraege[0].Text, "Kopieren");
  EXPECT_EQ(menue->Eintraege[1].Text, "Alles auswählen");

  HeadlessHost host;
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto fenster = host.ErzeugeHeadlessFenster(&o);
  a.F.Eingabe().Zwischenablage = fenster;
  a.Text("eins zwei drei");

  // Ohne Auswahl ist Kopieren gesperrt; Alles auswählen wählt und gibt es frei.
  menue->Oeffne();
  EXPECT_FALSE(menue->Eintraege[0].Aktiv);
  menue->Eintraege[1].Klick();
  EXPECT_EQ(a.Auswahl(), Paar(0, 14));
  // Opening runs the callback again, which now finds a selection.
  menue->Oeffne();
  EXPECT_TRUE(menue->Eintraege[0].Aktiv);
  menue->Eintraege[0].Klick();
  EXPECT_EQ(fenster->Ablagetext, "eins zwei drei");

  // Fokus ins offene Menü behält die Auswahl, Fokus anderswohin klappt sie zusammen.
  a.F.Eingabe().Fokussiere(a.B.get());
  a.F.Eingabe().Fokussiere(a.Anderer.get());
  // IstOffen_ is still true from the last Oeffne, so this loss of focus counts as a move into the
  // menu.
  EXPECT_EQ(a.Auswahl(), Paar(0, 14));
  EXPECT_TRUE(a.B->AuswahlAktiv());
  menue->IstOffen_ = false;
  EXPECT_FALSE(a.B->AuswahlAktiv());
  a.F.Eingabe().Fokussiere(a.B.get());
  a.F.Eingabe().Fokussiere(a.Anderer.get());
  EXPECT_EQ(a.Auswahl(), Paar(14, 14));

  // Ein Finger wählt nicht, er merkt den Ort; das Menü wählt dort das Wort.
  a.B->Waehle(0, 4);
  // No release follows, so the remembered place is still there when the menu opens. The press
  // itself collapses the old selection to its end, 4.
  a.Druck(a.Bei(6, 7), 20000, ModifierKeys::None, ZeigerArt::Touch);
  EXPECT_EQ(a.Auswahl(), Paar(4, 4));
  menue->Oeffne();
  EXPECT_EQ(a.Auswahl(), Paar(5, 9));
  EXPECT_TRUE(menue->Eintraege[0].Aktiv);
  // Losgelassen vergisst er ihn.
  a.B->Waehle(0, 0);
  a.Druck(a.Bei(1, 2), 21000, ModifierKeys::None, ZeigerArt::Stift);
  a.Los(a.Bei(1, 2), 21010, ZeigerArt::Stift);
  menue->Oeffne();
  // Had the place been kept, opening the menu would have selected "eins", 0 to 4.
  EXPECT_EQ(a.Auswahl(), Paar(0, 0));

  // Das Menü hält den Block nicht am Leben.
  Schwach<Block> schwach = a.B;
  a.W->Children().Remove(a.B);
  // Copied beforehand because the menu may disappear together with the block. The copy must
  // neither keep the block alive nor touch it when called afterwards.
  auto klick = menue->Eintraege[0].Klick;
  a.B.reset();
  EXPECT_TRUE(schwach.expired());
  klick();
}

TEST(SelectableTextBlock, HinweisDerVerweisflaecheUeberDieNaht) {
  Naht naht;
  Aufbau a;
  auto v = Neu<Hyperlink>();
  v->Inlines().Add(Neu<::velmor::ui::Run>("Verweis"));
  a.B->Inlines().Add(v);
  a.Ordne();
  ASSERT_EQ(a.B->Verweisflaechen().size(), 1u);
  EXPECT_TRUE(naht.Hinweise.empty()) << "kein Hinweis, keiner gesetzt";
  auto hinweis = Neu<::velmor::ui::Run>("Hilfe");
  v->SetToolTip(hinweis);
  a.Ordne();
  ASSERT_EQ(naht.Hinweise.size(), 1u);
  // The hint is attached to the area element that the block creates for the link, not to the
  // Hyperlink.
  EXPECT_EQ(naht.Hinweise[0].first, a.B->Verweisflaechen()[0].get());
  EXPECT_EQ(naht.Hinweise[0].second, hinweis);
  v->SetToolTip(hinweis);
  // The new width forces another layout, so the unchanged count shows that the hint was compared
  // and not merely skipped.
  a.B->SetWidth(300);
  a.Ordne();
  EXPECT_EQ(naht.Hinweise.size(), 1u) << "derselbe Hinweis wird nicht neu gesetzt";
  v->SetToolTip(nullptr);
  a.Ordne();
  ASSERT_EQ(naht.Hinweise.size(), 2u);
  // Removing the hint is a call of its own with null; without it the area would keep the old one.
  EXPECT_EQ(naht.Hinweise[1].second, nullptr);
}

TEST(SelectableTextBlock, FarbenDerAuswahlUndZeichenrechteck) {
  auto farbe = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) -> PinselRef {
    return std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(0xFF, r, g, b));
  };
  Aufbau a;
  a.Text("xxxx xxxx");
  a.B->Resources().Setze(&ThemeFarben::TextauswahlFlaeche, farbe(0, 200, 0));
  a.B->Resources().Setze(&ThemeFarben::TextauswahlFlaecheOhneFokus, farbe(0, 0, 200));
  a.B->Waehle(0, 4);
  a.F.Bild();
  ASSERT_EQ(a.B->Auswahlrechtecke().size(), 1u);
  const graphics::Rect r = a.B->Auswahlrechtecke()[0];
  // One unit inside the corner. The letter x does not reach the top of the line, so the pixel
  // shows the selection colour and no glyph.
  const auto x = static_cast<std::int32_t>(r.X + 1), y = static_cast<std::int32_t>(r.Y + 1);
  // Pixels read as ARGB, and 200 is 0xC8, so the blue brush appears as 0xFF0000C8.
  EXPECT_EQ(a.F.Pixel(x, y), 0xFF0000C8u) << "ohne Fokus";
  a.F.Eingabe().Fokussiere(a.B.get());
  a.F.Bild();
  EXPECT_EQ(a.F.Pixel(x, y), 0xFF00C800u) << "mit Fokus";
  a.B->SetSelectionBrush(farbe(200, 0, 0));
  a.F.Bild();
  // A brush set on the block itself takes precedence over the theme colour from its resources.
  EXPECT_EQ(a.F.Pixel(x, y), 0xFFC80000u) << "eigene Fläche";
  a.B->ClearSelection();
  a.F.Bild();
  EXPECT_EQ(a.F.Pixel(x, y), test::Testfenster::kWeiss);

  // Zeichenrechtecke: mindestens 1 breit, so hoch wie das Caret, geklemmt.
  const graphics::Rect erstes = a.B->ZeichenRechteck(0);
  EXPECT_GT(erstes.Width, 1);
  EXPECT_EQ(erstes.Height, a.B->Layout()->Caret(0).Height);
  EXPECT_EQ(a.B->ZeichenRechteck(-5).X, erstes.X);
  EXPECT_GE(a.B->ZeichenRechteck(99).Width, 1);
  // The minimum width of 1 applies only once there is a layout.
  EXPECT_EQ(Neu<Block>()->ZeichenRechteck(0).Width, 0) << "ohne Layout leer";
}

}  // namespace
}  // namespace velmor::ui
