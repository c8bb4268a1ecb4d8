#pragma once

// Ein leichter einzeiliger Text für Stellen mit vielen kurzen, oft wechselnden Beschriftungen:
// Zellen und Köpfe von Tabellen, Spaltenköpfe, Kalenderzellen, Auswahlräder. Der Text kommt als
// UTF-16-Zeichen (kein Eigenschaftswert, kein String, wenn er gleich bleibt), höchstens 4096;
// Zeilenumbrüche und Tabulatoren erscheinen als Leerzeichen, die Zeile steht senkrecht mittig, ist
// der Platz zu schmal, kürzen „…“.
//
// Einfacher lateinischer Text läuft ohne Formatierer: die Glyphen kommen direkt aus der Zeichentabelle
// der Schrift und stehen nach ihren Vorschüben, ohne Speicheranforderung, sobald die Felder gross
// genug sind. Alles andere (auch jeder Text in rechts-nach-links-Richtung) setzt der Formatierer.
//
// Ein gleicher Text kostet einen Vergleich und macht nichts ungültig. Nach einer Änderung zeichnet
// das Element nichts, bis der nächste Layoutdurchgang es vorbereitet hat.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "graphics/GlyphRun.h"
#include "text/TextFormatierer.h"
#include "ui/controls/text/TextElement.h"

namespace velmor::ui {

class Zelltext : public FrameworkElement {
  VELMOR_TYP()
 public:
  static constexpr std::int32_t kMaxZeichen = 4096;

  static inline const VelmorProperty<text::TextAusrichtung>* TextAlignmentProperty;

  Zelltext();

  text::TextAusrichtung TextAlignment() const { return GetValue(TextAlignmentProperty); }
  void SetTextAlignment(text::TextAusrichtung w) { SetValue(TextAlignmentProperty, w); }

  // Der Text, einmal je Änderung gebaut.
  const std::string& Text() const;
  // ArgumentNullFehler "zeichen" ohne Zeichen bei positiver Anzahl, ArgumentBereichFehler "anzahl".
  void SetzeText(const char16_t* zeichen, std::int32_t anzahl);
  void SetzeText(std::u16string_view text) { SetzeText(text.data(), static_cast<std::int32_t>(text.size())); }

  // Für Tests und Messungen.
  std::u16string_view Zeichen() const noexcept {
    return {zeichen_.data(), static_cast<std::size_t>(laenge_)};
  }
  bool SchnellerWeg() const noexcept { return schnell_; }
  bool Gekuerzt() const noexcept { return gekuerzt_; }
  std::int32_t Sichtbar() const noexcept { return sichtbar_; }
  double Inhaltsbreite() const noexcept { return inhaltBreite_; }
  double Schnittbreite() const noexcept { return schnittBreite_; }
  double Zeilenhoehe() const noexcept { return zeilenhoehe_; }
  std::int32_t Textversion() const noexcept { return textVersion_; }
  bool Vorbereitet() const noexcept { return bereitVersion_ >= 0 && bereitVersion_ == textVersion_; }
  const std::shared_ptr<text::TextLayout>& GekuerztesLayout() const noexcept {
    return gekuerzt_ ? kurz_ : leer_;
  }
  // Die Breite der Auslassungspunkte in der vorbereiteten Schrift; bereitet sie bei Bedarf vor.
  double Ellipsenbreite();

 protected:
  void OnRender(graphics::DrawingContext& kontext) override;
  graphics::Size MeasureOverride(double breite, double hoehe) override;
  graphics::Size ArrangeOverride(double breite, double hoehe) override;
  bool BleibtUngespiegelt() const override { return true; }
  void SchreibrichtungGeaendert() override;

 private:
  static void Einrichten();
  static bool Einfach(char16_t c) noexcept;

  bool Bereite();
  bool BereiteSchnell();
  void Kuerze(double breite);
  void VerwirfSchrift();

  // Zeichen.
  std::vector<char16_t> zeichen_;
  std::int32_t laenge_ = 0;
  mutable std::string text_;
  mutable bool textGueltig_ = true;
  // Wofür vorbereitet wurde.
  std::shared_ptr<text::Schrift> schrift_;
  BibliothekRef bibliothek_;
  double groesse_ = 0;
  // Der schnelle Weg.
  std::vector<std::uint32_t> glyphen_;
  std::vector<graphics::Point> positionen_;
  std::shared_ptr<graphics::GlyphRun> lauf_;
  // Der Weg über den Formatierer.
  std::shared_ptr<text::TextLayout> voll_;
  std::shared_ptr<text::TextLayout> ellipse_;
  std::vector<std::shared_ptr<graphics::GlyphRun>> ellipsenLaeufe_;
  std::shared_ptr<text::TextLayout> kurz_;
  std::shared_ptr<text::TextLayout> leer_;
  text::TextFormatierer formatierer_;
  double vorschub_ = 0;
  double inhaltBreite_ = 0;
  double grundlinie_ = 0;
  double zeilenhoehe_ = 0;
  double letzteKuerzung_ = NAN;
  double schnittBreite_ = 0;
  std::int32_t textVersion_ = 0;
  std::int32_t bereitVersion_ = -1;
  std::int32_t sichtbar_ = 0;
  bool schnell_ = false;
  bool gekuerzt_ = false;
};

}  // namespace velmor::ui
