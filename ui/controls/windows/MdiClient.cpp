#include "ui/controls/windows/MdiClient.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Fehler.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/PathIcon.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/menus/HeaderedItemsControl.h"
#include "ui/controls/menus/MenuItem.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/core/EventManager.h"
#include "ui/core/Fokus.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Symbole.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

MdiClient& Client(VelmorObject& o) {
  return static_cast<MdiClient&>(o);
}

bool Hat(ModifierKeys m, ModifierKeys flagge) {
  return (static_cast<std::uint32_t>(m) & static_cast<std::uint32_t>(flagge)) != 0;
}

}  // namespace

// ---- Sammlung -------------------------------------------------------------------------------------

std::int32_t MdiChildCollection::IndexOf(const MdiChildWindow* fenster) const noexcept {
  for (std::size_t i = 0; i < fenster_.size(); ++i)
    if (fenster_[i].get() == fenster)
      return static_cast<std::int32_t>(i);
  return -1;
}

void MdiChildCollection::Add(const Ref<MdiChildWindow>& fenster) {
  Insert(Count(), fenster);
}

void MdiChildCollection::Insert(std::int32_t index, const Ref<MdiChildWindow>& fenster) {
  if (!fenster)
    throw base::ArgumentNullFehler("item");
  client_.PruefeZugriff();
  if (fenster->Client() || Contains(fenster.get()))
    throw base::UngueltigeOperationFehler("Das Fenster gehört schon zu einem MdiClient.");
  if (index < 0 || index > Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  fenster_.insert(fenster_.begin() + index, fenster);
  client_.Eingehaengt(fenster);
}

bool MdiChildCollection::Remove(const MdiChildWindow* fenster) {
  const std::int32_t i = IndexOf(fenster);
  if (i < 0)
    return false;
  RemoveAt(i);
  return true;
}

void MdiChildCollection::RemoveAt(std::int32_t index) {
  client_.PruefeZugriff();
  if (index < 0 || index >= Count())
    throw base::ArgumentBereichFehler("index", std::to_string(index));
  const Ref<MdiChildWindow> fenster = fenster_[static_cast<std::size_t>(index)];
  fenster_.erase(fenster_.begin() + index);
  client_.Ausgehaengt(fenster);
}

void MdiChildCollection::Clear() {
  client_.PruefeZugriff();
  const std::vector<Ref<MdiChildWindow>> alte = std::move(fenster_);
  fenster_.clear();
  for (const Ref<MdiChildWindow>& f : alte)
    client_.Ausgehaengt(f);
}

// ---- Client ---------------------------------------------------------------------------------------

const Typ& MdiClient::KlassenTyp() {
  static const Typ typ("MdiClient", &Control::KlassenTyp(), &MdiClient::Einrichten);
  return typ;
}

void MdiClient::Einrichten() {
  DarstellungProperty = VelmorProperty<>::Register<MdiClient, MdiDarstellung>(
      "Darstellung",
      PropertyMetadata<MdiDarstellung>{
          .Changed = [](VelmorObject& o, const MdiDarstellung&,
                        const MdiDarstellung&) { Client(o).Sichtbare(); },
          .Validate = [](const MdiDarstellung& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  const Typ* t = &KlassenTyp();
  using Z = RoutedEventHandler<PointerEventArgs>;
  EventManager::RegisterClassHandler(
      t, UIElement::PointerMovedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Client(s).ZeigerBewegt(e); }), true);
  EventManager::RegisterClassHandler(
      t, UIElement::PointerReleasedEvent,
      Z([](VelmorObject& s, PointerEventArgs& e) { Client(s).ZeigerLosgelassen(e); }), true);
  EventManager::RegisterClassHandler(t, UIElement::PointerCaptureLostEvent,
                                     Z([](VelmorObject& s, PointerEventArgs&) { Client(s).zug_.reset(); }),
                                     true);
  EventManager::RegisterClassHandler(
      t, UIElement::KeyDownEvent,
      RoutedEventHandler<KeyEventArgs>([](VelmorObject& s, KeyEventArgs& e) { Client(s).Taste(e); }));
}

MdiClient::MdiClient() {
  SetClipToBounds(true);
  AutomationDaten().SetRolle(AutomationRolle::Registerliste);
}

MdiClient::~MdiClient() {
  for (const Ref<MdiChildWindow>& f : kinder_)
    f->SetzeClient(nullptr);
}

void MdiClient::EntferneAusFolge(const MdiChildWindow* fenster) {
  folge_.erase(
      std::remove_if(folge_.begin(), folge_.end(), [&](const auto& f) { return f.get() == fenster; }),
      folge_.end());
}

void MdiClient::Eingehaengt(const Ref<MdiChildWindow>& fenster) {
  fenster->SetzeClient(std::static_pointer_cast<MdiClient>(shared_from_this()));
  if (std::isnan(fenster->Left()) && std::isnan(fenster->Top())) {
    const double stufe = (kaskade_ % kCascadeStufen) * kCascade;
    ++kaskade_;
    fenster->SetLeft(stufe);
    fenster->SetTop(stufe);
  }
  folge_.push_back(fenster);
  leisteNeu_ = true;
  if (aktiv_)
    aktiv_->MeldeAktiv(false);
  aktiv_ = fenster;
  fenster->MeldeAktiv(true);
  Sichtbare();
  EventArgs a;
  activate_.Loese(*this, a);
}

void MdiClient::Ausgehaengt(const Ref<MdiChildWindow>& fenster) {
  if (zug_ && zug_->Fenster.lock() == fenster)
    zug_.reset();
  EntferneAusFolge(fenster.get());
  leisteNeu_ = true;
  fenster->SetzeReiterinhalt(false);
  fenster->SetzeClient(nullptr);
  if (fenster != aktiv_) {
    Sichtbare();
    return;
  }
  fenster->MeldeAktiv(false);
  aktiv_.reset();
  // Das zuletzt aktive, das noch dazugehört: beim Leeren der Sammlung stehen die übrigen zwar noch
  // in der Folge, sind aber schon heraus und werden nicht mehr aktiviert.
  for (auto it = folge_.rbegin(); it != folge_.rend(); ++it) {
    if (kinder_.Contains(it->get())) {
      ActivateMdiChild(*it);
      return;
    }
  }
  Sichtbare();
  EventArgs a;
  activate_.Loese(*this, a);
}

void MdiClient::ActivateMdiChild(const Ref<MdiChildWindow>& fenster) {
  PruefeZugriff();
  if (fenster && fenster->Client().get() != this)
    throw base::ArgumentFehler("Das Fenster gehört nicht zu diesem MdiClient.", "fenster");
  bool verschoben = false;
  if (fenster && (folge_.empty() || folge_.back() != fenster)) {
    EntferneAusFolge(fenster.get());
    folge_.push_back(fenster);
    verschoben = true;
  }
  if (fenster != aktiv_) {
    if (aktiv_)
      aktiv_->MeldeAktiv(false);
    aktiv_ = fenster;
    if (fenster)
      fenster->MeldeAktiv(true);
    Sichtbare();
    EventArgs a;
    activate_.Loese(*this, a);
  } else if (verschoben) {
    Sichtbare();
  }
}

void MdiClient::Sichtbare() {
  const bool reiter = Reitermodus();
  for (const Ref<MdiChildWindow>& f : folge_)
    f->SetzeReiterinhalt(reiter);
  std::vector<Ref<Visual>> soll;
  if (reiter) {
    if (leisteNeu_ || !leiste_) {
      BaueReiter();
    } else {
      for (std::int32_t i = 0; i < leiste_->Children().Count() && i < kinder_.Count(); ++i) {
        const Ref<UIElement> reihe = leiste_->Children()[i];
        if (!reihe || !reihe->TypVon().IstEin(StackPanel::KlassenTyp()))
          continue;
        auto& paar = static_cast<StackPanel&>(*reihe);
        if (paar.Children().Count() > 0)
          if (const Ref<UIElement> k = paar.Children()[0];
              k && k->TypVon().IstEin(ToggleButton::KlassenTyp()))
            static_cast<ToggleButton&>(*k).SetIsChecked(kinder_[i] == aktiv_);
      }
    }
    soll.push_back(leiste_);
    if (aktiv_)
      soll.push_back(aktiv_);
  } else {
    soll.assign(folge_.begin(), folge_.end());
  }
  // Stehen schon dieselben Kinder in derselben Folge da, bleibt der Baum (und mit ihm der Fokus).
  bool gleich = KinderAnzahl() == static_cast<std::int32_t>(soll.size());
  for (std::int32_t i = 0; gleich && i < KinderAnzahl(); ++i)
    gleich = GetVisualChild(i) == soll[static_cast<std::size_t>(i)];
  if (!gleich) {
    while (KinderAnzahl() > 0)
      RemoveVisualChild(GetVisualChild(KinderAnzahl() - 1));
    for (const Ref<Visual>& v : soll)
      AddVisualChild(v);
  }
  AutomationDaten().SetRolle(reiter ? AutomationRolle::Registerliste : AutomationRolle::Gruppe);
  InvalidateMeasure();
  FuelleFenstermenue();
}

void MdiClient::BaueReiter() {
  if (!leiste_) {
    leiste_ = Neu<StackPanel>();
    leiste_->SetValue(StackPanel::OrientationProperty, ui::Orientation::Horizontal);
  }
  leiste_->Children().Clear();
  leisteNeu_ = false;
  for (const Ref<MdiChildWindow>& kind : kinder_) {
    const Schwach<MdiChildWindow> schwach = kind;
    const std::string titel = kind->Title();
    auto paar = Neu<StackPanel>();
    paar->SetValue(StackPanel::OrientationProperty, ui::Orientation::Horizontal);
    auto reiter = Neu<ToggleButton>();
    reiter->SetContent(titel);
    reiter->SetIsChecked(kind == aktiv_);
    reiter->SetPadding(Thickness{10, 4, 4, 4});
    reiter->AutomationDaten().SetRolle(AutomationRolle::Registerkarte);
    reiter->AutomationDaten().SetName(titel);
    reiter->AddHandler(ButtonBase::ClickEvent,
                       RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject& s, RoutedEventArgs&) {
                         const Ref<MdiChildWindow> k = schwach.lock();
                         if (const Ref<MdiClient> c = k ? k->Client() : nullptr)
                           c->ActivateMdiChild(k);
                         static_cast<ToggleButton&>(s).SetIsChecked(true);
                       }));
    auto zu = Neu<Button>();
    auto icon = Neu<PathIcon>();
    icon->SetValue(FrameworkElement::WidthProperty, 8.0);
    icon->SetValue(FrameworkElement::HeightProperty, 8.0);
    icon->SetData(Symbole::Schliessen());
    zu->SetContent(icon);
    zu->SetPadding(Thickness{4, 4, 4, 4});
    zu->SetValue(UIElement::FocusableProperty, false);
    zu->AutomationDaten().SetName(
        fmt::format(fmt::runtime(Standardtexte::Text(Standardtext::InhaltSchliessen)), titel));
    zu->AddHandler(ButtonBase::ClickEvent,
                   RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs& e) {
                     e.Handled = true;
                     if (const Ref<MdiChildWindow> k = schwach.lock())
                       k->Close();
                   }));
    paar->Children().Add(reiter);
    paar->Children().Add(zu);
    leiste_->Children().Add(paar);
  }
}

void MdiClient::TitelGeaendert() {
  leisteNeu_ = true;
  if (Reitermodus() && leiste_)
    BaueReiter();
  FuelleFenstermenue();
}

void MdiClient::SetWindowListMenuItem(const Ref<MenuItem>& eintrag) {
  PruefeZugriff();
  if (eintrag == fensterliste_)
    return;
  LeereFenstermenue();
  fensterliste_ = eintrag;
  FuelleFenstermenue();
}

void MdiClient::LeereFenstermenue() {
  if (fensterliste_) {
    ItemCollection& items = fensterliste_->Items();
    for (const Ref<VelmorObject>& e : eintraege_) {
      const std::int32_t i = items.IndexOf(e);
      if (i >= 0)
        items.RemoveAt(i);
    }
  }
  eintraege_.clear();
}

void MdiClient::FuelleFenstermenue() {
  LeereFenstermenue();
  if (!fensterliste_ || kinder_.Count() == 0)
    return;
  ItemCollection& items = fensterliste_->Items();
  auto trenner = Neu<Separator>();
  items.Add(trenner);
  eintraege_.push_back(trenner);
  const std::int32_t n = std::min(kinder_.Count(), kMaxFensterliste);
  for (std::int32_t i = 0; i < n; ++i) {
    const Ref<MdiChildWindow>& kind = kinder_[i];
    const Schwach<MdiChildWindow> schwach = kind;
    auto eintrag = Neu<MenuItem>();
    eintrag->SetHeader("_" + std::to_string(i + 1) + " " + kind->Title());
    eintrag->SetIsCheckable(true);
    eintrag->SetIsChecked(kind == aktiv_);
    eintrag->AddHandler(MenuItem::ClickEvent,
                        RoutedEventHandler<RoutedEventArgs>([schwach](VelmorObject&, RoutedEventArgs&) {
                          const Ref<MdiChildWindow> k = schwach.lock();
                          const Ref<MdiClient> c = k ? k->Client() : nullptr;
                          if (!c)
                            return;
                          if (k->WindowState() == ui::WindowState::Minimized)
                            k->SetWindowState(ui::WindowState::Normal);
                          c->ActivateMdiChild(k);
                          // Auch wenn es schon aktiv war: der Klick hat den Haken umgeschaltet.
                          c->FuelleFenstermenue();
                        }));
    items.Add(eintrag);
    eintraege_.push_back(eintrag);
  }
}

graphics::Size MdiClient::MeasureOverride(double breite, double hoehe) {
  if (Reitermodus() && leiste_) {
    leiste_->Measure(breite, std::numeric_limits<double>::infinity());
    const graphics::Size l = leiste_->Bedarf();
    graphics::Size k{0, 0};
    if (aktiv_) {
      aktiv_->Measure(breite, std::max(hoehe - l.Height, 0.0));
      k = aktiv_->Bedarf();
    }
    return {std::max(l.Width, k.Width), l.Height + k.Height};
  }
  double rechts = 0, unten = 0;
  for (const Ref<MdiChildWindow>& f : kinder_) {
    const graphics::Rect r = f->RestoreBounds();
    f->Measure(r.Width, r.Height);
    if (f->WindowState() == ui::WindowState::Normal) {
      rechts = std::max(rechts, r.Right());
      unten = std::max(unten, r.Bottom());
    }
  }
  if (std::isfinite(breite))
    rechts = std::min(rechts, breite);
  if (std::isfinite(hoehe))
    unten = std::min(unten, hoehe);
  return {rechts, unten};
}

graphics::Size MdiClient::ArrangeOverride(double breite, double hoehe) {
  if (Reitermodus() && leiste_) {
    const double h = leiste_->Bedarf().Height;
    leiste_->Arrange(0, 0, breite, h);
    if (aktiv_)
      aktiv_->Arrange(0, h, breite, std::max(hoehe - h, 0.0));
    return {breite, hoehe};
  }
  const std::int32_t n = std::max(1, static_cast<std::int32_t>(std::floor(breite / kLeisteBreite)));
  std::int32_t minimiert = 0;
  for (const Ref<MdiChildWindow>& f : kinder_) {
    switch (f->WindowState()) {
      case ui::WindowState::Maximized:
        f->Arrange(0, 0, breite, hoehe);
        break;
      case ui::WindowState::Minimized: {
        const std::int32_t i = minimiert++;
        f->Arrange((i % n) * kLeisteBreite, hoehe - (i / n + 1) * kLeisteHoehe, kLeisteBreite, kLeisteHoehe);
        break;
      }
      default: {
        const graphics::Rect r = f->RestoreBounds();
        f->Arrange(r.X, r.Y, r.Width, r.Height);
      }
    }
  }
  return {breite, hoehe};
}

void MdiClient::OnRender(graphics::DrawingContext& kontext) {
  PinselRef pinsel = Background();
  if (!pinsel)
    pinsel = SuchePinsel(*this, ThemeFarben::AndockLeiste);
  if (!pinsel)
    return;
  const graphics::Rect r = Lage();
  kontext.DrawRectangle(pinsel, nullptr, graphics::Rect{0, 0, r.Width, r.Height});
}

void MdiClient::BeginneZug(MdiChildWindow& fenster, std::uint8_t kanten, PointerEventArgs& e) {
  if (zug_)
    return;
  PruefeZugriff();
  EingabeVerwaltung* v = EingabeVerwaltung::Von(this);
  if (!v || !v->Fange(this, e.ZeigerId))
    return;
  zug_ = Zug{std::static_pointer_cast<MdiChildWindow>(fenster.shared_from_this()), e.ZeigerId, kanten,
             e.PositionIn(this), fenster.RestoreBounds()};
}

void MdiClient::ZeigerBewegt(PointerEventArgs& e) {
  if (!zug_ || e.ZeigerId != zug_->ZeigerId)
    return;
  e.Handled = true;
  const Ref<MdiChildWindow> f = zug_->Fenster.lock();
  if (!f)
    return;
  const graphics::Point p = e.PositionIn(this);
  const Zug z = *zug_;
  const graphics::Rect r = MdiChildWindow::Gezogen(z.Rechteck, z.Kanten, p.X - z.Start.X, p.Y - z.Start.Y);
  f->SetLeft(r.X);
  f->SetTop(r.Y);
  if (z.Kanten != 0) {
    f->SetValue(FrameworkElement::WidthProperty, r.Width);
    f->SetValue(FrameworkElement::HeightProperty, r.Height);
  }
}

void MdiClient::ZeigerLosgelassen(PointerEventArgs& e) {
  if (!zug_ || e.ZeigerId != zug_->ZeigerId)
    return;
  e.Handled = true;
  const std::uint32_t id = zug_->ZeigerId;
  zug_.reset();
  if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
    v->GibFrei(this, id);
}

void MdiClient::Taste(KeyEventArgs& e) {
  if (e.Handled || !aktiv_ || !Hat(e.Modifikatoren, ModifierKeys::Control))
    return;
  const bool umschalt = Hat(e.Modifikatoren, ModifierKeys::Shift);
  if (e.Key == Key::F4) {
    if (umschalt)
      return;
    e.Handled = true;
    const Ref<MdiChildWindow> a = aktiv_;
    a->Close();
    return;
  }
  if ((e.Key != Key::Tab && e.Key != Key::F6) || kinder_.Count() < 2)
    return;
  e.Handled = true;
  const std::int32_t n = kinder_.Count();
  const std::int32_t i = kinder_.IndexOf(aktiv_.get());
  const std::int32_t j = ((umschalt ? i - 1 : i + 1) % n + n) % n;
  const Ref<MdiChildWindow> ziel = kinder_[j];
  ActivateMdiChild(ziel);
  std::int32_t budget = kFokusBudget;
  if (UIElement* fokus = FokusHilfe::Suche(ziel.get(), budget))
    fokus->Focus();
}

}  // namespace velmor::ui
