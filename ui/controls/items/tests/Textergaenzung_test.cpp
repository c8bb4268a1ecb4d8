// Die Texte der Elemente und die zwei Suchen als Tafel: Umlaute, ß, ein Zeichen ausserhalb der
// Grundebene, Grenzen unter und über der Anzahl, ein Element, dessen Text scheitert.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ui/controls/items/Textergaenzung.h"
#include "ui/controls/items/tests/Elementproben.h"
#include "ui/core/ContentControl.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Zeichenkette.h"
#include "ui/core/tests/Fehlersenke.h"

namespace velmor::ui::test {
namespace {

// Checks how elements turn into text and how the two searches walk over those texts, mostly as
// tables of cases. This class supplies the element whose text throws, and a small builder makes
// collections from strings. The searches get their texts through a callback that leads to TextVon,
// so null and failing elements take the same path as in a direct call. An error sink must exist
// while a failing element is read: it counts the error and decides whether the exception is
// swallowed or thrown on.
class Stoerer final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Stoerer", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::string ToString() const override { throw std::runtime_error("kein Text"); }
};

// "!" steht für ein Element, dessen Text scheitert, "-" für keins.
Ref<ObservableCollection> Liste(const std::vector<std::string>& texte) {
  // Because of the two markers, "!" and "-" cannot be used as ordinary texts in the tables. An
  // empty string is an ordinary element with empty text, which is not the same as a null element.
  std::vector<ObjektRef> v;
  for (const auto& t : texte)
    v.push_back(t == "!"   ? ObjektRef(Neu<Stoerer>())
                : t == "-" ? ObjektRef()
                           : ObjektRef(Neu<Zeichenkette>(t)));
  return Neu<ObservableCollection>(std::move(v));
}

const Textergaenzung::Textrueckruf kText = [](const ObjektRef& o) { return Textergaenzung::TextVon(o); };

TEST(Textergaenzung, TextVon) {
  auto zahl = Neu<ContentControl>();
  zahl->SetContent(Z(42));
  EXPECT_EQ(Textergaenzung::TextVon(zahl), "42");
  auto leer = Neu<ContentControl>();
  // A control without content has no text at all, which is different from an empty text.
  EXPECT_EQ(Textergaenzung::TextVon(leer), std::nullopt);
  EXPECT_EQ(Textergaenzung::TextVon(nullptr), std::nullopt);
  EXPECT_EQ(Textergaenzung::TextVon(Neu<Zeichenkette>("Bern")), "Bern");

  Fehlersenke senke;
  // The sink handles errors at first, so the failure becomes "no text" and is counted once.
  EXPECT_EQ(Textergaenzung::TextVon(Neu<Stoerer>()), std::nullopt);
  EXPECT_EQ(senke.Anzahl(), 1u);
  // From here on the sink declines errors, and the same call lets the exception through.
  senke.Behandle(false);
  EXPECT_THROW(Textergaenzung::TextVon(Neu<Stoerer>()), std::runtime_error);
}

TEST(Textergaenzung, Suche) {
  struct Fall {
    std::vector<std::string> texte;
    std::string anfang;
    bool exakt;
    // Number of elements examined from the start, not an index: with 1, "Bern" at index 1 is out
    // of reach, with 2 it is found. Values above the count act like the count, and 0 or less finds
    // nothing.
    std::int32_t grenze;
    std::int32_t erwartet;
  };
  // An empty prefix matches nothing, not even an empty text. The first hit wins, so "be" finds
  // Berlin before Bern. Without exakt, case is ignored by mapping single characters, which is why
  // ä matches Ä but ß does not match SS.
  const std::vector<Fall> faelle = {
      {{"", "a"}, "", false, 10, -1},
      {{"Berlin", "Bern"}, "be", false, 10, 0},
      {{"Berlin", "Bern"}, "be", true, 10, -1},
      {{"Berlin", "Bern"}, "Bern", true, 10, 1},
      {{"Adler", "Bern"}, "Be", false, 1, -1},
      {{"Adler", "Bern"}, "Be", false, 2, 1},
      {{"Adler", "Bern"}, "Be", false, 1000, 1},
      {{"Adler", "Bern"}, "Be", false, 0, -1},
      {{"Adler", "Bern"}, "Be", false, -5, -1},
      {{"Ölkanne", "ärger"}, "ÄR", false, 10, 1},
      {{"Ölkanne", "ärger"}, "ÄR", true, 10, -1},
      {{"Ölkanne", "ärger"}, "öl", false, 10, 0},
      {{"straße"}, "STRASSE", false, 10, -1},  // ß hat keine einfache Grossform
      {{"straße"}, "STRAß", false, 10, 0},
      {{"straß"}, "straße", false, 10, -1},  // der Anfang ist länger als der Text
      {{"x", "\U00010428a"}, "\U00010428", true, 10, 1},
      {{"x", "\U00010428a"}, "\U00010428A", false, 10, 1},
      {{"x", "\U00010428a"}, "\U00010400", false, 10, -1},  // Paare werden nicht abgebildet
      {{"-", "Bern"}, "B", false, 10, 1},
      {{"", "Bern"}, "B", false, 10, 1},
  };
  for (const auto& f : faelle) {
    auto l = Liste(f.texte);
    EXPECT_EQ(Textergaenzung::Suche(*l, f.anfang, f.exakt, f.grenze, kText), f.erwartet)
        << f.anfang << " exakt " << f.exakt << " grenze " << f.grenze;
  }
}

// Here the whole text must be equal, including case, so "Ber" does not find "Bern".
TEST(Textergaenzung, SucheGleich) {
  struct Fall {
    std::vector<std::string> texte;
    std::string text;
    std::int32_t grenze;
    std::int32_t erwartet;
  };
  // Unlike the prefix search, this one can look for an empty text. The null element at index 0 is
  // passed over because it has no text, and the hit is the empty string at index 2.
  const std::vector<Fall> faelle = {
      {{"Bern", "bern"}, "bern", 10, 1},
      {{"Bern"}, "BERN", 10, -1},
      {{"Bern"}, "Ber", 10, -1},
      {{"-", "a", ""}, "", 10, 2},
      {{"a", "", ""}, "", 10, 1},
      {{"a", "Bern"}, "Bern", 1, -1},
      {{"a", "Bern"}, "Bern", 99, 1},
      {{"Straße", "Strasse"}, "Strasse", 10, 1},
      {{"\U00010428"}, "\U00010428", 10, 0},
      {{"\xff"}, "\xfe", 10, 0},  // beide ungültig: in UTF-16 je U+FFFD
  };
  for (const auto& f : faelle) {
    auto l = Liste(f.texte);
    EXPECT_EQ(Textergaenzung::SucheGleich(*l, f.text, f.grenze, kText), f.erwartet) << f.text;
  }
}

TEST(Textergaenzung, ScheiternderText) {
  // Failing elements stand on both sides of the match, so the error count shows how far a search
  // went.
  auto l = Liste({"!", "Bern", "!"});
  {
    Fehlersenke senke;
    EXPECT_EQ(Textergaenzung::Suche(*l, "Be", false, 10, kText), 1);
    EXPECT_EQ(Textergaenzung::SucheGleich(*l, "Bern", 10, kText), 1);
    // Each search met the failing element 0 and stopped at index 1, one error apiece.
    EXPECT_EQ(senke.Anzahl(), 2u);
    EXPECT_EQ(Textergaenzung::Suche(*l, "X", false, 10, kText), -1);
    // "X" matches nothing, so the search reads all three elements and meets both failing ones, 2 +
    // 2 = 4.
    EXPECT_EQ(senke.Anzahl(), 4u);
  }
  // This sink declines errors from the start. Element 0 now ends the search with its exception,
  // although index 1 would match.
  Fehlersenke senke(false);
  EXPECT_THROW(Textergaenzung::Suche(*l, "Be", false, 10, kText), std::runtime_error);
}

}  // namespace
}  // namespace velmor::ui::test
