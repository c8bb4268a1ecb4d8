#pragma once

// Ressourcenwörterbücher: geteilte Werte (Pinsel, Masse, Ränder, Vorlagen, Stile) unter Schlüsseln,
// für ein Element (FrameworkElement::Resources) oder ein Theme. Ein Wörterbuch bindet weitere ein;
// eine Suche fragt die eigenen Einträge, dann die eingebundenen von hinten nach vorn (das später
// eingebundene gewinnt), höchstens 16 Ebenen tief und 256 Schritte weit.
//
// Änderungen laufen nach oben: jedes Wörterbuch merkt sich schwach, wer es einbindet, und
// MeldeNeu ruft den eigenen Rückruf und die der Einbindenden, Ebene für Ebene (höchstens 16).
// Statt Besuchsmengen tragen Durchläufe eine Generationsnummer als Stempel in die besuchten
// Wörterbücher; jeder Durchlauf zieht eine neue aus dem gemeinsamen Zähler. Stempel liegen auch auf
// eingefrorenen, zwischen Threads geteilten Wörterbüchern, daher sind sie atomar.
//
// Threads. Ein Wörterbuch gehört dem Thread, der es zuerst ändert (ein Element gibt seinem gleich
// den eigenen). Eingefroren ändert es sich nie mehr und darf von jedem Thread gelesen und
// eingebunden werden; es merkt sich dann keine Einbindenden mehr. Die Listen der Einbindenden
// stehen unter einer einzigen globalen Sperre.
//
// Schlüssel sind RessourcenSchluessel<T>: gleich nur sich selbst. Ein Wert liegt mit genau dem Typ
// seines Schlüssels; wer ihn als anderen Typ liest, bekommt einen Umwandlungsfehler, keinen
// Fehlschlag.

#include <any>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/Fehler.h"
#include "ui/core/Ref.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

class VelmorObject;

// Ein Wert liegt unter einem Schlüssel mit einem anderen Typ, als der Leser verlangt.
class UmwandlungsFehler final : public base::Fehler {
 public:
  explicit UmwandlungsFehler(const std::string& meldung) : base::Fehler(meldung) {}
  std::string_view TypName() const noexcept override { return "UmwandlungsFehler"; }
};

// Der untypisierte Teil eines Schlüssels: Name und eine prozessweit eindeutige Nummer, nach der
// Wörterbücher ihn finden. So verwechselt ein Wörterbuch nie einen vergangenen Schlüssel mit
// einem neuen an derselben Adresse.
class RessourcenSchluesselBasis {
 public:
  explicit RessourcenSchluesselBasis(std::string name);
  RessourcenSchluesselBasis(const RessourcenSchluesselBasis&) = delete;
  RessourcenSchluesselBasis& operator=(const RessourcenSchluesselBasis&) = delete;
  virtual ~RessourcenSchluesselBasis() = default;

  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const { return name_; }
  std::uint64_t Nummer() const noexcept { return nummer_; }
  // Der Typ, den Werte unter diesem Schlüssel haben sollen.
  virtual std::string_view WertName() const noexcept = 0;

 private:
  std::string name_;
  std::uint64_t nummer_;
};

template <class T>
class RessourcenSchluessel final : public RessourcenSchluesselBasis {
 public:
  using Werttyp = T;
  explicit RessourcenSchluessel(std::string name) : RessourcenSchluesselBasis(std::move(name)) {}
  std::string_view WertName() const noexcept override { return Wertart<T>::Name; }
};

namespace woerterbuch_detail {
template <class T>
struct IstRef : std::false_type {};
template <class U>
struct IstRef<std::shared_ptr<U>> : std::true_type {
  using Ziel = U;
};

// Ein gespeicherter Wert. UI-Objekte liegen zusätzlich untypisiert, damit ein Leser sie auch als
// eine ihrer Basisklassen bekommt.
struct Wert {
  std::any Inhalt;
  std::shared_ptr<VelmorObject> Objekt;
  bool IstRef = false;
  bool Leer = false;  // ein Verweis auf nichts; passt zu jedem Verweistyp
};

// Leer oder nur Leerraum.
bool IstLeer(std::string_view name);
[[noreturn]] void WirfUmwandlung(const RessourcenSchluesselBasis& schluessel, std::string_view ziel);
bool IstObjektVon(const VelmorObject& objekt, const void* typ);
}  // namespace woerterbuch_detail

class ResourceDictionary : public std::enable_shared_from_this<ResourceDictionary> {
 public:
  static constexpr std::size_t kMaxEingebunden = 64;
  static constexpr std::int32_t kMaxSuchtiefe = 16;
  static constexpr std::int32_t kMaxSchritte = 256;
  static constexpr std::int32_t kMaxMeldeEbenen = 16;

  class EingebundeneListe;

  ResourceDictionary();
  // Schon dem Thread besitzer zugeordnet (das Wörterbuch eines Elements).
  explicit ResourceDictionary(std::int32_t besitzer);
  ResourceDictionary(const ResourceDictionary&) = delete;
  ResourceDictionary& operator=(const ResourceDictionary&) = delete;
  ~ResourceDictionary();

  // Suche durch eigene und eingebundene Einträge; ein Wert anderen Typs ist ein Fehler.
  template <class T>
  bool TryGet(const RessourcenSchluesselBasis* schluessel, T& wert) const;
  // Schreibt oder ersetzt einen Eintrag und meldet; ein gleicher Wert ändert nichts.
  template <class T>
  void Setze(const RessourcenSchluessel<T>* schluessel, const std::type_identity_t<T>& wert);

  // Die eingebundenen Wörterbücher; beim ersten Lesen angelegt.
  EingebundeneListe& MergedDictionaries();

  // Friert dieses und alles Eingebundene ein; gibt zurück, wie viele dabei neu eingefroren wurden.
  std::int32_t FriereEin();
  bool Eingefroren() const noexcept { return eingefroren_.load(std::memory_order_acquire); }
  std::int32_t Besitzerthread() const noexcept { return besitzer_.load(std::memory_order_relaxed); }

  // Meldet eine Änderung mit neuer Generation; gibt die Zahl der gemeldeten Wörterbücher zurück.
  std::int32_t MeldeNeu();

  // Der Rückruf nach einer Änderung an diesem oder einem eingebundenen Wörterbuch.
  void SetzeGeaendert(std::function<void()> rueckruf);

  // Die Zahl der eigenen Einträge; für Tests.
  std::size_t Anzahl() const noexcept { return eintraege_.size(); }
  // Schaltet das Verzeichnis eingefrorener Wörterbücher ab (jede Suche geht dann durch die Einträge
  // und die eingebundenen Wörterbücher); für den Vergleich in Tests und Benchmarks.
  static void SetzeOhneVerzeichnis(bool an) noexcept;

  // Prüft das Schreiben: eingefroren (wenn verlangt) und der Besitzerthread, den der erste
  // Schreiber setzt.
  void PruefeSchreiben(bool eingefrorenAblehnen);

 private:
  struct Eintrag {
    std::uint64_t Nummer;
    const RessourcenSchluesselBasis* Schluessel;
    woerterbuch_detail::Wert Wert;
  };

  // Was Suche für eine Nummer fände, wenn das Wörterbuch eingefroren ist: eine offene Streutafel über
  // jede Nummer, die Suche in ihm überhaupt findet, beim Einfrieren einmal gebaut. Eingefroren ändern
  // sich weder die Einträge noch die eingebundenen Listen, also auch die Antworten nicht mehr.
  struct Verzeichnis {
    struct Fach {
      std::uint64_t Nummer = 0;  // 0: frei; Nummern beginnen bei 1
      const Eintrag* Treffer = nullptr;
    };
    std::vector<Fach> Faecher;
    std::uint64_t Maske = 0;
    const Eintrag* Finde(std::uint64_t nummer) const noexcept {
      for (std::uint64_t i = nummer & Maske;; i = (i + 1) & Maske) {
        const Fach& f = Faecher[i];
        if (f.Nummer == nummer)
          return f.Treffer;
        if (f.Nummer == 0)
          return nullptr;
      }
    }
  };
  const Eintrag* Finde(std::uint64_t nummer) const {
    if (const Verzeichnis* v = verzeichnis_.load(std::memory_order_acquire))
      if (!OhneVerzeichnis()) [[likely]]
        return v->Finde(nummer);
    std::int32_t schritte = 1;
    return Suche(nummer, 0, schritte);
  }
  static bool OhneVerzeichnis() noexcept;
  void BaueVerzeichnis();
  const Eintrag* Suche(std::uint64_t nummer, std::int32_t tiefe, std::int32_t& schritte) const;
  Eintrag* Eigener(std::uint64_t nummer);
  void Schreibe(const RessourcenSchluesselBasis& schluessel, woerterbuch_detail::Wert wert);
  std::int32_t MeldeJetzt(std::uint64_t generation);
  std::vector<Ref<ResourceDictionary>> HoleEinbindende();
  void TrageEin(ResourceDictionary& einbindendes);
  void TrageAus(ResourceDictionary& einbindendes);
  bool Enthaelt(const ResourceDictionary& ziel, std::uint64_t generation, std::int32_t tiefe,
                std::int32_t& schritte);
  [[noreturn]] static void WirfNull();

  std::vector<Eintrag> eintraege_;
  std::function<void()> geaendert_;
  std::unique_ptr<EingebundeneListe> eingebunden_;
  std::vector<Schwach<ResourceDictionary>> einbindende_;  // unter der globalen Sperre
  std::atomic<std::uint64_t> stempel_{0};
  std::atomic<std::int32_t> besitzer_{0};
  std::atomic<bool> eingefroren_{false};
  std::unique_ptr<Verzeichnis> verzeichnisBesitz_;
  std::atomic<const Verzeichnis*> verzeichnis_{nullptr};
};

// Die eingebundenen Wörterbücher eines Wörterbuchs, in Reihenfolge; höchstens 64. Einfügen prüft
// Kreise und Tiefe, trägt den Besitzer beim Eingebundenen ein und meldet ihn.
class ResourceDictionary::EingebundeneListe {
 public:
  explicit EingebundeneListe(ResourceDictionary& besitzer) noexcept : besitzer_(besitzer) {}
  EingebundeneListe(const EingebundeneListe&) = delete;
  EingebundeneListe& operator=(const EingebundeneListe&) = delete;

  void Add(const Ref<ResourceDictionary>& woerterbuch);
  void Insert(std::size_t index, const Ref<ResourceDictionary>& woerterbuch);
  bool Remove(const Ref<ResourceDictionary>& woerterbuch);
  void RemoveAt(std::size_t index);
  void Clear();

  std::size_t Count() const noexcept { return liste_.size(); }
  const Ref<ResourceDictionary>& operator[](std::size_t index) const;
  auto begin() const noexcept { return liste_.begin(); }
  auto end() const noexcept { return liste_.end(); }

 private:
  friend class ResourceDictionary;
  void Pruefe(const Ref<ResourceDictionary>& woerterbuch);

  ResourceDictionary& besitzer_;
  std::vector<Ref<ResourceDictionary>> liste_;
};

// ---- Schablonen ------------------------------------------------------------------------------

template <class T>
bool ResourceDictionary::TryGet(const RessourcenSchluesselBasis* schluessel, T& wert) const {
  if (!schluessel)
    WirfNull();
  const Eintrag* treffer = Finde(schluessel->Nummer());
  if (!treffer) {
    wert = T{};
    return false;
  }
  const auto& w = treffer->Wert;
  if constexpr (woerterbuch_detail::IstRef<T>::value) {
    using U = typename woerterbuch_detail::IstRef<T>::Ziel;
    if (w.IstRef && w.Leer) {
      wert = T{};
      return true;
    }
    if (const T* genau = std::any_cast<T>(&w.Inhalt)) {
      wert = *genau;
      return true;
    }
    if constexpr (requires { U::KlassenTyp(); }) {
      if (w.Objekt && woerterbuch_detail::IstObjektVon(*w.Objekt, &U::KlassenTyp())) {
        wert = std::static_pointer_cast<U>(w.Objekt);
        return true;
      }
    }
  } else {
    if (const T* genau = std::any_cast<T>(&w.Inhalt)) {
      wert = *genau;
      return true;
    }
  }
  woerterbuch_detail::WirfUmwandlung(*schluessel, Wertart<T>::Name);
}

template <class T>
void ResourceDictionary::Setze(const RessourcenSchluessel<T>* schluessel,
                               const std::type_identity_t<T>& wert) {
  if (!schluessel)
    WirfNull();
  PruefeSchreiben(true);
  if (Eintrag* alt = Eigener(schluessel->Nummer())) {
    if (const T* bisher = std::any_cast<T>(&alt->Wert.Inhalt)) {
      if constexpr (woerterbuch_detail::IstRef<T>::value) {
        if (*bisher == wert)
          return;
      } else if (Wertart<T>::Gleich(*bisher, wert)) {
        return;
      }
    }
  }
  woerterbuch_detail::Wert neu;
  neu.Inhalt = wert;
  if constexpr (woerterbuch_detail::IstRef<T>::value) {
    neu.IstRef = true;
    neu.Leer = wert == nullptr;
    if constexpr (std::is_base_of_v<VelmorObject, typename woerterbuch_detail::IstRef<T>::Ziel>)
      neu.Objekt = wert;
  }
  Schreibe(*schluessel, std::move(neu));
}

}  // namespace velmor::ui
