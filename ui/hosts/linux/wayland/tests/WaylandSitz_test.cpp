// Die Eingabe der Wayland-Verbindung gegen den Skriptcompositor: Sitzgeräte, Zeiger mit Rad je
// Rahmen, Finger, Tastatur mit Belegung aus xkb-data und Wiederholung, Texteingabe auf dem Draht
// und das Zeigerbild mit dem Zeigerthema von adwaita-icon-theme.

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "ui/hosts/linux/wayland/WaylandFenster.h"
#include "ui/hosts/linux/wayland/tests/Belegungen.h"
#include "ui/hosts/linux/wayland/tests/Pumpe.h"

namespace velmor::ui {
namespace {

using test::Leere;
using test::Pumpe;
using test::Skriptcompositor;
using test::Umgebung;

constexpr std::uint32_t kA = 30, kUmschalt = 42;
constexpr std::uint32_t kShift = 1, kMod1 = 8;
// The sum of the wl_seat capability bits: pointer 1, keyboard 2, touch 4. Passing 1 instead leaves
// the pointer alone.
constexpr std::uint32_t kAlles = 7;

// Ein gezeigtes, konfiguriertes Fenster mit allen drei Geräten; die Kompositionstafel und das
// Zeigerthema hängen an der Umgebung und werden festgelegt.
struct Sitz {
  // The window is built before the devices are granted, and the subscription starts after its
  // first configure, so ereignisse holds input from the finished setup. The callback captures
  // this, so a Sitz has to stay where it was constructed.
  explicit Sitz(Skriptcompositor::Optionen o = {}, std::string themenordner = "/usr/share/icons",
                std::string themenname = "Adwaita")
      : thema("XCURSOR_THEME", std::move(themenname)),
        themenpfad("XCURSOR_PATH", std::move(themenordner)),
        c(o) {
    v = test::VerbindeMit(c);
    // Without a connection f stays null; the tests therefore check s.f before they touch anything
    // else.
    if (!v)
      return;
    f = Neues();
    abo = f->Eingabe().Abonniere([this](EingabeEreignis& e) { ereignisse.push_back(e); });
    c.SetzeFaehigkeiten(kAlles);
    Leere(*v, c);
  }
  // Shows a further window and returns once it is configured. Leere has to run before
  // Konfiguriere, so that the compositor already knows the new surface and Fensterzahl() - 1 is
  // its index.
  std::shared_ptr<WaylandFenster> Neues() {
    FensterOptionen fo;
    auto neu = std::static_pointer_cast<WaylandFenster>(std::shared_ptr<IHostWindow>(v->ErzeugeFenster(&fo)));
    neu->Zeige();
    Leere(*v, c);
    c.Konfiguriere(c.Fensterzahl() - 1, 0, 0, {});
    EXPECT_TRUE(Pumpe(*v, [&] { return neu->Konfiguriert(); }));
    return neu;
  }
  // Settles the traffic in both directions first, then hands out the events and leaves an empty
  // list. Each call thus returns what came since the previous one, and tests also use it to
  // discard events they don't care about.
  std::vector<EingabeEreignis> Nimm() {
    Leere(*v, c);
    return std::exchange(ereignisse, {});
  }
  std::string Text(const std::vector<EingabeEreignis>& es) {
    std::string s;
    for (const auto& e : es)
      if (e.Art == EingabeArt::Text)
        base::HaengeUtf8An(s, static_cast<char32_t>(e.Zeichen));
    return s;
  }

  // The order of these members matters. The environment is set before the connection reads it, and
  // destruction runs backwards: abo goes before the ereignisse its callback fills, the window
  // before the connection, the connection before the compositor.
  base::TempOrdner heim{"velmor-sitz"};
  Umgebung home{"HOME", heim.Pfad().string()};
  Umgebung composeDatei{"XCOMPOSEFILE", std::nullopt};
  Umgebung gebietsschema{"LC_ALL", "de_DE.UTF-8"};
  Umgebung thema, themenpfad;
  Skriptcompositor c;
  std::unique_ptr<WaylandVerbindung> v;
  std::shared_ptr<WaylandFenster> f;
  std::vector<EingabeEreignis> ereignisse;
  base::Abonnement abo;
};

TEST(WaylandSitz, GeraeteJeFaehigkeitEntzogeneWerdenFreigegeben) {
  Sitz s;
  ASSERT_TRUE(s.f);
  EXPECT_EQ(s.c.Geraete("wl_pointer"), 1);
  EXPECT_EQ(s.c.Geraete("wl_keyboard"), 1);
  EXPECT_EQ(s.c.Geraete("wl_touch"), 1);
  // Gives the sitz a keyboard focus and a finger on the surface, so that taking the devices away
  // has something to undo.
  s.c.TastaturBetrete(0);
  s.c.Beruehre(0, 1, 2, 3);
  s.Nimm();
  // Ohne Tastatur und Berührung: beide freigegeben, der Finger abgebrochen, der Fokus fort.
  s.c.SetzeFaehigkeiten(1);
  const auto es = s.Nimm();
  // One event for the finger and none for the keyboard: its lost focus shows in TastaturFenster
  // alone.
  ASSERT_EQ(es.size(), 1u);
  EXPECT_EQ(es[0].Art, EingabeArt::ZeigerAbgebrochen);
  EXPECT_EQ(s.v->TastaturFenster(), nullptr);
  EXPECT_EQ(s.c.Geraete("wl_pointer"), 1);
  EXPECT_EQ(s.c.Geraete("wl_keyboard"), 0);
  EXPECT_EQ(s.c.Geraete("wl_touch"), 0);
  // Zurück: neue Geräte.
  s.c.SetzeFaehigkeiten(kAlles);
  Leere(*s.v, s.c);
  EXPECT_EQ(s.c.Geraete("wl_keyboard"), 1);
  EXPECT_EQ(s.c.Geraete("wl_touch"), 1);
}

TEST(WaylandSitz, ZeigerBetretenTastenUndVerlassen) {
  Sitz s;
  ASSERT_TRUE(s.f);
  s.c.ZeigerBetrete(0, 10.5, 20.25);
  s.c.ZeigerTaste(272, true);
  s.c.ZeigerBewege(11, 21);
  s.c.ZeigerTaste(280, true);  // kein Knopf der Oberfläche
  s.c.ZeigerTaste(272, false);
  s.c.ZeigerVerlasse(0);
  s.c.ZeigerBewege(50, 50);  // ohne Fokus: nur die Lage
  const auto es = s.Nimm();
  struct Erwartet {
    EingabeArt Art;
    ZeigerTasten Tasten, Geaendert;
    float Druck;
    double X, Y;
  };
  // Seven calls yield five events, since button 280 and the motion after leaving report nothing.
  // The leave event repeats the last position inside the window, 11/21, and carries pressure 0.5
  // although no button is held.
  const Erwartet erwartet[] = {
      {EingabeArt::ZeigerBewegt, ZeigerTasten::Keine, ZeigerTasten::Keine, 0, 10.5, 20.25},
      {EingabeArt::ZeigerGedrueckt, ZeigerTasten::Links, ZeigerTasten::Links, 0.5f, 10.5, 20.25},
      {EingabeArt::ZeigerBewegt, ZeigerTasten::Links, ZeigerTasten::Keine, 0.5f, 11, 21},
      {EingabeArt::ZeigerLosgelassen, ZeigerTasten::Keine, ZeigerTasten::Links, 0, 11, 21},
      {EingabeArt::ZeigerVerlassen, ZeigerTasten::Keine, ZeigerTasten::Keine, 0.5f, 11, 21},
  };
  ASSERT_EQ(es.size(), std::size(erwartet));
  for (std::size_t i = 0; i < es.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(es[i].Art, erwartet[i].Art);
    // The mouse has the fixed id 1; fingers are numbered from 100, so the two cannot collide.
    EXPECT_EQ(es[i].ZeigerId, 1u);
    EXPECT_EQ(es[i].ZeigerArt, ZeigerArt::Maus);
    EXPECT_EQ(es[i].Tasten, erwartet[i].Tasten);
    EXPECT_EQ(es[i].GeaenderteTaste, erwartet[i].Geaendert);
    EXPECT_EQ(es[i].Druck, erwartet[i].Druck);
    EXPECT_EQ(es[i].Position.X, erwartet[i].X);
    EXPECT_EQ(es[i].Position.Y, erwartet[i].Y);
  }
  // Das Betreten zeigt den Pfeil des Themas mit der Serial des Betretens.
  const auto anfragen = s.c.Anfragen("wl_pointer");
  ASSERT_FALSE(anfragen.empty());
  EXPECT_TRUE(anfragen[0].starts_with("set_cursor " + std::to_string(s.v->ZeigerSerial()) + " Fläche "))
      << anfragen[0];
  EXPECT_EQ(s.v->Tasten(), ZeigerTasten::Keine);
}

// Wheel steps are collected until the frame event, if the sitz version has one. A continuous value
// is divided by 10, a notch value by 120, and the vertical axis changes its sign while the
// horizontal one keeps it.
TEST(WaylandSitz, RadJeRahmenNachSitzversion) {
  struct Fall {
    const char* Name;
    std::uint32_t Version;
    std::function<void(Skriptcompositor&)> Schicke;
    std::vector<std::pair<double, double>> Erwartet;
  };
  const Fall faelle[] = {
      {"Version 8: Rastung gilt",
       8,
       [](Skriptcompositor& c) {
         // Both values describe the same turn and the notch wins: 120 / 120 gives -1 after the
         // change of sign, where 15.0 / 10 would have given -1.5.
         c.ZeigerAchse(0, 15.0);
         c.ZeigerAchse(0, 120, true);
         c.ZeigerRahmen();
       },
       {{0, -1}}},
      {"Version 5: stetig",
       5,
       [](Skriptcompositor& c) {
         c.ZeigerAchse(0, 15.0);
         c.ZeigerRahmen();
       },
       {{0, -1.5}}},
      {"Version 4: sofort", 4, [](Skriptcompositor& c) { c.ZeigerAchse(0, 15.0); }, {{0, -1.5}}},
      {"waagrecht",
       8,
       [](Skriptcompositor& c) {
         c.ZeigerAchse(1, 10.0);
         c.ZeigerRahmen();
       },
       {{1, 0}}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.Name);
    Skriptcompositor::Optionen o;
    o.SitzVersion = f.Version;
    Sitz s(o);
    ASSERT_TRUE(s.f);
    s.c.ZeigerBetrete(0, 5, 6);
    // Drops the motion event from entering; the loop below accepts wheel events and nothing else.
    s.Nimm();
    f.Schicke(s.c);
    std::vector<std::pair<double, double>> raeder;
    for (const auto& e : s.Nimm()) {
      ASSERT_EQ(e.Art, EingabeArt::ZeigerRad);
      EXPECT_EQ(e.Position.X, 5);
      raeder.emplace_back(e.RadX, e.RadY);
    }
    EXPECT_EQ(raeder, f.Erwartet);
  }
}

TEST(WaylandSitz, FingerIdsGrenzeUndAbbruch) {
  Sitz s;
  ASSERT_TRUE(s.f);
  // The second finger has a negative id, which is still accepted and reported as 100, while id 3
  // becomes 103.
  s.c.Beruehre(0, 3, 1, 2);
  s.c.Beruehre(0, -1, 3, 4);
  s.c.BeruehrungAuf(-1);
  auto es = s.Nimm();
  ASSERT_EQ(es.size(), 4u);
  EXPECT_EQ(es[0].ZeigerId, 103u);
  EXPECT_EQ(es[0].ZeigerArt, ZeigerArt::Touch);
  EXPECT_EQ(es[1].ZeigerId, 100u);
  // Lifting a finger gives two events, released and left. The protocol sends no position with it,
  // so both rely on the last known one, here x = 3.
  EXPECT_EQ(es[2].Art, EingabeArt::ZeigerLosgelassen);
  EXPECT_EQ(es[3].Art, EingabeArt::ZeigerVerlassen);
  EXPECT_EQ(es[3].Position.X, 3);

  // Finger 3 is still down, so of these 32 new ones 31 fit below the limit of 32. The last, id 41,
  // is ignored, and lifting it gives no event either.
  for (std::int32_t id = 10; id < 42; ++id)
    s.c.Beruehre(0, id, 0, 0);
  s.c.BeruehrungAuf(41);  // der 33. Finger
  es = s.Nimm();
  EXPECT_EQ(es.size(), 31u);
  EXPECT_EQ(s.v->Beruehrungen(), 32u);
  s.c.BeruehrungAbbruch();
  es = s.Nimm();
  // One cancel from the compositor ends all fingers, with one event for each of the 32 that were
  // tracked.
  ASSERT_EQ(es.size(), 32u);
  for (const auto& e : es)
    EXPECT_EQ(e.Art, EingabeArt::ZeigerAbgebrochen);
  EXPECT_EQ(s.v->Beruehrungen(), 0u);
}

TEST(WaylandSitz, TastaturMitBelegungTextUndWiederholung) {
  Sitz s;
  ASSERT_TRUE(s.f);
  const int fd = test::Memfd(test::BelegungAusXkbData("de"));
  s.c.Tastaturbelegung(1, fd, static_cast<std::uint32_t>(test::BelegungAusXkbData("de").size()));
  Libc::Close(fd);
  s.c.Tastenwiederholung(100, 40);
  s.c.TastaturBetrete(0);
  Leere(*s.v, s.c);
  ASSERT_NE(s.v->Xkb().Belegung(), nullptr);

  // Alt+a: die Taste, kein Text.
  s.c.Modifikatoren(kMod1, 0, 0, 0);
  // Press and release make up the two events; a text event for the a would be a third.
  s.c.Taste(kA, true);
  s.c.Taste(kA, false);
  auto es = s.Nimm();
  ASSERT_EQ(es.size(), 2u);
  EXPECT_EQ(es[0].Key, Key::A);
  EXPECT_EQ(es[0].Modifikatoren, ModifierKeys::Alt);

  // Shift+a: Taste und Text, beide ohne Wiederholungsmerkmal; gehalten wiederholt sich beides.
  s.c.Modifikatoren(kShift, 0, 0, 0);
  s.c.Taste(kA, true);
  es = s.Nimm();
  ASSERT_EQ(es.size(), 2u);
  EXPECT_EQ(es[0].Art, EingabeArt::TasteGedrueckt);
  EXPECT_EQ(es[0].Modifikatoren, ModifierKeys::Shift);
  EXPECT_FALSE(es[0].Wiederholung);
  EXPECT_EQ(es[1].Art, EingabeArt::Text);
  EXPECT_EQ(es[1].Zeichen, 'A');
  EXPECT_FALSE(es[1].Wiederholung);
  // Waits on ereignisse directly, because Nimm would return before the repetition is due. Four
  // events are two rounds of key and text.
  EXPECT_TRUE(Pumpe(*s.v, [&] { return s.ereignisse.size() >= 4; }));
  es = s.Nimm();
  // Sent after the repeats were taken, so that the release cannot end up among the events checked
  // below.
  s.c.Taste(kA, false);
  EXPECT_TRUE(es[0].Wiederholung);
  EXPECT_EQ(es[1].Art, EingabeArt::Text);
  EXPECT_TRUE(es[1].Wiederholung);
  s.Nimm();
  EXPECT_EQ(s.v->Wiederholung().naechste, Tastenwiederholung::kNichts);

  // Umschalt selbst wiederholt sich nicht.
  s.c.Taste(kUmschalt, true);
  es = s.Nimm();
  EXPECT_EQ(s.v->Wiederholung().naechste, Tastenwiederholung::kNichts);
  s.c.Taste(kUmschalt, false);
  // The compositor never withdraws the Shift mask set above; leaving is what has to clear it.
  s.c.TastaturVerlasse(0);
  s.Nimm();
  EXPECT_EQ(s.v->Modifikatoren(), ModifierKeys::None);
}

TEST(WaylandSitz, OhneXkbcommonTastenOhneTextUndWiederholung) {
  Sitz s;
  ASSERT_TRUE(s.f);
  const std::string& de = test::BelegungAusXkbData("de");
  {
    // Makes the library impossible to load while the keymap arrives. The redirection ends with the
    // block, yet the connection goes on without xkbcommon, as OhneXkb shows afterwards.
    Xkb::Umleitung fehlt("libxkbcommon-gibt-es-nicht");
    const int fd = test::Memfd(de);
    s.c.Tastaturbelegung(1, fd, static_cast<std::uint32_t>(de.size()));
    Libc::Close(fd);
    s.c.Tastenwiederholung(100, 10);
    s.c.TastaturBetrete(0);
    Leere(*s.v, s.c);
  }
  EXPECT_TRUE(s.v->Xkb().OhneXkb());
  // No modifiers event is sent here: without xkbcommon, Shift has to be derived from the key
  // itself.
  s.c.Taste(kUmschalt, true);
  s.c.Taste(kA, true);
  // Leaves a repetition time to come due, so that its absence from the events means something.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const auto es = s.Nimm();
  ASSERT_EQ(es.size(), 2u);
  EXPECT_EQ(es[1].Key, Key::A);
  EXPECT_EQ(es[1].Modifikatoren, ModifierKeys::Shift);
  EXPECT_EQ(s.v->Wiederholung().naechste, Tastenwiederholung::kNichts);
}

TEST(WaylandSitz, TexteingabeAufDemDrahtUndKompositionen) {
  Skriptcompositor::Optionen o;
  o.Texteingabe = true;
  Sitz s(o);
  ASSERT_TRUE(s.f);
  ASSERT_NE(s.v->TexteingabeObjekt(), nullptr);
  s.c.TextBetrete(0);
  Leere(*s.v, s.c);
  EXPECT_TRUE(s.c.Anfragen("zwp_text_input_v3").empty());  // noch kein Zustand

  TexteingabeZustand kennwort;
  kennwort.Aktiv = kennwort.ImeErlaubt = kennwort.Kennwort = true;
  // The rectangle goes out in whole numbers: 10.5 becomes 10 and 11.5 becomes 12, halves going to
  // the even neighbour, and the width 0.3 is raised to 1.
  kennwort.Caret = {10.5, 11.5, 0.3, 17.2};
  s.f->SetzeTexteingabe(kennwort);
  TexteingabeZustand text = kennwort;
  text.Kennwort = false;
  // A caret with NaN cannot be sent, so the second batch has no rectangle. It also has no second
  // enable, since just the changed content type is due.
  text.Caret.X = NAN;
  s.f->SetzeTexteingabe(text);
  Leere(*s.v, s.c);
  // 192 is 64 + 128, the hints for hidden text and sensitive data, and 8 is the purpose password.
  // Nothing takes effect before its commit, so each batch ends with one.
  const std::vector<std::string> erwartet = {
      "enable", "set_content_type 192 8", "set_cursor_rectangle 10 12 1 17",
      "commit", "set_content_type 0 0",   "commit"};
  EXPECT_EQ(s.c.Anfragen("zwp_text_input_v3"), erwartet);

  // Ein Zustand aus einem Fenster ohne Texteingabefokus schaltet aus.
  auto zweites = s.Neues();
  zweites->SetzeTexteingabe(text);
  Leere(*s.v, s.c);
  auto anfragen = s.c.Anfragen("zwp_text_input_v3");
  // The number of earlier requests is left open; the last two are what counts.
  ASSERT_GE(anfragen.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(anfragen.end() - 2, anfragen.end()),
            (std::vector<std::string>{"disable", "commit"}));

  // Vorläufiger Text mit Byte-Cursor, Übernahme, dann ein Verlassen mitten in einer Komposition.
  s.Nimm();
  // The cursor comes as a byte offset and is reported in characters: é takes two bytes, so 3
  // becomes 2. The preedit is applied with TextFertig, not before.
  s.c.TextVorlaeufig("a\xC3\xA9", 3, 3);
  s.c.TextFertig();
  s.c.TextUebernimm("x");
  s.c.TextFertig();
  s.c.TextVorlaeufig("b", 1, 1);
  s.c.TextFertig();
  s.c.TextVerlasse(0);
  const auto es = s.Nimm();
  ASSERT_EQ(es.size(), 6u);
  EXPECT_EQ(es[0].Art, EingabeArt::KompositionBeginn);
  EXPECT_EQ(es[1].Art, EingabeArt::KompositionAenderung);
  EXPECT_EQ(es[1].KompositionsText, "a\xC3\xA9");
  EXPECT_EQ(es[1].KompositionsCursor, 2);
  EXPECT_EQ(es[2].Art, EingabeArt::KompositionEnde);
  EXPECT_EQ(es[2].KompositionsText, "x");
  EXPECT_EQ(es[3].Art, EingabeArt::KompositionBeginn);
  EXPECT_EQ(es[4].Art, EingabeArt::KompositionAenderung);
  // Leaving ends the open composition with empty text: the unfinished b is dropped and not taken
  // over.
  EXPECT_EQ(es[5].Art, EingabeArt::KompositionEnde);
  EXPECT_EQ(es[5].KompositionsText, "");
  EXPECT_EQ(s.v->TextFenster(), nullptr);
  EXPECT_FALSE(s.f->Komposition().Aktiv());
}

// A 2x2 image in one colour, hence four pixels. Different colours make the images distinguishable
// in the attached buffers.
std::shared_ptr<const graphics::BitmapSource> Bild(std::uint32_t farbe) {
  const std::vector<std::uint32_t> pixel(4, farbe);
  return graphics::BitmapSource::Create(2, 2, pixel, 96, 96);
}

TEST(WaylandSitz, ZeigerbilderVerbergenEigeneBilderUndZwischenspeicher) {
  Sitz s;
  ASSERT_TRUE(s.f);
  s.c.ZeigerBetrete(0, 1, 1);
  Leere(*s.v, s.c);
  // Later changes of the picture reuse the serial of entering, so one copy serves all comparisons
  // below.
  const std::string serial = std::to_string(s.v->ZeigerSerial());

  s.f->SetzeCursor(Cursors::Von(CursorArt::None));
  Leere(*s.v, s.c);
  // Hiding is a set_cursor without a surface, written as "-", and not a transparent picture.
  EXPECT_EQ(s.c.Anfragen("wl_pointer").back(), "set_cursor " + serial + " - 0 0");

  const auto eigenes = Cursor::AusBild(Bild(0xFF112233u), 1, 0);
  s.f->SetzeCursor(eigenes);
  Leere(*s.v, s.c);
  EXPECT_EQ(s.c.Anfragen("wl_pointer").back(), "set_cursor " + serial + " Fläche 1 0");
  const auto flaeche = s.c.Zeigerflaeche();
  ASSERT_FALSE(flaeche.Anhaenge.empty());
  EXPECT_EQ(flaeche.Anhaenge.back().Breite, 2);
  EXPECT_EQ(flaeche.Anhaenge.back().Pixel, std::vector<std::uint32_t>(4, 0xFF112233u));
  // The buffer of the theme arrow shown first is not part of this count.
  EXPECT_EQ(s.v->Zeigerpufferzahl(), 1u);

  // Ab acht Puffern fallen alle ausser dem gezeigten.
  std::vector<CursorRef> behalten;
  for (std::uint32_t i = 0; i < 8; ++i) {
    behalten.push_back(Cursor::AusBild(Bild(0xFF000000u | i), 0, 0));
    s.f->SetzeCursor(behalten.back());
  }
  // The first own image and seven of these make eight. Clearing leaves the shown one, and the last
  // image makes it two.
  EXPECT_EQ(s.v->Zeigerpufferzahl(), 2u);
  ASSERT_NE(s.v->ZeigerpufferAktiv(), nullptr);
  // Showing the same cursor again finds its buffer and creates none.
  s.f->SetzeCursor(behalten.back());
  EXPECT_EQ(s.v->Zeigerpufferzahl(), 2u);

  // Ausserhalb des Fensters wird nur behalten, nicht gezeigt.
  Leere(*s.v, s.c);
  // Counted before leaving, so the comparison covers both the leave and the later SetzeCursor.
  const std::size_t vorher = s.c.Anfragen("wl_pointer").size();
  s.c.ZeigerVerlasse(0);
  Leere(*s.v, s.c);
  s.f->SetzeCursor(Cursors::Arrow());
  Leere(*s.v, s.c);
  EXPECT_EQ(s.c.Anfragen("wl_pointer").size(), vorher);
}

TEST(WaylandSitz, ZeigerthemaMitErsatzUndBildOhnePuffer) {
  // Ein Thema mit nur dem alten Namen des Pfeils: jede andere Art fällt auf ihn zurück.
  base::TempOrdner ordner{"velmor-zeigerthema"};
  std::filesystem::create_directories(ordner.Pfad() / "Probe" / "cursors");
  std::filesystem::copy_file("/usr/share/icons/Adwaita/cursors/left_ptr",
                             ordner.Pfad() / "Probe" / "cursors" / "left_ptr");
  Sitz s({}, ordner.Pfad().string(), "Probe");
  ASSERT_TRUE(s.f);
  ASSERT_NE(s.v->CursorThema(), nullptr);
  s.c.ZeigerBetrete(0, 1, 1);
  Leere(*s.v, s.c);
  const auto pfeil = s.c.Zeigerflaeche().Anhaenge;
  ASSERT_FALSE(pfeil.empty());
  s.f->SetzeCursor(Cursors::Von(CursorArt::IBeam));
  Leere(*s.v, s.c);
  auto anhaenge = s.c.Zeigerflaeche().Anhaenge;
  // The attachments are a growing history. Exactly one more proves that the I-beam was really
  // drawn, even though its pixels equal the arrow's.
  ASSERT_EQ(anhaenge.size(), pfeil.size() + 1);
  EXPECT_EQ(anhaenge.back().Pixel, pfeil.back().Pixel);

  // Ein eigenes Bild, dessen Puffer nicht entsteht (die Datei darf nicht wachsen): das Themenbild
  // seiner Art, hier wieder der Pfeil.
  rlimit alt{};
  getrlimit(RLIMIT_FSIZE, &alt);
  // Exceeding the file size limit raises SIGXFSZ, which by default ends the process. Ignored, the
  // call fails with an error that the cursor code can handle.
  auto* vorher = std::signal(SIGXFSZ, SIG_IGN);
  rlimit eng = alt;
  // Four bytes are too few for the 16 of a 2x2 image. The soft limit alone is lowered, because an
  // unprivileged process could not raise the hard one again. Both settings hold for the whole
  // process and are restored right after the call.
  eng.rlim_cur = 4;
  setrlimit(RLIMIT_FSIZE, &eng);
  s.f->SetzeCursor(Cursor::AusBild(Bild(0xFF445566u), 0, 0));
  setrlimit(RLIMIT_FSIZE, &alt);
  std::signal(SIGXFSZ, vorher);
  Leere(*s.v, s.c);
  anhaenge = s.c.Zeigerflaeche().Anhaenge;
  ASSERT_EQ(anhaenge.size(), pfeil.size() + 2);
  EXPECT_EQ(anhaenge.back().Pixel, pfeil.back().Pixel);
  // The failed attempt leaves no entry behind, neither in the cache nor as the active buffer.
  EXPECT_EQ(s.v->Zeigerpufferzahl(), 0u);
  EXPECT_EQ(s.v->ZeigerpufferAktiv(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
