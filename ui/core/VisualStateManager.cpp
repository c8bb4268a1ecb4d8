/*
 * Switches the elements under a control's root between named states and keeps those states in step
 * with the control's properties. NachVorlage drops the old subscriptions, subscribes to the input
 * properties and stores the subscriptions in the thread's table; later property changes then run
 * Allgemein or Fokus. These two pick a state name and pass it to GoToState, which finds the root
 * through Wurzel, undoes the old state's setters, applies the new ones and raises the group's
 * event. The pressed property comes from outside through RegistriereGedrueckt, and a control whose
 * subscriptions were made before that call does not observe it.
 */
#include "ui/core/VisualStateManager.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ui/core/ContentControl.h"
#include "ui/core/Control.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/StilZustand.h"
#include "ui/core/VorlagenKontext.h"

namespace velmor::ui {

// Counterparts of the extern template declarations in the header: the code for both instantiations
// is generated here.
template class VelmorProperty<VisualStateGroupsRef>;
template class Wertspeicher<VisualStateGroupsRef>;

using stil_detail::Halte;

namespace {

// Set by Einrichten. Read it through VisualStateGroupsProperty, which forces that initialisation
// first.
const VelmorProperty<VisualStateGroupsRef>* visualStateGroups = nullptr;

// Die Anmeldung der Knöpfe über dem Kern: einmal geschrieben (unter der Sperre), danach nur
// gelesen. Der Typ wird zuletzt veröffentlicht; wer ihn sieht, sieht auch die Eigenschaft.
std::mutex anmeldung;
const VelmorProperty<bool>* gedruecktEigenschaft = nullptr;
std::atomic<const Typ*> knopfTyp{nullptr};

// Die Abonnements je Steuerelement; der Schlüssel ist schwach und nach dem Steuerelement (nicht
// nach seiner Adresse) geordnet, ein gestorbenes kann also nie mit einem neuen an derselben
// Stelle verwechselt werden.
struct Tabelle {
  std::map<Schwach<VelmorObject>, std::vector<std::unique_ptr<IVerwerfbar>>, std::owner_less<>> Eintraege;
  std::size_t Grenze = VisualStateManager::kErstesAufraeumen;

  // Drops dead entries and sets the next threshold to twice the survivors, but never below the
  // initial value, so a sweep does not recur on each insert. With 64 entries of which 24 are dead,
  // 40 remain and Grenze becomes 80; with 10 survivors it stays 64.
  void Raeume() {
    std::erase_if(Eintraege, [](const auto& e) { return e.first.expired(); });
    Grenze = std::max(VisualStateManager::kErstesAufraeumen, 2 * Eintraege.size());
  }
};

// Je UI-Thread eine: nur der Besitzerthread eines Steuerelements trägt es ein oder aus.
Tabelle& DieseTabelle() {
  thread_local Tabelle tabelle;
  return tabelle;
}

// Counts the GoToState switches currently nested on this thread, across all controls and groups.
thread_local std::int32_t wechseltiefe = 0;

void Einrichten() {
  visualStateGroups =
      VelmorProperty<>::RegisterAttached<VisualStateManager, VisualStateGroupsRef>("VisualStateGroups");
}

// The type is tested before the property is read: until registration knopfTyp is null,
// gedruecktEigenschaft is not touched and no control counts as pressed.
bool Gedrueckt(const Control& c) {
  const Typ* knopf = knopfTyp.load(std::memory_order_acquire);
  return knopf && c.TypVon().IstEin(*knopf) && c.GetValue(gedruecktEigenschaft);
}

VisualStateGroupsRef GruppenVon(const FrameworkElement& e) {
  return e.GetValue(VisualStateManager::VisualStateGroupsProperty());
}

// Das Ziel eines Setters: die Wurzel, ein benannter Teil der Vorlage oder was FindName von der
// Wurzel aus findet.
Ref<VelmorObject> Ziel(Control& control, FrameworkElement& wurzel, const std::string& name) {
  if (name.empty())
    return wurzel.shared_from_this();
  if (const Ref<VorlagenKontext>& kontext = control.TemplateKontext())
    if (Ref<Visual> teil = kontext->SucheTeil(name))
      return teil;
  // May yield null; GoToState then skips that setter and carries on with the others.
  return wurzel.FindName(name);
}

void PruefeControl(const Control* control) {
  if (!control)
    throw base::ArgumentNullFehler("control");
}

}  // namespace

VisualState& VisualStateGroup::NeuerZustand(std::string name) {
  // The list shares ownership, so the returned reference outlives this local pointer for as long
  // as the state stays in the group.
  auto zustand = std::make_shared<VisualState>(std::move(name));
  States.Add(zustand);
  return *zustand;
}

VisualStateGroup& VisualStateGroupCollection::NeueGruppe(std::string name) {
  auto gruppe = std::make_shared<VisualStateGroup>(std::move(name));
  Add(gruppe);
  return *gruppe;
}

const Typ& VisualStateManager::KlassenTyp() {
  // Einrichten is only handed over here; VisualStateGroupsProperty triggers it through
  // StelleInitialisiert.
  static const Typ typ("VisualStateManager", &VelmorObject::KlassenTyp(), &Einrichten);
  return typ;
}

const VelmorProperty<VisualStateGroupsRef>* VisualStateManager::VisualStateGroupsProperty() {
  KlassenTyp().StelleInitialisiert();
  return visualStateGroups;
}

void VisualStateManager::SetVisualStateGroups(FrameworkElement* element,
                                              const VisualStateGroupsRef& gruppen) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  element->SetValue(VisualStateGroupsProperty(), gruppen);
}

VisualStateGroupsRef VisualStateManager::GetVisualStateGroups(const FrameworkElement* element) {
  if (!element)
    throw base::ArgumentNullFehler("element");
  return GruppenVon(*element);
}

void VisualStateManager::RegistriereGedrueckt(const Typ* knopf, const VelmorProperty<bool>* isPressed) {
  if (!knopf)
    throw base::ArgumentNullFehler("knopf");
  if (!isPressed)
    throw base::ArgumentNullFehler("isPressed");
  std::lock_guard sperre(anmeldung);
  // Relaxed is enough here because knopfTyp is written only under the same lock.
  if (const Typ* alt = knopfTyp.load(std::memory_order_relaxed)) {
    if (alt == knopf && gedruecktEigenschaft == isPressed)
      return;
    throw base::UngueltigeOperationFehler("Die gedrückte Eigenschaft der Knöpfe ist schon für „" +
                                          alt->Name() + "“ angemeldet.");
  }
  gedruecktEigenschaft = isPressed;
  knopfTyp.store(knopf, std::memory_order_release);
}

// ---- Wurzel und Wechsel --------------------------------------------------------------------------

Ref<FrameworkElement> VisualStateManager::Wurzel(Control* control) {
  PruefeControl(control);
  // A template root wins only if it carries a group collection, even an empty one. Without a
  // collection the search goes on to the content.
  if (const Ref<FrameworkElement>& wurzel = control->TemplateWurzel(); wurzel && GruppenVon(*wurzel))
    return wurzel;
  if (!control->TypVon().IstEin(ContentControl::KlassenTyp()))
    return nullptr;
  Ref<VelmorObject> objekt = static_cast<const ContentControl&>(*control).Content();
  if (!objekt || !objekt->TypVon().IstEin(FrameworkElement::KlassenTyp()))
    return nullptr;
  auto element = std::static_pointer_cast<FrameworkElement>(std::move(objekt));
  return GruppenVon(*element) ? element : nullptr;
}

bool VisualStateManager::GoToState(Control* control, std::string_view stateName, bool /*useTransitions*/) {
  PruefeControl(control);
  control->PruefeZugriff();
  if (stateName.empty())
    return false;
  const Ref<FrameworkElement> wurzel = Wurzel(control);
  if (!wurzel)
    return false;
  const VisualStateGroupsRef gruppen = GruppenVon(*wurzel);
  if (!gruppen)
    return false;

  // Gehalten über die Setter hinweg: ihre Rückrufe dürfen die Listen ändern.
  Ref<VisualStateGroup> gruppe;
  Ref<VisualState> neu;
  for (std::size_t g = 0; g < gruppen->Count() && !neu; ++g) {
    const Ref<VisualStateGroup>& kandidat = (*gruppen)[g];
    for (const Ref<VisualState>& zustand : kandidat->States)
      if (zustand->Name() == stateName) {
        gruppe = kandidat;
        neu = zustand;
        break;
      }
  }
  if (!neu)
    return false;
  // Asking for the current state succeeds without running setters or raising the event.
  if (gruppe->aktuell_ == neu)
    return true;

  // Setters and event handlers can call GoToState again. With a limit of 16, sixteen switches may
  // be in progress at once and the seventeenth is refused before it changes anything: it returns
  // false if MeldeEinmal accepts the error and throws otherwise.
  if (wechseltiefe >= kMaxTiefe) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "Die sichtbaren Zustände von " + control->TypVon().Name() + " lösen einander über " +
        std::to_string(kMaxTiefe) + " Stufen aus; der Wechsel nach „" + std::string(stateName) +
        "“ entfällt."));
    if (SignalArgs::MeldeEinmal(fehler))
      return false;
    std::rethrow_exception(fehler);
  }
  // Ties the depth to the scope, so it drops again when an exception leaves the function.
  struct Stufe {
    Stufe() { ++wechseltiefe; }
    ~Stufe() { --wechseltiefe; }
  } stufe;

  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  const auto fuerJeden = [&](const VisualState& zustand, bool wende) {
    // Count is read anew on each pass and the setter is held by its own reference, because
    // callbacks may change the list. Each setter has its own try, so one failure does not stop the
    // rest.
    for (std::size_t i = 0; i < zustand.Setters.Count(); ++i) {
      try {
        const Ref<VisualStateSetter> setter = zustand.Setters[i];
        const Ref<VelmorObject> ziel = Ziel(*control, *wurzel, setter->TargetName());
        if (!ziel)
          continue;
        if (wende)
          setter->Wende(*ziel);
        else
          setter->NimmZurueck(*ziel);
      } catch (...) {
        Halte(std::current_exception(), gehalten);
      }
    }
  };
  const Ref<VisualState> alt = gruppe->aktuell_;
  // The old state must be undone first. If both states set the same property of the same element,
  // both use the Trigger level, and undoing afterwards would clear the value just applied.
  if (alt)
    fuerJeden(*alt, false);
  fuerJeden(*neu, true);
  // Reached even if setters failed: the new state becomes current, the event is raised, and only
  // then is the held exception rethrown. Callbacks run by the setters still see the old state as
  // current; event handlers see the new one.
  gruppe->aktuell_ = neu;
  try {
    gruppe->gewechselt_.Loese(alt, neu, *control);
  } catch (...) {
    Halte(std::current_exception(), gehalten);
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
  return true;
}

// The first matching condition decides: a disabled control under the pointer goes to "Disabled",
// not "PointerOver". Only "PointerOver" has a substitute name; if the groups lack "Pressed", the
// result is false and the previous state stays.
bool VisualStateManager::Allgemein(Control* control) {
  PruefeControl(control);
  std::string_view name = "Normal";
  if (!control->IsEnabled())
    name = "Disabled";
  else if (Gedrueckt(*control))
    name = "Pressed";
  else if (control->GetValue(UIElement::IsPointerOverProperty))
    name = "PointerOver";
  if (GoToState(control, name, true))
    return true;
  return name == "PointerOver" && GoToState(control, "MouseOver", true);
}

bool VisualStateManager::Fokus(Control* control) {
  PruefeControl(control);
  return GoToState(control, control->GetValue(UIElement::IsFocusedProperty) ? "Focused" : "Unfocused", true);
}

// ---- Abonnements ---------------------------------------------------------------------------------

void VisualStateManager::Loese(Control* control) {
  PruefeControl(control);
  control->PruefeZugriff();
  Tabelle& tabelle = DieseTabelle();
  const auto it = tabelle.Eintraege.find(control->weak_from_this());
  if (it == tabelle.Eintraege.end())
    return;
  // The entry leaves the table before anything is disposed, so code run by Dispose neither finds
  // it nor can invalidate the iterator.
  auto abos = std::move(it->second);
  tabelle.Eintraege.erase(it);
  for (auto& abo : abos)
    abo->Dispose();
}

void VisualStateManager::NachVorlage(Control* control) {
  PruefeControl(control);
  // Comes before the early returns, so a repeated call does not subscribe twice and a new template
  // without groups leaves no old entry behind.
  Loese(control);
  const Ref<FrameworkElement> wurzel = Wurzel(control);
  if (!wurzel)
    return;
  if (const VisualStateGroupsRef gruppen = GruppenVon(*wurzel); !gruppen || gruppen->Count() == 0)
    return;

  // Die Beobachter fangen nichts ein: das Steuerelement kommt als Sender.
  const auto allgemein = [](VelmorObject& o, const bool&, const bool&) {
    // The cast holds because the observer is only ever subscribed on a Control.
    Allgemein(static_cast<Control*>(&o));
  };
  std::vector<std::unique_ptr<IVerwerfbar>> abos;
  abos.reserve(4);
  const auto abonniere = [&](const VelmorProperty<bool>* eigenschaft,
                             Wertspeicher<bool>::Beobachtertyp rueckruf) {
    abos.push_back(std::make_unique<VelmorObject::Abmeldung<bool>>(
        control->Abonniere(eigenschaft, std::move(rueckruf))));
  };
  try {
    abonniere(UIElement::IsEnabledProperty, allgemein);
    abonniere(UIElement::IsPointerOverProperty, allgemein);
    abonniere(UIElement::IsFocusedProperty,
              [](VelmorObject& o, const bool&, const bool&) { Fokus(static_cast<Control*>(&o)); });
    // Buttons get a fourth subscription, but only if their type is already registered at this
    // point.
    if (const Typ* knopf = knopfTyp.load(std::memory_order_acquire);
        knopf && control->TypVon().IstEin(*knopf))
      abonniere(gedruecktEigenschaft, allgemein);
  } catch (...) {
    // The table has not been touched yet, so a failed subscription leaves no entry.
    for (auto& abo : abos)
      abo->Dispose();
    throw;
  }
  Tabelle& tabelle = DieseTabelle();
  // Sweeping before the insert keeps the new entry out of the count that sets the next threshold.
  if (tabelle.Eintraege.size() >= tabelle.Grenze)
    tabelle.Raeume();
  tabelle.Eintraege[control->weak_from_this()] = std::move(abos);

  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  // Brings the new template into the states that fit the control's present properties, without
  // waiting for a change. Fokus runs even if Allgemein throws, and the subscriptions stay in place
  // when the error is rethrown.
  for (bool (*schritt)(Control*) : {&Allgemein, &Fokus}) {
    try {
      schritt(control);
    } catch (...) {
      Halte(std::current_exception(), gehalten);
    }
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
}

// After NachVorlage has subscribed, this gives 3, or 4 for a button whose type was registered by
// then. A control entered on another thread gives 0, as only the calling thread's table is
// searched.
std::size_t VisualStateManager::AboAnzahl(const Control* control) {
  PruefeControl(control);
  const Tabelle& tabelle = DieseTabelle();
  const auto it = tabelle.Eintraege.find(control->weak_from_this());
  return it == tabelle.Eintraege.end() ? 0 : it->second.size();
}

std::size_t VisualStateManager::TabellenGroesse() noexcept {
  return DieseTabelle().Eintraege.size();
}

}  // namespace velmor::ui
