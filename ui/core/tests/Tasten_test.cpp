// Tastengesten als Tafel (Lesen, Drucken, Rundlauf), genaue Umschalttasten der Bindungen, ein
// Befehl, der über seine Bindung in sich selbst hineinliefe, Vorschau, Tab und Pfeile, die
// Schreibrichtung und die Ziehzeiger Pixel für Pixel.

#include <gtest/gtest.h>

#include "ui/core/Fokus.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/InputBinding.h"
#include "ui/core/tests/Eingabebaum.h"

namespace velmor::ui::test {
namespace {

// Checks key gestures, key bindings, focus movement and the drag cursors. The gesture table parses
// a text, compares key and modifiers, and parses the printed form again. Tastenbaum adds a Ctrl+S
// binding to the tree of Eingabebaum, and its command sends that same key while running, so its
// run counter exposes re-entry. The cursor tests compare generated pixels with Soll, a second
// description of the same pictures.
constexpr auto C = ModifierKeys::Control;
constexpr auto S = ModifierKeys::Shift;
constexpr auto A = ModifierKeys::Alt;
constexpr auto W = ModifierKeys::Windows;
constexpr auto N = ModifierKeys::None;

TEST(KeyGesture, LesenUndDrucken) {
  // One row holds the input, whether it is accepted, the expected key and modifiers, and the
  // canonical print. A modifier named twice is refused even under two names, as in "Ctrl+cmd+S",
  // and so are a bare number such as "65" and a modifier without a key.
  struct Fall {
    std::string_view text;
    bool gelesen;
    Key key;
    ModifierKeys mod;
    std::string_view druck;
  } faelle[] = {
      {"Ctrl+Shift+S", true, Key::S, C | S, "Ctrl+Shift+S"},
      {"strg + umschalt + s", true, Key::S, C | S, "Ctrl+Shift+S"},
      {"\u2318\u21E7S", false, Key::None, N, ""},
      {"\u2318+\u21E7+s", true, Key::S, C | S, "Ctrl+Shift+S"},
      {"\u2325+Maj+F5", true, Key::F5, A | S, "Alt+Shift+F5"},
      {"Ctrl+Ctrl+S", false, Key::None, N, ""},
      {"Ctrl+cmd+S", false, Key::None, N, ""},
      {"Ctrl+", false, Key::None, N, ""},
      {"Ctrl++", false, Key::None, N, ""},
      {"Ctrl+plus", true, Key::OemPlus, C, "Ctrl+OemPlus"},
      {"5", true, Key::D5, N, "5"},
      {"Ctrl+1", true, Key::D1, C, "Ctrl+1"},
      {"65", false, Key::None, N, ""},
      {"LeftShift", false, Key::None, N, ""},
      {"None", false, Key::None, N, ""},
      {"f5", true, Key::F5, N, "F5"},
      {"NumPad1", true, Key::NumPad1, N, "NumPad1"},
      {"Rück", true, Key::Back, N, "Back"},
      {"RÜCK", true, Key::Back, N, "Back"},
      {"entf", true, Key::Delete, N, "Delete"},
      {"super+meta+A", false, Key::None, N, ""},
      {"ctrl+win+alt+shift+a", true, Key::A, C | W | A | S, "Ctrl+Win+Alt+Shift+A"},
      {"   ", false, Key::None, N, ""},
      {"", false, Key::None, N, ""},
      {"Ctrl+Foo", false, Key::None, N, ""},
  };
  for (const auto& f : faelle) {
    KeyGesture g;
    // Stops at the first row with the wrong verdict, since the checks below only make sense for a
    // gesture that was read.
    ASSERT_EQ(KeyGesture::TryParse(f.text, g), f.gelesen) << f.text;
    if (!f.gelesen)
      continue;
    EXPECT_EQ(g, (KeyGesture{f.key, f.mod})) << f.text;
    EXPECT_EQ(g.ToString(), f.druck);
    // The printed form must itself be readable: "Ctrl+plus" prints as "Ctrl+OemPlus", which has to
    // give the same gesture again.
    EXPECT_EQ(KeyGesture::Parse(g.ToString()), g);
  }
  // 65 Zeichen sind zu lang, auch wenn sie sonst gälten.
  KeyGesture g;
  // 59 blanks and the five characters of "Alt+A" make 64, the longest accepted text. Blanks count
  // towards the length although they mean nothing.
  EXPECT_TRUE(KeyGesture::TryParse(std::string(59, ' ') + "Alt+A", g));
  EXPECT_FALSE(KeyGesture::TryParse(std::string(60, ' ') + "Alt+A", g));
}

struct Tastenbaum : Eingabebaum {
  std::int32_t Laeufe = 0;
  std::shared_ptr<RelayCommand> Befehl = std::make_shared<RelayCommand>([this] {
    ++Laeufe;
    // Der Befehl tippt seine eigene Geste: er läuft nicht in sich hinein.
    EXPECT_FALSE(Befehl->CanExecute(nullptr));
    // Inside this struct A, B, C and W are the tree's nodes and hide the modifier constants above,
    // so the modifier is spelled out. If the binding fired again here, Laeufe would go past 1.
    V.Verarbeite(Taste(Key::S, ModifierKeys::Control));
  });
  Ref<KeyBinding> Bindung = Neu<KeyBinding>();

  Tastenbaum() {
    for (auto* k : {W.get(), A.get(), B.get(), C.get()})
      k->SetValue(UIElement::FocusableProperty, true);
    Bindung->SetGesture(KeyGesture{Key::S, ModifierKeys::Control});
    Bindung->SetCommand(Befehl);
    // The binding hangs on A while the tests focus B, so the key has to travel up the tree to
    // reach it.
    A->InputBindings().Add(Bindung);
  }
};

TEST(Tasten, BindungenGenauUndOhneWiedereintritt) {
  Tastenbaum t;
  ASSERT_TRUE(t.B->Focus());
  // Modifiers must match exactly: the extra Shift keeps Ctrl+S from firing, and the key counts as
  // unhandled.
  EXPECT_FALSE(t.V.Verarbeite(Taste(Key::S, C | S)));
  EXPECT_EQ(t.Laeufe, 0);
  EXPECT_TRUE(t.V.Verarbeite(Taste(Key::S, C)));  // von B zu A geblasen
  EXPECT_EQ(t.Laeufe, 1);
  EXPECT_FALSE(t.Befehl->Laeuft());
  // SetKey and SetModifiers each replace one half of the gesture: Ctrl+S becomes Ctrl+T, then
  // Shift+T.
  t.Bindung->SetKey(Key::T);
  EXPECT_EQ(t.Bindung->Gesture(), (KeyGesture{Key::T, C}));
  t.Bindung->SetModifiers(S);
  EXPECT_EQ(t.Bindung->Gesture(), (KeyGesture{Key::T, S}));
  EXPECT_THROW(t.A->InputBindings().Add(nullptr), base::ArgumentNullFehler);
}

TEST(Tasten, VorschauTabUndPfeile) {
  Tastenbaum t;
  bool blaseBehandelt = false;
  t.W->AddHandler(UIElement::PreviewKeyDownEvent,
                  RoutedEventHandler<KeyEventArgs>([](VelmorObject&, KeyEventArgs& a) {
                    a.Handled = a.Key == Key::Tab || a.Key == Key::S;
                  }));
  // The trailing true asks for events already handled as well. Without it this handler would be
  // skipped and blaseBehandelt would stay false.
  t.W->AddHandler(
      UIElement::KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([&](VelmorObject&, KeyEventArgs& a) { blaseBehandelt = a.Handled; }),
      true);
  t.B->Focus();
  EXPECT_TRUE(t.V.Verarbeite(Taste(Key::S, C)));
  EXPECT_EQ(t.Laeufe, 0);  // die Vorschau hielt die Bindung auf
  EXPECT_TRUE(blaseBehandelt);
  EXPECT_TRUE(t.V.Verarbeite(Taste(Key::Tab)));
  EXPECT_EQ(t.V.Fokus(), t.B.get());  // Tab behandelt: kein Wechsel

  // A fresh tree without the preview handler, so that Tab reaches the focus navigation.
  Tastenbaum u;
  u.B->Focus();
  EXPECT_FALSE(u.V.Verarbeite(Taste(Key::Tab, C)));
  EXPECT_EQ(u.V.Fokus(), u.B.get());
  EXPECT_TRUE(u.V.Verarbeite(Taste(Key::Tab)));
  EXPECT_EQ(u.V.Fokus(), u.C.get());
  EXPECT_TRUE(u.V.TastaturFokus());
  EXPECT_TRUE(u.V.Verarbeite(Taste(Key::Tab, S)));
  EXPECT_EQ(u.V.Fokus(), u.B.get());
  // Pfeile: nur ohne Umschalttasten und in einem Behälter mit Navigation.
  EXPECT_FALSE(u.V.Verarbeite(Taste(Key::Down)));
  // The same Down key was refused just before; only the mode set on the root lets it move the
  // focus from B to C.
  KeyboardNavigation::SetDirectionalNavigation(u.W.get(), KeyboardNavigationMode::Cycle);
  EXPECT_FALSE(u.V.Verarbeite(Taste(Key::Down, S)));
  EXPECT_TRUE(u.V.Verarbeite(Taste(Key::Down)));
  EXPECT_EQ(u.V.Fokus(), u.C.get());
  // Ein Druck löscht den Tastaturfokus.
  u.V.Verarbeite(Druck(20, 20));
  EXPECT_FALSE(u.V.TastaturFokus());
}

TEST(Tasten, Schreibrichtung) {
  auto e = Neu<FrameworkElement>();
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Left), Key::Left);
  e->SetFlowDirection(FlowDirection::RightToLeft);
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Left), Key::Right);
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Right), Key::Left);
  // Only the horizontal pair is swapped; vertical keys pass through unchanged.
  EXPECT_EQ(Schreibrichtung::Waagrecht(e.get(), Key::Up), Key::Up);
  EXPECT_THROW(Schreibrichtung::Waagrecht(nullptr, Key::Left), base::ArgumentNullFehler);
}

// Die Bilder nach ihrer Beschreibung, unabhängig vom Code gebaut.
std::uint32_t Soll(Ziehzeiger::Art art, int zeile, int spalte) {
  // Rows 0 to 18 of the arrow: # is black, a dot is white, and a blank or anything past the end of
  // a row is transparent.
  static const char* pfeil[] = {"#",           "##",           "#.#",        "#..#",      "#...#",
                                "#....#",      "#.....#",      "#......#",   "#.......#", "#........#",
                                "#.........#", "#......#####", "#...#..#",   "#..##..#",  "#.#  #..#",
                                "##   #..#",   "#     #..#",   "      #..#", "       ##"};
  constexpr std::uint32_t s = 0xFF000000u, w = 0xFFFFFFFFu;
  if (zeile < 19) {
    const std::string z = pfeil[zeile];
    // The length test must come first because the rows differ in length: row 0 has one character,
    // so column 1 is already outside.
    if (spalte >= static_cast<int>(z.size()) || z[spalte] == ' ')
      return 0;
    return z[spalte] == '#' ? s : w;
  }
  // Below the arrow lies a 13 by 13 badge in rows 19 to 31 and columns 12 to 24. The row has no
  // upper check here, so callers pass 0 to 31.
  if (spalte < 12 || spalte > 24)
    return 0;
  const bool rand = zeile == 19 || zeile == 31 || spalte == 12 || spalte == 24;
  // Only Verschieben has a dashed border: row 19, column 14 sums to 33 and is white, while column
  // 12 sums to 31 and is black.
  if (rand)
    return art == Ziehzeiger::Art::Verschieben && (zeile + spalte) % 3 == 0 ? w : s;
  // A plus sign with two bars of seven pixels that cross at row 25, column 18.
  if (art == Ziehzeiger::Art::Kopieren &&
      ((zeile == 25 && spalte >= 15 && spalte <= 21) || (spalte == 18 && zeile >= 22 && zeile <= 28)))
    return s;
  // An arrow to the upper right: the diagonal runs from row 28, column 15 to row 22, column 21,
  // where both arms of the head meet.
  if (art == Ziehzeiger::Art::Verknuepfen &&
      ((zeile + spalte == 43 && zeile >= 22 && zeile <= 28) ||
       (zeile == 22 && spalte >= 18 && spalte <= 21) || (spalte == 21 && zeile >= 22 && zeile <= 25)))
    return s;
  return w;
}

TEST(Cursor, ZiehzeigerPixelFuerPixel) {
  for (auto art : {Ziehzeiger::Art::Verschieben, Ziehzeiger::Art::Kopieren, Ziehzeiger::Art::Verknuepfen}) {
    const auto p = Ziehzeiger::Pixel(art);
    for (int z = 0; z < 32; ++z)
      for (int sp = 0; sp < 32; ++sp)
        ASSERT_EQ(p[static_cast<std::size_t>(z * 32 + sp)], Soll(art, z, sp))
            << int(art) << " " << z << " " << sp;
  }
  const auto& c = Cursors::ZiehenKopieren();
  EXPECT_EQ(c->ToString(), "Bild 32 × 32 (0, 0)");
  // Row 25, column 18 is the centre of the plus sign, which is black only in the copy picture.
  EXPECT_EQ(c->Bild()->Pixels()[25 * 32 + 18], 0xFF000000u);
}

TEST(Cursor, BildGrenzen) {
  const auto bild = [](int b, int h) {
    return graphics::BitmapSource::Create(b, h, std::vector<std::uint32_t>(std::size_t(b * h)), 96, 96);
  };
  try {
    // 257 is one past the largest side; the line after it is reached only if nothing was thrown.
    Cursor::AusBild(bild(257, 10), 0, 0);
    ADD_FAILURE();
  } catch (const base::ArgumentBereichFehler& f) {
    EXPECT_EQ(f.Parameter(), "bild");
    EXPECT_NE(std::string(f.what()).find("Ein Cursor-Bild hat 1 bis 256 Pixel je Seite, nicht 257 × 10."),
              std::string::npos);
  }
  const auto c = Cursor::AusBild(bild(32, 32), -5, 400);
  // A hotspot outside the picture is clamped, not refused: -5 becomes 0, and 400 becomes 31, the
  // last pixel of 32.
  EXPECT_EQ(c->HotspotX(), 0);
  EXPECT_EQ(c->HotspotY(), 31);
  EXPECT_THROW(Cursor::AusBild(nullptr, 0, 0), base::ArgumentNullFehler);
  EXPECT_EQ(Cursors::Von(CursorArt::SizeNWSE)->ToString(), "SizeNWSE");
}

}  // namespace
}  // namespace velmor::ui::test
