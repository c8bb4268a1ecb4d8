/*
 * Tests a container that maps format names to values of any type, together with the private
 * folders and marker files used for dragging. Values go in through SetData or the typed setters
 * and come out through typed readers, which return something empty when the stored type does not
 * fit. The two halves meet in the markers: Ziehordner defines their folder and name pattern, and
 * GetFiles leaves such paths out. The folder tests pass their own environment, so what they create
 * lies below a temporary folder.
 */
#include "ui/core/DataObject.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "ui/core/Ziehordner.h"

namespace velmor::ui {
namespace {

// A file object whose local path may be missing, as with content that has no place in the file
// system. The base class is the interface SetDateien accepts.
struct Pfaddatei : IDatei {
  std::optional<std::string> Pfad;
  explicit Pfaddatei(std::optional<std::string> p) : Pfad(std::move(p)) {}
  std::optional<std::string> LokalerPfad() const override { return Pfad; }
};

// Joins strings only and creates nothing on disk, so the tests that use it show that a marker is
// recognised by its path alone.
std::string Marke(std::string_view hex) {
  return Ziehordner::Marken() + "/" + std::string(Ziehordner::kMarkenPraefix) + std::string(hex);
}

// The limit applies to adding a new name, not to replacing one. With 64 formats stored, "neu"
// fails but "f3" may be overwritten.
TEST(DataObject, HoechstensVierundsechzigFormate) {
  DataObject d;
  for (int i = 0; i < 64; ++i)
    d.SetData("f" + std::to_string(i), i);
  // Written as try and catch instead of EXPECT_THROW because the message is checked too; FAIL ends
  // the test if nothing was thrown.
  try {
    d.SetData("neu", 1);
    FAIL();
  } catch (const base::UngueltigeOperationFehler& f) {
    EXPECT_STREQ(f.what(), "Höchstens 64 Formate je Datenobjekt.");
  }
  d.SetData("f3", std::string("ersetzt"));
  EXPECT_EQ(std::any_cast<std::string>(*d.GetData("f3")), "ersetzt");
  // An empty value removes the format. That frees a slot, 64 down to 63, so "neu" now fits and the
  // count is 64 again.
  d.SetData("f5", std::any{});
  EXPECT_FALSE(d.HatFormat("f5"));
  d.SetData("neu", 1);
  EXPECT_EQ(d.Anzahl(), 64u);
  EXPECT_FALSE(d.HatFormat("F3"));  // nach Bytes verglichen
  try {
    d.SetData("", 1);
    FAIL();
  } catch (const base::ArgumentNullFehler& f) {
    EXPECT_EQ(f.Parameter(), "format");
  }
}

// The values stored here have the wrong types on purpose. Readers must treat them as absent rather
// than throw, and they must not count as a system format, or a drag would offer data that nobody
// can read.
TEST(DataObject, GetypteLeserNehmenNurIhrenTyp) {
  DataObject d;
  d.SetData(DataObject::FormatText, 42);
  d.SetData(DataObject::FormatDateipfade, std::string("/kein/liste"));
  d.SetData(DataObject::FormatAdressen, 7);
  EXPECT_FALSE(d.GetText());
  EXPECT_TRUE(d.GetFiles().empty());
  EXPECT_TRUE(d.GetAdressen().empty());
  EXPECT_TRUE(d.GetDateien().empty());
  EXPECT_EQ(d.GetVersprechen(), nullptr);
  EXPECT_FALSE(d.HatSystemformat());
  d.SetText("hallo");
  EXPECT_EQ(d.GetText(), "hallo");
  EXPECT_TRUE(d.HatSystemformat());
}

TEST(DataObject, MarkenFallenAusDenDateien) {
  // Exactly 32 hex digits, in mixed case, since both cases are accepted.
  const std::string marke = Marke("0123456789abcdefABCDEF0123456789");
  const std::vector<std::string> pfade = {
      "/home/a.txt",
      marke,
      marke + "/",                                                    // abschliessender Trenner zählt nicht
      Marke("0123456789abcdefABCDEF012345678"),                       // 31 Ziffern
      Marke("0123456789abcdefABCDEF012345678g"),                      // keine Hexziffer
      "/anderswo/Velmor.UI.Ziehen.0123456789abcdef0123456789abcdef",  // anderer Ordner
  };
  DataObject d;
  d.SetFiles(pfade);
  // Entries 1 and 2, the marker with and without its trailing slash, drop out. The near misses
  // stay, in their original order: too short, a non-hex digit, or the right name in a different
  // folder.
  const std::vector<std::string> erwartet = {pfade[0], pfade[3], pfade[4], pfade[5]};
  EXPECT_EQ(d.GetFiles(), erwartet);
}

TEST(DataObject, AlleDateipfadeOhneDoppelte) {
  DataObject d;
  const std::vector<std::string> pfade = {"/a", "/b"};
  d.SetFiles(pfade);
  // The plain paths come first, then those of the file objects. "/b" is already known, the object
  // without a path and the null entry are skipped, and the second "/c" is a repeat, which leaves
  // three.
  d.SetDateien({std::make_shared<Pfaddatei>("/b"), std::make_shared<Pfaddatei>(std::nullopt), nullptr,
                std::make_shared<Pfaddatei>("/c"), std::make_shared<Pfaddatei>("/c")});
  EXPECT_EQ(d.AlleDateipfade(), (std::vector<std::string>{"/a", "/b", "/c"}));

  DataObject nurObjekte;
  nurObjekte.SetDateien({std::make_shared<Pfaddatei>(std::nullopt)});
  // File objects count as a system format only if at least one of them can name a local path.
  EXPECT_FALSE(nurObjekte.HatSystemformat());
  nurObjekte.SetDateien({std::make_shared<Pfaddatei>("/x")});
  EXPECT_TRUE(nurObjekte.HatSystemformat());
}

TEST(DataObject, Systemformate) {
  struct Fall {
    const char* name;
    std::function<void(DataObject&)> fuelle;
    bool system;
  };
  // Each entry fills a fresh object. A known format name is not enough: the HTML entry must hold
  // text, the address list must not be empty, and a file list holding nothing but a marker counts
  // as empty.
  const std::vector<Fall> faelle = {
      {"leer", [](DataObject&) {}, false},
      {"eigenes", [](DataObject& d) { d.SetData("Liste.Eintraege", 5); }, false},
      {"html", [](DataObject& d) { d.SetData(DataObject::FormatHtml, std::string("<b>x</b>")); }, true},
      {"html kein Text", [](DataObject& d) { d.SetData(DataObject::FormatHtml, 3); }, false},
      {"Adresse", [](DataObject& d) { d.SetAdressen(std::vector<std::string>{"https://a"}); }, true},
      {"keine Adresse", [](DataObject& d) { d.SetAdressen(std::vector<std::string>{}); }, false},
      {"Versprechen", [](DataObject& d) { d.SetVersprechen({}); }, true},
      {"nur Marke", [](DataObject& d) { d.SetFiles(std::vector<std::string>{Marke(std::string(32, 'a'))}); },
       false},
  };
  for (const auto& f : faelle) {
    DataObject d;
    f.fuelle(d);
    EXPECT_EQ(d.HatSystemformat(), f.system) << f.name;
  }
}

// ---- Ziehordner --------------------------------------------------------------------------------

TEST(Ziehordner, PrivaterGrundordnerImTemporaerenOrdner) {
  base::TempOrdner temp("ziehordner");
  // The first member is the runtime folder, absent here, so the base folder is built below the
  // second one, the temporary folder, with the user id in its name.
  const Ziehordner::Umgebung u{std::nullopt, temp.Pfad().string()};
  const std::string neu = Ziehordner::NeuerZwischenordner(u);
  const std::string grund = temp.Pfad().string() + "/velmor-" + std::to_string(::geteuid());
  EXPECT_EQ(Ziehordner::Grundordner(u), grund);
  EXPECT_EQ(neu.substr(0, neu.rfind('/')), grund + "/Velmor.UI/Zwischen");
  // The part after the last slash is the generated name, 32 characters long; a second call has to
  // produce a different one.
  EXPECT_EQ(neu.size() - neu.rfind('/') - 1, 32u);
  for (const std::string& p : {grund, grund + "/Velmor.UI", grund + "/Velmor.UI/Zwischen", neu}) {
    // lstat does not follow links, so a link to a folder would fail the S_ISDIR check instead of
    // passing as one. Each level has to be closed to group and others, not just the innermost.
    struct stat s {};
    ASSERT_EQ(::lstat(p.c_str(), &s), 0) << p;
    EXPECT_TRUE(S_ISDIR(s.st_mode)) << p;
    EXPECT_EQ(s.st_mode & 0777, 0700u) << p;
  }
  EXPECT_NE(Ziehordner::NeuerZwischenordner(u), neu);

  const std::string marke = Ziehordner::NeueMarke(u);
  EXPECT_TRUE(Ziehordner::IstMarke(marke, u));
  EXPECT_TRUE(std::filesystem::is_regular_file(marke));
  // Whether a path is a marker depends on the environment: the same file is not one when the
  // expected folder lies elsewhere.
  EXPECT_FALSE(Ziehordner::IstMarke(marke, Ziehordner::Umgebung{std::nullopt, "/anderswo"}));
}

TEST(Ziehordner, FremdeOderGepflanzteOrdnerWerdenAbgewiesen) {
  base::TempOrdner temp("ziehordner");
  const std::string grund = temp.Pfad().string() + "/velmor-" + std::to_string(::geteuid());
  const Ziehordner::Umgebung u{std::nullopt, temp.Pfad().string()};
  // Expects creation to be refused with the ownership message. Checking the text keeps some other
  // input/output error from passing as the expected refusal.
  const auto pruefe = [&](const char* fall) {
    try {
      Ziehordner::NeuerZwischenordner(u);
      ADD_FAILURE() << fall;
    } catch (const base::EaFehler& f) {
      EXPECT_NE(std::string(f.what()).find("nicht allein im Besitz dieses Benutzers"), std::string::npos)
          << fall << ": " << f.what();
    }
  };
  // Ein Verweis an der Stelle des Grundordners.
  const std::string fremd = temp.Pfad().string() + "/fremd";
  // The target is itself private and belongs to this user, so the link is the sole reason for the
  // refusal. That it stays empty shows that nothing was created through the link first.
  ASSERT_EQ(::mkdir(fremd.c_str(), 0700), 0);
  ASSERT_EQ(::symlink(fremd.c_str(), grund.c_str()), 0);
  pruefe("Verweis");
  EXPECT_TRUE(std::filesystem::is_empty(fremd));
  ASSERT_EQ(::unlink(grund.c_str()), 0);
  // Ein Ordner, den auch andere öffnen dürfen.
  ASSERT_EQ(::mkdir(grund.c_str(), 0700), 0);
  // Set by chmod because the mode given to mkdir is reduced by the umask: 0777 with umask 022
  // would end up as 0755.
  ASSERT_EQ(::chmod(grund.c_str(), 0777), 0);
  pruefe("offen");
  // Restored so that the next case gets past the base folder and fails on the inner link alone.
  ASSERT_EQ(::chmod(grund.c_str(), 0700), 0);
  // Ein Verweis weiter innen.
  ASSERT_EQ(::symlink(fremd.c_str(), (grund + "/Velmor.UI").c_str()), 0);
  pruefe("Verweis innen");
  // Ein Laufzeitordner, der nicht privat ist, zählt nicht.
  const std::string lesbar = temp.Pfad().string() + "/lesbar";
  ASSERT_EQ(::mkdir(lesbar.c_str(), 0700), 0);
  ASSERT_EQ(::chmod(lesbar.c_str(), 0755), 0);
  // Mode 0755 lets others read the runtime folder, so it is passed over without an error and the
  // base folder falls back to the temporary one.
  const Ziehordner::Umgebung offen{lesbar, temp.Pfad().string()};
  EXPECT_EQ(Ziehordner::Grundordner(offen), grund);
  const Ziehordner::Umgebung privat{fremd + "/", temp.Pfad().string()};
  // A private runtime folder is used directly, without the user id part, and the trailing slash is
  // removed so that joined paths do not contain a double one.
  EXPECT_EQ(Ziehordner::Grundordner(privat), fremd);
}

}  // namespace
}  // namespace velmor::ui
