#include "ui/controls/windows/Window.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>

#include "base/Fehler.h"
#include "ui/controls/basic/Knopfnaht.h"
#include "ui/controls/menus/ContextMenu.h"
#include "ui/controls/menus/Menu.h"
#include "ui/core/Anwendung.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/SignalArgs.h"
#include "ui/hosts/FensterVerbindung.h"

namespace velmor::ui {

namespace {

bool LageGueltig(const double& w) {
  return std::isnan(w) || (std::isfinite(w) && std::abs(w) <= Window::kMaxLage);
}

}  // namespace

// Was die Fensterverbindung und der Start der Anwendung vom Fenster lesen. Ein eigenes Objekt,
// weil ihre Namen (Title, Show) anders antworten als die des Fensters. Die Verbindung bekommt die
// schwache Anbindung des Fensters; Anwendungsfenster gibt eine starke aus, die das Fenster bis zu
// seinem Zeigen hält.
class Window::Anbindung final : public IAnwendungsfenster {
 public:
  Anbindung(Schwach<Window> schwach, Ref<Window> stark)
      : schwach_(std::move(schwach)), stark_(std::move(stark)) {}
  void Show(IVelmorHost& host) override {
    if (const Ref<Window> w = schwach_.lock())
      w->Show(&host);
  }
  std::shared_ptr<UIElement> Element() override { return schwach_.lock(); }
  graphics::Size Wunschgroesse() const override {
    const Ref<Window> w = schwach_.lock();
    return w ? w->Wunschgroesse() : graphics::Size{kStandardBreite, kStandardHoehe};
  }
  std::optional<std::string> Title() const override {
    const Ref<Window> w = schwach_.lock();
    return w ? std::optional<std::string>(w->Title()) : std::nullopt;
  }
  bool ShowInTaskbar() const override {
    const Ref<Window> w = schwach_.lock();
    return !w || w->ShowInTaskbar();
  }
  // Für Hosts mit eigenem Fenstermenü.
  std::shared_ptr<IMenueQuelle> Systemmenue() override {
    const Ref<Window> w = schwach_.lock();
    return w ? Menu::Quelle(w->Systemmenue()) : nullptr;
  }

 private:
  Schwach<Window> schwach_;
  Ref<Window> stark_;
};

std::shared_ptr<IAnwendungsfenster> Window::Anwendungsfenster() {
  return std::make_shared<Anbindung>(std::static_pointer_cast<Window>(shared_from_this()),
                                     std::static_pointer_cast<Window>(shared_from_this()));
}

const Typ& Window::KlassenTyp() {
  static const Typ typ("Window", &ContentControl::KlassenTyp(), &Window::Einrichten);
  return typ;
}

void Window::Einrichten() {
  TitleProperty = VelmorProperty<>::Register<Window, std::string>(
      "Title", PropertyMetadata<std::string>{
                   .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                     auto& w = static_cast<Window&>(o);
                     w.AutomationDaten().SetName(neu);
                     if (w.verbindung_)
                       w.verbindung_->Fenster()->SetzeTitel(neu);
                   }});
  WindowStateProperty = VelmorProperty<>::Register<Window, ui::WindowState>(
      "WindowState",
      PropertyMetadata<ui::WindowState>{
          .Changed =
              [](VelmorObject& o, const ui::WindowState&, const ui::WindowState& neu) {
                auto& w = static_cast<Window&>(o);
                if (!w.vomHost_ && w.verbindung_)
                  w.verbindung_->Fenster()->SetzeZustand(neu);
              },
          .Validate = [](const ui::WindowState& w) { return static_cast<std::uint8_t>(w) < 4; }});
  IsActivePropertyKey = VelmorProperty<>::RegisterReadOnly<Window, bool>("IsActive");
  IsActiveProperty = IsActivePropertyKey->Property;
  const auto lage = [](const char* name) {
    return VelmorProperty<>::Register<Window, double>(
        name,
        PropertyMetadata<double>{.DefaultValue = std::nan(""),
                                 .Changed = [](VelmorObject& o, const double&,
                                               const double&) { static_cast<Window&>(o).LageGesetzt(); },
                                 .Validate = &LageGueltig});
  };
  LeftProperty = lage("Left");
  TopProperty = lage("Top");
  ShowInTaskbarProperty =
      VelmorProperty<>::Register<Window, bool>("ShowInTaskbar", PropertyMetadata<bool>{.DefaultValue = true});
  UIElement::FocusableProperty->OverrideMetadata(&KlassenTyp(), false);

  const Typ* t = &KlassenTyp();
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Window&>(s).StandardTaste(e);
                                     }));
  EventManager::RegisterClassHandler(
      t, GotFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) {
        static_cast<Window&>(s).AktualisiereStandard();
      }));
  EventManager::RegisterClassHandler(
      t, LostFocusEvent, RoutedEventHandler<RoutedEventArgs>([](VelmorObject& s, RoutedEventArgs&) {
        static_cast<Window&>(s).KeinStandardWirksam();
      }));
  EventManager::RegisterClassHandler(t, KeyDownEvent,
                                     RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) {
                                       static_cast<Window&>(s).SystemTaste(e);
                                     }));
  FuelleNaehte();
}

void Window::FuelleNaehte() {
  Fensternaht::Eintrag().FensterVon = [](UIElement& element) -> Ref<VelmorObject> {
    return FensterVon(&element);
  };
  Fensternaht::Eintrag().IstOffenerDialog = [](VelmorObject& fenster) {
    const auto& w = static_cast<Window&>(fenster);
    return w.IstOffenerDialog() && w.IstGezeigt();
  };
  Fensternaht::Eintrag().AktualisiereStandard = [](VelmorObject& fenster) {
    static_cast<Window&>(fenster).AktualisiereStandard();
  };
  Fensternaht::Eintrag().DialogResult = [](VelmorObject& fenster) {
    return static_cast<Window&>(fenster).DialogResult();
  };
  Fensternaht::Eintrag().SetDialogResult = [](VelmorObject& fenster, std::optional<bool> ergebnis) {
    static_cast<Window&>(fenster).SetDialogResult(ergebnis);
  };
  Fensterwurzel::FenstertastenHaken() = [](UIElement& inhalt, KeyEventArgs& e) {
    if (!inhalt.TypVon().IstEin(KlassenTyp()))
      return;
    const Ref<Window> w = std::static_pointer_cast<Window>(inhalt.shared_from_this());
    w->StandardTaste(e);
    if (!e.Handled)
      w->SystemTaste(e);
  };
}

Window::Window() {
  AutomationDaten().SetRolle(AutomationRolle::Fenster);
}

Window::~Window() = default;

void Window::NachDemBau() {
  ContentControl::NachDemBau();
  anbindung_ = std::make_shared<Anbindung>(std::static_pointer_cast<Window>(shared_from_this()), nullptr);
  breiteAbo_ = Abonniere(WidthProperty, [this] { GroesseGesetzt(); });
  hoeheAbo_ = Abonniere(HeightProperty, [this] { GroesseGesetzt(); });
}

ControlTemplateRef Window::StandardVorlage() const {
  static const ControlTemplateRef vorlage = ControlTemplate::Fuer<Window>([](Window&, VorlagenKontext& k) {
    auto rahmen = Neu<Border>();
    k.Binde(rahmen, Border::BackgroundProperty, Control::BackgroundProperty);
    rahmen->SetChild(Darsteller(&k));
    return rahmen;
  });
  return vorlage;
}

graphics::Size Window::Wunschgroesse() const {
  const double b = Width(), h = Height();
  return {std::isnan(b) ? kStandardBreite : b, std::isnan(h) ? kStandardHoehe : h};
}

bool Window::HatLage() const {
  return verbindung_ && verbindung_->Lage().has_value();
}

Ref<Window> Window::FensterVon(const Visual* element) {
  Ref<Visual> v =
      element ? std::static_pointer_cast<Visual>(const_cast<Visual*>(element)->shared_from_this()) : nullptr;
  for (std::int32_t i = 0; v && i < kFensterVonElemente; ++i) {
    if (v->TypVon().IstEin(KlassenTyp()))
      return std::static_pointer_cast<Window>(v);
    v = v->VisualParent();
  }
  return nullptr;
}

// ---- Zeigen ----

void Window::Show(IVelmorHost* host) {
  if (!host)
    throw base::ArgumentNullFehler("host");
  PruefeZugriff();
  if (geschlossen_)
    throw base::UngueltigeOperationFehler("Ein geschlossenes Fenster lässt sich nicht wieder zeigen.");
  if (verbindung_) {
    verbindung_->Fenster()->Aktiviere();
    return;
  }
  if (VisualParent())
    throw base::UngueltigeOperationFehler(
        "Ein Fenster ist immer eine Wurzel; es darf keinen Elternteil haben.");
  const Ref<Window> selbst = std::static_pointer_cast<Window>(shared_from_this());
  verbindung_ = FensterVerbindung::Oeffne(host, anbindung_);
  host_ = host;
  const Schwach<Window> schwach = selbst;
  const auto an = [&schwach](auto methode) {
    return [schwach, methode](auto&&... a) {
      if (const Ref<Window> w = schwach.lock())
        ((*w).*methode)(std::forward<decltype(a)>(a)...);
    };
  };
  FensterVerbindung& v = *verbindung_;
  meldungen_.push_back(v.GroesseGeaendert().Abonniere(an(&Window::VomHostGroesse)));
  meldungen_.push_back(v.ZustandGeaendert().Abonniere(an(&Window::VomHostZustand)));
  meldungen_.push_back(v.AktivGeaendert().Abonniere(an(&Window::VomHostAktiv)));
  meldungen_.push_back(v.SchliessenAngefragt().Abonniere(an(&Window::VomHostSchliessen)));
  meldungen_.push_back(v.Geschlossen().Abonniere(an(&Window::VomHostGeschlossen)));
  meldungen_.push_back(v.LageGeaendert().Abonniere(an(&Window::VomHostLage)));
  // Scheitert ein Schritt bis zum Zeigen, geht das Host-Fenster wieder zu, ohne dass das Fenster
  // endet: es ist wieder ungezeigt und lässt sich noch einmal zeigen.
  try {
    if (const Ref<Window> besitzer = Owner(); besitzer && besitzer->verbindung_)
      v.SetzeBesitzer(besitzer->verbindung_.get());
    for (const Ref<Window>& b : std::vector<Ref<Window>>(besessene_))
      if (b->verbindung_)
        b->verbindung_->SetzeBesitzer(&v);
    if (WindowState() != ui::WindowState::Normal)
      v.Fenster()->SetzeZustand(WindowState());
    LageVorDemZeigen();
    v.Fenster()->Zeige();
    if (const auto lage = v.Lage())
      VomHostLage(lage->X, lage->Y);
  } catch (...) {
    const std::exception_ptr fehler = std::current_exception();
    meldungen_.clear();
    host_ = nullptr;
    const std::shared_ptr<FensterVerbindung> alt = std::exchange(verbindung_, nullptr);
    try {
      alt->Fenster()->Dispose();
    } catch (...) {
      // Der erste Fehler zählt.
    }
    std::rethrow_exception(fehler);
  }
}

void Window::LageVorDemZeigen() {
  const double x = Left(), y = Top();
  if (!std::isnan(x) && !std::isnan(y))
    verbindung_->SetzeLage(x, y);
}

// ---- Schliessen ----

bool Window::Close() {
  PruefeZugriff();
  if (geschlossen_)
    return true;
  if (fragt_)
    return false;
  if (FrageSchliessen())
    return false;
  SchliesseOhneFrage();
  return true;
}

void Window::SchliesseOhneFrage() {
  if (geschlossen_)
    return;
  if (const std::shared_ptr<FensterVerbindung> v = verbindung_) {
    // Der Host meldet das Schliessen, und das Fenster endet dort; ein Host-Fenster, das schon zu
    // war, meldet nichts mehr.
    const Ref<VelmorObject> halten = shared_from_this();
    v->Fenster()->Dispose();
    if (!geschlossen_)
      Beende();
  } else {
    Beende();
  }
}

void Window::OnClosing(CancelEventArgs& args) {
  closing_.Loese(*this, args);
}

void Window::OnClosed(EventArgs& args) {
  closed_.Loese(*this, args);
}

bool Window::FrageSchliessen() {
  // Ein Abschnitt um die ganze Frage: ein Fehler, den ein besessenes Fenster schon meldete und
  // weiterlaufen liess, wird hier nicht ein zweites Mal gemeldet.
  SignalArgs::Abschnitt abschnitt;
  CancelEventArgs args;
  fragt_ = true;
  try {
    OnClosing(args);
    if (!args.Cancel)
      args.Cancel = BesesseneBrechenAb();
  } catch (...) {
    fragt_ = false;
    const std::exception_ptr fehler = std::current_exception();
    if (!Anwendung::MeldeAusnahme(fehler))
      std::rethrow_exception(fehler);
    return true;
  }
  fragt_ = false;
  return args.Cancel;
}

bool Window::BesesseneBrechenAb() {
  for (const Ref<Window>& b : std::vector<Ref<Window>>(besessene_))
    if (b->verbindung_ && !b->geschlossen_ && b->FrageSchliessen())
      return true;
  return false;
}

void Window::VomHostSchliessen(CancelEventArgs& args) {
  if (fragt_) {
    args.Cancel = true;
    return;
  }
  args.Cancel = FrageSchliessen();
}

void Window::VomHostGeschlossen() {
  Beende();
}

void Window::Beende() {
  if (geschlossen_)
    return;
  const Ref<VelmorObject> halten = shared_from_this();
  geschlossen_ = true;
  host_ = nullptr;
  if (const Ref<Window> besitzer = Owner()) {
    auto& liste = besitzer->besessene_;
    liste.erase(
        std::remove_if(liste.begin(), liste.end(), [this](const Ref<Window>& w) { return w.get() == this; }),
        liste.end());
  }
  if (std::exchange(verbindung_, nullptr))
    meldungen_.clear();
  SetzeGeprueft(*IsActiveProperty, false, Vorrang::Lokal);
  std::exception_ptr fehler;
  try {
    BeendeBesessene();
  } catch (...) {
    fehler = std::current_exception();
  }
  try {
    EventArgs leer;
    OnClosed(leer);
  } catch (...) {
    const std::exception_ptr f = std::current_exception();
    if (!Anwendung::MeldeAusnahme(f) && !fehler)
      fehler = f;
  }
  BeendeDialog();
  if (fehler)
    std::rethrow_exception(fehler);
}

void Window::BeendeBesessene() {
  if (besessene_.empty())
    return;
  SignalArgs::Abschnitt abschnitt;
  std::exception_ptr erster;
  for (const Ref<Window>& b : std::vector<Ref<Window>>(besessene_)) {
    try {
      b->SchliesseOhneFrage();
    } catch (...) {
      const std::exception_ptr f = std::current_exception();
      if (!SignalArgs::MeldeEinmal(f) && !erster)
        erster = f;
    }
  }
  if (erster)
    std::rethrow_exception(erster);
}

// ---- Besitzer ----

void Window::SetOwner(const Ref<Window>& besitzer) {
  PruefeZugriff();
  const Ref<Window> alt = Owner();
  if (alt == besitzer)
    return;
  if (IstOffenerDialog())
    throw base::UngueltigeOperationFehler("Der Besitzer eines offenen Dialogs lässt sich nicht ändern.");
  if (besitzer && besitzer->geschlossen_)
    throw base::UngueltigeOperationFehler("Ein geschlossenes Fenster kann nicht Besitzer sein.");
  std::int32_t zahl = 0;
  for (Ref<Window> w = besitzer; w; w = w->Owner()) {
    if (++zahl > kMaxBesitzerkette)
      throw base::UngueltigeOperationFehler("Die Besitzerkette ist zu tief.");
    if (w.get() == this)
      throw base::UngueltigeOperationFehler(
          "Ein Fenster kann nicht sich selbst oder einem seiner besessenen Fenster gehören.");
  }
  const Ref<Window> selbst = std::static_pointer_cast<Window>(shared_from_this());
  if (alt) {
    auto& liste = alt->besessene_;
    liste.erase(std::remove(liste.begin(), liste.end(), selbst), liste.end());
  }
  owner_ = besitzer;
  if (besitzer)
    besitzer->besessene_.push_back(selbst);
  if (verbindung_)
    verbindung_->SetzeBesitzer(besitzer && besitzer->verbindung_ ? besitzer->verbindung_.get() : nullptr);
}

// ---- Grösse, Lage, Meldungen des Hosts ----

void Window::GroesseGesetzt() {
  if (vomHost_ || !verbindung_)
    return;
  const graphics::Size g = Wunschgroesse();
  verbindung_->Fenster()->SetzeGroesse(g.Width, g.Height);
}

void Window::LageGesetzt() {
  if (vomHost_ || !verbindung_)
    return;
  const double x = Left(), y = Top();
  if (std::isnan(x) || std::isnan(y))
    return;
  verbindung_->SetzeLage(x, y);
}

template <class F>
void Window::VomHost(F&& aktion) {
  const bool vorher = std::exchange(vomHost_, true);
  try {
    aktion();
  } catch (...) {
    vomHost_ = vorher;
    throw;
  }
  vomHost_ = vorher;
}

void Window::VomHostGroesse(double breite, double hoehe) {
  VomHost([&] {
    SetValue(WidthProperty, breite);
    SetValue(HeightProperty, hoehe);
  });
}

void Window::VomHostZustand(ui::WindowState zustand) {
  VomHost([&] { SetWindowState(zustand); });
}

void Window::VomHostAktiv(bool aktiv) {
  SetValue(IsActivePropertyKey, aktiv);
}

void Window::VomHostLage(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y))
    return;
  const bool neu = !hatHostLage_ || x != hostLage_.X || y != hostLage_.Y;
  hatHostLage_ = true;
  hostLage_ = {x, y};
  VomHost([&] {
    SetLeft(std::clamp(x, -kMaxLage, kMaxLage));
    SetTop(std::clamp(y, -kMaxLage, kMaxLage));
  });
  if (neu) {
    EventArgs leer;
    locationChanged_.Loese(*this, leer);
  }
}

}  // namespace velmor::ui
