/*
 * Supplies the default behaviour behind the suggestion and parameter-help interfaces, collects the
 * words of a document as suggestions, and renders the data types as text. The asynchronous
 * defaults call the synchronous virtual method at once and return a finished task, so a provider
 * that implements only the synchronous form already works. The stream operators go through the
 * Druckform overloads, so both outputs stay the same. Results are appended to lists the caller
 * passes in, and no state is kept between calls.
 */
#include "ui/controls/code/CodeHilfen.h"

#include <fmt/format.h>

#include <ostream>
#include <unordered_set>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/code/CodeDokument.h"

namespace velmor::ui {

std::string_view MitgliedsName(CodeVorschlagArt art) noexcept {
  switch (art) {
    case CodeVorschlagArt::Text:
      return "Text";
    case CodeVorschlagArt::Schluesselwort:
      return "Schluesselwort";
    case CodeVorschlagArt::Funktion:
      return "Funktion";
    case CodeVorschlagArt::Typ:
      return "Typ";
    case CodeVorschlagArt::Tabelle:
      return "Tabelle";
    case CodeVorschlagArt::Spalte:
      return "Spalte";
    case CodeVorschlagArt::Variable:
      return "Variable";
    case CodeVorschlagArt::Ausschnitt:
      return "Ausschnitt";
  }
  // Reached only by a value outside the named enumerators. Without a default label the compiler
  // can warn when a new enumerator lacks its case.
  return "?";
}

// Runs Vorschlaege inside the call, so ziel is filled before the task is returned and the stop
// token has no effect.
base::Aufgabe<void> ICodeVorschlaege::VorschlaegeAsync(std::shared_ptr<const CodeDokument> dokument,
                                                       std::int32_t stelle, CodeVorschlagsliste ziel,
                                                       std::stop_token) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  Vorschlaege(*dokument, stelle, *ziel);
  return base::Aufgabe<void>::Fertig();
}

bool ICodeVorschlaege::IstStandardWortzeichen(char16_t zeichen) noexcept {
  if (zeichen == u'_' || zeichen == u'$' || zeichen == u'#' || zeichen == u'@')
    return true;
  // Half of a surrogate pair cannot be classified on its own, so a character beyond U+FFFF ends a
  // word here.
  if (zeichen >= 0xD800 && zeichen <= 0xDFFF)
    return false;
  return base::IstBuchstabe(zeichen) || base::IstZiffer(zeichen);
}

base::Aufgabe<std::optional<CodeSignaturHilfe>> ICodeParameterhilfe::SignaturenAsync(
    std::shared_ptr<const CodeDokument>, std::int32_t, std::string funktion, std::stop_token) {
  std::vector<CodeSignatur> liste;
  Signaturen(funktion, liste);
  if (liste.empty())
    return base::Aufgabe<std::optional<CodeSignaturHilfe>>::Fertig(std::nullopt);
  return base::Aufgabe<std::optional<CodeSignaturHilfe>>::Fertig(CodeSignaturHilfe{std::move(liste), 0, -1});
}

void Vorschlagshilfe::AusListe(std::span<const std::string_view> woerter, CodeVorschlagArt art,
                               std::vector<CodeVorschlag>& ziel) {
  for (const std::string_view w : woerter)
    ziel.emplace_back(std::string(w), art);
}

void Vorschlagshilfe::Dokumentwoerter(const CodeDokument* dokument, std::int32_t stelle,
                                      const Wortzeichen* istWortzeichen, std::vector<CodeVorschlag>* ziel,
                                      const std::set<std::string>* weglassen, std::int32_t mindestlaenge) {
  if (!dokument)
    throw base::ArgumentNullFehler("dokument");
  if (!istWortzeichen || !*istWortzeichen)
    throw base::ArgumentNullFehler("istWortzeichen");
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  // The views collected below point into this copy, so it must live longer than gesehen.
  const std::u16string text = dokument->Text();
  if (text.empty())
    return;
  const auto& wortzeichen = *istWortzeichen;
  const auto n = static_cast<std::int32_t>(text.size());
  // The position is clamped and then widened both ways over word characters: in "foo bar" position
  // 5 gives links 4 and rechts 7, so getippt is "bar". With no word character on either side
  // getippt is empty and excludes nothing.
  std::int32_t links = std::clamp(stelle, 0, n), rechts = links;
  while (links > 0 && wortzeichen(text[static_cast<std::size_t>(links - 1)]))
    --links;
  while (rechts < n && wortzeichen(text[static_cast<std::size_t>(rechts)]))
    ++rechts;
  const std::u16string_view getippt = std::u16string_view(text).substr(
      static_cast<std::size_t>(links), static_cast<std::size_t>(rechts - links));

  std::unordered_set<std::u16string_view> gesehen;
  std::int32_t i = 0;
  // gesehen also counts words that are then dropped as typed or as listed in weglassen, so the
  // limit bounds the words examined and not the entries added. Words that are too short or start
  // with a digit do not count.
  while (i < n && gesehen.size() < kMaxWoerter) {
    if (!wortzeichen(text[static_cast<std::size_t>(i)])) {
      ++i;
      continue;
    }
    std::int32_t j = i;
    while (j < n && wortzeichen(text[static_cast<std::size_t>(j)]))
      ++j;
    const std::u16string_view wort =
        std::u16string_view(text).substr(static_cast<std::size_t>(i), static_cast<std::size_t>(j - i));
    i = j;
    if (static_cast<std::int32_t>(wort.size()) < mindestlaenge || (wort[0] >= u'0' && wort[0] <= u'9'))
      continue;
    if (!gesehen.insert(wort).second || wort == getippt)
      continue;
    std::string utf8 = base::Utf16ZuUtf8(wort);
    if (weglassen && weglassen->contains(utf8))
      continue;
    ziel->emplace_back(std::move(utf8), CodeVorschlagArt::Text);
  }
}

namespace {
// A missing value and an empty one print alike.
std::string Wahlweise(const std::optional<std::string>& w) {
  return w ? *w : std::string();
}
}  // namespace

std::string Druckform(const CodeVorschlag& v) {
  // A doubled brace is the way fmt writes a literal one.
  return fmt::format(
      "CodeVorschlag {{ Text = {}, Art = {}, Beschreibung = {}, Einfuegen = {}, Sortierung = {}, Filter = {} "
      "}}",
      v.Text, MitgliedsName(v.Art), Wahlweise(v.Beschreibung), Wahlweise(v.Einfuegen),
      Wahlweise(v.Sortierung), Wahlweise(v.Filter));
}

// Name f with parameters a and b gives f(a, b); a null parameter list gives f().
std::string Druckform(const CodeSignatur& s) {
  std::string t = s.Name + "(";
  if (s.Parameter)
    for (std::size_t i = 0; i < s.Parameter->size(); ++i)
      t += (i ? ", " : "") + (*s.Parameter)[i];
  return t + ")";
}

std::string Druckform(const CodeSignaturHilfe& h) {
  std::string liste;
  for (std::size_t i = 0; i < h.Signaturen.size(); ++i)
    liste += (i ? ", " : "") + Druckform(h.Signaturen[i]);
  return fmt::format("CodeSignaturHilfe {{ Signaturen = [{}], Aktiv = {}, Parameter = {} }}", liste, h.Aktiv,
                     h.Parameter);
}

std::ostream& operator<<(std::ostream& aus, const CodeVorschlag& v) {
  return aus << Druckform(v);
}
std::ostream& operator<<(std::ostream& aus, const CodeSignatur& s) {
  return aus << Druckform(s);
}
std::ostream& operator<<(std::ostream& aus, const CodeSignaturHilfe& h) {
  return aus << Druckform(h);
}

}  // namespace velmor::ui
