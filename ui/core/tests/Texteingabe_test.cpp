// Text und Komposition: Ziel, das Tippen einer nicht behandelten Übergabe (auch ausserhalb der
// BMP), der verworfene Text behandelter Tastendrücke, der gemeldete Zustand mit dem Caret in
// Wurzelkoordinaten, Klemmen, nur bei Änderung gemeldet, nach einem Fokuswechsel leer; Zurück.

#include <gtest/gtest.h>

#include "ui/core/tests/Eingabebaum.h"

namespace velmor::ui::test {
namespace {

// Feeds text, composition and back events into V and checks what arrives at the elements and what
// input state V reports. Textbaum extends the shared tree with recorders: handlers on A log
// characters and compositions, which also reach A by bubbling when B has the focus, and a
// subscription collects the reported states. The tests set the focus first, since it decides where
// an event goes and whose reports V accepts. They then compare the recorders with the expected
// sequences, so a recorder must be cleared before a step that is counted on its own.
struct Textbaum : Eingabebaum {
  std::vector<std::int32_t> Zeichen;
  std::vector<std::string> Kompositionen;
  // While this is false, the text of a KompositionEnde goes on to be typed as single characters;
  // true marks the composition as handled and stops that.
  bool BehandleKomposition = false;
  std::vector<TexteingabeZustand> Gemeldet;
  // Declared after Gemeldet, so the list exists before the callback can run and is destroyed after
  // the subscription. The callback captures this, so a Textbaum must stay where it was built.
  base::Abonnement Abo =
      V.TexteingabeGeaendert().Abonniere([this](const TexteingabeZustand& z) { Gemeldet.push_back(z); });

  Textbaum() {
    for (auto* k : {A.get(), B.get(), C.get()})
      k->SetValue(UIElement::FocusableProperty, true);
    A->AddHandler(UIElement::TextInputEvent,
                  RoutedEventHandler<TextInputEventArgs>([this](VelmorObject&, TextInputEventArgs& a) {
                    Zeichen.push_back(a.Zeichen);
                    // Makes Verarbeite return true for typed text that reaches A.
                    a.Handled = true;
                  }));
    A->AddHandler(
        UIElement::TextCompositionEvent,
        RoutedEventHandler<TextCompositionEventArgs>([this](VelmorObject&, TextCompositionEventArgs& a) {
          // Logs phase, text and cursor as one string: a begun composition "a" with cursor 1
          // becomes "0:a@1".
          Kompositionen.push_back(std::to_string(int(a.Phase)) + ":" + a.Text + "@" +
                                  std::to_string(a.Cursor));
          a.Handled = BehandleKomposition;
        }));
  }
};

TEST(Texteingabe, TextUndKomposition) {
  Textbaum t;
  t.B->Focus();
  EXPECT_TRUE(t.V.Verarbeite(EingabeEreignis::Text('x', ModifierKeys::None, 1)));
  const std::string text = "a\xC3\xA9\xF0\x9F\x98\x80";  // a, é, U+1F600
  EXPECT_FALSE(t.V.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, "a", 1, 2)));
  // True although the composition handler leaves Handled false: the text is then typed, and A
  // handles the characters.
  EXPECT_TRUE(t.V.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, text, -1, 3)));
  // One entry per code point: the four UTF-8 bytes F0 9F 98 80 arrive as the single value 0x1F600,
  // not as two surrogates.
  EXPECT_EQ(t.Zeichen, (std::vector<std::int32_t>{'x', 'a', 0xE9, 0x1F600}));
  // Cursor -1 arrives as the end of the text, counted in UTF-16 units: 1 for a, 1 for é and 2 for
  // U+1F600 give 4, not 3 code points or 7 bytes.
  EXPECT_EQ(t.Kompositionen, (std::vector<std::string>{"0:a@1", "2:" + text + "@4"}));
  t.BehandleKomposition = true;
  t.Zeichen.clear();
  EXPECT_TRUE(t.V.Verarbeite(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "q", 0, 3)));
  EXPECT_TRUE(t.Zeichen.empty());
  // Ohne Fokus geht Text an die Wurzel, die ihn nicht behandelt.
  t.V.Fokussiere(nullptr);
  EXPECT_FALSE(t.V.Verarbeite(EingabeEreignis::Text('y', ModifierKeys::None, 1)));
}

// Der Text eines behandelten Tastendrucks gehört der Taste: er erreicht das Element nicht, bis ein
// anderes Ereignis kommt. Die Folgen sind, was ein Host liefert (Druck, sein Text, Loslassen).
TEST(Texteingabe, TextEinesBehandeltenDrucksVerworfen) {
  // Folge is processed in order on a fresh tree; Zeichen is what A must have received by the end,
  // empty if the text was dropped.
  struct Fall {
    const char* Name;
    std::vector<EingabeEreignis> Folge;
    std::vector<std::int32_t> Zeichen;
  };
  const auto text = [](char c) { return EingabeEreignis::Text(c, ModifierKeys::None, 0); };
  const auto los = [](Key k) { return Taste(k, ModifierKeys::None, false); };
  // The drop is a state, not a one-time skip: both texts after a handled E are lost, and it takes
  // a release, another press, a pointer event or a composition to let 'x' or 'a' through again.
  const std::vector<Fall> faelle = {
      {"unbehandelter Druck", {Taste(Key::A), text('a'), los(Key::A)}, {'a'}},
      {"behandelter Druck", {Taste(Key::E), text('e'), los(Key::E)}, {}},
      {"zwei Zeichen einer Taste", {Taste(Key::E), text('e'), text('e')}, {}},
      {"Loslassen beendet es", {Taste(Key::E), los(Key::E), text('x')}, {'x'}},
      {"nächster Druck beendet es", {Taste(Key::E), Taste(Key::A), text('a')}, {'a'}},
      {"Zeiger beendet es", {Taste(Key::E), Zeig(EingabeArt::ZeigerBewegt, 150, 150), text('x')}, {'x'}},
      {"Komposition beendet es",
       {Taste(Key::E), EingabeEreignis::Komposition(EingabeArt::KompositionEnde, "x", -1, 0)},
       {'x'}},
      {"Wiederholung behandelt",
       {EingabeEreignis::Taste(true, Key::E, ModifierKeys::None, true, 0), text('e')},
       {}},
      {"behandeltes Loslassen verwirft nichts", {Taste(Key::L, ModifierKeys::None, false), text('l')}, {'l'}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    Textbaum t;
    t.A->Focus();
    // Das Fenster nimmt E und das Loslassen von L, wie ein Kürzel.
    t.W->AddHandler(UIElement::PreviewKeyDownEvent,
                    RoutedEventHandler<KeyEventArgs>([](VelmorObject&, KeyEventArgs& a) {
                      // Handled already in the preview pass, before A sees the key; that is enough
                      // for the text to be dropped.
                      if (a.Key == Key::E)
                        a.Handled = true;
                    }));
    t.W->AddHandler(UIElement::PreviewKeyUpEvent,
                    RoutedEventHandler<KeyEventArgs>([](VelmorObject&, KeyEventArgs& a) {
                      // Only a handled press drops text, so the 'l' after this handled release
                      // still arrives.
                      if (a.Key == Key::L)
                        a.Handled = true;
                    }));
    for (const auto& e : f.Folge)
      t.V.Verarbeite(e);
    EXPECT_EQ(t.Zeichen, f.Zeichen);
  }
}

TEST(Texteingabe, ZustandUndCaret) {
  Textbaum t;
  t.B->Focus();
  t.Gemeldet.clear();
  // Nicht fokussiert: nichts.
  t.V.MeldeTexteingabe(t.C.get(), true, Tastaturart::Zahl, Eingabeaktion::Los, false, false, 0, 0, 1, 1);
  EXPECT_TRUE(t.Gemeldet.empty());
  // B liegt bei (10, 10) in A; A skaliert um 2.
  t.A->SetRenderTransform(graphics::Matrix::CreateScale(2, 2));
  // Tastaturart(200) and Eingabeaktion(7) are outside the accepted values and are reported as Text
  // and Standard.
  for (int i = 0; i < 2; ++i)
    t.V.MeldeTexteingabe(t.B.get(), true, Tastaturart(200), Eingabeaktion(7), true, true, 1, 2, 3, 4);
  ASSERT_EQ(t.Gemeldet.size(), 1u);  // zweimal gleich, einmal gemeldet
  const auto& z = t.Gemeldet[0];
  EXPECT_TRUE(z.Aktiv && z.ImeErlaubt && z.Mehrzeilig && z.Kennwort);
  EXPECT_EQ(z.Tastatur, Tastaturart::Text);
  EXPECT_EQ(z.Aktion, Eingabeaktion::Standard);
  // Caret (1, 2, 3, 4) in B is (11, 12) in A after B's offset of 10; scaling by 2 gives (22, 24)
  // and size 6 by 8.
  EXPECT_EQ(z.Caret, (graphics::Rect{22, 24, 6, 8}));
  // Spiegelnde Transformation: Breite bleibt positiv.
  t.A->SetRenderTransform(graphics::Matrix::CreateScale(-1, 1));
  t.V.MeldeTexteingabe(t.B.get(), false, Tastaturart::EMail, Eingabeaktion::Senden, false, false, 1, 2, 3, 4);
  // The x range 11 to 14 is mirrored to -14 to -11, so the left edge is the former right one and
  // the width stays 3.
  EXPECT_EQ(t.V.Texteingabe().Caret, (graphics::Rect{-14, 12, 3, 4}));
  // Singulär: leeres Rechteck.
  t.A->SetRenderTransform(graphics::Matrix::CreateScale(0, 0));
  t.V.MeldeTexteingabe(t.B.get(), false, Tastaturart::EMail, Eingabeaktion::Senden, false, false, 1, 2, 3,
                       std::numeric_limits<double>::infinity());
  // Only the rectangle is emptied; the state keeps its other values, such as the keyboard EMail.
  EXPECT_EQ(t.V.Texteingabe().Caret, graphics::Rect{});
  EXPECT_EQ(t.V.Texteingabe().Tastatur, Tastaturart::EMail);
  // Ein Fokuswechsel leert den Zustand.
  t.Gemeldet.clear();
  t.C->Focus();
  // The state was not empty before, so clearing it counts as one change and is reported once.
  ASSERT_EQ(t.Gemeldet.size(), 1u);
  EXPECT_EQ(t.Gemeldet[0], TexteingabeZustand{});
  t.V.MeldeTexteingabe(t.C.get(), true, Tastaturart::Zahl, Eingabeaktion::Los, false, false, 0, 0, 1, 1);
  t.V.BeendeTexteingabe(t.B.get());  // nicht fokussiert: nichts
  EXPECT_TRUE(t.V.Texteingabe().Aktiv);
  t.V.BeendeTexteingabe(t.C.get());
  EXPECT_EQ(t.V.Texteingabe(), TexteingabeZustand{});
  EXPECT_THROW(
      t.V.MeldeTexteingabe(nullptr, true, Tastaturart::Zahl, Eingabeaktion::Los, false, false, 0, 0, 1, 1),
      base::ArgumentNullFehler);
}

TEST(Texteingabe, Zurueck) {
  Textbaum t;
  std::vector<std::string> weg;
  t.W->AddHandler(UIElement::PreviewZurueckEvent,
                  RoutedEventHandler<RoutedEventArgs>(
                      [&](VelmorObject&, RoutedEventArgs&) { weg.push_back("W:Vorschau"); }));
  t.B->AddHandler(UIElement::ZurueckEvent,
                  RoutedEventHandler<RoutedEventArgs>([&](VelmorObject&, RoutedEventArgs& a) {
                    weg.push_back("B:Zurueck");
                    a.Handled = true;
                  }));
  EingabeEreignis zurueck;
  zurueck.Art = EingabeArt::Zurueck;
  // Nobody handles it here, but W's preview handler still runs and logs the first "W:Vorschau".
  EXPECT_FALSE(t.V.Verarbeite(zurueck));  // ohne Fokus an die Wurzel
  t.B->Focus();
  EXPECT_TRUE(t.V.Verarbeite(zurueck));
  // The second event passes W's preview before B's handler; W leaves Handled unset, so B still
  // gets it.
  EXPECT_EQ(weg, (std::vector<std::string>{"W:Vorschau", "W:Vorschau", "B:Zurueck"}));
  EingabeEreignis unbekannt;
  unbekannt.Art = EingabeArt(16);
  // An Art that Verarbeite does not know yields false rather than an exception, even with B
  // focused.
  EXPECT_FALSE(t.V.Verarbeite(unbekannt));
}

}  // namespace
}  // namespace velmor::ui::test
