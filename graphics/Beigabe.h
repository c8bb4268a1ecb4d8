#pragma once

// Ein Wert, der an einem geteilten Objekt hängt (Farbtabelle eines Verlaufs, Gitter eines Netzes,
// Stufen eines Bilds) und für alle Rasterisierer und Threads nur einmal gebaut wird. Das Modell
// hat keinen Platz dafür in seinen Objekten, darum hält eine prozessweite Zuordnung den Wert neben
// einem schwachen Verweis auf sein Objekt; ein Eintrag, dessen Objekt vergangen ist, zählt nicht
// mehr und wird beim nächsten Wachsen der Zuordnung weggeräumt. Bauen zwei Threads zugleich, bleibt
// der zuerst eingetragene Wert und beide bekommen ihn.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace velmor::graphics {

template <class Objekt, class Wert>
class Beigabe {
 public:
  template <class Erzeuge>
  std::shared_ptr<Wert> Fuer(const std::shared_ptr<const Objekt>& objekt, Erzeuge&& erzeuge) {
    {
      std::lock_guard sperre(lock_);
      if (auto w = Suche(objekt))
        return w;
    }
    std::shared_ptr<Wert> neu = erzeuge(*objekt);
    std::lock_guard sperre(lock_);
    if (auto w = Suche(objekt))
      return w;
    if (karte_.size() >= schwelle_) {
      std::erase_if(karte_, [](const auto& e) { return e.second.besitzer.expired(); });
      schwelle_ = std::max(kMindestSchwelle, 2 * karte_.size());
    }
    karte_[objekt.get()] = Eintrag{objekt, neu};
    return neu;
  }

  std::size_t Groesse() {
    std::lock_guard sperre(lock_);
    return karte_.size();
  }

 private:
  static constexpr std::size_t kMindestSchwelle = 64;

  struct Eintrag {
    std::weak_ptr<const Objekt> besitzer;
    std::shared_ptr<Wert> wert;
  };

  // Derselbe Kontrollblock, nicht nur dieselbe Adresse: ein neues Objekt an der Stelle eines
  // vergangenen bekommt einen neuen Wert.
  std::shared_ptr<Wert> Suche(const std::shared_ptr<const Objekt>& objekt) const {
    const auto it = karte_.find(objekt.get());
    if (it == karte_.end() || it->second.besitzer.owner_before(objekt) ||
        objekt.owner_before(it->second.besitzer))
      return nullptr;
    return it->second.wert;
  }

  std::mutex lock_;
  std::unordered_map<const Objekt*, Eintrag> karte_;
  std::size_t schwelle_ = kMindestSchwelle;
};

}  // namespace velmor::graphics
