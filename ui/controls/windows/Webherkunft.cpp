#include "ui/controls/windows/Webherkunft.h"

#include "base/Uri.h"

namespace velmor::ui {

namespace {

std::string Klein(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::string_view Standardport(std::string_view schema) noexcept {
  if (schema == "http" || schema == "ws")
    return "80";
  if (schema == "https" || schema == "wss")
    return "443";
  return {};
}

}  // namespace

std::optional<std::string> Webadresse::Schema(std::string_view adresse) {
  if (adresse.size() > kMaxLaenge)
    return std::nullopt;
  const auto teile = base::LiesAbsoluteUri(adresse);
  if (!teile)
    return std::nullopt;
  return Klein(teile->Schema);
}

std::optional<Webherkunft> Webadresse::Herkunft(std::string_view adresse) {
  if (adresse.size() > kMaxLaenge)
    return std::nullopt;
  const auto teile = base::LiesAbsoluteUri(adresse);
  if (!teile)
    return std::nullopt;
  Webherkunft h;
  h.Schema = Klein(teile->Schema);
  if (!teile->HatAutoritaet) {
    h.Undurchsichtig = std::string(adresse);
    return h;
  }
  std::string_view autoritaet = teile->Autoritaet;
  if (const auto at = autoritaet.rfind('@'); at != std::string_view::npos)
    autoritaet.remove_prefix(at + 1);
  std::string_view rechner = autoritaet, port;
  if (autoritaet.starts_with('[')) {
    const auto zu = autoritaet.find(']');
    if (zu == std::string_view::npos)
      return std::nullopt;
    rechner = autoritaet.substr(0, zu + 1);
    const std::string_view rest = autoritaet.substr(zu + 1);
    if (!rest.empty()) {
      if (rest[0] != ':')
        return std::nullopt;
      port = rest.substr(1);
    }
  } else if (const auto dp = autoritaet.rfind(':'); dp != std::string_view::npos) {
    rechner = autoritaet.substr(0, dp);
    port = autoritaet.substr(dp + 1);
  }
  // Ein leerer Port nach „:“ gilt als keiner (RFC 3986, Abschnitt 6.2.3).
  while (port.size() > 1 && port[0] == '0')
    port.remove_prefix(1);
  if (port.size() > 5)
    return std::nullopt;
  long wert = 0;
  for (const char c : port) {
    if (c < '0' || c > '9')
      return std::nullopt;
    wert = wert * 10 + (c - '0');
  }
  if (wert > 65535)
    return std::nullopt;
  h.Rechner = Klein(rechner);
  h.Port = port.empty() ? std::string(Standardport(h.Schema)) : std::string(port);
  return h;
}

}  // namespace velmor::ui
