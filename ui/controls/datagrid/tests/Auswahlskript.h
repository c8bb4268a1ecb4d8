/*
 * Drives the real selection and the plain model with the same steps and compares them after each
 * one. DekodiereSchritt turns raw bytes into a Schritt, and Skriptlauf::Fuehre brings its values
 * into range, updates the row count, then runs the step on the real selection first and on the
 * model second. The row count is shared state: the real selection reads it through a callback, the
 * model gets it as an argument. The result is a text, empty while both sides agree.
 */
#pragma once

// Ein Lauf von Gesten, Einfügungen und Entfernungen zugleich über der Bereichsauswahl und einem
// schlichten Modell mit einer Marke je Zeile. Nach jedem Schritt müssen Bereiche, Anzahl, aktuelle
// Zeile, Anker und die Meldung übereinstimmen. Tests und das Fuzz-Ziel teilen ihn.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/datagrid/Bereichsauswahl.h"

namespace velmor::ui::test {

// DekodiereSchritt picks a kind by its numeric value, so reordering the entries changes what a
// stored byte sequence means. Anzahl_ must stay last, as it is the divisor there and not a step of
// its own.
enum class Schrittart : std::uint8_t {
  Klicke,
  Navigiere,
  Leertaste,
  AlleAuswaehlen,
  Leere,
  Waehle,
  Fuege,
  Entferne,
  SetzeAktuell,
  SetzeAnker,
  Einfuegen,
  Entfernen,
  Begrenze,
  Modus,
  Anzahl_
};

// What A and B mean depends on Art: a row for Klicke, a half-open range A to B for Fuege and
// Entferne, place and count for Einfuegen and Entfernen, the new row count for Begrenze, the mode
// number for Modus.
struct Schritt {
  Schrittart Art;
  std::int32_t A = 0;
  std::int32_t B = 0;
  ModifierKeys Tasten = ModifierKeys::None;
};

// Das schlichte Modell, Satz für Satz nach den Regeln der Auswahl, aber mit einer Marke je Zeile.
class SchlichteAuswahl {
 public:
  explicit SchlichteAuswahl(std::int32_t maxBereiche) : max_(maxBereiche) {}

  // May be longer than the current row count: Begrenze clears the marks behind the end but keeps
  // their places.
  std::vector<bool> Marken;
  std::int32_t Aktuell = -1;
  std::int32_t Anker = -1;
  SelectionMode Modus = SelectionMode::Single;
  std::optional<AuswahlAenderung> Meldung;

  // Turns marks into half-open ranges in ascending order. Neighbouring marked rows join the last
  // range, so two ranges never touch: marks 0 1 1 0 1 give {1, 3} and {4, 5}.
  static std::vector<Zeilenbereich> Laeufe(const std::vector<bool>& m) {
    std::vector<Zeilenbereich> l;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (!m[i])
        continue;
      if (!l.empty() && l.back().Bis == static_cast<std::int32_t>(i))
        ++l.back().Bis;
      else
        l.push_back({static_cast<std::int32_t>(i), static_cast<std::int32_t>(i) + 1});
    }
    return l;
  }

  // n is the row count after the step. Many branches leave early, so the notice is cleared first;
  // otherwise a step without effect would still show the previous one.
  void Fuehre(const Schritt& s, std::int32_t n) {
    Meldung.reset();
    const bool strg = Hat(s.Tasten, ModifierKeys::Control);
    const bool shift = Hat(s.Tasten, ModifierKeys::Shift);
    // Only grows, so that every row below n has a mark to index.
    Marken.resize(
        static_cast<std::size_t>(std::max<std::int32_t>(n, static_cast<std::int32_t>(Marken.size()))));
    switch (s.Art) {
      case Schrittart::Klicke: {
        const std::int32_t i = s.A;
        if (i < 0 || i >= n)
          return;
        auto neu = Marken;
        bool ankerBleibt = false;
        if (Modus == SelectionMode::Single) {
          neu = strg && Marken[Idx(i)] ? Leer() : Eins(i);
        } else if (Modus == SelectionMode::Multiple) {
          neu[Idx(i)] = !neu[Idx(i)];
        } else if (shift && Anker >= 0) {
          // Shift spans from the anchor to the clicked row and leaves the anchor in place, so the
          // next Shift click starts from the same row again.
          neu = Block(Anker, i, n, strg);
          ankerBleibt = true;
        } else if (strg) {
          neu[Idx(i)] = !neu[Idx(i)];
        } else {
          neu = Eins(i);
        }
        // A refused click changes nothing at all: neither marks nor current row nor anchor.
        if (!Nimm(neu))
          return;
        Aktuell = i;
        if (!ankerBleibt)
          Anker = i;
        return;
      }
      case Schrittart::Navigiere: {
        if (n == 0)
          return;
        const std::int32_t i = std::clamp(s.A, 0, n - 1);
        auto neu = Marken;
        if (Modus == SelectionMode::Single) {
          neu = Eins(i);
          Anker = i;
        } else if (Modus == SelectionMode::Extended) {
          // With Control alone neither branch applies: only the current row moves, marks and
          // anchor stay. Shift without an anchor acts as if it were not held.
          if (shift && Anker >= 0) {
            neu = Block(Anker, i, n, strg);
          } else if (!strg) {
            neu = Eins(i);
            Anker = i;
          }
        } else if (!shift) {
          Anker = i;
        }
        if (!Nimm(neu))
          return;
        Aktuell = i;
        return;
      }
      case Schrittart::Leertaste: {
        if (Aktuell < 0 || Aktuell >= n)
          return;
        auto neu = Marken;
        if (Modus == SelectionMode::Multiple || (Modus == SelectionMode::Extended && strg))
          neu[Idx(Aktuell)] = !neu[Idx(Aktuell)];
        else
          neu = Eins(Aktuell);
        // The anchor follows only if the marks were accepted; the current row does not move.
        if (Nimm(neu))
          Anker = Aktuell;
        return;
      }
      case Schrittart::AlleAuswaehlen:
        if (Modus != SelectionMode::Single && n > 0) {
          auto neu = Leer();
          std::fill(neu.begin(), neu.begin() + n, true);
          Nimm(neu);
        }
        return;
      case Schrittart::Leere:
        Nimm(Leer());
        return;
      case Schrittart::Waehle:
        if (s.A >= 0 && s.A < n) {
          // Unlike Klicke, this sets the current row and anchor without asking whether Nimm
          // accepted.
          Nimm(Eins(s.A));
          Aktuell = Anker = s.A;
        }
        return;
      case Schrittart::Fuege: {
        const std::int32_t von = std::max(s.A, 0), bis = std::min(s.B, n);
        if (von >= bis)
          return;
        // In Single mode only the first row of the range is taken, and it replaces the old
        // selection.
        auto neu = Modus == SelectionMode::Single ? Eins(von) : Marken;
        if (Modus != SelectionMode::Single)
          std::fill(neu.begin() + von, neu.begin() + bis, true);
        Nimm(neu);
        return;
      }
      case Schrittart::Entferne: {
        const std::int32_t von = std::max(s.A, 0);
        const std::int32_t bis = std::min<std::int32_t>(s.B, static_cast<std::int32_t>(Marken.size()));
        if (von >= bis)
          return;
        auto neu = Marken;
        std::fill(neu.begin() + von, neu.begin() + bis, false);
        Nimm(neu);
        return;
      }
      case Schrittart::SetzeAktuell:
        Aktuell = s.A >= 0 && s.A < n ? s.A : -1;
        return;
      case Schrittart::SetzeAnker:
        Anker = s.A >= 0 && s.A < n ? s.A : -1;
        return;
      case Schrittart::Einfuegen: {
        // A Stelle, B Anzahl; n ist schon die neue Zahl.
        const std::int32_t start = std::max(s.A, 0);
        auto neu = Marken;
        // Marken was just grown to the new count, so it is first cut back to the old one, n - B.
        // The insertion then brings it to exactly n.
        neu.resize(static_cast<std::size_t>(n) - static_cast<std::size_t>(s.B));
        neu.insert(neu.begin() + start, static_cast<std::size_t>(s.B), false);
        std::int32_t hinzu = 0;
        // New rows start unmarked, which may split a range. If that exceeds the limit, they are
        // marked instead. With a limit of 1 and {2, 5} marked, inserting 2 rows at 3 would give
        // {2, 3} and {5, 7}; filling the gap gives {2, 7} and a notice of 2 added.
        if (static_cast<std::int32_t>(Laeufe(neu).size()) > max_) {
          std::fill(neu.begin() + start, neu.begin() + start + s.B, true);
          hinzu = s.B;
        }
        Marken = neu;
        if (hinzu > 0)
          Meldung = AuswahlAenderung{hinzu, 0};
        for (std::int32_t* w : {&Aktuell, &Anker})
          if (*w >= start)
            *w += s.B;
        return;
      }
      case Schrittart::Entfernen: {
        const std::int32_t start = std::max(s.A, 0);
        auto neu = Marken;
        // Counted before the erase, since the marks are gone afterwards.
        const std::int32_t weg =
            static_cast<std::int32_t>(std::count(neu.begin() + start, neu.begin() + start + s.B, true));
        neu.erase(neu.begin() + start, neu.begin() + start + s.B);
        Marken = neu;
        if (weg > 0)
          Meldung = AuswahlAenderung{0, weg};
        for (std::int32_t* w : {&Aktuell, &Anker}) {
          if (*w < start)
            continue;
          *w = *w >= start + s.B ? *w - s.B : start - 1;
        }
        return;
      }
      case Schrittart::Begrenze: {
        auto neu = Marken;
        for (std::size_t i = static_cast<std::size_t>(n); i < neu.size(); ++i)
          neu[i] = false;
        Nimm(neu);
        // With n at 0 this gives -1, which stands for no row.
        if (Aktuell >= n)
          Aktuell = n - 1;
        if (Anker >= n)
          Anker = n - 1;
        return;
      }
      case Schrittart::Modus: {
        // Maps negative numbers into 0 to 2 as well: -8 % 3 is -2, plus 3 is 1. Skriptlauf uses
        // the same formula for the real selection, and the two must stay alike.
        Modus = static_cast<SelectionMode>((s.A % 3 + 3) % 3);
        const auto l = Laeufe(Marken);
        std::int32_t zahl = 0;
        for (const auto& b : l)
          zahl += b.Bis - b.Von;
        // Single allows one row, so only the first marked one survives.
        if (Modus == SelectionMode::Single && zahl > 1)
          Nimm(Eins(l.front().Von));
        return;
      }
      case Schrittart::Anzahl_:
        return;
    }
  }

 private:
  static bool Hat(ModifierKeys t, ModifierKeys m) noexcept {
    return (static_cast<std::uint8_t>(t) & static_cast<std::uint8_t>(m)) != 0;
  }
  static std::size_t Idx(std::int32_t i) { return static_cast<std::size_t>(i); }
  std::vector<bool> Leer() const { return std::vector<bool>(Marken.size(), false); }
  std::vector<bool> Eins(std::int32_t i) const {
    auto m = Leer();
    m[Idx(i)] = true;
    return m;
  }
  // Both ends are included. The caller makes sure that anker is not negative and i lies below n;
  // hinzu keeps the marks outside the block.
  std::vector<bool> Block(std::int32_t anker, std::int32_t i, std::int32_t n, bool hinzu) const {
    anker = std::min(anker, n - 1);
    auto m = hinzu ? Marken : Leer();
    for (std::int32_t k = std::min(anker, i); k <= std::max(anker, i); ++k)
      m[Idx(k)] = true;
    return m;
  }
  // Übernimmt die neuen Marken, wenn sie in die Grenze der Bereiche passen, und merkt die Meldung.
  bool Nimm(const std::vector<bool>& neu) {
    if (static_cast<std::int32_t>(Laeufe(neu).size()) > max_)
      return false;
    std::int32_t hinzu = 0, weg = 0;
    for (std::size_t i = 0; i < neu.size(); ++i) {
      hinzu += neu[i] && !Marken[i];
      weg += !neu[i] && Marken[i];
    }
    Marken = neu;
    // Accepted marks that change nothing return true but leave no notice.
    if (hinzu != 0 || weg != 0)
      Meldung = AuswahlAenderung{hinzu, weg};
    return true;
  }

  std::int32_t max_;
};

// Beide Auswahlen mit derselben Zeilenzahl; Fuehre gibt eine Beschreibung der ersten Abweichung
// oder einen leeren Text.
class Skriptlauf {
 public:
  Skriptlauf(std::int32_t zeilen, std::int32_t maxBereiche)
      : n_(zeilen), echt_([this] { return n_; }, maxBereiche), modell_(maxBereiche) {
    modell_.Marken.assign(static_cast<std::size_t>(std::max(zeilen, 0)), false);
    abo_ = echt_.Geaendert().Abonniere([this](const AuswahlAenderung& a) {
      // A second notice within one step would overwrite the first, so it is remembered separately
      // and reported by Vergleiche.
      if (meldung_)
        doppelt_ = true;
      meldung_ = a;
    });
  }

  Bereichsauswahl& Echt() noexcept { return echt_; }
  std::int32_t Zeilen() const noexcept { return n_; }

  // s is taken by value because some kinds correct A and B; the model must then see the same
  // corrected values as the real selection.
  std::string Fuehre(Schritt s) {
    meldung_.reset();
    doppelt_ = false;
    switch (s.Art) {
      case Schrittart::Klicke:
        echt_.Klicke(s.A, s.Tasten);
        break;
      case Schrittart::Navigiere:
        echt_.Navigiere(s.A, s.Tasten);
        break;
      case Schrittart::Leertaste:
        echt_.Leertaste(s.Tasten);
        break;
      case Schrittart::AlleAuswaehlen:
        echt_.AlleAuswaehlen();
        break;
      case Schrittart::Leere:
        echt_.Leere();
        break;
      case Schrittart::Waehle:
        echt_.Waehle(s.A);
        break;
      case Schrittart::Fuege:
        echt_.Fuege(s.A, s.B);
        break;
      case Schrittart::Entferne:
        echt_.Entferne(s.A, s.B);
        break;
      case Schrittart::SetzeAktuell:
        echt_.SetzeAktuell(s.A);
        break;
      case Schrittart::SetzeAnker:
        echt_.SetzeAnker(s.A);
        break;
      case Schrittart::Einfuegen:
        s.A = std::clamp(s.A, 0, n_);
        s.B = std::clamp(s.B, 1, 64);
        // The count changes before Verschiebe, so the callback already yields the new number
        // during the call.
        n_ += s.B;
        echt_.Verschiebe(s.A, s.B);
        break;
      case Schrittart::Entfernen:
        if (n_ == 0)
          return {};
        s.A = std::clamp(s.A, 0, n_ - 1);
        // Keeps the block inside the rows: with 10 rows, A = 8 and B = 5, B becomes 2 and 8 rows
        // remain.
        s.B = std::clamp(s.B, 1, n_ - s.A);
        n_ -= s.B;
        echt_.Verschiebe(s.A, -s.B);
        break;
      case Schrittart::Begrenze:
        // The count can only shrink here; a larger A leaves it as it is.
        n_ = std::clamp(s.A, 0, n_);
        echt_.Begrenze();
        break;
      case Schrittart::Modus:
        echt_.SetModus(static_cast<SelectionMode>((s.A % 3 + 3) % 3));
        break;
      case Schrittart::Anzahl_:
        return {};
    }
    modell_.Fuehre(s, n_);
    return Vergleiche(s);
  }

 private:
  std::string Vergleiche(const Schritt& s) {
    const std::string wo = "Schritt " + std::to_string(static_cast<int>(s.Art)) + " (" + std::to_string(s.A) +
                           ", " + std::to_string(s.B) + ", " + std::to_string(static_cast<int>(s.Tasten)) +
                           "): ";
    const auto soll = SchlichteAuswahl::Laeufe(modell_.Marken);
    const auto& ist = echt_.Bereiche();
    if (ist.Count() != static_cast<std::int32_t>(soll.size()) ||
        !std::equal(ist.begin(), ist.end(), soll.begin()))
      return wo + "Bereiche weichen ab";
    std::int64_t summe = 0;
    for (std::int32_t i = 0; i < ist.Count(); ++i) {
      // Each range must be non-empty and leave a gap to the one before; ranges that merely touch
      // count as an error too.
      if (ist[i].Von >= ist[i].Bis || (i > 0 && ist[i - 1].Bis >= ist[i].Von))
        return wo + "Bereiche verletzen die Regeln";
      summe += ist[i].Bis - ist[i].Von;
    }
    if (summe != echt_.AnzahlGewaehlt())
      return wo + "AnzahlGewaehlt " + std::to_string(echt_.AnzahlGewaehlt()) + " statt " +
             std::to_string(summe);
    if (echt_.Aktuell() != modell_.Aktuell)
      return wo + "Aktuell " + std::to_string(echt_.Aktuell()) + " statt " + std::to_string(modell_.Aktuell);
    if (echt_.Anker() != modell_.Anker)
      return wo + "Anker " + std::to_string(echt_.Anker()) + " statt " + std::to_string(modell_.Anker);
    if (doppelt_)
      return wo + "zwei Meldungen";
    // Compares the optionals themselves, so a missing or surplus notice is a deviation as well.
    if (meldung_ != modell_.Meldung)
      return wo + "Meldung " + (meldung_ ? Druckform(*meldung_) : "keine") + " statt " +
             (modell_.Meldung ? Druckform(*modell_.Meldung) : "keine");
    // Starts at -1 and ends one past the last mark, so that rows outside on both sides are queried
    // too and must count as not selected.
    for (std::int32_t i = -1; i <= static_cast<std::int32_t>(modell_.Marken.size()); ++i) {
      const bool soll1 = i >= 0 && i < static_cast<std::int32_t>(modell_.Marken.size()) &&
                         modell_.Marken[static_cast<std::size_t>(i)];
      if (echt_.IstAusgewaehlt(i) != soll1)
        return wo + "IstAusgewaehlt(" + std::to_string(i) + ") weicht ab";
    }
    return {};
  }

  // Declared before echt_, whose callback reads it.
  std::int32_t n_;
  Bereichsauswahl echt_;
  SchlichteAuswahl modell_;
  base::Abonnement abo_;
  std::optional<AuswahlAenderung> meldung_;
  bool doppelt_ = false;
};

// Vier Bytes je Schritt: Art, A, B, Tasten (nur Strg und Umschalt, dazu ein fremdes Bit).
inline Schritt DekodiereSchritt(const std::uint8_t* b) {
  Schritt s;
  s.Art = static_cast<Schrittart>(b[0] % static_cast<std::uint8_t>(Schrittart::Anzahl_));
  // The offset makes A and B run from -8 to 247, so negative rows and empty or reversed ranges
  // occur as well.
  s.A = static_cast<std::int32_t>(b[1]) - 8;
  s.B = static_cast<std::int32_t>(b[2]) - 8;
  s.Tasten = static_cast<ModifierKeys>(b[3] & 0x0F);
  return s;
}

}  // namespace velmor::ui::test
