#include "ui/hosts/linux/LinuxText.h"

#include <algorithm>
#include <vector>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {

bool IstFolgebyte(unsigned char b) noexcept {
  return b >= 0x80 && b <= 0xBF;
}

// Wie viele Bytes ein Zeichen mit diesem ersten Byte hat; 0, wenn es keines beginnen kann.
int Zeichenlaenge(unsigned char b) noexcept {
  if (b >= 0xC2 && b <= 0xDF)
    return 2;
  if (b >= 0xE0 && b <= 0xEF)
    return 3;
  if (b >= 0xF0 && b <= 0xF4)
    return 4;
  return 0;
}

}  // namespace

std::size_t LinuxText::KuerzeUtf8(const char* bytes, std::size_t laenge, std::int64_t hoechstens) noexcept {
  if (hoechstens < 1 || !bytes)
    return 0;
  if (static_cast<std::uint64_t>(hoechstens) >= laenge)
    return laenge;
  auto n = static_cast<std::size_t>(hoechstens);
  while (n > 0 && IstFolgebyte(static_cast<unsigned char>(bytes[n])))
    --n;
  return n;
}

std::string LinuxText::KuerzeZeichen(std::string_view text, std::int64_t hoechstens) {
  if (hoechstens < 1)
    return {};
  return std::string(base::SchneideUtf16(text, static_cast<std::size_t>(hoechstens)));
}

std::optional<std::string> LinuxText::LeseEingabe(const Nachschlagen& nachschlagen, bool utf8) {
  if (!nachschlagen)
    throw base::ArgumentNullFehler("nachschlagen");
  std::vector<char> puffer(kErsterPuffer);
  bool ueberlauf = false;
  std::int32_t laenge = nachschlagen(puffer.data(), kErsterPuffer, ueberlauf);
  if (!ueberlauf) {
    laenge = std::clamp(laenge, 0, kErsterPuffer);
  } else {
    if (laenge <= kErsterPuffer || laenge > kMaxPuffer)
      return std::nullopt;
    const std::int32_t groesse = laenge;
    puffer.assign(static_cast<std::size_t>(groesse), 0);
    ueberlauf = false;
    laenge = nachschlagen(puffer.data(), groesse, ueberlauf);
    if (ueberlauf || laenge < 0 || laenge > groesse)
      return std::nullopt;
  }
  const auto n = static_cast<std::size_t>(laenge);
  if (utf8)
    return Textumwandlung::AusUtf8(puffer.data(), n, kMaxEinheiten);
  std::string text;
  text.reserve(n);
  for (std::size_t i = 0; i < n; ++i)
    base::HaengeUtf8An(text, static_cast<unsigned char>(puffer[i]));
  return text;
}

std::string Textumwandlung::AusUtf8(const char* bytes, std::size_t laenge, std::int64_t hoechstens) {
  if (hoechstens <= 0 || laenge == 0 || !bytes)
    return {};
  if (hoechstens < INT64_MAX / 3 && static_cast<std::uint64_t>(hoechstens) * 3 < laenge)
    laenge = LinuxText::KuerzeUtf8(bytes, laenge, hoechstens * 3);
  const std::string text = base::BereinigeUtf8(std::string_view(bytes, laenge));
  return std::string(base::SchneideUtf16(text, static_cast<std::size_t>(hoechstens)));
}

std::size_t Textumwandlung::Laenge(const char* bytes, std::int64_t hoechstens) noexcept {
  if (!bytes || hoechstens < 1)
    return 0;
  std::size_t n = 0;
  while (static_cast<std::int64_t>(n) < hoechstens && bytes[n] != 0)
    ++n;
  return n;
}

std::int32_t Textumwandlung::Utf16Index(const char* bytes, std::size_t laenge,
                                        std::int64_t byteIndex) noexcept {
  if (byteIndex <= 0 || !bytes)
    return 0;
  const std::string_view text(bytes, std::min<std::uint64_t>(laenge, static_cast<std::uint64_t>(byteIndex)));
  std::int64_t einheiten = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t anfang = pos;
    const char32_t cp = base::LiesCodepunkt(text, pos);
    // Ein gültiger Anfang, den erst das Ende abschnitt: dieses Zeichen ist noch nicht da.
    if (cp == base::kErsatzzeichen && pos == text.size() &&
        static_cast<int>(pos - anfang) < Zeichenlaenge(static_cast<unsigned char>(text[anfang])))
      break;
    einheiten += cp >= 0x10000 ? 2 : 1;
  }
  return static_cast<std::int32_t>(std::min<std::int64_t>(einheiten, INT32_MAX));
}

}  // namespace velmor::ui
