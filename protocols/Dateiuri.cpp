/*
 * Turns file URIs into local paths and back, and compares URIs by the path they name. Pfad checks
 * length, scheme and host, then hands the path without its first slash to Direkt, which decodes
 * it, picks the drive or slash form and lets Normalisiert resolve the segments. Gleich sends both
 * sides through Pfad, so different escapes or drive letter cases meet in one form. Von works
 * alone, byte by byte.
 */
#include "protocols/Dateiuri.h"

#include <vector>

#include "base/Fehler.h"
#include "base/Uri.h"
#include "base/Utf.h"

namespace velmor::protocols {

namespace {

constexpr std::size_t kUriLaengeMin = 5;
constexpr std::string_view kSchema = "file:";

bool IstAsciiBuchstabe(char c) noexcept {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Der Pfadteil hinter dem ersten Schrägstrich des Pfads.
std::optional<std::string> Direkt(std::string_view rest) {
  // Decoding comes before the checks, so an escaped NUL, slash or dot is judged like a plain one:
  // "a/%2e%2e/b" becomes "a/../b" and ends as "/b".
  std::string text = base::EntschluesseProzent(rest);
  if (text.find('\0') != std::string::npos)
    return std::nullopt;
  if (!text.empty() && (text[0] == '/' || text[0] == '\\'))
    return std::nullopt;
  if (text.size() >= 2 && IstAsciiBuchstabe(text[0]) && text[1] == ':') {
    std::string teil = text.substr(2);
    for (char& c : teil)
      if (c == '/')
        c = '\\';
    if (!teil.empty() && teil[0] != '\\')
      return std::nullopt;  // "c:name" hängt vom aktuellen Ordner des Laufwerks ab
    auto form = Dateiuri::Normalisiert(teil, '\\', Dateiuri::Laufwerkspfad(text[0]));
    // Normalisiert drops empty segments and with them a trailing separator, so it is put back:
    // "c:/x/" gives "C:\x\". With no segments left, the prefix "C:\" already ends in one.
    if (form.Segmente > 0 && teil.back() == '\\')
      form.Pfad += '\\';
    return std::move(form.Pfad);
  }
  return Dateiuri::Normalisiert(text, '/', "/").Pfad;
}

}  // namespace

std::string Dateiuri::Laufwerkspfad(char laufwerk) {
  return std::string{base::GrossAscii(laufwerk), ':', '\\'};
}

Dateiuri::Normalform Dateiuri::Normalisiert(std::string_view text, char trenner, std::string_view praefix) {
  std::vector<std::string_view> segmente;
  for (std::size_t anfang = 0; anfang <= text.size();) {
    std::size_t ende = text.find(trenner, anfang);
    if (ende == std::string_view::npos)
      ende = text.size();
    const std::string_view segment = text.substr(anfang, ende - anfang);
    if (segment == "..") {
      if (!segmente.empty())
        segmente.pop_back();
    } else if (!segment.empty() && segment != ".") {
      segmente.push_back(segment);
    }
    anfang = ende + 1;
  }
  Normalform form;
  form.Pfad = praefix;
  for (std::size_t i = 0; i < segmente.size(); ++i) {
    if (i > 0)
      form.Pfad += trenner;
    form.Pfad += segmente[i];
  }
  form.Segmente = segmente.size();
  return form;
}

std::optional<std::string> Dateiuri::Pfad(std::string_view uri) {
  if (uri.size() < kUriLaengeMin)
    return std::nullopt;
  // Die Länge zählt in UTF-16-Einheiten; jede ist mindestens ein Byte, erst lange Texte rechnen.
  if (uri.size() > kUriLaengeMax && base::Utf16Laenge(uri) > kUriLaengeMax)
    return std::nullopt;
  if (base::Utf16Laenge(uri) < kUriLaengeMin || !base::GleichOhneAsciiFall(uri.substr(0, 5), kSchema))
    return std::nullopt;
  const auto teile = base::LiesAbsoluteUri(uri);
  if (!teile)
    return std::nullopt;
  if (teile->HatAutoritaet) {
    // Ein Rechnername: nur der eigene Rechner ist lokal, alles andere eine Netzfreigabe.
    if (!teile->Autoritaet.empty() && !base::GleichOhneAsciiFall(teile->Autoritaet, "localhost"))
      return std::nullopt;
    if (teile->Pfad.empty())
      return std::string("/");
  }
  if (teile->Pfad.starts_with("/"))
    return Direkt(teile->Pfad.substr(1));
  return std::nullopt;  // "file:name" benennt keinen absoluten Pfad
}

bool Dateiuri::Gleich(std::string_view a, std::string_view b) {
  // Equal text is enough even where no path results; two different texts without a path stay
  // unequal.
  if (a == b)
    return true;
  const auto pa = Pfad(a);
  if (!pa)
    return false;
  const auto pb = Pfad(b);
  return pb && *pa == *pb;
}

std::string Dateiuri::Von(std::string_view pfad) {
  if (pfad.empty() || pfad[0] != '/')
    throw base::ArgumentFehler("pfad", "Der Pfad ist nicht absolut: " + std::string(pfad));
  if (pfad.find('\0') != std::string_view::npos)
    throw base::ArgumentFehler("pfad", "Der Pfad enthält ein NUL-Zeichen.");
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  // Each escape adds two bytes, so the extra quarter covers one escaped byte in eight; beyond that
  // the string grows as usual.
  uri.reserve(uri.size() + pfad.size() + pfad.size() / 4);
  for (const char c : pfad) {
    // A negative char would make b >> 4 a negative index into kHex. The bytes C3 A4 of "ä" become
    // "%C3%A4".
    const auto b = static_cast<unsigned char>(c);
    const bool frei = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                      b == '-' || b == '.' || b == '_' || b == '~' || b == '/';
    if (frei) {
      uri += c;
    } else {
      uri += '%';
      uri += kHex[b >> 4];
      uri += kHex[b & 0xF];
    }
  }
  return uri;
}

}  // namespace velmor::protocols
