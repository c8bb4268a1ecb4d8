// Ein ganzer Strom vom Bus in die Verbindung, in Stücken, wie ein Socket sie liefern könnte: die
// Anmeldung, dann Nachrichten, darunter Aufrufe an den Tray mit beliebigen Körpern. Nichts darf
// die Verbindung verlassen; sie bleibt offen oder schliesst sich mit einer Meldung.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"
#include "ui/hosts/linux/taskleiste/SniTaskleiste.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor::ui;
using namespace velmor::ui::dbus;

namespace {

// Plays the bus side from a fixed byte sequence: reads hand out rest piece by piece, and writes
// are reported as fully accepted and then dropped, so partial sends are not exercised.
struct Strom final : IDBusStrom {
  Bytefolge rest;
  std::size_t stueck = 1;
  int Deskriptor() const override { return 3; }
  bool KannDeskriptoren() const override { return true; }
  std::int64_t Sende(Bytefolge b) override { return static_cast<std::int64_t>(b.size()); }
  std::int64_t SendeMitDeskriptoren(Bytefolge b, std::span<const std::int32_t>) override {
    return static_cast<std::int64_t>(b.size());
  }
  // Returns at most stueck bytes per call. With stueck 4, ten bytes left and a large enough
  // buffer, the calls give 4, 4, 2 and then -1.
  std::int64_t Empfange(std::span<std::uint8_t> puffer) override {
    if (rest.empty())
      return -1;
    const std::size_t n = std::min({rest.size(), puffer.size(), stueck});
    std::copy_n(rest.begin(), n, puffer.begin());
    rest = rest.subspan(n);
    return static_cast<std::int64_t>(n);
  }
  void Dispose() override {}
};

// HasItems and Unterpunkte both read unter, so they cannot disagree; null makes the entry a leaf.
struct FuzzPunkt final : IMenuePunkt {
  std::shared_ptr<IMenueQuelle> unter;
  Punktart Art() const override { return Punktart::Menuepunkt; }
  bool Sichtbar() const override { return true; }
  bool KopfIstText() const override { return true; }
  std::string Text() const override { return "_Punkt"; }
  std::string InputGestureText() const override { return ""; }
  bool IsEnabled() const override { return true; }
  bool IsCheckable() const override { return true; }
  bool IsChecked() const override { return false; }
  bool HasItems() const override { return unter != nullptr; }
  std::shared_ptr<IMenueQuelle> Unterpunkte() const override { return unter; }
  void Betaetige(bool) override {}
};

struct Quelle final : IMenueQuelle {
  std::vector<std::shared_ptr<FuzzPunkt>> punkte;
  std::int32_t Anzahl() const override { return static_cast<std::int32_t>(punkte.size()); }
  // The index is not checked here, so callers must stay between 0 and Anzahl() - 1.
  std::shared_ptr<IMenuePunkt> Punkt(std::int32_t i) const override {
    return punkte[static_cast<std::size_t>(i)];
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // The first byte is the piece size, so an empty input has nothing to configure the stream with.
  if (groesse == 0)
    return 0;
  auto strom = std::make_unique<Strom>();
  // Zero would make each read return no bytes and never use up rest, so it stands for 65536
  // instead; 1 delivers the stream byte by byte.
  strom->stueck = daten[0] == 0 ? 65536 : daten[0];
  strom->rest = Bytefolge(daten + 1, groesse - 1);
  // The stream is moved away here, so its fields have to be set beforehand.
  DBusVerbindung verbindung(std::move(strom), 1000, [](std::int32_t) {});
  SniTaskleiste taskleiste(verbindung, 42, 0);
  auto menue = std::make_shared<Quelle>();
  auto unter = std::make_shared<Quelle>();
  unter->punkte = {std::make_shared<FuzzPunkt>()};
  menue->punkte = {std::make_shared<FuzzPunkt>(), std::make_shared<FuzzPunkt>()};
  // Only the second entry gets a submenu, which gives the menu two levels and both kinds of entry.
  menue->punkte[1]->unter = unter;
  auto symbol = std::make_shared<TrayIcon>();
  symbol->Menue = menue;
  symbol->Aktivierung = [] {};
  taskleiste.Zeige(symbol);
  // The limit keeps a connection that never closes from hanging the run; the check after the loop
  // then reports it.
  for (int runde = 0; runde < 10000 && !verbindung.Geschlossen(); ++runde) {
    verbindung.Vorbereiten(0);
    verbindung.Bereit(true, 0);
  }
  Pruefe(verbindung.Geschlossen());
  // The stream itself keeps answering 3, so -1 has to come from the closed connection.
  Pruefe(verbindung.Deskriptor() == -1);
  return 0;
}
