#include "ui/core/Dispatcher.h"

#include <unistd.h>

#include <new>
#include <string>

#include "ui/core/Anwendung.h"
#include "ui/core/DispatcherTimer.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

thread_local std::shared_ptr<Dispatcher> aktuell;

pid_t AktuelleTid() noexcept {
  static thread_local const pid_t tid = gettid();
  return tid;
}

base::Ereignis<Dispatcher&>& BeendetEreignis() {
  static base::Ereignis<Dispatcher&> ereignis;
  return ereignis;
}

// Fälligkeiten bleiben knapp unter dem Größtwert, der bei der Uhr „nie“ heißt.
constexpr std::int64_t kSpaetesteFaelligkeit = 0x7FFF'FFFF'FFFF'FFFE;

std::int64_t Plus(std::int64_t a, std::int64_t b) noexcept {
  std::int64_t summe;
  if (__builtin_add_overflow(a, b, &summe) || summe > kSpaetesteFaelligkeit)
    return kSpaetesteFaelligkeit;
  return summe;
}

const char kBeendet[] = "Der Dispatcher ist beendet.";

}  // namespace

// ---- Ring ----

void Dispatcher::Ring::Fuege(Eintrag&& e) {
  if (anzahl_ == puffer_.size()) {
    std::vector<Eintrag> neu(puffer_.size() * 2);
    const std::size_t maske = puffer_.size() - 1;
    for (std::size_t i = 0; i < anzahl_; ++i)
      neu[i] = std::move(puffer_[(kopf_ + i) & maske]);
    puffer_.swap(neu);
    kopf_ = 0;
  }
  puffer_[(kopf_ + anzahl_) & (puffer_.size() - 1)] = std::move(e);
  ++anzahl_;
}

Dispatcher::Eintrag Dispatcher::Ring::Nimm() noexcept {
  Eintrag e = std::move(puffer_[kopf_]);
  kopf_ = (kopf_ + 1) & (puffer_.size() - 1);
  --anzahl_;
  return e;
}

void Dispatcher::Ring::LeereIn(std::vector<Eintrag>& ziel) {
  while (!Leer())
    ziel.push_back(Nimm());
}

// ---- Auftrag ----

void Dispatcher::Auftrag::Fuehre() noexcept {
  try {
    arbeit();
  } catch (...) {
    fehler = std::current_exception();
  }
  Vollende();
}

void Dispatcher::Auftrag::Breche() noexcept {
  try {
    fehler = std::make_exception_ptr(
        DispatcherBeendetFehler("Der Dispatcher wurde beendet, bevor die Arbeit lief."));
  } catch (...) {
    fehler = std::current_exception();
  }
  Vollende();
}

void Dispatcher::Auftrag::Vollende() noexcept {
  // Was die Arbeit festhält, geht vor der Rückkehr des Wartenden: es zeigt oft auf dessen Stapel.
  arbeit = base::Arbeit();
  {
    std::lock_guard sperre(mutex);
    erledigt = true;
  }
  fertig.notify_all();
}

// ---- Anlegen und Ende ----

std::shared_ptr<Dispatcher> Dispatcher::Erzeuge() {
  return Erzeuge(DispatcherOptionen{});
}

std::shared_ptr<Dispatcher> Dispatcher::Erzeuge(const DispatcherOptionen& optionen) {
  if (aktuell)
    throw base::UngueltigeOperationFehler("Dieser Thread hat schon einen Dispatcher.");
  if (optionen.maxArbeiten < 1)
    throw base::ArgumentBereichFehler("maxArbeiten", std::to_string(optionen.maxArbeiten));
  if (optionen.maxZeitgeber < 1)
    throw base::ArgumentBereichFehler("maxZeitgeber", std::to_string(optionen.maxZeitgeber));
  auto d = std::make_shared<Dispatcher>(Schluessel{}, optionen);
  d->SetzeAusfuehrer();
  aktuell = d;
  return d;
}

std::shared_ptr<Dispatcher> Dispatcher::Aktuell() noexcept {
  return aktuell;
}

Dispatcher::Dispatcher(Schluessel, const DispatcherOptionen& optionen)
    : maxArbeiten_(optionen.maxArbeiten),
      maxZeitgeber_(optionen.maxZeitgeber),
      besitzer_(AktuelleTid()),
      uhr_(optionen.uhr ? *optionen.uhr : Systemuhr::Instanz()) {
  heap_.reserve(16);
  try {
    letzteZeit_ = uhr_.Jetzt();
  } catch (...) {
    // Scheitert schon das erste Lesen, meldet es das erste Planen.
  }
}

Dispatcher::~Dispatcher() {
  // Ohne Dispose endet ein Dispatcher nur mit seinem Thread (der Thread hält ihn bis Dispose).
  Beende(false);
}

void Dispatcher::SetzeAusfuehrer() noexcept {
  new (bereichSpeicher_) base::IAusfuehrer::Bereich(*this);
  bereichAktiv_ = true;
}

void Dispatcher::GibAusfuehrerFrei() noexcept {
  if (!bereichAktiv_)
    return;
  bereichAktiv_ = false;
  // Liegt ein anderer Bereich darüber, bleibt dessen Ausführer; der vorige kommt dann nicht zurück.
  if (IstBesitzer() && base::IAusfuehrer::Aktueller() == this)
    std::launder(reinterpret_cast<base::IAusfuehrer::Bereich*>(bereichSpeicher_))->~Bereich();
}

void Dispatcher::Dispose() {
  PruefeZugriff();
  auto selbst = shared_from_this();
  {
    std::lock_guard sperre(mutex_);
    if (beendet_)
      return;
  }
  Beende(true);
  endeGesehen_ = true;
  // Läuft Dispose aus einer Arbeit heraus, liegt der Bereich von Abarbeiten noch darüber; dann gibt
  // Abarbeiten den Ausführer frei, wenn es endet.
  if (laufTiefe_ == 0)
    GibAusfuehrerFrei();
  if (aktuell.get() == this)
    aktuell.reset();
  BeendetEreignis().Loese(*this);
}

void Dispatcher::Beende(bool ausDispose) {
  std::vector<Eintrag> genommen;
  {
    std::lock_guard sperre(mutex_);
    if (!beendet_) {
      beendet_ = true;
      for (auto& ring : ringe_)
        ring.LeereIn(genommen);
      anzahl_ = 0;
      BeendeZeitgeberGesperrt(genommen);
      signal_.Setze();  // ein Weckthread, der wartet, soll sein Ende bemerken
    }
  }
  try {
    uhr_.Loese(*this);
  } catch (...) {
    if (ausDispose) {
      try {
        Anwendung::Melde(std::current_exception());
      } catch (...) {
      }
    }
  }
  for (auto& e : genommen)
    if (auto* a = e.Als<AuftragsWerk>())
      a->auftrag->Breche();
  genommen.clear();
  if (!ausDispose && bereichAktiv_) {
    if (IstBesitzer())
      GibAusfuehrerFrei();
    else
      bereichAktiv_ = false;  // fremder Thread: dessen Ausführer nicht anfassen
  }
}

bool Dispatcher::IstBeendet() const {
  std::lock_guard sperre(mutex_);
  return beendet_;
}

base::Abonnierbar<Dispatcher&>& Dispatcher::DispatcherBeendet() noexcept {
  return BeendetEreignis();
}

bool Dispatcher::IstBesitzer() const noexcept {
  return AktuelleTid() == besitzer_;
}

void Dispatcher::PruefeZugriff() const {
  if (!IstBesitzer())
    throw base::UngueltigeOperationFehler("Der Dispatcher gehört Thread " + std::to_string(besitzer_) +
                                          "; Thread " + std::to_string(AktuelleTid()) +
                                          " darf ihn nicht abarbeiten.");
}

// ---- Einreihen ----

void Dispatcher::PruefeVorrang(DispatcherPrioritaet prioritaet) {
  const auto wert = static_cast<unsigned>(prioritaet);
  if (wert >= static_cast<unsigned>(kDispatcherPrioritaeten))
    throw base::ArgumentBereichFehler("Unbekannter Vorrang.", "prioritaet", std::to_string(wert));
}

Dispatcher::Ergebnis Dispatcher::StelleGesperrt(DispatcherPrioritaet prioritaet, Eintrag& eintrag) {
  if (beendet_)
    return Ergebnis::Beendet;
  if (anzahl_ >= maxArbeiten_)
    return Ergebnis::Voll;
  const bool warLeer = anzahl_ == 0;
  ringe_[static_cast<int>(prioritaet)].Fuege(std::move(eintrag));
  ++anzahl_;
  // Der Besitzer, der in eine nicht leere Schlange einreiht, läuft ohnehin gerade oder gleich
  // wieder durch Abarbeiten; nur wer von außen kommt oder die Schlange füllt, muss wecken.
  if (warLeer || !IstBesitzer())
    signal_.Setze();
  return Ergebnis::Eingereiht;
}

Dispatcher::Ergebnis Dispatcher::Stelle(DispatcherPrioritaet prioritaet, Eintrag& eintrag) {
  PruefeVorrang(prioritaet);
  std::lock_guard sperre(mutex_);
  return StelleGesperrt(prioritaet, eintrag);
}

void Dispatcher::Post(DispatcherPrioritaet prioritaet, base::Arbeit arbeit) {
  if (!arbeit)
    throw base::ArgumentNullFehler("arbeit");
  PostWerk(prioritaet, Werk(std::move(arbeit)));
}

void Dispatcher::PostWerk(DispatcherPrioritaet prioritaet, Werk werk) {
  switch (Stelle(prioritaet, werk)) {
    case Ergebnis::Eingereiht:
      return;
    case Ergebnis::Beendet:
      throw DispatcherBeendetFehler(kBeendet);
    case Ergebnis::Voll:
      throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(maxArbeiten_) +
                                            " Arbeiten eingereiht.");
  }
}

Dispatcher::Ergebnis Dispatcher::StelleKontext(base::Arbeit& arbeit) {
  if (!arbeit)
    throw base::ArgumentNullFehler("arbeit");
  Eintrag e(std::move(arbeit));
  {
    std::lock_guard sperre(mutex_);
    const Ergebnis r = StelleGesperrt(DispatcherPrioritaet::Normal, e);
    if (r != Ergebnis::Voll || std::exchange(ueberlaufGemeldet_, true))
      return r;
  }
  Anwendung::Melde(std::make_exception_ptr(
      base::UngueltigeOperationFehler("Mehr als " + std::to_string(maxArbeiten_) +
                                      " Arbeiten eingereiht; weitere Lieferungen werden verworfen.")));
  return Ergebnis::Voll;
}

bool Dispatcher::PostKontext(base::Arbeit arbeit) {
  return StelleKontext(arbeit) == Ergebnis::Eingereiht;
}

void Dispatcher::Poste(base::Arbeit arbeit) {
  if (StelleKontext(arbeit) == Ergebnis::Beendet)
    throw DispatcherBeendetFehler(kBeendet);
}

void Dispatcher::Invoke(base::Arbeit arbeit, DispatcherPrioritaet prioritaet) {
  if (!arbeit)
    throw base::ArgumentNullFehler("arbeit");
  PruefeVorrang(prioritaet);
  if (IstBesitzer()) {
    arbeit();
    return;
  }
  auto auftrag = std::make_shared<Auftrag>();
  auftrag->arbeit = std::move(arbeit);
  Eintrag e(AuftragsWerk{auftrag});
  switch (Stelle(prioritaet, e)) {
    case Ergebnis::Eingereiht:
      break;
    case Ergebnis::Beendet:
      throw DispatcherBeendetFehler(kBeendet);
    case Ergebnis::Voll:
      throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(maxArbeiten_) +
                                            " Arbeiten eingereiht.");
  }
  {
    std::unique_lock sperre(auftrag->mutex);
    auftrag->fertig.wait(sperre, [&] { return auftrag->erledigt; });
  }
  if (auftrag->fehler)
    std::rethrow_exception(auftrag->fehler);
}

std::int32_t Dispatcher::Anzahl() const {
  std::lock_guard sperre(mutex_);
  return anzahl_;
}

// ---- Abarbeiten ----

bool Dispatcher::Nimm(DispatcherPrioritaet minimum, Eintrag& eintrag) {
  std::lock_guard sperre(mutex_);
  for (int p = kDispatcherPrioritaeten - 1; p >= static_cast<int>(minimum); --p) {
    if (!ringe_[p].Leer()) {
      eintrag = ringe_[p].Nimm();
      --anzahl_;
      ueberlaufGemeldet_ = false;
      return true;
    }
  }
  return false;
}

int Dispatcher::Abarbeiten(DispatcherPrioritaet minimum) {
  PruefeZugriff();
  PruefeVorrang(minimum);
  // Eine Arbeit darf den Dispatcher beenden und damit seine letzte Referenz abgeben.
  const auto selbst = shared_from_this();
  int budget;
  {
    std::lock_guard sperre(mutex_);
    if (imHeap_.load(std::memory_order_relaxed) > 0)
      PruefeInnenGesperrt(false);
    budget = anzahl_;
  }

  struct Lauf {
    Dispatcher& d;
    explicit Lauf(Dispatcher& dispatcher) : d(dispatcher) { ++d.laufTiefe_; }
    ~Lauf() {
      if (--d.laufTiefe_ == 0 && d.endeGesehen_)
        d.GibAusfuehrerFrei();
    }
  } lauf(*this);
  base::IAusfuehrer::Bereich bereich(*this);

  int genommen = 0;
  while (genommen < budget) {
    Eintrag e;
    if (!Nimm(minimum, e))
      break;
    ++genommen;
    SignalArgs::Abschnitt abschnitt;
    try {
      e();
    } catch (...) {
      if (!SignalArgs::MeldeEinmal(std::current_exception()))
        throw;
    }
  }
  return genommen;
}

// ---- Timer ----

bool Dispatcher::Frueher(const Zeitgeber& a, const Zeitgeber& b) noexcept {
  return a.faellig < b.faellig || (a.faellig == b.faellig && a.folge < b.folge);
}

void Dispatcher::HebeGesperrt(std::int32_t i) noexcept {
  auto z = std::move(heap_[i]);
  while (i > 0) {
    const std::int32_t eltern = (i - 1) / 2;
    if (!Frueher(*z, *heap_[eltern]))
      break;
    heap_[i] = std::move(heap_[eltern]);
    heap_[i]->position = i;
    i = eltern;
  }
  heap_[i] = std::move(z);
  heap_[i]->position = i;
}

void Dispatcher::SenkeGesperrt(std::int32_t i) noexcept {
  const auto n = static_cast<std::int32_t>(heap_.size());
  auto z = std::move(heap_[i]);
  for (;;) {
    const std::int32_t links = 2 * i + 1;
    if (links >= n)
      break;
    std::int32_t kind = links;
    if (links + 1 < n && Frueher(*heap_[links + 1], *heap_[links]))
      kind = links + 1;
    if (!Frueher(*heap_[kind], *z))
      break;
    heap_[i] = std::move(heap_[kind]);
    heap_[i]->position = i;
    i = kind;
  }
  heap_[i] = std::move(z);
  heap_[i]->position = i;
}

void Dispatcher::EntferneAusHeapGesperrt(Zeitgeber& z) noexcept {
  const std::int32_t i = z.position;
  if (i < 0)
    return;
  z.position = -1;
  const auto letzter = static_cast<std::int32_t>(heap_.size()) - 1;
  imHeap_.store(letzter, std::memory_order_relaxed);
  if (i == letzter) {
    heap_.pop_back();
    return;
  }
  heap_[i] = std::move(heap_[letzter]);
  heap_.pop_back();
  Zeitgeber* bewegt = heap_[i].get();
  bewegt->position = i;
  HebeGesperrt(i);
  SenkeGesperrt(bewegt->position);
}

std::int64_t Dispatcher::LiesJetztGesperrt() {
  try {
    letzteZeit_ = uhr_.Jetzt();
  } catch (...) {
    MeldeUhrFehlerGesperrt(std::current_exception());
  }
  return letzteZeit_;
}

void Dispatcher::MeldeUhrFehlerGesperrt(std::exception_ptr fehler) {
  // Die Uhr läuft unter der Sperre und oft auf fremden Threads; ihr Fehler wird auf dem UI-Thread
  // wieder geworfen, wo Abarbeiten ihn wie jeden Fehler einer Arbeit meldet.
  if (beendet_)
    return;
  try {
    Eintrag e([fehler] { std::rethrow_exception(fehler); });
    StelleGesperrt(DispatcherPrioritaet::Eingabe, e);
  } catch (...) {
  }
}

void Dispatcher::PlaneGesperrt(const std::shared_ptr<Zeitgeber>& z) {
  const std::int64_t jetzt = LiesJetztGesperrt();
  z->faellig = Plus(jetzt, z->intervallMs);
  z->folge = ++folge_;
  z->zustand = 1;
  heap_.push_back(z);
  imHeap_.store(static_cast<std::int32_t>(heap_.size()), std::memory_order_relaxed);
  z->position = static_cast<std::int32_t>(heap_.size()) - 1;
  HebeGesperrt(z->position);
  ArmeNeuGesperrt();
}

void Dispatcher::ArmeNeuGesperrt() {
  const std::int64_t neu = heap_.empty() ? Uhr::kNie : heap_.front()->faellig;
  if (neu == frist_)
    return;
  frist_ = neu;
  try {
    uhr_.WeckeUm(neu, *this);
  } catch (...) {
    MeldeUhrFehlerGesperrt(std::current_exception());
  }
}

void Dispatcher::WeckePruefung() {
  std::lock_guard sperre(mutex_);
  frist_ = Uhr::kNie;  // das Stellen ist verbraucht
  if (beendet_ || pruefungGeplant_)
    return;
  pruefungGeplant_ = true;
  Eintrag e([this] { PruefungErledigt(); });
  if (StelleGesperrt(DispatcherPrioritaet::Eingabe, e) != Ergebnis::Eingereiht)
    pruefungGeplant_ = false;
}

void Dispatcher::PruefungErledigt() {
  {
    std::lock_guard sperre(mutex_);
    pruefungGeplant_ = false;
  }
  PruefeInnen(true);
}

void Dispatcher::PruefeInnen(bool signal) {
  std::lock_guard sperre(mutex_);
  PruefeInnenGesperrt(signal);
}

void Dispatcher::PruefeInnenGesperrt(bool signal) {
  if (beendet_)
    return;
  if (!heap_.empty()) {
    const std::int64_t jetzt = LiesJetztGesperrt();
    bool bewegt = false;
    while (!heap_.empty() && anzahl_ < maxArbeiten_ && heap_.front()->faellig <= jetzt) {
      auto z = heap_.front();
      EntferneAusHeapGesperrt(*z);
      z->zustand = 2;
      const auto prioritaet = z->prioritaet;
      ringe_[static_cast<int>(prioritaet)].Fuege(Eintrag(TickWerk{this, std::move(z)}));
      ++anzahl_;
      bewegt = true;
    }
    if (bewegt && signal)
      signal_.Setze();
  }
  ArmeNeuGesperrt();
}

void Dispatcher::Feuere(const std::shared_ptr<Zeitgeber>& z) {
  DispatcherTimer* timer = nullptr;
  {
    std::lock_guard sperre(mutex_);
    if (beendet_ || z->zustand != 2)
      return;
    // Vor den Handlern neu geplant: ein Handler, der scheitert, hält den Timer nicht an, und einer,
    // der ihn anhält oder umstellt, findet ihn im Heap.
    PlaneGesperrt(z);
    timer = z->besitzer;
  }
  if (timer && timer->tick_.HatAbonnenten())
    timer->tick_.Loese(*timer);
}

void Dispatcher::StarteZeitgeber(const std::shared_ptr<Zeitgeber>& z) {
  std::lock_guard sperre(mutex_);
  if (z->aktiv || beendet_)
    return;
  if (laufend_ >= maxZeitgeber_)
    throw base::UngueltigeOperationFehler("Mehr als " + std::to_string(maxZeitgeber_) +
                                          " Timer laufen gleichzeitig; ein weiterer startet nicht.");
  z->aktiv = true;
  ++laufend_;
  PlaneGesperrt(z);
}

void Dispatcher::StoppeZeitgeber(const std::shared_ptr<Zeitgeber>& z) {
  std::lock_guard sperre(mutex_);
  StoppeGesperrt(*z);
}

void Dispatcher::StoppeGesperrt(Zeitgeber& z) {
  if (!z.aktiv)
    return;
  z.aktiv = false;
  --laufend_;
  if (z.zustand == 1) {
    EntferneAusHeapGesperrt(z);
    ArmeNeuGesperrt();
  }
  z.zustand = 0;
}

bool Dispatcher::LiesAktiv(const Zeitgeber& z) const {
  std::lock_guard sperre(mutex_);
  return z.aktiv;
}

void Dispatcher::SetzeIntervall(const std::shared_ptr<Zeitgeber>& z, std::int64_t ms) {
  std::lock_guard sperre(mutex_);
  z->intervallMs = ms;
  if (!z->aktiv || beendet_)
    return;
  if (z->zustand == 1)
    EntferneAusHeapGesperrt(*z);
  PlaneGesperrt(z);  // ein eingereihter Tick findet danach Zustand 1 und löst nichts aus
}

void Dispatcher::TrenneZeitgeber(const std::shared_ptr<Zeitgeber>& z) {
  std::lock_guard sperre(mutex_);
  z->besitzer = nullptr;
  StoppeGesperrt(*z);
}

void Dispatcher::BeendeZeitgeberGesperrt(std::vector<Eintrag>& genommen) {
  for (auto& z : heap_) {
    z->aktiv = false;
    z->zustand = 0;
    z->position = -1;
  }
  heap_.clear();
  imHeap_.store(0, std::memory_order_relaxed);
  for (auto& e : genommen)
    if (auto* t = e.Als<TickWerk>()) {
      t->zeitgeber->aktiv = false;
      t->zeitgeber->zustand = 0;
      t->zeitgeber->position = -1;
    }
  laufend_ = 0;
  frist_ = Uhr::kNie;
}

}  // namespace velmor::ui
