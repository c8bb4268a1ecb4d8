#pragma once

// Ein zweiter Client, der dem Sitz eines wlroots-Compositors einen Zeiger gibt: eine virtuelle Maus
// über zwlr_virtual_pointer_manager_v1, direkt im Drahtformat geschrieben (wer eine Maus ohne
// Eingabegeräte braucht, hat unter Debian kein Programm dafür). Ohne den Dienst bleibt Bereit
// false; Fehler des Compositors kommen als wl_display.error und lassen ebenfalls false.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui::test {

class VirtuellerZeiger {
 public:
  static constexpr std::uint32_t kLinks = 0x110;  // BTN_LEFT

  explicit VirtuellerZeiger(const std::string& socketPfad) {
    fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    if (fd_ < 0 || socketPfad.size() >= sizeof adresse.sun_path)
      return;
    std::memcpy(adresse.sun_path, socketPfad.c_str(), socketPfad.size() + 1);
    if (connect(fd_, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse) != 0)
      return;
    // wl_display.get_registry, dann sync: bis done sind alle Globalen gemeldet. Neue Kennungen
    // vergibt der Client lückenlos aufsteigend.
    Anfrage(1, 1).U(kRegistry).Sende();
    if (!Synchronisiere())
      return;
    if (managerName_ == 0)
      return;
    manager_ = naechsteKennung_++;
    Anfrage(kRegistry, 0).U(managerName_).S("zwlr_virtual_pointer_manager_v1").U(1).U(manager_).Sende();
    // create_virtual_pointer(seat = null): der Standardsitz.
    zeiger_ = naechsteKennung_++;
    Anfrage(manager_, 0).U(0).U(zeiger_).Sende();
    bereit_ = Synchronisiere();
  }
  ~VirtuellerZeiger() {
    if (fd_ >= 0)
      close(fd_);
  }
  VirtuellerZeiger(const VirtuellerZeiger&) = delete;
  VirtuellerZeiger& operator=(const VirtuellerZeiger&) = delete;

  bool Bereit() const noexcept { return bereit_; }

  // Eine absolute Bewegung in einem Ausmass von breite × hoehe über die ganze Ausgabe, mit frame.
  bool Bewege(std::uint32_t x, std::uint32_t y, std::uint32_t breite, std::uint32_t hoehe) {
    Anfrage(zeiger_, 1).U(Zeit()).U(x).U(y).U(breite).U(hoehe).Sende();
    Anfrage(zeiger_, 4).Sende();
    return Synchronisiere();
  }
  bool Taste(std::uint32_t taste, bool gedrueckt) {
    Anfrage(zeiger_, 2).U(Zeit()).U(taste).U(gedrueckt ? 1 : 0).Sende();
    Anfrage(zeiger_, 4).Sende();
    return Synchronisiere();
  }

 private:
  static constexpr std::uint32_t kRegistry = 2;

  class Nachricht {
   public:
    Nachricht(VirtuellerZeiger& z, std::uint32_t objekt, std::uint16_t opcode) : z_(z), opcode_(opcode) {
      U(objekt).U(0);
    }
    Nachricht& U(std::uint32_t wert) {
      const auto* b = reinterpret_cast<const std::uint8_t*>(&wert);
      bytes_.insert(bytes_.end(), b, b + 4);
      return *this;
    }
    Nachricht& S(std::string_view text) {
      U(static_cast<std::uint32_t>(text.size() + 1));
      bytes_.insert(bytes_.end(), text.begin(), text.end());
      bytes_.push_back(0);
      while (bytes_.size() % 4)
        bytes_.push_back(0);
      return *this;
    }
    void Sende() {
      const std::uint32_t kopf = static_cast<std::uint32_t>(bytes_.size()) << 16 | opcode_;
      std::memcpy(bytes_.data() + 4, &kopf, 4);
      z_.Schreibe(bytes_);
    }

   private:
    VirtuellerZeiger& z_;
    std::uint16_t opcode_;
    std::vector<std::uint8_t> bytes_;
  };

  Nachricht Anfrage(std::uint32_t objekt, std::uint16_t opcode) { return Nachricht(*this, objekt, opcode); }

  static std::uint32_t Zeit() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint32_t>(t.tv_sec * 1000 + t.tv_nsec / 1000000);
  }

  void Schreibe(const std::vector<std::uint8_t>& bytes) {
    std::size_t fort = 0;
    while (ok_ && fort < bytes.size()) {
      const ssize_t n = send(fd_, bytes.data() + fort, bytes.size() - fort, MSG_NOSIGNAL);
      if (n <= 0)
        ok_ = false;
      else
        fort += static_cast<std::size_t>(n);
    }
  }

  // sync mit einer frischen Kennung und lesen, bis deren done kommt; false bei Fehler oder Ende.
  bool Synchronisiere() {
    const std::uint32_t rueckruf = naechsteKennung_++;
    Anfrage(1, 0).U(rueckruf).Sende();
    while (ok_) {
      std::uint32_t kopf[2];
      if (!Lies(kopf, sizeof kopf))
        return false;
      const std::uint32_t objekt = kopf[0];
      const std::uint32_t opcode = kopf[1] & 0xFFFF;
      const std::uint32_t groesse = kopf[1] >> 16;
      if (groesse < 8 || groesse % 4) {
        ok_ = false;
        return false;
      }
      std::vector<std::uint8_t> rest(groesse - 8);
      if (!Lies(rest.data(), rest.size()))
        return false;
      if (objekt == 1 && opcode == 0) {  // wl_display.error
        ok_ = false;
        return false;
      }
      if (objekt == kRegistry && opcode == 0 && rest.size() >= 12) {  // global(name, interface, version)
        std::uint32_t name = 0, laenge = 0;
        std::memcpy(&name, rest.data(), 4);
        std::memcpy(&laenge, rest.data() + 4, 4);
        if (laenge > 0 && 8 + laenge <= rest.size()) {
          const std::string_view schnittstelle(reinterpret_cast<const char*>(rest.data() + 8), laenge - 1);
          if (schnittstelle == "zwlr_virtual_pointer_manager_v1")
            managerName_ = name;
        }
      }
      if (objekt == rueckruf && opcode == 0)  // wl_callback.done
        return true;
    }
    return false;
  }

  bool Lies(void* ziel, std::size_t laenge) {
    auto* p = static_cast<std::uint8_t*>(ziel);
    std::size_t fort = 0;
    while (fort < laenge) {
      const ssize_t n = recv(fd_, p + fort, laenge - fort, 0);
      if (n <= 0) {
        ok_ = false;
        return false;
      }
      fort += static_cast<std::size_t>(n);
    }
    return true;
  }

  int fd_ = -1;
  bool ok_ = true;
  bool bereit_ = false;
  std::uint32_t managerName_ = 0;
  std::uint32_t manager_ = 0;
  std::uint32_t zeiger_ = 0;
  std::uint32_t naechsteKennung_ = 3;
};

}  // namespace velmor::ui::test
