#include "ui/core/OverlayEbene.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/Fehler.h"
#include "ui/core/Baumweg.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Einzelkind.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

// Holt die Zeilen eines Visuals, das mit Neu entstand: die eines FrameworkElement (darin alles, was
// Anordnen und Melden lesen) und eine dazu (die ersten Felder der Ableitung, etwa die Vorlagenwurzel
// eines Steuerelements), und mit Schreibabsicht die Zähler, die make_shared vor das Objekt legt
// (jedes Halten zählt dort atomar). Vorholen liest nichts und kann nicht fehlgehen.
void HoleObjektVor(const void* objekt) noexcept {
  const auto* p = static_cast<const char*>(objekt);
  __builtin_prefetch(p - 8, 1);
  for (std::size_t z = 0; z < sizeof(FrameworkElement) + 64; z += 64)
    __builtin_prefetch(p + z);
}

// Die Stufen des Vorholens vor dem Platzieren (OverlayEbene::PlatziereAlle): je Thread einmal
// angelegt, mit der Kapazität des letzten Durchgangs, damit kein Durchgang dafür Speicher anfordert.
// Der Gang ruft nichts, das wieder platzieren könnte; jeder Durchgang leert sie zuerst.
struct Vorholknoten {
  const Visual* V;
  std::size_t Eintrag;
};
struct Vorholplatz {
  std::vector<Vorholknoten> Stufe, Naechste;
  std::vector<std::int32_t> Rest;
};
thread_local Vorholplatz vorholPlatz;

// Merkt den ersten Fehler, der nach dem Melden unbehandelt bleibt.
void Sammle(std::exception_ptr& erster) {
  auto f = std::current_exception();
  if (!SignalArgs::MeldeEinmal(f) && !erster)
    erster = std::move(f);
}

[[noreturn]] void WirfGemeldet(const std::exception_ptr& f) {
  SignalArgs::MerkeUnbehandelt(f);
  std::rethrow_exception(f);
}

}  // namespace

// ---- Ebene --------------------------------------------------------------------------------------

const Typ& OverlayEbene::KlassenTyp() {
  static const Typ t("OverlayEbene", &FrameworkElement::KlassenTyp());
  return t;
}

OverlayEbene* OverlayEbene::Von(const Visual* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  const Visual* v = element;
  if (element->AktuellerThread() == element->Besitzerthread()) {
    // Auf dem Besitzerthread über die rohen Elternzeiger, ohne je Schritt zu sperren: ein Elter,
    // dessen Verweis nicht abgelaufen ist, lebt, solange der Weg nichts ausführt.
    for (std::int32_t n = 0; n < Visual::kMaxTiefe; ++n) {
      Visual* eltern = v->ElterAmOrt();
      if (!eltern)
        break;
      v = eltern;
    }
  } else {
    v = baumweg::Oberstes(*element);
  }
  if (v->VisualParent() || &v->TypVon() != &Fensterwurzel::KlassenTyp())
    return nullptr;
  return &static_cast<const Fensterwurzel*>(v)->Ebene();
}

std::vector<Ref<OverlayEintrag>> OverlayEbene::Eintraege() const {
  std::vector<Ref<OverlayEintrag>> r;
  const std::int32_t n = KinderAnzahl();
  r.reserve(static_cast<std::size_t>(n));
  for (std::int32_t i = n; i-- > 0;)
    if (Ref<Visual> k = GetVisualChild(i); k && k->TypVon().IstEin(OverlayEintrag::KlassenTyp()))
      r.push_back(std::static_pointer_cast<OverlayEintrag>(k));
  return r;
}

void OverlayEbene::Oeffne(const Ref<OverlayEintrag>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent())
    throw base::UngueltigeOperationFehler("Der Eintrag ist schon offen.");
  const Ref<UIElement> besitzer = eintrag->Besitzer();
  if (!besitzer || Von(besitzer.get()) != this)
    throw base::UngueltigeOperationFehler("Der Besitzer hängt nicht in diesem Fenster.");
  if (leert_)
    throw base::UngueltigeOperationFehler("Die Ebene wird gerade geleert.");
  if (KinderAnzahl() >= kMaxEintraege)
    throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(kMaxEintraege) +
                                          " Overlays sind gleichzeitig offen.");
  AddVisualChild(eintrag);
  Zaehle(*eintrag, *besitzer);
  try {
    eintrag->SetzeVererbungsEltern(besitzer.get());
  } catch (...) {
    if (eintrag->VererbungsEltern() != besitzer) {
      RemoveVisualChild(eintrag);
      throw;
    }
    besitzer->MerkeOverlay(eintrag);
    throw;
  }
  besitzer->MerkeOverlay(eintrag);
  Markiere(true);
}

void OverlayEbene::Schliesse(const Ref<OverlayEintrag>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  if (eintrag->VisualParent().get() != this)
    return;
  const Ref<OverlayEintrag> halt = eintrag;
  if (const Ref<UIElement> besitzer = eintrag->Besitzer())
    besitzer->VergissOverlay(*eintrag);
  RemoveVisualChild(halt);
}

bool OverlayEbene::SchliesseOberstes() {
  PruefeZugriff();
  for (const auto& e : Eintraege())
    if (e->Leichtschliessend && e->VisualParent().get() == this) {
      e->OnSchliessenVerlangt();
      return true;
    }
  return false;
}

void OverlayEbene::VerliereBesitzer(OverlayEintrag& eintrag) {
  const Ref<OverlayEintrag> halt = std::static_pointer_cast<OverlayEintrag>(eintrag.shared_from_this());
  std::exception_ptr erster;
  try {
    eintrag.OnBesitzerVerloren();
  } catch (...) {
    Sammle(erster);
  }
  try {
    if (eintrag.VisualParent().get() == this)
      Schliesse(halt);
  } catch (...) {
    Sammle(erster);
  }
  if (erster)
    WirfGemeldet(erster);
}

template <class Passt>
void OverlayEbene::VerliereAlle(Passt&& passt) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr erster;
  // Über einen Stand: ein Eintrag zu verlieren schliesst auch die Einträge in seinem Teilbaum.
  for (const auto& e : Eintraege()) {
    if (e->VisualParent().get() != this || !passt(*e))
      continue;
    try {
      VerliereBesitzer(*e);
    } catch (...) {
      Sammle(erster);
    }
  }
  if (erster)
    WirfGemeldet(erster);
}

void OverlayEbene::SchliesseAlle() {
  PruefeZugriff();
  const bool vorher = std::exchange(leert_, true);
  struct Zurueck {
    bool& flag;
    bool wert;
    ~Zurueck() { flag = wert; }
  } zurueck{leert_, vorher};
  VerliereAlle([](OverlayEintrag&) { return true; });
}

void OverlayEbene::TeilbaumEntfernt(Visual& entfernt) {
  PruefeZugriff();
  if (KinderAnzahl() == 0)
    return;
  VerliereAlle([&](OverlayEintrag& e) {
    const Ref<UIElement> besitzer = e.Besitzer();
    return besitzer && baumweg::Liegt(besitzer.get(), entfernt);
  });
}

void OverlayEbene::Zaehle(OverlayEintrag& e, UIElement& besitzer) {
  e.zaehltAnker_ = e.FolgtBesitzer();
  e.zaehltStets_ = !e.zaehltAnker_;
  e.zaehltSichtbar_ = e.zaehltStets_ && e.FolgtSichtbarkeit();
  if (e.zaehltAnker_)
    static_cast<Visual&>(besitzer).ZaehleAnker(1);
  else
    ++stets_;
  if (e.zaehltSichtbar_)
    ++sichtbarStets_;
  e.veraltet_ = false;
  if (e.zaehltAnker_)
    MerkeVor(e);
}

void OverlayEbene::KindEntfernt(Visual& kind) {
  if (kind.TypVon().IstEin(OverlayEintrag::KlassenTyp())) {
    auto& e = static_cast<OverlayEintrag&>(kind);
    if (std::exchange(e.zaehltAnker_, false))
      if (const Ref<UIElement> besitzer = e.Besitzer())
        static_cast<Visual&>(*besitzer).ZaehleAnker(-1);
    if (std::exchange(e.zaehltStets_, false))
      --stets_;
    if (std::exchange(e.zaehltSichtbar_, false))
      --sichtbarStets_;
    e.veraltet_ = false;
    // Ein geschlossener Eintrag kann sterben: die Liste behält keinen Zeiger auf ihn.
    for (OverlayEintrag*& v : vorgemerkt_)
      if (v == &e)
        v = nullptr;
  }
  FrameworkElement::KindEntfernt(kind);
}

void OverlayEbene::MerkeVor(OverlayEintrag& e) {
  if (e.veraltet_)
    return;
  e.veraltet_ = true;
  // Bis PlatziereAlle ist der Eintrag da (siehe HoleVorgemerkteVor).
  if (Vorabladen())
    HoleObjektVor(&e);
  if (vorgemerkt_.size() >= 2 * static_cast<std::size_t>(kMaxEintraege)) {
    // Geschlossene und schon platzierte Einträge fallen heraus; übrig bleiben höchstens die offenen.
    std::erase_if(vorgemerkt_, [this, &e](const OverlayEintrag* v) {
      return !v || v == &e || v->ElterAmOrt() != this || !v->veraltet_;
    });
  }
  // Die Ebene hält ihre Kinder, und KindEntfernt löscht den Zeiger eines geschlossenen Eintrags: die
  // Liste braucht keinen Verweis.
  vorgemerkt_.push_back(&e);
}

void OverlayEbene::BesitzerVerschoben(Visual& besitzer) {
  if (!besitzer.istElement_)
    return;
  // Das Vormerken öffnet und schliesst nichts: die Liste bleibt ohne Halten, wie sie ist.
  const auto& element = static_cast<UIElement&>(besitzer);
  std::shared_ptr<const std::vector<Ref<UIElement>>> halt;
  const std::vector<Ref<UIElement>>* offen = nullptr;
  if (!geraderPlatzierweg && element.AktuellerThread() == element.Besitzerthread()) {
    offen = element.OffeneOverlaysAmOrt();
  } else {
    halt = element.OffeneOverlays();
    offen = halt.get();
  }
  if (!offen)
    return;
  for (const Ref<UIElement>& o : *offen)
    if (o && o->TypVon().IstEin(OverlayEintrag::KlassenTyp()))
      if (auto& e = static_cast<OverlayEintrag&>(*o); e.zaehltAnker_)
        e.MarkiereVeraltet();
}

void OverlayEbene::MarkiereAlleVeraltet() {
  PruefeZugriff();
  alleVeraltet_ = true;
  if (!platziertGleich_)
    Markiere(false);
}

void OverlayEbene::SichtbarkeitGeaendert() {
  // Wer seinem Besitzer folgt, ist über die Anker schon vorgemerkt.
  if (sichtbarStets_ > 0)
    Markiere(false);
}

void OverlayEbene::PlatziereAlle() {
  // Ein vorgemerkter Eintrag hat meist viele Durchgänge lang geruht und liegt kalt im Speicher: sein
  // Platzieren liest Eintrag, Inhalt und dessen Teilbaum Zeiger für Zeiger, und jeder Fehlgriff
  // wartet auf den vorigen. Dieser Gang holt vorher Stufe für Stufe über alle vorgemerkten Einträge
  // zugleich, was das Platzieren liest (je Visual seine Zeilen und Zähler, je Elter das Kinderfeld):
  // die Fehlgriffe einer Stufe laufen so nebeneinander. Die Einträge selbst holt schon MerkeVor. Der
  // Gang liest nur Zeiger, hält nichts und ändert nichts; je Eintrag höchstens kVorholKnoten Visuals
  // seines Inhalts.
  const auto HoleVorgemerkteVor = [this] {
    constexpr std::int32_t kVorholKnoten = 16;
    using Knoten = Vorholknoten;
    auto& [stufe, naechste, rest] = vorholPlatz;
    stufe.clear();
    naechste.clear();
    rest.clear();
    for (const OverlayEintrag* e : vorgemerkt_) {
      if (rest.size() >= kMaxPlatzierungen)
        break;
      if (!e || !e->veraltet_ || e->ElterAmOrt() != this || !e->child_)
        continue;
      stufe.push_back({e->child_.get(), rest.size()});
      rest.push_back(kVorholKnoten - 1);
    }
    for (std::int32_t tiefe = 0; !stufe.empty() && tiefe < kMaxTiefe; ++tiefe) {
      for (const Knoten& k : stufe)
        HoleObjektVor(k.V);
      for (const Knoten& k : stufe)
        __builtin_prefetch(k.V->kinder_.get());
      for (const Knoten& k : stufe)
        if (k.V->anzahl_ > 0)
          __builtin_prefetch(k.V->kinder_->data());
      naechste.clear();
      for (const Knoten& k : stufe) {
        const auto& feld = *k.V->kinder_;
        const std::size_t n = std::min(static_cast<std::size_t>(std::max(k.V->anzahl_, 0)), feld.size());
        for (std::size_t j = 0; j < n && rest[k.Eintrag] > 0; ++j)
          if (const auto* kind = static_cast<const Visual*>(feld[j].get())) {
            --rest[k.Eintrag];
            naechste.push_back({kind, k.Eintrag});
          }
      }
      stufe.swap(naechste);
    }
  };
  // Was beim Platzieren vorgemerkt wird, platziert dieser Aufruf; was danach kommt, fordert einen
  // neuen Durchgang an.
  platziertGleich_ = true;
  struct Ende {
    bool& flag;
    ~Ende() { flag = false; }
  } ende{platziertGleich_};
  // Über einen Stand von oben nach unten: jeder, der nicht folgt, und jeder vorgemerkte.
  if (alleVeraltet_ || stets_ > 0) {
    const bool alle = std::exchange(alleVeraltet_, false);
    try {
      for (const auto& e : Eintraege())
        if (e->ElterAmOrt() == this && (alle || !e->zaehltAnker_ || e->veraltet_)) {
          e->PlatziereKind();
          e->veraltet_ = false;
        }
    } catch (...) {
      alleVeraltet_ = alleVeraltet_ || alle;
      throw;
    }
  }
  // Dann, was noch vorgemerkt ist, auch was erst beim Platzieren dazukam (ein Abzeichen im Inhalt
  // eines Popups, das eben gewandert ist). Ein Eintrag, der sich beim eigenen Platzieren wieder
  // vormerkt, bleibt ruhig: die Marke fällt erst danach.
  if (Vorabladen() && !vorgemerkt_.empty())
    HoleVorgemerkteVor();
  std::size_t i = 0, platziert = 0;
  try {
    for (; i < vorgemerkt_.size(); ++i) {
      OverlayEintrag* const e = vorgemerkt_[i];
      if (!e || !e->veraltet_ || e->ElterAmOrt() != this)
        continue;
      // Gehalten, solange er platziert wird: sein Platzieren darf ihn schliessen.
      const Ref<VelmorObject> halt = e->shared_from_this();
      if (platziert++ == kMaxPlatzierungen) {
        vorgemerkt_.erase(vorgemerkt_.begin(), vorgemerkt_.begin() + static_cast<std::ptrdiff_t>(i));
        Markiere(false);
        return;
      }
      e->PlatziereKind();
      e->veraltet_ = false;
    }
  } catch (...) {
    vorgemerkt_.erase(vorgemerkt_.begin(), vorgemerkt_.begin() + static_cast<std::ptrdiff_t>(i));
    throw;
  }
  vorgemerkt_.clear();
}

bool OverlayEbene::HitTestCore(double, double) {
  return false;
}

graphics::Size OverlayEbene::MeasureOverride(double b, double h) {
  FrameworkElement::MeasureOverride(b, h);
  return {};
}

// ---- Eintrag ------------------------------------------------------------------------------------

const Typ& OverlayEintrag::KlassenTyp() {
  static const Typ t("OverlayEintrag", &FrameworkElement::KlassenTyp(), &OverlayEintrag::Einrichten);
  return t;
}

void OverlayEintrag::Einrichten() {
  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(
      t, PointerPressedEvent,
      RoutedEventHandler<PointerEventArgs>([](VelmorObject& s, PointerEventArgs& e) { Ausserhalb(s, e); }));
  EventManager::RegisterClassHandler(
      t, PointerWheelChangedEvent,
      RoutedEventHandler<PointerWheelEventArgs>(
          [](VelmorObject& s, PointerWheelEventArgs& e) { Ausserhalb(s, e); }));
}

OverlayEintrag::OverlayEintrag(const Ref<UIElement>& besitzer) {
  if (!besitzer)
    throw base::ArgumentNullFehler("besitzer");
  besitzer_ = besitzer;
}

void OverlayEintrag::MarkiereVeraltet() {
  OverlayEbene* ebene = Ebene();
  if (!ebene || (zaehltAnker_ && veraltet_))
    return;
  if (zaehltAnker_)
    ebene->MerkeVor(*this);
  if (!ebene->platziertGleich_)
    ebene->Markiere(false);
}

void OverlayEintrag::SetChild(const Ref<UIElement>& kind) {
  if (WechsleEinzelkind(*this, child_, kind, [](UIElement&) {}))
    Markiere(true);
}

OverlayEbene* OverlayEintrag::Ebene() const {
  // Der Besitzerthread liest den Elter ohne Sperren; jeder andere hält ihn für die Prüfung.
  Ref<Visual> halt;
  Visual* eltern = nullptr;
  if (!geraderPlatzierweg && AktuellerThread() == Besitzerthread()) {
    eltern = ElterAmOrt();
  } else {
    halt = VisualParent();
    eltern = halt.get();
  }
  if (!eltern || !eltern->TypVon().IstEin(OverlayEbene::KlassenTyp()))
    return nullptr;
  return static_cast<OverlayEbene*>(eltern);
}

void OverlayEintrag::SchliesseSelbst() {
  if (OverlayEbene* ebene = Ebene()) {
    const Ref<Visual> halt = VisualParent();
    ebene->Schliesse(std::static_pointer_cast<OverlayEintrag>(shared_from_this()));
  }
}

graphics::Point OverlayEintrag::Platziere(double, double, double, double) {
  return Position;
}

void OverlayEintrag::OnSchliessenVerlangt() {
  if (schliessenVerlangt_.HatAbonnenten())
    schliessenVerlangt_.Loese(*this);
  else
    SchliesseSelbst();
}

void OverlayEintrag::OnBesitzerVerloren() {
  SchliesseSelbst();
}

void OverlayEintrag::PlatziereKind() {
  if (!child_ || !Ebene())
    return;
  const Ref<UIElement> kind = child_;
  const double w = Lage().Width, h = Lage().Height;
  const double cw = kind->Bedarf().Width, ch = kind->Bedarf().Height;
  graphics::Point p;
  try {
    p = Platziere(w, h, cw, ch);
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception()))
      return;
    throw;
  }
  const auto klemme = [](double wert, double platz, double groesse) {
    return std::isfinite(wert) ? std::clamp(wert, 0.0, std::max(platz - groesse, 0.0)) : 0.0;
  };
  double x = klemme(p.X, w, cw);
  const double y = klemme(p.Y, h, ch);
  if (AufSchirmGespiegelt())
    x = w - x - cw;
  kind->Arrange(x, y, cw, ch);
}

bool OverlayEintrag::ImDurchlass(double x, double y) const {
  const Ref<Visual> d = durchlass_.lock();
  if (!d || !d->VisualParent())
    return false;
  const graphics::Point p = LokalZuWurzel().Transform(x, y);
  const graphics::Matrix m = d->LokalZuWurzel();
  const graphics::Point a = m.Transform(0, 0);
  const graphics::Point b = m.Transform(d->Lage().Width, d->Lage().Height);
  const auto drin = [](double w, double u, double v) { return w >= std::min(u, v) && w < std::max(u, v); };
  return drin(p.X, a.X, b.X) && drin(p.Y, a.Y, b.Y);
}

bool OverlayEintrag::HitTestCore(double x, double y) {
  return Leichtschliessend && !ImDurchlass(x, y);
}

graphics::Size OverlayEintrag::MeasureOverride(double b, double h) {
  if (child_)
    child_->Measure(b, h);
  return {};
}

graphics::Size OverlayEintrag::ArrangeOverride(double b, double h) {
  // Angeordnet wird der Eintrag nur mit der Ebene, nach der PlatziereAlle kommt.
  if (OverlayEbene* ebene = Ebene(); ebene && zaehltAnker_)
    ebene->MerkeVor(*this);
  return {b, h};
}

void OverlayEintrag::Ausserhalb(VelmorObject& sender, RoutedEventArgs& e) {
  auto& eintrag = static_cast<OverlayEintrag&>(sender);
  if (e.Handled || e.Source.get() != &eintrag || !eintrag.Leichtschliessend)
    return;
  e.Handled = true;
  const Ref<VelmorObject> halt = eintrag.shared_from_this();
  eintrag.OnSchliessenVerlangt();
}

}  // namespace velmor::ui
