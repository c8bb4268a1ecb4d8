/*
 * Turns the raw bytes of a stream into cleaned lines of bounded length and counts lines against a
 * limit per time window. LiesZeilen pumps blocks into a Zerleger on a detached thread, and the
 * Zerleger calls the handler on that same thread. The Drossel is not consulted there, so a handler
 * that wants the limit must ask Durch itself.
 */
#include "studio/core/HostFehlerausgabe.h"

#include <cstddef>
#include <span>
#include <thread>
#include <utility>
#include <vector>

#include "base/Utf.h"

namespace velmor::studio::core {

namespace {
// Eine UTF-16-Einheit braucht in UTF-8 höchstens drei Bytes; wer so viele gesammelt hat, hat mehr
// als kMaxZeile Einheiten und kann den Rest verwerfen.
constexpr std::size_t kMaxBytes = 3 * HostFehlerausgabe::kMaxZeile + 4;
}  // namespace

void HostFehlerausgabe::Zerleger::Fuege(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t ende = bytes.find('\n');
    const std::string_view stueck = bytes.substr(0, ende);
    if (!ueberlauf_) {
      // zeile_ never grows beyond kMaxBytes (3 * 16384 + 4 = 49156), so this subtraction cannot
      // wrap around. Once a line overflows, its remaining bytes are skipped up to the next LF.
      const std::size_t platz = kMaxBytes - zeile_.size();
      if (stueck.size() > platz) {
        zeile_.append(stueck.substr(0, platz));
        ueberlauf_ = true;
      } else {
        zeile_.append(stueck);
      }
    }
    if (ende == std::string_view::npos)
      return;
    Gib();
    bytes.remove_prefix(ende + 1);
  }
}

void HostFehlerausgabe::Zerleger::Ende() {
  // After a final LF nothing is pending, so no extra empty line is emitted.
  if (!zeile_.empty() || ueberlauf_)
    Gib();
}

void HostFehlerausgabe::Zerleger::Gib() {
  if (!zeile_.empty() && zeile_.back() == '\r')
    zeile_.pop_back();
  std::string zeile = base::BereinigeUtf8(zeile_);
  // The state is reset before the handler runs, so a handler that throws leaves no remains for the
  // next line.
  zeile_.clear();
  ueberlauf_ = false;
  if (base::Utf16Laenge(zeile) > kMaxZeile) {
    zeile.resize(base::SchneideUtf16(zeile, kMaxZeile).size());
    zeile.append(kGekappt);
  }
  handler_(std::move(zeile));
}

void HostFehlerausgabe::LiesZeilen(std::shared_ptr<base::IBytestrom> strom, Zeilenhandler handler) {
  std::thread([strom = std::move(strom), handler = std::move(handler)]() mutable {
    Zerleger zerleger([&](std::string zeile) {
      try {
        handler(std::move(zeile));
      } catch (...) {
        // Die Ausgabe des Hosts ist nur Anzeige; der Strom wird trotzdem leer gelesen, damit der
        // Host beim Schreiben nicht hängen bleibt.
      }
    });
    std::vector<std::byte> puffer(kBlock);
    for (;;) {
      std::size_t n = 0;
      try {
        n = strom->Lies(std::span<std::byte>(puffer));
      } catch (...) {
      }
      // n stays 0 when Lies throws, which is how a read error ends the loop like the end of the
      // stream.
      if (n == 0)
        break;
      zerleger.Fuege(std::string_view(reinterpret_cast<const char*>(puffer.data()), n));
    }
    zerleger.Ende();
  }).detach();
}

bool HostFehlerausgabe::Drossel::Durch(bool& hinweis) {
  hinweis = false;
  const base::MonotonZeit jetzt = uhr_.JetztMonoton();
  std::lock_guard halter(sperre_);
  // A window starts with the first line after the old one expired, not on a fixed grid: begun at
  // second 5, it ends at 65, and a line at 70 opens the next.
  if (!begonnen_ || jetzt - beginn_ >= kFenster) {
    begonnen_ = true;
    beginn_ = jetzt;
    anzahl_ = 0;
  }
  ++anzahl_;
  if (anzahl_ <= kMaxJeFenster)
    return true;
  hinweis = anzahl_ == kMaxJeFenster + 1;
  return false;
}

std::string HostFehlerausgabe::Drossel::Hinweis() {
  return "… mehr als " + std::to_string(kMaxJeFenster) +
         " Zeilen in einer Minute; die weitere Ausgabe dieser Minute ist ausgelassen.";
}

}  // namespace velmor::studio::core
