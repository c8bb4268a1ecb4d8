#pragma once

// Für die Tests und den Benchmark des Zeilenbereichs: ein Zeilenelement, das Eigenschaftsänderungen
// meldet, eine Spaltenart mit einem Messelement fester Breite, dessen Höhe aus dem Element kommt,
// eine Quelle mit Zeilen nach Zahl und ein Gitter, das Bearbeiten und Zellauswahl vortäuscht.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridZeilenbereich.h"
#include "ui/core/INotifyPropertyChanged.h"

namespace velmor::ui::test {

class Zeilenwert final : public VelmorObject, public INotifyPropertyChanged {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zeilenwert", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Zeilenwert(std::int32_t n, double hoehe = 20) : Nummer(n), Hoehe(hoehe) {}
  base::Abonnierbar<const std::string&>& PropertyChanged() override { return geaendert_; }
  void Melde(const std::string& name = "Nummer") { geaendert_.Loese(name); }
  bool HatHoerer() const { return geaendert_.HatAbonnenten(); }

  std::atomic<std::int32_t> Nummer;
  double Hoehe;

 private:
  base::Ereignis<const std::string&> geaendert_;
};

// Ein Zeilenelement ohne Meldungen.
class Stillwert final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Stillwert", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Stillwert(std::int32_t n) : Nummer(n) {}
  std::int32_t Nummer;
};

// Ein Element mit fester Breite; seine Höhe ist die des gezeigten Werts (ohne Wert 20).
class Messelement final : public FrameworkElement {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Messelement", &FrameworkElement::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  double Breite = 60;
  double Hoehe = 20;
  ObjektRef Gezeigt;
  std::int32_t Zeigen = 0;

 protected:
  graphics::Size MeasureOverride(double, double) override { return {Breite, Hoehe}; }
};

class Testspalte final : public DataGridBoundColumn {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Testspalte", &DataGridBoundColumn::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }

  double Breite = 60;
  bool Wirft = false;
  bool Leer = false;
  std::int32_t Elemente = 0;
  std::int64_t Gezeigt = 0;

  Ref<UIElement> ErzeugeElement() override {
    if (Wirft)
      throw std::runtime_error("Element scheitert");
    if (Leer)
      return nullptr;
    ++Elemente;
    auto e = Neu<Messelement>();
    e->Breite = Breite;
    return e;
  }
  void ZeigeWert(UIElement& element, const ObjektRef& item, Zeilenzustand) override {
    ++Gezeigt;
    if (!element.TypVon().IstEin(Messelement::KlassenTyp()))
      return;
    auto& m = static_cast<Messelement&>(element);
    ++m.Zeigen;
    m.Gezeigt = item;
    const double h = item && item->TypVon().IstEin(Zeilenwert::KlassenTyp())
                         ? static_cast<const Zeilenwert&>(*item).Hoehe
                         : 20;
    if (m.Hoehe != h) {
      m.Hoehe = h;
      m.InvalidateMeasure();
    }
  }
  bool IstBearbeitbar() const override { return false; }
  // Die Höhe des Elements bestimmt die Zeilenhöhe mit, wenn das Gitter keine RowHeight hat.
  bool BestimmtZeilenhoehe() const override { return Bestimmt; }
  bool Bestimmt = true;
};

inline Ref<Testspalte> Testspalte_(GridLength breite, double natuerlich = 60) {
  auto s = Neu<Testspalte>();
  s->SetWidth(breite);
  s->Breite = natuerlich;
  return s;
}

// Zeilen nach Zahl; die Elemente kommen aus einem Vorrat, der sich alle `Vorrat` Zeilen wiederholt
// (so kosten zehn Millionen Zeilen keinen Speicher je Zeile). Ohne Meldungen sind es Stillwerte.
class Zahlquelle final : public Zeilenquelle {
 public:
  Zahlquelle(std::int32_t n, std::int32_t vorrat = 4096, std::function<double(std::int32_t)> hoehe = {},
             bool melden = true)
      : n_(n) {
    for (std::int32_t i = 0; i < vorrat; ++i)
      if (melden)
        elemente_.push_back(Neu<Zeilenwert>(i, hoehe ? hoehe(i) : 20));
      else
        elemente_.push_back(Neu<Stillwert>(i));
  }
  std::int32_t Anzahl() override { return n_; }
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override {
    ++Lesungen;
    if (index < 0 || index >= n_) {
      element = nullptr;
      return Zeilenzustand::Keine;
    }
    element = elemente_[static_cast<std::size_t>(index) % elemente_.size()];
    return Zeilenzustand::Vorhanden;
  }
  void Fordere(std::int32_t von, std::int32_t bis) override {
    Gefordert = {von, bis};
    if (BeimFordern)
      BeimFordern();
  }
  void Trenne() override {}
  Zeilenwert& Wert(std::int32_t i) {
    return static_cast<Zeilenwert&>(*elemente_[static_cast<std::size_t>(i)]);
  }
  void Melde(ZeilenAenderung a) { MeldeAenderung(a); }
  void SetAnzahl(std::int32_t n) { n_ = n; }

  std::int64_t Lesungen = 0;
  std::pair<std::int32_t, std::int32_t> Gefordert{-1, -1};
  std::function<void()> BeimFordern;

 private:
  std::int32_t n_;
  std::vector<ObjektRef> elemente_;
};

// Ein Gitter, das eine bearbeitete Zeile vortäuscht und mitzählt, wie oft die Bearbeitung beim
// Wegrollen übernommen wurde.
class Zeilengitter : public DataGrid {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Zeilengitter", &DataGrid::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::int32_t Bearbeitet = -1;
  std::int32_t Uebernommen = 0;

 protected:
  std::int32_t BearbeiteteZeile() const override { return Bearbeitet; }
  void BearbeitenBeimWegrollen() override {
    ++Uebernommen;
    Bearbeitet = -1;
  }
};

}  // namespace velmor::ui::test
