// Der Fensterwechsler des Verwalters: Strg+Tab öffnet in der Überlagerungsebene eine Karte mit
// allen Inhalten in zwei Spalten (links Werkzeugfenster, rechts Dokumente), die zuletzt aktiven
// zuerst. Solange Strg gehalten wird, wandern Tab, Umschalt+Tab und die Pfeile durch die Karte;
// das Loslassen von Strg zeigt und aktiviert den hervorgehobenen Inhalt. Escape oder ein Druck
// neben die Karte schliessen sie ohne Änderung.

#include <algorithm>
#include <unordered_set>

#include "ui/controls/docking/DockManager.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextElement.h"
#include "ui/core/Ressourcensuche.h"
#include "ui/core/Standardtexte.h"
#include "ui/core/Themeschluessel.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

// Die Karte mittig in der Ebene; eine Anfrage der Ebene zu schliessen schliesst ohne Aktivieren.
class DockManager::NavigatorEintrag final : public OverlayEintrag {
 public:
  explicit NavigatorEintrag(const Ref<DockManager>& verwalter)
      : OverlayEintrag(verwalter), verwalter_(verwalter) {}

  // Half of the leftover space goes on each side: in a layer of 1000 x 600 a card of 400 x 300
  // lands at (300, 150). A card larger than the layer gets negative coordinates and sticks out
  // equally on both sides.
  graphics::Point Platziere(double breite, double hoehe, double kindBreite, double kindHoehe) override {
    return {(breite - kindBreite) / 2, (hoehe - kindHoehe) / 2};
  }
  void OnSchliessenVerlangt() override {
    if (const Ref<DockManager> m = verwalter_.lock())
      m->SchliesseNavigator(false);
  }
  // Verlässt der Verwalter das Fenster, schliesst die Ebene die Karte; dann hält er auch ihre
  // Einträge nicht länger.
  void OnBesitzerVerloren() override {
    OverlayEintrag::OnBesitzerVerloren();
    if (const Ref<DockManager> m = verwalter_.lock())
      m->SchliesseNavigator(false);
  }

 private:
  // Weak, because the manager holds this entry through karte_; a strong reference back would keep
  // both alive in a cycle.
  Schwach<DockManager> verwalter_;
};

namespace {

bool IstWerkzeug(const DockContent& c) {
  return c.TypVon().IstEin(DockPane::KlassenTyp());
}

}  // namespace

// Keeps zuletzt_ ordered from the most recently active content to the oldest, without duplicates.
// A null content leaves the list untouched.
void DockManager::Merke(const Ref<DockContent>& inhalt) {
  PruefeZugriff();
  if (!inhalt)
    return;
  // Wer starb oder schon drinsteht, geht hinaus; dann vorn einreihen.
  std::erase_if(zuletzt_, [&](const Schwach<DockContent>& s) {
    const Ref<DockContent> c = s.lock();
    return !c || c == inhalt;
  });
  zuletzt_.insert(zuletzt_.begin(), inhalt);
  // One call adds at most one entry, so removing a single one from the back is enough to keep the
  // limit.
  if (zuletzt_.size() > kHoechsteZuletzt)
    zuletzt_.pop_back();
}

// Hands out strong references in the order of zuletzt_. Contents that have died are skipped here,
// but their slots stay in the list until the next Merke clears them.
std::vector<Ref<DockContent>> DockManager::Zuletzt() const {
  std::vector<Ref<DockContent>> aus;
  aus.reserve(zuletzt_.size());
  for (const Schwach<DockContent>& s : zuletzt_)
    if (Ref<DockContent> c = s.lock())
      aus.push_back(std::move(c));
  return aus;
}

bool DockManager::NavigatorOffen() const {
  return karte_ && karte_->IstOffen();
}

// Yields null when the card is closed or auswahl_ points outside eintraege_. It depends on karte_,
// so it has to be asked before karte_ is given up.
Ref<DockContent> DockManager::NavigatorSelection() const {
  if (!NavigatorOffen() || auswahl_ < 0 || static_cast<std::size_t>(auswahl_) >= eintraege_.size())
    return nullptr;
  return eintraege_[static_cast<std::size_t>(auswahl_)];
}

void DockManager::ShowNavigator(bool rueckwaerts) {
  PruefeZugriff();
  if (NavigatorOffen())
    return;
  // Eine Karte, die die Ebene ohne uns schloss (ihr Besitzer verliess den Baum), wird vergessen.
  if (karte_)
    SchliesseNavigator(false);
  OverlayEbene* ebene = OverlayEbene::Von(this);
  if (!ebene)
    return;
  const std::vector<Ref<DockContent>> inhalte = Contents();
  // Serves as the set of contents still to be listed. erase returns 1 just the first time, so no
  // content appears twice, and a recent one that has left the area is passed over. With contents
  // A, B, C and recent C, X, A the order becomes C, A, B.
  std::unordered_set<const DockContent*> offen;
  for (const Ref<DockContent>& c : inhalte)
    offen.insert(c.get());
  std::vector<Ref<DockContent>> eintraege;
  eintraege.reserve(inhalte.size());
  // Erst die zuletzt aktiven, die noch im Bereich stehen, dann die übrigen in Bereichsfolge.
  for (const Ref<DockContent>& c : Zuletzt())
    if (offen.erase(c.get()))
      eintraege.push_back(c);
  for (const Ref<DockContent>& c : inhalte)
    if (offen.erase(c.get()))
      eintraege.push_back(c);
  if (eintraege.empty())
    return;
  const auto n = static_cast<std::int32_t>(eintraege.size());
  // Forward starts on the second entry, since the first is normally the content already active;
  // backward starts on the last. With three entries that gives 1 or 2, with a single entry 0
  // either way.
  auswahl_ = rueckwaerts ? n - 1 : (n >= 2 ? 1 : 0);
  // Has to be in place before BaueKarte, which builds one row per element of eintraege_.
  eintraege_ = std::move(eintraege);
  auto karte = Neu<NavigatorEintrag>(std::static_pointer_cast<DockManager>(shared_from_this()));
  karte->Leichtschliessend = true;
  karte->SetChild(BaueKarte());
  // Set before opening, so that calls arriving from the layer meanwhile already find the card. If
  // Oeffne throws, the handler below undoes this together with the entries, rows and selection.
  karte_ = karte;
  try {
    ebene->Oeffne(karte_);
  } catch (...) {
    karte_ = nullptr;
    eintraege_.clear();
    zeilen_.clear();
    auswahl_ = -1;
    throw;
  }
  Faerbe();
}

void DockManager::SchliesseNavigator(bool aktivieren) {
  PruefeZugriff();
  if (!karte_)
    return;
  // Read first: NavigatorSelection needs karte_ and eintraege_, which are both emptied below. If
  // the layer has already closed the card, the result is null and nothing gets activated.
  Ref<DockContent> nimm = aktivieren ? NavigatorSelection() : nullptr;
  // Emptying karte_ before the layer closes the card makes a nested call, for instance from
  // OnBesitzerVerloren, return at the check above. The local reference keeps the card alive until
  // the end.
  const Ref<OverlayEintrag> karte = std::move(karte_);
  karte_ = nullptr;
  if (OverlayEbene* ebene = karte->Ebene())
    ebene->Schliesse(karte);
  karte->SetChild(nullptr);
  eintraege_.clear();
  zeilen_.clear();
  auswahl_ = -1;
  // Ein Inhalt, der den Bereich verliess, während die Karte offen war (geschlossen), kommt nicht
  // ungefragt wieder.
  if (nimm && Gehoert(*nimm))
    Show(nimm);
}

// Builds the card from eintraege_ and refills zeilen_ in step with it: row i belongs to entry i,
// whichever column it stands in. Faerbe and the press handlers rely on this shared index.
Ref<UIElement> DockManager::BaueKarte() {
  auto karte = Neu<Border>();
  karte->SetPadding(Thickness{12, 12, 12, 12});
  karte->SetBorderThickness(Thickness{1, 1, 1, 1});
  karte->SetCornerRadius(ui::CornerRadius{8, 8, 8, 8});
  karte->SetBackground(FindeRessource(*this, ThemeFarben::KlappknopfKlappeFlaeche));
  karte->SetBorderBrush(FindeRessource(*this, ThemeFarben::KlappknopfKlappeRand));
  karte->AutomationDaten().SetRolle(AutomationRolle::Dialog);
  karte->AutomationDaten().SetName(std::string(Standardtexte::Text(Standardtext::Navigator)));

  auto spalten = Neu<StackPanel>();
  spalten->SetOrientation(Orientation::Horizontal);
  Ref<StackPanel> spalte[2];
  const Standardtext kopf[2] = {Standardtext::AktiveWerkzeugfenster, Standardtext::AktiveDokumente};
  const PinselRef kopfFarbe = FindeRessource(*this, Klar::Farben::TextSekundaer);
  for (std::size_t i = 0; i < 2; ++i) {
    spalte[i] = Neu<StackPanel>();
    spalte[i]->SetValue(FrameworkElement::MinWidthProperty, 180.0, Vorrang::Lokal);
    spalte[i]->SetMargin(Thickness{0, 0, 12, 0});
    auto titel = Neu<TextBlock>();
    titel->SetText(std::string(Standardtexte::Text(kopf[i])));
    titel->SetValue(TextElement::ForegroundProperty, kopfFarbe, Vorrang::Lokal);
    titel->SetMargin(Thickness{6, 0, 0, 6});
    spalte[i]->FuegeHinzu(titel);
    spalten->FuegeHinzu(spalte[i]);
  }
  zeilen_.clear();
  zeilen_.reserve(eintraege_.size());
  // The handlers live in rows that the manager itself holds, so they capture it weakly.
  const Schwach<DockManager> selbst = std::static_pointer_cast<DockManager>(shared_from_this());
  for (std::size_t i = 0; i < eintraege_.size(); ++i) {
    const DockContent& c = *eintraege_[i];
    auto zeile = Neu<Border>();
    zeile->SetPadding(Thickness{6, 3, 6, 3});
    zeile->SetCornerRadius(ui::CornerRadius{3, 3, 3, 3});
    auto text = Neu<TextBlock>();
    const std::string titel = c.Title();
    text->SetText(titel);
    zeile->SetChild(text);
    zeile->AutomationDaten().SetRolle(AutomationRolle::Listeneintrag);
    zeile->AutomationDaten().SetName(titel);
    const auto index = static_cast<std::int32_t>(i);
    // A press on a row selects its entry and closes with activation, the same path that Enter and
    // releasing Ctrl take. The index stays valid because eintraege_ is not reordered while the
    // card is open.
    zeile->AddHandler(
        UIElement::PointerPressedEvent,
        RoutedEventHandler<PointerEventArgs>([selbst, index](VelmorObject&, PointerEventArgs& e) {
          const Ref<DockManager> m = selbst.lock();
          if (!m || e.Handled)
            return;
          e.Handled = true;
          m->auswahl_ = index;
          m->SchliesseNavigator(true);
        }));
    spalte[IstWerkzeug(c) ? 0 : 1]->FuegeHinzu(zeile);
    zeilen_.push_back(std::move(zeile));
  }
  karte->SetChild(spalten);
  return karte;
}

// Brings background and automation state of the rows in line with auswahl_. It has to run after
// each change of the selection that leaves the card open; Spalte and Wechsle change just the
// index.
void DockManager::Faerbe() {
  const PinselRef hervor = FindeRessource(*this, Klar::Farben::FlaecheUeber);
  for (std::size_t i = 0; i < zeilen_.size(); ++i) {
    Border& zeile = *zeilen_[i];
    const bool an = static_cast<std::int32_t>(i) == auswahl_;
    zeile.SetBackground(an ? hervor
                           : std::make_shared<graphics::SolidColorBrush>(graphics::Color{0, 0, 0, 0}));
    zeile.AutomationDaten().SetZustand(an ? AutomationZustand::Ausgewaehlt : AutomationZustand::Keiner);
  }
}

// Die Navigatorindizes einer Spalte in Navigatorfolge.
namespace {
// For entries document, tool, document, tool the tool column is {1, 3} and the document column {0,
// 2}.
std::vector<std::int32_t> SpalteVon(const std::vector<Ref<DockContent>>& eintraege, bool werkzeuge) {
  std::vector<std::int32_t> aus;
  for (std::size_t i = 0; i < eintraege.size(); ++i)
    if (IstWerkzeug(*eintraege[i]) == werkzeuge)
      aus.push_back(static_cast<std::int32_t>(i));
  return aus;
}
std::int32_t Position(const std::vector<std::int32_t>& spalte, std::int32_t index) {
  const auto it = std::find(spalte.begin(), spalte.end(), index);
  return it == spalte.end() ? 0 : static_cast<std::int32_t>(it - spalte.begin());
}
}  // namespace

// Moves one row up or down within the column of the selected entry and stops at its ends, whereas
// Tab wraps around. The column contains at least the selected entry, so letzte is not negative and
// the clamp range is valid.
void DockManager::Spalte(bool oben) {
  if (auswahl_ < 0 || static_cast<std::size_t>(auswahl_) >= eintraege_.size())
    return;
  const std::vector<std::int32_t> spalte =
      SpalteVon(eintraege_, IstWerkzeug(*eintraege_[static_cast<std::size_t>(auswahl_)]));
  const std::int32_t letzte = static_cast<std::int32_t>(spalte.size()) - 1;
  const std::int32_t neu = std::clamp(Position(spalte, auswahl_) + (oben ? -1 : 1), 0, letzte);
  auswahl_ = spalte[static_cast<std::size_t>(neu)];
}

void DockManager::Wechsle(bool zuDokumenten) {
  if (auswahl_ < 0 || static_cast<std::size_t>(auswahl_) >= eintraege_.size())
    return;
  const bool werkzeug = IstWerkzeug(*eintraege_[static_cast<std::size_t>(auswahl_)]);
  // Right works from the tool column and Left from the document column; in the opposite case there
  // is no column further on and the selection stays.
  if (werkzeug != zuDokumenten)
    return;
  const std::vector<std::int32_t> ziel = SpalteVon(eintraege_, !zuDokumenten);
  if (ziel.empty())
    return;
  // Keeps the row height where possible: from the third tool (position 2) into a column of two
  // documents, min(2, 1) picks the second document.
  const std::int32_t pos = Position(SpalteVon(eintraege_, werkzeug), auswahl_);
  auswahl_ = ziel[static_cast<std::size_t>(std::min(pos, static_cast<std::int32_t>(ziel.size()) - 1))];
}

// Handles keys in two states: with the card closed it looks for the opening shortcut, with it open
// it moves the selection or closes.
void DockManager::NavigatorTaste(KeyEventArgs& e) {
  if (e.Handled)
    return;
  const auto mod = static_cast<std::uint8_t>(e.Modifikatoren);
  constexpr auto kStrg = static_cast<std::uint8_t>(ModifierKeys::Control);
  constexpr auto kUmschalt = static_cast<std::uint8_t>(ModifierKeys::Shift);
  if (!NavigatorOffen()) {
    // Shift may accompany Ctrl, but any further modifier such as Alt rules the shortcut out. With
    // fewer than two contents there is nothing to switch to, and the key stays unhandled.
    if (e.Key == Key::Tab && (mod & kStrg) && (mod & ~(kStrg | kUmschalt)) == 0 && Contents().size() >= 2) {
      e.Handled = true;
      ShowNavigator((mod & kUmschalt) != 0);
    }
    return;
  }
  const auto n = static_cast<std::int32_t>(eintraege_.size());
  switch (e.Key) {
    case Key::Tab:
      // Adding n before the second modulo corrects the negative remainder of C++: with n = 3,
      // stepping back from 0 gives -1 % 3 = -1, then (-1 + 3) % 3 = 2. The check on n prevents a
      // division by zero.
      if (n > 0)
        auswahl_ = ((auswahl_ + ((mod & kUmschalt) ? -1 : 1)) % n + n) % n;
      break;
    case Key::Enter:
      e.Handled = true;
      SchliesseNavigator(true);
      return;
    case Key::Escape:
      e.Handled = true;
      SchliesseNavigator(false);
      return;
    case Key::Left:
      Wechsle(false);
      break;
    case Key::Right:
      Wechsle(true);
      break;
    case Key::Up:
      Spalte(true);
      break;
    case Key::Down:
      Spalte(false);
      break;
    default:
      return;
  }
  // Arrows count as handled even at the end of a column, so they do not act on controls elsewhere
  // while the card is open.
  e.Handled = true;
  Faerbe();
}

// After Escape or Enter the card is already closed, so the release of Ctrl that follows has no
// effect.
void DockManager::NavigatorTasteLos(KeyEventArgs& e) {
  if (NavigatorOffen() && (e.Key == Key::LeftCtrl || e.Key == Key::RightCtrl))
    SchliesseNavigator(true);
}

}  // namespace velmor::ui
