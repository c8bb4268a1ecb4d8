/*
 * Puts input fields into a stack panel shown in a test window and drives them with synthetic key,
 * text, composition and pointer events. Fields built by Feldbaum::Lege write their checks and
 * notifications into one shared log string, so a test can compare their order. The focus, key,
 * typing and composition helpers end with a layout pass. The pointer helpers do not, so call Ordne
 * before reading geometry after a drag. Probebox adds a recorded, switchable check to the plain
 * text box.
 */
#pragma once

// Für die Tests der Eingabefelder: Felder in einem senkrechten Stapel im Testfenster, mit DejaVu
// Sans 14, Eingaben als EingabeEreignis über die Eingabeverwaltung des Fensters, und ein Protokoll
// der Meldungen („P“ Prüfung, „T“ TextChanged, „S“ SelectionChanged, „K“ PasswordChanged).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/text/PasswordBox.h"
#include "ui/controls/text/TextAnsicht.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/controls/text/tests/Textanzeige.h"
#include "ui/core/LenkbareUhr.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/ScrollViewer.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui::test {

// Ein TextBox, der die geschützten Wege und die Prüfung offenlegt.
class Probebox : public TextBox {
 public:
  std::vector<Aenderung> Pruefungen;
  // Own copies of the texts, index for index with Pruefungen, so they stay readable whatever the
  // text in the stored change refers to later.
  std::vector<std::u16string> PruefTexte;
  // The answer to every check; set it to false to play a check that refuses.
  bool Erlaube = true;
  // Not owned. Null switches logging off; otherwise the string has to outlive the box.
  std::string* Protokoll = nullptr;

  using TextBoxBase::SetzeAnzeige;
  using TextBoxBase::SetzeTextVonAussen;
  using TextBoxBase::Waehle;

  // Records before it answers, so a refused change also shows up in the lists and in the log.
  bool PruefeAenderung(const Aenderung& a) override {
    Pruefungen.push_back(a);
    PruefTexte.emplace_back(a.Text);
    if (Protokoll)
      *Protokoll += "P";
    return Erlaube;
  }
};

inline std::u16string U(std::string_view s) {
  return base::Utf8ZuUtf16(s);
}
inline std::string U8(std::u16string_view s) {
  return base::Utf16ZuUtf8(s);
}

// W is declared before F because F is initialised from it. The handlers capture this, so an
// instance must stay where it was built.
struct Feldbaum {
  Ref<StackPanel> W = Neu<StackPanel>();
  Testfenster F{W, 400, 300};
  std::string Protokoll;
  // Time stamp of key, text and composition events. It does not advance by itself; a test that
  // needs time to pass changes it.
  std::int64_t Zeit = 10000;

  Feldbaum() {
    W->SetWidth(400);
    W->SetHeight(300);
    F.Eingabe();
    // Ob die Box eine Taste behandelte; unbehandelte Tasten bewegt danach die Eingabeverwaltung.
    W->AddHandler(
        UIElement::KeyDownEvent,
        RoutedEventHandler<KeyEventArgs>([this](VelmorObject&, KeyEventArgs& e) { Behandelt = e.Handled; }),
        true);
  }
  bool Behandelt = false;

  // Ein Feld 300 breit; mehrzeilig 120 hoch, sonst 30.
  template <class T = Probebox>
  Ref<T> Lege(bool mehrzeilig = false, double breite = 300) {
    auto b = Neu<T>();
    TextElement::SetSchriftbibliothek(*b, Testbibliothek());
    TextElement::SetFontFamily(*b, "DejaVu Sans");
    TextElement::SetFontSize(*b, 14);
    b->SetHorizontalAlignment(HorizontalAlignment::Left);
    b->SetWidth(breite);
    b->SetHeight(mehrzeilig ? 120 : 30);
    if (mehrzeilig)
      b->SetAcceptsReturn(true);
    // Attached after the properties above are set, so nothing they might raise gets into the log.
    b->AddHandler(
        TextBoxBase::TextChangedEvent,
        RoutedEventHandler<RoutedEventArgs>([this](VelmorObject&, RoutedEventArgs&) { Protokoll += "T"; }));
    b->AddHandler(
        TextBoxBase::SelectionChangedEvent,
        RoutedEventHandler<RoutedEventArgs>([this](VelmorObject&, RoutedEventArgs&) { Protokoll += "S"; }));
    // Decided at compile time, because a type not derived from Probebox need not have a Protokoll
    // member.
    if constexpr (std::is_base_of_v<Probebox, T>)
      b->Protokoll = &Protokoll;
    W->FuegeHinzu(b);
    Ordne();
    return b;
  }

  void Ordne() { LayoutManager::Aktualisiere(W.get(), 400, 300); }

  bool Fokus(UIElement& e) {
    const bool ok = F.Eingabe().Fokussiere(&e);
    Ordne();
    return ok;
  }

  bool Taste(Key k, ModifierKeys m = ModifierKeys::None) {
    // Cleared first: if the key never reaches the panel, the result is false and not that of the
    // previous key.
    Behandelt = false;
    F.Sende(EingabeEreignis::Taste(true, k, m, false, Zeit));
    // Read before the key up is sent, so the result belongs to the key down.
    const bool r = Behandelt;
    F.Sende(EingabeEreignis::Taste(false, k, m, false, Zeit));
    Ordne();
    return r;
  }

  void Tippe(std::string_view text) {
    // LiesCodepunkt moves pos forward, which is why the loop has no step of its own. Each code
    // point becomes one event.
    for (std::size_t pos = 0; pos < text.size();)
      F.Sende(EingabeEreignis::Text(static_cast<std::int32_t>(base::LiesCodepunkt(text, pos)),
                                    ModifierKeys::None, Zeit));
    Ordne();
  }

  void Komposition(EingabeArt art, std::string_view text, std::int32_t cursor = 0) {
    F.Sende(EingabeEreignis::Komposition(art, text, cursor, Zeit));
    Ordne();
  }

  // Zeiger in Fensterkoordinaten; t in ms.
  void Druck(double x, double y, std::int64_t t, ModifierKeys m = ModifierKeys::None, std::uint32_t id = 1) {
    F.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerGedrueckt, id, ZeigerArt::Maus, ZeigerTasten::Links,
                                    ZeigerTasten::Links, m, t, x, y, 0.5f));
  }
  void Zug(double x, double y, std::int64_t t, std::uint32_t id = 1) {
    F.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerBewegt, id, ZeigerArt::Maus, ZeigerTasten::Links,
                                    ZeigerTasten::Keine, ModifierKeys::None, t, x, y, 0.5f));
  }
  void Los(double x, double y, std::int64_t t, std::uint32_t id = 1) {
    F.Sende(EingabeEreignis::Zeiger(EingabeArt::ZeigerLosgelassen, id, ZeigerArt::Maus, ZeigerTasten::Keine,
                                    ZeigerTasten::Links, ModifierKeys::None, t, x, y, 0.5f));
  }
  void Klick(double x, double y, std::int64_t t, ModifierKeys m = ModifierKeys::None) {
    Druck(x, y, t, m);
    Los(x, y, t);
  }

  // Die Mitte der Caretkante vor index in Fensterkoordinaten.
  static graphics::Point Stelle(TextBoxBase& b, int index) {
    // Half a unit right of the caret edge and halfway down: a caret at X 10, Y 2 and height 16
    // gives the local point (10.5, 10), then transformed to the root.
    const graphics::Rect c = b.Ansicht().CaretBei(index);
    return b.Ansicht().LokalZuWurzel().Transform(c.X + 0.5, c.Y + c.Height / 2);
  }
};

// Reads the buffer and not the drawn text.
inline std::string Inhalt(const TextBoxBase& b) {
  return U8(b.Puffer().Text());
}

}  // namespace velmor::ui::test
