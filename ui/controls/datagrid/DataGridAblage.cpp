// Kopieren und Einfügen über die Zwischenablage des Fensters. Kopieren schreibt die Auswahl
// tabulatorgetrennt (Tabellenausgabe.h) mit den Grenzen des Gitters; Einfügen liest
// tabulatorgetrennten Text ab der aktuellen Zelle, eine Zeile je Textzeile, einen Wert je Spalte
// nach rechts, hängt Zeilen an, wenn CanUserAddRows es erlaubt, und wählt den eingefügten Block.
// Was unterwegs scheitert, wird gesammelt und einmal auf Deutsch an die Fehlersenke gemeldet; der
// Tastendruck bleibt behandelt.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

#include "base/Fehler.h"
#include "base/Kultur.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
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

// Die erste Stelle ab i mit CR, LF oder (mitTab) einem Tabulator, sonst n. Alle drei liegen unter 14:
// acht Bytes ohne ein solches Byte gehen auf einmal vorbei.
std::size_t NaechstesTrennzeichen(const char* d, std::size_t i, std::size_t n, bool mitTab) noexcept {
  constexpr std::uint64_t kEins = 0x0101010101010101ull, kHoch = 0x8080808080808080ull;
  for (;;) {
    while (i + 8 <= n) {
      std::uint64_t wort;
      std::memcpy(&wort, d + i, 8);
      if (((wort - 14 * kEins) & ~wort & kHoch) != 0)
        break;
      i += 8;
    }
    const std::size_t ende = std::min(n, i + 8);
    for (; i < ende; ++i) {
      const char c = d[i];
      if (c == '\r' || c == '\n' || (mitTab && c == '\t'))
        return i;
    }
    if (i >= n)
      return n;
  }
}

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
  std::size_t p = 0;
  const std::size_t n = text.size();
  const char* d = text.data();
  // Ein Durchgang je Zeile: bis zum nächsten Tabulator oder Zeilenende, Wert um Wert.
  while (p < n) {
    if (t.Zeilen() >= kMaxEinfuegeZeilen) {
      abgeschnitten = true;
      break;
    }
    std::int32_t werte = 0;
    std::size_t a = p, i = p;
    for (;;) {
      i = NaechstesTrennzeichen(d, i, n, true);
      const bool tab = i < n && d[i] == '\t';
      if (werte < kMaxEinfuegeWerte) {
        t.Werte.push_back(text.substr(a, i - a));
        ++werte;
      } else {
        // Der Rest der Zeile fällt weg.
        abgeschnitten = true;
        if (tab)
          i = NaechstesTrennzeichen(d, i, n, false);
        break;
      }
      if (!tab)
        break;
      a = ++i;
    }
    t.Anfaenge.push_back(static_cast<std::int32_t>(t.Werte.size()));
    p = i;
    if (p < n)
      p += d[p] == '\r' && p + 1 < n && d[p + 1] == '\n' ? 2 : 1;
  }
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
  bool abgeschnitten = false;
  const Tabellentext t = Zerlege(text, abgeschnitten);
  const std::int32_t zeilen = t.Zeilen();
  if (zeilen == 0)
    return 0;
  std::vector<DataGridColumn*> ziele;
  for (std::size_t stelle = static_cast<std::size_t>(ersteStelle); stelle < folge_.size(); ++stelle) {
    const std::int32_t i = folge_[stelle];
    if (i >= 0 && i < spalten_.Count() && spalten_[i]->Visibility() == ui::Visibility::Visible)
      ziele.push_back(spalten_[i].get());
  }
  // Die Art einer Spalte ändert sich nie: einmal für alle Zeilen bestimmt.
  std::vector<char> istGebunden(ziele.size());
  for (std::size_t k = 0; k < ziele.size(); ++k)
    istGebunden[k] = ziele[k]->TypVon().IstEin(DataGridBoundColumn::KlassenTyp());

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
  for (std::int32_t j = 0; j < zeilen; ++j) {
    const std::int64_t ziel64 = static_cast<std::int64_t>(aktuell) + j;
    std::int32_t zeile = static_cast<std::int32_t>(std::min<std::int64_t>(ziel64, 0x7FFFFFFF));
    ObjektRef item;
    if (zeile >= ZaehleZeilen()) {
      ObjektRef neu;
      if (!GetValue(CanUserAddRowsProperty) || !HaengeAn(neu)) {
        passtNicht = zeilen - j;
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
    const auto werte = t.Zeile(j);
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
        if (gebunden.SchreibeEingefuegt(item, werte[k], fehler))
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
