#pragma once

// Werkzeuge der Tests der JSON-RPC-Gegenstelle: ein Socketpaar, eine Gegenseite, die Rahmen von Hand
// schreibt und liest, ein Sammler für Protokollzeilen und begrenztes Warten auf Aufgaben. Jedes
// Warten hat eine großzügige Grenze, damit ein Fehler den Test scheitern lässt, statt ihn
// aufzuhängen; Zeiten werden nie geprüft.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/Aufgabe.h"
#include "base/Datenstrom.h"
#include "base/Fehler.h"
#include "base/Prozess.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"
#include "protocols/RpcGegenstelle.h"

namespace velmor::protocols::testhilfe {

inline constexpr std::chrono::seconds kGrenze{30};

inline std::chrono::steady_clock::time_point Frist() {
  return std::chrono::steady_clock::now() + kGrenze;
}

inline std::pair<std::shared_ptr<base::Datenstrom>, std::shared_ptr<base::Datenstrom>> SocketPaar() {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
    throw base::EaFehler::AusErrno("socketpair");
  return {std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[0]), "Socket A"),
          std::make_shared<base::Datenstrom>(base::Dateideskriptor(fds[1]), "Socket B")};
}

// Das Python des Systems, nicht ein anderes, das früher auf dem Suchpfad steht.
inline constexpr const char* kPython = "/usr/bin/python3";

// Ob debugpy für dieses Python da ist; Tests mit dem Adapter werden sonst übersprungen.
inline bool DebugpyDa() {
  if (!std::filesystem::exists(kPython))
    return false;
  base::ProzessStart probe;
  probe.Programm = kPython;
  probe.Argumente = {"-c", "import debugpy"};
  probe.Eingabe = probe.Ausgabe = probe.Fehlerausgabe = base::Umleitung::Verwerfen;
  const auto ende = base::Prozess::Starte(probe)->Warte(Frist());
  return ende && ende->Code == 0;
}

// Übersetzt eine C-Quelle für den Debugger (gcc -g -O0, begrenzt gewartet); der Exitcode von gcc,
// -1, wenn er nicht rechtzeitig endet.
inline int UebersetzeMitSymbolen(const std::string& quelle, const std::string& programm) {
  base::ProzessStart cc;
  cc.Programm = "gcc";
  cc.Argumente = {"-g", "-O0", "-o", programm, quelle};
  cc.Eingabe = cc.Ausgabe = cc.Fehlerausgabe = base::Umleitung::Verwerfen;
  const auto ende = base::Prozess::Starte(cc)->Warte(Frist());
  return ende ? ende->Code : -1;
}

// Wartet begrenzt, bis bedingung() gilt; gibt zurück, ob sie gilt.
template <class F>
bool WarteBis(F bedingung) {
  for (const auto frist = Frist(); !bedingung();) {
    if (std::chrono::steady_clock::now() > frist)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Wartet begrenzt; was nicht fertig wird, lässt den Test mit einer Ausnahme scheitern.
template <class T>
base::Aufgabe<T> Fertig(base::Aufgabe<T> aufgabe) {
  if (!aufgabe.Warte(Frist()))
    throw std::runtime_error("Die Aufgabe wurde nicht fertig.");
  return aufgabe;
}

// Code und Text des JsonRpcFehlers, mit dem eine Aufgabe scheiterte; "abgebrochen" oder "?" sonst.
template <class T>
std::string Ausgang(const base::Aufgabe<T>& aufgabe) {
  if (aufgabe.IstAbgebrochen())
    return "abgebrochen";
  try {
    std::rethrow_exception(aufgabe.Fehler());
  } catch (const JsonRpcFehler& f) {
    return std::to_string(f.Code()) + " " + f.what();
  } catch (const std::exception& f) {
    return std::string("anders: ") + f.what();
  }
}

// Ein Aufruf, der mit einem Argumentfehler scheitern muss, und der Parameter, den der Fehler nennt.
struct Argumentfall {
  std::function<void()> aufruf;
  std::string parameter;
};

inline void ErwarteArgumentfehler(const std::vector<Argumentfall>& faelle) {
  for (const auto& f : faelle) {
    try {
      f.aufruf();
      ADD_FAILURE() << f.parameter;
    } catch (const base::ArgumentFehler& fehler) {
      EXPECT_EQ(fehler.Parameter(), f.parameter);
    }
  }
}

class Protokollsammler {
 public:
  RpcGegenstelle::Protokoll Funktion() {
    return [this](std::string_view zeile) {
      std::lock_guard sperre(sperre_);
      zeilen_.emplace_back(zeile);
      neu_.notify_all();
    };
  }
  std::vector<std::string> Zeilen() const {
    std::lock_guard sperre(sperre_);
    return zeilen_;
  }
  // Wartet begrenzt auf eine Zeile, die mit anfang beginnt.
  bool WarteAuf(std::string_view anfang) {
    std::unique_lock sperre(sperre_);
    return neu_.wait_until(sperre, Frist(), [&] {
      for (const auto& z : zeilen_)
        if (z.starts_with(anfang))
          return true;
      return false;
    });
  }

 private:
  mutable std::mutex sperre_;
  std::condition_variable neu_;
  std::vector<std::string> zeilen_;
};

// Die Gegenseite von Hand: schreibt Rahmen mit beliebigem Inhalt und sammelt, was ankommt.
class Rohseite {
 public:
  explicit Rohseite(std::shared_ptr<base::Datenstrom> strom)
      : strom_(std::move(strom)), leser_(*strom_), schreiber_(*strom_) {
    thread_ = std::thread([this] {
      for (;;) {
        Leseergebnis e = leser_.Lies();
        if (e.Art == LeseArt::Ende)
          break;
        if (e.Art != LeseArt::Nachricht)
          continue;
        std::lock_guard sperre(sperre_);
        eingang_.emplace_back(reinterpret_cast<const char*>(e.Inhalt->data()), e.Inhalt->size());
        neu_.notify_all();
      }
      std::lock_guard sperre(sperre_);
      ende_ = true;
      neu_.notify_all();
    });
  }
  Rohseite(const Rohseite&) = delete;
  Rohseite& operator=(const Rohseite&) = delete;
  ~Rohseite() {
    strom_->Schliesse();
    thread_.join();
  }

  void Sende(std::string_view inhalt) {
    schreiber_.Schreibe(std::as_bytes(std::span(inhalt.data(), inhalt.size())));
  }
  void SendeBytes(std::string_view bytes) { strom_->Schreibe(bytes); }
  void Schliesse() { strom_->Schliesse(); }

  // Der nächste angekommene Inhalt; scheitert, wenn nach der Grenze keiner da ist.
  std::string Naechste() {
    std::unique_lock sperre(sperre_);
    if (!neu_.wait_until(sperre, Frist(), [&] { return !eingang_.empty() || ende_; }) || eingang_.empty())
      throw std::runtime_error("Es kam keine Nachricht.");
    std::string inhalt = std::move(eingang_.front());
    eingang_.pop_front();
    return inhalt;
  }
  // Wartet begrenzt auf das Ende des Stroms; true, wenn bis dahin nichts mehr kam.
  bool WarteAufEnde() {
    std::unique_lock sperre(sperre_);
    neu_.wait_until(sperre, Frist(), [&] { return ende_; });
    return ende_ && eingang_.empty();
  }

 private:
  std::shared_ptr<base::Datenstrom> strom_;
  NachrichtenLeser leser_;
  NachrichtenSchreiber schreiber_;
  std::mutex sperre_;
  std::condition_variable neu_;
  std::deque<std::string> eingang_;
  bool ende_ = false;
  std::thread thread_;
};

}  // namespace velmor::protocols::testhilfe
