/*
 * Turns font bytes into one shared font object and answers layout and drawing questions about it
 * from caches filled on first use. Loading checks a collection's header and table directory before
 * a parser reads a font from it; the constructor then derives metrics, weight, width and slant
 * once. Outlines and the can-draw bits are published through atomics, so a repeated request takes
 * no lock, while reading an outline holds the font's mutex. Whether a codepoint can be drawn
 * builds on the cached outlines and on the colour glyphs. Outline reading and shaping run with a
 * fallback result: the box or the empty outline, and nominal glyphs.
 */
#include "text/Schrift.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "fonts/SfntWriter.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/VariableFont.h"
#include "text/Beteiligung.h"
#include "text/LayoutMotor.h"
#include "text/SchriftFehler.h"
#include "text/TextShaper.h"
#include "text/UmrissSammler.h"

namespace velmor::text {

namespace {

using fonts::ByteSpan;

[[noreturn]] void Wirf(const std::string& satz) {
  throw base::FormatFehler(satz);
}

// Kopf und Tabellen einer Schrift der Sammlung, mit allen Prüfungen des Herauslösens.
struct Sammlungsschrift {
  std::uint32_t version = 0;
  std::vector<fonts::SfntTable> tabellen;
};

// Callers check IstSammlung first: for other bytes the count is 1, and index 0 would take a
// directory offset out of unrelated data. The table spans in the result point into bytes, which
// must outlive it.
Sammlungsschrift LiesSammlungsschrift(ByteSpan bytes, int index) {
  const int anzahl = Schrift::AnzahlInSammlung(bytes);
  if (index < 0 || index >= anzahl)
    Wirf("Die Sammlung enthält keine Schrift Nummer " + std::to_string(index) + ".");
  // Font offsets follow the 12-byte header, four bytes each, so index 2 is read at byte 20.
  // AnzahlInSammlung has already checked that the whole list lies inside the file.
  const std::uint32_t kopf = fonts::LeseU32(bytes.data() + 12 + 4 * static_cast<std::size_t>(index));
  if (!fonts::LiegtInnen(bytes, kopf, 12))
    Wirf("Das Tabellenverzeichnis liegt ausserhalb der Datei.");
  Sammlungsschrift s;
  s.version = fonts::LeseU32(bytes.data() + kopf);
  const std::uint32_t zahl = fonts::LeseU16(bytes.data() + kopf + 4);
  // The sum is formed in 64 bits because kopf comes from the file and could wrap near the top of
  // 32 bits. Ten tables need 160 bytes after the 12-byte head.
  if (!fonts::LiegtInnen(bytes, std::int64_t{kopf} + 12, 16 * std::int64_t{zahl}))
    Wirf("Das Tabellenverzeichnis ist abgeschnitten.");
  s.tabellen.reserve(zahl);
  std::int64_t summe = 0;
  for (std::uint32_t i = 0; i < zahl; ++i) {
    const std::uint8_t* satz = bytes.data() + kopf + 12 + 16 * i;
    const std::uint32_t offset = fonts::LeseU32(satz + 8);
    const std::uint32_t laenge = fonts::LeseU32(satz + 12);
    if (!fonts::LiegtInnen(bytes, offset, laenge))
      Wirf("Eine Tabelle liegt ausserhalb der Datei.");
    // Records may point at the same bytes, so staying inside the file does not bound the total.
    // Three records sharing one 50 MiB range count as 150 MiB and fail at the third, before
    // anything is copied.
    summe += laenge;
    if (summe > Schrift::kMaxSammlungsschrift)
      Wirf("Die Schrift in der Sammlung ist zu gross.");
    s.tabellen.push_back(
        {std::string(reinterpret_cast<const char*>(satz), 4), bytes.subspan(offset, laenge)});
  }
  return s;
}

[[noreturn]] void WirfKeineSammlung(int index) {
  Wirf("Die Datei ist keine Sammlung; Schrift Nummer " + std::to_string(index) + " gibt es nicht.");
}

// Indexed by width class minus one.
constexpr double kBreitenProzent[9] = {50, 62.5, 75, 87.5, 100, 112.5, 125, 150, 200};

}  // namespace

// ---- Laden ----

bool Schrift::IstSammlung(ByteSpan bytes) noexcept {
  return bytes.size() >= 4 && std::memcmp(bytes.data(), "ttcf", 4) == 0;
}

int Schrift::AnzahlInSammlung(ByteSpan bytes) {
  if (!IstSammlung(bytes))
    return 1;
  if (bytes.size() < 12)
    Wirf("Der Kopf der Schriftsammlung ist abgeschnitten.");
  // The count is capped before it is cast, so it fits an int, and the check of the offset list
  // lets later code read any offset below the count.
  const std::uint32_t anzahl = fonts::LeseU32(bytes.data() + 8);
  if (anzahl < 1 || anzahl > kMaxSchriftenInSammlung ||
      !fonts::LiegtInnen(bytes, 12, 4 * std::int64_t{anzahl}))
    Wirf("Die Schriftsammlung nennt eine ungültige Zahl von Schriften.");
  return static_cast<int>(anzahl);
}

std::vector<std::uint8_t> Schrift::AusSammlung(ByteSpan bytes, int index) {
  // Eine einzelne Schrift ist ihre eigene einzige Schrift; sonst läse der Kopf einer Sammlung
  // aus den Bytes eines Tabellenverzeichnisses.
  if (!IstSammlung(bytes)) {
    if (index != 0)
      WirfKeineSammlung(index);
    return {bytes.begin(), bytes.end()};
  }
  const Sammlungsschrift s = LiesSammlungsschrift(bytes, index);
  return fonts::SfntWriter::Write(s.version, s.tabellen);
}

std::shared_ptr<Schrift> Schrift::Laden(ByteSpan bytes, int index) {
  if (IstSammlung(bytes))
    return std::make_shared<Schrift>(fonts::TrueTypeFont::Parse(
        std::make_shared<const std::vector<std::uint8_t>>(AusSammlung(bytes, index))));
  if (index != 0)
    WirfKeineSammlung(index);
  return std::make_shared<Schrift>(fonts::TrueTypeFont::Parse(bytes));
}

std::shared_ptr<Schrift> Schrift::Laden(std::shared_ptr<const std::vector<std::uint8_t>> datei, int index) {
  if (!datei)
    throw base::ArgumentNullFehler("datei");
  if (!IstSammlung(*datei)) {
    if (index != 0)
      WirfKeineSammlung(index);
    return std::make_shared<Schrift>(fonts::TrueTypeFont::Parse(std::move(datei)));
  }
  // The spans in s view *datei. They must not be used after datei has been moved into ParseFont;
  // the path that writes a separate file therefore keeps datei until Write has returned.
  const Sammlungsschrift s = LiesSammlungsschrift(*datei, index);
  // Hier geprüft, passt die Schrift auch zu den Prüfungen der Sammlung, die an Ort und Stelle
  // liest und die Tabellen mit allen anderen Schriften der Datei teilt; nur mehr Tabellen, als
  // jene zulässt, gehen über die herausgelöste Datei.
  if (s.tabellen.size() <= fonts::TrueTypeCollection::kMaxTabellen)
    return std::make_shared<Schrift>(fonts::TrueTypeCollection::ParseFont(std::move(datei), index));
  return std::make_shared<Schrift>(fonts::TrueTypeFont::Parse(
      std::make_shared<const std::vector<std::uint8_t>>(fonts::SfntWriter::Write(s.version, s.tabellen))));
}

ByteSpan Schrift::Tabelle(const fonts::TrueTypeFont& font, std::string_view tag) noexcept {
  fonts::TableEntry e;
  if (!font.TryGetTable(tag, e) || !fonts::LiegtInnen(font.Bytes(), e.Offset, e.Length))
    return {};
  return font.Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
}

// ---- Bau ----

Schrift::Schrift(std::shared_ptr<const fonts::TrueTypeFont> font, std::shared_ptr<Schrift> basis,
                 Achswerte einstellungen)
    : font_(font ? std::move(font) : throw base::ArgumentNullFehler("font")),
      leser_(fonts::GlyphBoundsReader::Create(font_)),
      basis_(std::move(basis)) {
  // Fonts without settings share one empty map. The pointer is thus never null, which
  // Einstellungen() relies on when it dereferences it.
  static const auto leer = std::make_shared<const Achswerte>();
  einstellungen_ = einstellungen.empty() ? leer : std::make_shared<const Achswerte>(std::move(einstellungen));
  const auto& t = font_->Tables();
  // Tags have four characters, hence the trailing space in "CFF ". A font that also has one of the
  // older outline tables keeps using leser_.
  nurCff2_ = t.contains("CFF2") && !t.contains("CFF ") && !t.contains("glyf");

  familie_ = font_->FamilyName().value_or("");
  stil_ = font_->SubfamilyName().value_or("");

  // A missing or nonsensical em falls back to 1000 so that the divisions below stay defined. An
  // ascender of 800 then gives 0.8.
  const double em = font_->UnitsPerEm() > 0 ? font_->UnitsPerEm() : 1000;
  aufstieg_ = font_->Ascender() / em;
  abstieg_ = font_->Descender() / em;
  if (const ByteSpan hhea = Tabelle(*font_, "hhea"); hhea.size() >= 10)
    zeilenabstand_ = std::max(0, static_cast<int>(fonts::LeseS16(hhea.data() + 8))) / em;

  // post und OS/2 geben die Oberkante der Linie an; gespeichert wird ihre Mitte.
  unterstrich_ = {-0.1, 0.05};
  if (const ByteSpan post = Tabelle(*font_, "post"); post.size() >= 12) {
    // With an em of 1000, position -100 and thickness 50 give a centre of -0.1 - 0.025 = -0.125. A
    // thickness of zero or less, or of half an em or more, leaves the default line in place.
    const double dicke = fonts::LeseS16(post.data() + 10) / em;
    if (dicke > 0 && dicke < 0.5)
      unterstrich_ = {fonts::LeseS16(post.data() + 8) / em - dicke / 2, dicke};
  }
  // Has to follow the post block, because the default strikeout borrows whatever thickness the
  // underline ended up with.
  durchstrich_ = {0.25, unterstrich_.Dicke};
  const ByteSpan os2 = Tabelle(*font_, "OS/2");
  // Each OS/2 field is guarded by the length it needs itself, so a short table still supplies
  // weight and width even when it ends before the strikeout or style bits.
  if (os2.size() >= 30) {
    const double dicke = fonts::LeseS16(os2.data() + 26) / em;
    const double lage = fonts::LeseS16(os2.data() + 28) / em;
    if (dicke > 0 && dicke < 0.5 && lage > 0 && lage < 1)
      durchstrich_ = {lage - dicke / 2, dicke};
  }
  if (os2.size() >= 6) {
    // Values 1 to 9 are taken as hundreds, so 7 becomes 700; 10 to 1000 stay as they are; 0 and
    // anything above 1000 become 400.
    const int v = fonts::LeseU16(os2.data() + 4);
    gewicht_ = v == 0 || v > 1000 ? 400 : v < 10 ? v * 100 : v;
  }
  if (os2.size() >= 8) {
    const int v = fonts::LeseU16(os2.data() + 6);
    breite_ = v >= 1 && v <= 9 ? v : 5;
  }
  if (os2.size() >= 64) {
    // Bit 0 of fsSelection means italic and bit 9 oblique; either one counts. The macStyle bit in
    // head is consulted just when OS/2 is too short or absent.
    kursiv_ = (fonts::LeseU16(os2.data() + 62) & 0x201) != 0;
  } else if (const ByteSpan head = Tabelle(*font_, "head"); head.size() >= 46) {
    kursiv_ = (fonts::LeseU16(head.data() + 44) & 0x2) != 0;
  }

  // For an instance the axis values override what the tables say, so this must come last. A wght
  // of 437.6 gives 438 and a wdth of 87 gives class 4. The slant axes can switch kursiv_ on but
  // never off: ital 0 leaves an italic base italic.
  if (basis_) {
    const Achswerte& e = *einstellungen_;
    if (auto it = e.find("wght"); it != e.end())
      gewicht_ = static_cast<int>(std::clamp(std::nearbyint(it->second), 1.0, 1000.0));
    if (auto it = e.find("wdth"); it != e.end())
      breite_ = BreiteAusProzent(it->second);
    if (auto it = e.find("ital"); it != e.end() && it->second >= 0.5)
      kursiv_ = true;
    if (auto it = e.find("slnt"); it != e.end() && it->second < 0)
      kursiv_ = true;
  }
}

// The slots own raw pointers, so both levels are freed by hand. The glyph count must equal the one
// Plaetze() allocated with, and no other thread may still use the font, which is why relaxed loads
// suffice for the slots.
Schrift::~Schrift() {
  if (Seitenplatz* seiten = zeichenseiten_.load(std::memory_order_acquire)) {
    for (std::uint32_t i = 0; i < kZeichenseiten; ++i)
      delete seiten[i].load(std::memory_order_relaxed);
    delete[] seiten;
  }
  Platz* plaetze = plaetze_.load(std::memory_order_acquire);
  if (!plaetze)
    return;
  const int n = font_->GlyphCount();
  for (int i = 0; i < n; ++i)
    delete plaetze[i].load(std::memory_order_relaxed);
  delete[] plaetze;
}

double Schrift::BreiteInProzent(int breitenklasse) noexcept {
  return kBreitenProzent[std::clamp(breitenklasse, 1, 9) - 1];
}

int Schrift::BreiteAusProzent(double prozent) noexcept {
  int klasse = 5;
  if (std::isnan(prozent))
    return klasse;
  // A class is replaced on a strictly smaller distance, so ties keep the earlier choice: 93.75
  // stays at the starting class 5, while 56.25, equally far from classes 1 and 2, gives 1.
  for (int k = 1; k <= 9; ++k)
    if (std::abs(kBreitenProzent[k - 1] - prozent) < std::abs(kBreitenProzent[klasse - 1] - prozent))
      klasse = k;
  return klasse;
}

// ---- Umrisse ----

std::int32_t Schrift::UnitsPerEm() {
  return font_->UnitsPerEm();
}

// Other methods recognise "no outline" by comparing with this very pointer. An equal but
// separately built empty geometry would be taken for a real outline.
const std::shared_ptr<graphics::PathGeometry>& Schrift::LeererUmriss() {
  static const std::shared_ptr<graphics::PathGeometry> leer =
      graphics::PathBuilder().Build(graphics::FillRule::Nonzero);
  return leer;
}

Schrift::Platz* Schrift::Plaetze() {
  Platz* plaetze = plaetze_.load(std::memory_order_acquire);
  if (plaetze)
    return plaetze;
  // Gelesen has already rejected ids outside the font, so the count is at least 1 here. The slots
  // start out null, meaning not read yet.
  auto neu = std::make_unique<Platz[]>(static_cast<std::size_t>(font_->GlyphCount()));
  // If another thread published its array first, the exchange puts that array into plaetze and the
  // one built here is freed by its unique_ptr.
  if (plaetze_.compare_exchange_strong(plaetze, neu.get(), std::memory_order_acq_rel,
                                       std::memory_order_acquire))
    return neu.release();
  return plaetze;
}

// The returned pointer stays valid until the font is destroyed, since a filled slot is never
// replaced. Callers can therefore look at the outline without touching its reference count.
const std::shared_ptr<graphics::PathGeometry>* Schrift::Gelesen(std::uint32_t glyphe) {
  if (glyphe >= static_cast<std::uint32_t>(std::max(0, font_->GlyphCount())))
    return nullptr;
  Platz& platz = Plaetze()[glyphe];
  std::shared_ptr<graphics::PathGeometry>* gelesen = platz.load(std::memory_order_acquire);
  if (!gelesen) {
    auto neu =
        std::make_unique<std::shared_ptr<graphics::PathGeometry>>(LeseUmriss(static_cast<int>(glyphe)));
    // The loser of a race drops its own geometry and gets the winner's through gelesen.
    if (platz.compare_exchange_strong(gelesen, neu.get(), std::memory_order_acq_rel,
                                      std::memory_order_acquire))
      gelesen = neu.release();
  }
  return gelesen;
}

bool Schrift::TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<graphics::PathGeometry>& umriss) {
  const std::shared_ptr<graphics::PathGeometry>* gelesen = Gelesen(glyphe);
  if (!gelesen || *gelesen == LeererUmriss()) {
    umriss = LeererUmriss();
    return false;
  }
  umriss = *gelesen;
  return true;
}

const fonts::GlyphBoundsReader& Schrift::Umrissleser() {
  if (nurCff2_ && !cff2Gelesen_) {
    // Set before the attempt, so that a font whose instantiation fails is not instantiated again
    // for each glyph but stays with leser_.
    cff2Gelesen_ = true;
    intern::Duldsam(
        [&] {
          const fonts::VariableFont::UserCoords standard;
          auto statisch = fonts::TrueTypeFont::Parse(std::make_shared<const std::vector<std::uint8_t>>(
              fonts::VariableFont::Instantiate(font_.get(), &standard)));
          cff2Leser_.emplace(fonts::GlyphBoundsReader::Create(std::move(statisch)));
          return 0;
        },
        [] { return 0; });
  }
  return cff2Leser_ ? *cff2Leser_ : leser_;
}

std::shared_ptr<graphics::PathGeometry> Schrift::LeseUmriss(int glyph) {
  // Ein Sammler je Thread: seine Listen wachsen einmal auf die grösste Glyphe, statt für jede
  // Glyphe neu zu wachsen.
  thread_local UmrissSammler sammler;
  // The collector outlives the call, and a read that broke off midway may have left points in it;
  // without clearing they would end up in this glyph.
  sammler.Leere();
  const bool gelesen = intern::Duldsam(
      [&] {
        // Covers the reader and the lazily built CFF2 reader. Building the geometry happens after
        // the lock is gone, from this thread's own collector.
        std::lock_guard lock(lesesperre_);
        return Umrissleser().TryGetOutline(glyph, sammler);
      },
      [] { return false; });
  if (gelesen && sammler.Gezeichnet())
    return sammler.Baue();
  return glyph == 0 ? NotdefKasten() : LeererUmriss();
}

std::shared_ptr<graphics::PathGeometry> Schrift::NotdefKasten() const {
  const double u = font_->UnitsPerEm();
  const double a = font_->AdvanceWidth(0);
  // With em 1000 and advance 600, m is 50, h is 700 and r is 550. An advance of 0 still gives a
  // box reaching to 450, because half an em is the least width used.
  const double m = u / 20, h = 0.7 * u, r = std::max(a, 0.5 * u) - m;
  graphics::PathBuilder b;
  b.MoveTo(m, 0).LineTo(m, h).LineTo(r, h).LineTo(r, 0).Close();
  // Runs in the opposite direction to the outer contour, so the windings cancel under Nonzero and
  // the middle stays hollow.
  b.MoveTo(2 * m, m).LineTo(r - m, m).LineTo(r - m, h - m).LineTo(2 * m, h - m).Close();
  return b.Uebergib(graphics::FillRule::Nonzero);
}

// The codepoint must be below kMaxGemerkt: 0x1FFFF shifted by 8 is 511, the last of the 512 pages.
Schrift::Zeichenseite& Schrift::Seite(std::uint32_t codepoint) {
  Seitenplatz* seiten = zeichenseiten_.load(std::memory_order_acquire);
  if (!seiten) {
    auto neu = std::make_unique<Seitenplatz[]>(kZeichenseiten);
    if (zeichenseiten_.compare_exchange_strong(seiten, neu.get(), std::memory_order_acq_rel,
                                               std::memory_order_acquire))
      seiten = neu.release();
  }
  Seitenplatz& platz = seiten[codepoint >> 8];
  Zeichenseite* seite = platz.load(std::memory_order_acquire);
  if (!seite) {
    auto neu = std::make_unique<Zeichenseite>();
    if (platz.compare_exchange_strong(seite, neu.get(), std::memory_order_acq_rel, std::memory_order_acquire))
      seite = neu.release();
  }
  return *seite;
}

bool Schrift::KannZeichnen(std::uint32_t codepoint) {
  if (codepoint >= kMaxGemerkt)
    return KannZeichnenNeu(codepoint);
  // A page has 8 words of 32 codepoints. U+0041 lands in page 0, word 2, at bit 2.
  std::atomic<std::uint64_t>& wort = Seite(codepoint).Worte[(codepoint >> 5) & 7];
  const unsigned stelle = (codepoint & 31) * 2;
  const std::uint64_t bits = (wort.load(std::memory_order_relaxed) >> stelle) & 3;
  if (bits != 0)
    return bits == 2;
  const bool kann = KannZeichnenNeu(codepoint);
  // Other threads may be setting bits for neighbouring codepoints in the same word, so the bits
  // are merged in rather than stored. Relaxed order is enough because no other data hangs on them.
  wort.fetch_or(std::uint64_t{kann ? 2u : 1u} << stelle, std::memory_order_relaxed);
  return kann;
}

bool Schrift::KannZeichnenNeu(std::uint32_t codepoint) {
  const std::uint32_t glyph = font_->Cmap().Lookup(codepoint);
  if (glyph == 0)
    return false;
  // Surrogates and values beyond Unicode skip the category lookup and must show an outline or
  // colour to count.
  if (codepoint <= 0x10FFFF && (codepoint < 0xD800 || codepoint > 0xDFFF)) {
    using K = base::Allgemeinkategorie;
    switch (base::KategorieVon(static_cast<char32_t>(codepoint))) {
      case K::Zs:
      case K::Zl:
      case K::Zp:
      case K::Cc:
      case K::Cf:
        return true;
      default:
        break;
    }
  }
  if (const auto* umriss = Gelesen(glyph); umriss && *umriss != LeererUmriss())
    return true;
  // In a font with COLR layers those decide alone; bitmaps are asked for when Farbart() is 0.
  if (Farbart() > 0) {
    std::vector<graphics::Farbebene> ebenen;
    return TryGetFarbebenen(glyph, ebenen);
  }
  return HatFarbbild(glyph);
}

// ---- Formen ----

Formungsspeicher::Glyphenfeld Schrift::Forme(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                                             bool* knapp) {
  Formungsspeicher::Glyphenfeld glyphen;
  bool eng = false;
  if (!formungen_.Versuche(codepoints, richtung, glyphen, &eng)) {
    glyphen = std::make_shared<const std::vector<ShapedGlyph>>(FormeNeu(codepoints, richtung, &eng));
    // The flag eng is stored with the glyphs, so a later hit reports the same knapp as the first
    // shaping.
    formungen_.Merke(codepoints, richtung, glyphen, eng);
  }
  if (knapp)
    *knapp = eng;
  return glyphen;
}

std::vector<ShapedGlyph> Schrift::FormeNeu(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                                           bool* knapp) const {
  std::int64_t verbraucht = 0;
  bool ersatz = false;
  auto glyphen = intern::Duldsam(
      [&] { return TextShaper::ShapeVisual(codepoints, font_.get(), richtung, true, &verbraucht); },
      [&] {
        // Each fallback glyph takes the index of its codepoint as cluster, with its plain advance
        // and no offsets.
        ersatz = true;
        std::vector<ShapedGlyph> nominal;
        nominal.reserve(codepoints.size());
        for (std::size_t i = 0; i < codepoints.size(); ++i) {
          const int g = font_->GidForCodepoint(static_cast<std::uint32_t>(codepoints[i]));
          nominal.push_back({g, font_->AdvanceWidth(g), 0, 0, static_cast<std::int32_t>(i)});
        }
        return nominal;
      });
  // Reaching the limit exactly already counts as scarce, and so does any result made of fallback
  // glyphs.
  if (knapp)
    *knapp = ersatz || verbraucht >= LayoutMotor::kMaxOperationen;
  return glyphen;
}

// The value -1 stands for undetermined. Two threads may both compute the answer, but from the same
// unchanging font they store the same value.
bool Schrift::LeerzeichenUnbeteiligt() {
  int wert = leerUnbeteiligt_.load(std::memory_order_acquire);
  if (wert < 0) {
    const int leer = font_->GidForCodepoint(0x20);
    wert = leer > 0 && Beteiligung::Unbeteiligt(*font_, leer) ? 1 : 0;
    leerUnbeteiligt_.store(wert, std::memory_order_release);
  }
  return wert == 1;
}

}  // namespace velmor::text
