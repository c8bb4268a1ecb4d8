// Die Rahmung gegen einen echten Language Server: clangd bekommt initialize, shutdown und exit,
// und was es auf der Standardausgabe schickt, wird mitgeschnitten und in kleinen Stücken noch
// einmal gelesen. So fällt auf, wenn Leser oder Schreiber nur mit den eigenen Testdaten
// zusammenpassen, aber nicht mit dem, was ein Server wirklich schreibt.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Prozess.h"
#include "base/Speicherstrom.h"
#include "base/TempOrdner.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"

namespace velmor::protocols {

void PrintTo(const Leseergebnis& e, std::ostream* os) {
  if (e.Art == LeseArt::Ende)
    *os << "Ende";
  else if (e.Art == LeseArt::Rahmenfehler)
    *os << "Rahmenfehler " << *e.Fehler;
  else
    *os << "Nachricht "
        << std::string_view(reinterpret_cast<const char*>(e.Inhalt->data()),
                            std::min<std::size_t>(e.Inhalt->size(), 200));
}

namespace {

using namespace std::chrono_literals;

// Großzügig: clangd startet in Millisekunden, aber auf einem voll belasteten Rechner mit
// Sanitizern darf es dauern. Die Fristen sollen nur ein Hängen verhindern, nichts messen.
constexpr auto kGesamtfrist = 60s;
constexpr auto kEndefrist = 20s;

// Reicht Lies an den Strom des Kindes durch und behält jedes gelesene Byte.
class MitschnittStrom : public base::IBytestrom {
 public:
  explicit MitschnittStrom(std::shared_ptr<base::Datenstrom> innen) : innen_(std::move(innen)) {}
  std::size_t Lies(std::span<std::byte> ziel) override {
    const std::size_t n = innen_->Lies(ziel);
    mitschnitt_.append(reinterpret_cast<const char*>(ziel.data()), n);
    return n;
  }
  void Schreibe(std::span<const std::byte> daten) override { innen_->Schreibe(daten); }
  void Leere() override { innen_->Leere(); }
  void Schliesse() override { innen_->Schliesse(); }
  const std::string& Mitschnitt() const { return mitschnitt_; }

 private:
  std::shared_ptr<base::Datenstrom> innen_;
  std::string mitschnitt_;
};

// Tötet zur Frist die Gruppe des Kindes und schließt dessen Ausgabe, damit ein blockiertes Lies
// mit Ende zurückkehrt, statt den Testlauf festzuhalten.
class Wachhund {
 public:
  Wachhund(base::Prozess& kind, std::chrono::steady_clock::duration frist)
      : thread_([this, &kind, bis = std::chrono::steady_clock::now() + frist] {
          std::unique_lock halter(sperre_);
          if (!fertig_bedingung_.wait_until(halter, bis, [this] { return fertig_; })) {
            abgelaufen_ = true;
            kind.ToeteGruppe();
            kind.Ausgabe()->Schliesse();
          }
        }) {}
  ~Wachhund() {
    {
      std::lock_guard halter(sperre_);
      fertig_ = true;
    }
    fertig_bedingung_.notify_all();
    thread_.join();
  }
  bool Abgelaufen() {
    std::lock_guard halter(sperre_);
    return abgelaufen_;
  }

 private:
  std::mutex sperre_;
  std::condition_variable fertig_bedingung_;
  bool fertig_ = false;
  bool abgelaufen_ = false;
  std::thread thread_;  // zuletzt, damit er erst startet, wenn alles andere steht
};

std::string AlsText(const std::vector<std::byte>& b) {
  return std::string(reinterpret_cast<const char*>(b.data()), b.size());
}

void Sende(NachrichtenSchreiber& schreiber, std::string_view json) {
  schreiber.Schreibe(std::as_bytes(std::span(json.data(), json.size())));
}

// Liest, bis die Antwort mit der id kommt; Benachrichtigungen und Anfragen des Servers dazwischen
// werden übergangen. Alles Gelesene landet in alle.
std::optional<base::JsonWert> LiesAntwort(NachrichtenLeser& leser, std::int64_t id,
                                          std::vector<Leseergebnis>& alle) {
  const base::JsonLeser json;
  for (;;) {
    Leseergebnis e = leser.Lies();
    alle.push_back(e);
    if (e.Art == LeseArt::Ende) {
      ADD_FAILURE() << "clangd hat den Strom beendet, bevor die Antwort " << id << " kam";
      return std::nullopt;
    }
    if (e.Art == LeseArt::Rahmenfehler) {
      ADD_FAILURE() << "Rahmenfehler von clangd: " << *e.Fehler;
      return std::nullopt;
    }
    base::JsonWert wert = json.Lies(AlsText(*e.Inhalt));
    if (!wert.IstObjekt())
      continue;
    const base::JsonWert* antwort_id = wert.Finde("id");
    if (wert.Finde("method") == nullptr && antwort_id && antwort_id->AlsInt64() == id)
      return wert;
  }
}

std::vector<Leseergebnis> LiesAlleAusSpeicher(std::string_view daten, std::size_t stueck) {
  base::Speicherstrom strom(daten, stueck);
  NachrichtenLeser leser(strom);
  std::vector<Leseergebnis> alle;
  do
    alle.push_back(leser.Lies());
  while (alle.back().Art != LeseArt::Ende);
  return alle;
}

TEST(NachrichtenClangd, InitializeUndShutdownMitEchtemServer) {
  base::TempOrdner ordner("velmor-clangd");
  ASSERT_FALSE(ordner.Pfad().empty());
  base::ProzessStart start{
      .Programm = "clangd",
      .Argumente = {"--log=error", "--background-index=false"},
      // Keine Benutzerkonfiguration, kein Index im Arbeitsordner des Testlaufs.
      .Umgebung = {{"XDG_CONFIG_HOME", ordner.Pfad().string()}, {"XDG_CACHE_HOME", ordner.Pfad().string()}},
      .Arbeitsordner = ordner.Pfad().string(),
      .Fehlerausgabe = base::Umleitung::Verwerfen,
  };
  std::unique_ptr<base::Prozess> clangd;
  try {
    clangd = base::Prozess::Starte(start);
  } catch (const base::EaFehler& f) {
    GTEST_SKIP() << "clangd ist nicht installiert (Debian-Paket clangd): " << f.what();
  }

  MitschnittStrom ausgabe(clangd->Ausgabe());
  NachrichtenLeser leser(ausgabe);
  NachrichtenSchreiber schreiber(*clangd->Eingabe());
  std::vector<Leseergebnis> live;
  {
    Wachhund wachhund(*clangd, kGesamtfrist);

    Sende(schreiber, R"({"jsonrpc":"2.0","id":1,"method":"initialize",)"
                     R"("params":{"processId":null,"rootUri":null,"capabilities":{}}})");
    ASSERT_FALSE(schreiber.Getrennt());
    const auto init = LiesAntwort(leser, 1, live);
    ASSERT_TRUE(init) << (wachhund.Abgelaufen() ? "Frist abgelaufen" : "");
    const base::JsonWert* ergebnis = init->Finde("result");
    ASSERT_NE(ergebnis, nullptr) << AlsText(*live.back().Inhalt);
    ASSERT_TRUE(ergebnis->IstObjekt());
    const base::JsonWert* faehigkeiten = ergebnis->Finde("capabilities");
    ASSERT_NE(faehigkeiten, nullptr);
    EXPECT_TRUE(faehigkeiten->IstObjekt());
    EXPECT_EQ(init->Finde("error"), nullptr);

    Sende(schreiber, R"({"jsonrpc":"2.0","id":2,"method":"shutdown"})");
    const auto aus = LiesAntwort(leser, 2, live);
    ASSERT_TRUE(aus);
    ASSERT_NE(aus->Finde("result"), nullptr);
    EXPECT_TRUE(aus->Finde("result")->IstNull());

    Sende(schreiber, R"({"jsonrpc":"2.0","method":"exit"})");
    EXPECT_FALSE(schreiber.Getrennt());
    clangd->Eingabe()->Schliesse();

    // Nach exit schließt clangd seine Ausgabe: der Leser muss dann Ende melden, auch wenn vorher
    // noch Benachrichtigungen kommen.
    for (;;) {
      live.push_back(leser.Lies());
      ASSERT_NE(live.back().Art, LeseArt::Rahmenfehler) << *live.back().Fehler;
      if (live.back().Art == LeseArt::Ende)
        break;
    }
    EXPECT_FALSE(wachhund.Abgelaufen());
  }

  const auto ende = clangd->Warte(std::chrono::steady_clock::now() + kEndefrist);
  ASSERT_TRUE(ende) << "clangd endet nach exit nicht";
  EXPECT_EQ(ende->Signal, 0);
  EXPECT_EQ(ende->Code, 0) << "nach shutdown und exit endet ein Server mit 0";

  // Derselbe Mitschnitt, in winzigen und krummen Stücken gelesen, gibt dieselben Nachrichten.
  const std::string& mitschnitt = ausgabe.Mitschnitt();
  ASSERT_GE(live.size(), 3u);
  for (const std::size_t stueck : {std::size_t{1}, std::size_t{7}}) {
    SCOPED_TRACE("Stücke von " + std::to_string(stueck) + " Bytes");
    EXPECT_EQ(LiesAlleAusSpeicher(mitschnitt, stueck), live);
  }
}

}  // namespace
}  // namespace velmor::protocols
