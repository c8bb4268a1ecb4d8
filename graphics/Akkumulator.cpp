#include "graphics/Akkumulator.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

namespace velmor::graphics {

void Akkumulator::Beginne(std::int32_t breite, std::int32_t zeilen, std::int32_t von, std::int32_t bis) {
  // Ausserhalb der markierten Zellen ist alles schon 0: nur die Spuren des vorigen Bands tilgen.
  for (std::size_t i = 0, n = std::size_t(h_) * worte_; i < n && !bits_.empty(); ++i) {
    std::uint64_t wort = bits_[i];
    if (wort == 0)
      continue;
    float* zeile = zellen_.data() + (i / worte_) * schritt_ + (i % worte_) * 64;
    Spurzelle* spuren = spuren_.data() + (i / worte_) * schritt_ + (i % worte_) * 64;
    do {
      zeile[std::countr_zero(wort)] = 0;
      spuren[std::countr_zero(wort)].letzte = 0;
      wort &= wort - 1;
    } while (wort != 0);
    bits_[i] = 0;
    gemischt_[i] = 0;
  }
  strecken_.clear();
  waagerechte_.clear();
  geordnet_ = false;
  budget_ = kBudget;
  imZug_ = false;
  w_ = std::max(breite, 0);
  h_ = std::max(zeilen, 0);
  von_ = std::clamp(von, 0, h_);
  bis_ = std::clamp(bis, von_, h_);
  schritt_ = std::size_t(w_) + 2;
  worte_ = (schritt_ + 63) / 64;
  const std::size_t noetig = std::size_t(h_) * schritt_;
  if (zellen_.size() < noetig)
    zellen_ = std::vector<float>(std::max(2 * zellen_.size(), noetig));
  if (spuren_.size() < zellen_.size())
    spuren_ = std::vector<Spurzelle>(zellen_.size());
  if (bits_.size() < std::size_t(h_) * worte_) {
    bits_.resize(std::max(2 * bits_.size(), std::size_t(h_) * worte_));
    gemischt_.resize(bits_.size());
  }
}

namespace {

// Eine Kennung der gerichteten Kante aus den Bits ihrer Enden.
std::uint64_t Kennung(double x0, double y0, double x1, double y1) noexcept {
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  for (const double v : {x0, y0, x1, y1}) {
    h ^= std::bit_cast<std::uint64_t>(v + 0.0);
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  return h;
}

}  // namespace

void Akkumulator::Kante(double x0, double y0, double x1, double y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
    return;
  // Ein neuer Zug, wo die Kante nicht am Ende der vorigen beginnt oder der vorige Zug sich eben
  // geschlossen hat. Kanten, Züge und Kennungen braucht nur die Spur der genauen Auswertung; ohne sie
  // (ein ganzes Band lang, SetzeGenau gilt je Füllung) bleibt auch die Spur aus.
  if (genau_) {
    if (++kante_ == 0)
      ++kante_;
    kennung_ = Kennung(x0, y0, x1, y1);
    umkehr_ = Kennung(x1, y1, x0, y0);
    if (!imZug_ || x0 != zugX_ || y0 != zugY_) {
      zugErste_ = kante_;
      zugAnfangX_ = x0, zugAnfangY_ = y0;
    }
    zugX_ = x1, zugY_ = y1;
    imZug_ = x1 != zugAnfangX_ || y1 != zugAnfangY_;
  }
  if (y0 == y1) {
    if (genau_)
      LiegtWaagerecht(x0, x1, y0);
    return;
  }
  const double h = h_;
  if (std::max(y0, y1) <= von_ || std::min(y0, y1) >= bis_)
    return;
  // Die Steigung nur, wenn ein Ende über oder unter dem Band liegt: die meisten Kanten kurzer
  // Teilstücke liegen ganz darin.
  if (y0 < 0 || y0 > h || y1 < 0 || y1 > h) {
    const double g = (x1 - x0) / (y1 - y0);
    if (y0 < 0)
      x0 = x0 - y0 * g, y0 = 0;
    else if (y0 > h)
      x0 = x0 + (h - y0) * g, y0 = h;
    if (y1 < 0)
      x1 = x1 - y1 * g, y1 = 0;
    else if (y1 > h)
      x1 = x1 + (h - y1) * g, y1 = h;
  }
  x0 = std::clamp(x0, -kMaxX, kMaxX);
  x1 = std::clamp(x1, -kMaxX, kMaxX);
  Waagerecht(x0, y0, x1, y1);
}

void Akkumulator::Waagerecht(double x0, double y0, double x1, double y1) {
  const double w = w_;
  for (;;) {
    double grenze;
    if ((x0 < 0 && x1 > 0) || (x0 > 0 && x1 < 0))
      grenze = 0;
    else if ((x0 < w && x1 > w) || (x0 > w && x1 < w))
      grenze = w;
    else
      break;
    const double yc = y0 + (grenze - x0) * (y1 - y0) / (x1 - x0);
    Waagerecht(x0, y0, grenze, yc);
    x0 = grenze;
    y0 = yc;
  }
  Linie(float(std::clamp(x0, 0.0, w)), float(y0), float(std::clamp(x1, 0.0, w)), float(y1));
}

// Eine waagerechte Kante innerhalb einer Zeile trägt nichts zur Summe bei, trennt aber zwei Werte der
// Umlaufzahl in den Zellen, über denen sie liegt; auf einer Zeilengrenze trennt sie nur Zeilen.
void Akkumulator::LiegtWaagerecht(double x0, double x1, double y) {
  if (!(y > 0 && y < h_) || y == std::floor(y))
    return;
  const double w = w_;
  const double links = std::clamp(std::min(x0, x1), 0.0, w), rechts = std::clamp(std::max(x0, x1), 0.0, w);
  if (!(rechts > links))
    return;
  const std::int32_t zeile = std::int32_t(y);
  if (zeile < von_ || zeile >= bis_)
    return;
  waagerechte_.push_back({zeile, float(y), float(links), float(rechts)});
  const std::int32_t von = std::int32_t(links);
  std::int32_t bis = std::int32_t(std::ceil(rechts)) - 1;
  if (bis < von)
    bis = von;
  Spur(zeile, von, bis);
  Markiere(zeile, von, bis);
}

namespace {

// Hier sind alle Werte nicht negativ und kleiner als 2^31: Abschneiden ist floor, und ceil ist das
// Abgeschnittene, eins mehr, wenn etwas übrig blieb; beides ohne die lange Form für beliebige Werte.
inline std::int32_t Auf(float v) noexcept {
  const std::int32_t t = std::int32_t(v);
  return t + (float(t) < v);
}

}  // namespace

void Akkumulator::Linie(float x0, float y0, float x1, float y1) {
  // Fast waagerecht (erst in float gleich hoch): trägt nichts bei, trennt aber wie eine Waagerechte.
  if (y0 == y1) {
    if (genau_)
      LiegtWaagerecht(x0, x1, y0);
    return;
  }
  float d0 = 1;
  if (y0 > y1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
    d0 = -1;
  }
  if (genau_)
    strecken_.push_back({x0, y0, x1, y1, d0});
  const std::int32_t ende = std::min(Auf(y1), bis_);
  if (x0 == x1) {
    // Senkrecht (Rechtecke, Glyphenstämme): jede Zeile trifft dieselben zwei Zellen mit demselben
    // Anteil; dieselben Ausdrücke wie unten, nur ohne sie je Zeile neu zu bestimmen.
    const std::int32_t ia = std::int32_t(x0);
    const float m = (x0 + x0) / 2 - float(ia);
    for (std::int32_t r = std::max(std::int32_t(y0), von_); r < ende; ++r) {
      const float dy = std::min(float(r + 1), y1) - std::max(float(r), y0);
      const float d = dy * d0;
      float* zeile = zellen_.data() + std::size_t(r) * schritt_;
      zeile[ia] += d - d * m;
      zeile[ia + 1] += d * m;
      if (genau_)
        Spur(r, ia, ia);
      Markiere(r, ia, ia + 1);
    }
    return;
  }
  const float w = float(w_);
  const float dxdy = (x1 - x0) / (y1 - y0);
  float x = x0;
  for (std::int32_t r = std::int32_t(y0); r < ende; ++r) {
    const float dy = std::min(float(r + 1), y1) - std::max(float(r), y0);
    const float xnext = std::clamp(x + dxdy * dy, 0.0f, w);
    if (r < von_) {
      // Über dem Ausschnitt nur weiterzählen: x entsteht Zeile für Zeile.
      x = xnext;
      continue;
    }
    const float d = dy * d0;
    const float a = std::min(x, xnext), b = std::max(x, xnext);
    const std::int32_t ia = std::int32_t(a), ib = Auf(b);
    float* zeile = zellen_.data() + std::size_t(r) * schritt_;
    if (ib <= ia + 1) {
      const float m = (x + xnext) / 2 - float(ia);
      zeile[ia] += d - d * m;
      zeile[ia + 1] += d * m;
      if (genau_)
        Spur(r, ia, ia);
      Markiere(r, ia, ia + 1);
    } else {
      const float s = 1 / (b - a);
      const float fa = a - float(ia);
      const float a0 = 0.5f * s * (1 - fa) * (1 - fa);
      const float fb = b - float(ib) + 1;
      const float am = 0.5f * s * fb * fb;
      zeile[ia] += d * a0;
      if (ib == ia + 2) {
        zeile[ia + 1] += d * (1 - a0 - am);
      } else {
        const float a1 = s * (1.5f - fa);
        zeile[ia + 1] += d * (a1 - a0);
        for (std::int32_t i = ia + 2; i <= ib - 2; ++i)
          zeile[i] += d * s;
        const float a2 = a1 + float(ib - ia - 3) * s;
        zeile[ib - 1] += d * (1 - a2 - am);
      }
      zeile[ib] += d * am;
      if (genau_)
        Spur(r, ia, ib - 1);
      Markiere(r, ia, ib);
    }
    x = xnext;
  }
}

void Akkumulator::Deckung(std::int32_t zeile, FillRule regel, float* aus, std::size_t anzahl) const {
  assert(anzahl >= std::size_t(w_));
  (void)anzahl;
  const float* z = zellen_.data() + std::size_t(zeile) * schritt_;
  const std::uint64_t* k = gemischt_.data() + std::size_t(zeile) * worte_;
  float s = 0;
  for (std::int32_t x = 0; x < w_; ++x) {
    s += z[x];
    const float f = Deckungswert(s, regel);
    aus[x] = Gemischt(k, x) ? Genau(zeile, x, regel, f) : f;
  }
}

void Akkumulator::OrdneNachZeilen() const {
  // Zählsortierung: erst je Zeile zählen, dann die Anfänge, dann einsortieren.
  const auto ordne = [this](auto&& zeilen, std::size_t anzahl, std::vector<std::int32_t>& anfang,
                            std::vector<std::int32_t>& liste) {
    std::vector<std::int32_t>& stelle = stelle_;
    anfang.assign(std::size_t(h_) + 1, 0);
    for (std::size_t i = 0; i < anzahl; ++i)
      zeilen(i, [&](std::int32_t r) { ++anfang[std::size_t(r) + 1]; });
    for (std::size_t r = 1; r < anfang.size(); ++r)
      anfang[r] += anfang[r - 1];
    liste.resize(std::size_t(anfang.back()));
    stelle.assign(anfang.begin(), anfang.end() - 1);
    for (std::size_t i = 0; i < anzahl; ++i)
      zeilen(i, [&](std::int32_t r) { liste[std::size_t(stelle[std::size_t(r)]++)] = std::int32_t(i); });
  };
  ordne(
      [this](std::size_t i, auto&& je) {
        const Strecke& s = strecken_[i];
        const std::int32_t ende = std::min(Auf(s.y1), h_);
        for (std::int32_t r = std::max(std::int32_t(s.y0), 0); r < ende; ++r)
          je(r);
      },
      strecken_.size(), streckenAnfang_, streckenListe_);
  ordne([this](std::size_t i, auto&& je) { je(waagerechte_[i].zeile); }, waagerechte_.size(), waagAnfang_,
        waagListe_);
  geordnet_ = true;
}

float Akkumulator::Genau(std::int32_t zeile, std::int32_t x, FillRule regel, float schnell) const {
  if (!geordnet_)
    OrdneNachZeilen();
  const double x0 = x, x1 = x + 1.0, y0 = zeile, y1 = zeile + 1.0;
  const std::int32_t* liste = streckenListe_.data() + streckenAnfang_[std::size_t(zeile)];
  const std::int32_t anzahl = streckenAnfang_[std::size_t(zeile) + 1] - streckenAnfang_[std::size_t(zeile)];
  const auto xBei = [](const Strecke& s, double y) {
    return s.x0 == s.x1 ? double(s.x0)
                        : double(s.x0) + (y - s.y0) * (double(s.x1) - s.x0) / (double(s.y1) - s.y0);
  };
  // Streifengrenzen: wo eine Strecke im Pixel beginnt oder endet, seinen linken oder rechten Rand
  // kreuzt oder eine andere schneidet, und wo eine Waagerechte über ihm liegt. Strecken links davon
  // ändern die Umlaufzahl am linken Rand zusammen nur dort, wo ihr Zug ins Pixel weiterläuft oder
  // waagerecht über ihm weitergeht: beides liegt unter diesen Grenzen.
  stufen_.assign({y0, y1});
  nah_.clear();
  links_.clear();
  for (std::int32_t i = 0; i < anzahl; ++i) {
    const Strecke& s = strecken_[std::size_t(liste[i])];
    const double ya = std::max(double(s.y0), y0), yb = std::min(double(s.y1), y1);
    if (!(yb > ya))
      continue;
    const double xa = xBei(s, ya), xb = xBei(s, yb);
    if (std::max(xa, xb) < x0) {
      links_.push_back(liste[i]);
      continue;
    }
    if (std::min(xa, xb) >= x1)
      continue;
    // Dichter als ein paar Dutzend Strecken in einem Pixel ist kein sinnvoller Umriss mehr (etwa ein
    // Zickzack aus Tausenden Punkten): dort bleibt der schnelle Wert, statt quadratisch zu rechnen.
    if (nah_.size() == kMaxNah)
      return schnell;
    nah_.push_back(liste[i]);
    stufen_.push_back(ya);
    stufen_.push_back(yb);
    for (const double rand : {x0, x1})
      if ((xa < rand && xb > rand) || (xa > rand && xb < rand))
        stufen_.push_back(ya + (rand - xa) * (yb - ya) / (xb - xa));
  }
  for (std::size_t i = 0; i < nah_.size(); ++i) {
    const Strecke& a = strecken_[std::size_t(nah_[i])];
    const double ga = (double(a.x1) - a.x0) / (double(a.y1) - a.y0);
    for (std::size_t j = i + 1; j < nah_.size(); ++j) {
      const Strecke& b = strecken_[std::size_t(nah_[j])];
      const double gb = (double(b.x1) - b.x0) / (double(b.y1) - b.y0);
      if (ga == gb)
        continue;
      // a.x0 + (y - a.y0) ga = b.x0 + (y - b.y0) gb
      const double y = (double(b.x0) - a.x0 + a.y0 * ga - b.y0 * gb) / (ga - gb);
      if (y > y0 && y < y1)
        stufen_.push_back(y);
    }
  }
  for (std::int32_t i = waagAnfang_[std::size_t(zeile)]; i < waagAnfang_[std::size_t(zeile) + 1]; ++i) {
    const Waagerechte& w = waagerechte_[std::size_t(waagListe_[std::size_t(i)])];
    if (w.links < x1 && w.rechts > x0)
      stufen_.push_back(w.y);
  }
  // Jeder Streifen geht die Strecken im Pixel durch, jede Strecke links davon zählt einmal. Ein Band,
  // das mehr verlangt, als ein sinnvoller Umriss je braucht, behält für den Rest die schnellen Werte:
  // kein Umriss hält das Zeichnen auf.
  const std::int64_t kosten = std::int64_t(stufen_.size()) * std::int64_t(nah_.size() + 4) + anzahl;
  if (kosten > budget_)
    return schnell;
  budget_ -= kosten;
  std::sort(stufen_.begin(), stufen_.end());
  mitten_.clear();
  for (std::size_t j = 1; j < stufen_.size(); ++j) {
    const double ya = stufen_[j - 1], yb = stufen_[j];
    if (yb > ya && ya >= y0 && yb <= y1) {
      mitten_.push_back((ya + yb) / 2);
      mitten_.push_back(yb - ya);
    }
  }
  const std::size_t streifen = mitten_.size() / 2;
  // Die Strecken links des Pixels: wer die ganze Zeile überspannt, zählt in jedem Streifen, die
  // anderen in den Streifen, deren Mitte sie überspannen.
  zaehler_.assign(streifen + 1, 0);
  std::int32_t grund = 0;
  const auto ersterAb = [this, streifen](double y) {
    std::size_t lo = 0, hi = streifen;
    while (lo < hi) {
      const std::size_t m = (lo + hi) / 2;
      if (mitten_[2 * m] < y)
        lo = m + 1;
      else
        hi = m;
    }
    return lo;
  };
  for (const std::int32_t i : links_) {
    const Strecke& s = strecken_[std::size_t(i)];
    const std::int32_t d = std::int32_t(s.richtung);
    if (s.y0 <= y0 && s.y1 >= y1) {
      grund += d;
      continue;
    }
    zaehler_[ersterAb(s.y0)] += d;
    zaehler_[ersterAb(s.y1)] -= d;
  }
  const auto innen = [regel](std::int32_t u) { return regel == FillRule::Nonzero ? u != 0 : (u & 1) != 0; };
  std::int32_t kleinste = INT32_MAX, groesste = INT32_MIN;
  double flaeche = 0;
  std::int32_t teil = 0;
  for (std::size_t j = 0; j < streifen; ++j) {
    const double ym = mitten_[2 * j], hoehe = mitten_[2 * j + 1];
    teil += zaehler_[j];
    std::int32_t u = grund + teil;
    kreuzungen_.clear();
    for (const std::int32_t i : nah_) {
      const Strecke& s = strecken_[std::size_t(i)];
      if (!(s.y0 <= ym && ym < s.y1))
        continue;
      const double xm = xBei(s, ym);
      if (xm <= x0)
        u += std::int32_t(s.richtung);
      else if (xm < x1)
        kreuzungen_.push_back({xm, s.richtung});
    }
    std::sort(kreuzungen_.begin(), kreuzungen_.end());
    // Nur Stücke positiver Länge zählen: zwei Strecken an derselben Stelle (aneinanderstossende
    // Figuren) lassen keinen Zwischenwert zurück.
    double bei = x0, laenge = 0;
    for (const auto& [xk, d] : kreuzungen_) {
      if (xk > bei) {
        kleinste = std::min(kleinste, u), groesste = std::max(groesste, u);
        if (innen(u))
          laenge += xk - bei;
        bei = xk;
      }
      u += std::int32_t(d);
    }
    if (x1 > bei) {
      kleinste = std::min(kleinste, u), groesste = std::max(groesste, u);
      if (innen(u))
        laenge += x1 - bei;
    }
    flaeche += laenge * hoehe;
  }
  if (groesste - kleinste <= 1)
    return schnell;
  return float(std::clamp(flaeche, 0.0, 1.0));
}

}  // namespace velmor::graphics
