#include "ui/core/Visual.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/Meldesammler.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/Suchstand.h"
#include "ui/core/Vorabladen.h"

namespace velmor::ui {

bool geraderAnkerweg = false;
bool geraderPlatzierweg = false;
bool geraderVormerkweg = false;

namespace {

using graphics::Matrix;
using graphics::Rect;

const std::shared_ptr<std::vector<Ref<VelmorObject>>>& LeeresFeld() {
  static const auto leer = std::make_shared<std::vector<Ref<VelmorObject>>>();
  return leer;
}

double Begrenze01(double w) {
  return std::isnan(w) || w < 0 ? 0 : w > 1 ? 1 : w;
}

}  // namespace

const Typ& Visual::KlassenTyp() {
  static const Typ typ("Visual", &VelmorObject::KlassenTyp(), &Visual::Einrichten);
  return typ;
}

void Visual::Einrichten() {
  auto teilbaum = [](VelmorObject& o, const auto&, const auto&) { static_cast<Visual&>(o).MeldeTeilbaum(); };
  RenderTransformProperty = VelmorProperty<>::Register<Visual, Matrix>(
      "RenderTransform",
      PropertyMetadata<Matrix>{.DefaultValue = Matrix::Identity(),
                               .Changed = [](VelmorObject& o, const Matrix& alt, const Matrix&) {
                                 static_cast<Visual&>(o).TransformGeaendert(alt);
                               }});
  OpacityProperty = VelmorProperty<>::Register<Visual, double>(
      "Opacity", PropertyMetadata<double>{
                     .DefaultValue = 1.0, .Changed = teilbaum, .Coerce = [](VelmorObject&, const double& w) {
                       return Begrenze01(w);
                     }});
  ClipProperty = VelmorProperty<>::Register<Visual, Ref<graphics::PathGeometry>>(
      "Clip", PropertyMetadata<Ref<graphics::PathGeometry>>{.Changed = teilbaum});
  VisibilityProperty = VelmorProperty<>::Register<Visual, ui::Visibility>(
      "Visibility",
      PropertyMetadata<ui::Visibility>{
          .DefaultValue = ui::Visibility::Visible,
          .Changed =
              [](VelmorObject& o, const ui::Visibility& alt, const ui::Visibility& neu) {
                static_cast<Visual&>(o).sichtbarkeit_ = neu;
                static_cast<Visual&>(o).VerwirfTinte();
                static_cast<Visual&>(o).SichtbarkeitGeaendert(alt, neu);
              },
          .Validate = [](const ui::Visibility& w) { return static_cast<std::uint8_t>(w) < 3; }});
  IsHitTestVisibleProperty = VelmorProperty<>::Register<Visual, bool>(
      "IsHitTestVisible", PropertyMetadata<bool>{.DefaultValue = true});
  ClipToBoundsProperty =
      VelmorProperty<>::Register<Visual, bool>("ClipToBounds", PropertyMetadata<bool>{.Changed = teilbaum});
}

Visual::Visual() {
  SetzeFeld(LeeresFeld());
}

void Visual::PruefeFeld() const noexcept {
  assert(kinder_ && feld_ == kinder_->data() && anzahl_ >= 0 &&
         static_cast<std::size_t>(anzahl_) <= kinder_->size());
}

Visual::~Visual() {
  // Ein gemerkter Suchweg dieses Visuals gilt nicht für eines, das später an seiner Adresse entsteht.
  suchstand::Weiter();
  delete bildAngefordert_.load(std::memory_order_acquire);
}

// ---- Kinder ------------------------------------------------------------------------------------

void Visual::AddVisualChild(const Ref<Visual>& kind) {
  if (!kind)
    throw base::ArgumentNullFehler("kind");
  FuegeEin(anzahl_, kind);
}

void Visual::InsertVisualChild(std::int32_t index, const Ref<Visual>& kind) {
  if (!kind)
    throw base::ArgumentNullFehler("kind");
  if (index < 0 || index > anzahl_)
    throw base::ArgumentBereichFehler("Erlaubt ist 0 bis " + std::to_string(anzahl_) + ".", "index",
                                      std::to_string(index));
  FuegeEin(index, kind);
}

void Visual::Ersetze(std::size_t kapazitaet) {
  auto neu = std::make_shared<Kinderfeld>(kapazitaet);
  std::copy_n(kinder_->begin(), static_cast<std::size_t>(anzahl_), neu->begin());
  SetzeFeld(std::move(neu));
  offeneStaende_ = 0;
  standMarke_ = 0;
}

void Visual::FuegeEin(std::int32_t index, const Ref<Visual>& kind) {
  PruefeZugriff();
  kind->PruefeZugriff();
  if (kind->VisualParent())
    throw base::UngueltigeOperationFehler("Das Visual hat schon einen Elternteil; zuerst dort entfernen.");
  {
    Ref<Visual> halt;
    for (const Visual* p = this; p; p = halt.get()) {
      if (p == kind.get())
        throw base::UngueltigeOperationFehler(
            "Ein Visual kann nicht unter sich selbst oder einem Nachkommen hängen.");
      halt = p->eltern_.lock();
    }
  }
  // Ohne Besitzer kann der Elter keine schwachen Verweise ausgeben; das meldet die Vererbung unten.
  auto selbst = std::static_pointer_cast<Visual>(weak_from_this().lock());

  const std::size_t kapazitaet = kinder_->size();
  const bool voll = static_cast<std::size_t>(anzahl_) >= kapazitaet;
  if (voll || offeneStaende_ > 0)
    Ersetze(voll ? std::max<std::size_t>(4, 2 * static_cast<std::size_t>(anzahl_)) : kapazitaet);
  auto& feld = *kinder_;
  for (auto i = static_cast<std::size_t>(anzahl_); i > static_cast<std::size_t>(index); --i)
    feld[i] = std::move(feld[i - 1]);
  feld[static_cast<std::size_t>(index)] = kind;
  ++anzahl_;
  PruefeFeld();
  kind->eltern_ = selbst;
  kind->elternRoh_ = this;
  suchstand::Weiter();
  TrageAnkerEin(kind->ankerImTeilbaum_);
  // Die Tinte des Kinds galt im alten Elter; dieser bekommt ein Kind mehr.
  kind->tinteGueltig_ = false;
  kind->trefferGueltig_ = false;
  VerwirfTinte();

  std::exception_ptr spaeter;
  try {
    kind->SetzeVererbungsEltern(this);
  } catch (...) {
    if (kind->VererbungsEltern().get() == this) {
      // Der Elter ist übernommen, nur ein Rückruf scheiterte: das Kind bleibt.
      spaeter = std::current_exception();
    } else {
      // Ein Rückruf könnte die Kinder inzwischen umgestellt haben: die Stelle neu suchen.
      for (auto i = static_cast<std::size_t>(anzahl_); i-- > 0;) {
        if ((*kinder_)[i].get() != kind.get())
          continue;
        if (offeneStaende_ > 0)
          Ersetze(kinder_->size());
        auto& f = *kinder_;
        for (auto j = i; j + 1 < static_cast<std::size_t>(anzahl_); ++j)
          f[j] = std::move(f[j + 1]);
        --anzahl_;
        f[static_cast<std::size_t>(anzahl_)].reset();
        break;
      }
      PruefeFeld();
      kind->eltern_.reset();
      kind->elternRoh_ = nullptr;
      TrageAnkerEin(-kind->ankerImTeilbaum_);
      throw;
    }
  }
  kind->schmutz_ = {};
  kind->schmutzTeile_.reset();
  kind->MeldeTeilbaum();
  // Gleiche Lage im neuen Elter ist ein anderer Ort im Fenster.
  kind->AnkerVerschoben();
  if (spaeter)
    std::rethrow_exception(spaeter);
}

void Visual::RemoveVisualChild(const Ref<Visual>& kindRef) {
  if (!kindRef)
    throw base::ArgumentNullFehler("kind");
  PruefeZugriff();
  // Gehalten, bis alles gelaufen ist: der Aufrufer darf eine Stelle des Felds selbst übergeben.
  const Ref<Visual> kind = kindRef;
  if (kind->VisualParent().get() != this)
    throw base::UngueltigeOperationFehler("Das Visual ist kein Kind dieses Elternteils.");
  kind->MeldeTeilbaum();

  std::size_t stelle = 0;
  for (auto i = static_cast<std::size_t>(anzahl_); i-- > 0;)
    if ((*kinder_)[i].get() == kind.get()) {
      stelle = i;
      break;
    }
  const std::size_t kapazitaet = kinder_->size();
  const auto rest = static_cast<std::size_t>(anzahl_ - 1);
  if (kapazitaet > 16 && rest <= kapazitaet / 4)
    Ersetze(kapazitaet / 2);
  else if (offeneStaende_ > 0)
    Ersetze(kapazitaet);
  auto& feld = *kinder_;
  for (auto j = stelle; j + 1 < static_cast<std::size_t>(anzahl_); ++j)
    feld[j] = std::move(feld[j + 1]);
  --anzahl_;
  feld[static_cast<std::size_t>(anzahl_)].reset();
  PruefeFeld();
  kind->eltern_.reset();
  kind->elternRoh_ = nullptr;
  TrageAnkerEin(-kind->ankerImTeilbaum_);
  kind->tinteGueltig_ = false;
  kind->trefferGueltig_ = false;
  VerwirfTinte();

  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr erster;
  try {
    kind->SetzeVererbungsEltern(nullptr);
  } catch (...) {
    erster = std::current_exception();
  }
  if (!erster) {
    KindEntfernt(*kind);
    return;
  }
  try {
    KindEntfernt(*kind);
  } catch (...) {
    SignalArgs::MeldeEinmal(std::current_exception());
  }
  SignalArgs::MerkeUnbehandelt(erster);
  std::rethrow_exception(erster);
}

Ref<Visual> Visual::GetVisualChild(std::int32_t index) const {
  if (index < 0 || index >= anzahl_ || static_cast<std::size_t>(index) >= kinder_->size() ||
      !(*kinder_)[static_cast<std::size_t>(index)])
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return std::static_pointer_cast<Visual>((*kinder_)[static_cast<std::size_t>(index)]);
}

KinderStand Visual::NimmKinderStand() {
  PruefeFeld();
  KinderStand stand;
  stand.Besitzer = this;
  stand.Liste = kinder_;
  stand.Anzahl =
      std::max<std::int32_t>(0, static_cast<std::int32_t>(std::min<std::size_t>(
                                    static_cast<std::size_t>(std::max(anzahl_, 0)), kinder_->size())));
  if (AktuellerThread() == Besitzerthread() && offeneStaende_ < std::numeric_limits<std::int32_t>::max()) {
    ++offeneStaende_;
    stand.VorigeMarke = standMarke_;
    stand.Marke = ++standZaehler_;
    standMarke_ = stand.Marke;
  }
  return stand;
}

void Visual::LadeErbenVor() const noexcept {
  PruefeFeld();
  // Zahl und Feld stehen in einer Zeile dieses Objekts; der Zählblock der Liste bleibt ungelesen.
  const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(anzahl_, 0)), 3);
  for (std::size_t j = 0; j < n; ++j) {
    const auto* kind = static_cast<const Visual*>(feld_[j].get());
    if (!kind)
      continue;
    objekt_detail::VorabZweiZeilen(kind);
    // Dazu die Zeilen mit Zahl, Feld und Liste seiner Kinder, hinter dem Kopf: aus ihnen holt die
    // Runde dieses Objekts Feld und Kinderliste der Kinder voraus (UIElement::NimmVererbungsStand).
    objekt_detail::Vorab(&kind->anzahl_, 0);
    objekt_detail::Vorab(&kind->kinder_, sizeof(kind->kinder_) - 1);
  }
}

void Visual::GibVererbungsStand(const KinderStand& stand) {
  if (AktuellerThread() != Besitzerthread() || stand.Marke == 0)
    return;
  if (standMarke_ != stand.Marke || stand.Liste.get() != kinder_.get())
    return;
  standMarke_ = stand.VorigeMarke;
  if (offeneStaende_ > 0)
    --offeneStaende_;
}

// ---- Transformationen ---------------------------------------------------------------------------

bool Visual::ElternRechtsNachLinks() const {
  if (AktuellerThread() == Besitzerthread()) {
    const Visual* eltern = ElterAmOrt();
    return eltern && eltern->DarstellungRechtsNachLinks();
  }
  const auto eltern = VisualParent();
  return eltern ? eltern->DarstellungRechtsNachLinks() : false;
}

bool Visual::Gespiegelt() const {
  return DarstellungRechtsNachLinks() != ElternRechtsNachLinks();
}

bool Visual::AufSchirmGespiegelt() const {
  bool ergebnis = false;
  if (AktuellerThread() == Besitzerthread()) {
    // Über die rohen Elternzeiger wie LokalZuWurzel, ohne je Schritt zu sperren; fremde Threads
    // halten jeden Elter, solange sie ihn fragen. Jeder der höchstens kMaxTiefe Schritte klappt um,
    // wo seine Richtung von der seines Elters abweicht: in der Kette hebt sich so jede Richtung auf
    // ausser der eigenen und der des Elters hinter dem letzten Schritt (keiner über der Wurzel).
    const Visual* v = this;
    for (std::int32_t n = 0; v && n < kMaxTiefe; ++n)
      v = v->ElterAmOrt();
    return DarstellungRechtsNachLinks() != (v && v->DarstellungRechtsNachLinks());
  }
  Ref<Visual> halt;
  std::int32_t n = 0;
  for (const Visual* v = this; v && n < kMaxTiefe; v = halt.get(), ++n) {
    ergebnis ^= v->Gespiegelt();
    halt = v->VisualParent();
  }
  return ergebnis;
}

Matrix Visual::ZuEltern(const Matrix& transform, bool gespiegelt) const {
  Matrix m = transform * Matrix::CreateTranslation(lage_.X, lage_.Y);
  if (gespiegelt)
    m = Matrix{-1, 0, 0, 1, lage_.Width, 0} * m;
  return m;
}

Matrix Visual::LokalZuEltern() const {
  if (AktuellerThread() == Besitzerthread())
    return GemerktZuEltern(Gespiegelt());
  return ZuEltern(RenderTransform());
}

const Matrix& Visual::GemerktZuEltern(bool gespiegelt) const {
  // Ein Standardwert je Klasse kann sich ohne Meldung ändern: dann jedes Mal gelesen.
  const bool merkbar = RenderTransformProperty->Ueberschreibungen().empty();
  if (!merkbar || !zuElternGueltig_ || zuElternGespiegelt_ != gespiegelt) {
    zuEltern_ = ZuEltern(RenderTransform(), gespiegelt);
    zuElternGespiegelt_ = gespiegelt;
    zuElternGueltig_ = merkbar;
  }
  return zuEltern_;
}

Matrix Visual::LokalZuWurzel() const {
  if (AktuellerThread() == Besitzerthread()) {
    // Auf dem Besitzerthread über die rohen Elternzeiger wie die Meldungen: der Weg ruft nichts, das
    // den Baum ändert, und jede Abbildung ist gemerkt. Die Richtung jedes Visuals wird einmal
    // gelesen und gibt mit der seines Elters die Spiegelung des Schritts (wie Gespiegelt).
    const Visual* p = ElterAmOrt();
    bool elternRnl = p && p->DarstellungRechtsNachLinks();
    Matrix m = GemerktZuEltern(DarstellungRechtsNachLinks() != elternRnl);
    for (std::int32_t n = 1; p && n < kMaxTiefe; ++n) {
      const Visual* gross = p->ElterAmOrt();
      const bool grossRnl = gross && gross->DarstellungRechtsNachLinks();
      m = m * p->GemerktZuEltern(elternRnl != grossRnl);
      p = gross;
      elternRnl = grossRnl;
    }
    return m;
  }
  Matrix m = LokalZuEltern();
  Ref<Visual> p = VisualParent();
  for (std::int32_t n = 1; p && n < kMaxTiefe; ++n) {
    m = m * p->LokalZuEltern();
    p = p->VisualParent();
  }
  return m;
}

Rect Visual::Transformiere(const Matrix& m, const Rect& r) noexcept {
  // Die Einheit (dieselben Vergleiche wie IsIdentity) gibt r zurück. Eine reine Verschiebung (die
  // Lage im Elter) gibt dieselben Bits mit je einer Addition je Kante: die Produkte mit 1 sind genau,
  // die mit 0 sind Nullen, die eine Kante nur dann ändern, wenn Kante und Versatz beide -0 sind; ohne
  // Unendlich und NaN (dann ist auch die Summe aller endlich) gibt es kein NaN in den Ecken, und die
  // Ecken gleicher Kante sind dieselben Zahlen.
  if (m.M11 == 1 && m.M22 == 1 && m.M12 == 0 && m.M21 == 0) {
    if (m.OffsetX == 0 && m.OffsetY == 0)
      return r;
    const double x = r.X, y = r.Y, rechts = r.X + r.Width, unten = r.Y + r.Height;
    const auto negativNull = [](double a, double b) {
      return a == 0 && b == 0 && std::signbit(a) && std::signbit(b);
    };
    if (std::isfinite(x + y + rechts + unten + m.OffsetX + m.OffsetY) && !negativNull(x, m.OffsetX) &&
        !negativNull(rechts, m.OffsetX) && !negativNull(y, m.OffsetY) && !negativNull(unten, m.OffsetY)) {
      const double a = x + m.OffsetX, b = rechts + m.OffsetX, c = y + m.OffsetY, d = unten + m.OffsetY;
      const double x0 = std::min(a, b), y0 = std::min(c, d);
      return Rect{x0, y0, std::max(a, b) - x0, std::max(c, d) - y0};
    }
  }
  const graphics::Point ecken[4] = {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y),
                                    m.Transform(r.X, r.Y + r.Height),
                                    m.Transform(r.X + r.Width, r.Y + r.Height)};
  double x0 = ecken[0].X, y0 = ecken[0].Y, x1 = x0, y1 = y0;
  for (const auto& e : ecken) {
    if (std::isnan(e.X) || std::isnan(e.Y)) {
      const double nan = std::numeric_limits<double>::quiet_NaN();
      return Rect{nan, nan, nan, nan};
    }
    x0 = std::min(x0, e.X), y0 = std::min(y0, e.Y);
    x1 = std::max(x1, e.X), y1 = std::max(y1, e.Y);
  }
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// ---- Lage und Schmutzbereich ----------------------------------------------------------------------

void Visual::SetzeLage(double x, double y, double breite, double hoehe) {
  PruefeZugriff();
  using W = Wertart<double>;
  if (W::Gleich(x, lage_.X) && W::Gleich(y, lage_.Y) && W::Gleich(breite, lage_.Width) &&
      W::Gleich(hoehe, lage_.Height))
    return;
  // Die Kinder liegen vorher und nachher gleich in diesem Visual: ihre Ausdehnung einmal.
  const Rect kinder = anzahl_ > 0 ? KinderAusdehnung(0, DarstellungRechtsNachLinks()) : Rect{};
  // Die Spiegelung hängt nicht an der Lage: einmal gefragt für beide Meldungen (der Besitzerthread
  // nimmt wie LokalZuEltern die gemerkte Abbildung).
  const bool gerade = geraderPlatzierweg;
  const bool gespiegelt = !gerade && Gespiegelt();
  MeldeFlaeche(gerade ? LokalZuEltern() : GemerktZuEltern(gespiegelt), Zeichenbereich().Union(kinder));
  // NaN zählt als geändert: die Zeichnung hängt an der Grösse.
  const bool groesse = !(breite == lage_.Width) || !(hoehe == lage_.Height);
  // Die Kinder verschiebt eine neue Stelle, eine neue Breite nur gespiegelt; die eigenen Einträge
  // hängen auch an der Grösse.
  const bool ort = ankerImTeilbaum_ > 0 &&
                   (!(x == lage_.X) || !(y == lage_.Y) || (!(breite == lage_.Width) && Gespiegelt()));
  lage_ = Rect{x, y, breite, hoehe};
  zuElternGueltig_ = false;
  VerwirfTinte();
  if (groesse) {
    zeichnung_.reset();
    rahmenbeschnitt_.reset();
  }
  MeldeFlaeche(gerade ? LokalZuEltern() : GemerktZuEltern(gespiegelt), Zeichenbereich().Union(kinder));
  if (ort)
    MerkeAnkerVor(0);
  else if (groesse && eigeneAnker_ > 0)
    OverlayEbene::BesitzerVerschoben(*this);
}

void Visual::InvalidateVisual() {
  PruefeZugriff();
  zeichnung_.reset();
  VerwirfTinte();
  MeldeFlaeche();
}

namespace {

// Wie viele Meldehalte auf diesem Thread offen sind; ohne einen prüft keine Meldung ihren Weg.
thread_local std::int32_t offeneHalte = 0;
std::atomic<bool> ohneMeldehalt{false};
std::atomic<bool> ausdehnungGanz{false};
// Die halbe Kante der ganzen Ebene, die ein Meldehalt meldet: weit über jedes Fenster hinaus und
// doch so klein, dass rechte und untere Kante endlich bleiben.
constexpr double kGanzeEbene = 1e9;

}  // namespace

void Visual::MeldeFlaeche() {
  if (offeneHalte > 0 && Angehalten())
    return;
  MeldeFlaeche(LokalZuEltern(), Zeichenbereich());
}

void Visual::MeldeTeilbaum() {
  // Wer den ganzen Teilbaum meldet, hat etwas geändert, das seine Tinte speist (so auch eine
  // andere Schreibrichtung).
  VerwirfTinte();
  if (offeneHalte > 0 && Angehalten())
    return;
  if (ausdehnungGanz.load(std::memory_order_relaxed)) {
    MeldeFlaeche(LokalZuEltern(), Ausdehnung(0));
    return;
  }
  // Eine leere Ausdehnung meldet nichts (wie MeldeFlaeche): die Abbildung braucht es dann nicht.
  const Rect ausdehnung = Ausdehnung(0);
  if (ausdehnung.IsEmpty())
    return;
  MeldeFlaeche(LokalZuEltern(), ausdehnung);
}

const Visual* Visual::ObenAmOrt() const noexcept {
  const Visual* v = this;
  for (std::int32_t n = 0; n < kMaxTiefe; ++n) {
    const Visual* eltern = v->ElterAmOrt();
    if (!eltern)
      return v;
    v = eltern;
  }
  return v->ElterAmOrt() ? nullptr : v;
}

bool Visual::Angehalten() noexcept {
  Visual* v = this;
  for (std::int32_t n = 0; n < kMaxTiefe - 1; ++n) {
    Visual* eltern = v->ElterAmOrt();
    if (!eltern) {
      if (!v->meldehalt_)
        return false;
      v->angehalteneMeldung_ = true;
      return true;
    }
    // Ein sammelnder Vorfahr nimmt die Meldung selbst (und gibt sie später weiter).
    if (eltern->sammler_)
      return false;
    v = eltern;
  }
  return false;
}

void Visual::Meldehalt::SetzeAus(bool aus) noexcept {
  ohneMeldehalt.store(aus, std::memory_order_relaxed);
}

Visual::Meldehalt::Meldehalt(Visual& wurzel) {
  wurzel.PruefeZugriff();
  if (ohneMeldehalt.load(std::memory_order_relaxed) || wurzel.ElterAmOrt() || wurzel.meldehalt_ ||
      wurzel.sammler_)
    return;
  vorher_ = Rect{-kGanzeEbene, -kGanzeEbene, 2 * kGanzeEbene, 2 * kGanzeEbene};
  wurzel_ = std::static_pointer_cast<Visual>(wurzel.shared_from_this());
  wurzel.meldehalt_ = true;
  wurzel.angehalteneMeldung_ = false;
  ++offeneHalte;
}

Visual::Meldehalt::~Meldehalt() {
  try {
    Gib();
  } catch (...) {
  }
}

void Visual::Meldehalt::Gib() {
  if (!wurzel_)
    return;
  const Ref<Visual> w = std::move(wurzel_);
  wurzel_ = nullptr;
  w->meldehalt_ = false;
  --offeneHalte;
  // Die Wurzel kann inzwischen einen Elter haben: die Ebene geht dann wie jede ihrer Meldungen
  // durch dessen Vorfahren.
  if (std::exchange(w->angehalteneMeldung_, false))
    w->MeldeIn(vorher_);
}

void Visual::MeldeFlaeche(const Matrix& m, const Rect& r) {
  // Ein leeres Rechteck bleibt leer, auch wenn eine Drehung seine Ecken ordnet.
  if (r.IsEmpty())
    return;
  const Rect ziel = Transformiere(m, r);
  if (!(ziel.Width > 0) || !(ziel.Height > 0))
    return;
  MeldeIn(ziel);
}

// Nur der Besitzerthread meldet (wie er allein den Baum ändert): der Weg nach oben geht ohne
// Sperren über die rohen Elternzeiger, und die Abbildung jedes Vorfahren ist gemerkt.
void Visual::MeldeIn(Rect r) {
  if (offeneHalte > 0 && Angehalten())
    return;
  MeldeAb(this, ElterAmOrt(), r, 0);
}

void Visual::MeldeAb(Visual* oben, Visual* eltern, Rect r, std::int32_t n) {
  // Die Richtung jedes Vorfahren wird einmal gelesen und an den nächsten Schritt weitergegeben.
  bool rnl = eltern && eltern->DarstellungRechtsNachLinks();
  for (; eltern && n < kMaxTiefe - 1; ++n) {
    // Ein sammelnder Vorfahr nimmt Rechtecke mit Fläche in seinen Koordinaten und meldet sie später.
    if (eltern->sammler_ && r.Width > 0 && r.Height > 0) {
      eltern->sammler_->NimmBereich(eltern->sammelPlatz_, r);
      return;
    }
    Visual* gross = eltern->ElterAmOrt();
    const bool grossRnl = gross && gross->DarstellungRechtsNachLinks();
    r = Transformiere(eltern->GemerktZuEltern(rnl != grossRnl), r);
    oben = eltern;
    eltern = gross;
    rnl = grossRnl;
  }
  // Ein Vorfahr ohne Fläche (Massstab 0, NaN) verschluckt die Meldung ganz.
  if (!(r.Width > 0) || !(r.Height > 0))
    return;
  const bool warLeer = oben->schmutz_.IsEmpty();
  oben->schmutz_ = oben->schmutz_.Union(r);
  if (oben->schmutzTeile_)
    oben->schmutzTeile_->TrageEin(r);
  if (warLeer && !oben->ElterAmOrt()) {
    // Ein Abonnent darf die Wurzel fallen lassen: sie lebt, bis alle gerufen sind.
    const Ref<VelmorObject> halt = oben->weak_from_this().lock();
    oben->LoeseBildAnforderung();
  }
}

void Visual::LoeseBildAnforderung() {
  const auto* ereignis = bildAngefordert_.load(std::memory_order_acquire);
  if (!ereignis || !ereignis->HatAbonnenten())
    return;
  SignalArgs::Abschnitt abschnitt;
  try {
    ereignis->Loese();
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

base::Abonnierbar<>& Visual::BildAngefordert() {
  auto* ereignis = bildAngefordert_.load(std::memory_order_acquire);
  if (ereignis)
    return *ereignis;
  auto neu = std::make_unique<base::Ereignis<>>();
  if (bildAngefordert_.compare_exchange_strong(ereignis, neu.get(), std::memory_order_acq_rel))
    return *neu.release();
  return *ereignis;
}

Rect Visual::NimmSchmutzBereich() {
  PruefeZugriff();
  if (schmutzTeile_)
    schmutzTeile_->Anzahl = 0;
  return std::exchange(schmutz_, Rect{});
}

void Visual::NimmSchmutzBereiche(std::vector<Rect>& teile) {
  PruefeZugriff();
  teile.clear();
  // Gleich so gross, wie es werden kann: ein Bild mit mehr Teilen als das vorige legt nichts an.
  teile.reserve(kSchmutzTeile);
  if (schmutzTeile_)
    teile.assign(schmutzTeile_->Teil.begin(), schmutzTeile_->Teil.begin() + schmutzTeile_->Anzahl);
  else
    schmutzTeile_ = std::make_unique<SchmutzTeile>();
  if (teile.empty() && !schmutz_.IsEmpty())
    teile.push_back(schmutz_);
  schmutzTeile_->Anzahl = 0;
  schmutz_ = {};
}

namespace {

double InhaltVon(const Rect& r) noexcept {
  return r.Width * r.Height;
}

bool Enthaelt(const Rect& a, const Rect& b) noexcept {
  return a.X <= b.X && a.Y <= b.Y && a.X + a.Width >= b.X + b.Width && a.Y + a.Height >= b.Y + b.Height;
}

}  // namespace

void Visual::SchmutzTeile::TrageEin(Rect r) noexcept {
  for (std::int32_t i = 0; i < Anzahl; ++i)
    if (Enthaelt(Teil[i], r))
      return;
  for (;;) {
    // Ein Teil, mit dem zusammen r nicht mehr Fläche braucht als getrennt, geht in r auf; das
    // grössere r kann dann den nächsten schlucken.
    bool geschluckt = false;
    for (std::int32_t i = 0; i < Anzahl && !geschluckt; ++i) {
      const Rect u = r.Union(Teil[i]);
      if (InhaltVon(u) <= InhaltVon(r) + InhaltVon(Teil[i])) {
        r = u;
        Teil[i] = Teil[--Anzahl];
        geschluckt = true;
      }
    }
    if (geschluckt)
      continue;
    if (Anzahl < kSchmutzTeile)
      break;
    std::int32_t bester = 0;
    double wenigste = InhaltVon(r.Union(Teil[0])) - InhaltVon(Teil[0]);
    for (std::int32_t i = 1; i < Anzahl; ++i) {
      const double mehr = InhaltVon(r.Union(Teil[i])) - InhaltVon(Teil[i]);
      if (mehr < wenigste) {
        wenigste = mehr;
        bester = i;
      }
    }
    r = r.Union(Teil[bester]);
    Teil[bester] = Teil[--Anzahl];
  }
  Teil[Anzahl++] = r;
}

Rect Visual::Ausdehnung(std::int32_t tiefe) const {
  return Ausdehnung(tiefe, DarstellungRechtsNachLinks());
}

Rect Visual::Ausdehnung(std::int32_t tiefe, bool rnl) const {
  const Rect eigen = Zeichenbereich();
  if (anzahl_ == 0 || tiefe + 1 >= kMaxTiefe)
    return eigen;
  return eigen.Union(KinderAusdehnung(tiefe, rnl));
}

// Leere Rechtecke zählen in der Vereinigung nicht: die Kinder für sich zu vereinigen und dann mit
// der eigenen Fläche gibt dasselbe wie der Reihe nach.
//
// Ohne Stand: der Weg liest nur (Lage, Transformation, Schreibrichtung, Zeichenbereich) und ruft
// nichts, das die Kinder ändern könnte; das Feld bleibt also, wie es ist. SetzeLage geht bei jedem
// Arrangieren durch den ganzen Teilbaum darunter, ein Stand kostete dort je Visual zwei Zählungen.
//
// Ein Kind, dessen Ausdehnung ein Punkt ist (Breite und Höhe genau 0, so jedes noch nie arrangierte
// Element ohne Kinder mit Fläche), trägt nichts bei: jede Abbildung legt die vier gleichen Ecken auf
// einen Punkt (oder NaN), der leer bleibt, wie er auch abgebildet wird. Seine Abbildung wird dann
// nicht gelesen. Nur wo ein leeres Ergebnis liegt, kann sich so ändern: es hat dann keine Fläche und
// bekommt auch keine (ein Punkt oder NaN wie zuvor), und jeder Nutzer (MeldeFlaeche, Vereinigung)
// lässt es aus.
Rect Visual::KinderAusdehnung(std::int32_t tiefe, bool rnl) const {
  Rect r;
  const Kinderfeld& feld = *kinder_;
  const std::size_t anzahl = std::min(static_cast<std::size_t>(std::max(anzahl_, 0)), feld.size());
  const bool ganz = ausdehnungGanz.load(std::memory_order_relaxed);
  for (std::size_t i = 0; i < anzahl; ++i) {
    const auto* kind = static_cast<const Visual*>(feld[i].get());
    if (!kind || kind->VisibilityRef() != ui::Visibility::Visible)
      continue;
    const bool kindRnl = kind->DarstellungRechtsNachLinks();
    const Rect a = kind->Ausdehnung(tiefe + 1, kindRnl);
    if (a.Width == 0 && a.Height == 0 && !ganz) {
      // Wie die Vereinigung mit dem abgebildeten Punkt: ein leeres r wird ein leerer Punkt (ein
      // Strich davor, eine Kante 0, bliebe sonst stehen und bekäme gedreht eine Fläche).
      if (r.IsEmpty())
        r = Rect{};
      continue;
    }
    r = r.Union(Transformiere(kind->ZuEltern(kind->RenderTransform(), kindRnl != rnl), a));
  }
  return r;
}

void Visual::SetzeAusdehnungGanz(bool ganz) noexcept {
  ausdehnungGanz.store(ganz, std::memory_order_relaxed);
}

void Visual::TransformGeaendert(const Matrix& alt) {
  zuElternGueltig_ = false;
  VerwirfTinte();
  const bool rnl = DarstellungRechtsNachLinks();
  Rect a = Zeichenbereich();
  if (anzahl_ > 0 && 1 < kMaxTiefe) {
    // Gemeldet wird nur, was der nächste beschneidende Vorfahr (ClipToBounds oder die Wurzel)
    // durchlässt. Deckt die Ausdehnung dessen Fläche in der alten wie in der neuen Lage schon,
    // ändern weitere Kinder daran nichts: ein verschobener Teilbaum mit Zehntausenden Kindern
    // (die Ebene eines Diagramms beim Rollen) wird dann nicht ganz durchlaufen.
    Rect ziel;
    bool begrenzt = false;
    {
      Matrix neu = LokalZuEltern();
      Matrix vorher = ZuEltern(alt);
      Ref<Visual> e = VisualParent();
      for (std::int32_t n = 1; e && n < kMaxTiefe; ++n) {
        Ref<Visual> gross = e->VisualParent();
        if (e->ClipToBounds() || !gross) {
          const Rect flaeche{0, 0, e->lage_.Width, e->lage_.Height};
          Matrix inNeu, inVorher;
          if (flaeche.Width > 0 && flaeche.Height > 0 && neu.TryInvert(inNeu) && vorher.TryInvert(inVorher)) {
            ziel = Transformiere(inNeu, flaeche).Union(Transformiere(inVorher, flaeche));
            begrenzt = std::isfinite(ziel.X) && std::isfinite(ziel.Y) && std::isfinite(ziel.Width) &&
                       std::isfinite(ziel.Height);
          }
          break;
        }
        const Matrix schritt = e->LokalZuEltern();
        neu = neu * schritt;
        vorher = vorher * schritt;
        e = std::move(gross);
      }
    }
    const auto deckt = [&] {
      return begrenzt && a.X <= ziel.X && a.Y <= ziel.Y && a.X + a.Width >= ziel.X + ziel.Width &&
             a.Y + a.Height >= ziel.Y + ziel.Height;
    };
    if (!begrenzt) {
      a = a.Union(KinderAusdehnung(0, rnl));
    } else if (!deckt()) {
      Standgriff griff(*this);
      for (std::int32_t i = 0; i < griff.Anzahl() && !deckt(); ++i) {
        const Visual* kind = griff.Kind(i);
        if (!kind || kind->VisibilityRef() != ui::Visibility::Visible)
          continue;
        const bool kindRnl = kind->DarstellungRechtsNachLinks();
        a = a.Union(Transformiere(kind->ZuEltern(kind->RenderTransform(), kindRnl != rnl),
                                  kind->Ausdehnung(1, kindRnl)));
      }
    }
  }
  // Der alte Ort durch dieselbe Kette wie LokalZuEltern, samt Spiegelung.
  MeldeFlaeche(ZuEltern(alt), a);
  MeldeFlaeche(LokalZuEltern(), a);
  AnkerVerschoben();
}

// ---- Anker --------------------------------------------------------------------------------------

void Visual::ZaehleAnker(std::int32_t d) {
  eigeneAnker_ += d;
  TrageAnkerEin(d);
}

void Visual::TrageAnkerEin(std::int32_t d) {
  if (d == 0)
    return;
  // Ohne Tiefengrenze: die Zahlen stimmen nur, wenn jeder Vorfahr sie bekommt.
  Ref<Visual> halt;
  for (Visual* v = this; v; v = halt.get()) {
    v->ankerImTeilbaum_ += d;
    halt = v->eltern_.lock();
  }
}

namespace {

// Die Besitzer eines gestaffelten Vormerkens (MerkeAnkerVor), je Thread einmal angelegt; belegt,
// solange ein Vormerken sie nutzt.
thread_local std::vector<Visual*> vormerkPlatz;
thread_local bool vormerkBelegt = false;

// Die offenen Einträge eines Besitzers, auf dem Besitzerthread ohne Halten.
const std::vector<Ref<UIElement>>* OffeneAmOrt(const Visual& v, bool element) noexcept {
  return element ? static_cast<const UIElement&>(v).OffeneOverlaysAmOrt() : nullptr;
}

}  // namespace

void Visual::MerkeAnkerVor(std::int32_t tiefe) {
  // Der Gang über die Besitzer von Ankern im Teilbaum, tue an jedem, sobald er gefunden ist. Tiefer
  // als LokalZuWurzel hinaufsieht, ändert sich nichts. Die Anker der Kinder ergeben zusammen, was
  // über die eigenen hinaus im Teilbaum liegt: sind sie alle gefunden, hat kein weiteres Kind einen
  // (eine lange Spalte mit Abzeichen in wenigen Zellen wird so nur bis zur letzten davon durchsucht).
  const auto gang = [](const auto& selbst, Visual& v, std::int32_t t, const auto& tue) -> void {
    if (v.eigeneAnker_ > 0)
      tue(v);
    if (v.ankerImTeilbaum_ == v.eigeneAnker_ || t >= kMaxTiefe)
      return;
    std::int32_t rest = v.ankerImTeilbaum_ - v.eigeneAnker_;
    const bool gerade = geraderAnkerweg;
    Standgriff griff(v);
    for (std::int32_t i = 0; i < griff.Anzahl() && (rest > 0 || gerade); ++i)
      if (Visual* kind = griff.Kind(i); kind && kind->ankerImTeilbaum_ > 0) {
        rest -= kind->ankerImTeilbaum_;
        selbst(selbst, *kind, t + 1, tue);
      }
  };
  // Gestaffelt: erst die Besitzer im selben Gang suchen, dann Stufe für Stufe über alle zugleich
  // holen, was ihr Vormerken liest (die Liste offener Einträge liegt in einem Block, ihre Zeiger in
  // einem zweiten, jeder Eintrag in einem dritten, alle kalt), und in derselben Folge vormerken: die
  // Fehlgriffe laufen so nebeneinander statt Besitzer für Besitzer hintereinander. Das Vormerken
  // ruft nichts, das den Baum ändert; Vorholen liest nur Zeiger.
  if (tiefe == 0 && !vormerkBelegt && !geraderVormerkweg && !geraderPlatzierweg && Vorabladen() &&
      AktuellerThread() == Besitzerthread()) {
    vormerkBelegt = true;
    struct Frei {
      ~Frei() {
        vormerkPlatz.clear();
        vormerkBelegt = false;
      }
    } frei;
    auto& besitzer = vormerkPlatz;
    gang(gang, *this, 0, [&besitzer](Visual& b) { besitzer.push_back(&b); });
    if (besitzer.size() > 1) {
      for (const Visual* b : besitzer)
        if (const auto* o = OffeneAmOrt(*b, b->istElement_))
          __builtin_prefetch(o);
      for (const Visual* b : besitzer)
        if (const auto* o = OffeneAmOrt(*b, b->istElement_); o && !o->empty())
          __builtin_prefetch(o->data());
      // Je Besitzer die ersten vier Einträge: der Kopf (Typ und Elter) und die ersten Felder hinter
      // FrameworkElement (die Zählung des Eintrags).
      for (const Visual* b : besitzer)
        if (const auto* o = OffeneAmOrt(*b, b->istElement_))
          for (std::size_t i = 0; i < std::min<std::size_t>(o->size(), 4); ++i)
            if (const UIElement* e = (*o)[i].get()) {
              objekt_detail::VorabZweiZeilen(e);
              objekt_detail::Vorab(e, sizeof(FrameworkElement));
              objekt_detail::Vorab(e, sizeof(FrameworkElement) + 64);
            }
    }
    for (Visual* b : besitzer)
      OverlayEbene::BesitzerVerschoben(*b);
    return;
  }
  gang(gang, *this, tiefe, [](Visual& b) { OverlayEbene::BesitzerVerschoben(b); });
}

// ---- Sichtbarkeit -------------------------------------------------------------------------------

void Visual::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
  MeldeTeilbaum();
  // Einträge, die der Sichtbarkeit folgen, werden neu platziert, ohne das Fenster neu zu messen:
  // die ihrem Besitzer folgen, nur unter diesem Visual.
  AnkerVerschoben();
  if (OverlayEbene* ebene = OverlayEbene::Von(this))
    ebene->SichtbarkeitGeaendert();
  if (neu == ui::Visibility::Visible && alt != ui::Visibility::Visible) {
    SichtbarWieder();
    WeckeKinder(1);
  }
}

void Visual::WeckeKinder(std::int32_t tiefe) {
  if (anzahl_ == 0 || tiefe >= kMaxTiefe)
    return;
  Standgriff griff(*this);
  for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
    Visual* kind = griff.Kind(i);
    if (!kind || kind->VisibilityRef() != ui::Visibility::Visible)
      continue;
    kind->SichtbarWieder();
    kind->WeckeKinder(tiefe + 1);
  }
}

void Visual::SichtbarWieder() {}

// ---- Vorgaben der virtuellen Schritte ---------------------------------------------------------------

void Visual::OnRender(graphics::DrawingContext&) {}

void Visual::KindEntfernt(Visual&) {}

bool Visual::HitTestCore(double x, double y) {
  return Rect{0, 0, lage_.Width, lage_.Height}.Contains(x, y);
}

Rect Visual::Trefferbereich() const {
  return Rect{0, 0, lage_.Width, lage_.Height};
}

Rect Visual::Zeichenbereich() const {
  return Rect{0, 0, lage_.Width, lage_.Height};
}

}  // namespace velmor::ui
