// Das Formular einer Erweiterung als Markup-Ansicht im gebauten Programm auf Xvfb unter openbox:
// dieselbe Ansicht, die der eingebettete Lauf zeigt, Pixel für Pixel, dann mit xdotool in ihr
// Textfeld getippt. Was die IDE daraufhin als „ansicht/eingabe“ sendet, liest der Test in der
// Mitschrift des Ersatz-Hosts, also dort, wo die Erweiterung es bekäme.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "base/JsonSchreiber.h"
#include "base/tests/Umgebung.h"
#include "studio/app/Hauptfenster.h"
#include "studio/app/VxamlAnsicht.h"
#include "studio/app/tests/Gesamtlauf.h"
#include "ui/controls/docking/DockContent.h"
#include "ui/controls/docking/DockTabGroup.h"
#include "ui/controls/docking/DockTabHeader.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/FrameworkElement.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"

namespace velmor::studio::app::test {
namespace {

using namespace std::chrono_literals;
using gesamt::Bis;
using gesamt::RgbBild;
namespace fs = std::filesystem;

constexpr const char* kFormular =
    R"(<StackPanel Margin="8"><TextBlock Name="titel" Text="{Binding titel}"/>)"
    R"(<TextBox Name="name" Text="{Binding name}"/><CheckBox Name="an" IsChecked="{Binding an}" Content="An"/>)"
    R"(<Button Name="los" Click="beiLos" Content="Los"/><ListBox Name="liste" ItemsSource="{Binding eintraege}"/>)"
    R"(</StackPanel>)";

// Die Eingabe, die nach Strg+A und dem Tippen von „Grace“ zuletzt beim Host ankommt.
constexpr const char* kEingabe = R"(ansicht/eingabe {"instanz":"formular","pfad":"name","wert":"Grace"})";

struct Stelle {
  int X = 0, Y = 0;
};

Stelle Mitte(const ui::UIElement& e) {
  const auto r =
      ui::Visual::Transformiere(e.LokalZuWurzel(), graphics::Rect{0, 0, e.Lage().Width, e.Lage().Height});
  return {int(r.X + r.Width / 2), int(r.Y + r.Height / 2)};
}

RgbBild Bild(Studiolauf& lauf) {
  lauf.Takt();
  const auto* flaeche = lauf.Hostfenster()->LetzteFlaeche();
  return flaeche ? RgbBild::Aus(*flaeche) : RgbBild{};
}

// Der Rahmen der Gesamtläufe mit nur einer Erweiterung, die das Formular rechts beiträgt; die
// C-Erweiterung (und mit ihr clangd) fehlt. Der Ersatz-Host antwortet das Formular und schreibt
// jede Meldung der IDE in die Mitschrift.
struct Formularrahmen {
  Gesamtlauf rahmen;
  fs::path mitschrift = rahmen.Wurzel() / "mitschrift.txt";
  base::test::Umgebung antworten{
      "VELMOR_ERSATZHOST_ANTWORTEN",
      R"({"ansicht/inhalt:formular":{"vxaml":)" + base::KodiereText(kFormular) +
          R"(,"daten":{"titel":"Erster","name":"Ada","an":false,"eintraege":["eins"]}}})"};
  base::test::Umgebung aktiviert{"VELMOR_ERSATZHOST_AKTIVIERT", "{}"};
  base::test::Umgebung mit{"VELMOR_ERSATZHOST_MITSCHRIFT", mitschrift.string()};

  Formularrahmen() {
    const fs::path erweiterungen = rahmen.Programmordner() / "erweiterungen";
    fs::remove_all(erweiterungen / "c");
    fs::create_directories(erweiterungen / "formular");
    std::ofstream(erweiterungen / "formular" / "erweiterung.json")
        << R"({"id":"velmor.formular","name":"Formular","version":"1.0.0",
      "einstieg":"Formular.dll","aktivierung":["beimStart"],
      "beitraege":{"ansichten":[{"id":"formular","titel":"Formular","ort":"rechts","art":"vxaml"}]}})";
  }
  std::string Mitschrift() const { return gesamt::LiesText(mitschrift); }
};

// Was der eingebettete Lauf sah und wo er klickte.
struct Formularbilder {
  RgbBild Bereit, Formular;
  std::optional<Stelle> Reiter;  // keiner, wenn das Formular schon vorn liegt
  Stelle Textfeld;
};

Formularbilder Eingebettet(const Formularrahmen& r) {
  Formularbilder b;
  Fehlerprotokoll fehler;
  Studiolauf lauf(r.rahmen.Eingebettet());
  auto& f = lauf.Fenster();
  EXPECT_TRUE(lauf.Gestartet());
  const auto ansicht = [&]() -> ui::Ref<VxamlAnsicht> {
    const auto it = f.VxamlAnsichten().find("formular");
    return it == f.VxamlAnsichten().end() ? nullptr : it->second;
  };
  if (!ansicht()) {
    ADD_FAILURE() << "keine Markup-Ansicht „formular“";
    return b;
  }
  EXPECT_TRUE(lauf.BisFertig([&] { return ansicht()->Ergebnis() && f.Hauptstatus() == "Bereit"; }))
      << f.Hauptstatus() << " | " << f.Ausgabe()->Text("Erweiterungen");
  EXPECT_EQ(f.Ausgabe()->Text("Erweiterungen"), "");
  b.Bereit = Bild(lauf);
  // Liegt das Formular in seiner Gruppe hinten, holt es ein Klick auf seinen Reiter nach vorn.
  const auto& fenster = f.VxamlFenster().at("formular");
  const auto gruppe = fenster->Gruppe();
  if (!gruppe) {
    ADD_FAILURE() << "das Formular liegt in keiner Gruppe";
    return b;
  }
  if (gruppe->SelectedContent() != fenster) {
    for (const auto& reiter : gruppe->Reiter())
      if (reiter->Inhalt() == fenster)
        b.Reiter = Mitte(*reiter);
    if (!b.Reiter) {
      ADD_FAILURE() << "das Formular hat keinen Reiter";
      return b;
    }
    lauf.Klick(b.Reiter->X, b.Reiter->Y);
    lauf.Takt();
    EXPECT_EQ(gruppe->SelectedContent(), fenster);
  }
  b.Formular = Bild(lauf);
  const auto wurzel = std::dynamic_pointer_cast<ui::FrameworkElement>(ansicht()->Content());
  const auto feld = wurzel ? std::dynamic_pointer_cast<ui::TextBox>(wurzel->FindName("name")) : nullptr;
  if (!feld) {
    ADD_FAILURE() << "kein Textfeld „name“";
    return b;
  }
  EXPECT_EQ(feld->Text(), "Ada");
  b.Textfeld = Mitte(*feld);
  // Dieselben Schritte wie gleich im Programm: Klick ins Feld, alles wählen, tippen.
  lauf.Klick(b.Textfeld.X, b.Textfeld.Y);
  lauf.Taste(ui::Key::A, ui::ModifierKeys::Control);
  lauf.Tippe("Grace");
  EXPECT_EQ(feld->Text(), "Grace");
  EXPECT_TRUE(lauf.BisFertig([&] { return r.Mitschrift().find(kEingabe) != std::string::npos; }))
      << r.Mitschrift();
  EXPECT_EQ(fehler.Texte, std::vector<std::string>{});
  return b;
}

TEST(VxamlGesamtlauf, FormularAufX11NimmtGetippteEingabe) {
  ui::test::X11Schreibtisch schreibtisch({"xdotool", "import"}, "1600x1000x24");
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();
  Formularrahmen r;
  const Formularbilder soll = Eingebettet(r);
  ASSERT_GT(soll.Formular.Breite, 0);
  ASSERT_FALSE(HasFailure());
  fs::remove(r.mitschrift);

  const std::string anzeige = "DISPLAY=" + schreibtisch.Name() + " ";
  const auto xdotool = [&](const std::string& befehl) { ui::test::Lauf(anzeige + "xdotool " + befehl); };
  auto programm = r.rahmen.Starte(schreibtisch.Name());
  const std::string fenster = gesamt::SucheFenster(anzeige, "^cprojekt .* Velmor\\.Studio$", 60s);
  ASSERT_FALSE(fenster.empty()) << ui::test::Lauf(anzeige + "wmctrl -l");
  const auto zeigt = [&](const RgbBild& bild) { return gesamt::ZeigtBis(anzeige, fenster, bild); };
  const auto bei = [&](const Stelle& s) {
    return "mousemove --window " + fenster + " " + std::to_string(s.X) + " " + std::to_string(s.Y);
  };
  EXPECT_TRUE(zeigt(soll.Bereit)) << "nach dem Start";
  if (soll.Reiter)
    xdotool(bei(*soll.Reiter) + " click 1");
  EXPECT_TRUE(zeigt(soll.Formular)) << "das Formular vorn";
  xdotool(bei(soll.Textfeld) + " click 1");
  xdotool("key ctrl+a");
  xdotool("type --delay 20 'Grace'");
  EXPECT_TRUE(Bis([&] { return r.Mitschrift().find(kEingabe) != std::string::npos; }, 30s)) << r.Mitschrift();
  ui::test::Lauf(anzeige + "wmctrl -c 'cprojekt – Velmor.Studio'");
  gesamt::EndetMitNull(*programm);
}

}  // namespace
}  // namespace velmor::studio::app::test
