#pragma once

// Der einzige Renderer des Systems: spielt eine Zeichenliste in eine Pixelfläche, innerhalb eines
// Rechtecks und bei einer Skalierung. Füllt und zieht Geometrien mit genauer Flächendeckung in
// Bändern von 32 Zeilen, zeichnet Glyphen (aus zwischengespeicherten Masken, wo es geht) und Bilder,
// und hält einen Stapel aus Transformationen, Beschneidungen und Ebenen (Deckkraft, Mischmodus,
// Deckkraftmaske). Ebenen bekommen ihre Fläche erst, wenn in sie gemalt wird; Ebenen- und
// Maskenflächen kommen aus Pools, Kanten- und Zeilenpuffer wachsen nur: im eingeschwungenen Zustand
// legt ein Bild nichts an. Ein Rasterisierer gehört einem Thread.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/Abtaster.h"
#include "graphics/Akkumulator.h"
#include "graphics/DrawingList.h"
#include "graphics/Glyphencache.h"
#include "graphics/Konturen.h"
#include "graphics/PixelFlaeche.h"
#include "graphics/Pixelmischung.h"
#include "graphics/Strichcache.h"
#include "graphics/Strichzieher.h"

namespace velmor::graphics {

class Rasterisierer {
 public:
  using Maske = std::shared_ptr<std::vector<std::uint8_t>>;

  struct Ziel {
    PixelFlaeche* Flaeche = nullptr;
    std::int32_t UrsprungX = 0;  // die Gerätepixelstelle von Pixel (0, 0) der Fläche
    std::int32_t UrsprungY = 0;
    friend bool operator==(const Ziel&, const Ziel&) noexcept = default;
  };

  struct Eintrag {
    DrawingCommandKind Art = DrawingCommandKind::PushTransform;
    graphics::Matrix Matrix = graphics::Matrix::Identity();
    PixelRechteck Grenze;
    Rasterisierer::Ziel Ziel;
    Rasterisierer::Maske Maske;
    double Deckkraft = 1;
    std::shared_ptr<PixelFlaeche> Ebene;
    bool Wartet = false;
    BlendMode Mischung = BlendMode::Normal;
    std::shared_ptr<OpacityMask> Weich;
    friend bool operator==(const Eintrag&, const Eintrag&) noexcept = default;
  };

  static constexpr int kBand = 32;
  static constexpr std::size_t kPoolGroesse = 8;
  static constexpr std::int64_t kMaxPoolEbene = 8388608;
  static constexpr std::size_t kMaxPoolMaske = 16777216;
  static constexpr float kMindestDeckung = 1.0f / 512;

  // Mit eigenem Glyphencache von 4 MiB.
  Rasterisierer();
  // Mit einem geteilten Cache; ohne Cache werden Glyphen immer aus ihren Umrissen gefüllt.
  explicit Rasterisierer(std::shared_ptr<Glyphencache> glyphencache);

  // Malt nur in rechteck, und dort genau die Pixel, die dieselbe Liste über die ganze Fläche malt:
  // Deckung, Bänder und Zellen hängen nur von der Lage im Gerät ab, nicht von rechteck oder den
  // Beschneidungen der Liste (ein neu gemalter schmutziger Bereich fügt sich nahtlos ein).
  void Zeichne(const DrawingList* liste, PixelFlaeche* ziel, PixelRechteck rechteck, double skalierung);

  // Zwischen zwei Zeichne: gibt die Pools frei (etwa wenn das Fenster verborgen wird).
  void LeerePools() noexcept;
  const std::shared_ptr<Glyphencache>& Cache() const noexcept { return cache_; }
  std::size_t Ebenenpool() const noexcept { return ebenenPool_.size(); }
  std::size_t Maskenpool() const noexcept { return maskenPool_.size(); }
  std::size_t Kantenkapazitaet() const noexcept { return kantenStart_.size(); }
  std::size_t Stapelkapazitaet() const noexcept { return stapel_.size(); }
  // Für Vergleiche: malt jede Füllung mit Verlauf, Netz oder Bild Pixel für Pixel über Farbe und
  // Überblenden, ohne die Wege für wiederholte Zeilen, einfarbige Zeilen und deckende Wörter.
  void SetzeEinfach(bool einfach) noexcept { einfach_ = einfach; }
  // Für Vergleiche: spielt auch Befehle, deren Grenzen die Beschneidung sicher verfehlen.
  void SetzeAlleBefehle(bool alle) noexcept { alleBefehle_ = alle; }
  // Für Vergleiche: jede Beschneidung als Bytemaske, auch Rechtecke auf ganzen Gerätepixeln, die
  // sonst nur die Grenzen verengen.
  void SetzeImmerMaske(bool immer) noexcept { immerMaske_ = immer; }
  // Für Vergleiche: malt Rechtecke und rechtwinklige Figuren in Vollfarbe Zeile für Zeile über ihre
  // Läufe und Zellen, ohne einen Plan für Zeilen mit gleichen Beiträgen.
  void SetzeZeilenweise(bool zeilenweise) noexcept { zeilenweise_ = zeilenweise; }
  // Für Vergleiche: rechnet jeden Strich neu, statt wiederkehrende aus ihrer gemerkten Deckung zu
  // malen.
  void SetzeOhneStrichcache(bool ohne) noexcept { ohneStrichcache_ = ohne; }
  // Für Vergleiche: mischt jede Zeile einer Glyphenmaske über eine Zeile von Deckungswerten (auch
  // die leeren Bytes) mit der Vollfarbe je Zeile neu bestimmt, und schreibt Beschneidungsmasken
  // Byte für Byte.
  void SetzeGeradeZeilen(bool gerade) noexcept { geradeZeilen_ = gerade; }
  // Die gemerkten Striche; nullptr, bis der erste aufgenommen wird.
  const Strichcache* Striche() const noexcept { return strichcache_.get(); }

 private:
  void Spiele(const DrawingList& liste, Ziel ziel, const PixelRechteck& r, const PixelRechteck& geraet,
              const Matrix& matrix);
  void Raeume() noexcept;
  void Lege(Eintrag&& e);
  void StelleHer(Eintrag& e);
  void Materialisiere();
  void Verschmelze(const PixelFlaeche& ebene, const PixelRechteck& r, BlendMode modus, const float* werte,
                   double deckkraft);
  void Maskenwerte(const OpacityMask& maske, const Matrix& matrix, const PixelRechteck& r);
  void Beschneide(const PathGeometry* geometrie);

  bool Verfehlt(const DrawingCommand& befehl) const noexcept;
  void ZeichneGeometrie(const DrawingCommand& befehl);
  void ZeichneGlyphen(const GlyphRun& lauf, const std::shared_ptr<Brush>& pinsel);
  void ZeichneFarbig(const Matrix& g, const std::shared_ptr<Brush>& pinsel);
  void ZeichneFarbbild(const Farbbild& bild, const Matrix& g);
  bool ZeichneMaske(const std::shared_ptr<IGlyphTypeface>& schrift, std::uint32_t glyphe, const Matrix& g,
                    const Abtaster& abtaster);
  void ZeichneBild(const DrawingCommand& befehl);

  static bool Grenzen(const Konturen& k, PixelRechteck& aus) noexcept;
  static bool GanzesPixelrechteck(const Konturen& k) noexcept;
  bool Fuellrechteck(const Konturen& k, PixelRechteck& rahmen, PixelRechteck& r) const noexcept;
  void Fuelle(const Konturen& k, FillRule regel, const std::shared_ptr<Brush>* pinsel,
              std::vector<std::uint8_t>* maske, const Matrix* malMatrix);
  void Fuelle(const Konturen& k, FillRule regel, const PixelRechteck& rahmen, const PixelRechteck& r,
              const Abtaster* abtaster, std::vector<std::uint8_t>* maske);
  bool FuelleGanzesRechteck(const Konturen& k, const PixelRechteck& r, const Abtaster& a);
  void Kantenpuffer(std::size_t noetig);
  void LegeKantenAn(const Konturen& k, const PixelRechteck& rahmen);
  template <class ZeileFn>
  void Baender(const Konturen& k, bool genau, const PixelRechteck& rahmen, const PixelRechteck& r,
               ZeileFn&& zeile);
  bool NimmStrichAuf(const PathGeometry& geometrie, const Pen& stift, std::uint64_t& pruefsumme);
  void NimmDeckungAuf(const PixelRechteck& rahmen, Strichcache::Eintrag& e);
  bool MaleGemerkt(const Strichcache::Eintrag& e, const std::shared_ptr<Brush>& pinsel);
  void Mische(std::int32_t y, std::int32_t x0, const float* deckung, std::int32_t n,
              const Abtaster& abtaster);
  // durchlauf(lauf, zelle) meldet die Deckung einer Zeile wie Akkumulator::Durchlaufe.
  // Die Vollfarbe eines Abtasters für MischeZeile; vor jeder Füllung und jeder Maskenzeile.
  void BereiteVor(const Abtaster& abtaster);
  template <class Durchlauf>
  void MischeZeile(std::int32_t y, std::int32_t x0, std::int32_t n, Durchlauf&& durchlauf,
                   const Abtaster& abtaster);
  template <class Durchlauf>
  void MischeEinfarbig(std::uint32_t* aus, const std::uint8_t* m, Durchlauf&& durchlauf,
                       const pixel::Vollfarbe& c, bool deckend, std::uint32_t wort);
  template <class Durchlauf>
  [[gnu::noinline]] void MischeAbgetastet(std::int32_t y, std::int32_t x0, std::int32_t n, std::uint32_t* aus,
                                          const std::uint8_t* m, Durchlauf&& durchlauf,
                                          const Abtaster& abtaster);
  template <class Durchlauf>
  void SchreibeMaske(std::int32_t y, std::int32_t x0, Durchlauf&& durchlauf,
                     std::vector<std::uint8_t>& maske);
  template <class Durchlauf>
  void Zeile(std::int32_t y, const PixelRechteck& r, const Abtaster* abtaster,
             std::vector<std::uint8_t>* maske, Durchlauf&& durchlauf);
  std::uint32_t* Zielzeile(std::int32_t y, const PixelRechteck& r) noexcept;
  bool FuelleRechteck(const Konturen& k, FillRule regel, const PixelRechteck& rahmen, const PixelRechteck& r,
                      const Abtaster* abtaster, std::vector<std::uint8_t>* maske);
  bool StossenImPixel(const Konturen& k);
  bool FuelleRechtwinklig(const Konturen& k, FillRule regel, const PixelRechteck& rahmen,
                          const PixelRechteck& r, const Abtaster* abtaster, std::vector<std::uint8_t>* maske);

  std::shared_ptr<PixelFlaeche> HoleEbene(std::int32_t w, std::int32_t h);
  void GibEbeneFrei(std::shared_ptr<PixelFlaeche> flaeche);
  Maske HoleMaske(std::size_t n);
  void GibMaskeFrei();

  Matrix matrix_ = Matrix::Identity();
  // maskenRechteck_: was dieses Zeichne malen darf (die Masken decken es); geraet_: die Fläche in
  // Gerätepixeln, über die jede Füllung rechnet, gleich welchen Ausschnitt sie malt.
  PixelRechteck maskenRechteck_, grenze_, geraet_;
  Maske maske_;
  Ziel ziel_;
  std::vector<Eintrag> stapel_;
  std::size_t tiefe_ = 0;
  int wartend_ = 0;

  Konturen fuell_, strich_;
  Strichzieher zieher_;
  Akkumulator akku_;
  std::vector<float> zeile_;  // Deckung einer Zeile einer Glyphenmaske
  // Je Byte einer Glyphenmaske das letzte Überblenden in Vollfarbe: Zielwort und Ergebnis, gültig im
  // Glyphenlauf mit der Nummer Lauf (0: nie).
  struct Ueberblendet {
    std::uint32_t Lauf = 0, Ziel = 0, Ergebnis = 0;
  };
  std::array<Ueberblendet, 256> ueberblendet_{};
  std::uint32_t glyphenlauf_ = 0;
  // Die im laufenden Zeichne schon geholten Glyphenmasken (auch keine), nach Glyphe und Viertelstelle
  // gestreut: ein Bild voll Text holt dieselben Glyphen tausendfach, und jedes Holen aus dem Cache
  // kostet Streuwert, Suche und Verdrängungsfolge. Die Schrift zählt nach Adresse: die Läufe der
  // gespielten Liste halten sie, und Zeichne leert die Plätze davor und danach.
  struct Vorgeholt {
    std::shared_ptr<const GlyphMaske> Maske;
    const IGlyphTypeface* Schrift = nullptr;  // nullptr: leerer Platz
    std::uint32_t Glyphe = 0;
    std::int32_t Stufe = 0;
    double Sx = 0, Sy = 0;
  };
  static constexpr std::size_t kVorgeholt = 256;
  std::array<Vorgeholt, kVorgeholt> vorgeholt_{};
  bool vorgeholtBelegt_ = false;
  void LeereVorgeholt() noexcept;
  // Für rechtwinklige Figuren: ihre senkrechten Strecken und die Zellbeiträge einer Zeile.
  // Eine senkrechte Kante eines achsenparallelen Rechtecks, wie Kante, Waagerecht und Linie des
  // Akkumulators sie sehen: dieselben Ausdrücke in derselben Genauigkeit, nur für eine Kante allein.
  struct Senkrechte {
    float x = 0, yAnfang = 0, yEnde = 0;
    std::int32_t zelle = 0;  // die linke der beiden Zellen, die sie in jeder Zeile trifft
    float m = 0;
    // Im aktuellen Band: die Zeilen [von, bis), die Enden und die Richtung.
    std::int32_t von = 0, bis = 0;
    float y0 = 0, y1 = 0, d0 = 1;

    void Setze(float kx, float ya, float ye, std::int32_t links, std::int32_t breite) {
      x = kx, yAnfang = ya, yEnde = ye;
      const double w = breite;
      const float xf =
          float(std::clamp(std::clamp(double(kx) - links, -Akkumulator::kMaxX, Akkumulator::kMaxX), 0.0, w));
      zelle = std::int32_t(xf);
      m = (xf + xf) / 2 - float(zelle);
    }
    void Band(std::int32_t oben, std::int32_t zeilen) {
      von = bis = 0;
      double a = double(yAnfang) - oben, e = double(yEnde) - oben;
      const double h = zeilen;
      if (std::max(a, e) <= 0 || std::min(a, e) >= h)
        return;
      a = a < 0 ? 0 : a > h ? h : a;
      e = e < 0 ? 0 : e > h ? h : e;
      y0 = float(a), y1 = float(e), d0 = 1;
      if (y0 == y1)
        return;
      if (y0 > y1) {
        std::swap(y0, y1);
        d0 = -1;
      }
      von = std::int32_t(y0);
      const std::int32_t t = std::int32_t(y1);
      bis = std::min(t + (float(t) < y1), zeilen);
    }
    // Was die Kante in Zeile z des Bands zu ihren beiden Zellen beiträgt.
    void Beitrag(std::int32_t z, float& links, float& rechts) const {
      if (z < von || z >= bis) {
        links = rechts = 0;
        return;
      }
      const float dy = std::min(float(z + 1), y1) - std::max(float(z), y0);
      const float d = dy * d0;
      links = d - d * m;
      rechts = d * m;
    }
  };
  struct Zellbeitrag {
    std::int32_t zelle;
    float wert;
  };
  static constexpr std::size_t kMaxSenkrechte = 64;
  std::vector<Senkrechte> senkrechte_;
  std::vector<Zellbeitrag> beitraege_;
  // Wo eine Strecke einer rechtwinkligen Figur Pixel teilt: die Pixel [x0, x1] × [y0, y1].
  struct Spur {
    std::size_t figur;
    float x0, x1, y0, y1;
  };
  std::vector<Spur> spuren_;
  // Die Vollfarbe der laufenden Füllung, einmal je Füllung vorbereitet.
  pixel::Vollfarbe vollfarbe_{0, 0, 0, 0};
  bool vollDeckend_ = false;
  std::uint32_t vollWort_ = 0;
  // Die Farben einer Zeile eines Verlaufs mit ihren Wörtern; für Verläufe, deren Zeilen sich
  // wiederholen, gilt eine Zeile (ab farbzeileX_, farbzeileN_ breit) für die ganze Füllung.
  std::vector<Abtaster::Rgba> farben_;
  std::vector<std::uint32_t> farbworte_;
  bool farbzeileGueltig_ = false, farbzeileDeckend_ = false, einfach_ = false, alleBefehle_ = false,
       immerMaske_ = false, zeilenweise_ = false, ohneStrichcache_ = false, geradeZeilen_ = false;
  std::int32_t farbzeileX_ = 0, farbzeileN_ = 0;
  std::vector<std::int32_t> kantenStart_, kantenEnde_, reihenfolge_, aktiv_, kantenBand_, gemischt_;
  std::vector<std::int32_t> bandAnfang_;  // je Band der Anfang seiner Kanten in reihenfolge_
  std::vector<float> kantenMinY_, kantenMaxY_;
  std::size_t kanten_ = 0;
  std::vector<float> maskenwerte_;

  std::vector<std::shared_ptr<PixelFlaeche>> ebenenPool_;
  std::vector<Maske> maskenPool_;
  std::shared_ptr<Glyphencache> cache_;
  std::vector<Farbebene> farbebenen_;
  std::unique_ptr<Strichcache> strichcache_;
};

}  // namespace velmor::graphics
