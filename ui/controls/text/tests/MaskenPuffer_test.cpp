/*
 * Checks a masked text buffer in two ways: small fixed examples for mask grammar, character
 * classes, reset rules and text output, and a random run that compares insertion and removal with
 * a deliberately simple model. Each test builds its own buffers, so no state passes from one test
 * to the next. Expected values are written as display strings, in which an underscore is a free
 * input position. Because a typed underscore looks the same, tests that care about the difference
 * also ask whether a position is free. Rejected operations are checked against a snapshot taken
 * beforehand.
 */
#include "ui/controls/text/MaskenPuffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "base/Zufallsfolge.h"

namespace velmor::ui {
namespace {

using H = MaskenHinweis;

// Positions and lengths in the buffer count UTF-16 units, so expectations written in UTF-8 have to
// be converted before their size means anything. U+1F600 takes four bytes here but two display
// positions.
std::u16string U(std::string_view s) {
  return base::Utf8ZuUtf16(s);
}
std::string U8(std::u16string_view s) {
  return base::Utf16ZuUtf8(s);
}

// The invariant culture is the default, so separators in a mask keep the same display text on
// whatever machine the test runs. Tests about cultures pass their own pointer.
MaskenPuffer Puffer(std::string_view maske, const base::Kultur* kultur = &base::Kultur::Invariant()) {
  return MaskenPuffer(U(maske), kultur);
}

// Was ein Puffer von aussen zeigt; eine Ablehnung darf davon nichts ändern.
struct Bild {
  std::u16string anzeige;
  int belegte, belegtePflicht;
  std::vector<bool> frei;
  bool operator==(const Bild&) const = default;
};
// The display alone is not enough for a comparison: a position holding a typed '_' shows the same
// character as a free one. The list of free positions, one entry per display position, tells them
// apart.
Bild BildVon(const MaskenPuffer& p) {
  Bild b{p.Anzeige(), p.Belegte(), p.BelegtePflicht(), {}};
  for (int i = 0; i < p.Laenge(); ++i)
    b.frei.push_back(p.IstFrei(i));
  return b;
}

TEST(MaskenPuffer, Grammatik) {
  struct Fall {
    std::string_view maske;
    std::string_view kultur;  // leer: invariant
    std::string_view anzeige;
    int wahlweise, pflicht;
  };
  // Counting by hand for "09#L?&CAa": 9, #, ?, C and a are the five optional positions, while 0,
  // L, & and A are the four required ones. The marks <, > and | take no position, so "<L>L|L" is
  // three long. A backslash makes the next character literal, and one at the very end adds
  // nothing.
  const Fall faelle[] = {
      {"00/00/0000", "", "__/__/____", 0, 8},
      {"09#L?&CAa", "", "_________", 5, 4},
      {".,:/$", "", ".,:/\u00A4", 0, 0},
      {".,:/$", "de-DE", ",.:.\u20AC", 0, 0},
      {"$ 0.00", "de-CH", "CHF _.__", 0, 3},
      {"0,000", "fr-FR", "_\u202F___", 0, 4},
      {"<L>L|L", "", "___", 0, 3},
      {"\\0\\\\9", "", "0\\_", 1, 0},
      {"00\\", "", "__", 0, 2},
      {"(999) 000-0000", "", "(___) ___-____", 3, 7},
      {"x\U0001F600y", "", "x\U0001F600y", 0, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.maske);
    const base::Kultur* k = f.kultur.empty() ? &base::Kultur::Invariant() : base::Kultur::Suche(f.kultur);
    const MaskenPuffer p = Puffer(f.maske, k);
    EXPECT_EQ(U8(p.Anzeige()), f.anzeige);
    // The length follows the display and not the mask. In "$ 0.00" with de-CH the one character $
    // becomes the three of "CHF", which gives 8 positions from 6 mask characters.
    EXPECT_EQ(p.Laenge(), static_cast<int>(U(f.anzeige).size()));
    EXPECT_EQ(p.Wahlweise(), f.wahlweise);
    EXPECT_EQ(p.Pflicht(), f.pflicht);
  }
  // Die drei Stellen von „CHF“ teilen eine Stelle der Maske.
  const MaskenPuffer chf = Puffer("$0", base::Kultur::Suche("de-CH"));
  // Addresses are compared on purpose: positions 0 to 2 must refer to the same object, not merely
  // to equal ones. Position 3 is the digit and has its own.
  EXPECT_EQ(&chf.StelleBei(0), &chf.StelleBei(2));
  EXPECT_EQ(chf.StelleBei(1).Art, MaskenPuffer::Art::Trenner);
  EXPECT_NE(&chf.StelleBei(2), &chf.StelleBei(3));
}

TEST(MaskenPuffer, UngueltigeMasken) {
  EXPECT_THROW(Puffer(""), base::ArgumentFehler);
  EXPECT_THROW(Puffer("00\t"), base::ArgumentFehler);
  EXPECT_THROW(Puffer("0\u00BD"), base::ArgumentFehler);
  // Both sides of the length limit: 257 characters are refused and 256 accepted. The accepted case
  // also shows that a null culture is permitted.
  EXPECT_THROW(MaskenPuffer(std::u16string(257, u'0'), nullptr), base::ArgumentFehler);
  EXPECT_NO_THROW(MaskenPuffer(std::u16string(256, u'0'), nullptr));
  // This check looks at the characters only. An empty mask contains no bad one and passes,
  // although the constructor refuses it.
  EXPECT_TRUE(MaskenPuffer::IstGueltigeMaske(u""));
  // Half a surrogate pair is refused, while the complete pair in the grammar table is accepted as
  // literal text.
  EXPECT_FALSE(MaskenPuffer::IstGueltigeMaske(std::u16string(1, u'\xD800')));
  try {
    Puffer("");
  } catch (const base::ArgumentFehler& e) {
    // The parameter name is part of what callers see, so it is compared literally. That the call
    // throws at all is established by the first expectation of this test.
    EXPECT_EQ(e.Parameter(), "mask");
  }
}

// Jedes Maskenzeichen mit Zeichen, die es nimmt und die es ablehnt.
TEST(MaskenPuffer, Zeichenklassen) {
  struct Fall {
    std::string_view maske;
    bool ascii;
    std::string_view zeichen;
    H hinweis;  // Erfolg oder der Grund
  };
  // Digits here are Unicode decimal digits, so U+0663 fits "0", but fractions and superscripts
  // count as not printable. The ASCII switch does not touch digit positions: U+0663 still fits "0"
  // with it on, yet at "A" it gives AsciiErwartet.
  const Fall faelle[] = {
      {"0", false, "7", H::Erfolg},
      {"0", false, "\u0663", H::Erfolg},
      {"0", false, "a", H::ZifferErwartet},
      {"0", false, "\u00BD", H::NichtDruckbar},
      {"0", false, "\u00B2", H::NichtDruckbar},
      {"9", false, "5", H::Erfolg},
      {"9", false, "+", H::ZifferErwartet},
      {"#", false, "+", H::Erfolg},
      {"#", false, "-", H::Erfolg},
      {"#", false, "x", H::ZifferErwartet},
      {"L", false, "\u00E9", H::Erfolg},
      {"L", true, "\u00E9", H::AsciiErwartet},
      {"L", false, "1", H::BuchstabeErwartet},
      {"?", false, "q", H::Erfolg},
      {"?", false, "!", H::BuchstabeErwartet},
      {"&", false, "\u00E9", H::Erfolg},
      {"&", true, "\u00E9", H::AsciiErwartet},
      {"&", true, "~", H::Erfolg},
      {"C", true, "!", H::Erfolg},
      {"C", true, "\u20AC", H::AsciiErwartet},
      {"A", false, "\u0416", H::Erfolg},
      {"A", false, "7", H::Erfolg},
      {"A", false, "-", H::BuchstabeOderZifferErwartet},
      {"A", true, "\u0663", H::AsciiErwartet},
      {"a", false, "!", H::BuchstabeOderZifferErwartet},
      {"0", true, "\u0663", H::Erfolg},
      {"&", false, "\t", H::NichtDruckbar},
      {"-", false, "x", H::KeineEingabestelle},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(std::string(f.maske) + " " + std::string(f.zeichen) + (f.ascii ? " ascii" : ""));
    // The third argument allows the prompt character as input, the fourth is that character and
    // the last restricts input to ASCII.
    MaskenPuffer p(U(f.maske), &base::Kultur::Invariant(), true, u'_', f.ascii);
    // Taking the first unit is enough because the characters in the table lie below U+10000 and
    // have just one.
    const MaskenErgebnis e = p.Ersetze(U(f.zeichen)[0], 0);
    if (f.hinweis == H::Erfolg || f.hinweis == H::KeineEingabestelle) {
      EXPECT_EQ(e.Ok, f.hinweis == H::Erfolg);
      if (!e.Ok) {
        // The single-character overload looks ahead for an input position, so for a purely literal
        // mask only its failure is checked. The range overload with equal bounds stays where it is
        // and therefore names the literal position as the reason.
        EXPECT_EQ(p.Ersetze(U(f.zeichen), 0, 0).Hinweis, f.hinweis);
      }
    } else {
      EXPECT_FALSE(e.Ok);
      EXPECT_EQ(e.Hinweis, f.hinweis);
    }
  }
}

TEST(MaskenPuffer, LeerzeichenUndPlatzhalter) {
  // Mit ResetOnSpace löscht ein Leerzeichen; ohne wird es geprüft.
  MaskenPuffer p = Puffer("?a");
  // Both positions are filled first, otherwise a free position afterwards would not prove that the
  // space deleted something.
  ASSERT_TRUE(p.Setze(u"xy"));
  EXPECT_TRUE(p.Ersetze(u' ', 0));
  EXPECT_TRUE(p.IstFrei(0));
  p.SetResetOnSpace(false);
  EXPECT_TRUE(p.Ersetze(u' ', 0));
  EXPECT_FALSE(p.IstFrei(0));
  MaskenPuffer ascii(u"?a", &base::Kultur::Invariant(), true, u'_', true);
  ascii.SetResetOnSpace(false);
  // With the ASCII switch on, the optional classes ? and a no longer take a space as content, and
  // the hint is AsciiErwartet. Without the switch, '?' took it a few lines above.
  EXPECT_EQ(ascii.Ersetze(u' ', 0).Hinweis, H::AsciiErwartet);
  EXPECT_EQ(ascii.Ersetze(u' ', 1).Hinweis, H::AsciiErwartet);

  // Der Platzhalter: mit ResetOnPrompt löscht er, sonst nach AllowPromptAsInput.
  struct Fall {
    bool erlaubt, zuruecksetzen;
    bool ok;
    bool frei;
    H hinweis;
  };
  // With resetting on, the permission makes no difference and '_' empties the position. With it
  // off, the permission is asked first: if granted, the class "A" refuses the underscore, if not,
  // the prompt itself is the reason.
  const Fall faelle[] = {{true, true, true, true, H::Erfolg},
                         {false, true, true, true, H::Erfolg},
                         {true, false, false, false, H::BuchstabeOderZifferErwartet},
                         {false, false, false, false, H::PlatzhalterNichtErlaubt}};
  for (const Fall& f : faelle) {
    MaskenPuffer q(u"&A", &base::Kultur::Invariant(), f.erlaubt, u'_', false);
    ASSERT_TRUE(q.Setze(u"xy"));
    q.SetResetOnPrompt(f.zuruecksetzen);
    // An "&" nimmt es die Klasse, an "A" nicht.
    const MaskenErgebnis e = q.Ersetze(u'_', 1);
    EXPECT_EQ(e.Ok, f.ok);
    EXPECT_EQ(q.IstFrei(1), f.frei);
    if (!e.Ok) {
      EXPECT_EQ(e.Hinweis, f.hinweis);
    }
  }
  // The counterpart at "&": the underscore passes the class and is stored as content. The position
  // then counts as occupied even though the display looks empty.
  MaskenPuffer r(u"&", &base::Kultur::Invariant(), true, u'_', false);
  r.SetResetOnPrompt(false);
  EXPECT_TRUE(r.Ersetze(u'_', 0));
  EXPECT_FALSE(r.IstFrei(0));
}

TEST(MaskenPuffer, Gross_und_Kleinschreibung) {
  MaskenPuffer p = Puffer(">LL<LL|L");
  // The marks apply until the next one: x and Y become XY under >, z and W become zw under <, and
  // after | the q stays as typed.
  ASSERT_TRUE(p.Setze(u"xYzWq"));
  EXPECT_EQ(U8(p.Anzeige()), "XYzwq");
  MaskenPuffer q = Puffer(">L");
  ASSERT_TRUE(q.Ersetze(u'x', 0));
  EXPECT_EQ(U8(q.Anzeige()), "X");
  MaskenPuffer r = Puffer(">&<&");
  // Conversion is one character to one character, because a position holds a single unit. So ß
  // stays instead of becoming SS, and U+0130 becomes a plain i.
  ASSERT_TRUE(r.Setze(U("\u00DF\u0130")));  // ß hat keinen einfachen Grossbuchstaben
  EXPECT_EQ(U8(r.Anzeige()),
            "\u00DF"
            "i");
}

// Die Fälle aus der Beschreibung der Maske.
TEST(MaskenPuffer, Grundfaelle) {
  MaskenPuffer datum = Puffer("00/00/0000");
  EXPECT_EQ(datum.Laenge(), 10);
  EXPECT_EQ(U8(datum.Anzeige()), "__/__/____");
  const MaskenErgebnis e = datum.FuegeEin(u"12345678", 0);
  EXPECT_TRUE(e);
  // On success the position names the last character written, not the place behind it: eight
  // digits over ten positions end at 9.
  EXPECT_EQ(e.Position, 9);
  EXPECT_EQ(U8(datum.Anzeige()), "12/34/5678");
  // Position 10 equals the length and is already outside. Unlike a caret in ordinary text, an
  // insertion cannot start behind the last position.
  const MaskenErgebnis aus = datum.FuegeEin(u"1", 10);
  EXPECT_FALSE(aus);
  EXPECT_EQ(aus.Hinweis, H::AusserhalbDerMaske);

  MaskenPuffer kurz = Puffer("00/00");
  const MaskenErgebnis strich = kurz.FuegeEin(u"/", 2);
  // The typed slash matches the literal at 2 and is consumed there, so nothing is written. With
  // skipping off it moves on to the digit position 3 and fails there.
  EXPECT_TRUE(strich);
  EXPECT_EQ(strich.Position, 2);
  kurz.SetSkipLiterals(false);
  const MaskenErgebnis ohne = kurz.FuegeEin(u"/", 2);
  EXPECT_FALSE(ohne);
  EXPECT_EQ(ohne.Position, 3);
  EXPECT_EQ(ohne.Hinweis, H::ZifferErwartet);

  MaskenPuffer vier = Puffer("0000");
  ASSERT_TRUE(vier.Setze(u"1234"));
  const MaskenErgebnis voll = vier.FuegeEin(u"5", 0);
  EXPECT_FALSE(voll);
  EXPECT_EQ(voll.Hinweis, H::KeinFreierPlatz);
  // With one free position at the end the same insertion works: 1, 2 and 3 each move one place and
  // 5 takes position 0.
  ASSERT_TRUE(vier.Setze(u"123"));
  EXPECT_TRUE(vier.FuegeEin(u"5", 0));
  EXPECT_EQ(U8(vier.Anzeige()), "5123");

  ASSERT_TRUE(vier.Setze(u"1234"));
  // Both bounds are inclusive, so (1, 1) removes exactly one character. In (2, 2) the range holds
  // only the slash, which succeeds without changing anything.
  EXPECT_TRUE(vier.Entferne(1, 1));
  EXPECT_EQ(U8(vier.Anzeige()), "134_");
  ASSERT_TRUE(kurz.Setze(u"1234"));
  EXPECT_TRUE(kurz.Entferne(2, 2));
  EXPECT_EQ(U8(kurz.Anzeige()), "12/34");

  MaskenPuffer luecke = Puffer("0000");
  ASSERT_TRUE(luecke.Ersetze(u'1', 0));
  ASSERT_TRUE(luecke.Ersetze(u'3', 2));
  EXPECT_EQ(U8(luecke.Anzeige()), "1_3_");
  // A gap between filled positions becomes a space so that the 3 keeps its distance, while the
  // free position at the end is dropped.
  EXPECT_EQ(U8(luecke.Text(false, false)), "1 3");
}

TEST(MaskenPuffer, TextInVierFormen) {
  MaskenPuffer p = Puffer("00/00");
  ASSERT_TRUE(p.Setze(u"123"));
  struct Fall {
    bool prompts, literals;
    int start, laenge;
    std::string_view text;
  };
  // The start and length refer to display positions. A length past the end is cut off, as in 3 and
  // 99, and a start equal to the length gives an empty text instead of an error.
  const Fall faelle[] = {
      {true, true, 0, 5, "12/3_"}, {false, true, 0, 5, "12/3"}, {true, false, 0, 5, "123_"},
      {false, false, 0, 5, "123"}, {false, true, 0, 2, "12"},   {false, true, 4, 1, ""},
      {true, true, 3, 99, "3_"},   {true, true, 5, 1, ""},      {true, true, 0, 0, ""},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(U8(p.Text(f.prompts, f.literals, f.start, f.laenge)), f.text)
        << f.prompts << f.literals << " " << f.start << "," << f.laenge;
  const MaskenPuffer leer = Puffer("00/00");
  // The two free positions before the slash are kept as spaces because a literal follows them. The
  // two behind it are trailing and disappear.
  EXPECT_EQ(U8(leer.Text(false, true)), "  /");
  EXPECT_EQ(U8(leer.Text(false, false)), "");
}

TEST(MaskenPuffer, ErsetzenVonBereichen) {
  // Kürzerer Text: der Rest des Bereichs fällt weg und was folgt rückt nach; längerer: was dem
  // Bereich folgt, rückt hinter den Text.
  MaskenPuffer p = Puffer("&&&&&&&&");
  ASSERT_TRUE(p.Setze(u"123456"));
  // Range 1 to 4 covers 2345. Two characters replace four, so the 6 moves from position 5 to 3.
  EXPECT_TRUE(p.Ersetze(u"ab", 1, 4));
  EXPECT_EQ(U8(p.Anzeige()), "1ab6____");
  ASSERT_TRUE(p.Setze(u"123456"));
  // Range 1 to 2 covers 23. Four characters replace two, so 456 moves back by two and ends exactly
  // on the last of the eight positions.
  EXPECT_TRUE(p.Ersetze(u"abcd", 1, 2));
  EXPECT_EQ(U8(p.Anzeige()), "1abcd456");
  // One character more would need nine positions: 7 - 2 + 4 = 9, against the eight available.
  ASSERT_TRUE(p.Setze(u"1234567"));
  const Bild vorher = BildVon(p);
  const MaskenErgebnis e = p.Ersetze(u"abcd", 1, 2);
  EXPECT_FALSE(e);
  EXPECT_EQ(e.Hinweis, H::KeinFreierPlatz);
  EXPECT_EQ(BildVon(p), vorher);
  // An end before the start is refused, and so is an end equal to the length. Since both leave the
  // contents alone, the next deletion still starts from 1234567.
  EXPECT_EQ(p.Ersetze(u"ab", 3, 2).Hinweis, H::AusserhalbDerMaske);
  EXPECT_EQ(p.Ersetze(u"ab", 0, 8).Hinweis, H::AusserhalbDerMaske);
  EXPECT_TRUE(p.Ersetze(u"", 0, 1));
  EXPECT_EQ(U8(p.Anzeige()), "34567___");
  // Ein Zeichen auf genau einer Stelle springt nicht zur nächsten Eingabestelle.
  MaskenPuffer q = Puffer("0-0");
  EXPECT_EQ(q.Ersetze(u"5", 1, 1).Hinweis, H::KeineEingabestelle);
  // The overload without a range does move on: position 1 is the dash, so the 5 lands on 2.
  EXPECT_EQ(q.Ersetze(u'5', 1).Position, 2);
}

// Jede Ablehnung lässt den Puffer, wie er war.
TEST(MaskenPuffer, AblehnungenAendernNichts) {
  MaskenPuffer p = Puffer("00-LL-0");
  ASSERT_TRUE(p.Setze(u"12ab"));
  const Bild vorher = BildVon(p);
  // The entries of a braced list are evaluated in order, so these ten calls run one after another
  // on the same buffer. If one of them changed something, the later ones would start from the
  // wrong contents too. The snapshot is compared after the last call.
  const MaskenErgebnis abgelehnt[] = {
      p.FuegeEin(u"9x", 0),    // x an einer Ziffernstelle, nachdem die 9 gesetzt wäre
      p.FuegeEin(u"3", 0),     // „2“ müsste auf die Buchstabenstelle 3 rücken
      p.FuegeEin(u"1", 7),     // ausserhalb
      p.Setze(u"12ab5x"),      // das sechste Zeichen hat keinen Platz
      p.Setze(u"1a"),          // Buchstabe an einer Ziffernstelle
      p.Ersetze(u'x', 0),      //
      p.Ersetze(u'x', 6),      //
      p.Ersetze(u"xy", 0, 1),  //
      p.Entferne(0, 0),        // „2“ ginge, „a“ rückte aber auf die Ziffernstelle 1
      p.Entferne(-1, 0),       //
  };
  int zahl = 0;
  for (const MaskenErgebnis& e : abgelehnt) {
    if (!e.Ok)
      ++zahl;
  }
  EXPECT_EQ(zahl, 10);
  EXPECT_EQ(BildVon(p), vorher);
}

TEST(MaskenPuffer, KopieHaeltDieselbenZeichen) {
  MaskenPuffer p(u"&&&", &base::Kultur::Invariant(), true, u'_', false);
  p.SetResetOnPrompt(false);
  p.SetResetOnSpace(false);
  // An underscore and a space held as content are the hard case: a copy that typed them in again
  // under the resetting defaults would lose them.
  ASSERT_TRUE(p.Setze(u"_ x"));
  MaskenPuffer k = p.Kopie();
  EXPECT_EQ(BildVon(k), BildVon(p));
  EXPECT_FALSE(k.ResetOnSpace());
  EXPECT_TRUE(k.SkipLiterals());
  // Writing to the copy must not show up in the source, so the two may not share their contents.
  ASSERT_TRUE(k.Ersetze(u'y', 0));
  EXPECT_NE(k.Anzeige(), p.Anzeige());
}

// Ein einfaches Modell: nur die Inhalte der Eingabestellen in ihrer Folge. Die Masken nehmen hier
// keine Rücksetz- und keine wörtlichen Zeichen als Eingabe, so dass jedes Zeichen genau die nächste
// Eingabestelle belegt und Einfügen und Entfernen reines Rücken um eine Zahl von Stellen sind.
struct Modell {
  // The three lists run in parallel: index i is the i-th input position, with its place in the
  // display, its class and its contents. For the mask "0-0" the places are 0 and 2.
  std::vector<int> stellen;       // die Anzeigepositionen der Eingabestellen
  std::vector<char16_t> klassen;  // ihr Maskenzeichen
  std::vector<std::optional<char16_t>> inhalt;
  int laenge = 0;

  // Knows only the classes the random masks use. & and C take anything here, which is right as
  // long as the inputs stay ASCII letters and digits.
  static bool Nimmt(char16_t klasse, char16_t c) {
    const bool ziffer = c >= u'0' && c <= u'9',
               buchstabe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    switch (klasse) {
      case u'0':
        return ziffer;
      case u'L':
        return buchstabe;
      case u'A':
        return ziffer || buchstabe;
      default:
        return true;
    }
  }
  // Turns a display position into an index of the lists. With places 0 and 2, position 1 gives
  // index 1, and -1 means that no input position follows.
  int Ordnung(int position) const {  // erste Eingabestelle an oder nach position
    for (std::size_t i = 0; i < stellen.size(); ++i)
      if (stellen[i] >= position)
        return static_cast<int>(i);
    return -1;
  }
  int LetzteBelegte() const {
    for (int i = static_cast<int>(inhalt.size()) - 1; i >= 0; --i)
      if (inhalt[static_cast<std::size_t>(i)])
        return i;
    return -1;
  }
  // Expects a non-empty text, since the index of the last inserted character is used without a
  // further check. Changes are made in a copy and taken over at the end, so an early return leaves
  // the model as it was.
  MaskenErgebnis FuegeEin(std::u16string_view text, int position) {
    if (position < 0 || position >= laenge)
      return {false, position, H::AusserhalbDerMaske};
    const int o = Ordnung(position), n = static_cast<int>(text.size()), e = static_cast<int>(stellen.size());
    for (int i = 0; i < n; ++i) {
      if (o < 0 || o + i >= e)
        return {false, laenge, H::KeinFreierPlatz};
      if (!Nimmt(klassen[static_cast<std::size_t>(o + i)], text[static_cast<std::size_t>(i)]))
        return {false, stellen[static_cast<std::size_t>(o + i)], H::ZifferErwartet};
    }
    const int letzte = o + n - 1, lb = LetzteBelegte();
    bool schieben = false;
    // Existing characters move only if one of the target positions is occupied. Inserting one
    // character into the gap of "1_3_" fills it and leaves the 3 in place.
    for (int i = o; i <= letzte && i <= lb; ++i)
      schieben = schieben || inhalt[static_cast<std::size_t>(i)].has_value();
    auto neu = inhalt;
    if (schieben) {
      // Counts where the last occupied index would end up: with four positions and lb = 2 one
      // character fits, since 3 < 4, but two do not, since 4 is past the end.
      if (stellen[static_cast<std::size_t>(letzte)] == laenge - 1 || lb + n >= e)
        return {false, laenge, H::KeinFreierPlatz};
      // Reads from the old contents and writes to the new ones, so the overlapping ranges cannot
      // overwrite a character before it has moved. Gaps move along and keep their width.
      for (int i = o; i <= lb; ++i) {
        const auto& c = inhalt[static_cast<std::size_t>(i)];
        if (c && !Nimmt(klassen[static_cast<std::size_t>(i + n)], *c))
          return {false, stellen[static_cast<std::size_t>(i + n)], H::ZifferErwartet};
        neu[static_cast<std::size_t>(i + n)] = c;
      }
    }
    for (int i = 0; i < n; ++i)
      neu[static_cast<std::size_t>(o + i)] = text[static_cast<std::size_t>(i)];
    inhalt = neu;
    return {true, stellen[static_cast<std::size_t>(letzte)], H::Erfolg};
  }
  MaskenErgebnis Entferne(int start, int ende) {
    if (start < 0 || start >= laenge)
      return {false, start, H::AusserhalbDerMaske};
    if (ende < start || ende >= laenge)
      return {false, ende, H::AusserhalbDerMaske};
    const int a = Ordnung(start), lb = LetzteBelegte();
    // Three cases count as success without effect: no input position from the start on, the first
    // one lies behind the end, or nothing is occupied from there on.
    if (a < 0 || stellen[static_cast<std::size_t>(a)] > ende || lb < a)
      return {true, start, H::OhneWirkung};
    int b = a;
    while (b + 1 < static_cast<int>(stellen.size()) && stellen[static_cast<std::size_t>(b + 1)] <= ende)
      ++b;
    // The distance counts input positions and not display positions. For "00/00" and the range 1
    // to 3, a is 1 and b is 2, so contents move by 2 although the range is three wide.
    const int d = b - a + 1;
    auto neu = inhalt;
    // Everything from the gap on is emptied first. The loop below then fills only what moves up,
    // which leaves the last d positions free.
    for (int i = a; i <= lb; ++i)
      neu[static_cast<std::size_t>(i)].reset();
    for (int i = b + 1; i <= lb; ++i) {
      const auto& c = inhalt[static_cast<std::size_t>(i)];
      if (c && !Nimmt(klassen[static_cast<std::size_t>(i - d)], *c))
        return {false, stellen[static_cast<std::size_t>(i - d)], H::ZifferErwartet};
      neu[static_cast<std::size_t>(i - d)] = c;
    }
    inhalt = neu;
    return {true, ende, H::Erfolg};
  }
};

TEST(MaskenPuffer, RueckenWieDasModell) {
  // A fixed start value, so that a failing round can be run again with the same masks and steps.
  base::Zufallsfolge folge(0x6d61736b);
  const std::u16string maskenzeichen = u"0LA&C--:";
  const std::u16string eingaben = u"05aZ7qx";
  int abgelehnt = 0, angenommen = 0;
  for (int runde = 0; runde < 400; ++runde) {
    std::u16string maske;
    // The two draws give 0 to 7 and 0 to 3, so n lies between 1 and 11 and the masks are 3 to 13
    // characters long.
    const int n = 1 + static_cast<int>(folge.Naechste() >> 61) + static_cast<int>(folge.Naechste() >> 62);
    for (int i = 0; i < n + 2; ++i)
      maske += maskenzeichen[(folge.Naechste() >> 40) % maskenzeichen.size()];
    MaskenPuffer p(maske, &base::Kultur::Invariant());
    Modell m;
    m.laenge = p.Laenge();
    for (int i = 0; i < p.Laenge(); ++i)
      if (p.IstEingabestelle(i)) {
        m.stellen.push_back(i);
        m.klassen.push_back(maske[static_cast<std::size_t>(p.StelleBei(i).MaskenIndex)]);
      }
    m.inhalt.resize(m.stellen.size());
    for (int schritt = 0; schritt < 12; ++schritt) {
      SCOPED_TRACE(U8(maske) + " " + U8(p.Anzeige()));
      // The remainder runs up to the length itself, so a position just outside the mask turns up
      // regularly.
      const int pos = static_cast<int>((folge.Naechste() >> 40) % static_cast<std::uint64_t>(p.Laenge() + 1));
      MaskenErgebnis e, erwartet;
      if (folge.Naechste() >> 63) {
        std::u16string text;
        const int laenge = 1 + static_cast<int>((folge.Naechste() >> 40) % 3);
        for (int i = 0; i < laenge; ++i)
          text += eingaben[(folge.Naechste() >> 40) % eingaben.size()];
        e = p.FuegeEin(text, pos);
        erwartet = m.FuegeEin(text, pos);
      } else {
        // The end can lie up to two places behind the start and thus past the mask, which covers
        // the refusal of the end as well.
        const int ende = pos + static_cast<int>((folge.Naechste() >> 40) % 3);
        e = p.Entferne(pos, ende);
        erwartet = m.Entferne(pos, ende);
      }
      // Once buffer and model disagree, later steps would compare unrelated states, so the test
      // stops here.
      ASSERT_EQ(e.Ok, erwartet.Ok);
      if (e.Ok) {
        ++angenommen;
      } else {
        ++abgelehnt;
        EXPECT_EQ(e.Position, erwartet.Position);
        // The model uses one hint for any class mismatch, so for those only the position is
        // compared. The other hints must match exactly.
        if (erwartet.Hinweis != H::ZifferErwartet) {
          EXPECT_EQ(e.Hinweis, erwartet.Hinweis);
        }
      }
      // Runs after refused steps too, so it also shows that a refusal did not change the contents.
      for (std::size_t i = 0; i < m.stellen.size(); ++i) {
        const int s = m.stellen[i];
        ASSERT_EQ(!p.IstFrei(s), m.inhalt[i].has_value()) << s;
        if (m.inhalt[i]) {
          EXPECT_EQ(p.Anzeige()[static_cast<std::size_t>(s)], *m.inhalt[i]);
        }
      }
      ASSERT_EQ(p.Text(true, true), p.Anzeige());
      ASSERT_EQ(p.Belegte(), static_cast<int>(std::count_if(m.inhalt.begin(), m.inhalt.end(),
                                                            [](const auto& c) { return c.has_value(); })));
    }
  }
  // Of the 4800 steps enough must fall on either side, otherwise the comparison could pass while
  // hardly exercising one of them.
  EXPECT_GT(abgelehnt, 200);
  EXPECT_GT(angenommen, 1000);
}

}  // namespace
}  // namespace velmor::ui
