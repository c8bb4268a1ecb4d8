// Auswahl, Ablage und Barrierefreiheit der Terminalansicht. Die Auswahl steht in absoluten Zeilen
// (Verworfen + Index in Rückblick und Bildschirm), damit sie auf ihrem Text bleibt, während unten
// neue Zeilen ankommen; Zeilen, die aus dem Rückblick fielen, fallen aus dem kopierten Text. Der
// Text der Barrierefreiheit entsteht höchstens einmal je Stand des Puffers und dient allen
// Abfragen; seine Stellen zählen UTF-16-Einheiten.

#include <algorithm>
#include <limits>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/terminal/TerminalView.h"
#include "ui/core/Anwendung.h"
#include "ui/core/AutomationDaten.h"
#include "ui/core/AutomationPeer.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

namespace {

using Halter = std::lock_guard<std::recursive_mutex>;

// Das Ende einer Zeile als Spalte einer Zeilenauswahl; +1 läuft nicht über.
constexpr int kZeilenende = std::numeric_limits<int>::max() - 1;

// The pointer stays owned by the input manager. Null means that the element has no manager or the
// manager no clipboard; both callers then return false.
IHostAblage* Ablage(const UIElement& element) {
  EingabeVerwaltung* v = EingabeVerwaltung::Von(&element);
  return v ? v->Zwischenablage.get() : nullptr;
}

// Wie viele UTF-16-Einheiten eine Zelle zum Text ihrer Zeile beiträgt.
int Beitrag(const TerminalZeile& zeile, int spalte) {
  const TerminalZelle& z = zeile.Zellen[std::size_t(spalte)];
  if (z.IstFortsetzung())
    return 0;
  // This must count what TerminalZeile::Text writes: a blank or unusable value becomes one space
  // and counts 1, a character above U+FFFF needs a surrogate pair and counts 2. Otherwise Zelle
  // would land in the wrong column.
  int n = z.Zeichen > 0xFFFF && z.Zeichen <= 0x10FFFF ? 2 : 1;
  if (zeile.Zusaetze)
    if (const auto it = zeile.Zusaetze->find(spalte); it != zeile.Zusaetze->end())
      n += int(base::Utf16Laenge(it->second));
  return n;
}

}  // namespace

// --- Wörter ---

bool TerminalView::IstWortzeichen(std::int32_t cp) const {
  if (cp <= 0)
    return false;
  if (cp > 0xFFFF)
    return !base::IstLeerraum(char32_t(cp));
  if (base::IstBuchstabe(char32_t(cp)) || base::KategorieVon(char32_t(cp)) == base::Allgemeinkategorie::Nd)
    return true;
  for (std::size_t pos = 0; pos < Wortzeichen.size();)
    if (base::LiesCodepunkt(Wortzeichen, pos) == char32_t(cp))
      return true;
  return false;
}

// Walks left from the cell to the first column of its word. In a row reading "ab cd", column 4
// gives 3 here and 4 from WortEnde, whose result is the last column of the word, not the one after
// it. The caller holds the buffer lock, as the row is read directly.
int TerminalView::WortAnfang(std::int64_t zeile, int spalte) const {
  const TerminalZeile* z = Zeile(zeile);
  if (!z || z->Breite() == 0)
    return spalte;
  spalte = std::clamp(spalte, 0, z->Breite() - 1);
  if (spalte > 0 && z->Zellen[std::size_t(spalte)].IstFortsetzung())
    --spalte;
  // On a character outside any word the column stays, so a double click there selects just that
  // character.
  if (!IstWortzeichen(z->Zellen[std::size_t(spalte)].Zeichen))
    return spalte;
  while (spalte > 0) {
    const TerminalZelle& links = z->Zellen[std::size_t(spalte - 1)];
    // The right half of a wide character is no word character itself, so it is let through and its
    // left half decides.
    if (!links.IstFortsetzung() && !IstWortzeichen(links.Zeichen))
      break;
    --spalte;
  }
  return spalte;
}

int TerminalView::WortEnde(std::int64_t zeile, int spalte) const {
  const TerminalZeile* z = Zeile(zeile);
  if (!z || z->Breite() == 0)
    return spalte;
  spalte = std::clamp(spalte, 0, z->Breite() - 1);
  if (spalte > 0 && z->Zellen[std::size_t(spalte)].IstFortsetzung())
    --spalte;
  if (!IstWortzeichen(z->Zellen[std::size_t(spalte)].Zeichen))
    return spalte;
  while (spalte + 1 < z->Breite()) {
    const TerminalZelle& rechts = z->Zellen[std::size_t(spalte + 1)];
    if (!rechts.IstFortsetzung() && !IstWortzeichen(rechts.Zeichen))
      break;
    ++spalte;
  }
  return spalte;
}

// --- Auswahl ---

void TerminalView::Grenzen() {
  // Orders the raw anchor and end into Anfang and Schluss and widens them to whole words or lines.
  // Anker and Ende stay as they were set, so each move of the end starts from the true click
  // position and a word selection can shrink again. Call it with the buffer lock held, after each
  // change to anchor, end or kind.
  TerminalAuswahl& a = auswahl_;
  const bool ankerZuerst =
      a.AnkerZeile < a.EndeZeile || (a.AnkerZeile == a.EndeZeile && a.AnkerSpalte <= a.EndeSpalte);
  a.AnfangZeile = ankerZuerst ? a.AnkerZeile : a.EndeZeile;
  a.AnfangSpalte = ankerZuerst ? a.AnkerSpalte : a.EndeSpalte;
  a.SchlussZeile = ankerZuerst ? a.EndeZeile : a.AnkerZeile;
  a.SchlussSpalte = ankerZuerst ? a.EndeSpalte : a.AnkerSpalte;
  switch (a.Art) {
    case TerminalAuswahlart::Woerter:
      a.AnfangSpalte = WortAnfang(a.AnfangZeile, a.AnfangSpalte);
      a.SchlussSpalte = WortEnde(a.SchlussZeile, a.SchlussSpalte);
      break;
    case TerminalAuswahlart::Zeilen: {
      // Vom Programm umgebrochene Zeilen gehören zu einer logischen Zeile.
      while (const TerminalZeile* oben = Zeile(a.AnfangZeile - 1)) {
        if (!oben->Umgebrochen)
          break;
        --a.AnfangZeile;
      }
      while (const TerminalZeile* z = Zeile(a.SchlussZeile)) {
        if (!z->Umgebrochen || !Zeile(a.SchlussZeile + 1))
          break;
        ++a.SchlussZeile;
      }
      a.AnfangSpalte = 0;
      a.SchlussSpalte = kZeilenende;
      break;
    }
    case TerminalAuswahlart::Zeichen:
    case TerminalAuswahlart::Block:
      break;
  }
}

void TerminalView::BeginneAuswahl(std::int64_t zeile, int spalte, TerminalAuswahlart art) {
  {
    Halter halter(puffer_->Sperre());
    auswahl_.AnkerZeile = auswahl_.EndeZeile = zeile;
    auswahl_.AnkerSpalte = auswahl_.EndeSpalte = spalte;
    auswahl_.Art = art;
    // A plain click in character or block mode selects nothing until the end moves; a double or
    // triple click already selects its word or line.
    auswahl_.Vorhanden = art == TerminalAuswahlart::Woerter || art == TerminalAuswahlart::Zeilen;
    Grenzen();
  }
  InvalidateArrange();
}

void TerminalView::SetzeAuswahlEnde(std::int64_t zeile, int spalte) {
  {
    Halter halter(puffer_->Sperre());
    auswahl_.EndeZeile = zeile;
    auswahl_.EndeSpalte = spalte;
    // Once present, the selection stays present: dragging back onto the anchor leaves one cell
    // selected.
    auswahl_.Vorhanden = auswahl_.Vorhanden || zeile != auswahl_.AnkerZeile || spalte != auswahl_.AnkerSpalte;
    Grenzen();
  }
  InvalidateArrange();
}

void TerminalView::EntferneAuswahl() {
  if (!auswahl_.Vorhanden)
    return;
  auswahl_.Vorhanden = false;
  InvalidateArrange();
}

std::pair<int, int> TerminalView::Spalten(std::int64_t absolut, const TerminalZeile& zeile) const {
  const TerminalAuswahl& a = auswahl_;
  const int n = zeile.Breite();
  std::int64_t erste, ende;
  // The result is a half-open column range. A block needs the raw columns, because Anfang and
  // Schluss are ordered by row first: from row 5, column 10 to row 7, column 3 the block covers 3
  // to 10 in each row, so {3, 11}.
  if (a.Art == TerminalAuswahlart::Block) {
    erste = std::min(a.AnkerSpalte, a.EndeSpalte);
    ende = std::int64_t(std::max(a.AnkerSpalte, a.EndeSpalte)) + 1;
  } else {
    erste = absolut == a.AnfangZeile ? a.AnfangSpalte : 0;
    ende = absolut == a.SchlussZeile ? std::int64_t(a.SchlussSpalte) + 1 : n;
  }
  erste = std::clamp<std::int64_t>(erste, 0, n);
  ende = std::clamp<std::int64_t>(ende, erste, n);
  // Ein breites Zeichen ist immer ganz gewählt.
  if (erste > 0 && erste < n && zeile.Zellen[std::size_t(erste)].IstFortsetzung())
    --erste;
  if (ende < n && zeile.Zellen[std::size_t(ende)].IstFortsetzung())
    ++ende;
  return {int(erste), int(ende)};
}

std::string TerminalView::Auswahltext() const {
  if (!auswahl_.Vorhanden)
    return {};
  Halter halter(puffer_->Sperre());
  const TerminalAuswahl& a = auswahl_;
  std::string text;
  for (std::int64_t r = std::max(a.AnfangZeile, std::int64_t(puffer_->Verworfen())); r <= a.SchlussZeile;
       ++r) {
    const TerminalZeile* z = Zeile(r);
    if (!z)
      break;
    const auto spalten = Spalten(r, *z);
    // A row wrapped by the program and selected up to its edge runs on into the next one: no line
    // break is added and its trailing spaces are kept, since they are part of the text. With width
    // 5, "abcd " and "ef" copy as "abcd ef".
    const bool verbunden = a.Art != TerminalAuswahlart::Block && z->Umgebrochen &&
                           spalten.second >= z->Breite() && r != a.SchlussZeile;
    text += z->Text(spalten.first, spalten.second, !verbunden);
    if (!verbunden && r != a.SchlussZeile)
      text += '\n';
  }
  return text;
}

// --- Ablage ---

Ref<AutomationPeer> TerminalView::OnCreateAutomationPeer() {
  const Peerbauer& bauer = PeerHaken();
  return bauer ? bauer(*this) : FrameworkElement::OnCreateAutomationPeer();
}

TerminalView::Peerbauer& TerminalView::PeerHaken() {
  // One builder shared by all views in the process, not one per view; while it is empty the
  // default peer is built.
  static Peerbauer haken;
  return haken;
}

bool TerminalView::Kopiere() {
  const std::string text = Auswahltext();
  if (text.empty())
    return false;
  IHostAblage* ablage = Ablage(*this);
  if (!ablage)
    return false;
  try {
    return ablage->SchreibeText(base::Utf8ZuUtf16(text));
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
}

bool TerminalView::FuegeAusAblageEin() {
  IHostAblage* ablage = Ablage(*this);
  if (!ablage)
    return false;
  std::optional<std::string> text;
  try {
    text = ablage->LeseText();
  } catch (...) {
    if (Anwendung::MeldeAusnahme(std::current_exception()))
      return false;
    throw;
  }
  // No text is told apart from an empty text: the latter is still handed to FuegeEin and counts as
  // pasted.
  if (!text)
    return false;
  FuegeEin(*text);
  return true;
}

// Ein Druck, den das Programm nicht bekommt: Auswahl, Kopieren und Einfügen nach der Bedienung.
bool TerminalView::AuswahlGedrueckt(PointerEventArgs& e) {
  const graphics::Point p = e.PositionIn(this);
  const Treffer t = ZelleBei(p.X, p.Y);
  const auto mod = static_cast<int>(e.Modifikatoren);
  const bool shift = (mod & static_cast<int>(ModifierKeys::Shift)) != 0;
  const bool alt = (mod & static_cast<int>(ModifierKeys::Alt)) != 0;
  const bool control = (mod & static_cast<int>(ModifierKeys::Control)) != 0;
  auto erweitereUndKopiere = [&] {
    if (!auswahl_.Vorhanden)
      return;
    SetzeAuswahlEnde(t.Absolut, t.Spalte);
    Kopiere();
  };
  switch (e.GeaenderteTaste) {
    case ZeigerTasten::Links: {
      if (shift && auswahl_.Vorhanden) {
        SetzeAuswahlEnde(t.Absolut, t.Spalte);
      } else {
        TerminalAuswahl& a = auswahl_;
        // A click continues the series only on the same cell and less than 500 units of Zeit after
        // the last one. The count runs 1, 2, 3 and back to 1, so a fourth quick click starts over.
        const bool folgt = e.Zeit - a.KlickZeit < 500 && a.Klicks > 0 && t.Absolut == a.KlickZeile &&
                           t.Spalte == a.KlickSpalte;
        a.Klicks = folgt ? a.Klicks % 3 + 1 : 1;
        a.KlickZeit = e.Zeit;
        a.KlickZeile = t.Absolut;
        a.KlickSpalte = t.Spalte;
        const TerminalAuswahlart art = a.Klicks == 2   ? TerminalAuswahlart::Woerter
                                       : a.Klicks == 3 ? TerminalAuswahlart::Zeilen
                                       : alt           ? TerminalAuswahlart::Block
                                                       : TerminalAuswahlart::Zeichen;
        BeginneAuswahl(t.Absolut, t.Spalte, art);
      }
      auswahl_.Ziehen = true;
      if (EingabeVerwaltung* v = EingabeVerwaltung::Von(this))
        v->Fange(this, e.ZeigerId);
      return true;
    }
    case ZeigerTasten::Rechts:
      if (control)
        return false;
      switch (Bedienung) {
        case TerminalBedienung::Modern:
          if (auswahl_.Vorhanden) {
            Kopiere();
            EntferneAuswahl();
          } else {
            FuegeAusAblageEin();
          }
          break;
        case TerminalBedienung::PuTTY:
          FuegeAusAblageEin();
          break;
        case TerminalBedienung::Xterm:
          erweitereUndKopiere();
          break;
      }
      return true;
    case ZeigerTasten::Mitte:
      if (Bedienung == TerminalBedienung::PuTTY)
        erweitereUndKopiere();
      else
        FuegeAusAblageEin();
      return true;
    default:
      return false;
  }
}

// --- Barrierefreiheit ---

const TerminalBarrieretext& TerminalView::BaueBarrieretext() {
  const auto version = std::int64_t(puffer_->Version());
  const auto verworfen = std::int64_t(puffer_->Verworfen());
  // Both numbers must match for the cached text to be reused. The caller holds the lock, and the
  // reference is to the view's one cache, which the next rebuild overwrites.
  if (barriere_.Version == version && barriere_.Verworfen == verworfen)
    return barriere_;
  TerminalBarrieretext& b = barriere_;
  b.Text.clear();
  b.Zeilenanfaenge.clear();
  int laenge = 0;
  const int n = puffer_->RueckblickLebend() + puffer_->Zeilen();
  b.Zeilenanfaenge.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) {
    if (i > 0) {
      b.Text += '\n';
      ++laenge;
    }
    // Offsets count UTF-16 units while Text holds UTF-8. Rows "ab" and one emoji give the starts 0
    // and 3, the line break counting one, and a Laenge of 5.
    b.Zeilenanfaenge.push_back(laenge);
    const TerminalZeile& z = puffer_->ZeileGesamt(i);
    const std::size_t vorher = b.Text.size();
    b.Text += z.Text(0, z.Breite(), true);
    laenge += int(base::Utf16Laenge(std::string_view(b.Text).substr(vorher)));
  }
  b.Laenge = laenge;
  b.Version = version;
  b.Verworfen = verworfen;
  return b;
}

const TerminalBarrieretext& TerminalView::Barrieretext() {
  Halter halter(puffer_->Sperre());
  return BaueBarrieretext();
}

int TerminalView::Stelle(int zeile, int spalte) {
  Halter halter(puffer_->Sperre());
  const TerminalBarrieretext& b = BaueBarrieretext();
  const int zeilen = int(b.Zeilenanfaenge.size());
  if (zeilen == 0)
    return 0;
  zeile = std::clamp(zeile, 0, zeilen - 1);
  const int anfang = b.Zeilenanfaenge[std::size_t(zeile)];
  // The row ends before its line break. Trailing blanks are missing from the text, so a column
  // beyond them is pulled back: column 10 in a row reading "ab" gives the row's start plus 2.
  const int ende = zeile + 1 < zeilen ? b.Zeilenanfaenge[std::size_t(zeile) + 1] - 1 : b.Laenge;
  const TerminalZeile& z = puffer_->ZeileGesamt(zeile);
  const int einheiten = int(base::Utf16Laenge(z.Text(0, std::max(spalte, 0), false)));
  return std::min(anfang + einheiten, ende);
}

std::pair<int, int> TerminalView::Zelle(int stelle) {
  Halter halter(puffer_->Sperre());
  const TerminalBarrieretext& b = BaueBarrieretext();
  if (b.Zeilenanfaenge.empty())
    return {0, 0};
  // Die Zeile, die an der Stelle beginnt, sonst die letzte davor.
  const auto it = std::upper_bound(b.Zeilenanfaenge.begin(), b.Zeilenanfaenge.end(), stelle);
  // With starts 0 and 3, offset 4 finds row 1 and leaves 1 unit to walk. A negative offset would
  // give row -1 and is held at row 0.
  const int zeile = std::max(int(it - b.Zeilenanfaenge.begin()) - 1, 0);
  const int ziel = stelle - b.Zeilenanfaenge[std::size_t(zeile)];
  const TerminalZeile& z = puffer_->ZeileGesamt(zeile);
  int spalte = 0, summe = 0;
  while (spalte < z.Breite() && summe < ziel)
    summe += Beitrag(z, spalte++);
  // Moves off a right half, so the column returned starts a character or is the row's end.
  while (spalte < z.Breite() && z.Zellen[std::size_t(spalte)].IstFortsetzung())
    ++spalte;
  return {zeile, spalte};
}

int TerminalView::BarriereCaret() {
  Halter halter(puffer_->Sperre());
  return Stelle(puffer_->RueckblickLebend() + puffer_->CursorZeile(), puffer_->CursorSpalte());
}

std::pair<int, int> TerminalView::BarriereAuswahl() {
  Halter halter(puffer_->Sperre());
  if (!auswahl_.Vorhanden)
    return {BarriereCaret(), 0};
  const auto v = std::int64_t(puffer_->Verworfen());
  auto zeile = [&](std::int64_t absolut) {
    return int(std::clamp<std::int64_t>(absolut - v, 0, std::numeric_limits<int>::max()));
  };
  const int s = Stelle(zeile(auswahl_.AnfangZeile), auswahl_.AnfangSpalte);
  // SchlussSpalte is inclusive, hence the plus one; for a line selection it reaches the largest
  // int exactly and Stelle cuts it to the row's end.
  const int e = Stelle(zeile(auswahl_.SchlussZeile), auswahl_.SchlussSpalte + 1);
  return {s, std::max(e - s, 0)};
}

void TerminalView::WaehleBarriere(int anfang, int laenge) {
  if (laenge <= 0) {
    EntferneAuswahl();
    return;
  }
  std::int64_t v = 0;
  std::pair<int, int> a, b;
  {
    Halter halter(puffer_->Sperre());
    v = std::int64_t(puffer_->Verworfen());
    a = Zelle(anfang);
    // Aims at the last unit inside the range, not the one after it, as the selection end is
    // inclusive. The sum is made in 64 bits so that a huge length cannot overflow.
    b = Zelle(
        int(std::min<std::int64_t>(std::int64_t(anfang) + laenge - 1, std::numeric_limits<int>::max())));
  }
  BeginneAuswahl(v + a.first, a.second, TerminalAuswahlart::Zeichen);
  SetzeAuswahlEnde(v + b.first, b.second);
  // A range of one character has its end on the anchor, which SetzeAuswahlEnde alone would not
  // count as a selection.
  auswahl_.Vorhanden = true;
}

graphics::Rect TerminalView::BarriereRechteck(int stelle) {
  Halter halter(puffer_->Sperre());
  const auto zs = Zelle(stelle);
  // With 100 rows of scrollback, row 105 is shown as row 5, or as row 15 when Versatz is 10. Rows
  // outside the window give an empty rectangle.
  const int sichtbar = zs.first - puffer_->RueckblickLebend() + Versatz();
  if (sichtbar < 0 || sichtbar >= puffer_->Zeilen())
    return {0, 0, 0, 0};
  return {zs.second * zellbreite_, sichtbar * zellhoehe_, zellbreite_, zellhoehe_};
}

void TerminalView::SageAn() {
  std::string text;
  {
    Halter halter(puffer_->Sperre());
    const auto version = std::int64_t(puffer_->Version());
    // While announcing is off the mark still moves along, so switching it on does not read out old
    // output.
    if (!NeueAusgabeAnsagen) {
      angesagt_ = version;
      return;
    }
    // A negative mark means nothing has been seen yet: the current state becomes the starting
    // point and is not read out.
    if (angesagt_ < 0)
      angesagt_ = version;
    for (const auto& z : puffer_->Bildschirm()) {
      if (std::int64_t(z->Stand) <= angesagt_)
        continue;
      const std::string zeile = z->Text(0, z->Breite(), true);
      if (zeile.empty())
        continue;
      if (!text.empty())
        text += '\n';
      text += zeile;
    }
    angesagt_ = version;
  }
  // Sent after this method has released its lock, so that listeners do not run under it.
  if (!text.empty())
    AutomationBeobachtung::Meldung(this, text, AutomationLiveSetting::Polite);
}

}  // namespace velmor::ui
