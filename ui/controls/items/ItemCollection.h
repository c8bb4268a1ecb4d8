#pragma once

// Die Sicht der Elemente hinter jedem ItemsControl: entweder die eigenen (lokalen) Elemente des
// Besitzers oder eine Quelle von aussen. Eine Liste (IList) wird live Index für Index gelesen, jede
// andere Folge in eine Kopie von höchstens kMaxKopie Elementen übernommen. Meldet die Quelle
// Änderungen, kommen sie über eine Weiterleitung an, die die Sammlung nur schwach hält; so hält eine
// Quelle, die ihr Steuerelement überlebt, es nicht am Leben.
//
// Jede Änderung geht zuerst an den Rückruf des Besitzers, dann an die Abonnenten von
// CollectionChanged. Lokale Änderungen nur auf dem Thread des Besitzers; meldet eine Quelle auf
// einem anderen Thread, wird nur gemeldet und ein Neuaufbau auf den Thread des Besitzers gestellt,
// über den Dispatcher, der beim Setzen der Quelle galt. Auf dem fremden Thread liest die
// Weiterleitung nur, was sie selbst hält (unter ihrer kleinen Sperre), nie die Felder der Sammlung.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "base/Ereignis.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class Dispatcher;

class ItemCollection final : public VelmorObject, public IList, public INotifyCollectionChanged {
  VELMOR_TYP()
 public:
  // Höchstens so viele Elemente einer Folge, die keine Liste ist.
  static constexpr std::int32_t kMaxKopie = 10000000;
  // Meldungen, die Abonnenten innerhalb einer Meldung auslösen, höchstens so tief; darüber wird
  // gemeldet und (genommen) nicht weitergereicht, und der Besitzer bekommt danach einen Reset.
  static constexpr std::int32_t kMaxVerschachtelt = 8;
  static constexpr const char* kUnruhig =
      "Die Elemente ändern sich bei jedem Nachführen der Container erneut; der Rest entfällt.";

  using Rueckruf = std::function<void(const NotifyCollectionChangedEventArgs&)>;
  class Weiterleitung;

  // Der Besitzer entsteht auf demselben Thread; er löst die Bindung mit LoeseBesitzer, bevor er stirbt.
  ItemCollection(VelmorObject* besitzer, Rueckruf rueckruf);
  ~ItemCollection() override;

  // Lesen, auf jedem Thread; Fehler einer Listenquelle nach der Fehlerregel (0, keins, -1).
  std::int32_t Count() const override;
  ObjektRef Item(std::int32_t index) const override;
  ObjektRef operator[](std::int32_t index) const { return Item(index); }
  std::int32_t IndexOf(const ObjektRef& element) const override;
  bool IsReadOnly() const override { return quelle_ != nullptr; }
  bool IsFixedSize() const override { return quelle_ != nullptr; }
  // Ein Lauf, der scheitert, sobald sich die Elemente während der Aufzählung ändern.
  std::unique_ptr<IEnumerator> GetEnumerator() override;

  // Lokale Änderungen; nur ohne Quelle.
  std::int32_t Add(const ObjektRef& element) override;
  void Insert(std::int32_t index, const ObjektRef& element) override;
  void Remove(const ObjektRef& element) override;
  void RemoveAt(std::int32_t index) override;
  void Clear() override;

  // Setzt die Quelle (keins: zurück zu leeren lokalen Elementen); endet mit genau einem Reset.
  void SetzeQuelle(const ObjektRef& quelle);
  const ObjektRef& Quelle() const noexcept { return quelle_; }
  bool HatKopie() const noexcept { return kopie_ != nullptr; }
  const std::shared_ptr<Weiterleitung>& AktuelleWeiterleitung() const noexcept { return weiterleitung_; }

  // Ob eine Meldung Schritt für Schritt angewandt werden kann.
  static bool Passt(const NotifyCollectionChangedEventArgs& args) noexcept;
  // Meldet eine Änderung: Version, Rückruf des Besitzers, Abonnenten.
  void Melde(const NotifyCollectionChangedEventArgs& args);

  Meldung& CollectionChanged() override { return geaendert_; }
  std::int32_t Version() const noexcept { return version_; }
  void LoeseBesitzer() noexcept;

 private:
  struct Abzug {
    std::vector<ObjektRef> liste;
    std::exception_ptr deckel;  // der nicht genommene Fehler einer zu langen Quelle
  };
  static Abzug Kopiere(IEnumerable& quelle);
  void PruefeLokal() const;
  const std::vector<ObjektRef>& Lesbar() const noexcept { return kopie_ ? *kopie_ : lokal_; }
  bool Uebernimm(const NotifyCollectionChangedEventArgs& args);
  void QuelleGeaendert(const INotifyCollectionChanged& sender, const NotifyCollectionChangedEventArgs& args);
  void Neuaufbau(const Weiterleitung* von);
  void NachUeberlauf();

  VelmorObject* besitzer_;
  Rueckruf geaendertRueckruf_;
  std::vector<ObjektRef> lokal_;
  ObjektRef quelle_;
  IList* quelleListe_ = nullptr;
  std::unique_ptr<std::vector<ObjektRef>> kopie_;
  std::shared_ptr<Weiterleitung> weiterleitung_;
  Ereignis geaendert_;
  std::int32_t version_ = 0;
  std::int32_t meldeTiefe_ = 0;
  bool ueberlauf_ = false;
};

// Hält die Sammlung schwach und die Quelle stark; das Abonnement hält die Weiterleitung.
class ItemCollection::Weiterleitung final : public std::enable_shared_from_this<Weiterleitung> {
  struct Schluessel {};

 public:
  static std::shared_ptr<Weiterleitung> Erzeuge(const Ref<ItemCollection>& sammlung, const ObjektRef& quelle,
                                                INotifyCollectionChanged& melder,
                                                std::shared_ptr<Dispatcher> kontext);
  Weiterleitung(Schluessel, const Ref<ItemCollection>& sammlung, const ObjektRef& quelle,
                std::shared_ptr<Dispatcher> kontext);

  void Rufe(const INotifyCollectionChanged& sender, const NotifyCollectionChangedEventArgs& args);
  // Bestellt ab und lässt die Quelle los; ein zweiter Aufruf tut nichts.
  void Loese();
  bool Geloest() const;
  void SetzeKontext(std::shared_ptr<Dispatcher> kontext);

 private:
  Schwach<ItemCollection> sammlung_;
  const std::int32_t thread_;
  mutable std::mutex sperre_;
  ObjektRef quelle_;
  Schwach<Dispatcher> kontext_;
  base::Abonnement abo_;
};

}  // namespace velmor::ui
