#pragma once

// Die Befehle einer Seitenszene in einem Block: jeder Befehl liegt mit seinen Operanden hinter dem
// vorigen, Zahlen, Aufzählungswerte und Texte an Ort und Stelle, nur Zeiger und Zahlenlisten in
// einer Halterliste daneben (aufeinanderfolgende gleiche Zeiger teilen einen Halter). Der Block
// wächst auf das Doppelte und wird mit realloc verschoben; sein Inhalt kennt keine Zeiger.
//
// Ein Befehl im Block, alles in Worten zu 8 Byte:
//   Kopf: Art (1 Byte), Merkmale (1 Byte), 2 Byte frei, Anzahl der Operanden (4 Byte)
//   nur bei einem fremden Namen: seine Länge (8 Byte)
//   die Typen der Operanden, je ein Byte (der Index in OperandWert), auf 8 Byte aufgefüllt
//   je Operand 8 Byte: der Wert selbst, die Länge eines Texts oder der Index seines Halters
//   der fremde Name, dann die Texte der Operanden in ihrer Folge, jeder auf 8 Byte aufgefüllt

#include "documents/Anzeigeliste.h"
#include "documents/Grafikwerte.h"
#include "documents/ImageGeometry.h"
#include "documents/Satz.h"
#include "documents/TextStyle.h"
#include "documents/Verlauf.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace velmor::documents {

using OperandWert =
    std::variant<std::monostate, double, bool, std::int64_t, std::int32_t, std::string, LineCap, LineJoin,
                 ImageFit, ImageAnchor, fonts::StandardFont, std::shared_ptr<const ImagePlacement>,
                 std::shared_ptr<const TextStyle>, std::shared_ptr<const fonts::PhysicalFont>,
                 std::shared_ptr<const Farbraum>, std::shared_ptr<const Verlauf>, Zahlenliste, Bytebereich>;

// Ein Operand eines Szenenbefehls; std::monostate ist null.
struct Operand : OperandWert {
  static constexpr std::string_view kSatzname = "Object";
  using OperandWert::OperandWert;
  Operand() = default;
};
std::string Druckform(const Operand& operand);

using Operandenliste = std::shared_ptr<const std::vector<Operand>>;

// Die eine leere Operandenliste aller Befehle ohne Operanden.
const Operandenliste& KeineOperanden();

struct SzenenBefehl {
  static constexpr std::string_view kSatzname = "SzenenBefehl";
  std::string Befehl;
  Operandenliste Argumente;
};
VELMOR_SATZ(SzenenBefehl, Befehl, Argumente)

// Die Namen, die der Abspieler kennt; jeder andere Name ist Fremd und steht im Block.
enum class Szenenbefehlsart : std::uint8_t {
  Save,
  Restore,
  ConcatMatrix,
  Translate,
  Scale,
  Rotate,
  RotateAround,
  MirrorAround,
  SetLineWidth,
  SetLineCap,
  SetLineJoin,
  SetDashPattern,
  SetOpacity,
  SetBlendMode,
  SetFillColor,
  SetStrokeColor,
  SetFillShading,
  ClearSoftMask,
  MoveTo,
  LineTo,
  CurveTo,
  ClosePath,
  FillPath,
  FillPathEvenOdd,
  StrokePath,
  FillThenStrokePath,
  FillThenStrokePathEvenOdd,
  ClipPath,
  ClipPathEvenOdd,
  ClipRectangle,
  DrawLine,
  DrawRectangle,
  DrawEllipse,
  Hervorhebung,
  DrawImage,
  DrawImageInFrame,
  DrawSvg,
  DrawSvgInFrame,
  FillWithShading,
  DrawText,
  ZeichneWort,
  EbeneBeginn,
  EbeneEnde,
  MarkUnderlayStart,
  AddLink,
  BeginArtifact,
  BeginLayer,
  BeginMarkedContent,
  BeginNamedObject,
  EndArtifact,
  EndLayer,
  EndMarkedContent,
  EndNamedObject,
  NoteNamed,
  RecordSourceObject,
  Sprungziel,
  UseSpreadSide,
  SetFillPattern,
  SetSoftMask,
  Fremd,
};

// Der Name einer bekannten Art; für Fremd leer.
std::string_view Befehlsname(Szenenbefehlsart art) noexcept;
// Die Art zu einem Namen, Fremd für jeden unbekannten.
Szenenbefehlsart Befehlsart(std::string_view name) noexcept;

// Der Index eines Typs in OperandWert, die Anzahl der Alternativen für einen fremden Typ.
template <class T, std::size_t I = 0>
constexpr std::size_t OperandIndex() {
  if constexpr (I == std::variant_size_v<OperandWert>)
    return I;
  else if constexpr (std::is_same_v<T, std::variant_alternative_t<I, OperandWert>>)
    return I;
  else
    return OperandIndex<T, I + 1>();
}

// Ein Befehl im Block, ohne Kopie gelesen. Gilt, solange der Block nicht wächst.
class Befehlsblick {
 public:
  Szenenbefehlsart Art() const noexcept { return art_; }
  std::string_view Name() const noexcept {
    return art_ == Szenenbefehlsart::Fremd ? fremd_ : Befehlsname(art_);
  }
  // Ohne Liste (ein Nullzeiger als Argumente) auch ohne Operanden.
  bool HatListe() const noexcept { return hatListe_; }
  std::size_t size() const noexcept { return n_; }
  bool empty() const noexcept { return n_ == 0; }

  // Der Index der Alternative in OperandWert.
  std::size_t Typ(std::size_t i) const noexcept { return typen_[i]; }
  template <class T>
  static constexpr std::size_t kTyp = OperandIndex<T>();

  // Ein Wert, der an Ort und Stelle liegt (Zahlen und Aufzählungen); nur für seinen genauen Typ.
  template <class T>
  T Wert(std::size_t i) const noexcept {
    T w;
    std::memcpy(&w, werte_ + 8 * i, sizeof(T));
    return w;
  }
  // Ein Text an Ort und Stelle.
  std::string_view Text(std::size_t i) const noexcept;
  // Ein Operand, der in der Halterliste steht (Zeiger, Zahlenlisten, Bytebereiche).
  const Operand& Halter(std::size_t i) const noexcept { return halter_[Wert<std::uint64_t>(i)]; }

  // Der Operand als Wert, wie ihn die Liste eines SzenenBefehl trägt.
  Operand Operand_(std::size_t i) const;
  // Der Befehl als Datensatz mit eigener Operandenliste (ohne Operanden KeineOperanden()).
  SzenenBefehl Befehl() const;

 private:
  friend class Szenenbefehle;
  Szenenbefehlsart art_ = Szenenbefehlsart::Fremd;
  bool hatListe_ = false;
  std::uint32_t n_ = 0;
  const std::uint8_t* typen_ = nullptr;
  const std::byte* werte_ = nullptr;
  const std::byte* texte_ = nullptr;
  const Operand* halter_ = nullptr;
  std::string_view fremd_;
};

// Die Befehlsfolge einer Szene. Nach aussen eine Folge von SzenenBefehl (jeder Zugriff baut den
// Datensatz neu); Aufzeichner schreiben über Nimm, der Abspieler liest über Durchlaufe.
class Szenenbefehle {
 public:
  Szenenbefehle() = default;
  Szenenbefehle(const std::vector<SzenenBefehl>& befehle);  // NOLINT: wie die frühere Liste zuweisbar
  Szenenbefehle(const Szenenbefehle& andere);
  // Die bewegte Liste bleibt leer zurück.
  Szenenbefehle(Szenenbefehle&& andere) noexcept;
  Szenenbefehle& operator=(const Szenenbefehle& andere);
  Szenenbefehle& operator=(Szenenbefehle&& andere) noexcept;
  ~Szenenbefehle() = default;

  std::size_t size() const noexcept { return anzahl_; }
  bool empty() const noexcept { return anzahl_ == 0; }
  void clear() noexcept;
  // Belegte Bytes des Blocks.
  std::size_t Bytes() const noexcept { return belegt_; }

  void push_back(const SzenenBefehl& befehl);

  // Schreibt einen Befehl mit seinen Operanden; Operanden sind double, Aufzählungswerte,
  // std::string oder Operand (Nullzeiger als std::monostate schon vom Aufrufer).
  template <class... T>
  void Nimm(Szenenbefehlsart art, const T&... operanden) {
    constexpr std::size_t n = sizeof...(T);
    const std::size_t laenge = 8 + Auf8(n) + 8 * n + (std::size_t{0} + ... + Zusatz(operanden));
    std::byte* p = Platz(laenge);
    const std::uint8_t merkmale = kHatListe | (((IstText<T>() || ...) ? kHatTexte : 0));
    Kopf(p, art, merkmale, n);
    auto* typen = reinterpret_cast<std::uint8_t*>(p + 8);
    std::byte* werte = p + 8 + Auf8(n);
    std::byte* texte = werte + 8 * n;
    std::size_t i = 0;
    ((Lege(operanden, typen[i], werte + 8 * i, texte), ++i), ...);
    (void)texte;
    belegt_ += laenge;
    ++anzahl_;
  }

  // Ruft f(const Befehlsblick&) für jeden Befehl in Folge.
  template <class F>
  void Durchlaufe(F&& f) const {
    std::size_t ort = 0;
    Befehlsblick b;
    while (ort < belegt_) {
      ort += Lies(ort, b);
      f(static_cast<const Befehlsblick&>(b));
    }
  }

  class const_iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = SzenenBefehl;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = SzenenBefehl;

    const_iterator() = default;
    SzenenBefehl operator*() const {
      Befehlsblick b;
      liste_->Lies(ort_, b);
      return b.Befehl();
    }
    const_iterator& operator++() {
      Befehlsblick b;
      ort_ += liste_->Lies(ort_, b);
      return *this;
    }
    const_iterator operator++(int) {
      auto alt = *this;
      ++*this;
      return alt;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
      return a.ort_ == b.ort_;
    }

   private:
    friend class Szenenbefehle;
    const_iterator(const Szenenbefehle* liste, std::size_t ort) : liste_(liste), ort_(ort) {}
    const Szenenbefehle* liste_ = nullptr;
    std::size_t ort_ = 0;
  };
  using iterator = const_iterator;
  using value_type = SzenenBefehl;
  const_iterator begin() const noexcept { return {this, 0}; }
  const_iterator end() const noexcept { return {this, belegt_}; }
  // Läuft vom Anfang bis zum i-ten Befehl: für einzelne Blicke, nicht zum Durchgehen.
  SzenenBefehl operator[](std::size_t i) const;

 private:
  struct Frei {
    void operator()(std::byte* p) const noexcept;
  };
  static constexpr std::uint8_t kHatListe = 1, kHatTexte = 2;

  static constexpr std::size_t Auf8(std::size_t n) noexcept { return (n + 7) & ~std::size_t{7}; }

  template <class T>
  static constexpr bool IstText() {
    return std::is_same_v<T, std::string> || std::is_same_v<T, Operand>;
  }
  static std::size_t Zusatz(const std::string& s) noexcept { return Auf8(s.size()); }
  static std::size_t Zusatz(const Operand& o) noexcept {
    const auto* s = std::get_if<std::string>(&static_cast<const OperandWert&>(o));
    return s ? Auf8(s->size()) : 0;
  }
  template <class T>
  static std::size_t Zusatz(const T&) noexcept {
    return 0;
  }

  static void Kopf(std::byte* p, Szenenbefehlsart art, std::uint8_t merkmale, std::size_t n) noexcept {
    const std::uint32_t anzahl = static_cast<std::uint32_t>(n);
    p[0] = static_cast<std::byte>(art);
    p[1] = static_cast<std::byte>(merkmale);
    p[2] = p[3] = std::byte{0};
    std::memcpy(p + 4, &anzahl, 4);
  }

  template <class T>
  requires std::is_trivially_copyable_v<T> &&
      (sizeof(T) <= 8) void Lege(const T& w, std::uint8_t& typ, std::byte* wert, std::byte*&) noexcept {
    static_assert(Befehlsblick::kTyp<T> < std::variant_size_v<OperandWert>);
    typ = static_cast<std::uint8_t>(Befehlsblick::kTyp<T>);
    std::memset(wert, 0, 8);
    std::memcpy(wert, &w, sizeof(T));
  }
  static void Lege(const std::string& s, std::uint8_t& typ, std::byte* wert, std::byte*& texte) noexcept {
    typ = static_cast<std::uint8_t>(Befehlsblick::kTyp<std::string>);
    const std::uint64_t n = s.size();
    std::memcpy(wert, &n, 8);
    std::memcpy(texte, s.data(), s.size());
    texte += Auf8(s.size());
  }
  void Lege(const Operand& o, std::uint8_t& typ, std::byte* wert, std::byte*& texte);

  // Platz für laenge weitere Bytes; belegt wird er erst mit dem Weiterrücken von belegt_.
  std::byte* Platz(std::size_t laenge) {
    if (platz_ - belegt_ < laenge)
      Wachse(laenge);
    return block_.get() + belegt_;
  }
  void Wachse(std::size_t laenge);
  // Liest den Befehl bei ort und gibt seine Länge im Block.
  std::size_t Lies(std::size_t ort, Befehlsblick& b) const noexcept;

  std::unique_ptr<std::byte, Frei> block_;
  std::size_t belegt_ = 0;
  std::size_t platz_ = 0;
  std::size_t anzahl_ = 0;
  std::vector<Operand> halter_;
};

}  // namespace velmor::documents
