#pragma once

// Die Basis jedes Elements, das das System baut: das Grössenmodell aller Layouts (Breite und Höhe
// mit Minimum und Maximum, Rand, Ausrichtung, der Inhalt aus MeasureOverride und ArrangeOverride),
// Namen und Namenssuche, die Schreibrichtung mit Spiegelung und Bitten, etwas sichtbar zu machen.
//
// Grenzen. Eine feste Breite legt beide Grenzen fest (zwischen Minimum und Maximum geklemmt), eine
// automatische (NaN) gibt den Bereich [Minimum, Maximum]; das Minimum gewinnt gegen das Maximum.
// Der gewünschte Platz übersteigt nie den verfügbaren; der angeordnete darf es.

#include <atomic>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/core/ResourceDictionary.h"
#include "ui/core/Suchstand.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

enum class RightToLeft : std::uint8_t { No = 0, Yes = 1, Inherit = 2 };

class FrameworkElement;
class Style;

class Theme;
namespace element_detail {
inline std::atomic<bool> geradeSuche{false};

// Ein gemerkter Weg der Suche auf dem Besitzerthread: das Element, dessen Weg nach oben (über den
// Besitzer eines Eintrags weiter) bis zu einer Wurzel kein Wörterbuch kreuzt, beim Stand, als er so
// war (Suchstand.h), und der Speicher seines Themes (keiner, wenn es damals keinen hatte; ein Speicher
// bleibt, solange sein Objekt lebt). Ein solcher Weg führt gleich zum Theme, ohne einen Vorfahren zu
// lesen: hängt einer ab oder vergeht, wird er nur kürzer und kreuzt weiter keines.
struct Suchweg {
  const void* Element = nullptr;
  std::uint64_t Stand = 0;
  const Wertspeicher<Ref<Theme>>* Themespeicher = nullptr;
};
inline constexpr std::size_t kSuchwege = 8;
inline constinit thread_local Suchweg suchwege[kSuchwege];
inline Suchweg& SuchwegFuer(const void* element) noexcept {
  const auto a = reinterpret_cast<std::uintptr_t>(element);
  return suchwege[((a >> 6) ^ (a >> 12)) & (kSuchwege - 1)];
}
}  // namespace element_detail
class StilZustand;

struct RequestBringIntoViewEventArgs : RoutedEventArgs {
  RequestBringIntoViewEventArgs(const ::velmor::ui::RoutedEvent<>* ereignis, Ref<FrameworkElement> element,
                                const graphics::Rect& rechteck)
      : RoutedEventArgs(ereignis), TargetObject(std::move(element)), TargetRect(rechteck) {}
  Ref<FrameworkElement> TargetObject;
  graphics::Rect TargetRect;  // in den Koordinaten des Elements
};

class FrameworkElement : public UIElement {
  VELMOR_TYP()
 public:
  static inline const VelmorProperty<Ref<VelmorObject>>* DataContextProperty;
  static inline const VelmorProperty<double>* WidthProperty;
  static inline const VelmorProperty<double>* HeightProperty;
  static inline const VelmorProperty<double>* MinWidthProperty;
  static inline const VelmorProperty<double>* MinHeightProperty;
  static inline const VelmorProperty<double>* MaxWidthProperty;
  static inline const VelmorProperty<double>* MaxHeightProperty;
  static inline const VelmorProperty<Thickness>* MarginProperty;
  static inline const VelmorProperty<ui::HorizontalAlignment>* HorizontalAlignmentProperty;
  static inline const VelmorProperty<ui::VerticalAlignment>* VerticalAlignmentProperty;
  static inline const VelmorProperty<std::string>* NameProperty;
  static inline const VelmorProperty<Ref<VelmorObject>>* TagProperty;
  static inline const VelmorProperty<ui::FlowDirection>* FlowDirectionProperty;
  static inline const VelmorProperty<Ref<ui::Style>>* StyleProperty;
  static inline const VelmorProperty<Ref<ui::Theme>>* ThemeProperty;
  static inline const RoutedEvent<RequestBringIntoViewEventArgs>* RequestBringIntoViewEvent;

  // Registriert eine Längeneigenschaft: negativ nie, NaN und unendlich nur, wo erlaubt; jede
  // Änderung misst neu.
  static const VelmorProperty<double>* Laenge(std::string_view name, double standard, bool nanErlaubt,
                                              bool unendlichErlaubt);
  // Untere und obere Grenze einer Länge aus Wert, Minimum und Maximum.
  static std::pair<double, double> Grenzen(double wert, double minimum, double maximum) noexcept;
  // Der Versatz in einem Platz für eine Ausrichtung (Left/Top 0, Center 1, Right/Bottom 2, Stretch 3).
  static double Versatz(std::uint8_t ausrichtung, double platz, double groesse) noexcept;
  static bool IstName(std::string_view name);

  double Width() const { return GetValue(WidthProperty); }
  void SetWidth(double w) { SetValue(WidthProperty, w); }
  double Height() const { return GetValue(HeightProperty); }
  void SetHeight(double w) { SetValue(HeightProperty, w); }
  Thickness Margin() const { return GetValue(MarginProperty); }
  void SetMargin(const Thickness& w) { SetValue(MarginProperty, w); }
  ui::HorizontalAlignment HorizontalAlignment() const { return GetValue(HorizontalAlignmentProperty); }
  void SetHorizontalAlignment(ui::HorizontalAlignment w) { SetValue(HorizontalAlignmentProperty, w); }
  ui::VerticalAlignment VerticalAlignment() const { return GetValue(VerticalAlignmentProperty); }
  void SetVerticalAlignment(ui::VerticalAlignment w) { SetValue(VerticalAlignmentProperty, w); }
  std::string Name() const { return GetValue(NameProperty); }
  void SetName(const std::string& w) { SetValue(NameProperty, w); }
  // Der Besitzer liest ohne Nachschlagen (jeder Besuch des Zeichnens und jeder Schritt einer
  // Meldung nach oben fragt die Richtung).
  ui::FlowDirection FlowDirection() const {
    return AktuellerThread() == Besitzerthread() && FlowDirectionProperty->Ueberschreibungen().empty()
               ? richtung_
               : GetValue(FlowDirectionProperty);
  }
  // MatchParent löscht den eigenen Wert; das Element erbt dann wieder.
  void SetFlowDirection(ui::FlowDirection w);
  ui::RightToLeft RightToLeft() const;
  void SetRightToLeft(ui::RightToLeft w);
  graphics::Size UngekappterBedarf() const noexcept { return ungekappt_; }

  Ref<FrameworkElement> FindName(std::string_view name);
  void BringIntoView();
  void BringIntoView(double x, double y, double breite, double hoehe);

  bool DarstellungRechtsNachLinks() const override;

  // ---- Ressourcen und Stile ----
  // Das eigene Wörterbuch; beim ersten Lesen angelegt, dem Thread des Elements gehörend.
  ResourceDictionary& Resources();
  bool HatResources() const noexcept { return resources_ != nullptr; }
  // Sucht die Ressource am Element, seinen Vorfahren (aus einer Überlagerung weiter bei ihrem
  // Besitzer) und zuletzt im Theme; legt dabei kein Wörterbuch an.
  template <class T>
  bool TryFindResource(const RessourcenSchluesselBasis* schluessel, T& wert) const;
  // Ebenso, aber ein Wert, den annehmen ablehnt, zählt in seinem Wörterbuch wie fehlend: die Suche
  // geht weiter nach aussen bis zum Theme. Lehnt sie auch dort ab, ist nichts gefunden.
  template <class T, class Annahme>
  bool TryFindResource(const RessourcenSchluesselBasis* schluessel, T& wert, const Annahme& annehmen) const;
  // Schaltet die Suche des Besitzerthreads über die rohen Elternzeiger ab (jede Suche hält dann jeden
  // Knoten und das Theme); für den Vergleich in Tests und Benchmarks.
  static void SetzeGeradeSuche(bool an) noexcept {
    element_detail::geradeSuche.store(an, std::memory_order_relaxed);
  }
  Ref<ui::Style> Style() const { return GetValue(StyleProperty); }
  void SetStyle(const Ref<ui::Style>& w) { SetValue(StyleProperty, w); }
  Ref<ui::Theme> Theme() const { return GetValue(ThemeProperty); }
  // An einer Wurzel hält der Wechsel die Schmutzmeldungen des ganzen Baums an und meldet am Ende
  // einmal (Visual::Meldehalt): er ändert das Aussehen jedes Elements darunter.
  void SetTheme(const Ref<ui::Theme>& w);
  // Das Theme des Elements oder, ohne eines, das Standardtheme.
  Ref<ui::Theme> WirksamesTheme() const;
  const Ref<StilZustand>& ThemeStil() const noexcept { return themeStil_; }
  const Ref<StilZustand>& EigenerStil() const noexcept { return eigenerStil_; }

  void WendeThemeStilAn(const ui::Theme& theme);
  void RessourcenGeaendert();
  // Frischt Stile und Ressourcen des Teilbaums auf (Kinder, dann offene Überlagerungen).
  static void LiesRessourcenNeu(Visual& knoten, std::int32_t tiefe);
  static constexpr std::int32_t kMaxRessourcenLaeufe = 64;

  // Von Neu gerufen, sobald das Element geteilt besessen und ganz gebaut ist: erst dann kennt es
  // seinen genauen Typ und kann abonnieren. Wendet den Stil des Themes an.
  void NachDemBau();

 protected:
  virtual graphics::Size MeasureOverride(double breite, double hoehe);
  virtual graphics::Size ArrangeOverride(double breite, double hoehe);
  // true für ein Element, das die Schreibrichtung selbst behandelt, statt gespiegelt gezeichnet zu
  // werden; seine Kinder spiegelt dann das Layout.
  virtual bool BleibtUngespiegelt() const { return false; }
  virtual void SchreibrichtungGeaendert() {}
  virtual void OnRessourcenGeaendert();
  virtual void OnThemeChanged(const ui::Theme& alt, const ui::Theme& neu);
  // Ein eigener Namensbereich (Benutzersteuerelement, Fenster): FindName findet ihn über seinen
  // Namen, sucht aber nicht in ihm.
  virtual bool IstNamensbereich() const { return false; }
  // Was FindName ausser den visuellen Kindern durchsucht (das Kind eines Popups, der Inhalt eines
  // Inhaltssteuerelements); zuletzt angehängt heisst zuerst durchsucht.
  virtual void WeitereNamensKinder(std::vector<Ref<VelmorObject>>& stapel) { (void)stapel; }

  graphics::Size MeasureCore(double breite, double hoehe) override;
  void ArrangeCore(double x, double y, double breite, double hoehe) override;
  void LadeVor(int stufe) const noexcept override;

 private:
  static void Einrichten();
  static void EinrichtenStile();
  void RichtungGeaendert();
  void StilGeaendert(const Ref<ui::Style>& neu);
  void ThemeGewechselt(const Ref<ui::Theme>& alt, const Ref<ui::Theme>& neu);
  Ref<const ResourceDictionary> ThemeWoerterbuch() const;
  static const FrameworkElement* NaechsterRessourcenKnoten(const FrameworkElement& knoten,
                                                           Ref<const Visual>& halter);
  // Die Suche auf dem Besitzerthread: über die rohen Elternzeiger, gehalten wird nur, was eine
  // Annahme überleben muss (frei: die Annahme ruft keinen fremden Code). Dieselben Schritte und
  // Grenzen wie der Weg über NaechsterRessourcenKnoten.
  template <bool Frei, class T, class Annahme>
  bool SucheAmOrt(const RessourcenSchluesselBasis* schluessel, T& wert, const Annahme& annehmen) const;
  // Der Besitzer einer Überlagerung geht in besitzer: ihn hält sonst nur, wer ihn schwach kennt, und
  // ein anderer Thread kann seinen letzten Halter loslassen.
  // `anWurzel`: wird wahr, wenn der Weg an einer Wurzel endet (nicht an der Grenze der Tiefe).
  static const FrameworkElement* NaechsterAmOrt(const FrameworkElement& knoten, Ref<const Visual>& besitzer,
                                                bool& anWurzel);
  // Das Wörterbuch des eigenen Themes ohne Halten, oder keines ohne eigenes Theme.
  const ResourceDictionary* ThemeWoerterbuchAmOrt() const noexcept {
    return ThemeWoerterbuchIn(Finde(*ThemeProperty));
  }
  // Dasselbe aus einem Speicher des Themes, den der Aufrufer schon kennt (oder keinem).
  static const ResourceDictionary* ThemeWoerterbuchIn(const Wertspeicher<Ref<ui::Theme>>* speicher) noexcept;
  // Wie ThemeWoerterbuch, mit dem Speicher des eigenen Themes, wenn der Aufrufer ihn kennt.
  Ref<const ResourceDictionary> ThemeWoerterbuchAus(const Wertspeicher<Ref<ui::Theme>>* speicher) const;
  static bool GeradeSuche() noexcept { return element_detail::geradeSuche.load(std::memory_order_relaxed); }
  template <bool Frei, class T, class Annahme>
  bool SchlageNach(const RessourcenSchluesselBasis* schluessel, T& wert, const Annahme& annehmen) const;
  static void LiesNeu(Visual& knoten, std::int32_t tiefe, std::exception_ptr& erster);

  Ref<ResourceDictionary> resources_;
  Ref<StilZustand> themeStil_;
  Ref<StilZustand> eigenerStil_;
  graphics::Size ungekappt_;
  // Der wirksame Wert von FlowDirection (richtung_) steht bei den Feldern der Wege nach oben in Visual.
};

template <class T>
bool FrameworkElement::TryFindResource(const RessourcenSchluesselBasis* schluessel, T& wert) const {
  return SchlageNach<true>(schluessel, wert, [](const T&) { return true; });
}

template <class T, class Annahme>
bool FrameworkElement::TryFindResource(const RessourcenSchluesselBasis* schluessel, T& wert,
                                       const Annahme& annehmen) const {
  return SchlageNach<false>(schluessel, wert, annehmen);
}

template <bool Frei, class T, class Annahme>
bool FrameworkElement::SucheAmOrt(const RessourcenSchluesselBasis* schluessel, T& wert,
                                  const Annahme& annehmen) const {
  const std::uint64_t stand = suchstand::Jetzt();
  if (const element_detail::Suchweg& weg = element_detail::SuchwegFuer(this);
      weg.Element == this && weg.Stand == stand) [[likely]] {
    // Kein Wörterbuch bis zur Wurzel: es bleibt nur das Theme, wie am Ende des Wegs unten.
    if constexpr (Frei) {
      // Ein Speicher, den das Element erst nach dem Merken bekam, steht noch nicht im Weg.
      if (const ResourceDictionary* theme =
              weg.Themespeicher ? ThemeWoerterbuchIn(weg.Themespeicher) : ThemeWoerterbuchAmOrt()) {
        if (theme->TryGet(schluessel, wert))
          return true;
        wert = T{};
        return false;
      }
    }
    if (const auto theme = ThemeWoerterbuchAus(weg.Themespeicher))
      if (theme->TryGet(schluessel, wert) && annehmen(std::as_const(wert)))
        return true;
    wert = T{};
    return false;
  }
  // Ohne fremden Code zwischen zwei Schritten ändert sich der Baum nicht: die rohen Zeiger bleiben
  // gültig. Eine Annahme darf ihn ändern; dann geht der Weg von dem gehaltenen Knoten aus weiter,
  // wie der gewöhnliche Weg von seinem.
  [[maybe_unused]] Ref<const VelmorObject> halter;
  Ref<const Visual> besitzer;
  const FrameworkElement* knoten = this;
  bool mitWoerterbuch = false;
  bool anWurzel = false;
  for (std::int32_t i = 0; knoten && i < kMaxBaumtiefe; ++i) {
    if (const ResourceDictionary* w = knoten->resources_.get()) {
      mitWoerterbuch = true;
      if (w->TryGet(schluessel, wert)) {
        if constexpr (Frei) {
          return true;
        } else {
          if (knoten != this)
            halter = knoten->weak_from_this().lock();
          if (annehmen(std::as_const(wert)))
            return true;
        }
      }
    }
    knoten = NaechsterAmOrt(*knoten, besitzer, anWurzel);
  }
  // Ein Weg ohne Wörterbuch bis zu einer Wurzel ist gleich wieder zu gehen; ohne Annahme lief bis hier
  // kein fremder Code. Der Besitzer eines Eintrags bleibt derselbe, solange der Eintrag lebt.
  if (!mitWoerterbuch && anWurzel)
    element_detail::SuchwegFuer(this) = {this, stand, Finde(*ThemeProperty)};
  if constexpr (Frei) {
    if (const ResourceDictionary* theme = ThemeWoerterbuchAmOrt()) {
      if (theme->TryGet(schluessel, wert))
        return true;
      wert = T{};
      return false;
    }
  }
  if (const auto theme = ThemeWoerterbuch())
    if (theme->TryGet(schluessel, wert) && annehmen(std::as_const(wert)))
      return true;
  wert = T{};
  return false;
}

template <bool Frei, class T, class Annahme>
bool FrameworkElement::SchlageNach(const RessourcenSchluesselBasis* schluessel, T& wert,
                                   const Annahme& annehmen) const {
  if (!schluessel)
    throw base::ArgumentNullFehler("schluessel");
  if (AktuellerThread() == Besitzerthread() && !GeradeSuche()) [[likely]]
    return SucheAmOrt<Frei>(schluessel, wert, annehmen);
  Ref<const Visual> halter;
  const FrameworkElement* knoten = this;
  for (std::int32_t i = 0; knoten && i < kMaxBaumtiefe; ++i) {
    if (knoten->resources_ && knoten->resources_->TryGet(schluessel, wert) && annehmen(std::as_const(wert)))
      return true;
    knoten = NaechsterRessourcenKnoten(*knoten, halter);
  }
  if (const auto theme = ThemeWoerterbuch())
    if (theme->TryGet(schluessel, wert) && annehmen(std::as_const(wert)))
      return true;
  wert = T{};
  return false;
}

}  // namespace velmor::ui
