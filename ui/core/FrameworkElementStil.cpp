// Die Seite des Elements an Ressourcen und Stilen: das eigene Wörterbuch, die Suche nach oben bis
// zum Theme, der Stil des Themes, der eigene Style, Themewechsel und das Auffrischen nach
// Ressourcenänderungen.

#include <cstdint>
#include <deque>
#include <exception>

#include "ui/core/FrameworkElement.h"
#include "ui/core/OverlayEbene.h"
#include "ui/core/SignalArgs.h"
#include "ui/core/StilZustand.h"
#include "ui/core/Theme.h"

namespace velmor::ui {

namespace {

using stil_detail::Halte;

// Der Zustand der Auffrischung je Thread. Statt eines einzelnen wartenden Elements eine kleine
// Schlange verschiedener Wurzeln: ändert ein Rückruf während der Auffrischung die Wörterbücher
// zweier Bäume, verliert keiner seine.
struct Auffrischung {
  bool Laeuft = false;
  std::deque<Ref<Visual>> Wartend;
};
thread_local Auffrischung auffrischung;

}  // namespace

void FrameworkElement::EinrichtenStile() {
  StyleProperty = VelmorProperty<>::Register<FrameworkElement, Ref<ui::Style>>(
      "Style", PropertyMetadata<Ref<ui::Style>>{
                   .Changed = [](VelmorObject& o, const Ref<ui::Style>&, const Ref<ui::Style>& neu) {
                     static_cast<FrameworkElement&>(o).StilGeaendert(neu);
                   }});
  ThemeProperty = VelmorProperty<>::Register<FrameworkElement, Ref<ui::Theme>>(
      "Theme", PropertyMetadata<Ref<ui::Theme>>{
                   .Changed =
                       [](VelmorObject& o, const Ref<ui::Theme>& alt, const Ref<ui::Theme>& neu) {
                         // Die Vererbung reicht das Theme auch an blosse Visuals; die tragen keinen Stil.
                         if (o.TypVon().IstEin(FrameworkElement::KlassenTyp()))
                           static_cast<FrameworkElement&>(o).ThemeGewechselt(alt, neu);
                       },
                   .Inherits = true});
}

void FrameworkElement::NachDemBau() {
  if (resources_)
    resources_->SetzeGeaendert(
        [selbst = Schwach<FrameworkElement>(std::static_pointer_cast<FrameworkElement>(shared_from_this()))] {
          if (const auto e = selbst.lock())
            e->RessourcenGeaendert();
        });
  WendeThemeStilAn(*WirksamesTheme());
}

// ---- Ressourcen ----------------------------------------------------------------------------------

ResourceDictionary& FrameworkElement::Resources() {
  if (!resources_) {
    auto neu = std::make_shared<ResourceDictionary>(Besitzerthread());
    // Im Konstruktor gibt es noch keinen schwachen Verweis; NachDemBau setzt den Rückruf dann.
    if (auto selbst = weak_from_this(); !selbst.expired())
      neu->SetzeGeaendert(
          [selbst = Schwach<FrameworkElement>(std::static_pointer_cast<FrameworkElement>(selbst.lock()))] {
            if (const auto e = selbst.lock())
              e->RessourcenGeaendert();
          });
    resources_ = std::move(neu);
    // Gemerkte Wege über dieses Element kreuzen nun ein Wörterbuch.
    suchstand::Weiter();
  }
  return *resources_;
}

Ref<ui::Theme> FrameworkElement::WirksamesTheme() const {
  if (auto t = Theme())
    return t;
  return ui::Theme::Standard();
}

Ref<const ResourceDictionary> FrameworkElement::ThemeWoerterbuch() const {
  Ref<ui::Theme> theme = WirksamesTheme();
  const ResourceDictionary* woerterbuch = theme->ResourcesRef().get();
  // Das Theme hält sein Wörterbuch, solange es lebt: der Verweis teilt den Besitz des Themes, statt
  // das Wörterbuch noch einmal zu zählen.
  return Ref<const ResourceDictionary>(std::move(theme), woerterbuch);
}

const FrameworkElement* FrameworkElement::NaechsterRessourcenKnoten(const FrameworkElement& knoten,
                                                                    Ref<const Visual>& halter) {
  const Visual* v = &knoten;
  for (std::int32_t i = 0; i < kMaxBaumtiefe; ++i) {
    Ref<const Visual> naechster;
    if (v->TypVon().IstEin(OverlayEintrag::KlassenTyp()))
      naechster = static_cast<const OverlayEintrag*>(v)->Besitzer();
    else
      naechster = v->VisualParent();
    if (!naechster)
      return nullptr;
    halter = std::move(naechster);
    v = halter.get();
    if (v->TypVon().IstEin(FrameworkElement::KlassenTyp()))
      return static_cast<const FrameworkElement*>(v);
  }
  return nullptr;
}

const FrameworkElement* FrameworkElement::NaechsterAmOrt(const FrameworkElement& knoten,
                                                         Ref<const Visual>& besitzer, bool& anWurzel) {
  static const Typ& overlay = OverlayEintrag::KlassenTyp();
  static const Typ& element = FrameworkElement::KlassenTyp();
  const Visual* v = &knoten;
  const Typ* typ = &v->TypVon();
  for (std::int32_t i = 0; i < kMaxBaumtiefe; ++i) {
    const Visual* naechster;
    if (typ->IstEin(overlay)) {
      besitzer = static_cast<const OverlayEintrag*>(v)->Besitzer();
      naechster = besitzer.get();
    } else {
      naechster = v->ElterAmOrt();
    }
    if (!naechster) {
      anWurzel = true;
      return nullptr;
    }
    v = naechster;
    typ = &v->TypVon();
    if (typ->IstEin(element))
      return static_cast<const FrameworkElement*>(v);
  }
  return nullptr;
}

Ref<const ResourceDictionary> FrameworkElement::ThemeWoerterbuchAus(
    const Wertspeicher<Ref<ui::Theme>>* speicher) const {
  if (!speicher)
    return ThemeWoerterbuch();
  // Was GetValue auf dem Besitzerthread aus dem Speicher liest.
  Ref<ui::Theme> theme = speicher->Wert;
  if (!theme)
    theme = ui::Theme::Standard();
  const ResourceDictionary* woerterbuch = theme->ResourcesRef().get();
  return Ref<const ResourceDictionary>(std::move(theme), woerterbuch);
}

const ResourceDictionary* FrameworkElement::ThemeWoerterbuchIn(
    const Wertspeicher<Ref<ui::Theme>>* speicher) noexcept {
  if (speicher)
    if (const ui::Theme* t = speicher->Wert.get())
      return t->ResourcesRef().get();
  return nullptr;
}

void FrameworkElement::LadeVor(int stufe) const noexcept {
  if (stufe >= 3)
    return;
  UIElement::LadeVor(stufe);
  const auto adresse = [](const void* p) { return reinterpret_cast<std::uintptr_t>(p); };
  if (stufe == 1) {
    // Das ganze Element ausser dem Kopf, den die Runde schon geholt hat: der Themewechsel liest
    // Felder aus jeder Stufe der Klassen.
    for (std::uintptr_t b = 128; b < sizeof(FrameworkElement); b += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(adresse(this) + b));
    return;
  }
  // Das eigene Feld der Kinder, das LadeErbenVor gleich liest, und der Kopf der eigenen Kinderliste
  // (Zählblock und Anfang der Liste) für NimmKinderStand; Stufe 1 hat die Zeile mit den Zeigern geholt.
  if (anzahl_ > 0)
    __builtin_prefetch(feld_);
  __builtin_prefetch(kinder_.get());
  // Der Stilzustand samt dem Zählerblock davor (make_shared legt beide zusammen) und seinen gemerkten
  // Speichern.
  if (const StilZustand* zustand = themeStil_.get())
    for (std::uintptr_t zeile = adresse(zustand) - 16; zeile < adresse(zustand) + sizeof(StilZustand);
         zeile += 64)
      __builtin_prefetch(reinterpret_cast<const void*>(zeile));
}

// ---- Stile ---------------------------------------------------------------------------------------

void FrameworkElement::WendeThemeStilAn(const ui::Theme& theme) {
  Ref<ui::Style> stil = theme.StilFuer(&TypVon());
  if (themeStil_ && themeStil_->Stil() == stil) {
    const auto halt = themeStil_;
    halt->Wende();
    return;
  }
  if (auto alt = std::move(themeStil_)) {
    // Hält niemand sonst den alten Zustand, wird er zum neuen: dieselbe Wirkung, ohne ihn und
    // seine Abonnements abzubauen und neu anzulegen.
    if (stil && stil->IstVersiegelt() && alt.use_count() == 1 && !StilZustand::OhneWechsel()) {
      alt->Wechsle(std::move(stil));
      themeStil_ = std::move(alt);
      const auto halt = themeStil_;
      halt->Wende();
      return;
    }
    alt->Loese(stil.get());
  }
  if (!stil)
    return;
  themeStil_ = std::make_shared<StilZustand>(*this, std::move(stil), Vorrang::Theme, Vorrang::Theme);
  const auto halt = themeStil_;
  halt->Wende();
}

void FrameworkElement::StilGeaendert(const Ref<ui::Style>& neu) {
  auto alt = std::move(eigenerStil_);
  if (neu) {
    try {
      if (!TypVon().IstEin(*neu->TargetType()))
        throw base::UngueltigeOperationFehler("Der Style für " + neu->TargetType()->Name() +
                                              " passt nicht auf " + TypVon().Name() + ".");
      neu->Versiegle();
    } catch (...) {
      if (alt)
        alt->Loese(nullptr);
      throw;
    }
  }
  if (alt)
    alt->Loese(neu.get());
  if (!neu)
    return;
  eigenerStil_ = std::make_shared<StilZustand>(*this, neu, Vorrang::Style, Vorrang::Trigger);
  const auto halt = eigenerStil_;
  halt->Wende();
}

void FrameworkElement::SetTheme(const Ref<ui::Theme>& w) {
  Meldehalt halt(*this);
  SetValue(ThemeProperty, w);
  halt.Gib();
}

void FrameworkElement::ThemeGewechselt(const Ref<ui::Theme>& alt, const Ref<ui::Theme>& neu) {
  // alt und neu sind Werte der meldenden Aufrufer und leben bis zum Ende dieses Rückrufs; nur das
  // Standardtheme wird gehalten, einmal je fehlender Seite gefragt.
  Ref<ui::Theme> standardVorher;
  Ref<ui::Theme> standardNachher;
  const ui::Theme& vorher = alt ? *alt : *(standardVorher = ui::Theme::Standard());
  const ui::Theme& nachher = neu ? *neu : *(standardNachher = ui::Theme::Standard());
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  // Stufe 3 holt, was RechneNeu nach den Stilen liest, während die Stile schreiben; Stufe 4 danach,
  // worauf das zeigt (Control::LadeVor).
  const bool vorab = Vorabladen();
  if (vorab)
    LadeVor(3);
  try {
    WendeThemeStilAn(nachher);
  } catch (...) {
    Halte(std::current_exception(), gehalten);
  }
  try {
    if (const auto eigener = eigenerStil_)
      eigener->Wende();
  } catch (...) {
    Halte(std::current_exception(), gehalten);
  }
  if (vorab)
    LadeVor(4);
  OnThemeChanged(vorher, nachher);
  if (gehalten)
    std::rethrow_exception(gehalten);
}

void FrameworkElement::OnThemeChanged(const ui::Theme&, const ui::Theme&) {
  OnRessourcenGeaendert();
}

// ---- Auffrischen nach Ressourcenänderungen -------------------------------------------------------

void FrameworkElement::RessourcenGeaendert() {
  auto& z = auffrischung;
  if (z.Laeuft) {
    Ref<Visual> wurzel = std::static_pointer_cast<Visual>(shared_from_this());
    for (std::int32_t i = 0; i < kMaxBaumtiefe; ++i) {
      auto eltern = wurzel->VisualParent();
      if (!eltern)
        break;
      wurzel = std::move(eltern);
    }
    for (const auto& w : z.Wartend)
      if (w == wurzel)
        return;
    z.Wartend.push_back(std::move(wurzel));
    return;
  }
  struct Ende {
    Auffrischung& z;
    ~Ende() {
      z.Laeuft = false;
      z.Wartend.clear();
    }
  } ende{z};
  z.Laeuft = true;
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  const auto selbst = shared_from_this();
  LiesNeu(*this, 0, gehalten);
  std::int32_t laeufe = 1;
  while (!z.Wartend.empty()) {
    if (laeufe >= kMaxRessourcenLaeufe) {
      Halte(std::make_exception_ptr(base::UngueltigeOperationFehler(
                "Ressourcenänderungen lösen sich über " + std::to_string(kMaxRessourcenLaeufe) +
                " Läufe gegenseitig aus (ein Rückruf schreibt immer wieder in ein Wörterbuch); das weitere "
                "Nachlaufen entfällt.")),
            gehalten);
      break;
    }
    Ref<Visual> naechster = std::move(z.Wartend.front());
    z.Wartend.pop_front();
    LiesNeu(*naechster, 0, gehalten);
    ++laeufe;
  }
  if (gehalten)
    std::rethrow_exception(gehalten);
}

void FrameworkElement::LiesRessourcenNeu(Visual& knoten, std::int32_t tiefe) {
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr gehalten;
  LiesNeu(knoten, tiefe, gehalten);
  if (gehalten)
    std::rethrow_exception(gehalten);
}

void FrameworkElement::LiesNeu(Visual& knoten, std::int32_t tiefe, std::exception_ptr& gehalten) {
  if (knoten.TypVon().IstEin(FrameworkElement::KlassenTyp())) {
    auto& fe = static_cast<FrameworkElement&>(knoten);
    try {
      fe.WendeThemeStilAn(*fe.WirksamesTheme());
      if (const auto eigener = fe.eigenerStil_)
        eigener->Wende();
      fe.OnRessourcenGeaendert();
    } catch (...) {
      Halte(std::current_exception(), gehalten);
    }
  }
  if (tiefe + 1 >= kMaxBaumtiefe)
    return;
  if (knoten.KinderAnzahl() > 0) {
    Standgriff griff(knoten);
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (Visual* kind = griff.Kind(i))
        LiesNeu(*kind, tiefe + 1, gehalten);
  }
  if (knoten.TypVon().IstEin(UIElement::KlassenTyp()))
    if (const auto overlays = static_cast<UIElement&>(knoten).OffeneOverlays())
      for (const auto& eintrag : *overlays)
        if (eintrag)
          LiesNeu(*eintrag, tiefe + 1, gehalten);
}

}  // namespace velmor::ui
