// Die Nachrichten von XDND ohne Server: Packen und Lesen (auch mit Werten, die ein falscher
// Absender über 32 Bit hinaus setzt), Aktionen und Wirkungen, die Datenwahl eines Abwurfs und die
// Dateien der Direktablage in einem echten Ordner.

#include "ui/hosts/linux/x11/Xdnd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace velmor::ui {
namespace {

namespace fs = std::filesystem;
using D = DragDropEffects;

// Thirteen made-up atom numbers, so no server has to assign any. The tests below rely on 110 and
// 113 reading as copy, 111 as move and 112 as link. 109 is left out, and the unknown action they
// try is 999.
const Xdnd::Atome kAtome{100, 101, 102, 103, 104, 105, 106, 107, 108, 110, 111, 112, 113};

TEST(Xdnd, AktionenUndWirkungen) {
  struct Fall {
    Atom aktion;
    D wirkung;
  } const lesen[] = {{110, D::Copy}, {113, D::Copy}, {111, D::Move},
                     {112, D::Link}, {0, D::None},   {999, D::None}};
  // Two atoms read as copy, while "no action" (0) and an unknown atom (999) both end as None
  // instead of failing.
  for (const auto& f : lesen)
    EXPECT_EQ(Xdnd::Wirkung(kAtome, f.aktion), f.wirkung) << f.aktion;
  struct Vorschlag {
    D erlaubt;
    D vorgeschlagen;
    Atom aktion;
  } const vorschlaege[] = {{D::Copy | D::Move, D::Move, 111},
                           {D::Copy | D::Link, D::Copy, 110},
                           {D::Link, D::Link, 112},
                           {D::None, D::None, 0}};
  // From a set of allowed effects one is proposed, with move before copy and copy before link:
  // Copy | Move gives Move and atom 111, Copy | Link gives Copy and atom 110. An empty set gives
  // None and atom 0.
  for (const auto& f : vorschlaege) {
    EXPECT_EQ(Xdnd::VorgeschlageneWirkung(f.erlaubt), f.vorgeschlagen);
    EXPECT_EQ(Xdnd::Aktion(kAtome, Xdnd::VorgeschlageneWirkung(f.erlaubt)), f.aktion);
  }
  // Wer Kopieren und Verschieben annimmt, antwortet einer verschiebenden Quelle mit Verschieben.
  EXPECT_EQ(Xdnd::Aktion(kAtome, D::Copy | D::Move), 111u);
}

TEST(Xdnd, NachrichtenHinUndZurueck) {
  const Atom vier[] = {7, 8, 9, 10};
  // Four types are offered but the message holds three, so bit 0 of the second value announces the
  // rest and reading gives back only 7, 8, 9. The version sits in the top byte of that value: 9
  // goes in, 5 comes out.
  const auto enter = Xdnd::Enter(0x1234, 9, vier);
  EXPECT_EQ(enter[1], (5l << 24) | 1);  // Fassung höchstens 5, mehr als drei Typen
  const auto e = Xdnd::LiesEnter(enter);
  EXPECT_EQ(e.Quelle, 0x1234u);
  EXPECT_EQ(e.Fassung, 5u);
  EXPECT_TRUE(e.MehrTypen);
  EXPECT_EQ(e.Typen, (std::vector<Atom>{7, 8, 9}));
  const Atom zwei[] = {7, 8};
  // A version below 5 is kept as given. With two types the "more" bit stays clear and the unused
  // third slot is not read as a type.
  const auto kurz = Xdnd::LiesEnter(Xdnd::Enter(1, 3, zwei));
  EXPECT_FALSE(kurz.MehrTypen);
  EXPECT_EQ(kurz.Fassung, 3u);
  EXPECT_EQ(kurz.Typen, (std::vector<Atom>{7, 8}));

  // X and Y share one 32-bit value with 16 bits each, so 1919 and 1079 must come back unmixed.
  const auto o = Xdnd::LiesPosition(Xdnd::Position(5, 1919, 1079, 42, 111));
  EXPECT_EQ(std::tie(o.Quelle, o.X, o.Y, o.Zeit, o.Aktion), std::make_tuple(5ul, 1919, 1079, 42ul, 111ul));

  // Ein falscher Absender setzt Bits über 32 hinaus: sie zählen nicht.
  const Xdnd::Werte fremd = {~0l, ~0l, ~0l, ~0l, ~0l};
  // With all bits set each coordinate reads as 65535, not as -1: the halves are taken unsigned.
  const auto g = Xdnd::LiesPosition(fremd);
  EXPECT_EQ(std::tie(g.Quelle, g.X, g.Y, g.Aktion),
            std::make_tuple(0xFFFFFFFFul, 0xFFFF, 0xFFFF, 0xFFFFFFFFul));
  // Only writing caps the version at 5. Reading hands on the whole byte, so 255 arrives here and
  // the caller has to deal with it.
  EXPECT_EQ(Xdnd::LiesEnter(fremd).Fassung, 255u);

  // Bit 0 says accepted and bit 1 is set in both answers, hence 3 and 2. On refusal the action is
  // written as 0, although 110 was passed in.
  EXPECT_EQ(Xdnd::Status(3, true, 110), (Xdnd::Werte{3, 3, 0, 0, 110}));
  EXPECT_EQ(Xdnd::Status(3, false, 110), (Xdnd::Werte{3, 2, 0, 0, 0}));
  // The second argument of LiesFertig is the version agreed on, because it decides whether the
  // success and action fields count at all.
  const auto fertig = Xdnd::LiesFertig(Xdnd::Fertig(3, true, 111), 5);
  EXPECT_TRUE(fertig.Erfolg);
  EXPECT_EQ(fertig.Aktion, 111u);
  EXPECT_FALSE(Xdnd::LiesFertig(Xdnd::Fertig(3, false, 111), 5).Erfolg);
  // Vor Fassung 5 trägt XdndFinished nichts: Erfolg ohne Aktion.
  const auto alt = Xdnd::LiesFertig(Xdnd::Fertig(3, false, 111), 4);
  EXPECT_TRUE(alt.Erfolg);
  EXPECT_EQ(alt.Aktion, 0u);
}

TEST(Xdnd, TyplisteUndFassung) {
  // Xlib delivers properties of format 32 as an array of long, even where long has 64 bits. That
  // is why the raw data is built from long and the offsets below are multiples of sizeof(long).
  std::vector<long> werte(300);
  for (std::size_t i = 0; i < werte.size(); ++i)
    werte[i] = static_cast<long>(i + 1);
  const auto* roh = reinterpret_cast<const unsigned char*>(werte.data());
  // Of 300 entries only the first 256 are taken. A format other than 32 or a null pointer gives an
  // empty list.
  EXPECT_EQ(Xdnd::Typliste(32, roh, werte.size()).size(), 256u);
  EXPECT_TRUE(Xdnd::Typliste(8, roh, werte.size()).empty());
  EXPECT_TRUE(Xdnd::Typliste(32, nullptr, 4).empty());
  EXPECT_EQ(Xdnd::AwareFassung(32, roh + 4 * sizeof(long), 1), 5u);
  // Entry 299 holds 300, which is limited to 255. Cutting it to its low byte would give 44
  // instead.
  EXPECT_EQ(Xdnd::AwareFassung(32, roh + 299 * sizeof(long), 1), 255u);
  EXPECT_EQ(Xdnd::AwareFassung(32, roh, 0), 0u);
  EXPECT_EQ(Xdnd::AwareFassung(8, roh, 1), 0u);
}

TEST(Xdnd, AblagedatenHolenZurDateilisteDieBesteAndereForm) {
  const std::vector<std::string> typen = {"text/html", "text/plain", "image/png", "text/uri-list"};
  std::vector<std::string> gelesen;
  // Notes the order of the requests, since each one stands for a conversion by the source, and
  // answers with a file list or plain text.
  auto lies = [&](const std::string& t) -> std::optional<Bytes> {
    gelesen.push_back(t);
    const std::string inhalt = t == "text/uri-list" ? "file:///tmp/a%20b\r\n" : "schlicht";
    return Bytes(inhalt.begin(), inhalt.end());
  };
  const auto daten = Xdnd::Ablagedaten(typen, lies);
  // The file list comes first although it is offered last, then one more form: text/plain wins
  // over text/html, which stands before it in the offer. The image is not requested.
  EXPECT_EQ(gelesen, (std::vector<std::string>{"text/uri-list", "text/plain"}));
  EXPECT_EQ(daten.GetFiles(), (std::vector<std::string>{"/tmp/a b"}));
  EXPECT_EQ(daten.GetText(), "schlicht");

  // Scheitert jede Umwandlung, bleibt ein Datenobjekt ohne Formate.
  const auto leer = Xdnd::Ablagedaten(typen, [](const std::string&) { return std::nullopt; });
  EXPECT_EQ(leer.Anzahl(), 0u);
  EXPECT_EQ(Xdnd::Ablagedaten(std::vector<std::string>{"image/png"}, lies).Anzahl(), 0u);
}

TEST(Xdnd, DirektzielNurFuerDiesenRechner) {
  auto bytes = [](std::string_view s) { return Bytes(s.begin(), s.end()); };
  struct Fall {
    std::string adresse;
    std::optional<std::string> ordner;
  } const faelle[] = {
      {"file:///home/ich/notiz.txt", "/home/ich"},
      {"file://LOCALHOST/home/ich/notiz.txt", "/home/ich"},
      {"file://Mein-Rechner/home/ich/notiz.txt", "/home/ich"},
      {"file://anderer/home/ich/notiz.txt", std::nullopt},
      {"file:///home/ich/", std::nullopt},
      {"http://rechner/home/ich/notiz.txt", std::nullopt},
      {"notiz.txt", std::nullopt},
      {std::string("file:///tmp/a\0/b", 16), "/tmp"},  // bis zum ersten Nullbyte
  };
  // The host part may be empty, localhost or this machine's own name, in any case of letters. The
  // result is the folder without the file name, so an address ending in a slash has none to give.
  // The entry with the null byte needs its length of 16, otherwise the string would already end
  // there in the test.
  for (const auto& f : faelle)
    EXPECT_EQ(Xdnd::Direktziel(bytes(f.adresse), "mein-rechner"), f.ordner) << f.adresse;
  // Mehr als 65536 Bytes werden nicht gelesen: die Adresse endet dann mitten im Pfad.
  std::string lang = "file:///tmp/" + std::string(70000, 'x');
  // The address has 12 + 70000 bytes. After the cut 65524 times x remain as file name, and the
  // folder in front of it is still whole.
  EXPECT_EQ(Xdnd::Direktziel(bytes(lang), "r"), "/tmp");
}

// Gives each test a fresh folder of its own, so files left by one test cannot make another fail on
// an existing name.
class DirektablageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X in place, so the pattern must be a writable string, and it holds
    // the real path only after the call.
    std::string muster = (fs::temp_directory_path() / "velmor-xdnd-XXXXXX").string();
    ASSERT_NE(mkdtemp(muster.data()), nullptr);
    ordner_ = muster;
  }
  void TearDown() override { fs::remove_all(ordner_); }

  static DataObject::Versprechen Versprechen(std::vector<std::string> namen) {
    DataObject::Versprechen v;
    // The writer captures the name by copy, because it runs after this function has returned and
    // its parameter is gone.
    for (auto& n : namen)
      v.push_back({n, [n](std::int32_t fd) {
                     const std::string inhalt = "neu " + n;
                     ASSERT_EQ(write(fd, inhalt.data(), inhalt.size()), static_cast<ssize_t>(inhalt.size()));
                   }});
    return v;
  }
  // A missing file reads as an empty string, so comparing with a non-empty text also proves that
  // the file exists.
  static std::string Lies(const fs::path& p) {
    std::ifstream d(p);
    return std::string(std::istreambuf_iterator<char>(d), {});
  }

  std::string ordner_;
};

TEST_F(DirektablageTest, LegtNeuAnUndSchreibtImPool) {
  auto dateien = XdndDirektablage::LegeAn(ordner_, Versprechen({"a.txt", "../b.txt", "c.txt"}));
  ASSERT_TRUE(dateien);
  ASSERT_EQ(dateien->size(), 2u);  // "../b.txt" schriebe ausserhalb
  // Fetch the result before looking at the contents, as the writing happens in the pool. The
  // created files are moved in and must not be used here afterwards.
  EXPECT_TRUE(XdndDirektablage::SchreibeAsync(std::move(*dateien)).Ergebnis());
  EXPECT_EQ(Lies(fs::path(ordner_) / "a.txt"), "neu a.txt");
  EXPECT_EQ(Lies(fs::path(ordner_) / "c.txt"), "neu c.txt");
  EXPECT_FALSE(fs::exists(fs::path(ordner_).parent_path() / "b.txt"));
}

TEST_F(DirektablageTest, ErsetztNichtsUndFolgtKeinemVerweis) {
  const fs::path o(ordner_);
  std::ofstream(o / "da.txt") << "alt";
  std::ofstream(o / "fremd.txt") << "unberuehrt";
  fs::create_symlink(o / "fremd.txt", o / "verweis.txt");
  for (const std::string name : {"da.txt", "verweis.txt"}) {
    // The free name comes first on purpose, so that one file already exists when the second name
    // fails. The link counts as taken too; following it would overwrite fremd.txt.
    EXPECT_FALSE(XdndDirektablage::LegeAn(ordner_, Versprechen({"vorher.txt", name}))) << name;
    // Was für diesen Versuch schon angelegt war, ist wieder weg.
    EXPECT_FALSE(fs::exists(o / "vorher.txt")) << name;
  }
  EXPECT_EQ(Lies(o / "da.txt"), "alt");
  EXPECT_EQ(Lies(o / "fremd.txt"), "unberuehrt");
  // The second x meets the file created for the first, so a duplicate name fails the whole call
  // and the first file is removed again.
  EXPECT_FALSE(XdndDirektablage::LegeAn(ordner_, Versprechen({"x", "x"})));
  EXPECT_FALSE(fs::exists(o / "x"));
}

TEST_F(DirektablageTest, NurEinOrdnerDenDerBenutzerBeschreibenDarf) {
  const fs::path o(ordner_);
  std::ofstream(o / "datei") << "";
  EXPECT_FALSE(XdndDirektablage::LegeAn((o / "fehlt").string(), Versprechen({"a"})));
  EXPECT_FALSE(XdndDirektablage::LegeAn((o / "datei").string(), Versprechen({"a"})));
  // The folder is fine here; it is the empty promise that yields no result.
  EXPECT_FALSE(XdndDirektablage::LegeAn(ordner_, Versprechen({})));
  if (geteuid() != 0) {  // root darf überall schreiben
    fs::create_directory(o / "gesperrt");
    // Read and execute stay allowed, so TearDown can still open the folder and remove it.
    fs::permissions(o / "gesperrt", fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(XdndDirektablage::LegeAn((o / "gesperrt").string(), Versprechen({"a"})));
  }
  // Ein verlinkter Ordner ist ein Ordner.
  fs::create_directory(o / "echt");
  fs::create_directory_symlink(o / "echt", o / "link");
  auto dateien = XdndDirektablage::LegeAn((o / "link").string(), Versprechen({"a"}));
  ASSERT_TRUE(dateien);
  // Wait for the writer before the test ends, otherwise TearDown could clear the folder while it
  // is still at work.
  XdndDirektablage::SchreibeAsync(std::move(*dateien)).Warte();
  EXPECT_TRUE(fs::exists(o / "echt" / "a"));
}

}  // namespace
}  // namespace velmor::ui
