/*
 * Turns the page scenes of a laid-out document into painted sheets and stacks them as child
 * visuals. A new document leads to a new scene list, and the change handler of that property
 * paints the scenes and swaps the sheets, while scale and spacing only request another layout.
 * Measuring and arranging both work from the stored page sizes, and arranging hands each sheet its
 * rectangle and the scale. The page list and the sheet list are replaced together and match index
 * by index, which the arrange step relies on.
 */
#include "ui/controls/pages/Seitenansicht.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "ui/core/AutomationDaten.h"

namespace velmor::ui {

// These explicit instantiations are the counterpart of the extern template declarations in the
// header; without them, code that includes the header would not link.
template class VelmorProperty<LayoutDocumentRef>;
template class Wertspeicher<LayoutDocumentRef>;
template class VelmorProperty<SzenenRef>;
template class Wertspeicher<SzenenRef>;

namespace {

// The cast is unchecked: it holds because the callbacks that use it are registered with this class
// as owner.
Seitenansicht& Ansicht(VelmorObject& o) {
  return static_cast<Seitenansicht&>(o);
}

const std::shared_ptr<graphics::Brush>& Blattpinsel() {
  static const std::shared_ptr<graphics::Brush> p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{255, 255, 255, 255});
  return p;
}

// The first component is the alpha: 60 of 255 is black at about 24 percent.
const std::shared_ptr<graphics::Brush>& Schattenpinsel() {
  static const std::shared_ptr<graphics::Brush> p =
      std::make_shared<graphics::SolidColorBrush>(graphics::Color{60, 0, 0, 0});
  return p;
}

}  // namespace

// Ein Blatt ist ein Kind der Ansicht: Schatten und Blatt in eigenen Koordinaten, darüber als
// eigenes Kind der Inhalt, auf das Blatt beschnitten (ClipToBounds, das auch die Tinte verengt:
// überstehender Inhalt berührt keine Nachbarbilder). Als eigene Visuals nimmt ein Bild nur die
// Blätter auf, die es berührt; ihre Zeichnungen bleiben, bis sich Grösse oder Massstab ändern.
class Seitenansicht::Inhalt final : public Visual {
  VELMOR_TYP()
 public:
  explicit Inhalt(std::shared_ptr<graphics::DrawingList> zeichnung) : zeichnung_(std::move(zeichnung)) {}

  void Setze(double breite, double hoehe, double massstab) {
    // The stored scale starts at 0, which the property's validation rejects, so the first arrange
    // records the drawing. Later only a changed scale does so here; a new size goes through
    // SetzeLage alone.
    if (!(massstab == massstab_)) {
      massstab_ = massstab;
      InvalidateVisual();
    }
    SetzeLage(0, 0, breite, hoehe);
  }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override {
    if (!zeichnung_)
      return;
    // The list stays in page points and is scaled on playback: at 4/3, a page 595 points wide
    // covers about 793 units.
    kontext.PushTransform(graphics::Matrix{massstab_, 0, 0, massstab_, 0, 0});
    kontext.DrawDrawing(zeichnung_);
    kontext.Pop();
  }

 private:
  std::shared_ptr<graphics::DrawingList> zeichnung_;
  double massstab_ = 0;
};

class Seitenansicht::Blatt final : public Visual {
  VELMOR_TYP()
 public:
  explicit Blatt(std::shared_ptr<graphics::DrawingList> zeichnung)
      : inhalt_(ui::Neu<Inhalt>(std::move(zeichnung))) {}

  void NachDemBau() {
    // The clip belongs to the content and not to the sheet, because the sheet's shadow reaches 2
    // units past its own bounds and would be cut off.
    inhalt_->SetClipToBounds(true);
    AddVisualChild(inhalt_);
  }

  void Setze(const graphics::Rect& lage, double massstab) {
    SetzeLage(lage.X, lage.Y, lage.Width, lage.Height);
    inhalt_->Setze(lage.Width, lage.Height, massstab);
  }

 protected:
  void OnRender(graphics::DrawingContext& kontext) override {
    const double w = Lage().Width, h = Lage().Height;
    // The order matters: the white page covers the shadow except for a strip of 2 units at the
    // right and bottom edges.
    kontext.DrawRectangle(Schattenpinsel(), nullptr,
                          graphics::Rect{kSchattenVersatz, kSchattenVersatz, w, h});
    kontext.DrawRectangle(Blattpinsel(), nullptr, graphics::Rect{0, 0, w, h});
  }

 private:
  Ref<Inhalt> inhalt_;
};

const Typ& Seitenansicht::Inhalt::KlassenTyp() {
  static const Typ t("Seiteninhalt", &Visual::KlassenTyp());
  return t;
}

const Typ& Seitenansicht::Blatt::KlassenTyp() {
  static const Typ t("Seitenblatt", &Visual::KlassenTyp());
  return t;
}

const Typ& Seitenansicht::KlassenTyp() {
  static const Typ t("Seitenansicht", &FrameworkElement::KlassenTyp(), &Seitenansicht::Einrichten);
  return t;
}

void Seitenansicht::Einrichten() {
  using S = Seitenansicht;
  DokumentProperty = VelmorProperty<>::Register<S, LayoutDocumentRef>(
      "Dokument", PropertyMetadata<LayoutDocumentRef>{
                      .Changed = [](VelmorObject& o, const LayoutDocumentRef&, const LayoutDocumentRef& neu) {
                        Ansicht(o).Setze(neu);
                      }});
  // Setting the scenes directly paints them too, without any document; a document merely fills
  // this property.
  SzenenProperty = VelmorProperty<>::Register<S, SzenenRef>(
      "Szenen", PropertyMetadata<SzenenRef>{.Changed = [](VelmorObject& o, const SzenenRef&,
                                                          const SzenenRef&) { Ansicht(o).Neu(); }});
  // The finite check keeps out NaN and infinity, which would spoil every sum of page positions.
  // The handler asks for layout only, so the pages are not painted again.
  MassstabProperty = VelmorProperty<>::Register<S, double>(
      "Massstab",
      PropertyMetadata<double>{
          .DefaultValue = kStandardMassstab,
          .Changed = [](VelmorObject& o, const double&, const double&) { Ansicht(o).NeuMessen(); },
          .Validate = [](const double& w) { return std::isfinite(w) && w > 0 && w <= kMaxMassstab; }});
  SeitenabstandProperty = VelmorProperty<>::Register<S, double>(
      "Seitenabstand",
      PropertyMetadata<double>{
          .DefaultValue = kStandardAbstand,
          .Changed = [](VelmorObject& o, const double&, const double&) { Ansicht(o).NeuMessen(); },
          .Validate = [](const double& w) { return std::isfinite(w) && w >= 0; }});
}

Seitenansicht::Seitenansicht() {
  AutomationDaten().SetRolle(AutomationRolle::Bild);
}

// The three caught errors count as a document without pages and empty the view. Any other
// exception leaves before SetValue, so the previous scenes stay.
void Seitenansicht::Setze(const LayoutDocumentRef& dokument) {
  SzenenRef szenen;
  if (dokument) {
    try {
      szenen = dokument->Seitenszenen();
    } catch (const base::UngueltigeOperationFehler&) {
      szenen = nullptr;
    } catch (const base::NichtUnterstuetztFehler&) {
      szenen = nullptr;
    } catch (const base::ArgumentFehler&) {
      szenen = nullptr;
    }
  }
  SetValue(SzenenProperty, szenen);
}

void Seitenansicht::Neu() {
  // Painting goes into a local list, so the members change only once every scene has succeeded or
  // the attempt has failed.
  std::vector<documents::GezeichneteSeite> neu;
  if (const SzenenRef szenen = Szenen()) {
    neu.reserve(szenen->size());
    try {
      for (const auto& szene : *szenen)
        neu.push_back(documents::SeitenZeichner::Zeichne(szene.get()));
    } catch (...) {
      // Halb gemalte Listen zeigen nichts; die alten Seiten gehörten zu einer anderen Liste.
      SetzeSeiten({});
      throw;
    }
  }
  SetzeSeiten(std::move(neu));
}

void Seitenansicht::SetzeSeiten(std::vector<documents::GezeichneteSeite> seiten) {
  // The old sheets must leave the visual tree before their references are dropped. The new ones
  // get their place only in the next arrange, hence the layout request at the end.
  for (const Ref<Blatt>& b : blaetter_)
    RemoveVisualChild(b);
  blaetter_.clear();
  seiten_ = std::move(seiten);
  blaetter_.reserve(seiten_.size());
  for (const auto& seite : seiten_) {
    blaetter_.push_back(ui::Neu<Blatt>(seite.Zeichnung));
    AddVisualChild(blaetter_.back());
  }
  NeuMessen();
}

void Seitenansicht::NeuMessen() {
  InvalidateMeasure();
  InvalidateArrange();
  InvalidateVisual();
}

double Seitenansicht::Breiteste() const {
  double breiteste = 0;
  for (const auto& s : seiten_)
    breiteste = std::max(breiteste, s.Breite);
  return breiteste;
}

std::optional<graphics::Rect> Seitenansicht::Seitenlage(std::int32_t index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= seiten_.size())
    return std::nullopt;
  const double s = Massstab(), g = Seitenabstand();
  double oben = g;
  // With a spacing of 16 and a scale of 4/3, page 0 starts at 16; if it is 841.89 points high,
  // page 1 starts at 16 + 1122.52 + 16 = 1154.52.
  for (std::int32_t i = 0; i < index; ++i)
    oben += seiten_[static_cast<std::size_t>(i)].Hoehe * s + g;
  const auto& seite = seiten_[static_cast<std::size_t>(index)];
  // Narrower pages are centred in the column of the widest: at scale 1 and spacing 16, a page of
  // 595 beside one of 842 starts at 16 + 123.5 = 139.5.
  const double links = g + (Breiteste() * s - seite.Breite * s) * 0.5;
  return graphics::Rect{links, oben, seite.Breite * s, seite.Hoehe * s};
}

// The offered size is ignored, since the pages are not fitted to it. n pages need n + 1 gaps, the
// same sum as in Seitenlage; without pages the size is zero and not a lone gap.
graphics::Size Seitenansicht::MeasureOverride(double, double) {
  if (seiten_.empty())
    return {0, 0};
  const double s = Massstab(), g = Seitenabstand();
  double hoehe = g;
  for (const auto& seite : seiten_)
    hoehe += seite.Hoehe * s + g;
  return {Breiteste() * s + 2 * g, hoehe};
}

graphics::Size Seitenansicht::ArrangeOverride(double breite, double hoehe) {
  const double s = Massstab();
  // Dereferencing the optional is valid because there is exactly one sheet per page, so the index
  // stays in range.
  for (std::size_t i = 0; i < blaetter_.size(); ++i)
    blaetter_[i]->Setze(*Seitenlage(static_cast<std::int32_t>(i)), s);
  return {breite, hoehe};
}

}  // namespace velmor::ui
