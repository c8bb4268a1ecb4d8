/*
 * Measures and lays out the text surface of a CodeEditor, keeps its scroll offset and converts
 * between pixels, rows, lines and columns. Folding makes rows differ from lines, so conversions go
 * through editor_->Verborgen. Masse() supplies the font metrics that the rest builds on, and
 * ArrangeOverride() the visible rows. Typeset lines come from caches keyed by text and colouring.
 * To repaint just a part, code sets teil_, calls InvalidateVisual() and resets teil_;
 * Zeichenbereich() reports that rectangle meanwhile. Teilzeichnen and Blockzeichnen compare the
 * state before and after an edit to find it.
 */
#include "ui/controls/code/CodeAnsicht.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"

namespace velmor::ui {

namespace {
// Counts decimal digits by repeated division: 1234 gives 4, and anything below 10 gives 1. Masse()
// sizes the line number column with it.
std::int32_t Ziffern(std::int32_t n) noexcept {
  std::int32_t z = 1;
  while (n >= 10) {
    n /= 10;
    ++z;
  }
  return z;
}
// Ganzzahlige Reihe eines y; NaN und Unendlich landen ausserhalb jeder Reihe.
std::int64_t ReiheBei(double y, double hoehe) noexcept {
  const double r = std::floor(y / hoehe);
  // Written as a negation so that NaN also ends up here, as every comparison with NaN is false.
  if (!(r >= -1e15))
    return -1;
  // The cap comes before the cast, because converting a double that does not fit into the integer
  // is undefined. With a height of 20, y = 45 gives row 2 and y = −1 gives row −1.
  return static_cast<std::int64_t>(std::min(r, 1e15));
}
}  // namespace

const Typ& CodeAnsicht::KlassenTyp() {
  static const Typ t("CodeAnsicht", &FrameworkElement::KlassenTyp());
  return t;
}

const Typ& CodeAnsicht::CaretStrich::KlassenTyp() {
  static const Typ t("CaretStrich", &FrameworkElement::KlassenTyp());
  return t;
}

void CodeAnsicht::CaretStrich::SetzeAn(bool an) {
  if (an_ == an)
    return;
  an_ = an;
  InvalidateVisual();
}

void CodeAnsicht::CaretStrich::OnRender(graphics::DrawingContext& kontext) {
  // Counts every call, including those that draw nothing because the caret is off or its rectangle
  // is empty.
  ++zeichnungen_;
  if (!an_)
    return;
  const graphics::Rect r = Lage();
  if (r.Width <= 0 || r.Height <= 0)
    return;
  // Arrange has already placed the element, so the rectangle starts at its own origin and takes
  // just the size from Lage().
  kontext.DrawRectangle(TextElement::WirksamerVordergrund(ansicht_->Editor()), nullptr,
                        graphics::Rect{0, 0, r.Width, r.Height});
}

CodeAnsicht::CodeAnsicht(CodeEditor* editor) : editor_(editor) {}

// The caret is a child element of its own, so SetzeAn() invalidates the stroke and not the text.
// Hit testing is off so that a click on the stroke reaches the view beneath.
void CodeAnsicht::NachDemBau() {
  FrameworkElement::NachDemBau();
  strich_ = Neu<CaretStrich>(this);
  strich_->SetIsHitTestVisible(false);
  AddVisualChild(strich_);
}

CodeAnsicht::~CodeAnsicht() = default;

// ---- Masse ----

void CodeAnsicht::BereiteFormatierer() {
  formatierer_.Bibliothek = TextElement::WirksameBibliothek(editor_);
  formatierer_.RechtsNachLinks = false;
}

// The infinite width keeps the text from wrapping; a piece of a line is always laid out on one
// line.
std::shared_ptr<text::TextLayout> CodeAnsicht::Formatiere(std::u16string_view text) {
  ++formatiererrufe_;
  return formatierer_.Formatiere(text, schrift_, text::TextAusrichtung::Anfang, groesse_,
                                 std::numeric_limits<double>::infinity());
}

// Brings the metrics up to date and is called at the start of most operations. The font is
// measured again only if it or its size has changed, while tab width and margin are worked out on
// each call. Without a font the earlier values stay.
void CodeAnsicht::Masse() {
  std::shared_ptr<text::Schrift> schrift = editor_->CodeSchrift();
  if (!schrift)
    return;
  const double groesse = TextElement::WirksameGroesse(editor_);
  if (schrift != schrift_ || groesse != groesse_) {
    // Cached layouts were set in the old font and must go before the new one is taken over.
    LeereSpeicher();
    schrift_ = std::move(schrift);
    groesse_ = groesse;
    ++messungen_;
    BereiteFormatierer();
    const auto m = Formatiere(u"M");
    zeilenhoehe_ = std::ceil(m->Hoehe());
    zeichenbreite_ = m->Breite();
    // The width of a space is the difference between the two texts: if "M M" measures 30 and "MM"
    // 20, it is 10. If the difference is not positive, the width of M stands in.
    const double mit = Formatiere(u"M M")->Breite(), ohne = Formatiere(u"MM")->Breite();
    leerzeichen_ = mit - ohne > 0 ? mit - ohne : zeichenbreite_;
  }
  editor_->Bereiche();
  tabbreite_ = editor_->TabSize() * leerzeichen_;
  // Room for at least two digits: at a character width of 8, five lines give 2 · 8 + 24 = 40 and
  // 120 lines give 48. The text therefore moves sideways when the line count gains a digit, which
  // Sammelbeginn::Schliesse() notices by randbreite_.
  const double nummern = editor_->ShowLineNumbers()
                             ? std::max(Ziffern(editor_->Document()->ZeilenAnzahl()), 2) * zeichenbreite_ + 24
                             : 8;
  randbreite_ = Faltrand() + Markenrand() + nummern;
}

double CodeAnsicht::Markenrand() const {
  return editor_->ShowGlyphMargin() ? kMarkenrand : 0;
}

double CodeAnsicht::Faltrand() const {
  const CodeSpracheRef sprache = editor_->Language();
  // The folding margin exists only for a language that also implements ICodeFaltung.
  return sprache && dynamic_cast<ICodeFaltung*>(sprache.get()) ? kFaltrand : 0;
}

void CodeAnsicht::AllesNeu() {
  LeereSpeicher();
  // Dropping the font forces the next Masse() to measure again even if the editor returns the same
  // font and size. A laengste_ of −1 means unknown and makes LaengsteZeile() search the whole
  // text.
  schrift_.reset();
  laengste_ = -1;
  laengsteIndex_ = -1;
  laengsteAnfang_ = -1;
  InvalidateMeasure();
  InvalidateVisual();
}

void CodeAnsicht::TextGeaendert() {
  laengste_ = -1;
  InvalidateMeasure();
  InvalidateVisual();
}

// Carries the widest line over a change made of several pieces without searching the whole text.
// Pieces give old offsets in ascending order. Returns false if the widest line was touched and no
// new one is at least as wide; the caller then marks it as unknown.
bool CodeAnsicht::LaengsteUeberStuecke(std::span<const CodeStueck> stuecke) {
  const CodeDokument& dokument = *editor_->Document();
  const std::int32_t tab = std::max(editor_->TabSize(), 1);
  const std::int32_t zeilen = dokument.ZeilenAnzahl();
  const std::int32_t alt = laengste_;
  // Die alte längste Zeile im neuen Text, solange kein Stück in sie hineinreicht.
  std::int64_t stelle = laengsteAnfang_;
  bool getroffen = laengsteAnfang_ < 0;
  for (const CodeStueck& s : stuecke) {
    if (s.AltVon < laengsteAnfang_ && laengsteAnfang_ < s.AltBis)
      getroffen = true;
    // Pieces before the line shift its start: at 100, with the old units 10 to 20 replaced by 3
    // new ones, it moves to 100 + 3 − 10 = 93.
    if (s.AltBis <= laengsteAnfang_)
      stelle += s.NeuLaenge - (s.AltBis - s.AltVon);
  }
  std::int32_t neueZeile = -1;
  if (!getroffen && stelle >= 0 && stelle <= dokument.Puffer().Laenge()) {
    neueZeile = dokument.ZeileVon(static_cast<std::int32_t>(stelle));
    // If the shifted offset is no longer the start of a line, the break before it is gone and the
    // line has merged with its predecessor.
    getroffen = dokument.ZeilenAnfang(neueZeile) != stelle;
  }
  // Jede Zeile ohne neue Einheit besteht aus altem Text zwischen zwei alten Umbrüchen, steht also
  // unverändert im alten Text und war höchstens alt breit: nur die Zeilen der Stücke werden gerechnet.
  std::int32_t beste = -1, besteZeile = -1, gerechnet = -1;
  std::int64_t verschiebung = 0;
  const char16_t* text = dokument.Puffer().Text().data();
  const std::int64_t textLaenge = dokument.Puffer().Laenge();
  const std::span<const std::int32_t> tabs = dokument.Tabulatoren();
  auto tabIt = tabs.begin();
  // Die Zeilen der Stücke liegen verstreut im Text: ein paar Stücke voraus wird ihr Text angefordert.
  constexpr std::size_t kVoraus = 8;
  for (std::size_t k = 0; k < stuecke.size(); ++k) {
    const CodeStueck& s = stuecke[k];
    if (k + kVoraus < stuecke.size()) {
      const std::int64_t dort = stuecke[k + kVoraus].AltVon + verschiebung;
      if (dort >= 0 && dort < textLaenge)
        __builtin_prefetch(text + dort);
    }
    // Old offsets become new ones by the shift of all earlier pieces, so the own shift is added
    // only after this line.
    const std::int64_t von = s.AltVon + verschiebung;
    verschiebung += s.NeuLaenge - (s.AltBis - s.AltVon);
    const std::int64_t bis = von + s.NeuLaenge;
    // Pieces ascend, so the search for the line can go on from the last one computed instead of
    // starting at the top.
    const std::int32_t z0 = dokument.ZeileVonAb(static_cast<std::int32_t>(von), std::max(gerechnet, 0));
    const std::int32_t z1 = std::min(dokument.ZeileVonAb(static_cast<std::int32_t>(bis), z0), zeilen - 1);
    // Also catches a piece that begins exactly at the start of the widest line, which the strict
    // comparison above lets through.
    if (neueZeile >= z0 && neueZeile <= z1)
      getroffen = true;
    // Starting after gerechnet keeps a line shared by two pieces from being computed twice.
    for (std::int32_t z = std::max(z0, gerechnet + 1); z <= z1; ++z) {
      const std::int32_t anfang = dokument.ZeilenAnfang(z);
      // Bis zum nächsten Zeilenanfang, samt Umbruch: eine Schranke ohne Blick in den Text.
      const std::int32_t naechste =
          z + 1 < zeilen ? dokument.ZeilenAnfang(z + 1) : static_cast<std::int32_t>(textLaenge);
      // Keine Zeile ist breiter als ihre Länge mal die Tabulatorbreite, eine ohne Tabulator genau so
      // breit wie lang.
      tabIt = std::lower_bound(tabIt, tabs.end(), anfang);
      const bool mitTab = tabIt != tabs.end() && *tabIt < naechste;
      const std::int64_t faktor = mitTab ? tab : 1;
      // With a tab width of 4 and an old maximum of 80, a line of 15 units with a tab reaches at
      // most 60 and drops out unread. Equal to the old maximum is not dropped, because such a line
      // can take the place of a widest line that was touched.
      if (std::int64_t(naechste - anfang) * faktor < alt || std::int64_t(naechste - anfang) * faktor <= beste)
        continue;
      const std::int32_t laenge = dokument.ZeilenEnde(z) - anfang;
      const std::int64_t schranke = std::int64_t(laenge) * faktor;
      if (schranke < alt || schranke <= beste)
        continue;
      const std::int32_t w = mitTab ? dokument.SichtSpalte(z, laenge, tab) : laenge;
      if (w >= alt && w > beste) {
        beste = w;
        besteZeile = z;
      }
    }
    gerechnet = std::max(gerechnet, z1);
  }
  // Untouched lines were at most alt wide, so a changed line that reaches alt is the maximum,
  // whatever became of the old one.
  if (beste >= alt) {
    laengste_ = beste;
    laengsteIndex_ = besteZeile;
    return true;
  }
  // The old widest line is touched and no changed line reaches its width, so an untouched line may
  // now be the widest.
  if (getroffen)
    return false;
  laengsteIndex_ = neueZeile;
  return true;
}

// Updates the widest line and then asks for as small a repaint as possible. Reported pieces go to
// LaengsteUeberStuecke(), a single change is handled here, and an unknown widest line stays
// unknown until the next arrange.
void CodeAnsicht::TextGeaendert(const CodeAenderung& a) {
  if (laengste_ >= 0 && laengsteIndex_ >= 0 && !editor_->Document()->GemeldeteStuecke().empty()) {
    if (!LaengsteUeberStuecke(editor_->Document()->GemeldeteStuecke()))
      laengste_ = -1;
  } else if (laengste_ >= 0 && laengsteIndex_ >= 0) {
    const CodeDokument& dokument = *editor_->Document();
    const std::int32_t zeilen = dokument.ZeilenAnzahl();
    const std::int32_t tab = editor_->TabSize();
    // Die Zeile vor der Änderung kann ihren Umbruch mit ihr teilen, die danach ebenso.
    const std::int32_t erste = std::max(a.ErsteZeile - 1, 0);
    const std::int32_t letzteNeu =
        std::min(zeilen - 1, dokument.ZeileVon(static_cast<std::int32_t>(
                                 std::min<std::int64_t>(std::int64_t(a.Von) + a.NeuLaenge, INT32_MAX))) +
                                 1);
    const std::int32_t letzteAlt = letzteNeu - a.ZeilenDelta;
    if (laengsteIndex_ >= erste && laengsteIndex_ <= letzteAlt) {
      laengste_ = -1;
    } else {
      // Below the change the line is the same and just its number moves; above it nothing changes.
      if (laengsteIndex_ > letzteAlt)
        laengsteIndex_ += a.ZeilenDelta;
      for (std::int32_t z = erste; z <= letzteNeu; ++z) {
        const std::int32_t laenge = dokument.ZeilenEnde(z) - dokument.ZeilenAnfang(z);
        // Keine Zeile ist breiter als ihre Länge mal die Tabulatorbreite.
        if (std::int64_t(laenge) * std::max(tab, 1) <= laengste_)
          continue;
        const std::int32_t w = dokument.SichtSpalte(z, laenge, tab);
        if (w > laengste_) {
          laengste_ = w;
          laengsteIndex_ = z;
        }
      }
    }
  } else {
    laengste_ = -1;
  }
  // LaengsteUeberStuecke() needs the start as an offset in the text before the next change, so it
  // is recorded after each one.
  laengsteAnfang_ = laengste_ >= 0 ? editor_->Document()->ZeilenAnfang(laengsteIndex_) : -1;
  InvalidateMeasure();
  // Bleibt die Zeilenzahl, ändern sich nur die Reihen der geänderten Zeilen: nur sie werden neu
  // gemalt (die Zeichnung wird trotzdem ganz neu aufgenommen).
  if (!sammeln_ && a.ZeilenDelta == 0 && Gemessen() && zeilenhoehe_ > 0 &&
      editor_->WeitereAuswahlen.empty()) {
    const CodeDokument& dokument = *editor_->Document();
    const std::int32_t erste = std::max(a.ErsteZeile - 1, 0);
    const std::int32_t letzte = std::min(dokument.ZeilenAnzahl() - 1,
                                         dokument.ZeileVon(static_cast<std::int32_t>(std::min<std::int64_t>(
                                             std::int64_t(a.Von) + a.NeuLaenge, INT32_MAX))) +
                                             1);
    // Beginnt die Zeile dahinter in einem anderen Zustand (ein Kommentar geht auf oder zu), färben
    // sich die Zeilen darunter um: dann wird alles neu gemalt. Bis zum Neuzerlegen steht dort noch
    // der Zustand vor der Änderung.
    bool darunterGleich = true;
    if (editor_->Language() && letzte + 1 < dokument.ZeilenAnzahl()) {
      const std::vector<std::int32_t>& zustaende = editor_->Hervorhebung().Zustaende();
      const auto folgende = static_cast<std::size_t>(letzte + 1);
      const std::int32_t vorher = folgende < zustaende.size() ? zustaende[folgende] : 0;
      // The old state has to be read before ZustandVor() is asked for the new one. Lines the list
      // does not reach yet count as state 0.
      darunterGleich = editor_->ZustandVor(letzte + 1) == vorher;
    }
    if (darunterGleich) {
      // Cut to the view, in view coordinates; a change entirely outside leaves a height of 0.
      const double oben = std::max(0.0, ZeilenY(erste) - versatzY_);
      const double unten = std::min(sichtH_, ZeilenY(letzte) + zeilenhoehe_ - versatzY_);
      teil_ = graphics::Rect{0, oben, sichtB_, std::max(0.0, unten - oben)};
    }
  }
  InvalidateVisual();
  // During collecting, teil_ holds the empty rectangle from Sammelbeginn and must stay until
  // Schliesse().
  if (!sammeln_)
    teil_.reset();
}

// Starts a collecting phase: while it lasts, teil_ is an empty rectangle, so repaint requests from
// single steps cover no area. The state that decides about partial painting is recorded here and
// compared in Schliesse(). If phases are nested, the outermost one decides.
CodeAnsicht::Sammelbeginn::Sammelbeginn(CodeAnsicht& a, bool moeglich) : ansicht_(a), moeglich_(moeglich) {
  if (a.sammeln_)
    return;  // ein äusseres Teilzeichnen entscheidet
  aussen_ = true;
  a.sammeln_ = true;
  a.teil_ = graphics::Rect{};
  if (!moeglich_)
    return;
  versatzX_ = a.versatzX_;
  versatzY_ = a.versatzY_;
  sichtB_ = a.sichtB_;
  sichtH_ = a.sichtH_;
  randbreite_ = a.randbreite_;
  zeilen_ = a.editor_->Document()->ZeilenAnzahl();
  ersteReihe_ = a.ersteReihe_;
  letzteReihe_ = a.letzteReihe_;
  klammer1_ = a.klammer1_;
  klammer2_ = a.klammer2_;
}

bool CodeAnsicht::Sammelbeginn::Schliesse(bool anders) {
  beendet_ = true;
  CodeAnsicht& a = ansicht_;
  if (!aussen_) {
    // An inner phase cannot judge the whole edit; it makes the outer one repaint everything.
    a.alles_ = true;
    return false;
  }
  a.sammeln_ = false;
  a.teil_.reset();
  const bool alles = std::exchange(a.alles_, false);
  // A different offset, size, margin, line count or row range moves rows that no one has marked,
  // so partial painting would leave old pixels standing.
  if (alles || !moeglich_ || anders || a.versatzX_ != versatzX_ || a.versatzY_ != versatzY_ ||
      a.sichtB_ != sichtB_ || a.sichtH_ != sichtH_ || a.randbreite_ != randbreite_ ||
      a.editor_->Document()->ZeilenAnzahl() != zeilen_ || a.ersteReihe_ != ersteReihe_ ||
      a.letzteReihe_ != letzteReihe_) {
    a.InvalidateVisual();
    return false;
  }
  return true;
}

// Partial painting by rows. The condition is evaluated before the base constructor sets sammeln_,
// so it sees whether an outer phase is already running. The body then records one key per visible
// row.
CodeAnsicht::Teilzeichnen::Teilzeichnen(CodeAnsicht& ansicht)
    : Sammelbeginn(ansicht, InTeilen && !ansicht.sammeln_ && ansicht.Gemessen() && ansicht.zeilenhoehe_ > 0 &&
                                ansicht.letzteReihe_ >= ansicht.ersteReihe_ && !ansicht.editor_->Block() &&
                                !ansicht.editor_->IsFindBarOpen() && ansicht.editor_->Diagnosen().empty()) {
  if (!moeglich_)
    return;  // ein äusseres Teilzeichnen entscheidet, oder es wird ohnehin alles gezeichnet
  CodeAnsicht& a = ansicht_;
  reihen_.resize(static_cast<std::size_t>(letzteReihe_ - ersteReihe_ + 1));
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    std::u16string& k = reihen_[static_cast<std::size_t>(r - ersteReihe_)];
    const std::int32_t z = a.editor_->Verborgen.ZeileVon(r);
    // The line number goes into the key as two 16-bit halves: 70000 becomes 0x1170 and 1. A row
    // that shows another line after folding thus differs even if its colouring is equal.
    k.assign(1, static_cast<char16_t>(z & 0xFFFF));
    k.push_back(static_cast<char16_t>(std::uint32_t(z) >> 16));
    a.Reihenschluessel(z, k);
  }
}

CodeAnsicht::Teilzeichnen::~Teilzeichnen() {
  // Leaving the scope without Beende(), for instance through an exception, counts as changed and
  // repaints everything.
  if (!beendet_)
    Beende({}, false);
}

void CodeAnsicht::Teilzeichnen::Beende(std::span<const std::pair<std::int32_t, std::int32_t>> zeilen,
                                       bool gleich) {
  // zeilen names the changed lines as inclusive ranges, and the caller must supply them: the row
  // keys contain state and folding but not the text. If gleich is false, everything is repainted.
  if (beendet_ || !Schliesse(!gleich))
    return;
  CodeAnsicht& a = ansicht_;
  const CodeDokument& dokument = *a.editor_->Document();
  std::vector<bool> neu(reihen_.size(), false);
  const auto markiere = [&](std::int32_t von, std::int32_t bis) {
    // Cut to the visible lines first, so a range over the whole document costs no more than the
    // view.
    for (std::int32_t z = std::max(von, a.ersteZeile_), e = std::min(bis, a.letzteZeile_); z <= e; ++z)
      if (!a.ZeileVerborgen(z)) {
        const std::int32_t r = a.editor_->Verborgen.ReiheVon(z);
        if (r >= ersteReihe_ && r <= letzteReihe_)
          neu[static_cast<std::size_t>(r - ersteReihe_)] = true;
      }
  };
  for (const auto& [von, bis] : zeilen)
    markiere(von, bis);
  // The old bracket pair has to lose its highlight and the new one gain it, so the rows of both
  // are marked.
  markiere(klammer1_, klammer1_);
  markiere(klammer2_, klammer2_);
  if (a.editor_->GetValue(UIElement::IsFocusedProperty))
    if (const auto paar = a.editor_->MatchingBrackets()) {
      const std::int32_t k1 = dokument.ZeileVon(paar->first), k2 = dokument.ZeileVon(paar->second);
      markiere(k1, k1);
      markiere(k2, k2);
    }
  std::u16string k;
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t z = a.editor_->Verborgen.ZeileVon(r);
    k.assign(1, static_cast<char16_t>(z & 0xFFFF));
    k.push_back(static_cast<char16_t>(std::uint32_t(z) >> 16));
    a.Reihenschluessel(z, k);
    // Finds rows that look different without a change to their own text, such as those below a
    // comment that was just opened.
    if (k != reihen_[static_cast<std::size_t>(r - ersteReihe_)])
      neu[static_cast<std::size_t>(r - ersteReihe_)] = true;
  }
  // Je Lauf benachbarter Reihen ein Teil; das Fenster malt jeden für sich.
  for (std::size_t i = 0; i < neu.size();) {
    if (!neu[i]) {
      ++i;
      continue;
    }
    // Marks of 0, 1, 1, 0, 1 give the runs [1, 3) and [4, 5), hence two separate repaint requests.
    std::size_t j = i;
    while (j < neu.size() && neu[j])
      ++j;
    const double oben =
        std::max(0.0, (ersteReihe_ + static_cast<std::int32_t>(i)) * a.zeilenhoehe_ - a.versatzY_);
    const double unten =
        std::min(a.sichtH_, (ersteReihe_ + static_cast<std::int32_t>(j)) * a.zeilenhoehe_ - a.versatzY_);
    if (unten > oben) {
      a.teil_ = graphics::Rect{0, oben, a.sichtB_, unten - oben};
      a.InvalidateVisual();
      a.teil_.reset();
      ++a.teilmeldungen_;
    }
    i = j;
  }
}

namespace {

constexpr double kUnendlich = std::numeric_limits<double>::infinity();

// Stricter than ==: 0.0 and −0.0 count as different, while a NaN equals itself if the bits agree.
// Equal then means exactly the same input for drawing.
bool GleicheBits(double a, double b) noexcept {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// Die Glyphen einer gesetzten Zeile in der Folge, in der ZeichneText sie zeichnet, mit dem Ursprung
// ihres Laufs, wie ihn das Zeichnen rechnet.
class Glyphengang {
 public:
  // The walker stands on the first glyph right after construction. It refers to the pieces of the
  // line without owning them, so the line must outlive it.
  Glyphengang(const CodeZeilenSatz& satz, double x0) : stuecke_(satz.Stuecke()), x0_(x0) { Suche(); }
  bool Ende() const noexcept { return lauf_ == nullptr; }
  void Weiter() {
    // Must not be called at the end, where lauf_ is null. Suche() delivers no empty runs, so index
    // 0 is valid in the next one.
    if (++glyphe_ < lauf_->Glyphen.size())
      return;
    glyphe_ = 0;
    ++laufNr_;
    Suche();
  }
  // Dieselbe Glyphe an derselben Stelle in derselben Schrift, Grösse und Farbe.
  bool Gleich(const Glyphengang& o) const noexcept {
    // Both walkers have to stand on a glyph; Abweichung() checks Ende() first.
    const text::GlyphenLauf &l = *lauf_, &m = *o.lauf_;
    const graphics::Point p = l.Positionen[glyphe_], q = m.Positionen[o.glyphe_];
    return l.Glyphen[glyphe_] == m.Glyphen[o.glyphe_] && GleicheBits(p.X, q.X) && GleicheBits(p.Y, q.Y) &&
           GleicheBits(ursprungX_, o.ursprungX_) && GleicheBits(grundlinie_, o.grundlinie_) &&
           l.Schrift == m.Schrift && GleicheBits(l.Groesse, m.Groesse) && l.Kennung == m.Kennung;
  }
  // Die linke Kante der Tinte wie in Zeichengrenzen::Lauf; −unendlich, wo es keine Grenze gibt.
  double TinteLinks() const {
    const text::GlyphenLauf& l = *lauf_;
    if (!l.Schrift)
      return -kUnendlich;
    graphics::Rect r;
    if (!l.Schrift->TryGetGlyphGrenzen(l.Glyphen[glyphe_], r))
      return -kUnendlich;
    // An empty box contributes +infinity and so has no effect on the minimum. Unknown bounds give
    // −infinity instead, which leads to a full repaint.
    if (!(r.Width >= 0) || !(r.Height >= 0))
      return kUnendlich;  // die Glyphe malt nichts
    const std::int32_t einheiten = l.Schrift->UnitsPerEm();
    // Font units become view units: at 2048 units per em and size 16, an edge at 128 lies 1 to the
    // right of the glyph origin.
    const double s = einheiten < 1 ? 0 : l.Groesse / einheiten;
    const double x = s * r.X + (ursprungX_ + l.Positionen[glyphe_].X);
    return s > 0 && std::isfinite(x) ? x : -kUnendlich;
  }

 private:
  void Suche() {
    lauf_ = nullptr;
    // Resumes at the stored indices. The inner index goes back to 0 only when the outer one
    // advances, so Weiter() can continue in the middle of a line. Pieces without a layout and runs
    // without glyphs are passed over.
    for (; stueck_ < stuecke_.size(); ++stueck_, zeile_ = 0) {
      const CodeZeilenSatz::Stueck& s = stuecke_[stueck_];
      if (!s.Layout)
        continue;
      const auto zeilen = s.Layout->Zeilen();
      for (; zeile_ < zeilen.size(); ++zeile_, laufNr_ = 0) {
        const text::TextZeile& z = zeilen[zeile_];
        for (; laufNr_ < z.Laeufe.size(); ++laufNr_) {
          const text::GlyphenLauf& l = z.Laeufe[laufNr_];
          if (l.Glyphen.empty())
            continue;
          lauf_ = &l;
          ursprungX_ = x0_ + s.X + z.X + l.X;
          grundlinie_ = z.Grundlinie;
          return;
        }
      }
    }
  }

  std::span<const CodeZeilenSatz::Stueck> stuecke_;
  double x0_;
  std::size_t stueck_ = 0, zeile_ = 0, laufNr_ = 0, glyphe_ = 0;
  const text::GlyphenLauf* lauf_ = nullptr;
  double ursprungX_ = 0, grundlinie_ = 0;
};

// Links der Tinte, ab der sich das Bild der Zeile ändert: die der ersten verschiedenen Glyphe und
// aller danach, alt und neu (+unendlich, wenn alle gleich sind).
double Abweichung(const CodeZeilenSatz& alt, const CodeZeilenSatz& neu, double x0) {
  // Eine Zeile in Teilen zeigt ihre Glyphen nicht ohne Setzen aller Teile: von ihrem Anfang an.
  if (alt.InTeilen() || neu.InTeilen())
    return -kUnendlich;
  // Both lines are walked in step up to the first difference. After that all remaining glyphs of
  // both count, as a later glyph can reach further left than the first different one.
  Glyphengang a(alt, x0), b(neu, x0);
  while (!a.Ende() && !b.Ende() && a.Gleich(b)) {
    a.Weiter();
    b.Weiter();
  }
  double links = kUnendlich;
  for (Glyphengang* g : {&a, &b})
    for (; !g->Ende(); g->Weiter())
      links = std::min(links, g->TinteLinks());
  return links;
}

}  // namespace

// Was ausser dem Text und dem Block in der Textfläche zeichnet, malt über ganze Reihen: mit ihm
// zeichnet der Block alles neu. Ebenso, wenn die Ansicht nicht nur verschoben und gestreckt wird.
bool CodeAnsicht::BlockRuhig() const {
  if (!editor_->Block() || editor_->IsFindBarOpen() || !editor_->Diagnosen().empty())
    return false;
  for (const CodeZeilenmarke& m : editor_->Zeilenmarken)
    if (m.Art == CodeMarkenArt::Ausfuehrung || m.Art == CodeMarkenArt::Aufrufer)
      return false;
  const graphics::Matrix m = LokalZuWurzel();
  // Allows only shifting and positive stretching: with rotation or mirroring, a strip to the right
  // of an edge would not stay one on screen.
  return m.M12 == 0 && m.M21 == 0 && m.M11 > 0 && m.M22 > 0;
}

double CodeAnsicht::Blockzeichnen::Blockkante(std::int32_t zeile) const {
  // Returns the left edge of the block in this line, measured from the start of the text, or
  // +infinity if the block does not touch a visible part of it.
  CodeAnsicht& a = ansicht_;
  const std::optional<CodeBlock>& block = a.editor_->Block();
  if (!block || zeile < block->ErsteZeile() || zeile > block->LetzteZeile() ||
      zeile >= a.editor_->Document()->ZeilenAnzahl() || a.ZeileVerborgen(zeile))
    return kUnendlich;
  // Wie ZeichneAuswahl: ein Rechteck ab x1 oder ein Strich um x1.
  const double x1 = a.XBeiSicht(zeile, block->LinkeSpalte()), x2 = a.XBeiSicht(zeile, block->RechteSpalte());
  // A block without width is a stroke centred on the edge: x1 = 40 begins at 39.5.
  return x1 < x2 ? x1 : x1 - 0.5;
}

// Partial painting for block edits, which change many rows from some column to the right. The
// constructor records typeset lines, block edges, fold flags, markers and foreground, and Beende()
// derives one vertical strip from the differences.
CodeAnsicht::Blockzeichnen::Blockzeichnen(CodeAnsicht& ansicht)
    : Sammelbeginn(ansicht, InTeilen && !ansicht.sammeln_ && ansicht.Gemessen() && ansicht.zeilenhoehe_ > 0 &&
                                ansicht.letzteReihe_ >= ansicht.ersteReihe_ && ansicht.BlockRuhig()) {
  if (!moeglich_)
    return;
  CodeAnsicht& a = ansicht_;
  marken_ = a.editor_->Zeilenmarken;
  vordergrund_ = TextElement::WirksamerVordergrund(a.editor_);
  const auto n = static_cast<std::size_t>(letzteReihe_ - ersteReihe_ + 1);
  saetze_.reserve(n);
  kanten_.reserve(n);
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const std::int32_t z = a.editor_->Verborgen.ZeileVon(r);
    // The shared pointer keeps the old typeset line alive for the comparison, even if the cache
    // drops it during the edit.
    saetze_.push_back(a.Satz(z));
    kanten_.push_back(Blockkante(z));
    falten_.push_back(a.editor_->FaltbareZeilen.contains(z) ? u'f' : u'-');
    falten_.push_back(a.editor_->GefalteteZeilen.contains(z) ? u'g' : u'-');
  }
}

CodeAnsicht::Blockzeichnen::~Blockzeichnen() {
  if (beendet_)
    return;
  // Without Beende() nothing is compared; Schliesse() then asks for a full repaint.
  moeglich_ = false;
  Beende();
}

void CodeAnsicht::Blockzeichnen::Beende() {
  if (beendet_)
    return;
  CodeAnsicht& a = ansicht_;
  // Nur wenn Teile überhaupt zählen: sonst gilt ohnehin alles.
  const bool anders = moeglich_ && (!a.BlockRuhig() || a.editor_->Zeilenmarken != marken_ ||
                                    TextElement::WirksamerVordergrund(a.editor_) != vordergrund_);
  if (!Schliesse(anders))
    return;
  const CodeDokument& dokument = *a.editor_->Document();
  const auto sichtbar = [&](std::int32_t z) {
    return z >= a.ersteZeile_ && z <= a.letzteZeile_ && !a.ZeileVerborgen(z);
  };
  // Bracket highlights are not part of the glyph comparison, so a visible old or new pair means
  // painting everything.
  bool klammern = sichtbar(klammer1_) || sichtbar(klammer2_);
  if (a.editor_->GetValue(UIElement::IsFocusedProperty))
    if (const auto paar = a.editor_->MatchingBrackets())
      klammern =
          klammern || sichtbar(dokument.ZeileVon(paar->first)) || sichtbar(dokument.ZeileVon(paar->second));
  if (klammern) {
    a.InvalidateVisual();
    return;
  }
  const double x0 = a.randbreite_ + kTextAbstand - a.versatzX_;
  double links = kUnendlich;
  for (std::int32_t r = ersteReihe_; r <= letzteReihe_; ++r) {
    const auto i = static_cast<std::size_t>(r - ersteReihe_);
    const std::int32_t z = a.editor_->Verborgen.ZeileVon(r);
    // Fold flags show outside the text, where a strip starting at a changed glyph does not reach.
    if (falten_[2 * i] != (a.editor_->FaltbareZeilen.contains(z) ? u'f' : u'-') ||
        falten_[2 * i + 1] != (a.editor_->GefalteteZeilen.contains(z) ? u'g' : u'-')) {
      a.InvalidateVisual();
      return;
    }
    // Block edges are relative to the text and need x0, whereas Abweichung() already includes it.
    // The temporary line lives until the end of the expression, long enough for the walkers.
    links = std::min({links, Abweichung(*saetze_[i], *a.Satz(z), x0), x0 + kanten_[i], x0 + Blockkante(z)});
  }
  if (links == kUnendlich)
    return;  // das Bild bleibt, wie es ist
  // Zwei Gerätepixel Rand für die Kantenglättung und das Runden der Glyphenlage.
  const double skala = a.GetValue(SkalierungProperty) * a.LokalZuWurzel().M11;
  // At a scale of 0.5 two device pixels are 4 units; from a scale of 1 upwards 2 units are enough.
  links -= 2 / std::min(1.0, skala);
  // The negation also covers −infinity, which stands for an edge that could not be determined.
  if (!(links > 0)) {
    a.InvalidateVisual();
    return;
  }
  // Whatever changed lies to the right of the view, so nothing visible is different.
  if (links >= a.sichtB_)
    return;
  a.teil_ = graphics::Rect{links, 0, a.sichtB_ - links, a.sichtH_};
  a.InvalidateVisual();
  a.teil_.reset();
  ++a.teilmeldungen_;
}

graphics::Rect CodeAnsicht::Zeichenbereich() const {
  if (teil_)
    return *teil_;
  // Die Aufnahme reicht über die Fläche hinaus: die Zeichen der angeschnittenen ersten und letzten
  // Reihe, der Kantenrand am Schnitt und die Läufe langer Zeilen, die erst der Schnitt kürzt. Läge
  // diese Tinte ausserhalb, meldete jedes neue Bild ihren ganzen Umriss nach, auch wenn nur einzelne
  // Reihen neu gemalt wurden.
  const graphics::Rect flaeche = FrameworkElement::Zeichenbereich();
  if (!(zeilenhoehe_ > 0) || flaeche.IsEmpty())
    return flaeche;
  // An area of 400 by 300 with a row height of 20 grows to a top of −20 and a height of 340.
  // Sideways it also takes in the full text width, shifted by the scroll offset.
  const double x0 = randbreite_ + kTextAbstand - versatzX_;
  const double links = std::min(flaeche.X, x0) - zeilenhoehe_;
  const double rechts = std::max(flaeche.X + flaeche.Width, x0 + ausdehnungB_) + zeilenhoehe_;
  return {links, flaeche.Y - zeilenhoehe_, rechts - links, flaeche.Height + 2 * zeilenhoehe_};
}

void CodeAnsicht::MaleZeilen(std::int32_t von, std::int32_t bis, graphics::Rect& ziel) const {
  // Callers pass −1 for a line that does not exist, such as a missing bracket, and then nothing is
  // added.
  if (von < 0 || bis < von)
    return;
  const double oben = std::max(0.0, ZeilenY(von) - versatzY_);
  const double unten = std::min(sichtH_, ZeilenY(bis) + zeilenhoehe_ - versatzY_);
  if (unten <= oben)
    return;
  const graphics::Rect r{0, oben, sichtB_, unten - oben};
  // The first rectangle is taken over directly; later ones are joined to it, rows in between
  // included.
  ziel = ziel.IsEmpty() ? r : ziel.Union(r);
}

// Eine neue Auswahl ändert nur die Reihen der alten und der neuen Auswahl und der beiden
// Klammerpaare; weitere Auswahlen und Blöcke malen alles neu.
void CodeAnsicht::AuswahlGeaendert() {
  // ArrangeOverride() positions the caret stroke, so a moved caret needs a new arrange even if no
  // row is repainted.
  InvalidateArrange();
  if (sammeln_ || !Gemessen() || !(zeilenhoehe_ > 0) || !editor_->WeitereAuswahlen.empty() ||
      editor_->Block()) {
    InvalidateVisual();
    return;
  }
  const CodeDokument& dokument = *editor_->Document();
  const TextPuffer& p = dokument.Puffer();
  graphics::Rect bereich;
  // auswahlVon_ and auswahlBis_ still describe the previous selection here, whose rows have to
  // lose their background.
  if (auswahlVon_ >= 0 && auswahlBis_ > auswahlVon_)
    MaleZeilen(auswahlVon_, auswahlBis_, bereich);
  else if (auswahlVon_ >= 0)
    MaleZeilen(auswahlVon_, auswahlVon_, bereich);
  if (p.HatAuswahl())
    MaleZeilen(dokument.ZeileVon(p.AuswahlAnfang()), dokument.ZeileVon(p.AuswahlEnde()), bereich);
  MaleZeilen(klammer1_, klammer1_, bereich);
  MaleZeilen(klammer2_, klammer2_, bereich);
  if (editor_->GetValue(UIElement::IsFocusedProperty))
    if (const auto paar = editor_->MatchingBrackets()) {
      const std::int32_t a = dokument.ZeileVon(paar->first), b = dokument.ZeileVon(paar->second);
      MaleZeilen(a, a, bereich);
      MaleZeilen(b, b, bereich);
    }
  if (bereich.IsEmpty())
    return;
  teil_ = bereich;
  InvalidateVisual();
  teil_.reset();
}

std::int32_t CodeAnsicht::Reihen() const {
  return editor_->Verborgen.Reihen(editor_->Document()->ZeilenAnzahl());
}

double CodeAnsicht::ZeilenY(std::int32_t zeile) const {
  return editor_->Verborgen.ReiheVon(zeile) * zeilenhoehe_;
}

bool CodeAnsicht::ZeileVerborgen(std::int32_t zeile) const {
  return editor_->Verborgen.Verborgen(zeile);
}

std::shared_ptr<text::TextLayout> CodeAnsicht::Layout(std::u16string_view text) {
  if (const auto* layout = layouts_.Finde(text))
    return *layout;
  auto layout = Formatiere(text);
  layouts_.Lege(text, layout, Bytes(*layout));
  return layout;
}

void CodeAnsicht::Abschnitte(std::int32_t anfang, std::int32_t laenge) {
  Laeufe(abschnitte_, anfang, laenge, schrift_, groesse_, laeufe_);
}

// Divides a window of a line into runs without gaps, filling what no section covers with
// CodeArt::Text. A window from 4 with length 10 and a section from 6 to 9 gives runs of 2, 3 and
// 5.
void CodeAnsicht::Laeufe(std::span<const CodeAbschnitt> abschnitte, std::int32_t anfang, std::int32_t laenge,
                         const std::shared_ptr<text::Schrift>& schrift, double groesse,
                         std::vector<text::TextAbschnitt>& ziel) {
  ziel.clear();
  const std::int32_t ende = anfang + laenge;
  std::int32_t bis = anfang;  // Ende des letzten Laufs
  auto lauf = [&](std::int32_t n, CodeArt art) {
    ziel.push_back({n, schrift, groesse, static_cast<int>(art)});
  };
  // Nur die Abschnitte, die hinter dem Anfang enden (nach Anfang sortiert, ohne Überlappung).
  const auto erster = std::partition_point(abschnitte.begin(), abschnitte.end(), [&](const CodeAbschnitt& a) {
    return std::int64_t(a.Anfang) + a.Laenge <= anfang;
  });
  for (auto it = erster; it != abschnitte.end() && it->Anfang < ende; ++it) {
    const CodeAbschnitt& a = *it;
    // A section that began before the window, or before the end of the last run, is cut off here.
    const std::int32_t von = std::max(a.Anfang, bis);
    const std::int32_t zu = std::min<std::int64_t>(std::int64_t(a.Anfang) + a.Laenge, ende);
    if (zu <= von)
      continue;
    if (von > bis)
      lauf(von - bis, CodeArt::Text);
    lauf(zu - von, a.Art);
    bis = zu;
  }
  // An empty window still gets one run of length 0, which carries font and size.
  if (bis < ende || ziel.empty())
    lauf(ende - bis, CodeArt::Text);
}

void CodeAnsicht::Vorsatz(std::int32_t zeile, std::u16string& ziel) {
  // The separators keep the parts of the key distinct: without them state 1 before the text "2x"
  // would equal state 12 before "x".
  if (editor_->Farbschluessel(zeile, ziel))
    ziel.push_back(u'\u0002');
  if (editor_->Language()) {
    const std::string zustand = std::to_string(editor_->ZustandVor(zeile));
    ziel.append(zustand.begin(), zustand.end());
    ziel.push_back(u'\u0001');
  }
}

void CodeAnsicht::Reihenschluessel(std::int32_t zeile, std::u16string& ziel) {
  Vorsatz(zeile, ziel);
  ziel.push_back(editor_->FaltbareZeilen.contains(zeile) ? u'f' : u'-');
  ziel.push_back(editor_->GefalteteZeilen.contains(zeile) ? u'g' : u'-');
}

std::shared_ptr<const CodeZeilenSatz> CodeAnsicht::Satz(std::int32_t zeile) {
  // Returns the typeset line, from the cache if possible. The key consists of colouring, start
  // state and text but not the line number, so equal lines share one entry. schluessel_ and
  // abschnitte_ are reused between calls.
  Masse();
  const CodeDokument& dokument = *editor_->Document();
  const std::u16string_view text = dokument.Zeile(zeile);
  if (!schrift_)
    return CodeZeilenSatz::Setze(
        text.data(), static_cast<std::int32_t>(text.size()),
        [](std::int32_t, std::int32_t) { return nullptr; }, 0);
  // Long lines go another way and are neither copied into a key nor typeset here.
  if (text.size() >= static_cast<std::size_t>(kLangeZeile))
    return LangerSatz(zeile, text);
  schluessel_.clear();
  Vorsatz(zeile, schluessel_);
  schluessel_.append(text);
  if (const auto* satz = zeilen_.Finde(schluessel_))
    return *satz;
  // Must come before GanzerSatz(), whose callback cuts its runs out of abschnitte_.
  editor_->Abschnitte(zeile, abschnitte_);
  std::size_t bytes = 0;
  auto satz = GanzerSatz(text, bytes);
  zeilen_.Lege(schluessel_, satz, bytes);
  return satz;
}

std::shared_ptr<const CodeZeilenSatz> CodeAnsicht::GanzerSatz(std::u16string_view text, std::size_t& bytes) {
  auto satz = CodeZeilenSatz::Setze(
      text.data(), static_cast<std::int32_t>(text.size()),
      [&](std::int32_t anfang, std::int32_t laenge) {
        // Fills laeufe_ for exactly this piece; the formatter call below reads it.
        Abschnitte(anfang, laenge);
        ++formatiererrufe_;
        return formatierer_.Formatiere(
            text.substr(static_cast<std::size_t>(anfang), static_cast<std::size_t>(laenge)), laeufe_,
            text::TextAusrichtung::Anfang, std::numeric_limits<double>::infinity());
      },
      tabbreite_);
  // The sum is the weight under which the cache stores the line, layouts included.
  bytes = sizeof(CodeZeilenSatz);
  for (const CodeZeilenSatz::Stueck& s : satz->Stuecke())
    bytes += sizeof(s) + (s.Layout ? Bytes(*s.Layout) : 0);
  return satz;
}

std::int32_t CodeAnsicht::LaengsteZeile() {
  // The width counts columns, not pixels, so a new font does not change it, but a different tab
  // width does.
  if (laengste_ >= 0)
    return laengste_;
  const CodeDokument& dokument = *editor_->Document();
  const std::int32_t tab = editor_->TabSize();
  std::int32_t beste = 0;
  for (std::int32_t z = 0, n = dokument.ZeilenAnzahl(); z < n; ++z) {
    const std::int32_t laenge = dokument.ZeilenEnde(z) - dokument.ZeilenAnfang(z);
    // Keine Zeile ist breiter als ihre Länge mal die Tabulatorbreite.
    if (std::int64_t(laenge) * tab > beste) {
      const std::int32_t w = dokument.SichtSpalte(z, laenge, tab);
      if (w > beste) {
        beste = w;
        laengsteIndex_ = z;
      }
    }
  }
  // If all lines are empty the loop never sets the index; 0 keeps it valid for the lookup of the
  // start.
  if (beste == 0)
    laengsteIndex_ = 0;
  laengste_ = beste;
  laengsteAnfang_ = dokument.ZeilenAnfang(laengsteIndex_);
  return beste;
}

// ---- Layout ----

graphics::Size CodeAnsicht::MeasureOverride(double breite, double hoehe) {
  Masse();
  strich_->Measure(0, 0);
  // An infinite limit gives 0: the view scrolls its content and asks for no size of its own.
  return {std::isfinite(breite) ? breite : 0, std::isfinite(hoehe) ? hoehe : 0};
}

graphics::Size CodeAnsicht::ArrangeOverride(double breite, double hoehe) {
  sichtB_ = breite;
  sichtH_ = hoehe;
  Masse();
  if (laengste_ < 0)
    LaengsteZeile();
  const std::int32_t reihen = Reihen();
  // Two extra columns leave room behind the end of the widest line.
  ausdehnungB_ = randbreite_ + kTextAbstand + (laengste_ + 2.0) * zeichenbreite_;
  ausdehnungH_ = reihen * zeilenhoehe_;
  const double vorX = versatzX_, vorY = versatzY_;
  // If the content is smaller than the view, the upper limit is 0 and the offset goes back to the
  // start.
  versatzX_ = std::clamp(versatzX_, 0.0, std::max(0.0, ausdehnungB_ - sichtB_));
  versatzY_ = std::clamp(versatzY_, 0.0, std::max(0.0, ausdehnungH_ - sichtH_));
  // Rückt der Inhalt, weil die Ausdehnung schrumpfte, ändert sich jede Reihe.
  if (versatzX_ != vorX || versatzY_ != vorY)
    InvalidateVisual();
  if (zeilenhoehe_ > 0) {
    // An offset of 50, a row height of 20 and a view of 100 give rows 2 to 7. At an offset of 40
    // the last is 6, since a row starting exactly at the lower edge is not visible.
    ersteReihe_ =
        static_cast<std::int32_t>(std::clamp<double>(std::floor(versatzY_ / zeilenhoehe_), 0, reihen - 1));
    letzteReihe_ = static_cast<std::int32_t>(
        std::clamp<double>(std::ceil((versatzY_ + sichtH_) / zeilenhoehe_) - 1, ersteReihe_, reihen - 1));
    ersteZeile_ = editor_->Verborgen.ZeileVon(ersteReihe_);
    letzteZeile_ = editor_->Verborgen.ZeileVon(letzteReihe_);
  }
  // Comes last because the caret position depends on the offset just limited.
  const graphics::Rect c = CaretRechteck();
  strich_->Arrange(c.X, c.Y, c.Width, c.Height);
  return {breite, hoehe};
}

void CodeAnsicht::SetOffset(graphics::Point versatz) {
  // NaN leaves that axis as it is, so a caller can scroll in one direction alone.
  double x = std::isnan(versatz.X) ? versatzX_ : versatz.X;
  double y = std::isnan(versatz.Y) ? versatzY_ : versatz.Y;
  x = std::clamp(x, 0.0, std::max(0.0, ausdehnungB_ - sichtB_));
  y = std::clamp(y, 0.0, std::max(0.0, ausdehnungH_ - sichtH_));
  if (x == versatzX_ && y == versatzY_)
    return;
  versatzX_ = x;
  versatzY_ = y;
  InvalidateMeasure();
  InvalidateVisual();
}

// ---- Umrechnungen und Treffer ----

graphics::Rect CodeAnsicht::CaretRechteck() {
  Masse();
  if (!Gemessen() || !(zeilenhoehe_ > 0))
    return {};
  const CodeDokument& dokument = *editor_->Document();
  const auto [zeile, spalte] = dokument.Position(dokument.Puffer().Caret());
  double x;
  std::int32_t caretZeile = zeile;
  if (const auto& block = editor_->Block()) {
    // The caret line of the block may lie outside the document, so it is limited before a line is
    // read.
    caretZeile = std::clamp(block->CaretZeile, 0, dokument.ZeilenAnzahl() - 1);
    x = XBeiSicht(caretZeile, block->CaretSpalte);
  } else {
    x = Satz(zeile)->CaretX(spalte);
  }
  const double sichtX = randbreite_ + kTextAbstand - versatzX_ + x;
  // A caret scrolled under the margin or sitting in a folded line gets an empty rectangle, and
  // OnRender() then draws nothing.
  if (sichtX < randbreite_ || ZeileVerborgen(caretZeile))
    return {};
  return {sichtX - 1, ZeilenY(caretZeile) - versatzY_, 2, zeilenhoehe_};
}

// Returns the text index at a point and whether the point lies in the margin. Above the first row
// that is 0, below the last the length of the text.
std::pair<std::int32_t, bool> CodeAnsicht::IndexBei(double x, double y) {
  Masse();
  const bool imRand = x < randbreite_;
  if (!Gemessen() || !(zeilenhoehe_ > 0))
    return {0, imRand};
  const CodeDokument& dokument = *editor_->Document();
  const std::int64_t reihe = ReiheBei(y + versatzY_, zeilenhoehe_);
  if (reihe < 0)
    return {0, imRand};
  if (reihe >= Reihen())
    return {dokument.Puffer().Laenge(), imRand};
  const std::int32_t zeile = editor_->Verborgen.ZeileVon(static_cast<std::int32_t>(reihe));
  const std::int32_t spalte = Satz(zeile)->SpalteBei(x - (randbreite_ + kTextAbstand) + versatzX_);
  return {dokument.Index(zeile, spalte), imRand};
}

std::pair<std::int32_t, std::int32_t> CodeAnsicht::SpalteBei(double x, double y) {
  Masse();
  if (!Gemessen() || !(zeilenhoehe_ > 0))
    return {0, 0};
  const CodeDokument& dokument = *editor_->Document();
  const std::int32_t reihen = Reihen();
  // Unlike IndexBei(), points above or below stick to the first or last row, so a drag beyond the
  // edge keeps a line.
  const std::int64_t reihe = std::clamp<std::int64_t>(ReiheBei(y + versatzY_, zeilenhoehe_), 0, reihen - 1);
  const std::int32_t zeile =
      std::min(editor_->Verborgen.ZeileVon(static_cast<std::int32_t>(reihe)), dokument.ZeilenAnzahl() - 1);
  const double textX = std::max(0.0, x - (randbreite_ + kTextAbstand) + versatzX_);
  const auto satz = Satz(zeile);
  const std::int32_t tab = editor_->TabSize();
  const double endeX = satz->CaretX(satz->Laenge());
  if (textX > endeX && leerzeichen_ > 0) {
    // Beyond the end of the line columns are counted in space widths: with the end at 80, a width
    // of 8 and x at 101, 21 / 8 rounds to 3 more. The cap of 1e9 keeps the sum within range of the
    // cast.
    const double mehr = std::nearbyint((textX - endeX) / leerzeichen_);
    const double spalte = dokument.SichtSpalte(zeile, satz->Laenge(), tab) + std::min(mehr, 1e9);
    return {zeile, static_cast<std::int32_t>(spalte)};
  }
  return {zeile, dokument.SichtSpalte(zeile, satz->SpalteBei(textX), tab)};
}

// The counterpart to SpalteBei(): turns a display column into an x relative to the start of the
// text. Columns past the end of the line continue in steps of leerzeichen_.
double CodeAnsicht::XBeiSicht(std::int32_t zeile, std::int32_t sichtSpalte) {
  const CodeDokument& dokument = *editor_->Document();
  const std::int32_t tab = editor_->TabSize();
  const auto satz = Satz(zeile);
  const std::int32_t breite = dokument.SichtSpalte(zeile, satz->Laenge(), tab);
  if (sichtSpalte > breite)
    return satz->CaretX(satz->Laenge()) + double(sichtSpalte - breite) * leerzeichen_;
  return satz->CaretX(dokument.ZeichenBeiSichtSpalte(zeile, sichtSpalte, tab));
}

double CodeAnsicht::ZeichenX(std::int32_t zeile, std::int32_t spalte) {
  Masse();
  if (!Gemessen())
    return 0;
  return randbreite_ + kTextAbstand - versatzX_ + Satz(zeile)->CaretX(spalte);
}

// Scrolls vertically by the least amount that shows the whole row. Sideways it leaves some space
// next to the character, so that the following ones do not scroll again at once.
void CodeAnsicht::BringeInsBild(std::int32_t zeile, std::int32_t spalte) {
  Masse();
  if (!(zeilenhoehe_ > 0) || !(sichtH_ > 0))
    return;
  double y = versatzY_;
  const double oben = ZeilenY(zeile);
  if (oben < versatzY_)
    y = oben;
  else if (oben + zeilenhoehe_ > versatzY_ + sichtH_)
    y = oben + zeilenhoehe_ - sichtH_;
  const double x = Satz(zeile)->CaretX(spalte);
  const double textbreite = std::max(0.0, sichtB_ - randbreite_ - kTextAbstand);
  // With a text width of 400 and characters of 8 this is min(100, 64) = 64, so a character at x =
  // 900 leads to an offset of 900 − 400 + 64 = 564.
  const double rand = std::min(textbreite * 0.25, zeichenbreite_ * 8);
  double neuX = versatzX_;
  if (x < versatzX_)
    neuX = std::max(0.0, x - rand);
  else if (x > versatzX_ + textbreite - zeichenbreite_)
    neuX = x - textbreite + rand;
  if (laengste_ < 0)
    LaengsteZeile();
  // SetOffset() limits to these extents, which after an edit still date from the last arrange.
  // Without the update a caret in new text at the end could not be reached.
  ausdehnungB_ = std::max(
      ausdehnungB_, randbreite_ + kTextAbstand + std::max((laengste_ + 2.0) * zeichenbreite_, x + rand));
  ausdehnungH_ = Reihen() * zeilenhoehe_;
  SetOffset({neuX, y});
}

std::int32_t CodeAnsicht::MarkenrandBei(double x, double y) {
  Masse();
  // The marker margin begins at x = 0. The negated range check also turns away NaN, and −1 means
  // no line.
  if (!editor_->ShowGlyphMargin() || !(zeilenhoehe_ > 0) || !(x >= 0 && x < kMarkenrand))
    return -1;
  const std::int64_t reihe = ReiheBei(y + versatzY_, zeilenhoehe_);
  if (reihe < 0 || reihe >= Reihen())
    return -1;
  return editor_->Verborgen.ZeileVon(static_cast<std::int32_t>(reihe));
}

std::int32_t CodeAnsicht::FaltmarkeBei(double x, double y) {
  Masse();
  // The folding margin is the strip directly left of the text area, at the right end of
  // randbreite_.
  if (Faltrand() <= 0 || !(zeilenhoehe_ > 0) || !(x >= randbreite_ - kFaltrand && x < randbreite_))
    return -1;
  const std::int64_t reihe = ReiheBei(y + versatzY_, zeilenhoehe_);
  if (reihe < 0 || reihe >= Reihen())
    return -1;
  const std::int32_t zeile = editor_->Verborgen.ZeileVon(static_cast<std::int32_t>(reihe));
  // A hit counts only in a line that can be folded; other lines give −1 as if the point were
  // outside.
  return editor_->FaltbareZeilen.contains(zeile) ? zeile : -1;
}

}  // namespace velmor::ui
