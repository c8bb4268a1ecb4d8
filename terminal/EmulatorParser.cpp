// Der Zustandsautomat der Steuerfolgen nach Art des DEC-VT500-Parsers, auf Codepunkten statt
// Bytes: C1-Steuerzeichen sind die Codepunkte U+0080..U+009F, die nur UTF-8-kodiert ankommen.
// Parameter und Marken liegen in zwei festen Feldern, Zeichenkettentext in einem wiederverwendeten
// Sammler: eine Folge fordert keinen Speicher an.

#include <algorithm>

#include "base/Utf.h"
#include "terminal/Emulator.h"

namespace velmor::terminal {

void Emulator::NeueFolge() noexcept {
  parameter_.fill(0);
  marken_.fill(false);
  anzahl_ = 0;
  privat_ = 0;
  zwischen_ = 0;
  zeichenkette_.clear();
}

int Emulator::Parameter(int i, int vorgabe) const noexcept {
  if (i >= anzahl_ || parameter_[std::size_t(i)] == 0)
    return vorgabe;
  return parameter_[std::size_t(i)];
}

void Emulator::BeendeZeichenkette(Zustand zustand) {
  // Der Text wird herausgenommen, damit ein Handler, der selbst schreibt, den Sammler leer findet.
  std::u16string text;
  text.swap(zeichenkette_);
  if (zustand == Zustand::OscZeichenkette)
    Osc(text);
  else if (zustand == Zustand::DcsZeichenkette)
    Dcs(text);
  // Den Speicher behalten, wenn der Handler nichts Neues gesammelt hat.
  if (zeichenkette_.empty()) {
    text.clear();
    zeichenkette_.swap(text);
  }
}

namespace {

constexpr bool IstZwischen(char32_t c) noexcept {
  return c >= 0x20 && c <= 0x2F;
}
constexpr bool IstFinal(char32_t c) noexcept {
  return c >= 0x40 && c <= 0x7E;
}
constexpr bool IstZeichenkette(auto zustand, auto osc, auto dcs, auto ignoriert) noexcept {
  return zustand == osc || zustand == dcs || zustand == ignoriert;
}

}  // namespace

void Emulator::Verarbeite(char32_t c) {
  const bool inZeichenkette = IstZeichenkette(zustand_, Zustand::OscZeichenkette, Zustand::DcsZeichenkette,
                                              Zustand::IgnorierteZeichenkette);
  // 1. ESC
  if (c == 0x1B) {
    if (inZeichenkette) {
      escInZeichenkette_ = true;
      return;
    }
    NeueFolge();
    zustand_ = Zustand::Escape;
    return;
  }
  // 2. Das Zeichen nach einem ESC in einer Zeichenkette.
  if (escInZeichenkette_) {
    escInZeichenkette_ = false;
    const Zustand war = zustand_;
    zustand_ = Zustand::Grund;
    BeendeZeichenkette(war);
    if (c == U'\\')
      return;
    // Ein anderes Zeichen als der Rückstrich beginnt die nächste Escape-Folge.
    NeueFolge();
    zustand_ = Zustand::Escape;
  } else if (inZeichenkette) {
    // 3. Zeichenketten
    if (c == 0x07 || c == 0x9C) {
      const Zustand war = zustand_;
      zustand_ = Zustand::Grund;
      BeendeZeichenkette(war);
      return;
    }
    if (c == 0x18 || c == 0x1A) {
      zustand_ = Zustand::Grund;
      zeichenkette_.clear();
      return;
    }
    if (zustand_ != Zustand::IgnorierteZeichenkette && zeichenkette_.size() <= kMaxZeichenkette)
      base::HaengeUtf16An(zeichenkette_, c);
    return;
  }
  // 4. C0 und DEL
  if (c < 0x20 || c == 0x7F) {
    if (c == 0x18 || c == 0x1A)
      zustand_ = Zustand::Grund;
    else if (c != 0x7F)
      Steuerzeichen(c);
    return;
  }
  // 5. nach Zustand
  switch (zustand_) {
    case Zustand::Grund:
      if (c >= 0x80 && c <= 0x9F)
        C1(c);
      else
        Druck(c);
      return;
    case Zustand::Escape:
      if (IstZwischen(c)) {
        zwischen_ = c;
        zustand_ = Zustand::EscapeZwischen;
      } else {
        zustand_ = Zustand::Grund;
        Escape(c);
      }
      return;
    case Zustand::EscapeZwischen:
      if (!IstZwischen(c)) {
        zustand_ = Zustand::Grund;
        EscapeMitZwischen(zwischen_, c);
      }
      return;
    case Zustand::CsiAnfang:
    case Zustand::CsiParameter:
      if (c >= U'0' && c <= U'9') {
        zustand_ = Zustand::CsiParameter;
        if (anzahl_ == 0)
          anzahl_ = 1;
        int& p = parameter_[std::size_t(anzahl_ - 1)];
        p = std::min(p * 10 + int(c - U'0'), kMaxParameterwert);
        return;
      }
      if (c == U':' || c == U';') {
        zustand_ = Zustand::CsiParameter;
        if (anzahl_ == 0)
          anzahl_ = 1;
        if (anzahl_ < kMaxParameter) {
          marken_[std::size_t(anzahl_)] = c == U':';
          parameter_[std::size_t(anzahl_)] = 0;
          ++anzahl_;
        }
        return;
      }
      if (c == U'<' || c == U'=' || c == U'>' || c == U'?') {
        if (zustand_ == Zustand::CsiAnfang)
          privat_ = c;
        else
          zustand_ = Zustand::CsiIgnorieren;
        return;
      }
      if (IstZwischen(c)) {
        zwischen_ = c;
        zustand_ = Zustand::CsiZwischen;
        return;
      }
      if (IstFinal(c)) {
        zustand_ = Zustand::Grund;
        Csi(c);
        return;
      }
      zustand_ = Zustand::CsiIgnorieren;
      return;
    case Zustand::CsiZwischen:
      if (IstFinal(c)) {
        zustand_ = Zustand::Grund;
        Csi(c);
      } else if (!IstZwischen(c)) {
        zustand_ = Zustand::CsiIgnorieren;
      }
      return;
    case Zustand::CsiIgnorieren:
      if (IstFinal(c))
        zustand_ = Zustand::Grund;
      return;
    case Zustand::OscZeichenkette:
    case Zustand::DcsZeichenkette:
    case Zustand::IgnorierteZeichenkette:
      return;  // oben behandelt
  }
}

}  // namespace velmor::terminal
