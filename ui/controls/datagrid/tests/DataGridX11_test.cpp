// Das Gitter in einem echten Fenster des Linux-Hosts auf einem eigenen Xvfb unter openbox: xdotool
// klickt eine Zeile an (sie wird aktuell und gewählt) und doppelklickt eine andere (ein
// Doppelklick erreicht das Gitter genau einmal). Dazu die Ablage über ein X11-Fenster gegen xclip:
// xclip liest, was Strg+C schrieb, und reicht für Strg+V tabulatorgetrennten Text aus der
// dpkg-Statusdatei herein.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "ui/controls/datagrid/tests/Kopfproben.h"

#include "ui/controls/datagrid/tests/Zeilenbereichproben.h"
#include "ui/controls/windows/Window.h"
#include "ui/hosts/FensterVerbindung.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/hosts/linux/host/tests/X11Schreibtisch.h"
#include "ui/hosts/linux/x11/X11Fenster.h"
#include "ui/hosts/linux/x11/X11Verbindung.h"
#include "ui/hosts/linux/x11/tests/RoehrenKind.h"
#include "ui/hosts/linux/x11/tests/Xvfb.h"

namespace velmor::ui::test {
namespace {

// Counts the calls the grid makes to start editing by double click. The override doesn't call the
// base class, so a double click raises the counter and starts nothing through this hook.
class Klickgitter : public DataGrid {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Klickgitter", &DataGrid::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  std::int32_t Doppelklicks = 0;

 protected:
  void BeginneDurchDoppelklick() override { ++Doppelklicks; }
};

TEST(DataGridX11, KlickUndDoppelklickUeberXdotool) {
  X11Schreibtisch schreibtisch({"xdotool"});
  // Without a ready desktop the test is skipped, not failed, and the message names what is
  // missing.
  if (!schreibtisch.Bereit())
    GTEST_SKIP() << schreibtisch.Fehlt();

  LinuxHost host({}, schreibtisch.Umgebung());
  Ablauf ablauf;
  Ref<Window> fenster;
  Ref<Klickgitter> gitter;
  std::shared_ptr<Zahlquelle> quelle;
  std::string id;
  const auto xdotool = [](const std::string& was) { Lauf("xdotool " + was); };
  // Die Mitte der Zelle (zeile, spalte) im Fenster, in Pixeln.
  const auto zelle = [&](std::int32_t zeile, std::int32_t spalte) {
    // The formula relies on the 100 pixel columns, the row height of 20 and the hidden headers set
    // below. Cell (2, 1) gives 1 * 100 + 50 = 150 and 2 * 20 + 10 = 50 in the row area, which
    // LokalZuWurzel then carries into the window. Change a size there and this must change too.
    const auto p = gitter->Zeilenbereich()->LokalZuWurzel().Transform(spalte * 100 + 50, zeile * 20 + 10);
    return std::to_string(static_cast<int>(p.X)) + " " + std::to_string(static_cast<int>(p.Y));
  };

  host.Starte([&] {
    fenster = Neu<Window>();
    fenster->SetTitle("Velmor Gitter");
    fenster->SetWidth(360);
    fenster->SetHeight(260);
    gitter = Neu<Klickgitter>();
    gitter->SetRowHeight(20);
    gitter->SetHeadersVisibility(DataGridHeadersVisibility::None);
    for (int i = 0; i < 3; ++i)
      gitter->Columns().Add(Testspalte_(GridLength{100, GridUnitType::Pixel}));
    quelle = std::make_shared<Zahlquelle>(50, 64, nullptr, false);
    gitter->SetDatenquelle(quelle);
    fenster->SetContent(gitter);
    fenster->Show(&host);
    // The window has a connection to ask for its id only once it is shown. The steps capture id by
    // reference and so read the value set here.
    id = std::to_string(std::dynamic_pointer_cast<X11Fenster>(fenster->Verbindung()->Fenster())->FensterId());
    // Each step has a name, an action and a condition that tells when it is reached. The name is
    // what the failure message below prints if the run gets stuck.
    ablauf.Schritte = {
        {"Fenster oben links", [&] { xdotool("windowmove " + id + " 20 20"); }, [] { return true; }},
        {"aktiv", [&] { xdotool("windowactivate --sync " + id); }, [&] { return fenster->IsActive(); }},
        {"Klick auf Zeile 2", [&] { xdotool("mousemove --window " + id + " " + zelle(2, 1) + " click 1"); },
         [&] {
           // The column is compared as an object, so the click must have hit the second column and
           // not merely the right row.
           return gitter->Auswahl().Aktuell() == 2 && gitter->Auswahl().IstAusgewaehlt(2) &&
                  gitter->AktuelleSpalte() == gitter->Columns()[1].get();
         }},
        {"Doppelklick auf Zeile 4",
         [&] { xdotool("mousemove --window " + id + " " + zelle(4, 0) + " click --repeat 2 --delay 80 1"); },
         [&] { return gitter->Doppelklicks == 1 && gitter->Auswahl().Aktuell() == 4; }},
    };
    // Closes the window only if it is still open.
    ablauf.Ende = [&] {
      if (fenster && !fenster->IstGeschlossen())
        fenster->Close();
    };
    // Comes last, because the steps and the end must be in place before the run begins.
    ablauf.Weiter();
  });
  EXPECT_FALSE(ablauf.Haengt.has_value()) << "hängt bei: " << ablauf.Haengt.value_or("");
  EXPECT_EQ(gitter->Doppelklicks, 1);
  // One selected row, although two were clicked: the plain double click on row 4 replaced the
  // selection of row 2.
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), 1);
  // Grid and window are let go before the host is disposed of.
  gitter.reset();
  fenster.reset();
  host.Dispose();
}

// Name und Installed-Size der ersten Pakete der dpkg-Statusdatei.
std::vector<std::pair<std::string, std::int32_t>> PaketeAusDpkg(std::size_t hoechstens) {
  std::vector<std::pair<std::string, std::int32_t>> pakete;
  std::ifstream status("/var/lib/dpkg/status");
  std::string zeile, name;
  // The limit is tested first, so no line is read once the list is full. If the file can't be
  // opened, getline fails at once and the list stays empty.
  while (pakete.size() < hoechstens && std::getline(status, zeile)) {
    // A name is kept until the next "Package: " line replaces it, so a package without a size
    // yields no entry. The offsets 9 and 16 are the lengths of the two prefixes.
    if (zeile.starts_with("Package: "))
      name = zeile.substr(9);
    else if (zeile.starts_with("Installed-Size: ") && !name.empty())
      pakete.emplace_back(name, std::atoi(zeile.c_str() + 16));
  }
  return pakete;
}

TEST(DataGridX11, KopierenUndEinfuegenGegenXclip) {
  Xvfb server;
  if (!server.Laeuft())
    GTEST_SKIP() << "Xvfb fehlt";
  const auto pakete = PaketeAusDpkg(300);
  if (pakete.size() < 10)
    GTEST_SKIP() << "keine dpkg-Statusdatei";
  // Must come before Verbinde, which gets no display name as an argument. xclip finds its server
  // through the same variable.
  setenv("DISPLAY", server.Name().c_str(), 1);
  auto verbindung = X11Verbindung::Verbinde();
  ASSERT_NE(verbindung, nullptr);
  FensterOptionen o{std::nullopt, 400, 300, true};
  auto x11 = std::dynamic_pointer_cast<X11Fenster>(verbindung->ErzeugeFenster(&o));
  ASSERT_NE(x11, nullptr);

  auto dispatcher = Dispatcher::Aktuell() ? Dispatcher::Aktuell() : Dispatcher::Erzeuge();
  Textanzeige::TrageEin();
  auto liste = std::make_shared<ObservableCollection>();
  liste->Add(P("erstes", 1));
  // The tab inside the name would look like a cell border in tab-separated text. The check after
  // Ctrl+C therefore expects a space in its place.
  liste->Add(P("zweites\tmit Tab", 22));
  auto gitter = Neu<DataGrid>();
  gitter->SetSelectionMode(SelectionMode::Extended);
  gitter->Columns().Add(Textspalte("Name", NameBindung()));
  gitter->Columns().Add(Textspalte("Grösse", GroesseBindung()));
  gitter->SetItemsSource(liste);
  gitter->SetValue(DataGrid::CanUserAddRowsProperty, true);
  // Pasting needs more rows than the two in the list. The grid gets them from this factory, and
  // the pasted text then fills their empty name and zero size.
  gitter->NewItemFactory = [] { return P("", 0); };
  Testfenster f(gitter, 300, 200);
  // From here on copy and paste in the test window go through the real X11 selection.
  f.Eingabe().Zwischenablage = x11;
  LayoutManager::Aktualisiere(gitter.get(), 300, 200);
  gitter->SelectAll();
  gitter->Focus();
  const auto taste = [&](Key k) {
    f.Sende(EingabeEreignis::Taste(true, k, ModifierKeys::Control, false, 1));
    f.Sende(EingabeEreignis::Taste(false, k, ModifierKeys::Control, false, 2));
  };
  taste(Key::C);
  {
    RoehrenKind leser({"xclip", "-o", "-selection", "clipboard"});
    ASSERT_GT(leser.Pid, 0) << "xclip fehlt (tools/pakete/x11.txt)";
    leser.SchliesseEingabe();
    // This process owns the selection and must answer xclip's request while it waits for the text,
    // hence the connection as an argument. Rows are joined with CR LF, with none after the last,
    // and no header row is written.
    EXPECT_EQ(leser.LiesAlles(*verbindung), "erstes\t1\r\nzweites mit Tab\t22");
  }

  std::string tsv;
  for (const auto& [name, groesse] : pakete)
    tsv += name + "\t" + std::to_string(groesse) + "\n";
  // Kept in a variable up to the end of the test: under X11 the text stays with the program that
  // offers it, so xclip must still be alive at Ctrl+V.
  const auto schreiber = XclipBietet(*verbindung, tsv);
  ASSERT_NE(schreiber, nullptr) << "xclip bietet die Auswahl nicht an";
  // Puts the current cell at the top left, where pasting begins, after SelectAll had selected
  // everything.
  gitter->KlickeZelle(0, 0, false, ModifierKeys::None, false);
  taste(Key::V);
  // The two old rows are overwritten and the rest created: 300 packages mean 298 new rows. The
  // newline at the end of the text adds no empty row. ASSERT is used because the loop below reads
  // by index.
  ASSERT_EQ(liste->Count(), static_cast<std::int32_t>(pakete.size()));
  for (std::size_t i = 0; i < pakete.size(); ++i) {
    EXPECT_EQ(Als(liste->Item(static_cast<std::int32_t>(i))).Name, pakete[i].first);
    EXPECT_EQ(Als(liste->Item(static_cast<std::int32_t>(i))).Groesse, pakete[i].second);
  }
  EXPECT_EQ(gitter->Auswahl().AnzahlGewaehlt(), static_cast<std::int32_t>(pakete.size()));
  gitter.reset();
  x11->Dispose();
}

}  // namespace
}  // namespace velmor::ui::test
