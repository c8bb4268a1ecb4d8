// Spaltenfilter: jede Änderung eines Filtertexts wendet alle Filter zugleich an, über das Prädikat
// der abgeleiteten Sicht (WendeFolgeAn). Ein Prädikat hält die Filter in Spaltenfolge, schon
// vorbereitet (Wert in Kleinschreibung, als Zahl und als Datum gelesen), und einen Puffer für die
// Zellentexte, den alle seine Aufrufe teilen: ein Prädikat läuft nie auf zwei Threads zugleich.

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/DateTime.h"
#include "base/Decimal.h"
#include "base/Kultur.h"
#include "base/Sortierfolge.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/datagrid/Zellwerte.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

// Ein Filter, fertig zum Prüfen vieler Zeilen.
struct Filterstand {
  Ref<DataGridColumn> Spalte;
  FilterVergleich Vergleich = FilterVergleich::Enthaelt;
  std::string Wert;
  // Was vom Wert abhängt und von der Kultur, für die es gelesen wurde.
  const base::Kultur* Kultur = nullptr;
  std::u32string Klein;
  std::string KleinUtf8;
  std::optional<double> Zahl;
  std::optional<std::int64_t> Ticks;

  void Bereite(const base::Kultur& kultur) {
    if (Kultur == &kultur)
      return;
    Kultur = &kultur;
    Klein.clear();
    KleinUtf8.clear();
    std::size_t p = 0;
    while (p < Wert.size()) {
      const char32_t c = kultur.Klein(base::LiesCodepunkt(Wert, p));
      Klein.push_back(c);
      base::HaengeUtf8An(KleinUtf8, c);
    }
    Zahl.reset();
    Ticks.reset();
    if (Wert.empty())
      return;
    double d = 0;
    if (zellwert::LiesDouble(Wert, kultur, d) == zellwert::Lesung::Gelesen)
      Zahl = d;
    base::DateTime t;
    if (zellwert::LiesDateTime(Wert, kultur, t) == zellwert::Lesung::Gelesen)
      Ticks = t.Ticks();
  }
};

// Die Kleinschreibung der Kultur für die ASCII-Zeichen, einmal je Kultur nachgeschlagen: fast jeder
// Zellentext besteht überwiegend aus ihnen.
struct Kleintafel {
  const base::Kultur* Kultur = nullptr;
  char32_t Zeichen[128] = {};

  void Fuer(const base::Kultur& kultur) {
    if (Kultur == &kultur)
      return;
    Kultur = &kultur;
    for (char32_t c = 0; c < 128; ++c)
      Zeichen[c] = kultur.Klein(c);
  }
};

// Der Zellentext in Kleinschreibung als Codepunkte.
void KleinAus(std::u16string_view text, const base::Kultur& kultur, const Kleintafel& tafel,
              std::u32string& ziel) {
  ziel.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c < 128) {
      ziel.push_back(tafel.Zeichen[c]);
      continue;
    }
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    ziel.push_back(kultur.Klein(c));
  }
}

// Eine Zahl aus einem der Zahltypen der Zellwerte; keine bei anderen Typen.
std::optional<double> AlsZahl(const std::any& w) {
  const std::type_info& t = w.type();
#define VELMOR_ZAHL(T) \
  if (t == typeid(T))  \
    return static_cast<double>(std::any_cast<T>(w));
  VELMOR_ZAHL(std::int8_t)
  VELMOR_ZAHL(std::uint8_t)
  VELMOR_ZAHL(std::int16_t)
  VELMOR_ZAHL(std::uint16_t)
  VELMOR_ZAHL(std::int32_t)
  VELMOR_ZAHL(std::uint32_t)
  VELMOR_ZAHL(std::int64_t)
  VELMOR_ZAHL(std::uint64_t)
  VELMOR_ZAHL(long long)
  VELMOR_ZAHL(unsigned long long)
  VELMOR_ZAHL(float)
  VELMOR_ZAHL(double)
#undef VELMOR_ZAHL
  if (t == typeid(base::Decimal))
    return std::any_cast<const base::Decimal&>(w).ZuDouble();
  return std::nullopt;
}

// NaN vor jeder anderen Zahl, gleich NaN.
int VergleicheZahlen(double a, double b) noexcept {
  const bool na = std::isnan(a), nb = std::isnan(b);
  if (na || nb)
    return na == nb ? 0 : na ? -1 : 1;
  return a < b ? -1 : a > b ? 1 : 0;
}

bool Wende(FilterVergleich v, int c) noexcept {
  switch (v) {
    case FilterVergleich::Gleich:
      return c == 0;
    case FilterVergleich::Ungleich:
      return c != 0;
    case FilterVergleich::Kleiner:
      return c < 0;
    case FilterVergleich::KleinerGleich:
      return c <= 0;
    case FilterVergleich::Groesser:
      return c > 0;
    case FilterVergleich::GroesserGleich:
      return c >= 0;
    case FilterVergleich::Enthaelt:
      break;
  }
  return false;
}

// Der Platz für Zellentexte und ihre Kleinschreibung; einer je Prädikat.
struct Filterpuffer {
  std::span<char16_t> Text;
  std::u32string Klein;
  std::string KleinUtf8;
  Kleintafel Tafel;
};

bool Pruefe(Filterstand& f, const ObjektRef& item, Filterpuffer& p) {
  const base::Kultur& kultur = base::Kultur::Aktuell();
  f.Bereite(kultur);
  DataGridColumn& spalte = *f.Spalte;
  const auto platz = static_cast<std::int32_t>(std::min<std::size_t>(p.Text.size(), DataGrid::kFilterPuffer));
  std::int32_t n = platz > 0 ? spalte.FormatiereKopie(item, p.Text.data(), platz, kultur) : 0;
  n = std::clamp(n, 0, platz);
  const std::u16string_view text(p.Text.data(), static_cast<std::size_t>(n));

  p.Tafel.Fuer(kultur);
  if (f.Vergleich == FilterVergleich::Enthaelt) {
    KleinAus(text, kultur, p.Tafel, p.Klein);
    return f.Klein.empty() || p.Klein.find(f.Klein) != std::u32string::npos;
  }
  if (f.Wert.empty() && (f.Vergleich == FilterVergleich::Gleich || f.Vergleich == FilterVergleich::Ungleich))
    return (f.Vergleich == FilterVergleich::Gleich) == text.empty();
  // Den Wert braucht erst der Vergleich mit Zahl, Datum oder keinem Wert; Enthält und der leere
  // Vergleich kommen mit dem Text aus.
  std::any wert;
  bool gelesen = false;
  if (spalte.TypVon().IstEin(DataGridBoundColumn::KlassenTyp()))
    if (const ZellbindungRef b = static_cast<DataGridBoundColumn&>(spalte).Binding())
      gelesen = b->Lies(item, wert);
  if (gelesen && wert.has_value()) {
    if (f.Zahl)
      if (const std::optional<double> z = AlsZahl(wert))
        return Wende(f.Vergleich, VergleicheZahlen(*z, *f.Zahl));
    if (f.Ticks && wert.type() == typeid(base::DateTime)) {
      const std::int64_t t = std::any_cast<const base::DateTime&>(wert).Ticks();
      return Wende(f.Vergleich, t < *f.Ticks ? -1 : t > *f.Ticks ? 1 : 0);
    }
  }
  if (gelesen && !wert.has_value())
    return f.Vergleich == FilterVergleich::Ungleich;
  KleinAus(text, kultur, p.Tafel, p.Klein);
  p.KleinUtf8.clear();
  for (const char32_t c : p.Klein)
    base::HaengeUtf8An(p.KleinUtf8, c);
  const int c = base::Sortierfolge::Fuer(kultur).Vergleiche(p.KleinUtf8, f.KleinUtf8);
  return Wende(f.Vergleich, c < 0 ? -1 : c > 0 ? 1 : 0);
}

// Prüft einen Filter; ein Fehler geht an die Anwendung und lässt die Zeile durchfallen, wenn ein
// Handler ihn behandelt, sonst verlässt er das Prädikat.
bool PruefeBewacht(Filterstand& f, const ObjektRef& item, Filterpuffer& p) {
  try {
    return Pruefe(f, item, p);
  } catch (...) {
    if (Anwendung::Melde(std::current_exception()))
      return false;
    throw;
  }
}

}  // namespace

bool DataGrid::HatFilter() const {
  for (std::int32_t i = 0; i < spalten_.Count(); ++i)
    if (Spaltenfilter::Zerlege(spalten_[i]->FilterText()).IstFilter)
      return true;
  return false;
}

void DataGrid::WendeFilterAn() {
  filterAktiv_ = HatFilter();
  // Ein neuer Satz statt Leeren: ein Prädikat, das eine abgelöste Sicht noch hält, behält seinen.
  angeheftet_ = std::make_shared<std::unordered_set<ObjektRef>>();
  if (gegeben_)
    WendeFolgeAn();
}

void DataGrid::Anheften(const ObjektRef& item) {
  if (gegeben_ && item && HatFilter())
    angeheftet_->insert(item);
}

std::function<bool(const ObjektRef&)> DataGrid::LokalerFilter() {
  std::vector<Filterstand> filter;
  for (std::int32_t i = 0; i < spalten_.Count(); ++i) {
    const Ref<DataGridColumn>& s = spalten_[i];
    Spaltenfilter::Zerlegt z = Spaltenfilter::Zerlege(s->FilterText());
    if (!z.IstFilter)
      continue;
    Filterstand f;
    f.Spalte = s;
    f.Vergleich = z.Vergleich;
    f.Wert = std::move(z.Wert);
    filter.push_back(std::move(f));
  }
  if (filter.empty())
    return {};
  struct Zustand {
    std::vector<Filterstand> Filter;
    std::shared_ptr<std::unordered_set<ObjektRef>> Angeheftet;
    std::vector<char16_t> Puffer = std::vector<char16_t>(kFilterPuffer);
    Filterpuffer P;
  };
  auto z = std::make_shared<Zustand>();
  z->Filter = std::move(filter);
  z->Angeheftet = angeheftet_;
  z->P.Text = z->Puffer;
  return [z](const ObjektRef& item) {
    if (item && z->Angeheftet->contains(item))
      return true;
    for (Filterstand& f : z->Filter)
      if (!PruefeBewacht(f, item, z->P))
        return false;
    return true;
  };
}

bool DataGrid::Erfuellt(DataGridColumn& spalte, FilterVergleich vergleich, std::string_view wert,
                        const ObjektRef& item, std::span<char16_t> puffer) {
  Filterstand f;
  f.Spalte = std::static_pointer_cast<DataGridColumn>(spalte.shared_from_this());
  f.Vergleich = vergleich;
  f.Wert = std::string(wert);
  Filterpuffer p;
  p.Text = puffer;
  return PruefeBewacht(f, item, p);
}

}  // namespace velmor::ui
