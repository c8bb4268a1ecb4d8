// Suchen und Ersetzen des Editors: schlichte Suche nach UTF-16-Einheiten (genau oder ohne Gross- und
// Kleinschreibung je Einheit), reguläre Ausdrücke über Pcre2Muster auf der UTF-8-Form des Texts mit
// Stellen, die auf UTF-16 zurückgerechnet werden, die Treffer einer Zeile für die Ansicht, die
// Trefferzeilen der Übersichtsleiste und der Zählerstand der Suchleiste.
//
// Die Schrittgrenzen von Pcre2Muster stehen für eine Zeitgrenze je Versuch: wer sie überschreitet,
// beendet diese Suche ohne Treffer, statt den Editor hängen zu lassen.

#include <algorithm>
#include <array>
#include <ostream>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeSuchleiste.h"
#include "ui/core/Standardtexte.h"

namespace velmor::ui {

namespace {
// Declared ahead of its definition further down, because CodeSuchtext::Grossform already needs the
// table.
const std::array<char16_t, 65536>& Grossformen();
}  // namespace

// Die UTF-8-Form eines UTF-16-Texts mit Stützstellen (UTF-16-Stelle, Byte-Stelle) etwa alle 256
// Einheiten, so dass jede Umrechnung höchstens ein kurzes Stück geht. Einzelne Surrogate werden wie
// in Utf16ZuUtf8 zu U+FFFD (drei Bytes).
struct CodeSuchtext {
  static constexpr std::int32_t kSchritt = 256;
  // Only a view: the buffer behind it must stay alive and unchanged for as long as the forms built
  // from it are used.
  std::u16string_view Text;
  // Shared, because a CodeRegexFund keeps pointing to it. Baue therefore creates a new string and
  // never alters the one an older hit still holds.
  std::shared_ptr<const std::string> Utf8;
  // Ascending in both halves once Baue has run: it begins with (0, 0) and ends with (text length,
  // byte length), and an empty text has just (0, 0). Byte and Einheit rely on this when they step
  // back from upper_bound.
  std::vector<std::pair<std::int32_t, std::int32_t>> Stuetzen;
  // Die Grossform je Einheit für die schlichte Suche ohne Gross- und Kleinschreibung.
  std::u16string Gross;
  // A separate flag, since an empty text also has an empty upper-case form and could not be told
  // from one not built yet.
  bool HatGross = false;
  // Document and version the form was set for. Only CodeEditor::Suchtext fills them in; a form
  // that Lauf creates for itself leaves them at null and -1.
  const void* Daten = nullptr;
  std::int64_t Version = -1;

  // Ein neuer Text; beide Formen werden erst gebaut, wenn eine Suche sie braucht.
  void Setze(std::u16string_view text) {
    Text = text;
    Utf8.reset();
    Stuetzen.clear();
    Gross.clear();
    HatGross = false;
  }
  // Maps unit by unit, so the result has the length of Text and a position in one is the same
  // position in the other.
  const std::u16string& Grossform() {
    if (!HatGross) {
      const auto& g = Grossformen();
      Gross.resize(Text.size());
      for (std::size_t i = 0; i < Text.size(); ++i)
        Gross[i] = g[Text[i]];
      HatGross = true;
    }
    return Gross;
  }

  // Bytes und Einheiten des Zeichens an der Stelle i.
  static std::pair<std::int32_t, std::int32_t> Zeichen(std::u16string_view t, std::size_t i) noexcept {
    // The byte counts must match what Utf16ZuUtf8 writes, or the conversions drift from the first
    // difference on. A surrogate pair yields {4, 2}, a lone surrogate falls through to {3, 1}.
    const char16_t c = t[i];
    if (c < 0x80)
      return {1, 1};
    if (c < 0x800)
      return {2, 1};
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000)
      return {4, 2};
    return {3, 1};
  }

  void Baue(std::u16string_view text) {
    // This also drops the upper-case form; the next plain search builds it again.
    Setze(text);
    auto utf8 = std::make_shared<std::string>(base::Utf16ZuUtf8(text));
    Stuetzen.clear();
    Stuetzen.reserve(text.size() / kSchritt + 2);
    std::int32_t byte = 0;
    std::size_t naechste = 0;
    for (std::size_t i = 0; i < text.size();) {
      // A checkpoint always sits on the start of a character. If a pair occupies units 255 and
      // 256, i jumps from 255 to 257, the checkpoint lands on 257 and the next one is due at 513.
      if (i >= naechste) {
        Stuetzen.emplace_back(static_cast<std::int32_t>(i), byte);
        naechste = i + kSchritt;
      }
      const auto [b, e] = Zeichen(text, i);
      byte += b;
      i += static_cast<std::size_t>(e);
    }
    // The closing checkpoint covers the text end. For an empty text, where the loop does not run,
    // it is the only entry.
    Stuetzen.emplace_back(static_cast<std::int32_t>(text.size()), byte);
    Utf8 = std::move(utf8);
  }

  // Die Byte-Stelle der UTF-16-Stelle; in einem Paar die des Paars.
  std::size_t Byte(std::int32_t einheit) const noexcept {
    // Requires a preceding Baue. For "aé€" the checkpoints are (0, 0) and (3, 6); unit 2 goes back
    // to (0, 0), walks over 1 and 2 bytes and yields byte 3.
    einheit = std::clamp(einheit, 0, static_cast<std::int32_t>(Text.size()));
    auto it = std::upper_bound(Stuetzen.begin(), Stuetzen.end(), einheit,
                               [](std::int32_t w, const auto& s) { return w < s.first; });
    --it;
    std::size_t i = static_cast<std::size_t>(it->first);
    std::size_t byte = static_cast<std::size_t>(it->second);
    while (i < static_cast<std::size_t>(einheit)) {
      const auto [b, e] = Zeichen(Text, i);
      // A position between the halves of a pair stops in front of the pair, because no UTF-8
      // boundary exists between them.
      if (i + static_cast<std::size_t>(e) > static_cast<std::size_t>(einheit))
        break;
      byte += static_cast<std::size_t>(b);
      i += static_cast<std::size_t>(e);
    }
    return byte;
  }

  // Die UTF-16-Stelle einer Byte-Stelle an einer Zeichengrenze.
  std::int32_t Einheit(std::size_t byte) const noexcept {
    // The reverse walk over the same checkpoints, this time sorted by byte: in "aé€" byte 3 leads
    // over "a" and "é" to unit 2. A byte inside a character would end behind that character.
    const auto b = static_cast<std::int32_t>(std::min(byte, Utf8->size()));
    auto it = std::upper_bound(Stuetzen.begin(), Stuetzen.end(), b,
                               [](std::int32_t w, const auto& s) { return w < s.second; });
    --it;
    std::size_t i = static_cast<std::size_t>(it->first);
    std::int32_t pos = it->second;
    while (pos < b && i < Text.size()) {
      const auto [lb, e] = Zeichen(Text, i);
      pos += lb;
      i += static_cast<std::size_t>(e);
    }
    return static_cast<std::int32_t>(i);
  }
};

// What Ersetzt needs to expand a replacement later: the pattern, the text it was matched against,
// and the match. Shared ownership keeps pattern and text alive after the Lauf is gone and the
// editor's search form has been rebuilt.
struct CodeRegexFund {
  std::shared_ptr<const base::Pcre2Muster> Muster;
  std::shared_ptr<const std::string> Text;
  base::Treffer Fund;
};

// Doubled braces are fmt's escape for a single one; the output reads like "CodeSuchOptionen {
// GrossKlein = True, GanzesWort = False, Regex = False }".
std::string Druckform(const CodeSuchOptionen& o) {
  return fmt::format("CodeSuchOptionen {{ GrossKlein = {}, GanzesWort = {}, Regex = {} }}",
                     o.GrossKlein ? "True" : "False", o.GanzesWort ? "True" : "False",
                     o.Regex ? "True" : "False");
}

std::ostream& operator<<(std::ostream& aus, const CodeSuchOptionen& o) {
  return aus << Druckform(o);
}

std::string Druckform(const CodeSuchbereich& b) {
  return fmt::format("CodeSuchbereich {{ Anfang = {}, Laenge = {} }}", b.Anfang, b.Laenge);
}

// Prints position and length only; whether a Fund is attached does not show.
std::ostream& operator<<(std::ostream& aus, const CodeTreffer& t) {
  return aus << "CodeTreffer { Anfang = " << t.Anfang << ", Laenge = " << t.Laenge << " }";
}

std::string Druckform(const CodeZeilenVerschiebung& v) {
  return fmt::format("CodeZeilenVerschiebung {{ AbZeile = {}, Delta = {} }}", v.AbZeile, v.Delta);
}

std::ostream& operator<<(std::ostream& aus, const CodeZeilenVerschiebung& v) {
  return aus << Druckform(v);
}

namespace {

// Grossform je UTF-16-Einheit, wie ein ordinaler Vergleich ohne Gross- und Kleinschreibung;
// Surrogate und Zeichen, deren Grossform ausserhalb der Ebene 0 läge, bleiben.
const std::array<char16_t, 65536>& Grossformen() {
  // Built on the first call and kept until the program ends; the language guards the
  // initialisation of a local static against concurrent first calls. The table takes 128 KiB, so
  // it is created on the heap and not on the stack.
  static const auto tafel = [] {
    auto t = std::make_unique<std::array<char16_t, 65536>>();
    for (std::uint32_t c = 0; c < 65536; ++c) {
      char32_t g = c;
      if (c < 0xD800 || c >= 0xE000) {
        g = base::GrossEinfach(c);
        // The entry must fit into one unit and must not become a surrogate, otherwise folding
        // would change the length or produce halves of pairs.
        if (g > 0xFFFF || (g >= 0xD800 && g < 0xE000))
          g = c;
      }
      (*t)[c] = static_cast<char16_t>(g);
    }
    return t;
  }();
  return *tafel;
}

// Reads the character that ends before i, so i must be at least 1. With the units D83D DE00 before
// i the result is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate is returned as it is.
char32_t CodepunktVor(std::u16string_view t, std::size_t i) noexcept {
  const char16_t c = t[i - 1];
  if (c >= 0xDC00 && c < 0xE000 && i >= 2 && t[i - 2] >= 0xD800 && t[i - 2] < 0xDC00)
    return 0x10000 + ((char32_t(t[i - 2]) - 0xD800) << 10) + (c - 0xDC00);
  return c;
}

// The counterpart looking forward; i must be smaller than the text length.
char32_t CodepunktAb(std::u16string_view t, std::size_t i) noexcept {
  const char16_t c = t[i];
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] < 0xE000)
    return 0x10000 + ((char32_t(c) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
  return c;
}

// Decides the word boundaries for GanzesWort. It takes whole code points, so that letters outside
// plane 0 count too.
bool Wortzeichen(char32_t c) noexcept {
  return c == U'_' || base::IstBuchstabe(c) || base::IstZiffer(c);
}

// Die nächste Stelle ab von, an der die Nadel steht; -1 ohne.
std::int64_t FindeSchlicht(std::u16string_view text, std::u16string_view nadel, bool grossKlein,
                           std::size_t von) {
  // The order matters: von is checked against the length first, because the unsigned subtraction
  // would wrap around otherwise. The last test also guarantees that letzte below is not smaller
  // than von.
  if (nadel.empty() || von > text.size() || text.size() - von < nadel.size())
    return -1;
  if (grossKlein) {
    const std::size_t p = text.find(nadel, von);
    return p == std::u16string_view::npos ? -1 : static_cast<std::int64_t>(p);
  }
  // Both sides go through the table unit by unit. For "ab" in "xAB" letzte is 1; unit 0 fails on
  // the first comparison, and unit 1 matches with k reaching 2.
  const auto& g = Grossformen();
  const char16_t erstes = g[nadel[0]];
  const std::size_t letzte = text.size() - nadel.size();
  for (std::size_t i = von; i <= letzte; ++i) {
    if (g[text[i]] != erstes)
      continue;
    std::size_t k = 1;
    while (k < nadel.size() && g[text[i + k]] == g[nadel[k]])
      ++k;
    if (k == nadel.size())
      return static_cast<std::int64_t>(i);
  }
  return -1;
}

// Ein Lauf über einem Text: das Muster einmal übersetzt, die UTF-8-Form einmal gebaut.
class Lauf {
 public:
  Lauf(std::u16string_view text, std::string_view begriff, const CodeSuchOptionen& optionen,
       CodeSuchtext* form = nullptr)
      : text_(text), optionen_(optionen), form_(form) {
    // An invalid expression gives a null pattern here; Moeglich then reports false and the run
    // finds nothing.
    if (optionen.Regex)
      muster_ = CodeEditor::Muster(begriff, optionen);
    else
      nadel_ = base::Utf8ZuUtf16(begriff);
  }

  // False for an empty needle or a pattern that could not be compiled. Schlicht and Regex rely on
  // this check having been made.
  bool Moeglich() const noexcept { return optionen_.Regex ? muster_ != nullptr : !nadel_.empty(); }
  // Für Zählungen: Treffer regulärer Ausdrücke ohne den Fund, den nur das Ersetzen braucht.
  void OhneFund() noexcept { fund_ = false; }

  // Finds the first hit from von on that ends at or before ende. Since an error looks like "no
  // more hits" from outside, Alle keeps what it had collected up to that point.
  std::optional<CodeTreffer> Treffer(std::int32_t von, std::int32_t ende) {
    const auto n = static_cast<std::int32_t>(text_.size());
    von = std::clamp(von, 0, n);
    if (!Moeglich())
      return std::nullopt;
    try {
      return optionen_.Regex ? Regex(von, ende) : Schlicht(von, ende);
    } catch (const base::Fehler&) {
      // Die Schrittgrenze oder ein anderer Fehler beim Suchen: diese Suche findet nichts.
      return std::nullopt;
    }
  }

 private:
  std::optional<CodeTreffer> Schlicht(std::int32_t von, std::int32_t ende) {
    std::size_t ab = static_cast<std::size_t>(von);
    // Mit der Grossform des ganzen Texts (je Textstand einmal) ist die Suche ohne Gross- und
    // Kleinschreibung eine genaue Suche der Grossform der Nadel; die Stellen sind dieselben.
    const bool gefaltet = !optionen_.GrossKlein && form_ && Passt(*form_);
    // Folded once per run; the needle is not empty here, so an empty grosseNadel_ reliably means
    // "not folded yet".
    if (gefaltet && grosseNadel_.empty()) {
      const auto& g = Grossformen();
      for (const char16_t c : nadel_)
        grosseNadel_ += g[c];
    }
    const std::u16string_view heu = gefaltet ? std::u16string_view(form_->Grossform()) : text_;
    for (;;) {
      const std::int64_t p = gefaltet ? FindeSchlicht(heu, grosseNadel_, true, ab)
                                      : FindeSchlicht(text_, nadel_, optionen_.GrossKlein, ab);
      // Plain hits share one length, so once the first one reaches past ende, later ones do as
      // well and the search can stop.
      if (p < 0 || p + static_cast<std::int64_t>(nadel_.size()) > ende)
        return std::nullopt;
      const auto anfang = static_cast<std::int32_t>(p);
      const auto laenge = static_cast<std::int32_t>(nadel_.size());
      // The boundary check looks at the whole text, so a letter just outside the search range
      // still prevents a whole word.
      if (!optionen_.GanzesWort || CodeEditor::GanzesWort(text_, anfang, laenge))
        return CodeTreffer{anfang, laenge, nullptr};
      // Advance by one unit, not by the needle length. For the whole word "a a" in "xa a a" the
      // candidate at 1 fails because of the "x"; the valid hit at 3 overlaps it and would be
      // skipped otherwise.
      ab = static_cast<std::size_t>(p) + 1;
    }
  }

  std::optional<CodeTreffer> Regex(std::int32_t von, std::int32_t ende) {
    CodeSuchtext& form = Form();
    const std::string& utf8 = *form.Utf8;
    // Mitten in einem Paar beginnt die Suche hinter ihm; das Ende rundet ab.
    if (von > 0 && von < static_cast<std::int32_t>(text_.size()) && text_[von] >= 0xDC00 &&
        text_[von] < 0xE000 && text_[von - 1] >= 0xD800 && text_[von - 1] < 0xDC00)
      ++von;
    // With an empty or reversed range the end falls on the start, so the check for matches at or
    // behind endeByte ends the search.
    const std::size_t endeByte = ende <= von ? form.Byte(von) : form.Byte(ende);
    // Finde gets the whole text and a start offset rather than a cut-off piece, so its positions
    // count from the beginning of the text and can go straight to Einheit.
    std::size_t ab = form.Byte(von);
    for (;;) {
      if (ab > utf8.size())
        return std::nullopt;
      std::optional<base::Treffer> t = muster_->Finde(utf8, ab);
      if (!t || t->Anfang() >= endeByte)
        return std::nullopt;
      if (t->Ende() == t->Anfang()) {
        // Leere Treffer zählen nicht; weiter ein Zeichen dahinter.
        if (t->Ende() >= utf8.size())
          return std::nullopt;
        // LiesCodepunkt moves p behind the next character. Without this step the same empty match
        // would come back forever, and a single byte step could land inside a character.
        std::size_t p = t->Ende();
        (void)base::LiesCodepunkt(utf8, p);
        ab = p;
        continue;
      }
      // A match reaching past the range is not shortened. The search resumes at its end, which
      // already lies behind endeByte, so the next round ends without a hit.
      if (t->Ende() > endeByte) {
        ab = t->Ende();
        continue;
      }
      const std::int32_t anfang = form.Einheit(t->Anfang());
      const std::int32_t bis = form.Einheit(t->Ende());
      if (!fund_)
        return CodeTreffer{anfang, bis - anfang, nullptr};
      // Copies only the pointers to pattern and text, not the text itself. The match is moved away
      // here, so both positions have to be read from it beforehand.
      auto fund = std::make_shared<CodeRegexFund>(CodeRegexFund{muster_, form.Utf8, std::move(*t)});
      return CodeTreffer{anfang, bis - anfang, std::move(fund)};
    }
  }

  // Compares address and length, not content. That the content is still current is ensured by
  // CodeEditor::Suchtext through the version of the buffer.
  bool Passt(const CodeSuchtext& form) const noexcept {
    return form.Text.data() == text_.data() && form.Text.size() == text_.size();
  }

  // Builds the UTF-8 form at the first regex search. If the caller passed a form, the result is
  // stored there and serves later runs too; otherwise it lives as long as this Lauf.
  CodeSuchtext& Form() {
    if (form_) {
      if (!form_->Utf8 || !Passt(*form_))
        form_->Baue(text_);
      return *form_;
    }
    if (!eigene_) {
      eigene_ = std::make_unique<CodeSuchtext>();
      eigene_->Baue(text_);
    }
    return *eigene_;
  }

  std::u16string_view text_;
  CodeSuchOptionen optionen_;
  // Not owned; it must outlive the run, as must the text behind text_.
  CodeSuchtext* form_;
  std::unique_ptr<CodeSuchtext> eigene_;
  std::shared_ptr<const base::Pcre2Muster> muster_;
  std::u16string nadel_, grosseNadel_;
  bool fund_ = true;
};

// Collects hits in ascending order without overlaps: "aa" in "aaaa" gives 0 and 2. Because one
// Lauf serves the whole loop, the text is converted only once.
std::vector<CodeTreffer> Alle(Lauf& lauf, std::int32_t textLaenge, std::int32_t von, std::int32_t ende,
                              std::size_t hoechstens = SIZE_MAX) {
  std::vector<CodeTreffer> alle;
  if (!lauf.Moeglich())
    return alle;
  std::int64_t pos = std::clamp(von, 0, textLaenge);
  while (pos <= textLaenge && alle.size() < hoechstens) {
    std::optional<CodeTreffer> t = lauf.Treffer(static_cast<std::int32_t>(pos), ende);
    if (!t)
      break;
    // At least one unit of progress, so the loop ends in any case.
    pos = std::int64_t(t->Anfang) + std::max(t->Laenge, 1);
    alle.push_back(std::move(*t));
  }
  return alle;
}

// Finds the hit to jump to next and wraps around at the ends of the range anfang to ende.
std::optional<CodeTreffer> Naechster(Lauf& lauf, std::int32_t textLaenge, std::int32_t von, bool rueckwaerts,
                                     std::int32_t anfang, std::int32_t ende) {
  // The inner max keeps the bounds of clamp in order even if ende lies before anfang.
  von = std::clamp(von, anfang, std::max(anfang, ende));
  if (!rueckwaerts) {
    if (std::optional<CodeTreffer> t = lauf.Treffer(von, ende))
      return t;
    // The second pass runs up to ende and not just to von, so that a hit starting before von and
    // reaching across it is found as well. One that starts at von or later is not a wrapped hit.
    std::optional<CodeTreffer> t = lauf.Treffer(anfang, ende);
    if (t && t->Anfang < von)
      return t;
    return std::nullopt;
  }
  // The search only runs forwards, so going back needs the full list. With hits at 2, 7 and 12,
  // von = 7 leads to 2, and von = 2 wraps around to 12.
  std::vector<CodeTreffer> alle = Alle(lauf, textLaenge, anfang, ende);
  if (alle.empty())
    return std::nullopt;
  auto it =
      std::partition_point(alle.begin(), alle.end(), [&](const CodeTreffer& t) { return t.Anfang < von; });
  if (it == alle.begin())
    return alle.back();
  return *std::prev(it);
}

}  // namespace

// ---- Die Suche über einem Text ----

bool CodeEditor::GanzesWort(std::u16string_view text, std::int32_t index, std::int32_t laenge) {
  // The sum is formed in 64 bits so it cannot overflow. In "foo bar" the range 0 to 3 is a whole
  // word, in "foo_bar" it is not, because the underscore counts as a word character.
  const auto n = static_cast<std::int64_t>(text.size());
  if (index < 0 || laenge < 0 || index + std::int64_t(laenge) > n)
    return false;
  if (index > 0 && Wortzeichen(CodepunktVor(text, static_cast<std::size_t>(index))))
    return false;
  const std::size_t ende = static_cast<std::size_t>(index) + static_cast<std::size_t>(laenge);
  return ende >= text.size() || !Wortzeichen(CodepunktAb(text, ende));
}

std::shared_ptr<const base::Pcre2Muster> CodeEditor::Muster(std::string_view begriff,
                                                            const CodeSuchOptionen& optionen) {
  // Je Thread das zuletzt übersetzte Muster: die Suchleiste fragt bei jedem Bild und Anschlag
  // nach demselben.
  thread_local std::string letzterBegriff;
  thread_local CodeSuchOptionen letzteOptionen;
  thread_local std::shared_ptr<const base::Pcre2Muster> letztes;
  // Needed because a null pointer in letztes is a valid cached result: it stands for an expression
  // that failed to compile.
  thread_local bool gueltig = false;
  // The Regex option is not compared, since it has no influence on the compiled pattern.
  if (gueltig && letzterBegriff == begriff && letzteOptionen.GrossKlein == optionen.GrossKlein &&
      letzteOptionen.GanzesWort == optionen.GanzesWort)
    return letztes;
  base::Pcre2Optionen o;
  o.mehrzeilig = true;
  o.ignoriereFall = !optionen.GrossKlein;
  // For expressions the pattern itself takes care of whole words; Lauf::Regex makes no call to
  // GanzesWort.
  o.ganzesWort = optionen.GanzesWort;
  // Nur die Formen mit $ setzen Gruppen ein; ein Rückstrich im Ersatz bleibt, was er ist.
  o.ersatzErweitert = false;
  std::shared_ptr<const base::Pcre2Muster> muster;
  try {
    muster = std::make_shared<const base::Pcre2Muster>(begriff, o);
  } catch (const base::Fehler&) {
    muster = nullptr;
  }
  // Failures are remembered too, so a half-typed expression is not compiled again on every
  // request.
  letzterBegriff = std::string(begriff);
  letzteOptionen = optionen;
  letztes = muster;
  gueltig = true;
  return muster;
}

std::optional<CodeTreffer> CodeEditor::Treffer(std::u16string_view text, std::string_view begriff,
                                               const CodeSuchOptionen& optionen, std::int32_t von,
                                               std::int32_t ende) {
  // Without a cached form a regex search converts the whole text for this one call; whoever needs
  // several hits is better served by AlleTreffer, which converts once.
  Lauf lauf(text, begriff, optionen);
  return lauf.Treffer(von, ende);
}

std::vector<CodeTreffer> CodeEditor::AlleTreffer(std::u16string_view text, std::string_view begriff,
                                                 const CodeSuchOptionen& optionen, std::int32_t von,
                                                 std::int32_t ende) {
  Lauf lauf(text, begriff, optionen);
  return Alle(lauf, static_cast<std::int32_t>(text.size()), von, ende);
}

std::optional<CodeTreffer> CodeEditor::Suche(std::u16string_view text, std::string_view begriff,
                                             const CodeSuchOptionen& optionen, std::int32_t von,
                                             bool rueckwaerts, std::int32_t anfang, std::int32_t ende) {
  Lauf lauf(text, begriff, optionen);
  return Naechster(lauf, static_cast<std::int32_t>(text.size()), von, rueckwaerts, anfang, ende);
}

std::u16string CodeEditor::Ersetzt(const CodeRegexFund& fund, std::string_view ersatz) {
  // If the pattern cannot expand the replacement for one of the three reasons below, it is
  // inserted literally, including its $ forms. Other errors pass through to the caller.
  try {
    return base::Utf8ZuUtf16(fund.Muster->ErsetzeTreffer(*fund.Text, fund.Fund, ersatz));
  } catch (const base::ArgumentFehler&) {
  } catch (const base::NichtUnterstuetztFehler&) {
  } catch (const base::AufwandFehler&) {
  }
  return base::Utf8ZuUtf16(ersatz);
}

// ---- Die Suche im Dokument ----

void CodeEditor::SetFindScope(const CodeSuchbereichWert& w) {
  SetValue(FindScopeProperty, w);
}

std::pair<std::int32_t, std::int32_t> CodeEditor::Grenzen() const {
  // The stored scope may reach beyond the text, so it is cut on reading: with 100 units, start 90
  // and length 50 give 90 to 100. A negative length gives an empty range.
  const std::int32_t n = dokument_->Puffer().Laenge();
  if (const CodeSuchbereichWert b = FindScope()) {
    const std::int32_t anfang = std::clamp(b->Anfang, 0, n);
    return {anfang,
            static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t(anfang) + b->Laenge, anfang, n))};
  }
  return {0, n};
}

CodeSuchtext& CodeEditor::Suchtext() {
  if (!suchtext_)
    suchtext_ = std::make_shared<CodeSuchtext>();
  const TextPuffer& p = dokument_->Puffer();
  // Address and length are checked besides document and version, because the form holds a view and
  // Lauf::Passt compares exactly these two.
  if (suchtext_->Daten != dokument_.get() || suchtext_->Version != p.Version() ||
      suchtext_->Text.data() != p.Text().data() || suchtext_->Text.size() != p.Text().size()) {
    suchtext_->Setze(p.Text());
    // Setze leaves these two fields alone, so they must be updated together with the text.
    suchtext_->Daten = dokument_.get();
    suchtext_->Version = p.Version();
  }
  return *suchtext_;
}

// Counts the hits of the current search term, and again only when something in the key changes.
// The returned list is overwritten by the next recount.
const std::vector<CodeTreffer>& CodeEditor::Gezaehlt() {
  const TextPuffer& p = dokument_->Puffer();
  // Everything the result depends on belongs in this key, including the search bounds, so that a
  // changed scope leads to a new count.
  auto fuer = std::make_tuple(static_cast<const void*>(dokument_.get()), p.Version(), Suchbegriff,
                              Suchoptionen, Grenzen());
  if (gezaehltGueltig_ && fuer == gezaehltFuer_)
    return gezaehlt_;
  gezaehlt_.clear();
  if (!Suchbegriff.empty()) {
    const auto [anfang, ende] = Grenzen();
    Lauf lauf(p.Text(), Suchbegriff, Suchoptionen, &Suchtext());
    // The list is kept between calls; without a Fund its entries hold no pattern and no text.
    lauf.OhneFund();
    gezaehlt_ = Alle(lauf, p.Laenge(), anfang, ende);
  }
  gezaehltFuer_ = std::move(fuer);
  gezaehltGueltig_ = true;
  return gezaehlt_;
}

bool CodeEditor::FindNext(const std::string& begriff, const CodeSuchOptionen& optionen, bool rueckwaerts) {
  PruefeZugriff();
  if (begriff.empty())
    return false;
  // Stored before searching, so that the counter and the marks in the view follow the new term
  // even if nothing is found.
  Suchbegriff = begriff;
  Suchoptionen = optionen;
  const TextPuffer& p = dokument_->Puffer();
  // Starting behind the selection, or before it when going backwards, keeps the currently selected
  // hit from being found again.
  const std::int32_t von = rueckwaerts ? p.AuswahlAnfang() : p.AuswahlEnde();
  const auto [anfang, ende] = Grenzen();
  Lauf lauf(p.Text(), begriff, optionen, &Suchtext());
  const std::optional<CodeTreffer> t = Naechster(lauf, p.Laenge(), von, rueckwaerts, anfang, ende);
  if (!t)
    return false;
  Waehle(t->Anfang, t->Anfang + t->Laenge, true);
  return true;
}

bool CodeEditor::ReplaceNext(const std::string& begriff, const std::string& ersatz,
                             const CodeSuchOptionen& optionen) {
  PruefeZugriff();
  if (begriff.empty())
    return false;
  const TextPuffer& p = dokument_->Puffer();
  const auto [anfang, ende] = Grenzen();
  // Replaces only if the selection is exactly a hit; otherwise the call just selects the next one,
  // and a second call then replaces it.
  if (p.HatAuswahl() && !IsReadOnly() && p.AuswahlAnfang() >= anfang) {
    const std::int32_t a = p.AuswahlAnfang(), laenge = p.AuswahlEnde() - p.AuswahlAnfang();
    Lauf lauf(p.Text(), begriff, optionen, &Suchtext());
    // The hit is searched for again at the selection start, which applies the same options and
    // provides the Fund that Ersetzt needs.
    const std::optional<CodeTreffer> t = lauf.Treffer(a, ende);
    if (t && t->Anfang == a && t->Laenge == laenge) {
      const std::u16string neu = t->Fund ? Ersetzt(*t->Fund, ersatz) : base::Utf8ZuUtf16(ersatz);
      Bearbeite([&] { return dokument_->Puffer().Ersetze(neu, TextPuffer::Schrittart::Ersetzung); });
      // Moves on to the next hit; its result is not passed on, so a replacement at the last hit
      // still reports true.
      FindNext(begriff, optionen, false);
      return true;
    }
  }
  return FindNext(begriff, optionen, false);
}

std::int32_t CodeEditor::ReplaceAll(const std::string& begriff, const std::string& ersatz,
                                    const CodeSuchOptionen& optionen) {
  PruefeZugriff();
  if (begriff.empty() || IsReadOnly())
    return 0;
  const TextPuffer& p = dokument_->Puffer();
  const auto [anfang, ende] = Grenzen();
  Lauf lauf(p.Text(), begriff, optionen, &Suchtext());
  // The hits are collected on the unchanged text before anything is edited, so inserted text is
  // not searched again.
  const std::vector<CodeTreffer> alle = Alle(lauf, p.Laenge(), anfang, ende);
  if (alle.empty())
    return 0;
  // The view is valid only until the edit; neu must be complete by then.
  const std::u16string_view text = p.Text();
  const std::u16string schlicht = base::Utf8ZuUtf16(ersatz);
  const std::int32_t von = alle.front().Anfang;
  const std::int32_t bis = alle.back().Anfang + alle.back().Laenge;
  // Die Grenze des Textspeichers: was darüber hinausginge, schnitte er ab, und der Rest des
  // Ersatzes ginge verloren. Dann wird nichts ersetzt.
  const std::int64_t grenze =
      p.MaxLaenge() > 0 ? std::min(p.MaxLaenge(), TextPuffer::kHoechstLaenge) : TextPuffer::kHoechstLaenge;
  // Length of the text outside the replaced stretch; together with neu it gives the final length.
  const std::int64_t rest = std::int64_t(p.Laenge()) - (bis - von);
  std::u16string neu;
  std::int32_t pos = von;
  for (const CodeTreffer& t : alle) {
    // Takes over the text between the hits. Replacing "a" by "bb" in "a1a2a" builds "bb1bb2bb" for
    // the stretch 0 to 5, which then goes in as a single edit.
    neu.append(text.substr(static_cast<std::size_t>(pos), static_cast<std::size_t>(t.Anfang - pos)));
    if (t.Fund)
      neu += Ersetzt(*t.Fund, ersatz);
    else
      neu += schlicht;
    pos = t.Anfang + t.Laenge;
    // Checked after each hit, so an oversized result stops early, while the document is still
    // untouched.
    if (rest + static_cast<std::int64_t>(neu.size()) > grenze)
      return 0;
  }
  // A caret before the first hit stays where it is; one behind it goes to the first hit, because
  // its old position may no longer exist.
  const std::int32_t caret = std::min(von, p.Caret());
  const bool geschehen = Bearbeite([&] {
    if (!dokument_->Ersetze(von, bis, neu, TextPuffer::Schrittart::Ersetzung))
      return false;
    dokument_->Puffer().Waehle(caret, caret);
    return true;
  });
  return geschehen ? static_cast<std::int32_t>(alle.size()) : 0;
}

void CodeEditor::GoToLine(std::int32_t zeile) {
  PruefeZugriff();
  // Lines count from 0; values outside the document go to the first or last line.
  zeile = std::clamp(zeile, 0, dokument_->ZeilenAnzahl() - 1);
  const std::int32_t s = dokument_->ZeilenAnfang(zeile);
  Waehle(s, s, false);
  if (ansicht_) {
    ansicht_->Masse();
    const std::int32_t halb = std::max(ansicht_->LetzteZeile() - ansicht_->ErsteZeile(), 0) / 2;
    ScrollToLine(std::max(zeile - halb, 0));
  }
  BringeCaretInsBild();
}

// Lets the search scope follow an edit, so that it keeps enclosing the same text.
void CodeEditor::VerschiebeBereich(const CodeAenderung& a) {
  const CodeSuchbereichWert b = FindScope();
  if (!b)
    return;
  const std::int64_t s = b->Anfang, t = s + b->Laenge;
  const std::int64_t v = a.Von, weg = a.AltLaenge, dazu = a.NeuLaenge, delta = dazu - weg;
  CodeSuchbereich neu = *b;
  // The edit lies entirely before the scope, which merely shifts. An insertion exactly at its
  // start counts here too and stays outside.
  if (v + weg <= s) {
    neu.Anfang = static_cast<std::int32_t>(s + delta);
  } else if (v >= t) {
    // From the exclusive end on, an edit leaves the scope unchanged; text inserted right at the
    // end is not included.
    return;
  } else {
    const std::int64_t anfang = std::min(s, v);
    // If the edit ends inside the scope, the old end shifts; otherwise the scope ends with the new
    // text. For the scope 10 to 20, replacing 5 to 12 by 3 units gives 5 to 16, and replacing 15
    // to 25 by 4 units gives 10 to 19.
    const std::int64_t ende = v + weg < t ? t + delta : v + dazu;
    neu.Anfang = static_cast<std::int32_t>(anfang);
    neu.Laenge = static_cast<std::int32_t>(std::max<std::int64_t>(ende - anfang, 0));
  }
  SetFindScope(neu);
}

void CodeEditor::TrefferInZeile(std::int32_t zeile,
                                std::vector<std::pair<std::int32_t, std::int32_t>>& liste) {
  // Cleared before the early return, so the caller's reused list shows no hits of another line.
  liste.clear();
  if (Suchbegriff.empty() || zeile < 0 || zeile >= dokument_->ZeilenAnzahl())
    return;
  const std::u16string_view text = dokument_->Zeile(zeile);
  const std::int32_t basis = dokument_->ZeilenAnfang(zeile);
  const auto [anfang, ende] = Grenzen();
  // Searches only this line, so the positions in the list count from the line start; basis
  // converts them for the comparison with the document-wide bounds.
  Lauf lauf(text, Suchbegriff, Suchoptionen);
  lauf.OhneFund();
  const auto n = static_cast<std::int32_t>(text.size());
  for (const CodeTreffer& t : Alle(lauf, n, 0, n, kMaxZeilentreffer))
    if (basis + t.Anfang >= anfang && std::int64_t(basis) + t.Anfang + t.Laenge <= ende)
      liste.emplace_back(t.Anfang, t.Laenge);
}

void CodeEditor::TrefferZeilen(std::vector<std::int32_t>& liste, std::int32_t maximum) {
  liste.clear();
  if (Suchbegriff.empty())
    return;
  for (const CodeTreffer& t : Gezaehlt()) {
    if (static_cast<std::int64_t>(liste.size()) >= maximum)
      break;
    const std::int32_t zeile = dokument_->ZeileVon(t.Anfang);
    if (liste.empty() || liste.back() != zeile)
      liste.push_back(zeile);
  }
}

std::string CodeEditor::SuchStatus() {
  if (Suchbegriff.empty())
    return {};
  const std::vector<CodeTreffer>& alle = Gezaehlt();
  if (alle.empty())
    return std::string(Standardtexte::Text(Standardtext::KeineTreffer));
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t a = p.AuswahlAnfang(), laenge = p.AuswahlEnde() - a;
  // The list is sorted by start, so a binary search suffices. With hits of length 3 at 2, 7 and
  // 12, the selection 7 to 10 is number 2; a selection that is not exactly a hit shows a dash.
  auto it = std::lower_bound(alle.begin(), alle.end(), a,
                             [](const CodeTreffer& t, std::int32_t w) { return t.Anfang < w; });
  const std::string stelle = it != alle.end() && it->Anfang == a && it->Laenge == laenge
                                 ? std::to_string(it - alle.begin() + 1)
                                 : std::string("\u2013");
  const std::string_view muster = Standardtexte::Text(Standardtext::TrefferVon);
  std::string aus;
  // Fills in {0} and {1} by hand, so the text may use them in either order: "{0} / {1}" becomes "2
  // / 3". Other braces stay as they are.
  for (std::size_t i = 0; i < muster.size(); ++i) {
    if (muster[i] == '{' && i + 2 < muster.size() && muster[i + 2] == '}' &&
        (muster[i + 1] == '0' || muster[i + 1] == '1')) {
      aus += muster[i + 1] == '0' ? stelle : std::to_string(alle.size());
      // Together with the loop's increment this skips the three characters of the placeholder.
      i += 2;
    } else {
      aus += muster[i];
    }
  }
  return aus;
}

void CodeEditor::TrefferGeaendert() {
  // The view may not exist yet; the overview is refreshed regardless.
  if (ansicht_)
    ansicht_->InvalidateVisual();
  UebersichtNeu();
}

}  // namespace velmor::ui
