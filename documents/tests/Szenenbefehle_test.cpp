// Der Befehlsblock der Seitenszene gegen die schlichte Form (SzenenAlt.h): zufällige Szenen aus
// jedem Aufruf der Zeichenfläche und jedem Befehl des Wortschatzes (gut und schlecht getypt,
// fremde Namen, Befehle ohne Liste, verschachtelte Clips, Ebenen und Transformationen, Texte
// jeder Länge) werden in beiden Formen aufgezeichnet. Verglichen werden jeder Befehl mit jedem
// Operanden (Zahlen Bit für Bit, Zeiger als dasselbe Objekt), die Wörter und das Abspielen: jedes
// Element mit seinen Listen und jeder Fund.

#include "documents/Szenenbefehle.h"

#include "documents/SzenenAbspieler.h"
#include "documents/tests/SzenenAlt.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <limits>
#include <random>

namespace velmor::documents {
namespace {

using fonts::StandardFont;

// Sixteen hex digits of the raw bit pattern, so 1.0 becomes 3ff0000000000000. Comparing these
// strings keeps 0 and -0.0 apart and lets a NaN match itself, and plain double comparison does
// neither.
std::string Bits(double d) {
  char t[24];
  std::snprintf(t, sizeof t, "%016llx", static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(d)));
  return t;
}

// A missing list gives "null" and an empty one "[]", so mixing up the two shows as a difference.
std::string Zahlen(const Zahlenliste& l) {
  if (!l)
    return "null";
  std::string t = "[";
  for (const double d : *l)
    t += Bits(d) + " ";
  return t + "]";
}

// Ein Operand ganz: Typ, Zahlen bitgenau, Zeiger mit ihrer Adresse (ausser der Platzierung, die
// jede Aufzeichnung selbst anlegt) und ihrer Druckform.
std::string Ganz(const Operand& o) {
  // The variant index comes first, so two operands with the same printed value but different types
  // still compare unequal.
  std::string t = std::to_string(o.index()) + ":";
  std::visit(
      [&](const auto& w) {
        using T = std::decay_t<decltype(w)>;
        // The order of the branches matters: number lists and placements also have get(), so they
        // must be caught before the generic pointer branch. There a placement would be compared by
        // address, and would differ between two recordings that show the same thing.
        if constexpr (std::is_same_v<T, double>)
          t += Bits(w);
        else if constexpr (std::is_same_v<T, Zahlenliste>)
          t += std::to_string(reinterpret_cast<std::uintptr_t>(w.get())) + Zahlen(w);
        else if constexpr (std::is_same_v<T, std::shared_ptr<const ImagePlacement>>)
          t += w ? Druckform(*w) : "null";
        else if constexpr (requires { w.get(); })
          t += std::to_string(reinterpret_cast<std::uintptr_t>(w.get())) + Druckform(o);
        else if constexpr (std::is_same_v<T, Bytebereich>)
          t += std::to_string(reinterpret_cast<std::uintptr_t>(w.Feld.get())) + Druckform(o);
        else
          t += Druckform(o);
      },
      static_cast<const OperandWert&>(o));
  return t;
}

// A command without a list prints as "Name(null)", one with an empty list as "Name()". Both kinds
// occur in the random scenes and have to stay distinguishable.
std::string Ganz(const SzenenBefehl& b) {
  std::string t = b.Befehl + "(";
  if (!b.Argumente)
    return t + "null)";
  for (const auto& o : *b.Argumente)
    t += Ganz(o) + ", ";
  return t + ")";
}

// Expects a path that is present; the list is dereferenced without a null check. All six
// coordinates are written for every step, whatever its kind.
std::string Schritte(const Pfadliste& p) {
  std::string t;
  for (const auto& s : *p)
    t += std::to_string(int(s.Art)) + " " + Bits(s.X1) + Bits(s.Y1) + Bits(s.X2) + Bits(s.Y2) + Bits(s.X3) +
         Bits(s.Y3) + ";";
  return t;
}

std::string Halte(const std::shared_ptr<const AnzeigeVerlauf>& v) {
  if (!v)
    return "";
  std::string t;
  for (const auto& h : *v->Halte)
    t += Druckform(h);
  return t;
}

// Ein Element mit allem, was die Druckform nur als Listentyp zeigt.
std::string Ganz(const AnzeigeElement& e) {
  std::string t = e.Druckform() + " Strichelung " + Zahlen(e.Stil.Strichelung) + " Halte " +
                  Halte(e.Stil.FuellVerlauf) + " Matrix " + Bits(e.Stil.Matrix.A) + Bits(e.Stil.Matrix.B) +
                  Bits(e.Stil.Matrix.C) + Bits(e.Stil.Matrix.D) + Bits(e.Stil.Matrix.E) +
                  Bits(e.Stil.Matrix.F);
  // The casts are independent of one another: each adds the fields of one element type and
  // contributes nothing for the others.
  if (const auto* f = dynamic_cast<const AnzeigeForm*>(&e))
    t += " Werte " + Zahlen(f->Werte) + " Pfad " + Schritte(f->Pfad);
  if (const auto* c = dynamic_cast<const AnzeigeBeschneidung*>(&e))
    t += " Werte " + Zahlen(c->Werte) + " Pfad " + Schritte(c->Pfad);
  if (const auto* x = dynamic_cast<const AnzeigeText*>(&e))
    t += " Lage " + Bits(x->X) + Bits(x->Grundlinie) + Bits(x->Groesse) + Bits(x->Breite);
  if (const auto* v = dynamic_cast<const AnzeigeVerlaufsFlaeche*>(&e))
    t += " Verlauf " + Halte(v->Verlauf);
  return t;
}

// Has to return void because the ASSERT macros leave it with a plain return. That ends only this
// function, so a caller that should stop as well must ask HasFatalFailure().
void Vergleiche(const Seitenszene& neu, const test::alt::Szene& alt) {
  ASSERT_EQ(neu.Befehle.size(), alt.Befehle.size());
  std::size_t i = 0;
  // The size check above keeps the index into the plain list in range. The index is advanced
  // inside the assertion, which is why the message subtracts one to name the command that failed.
  for (const SzenenBefehl b : neu.Befehle)
    ASSERT_EQ(Ganz(b), Ganz(alt.Befehle[i++])) << "Befehl " << i - 1;
  // Der Blick ohne Kopie sieht dasselbe wie der gebaute Datensatz.
  i = 0;
  // EXPECT is used here because an ASSERT would return from the lambda alone and skip the
  // increment, shifting every later comparison by one.
  neu.Befehle.Durchlaufe([&](const Befehlsblick& b) {
    EXPECT_EQ(b.Name(), alt.Befehle[i].Befehl);
    EXPECT_EQ(b.HatListe(), alt.Befehle[i].Argumente != nullptr);
    ++i;
  });
  // Checks indexed access in the middle of the block, apart from the iteration above: with 5
  // commands it reads index 2. An empty scene has no index 0 to read, hence the guard.
  if (!alt.Befehle.empty()) {
    EXPECT_EQ(Ganz(neu.Befehle[alt.Befehle.size() / 2]), Ganz(alt.Befehle[alt.Befehle.size() / 2]));
  }

  ASSERT_EQ(neu.Woerter.size(), alt.Woerter.size());
  for (std::size_t k = 0; k < alt.Woerter.size(); ++k) {
    const auto &a = neu.Woerter[k], &b = alt.Woerter[k];
    EXPECT_EQ(a.Text, b.Text);
    EXPECT_EQ(Bits(a.X) + Bits(a.Grundlinie), Bits(b.X) + Bits(b.Grundlinie));
    EXPECT_EQ(Druckform(*a.Stil) + Zahlen(a.Stil->Color), Druckform(*b.Stil) + Zahlen(b.Stil->Color));
  }

  // Equal commands are not enough: both scenes are also played, each by its own player, and the
  // resulting display lists are compared.
  const Anzeigeliste x = SzenenAbspieler::Spiele(&neu);
  const Anzeigeliste y = test::alt::Spiele(alt);
  EXPECT_EQ(x.Breite, y.Breite);
  EXPECT_EQ(x.Hoehe, y.Hoehe);
  EXPECT_EQ(x.Funde, y.Funde);
  // Fatal, because the loop below indexes both lists with the same k.
  ASSERT_EQ(x.Elemente.size(), y.Elemente.size());
  for (std::size_t k = 0; k < x.Elemente.size(); ++k)
    ASSERT_EQ(Ganz(*x.Elemente[k]), Ganz(*y.Elemente[k])) << "Element " << k;
}

// Die geteilten Werte beider Aufzeichnungen: dieselben Zeiger landen in beiden Formen.
struct Vorrat {
  // The positions matter: Roh takes index 3 as a three-component colour and index 4 as the four
  // components for DeviceCMYK. The other entries cover a missing list, an empty one, a single
  // component, and values that are NaN or outside 0 to 1.
  std::vector<Zahlenliste> farben = {nullptr,
                                     Liste({}),
                                     Liste({0.25}),
                                     Liste({1, 0, 0}),
                                     Liste({0.1, 0.2, 0.3, 0.4}),
                                     Liste({std::numeric_limits<double>::quiet_NaN(), 2, -1})};
  // Index 0 is null. Roh draws from 1 to 3 to get a real gradient, while Irgendein and Male may
  // also pick the null.
  std::vector<std::shared_ptr<const Verlauf>> verlaeufe;
  std::vector<std::shared_ptr<const TextStyle>> stile;
  // Five bytes, each of value 3. Both recordings refer to this one buffer, so its address can be
  // compared.
  Bytebereich bytes = Bytebereich::Ganz(std::make_shared<const std::vector<std::uint8_t>>(5, 3));
  std::vector<std::string> texte = {"",
                                    "a",
                                    "Wort",
                                    "genau acht",
                                    "Grüße aus Zürich",
                                    std::string(200, 'x'),
                                    "ein Text, der länger ist als sechzehn"};

  Vorrat() {
    // Builds n stops evenly spread from 0 to 1, each with k equal components. For n = 3 the
    // positions are 0, 0.5 and 1 with values 0.2, 1.0 and 0.2. n must be at least 2, since the
    // position divides by n - 1.
    auto stopps = [](int n, int k) {
      std::vector<std::shared_ptr<const ColorStop>> s;
      for (int i = 0; i < n; ++i)
        s.push_back(
            std::make_shared<const ColorStop>(i / double(n - 1), std::vector<double>(k, i % 2 ? 1.0 : 0.2)));
      return s;
    };
    // The second argument of stopps matches the colour space: 3 components for RGB, 4 for CMYK, 1
    // for gray.
    verlaeufe = {nullptr, Verlauf::Achse(Farbraum::DeviceRGB(), stopps(3, 3), true, false, 0, 0, 10, 0),
                 Verlauf::Kreis(Farbraum::DeviceCMYK(), stopps(2, 4), false, true, 0, 0, 1, 5, 5, 9),
                 Verlauf::Achse(Farbraum::DeviceGray(), stopps(2, 1), false, false, 1, 1, 2, 2)};
    // Held as a mutable object until Rise is set; the list then keeps it as a pointer to const.
    // Roh relies on the style being at index 1.
    auto stil = std::make_shared<TextStyle>(StandardFont::TimesRoman, 10, Liste({0.5}), TextAlignment::Left,
                                            12, 0, nullptr, std::nullopt);
    stil->Rise = 2;
    stile = {nullptr, stil};
  }
};

class Wuerfel {
 public:
  explicit Wuerfel(std::uint64_t saat) : g_(saat) {}
  // Yields 0 to n - 1, so n must be positive. The standard fixes the output of mt19937_64, so
  // engine plus modulo gives the same numbers with every library, which the standard distributions
  // do not promise.
  int Zahl(int n) { return static_cast<int>(g_() % static_cast<std::uint64_t>(n)); }
  bool Oft() { return Zahl(4) != 0; }
  double Wert() {
    static const double kBesondere[] = {0,
                                        -0.0,
                                        1e300,
                                        -1e-300,
                                        std::numeric_limits<double>::quiet_NaN(),
                                        std::numeric_limits<double>::infinity()};
    // One draw in ten yields a special value. The rest lie between -2000/7 and 1999/7, about
    // -285.7 to 285.6, and mostly have no exact binary form, so a lost bit would show.
    return Zahl(10) ? (Zahl(4000) - 2000) / 7.0 : kBesondere[Zahl(6)];
  }

 private:
  std::mt19937_64 g_;
};

// Ein Operand beliebigen Typs aus dem Vorrat.
Operand Irgendein(Wuerfel& w, const Vorrat& v) {
  switch (w.Zahl(14)) {
    case 0:
      return Operand();
    case 1:
      return w.Oft();
    case 2:
      // Ranges from -4 to 4, so negative integers occur too.
      return std::int64_t{w.Zahl(9)} - 4;
    case 3:
      return std::int32_t{w.Zahl(4)};
    case 4:
      return w.Zahl(2) ? std::string("Multiply") : v.texte[w.Zahl(int(v.texte.size()))];
    case 5:
      return static_cast<LineCap>(w.Zahl(3));
    case 6:
      return static_cast<ImageFit>(w.Zahl(5));
    case 7:
      return static_cast<StandardFont>(w.Zahl(12));
    case 8:
      return v.stile[w.Zahl(2)];
    case 9:
      return Operand(v.verlaeufe[w.Zahl(int(v.verlaeufe.size()))]);
    case 10:
      return v.farben[w.Zahl(int(v.farben.size()))];
    case 11:
      return v.bytes;
    case 12:
      return w.Zahl(2) ? Farbraum::DeviceRGB() : Farbraum::DeviceCMYK();
    default:
      return w.Wert();
  }
}

// Ein Befehl, wie ihn Aufrufer ohne Zeichenfläche anhängen: meist in seiner richtigen Form, sonst
// mit einem falschen, fehlenden oder überzähligen Operanden, ohne Liste oder mit fremdem Namen.
SzenenBefehl Roh(Wuerfel& w, const Vorrat& v) {
  auto d = [&] { return Operand(w.Wert()); };
  auto b = [&] { return Operand(w.Zahl(2) == 1); };
  const auto stil = v.stile[1];
  // The whole table is built on every call, so the dice are rolled for all rows although only one
  // is used. Braced lists evaluate from left to right, which makes the rolls repeat exactly for
  // the same seed.
  const std::vector<std::pair<std::string, std::vector<Operand>>> formen = {
      {"Translate", {d(), d()}},
      {"Scale", {d(), d()}},
      {"Rotate", {d()}},
      {"RotateAround", {d(), d(), d()}},
      {"MirrorAround", {b(), b(), d(), d()}},
      {"SetBlendMode", {w.Zahl(2) ? std::string("Screen") : std::string("Quatsch")}},
      {"SetFillColor", {Farbraum::DeviceCMYK(), v.farben[4]}},
      {"SetFillShading", {Operand(v.verlaeufe[1 + w.Zahl(3)])}},
      {"ClearSoftMask", {}},
      {"FillThenStrokePath", {}},
      {"FillThenStrokePathEvenOdd", {}},
      {"DrawLine", {d(), d(), d(), d()}},
      {"DrawRectangle", {d(), d(), d(), d(), b(), b()}},
      {"DrawEllipse", {d(), d(), d(), d(), b(), b()}},
      {"Hervorhebung", {d(), d(), d(), d(), v.farben[3]}},
      {"DrawImage", {v.bytes, d(), d(), d(), d()}},
      {"DrawImageInFrame", {v.bytes, d(), d(), d(), d(), ImageFit::Cover, ImageAnchor::Center}},
      {"DrawSvg", {v.bytes, d(), d(), d(), d()}},
      {"DrawSvgInFrame", {v.bytes, d(), d(), d(), d(), std::string("mehr")}},
      {"DrawText",
       {v.texte[w.Zahl(int(v.texte.size()))], d(), d(), std::string("Fira Sans"), d(), Operand()}},
      {"ZeichneWort", {v.texte[w.Zahl(int(v.texte.size()))], d(), d(), stil}},
      {"EbeneBeginn", {b(), std::int64_t{w.Zahl(5)}}},
      {"EbeneEnde", {}},
      {"MarkUnderlayStart", {}},
      {"AddLink", {Operand()}},
      {"SetSoftMask", {}},
      {"Restore", {}},
      {"Unbekannt", {d()}},
      {std::string(40, 'Z'), {}},
  };
  // A copy of the chosen row, so the cases below can alter its operands while the table stays
  // const.
  auto [name, operanden] = formen[w.Zahl(int(formen.size()))];
  // Of eight outcomes, 0 replaces an operand, 1 appends one and 2 drops the last; 0 and 2 leave an
  // empty list as it is. Outcome 3 removes the list in one case of four, so 1 in 32 overall.
  // Everything else keeps the row unchanged.
  switch (w.Zahl(8)) {
    case 0:
      if (!operanden.empty())
        operanden[w.Zahl(int(operanden.size()))] = Irgendein(w, v);
      break;
    case 1:
      operanden.push_back(Irgendein(w, v));
      break;
    case 2:
      if (!operanden.empty())
        operanden.pop_back();
      break;
    case 3:
      if (w.Zahl(4) == 0)
        return {name, nullptr};
      break;
    default:
      break;
  }
  return {name, std::make_shared<const std::vector<Operand>>(std::move(operanden))};
}

// Zeichnet n zufällige Aufrufe; mit derselben Saat auf jeder Fläche dieselben.
template <class Fl, class R>
void Male(Fl& f, R roh, std::uint64_t saat, int n, const Vorrat& v) {
  // The dice are created here from the seed and not passed in, so each call starts the same
  // sequence afresh.
  Wuerfel w(saat);
  auto d = [&] { return w.Wert(); };
  auto farbe = [&] { return v.farben[w.Zahl(int(v.farben.size()))]; };
  for (int i = 0; i < n; ++i) {
    // Save owns two of the 26 numbers and Restore one, so nesting tends to grow, yet a Restore
    // without a matching Save can still occur. Numbers 23 to 25 fall to the default and append a
    // raw command.
    switch (w.Zahl(26)) {
      case 0:
      case 1:
        f.Save();
        break;
      case 2:
        f.Restore();
        break;
      case 3:
        f.ConcatMatrix(d(), d(), d(), d(), d(), d());
        break;
      case 4:
      case 5:
        f.MoveTo(d(), d());
        break;
      case 6:
        f.LineTo(d(), d());
        break;
      case 7:
        f.CurveTo(d(), d(), d(), d(), d(), d());
        break;
      case 8:
        f.ClosePath();
        break;
      case 9:
        w.Zahl(2) ? f.FillPath() : f.FillPathEvenOdd();
        break;
      case 10:
        f.StrokePath();
        break;
      case 11:
        w.Zahl(2) ? f.ClipPath() : f.ClipPathEvenOdd();
        break;
      case 12:
        f.ClipRectangle(d(), d(), d(), d());
        break;
      case 13:
        f.SetFillColor(farbe());
        break;
      case 14:
        f.SetStrokeColor(farbe());
        break;
      case 15:
        f.SetLineWidth(d());
        break;
      case 16:
        f.SetLineCap(static_cast<LineCap>(w.Zahl(3)));
        f.SetLineJoin(static_cast<LineJoin>(w.Zahl(3)));
        break;
      case 17:
        // The colour lists serve as dash patterns too, which brings in null, empty and NaN
        // patterns.
        f.SetDashPattern(farbe(), d());
        break;
      case 18:
        f.SetOpacity(d());
        break;
      case 19:
        f.FillWithShading(v.verlaeufe[w.Zahl(int(v.verlaeufe.size()))]);
        break;
      case 20: {
        // Created anew for each recording, which is why Ganz compares placements by their printed
        // form.
        auto platz = ImagePlacement::Frame(d(), d(), d(), d());
        platz.Fit = static_cast<ImageFit>(w.Zahl(5));
        f.DrawImage(v.bytes, platz);
        break;
      }
      case 21:
      case 22:
        // Two times in three the colour is null, and likewise two times in three the size is the
        // ordinary 9.
        f.DrawText(v.texte[w.Zahl(int(v.texte.size()))], static_cast<StandardFont>(w.Zahl(12)),
                   w.Zahl(3) ? nullptr : farbe(), d(), d(), w.Zahl(3) ? 9 : d());
        break;
      default:
        // The callback hides how each form accepts a command that does not come from a drawing
        // call.
        roh(Roh(w, v));
        break;
    }
  }
}

TEST(Szenenbefehle, ZufallsszenenWieDieSchlichteForm) {
  const Vorrat v;
  for (std::uint64_t saat = 1; saat <= 120; ++saat) {
    // Every tenth seed gives a long scene of 1500 calls. The others stay between 2 and 120: seed 1
    // gives 8, seed 17 gives 120.
    const int n = saat % 10 == 0 ? 1500 : 1 + static_cast<int>(saat * 7 % 120);
    AufzeichnendeZeichenflaeche neu(Seitenmass{200, 300});
    test::alt::Aufzeichnung alt(Seitenmass{200, 300});
    Male(
        neu, [&](SzenenBefehl b) { neu.Szene()->Befehle.push_back(b); }, saat, n, v);
    Male(
        alt, [&](SzenenBefehl b) { alt.Roh(std::move(b)); }, saat, n, v);
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Vergleiche(*neu.Szene(), alt.Ergebnis());
    // Stops at the first seed with a fatal difference, so later seeds do not bury it in output.
    if (HasFatalFailure())
      return;
  }
}

// Kopie, Zuweisung aus einer Liste und Leeren lassen Block und Halter zusammen.
TEST(Szenenbefehle, KopieZuweisungUndLeeren) {
  const Vorrat v;
  AufzeichnendeZeichenflaeche neu;
  test::alt::Aufzeichnung alt;
  Male(
      neu, [&](SzenenBefehl b) { neu.Szene()->Befehle.push_back(b); }, 77, 500, v);
  Male(
      alt, [&](SzenenBefehl b) { alt.Roh(std::move(b)); }, 77, 500, v);

  // The copy is taken before the original is cleared and compared only afterwards, so it must own
  // everything its commands refer to.
  Seitenszene kopie = *neu.Szene();
  neu.Szene()->Befehle.clear();
  EXPECT_TRUE(neu.Szene()->Befehle.empty());
  // An emptied list must also yield an empty range, not just report a size of zero.
  EXPECT_EQ(neu.Szene()->Befehle.begin(), neu.Szene()->Befehle.end());
  Vergleiche(kopie, alt.Ergebnis());

  Seitenszene zugewiesen;
  // Assigns the plain list of commands to the block form, which has to rebuild its own storage
  // from it. The remaining fields are carried over by hand so that the full comparison applies.
  zugewiesen.Befehle = alt.Ergebnis().Befehle;
  zugewiesen.Woerter = alt.Ergebnis().Woerter;
  zugewiesen.Breite = alt.Ergebnis().Breite;
  zugewiesen.Hoehe = alt.Ergebnis().Hoehe;
  Vergleiche(zugewiesen, alt.Ergebnis());
  // The target still holds the commands of the first copy, so this covers assignment over existing
  // content.
  kopie = zugewiesen;
  Vergleiche(kopie, alt.Ergebnis());

  // Bewegt nimmt die Szene Block und Halter mit; die alte Liste ist danach leer und bleibt brauchbar.
  Seitenszene bewegt = std::move(kopie);
  Vergleiche(bewegt, alt.Ergebnis());
  Szenenbefehle& rest = kopie.Befehle;  // NOLINT(bugprone-use-after-move): der Zustand danach ist zugesagt
  EXPECT_EQ(rest.size(), 0u);
  EXPECT_EQ(rest.begin(), rest.end());
  // Appending to the moved-from list must start again at index 0. The expected "Save()" also shows
  // that the empty operand list comes back as a list and not as null.
  rest.push_back({"Save", KeineOperanden()});
  EXPECT_EQ(Ganz(rest[0]), "Save()");
}

}  // namespace
}  // namespace velmor::documents
