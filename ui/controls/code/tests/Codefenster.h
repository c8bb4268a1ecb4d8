#pragma once

// Gemeinsames der Tests des Code-Editors: echte Monoschriften aus Debian-Paketen (DejaVu Sans Mono,
// JetBrains Mono, Noto Sans Mono) mit Noto Sans CJK und Noto Color Emoji als Ersatz, ein Editor in
// einem Fenster des Headless-Hosts, eine kleine faltende Sprache und eine mit Blockkommentaren.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Fehler.h"
#include "graphics/Brush.h"
#include "ui/controls/code/CodeAnsicht.h"
#include "ui/controls/code/CodeEditor.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/Border.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/hosts/Fensterbindung.h"
#include "ui/hosts/HeadlessFenster.h"
#include "ui/hosts/HeadlessHost.h"

namespace velmor::ui::test {

inline constexpr const char* kJetBrainsMono =
    "/usr/share/fonts/truetype/jetbrains-mono/JetBrainsMono-Regular.ttf";
inline constexpr const char* kNotoSansMono = "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf";
inline constexpr const char* kNotoEmoji = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf";

// Die drei Monoschriften; mit Ersatz dazu Noto Sans CJK und Noto Color Emoji (gross: nur, wer
// sie braucht, lädt sie).
inline std::shared_ptr<text::Schriftbibliothek> Codebibliothek(bool ersatz) {
  if (ersatz) {
    static const auto b = Bibliothek({kDejaVuSansMono, kJetBrainsMono, kNotoSansMono, kNotoCjk, kNotoEmoji});
    return b;
  }
  static const auto b = Bibliothek({kDejaVuSansMono, kJetBrainsMono, kNotoSansMono});
  return b;
}

// Faltet die Bereiche, die ihr gegeben werden; zerlegt nichts.
class Faltsprache final : public ICodeSprache, public ICodeFaltung {
 public:
  std::vector<CodeFaltbereich> Bereiche;
  int Aufrufe = 0;
  std::int32_t Zerlege(std::u16string_view, std::int32_t zustand, std::vector<CodeAbschnitt>&) override {
    return zustand;
  }
  void Faltbereiche(const CodeDokument* dokument, std::vector<CodeFaltbereich>* ziel) override {
    if (!dokument)
      throw base::ArgumentNullFehler("dokument");
    if (!ziel)
      throw base::ArgumentNullFehler("ziel");
    ++Aufrufe;
    ziel->insert(ziel->end(), Bereiche.begin(), Bereiche.end());
  }
};

// Blockkommentare aus „/*“ und „*/“ über Zeilen (Zustand 1: offen), Wörter als Bezeichner.
class Blocksprache final : public ICodeSprache {
 public:
  std::int32_t Zerlege(std::u16string_view z, std::int32_t zustand,
                       std::vector<CodeAbschnitt>& ziel) override {
    const auto n = static_cast<std::int32_t>(z.size());
    std::int32_t i = 0;
    while (i < n) {
      if (zustand == 1) {
        const auto ende = z.find(u"*/", static_cast<std::size_t>(i));
        const std::int32_t bis = ende == std::u16string_view::npos ? n : static_cast<std::int32_t>(ende) + 2;
        ziel.push_back({i, bis - i, CodeArt::Kommentar});
        if (ende != std::u16string_view::npos)
          zustand = 0;
        i = bis;
      } else if (z.substr(static_cast<std::size_t>(i)).starts_with(u"/*")) {
        zustand = 1;
      } else if (z[static_cast<std::size_t>(i)] >= u'a' && z[static_cast<std::size_t>(i)] <= u'z') {
        std::int32_t j = i;
        while (j < n && z[static_cast<std::size_t>(j)] >= u'a' && z[static_cast<std::size_t>(j)] <= u'z')
          ++j;
        ziel.push_back({i, j - i, CodeArt::Bezeichner});
        i = j;
      } else {
        ++i;
      }
    }
    return zustand;
  }
};

// Eine Sprache ohne Faltung.
class Schlichtsprache final : public ICodeSprache {
 public:
  std::int32_t Zerlege(std::u16string_view, std::int32_t zustand, std::vector<CodeAbschnitt>&) override {
    return zustand;
  }
};

inline PinselRef Vollfarbe(std::uint32_t argb) {
  return CodeEditor::Farbe(argb);
}

// Braucht der Text Ersatzschriften (ausserhalb von Latein bis U+024F und Satzzeichen)?
inline bool NichtLatein(std::u16string_view text) {
  for (const char16_t c : text)
    if (c > 0x024F && !(c >= 0x2000 && c <= 0x206F))
      return true;
  return false;
}

// Ein Editor als Inhalt eines Headless-Fensters.
struct Codefenster {
  explicit Codefenster(std::u16string_view text, double breite = 400, double hoehe = 200,
                       const char* familie = "DejaVu Sans Mono", Ref<Border> huelle = nullptr,
                       bool ersatz = false)
      : Editor(Neu<CodeEditor>()) {
    TextElement::SetSchriftbibliothek(*Editor, Codebibliothek(ersatz || NichtLatein(text)));
    TextElement::SetFontFamily(*Editor, familie);
    TextElement::SetFontSize(*Editor, 14);
    Editor->Document()->SetzeText(text);
    FensterOptionen o{std::nullopt, breite, hoehe, true};
    Fenster = Host.ErzeugeHeadlessFenster(&o);
    if (huelle)
      huelle->SetChild(Editor);
    Bindung = Fensterbindung::Erzeuge(Fenster, huelle ? Ref<UIElement>(huelle) : Ref<UIElement>(Editor),
                                      std::nullopt);
    Bild();
  }
  ~Codefenster() {
    if (Bindung)
      Bindung->Dispose();
  }
  Codefenster(const Codefenster&) = delete;
  Codefenster& operator=(const Codefenster&) = delete;

  // Ein Bild, wenn eines angefordert ist.
  bool Bild() { return Fenster->Takt(zeit_ += 16); }
  bool BildUm(std::int64_t zeit) {
    zeit_ = zeit;
    return Fenster->Takt(zeit);
  }
  void Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    Fenster->Sende(EingabeEreignis::Taste(true, k, m, false, zeit_));
    Fenster->Sende(EingabeEreignis::Taste(false, k, m, false, zeit_));
    Bild();
  }
  void Tippe(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      std::int32_t cp = text[i];
      if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size())
        cp = 0x10000 + ((cp - 0xD800) << 10) + (text[++i] - 0xDC00);
      Fenster->Sende(EingabeEreignis::Text(cp, ModifierKeys::None, zeit_));
    }
    Bild();
  }
  void Komposition(EingabeArt art, std::string_view text, std::int32_t cursor) {
    Fenster->Sende(EingabeEreignis::Komposition(art, text, cursor, zeit_));
    Bild();
  }
  // Ein Zeiger in Koordinaten der Ansicht (sie liegt im Rahmen von 1).
  void Zeiger(EingabeArt art, double x, double y, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
    const ZeigerTasten t = art == EingabeArt::ZeigerLosgelassen ? ZeigerTasten::Keine : ZeigerTasten::Links;
    Fenster->Sende(
        EingabeEreignis::Zeiger(art, 1, ZeigerArt::Maus, t, ZeigerTasten::Links, m, zeit, x + 1, y + 1, 1));
    Bild();
  }
  void Klick(double x, double y, std::int64_t zeit, ModifierKeys m = ModifierKeys::None) {
    Zeiger(EingabeArt::ZeigerGedrueckt, x, y, zeit, m);
    Zeiger(EingabeArt::ZeigerLosgelassen, x, y, zeit, m);
  }
  // (Anker, Caret) der Hauptauswahl.
  std::pair<int, int> Auswahl() const { return {Dokument().Puffer().Anker(), Dokument().Puffer().Caret()}; }
  std::u16string Text() const { return Dokument().Text(); }
  CodeAnsicht& Ansicht() const { return *Editor->Ansicht(); }
  CodeDokument& Dokument() const { return *Editor->Document(); }
  const graphics::PixelFlaeche& Flaeche() const { return *Fenster->LetzteFlaeche(); }
  // Malt die Ansicht ganz neu: ob das Bild dem eben (in Teilen) gemalten gleicht.
  bool WieGanzNeu() {
    const auto teilbild = Flaeche().Pixel();
    Ansicht().InvalidateVisual();
    Bild();
    return Flaeche().Pixel() == teilbild;
  }

  HeadlessHost Host;
  Ref<CodeEditor> Editor;
  std::shared_ptr<HeadlessFenster> Fenster;
  std::shared_ptr<Fensterbindung> Bindung;

 private:
  std::int64_t zeit_ = 0;
};

}  // namespace velmor::ui::test
