#include "protocols/Trennmeldung.h"

#include <exception>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Fehler.h"

namespace velmor::protocols {

struct Trennmeldung::Zustand {
  Protokoll protokoll;
  std::mutex sperre;
  std::vector<std::shared_ptr<Abo::Ziel>> abos;
  bool gemeldet = false;

  void Rufe(const std::function<void()>& abonnent) const noexcept {
    try {
      abonnent();
    } catch (const std::exception& fehler) {
      Protokolliere(std::string("Getrennt: ") + fehler.what());
    } catch (...) {
      Protokolliere("Getrennt: Unbekannter Fehler.");
    }
  }
  void Protokolliere(const std::string& text) const noexcept {
    if (!protokoll)
      return;
    try {
      protokoll(text);
    } catch (...) {
    }
  }
};

struct Trennmeldung::Abo::Ziel {
  std::weak_ptr<Zustand> zustand;
  std::function<void()> abonnent;
};

Trennmeldung::Trennmeldung(Protokoll protokoll) : zustand_(std::make_shared<Zustand>()) {
  zustand_->protokoll = std::move(protokoll);
}

Trennmeldung::~Trennmeldung() = default;

Trennmeldung::Abo Trennmeldung::Abonniere(std::function<void()> abonnent) {
  if (!abonnent)
    throw base::ArgumentNullFehler("abonnent");
  auto ziel = std::make_shared<Abo::Ziel>(Abo::Ziel{zustand_, std::move(abonnent)});
  bool sofort = false;
  {
    std::lock_guard sperre(zustand_->sperre);
    if (zustand_->gemeldet)
      sofort = true;
    else
      zustand_->abos.push_back(ziel);
  }
  if (sofort)
    zustand_->Rufe(ziel->abonnent);
  Abo abo;
  abo.ziel_ = std::move(ziel);
  return abo;
}

void Trennmeldung::Melde() {
  std::vector<std::shared_ptr<Abo::Ziel>> abonnenten;
  {
    std::lock_guard sperre(zustand_->sperre);
    if (zustand_->gemeldet)
      return;
    zustand_->gemeldet = true;
    abonnenten.swap(zustand_->abos);
  }
  for (const auto& ziel : abonnenten)
    zustand_->Rufe(ziel->abonnent);
}

Trennmeldung::Abo::Abo(Abo&& anderes) noexcept : ziel_(std::move(anderes.ziel_)) {}

Trennmeldung::Abo& Trennmeldung::Abo::operator=(Abo&& anderes) noexcept {
  if (this != &anderes) {
    Beende();
    ziel_ = std::move(anderes.ziel_);
  }
  return *this;
}

Trennmeldung::Abo::~Abo() {
  Beende();
}

void Trennmeldung::Abo::Beende() noexcept {
  if (!ziel_)
    return;
  if (auto zustand = ziel_->zustand.lock()) {
    std::lock_guard sperre(zustand->sperre);
    std::erase(zustand->abos, ziel_);
  }
  ziel_.reset();
}

}  // namespace velmor::protocols
