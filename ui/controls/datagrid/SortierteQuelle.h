#pragma once

// Eine gefilterte und sortierte Sicht über einer anderen Zeilenquelle. Sie liest beim Bau jede
// Zeile der Basis genau einmal, behält die Zeilen, die der Filter durchlässt, und sortiert sie
// mit dem Vergleich; gleiche Zeilen behalten die Reihenfolge ihrer Basisindizes, das Ergebnis ist
// also das eines stabilen Sortierens. Folge hält die Basisindizes in Anzeigereihenfolge, Stellen
// je Basiszeile ihren Anzeigeindex (-1, wenn der Filter sie ausschloss). Ohne Folge reicht die Sicht
// die Basis unverändert durch: über 10 000 000 Basiszeilen und nach einem abgebrochenen Sortieren.
//
// Jede Änderung der Basis baut die ganze Sicht neu (neben der alten, dann im Ganzen getauscht) und
// meldet Neu; während dieser Meldung zeigen VorigeFolge und Basisaenderung, was vorher war. Eine
// Sicht merkt sich den Dispatcher des Threads, der sie baute: meldet die Basis auf einem anderen
// Thread, läuft der Neubau dort, in der Reihenfolge des Eintreffens, so dass Leser auf dem UI-Thread
// nie einen halben Neubau und nie den Filter auf zwei Threads zugleich sehen.

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "base/Ereignis.h"
#include "ui/controls/datagrid/Zeilenquelle.h"

namespace velmor::ui {

class Dispatcher;
class Sortierlauf;
class Zellschluessel;
template <class, class>
class Zellbindung;

class SortierteQuelle final : public Zeilenquelle {
  struct Schluessel {};

 public:
  static constexpr std::int32_t kMaxZeilen = 10'000'000;

  using Vergleicher = std::function<std::int32_t(const ObjektRef&, const ObjektRef&)>;
  using Filterfunktion = std::function<bool(const ObjektRef&)>;
  using Indexfeld = std::vector<std::int32_t>;
  using IndexfeldRef = std::shared_ptr<const Indexfeld>;

  // Beendet ein abgebrochenes Sortieren; verlässt die Sicht nie.
  struct Abbruch {};

  // Eine Sortierstufe über eine Spalte. Eine Sicht aus Stufen ordnet genau wie der Vergleich, der
  // die Stufen der Reihe nach über den Sortierlauf fragt (absteigend mit umgekehrtem Vorzeichen),
  // liest die Werte aber einmal je Zeile und Stufe vorab statt in jedem Vergleich.
  struct Sortierstufe {
    std::shared_ptr<const Zellbindung<void, void>> Bindung;
    ListSortDirection Richtung = ListSortDirection::Ascending;
  };

  class Weiterleitung {
   public:
    Weiterleitung(std::weak_ptr<SortierteQuelle> quelle, std::shared_ptr<Zeilenquelle> basis)
        : quelle_(std::move(quelle)), basis_(std::move(basis)) {}
    void Rufe(const ZeilenAenderung& aenderung);
    void Loese() noexcept;

   private:
    friend class SortierteQuelle;
    std::weak_ptr<SortierteQuelle> quelle_;
    std::shared_ptr<Zeilenquelle> basis_;
    base::Abonnement abo_;
    std::atomic<bool> geloest_{false};
  };

  // Ohne Basis ArgumentNullFehler („basis“). Baut die Sicht sofort und abonniert erst dann die Basis.
  static std::shared_ptr<SortierteQuelle> Erzeuge(std::shared_ptr<Zeilenquelle> basis, Vergleicher vergleich,
                                                  Filterfunktion filter, std::shared_ptr<Sortierlauf> lauf);
  // Dasselbe mit Sortierstufen (ohne Lauf ein eigener); eine Stufe ohne Bindung ist ein
  // ArgumentNullFehler („stufen“).
  static std::shared_ptr<SortierteQuelle> AusStufen(std::shared_ptr<Zeilenquelle> basis,
                                                    std::vector<Sortierstufe> stufen, Filterfunktion filter,
                                                    std::shared_ptr<Sortierlauf> lauf);
  // Der Vergleich, den die Stufen meinen.
  static Vergleicher VergleichDerStufen(std::vector<Sortierstufe> stufen, std::shared_ptr<Sortierlauf> lauf);

  SortierteQuelle(Schluessel, std::shared_ptr<Zeilenquelle> basis, Vergleicher vergleich,
                  Filterfunktion filter, std::shared_ptr<Sortierlauf> lauf);
  ~SortierteQuelle() override;

  const std::shared_ptr<Zeilenquelle>& Basis() const noexcept { return basis_; }
  const Vergleicher& Vergleich() const noexcept { return vergleich_; }
  const Filterfunktion& Filter() const noexcept { return filter_; }
  const std::shared_ptr<Sortierlauf>& Lauf() const noexcept { return lauf_; }
  const IndexfeldRef& Folge() const noexcept { return folge_; }
  const IndexfeldRef& Stellen() const noexcept { return stellen_; }
  const IndexfeldRef& VorigeFolge() const noexcept { return vorigeFolge_; }
  const ZeilenAenderung& Basisaenderung() const noexcept { return basisaenderung_; }

  std::int32_t Anzahl() override;
  Zeilenzustand Zustand(std::int32_t index, ObjektRef& element) override;
  void Fordere(std::int32_t von, std::int32_t bis) override;
  void Trenne() override;
  SortierteQuelle* AlsSortierte() noexcept override { return this; }

  // Ein Index durch eine Abbildung: map[index] innerhalb der Länge, sonst -1; ohne Abbildung (die
  // Sicht reicht durch) der Index selbst, wenn er unter der Anzahl der Basis liegt, sonst -1.
  std::int32_t Bilde(const Indexfeld* map, std::int32_t index);
  std::int32_t Bilde(const IndexfeldRef& map, std::int32_t index) { return Bilde(map.get(), index); }

  void BasisGeaendert(const ZeilenAenderung& aenderung);

 private:
  void Baue(const ZeilenAenderung& aenderung);
  void Sortiere();
  bool Passt(const ObjektRef& element);
  std::int32_t VergleicheIndizes(std::int32_t i, std::int32_t j);
  void SortiereIndizes(Indexfeld& indizes);
  std::int32_t VergleicheStufen(std::int32_t i, std::int32_t j);
  static void Abonniere(const std::shared_ptr<SortierteQuelle>& quelle);

  std::shared_ptr<Zeilenquelle> basis_;
  Vergleicher vergleich_;
  Filterfunktion filter_;
  std::shared_ptr<Sortierlauf> lauf_;
  IndexfeldRef folge_;
  IndexfeldRef stellen_;
  IndexfeldRef vorigeFolge_;
  ZeilenAenderung basisaenderung_;
  std::vector<Sortierstufe> stufen_;
  // Nur während eines Sortierens.
  const std::vector<ObjektRef>* elemente_ = nullptr;
  std::vector<std::unique_ptr<Zellschluessel>> schluessel_;
  std::exception_ptr sortierfehler_;
  bool abgebrochen_ = false;
  std::shared_ptr<Weiterleitung> weiterleitung_;
  std::shared_ptr<Dispatcher> dispatcher_;
  // Neubauten, die noch auf dem Dispatcher warten; solange einer wartet, reiht sich auch eine
  // Änderung auf dessen Thread dahinter ein.
  std::atomic<std::int32_t> wartend_{0};
};

}  // namespace velmor::ui
