/*
 * Turns a tree of PDF objects into the bytes of PDF syntax. Write looks at the concrete type of an
 * object and hands it to the matching method; arrays, dictionaries and streams come back to Write
 * for their parts, so the recursion follows the tree and appends to one buffer. The same write
 * context travels down unchanged, so nested strings and stream data are encrypted under the number
 * of the enclosing object. The Text methods are a separate, simpler route that neither escapes nor
 * encrypts.
 */
#include "documents/PdfObjekte.h"

#include <charconv>
#include <typeinfo>

#include "base/Fehler.h"

namespace velmor::documents {

namespace {

// Returns a copy if nothing is to be encrypted. WriteString and WriteStream test the same
// condition first and so spare themselves that copy.
std::vector<std::uint8_t> Verschluesselt(std::span<const std::uint8_t> bytes,
                                         const PdfWriteContext& kontext) {
  if (kontext.Encrypt && kontext.Encryptor)
    return kontext.Encryptor->Encrypt(bytes, kontext.ObjectId);
  return {bytes.begin(), bytes.end()};
}

}  // namespace

// The slash belongs to the syntax and is added by WriteName; one inside the value would come out
// escaped as #2F.
PdfName::PdfName(std::string wert) : wert_(std::move(wert)) {
  if (!wert_.empty() && wert_.front() == '/')
    throw base::ArgumentFehler("Der Wert darf keinen fuehrenden Schraegstrich enthalten.", "value");
}

PdfBytes PdfBytes::Aus(std::vector<std::uint8_t> bytes) {
  // The length must be read before the vector is moved away.
  const std::size_t n = bytes.size();
  return PdfBytes{std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)), 0, n};
}

PdfBytes PdfBytes::Aus(std::string_view text) {
  return Aus(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::span<const std::uint8_t> PdfBytes::Sicht() const {
  const std::size_t groesse = Puffer ? Puffer->size() : 0;
  // Comparing with the remainder instead of adding Stelle and Laenge avoids an overflow. In a
  // buffer of 10 bytes, place 4 with length 6 fits and length 7 throws.
  if (Stelle > groesse || Laenge > groesse - Stelle)
    throw base::ArgumentBereichFehler("Die Bytes liegen ausserhalb ihres Puffers.", "bytes",
                                      std::to_string(Stelle) + "+" + std::to_string(Laenge));
  // Puffer may be null here, which is allowed only for an empty view at place 0.
  if (Laenge == 0)
    return {};
  return std::span<const std::uint8_t>(Puffer->data() + Stelle, Laenge);
}

std::string PdfArray::Text() const {
  std::string text = "[";
  for (std::size_t i = 0; i < elemente_.size(); ++i)
    text += (i ? " " : "") + (elemente_[i] ? elemente_[i]->Text() : std::string("null"));
  return text + "]";
}

std::shared_ptr<PdfObject> PdfDictionary::Get(std::string_view schluessel) const {
  for (const auto& [k, v] : eintraege_)
    if (k == schluessel)
      return v;
  return nullptr;
}

// An existing key keeps its place when its value is replaced. Because null never gets stored, Text
// can follow each value without a check.
void PdfDictionary::Set(std::string_view schluessel, std::shared_ptr<PdfObject> wert) {
  for (auto it = eintraege_.begin(); it != eintraege_.end(); ++it) {
    if (it->first == schluessel) {
      if (wert)
        it->second = std::move(wert);
      else
        eintraege_.erase(it);
      // Erasing invalidates the iterator, so the loop must not go on.
      return;
    }
  }
  if (wert)
    eintraege_.emplace_back(std::string(schluessel), std::move(wert));
}

std::string PdfDictionary::Text() const {
  std::string text = "<<";
  for (const auto& [k, v] : eintraege_)
    text += "/" + k + " " + v->Text();
  return text + ">>";
}

// A missing dictionary is replaced by an empty one, so WriteStream can walk through it.
PdfStream::PdfStream(std::shared_ptr<PdfDictionary> woerterbuch, PdfBytes daten)
    : Dictionary(woerterbuch ? std::move(woerterbuch) : std::make_shared<PdfDictionary>()),
      Data(std::move(daten)) {}

bool PdfObjectWriter::IsNameDelimiter(std::uint8_t b) noexcept {
  switch (b) {
    case '%':
    case '(':
    case ')':
    case '<':
    case '>':
    case '/':
    case '[':
    case ']':
    case '{':
    case '}':
      return true;
    default:
      return false;
  }
}

void PdfObjectWriter::WriteAscii(std::string_view text, std::vector<std::uint8_t>& ausgabe) {
  for (char c : text)
    ausgabe.push_back(static_cast<std::uint8_t>(c));
}

// Bytes that are not printable, delimiters and # itself become # with two hex digits: "A B" is
// written as /A#20B. Without this a reader would end the name at the space.
void PdfObjectWriter::WriteName(std::string_view wert, std::vector<std::uint8_t>& ausgabe) {
  constexpr char kHex[] = "0123456789ABCDEF";
  ausgabe.push_back('/');
  for (char c : wert) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= 0x21 && b <= 0x7E && !IsNameDelimiter(b) && b != '#') {
      ausgabe.push_back(b);
    } else {
      ausgabe.push_back('#');
      ausgabe.push_back(static_cast<std::uint8_t>(kHex[b >> 4]));
      ausgabe.push_back(static_cast<std::uint8_t>(kHex[b & 15]));
    }
  }
}

// Writes a literal string in pure ASCII. Other bytes become a backslash with always three octal
// digits, so a digit that follows cannot be taken for part of the escape: 0xE4 becomes \344. This
// also keeps encrypted bytes intact, since a bare carriage return would be read as a line feed.
void PdfObjectWriter::WriteStringBytes(std::span<const std::uint8_t> bytes,
                                       std::vector<std::uint8_t>& ausgabe) {
  ausgabe.push_back('(');
  for (const std::uint8_t b : bytes) {
    if (b == '(' || b == ')' || b == '\\') {
      ausgabe.push_back('\\');
      ausgabe.push_back(b);
    } else if (b >= 0x20 && b <= 0x7E) {
      ausgabe.push_back(b);
    } else {
      ausgabe.push_back('\\');
      ausgabe.push_back(static_cast<std::uint8_t>('0' + (b >> 6)));
      ausgabe.push_back(static_cast<std::uint8_t>('0' + ((b >> 3) & 7)));
      ausgabe.push_back(static_cast<std::uint8_t>('0' + (b & 7)));
    }
  }
  ausgabe.push_back(')');
}

void PdfObjectWriter::WriteString(const PdfString& s, std::vector<std::uint8_t>& ausgabe,
                                  const PdfWriteContext& kontext) {
  const auto sicht = s.Bytes.Sicht();
  if (kontext.Encrypt && kontext.Encryptor)
    WriteStringBytes(Verschluesselt(sicht, kontext), ausgabe);
  else
    WriteStringBytes(sicht, ausgabe);
}

// An element that is null makes Write throw.
void PdfObjectWriter::WriteArray(const PdfArray& a, std::vector<std::uint8_t>& ausgabe,
                                 const PdfWriteContext& kontext) {
  ausgabe.push_back('[');
  bool erstes = true;
  for (const auto& element : a) {
    if (!erstes)
      ausgabe.push_back(' ');
    erstes = false;
    Write(element.get(), &ausgabe, kontext);
  }
  ausgabe.push_back(']');
}

void PdfObjectWriter::WriteDictionary(const PdfDictionary& d, std::vector<std::uint8_t>& ausgabe,
                                      const PdfWriteContext& kontext) {
  WriteAscii("<<", ausgabe);
  for (const auto& [schluessel, wert] : d) {
    // Pairs need no separator, because the slash of the next name ends the previous value.
    WriteName(schluessel, ausgabe);
    ausgabe.push_back(' ');
    Write(wert.get(), &ausgabe, kontext);
  }
  WriteAscii(">>", ausgabe);
}

// Works on a copy of the dictionary, so the object itself stays unchanged. Encryption comes first
// because /Length must give the size of the bytes that really follow.
void PdfObjectWriter::WriteStream(const PdfStream& s, std::vector<std::uint8_t>& ausgabe,
                                  const PdfWriteContext& kontext) {
  const auto sicht = s.Data.Sicht();
  std::vector<std::uint8_t> verschluesselt;
  std::span<const std::uint8_t> daten = sicht;
  if (kontext.Encrypt && kontext.Encryptor) {
    verschluesselt = Verschluesselt(sicht, kontext);
    daten = verschluesselt;
  }
  // Die eigene Länge des Wörterbuchs zählt nie: sie steht immer zuletzt und stimmt immer.
  PdfDictionary woerterbuch;
  for (const auto& [schluessel, wert] : *s.Dictionary)
    if (schluessel != "Length")
      woerterbuch.Set(schluessel, wert);
  woerterbuch.Set("Length", std::make_shared<PdfInteger>(static_cast<std::int64_t>(daten.size())));
  WriteDictionary(woerterbuch, ausgabe, kontext);
  WriteAscii("\nstream\n", ausgabe);
  ausgabe.insert(ausgabe.end(), daten.begin(), daten.end());
  // The line break before endstream is not counted in /Length.
  WriteAscii("\nendstream", ausgabe);
}

// The classes are final and none derives from another in this chain, so the order of the tests
// does not affect the result. A new object type needs its own branch here, otherwise it ends in
// the exception.
void PdfObjectWriter::Write(const PdfObject* objekt, std::vector<std::uint8_t>* ausgabe,
                            const PdfWriteContext& kontext) {
  if (!objekt)
    throw base::ArgumentNullFehler("value");
  if (!ausgabe)
    throw base::ArgumentNullFehler("output");
  if (const auto* i = dynamic_cast<const PdfInteger*>(objekt)) {
    // The longest 64-bit number has 20 characters with its sign, so the conversion cannot run out
    // of room.
    char ziffern[24];
    const auto [ende, fehler] = std::to_chars(ziffern, ziffern + sizeof ziffern, i->Value);
    WriteAscii(std::string_view(ziffern, static_cast<std::size_t>(ende - ziffern)), *ausgabe);
  } else if (const auto* n = dynamic_cast<const PdfName*>(objekt)) {
    WriteName(n->Value(), *ausgabe);
  } else if (const auto* s = dynamic_cast<const PdfString*>(objekt)) {
    WriteString(*s, *ausgabe, kontext);
  } else if (const auto* a = dynamic_cast<const PdfArray*>(objekt)) {
    WriteArray(*a, *ausgabe, kontext);
  } else if (const auto* d = dynamic_cast<const PdfDictionary*>(objekt)) {
    WriteDictionary(*d, *ausgabe, kontext);
  } else if (const auto* r = dynamic_cast<const PdfReference*>(objekt)) {
    WriteAscii(r->Text(), *ausgabe);
  } else if (const auto* st = dynamic_cast<const PdfStream*>(objekt)) {
    WriteStream(*st, *ausgabe, kontext);
  } else {
    throw base::NichtUnterstuetztFehler(std::string("Unbekannter Objekttyp ") + typeid(*objekt).name() + ".");
  }
}

// Uses the default context, so nothing is encrypted.
std::vector<std::uint8_t> PdfObjectWriter::ToBytes(const PdfObject& objekt) {
  std::vector<std::uint8_t> ausgabe;
  Write(&objekt, &ausgabe);
  return ausgabe;
}

}  // namespace velmor::documents
