/*
 * Parses JSON text with Boost.JSON's event parser and turns its errors into messages with line and
 * column. The public reading methods get their source from Quelle, which enforces the byte limit
 * and blanks permitted comments, and then run Parse with one of three handlers: one builds a
 * JsonWert on stacks, one forwards events to a receiver, one ignores them. Blanking keeps each
 * byte at its place, so a position in the source also holds in the caller's text; messages and
 * member spans depend on that. Parser and buffers are local to a call, so calls share only the
 * options.
 */
#include "base/JsonLeser.h"

#include <boost/json/basic_parser_impl.hpp>

#include <limits>
#include <utility>
#include <vector>

#include "base/Utf.h"

namespace velmor::base {

namespace json = boost::json;

namespace {

// Boost.JSON demands such limits of a handler. They are left open here, so a document is bounded
// by maxBytes in Quelle and by maxTiefe, not by counts of elements or characters.
constexpr std::size_t kUnbegrenzt = std::numeric_limits<std::size_t>::max();

// Empfängt nur die Ereignisse; für Pruefe.
struct PruefHandler {
  static constexpr std::size_t max_array_size = kUnbegrenzt;
  static constexpr std::size_t max_object_size = kUnbegrenzt;
  static constexpr std::size_t max_string_size = kUnbegrenzt;
  static constexpr std::size_t max_key_size = kUnbegrenzt;

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_array_begin(json::error_code&) { return true; }
  bool on_array_end(std::size_t, json::error_code&) { return true; }
  bool on_object_begin(json::error_code&) { return true; }
  bool on_object_end(std::size_t, json::error_code&) { return true; }
  bool on_string_part(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_string(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_key_part(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_key(json::string_view, std::size_t, json::error_code&) { return true; }
  bool on_number_part(json::string_view, json::error_code&) { return true; }
  bool on_int64(std::int64_t, json::string_view, json::error_code&) { return true; }
  bool on_uint64(std::uint64_t, json::string_view, json::error_code&) { return true; }
  bool on_double(double, json::string_view, json::error_code&) { return true; }
  bool on_bool(bool, json::error_code&) { return true; }
  bool on_null(json::error_code&) { return true; }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }
};

// Exactly the four characters JSON counts as whitespace; std::isspace would also take form feed
// and vertical tab, which the parser rejects.
bool IstLeerraum(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string ZeichenText(std::string_view text, std::size_t stelle) {
  std::size_t pos = stelle;
  const char32_t cp = LiesCodepunkt(text, pos);
  std::string ergebnis;
  HaengeUtf8An(ergebnis, cp);
  return ergebnis;
}

// Ein Satz, der das Problem an der Stelle beschreibt, an der Boost.JSON stehen blieb.
std::string Satz(json::error_code fehler, std::string_view text, std::size_t stelle,
                 const JsonLeseOptionen& optionen) {
  // Codes that already name the problem come first, since they need no look at the text. The later
  // branches judge the character at stelle, so the test for the end of the text must stay ahead of
  // them.
  if (fehler == json::error::too_deep)
    return "Der Wert ist tiefer als " + std::to_string(optionen.maxTiefe) + " Stufen verschachtelt.";
  if (fehler == json::error::extra_data)
    return "Nach dem JSON-Wert folgt weiterer Text.";
  if (fehler == json::error::exponent_overflow)
    return "Der Exponent einer Zahl ist zu groß.";
  if (fehler == json::error::expected_hex_digit)
    return "In einer \\u-Folge fehlt eine Hexadezimalziffer.";
  if (fehler == json::error::illegal_leading_surrogate || fehler == json::error::illegal_trailing_surrogate ||
      fehler == json::error::expected_utf16_escape)
    return "Ein Surrogat in einer \\u-Folge steht ohne passenden Partner.";
  if (fehler == json::error::incomplete || stelle >= text.size())
    return "Der Text endet vor dem Ende des JSON-Werts.";
  const unsigned char c = static_cast<unsigned char>(text[stelle]);
  if (c == '/' && !optionen.kommentare)
    return "Kommentare sind nicht erlaubt.";
  if ((c == ']' || c == '}') && !optionen.nachgestellteKommas) {
    // Steps back over whitespace to the last character before the bracket. In "[1, ]" the bracket
    // is at 4; i goes to 3, and text[2] is the comma.
    std::size_t i = stelle;
    while (i > 0 && IstLeerraum(text[i - 1]))
      --i;
    if (i > 0 && text[i - 1] == ',')
      return "Nach dem letzten Element darf kein Komma stehen.";
  }
  if (c < 0x20)
    return "Ein Steuerzeichen muss in einem Text als Fluchtfolge stehen.";
  if (c >= 0x80) {
    // LiesCodepunkt returns the replacement character for broken input, but the text may also
    // contain a real U+FFFD. Its bytes EF BF BD tell the two apart.
    std::size_t pos = stelle;
    const char32_t cp = LiesCodepunkt(text, pos);
    if (cp == kErsatzzeichen && text.substr(stelle, 3) != "\xEF\xBF\xBD")
      return "Der Text enthält ungültiges UTF-8.";
  }
  // Boost.JSON meldet ein hohes Surrogat ohne folgende \u-Folge erst am nächsten Zeichen.
  if (stelle >= 6 && text.substr(stelle - 6, 2) == "\\u") {
    const std::string_view hex = text.substr(stelle - 4, 4);
    if ((hex[0] == 'd' || hex[0] == 'D') && std::string_view("89abAB").find(hex[1]) != std::string_view::npos)
      return "Ein Surrogat in einer \\u-Folge steht ohne passenden Partner.";
  }
  if (fehler == json::error::syntax)
    return "Unerwartetes Zeichen „" + ZeichenText(text, stelle) + "“.";
  return "Der Text ist kein gültiges JSON.";
}

// Line and column are worked out only here, in one pass from the start of the text, so a
// successful parse pays nothing for them.
[[noreturn]] void WirfFehler(json::error_code fehler, std::string_view text, std::size_t stelle,
                             const JsonLeseOptionen& optionen) {
  std::size_t zeile = 1;
  std::size_t spalte = 1;
  for (std::size_t i = 0; i < stelle && i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n') {
      ++zeile;
      spalte = 1;
    } else if ((c & 0xC0) != 0x80) {
      // UTF-8 continuation bytes (10xxxxxx) do not count. In {"ä":x} six bytes precede the x but
      // only five count, which gives column 6.
      ++spalte;
    }
  }
  // Each sentence from Satz must end in a full stop, or pop_back would cut into its last word.
  std::string satz = Satz(fehler, text, stelle, optionen);
  satz.pop_back();  // der Punkt kommt hinter die Stelle
  throw JsonLeseFehler(
      "JSON: " + satz + " (Zeile " + std::to_string(zeile) + ", Spalte " + std::to_string(spalte) + ").",
      stelle, zeile, spalte);
}

// Kommentare übergeht der Leser selbst, statt sie Boost.JSON zu überlassen: dessen Kommentarleser
// schließt "/* a **/" nicht (eine gerade Zahl Sterne vor dem "/"). Jedes Byte eines Kommentars wird
// ein Leerzeichen, Zeilenenden bleiben; so bleiben Stellen, Zeilen und Spalten dieselben. Ein
// Kommentar ohne Ende reicht bis zum Ende des Texts.
std::string OhneKommentare(std::string_view text) {
  std::string ohne(text);
  std::size_t i = 0;
  auto Leere = [&](std::size_t bis) {
    for (; i < bis; ++i)
      if (ohne[i] != '\n')
        ohne[i] = ' ';
  };
  while (i < ohne.size()) {
    const char c = ohne[i];
    // Strings are skipped whole, so "a//b" keeps its slashes. A backslash takes the next byte with
    // it, which keeps \" from ending the string. An unclosed string may push i past the end; the
    // loop then stops and the parser reports the error.
    if (c == '"') {
      for (++i; i < ohne.size() && ohne[i] != '"'; ++i)
        if (ohne[i] == '\\')
          ++i;
      ++i;
    } else if (c == '/' && i + 1 < ohne.size() && ohne[i + 1] == '/') {
      const std::size_t ende = text.find('\n', i);
      Leere(ende == std::string_view::npos ? ohne.size() : ende);
    } else if (c == '/' && i + 1 < ohne.size() && ohne[i + 1] == '*') {
      const std::size_t ende = text.find("*/", i + 2);
      Leere(ende == std::string_view::npos ? ohne.size() : ende + 2);
    } else {
      ++i;
    }
  }
  return ohne;
}

json::parse_options BoostOptionen(const JsonLeseOptionen& optionen) {
  json::parse_options o;
  o.max_depth = optionen.maxTiefe;
  // Stays off even when the caller permits comments, because Quelle has blanked them by then.
  // Otherwise a slash outside a string remains an error, which Satz explains.
  o.allow_comments = false;
  o.allow_trailing_commas = optionen.nachgestellteKommas;
  o.allow_invalid_utf8 = optionen.ungueltigesUtf8;
  return o;
}

// Der Text, den Boost.JSON liest: ohne Kommentare, wenn sie erlaubt sind. ohne hält die Kopie.
std::string_view Quelle(std::string_view text, const JsonLeseOptionen& optionen, std::string& ohne) {
  // Checked before the copy below is made, so an oversized text costs no further memory.
  if (text.size() > optionen.maxBytes)
    throw JsonLeseFehler("JSON: Der Text ist größer als " + std::to_string(optionen.maxBytes) + " Bytes.", 0,
                         0, 0);
  // Without a slash there can be no comment, and the caller's text is read directly. Otherwise the
  // returned view points into ohne, which must outlive the parsing.
  if (!optionen.kommentare || text.find('/') == std::string_view::npos)
    return text;
  ohne = OhneKommentare(text);
  return ohne;
}

// Meldungen nennen die Zeichen des ursprünglichen Texts; die Stellen sind in beiden dieselben.
template <class Handler>
void Parse(json::basic_parser<Handler>& parser, std::string_view quelle, std::string_view text,
           const JsonLeseOptionen& optionen) {
  json::error_code fehler;
  // false says that no more text follows, so a value cut short is reported as incomplete. On an
  // error the returned count is the position of the problem.
  const std::size_t gelesen = parser.write_some(false, quelle.data(), quelle.size(), fehler);
  if (fehler)
    WirfFehler(fehler, text, gelesen, optionen);
  // Whitespace behind the value is consumed too, so a remainder is foreign text: with "1 2" the
  // error points to position 2.
  if (gelesen < quelle.size())
    WirfFehler(json::error::extra_data, text, gelesen, optionen);
}

// Geht durch einen Text ohne Kommentare, den der Parser mit denselben Optionen schon angenommen
// hat; darum genügt es, Leerraum, Texte und Klammern zu kennen, um Werte zu überspringen.
class SpannenFinder {
 public:
  explicit SpannenFinder(std::string_view text) : t_(text) {}

  // Collects one span per member in text order. {"a": 1 , "b":[2]} gives [6, 7) and [14, 17); the
  // blank behind the 1 is left out because ende is set before the next Leerraum.
  std::vector<JsonSpanne> Mitglieder() {
    std::vector<JsonSpanne> spannen;
    Leerraum();
    if (i_ >= t_.size() || t_[i_] != '{')
      return spannen;
    ++i_;
    for (;;) {
      Leerraum();
      // Matches the empty object and also the brace after a permitted trailing comma. The end of
      // the text needs no test here, since an accepted object has its closing brace.
      if (t_[i_] == '}')
        break;
      Text();
      Leerraum();
      ++i_;  // ':'
      Leerraum();
      JsonSpanne spanne{i_, 0};
      Wert();
      spanne.ende = i_;
      spannen.push_back(spanne);
      Leerraum();
      if (t_[i_] != ',')
        break;
      ++i_;
    }
    return spannen;
  }

 private:
  void Leerraum() {
    while (i_ < t_.size() && IstLeerraum(t_[i_]))
      ++i_;
  }
  // Expects i_ on the opening quote and leaves it behind the closing one. An escape is passed as
  // two bytes, so \" does not end the string.
  void Text() {
    ++i_;
    while (t_[i_] != '"')
      i_ += t_[i_] == '\\' ? 2 : 1;
    ++i_;
  }
  void Wert() {
    const char c = t_[i_];
    if (c == '"') {
      Text();
    } else if (c == '{' || c == '[') {
      // One counter serves both kinds of bracket, because the parser has already matched them.
      // Brackets inside strings must not count: for [{"a":"]"}] tiefe goes 1, 2, 1, 0, and i_ ends
      // behind the last bracket.
      std::size_t tiefe = 0;
      for (;;) {
        const char z = t_[i_];
        if (z == '"') {
          Text();
          continue;
        }
        ++i_;
        if (z == '{' || z == '[') {
          ++tiefe;
        } else if ((z == '}' || z == ']') && --tiefe == 0) {
          return;
        }
      }
    } else {
      // Zahl, true, false oder null: bis zum nächsten Trenner.
      while (i_ < t_.size() && !IstLeerraum(t_[i_]) && t_[i_] != ',' && t_[i_] != '}' && t_[i_] != ']')
        ++i_;
    }
  }

  std::string_view t_;
  std::size_t i_ = 0;
};

}  // namespace

// Baut den Wert von unten nach oben: fertige Werte und Namen liegen auf Stapeln, bis ihr Behälter
// endet und sie in seinen Block übernimmt.
struct JsonBauHandler {
  static constexpr std::size_t max_array_size = kUnbegrenzt;
  static constexpr std::size_t max_object_size = kUnbegrenzt;
  static constexpr std::size_t max_string_size = kUnbegrenzt;
  static constexpr std::size_t max_key_size = kUnbegrenzt;

  explicit JsonBauHandler(bool ersetzeUngueltigesUtf8) : ersetze(ersetzeUngueltigesUtf8) {}

  bool ersetze;
  // Finished values of the open containers, one behind the other; a container finds its own at the
  // end by its count. After an accepted text just the whole value remains.
  std::vector<JsonWert> werte;
  std::vector<std::string> namen;
  std::string stueck;  // Anfang eines Texts, Namens oder einer Zahl, die in Teilen ankommen

  // Joins the collected pieces with rest and empties stueck, so that nothing gets into the next
  // text. The UTF-8 check waits for the whole text, since a character could be split between two
  // pieces.
  std::string Fertig(json::string_view rest) {
    std::string ergebnis;
    if (stueck.empty()) {
      ergebnis.assign(rest.data(), rest.size());
    } else {
      stueck.append(rest.data(), rest.size());
      ergebnis = std::move(stueck);
      stueck.clear();
    }
    if (ersetze && !IstGueltigesUtf8(ergebnis))
      ergebnis = BereinigeUtf8(ergebnis);
    return ergebnis;
  }

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_array_begin(json::error_code&) { return true; }
  bool on_array_end(std::size_t n, json::error_code&) {
    std::shared_ptr<JsonWert[]> block;
    // The last n values belong to this array. For [1,[2,3]] the stack holds 1, 2, 3 when the inner
    // array ends with n = 2: anfang is 1, two values move into the block, and 1 and the new array
    // remain for the outer end.
    const std::size_t anfang = werte.size() - n;
    if (n) {
      block = std::make_shared<JsonWert[]>(n);
      std::move(werte.begin() + static_cast<std::ptrdiff_t>(anfang), werte.end(), block.get());
    }
    werte.resize(anfang);
    werte.push_back(JsonWert::FeldAusBlock(std::move(block), n));
    return true;
  }
  bool on_object_begin(json::error_code&) { return true; }
  bool on_object_end(std::size_t n, json::error_code&) {
    std::shared_ptr<JsonMitglied[]> block;
    // Counted back separately, because the stacks differ in height: array elements have no name.
    // Inner containers have already shrunk to one value each, so the last n names and values match
    // by index.
    const std::size_t wertAnfang = werte.size() - n;
    const std::size_t nameAnfang = namen.size() - n;
    if (n) {
      block = std::make_shared<JsonMitglied[]>(n);
      for (std::size_t i = 0; i < n; ++i) {
        block[i].name = std::move(namen[nameAnfang + i]);
        block[i].wert = std::move(werte[wertAnfang + i]);
      }
    }
    werte.resize(wertAnfang);
    namen.resize(nameAnfang);
    werte.push_back(JsonWert::ObjektAusBlock(std::move(block), n));
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    werte.push_back(JsonWert::Text(Fertig(s)));
    return true;
  }
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    namen.push_back(Fertig(s));
    return true;
  }
  bool on_number_part(json::string_view s, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  // Boost.JSON liefert mit dem Zahlwert den (Rest des) Quelltexts; nur der Text wird behalten, auch
  // für Ganzzahlen jenseits von 64 Bit, die Boost als double meldet.
  bool Zahl(json::string_view s) {
    // Does not go through Fertig: the text of a number is ASCII and needs no UTF-8 repair. The
    // parser has already checked its form.
    std::string text;
    if (stueck.empty()) {
      text.assign(s.data(), s.size());
    } else {
      stueck.append(s.data(), s.size());
      text = std::move(stueck);
      stueck.clear();
    }
    werte.push_back(JsonWert::ZahlOhnePruefung(std::move(text)));
    return true;
  }
  bool on_int64(std::int64_t, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_uint64(std::uint64_t, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_double(double, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_bool(bool b, json::error_code&) {
    werte.push_back(JsonWert::Wahrheitswert(b));
    return true;
  }
  bool on_null(json::error_code&) {
    werte.emplace_back();
    return true;
  }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }
};

namespace {

// Reicht die Ereignisse an einen JsonEmpfaenger weiter; Stücke eines Texts, Namens oder einer Zahl
// sammelt er wie JsonBauHandler, ganze Stücke gehen ohne Kopie weiter.
struct EmpfangsHandler {
  static constexpr std::size_t max_array_size = kUnbegrenzt;
  static constexpr std::size_t max_object_size = kUnbegrenzt;
  static constexpr std::size_t max_string_size = kUnbegrenzt;
  static constexpr std::size_t max_key_size = kUnbegrenzt;

  EmpfangsHandler(JsonEmpfaenger& e, bool ersetzeUngueltigesUtf8)
      : empfaenger(e), ersetze(ersetzeUngueltigesUtf8) {}

  JsonEmpfaenger& empfaenger;
  bool ersetze;
  std::string stueck;
  std::string bereinigt;

  // Der ganze Text aus den gesammelten Stücken und rest; gilt bis zum nächsten Aufruf.
  std::string_view Ganz(json::string_view rest, bool utf8) {
    // Without pieces or repair the view points straight at the parser's data, otherwise into
    // stueck or bereinigt. That is why the callers clear stueck only after the receiver has
    // returned.
    std::string_view ganz(rest.data(), rest.size());
    if (!stueck.empty()) {
      stueck.append(rest.data(), rest.size());
      ganz = stueck;
    }
    if (utf8 && ersetze && !IstGueltigesUtf8(ganz)) {
      bereinigt = BereinigeUtf8(ganz);
      ganz = bereinigt;
    }
    return ganz;
  }

  bool on_document_begin(json::error_code&) { return true; }
  bool on_document_end(json::error_code&) { return true; }
  bool on_array_begin(json::error_code&) {
    empfaenger.FeldBeginn();
    return true;
  }
  bool on_array_end(std::size_t n, json::error_code&) {
    empfaenger.FeldEnde(n);
    return true;
  }
  bool on_object_begin(json::error_code&) {
    empfaenger.ObjektBeginn();
    return true;
  }
  bool on_object_end(std::size_t n, json::error_code&) {
    empfaenger.ObjektEnde(n);
    return true;
  }
  bool on_string_part(json::string_view s, std::size_t, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  bool on_string(json::string_view s, std::size_t, json::error_code&) {
    empfaenger.Text(Ganz(s, true));
    stueck.clear();
    return true;
  }
  bool on_key_part(json::string_view s, std::size_t, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  bool on_key(json::string_view s, std::size_t, json::error_code&) {
    empfaenger.Name(Ganz(s, true));
    stueck.clear();
    return true;
  }
  bool on_number_part(json::string_view s, json::error_code&) {
    stueck.append(s.data(), s.size());
    return true;
  }
  bool Zahl(json::string_view s) {
    empfaenger.Zahl(Ganz(s, false));
    stueck.clear();
    return true;
  }
  bool on_int64(std::int64_t, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_uint64(std::uint64_t, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_double(double, json::string_view s, json::error_code&) { return Zahl(s); }
  bool on_bool(bool b, json::error_code&) {
    empfaenger.Wahrheitswert(b);
    return true;
  }
  bool on_null(json::error_code&) {
    empfaenger.Null();
    return true;
  }
  bool on_comment_part(json::string_view, json::error_code&) { return true; }
  bool on_comment(json::string_view, json::error_code&) { return true; }
};

}  // namespace

JsonLeser::JsonLeser(JsonLeseOptionen optionen) : optionen_(optionen) {
  if (optionen_.maxTiefe < 1 || optionen_.maxTiefe > kJsonHoechsteTiefe)
    throw ArgumentBereichFehler("maxTiefe", std::to_string(optionen_.maxTiefe));
}

namespace {

JsonWert LiesQuelle(std::string_view quelle, std::string_view text, const JsonLeseOptionen& optionen) {
  json::basic_parser<JsonBauHandler> parser(BoostOptionen(optionen), optionen.ungueltigesUtf8);
  Parse(parser, quelle, text, optionen);
  // Parse throws on failure, so the stack holds exactly one value here. It belongs to the local
  // parser and is therefore moved out.
  auto& werte = parser.handler().werte;
  return std::move(werte.back());
}

}  // namespace

JsonWert JsonLeser::Lies(std::string_view text) const {
  std::string ohne;
  return LiesQuelle(Quelle(text, optionen_, ohne), text, optionen_);
}

JsonMitSpannen JsonLeser::LiesMitSpannen(std::string_view text) const {
  std::string ohne;
  // Kept in a variable because SpannenFinder must walk the same source as the parser: it does not
  // know comments and relies on their being blanked.
  const std::string_view quelle = Quelle(text, optionen_, ohne);
  JsonMitSpannen ergebnis{LiesQuelle(quelle, text, optionen_), {}};
  if (ergebnis.wert.IstObjekt())
    ergebnis.mitglieder = SpannenFinder(quelle).Mitglieder();
  return ergebnis;
}

void JsonLeser::Durchlaufe(std::string_view text, JsonEmpfaenger& empfaenger) const {
  std::string ohne;
  json::basic_parser<EmpfangsHandler> parser(BoostOptionen(optionen_), empfaenger, optionen_.ungueltigesUtf8);
  // Quelle runs before parsing starts, so an oversized text throws before the receiver gets its
  // first event.
  Parse(parser, Quelle(text, optionen_, ohne), text, optionen_);
}

void JsonLeser::Pruefe(std::string_view text) const {
  std::string ohne;
  // Same source, options and error path as Lies, so both accept the same texts.
  json::basic_parser<PruefHandler> parser(BoostOptionen(optionen_));
  Parse(parser, Quelle(text, optionen_, ohne), text, optionen_);
}

}  // namespace velmor::base
