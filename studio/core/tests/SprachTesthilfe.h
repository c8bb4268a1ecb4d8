#pragma once

// Werkzeuge der Tests von Sprachclient und Sprachdiensten: ein Gegenserver, der am anderen Ende
// eines Socketpaars mit einer echten RpcGegenstelle spricht, jede Meldung mit ihren Parametern
// aufzeichnet und Anfragen mit Antworten beantwortet, die der Test vorher einträgt. Jedes Warten
// hat eine großzügige Grenze, damit ein Fehler den Test scheitern lässt, statt ihn aufzuhängen.

#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "base/Datenstrom.h"
#include "base/Fehler.h"
#include "protocols/JsonRpcFehler.h"
#include "protocols/RpcGegenstelle.h"
#include "protocols/tests/RpcTesthilfe.h"

namespace velmor::studio::core::test {

inline constexpr std::chrono::seconds kWarteGrenze{30};

// Eine Nachricht, die beim Gegenserver ankam: Methode und Parameter als kompakter JSON-Text.
struct Angekommen {
  std::string Methode;
  std::string Parameter;
};

class Gegenserver {
 public:
  // Eine Antwort: das Ergebnis als JSON-Text, oder mit Fehlercode eine Fehlerantwort.
  struct Antwort {
    std::string Ergebnis = "null";
    std::int32_t Fehlercode = 0;
  };

  Gegenserver() {
    auto [a, b] = protocols::testhilfe::SocketPaar();
    kunde_ = std::make_shared<protocols::RpcGegenstelle>(a, a);
    server_ = std::make_shared<protocols::RpcGegenstelle>(b, b);
    server_->SonstigeMeldung(
        [this](const std::string& methode, const protocols::RohJson& p) { Trage(methode, p); });
  }
  ~Gegenserver() {
    kunde_->Dispose();
    server_->Dispose();
    // Erst wenn der Server fort ist, hat sein Lesethread Trage verlassen: vorher dürfen Sperre und
    // Bedingung nicht vergehen. Dispose allein wartet den Lesethread nicht ab.
    server_.reset();
  }

  // Beantwortet methode immer mit antwort; vor Starte eintragen.
  void Beantworte(const std::string& methode, Antwort antwort) {
    server_->BehandleRoh(methode, [this, methode, antwort](protocols::RohJson p, std::stop_token) {
      Trage(methode, p);
      if (antwort.Fehlercode != 0)
        throw protocols::JsonRpcFehler(antwort.Fehlercode, "abgelehnt");
      return protocols::RohJson::AusText(antwort.Ergebnis);
    });
  }
  // Beantwortet "initialize" mit diesen Fähigkeiten (JSON-Text eines Objekts, oder "" für keine).
  void Faehigkeiten(const std::string& faehigkeiten) {
    Beantworte("initialize", {faehigkeiten.empty() ? "{}" : "{\"capabilities\":" + faehigkeiten + "}"});
  }

  void Starte() {
    server_->Starte();
    kunde_->Starte();
  }

  std::shared_ptr<protocols::RpcGegenstelle> Kunde() const { return kunde_; }
  protocols::RpcGegenstelle& Server() const { return *server_; }

  std::vector<Angekommen> Nachrichten() const {
    std::lock_guard halter(sperre_);
    return nachrichten_;
  }
  std::vector<Angekommen> Nachrichten(const std::string& methode) const {
    std::vector<Angekommen> v;
    for (auto& n : Nachrichten())
      if (n.Methode == methode)
        v.push_back(n);
    return v;
  }
  // Wartet, bis wenigstens anzahl Nachrichten der Methode da sind.
  bool WarteAuf(const std::string& methode, std::size_t anzahl = 1) const {
    std::unique_lock halter(sperre_);
    return geaendert_.wait_for(halter, kWarteGrenze, [&] {
      std::size_t n = 0;
      for (auto& m : nachrichten_)
        n += m.Methode == methode;
      return n >= anzahl;
    });
  }

 private:
  void Trage(const std::string& methode, const protocols::RohJson& p) {
    {
      std::lock_guard halter(sperre_);
      nachrichten_.push_back({methode, p.HatWert() ? p.AlsText() : std::string()});
    }
    geaendert_.notify_all();
  }

  // Vor den Gegenstellen angelegt, nach ihnen zerstört.
  mutable std::mutex sperre_;
  mutable std::condition_variable geaendert_;
  std::vector<Angekommen> nachrichten_;
  std::shared_ptr<protocols::RpcGegenstelle> kunde_, server_;
};

}  // namespace velmor::studio::core::test
