/*
 * Turns a set of rules supplied at run time into a line tokenizer. Baue validates the rules
 * through Pruefe, converts their texts to UTF-16 and only then hands out an object, so the
 * scanning code can rely on non-empty markers and existing lists. Zerlege resumes an open comment
 * or string from the state of the previous line, then tries comments, strings, numbers, words and
 * operators in that order at each position.
 */
#include "ui/controls/code/languages/RegelSprache.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {
std::string Meldung(std::string_view vorn, std::size_t zahl, std::string_view hinten) {
  return std::string(vorn) + std::to_string(zahl) + std::string(hinten);
}
bool NurLeerraum(std::u16string_view t) {
  return std::all_of(t.begin(), t.end(), [](char16_t c) { return Lexerhilfe::IstLeerraum(c); });
}
}  // namespace

// Length counts UTF-16 units. Blanks are refused because the scan steps over them before it tries
// a marker, so a marker that began with one could never open anything.
bool RegelSprache::Begrenzer(std::u16string_view text) noexcept {
  return !text.empty() && text.size() <= kMaxBegrenzer &&
         std::none_of(text.begin(), text.end(), [](char16_t c) { return Lexerhilfe::IstLeerraum(c); });
}

std::optional<std::string> RegelSprache::Pruefe(const CodeRegeln& r) {
  const std::u16string name = base::Utf8ZuUtf16(r.Name);
  if (name.empty() || NurLeerraum(name) || name.size() > kMaxName)
    return "Der Name fehlt oder ist länger als 64 Zeichen.";
  // Both word lists share one limit, and a missing list counts as empty. A missing list of string
  // kinds is rejected further down instead, because Baue walks it without a test.
  const std::size_t woerter =
      (r.Schluesselwoerter ? r.Schluesselwoerter->size() : 0) + (r.Typen ? r.Typen->size() : 0);
  if (woerter > kMaxWoerter)
    return Meldung("Mehr als ", kMaxWoerter, " Wörter.");
  for (const CodeWortliste& liste : {r.Schluesselwoerter, r.Typen})
    if (liste)
      for (const std::string& w : *liste) {
        // Measured after conversion, so the limit applies to UTF-16 units and not to UTF-8 bytes.
        const std::size_t n = base::Utf8ZuUtf16(w).size();
        if (n == 0 || n > kMaxWort)
          return "Ein Wort ist leer oder länger als 64 Zeichen.";
      }
  if (r.Zeilenkommentar && !Begrenzer(base::Utf8ZuUtf16(*r.Zeilenkommentar)))
    return Meldung("Der Zeilenkommentar muss 1 bis ", kMaxBegrenzer, " Zeichen haben.");
  if (r.Blockkommentar && (!Begrenzer(base::Utf8ZuUtf16(r.Blockkommentar->Anfang)) ||
                           !Begrenzer(base::Utf8ZuUtf16(r.Blockkommentar->Ende))))
    return Meldung("Der Blockkommentar braucht Anfang und Ende mit 1 bis ", kMaxBegrenzer, " Zeichen.");
  if (!r.Zeichenketten || r.Zeichenketten->size() > kMaxArten)
    return Meldung("Höchstens ", kMaxArten, " Arten von Zeichenketten.");
  for (const CodeZeichenkette& k : *r.Zeichenketten)
    if (!Begrenzer(base::Utf8ZuUtf16(k.Begrenzer)))
      return Meldung("Ein Begrenzer einer Zeichenkette muss 1 bis ", kMaxBegrenzer, " Zeichen haben.");
  return std::nullopt;
}

// Three outcomes: null rules throw, unfit rules give nullptr and a message, and good rules give
// the object and an empty message.
std::shared_ptr<RegelSprache> RegelSprache::Baue(const CodeRegeln* regeln,
                                                 std::optional<std::string>& meldung) {
  if (!regeln)
    throw base::ArgumentNullFehler("regeln");
  meldung = Pruefe(*regeln);
  if (meldung)
    return nullptr;
  std::shared_ptr<RegelSprache> s(new RegelSprache());
  s->name_ = regeln->Name;
  s->vergleich_ = regeln->GrossKleinEgal ? Textvergleich::OhneFall : Textvergleich::Ordinal;
  // Hash and equality are fixed when a set is built, so both sets are created anew with the chosen
  // comparison before any word goes in.
  s->schluessel_ = Wortmenge(16, WortHash{s->vergleich_}, WortGleich{s->vergleich_});
  s->typen_ = Wortmenge(16, WortHash{s->vergleich_}, WortGleich{s->vergleich_});
  if (regeln->Schluesselwoerter)
    for (const std::string& w : *regeln->Schluesselwoerter)
      s->schluessel_.insert(base::Utf8ZuUtf16(w));
  if (regeln->Typen)
    for (const std::string& w : *regeln->Typen)
      s->typen_.insert(base::Utf8ZuUtf16(w));
  if (regeln->Zeilenkommentar)
    s->zeilenkommentar_ = base::Utf8ZuUtf16(*regeln->Zeilenkommentar);
  if (regeln->Blockkommentar)
    s->block_.emplace(base::Utf8ZuUtf16(regeln->Blockkommentar->Anfang),
                      base::Utf8ZuUtf16(regeln->Blockkommentar->Ende));
  for (const CodeZeichenkette& k : *regeln->Zeichenketten)
    s->arten_.push_back({base::Utf8ZuUtf16(k.Begrenzer), k.MehrereZeilen});
  // Longer delimiters come first, so that three quotes are tried before one; otherwise a triple
  // quote would open as an empty string. The line state stores an index into this sorted order, so
  // the order must not change afterwards.
  std::stable_sort(s->arten_.begin(), s->arten_.end(),
                   [](const Art& a, const Art& b) { return a.Begrenzer.size() > b.Begrenzer.size(); });
  s->flucht_ = regeln->Fluchtzeichen;
  return s;
}

// Comment markers follow the case rule of the words: when case is ignored, "rem" also opens a
// comment declared as "REM".
bool RegelSprache::StartetMit(std::u16string_view rest, std::u16string_view marke) const noexcept {
  return rest.size() >= marke.size() && WortGleich{vergleich_}(rest.substr(0, marke.size()), marke);
}

std::size_t RegelSprache::KetteEnde(std::u16string_view zeile, std::size_t q, std::u16string_view begrenzer,
                                    bool& gefunden) const noexcept {
  gefunden = false;
  while (q < zeile.size()) {
    // The escape is tested before the delimiter, so an escaped delimiter does not close. Doubling
    // has no special meaning: 'a''b' becomes two adjoining strings, the first ending at 3.
    if (flucht_ && zeile[q] == *flucht_ && q + 1 < zeile.size()) {
      q += 2;
    } else if (zeile.substr(q).starts_with(begrenzer)) {
      gefunden = true;
      return q + begrenzer.size();
    } else {
      ++q;
    }
  }
  return zeile.size();
}

// Ein Blockkommentar ab von bis hinter sein Ende; 1, wenn er offen bleibt, sonst 0.
std::int32_t RegelSprache::Block(std::u16string_view zeile, std::size_t von, std::size_t& p,
                                 std::vector<CodeAbschnitt>& ziel) {
  bool gefunden = false;
  // The end is sought from von, but the section starts at the old p, so the opening marker is
  // coloured too. Callers must have checked that block_ is set.
  const std::size_t ende = Lexerhilfe::BisEnde(zeile, von, block_->second, gefunden, vergleich_);
  if (ende > p)
    ziel.push_back({static_cast<std::int32_t>(p), static_cast<std::int32_t>(ende - p), CodeArt::Kommentar});
  p = ende;
  return gefunden ? 0 : 1;
}

std::int32_t RegelSprache::Zerlege(std::u16string_view zeile, std::int32_t zustand,
                                   std::vector<CodeAbschnitt>& ziel) {
  std::size_t p = 0;
  const std::size_t n = zeile.size();
  auto span = [&](std::size_t von, std::size_t bis, CodeArt art) {
    if (bis > von)
      ziel.push_back({static_cast<std::int32_t>(von), static_cast<std::int32_t>(bis - von), art});
  };
  // A state that does not fit these rules, such as 1 without a block comment or an index beyond
  // the string kinds, is ignored and the line is read as if nothing were open.
  if (zustand == 1 && block_) {
    if (Block(zeile, 0, p, ziel) == 1)
      return 1;
  } else if (zustand >= 2 && static_cast<std::size_t>(zustand - 2) < arten_.size()) {
    bool gefunden = false;
    const std::size_t ende =
        KetteEnde(zeile, 0, arten_[static_cast<std::size_t>(zustand - 2)].Begrenzer, gefunden);
    span(0, ende, CodeArt::Zeichenkette);
    if (!gefunden)
      return zustand;
    p = ende;
  }
  while (p < n) {
    const char16_t c = zeile[p];
    const std::u16string_view rest = zeile.substr(p);
    if (Lexerhilfe::IstLeerraum(c)) {
      ++p;
      continue;
    }
    if (zeilenkommentar_ && StartetMit(rest, *zeilenkommentar_)) {
      span(p, n, CodeArt::Kommentar);
      return 0;
    }
    if (block_ && StartetMit(rest, block_->first)) {
      // The search starts behind the opening marker, so a marker that equals its own end does not
      // close at once.
      if (Block(zeile, p + block_->first.size(), p, ziel) == 1)
        return 1;
      continue;
    }
    bool kette = false;
    for (std::size_t i = 0; i < arten_.size(); ++i) {
      if (!rest.starts_with(arten_[i].Begrenzer))
        continue;
      bool gefunden = false;
      const std::size_t ende =
          KetteEnde(zeile, p + arten_[i].Begrenzer.size(), arten_[i].Begrenzer, gefunden);
      span(p, ende, CodeArt::Zeichenkette);
      // Only a multi-line kind carries its state over. Any other unclosed string is coloured to
      // the end of the line, and the next line starts afresh.
      if (!gefunden && arten_[i].MehrereZeilen)
        return static_cast<std::int32_t>(2 + i);
      p = ende;
      kette = true;
      break;
    }
    if (kette)
      continue;
    if (Lexerhilfe::IstAsciiZiffer(c)) {
      const std::size_t ende = Lexerhilfe::Zahl(zeile, p, {});
      span(p, ende, CodeArt::Zahl);
      // The maximum guarantees at least one step, so the loop cannot stall.
      p = std::max(ende, p + 1);
      continue;
    }
    if (Lexerhilfe::IstBuchstabe(c) || c == u'_') {
      const std::size_t ende = Lexerhilfe::WortEnde(zeile, p, {});
      const std::u16string_view wort = zeile.substr(p, ende - p);
      CodeArt art = CodeArt::Bezeichner;
      // Keywords win over types, and both win over the bracket test, so a keyword such as "if"
      // before "(" is not shown as a function call.
      if (schluessel_.contains(wort))
        art = CodeArt::Schluesselwort;
      else if (typen_.contains(wort))
        art = CodeArt::Typ;
      else if (Lexerhilfe::VorKlammer(zeile, ende))
        art = CodeArt::Funktion;
      span(p, ende, art);
      p = ende;
      continue;
    }
    // Each operator unit gets its own section; brackets and other signs outside this list are
    // passed over without one.
    if (std::u16string_view(u"+-*/%=<>!&|^~?:.,;").find(c) != std::u16string_view::npos)
      span(p, p + 1, CodeArt::Operator);
    ++p;
  }
  return 0;
}

}  // namespace velmor::ui
