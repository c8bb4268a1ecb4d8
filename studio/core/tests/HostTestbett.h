#pragma once

// Das Testbett der HostAnschluss-Tests: Testoberfläche auf einem Test-UI-Thread, ein
// Befehlsregister, eine Testuhr und ein Anschluss an den Ersatz-Host (ErsatzHost.cpp), dem die
// Umgebung sagt, was er tun soll. Die Umgebung gilt für jeden Start, also auch für Neustarts.

#include <gtest/gtest.h>
#include <signal.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Uhr.h"
#include "base/tests/Orte.h"
#include "protocols/JsonRpcFehler.h"
#include "studio/core/BefehlsRegister.h"
#include "studio/core/HostAnschluss.h"
#include "studio/core/tests/TestOberflaeche.h"
#include "studio/core/tests/Warten.h"

namespace velmor::studio::core::test {

struct HostAngaben {
  std::string Modus{};
  std::string Scheitert{};  // "id@n"
  std::string Antworten{};  // JSON-Objekt Methode → Ergebnis
};

inline void SetzeUmgebung(const char* name, const std::string& wert) {
  if (wert.empty())
    ::unsetenv(name);
  else
    ::setenv(name, wert.c_str(), 1);
}

class HostTestbett {
 public:
  explicit HostTestbett(const HostAngaben& angaben = {},
                        std::string hostPfad = base::test::Gebaut(VELMOR_ERSATZHOST))
      : starts_((ordner_.Pfad() / "starts").string()) {
    SetzeUmgebung("VELMOR_ERSATZHOST_MODUS", angaben.Modus);
    SetzeUmgebung("VELMOR_ERSATZHOST_SCHEITERT", angaben.Scheitert);
    SetzeUmgebung("VELMOR_ERSATZHOST_ANTWORTEN", angaben.Antworten);
    SetzeUmgebung("VELMOR_ERSATZHOST_STARTS", starts_);
    anschluss = std::make_shared<HostAnschluss>(std::move(hostPfad), &oberflaeche, &befehle, &uhr);
    angehaltenAbo_ = anschluss->HostAngehalten().Abonniere([this] { ++angehalten_; });
  }
  ~HostTestbett() {
    if (anschluss)
      anschluss->DisposeAsync().Warte();
    // Ein Neustart, der gerade endet, hält den Anschluss noch einen Augenblick.
    WarteBis([&] { return anschluss.use_count() <= 1; }, 5s);
    anschluss.reset();
  }

  static std::vector<protocol::Manifest> Manifeste(std::initializer_list<const char*> ids) {
    std::vector<protocol::Manifest> liste;
    for (const char* id : ids) {
      protocol::Manifest m;
      m.Id = id;
      m.Ordner = std::string("/erweiterungen/") + id;
      m.Einstieg = std::string(id) + ".so";
      liste.push_back(std::move(m));
    }
    return liste;
  }

  void Starte(std::initializer_list<const char*> ids = {"a"},
              std::optional<std::string> ordner = "/projekt") {
    anschluss->StarteAsync(Manifeste(ids), std::move(ordner)).Ergebnis();
  }

  // Was in einen Kanal geschrieben wurde, in der Folge der Aufrufe.
  std::vector<std::string> Kanal(std::string_view kanal) const {
    std::vector<std::string> texte;
    for (const Aufruf& a : oberflaeche.Aufrufe())
      if (a.Operation == "Schreibe" && a.Argumente.size() == 2 && a.Argumente[0] == kanal)
        texte.push_back(a.Argumente[1]);
    return texte;
  }
  bool KanalHat(std::string_view kanal, std::string_view text) const {
    for (const std::string& t : Kanal(kanal))
      if (t.find(text) != std::string::npos)
        return true;
    return false;
  }
  bool WarteAufKanal(std::string_view kanal, std::string_view text) const {
    return WarteBis([&] { return KanalHat(kanal, text); });
  }
  // Die Prozesskennungen aller gestarteten Ersatz-Hosts, wie sie sich gemeldet haben.
  std::vector<int> Pids() const {
    std::vector<int> pids;
    for (const std::string& t : Kanal(HostAnschluss::kKanal))
      if (t.starts_with("ersatz-pid "))
        pids.push_back(std::atoi(t.c_str() + 11));
    return pids;
  }
  // Lässt den Host abstürzen und wartet, bis der Anschluss es verarbeitet hat (neu gestartet oder
  // angehalten).
  void Absturz(const char* befehl = "absturz") {
    const std::int32_t vorher = anschluss->Neustarts();
    const std::size_t angehalten = angehalten_;
    auto lauf = anschluss->FuehreAusAsync(befehl, {});
    lauf.Warte();
    ASSERT_TRUE(WarteBis([&] { return anschluss->Neustarts() > vorher || angehalten_ > angehalten; }));
  }

  base::TempOrdner ordner_{"velmor-host"};
  const std::string starts_;
  TestUiThread ui;
  TestOberflaeche oberflaeche{ui};
  BefehlsRegister befehle;
  base::Testuhr uhr;
  std::shared_ptr<HostAnschluss> anschluss;
  std::atomic<std::size_t> angehalten_{0};
  base::Abonnement angehaltenAbo_;
};

// Der Fehler einer fertigen, gescheiterten Aufgabe als JsonRpcFehler (Code und Text).
template <class T>
std::pair<std::int32_t, std::string> RpcFehlerVon(const base::Aufgabe<T>& aufgabe) {
  aufgabe.Warte();
  if (!aufgabe.Fehler())
    return {0, "kein Fehler"};
  try {
    std::rethrow_exception(aufgabe.Fehler());
  } catch (const protocols::JsonRpcFehler& f) {
    return {f.Code(), f.what()};
  } catch (const std::exception& e) {
    return {0, e.what()};
  }
  return {0, ""};
}

}  // namespace velmor::studio::core::test
