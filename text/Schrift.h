#pragma once

// Eine Schrift, wie die Oberfläche sie sieht: eine gelesene sfnt-Schrift mit allem, was der
// Textstapel von ihr braucht, einmal berechnet und dann behalten: Masse als Bruchteile des Em,
// Gewicht, Breitenklasse und Neigung, Glyphenumrisse als PathGeometry, geformte Läufe, Farbglyphen
// und Instanzen variabler Schriften. Ausser ihren Zwischenspeichern ändert sich eine Schrift nach
// dem Bau nie; sie wird von jedem Thread geteilt, der Text setzt oder zeichnet.
//
// Nebenläufigkeit: der Umrissleser läuft nur unter der Lesesperre der Schrift; das Feld der
// Umrissplätze und jeder Platz werden mit Vergleichen-und-Tauschen veröffentlicht, so dass zwei
// Threads eine Glyphe zwar doppelt lesen können, aber beide dieselbe Geometrie sehen. Nach dem
// ersten Lesen ist ein Umriss ein Feldzugriff, denn der Rasterisierer fragt bei jedem Zeichnen.

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "fonts/Bytes.h"
#include "fonts/ColorFont.h"
#include "fonts/ColorFontV1.h"
#include "fonts/GlyphBoundsReader.h"
#include "fonts/TrueTypeFont.h"
#include "fonts/VariableFont.h"
#include "graphics/IGlyphTypeface.h"
#include "text/Formungsspeicher.h"
#include "text/ShapedGlyph.h"

namespace velmor::text {

class Schrift final : public graphics::IGlyphTypeface, public std::enable_shared_from_this<Schrift> {
 public:
  // Eine Sammlung mit mehr Schriften oder eine herausgelöste Schrift über 128 MiB Tabellen ist
  // keine Schriftdatei, sondern ein Versuch, Speicher zu erschöpfen.
  static constexpr std::uint32_t kMaxSchriftenInSammlung = 256;
  static constexpr std::int64_t kMaxSammlungsschrift = 134217728;

  // Achsenwerte einer Instanz: Achse → Wert, nach Namen geordnet.
  using Achswerte = std::map<std::string, double>;

  // Schrift Nummer index aus Schriftbytes (sfnt, WOFF, WOFF2 oder Sammlung). FormatFehler.
  static std::shared_ptr<Schrift> Laden(fonts::ByteSpan bytes, int index = 0);
  // Wie oben; eine Schrift einer Sammlung liest an Ort und Stelle in den geteilten Bytes.
  static std::shared_ptr<Schrift> Laden(std::shared_ptr<const std::vector<std::uint8_t>> datei,
                                        int index = 0);
  static bool IstSammlung(fonts::ByteSpan bytes) noexcept;
  // 1 für alles, was keine Sammlung ist.
  static int AnzahlInSammlung(fonts::ByteSpan bytes);
  // Schrift index der Sammlung als eigenständige sfnt-Datei.
  static std::vector<std::uint8_t> AusSammlung(fonts::ByteSpan bytes, int index);
  // Leer, wenn die Tabelle fehlt oder ausserhalb der Bytes der Schrift läge.
  static fonts::ByteSpan Tabelle(const fonts::TrueTypeFont& font, std::string_view tag) noexcept;

  // basis und einstellungen nur für eine Instanz einer variablen Schrift. ArgumentNullFehler "font".
  // Eine Schrift lebt in einem std::shared_ptr: Instanz gibt sich selbst als solchen zurück.
  explicit Schrift(std::shared_ptr<const fonts::TrueTypeFont> font, std::shared_ptr<Schrift> basis = nullptr,
                   Achswerte einstellungen = {});
  ~Schrift() override;
  Schrift(const Schrift&) = delete;
  Schrift& operator=(const Schrift&) = delete;

  const std::shared_ptr<const fonts::TrueTypeFont>& Font() const noexcept { return font_; }
  const std::string& Familie() const noexcept { return familie_; }
  const std::string& Stil() const noexcept { return stil_; }
  double Aufstieg() const noexcept { return aufstieg_; }
  double Abstieg() const noexcept { return abstieg_; }  // negativ unter der Grundlinie
  double Zeilenabstand() const noexcept { return zeilenabstand_; }
  double ZeilenHoehe() const noexcept { return aufstieg_ - abstieg_ + zeilenabstand_; }
  // Lage (Mitte über der Grundlinie, unter ihr negativ) und Dicke einer Linie, in Em.
  struct Linie {
    double Lage = 0, Dicke = 0;
  };
  // Aus post (underlinePosition, underlineThickness), sonst -0,1 und 0,05 Em.
  Linie Unterstrich() const noexcept { return unterstrich_; }
  // Aus OS/2 (yStrikeoutPosition, yStrikeoutSize), sonst ein Viertel Em mit der Dicke des Unterstrichs.
  Linie Durchstrich() const noexcept { return durchstrich_; }
  int Gewicht() const noexcept { return gewicht_; }
  int Breite() const noexcept { return breite_; }
  bool Kursiv() const noexcept { return kursiv_; }
  // Die Schrift, aus der eine Instanz gemacht wurde; nichts für eine geladene Schrift.
  const std::shared_ptr<Schrift>& Basis() const noexcept { return basis_; }
  const Achswerte& Einstellungen() const noexcept { return *einstellungen_; }

  // Ob die Schrift den Codepunkt zeichnet: eine Glyphe mit Umriss oder Farbe, bei Leerraum und
  // Format auch ohne. Bis kMaxGemerkt einmal je Codepunkt bestimmt, dann ein Bitzugriff: der
  // Ersatz fragt bei jedem Setzen jeden Codepunkt. KannZeichnenNeu bestimmt es jedes Mal neu.
  static constexpr std::uint32_t kMaxGemerkt = 0x20000;
  bool KannZeichnen(std::uint32_t codepoint);
  bool KannZeichnenNeu(std::uint32_t codepoint);

  std::int32_t UnitsPerEm() override;
  // Falsch mit dem leeren Umriss, wenn die Glyphe keinen hat oder ausserhalb der Schrift liegt.
  bool TryGetGlyphOutline(std::uint32_t glyphe, std::shared_ptr<graphics::PathGeometry>& umriss) override;
  bool TryGetFarbebenen(std::uint32_t glyphe, std::vector<graphics::Farbebene>& ebenen) override;
  bool TryGetFarbbild(std::uint32_t glyphe, graphics::Farbbild& bild, double pixelsPerEm) override;
  // Die Grenzen der Umrisspunkte; Farbschriften (Ebenen oder Bilder) begrenzen nichts.
  bool TryGetGlyphGrenzen(std::uint32_t glyphe, graphics::Rect& grenzen) override;

  // Der Umriss frisch vom Leser; glyph 0 ohne Umriss bekommt den Kasten.
  std::shared_ptr<graphics::PathGeometry> LeseUmriss(int glyph);
  // Ein hohler Kasten in Schrifteinheiten für eine Schrift, deren .notdef leer ist.
  std::shared_ptr<graphics::PathGeometry> NotdefKasten() const;
  // Die geteilte leere Geometrie, die für „kein Umriss“ steht.
  static const std::shared_ptr<graphics::PathGeometry>& LeererUmriss();

  // Die Glyphen eines Laufs in einer Richtung (0 links nach rechts, 1 rechts nach links) in
  // sichtbarer Folge, Cluster relativ zum Lauf; aus dem Formungsspeicher, wo es geht. Eine Schrift
  // mit kaputten Layout-Tabellen gibt je Codepunkt die Nennglyphe.
  // knapp sagt, ob das Formen mehr als LayoutMotor::kMaxOperationen Versuche brauchte oder an
  // kaputten Tabellen scheiterte: dann könnte ein kürzerer Lauf anders enden als dieser.
  Formungsspeicher::Glyphenfeld Forme(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                                      bool* knapp = nullptr);
  std::vector<ShapedGlyph> FormeNeu(std::span<const std::int32_t> codepoints, std::int32_t richtung,
                                    bool* knapp = nullptr) const;
  // Ob das Leerzeichen der Schrift an keinem Lookup und keiner Unterschneidung beteiligt ist
  // (Beteiligung::Unbeteiligt), einmal bestimmt; falsch ohne Leerzeichen.
  bool LeerzeichenUnbeteiligt();

  // Farbglyphen. Farbart: 0 ohne Farbebenen, 1 mit COLR Version 0, 2 mit Version 1; einmal bestimmt.
  int Farbart();
  // Die Pixel je Em der Bitmapstufen, nur positive, aufsteigend.
  const std::vector<int>& Stufen();
  // Die erste Stufe, die nicht kleiner ist als pixelsPerEm, sonst die grösste; 0 ohne Stufen.
  static int Stufe(std::span<const int> stufen, double pixelsPerEm) noexcept;
  // Ob die kleinste Stufe ein Bild der Glyphe hat; dekodiert nichts.
  bool HatFarbbild(std::uint32_t glyphe);
  std::vector<graphics::Farbebene> BaueFarbebenen(std::uint32_t glyphe);
  std::optional<graphics::Farbbild> BaueFarbbild(int stufe, std::uint32_t glyphe);
  // Die Füllung einer Ebene von COLR Version 1 als Pinsel des Zeichenmodells.
  static std::shared_ptr<graphics::Brush> Pinsel(const fonts::ColorV1Fill& fuellung);
  static graphics::Color Farbe(double rot, double gruen, double blau, double alpha) noexcept;
  // Ein Anteil 0 bis 1 als Byte; NaN und negative zählen als 0, über 1 als 1.
  static std::uint8_t Byte(double anteil) noexcept;

  // Variable Schriften. Die Achsen der Schrift (eine Instanz nennt die ihrer Basis); leer für eine
  // statische oder eine, deren Achsen sich nicht lesen lassen.
  const std::vector<fonts::VariationAxis>& Achsen();
  // Die Schrift zu Achswerten: auf die Bereiche der Achsen begrenzt, Werte gleich dem Standard und
  // fremde Achsen fallen weg; ändert das nichts oder scheitert die Instanz, die Schrift selbst.
  // Eine Instanz mischt ihre eigenen Werte unter die gegebenen und fragt ihre Basis.
  std::shared_ptr<Schrift> Instanz(const Achswerte& achsen);
  // Achswerte, die Gewicht, Breitenklasse und Kursive auf den Achsen dieser Schrift ausdrücken.
  Achswerte AchswerteFuer(int gewicht, int breitenklasse, bool kursiv);
  // Der Schlüssel der Instanzen: "tag=wert" nach Achsen geordnet, mit "," verbunden, Zahlen in
  // kürzester Form, die genau zurückgelesen wird.
  static std::string Schluessel(const Achswerte& achsen);

  // Breitenprozente der Klassen 1 bis 9; Klassen ausserhalb zählen als 1 oder 9.
  static double BreiteInProzent(int breitenklasse) noexcept;
  // Die Klasse, deren Prozent dem gegebenen am nächsten liegt; NaN gibt 5.
  static int BreiteAusProzent(double prozent) noexcept;

 private:
  using Platz = std::atomic<std::shared_ptr<graphics::PathGeometry>*>;
  // Die Antworten von KannZeichnen für 256 Codepunkte, zwei Bits je Codepunkt (0 unbekannt, 1 nein,
  // 2 ja). Zwei Threads, die denselben Codepunkt bestimmen, setzen dieselben Bits.
  struct Zeichenseite {
    std::atomic<std::uint64_t> Worte[8] = {};
  };
  static constexpr std::uint32_t kZeichenseiten = kMaxGemerkt / 256;
  using Seitenplatz = std::atomic<Zeichenseite*>;

  Platz* Plaetze();
  // Der gemerkte Umriss der Glyphe (beim ersten Mal gelesen), nichts ausserhalb der Schrift.
  const std::shared_ptr<graphics::PathGeometry>* Gelesen(std::uint32_t glyphe);
  Zeichenseite& Seite(std::uint32_t codepoint);
  // Nur unter der Lesesperre: der Leser, der die Umrisse liefert.
  const fonts::GlyphBoundsReader& Umrissleser();

  std::shared_ptr<const fonts::TrueTypeFont> font_;
  fonts::GlyphBoundsReader leser_;
  std::mutex lesesperre_;
  // Eine Schrift, deren einzige Umrisse CFF2 sind, liest sie aus der statischen Schrift an den
  // Standardwerten der Achsen: der Umrissleser kennt CFF2 nicht.
  bool nurCff2_ = false;
  bool cff2Gelesen_ = false;
  std::optional<fonts::GlyphBoundsReader> cff2Leser_;
  Formungsspeicher formungen_;
  std::atomic<int> leerUnbeteiligt_{-1};
  std::atomic<Platz*> plaetze_{nullptr};
  std::atomic<Seitenplatz*> zeichenseiten_{nullptr};
  // Farbglyphen: Art, Rohebenen der Version 0 und Stufen einmal gelesen, Ebenen je Glyphe und
  // Bilder je Stufe und Glyphe beim ersten Zeichnen gebaut (ausserhalb der Sperre).
  std::atomic<int> farbart_{-1};
  std::once_flag rohEinmal_, stufenEinmal_;
  std::map<int, std::vector<fonts::ColorGlyphLayer>> rohEbenen_;
  std::vector<fonts::ColorFont::Farbe> palette0_;
  std::vector<int> stufen_;
  std::mutex farbsperre_;
  std::unordered_map<std::uint32_t, std::shared_ptr<const std::vector<graphics::Farbebene>>> ebenen_;
  std::map<std::pair<int, std::uint32_t>, std::optional<graphics::Farbbild>> bilder_;
  // Instanzen: Achsen einmal gelesen. Der Speicher hält seine Instanzen nur schwach, denn jede
  // Instanz hält ihre Basis: stark gehalten, hielten sich beide für immer am Leben. Eine Instanz
  // bleibt gemerkt, solange jemand sie hält.
  static constexpr std::size_t kMaxInstanzen = 64;
  std::once_flag achsenEinmal_;
  std::vector<fonts::VariationAxis> achsen_;
  std::mutex instanzsperre_;
  std::map<std::string, std::weak_ptr<Schrift>> instanzen_;
  std::string familie_, stil_;
  std::shared_ptr<Schrift> basis_;
  std::shared_ptr<const Achswerte> einstellungen_;
  double aufstieg_ = 0, abstieg_ = 0, zeilenabstand_ = 0;
  Linie unterstrich_, durchstrich_;
  int gewicht_ = 400, breite_ = 5;
  bool kursiv_ = false;
};

}  // namespace velmor::text
