// Projektschriften aus Modulen im Speicher, die echte Schriftbytes tragen (DejaVu aus
// fonts-dejavu-core): Namen und Reihenfolge, Grenzen mit und ohne bekannte Länge, Fehler der Module
// und das Anmelden vor und nach dem Verbinden, auch gleichzeitig.

#include "ui/controls/text/Projektschriften.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <system_error>
#include <thread>

#include "base/Fehler.h"
#include "ui/controls/text/tests/Schriften.h"

namespace velmor::ui {
namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// Ein Strom über Bytes oder über eine erzeugte Länge von Nullen, mit oder ohne bekannte Länge.
class Speicherstrom final : public IRessourcenStrom {
 public:
  // Without bytes the stream produces the given number of zeros. The counter is held by reference,
  // so the module that owns it must outlive the stream.
  Speicherstrom(Bytes bytes, std::int64_t erzeugt, bool laengeBekannt, std::int64_t fehlerAb,
                std::atomic<int>& geschlossen)
      : bytes_(std::move(bytes)),
        laenge_(bytes_ ? std::int64_t(bytes_->size()) : erzeugt),
        bekannt_(laengeBekannt),
        fehlerAb_(fehlerAb),
        geschlossen_(geschlossen) {}
  // An unknown length forces the reader to notice the limit while reading instead of asking
  // beforehand.
  std::optional<std::int64_t> Laenge() const override {
    return bekannt_ ? std::optional<std::int64_t>(laenge_) : std::nullopt;
  }
  std::size_t Lies(std::span<std::uint8_t> ziel) override {
    // The error is tested once at the start of a call. A read that begins before the mark still
    // succeeds, even if it runs past it, and a negative mark means no error.
    if (fehlerAb_ >= 0 && pos_ >= fehlerAb_)
      throw std::system_error(EIO, std::generic_category(), "read failed");
    // Delivers at most what is left, so at the end the result is 0, which tells the reader to
    // stop.
    const auto n = std::size_t(std::min<std::int64_t>(std::int64_t(ziel.size()), laenge_ - pos_));
    if (bytes_)
      std::memcpy(ziel.data(), bytes_->data() + pos_, n);
    else
      std::memset(ziel.data(), 0, n);
    pos_ += std::int64_t(n);
    return n;
  }
  // Only counts, so that the tests can compare the number of closed streams with the number of
  // opened ones.
  void Schliesse() override { ++geschlossen_; }

 private:
  Bytes bytes_;
  std::int64_t laenge_;
  bool bekannt_;
  std::int64_t fehlerAb_;
  std::int64_t pos_ = 0;
  std::atomic<int>& geschlossen_;
};

// The default values allow the short form with nothing but the bytes: known length and no read
// error.
struct Ressource {
  Bytes Daten;
  std::int64_t Erzeugt = 0;  // ohne Daten: so viele Nullen
  bool LaengeBekannt = true;
  std::int64_t FehlerAb = -1;
};

class Speichermodul final : public IRessourcenModul {
 public:
  explicit Speichermodul(std::string name = "Velmor.Test") : name_(std::move(name)) {}
  std::string VollerName() const override { return name_; }
  std::vector<std::string> RessourcenNamen() const override {
    // Lets a test throw from the listing itself, before a single resource has been opened.
    if (NamenFehler)
      NamenFehler();
    std::vector<std::string> namen;
    for (const auto& [n, r] : Ressourcen)
      namen.push_back(n);
    std::reverse(namen.begin(), namen.end());  // die Reihenfolge des Moduls zählt nicht
    return namen;
  }
  std::unique_ptr<IRessourcenStrom> Oeffne(std::string_view name) override {
    // Counts and records before looking up the name, so an attempt on a missing resource is
    // visible too.
    ++Geoeffnet;
    Offen.emplace_back(name);
    const auto it = Ressourcen.find(std::string(name));
    if (it == Ressourcen.end())
      return nullptr;
    const Ressource& r = it->second;
    return std::make_unique<Speicherstrom>(r.Daten, r.Erzeugt, r.LaengeBekannt, r.FehlerAb, Geschlossen);
  }

  // The map keeps its names in ordinal order. The listing reverses them, so a loader that did not
  // sort for itself would be noticed.
  std::map<std::string, Ressource> Ressourcen;
  std::function<void()> NamenFehler;
  std::atomic<int> Geoeffnet{0};
  std::atomic<int> Geschlossen{0};
  // A plain vector, unlike the atomic counters beside it, so one module must not be opened by two
  // threads at the same time.
  std::vector<std::string> Offen;

 private:
  std::string name_;
};

// A new library for each test, with the standard limits, so sources and messages start out empty.
std::shared_ptr<text::Schriftbibliothek> LeereBibliothek() {
  return std::make_shared<text::Schriftbibliothek>(text::Schriftbibliothek::kStandardDateibytes,
                                                   text::Schriftbibliothek::kStandardDateien,
                                                   text::Schriftbibliothek::kStandardSchriften);
}

// Read once and shared by the tests. A null pointer would turn a resource into an empty stream,
// which is why the first test checks it before anything else.
const Bytes& DejaVu() {
  static const Bytes b = test::LiesSchrift(test::kDejaVuSansLeicht);
  return b;
}

std::vector<std::string> Quellen(const text::Schriftbibliothek& b) {
  std::vector<std::string> q;
  for (const auto& e : b.Eintraege())
    q.push_back(e.Quelle);
  return q;
}

// Counts messages that contain the text, not those equal to it, so a part of a message can also be
// searched for.
int Meldungen(const text::Schriftbibliothek& b, std::string_view text) {
  int n = 0;
  for (const auto& m : b.Meldungen())
    n += m.Text.find(text) != std::string::npos;
  return n;
}

TEST(Projektschriften, NamenMitPraefixInOrdinalerFolgeHoechstens256) {
  ASSERT_TRUE(DejaVu());
  Speichermodul modul;
  // Bytes that are no font still use up a place among the 256, since the limit applies to names
  // and not to fonts loaded.
  const Bytes keineSchrift = std::make_shared<const std::vector<std::uint8_t>>(64, 7);
  for (int i = 0; i < 300; ++i) {
    char name[64];
    // The leading zeros make ordinal order agree with numeric order. Without them 10 would come
    // before 2.
    std::snprintf(name, sizeof name, "VelmorUI.Schrift/%03d.ttf", i);
    // Echte Schriften an den Rändern der Grenze, sonst Bytes ohne Schrift.
    modul.Ressourcen[name] = {i == 0 || i == 255 || i == 256 ? DejaVu() : keineSchrift};
  }
  modul.Ressourcen["VelmorUI.Schrift/"] = {DejaVu()};              // genau das Präfix: versucht
  modul.Ressourcen["VelmorUI.SchriftX.ttf"] = {DejaVu()};          // ohne Schrägstrich: übergangen
  modul.Ressourcen["Andere/VelmorUI.Schrift/a.ttf"] = {DejaVu()};  // nicht am Anfang
  auto b = LeereBibliothek();
  // "VelmorUI.Schrift/" ordnet vor "VelmorUI.Schrift/000.ttf": es ist das erste der 256.
  EXPECT_EQ(Projektschriften::LadeIn(&modul, b.get()), 2);
  // 301 names carry the prefix. The first 256 are the bare prefix and the numbers 000 to 254, so
  // the real fonts at 255 and 256 fall outside and just two load. The stream count shows that the
  // rest are not even opened.
  EXPECT_EQ(modul.Geoeffnet.load(), 256);
  EXPECT_EQ(modul.Geschlossen.load(), 256);
  EXPECT_EQ(modul.Offen.front(), "VelmorUI.Schrift/");
  EXPECT_EQ(modul.Offen.back(), "VelmorUI.Schrift/254.ttf");
  EXPECT_EQ(Quellen(*b), (std::vector<std::string>{"VelmorUI.Schrift/", "VelmorUI.Schrift/000.ttf"}));
  EXPECT_EQ(Meldungen(*b, "Mehr als 256 Schriften im Projekt; die weiteren werden übergangen."), 1);
  for (const auto& e : b->Eintraege()) {
    EXPECT_EQ(e.Rang, 0);
    EXPECT_TRUE(e.Schrift) << "ohne Datei bleibt die Schrift im Speicher";
  }
  // Found by its family name, which does not occur in the resource names and so must come from the
  // font data.
  EXPECT_TRUE(b->Finde("DejaVu Sans", 200, 5, false));
}

TEST(Projektschriften, GrenzeVon64MbMitUndOhneBekannteLaenge) {
  // One megabyte above the limit, or 68157440 bytes. The streams produce these as zeros on demand,
  // so the test need not hold such blocks itself.
  constexpr std::int64_t k65 = 65 * 1048576;
  struct Fall {
    const char* Name;
    Ressource R;
    bool Geladen;
  };
  const Fall faelle[] = {
      {"VelmorUI.Schrift/gross-bekannt.ttf", {nullptr, k65, true}, false},
      {"VelmorUI.Schrift/gross-unbekannt.ttf", {nullptr, k65, false}, false},
      {"VelmorUI.Schrift/genau64.ttf",
       {nullptr, Projektschriften::kMaxBytes, false},
       false},  // gelesen, keine Schrift
      {"VelmorUI.Schrift/klein-unbekannt.ttf", {DejaVu(), 0, false}, true},
      {"VelmorUI.Schrift/klein.ttf", {DejaVu(), 0, true}, true},
  };
  Speichermodul modul;
  for (const auto& f : faelle)
    modul.Ressourcen[f.Name] = f.R;
  auto b = LeereBibliothek();
  EXPECT_EQ(Projektschriften::LadeIn(&modul, b.get()), 2);
  // Includes the two that are too large: giving up early must not leave a stream open.
  EXPECT_EQ(modul.Geschlossen.load(), 5) << "jeder Strom wird geschlossen";
  const auto quellen = Quellen(*b);
  for (const auto& f : faelle)
    EXPECT_EQ(std::count(quellen.begin(), quellen.end(), f.Name), f.Geladen ? 1 : 0) << f.Name;
  // The resource of exactly 64 MB must not be counted here. It fails only because zeros are no
  // font.
  int gross = 0;
  for (const auto& m : b->Meldungen())
    if (m.Text == "Grösser als 64 MB; übergangen.") {
      ++gross;
      EXPECT_TRUE(m.Quelle.starts_with("VelmorUI.Schrift/gross-")) << m.Quelle;
    }
  EXPECT_EQ(gross, 2);
  // Genau 64 MB sind erlaubt; die Grenze gilt auch für Lies allein.
  EXPECT_EQ(Projektschriften::Lies(modul, "VelmorUI.Schrift/genau64.ttf", *b)->size(),
            std::size_t(Projektschriften::kMaxBytes));
  // A name the module does not know gives an empty result rather than an exception.
  EXPECT_FALSE(Projektschriften::Lies(modul, "VelmorUI.Schrift/fehlt.ttf", *b));
}

TEST(Projektschriften, FehlerDerModuleWerdenDeutscheMeldungen) {
  auto b = LeereBibliothek();
  {
    // A module without a name appears in its message as a question mark.
    Speichermodul modul("");
    modul.NamenFehler = [] { throw base::EaFehler("Die Ressourcentabelle ist beschädigt"); };
    EXPECT_EQ(Projektschriften::LadeIn(&modul, b.get()), 0);
  }
  {
    Speichermodul modul("Velmor.Englisch");
    // The text of a system error is in English. The message must be built from the error number
    // instead, whereas the text of the EaFehler above is taken over as it is.
    modul.NamenFehler = [] { throw std::system_error(EACCES, std::generic_category(), "Permission denied"); };
    EXPECT_EQ(Projektschriften::LadeIn(&modul, b.get()), 0);
  }
  {
    Speichermodul modul;
    // Reading fails from byte 327680 on. The font has to be at least that large, otherwise its end
    // would come first and it would load without an error.
    modul.Ressourcen["VelmorUI.Schrift/kaputt.ttf"] = {DejaVu(), 0, true, 4 * 81920};
    modul.Ressourcen["VelmorUI.Schrift/gut.ttf"] = {DejaVu()};
    EXPECT_EQ(Projektschriften::LadeIn(&modul, b.get()), 1);
    // The stream that failed halfway is closed as well, and the error does not keep the other font
    // from loading.
    EXPECT_EQ(modul.Geschlossen.load(), 2);
  }
  const auto meldungen = b->Meldungen();
  // Ends the test if there are too few messages, because the lines below access the first three by
  // index.
  ASSERT_GE(meldungen.size(), 3u);
  EXPECT_EQ(meldungen[0], (text::SchriftMeldung{"?",
                                                "Die Ressourcen der Assembly sind nicht lesbar: "
                                                "Die Ressourcentabelle ist beschädigt"}));
  EXPECT_EQ(meldungen[1].Quelle, "Velmor.Englisch");
  EXPECT_EQ(meldungen[1].Text,
            "Die Ressourcen der Assembly sind nicht lesbar: " + base::FehlernummerText(EACCES));
  EXPECT_EQ(meldungen[2], (text::SchriftMeldung{"VelmorUI.Schrift/kaputt.ttf",
                                                "Nicht lesbar: " + base::FehlernummerText(EIO)}));
  EXPECT_EQ(Meldungen(*b, "Permission"), 0);
  EXPECT_EQ(Meldungen(*b, "read failed"), 0);

  std::string parameter;
  try {
    Projektschriften::LadeIn(nullptr, b.get());
  } catch (const base::ArgumentNullFehler& e) {
    parameter = e.Parameter();
  }
  EXPECT_EQ(parameter, "assembly");
  // The variable still holds the name from the first call. If this one did not throw, the
  // comparison below would fail.
  Speichermodul modul;
  try {
    Projektschriften::LadeIn(&modul, nullptr);
  } catch (const base::ArgumentNullFehler& e) {
    parameter = e.Parameter();
  }
  EXPECT_EQ(parameter, "bibliothek");
}

TEST(Projektschriften, ModulNachDemVerbindenLaedtSofortUndNurEinmal) {
  auto vorher = std::make_shared<Speichermodul>("Velmor.Vorher");
  vorher->Ressourcen["VelmorUI.Schrift/vorher.ttf"] = {DejaVu()};
  // The result tells whether the module is new. Registering the same one again returns false and
  // must not load it twice.
  EXPECT_TRUE(Projektschriften::Melde(vorher));
  EXPECT_FALSE(Projektschriften::Melde(vorher));
  auto b = LeereBibliothek();
  // Connecting loads what has been registered up to now. A module registered afterwards goes
  // straight into the connected library.
  Projektschriften::Verbinde(b);
  auto nachher = std::make_shared<Speichermodul>("Velmor.Nachher");
  nachher->Ressourcen["VelmorUI.Schrift/nachher.ttf"] = {DejaVu()};
  EXPECT_TRUE(Projektschriften::Melde(nachher));
  const auto quellen = Quellen(*b);
  // Registering and connecting work without an object, so modules from other tests may remain
  // registered. For that reason named sources are counted and the whole list is not compared.
  EXPECT_EQ(std::count(quellen.begin(), quellen.end(), "VelmorUI.Schrift/vorher.ttf"), 1);
  EXPECT_EQ(std::count(quellen.begin(), quellen.end(), "VelmorUI.Schrift/nachher.ttf"), 1);
  EXPECT_EQ(vorher->Geoeffnet.load(), 1);
  EXPECT_EQ(nachher->Geoeffnet.load(), 1);
}

// Module, die gleichzeitig mit dem Verbinden angemeldet werden, landen je genau einmal in der
// Bibliothek (unter tsan ohne Wettlauf).
TEST(Projektschriften, GleichzeitigesAnmeldenUndVerbinden) {
  constexpr int kModule = 8;
  std::vector<std::shared_ptr<Speichermodul>> module;
  for (int i = 0; i < kModule; ++i) {
    auto m = std::make_shared<Speichermodul>("Velmor.Gleichzeitig" + std::to_string(i));
    m->Ressourcen["VelmorUI.Schrift/gleichzeitig" + std::to_string(i)] = {DejaVu()};
    module.push_back(m);
  }
  auto b = LeereBibliothek();
  // A common start signal: the threads wait until they have been created, which makes it likelier
  // that registering and connecting overlap.
  std::atomic<bool> los{false};
  std::vector<std::thread> faeden;
  for (int i = 0; i < kModule; ++i)
    faeden.emplace_back([&, i] {
      while (!los.load())
        std::this_thread::yield();
      Projektschriften::Melde(module[std::size_t(i)]);
    });
  faeden.emplace_back([&] {
    while (!los.load())
      std::this_thread::yield();
    Projektschriften::Verbinde(b);
  });
  los = true;
  // Joining before reading ensures that no thread is still working on the library when the sources
  // are listed.
  for (auto& f : faeden)
    f.join();
  const auto quellen = Quellen(*b);
  // Whichever comes first, each module must appear once: 0 would mean it was lost between
  // registering and connecting, and 2 that both of them loaded it.
  for (int i = 0; i < kModule; ++i)
    EXPECT_EQ(std::count(quellen.begin(), quellen.end(), "VelmorUI.Schrift/gleichzeitig" + std::to_string(i)),
              1);
  EXPECT_THROW(Projektschriften::Melde(nullptr), base::ArgumentNullFehler);
  EXPECT_THROW(Projektschriften::Verbinde(nullptr), base::ArgumentNullFehler);
}

}  // namespace
}  // namespace velmor::ui
