#pragma once

// Genaue Flächendeckung statt Abtastung: Kanten addieren ihren vorzeichenbehafteten Flächenanteil in
// ein Zellenraster, eine laufende Summe je Zeile ergibt daraus die Deckung jedes Pixels. Jede Zeile
// hat zwei Zellen mehr als Pixel, damit Beiträge am rechten Rand in ihrer Zeile bleiben, ohne
// mitgezählt zu werden. Koordinaten zählen ab der linken oberen Ecke des Bands, ein Pixel je Einheit.
//
// Jede Zeile merkt sich in einer Bitleiste, welche Zellen eine Kante berührt hat. Zwischen berührten
// Zellen bleibt die laufende Summe stehen (eine Null dazu ändert keinen float), so dass Durchlaufe
// solche Stücke als einen Lauf gleicher Deckung meldet und der Aufrufer sie als Ganzes malen oder
// überspringen kann; das Ergebnis ist Zelle für Zelle dasselbe wie das von Deckung. Beginne setzt
// nur die berührten Zellen des vorigen Bands zurück.
//
// Die laufende Summe ist das Integral der Umlaufzahl über das Pixel; die Deckung daraus ist genau,
// solange die Umlaufzahl im Pixel nur zwei benachbarte Werte annimmt (0 und 1, 1 und 2, -1 und 0).
// Wo zwei Figuren mit entgegengesetztem Umlauf in einem Pixel aneinanderstossen (+1 neben -1) oder
// sich zwei gleich umlaufende Ränder in einem Pixel überlagern (0, 1 und 2), stimmt das nicht mehr:
// +1 und -1 heben sich auf, 2 zählt doppelt. Darum merkt sich jede Zelle, welche Kanten durch sie
// gegangen sind (waagerechte Kanten in einer Zeile gehen durch die Zellen, über denen sie liegen).
// Geht eine Kante hindurch, die nicht unmittelbar auf die vorige im selben Zug folgt (ein Zug ist
// eine Folge von Kanten, deren jede dort beginnt, wo die vorige endete), oder gehen drei Kanten
// nacheinander hindurch, wird die Zelle aus den gespeicherten Strecken der Zeile genau ausgewertet:
// die Zeile in waagerechte Streifen zerlegt, in denen sich die Reihenfolge der Strecken im Pixel nicht
// ändert, und je Streifen die Länge gezählt, auf der die Füllregel gilt. Bleibt die Umlaufzahl dabei
// in zwei benachbarten Werten, gilt der schnelle Wert unverändert.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "graphics/PathGeometry.h"

namespace velmor::graphics {

class Akkumulator {
 public:
  static constexpr std::size_t kAnfangsZellen = 1024;
  static constexpr double kMaxX = 1000000000;

  explicit Akkumulator(std::size_t zellen = kAnfangsZellen) : zellen_(zellen) {}

  void Beginne(std::int32_t breite, std::int32_t zeilen) { Beginne(breite, zeilen, 0, zeilen); }
  // Füllt nur die Zeilen [von, bis) des Bands (für einen Ausschnitt); die Kanten laufen trotzdem ab
  // der Oberkante des Bands, so dass diese Zeilen genau die Werte bekommen, die sie im ganzen Band
  // hätten.
  void Beginne(std::int32_t breite, std::int32_t zeilen, std::int32_t von, std::int32_t bis);
  // Ohne genaue Auswertung gemischter Zellen (für Umrisse, deren Teile eigens so gebaut sind, dass
  // sie aneinanderstossen, statt sich zu überlagern, wie die eines Strichs): nur die laufende Summe.
  void SetzeGenau(bool genau) noexcept { genau_ = genau; }
  void Kante(double x0, double y0, double x1, double y1);
  // Schreibt die Deckung der breite Pixel der Zeile, je in [0, 1], in die ersten Elemente von aus.
  void Deckung(std::int32_t zeile, FillRule regel, float* aus, std::size_t anzahl) const;

  // Die Deckung aus der laufenden Summe einer Zeile; genau, wo die Umlaufzahl im Pixel nur zwei
  // benachbarte Werte annimmt.
  static float Deckungswert(float summe, FillRule regel) noexcept {
    const float a = std::fabs(summe);
    if (regel == FillRule::Nonzero)
      return a < 1 ? a : 1;
    // Abschneiden ist für nicht negative Werte dasselbe wie floor, nur ohne Bibliotheksaufruf.
    const float halb = a / 2;
    const float ganz = halb < 1e9f ? float(std::int32_t(halb)) : std::floor(halb);
    const float c = a - ganz * 2;
    return c > 1 ? 2 - c : c;
  }

  // Geht die Zeile von links nach rechts durch: lauf(x0, x1, deckung) für jedes Stück [x0, x1) ohne
  // berührte Zelle, zelle(x, deckung) für jede berührte Zelle.
  template <class Lauf, class Zelle>
  void Durchlaufe(std::int32_t zeile, FillRule regel, Lauf&& lauf, Zelle&& zelle) const {
    Durchlaufe(zeile, regel, 0, w_, lauf, zelle);
  }
  // Dasselbe nur für die Zellen [von, bis), gemeldet ab von (lauf(x0 - von, ...)): links davon nur
  // die laufende Summe, in derselben Reihenfolge, so dass jede gemeldete Deckung genau die der ganzen
  // Zeile ist.
  template <class Lauf, class Zelle>
  void Durchlaufe(std::int32_t zeile, FillRule regel, std::int32_t von, std::int32_t bis, Lauf&& lauf,
                  Zelle&& zelle) const {
    const float* z = Zellen(zeile);
    const std::uint64_t* b = bits_.data() + std::size_t(zeile) * worte_;
    const std::uint64_t* k = gemischt_.data() + std::size_t(zeile) * worte_;
    float s = 0;
    std::int32_t x = 0;
    // Unberührte Zellen sind 0: sie zu überspringen ändert die Summe nicht.
    while (x < von) {
      x = Naechste(b, x, 0);
      if (x >= von)
        break;
      const std::int32_t e = std::min(Naechste(b, x, ~std::uint64_t{0}), von);
      for (; x < e; ++x)
        s += z[x];
    }
    float f = Deckungswert(s, regel);
    x = von;
    while (x < bis) {
      const std::int32_t t = std::min(Naechste(b, x, 0), bis);
      if (t > x) {
        lauf(x - von, t - von, f);
        x = t;
        if (x >= bis)
          break;
      }
      const std::int32_t e = std::min(Naechste(b, x, ~std::uint64_t{0}), bis);
      for (; x < e; ++x) {
        s += z[x];
        f = Deckungswert(s, regel);
        zelle(x - von, Gemischt(k, x) ? Genau(zeile, x, regel, f) : f);
      }
    }
  }

  // Die Zellen einer Zeile, für Aufrufer, die die laufende Summe selbst mit ihrer Arbeit verbinden.
  const float* Zellen(std::int32_t zeile) const noexcept {
    return zellen_.data() + std::size_t(zeile) * schritt_;
  }
  std::int32_t Breite() const noexcept { return w_; }
  std::int32_t Zeilen() const noexcept { return h_; }
  std::size_t Zellenzahl() const noexcept { return zellen_.size(); }

 private:
  struct Strecke {
    float x0, y0, x1, y1, richtung;  // y0 < y1
  };
  struct Waagerechte {
    std::int32_t zeile;
    float y, links, rechts;
  };

  void Waagerecht(double x0, double y0, double x1, double y1);
  void Linie(float x0, float y0, float x1, float y1);
  void LiegtWaagerecht(double x0, double x1, double y);
  // Merkt in den Zellen [von, bis] der Zeile, durch die die laufende Kante geht, welche Kanten nach
  // welcher kam. Eine Zelle wird gemischt, wenn eine Kante durch sie geht, die nicht unmittelbar auf
  // die vorige im selben Zug folgt, oder wenn drei Kanten nacheinander durch sie gehen (die erste und
  // die dritte können sich schneiden). Eine Kante, die genau die vorige umgekehrt ist (zwei Figuren,
  // die an ihr aneinanderstossen, wie die Teile eines Strichs), hebt diese auf.
  struct Spurzelle {
    std::uint32_t letzte;  // 0: noch keine Kante in diesem Band
    std::uint32_t anzahl;  // Kanten der Folge, die zuletzt ohne Unterbrechung hindurchging
    std::uint64_t umkehr;  // Kennung der Umkehrung der letzten Kante
  };
  void Spur(std::int32_t zeile, std::int32_t von, std::int32_t bis) noexcept {
    std::uint64_t* k = gemischt_.data() + std::size_t(zeile) * worte_;
    Spurzelle* z = spuren_.data() + std::size_t(zeile) * schritt_;
    for (std::int32_t c = von; c <= bis; ++c) {
      Spurzelle& e = z[c];
      if (e.letzte == kante_)
        continue;
      if (e.letzte == 0) {
        e = {kante_, 1, umkehr_};
        continue;
      }
      if (e.umkehr == kennung_) {
        e = {kante_, e.anzahl > 0 ? e.anzahl - 1 : 0, umkehr_};
        continue;
      }
      if (e.letzte + 1 == kante_ && kante_ != zugErste_) {
        if (++e.anzahl >= 3)
          k[std::size_t(c) >> 6] |= std::uint64_t{1} << (c & 63);
      } else if (e.anzahl > 0) {
        k[std::size_t(c) >> 6] |= std::uint64_t{1} << (c & 63);
      } else {
        e.anzahl = 1;
      }
      e.letzte = kante_;
      e.umkehr = umkehr_;
    }
  }
  static bool Gemischt(const std::uint64_t* k, std::int32_t x) noexcept {
    return ((k[std::size_t(x) >> 6] >> (x & 63)) & 1) != 0;
  }
  // Die genaue Deckung einer gemischten Zelle; schnell, wo die Umlaufzahl in ihr nur zwei
  // benachbarte Werte annimmt.
  static constexpr std::size_t kMaxNah = 32;
  static constexpr std::int64_t kBudget = 4000000;  // Arbeit der genauen Auswertung je Band
  float Genau(std::int32_t zeile, std::int32_t x, FillRule regel, float schnell) const;
  void OrdneNachZeilen() const;
  void Markiere(std::int32_t zeile, std::int32_t von, std::int32_t bis) noexcept {
    std::uint64_t* b = bits_.data() + std::size_t(zeile) * worte_;
    const std::size_t k0 = std::size_t(von) >> 6, k1 = std::size_t(bis) >> 6;
    const std::uint64_t anfang = ~std::uint64_t{0} << (von & 63);
    const std::uint64_t ende = ~std::uint64_t{0} >> (63 - (bis & 63));
    if (k0 == k1) {
      b[k0] |= anfang & ende;
      return;
    }
    b[k0] |= anfang;
    for (std::size_t k = k0 + 1; k < k1; ++k)
      b[k] = ~std::uint64_t{0};
    b[k1] |= ende;
  }
  // Die erste Zelle ab x, deren Bit nicht gleich dem von leer ist (leer 0: die erste berührte, leer
  // ~0: die erste unberührte), höchstens die Breite.
  std::int32_t Naechste(const std::uint64_t* b, std::int32_t x, std::uint64_t leer) const noexcept {
    std::size_t k = std::size_t(x) >> 6;
    std::uint64_t wort = (b[k] ^ leer) & (~std::uint64_t{0} << (x & 63));
    while (wort == 0) {
      if (++k >= worte_)
        return w_;
      wort = b[k] ^ leer;
    }
    const std::int32_t i = std::int32_t(k * 64) + std::countr_zero(wort);
    return i < w_ ? i : w_;
  }

  std::vector<float> zellen_;
  std::vector<std::uint64_t> bits_;      // je Zeile worte_ Wörter, ein Bit je Zelle
  std::vector<std::uint64_t> gemischt_;  // wie bits_: von mehr als einem Zug berührt
  bool genau_ = true;
  std::vector<Spurzelle> spuren_;           // je Zelle, siehe Spur
  std::uint32_t kante_ = 0, zugErste_ = 0;  // die laufende Kante und die erste ihres Zugs
  std::uint64_t kennung_ = 0, umkehr_ = 0;  // Kennungen der laufenden Kante und ihrer Umkehrung
  double zugX_ = 0, zugY_ = 0, zugAnfangX_ = 0, zugAnfangY_ = 0;
  bool imZug_ = false;
  std::vector<Strecke> strecken_;
  std::vector<Waagerechte> waagerechte_;
  // Für die genaue Auswertung, erst beim ersten Bedarf im Band: die Strecken und Waagerechten je
  // Zeile, und Platz für Streifen und Schnittpunkte.
  mutable bool geordnet_ = false;
  mutable std::int64_t budget_ = kBudget;
  mutable std::vector<std::int32_t> streckenAnfang_, streckenListe_, waagAnfang_, waagListe_, stelle_;
  mutable std::vector<std::int32_t> nah_, links_, zaehler_;
  mutable std::vector<double> mitten_;
  mutable std::vector<double> stufen_;
  mutable std::vector<std::pair<double, float>> kreuzungen_;
  std::int32_t w_ = 0, h_ = 0, von_ = 0, bis_ = 0;  // [von_, bis_): die gefüllten Zeilen
  std::size_t schritt_ = 2, worte_ = 1;
};

}  // namespace velmor::graphics
