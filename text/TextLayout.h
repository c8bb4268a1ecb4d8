#pragma once

// Das Ergebnis des Textsatzes (TextFormatierer): Zeilen aus gesetzten Glyphenläufen und je Codepunkt
// seine Caretkanten und Richtung. Jedes Textelement arbeitet darauf: Beschriftungen zeichnen es,
// Textfelder fragen Caret, Treffer und Auswahlrechtecke, der Editor misst damit. Die Fragen nehmen
// Stellen im UTF-16-Text, der gesetzt wurde; innen zählt das Layout in Codepunkten.
//
// Ein Layout ändert sich nach dem Bau nicht mehr; nur der Speicher der GlyphRuns eines Laufs wächst
// beim Zeichnen. Es gehört dem Oberflächenthread, der es gesetzt hat und zeichnet.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "graphics/Brush.h"
#include "graphics/DrawingContext.h"
#include "graphics/GlyphRun.h"
#include "graphics/Rect.h"
#include "text/Schrift.h"

namespace velmor::text {

// Ein Lauf von Glyphen einer Schrift, Grösse, Richtung und eines Abschnitts.
class GlyphenLauf {
 public:
  static constexpr int kGespeicherteLaeufe = 4;

  std::vector<std::uint32_t> Glyphen;
  // Je Glyphe relativ zum Ursprung des Laufs, y nach unten.
  std::vector<graphics::Point> Positionen;
  // Je Glyphe der Codepunkt (im ganzen Text), zu dem sie gehört.
  std::vector<std::int32_t> Cluster;
  // Je Glyphe der Text ihres Clusters an der ersten Glyphe, "" an den übrigen.
  std::shared_ptr<const std::vector<std::string>> Texte;
  std::shared_ptr<text::Schrift> Schrift;
  double Groesse = 0;
  double X = 0;  // Abstand vom Ursprung der Zeile
  double Breite = 0;
  int Kennung = 0;  // der Abschnitt, aus dem der Lauf kommt; wählt den Pinsel

  // Der Lauf mit dem Ursprung (x, y) auf der Grundlinie. Ein Layout, das immer wieder an derselben
  // Stelle gezeichnet wird, baut seine GlyphRuns einmal.
  std::shared_ptr<graphics::GlyphRun> AlsGlyphRun(double x, double y) const;

 private:
  mutable std::array<std::shared_ptr<graphics::GlyphRun>, kGespeicherteLaeufe> laeufe_;
  mutable int zeiger_ = 0;
};

class TextZeile {
 public:
  std::vector<GlyphenLauf> Laeufe;  // in sichtbarer Folge von links nach rechts
  double X = 0;                     // Ursprung der Zeile nach dem Ausrichten
  double Y = 0;                     // Oberkante
  double Grundlinie = 0;
  double Hoehe = 0;
  double Breite = 0;  // ohne nachgestellten Leerraum und Trenner
  int Start = 0;      // erster Codepunkt
  int Laenge = 0;     // Codepunkte samt nachgestelltem Leerraum und Trenner
  bool RechtsNachLinks = false;
};

class TextLayout {
 public:
  std::span<const TextZeile> Zeilen() const noexcept { return zeilen_; }
  std::span<const double> LinkeKante() const noexcept { return links_; }
  std::span<const double> RechteKante() const noexcept { return rechts_; }
  const std::vector<bool>& RechtsNachLinks() const noexcept { return rtl_; }
  const std::vector<bool>& GraphemAnfaenge() const noexcept { return graphem_; }
  const std::vector<bool>& HarteUmbrueche() const noexcept { return hart_; }
  std::span<const int> TextindexVonCp() const noexcept { return textindex_; }
  std::span<const int> CpVonTextindex() const noexcept { return cp_; }
  double Breite() const noexcept { return breite_; }
  double Hoehe() const noexcept { return hoehe_; }
  int AnzahlCodepunkte() const noexcept { return anzahl_; }
  int Textlaenge() const noexcept { return static_cast<int>(cp_.size()) - 1; }

  // Das Caretrechteck (Breite 0) vor der Stelle.
  graphics::Rect Caret(int textindex) const;
  // Die Textstelle, die einem Punkt am nächsten liegt.
  int IndexBei(double x, double y) const;
  // Hängt die Auswahlrechtecke von bis an; ArgumentNullFehler "ziel".
  void Auswahl(int von, int bis, std::vector<graphics::Rect>* ziel) const;
  int ZeileVonCp(int cp) const noexcept;
  int GraphemAnfang(int cp) const noexcept;
  double CaretX(int zeile, int cp) const noexcept;

 private:
  friend class TextFormatierer;

  std::vector<TextZeile> zeilen_;
  std::vector<double> links_, rechts_;
  std::vector<bool> rtl_, graphem_, hart_;
  std::vector<int> textindex_, cp_;
  double breite_ = 0, hoehe_ = 0;
  int anzahl_ = 0;
};

// Linien eines Laufs als Bits (dieselben Werte wie TextDecorations der Oberfläche).
enum Verzierung : std::uint8_t { kUnterstrichen = 1, kDurchgestrichen = 2, kUeberstrichen = 4 };

struct TextZeichner {
  // Jeder Lauf mit einem Pinsel. ArgumentNullFehler "dc", "brush", "layout".
  static void DrawTextLayout(graphics::DrawingContext* dc, const std::shared_ptr<graphics::Brush>& brush,
                             const TextLayout* layout, double x, double y);
  // Jeder Lauf mit dem Pinsel seiner Kennung (auf die Liste begrenzt); eine leere Liste zeichnet
  // nichts. ArgumentNullFehler "dc", "layout".
  // Mit verzierungen (je Kennung, auf die Liste begrenzt; leer: keine) bekommt jeder Lauf danach
  // seine Linien in seinem Pinsel, an Lage und Dicke seiner Schrift, mindestens 1 dick.
  static void DrawTextLayout(graphics::DrawingContext* dc,
                             std::span<const std::shared_ptr<graphics::Brush>> brushes,
                             const TextLayout* layout, double x, double y,
                             std::span<const std::uint8_t> verzierungen = {});
  // In einer gespiegelten Zeichnung spiegelt es die Zeile um ihre eigene Mitte zurück, damit ihre
  // Glyphen lesbar bleiben; wahr, wenn es dafür eine Transformation gepusht hat.
  static bool Zurueck(graphics::DrawingContext& dc, double x, double breite);
};

}  // namespace velmor::text
