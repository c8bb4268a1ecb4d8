/*
 * Encodes and decodes the D-Bus wire format in memory. A connection starts by taking a socket path
 * from a bus address and running the login line by line, then cuts messages out of the received
 * bytes with DBusNachricht::Lese and produces outgoing ones with Schreibe. DBusLeser and
 * DBusSchreiber each keep one position that their methods advance, and alignment is counted from
 * the start of their range, so a body must begin on a multiple of 8. Signatures that come from a
 * message are validated before values are walked by them. Format errors leave through Wirf as an
 * exception.
 */
#include "ui/hosts/linux/dbus/DBusDraht.h"

#include <array>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "base/Utf.h"

namespace velmor::ui::dbus {

namespace {

// Being noreturn, it lets a check stand as a plain guard: code after a failed check can rely on
// the condition without an else branch.
[[noreturn]] void Wirf(const std::string& meldung) {
  throw DBusFormatException(meldung);
}

std::string AlsUtf8(Bytefolge bytes) {
  return base::BereinigeUtf8(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Takes the bytes over unaltered, unlike AlsUtf8; signatures are compared and walked character by
// character, so nothing may be replaced in them.
std::string AlsAscii(Bytefolge bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Die Signatur, die ein Kopffeld haben muss, oder 0 für fremde Codes.
char KopfSignatur(std::uint8_t code) noexcept {
  // The index is the header field code. Code 0 and codes from 10 upwards both give 0, which Lese
  // takes as the sign to skip the field.
  constexpr char kSignaturen[] = {0, 'o', 's', 's', 's', 'u', 's', 's', 'g', 'u'};
  return code < sizeof kSignaturen ? kSignaturen[code] : 0;
}

// Basic types are those allowed as a dictionary key. The variant 'v' is left out on purpose: Typ
// accepts it separately as a value, but not as a key.
bool IstEinfach(char c) noexcept {
  switch (c) {
    case 'b':
    case 'd':
    case 'g':
    case 'h':
    case 'i':
    case 'n':
    case 'o':
    case 'q':
    case 's':
    case 't':
    case 'u':
    case 'x':
    case 'y':
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- Adressen ------------------------------------------------------------------------------

int DBusAdresse::Hex(char zeichen) noexcept {
  return base::HexZiffer(zeichen);
}

// Undoes the percent encoding of an address value, for example "%2ftmp" becomes "/tmp". A raw byte
// from 128 upwards, a cut-off escape or a non-hex digit makes the whole value unusable, and the
// caller moves on to the next one.
std::optional<std::string> DBusAdresse::Entschluessele(std::string_view wert) {
  std::string bytes;
  bytes.reserve(wert.size());
  for (std::size_t i = 0; i < wert.size(); ++i) {
    const auto c = static_cast<unsigned char>(wert[i]);
    if (c >= 128)
      return std::nullopt;
    if (c != '%') {
      bytes += static_cast<char>(c);
      continue;
    }
    // Both digits must exist: in "%2f" with i = 0, index 2 is the last valid one and passes, while
    // "%2" is refused.
    if (i + 2 >= wert.size())
      return std::nullopt;
    const int a = Hex(wert[i + 1]), b = Hex(wert[i + 2]);
    if (a < 0 || b < 0)
      return std::nullopt;
    bytes += static_cast<char>(a * 16 + b);
    i += 2;
  }
  return base::BereinigeUtf8(bytes);
}

// Walks the entries between semicolons and, inside a "unix:" entry, the key=value pairs between
// commas. The first usable path or abstract value wins, so "tcp:host=x;unix:abstract=/tmp/b" gives
// a NUL followed by "/tmp/b", 7 bytes in total.
std::optional<std::string> DBusAdresse::UnixPfad(std::string_view adresse) {
  if (adresse.empty() || base::Utf16Laenge(adresse) > kMaxAdresse)
    return std::nullopt;
  std::size_t anfang = 0;
  // The comparison includes the end so that the last entry, which has no semicolon after it, is
  // still handled; anfang then becomes size + 1 and ends the loop.
  while (anfang <= adresse.size()) {
    std::size_t ende = adresse.find(';', anfang);
    if (ende == std::string_view::npos)
      ende = adresse.size();
    const std::string_view eintrag = adresse.substr(anfang, ende - anfang);
    anfang = ende + 1;
    if (eintrag.substr(0, 5) != "unix:")
      continue;
    const std::string_view rest = eintrag.substr(5);
    std::size_t t = 0;
    while (t <= rest.size()) {
      std::size_t e = rest.find(',', t);
      if (e == std::string_view::npos)
        e = rest.size();
      const std::string_view teil = rest.substr(t, e - t);
      t = e + 1;
      const auto gleich = teil.find('=');
      if (gleich == std::string_view::npos || gleich == 0)
        continue;
      const auto schluessel = teil.substr(0, gleich);
      if (schluessel != "path" && schluessel != "abstract")
        continue;
      const auto wert = Entschluessele(teil.substr(gleich + 1));
      // The checks run on the decoded value, because an escape such as %00 can bring in a NUL that
      // the raw text does not show. The length limit does not count the NUL that is put in front
      // of an abstract name.
      if (!wert || wert->empty() || wert->find('\0') != std::string::npos || wert->size() > kMaxPfad)
        continue;
      if (schluessel == "path")
        return wert;
      // On Linux a leading NUL marks an abstract socket name. The result must therefore be used
      // with its size and not as a C string, which would look empty.
      return std::string(1, '\0') + *wert;
    }
  }
  return std::nullopt;
}

// ---- Anmeldung -----------------------------------------------------------------------------

std::string DBusAnmeldung::Beginn(std::uint32_t uid) {
  std::string text(1, '\0');
  text += "AUTH EXTERNAL ";
  // Each decimal digit of the number is sent as the hex code of its ASCII character: user 1000
  // becomes "31303030", not the hex value 3e8.
  for (char c : std::to_string(uid))
    text += fmt::format("{:02x}", static_cast<unsigned>(c));
  text += "\r\n";
  return text;
}

bool DBusAnmeldung::IstGuid(std::string_view text) noexcept {
  if (text.size() != 32)
    return false;
  for (char c : text)
    if (base::HexZiffer(c) < 0)
      return false;
  return true;
}

// A state machine over single bytes that keeps a partial line in zeile_ between calls. It returns
// after each complete line, so the caller sends the answer, drops the consumed bytes and calls
// again with the rest. Once the login is finished it consumes nothing more, which leaves following
// message bytes untouched.
std::optional<std::string> DBusAnmeldung::Nimm(Bytefolge bytes, std::size_t& verbraucht) {
  verbraucht = 0;
  while (!fertig_ && verbraucht < bytes.size()) {
    const auto b = bytes[verbraucht++];
    // After a carriage return only a line feed may follow, even if the two arrive in different
    // calls; that is why the flag is a member. A line feed without a carriage return also ends a
    // line.
    if (wagenruecklauf_ && b != '\n')
      Wirf("Wagenrücklauf mitten in der Anmeldezeile.");
    if (b == '\r') {
      wagenruecklauf_ = true;
      continue;
    }
    if (b != '\n') {
      if (zeile_.size() >= kMaxZeile)
        Wirf("Anmeldezeile zu lang.");
      zeile_ += static_cast<char>(b);
      continue;
    }
    wagenruecklauf_ = false;
    std::string zeile = std::move(zeile_);
    // A moved-from string has an unspecified content, so it is cleared before the next line is
    // collected in it.
    zeile_.clear();
    if (!verhandelt_) {
      // The only accepted first answer is "OK " plus 32 hex digits, 3 + 32 = 35 characters. The
      // length is tested first, so the later substr always has its 32 characters.
      if (zeile.size() != 35 || zeile.compare(0, 3, "OK ") != 0 ||
          !IstGuid(std::string_view(zeile).substr(3)))
        Wirf("Der Bus lehnt die Anmeldung ab: " + base::BereinigeUtf8(zeile));
      guid_ = zeile.substr(3);
      if (deskriptorenGewuenscht_) {
        verhandelt_ = true;
        return std::string("NEGOTIATE_UNIX_FD\r\n");
      }
      fertig_ = true;
      return std::string("BEGIN\r\n");
    }
    // A refusal with ERROR is not fatal: the login goes on with BEGIN, and DeskriptorenVereinbart
    // stays false. The comparison covers just the first five characters because an explanation may
    // follow.
    if (zeile == "AGREE_UNIX_FD")
      deskriptorenVereinbart_ = true;
    else if (zeile.compare(0, 5, "ERROR") != 0)
      Wirf("Unerwartete Antwort auf NEGOTIATE_UNIX_FD: " + base::BereinigeUtf8(zeile));
    fertig_ = true;
    return std::string("BEGIN\r\n");
  }
  return std::nullopt;
}

// ---- Schreiber -----------------------------------------------------------------------------

void DBusSchreiber::Platz(std::size_t n) {
  // Testing n alone first keeps the sum from wrapping around for a huge n.
  if (n > kMaxGroesse || position_ + n > kMaxGroesse)
    Wirf(fmt::format("Nachricht grösser als {} Bytes.", kMaxGroesse));
  if (puffer_.size() < position_ + n) {
    // Doubling keeps the number of reallocations small. With 256 bytes, position 250 and n = 10,
    // 260 are needed and the buffer grows to 512; a single large write goes straight to the size
    // it needs.
    std::size_t neu = puffer_.size() * 2;
    if (neu < position_ + n)
      neu = position_ + n;
    if (neu > kMaxGroesse)
      neu = kMaxGroesse;
    puffer_.resize(neu);
  }
}

// n must be a power of two, since the mask only rounds correctly then: position 5 with n = 4 gives
// (5 + 3) & ~3 = 8. The padding is written explicitly because a reused buffer still holds old
// bytes and readers demand zeros.
void DBusSchreiber::Richte(std::size_t n) {
  const std::size_t ziel = (position_ + n - 1) & ~(n - 1);
  Platz(ziel - position_);
  while (position_ < ziel)
    puffer_[position_++] = 0;
}

void DBusSchreiber::Byte(std::uint8_t b) {
  Platz(1);
  puffer_[position_++] = b;
}

void DBusSchreiber::Bytes(Bytefolge bytes) {
  Platz(bytes.size());
  if (!bytes.empty())
    std::memcpy(puffer_.data() + position_, bytes.data(), bytes.size());
  position_ += bytes.size();
}

void DBusSchreiber::Int16(std::int16_t v) {
  Richte(2);
  Platz(2);
  // Going through the unsigned type keeps the bit pattern for the shift: -2 is written as fe ff.
  const auto u = static_cast<std::uint16_t>(v);
  puffer_[position_++] = static_cast<std::uint8_t>(u);
  puffer_[position_++] = static_cast<std::uint8_t>(u >> 8);
}

// Returns the position after the value, from which BeginneFeld works out where the number was
// placed, whatever padding came before it.
std::size_t DBusSchreiber::UInt32(std::uint32_t v) {
  Richte(4);
  Platz(4);
  for (int i = 0; i < 4; ++i)
    puffer_[position_++] = static_cast<std::uint8_t>(v >> (8 * i));
  return position_;
}

void DBusSchreiber::Double(double x) {
  if (!std::isfinite(x))
    x = 0.0;
  std::uint64_t bits;
  std::memcpy(&bits, &x, 8);
  Richte(8);
  Platz(8);
  for (int i = 0; i < 8; ++i)
    puffer_[position_++] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The length does not count the closing NUL: "ab" is written as 02 00 00 00, 'a', 'b', 00.
void DBusSchreiber::String(std::string_view s) {
  // This must come before the cast to 32 bits, which would silently shorten a larger size.
  if (s.size() > kMaxGroesse)
    Wirf(fmt::format("Nachricht grösser als {} Bytes.", kMaxGroesse));
  UInt32(static_cast<std::uint32_t>(s.size()));
  Bytes(Bytefolge(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
  Byte(0);
}

// Unlike a string, a signature has a single length byte and therefore needs no alignment.
void DBusSchreiber::Signatur(std::string_view s) {
  if (s.size() >= 256)
    Wirf("Signatur länger als 255 Zeichen.");
  Byte(static_cast<std::uint8_t>(s.size()));
  Bytes(Bytefolge(reinterpret_cast<const std::uint8_t*>(s.data()), s.size()));
  Byte(0);
}

// Writes a length of 0 as a placeholder and pads to the element alignment; BeendeFeld fills in the
// real value. Starting at position 5 with alignment 8, the length sits at 8, and the first element
// at 16. The padding is written even if no element follows.
DBusSchreiber::Feldmarke DBusSchreiber::BeginneFeld(std::size_t ausrichtung) {
  const std::size_t laenge = UInt32(0) - 4;
  Richte(ausrichtung);
  return {laenge, position_};
}

void DBusSchreiber::BeendeFeld(const Feldmarke& marke) {
  // Counts from the first element, so the padding between length and first element is not part of
  // the length, as D-Bus requires. The marks are offsets and not pointers and so survive a growing
  // buffer.
  const auto n = static_cast<std::uint32_t>(position_ - marke.erstes);
  for (int i = 0; i < 4; ++i)
    puffer_[marke.laenge + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
}

void DBusSchreiber::VarianteString(std::string_view s) {
  Signatur("s");
  String(s);
}
void DBusSchreiber::VarianteInt32(std::int32_t i) {
  Signatur("i");
  UInt32(static_cast<std::uint32_t>(i));
}
void DBusSchreiber::VarianteDouble(double d) {
  Signatur("d");
  Double(d);
}
void DBusSchreiber::VarianteBool(bool b) {
  Signatur("b");
  UInt32(b ? 1 : 0);
}
// The variant's signature ends at an arbitrary position, so the structure has to be aligned to 8
// by itself; its two numbers then follow without gaps.
void DBusSchreiber::VarianteZweiInt32(std::int32_t a, std::int32_t b) {
  Signatur("(ii)");
  Richte(8);
  UInt32(static_cast<std::uint32_t>(a));
  UInt32(static_cast<std::uint32_t>(b));
}
void DBusSchreiber::Referenz(std::string_view busname, std::string_view pfad) {
  Richte(8);
  String(busname);
  String(pfad);
}

// ---- Signaturen ----------------------------------------------------------------------------

void DBusSignatur::Typ(std::string_view sig, std::size_t& i, int tiefe) {
  if (i >= sig.size())
    Wirf("Signatur endet zu früh.");
  const char c = sig[i++];
  if (c == '(') {
    // With a limit of 32, the container at depth 31 is the last one allowed, so 32 nested arrays
    // pass and a 33rd is refused.
    if (tiefe >= kMaxTiefe)
      Wirf("Zu tief verschachtelt.");
    int glieder = 0;
    while (i < sig.size() && sig[i] != ')') {
      Typ(sig, i, tiefe + 1);
      ++glieder;
    }
    if (glieder == 0 || i >= sig.size())
      Wirf("Struktur leer oder ohne Ende in der Signatur.");
    ++i;
    return;
  }
  if (c == 'a') {
    if (tiefe >= kMaxTiefe)
      Wirf("Zu tief verschachtelt.");
    if (i < sig.size() && sig[i] == '{') {
      // A dictionary counts as two levels, the array and its entry, which is why the value is
      // checked with tiefe + 2. UeberspringeEinen counts the same way when it walks the data.
      if (tiefe + 1 >= kMaxTiefe)
        Wirf("Zu tief verschachtelt.");
      ++i;
      // The key is a single character, so one step passes it. Exactly one value type must follow
      // before the closing brace.
      if (i >= sig.size() || !IstEinfach(sig[i]))
        Wirf("Wörterbuchschlüssel ist kein einfacher Typ.");
      ++i;
      Typ(sig, i, tiefe + 2);
      if (i >= sig.size() || sig[i] != '}')
        Wirf("Wörterbucheintrag ohne Ende in der Signatur.");
      ++i;
      return;
    }
    Typ(sig, i, tiefe + 1);
    return;
  }
  if (IstEinfach(c) || c == 'v')
    return;
  Wirf(fmt::format("Unbekannte Art „{}“ in der Signatur.", c));
}

void DBusSignatur::ValidiereAlle(std::string_view sig) {
  if (sig.size() >= 256)
    Wirf("Signatur länger als 255 Zeichen.");
  std::size_t i = 0;
  while (i < sig.size())
    Typ(sig, i, 0);
}

void DBusSignatur::ValidiereEinen(std::string_view sig) {
  if (sig.empty() || sig.size() >= 256)
    Wirf("Signatur leer oder länger als 255 Zeichen.");
  std::size_t i = 0;
  Typ(sig, i, 0);
  if (i != sig.size())
    Wirf("Mehr als ein Typ in der Signatur.");
}

// Relies on the signature having been validated: it checks neither depth nor unknown characters.
// For "a{sv}i" with i = 0 it stops at i = 5, on the 'i'.
void DBusSignatur::UeberspringeTyp(std::string_view sig, std::size_t& i) noexcept {
  if (i >= sig.size())
    return;
  const char c = sig[i++];
  if (c == 'a') {
    UeberspringeTyp(sig, i);
  } else if (c == '(' || c == '{') {
    const char zu = c == '(' ? ')' : '}';
    while (i < sig.size() && sig[i] != zu)
      UeberspringeTyp(sig, i);
    ++i;
  }
}

// ---- Leser ---------------------------------------------------------------------------------

void DBusLeser::Brauche(std::size_t n) const {
  // Written as a subtraction so that no sum can overflow; the first test makes sure that the
  // subtraction does not go below zero.
  if (n > bereich_.size() || position_ > bereich_.size() - n)
    Wirf("Nachricht endet zu früh.");
}

void DBusLeser::Richte(std::size_t n) {
  // As in the writer, n must be a power of two. A target exactly at the end is allowed, which an
  // empty array at the end of the message needs.
  const std::size_t ziel = (static_cast<std::size_t>(position_) + n - 1) & ~(n - 1);
  if (ziel > bereich_.size())
    Wirf("Ausrichtung über das Ende.");
  for (; position_ < ziel; ++position_)
    if (bereich_[position_] != 0)
      Wirf("Füllbyte ist nicht 0.");
}

std::uint8_t DBusLeser::Byte() {
  Brauche(1);
  return bereich_[position_++];
}

std::int16_t DBusLeser::Int16() {
  Richte(2);
  Brauche(2);
  const auto v = static_cast<std::uint16_t>(bereich_[position_] | bereich_[position_ + 1] << 8);
  position_ += 2;
  return static_cast<std::int16_t>(v);
}

std::uint32_t DBusLeser::UInt32() {
  Richte(4);
  Brauche(4);
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i)
    v |= std::uint32_t{bereich_[position_ + static_cast<std::uint32_t>(i)]} << (8 * i);
  position_ += 4;
  return v;
}

// On the wire a truth value takes four bytes, not one.
bool DBusLeser::Bool() {
  const auto v = UInt32();
  if (v > 1)
    Wirf("Wahrheitswert ist weder 0 noch 1.");
  return v == 1;
}

double DBusLeser::Double() {
  Richte(8);
  Brauche(8);
  std::uint64_t bits = 0;
  for (int i = 0; i < 8; ++i)
    bits |= std::uint64_t{bereich_[position_ + static_cast<std::uint32_t>(i)]} << (8 * i);
  position_ += 8;
  double x;
  std::memcpy(&x, &bits, 8);
  return std::isfinite(x) ? x : 0.0;
}

// Reads the length and checks text and NUL, but leaves the position on the first character. The
// caller has to move on by n + 1 itself.
std::uint32_t DBusLeser::LaengeEinerZeichenkette() {
  const auto n = UInt32();
  // The first half bounds n, the second asks for one more byte for the NUL. UInt32 has already
  // kept the position within the range.
  if (n > bereich_.size() - position_ || bereich_.size() - position_ - n < 1)
    Wirf("Zeichenkette länger als die Nachricht.");
  if (bereich_[position_ + n] != 0)
    Wirf("Zeichenkette ohne Null.");
  return n;
}

std::string DBusLeser::String() {
  const auto n = LaengeEinerZeichenkette();
  std::string text = AlsUtf8(bereich_.subspan(position_, n));
  position_ += n + 1;
  return text;
}

// Returns a view into the read range without copying; it is valid only as long as those bytes are.
Bytefolge DBusLeser::SignaturRoh() {
  const auto n = Byte();
  Brauche(std::size_t{n} + 1);
  if (bereich_[position_ + n] != 0)
    Wirf("Signatur ohne Null.");
  const auto roh = bereich_.subspan(position_, n);
  position_ += n + 1u;
  return roh;
}

std::string DBusLeser::Signatur() {
  return AlsAscii(SignaturRoh());
}

std::uint32_t DBusLeser::Feld(std::size_t n) {
  const auto laenge = UInt32();
  if (laenge > kMaxFeld)
    Wirf("Feld länger als 64 MiB.");
  // The alignment comes before the end is computed, because the length does not include this
  // padding.
  Richte(n);
  if (laenge > bereich_.size() - position_)
    Wirf("Feld länger als die Nachricht.");
  return position_ + laenge;
}

std::size_t DBusLeser::Ausrichtung(std::string_view sig, std::size_t i) {
  if (i >= sig.size())
    Wirf("Feld ohne Elementart.");
  switch (sig[i]) {
    case 'y':
    case 'g':
    case 'v':
      return 1;
    case 'n':
    case 'q':
      return 2;
    case 'd':
    case 't':
    case 'x':
    case '(':
    case '{':
      return 8;
    // Four covers the 32-bit types as well as strings, object paths and arrays, which are aligned
    // by their leading length.
    default:
      return 4;
  }
}

// Walks over one value without building it, yet with the same checks as reading it. i moves
// through the signature and position_ through the data.
void DBusLeser::UeberspringeEinen(std::string_view sig, std::size_t& i, int tiefe) {
  if (i >= sig.size())
    Wirf("Signatur endet zu früh.");
  const char c = sig[i++];
  switch (c) {
    case '(':
    case '{': {
      if (tiefe >= DBusSignatur::kMaxTiefe)
        Wirf("Zu tief verschachtelt.");
      const char zu = c == '(' ? ')' : '}';
      Richte(8);
      while (i < sig.size() && sig[i] != zu)
        UeberspringeEinen(sig, i, tiefe + 1);
      if (i >= sig.size())
        Wirf("Signatur endet zu früh.");
      ++i;
      return;
    }
    case 'a': {
      if (tiefe >= DBusSignatur::kMaxTiefe)
        Wirf("Zu tief verschachtelt.");
      const std::uint32_t ende = Feld(Ausrichtung(sig, i));
      // The element type is walked again from the same place for each element, while nach already
      // marks where the signature goes on. This also works for an empty array, where the loop
      // never runs.
      const std::size_t element = i;
      std::size_t nach = i;
      DBusSignatur::UeberspringeTyp(sig, nach);
      int anzahl = 0;
      while (position_ < ende) {
        if (++anzahl > kMaxElemente)
          Wirf("Zu viele Feldelemente.");
        std::size_t j = element;
        UeberspringeEinen(sig, j, tiefe + 1);
      }
      // An element may read beyond the stated end of the array, as only the whole range limits it.
      // Such an overrun is caught here.
      if (position_ != ende)
        Wirf("Feldlänge passt nicht zu den Elementen.");
      i = nach;
      return;
    }
    case 'v': {
      if (tiefe >= DBusSignatur::kMaxTiefe)
        Wirf("Zu tief verschachtelt.");
      // A variant carries its own signature inside the data. The depth is passed on, because each
      // of these signatures is validated from 0 and would not limit variants nested in variants.
      UeberspringeRoh(SignaturRoh(), tiefe + 1);
      return;
    }
    case 'b':
      Bool();
      return;
    case 'y':
      Byte();
      return;
    case 'n':
    case 'q':
      Int16();
      return;
    case 'h':
    case 'i':
    case 'u':
      UInt32();
      return;
    case 'd':
    case 't':
    case 'x':
      Richte(8);
      Brauche(8);
      position_ += 8;
      return;
    case 'o':
    case 's':
      // The right side of the assignment is evaluated first, so position_ has already passed the
      // length when the text and its NUL are added.
      position_ += LaengeEinerZeichenkette() + 1;
      return;
    case 'g':
      SignaturRoh();
      return;
    default:
      Wirf(fmt::format("Unbekannte Art „{}“ in der Signatur.", c));
  }
}

void DBusLeser::UeberspringeRoh(Bytefolge sigBytes, int tiefe) {
  // Limits the copy below to the 255 places of the array.
  if (sigBytes.size() >= 256)
    Wirf("Signatur länger als 255 Zeichen.");
  std::array<char, 255> zeichen;
  for (std::size_t k = 0; k < sigBytes.size(); ++k)
    zeichen[k] = static_cast<char>(sigBytes[k]);
  const std::string_view sig(zeichen.data(), sigBytes.size());
  // Has to run before the walk: UeberspringeTyp, used for arrays, expects a valid signature.
  DBusSignatur::ValidiereEinen(sig);
  std::size_t i = 0;
  UeberspringeEinen(sig, i, tiefe);
}

// ---- Nachrichten ---------------------------------------------------------------------------

DBusNachricht::DBusNachricht(const DBusNachricht& andere) {
  *this = andere;
}

DBusNachricht& DBusNachricht::operator=(const DBusNachricht& andere) {
  if (this == &andere)
    return *this;
  Art = andere.Art;
  Schalter = andere.Schalter;
  Nummer = andere.Nummer;
  Pfad = andere.Pfad;
  Schnittstelle = andere.Schnittstelle;
  Mitglied = andere.Mitglied;
  Fehlername = andere.Fehlername;
  AntwortAuf = andere.AntwortAuf;
  Ziel = andere.Ziel;
  Absender = andere.Absender;
  Signatur = andere.Signatur;
  Deskriptoranzahl = andere.Deskriptoranzahl;
  geliehen_ = andere.geliehen_;
  // The view is copied only if the body is borrowed; both messages then depend on the same receive
  // buffer. An owned body needs a view of its own, since the other one points into the other
  // message's vector and would dangle once that is gone.
  if (geliehen_) {
    eigen_.clear();
    koerper_ = andere.koerper_;
  } else {
    eigen_ = andere.eigen_;
    koerper_ = Bytefolge(eigen_.data(), eigen_.size());
  }
  return *this;
}

// The bytes passed in must not lie in eigen_, because assign does not allow a range from the
// vector itself. Behalte keeps to this by calling it just for borrowed bodies.
void DBusNachricht::SetzeKoerper(Bytefolge koerper) {
  eigen_.assign(koerper.begin(), koerper.end());
  koerper_ = Bytefolge(eigen_.data(), eigen_.size());
  geliehen_ = false;
}

DBusNachricht& DBusNachricht::Behalte() {
  if (geliehen_)
    SetzeKoerper(koerper_);
  return *this;
}

bool DBusNachricht::Lese(Bytefolge bytes, std::size_t maxGroesse, Bytefolge puffer, DBusNachricht& n,
                         std::size_t& verbraucht) {
  verbraucht = 0;
  // The fixed part of the header is 16 bytes: order, kind, flags, version, body length, serial
  // number and the length of the header fields.
  if (bytes.size() < 16)
    return false;
  if (bytes[0] != 'l')
    Wirf("Nur Little Endian wird gelesen.");
  if (bytes[3] != 1)
    Wirf("Unbekannte Protokollversion.");
  const auto wort = [&](std::size_t stelle) {
    return std::uint32_t{bytes[stelle]} | std::uint32_t{bytes[stelle + 1]} << 8 |
           std::uint32_t{bytes[stelle + 2]} << 16 | std::uint32_t{bytes[stelle + 3]} << 24;
  };
  const std::uint32_t feldLaenge = wort(12);
  if (feldLaenge > kMaxKopf)
    Wirf("Kopffelder zu gross.");
  // The header is padded to a multiple of 8. With 61 bytes of fields it ends at (16 + 61 + 7) & ~7
  // = 80. The 64-bit arithmetic keeps large lengths from wrapping around.
  const std::uint64_t kopfEnde = (16 + std::uint64_t{feldLaenge} + 7) & ~std::uint64_t{7};
  const std::uint64_t gesamt = kopfEnde + wort(4);
  // Comes before the wait for more bytes, so a message that is too large is refused from its first
  // 16 bytes and not collected first.
  if (gesamt > maxGroesse)
    Wirf(fmt::format("Nachricht grösser als {} Bytes.", maxGroesse));
  if (bytes.size() < gesamt)
    return false;
  if (bytes[1] == 0 || bytes[1] > 4)
    Wirf("Unbekannte Nachrichtenart.");
  if (wort(8) == 0)
    Wirf("Nachrichtennummer 0.");

  // The message is built in a local variable and moved to n at the end. If something throws, n is
  // unchanged and verbraucht is 0.
  DBusNachricht m;
  m.Art = static_cast<DBusArt>(bytes[1]);
  m.Schalter = bytes[2];
  m.Nummer = wort(8);
  DBusLeser kopf(bytes.first(static_cast<std::size_t>(kopfEnde)));
  // Goes back to the length of the fields, so that Feld reads it as an ordinary array whose
  // elements are aligned to 8.
  kopf.SetzePosition(12);
  const std::uint32_t felderEnde = kopf.Feld(8);
  std::size_t felder = 0;
  while (kopf.Position() < felderEnde) {
    if (++felder > kMaxKopffelder)
      Wirf("Zu viele Kopffelder.");
    kopf.Richte(8);
    const std::uint8_t code = kopf.Byte();
    const auto sig = kopf.SignaturRoh();
    const char erwartet = KopfSignatur(code);
    // The value of an unknown field is still walked, because the next field can only be found
    // behind it. Depth 1 counts the variant that holds the value.
    if (!erwartet) {
      kopf.UeberspringeRoh(sig, 1);
      continue;
    }
    if (sig.size() != 1 || static_cast<char>(sig[0]) != erwartet)
      Wirf(fmt::format("Kopffeld mit falscher Signatur (erwartet „{}“).", erwartet));
    switch (code) {
      case 1:
        m.Pfad = kopf.String();
        break;
      case 2:
        m.Schnittstelle = kopf.String();
        break;
      case 3:
        m.Mitglied = kopf.String();
        break;
      case 4:
        m.Fehlername = kopf.String();
        break;
      case 5:
        m.AntwortAuf = kopf.UInt32();
        break;
      case 6:
        m.Ziel = kopf.String();
        break;
      case 7:
        m.Absender = kopf.String();
        break;
      case 8:
        m.Signatur = kopf.Signatur();
        break;
      // Only code 9 gets here, as KopfSignatur has already sorted out codes without a known
      // signature.
      default:
        m.Deskriptoranzahl = kopf.UInt32();
        break;
    }
  }
  // kopf reaches to the end of the padding, so a last field could read into it; this comparison
  // catches that.
  if (kopf.Position() != felderEnde)
    Wirf("Kopffelder passen nicht zur Länge.");
  for (std::size_t i = felderEnde; i < kopfEnde; ++i)
    if (bytes[i] != 0)
      Wirf("Füllbyte ist nicht 0.");
  DBusSignatur::ValidiereAlle(m.Signatur);
  bool vollstaendig = true;
  // Each kind has its own mandatory fields. A reply serial of 0 stands for a missing one, since 0
  // is not a valid message number.
  switch (m.Art) {
    case DBusArt::Aufruf:
      vollstaendig = m.Pfad && m.Mitglied;
      break;
    case DBusArt::Rueckgabe:
      vollstaendig = m.AntwortAuf != 0;
      break;
    case DBusArt::Fehler:
      vollstaendig = m.AntwortAuf != 0 && m.Fehlername;
      break;
    case DBusArt::Signal:
      vollstaendig = m.Pfad && m.Mitglied && m.Schnittstelle;
      break;
  }
  if (!vollstaendig)
    Wirf("Pflichtfeld im Kopf fehlt.");
  const auto koerper =
      bytes.subspan(static_cast<std::size_t>(kopfEnde), static_cast<std::size_t>(gesamt - kopfEnde));
  // puffer serves only as a switch here. The view is taken from bytes, so a borrowed body is valid
  // until the receive buffer is overwritten or moved. An empty body is not marked as borrowed, as
  // there is nothing to keep.
  if (!puffer.empty()) {
    m.koerper_ = koerper;
    m.geliehen_ = !koerper.empty();
  } else {
    m.SetzeKoerper(koerper);
  }
  // Moving hands over the vector's memory, so a view into an owned body stays valid in n.
  n = std::move(m);
  verbraucht = static_cast<std::size_t>(gesamt);
  return true;
}

// Writes the body given as a parameter, not the one stored in the message. It must not be a view
// of this writer's own data, because writing starts again at position 0 and would overwrite it.
void DBusNachricht::Schreibe(DBusSchreiber& s, Bytefolge koerper) const {
  s.SetzePosition(0);
  s.Byte('l');
  s.Byte(static_cast<std::uint8_t>(Art));
  s.Byte(Schalter);
  s.Byte(1);
  s.UInt32(static_cast<std::uint32_t>(koerper.size()));
  s.UInt32(Nummer);
  const auto marke = s.BeginneFeld(8);
  const auto text = [&](std::uint8_t code, const char* sig, const std::optional<std::string>& wert) {
    if (!wert)
      return;
    // Each header field is a structure of code and variant and so begins on a multiple of 8. This
    // padding lies between fields and counts towards the array length.
    s.Richte(8);
    s.Byte(code);
    s.Signatur(sig);
    s.String(*wert);
  };
  const auto zahl = [&](std::uint8_t code, std::uint32_t wert) {
    // 0 means that the field is absent, matching the default values that Lese leaves in place.
    if (wert == 0)
      return;
    s.Richte(8);
    s.Byte(code);
    s.Signatur("u");
    s.UInt32(wert);
  };
  text(1, "o", Pfad);
  text(2, "s", Schnittstelle);
  text(3, "s", Mitglied);
  text(4, "s", Fehlername);
  zahl(5, AntwortAuf);
  text(6, "s", Ziel);
  text(7, "s", Absender);
  if (!Signatur.empty()) {
    s.Richte(8);
    s.Byte(8);
    s.Signatur("g");
    s.Signatur(Signatur);
  }
  zahl(9, Deskriptoranzahl);
  // Must come before the final alignment: the padding ahead of the body belongs to the header but
  // not to the length of the fields, and Lese relies on that difference.
  s.BeendeFeld(marke);
  s.Richte(8);
  s.Bytes(koerper);
}

}  // namespace velmor::ui::dbus
