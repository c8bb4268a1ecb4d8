/*
 * Reads CSS text into an immutable stylesheet of rules, keyframes, starting styles, unreadable
 * selectors and undecided media queries. Text is first cut to the length limit and stripped of
 * comments; then Lauf moves one position through it, entering matching media and starting-style
 * blocks and stepping over at-rules it does not handle. Selectors are split into compounds, and
 * bodies into declarations, by static helpers that keep no state. Parse and ParseEinfach share
 * this path and differ only in whether brace positions and block ends are indexed.
 */
#include "documents/CssParser.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "base/Utf.h"
#include "documents/CssKeyframesParser.h"
#include "documents/CssMediaQuery.h"
#include "documents/CssText.h"

namespace velmor::documents {

using csstext::BeginntMitOhneFall;
using csstext::IstLeer;
using csstext::Trimme;

namespace {

constexpr std::size_t kNichts = std::string_view::npos;

std::string_view Schneide(std::string_view text, const CssLimits& grenzen) {
  // A negative limit counts as 0; converted directly to size_t it would become a huge number and
  // lift the limit.
  const std::size_t max = std::size_t(std::max(grenzen.MaxTextLength, 0));
  // Ein UTF-8-Text hat nie mehr UTF-16-Einheiten als Bytes.
  return text.size() <= max ? text : base::SchneideUtf16(text, max);
}

std::optional<int> LiesGanzzahl(std::string_view t) {
  if (t.empty())
    return std::nullopt;
  bool minus = false;
  if (t[0] == '+' || t[0] == '-') {
    minus = t[0] == '-';
    t.remove_prefix(1);
  }
  // A digit must follow the optional sign. from_chars accepts a minus itself, so "+-5" would
  // otherwise pass as a number.
  if (t.empty() || t[0] < '0' || t[0] > '9')
    return std::nullopt;
  // The wider type holds 2147483648 before the sign is applied, so the smallest int can be read.
  // Larger values fail in from_chars or in the range check below.
  long long wert = 0;
  const auto [ende, fehler] = std::from_chars(t.data(), t.data() + t.size(), wert);
  if (fehler != std::errc() || ende != t.data() + t.size())
    return std::nullopt;
  if (minus)
    wert = -wert;
  if (wert < std::numeric_limits<int>::min() || wert > std::numeric_limits<int>::max())
    return std::nullopt;
  return int(wert);
}

// Liest einen Namen ab i (erstes Zeichen wie ein Namensanfang); leer, wenn dort keiner beginnt.
std::string_view LiesName(std::string_view t, std::size_t& i) {
  const std::size_t anfang = i;
  if (i >= t.size() || !CssParser::IsNameStartCharacter(t[i]))
    return {};
  ++i;
  while (i < t.size() && CssParser::IsNameCharacter(t[i]))
    ++i;
  return t.substr(anfang, i - anfang);
}

// Unlike LiesName, this puts no stricter condition on the first character. TryParseCompound uses
// it for what follows '#' and '.'.
std::string_view LiesNamenszeichen(std::string_view t, std::size_t& i) {
  const std::size_t anfang = i;
  while (i < t.size() && CssParser::IsNameCharacter(t[i]))
    ++i;
  return t.substr(anfang, i - anfang);
}

struct Verbindungstext {
  std::string_view Text;
  CssCombinator Combinator;
};

// Splits a selector into compounds, each stored with the combinator on its left: "a > b c" gives a
// with None, b with Child and c with Descendant. Returns nothing for unbalanced brackets,
// misplaced combinators or empty text.
std::optional<std::vector<Verbindungstext>> TryTokenizeSelector(std::string_view t) {
  std::vector<Verbindungstext> teile;
  int tiefe = 0;
  std::size_t anfang = kNichts;
  CssCombinator verbindung = CssCombinator::None, neue = CssCombinator::None;
  bool ausdruecklich = false;
  const auto beende = [&](std::size_t i) {
    if (anfang != kNichts) {
      teile.push_back({t.substr(anfang, i - anfang), neue});
      anfang = kNichts;
    }
  };
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    // Inside brackets, spaces and combinator signs belong to the compound, so ":nth-child(2n + 1)"
    // stays in one piece.
    if (tiefe > 0) {
      if (c == '(' || c == '[')
        ++tiefe;
      else if (c == ')' || c == ']')
        --tiefe;
      continue;
    }
    if (c == ')' || c == ']')
      return std::nullopt;
    // Only a space that ends a compound means Descendant. The space after '>' finds no open
    // compound and so leaves Child in place, while a '>' after a space overwrites Descendant.
    if (IstLeer(c)) {
      if (anfang != kNichts) {
        beende(i);
        verbindung = CssCombinator::Descendant;
      }
      continue;
    }
    if (c == '>' || c == '+' || c == '~') {
      beende(i);
      // Rejects a combinator with nothing before it, as in "> a", and two in a row, as in "a > +
      // b".
      if (teile.empty() || ausdruecklich)
        return std::nullopt;
      verbindung = c == '>'   ? CssCombinator::Child
                   : c == '+' ? CssCombinator::AdjacentSibling
                              : CssCombinator::GeneralSibling;
      ausdruecklich = true;
      continue;
    }
    if (anfang == kNichts) {
      anfang = i;
      neue = teile.empty() ? CssCombinator::None : verbindung;
      ausdruecklich = false;
    }
    if (c == '(' || c == '[')
      ++tiefe;
  }
  if (tiefe != 0)
    return std::nullopt;
  beende(t.size());
  // A combinator still waiting for its right side, as in "a >", makes the selector invalid.
  if (ausdruecklich || teile.empty())
    return std::nullopt;
  return teile;
}

// Die Stelle des Anführungszeichens, das das bei i öffnende schliesst (ein Backslash darin
// überspringt das nächste Zeichen), oder das Ende des Texts.
std::size_t QuoteEnde(std::string_view t, std::size_t i) {
  const char quote = t[i];
  for (++i; i < t.size(); ++i) {
    if (t[i] == '\\')
      ++i;
    else if (t[i] == quote)
      return i;
  }
  return t.size();
}

// Sucht ab start, mit Tiefe 1, das '}', das die Tiefe auf 0 bringt, ausserhalb von Anführungszeichen
// (darin überspringt ein Backslash das nächste Zeichen); sonst text.size(). auf und zu hören jedes
// gezählte '{' und '}'.
template <class Auf, class Zu>
std::size_t ScanneBlock(std::string_view t, std::size_t start, Auf&& auf, Zu&& zu) {
  int tiefe = 1;
  for (std::size_t i = start; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"' || c == '\'') {
      // For an unclosed quote this is t.size(), so the scan ends and the block counts as unclosed.
      i = QuoteEnde(t, i);
    } else if (c == '{') {
      ++tiefe;
      auf(i);
    } else if (c == '}') {
      // The callback runs before the depth drops, so it also hears the brace that closes the
      // outermost block. Blockende needs that to record the end of the block it was asked about.
      zu(i);
      if (--tiefe == 0)
        return i;
    }
  }
  return t.size();
}

}  // namespace

std::string CssParser::StripComments(std::string_view t) {
  if (t.find("/*") == kNichts)
    return std::string(t);
  std::string aus;
  aus.reserve(t.size());
  char quote = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (quote) {
      aus += c;
      // The escaped character is copied together with its backslash, so an escaped quote does not
      // end the string.
      if (c == '\\' && i + 1 < t.size())
        aus += t[++i];
      else if (c == quote)
        quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
      aus += c;
    } else if (c == '/' && i + 1 < t.size() && t[i + 1] == '*') {
      const std::size_t ende = t.find("*/", i + 2);
      if (ende == kNichts)
        break;
      aus += ' ';
      i = ende + 1;
    } else {
      aus += c;
    }
  }
  return aus;
}

// start must lie just behind the opening brace. The result is the position of the closing brace,
// or t.size() if there is none, so callers that step past it limit the sum to the text length.
std::size_t CssParser::FindBlockEnd(std::string_view t, std::size_t start) {
  return ScanneBlock(
      t, start, [](std::size_t) {}, [](std::size_t) {});
}

// Separators inside quotes or parentheses do not split: "a:url(x;y);b:c" at ';' gives two pieces.
// There is at least one piece, and pieces may be empty, so callers skip those themselves.
std::vector<std::string_view> CssParser::SplitTopLevel(std::string_view t, char trenner) {
  std::vector<std::string_view> teile;
  std::size_t anfang = 0;
  int tiefe = 0;
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"' || c == '\'') {
      i = QuoteEnde(t, i);
    } else if (c == '(') {
      ++tiefe;
    } else if (c == ')') {
      // A stray ')' must not push the depth below zero, or later separators would no longer be
      // seen at depth 0.
      tiefe = std::max(tiefe - 1, 0);
    } else if (c == trenner && tiefe == 0) {
      teile.push_back(t.substr(anfang, i - anfang));
      anfang = i + 1;
    }
  }
  teile.push_back(t.substr(std::min(anfang, t.size())));
  return teile;
}

// Whichever comes first decides: a ';' ends a rule without a block, a '{' means the block is
// skipped along with everything nested in it.
std::size_t CssParser::SkipAtRule(std::string_view t, std::size_t pos) {
  const std::size_t stelle = t.find_first_of(";{", pos);
  if (stelle == kNichts)
    return t.size();
  if (t[stelle] == ';')
    return stelle + 1;
  return std::min(FindBlockEnd(t, stelle + 1) + 1, t.size());
}

std::vector<CssDeclaration> CssParser::ParseDeclarations(std::string_view body, const CssLimits& grenzen) {
  std::vector<CssDeclaration> liste;
  for (std::string_view stueck : SplitTopLevel(body, ';')) {
    // Counts accepted declarations only; malformed pieces are dropped without using up the limit.
    if (liste.size() >= std::size_t(std::max(grenzen.MaxDeclarations, 0)))
      break;
    stueck = Trimme(stueck);
    // The first colon separates name and value, so further colons, as in "url(a:b)", remain part
    // of the value.
    const std::size_t doppelpunkt = stueck.find(':');
    if (stueck.empty() || doppelpunkt == kNichts || doppelpunkt == 0)
      continue;
    const std::string_view name = Trimme(stueck.substr(0, doppelpunkt));
    std::string_view wert = Trimme(stueck.substr(doppelpunkt + 1));
    if (name.empty() || wert.empty())
      continue;
    bool wichtig = false;
    const std::size_t ausruf = wert.rfind('!');
    // The flag is recognised after the last '!', with optional space and in any case: "red !
    // Important" becomes "red" with the flag set. Any other text after '!' stays in the value.
    if (ausruf != kNichts && base::GleichOhneAsciiFall(Trimme(wert.substr(ausruf + 1)), "important")) {
      wert = Trimme(wert.substr(0, ausruf));
      if (wert.empty())
        continue;
      wichtig = true;
    }
    liste.push_back({base::KleinAscii(name), std::string(wert), wichtig});
  }
  return liste;
}

// Cuts each "@starting-style { … }" out of the body and returns its declarations. The body is
// changed in place, so this must run before ParseDeclarations reads the remaining text.
std::vector<std::vector<CssDeclaration>> CssParser::ExtractNestedStartingStyleBlocks(
    std::string& body, const CssLimits& grenzen) {
  constexpr std::string_view kWort = "@starting-style";
  std::vector<std::vector<CssDeclaration>> bloecke;
  const std::size_t letzteKlammer = body.rfind('{');
  if (letzteKlammer == kNichts)
    return bloecke;
  // Der Rest wird stückweise zusammengesetzt statt mehrfach geschnitten, damit viele Blöcke in
  // einem Rumpf nicht jedes Mal den ganzen Rest verschieben.
  std::string rest;
  std::size_t kopiertBis = 0, suche = 0;
  bool geschnitten = false;
  for (;;) {
    std::size_t j = body.find('@', suche);
    while (j != kNichts && !BeginntMitOhneFall(body, j, kWort))
      j = body.find('@', j + 1);
    if (j == kNichts)
      break;
    std::size_t m = j + kWort.size();
    // Behind the last '{' no further block can open, so the search need not go to the end of the
    // body.
    if (m > letzteKlammer)
      break;
    while (m < body.size() && IstLeer(body[m]))
      ++m;
    // Without a brace the word is no block: it stays in the body, and the search resumes behind
    // it.
    if (m >= body.size() || body[m] != '{') {
      suche = j + kWort.size();
      continue;
    }
    const std::size_t ende = FindBlockEnd(body, m + 1);
    auto deklarationen = ParseDeclarations(std::string_view(body).substr(m + 1, ende - m - 1), grenzen);
    // A block without usable declarations is still removed from the body but leaves no entry in
    // the result.
    if (!deklarationen.empty())
      bloecke.push_back(std::move(deklarationen));
    rest.append(body, kopiertBis, j - kopiertBis);
    kopiertBis = suche = std::min(ende + 1, body.size());
    geschnitten = true;
  }
  if (geschnitten) {
    rest.append(body, kopiertBis);
    // The body is replaced only here, because the positions used in the loop refer to its old
    // content.
    body = std::move(rest);
  }
  return bloecke;
}

bool CssParser::IsAttributeName(std::string_view t) noexcept {
  if (t.empty() || !IsNameStartCharacter(t[0]))
    return false;
  for (char c : t.substr(1))
    if (!IsNameCharacter(c))
      return false;
  return true;
}

// Reads the text between '[' and ']'. Without an operator only the name is set; "lang|=en" gives
// the name "lang", DashMatch and the value "en". The name is lowercased, the value keeps its case.
std::optional<CssAttributeSelector> CssParser::TryParseAttribute(std::string_view t) {
  t = Trimme(t);
  if (t.empty())
    return std::nullopt;
  CssAttributeSelector a;
  std::size_t op = kNichts, laenge = 0;
  for (std::size_t i = 0; i < t.size() && op == kNichts; ++i) {
    if (t[i] == '=') {
      op = i, laenge = 1, a.Operator = CssAttributeMatch::Equals;
    } else if (i + 1 < t.size() && t[i + 1] == '=') {
      const std::string_view zeichen = "^$*~|";
      const std::size_t k = zeichen.find(t[i]);
      if (k != kNichts) {
        // The order must match the characters in zeichen, since the position found there is the
        // index here.
        static constexpr CssAttributeMatch kArten[] = {
            CssAttributeMatch::Prefix, CssAttributeMatch::Suffix, CssAttributeMatch::Contains,
            CssAttributeMatch::Includes, CssAttributeMatch::DashMatch};
        op = i, laenge = 2, a.Operator = kArten[k];
      }
    }
  }
  if (op == kNichts) {
    a.Name = base::KleinAscii(t);
  } else {
    a.Name = base::KleinAscii(Trimme(t.substr(0, op)));
    std::string_view wert = Trimme(t.substr(op + laenge));
    // The length check keeps a single quote character from counting as both the opening and the
    // closing one.
    if (wert.size() >= 2 && (wert.front() == '"' || wert.front() == '\'') && wert.back() == wert.front())
      wert = wert.substr(1, wert.size() - 2);
    a.Value = std::string(wert);
  }
  if (!IsAttributeName(a.Name))
    return std::nullopt;
  return a;
}

// Reads "An+B" into step and offset: "2n + 1" gives 2 and 1, "-n+3" gives -1 and 3, "5" gives 0
// and 5. Spaces go first because LiesGanzzahl accepts none.
std::optional<CssNthChild> CssParser::TryParseNthChild(std::string_view text, bool fromEnd) {
  std::string t;
  for (char c : Trimme(text))
    if (c != ' ')
      t += base::KleinAscii(c);
  if (t.empty())
    return std::nullopt;
  if (t == "odd")
    return CssNthChild{2, 1, fromEnd};
  // The keyword has to be checked before the search for 'n', which would otherwise take "even" for
  // a formula with the coefficient "eve".
  if (t == "even")
    return CssNthChild{2, 0, fromEnd};
  const std::size_t n = t.find('n');
  if (n == kNichts) {
    const auto b = LiesGanzzahl(t);
    if (!b)
      return std::nullopt;
    return CssNthChild{0, *b, fromEnd};
  }
  const std::string_view vor = std::string_view(t).substr(0, n), nach = std::string_view(t).substr(n + 1);
  // A missing coefficient means 1 and a lone minus means -1; a missing offset means 0.
  std::optional<int> a = vor.empty() || vor == "+" ? 1 : vor == "-" ? -1 : LiesGanzzahl(vor);
  std::optional<int> b = nach.empty() ? 0 : LiesGanzzahl(nach);
  if (!a || !b)
    return std::nullopt;
  return CssNthChild{*a, *b, fromEnd};
}

// Reads one compound from left to right into z. On failure z may be partly filled, so the caller
// has to discard it.
bool CssParser::TryParseCompound(std::string_view t, CssCompoundSelector& z) {
  bool etwas = false, typ = false, stern = false, namensraum = false, anderes = false;
  std::size_t i = 0;
  while (i < t.size()) {
    // Nothing may follow a pseudo-element, so "a::before.b" is rejected.
    if (z.PseudoElement != CssPseudoElement::None)
      return false;
    const char c = t[i];
    if (IsNameStartCharacter(c)) {
      if (etwas)
        return false;
      z.Tag = std::string(LiesName(t, i));
      typ = etwas = true;
    } else if (c == '*') {
      if (etwas)
        return false;
      stern = etwas = true;
      ++i;
    } else if (c == '|') {
      // A namespace bar may occur once and only before any id, class, attribute or pseudo part.
      // The prefix is not kept: "svg|rect" first sets the tag to "svg", then replaces it with
      // "rect", and "svg|*" clears it.
      if (anderes || namensraum)
        return false;
      ++i;
      if (i < t.size() && t[i] == '*') {
        z.Tag.reset();
        ++i;
      } else {
        const std::string_view name = LiesName(t, i);
        if (name.empty())
          return false;
        z.Tag = std::string(name);
      }
      namensraum = etwas = true;
    } else if (c == '#' || c == '.') {
      ++i;
      const std::string_view name = LiesNamenszeichen(t, i);
      if (name.empty())
        return false;
      if (c == '#') {
        if (z.Id)
          return false;
        z.Id = std::string(name);
      } else {
        z.Classes.emplace_back(name);
      }
      anderes = etwas = true;
    } else if (c == '[') {
      const std::size_t zu = t.find(']', i + 1);
      if (zu == kNichts)
        return false;
      auto a = TryParseAttribute(t.substr(i + 1, zu - i - 1));
      if (!a)
        return false;
      z.Attributes.push_back(std::move(*a));
      i = zu + 1;
      anderes = etwas = true;
    } else if (c == ':') {
      const bool doppelt = i + 1 < t.size() && t[i + 1] == ':';
      i += doppelt ? 2 : 1;
      const std::string name = base::KleinAscii(LiesName(t, i));
      // Both pseudo-elements are accepted with one colon or two; every other name after a double
      // colon is rejected.
      if (name == "before" || name == "after") {
        z.PseudoElement = name == "before" ? CssPseudoElement::Before : CssPseudoElement::After;
      } else if (doppelt) {
        return false;
      } else if (name == "first-child" || name == "only-child") {
        // Stored as step 0 and offset 1, the first position from the start. "only-child" adds the
        // same condition counted from the end.
        z.NthChildren.push_back({0, 1, false});
        if (name == "only-child")
          z.NthChildren.push_back({0, 1, true});
      } else if (name == "last-child") {
        z.NthChildren.push_back({0, 1, true});
      } else if (name == "nth-child" || name == "nth-last-child") {
        const std::size_t zu = t.find(')', i);
        if (i >= t.size() || t[i] != '(' || zu == kNichts)
          return false;
        auto n = TryParseNthChild(t.substr(i + 1, zu - i - 1), name == "nth-last-child");
        if (!n)
          return false;
        z.NthChildren.push_back(*n);
        i = zu + 1;
      } else {
        return false;
      }
      anderes = etwas = true;
    } else {
      return false;
    }
  }
  (void)typ;
  (void)stern;
  return etwas;
}

// Returns null as soon as one part cannot be read. Too many compounds also reject the selector,
// since a shortened one would select different elements.
std::shared_ptr<const CssSelector> CssParser::TryParseSelector(std::string_view text,
                                                               const CssLimits& grenzen) {
  const auto teile = TryTokenizeSelector(text);
  if (!teile)
    return nullptr;
  std::vector<CssCompoundSelector> verbindungen;
  for (const auto& teil : *teile) {
    if (verbindungen.size() >= std::size_t(std::max(grenzen.MaxCompounds, 0)))
      return nullptr;
    // A pseudo-element is allowed in the last compound only, so "a::before b" fails.
    if (!verbindungen.empty() && verbindungen.back().PseudoElement != CssPseudoElement::None)
      return nullptr;
    CssCompoundSelector c;
    if (!TryParseCompound(teil.Text, c))
      return nullptr;
    c.Combinator = teil.Combinator;
    verbindungen.push_back(std::move(c));
  }
  return std::make_shared<const CssSelector>(std::move(verbindungen));
}

std::vector<CssDeclaration> CssParser::ParseInlineDeclarations(std::string_view text,
                                                               const CssLimits& grenzen) {
  // The stripped text is a temporary that lives until ParseDeclarations has returned.
  return ParseDeclarations(StripComments(Schneide(text, grenzen)), grenzen);
}

// Ein Durchgang der Anweisungsschleife über einem Text ohne Kommentare.
class CssParser::Lauf {
 public:
  Lauf(std::string text, const CssLimits& grenzen, std::optional<std::string_view> medium,
       std::optional<double> breite, bool schnell)
      : text_(std::move(text)),
        t_(text_),
        grenzen_(grenzen),
        medium_(medium),
        breite_(breite),
        schnell_(schnell) {
    // Braces inside quotes are indexed too, just as a plain search would find them, so both modes
    // see the same next brace.
    if (schnell_)
      for (std::size_t i = t_.find('{'); i != kNichts; i = t_.find('{', i + 1))
        klammern_.push_back(i);
  }

  // Runs the main loop and builds the result. The lists are moved out at the end, so one object is
  // good for a single call.
  std::shared_ptr<const CssStylesheet> Lies() {
    const std::size_t max = std::size_t(std::max(grenzen_.MaxRules, 0));
    while (pos_ < t_.size() && regeln_.size() < max && start_.size() < max) {
      UeberspringeLeer();
      SchliesseErreichte(medienEnden_);
      SchliesseErreichte(startEnden_);
      if (pos_ >= t_.size())
        break;
      if (t_[pos_] == '@') {
        // Each of these readers either moves pos_ forward and returns true, or returns false with
        // pos_ untouched, so the next one can try the same place. Without a medium, "@media"
        // blocks are skipped like other unhandled at-rules.
        if (!LiesKeyframes() && !BetrittStartstil() && !(medium_ && BetrittMedien()))
          pos_ = SkipAtRuleMitIndex(pos_);
        continue;
      }
      if (!LiesStilregel())
        break;
    }
    if (regeln_.empty() && start_.empty() && unbekannt_.empty() && ungeklaert_.empty() && keyframes_.empty())
      return CssStylesheet::Empty();
    return std::make_shared<const CssStylesheet>(std::move(regeln_), std::move(unbekannt_),
                                                 std::move(ungeklaert_), std::move(keyframes_),
                                                 std::move(start_));
  }

 private:
  void UeberspringeLeer() {
    while (pos_ < t_.size() && IstLeer(t_[pos_]))
      ++pos_;
  }

  void SchliesseErreichte(std::vector<std::size_t>& enden) {
    while (!enden.empty() && pos_ >= enden.back()) {
      // pos_ may already lie beyond this end, and the maximum keeps it from moving backwards. The
      // innermost end is at the back, so the loop can close several blocks in a row.
      pos_ = std::max(pos_, enden.back() + 1);
      enden.pop_back();
      UeberspringeLeer();
    }
  }

  // Das nächste '{' ab von, oder kNichts.
  std::size_t NaechsteKlammer(std::size_t von) const {
    if (!schnell_)
      return t_.find('{', von);
    // The index was filled from left to right and is therefore sorted, which the binary search
    // relies on.
    const auto it = std::lower_bound(klammern_.begin(), klammern_.end(), von);
    return it == klammern_.end() ? kNichts : *it;
  }

  // Wie FindBlockEnd für einen Block, dessen '{' bei start − 1 steht. Eine Suche, die bei einem
  // '{' ausserhalb von Anführungszeichen vorbeikam, war dort im selben Zustand wie eine Suche,
  // die dort beginnt; also gilt ihr Ergebnis für dieses '{'. So kosten verschachtelte Blöcke
  // nicht je eine Suche bis zum Ende.
  std::size_t Blockende(std::size_t start) {
    if (!schnell_)
      return FindBlockEnd(t_, start);
    if (const auto it = enden_.find(start - 1); it != enden_.end())
      return it->second;
    // The stack holds the open braces, as many as the current depth. In "a{b{}}" with start 2 it
    // begins with 1 and then takes 3; the braces at 4 and 5 record 3 → 4 and 1 → 5.
    std::vector<std::size_t> offen{start - 1};
    const std::size_t ergebnis = ScanneBlock(
        t_, start, [&](std::size_t i) { offen.push_back(i); },
        [&](std::size_t i) {
          enden_.try_emplace(offen.back(), i);
          offen.pop_back();
        });
    // Blocks left open end with the text, the same answer FindBlockEnd gives.
    for (std::size_t o : offen)
      enden_.try_emplace(o, t_.size());
    return ergebnis;
  }

  std::size_t SkipAtRuleMitIndex(std::size_t pos) {
    const std::size_t klammer = NaechsteKlammer(pos);
    // The search for ';' stops at the next '{', so a rule with a block does not cause a scan
    // through the rest of the text.
    const std::size_t semikolon = t_.substr(0, klammer == kNichts ? t_.size() : klammer).find(';', pos);
    if (semikolon != kNichts)
      return semikolon + 1;
    if (klammer == kNichts)
      return t_.size();
    return std::min(Blockende(klammer + 1) + 1, t_.size());
  }

  bool LiesKeyframes() {
    static constexpr std::string_view kPraefixe[] = {"@keyframes", "@-webkit-keyframes", "@-moz-keyframes",
                                                     "@-o-keyframes"};
    for (std::string_view p : kPraefixe) {
      if (!BeginntMitOhneFall(t_, pos_, p))
        continue;
      const std::size_t nach = pos_ + p.size();
      // Requires a space or quote after the word, so that a longer name such as "@keyframes-x" is
      // not taken for it.
      if (nach >= t_.size() || !(IstLeer(t_[nach]) || t_[nach] == '"' || t_[nach] == '\''))
        return false;
      const std::size_t klammer = NaechsteKlammer(nach);
      if (klammer == kNichts)
        return false;
      std::string_view name = Trimme(t_.substr(nach, klammer - nach));
      while (!name.empty() && (name.front() == '"' || name.front() == '\''))
        name.remove_prefix(1);
      while (!name.empty() && (name.back() == '"' || name.back() == '\''))
        name.remove_suffix(1);
      name = Trimme(name);
      // A name that is empty or contains a space is refused; the main loop then skips the whole
      // rule.
      if (name.empty() || std::find_if(name.begin(), name.end(), IstLeer) != name.end())
        return false;
      const std::size_t ende = Blockende(klammer + 1);
      auto bilder = CssKeyframesParser::ParseBody(
          t_.substr(klammer + 1, ende - klammer - 1),
          [this](std::string_view b) { return ParseDeclarations(b, grenzen_); });
      // A later rule with the same name replaces the earlier one. Names are compared with their
      // case.
      keyframes_.insert_or_assign(std::string(name), CssKeyframesRule{std::string(name), std::move(bilder)});
      pos_ = std::min(ende + 1, t_.size());
      return true;
    }
    return false;
  }

  bool BetrittStartstil() {
    constexpr std::string_view kWort = "@starting-style";
    if (!BeginntMitOhneFall(t_, pos_, kWort))
      return false;
    std::size_t m = pos_ + kWort.size();
    while (m < t_.size() && IstLeer(t_[m]))
      ++m;
    if (m >= t_.size() || t_[m] != '{')
      return false;
    // Only the end is noted; the main loop reads the contents. While this stack is not empty,
    // LiesStilregel puts its rules into start_ instead of regeln_.
    startEnden_.push_back(Blockende(m + 1));
    pos_ = m + 1;
    return true;
  }

  // Steps into the block if the query matches and past it otherwise, noting the text of undecided
  // queries. medium_ must hold a value, which Lies checks before the call.
  bool BetrittMedien() {
    constexpr std::string_view kWort = "@media";
    if (!BeginntMitOhneFall(t_, pos_, kWort))
      return false;
    const std::size_t klammer = NaechsteKlammer(pos_ + kWort.size());
    if (klammer == kNichts)
      return false;
    const std::string_view abfrage = Trimme(t_.substr(pos_ + kWort.size(), klammer - pos_ - kWort.size()));
    const std::size_t ende = Blockende(klammer + 1);
    switch (CssMediaQuery::Evaluate(abfrage, *medium_, breite_)) {
      case CssMediaResult::Matches:
        medienEnden_.push_back(ende);
        pos_ = klammer + 1;
        return true;
      case CssMediaResult::Indeterminate:
        ungeklaert_.emplace_back(abfrage);
        break;
      case CssMediaResult::NoMatch:
        break;
    }
    pos_ = std::min(ende + 1, t_.size());
    return true;
  }

  // Falsch, wenn kein '{' mehr kommt: dann endet das Lesen.
  bool LiesStilregel() {
    const std::size_t klammer = NaechsteKlammer(pos_);
    if (klammer == kNichts)
      return false;
    const std::string_view vorspann = t_.substr(pos_, klammer - pos_);
    const std::size_t ende = Blockende(klammer + 1);
    // The body is copied because starting-style blocks are cut out of it, while the positions in
    // t_ have to stay valid.
    std::string rumpf(t_.substr(klammer + 1, ende - klammer - 1));
    // The position moves on before the body is examined, so the early returns below also leave the
    // rule behind.
    pos_ = std::min(ende + 1, t_.size());
    auto verschachtelt = ExtractNestedStartingStyleBlocks(rumpf, grenzen_);
    auto deklarationen = ParseDeclarations(rumpf, grenzen_);
    if (deklarationen.empty() && verschachtelt.empty())
      return true;
    // All selectors of the rule share this list: "a, b { … }" gives two entries pointing to the
    // same declarations.
    const auto liste = std::make_shared<const std::vector<CssDeclaration>>(std::move(deklarationen));
    std::vector<CssDeclarationList> bloecke;
    for (auto& b : verschachtelt)
      bloecke.push_back(std::make_shared<const std::vector<CssDeclaration>>(std::move(b)));
    const bool imStartstil = !startEnden_.empty();
    for (std::string_view stueck : SplitTopLevel(vorspann, ',')) {
      stueck = Trimme(stueck);
      if (stueck.empty())
        continue;
      // Checked per selector, since one long selector list could otherwise exceed the rule limit.
      if (Voll())
        return false;
      auto selektor = TryParseSelector(stueck, grenzen_);
      if (!selektor) {
        unbekannt_.emplace_back(stueck);
        continue;
      }
      if (imStartstil) {
        if (!liste->empty())
          start_.push_back({selektor, liste, int(start_.size())});
        continue;
      }
      // The number is the entry's index in its own list, so regeln_ and start_ count separately
      // and in source order.
      if (!liste->empty())
        regeln_.push_back({selektor, liste, int(regeln_.size())});
      for (const auto& b : bloecke) {
        if (Voll())
          return false;
        start_.push_back({selektor, b, int(start_.size())});
      }
    }
    return true;
  }

  // One full list is enough to stop, even if the other still has room.
  bool Voll() const {
    const std::size_t max = std::size_t(std::max(grenzen_.MaxRules, 0));
    return regeln_.size() >= max || start_.size() >= max;
  }

  std::string text_;
  // A view into text_, which must be declared first so that it is initialised first. A copied or
  // moved object would still point into the old text.
  std::string_view t_;
  // Held by reference, so the limits have to outlive the object; the two entry points use it
  // within one expression.
  const CssLimits& grenzen_;
  std::optional<std::string_view> medium_;
  std::optional<double> breite_;
  bool schnell_;
  std::size_t pos_ = 0;
  std::vector<std::size_t> klammern_;
  // Maps the position of a '{' to that of its '}' or to the text length. Filled and read only when
  // schnell_ is set.
  std::unordered_map<std::size_t, std::size_t> enden_;
  std::vector<std::size_t> medienEnden_, startEnden_;
  std::vector<CssRule> regeln_, start_;
  std::vector<std::string> unbekannt_, ungeklaert_;
  std::map<std::string, CssKeyframesRule> keyframes_;
};

std::shared_ptr<const CssStylesheet> CssParser::Parse(std::string_view css, const CssLimits& grenzen,
                                                      std::optional<std::string_view> medium,
                                                      std::optional<double> breite) {
  // Cutting comes before stripping, so comments count towards the length limit.
  return Lauf(StripComments(Schneide(css, grenzen)), grenzen, medium, breite, true).Lies();
}

// Takes the same steps as Parse but searches the text anew for each brace and block end, which
// costs more with deep nesting.
std::shared_ptr<const CssStylesheet> CssParser::ParseEinfach(std::string_view css, const CssLimits& grenzen,
                                                             std::optional<std::string_view> medium,
                                                             std::optional<double> breite) {
  return Lauf(StripComments(Schneide(css, grenzen)), grenzen, medium, breite, false).Lies();
}

}  // namespace velmor::documents
