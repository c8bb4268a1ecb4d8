#include "graphics/Rasterisierer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/Fehler.h"
#include "graphics/Abflacher.h"
#include "graphics/Mischmodi.h"
#include "graphics/Pixelmischung.h"
#include "graphics/Zahltext.h"
#include "graphics/Zeichengrenzen.h"
#include "graphics/Zeilenplan.h"

namespace velmor::graphics {

namespace {

constexpr std::size_t kAnfangsKanten = 256;
constexpr std::size_t kGrosseKanten = 65536;
constexpr std::size_t kKleineKanten = 4096;
constexpr std::size_t kKleinePunktzahl = 16385;
constexpr std::size_t kAnfangsStapel = 16;
constexpr std::size_t kAnfangsZeile = 256;
constexpr double kMaxGlyphenstelle = 10000000;

using pixel::Kanal;
using pixel::Ueber;

// Das Pixelwort einer vormultiplizierten Farbe, wie deckendes Überblenden es schreibt.
std::uint32_t Wort(const Abtaster::Rgba& c) noexcept {
  return pixel::Wort(c.r, c.g, c.b, c.a);
}

}  // namespace

Rasterisierer::Rasterisierer()
    : Rasterisierer(std::make_shared<Glyphencache>(Glyphencache::kStandardBudget)) {}

Rasterisierer::Rasterisierer(std::shared_ptr<Glyphencache> glyphencache)
    : stapel_(kAnfangsStapel),
      zeile_(kAnfangsZeile),
      kantenStart_(kAnfangsKanten),
      kantenEnde_(kAnfangsKanten),
      reihenfolge_(kAnfangsKanten),
      aktiv_(kAnfangsKanten),
      kantenBand_(kAnfangsKanten),
      gemischt_(kAnfangsKanten),
      kantenMinY_(kAnfangsKanten),
      kantenMaxY_(kAnfangsKanten),
      cache_(std::move(glyphencache)) {}

void Rasterisierer::LeerePools() noexcept {
  ebenenPool_.clear();
  maskenPool_.clear();
}

void Rasterisierer::Zeichne(const DrawingList* liste, PixelFlaeche* ziel, PixelRechteck rechteck,
                            double skalierung) {
  if (!liste)
    throw base::ArgumentNullFehler("liste");
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (!std::isfinite(skalierung) || !(skalierung > 0))
    throw base::ArgumentBereichFehler("Die Skalierung muss endlich und grösser als 0 sein.", "skalierung",
                                      Zahltext(skalierung));
  Raeume();
  const PixelRechteck r = PixelRechteck::Schnitt(rechteck, ziel->Gesamt());
  if (r.IstLeer())
    return;
  // Die vorgeholten Masken gelten nur, solange die Liste ihre Schriften hält.
  LeereVorgeholt();
  struct Danach {
    Rasterisierer& r;
    ~Danach() { r.LeereVorgeholt(); }
  } danach{*this};
  Spiele(*liste, Ziel{ziel, 0, 0}, r, ziel->Gesamt(), Matrix::CreateScale(skalierung, skalierung));
}

void Rasterisierer::LeereVorgeholt() noexcept {
  if (!vorgeholtBelegt_)
    return;
  vorgeholt_.fill(Vorgeholt{});
  vorgeholtBelegt_ = false;
}

// Nach Raeume: r liegt in der Fläche des Ziels (in Gerätepixeln), geraet ist die Fläche, über die die
// Füllungen rechnen.
void Rasterisierer::Spiele(const DrawingList& liste, Ziel ziel, const PixelRechteck& r,
                           const PixelRechteck& geraet, const Matrix& matrix) {
  maskenRechteck_ = r;
  geraet_ = geraet;
  grenze_ = maskenRechteck_;
  maske_.reset();
  matrix_ = matrix;
  ziel_ = ziel;
  tiefe_ = 0;
  wartend_ = 0;
  try {
    for (const DrawingCommand& b : liste.Commands()) {
      switch (b.Kind) {
        case DrawingCommandKind::DrawGeometry:
          if (!Verfehlt(b))
            ZeichneGeometrie(b);
          break;
        case DrawingCommandKind::PushTransform: {
          Eintrag e;
          e.Art = b.Kind;
          Lege(std::move(e));
          matrix_ = b.Transform * matrix_;
          break;
        }
        case DrawingCommandKind::PushClip: {
          Eintrag e;
          e.Art = b.Kind;
          Lege(std::move(e));
          Beschneide(b.Geometry.get());
          break;
        }
        case DrawingCommandKind::PushOpacity:
        case DrawingCommandKind::PushBlendMode:
        case DrawingCommandKind::PushOpacityMask: {
          Eintrag e;
          e.Art = b.Kind;
          e.Deckkraft = b.Opacity;
          e.Mischung = b.Blend;
          e.Weich = b.Mask;
          e.Wartet = !grenze_.IstLeer();
          if (e.Wartet)
            ++wartend_;
          Lege(std::move(e));
          break;
        }
        case DrawingCommandKind::Pop: {
          if (tiefe_ == 0)
            throw base::UngueltigeOperationFehler("Die Zeichenliste nimmt mehr zurück, als sie gelegt hat.");
          Eintrag e = std::move(stapel_[--tiefe_]);
          stapel_[tiefe_] = Eintrag{};
          StelleHer(e);
          break;
        }
        case DrawingCommandKind::DrawGlyphRun:
          if (b.GlyphRun && !Verfehlt(b))
            ZeichneGlyphen(*b.GlyphRun, b.Brush);
          break;
        case DrawingCommandKind::DrawImage:
          if (!Verfehlt(b))
            ZeichneBild(b);
          break;
      }
    }
  } catch (...) {
    Raeume();
    throw;
  }
  Raeume();
}

// Vor jeder Arbeit je Glyphe, Kante oder Pixel: ein Befehl, dessen Grenzen im Gerät die
// Beschneidungsgrenzen nicht berühren, setzt kein Pixel.
bool Rasterisierer::Verfehlt(const DrawingCommand& befehl) const noexcept {
  if (alleBefehle_)
    return false;
  if (grenze_.IstLeer())
    return true;
  const Zeichengrenzen g = Zeichengrenzen::VonBefehl(befehl);
  if (g.Unbegrenzt)
    return false;
  return !g.Abgebildet(matrix_).Trifft(Zeichengrenzen::Geraet(grenze_));
}

void Rasterisierer::Lege(Eintrag&& e) {
  e.Matrix = matrix_;
  e.Grenze = grenze_;
  e.Ziel = ziel_;
  e.Maske = maske_;
  if (tiefe_ == stapel_.size())
    stapel_.resize(std::max<std::size_t>(kAnfangsStapel, 2 * stapel_.size()));
  stapel_[tiefe_++] = std::move(e);
}

void Rasterisierer::StelleHer(Eintrag& e) {
  switch (e.Art) {
    case DrawingCommandKind::PushTransform:
      matrix_ = e.Matrix;
      return;
    case DrawingCommandKind::PushClip:
      GibMaskeFrei();
      maske_ = std::move(e.Maske);
      grenze_ = e.Grenze;
      return;
    default:
      break;
  }
  if (e.Ebene) {
    ziel_ = e.Ziel;
    const float* werte = nullptr;
    if (e.Weich) {
      Maskenwerte(*e.Weich, e.Matrix, e.Grenze);
      werte = maskenwerte_.data();
    }
    Verschmelze(*e.Ebene, e.Grenze, e.Mischung, werte, e.Deckkraft);
    GibEbeneFrei(std::move(e.Ebene));
  } else if (e.Wartet) {
    --wartend_;
  }
}

void Rasterisierer::Raeume() noexcept {
  while (tiefe_ > 0) {
    Eintrag& e = stapel_[--tiefe_];
    if (e.Art == DrawingCommandKind::PushClip) {
      GibMaskeFrei();
      maske_ = std::move(e.Maske);
    } else if (e.Ebene) {
      GibEbeneFrei(std::move(e.Ebene));
    }
    e = Eintrag{};
  }
  wartend_ = 0;
  GibMaskeFrei();
  ziel_ = Ziel{};
}

void Rasterisierer::Materialisiere() {
  for (std::size_t i = 0; i < tiefe_ && wartend_ > 0; ++i) {
    Eintrag& e = stapel_[i];
    if (!e.Wartet)
      continue;
    e.Ebene = HoleEbene(e.Grenze.Breite, e.Grenze.Hoehe);
    e.Ziel = ziel_;
    e.Wartet = false;
    --wartend_;
    ziel_ = Ziel{e.Ebene.get(), e.Grenze.X, e.Grenze.Y};
  }
}

void Rasterisierer::Verschmelze(const PixelFlaeche& ebene, const PixelRechteck& r, BlendMode modus,
                                const float* werte, double deckkraft) {
  PixelFlaeche& ziel = *ziel_.Flaeche;
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    const std::uint32_t* quelle = ebene.Pixel().data() + std::size_t(y - r.Y) * std::size_t(ebene.Breite());
    std::uint32_t* aus = ziel.Pixel().data() + std::size_t(y - ziel_.UrsprungY) * std::size_t(ziel.Breite());
    for (std::int32_t x = r.X; x < r.Rechts(); ++x) {
      const std::uint32_t p = quelle[x - r.X];
      if (p == 0)
        continue;
      const float m =
          float(werte ? deckkraft * werte[std::size_t(y - r.Y) * std::size_t(r.Breite) + std::size_t(x - r.X)]
                      : deckkraft);
      if (!(m > 0))
        continue;
      const float a = float(p >> 24) / 255 * m, rr = float(p >> 16 & 255) / 255 * m,
                  g = float(p >> 8 & 255) / 255 * m, b = float(p & 255) / 255 * m;
      std::uint32_t& z = aus[x - ziel_.UrsprungX];
      if (modus == BlendMode::Normal)
        Ueber(z, rr, g, b, a);
      else
        Mischmodi::Mische(z, modus, rr, g, b, a);
    }
  }
}

void Rasterisierer::Maskenwerte(const OpacityMask& maske, const Matrix& matrix, const PixelRechteck& r) {
  maskenwerte_.assign(std::size_t(r.Breite) * std::size_t(r.Hoehe), 0.0f);
  if (!maske.Drawing)
    return;
  std::shared_ptr<PixelFlaeche> flaeche = HoleEbene(r.Breite, r.Hoehe);
  struct Rueckgabe {
    Rasterisierer* r;
    std::shared_ptr<PixelFlaeche>& f;
    ~Rueckgabe() { r->GibEbeneFrei(std::move(f)); }
  } rueckgabe{this, flaeche};
  // An ihrer Stelle im Gerät, über dieselbe Fläche gerechnet: die Maske eines Ausschnitts ist genau
  // der Ausschnitt der ganzen Maske.
  Rasterisierer verschachtelt(cache_);
  // Lebt nur für diese Maske: gemerkte Striche kämen nie wieder.
  verschachtelt.ohneStrichcache_ = true;
  verschachtelt.Spiele(*maske.Drawing, Ziel{flaeche.get(), r.X, r.Y}, r, geraet_, matrix);
  for (std::int32_t y = 0; y < r.Hoehe; ++y) {
    for (std::int32_t x = 0; x < r.Breite; ++x) {
      const std::uint32_t p = (*flaeche)(x, y);
      float v;
      if (maske.Kind == OpacityMaskKind::Luminosity)
        v = (0.3f * float(p >> 16 & 255) + 0.59f * float(p >> 8 & 255) + 0.11f * float(p & 255)) / 255;
      else
        v = float(p >> 24) / 255;
      maskenwerte_[std::size_t(y) * std::size_t(r.Breite) + std::size_t(x)] = v;
    }
  }
}

// Ein Rechteck, dessen Ecken auf ganzen Gerätepixeln liegen und dessen Kanten achsenparallel sind,
// deckt jedes Pixel seiner Grenzen genau zu 1 und jedes andere zu 0, in beiden Füllregeln: seine
// Maske wäre 255 innen und 0 aussen. Mit 255 multipliziert jede Maskenstelle exakt (255 / 255 ist
// 1), also genügt es, die Grenzen zu verengen; die Maske des Stapels darunter gilt weiter. Eine
// leere Beschneidung lässt leere Grenzen, unter denen nichts mehr malt.
void Rasterisierer::Beschneide(const PathGeometry* geometrie) {
  PixelRechteck b;
  const bool flach = geometrie && Abflacher::Flache(*geometrie, matrix_, fuell_) && Grenzen(fuell_, b);
  if (!immerMaske_ && (!flach || GanzesPixelrechteck(fuell_))) {
    grenze_ = flach ? PixelRechteck::Schnitt(b, grenze_) : PixelRechteck{};
    return;
  }
  Maske neu = HoleMaske(std::size_t(maskenRechteck_.Breite) * std::size_t(maskenRechteck_.Hoehe));
  std::fill_n(neu->begin(), std::size_t(maskenRechteck_.Breite) * std::size_t(maskenRechteck_.Hoehe), 0);
  if (flach) {
    Fuelle(fuell_, geometrie->FillRule(), nullptr, neu.get(), nullptr);
    grenze_ = PixelRechteck::Schnitt(b, grenze_);
  } else {
    grenze_ = PixelRechteck{};
  }
  maske_ = std::move(neu);
}

bool Rasterisierer::Grenzen(const Konturen& k, PixelRechteck& aus) noexcept {
  const std::size_t n = k.Punktzahl();
  if (n == 0)
    return false;
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  float x0 = xs[0], x1 = xs[0], y0 = ys[0], y1 = ys[0];
  for (std::size_t i = 1; i < n; ++i) {
    x0 = std::min(x0, xs[i]), x1 = std::max(x1, xs[i]);
    y0 = std::min(y0, ys[i]), y1 = std::max(y1, ys[i]);
  }
  // Die Punkte sind auf ±10000000 begrenzt (Abflacher) oder wenig darüber (Strichumrisse): das passt
  // in 32 Bit.
  const double l = std::floor(x0), o = std::floor(y0);
  const double w = std::ceil(x1) - l, h = std::ceil(y1) - o;
  if (!(w >= 1) || !(h >= 1))
    return false;
  aus = PixelRechteck{std::int32_t(l), std::int32_t(o), std::int32_t(w), std::int32_t(h)};
  return true;
}

// Eine Figur aus vier Punkten auf ganzen Zahlen (ein fünfter darf den ersten wiederholen), abwechselnd
// senkrecht und waagerecht verbunden, mit Ausdehnung in beiden Richtungen.
bool Rasterisierer::GanzesPixelrechteck(const Konturen& k) noexcept {
  if (k.Liste().size() != 1)
    return false;
  const Konturen::Kontur& kontur = k.Liste()[0];
  const float* xs = k.Xs() + kontur.Start;
  const float* ys = k.Ys() + kontur.Start;
  if (kontur.Anzahl == 5) {
    if (xs[4] != xs[0] || ys[4] != ys[0])
      return false;
  } else if (kontur.Anzahl != 4) {
    return false;
  }
  for (int i = 0; i < 4; ++i)
    if (xs[i] != std::floor(xs[i]) || ys[i] != std::floor(ys[i]))
      return false;
  const bool senkrechtZuerst = xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
  const bool waagerechtZuerst = ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0];
  return (senkrechtZuerst || waagerechtZuerst) && xs[0] != xs[2] && ys[0] != ys[2];
}

// Die Pixelgrenzen der Konturen in der Fläche (rahmen) und innerhalb der Beschneidungsgrenzen (r);
// falsch, wenn in r nichts bleibt. Eine Füllung rechnet über ihren Rahmen und malt nur r: so hängt
// jede Deckung allein von der Figur und ihrer Lage im Gerät ab, nicht davon, welchen Ausschnitt ein
// Zeichne oder eine Beschneidung verlangt (ein neu gemalter Teil gleicht genau dem ganzen Bild).
bool Rasterisierer::Fuellrechteck(const Konturen& k, PixelRechteck& rahmen, PixelRechteck& r) const noexcept {
  PixelRechteck b;
  if (!Grenzen(k, b))
    return false;
  r = PixelRechteck::Schnitt(b, grenze_);
  if (r.IstLeer())
    return false;
  rahmen = PixelRechteck::Schnitt(b, geraet_);
  return true;
}

// Ob zwei Figuren einer rechtwinkligen Form einen Rand im selben Pixel haben: eine senkrechte Strecke
// abseits ganzer x oder eine waagerechte abseits ganzer y teilt die Pixel, über die sie läuft. Nur
// dort kann die Umlaufzahl in einem Pixel mehr als zwei benachbarte Werte annehmen; das rechnet der
// allgemeine Weg genau aus.
bool Rasterisierer::StossenImPixel(const Konturen& k) {
  std::vector<Spur>& spuren = spuren_;
  spuren.clear();
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  for (std::size_t n = 0; n < k.Liste().size(); ++n) {
    const auto& f = k.Liste()[n];
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1 == f.Anzahl ? 0 : i + 1);
      if (xs[p] == xs[q] && ys[p] != ys[q] && xs[p] != std::floor(xs[p]))
        spuren.push_back({n, std::floor(xs[p]), std::floor(xs[p]), std::floor(std::min(ys[p], ys[q])),
                          std::ceil(std::max(ys[p], ys[q])) - 1});
      else if (ys[p] == ys[q] && xs[p] != xs[q] && ys[p] != std::floor(ys[p]))
        spuren.push_back({n, std::floor(std::min(xs[p], xs[q])), std::ceil(std::max(xs[p], xs[q])) - 1,
                          std::floor(ys[p]), std::floor(ys[p])});
    }
  }
  for (std::size_t i = 0; i < spuren.size(); ++i)
    for (std::size_t j = i + 1; j < spuren.size(); ++j) {
      const Spur &a = spuren[i], &b = spuren[j];
      if (a.figur != b.figur && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1)
        return true;
    }
  return false;
}

void Rasterisierer::Fuelle(const Konturen& k, FillRule regel, const std::shared_ptr<Brush>* pinsel,
                           std::vector<std::uint8_t>* maske, const Matrix* malMatrix) {
  PixelRechteck rahmen, r;
  if (!Fuellrechteck(k, rahmen, r))
    return;
  if (!pinsel) {
    Fuelle(k, regel, rahmen, r, nullptr, maske);
    return;
  }
  Abtaster a;
  if (!Abtaster::Erzeuge(*pinsel, malMatrix ? *malMatrix : matrix_, a))
    return;
  if (!maske && !maske_ && FuelleGanzesRechteck(k, r, a))
    return;
  Fuelle(k, regel, rahmen, r, &a, maske);
}

// Ein achsenparalleles Rechteck auf ganzen Pixeln deckt jedes Pixel seiner Grenzen genau zu 1: in
// deckender Vollfarbe ist das Ergebnis der Flächensumme die Farbe selbst, ohne sie zu rechnen. Ein
// Verlauf mit einer Farbe je Zeile malt jede Zeile wie eine Vollfarbe, einer mit gleichen, deckenden
// Zeilen kopiert seine eine Zeile.
bool Rasterisierer::FuelleGanzesRechteck(const Konturen& k, const PixelRechteck& r, const Abtaster& a) {
  const bool voll = a.Typ() == Abtaster::Art::Voll;
  const bool einfarbig = !einfach_ && a.ZeileEinfarbig(), gleich = !einfach_ && a.ZeilenGleich();
  if (!(voll || einfarbig || gleich) || k.Liste().size() != 1 || k.Liste()[0].Anzahl != 4)
    return false;
  if (voll && a.Farbe(0, 0).a != 1)
    return false;
  const float* xs = k.Xs() + k.Liste()[0].Start;
  const float* ys = k.Ys() + k.Liste()[0].Start;
  for (int i = 0; i < 4; ++i)
    if (xs[i] != std::floor(xs[i]) || ys[i] != std::floor(ys[i]))
      return false;
  // Abwechselnd senkrechte und waagerechte Kanten mit Ausdehnung in beiden Richtungen.
  const bool senkrechtZuerst = xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0];
  const bool waagerechtZuerst = ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0];
  if (!(senkrechtZuerst || waagerechtZuerst) || xs[0] == xs[2] || ys[0] == ys[2])
    return false;
  const std::size_t n = std::size_t(r.Breite);
  if (gleich) {
    if (farben_.size() < n) {
      farben_.resize(n);
      farbworte_.resize(n);
    }
    a.Farben(r.X, r.Y, r.Breite, farben_.data(), farbworte_.data());
    for (std::size_t i = 0; i < n; ++i)
      if (farben_[i].a != 1)
        return false;
  }
  const std::uint32_t wort = voll ? Wort(a.Farbe(0, 0)) : 0;
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    if (wartend_ > 0)
      Materialisiere();
    PixelFlaeche& f = *ziel_.Flaeche;
    std::uint32_t* aus = f.Pixel().data() + std::size_t(y - ziel_.UrsprungY) * std::size_t(f.Breite()) +
                         std::size_t(r.X - ziel_.UrsprungX);
    if (voll) {
      pixel::FuelleWorte(aus, n, wort);
    } else if (gleich) {
      std::memcpy(aus, farbworte_.data(), n * sizeof(std::uint32_t));
    } else {
      const Abtaster::Rgba c = a.Farbe(r.X + 0.5, y + 0.5);
      if (c.a == 1)
        pixel::FuelleWorte(aus, n, Wort(c));
      else
        pixel::UeberLaufAnteil(aus, n, pixel::Vollfarbe(c.r, c.g, c.b, c.a), 1);
    }
  }
  return true;
}

// Die Kanten werden nach dem Band sortiert, in dem sie beginnen (Zählsortierung, innerhalb eines
// Bands nach Kantennummer): mehr braucht das Band nicht, denn es ordnet seine aktiven Kanten ohnehin
// nach Nummer. Waagerechte Kanten tragen nichts zur Summe bei, kommen aber hinein: der Akkumulator
// erkennt an ihnen, wo zwei Figuren in einem Pixel aneinanderstossen.
//
// Jede Figur trägt höchstens eine Kante je Punkt bei: alle Felder, die nach Kantennummer oder über
// reihenfolge_ gelesen werden, haben immer mindestens noetig Plätze. Nach einer sehr grossen Füllung
// schrumpfen sie wieder, aber nie unter das, was die laufende braucht.
void Rasterisierer::Kantenpuffer(std::size_t noetig) {
  std::size_t kap = kantenStart_.size();
  if (kap > kGrosseKanten && noetig < kKleinePunktzahl)
    kap = std::max(kKleineKanten, noetig);
  else if (kap < noetig)
    kap = std::max(2 * kap, noetig);
  if (kap != kantenStart_.size()) {
    for (auto* v : {&kantenStart_, &kantenEnde_, &reihenfolge_, &aktiv_, &kantenBand_, &gemischt_})
      *v = std::vector<std::int32_t>(kap);
    kantenMinY_ = std::vector<float>(kap);
    kantenMaxY_ = std::vector<float>(kap);
  }
}

void Rasterisierer::LegeKantenAn(const Konturen& k, const PixelRechteck& rahmen) {
  Kantenpuffer(k.Punktzahl());
  const std::int32_t baender = (rahmen.Hoehe + kBand - 1) / kBand;
  bandAnfang_.assign(std::size_t(baender) + 2, 0);
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  kanten_ = 0;
  for (const auto& f : k.Liste()) {
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1 == f.Anzahl ? 0 : i + 1);
      if (std::isnan(xs[p]) || std::isnan(ys[p]) || std::isnan(xs[q]) || std::isnan(ys[q]))
        continue;
      const float minY = std::min(ys[p], ys[q]);
      // Das erste Band, dessen Unterkante unter minY liegt; genau in double (float minus ganze Zahl
      // unter 2^24, durch eine Zweierpotenz), und ab dem zweiten Band ist Abschneiden floor.
      const double abstand = double(minY) - rahmen.Y;
      const double stelle = abstand < kBand ? 0 : abstand / kBand;
      const std::int32_t band = stelle >= baender ? baender : std::int32_t(stelle);
      kantenStart_[kanten_] = p;
      kantenEnde_[kanten_] = q;
      kantenMinY_[kanten_] = minY;
      kantenMaxY_[kanten_] = std::max(ys[p], ys[q]);
      kantenBand_[kanten_] = band;
      ++bandAnfang_[std::size_t(band) + 1];
      ++kanten_;
    }
  }
  for (std::size_t i = 1; i < bandAnfang_.size(); ++i)
    bandAnfang_[i] += bandAnfang_[i - 1];
  // bandAnfang_[b] zählt nun die Kanten vor Band b; beim Einsortieren wandert es ein Band weiter.
  for (std::size_t e = 0; e < kanten_; ++e)
    reihenfolge_[std::size_t(bandAnfang_[std::size_t(kantenBand_[e])]++)] = std::int32_t(e);
}

namespace {

// Für einen Ausschnitt ab der Zelle von: summiert die Beiträge links davon in ihrer Reihenfolge in
// summe und zählt die übrigen ab von; gibt den ersten übrigen zurück.
template <class Beitrag>
std::size_t Vorlauf(Beitrag* b, std::size_t n, std::int32_t von, float& summe) {
  std::size_t i = 0;
  while (i < n && b[i].zelle < von) {
    const std::int32_t c = b[i].zelle;
    float wert = 0;
    for (; i < n && b[i].zelle == c; ++i)
      wert += b[i].wert;
    summe += wert;
  }
  for (std::size_t j = i; j < n; ++j)
    b[j].zelle -= von;
  return i;
}

// Wie Akkumulator::Durchlaufe, aber über eine nach Zelle geordnete Liste von Beiträgen statt über das
// Zellenraster: gleiche Zellen werden in ihrer Reihenfolge addiert, dann laufend summiert, ab der
// Summe der Zellen links davon (Vorlauf).
template <class Beitrag, class Lauf, class Zelle>
void Durchlaufe(const Beitrag* b, std::size_t n, std::int32_t w, float summe, float f, FillRule regel,
                Lauf&& lauf, Zelle&& zelle) {
  std::int32_t x = 0;
  for (std::size_t i = 0; i < n && b[i].zelle < w;) {
    const std::int32_t c = b[i].zelle;
    if (c > x)
      lauf(x, c, f);
    float wert = 0;
    for (; i < n && b[i].zelle == c; ++i)
      wert += b[i].wert;
    summe += wert;
    f = Akkumulator::Deckungswert(summe, regel);
    zelle(c, f);
    x = c + 1;
  }
  if (x < w)
    lauf(x, w, f);
}

// Die Zeilen [voll0, voll1) des Bands, die alle n Kanten ganz überspannen: dort ist dy in Beitrag
// genau 1 (float(z + 1) − float(z)), jede Kante trägt also in jeder dieser Zeilen dasselbe bei.
template <class Kante>
void VolleZeilen(const Kante* e, std::size_t n, std::int32_t& voll0, std::int32_t& voll1) noexcept {
  voll0 = 0, voll1 = std::numeric_limits<std::int32_t>::max();
  for (std::size_t i = 0; i < n; ++i) {
    if (e[i].von >= e[i].bis) {
      voll1 = 0;
      return;
    }
    // y0 und y1 liegen in [0, Zeilen des Bands]: Abschneiden ist floor.
    const std::int32_t ab = std::int32_t(e[i].y0) + (float(std::int32_t(e[i].y0)) < e[i].y0);
    voll0 = std::max(voll0, ab);
    voll1 = std::min(voll1, std::int32_t(e[i].y1));
  }
}

// Die Bänder einer Füllung liegen ab der Oberkante ihres Rahmens: der Anfang dessen, in dem die erste
// Zeile des Ausschnitts liegt.
std::int32_t ErstesBand(const PixelRechteck& rahmen, const PixelRechteck& r) noexcept {
  return rahmen.Y + (r.Y - rahmen.Y) / Rasterisierer::kBand * Rasterisierer::kBand;
}

}  // namespace

// Die Pixel der Zeile y ab r.X im Ziel; die Ränder der nächsten Zeile werden schon angefordert (dort
// liest das Überblenden das Ziel).
std::uint32_t* Rasterisierer::Zielzeile(std::int32_t y, const PixelRechteck& r) noexcept {
  PixelFlaeche& flaeche = *ziel_.Flaeche;
  std::uint32_t* aus = flaeche.Pixel().data() +
                       std::size_t(y - ziel_.UrsprungY) * std::size_t(flaeche.Breite()) +
                       std::size_t(r.X - ziel_.UrsprungX);
  if (y + 1 < ziel_.UrsprungY + flaeche.Hoehe()) {
    const std::uint32_t* naechste = aus + flaeche.Breite();
    __builtin_prefetch(naechste, 1);
    __builtin_prefetch(naechste + r.Breite - 1, 1);
  }
  return aus;
}

// Eine Zeile einer Füllung in ihr Ziel: die Maske, wenn eine entsteht, sonst die Pixel.
template <class Durchlauf>
void Rasterisierer::Zeile(std::int32_t y, const PixelRechteck& r, const Abtaster* abtaster,
                          std::vector<std::uint8_t>* maske, Durchlauf&& durchlauf) {
  if (maske)
    SchreibeMaske(y, r.X, durchlauf, *maske);
  else
    MischeZeile(y, r.X, r.Breite, durchlauf, *abtaster);
}

// Ein einzelnes achsenparalleles Rechteck mit auseinanderliegenden Randzellen, das Häufigste: die
// vier Beiträge einer Zeile sind schon nach Zelle geordnet.
bool Rasterisierer::FuelleRechteck(const Konturen& k, FillRule regel, const PixelRechteck& rahmen,
                                   const PixelRechteck& r, const Abtaster* abtaster,
                                   std::vector<std::uint8_t>* maske) {
  if (k.Liste().size() != 1 || k.Liste()[0].Anzahl != 4)
    return false;
  const float* xs = k.Xs() + k.Liste()[0].Start;
  const float* ys = k.Ys() + k.Liste()[0].Start;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i]))
      return false;
  int a, b;  // die Anfangspunkte der beiden senkrechten Strecken
  if (xs[0] == xs[1] && ys[1] == ys[2] && xs[2] == xs[3] && ys[3] == ys[0])
    a = 0, b = 2;
  else if (ys[0] == ys[1] && xs[1] == xs[2] && ys[2] == ys[3] && xs[3] == xs[0])
    a = 1, b = 3;
  else
    return false;
  Senkrechte e[2];
  e[0].Setze(xs[a], ys[a], ys[a + 1], rahmen.X, rahmen.Breite);
  e[1].Setze(xs[b], ys[b], ys[(b + 1) % 4], rahmen.X, rahmen.Breite);
  if (e[1].zelle < e[0].zelle)
    std::swap(e[0], e[1]);
  if (e[0].zelle + 1 >= e[1].zelle)
    return false;
  const std::int32_t von = r.X - rahmen.X;
  // Ruft male(y, durchlauf) mit der Deckung der Zeile y aus ihren vier Beiträgen.
  const auto mitDeckung = [&](std::int32_t y, Zellbeitrag* beitraege, auto&& male) {
    if (von == 0) {
      male(y, [&](auto&& lauf, auto&& zelle) {
        Durchlaufe(beitraege, 4, r.Breite, 0.0f, 0.0f, regel, lauf, zelle);
      });
      return;
    }
    float summe = 0;
    const std::size_t i = Vorlauf(beitraege, 4, von, summe);
    const float f = Akkumulator::Deckungswert(summe, regel);
    male(y, [&](auto&& lauf, auto&& zelle) {
      Durchlaufe(beitraege + i, 4 - i, r.Breite, summe, f, regel, lauf, zelle);
    });
  };
#if defined(__SSE2__)
  if (abtaster && !maske && !maske_ && abtaster->Typ() == Abtaster::Art::Voll && !zeilenweise_) {
    // Vollfarbe ohne Maske: gleiche Beiträge geben gleiche Zeilen, der Plan gilt, bis sie sich ändern.
    if (wartend_ > 0)
      Materialisiere();
    Zeilenplan<8> plan;
    float vorige[4];
    bool gueltig = false;
    for (std::int32_t band = ErstesBand(rahmen, r); band < r.Unten(); band += kBand) {
      const std::int32_t zeilen = std::min(kBand, rahmen.Unten() - band);
      e[0].Band(band, zeilen);
      e[1].Band(band, zeilen);
      // Die Zeilen, die beide Kanten ganz überspannen: dort ist jeder Beitrag ±1 mal derselbe Anteil.
      std::int32_t voll0, voll1;
      VolleZeilen(e, 2, voll0, voll1);
      const std::int32_t z1 = std::min(zeilen, r.Unten() - band);
      for (std::int32_t z = std::max(r.Y - band, 0); z < z1;) {
        const std::int32_t bis = z >= voll0 && z < voll1 ? std::min(voll1, z1) : z + 1;
        Zellbeitrag beitraege[4] = {
            {e[0].zelle, 0}, {e[0].zelle + 1, 0}, {e[1].zelle, 0}, {e[1].zelle + 1, 0}};
        e[0].Beitrag(z, beitraege[0].wert, beitraege[1].wert);
        e[1].Beitrag(z, beitraege[2].wert, beitraege[3].wert);
        const float werte[4] = {beitraege[0].wert, beitraege[1].wert, beitraege[2].wert, beitraege[3].wert};
        if (!gueltig || std::memcmp(werte, vorige, sizeof werte) != 0) {
          mitDeckung(band + z, beitraege, [&](std::int32_t, auto&& durchlauf) {
            gueltig = plan.Baue(durchlauf, vollfarbe_, vollDeckend_, vollWort_, kMindestDeckung);
          });
          std::memcpy(vorige, werte, sizeof werte);
        }
        // Vier Zellen und drei Läufe: ein Plan reicht immer.
        for (; z < bis; ++z)
          plan.Male(Zielzeile(band + z, r));
      }
    }
    return true;
  }
#endif
  for (std::int32_t band = ErstesBand(rahmen, r); band < r.Unten(); band += kBand) {
    const std::int32_t zeilen = std::min(kBand, rahmen.Unten() - band);
    e[0].Band(band, zeilen);
    e[1].Band(band, zeilen);
    const std::int32_t z1 = std::min(zeilen, r.Unten() - band);
    for (std::int32_t z = std::max(r.Y - band, 0); z < z1; ++z) {
      Zellbeitrag beitraege[4] = {{e[0].zelle, 0}, {e[0].zelle + 1, 0}, {e[1].zelle, 0}, {e[1].zelle + 1, 0}};
      e[0].Beitrag(z, beitraege[0].wert, beitraege[1].wert);
      e[1].Beitrag(z, beitraege[2].wert, beitraege[3].wert);
      mitDeckung(band + z, beitraege,
                 [&](std::int32_t y, auto&& durchlauf) { Zeile(y, r, abtaster, maske, durchlauf); });
    }
  }
  return true;
}

// Rechtwinklige Figuren (jede Strecke senkrecht oder waagerecht: Rechtecke, Rahmen, Auswahlflächen)
// brauchen kein Zellenraster: waagerechte Strecken tragen nichts bei, jede senkrechte trifft in
// jeder Zeile zwei Zellen. Je Zeile werden diese Beiträge nach Zelle geordnet (bei gleicher Zelle in
// der Reihenfolge der Kanten, wie der Akkumulator sie addiert) und laufend summiert: dasselbe
// Ergebnis wie der allgemeine Weg. Falsch, wenn die Figur nicht rechtwinklig ist oder zu viele
// senkrechte Strecken hat; dann geht der allgemeine Weg.
bool Rasterisierer::FuelleRechtwinklig(const Konturen& k, FillRule regel, const PixelRechteck& rahmen,
                                       const PixelRechteck& r, const Abtaster* abtaster,
                                       std::vector<std::uint8_t>* maske) {
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  senkrechte_.clear();
  for (const auto& f : k.Liste()) {
    for (std::int32_t i = 0; i < f.Anzahl; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1 == f.Anzahl ? 0 : i + 1);
      if (!std::isfinite(xs[p]) || !std::isfinite(ys[p]) || !std::isfinite(xs[q]) || !std::isfinite(ys[q]))
        return false;
      if (ys[p] == ys[q])
        continue;
      if (xs[p] != xs[q] || senkrechte_.size() == kMaxSenkrechte)
        return false;
      senkrechte_.emplace_back().Setze(xs[p], ys[p], ys[q], rahmen.X, rahmen.Breite);
    }
  }
  if (&k != &strich_ && k.Liste().size() > 1 && StossenImPixel(k))
    return false;
  const std::int32_t von = r.X - rahmen.X;
  // Ruft male(durchlauf) mit der Deckung der Zeile z des Bands aus den Beiträgen ihrer Kanten.
  const auto mitDeckung = [&](std::int32_t z, auto&& male) {
    beitraege_.clear();
    for (const Senkrechte& e : senkrechte_) {
      if (z < e.von || z >= e.bis)
        continue;
      float links, rechts;
      e.Beitrag(z, links, rechts);
      beitraege_.push_back({e.zelle, links});
      beitraege_.push_back({e.zelle + 1, rechts});
    }
    // Wenige Einträge: Einfügen hält gleiche Zellen in der Reihenfolge der Kanten.
    for (std::size_t i = 1; i < beitraege_.size(); ++i)
      for (std::size_t j = i; j > 0 && beitraege_[j - 1].zelle > beitraege_[j].zelle; --j)
        std::swap(beitraege_[j - 1], beitraege_[j]);
    if (von == 0) {
      male([&](auto&& lauf, auto&& zelle) {
        Durchlaufe(beitraege_.data(), beitraege_.size(), r.Breite, 0.0f, 0.0f, regel, lauf, zelle);
      });
      return;
    }
    float summe = 0;
    const std::size_t i = Vorlauf(beitraege_.data(), beitraege_.size(), von, summe);
    const float f = Akkumulator::Deckungswert(summe, regel);
    male([&](auto&& lauf, auto&& zelle) {
      Durchlaufe(beitraege_.data() + i, beitraege_.size() - i, r.Breite, summe, f, regel, lauf, zelle);
    });
  };
#if defined(__SSE2__)
  if (abtaster && !maske && !maske_ && abtaster->Typ() == Abtaster::Art::Voll && !zeilenweise_) {
    // Vollfarbe ohne Maske: zwischen zwei Zeilen, an denen eine Kante beginnt, endet oder ganze Zeilen
    // zu überspannen beginnt oder aufhört, trägt jede Kante in jeder Zeile dasselbe bei (dy ist dort 0
    // oder genau 1): ein Plan für alle diese Zeilen.
    if (wartend_ > 0)
      Materialisiere();
    // Die Zellen jeder Kante bleiben in allen Zeilen dieselben: ihre Ordnung nach Zelle (bei gleicher
    // Zelle nach Kante, links vor rechts, wie das Einfügen sie hält) einmal je Füllung. Eine Zeile
    // nimmt daraus die Beiträge ihrer Kanten in dieser Ordnung.
    const std::int32_t teile = std::int32_t(2 * senkrechte_.size());
    const auto zelleVon = [&](std::int32_t t) { return senkrechte_[std::size_t(t >> 1)].zelle + (t & 1); };
    std::int32_t ordnung[2 * kMaxSenkrechte], zellen[2 * kMaxSenkrechte];
    for (std::int32_t t = 0; t < teile; ++t) {
      std::int32_t j = t;
      for (; j > 0 && zelleVon(ordnung[j - 1]) > zelleVon(t); --j)
        ordnung[j] = ordnung[j - 1];
      ordnung[j] = t;
    }
    for (std::int32_t k = 0; k < teile; ++k)
      zellen[k] = zelleVon(ordnung[k]);
    Zellbeitrag reihe[2 * kMaxSenkrechte];
    float werte[2 * kMaxSenkrechte];
    static_assert(kMaxSenkrechte <= 64, "die Kanten einer Zeile als Bits eines Worts");
    const auto mitGeordneterDeckung = [&](std::int32_t z, auto&& male) {
      std::uint64_t liegt = 0;  // Bit i: Kante i trägt in Zeile z bei
      for (std::size_t i = 0; i < senkrechte_.size(); ++i) {
        const Senkrechte& e = senkrechte_[i];
        e.Beitrag(z, werte[2 * i], werte[2 * i + 1]);
        liegt |= std::uint64_t(z >= e.von && z < e.bis) << i;
      }
      // Ohne Sprung: jeder Teil wird geschrieben, gezählt nur der einer Kante, die in z liegt.
      std::size_t n = 0;
      for (std::int32_t k = 0; k < teile; ++k) {
        const std::int32_t t = ordnung[k];
        reihe[n] = {zellen[k], werte[t]};
        n += std::size_t(liegt >> (t >> 1)) & 1;
      }
      if (von == 0) {
        male([&](auto&& lauf, auto&& zelle) {
          Durchlaufe(reihe, n, r.Breite, 0.0f, 0.0f, regel, lauf, zelle);
        });
        return;
      }
      float summe = 0;
      const std::size_t i = Vorlauf(reihe, n, von, summe);
      const float f = Akkumulator::Deckungswert(summe, regel);
      male([&](auto&& lauf, auto&& zelle) {
        Durchlaufe(reihe + i, n - i, r.Breite, summe, f, regel, lauf, zelle);
      });
    };
    Zeilenplan<4 * kMaxSenkrechte + 1> plan;
    static_assert(kBand < 64, "die Grenzen eines Bands als Bits eines Worts");
    for (std::int32_t band = ErstesBand(rahmen, r); band < r.Unten(); band += kBand) {
      const std::int32_t zeilen = std::min(kBand, rahmen.Unten() - band);
      // Die Grenzen liegen in [0, Zeilen des Bands]: je eine als Bit.
      std::uint64_t grenzen = 0;
      for (Senkrechte& e : senkrechte_) {
        e.Band(band, zeilen);
        if (e.von >= e.bis)
          continue;
        // y0 und y1 liegen in [0, Zeilen des Bands]: Abschneiden ist floor.
        const std::int32_t ganzAb = std::int32_t(e.y0) + (float(std::int32_t(e.y0)) < e.y0);
        for (const std::int32_t g : {e.von, ganzAb, std::int32_t(e.y1), e.bis})
          grenzen |= std::uint64_t{1} << g;
      }
      const std::int32_t z1 = std::min(zeilen, r.Unten() - band);
      grenzen |= std::uint64_t{1} << z1;
      for (std::int32_t z = std::max(r.Y - band, 0); z < z1;) {
        // Die erste Grenze über z (z1 ist immer eine).
        const std::int32_t bis = std::countr_zero(grenzen & (~std::uint64_t{0} << (z + 1)));
        bool gueltig = false;
        mitGeordneterDeckung(z, [&](auto&& durchlauf) {
          gueltig = plan.Baue(durchlauf, vollfarbe_, vollDeckend_, vollWort_, kMindestDeckung);
        });
        // Höchstens zwei Zellen je Kante und ein Lauf vor jeder Zelle und am Ende: ein Plan reicht.
        for (; gueltig && z < bis; ++z)
          plan.Male(Zielzeile(band + z, r));
        for (; z < bis; ++z)
          mitDeckung(z, [&](auto&& durchlauf) { Zeile(band + z, r, abtaster, maske, durchlauf); });
      }
    }
    return true;
  }
#endif
  for (std::int32_t band = ErstesBand(rahmen, r); band < r.Unten(); band += kBand) {
    const std::int32_t zeilen = std::min(kBand, rahmen.Unten() - band);
    for (Senkrechte& e : senkrechte_)
      e.Band(band, zeilen);
    const std::int32_t z1 = std::min(zeilen, r.Unten() - band);
    for (std::int32_t z = std::max(r.Y - band, 0); z < z1; ++z)
      mitDeckung(z, [&](auto&& durchlauf) { Zeile(band + z, r, abtaster, maske, durchlauf); });
  }
  return true;
}

void Rasterisierer::Fuelle(const Konturen& k, FillRule regel, const PixelRechteck& rahmen,
                           const PixelRechteck& r, const Abtaster* abtaster,
                           std::vector<std::uint8_t>* maske) {
  if (abtaster)
    BereiteVor(*abtaster);
  if (FuelleRechteck(k, regel, rahmen, r, abtaster, maske) ||
      FuelleRechtwinklig(k, regel, rahmen, r, abtaster, maske)) {
    Kantenpuffer(k.Punktzahl());  // wie nach jeder Füllung: nach sehr grossen wieder schrumpfen
    return;
  }
  // Die Teile eines Strichs stossen aneinander, statt sich zu überlagern: dort reicht die laufende
  // Summe.
  const std::int32_t von = r.X - rahmen.X, bis = von + r.Breite;
  Baender(k, &k != &strich_, rahmen, r, [&](std::int32_t y, std::int32_t z) {
    Zeile(y, r, abtaster, maske,
          [&](auto&& lauf, auto&& zelle) { akku_.Durchlaufe(z, regel, von, bis, lauf, zelle); });
  });
}

// Der allgemeine Weg einer Füllung: legt die Kanten an, füllt Band für Band den Akkumulator mit den
// Kanten, die in das Band reichen, und ruft für jede Zeile y von r zeile(y, z) (z die Zeile im Band).
template <class ZeileFn>
void Rasterisierer::Baender(const Konturen& k, bool genau, const PixelRechteck& rahmen,
                            const PixelRechteck& r, ZeileFn&& zeile) {
  LegeKantenAn(k, rahmen);
  akku_.SetzeGenau(genau);
  const float* xs = k.Xs();
  const float* ys = k.Ys();
  const std::int32_t erstes = ErstesBand(rahmen, r), vorher = (erstes - rahmen.Y) / kBand;
  std::size_t naechste = 0, aktiv = 0;
  if (vorher > 0) {
    // Beginnt der Ausschnitt tiefer, gleich dort: aktiv sind, nach Nummer, die Kanten früherer Bänder,
    // die in dieses reichen, wie nach den Bändern darüber.
    const float oben = float(erstes);
    for (std::size_t e = 0; e < kanten_; ++e)
      if (kantenBand_[e] < vorher && kantenMaxY_[e] > oben)
        aktiv_[aktiv++] = std::int32_t(e);
    naechste = std::size_t(bandAnfang_[std::size_t(vorher) - 1]);
  }
  for (std::int32_t band = erstes, nummer = vorher; band < r.Unten(); band += kBand, ++nummer) {
    const std::int32_t zeilen = std::min(kBand, rahmen.Unten() - band);
    const float oben = float(band);
    // Die bleibenden Kanten und die neuen sind je nach Nummer geordnet: zusammenführen statt sortieren.
    std::size_t bleibt = 0;
    for (std::size_t i = 0; i < aktiv; ++i)
      if (kantenMaxY_[std::size_t(aktiv_[i])] > oben)
        aktiv_[bleibt++] = aktiv_[i];
    const std::size_t neuAnfang = naechste;
    const std::size_t neuEnde = std::size_t(bandAnfang_[std::size_t(nummer)]);
    naechste = neuEnde;
    if (neuAnfang == neuEnde) {
      aktiv = bleibt;
    } else {
      std::size_t n = 0, i = 0;
      for (std::size_t j = neuAnfang; j < neuEnde; ++j) {
        const std::int32_t e = reihenfolge_[j];
        if (!(kantenMaxY_[std::size_t(e)] > oben))
          continue;
        while (i < bleibt && aktiv_[i] < e)
          gemischt_[n++] = aktiv_[i++];
        gemischt_[n++] = e;
      }
      while (i < bleibt)
        gemischt_[n++] = aktiv_[i++];
      std::swap(aktiv_, gemischt_);
      aktiv = n;
    }
    const std::int32_t z0 = std::max(r.Y - band, 0), z1 = std::min(zeilen, r.Unten() - band);
    akku_.Beginne(rahmen.Breite, zeilen, z0, z1);
    for (std::size_t i = 0; i < aktiv; ++i) {
      const std::size_t e = std::size_t(aktiv_[i]);
      const std::size_t p = std::size_t(kantenStart_[e]), q = std::size_t(kantenEnde_[e]);
      akku_.Kante(double(xs[p]) - rahmen.X, double(ys[p]) - band, double(xs[q]) - rahmen.X,
                  double(ys[q]) - band);
    }
    for (std::int32_t z = z0; z < z1; ++z)
      zeile(band + z, z);
  }
}

void Rasterisierer::BereiteVor(const Abtaster& abtaster) {
  farbzeileGueltig_ = false;
  if (abtaster.Typ() != Abtaster::Art::Voll)
    return;
  const Abtaster::Rgba c = abtaster.Farbe(0, 0);
  vollfarbe_ = pixel::Vollfarbe(c.r, c.g, c.b, c.a);
  // Deckende Farbe bei voller Deckung: das Überblenden ergibt genau die Farbe selbst.
  vollDeckend_ = c.a == 1;
  vollWort_ = Wort(c);
}

void Rasterisierer::Mische(std::int32_t y, std::int32_t x0, const float* deckung, std::int32_t n,
                           const Abtaster& abtaster) {
  BereiteVor(abtaster);
  MischeZeile(
      y, x0, n,
      [&](auto&&, auto&& zelle) {
        for (std::int32_t i = 0; i < n; ++i)
          zelle(i, deckung[i]);
      },
      abtaster);
}

// Wie Deckung und dann Mische oder SchreibeMaske, aber in Läufen: wo keine Kante eine Zelle berührt
// hat, ist die Deckung über das ganze Stück dieselbe. Ein Stück unter der Mindestdeckung wird
// übersprungen, ein voll gedecktes in deckender Vollfarbe ohne Maske gefüllt; das Ergebnis ist
// Pixel für Pixel das der einzelnen Schritte.
template <class Durchlauf>
void Rasterisierer::MischeZeile(std::int32_t y, std::int32_t x0, std::int32_t n, Durchlauf&& durchlauf,
                                const Abtaster& abtaster) {
  if (wartend_ > 0)
    Materialisiere();
  PixelFlaeche& flaeche = *ziel_.Flaeche;
  std::uint32_t* aus = flaeche.Pixel().data() +
                       std::size_t(y - ziel_.UrsprungY) * std::size_t(flaeche.Breite()) +
                       std::size_t(x0 - ziel_.UrsprungX);
  {
    // Die Ränder der nächsten Zeile schon anfordern: dort liest das Überblenden das Ziel.
    if (y + 1 < ziel_.UrsprungY + flaeche.Hoehe()) {
      const std::uint32_t* naechste = aus + flaeche.Breite();
      __builtin_prefetch(naechste, 1);
      __builtin_prefetch(naechste + n - 1, 1);
    }
  }
  const std::uint8_t* m =
      maske_ ? maske_->data() + std::size_t(y - maskenRechteck_.Y) * std::size_t(maskenRechteck_.Breite) +
                   std::size_t(x0 - maskenRechteck_.X)
             : nullptr;
  if (abtaster.Typ() == Abtaster::Art::Voll) {
    MischeEinfarbig(aus, m, durchlauf, vollfarbe_, vollDeckend_, vollWort_);
    return;
  }
  MischeAbgetastet(y, x0, n, aus, m, durchlauf, abtaster);
}

// Alles ausser Vollfarbe; eigens gerufen, damit der Weg der Vollfarbe klein und eingesetzt bleibt.
template <class Durchlauf>
void Rasterisierer::MischeAbgetastet(std::int32_t y, std::int32_t x0, std::int32_t n, std::uint32_t* aus,
                                     const std::uint8_t* m, Durchlauf&& durchlauf, const Abtaster& abtaster) {
  if (einfach_) {
    const auto einzeln = [&](std::int32_t i, float f) {
      if (m)
        f = float(m[i]) / 255 * f;
      if (f < kMindestDeckung)
        return;
      const Abtaster::Rgba c = abtaster.Farbe(x0 + i + 0.5, y + 0.5);
      Ueber(aus[i], c.r * f, c.g * f, c.b * f, c.a * f);
    };
    durchlauf(
        [&](std::int32_t von, std::int32_t bis, float f) {
          for (std::int32_t i = von; i < bis; ++i)
            einzeln(i, f);
        },
        einzeln);
    return;
  }
  if (abtaster.ZeileEinfarbig()) {
    const Abtaster::Rgba c = abtaster.Farbe(x0 + 0.5, y + 0.5);
    MischeEinfarbig(aus, m, durchlauf, pixel::Vollfarbe(c.r, c.g, c.b, c.a), c.a == 1, Wort(c));
    return;
  }
  // Die Farben werden je Lauf gerechnet, nur wo gemalt wird; wiederholt sich jede Zeile, einmal
  // je Füllung für die ganze Breite.
  if (farben_.size() < std::size_t(n)) {
    farben_.resize(std::size_t(n));
    farbworte_.resize(std::size_t(n));
  }
  Abtaster::Rgba* farben = farben_.data();
  std::uint32_t* worte = farbworte_.data();
  const bool gleich = abtaster.ZeilenGleich();
  if (gleich && !(farbzeileGueltig_ && farbzeileX_ == x0 && farbzeileN_ == n)) {
    abtaster.Farben(x0, y, n, farben, worte);
    farbzeileDeckend_ = true;
    for (std::int32_t i = 0; i < n; ++i)
      farbzeileDeckend_ = farbzeileDeckend_ && farben[i].a == 1;
    farbzeileGueltig_ = true, farbzeileX_ = x0, farbzeileN_ = n;
  }
  // Deckende Farbe bei voller Deckung ergibt beim Überblenden genau ihr Wort.
  const auto male = [&](std::int32_t i, const Abtaster::Rgba& c, std::uint32_t wort, float f) {
    if (f == 1 && c.a == 1)
      aus[i] = wort;
    else
      Ueber(aus[i], c.r * f, c.g * f, c.b * f, c.a * f);
  };
  const auto einzeln = [&](std::int32_t i, float f) {
    if (m)
      f = float(m[i]) / 255 * f;
    if (f < kMindestDeckung)
      return;
    if (gleich) {
      male(i, farben[i], worte[i], f);
    } else {
      const Abtaster::Rgba c = abtaster.Farbe(x0 + i + 0.5, y + 0.5);
      male(i, c, Wort(c), f);
    }
  };
  durchlauf(
      [&](std::int32_t von, std::int32_t bis, float f) {
        if (f < kMindestDeckung)
          return;
        if (!m && f == 1 && gleich && farbzeileDeckend_) {
          std::memcpy(aus + von, worte + von, std::size_t(bis - von) * sizeof(std::uint32_t));
          return;
        }
        if (!gleich)
          abtaster.Farben(x0 + von, y, bis - von, farben + von, worte + von);
        for (std::int32_t i = von; i < bis; ++i) {
          const float g = m ? float(m[i]) / 255 * f : f;
          if (!(g < kMindestDeckung))
            male(i, farben[i], worte[i], g);
        }
      },
      einzeln);
}

// Eine Farbe für die ganze Zeile (Vollfarbe oder ein Verlauf, der sich in ihr nicht ändert).
template <class Durchlauf>
void Rasterisierer::MischeEinfarbig(std::uint32_t* aus, const std::uint8_t* m, Durchlauf&& durchlauf,
                                    const pixel::Vollfarbe& c, bool deckend, std::uint32_t wort) {
  const auto einzeln = [&](std::int32_t i, float f) {
    if (m)
      f = float(m[i]) / 255 * f;
    if (f < kMindestDeckung)
      return;
    if (deckend && f == 1)
      aus[i] = wort;
    else
      pixel::UeberAnteil(aus[i], c, f);
  };
  durchlauf(
      [&](std::int32_t von, std::int32_t bis, float f) {
        if (f < kMindestDeckung)
          return;
        if (m) {
          for (std::int32_t i = von; i < bis; ++i)
            einzeln(i, f);
        } else if (deckend && f == 1) {
          pixel::FuelleWorte(aus + von, std::size_t(bis - von), wort);
        } else {
          pixel::UeberLaufAnteil(aus + von, std::size_t(bis - von), c, f);
        }
      },
      einzeln);
}

template <class Durchlauf>
void Rasterisierer::SchreibeMaske(std::int32_t y, std::int32_t x0, Durchlauf&& durchlauf,
                                  std::vector<std::uint8_t>& maske) {
  const std::size_t basis = std::size_t(y - maskenRechteck_.Y) * std::size_t(maskenRechteck_.Breite) +
                            std::size_t(x0 - maskenRechteck_.X);
  const std::uint8_t* vorher = maske_ ? maske_->data() + basis : nullptr;
  std::uint8_t* aus = maske.data() + basis;
  const auto einzeln = [&](std::int32_t i, float v) {
    if (vorher)
      v *= float(vorher[i]) / 255;
    aus[i] = std::uint8_t(int(v * 255 + 0.5f));
  };
  // Die neue Maske ist schon 0: ein Lauf ohne Deckung bleibt, wie er ist. Ohne Vorgängerin hat jedes
  // Byte eines Laufs denselben Wert.
  durchlauf(
      [&](std::int32_t von, std::int32_t bis, float v) {
        if (v == 0)
          return;
        if (!vorher && !geradeZeilen_) {
          std::memset(aus + von, std::uint8_t(int(v * 255 + 0.5f)), std::size_t(bis - von));
          return;
        }
        for (std::int32_t i = von; i < bis; ++i)
          einzeln(i, v);
      },
      einzeln);
}

void Rasterisierer::ZeichneGeometrie(const DrawingCommand& befehl) {
  const bool stift = befehl.Pen && befehl.Pen->Thickness() > 0;
  if ((!befehl.Brush && !stift) || !befehl.Geometry)
    return;
  // Ein Strich, dessen Deckung gemerkt ist, braucht weder Abflachen noch Umriss (ohne Füllung auch
  // die Konturen der Geometrie nicht).
  const bool merken = stift && !ohneStrichcache_;
  std::uint64_t pruefsumme = 0;
  const Strichcache::Eintrag* gemerkt = nullptr;
  if (merken && strichcache_) {
    pruefsumme = Strichcache::Pruefsumme(*befehl.Geometry, *befehl.Pen, matrix_);
    gemerkt = strichcache_->Finde(*befehl.Geometry, *befehl.Pen, matrix_, pruefsumme);
    if (gemerkt && !befehl.Brush && MaleGemerkt(*gemerkt, befehl.Pen->Brush()))
      return;
  }
  if (!Abflacher::Flache(*befehl.Geometry, matrix_, fuell_))
    return;
  if (befehl.Brush)
    Fuelle(fuell_, befehl.Geometry->FillRule(), &befehl.Brush, nullptr, &matrix_);
  if (!stift)
    return;
  if (gemerkt && befehl.Brush && MaleGemerkt(*gemerkt, befehl.Pen->Brush()))
    return;
  zieher_.Erzeuge(fuell_, *befehl.Pen, strich_,
                  std::sqrt(std::fabs(matrix_.Determinant())) * befehl.Pen->Thickness());
  if (merken && !gemerkt && NimmStrichAuf(*befehl.Geometry, *befehl.Pen, pruefsumme))
    return;
  Fuelle(strich_, FillRule::Nonzero, &befehl.Pen->Brush(), nullptr, &matrix_);
}

// Kommt der Umriss in strich_ zum zweiten Mal und geht er den allgemeinen Weg (eine schräge Strecke:
// weder einzelnes Rechteck noch rechtwinklige Figur), wird seine Deckung über den ganzen Rahmen
// aufgenommen und von dort gemalt; sonst falsch, und er wird wie immer gefüllt.
bool Rasterisierer::NimmStrichAuf(const PathGeometry& geometrie, const Pen& stift,
                                  std::uint64_t& pruefsumme) {
  PixelRechteck b;
  if (!Grenzen(strich_, b))
    return false;
  const PixelRechteck rahmen = PixelRechteck::Schnitt(b, geraet_);
  if (rahmen.IstLeer() || PixelRechteck::Schnitt(b, grenze_).IstLeer() ||
      std::int64_t{rahmen.Breite} * rahmen.Hoehe > Strichcache::kMaxRahmenpixel)
    return false;
  const float* xs = strich_.Xs();
  const float* ys = strich_.Ys();
  bool schraeg = false;
  for (const auto& f : strich_.Liste())
    for (std::int32_t i = 0; i < f.Anzahl && !schraeg; ++i) {
      const std::int32_t p = f.Start + i, q = f.Start + (i + 1 == f.Anzahl ? 0 : i + 1);
      if (!std::isfinite(xs[p]) || !std::isfinite(ys[p]) || !std::isfinite(xs[q]) || !std::isfinite(ys[q]))
        return false;
      schraeg = xs[p] != xs[q] && ys[p] != ys[q];
    }
  if (!schraeg)
    return false;
  if (!strichcache_) {
    strichcache_ = std::make_unique<Strichcache>();
    pruefsumme = Strichcache::Pruefsumme(geometrie, stift, matrix_);
  }
  if (!strichcache_->ZweitesMal(pruefsumme))
    return false;
  Strichcache::Eintrag& e = strichcache_->Neu(geometrie, stift, matrix_, pruefsumme);
  e.grenzen = b;
  e.rahmen = rahmen;
  try {
    e.zeilen.assign(std::size_t(rahmen.Hoehe) + 1, 0);
    NimmDeckungAuf(rahmen, e);
  } catch (...) {
    strichcache_->Verwirf(e);
    throw;
  }
  strichcache_->Fertig(e);
  return MaleGemerkt(e, stift.Brush());
}

// Die Deckung des Umrisses in strich_ über den ganzen Rahmen, Zeile für Zeile, wie Durchlaufe sie
// meldet.
void Rasterisierer::NimmDeckungAuf(const PixelRechteck& rahmen, Strichcache::Eintrag& e) {
  Baender(strich_, false, rahmen, rahmen, [&](std::int32_t y, std::int32_t z) {
    akku_.Durchlaufe(
        z, FillRule::Nonzero,
        [&](std::int32_t x0, std::int32_t x1, float f) {
          e.stuecke.push_back({x0, x1 - x0, f});
        },
        [&](std::int32_t x, float f) {
          e.stuecke.push_back({x, 0, f});
        });
    e.zeilen[std::size_t(y - rahmen.Y) + 1] = std::uint32_t(e.stuecke.size());
  });
}

// Malt einen gemerkten Strich wie Fuelle seinen Umriss: derselbe Ausschnitt, derselbe Abtaster, und
// je Zeile dieselben Läufe und Zellen, wie sie der Akkumulator für den Ausschnitt meldete. Falsch,
// wenn der Rahmen hier ein anderer wäre (ein Strich über den Rand einer Fläche anderer Grösse).
bool Rasterisierer::MaleGemerkt(const Strichcache::Eintrag& e, const std::shared_ptr<Brush>& pinsel) {
  if (!(PixelRechteck::Schnitt(e.grenzen, geraet_) == e.rahmen))
    return false;
  const PixelRechteck r = PixelRechteck::Schnitt(e.grenzen, grenze_);
  if (r.IstLeer())
    return true;
  Abtaster a;
  if (!Abtaster::Erzeuge(pinsel, matrix_, a))
    return true;
  BereiteVor(a);
  const std::int32_t von = r.X - e.rahmen.X, bis = von + r.Breite;
  const Strichcache::Stueck* stuecke = e.stuecke.data();
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    const std::size_t z = std::size_t(y - e.rahmen.Y);
    const Strichcache::Stueck* s = stuecke + e.zeilen[z];
    const Strichcache::Stueck* ende = stuecke + e.zeilen[z + 1];
    Zeile(y, r, &a, nullptr, [&](auto&& lauf, auto&& zelle) {
      for (; s < ende && s->x < bis; ++s) {
        if (s->laenge == 0) {
          if (s->x >= von)
            zelle(s->x - von, s->deckung);
          continue;
        }
        const std::int32_t x0 = std::max(s->x, von), x1 = std::min(s->x + s->laenge, bis);
        if (x0 < x1)
          lauf(x0 - von, x1 - von, s->deckung);
      }
    });
  }
  return true;
}

void Rasterisierer::ZeichneGlyphen(const GlyphRun& lauf, const std::shared_ptr<Brush>& pinsel) {
  const auto& schrift = lauf.Typeface();
  if (!schrift)
    return;
  const bool ohne = schrift == GlyphRun::OhneUmrisse();
  const std::int32_t einheiten = ohne ? 1000 : schrift->UnitsPerEm();
  if (einheiten < 1)
    return;
  const bool cachePfad = cache_ && matrix_.M12 == 0 && matrix_.M21 == 0;
  // Jeder Lauf hat seine Farbe: die gemerkten Überblendungen gelten nur in ihm.
  if (++glyphenlauf_ == 0) {
    ueberblendet_.fill(Ueberblendet{});
    glyphenlauf_ = 1;
  }
  Abtaster abtaster;
  if (cachePfad && !Abtaster::Erzeuge(pinsel, matrix_, abtaster))
    return;
  const double pixelJeEm = lauf.EmSize() * std::sqrt(std::fabs(matrix_.Determinant()));
  const double s = lauf.EmSize() / einheiten;
  const auto ids = lauf.GlyphIds();
  const auto stellen = lauf.Positions();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const Matrix g =
        Matrix{s, 0, 0, -s, lauf.OriginX() + stellen[i].X, lauf.OriginY() + stellen[i].Y} * matrix_;
    const std::uint32_t glyphe = ids[i];
    if (!ohne && schrift->TryGetFarbebenen(glyphe, farbebenen_)) {
      ZeichneFarbig(g, pinsel);
      continue;
    }
    Farbbild bild;
    if (!ohne && schrift->TryGetFarbbild(glyphe, bild, pixelJeEm) && bild.Bild) {
      ZeichneFarbbild(bild, g);
      continue;
    }
    if (cachePfad && ZeichneMaske(schrift, glyphe, g, abtaster))
      continue;
    std::shared_ptr<PathGeometry> umriss;
    if (ohne || !schrift->TryGetGlyphOutline(glyphe, umriss) || !umriss)
      continue;
    if (Abflacher::Flache(*umriss, g, fuell_))
      Fuelle(fuell_, FillRule::Nonzero, &pinsel, nullptr, &matrix_);
  }
}

void Rasterisierer::ZeichneFarbig(const Matrix& g, const std::shared_ptr<Brush>& pinsel) {
  for (const Farbebene& ebene : farbebenen_) {
    if (!ebene.Umriss)
      continue;
    const Matrix l = ebene.Transform * g;
    if (!Abflacher::Flache(*ebene.Umriss, l, fuell_))
      continue;
    if (ebene.Pinsel)
      Fuelle(fuell_, FillRule::Nonzero, &ebene.Pinsel, nullptr, &l);
    else
      Fuelle(fuell_, FillRule::Nonzero, &pinsel, nullptr, &matrix_);
  }
}

void Rasterisierer::ZeichneFarbbild(const Farbbild& bild, const Matrix& g) {
  const Rect& lage = bild.Lage;
  fuell_.Leere();
  const Point ecken[4] = {g.Transform(lage.X, lage.Y), g.Transform(lage.X + lage.Width, lage.Y),
                          g.Transform(lage.X + lage.Width, lage.Y + lage.Height),
                          g.Transform(lage.X, lage.Y + lage.Height)};
  for (const Point& p : ecken) {
    if (std::isnan(p.X) || std::isnan(p.Y))
      return;
    Abflacher::Fuege(fuell_, p.X, p.Y);
  }
  fuell_.BeendeKontur(0, true);
  PixelRechteck rahmen, r;
  if (!Fuellrechteck(fuell_, rahmen, r))
    return;
  const Matrix m = Matrix{lage.Width / bild.Bild->PixelWidth(),    0,      0,
                          -lage.Height / bild.Bild->PixelHeight(), lage.X, lage.Y + lage.Height} *
                   g;
  Abtaster a;
  if (!Abtaster::ErzeugeBild(bild.Bild, m, BitmapScalingMode::HighQuality, a))
    return;
  Fuelle(fuell_, FillRule::Nonzero, rahmen, r, &a, nullptr);
}

bool Rasterisierer::ZeichneMaske(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe,
                                 const Matrix& g, const Abtaster& abtaster) {
  if (!(std::fabs(g.OffsetX) <= kMaxGlyphenstelle) || !(std::fabs(g.OffsetY) <= kMaxGlyphenstelle))
    return false;
  const double q = std::floor(g.OffsetX * 4 + 0.5);
  const double px = std::floor(q * 0.25);
  const std::int32_t stufe = std::int32_t(q - 4 * px);
  // Eine Maske hängt nur an ihrem Schlüssel: was in diesem Zeichne schon geholt wurde, ist dieselbe.
  // Die gerade Form fragt jedes Mal den Cache.
  std::shared_ptr<const GlyphMaske> gehalten;
  const GlyphMaske* maske;
  if (geradeZeilen_) {
    gehalten = cache_->Hole(schrift, glyphe, stufe, g.M11, g.M22);
    maske = gehalten.get();
  } else {
    Vorgeholt& v = vorgeholt_[(std::size_t(glyphe) * 4 + std::size_t(stufe)) % kVorgeholt];
    if (v.Schrift != schrift.get() || v.Glyphe != glyphe || v.Stufe != stufe || !(v.Sx == g.M11) ||
        !(v.Sy == g.M22)) {
      v = {cache_->Hole(schrift, glyphe, stufe, g.M11, g.M22), schrift.get(), glyphe, stufe, g.M11, g.M22};
      vorgeholtBelegt_ = true;
    }
    maske = v.Maske.get();
  }
  if (!maske)
    return false;
  if (maske->Breite == 0)
    return true;
  const std::int32_t py = std::int32_t(std::floor(g.OffsetY + 0.5));
  const PixelRechteck lage{std::int32_t(px) + maske->X, py + maske->Y, maske->Breite, maske->Hoehe};
  const PixelRechteck r = PixelRechteck::Schnitt(lage, grenze_);
  if (r.IstLeer())
    return true;
  constexpr float kJeByte = 1.0f / 255;
  if (geradeZeilen_) {
    if (zeile_.size() < std::size_t(r.Breite))
      zeile_.resize(std::size_t(r.Breite));
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
      const std::uint8_t* bytes = maske->Pixel.data() + std::size_t(y - lage.Y) * std::size_t(maske->Breite) +
                                  std::size_t(r.X - lage.X);
      for (std::int32_t i = 0; i < r.Breite; ++i)
        zeile_[std::size_t(i)] = float(bytes[i]) * kJeByte;
      Mische(y, r.X, zeile_.data(), r.Breite, abtaster);
    }
    return true;
  }
  // Die Vollfarbe hängt nur am Abtaster: einmal je Glyphe statt je Zeile. Ein leeres Byte gäbe die
  // Deckung 0, unter der Mindestdeckung, und malte nichts: es wird gar nicht erst gemeldet.
  if (abtaster.Typ() == Abtaster::Art::Voll) {
    BereiteVor(abtaster);
    // Vollfarbe: das Überblenden hängt nur am Byte und am Zielwort (die Farbe ist die des Laufs).
    // Text auf einfarbigem Grund trifft dieselben Paare immer wieder; das letzte Ergebnis je Byte wird
    // gemerkt. Unter einer Beschneidungsmaske gilt das, wo sie voll deckt (255 / 255 ist genau 1).
    if (wartend_ > 0)
      Materialisiere();
    for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
      const std::uint8_t* bytes = maske->Pixel.data() + std::size_t(y - lage.Y) * std::size_t(maske->Breite) +
                                  std::size_t(r.X - lage.X);
      const std::uint8_t* m =
          maske_ ? maske_->data() + std::size_t(y - maskenRechteck_.Y) * std::size_t(maskenRechteck_.Breite) +
                       std::size_t(r.X - maskenRechteck_.X)
                 : nullptr;
      std::uint32_t* aus = Zielzeile(y, r);
      for (std::int32_t i = 0; i < r.Breite; ++i) {
        const std::uint8_t b = bytes[i];
        if (b == 0)
          continue;
        float f = float(b) * kJeByte;
        const bool teils = m && m[i] != 255;
        if (teils) {
          f = float(m[i]) / 255 * f;
          if (f < kMindestDeckung)
            continue;
        }
        if (vollDeckend_ && f == 1) {
          aus[i] = vollWort_;
          continue;
        }
        if (teils) {
          pixel::UeberAnteil(aus[i], vollfarbe_, f);
          continue;
        }
        Ueberblendet& u = ueberblendet_[b];
        if (u.Lauf != glyphenlauf_ || u.Ziel != aus[i]) {
          u.Lauf = glyphenlauf_;
          u.Ziel = aus[i];
          pixel::UeberAnteil(aus[i], vollfarbe_, f);
          u.Ergebnis = aus[i];
        } else {
          aus[i] = u.Ergebnis;
        }
      }
    }
    return true;
  }
  for (std::int32_t y = r.Y; y < r.Unten(); ++y) {
    const std::uint8_t* bytes = maske->Pixel.data() + std::size_t(y - lage.Y) * std::size_t(maske->Breite) +
                                std::size_t(r.X - lage.X);
    BereiteVor(abtaster);
    MischeZeile(
        y, r.X, r.Breite,
        [&](auto&&, auto&& zelle) {
          for (std::int32_t i = 0; i < r.Breite; ++i)
            if (const std::uint8_t b = bytes[i])
              zelle(i, float(b) * kJeByte);
        },
        abtaster);
  }
  return true;
}

void Rasterisierer::ZeichneBild(const DrawingCommand& befehl) {
  const auto bild = std::dynamic_pointer_cast<const BitmapSource>(befehl.Image);
  if (!bild || !befehl.Geometry)
    return;
  if (!Abflacher::Flache(*befehl.Geometry, matrix_, fuell_))
    return;
  PixelRechteck rahmen, r;
  if (!Fuellrechteck(fuell_, rahmen, r))
    return;
  const Matrix m =
      Matrix::CreateScale(1.0 / bild->PixelWidth(), 1.0 / bild->PixelHeight()) * befehl.Transform * matrix_;
  Abtaster a;
  if (!Abtaster::ErzeugeBild(bild, m, befehl.Scaling, a))
    return;
  Fuelle(fuell_, FillRule::Nonzero, rahmen, r, &a, nullptr);
}

std::shared_ptr<PixelFlaeche> Rasterisierer::HoleEbene(std::int32_t w, std::int32_t h) {
  std::size_t beste = ebenenPool_.size();
  for (std::size_t i = 0; i < ebenenPool_.size(); ++i) {
    const auto& f = *ebenenPool_[i];
    if (f.Breite() >= w && f.Hoehe() >= h &&
        (beste == ebenenPool_.size() || f.Pixel().size() < ebenenPool_[beste]->Pixel().size()))
      beste = i;
  }
  if (beste == ebenenPool_.size())
    return std::make_shared<PixelFlaeche>(w, h);
  auto f = std::move(ebenenPool_[beste]);
  ebenenPool_.erase(ebenenPool_.begin() + std::ptrdiff_t(beste));
  std::fill_n(f->Pixel().begin(), std::size_t(h) * std::size_t(f->Breite()), 0u);
  return f;
}

namespace {

// Nimmt ein Stück in einen Pool von höchstens `grenze` Stücken zurück; ist er voll, verdrängt es das
// kleinste, wenn es selbst größer ist.
template <class Stueck, class Groesse>
void LegeInPool(std::vector<Stueck>& pool, Stueck stueck, Groesse groesse, std::size_t grenze) {
  if (pool.size() < grenze) {
    pool.push_back(std::move(stueck));
    return;
  }
  std::size_t kleinste = 0;
  for (std::size_t i = 1; i < pool.size(); ++i)
    if (groesse(pool[i]) < groesse(pool[kleinste]))
      kleinste = i;
  if (groesse(pool[kleinste]) < groesse(stueck))
    pool[kleinste] = std::move(stueck);
}

}  // namespace

void Rasterisierer::GibEbeneFrei(std::shared_ptr<PixelFlaeche> f) {
  if (!f || std::int64_t(f->Pixel().size()) > kMaxPoolEbene)
    return;
  LegeInPool(
      ebenenPool_, std::move(f), [](const auto& e) { return e->Pixel().size(); }, kPoolGroesse);
}

Rasterisierer::Maske Rasterisierer::HoleMaske(std::size_t n) {
  std::size_t beste = maskenPool_.size();
  for (std::size_t i = 0; i < maskenPool_.size(); ++i)
    if (maskenPool_[i]->size() >= n &&
        (beste == maskenPool_.size() || maskenPool_[i]->size() < maskenPool_[beste]->size()))
      beste = i;
  if (beste == maskenPool_.size())
    return std::make_shared<std::vector<std::uint8_t>>(n);
  Maske m = std::move(maskenPool_[beste]);
  maskenPool_[beste] = std::move(maskenPool_.back());
  maskenPool_.pop_back();
  return m;
}

void Rasterisierer::GibMaskeFrei() {
  Maske m = std::move(maske_);
  maske_.reset();
  // Eine Beschneidung ohne eigene Maske teilt die ihres Vorgängers mit dessen Stapeleintrag: erst
  // der letzte Halter gibt sie zurück.
  if (!m || m.use_count() > 1 || m->size() > kMaxPoolMaske)
    return;
  LegeInPool(
      maskenPool_, std::move(m), [](const auto& e) { return e->size(); }, kPoolGroesse);
}

}  // namespace velmor::graphics
