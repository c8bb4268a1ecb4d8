/*
 * Turns the parsed JSON of a language server's answers into the program's own result types. Feld,
 * Text and Zahl accept nullptr and report a missing value, so the readers above them nest calls
 * without checks in between. Stelle, Bereich and TextAenderung build on one another and serve
 * locations, diagnostics, completions and edits alike. Hover and signature texts pass through
 * Markiert, OhneMarkdown and Zeile, while workspace edits are gathered per document in a local
 * Sammler. Views and pointers refer to the JSON document during reading; the finished results hold
 * copies.
 */
#include "protocols/LspLeser.h"

#include <algorithm>
#include <climits>
#include <span>
#include <unordered_map>
#include <utility>

#include "base/Utf.h"

namespace velmor::protocols {

using base::JsonWert;

// Passing nullptr through is what allows chains like Feld(Feld(x, "textDocument"), "uri"). A JSON
// null is reported as nullptr too, so callers need to handle only one kind of absence.
const JsonWert* LspLeser::Feld(const JsonWert* wert, std::string_view name) noexcept {
  if (wert == nullptr)
    return nullptr;
  const JsonWert* mitglied = wert->Finde(name);
  return mitglied != nullptr && !mitglied->IstNull() ? mitglied : nullptr;
}

std::optional<std::string_view> LspLeser::Text(const JsonWert* wert) noexcept {
  if (wert == nullptr || !wert->IstText())
    return std::nullopt;
  return std::string_view(wert->Inhalt());
}

std::optional<std::int32_t> LspLeser::Zahl(const JsonWert* wert) noexcept {
  if (wert == nullptr)
    return std::nullopt;
  return wert->AlsInt32();
}

bool LspLeser::Wahr(const JsonWert* wert) noexcept {
  return wert != nullptr && wert->IstWahrheitswert() && wert->Wahrheit();
}

// An empty object counts as well; false, a number or a text does not.
bool LspLeser::Bietet(const JsonWert* wert) noexcept {
  return Wahr(wert) || (wert != nullptr && wert->IstObjekt());
}

// With platzhalter the positions of the source list survive: ["a", 5, "b"] gives "a", "", "b",
// without it "a", "b". The maximum counts entries in the result, so dropped elements do not use it
// up.
std::vector<std::string> LspLeser::Texte(const JsonWert* wert, std::size_t maximum, bool platzhalter) {
  std::vector<std::string> texte;
  if (wert == nullptr || !wert->IstFeld())
    return texte;
  for (const JsonWert& element : wert->Elemente()) {
    if (texte.size() >= maximum)
      break;
    const auto text = Text(&element);
    // Length 0 stands for both a value that is no text and an empty text, so both take the same
    // path below.
    const std::size_t laenge = text ? base::Utf16Laenge(*text) : 0;
    if (laenge >= 1 && laenge <= kFaehigkeitsTextMax)
      texte.emplace_back(*text);
    else if (platzhalter)
      texte.emplace_back();
  }
  return texte;
}

}  // namespace velmor::protocols

// ---- Antworten der Sprachfunktionen ----------------------------------------------------------

namespace velmor::protocols {

namespace {

using base::JsonWert;

// Saturates at INT32_MAX, since a plain cast of a larger count could come out negative.
std::int32_t Anzahl(std::size_t n) noexcept {
  return n > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(n);
}

std::string Gekuerzt(std::string_view text, std::size_t einheiten) {
  return std::string(base::SchneideUtf16(text, einheiten));
}

// Keeps a missing text (nullopt) apart from an empty one, and copies so that the result no longer
// depends on the JSON document.
std::optional<std::string> Textkopie(const JsonWert* wert) {
  const auto text = LspLeser::Text(wert);
  return text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
}

// Eine URI, die in die Grenze passt.
std::optional<std::string_view> Uri(const JsonWert* wert) noexcept {
  const auto text = LspLeser::Text(wert);
  // UTF-8 never needs fewer bytes than UTF-16 needs units, so a text of at most kUriMax bytes fits
  // without counting. Only longer ones are counted: 3000 bytes of two-byte characters are 1500
  // units and pass. A URI that is too long is rejected, not cut, because a cut one would name
  // something else.
  if (!text || (text->size() > LspLeser::kUriMax && base::Utf16Laenge(*text) > LspLeser::kUriMax))
    return std::nullopt;
  return text;
}

// Gives an empty span for nullptr or anything but an array, so loops over it simply do not run.
// The span points into wert.
std::span<const JsonWert> Elemente(const JsonWert* wert) noexcept {
  if (wert == nullptr || !wert->IstFeld())
    return {};
  return wert->Elemente();
}

constexpr std::string_view kLeerraum = " \t\r\n\f\v";

std::string_view Getrimmt(std::string_view text) noexcept {
  const std::size_t anfang = text.find_first_not_of(kLeerraum);
  if (anfang == std::string_view::npos)
    return {};
  // The first search found a character, so the last search finds one too. For " f " both give 1,
  // and the length is 1 - 1 + 1 = 1.
  return text.substr(anfang, text.find_last_not_of(kLeerraum) - anfang + 1);
}

// Shared by Diagnosen and DiagnosenAbruf. It leaves Version alone, which only Diagnosen fills in
// afterwards.
Diagnosenliste LiesDiagnosen(std::string uri, const JsonWert* diagnosen, std::size_t maximum) {
  Diagnosenliste liste;
  liste.Uri = std::move(uri);
  std::vector<Diagnostic> gelesen;
  std::size_t verworfen = 0;
  for (const JsonWert& element : Elemente(diagnosen)) {
    const auto bereich = LspLeser::Bereich(LspLeser::Feld(&element, "range"));
    // The loop runs on after the list is full so that the rest is counted: with maximum 2 and five
    // usable entries, two are kept and Verworfen is 3. Entries without a usable range go into the
    // same count.
    if (gelesen.size() >= maximum || !bereich) {
      ++verworfen;
      continue;
    }
    Diagnostic d;
    d.Range = *bereich;
    const JsonWert* code = LspLeser::Feld(&element, "code");
    // A numeric code is stored as its text, so number and text codes share one field. Any other
    // kind leaves the field at its default.
    if (code != nullptr && code->IstZahl())
      d.Code = Gekuerzt(code->Zahltext(), LspLeser::kDiagnoseCodeMax);
    else if (const auto text = LspLeser::Text(code))
      d.Code = Gekuerzt(*text, LspLeser::kDiagnoseCodeMax);
    const auto schwere = LspLeser::Zahl(LspLeser::Feld(&element, "severity"));
    // A missing severity or one outside the range becomes an error; it is not pulled to the
    // nearest limit.
    d.Severity =
        schwere && *schwere >= kSchwereFehler && *schwere <= kSchwereHinweis ? *schwere : kSchwereFehler;
    // A missing source or message becomes an empty text and does not discard the diagnostic; only
    // the range is required.
    d.Source = Gekuerzt(LspLeser::Text(LspLeser::Feld(&element, "source")).value_or(""),
                        LspLeser::kDiagnoseQuelleMax);
    d.Message = Gekuerzt(LspLeser::Text(LspLeser::Feld(&element, "message")).value_or(""),
                         LspLeser::kDiagnoseMeldungMax);
    gelesen.push_back(std::move(d));
  }
  liste.Diagnostics = protocols::Feld<Diagnostic>(std::move(gelesen));
  liste.Verworfen = Anzahl(verworfen);
  return liste;
}

// Sammelt die Änderungen einer Arbeitsbereichsänderung: je URI eine Liste in der Reihenfolge des
// ersten Auftretens, alle Grenzen über alle Dokumente.
class Sammler {
 public:
  // An entry with an unusable URI or without an array of edits is skipped and sets no error. Once
  // fehler_ is set, both overloads do nothing more.
  void Nimm(const JsonWert* uriWert, const JsonWert* aenderungen) {
    if (fehler_)
      return;
    const auto uri = Uri(uriWert);
    if (!uri || aenderungen == nullptr || !aenderungen->IstFeld())
      return;
    Nimm(*uri, aenderungen->Elemente());
  }
  void Nimm(std::string_view uri, std::span<const JsonWert> aenderungen) {
    // The length is checked here as well because Bearbeitung calls this overload directly with the
    // member names of "changes", which have not gone through Uri.
    if (fehler_ || (uri.size() > LspLeser::kUriMax && base::Utf16Laenge(uri) > LspLeser::kUriMax))
      return;
    auto it = index_.find(std::string(uri));
    if (it == index_.end()) {
      // Only a new URI can hit this limit; further edits for known documents are still accepted
      // when 500 are registered. A document counts from its first appearance, even if none of its
      // edits turns out usable.
      if (dokumente_.size() >= LspLeser::kBearbeitungDokumenteMax) {
        fehler_ = "Die Bearbeitung betrifft mehr als " + std::to_string(LspLeser::kBearbeitungDokumenteMax) +
                  " Dateien.";
        return;
      }
      // The size before push_back is the position of the new entry, so the index must be written
      // first. Positions are stored instead of pointers because the vector may move its elements
      // when it grows.
      it = index_.emplace(std::string(uri), dokumente_.size()).first;
      dokumente_.push_back({std::string(uri), {}});
    }
    auto& liste = dokumente_[it->second].second;
    for (const JsonWert& element : aenderungen) {
      auto aenderung = LspLeser::TextAenderung(&element);
      if (!aenderung)
        continue;
      // The limit covers usable edits across all documents. Exceeding it fails the whole edit, and
      // Ergebnis then returns none of those already collected, so no half of a change gets out.
      if (gesamt_ >= LspLeser::kBearbeitungAenderungenMax) {
        fehler_ = "Die Bearbeitung hat mehr als " + std::to_string(LspLeser::kBearbeitungAenderungenMax) +
                  " Änderungen.";
        return;
      }
      ++gesamt_;
      liste.push_back(std::move(*aenderung));
    }
  }

  // Callable only on an rvalue because it moves the members out; a Sammler is finished after this
  // call. On error the list is empty and Fehler carries the message.
  LspBearbeitung Ergebnis(bool dateiOperationen) && {
    LspBearbeitung b;
    b.HatDateiOperationen = dateiOperationen;
    if (fehler_) {
      b.Aenderungen = protocols::Feld<Dokumentaenderungen>(std::vector<Dokumentaenderungen>{});
      b.Fehler = std::move(fehler_);
      return b;
    }
    std::vector<Dokumentaenderungen> aenderungen;
    aenderungen.reserve(dokumente_.size());
    for (auto& [uri, liste] : dokumente_)
      aenderungen.push_back({std::move(uri), protocols::Feld<TextEdit>(std::move(liste))});
    b.Aenderungen = protocols::Feld<Dokumentaenderungen>(std::move(aenderungen));
    return b;
  }

 private:
  // The vector keeps the order of first appearance, which index_ as an unordered map cannot;
  // index_ only finds the position for a URI.
  std::vector<std::pair<std::string, std::vector<TextEdit>>> dokumente_;
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t gesamt_ = 0;
  std::optional<std::string> fehler_;
};

}  // namespace

std::optional<Position> LspLeser::Stelle(const JsonWert* wert) noexcept {
  const auto zeile = Zahl(Feld(wert, "line"));
  const auto zeichen = Zahl(Feld(wert, "character"));
  if (!zeile || !zeichen)
    return std::nullopt;
  return Position{*zeile, *zeichen};
}

std::optional<Range> LspLeser::Bereich(const JsonWert* wert) noexcept {
  const auto start = Stelle(Feld(wert, "start"));
  const auto ende = Stelle(Feld(wert, "end"));
  if (!start || !ende)
    return std::nullopt;
  return Range{*start, *ende};
}

std::optional<TextEdit> LspLeser::TextAenderung(const JsonWert* wert) {
  const auto text = Text(Feld(wert, "newText"));
  const auto bereich = Bereich(Feld(wert, "range"));
  if (!text || !bereich)
    return std::nullopt;
  return TextEdit{*bereich, std::string(*text)};
}

// Tries the plain form with "uri" and "range" first and returns on success, so one value adds at
// most one location. If either part is unusable, the link form with "targetUri" gets its turn.
void LspLeser::Ort(const JsonWert* wert, std::vector<Location>& orte) {
  if (const auto uri = Uri(Feld(wert, "uri"))) {
    if (const auto bereich = Bereich(Feld(wert, "range"))) {
      orte.push_back({std::string(*uri), *bereich});
      return;
    }
  }
  const auto ziel = Uri(Feld(wert, "targetUri"));
  if (!ziel)
    return;
  // The selection range is the narrower target, usually the name itself; the full target range
  // only steps in when it is missing or unusable.
  auto bereich = Bereich(Feld(wert, "targetSelectionRange"));
  if (!bereich)
    bereich = Bereich(Feld(wert, "targetRange"));
  if (bereich)
    orte.push_back({std::string(*ziel), *bereich});
}

// Accepts both shapes of the protocol: an object with "items" or a bare array. Anything else
// leaves eintraege at nullptr and gives an empty list.
Vorschlagsliste LspLeser::Vorschlaege(const JsonWert* ergebnis, std::size_t maximum) {
  Vorschlagsliste liste;
  const JsonWert* eintraege = nullptr;
  if (ergebnis != nullptr && ergebnis->IstObjekt()) {
    liste.Unvollstaendig = Wahr(Feld(ergebnis, "isIncomplete"));
    eintraege = Feld(ergebnis, "items");
  } else if (ergebnis != nullptr && ergebnis->IstFeld()) {
    eintraege = ergebnis;
  }
  std::vector<CompletionItem> gelesen;
  std::size_t verworfen = 0;
  for (const JsonWert& element : Elemente(eintraege)) {
    const auto titel = Text(Feld(&element, "label"));
    // Only the label is required. As in LiesDiagnosen, entries beyond the maximum are still
    // counted as discarded.
    if (gelesen.size() >= maximum || !titel) {
      ++verworfen;
      continue;
    }
    CompletionItem c;
    c.Label = std::string(*titel);
    if (const JsonWert* te = Feld(&element, "textEdit"); te != nullptr && te->IstObjekt()) {
      // Ein Einfügen-und-Ersetzen bringt seinen Einfügebereich; der Ersetzbereich bleibt ungelesen.
      const JsonWert* bereich = Feld(te, "range");
      if (bereich == nullptr)
        bereich = Feld(te, "insert");
      const auto text = Text(Feld(te, "newText"));
      const auto b = Bereich(bereich);
      // If the text or range is unusable, the entry stays in the list without a TextEdit and keeps
      // its label and InsertText.
      if (text && b)
        c.TextEdit = protocols::TextEdit{*b, std::string(*text)};
    }
    c.Kind = Zahl(Feld(&element, "kind")).value_or(0);
    c.Detail = Textkopie(Feld(&element, "detail"));
    c.SortText = Textkopie(Feld(&element, "sortText"));
    c.FilterText = Textkopie(Feld(&element, "filterText"));
    c.InsertTextFormat = Zahl(Feld(&element, "insertTextFormat")).value_or(kEinfacherText);
    c.InsertText = Textkopie(Feld(&element, "insertText"));
    gelesen.push_back(std::move(c));
  }
  // The prefix is needed: inside LspLeser a bare Feld means the method that looks up a member, not
  // the list template.
  liste.Elemente = protocols::Feld<CompletionItem>(std::move(gelesen));
  liste.Verworfen = Anzahl(verworfen);
  return liste;
}

std::vector<Location> LspLeser::Orte(const JsonWert* ergebnis) {
  std::vector<Location> orte;
  if (ergebnis != nullptr && ergebnis->IstObjekt()) {
    Ort(ergebnis, orte);
  } else {
    for (const JsonWert& element : Elemente(ergebnis)) {
      // Ort adds at most one location per call, so this check before it keeps the list within
      // kOrteMax.
      if (orte.size() >= kOrteMax)
        break;
      Ort(&element, orte);
    }
  }
  return orte;
}

std::string LspLeser::Zeile(std::string_view zeile) {
  static constexpr std::string_view kFluchtbar = "\\`*_{}[]()#+-.!<>|";
  std::string ergebnis;
  ergebnis.reserve(zeile.size());
  for (std::size_t i = 0; i < zeile.size(); ++i) {
    const char c = zeile[i];
    // The escaped character is copied and consumed in one step, so it is not read as markup
    // afterwards: "\*\*a" gives "**a". A backslash before any other character stays, as in
    // "C:\dir".
    if (c == '\\' && i + 1 < zeile.size() && kFluchtbar.find(zeile[i + 1]) != std::string_view::npos) {
      ergebnis += zeile[++i];
    } else if ((c == '*' || c == '_') && i + 1 < zeile.size() && zeile[i + 1] == c) {
      // Only doubled markers are dropped, so "**a** b_c" becomes "a b_c" and names with single
      // underscores stay whole.
      ++i;
    } else if (c != '`') {
      ergebnis += c;
    }
  }
  static constexpr std::string_view kNbsp = "&nbsp;";
  // The search resumes behind the inserted space, so each replacement moves it forward.
  for (std::size_t pos = ergebnis.find(kNbsp); pos != std::string::npos; pos = ergebnis.find(kNbsp, pos + 1))
    ergebnis.replace(pos, kNbsp.size(), " ");
  return ergebnis;
}

std::string LspLeser::OhneMarkdown(std::string_view text) {
  std::string zeilen;
  zeilen.reserve(text.size() + 1);
  bool imCode = false;
  // The condition is <= so that a last line without a line break, even an empty one, is still
  // handled. Then ende equals text.size() and anfang moves past it, which ends the loop.
  for (std::size_t anfang = 0; anfang <= text.size();) {
    std::size_t ende = text.find('\n', anfang);
    if (ende == std::string_view::npos)
      ende = text.size();
    std::string_view zeile = text.substr(anfang, ende - anfang);
    if (ende < text.size() && !zeile.empty() && zeile.back() == '\r')
      zeile.remove_suffix(1);  // CR LF ist ein Umbruch
    anfang = ende + 1;
    const std::size_t erstes = zeile.find_first_not_of(" \t");
    // Opening and closing fences are treated alike, including one with a language name. If the
    // closing fence is missing, the rest is copied as code.
    if (erstes != std::string_view::npos && zeile.substr(erstes).starts_with("```")) {
      imCode = !imCode;
      continue;
    }
    if (!imCode) {
      // Trennlinien ("---", "***", "___") werden Leerzeilen, Überschriften verlieren ihre Rauten.
      const std::string_view rest =
          erstes == std::string_view::npos ? std::string_view() : zeile.substr(erstes);
      // For a blank line erstes is npos and fails the test for at most three leading characters.
      // "- - -" counts three markers and becomes a blank line; "--- a" contains another character
      // and stays text.
      if (erstes <= 3 && rest.size() >= 3 && (rest[0] == '-' || rest[0] == '*' || rest[0] == '_')) {
        const char zeichen = rest[0];
        std::size_t anzahl = 0;
        bool linie = true;
        for (const char c : rest) {
          if (c == zeichen)
            ++anzahl;
          else if (c != ' ' && c != '\t')
            linie = false;
        }
        if (linie && anzahl >= 3) {
          zeilen += '\n';
          continue;
        }
      }
      if (erstes <= 3 && rest.starts_with('#')) {
        const std::size_t rauten = rest.find_first_not_of('#');
        // Needs one to six hashes followed by a space or tab, so "#include" and seven hashes
        // remain ordinary text.
        if (rauten <= 6 &&
            (rauten == std::string_view::npos || rest[rauten] == ' ' || rest[rauten] == '\t')) {
          std::string_view titel =
              rauten == std::string_view::npos ? std::string_view() : rest.substr(rauten);
          // If only blanks follow the hashes, the search gives npos; std::min limits it to the
          // length and leaves an empty title.
          titel.remove_prefix(std::min(titel.size(), titel.find_first_not_of(" \t")));
          // Schliessende Rauten gehören nicht zum Titel.
          const std::size_t ende = titel.find_last_not_of("# \t");
          // Closing hashes count only after a blank. "Titel ##" has ende 4 and a space at 5, so
          // "Titel" remains; "C#" has ende 0 and a hash at 1, so it stays whole.
          if (ende != std::string_view::npos && ende + 1 < titel.size() &&
              (titel[ende + 1] == ' ' || titel[ende + 1] == '\t'))
            titel = titel.substr(0, ende + 1);
          else if (ende == std::string_view::npos)
            titel = {};
          zeilen += Zeile(titel);
          zeilen += '\n';
          continue;
        }
      }
    }
    zeilen += imCode ? std::string(zeile) : Zeile(zeile);
    zeilen += '\n';
  }
  const std::size_t von = zeilen.find_first_not_of("\n ");
  if (von == std::string::npos)
    return {};
  const std::string_view kern =
      std::string_view(zeilen).substr(von, zeilen.find_last_not_of("\n ") - von + 1);
  // Mehr als eine Leerzeile in Folge wird eine.
  std::string ergebnis;
  ergebnis.reserve(kern.size());
  std::size_t umbrueche = 0;
  for (const char c : kern) {
    // Two line breaks in a row make one blank line, and every further one is dropped: "a\n\n\n\nb"
    // becomes "a\n\nb".
    umbrueche = c == '\n' ? umbrueche + 1 : 0;
    if (umbrueche <= 2)
      ergebnis += c;
  }
  return ergebnis;
}

std::optional<std::string> LspLeser::Markiert(const JsonWert* wert) {
  if (const auto text = Text(wert))
    return OhneMarkdown(*text);
  if (wert == nullptr || !wert->IstObjekt())
    return std::nullopt;
  const auto inhalt = Text(Feld(wert, "value"));
  if (!inhalt)
    return std::nullopt;
  if (Feld(wert, "language") != nullptr) {
    // Ein Codeblock: wörtlich, nur ohne Umbrüche an den Rändern.
    std::string_view code = *inhalt;
    // Removes line breaks only, not spaces, so the indentation of the first code line survives.
    while (!code.empty() && code.front() == '\n')
      code.remove_prefix(1);
    while (!code.empty() && code.back() == '\n')
      code.remove_suffix(1);
    return std::string(code);
  }
  // A missing or unknown "kind" does not equal "plaintext" and is therefore read as Markdown.
  if (Text(Feld(wert, "kind")) == "plaintext")
    return std::string(*inhalt);
  return OhneMarkdown(*inhalt);
}

std::optional<std::string> LspLeser::HoverText(const JsonWert* ergebnis) {
  if (ergebnis == nullptr || !ergebnis->IstObjekt())
    return std::nullopt;
  const JsonWert* inhalt = Feld(ergebnis, "contents");
  if (inhalt == nullptr)
    return std::nullopt;
  std::vector<std::string> teile;
  auto nimm = [&](const JsonWert* teil) {
    // Empty parts are left out so that no separator stands without text beside it.
    if (auto text = Markiert(teil); text && !text->empty())
      teile.push_back(std::move(*text));
  };
  if (inhalt->IstFeld()) {
    for (const JsonWert& teil : inhalt->Elemente()) {
      if (teile.size() >= kHoverTeileMax)
        break;
      nimm(&teil);
    }
  } else {
    nimm(inhalt);
  }
  std::string text;
  for (const auto& teil : teile) {
    if (!text.empty())
      text += "\n\n";
    text += teil;
    // One UTF-16 unit takes at most three bytes in UTF-8, so more than 60000 bytes are certainly
    // more than 20000 units.
    if (text.size() > kHoverTextMax * 3)
      break;  // schon sicher zu lang; der Rest käme hinter den Schnitt
  }
  if (text.empty())
    return std::nullopt;
  return Gekuerzt(text, kHoverTextMax);
}

Diagnosenliste LspLeser::Diagnosen(const JsonWert* parameter, std::size_t maximum) {
  const auto uri = Uri(Feld(parameter, "uri"));
  // An unusable URI becomes an empty text, and the diagnostics are still read.
  Diagnosenliste liste =
      LiesDiagnosen(uri ? std::string(*uri) : std::string(), Feld(parameter, "diagnostics"), maximum);
  liste.Version = Zahl(Feld(parameter, "version"));
  return liste;
}

std::optional<Diagnosenliste> LspLeser::DiagnosenAbruf(const JsonWert* bericht, std::string_view uri,
                                                       std::size_t maximum) {
  const JsonWert* eintraege = Feld(bericht, "items");
  // Nothing and an empty list differ: a full report with empty "items" yields a list without
  // entries, any other "kind" yields nullopt.
  if (Text(Feld(bericht, "kind")) != "full" || eintraege == nullptr || !eintraege->IstFeld())
    return std::nullopt;
  const bool passt = uri.size() <= kUriMax || base::Utf16Laenge(uri) <= kUriMax;
  return LiesDiagnosen(passt ? std::string(uri) : std::string(), eintraege, maximum);
}

std::optional<LspSignaturHilfe> LspLeser::Signaturen(const JsonWert* ergebnis) {
  const JsonWert* signaturen = Feld(ergebnis, "signatures");
  if (signaturen == nullptr || !signaturen->IstFeld())
    return std::nullopt;
  std::vector<LspSignatur> gelesen;
  for (const JsonWert& element : signaturen->Elemente()) {
    if (gelesen.size() >= kSignaturenMax)
      break;
    const auto titel = Text(Feld(&element, "label"));
    if (!titel)
      continue;
    std::size_t titelLaenge = 0;
    bool laengeBekannt = false;
    std::vector<std::string> parameter;
    for (const JsonWert& p : Elemente(Feld(&element, "parameters"))) {
      if (parameter.size() >= kSignaturParameterMax)
        break;
      const JsonWert* marke = Feld(&p, "label");
      if (const auto text = Text(marke)) {
        parameter.emplace_back(*text);
        continue;
      }
      // Besides a text, a label may be a pair of UTF-16 offsets into the signature's title.
      if (marke == nullptr || !marke->IstFeld() || marke->Groesse() != 2)
        continue;
      const auto von = Zahl(&marke->Elemente()[0]);
      const auto bis = Zahl(&marke->Elemente()[1]);
      // The title's length is counted only when the first offset pair needs it, and at most once
      // per signature.
      if (!laengeBekannt) {
        titelLaenge = base::Utf16Laenge(*titel);
        laengeBekannt = true;
      }
      // The sign is checked before the cast, since a negative number would become a huge
      // std::size_t. The end is exclusive and may equal the title's length.
      if (!von || !bis || *von < 0 || *von > *bis || static_cast<std::size_t>(*bis) > titelLaenge)
        continue;
      // Eine Grenze mitten in einem Surrogatpaar rückt vor das Zeichen.
      const std::size_t a = base::Utf8StelleVonUtf16(*titel, static_cast<std::size_t>(*von));
      // The offsets count UTF-16 units, but substr needs bytes: in "ä(int a)" the pair [2, 7]
      // becomes bytes 3 to 8 and yields "int a".
      const std::size_t b = base::Utf8StelleVonUtf16(*titel, static_cast<std::size_t>(*bis));
      parameter.emplace_back(titel->substr(a, b - a));
    }
    LspSignatur s;
    const std::size_t klammer = titel->find('(');
    // "foo (int a)" gives "foo". Without a parenthesis, or with one right at the start, the whole
    // title serves as the name.
    s.Name = std::string(
        klammer != std::string_view::npos && klammer > 0 ? Getrimmt(titel->substr(0, klammer)) : *titel);
    s.Parameter = protocols::Feld<std::string>(std::move(parameter));
    if (auto beschreibung = Markiert(Feld(&element, "documentation")); beschreibung && !beschreibung->empty())
      s.Beschreibung = std::move(beschreibung);
    gelesen.push_back(std::move(s));
  }
  if (gelesen.empty())
    return std::nullopt;
  LspSignaturHilfe hilfe;
  const auto aktiv = Zahl(Feld(ergebnis, "activeSignature"));
  // The list is not empty here, so the upper limit is at least 0: with three signatures a 7
  // becomes 2. The size must be read before gelesen is moved below.
  hilfe.Aktiv = aktiv && *aktiv > 0 ? std::min<std::int32_t>(*aktiv, Anzahl(gelesen.size()) - 1) : 0;
  // -1 means that the server named no active parameter; a number it sent is not compared with the
  // parameter count.
  hilfe.Parameter = Zahl(Feld(ergebnis, "activeParameter")).value_or(-1);
  hilfe.Signaturen = protocols::Feld<LspSignatur>(std::move(gelesen));
  return hilfe;
}

LspBearbeitung LspLeser::Bearbeitung(const JsonWert* aenderung) {
  Sammler sammler;
  bool dateiOperationen = false;
  const JsonWert* dokumente = Feld(aenderung, "documentChanges");
  // If "documentChanges" is an array, "changes" is not read, so edits a server sends in both forms
  // are not collected twice.
  if (dokumente != nullptr && dokumente->IstFeld()) {
    for (const JsonWert& element : dokumente->Elemente()) {
      // Text edits for a document carry no "kind"; creating, renaming or deleting a file does.
      // Such operations are only reported through the flag, not collected.
      if (Feld(&element, "kind") != nullptr) {
        dateiOperationen = true;
        continue;
      }
      sammler.Nimm(Feld(Feld(&element, "textDocument"), "uri"), Feld(&element, "edits"));
    }
  } else if (const JsonWert* je = Feld(aenderung, "changes"); je != nullptr && je->IstObjekt()) {
    for (const base::JsonMitglied& m : je->Mitglieder())
      if (m.wert.IstFeld())
        sammler.Nimm(m.name, m.wert.Elemente());
  }
  return std::move(sammler).Ergebnis(dateiOperationen);
}

std::vector<TextEdit> LspLeser::TextEdits(const JsonWert* ergebnis) {
  std::vector<TextEdit> aenderungen;
  for (const JsonWert& element : Elemente(ergebnis)) {
    if (aenderungen.size() >= kTextEditsMax)
      break;
    // Unusable edits are skipped and do not count towards the limit.
    if (auto a = TextAenderung(&element))
      aenderungen.push_back(std::move(*a));
  }
  return aenderungen;
}

std::vector<std::int32_t> LspLeser::Farben(const JsonWert* ergebnis, std::size_t maximum) {
  const JsonWert* daten = Feld(ergebnis, "data");
  if (daten == nullptr || !daten->IstFeld())
    return {};
  const auto elemente = daten->Elemente();
  // Works in whole tokens: 13 numbers are two tokens, so with maximum 10 the first 10 numbers are
  // read and the incomplete rest is ignored.
  const std::size_t anzahl = std::min(maximum, elemente.size() / 5) * 5;
  std::vector<std::int32_t> zahlen;
  zahlen.reserve(anzahl);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const auto zahl = elemente[i].AlsInt32();
    // Positions are relative to the previous token, so leaving out one bad number would shift all
    // later tokens; the whole result is dropped instead.
    if (!zahl || *zahl < 0)
      return {};
    zahlen.push_back(*zahl);
  }
  return zahlen;
}

}  // namespace velmor::protocols
