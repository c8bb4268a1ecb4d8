/*
 * Fuege gathers lines in a shared core under its lock, and Hole takes them out as one batch for
 * the receiver.
 */
#include "studio/core/ZeilenSchlange.h"

namespace velmor::studio::core {

ZeilenSchlange::ZeilenSchlange(UiThread& ui, Empfaenger empfaenger)
    : ui_(ui), kern_(std::make_shared<Kern>()) {
  kern_->empfaenger = std::move(empfaenger);
}

ZeilenSchlange::~ZeilenSchlange() {
  std::lock_guard sperre(kern_->sperre);
  kern_->empfaenger = nullptr;
}

void ZeilenSchlange::Hole(const std::shared_ptr<Kern>& kern) {
  std::vector<std::string> zeilen;
  Empfaenger empfaenger;
  {
    std::lock_guard sperre(kern->sperre);
    zeilen.swap(kern->zeilen);
    // Cleared under the same lock as the swap: a later line finds false and posts a new fetch, so
    // none is left behind.
    kern->abholenOffen = false;
    empfaenger = kern->empfaenger;
  }
  // Called without the lock, so the receiver may itself call Fuege.
  if (empfaenger && !zeilen.empty())
    empfaenger(zeilen);
}

void ZeilenSchlange::Fuege(std::string zeile) {
  bool posten = false;
  {
    std::lock_guard sperre(kern_->sperre);
    kern_->zeilen.push_back(std::move(zeile));
    if (!kern_->abholenOffen) {
      kern_->abholenOffen = true;
      posten = true;
    }
  }
  // Auf dem UI-Thread läuft Fuehre sofort; sonst wird das eine Abholen gepostet.
  if (posten)
    ui_.Fuehre([kern = kern_] { Hole(kern); });
}

}  // namespace velmor::studio::core
