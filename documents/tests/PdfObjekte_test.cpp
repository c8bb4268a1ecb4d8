/*
 * Checks the bytes PdfObjectWriter produces for objects built in memory, from single names,
 * strings and numbers up to nested dictionaries and streams. The syntax checks pass through Bytes,
 * which serialises one object into a std::string for comparison. The error and encryption tests
 * call Write on a vector of their own to see what lands there. Text() is tested beside it as a
 * readable form that may differ from the written syntax.
 */
#include "documents/PdfObjekte.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Fehler.h"

namespace velmor::documents {
namespace {

std::string Bytes(const PdfObject& o) {
  const auto b = PdfObjectWriter::ToBytes(o);
  return std::string(b.begin(), b.end());
}

std::shared_ptr<PdfInteger> Zahl(std::int64_t v) {
  return std::make_shared<PdfInteger>(v);
}
std::shared_ptr<PdfName> Name(std::string v) {
  return std::make_shared<PdfName>(std::move(v));
}

TEST(PdfObjekte, NamenZeichenkettenUndZahlen) {
  struct Fall {
    std::shared_ptr<PdfObject> objekt;
    std::string bytes;
  };
  // In names, spaces, # and delimiters become # plus two hex digits, byte by byte, so the UTF-8
  // bytes C3 84 of Ä give #C3#84. Strings put a backslash before brackets and backslashes and use
  // three octal digits for control and high bytes: 0x1F is 037. INT64_MIN matters because its
  // magnitude does not fit a signed 64-bit integer.
  const Fall faelle[] = {
      {Name(""), "/"},
      {Name("A B"), "/A#20B"},
      {Name("A#B"), "/A#23B"},
      {Name("Ä"), "/#C3#84"},
      {Name("F1"), "/F1"},
      {Name("a(b)/[c]{d}<e>%"), "/a#28b#29#2F#5Bc#5D#7Bd#7D#3Ce#3E#25"},
      {std::make_shared<PdfString>(PdfBytes::Aus("")), "()"},
      {std::make_shared<PdfString>(PdfBytes::Aus("a(b)c\\d")), "(a\\(b\\)c\\\\d)"},
      {std::make_shared<PdfString>(PdfBytes::Aus("\n")), "(\\012)"},
      {std::make_shared<PdfString>(PdfBytes::Aus(std::vector<std::uint8_t>{0x80, 0xFF, 0x7F, 0x1F})),
       "(\\200\\377\\177\\037)"},
      {Zahl(-5), "-5"},
      {Zahl(0), "0"},
      {Zahl(INT64_MIN), "-9223372036854775808"},
      {std::make_shared<PdfReference>(PdfObjectId{12, 0}), "12 0 R"},
      {std::make_shared<PdfArray>(), "[]"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Bytes(*f.objekt), f.bytes) << f.objekt->Text();
  EXPECT_EQ(Name("A B")->Text(), "/A B");
  EXPECT_EQ(std::make_shared<PdfString>(PdfBytes::Aus("abc"))->Text(), "PdfString[3 bytes]");
  EXPECT_EQ(std::make_shared<PdfReference>(PdfObjectId{3, 1})->Text(), "3 1 R");
}

TEST(PdfObjekte, WoerterbuecherFelderUndStroeme) {
  auto d = std::make_shared<PdfDictionary>();
  // Size sorts before Type, so the expected bytes prove insertion order. Entries need no gap,
  // since the next key's slash ends the previous value.
  d->Set("Type", Name("Font"));
  d->Set("Size", Zahl(3));
  EXPECT_EQ(Bytes(*d), "<</Type /Font/Size 3>>");
  auto innen = std::make_shared<PdfDictionary>();
  innen->Set("B", Zahl(2));
  auto aussen = std::make_shared<PdfDictionary>();
  aussen->Set("A", std::make_shared<PdfArray>(std::vector<std::shared_ptr<PdfObject>>{Zahl(1), innen}));
  EXPECT_EQ(Bytes(*aussen), "<</A [1 <</B 2>>]>>");
  EXPECT_EQ(Bytes(PdfDictionary()), "<<>>");
  d->Set("Type", nullptr);  // null entfernt den Schlüssel
  EXPECT_EQ(Bytes(*d), "<</Size 3>>");
  EXPECT_FALSE(d->Get("Type"));
  d->Set("Size", Zahl(4));  // ersetzt an seinem Platz
  d->Set("Z", Zahl(5));
  EXPECT_EQ(Bytes(*d), "<</Size 4/Z 5>>");

  auto sd = std::make_shared<PdfDictionary>();
  // The stale 99 and its place are both dropped: Length is taken from the four data bytes and
  // written last. The data goes out as given, with no compression despite the Filter entry.
  sd->Set("Length", Zahl(99));
  sd->Set("Filter", Name("FlateDecode"));
  const PdfStream strom(sd, PdfBytes::Aus("abcd"));
  EXPECT_EQ(Bytes(strom), "<</Filter /FlateDecode/Length 4>>\nstream\nabcd\nendstream");
  EXPECT_EQ(sd->Get("Length")->Text(), "99");  // der Strom selbst bleibt unverändert
  EXPECT_EQ(Bytes(PdfStream(nullptr, PdfBytes{})), "<</Length 0>>\nstream\n\nendstream");
}

TEST(PdfObjekte, Fehler) {
  EXPECT_THROW(PdfName("/A"), base::ArgumentFehler);
  std::vector<std::uint8_t> aus;
  EXPECT_THROW(PdfObjectWriter::Write(nullptr, &aus), base::ArgumentNullFehler);
  EXPECT_THROW(PdfObjectWriter::Write(Zahl(1).get(), nullptr), base::ArgumentNullFehler);
  EXPECT_TRUE(aus.empty());
  struct Fremd final : PdfObject {
    std::string Text() const override { return "?"; }
  };
  // The writer appends while it walks the array, so 7 and its separator are already out when the
  // second element is refused.
  const PdfArray feld(std::vector<std::shared_ptr<PdfObject>>{Zahl(7), std::make_shared<Fremd>()});
  try {
    PdfObjectWriter::Write(&feld, &aus);
    ADD_FAILURE();
  } catch (const base::NichtUnterstuetztFehler& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Unbekannter Objekttyp ", 0), 0u);
  }
  EXPECT_EQ(std::string(aus.begin(), aus.end()), "[7 ");  // was davor stand, bleibt
  PdfBytes schief = PdfBytes::Aus("abc");
  schief.Laenge = 5;
  EXPECT_THROW(Bytes(PdfString(schief)), base::ArgumentBereichFehler);
}

// Ein Verschlüssler, der jedes Byte umkehrt und die Objektnummer anhängt.
struct Umkehrer final : IPdfEncryptor {
  std::vector<std::uint8_t> Encrypt(std::span<const std::uint8_t> bytes, PdfObjectId id) override {
    std::vector<std::uint8_t> r(bytes.rbegin(), bytes.rend());
    // The extra byte makes the result longer than its input, which reveals whether Length is
    // measured before or after encryption. The sum is a digit just for object numbers 0 to 9.
    r.push_back(static_cast<std::uint8_t>('0' + id.Number));
    return r;
  }
};

TEST(PdfObjekte, VerschluesseltNurZeichenkettenUndStroeme) {
  Umkehrer u;
  PdfWriteContext k{true, &u, {4, 0}};
  auto d = std::make_shared<PdfDictionary>();
  d->Set("N", Name("ab"));
  d->Set("S", std::make_shared<PdfString>(PdfBytes::Aus("ab")));
  d->Set("I", Zahl(12));
  std::vector<std::uint8_t> aus;
  PdfObjectWriter::Write(d.get(), &aus, k);
  EXPECT_EQ(std::string(aus.begin(), aus.end()), "<</N /ab/S (ba4)/I 12>>");
  aus.clear();
  // Three bytes go in and four come out, so Length 4 counts the encrypted data.
  PdfObjectWriter::Write(std::make_shared<PdfStream>(nullptr, PdfBytes::Aus("xyz")).get(), &aus, k);
  EXPECT_EQ(std::string(aus.begin(), aus.end()), "<</Length 4>>\nstream\nzyx4\nendstream");
}

}  // namespace
}  // namespace velmor::documents
