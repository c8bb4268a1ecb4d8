/*
 * Prepares, shortens and draws a single line of text, either on a fast path that places glyphs by
 * their advances or through the formatter. SetzeText stores the characters and raises
 * textVersion_. Measure and arrange call Bereite, which chooses the path and records that version
 * in bereitVersion_; arrange then passes the final width to Kuerze. OnRender draws only while both
 * versions match. schnell_ tells which fields hold the result: glyphen_ and positionen_, or voll_
 * and kurz_.
 */
#include "ui/controls/text/Zelltext.h"

#include <algorithm>
#include <cmath>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "graphics/DrawingContext.h"
#include "ui/controls/text/Kuerzung.h"

namespace velmor::ui {

namespace {
bool IstHoheHaelfte(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool GleicheBreite(double a, double b) noexcept {
  return a == b || (std::isnan(a) && std::isnan(b));
}
// Wächst auf das Doppelte oder das Nötige, höchstens auf die Grenze.
template <class T>
void Wachse(std::vector<T>& feld, std::size_t noetig) {
  // The vectors never shrink and their size is only room; laenge_ says how many entries are valid.
  // Size 10 with 12 needed becomes 20, size 3000 with 3001 needed becomes 4096.
  if (feld.size() >= noetig)
    return;
  feld.resize(std::min<std::size_t>(std::max(feld.size() * 2, noetig), Zelltext::kMaxZeichen));
}
}  // namespace

const Typ& Zelltext::KlassenTyp() {
  static const Typ t("Zelltext", &FrameworkElement::KlassenTyp(), &Zelltext::Einrichten);
  return t;
}

void Zelltext::Einrichten() {
  TextElement::Bereite();
  // Alignment only shifts x in OnRender, so a change needs a redraw but no new measuring.
  TextAlignmentProperty = VelmorProperty<>::Register<Zelltext, text::TextAusrichtung>(
      "TextAlignment",
      PropertyMetadata<text::TextAusrichtung>{
          .DefaultValue = text::TextAusrichtung::Anfang,
          .Changed = [](VelmorObject& o, const text::TextAusrichtung&,
                        const text::TextAusrichtung&) { static_cast<Visual&>(o).InvalidateVisual(); },
          .Validate =
              [](const text::TextAusrichtung& w) {
                return static_cast<int>(w) >= 0 && static_cast<int>(w) <= 4;
              }});
}

Zelltext::Zelltext() = default;

bool Zelltext::Einfach(char16_t c) noexcept {
  // Characters that can be placed one by one. The soft hyphen, combining marks from U+0300 and
  // surrogates fall outside and send the whole text to the formatter.
  return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0x24F && c != 0xAD) || (c >= 0x2010 && c <= 0x2027) ||
         (c >= 0x20A0 && c <= 0x20CF);
}

const std::string& Zelltext::Text() const {
  // The UTF-8 form is built on first request after a change; SetzeText clears the flag.
  if (!textGueltig_) {
    text_ = base::Utf16ZuUtf8(Zeichen());
    textGueltig_ = true;
  }
  return text_;
}

void Zelltext::SetzeText(const char16_t* zeichen, std::int32_t anzahl) {
  PruefeZugriff();
  if (anzahl < 0)
    throw base::ArgumentBereichFehler("anzahl", std::to_string(anzahl));
  if (!zeichen && anzahl > 0)
    throw base::ArgumentNullFehler("zeichen");
  std::int32_t n = 0;
  // While false, the input so far equals the stored text and nothing has been written. n counts
  // stored characters and can lag behind i, since CR LF becomes one space.
  bool verschieden = false;
  for (std::int32_t i = 0; i < anzahl && n < kMaxZeichen; ++i) {
    char16_t c = zeichen[i];
    if (c == u'\r') {
      if (i + 1 < anzahl && zeichen[i + 1] == u'\n')
        ++i;
      c = u' ';
    } else if (c == u'\n' || c == u'\t' || c == 0x2028 || c == 0x2029) {
      c = u' ';
    }
    // Das letzte Zeichen darf keine erste Hälfte sein, deren zweite abgeschnitten würde.
    if (n == kMaxZeichen - 1 && IstHoheHaelfte(c) && i + 1 < anzahl)
      break;
    if (!verschieden) {
      if (n < laenge_ && zeichen_[static_cast<std::size_t>(n)] == c) {
        ++n;
        continue;
      }
      verschieden = true;
      // Runs once per call, at the first difference. The remaining input bounds what can still be
      // stored, and resizing keeps the equal prefix.
      Wachse(zeichen_,
             static_cast<std::size_t>(std::min<std::int64_t>(std::int64_t(n) + (anzahl - i), kMaxZeichen)));
    }
    zeichen_[static_cast<std::size_t>(n++)] = c;
  }
  // A shorter text that is a prefix of the old one shows no difference in the loop, only in its
  // length.
  if (!verschieden && n == laenge_)
    return;
  laenge_ = n;
  ++textVersion_;
  textGueltig_ = false;
  text_.clear();
  MarkiereUndZeichneNeu();
}

void Zelltext::VerwirfSchrift() {
  schrift_.reset();
  voll_.reset();
  kurz_.reset();
  ellipse_.reset();
  ellipsenLaeufe_.clear();
  // Vorbereitet is false from here on, so nothing is drawn until a font is found again.
  bereitVersion_ = -1;
}

void Zelltext::SchreibrichtungGeaendert() {
  // Bereite does not compare the direction, so without this reset it would return early and keep
  // the old path.
  bereitVersion_ = -1;
  InvalidateMeasure();
  InvalidateVisual();
}

bool Zelltext::BereiteSchnell() {
  // A false result may leave the arrays partly filled; they are not read then, because schnell_ is
  // false.
  if (FlowDirection() == ui::FlowDirection::RightToLeft)
    return false;
  const fonts::TrueTypeFont& font = *schrift_->Font();
  const double massstab = groesse_ / font.UnitsPerEm();
  Wachse(glyphen_, static_cast<std::size_t>(laenge_));
  Wachse(positionen_, static_cast<std::size_t>(laenge_));
  double x = 0, ende = 0;
  for (std::int32_t i = 0; i < laenge_; ++i) {
    const char16_t c = zeichen_[static_cast<std::size_t>(i)];
    if (!Einfach(c))
      return false;
    const int glyphe = font.GidForCodepoint(c);
    // Glyph 0 stands for a missing character in TrueType fonts, so such text goes to the
    // formatter.
    if (glyphe <= 0)
      return false;
    glyphen_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(glyphe);
    positionen_[static_cast<std::size_t>(i)] = {x, 0};
    // With 2048 units per em and size 16, an advance of 1024 adds 8.
    x += font.AdvanceWidth(glyphe) * massstab;
    // Trailing spaces count in vorschub_ but not in inhaltBreite_, so they neither widen the
    // element nor cause shortening.
    if (c != u' ')
      ende = x;
  }
  vorschub_ = x;
  inhaltBreite_ = ende;
  return true;
}

bool Zelltext::Bereite() {
  std::shared_ptr<text::Schrift> schrift = TextElement::LoeseSchrift(this);
  const double groesse = TextElement::WirksameGroesse(this);
  BibliothekRef bibliothek = TextElement::WirksameBibliothek(this);
  if (!schrift) {
    VerwirfSchrift();
    return false;
  }
  const bool gleicheSchrift = schrift == schrift_ && groesse == groesse_ && bibliothek == bibliothek_;
  // Arrange usually ends here after measure, as long as text, font, size and library are the same.
  if (gleicheSchrift && bereitVersion_ == textVersion_)
    return true;
  if (!gleicheSchrift) {
    // The ellipsis does not depend on the text and survives text changes; only a new font, size or
    // library discards it.
    ellipse_.reset();
    ellipsenLaeufe_.clear();
  }
  schrift_ = std::move(schrift);
  groesse_ = groesse;
  bibliothek_ = std::move(bibliothek);
  bereitVersion_ = textVersion_;
  // NAN differs from any real width, so the next Kuerze computes again for the new content.
  letzteKuerzung_ = NAN;
  gekuerzt_ = false;
  kurz_.reset();
  const double luecke = schrift_->Zeilenabstand();
  // The gap is split evenly above and below, and the descent is expected to be negative: ascent
  // 0.9, descent -0.2, gap 0.1 and size 20 give a baseline of 19 and a height of 24.
  grundlinie_ = (schrift_->Aufstieg() + luecke / 2) * groesse_;
  zeilenhoehe_ = grundlinie_ + (luecke / 2 - schrift_->Abstieg()) * groesse_;
  schnell_ = BereiteSchnell();
  if (schnell_) {
    voll_.reset();
  } else {
    // The one formatter also serves the ellipsis and the shortened layout, so its settings are
    // written before each use.
    formatierer_.Bibliothek = bibliothek_;
    formatierer_.RechtsNachLinks = FlowDirection() == ui::FlowDirection::RightToLeft;
    voll_ = formatierer_.Formatiere(Zeichen(), schrift_, text::TextAusrichtung::Anfang, groesse_, INFINITY);
    inhaltBreite_ = voll_->Breite();
    zeilenhoehe_ = voll_->Hoehe();
  }
  InvalidateVisual();
  return true;
}

double Zelltext::Ellipsenbreite() {
  if (!schrift_)
    return 0;
  if (!ellipse_) {
    formatierer_.Bibliothek = bibliothek_;
    formatierer_.RechtsNachLinks = FlowDirection() == ui::FlowDirection::RightToLeft;
    ellipse_ = formatierer_.Formatiere(std::u16string_view(u"\u2026"), schrift_,
                                       text::TextAusrichtung::Anfang, groesse_, INFINITY);
    ellipsenLaeufe_.clear();
    if (!ellipse_->Zeilen().empty())
      for (const auto& lauf : ellipse_->Zeilen()[0].Laeufe)
        ellipsenLaeufe_.push_back(
            std::make_shared<graphics::GlyphRun>(static_cast<std::int32_t>(lauf.Glyphen.size())));
  }
  return ellipse_->Breite();
}

void Zelltext::Kuerze(double breite) {
  if (GleicheBreite(breite, letzteKuerzung_))
    return;
  letzteKuerzung_ = breite;
  const bool warGekuerzt = gekuerzt_;
  const std::int32_t warSichtbar = sichtbar_;
  // The negated comparison also treats a NaN width as wide enough.
  if (!(breite < inhaltBreite_)) {
    gekuerzt_ = false;
    sichtbar_ = laenge_;
  } else if (schnell_) {
    const double ellipse = Ellipsenbreite();
    std::int32_t anzahl = 0;
    double schnitt = 0;
    for (std::int32_t i = 1; i <= laenge_; ++i) {
      // No cut directly after whitespace. With characters and ellipsis 10 wide and a width of 45,
      // "ab cde" keeps "ab": the space is skipped, and "ab c" would need 50.
      if (base::IstLeerraum(zeichen_[static_cast<std::size_t>(i - 1)]))
        continue;
      const double x = i < laenge_ ? positionen_[static_cast<std::size_t>(i)].X : vorschub_;
      if (breite < x + ellipse)
        break;
      anzahl = i;
      schnitt = x;
    }
    // If not even one character fits, sichtbar_ is 0 and the ellipsis stands alone.
    gekuerzt_ = true;
    sichtbar_ = anzahl;
    schnittBreite_ = schnitt;
  } else {
    formatierer_.Bibliothek = bibliothek_;
    formatierer_.RechtsNachLinks = FlowDirection() == ui::FlowDirection::RightToLeft;
    Kuerzung k = Kuerzung::Fuer(formatierer_, Zeichen(), schrift_, groesse_, breite);
    kurz_ = std::move(k.Layout);
    schnittBreite_ = kurz_->Breite();
    gekuerzt_ = true;
  }
  // On the formatter path kurz_ may be a new layout although both compared values are unchanged,
  // so it always redraws.
  if (gekuerzt_ != warGekuerzt || sichtbar_ != warSichtbar || !schnell_)
    InvalidateVisual();
}

graphics::Size Zelltext::MeasureOverride(double breite, double) {
  if (!Bereite())
    return {0, 0};
  // Reports the unshortened width up to the limit; shortening waits for arrange, where the final
  // width is known.
  return {std::min(inhaltBreite_, breite), zeilenhoehe_};
}

graphics::Size Zelltext::ArrangeOverride(double breite, double hoehe) {
  if (Bereite())
    Kuerze(breite);
  else
    gekuerzt_ = false;
  return {breite, hoehe};
}

void Zelltext::OnRender(graphics::DrawingContext& kontext) {
  // After SetzeText the glyphs still belong to the old text, and laenge_ may already exceed their
  // arrays.
  if (!Vorbereitet() || !schrift_)
    return;
  const PinselRef pinsel = TextElement::WirksamerVordergrund(this);
  // On the formatter path schnittBreite_ is the width of the whole shortened layout, so the
  // ellipsis is added only on the fast path.
  const double gezeichnet = gekuerzt_ ? schnittBreite_ + (schnell_ ? Ellipsenbreite() : 0) : inhaltBreite_;
  const text::TextLayout* layout = schnell_ ? nullptr : (gekuerzt_ ? kurz_.get() : voll_.get());
  const bool rtl = layout && !layout->Zeilen().empty() && layout->Zeilen()[0].RechtsNachLinks;
  const double w = Lage().Width, h = Lage().Height;
  double x = 0;
  switch (TextAlignment()) {
    case text::TextAusrichtung::Mitte:
      x = (w - gezeichnet) / 2;
      break;
    case text::TextAusrichtung::Rechts:
      x = w - gezeichnet;
      break;
    case text::TextAusrichtung::Anfang:
      x = rtl ? w - gezeichnet : 0;
      break;
    case text::TextAusrichtung::Ende:
      x = rtl ? 0 : w - gezeichnet;
      break;
    default:
      x = 0;
      break;
  }
  // Negative when the line is taller than the element; it then sticks out equally above and below.
  const double y = (h - zeilenhoehe_) / 2;
  if (!schnell_) {
    if (layout)
      text::TextZeichner::DrawTextLayout(&kontext, pinsel, layout, x, y);
    return;
  }
  const std::int32_t sichtbar = gekuerzt_ ? sichtbar_ : laenge_;
  if (sichtbar > 0) {
    if (!lauf_)
      lauf_ = std::make_shared<graphics::GlyphRun>(
          std::max<std::int32_t>(static_cast<std::int32_t>(glyphen_.size()), 1));
    const auto n = static_cast<std::size_t>(sichtbar);
    // Positions are relative to the origin given here, so moving the element needs no new
    // positions.
    lauf_->Setze(schrift_, std::span<const std::uint32_t>(glyphen_.data(), n),
                 std::span<const graphics::Point>(positionen_.data(), n), groesse_, x, y + grundlinie_);
    kontext.DrawGlyphRun(pinsel, lauf_);
  }
  if (gekuerzt_ && ellipse_ && !ellipse_->Zeilen().empty()) {
    const text::TextZeile& zeile = ellipse_->Zeilen()[0];
    for (std::size_t j = 0; j < zeile.Laeufe.size() && j < ellipsenLaeufe_.size(); ++j) {
      const text::GlyphenLauf& l = zeile.Laeufe[j];
      // The ellipsis begins where the kept text ends, at schnittBreite_, and uses the baseline of
      // its own layout.
      ellipsenLaeufe_[j]->Setze(l.Schrift, l.Glyphen, l.Positionen, l.Groesse,
                                x + schnittBreite_ + zeile.X + l.X, y + zeile.Grundlinie);
      kontext.DrawGlyphRun(pinsel, ellipsenLaeufe_[j]);
    }
  }
}

}  // namespace velmor::ui
