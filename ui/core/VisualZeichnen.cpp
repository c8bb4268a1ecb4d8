// Der Zeichendurchlauf, der Zwischenspeicher der eigenen Zeichnung und der Treffertest von Visual.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "ui/core/Visual.h"

#include "base/Vorlaeufig.h"

#include "ui/core/TrefferBisZu.h"
#include "ui/core/Trefferrahmen.h"

namespace velmor::ui {

namespace {

using graphics::DrawingContext;
using graphics::DrawingList;
using graphics::Matrix;

// Je Thread: der Ersatzkontext für jede Aufnahme, die Nummer des Durchgangs und die Tiefe der
// geschachtelten Zeichne-Aufrufe.
thread_local std::unique_ptr<DrawingContext> freierKontext;
thread_local std::uint64_t durchgang = 0;
thread_local std::int32_t zeichentiefe = 0;
// Das Visual, bei dem der laufende Treffertest abkürzen darf (HitTestBisZu).
thread_local const Visual* trefferHalt = nullptr;
// Gesetzt im Teilbaum unter dem Halt.
thread_local bool trefferIrgendeiner = false;

// Nimmt so viele Pushes zurück, wie gezählt sind, auch wenn ein Fehler den Schritt verlässt.
struct Pops {
  DrawingContext& kontext;
  int anzahl = 0;
  ~Pops() {
    try {
      while (anzahl-- > 0)
        kontext.Pop();
    } catch (...) {
      // Ein Kontext ohne passende Pushes ist schon aus dem Takt; der ursprüngliche Fehler zählt.
    }
  }
};

// Gemeldet wird bei einer Änderung nur der Zeichenbereich. Was eine neue Aufnahme oder die von ihr
// ersetzte darüber hinaus bemalt (Glyphen über die Zeile hinaus, Kanten auf Bruchteilen von
// Pixeln), meldet sonst niemand: es kommt in den Schmutzbereich des nächsten Bilds, so weit der
// Rasterisierer es höchstens bemalt (Rand und Pixelrand eingerechnet), im eigenen Raum.
// Gibt die Zahl der Rechtecke in ueber zurück (0 bis 16): bei einer achsentreuen Abbildung nur die
// Streifen ausserhalb des Zeichenbereichs, sonst das Rechteck um beide Zeichnungen, je ohne den
// Bereich, der gerade gemalt wird.
int Ueberstand(const graphics::Zeichengrenzen& neu, const graphics::Zeichengrenzen& vorige,
               const Matrix& zuGeraet, const graphics::Rect& zeichenbereich,
               const graphics::Zeichengrenzen::Kasten& gemalt, std::array<graphics::Rect, 16>& ueber) {
  using graphics::Zeichengrenzen;
  Zeichengrenzen beide = neu;
  beide.Vereinige(vorige);
  if (beide.Leer || beide.Unbegrenzt)
    return 0;
  const Zeichengrenzen g = beide.Abgebildet(zuGeraet);
  if (g.Unbegrenzt)
    return 0;
  // Was in den Zeichenbereich fällt, malt das Fenster schon mit seinem Pixel Rand je Seite neu.
  const Zeichengrenzen::Kasten kern{g.Kern.X0 - g.Rand, g.Kern.Y0 - g.Rand, g.Kern.X1 + g.Rand,
                                    g.Kern.Y1 + g.Rand};
  const Zeichengrenzen::Kasten eigen = Zeichengrenzen::Kasten::Aus(zeichenbereich).Abgebildet(zuGeraet);
  if (kern.X0 >= eigen.X0 && kern.Y0 >= eigen.Y0 && kern.X1 <= eigen.X1 && kern.Y1 <= eigen.Y1)
    return 0;
  const double r = Zeichengrenzen::kPixelrand;
  const Zeichengrenzen::Kasten aussen{kern.X0 - r, kern.Y0 - r, kern.X1 + r, kern.Y1 + r};
  Matrix zurueck;
  if (!zuGeraet.TryInvert(zurueck))
    return 0;
  int n = 0;
  const auto trageTeil = [&](const Zeichengrenzen::Kasten& k) {
    if (!(k.X1 > k.X0) || !(k.Y1 > k.Y0))
      return true;
    const Zeichengrenzen::Kasten lokal = k.Abgebildet(zurueck);
    if (!lokal.Endlich())
      return false;
    ueber[static_cast<std::size_t>(n++)] =
        graphics::Rect{lokal.X0, lokal.Y0, lokal.X1 - lokal.X0, lokal.Y1 - lokal.Y0};
    return true;
  };
  // Was in den Bereich fällt, der gerade gemalt wird, steht nach diesem Bild schon richtig da: es
  // bleibt, was davon ausserhalb liegt (die Bänder darüber und darunter, dazwischen links und rechts).
  const auto trage = [&](const Zeichengrenzen::Kasten& k) {
    if (k.X1 <= gemalt.X0 || k.X0 >= gemalt.X1 || k.Y1 <= gemalt.Y0 || k.Y0 >= gemalt.Y1)
      return trageTeil(k);
    const double o = std::max(k.Y0, gemalt.Y0), u = std::min(k.Y1, gemalt.Y1);
    return trageTeil({k.X0, k.Y0, k.X1, o}) && trageTeil({k.X0, u, k.X1, k.Y1}) &&
           trageTeil({k.X0, o, std::min(k.X1, gemalt.X0), u}) &&
           trageTeil({std::max(k.X0, gemalt.X1), o, k.X1, u});
  };
  // Achsentreu deckt der Zeichenbereich im Gerät genau seinen Kasten: es bleiben die Streifen oben,
  // unten, links und rechts davon. Gedreht deckt er nur einen Teil seines Kastens.
  if (zuGeraet.M12 == 0 && zuGeraet.M21 == 0 && eigen.X1 > eigen.X0 && eigen.Y1 > eigen.Y0) {
    const double o = std::clamp(eigen.Y0, aussen.Y0, aussen.Y1),
                 u = std::clamp(eigen.Y1, aussen.Y0, aussen.Y1);
    const Zeichengrenzen::Kasten streifen[] = {
        {aussen.X0, aussen.Y0, aussen.X1, o},
        {aussen.X0, u, aussen.X1, aussen.Y1},
        {aussen.X0, o, std::min(eigen.X0, aussen.X1), u},
        {std::max(eigen.X1, aussen.X0), o, aussen.X1, u},
    };
    for (const Zeichengrenzen::Kasten& k : streifen)
      if (!trage(k))
        return 0;
    return n;
  }
  return trage(aussen) ? n : 0;
}

}  // namespace

void Visual::Zeichne(DrawingContext* ziel) {
  Durchgang(ziel, nullptr);
}

void Visual::Zeichne(DrawingContext* ziel, const graphics::PixelRechteck& bereich, double skalierung) {
  if (!std::isfinite(skalierung) || !(skalierung > 0)) {
    Durchgang(ziel, nullptr);
    return;
  }
  const Ausschnitt ausschnitt{graphics::Zeichengrenzen::Geraet(bereich),
                              Matrix::CreateScale(skalierung, skalierung)};
  Durchgang(ziel, &ausschnitt);
}

// Ein Zeichendurchgang von diesem Visual aus; geschachtelte Aufrufe zählen nicht als neuer.
void Visual::Durchgang(DrawingContext* ziel, const Ausschnitt* ausschnitt) {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (zeichentiefe++ == 0)
    ++durchgang;
  struct Tiefe {
    ~Tiefe() { --zeichentiefe; }
  } tiefe;
  ZeichneIn(*ziel, 0, false, ElternRechtsNachLinks(), ausschnitt);
}

void Visual::VerwirfTinte() noexcept {
  Visual* v = this;
  for (std::int32_t n = 0; v && n < kMaxTiefe; ++n) {
    // Ein Elter ist nie gültig, wenn ein Kind es nicht ist (für Tinte und Hülle je für sich): weiter
    // oben ist schon alles verworfen.
    if (!VerwirfTinteAn(*v))
      return;
    v = v->ElterAmOrt();
  }
}

void Visual::VerwirfTrefferbereich() noexcept {
  Visual* v = this;
  for (std::int32_t n = 0; v && n < kMaxTiefe; ++n) {
    ++v->trefferZaehler_;
    if (!v->trefferGueltig_)
      return;
    v->trefferGueltig_ = false;
    v = v->ElterAmOrt();
  }
}

// Die Schreibrichtung des Elters wird mitgegeben, damit nicht jedes Visual seinen Elter holt.
void Visual::ZeichneIn(DrawingContext& ziel, std::int32_t tiefe, bool spiegel, bool elternRnl,
                       const Ausschnitt* ausschnitt) {
  using graphics::Zeichengrenzen;
  const bool besitzer = AktuellerThread() == Besitzerthread();
  // Nur der Besitzer führt und nutzt die Tinte; ein fremder Leser nimmt alles auf.
  const bool buchen = ausschnitt && besitzer;
  const std::uint64_t zaehler = tinteZaehler_;
  const auto merke = [&](const Zeichengrenzen& g, bool rnl, bool gueltig) {
    tinte_ = g;
    tinteTiefe_ = tiefe;
    tinteSpiegel_ = spiegel;
    tinteElternRnl_ = elternRnl;
    tinteRnl_ = rnl;
    tinteGueltig_ = gueltig && zaehler == tinteZaehler_;
  };
  bool rnl = false;
  if (buchen) {
    rnl = DarstellungRechtsNachLinks();
    if (tinteGueltig_ && tinteTiefe_ == tiefe && tinteSpiegel_ == spiegel && tinteElternRnl_ == elternRnl &&
        tinteRnl_ == rnl && !tinte_.Abgebildet(ausschnitt->ZuGeraet).Trifft(ausschnitt->Bereich))
      return;
  }
  if (tiefe >= kMaxTiefe) {
    if (buchen)
      merke(Zeichengrenzen::Nichts(), rnl, true);
    return;
  }
  if (!buchen)
    rnl = DarstellungRechtsNachLinks();
  const bool gespiegelt = rnl != elternRnl;
  // Der Besitzer liest die Eigenschaften nur nach einer Änderung, ein fremder Leser jedes Mal.
  std::optional<Zeichenstand> fremd;
  if (besitzer) {
    if (!zeichenstand_.Gueltig || zeichenstand_.Zaehler != zaehler || zeichenstand_.Gespiegelt != gespiegelt)
      zeichenstand_ = LiesZeichenstand(gespiegelt);
  } else {
    fremd = LiesZeichenstand(gespiegelt);
  }
  const Zeichenstand& stand = besitzer ? zeichenstand_ : *fremd;
  if (!stand.Sichtbar) {
    if (buchen)
      merke(Zeichengrenzen::Nichts(), rnl, true);
    return;
  }
  const Matrix m = stand.ZuEltern;
  if (besitzer)
    warGespiegelt_ = gespiegelt;
  const bool eigenerSpiegel = spiegel != gespiegelt;

  Pops pops{ziel};
  if (!stand.Identitaet) {
    ziel.PushTransform(m);
    ++pops.anzahl;
  }
  if (stand.Deckkraft < 1) {
    ziel.PushOpacity(stand.Deckkraft);
    ++pops.anzahl;
  }
  const auto clip = stand.MitClip ? Clip() : nullptr;
  if (clip) {
    ziel.PushClip(clip);
    ++pops.anzahl;
  }
  const bool rahmen = stand.Rahmen;
  if (rahmen) {
    if (!rahmenbeschnitt_)
      rahmenbeschnitt_ = graphics::PathGeometry::Rectangle(0, 0, lage_.Width, lage_.Height);
    ziel.PushClip(rahmenbeschnitt_);
    ++pops.anzahl;
  }

  // Die Grenzen der Zeichnung, die gleich ersetzt wird, solange sie bekannt sind.
  const bool vorhanden = zeichnung_ && zeichnungGespiegelt_ == eigenerSpiegel;
  // Nur ob sie bekannt sind: bis zur neuen Bestimmung unten schreibt niemand zeichnungGrenzen_ (die
  // Aufnahme verwirft nur das Wissen). Eine Kopie hier legte bei jedem Besuch den Speicher an.
  const bool ersetzt = buchen && !vorhanden;
  const bool vorigeBekannt = ersetzt && zeichnungGrenzenBekannt_;
  // Die gültige Aufnahme wird ohne Kopie des Zeigers genommen; bis zu den Kindern ruft nichts
  // fremden Code, der sie verwerfen könnte.
  std::shared_ptr<DrawingList> neu;
  if (!vorhanden) {
    // Eine Aufnahme mitten im eigenen Durchgang verwirft die Tinte nicht: sie entsteht gerade neu.
    struct ImBau {
      bool& b;
      bool vorher;
      ~ImBau() { b = vorher; }
    } imBau{tinteImBau_, tinteImBau_};
    if (buchen)
      tinteImBau_ = true;
    neu = EigeneZeichnung(eigenerSpiegel);
  }
  const std::shared_ptr<DrawingList>& eigene = vorhanden ? zeichnung_ : neu;
  if (besitzer)
    gezeichnetImDurchgang_ = durchgang;
  // Erst hier, nicht bei jeder Aufnahme: das Zeichnen des ganzen Baums braucht sie nie.
  if (buchen && eigene == zeichnung_ && !zeichnungGrenzenBekannt_) {
    const Zeichengrenzen vorige = vorigeBekannt ? zeichnungGrenzen_ : Zeichengrenzen::Nichts();
    zeichnungGrenzen_ = Zeichengrenzen::VonListe(*eigene);
    zeichnungGrenzenBekannt_ = true;
    if (ersetzt) {
      std::array<graphics::Rect, 16> ueber;
      const int n = Ueberstand(zeichnungGrenzen_, vorige, m * ausschnitt->ZuGeraet, Zeichenbereich(),
                               ausschnitt->Bereich, ueber);
      for (int i = 0; i < n; ++i)
        MeldeFlaeche(LokalZuEltern(), ueber[static_cast<std::size_t>(i)]);
    }
  }
  // Auch in einem Teilbaum, der neu vermessen wird, kommt die eigene Zeichnung nur mit, wenn sie
  // den Bereich berühren kann.
  if (eigene->Count() > 0 &&
      (!buchen || eigene != zeichnung_ ||
       zeichnungGrenzen_.Abgebildet(m * ausschnitt->ZuGeraet).Trifft(ausschnitt->Bereich)))
    ziel.DrawDrawing(eigene);

  if (!buchen) {
    if (anzahl_ > 0) {
      Standgriff griff(*this);
      for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
        if (Visual* kind = griff.Kind(i))
          kind->ZeichneIn(ziel, tiefe + 1, eigenerSpiegel, rnl, ausschnitt);
    }
    return;
  }
  // Die Tinte samt Kindern; nur hier angelegt, das Zeichnen des ganzen Baums braucht sie nicht.
  Zeichengrenzen summe;
  bool gueltig = true;
  if (eigene->Count() > 0)
    summe = eigene == zeichnung_ ? zeichnungGrenzen_ : Zeichengrenzen::Alles();
  if (anzahl_ > 0) {
    Standgriff griff(*this);
    const Ausschnitt innen{ausschnitt->Bereich, m * ausschnitt->ZuGeraet};
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (Visual* kind = griff.Kind(i)) {
        kind->ZeichneIn(ziel, tiefe + 1, eigenerSpiegel, rnl, &innen);
        if (kind->tinteGueltig_)
          summe.Vereinige(kind->tinte_);
        else
          gueltig = false;
      }
  }
  // Eine wiederverwendbare Geometrie kann sich ändern, ohne dass die Tinte es erfährt.
  if (clip && !clip->Wiederverwendbar()) {
    if (clip->Points().empty())
      summe = Zeichengrenzen::Nichts();
    else
      summe.Beschneide(Zeichengrenzen::Kasten::Aus(clip->Bounds()));
  }
  if (rahmen)
    summe.Beschneide(Zeichengrenzen::Kasten::Aus(rahmenbeschnitt_->Bounds()));
  merke(summe.Abgebildet(m), rnl, gueltig);
}

Visual::Zeichenstand Visual::LiesZeichenstand(bool gespiegelt) const {
  Zeichenstand z;
  z.Zaehler = tinteZaehler_;
  z.Gespiegelt = gespiegelt;
  z.Gueltig = true;
  z.Deckkraft = Opacity();
  z.Sichtbar = Visibility() == ui::Visibility::Visible && z.Deckkraft > 0;
  if (!z.Sichtbar)
    return z;
  z.ZuEltern = ZuEltern(RenderTransform(), gespiegelt);
  z.Identitaet = z.ZuEltern.IsIdentity();
  z.MitClip = Clip() != nullptr;
  z.Rahmen = ClipToBounds();
  return z;
}

std::shared_ptr<DrawingList> Visual::EigeneZeichnung(bool gespiegelt) {
  if (zeichnung_ && zeichnungGespiegelt_ == gespiegelt)
    return zeichnung_;
  zeichnung_.reset();
  PruefeZugriff();
  if (!tinteImBau_)
    VerwirfTinte();
  else
    // Ein eigenes HitTestCore kann an dem hängen, was OnRender gleich neu bestimmt.
    VerwirfTrefferbereich();
  // Das eigene OnRender fragt nach sich selbst: die vorige Aufnahme statt einer Rekursion.
  if (imRender_)
    return letzteZeichnung_ ? letzteZeichnung_ : DrawingList::Empty();

  // Eine Liste, die in diesem Durchgang schon abgespielt wurde, wird nicht überschrieben: die
  // abgespielten Befehle zeigen noch auf ihre eigenen Geometrien.
  auto liste =
      vorigeZeichnung_ && vorigeImDurchgang_ != durchgang ? vorigeZeichnung_ : DrawingList::CreateReusable();
  auto kontext = std::move(freierKontext);
  if (!kontext)
    kontext = std::make_unique<DrawingContext>();
  kontext->Open(liste);
  kontext->SetzeGrundGespiegelt(gespiegelt);
  zeichnungGespiegelt_ = gespiegelt;
  imRender_ = true;
  try {
    OnRender(*kontext);
  } catch (...) {
    // Der Kontext bleibt mit offener Aufnahme und seinen Pushes zurück; er wird verworfen, damit
    // die nächste Aufnahme dieses Threads mit einem frischen beginnt.
    imRender_ = false;
    throw;
  }
  imRender_ = false;
  auto ergebnis = kontext->Close();  // wirft bei offenen Pushes; auch dann wird der Kontext verworfen
  freierKontext = std::move(kontext);

  vorigeZeichnung_ = std::move(letzteZeichnung_);
  vorigeImDurchgang_ = gezeichnetImDurchgang_;
  letzteZeichnung_ = ergebnis;
  gezeichnetImDurchgang_ = 0;
  zeichnungGrenzenBekannt_ = false;
  zeichnung_ = std::move(ergebnis);
  return zeichnung_;
}

// ---- Treffertest -------------------------------------------------------------------------------

namespace {

using Kasten = graphics::Zeichengrenzen::Kasten;

constexpr double kUnendlich = std::numeric_limits<double>::infinity();
constexpr Kasten kNirgends{kUnendlich, kUnendlich, -kUnendlich, -kUnendlich};
constexpr Kasten kUeberall{-kUnendlich, -kUnendlich, kUnendlich, kUnendlich};
// Bis zu dieser Kondition (Zeilensumme der Matrix mal der ihrer Umkehrung) deckt der Rand unten die
// Rundung der Umkehrabbildung mit weitem Abstand; darüber gilt die Hülle als überall.
constexpr double kMaxKondition = 1e4;
constexpr double kRandJeBetrag = 1e-9;

bool Leer(const Kasten& k) noexcept {
  return !(k.X0 <= k.X1 && k.Y0 <= k.Y1);
}

bool Enthaelt(const Kasten& k, double x, double y) noexcept {
  return k.X0 <= x && x <= k.X1 && k.Y0 <= y && y <= k.Y1;
}

Kasten Vereint(const Kasten& a, const Kasten& b) noexcept {
  if (Leer(a))
    return b;
  if (Leer(b))
    return a;
  return {std::min(a.X0, b.X0), std::min(a.Y0, b.Y0), std::max(a.X1, b.X1), std::max(a.Y1, b.Y1)};
}

// b ist ein geschlossener Kasten, in dem jeder Treffer liegen muss; mit NaN trifft nichts (so
// schreiben Rect::Contains und PathGeometry::Contains ihre Vergleiche).
Kasten Geschnitten(const Kasten& a, const Kasten& b) noexcept {
  if (std::isnan(b.X0) || std::isnan(b.Y0) || std::isnan(b.X1) || std::isnan(b.Y1))
    return kNirgends;
  return {std::max(a.X0, b.X0), std::max(a.Y0, b.Y0), std::min(a.X1, b.X1), std::min(a.Y1, b.Y1)};
}

// Der Trefferbereich als Kasten; NaN heisst überall.
Kasten AusBereich(const graphics::Rect& r) noexcept {
  const Kasten k = Kasten::Aus(r);
  if (std::isnan(k.X0) || std::isnan(k.Y0) || std::isnan(k.X1) || std::isnan(k.Y1))
    return kUeberall;
  return k;
}

double Zeilensumme(const Matrix& m) noexcept {
  return std::abs(m.M11) + std::abs(m.M12) + std::abs(m.M21) + std::abs(m.M22);
}

// Die Punkte p des Elters, deren umgekehrt abgebildeter Punkt (umkehr.Transform(p), wie der
// Treffertest ihn rechnet) in k liegt: die abgebildeten Ecken, geweitet um einen Rand, der die
// Rundung in der Umkehrung und in beiden Abbildungen deckt.
Kasten ImEltern(const Kasten& k, const Matrix& m, const Matrix& umkehr) noexcept {
  if (Leer(k))
    return kNirgends;
  const double a = Zeilensumme(m);
  if (!(a * Zeilensumme(umkehr) <= kMaxKondition) || !k.Endlich())
    return kUeberall;
  const Kasten g = k.Abgebildet(m);
  const double betrag =
      std::max(std::max(std::abs(k.X0), std::abs(k.X1)), std::max(std::abs(k.Y0), std::abs(k.Y1)));
  const double rand = kRandJeBetrag * (a * betrag + std::abs(m.OffsetX) + std::abs(m.OffsetY)) + 1e-300;
  if (!g.Endlich() || !std::isfinite(rand))
    return kUeberall;
  return {g.X0 - rand, g.Y0 - rand, g.X1 + rand, g.Y1 + rand};
}

}  // namespace

Ref<Visual> Visual::HitTest(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y))
    return nullptr;
  SignalArgs::Abschnitt abschnitt;
  const bool elternRnl = ElternRechtsNachLinks();
  // Die Kinder eines Visuals gehören seinem Besitzer (FuegeEin prüft beide): einmal gefragt.
  const bool huelle = AktuellerThread() == Besitzerthread();
  if (huelle) {
    Huelle(0, elternRnl);
    if (trefferGueltig_ && !Enthaelt(trefferHuelle_, x, y))
      return nullptr;
  }
  return Treffer(0, x, y, elternRnl, huelle);
}

// Bringt die Hülle dieses Visuals und seiner Kinder auf den Stand. Gültig wird sie nur, wenn jede
// der Kinder gilt und nichts sie unterwegs verworfen hat.
void Visual::Huelle(std::int32_t tiefe, bool elternRnl) {
  const bool rnl = DarstellungRechtsNachLinks();
  if (HuelleGilt(rnl, elternRnl))
    return;
  const std::uint64_t zaehler = trefferZaehler_;
  trefferRnl_ = rnl;
  trefferElternRnl_ = elternRnl;
  const Matrix m = ZuEltern(RenderTransform(), rnl != elternRnl);
  trefferUmkehrbar_ = m.TryInvert(trefferUmkehr_);
  trefferSichtbar_ = VisibilityRef() == ui::Visibility::Visible;
  const auto clip = Clip();
  trefferClip_ = clip != nullptr;
  trefferRahmen_ = ClipToBounds();
  bool gueltig = true;
  Kasten innen = kNirgends;
  if (trefferSichtbar_ && trefferUmkehrbar_) {
    innen = AusBereich(Trefferbereich());
    if (anzahl_ > 0 && tiefe + 1 >= kMaxTiefe) {
      // Die Kinder liegen tiefer, als ein Test von hier aus hinabgeht, von einer höheren Wurzel aus
      // aber nicht: unbekannt, und jedes Mal neu bestimmt.
      innen = kUeberall;
      gueltig = false;
    } else if (anzahl_ > 0) {
      Standgriff griff(*this);
      for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
        if (Visual* kind = griff.Kind(i)) {
          kind->Huelle(tiefe + 1, rnl);
          innen = Vereint(innen, kind->trefferHuelle_);
          gueltig = gueltig && kind->trefferGueltig_;
        }
    }
    // Eine wiederverwendbare Geometrie kann sich ändern, ohne dass die Hülle es erfährt.
    if (clip && !clip->Wiederverwendbar())
      innen = Geschnitten(innen, Kasten::Aus(clip->Bounds()));
    if (trefferRahmen_)
      innen = Geschnitten(innen, Kasten::Aus(graphics::Rect{0, 0, lage_.Width, lage_.Height}));
  }
  trefferHuelle_ = ImEltern(innen, m, trefferUmkehr_);
  trefferGueltig_ = gueltig && zaehler == trefferZaehler_;
}

Ref<Visual> Visual::Treffer(std::int32_t tiefe, double x, double y, bool elternRnl, bool huelle) {
  if (tiefe >= kMaxTiefe)
    return nullptr;
  const bool rnl = DarstellungRechtsNachLinks();
  graphics::Point p;
  if (huelle && HuelleGilt(rnl, elternRnl)) {
    // Sichtbarkeit, Abbildung, Clip und ClipToBounds stehen in der Hülle.
    if (!trefferSichtbar_ || !trefferUmkehrbar_ || !IsHitTestVisible())
      return nullptr;
    p = trefferUmkehr_.Transform(x, y);
    if (trefferClip_)
      if (const auto clip = Clip(); clip && !clip->Contains(p.X, p.Y))
        return nullptr;
    if (trefferRahmen_ && !graphics::Rect{0, 0, lage_.Width, lage_.Height}.Contains(p.X, p.Y))
      return nullptr;
  } else {
    if ((huelle ? VisibilityRef() : Visibility()) != ui::Visibility::Visible || !IsHitTestVisible())
      return nullptr;
    Matrix umkehr;
    if (!ZuEltern(RenderTransform(), rnl != elternRnl).TryInvert(umkehr))
      return nullptr;
    p = umkehr.Transform(x, y);
    if (const auto clip = Clip(); clip && !clip->Contains(p.X, p.Y))
      return nullptr;
    if (ClipToBounds() && !graphics::Rect{0, 0, lage_.Width, lage_.Height}.Contains(p.X, p.Y))
      return nullptr;
  }
  if (const auto* nurInnen = Trefferrahmen::Eingerichtet.load(std::memory_order_acquire);
      nurInnen && GetValue(nurInnen) && !graphics::Rect{0, 0, lage_.Width, lage_.Height}.Contains(p.X, p.Y))
    return nullptr;
  const auto selbst = [&] {
    try {
      return HitTestCore(p.X, p.Y);
    } catch (...) {
      // Behandelt: dieses Visual zählt als nicht getroffen, die Suche geht weiter.
      if (!SignalArgs::MeldeEinmal(std::current_exception()))
        throw;
      return false;
    }
  };
  // Beim Halt zählt nur, ob irgendetwas in seinem Teilbaum trifft, nicht was zuoberst liegt: jedes
  // Visual fragt dort erst sich selbst, dann seine Kinder, und der erste Treffer steht für den Halt.
  const bool halt = this == trefferHalt;
  const bool irgendeiner = halt || trefferIrgendeiner;
  if (irgendeiner && selbst())
    return std::static_pointer_cast<Visual>(shared_from_this());
  if (anzahl_ > 0) {
    std::optional<base::Vorlaeufig<bool>> modus;
    if (halt)
      modus.emplace(trefferIrgendeiner, true);
    Standgriff griff(*this);
    for (std::int32_t i = griff.Anzahl(); i-- > 0;)
      if (Visual* kind = griff.Kind(i)) {
        // Ein Kind, dessen Hülle den Punkt nicht enthält, trifft nicht.
        if (huelle && kind->trefferGueltig_ && kind->trefferElternRnl_ == rnl &&
            !Enthaelt(kind->trefferHuelle_, p.X, p.Y) &&
            kind->trefferRnl_ == kind->DarstellungRechtsNachLinks())
          continue;
        if (auto treffer = kind->Treffer(tiefe + 1, p.X, p.Y, rnl, huelle))
          return halt ? std::static_pointer_cast<Visual>(shared_from_this()) : treffer;
      }
  }
  if (irgendeiner || !selbst())
    return nullptr;
  return std::static_pointer_cast<Visual>(shared_from_this());
}

Ref<Visual> HitTestBisZu(Visual& wurzel, double x, double y, const Visual* halt) {
  const base::Vorlaeufig<const Visual*> mitHalt(trefferHalt, halt);
  const base::Vorlaeufig<bool> vonOben(trefferIrgendeiner, false);
  return wurzel.HitTest(x, y);
}

}  // namespace velmor::ui
