// Übergänge, Mischungen, der Pinselpuffer und der Lebenslauf der Animationsläufe.

#include "ui/core/Animation.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>

#include "ui/core/SignalArgs.h"

namespace velmor::ui {

// ---- Dauer und Beschleunigung ----------------------------------------------------------------------

namespace {

// Stunden, Minuten und Sekunden, Bruchteile nur, wenn es welche gibt: 00:01:00, -00:00:00.5.
std::string Zeitform(std::chrono::nanoseconds dauer) {
  const bool negativ = dauer < std::chrono::nanoseconds::zero();
  // The sign is split off first so that division and remainder work on a magnitude: -500000000 ns
  // gives s = 0 and ns = 500000000, hence "-00:00:00" and then ".5". Hours are not wrapped into
  // days.
  const auto betrag = static_cast<unsigned long long>(negativ ? -dauer.count() : dauer.count());
  const unsigned long long s = betrag / 1000000000ull, ns = betrag % 1000000000ull;
  char text[64];
  std::snprintf(text, sizeof text, "%s%02llu:%02llu:%02llu", negativ ? "-" : "", s / 3600, s / 60 % 60,
                s % 60);
  std::string r = text;
  if (ns != 0) {
    std::snprintf(text, sizeof text, ".%09llu", ns);
    std::string bruch = text;
    // Ends before the point at the latest, because ns is not 0 and so leaves a digit other than 0.
    while (bruch.back() == '0')
      bruch.pop_back();
    r += bruch;
  }
  return r;
}

}  // namespace

void animation_detail::WirfDauer(std::chrono::nanoseconds dauer) {
  throw base::ArgumentBereichFehler(
      "Die Dauer muss zwischen 0 und " + Zeitform(Uebergang<double>::MaxDauer) + " liegen.", "dauer",
      Zeitform(dauer));
}

const Beschleunigung& Beschleunigungen::Linear() {
  static const Beschleunigung b =
      std::make_shared<const std::function<double(double)>>([](double t) { return t; });
  return b;
}

const Beschleunigung& Beschleunigungen::KubischAus() {
  static const Beschleunigung b = std::make_shared<const std::function<double(double)>>([](double t) {
    // Starts fast and slows towards the end: t = 0.5 already gives 1 - 0.125 = 0.875.
    const double u = 1 - t;
    return 1 - u * u * u;
  });
  return b;
}

// ---- Mischungen --------------------------------------------------------------------------------------

namespace {

std::uint8_t Byte(double w) noexcept {
  // nearbyint rundet im Standardmodus zur nächsten, bei Gleichstand zur geraden Zahl.
  return static_cast<std::uint8_t>(std::clamp(std::nearbyint(w), 0.0, 255.0));
}

}  // namespace

// Mixes the channels weighted by alpha, so a transparent side adds no tint. Opaque red to blue
// with alpha 0 at t = 0.5: alpha is 127.5 and red is 32512.5 / 127.5 = 255, so the result stays
// pure red with alpha 128. NaN counts as 0, and an alpha of 0 returns early because the channels
// are divided by it.
graphics::Color Interpolationen::Mische(graphics::Color a, graphics::Color b, double t) noexcept {
  t = std::isnan(t) ? 0.0 : std::clamp(t, 0.0, 1.0);
  const double aA = a.A, bA = b.A;
  const double alpha = aA + (bA - aA) * t;
  if (alpha <= 0)
    return graphics::Color{};
  const auto kanal = [&](std::uint8_t x, std::uint8_t y) {
    const double px = x * aA, py = y * bA;
    return Byte((px + (py - px) * t) / alpha);
  };
  return graphics::Color{Byte(alpha), kanal(a.R, b.R), kanal(a.G, b.G), kanal(a.B, b.B)};
}

graphics::Color Interpolationen::Durchsichtig(const std::optional<graphics::Color>& farbe) noexcept {
  if (!farbe)
    return graphics::Color{};
  graphics::Color c = *farbe;
  c.A = 0;
  return c;
}

PinselRef Interpolationen::MischePinsel(const PinselRef& von, const PinselRef& nach, PinselPuffer* puffer,
                                        double t) {
  if (!von && !nach)
    return nullptr;
  // At the ends the caller gets its own brush back, not a mixed copy, so a finished transition
  // holds no buffer brush of its own making.
  if (t >= 1)
    return nach;
  // Written as a negation so that NaN also lands here and yields the start.
  if (!(t > 0))
    return von;
  const auto* a = dynamic_cast<const graphics::SolidColorBrush*>(von.get());
  const auto* b = dynamic_cast<const graphics::SolidColorBrush*>(nach.get());
  // A brush that is not a solid colour cannot be mixed and switches halfway: t = 0.49 gives von, t
  // = 0.5 gives nach. A null side does not count as such; it fades as a transparent colour below.
  if ((von && !a) || (nach && !b))
    return t < 0.5 ? von : nach;
  // b cannot be null here when a is: both sides empty and any other kind of brush have already
  // returned.
  const graphics::Color fa = a ? a->Color() : Durchsichtig(b->Color());
  const graphics::Color fb = b ? b->Color() : Durchsichtig(fa);
  const graphics::Color c = Mische(fa, fb, t);
  if (puffer)
    return puffer->Zwischen(c);
  return std::make_shared<graphics::SolidColorBrush>(c);
}

// t is not clamped here, unlike in Mische: from 10 to 20, t = 0.25 gives 12.5 and t = 1.2 gives
// 22.
const Interpolation<double>& Interpolationen::Zahl() {
  static const Interpolation<double> i =
      std::make_shared<const std::function<double(const double&, const double&, double)>>(
          [](const double& von, const double& nach, double t) { return (nach - von) * t + von; });
  return i;
}

const Interpolation<Thickness>& Interpolationen::Dicke() {
  static const Interpolation<Thickness> i =
      std::make_shared<const std::function<Thickness(const Thickness&, const Thickness&, double)>>(
          [](const Thickness& von, const Thickness& nach, double t) {
            const auto& z = *Zahl();
            return Thickness{z(von.Left, nach.Left, t), z(von.Top, nach.Top, t), z(von.Right, nach.Right, t),
                             z(von.Bottom, nach.Bottom, t)};
          });
  return i;
}

const Interpolation<PinselRef>& Interpolationen::Pinsel() {
  static const Interpolation<PinselRef> i =
      std::make_shared<const std::function<PinselRef(const PinselRef&, const PinselRef&, double)>>(
          [](const PinselRef& von, const PinselRef& nach, double t) {
            return MischePinsel(von, nach, nullptr, t);
          });
  return i;
}

// ---- Pinselpuffer --------------------------------------------------------------------------------------

PinselPuffer::PinselPuffer()
    : zwischen_{std::make_shared<graphics::SolidColorBrush>(graphics::Color{}, true),
                std::make_shared<graphics::SolidColorBrush>(graphics::Color{}, true)},
      anker_(std::make_shared<graphics::SolidColorBrush>(graphics::Color{}, true)) {}

// Two brushes take turns, so neighbouring steps return different pointers without allocating. A
// returned brush keeps its colour for one further call; the call after that recolours it.
PinselRef PinselPuffer::Zwischen(graphics::Color farbe) {
  auto& p = zwischen_[zweiterAlsNaechster_ ? 1 : 0];
  zweiterAlsNaechster_ = !zweiterAlsNaechster_;
  p->SetzeFarbe(farbe);
  return p;
}

// Makes the next Zwischen take the other brush, so the one given here is not recoloured by that
// call. Any other pointer, null included, leaves the turn as it is.
void PinselPuffer::Meide(const graphics::Brush* pinsel) noexcept {
  if (pinsel == zwischen_[0].get())
    zweiterAlsNaechster_ = true;
  else if (pinsel == zwischen_[1].get())
    zweiterAlsNaechster_ = false;
}

bool PinselPuffer::Gehoert(const graphics::Brush* pinsel) const noexcept {
  return pinsel && (pinsel == zwischen_[0].get() || pinsel == zwischen_[1].get() || pinsel == anker_.get());
}

// A start value must not change colour while the run mixes from it. A brush of this buffer is
// therefore copied into the anchor without allocating, and a reusable brush from elsewhere into a
// new one. The anchor holds one start at a time: the next call that copies into it changes the
// earlier one too.
PinselRef PinselPuffer::FestAnfang(const PinselRef& von) {
  const auto* s = dynamic_cast<const graphics::SolidColorBrush*>(von.get());
  if (!s || !s->Wiederverwendbar() || s == anker_.get())
    return von;
  if (Gehoert(s)) {
    anker_->SetzeFarbe(s->Color());
    return anker_;
  }
  return std::make_shared<graphics::SolidColorBrush>(s->Color());
}

// Does not use the anchor even for the buffer's own brushes, since FestAnfang may recolour it
// while the target is still needed.
PinselRef PinselPuffer::FestZiel(const PinselRef& nach) {
  const auto* s = dynamic_cast<const graphics::SolidColorBrush*>(nach.get());
  if (!s || !s->Wiederverwendbar())
    return nach;
  return std::make_shared<graphics::SolidColorBrush>(s->Color());
}

// ---- Bewegung ----------------------------------------------------------------------------------------

namespace {

const VelmorProperty<bool>* reduziert = nullptr;

void BewegungEinrichten() {
  reduziert = VelmorProperty<>::RegisterAttached<Bewegung, bool>(
      "Reduziert", PropertyMetadata<bool>{.Changed =
                                              [](VelmorObject& o, const bool&, const bool&) {
                                                // The type is checked before the cast because the
                                                // callback receives a plain VelmorObject.
                                                if (o.TypVon().IstEin(UIElement::KlassenTyp()))
                                                  static_cast<UIElement&>(o).InvalidateArrange();
                                              },
                                          .Inherits = true});
}

}  // namespace

const Typ& Bewegung::KlassenTyp() {
  static const Typ typ("Bewegung", &VelmorObject::KlassenTyp(), &BewegungEinrichten);
  return typ;
}

const VelmorProperty<bool>* Bewegung::ReduziertProperty() {
  // Has to come before the read: reduziert is null until BewegungEinrichten has run.
  KlassenTyp().StelleInitialisiert();
  return reduziert;
}

bool Bewegung::GetReduziert(const UIElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return element->GetValue(ReduziertProperty());
}

void Bewegung::SetReduziert(UIElement* element, bool wert) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(ReduziertProperty(), wert);
}

// ---- Läufe ---------------------------------------------------------------------------------------------

Animationsliste& Animator::Liste(UIElement& ziel) {
  if (!ziel.Animationen)
    ziel.Animationen = std::make_shared<Animationsliste>();
  return *ziel.Animationen;
}

namespace {
// One flag for the whole process, not one per element or thread. Relaxed access keeps the flag
// itself free of data races but orders no other data around it.
std::atomic<bool> geradeAnimation{false};
}  // namespace

void Animator::SetzeGerade(bool an) noexcept {
  geradeAnimation.store(an, std::memory_order_relaxed);
}

bool Animator::Gerade() noexcept {
  return geradeAnimation.load(std::memory_order_relaxed);
}

std::vector<std::shared_ptr<Animator::Lauf>>& Animator::Laufend(UIElement& ziel) {
  return Liste(ziel).Laufend;
}

std::vector<std::shared_ptr<Animator::Lauf>>& Animator::Geparkt(UIElement& ziel) {
  return Liste(ziel).Geparkt;
}

// Reads the list directly instead of through Liste, which would create one for an element that has
// never been animated.
std::size_t Animator::LaufendAnzahl(const UIElement& element) noexcept {
  return element.Animationen ? element.Animationen->Laufend.size() : 0;
}

std::size_t Animator::GeparktAnzahl(const UIElement& element) noexcept {
  return element.Animationen ? element.Animationen->Geparkt.size() : 0;
}

void Animator::PruefeStart(const UIElement& ziel, const VelmorProperty<>& eigenschaft, const void* uebergang,
                           Vorrang stufe) {
  if (!uebergang)
    throw base::ArgumentNullFehler("uebergang");
  ziel.PruefeZugriff();
  if (eigenschaft.IsReadOnly())
    throw base::ArgumentFehler(eigenschaft.ToString() + " ist nur lesbar und kann nicht animiert werden.",
                               "eigenschaft");
  // The range check relies on the numeric order of Vorrang, and also rejects numbers cast to the
  // enum from outside it.
  const auto s = static_cast<std::int32_t>(stufe);
  if (s < static_cast<std::int32_t>(Vorrang::Theme) || s > static_cast<std::int32_t>(Vorrang::Lokal))
    throw base::ArgumentBereichFehler("Animierbar sind die Stufen Theme bis Lokal.", "stufe",
                                      std::to_string(s));
}

// Returns true as long as the run wants further ticks.
bool Animator::Lauf::Takt(std::int64_t jetzt) {
  if (beendet_)
    return false;
  // Time counts from the first tick, not from Beginne: ticks at 1000 and 1016 give Schritt 0 and
  // 16. If the clock jumps back to 900, the run starts over at 0.
  if (start_ < 0 || jetzt < start_)
    start_ = jetzt;
  // Gehalten: Raeume nimmt den Lauf aus der Liste des Elements.
  const std::shared_ptr<Lauf> halt = shared_from_this();
  // Schritt may run callbacks that call Beginne on this very run; the changed number then shows
  // that the result belongs to the earlier start.
  const std::uint32_t generation = generation_;
  bool fertig = false;
  try {
    fertig = Schritt(static_cast<double>(jetzt - start_));
  } catch (...) {
    // A failed run is taken out and its animated value cleared, but it is not parked for reuse.
    // The flag is set first, so a nested Takt during the cleanup returns at once.
    beendet_ = true;
    Raeume();
    Beende(true);
    throw;
  }
  // Also reached when a callback ended the run during an unfinished step; the check at the top
  // then answers false on the next tick.
  if (!fertig)
    return true;
  // Ein Changed-Rückruf hat den Lauf neu ausgerichtet oder beendet.
  if (generation != generation_ || beendet_)
    return !beendet_;
  // The regular end leaves the last value in place, as only Beende clears it. Raeume comes before
  // Lege so that the run is not listed as running and parked at once.
  beendet_ = true;
  Raeume();
  Lege();
  return false;
}

// Serves new and reused runs alike: -1 lets the next tick set the start time, and the new
// generation invalidates a step still in progress.
void Animator::Lauf::Beginne(EingabeVerwaltung* verwaltung) noexcept {
  verwaltung_ = verwaltung;
  beendet_ = false;
  start_ = -1;
  ++generation_;
}

// With bekannt the caller vouches for a Verwaltung that the element itself may no longer lead to,
// as when its subtree is being removed.
void Animator::Lauf::Beende(bool leeren, EingabeVerwaltung* bekannt) {
  beendet_ = true;
  const Ref<UIElement> ziel = ziel_.lock();
  // Nur bei der Verwaltung abmelden, die das Fenster des Elements noch hat: eine abgebaute wäre
  // ein hängender Zeiger. Ein Lauf, der dort stehen bleibt, antwortet im nächsten Takt false.
  if (verwaltung_ && (verwaltung_ == bekannt || (ziel && EingabeVerwaltung::Von(ziel.get()) == verwaltung_)))
    verwaltung_->EntferneTaktTeilnehmer(this);
  // Values on the stages Theme to Lokal stay even when leeren is set; only the animation stage is
  // emptied.
  if (leeren && stufe_ == Vorrang::Animation && ziel)
    ziel->ClearValue(eigenschaft_, Vorrang::Animation);
}

void Animator::Lauf::Raeume() {
  beendet_ = true;
  if (const Ref<UIElement> ziel = ziel_.lock(); ziel && ziel->Animationen) {
    auto& liste = ziel->Animationen->Laufend;
    for (std::size_t i = liste.size(); i-- > 0;)
      if (liste[i].get() == this) {
        liste.erase(liste.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
  }
}

// Parks the finished run at its element, at most eight of them: with eight present the oldest goes
// first. If the element is gone, nothing is kept.
void Animator::Lauf::Lege() {
  verwaltung_ = nullptr;
  Vergiss();
  const Ref<UIElement> ziel = ziel_.lock();
  if (!ziel)
    return;
  auto& pool = Liste(*ziel).Geparkt;
  if (pool.size() > 7)
    pool.erase(pool.begin());
  pool.push_back(shared_from_this());
}

// ---- Entfernte Teilbäume -------------------------------------------------------------------------------

void Animator::MeldeTeilbaumAb(Visual& element, EingabeVerwaltung* verwaltung) {
  // Spares the walk through the whole subtree when nothing is registered for ticks.
  if (!verwaltung || verwaltung->TaktTeilnehmerAnzahl() == 0)
    return;
  EingabeVerwaltung::Fehler fehler;
  {
    SignalArgs::Abschnitt abschnitt;
    Raeume(element, 0, verwaltung, fehler);
  }
  // Thrown only after the whole subtree has been cleared, so one failing callback does not leave
  // other runs active.
  fehler.WirfWennNoetig();
}

void Animator::Raeume(Visual& element, std::int32_t tiefe, EingabeVerwaltung* verwaltung,
                      EingabeVerwaltung::Fehler& fehler) {
  if (element.TypVon().IstEin(UIElement::KlassenTyp())) {
    auto& ui = static_cast<UIElement&>(element);
    if (ui.Animationen) {
      // Die Liste wird gehalten: ein Changed-Rückruf beim Leeren darf das Element loslassen.
      const std::shared_ptr<Animationsliste> liste = ui.Animationen;
      // Takes the last entry afresh each round, because callbacks in Beende may change the list.
      // The run is removed before Beende, so one that throws is not tried again.
      while (!liste->Laufend.empty()) {
        const std::shared_ptr<Lauf> l = std::move(liste->Laufend.back());
        liste->Laufend.pop_back();
        try {
          l->Beende(true, verwaltung);
        } catch (...) {
          auto f = std::current_exception();
          if (!SignalArgs::MeldeEinmal(f))
            fehler.Merke(std::move(f));
        }
      }
    }
  }
  // Bounds the recursion: an element at the maximum depth is still cleared, its children are not
  // visited.
  if (tiefe >= Visual::kMaxTiefe)
    return;
  Visual::Standgriff stand(element);
  for (std::int32_t i = 0; i < stand.Anzahl(); ++i)
    Raeume(*stand.Kind(i), tiefe + 1, verwaltung, fehler);
}

}  // namespace velmor::ui
