// Die Tastatur gegen das echte libxkbcommon: Belegungen aus xkb-data (so, wie ein Compositor sie
// übersetzt und hinter einem memfd schickt), Kompositionen aus den Tafeln von libx11-data und
// Belegungen, die ein feindlicher Compositor schicken könnte.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "ui/hosts/linux/Bibliotheken.h"
#include "ui/hosts/linux/Kompositionsfolge.h"
#include "ui/hosts/linux/Libc.h"
#include "ui/hosts/linux/wayland/Xkb.h"
#include "ui/hosts/linux/wayland/XkbTastatur.h"
#include "ui/hosts/linux/wayland/tests/Belegungen.h"

namespace velmor::ui {
namespace {

using test::BelegungAusXkbData;
using test::Memfd;
using test::Umgebung;

// evdev-Codes und Modifikatormasken der Belegungen aus den evdev-Regeln.
constexpr std::uint32_t kA = 30, kE = 18, kQ = 16, kY = 21, kTilde = 41, kAkut = 13, kUmschalt = 42,
                        kEingabe = 28;
constexpr std::uint32_t kShift = 1, kControl = 4, kMod1 = 8, kMod4 = 64, kMod5 = 128;

bool Offen(int fd) {
  return fcntl(fd, F_GETFD) != -1 || errno != EBADF;
}

// Schickt eine Belegung wie das keymap-Ereignis und prüft, dass der Deskriptor zu ist.
void Schicke(XkbTastatur& t, std::string_view inhalt, std::uint32_t format = 1) {
  const int fd = Memfd(inhalt);
  t.TastaturBelegung(format, fd, static_cast<std::uint32_t>(inhalt.size()));
  EXPECT_FALSE(Offen(fd));
}

// Was beim Fenster mit Tastaturfokus ankommt.
struct Fenster {
  std::vector<EingabeEreignis> Tasten;
  std::vector<EingabeEreignis> Texte;
  Kompositionsfolge Folge{[this](const EingabeEreignis& e) { Texte.push_back(e); }};

  XkbTastatur::Ziel Gib() {
    return [this](const EingabeEreignis& e) { Tasten.push_back(e); };
  }
  XkbTastatur::Folge Komposition() {
    return [this] { return &Folge; };
  }
  std::string Text() const {
    std::string s;
    for (const auto& e : Texte)
      base::HaengeUtf8An(s, static_cast<char32_t>(e.Zeichen));
    return s;
  }
};

// Ein Druck und das Loslassen einer Taste unter den gegebenen Modifikatoren; gibt den Text.
std::string Tippe(XkbTastatur& t, Fenster& f, std::uint32_t evdev, std::uint32_t maske = 0) {
  t.TastaturModifikatoren(maske, 0, 0, 0);
  const std::size_t vorher = f.Texte.size();
  t.Taste(evdev, true, false, 10, f.Gib(), f.Komposition());
  t.Taste(evdev, false, false, 11, f.Gib(), f.Komposition());
  std::string s;
  for (std::size_t i = vorher; i < f.Texte.size(); ++i)
    base::HaengeUtf8An(s, static_cast<char32_t>(f.Texte[i].Zeichen));
  return s;
}

// Die Kompositionstafel hängt an der Umgebung: eine eigene Tafel des Benutzers oder ein anderes
// Gebietsschema änderten, was die Tests sehen.
class XkbTastaturTest : public ::testing::Test {
 protected:
  base::TempOrdner heim{"velmor-xkb"};
  Umgebung home{"HOME", heim.Pfad().string()};
  Umgebung composeDatei{"XCOMPOSEFILE", std::nullopt};
  Umgebung konfiguration{"XDG_CONFIG_HOME", std::nullopt};
  Umgebung localeOrdner{"XLOCALEDIR", std::nullopt};
  Umgebung alle{"LC_ALL", "de_DE.UTF-8"};
};

TEST(Xkb, GebietsschemaAusDerErstenGesetztenVariable) {
  struct Fall {
    std::optional<std::string> Alle, Ctype, Lang;
    std::string Erwartet;
  };
  const Fall faelle[] = {
      {"de_DE.UTF-8", "fr_FR.UTF-8", "en_US.UTF-8", "de_DE.UTF-8"},
      {"", "fr_FR.UTF-8", "en_US.UTF-8", "fr_FR.UTF-8"},
      {std::nullopt, "", "pt_BR.UTF-8", "pt_BR.UTF-8"},
      {std::nullopt, std::nullopt, std::nullopt, "C"},
      {"", "", "", "C"},
  };
  for (const auto& f : faelle) {
    Umgebung a("LC_ALL", f.Alle), c("LC_CTYPE", f.Ctype), l("LANG", f.Lang);
    EXPECT_EQ(Xkb::Gebietsschema(), f.Erwartet);
  }
}

TEST_F(XkbTastaturTest, DeutscheBelegungTastenModifikatorenUndText) {
  XkbTastatur t;
  Fenster f;
  // Ohne Belegung: Tasten nach der Lage, aber weder Text noch Wiederholung.
  EXPECT_EQ(Tippe(t, f, kA), "");
  ASSERT_EQ(f.Tasten.size(), 2u);
  EXPECT_EQ(f.Tasten[0].Key, Key::A);
  EXPECT_FALSE(t.Wiederholt(kA));

  Schicke(t, BelegungAusXkbData("de"));
  ASSERT_NE(t.Belegung(), nullptr);
  ASSERT_NE(t.Komposition(), nullptr);
  EXPECT_TRUE(t.Wiederholt(kA));
  EXPECT_FALSE(t.Wiederholt(kUmschalt));

  struct Fall {
    std::uint32_t Evdev, Maske;
    Key Taste;
    ModifierKeys Modifikatoren;
    std::string Text;
  };
  const Fall faelle[] = {
      {kA, 0, Key::A, ModifierKeys::None, "a"},
      {kA, kShift, Key::A, ModifierKeys::Shift, "A"},
      {kA, kMod1, Key::A, ModifierKeys::Alt, ""},
      {kA, kControl, Key::A, ModifierKeys::Control, ""},
      {kA, kMod4 | kShift, Key::A, ModifierKeys::Windows | ModifierKeys::Shift, ""},
      // Die Belegung vor der Lage: wo die US-Tastatur Y hat, liegt hier Z.
      {kY, 0, Key::Z, ModifierKeys::None, "z"},
      // AltGr ist kein Alt: @ auf Q.
      {kQ, kMod5, Key::Q, ModifierKeys::None, "@"},
      // Enter ist eine Taste, kein Text.
      {kEingabe, 0, Key::Enter, ModifierKeys::None, ""},
  };
  for (const auto& fall : faelle) {
    f.Tasten.clear();
    EXPECT_EQ(Tippe(t, f, fall.Evdev, fall.Maske), fall.Text) << fall.Evdev << " " << fall.Maske;
    ASSERT_EQ(f.Tasten.size(), 2u);
    EXPECT_EQ(f.Tasten[0].Art, EingabeArt::TasteGedrueckt);
    EXPECT_EQ(f.Tasten[0].Key, fall.Taste);
    EXPECT_EQ(f.Tasten[0].Modifikatoren, fall.Modifikatoren);
    EXPECT_EQ(f.Tasten[1].Art, EingabeArt::TasteLosgelassen);
  }

  // Der Text einer Taste trägt ihr Wiederholungsmerkmal, nicht die Modifikatoren: Shift+a ist
  // keine Wiederholung, die Wiederholung von a schon.
  t.TastaturModifikatoren(kShift, 0, 0, 0);
  f.Texte.clear();
  t.Taste(kA, true, false, 20, f.Gib(), f.Komposition());
  t.Taste(kA, true, true, 60, f.Gib(), f.Komposition());
  ASSERT_EQ(f.Texte.size(), 2u);
  EXPECT_FALSE(f.Texte[0].Wiederholung);
  EXPECT_TRUE(f.Texte[1].Wiederholung);
  EXPECT_EQ(f.Text(), "AA");

  t.Verlassen();
  EXPECT_EQ(t.Modifikatoren(), ModifierKeys::None);
}

TEST_F(XkbTastaturTest, ToteTastenUndKompositionUeberEinenBelegungswechsel) {
  XkbTastatur t;
  Fenster f;
  Schicke(t, BelegungAusXkbData("de"));
  ASSERT_NE(t.Komposition(), nullptr);

  EXPECT_EQ(Tippe(t, f, kTilde), "");  // ^ ist tot
  EXPECT_EQ(Tippe(t, f, kE), "ê");
  EXPECT_EQ(Tippe(t, f, kAkut), "");
  EXPECT_EQ(Tippe(t, f, kE, kShift), "É");
  // Eine Folge, die es nicht gibt, bricht ab und gibt für keine der beiden Tasten Text.
  EXPECT_EQ(Tippe(t, f, kTilde), "");
  EXPECT_EQ(Tippe(t, f, kQ), "");
  EXPECT_EQ(Tippe(t, f, kQ), "q");
  // Die Umschalttaste selbst nimmt an keiner Folge teil und unterbricht sie nicht.
  EXPECT_EQ(Tippe(t, f, kTilde), "");
  EXPECT_EQ(Tippe(t, f, kUmschalt, kShift), "");
  EXPECT_EQ(Tippe(t, f, kE), "ê");

  // Ein Layoutwechsel mitten in der Folge: Belegung und Zustand neu, die Folge läuft weiter.
  EXPECT_EQ(Tippe(t, f, kAkut), "");
  xkb_keymap* alteBelegung = t.Belegung();
  xkb_compose_state* komposition = t.Komposition();
  Schicke(t, BelegungAusXkbData("us"));
  EXPECT_NE(t.Belegung(), alteBelegung);
  EXPECT_EQ(t.Komposition(), komposition);
  EXPECT_EQ(Tippe(t, f, kE), "é");
  EXPECT_EQ(Tippe(t, f, kY), "y");  // jetzt US
}

TEST_F(XkbTastaturTest, GebietsschemaOhneKompositionsdaten) {
  Umgebung ohne("LC_ALL", "xx_YY.UTF-8");
  XkbTastatur t;
  Fenster f;
  Schicke(t, BelegungAusXkbData("de"));
  ASSERT_NE(t.Belegung(), nullptr);
  EXPECT_EQ(t.Komposition(), nullptr);
  // Texte kommen dann allein aus der Belegung; eine tote Taste hat keinen.
  EXPECT_EQ(Tippe(t, f, kTilde), "");
  EXPECT_EQ(Tippe(t, f, kE), "e");
}

TEST_F(XkbTastaturTest, FeindlicheBelegungenWerdenUebergangen) {
  const std::string& de = BelegungAusXkbData("de");
  const std::string& us = BelegungAusXkbData("us");

  struct Fall {
    const char* Name;
    std::uint32_t Format;
    std::string Inhalt;
    std::optional<off_t> Dateilaenge;  // sonst die Länge des Inhalts
    std::int64_t Angekuendigt;         // -1: die Dateilänge
    bool Angenommen;
  };
  const std::uint32_t k16MiB = XkbTastatur::kMaxBelegung;
  // Endet die Datei an einer Seitengrenze ohne Null, träfe schon die Suche nach der Null die Seite
  // hinter dem Ende.
  std::string seitenweise = us;
  seitenweise.resize((us.size() / 4096 + 1) * 4096, '\n');
  // Ein Komma als erstes Element einer Liste brächte libxkbcommon 1.5 zum Absturz; in einem
  // Kommentar oder einer Zeichenkette schadet es nicht.
  const auto ersetzt = [&us](std::string_view alt, std::string_view neu) {
    std::string s = us;
    const std::size_t stelle = s.find(alt);
    EXPECT_NE(stelle, std::string::npos) << alt;
    return s.replace(stelle, alt.size(), neu);
  };
  const std::string komma = ersetzt("{\t[               1,", "{ , [ 1,");
  const std::string kommaImKommentar = ersetzt("key <ESC>", "// { , [ a ] }\n\tkey <ESC>");
  const std::string kommaImNamen = ersetzt("name[Group1]=\"English (US)\"", "name[Group1]=\"{ , # \\\\\"");
  const Fall faelle[] = {
      {"Format 0", 0, us, std::nullopt, -1, false},
      {"Format 2", 2, us, std::nullopt, -1, false},
      {"Grösse 0", 1, us, std::nullopt, 0, false},
      {"genau 16 MiB", 1, us, k16MiB, -1, true},
      {"16 MiB und ein Byte", 1, us, k16MiB + 1, -1, false},
      {"Null im Text", 1, us + std::string(1, '\0') + "xkb_keymap { unsinn", std::nullopt, -1, true},
      {"Datei kürzer als angekündigt", 1, seitenweise, std::nullopt, 1 << 20, false},
      {"Komma nach Klammer", 1, komma, std::nullopt, -1, false},
      {"Komma nach Klammer im Kommentar", 1, kommaImKommentar, std::nullopt, -1, true},
      {"Komma nach Klammer im Namen", 1, kommaImNamen, std::nullopt, -1, true},
      {"kein Belegungstext", 1, "xkb_keymap { das ist keine Belegung", std::nullopt, -1, false},
      {"nur Nullen", 1, std::string(4096, '\0'), std::nullopt, -1, false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.Name);
    XkbTastatur t;
    Fenster f;
    Schicke(t, de);
    xkb_keymap* vorher = t.Belegung();
    ASSERT_NE(vorher, nullptr);

    const int fd = Memfd(fall.Inhalt, fall.Dateilaenge);
    const std::int64_t laenge = fall.Dateilaenge.value_or(static_cast<off_t>(fall.Inhalt.size()));
    t.TastaturBelegung(fall.Format, fd,
                       static_cast<std::uint32_t>(fall.Angekuendigt < 0 ? laenge : fall.Angekuendigt));
    EXPECT_FALSE(Offen(fd));
    EXPECT_EQ(t.Belegung() != vorher, fall.Angenommen);
    // Angenommen gilt US, sonst bleibt die deutsche Belegung.
    EXPECT_EQ(Tippe(t, f, kY), fall.Angenommen ? "y" : "z");
  }

  // Ein Deskriptor, der sich nicht abbilden lässt: eine Röhre.
  XkbTastatur t;
  int roehre[2];
  ASSERT_EQ(Libc::Pipe2(roehre, O_CLOEXEC), 0);
  ASSERT_TRUE(Libc::SchreibeAlles(roehre[1], us.data(), us.size() < 4096 ? us.size() : 4096));
  t.TastaturBelegung(1, roehre[0], 4096);
  EXPECT_FALSE(Offen(roehre[0]));
  EXPECT_EQ(t.Belegung(), nullptr);
  Libc::Close(roehre[1]);
}

TEST_F(XkbTastaturTest, OhneBibliothekWeiterMitEvdevCodes) {
  const std::string& de = BelegungAusXkbData("de");
  XkbTastatur t;
  Fenster f;
  {
    Xkb::Umleitung fehlt("libxkbcommon-gibt-es-nicht");
    EXPECT_THROW(Xkb::LadeAlle(), BibliothekFehltFehler);
    Schicke(t, de);
  }
  EXPECT_TRUE(t.OhneXkb());
  EXPECT_EQ(t.Kontext(), nullptr);
  EXPECT_EQ(t.Belegung(), nullptr);
  EXPECT_EQ(t.Zustand(), nullptr);
  EXPECT_EQ(t.Komposition(), nullptr);

  // Die Modifikatoren folgen den Modifikatortasten; das modifiers-Ereignis ändert nichts.
  t.TastaturModifikatoren(kMod1, 0, 0, 0);
  t.Taste(kUmschalt, true, false, 1, f.Gib(), f.Komposition());
  EXPECT_EQ(t.Modifikatoren(), ModifierKeys::Shift);
  t.Taste(kY, true, false, 2, f.Gib(), f.Komposition());
  ASSERT_EQ(f.Tasten.size(), 2u);
  EXPECT_EQ(f.Tasten[1].Key, Key::Y);  // die Lage, nicht die Belegung
  EXPECT_EQ(f.Tasten[1].Modifikatoren, ModifierKeys::Shift);
  t.Taste(kUmschalt, false, false, 3, f.Gib(), f.Komposition());
  EXPECT_EQ(t.Modifikatoren(), ModifierKeys::None);
  EXPECT_TRUE(f.Texte.empty());
  EXPECT_FALSE(t.Wiederholt(kY));

  // Einmal ohne, immer ohne: auch eine spätere Belegung bleibt liegen.
  Schicke(t, de);
  EXPECT_EQ(t.Belegung(), nullptr);
}

}  // namespace
}  // namespace velmor::ui
