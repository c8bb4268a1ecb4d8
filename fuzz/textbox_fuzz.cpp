// Eingabefelder unter fremden Folgen von Tasten, Text, Komposition, Zeigern, Einfügen und Setzen
// aus Code, deren Texte die Bytes der Eingabe sind (auch ungültiges UTF-8), in einer TextBox oder
// einer PasswordBox im Baum mit Eingabeverwaltung und echter Schrift (DejaVu Sans).
//
// Nach jedem Schritt gilt: Text ist der Speicher (TextBox), Anker und Caret liegen im Text und nie
// zwischen den Hälften eines Surrogatpaars, ein Schritt mit Links oder Rechts endet auf einer
// Graphemgrenze, ein Kennwortfeld hat kein Protokoll, und keine Komposition läuft in einem
// Kennwortfeld. Ausser den Fehlern der Eigenschaftsprüfung verlässt nichts die Aufrufe.
//
// Kopf: Schalter (Bit 0 Kennwortfeld, Bit 1 mehrzeilig, Bit 2 Umbruch, Bit 3 von rechts nach links);
// dann Schritte aus Art und Nutzdaten.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/Wortgrenzen.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"
#include "ui/layout/StackPanel.h"

using namespace velmor;
using fuzzziel::Pruefe;

namespace {

// Drives one text field through up to 64 steps decoded from the input and checks its buffer after
// each. Leser supplies the bytes, and the kind of step chooses between events sent through
// EingabeVerwaltung and direct calls on the box. The steps share the box, the clipboard held in
// Ablage and a clock that only moves forward, so later ones meet the text, selection or
// composition that earlier ones left. Layout and an occasional Takt come before the checks, which
// therefore see the state after the whole step.
class Ablage final : public ui::IHostAblage {
 public:
  std::optional<std::string> Text;
  bool SchreibeText(std::u16string_view t) override {
    Text = base::Utf16ZuUtf8(t);
    return true;
  }
  std::optional<std::string> LeseText() override { return Text; }
};

const ui::BibliothekRef& Bibliothek() {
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

struct Leser {
  const std::uint8_t* d;
  std::size_t n, pos = 0;
  bool Ende() const { return pos >= n; }
  // Gives 0 once the input is used up, so a step that has begun can finish without checks of its
  // own.
  std::uint8_t Byte() { return pos < n ? d[pos++] : 0; }
  std::string Text() {
    const std::size_t laenge = std::min<std::size_t>(Byte() % 24, n - std::min(pos, n));
    std::string t(reinterpret_cast<const char*>(d + pos), laenge);
    pos += laenge;
    return t;
  }
};

// True when i points at a low surrogate right after a high one. For the units 0061 D83D DE00, i =
// 2 lies in the pair and i = 1 does not; start and end of the text never do.
bool ImPaar(std::u16string_view t, int i) {
  return i > 0 && i < static_cast<int>(t.size()) && t[static_cast<std::size_t>(i)] >= 0xDC00 &&
         t[static_cast<std::size_t>(i)] <= 0xDFFF && t[static_cast<std::size_t>(i) - 1] >= 0xD800 &&
         t[static_cast<std::size_t>(i) - 1] <= 0xDBFF;
}

bool AufGrenze(std::u16string_view t, int i) {
  if (i <= 0 || i >= static_cast<int>(t.size()))
    return true;
  // Goes back one boundary and forward again; only a boundary leads back to itself. For e, U+0301,
  // x, index 1 goes to 0 and then 2, so it is none, while index 2 returns to 2.
  return ui::Wortgrenzen::NaechsteGrenze(t, ui::Wortgrenzen::VorigeGrenze(t, i)) == i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 1)
    return 0;
  Leser l{daten, groesse};
  const std::uint8_t schalter = l.Byte();
  const bool kennwort = schalter & 1;

  auto wurzel = ui::Neu<ui::StackPanel>();
  // Steps common to both kinds go through box. Exactly one of the two typed references is set, and
  // the tests on them below tell the kinds apart.
  ui::Ref<ui::TextBoxBase> box;
  ui::Ref<ui::TextBox> textbox;
  ui::Ref<ui::PasswordBox> passwort;
  if (kennwort)
    box = passwort = ui::Neu<ui::PasswordBox>();
  else
    box = textbox = ui::Neu<ui::TextBox>();
  ui::TextElement::SetSchriftbibliothek(*box, Bibliothek());
  ui::TextElement::SetFontSize(*box, 14);
  box->SetWidth(200);
  box->SetHeight(80);
  box->SetAcceptsReturn(schalter & 2);
  if (schalter & 4)
    box->SetTextWrapping(ui::TextWrapping::Wrap);
  if (schalter & 8)
    box->SetFlowDirection(ui::FlowDirection::RightToLeft);
  wurzel->FuegeHinzu(box);
  ui::EingabeVerwaltung eingabe(wurzel);
  auto ablage = std::make_shared<Ablage>();
  eingabe.Zwischenablage = ablage;
  // Gives the box its place before focus and the first pointer event.
  ui::LayoutManager::Aktualisiere(wurzel.get(), 220, 100);
  eingabe.Fokussiere(box.get());

  std::int64_t zeit = 1000;
  for (int schritt = 0; schritt < 64 && !l.Ende(); ++schritt) {
    const std::uint8_t art = l.Byte();
    // Advances by 1 to 1021, never by 0, so times rise strictly from step to step.
    zeit += 1 + l.Byte() * 4;
    bool links = false;
    switch (art % 8) {
      case 0: {
        const auto key = static_cast<ui::Key>(l.Byte() % ui::kKeyAnzahl);
        const auto mod = static_cast<ui::ModifierKeys>(l.Byte() % 8);
        // Only the plain arrows are marked for the boundary check; with a modifier the key may
        // mean something else.
        links = (key == ui::Key::Left || key == ui::Key::Right) && mod == ui::ModifierKeys::None;
        eingabe.Verarbeite(ui::EingabeEreignis::Taste(true, key, mod, false, zeit));
        eingabe.Verarbeite(ui::EingabeEreignis::Taste(false, key, mod, false, zeit));
        break;
      }
      case 1: {
        const std::string t = l.Text();
        // The loop has no increment of its own: LiesCodepunkt moves pos and must do so for invalid
        // bytes too, or the loop would not end.
        for (std::size_t pos = 0; pos < t.size();)
          eingabe.Verarbeite(ui::EingabeEreignis::Text(static_cast<std::int32_t>(base::LiesCodepunkt(t, pos)),
                                                       ui::ModifierKeys::None, zeit));
        break;
      }
      case 2: {
        // Relies on the three composition phases following one another in EingabeArt. They come in
        // any order, so an end without a beginning is possible.
        const auto phase =
            static_cast<ui::EingabeArt>(static_cast<int>(ui::EingabeArt::KompositionBeginn) + l.Byte() % 3);
        // Up to 31, while the text has at most 23 bytes, so the cursor can lie beyond its end.
        const std::int32_t cursor = l.Byte() % 32;
        eingabe.Verarbeite(ui::EingabeEreignis::Komposition(phase, l.Text(), cursor, zeit));
        break;
      }
      case 3: {
        const auto zeigerArt = static_cast<ui::EingabeArt>(l.Byte() % 3);
        // x reaches 255 and y 99, past the box of 200 by 80, so pointers also land outside it.
        const double x = l.Byte(), y = l.Byte() % 100;
        // Names the button that changed, none for a move. The buttons held are passed separately:
        // none on release, otherwise the left one, so each move is a drag.
        const auto taste =
            zeigerArt == ui::EingabeArt::ZeigerBewegt ? ui::ZeigerTasten::Keine : ui::ZeigerTasten::Links;
        const auto mod = static_cast<ui::ModifierKeys>(l.Byte() & 4);
        eingabe.Verarbeite(ui::EingabeEreignis::Zeiger(zeigerArt, 1, ui::ZeigerArt::Maus,
                                                       zeigerArt == ui::EingabeArt::ZeigerLosgelassen
                                                           ? ui::ZeigerTasten::Keine
                                                           : ui::ZeigerTasten::Links,
                                                       taste, mod, zeit, x, y, 0.5f));
        break;
      }
      case 4:
        // Replaces whatever an earlier step left on the clipboard.
        ablage->Text = l.Text();
        box->Paste();
        break;
      case 5:
        if (textbox)
          textbox->SetText(l.Text());
        else
          passwort->SetPassword(l.Text());
        break;
      case 6: {
        const std::uint8_t w = l.Byte();
        // The low two bits pick the property and bit 2 its value, so both states can be reached: w
        // = 1 turns AcceptsReturn off, w = 5 turns it on. For the maximum length the upper six
        // bits count, and w = 43 gives 10.
        switch (w % 4) {
          case 0:
            box->SetIsReadOnly(w & 4);
            break;
          case 1:
            box->SetAcceptsReturn(w & 4);
            break;
          case 2:
            box->SetTextWrapping((w & 4) ? ui::TextWrapping::Wrap : ui::TextWrapping::NoWrap);
            break;
          default:
            box->SetMaxLength(w / 4);
        }
        break;
      }
      default: {
        const std::uint8_t w = l.Byte();
        switch (w % 6) {
          case 0:
            box->Undo();
            break;
          case 1:
            box->Redo();
            break;
          case 2:
            box->Copy();
            break;
          case 3:
            box->Cut();
            break;
          case 4:
            box->SelectAll();
            break;
          default:
            // Both arguments range from -8 to 247, so negative and overlong selections occur.
            box->Select(l.Byte() - 8, l.Byte() - 8);
        }
      }
    }
    ui::LayoutManager::Aktualisiere(wurzel.get(), 220, 100);
    if (l.Byte() & 1)
      eingabe.Takt(zeit);

    // Fetched anew in each step, after the last call that may change the text.
    const ui::TextPuffer& p = box->Puffer();
    const std::u16string_view t = p.Text();
    Pruefe(p.Anker() >= 0 && p.Anker() <= p.Laenge() && p.Caret() >= 0 && p.Caret() <= p.Laenge());
    Pruefe(!ImPaar(t, p.Anker()) && !ImPaar(t, p.Caret()));
    // Left out while a composition is running, and for the password field, whose caret isn't held
    // to grapheme boundaries here.
    if (links && !box->KompositionLaeuft() && textbox)
      Pruefe(AufGrenze(t, p.Caret()));
    // Compares with the buffer and not with the bytes put in, as invalid UTF-8 need not come back
    // unchanged.
    if (textbox)
      Pruefe(textbox->Text() == base::Utf16ZuUtf8(t));
    if (passwort) {
      Pruefe(p.SchrittAnzahl() == 0 && p.VorratLaenge() == 0);
      Pruefe(!passwort->KompositionLaeuft());
      // One displayed unit per stored UTF-16 unit, so an index means the same place in both.
      Pruefe(passwort->AnzeigeText()->size() == t.size());
    }
    const auto [anfang, laenge] = box->KompositionsBereich();
    Pruefe(anfang >= 0 && laenge >= 0 && anfang + laenge <= p.Laenge());
  }
  return 0;
}
