#include "studio/core/LspDokument.h"

#include <algorithm>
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
  const protocols::Range bereich = protocols::LspPositionen::Bereich(std::u16string_view(text_), von, bis);

  text_.replace(static_cast<std::size_t>(anfang), static_cast<std::size_t>(ende - anfang), eingesetzt);
  ++version_;
  return protocols::TextDocumentContentChangeEvent{bereich, std::move(gesendet)};
}

protocols::TextDocumentContentChangeEvent LspDokument::Ganz() const {
  return protocols::TextDocumentContentChangeEvent{std::nullopt, Text()};
}

}  // namespace velmor::studio::core
