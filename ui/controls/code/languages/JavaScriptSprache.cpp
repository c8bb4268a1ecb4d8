/*
 * Cuts JavaScript and TypeScript lines into typed sections; the two languages are instances of one
 * class that differ in name and word sets. Zerlege keeps the kind of text and the brace depth
 * between lines in its state, leaves template text to VorlageWeiter and asks RegexEnde about a
 * slash. Whether a slash may start a regular expression is tracked in a local flag that each token
 * updates and that starts anew on each line.
 */
#include "ui/controls/code/languages/JavaScriptSprache.h"

#include <algorithm>

namespace velmor::ui {

// The space between the lists keeps from, the last common keyword, apart from the first extra one.
JavaScriptSprache::JavaScriptSprache(std::string name, std::u16string_view zusatzwoerter,
                                     std::u16string_view typen)
    : name_(std::move(name)),
      schluessel_(
          Lexerhilfe::Menge(std::u16string(kSchluesselwoerter) + u" " + std::u16string(zusatzwoerter))),
      typen_(Lexerhilfe::Menge(typen)) {}

const Wortmenge& JavaScriptSprache::VorRegex() {
  static const Wortmenge menge = Lexerhilfe::Menge(kVorRegex);
  return menge;
}

const std::shared_ptr<JavaScriptSprache>& JavaScriptSprache::Instanz() {
  static const std::shared_ptr<JavaScriptSprache> instanz = [] {
    // Builds the shared set before the instance exists, so Zerlege finds it ready and it is
    // destroyed later than the instance pointer.
    VorRegex();
    return std::make_shared<JavaScriptSprache>("JavaScript", u"", u"");
  }();
  return instanz;
}

const std::shared_ptr<JavaScriptSprache>& JavaScriptSprache::TypeScript() {
  static const std::shared_ptr<JavaScriptSprache> instanz = [] {
    VorRegex();
    return std::make_shared<JavaScriptSprache>("TypeScript", kTypeScriptSchluesselwoerter, kTypeScriptTypen);
  }();
  return instanz;
}

// Expects stelle behind the opening backtick, behind the brace that closed a substitution, or at
// the line start. For ab${x} it emits ab as string and ${ as operator, leaves stelle at 4 and
// returns 3, so the caller goes on with x as code.
std::int32_t JavaScriptSprache::VorlageWeiter(std::u16string_view zeile, std::size_t& stelle,
                                              std::vector<CodeAbschnitt>& ziel, std::int32_t& tiefe) {
  tiefe = 0;
  const std::size_t s = stelle, n = zeile.size();
  std::size_t i = s;
  while (i < n) {
    const char16_t ch = zeile[i];
    // Skipping two characters keeps an escaped backtick from closing the template and \${ from
    // opening a substitution.
    if (ch == u'\\' && i + 1 < n) {
      i += 2;
    } else if (ch == u'`') {
      Lexerhilfe::Abschnitt(ziel, s, i + 1, CodeArt::Zeichenkette);
      stelle = i + 1;
      return 0;
    } else if (ch == u'$' && i + 1 < n && zeile[i + 1] == u'{') {
      Lexerhilfe::Abschnitt(ziel, s, i, CodeArt::Zeichenkette);
      Lexerhilfe::Abschnitt(ziel, i, i + 2, CodeArt::Operator);
      stelle = i + 2;
      return 3;
    } else {
      ++i;
    }
  }
  Lexerhilfe::Abschnitt(ziel, s, n, CodeArt::Zeichenkette);
  stelle = n;
  return 2;
}

// A slash inside square brackets doesn't end the expression: in /[/]/gi the one at 2 is skipped,
// the one at 4 closes, and the letters behind it move the end to 7. Without a closing slash on
// this line nothing is found, and the caller treats the slash as an operator.
JavaScriptSprache::Regex JavaScriptSprache::RegexEnde(std::u16string_view zeile, std::size_t p) noexcept {
  const std::size_t n = zeile.size();
  bool klasse = false;
  for (std::size_t i = p + 1; i < n; ++i) {
    const char16_t c = zeile[i];
    if (c == u'\\') {
      ++i;
    } else if (c == u'[') {
      klasse = true;
    } else if (c == u']') {
      klasse = false;
    } else if (c == u'/' && !klasse) {
      if (i == p + 1)
        return {};
      std::size_t e = i + 1;
      while (e < n && ((zeile[e] >= u'a' && zeile[e] <= u'z') || (zeile[e] >= u'A' && zeile[e] <= u'Z')))
        ++e;
      return {true, e};
    }
  }
  return {};
}

std::int32_t JavaScriptSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                        std::vector<CodeAbschnitt>& ziel) {
  const std::size_t n = zeile.size();
  std::int32_t art = zustand & 0xFF;
  // Nur Zustände dieser Sprache tragen mehr als 65 535 nie; fremde werden gekappt.
  std::int32_t tiefe =
      static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(zustand) >> 8, kMaxTiefe));
  std::size_t i = 0;
  bool gefunden = false;
  if (art == 1) {
    i = Lexerhilfe::BisEnde(zeile, 0, u"*/", gefunden);
    Lexerhilfe::Abschnitt(ziel, 0, i, CodeArt::Kommentar);
    if (!gefunden)
      return 1;
    art = 0;
  } else if (art == 2) {
    art = VorlageWeiter(zeile, i, ziel, tiefe);
    if (art == 2)
      return 2;
  } else if (art != 3) {
    art = 0;
  }
  if (art != 3)
    tiefe = 0;
  // The depth counts only inside a substitution: at depth 2 the state is 2 * 256 + 3 = 515, in
  // plain code it is 0.
  auto ende = [&] { return art == 3 ? tiefe * 256 + 3 : 0; };
  bool regex = true;
  auto zeichen = [&](std::size_t k) { return k < n ? zeile[k] : u'\0'; };
  while (i < n) {
    const char16_t ch = zeile[i];
    const char16_t c = zeichen(i + 1);
    if (Lexerhilfe::IstLeerraum(ch)) {
      ++i;
    } else if (ch == u'/' && c == u'/') {
      Lexerhilfe::Abschnitt(ziel, i, n, CodeArt::Kommentar);
      return ende();
    } else if (ch == u'/' && c == u'*') {
      const std::size_t e = Lexerhilfe::BisEnde(zeile, i + 2, u"*/", gefunden);
      Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Kommentar);
      if (!gefunden)
        return art == 3 ? ende() : 1;
      i = e;
    } else if (ch == u'`') {
      // The state describes a single template level, so a template nested in a substitution is
      // read as one plain string, and art and tiefe stay those of the outer one.
      if (art == 3) {
        const std::size_t e = Lexerhilfe::StringEnde(zeile, i + 1, u'`');
        Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Zeichenkette);
        i = e;
        regex = false;
      } else {
        Lexerhilfe::Abschnitt(ziel, i, i + 1, CodeArt::Zeichenkette);
        ++i;
        art = VorlageWeiter(zeile, i, ziel, tiefe);
        if (art == 2)
          return 2;
        regex = art == 3;
      }
    } else if (art == 3 && ch == u'{') {
      tiefe = std::min(tiefe + 1, kMaxTiefe);
      ++i;
      regex = true;
    } else if (art == 3 && ch == u'}') {
      if (tiefe > 0) {
        --tiefe;
        ++i;
        regex = true;
      } else {
        Lexerhilfe::Abschnitt(ziel, i, i + 1, CodeArt::Operator);
        ++i;
        art = VorlageWeiter(zeile, i, ziel, tiefe);
        if (art == 2)
          return 2;
        regex = art == 3;
      }
    } else if (ch == u'"' || ch == u'\'') {
      const std::size_t e = Lexerhilfe::StringEnde(zeile, i + 1, ch);
      Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Zeichenkette);
      i = e;
      // In a / b the name a has cleared the flag, so RegexEnde isn't asked and the slash reaches
      // the operator branch.
      regex = false;
    } else if (const Regex r = ch == u'/' && regex ? RegexEnde(zeile, i) : Regex{}; r.Gefunden) {
      Lexerhilfe::Abschnitt(ziel, i, r.Ende, CodeArt::Zeichenkette);
      i = r.Ende;
      regex = false;
    } else if (ch == u'@' && (Lexerhilfe::IstBuchstabe(c) || c == u'$' || c == u'_')) {
      const std::size_t e = Lexerhilfe::WortEnde(zeile, i + 1, u"$.");
      Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Typ);
      i = e;
      regex = false;
    } else if ((ch == u'.' && Lexerhilfe::IstAsciiZiffer(c)) || Lexerhilfe::IstAsciiZiffer(ch)) {
      const std::size_t e = Lexerhilfe::Zahl(zeile, i, u"n");
      Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Zahl);
      i = e;
      regex = false;
    } else if (Lexerhilfe::IstBuchstabe(ch) || ch == u'#' || ch == u'$' || ch == u'_') {
      const std::size_t e = Lexerhilfe::WortEnde(zeile, i + 1, u"$");
      const std::u16string_view wort = zeile.substr(i, e - i);
      CodeArt wortart = CodeArt::Bezeichner;
      regex = false;
      // Keywords go first, so if before a parenthesis doesn't become a function. After return a
      // slash may start an expression; after this, which isn't in VorRegex, it divides.
      if (schluessel_.contains(wort)) {
        wortart = CodeArt::Schluesselwort;
        regex = VorRegex().contains(wort);
      } else if (typen_.contains(wort)) {
        wortart = CodeArt::Typ;
      } else if (Lexerhilfe::VorKlammer(zeile, e)) {
        wortart = CodeArt::Funktion;
      }
      Lexerhilfe::Abschnitt(ziel, i, e, wortart);
      i = e;
    } else if (kOperatoren.find(ch) == std::u16string_view::npos) {
      ++i;
      regex = !(ch == u')' || ch == u']');
    } else {
      std::size_t e = i + 1;
      // Stops before a slash so that the main loop sees it: in x=/a/ the expression would
      // otherwise be swallowed by the operator.
      while (e < n && zeile[e] != u'/' && kOperatoren.find(zeile[e]) != std::u16string_view::npos)
        ++e;
      Lexerhilfe::Abschnitt(ziel, i, e, CodeArt::Operator);
      i = e;
      regex = true;
    }
  }
  return ende();
}

}  // namespace velmor::ui
