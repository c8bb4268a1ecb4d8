#pragma once

// Ein Cache dekodierter Bilder, der die zuletzt benutzten behält, begrenzt durch eine Schätzung
// der Bytes, die ihre Bitmaps belegen (Breite × Höhe × 16 / 3). Von allen Threads benutzbar; die
// Sperre gilt nur für Nachschlagen, Einfügen und Verdrängen.

#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "graphics/BitmapSource.h"

namespace velmor::graphics {

class Bildcache {
 public:
  explicit Bildcache(std::int64_t maxBytes);

  // Die Bitmap unter dem Schlüssel oder nullptr; ein Treffer gilt als jüngste Benutzung.
  std::shared_ptr<const BitmapSource> Hole(std::string_view schluessel);
  // Legt die Bitmap ab; eine größere als das ganze Budget wird nicht behalten, ersetzt aber einen
  // älteren Eintrag unter demselben Schlüssel.
  void Lege(std::string schluessel, std::shared_ptr<const BitmapSource> bild);

  static std::int64_t Groesse(const BitmapSource& bild) noexcept;
  std::int64_t BelegteBytes() const;
  std::size_t Anzahl() const;

 private:
  struct Eintrag {
    std::string schluessel;
    std::shared_ptr<const BitmapSource> bild;
    std::int64_t groesse;
  };
  void Entferne(std::string_view schluessel);

  const std::int64_t budget_;
  mutable std::mutex sperre_;
  std::list<Eintrag> benutzung_;  // jüngste zuerst
  std::unordered_map<std::string_view, std::list<Eintrag>::iterator> nachSchluessel_;
  std::int64_t belegt_ = 0;
};

}  // namespace velmor::graphics
