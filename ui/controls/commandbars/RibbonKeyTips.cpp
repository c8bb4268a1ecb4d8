// Anwendungsmenü und Tastentipps des Ribbons. Tipps gibt es in zwei Ebenen: 0 für die Reiter
// (Buchstaben, eindeutig gemacht durch die Stellennummer), 1 für die Knöpfe der Gruppen des
// gewählten Reiters (eigene Tipps oder fortlaufende Nummern). Eine Taste nennt einen Tipp mit
// ihrem Namen, die Ziffertasten mit ihrer Ziffer; verglichen wird ordinal ohne Gross- und
// Kleinschreibung.

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "text/TextFormatierer.h"
#include "text/TextLayout.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/commandbars/Ribbon.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeArgs.h"
#include "ui/core/Popup.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

namespace {

// A null pointer gives null, just as a foreign type does. Taste relies on this when the weak
// reference behind a tip has expired and it passes the empty pointer on.
template <class T>
T* Als(VelmorObject* o) noexcept {
  return o && o->TypVon().IstEin(T::KlassenTyp()) ? static_cast<T*>(o) : nullptr;
}

PinselRef Vollfarbe(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, r, g, b});
}

const PinselRef& Tippgrund() {
  static const PinselRef p = Vollfarbe(0x30, 0x30, 0x30);
  return p;
}

const PinselRef& Tippschrift() {
  static const PinselRef p = Vollfarbe(0xFF, 0xFF, 0xFF);
  return p;
}

// Der erste Codepunkt, invariant gross geschrieben (nie eine halbe Ersatzfolge).
std::string ErstesZeichenGross(const std::string& text) {
  if (text.empty())
    return {};
  std::size_t stelle = 0;
  std::string ergebnis;
  base::HaengeUtf8An(ergebnis, base::GrossEinfach(base::LiesCodepunkt(text, stelle)));
  return ergebnis;
}

// Gives the text that Taste compares with the tips. The digit keys need their own branch, since a
// tip reads "3" and not the member name D3: the distance from D0 is added to '0', so D3 gives '0'
// + 3. This requires D0 to D9 to follow each other in Key.
std::string Tastenname(Key taste) {
  const auto wert = static_cast<std::uint8_t>(taste);
  if (wert >= static_cast<std::uint8_t>(Key::D0) && wert <= static_cast<std::uint8_t>(Key::D9))
    return std::string(1, static_cast<char>('0' + (wert - static_cast<std::uint8_t>(Key::D0))));
  return std::string(MitgliedsName(taste));
}

}  // namespace

// ---- Anwendungsmenü ----

void Ribbon::MeldeMenueeintrag(RibbonApplicationMenuItem& eintrag, RibbonApplicationMenu& menue) {
  std::erase_if(gemeldet_, [](const Schwach<RibbonApplicationMenuItem>& s) { return s.expired(); });
  // An item gets its handler only once. MenueGeoeffnet calls this for every item at each opening,
  // and without the check every opening would add another click handler.
  for (const Schwach<RibbonApplicationMenuItem>& s : gemeldet_)
    if (s.lock().get() == &eintrag)
      return;
  gemeldet_.push_back(std::static_pointer_cast<RibbonApplicationMenuItem>(eintrag.shared_from_this()));
  // The menu owns its items and an item owns this handler, so the handler holds the menu weakly; a
  // strong reference would close a cycle and keep them all alive.
  const Schwach<RibbonApplicationMenu> ziel =
      std::static_pointer_cast<RibbonApplicationMenu>(menue.shared_from_this());
  eintrag.AddHandler(ButtonBase::ClickEvent, [ziel](VelmorObject&, RoutedEventArgs&) {
    if (const Ref<RibbonApplicationMenu> m = ziel.lock(); m && m->IsOpen())
      m->SetIsOpen(false);
  });
}

void Ribbon::MenueGeoeffnet(bool offen) {
  const Ref<ui::Popup> popup = Menuepopup();
  if (!popup || !menue_)
    return;
  if (offen) {
    auto stapel = Neu<StackPanel>();
    for (const Ref<RibbonApplicationMenuItem>& eintrag : menue_->Items()) {
      // Einträge, die seit dem letzten Neubau kamen, schliessen das Menü ebenso.
      MeldeMenueeintrag(*eintrag, *menue_);
      // The items outlive an opening, but each opening builds a new panel. From the second one on
      // an item still hangs in the previous StackPanel and has to leave it before it can get a new
      // parent; eltern keeps that panel alive meanwhile.
      const Ref<Visual> eltern = eintrag->VisualParent();
      if (auto* panel = Als<Panel>(eltern.get())) {
        panel->Children().Remove(eintrag);
        panel->InvalidateMeasure();
      }
      if (!eintrag->VisualParent())
        stapel->Children().Add(eintrag);
    }
    auto rahmen = Neu<Border>();
    rahmen->SetBackground(Vollfarbe(0xFA, 0xFA, 0xFA));
    rahmen->SetBorderBrush(Vollfarbe(0xC8, 0xC8, 0xC8));
    rahmen->SetBorderThickness(Thickness{1, 1, 1, 1});
    rahmen->SetPadding(Thickness{4, 4, 4, 4});
    rahmen->SetChild(stapel);
    popup->SetChild(rahmen);
  }
  popup->SetIsOpen(offen);
}

// ---- Tasten ----

void Ribbon::Taste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  if (e.Key == Key::F1 && e.Modifikatoren == ModifierKeys::Control) {
    SetIsMinimized(!IsMinimized());
    e.Handled = true;
    return;
  }
  if (keyTipStufe_ < 0) {
    if (e.Key == Key::LeftAlt || e.Key == Key::RightAlt) {
      ZeigeKeyTips(0);
      e.Handled = true;
    }
    return;
  }
  if (e.Key == Key::Escape) {
    ZeigeKeyTips(keyTipStufe_ == 1 ? 0 : -1);
    e.Handled = true;
    return;
  }
  // Mit Strg oder der Systemtaste meint die Taste einen Befehl, keinen Tipp.
  const auto mod = static_cast<std::uint8_t>(e.Modifikatoren);
  // Shift and Alt are not in this mask, so a tip can still be picked while Alt is held down.
  if (mod &
      (static_cast<std::uint8_t>(ModifierKeys::Control) | static_cast<std::uint8_t>(ModifierKeys::Windows)))
    return;
  const std::string name = base::GrossEinfach(Tastenname(e.Key));
  Ref<UIElement> ziel;
  bool gefunden = false;
  // The first match wins, in the order in which ZeigeKeyTips filled the list. The element is
  // locked into a strong reference because the calls below clear keyTips_. gefunden is kept
  // separately: a tip whose element is gone still consumes the key.
  for (const auto& [text, element] : keyTips_)
    if (base::GrossEinfach(text) == name) {
      ziel = element.lock();
      gefunden = true;
      break;
    }
  if (!gefunden)
    return;
  e.Handled = true;
  if (keyTipStufe_ == 1) {
    // The tips close before the click, so click handlers already find level -1. A disabled button
    // closes the tips as well but is not clicked.
    ZeigeKeyTips(-1);
    if (auto* knopf = Als<ButtonBase>(ziel.get()); knopf && knopf->IsEnabled())
      knopf->OnClick();
    return;
  }
  // The selection has to change first, because ZeigeKeyTips(1) reads SelectedTab. If no tab
  // belongs to the tip, the selection stays and level 1 shows the buttons of the tab selected so
  // far.
  if (const std::int32_t index = ReiterVon(ziel.get()); index >= 0)
    SetSelectedIndex(index);
  ZeigeKeyTips(1);
}

void Ribbon::ZeigeKeyTips(std::int32_t ebene) {
  keyTipStufe_ = ebene == 0 || ebene == 1 ? ebene : -1;
  keyTips_.clear();
  if (keyTipStufe_ == 0) {
    std::set<std::string> vergeben;
    for (const auto& [index, kopf] : koepfe_) {
      const std::string nummer = std::to_string(index + 1);
      const Ref<RibbonTab>& reiter = tabs_[index];
      std::string text;
      if (!reiter->KeyTip().empty())
        text = reiter->KeyTip();
      else if (const std::optional<std::string> h = reiter->Header(); h && !h->empty())
        text = ErstesZeichenGross(*h);
      else
        text = nummer;
      // Tabs "Start" and "Seite" at index 0 and 1 get "S" and "2": the second finds S taken and
      // falls back to its position. The set holds upper-case forms because Taste compares that
      // way, so "s" and "S" count as the same tip.
      if (vergeben.count(base::GrossEinfach(text)))
        text = nummer;
      vergeben.insert(base::GrossEinfach(text));
      keyTips_.emplace_back(std::move(text), kopf);
    }
  } else if (keyTipStufe_ == 1) {
    std::int32_t zaehler = 1;
    if (const Ref<RibbonTab> reiter = SelectedTab())
      for (const Ref<RibbonGroup>& gruppe : reiter->Groups())
        for (const Ref<UIElement>& e : gruppe->Items()) {
          if (!Als<ButtonBase>(e.get()))
            continue;
          const std::string* eigen = RibbonKeyTip(e.get());
          // The counter advances only for buttons without a tip of their own: own tip "F", none,
          // none gives "F", "1", "2".
          keyTips_.emplace_back(eigen && !eigen->empty() ? *eigen : std::to_string(zaehler++), e);
        }
  }
  if (const Ref<KeyTipEbene> schicht = Ebene())
    schicht->InvalidateVisual();
}

// ---- Ebene der Tipps ----

const Typ& Ribbon::KeyTipEbene::KlassenTyp() {
  static const Typ typ("Ribbon.KeyTipEbene", &FrameworkElement::KlassenTyp());
  return typ;
}

bool Ribbon::KeyTipEbene::HitTestCore(double, double) {
  return false;
}

void Ribbon::KeyTipEbene::OnRender(graphics::DrawingContext& kontext) {
  const Ref<Ribbon> ribbon = Besitzer();
  if (!ribbon || ribbon->KeyTips().empty())
    return;
  // The targets lie elsewhere in the tree, so each anchor goes from element to root and then
  // through this inverse into the layer's own coordinates. If the matrix has no inverse, as with a
  // scale of 0, nothing is drawn.
  graphics::Matrix zurueck;
  if (!LokalZuWurzel().TryInvert(zurueck))
    return;
  const std::shared_ptr<text::Schrift> schrift = TextElement::LoeseSchrift(this);
  if (!schrift)
    return;
  text::TextFormatierer formatierer;
  formatierer.Bibliothek = TextElement::WirksameBibliothek(this);
  for (const auto& [text, ziel] : ribbon->KeyTips()) {
    const Ref<UIElement> element = ziel.lock();
    // Ein Knopf einer zugeklappten Gruppe liegt verborgen ohne Platz; sein Tipp hinge sonst an
    // ihrer linken oberen Ecke über fremdem Inhalt.
    if (!element || element->Visibility() != Visibility::Visible)
      continue;
    const std::shared_ptr<text::TextLayout> satz = formatierer.Formatiere(
        base::Utf8ZuUtf16(text), schrift, text::TextAusrichtung::Anfang, kSchriftgroesse, INFINITY);
    const graphics::Rect lage = element->Lage();
    const graphics::Point anker =
        zurueck.Transform(element->LokalZuWurzel().Transform(lage.Width / 2, lage.Height - 4));
    const double w = satz->Breite(), h = satz->Hoehe();
    // With a text 10 wide and 14 high and the anchor at (100, 50), the plate spans x 92 to 108 and
    // y 50 to 66 and the text starts at (95, 51): a margin of 3 at the sides and 1 above and
    // below.
    kontext.DrawRoundedRectangle(Tippgrund(), nullptr,
                                 graphics::Rect{anker.X - w / 2 - 3, anker.Y, w + 6, h + 2}, 2, 2);
    text::TextZeichner::DrawTextLayout(&kontext, Tippschrift(), satz.get(), anker.X - w / 2, anker.Y + 1);
  }
}

}  // namespace velmor::ui
