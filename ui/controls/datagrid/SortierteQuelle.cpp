/*
 * Keeps a filtered and sorted order over another row source as a field of basis indices, and
 * answers reads by mapping the index through it. Both factories run Sortiere before they
 * subscribe. Later a change of the basis goes through Weiterleitung::Rufe and BasisGeaendert to
 * Baue, which sorts again and reports Neu. While Sortiere runs, the comparisons find their input
 * in elemente_ or schluessel_ and leave their failure in sortierfehler_ or abgebrochen_.
 */
#include "ui/controls/datagrid/SortierteQuelle.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/controls/datagrid/Sortierlauf.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/core/Dispatcher.h"

namespace velmor::ui {

void SortierteQuelle::Weiterleitung::Rufe(const ZeilenAenderung& aenderung) {
  if (geloest_.load(std::memory_order_acquire))
    return;
  if (auto quelle = quelle_.lock()) {
    quelle->BasisGeaendert(aenderung);
    return;
  }
  Loese();
}

void SortierteQuelle::Weiterleitung::Loese() noexcept {
  if (geloest_.exchange(true, std::memory_order_acq_rel))
    return;
  // The subscription belongs to an event inside the basis, so the local reference keeps the basis
  // alive until Beende has returned.
  std::shared_ptr<Zeilenquelle> basis = std::move(basis_);
  abo_.Beende();
}

std::shared_ptr<SortierteQuelle> SortierteQuelle::Erzeuge(std::shared_ptr<Zeilenquelle> basis,
                                                          Vergleicher vergleich, Filterfunktion filter,
                                                          std::shared_ptr<Sortierlauf> lauf) {
  if (!basis)
    throw base::ArgumentNullFehler("basis");
  auto quelle = std::make_shared<SortierteQuelle>(Schluessel{}, basis, std::move(vergleich),
                                                  std::move(filter), std::move(lauf));
  quelle->Sortiere();
  Abonniere(quelle);
  return quelle;
}

void SortierteQuelle::Abonniere(const std::shared_ptr<SortierteQuelle>& quelle) {
  // The forwarder needs a weak reference to the view, which exists only once a shared_ptr owns it;
  // hence a static step after make_shared and not a part of the constructor.
  auto w = std::make_shared<Weiterleitung>(quelle, quelle->basis_);
  w->abo_ = quelle->basis_->Geaendert().Abonniere([w](const ZeilenAenderung& a) { w->Rufe(a); });
  quelle->weiterleitung_ = std::move(w);
}

SortierteQuelle::Vergleicher SortierteQuelle::VergleichDerStufen(std::vector<Sortierstufe> stufen,
                                                                 std::shared_ptr<Sortierlauf> lauf) {
  return [stufen = std::move(stufen), lauf = std::move(lauf)](const ObjektRef& a, const ObjektRef& b) {
    for (const Sortierstufe& s : stufen) {
      std::int32_t r = lauf->Vergleiche(s.Bindung.get(), a, b);
      if (s.Richtung == ListSortDirection::Descending)
        r = r > 0 ? -1 : (r < 0 ? 1 : 0);
      if (r != 0)
        return r;
    }
    return std::int32_t{0};
  };
}

std::shared_ptr<SortierteQuelle> SortierteQuelle::AusStufen(std::shared_ptr<Zeilenquelle> basis,
                                                            std::vector<Sortierstufe> stufen,
                                                            Filterfunktion filter,
                                                            std::shared_ptr<Sortierlauf> lauf) {
  if (!basis)
    throw base::ArgumentNullFehler("basis");
  for (const Sortierstufe& s : stufen)
    if (!s.Bindung)
      throw base::ArgumentNullFehler("stufen");
  if (!lauf)
    lauf = std::make_shared<Sortierlauf>();
  // The stages are copied here because they move into stufen_ below. Without stages the comparison
  // stays empty, and Sortiere filters but keeps the basis order.
  Vergleicher vergleich = stufen.empty() ? Vergleicher() : VergleichDerStufen(stufen, lauf);
  auto quelle = std::make_shared<SortierteQuelle>(Schluessel{}, basis, std::move(vergleich),
                                                  std::move(filter), std::move(lauf));
  quelle->stufen_ = std::move(stufen);
  quelle->Sortiere();
  Abonniere(quelle);
  return quelle;
}

SortierteQuelle::SortierteQuelle(Schluessel, std::shared_ptr<Zeilenquelle> basis, Vergleicher vergleich,
                                 Filterfunktion filter, std::shared_ptr<Sortierlauf> lauf)
    : basis_(std::move(basis)),
      vergleich_(std::move(vergleich)),
      filter_(std::move(filter)),
      lauf_(std::move(lauf)),
      dispatcher_(Dispatcher::Aktuell()) {}

SortierteQuelle::~SortierteQuelle() {
  if (weiterleitung_)
    weiterleitung_->Loese();
}

std::int32_t SortierteQuelle::Anzahl() {
  Zeilenquelle* q = this;
  while (SortierteQuelle* s = q->AlsSortierte()) {
    if (s->folge_)
      return static_cast<std::int32_t>(s->folge_->size());
    q = s->basis_.get();
  }
  return q->Anzahl();
}

Zeilenzustand SortierteQuelle::Zustand(std::int32_t index, ObjektRef& element) {
  element.reset();
  Zeilenquelle* q = this;
  // Stacked views are walked in a loop, each mapping the index for the one below. With an outer
  // order {2, 0} over an inner {5, 7, 9}, index 0 becomes 2 and then 9. A view without an order
  // leaves the index as it is.
  while (SortierteQuelle* s = q->AlsSortierte()) {
    if (const Indexfeld* f = s->folge_.get()) {
      if (index < 0 || static_cast<std::size_t>(index) >= f->size())
        return Zeilenzustand::Keine;
      index = (*f)[static_cast<std::size_t>(index)];
    }
    q = s->basis_.get();
  }
  return q->Zustand(index, element);
}

void SortierteQuelle::Fordere(std::int32_t von, std::int32_t bis) {
  Zeilenquelle* q = this;
  while (SortierteQuelle* s = q->AlsSortierte()) {
    // Eine Sicht mit Folge hat jede Zeile schon gelesen.
    if (s->folge_)
      return;
    q = s->basis_.get();
  }
  q->Fordere(von, bis);
}

void SortierteQuelle::Trenne() {
  if (auto w = std::move(weiterleitung_))
    w->Loese();
}

std::int32_t SortierteQuelle::Bilde(const Indexfeld* map, std::int32_t index) {
  if (map)
    return index >= 0 && static_cast<std::size_t>(index) < map->size()
               ? (*map)[static_cast<std::size_t>(index)]
               : -1;
  return index >= 0 && index < basis_->Anzahl() ? index : -1;
}

void SortierteQuelle::BasisGeaendert(const ZeilenAenderung& aenderung) {
  if (dispatcher_ && (!dispatcher_->IstBesitzer() || wartend_.load(std::memory_order_acquire) > 0)) {
    // Counted before Post, so that a change arriving meanwhile on the dispatcher's thread sees it
    // and queues behind. If Post throws, the count is taken back; otherwise later changes would
    // keep queueing with nothing ahead of them.
    wartend_.fetch_add(1, std::memory_order_acq_rel);
    try {
      dispatcher_->Post(
          DispatcherPrioritaet::Normal,
          [w = std::weak_ptr<SortierteQuelle>(std::static_pointer_cast<SortierteQuelle>(shared_from_this())),
           aenderung] {
            if (auto s = w.lock()) {
              // Taken back before Baue, so an exception from there cannot leave the count too
              // high. The weak reference means a waiting rebuild does not keep the view alive.
              s->wartend_.fetch_sub(1, std::memory_order_acq_rel);
              s->Baue(aenderung);
            }
          });
    } catch (...) {
      wartend_.fetch_sub(1, std::memory_order_acq_rel);
      MeldeSicher(std::current_exception());
    }
    return;
  }
  Baue(aenderung);
}

void SortierteQuelle::Baue(const ZeilenAenderung& aenderung) {
  IndexfeldRef vorige = folge_;
  Sortiere();
  vorigeFolge_ = aenderung.Art != ZeilenAenderungsArt::Neu ? std::move(vorige) : nullptr;
  basisaenderung_ = aenderung;
  // Clears the previous order even when a handler of the report throws, so it can be seen only
  // during the report.
  struct Aufraeumen {
    SortierteQuelle& q;
    ~Aufraeumen() { q.vorigeFolge_.reset(); }
  } aufraeumen{*this};
  MeldeAenderung({ZeilenAenderungsArt::Neu, 0, 0});
}

// A filter that throws excludes the row, and the run goes on with the next one. Callers check
// first that filter_ is set, since calling an empty std::function throws too and would exclude the
// row.
bool SortierteQuelle::Passt(const ObjektRef& element) {
  try {
    return filter_(element);
  } catch (...) {
    MeldeSicher(std::current_exception());
    return false;
  }
}

std::int32_t SortierteQuelle::VergleicheIndizes(std::int32_t i, std::int32_t j) {
  if (i == j)
    return 0;
  std::int32_t r;
  try {
    r = !schluessel_.empty() ? VergleicheStufen(i, j)
                             : vergleich_((*elemente_)[static_cast<std::size_t>(i)],
                                          (*elemente_)[static_cast<std::size_t>(j)]);
  } catch (...) {
    if (!sortierfehler_)
      sortierfehler_ = std::current_exception();
    throw;
  }
  // After an abort the comparison gives 0, which says nothing about the order, so the sort is left
  // by an exception. abgebrochen_ tells Sortiere that the error has already been reported.
  if (lauf_ && lauf_->Abgebrochen) {
    abgebrochen_ = true;
    throw Abbruch{};
  }
  if (r != 0)
    return r;
  // Equal rows are ordered by basis index, so 0 comes back only for i == j. If rows 7 and 3 are
  // equal, (7, 3) gives 1 and row 3 stays in front.
  return i < j ? -1 : 1;
}

// Wie der Vergleich der Stufen über den Sortierlauf, aber auf den vorab gelesenen Werten.
std::int32_t SortierteQuelle::VergleicheStufen(std::int32_t i, std::int32_t j) {
  // schluessel_[k] and stufen_[k] belong together, since Sortiere creates the keys in the order of
  // the stages. lauf_ is not null here, because AusStufen, which fills stufen_, creates one if
  // needed.
  for (std::size_t k = 0; k < schluessel_.size(); ++k) {
    if (lauf_->Abgebrochen)
      return 0;
    std::exception_ptr fehler;
    std::int32_t r = schluessel_[k]->Vergleiche(i, j, fehler);
    if (fehler) {
      lauf_->Abgebrochen = true;
      Zellbindung<>::Melde(fehler);
      return 0;
    }
    if (stufen_[k].Richtung == ListSortDirection::Descending)
      r = r > 0 ? -1 : (r < 0 ? 1 : 0);
    if (r != 0)
      return r;
  }
  return 0;
}

// Eine Mischsortierung von unten: sie bleibt in den Grenzen des Felds, auch wenn ein Vergleich
// sich selbst widerspricht, und fragt vorsortierte Läufe nur einmal an ihrer Naht.
void SortierteQuelle::SortiereIndizes(Indexfeld& a) {
  const std::size_t n = a.size();
  auto kleiner = [this](std::int32_t x, std::int32_t y) { return VergleicheIndizes(x, y) < 0; };
  constexpr std::size_t kLauf = 16;
  for (std::size_t s = 0; s < n; s += kLauf) {
    const std::size_t e = std::min(n, s + kLauf);
    for (std::size_t i = s + 1; i < e; ++i) {
      const std::int32_t x = a[i];
      std::size_t j = i;
      while (j > s && kleiner(x, a[j - 1])) {
        a[j] = a[j - 1];
        --j;
      }
      a[j] = x;
    }
  }
  if (n <= kLauf)
    return;
  Indexfeld b(n);
  Indexfeld* von = &a;
  Indexfeld* nach = &b;
  for (std::size_t breite = kLauf; breite < n; breite *= 2) {
    const std::int32_t* q = von->data();
    std::int32_t* z = nach->data();
    for (std::size_t s = 0; s < n; s += 2 * breite) {
      const std::size_t m = std::min(n, s + breite);
      const std::size_t e = std::min(n, s + 2 * breite);
      // Either there is no right half, or the two halves already meet in order; one comparison
      // then saves the whole merge.
      if (m >= e || !kleiner(q[m], q[m - 1])) {
        std::copy(q + s, q + e, z + s);
        continue;
      }
      std::size_t i = s, j = m, k = s;
      while (i < m && j < e)
        z[k++] = kleiner(q[j], q[i]) ? q[j++] : q[i++];
      k = static_cast<std::size_t>(std::copy(q + i, q + m, z + k) - z);
      std::copy(q + j, q + e, z + k);
    }
    std::swap(von, nach);
  }
  // After an odd number of passes the result lies in b, as for n = 20 with its single pass.
  if (von != &a)
    a.swap(*von);
}

void SortierteQuelle::Sortiere() {
  // Die neuen Felder entstehen neben den alten und ersetzen sie erst am Ende im Ganzen.
  struct Ersatz {
    // The destructor runs on each way out. An early return or an exception therefore installs two
    // null fields, and the view passes the basis through.
    SortierteQuelle& q;
    IndexfeldRef folge, stellen;
    ~Ersatz() {
      q.folge_ = std::move(folge);
      q.stellen_ = std::move(stellen);
    }
  } ersatz{*this, nullptr, nullptr};
  const std::int32_t n = basis_->Anzahl();
  if (n > kMaxZeilen)
    return;
  const auto zahl = static_cast<std::size_t>(std::max(n, 0));
  auto folge = std::make_shared<Indexfeld>();
  folge->reserve(zahl);
  // Mit Stufen braucht das Sortieren nur ihre Werte: Element, Filter und Werte einer Zeile in einem
  // Gang, solange die Zeile frisch im Speicher liegt, und kein Element bleibt gehalten. Ohne Stufen
  // fragt der Vergleich die Elemente selbst.
  std::vector<ObjektRef> elemente;
  struct Schluesselende {
    SortierteQuelle& q;
    ~Schluesselende() { q.schluessel_.clear(); }
  } schluesselende{*this};
  if (!stufen_.empty()) {
    for (const Sortierstufe& s : stufen_)
      schluessel_.push_back(s.Bindung->NeueSchluessel(zahl));
    ObjektRef e;
    for (std::int32_t i = 0; i < n; ++i) {
      basis_->Zustand(i, e);
      if (filter_ && !Passt(e))
        continue;
      folge->push_back(i);
      // Values are stored under the basis index, not under the place in folge, because
      // VergleicheStufen asks by basis index. Rows the filter dropped simply stay unread.
      for (const auto& k : schluessel_)
        k->Lies(i, e);
    }
  } else {
    elemente.resize(zahl);
    for (std::int32_t i = 0; i < n; ++i)
      basis_->Zustand(i, elemente[static_cast<std::size_t>(i)]);
    for (std::int32_t i = 0; i < n; ++i)
      if (!filter_ || Passt(elemente[static_cast<std::size_t>(i)]))
        folge->push_back(i);
  }
  if (vergleich_) {
    elemente_ = &elemente;
    sortierfehler_ = nullptr;
    abgebrochen_ = false;
    // The run may be shared and still aborted from an earlier sort; left set, the flag would end
    // this sort at its first comparison.
    if (lauf_)
      lauf_->Abgebrochen = false;
    bool gescheitert = false;
    try {
      // Eine Stufe ohne Lesefehler sortiert ihre Werte selbst; sonst entscheiden die Vergleiche.
      const bool fertig =
          schluessel_.size() == 1 &&
          schluessel_[0]->Sortiere(*folge, stufen_[0].Richtung == ListSortDirection::Descending);
      if (!fertig)
        SortiereIndizes(*folge);
    } catch (...) {
      gescheitert = true;
      // Catches failures from outside a comparison, such as running out of memory for the merge
      // buffer.
      if (!abgebrochen_ && !sortierfehler_)
        sortierfehler_ = std::current_exception();
    }
    elemente_ = nullptr;
    schluessel_.clear();
    std::exception_ptr fehler = std::exchange(sortierfehler_, nullptr);
    if (gescheitert) {
      // Ein Abbruch hat seinen Fehler schon beim scheiternden Vergleich gemeldet.
      if (!abgebrochen_ && fehler)
        MeldeSicher(fehler);
      return;
    }
  }
  // The inverse of folge: with three basis rows, folge {2, 0} gives stellen {1, -1, 0}.
  auto stellen = std::make_shared<Indexfeld>(zahl, -1);
  for (std::size_t k = 0; k < folge->size(); ++k)
    (*stellen)[static_cast<std::size_t>((*folge)[k])] = static_cast<std::int32_t>(k);
  ersatz.folge = std::move(folge);
  ersatz.stellen = std::move(stellen);
}

}  // namespace velmor::ui
