#include "graphics/Strichzieher.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace velmor::graphics {

namespace {

using P = Strichzieher::P;

double Abstand(P a, P b) noexcept {
  return std::hypot(b.x - a.x, b.y - a.y);
}

// p versetzt um k entlang der Normalen von u. Jede Ecke, die zwei Teile teilen, entsteht hier, damit
// beide dieselben Zahlen bekommen.
P Versetzt(P p, P u, double k) noexcept {
  return P{p.x - u.y * k, p.y + u.x * k};
}

}  // namespace

P Strichzieher::Richtung(P von, P nach) noexcept {
  const double dx = nach.x - von.x, dy = nach.y - von.y;
  const double l = std::sqrt(dx * dx + dy * dy);
  return P{dx / l, dy / l};
}

void Strichzieher::Entdopple(std::vector<P>& punkte) noexcept {
  if (punkte.empty())
    return;
  std::size_t n = 1;
  for (std::size_t i = 1; i < punkte.size(); ++i) {
    // Quadriert verglichen: dieselbe Grenze ohne hypot für jeden Punkt.
    const double dx = punkte[i].x - punkte[n - 1].x, dy = punkte[i].y - punkte[n - 1].y;
    if (dx * dx + dy * dy > kDoppelt * kDoppelt)
      punkte[n++] = punkte[i];
  }
  punkte.resize(n);
}

bool Strichzieher::Voll() noexcept {
  if (aus_->Punktzahl() > kMaxPunkte)
    voll_ = true;
  return voll_;
}

void Strichzieher::Polygon(const P* p, int n) {
  if (Voll())
    return;
  double flaeche = 0;
  for (int i = 0; i < n; ++i) {
    const P a = p[i], b = p[i + 1 == n ? 0 : i + 1];
    flaeche += a.x * b.y - b.x * a.y;
  }
  const std::size_t start = aus_->Punktzahl();
  if (flaeche >= 0) {
    for (int i = 0; i < n; ++i)
      aus_->Punkt(float(p[i].x), float(p[i].y));
  } else {
    for (int i = n - 1; i >= 0; --i)
      aus_->Punkt(float(p[i].x), float(p[i].y));
  }
  aus_->BeendeKontur(start, true);
}

int Strichzieher::Kreisteile() const noexcept {
  if (!(h_ > kSehnenfehler))
    return kMinKreisteile;
  const double teile = std::ceil(std::numbers::pi / std::acos(1 - kSehnenfehler / h_));
  return teile >= kMaxKreisteile ? kMaxKreisteile : std::max(kMinKreisteile, int(teile));
}

void Strichzieher::Kreis(P p) {
  if (Voll())
    return;
  const int n = Kreisteile();
  const std::size_t start = aus_->Punktzahl();
  for (int i = 0; i < n; ++i) {
    const double w = 2 * std::numbers::pi * i / n;
    aus_->Punkt(float(p.x + h_ * std::cos(w)), float(p.y + h_ * std::sin(w)));
  }
  aus_->BeendeKontur(start, true);
}

// Ein Kreisbogen um mitte von anfang (= mitte + radius) über den Winkel winkel (höchstens π) bis
// ende; anfang und ende kommen so, wie der Nachbar sie gerechnet hat, damit die Kanten genau
// aufeinanderliegen. Die Zahl der Sehnen ist der Anteil des Bogens an den Teilen eines ganzen Kreises.
void Strichzieher::Bogen(P mitte, bool mitMitte, P anfang, P ende, P radius, double winkel) {
  const int voll = Kreisteile();
  const int teile =
      std::clamp(int(std::ceil(voll * (std::fabs(winkel) / (2 * std::numbers::pi)))), 1, (voll + 1) / 2);
  std::array<P, kMaxKreisteile / 2 + 2> q;
  int n = 0;
  if (mitMitte)
    q[std::size_t(n++)] = mitte;
  q[std::size_t(n++)] = anfang;
  for (int i = 1; i < teile; ++i) {
    const double w = winkel * i / teile;
    const double c = std::cos(w), s = std::sin(w);
    q[std::size_t(n++)] = P{mitte.x + radius.x * c - radius.y * s, mitte.y + radius.x * s + radius.y * c};
  }
  q[std::size_t(n++)] = ende;
  Polygon(q.data(), n);
}

void Strichzieher::Viereck(P a, P b, P u, Schnitt amAnfang, Schnitt amEnde) {
  // Die Ecke auf der Innenseite einer geschnittenen Ecke weicht der Mitte und dem inneren
  // Schnittpunkt; so stösst die Strecke an ihre Nachbarin, statt sie zu überlagern.
  P q[6];
  int n = 0;
  if (amAnfang.aktiv && amAnfang.k < 0) {
    q[n++] = a;
    q[n++] = amAnfang.i;
  } else {
    q[n++] = Versetzt(a, u, h_);
  }
  if (amEnde.aktiv && amEnde.k < 0) {
    q[n++] = amEnde.i;
    q[n++] = b;
  } else {
    q[n++] = Versetzt(b, u, h_);
  }
  if (amEnde.aktiv && amEnde.k > 0) {
    q[n++] = b;
    q[n++] = amEnde.i;
  } else {
    q[n++] = Versetzt(b, u, -h_);
  }
  if (amAnfang.aktiv && amAnfang.k > 0) {
    q[n++] = amAnfang.i;
    q[n++] = a;
  } else {
    q[n++] = Versetzt(a, u, -h_);
  }
  Polygon(q, n);
}

// Die beiden Strecken einer Ecke überlagern sich innen in einem Drachenviereck aus der Ecke, den
// beiden inneren Streckenecken und dem Schnittpunkt der inneren Ränder. Geschnitten wird nur, wenn
// jede Strecke dieses Viereck höchstens bis zur Hälfte ihrer Länge hineinreicht: dann liegt das
// abgeschnittene Dreieck sicher in der Nachbarin, auch wenn diese an ihrem anderen Ende ebenfalls
// geschnitten wird. Fast gerade Ecken und Umkehren bleiben ungeschnitten.
Strichzieher::Schnitt Strichzieher::Innenecke(P a, P b, P c, P u, P v) const noexcept {
  const double kreuz = u.x * v.y - u.y * v.x, punkt = u.x * v.x + u.y * v.y;
  if (!(std::fabs(kreuz) >= kGerade) || !(1 + punkt > 0) ||
      !(h_ * std::fabs(kreuz) >= kMindestUeberstand * (1 + punkt)))
    return {};
  // Das Drachenviereck reicht h · tan(θ/2) (der Schnittpunkt) und h · sin θ (die innere Ecke der
  // Nachbarin) weit in jede Strecke.
  const double tiefe = 2 * h_ * std::max(std::fabs(kreuz) / (1 + punkt), std::fabs(kreuz));
  const double ab = (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
  const double bc = (c.x - b.x) * (c.x - b.x) + (c.y - b.y) * (c.y - b.y);
  if (!(tiefe * tiefe <= std::min(ab, bc)))
    return {};
  const double k = kreuz > 0 ? -h_ : h_;
  const double f = k / (1 + punkt);
  return Schnitt{true, k, P{b.x + f * (u.y + v.y), b.y - f * (u.x + v.x)}};
}

void Strichzieher::Verbindung(P b, P u, P v) {
  const double kreuz = u.x * v.y - u.y * v.x, punkt = u.x * v.x + u.y * v.y;
  if (std::fabs(kreuz) < kGerade && punkt > 0)
    return;
  const PenLineJoin art = stift_->LineJoin();
  const double k = kreuz > 0 ? -h_ : h_;
  const P pp = Versetzt(b, u, k), qq = Versetzt(b, v, k);
  if (art == PenLineJoin::Round) {
    // Nur der Teil der Scheibe, den keine der beiden Strecken deckt: das Tortenstück zwischen den
    // äusseren Ecken. Der Bogen dreht von P nach Q mit der Wendung des Wegs; bei einer Umkehr
    // (kreuz ±0, k = h) ist das die Halbscheibe vor der ersten Strecke.
    const double winkel = std::atan2(std::fabs(kreuz), punkt) * (k < 0 ? 1 : -1);
    Bogen(b, true, pp, qq, P{-u.y * k, u.x * k}, winkel);
    return;
  }
  if (art == PenLineJoin::Miter) {
    const P w{pp.x + qq.x - 2 * b.x, pp.y + qq.y - 2 * b.y};
    const double l = std::sqrt(w.x * w.x + w.y * w.y);
    if (l > 0.000000000001) {
      const double cosinus = ((pp.x - b.x) * w.x + (pp.y - b.y) * w.y) / (l * h_);
      if (cosinus > 0.000000000001 && 1 / cosinus <= stift_->MiterLimit()) {
        const double f = h_ / cosinus;
        const P spitze{b.x + w.x / l * f, b.y + w.y / l * f};
        const P q[4] = {b, pp, spitze, qq};
        Polygon(q, 4);
        return;
      }
    }
  }
  const P q[3] = {b, pp, qq};
  Polygon(q, 3);
}

void Strichzieher::Kappe(P p, P d) {
  switch (stift_->LineCap()) {
    case PenLineCap::Flat:
      return;
    case PenLineCap::Square: {
      // Dieselben Ecken wie das Streckenende, damit die Kappe genau ansetzt.
      const P e{p.x + d.x * h_, p.y + d.y * h_};
      const P q[4] = {Versetzt(p, d, h_), Versetzt(e, d, h_), Versetzt(e, d, -h_), Versetzt(p, d, -h_)};
      Polygon(q, 4);
      return;
    }
    case PenLineCap::Round:
      Bogen(p, false, Versetzt(p, d, h_), Versetzt(p, d, -h_), P{-d.y * h_, d.x * h_}, -std::numbers::pi);
      return;
  }
}

void Strichzieher::Punktkappe(P p) {
  switch (stift_->LineCap()) {
    case PenLineCap::Flat:
      return;
    case PenLineCap::Square: {
      const P q[4] = {{p.x - h_, p.y - h_}, {p.x + h_, p.y - h_}, {p.x + h_, p.y + h_}, {p.x - h_, p.y + h_}};
      Polygon(q, 4);
      return;
    }
    case PenLineCap::Round:
      Kreis(p);
      return;
  }
}

// Ein geschlossenes achsenparalleles Rechteck mit Gehrung, deren Grenze die rechten Winkel spitz
// lässt: sein Strich ist ein rechteckiger Rahmen, genau die Vereinigung der Teile, die Polylinie
// legen würde. Als vier aneinanderstossende Rechtecke (oben und unten über die ganze Breite, links
// und rechts dazwischen) hat er nur achsenparallele Kanten; ist das Innere leer, ist er ein
// einziges Rechteck. Falsch, wenn die Figur kein solches Rechteck ist.
bool Strichzieher::Rahmen(const std::vector<P>& p) {
  if (stift_->LineJoin() != PenLineJoin::Miter || !(stift_->MiterLimit() >= kRechterWinkelGehrung))
    return false;
  const bool senkrechtZuerst = p[0].x == p[1].x && p[1].y == p[2].y && p[2].x == p[3].x && p[3].y == p[0].y;
  const bool waagerechtZuerst = p[0].y == p[1].y && p[1].x == p[2].x && p[2].y == p[3].y && p[3].x == p[0].x;
  if (!senkrechtZuerst && !waagerechtZuerst)
    return false;
  const double l = std::min(p[0].x, p[2].x), r = std::max(p[0].x, p[2].x);
  const double o = std::min(p[0].y, p[2].y), u = std::max(p[0].y, p[2].y);
  if (!(l < r && o < u))
    return false;
  const double al = l - h_, ar = r + h_, ao = o - h_, au = u + h_;
  const double il = l + h_, ir = r - h_, io = o + h_, iu = u - h_;
  const auto rechteck = [&](double x0, double y0, double x1, double y1) {
    const P q[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    Polygon(q, 4);
  };
  if (!(il < ir && io < iu)) {
    rechteck(al, ao, ar, au);
    return true;
  }
  rechteck(al, ao, ar, io);
  rechteck(al, iu, ar, au);
  rechteck(al, io, il, iu);
  rechteck(ir, io, ar, iu);
  return true;
}

// Innere Punkte, an denen der Weg gerade weitergeht, tragen keine Ecke bei (Verbindung zeichnet dort
// nichts), und die beiden Vierecke davor und danach decken zusammen dasselbe wie eines über beide
// Strecken: solche Punkte fallen weg. Eine Gerade aus vielen Sehnen (etwa eine Kurve, deren
// Stützpunkte auf einer Linie liegen) wird so ein Viereck statt vieler.
void Strichzieher::VereinigeGerade(std::vector<P>& p, bool geschlossen) noexcept {
  const auto geradeWeiter = [](P u, P v) {
    return std::fabs(u.x * v.y - u.y * v.x) < kGerade && u.x * v.x + u.y * v.y > 0;
  };
  const auto gerade = [&](P a, P b, P c) { return geradeWeiter(Richtung(a, b), Richtung(b, c)); };
  std::size_t n = p.size();
  if (n < 3)
    return;
  // u: die Richtung vom zuletzt behaltenen Punkt zum aktuellen; bleibt der aktuelle, ist die Richtung
  // zum nächsten schon das u des nächsten Schritts.
  std::size_t behalten = 1;
  P u = Richtung(p[0], p[1]);
  for (std::size_t j = 1; j + 1 < n; ++j) {
    const P v = Richtung(p[j], p[j + 1]);
    if (geradeWeiter(u, v)) {
      u = Richtung(p[behalten - 1], p[j + 1]);
    } else {
      p[behalten++] = p[j];
      u = v;
    }
  }
  p[behalten++] = p[n - 1];
  p.resize(behalten);
  n = behalten;
  if (!geschlossen)
    return;
  // Geschlossen: auch der letzte und der erste Punkt können mitten auf einer Geraden liegen.
  while (n >= 3 && gerade(p[n - 2], p[n - 1], p[0]))
    p.resize(--n);
  while (n >= 3 && gerade(p[n - 1], p[0], p[1])) {
    p.erase(p.begin());
    --n;
  }
}

void Strichzieher::Polylinie(std::vector<P>& p, bool geschlossen) {
  Entdopple(p);
  // Ein achsenparalleles Rechteck hat nur rechte Winkel: VereinigeGerade liesse alle vier Punkte stehen.
  if (geschlossen && p.size() == 4 && Rahmen(p))
    return;
  VereinigeGerade(p, geschlossen);
  const std::size_t n = p.size();
  if (n == 0)
    return;
  if (n == 1) {
    if (!geschlossen)
      Punktkappe(p[0]);
    return;
  }
  if (geschlossen && n == 4 && Rahmen(p))
    return;
  schnitte_.assign(n, Schnitt{});
  // Die Richtung jeder Strecke einmal: Ecken, Schnitte und Vierecke brauchen sie mehrfach.
  const std::size_t strecken = geschlossen ? n : n - 1;
  richtungen_.resize(strecken);
  for (std::size_t i = 0; i < strecken; ++i)
    richtungen_[i] = Richtung(p[i], p[i + 1 == n ? 0 : i + 1]);
  const auto& r = richtungen_;
  if (geschlossen) {
    for (std::size_t j = 0; j < n && n > 2; ++j) {
      const std::size_t vorher = j == 0 ? n - 1 : j - 1;
      schnitte_[j] = Innenecke(p[vorher], p[j], p[j + 1 == n ? 0 : j + 1], r[vorher], r[j]);
    }
  } else {
    for (std::size_t j = 1; j + 1 < n; ++j)
      schnitte_[j] = Innenecke(p[j - 1], p[j], p[j + 1], r[j - 1], r[j]);
  }
  for (std::size_t i = 0; i < strecken && !voll_; ++i) {
    const std::size_t naechste = i + 1 == n ? 0 : i + 1;
    Viereck(p[i], p[naechste], r[i], schnitte_[i], schnitte_[naechste]);
  }
  if (geschlossen) {
    for (std::size_t j = 0; j < n && !voll_; ++j)
      Verbindung(p[j], r[j == 0 ? n - 1 : j - 1], r[j]);
  } else {
    for (std::size_t j = 1; j + 1 < n && !voll_; ++j)
      Verbindung(p[j], r[j - 1], r[j]);
    Kappe(p[0], Richtung(p[1], p[0]));
    Kappe(p[n - 1], Richtung(p[n - 2], p[n - 1]));
  }
}

void Strichzieher::Stricheln(bool geschlossen, double breite) {
  const auto& muster = stift_->DashArray();
  const std::size_t eintraege = muster.size();
  // Eine ungerade Zahl von Einträgen wechselt beim zweiten Durchlauf zwischen Strich und Lücke.
  const std::size_t wirksam = eintraege % 2 == 1 ? 2 * eintraege : eintraege;
  double musterlaenge = 0;
  for (double e : muster)
    musterlaenge += e * breite;
  if (eintraege % 2 == 1)
    musterlaenge *= 2;
  const auto laenge = [&](std::size_t i) { return muster[i % eintraege] * breite; };

  double phase = std::fmod(stift_->DashOffset() * breite, musterlaenge);
  if (phase < 0)
    phase += musterlaenge;
  std::size_t eintrag = 0;
  bool an = true;
  for (std::size_t runde = 0; runde < 2 * wirksam && phase >= laenge(eintrag); ++runde) {
    phase -= laenge(eintrag);
    eintrag = (eintrag + 1) % wirksam;
    an = !an;
  }
  double f = laenge(eintrag) - phase;

  const auto& p = punkte_;
  const std::size_t n = p.size();
  strich_.clear();
  if (an)
    strich_.push_back(p[0]);
  const std::size_t strecken = geschlossen ? n : n - 1;
  for (std::size_t i = 0; i < strecken; ++i) {
    const P a = p[i], b = p[(i + 1) % n];
    const double m = Abstand(a, b);
    double pos = 0;
    while (!voll_ && f < m - pos) {
      if (++wechsel_ > kMaxWechsel) {
        voll_ = true;
        return;
      }
      pos += f;
      const double t = pos / m;
      const P q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
      if (an) {
        strich_.push_back(q);
        Polylinie(strich_, false);
        strich_.clear();
      } else {
        strich_.push_back(q);
      }
      eintrag = (eintrag + 1) % wirksam;
      an = !an;
      f = laenge(eintrag);
    }
    if (voll_)
      return;
    f -= m - pos;
    if (an)
      strich_.push_back(b);
  }
  if (an && !strich_.empty())
    Polylinie(strich_, false);
}

void Strichzieher::Erzeuge(const Konturen& ein, const Pen& stift, Konturen& aus, double breite) {
  aus.Leere();
  aus_ = &aus;
  stift_ = &stift;
  wechsel_ = 0;
  voll_ = false;
  h_ = std::min(breite, kMaxBreite) * 0.5;
  if (!(h_ > 0))
    return;
  double summe = 0;
  for (double e : stift.DashArray())
    summe += e;
  const bool gestrichelt = summe * breite >= 0.1;
  const float* xs = ein.Xs();
  const float* ys = ein.Ys();
  for (const auto& k : ein.Liste()) {
    punkte_.clear();
    for (std::int32_t i = 0; i < k.Anzahl; ++i)
      punkte_.push_back(P{xs[k.Start + i], ys[k.Start + i]});
    Entdopple(punkte_);
    if (k.Geschlossen && punkte_.size() > 1 && Abstand(punkte_.back(), punkte_.front()) <= kDoppelt)
      punkte_.pop_back();
    if (punkte_.empty())
      continue;
    if (gestrichelt)
      Stricheln(k.Geschlossen, std::min(breite, kMaxBreite));
    else
      Polylinie(punkte_, k.Geschlossen);
    if (voll_) {
      aus.Leere();
      return;
    }
  }
}

}  // namespace velmor::graphics
