/*
 * Runs the tray service against a private bus and checks what other programs see of it: item
 * properties, menu layout, clicks, signals and errors. Service, caller and watcher each hold a
 * connection of their own, but one loop on the test thread serves them, so nothing is answered
 * unless a test turns that loop. Calls put their replies into a list, and the tests turn until the
 * list or a counter reaches the expected size. A gdbus process acts as an independent client where
 * the exact wire format matters. Two further tests cover the user check and the limits, and the
 * pixel conversion is tested without a bus.
 */
#include "ui/hosts/linux/taskleiste/SniTaskleiste.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>
#include <vector>

#include "base/Prozess.h"
#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/linux/dbus/tests/Bus.h"

namespace velmor::ui {
namespace {

using dbus::DBusArt;
using dbus::DBusNachricht;
using dbus::DBusSchreiber;
using dbus::DBusVerbindung;
using dbus::TestBus;

// Menu item whose answers a test sets through plain fields. It counts as having a submenu exactly
// when unter is set, and geklickt rises with each Betaetige whatever its argument, so a click
// delivered twice shows up as 2.
struct TestPunkt final : IMenuePunkt {
  std::string text;
  bool trenner = false, aktiv = true, ankreuzbar = false, angekreuzt = false;
  std::shared_ptr<IMenueQuelle> unter;
  int geklickt = 0;
  Punktart Art() const override { return trenner ? Punktart::Trenner : Punktart::Menuepunkt; }
  bool Sichtbar() const override { return true; }
  bool KopfIstText() const override { return true; }
  std::string Text() const override { return text; }
  std::string InputGestureText() const override { return ""; }
  bool IsEnabled() const override { return aktiv; }
  bool IsCheckable() const override { return ankreuzbar; }
  bool IsChecked() const override { return angekreuzt; }
  bool HasItems() const override { return unter != nullptr; }
  std::shared_ptr<IMenueQuelle> Unterpunkte() const override { return unter; }
  void Betaetige(bool) override { ++geklickt; }
};

// Menu source over a list that tests may change while the service holds it; Anzahl and Punkt read
// the list anew on each call. Punkt does not check its index, so i must lie between 0 and Anzahl()
// - 1.
struct Quelle final : IMenueQuelle {
  std::vector<std::shared_ptr<TestPunkt>> punkte;
  std::int32_t Anzahl() const override { return static_cast<std::int32_t>(punkte.size()); }
  std::shared_ptr<IMenuePunkt> Punkt(std::int32_t i) const override {
    return punkte[static_cast<std::size_t>(i)];
  }
};

std::shared_ptr<TestPunkt> NeuerPunkt(std::string text) {
  auto p = std::make_shared<TestPunkt>();
  p->text = std::move(text);
  return p;
}

TEST(SniTaskleiste, Bildpunkte) {
  struct Fall {
    std::int32_t w, h, nw, nh;
  };
  // The longer side is limited to 256 and the other follows in proportion, but never below 1:
  // 1x600 would give a width of 0.43 and 1000x3 a height of 0.77, and both come out as 1. 100x50
  // is already small enough and keeps its size.
  for (const auto f :
       {Fall{512, 128, 256, 64}, Fall{100, 50, 100, 50}, Fall{1, 600, 1, 256}, Fall{1000, 3, 256, 1}}) {
    SCOPED_TRACE(std::to_string(f.w) + "x" + std::to_string(f.h));
    std::vector<std::uint32_t> px(static_cast<std::size_t>(f.w * f.h));
    // Opaque pixels need no conversion of their colours, so the blue byte passes through unchanged
    // and tells which source pixel was taken. The modulus 251 does not divide the row widths used
    // here, so a wrong row shows as well as a wrong column.
    for (std::size_t i = 0; i < px.size(); ++i)
      px[i] = 0xFF000000u | static_cast<std::uint32_t>(i % 251);
    auto bild = graphics::BitmapSource::Create(f.w, f.h, px, 96, 96);
    std::vector<std::uint8_t> aus;
    std::int32_t b, h;
    SniTaskleiste::Wandle(bild.get(), aus, b, h);
    EXPECT_EQ(b, f.nw);
    EXPECT_EQ(h, f.nh);
    ASSERT_EQ(aus.size(), static_cast<std::size_t>(b * h * 4));
    // Die letzte Ausgabezeile und -spalte stammen vom nächsten Nachbarn der Quelle.
    const std::int64_t y = std::min<std::int64_t>(std::int64_t{f.h} * (h - 1) / h, f.h - 1);
    const std::int64_t x = std::min<std::int64_t>(std::int64_t{f.w} * (b - 1) / b, f.w - 1);
    // The last output byte is the blue of the last pixel. For 512x128 the source is y = 128*63/64
    // = 126 and x = 512*255/256 = 510, so index 65022, and 65022 % 251 = 13.
    EXPECT_EQ(aus.back(), px[static_cast<std::size_t>(y * f.w + x)] & 0xFF);
  }
  // Vormultipliziert zurückgerechnet, gerundet und gekappt; Alpha 0 ergibt vier Nullen.
  const std::vector<std::uint32_t> px = {0x80402010u, 0x00FFFFFFu, 0x10FF0000u};
  auto bild = graphics::BitmapSource::Create(3, 1, px, 96, 96);
  std::vector<std::uint8_t> aus;
  std::int32_t b, h;
  SniTaskleiste::Wandle(bild.get(), aus, b, h);
  // First pixel, alpha 128: 64*255/128 = 127.5 becomes 128, 32 becomes 64 and 16 becomes 32. In
  // the third, 255*255/16 is far above 255 and is capped. The second has alpha 0, where no
  // division is possible.
  EXPECT_EQ(aus, (std::vector<std::uint8_t>{0x80, 128, 64, 32, 0, 0, 0, 0, 0x10, 255, 0, 0}));
  // The vector still holds the twelve bytes of the previous call, so this also shows that a
  // missing image clears old output instead of leaving it.
  SniTaskleiste::Wandle(nullptr, aus, b, h);
  EXPECT_TRUE(aus.empty());
  EXPECT_EQ(b + h, 0);
}

// Ein Rufer am Bus, der Antworten sammelt.
struct Rufer {
  std::unique_ptr<DBusVerbindung> v;
  std::vector<DBusNachricht> antworten;
  void Rufe(std::string_view ziel, std::string_view pfad, std::string_view schnittstelle,
            std::string_view mitglied, std::string_view sig, const DBusSchreiber* k) {
    // The handler captures this, so a Rufer must stay at its address while replies are
    // outstanding. Error replies land in the same list as results; tests tell them apart by
    // Fehlername.
    v->Rufe(ziel, pfad, schnittstelle, mitglied, sig, k, [this](const DBusNachricht& m) {
      antworten.push_back(m);
      antworten.back().Behalte();
    });
  }
};

// The order of the members matters: the bus must exist before the connections are made from it and
// must outlive them. The subscriptions come last and so are destroyed first, before the lists
// their handlers write to. Those handlers capture this, so the object must not be moved.
struct Umgebung {
  Fehlersenke senke;
  TestBus bus;
  std::unique_ptr<DBusVerbindung> dienstVerbindung = bus.Verbinde();
  Rufer rufer{bus.Verbinde(), {}};
  std::unique_ptr<DBusVerbindung> watcher = bus.Verbinde();
  std::vector<std::string> angemeldet;
  std::vector<std::string> signale;
  base::Abonnement watcherAbo, signalAbo;

  Umgebung() {
    watcherAbo = watcher->Aufruf().Abonniere([this](const DBusNachricht& m) {
      // Only registrations are recorded, but every call gets an empty reply, so that no caller is
      // left waiting for the watcher.
      if (m.Mitglied == "RegisterStatusNotifierItem")
        angemeldet.push_back(m.Leser().String());
      watcher->Antworte(m, "", nullptr);
    });
    signalAbo = rufer.v->Signal().Abonniere([this](const DBusNachricht& m) {
      // The bus itself also sends signals, such as NameAcquired; they would upset the exact
      // comparison of the signal list.
      if (m.Schnittstelle != "org.freedesktop.DBus")
        signale.push_back(m.Mitglied.value_or(""));
    });
    // A bus passes broadcast signals only to connections that have asked for them with a match
    // rule. Setting the position back to 0 reuses the writer for the second rule.
    DBusSchreiber k;
    k.String("type='signal',interface='org.kde.StatusNotifierItem'");
    rufer.Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", "s", &k);
    k.SetzePosition(0);
    k.String("type='signal',interface='com.canonical.dbusmenu'");
    rufer.Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "AddMatch", "s", &k);
    // Both replies must be in before a test starts, otherwise an early signal could be missed. The
    // list is then emptied so that tests count from zero.
    Drehe([&] { return rufer.antworten.size() == 2; });
    rufer.antworten.clear();
  }
  bool Drehe(const std::function<bool()>& bis) {
    return TestBus::Drehe({dienstVerbindung.get(), rufer.v.get(), watcher.get()}, bis);
  }
  // Does not wait for the bus: the name is taken only once the caller turns the loop.
  void WerdeWatcher() {
    DBusSchreiber k;
    k.String("org.kde.StatusNotifierWatcher");
    k.UInt32(4);
    watcher->Rufe("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "RequestName",
                  "su", &k, nullptr);
  }
  // Ein Aufruf, auf dessen Antwort gewartet wird.
  DBusNachricht Frage(std::string_view ziel, std::string_view pfad, std::string_view schnittstelle,
                      std::string_view mitglied, std::string_view sig, const DBusSchreiber* k) {
    // Discards replies collected so far and takes the first new one as the answer. No earlier call
    // of this Rufer may therefore still be open, or its late reply would be mistaken for this one.
    // If nothing arrives, the test is marked as failed and an empty message is returned.
    rufer.antworten.clear();
    rufer.Rufe(ziel, pfad, schnittstelle, mitglied, sig, k);
    EXPECT_TRUE(Drehe([&] { return !rufer.antworten.empty(); }));
    return rufer.antworten.empty() ? DBusNachricht() : rufer.antworten.front();
  }
  // Bis der Bus den Namen vergeben hat: die Anfrage des Diensts läuft, ohne dass er auf sie wartet.
  bool HatBesitzer(const std::string& name) {
    // Each check is a full round trip, with Frage turning the loop inside the condition of the
    // outer turn. The signature is compared first, so an error reply is never read as a boolean.
    return Drehe([&] {
      DBusSchreiber k;
      k.String(name);
      const auto a = Frage("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                           "NameHasOwner", "s", &k);
      return a.Signatur == "b" && a.Leser().Bool();
    });
  }
  // gdbus als fremder Rufer, während die Schleife weiterläuft.
  std::string Gdbus(std::vector<std::string> argumente) {
    base::ProzessStart start;
    start.Programm = "gdbus";
    start.Argumente = {"call", "--address", bus.Adresse()};
    start.Argumente.insert(start.Argumente.end(), argumente.begin(), argumente.end());
    start.Ausgabe = base::Umleitung::Rohr;
    start.Fehlerausgabe = base::Umleitung::Rohr;
    start.Eingabe = base::Umleitung::Verwerfen;
    auto p = base::Prozess::Starte(start);
    std::string aus, fehler;
    // gdbus waits for replies that only the loop on this thread can produce, so its pipes are read
    // on a second thread. Reading them here would block both sides.
    std::thread leser([&] {
      aus = p->Ausgabe()->LiesAlles();
      fehler = p->Fehlerausgabe()->LiesAlles();
    });
    Drehe([&] { return p->Ende().has_value(); });
    // Only after the join may aus and fehler be read, since the other thread writes them. Error
    // text is appended to the output, so callers can search for failures the same way as for
    // values.
    leser.join();
    return aus + fehler;
  }
};

TEST(SniTaskleiste, AmEchtenBus) {
  Umgebung u;
  ASSERT_TRUE(u.dienstVerbindung && u.rufer.v && u.watcher);
  // No user is given, so that of the process applies, which gdbus shares as its child; its clicks
  // are therefore accepted. 4242 returns as the first number in the bus name.
  SniTaskleiste dienst(*u.dienstVerbindung, 4242);
  auto menue = std::make_shared<Quelle>();
  auto oeffnen = NeuerPunkt("_Öffnen");
  auto unter = std::make_shared<Quelle>();
  unter->punkte = {NeuerPunkt("Tief")};
  auto mehr = NeuerPunkt("Mehr");
  mehr->unter = unter;
  auto trenner = std::make_shared<TestPunkt>();
  trenner->trenner = true;
  auto gesperrt = NeuerPunkt("Gesperrt");
  gesperrt->aktiv = false;
  gesperrt->ankreuzbar = gesperrt->angekreuzt = true;
  // The service numbers the entries depth first, with 0 for the root: _Öffnen 1, separator 2, Mehr
  // 3, its child Tief 4, Gesperrt 5. The ids in the calls below rely on this order.
  menue->punkte = {oeffnen, trenner, mehr, gesperrt};

  auto symbol = std::make_shared<TrayIcon>();
  symbol->Text = "Velmor";
  symbol->Menue = menue;
  int aktiviert = 0;
  symbol->Aktivierung = [&] { ++aktiviert; };
  dienst.Zeige(symbol);
  const std::string name = "org.kde.StatusNotifierItem-4242-1";
  // The name is fixed as soon as Zeige returns, before the bus has granted it.
  EXPECT_EQ(dienst.Finde(symbol)->Name, name);

  // Der Watcher erscheint erst jetzt und erfährt vom Symbol über NameOwnerChanged.
  u.WerdeWatcher();
  ASSERT_TRUE(u.Drehe([&] { return !u.angemeldet.empty(); }));
  EXPECT_TRUE(dienst.WatcherDa());
  EXPECT_EQ(u.angemeldet, std::vector<std::string>{name});

  DBusSchreiber k;
  k.String("org.kde.StatusNotifierItem");
  k.String("Title");
  auto a = u.Frage(name, "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Get", "ss", &k);
  ASSERT_EQ(a.Signatur, "v");
  auto l = a.Leser();
  EXPECT_EQ(l.Signatur(), "s");
  EXPECT_EQ(l.String(), "Velmor");

  // Ein einziges Symbol ist auch unter dem eindeutigen Namen der Verbindung zu erreichen.
  k.SetzePosition(0);
  k.String("org.kde.StatusNotifierItem");
  a = u.Frage(*u.dienstVerbindung->Name(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
              "s", &k);
  EXPECT_EQ(a.Signatur, "a{sv}");

  struct Fehlerfall {
    const char* pfad;
    const char* schnittstelle;
    const char* mitglied;
    const char* sig;
    const char* fehlername;
    const char* text;
  };
  for (const auto& f : {
           Fehlerfall{"/StatusNotifierItem", "org.freedesktop.DBus.Properties", "Set", "", "UnknownMethod",
                      "org.freedesktop.DBus.Properties.Set gibt es hier nicht."},
           Fehlerfall{"/MenuBar", "org.freedesktop.DBus.Introspectable", "Introspect", "", "UnknownMethod",
                      "org.freedesktop.DBus.Introspectable.Introspect gibt es hier nicht."},
           Fehlerfall{"/MenuBar", "com.canonical.dbusmenu", "GetLayout", "ii", "InvalidArgs",
                      "com.canonical.dbusmenu.GetLayout erwartet „iias“, bekam „ii“."},
       }) {
    SCOPED_TRACE(f.mitglied);
    k.SetzePosition(0);
    // The body must fit the declared signature. An unsigned zero has the same four bytes as the
    // signed one that "ii" announces; the cases with an empty signature send an empty body.
    if (f.sig[0] == 'i') {
      k.UInt32(0);
      k.UInt32(0);
    }
    a = u.Frage(name, f.pfad, f.schnittstelle, f.mitglied, f.sig, &k);
    EXPECT_EQ(a.Fehlername, std::string("org.freedesktop.DBus.Error.") + f.fehlername);
    EXPECT_EQ(a.Leser().String(), f.text);
  }

  // Der Menüaufbau, wie gdbus ihn liest: Wurzel, Einträge, Untermenü bis in die Tiefe.
  const auto layout = u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method",
                               "com.canonical.dbusmenu.GetLayout", "--", "0", "-1", "@as []"});
  EXPECT_NE(
      layout.find(
          "(uint32 2, (0, {'children-display': <'submenu'>}, [<(1, {'label': <'_Öffnen'>}, @av [])>, "
          "<(2, {'type': <'separator'>}, @av [])>, <(3, {'label': <'Mehr'>, 'children-display': "
          "<'submenu'>}, [<(4, {'label': <'Tief'>}, @av [])>])>, <(5, {'label': <'Gesperrt'>, 'enabled': "
          "<false>, 'toggle-type': <'checkmark'>, 'toggle-state': <1>}, @av [])>]))"),
      std::string::npos)
      << layout;
  // Ohne Änderung bleibt die Revision, mit Tiefe 0 keine Kinder.
  EXPECT_NE(u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method",
                     "com.canonical.dbusmenu.GetLayout", "0", "0", "@as []"})
                .find("(uint32 2, (0, {'children-display': <'submenu'>}, @av []))"),
            std::string::npos);
  // Removing Gesperrt does not show in the query for entry 3, which still reports revision 2; the
  // query for the root after it notices the change and reports 3.
  menue->punkte.pop_back();
  EXPECT_NE(u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method",
                     "com.canonical.dbusmenu.GetLayout", "3", "1", "@as []"})
                .find("(uint32 2, (3, {'label': <'Mehr'>, 'children-display': <'submenu'>}, [<(4, {'label': "
                      "<'Tief'>}, @av [])>]))"),
            std::string::npos);
  EXPECT_NE(u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method",
                     "com.canonical.dbusmenu.GetLayout", "0", "0", "@as []"})
                .find("(uint32 3,"),
            std::string::npos);
  EXPECT_NE(u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method",
                     "com.canonical.dbusmenu.GetLayout", "99", "0", "@as []"})
                .find("Kein Eintrag 99."),
            std::string::npos);

  // Klicks und Aktivieren von einem Programm desselben Benutzers.
  EXPECT_NE(u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.Event",
                     "1", "clicked", "<0>", "uint32 0"}),
            "");
  EXPECT_EQ(oeffnen->geklickt, 1);
  // An unknown id must not click anything. In the group that follows only the two 'clicked' events
  // for entry 1 count and 'hovered' does not, so the counter goes from 1 to 3.
  u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.Event", "77",
           "clicked", "<0>", "uint32 0"});
  u.Gdbus({"--dest", name, "--object-path", "/MenuBar", "--method", "com.canonical.dbusmenu.EventGroup",
           "[(1, 'clicked', <0>, uint32 0), (3, 'hovered', <0>, 0), (1, 'clicked', <0>, 0)]"});
  EXPECT_EQ(oeffnen->geklickt, 3);
  u.Gdbus({"--dest", name, "--object-path", "/StatusNotifierItem", "--method",
           "org.kde.StatusNotifierItem.Activate", "0", "0"});
  EXPECT_EQ(aktiviert, 1);

  // Signale nur, wenn sich etwas änderte.
  u.signale.clear();
  // Nothing has changed yet, so this call must stay silent. Signals of one sender arrive in order,
  // so a superfluous one would stand at the front of the list and break the comparison.
  dienst.Zeige(symbol);
  symbol->Text = "Neu";
  dienst.Zeige(symbol);
  symbol->Menue = std::make_shared<Quelle>();
  dienst.Zeige(symbol);
  ASSERT_TRUE(u.Drehe([&] { return u.signale.size() >= 3; }));
  EXPECT_EQ(u.signale, (std::vector<std::string>{"NewTitle", "NewToolTip", "LayoutUpdated"}));

  // Zwei Symbole: der eindeutige Name trifft keins mehr.
  auto zweites = std::make_shared<TrayIcon>();
  dienst.Zeige(zweites);
  EXPECT_EQ(dienst.Finde(zweites)->Name, "org.kde.StatusNotifierItem-4242-2");
  k.SetzePosition(0);
  k.String("org.kde.StatusNotifierItem");
  a = u.Frage(*u.dienstVerbindung->Name(), "/StatusNotifierItem", "org.freedesktop.DBus.Properties", "GetAll",
              "s", &k);
  EXPECT_EQ(a.Fehlername, "org.freedesktop.DBus.Error.UnknownObject");
  EXPECT_EQ(u.senke.Anzahl(), 0u);
}

// Wartet, bis der Bus `anzahl` vollständige Nachrichten an den Dienst weitergereicht hat (höchstens
// zehn Sekunden): zählt sie im Socket des Dienstes, ohne sie zu lesen. Dass die Menge eine Weile gleich
// bleibt, reicht unter Last nicht: der Bus kann mitten im Weiterreichen stocken.
void WarteBisAllesDa(int fd, int anzahl) {
  // MSG_PEEK leaves the data in the socket, so each round counts again from the start. Only
  // messages the service has not yet read are seen; its connection must not be turned before or
  // during the wait. When time runs out the function returns without a report, and the caller's
  // own checks decide.
  std::vector<unsigned char> puffer(1 << 20);
  for (int runde = 0; runde < 1000; ++runde) {
    const auto n = recv(fd, puffer.data(), puffer.size(), MSG_PEEK | MSG_DONTWAIT);
    int ganze = 0;
    for (std::size_t pos = 0; n > 0 && pos + 16 <= static_cast<std::size_t>(n); ++ganze) {
      const auto zahl = [&](std::size_t at) {
        const unsigned char* b = &puffer[pos + at];
        return puffer[pos] == 'l' ? std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                        std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24
                                  : std::uint32_t{b[3]} | std::uint32_t{b[2]} << 8 |
                                        std::uint32_t{b[1]} << 16 | std::uint32_t{b[0]} << 24;
      };
      // A D-Bus message has 16 fixed bytes, with the body length at offset 4 and the length of the
      // header fields at 12; the fields are padded to a multiple of 8. With 109 bytes of fields
      // and a body of 8 this gives 16 + 112 + 8 = 136. Byte 0 states the byte order, 'l' for
      // little endian.
      const std::size_t laenge = 16 + ((std::size_t{zahl(12)} + 7) & ~std::size_t{7}) + zahl(4);
      // Leaving here skips the ++ganze of the loop, so a message that has only partly arrived is
      // not counted.
      if (pos + laenge > static_cast<std::size_t>(n))
        break;
      pos += laenge;
    }
    if (ganze >= anzahl)
      return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(SniTaskleiste, FremdeBenutzerDuerfenNichtsAusloesen) {
  Umgebung u;
  // A user id one above that of the process makes every caller in this test a foreign one, without
  // needing a second account.
  SniTaskleiste dienst(*u.dienstVerbindung, 7, static_cast<std::uint32_t>(getuid()) + 1);
  auto symbol = std::make_shared<TrayIcon>();
  int aktiviert = 0;
  symbol->Aktivierung = [&] { ++aktiviert; };
  dienst.Zeige(symbol);
  // The calls below address the service by this name, so the bus must have granted it first.
  ASSERT_TRUE(u.HatBesitzer("org.kde.StatusNotifierItem-7-1"));
  DBusSchreiber k;
  k.UInt32(0);
  k.UInt32(0);
  // Zwei Aufrufe, bevor der Bus den Benutzer nennt, und einer danach aus dem gemerkten Wissen.
  u.rufer.antworten.clear();
  for (int i = 0; i < 2; ++i)
    u.rufer.Rufe("org.kde.StatusNotifierItem-7-1", "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                 "Activate", "ii", &k);
  ASSERT_TRUE(u.Drehe([&] { return u.rufer.antworten.size() == 2; }));
  u.rufer.Rufe("org.kde.StatusNotifierItem-7-1", "/StatusNotifierItem", "org.kde.StatusNotifierItem",
               "Activate", "ii", &k);
  ASSERT_TRUE(u.Drehe([&] { return u.rufer.antworten.size() == 3; }));
  for (const auto& a : u.rufer.antworten) {
    EXPECT_EQ(a.Fehlername, "org.freedesktop.DBus.Error.AccessDenied");
    EXPECT_EQ(a.Leser().String(), "Nur Programme desselben Benutzers dürfen das Symbol bedienen.");
  }
  EXPECT_EQ(aktiviert, 0);
  // Von einem neuen Absender warten höchstens 64 Aufrufe auf den Bus, der 65. wird abgewiesen.
  Rufer zweiter{u.bus.Verbinde(), {}};
  ASSERT_TRUE(zweiter.v);
  for (int i = 0; i < 65; ++i)
    zweiter.Rufe("org.kde.StatusNotifierItem-7-1", "/StatusNotifierItem", "org.kde.StatusNotifierItem",
                 "Activate", "ii", &k);
  // Alle 65 liegen beim Dienst, bevor er den ersten liest und der Bus seine Frage beantworten kann.
  ASSERT_EQ(zweiter.v->Vorbereiten(0), -1);
  // The service connection is not turned until all 65 calls wait in its socket. Otherwise the bus
  // could name the user in between, the queue would empty, and no call would exceed the limit.
  WarteBisAllesDa(u.dienstVerbindung->Deskriptor(), 65);
  ASSERT_TRUE(TestBus::Drehe({u.dienstVerbindung.get(), zweiter.v.get()},
                             [&] { return zweiter.antworten.size() == 65; }));
  int voll = 0;
  for (const auto& a : zweiter.antworten)
    voll += a.Fehlername == "org.freedesktop.DBus.Error.LimitsExceeded";
  // kMaxWartend is 64, so of 65 calls exactly one finds the queue full.
  EXPECT_EQ(voll, 1);
  // Lesen bleibt offen.
  k.SetzePosition(0);
  k.String("com.canonical.dbusmenu");
  k.String("Version");
  const auto a = u.Frage("org.kde.StatusNotifierItem-7-1", "/MenuBar", "org.freedesktop.DBus.Properties",
                         "Get", "ss", &k);
  EXPECT_EQ(a.Signatur, "v");
}

TEST(SniTaskleiste, GrenzenUndNamen) {
  Umgebung u;
  SniTaskleiste dienst(*u.dienstVerbindung, 4242);
  std::vector<std::shared_ptr<TrayIcon>> symbole;
  for (int i = 0; i < 65; ++i) {
    symbole.push_back(std::make_shared<TrayIcon>());
    dienst.Zeige(symbole.back());
  }
  // Numbers start at 1, so index 63 bears 64. The 65th symbol exceeds kMaxSymbole and is dropped
  // without an exception; Finde then returns null.
  EXPECT_EQ(dienst.Finde(symbole[63])->Name, "org.kde.StatusNotifierItem-4242-64");
  EXPECT_EQ(dienst.Finde(symbole[64]), nullptr);
  dienst.Entferne(symbole[0]);
  dienst.Zeige(symbole[64]);
  // The freed number 1 is not given out again, and the earlier refusal used none up: the next is
  // 65.
  EXPECT_EQ(dienst.Finde(symbole[64])->Name, "org.kde.StatusNotifierItem-4242-65");
  EXPECT_THROW(dienst.Zeige(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(dienst.Entferne(nullptr), base::ArgumentNullFehler);
  // Der Bus vergibt die Namen wirklich.
  ASSERT_TRUE(u.HatBesitzer("org.kde.StatusNotifierItem-4242-65"));
  // A second Dispose and a Zeige after it must both pass without an exception; the destructor
  // still runs afterwards.
  dienst.Dispose();
  dienst.Dispose();
  dienst.Zeige(symbole[1]);
}

}  // namespace
}  // namespace velmor::ui
