// Lange Zeilen der Ansicht. Eine Zeile ab kLangeZeile Einheiten ist nie Schlüssel eines
// Zwischenspeichers; ihr Satz gilt für ihre Zeile, ihren Anfangszustand und den Stand des Texts.
//
// Wo es dasselbe Bild gibt, wird sie in Teilen gesetzt. Der Formatierer formt jeden Lauf (gleiche
// Schrift, gleicher Abschnitt, gleiche Richtung) für sich, wählt die Schrift je Codepunkt ohne Blick
// auf die Nachbarn (nur eine Marke bleibt bei ihrem Grundzeichen) und legt die Läufe einer Zeile
// ohne Zeichen von rechts nach links in Textfolge nebeneinander. Ein Teil darf darum beginnen,
// - wo ein Abschnitt der Färbung wechselt und beide Nachbarn druckbares ASCII sind (dort beginnt
//   ohnehin ein neuer Lauf), oder
// - zwischen zwei druckbaren ASCII-Zeichen, die die Codeschrift selbst zeichnet und deren Glyphen an
//   keinem Lookup und keiner Unterschneidung beteiligt sind (Beteiligung): keine Regel greift über
//   sie hinweg oder an ihnen.
// Und das nur in einer Zeile, deren Codepunkte alle lateinisch oder allgemein sind, ohne Marken,
// ohne Zeichen und Steuerzeichen von rechts nach links und ohne harte Umbrüche: dann bleibt jede
// Ebene 0, der Formatierer teilt Skripte nicht anders auf, und es gibt keine Marke, die eine Regel
// über die Grenze hinweg mit einer anderen verbinden könnte. Sonst wird die Zeile ganz gesetzt.
//
// Die Grenzen hängen nur vom Text um sie herum ab (ein Streuwert der Nachbarn wählt unter den
// möglichen, mit kMinTeil bis kMaxTeil Einheiten Abstand): eine Eingabe verschiebt nur die Teile
// nahe der Stelle, und die Breiten der anderen kommen aus dem Speicher.

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "text/Beteiligung.h"
#include "text/BidiAlgorithm.h"
#include "text/Script.h"
#include "text/ScriptItemizer.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"

namespace velmor::ui {

namespace {

bool Druckbar(char16_t c) noexcept {
  return c >= 0x20 && c <= 0x7E;
}

// Ob die ganze Zeile in Teilen dasselbe gibt (siehe oben).
bool Teilbar(std::u16string_view t) {
  for (std::size_t i = 0; i < t.size(); ++i) {
    const char16_t u = t[i];
    if (u < 0x0300)
      continue;
    std::int64_t cp = u;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < t.size() && t[i + 1] >= 0xDC00 && t[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((std::int64_t(u) - 0xD800) << 10) + (t[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      continue;  // ein einzelnes Surrogat wird zu U+FFFD (allgemein, neutral)
    }
    const text::Script s = text::ScriptTable::Of(cp);
    if (s != text::Script::Latin && s != text::Script::Common)
      return false;
    switch (text::BidiClassTable::Of(cp)) {
      case text::BidiClass::R:
      case text::BidiClass::AL:
      case text::BidiClass::AN:
      case text::BidiClass::NSM:
      case text::BidiClass::B:
      case text::BidiClass::LRE:
      case text::BidiClass::LRO:
      case text::BidiClass::RLE:
      case text::BidiClass::RLO:
      case text::BidiClass::PDF:
      case text::BidiClass::LRI:
      case text::BidiClass::RLI:
      case text::BidiClass::FSI:
      case text::BidiClass::PDI:
        return false;
      default:
        break;
    }
    if (cp == 0x2028 || cp == 0x2029)
      return false;
  }
  return true;
}

// Ein Streuwert der vier Einheiten um die Stelle i (0 < i < Länge).
std::uint32_t Streuwert(std::u16string_view t, std::size_t i) noexcept {
  std::uint64_t h = 0x9E3779B97F4A7C15ULL;
  for (std::size_t k = i >= 2 ? i - 2 : 0; k < std::min(i + 2, t.size()); ++k)
    h = (h ^ t[k]) * 0x100000001B3ULL;
  return static_cast<std::uint32_t>((h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL >> 40);
}

constexpr std::uint32_t kTeiler = 64;  // jede so vielte mögliche Grenze wird eine

}  // namespace

// Layouts und Breiten der Teile langer Zeilen. Ein Layout gilt für den Text eines Teils, seine
// Abschnitte, Schrift und Grösse (Schrift und Grösse verfallen mit dem ganzen Speicher); der
// Schlüssel ist genau das. Die Breiten stehen unter einem 64-Bit-Streuwert desselben Schlüssels
// mit seiner Länge: so kosten sie für jede Zeile nur 16 Bytes je Teil.
struct CodeAnsicht::Teilspeicher {
  static constexpr std::size_t kMaxBreiten = 1 << 18;

  Teilspeicher(text::TextFormatierer f, std::shared_ptr<text::Schrift> s, double g)
      : formatierer(std::move(f)), schrift(std::move(s)), groesse(g) {
    // Welche druckbaren ASCII-Zeichen die Schrift selbst zeichnet, ohne an etwas beteiligt zu sein.
    for (char16_t c = 0x20; c <= 0x7E; ++c) {
      if (!schrift->KannZeichnen(c))
        continue;
      const int glyphe = schrift->Font()->GidForCodepoint(c);
      if (glyphe > 0 && text::Beteiligung::Unbeteiligt(*schrift->Font(), glyphe))
        frei[c >> 6] |= std::uint64_t{1} << (c & 63);
    }
  }
  bool Frei(char16_t c) const noexcept { return c < 128 && ((frei[c >> 6] >> (c & 63)) & 1u) != 0; }

  text::TextFormatierer formatierer;
  std::shared_ptr<text::Schrift> schrift;
  double groesse;
  std::uint64_t frei[2] = {0, 0};
  CodeSpeicher<std::shared_ptr<text::TextLayout>> layouts{kMaxZwischenspeicher, kTeilBytes};
  std::unordered_map<std::uint64_t, double> breiten;
  std::vector<text::TextAbschnitt> laeufe;
  std::u16string schluessel;
  std::int32_t formatiererrufe = 0;
};

// Die Quelle der Teile einer Zeile: ihr Text und ihre Abschnitte, wie sie beim Setzen waren.
class CodeAnsicht::Teilquelle final : public CodeZeilenSatz::Quelle {
 public:
  Teilquelle(std::shared_ptr<Teilspeicher> speicher, std::u16string text,
             std::vector<CodeAbschnitt> abschnitte)
      : speicher_(std::move(speicher)), text_(std::move(text)), abschnitte_(std::move(abschnitte)) {}

  const std::shared_ptr<Teilspeicher>& Speicher() const noexcept { return speicher_; }

  // Bis wohin Text und Abschnitte dieselben sind wie die einer anderen Fassung der Zeile.
  std::int32_t GleichBis(std::u16string_view text, const std::vector<CodeAbschnitt>& abschnitte) const {
    const std::size_t n = std::min(text.size(), text_.size());
    std::size_t gleich = static_cast<std::size_t>(
        std::mismatch(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(n), text.begin()).first -
        text_.begin());
    const std::size_t m = std::min(abschnitte.size(), abschnitte_.size());
    std::size_t k = 0;
    while (k < m && abschnitte[k].Anfang == abschnitte_[k].Anfang &&
           abschnitte[k].Laenge == abschnitte_[k].Laenge && abschnitte[k].Art == abschnitte_[k].Art)
      ++k;
    // Ab dem ersten verschiedenen Abschnitt kann sich die Färbung unterscheiden.
    if (k < abschnitte.size())
      gleich = std::min<std::size_t>(gleich, static_cast<std::size_t>(abschnitte[k].Anfang));
    if (k < abschnitte_.size())
      gleich = std::min<std::size_t>(gleich, static_cast<std::size_t>(abschnitte_[k].Anfang));
    return static_cast<std::int32_t>(gleich);
  }

  std::size_t Bytes() const noexcept {
    return sizeof(*this) + text_.capacity() * sizeof(char16_t) +
           abschnitte_.capacity() * sizeof(CodeAbschnitt);
  }

  double Breite(std::int32_t anfang, std::int32_t laenge) override {
    Schluessel(anfang, laenge);
    if (const auto it = speicher_->breiten.find(Streuwert()); it != speicher_->breiten.end())
      return it->second;
    // Nur gemessen: das Layout behält erst, wer es zeichnet oder darin fragt.
    return Rand(*Neu(anfang, laenge, false));
  }

  std::shared_ptr<text::TextLayout> Layout(std::int32_t anfang, std::int32_t laenge) override {
    Schluessel(anfang, laenge);
    if (const auto* layout = speicher_->layouts.Finde(speicher_->schluessel))
      return *layout;
    return Neu(anfang, laenge, true);
  }

 private:
  // Die Breite eines Teils ist sein rechter Rand samt Leerraum am Ende.
  static double Rand(const text::TextLayout& l) { return l.Caret(l.Textlaenge()).X; }

  // Text und Abschnitte des Teils als Schlüssel in speicher_->schluessel.
  void Schluessel(std::int32_t anfang, std::int32_t laenge) {
    std::u16string& k = speicher_->schluessel;
    k.assign(text_, static_cast<std::size_t>(anfang), static_cast<std::size_t>(laenge));
    k.push_back(u'\u0003');
    const std::int32_t ende = anfang + laenge;
    const auto erster = std::partition_point(
        abschnitte_.begin(), abschnitte_.end(),
        [&](const CodeAbschnitt& a) { return std::int64_t(a.Anfang) + a.Laenge <= anfang; });
    for (auto it = erster; it != abschnitte_.end() && it->Anfang < ende; ++it) {
      const std::int32_t von = std::max(it->Anfang, anfang) - anfang;
      const std::int32_t bis =
          static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t(it->Anfang) + it->Laenge, ende)) -
          anfang;
      for (const auto w : {static_cast<std::uint32_t>(von), static_cast<std::uint32_t>(bis)}) {
        k.push_back(static_cast<char16_t>(w & 0xFFFF));
        k.push_back(static_cast<char16_t>(w >> 16));
      }
      k.push_back(static_cast<char16_t>(it->Art));
    }
  }

  std::uint64_t Streuwert() const {
    const std::u16string& k = speicher_->schluessel;
    return std::hash<std::u16string_view>{}(k) ^ (std::uint64_t(k.size()) << 40);
  }

  // Setzt das Teil, dessen Schlüssel steht, und behält seine Breite (und mit behalte sein Layout).
  std::shared_ptr<text::TextLayout> Neu(std::int32_t anfang, std::int32_t laenge, bool behalte) {
    Teilspeicher& s = *speicher_;
    Laeufe(abschnitte_, anfang, laenge, s.schrift, s.groesse, s.laeufe);
    ++s.formatiererrufe;
    auto layout = s.formatierer.Formatiere(
        std::u16string_view(text_).substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(laenge)),
        s.laeufe, text::TextAusrichtung::Anfang, std::numeric_limits<double>::infinity());
    if (s.breiten.size() >= Teilspeicher::kMaxBreiten)
      s.breiten.clear();
    s.breiten.emplace(Streuwert(), Rand(*layout));
    if (behalte)
      s.layouts.Lege(s.schluessel, layout, CodeAnsicht::Bytes(*layout));
    return layout;
  }

  std::shared_ptr<Teilspeicher> speicher_;
  std::u16string text_;
  std::vector<CodeAbschnitt> abschnitte_;
};

std::size_t CodeAnsicht::Bytes(const text::TextLayout& l) {
  std::size_t n = sizeof(text::TextLayout) + l.Zeilen().size() * sizeof(text::TextZeile);
  n += (l.LinkeKante().size() + l.RechteKante().size()) * sizeof(double);
  n += (l.TextindexVonCp().size() + l.CpVonTextindex().size()) * sizeof(int);
  n += 3 * (l.GraphemAnfaenge().size() / 8 + 8);
  for (const text::TextZeile& z : l.Zeilen())
    for (const text::GlyphenLauf& g : z.Laeufe) {
      n += sizeof(g);
      n += g.Glyphen.capacity() * sizeof(std::uint32_t) + g.Positionen.capacity() * sizeof(graphics::Point) +
           g.Cluster.capacity() * sizeof(std::int32_t);
      if (g.Texte)
        for (const std::string& t : *g.Texte)
          n += sizeof(t) + (t.capacity() > 15 ? t.capacity() : 0);
      // Die Glyphenläufe, die der Lauf beim Zeichnen behält: Glyphen und Lagen je Ursprung.
      n += text::GlyphenLauf::kGespeicherteLaeufe *
           (96 + g.Glyphen.size() * (sizeof(std::uint32_t) + sizeof(graphics::Point)));
    }
  return n;
}

void CodeAnsicht::LeereSpeicher() {
  layouts_.Leere();
  zeilen_.Leere();
  lange_.clear();
  vorige_.clear();
  teile_.reset();
}

std::size_t CodeAnsicht::Speicherbytes() const {
  std::size_t n = layouts_.Bytes() + zeilen_.Bytes();
  for (const auto* liste : {&lange_, &vorige_})
    for (const LangeZeile& l : *liste)
      n += l.Bytes;
  if (teile_)
    n += teile_->layouts.Bytes() + teile_->breiten.size() * 48;
  return n;
}

std::shared_ptr<const CodeZeilenSatz> CodeAnsicht::LangerSatz(std::int32_t zeile, std::u16string_view text) {
  const std::int64_t version = editor_->Document()->Puffer().Version();
  if (version != langeVersion_) {
    vorige_ = std::move(lange_);
    lange_.clear();
    langeVersion_ = version;
  }
  const std::int32_t zustand = editor_->Language() ? editor_->ZustandVor(zeile) : 0;
  const std::int64_t stand = editor_->Hervorhebung().Stand();
  for (const LangeZeile& l : lange_)
    if (l.Zeile == zeile && l.Zustand == zustand && l.Stand == stand)
      return l.Satz;
  if (!teile_)
    teile_ = std::make_shared<Teilspeicher>(formatierer_, schrift_, groesse_);
  editor_->Abschnitte(zeile, abschnitte_);
  const auto n = static_cast<std::int32_t>(text.size());
  LangeZeile neu{zeile, zustand, stand, nullptr, 0};
  if (LangeInTeilen && Teilbar(text)) {
    // Die möglichen Grenzen: Wechsel der Abschnitte zwischen druckbarem ASCII und freie Paare.
    std::vector<std::int32_t> grenzen;
    const Teilspeicher& t = *teile_;
    std::size_t a = 0;  // der erste Abschnitt, der hinter i endet
    std::int32_t letzte = 0;
    for (std::int32_t i = 1; i < n; ++i) {
      if (i - letzte < kMinTeil)
        continue;
      const char16_t x = text[static_cast<std::size_t>(i - 1)], y = text[static_cast<std::size_t>(i)];
      if (!Druckbar(x) || !Druckbar(y))
        continue;
      bool moeglich = t.Frei(x) && t.Frei(y);
      if (!moeglich) {
        while (a < abschnitte_.size() && std::int64_t(abschnitte_[a].Anfang) + abschnitte_[a].Laenge < i)
          ++a;
        // Ein Lauf beginnt bei i, wenn ein Abschnitt dort beginnt oder endet.
        moeglich =
            a < abschnitte_.size() &&
            (abschnitte_[a].Anfang == i || std::int64_t(abschnitte_[a].Anfang) + abschnitte_[a].Laenge == i);
      }
      if (!moeglich)
        continue;
      if (i - letzte >= kMaxTeil || Streuwert(text, static_cast<std::size_t>(i)) % kTeiler == 0) {
        grenzen.push_back(i);
        letzte = i;
      }
    }
    // Die Breiten der Teile vor einer Änderung gelten weiter: dieselbe Zeile eines vorigen Stands.
    const CodeZeilenSatz* vorher = nullptr;
    std::int32_t gleichBis = 0;
    for (const LangeZeile& l : vorige_)
      if (l.Zeile == zeile && l.Satz->InTeilen()) {
        const auto& q = static_cast<const Teilquelle&>(*l.Satz->Teilquelle());
        if (q.Speicher() == teile_) {
          vorher = l.Satz.get();
          gleichBis = q.GleichBis(text, abschnitte_);
        }
      }
    auto quelle = std::make_shared<Teilquelle>(teile_, std::u16string(text), abschnitte_);
    neu.Bytes = quelle->Bytes() + (grenzen.size() + 1) * (sizeof(CodeZeilenSatz::Stueck) + 1);
    neu.Satz = CodeZeilenSatz::SetzeInTeilen(text.data(), n, grenzen, std::move(quelle), tabbreite_, vorher,
                                             gleichBis);
  } else {
    neu.Satz = GanzerSatz(text, neu.Bytes);
  }
  // Wenige Zeilen zugleich (die sichtbaren langen, die des Carets und die der Klammer), zusammen
  // höchstens kZeilenBytes ausser der neuesten.
  std::size_t summe = neu.Bytes;
  for (const LangeZeile& l : lange_)
    summe += l.Bytes;
  while (!lange_.empty() && (lange_.size() >= kMaxLange || summe > kZeilenBytes)) {
    summe -= lange_.front().Bytes;
    lange_.erase(lange_.begin());
  }
  lange_.push_back(neu);
  return neu.Satz;
}

}  // namespace velmor::ui
