/*
 * Feeds the bytes to expat piece by piece and builds the element tree from its callbacks. Leser
 * keeps the open elements on a stack, gathers character data until another event closes it into a
 * text node, and counts its way through skipped subtrees. Errors raised in a callback are stored,
 * stop the parser and are thrown again once XML_Parse has returned. Load hands out the tree only
 * after the whole document has been parsed.
 */
#include "documents/SvgXmlLoader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::documents {

namespace {

// expat puts this character between namespace URI and local name. XML 1.0 forbids it in documents,
// so it cannot be part of either.
constexpr char kTrenner = '\x1f';
constexpr std::size_t kStueck = 64 * 1024;

[[noreturn]] void Unlesbar(const std::string& art) {
  throw base::FormatFehler("SVG: die Datei liess sich nicht lesen (" + art + ").");
}

bool IstXmlLeer(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Ein Verweis "&name;" ausser den fünf vordefinierten; Zeichenverweise "&#…;" zählen nicht.
bool HatFremdenVerweis(std::string_view roh) {
  // Looks at the raw source, since expat hands over attribute values with their references already
  // replaced. "&lt;" passes, "&x;" is reported; without a semicolon the whole rest counts as the
  // name and is reported as well.
  for (std::size_t i = roh.find('&'); i != std::string_view::npos; i = roh.find('&', i + 1)) {
    const std::string_view rest = roh.substr(i + 1);
    if (rest.starts_with('#'))
      continue;
    const std::size_t ende = rest.find(';');
    const std::string_view name = rest.substr(0, ende);
    if (name != "amp" && name != "lt" && name != "gt" && name != "quot" && name != "apos")
      return true;
  }
  return false;
}

// Serves a single Lies call. bytes_ and grenzen_ are borrowed and must outlive the reader; the
// destructor frees the parser on the error path too.
class Leser {
 public:
  Leser(std::string_view bytes, const SvgLimits& grenzen) : bytes_(bytes), grenzen_(grenzen) {
    p_ = XML_ParserCreateNS(nullptr, kTrenner);
    if (!p_)
      throw std::bad_alloc();
    XML_SetUserData(p_, this);
    XML_SetParamEntityParsing(p_, XML_PARAM_ENTITY_PARSING_NEVER);
    XML_SetElementHandler(p_, &Leser::Anfang, &Leser::Ende);
    XML_SetCharacterDataHandler(p_, &Leser::Zeichen);
    XML_SetCdataSectionHandler(p_, &Leser::CdataGrenze, &Leser::CdataGrenze);
    // Ein Standardhandler statt der Ausweitung: Verweise auf interne Entitäten kommen hier an,
    // statt ausgeweitet zu werden.
    XML_SetDefaultHandler(p_, &Leser::Standard);
  }
  ~Leser() { XML_ParserFree(p_); }
  Leser(const Leser&) = delete;
  Leser& operator=(const Leser&) = delete;

  std::unique_ptr<SvgElement> Lies() {
    std::int64_t zeichen = 0;
    for (std::size_t pos = 0; pos < bytes_.size() || pos == 0; pos += kStueck) {
      const std::string_view stueck = bytes_.substr(pos, kStueck);
      // Zeichen statt Bytes: Folgebytes von UTF-8 zählen nicht mit.
      for (char c : stueck)
        zeichen += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
      // Checked before the piece goes to expat, so the piece that breaks the limit is not parsed.
      // A two-byte "ä" counts as one character.
      if (zeichen > grenzen_.MaxCharacters)
        Unlesbar("mehr als " + std::to_string(grenzen_.MaxCharacters) + " Zeichen");
      // The last piece must be flagged, or expat would not notice a document that breaks off. With
      // exactly 65536 bytes the first piece is already the last.
      const bool letztes = pos + kStueck >= bytes_.size();
      if (XML_Parse(p_, stueck.data(), int(stueck.size()), letztes) != XML_STATUS_OK)
        Fehlschlag();
      if (letztes)
        break;
    }
    // Also reached when the root element belongs to a foreign namespace: it is skipped with its
    // content and wurzel_ stays empty.
    if (!wurzel_)
      throw base::FormatFehler("SVG: die Datei enthaelt kein 'svg'-Element.");
    return std::move(wurzel_);
  }

 private:
  [[noreturn]] void Fehlschlag() {
    // A stored error goes first, because expat itself would merely report that parsing was
    // aborted.
    if (eigener_)
      std::rethrow_exception(eigener_);
    const XML_Error code = XML_GetErrorCode(p_);
    const std::string stelle = " in Zeile " + std::to_string(XML_GetCurrentLineNumber(p_)) + ", Spalte " +
                               std::to_string(XML_GetCurrentColumnNumber(p_) + 1);
    // The cases need no break because Unlesbar does not return.
    switch (code) {
      case XML_ERROR_NO_MEMORY:
        throw std::bad_alloc();
      case XML_ERROR_UNDEFINED_ENTITY:
      case XML_ERROR_RECURSIVE_ENTITY_REF:
      case XML_ERROR_EXTERNAL_ENTITY_HANDLING:
      case XML_ERROR_ENTITY_DECLARED_IN_PE:
        Unlesbar("Entitätsverweis" + stelle);
      case XML_ERROR_AMPLIFICATION_LIMIT_BREACH:
        Unlesbar("Entitäten wachsen über jedes Mass" + stelle);
      case XML_ERROR_UNKNOWN_ENCODING:
      case XML_ERROR_INCORRECT_ENCODING:
        Unlesbar("unbekannte oder falsche Zeichenkodierung");
      case XML_ERROR_INVALID_TOKEN:
      case XML_ERROR_BAD_CHAR_REF:
        Unlesbar("ungültiges Zeichen" + stelle);
      case XML_ERROR_NO_ELEMENTS:
        Unlesbar("unvollständiges XML" + stelle);
      default:
        Unlesbar("fehlerhaftes XML" + stelle);
    }
  }

  // Bricht das Lesen mit einem eigenen Fehler ab; Fehlschlag wirft ihn nach XML_Parse.
  void Halt(std::exception_ptr fehler) {
    // The first error is kept. XML_FALSE makes the stop final; callbacks that expat still delivers
    // afterwards are turned away in Geschuetzt.
    if (!eigener_)
      eigener_ = std::move(fehler);
    XML_StopParser(p_, XML_FALSE);
  }

  std::string_view Roh() const {
    // The index counts from the start of the document across all pieces, so it fits bytes_
    // directly. Testing it against the size keeps substr from throwing.
    const XML_Index index = XML_GetCurrentByteIndex(p_);
    const int laenge = XML_GetCurrentByteCount(p_);
    if (index < 0 || laenge <= 0 || std::size_t(index) > bytes_.size())
      return {};
    return bytes_.substr(std::size_t(index), std::size_t(laenge));
  }

  // Der angesammelte Text wird ein Textknoten, sobald etwas anderes kommt.
  void SchliesseText() {
    if (text_.empty())
      return;
    std::string text = std::move(text_);
    text_.clear();
    if (ueberspringen_ > 0 || stapel_.empty())
      return;
    // Whitespace between tags is dropped unless the innermost open element has
    // xml:space="preserve", its own or inherited.
    const bool nurLeer = std::all_of(text.begin(), text.end(), IstXmlLeer);
    if (nurLeer && !bewahren_.back())
      return;
    SvgElement& oben = *stapel_.back();
    // The text is stored twice: on the parent, where Text() can return it in one go, and as a
    // "#text" child, which keeps its position among the child elements.
    oben.HaengeTextAn(text);
    auto knoten = std::make_unique<SvgElement>("#text");
    knoten->HaengeTextAn(text);
    oben.AddChild(std::move(knoten));
  }

  void Beginne(const char* voll, const char** attr) {
    // Must come first, so that text before this tag becomes a child ahead of the new element.
    SchliesseText();
    // Inside a skipped subtree only the depth is counted. Beende counts it down again, and the end
    // tag of the element that started the skipping brings it back to 0.
    if (ueberspringen_ > 0) {
      ++ueberspringen_;
      return;
    }
    if (HatFremdenVerweis(Roh()))
      Unlesbar("Entitätsverweis in Zeile " + std::to_string(XML_GetCurrentLineNumber(p_)));
    const char* trenner = std::strchr(voll, kTrenner);
    const std::string_view ns =
        trenner ? std::string_view(voll, std::size_t(trenner - voll)) : std::string_view();
    const char* lokal = trenner ? trenner + 1 : voll;
    if (!ns.empty() && ns != SvgXmlLoader::kSvgNamensraum && fremdeObjekte_ == 0) {
      ueberspringen_ = 1;
      return;
    }
    if (++elemente_ > grenzen_.MaxElements)
      throw base::FormatFehler("SVG: die Datei hat mehr als " + std::to_string(grenzen_.MaxElements) +
                               " Elemente — das ueberschreitet die Grenze.");
    // max(…, 0) keeps a negative limit from turning into a huge unsigned number. A MaxDepth of 3
    // allows three open elements.
    if (stapel_.size() >= std::size_t(std::max(grenzen_.MaxDepth, 0)))
      throw base::FormatFehler("SVG: die Elemente sind tiefer als " + std::to_string(grenzen_.MaxDepth) +
                               " geschachtelt — das ueberschreitet die Grenze.");
    auto knoten = std::make_unique<SvgElement>(lokal);
    bool bewahren = bewahren_.empty() ? false : bewahren_.back();
    for (int i = 0; attr[i]; i += 2) {
      const char* at = std::strchr(attr[i], kTrenner);
      // The namespace of an attribute is dropped, so xlink:href is stored as "href", the name the
      // drawing code asks for.
      std::string name = at ? at + 1 : attr[i];
      if (at &&
          std::string_view(attr[i], std::size_t(at - attr[i])) == "http://www.w3.org/XML/1998/namespace" &&
          name == "space")
        bewahren = std::string_view(attr[i + 1]) == "preserve";
      knoten->SetzeAttribut(std::move(name), attr[i + 1]);
    }
    SvgElement* neu;
    // expat reports a second root as an error before this callback runs, so the stack has a parent
    // whenever wurzel_ is set.
    if (wurzel_) {
      neu = &stapel_.back()->AddChild(std::move(knoten));
    } else {
      if (knoten->Name() != "svg")
        throw base::FormatFehler("SVG: das Wurzelelement heisst '" + std::string(knoten->Name()) +
                                 "', erwartet wird 'svg'.");
      wurzel_ = std::move(knoten);
      neu = wurzel_.get();
    }
    // A counter rather than a flag, since foreignObject can be nested.
    if (neu->Name() == "foreignObject")
      ++fremdeObjekte_;
    stapel_.push_back(neu);
    bewahren_.push_back(bewahren);
  }

  void Beende() {
    SchliesseText();
    if (ueberspringen_ > 0) {
      --ueberspringen_;
      return;
    }
    if (stapel_.empty())
      return;
    if (stapel_.back()->Name() == "foreignObject")
      --fremdeObjekte_;
    stapel_.pop_back();
    bewahren_.pop_back();
  }

  template <class F>
  static void Geschuetzt(void* d, F&& f) {
    // Exceptions must not unwind through expat's C frames, so every callback runs its work in
    // here.
    auto& l = *static_cast<Leser*>(d);
    if (l.eigener_)
      return;
    try {
      f(l);
    } catch (...) {
      l.Halt(std::current_exception());
    }
  }

  static void XMLCALL Anfang(void* d, const XML_Char* name, const XML_Char** attr) {
    Geschuetzt(d, [&](Leser& l) { l.Beginne(name, attr); });
  }
  static void XMLCALL Ende(void* d, const XML_Char*) {
    Geschuetzt(d, [](Leser& l) { l.Beende(); });
  }
  static void XMLCALL Zeichen(void* d, const XML_Char* s, int n) {
    Geschuetzt(d, [&](Leser& l) {
      // expat may deliver one stretch of text in several calls, so it is collected and not turned
      // into a node at once.
      if (l.ueberspringen_ == 0 && !l.stapel_.empty())
        l.text_.append(s, std::size_t(n));
    });
  }
  static void XMLCALL CdataGrenze(void* d) {
    // Runs at both ends of a CDATA section, which makes its content a node of its own: "a", CDATA
    // "b", "c" gives three nodes.
    Geschuetzt(d, [](Leser& l) { l.SchliesseText(); });
  }
  // Alles, wofür kein eigener Handler da ist: DTD, Kommentare, Verarbeitungsanweisungen und
  // Verweise auf Entitäten, die expat sonst ausweiten würde.
  static void XMLCALL Standard(void* d, const XML_Char* s, int n) {
    Geschuetzt(d, [&](Leser& l) {
      if (n > 1 && s[0] == '&' && s[1] != '#')
        Unlesbar("Entitätsverweis in Zeile " + std::to_string(XML_GetCurrentLineNumber(l.p_)));
    });
  }

  std::string_view bytes_;
  const SvgLimits& grenzen_;
  XML_Parser p_;
  std::exception_ptr eigener_;
  std::unique_ptr<SvgElement> wurzel_;
  // Non-owning pointers into the tree under wurzel_. bewahren_ runs parallel and must be pushed
  // and popped together with it.
  std::vector<SvgElement*> stapel_;
  std::vector<bool> bewahren_;
  std::string text_;
  int ueberspringen_ = 0;
  int fremdeObjekte_ = 0;
  std::int64_t elemente_ = 0;
};

}  // namespace

std::unique_ptr<SvgElement> SvgXmlLoader::Load(std::string_view bytes, const SvgLimits& grenzen) {
  if (bytes.empty())
    throw base::FormatFehler("SVG: die Daten sind leer.");
  return Leser(bytes, grenzen).Lies();
}

std::unique_ptr<SvgElement> SvgXmlLoader::Load(std::span<const std::byte> bytes, const SvgLimits& grenzen) {
  return Load(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), grenzen);
}

}  // namespace velmor::documents
