/*
 * Shows either a plain string or a tree of inlines as one text layout. Setze picks the mode on
 * each call: with at least one inline the inlines win, otherwise the Text property is used. Each
 * mode compares its inputs with those of the kept layout and formats only on a difference, so
 * measuring and arranging can both call it cheaply. Inline mode first collects text and runs,
 * resolves a font and size for each run, and stores a content version that InlinesGeaendert
 * raises. Colours and decorations are no part of the layout and are looked up at each drawing.
 */
#include "ui/controls/text/TextBlock.h"

#include <algorithm>
#include <cmath>

#include "base/Utf.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/text/Kuerzung.h"

namespace velmor::ui {

namespace {
// Two NaN widths count as equal, which plain comparison would deny; the kept layout would then
// never be reused for them.
bool GleicheBreite(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

const Typ& TextBlock::KlassenTyp() {
  static const Typ t("TextBlock", &FrameworkElement::KlassenTyp(), &TextBlock::Einrichten);
  return t;
}

void TextBlock::Einrichten() {
  TextElement::Bereite();
  Inline::KlassenTyp().StelleInitialisiert();
  Hyperlink::KlassenTyp().StelleInitialisiert();
  Verweisflaeche::KlassenTyp().StelleInitialisiert();
  TextProperty = VelmorProperty<>::Register<TextBlock, std::string>(
      "Text", PropertyMetadata<std::string>{
                  .Changed = [](VelmorObject& o, const std::string&, const std::string& neu) {
                    auto& block = static_cast<TextBlock&>(o);
                    // The accessible name is the full text, even when a shortened one is shown.
                    // SetzeInlines sets the name for inline content.
                    block.AutomationDaten().SetName(neu);
                    block.InvalidateMeasure();
                    block.InvalidateVisual();
                    block.InhaltGeaendert();
                  }});
  // Asking for a new measure is enough here: if the layout really changes, Setze itself asks for
  // the redraw.
  TextWrappingProperty = VelmorProperty<>::Register<TextBlock, ui::TextWrapping>(
      "TextWrapping",
      PropertyMetadata<ui::TextWrapping>{
          .Changed = [](VelmorObject& o, const ui::TextWrapping&,
                        const ui::TextWrapping&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
          .Validate = [](const ui::TextWrapping& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  TextTrimmingProperty = VelmorProperty<>::Register<TextBlock, ui::TextTrimming>(
      "TextTrimming",
      PropertyMetadata<ui::TextTrimming>{
          .Changed = [](VelmorObject& o, const ui::TextTrimming&,
                        const ui::TextTrimming&) { static_cast<UIElement&>(o).InvalidateMeasure(); },
          .Validate = [](const ui::TextTrimming& w) { return static_cast<std::uint8_t>(w) <= 1; }});
  // Alignment only asks for a new arrange, since measuring reports the text's extent and the final
  // width to align in is known only when arranging.
  TextAlignmentProperty = VelmorProperty<>::Register<TextBlock, text::TextAusrichtung>(
      "TextAlignment",
      PropertyMetadata<text::TextAusrichtung>{
          .DefaultValue = text::TextAusrichtung::Anfang,
          .Changed = [](VelmorObject& o, const text::TextAusrichtung&,
                        const text::TextAusrichtung&) { static_cast<UIElement&>(o).InvalidateArrange(); },
          .Validate =
              [](const text::TextAusrichtung& w) {
                // The signed cast lets the test refuse values below 0 as well as those above 5.
                return static_cast<int>(w) >= 0 && static_cast<int>(w) <= 5;
              }});
}

TextBlock::TextBlock() : inlines_(*this) {
  // Die Wahl zeigt in diesen Speicher: er wächst nie über seine Reserve.
  gemerkt_.reserve(kMaxGemerkt);
  AutomationDaten().SetRolle(AutomationRolle::Text);
}

bool TextBlock::RechtsNachLinks() const {
  return FlowDirection() == ui::FlowDirection::RightToLeft;
}

bool TextBlock::LinksGebunden(text::TextAusrichtung a) const {
  return a == text::TextAusrichtung::Links || (a == text::TextAusrichtung::Anfang && !RechtsNachLinks());
}

// The remembered inputs may stay as they are: both modes reuse nothing without a layout, so the
// next call formats in any case.
void TextBlock::LeereLayout() {
  layout_.reset();
  angezeigt_.clear();
}

void TextBlock::InlinesGeaendert() {
  // SetzeInlines compares this number with the one of its last build; without the step it would go
  // on showing the old content.
  ++version_;
  verweisUeberlaufGemeldet_ = false;
  InvalidateMeasure();
  InvalidateVisual();
  InhaltGeaendert();
}

void TextBlock::VerweisGeaendert(const Inline& verweis) {
  // The version stays the same, so the text is repainted with its kept layout and not formatted
  // again.
  VerweisflaechenAuffrischen(verweis);
  InvalidateVisual();
}

void TextBlock::SchreibrichtungGeaendert() {
  InvalidateMeasure();
  InvalidateVisual();
}

// Returns a pointer to the layout member, or null if no font could be resolved. It is not a
// snapshot: a later call changes what it points to.
const std::shared_ptr<text::TextLayout>* TextBlock::Setze(double breite) {
  if (inlines_.Count() > 0)
    return SetzeInlines(breite);
  if (inlineModus_) {
    // Zurück zum einfachen Modus: die Läufe und das Layout der Inlines gelten nicht mehr.
    inlineModus_ = false;
    laeufe_.clear();
    LeereLayout();
    // Marks that no inline version is built, so returning inlines start with a full build.
    gebaut_ = -1;
  }
  return SetzeEinfach(breite);
}

const std::shared_ptr<text::TextLayout>* TextBlock::SetzeEinfach(double breite) {
  std::shared_ptr<text::Schrift> schrift = TextElement::LoeseSchrift(this);
  if (!schrift) {
    LeereLayout();
    return nullptr;
  }
  const double groesse = TextElement::WirksameGroesse(this);
  const std::string text = Text();
  const text::TextAusrichtung ausrichtung = TextAlignment();
  const ui::TextWrapping umbruch = TextWrapping();
  const ui::TextTrimming kuerzung = TextTrimming();
  const bool rtl = RechtsNachLinks();
  // Everything that shapes the plain layout is compared here. A new input that affects formatting
  // must be added both to this test and to the assignments at the end.
  if (layout_ && text == quelle_ && schrift == schrift_ && groesse == groesse_ &&
      GleicheBreite(breite, breite_) && ausrichtung == ausrichtung_ && umbruch == umbruch_ &&
      kuerzung == kuerzung_ && rtl == rtl_) {
    ++treffer_;
    return &layout_;
  }
  formatierer_.Bibliothek = TextElement::WirksameBibliothek(this);
  formatierer_.RechtsNachLinks = rtl;
  // The UTF-16 copy depends on the text alone, so a new width or font reuses it.
  if (text != quelle_ || !layout_)
    quelle16_ = base::Utf8ZuUtf16(text);
  const bool wrap = umbruch == ui::TextWrapping::Wrap;
  // Unwrapped text is first set without a limit to learn its natural width; the comparison below
  // then decides whether it fits.
  auto layout = formatierer_.Formatiere(quelle16_, schrift, ausrichtung, groesse, wrap ? breite : INFINITY);
  ++satzlaeufe_;
  const bool links = LinksGebunden(ausrichtung);
  angezeigt_ = quelle16_;
  if (!wrap) {
    const bool zuBreit = std::isfinite(breite) && breite < layout->Breite();
    if (zuBreit && kuerzung == ui::TextTrimming::CharacterEllipsis) {
      Kuerzung k = Kuerzung::Fuer(formatierer_, quelle16_, schrift, groesse, breite);
      satzlaeufe_ += k.Layouts;
      angezeigt_ = std::move(k.Text);
      // For left-bound text the layout that came with the shortening can be used directly. Other
      // alignments set the shortened text once more at the given width, so that there is room to
      // align in.
      if (links) {
        layout = std::move(k.Layout);
      } else {
        layout = formatierer_.Formatiere(angezeigt_, schrift, ausrichtung, groesse, breite);
        ++satzlaeufe_;
      }
    } else if (!zuBreit && !links && std::isfinite(breite)) {
      layout = formatierer_.Formatiere(quelle16_, schrift, ausrichtung, groesse, breite);
      ++satzlaeufe_;
    }
  }
  layout_ = std::move(layout);
  quelle_ = text;
  schrift_ = std::move(schrift);
  groesse_ = groesse;
  breite_ = breite;
  ausrichtung_ = ausrichtung;
  umbruch_ = umbruch;
  kuerzung_ = kuerzung;
  rtl_ = rtl;
  InvalidateVisual();
  return &layout_;
}

// Zeigt auf die gemerkte Schrift, ohne sie je Lauf neu zu zählen; nur ohne Platz im Speicher hält
// die Wahl sie selbst.
struct TextBlock::Wahl {
  // Schrift may point at this very member, so a copy of the struct would still point into the
  // original.
  std::shared_ptr<text::Schrift> Eigene;
  const std::shared_ptr<text::Schrift>* Schrift = nullptr;
  double Groesse = 0;
};

namespace {
// Der erste lokale Wert entlang der Kette.
template <class T>
bool Lokal(const Inline* const* kette, std::int32_t n, const VelmorProperty<T>* eigenschaft, T& wert) {
  // The chain runs from the run outwards, so the nearest value wins: a bold run inside a light
  // element stays bold. Without a hit the output may keep its earlier content.
  for (std::int32_t k = 0; k < n; ++k)
    if (kette[k]->TryReadLocalValue(eigenschaft, wert))
      return true;
  return false;
}
}  // namespace

// Die lokalen Werte entlang der Kette eines Laufs, mit einem Gang über die Kette; was nicht lokal
// gesetzt ist, kommt später vom Block (wie TextBlock::Wert).
void TextBlock::LiesMuster(const Inline* quelle, Muster& m) {
  const Inline* kette[kMaxKette];
  std::int32_t n = 0;
  // Raw parent pointers avoid reference counting for each run. The walk ends at the first parent
  // that is not an inline, or after kMaxKette steps.
  for (const Inline* i = quelle; i && n < kMaxKette;) {
    kette[n++] = i;
    const VelmorObject* eltern = i->ElternRoh();
    i = eltern && eltern->TypVon().IstEin(Inline::KlassenTyp()) ? static_cast<const Inline*>(eltern)
                                                                : nullptr;
  }
  Schriftwerte& w = m.Werte;
  m.Lokal = 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontFamilyProperty, w.Familie) ? kFamilie : 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontVariationsProperty, w.Variationen) ? kVariationen : 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontWeightProperty, w.Gewicht) ? kGewicht : 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontStretchProperty, w.Breite) ? kBreite : 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontStyleProperty, w.Stil) ? kStil : 0;
  m.Lokal |= Lokal(kette, n, TextElement::FontSizeProperty, w.Groesse) ? kGroesse : 0;
  // The pattern is reused from run to run, and GleichLokal compares both strings without looking
  // at their bits. A leftover family would make two equal patterns look different.
  if (!(m.Lokal & kFamilie))
    w.Familie.clear();
  if (!(m.Lokal & kVariationen))
    w.Variationen.clear();
}

bool TextBlock::Muster::GleichLokal(const Muster& o) const noexcept {
  const Schriftwerte &a = Werte, &b = o.Werte;
  // The bit sets must match first. A number counts only if its bit is set, because otherwise it
  // may be a leftover from an earlier run.
  return Lokal == o.Lokal && (!(Lokal & kGewicht) || a.Gewicht == b.Gewicht) &&
         (!(Lokal & kBreite) || a.Breite == b.Breite) && (!(Lokal & kStil) || a.Stil == b.Stil) &&
         (!(Lokal & kGroesse) || Wertart<double>::Gleich(a.Groesse, b.Groesse)) && a.Familie == b.Familie &&
         a.Variationen == b.Variationen;
}

// Schrift und Grösse eines Musters mit den Werten des Blocks, einmal je Durchgang gelesen.
// Dieselben Werte lösen im selben Durchgang zur selben Schrift: Läufe und Muster mit gleichen
// Werten fragen so weder die Bibliothek noch die Ressourcen erneut.
void TextBlock::Loese(const Muster& m, Wahl& wahl) {
  // SetzeInlines clears this flag at the start of each pass, so the block's own values are read at
  // most once per pass, and only if a run needs them.
  if (!blockwerteGelesen_) {
    blockwerte_.Familie = GetValue(TextElement::FontFamilyProperty);
    blockwerte_.Variationen = GetValue(TextElement::FontVariationsProperty);
    blockwerte_.Gewicht = GetValue(TextElement::FontWeightProperty);
    blockwerte_.Breite = GetValue(TextElement::FontStretchProperty);
    blockwerte_.Stil = GetValue(TextElement::FontStyleProperty);
    blockwerte_.Groesse = GetValue(TextElement::FontSizeProperty);
    blockwerteGelesen_ = true;
  }
  const Schriftwerte& w = m.Werte;
  const std::string& familie = (m.Lokal & kFamilie) ? w.Familie : blockwerte_.Familie;
  const std::string& variationen = (m.Lokal & kVariationen) ? w.Variationen : blockwerte_.Variationen;
  const std::int32_t gewicht = (m.Lokal & kGewicht) ? w.Gewicht : blockwerte_.Gewicht;
  const std::int32_t breite = (m.Lokal & kBreite) ? w.Breite : blockwerte_.Breite;
  const ui::FontStyle stil = (m.Lokal & kStil) ? w.Stil : blockwerte_.Stil;
  const double groesse = (m.Lokal & kGroesse) ? w.Groesse : blockwerte_.Groesse;
  wahl.Schrift = nullptr;
  // The size is no part of the search: runs of size 12 and 20 with otherwise equal values share
  // one entry.
  for (const Gemerkt& g : gemerkt_)
    if (g.Werte.Gewicht == gewicht && g.Werte.Breite == breite && g.Werte.Stil == stil &&
        g.Werte.Familie == familie && g.Werte.Variationen == variationen) {
      wahl.Schrift = &g.Schrift;
      break;
    }
  if (!wahl.Schrift) {
    auto schrift = TextElement::LoeseSchrift(this, familie, gewicht, stil, breite, variationen);
    // Pointers into this list are handed out, so it may only grow within its reserved room; beyond
    // that the choice holds the font itself.
    if (gemerkt_.size() < kMaxGemerkt) {
      gemerkt_.push_back({{familie, variationen, gewicht, breite, stil, NAN}, std::move(schrift)});
      wahl.Schrift = &gemerkt_.back().Schrift;
    } else {
      wahl.Eigene = std::move(schrift);
      wahl.Schrift = &wahl.Eigene;
    }
  }
  // NaN means that no size was given. The effective size of the block is then worked out once and
  // kept in blockgroesse_, where NaN stands for not yet known.
  if (std::isnan(groesse)) {
    if (std::isnan(blockgroesse_))
      blockgroesse_ = TextElement::WirksameGroesse(this, NAN);
    wahl.Groesse = blockgroesse_;
  } else {
    wahl.Groesse = TextElement::WirksameGroesse(this, groesse);
  }
}

// Die Schriftprüfung. Jede Schreibung einer setzenden Texteigenschaft an einem Inline erhöht die
// Inhaltsversion (TextElement meldet auch Schreibungen, die den wirksamen Wert nicht ändern); bei
// gleicher Version sind die lokalen Werte jedes Laufs also die vom Bau. Läufe mit gleichen lokalen
// Werten lösen dann zur selben Schrift und Grösse, und es genügt, jedes Muster einmal gegen den
// heutigen Block, seine Ressourcen und seine Bibliothek zu lösen. Gab es beim Bau zu viele Muster,
// wird jeder Lauf geprüft.
bool TextBlock::SchriftenGleich(const BibliothekRef& bibliothek) {
  // Another library forces a new build without asking whether the fonts would come out the same.
  if (bibliothek != bibliothek_)
    return false;
  Wahl wahl;
  if (laeufe_.empty()) {
    // Content without runs is built with exactly one section, which carries the block's own font
    // and size.
    if (abschnitte_.size() != 1)
      return false;
    return TextElement::LoeseSchrift(this) == abschnitte_[0].Schrift &&
           TextElement::WirksameGroesse(this) == abschnitte_[0].Groesse;
  }
  // Otherwise run i belongs to section i, which the full check further down relies on.
  if (abschnitte_.size() != laeufe_.size())
    return false;
  if (!musterVoll_) {
    for (const Muster& m : muster_) {
      Loese(m, wahl);
      if (*wahl.Schrift != m.Schrift || wahl.Groesse != m.WirksameGroesse)
        return false;
    }
    return true;
  }
  for (std::size_t i = 0; i < laeufe_.size(); ++i) {
    LiesMuster(laeufe_[i].Quelle.get(), probe_);
    Loese(probe_, wahl);
    if (*wahl.Schrift != abschnitte_[i].Schrift || wahl.Groesse != abschnitte_[i].Groesse)
      return false;
  }
  return true;
}

const std::shared_ptr<text::TextLayout>* TextBlock::SetzeInlines(double breite) {
  inlineModus_ = true;
  const text::TextAusrichtung ausrichtung = TextAlignment();
  const ui::TextWrapping umbruch = TextWrapping();
  const bool rtl = RechtsNachLinks();
  const BibliothekRef bibliothek = TextElement::WirksameBibliothek(this);
  // The memory of one pass is cleared before the check, not before the build. What SchriftenGleich
  // resolves can thus be reused by the build right after it, while nothing from an earlier pass
  // survives.
  gemerkt_.clear();
  blockgroesse_ = NAN;
  blockwerteGelesen_ = false;
  // The cheap comparisons come first; SchriftenGleich resolves fonts and runs only if all the
  // others hold. TextTrimming is missing here because inline content is not shortened.
  if (layout_ && gebaut_ == version_ && GleicheBreite(breite, breite_) && ausrichtung == ausrichtung_ &&
      umbruch == umbruch_ && rtl == rtl_ && SchriftenGleich(bibliothek)) {
    ++treffer_;
    return &layout_;
  }
  laeufe_.clear();
  sammlung_.clear();
  std::int32_t zaehler = 0;
  inlines_.Sammle(sammlung_, laeufe_, zaehler);
  // At least one section, so that an empty text still has a font and size to be set with.
  abschnitte_.resize(std::max<std::size_t>(laeufe_.size(), 1));
  if (laeufe_.empty()) {
    auto schrift = TextElement::LoeseSchrift(this);
    if (!schrift) {
      LeereLayout();
      gebaut_ = -1;
      return nullptr;
    }
    abschnitte_[0] = text::TextAbschnitt{0, std::move(schrift), TextElement::WirksameGroesse(this), 0};
  } else {
    Wahl wahl;
    muster_.clear();
    musterVoll_ = false;
    for (std::size_t i = 0; i < laeufe_.size(); ++i) {
      LiesMuster(laeufe_[i].Quelle.get(), probe_);
      Loese(probe_, wahl);
      // A single run without a font leaves the whole block without a layout, and the caller gets
      // null.
      if (!*wahl.Schrift) {
        LeereLayout();
        gebaut_ = -1;
        return nullptr;
      }
      // Stores each distinct set of local values once: ten runs alternating between bold and plain
      // leave two patterns, and the next check resolves two fonts instead of ten.
      if (!musterVoll_) {
        bool bekannt = false;
        for (const Muster& m : muster_)
          if (m.GleichLokal(probe_)) {
            bekannt = true;
            break;
          }
        if (!bekannt) {
          if (muster_.size() < kMaxMuster) {
            muster_.push_back(probe_);
            muster_.back().Schrift = *wahl.Schrift;
            muster_.back().WirksameGroesse = wahl.Groesse;
          } else {
            // A partial list would let changes in the unlisted runs go unnoticed, so it is dropped
            // and SchriftenGleich checks every run instead.
            musterVoll_ = true;
            muster_.clear();
          }
        }
      }
      auto& a = abschnitte_[i];
      a.Laenge = laeufe_[i].Laenge;
      a.Schrift = *wahl.Schrift;
      a.Groesse = wahl.Groesse;
      // The number is the index of the run, the same order in which OnRender fills brushes and
      // decorations.
      a.Kennung = static_cast<int>(i);
    }
  }
  formatierer_.Bibliothek = bibliothek;
  formatierer_.RechtsNachLinks = rtl;
  const bool wrap = umbruch == ui::TextWrapping::Wrap;
  auto layout = formatierer_.Formatiere(sammlung_, abschnitte_, ausrichtung, wrap ? breite : INFINITY);
  ++satzlaeufe_;
  // As in plain mode, a second setting for alignment happens only when the text fits the width.
  if (!wrap && !LinksGebunden(ausrichtung) && std::isfinite(breite) && breite >= layout->Breite()) {
    layout = formatierer_.Formatiere(sammlung_, abschnitte_, ausrichtung, breite);
    ++satzlaeufe_;
  }
  layout_ = std::move(layout);
  angezeigt_ = sammlung_;
  gebaut_ = version_;
  breite_ = breite;
  ausrichtung_ = ausrichtung;
  umbruch_ = umbruch;
  rtl_ = rtl;
  bibliothek_ = bibliothek;
  // These two belong to the plain mode's comparison and no longer describe the layout now kept.
  quelle_.clear();
  schrift_.reset();
  AutomationDaten().SetName(base::Utf16ZuUtf8(sammlung_));
  InvalidateVisual();
  return &layout_;
}

std::string TextBlock::Inhalt() {
  if (inlines_.Count() > 0) {
    // The shown text is used only while it belongs to the current version. Otherwise the inlines
    // are collected into local variables, which leaves the runs of the kept layout untouched.
    if (layout_ && inlineModus_ && gebaut_ == version_)
      return base::Utf16ZuUtf8(angezeigt_);
    std::u16string text;
    std::vector<Laufeintrag> laeufe;
    std::int32_t zaehler = 0;
    inlines_.Sammle(text, laeufe, zaehler);
    return base::Utf16ZuUtf8(text);
  }
  std::string text = Text();
  // With a current layout this is the text as shown, so a shortened block returns its shortened
  // text; without one it is the full property value.
  if (layout_ && !inlineModus_ && text == quelle_)
    return base::Utf16ZuUtf8(angezeigt_);
  return text;
}

graphics::Size TextBlock::MeasureOverride(double breite, double) {
  const bool nachBreite =
      TextWrapping() == ui::TextWrapping::Wrap || TextTrimming() != ui::TextTrimming::None;
  const auto* layout = Setze(nachBreite ? breite : INFINITY);
  if (!layout)
    return {0, 0};
  // Never reports more than was offered: text 120 wide in a width of 80 reports 80.
  return {std::min((*layout)->Breite(), breite), (*layout)->Hoehe()};
}

graphics::Size TextBlock::ArrangeOverride(double breite, double hoehe) {
  // Unlike measuring, this also passes the real width when the text is not left-bound, since that
  // alignment needs it. In the remaining case both passes use an endless width and share the
  // layout.
  const bool nachBreite = TextWrapping() == ui::TextWrapping::Wrap ||
                          TextTrimming() != ui::TextTrimming::None || !LinksGebunden(TextAlignment());
  Setze(nachBreite ? breite : INFINITY);
  AktualisiereVerweise(breite, hoehe);
  return {breite, hoehe};
}

PinselRef TextBlock::Laufpinsel(const Inline* quelle, const PinselRef& blockpinsel) {
  const Inline* i = quelle;
  Ref<VelmorObject> halter;
  PinselRef pinsel;
  for (std::int32_t n = 0; i && n < kMaxKette; ++n) {
    // The nearest element decides, and at each level a local foreground comes before the link
    // colour. A local but empty brush ends the search too and gives the block's brush.
    if (i->TryReadLocalValue(TextElement::ForegroundProperty, pinsel))
      return pinsel ? pinsel : blockpinsel;
    if (Verweisfarbe(*i, pinsel))
      return pinsel;
    // The reference keeps the parent alive while i points into it.
    halter = i->Eltern();
    i = halter && halter->TypVon().IstEin(Inline::KlassenTyp()) ? static_cast<const Inline*>(halter.get())
                                                                : nullptr;
  }
  return blockpinsel;
}

std::uint8_t TextBlock::Verzierungen(const Inline* quelle) {
  std::uint8_t art = 0;
  const Inline* i = quelle;
  Ref<VelmorObject> halter;
  for (std::int32_t n = 0; i && n < kMaxKette; ++n) {
    // Decorations add up along the chain, unlike colours, where the nearest wins: a run with bit 1
    // inside an element with bit 2 gets 3.
    art |= static_cast<std::uint8_t>(i->TextDecorations());
    halter = i->Eltern();
    i = halter && halter->TypVon().IstEin(Inline::KlassenTyp()) ? static_cast<const Inline*>(halter.get())
                                                                : nullptr;
  }
  return art;
}

void TextBlock::OnRender(graphics::DrawingContext& kontext) {
  if (!layout_)
    return;
  const PinselRef blockpinsel = TextElement::WirksamerVordergrund(this);
  if (!inlineModus_) {
    text::TextZeichner::DrawTextLayout(&kontext, blockpinsel, layout_.get(), 0, 0);
    return;
  }
  // The list only grows, to save allocations, so it can be longer than the runs; the span passed
  // on below is therefore cut to the exact count.
  if (pinsel_.size() < laeufe_.size())
    pinsel_.resize(laeufe_.size());
  verzierungen_.assign(laeufe_.size(), 0);
  bool verziert = false;
  for (std::size_t i = 0; i < laeufe_.size(); ++i) {
    pinsel_[i] = Laufpinsel(laeufe_[i].Quelle.get(), blockpinsel);
    verzierungen_[i] = Verzierungen(laeufe_[i].Quelle.get());
    verziert = verziert || verzierungen_[i] != 0;
  }
  // Without runs there is still the one section from the build, and it needs a brush as well.
  if (laeufe_.empty()) {
    if (pinsel_.empty())
      pinsel_.resize(1);
    pinsel_[0] = blockpinsel;
  }
  const std::size_t anzahl = std::max<std::size_t>(laeufe_.size(), 1);
  text::TextZeichner::DrawTextLayout(
      &kontext, std::span<const PinselRef>(pinsel_.data(), anzahl), layout_.get(), 0, 0,
      verziert ? std::span<const std::uint8_t>(verzierungen_) : std::span<const std::uint8_t>());
  // Comes after the text, so whatever it draws lies on top.
  ZeichneVerweise(kontext);
}

}  // namespace velmor::ui
