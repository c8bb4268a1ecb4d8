#include "studio/core/LspDokument.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "protocols/LspPositionen.h"

namespace velmor::studio::core {

namespace {
std::string Pflicht(std::optional<std::string> wert, const char* name) {
  if (!wert)
    throw base::ArgumentNullFehler(name);
  return std::move(*wert);
}
}  // namespace

LspDokument::LspDokument(std::optional<std::string> uri, std::optional<std::string> sprache,
                         std::optional<std::string> text)
    : uri_(Pflicht(std::move(uri), "uri")),
      sprache_(Pflicht(std::move(sprache), "sprache")),
      text_(base::Utf8ZuUtf16(Pflicht(std::move(text), "text"))) {}

std::int32_t LspDokument::Version() const {
  std::lock_guard halter(sperre_);
  return version_;
}

std::string LspDokument::Text() const {
  std::lock_guard halter(sperre_);
  return base::Utf16ZuUtf8(text_);
}

std::size_t LspDokument::Laenge() const {
  std::lock_guard halter(sperre_);
  return text_.size();
}

protocols::TextDocumentItem LspDokument::Item() const {
  std::lock_guard halter(sperre_);
  return protocols::TextDocumentItem{uri_, sprache_, version_, base::Utf16ZuUtf8(text_)};
}

bool LspDokument::ImZeilenende(std::u16string_view text, std::size_t stelle) noexcept {
  return stelle > 0 && stelle < text.size() && text[stelle - 1] == u'\r' && text[stelle] == u'\n';
}

protocols::TextDocumentContentChangeEvent LspDokument::Aendere(std::int64_t start, std::int64_t laenge,
                                                               const std::optional<std::string>& neu) {
  if (!neu)
    throw base::ArgumentNullFehler("neu");
  std::u16string eingesetzt = base::Utf8ZuUtf16(*neu);
  std::lock_guard halter(sperre_);
  const auto n = static_cast<std::int64_t>(text_.size());
  const std::int64_t anfang = std::clamp<std::int64_t>(start, 0, n);
  const std::int64_t ende = std::min(n, anfang + std::clamp<std::int64_t>(laenge, 0, n));

  std::int64_t von = anfang, bis = ende;
  std::string gesendet;
  if (ImZeilenende(text_, static_cast<std::size_t>(anfang))) {
    --von;
    gesendet.push_back('\r');
  }
  gesendet += *neu;
  if (ImZeilenende(text_, static_cast<std::size_t>(ende))) {
    ++bis;
    gesendet.push_back('\n');
  }
  protocols::Range bereich;
  bereich.Start = PositionGesperrt(von);
  MerkeZeileGesperrt(bereich.Start);
  bereich.End = PositionGesperrt(bis);

  text_.replace(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang), eingesetzt);
  ++version_;
  // Der gemerkte Zeilenanfang liegt nie hinter der Änderung; steht er genau an ihr, kann ein neues
  // LF hinter einem CR ihn aufgehoben haben.
  const std::size_t m = merkAnfang_;
  const bool zeilenanfang =
      m == 0 || text_[m - 1] == u'\n' || (text_[m - 1] == u'\r' && (m >= text_.size() || text_[m] != u'\n'));
  if (m > static_cast<std::size_t>(anfang) || !zeilenanfang) {
    merkAnfang_ = 0;
    merkZeile_ = 0;
  }
  return protocols::TextDocumentContentChangeEvent{bereich, std::move(gesendet)};
}

protocols::Position LspDokument::PositionGesperrt(std::int64_t stelle) const {
  std::size_t ab = 0;
  std::int32_t zeile = 0;
  if (stelle >= 0 && merkAnfang_ <= static_cast<std::uint64_t>(stelle) && merkAnfang_ <= text_.size()) {
    ab = merkAnfang_;
    zeile = merkZeile_;
  }
  const protocols::Position p = protocols::LspPositionen::Position(std::u16string_view(text_).substr(ab),
                                                                   stelle - static_cast<std::int64_t>(ab));
  const std::int64_t summe = static_cast<std::int64_t>(zeile) + p.Line;
  return {static_cast<std::int32_t>(std::min<std::int64_t>(summe, std::numeric_limits<std::int32_t>::max())),
          p.Character};
}

void LspDokument::MerkeZeileGesperrt(protocols::Position position) {
  const std::size_t ab = position.Line >= merkZeile_ ? merkAnfang_ : 0;
  const std::int32_t zeile = position.Line >= merkZeile_ ? merkZeile_ : 0;
  merkAnfang_ = ab + protocols::LspPositionen::Index(std::u16string_view(text_).substr(ab),
                                                     protocols::Position{position.Line - zeile, 0});
  merkZeile_ = position.Line;
}

protocols::TextDocumentContentChangeEvent LspDokument::Ganz() const {
  return protocols::TextDocumentContentChangeEvent{std::nullopt, Text()};
}

}  // namespace velmor::studio::core
