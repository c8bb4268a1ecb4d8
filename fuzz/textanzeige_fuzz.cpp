// Die Textanzeige mit fremden Eingaben: ein Ressourcenmodul aus der Eingabe lädt in eine eigene
// Schriftbibliothek (kein Fehler verlässt LadeIn, jeder Strom wird geschlossen), dann setzen ein
// Textblock (einfach und mit Inlines) und ein Zelltext fremden UTF-16-Text bei fremder Breite,
// Richtung, Ausrichtung, Umbruch und Kürzung mit echten Schriften (DejaVu Sans, Noto Sans Arabic).
// Kopf: Schalter, Breite (16 Bit), Zahl der Ressourcen; je Ressource Namenslänge, Name, Art,
// Länge (16 Bit) und Bytes; der Rest ist der Text (16 Bit, little endian).

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/text/Projektschriften.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/Zelltext.h"

using namespace velmor;
using fuzzziel::Pruefe;

namespace {

// Splits one input into a small module of named resources and a text, then runs both through font
// loading and text display. Oeffne hands out streams that refer to entries in Ressourcen, and
// openings and closings are counted in the same Modul, so the totals can be compared after
// loading. The text goes through one block twice, first plain and then as inlines, and finally
// through a cell. Block and cell take their fonts from a library kept across runs, whereas the
// resources load into a fresh one.
struct Ressource {
  std::string Name;
  std::vector<std::uint8_t> Bytes;
  std::uint8_t Art = 0;  // Bit 0: Länge unbekannt, Bit 1: scheitert beim Lesen, Bit 2: scheitert beim Öffnen
};

class Strom final : public ui::IRessourcenStrom {
 public:
  // Keeps references only, so the Ressource and the counter in Modul must outlive the stream, and
  // Ressourcen must not grow while one is open, since a vector may move its entries.
  Strom(const Ressource& r, int& geschlossen) : r_(r), geschlossen_(geschlossen) {}
  std::optional<std::int64_t> Laenge() const override {
    return (r_.Art & 1) ? std::nullopt : std::optional<std::int64_t>(std::int64_t(r_.Bytes.size()));
  }
  std::size_t Lies(std::span<std::uint8_t> ziel) override {
    // Fails only after bytes have been delivered: with Art 2, 10 bytes and a target of 4, the
    // first read gives 4 and the second throws. An empty resource stays at position 0 and ends
    // with 0 instead.
    if ((r_.Art & 2) && pos_ > 0)
      throw base::EaFehler("Lesefehler");
    const std::size_t n = std::min(ziel.size(), r_.Bytes.size() - pos_);
    if (n)
      std::memcpy(ziel.data(), r_.Bytes.data() + pos_, n);
    pos_ += n;
    return n;
  }
  // Counts every call, so a stream closed twice upsets the comparison with Geoeffnet just as one
  // left open does.
  void Schliesse() override { ++geschlossen_; }

 private:
  const Ressource& r_;
  int& geschlossen_;
  std::size_t pos_ = 0;
};

class Modul final : public ui::IRessourcenModul {
 public:
  std::vector<Ressource> Ressourcen;
  int Geoeffnet = 0, Geschlossen = 0;
  std::string VollerName() const override { return Ressourcen.empty() ? "" : "Fuzz"; }
  std::vector<std::string> RessourcenNamen() const override {
    std::vector<std::string> n;
    for (const auto& r : Ressourcen)
      n.push_back(r.Name);
    return n;
  }
  std::unique_ptr<ui::IRessourcenStrom> Oeffne(std::string_view name) override {
    for (const auto& r : Ressourcen)
      if (r.Name == name) {
        // Throws before the count goes up, because without a stream there is nothing to close.
        // Among duplicate names the first entry decides.
        if (r.Art & 4)
          throw base::NichtUnterstuetztFehler("Nicht unterstützt");
        ++Geoeffnet;
        return std::make_unique<Strom>(r, Geschlossen);
      }
    return nullptr;
  }
};

const ui::BibliothekRef& Bibliothek() {
  // Built on first use and kept for the life of the process, so later inputs don't read the font
  // files again.
  static const ui::BibliothekRef b = [] {
    auto bib = std::make_shared<text::Schriftbibliothek>(text::Schriftbibliothek::kStandardDateibytes, 8, 8);
    for (const char* p : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf"})
      if (auto bytes = bib->LeseDatei(p))
        bib->Registriere(bytes, p, 1, true);
    return bib;
  }();
  return b;
}

template <class E>
void Schmuecke(E& e, std::uint8_t schalter) {
  ui::TextElement::SetSchriftbibliothek(e, Bibliothek());
  // Sizes run from 8 to 23. Bit 0 feeds both size and direction: 0x21 gives size 9, right to left.
  ui::TextElement::SetFontSize(e, 8 + schalter % 16);
  e.SetFlowDirection((schalter & 1) ? ui::FlowDirection::RightToLeft : ui::FlowDirection::LeftToRight);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 4)
    return 0;
  std::size_t pos = 0;
  const std::uint8_t schalter = daten[pos++];
  // Sixteenths from 0 to 4095.9375; the bytes 40 06 make 1600 / 16 = 100.
  const double breite = (daten[pos] | daten[pos + 1] << 8) / 16.0;
  pos += 2;
  const int anzahl = daten[pos++] % 4;
  Modul modul;
  for (int i = 0; i < anzahl && pos + 4 <= groesse; ++i) {
    Ressource r;
    const std::size_t gewuenscht = daten[pos++] % 24;
    const std::size_t namenslaenge = std::min<std::size_t>(gewuenscht, groesse - pos);
    // Puts 0, 7 or 14 characters of kPraefix before the foreign name for i = 0, 1, 2, so names
    // with a missing or partial prefix turn up too.
    r.Name = std::string(ui::Projektschriften::kPraefix).substr(0, (i * 7) % 18) +
             std::string(reinterpret_cast<const char*>(daten + pos), namenslaenge);
    pos += namenslaenge;
    // Drops the half-read resource; pos stays behind its name, and the text starts there.
    if (pos + 3 > groesse)
      break;
    r.Art = daten[pos++];
    // The check above leaves at least two bytes here, so the subtraction can't wrap; a length that
    // is too large shrinks to what is left.
    const std::size_t laenge = std::min<std::size_t>(daten[pos] | daten[pos + 1] << 8, groesse - pos - 2);
    pos += 2;
    r.Bytes.assign(daten + pos, daten + pos + laenge);
    pos += laenge;
    modul.Ressourcen.push_back(std::move(r));
  }
  auto bibliothek = std::make_shared<text::Schriftbibliothek>(1 << 20, 16, 16);
  // No try surrounds the call, so an exception leaving LadeIn ends the run.
  const int geladen = ui::Projektschriften::LadeIn(&modul, bibliothek.get());
  Pruefe(geladen >= 0 && geladen <= int(modul.Ressourcen.size()));
  Pruefe(modul.Geschlossen == modul.Geoeffnet);

  std::u16string text;
  for (; pos + 1 < groesse; pos += 2)
    text.push_back(char16_t(daten[pos] | daten[pos + 1] << 8));
  // The cut counts UTF-16 units and may split a surrogate pair, which the input can also contain
  // unpaired.
  if (text.size() > 600)
    text.resize(600);
  const auto ausrichtung = static_cast<text::TextAusrichtung>((schalter >> 1) % 6);

  auto block = ui::Neu<ui::TextBlock>();
  Schmuecke(*block, schalter);
  block->SetText(base::Utf16ZuUtf8(text));
  block->SetTextAlignment(ausrichtung);
  block->SetTextWrapping((schalter & 16) ? ui::TextWrapping::Wrap : ui::TextWrapping::NoWrap);
  block->SetTextTrimming((schalter & 32) ? ui::TextTrimming::CharacterEllipsis : ui::TextTrimming::None);
  ui::LayoutManager::Aktualisiere(block.get(), breite, 400);
  // Holds only for the ellipsis without wrapping: bit 5 set, bit 4 clear. The comparison uses the
  // block's own text converted back, so changes made by the conversion to UTF-8 don't pass for
  // trimming.
  if (block->Layout() && (schalter & 48) == 32 &&
      block->AngezeigterText() != base::Utf8ZuUtf16(block->Text())) {
    const std::u16string& gezeigt = block->AngezeigterText();
    Pruefe(!gezeigt.empty() && gezeigt.back() == u'\u2026');
    Pruefe(block->Satzlaeufe() <= 1 + 33 + 1);
  }
  // Derselbe Text als Inlines: an jedem Zeilenvorschub ein Umbruch, dazwischen Läufe, jeder
  // zweite fett.
  block->SetText("");
  std::size_t anfang = 0;
  // Runs one past the last unit so that the final run is added as well; an empty text still gives
  // one empty run.
  for (std::size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == u'\n') {
      auto lauf = ui::Neu<ui::Run>(base::Utf16ZuUtf8(std::u16string_view(text).substr(anfang, i - anfang)));
      // Each line adds a run and a break, so from an empty list the count before each run is 0, 2,
      // 4, 6, and the remainder 2 picks the second and fourth.
      if (block->Inlines().Count() % 4 == 2) {
        auto fett = ui::Neu<ui::Bold>();
        fett->Inlines().Add(lauf);
        block->Inlines().Add(fett);
      } else {
        block->Inlines().Add(lauf);
      }
      if (i < text.size())
        block->Inlines().Add(ui::Neu<ui::LineBreak>());
      anfang = i + 1;
    }
  ui::LayoutManager::Aktualisiere(block.get(), breite, 400);

  auto zelle = ui::Neu<ui::Zelltext>();
  Schmuecke(*zelle, schalter);
  if (ausrichtung != text::TextAusrichtung::Blocksatz)
    zelle->SetTextAlignment(ausrichtung);
  zelle->SetzeText(text);
  Pruefe(zelle->Zeichen().size() <= std::size_t(ui::Zelltext::kMaxZeichen));
  ui::LayoutManager::Aktualisiere(zelle.get(), breite, 30);
  if (zelle->Vorbereitet() && zelle->Gekuerzt() && zelle->SchnellerWeg())
    Pruefe(zelle->Sichtbar() >= 0 && zelle->Sichtbar() <= int(zelle->Zeichen().size()));
  const auto version = zelle->Textversion();
  zelle->SetzeText(text);
  // Setting an equal text must not count as a change.
  Pruefe(zelle->Textversion() == version);
  return 0;
}
