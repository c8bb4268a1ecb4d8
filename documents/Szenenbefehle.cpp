/*
 * Packs scene commands one after another into a single growing byte block and unpacks them again.
 * push_back measures a command, reserves its space and writes header, type bytes, value words and
 * texts; Lies walks the same layout and returns the length, which leads to the next command. Lies
 * fills a Befehlsblick that points into the block, and Befehl turns that view back into a record
 * with its own operands. Writers and readers depend on one layout, so a change to push_back must
 * be matched in Lies and in Nimm.
 */
#include "documents/Szenenbefehle.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <utility>

namespace velmor::documents {

namespace {

// The order must match Szenenbefehlsart entry for entry, because both lookups use the enum value
// as the index. A surplus name does not compile, but a swapped one does.
constexpr std::array<std::string_view, static_cast<std::size_t>(Szenenbefehlsart::Fremd)> kNamen = {
    "Save",
    "Restore",
    "ConcatMatrix",
    "Translate",
    "Scale",
    "Rotate",
    "RotateAround",
    "MirrorAround",
    "SetLineWidth",
    "SetLineCap",
    "SetLineJoin",
    "SetDashPattern",
    "SetOpacity",
    "SetBlendMode",
    "SetFillColor",
    "SetStrokeColor",
    "SetFillShading",
    "ClearSoftMask",
    "MoveTo",
    "LineTo",
    "CurveTo",
    "ClosePath",
    "FillPath",
    "FillPathEvenOdd",
    "StrokePath",
    "FillThenStrokePath",
    "FillThenStrokePathEvenOdd",
    "ClipPath",
    "ClipPathEvenOdd",
    "ClipRectangle",
    "DrawLine",
    "DrawRectangle",
    "DrawEllipse",
    "Hervorhebung",
    "DrawImage",
    "DrawImageInFrame",
    "DrawSvg",
    "DrawSvgInFrame",
    "FillWithShading",
    "DrawText",
    "ZeichneWort",
    "EbeneBeginn",
    "EbeneEnde",
    "MarkUnderlayStart",
    "AddLink",
    "BeginArtifact",
    "BeginLayer",
    "BeginMarkedContent",
    "BeginNamedObject",
    "EndArtifact",
    "EndLayer",
    "EndMarkedContent",
    "EndNamedObject",
    "NoteNamed",
    "RecordSourceObject",
    "Sprungziel",
    "UseSpreadSide",
    "SetFillPattern",
    "SetSoftMask",
};

// Rounds up to the next multiple of 8: 0 stays 0, 3 becomes 8, 8 stays 8, 13 becomes 16.
constexpr std::size_t Auf8(std::size_t n) noexcept {
  return (n + 7) & ~std::size_t{7};
}

std::uint64_t Wort(const std::byte* p) noexcept {
  std::uint64_t w;
  std::memcpy(&w, p, 8);
  return w;
}

// Ein Operand, dessen Typ an Ort und Stelle liegt: alle ausser Text und Haltern.
template <std::size_t I>
constexpr bool kAnOrt = std::is_trivially_copyable_v<std::variant_alternative_t<I, OperandWert>> &&
                        sizeof(std::variant_alternative_t<I, OperandWert>) <= 8;

// One instance exists per alternative of OperandWert. Building by index rather than by value keeps
// the exact alternative, with no conversion between similar number types.
template <std::size_t I>
Operand Baue(const Befehlsblick& b, std::size_t i) {
  using T = std::variant_alternative_t<I, OperandWert>;
  if constexpr (std::is_same_v<T, std::monostate>)
    return Operand();
  else if constexpr (std::is_same_v<T, std::string>)
    return Operand(std::string(b.Text(i)));
  else if constexpr (kAnOrt<I>)
    return Operand(std::in_place_index<I>, b.Wert<T>(i));
  else
    return b.Halter(i);
}

template <std::size_t... I>
Operand BaueNach(const Befehlsblick& b, std::size_t i, std::index_sequence<I...>) {
  using Bauer = Operand (*)(const Befehlsblick&, std::size_t);
  static constexpr Bauer kBauer[] = {&Baue<I>...};
  // The type byte picks the function directly, so it must be a valid index into OperandWert; the
  // writers store just such indexes.
  return kBauer[b.Typ(i)](b, i);
}

}  // namespace

std::string_view Befehlsname(Szenenbefehlsart art) noexcept {
  const auto i = static_cast<std::size_t>(art);
  // Fremd equals the table size and therefore yields the empty name.
  return i < kNamen.size() ? kNamen[i] : std::string_view();
}

Szenenbefehlsart Befehlsart(std::string_view name) noexcept {
  // Nur Aufrufer mit Namen als Text kommen hierher (Tests, Fuzzer); die Aufzeichner nennen die Art.
  for (std::size_t i = 0; i < kNamen.size(); ++i)
    if (kNamen[i] == name)
      return static_cast<Szenenbefehlsart>(i);
  return Szenenbefehlsart::Fremd;
}

std::string_view Befehlsblick::Text(std::size_t i) const noexcept {
  const std::byte* p = texte_;
  // Texts carry no offsets, so the start is the sum of the padded lengths before it: after texts
  // of 3 and 10 bytes the next begins at 8 + 16 = 24. Operand i itself must be a text.
  for (std::size_t k = 0; k < i; ++k)
    if (typen_[k] == kTyp<std::string>)
      p += Auf8(Wert<std::uint64_t>(k));
  return {reinterpret_cast<const char*>(p), Wert<std::uint64_t>(i)};
}

Operand Befehlsblick::Operand_(std::size_t i) const {
  return BaueNach(*this, i, std::make_index_sequence<std::variant_size_v<OperandWert>>());
}

SzenenBefehl Befehlsblick::Befehl() const {
  SzenenBefehl b{std::string(Name()), nullptr};
  // A null operand list stays null and an empty one stays empty; the header flag keeps the two
  // apart.
  if (!hatListe_)
    return b;
  if (n_ == 0) {
    b.Argumente = KeineOperanden();
    return b;
  }
  auto liste = std::make_shared<std::vector<Operand>>();
  liste->reserve(n_);
  for (std::size_t i = 0; i < n_; ++i)
    liste->push_back(Operand_(i));
  b.Argumente = std::move(liste);
  return b;
}

void Szenenbefehle::Frei::operator()(std::byte* p) const noexcept {
  // The block comes from realloc, so it must go back through free and not delete.
  std::free(p);
}

Szenenbefehle::Szenenbefehle(const std::vector<SzenenBefehl>& befehle) {
  for (const auto& b : befehle)
    push_back(b);
}

// The holders are copied in the same order, so the holder indexes inside the copied bytes stay
// valid.
Szenenbefehle::Szenenbefehle(const Szenenbefehle& andere) : anzahl_(andere.anzahl_), halter_(andere.halter_) {
  if (andere.belegt_ == 0)
    return;
  Wachse(andere.belegt_);
  std::memcpy(block_.get(), andere.block_.get(), andere.belegt_);
  belegt_ = andere.belegt_;
}

Szenenbefehle::Szenenbefehle(Szenenbefehle&& andere) noexcept
    : block_(std::move(andere.block_)),
      belegt_(std::exchange(andere.belegt_, 0)),
      platz_(std::exchange(andere.platz_, 0)),
      anzahl_(std::exchange(andere.anzahl_, 0)),
      halter_(std::move(andere.halter_)) {
  // Makes the source empty whatever the vector move leaves behind, in step with its zeroed
  // counters.
  andere.halter_.clear();
}

Szenenbefehle& Szenenbefehle::operator=(Szenenbefehle&& andere) noexcept {
  // On self-assignment the clear below would drop the list's own holders.
  if (this != &andere) {
    block_ = std::move(andere.block_);
    belegt_ = std::exchange(andere.belegt_, 0);
    platz_ = std::exchange(andere.platz_, 0);
    anzahl_ = std::exchange(andere.anzahl_, 0);
    halter_ = std::move(andere.halter_);
    andere.halter_.clear();
  }
  return *this;
}

Szenenbefehle& Szenenbefehle::operator=(const Szenenbefehle& andere) {
  if (this != &andere) {
    // The copy is finished before the target changes, so a failed allocation leaves the target as
    // it was.
    Szenenbefehle kopie(andere);
    *this = std::move(kopie);
  }
  return *this;
}

void Szenenbefehle::clear() noexcept {
  // Block and capacity are kept, so the next commands reuse the memory.
  belegt_ = 0;
  anzahl_ = 0;
  halter_.clear();
}

void Szenenbefehle::Wachse(std::size_t laenge) {
  const std::size_t noetig = belegt_ + laenge;
  // A wrapped sum would otherwise request too small a block.
  if (noetig < belegt_)
    throw std::bad_alloc();
  // The first growth gives at least 4096 bytes. A full block of 4096 that needs 100 more goes to
  // 8192; one that needs 10000 more goes straight to 14096.
  const std::size_t neu = std::max({noetig, platz_ * 2, std::size_t{4096}});
  // realloc verschiebt grosse Blöcke ohne Kopie (mremap); der Inhalt kennt keine Zeiger.
  void* p = std::realloc(block_.get(), neu);
  // A failed realloc leaves the old block intact, and block_ still owns it.
  if (!p)
    throw std::bad_alloc();
  (void)block_.release();
  // realloc has already dealt with the old pointer; without the release before this, reset would
  // free it a second time.
  block_.reset(static_cast<std::byte*>(p));
  platz_ = neu;
}

void Szenenbefehle::Lege(const Operand& o, std::uint8_t& typ, std::byte* wert, std::byte*& texte) {
  const std::size_t index = o.index();
  typ = static_cast<std::uint8_t>(index);
  // Types shorter than 8 bytes leave the rest of the word at zero.
  std::memset(wert, 0, 8);
  std::visit(
      [&](const auto& w) {
        using T = std::decay_t<decltype(w)>;
        if constexpr (std::is_same_v<T, std::monostate>) {
        } else if constexpr (std::is_same_v<T, std::string>) {
          Lege(w, typ, wert, texte);
        } else if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= 8) {
          std::memcpy(wert, &w, sizeof(T));
        } else {
          // Folgen desselben Zeigers (dieselbe Farbe in jedem Befehl) teilen ihren Halter.
          if (halter_.empty() || !(halter_.back() == o))
            halter_.push_back(o);
          // Only the last holder is compared, so the pointers A, A, B, A get the indexes 0, 0, 1,
          // 2.
          const std::uint64_t platz = halter_.size() - 1;
          std::memcpy(wert, &platz, 8);
        }
      },
      static_cast<const OperandWert&>(o));
}

void Szenenbefehle::push_back(const SzenenBefehl& befehl) {
  const Szenenbefehlsart art = Befehlsart(befehl.Befehl);
  const bool fremd = art == Szenenbefehlsart::Fremd;
  const std::size_t n = befehl.Argumente ? befehl.Argumente->size() : 0;
  // The header keeps the count in 4 bytes.
  if (n > UINT32_MAX)
    throw std::length_error("Szenenbefehl mit zu vielen Operanden");
  // A foreign name of 3 bytes with a double and a 5-byte text takes 8 + 8 + 8 + 16 + 8 = 48 bytes
  // here, and the loop adds 8 for the text.
  std::size_t laenge = 8 + (fremd ? 8 : 0) + Auf8(n) + 8 * n + (fremd ? Auf8(befehl.Befehl.size()) : 0);
  bool texte = fremd;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t z = Zusatz((*befehl.Argumente)[i]);
    laenge += z;
    texte = texte || std::holds_alternative<std::string>((*befehl.Argumente)[i]);
  }
  // This may move the block, so pointers into it are formed only afterwards.
  std::byte* p = Platz(laenge);
  Kopf(p, art, (befehl.Argumente ? kHatListe : 0) | (texte ? kHatTexte : 0), n);
  std::byte* q = p + 8;
  if (fremd) {
    const std::uint64_t l = befehl.Befehl.size();
    std::memcpy(q, &l, 8);
    q += 8;
  }
  auto* typen = reinterpret_cast<std::uint8_t*>(q);
  std::byte* werte = q + Auf8(n);
  // The foreign name comes first, then the texts; Lege moves this pointer on for texts alone.
  std::byte* extra = werte + 8 * n;
  if (fremd) {
    std::memcpy(extra, befehl.Befehl.data(), befehl.Befehl.size());
    extra += Auf8(befehl.Befehl.size());
  }
  for (std::size_t i = 0; i < n; ++i)
    Lege((*befehl.Argumente)[i], typen[i], werte + 8 * i, extra);
  // Advanced last: if storing a holder throws, the command does not count and its bytes are
  // overwritten later.
  belegt_ += laenge;
  ++anzahl_;
}

// The position must be the start of a command below belegt_; nothing is checked here.
std::size_t Szenenbefehle::Lies(std::size_t ort, Befehlsblick& b) const noexcept {
  const std::byte* p = block_.get() + ort;
  const std::byte* q = p + 8;
  b.art_ = static_cast<Szenenbefehlsart>(p[0]);
  const auto merkmale = static_cast<std::uint8_t>(p[1]);
  b.hatListe_ = merkmale & kHatListe;
  std::memcpy(&b.n_, p + 4, 4);
  std::size_t fremd = 0;
  if (b.art_ == Szenenbefehlsart::Fremd) {
    fremd = Wort(q);
    q += 8;
  }
  b.typen_ = reinterpret_cast<const std::uint8_t*>(q);
  b.werte_ = q + Auf8(b.n_);
  const std::byte* extra = b.werte_ + 8 * std::size_t{b.n_};
  b.fremd_ = {reinterpret_cast<const char*>(extra), fremd};
  b.texte_ = extra + Auf8(fremd);
  // Adding a holder can move this array, which also ends the validity of the view.
  b.halter_ = halter_.data();
  const std::byte* ende = b.texte_;
  // Without the flag no operand is a text, so the command ends at texte_ and the scan is skipped.
  if (merkmale & kHatTexte)
    for (std::size_t i = 0; i < b.n_; ++i)
      if (b.typen_[i] == Befehlsblick::kTyp<std::string>)
        ende += Auf8(Wort(b.werte_ + 8 * i));
  return static_cast<std::size_t>(ende - p);
}

SzenenBefehl Szenenbefehle::operator[](std::size_t i) const {
  std::size_t ort = 0;
  Befehlsblick b;
  // Lengths are known only by reading, so each earlier command is passed in turn; i must be less
  // than size().
  for (std::size_t k = 0; k < i; ++k)
    ort += Lies(ort, b);
  Lies(ort, b);
  return b.Befehl();
}

}  // namespace velmor::documents
