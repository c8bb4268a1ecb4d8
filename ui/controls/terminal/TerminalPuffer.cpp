/*
 * Keeps the rows of a terminal: a main and an alternate screen plus a scrollback of older rows.
 * Rows are owned through unique pointers and move between main screen and scrollback without being
 * copied. A row's absolute number is verworfen_ plus its index in scrollback and screen together,
 * so dropping old rows must raise that counter by the same amount. Changes run inside a Klammer,
 * which takes the recursive lock and counts nesting; a pending change event fires once, when the
 * outermost one closes. Row getters return references, so callers hold the lock while using them.
 */
#include "ui/controls/terminal/TerminalPuffer.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Utf.h"

namespace velmor::ui {

std::ostream& operator<<(std::ostream& aus, TerminalFarbe f) {
  return aus << "TerminalFarbe { Wert = " << f.Wert()
             << ", IstVorgabe = " << (f.IstVorgabe() ? "true" : "false")
             << ", IstPalette = " << (f.IstPalette() ? "true" : "false")
             << ", IstRgb = " << (f.IstRgb() ? "true" : "false") << ", Index = " << f.Index()
             << ", Rgb = " << f.Rgb() << " }";
}

std::ostream& operator<<(std::ostream& aus, const TerminalZelle& z) {
  return aus << "TerminalZelle { Zeichen = " << z.Zeichen << ", Merkmale = " << std::uint16_t(z.Merkmale)
             << ", Vordergrund = " << z.Vordergrund << ", Hintergrund = " << z.Hintergrund
             << ", Verweis = " << z.Verweis
             << ", IstFortsetzung = " << (z.IstFortsetzung() ? "true" : "false") << " }";
}

// ---------------------------------------------------------------- TerminalZeile

void TerminalZeile::SetzeBreite(int breite) {
  breite = std::max(breite, 0);
  const int alt = Breite();
  if (breite == alt)
    return;
  // Cutting between the halves of a wide character would leave half of it: with halves in columns
  // 9 and 10, a width of 10 turns column 9 into a blank that keeps its background.
  const bool halbiert = breite > 0 && breite < alt && Zellen[std::size_t(breite)].IstFortsetzung();
  Zellen.resize(std::size_t(breite));
  if (halbiert) {
    TerminalZelle& links = Zellen[std::size_t(breite - 1)];
    links = TerminalZelle{0, TerminalMerkmal::Keine, {}, links.Hintergrund, 0};
  }
  if (Zusaetze)
    Zusaetze->erase(Zusaetze->lower_bound(breite), Zusaetze->end());
}

void TerminalZeile::Loesche(int von, int bis, TerminalFarbe hintergrund, bool selektiv) {
  const int n = Breite();
  von = std::clamp(von, 0, n);
  bis = std::clamp(bis, von, n);
  if (von == bis)
    return;
  // Both ends are widened to whole wide characters: with one in columns 3 and 4, clearing from 4
  // up to but not including 6 clears 3, 4 and 5.
  if (von > 0 && Zellen[std::size_t(von)].IstFortsetzung())
    --von;
  if (bis < n && Zellen[std::size_t(bis)].IstFortsetzung())
    ++bis;
  for (int i = von; i < bis; ++i) {
    TerminalZelle& z = Zellen[std::size_t(i)];
    if (selektiv && Hat(z.Merkmale, TerminalMerkmal::Geschuetzt))
      continue;
    z = TerminalZelle{0, TerminalMerkmal::Keine, {}, hintergrund, 0};
    if (Zusaetze)
      Zusaetze->erase(i);
  }
}

std::string TerminalZeile::Text(int von, int bis, bool kuerzen) const {
  const int n = Breite();
  von = std::clamp(von, 0, n);
  bis = std::clamp(bis, von, n);
  std::string text;
  for (int i = von; i < bis; ++i) {
    const TerminalZelle& z = Zellen[std::size_t(i)];
    if (z.IstFortsetzung())
      continue;
    const char32_t c = char32_t(z.Zeichen);
    // Blank cells, surrogates and values beyond Unicode become a space, so each cell except a
    // right half yields at least one character and columns stay aligned.
    if (z.Zeichen > 0 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
      base::HaengeUtf8An(text, c);
    else
      text += ' ';
    if (Zusaetze)
      if (const auto it = Zusaetze->find(i); it != Zusaetze->end())
        text += it->second;
  }
  if (kuerzen)
    while (!text.empty() && text.back() == ' ')
      text.pop_back();
  return text;
}

// ---------------------------------------------------------------- TerminalPuffer

namespace {

struct Klammer {
  TerminalPuffer& p;
  explicit Klammer(TerminalPuffer& puffer) : p(puffer) { p.Beginne(); }
  ~Klammer() { p.Ende(); }
};

}  // namespace

TerminalPuffer::TerminalPuffer(int spalten, int zeilen, int rueckblick)
    : spalten_(std::clamp(spalten, 1, kMaxSpalten)),
      zeilen_(std::clamp(zeilen, 1, kMaxZeilen)),
      maxRueckblick_(std::clamp(rueckblick, 0, kMaxRueckblick)) {
  haupt_ = NeueZeilen(zeilen_);
  alternativ_ = NeueZeilen(zeilen_);
  ausstehend_ = false;
}

void TerminalPuffer::Beginne() {
  sperre_.lock();
  ++tiefe_;
}

void TerminalPuffer::Ende() {
  // Decided under the lock but fired after unlocking, so handlers do not run inside this bracket's
  // lock. The flag is cleared first, so a change made by a handler is reported anew.
  const bool melden = --tiefe_ == 0 && ausstehend_;
  if (melden)
    ausstehend_ = false;
  sperre_.unlock();
  if (melden)
    geaendert_.Loese();
}

std::unique_ptr<TerminalZeile> TerminalPuffer::LeereZeile() {
  auto zeile = std::make_unique<TerminalZeile>(spalten_);
  Neu(*zeile);
  return zeile;
}

TerminalPuffer::Zeilenliste TerminalPuffer::NeueZeilen(int n) {
  Zeilenliste liste;
  liste.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i)
    liste.push_back(LeereZeile());
  return liste;
}

TerminalZeile& TerminalPuffer::Bildschirmzeile(int index) {
  std::lock_guard s(sperre_);
  auto& bild = alternativAktiv_ ? alternativ_ : haupt_;
  return *bild[std::size_t(std::clamp(index, 0, zeilen_ - 1))];
}

TerminalZeile& TerminalPuffer::Rueckblickzeile(int index) {
  std::lock_guard s(sperre_);
  if (index < 0 || index >= RueckblickLebend())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return *rueckblick_[rueckblickAnfang_ + std::size_t(index)];
}

TerminalZeile& TerminalPuffer::ZeileGesamt(int index) {
  // A negative index throws in Rueckblickzeile, while one past the end is held at the last screen
  // row.
  std::lock_guard s(sperre_);
  const int lebend = RueckblickLebend();
  return index < lebend ? Rueckblickzeile(index) : Bildschirmzeile(index - lebend);
}

void TerminalPuffer::Markiere(TerminalZeile* zeile) {
  if (!zeile)
    throw base::ArgumentNullFehler("zeile");
  Klammer k(*this);
  Neu(*zeile);
}

void TerminalPuffer::Kuerze() {
  const std::size_t lebend = rueckblick_.size() - rueckblickAnfang_;
  if (lebend <= std::size_t(maxRueckblick_))
    return;
  const std::size_t ueber = lebend - std::size_t(maxRueckblick_);
  // Dropped rows are freed at once, but their empty slots stay at the front. The slots are erased
  // only when they exceed both kVerdichtung and half the list, so the cost of shifting stays small
  // per row.
  for (std::size_t i = rueckblickAnfang_; i < rueckblickAnfang_ + ueber; ++i)
    rueckblick_[i].reset();
  rueckblickAnfang_ += ueber;
  verworfen_ += ueber;
  Aendere();
  if (rueckblickAnfang_ > kVerdichtung && rueckblickAnfang_ > rueckblick_.size() / 2) {
    rueckblick_.erase(rueckblick_.begin(), rueckblick_.begin() + std::ptrdiff_t(rueckblickAnfang_));
    rueckblickAnfang_ = 0;
  }
}

void TerminalPuffer::HaengeAnRueckblick(std::unique_ptr<TerminalZeile> zeile) {
  if (!zeile)
    throw base::ArgumentNullFehler("zeile");
  Klammer k(*this);
  Neu(*zeile);
  rueckblick_.push_back(std::move(zeile));
  Kuerze();
}

void TerminalPuffer::LoescheRueckblick() {
  Klammer k(*this);
  // Counting the cleared rows as dropped keeps the absolute numbers of the screen rows unchanged.
  verworfen_ += std::uint64_t(RueckblickLebend());
  rueckblick_.clear();
  rueckblickAnfang_ = 0;
  Aendere();
}

void TerminalPuffer::UeberspringeRueckblick(std::uint64_t n) {
  if (n == 0)
    return;
  Klammer k(*this);
  // With 50 living rows and n = 100 the count rises by 150, as if 100 further rows had passed
  // through unstored.
  verworfen_ += std::uint64_t(RueckblickLebend()) + n;
  rueckblick_.clear();
  rueckblickAnfang_ = 0;
  Aendere();
}

void TerminalPuffer::EntferneRueckblickEnde(int n) {
  Klammer k(*this);
  const int weg = std::clamp(n, 0, RueckblickLebend());
  if (weg == 0)
    return;
  // verworfen_ stays, so the absolute numbers of the screen rows fall by weg.
  rueckblick_.resize(rueckblick_.size() - std::size_t(weg));
  Aendere();
}

void TerminalPuffer::SetzeMaxRueckblick(int n) {
  Klammer k(*this);
  maxRueckblick_ = std::clamp(n, 0, kMaxRueckblick);
  Kuerze();
}

void TerminalPuffer::SetzeCursor(int spalte, int zeile) {
  Klammer k(*this);
  cursorSpalte_ = std::clamp(spalte, 0, spalten_ - 1);
  cursorZeile_ = std::clamp(zeile, 0, zeilen_ - 1);
  Aendere();
}

void TerminalPuffer::WechsleBildschirm(bool alternativ, bool leeren) {
  Klammer k(*this);
  if (alternativ == alternativAktiv_)
    return;
  if (alternativ && leeren)
    for (auto& zeile : alternativ_)
      zeile = LeereZeile();
  alternativAktiv_ = alternativ;
  for (auto& zeile : alternativAktiv_ ? alternativ_ : haupt_)
    Neu(*zeile);
}

void TerminalPuffer::SetzeGroesse(int spalten, int zeilen) {
  Klammer k(*this);
  const int c = std::clamp(spalten, 1, kMaxSpalten);
  const int r = std::clamp(zeilen, 1, kMaxZeilen);
  if (c == spalten_ && r == zeilen_)
    return;
  const int alteZeilen = zeilen_;
  for (auto* bild : {&haupt_, &alternativ_})
    for (auto& zeile : *bild)
      zeile->SetzeBreite(c);
  // Must be set before new rows are made below, as LeereZeile takes the width from it.
  spalten_ = c;
  int p = 0, q = 0;
  if (!alternativAktiv_) {
    // At most one of the two is above 0. Shrinking from 24 to 20 rows with the cursor in row 23
    // gives p = 4: the four top rows go to the scrollback and the cursor ends in row 19. Growing
    // from 20 to 24 gives q = 4, if that many rows are there to bring back. The scrollback belongs
    // to the main screen, so both stay 0 while the alternate one is active.
    p = std::max(0, cursorZeile_ - (r - 1));
    q = std::min(std::max(0, r - alteZeilen), RueckblickLebend());
  }
  for (int i = 0; i < p; ++i) {
    rueckblick_.push_back(std::move(haupt_[std::size_t(i)]));
    Kuerze();
  }
  const std::size_t laenge = rueckblick_.size();
  Zeilenliste haupt, alternativ;
  for (int i = 0; i < r; ++i) {
    if (i < q) {
      auto zeile = std::move(rueckblick_[laenge - std::size_t(q) + std::size_t(i)]);
      // Scrollback rows keep the width they had, so a returning one is fitted here.
      zeile->SetzeBreite(c);
      haupt.push_back(std::move(zeile));
    } else if (const int alt = i + p - q; alt < alteZeilen && haupt_[std::size_t(alt)]) {
      haupt.push_back(std::move(haupt_[std::size_t(alt)]));
    } else {
      haupt.push_back(LeereZeile());
    }
    alternativ.push_back(i < alteZeilen ? std::move(alternativ_[std::size_t(i)]) : LeereZeile());
  }
  if (q > 0)
    rueckblick_.resize(laenge - std::size_t(q));
  haupt_ = std::move(haupt);
  alternativ_ = std::move(alternativ);
  cursorZeile_ = std::clamp(cursorZeile_ + q - p, 0, r - 1);
  cursorSpalte_ = std::clamp(cursorSpalte_, 0, c - 1);
  zeilen_ = r;
  for (auto* bild : {&haupt_, &alternativ_})
    for (auto& zeile : *bild)
      Neu(*zeile);
}

}  // namespace velmor::ui
