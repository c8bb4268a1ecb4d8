#include "ui/core/VorlagenKontext.h"

#include "ui/core/Vorabladen.h"

namespace velmor::ui {

#define VELMOR_BINDUNG(T) template class VorlagenKontext::Bindung<T>;
VELMOR_BINDUNGSTYPEN(VELMOR_BINDUNG)
#undef VELMOR_BINDUNG

const Typ& VorlagenKontext::KlassenTyp() {
  static const Typ typ("VorlagenKontext", &VelmorObject::KlassenTyp());
  return typ;
}

VorlagenKontext::VorlagenKontext(Control& besitzer)
    : besitzer_(std::static_pointer_cast<Control>(besitzer.shared_from_this())) {}

VorlagenKontext::~VorlagenKontext() = default;

namespace {

// Platz für so viele Gruppen, Abonnements und Bindungen (auch die der Gruppe des Themes) beim ersten
// Binden.
constexpr std::size_t kErsteGruppen = 8;
// So viele Bindungen voraus holt FrischeAuf die Ziele und ihre Fächer.
constexpr std::size_t kZieleVoraus = 3;

bool IstLeer(std::string_view name) {
  return name.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

}  // namespace

void VorlagenKontext::Trage(std::string_view name, const Ref<Visual>& element) {
  PruefeZugriff();
  if (IstLeer(name))
    throw base::ArgumentFehler("Ein Teil der Vorlage braucht einen Namen, der nicht leer ist.", "name");
  if (!element)
    throw base::ArgumentNullFehler("element");
  if (!teile_.emplace(std::string(name), element).second)
    throw base::ArgumentFehler("Der Teil „" + std::string(name) + "“ ist in dieser Vorlage schon vergeben.",
                               "name");
}

Ref<Visual> VorlagenKontext::SucheTeil(std::string_view name) const {
  const auto it = teile_.find(name);
  return it == teile_.end() ? nullptr : it->second;
}

void VorlagenKontext::PruefeBindung(const UIElement* ziel, const VelmorProperty<>* zielEigenschaft,
                                    bool mitRechnung) const {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  if (!zielEigenschaft)
    throw base::ArgumentNullFehler("zielEigenschaft");
  if (!mitRechnung)
    throw base::ArgumentNullFehler("berechne");
  PruefeZugriff();
  if (ersetzt_)
    throw base::UngueltigeOperationFehler("Die Vorlage ist schon ersetzt.");
  if (!GehoertZurVorlage(ziel))
    throw base::ArgumentFehler(
        "Das Ziel gehört nicht zum Baum der Vorlage (nicht das Control selbst, kein fremdes Element).",
        "ziel");
  if (zielEigenschaft->IsReadOnly())
    throw base::ArgumentFehler(zielEigenschaft->ToString() + " ist nur lesbar.", "zielEigenschaft");
}

void VorlagenKontext::Verbinde(const std::shared_ptr<BindungBasis>& bindung,
                               std::initializer_list<const VelmorProperty<>*> quellen) {
  if (aktualisierer_.empty())
    aktualisierer_.reserve(kErsteGruppen);
  aktualisierer_.push_back(bindung);
  // Der Changed-Rückruf des Themes läuft vor den Abonnenten: der Themestil ist schon neu
  // angewandt, wenn die Bindungen auffrischen.
  Trage(FrameworkElement::ThemeProperty, bindung);
  for (const VelmorProperty<>* quelle : quellen) {
    if (!quelle)
      throw base::ArgumentNullFehler("eigenschaft");
    Trage(quelle, bindung);
  }
}

void VorlagenKontext::Trage(const VelmorProperty<>* quelle, const std::shared_ptr<BindungBasis>& bindung) {
  // Ein Abonnement je Eigenschaft statt je Bindung: jede Bindung frischt in derselben Reihenfolge
  // auf, ohne dass jede ihren eigenen Beobachter in die Liste des Steuerelements kopiert.
  for (const auto& gruppe : gruppen_)
    if (gruppe->Quelle == quelle) {
      gruppe->Bindungen.push_back(bindung);
      return;
    }
  const Ref<Control> besitzer = Besitzer();
  if (!besitzer)
    return;
  const bool theme = quelle == FrameworkElement::ThemeProperty;
  auto gruppe = std::make_shared<Quellgruppe>(
      Quellgruppe{std::static_pointer_cast<VorlagenKontext>(shared_from_this()), quelle, {}});
  // Am Theme hängt jede Bindung der Vorlage.
  gruppe->Bindungen.reserve(theme ? kErsteGruppen : 1);
  gruppe->Bindungen.push_back(bindung);
  // Ein Stand von früher, als noch kein Abonnement des Themes da war, gilt nicht mehr.
  if (theme)
    themastand_ = Themastand::Ruhig;
  // Die Listen wachsen sonst bei jeder Vorlage über 1, 2, 4 auf 8: eine Vorlage bindet meist einige
  // Eigenschaften.
  if (gruppen_.empty()) {
    gruppen_.reserve(kErsteGruppen);
    abos_.reserve(kErsteGruppen);
  }
  abos_.push_back(besitzer->Abonniere(quelle, [gruppe, theme] {
    const Ref<VorlagenKontext> kontext = gruppe->Kontext.lock();
    if (!kontext)
      return;
    if (theme && kontext->themastand_ != Themastand::Ruhig) {
      const bool erledigt = kontext->themastand_ == Themastand::Aufgefrischt;
      kontext->themastand_ = Themastand::Ruhig;
      if (erledigt)
        return;
    }
    // Nur die Bindungen, die beim Beginn der Meldung dastanden.
    kontext->FrischeAuf(gruppe->Bindungen, gruppe->Bindungen.size());
  }));
  gruppen_.push_back(std::move(gruppe));
}

void VorlagenKontext::FrischeAuf(const std::vector<std::shared_ptr<BindungBasis>>& liste,
                                 std::size_t hoechstens) {
  // Der Aufrufer hält den Kontext; das Steuerelement einmal für alle.
  const Ref<Control> besitzer = Besitzer();
  if (!besitzer)
    return;
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr erster;
  // Die Ziele und ihre Speicher liegen verstreut auf dem Heap: die der nächsten Bindungen kommen in den
  // Cache, während die laufende rechnet und schreibt (Bindung::LadeZielVor).
  const bool vorab = Vorabladen() && MitZielspeicher();
  if (vorab)
    for (std::size_t j = 0; j < kZieleVoraus && j < hoechstens && j < liste.size(); ++j)
      liste[j]->LadeZielVor();
  // Nach Index, die Länge vor jedem Schritt neu gelesen, Halt, sobald die Vorlage ersetzt ist (eine
  // Bindung darf sie ersetzen; ihre Bindungen leben dann in abgelegt_ weiter).
  for (std::size_t i = 0; i < hoechstens && !ersetzt_ && i < liste.size(); ++i) {
    if (const std::size_t j = i + kZieleVoraus; vorab && j < hoechstens && j < liste.size())
      liste[j]->LadeZielVor();
    try {
      liste[i]->Schreibe(*besitzer, false);
    } catch (...) {
      auto fehler = std::current_exception();
      if (!SignalArgs::MeldeEinmal(fehler) && !erster)
        erster = fehler;
    }
  }
  if (erster) {
    // Gemeldet ist er schon; die umgebenden Abschnitte sollen ihn nicht noch einmal melden.
    SignalArgs::MerkeUnbehandelt(erster);
    std::rethrow_exception(erster);
  }
}

bool VorlagenKontext::GehoertZurVorlage(const Visual* element) const {
  const Ref<Control> besitzer = Besitzer();
  if (!element || !besitzer || element == besitzer.get())
    return false;
  Ref<const Visual> oben;
  const Visual* knoten = element;
  for (std::int32_t n = 0;; ++n) {
    Ref<Visual> eltern = knoten->VisualParent();
    if (!eltern)
      break;
    if (eltern.get() == besitzer.get())
      return true;
    if (n >= kMaxVorfahren)
      return false;
    oben = std::move(eltern);
    knoten = oben.get();
  }
  const Visual* elementOben = knoten;
  Ref<const Visual> halter;
  const Visual* k = besitzer.get();
  for (std::int32_t n = 0;; ++n) {
    Ref<Visual> eltern = k->VisualParent();
    if (!eltern)
      break;
    if (n >= kMaxVorfahren)
      return false;
    halter = std::move(eltern);
    k = halter.get();
  }
  return elementOben != k;
}

void VorlagenKontext::RechneNeu() {
  PruefeZugriff();
  const Ref<VorlagenKontext> halter = std::static_pointer_cast<VorlagenKontext>(shared_from_this());
  // FrischeAuf versucht jede Bindung, auch wenn eine scheitert.
  if (themastand_ == Themastand::Wechselt)
    themastand_ = Themastand::Aufgefrischt;
  FrischeAuf(aktualisierer_, static_cast<std::size_t>(-1));
}

void VorlagenKontext::LadeBindungenVor(int stufe) const noexcept {
  using objekt_detail::Vorab;
  using objekt_detail::VorabZweiZeilen;
  switch (stufe) {
    case 2:
      Vorab(&aktualisierer_, 0);
      Vorab(&ersetzt_, 0);
      return;
    case 3:
      for (std::uintptr_t b = 0; b < aktualisierer_.size() * sizeof(aktualisierer_[0]); b += 64)
        Vorab(aktualisierer_.data(), b);
      return;
    default:
      // Eine Bindung trägt Ziel, Eigenschaft, Bedingung, Rechnung und Übergang in drei Zeilen.
      for (const auto& bindung : aktualisierer_) {
        VorabZweiZeilen(bindung.get());
        Vorab(bindung.get(), 127);
      }
  }
}

void VorlagenKontext::Loese() {
  ersetzt_ = true;
  auto abos = std::move(abos_);
  abos_.clear();
  for (auto& abo : abos)
    if (abo)
      abo->Dispose();
  for (auto& gruppe : gruppen_)
    gruppe->Bindungen.clear();
  gruppen_.clear();
  for (auto& bindung : aktualisierer_)
    abgelegt_.push_back(std::move(bindung));
  aktualisierer_.clear();
}

}  // namespace velmor::ui
