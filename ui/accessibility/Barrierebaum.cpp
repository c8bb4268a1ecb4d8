#include "ui/accessibility/Barrierebaum.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <typeinfo>

#include "base/Utf.h"
#include "ui/controls/windows/Window.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Dispatcher.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

namespace {

constexpr std::string_view kGekuerzt =
    "Der Barrierebaum wurde gekürzt (mehr als 10000 Knoten oder 256 Ebenen).";

std::int32_t Nummer(const AutomationPeer& peer) noexcept {
  return static_cast<std::int32_t>(peer.Id());
}

bool Hoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}

bool Tief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Das Visual als Element, sonst nullptr. Über die Typen des Objektmodells: ein dynamic_cast
// vergleicht je Stufe der Vererbung die Namen der Typen und kostete bei jedem Knoten des Baus.
UIElement* AlsElement(Visual& v) noexcept {
  return v.TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<UIElement*>(&v) : nullptr;
}

const UIElement* AlsElement(const Visual& v) noexcept {
  return v.TypVon().IstEin(UIElement::KlassenTyp()) ? static_cast<const UIElement*>(&v) : nullptr;
}

// Wie AutomationPeer::GetZustand.
AutomationZustand ZustandVon(const UIElement& element) {
  constexpr auto kLebend =
      AutomationZustand::Aktiv | AutomationZustand::Fokussierbar | AutomationZustand::Fokussiert;
  auto z = element.AutomationDaten().Zustand() & ~kLebend;
  if (element.IsEnabled())
    z = z | AutomationZustand::Aktiv;
  if (element.GetValue(UIElement::FocusableProperty))
    z = z | AutomationZustand::Fokussierbar;
  if (element.HatFokus)
    z = z | AutomationZustand::Fokussiert;
  return z;
}

// Wie k = BarriereKnoten(), Feld für Feld: Texte und Listen behalten ihren Platz, und keine
// Zuweisung eines Texts läuft als eigener Aufruf. Ein neues Feld gehört auch hierher (siehe
// Identisch).
void SetzeZurueck(BarriereKnoten& k) noexcept {
  static const BarriereKnoten v;
  k.Id = v.Id;
  k.Eltern = v.Eltern;
  k.Kinder.clear();
  k.Rolle = v.Rolle;
  k.Name.clear();
  k.Hilfetext.clear();
  k.Wert.clear();
  k.Auswahl.clear();
  k.Zustand = v.Zustand;
  k.Muster = v.Muster;
  k.Kennwort = v.Kennwort;
  k.Live = v.Live;
  k.Ausrichtung = v.Ausrichtung;
  k.WertNurLesen = v.WertNurLesen;
  k.Umschaltzustand = v.Umschaltzustand;
  k.Klappzustand = v.Klappzustand;
  k.Mehrfachauswahl = v.Mehrfachauswahl;
  k.AuswahlNoetig = v.AuswahlNoetig;
  k.Ebene = v.Ebene;
  k.Stelle = v.Stelle;
  k.Satzgroesse = v.Satzgroesse;
  k.Zeile = v.Zeile;
  k.Spalte = v.Spalte;
  k.Gitter = v.Gitter;
  k.Zeilen = v.Zeilen;
  k.Spalten = v.Spalten;
  k.Auswahlbehaelter = v.Auswahlbehaelter;
  k.X = v.X;
  k.Y = v.Y;
  k.Breite = v.Breite;
  k.Hoehe = v.Hoehe;
  k.Bereich = v.Bereich;
  k.Bildlauf = v.Bildlauf;
  k.Text = v.Text;
  k.Textanfang = v.Textanfang;
}

// Wie ziel = Barrierebaum::Begrenze(text, max), ohne Zwischentext, wenn der Text schon passt: der
// Platz des Ziels bleibt.
void SetzeBegrenzt(std::string& ziel, std::string_view text, std::int32_t max) {
  if (text.size() <= static_cast<std::size_t>(std::max(max, 2)))
    ziel.assign(text);
  else
    ziel = Barrierebaum::Begrenze(text, max);
}

// Bittet den Prozessor, die Zeilen eines Objekts samt dem Zählblock davor schon zu holen; liest nichts.
// Immer eingefügt und ganz ausgerollt: GCC hält eine Schleife oder Funktion, die nur vorlädt, für
// wirkungslos und striche sie.
template <std::size_t kGroesse>
[[gnu::always_inline]] inline void LadeVor(const void* objekt) noexcept {
  if (!objekt)
    return;
  const auto* p = static_cast<const char*>(objekt);
#pragma GCC unroll 32
  for (std::size_t i = 0; i < kGroesse + 64; i += 64)
    __builtin_prefetch(p - 64 + i);
}

// Das Produkt wie graphics::operator*, dieselben Produkte und Summen in derselben Reihenfolge (ohne
// FMA gebaut), aber eingefügt: der Bau multipliziert je Knoten den ganzen Weg zur Wurzel.
[[gnu::always_inline]] inline graphics::Matrix Mal(const graphics::Matrix& a,
                                                   const graphics::Matrix& b) noexcept {
  return graphics::Matrix{a.M11 * b.M11 + a.M12 * b.M21,
                          a.M11 * b.M12 + a.M12 * b.M22,
                          a.M21 * b.M11 + a.M22 * b.M21,
                          a.M21 * b.M12 + a.M22 * b.M22,
                          a.OffsetX * b.M11 + a.OffsetY * b.M21 + b.OffsetX,
                          a.OffsetX * b.M12 + a.OffsetY * b.M22 + b.OffsetY};
}

// Wie Barrierebaum::ImFenster mit Visual::Transformiere, eingefügt: das leere Rechteck bleibt leer,
// die Einheitsabbildung lässt es, wie es ist, sonst die Hülle der vier Ecken, NaN ganz NaN, und was
// nicht endlich ist, wird leer.
graphics::Rect ImFensterImBau(const graphics::Matrix& m, const graphics::Rect& r) noexcept {
  if (r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0)
    return {};
  graphics::Rect b = r;
  if (!(m.M11 == 1 && m.M12 == 0 && m.M21 == 0 && m.M22 == 1 && m.OffsetX == 0 && m.OffsetY == 0)) {
    const graphics::Point ecken[4] = {m.Transform(r.X, r.Y), m.Transform(r.X + r.Width, r.Y),
                                      m.Transform(r.X, r.Y + r.Height),
                                      m.Transform(r.X + r.Width, r.Y + r.Height)};
    double x0 = ecken[0].X, y0 = ecken[0].Y, x1 = x0, y1 = y0;
    for (const auto& e : ecken) {
      if (std::isnan(e.X) || std::isnan(e.Y))
        return {};
      x0 = std::min(x0, e.X), y0 = std::min(y0, e.Y);
      x1 = std::max(x1, e.X), y1 = std::max(y1, e.Y);
    }
    b = graphics::Rect{x0, y0, x1 - x0, y1 - y0};
  }
  if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height))
    return {};
  return b;
}

// Was eine Antwort von GetPattern kann, als Mustermarke.
template <class I>
bool Ist(const std::shared_ptr<IAutomationMuster>& m) noexcept {
  return m && dynamic_cast<I*>(m.get()) != nullptr;
}

}  // namespace

// ---- Hilfen -------------------------------------------------------------------------------------

std::string Barrierebaum::Begrenze(std::string_view text, std::int32_t max) {
  if (max < 2)
    max = 2;
  // UTF-8 braucht nie weniger Bytes als UTF-16 Einheiten: kurze Texte sind ohne Zählen fertig.
  if (text.size() <= static_cast<std::size_t>(max))
    return std::string(text);
  const auto laenge = base::Utf16Laenge(text);
  if (laenge <= static_cast<std::size_t>(max))
    return std::string(text);
  // max − 1 Einheiten und die Ellipse; endet der Schnitt auf einer hohen Hälfte, eine weniger.
  const auto u16 = base::Utf8ZuUtf16(base::SchneideUtf16(text, static_cast<std::size_t>(max)));
  std::size_t n = static_cast<std::size_t>(max) - 1;
  if (n >= 1 && n - 1 < u16.size() && Hoch(u16[n - 1]))
    --n;
  auto ergebnis = base::Utf16ZuUtf8(std::u16string_view(u16).substr(0, n));
  ergebnis += "…";
  return ergebnis;
}

double Barrierebaum::Endlich(double x) noexcept {
  return std::isfinite(x) ? x : 0;
}

double Barrierebaum::Prozent(double x) noexcept {
  if (!std::isfinite(x) || x < -1)
    return -1;
  return x > 100 ? 100 : x;
}

graphics::Rect Barrierebaum::ImFenster(const Visual& element, const graphics::Rect& r) {
  if (r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0)
    return {};
  return ImFenster(element.LokalZuWurzel(), r);
}

graphics::Rect Barrierebaum::ImFenster(const graphics::Matrix& zuWurzel, const graphics::Rect& r) {
  if (r.X == 0 && r.Y == 0 && r.Width == 0 && r.Height == 0)
    return {};
  const auto b = Visual::Transformiere(zuWurzel, r);
  if (!std::isfinite(b.X) || !std::isfinite(b.Y) || !std::isfinite(b.Width) || !std::isfinite(b.Height))
    return {};
  return b;
}

std::int32_t Barrierebaum::KnotenVon(const BarriereStand& stand, const UIElement* element) {
  Ref<Visual> halt;
  const Visual* v = element;
  for (std::int32_t i = 0; v && i < kMaxWeg; ++i) {
    if (const auto* e = dynamic_cast<const UIElement*>(v)) {
      const auto& peer = UIElementAutomationPeer::Gemerkt(*e);
      if (peer && stand.Hat(Nummer(*peer)))
        return Nummer(*peer);
    }
    halt = v->VisualParent();
    v = halt.get();
  }
  return stand.Wurzel().Id;
}

// ---- Leben --------------------------------------------------------------------------------------

Barrierebaum::Barrierebaum(std::shared_ptr<Fensterwurzel> wurzel) : wurzel_(std::move(wurzel)) {
  if (!wurzel_)
    throw base::ArgumentNullFehler("wurzel");
}

Barrierebaum::~Barrierebaum() {
  // Ein aktiver Baum, den niemand abmeldete, gibt wenigstens seine Anmeldung zurück.
  if (aktiv_.exchange(0) != 0)
    AutomationBeobachtung::Zaehle(-1);
}

void Barrierebaum::PruefeThread() const {
  wurzel_->PruefeZugriff();
}

bool Barrierebaum::UiThread() const noexcept {
  return uiThread_.load(std::memory_order_acquire) == std::this_thread::get_id();
}

void Barrierebaum::Aktiviere() {
  PruefeThread();
  if (Aktiv())
    return;
  uiThread_.store(std::this_thread::get_id(), std::memory_order_release);
  auto d = Dispatcher::Aktuell();
  if (!d)
    d = wurzel_->Dispatcher();
  dispatcher_.Setze(std::move(d));
  {
    std::lock_guard sperre(ablage_->Sperre);
    ablage_->Offen = true;
  }
  aktiv_.store(1, std::memory_order_release);
  wurzel_->SetzeBeobachter(shared_from_this());
  AutomationBeobachtung::Zaehle(1);
  neuBauen_ = true;
  Aktualisiere();
}

void Barrierebaum::Deaktiviere() {
  PruefeThread();
  if (!Aktiv())
    return;
  aktiv_.store(0, std::memory_order_release);
  wurzel_->LoeseBeobachter(this);
  AutomationBeobachtung::Zaehle(-1);
  {
    // Was die Ablage hält, stirbt ausserhalb ihrer Sperre; Stände, die erst danach frei werden,
    // legt sie nicht mehr ab.
    std::vector<BarriereKnoten> knoten;
    BarriereVerzeichnis verzeichnis;
    {
      std::lock_guard sperre(ablage_->Sperre);
      ablage_->Offen = false;
      knoten.swap(ablage_->Knoten);
      verzeichnis.swap(ablage_->Verzeichnis);
      ablage_->Stand = -1;
    }
  }
  stand_.Setze(nullptr);
  peers_.clear();
  peersNeu_.clear();
  peersNeu_.shrink_to_fit();
  knoten_.clear();
  knoten_.shrink_to_fit();
  belegt_ = 0;
  vergleich_ = Bauvergleich();
  vergleichJetzt_ = Bauvergleich();
  geprueft_.clear();
  geprueftJetzt_.clear();
  index_ = BarriereVerzeichnis();
  fehlerVorher_.clear();
  elementFehlerVorher_.clear();
  neuBauen_ = false;
  angefragt_ = false;
  kuerzungGemeldet_ = false;
  ausstehend_ = 0;
  meldungen_.clear();
}

void Barrierebaum::FordereAn() {
  if (angefragt_)
    return;
  angefragt_ = true;
  angefordert_.Loese();
}

bool Barrierebaum::Aktualisiere() {
  PruefeThread();
  angefragt_ = false;
  if (!Aktiv() || (!neuBauen_ && ausstehend_ == 0))
    return false;
  const auto alt = Stand();
  auto neu = alt;
  bool gebaut = false;
  if (neuBauen_ || !alt) {
    neuBauen_ = false;
    neu = Baue();
    stand_.Setze(neu);
    gebaut = true;
  }
  NachAufbau(alt, neu);
  return gebaut;
}

// ---- Wache --------------------------------------------------------------------------------------

void Barrierebaum::Gescheitert(std::uint32_t peer) {
  // Nur im catch-Block gerufen: „throw;“ wirft die laufende Ausnahme unverändert weiter.
  if (!fehlerVorher_.count(peer) && !fehlerJetzt_.count(peer)) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
  }
  fehlerJetzt_.insert(peer);
}

template <class T, class F>
T Barrierebaum::Sicher(const AutomationPeer& peer, F&& lies, T ersatz) {
  try {
    return lies();
  } catch (...) {
    Gescheitert(peer.Id());
    return ersatz;
  }
}

template <class F, class S>
auto Barrierebaum::SicherSonst(const AutomationPeer& peer, F&& lies, S&& sonst) -> decltype(lies()) {
  try {
    return lies();
  } catch (...) {
    Gescheitert(peer.Id());
    return sonst();
  }
}

AutomationPeer* Barrierebaum::Peer(UIElement& element) {
  if (const auto& gemerkt = UIElementAutomationPeer::Gemerkt(element))
    return gemerkt.get();
  try {
    // Das Element merkt sich den neuen Peer und hält ihn.
    return UIElementAutomationPeer::CreatePeerForElement(&element).get();
  } catch (...) {
    if (!elementFehlerVorher_.count(&element) && !elementFehlerJetzt_.count(&element)) {
      if (!Anwendung::MeldeAusnahme(std::current_exception()))
        throw;
    }
    elementFehlerJetzt_.insert(&element);
    return nullptr;
  }
}

// Der Elementpeer des Kerns, nicht eine Ableitung, und sein Element lebt: dann stehen seine Antworten
// fest (Rolle, Texte und Dringlichkeit aus den Daten, der Zustand aus Daten und Element, keine Stelle,
// kein Kennwort, Muster nur Auslösen, Umschalten und Auf-/Zuklappen mit einem Rückruf der Daten),
// und der Bau liest sie, ohne den Peer zu fragen. Jede Frage an ihn nähme den Besitzer über den
// schwachen Verweis, zwei atomare Schritte, bei zehntausend Knoten und acht Fragen je Knoten mehr als
// eine Millisekunde.
//
// Auch die eine Prüfung, ob der Besitzer lebt, wäre ein solches Paar. Jeder Bau merkt sich darum die
// Besitzer, die er so fand, in der Folge seines Gangs als schwache Verweise; lebt einer noch, ist er
// das Element (der Peer gehört dem Element an seiner Adresse, und zwei lebende Objekte teilen keine),
// und ob er lebt, ist ein blosses Lesen. Gesucht wird hinter dem zuletzt gefundenen, ein paar Plätze
// weit, damit eingefügte und entfernte Elemente die Folge nicht verlieren.
bool Barrierebaum::IstElementpeer(const AutomationPeer& peer, const UIElement& element) {
  if (typeid(peer) != typeid(UIElementAutomationPeer))
    return false;
  const auto id = Nummer(peer);
  const auto bis = std::min(geprueft_.size(), gepruefStelle_ + kSuchweite);
  for (auto i = gepruefStelle_; i < bis; ++i) {
    auto& g = geprueft_[i];
    if (g.Id != id)
      continue;
    if (g.Besitzer.expired())
      break;
    gepruefStelle_ = i + 1;
    geprueftJetzt_.push_back({id, std::move(g.Besitzer)});
    return true;
  }
  auto lebend = peer.Owner();
  if (lebend.get() != &element)
    return false;
  geprueftJetzt_.push_back({id, lebend});
  return true;
}

// ---- Bau ----------------------------------------------------------------------------------------

const BarriereKnoten* Barrierebaum::Neu(std::int32_t id) const noexcept {
  const auto* stelle = index_.Finde(id);
  return stelle ? &knoten_[*stelle] : nullptr;
}

void Barrierebaum::NimmAusBau(std::int32_t id) {
  const auto* stelle = index_.Finde(id);
  if (!stelle)
    return;
  knoten_[*stelle].Id = 0;  // am Ende des Baus herausgenommen
  peersNeu_[*stelle] = nullptr;
  index_.Entferne(id);
  ++entfernt_;
  --anzahl_;
  vergleichGilt_ = false;
}

BarriereKnoten& Barrierebaum::NeuerKnoten() {
  // Den Platz des nächsten Knotens schon holen: Lege liest ihn, bevor es vielleicht schreibt.
  if (belegt_ + 1 < knoten_.size())
    LadeVor<sizeof(BarriereKnoten) - 64>(reinterpret_cast<const char*>(&knoten_[belegt_ + 1]) + 64);
  SetzeZurueck(entwurf_);
  return entwurf_;
}

// Trägt den Entwurf ein. Kam seine Nummer im Bau schon vor, ersetzt er den früheren an dessen
// Stelle; der Vergleich des Baus gilt dann nicht mehr.
void Barrierebaum::TrageEin(const Ref<AutomationPeer>& peer, std::int32_t id) {
  bool neu = false;
  const std::size_t stelle = index_.SetzeNeu(id, static_cast<std::uint32_t>(belegt_), neu);
  if (neu) {
    ++belegt_;
    Lege(stelle);
  } else {
    knoten_[stelle] = entwurf_;
    vergleichGilt_ = false;
  }
  if (stelle == peersNeu_.size())
    peersNeu_.push_back(peer);
  else if (peersNeu_[stelle] != peer)
    peersNeu_[stelle] = peer;
}

namespace {

// Die Gleitkommawerte eines Knotens Bit für Bit gleich: Unterschiede nennt -0 und 0 gleich und
// NaN gleich NaN, der Platz soll aber genau die neuen Werte tragen.
bool BitGleich(double a, double b) noexcept {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool BitGleich(const graphics::Rect& a, const graphics::Rect& b) noexcept {
  return BitGleich(a.X, b.X) && BitGleich(a.Y, b.Y) && BitGleich(a.Width, b.Width) &&
         BitGleich(a.Height, b.Height);
}

bool ZahlenBitGleich(const BarriereKnoten& a, const BarriereKnoten& b) noexcept;

// Zwei Knoten Feld für Feld gleich, Gleitkommawerte Bit für Bit: dann gibt es weder Unterschiede
// noch etwas zu schreiben.
bool Identisch(const BarriereKnoten& a, const BarriereKnoten& b) noexcept {
  return a.Id == b.Id && a.Eltern == b.Eltern && a.Rolle == b.Rolle && a.Zustand == b.Zustand &&
         a.Muster == b.Muster && a.Kennwort == b.Kennwort && a.Live == b.Live &&
         a.Ausrichtung == b.Ausrichtung && a.WertNurLesen == b.WertNurLesen &&
         a.Umschaltzustand == b.Umschaltzustand && a.Klappzustand == b.Klappzustand &&
         a.Mehrfachauswahl == b.Mehrfachauswahl && a.AuswahlNoetig == b.AuswahlNoetig && a.Ebene == b.Ebene &&
         a.Stelle == b.Stelle && a.Satzgroesse == b.Satzgroesse && a.Zeile == b.Zeile &&
         a.Spalte == b.Spalte && a.Gitter == b.Gitter && a.Zeilen == b.Zeilen && a.Spalten == b.Spalten &&
         a.Auswahlbehaelter == b.Auswahlbehaelter && a.Bereich.NurLesen == b.Bereich.NurLesen &&
         a.Bildlauf.RolltWaagrecht == b.Bildlauf.RolltWaagrecht &&
         a.Bildlauf.RolltSenkrecht == b.Bildlauf.RolltSenkrecht && a.Text.Laenge == b.Text.Laenge &&
         a.Text.AuswahlAnfang == b.Text.AuswahlAnfang && a.Text.AuswahlLaenge == b.Text.AuswahlLaenge &&
         a.Text.Caret == b.Text.Caret && a.Textanfang == b.Textanfang && ZahlenBitGleich(a, b) &&
         a.Kinder == b.Kinder && a.Name == b.Name && a.Hilfetext == b.Hilfetext && a.Wert == b.Wert &&
         a.Auswahl == b.Auswahl;
}

bool ZahlenBitGleich(const BarriereKnoten& a, const BarriereKnoten& b) noexcept {
  const auto& p = a.Bereich;
  const auto& q = b.Bereich;
  const auto& s = a.Bildlauf;
  const auto& t = b.Bildlauf;
  return BitGleich(a.Rechteck(), b.Rechteck()) && BitGleich(p.Wert, q.Wert) &&
         BitGleich(p.Minimum, q.Minimum) && BitGleich(p.Maximum, q.Maximum) &&
         BitGleich(p.KleinerSchritt, q.KleinerSchritt) && BitGleich(p.GrosserSchritt, q.GrosserSchritt) &&
         BitGleich(s.Waagrecht, t.Waagrecht) && BitGleich(s.Senkrecht, t.Senkrecht) &&
         BitGleich(s.SichtWaagrecht, t.SichtWaagrecht) && BitGleich(s.SichtSenkrecht, t.SichtSenkrecht) &&
         BitGleich(a.Text.CaretRechteck, b.Text.CaretRechteck);
}

// Wer BarriereKnoten ein Feld gibt, vergleicht es hier in Identisch (und in Unterschiede) und setzt
// es in SetzeZurueck: sonst behielte ein Platz, der sonst gleich ist, oder der Entwurf den alten Wert.
static_assert(sizeof(BarriereKnoten) == 384, "neues Feld: Identisch, Unterschiede und SetzeZurueck ergänzen");

}  // namespace

// Die Stelle des Knotens mit der Nummer im Stand davor, sonst SIZE_MAX; wie der Vergleich erst
// hinter dem zuletzt gefundenen, dann im Verzeichnis.
std::size_t Barrierebaum::FindeAlt(std::int32_t id) {
  const auto& alt = *altImBau_;
  const auto& knoten = alt.Knoten();
  if (altStelle_ < knoten.size() && alt.Eindeutig() &&
      (idsVorher_ ? vergleich_.Ids[altStelle_] == id : knoten[altStelle_].Id == id))
    return altStelle_++;
  const auto* stelle = alt.index_.Finde(id);
  if (!stelle)
    return SIZE_MAX;
  altStelle_ = *stelle + 1u;
  return *stelle;
}

// Legt den Entwurf an die Stelle und vergleicht ihn mit dem Knoten derselben Nummer im Stand davor.
//
// Der Platz trägt meist denselben Knoten aus dem vorletzten Stand: dann schreibt nur, wer sich
// unterscheidet, und der Vergleich mit dem Platz kostet nichts, was das Schreiben nicht ohnehin
// läse. Glich im letzten Bau der Knoten des vorigen Stands dem des vorletzten ganz, ist der
// Unterschied zum Platz auch der zum vorigen Stand (gleich ist in jeder Gruppe von Unterschiede
// eine Äquivalenz), und den vorigen Stand braucht der Bau dann gar nicht zu lesen.
void Barrierebaum::Lege(std::size_t stelle) {
  const auto& neu = entwurf_;
  auto gegenPlatz = BarriereEigenschaft::Keine;
  bool kinderGegenPlatz = false;
  bool platzGleich = false;
  if (stelle < knoten_.size()) {
    auto& platz = knoten_[stelle];
    if (platz.Id == neu.Id) {
      platzGleich = true;
      if (!Identisch(neu, platz)) {
        gegenPlatz = BarriereKnoten::Unterschiede(neu, platz);
        kinderGegenPlatz = neu.Kinder != platz.Kinder;
        platz = neu;
      }
    } else {
      platz = neu;
    }
  } else {
    knoten_.push_back(neu);
  }

  auto& v = vergleichJetzt_;
  v.Ids.push_back(neu.Id);
  auto unterschied = BarriereEigenschaft::Keine;
  std::uint8_t art = 0;
  if (altImBau_) {
    if (const auto p = FindeAlt(neu.Id); p != SIZE_MAX) {
      art = Bauvergleich::kGefunden;
      v.AltGefunden[p] = 1;
      if (ueberPlatz_ && platzGleich && vergleich_.Art[p] == Bauvergleich::kGefunden &&
          vergleich_.Unterschiede[p] == BarriereEigenschaft::Keine) {
        unterschied = gegenPlatz;
        if (kinderGegenPlatz)
          art |= Bauvergleich::kKinderAnders;
      } else {
        const auto& a = altImBau_->Knoten()[p];
        const auto& n = knoten_[stelle];
        unterschied = BarriereKnoten::Unterschiede(n, a);
        if (n.Kinder != a.Kinder)
          art |= Bauvergleich::kKinderAnders;
      }
    }
  }
  v.Unterschiede.push_back(unterschied);
  v.Art.push_back(art);
}

Barrierebaum::StandRef Barrierebaum::Baue() {
  const auto vorher = Stand();
  // Die Plätze eines abgelegten Stands, sonst die eines abgebrochenen Baus.
  std::int64_t plaetzeVon = -1;
  if (knoten_.empty()) {
    std::lock_guard sperre(ablage_->Sperre);
    knoten_.swap(ablage_->Knoten);
    index_.swap(ablage_->Verzeichnis);
    plaetzeVon = std::exchange(ablage_->Stand, -1);
  }
  belegt_ = 0;
  const auto erwartet = std::max<std::size_t>(16, vorher ? vorher->Knoten().size() : 0);
  knoten_.reserve(erwartet);
  index_.Leere(erwartet);
  gekuerztJetzt_ = false;
  anzahl_ = 1;
  entfernt_ = 0;
  kinder_.clear();
  adoptiert_.clear();
  peersNeu_.reserve(erwartet);
  fehlerJetzt_.clear();
  elementFehlerJetzt_.clear();

  // Der Vergleich mit dem vorigen Stand entsteht im Bau. Die Tafel des letzten Baus nennt die
  // Nummern des vorigen Stands in ihrer Reihenfolge; über die Plätze vergleicht nur, wer die Plätze
  // des Stands hat, gegen den der letzte Bau verglich.
  altImBau_ = vorher.get();
  altStelle_ = 0;
  idsVorher_ = vorher && vergleich_.Gilt && vergleich_.Stand == vorher->Stand() &&
               vergleich_.Ids.size() == vorher->Knoten().size();
  ueberPlatz_ = idsVorher_ && plaetzeVon >= 0 && plaetzeVon == vergleich_.Gegen;
  vergleichGilt_ = true;
  geprueftJetzt_.clear();
  geprueftJetzt_.reserve(geprueft_.size());
  gepruefStelle_ = 0;
  {
    auto& v = vergleichJetzt_;
    v.Gilt = false;
    v.Ids.clear();
    v.Unterschiede.clear();
    v.Art.clear();
    v.Ids.reserve(erwartet);
    v.Unterschiede.reserve(erwartet);
    v.Art.reserve(erwartet);
    v.AltGefunden.assign(vorher ? vorher->Knoten().size() : 0, 0);
  }

  auto& wurzel = *wurzel_;
  const auto wurzelPeer = UIElementAutomationPeer::CreatePeerForElement(&wurzel);
  const auto wurzelId = Nummer(*wurzelPeer);
  Ref<UIElement> fokusElement;
  if (auto* e = EingabeVerwaltung::Von(&wurzel); e && e->Fokus())
    fokusElement = std::static_pointer_cast<UIElement>(e->Fokus()->shared_from_this());

  auto rolle = AutomationRolle::Fenster;
  std::string name, hilfe;
  const auto& inhalt = wurzel.Inhalt();
  if (inhalt && inhalt->AutomationDaten().Rolle() == AutomationRolle::Fenster) {
    const auto& daten = inhalt->AutomationDaten();
    auto* const peer = Peer(*inhalt);
    name = peer ? Sicher(
                      *peer, [&] { return peer->GetName(); }, daten.Name())
                : daten.Name();
    const auto* fenster = dynamic_cast<const Window*>(inhalt.get());
    if (fenster && fenster->IstOffenerDialog()) {
      rolle = AutomationRolle::Dialog;
      hilfe = peer ? Sicher(
                         *peer, [&] { return peer->GetHelpText(); }, daten.HelpText())
                   : daten.HelpText();
    }
    SammleKinder(*inhalt, wurzelId, 1);
  } else if (inhalt) {
    Sammle(*inhalt, wurzelId, 1);
  }

  // Überlagerungen hängen unter dem nächsten Knoten über ihrem Besitzer.
  {
    auto& ebene = wurzel.Ebene();
    Visual::Standgriff griff(ebene);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i) {
      auto* eintrag = dynamic_cast<OverlayEintrag*>(griff.Kind(i));
      if (!eintrag)
        continue;
      const auto besitzer = eintrag->Besitzer();
      const auto anker = Anker(besitzer.get());
      if (anker == 0) {
        Sammle(*eintrag, wurzelId, 1);
        continue;
      }
      std::int32_t tiefe = 0;
      {
        Ref<Visual> v = besitzer;
        for (; v && tiefe < kMaxWeg; ++tiefe)
          v = v->VisualParent();
        if (tiefe > 0)
          --tiefe;  // gezählt sind die Vorfahren, nicht der Besitzer selbst
      }
      const auto ab = kinder_.size();
      Sammle(*eintrag, anker, tiefe + 1);
      auto& liste = adoptiert_[anker];
      liste.insert(liste.end(), kinder_.begin() + static_cast<std::ptrdiff_t>(ab), kinder_.end());
      kinder_.resize(ab);
    }
    for (auto& [anker, ids] : adoptiert_) {
      if (const auto* stelle = index_.Finde(anker); stelle && !ids.empty()) {
        knoten_[*stelle].Kinder.insert(knoten_[*stelle].Kinder.end(), ids.begin(), ids.end());
        vergleichGilt_ = false;
      }
    }
    adoptiert_.clear();
  }

  // Fokus: der nächste Knoten über dem fokussierten Element, dann bis zu vier Nachfahren.
  std::int32_t fokus = 0;
  {
    Ref<Visual> v = fokusElement;
    for (std::int32_t i = 0; v && i < kMaxWeg; ++i) {
      if (auto* e = dynamic_cast<UIElement*>(v.get())) {
        const auto& peer = UIElementAutomationPeer::Gemerkt(*e);
        if (peer && Neu(Nummer(*peer))) {
          fokus = Nummer(*peer);
          break;
        }
      }
      v = v->VisualParent();
    }
    for (std::int32_t schritt = 0; fokus != 0 && schritt < kMaxFokusSchritte; ++schritt) {
      const auto* stelle = index_.Finde(fokus);
      if (!stelle || !peersNeu_[*stelle])
        break;
      auto& peer = *peersNeu_[*stelle];
      const auto nachfahre = Sicher(
          peer, [&] { return peer.GetFokusNachfahre(); }, Ref<AutomationPeer>());
      if (!nachfahre || Nummer(*nachfahre) == fokus || !Neu(Nummer(*nachfahre)))
        break;
      fokus = Nummer(*nachfahre);
    }
  }

  auto& w = NeuerKnoten();
  w.Id = wurzelId;
  w.Rolle = rolle;
  w.Name = Begrenze(name, BarriereKnoten::kMaxName);
  w.Hilfetext = Begrenze(hilfe, BarriereKnoten::kMaxName);
  w.Zustand = AutomationZustand::Aktiv;
  w.Breite = Endlich(wurzel.Lage().Width);
  w.Hoehe = Endlich(wurzel.Lage().Height);
  w.Kinder = kinder_;
  TrageEin(wurzelPeer, wurzelId);

  // Vor dem Tausch gemeldet: verlässt die Meldung den Bau, passen Peers und Stand weiter zusammen.
  if (gekuerztJetzt_) {
    if (!kuerzungGemeldet_) {
      kuerzungGemeldet_ = true;
      auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(kGekuerzt)));
      if (!Anwendung::MeldeAusnahme(fehler))
        std::rethrow_exception(fehler);
    }
  } else {
    kuerzungGemeldet_ = false;
  }

  // Herausgenommene Knoten und ihre Peers fallen weg; das Verzeichnis stimmt dann nicht mehr.
  if (entfernt_ > 0) {
    std::size_t schreib = 0;
    for (std::size_t lies = 0; lies < belegt_; ++lies) {
      if (knoten_[lies].Id == 0)
        continue;
      if (schreib != lies) {
        std::swap(knoten_[schreib], knoten_[lies]);
        peersNeu_[schreib] = std::move(peersNeu_[lies]);
      }
      ++schreib;
    }
    belegt_ = schreib;
    index_.Leere();
  }
  knoten_.resize(belegt_);
  peersNeu_.resize(belegt_);
  altImBau_ = nullptr;
  // Die Tafel des vorigen Stands bleibt für den nächsten Bau stehen.
  peers_.swap(peersNeu_);
  fehlerVorher_.swap(fehlerJetzt_);
  fehlerJetzt_.clear();
  elementFehlerVorher_.swap(elementFehlerJetzt_);
  elementFehlerJetzt_.clear();

  // Der Stand bekommt Knoten und Verzeichnis. Hält ihn niemand mehr, legt er beides in die Ablage,
  // auf welchem Thread das auch geschieht; der übernächste Bau schreibt wieder hinein.
  std::vector<BarriereKnoten> knoten;
  knoten.swap(knoten_);
  BarriereVerzeichnis index;
  index.swap(index_);
  belegt_ = 0;
  StandRef neu(new BarriereStand(std::move(knoten), std::move(index), ++generation_, fokus, gekuerztJetzt_),
               [ablage = ablage_](BarriereStand* s) {
                 const std::unique_ptr<BarriereStand> halt(s);
                 std::lock_guard sperre(ablage->Sperre);
                 if (ablage->Offen && ablage->Knoten.empty()) {
                   ablage->Knoten.swap(s->knoten_);
                   ablage->Verzeichnis.swap(s->index_);
                   ablage->Stand = s->stand_;
                 }
               });
  {
    auto& v = vergleichJetzt_;
    v.Stand = neu->Stand();
    v.Gegen = vorher ? vorher->Stand() : -1;
    v.Neu = neu;
    v.Alt = vorher;
    v.Gilt = vergleichGilt_ && v.Ids.size() == neu->Knoten().size();
    std::swap(vergleich_, vergleichJetzt_);
  }
  geprueft_.swap(geprueftJetzt_);
  return neu;
}

std::int32_t Barrierebaum::Anker(UIElement* besitzer) const {
  Ref<Visual> halt;
  Visual* v = besitzer;
  for (std::int32_t i = 0; v && i < kMaxWeg; ++i) {
    if (auto* e = dynamic_cast<UIElement*>(v)) {
      const auto& peer = UIElementAutomationPeer::Gemerkt(*e);
      if (peer && Neu(Nummer(*peer)))
        return Nummer(*peer);
    }
    halt = v->VisualParent();
    v = halt.get();
  }
  return 0;
}

// Trägt das Element für die Dauer seines Sammelns in den Weg ein. Ist das letzte Glied nicht sein
// Elter (ein Einstieg des Baus), wird der Weg aus der Kette der Vorfahren neu gelegt, so weit, wie
// LokalZuWurzel sie geht, und beim Verlassen verworfen.
//
// Steht der Elter im Weg, kennt der Weg auch dessen Schreibrichtung: die Abbildung des Elements
// entsteht dann wie in Visual::LokalZuEltern (Transformation, Verschiebung, bei anderer Richtung
// als der Elter davor die Spiegelung in der eigenen Breite) in denselben Schritten, ohne den Elter
// noch einmal nach seiner Richtung zu fragen.
class Barrierebaum::Wegstueck {
 public:
  Wegstueck(Barrierebaum& baum, const Visual& element) : baum_(baum), ab_(baum.weg_.size()) {
    auto& weg = baum.weg_;
    auto& abbildung = baum.wegAbbildung_;
    auto& rnl = baum.wegRnl_;
    const auto eltern = element.VisualParent();
    const bool eigeneRnl = element.DarstellungRechtsNachLinks();
    if (weg.empty() || weg.back() != eltern.get()) {
      neu_ = true;
      weg.clear();
      abbildung.clear();
      rnl.clear();
      Ref<Visual> p = eltern;
      for (std::int32_t n = 1; p && n < Visual::kMaxTiefe; ++n) {
        weg.push_back(p.get());
        abbildung.push_back(p->LokalZuEltern());
        rnl.push_back(p->DarstellungRechtsNachLinks());
        p = p->VisualParent();
      }
      std::reverse(weg.begin(), weg.end());
      std::reverse(abbildung.begin(), abbildung.end());
      std::reverse(rnl.begin(), rnl.end());
      abbildung.push_back(element.LokalZuEltern());
    } else {
      const auto lage = element.Lage();
      auto m = Mal(element.RenderTransform(), graphics::Matrix::CreateTranslation(lage.X, lage.Y));
      if (eigeneRnl != static_cast<bool>(rnl.back()))
        m = Mal(graphics::Matrix{-1, 0, 0, 1, lage.Width, 0}, m);
      abbildung.push_back(m);
    }
    weg.push_back(&element);
    rnl.push_back(eigeneRnl);
  }
  Wegstueck(const Wegstueck&) = delete;
  Wegstueck& operator=(const Wegstueck&) = delete;
  ~Wegstueck() {
    const auto n = neu_ ? 0 : ab_;
    baum_.weg_.resize(n);
    baum_.wegAbbildung_.resize(n);
    baum_.wegRnl_.resize(n);
  }

 private:
  Barrierebaum& baum_;
  std::size_t ab_;
  bool neu_ = false;
};

graphics::Matrix Barrierebaum::ZuWurzel(const Visual& element) const {
  // Dieselben Faktoren in derselben Reihenfolge wie LokalZuWurzel: das Element, dann jeder Elter.
  if (weg_.empty() || weg_.back() != &element)
    return element.LokalZuWurzel();
  auto i = wegAbbildung_.size() - 1;
  graphics::Matrix m = wegAbbildung_[i];
  for (std::int32_t n = 1; i > 0 && n < Visual::kMaxTiefe; ++n)
    m = Mal(m, wegAbbildung_[--i]);
  return m;
}

void Barrierebaum::SammleKinder(Visual& element, std::int32_t eltern, std::int32_t tiefe) {
  // Ohne Kinder ohne Stand: der hielte die Liste über einen geteilten Verweis.
  if (element.KinderAnzahl() <= 0)
    return;
  Visual::Standgriff griff(element);
  const auto n = griff.Anzahl();
  // Die Elemente liegen verstreut im Speicher, und jedes liest der Bau an vielen Stellen (Sichtbarkeit,
  // Lage, Daten, Peer): zwei Kinder voraus holt er das Element in den Cache, eines voraus seinen Peer,
  // sonst wartete jeder Knoten nacheinander auf ein gutes Dutzend Fehlzugriffe. Das Vorladen steht
  // hier selbst, nicht in einer Hilfsfunktion oder einem Lambda: die hielte GCC für wirkungslos.
  const auto kind = [&](std::int32_t i) -> const Visual* { return i < n ? griff.Kind(i) : nullptr; };
  const auto peerVon = [](const Visual* v) -> const AutomationPeer* {
    const auto* e = v ? AlsElement(*v) : nullptr;
    return e ? UIElementAutomationPeer::Gemerkt(*e).get() : nullptr;
  };
  LadeVor<sizeof(UIElement)>(kind(0));
  LadeVor<sizeof(UIElement)>(kind(1));
  LadeVor<sizeof(UIElementAutomationPeer)>(peerVon(kind(0)));
  for (std::int32_t i = 0; i < n; ++i) {
    LadeVor<sizeof(UIElement)>(kind(i + 2));
    const auto* naechster = peerVon(kind(i + 1));
    LadeVor<sizeof(UIElementAutomationPeer)>(naechster);
    // Der Platz, den das Verzeichnis des Baus dem nächsten Peer geben wird.
    if (naechster)
      index_.LadeVor(Nummer(*naechster));
    if (auto* k = griff.Kind(i))
      Sammle(*k, eltern, tiefe);
  }
}

void Barrierebaum::Sammle(Visual& element, std::int32_t eltern, std::int32_t tiefe) {
  if (element.Visibility() != Visibility::Visible)
    return;
  if (tiefe >= kMaxTiefe || anzahl_ >= kMaxKnoten) {
    gekuerztJetzt_ = true;
    return;
  }
  const Wegstueck weg(*this, element);
  auto* const ue = AlsElement(element);
  auto* const peer = ue ? Peer(*ue) : nullptr;
  const bool elementpeer = peer && IstElementpeer(*peer, *ue);
  auto rolle = AutomationRolle::Keine;
  if (elementpeer)
    rolle = ue->AutomationDaten().Rolle();
  else if (peer)
    rolle = SicherSonst(
        *peer, [&] { return peer->GetRolle(); }, [&] { return ue->AutomationDaten().Rolle(); });
  if (!peer || rolle == AutomationRolle::Keine) {
    SammleKinder(element, eltern, tiefe + 1);
    return;
  }
  const auto id = Nummer(*peer);
  ++anzahl_;
  const auto ab = kinder_.size();
  SammleKinder(element, id, tiefe + 1);

  std::string name;
  bool mitName = false;
  if (rolle == AutomationRolle::Spaltenkopf) {
    name = Begrenze(elementpeer ? ue->AutomationDaten().Name()
                                : Sicher(
                                      *peer, [&] { return peer->GetName(); }, ue->AutomationDaten().Name()),
                    BarriereKnoten::kMaxName);
    mitName = true;
    // Ein Textkind, das nur den Namen des Kopfs wiederholt, fällt heraus.
    auto schreib = ab;
    for (auto lies = ab; lies < kinder_.size(); ++lies) {
      const auto* k = Neu(kinder_[lies]);
      if (k && k->Rolle == AutomationRolle::Text && k->Kinder.empty() && k->Name == name) {
        NimmAusBau(kinder_[lies]);
        continue;
      }
      kinder_[schreib++] = kinder_[lies];
    }
    kinder_.resize(schreib);
  } else if (rolle == AutomationRolle::Tabelle || rolle == AutomationRolle::Tabellenzeile) {
    OrdneNachLage(ab);
  }

  if (rolle == AutomationRolle::Bild && kinder_.size() == ab) {
    name = Begrenze(elementpeer ? ue->AutomationDaten().Name()
                                : Sicher(
                                      *peer, [&] { return peer->GetName(); }, ue->AutomationDaten().Name()),
                    BarriereKnoten::kMaxName);
    mitName = true;
    if (name.empty()) {
      --anzahl_;
      return;
    }
  }
  Knoten(*peer, *ue, elementpeer, rolle, eltern, ab, mitName ? &name : nullptr);
}

void Barrierebaum::OrdneNachLage(std::size_t ab) {
  if (kinder_.size() - ab < 2)
    return;
  std::vector<std::pair<std::int64_t, std::int32_t>> schluessel;
  std::vector<std::size_t> plaetze;
  const auto durchgang = [&](auto&& schluesselVon) {
    schluessel.clear();
    plaetze.clear();
    for (auto i = ab; i < kinder_.size(); ++i) {
      const auto* k = Neu(kinder_[i]);
      const std::int64_t s = k ? schluesselVon(*k) : -1;
      if (s < 0)
        continue;
      schluessel.emplace_back(s, kinder_[i]);
      plaetze.push_back(i);
    }
    if (schluessel.size() < 2 ||
        std::is_sorted(schluessel.begin(), schluessel.end(),
                       [](const auto& a, const auto& b) { return a.first < b.first; }))
      return;
    std::stable_sort(schluessel.begin(), schluessel.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t j = 0; j < plaetze.size(); ++j)
      kinder_[plaetze[j]] = schluessel[j].second;
  };
  durchgang([](const BarriereKnoten& k) -> std::int64_t {
    if (k.Zeile < 0)
      return -1;
    return (static_cast<std::int64_t>(k.Zeile) << 32) + std::max(k.Spalte, 0);
  });
  durchgang([](const BarriereKnoten& k) -> std::int64_t {
    return k.Rolle == AutomationRolle::Spaltenkopf ? k.Stelle : -1;
  });
  durchgang([](const BarriereKnoten& k) -> std::int64_t {
    return k.Rolle == AutomationRolle::Tabellenzeile ? k.Stelle : -1;
  });
}

void Barrierebaum::Knoten(AutomationPeer& peer, UIElement& element, bool elementpeer, AutomationRolle rolle,
                          std::int32_t eltern, std::size_t kinderAb, const std::string* name) {
  const auto& daten = element.AutomationDaten();
  auto& k = NeuerKnoten();
  k.Id = Nummer(peer);
  k.Eltern = eltern;
  k.Kinder.assign(kinder_.begin() + static_cast<std::ptrdiff_t>(kinderAb), kinder_.end());
  kinder_.resize(kinderAb);
  k.Rolle = rolle;
  k.Kennwort = !elementpeer && Sicher(
                                   peer, [&] { return peer.IsPassword(); }, false);

  // Die Anbieter leben, bis der Knoten steht, auch wenn ein Fehler ihn verlässt; danach ist das Feld
  // wieder leer (der Elementpeer füllt nur drei Plätze).
  auto& antwort = antwort_;
  struct Raeumer {
    std::shared_ptr<IAutomationMuster> (&Feld)[15];
    bool Gefragt = false;
    ~Raeumer() {
      if (Gefragt)
        for (auto& a : Feld)
          if (a)
            a.reset();
    }
  } raeumer{antwort};
  const auto frage = [&](PatternInterface art) {
    raeumer.Gefragt = true;
    antwort[static_cast<std::uint8_t>(art)] = Sicher(
        peer, [&] { return peer.GetPattern(art); }, std::shared_ptr<IAutomationMuster>());
  };
  if (!elementpeer) {
    for (std::uint8_t art = 0; art < 15; ++art)
      frage(static_cast<PatternInterface>(art));
  } else if (element.AutomationDaten().Aktion()) {
    frage(PatternInterface::Invoke);
    frage(PatternInterface::ExpandCollapse);
    frage(PatternInterface::Toggle);
  }
  const auto muster = [&](PatternInterface art) -> const std::shared_ptr<IAutomationMuster>& {
    return antwort[static_cast<std::uint8_t>(art)];
  };
  const auto marke = [&k](bool da, BarriereMuster bit) {
    if (da)
      k.Muster = k.Muster | bit;
  };
  using P = PatternInterface;
  const auto* invoke = dynamic_cast<IInvokeProvider*>(muster(P::Invoke).get());
  const auto* toggle = dynamic_cast<IToggleProvider*>(muster(P::Toggle).get());
  const auto* klapp = dynamic_cast<IExpandCollapseProvider*>(muster(P::ExpandCollapse).get());
  const auto* auswahl = dynamic_cast<ISelectionProvider*>(muster(P::Selection).get());
  const auto* eintrag = dynamic_cast<ISelectionItemProvider*>(muster(P::SelectionItem).get());
  const auto* wert = dynamic_cast<IValueProvider*>(muster(P::Value).get());
  const auto* bereich = dynamic_cast<IRangeValueProvider*>(muster(P::RangeValue).get());
  const auto* text = dynamic_cast<ITextProvider*>(muster(P::Text).get());
  const auto* bildlauf = dynamic_cast<IScrollProvider*>(muster(P::Scroll).get());
  const auto* gitter = dynamic_cast<IGridProvider*>(muster(P::Grid).get());
  const auto* zelle = dynamic_cast<IGridItemProvider*>(muster(P::GridItem).get());
  marke(invoke, BarriereMuster::Invoke);
  marke(toggle, BarriereMuster::Toggle);
  marke(klapp, BarriereMuster::ExpandCollapse);
  marke(auswahl, BarriereMuster::Selection);
  marke(eintrag, BarriereMuster::SelectionItem);
  marke(wert, BarriereMuster::Value);
  marke(bereich, BarriereMuster::RangeValue);
  marke(text, BarriereMuster::Text);
  marke(bildlauf, BarriereMuster::Scroll);
  marke(gitter, BarriereMuster::Grid);
  marke(zelle, BarriereMuster::GridItem);
  marke(Ist<IScrollItemProvider>(muster(P::ScrollItem)), BarriereMuster::ScrollItem);
  marke(Ist<ITableProvider>(muster(P::Table)), BarriereMuster::Table);
  marke(Ist<ITableItemProvider>(muster(P::TableItem)), BarriereMuster::TableItem);
  marke(Ist<ITransformProvider>(muster(P::Transform)), BarriereMuster::Transform);

  const auto zuWurzel = ZuWurzel(element);
  const auto lage = element.Lage();
  const auto r = ImFensterImBau(zuWurzel, {0, 0, lage.Width, lage.Height});
  k.X = r.X;
  k.Y = r.Y;
  k.Breite = r.Width;
  k.Hoehe = r.Height;

  if (elementpeer) {
    if (name)
      k.Name = *name;
    else
      SetzeBegrenzt(k.Name, daten.Name(), BarriereKnoten::kMaxName);
    SetzeBegrenzt(k.Hilfetext, daten.HelpText(), BarriereKnoten::kMaxName);
    k.Zustand = ZustandVon(element);
    k.Live = daten.LiveSetting();
  } else {
    k.Name = name ? *name
                  : Begrenze(SicherSonst(
                                 peer, [&] { return peer.GetName(); }, [&] { return daten.Name(); }),
                             BarriereKnoten::kMaxName);
    k.Hilfetext = Begrenze(SicherSonst(
                               peer, [&] { return peer.GetHelpText(); }, [&] { return daten.HelpText(); }),
                           BarriereKnoten::kMaxName);
    k.Zustand = SicherSonst(
        peer, [&] { return peer.GetZustand(); }, [&] { return daten.Zustand(); });
    k.Live = SicherSonst(
        peer, [&] { return peer.GetLiveSetting(); }, [&] { return daten.LiveSetting(); });
    if (rolle == AutomationRolle::Teiler)
      k.Ausrichtung = Sicher(
          peer, [&] { return peer.GetOrientation(); }, AutomationOrientation::None);
  }

  if (wert) {
    if (!k.Kennwort)
      k.Wert = Begrenze(Sicher(
                            peer, [&] { return wert->Value(); }, std::string()),
                        BarriereKnoten::kMaxWert);
    k.WertNurLesen = Sicher(
        peer, [&] { return wert->IsReadOnly(); }, true);
  }
  k.Umschaltzustand = toggle ? Sicher(
                                   peer, [&] { return toggle->ToggleState(); }, ToggleState::Off)
                             : ToggleState::Off;
  k.Klappzustand =
      klapp ? Sicher(
                  peer, [&] { return klapp->ExpandCollapseState(); }, ExpandCollapseState::Collapsed)
            : ExpandCollapseState::LeafNode;
  if (bereich)
    k.Bereich = Sicher(
        peer,
        [&] {
          return BarriereBereich{Endlich(bereich->Value()),       Endlich(bereich->Minimum()),
                                 Endlich(bereich->Maximum()),     Endlich(bereich->SmallChange()),
                                 Endlich(bereich->LargeChange()), bereich->IsReadOnly()};
        },
        BarriereBereich{});
  if (bildlauf)
    k.Bildlauf = Sicher(
        peer,
        [&] {
          return BarriereBildlauf{
              Prozent(bildlauf->HorizontalScrollPercent()), Prozent(bildlauf->VerticalScrollPercent()),
              Prozent(bildlauf->HorizontalViewSize()),      Prozent(bildlauf->VerticalViewSize()),
              bildlauf->HorizontallyScrollable(),           bildlauf->VerticallyScrollable()};
        },
        BarriereBildlauf{});
  if (text && !k.Kennwort) {
    // Ein Text über der Grenze erscheint als Fenster um das Caret; bis zu ihr ganz. Ohne eigenen
    // Wert ist der Text der Wert, über der Grenze immer: nur dann passen Wert und Versätze zusammen.
    struct Gelesen {
      BarriereText Text;
      std::int32_t Anfang = 0;
      std::optional<std::string> Wert;
    };
    const bool ohneWert = !wert;
    auto g = Sicher(
        peer,
        [&] {
          Gelesen g;
          const std::int32_t laenge = std::max(text->TextLength(), 0);
          const std::int32_t caret = text->CaretIndex();
          const std::int32_t anfang = text->SelectionStart();
          const std::int32_t auswahl = text->SelectionLength();
          g.Text.CaretRechteck = ImFensterImBau(zuWurzel, text->GetCharacterBounds(std::max(caret - 1, 0)));
          std::int32_t start = 0, fenster = laenge;
          if (laenge > BarriereKnoten::kMaxWert) {
            fenster = BarriereKnoten::kMaxWert;
            start = std::clamp(caret - fenster / 2, 0, laenge - fenster);
          }
          if (ohneWert || laenge > BarriereKnoten::kMaxWert) {
            auto u16 = text->GetText(start, fenster);
            if (u16.size() > static_cast<std::size_t>(fenster))
              u16.resize(static_cast<std::size_t>(fenster));
            std::size_t von = 0, bis = u16.size();
            if (bis > 0 && start > 0 && Tief(u16[0])) {
              ++von;
              ++start;
            }
            if (bis > von && Hoch(u16[bis - 1]))
              --bis;
            fenster = static_cast<std::int32_t>(bis - von);
            g.Wert = base::Utf16ZuUtf8(std::u16string_view(u16).substr(von, bis - von));
          }
          const auto relativ = [&](std::int64_t x) {
            return static_cast<std::int32_t>(std::clamp<std::int64_t>(x - start, 0, fenster));
          };
          g.Anfang = start;
          g.Text.Laenge = fenster;
          g.Text.Caret = relativ(caret);
          g.Text.AuswahlAnfang = relativ(anfang);
          g.Text.AuswahlLaenge =
              relativ(static_cast<std::int64_t>(anfang) + std::max(auswahl, 0)) - g.Text.AuswahlAnfang;
          return g;
        },
        Gelesen{});
    k.Text = g.Text;
    k.Textanfang = g.Anfang;
    if (g.Wert)
      k.Wert = std::move(*g.Wert);
  }
  const auto satz = [](std::int32_t x) { return x < 1 ? 0 : x; };
  if (!elementpeer) {
    k.Ebene = satz(Sicher(
        peer, [&] { return peer.GetLevel(); }, 0));
    k.Stelle = satz(Sicher(
        peer, [&] { return peer.GetPositionInSet(); }, 0));
    k.Satzgroesse = satz(Sicher(
        peer, [&] { return peer.GetSizeOfSet(); }, 0));
  }
  const auto idVon = [](const Ref<UIElement>& e) -> std::int32_t {
    if (!e)
      return 0;
    const auto& p = UIElementAutomationPeer::Gemerkt(*e);
    return p ? Nummer(*p) : 0;
  };
  if (zelle) {
    k.Zeile = std::max(Sicher(
                           peer, [&] { return zelle->Row(); }, -1),
                       -1);
    k.Spalte = std::max(Sicher(
                            peer, [&] { return zelle->Column(); }, -1),
                        -1);
    k.Gitter = Sicher(
        peer, [&] { return idVon(zelle->ContainingGrid()); }, 0);
  }
  if (gitter) {
    k.Zeilen = satz(Sicher(
        peer, [&] { return gitter->RowCount(); }, 0));
    k.Spalten = satz(Sicher(
        peer, [&] { return gitter->ColumnCount(); }, 0));
  }
  if (auswahl) {
    k.Mehrfachauswahl = Sicher(
        peer, [&] { return auswahl->CanSelectMultiple(); }, false);
    k.AuswahlNoetig = Sicher(
        peer, [&] { return auswahl->IsSelectionRequired(); }, false);
    k.Auswahl = Sicher(
        peer,
        [&] {
          std::vector<std::int32_t> ids;
          const auto gewaehlt = auswahl->GetSelection();
          const auto n = std::min<std::size_t>(gewaehlt.size(), kMaxAuswahl);
          ids.reserve(n);
          for (std::size_t i = 0; i < n; ++i)
            if (const auto id = idVon(gewaehlt[i]))
              ids.push_back(id);
          return ids;
        },
        std::vector<std::int32_t>());
  }
  if (eintrag)
    k.Auswahlbehaelter = Sicher(
        peer, [&] { return idVon(eintrag->SelectionContainer()); }, 0);

  const auto id = k.Id;
  // Meist ist der Peer der gemerkte des Elements: dann ohne einen neuen Verweis.
  if (const auto& gemerkt = UIElementAutomationPeer::Gemerkt(element); gemerkt.get() == &peer)
    TrageEin(gemerkt, id);
  else
    TrageEin(std::static_pointer_cast<AutomationPeer>(peer.shared_from_this()), id);
  kinder_.push_back(id);
}

// ---- Text ausserhalb des Baus -------------------------------------------------------------------

Ref<AutomationPeer> Barrierebaum::PeerVon(const BarriereStand& stand, const BarriereKnoten& knoten) const {
  // Die Peers liegen in der Reihenfolge der Knoten des geltenden Stands.
  const auto stelle = static_cast<std::size_t>(&knoten - stand.Knoten().data());
  return stand.Stand() == generation_ && stelle < peers_.size() ? peers_[stelle] : nullptr;
}

graphics::Rect Barrierebaum::ZeichenRechteck(std::int32_t id, std::int32_t offset) {
  const auto stand = Stand();
  const auto* k = stand ? stand->Knoten(id) : nullptr;
  if (!k)
    return {};
  if (!UiThread() || !Aktiv())
    return k->Rechteck();
  const auto peer = PeerVon(*stand, *k);
  if (!peer)
    return k->Rechteck();
  try {
    const auto text = std::dynamic_pointer_cast<ITextProvider>(peer->GetPattern(PatternInterface::Text));
    const auto besitzer = peer->Owner();
    if (!text || !besitzer)
      return k->Rechteck();
    const auto ganz =
        std::clamp<std::int64_t>(static_cast<std::int64_t>(offset) + k->Textanfang, INT32_MIN, INT32_MAX);
    return ImFenster(*besitzer, text->GetCharacterBounds(static_cast<std::int32_t>(ganz)));
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return k->Rechteck();
  }
}

std::pair<bool, Textattributsatz> Barrierebaum::TextAttribute(std::int32_t id, std::int32_t offset,
                                                              std::int32_t& start, std::int32_t& end) {
  start = end = offset;
  const auto stand = Stand();
  const auto* k = stand ? stand->Knoten(id) : nullptr;
  if (!k || !UiThread() || !Aktiv())
    return {false, {}};
  const auto peer = PeerVon(*stand, *k);
  if (!peer)
    return {false, {}};
  try {
    const auto attr =
        std::dynamic_pointer_cast<ITextAttributeProvider>(peer->GetPattern(PatternInterface::Text));
    if (!attr)
      return {false, {}};
    auto satz = attr->GetAttributes(offset + k->Textanfang, start, end);
    start -= k->Textanfang;
    end -= k->Textanfang;
    return {true, std::move(satz)};
  } catch (...) {
    start = end = offset;
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return {false, {}};
  }
}

std::pair<bool, std::pair<std::int32_t, std::int32_t>> Barrierebaum::TextZeile(std::int32_t id,
                                                                               std::int32_t offset) {
  const auto stand = Stand();
  const auto* k = stand ? stand->Knoten(id) : nullptr;
  if (!k || !UiThread() || !Aktiv())
    return {false, {offset, offset}};
  const auto peer = PeerVon(*stand, *k);
  if (!peer)
    return {false, {offset, offset}};
  try {
    const auto attr =
        std::dynamic_pointer_cast<ITextAttributeProvider>(peer->GetPattern(PatternInterface::Text));
    if (!attr)
      return {false, {offset, offset}};
    const auto zeile = attr->GetLine(offset + k->Textanfang);
    return {true, {zeile.first - k->Textanfang, zeile.second - k->Textanfang}};
  } catch (...) {
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
    return {false, {offset, offset}};
  }
}

}  // namespace velmor::ui
