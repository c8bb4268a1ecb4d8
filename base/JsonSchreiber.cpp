/*
 * Writes a JSON document piece by piece into one string buffer and checks that its parts come in a
 * permitted order. A stack holds the open objects and arrays; VorWert and VorName test against its
 * top and set commas and line breaks, and NachWert marks the document complete once a value ends
 * with nothing open. A whole JsonWert passes these checks once and is then written recursively.
 * Strings go through a table-driven escape that yields pure ASCII. Text and Nimm give out only a
 * complete document.
 */
#include "base/JsonSchreiber.h"

#include <array>
#include <cmath>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Utf.h"

namespace velmor::base {

namespace {

// Je ASCII-Byte: 0 bleibt stehen, 'u' wird \u00XX, sonst der Buchstabe nach dem Backslash.
constexpr std::array<char, 128> kMaske = [] {
  std::array<char, 128> m{};
  for (int c = 0; c < 0x20; ++c)
    m[c] = 'u';
  m['\b'] = 'b';
  m['\t'] = 't';
  m['\n'] = 'n';
  m['\f'] = 'f';
  m['\r'] = 'r';
  for (char c : {'"', '&', '\'', '+', '<', '>', '`'})
    m[static_cast<unsigned char>(c)] = 'u';
  m['\\'] = '\\';
  m[0x7F] = 'u';
  return m;
}();

constexpr char kHex[] = "0123456789ABCDEF";

void HaengeEinheitAn(std::string& ziel, unsigned einheit) {
  const char folge[6] = {'\\',
                         'u',
                         kHex[(einheit >> 12) & 0xF],
                         kHex[(einheit >> 8) & 0xF],
                         kHex[(einheit >> 4) & 0xF],
                         kHex[einheit & 0xF]};
  ziel.append(folge, sizeof folge);
}

// Leerraum, den JSON um einen Wert erlaubt.
std::string_view OhneLeerraumAussen(std::string_view text) {
  const auto istLeer = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && istLeer(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && istLeer(text.back()))
    text.remove_suffix(1);
  return text;
}

}  // namespace

void HaengeJsonTextAn(std::string& ziel, std::string_view text) {
  ziel.push_back('"');
  std::size_t i = 0;
  const std::size_t n = text.size();
  while (i < n) {
    // Copies the longest run without escapes in one go. The test for 0x80 must come first, since
    // kMaske has only 128 entries.
    std::size_t lauf = i;
    while (lauf < n) {
      const unsigned char c = static_cast<unsigned char>(text[lauf]);
      if (c >= 0x80 || kMaske[c] != 0)
        break;
      ++lauf;
    }
    ziel.append(text.data() + i, lauf - i);
    i = lauf;
    if (i >= n)
      break;
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      const char art = kMaske[c];
      if (art == 'u') {
        HaengeEinheitAn(ziel, c);
      } else {
        ziel.push_back('\\');
        ziel.push_back(art);
      }
      ++i;
      continue;
    }
    const char32_t cp = LiesCodepunkt(text, i);
    if (cp >= 0x10000) {
      // Above U+FFFF JSON needs a surrogate pair. For U+1F600 rest is 0xF600: the upper bits 0x3D
      // give D83D, the lower ten bits 0x200 give DE00.
      const char32_t rest = cp - 0x10000;
      HaengeEinheitAn(ziel, 0xD800 + static_cast<unsigned>(rest >> 10));
      HaengeEinheitAn(ziel, 0xDC00 + static_cast<unsigned>(rest & 0x3FF));
    } else {
      HaengeEinheitAn(ziel, static_cast<unsigned>(cp));
    }
  }
  ziel.push_back('"');
}

std::string KodiereText(std::string_view text) {
  std::string ergebnis;
  ergebnis.reserve(text.size() + 2);
  HaengeJsonTextAn(ergebnis, text);
  return ergebnis;
}

void JsonSchreiber::NeueZeile() {
  puffer_.push_back('\n');
  puffer_.append(2 * stapel_.size(), ' ');
}

// Checks before it changes anything, so a refused value leaves no stray comma. In an object
// VorName has already set comma and line break; here the pending name is only used up.
void JsonSchreiber::VorWert() {
  if (stapel_.empty()) {
    if (fertig_)
      throw UngueltigeOperationFehler("Das JSON-Dokument hat schon seinen Wert.");
    return;
  }
  Ebene& oben = stapel_.back();
  if (oben.objekt) {
    if (!oben.nameDa)
      throw UngueltigeOperationFehler("Im JSON-Objekt muss vor dem Wert ein Name stehen.");
    oben.nameDa = false;
    return;
  }
  if (!oben.leer)
    puffer_.push_back(',');
  oben.leer = false;
  if (form_ == Form::Eingerueckt)
    NeueZeile();
}

void JsonSchreiber::NachWert() noexcept {
  if (stapel_.empty())
    fertig_ = true;
}

void JsonSchreiber::VorName() {
  if (stapel_.empty() || !stapel_.back().objekt)
    throw UngueltigeOperationFehler("Ein Name darf nur in einem JSON-Objekt stehen.");
  Ebene& oben = stapel_.back();
  if (oben.nameDa)
    throw UngueltigeOperationFehler("Nach einem Namen im JSON-Objekt muss ein Wert folgen.");
  if (!oben.leer)
    puffer_.push_back(',');
  oben.leer = false;
  oben.nameDa = true;
  if (form_ == Form::Eingerueckt)
    NeueZeile();
}

void JsonSchreiber::SchreibeName(std::string_view name) {
  VorName();
  HaengeJsonTextAn(puffer_, name);
  puffer_.append(form_ == Form::Eingerueckt ? ": " : ":");
}

void JsonSchreiber::SchreibeKodiertenNamen(std::string_view kodiert) {
  VorName();
  // Taken over unchecked: kodiert must already be a JSON string with its quotes, as KodiereText
  // returns it.
  puffer_.append(kodiert);
  puffer_.append(form_ == Form::Eingerueckt ? ": " : ":");
}

void JsonSchreiber::Beginne(bool objekt, char zeichen) {
  // Must run before the push, because comma and indentation belong to the enclosing level.
  VorWert();
  puffer_.push_back(zeichen);
  stapel_.push_back({objekt, true, false});
}

void JsonSchreiber::Beende(bool objekt, char zeichen) {
  if (stapel_.empty() || stapel_.back().objekt != objekt)
    throw UngueltigeOperationFehler(objekt ? "Es ist kein JSON-Objekt offen, das enden könnte."
                                           : "Es ist kein JSON-Feld offen, das enden könnte.");
  // Copied, because the level is removed next. The removal comes before NeueZeile, so the bracket
  // lines up with the enclosing level; an empty container closes on the same line, as {}.
  const Ebene oben = stapel_.back();
  if (oben.nameDa)
    throw UngueltigeOperationFehler("Nach einem Namen im JSON-Objekt muss ein Wert folgen.");
  stapel_.pop_back();
  if (!oben.leer && form_ == Form::Eingerueckt)
    NeueZeile();
  puffer_.push_back(zeichen);
  NachWert();
}

void JsonSchreiber::BeginneObjekt() {
  Beginne(true, '{');
}
void JsonSchreiber::BeendeObjekt() {
  Beende(true, '}');
}
void JsonSchreiber::BeginneFeld() {
  Beginne(false, '[');
}
void JsonSchreiber::BeendeFeld() {
  Beende(false, ']');
}

void JsonSchreiber::SchreibeText(std::string_view text) {
  VorWert();
  HaengeJsonTextAn(puffer_, text);
  NachWert();
}

void JsonSchreiber::SchreibeFertigenWerttext(std::string_view text) {
  // The text is not checked here; the number methods and SchreibeRoh make sure beforehand that it
  // is one JSON value.
  VorWert();
  puffer_.append(text);
  NachWert();
}

void JsonSchreiber::SchreibeZahl(double wert) {
  // NaN and infinity have no form in JSON. For finite values to_chars gives the shortest text that
  // reads back as the same double, at most 24 characters, so the buffer is large enough.
  if (!std::isfinite(wert))
    throw ArgumentFehler("Eine JSON-Zahl muss endlich sein.", "wert");
  char puffer[32];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, wert);
  SchreibeFertigenWerttext(std::string_view(puffer, static_cast<std::size_t>(ende - puffer)));
}

void JsonSchreiber::SchreibeZahltext(std::string_view text) {
  if (!IstJsonZahltext(text))
    throw ArgumentFehler("„" + std::string(text) + "“ ist keine JSON-Zahl.", "text");
  SchreibeFertigenWerttext(text);
}

void JsonSchreiber::SchreibeWahrheitswert(bool wert) {
  VorWert();
  puffer_.append(wert ? "true" : "false");
  NachWert();
}

void JsonSchreiber::SchreibeNull() {
  VorWert();
  puffer_.append("null");
  NachWert();
}

void JsonSchreiber::SchreibeWert(const JsonWert& wert) {
  VorWert();
  // The depth starts at the number of open containers, so the tree is indented to fit its place.
  // Inside one open array tiefe is 1: a nested array has its elements at 4 blanks and its closing
  // bracket at 2.
  SchreibeBaum(wert, stapel_.size());
  NachWert();
}

// Ein ganzer Baum ist von sich aus wohlgeformt: er wird ohne die Prüfungen des Stapels geschrieben,
// die Einrückung folgt aus der Tiefe.
void JsonSchreiber::SchreibeBaum(const JsonWert& wert, std::size_t tiefe) {
  const bool eingerueckt = form_ == Form::Eingerueckt;
  const auto neueZeile = [&](std::size_t stufe) {
    puffer_.push_back('\n');
    puffer_.append(2 * stufe, ' ');
  };
  switch (wert.Art()) {
    case JsonArt::Null:
      puffer_.append("null");
      return;
    case JsonArt::Wahrheitswert:
      puffer_.append(wert.Wahrheit() ? "true" : "false");
      return;
    case JsonArt::Zahl:
      puffer_.append(wert.Zahltext());
      return;
    case JsonArt::Text:
      HaengeJsonTextAn(puffer_, wert.Inhalt());
      return;
    case JsonArt::Feld: {
      puffer_.push_back('[');
      const auto elemente = wert.Elemente();
      for (std::size_t i = 0; i < elemente.size(); ++i) {
        if (i > 0)
          puffer_.push_back(',');
        if (eingerueckt)
          neueZeile(tiefe + 1);
        SchreibeBaum(elemente[i], tiefe + 1);
      }
      if (eingerueckt && !elemente.empty())
        neueZeile(tiefe);
      puffer_.push_back(']');
      return;
    }
    case JsonArt::Objekt: {
      puffer_.push_back('{');
      const auto mitglieder = wert.Mitglieder();
      for (std::size_t i = 0; i < mitglieder.size(); ++i) {
        if (i > 0)
          puffer_.push_back(',');
        if (eingerueckt)
          neueZeile(tiefe + 1);
        HaengeJsonTextAn(puffer_, mitglieder[i].name);
        puffer_.append(eingerueckt ? ": " : ":");
        SchreibeBaum(mitglieder[i].wert, tiefe + 1);
      }
      if (eingerueckt && !mitglieder.empty())
        neueZeile(tiefe);
      puffer_.push_back('}');
      return;
    }
  }
}

void JsonSchreiber::SchreibeRoh(std::string_view json) {
  // Runs before the document is touched, so invalid text throws and changes nothing. The default
  // options apply: no comments, no trailing commas, at most 64 levels. Whitespace inside the value
  // stays as it is, even in the indented form.
  JsonLeser().Pruefe(json);
  SchreibeFertigenWerttext(OhneLeerraumAussen(json));
}

const std::string& JsonSchreiber::Text() const {
  // Refuses an empty document as well as one with open containers, since only NachWert sets
  // fertig_, and only at the top level.
  if (!fertig_)
    throw UngueltigeOperationFehler("Das JSON-Dokument ist noch nicht vollständig.");
  return puffer_;
}

std::string JsonSchreiber::Nimm() {
  // Called for its check alone; if it throws, the document stays as it was. Leere is needed after
  // the move because a moved-from string has unspecified content, and it readies the writer for
  // another document in the same form.
  Text();
  std::string ergebnis = std::move(puffer_);
  Leere();
  return ergebnis;
}

void JsonSchreiber::Leere() noexcept {
  puffer_.clear();
  stapel_.clear();
  fertig_ = false;
}

std::string SchreibeKompakt(const JsonWert& wert) {
  JsonSchreiber schreiber;
  schreiber.SchreibeWert(wert);
  return schreiber.Nimm();
}

std::string SchreibeEingerueckt(const JsonWert& wert) {
  JsonSchreiber schreiber(JsonSchreiber::Form::Eingerueckt);
  schreiber.SchreibeWert(wert);
  return schreiber.Nimm();
}

}  // namespace velmor::base
