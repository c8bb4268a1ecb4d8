// Kopieren und Einfügen über die Zwischenablage des Fensters. Kopieren schreibt die Auswahl
// tabulatorgetrennt (Tabellenausgabe.h) mit den Grenzen des Gitters; Einfügen liest
// tabulatorgetrennten Text ab der aktuellen Zelle, eine Zeile je Textzeile, einen Wert je Spalte
// nach rechts, hängt Zeilen an, wenn CanUserAddRows es erlaubt, und wählt den eingefügten Block.
// Was unterwegs scheitert, wird gesammelt und einmal auf Deutsch an die Fehlersenke gemeldet; der
// Tastendruck bleibt behandelt.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <exception>
#include <string>
#include <typeinfo>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/core/Anwendung.h"
#include "ui/core/EingabeVerwaltung.h"
#include "ui/hosts/Host.h"

namespace velmor::ui {

namespace {

void MeldeStill(const std::exception_ptr& fehler) noexcept {
  try {
    Anwendung::Melde(fehler);
  } catch (...) {
  }
}

void MeldeText(const std::string& text) noexcept {
  MeldeStill(std::make_exception_ptr(base::UngueltigeOperationFehler(text)));
}

// Liest tabulatorgetrennten Text Zeile für Zeile: Werte bis zum nächsten Tabulator, Zeilen bis CR,
// LF oder CR LF; höchstens kMaxEinfuegeZeilen Zeilen und kMaxEinfuegeWerte Werte je Zeile (der Rest
// einer Zeile fällt weg). Die Trenner eines Blocks von 64 Bytes stehen als Bits in einer Maske
// (mit SSE2 vier Vergleiche zu je 16 Bytes), jeder Wert kostet dann nur das Suchen des nächsten Bits.
class Tabellenleser {
 public:
  explicit Tabellenleser(std::string_view text) noexcept : d_(text.data()), n_(text.size()) {}

  // Hängt die Werte der nächsten Zeile an werte an (ohne werte nur gezählt); false, wenn keine
  // mehr kommt. abgeschnitten wird wahr, wenn eine Grenze Werte oder Zeilen wegnimmt.
  bool Zeile(std::vector<std::string_view>* werte, bool& abgeschnitten) {
    if (p_ >= n_)
      return false;
    if (zeilen_ >= DataGrid::kMaxEinfuegeZeilen) {
      abgeschnitten = true;
      return false;
    }
    ++zeilen_;
    std::int32_t anzahl = 0;
    std::size_t a = p_, i = p_;
    for (;;) {
      i = Trenner(a);
      const bool tab = i < n_ && d_[i] == '\t';
      if (anzahl == DataGrid::kMaxEinfuegeWerte) {
        abgeschnitten = true;
        while (i < n_ && d_[i] == '\t')
          i = Trenner(i + 1);
        break;
      }
      if (werte)
        werte->emplace_back(d_ + a, i - a);
      ++anzahl;
      if (!tab)
        break;
      a = i + 1;
    }
    p_ = i;
    if (p_ < n_)
      p_ += d_[p_] == '\r' && p_ + 1 < n_ && d_[p_ + 1] == '\n' ? 2 : 1;
    return true;
  }

  // Die Zahl der Zeilen, die noch kommen.
  std::int32_t ZaehleRest(bool& abgeschnitten) {
    std::int32_t n = 0;
    while (Zeile(nullptr, abgeschnitten))
      ++n;
    return n;
  }

 private:
  static constexpr std::size_t kBlock = 64;

  // Die Trenner unter den k Bytes ab d (k höchstens kBlock) als Bits.
  static std::uint64_t Maske(const char* d, std::size_t k) noexcept {
#if defined(__SSE2__)
    if (k == kBlock) {
      const __m128i tab = _mm_set1_epi8('\t'), cr = _mm_set1_epi8('\r'), lf = _mm_set1_epi8('\n');
      std::uint64_t m = 0;
      for (std::size_t h = 0; h < kBlock; h += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + h));
        const __m128i t =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(v, tab), _mm_cmpeq_epi8(v, cr)), _mm_cmpeq_epi8(v, lf));
        m |= static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm_movemask_epi8(t))) << h;
      }
      return m;
    }
#endif
    std::uint64_t m = 0;
    for (std::size_t i = 0; i < k; ++i)
      if (d[i] == '\t' || d[i] == '\r' || d[i] == '\n')
        m |= std::uint64_t{1} << i;
    return m;
  }

  // Die erste Stelle ab ab mit Tabulator, CR oder LF, sonst das Ende. Die Maske gilt für die Bytes
  // ab block_ bis bis_; gefragt wird nur vorwärts (ab wächst von Aufruf zu Aufruf), so wird jedes
  // Byte höchstens einmal in eine Maske gelesen.
  [[gnu::always_inline]] std::size_t Trenner(std::size_t ab) noexcept {
    if (ab < bis_) {
      const std::uint64_t m = maske_ >> (ab - block_);
      if (m != 0)
        return ab + static_cast<std::size_t>(std::countr_zero(m));
    }
    return TrennerDahinter(ab);
  }

  // Trenner, wenn der Block keinen mehr hat: die folgenden Blöcke.
  std::size_t TrennerDahinter(std::size_t ab) noexcept {
    ab = std::max(ab, bis_);
    while (ab < n_) {
      block_ = ab;
      bis_ = std::min(n_, ab + kBlock);
      maske_ = Maske(d_ + ab, bis_ - ab);
      if (maske_ != 0)
        return ab + static_cast<std::size_t>(std::countr_zero(maske_));
      ab = bis_;
    }
    return n_;
  }

  const char* d_;
  std::size_t n_;
  std::size_t p_ = 0;
  std::int32_t zeilen_ = 0;
  std::size_t block_ = 0, bis_ = 0;
  std::uint64_t maske_ = 0;
};

std::shared_ptr<IHostAblage> AblageVon(const UIElement* e) {
  const EingabeVerwaltung* v = EingabeVerwaltung::Von(e);
  return v ? v->Zwischenablage : nullptr;
}

}  // namespace

void DataGrid::Kopiere(bool mitKopf) {
  try {
    if (!gezeigt_ || auswahl_->AnzahlGewaehlt() == 0)
      return;
    const std::shared_ptr<IHostAblage> ablage = AblageVon(this);
    if (!ablage)
      return;
    Tabellenausgabe ausgabe(*this, Tabellenausgabe::kTabs, u'\t', base::Kultur::Aktuell());
    std::string text;
    bool abgeschnitten = false;
    const std::int32_t zeilen =
        ausgabe.Schreibe(true, mitKopf, text, kopierGrenze_, kMaxKopierZeilen, abgeschnitten);
    const std::string grenze = std::to_string(kopierGrenze_);
    if (abgeschnitten && zeilen == 0) {
      MeldeText("Schon die erste gewählte Zeile ist länger als " + grenze +
                " Zeichen (KopierZeichenGrenze); es wurde nichts kopiert.");
      return;
    }
    if (abgeschnitten)
      MeldeText("Die Auswahl ist zu gross für die Zwischenablage (höchstens " +
                std::to_string(kMaxKopierZeilen) + " Zeilen und " + grenze +
                " Zeichen); kopiert werden nur die ersten " + std::to_string(zeilen) + " Zeilen.");
    // Eine Ablage, die den Text nicht nimmt, sähe sonst wie ein gelungenes Kopieren aus.
    if (!ablage->SchreibeText(base::Utf8ZuUtf16(text)))
      MeldeText(kAblageAbgelehnt);
  } catch (...) {
    MeldeStill(std::current_exception());
  }
}

void DataGrid::FuegeEin() {
  try {
    const std::shared_ptr<IHostAblage> ablage = AblageVon(this);
    if (!ablage)
      return;
    const std::optional<std::string> text = ablage->LeseText();
    if (!text)
      return;
    PasteText(std::string_view(*text));
  } catch (...) {
    MeldeStill(std::current_exception());
  }
}

Tabellentext DataGrid::Zerlege(std::string_view text, bool& abgeschnitten) {
  abgeschnitten = false;
  Tabellentext t;
  Tabellenleser leser(text);
  while (leser.Zeile(&t.Werte, abgeschnitten))
    t.Anfaenge.push_back(static_cast<std::int32_t>(t.Werte.size()));
  return t;
}

std::int32_t DataGrid::PasteText(const char* text) {
  PruefeZugriff();
  if (!text)
    throw base::ArgumentNullFehler("text");
  return PasteText(std::string_view(text));
}

std::int32_t DataGrid::PasteText(std::string_view text) {
  PruefeZugriff();
  if (IsReadOnly() || BearbeiteteZeile() >= 0 || !gezeigt_)
    return 0;
  const std::int32_t aktuell = auswahl_->Aktuell();
  const std::int32_t ersteStelle = StelleVon(aktuelleSpalte_);
  if (aktuell < 0 || ersteStelle < 0)
    return 0;
  // Ein leerer Text hat keine Zeile; jeder andere mindestens eine.
  if (text.empty())
    return 0;
  std::vector<DataGridColumn*> ziele;
  for (std::size_t stelle = static_cast<std::size_t>(ersteStelle); stelle < folge_.size(); ++stelle) {
    const std::int32_t i = folge_[stelle];
    if (i >= 0 && i < spalten_.Count() && spalten_[i]->Visibility() == ui::Visibility::Visible)
      ziele.push_back(spalten_[i].get());
  }
  // Die Art einer Spalte ändert sich nie: einmal für alle Zeilen bestimmt. Text-, Verweis- und
  // Kästchenspalten schreiben genau über ihre Bindung (eine davon abgeleitete Art könnte
  // SchreibeEingefuegt überschreiben und nimmt den virtuellen Aufruf).
  std::vector<char> istGebunden(ziele.size()), direkt(ziele.size());
  for (std::size_t k = 0; k < ziele.size(); ++k) {
    istGebunden[k] = ziele[k]->TypVon().IstEin(DataGridBoundColumn::KlassenTyp());
    const DataGridColumn& spalte = *ziele[k];
    const std::type_info& art = typeid(spalte);
    direkt[k] = art == typeid(DataGridTextColumn) || art == typeid(DataGridHyperlinkColumn) ||
                art == typeid(DataGridCheckBoxColumn);
  }

  std::int32_t geschrieben = 0, fehlschlaege = 0, breite = 0, passtNicht = 0, letzte = -1;
  std::vector<std::string> texte;
  std::string fehler;
  const auto vermerke = [&](std::int32_t zeile, const DataGridColumn& spalte, const std::string& grund) {
    if (++fehlschlaege > 5)
      return;
    const Ref<VelmorObject> kopf = spalte.Header();
    texte.push_back("Zeile " + std::to_string(static_cast<std::int64_t>(zeile) + 1) + ", " +
                    (kopf ? kopf->ToString() : std::string()) + ": " + grund);
  };
  // Die Zeilen kommen eine nach der anderen aus dem Text, wie Zerlege sie gäbe.
  Tabellenleser leser(text);
  bool abgeschnitten = false;
  std::vector<std::string_view> werte;
  for (std::int32_t j = 0;; ++j) {
    werte.clear();
    if (!leser.Zeile(&werte, abgeschnitten))
      break;
    const std::int64_t ziel64 = static_cast<std::int64_t>(aktuell) + j;
    std::int32_t zeile = static_cast<std::int32_t>(std::min<std::int64_t>(ziel64, 0x7FFFFFFF));
    ObjektRef item;
    if (zeile >= ZaehleZeilen()) {
      ObjektRef neu;
      if (!GetValue(CanUserAddRowsProperty) || !HaengeAn(neu)) {
        passtNicht = 1 + leser.ZaehleRest(abgeschnitten);
        break;
      }
      item = neu;
      zeile = AnzeigeIndex(neu);
    } else {
      Zeilenzustand zustand = Zeilenzustand::Keine;
      try {
        zustand = gezeigt_->Zustand(zeile, item);
      } catch (...) {
        MeldeStill(std::current_exception());
        zustand = Zeilenzustand::Fehler;
      }
      if (zustand != Zeilenzustand::Vorhanden || !item)
        continue;
    }
    const std::size_t anzahl = std::min(werte.size(), ziele.size());
    for (std::size_t k = 0; k < anzahl; ++k) {
      breite = std::max(breite, static_cast<std::int32_t>(k) + 1);
      DataGridColumn& spalte = *ziele[k];
      if (!istGebunden[k] || spalte.IsReadOnlySpiegel())
        continue;
      auto& gebunden = static_cast<DataGridBoundColumn&>(spalte);
      const ZellbindungRef& bindung = gebunden.BindingSpiegel();
      if (!bindung || !bindung->IstSchreibbar())
        continue;
      try {
        fehler.clear();
        if (direkt[k] ? gebunden.SchreibeEingefuegtUeberBindung(item, werte[k], fehler)
                      : gebunden.SchreibeEingefuegt(item, werte[k], fehler))
          ++geschrieben;
        else
          vermerke(zeile, spalte, fehler);
      } catch (const std::exception& e) {
        MeldeStill(std::current_exception());
        vermerke(zeile, spalte, e.what());
      } catch (...) {
        MeldeStill(std::current_exception());
        vermerke(zeile, spalte, "unbekannter Fehler");
      }
    }
    if (zeile >= 0) {
      zeilenbereich_->ZeigeZeileNeu(zeile);
      letzte = zeile;
    }
  }

  if (fehlschlaege > 0 || passtNicht > 0 || abgeschnitten) {
    std::string meldung;
    if (fehlschlaege > 0) {
      meldung += std::to_string(fehlschlaege) + " Werte liessen sich nicht einfügen: ";
      for (std::size_t k = 0; k < texte.size(); ++k)
        meldung += (k > 0 ? "; " : "") + texte[k];
      if (fehlschlaege > 5)
        meldung += " …";
      // Die Texte der Spalten sind meist schon Sätze: kein zweiter Punkt.
      meldung += meldung.back() == '.' ? " " : ". ";
    }
    if (passtNicht > 0)
      meldung +=
          std::to_string(passtNicht) + " Zeilen passen nicht mehr in die Tabelle (CanUserAddRows ist aus). ";
    if (abgeschnitten)
      meldung += "Eingefügt werden höchstens " + std::to_string(kMaxEinfuegeZeilen) + " Zeilen und " +
                 std::to_string(kMaxEinfuegeWerte) + " Werte je Zeile.";
    while (!meldung.empty() && (meldung.back() == ' ' || meldung.back() == '\t'))
      meldung.pop_back();
    MeldeText(meldung);
  }
  if (letzte >= 0)
    WaehleEingefuegt(std::min(aktuell, letzte), std::max(aktuell, letzte), ersteStelle, std::max(breite, 1),
                     ziele);
  return geschrieben;
}

void DataGrid::WaehleEingefuegt(std::int32_t ersteZeile, std::int32_t letzteZeile, std::int32_t ersteStelle,
                                std::int32_t breite, std::span<DataGridColumn* const> spalten) {
  if (SelectionUnit() != DataGridSelectionUnit::FullRow) {
    std::int32_t ende = ersteStelle + 1;
    if (!spalten.empty()) {
      const std::size_t k = std::min(static_cast<std::size_t>(std::max(breite, 1)), spalten.size()) - 1;
      ende = std::max(ende, StelleVon(spalten[k]) + 1);
    }
    zellbereiche_.assign(1, DataGridCellRange{ersteZeile, letzteZeile + 1, ersteStelle, ende});
    zellAnker_ = {ersteZeile, ersteStelle};
    ZeilenAusZellen();
  } else {
    auswahl_->Leere();
    if (GetSelectionMode() == SelectionMode::Single)
      auswahl_->Fuege(ersteZeile, ersteZeile + 1);
    else
      auswahl_->Fuege(ersteZeile, letzteZeile + 1);
    auswahl_->SetzeAktuell(ersteZeile);
  }
  Auffrischen();
}

}  // namespace velmor::ui
