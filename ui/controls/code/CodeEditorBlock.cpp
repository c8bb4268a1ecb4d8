// Der Spaltenblock: ein Rechteck aus Zeilen und sichtbaren Spalten (Tabulatoren bis zum nächsten
// Tabstopp). Tippen, Tab, Entfernen, Rücktaste, Ausschneiden und Einfügen bauen den neuen Text aller
// Blockzeilen in einem Stück und ersetzen die Zeilen in einem Schritt; danach bleibt ein Block ohne
// Breite (ein Spaltencaret) auf denselben Zeilen.
//
// Spalten zählen je UTF-16-Einheit eine, ein Tabulator bis zum Tabstopp. Eine Grenze fällt nie
// zwischen die Hälften eines Surrogatpaars; Rücktaste und Entfernen nehmen einen ganzen Codepunkt.

#include <algorithm>

#include "base/Utf.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/code/CodeEditorTeile.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

using namespace codeteile;

std::optional<CodeSpaltenauswahl> CodeEditor::ColumnSelection() const {
  if (!Spaltenblock)
    return std::nullopt;
  const CodeBlock& b = *Spaltenblock;
  return CodeSpaltenauswahl{b.ErsteZeile(), b.LetzteZeile(), b.LinkeSpalte(), b.RechteSpalte()};
}

std::int32_t CodeEditor::BlockGrenze(std::int32_t zeile, std::int32_t sichtSpalte) const {
  std::int32_t sicht;
  return BlockGrenze(dokument_->Zeile(zeile), sichtSpalte, TabSize(), sicht);
}

std::int32_t CodeEditor::BlockGrenze(std::u16string_view text, std::int32_t sichtSpalte, std::int32_t tab,
                                     std::int32_t& sicht) const {
  long long v;
  // Die Zeile ist eine Sicht in den Text: ihr Anfang ist ihr Abstand zu dessen Anfang.
  const auto anfang = static_cast<int>(text.data() - dokument_->Puffer().Text().data());
  auto j = static_cast<std::int32_t>(dokument_->ZeichenBeiSichtSpalteAb(anfang, text, sichtSpalte, tab, v));
  // Die hohe Hälfte davor ist kein Tabulator: eine Spalte weniger.
  if (j > 0 && j < static_cast<std::int32_t>(text.size()) && Tief(text[static_cast<std::size_t>(j)]) &&
      Hoch(text[static_cast<std::size_t>(j - 1)])) {
    --j;
    --v;
  }
  sicht = static_cast<std::int32_t>(std::min<long long>(v, INT32_MAX));
  return j;
}

void CodeEditor::SetzeBlock(const std::optional<CodeBlock>& block) {
  Spaltenblock = block;
  if (block) {
    // Zeilen ausserhalb des Dokuments und negative Spalten gibt es im Block nicht.
    const std::int32_t letzte = dokument_->ZeilenAnzahl() - 1;
    CodeBlock& b = *Spaltenblock;
    b = {std::clamp(b.AnkerZeile, 0, letzte), std::max(b.AnkerSpalte, 0), std::clamp(b.CaretZeile, 0, letzte),
         std::max(b.CaretSpalte, 0)};
    const std::int32_t zeile = b.CaretZeile;
    const std::int32_t stelle = dokument_->ZeilenAnfang(zeile) + BlockGrenze(zeile, b.CaretSpalte);
    const Gesetzt g(blockSchritt_);
    Waehle(stelle, stelle, true);
  } else {
    blockZug_ = false;
  }
  if (ansicht_)
    ansicht_->InvalidateVisual();
}

std::u16string CodeEditor::BlockText() const {
  std::u16string aus;
  if (!Spaltenblock)
    return aus;
  const CodeBlock& b = *Spaltenblock;
  const std::int32_t letzte = std::min(b.LetzteZeile(), dokument_->ZeilenAnzahl() - 1);
  for (std::int32_t z = std::max(b.ErsteZeile(), 0); z <= letzte; ++z) {
    if (z > b.ErsteZeile())
      aus += dokument_->Zeilenende();
    const std::int32_t m = BlockGrenze(z, b.LinkeSpalte()), n = BlockGrenze(z, b.RechteSpalte());
    if (n > m)
      aus += dokument_->Zeile(z).substr(static_cast<std::size_t>(m), static_cast<std::size_t>(n - m));
  }
  return aus;
}

std::int32_t CodeEditor::SichtBreite(std::u16string_view text, std::int32_t startSpalte) const {
  const std::int64_t tab = TabSize() < 2 ? 1 : TabSize();
  std::int64_t v = startSpalte;
  for (const char16_t c : text)
    v = c == u'\t' ? tab * (v / tab + 1) : v + 1;
  return static_cast<std::int32_t>(std::min<std::int64_t>(v - startSpalte, INT32_MAX));
}

std::int32_t CodeEditor::LaengsteSichtzeile(std::int32_t erste, std::int32_t letzte) const {
  const std::int32_t tab = TabSize();
  std::int32_t laengste = 0;
  erste = std::max(erste, 0);
  letzte = std::min(letzte, dokument_->ZeilenAnzahl() - 1);
  for (std::int32_t z = erste; z <= letzte && laengste < kMaxBlockSpalte; ++z)
    laengste =
        std::max(laengste, dokument_->SichtSpalte(z, static_cast<int>(dokument_->Zeile(z).size()), tab));
  return std::min(laengste, kMaxBlockSpalte);
}

namespace {
// Der Text zwischen den Blockzeilen, wie er im Dokument steht: jede Zeile behält ihren Umbruch.
std::u16string_view Umbruch(const CodeDokument& d, std::int32_t zeile) {
  const std::int32_t von = d.ZeilenEnde(zeile - 1), bis = d.ZeilenAnfang(zeile);
  return d.Puffer().Text().substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von));
}
}  // namespace

bool CodeEditor::BlockErsetze(const std::function<std::u16string_view(std::int32_t)>& text) {
  if (!Spaltenblock || IsReadOnly())
    return false;
  // Die Ansicht malt danach nur ab der Spalte neu, ab der sich eine sichtbare Reihe ändert.
  std::optional<CodeAnsicht::Blockzeichnen> teil;
  if (ansicht_)
    teil.emplace(*ansicht_);
  {
    const Gesetzt g(blockSchritt_);
    UebernimmKomposition();
  }
  const CodeBlock b = *Spaltenblock;
  const std::int32_t erste = std::clamp(b.ErsteZeile(), 0, dokument_->ZeilenAnzahl() - 1);
  const std::int32_t letzte = std::clamp(b.LetzteZeile(), erste, dokument_->ZeilenAnzahl() - 1);
  const std::int32_t links = b.LinkeSpalte(), rechts = b.RechteSpalte();
  const std::int32_t tab = TabSize();
  std::int32_t spalte = links;
  // Je Zeile ein Stück [Anfang + m, Anfang + n) -> Auffüllung und Text; der Text dazwischen bleibt an
  // Ort und Stelle (samt den Umbrüchen der Zeilen). Leere Stücke an beiden Enden halten die Spanne
  // bei [Anfang der ersten, Ende der letzten Zeile), wie sie Schritt und Meldung immer hatten.
  // Die neuen Texte stehen hintereinander in blockTexte_, je Zeile drei Zahlen in blockGrenzen_:
  // Anfang und Ende des Stücks und das Ende seines Texts.
  const std::int32_t von = dokument_->ZeilenAnfang(erste), bis = dokument_->ZeilenEnde(letzte);
  blockTexte_.clear();
  blockGrenzen_.clear();
  blockGrenzen_.reserve(3 * static_cast<std::size_t>(letzte - erste + 1));
  long long neuLaenge = bis - von;
  bool gleich = true;
  // Je Zeile ein Gang für jede Grenze (bei einem Spaltencaret einer für beide), der die sichtbare
  // Spalte gleich mitrechnet.
  // Die Zeilen stehen nacheinander im Text, und doch fiel das erste Lesen jeder Zeile aus dem Speicher
  // (nach dem Bild des letzten Anschlags ist der Text nicht mehr im Cache): der Text einige Zeilen
  // voraus wird schon angefordert.
  constexpr std::int32_t kVoraus = 24;
  const char16_t* voraus = dokument_->Puffer().Text().data();
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (z + kVoraus <= letzte)
      __builtin_prefetch(voraus + dokument_->ZeilenAnfang(z + kVoraus));
    const std::u16string_view zeile = dokument_->Zeile(z);
    std::int32_t v, w;
    const std::int32_t m = BlockGrenze(zeile, links, tab, v);
    const std::int32_t n = rechts == links ? m : std::max(m, BlockGrenze(zeile, rechts, tab, w));
    const std::u16string_view r = text(z);
    if (z == b.CaretZeile)
      spalte = links + SichtBreite(r, links);
    const std::size_t ab = blockTexte_.size();
    if (!r.empty() && v < links)
      blockTexte_.append(static_cast<std::size_t>(links - v), u' ');
    blockTexte_.append(r);
    const std::u16string_view neu = std::u16string_view(blockTexte_).substr(ab);
    gleich = gleich && neu == zeile.substr(static_cast<std::size_t>(m), static_cast<std::size_t>(n - m));
    neuLaenge += static_cast<long long>(neu.size()) - (n - m);
    if (neuLaenge > TextPuffer::kHoechstLaenge)
      return false;
    const std::int32_t anfang = static_cast<std::int32_t>(zeile.data() - voraus);
    blockGrenzen_.push_back(anfang + m);
    blockGrenzen_.push_back(anfang + n);
    blockGrenzen_.push_back(static_cast<std::int32_t>(blockTexte_.size()));
  }
  const TextPuffer& p = dokument_->Puffer();
  if (neuLaenge + (p.Laenge() - (bis - von)) > TextPuffer::kHoechstLaenge)
    return false;
  spalte = std::min(spalte, kMaxBlockSpalte);
  // Was nichts ändert, macht keinen Schritt.
  if (!gleich) {
    std::vector<TextPuffer::Stueck>& stuecke = blockStuecke_;
    const std::size_t zeilen = blockGrenzen_.size() / 3;
    stuecke.resize(zeilen + 2);
    stuecke.front() = {von, von, {}};
    const std::u16string_view texte = blockTexte_;
    std::size_t ab = 0;
    for (std::size_t k = 0; k < zeilen; ++k) {
      const auto ende = static_cast<std::size_t>(blockGrenzen_[3 * k + 2]);
      stuecke[k + 1] = {blockGrenzen_[3 * k], blockGrenzen_[3 * k + 1], texte.substr(ab, ende - ab)};
      ab = ende;
    }
    stuecke.back() = {bis, bis, {}};
    bool ok;
    {
      const Gesetzt g(blockSchritt_);
      ok =
          Bearbeite([&] { return dokument_->ErsetzeInStuecken(stuecke, TextPuffer::Schrittart::Ersetzung); });
    }
    stuecke.clear();
    if (!ok)
      return false;
  }
  SetzeBlock(CodeBlock{b.AnkerZeile, spalte, b.CaretZeile, spalte});
  if (teil)
    teil->Beende();
  return true;
}

bool CodeEditor::BlockLoesche(bool rueckwaerts) {
  if (IsReadOnly() || !Spaltenblock)
    return false;
  const CodeBlock b = *Spaltenblock;
  if (b.LinkeSpalte() < b.RechteSpalte())
    return BlockErsetze([](std::int32_t) { return std::u16string_view(); });
  std::optional<CodeAnsicht::Blockzeichnen> teil;
  if (ansicht_)
    teil.emplace(*ansicht_);
  {
    const Gesetzt g(blockSchritt_);
    UebernimmKomposition();
  }
  const std::int32_t erste = std::clamp(b.ErsteZeile(), 0, dokument_->ZeilenAnzahl() - 1);
  const std::int32_t letzte = std::clamp(b.LetzteZeile(), erste, dokument_->ZeilenAnzahl() - 1);
  const std::int32_t c = b.LinkeSpalte(), tab = TabSize();
  std::int32_t f = c;
  std::u16string neu;
  for (std::int32_t z = erste; z <= letzte; ++z) {
    if (z > erste)
      neu += Umbruch(*dokument_, z);
    const std::u16string_view zeile = dokument_->Zeile(z);
    const auto laenge = static_cast<std::int32_t>(zeile.size());
    std::int32_t v;
    const std::int32_t m = BlockGrenze(zeile, c, tab, v);
    std::int32_t weg = m, bis = m;
    if (v == c) {
      if (rueckwaerts && m > 0) {
        weg = m - 1;
        if (weg > 0 && Tief(zeile[static_cast<std::size_t>(weg)]) &&
            Hoch(zeile[static_cast<std::size_t>(weg - 1)]))
          --weg;
        if (z == b.CaretZeile)
          f = dokument_->SichtSpalte(z, weg, tab);
      } else if (!rueckwaerts && m < laenge) {
        bis = m + 1;
        if (bis < laenge && Hoch(zeile[static_cast<std::size_t>(m)]) &&
            Tief(zeile[static_cast<std::size_t>(bis)]))
          ++bis;
      }
    }
    neu.append(zeile.substr(0, static_cast<std::size_t>(weg)));
    neu.append(zeile.substr(static_cast<std::size_t>(bis)));
  }
  const std::int32_t von = dokument_->ZeilenAnfang(erste), ende = dokument_->ZeilenEnde(letzte);
  if (neu == dokument_->Puffer().Text().substr(static_cast<std::size_t>(von),
                                               static_cast<std::size_t>(ende - von))) {
    if (teil)
      teil->Beende();
    return true;
  }
  if (rueckwaerts && f == c)
    f = std::max(c - 1, 0);
  bool ok;
  {
    const Gesetzt g(blockSchritt_);
    ok = Bearbeite([&] { return dokument_->Ersetze(von, ende, neu, TextPuffer::Schrittart::Ersetzung); });
  }
  if (!ok)
    return false;
  SetzeBlock(CodeBlock{b.AnkerZeile, f, b.CaretZeile, f});
  if (teil)
    teil->Beende();
  return true;
}

bool CodeEditor::KopiereBlock() {
  return InAblage(Verwaltung(), BlockText());
}

bool CodeEditor::BlockEinfuegen() {
  if (IsReadOnly() || !Spaltenblock)
    return false;
  const std::optional<std::u16string> gelesen = AusAblage(Verwaltung());
  if (!gelesen)
    return false;
  const std::u16string& text = *gelesen;
  const std::vector<std::u16string> stuecke = Stuecke(text);
  const CodeBlock& b = *Spaltenblock;
  const std::int32_t erste = std::max(b.ErsteZeile(), 0);
  const std::size_t zeilen = static_cast<std::size_t>(b.LetzteZeile() - b.ErsteZeile()) + 1;
  if (stuecke.size() == zeilen)
    return BlockErsetze(
        [&](std::int32_t z) { return std::u16string_view(stuecke[static_cast<std::size_t>(z - erste)]); });
  if (stuecke.size() == 1)
    return BlockErsetze([&](std::int32_t) { return std::u16string_view(stuecke.front()); });
  SetzeBlock(std::nullopt);
  return ReplaceSelection(text);
}

// ---- Tasten und Zug ----

void CodeEditor::BlockTaste(VelmorObject& sender, KeyEventArgs& e) {
  auto& editor = static_cast<CodeEditor&>(sender);
  if (e.Handled || editor.AusLeiste(e))
    return;
  if (editor.Blocktaste(e))
    e.Handled = true;
}

bool CodeEditor::Blocktaste(KeyEventArgs& e) {
  const ModifierKeys m = e.Modifikatoren;
  const Key k = e.Key;
  if (m == Mit(ModifierKeys::Alt, ModifierKeys::Shift) &&
      (k == Key::End || k == Key::Home || k == Key::Left || k == Key::Up || k == Key::Right ||
       k == Key::Down)) {
    CodeBlock b;
    if (Spaltenblock) {
      b = *Spaltenblock;
    } else {
      const auto [zeile, spalte] = dokument_->Position(dokument_->Puffer().Caret());
      const std::int32_t v = dokument_->SichtSpalte(zeile, spalte, TabSize());
      b = {zeile, v, zeile, v};
    }
    switch (k) {
      case Key::Home:
        b.CaretSpalte = 0;
        break;
      case Key::Left:
        b.CaretSpalte = std::max(b.CaretSpalte - 1, 0);
        break;
      case Key::Right:
        b.CaretSpalte = std::min(b.CaretSpalte + 1, kMaxBlockSpalte);
        break;
      case Key::Up:
        b.CaretZeile = std::max(b.CaretZeile - 1, 0);
        break;
      case Key::Down:
        b.CaretZeile = std::min(b.CaretZeile + 1, dokument_->ZeilenAnzahl() - 1);
        break;
      default:
        b.CaretSpalte =
            LaengsteSichtzeile(std::min(b.AnkerZeile, b.CaretZeile), std::max(b.AnkerZeile, b.CaretZeile));
        break;
    }
    SetzeBlock(b);
    return true;
  }
  if (!Spaltenblock)
    return false;
  const bool nurStrg = m == ModifierKeys::Control, nurUmsch = m == ModifierKeys::Shift;
  const bool keine = m == ModifierKeys::None;
  if (k == Key::Escape && keine) {
    SetzeBlock(std::nullopt);
  } else if ((k == Key::C || k == Key::Insert) && nurStrg) {
    KopiereBlock();
  } else if ((k == Key::X && nurStrg) || (k == Key::Delete && nurUmsch)) {
    if (!IsReadOnly() && KopiereBlock())
      BlockErsetze([](std::int32_t) { return std::u16string_view(); });
  } else if ((k == Key::V && nurStrg) || (k == Key::Insert && nurUmsch)) {
    BlockEinfuegen();
  } else if ((k == Key::Delete || k == Key::Back) && keine) {
    BlockLoesche(k == Key::Back);
  } else if (k == Key::Tab && keine) {
    if (!IsReadOnly()) {
      const std::int32_t tab = TabSize();
      const std::u16string text =
          InsertSpaces()
              ? std::u16string(static_cast<std::size_t>(tab - Spaltenblock->LinkeSpalte() % tab), u' ')
              : std::u16string(u"\t");
      BlockErsetze([&](std::int32_t) { return std::u16string_view(text); });
    }
  } else {
    return false;
  }
  return true;
}

void CodeEditor::BlockZugBeginnt(double x, double y) {
  if (!ansicht_)
    return;
  const auto [zeile, spalte] = ansicht_->SpalteBei(x, y);
  const std::int32_t s = std::clamp(spalte, 0, kMaxBlockSpalte);
  SetzeBlock(CodeBlock{zeile, s, zeile, s});
  blockZug_ = true;
}

void CodeEditor::BlockZug(double x, double y) {
  if (!ansicht_ || !Spaltenblock)
    return;
  const auto [zeile, spalte] = ansicht_->SpalteBei(x, y);
  const CodeBlock& b = *Spaltenblock;
  SetzeBlock(CodeBlock{b.AnkerZeile, b.AnkerSpalte, zeile, std::clamp(spalte, 0, kMaxBlockSpalte)});
}

}  // namespace velmor::ui
