// Die Verträge der Hilfen: Wortzeichen, die Vorgaben der asynchronen Aufrufe, die Wörter des
// Dokuments als Vorschläge, Druckformen und der wirksame Anbieter des Editors.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/controls/code/CodeHilfen.h"
#include "ui/controls/code/tests/Codefenster.h"

namespace velmor::ui::test {
namespace {

// Checks what the helper interfaces do for a provider that overrides just the required methods,
// and which provider the editor ends up using. Small stand-alone providers return results that
// reveal their arguments; the asynchronous defaults pass calls on to them and finish at once.
// Vorschlagshilfe is tested directly with tables of texts, caret positions and expected words. The
// last test sets language and providers one after another, so the order of its steps matters.
class Nurwoerter final : public ICodeVorschlaege {
 public:
  bool IstAusloeser(char16_t c) override { return c == u'.'; }
  void Vorschlaege(const CodeDokument&, std::int32_t stelle, std::vector<CodeVorschlag>& ziel) override {
    // The position goes into the text, so a test can see that it arrived unchanged.
    ziel.emplace_back("an " + std::to_string(stelle), CodeVorschlagArt::Funktion);
  }
};

class Nursignaturen final : public ICodeParameterhilfe {
 public:
  void Signaturen(std::string_view name, std::vector<CodeSignatur>& ziel) override {
    // For any other name the list stays empty, which the asynchronous default turns into "no
    // result".
    if (name == "f")
      ziel.emplace_back("f", std::vector<std::string>{"a", "b"});
  }
};

// Language and suggestions in one object, so the editor can find the suggestions through the
// language. It offers no parameter help, which the last test relies on.
class Sprachemitvorschlaegen final : public ICodeSprache, public ICodeVorschlaege {
 public:
  std::int32_t Zerlege(std::u16string_view, std::int32_t z, std::vector<CodeAbschnitt>&) override {
    return z;
  }
  bool IstAusloeser(char16_t) override { return false; }
  void Vorschlaege(const CodeDokument&, std::int32_t, std::vector<CodeVorschlag>&) override {}
};

std::vector<std::string> Texte(const std::vector<CodeVorschlag>& v) {
  std::vector<std::string> t;
  for (const auto& e : v)
    t.push_back(e.Text);
  return t;
}

TEST(CodeHilfen, Wortzeichen) {
  // Besides letters with umlauts, Cyrillic and an Arabic-Indic digit count as word characters.
  for (const char16_t c : std::u16string_view(u"äZ7_$#@ßЖ\u0663"))
    EXPECT_TRUE(ICodeVorschlaege::IstStandardWortzeichen(c)) << int(c);
  // 0xD83D is half of a surrogate pair and no character by itself. The concatenation yields a
  // temporary string, which the range-based loop keeps alive until it ends.
  for (const char16_t c : std::u16string(u"-. (\t\u00B7") + char16_t(0xD83D))
    EXPECT_FALSE(ICodeVorschlaege::IstStandardWortzeichen(c)) << int(c);
  Nurwoerter w;
  EXPECT_TRUE(w.IstWortzeichen(u'q'));
  EXPECT_FALSE(w.IstWortzeichen(u'-'));
}

TEST(CodeHilfen, VorgabenDerAsynchronenAufrufe) {
  auto dokument = std::make_shared<const CodeDokument>(u"abc");
  Nurwoerter w;
  // The list is shared with the call, which fills it; the result itself carries only success.
  auto liste = std::make_shared<std::vector<CodeVorschlag>>();
  auto a = w.VorschlaegeAsync(dokument, 2, liste, {});
  ASSERT_TRUE(a.IstErfolgreich());
  EXPECT_EQ(Texte(*liste), std::vector<std::string>{"an 2"});

  Nursignaturen s;
  // An unknown name is a successful call with an empty result, not an error.
  auto keine = s.SignaturenAsync(dokument, 0, "g", {});
  ASSERT_TRUE(keine.IstErfolgreich());
  EXPECT_EQ(keine.Ergebnis(), std::nullopt);
  auto eine = s.SignaturenAsync(dokument, 0, "f", {});
  ASSERT_TRUE(eine.IstErfolgreich() && eine.Ergebnis());
  EXPECT_EQ(eine.Ergebnis()->Aktiv, 0);
  EXPECT_EQ(eine.Ergebnis()->Parameter, -1);
  EXPECT_EQ(Druckform(*eine.Ergebnis()),
            "CodeSignaturHilfe { Signaturen = [f(a, b)], Aktiv = 0, Parameter = -1 }");
  EXPECT_EQ(Druckform(CodeSignatur{"g"}), "g()");
  // Missing optional fields print as nothing, hence the two spaces before the closing brace.
  EXPECT_EQ(
      Druckform(CodeVorschlag("x", CodeVorschlagArt::Spalte, std::nullopt, "y")),
      "CodeVorschlag { Text = x, Art = Spalte, Beschreibung = , Einfuegen = y, Sortierung = , Filter =  }");
}

TEST(CodeHilfen, Dokumentwoerter) {
  // Dokumentwoerter takes the address of this function pointer, so "no function" can be passed as
  // null.
  const Vorschlagshilfe::Wortzeichen standard = &ICodeVorschlaege::IstStandardWortzeichen;
  struct Fall {
    const char* Name;
    std::u16string Text;
    std::int32_t Stelle, Mindestlaenge;
    std::vector<std::string> Erwartet;
  };
  // The caret at 0 touches the first "wort". All thousand copies are left out with it, so the
  // exclusion goes by text and not by position; "x" is below the minimum length of 2.
  std::u16string oft;
  for (int i = 0; i < 1000; ++i)
    oft += u"wort ";
  std::u16string viele;
  std::vector<std::string> ersteAcht;
  // "w0 " to "w6 " take 21 characters, so position 22 lies inside w7. It still uses up one of the
  // 800 places: 799 words come out, and w800 is not among them.
  for (int i = 0; i < 900; ++i) {
    viele += u"w" + base::Utf8ZuUtf16(std::to_string(i)) + u" ";
    if (i < 800 && i != 7)  // w7 steht am Caret
      ersteAcht.push_back("w" + std::to_string(i));
  }
  // In the third text the caret at 29 ends "alp". "1beta" starts with a digit, "g" is too short,
  // "gamma" and "delta" are in the set to leave out, so "alpha" remains. In the fourth, 999 is
  // pulled back to the end, which makes "maß" the word at the caret.
  const Fall faelle[] = {
      {"leer", u"", 0, 1, {}},
      {"tausendmal dasselbe", oft + u"x", 0, 2, {}},
      {"Wort am Caret, Ziffern vorn, zu kurz, weggelassen",
       u"alpha 1beta g gamma delta alp",
       29,
       2,
       {"alpha"}},
      {"Umlaute und Position geklemmt", u"größe maß", 999, 1, {"größe"}},
      {"höchstens 800 verschiedene", viele, 22, 1, ersteAcht},
  };
  const std::set<std::string> weg = {"gamma", "delta"};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Name);
    CodeDokument d(f.Text);
    std::vector<CodeVorschlag> ziel;
    Vorschlagshilfe::Dokumentwoerter(&d, f.Stelle, &standard, &ziel, &weg, f.Mindestlaenge);
    EXPECT_EQ(Texte(ziel), f.Erwartet);
    for (const auto& v : ziel)
      EXPECT_EQ(v.Art, CodeVorschlagArt::Text);
  }
  CodeDokument d(u"a");
  std::vector<CodeVorschlag> ziel;
  // Returns the message of the error, or an empty text if none came, in which case the search for
  // the parameter name fails.
  const auto name = [&](auto&& aufruf) -> std::string {
    try {
      aufruf();
    } catch (const base::ArgumentNullFehler& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_NE(
      name([&] { Vorschlagshilfe::Dokumentwoerter(&d, 0, &standard, nullptr, nullptr, 1); }).find("ziel"),
      std::string::npos);
  EXPECT_NE(name([&] {
              Vorschlagshilfe::Dokumentwoerter(nullptr, 0, &standard, &ziel, nullptr, 1);
            }).find("dokument"),
            std::string::npos);
  EXPECT_NE(name([&] {
              Vorschlagshilfe::Dokumentwoerter(&d, 0, nullptr, &ziel, nullptr, 1);
            }).find("istWortzeichen"),
            std::string::npos);

  const std::string_view woerter[] = {"SELECT", "FROM"};
  Vorschlagshilfe::AusListe(woerter, CodeVorschlagArt::Schluesselwort, ziel);
  // ziel was also handed to the failing calls above; the exact comparison shows that they left
  // nothing in it.
  EXPECT_EQ(ziel, (std::vector<CodeVorschlag>{{"SELECT", CodeVorschlagArt::Schluesselwort},
                                              {"FROM", CodeVorschlagArt::Schluesselwort}}));
}

TEST(CodeHilfen, WirksamerAnbieter) {
  Codefenster c(u"x");
  CodeEditor& e = *c.Editor;
  EXPECT_EQ(e.WirksameVorschlaege(), nullptr);
  auto sprache = std::make_shared<Sprachemitvorschlaegen>();
  e.SetLanguage(sprache);
  // The cast gives the address of the suggestions part inside the object, which may differ from
  // that of the object itself.
  EXPECT_EQ(e.WirksameVorschlaege(), static_cast<ICodeVorschlaege*>(sprache.get()));
  EXPECT_EQ(e.WirksameParameterhilfe(), nullptr);
  auto gesetzt = std::make_shared<Nurwoerter>();
  e.SetCompletionProvider(gesetzt);
  // A provider set directly takes precedence over the language, which is still set.
  EXPECT_EQ(e.WirksameVorschlaege(), gesetzt.get());
  auto hilfe = std::make_shared<Nursignaturen>();
  e.SetSignatureProvider(hilfe);
  EXPECT_EQ(e.WirksameParameterhilfe(), hilfe.get());
  EXPECT_EQ(e.QuickInfoProvider(), nullptr);
}

}  // namespace
}  // namespace velmor::ui::test
