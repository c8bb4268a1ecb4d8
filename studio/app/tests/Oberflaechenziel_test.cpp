// Meldung, Frage und Ordnerwahl, um die Erweiterungen und Kerndienste die IDE bitten: aus einem
// fremden Thread über die Oberfläche angefragt, öffnen sie die Dialoge über dem gezeigten
// Hauptfenster und enden mit der Antwort, die der Test wie ein Benutzer gibt. Ohne gezeigtes
// Fenster steht die Meldung in „Allgemein“, und jede Frage ergibt nichts.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/Oberflaeche.h"
#include "studio/app/tests/Studiolauf.h"
#include "studio/core/Arbeitsbereich.h"
#include "studio/core/BefehlsRegister.h"
#include "ui/controls/text/TextBox.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/Dienste.h"

namespace velmor::studio::app::test {
namespace {

using Antwort = base::Aufgabe<std::optional<std::string>>;

struct Festordner final : ui::Ordner {
  std::string pfad;
  explicit Festordner(std::string p) : pfad(std::move(p)) {}
  const std::string& Pfad() const noexcept override { return pfad; }
  std::string Name() const override { return pfad; }
};

// Ruft die Oberfläche aus einem eigenen Thread, wie es der Leser des Erweiterungs-Hosts tut.
template <class F>
Antwort VonFremdemThread(F anfrage) {
  Antwort a;
  std::thread([&] { a = anfrage(); }).join();
  return a;
}

// Wartet auf den offenen Dialog und gibt seinen Titel.
std::string Dialogtitel(Studiolauf& lauf) {
  EXPECT_TRUE(lauf.BisFertig([&] { return lauf.OffenerDialog() != nullptr; }));
  const auto d = lauf.OffenerDialog();
  return d ? d->Title() : std::string();
}

std::optional<std::string> Ergebnis(Studiolauf& lauf, const Antwort& a) {
  EXPECT_TRUE(lauf.BisFertig([&] { return a.IstFertig(); }));
  return a.IstFertig() ? a.Ergebnis() : std::nullopt;
}

TEST(Oberflaechenziel, DialogeUeberDemHauptfenster) {
  Studiolauf lauf;
  auto& f = lauf.Fenster();
  const auto oberflaeche = f.Oberflaeche();

  struct Meldung {
    protocol::MeldungsArt Art;
    std::vector<std::string> Knoepfe;
    std::string Knopf, Titel;
    std::optional<std::string> Ergebnis;
  } meldungen[] = {
      {protocol::MeldungsArt::Warnung, {"Ja", "Nein"}, "Nein", "Velmor.Studio – Warnung", "Nein"},
      {protocol::MeldungsArt::Fehler, {}, "OK", "Velmor.Studio – Fehler", std::nullopt},
      {protocol::MeldungsArt::Info, {"Später"}, "Später", "Velmor.Studio", "Später"},
  };
  for (const auto& m : meldungen) {
    SCOPED_TRACE(m.Titel);
    const auto a =
        VonFremdemThread([&] { return oberflaeche->ZeigeMeldungAsync(m.Art, "Weiter?", m.Knoepfe); });
    EXPECT_EQ(Dialogtitel(lauf), m.Titel);
    EXPECT_EQ(lauf.Meldungstext(), "Weiter?");
    EXPECT_FALSE(a.IstFertig());
    EXPECT_TRUE(lauf.Antworte(m.Knopf));
    EXPECT_EQ(Ergebnis(lauf, a), m.Ergebnis);
  }

  // Die Frage: der Text des Felds nach „OK“, nichts nach „Abbrechen“.
  for (const bool ok : {true, false}) {
    const auto a = VonFremdemThread([&] { return oberflaeche->FrageAsync("Wie heisst es?", "alt"); });
    EXPECT_EQ(Dialogtitel(lauf), "Velmor.Studio");
    EXPECT_EQ(lauf.Meldungstext(), "Wie heisst es?");
    auto* feld = Studiolauf::Finde<ui::TextBox>(lauf.OffenerDialog()->Content().get(),
                                                [](const ui::TextBox&) { return true; });
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->Text(), "alt");
    feld->SetText("neu");
    EXPECT_TRUE(lauf.Antworte(ok ? "OK" : "Abbrechen"));
    EXPECT_EQ(Ergebnis(lauf, a), ok ? std::optional<std::string>("neu") : std::nullopt);
  }

  // Die Ordnerwahl fragt die Dateiauswahl des Host-Fensters mit dem Titel.
  auto hf = lauf.Hostfenster();
  EXPECT_EQ(Ergebnis(lauf, VonFremdemThread([&] { return oberflaeche->WaehleOrdnerAsync("Wohin?"); })),
            std::nullopt);
  base::TempOrdner arbeit("studio-ziel");
  hf->Ordnerantwort = [&](const ui::OrdnerOptionen&) {
    return std::vector<std::shared_ptr<ui::Ordner>>{std::make_shared<Festordner>(arbeit.Pfad().string())};
  };
  EXPECT_EQ(Ergebnis(lauf, VonFremdemThread([&] { return oberflaeche->WaehleOrdnerAsync("Wohin?"); })),
            arbeit.Pfad().string());
  ASSERT_EQ(hf->Dateianfragen.size(), 2u);
  EXPECT_EQ(std::get<ui::OrdnerOptionen>(hf->Dateianfragen[1]).Titel, "Wohin?");

  // „Ordner öffnen“ ohne Argument nimmt die Wahl; ein Ordner, den es nicht gibt, gibt eine Meldung,
  // und der Befehl endet erst mit ihr.
  auto oeffnen = f.Befehle().AusfuehrenAsync("studio.ordnerOeffnen", {});
  ASSERT_TRUE(lauf.BisFertig([&] { return oeffnen.IstFertig(); }));
  oeffnen.Ergebnis();
  EXPECT_EQ(f.Arbeitsbereich().Ordner(), arbeit.Pfad().string());
  const auto fehlt = (arbeit.Pfad() / "fehlt").string();
  hf->Ordnerantwort = [&](const ui::OrdnerOptionen&) {
    return std::vector<std::shared_ptr<ui::Ordner>>{std::make_shared<Festordner>(fehlt)};
  };
  oeffnen = f.Befehle().AusfuehrenAsync("studio.ordnerOeffnen", {});
  EXPECT_EQ(Dialogtitel(lauf), "Velmor.Studio – Fehler");
  EXPECT_EQ(lauf.Meldungstext(), "Den Ordner gibt es nicht: " + fehlt);
  EXPECT_FALSE(oeffnen.IstFertig());
  EXPECT_TRUE(lauf.Antworte("OK"));
  ASSERT_TRUE(lauf.BisFertig([&] { return oeffnen.IstFertig(); }));
  oeffnen.Ergebnis();
  EXPECT_EQ(f.Arbeitsbereich().Ordner(), arbeit.Pfad().string());
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "");
}

TEST(Oberflaechenziel, OhneGezeigtesFenster) {
  Studiolauf lauf(Studiolauf::Vorbereitung().Ungezeigt());
  const auto oberflaeche = lauf.Fenster().Oberflaeche();
  EXPECT_EQ(Ergebnis(lauf, VonFremdemThread([&] {
                       return oberflaeche->ZeigeMeldungAsync(protocol::MeldungsArt::Warnung, "Weiter?",
                                                             {"Ja"});
                     })),
            std::nullopt);
  EXPECT_EQ(Ergebnis(lauf, VonFremdemThread([&] { return oberflaeche->FrageAsync("Name?", "alt"); })),
            std::nullopt);
  EXPECT_EQ(Ergebnis(lauf, VonFremdemThread([&] { return oberflaeche->WaehleOrdnerAsync("Wohin?"); })),
            std::nullopt);
  EXPECT_EQ(lauf.Ausgabe().Text("Allgemein"), "Warnung: Weiter?\n");
  EXPECT_EQ(lauf.OffenerDialog(), nullptr);
}

}  // namespace
}  // namespace velmor::studio::app::test
