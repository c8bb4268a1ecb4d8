#pragma once

// Sammelt Zeilen, die von jedem Thread kommen, und gibt sie auf dem UI-Thread in ihrer Folge ab.
// Beim UI-Thread ist höchstens ein Abholen offen, gleich wie schnell die Zeilen kommen; ein
// Abholen nimmt alles, was bis dahin da ist. Eine Zeile, die auf dem UI-Thread kommt, während
// nichts wartet, geht sofort hinaus.
//
// Das Abholen hält die Schlange selbst am Leben; ist der Empfänger inzwischen weg, verfallen die
// Zeilen.

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "studio/core/UiThread.h"

namespace velmor::studio::core {

class ZeilenSchlange {
 public:
  using Empfaenger = std::function<void(std::vector<std::string>& zeilen)>;

  // Der Empfänger läuft auf dem UI-Thread; ui muss die Schlange überleben.
  ZeilenSchlange(UiThread& ui, Empfaenger empfaenger);
  ZeilenSchlange(const ZeilenSchlange&) = delete;
  ZeilenSchlange& operator=(const ZeilenSchlange&) = delete;
  ~ZeilenSchlange();

  void Fuege(std::string zeile);

 private:
  struct Kern {
    std::mutex sperre;
    std::vector<std::string> zeilen;
    bool abholenOffen = false;
    Empfaenger empfaenger;  // leer, sobald die Schlange abgebaut ist; unter sperre gelesen
  };
  static void Hole(const std::shared_ptr<Kern>& kern);

  UiThread& ui_;
  std::shared_ptr<Kern> kern_;
};

}  // namespace velmor::studio::core
