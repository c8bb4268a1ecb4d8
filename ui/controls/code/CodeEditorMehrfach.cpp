// Mehrere Carets: die weiteren Auswahlen neben der Hauptauswahl, ihre Ordnung (eine Sortierung, ein
// Durchgang), das Bearbeiten aller Auswahlen als eine Änderung und ein Schritt, das Bewegen aller
// Carets, Suchen des nächsten und aller Vorkommen, Ablage und die Handler von Tasten, Text und Zeiger.
//
// Während diese Datei die Hauptauswahl oder den Text ändert, steht mehrfach_; sonst beendet jede
// Änderung von Auswahl oder Text den Modus (WeitereAufheben).

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeEditorTeile.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

namespace {

using namespace codeteile;

// True as soon as both values share one bit, so a combined f would already match on one of its
// keys; Mehrfachtaste therefore compares with == where the exact combination matters.
bool Hat(ModifierKeys m, ModifierKeys f) noexcept {
  return (static_cast<std::uint8_t>(m) & static_cast<std::uint8_t>(f)) != 0;
}

// Eine Stelle in der Mitte eines Surrogatpaars rückt vor das Paar.
std::int32_t AusDemPaar(std::u16string_view text, std::int32_t stelle) noexcept {
  // The position is clamped to the text first. With a pair at units 4 and 5, position 5 becomes 4,
  // while 4 and 6 stay as they are.
  const auto n = static_cast<std::int32_t>(text.size());
  stelle = std::clamp(stelle, 0, n);
  // Positions 0 and n cannot lie inside a pair, and excluding them keeps both index accesses
  // within the text.
  if (stelle > 0 && stelle < n && Tief(text[static_cast<std::size_t>(stelle)]) &&
      Hoch(text[static_cast<std::size_t>(stelle - 1)]))
    --stelle;
  return stelle;
}

// One selection during the pass in Normalisiere. Anker may lie behind Caret, and that order is the
// direction of the selection; Anfang and Ende give the bounds regardless of it. Haupt keeps the
// main selection recognisable after sorting and merging.
struct Eintrag {
  std::int32_t Anker, Caret;
  bool Haupt;
  std::int32_t Anfang() const noexcept { return std::min(Anker, Caret); }
  std::int32_t Ende() const noexcept { return std::max(Anker, Caret); }
  bool Leer() const noexcept { return Anker == Caret; }
};

}  // namespace

// Encodes one code point as UTF-16. Negative values, lone surrogates and values above 0x10FFFF
// give an empty string, which MehrfachZeichen takes as nothing to insert.
std::u16string CodeEditor::Kodiert(std::int32_t zeichen) {
  std::u16string text;
  if (zeichen < 0 || zeichen > 0x10FFFF || (zeichen >= 0xD800 && zeichen <= 0xDFFF))
    return text;
  if (zeichen >= 0x10000) {
    // Example U+1F600: minus 0x10000 leaves 0xF600; its upper ten bits are 0x3D and give 0xD83D,
    // the lower ten are 0x200 and give 0xDE00.
    text += static_cast<char16_t>(0xD800 + ((zeichen - 0x10000) >> 10));
    text += static_cast<char16_t>(0xDC00 + ((zeichen - 0x10000) & 0x3FF));
  } else {
    text += static_cast<char16_t>(zeichen);
  }
  return text;
}

// ---- Die Liste ----

void CodeEditor::AddSelection(std::int32_t anker, std::int32_t caret) {
  // Adds a further selection beside the main one. Both ends are clamped to the text, and
  // Normalisiere may merge the new entry into one that is already there, so the list does not
  // necessarily grow.
  PruefeZugriff();
  // This comes before the limit check, so the column block is given up even when the list is full
  // and nothing gets added.
  SetzeBlock(std::nullopt);
  if (static_cast<std::int32_t>(WeitereAuswahlen.size()) >= kMaxWeitere)
    return;
  const std::int32_t n = dokument_->Puffer().Laenge();
  WeitereAuswahlen.emplace_back(std::clamp(anker, 0, n), std::clamp(caret, 0, n));
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

void CodeEditor::ClearSecondaryCarets() {
  PruefeZugriff();
  if (WeitereAuswahlen.empty())
    return;
  WeitereAuswahlen.clear();
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

// Called for ordinary changes of selection or text. While mehrfach_ is set it does nothing,
// otherwise the multi-caret operations would delete their own list as soon as they move the main
// selection or edit.
void CodeEditor::WeitereAufheben() {
  if (mehrfach_ || WeitereAuswahlen.empty())
    return;
  WeitereAuswahlen.clear();
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

// Unlike WeitereAufheben this ignores mehrfach_ and also drops the column block and its drag
// state.
void CodeEditor::EndeMehrfachUndBlock() {
  // Has to be read before the clearing below, since afterwards there is no telling whether
  // something visible disappeared and a redraw is needed.
  const bool sichtbar = !WeitereAuswahlen.empty() || Spaltenblock;
  WeitereAuswahlen.clear();
  Spaltenblock.reset();
  blockZug_ = false;
  if (sichtbar && ansicht_)
    ansicht_->InvalidateVisual();
}

// Sets the main selection while keeping the further ones: the guard holds mehrfach_ for the
// duration of the call, so WeitereAufheben returns without clearing.
void CodeEditor::WaehleMehrfach(std::int32_t anker, std::int32_t caret) {
  const Gesetzt g(mehrfach_);
  Waehle(anker, caret, true);
}

// Returns a copy of the main and further selections as (anchor, caret) pairs, ordered by their
// start. MehrfachErsetze and KopiereMehrfach rely on this ascending order. The main selection goes
// in first, so with equal starts the stable sort leaves it in front.
std::vector<std::pair<std::int32_t, std::int32_t>> CodeEditor::AlleAuswahlen() const {
  const TextPuffer& p = dokument_->Puffer();
  std::vector<std::pair<std::int32_t, std::int32_t>> alle;
  alle.reserve(WeitereAuswahlen.size() + 1);
  alle.emplace_back(p.Anker(), p.Caret());
  alle.insert(alle.end(), WeitereAuswahlen.begin(), WeitereAuswahlen.end());
  const auto vor = [](const auto& a, const auto& b) {
    return std::min(a.first, a.second) < std::min(b.first, b.second);
  };
  // Meist schon geordnet (Normalisiere hält die weiteren so): dann lässt die stabile Sortierung
  // ohnehin alles, wo es ist.
  if (!std::is_sorted(alle.begin(), alle.end(), vor))
    std::stable_sort(alle.begin(), alle.end(), vor);
  return alle;
}

// Restores the rule for the list: ordered by start, without overlaps, and not containing the main
// selection. Code that adds or moves entries calls it afterwards, because carets may have landed
// on one another. It sorts once and then merges in a single pass.
void CodeEditor::Normalisiere() {
  const TextPuffer& p = dokument_->Puffer();
  const std::u16string_view text = p.Text();
  std::vector<Eintrag> liste;
  liste.reserve(WeitereAuswahlen.size() + 1);
  liste.push_back({p.Anker(), p.Caret(), true});
  for (const auto& [anker, caret] : WeitereAuswahlen)
    liste.push_back({AusDemPaar(text, anker), AusDemPaar(text, caret), false});
  const auto vor = [](const Eintrag& a, const Eintrag& b) { return a.Anfang() < b.Anfang(); };
  // The merge below compares an entry with the last result alone, which is enough only if the
  // starts ascend.
  if (!std::is_sorted(liste.begin(), liste.end(), vor))
    std::stable_sort(liste.begin(), liste.end(), vor);
  std::vector<Eintrag> ergebnis;
  ergebnis.reserve(liste.size());
  for (const Eintrag& t : liste) {
    if (!ergebnis.empty()) {
      Eintrag& l = ergebnis.back();
      // Real overlaps merge: 3..8 and 5..10 become 3..10. Selections that merely touch, such as
      // 3..5 and 5..8, stay separate, but an empty caret at 5 is absorbed by a neighbour that
      // starts or ends there. Two carets at the same position also become one.
      if (t.Anfang() < l.Ende() || (t.Anfang() == l.Ende() && (t.Leer() || l.Leer()))) {
        const std::int32_t anfang = std::min(l.Anfang(), t.Anfang());
        const std::int32_t ende = std::max(l.Ende(), t.Ende());
        // Die Richtung der Hauptauswahl, sonst die des hinzukommenden Eintrags.
        const Eintrag& quelle = l.Haupt ? l : t;
        // If the source has anchor 8 and caret 3 and is merged with 5..10, the result has anchor
        // 10 and caret 3. An empty source counts as forward.
        const bool vorwaerts = quelle.Caret >= quelle.Anker;
        // The flag is carried over with an or, so the main selection survives a merge whichever
        // side it was on.
        l = {vorwaerts ? anfang : ende, vorwaerts ? ende : anfang, l.Haupt || t.Haupt};
        continue;
      }
    }
    ergebnis.push_back(t);
  }
  WeitereAuswahlen.clear();
  std::optional<Eintrag> haupt;
  for (const Eintrag& e : ergebnis) {
    if (e.Haupt)
      haupt = e;
    else
      WeitereAuswahlen.emplace_back(e.Anker, e.Caret);
  }
  // The main selection is touched only if merging changed it. The further list is already complete
  // by then, and WaehleMehrfach leaves it in place.
  if (haupt && (haupt->Anker != p.Anker() || haupt->Caret != p.Caret()))
    WaehleMehrfach(haupt->Anker, haupt->Caret);
}

// ---- Bearbeiten an jeder Auswahl ----

bool CodeEditor::MehrfachErsetze(const Mehrfachbearbeitung& bearbeitung) {
  // Replaces text at all selections as one edit. The callback receives start, end and caret of a
  // selection and returns the new text with the range to replace; it runs once per selection, in
  // ascending order, against the text before the edit. The result is false if the editor is
  // read-only, if nothing would change, if the text would become too long or if the edit fails. On
  // success an empty caret stands behind each inserted text, and coinciding carets are merged.
  if (IsReadOnly())
    return false;
  {
    // Eine offene Komposition geht vorher in den Text, damit der Plan zum Text passt.
    const Gesetzt g(mehrfach_);
    UebernimmKomposition();
  }
  TextPuffer& p = dokument_->Puffer();
  const std::int32_t laenge = p.Laenge();
  // Fetched after the composition has been committed, since that may move the selections.
  const auto alle = AlleAuswahlen();
  struct Plan {
    std::u16string Text;
    std::int32_t Von, Bis;
    bool Haupt;
  };
  std::vector<Plan> plan;
  plan.reserve(alle.size());
  bool hauptGefunden = false, leer = true;
  std::int32_t voriges = 0;
  for (const auto& [anker, caret] : alle) {
    auto [text, von, bis] = bearbeitung(std::min(anker, caret), std::max(anker, caret), caret);
    von = std::clamp(von, 0, laenge);
    bis = std::clamp(bis, 0, laenge);
    // Ranges may not overlap, so a start is pushed to the end of the previous range. If carets at
    // 3 and 6 both ask to delete back to 0, the first takes 0..3 and the second is cut down to
    // 3..6.
    if (!plan.empty())
      von = std::max(von, voriges);
    bis = std::max(bis, von);
    voriges = bis;
    // Marks at most one entry as the main one, even if another has the same anchor and caret.
    const bool haupt = !hauptGefunden && anker == p.Anker() && caret == p.Caret();
    hauptGefunden = hauptGefunden || haupt;
    // Stays true only while all pieces so far replace an empty range with empty text, for example
    // Backspace with carets that have nothing before them.
    leer = leer && von == bis && text.empty();
    plan.push_back({std::move(text), von, bis, haupt});
  }
  if (leer || plan.empty())
    return false;
  const std::int32_t spanVon = plan.front().Von, spanBis = plan.back().Bis;
  // Sums the new texts and the untouched gaps between the pieces; the text outside the span is
  // added in the check. With length 100, replacing 10..12 and inserting at 20, three units each,
  // gives 3 + 8 + 3 = 14, plus 90 outside, so 104.
  std::size_t gesamt = 0;
  for (std::size_t i = 0; i < plan.size(); ++i)
    gesamt += plan[i].Text.size() +
              static_cast<std::size_t>(plan[i].Von - (i == 0 ? plan[i].Von : plan[i - 1].Bis));
  if (gesamt + static_cast<std::size_t>(laenge - (spanBis - spanVon)) >
      static_cast<std::size_t>(TextPuffer::kHoechstLaenge))
    return false;
  std::vector<std::int32_t> carets;
  carets.reserve(plan.size());
  std::vector<TextPuffer::Stueck> teile;
  teile.reserve(plan.size());
  std::vector<std::int32_t> enden;  // das Ende jedes neuen Texts im neuen Dokument
  enden.reserve(plan.size());
  std::int32_t hauptCaret = spanVon;
  // Running length of the new text from spanVon on. In the same example it is 3 after the first
  // piece and 3 + 8 + 3 = 14 after the second, so the carets land at 13 and 24. Earlier pieces are
  // thereby already accounted for.
  std::int64_t neuLaenge = 0;
  for (std::size_t i = 0; i < plan.size(); ++i) {
    const std::int32_t ab = i == 0 ? plan[i].Von : plan[i - 1].Bis;
    neuLaenge += plan[i].Von - ab + static_cast<std::int64_t>(plan[i].Text.size());
    teile.push_back({plan[i].Von, plan[i].Bis, plan[i].Text});
    const auto c = static_cast<std::int32_t>(spanVon + neuLaenge);
    enden.push_back(c);
    if (plan[i].Haupt)
      hauptCaret = c;
    else
      carets.push_back(c);
  }
  // Die Ansicht zeichnet danach nur die Reihen der Stücke neu, wenn jedes Stück auf denselben Zeilen
  // beginnt und endet wie vorher: dann stehen alle anderen Zeilen unverändert an ihrem Platz. Es
  // zählen nur die Stücke bis zur letzten sichtbaren Zeile.
  std::optional<CodeAnsicht::Teilzeichnen> teil;
  // First and last line of the pieces before the edit. They must be determined now, because the
  // old offsets no longer fit the text afterwards.
  std::vector<std::pair<std::int32_t, std::int32_t>> zeilen;
  if (ansicht_) {
    teil.emplace(*ansicht_);
    if (teil->Moeglich()) {
      const std::int32_t sichtEnde = dokument_->ZeilenEnde(ansicht_->LetzteZeile());
      std::int32_t z = 0;
      for (std::size_t i = 0; i < plan.size() && plan[i].Von <= sichtEnde; ++i) {
        // The line found last is passed on as the starting point for the next lookup; that works
        // because the pieces ascend.
        const std::int32_t z0 = dokument_->ZeileVonAb(plan[i].Von, z);
        z = dokument_->ZeileVonAb(plan[i].Bis, z0);
        zeilen.emplace_back(z0, z);
      }
    }
  }
  bool ok;
  {
    // Without the flag, the change of text and of the main caret inside Bearbeite would end
    // multi-caret mode.
    const Gesetzt g(mehrfach_);
    ok = Bearbeite([&] {
      if (!dokument_->ErsetzeInStuecken(teile, TextPuffer::Schrittart::Ersetzung))
        return false;
      p.Waehle(hauptCaret, hauptCaret);
      return true;
    });
  }
  if (!ok)
    return false;
  // The old ranges refer to the text before the edit, so they are replaced entirely by the
  // precomputed carets.
  WeitereAuswahlen.clear();
  WeitereAuswahlen.reserve(carets.size());
  for (const std::int32_t c : carets)
    WeitereAuswahlen.emplace_back(c, c);
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
  if (teil && teil->Moeglich()) {
    bool gleich = true;
    std::int32_t z = 0;
    for (std::size_t i = 0; i < zeilen.size() && gleich; ++i) {
      // The start of the new text is its end minus its length, in the first piece of the example
      // 13 - 3 = 10. Its lines are compared with those noted before the edit; one difference is
      // enough to make gleich false.
      const auto von = static_cast<std::int32_t>(enden[i] - static_cast<std::int64_t>(plan[i].Text.size()));
      const std::int32_t z0 = dokument_->ZeileVonAb(von, z);
      z = dokument_->ZeileVonAb(enden[i], z0);
      gleich = z0 == zeilen[i].first && z == zeilen[i].second;
    }
    teil->Beende(zeilen, gleich);
  }
  return true;
}

// Text that the Tab key inserts at this position. With spaces it fills up to the next tab stop: at
// tab width 4 and visible column 6 it gives two spaces, at column 8 a full four. TabSize() must be
// positive because it is used as a divisor.
std::u16string CodeEditor::Tabulator(std::int32_t stelle) const {
  if (!InsertSpaces())
    return u"\t";
  const std::int32_t tab = TabSize();
  const auto [zeile, spalte] = dokument_->Position(stelle);
  const std::int32_t v = dokument_->SichtSpalte(zeile, spalte, tab);
  return std::u16string(static_cast<std::size_t>(tab - v % tab), u' ');
}

// ---- Bewegen ----

void CodeEditor::MehrfachBewege(const Mehrfachbewegung& bewegung, bool erweitern) {
  // Moves all carets by the same rule. With erweitern the anchors stay and the selections grow or
  // shrink; without it they collapse to the new caret. The final Normalisiere is needed because
  // carets can meet, for instance two on one line after Home.
  const TextPuffer& p = dokument_->Puffer();
  const std::int32_t n = p.Laenge();
  auto neu = [&](std::int32_t anker, std::int32_t caret) {
    const std::int32_t c = std::clamp(bewegung(std::min(anker, caret), std::max(anker, caret), caret), 0, n);
    return std::pair(erweitern ? anker : c, c);
  };
  for (auto& w : WeitereAuswahlen)
    w = neu(w.first, w.second);
  const auto haupt = neu(p.Anker(), p.Caret());
  WaehleMehrfach(haupt.first, haupt.second);
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

// Position delta lines further in the same column, shortened to the end of the target line: from
// column 10 onto a line of four units it gives column 4. Beyond the first or last line the
// position stays unchanged.
std::int32_t CodeEditor::Senkrecht(std::int32_t stelle, std::int32_t delta) const {
  const auto [zeile, spalte] = dokument_->Position(stelle);
  const std::int64_t ziel = std::int64_t(zeile) + delta;
  if (ziel < 0 || ziel >= dokument_->ZeilenAnzahl())
    return stelle;
  const auto z = static_cast<std::int32_t>(ziel);
  const std::int32_t anfang = dokument_->ZeilenAnfang(z);
  return anfang + std::min(spalte, dokument_->ZeilenEnde(z) - anfang);
}

// ---- Vorkommen ----

bool CodeEditor::WaehleWortAmCaret() {
  // Selects the word at the main caret. Without a word there it returns false and leaves the
  // selections alone.
  const TextPuffer& p = dokument_->Puffer();
  const auto [anfang, ende] = Wortgrenzen::WortBei(p.Text(), p.Caret());
  if (anfang >= ende)
    return false;
  WaehleMehrfach(anfang, ende);
  // Das Wort kann weitere Carets überdecken: sie gehen in der Hauptauswahl auf.
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
  return true;
}

// Without a main selection, the first call just selects the word at the caret; later calls add one
// occurrence at a time. The new hit becomes the main selection and the previous one moves into the
// list, so the next search continues from the latest hit.
bool CodeEditor::SelectNextOccurrence() {
  PruefeZugriff();
  const TextPuffer& p = dokument_->Puffer();
  if (!p.HatAuswahl())
    return WaehleWortAmCaret();
  const std::u16string begriff = SelectedText();
  const std::u16string_view text = p.Text();
  // Compares bounds rather than anchor and caret, so a selection made backwards also counts as
  // already chosen.
  const auto gewaehlt = [&](std::size_t stelle) {
    const auto s = static_cast<std::int32_t>(stelle), e = static_cast<std::int32_t>(stelle + begriff.size());
    if (p.AuswahlAnfang() == s && p.AuswahlEnde() == e)
      return true;
    return std::any_of(WeitereAuswahlen.begin(), WeitereAuswahlen.end(), [&](const auto& w) {
      return std::min(w.first, w.second) == s && std::max(w.first, w.second) == e;
    });
  };
  std::optional<std::size_t> treffer;
  // Searches from the end of the main selection first, then again from the start of the text. In
  // "ab ab ab" with 3..5 selected, the first hit is 6; once that is selected too, the second round
  // finds 0.
  for (const std::size_t ab : {static_cast<std::size_t>(p.AuswahlEnde()), std::size_t{0}}) {
    for (std::size_t i = text.find(begriff, ab); i != std::u16string_view::npos;
         i = text.find(begriff, i + 1))
      if (!gewaehlt(i)) {
        treffer = i;
        break;
      }
    if (treffer)
      break;
  }
  if (!treffer || static_cast<std::int32_t>(WeitereAuswahlen.size()) >= kMaxWeitere)
    return false;
  // The old main selection has to be stored before WaehleMehrfach overwrites it.
  WeitereAuswahlen.emplace_back(p.Anker(), p.Caret());
  const auto s = static_cast<std::int32_t>(*treffer);
  WaehleMehrfach(s, s + static_cast<std::int32_t>(begriff.size()));
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
  return true;
}

// Selects the occurrences of the selected text, or of the word at the caret, up to kMaxWeitere
// hits, and returns the number of selections. Previous further selections are discarded. Without a
// selection or a word the result is 0.
std::int32_t CodeEditor::SelectAllOccurrences() {
  PruefeZugriff();
  const TextPuffer& p = dokument_->Puffer();
  if (!p.HatAuswahl() && !WaehleWortAmCaret())
    return 0;
  const std::u16string begriff = SelectedText();
  const std::u16string_view text = p.Text();
  WeitereAuswahlen.clear();
  // The scan also finds the main selection itself; Normalisiere merges that duplicate. With three
  // hits, one of them being the main selection, two further entries remain, and the result is 2 +
  // 1 = 3.
  for (std::size_t i = text.find(begriff);
       i != std::u16string_view::npos && static_cast<std::int32_t>(WeitereAuswahlen.size()) < kMaxWeitere;
       i = text.find(begriff, i + begriff.size())) {
    const auto s = static_cast<std::int32_t>(i);
    WeitereAuswahlen.emplace_back(s, s + static_cast<std::int32_t>(begriff.size()));
  }
  Normalisiere();
  if (ansicht_)
    ansicht_->InvalidateVisual();
  return static_cast<std::int32_t>(WeitereAuswahlen.size()) + 1;
}

// ---- Ablage ----

bool CodeEditor::KopiereMehrfach() {
  // Collects the selected texts in document order, separated by the document's line ending, and
  // puts them on the clipboard as one text. The result is also what decides whether a cut may
  // delete.
  if (!Verwaltung() || !Verwaltung()->Zwischenablage)
    return false;
  const std::u16string_view text = dokument_->Puffer().Text();
  std::u16string gesammelt;
  for (const auto& [anker, caret] : AlleAuswahlen()) {
    if (!gesammelt.empty())
      gesammelt += dokument_->Zeilenende();
    const std::int32_t s = std::min(anker, caret), e = std::max(anker, caret);
    gesammelt.append(text.substr(static_cast<std::size_t>(s), static_cast<std::size_t>(e - s)));
  }
  return InAblage(Verwaltung(), gesammelt);
}

// Pastes at all selections. If the clipboard splits into exactly as many pieces as there are
// selections, they are handed out one by one; otherwise each selection receives the whole text.
bool CodeEditor::FuegeMehrfachEin() {
  if (IsReadOnly())
    return false;
  const std::optional<std::u16string> gelesen = AusAblage(Verwaltung());
  if (!gelesen)
    return false;
  const std::u16string& text = *gelesen;
  const std::vector<std::u16string> stuecke = Stuecke(text);
  if (stuecke.size() == WeitereAuswahlen.size() + 1) {
    std::size_t k = 0;
    return MehrfachErsetze([&](std::int32_t s, std::int32_t e, std::int32_t) {
      // The counter matches pieces to selections because MehrfachErsetze calls the callback in
      // ascending order. The min keeps the index within the list.
      return std::tuple(stuecke[std::min(k++, stuecke.size() - 1)], s, e);
    });
  }
  const std::u16string ganz = Angeglichen(text);
  return MehrfachErsetze(
      [&](std::int32_t s, std::int32_t e, std::int32_t) { return std::tuple(ganz, s, e); });
}

// ---- Tasten, Text, Zeiger ----

void CodeEditor::MehrfachTaste(VelmorObject& sender, KeyEventArgs& e) {
  // Keys already handled, or for which AusLeiste applies, are left alone. Handled is set only if
  // Mehrfachtaste took the key, so others can still reach later handlers.
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.AusLeiste(e))
    return;
  if (editor.Mehrfachtaste(e))
    e.Handled = true;
}

// Returns true if the key is used up, even where the action itself had no effect, for example in a
// read-only editor. False leaves it to the ordinary handling.
bool CodeEditor::Mehrfachtaste(KeyEventArgs& e) {
  const ModifierKeys m = e.Modifikatoren;
  // These two combinations also work with a single caret, since they are what creates the further
  // ones; hence they come before the check for an empty list.
  if (m == Mit(ModifierKeys::Alt, ModifierKeys::Shift)) {
    if (e.Key == Key::OemPeriod) {
      SelectNextOccurrence();
      return true;
    }
    if (e.Key == Key::OemSemicolon) {
      SelectAllOccurrences();
      return true;
    }
  }
  if (WeitereAuswahlen.empty() || Hat(m, ModifierKeys::Alt) || Hat(m, ModifierKeys::Windows))
    return false;
  const bool strg = Hat(m, ModifierKeys::Control), umsch = Hat(m, ModifierKeys::Shift);
  const bool keine = m == ModifierKeys::None, nurStrg = m == ModifierKeys::Control;
  const std::u16string_view text = dokument_->Puffer().Text();
  switch (e.Key) {
    case Key::Back:
    case Key::Delete: {
      if (!keine && !nurStrg)
        return false;
      const bool zurueck = e.Key == Key::Back;
      MehrfachErsetze([&](std::int32_t s, std::int32_t en, std::int32_t c) {
        // A non-empty selection is deleted as it is. Only at an empty caret does the range extend
        // to the neighbouring character boundary, or with Ctrl to the word boundary.
        if (s != en)
          return std::tuple(std::u16string(), s, en);
        if (zurueck)
          return std::tuple(std::u16string(),
                            strg ? Wortgrenzen::VorigesWort(text, c) : Wortgrenzen::VorigeGrenze(text, c), c);
        return std::tuple(std::u16string(), c,
                          strg ? Wortgrenzen::NaechstesWort(text, c) : Wortgrenzen::NaechsteGrenze(text, c));
      });
      return true;
    }
    case Key::Tab:
      if (!keine)
        return false;
      MehrfachErsetze(
          [&](std::int32_t s, std::int32_t en, std::int32_t) { return std::tuple(Tabulator(s), s, en); });
      return true;
    case Key::Enter: {
      if (!keine)
        return false;
      const std::u16string ende(dokument_->Zeilenende());
      MehrfachErsetze([&](std::int32_t s, std::int32_t en, std::int32_t) { return std::tuple(ende, s, en); });
      return true;
    }
    case Key::Escape:
      if (!keine)
        return false;
      ClearSecondaryCarets();
      return true;
    case Key::Left:
    case Key::Right: {
      const bool links = e.Key == Key::Left;
      MehrfachBewege(
          [&](std::int32_t s, std::int32_t en, std::int32_t c) {
            // Without Shift, a selection collapses to its edge instead of moving on: 3..8 goes to
            // 3 with Left and to 8 with Right, with Ctrl as well.
            if (!umsch && s != en)
              return links ? s : en;
            if (links)
              return strg ? Wortgrenzen::VorigesWort(text, c) : Wortgrenzen::VorigeGrenze(text, c);
            return strg ? Wortgrenzen::NaechstesWort(text, c) : Wortgrenzen::NaechsteGrenze(text, c);
          },
          umsch);
      return true;
    }
    case Key::Up:
    case Key::Down:
    case Key::Home:
    case Key::End: {
      // Ctrl with these keys is not treated per caret and goes back to the ordinary handling.
      if (strg)
        return false;
      const Key k = e.Key;
      MehrfachBewege(
          [&](std::int32_t, std::int32_t, std::int32_t c) {
            if (k == Key::Up || k == Key::Down)
              return Senkrecht(c, k == Key::Up ? -1 : 1);
            const std::int32_t zeile = dokument_->ZeileVon(c);
            return k == Key::Home ? dokument_->ZeilenAnfang(zeile) : dokument_->ZeilenEnde(zeile);
          },
          umsch);
      return true;
    }
    case Key::C:
    case Key::Insert:
      if (!nurStrg)
        return false;
      KopiereMehrfach();
      return true;
    case Key::X:
      if (!nurStrg)
        return false;
      // Deletes only after the copy succeeded, otherwise the text would be lost. The key counts as
      // handled in either case.
      if (!IsReadOnly() && KopiereMehrfach())
        MehrfachErsetze([](std::int32_t s, std::int32_t en, std::int32_t) {
          return std::tuple(std::u16string(), s, en);
        });
      return true;
    case Key::V:
      if (!nurStrg)
        return false;
      FuegeMehrfachEin();
      return true;
    default:
      return false;
  }
}

// Typed text goes to all selections once further ones exist; with a single caret the event passes
// through untouched.
void CodeEditor::MehrfachZeichen(VelmorObject& sender, TextInputEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.WeitereAuswahlen.empty() || editor.IsReadOnly() || editor.AusLeiste(e))
    return;
  // Set before the character is checked, so one that cannot be encoded is swallowed and does not
  // reach a later handler.
  e.Handled = true;
  const std::u16string zeichen = Kodiert(e.Zeichen);
  if (zeichen.empty())
    return;
  editor.MehrfachErsetze(
      [&](std::int32_t s, std::int32_t en, std::int32_t) { return std::tuple(zeichen, s, en); });
}

// Responds to the left button with exactly Ctrl+Alt; an additional Shift already rules it out.
void CodeEditor::MehrfachDruck(VelmorObject& sender, PointerEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || e.GeaenderteTaste != ZeigerTasten::Links ||
      e.Modifikatoren != Mit(ModifierKeys::Control, ModifierKeys::Alt) || !editor.ansicht_ ||
      editor.AusLeiste(e))
    return;
  e.Handled = true;
  editor.MehrfachKlick(e);
}

// Toggles a caret at the clicked position. A further empty caret there is removed; otherwise one
// is added, unless the main caret itself was hit.
void CodeEditor::MehrfachKlick(PointerEventArgs& e) {
  Focus();
  const graphics::Point lage = e.PositionIn(ansicht_.get());
  const std::int32_t stelle = ansicht_->IndexBei(lage.X, lage.Y).first;
  const TextPuffer& p = dokument_->Puffer();
  const auto caret = std::find(WeitereAuswahlen.begin(), WeitereAuswahlen.end(), std::pair(stelle, stelle));
  if (caret != WeitereAuswahlen.end()) {
    WeitereAuswahlen.erase(caret);
  } else if (p.HatAuswahl() || p.Caret() != stelle) {
    // A click inside an existing selection changes nothing in the end: with 3..8 selected, a caret
    // at 5 is merged into it by Normalisiere.
    AddSelection(stelle, stelle);
  } else if (!WeitereAuswahlen.empty()) {
    // The main caret was clicked. As there must be a main selection, the further one with the
    // greatest start takes its place; without further ones the click has no effect on the carets.
    const auto letzte =
        std::max_element(WeitereAuswahlen.begin(), WeitereAuswahlen.end(), [](const auto& a, const auto& b) {
          return std::min(a.first, a.second) < std::min(b.first, b.second);
        });
    // Copied first, because erase invalidates the iterator. Erasing before the promotion keeps the
    // entry from existing twice.
    const auto neu = *letzte;
    WeitereAuswahlen.erase(letzte);
    WaehleMehrfach(neu.first, neu.second);
  }
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

}  // namespace velmor::ui
