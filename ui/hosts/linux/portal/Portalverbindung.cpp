/*
 * Holds the process-wide bus connection in a lazily created static, with one mutex guarding reads,
 * replacement and conditional removal.
 */
#include "ui/hosts/linux/portal/Portalverbindung.h"

#include <mutex>
#include <utility>

namespace velmor::ui {

namespace {

struct Stand {
  std::mutex sperre;
  std::shared_ptr<dbus::DBusVerbindung> verbindung;
};

Stand& Geteilte() {
  static Stand stand;
  return stand;
}

}  // namespace

std::shared_ptr<dbus::DBusVerbindung> Portalverbindung::Geteilt() {
  auto& s = Geteilte();
  std::lock_guard sperre(s.sperre);
  return s.verbindung;
}

void Portalverbindung::Setze(std::shared_ptr<dbus::DBusVerbindung> verbindung) {
  auto& s = Geteilte();
  std::unique_lock sperre(s.sperre);
  std::swap(s.verbindung, verbindung);
  sperre.unlock();
  // Die alte stirbt hier, nicht unter der Sperre.
}

bool Portalverbindung::Leere(const dbus::DBusVerbindung* verbindung) {
  auto& s = Geteilte();
  // Declared before the lock guard, so it is destroyed after it: if this was the last reference,
  // the connection dies with the mutex already released.
  std::shared_ptr<dbus::DBusVerbindung> alt;
  std::lock_guard sperre(s.sperre);
  if (s.verbindung.get() != verbindung)
    return false;
  alt = std::move(s.verbindung);
  return true;
}

}  // namespace velmor::ui
