// Das Datengerät der Wayland-Verbindung gegen den Skriptcompositor: Angebote mit ihren Grenzen,
// fremde Zwischenablagen (auch eine, die nie schreibt), das eigene Angebot mit seinen Anfragen,
// Ziehen von einer geskripteten Quelle über ein Fenster mit Eingabebaum und das eigene Ziehen.

#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ui/core/DragDrop.h"
#include "ui/core/tests/Eingabebaum.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/WaylandZiehen.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

using test::Leere;
using test::Pumpe;
using test::Skriptcompositor;
using D = DragDropEffects;

// The button code as the compositor sends it; the window reports it as ZeigerTasten::Links, which
// EigenesZiehen checks.
constexpr std::uint32_t kLinks = 0x110;

Skriptcompositor::Optionen MitDatengeraet() {
  Skriptcompositor::Optionen o;
  o.Datengeraet = true;
  return o;
}

// Ein gezeigtes Fenster mit Zeiger und Eingabebaum: C (100,0 100×100) nimmt Ablagen mit der
// Wirkung annahme an, soweit die Quelle sie erlaubt.
struct Daten {
  // The order of the members matters: they are destroyed from the bottom up. The subscription goes
  // first, so its callback can no longer reach ereignisse or baum, and the compositor goes last,
  // after the window and the connection.
  Skriptcompositor c{MitDatengeraet()};
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<WaylandFenster> f;
  test::Eingabebaum baum;
  D annahme = D::Copy | D::Move;
  std::vector<EingabeEreignis> ereignisse;
  std::vector<Ref<DataObject>> abgelegt;
  base::Abonnement abo;

  // If the connection fails, v and f stay null and the rest is skipped; that is why each test
  // begins with ASSERT_TRUE(d.v). ASSERT cannot be used in a constructor, so the wait for
  // configure is only an EXPECT.
  Daten() {
    v = test::VerbindeMit(c);
    if (!v)
      return;
    FensterOptionen fo;
    f = std::static_pointer_cast<WaylandFenster>(std::shared_ptr<IHostWindow>(v->ErzeugeFenster(&fo)));
    f->SetzeEingabeverwaltung(&baum.V);
    test::NimmAblagen(*baum.C, annahme, abgelegt);
    // The event is recorded as a copy before the input tree handles it, so the tests see what the
    // window delivered and not what the tree made of it.
    abo = f->Eingabe().Abonniere([this](EingabeEreignis& e) {
      ereignisse.push_back(e);
      baum.V.Verarbeite(e);
    });
    f->Zeige();
    Leere(*v, c);
    // A size of 0 × 0 leaves the choice to the window, which keeps its default.
    c.Konfiguriere(0, 0, 0, {});
    EXPECT_TRUE(Pumpe(*v, [&] { return f->Konfiguriert(); }));
    // Bit 1 of the seat capabilities is the pointer. Without it there would be no enter or button
    // event, and so no serial.
    c.SetzeFaehigkeiten(1);
    Leere(*v, c);
  }
  // The window holds a plain pointer to baum.V, and baum is destroyed before f. The pointer is
  // therefore withdrawn here, while both are still alive.
  ~Daten() {
    if (f)
      f->SetzeEingabeverwaltung(nullptr);
  }
  // Ein Knopfdruck gibt die Serial eines echten Eingabeereignisses.
  void Druecke(bool gedrueckt = true) {
    // The point (150,50) lies inside C. Entering and pressing bring different serials, a
    // difference EigenesZiehen relies on.
    c.ZeigerBetrete(0, 150, 50);
    c.ZeigerTaste(kLinks, gedrueckt);
    c.ZeigerRahmen();
    Leere(*v, c);
  }
  std::vector<std::string> Anfragen(std::string_view schnittstelle) {
    // Requests may still be on their way to the compositor; without this round the list could lack
    // the newest ones.
    Leere(*v, c);
    return c.Anfragen(schnittstelle);
  }
  // Liest eine Anfrage an die eigene Quelle bis zum Ende, während die Schleife läuft.
  std::optional<std::string> Frage(const std::string& typ) {
    // The read end of the pipe belongs to this method, which closes it on both ways out of the
    // wait. The results differ: nullopt means no pipe or no end in time, an empty string means the
    // source closed the pipe without writing.
    const int fd = c.FrageQuelle(typ);
    if (fd < 0)
      return std::nullopt;
    std::string s;
    const bool ende = Pumpe(*v, [&] {
      pollfd p{fd, POLLIN, 0};
      // Waiting at most 5 ms lets the connection's loop run in between, and it is that loop which
      // writes the data. A blocking read without this check would stop the writer it is waiting
      // for.
      if (poll(&p, 1, 5) <= 0)
        return false;
      char puffer[4096];
      const ssize_t n = read(fd, puffer, sizeof puffer);
      if (n > 0)
        s.append(puffer, static_cast<std::size_t>(n));
      // Zero is the end of the data and a negative value an error; both stop the wait. After n > 0
      // there may be more, so the text is put together in pieces of up to 4096 bytes.
      return n <= 0;
    });
    close(fd);
    return ende ? std::optional(s) : std::nullopt;
  }
  std::size_t Zaehle(EingabeArt art) const {
    return static_cast<std::size_t>(std::count_if(ereignisse.begin(), ereignisse.end(),
                                                  [&](const EingabeEreignis& e) { return e.Art == art; }));
  }
};

bool Enthaelt(const std::vector<std::string>& liste, std::string_view was) {
  return std::find(liste.begin(), liste.end(), was) != liste.end();
}

// Two limits are tried at once: 64 types per offer and 16 offers at a time. The offers are
// numbered from 0, so the seventeenth has number 16.
TEST(WaylandDaten, AngeboteBegrenztErsetzteAuswahlZerstoert) {
  Daten d;
  ASSERT_TRUE(d.v);
  std::vector<std::string> viele;
  for (int i = 0; i < 70; ++i)
    viele.push_back("typ/" + std::to_string(i));
  const std::int32_t erstes = d.c.BieteAn(viele);
  for (int i = 1; i < 17; ++i)
    d.c.BieteAn({"text/plain"});
  Leere(*d.v, d.c);
  EXPECT_EQ(d.v->Angebotszahl(), 16u);
  // Das siebzehnte bleibt unbeachtet und ist gleich zerstört.
  EXPECT_FALSE(d.c.AngebotLebt(16));

  d.c.Auswahl(erstes);
  Leere(*d.v, d.c);
  ASSERT_NE(d.v->AuswahlAngebot(), nullptr);
  const auto* typen = d.v->AngebotTypen(d.v->AuswahlAngebot());
  ASSERT_TRUE(typen);
  // Of typ/0 to typ/69 the first 64 are kept and the later ones dropped, so the last one left is
  // typ/63.
  EXPECT_EQ(typen->size(), 64u);
  EXPECT_EQ(typen->back(), "typ/63");
  // A new selection destroys the offer it replaces: 16 offers less number 0 leaves 15, while
  // number 1 lives on as the selection.
  d.c.Auswahl(1);
  Leere(*d.v, d.c);
  EXPECT_FALSE(d.c.AngebotLebt(erstes));
  EXPECT_TRUE(d.c.AngebotLebt(1));
  EXPECT_EQ(d.v->Angebotszahl(), 15u);
  // Dieselbe Auswahl noch einmal zerstört nichts.
  d.c.Auswahl(1);
  Leere(*d.v, d.c);
  EXPECT_TRUE(d.c.AngebotLebt(1));
}

TEST(WaylandDaten, FremdeAblageLiestDenErstenTexttyp) {
  // The text of each type is its own name, except for STRING, so the text read reveals which type
  // was asked for. In the case Vorrang, UTF8_STRING wins although it was offered last: the
  // client's own ranking counts, not the order of the offer.
  const struct {
    const char* name;
    std::vector<std::string> typen;
    std::optional<std::string> text;
    std::string gelesen;
  } faelle[] = {
      {"nur STRING", {"STRING"}, "nur STRING", "receive STRING ?"},
      {"nur HTML", {"text/html"}, std::nullopt, ""},
      {"Vorrang", {"TEXT", "text/plain", "UTF8_STRING"}, "UTF8_STRING", "receive UTF8_STRING ?"},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    // Each case gets its own compositor and connection, so the requests of one case cannot appear
    // in the list of the next.
    Daten d;
    ASSERT_TRUE(d.v);
    std::map<std::string, std::string> daten;
    for (const auto& t : fall.typen)
      daten[t] = t == "STRING" ? "nur STRING" : t;
    d.c.Auswahl(d.c.BieteAn(fall.typen, daten));
    Leere(*d.v, d.c);
    EXPECT_EQ(d.v->LeseText(), fall.text);
    const auto anfragen = d.Anfragen("wl_data_offer");
    EXPECT_EQ(anfragen.empty() ? "" : anfragen.front(), fall.gelesen);
    // Exactly one type is fetched. Without a text type there is no receive at all, so no pipe is
    // opened in vain.
    EXPECT_EQ(anfragen.size(), fall.gelesen.empty() ? 0u : 1u);
  }
}

TEST(WaylandDaten, AblageDieNieSchreibtGibtNachDerFristNichts) {
  Daten d;
  ASSERT_TRUE(d.v);
  // The last argument makes the source keep the pipe open without ever writing, so only the
  // deadline can end the read.
  d.c.Auswahl(d.c.BieteAn({"text/plain"}, {}, 0, true));
  Leere(*d.v, d.c);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(d.v->LeseText(), std::nullopt);
  // Only a lower bound is checked: giving up too early fails the test, while a slow machine does
  // not.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));
}

TEST(WaylandDaten, EigeneAblageNurMitSerialUndJeTypBedient) {
  Daten d;
  ASSERT_TRUE(d.v);
  // No input event has arrived yet, so there is no serial to take the selection with; the call
  // returns false and creates no source.
  EXPECT_FALSE(d.v->SchreibeFormate("zu früh", {}));
  EXPECT_EQ(d.c.Quellenzahl(), 0);
  d.Druecke();
  const std::vector<std::pair<std::string, std::optional<std::string>>> formate = {{"text/html", "<i>ä</i>"}};
  ASSERT_TRUE(d.v->SchreibeFormate("Grüße", formate));
  const auto quelle = d.Anfragen("wl_data_source");
  // Five names for plain text and one for HTML. The check also guards the range begin() + 5 below.
  ASSERT_GE(quelle.size(), 6u);
  EXPECT_EQ(std::vector(quelle.begin(), quelle.begin() + 5),
            (std::vector<std::string>{"offer text/plain;charset=utf-8", "offer UTF8_STRING",
                                      "offer text/plain", "offer TEXT", "offer STRING"}));
  EXPECT_TRUE(Enthaelt(quelle, "offer text/html"));
  const auto geraet = d.Anfragen("wl_data_device");
  ASSERT_FALSE(geraet.empty());
  // Taking the selection must be the last request to the device and carry the serial of the latest
  // input event.
  EXPECT_EQ(geraet.back(), "set_selection Fläche " + std::to_string(d.v->LetzteSerial()));

  EXPECT_EQ(d.Frage("STRING"), "Grüße");
  EXPECT_EQ(d.Frage("text/html"), "<i>ä</i>");
  // A type that was never offered gets a closed pipe without data, hence an empty string and not
  // nullopt.
  EXPECT_EQ(d.Frage("image/png"), "");
  EXPECT_EQ(d.v->LeseText(), "Grüße");

  // Ein zweites Nehmen ersetzt die Quelle; ein Abbruch der neuen leert den Inhalt.
  ASSERT_TRUE(d.v->SchreibeFormate("neu", {}));
  Leere(*d.v, d.c);
  // The count of one shows that the first source was destroyed and not merely forgotten.
  EXPECT_EQ(d.c.Quellenzahl(), 1);
  d.c.QuelleAbbrechen();
  Leere(*d.v, d.c);
  EXPECT_EQ(d.v->AblageQuelle(), nullptr);
  EXPECT_FALSE(d.v->Ablage().Text());
  EXPECT_EQ(d.c.Quellenzahl(), 0);
  // The compositor never announced a foreign selection here, so after the cancel there is nothing
  // left to fall back on.
  EXPECT_EQ(d.v->LeseText(), std::nullopt);
}

TEST(WaylandDaten, ZiehenUeberDemFenster) {
  // The actions are bits of the protocol: 1 copies, 2 moves, 4 asks. In the first case 3 allows
  // both and the window prefers moving, giving "set_actions 2 2". In the last case 4 alone is
  // taken as copying, giving "set_actions 1 1". A refusal answers with "0 0" and is never
  // finished.
  const struct {
    const char* name;
    std::uint32_t aktionen;
    D annahme;
    D erlaubt;
    std::string aktionenAnfrage;
    bool fertig;
  } faelle[] = {
      {"Kopieren oder Verschieben", 3, D::Copy | D::Move, D::Copy | D::Move, "set_actions 2 2", true},
      {"abgelehnt", 3, D::None, D::Copy | D::Move, "set_actions 0 0", false},
      {"nur Fragen", 4, D::Copy | D::Move, D::Copy, "set_actions 1 1", true},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Daten d;
    ASSERT_TRUE(d.v);
    d.annahme = fall.annahme;
    const std::int32_t angebot = d.c.BieteAn(
        {"text/plain", "text/uri-list"},
        {{"text/uri-list", "file:///etc/hostname\r\n"}, {"text/plain", "/etc/hostname"}}, fall.aktionen);
    d.c.ZiehenBetrete(0, 150, 50, angebot);
    Leere(*d.v, d.c);
    // Still inside C, so entering and moving give one AblageDarueber each.
    d.c.ZiehenBewege(160, 60);
    Leere(*d.v, d.c);
    ASSERT_EQ(d.Zaehle(EingabeArt::AblageDarueber), 2u);
    // The reference points into ereignisse and may dangle once another event is appended, so it is
    // used only before the drop.
    const auto& betreten = d.ereignisse[d.ereignisse.size() - 2];
    ASSERT_TRUE(betreten.Daten);
    EXPECT_EQ(betreten.Erlaubt, fall.erlaubt);
    // Only entering carries the data; a move leaves it out, and the connection keeps it in
    // ZiehDaten.
    EXPECT_FALSE(d.ereignisse.back().Daten);
    ASSERT_TRUE(d.v->ZiehDaten());
    EXPECT_EQ(d.v->ZiehDaten()->GetFiles(), std::vector<std::string>{"/etc/hostname"});
    d.c.ZiehenAblege();
    Leere(*d.v, d.c);

    const auto anfragen = d.Anfragen("wl_data_offer");
    // Die Daten kommen einmal, beim Betreten: die Dateiliste und ihr Text.
    EXPECT_EQ(std::count_if(anfragen.begin(), anfragen.end(),
                            [](const auto& a) { return a.starts_with("receive"); }),
              2);
    EXPECT_TRUE(Enthaelt(anfragen, "receive text/uri-list ?"));
    EXPECT_TRUE(Enthaelt(anfragen, "receive text/plain ?"));
    EXPECT_TRUE(Enthaelt(anfragen, fall.aktionenAnfrage)) << testing::PrintToString(anfragen);
    // A refusal sends accept without a type, so the request ends with the space after the serial.
    // The serial itself is not compared.
    const std::string annahme = fall.annahme == D::None ? "" : "text/uri-list";
    EXPECT_TRUE(std::any_of(anfragen.begin(), anfragen.end(), [&](const std::string& a) {
      return a.starts_with("accept ") && a.ends_with(" " + annahme);
    }));
    // The protocol allows finish only after an accepted type and a chosen action; sending it after
    // a refusal would be a protocol error.
    EXPECT_EQ(Enthaelt(anfragen, "finish"), fall.fertig);
    EXPECT_EQ(d.abgelegt.size(), fall.fertig ? 1u : 0u);
    // The window reports the drop even when it was refused; only abgelegt tells whether C took the
    // data.
    EXPECT_EQ(d.Zaehle(EingabeArt::AblageAbgelegt), 1u);
    // Nach dem Abwurf ist das Angebot fort.
    EXPECT_FALSE(d.c.AngebotLebt(angebot));
    EXPECT_EQ(d.v->ZiehAngebot(), nullptr);
    EXPECT_EQ(d.v->Angebotszahl(), 0u);
  }
}

TEST(WaylandDaten, ZiehenVerlaesstDasFenster) {
  Daten d;
  ASSERT_TRUE(d.v);
  const std::int32_t angebot = d.c.BieteAn({"text/plain"}, {{"text/plain", "nur Text"}});
  d.c.ZiehenBetrete(0, 150, 50, angebot);
  Leere(*d.v, d.c);
  ASSERT_TRUE(d.v->ZiehDaten());
  EXPECT_EQ(d.v->ZiehDaten()->GetText(), "nur Text");
  d.c.ZiehenVerlasse();
  Leere(*d.v, d.c);
  EXPECT_EQ(d.Zaehle(EingabeArt::AblageVerlassen), 1u);
  EXPECT_FALSE(d.c.AngebotLebt(angebot));
  // Ohne Angebot bleibt eine Bewegung ohne Ereignis.
  d.c.ZiehenBewege(150, 50);
  Leere(*d.v, d.c);
  // The count of one comes from entering; the move after leaving added nothing.
  EXPECT_EQ(d.Zaehle(EingabeArt::AblageDarueber), 1u);
}

TEST(WaylandDaten, EigenesZiehen) {
  // The result must lie within what the caller allowed: a move reported by the compositor where
  // only Copy was allowed counts as None.
  const struct {
    const char* name;
    D erlaubt;
    std::uint32_t aktion;  // 0: abgebrochen
    D ergebnis;
  } faelle[] = {
      {"verschoben", D::Copy | D::Move, WaylandZiehen::kVerschieben, D::Move},
      {"verschoben ohne Erlaubnis", D::Copy, WaylandZiehen::kVerschieben, D::None},
      {"abgebrochen", D::Copy | D::Move, 0, D::None},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.name);
    Daten d;
    ASSERT_TRUE(d.v);
    // The drag needs the serial of a button that is held down, so the press comes first.
    d.Druecke();
    auto daten = std::make_shared<DataObject>();
    daten->SetText("gezogen");
    ASSERT_TRUE(d.f->KannZiehen());
    auto aufgabe = d.f->ZieheHinausAsync(daten, fall.erlaubt);
    EXPECT_FALSE(d.f->KannZiehen());
    // Ein zweites Ziehen, solange das erste läuft, scheitert.
    auto zweite = d.f->ZieheHinausAsync(daten, fall.erlaubt);
    // The refusal comes through the finished task and not as an exception from the call itself.
    ASSERT_TRUE(zweite.IstFertig());
    EXPECT_THROW(zweite.Ergebnis(), base::UngueltigeOperationFehler);

    const auto quelle = d.Anfragen("wl_data_source");
    EXPECT_TRUE(Enthaelt(quelle, "offer text/plain;charset=utf-8"));
    EXPECT_TRUE(Enthaelt(quelle, "set_actions " + std::to_string(WaylandZiehen::Aktionen(fall.erlaubt))));
    const auto geraet = d.Anfragen("wl_data_device");
    ASSERT_FALSE(geraet.empty());
    // The arguments are the source, the window it starts from, the icon, here none, and the serial
    // of the button press.
    EXPECT_EQ(geraet.back(), "start_drag Fläche Fläche - " + std::to_string(d.v->KnopfSerial()));
    // Makes the check above meaningful: with equal serials, a drag using the one from entering
    // would pass unnoticed.
    EXPECT_NE(d.v->KnopfSerial(), d.v->ZeigerSerial());
    EXPECT_EQ(d.Frage("text/plain"), "gezogen");

    // Über dem eigenen Fenster kommen die Daten unmittelbar, ohne Röhre.
    const std::int32_t angebot = d.c.BieteAn({"text/plain"});
    d.c.ZiehenBetrete(0, 150, 50, angebot);
    Leere(*d.v, d.c);
    EXPECT_EQ(d.v->ZiehDaten(), daten);
    EXPECT_FALSE(Enthaelt(d.Anfragen("wl_data_offer"), "receive text/plain ?"));
    d.c.ZiehenVerlasse();

    // Cleared so that the release counted further down can only come from the end of the drag.
    d.ereignisse.clear();
    if (fall.aktion) {
      // The finishing event names no action itself, so the last action reported before it decides
      // the result.
      d.c.QuelleAktion(fall.aktion);
      d.c.QuelleFertig();
    } else {
      d.c.QuelleAbbrechen();
    }
    Leere(*d.v, d.c);
    ASSERT_TRUE(aufgabe.IstFertig());
    EXPECT_EQ(aufgabe.Ergebnis(), fall.ergebnis);
    EXPECT_EQ(d.c.Quellenzahl(), 0);
    EXPECT_TRUE(d.f->KannZiehen());
    // Das Loslassen des linken Knopfs, das der Compositor während des Ziehens behielt.
    ASSERT_EQ(d.Zaehle(EingabeArt::ZeigerLosgelassen), 1u);
    const auto los = std::find_if(d.ereignisse.begin(), d.ereignisse.end(), [](const EingabeEreignis& e) {
      return e.Art == EingabeArt::ZeigerLosgelassen;
    });
    EXPECT_EQ(los->GeaenderteTaste, ZeigerTasten::Links);
    EXPECT_EQ(d.v->Tasten(), ZeigerTasten::Keine);
  }
}

TEST(WaylandDaten, VerwerfenBeendetZiehenUndGibtAngeboteFrei) {
  Daten d;
  ASSERT_TRUE(d.v);
  d.Druecke();
  auto daten = std::make_shared<DataObject>();
  daten->SetText("unterwegs");
  auto aufgabe = d.f->ZieheHinausAsync(daten, D::Copy);
  // Two offers are alive at the end, one as the selection and one under the drag, so that Dispose
  // has both kinds to free.
  d.c.Auswahl(d.c.BieteAn({"text/plain"}));
  const std::int32_t ziehen = d.c.BieteAn({"text/plain"});
  d.c.ZiehenBetrete(0, 150, 50, ziehen);
  Leere(*d.v, d.c);
  ASSERT_NE(d.v->ZiehAngebot(), nullptr);
  // Ein geschlossenes Fenster bekommt keine Ablage mehr; das Angebot läuft ohne es weiter.
  d.f->SetzeEingabeverwaltung(nullptr);
  d.f->Dispose();
  d.c.ZiehenBewege(151, 50);
  Leere(*d.v, d.c);
  // The one event is from entering; the move after the window closed reached nobody.
  EXPECT_EQ(d.Zaehle(EingabeArt::AblageDarueber), 1u);
  d.v->Dispose();
  // Whoever waits for the drag must not hang when the connection goes: Dispose completes the task
  // with None.
  ASSERT_TRUE(aufgabe.IstFertig());
  EXPECT_EQ(aufgabe.Ergebnis(), D::None);
  EXPECT_EQ(d.v->Angebotszahl(), 0u);
  EXPECT_EQ(d.v->ZiehQuelle(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
