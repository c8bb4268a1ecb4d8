#include "ui/controls/basic/RadioButton.h"

#include <atomic>
#include <exception>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/EventManager.h"

namespace velmor::ui {

namespace {

// Gesetzt, sobald es das erste Optionsfeld gibt; bis dahin kostet das Entfernen von Teilbäumen
// nur dieses Laden.
std::atomic<bool> inGebrauch{false};

// Die geteilte Arbeitsliste der Durchläufe dieses Threads.
std::vector<Ref<Visual>>& Arbeitsliste() {
  thread_local std::vector<Ref<Visual>> liste;
  return liste;
}

// Ein Durchlauf legt über das Ende der Liste und nimmt beim Verlassen nur seinen Teil weg.
class Abschnitt {
 public:
  Abschnitt() : liste_(Arbeitsliste()), basis_(liste_.size()) {}
  ~Abschnitt() { liste_.resize(basis_); }
  Abschnitt(const Abschnitt&) = delete;
  Abschnitt& operator=(const Abschnitt&) = delete;
  std::vector<Ref<Visual>>& Liste() noexcept { return liste_; }
  bool Leer() const noexcept { return liste_.size() <= basis_; }

 private:
  std::vector<Ref<Visual>>& liste_;
  std::size_t basis_;
};

bool IstOptionsfeld(const VelmorObject& o) {
  return o.TypVon().IstEin(RadioButton::KlassenTyp());
}

Ref<Visual> Halt(Visual& v) {
  return std::static_pointer_cast<Visual>(v.shared_from_this());
}

Ref<Visual> Oberstes(Visual& v) {
  Ref<Visual> oben = Halt(v);
  for (std::int32_t i = 0; i < Visual::kMaxTiefe; ++i) {
    Ref<Visual> eltern = oben->VisualParent();
    if (!eltern)
      break;
    oben = std::move(eltern);
  }
  return oben;
}

// Geht den Teilbaum ab start in Tiefe zuerst und Kindreihenfolge über die Arbeitsliste, höchstens
// kMaxElemente Elemente; der Besucher beendet mit false. Die Kinder liegen schon auf der Liste, wenn
// er läuft.
template <class F>
void Teilbaum(Ref<Visual> start, F&& besuch) {
  Abschnitt abschnitt;
  auto& liste = abschnitt.Liste();
  liste.push_back(std::move(start));
  std::int32_t besucht = 0;
  while (!abschnitt.Leer()) {
    const Ref<Visual> v = std::move(liste.back());
    liste.pop_back();
    if (++besucht > RadioButton::kMaxElemente)
      return;
    for (std::int32_t i = v->KinderAnzahl() - 1; i >= 0; --i)
      if (Ref<Visual> kind = v->GetVisualChild(i))
        liste.push_back(std::move(kind));
    if (!besuch(*v))
      return;
  }
}

// Die Mitglieder der Gruppe, die der Name um den Bereich wählt: mit Namen jedes Optionsfeld dieses
// wirksamen Namens im Baum des Bereichs, in Tiefe zuerst und Kindreihenfolge; ohne Namen die
// unbenannten Optionsfelder unter dem Bereich. Der Besucher beendet mit false.
template <class F>
void Durchlaufe(Visual& bereich, const std::string& name, F&& besuch) {
  if (name.empty()) {
    Visual::Standgriff stand(bereich);
    for (std::int32_t i = 0; i < stand.Anzahl(); ++i) {
      Visual* kind = stand.Kind(i);
      if (!kind || !IstOptionsfeld(*kind))
        continue;
      auto& feld = static_cast<RadioButton&>(*kind);
      if (feld.WirksamerName().empty() && !besuch(feld))
        return;
    }
    return;
  }
  Teilbaum(Oberstes(bereich), [&](Visual& v) {
    if (!IstOptionsfeld(v))
      return true;
    auto& feld = static_cast<RadioButton&>(v);
    return feld.WirksamerName() != name || besuch(feld);
  });
}

// Die eigene Gruppe des Felds; ohne Namen und ohne Elter ist es allein.
template <class F>
void DurchlaufeGruppe(RadioButton& feld, F&& besuch) {
  const std::string name = feld.WirksamerName();
  if (!name.empty()) {
    Durchlaufe(feld, name, besuch);
    return;
  }
  if (const Ref<Visual> eltern = feld.VisualParent())
    Durchlaufe(*eltern, name, besuch);
  else
    besuch(feld);
}

// Erst, ob ein Mitglied angekreuzt ist (schon bekannt, wenn ein angekreuztes Mitglied fragt);
// dann die Tabstopps: nur angekreuzte, sonst alle.
template <class D>
void RichteTabstopps(D&& durchlauf, bool bekanntAngekreuzt = false) {
  bool angekreuzt = bekanntAngekreuzt;
  if (!angekreuzt)
    durchlauf([&](RadioButton& m) {
      angekreuzt = m.IsChecked() == true;
      return !angekreuzt;
    });
  durchlauf([&](RadioButton& m) {
    m.SetValue(UIElement::IsTabStopProperty, !angekreuzt || m.IsChecked() == true, Vorrang::Theme);
    return true;
  });
}

bool SichtbarBisOben(const Visual& v) {
  const Visual* p = &v;
  Ref<Visual> halt;
  for (std::int32_t i = 0; p && i < Visual::kMaxTiefe; ++i) {
    if (p->Visibility() != Visibility::Visible)
      return false;
    halt = p->VisualParent();
    p = halt.get();
  }
  return true;
}

// Das Mitglied, dem die Gruppe gerade den Haken nimmt: seine Tabstopps richtet gleich danach das
// angekreuzte Feld für die ganze Gruppe, ein eigener Durchlauf wäre doppelt.
thread_local const RadioButton* entkreuzt = nullptr;

// Der Entfernschritt des Elementbaums; im Programm, sobald es Optionsfelder gibt.
[[maybe_unused]] const bool eingetragen = [] {
  UIElement::EntfernHaken().Radiogruppen = [](Visual& kind, UIElement& eltern) {
    RadioButton::NachEntfernen(kind, eltern);
  };
  return true;
}();

}  // namespace

const Typ& RadioButtonGroup::KlassenTyp() {
  static const Typ typ("RadioButtonGroup", &VelmorObject::KlassenTyp(), [] {
    GroupNameProperty = VelmorProperty<>::RegisterAttached<RadioButtonGroup, std::string>(
        "GroupName", PropertyMetadata<std::string>{.Inherits = true});
  });
  return typ;
}

std::string RadioButtonGroup::GetGroupName(const VelmorObject& o) {
  KlassenTyp().StelleInitialisiert();
  return o.GetValue(GroupNameProperty);
}

void RadioButtonGroup::SetGroupName(UIElement* element, const std::string& name) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  KlassenTyp().StelleInitialisiert();
  element->SetValue(GroupNameProperty, name, Vorrang::Lokal);
}

const Typ& RadioButton::KlassenTyp() {
  static const Typ typ("RadioButton", &ToggleButton::KlassenTyp(), &RadioButton::Einrichten);
  return typ;
}

void RadioButton::Einrichten() {
  RadioButtonGroup::KlassenTyp().StelleInitialisiert();
  GroupNameProperty = VelmorProperty<>::Register<RadioButton, std::string>(
      "GroupName", PropertyMetadata<std::string>{
                       .Changed = [](VelmorObject& o, const std::string& alt, const std::string&) {
                         static_cast<RadioButton&>(o).NameGeaendert(alt);
                       }});
  EventManager::RegisterClassHandler(&KlassenTyp(), KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<RadioButton&>(s).Pfeil(e);
                                     }));
  inGebrauch.store(true, std::memory_order_release);
}

RadioButton::RadioButton() {
  auto& daten = AutomationDaten();
  daten.SetRolle(AutomationRolle::Optionsfeld);
}

std::string RadioButton::WirksamerName() const {
  std::string eigener = GroupName();
  if (!eigener.empty())
    return eigener;
  return GetValue(RadioButtonGroup::GroupNameProperty);
}

std::size_t RadioButton::ArbeitslistenLaenge() {
  return Arbeitsliste().size();
}

std::size_t RadioButton::ArbeitslistenKapazitaet() {
  return Arbeitsliste().capacity();
}

void RadioButton::OnToggle() {
  SetValue(IsCheckedProperty, std::optional<bool>(true), Vorrang::Lokal);
}

void RadioButton::OnIsCheckedChanged(std::optional<bool> neu) {
  std::exception_ptr fehler;
  if (neu == true) {
    try {
      Leere(true);
    } catch (...) {
      fehler = std::current_exception();
    }
  }
  try {
    if (neu == true || entkreuzt != this)
      AktualisiereTabHalte();
  } catch (...) {
    if (!fehler)
      fehler = std::current_exception();
  }
  if (fehler)
    std::rethrow_exception(fehler);
}

void RadioButton::LeereGruppe() {
  Leere(false);
}

void RadioButton::Leere(bool tabstoppsFolgen) {
  std::exception_ptr erster;
  DurchlaufeGruppe(*this, [&](RadioButton& m) {
    // Hat ein Handler die Quelle selbst wieder abgehakt, ist nichts mehr zu leeren.
    if (IsChecked() != true)
      return false;
    if (&m != this && m.IsChecked() == true) {
      struct Marke {
        const RadioButton* vorher = entkreuzt;
        ~Marke() { entkreuzt = vorher; }
      } marke;
      if (tabstoppsFolgen)
        entkreuzt = &m;
      try {
        m.SetValue(IsCheckedProperty, std::optional<bool>(false), Vorrang::Lokal);
      } catch (...) {
        if (!erster)
          erster = std::current_exception();
      }
    }
    return true;
  });
  if (erster)
    std::rethrow_exception(erster);
}

void RadioButton::AktualisiereTabHalte() {
  RichteTabstopps([this](auto&& besuch) { DurchlaufeGruppe(*this, besuch); }, IsChecked() == true);
}

void RadioButton::AktualisiereGruppe(Visual& start, const std::string& name) {
  RichteTabstopps([&](auto&& besuch) { Durchlaufe(start, name, besuch); });
}

void RadioButton::NameGeaendert(const std::string& vorher) {
  // Die verlassene Gruppe ist die des Namens, der bisher galt: der eigene, sonst der geerbte. Mit
  // dem eigenen allein bliebe eine über den Behälter benannte Gruppe ohne Tabstopp, wenn ihr
  // angekreuztes Mitglied sie verlässt.
  const std::string bisher =
      vorher.empty() ? std::string(GetValue(RadioButtonGroup::GroupNameProperty)) : vorher;
  if (!bisher.empty())
    AktualisiereGruppe(*this, bisher);
  else if (const Ref<Visual> eltern = VisualParent())
    AktualisiereGruppe(*eltern, bisher);
  AktualisiereTabHalte();
}

graphics::Size RadioButton::ArrangeOverride(double breite, double hoehe) {
  const graphics::Size groesse = ToggleButton::ArrangeOverride(breite, hoehe);
  const Ref<Visual> wurzel = Oberstes(*this);
  if (wurzel_.lock() != wurzel) {
    wurzel_ = wurzel;
    AktualisiereTabHalte();
  }
  return groesse;
}

void RadioButton::NachEntfernen(Visual& entfernt, Visual& eltern) {
  if (!inGebrauch.load(std::memory_order_acquire))
    return;
  Teilbaum(Halt(entfernt), [&](Visual& v) {
    if (!IstOptionsfeld(v))
      return true;
    auto& feld = static_cast<RadioButton&>(v);
    feld.wurzel_.reset();
    // Der Name, der am alten Ort galt: der eigene, sonst ein Behältername im Teilbaum, sonst der am
    // früheren Elter wirksame.
    std::string name = feld.GroupName();
    if (name.empty()) {
      bool gefunden = false;
      Ref<Visual> halt;
      const Visual* p = &feld;
      for (std::int32_t i = 0; p && i < kMaxTiefe && !gefunden; ++i) {
        gefunden = p->TryReadLocalValue(RadioButtonGroup::GroupNameProperty, name);
        if (p == &entfernt)
          break;
        halt = p->VisualParent();
        p = halt.get();
      }
      if (!gefunden)
        name = eltern.GetValue(RadioButtonGroup::GroupNameProperty);
    }
    if (name.empty() && &v != &entfernt)
      return true;
    AktualisiereGruppe(eltern, name);
    feld.AktualisiereTabHalte();
    return true;
  });
}

void RadioButton::Pfeil(KeyEventArgs& e) {
  if (e.Handled || e.Source.get() != this || e.Modifikatoren != ModifierKeys::None)
    return;
  Key taste = e.Key;
  if (FlowDirection() == ui::FlowDirection::RightToLeft) {
    if (taste == Key::Left)
      taste = Key::Right;
    else if (taste == Key::Right)
      taste = Key::Left;
  }
  if (taste != Key::Left && taste != Key::Up && taste != Key::Right && taste != Key::Down)
    return;
  const bool vorwaerts = taste == Key::Right || taste == Key::Down;
  Ref<RadioButton> erster, letzter, davor, danach;
  bool quelleGesehen = false;
  DurchlaufeGruppe(*this, [&](RadioButton& m) {
    if (&m == this) {
      quelleGesehen = true;
      return true;
    }
    if (!m.IsEnabled() || !m.GetValue(FocusableProperty) || !SichtbarBisOben(m))
      return true;
    auto halt = std::static_pointer_cast<RadioButton>(m.shared_from_this());
    if (!erster)
      erster = halt;
    letzter = halt;
    if (!quelleGesehen)
      davor = halt;
    else if (!danach)
      danach = halt;
    return true;
  });
  const Ref<RadioButton> ziel = vorwaerts ? (danach ? danach : erster) : (davor ? davor : letzter);
  if (!ziel)
    return;
  e.Handled = true;
  if (ziel->Focus())
    ziel->SetValue(IsCheckedProperty, std::optional<bool>(true), Vorrang::Lokal);
}

Ref<AutomationPeer> RadioButton::OnCreateAutomationPeer() {
  return KnopfPeer(Knopfpeer::RadioButton);
}

}  // namespace velmor::ui
