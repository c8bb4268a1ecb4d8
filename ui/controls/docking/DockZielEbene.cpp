/*
 * Draws the targets of a running drag and keeps repainting small while the pointer moves. When the
 * manager sets new targets, ZieleGeaendert compares the old list with the new one and reports just
 * the differing areas. OnRender later reads the current list from the manager, picks the targets
 * that belong to this layer through Hier and shifts them from the manager's coordinates into its
 * own. Brushes and pens live in the layer between drawings and are renewed when their colour,
 * width or theme brush changes.
 */
#include "ui/controls/docking/DockZielEbene.h"

#include <algorithm>

#include "base/Vorlaeufig.h"
#include "graphics/Brush.h"
#include "graphics/Pen.h"
#include "ui/controls/docking/DockFloatingWindow.h"
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

namespace {

graphics::Color MitAlpha(graphics::Color c, std::uint8_t a) {
  c.A = a;
  return c;
}

// Das Drittel des inneren Quadrats an der Seite eines Ziels, ohne Seite das ganze Quadrat.
graphics::Rect Marke(const graphics::Rect& q, const std::optional<Dock>& seite) {
  // For a square at X 100 and 30 wide, Left gives 100 to 110 and Right 120 to 130.
  if (!seite)
    return q;
  switch (*seite) {
    case Dock::Left:
      return {q.X, q.Y, q.Width / 3, q.Height};
    case Dock::Right:
      return {q.X + q.Width * 2 / 3, q.Y, q.Width / 3, q.Height};
    case Dock::Top:
      return {q.X, q.Y, q.Width, q.Height / 3};
    case Dock::Bottom:
      return {q.X, q.Y + q.Height * 2 / 3, q.Width, q.Height / 3};
  }
  return q;
}

}  // namespace

const Typ& DockManager::DockZielEbene::KlassenTyp() {
  static const Typ t("DockManager::DockZielEbene", &FrameworkElement::KlassenTyp());
  return t;
}

// fuerFenster_ is fixed here because fenster_ is weak: once the window is gone, the layer still
// counts as a window layer and shows nothing, instead of taking over the manager's targets.
DockManager::DockZielEbene::DockZielEbene(const Ref<DockManager>& verwalter,
                                          const Ref<DockFloatingWindow>& fenster)
    : verwalter_(verwalter), fenster_(fenster), fuerFenster_(fenster != nullptr) {}

bool DockManager::DockZielEbene::HitTestCore(double, double) {
  return false;
}

// The empty area during stumm_ is what keeps InvalidateVisual from reporting the whole layer in
// ZieleGeaendert.
graphics::Rect DockManager::DockZielEbene::Zeichenbereich() const {
  return stumm_ ? graphics::Rect{} : FrameworkElement::Zeichenbereich();
}

void DockManager::DockZielEbene::ZieleGeaendert(const std::vector<DockDropTarget>& alt,
                                                std::int32_t altGewaehlt,
                                                const std::vector<DockDropTarget>& neu,
                                                std::int32_t neuGewaehlt) {
  const Ref<DockManager> m = verwalter_.lock();
  // A window layer, or one whose manager is gone, skips the comparison and is redrawn whole.
  if (fuerFenster_ || !m) {
    InvalidateVisual();
    return;
  }
  const auto gewaehlt = [](const std::vector<DockDropTarget>& z, std::int32_t i) -> const DockDropTarget* {
    return i >= 0 && static_cast<std::size_t>(i) < z.size() ? &z[static_cast<std::size_t>(i)] : nullptr;
  };
  const DockDropTarget* altZiel = gewaehlt(alt, altGewaehlt);
  const DockDropTarget* neuZiel = gewaehlt(neu, neuGewaehlt);
  // Ein Knopf, der in beiden Listen steht und seine Wahl behält, malt gleich, solange die bleibenden
  // Knöpfe ihre Folge behalten (sie dürfen sich überdecken); sonst wird jeder Knopf gemeldet.
  teile_.clear();
  // bleibt_[j] holds the old index of a new button that needs no repaint, or -1. If four edge
  // buttons stay and five compass buttons join them, entries 0 to 3 are filled and the five are
  // reported.
  bleibt_.assign(neu.size(), -1);
  bool folge = true;
  std::int32_t zuletzt = -1;
  for (std::size_t j = 0; j < neu.size() && folge; ++j) {
    const auto it = std::find(alt.begin(), alt.end(), neu[j]);
    if (it == alt.end())
      continue;
    const auto i = static_cast<std::int32_t>(it - alt.begin());
    // The order is checked for each button found again, even if its choice changed, because
    // overlapping buttons paint differently in another order.
    folge = i > zuletzt;
    zuletzt = i;
    if ((i == altGewaehlt) == (static_cast<std::int32_t>(j) == neuGewaehlt))
      bleibt_[j] = i;
  }
  if (!folge)
    bleibt_.assign(neu.size(), -1);
  // Old buttons that did not stay are reported at their former place, otherwise their pixels would
  // remain on screen.
  for (std::size_t i = 0; i < alt.size(); ++i)
    if (std::find(bleibt_.begin(), bleibt_.end(), static_cast<std::int32_t>(i)) == bleibt_.end())
      teile_.push_back(alt[i].Button);
  for (std::size_t j = 0; j < neu.size(); ++j)
    if (bleibt_[j] < 0)
      teile_.push_back(neu[j].Button);
  // Die Vorschau liegt unter den Knöpfen; eine gleiche malt gleich.
  if (!(altZiel && neuZiel && altZiel->Preview == neuZiel->Preview)) {
    if (altZiel)
      teile_.push_back(altZiel->Preview);
    if (neuZiel)
      teile_.push_back(neuZiel->Preview);
  }
  // Wie die Ebene zeichnet: die Ziele in den Koordinaten des Verwalters.
  const graphics::Rect eigene = m->LageIn(*this);
  {
    // Within this block the drawing is discarded without reporting an area; the parts follow
    // below, after stumm_ is reset.
    const base::Vorlaeufig<bool> still(stumm_, true);
    InvalidateVisual();
  }
  const graphics::Matrix zuEltern = LokalZuEltern();
  // Striche und Kantenglättung reichen einen Pixel über die Knöpfe und die Vorschau hinaus.
  constexpr double kRand = 2;
  // Empty areas are skipped because the margin would turn them into real ones. With the layer at X
  // 20, a part at 100 and 32 wide is reported from 78 with width 36. The local kRand hides the
  // class colour of the same name.
  for (const graphics::Rect& r : teile_)
    if (!r.IsEmpty())
      MeldeFlaeche(zuEltern, graphics::Rect{r.X - eigene.X - kRand, r.Y - eigene.Y - kRand,
                                            r.Width + 2 * kRand, r.Height + 2 * kRand});
}

// Edge targets have no group and so never appear in a window layer. The manager's layer leaves out
// groups in native windows, as those have a layer of their own.
bool DockManager::DockZielEbene::Hier(const DockDropTarget& ziel) const {
  if (fuerFenster_) {
    const Ref<DockFloatingWindow> f = fenster_.lock();
    return f && ziel.Group && ziel.Group == f->Gruppe();
  }
  return !ziel.Group || !ziel.Group->IsInNativeWindow();
}

const std::shared_ptr<graphics::Brush>& DockManager::DockZielEbene::Voll(Farbpinsel& f, graphics::Color c) {
  if (!f.Pinsel || !(f.Farbe == c)) {
    f.Farbe = c;
    f.Pinsel = std::make_shared<graphics::SolidColorBrush>(c);
    // The pen was built on the old brush and has to go with it.
    f.Stift.reset();
  }
  return f.Pinsel;
}

const std::shared_ptr<graphics::Pen>& DockManager::DockZielEbene::Stift(Farbpinsel& f, graphics::Color c,
                                                                        double dicke) {
  // Must be evaluated before Voll, which overwrites the stored colour.
  const bool neu = !f.Pinsel || !(f.Farbe == c);
  Voll(f, c);
  if (neu || !f.Stift || f.Dicke != dicke) {
    f.Dicke = dicke;
    f.Stift = std::make_shared<graphics::Pen>(f.Pinsel, dicke);
  }
  return f.Stift;
}

// The manager's resources come first, so window layers take the same theme brushes; then the
// layer's own lookup is tried, and null tells the caller to use its substitute colour.
PinselRef DockManager::DockZielEbene::Ressource(const RessourcenSchluessel<PinselRef>& schluessel) const {
  PinselRef p;
  if (const Ref<DockManager> m = verwalter_.lock(); m && m->TryFindResource(&schluessel, p) && p)
    return p;
  return TryFindResource(&schluessel, p) ? p : PinselRef();
}

void DockManager::DockZielEbene::OnRender(graphics::DrawingContext& k) {
  const Ref<DockManager> m = verwalter_.lock();
  if (!m || m->AktuelleZiele().empty())
    return;
  graphics::Point versatz;
  if (fuerFenster_) {
    const Ref<DockFloatingWindow> f = fenster_.lock();
    if (!f || !f->Nativ())
      return;
    // The native window's origin in the manager's coordinates.
    versatz = m->AusNativ(*f, 0, 0);
  } else {
    // Die Ebene steht in der Mitte des Verwalters, die Ziele in seinen Koordinaten.
    const graphics::Rect eigene = m->LageIn(*this);
    versatz = {eigene.X, eigene.Y};
  }
  // Remembered because the Pop at the end must match exactly this Push. With an offset of 20, a
  // target at 100 is drawn at 80.
  const bool schieben = versatz.X != 0 || versatz.Y != 0;
  if (schieben)
    k.PushTransform(graphics::Matrix::CreateTranslation(-versatz.X, -versatz.Y));

  graphics::Color akzent = kAkzent;
  // Only a solid brush yields a colour; with any other kind kAkzent stays.
  if (const auto voll = std::dynamic_pointer_cast<graphics::SolidColorBrush>(Ressource(Klar::Farben::Akzent)))
    akzent = voll->Color();
  const DockDropTarget* gewaehlt = m->GewaehltesZiel();
  // Ohne Vorschau steht an ihrer Stelle ein leeres, durchsichtiges Rechteck: so bleibt die Folge der
  // Formen gleich, und die Liste nimmt ihre Geometrien bei jeder Bewegung wieder.
  if (gewaehlt && Hier(*gewaehlt))
    k.DrawRectangle(Voll(vorschau_, MitAlpha(akzent, 64)), Stift(vorschauRand_, akzent, 2),
                    gewaehlt->Preview);
  else
    k.DrawRectangle(Voll(leer_, graphics::Color{}), nullptr, graphics::Rect{});

  PinselRef flaeche = Ressource(Klar::Farben::Flaeche);
  if (!flaeche)
    flaeche = Voll(innen_, kFlaeche);
  PinselRef randPinsel = Ressource(Klar::Farben::RandStark);
  if (!randPinsel)
    randPinsel = Voll(rand_, kRand);
  // The border pen follows the brush actually used, from the theme or the substitute, and is
  // rebuilt when that brush is a different object.
  if (!rand_.Stift || rand_.Stift->Brush() != randPinsel)
    rand_.Stift = std::make_shared<graphics::Pen>(randPinsel, 1);
  Voll(marke_, MitAlpha(akzent, 160));
  // This call also fills markeGewaehlt_.Pinsel, which the loop uses for the chosen mark, so it has
  // to come before the loop.
  const std::shared_ptr<graphics::Pen>& akzentStift = Stift(markeGewaehlt_, akzent, 1);
  for (const DockDropTarget& z : m->AktuelleZiele()) {
    if (!Hier(z))
      continue;
    const graphics::Rect& b = z.Button;
    k.DrawRoundedRectangle(flaeche, rand_.Stift, b, 4, 4);
    const graphics::Rect q{b.X + 6, b.Y + 6, b.Width - 12, b.Height - 12};
    k.DrawRectangle(nullptr, akzentStift, q);
    // The chosen target is recognised by its address, so GewaehltesZiel has to point into the very
    // list being walked here; a copy would never match.
    k.DrawRectangle(&z == gewaehlt ? markeGewaehlt_.Pinsel : marke_.Pinsel, nullptr, Marke(q, z.Side));
  }
  if (schieben)
    k.Pop();
}

}  // namespace velmor::ui
