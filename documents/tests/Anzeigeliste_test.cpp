/*
 * Checks the values a display list is made of: colours, matrices, styles, elements and the ordered
 * map of findings. Much of it pins down equality, which differs by kind: lists of numbers and byte
 * buffers count as equal only when they are the same object, gradients in a style by content, and
 * NaN equals NaN. Printed forms are compared as text, so a changed member order or name shows up
 * here.
 */
#include "documents/Anzeigeliste.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace velmor::documents {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Treats the point as a row vector, so E and F are the shift.
std::pair<double, double> Wende(const AnzeigeMatrix& m, double x, double y) {
  return {m.A * x + m.C * y + m.E, m.B * x + m.D * y + m.F};
}

TEST(Anzeigeliste, FarbenAusKomponenten) {
  struct Fall {
    std::vector<double> k;
    AnzeigeFarbe erwartet;
  };
  // The number of components picks the colour space: one is grey, three RGB, four CMYK, while two
  // or five give black. Halves round up: 0.5 is 127.5 of 255 and becomes 128, and 0.5 / 255
  // becomes 1, not 0.
  const Fall faelle[] = {
      {{0.5}, {128, 128, 128}},
      {{1, 0, 0, 0}, {0, 255, 255}},
      {{0, 0, 0, 0.5}, {128, 128, 128}},
      {{0.2, 0.4}, {0, 0, 0}},
      {{kNaN, 2, -1}, {0, 255, 0}},
      {{0.1, 0.2, 0.3, 0.4, 0.5}, {0, 0, 0}},
      {{-std::numeric_limits<double>::infinity()}, {0, 0, 0}},
      {{0.5 / 255, 1.5 / 255, 0.999}, {1, 2, 255}},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(AnzeigeFarbe::Aus(Liste(f.k)), f.erwartet) << Druckform(f.erwartet);
  EXPECT_EQ(AnzeigeFarbe::Aus(Zahlenliste()), AnzeigeFarbe{});
}

TEST(Anzeigeliste, Matrizen) {
  auto [x, y] = Wende(AnzeigeMatrix::Drehung(90, 0, 0), 1, 0);
  // The tolerance is needed because the cosine of 90 degrees does not come out as exactly 0 in
  // floating point.
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, 1, 1e-15);
  std::tie(x, y) = Wende(AnzeigeMatrix::Drehung(180, 10, 10), 0, 0);
  EXPECT_NEAR(x, 20, 1e-12);
  EXPECT_NEAR(y, 20, 1e-12);

  const AnzeigeMatrix a{2, 0.5, -1, 3, 4, -5}, b{0, 1, -1, 0, 7, 0.25};
  for (auto [px, py] : {std::pair{1.0, 2.0}, {-3.5, 0.0}, {100.0, -7.0}}) {
    auto [ax, ay] = Wende(a, px, py);
    auto [bx, by] = Wende(b, ax, ay);
    // a.Dann(b) applies a first. The point (1, 2) goes through a to (4, 1.5) and through b to
    // (5.5, 4.25).
    auto [dx, dy] = Wende(a.Dann(b), px, py);
    EXPECT_NEAR(dx, bx, 1e-9);
    EXPECT_NEAR(dy, by, 1e-9);
  }
  EXPECT_TRUE(AnzeigeMatrix::Einheit().IstEinheit());
  // The identity test is exact; even a shift of 1e-300 counts.
  EXPECT_FALSE((AnzeigeMatrix{1, 0, 0, 1, 0, 1e-300}.IstEinheit()));
  EXPECT_EQ(Druckform(AnzeigeMatrix{}),
            "AnzeigeMatrix { A = 1, B = 0, C = 0, D = 1, E = 0, F = 0, IstEinheit = True }");
  EXPECT_EQ((AnzeigeMatrix{kNaN, 0, 0, 1, 0, 0}), (AnzeigeMatrix{kNaN, 0, 0, 1, 0, 0}));
}

TEST(Anzeigeliste, GleichheitUndDruckform) {
  auto text = [](int folge) {
    auto t = std::make_shared<AnzeigeText>(folge, AnzeigeStil::Anfang());
    t->Text = "Hallo";
    t->Groesse = 12;
    t->Breite = kNaN;
    return t;
  };
  // Breite is NaN in both, so a plain comparison of doubles would fail here.
  EXPECT_EQ(*text(1), *text(1));
  EXPECT_FALSE(*text(1) == *text(2));

  auto form = [](Zahlenliste werte) {
    auto f = std::make_shared<AnzeigeForm>(0, AnzeigeStil::Anfang());
    f->Art = AnzeigeFormArt::Rechteck;
    f->Werte = std::move(werte);
    return f;
  };
  const auto werte = Liste({1, 2, 3, 4});
  EXPECT_EQ(*form(werte), *form(werte));
  EXPECT_FALSE(*form(werte) == *form(Liste({1, 2, 3, 4})));

  // Genau die Art entscheidet: ein Clip gleicht nie einer Form mit denselben Werten.
  auto clip = std::make_shared<AnzeigeBeschneidung>(0, AnzeigeStil::Anfang());
  clip->Art = AnzeigeFormArt::Rechteck;
  clip->Werte = werte;
  EXPECT_FALSE(static_cast<const AnzeigeElement&>(*clip) == *form(werte));

  auto verlauf = std::make_shared<AnzeigeAchsenVerlauf>();
  verlauf->Halte = std::make_shared<const std::vector<AnzeigeHalt>>();
  verlauf->X1 = 1;
  AnzeigeStil stil;
  stil.FuellVerlauf = verlauf;
  stil.Mischmodus = "Multiply";
  auto ende = std::make_shared<AnzeigeGruppenEnde>(7, stil);
  EXPECT_EQ(
      ende->Druckform(),
      "AnzeigeGruppenEnde { Folge = 7, Stil = AnzeigeStil { Fuellung = AnzeigeFarbe { R = 0, G = 0, B = 0 }, "
      "Kontur = AnzeigeFarbe { R = 0, G = 0, B = 0 }, Linienbreite = 1, Strichelung = , StrichPhase = 0, "
      "Linienende = Butt, Linienstoss = Miter, Deckkraft = 1, Mischmodus = Multiply, Matrix = AnzeigeMatrix "
      "{ A "
      "= 1, B = 0, C = 0, D = 1, E = 0, F = 0, IstEinheit = True }, FuellVerlauf = AnzeigeAchsenVerlauf { "
      "Halte "
      "= AnzeigeHalt[], ErweiterungAnfang = True, ErweiterungEnde = True, X0 = 0, Y0 = 0, X1 = 1, Y1 = 0 }, "
      "FuellMuster = , Maske =  } }");
  // Verläufe im Stil vergleichen sich über ihren Inhalt.
  auto zweiter = std::make_shared<AnzeigeAchsenVerlauf>(*verlauf);
  AnzeigeStil stil2 = stil;
  stil2.FuellVerlauf = zweiter;
  EXPECT_EQ(stil, stil2);
  // stil2 shares this object, so the change reaches it without touching stil.
  zweiter->X1 = 2;
  EXPECT_NE(stil, stil2);

  auto feld = std::make_shared<const std::vector<std::uint8_t>>(10);
  auto bild = std::make_shared<AnzeigeBild>(0, AnzeigeStil::Anfang());
  bild->Bytes = {feld, 2, 5};
  EXPECT_NE(bild->Druckform().find(
                "Bytes = Bytebereich { Anfang = 2, Laenge = 5 }, Platzierung = ImagePlacement {"),
            std::string::npos);
  auto bild2 = std::make_shared<AnzeigeBild>(*bild);
  EXPECT_EQ(*bild, *bild2);
  // The same ten zero bytes in a new buffer are not equal, although the copy above, which shares
  // feld, was.
  bild2->Bytes = {std::make_shared<const std::vector<std::uint8_t>>(10), 2, 5};
  EXPECT_FALSE(*bild == *bild2);
}

TEST(Anzeigeliste, FundeNachUtf16) {
  Fundliste funde;
  funde["\xef\xbf\xbd"] = 1;      // U+FFFD
  funde["\xf0\x9f\x98\x80"] = 2;  // U+1F600, in UTF-16 ein Surrogat vor U+FFFD
  funde["Z"] = 3;
  std::vector<int> reihe;
  for (const auto& [t, n] : funde)
    reihe.push_back(n);
  // UTF-16 units order the keys as 005A, D83D, FFFD. Sorting by UTF-8 bytes would give 5A, EF, F0
  // and so 3, 1, 2.
  EXPECT_EQ(reihe, (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace velmor::documents
