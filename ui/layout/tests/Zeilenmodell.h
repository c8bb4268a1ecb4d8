#pragma once

// Das dichte Gegenstück zu `Zeilenhoehen` für Tests und Fuzz-Ziel: je Zeile ein Merker "gemessen"
// und ihre Abweichung, Bereiche und Abweichungen nur gezählt, die Regeln Zeile für Zeile. Zwei
// Vergleiche: `Formel` rechnet die Oberkante genau wie der Index, nur schlicht (gemessene Zeilen
// gezählt, Abweichungen aufsteigend summiert), und muss bitgleich sein; `Kanten` summiert die
// Höhen Zeile für Zeile und stimmt bis auf Rundung.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/layout/Zeilenhoehen.h"

namespace velmor::ui::test {

class Zeilenmodell {
 public:
  std::int32_t anzahl = 0;
  double grundhoehe = 1;
  std::vector<char> gemessen;
  std::vector<double> delta;  // 0: keine Abweichung
  std::int64_t messungen = 0;
  std::size_t bereiche = 0, deltas = 0;
  double deltaSumme = 0;
  std::size_t bereichsUeberlaeufe = 0, deltaUeberlaeufe = 0;

  void SetAnzahl(std::int32_t n) {
    n = std::max(n, 0);
    if (n != anzahl) {
      anzahl = n;
      Leere();
    }
  }
  void SetGrundhoehe(double h) {
    h = std::isfinite(h) && h > 0 ? std::min(h, Zeilenhoehen::kMaxVersatz) : 1;
    if (h != grundhoehe) {
      grundhoehe = h;
      Leere();
    }
  }
  void Leere() {
    gemessen.assign(static_cast<std::size_t>(anzahl), 0);
    delta.assign(static_cast<std::size_t>(anzahl), 0.0);
    messungen = 0;
    bereiche = deltas = 0;
    deltaSumme = 0;
  }

  void Markiere(std::int32_t z) {
    const auto i = static_cast<std::size_t>(z);
    if (gemessen[i])
      return;
    const bool links = z > 0 && gemessen[i - 1];
    const bool rechts = z + 1 < anzahl && gemessen[i + 1];
    if (!links && !rechts && bereiche == Zeilenhoehen::kMaxBereiche) {
      Leere();
      bereiche = 1;
      ++bereichsUeberlaeufe;
    } else {
      bereiche = bereiche + (!links && !rechts) - (links && rechts);
    }
    gemessen[i] = 1;
    ++messungen;
  }

  void Setze(std::int32_t z, double h) {
    if (z < 0 || z >= anzahl)
      return;
    h = std::isfinite(h) && h > 0 ? std::min(h, Zeilenhoehen::kMaxVersatz) : 0;
    Markiere(z);
    const double d = h - grundhoehe;
    double& alt = delta[static_cast<std::size_t>(z)];
    if (alt == 0) {
      if (d == 0)
        return;
      if (deltas == Zeilenhoehen::kMaxDeltas) {
        Leere();
        Markiere(z);
        ++deltaUeberlaeufe;
      }
      alt = d;
      ++deltas;
      deltaSumme += d;
    } else if (alt != d) {
      deltaSumme -= alt;
      alt = d;
      if (d == 0) {
        if (--deltas == 0)
          deltaSumme = 0;
      } else {
        deltaSumme += d;
      }
    }
  }

  double Schaetzung() const {
    return messungen > 0 && deltaSumme != 0 ? grundhoehe + deltaSumme / static_cast<double>(messungen)
                                            : grundhoehe;
  }
  double Hoehe(std::int32_t z) const {
    const auto i = static_cast<std::size_t>(z);
    return delta[i] != 0 ? grundhoehe + delta[i] : gemessen[i] ? grundhoehe : Schaetzung();
  }

  // Oberkanten 0 … anzahl nach der Rechnung des Index. Die Schleifen greifen über Zeiger zu, weil
  // die Tests sie nach jedem Schritt ungeoptimiert über zehntausend Zeilen laufen lassen.
  std::vector<double> Formel() const {
    const auto n = static_cast<std::size_t>(anzahl);
    std::vector<double> oben(n + 1);
    const bool geschaetzt = messungen > 0 && deltaSumme != 0;
    const double mehr = Schaetzung() - grundhoehe;
    const char* g = gemessen.data();
    const double* d = delta.data();
    double* o = oben.data();
    std::int64_t vor = 0;
    double summe = 0;
    for (std::size_t r = 0;; ++r) {
      double t = static_cast<std::int32_t>(r) * grundhoehe;
      if (geschaetzt)
        t += static_cast<double>(static_cast<std::int64_t>(r) - vor) * mehr;
      if (deltas > 0)
        t += summe;
      o[r] = t < Zeilenhoehen::kMaxVersatz ? t : Zeilenhoehen::kMaxVersatz;
      if (r == n)
        return oben;
      vor += g[r];
      summe += d[r];
    }
  }
  // Oberkanten 0 … anzahl als Summe der Höhen.
  std::vector<double> Kanten() const {
    const auto n = static_cast<std::size_t>(anzahl);
    std::vector<double> oben(n + 1);
    const double schaetzung = Schaetzung();
    const char* g = gemessen.data();
    const double* d = delta.data();
    double* o = oben.data();
    double t = 0;
    for (std::size_t i = 0; i < n; ++i) {
      t += d[i] != 0 ? grundhoehe + d[i] : g[i] ? grundhoehe : schaetzung;
      o[i + 1] = t < Zeilenhoehen::kMaxVersatz ? t : Zeilenhoehen::kMaxVersatz;
    }
    return oben;
  }
  // Spielraum der Rundung an Kante r: die Summe Zeile für Zeile und die des Index runden anders.
  double Spiel(std::int32_t r, double kante) const { return 1e-9 * (kante + 2.0 * r * grundhoehe) + 1e-9; }

  // Leer, wenn der Index bei y mit den Kanten verträglich ist: die letzte Zeile, deren Kante
  // höchstens y ist (bis auf Rundung); NaN gibt die erste.
  std::string PruefeIndex(const Zeilenhoehen& z, const std::vector<double>& kanten, double y) const {
    const std::int32_t i = z.IndexBei(y);
    const std::string bei = " bei y = " + std::to_string(y);
    if (anzahl == 0)
      return i == -1 ? "" : "ohne Zeilen nicht -1" + bei;
    if (i < 0 || i >= anzahl)
      return "Zeile " + std::to_string(i) + " ausserhalb" + bei;
    if (std::isnan(y))
      return i == 0 ? "" : "NaN nicht bei Zeile 0";
    const auto k = static_cast<std::size_t>(i);
    if (i > 0 && !(kanten[k] <= y + Spiel(i, kanten[k])))
      return "Zeile " + std::to_string(i) + " beginnt nach y" + bei;
    if (i + 1 < anzahl && !(kanten[k + 1] > y - Spiel(i + 1, kanten[k + 1])))
      return "Zeile " + std::to_string(i + 1) + " beginnt schon vor y" + bei;
    return "";
  }

  // Leer, wenn der Index mit dem Modell übereinstimmt: Zähler und Schätzung genau, an den
  // genannten Zeilen Höhe und Oberkante genau nach der Formel und bis auf Rundung nach den Kanten,
  // der Index an den genannten Versätzen.
  std::string Vergleiche(const Zeilenhoehen& z, const std::vector<std::int32_t>& zeilen,
                         const std::vector<double>& versaetze) const {
    if (z.Anzahl() != anzahl || z.Grundhoehe() != grundhoehe)
      return "Anzahl oder Grundhöhe";
    if (z.GemesseneZeilen() != messungen || z.Bereichszahl() != bereiche || z.Deltazahl() != deltas)
      return "Zähler: gemessen " + std::to_string(z.GemesseneZeilen()) + " statt " +
             std::to_string(messungen) + ", Bereiche " + std::to_string(z.Bereichszahl()) + " statt " +
             std::to_string(bereiche) + ", Abweichungen " + std::to_string(z.Deltazahl()) + " statt " +
             std::to_string(deltas);
    if (z.Schaetzung() != Schaetzung())
      return "Schätzung " + std::to_string(z.Schaetzung()) + " statt " + std::to_string(Schaetzung());
    const std::vector<double> formel = Formel(), kanten = Kanten();
    for (std::int32_t r : zeilen) {
      const std::string an = " an Zeile " + std::to_string(r);
      const std::int32_t k = std::clamp(r, 0, anzahl);
      const double oben = z.Oben(r);
      if (oben != formel[static_cast<std::size_t>(k)])
        return "Oben " + std::to_string(oben) + " statt " +
               std::to_string(formel[static_cast<std::size_t>(k)]) + an;
      if (std::abs(oben - kanten[static_cast<std::size_t>(k)]) >
          Spiel(k, kanten[static_cast<std::size_t>(k)]))
        return "Oben " + std::to_string(oben) + " weicht von der Summe " +
               std::to_string(kanten[static_cast<std::size_t>(k)]) + " ab" + an;
      if (r >= 0 && r < anzahl && z.Hoehe(r) != Hoehe(r))
        return "Höhe " + std::to_string(z.Hoehe(r)) + " statt " + std::to_string(Hoehe(r)) + an;
    }
    for (double y : versaetze)
      if (std::string f = PruefeIndex(z, kanten, y); !f.empty())
        return f;
    return "";
  }
};

}  // namespace velmor::ui::test
