#include "ui/core/UIElement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "ui/core/GeraderAnkerweg.h"
#include "ui/core/Meldesammler.h"
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

// Je Thread: die Schachtelungsstufe des Auslösens und eine Route je Stufe.
thread_local std::int32_t stufe = 0;
thread_local std::array<std::vector<Ref<UIElement>>, UIElement::kMaxVerschachtelung> routen;

// Begrenzt den Weg über Routeneltern, die keine Elemente sind, falls sie einen Kreis bilden.
constexpr std::int32_t kMaxSchritte = 4 * Visual::kMaxTiefe;

}  // namespace

const Typ& UIElement::KlassenTyp() {
  static const Typ typ("UIElement", &Visual::KlassenTyp(), &UIElement::Einrichten);
  return typ;
}

void UIElement::Einrichten() {
  auto ordne = [](VelmorObject& o, const auto&, const auto&) { static_cast<UIElement&>(o).Markiere(false); };
  IsEnabledProperty = VelmorProperty<>::Register<UIElement, bool>(
      "IsEnabled", PropertyMetadata<bool>{.DefaultValue = true,
                                          .Changed =
                                              [](VelmorObject& o, const bool&, const bool& neu) {
                                                // Die Vererbung reicht den Wert auch an blosse
                                                // Visuals; sie sind keine Elemente.
                                                if (!o.TypVon().IstEin(UIElement::KlassenTyp()))
                                                  return;
                                                auto& e = static_cast<UIElement&>(o);
                                                e.frei_ = neu;
                                                AutomationBeobachtung::Geaendert(&e);
                                                if (!neu)
                                                  e.GesperrtOderVerborgen(true);
                                              },
                                          .Coerce =
                                              [](VelmorObject& o, const bool& w) {
                                                if (!w)
                                                  return false;
                                                const auto eltern = o.VererbungsEltern();
                                                if (eltern &&
                                                    eltern->TypVon().IstEin(UIElement::KlassenTyp()) &&
                                                    !eltern->GetValue(IsEnabledProperty))
                                                  return false;
                                                return !o.TypVon().IstEin(UIElement::KlassenTyp()) ||
                                                       static_cast<UIElement&>(o).IsEnabledCore();
                                              },
                                          .Inherits = true,
                                          .CoerceDefault = true,
                                          .Weitergabe = &UIElement::GibFreiWeiter});
  FocusableProperty = VelmorProperty<>::Register<UIElement, bool>(
      "Focusable", PropertyMetadata<bool>{.Changed = [](VelmorObject& o, const bool&, const bool& neu) {
        auto& e = static_cast<UIElement&>(o);
        AutomationBeobachtung::Geaendert(&e);
        if (!neu)
          e.FokusVerloren();
      }});
  IsTabStopProperty =
      VelmorProperty<>::Register<UIElement, bool>("IsTabStop", PropertyMetadata<bool>{.DefaultValue = true});
  TabIndexProperty = VelmorProperty<>::Register<UIElement, std::int32_t>(
      "TabIndex", PropertyMetadata<std::int32_t>{.DefaultValue = std::numeric_limits<std::int32_t>::max()});
  IsPointerOverPropertyKey = VelmorProperty<>::RegisterReadOnly<UIElement, bool>("IsPointerOver");
  IsPointerOverProperty = IsPointerOverPropertyKey->Property;
  IsFocusedPropertyKey = VelmorProperty<>::RegisterReadOnly<UIElement, bool>("IsFocused");
  IsFocusedProperty = IsFocusedPropertyKey->Property;
  AllowDropProperty = VelmorProperty<>::Register<UIElement, bool>("AllowDrop");
  UseLayoutRoundingProperty = VelmorProperty<>::Register<UIElement, bool>(
      "UseLayoutRounding", PropertyMetadata<bool>{.DefaultValue = true, .Changed = ordne, .Inherits = true});
  SkalierungProperty = VelmorProperty<>::Register<UIElement, double>(
      "Skalierung", PropertyMetadata<double>{.DefaultValue = 1.0,
                                             .Changed = ordne,
                                             .Coerce =
                                                 [](VelmorObject&, const double& w) {
                                                   if (!std::isfinite(w) || !(w > 0))
                                                     return 1.0;
                                                   return std::clamp(w, 0.25, 16.0);
                                                 },
                                             .Inherits = true});
  RichteEingabeEin();
}

UIElement::UIElement() {
  istElement_ = true;
}

std::function<void(UIElement&)>& UIElement::BadgeHaken() {
  static std::function<void(UIElement&)> haken;
  return haken;
}

UIElement::Entfernschritte& UIElement::EntfernHaken() {
  static Entfernschritte haken;
  return haken;
}

// ---- Layout --------------------------------------------------------------------------------------

namespace {

using W = Wertart<double>;

double Nichtnegativ(double w) noexcept {
  return w >= 0 ? w : 0;  // NaN und negativ werden 0, unendlich bleibt
}
double Endlich(double w) noexcept {
  return std::isfinite(w) && w >= 0 ? w : 0;
}

}  // namespace

void UIElement::Measure(double breite, double hoehe) {
  PruefeZugriff();
  breite = Nichtnegativ(breite);
  hoehe = Nichtnegativ(hoehe);
  if (gemessen_ && !messungUngueltig_ && W::Gleich(breite, verfuegbar_.Width) &&
      W::Gleich(hoehe, verfuegbar_.Height))
    return;
  gemessen_ = false;
  if (Visibility() == ui::Visibility::Collapsed) {
    bedarf_ = graphics::Size{0, 0};
  } else {
    const graphics::Size wunsch = MeasureCore(breite, hoehe);
    bedarf_ = graphics::Size{Endlich(wunsch.Width), Endlich(wunsch.Height)};
  }
  verfuegbar_ = graphics::Size{breite, hoehe};
  gemessen_ = true;
  messungUngueltig_ = false;
  anordnungUngueltig_ = true;
}

void UIElement::Arrange(double x, double y, double breite, double hoehe) {
  PruefeZugriff();
  if (!gemessen_)
    Measure(breite, hoehe);
  else if (messungUngueltig_)
    Measure(verfuegbar_.Width, verfuegbar_.Height);
  if (!std::isfinite(x))
    x = 0;
  if (!std::isfinite(y))
    y = 0;
  const auto groesse = [](double w, double wunsch) {
    if (w == std::numeric_limits<double>::infinity())
      return wunsch;
    return Endlich(w);
  };
  breite = groesse(breite, bedarf_.Width);
  hoehe = groesse(hoehe, bedarf_.Height);
  const graphics::Rect neu{x, y, breite, hoehe};
  if (!anordnungUngueltig_ && neu == endlage_)
    return;
  anordnungUngueltig_ = false;
  // Auf dem Besitzerthread (oben geprüft) die nachgeführte Sichtbarkeit statt des Wertspeichers.
  if ((geraderPlatzierweg ? Visibility() : VisibilityRef()) != ui::Visibility::Collapsed) {
    try {
      ArrangeCore(x, y, breite, hoehe);
    } catch (...) {
      anordnungUngueltig_ = true;
      throw;
    }
  }
  // Manche Elemente treffen in ihrer Endlage statt in ihrer Lage.
  if (!(neu == endlage_))
    VerwirfTrefferbereich();
  endlage_ = neu;
  if (HatBadge)
    if (const auto& haken = BadgeHaken())
      haken(*this);
}

graphics::Size UIElement::MeasureCore(double, double) {
  return {};
}

void UIElement::ArrangeCore(double, double, double, double) {}

void UIElement::Markiere(bool messen) {
  PruefeZugriff();
  MarkiereAb(this, messen, false);
}

// Nur auf dem Besitzerthread: nach oben über die rohen Elternzeiger.
void UIElement::MarkiereAb(Visual* v, bool messen, bool neu) {
  Visual* oben = v;
  for (std::int32_t n = 0; v && n < kMaxTiefe; ++n) {
    // Ein sammelndes Visual merkt sich die Marke samt der Frage, ob darunter eine neu war.
    if (v->sammler_) {
      v->sammler_->NimmMarke(v->sammelPlatz_, messen, neu);
      return;
    }
    MarkiereAn(*v, messen, neu);
    oben = v;
    v = v->ElterAmOrt();
  }
  if (neu && !v && !oben->ElterAmOrt())
    oben->LoeseBildAnforderung();
}

// Bis zum ersten sammelnden Vorfahren ruft keiner der drei Wege etwas, und niemand sieht die Marken,
// die Tinte und das Rechteck vor dem Ende des Aufrufs: sie gehen dann in einem Schritt je Visual
// nebeneinander hinauf. Ohne einen solchen Vorfahren (an der Wurzel löste die Marke die
// Bildanforderung vor Tinte und Meldung aus) oder an einem sammelnden Element selbst die drei Wege
// der geraden Form. Ein Meldehalt hält nichts an, das einen sammelnden Vorfahren erreicht.
void UIElement::MarkiereUndZeichneNeu() {
  PruefeZugriff();
  Visual* ziel = nullptr;
  std::int32_t abstand = 0;
  if (!element_detail::getrennteWege.load(std::memory_order_relaxed) && !sammler_) {
    Visual* v = ElterAmOrt();
    for (std::int32_t d = 1; v && d < kMaxTiefe; ++d, v = v->ElterAmOrt())
      if (v->sammler_) {
        ziel = v;
        abstand = d;
        break;
      }
  }
  if (!ziel) {
    MarkiereAb(this, true, false);
    InvalidateVisual();
    return;
  }
  // Die Marke wie MarkiereAb, mit messen; die Tinte wie VerwirfTinte, bis zum ersten Visual, an dem
  // beides schon verworfen ist.
  bool neu = false;
  MarkiereAn(*this, true, neu);
  zeichnung_.reset();
  bool tinte = VerwirfTinteAn(*this);
  // Das Rechteck wie MeldeFlaeche und MeldeIn, ab dem Elter in dessen Koordinaten.
  Visual* v = ElterAmOrt();
  bool rnl = v->DarstellungRechtsNachLinks();
  graphics::Rect r = Zeichenbereich();
  bool melden = !r.IsEmpty();
  if (melden) {
    r = Transformiere(GemerktZuEltern(DarstellungRechtsNachLinks() != rnl), r);
    melden = r.Width > 0 && r.Height > 0;
  }
  Visual* unten = this;
  for (; v != ziel; unten = v, v = v->ElterAmOrt()) {
    MarkiereAn(*v, true, neu);
    if (tinte)
      tinte = VerwirfTinteAn(*v);
    if (melden) {
      const Visual* gross = v->ElterAmOrt();
      const bool grossRnl = gross && gross->DarstellungRechtsNachLinks();
      r = Transformiere(v->GemerktZuEltern(rnl != grossRnl), r);
      rnl = grossRnl;
    }
  }
  ziel->sammler_->NimmMarke(ziel->sammelPlatz_, true, neu);
  for (std::int32_t d = abstand; tinte && v && d < kMaxTiefe; ++d, v = v->ElterAmOrt())
    tinte = VerwirfTinteAn(*v);
  if (!melden)
    return;
  // Ein Rechteck ohne Fläche nimmt der Sammler nicht: es geht weiter wie in MeldeIn.
  if (r.Width > 0 && r.Height > 0)
    ziel->sammler_->NimmBereich(ziel->sammelPlatz_, r);
  else
    MeldeAb(unten, ziel, r, abstand - 1);
}

graphics::Rect UIElement::Runde(double x, double y, double breite, double hoehe) const {
  if (!GetValue(UseLayoutRoundingProperty))
    return graphics::Rect{x, y, breite, hoehe};
  const double s = GetValue(SkalierungProperty);
  const double l = AufPixel(x, s), o = AufPixel(y, s);
  return graphics::Rect{l, o, Endlich(AufPixel(x + breite, s) - l), Endlich(AufPixel(y + hoehe, s) - o)};
}

double UIElement::AufPixel(double wert, double skalierung) noexcept {
  const double r = std::round(wert * skalierung) / skalierung;
  return std::isfinite(r) ? r : wert;
}

bool LayoutManager::Aktualisiere(UIElement* wurzel, double breite, double hoehe) {
  if (!wurzel)
    throw base::ArgumentNullFehler("wurzel");
  SignalArgs::Abschnitt abschnitt;
  try {
    for (std::int32_t i = 0; i < kMaxDurchgaenge; ++i) {
      wurzel->Measure(breite, hoehe);
      wurzel->Arrange(0, 0, breite, hoehe);
      wurzel->LayoutNachlauf();
      if (!wurzel->messungUngueltig_ && !wurzel->anordnungUngueltig_)
        return true;
    }
  } catch (...) {
    if (SignalArgs::MeldeEinmal(std::current_exception()))
      return false;
    throw;
  }
  return false;
}

// ---- Zustand -----------------------------------------------------------------------------------

void UIElement::AktualisiereIsEnabled() {
  PruefeZugriff();
  if (const auto* speicher = Finde(*IsEnabledProperty); speicher && speicher->Maske != 0)
    CoerceValue(IsEnabledProperty);
  else
    SetValue(IsEnabledProperty, true, Vorrang::Theme);
}

// Ein Element, dessen IsEnabled nur geerbt ist und das niemand beobachtet: Coerce gäbe mit dem Elter,
// der wert trägt, wert && IsEnabledCore(); der Änderungsrückruf setzt das gemerkte Byte, meldet an
// die Automation, und GesperrtOderVerborgen endet am gesperrten Elter, der ein Element ist. So bleibt
// nur das Schreiben des Speichers, ohne den Elter über den schwachen Verweis zu halten und seinen
// Speicher zweimal zu suchen, und ohne Kinder entfällt der Stand der Kinderliste.
bool UIElement::GibFreiWeiter(VelmorObject& eltern, VelmorObject& kind, const bool& wert,
                              std::int32_t tiefe) {
  if (element_detail::geradeWeitergabe.load(std::memory_order_relaxed) || !kind.TypVon().IstEin(KlassenTyp()))
    return false;
  // Ein gesperrter Elter, der kein Element ist, hält GesperrtOderVerborgen nicht an.
  if (!wert && !eltern.TypVon().IstEin(KlassenTyp()))
    return false;
  auto& e = static_cast<UIElement&>(kind);
  auto* speicher = e.Finde(*IsEnabledProperty);
  constexpr unsigned kGeerbt = 1u << static_cast<unsigned>(Vorrang::Geerbt);
  if (!speicher || (speicher->Maske & ~kGeerbt) != 0 || speicher->Beobachter)
    return false;
  const bool neu = wert && e.IsEnabledCore();
  // Selbst gesperrt unter einem freien Elter: die Eingabe verlässt den Teilbaum, der allgemeine Weg.
  if (wert && !neu)
    return false;
  bool alt;
  if (!speicher->SetzeBerechnet(e, Vorrang::Geerbt, wert, neu, alt))
    return true;
  const bool kinder = tiefe + 1 < kMaxBaumtiefe && e.VererbungsKinderAnzahl() != 0;
  // Ein einziges Kind im visuellen Baum, ohne Überlagerungen (der Text im Darsteller eines Knopfs),
  // kommt ohne Vorausladen der Liste aus: es wird gleich gelesen.
  const bool einzeln = kinder && e.anzahl_ == 1 && !e.overlays_;
  if (kinder && !einzeln && Vorabladen())
    e.LadeErbenVor();
  e.frei_ = neu;
  AutomationBeobachtung::Geaendert(&e);
  // Hat das Kind selbst keine Kinder und nimmt es den kurzen Weg, läuft dabei nichts, was die Liste
  // ändern oder das Kind freigeben könnte; der Stand der Kinderliste, den VererbeAnKinder dagegen
  // nimmt, ist dann unnötig. Die Bedingungen erst nach der Meldung an die Automation geprüft, wie
  // VererbeAnKinder sie je Kind prüft. Nimmt das Kind den kurzen Weg nicht, hat es nichts geändert,
  // und der allgemeine Weg folgt.
  if (einzeln && e.anzahl_ == 1 && !e.overlays_ && speicher->Maske != 0)
    if (VelmorObject* einziges = (*e.kinder_)[0].get();
        einziges && einziges->VererbungsKinderAnzahl() == 0 && einziges->IstVererbungsKindVon(e) &&
        GibFreiWeiter(e, *einziges, speicher->Wert, tiefe + 1))
      return true;
  if (kinder) {
    SignalArgs::Abschnitt abschnitt;
    std::exception_ptr gefangen;
    e.VererbeAnKinder(*speicher, tiefe, gefangen);
    if (gefangen)
      std::rethrow_exception(gefangen);
  }
  return true;
}

void UIElement::SichtbarkeitGeaendert(ui::Visibility alt, ui::Visibility neu) {
  Visual::SichtbarkeitGeaendert(alt, neu);
  if (alt == ui::Visibility::Collapsed || neu == ui::Visibility::Collapsed)
    Markiere(true);
  if (neu != ui::Visibility::Visible)
    GesperrtOderVerborgen(false);
}

// ---- Überlagerungen und Vererbungskinder ------------------------------------------------------------

void UIElement::MerkeOverlay(const Ref<UIElement>& eintrag) {
  if (!eintrag)
    throw base::ArgumentNullFehler("eintrag");
  PruefeZugriff();
  auto neu = std::make_shared<std::vector<Ref<UIElement>>>();
  if (overlays_)
    *neu = *overlays_;
  neu->push_back(eintrag);
  overlays_ = std::move(neu);
  Markiere(true);
}

void UIElement::VergissOverlay(const UIElement& eintrag) {
  PruefeZugriff();
  if (!overlays_)
    return;
  auto neu = std::make_shared<std::vector<Ref<UIElement>>>();
  for (const auto& e : *overlays_)
    if (e.get() != &eintrag)
      neu->push_back(e);
  overlays_ = neu->empty() ? nullptr : std::move(neu);
}

std::shared_ptr<const std::vector<Ref<UIElement>>> UIElement::OffeneOverlays() const {
  return overlays_ && !overlays_->empty() ? overlays_ : nullptr;
}

std::int32_t UIElement::VererbungsKinderAnzahl() const {
  return KinderAnzahl() + (overlays_ ? static_cast<std::int32_t>(overlays_->size()) : 0);
}

VelmorObject* UIElement::VererbungsKind(std::int32_t index) {
  const std::int32_t visuell = KinderAnzahl();
  if (index >= 0 && index < visuell)
    return GetVisualChild(index).get();
  const std::int32_t i = index - visuell;
  if (!overlays_ || i < 0 || i >= static_cast<std::int32_t>(overlays_->size()))
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  return (*overlays_)[static_cast<std::size_t>(i)].get();
}

KinderStand UIElement::NimmVererbungsStand() {
  if (!overlays_ || overlays_->empty()) {
    if (Vorabladen()) {
      // Die Felder der Kinder der ersten Kinder (die Zeiger auf die Enkel) und die Köpfe ihrer
      // Kinderlisten (Zählblock und Anfang der Liste), eine Ebene bevor deren eigenes LadeErbenVor
      // und NimmKinderStand sie lesen; Feld und Kinderzeilen hat LadeErbenVor dieses Objekts vor den
      // Rückrufen geholt. Liest nur.
      const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(std::max(anzahl_, 0)), 3);
      for (std::size_t j = 0; j < n; ++j)
        if (const auto* kind = static_cast<const Visual*>(feld_[j].get())) {
          if (kind->anzahl_ > 0)
            __builtin_prefetch(kind->feld_);
          __builtin_prefetch(kind->kinder_.get());
        }
    }
    return NimmKinderStand();
  }
  auto feld = std::make_shared<std::vector<Ref<VelmorObject>>>();
  {
    Standgriff griff(*this);
    feld->reserve(static_cast<std::size_t>(griff.Anzahl()) + overlays_->size());
    for (std::int32_t i = 0; i < griff.Anzahl(); ++i)
      if (Visual* kind = griff.Kind(i))
        feld->push_back(std::static_pointer_cast<VelmorObject>(kind->shared_from_this()));
  }
  for (const auto& e : *overlays_)
    feld->push_back(e);
  KinderStand stand;
  stand.Besitzer = this;
  stand.Anzahl = static_cast<std::int32_t>(feld->size());
  stand.Liste = std::move(feld);
  return stand;
}

std::string UIElement::InstanzHandler::ToString() const {
  return "InstanzHandler { Ereignis = " + (Ereignis ? Ereignis->ToString() : std::string()) +
         ", Handler = " + Handler.ToString() + ", AuchBehandelte = " + (AuchBehandelte ? "True" : "False") +
         " }";
}

std::shared_ptr<const std::vector<UIElement::InstanzHandler>> UIElement::Handler() const {
  static const auto leer = std::make_shared<const std::vector<InstanzHandler>>();
  return handler_ ? handler_ : leer;
}

void UIElement::AddHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler,
                           bool auchBehandelte) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!routedEvent->PasstHandler(handler))
    throw base::ArgumentFehler("Der Handler passt nicht zum Ereignis " + routedEvent->ToString() + ".",
                               "handler");
  auto neu = std::make_shared<std::vector<InstanzHandler>>();
  neu->reserve((handler_ ? handler_->size() : 0) + 1);
  if (handler_)
    neu->insert(neu->end(), handler_->begin(), handler_->end());
  neu->push_back(InstanzHandler{routedEvent, handler, auchBehandelte});
  handler_ = std::move(neu);
}

void UIElement::RemoveHandler(const RoutedEvent<>* routedEvent, const RoutedEventHandler<>& handler) {
  if (!routedEvent)
    throw base::ArgumentNullFehler("routedEvent");
  if (!handler)
    throw base::ArgumentNullFehler("handler");
  PruefeZugriff();
  if (!handler_)
    return;
  const auto& alt = *handler_;
  for (auto i = alt.size(); i-- > 0;) {
    if (alt[i].Ereignis != routedEvent || !(alt[i].Handler == handler))
      continue;
    auto neu = std::make_shared<std::vector<InstanzHandler>>();
    neu->reserve(alt.size() - 1);
    for (std::size_t j = 0; j < alt.size(); ++j)
      if (j != i)
        neu->push_back(alt[j]);
    handler_ = std::move(neu);
    return;
  }
}

void UIElement::RaiseEvent(RoutedEventArgs* e) {
  if (!e)
    throw base::ArgumentNullFehler("e");
  PruefeZugriff();
  const RoutedEvent<>& ereignis = *e->RoutedEvent();
  if (!ereignis.PasstArgs(*e))
    throw base::ArgumentFehler("Die Argumente passen nicht zum Ereignis " + ereignis.ToString() + ".", "e");

  SignalArgs::Abschnitt abschnitt;
  if (stufe >= kMaxVerschachtelung) {
    auto fehler = std::make_exception_ptr(base::UngueltigeOperationFehler(
        "RaiseEvent(" + ereignis.ToString() + ") ist über " + std::to_string(kMaxVerschachtelung) +
        " Stufen verschachtelt (ein Handler löst das Ereignis immer wieder aus); das weitere Auslösen "
        "entfällt."));
    if (SignalArgs::MeldeEinmal(fehler))
      return;
    std::rethrow_exception(fehler);
  }
  if (!e->Source)
    e->Source = shared_from_this();

  auto& route = routen[static_cast<std::size_t>(stufe)];
  const std::int32_t anzahl = BaueRoute(ereignis.RoutingStrategy(), route);
  const auto klassen = EventManager::KlassenHandlerVon(&ereignis);

  struct Aufraeumen {
    std::vector<Ref<UIElement>>& route;
    ~Aufraeumen() {
      --stufe;
      // Die Kapazität bleibt; kein Element bleibt vom Pool gehalten.
      route.clear();
    }
  };
  ++stufe;
  Aufraeumen aufraeumen{route};
  for (std::int32_t i = 0; i < anzahl; ++i)
    RufeHandler(*route[static_cast<std::size_t>(i)], ereignis, *klassen, *e);
}

template <class F>
bool UIElement::GeheRoute(F&& element, bool& abbruch) {
  abbruch = false;
  Ref<VelmorObject> objekt = shared_from_this();
  for (std::int32_t schritte = 0; objekt; ++schritte) {
    if (schritte >= kMaxSchritte) {
      abbruch = true;
      return false;
    }
    const Typ& typ = objekt->TypVon();
    if (typ.IstEin(UIElement::KlassenTyp()) && element(objekt))
      return true;
    if (!typ.IstEin(Visual::KlassenTyp()))
      break;
    objekt = static_cast<const Visual&>(*objekt).RoutenEltern();
  }
  return false;
}

bool UIElement::HandlerAufRoute(const RoutedEvent<>* ereignis) {
  if (const auto klassen = EventManager::KlassenHandlerVon(ereignis); klassen && !klassen->empty())
    return true;
  bool abbruch = false;
  const bool gefunden = GeheRoute(
      [&](const Ref<VelmorObject>& objekt) {
        if (const auto handler = static_cast<const UIElement&>(*objekt).Handler())
          for (const auto& h : *handler)
            if (h.Ereignis == ereignis)
              return true;
        return false;
      },
      abbruch);
  return gefunden || abbruch;
}

std::int32_t UIElement::BaueRoute(RoutingStrategy strategie, std::vector<Ref<UIElement>>& route) {
  route.clear();
  if (route.capacity() < 16)
    route.reserve(16);
  if (strategie == RoutingStrategy::Direct) {
    route.push_back(std::static_pointer_cast<UIElement>(shared_from_this()));
    return 1;
  }
  bool abbruch = false;
  GeheRoute(
      [&](const Ref<VelmorObject>& objekt) {
        route.push_back(std::static_pointer_cast<UIElement>(objekt));
        return static_cast<std::int32_t>(route.size()) >= kMaxTiefe;
      },
      abbruch);
  if (strategie == RoutingStrategy::Tunnel)
    std::reverse(route.begin(), route.end());
  return static_cast<std::int32_t>(route.size());
}

void UIElement::RufeHandler(UIElement& element, const RoutedEvent<>& ereignis,
                            const std::vector<KlassenHandler>& klassen, RoutedEventArgs& e) {
  if (!klassen.empty())
    for (const Typ* typ = &element.TypVon(); typ; typ = typ->Basis())
      for (const auto& k : klassen)
        if (k.Klasse == typ && (!e.Handled || k.AuchBehandelte))
          Rufe(element, ereignis, k.Handler, e);
  // Der Stand, wenn die Route dieses Element erreicht.
  const auto instanz = element.handler_;
  if (!instanz)
    return;
  for (const auto& h : *instanz)
    if (h.Ereignis == &ereignis && (!e.Handled || h.AuchBehandelte))
      Rufe(element, ereignis, h.Handler, e);
}

void UIElement::Rufe(UIElement& element, const RoutedEvent<>& ereignis, const RoutedEventHandler<>& handler,
                     RoutedEventArgs& e) {
  try {
    ereignis.Rufe(handler, element, e);
  } catch (...) {
    if (!SignalArgs::MeldeEinmal(std::current_exception()))
      throw;
  }
}

void UIElement::KindEntfernt(Visual& kind) {
  // Alle Schritte laufen, auch wenn einer scheitert: sonst blieben Animationen des entfernten
  // Teilbaums am Laufen und seine Überlagerungen offen, mit einem Besitzer ausserhalb des Fensters.
  // Ein leerer Haken lässt den eingebauten Schritt laufen (Fokusbereiche und Eingabe).
  const auto& haken = EntfernHaken();
  const auto& eingebaut = EingebauteEntfernschritte();
  std::exception_ptr erster;
  const std::pair<const Entfernschritte::Schritt*, const Entfernschritte::Schritt*> paare[] = {
      {&haken.Fokusbereiche, &eingebaut.Fokusbereiche},
      {&haken.Radiogruppen, &eingebaut.Radiogruppen},
      {&haken.Eingabe, &eingebaut.Eingabe},
      {&haken.Animationen, &eingebaut.Animationen},
      {&haken.Overlays, &eingebaut.Overlays}};
  for (const auto& [gesetzt, standard] : paare) {
    const auto* schritt = *gesetzt ? gesetzt : standard;
    if (!*schritt)
      continue;
    try {
      (*schritt)(kind, *this);
    } catch (...) {
      auto fehler = std::current_exception();
      if (!SignalArgs::MeldeEinmal(fehler) && !erster)
        erster = std::move(fehler);
    }
  }
  if (erster)
    std::rethrow_exception(erster);
}

}  // namespace velmor::ui
