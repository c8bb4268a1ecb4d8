/*
 * Holds the text of one document in a gap buffer and turns edits into change events with a range.
 * An edit moves the gap just behind the edited range, computes the range on the old text, then
 * widens the gap over the old units and fills in the new ones. A remembered line start carries
 * over to the next edit and shortens the counting. Methods ending in Gesperrt expect the caller to
 * hold sperre_.
 */
#include "studio/core/LspDokument.h"

#include <algorithm>
#include <limits>
#include <string>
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

// The first missing value in the order uri, sprache, text decides the error. luecke_ may read
// speicher_ because that member is declared before it; the gap starts with length 0 at the end of
// the text.
LspDokument::LspDokument(std::optional<std::string> uri, std::optional<std::string> sprache,
                         std::optional<std::string> text)
    : uri_(Pflicht(std::move(uri), "uri")),
      sprache_(Pflicht(std::move(sprache), "sprache")),
      speicher_(base::Utf8ZuUtf16(Pflicht(std::move(text), "text"))),
      luecke_(speicher_.size()) {}

std::int32_t LspDokument::Version() const {
  std::lock_guard halter(sperre_);
  return version_;
}

std::string LspDokument::Text() const {
  std::lock_guard halter(sperre_);
  return base::Utf16ZuUtf8(GanzerTextGesperrt());
}

std::size_t LspDokument::Laenge() const {
  std::lock_guard halter(sperre_);
  return LaengeGesperrt();
}

protocols::TextDocumentItem LspDokument::Item() const {
  std::lock_guard halter(sperre_);
  // Version and text come from one lock and so belong together; Text() would lock the same
  // non-recursive mutex again.
  return protocols::TextDocumentItem{uri_, sprache_, version_, base::Utf16ZuUtf8(GanzerTextGesperrt())};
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
  const auto n = static_cast<std::int64_t>(LaengeGesperrt());
  const std::int64_t anfang = std::clamp<std::int64_t>(start, 0, n);
  // Clamping laenge before the addition keeps a huge value from overflowing. With n = 4, start = 3
  // and laenge = 10 the range is [3, 4).
  const std::int64_t ende = std::min(n, anfang + std::clamp<std::int64_t>(laenge, 0, n));
  // Die Umrechnungen brauchen den Text bis zwei Einheiten hinter dem Bereich am Stück: das Ende
  // rückt höchstens über ein LF, und die Position dahinter sieht noch die folgende Einheit.
  const auto schnitt = static_cast<std::size_t>(std::min(n, ende + 2));
  SchiebeLueckeGesperrt(schnitt);
  const std::u16string_view vorn = VornGesperrt();

  std::int64_t von = anfang, bis = ende;
  std::string gesendet;
  // For "a\r\nb", inserting "x" at 2 goes out as "\rx\n" for the units [1, 3), while the mirror
  // just puts "x" between CR and LF.
  if (ImZeilenende(vorn, static_cast<std::size_t>(anfang))) {
    --von;
    gesendet.push_back('\r');
  }
  gesendet += *neu;
  if (ImZeilenende(vorn, static_cast<std::size_t>(ende))) {
    ++bis;
    gesendet.push_back('\n');
  }
  protocols::Range bereich;
  bereich.Start = PositionGesperrt(von);
  // Must run before the end is converted, so that this conversion already counts from the start
  // line.
  MerkeZeileGesperrt(bereich.Start);
  bereich.End = PositionGesperrt(bis);

  // [anfang, schnitt) fällt in die Lücke; hinein kommen der neue Text und der Rest hinter ende.
  const std::u16string rest(vorn.substr(static_cast<std::size_t>(ende)));
  // rest had to be copied first, since the insertions overwrite its units or replace the buffer.
  // Replacing "ell" in "hello" by "x": the cut is 5, the gap grows by 4 and starts at 1, then "x"
  // and "o" go in.
  lueckenLaenge_ += schnitt - static_cast<std::size_t>(anfang);
  luecke_ = static_cast<std::size_t>(anfang);
  SetzeEinGesperrt(eingesetzt);
  SetzeEinGesperrt(rest);
  ++version_;
  // Der gemerkte Zeilenanfang liegt nie hinter der Änderung; steht er genau an ihr, kann ein neues
  // LF hinter einem CR ihn aufgehoben haben.
  const std::size_t m = merkAnfang_;
  // In "a\rb" with m = 2, an LF inserted at 2 joins the CR, so unit 2 no longer starts a line.
  const bool zeilenanfang =
      m == 0 || EinheitGesperrt(m - 1) == u'\n' ||
      (EinheitGesperrt(m - 1) == u'\r' && (m >= LaengeGesperrt() || EinheitGesperrt(m) != u'\n'));
  if (m > static_cast<std::size_t>(anfang) || !zeilenanfang) {
    merkAnfang_ = 0;
    merkZeile_ = 0;
  }
  return protocols::TextDocumentContentChangeEvent{bereich, std::move(gesendet)};
}

protocols::Position LspDokument::PositionGesperrt(std::int64_t stelle) const {
  std::size_t ab = 0;
  std::int32_t zeile = 0;
  const std::u16string_view vorn = VornGesperrt();
  if (stelle >= 0 && merkAnfang_ <= static_cast<std::uint64_t>(stelle) && merkAnfang_ <= vorn.size()) {
    ab = merkAnfang_;
    zeile = merkZeile_;
  }
  const protocols::Position p =
      protocols::LspPositionen::Position(vorn.substr(ab), stelle - static_cast<std::int64_t>(ab));
  const std::int64_t summe = static_cast<std::int64_t>(zeile) + p.Line;
  return {static_cast<std::int32_t>(std::min<std::int64_t>(summe, std::numeric_limits<std::int32_t>::max())),
          p.Character};
}

void LspDokument::MerkeZeileGesperrt(protocols::Position position) {
  const std::size_t ab = position.Line >= merkZeile_ ? merkAnfang_ : 0;
  const std::int32_t zeile = position.Line >= merkZeile_ ? merkZeile_ : 0;
  merkAnfang_ = ab + protocols::LspPositionen::Index(VornGesperrt().substr(ab),
                                                     protocols::Position{position.Line - zeile, 0});
  merkZeile_ = position.Line;
}

char16_t LspDokument::EinheitGesperrt(std::size_t stelle) const noexcept {
  return stelle < luecke_ ? speicher_[stelle] : speicher_[stelle + lueckenLaenge_];
}

// With a gap of three units at 5 and stelle 2, units 2 to 4 move to 5 to 7. Source and target can
// overlap, which move permits and copy does not.
void LspDokument::SchiebeLueckeGesperrt(std::size_t stelle) {
  using Z = std::char_traits<char16_t>;
  char16_t* d = speicher_.data();
  if (stelle < luecke_)
    Z::move(d + stelle + lueckenLaenge_, d + stelle, luecke_ - stelle);
  else if (stelle > luecke_)
    Z::move(d + luecke_, d + luecke_ + lueckenLaenge_, stelle - luecke_);
  luecke_ = stelle;
}

void LspDokument::SetzeEinGesperrt(std::u16string_view neu) {
  if (neu.size() > lueckenLaenge_) {
    // Neu anlegen mit Luft für die nächsten Anschläge; so kostet Wachsen im Mittel wenig.
    const std::size_t luft = neu.size() + std::max<std::size_t>(4096, LaengeGesperrt() / 32);
    std::u16string groesser;
    groesser.reserve(LaengeGesperrt() + luft);
    groesser.append(speicher_, 0, luecke_);
    groesser.append(luft, u'\0');
    groesser.append(speicher_, luecke_ + lueckenLaenge_);
    speicher_ = std::move(groesser);
    lueckenLaenge_ = luft;
  }
  std::char_traits<char16_t>::copy(speicher_.data() + luecke_, neu.data(), neu.size());
  luecke_ += neu.size();
  lueckenLaenge_ -= neu.size();
}

std::u16string LspDokument::GanzerTextGesperrt() const {
  std::u16string text;
  text.reserve(LaengeGesperrt());
  text.append(speicher_, 0, luecke_);
  text.append(speicher_, luecke_ + lueckenLaenge_);
  return text;
}

protocols::TextDocumentContentChangeEvent LspDokument::Ganz() const {
  return protocols::TextDocumentContentChangeEvent{std::nullopt, Text()};
}

}  // namespace velmor::studio::core
