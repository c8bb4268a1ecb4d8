// Die Datensätze der Dienste: geprüfte Optionen, Pfaddateien, Seitenformate, das Umziehen der
// Tray-Symbole und die native Form von Menüs mit ihrer Zugriffstasten-Schreibweise.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "base/Fehler.h"
#include "ui/hosts/Dienste.h"
#include "ui/hosts/NativesMenue.h"
#include "ui/hosts/TrayIcon.h"

namespace velmor::ui {
namespace {

// Checks the host services with plain data: values go in, and cleaned options, paths, page
// formats, log lines or menu entries are compared with expected ones. The tray test lets two
// recording services write into one shared log, so the order of removing and showing across both
// becomes visible. The menu tests build small trees with Neu, turn them into native entries with
// NativesMenue::Aus and then search and choose entries through Finde and Waehle. The tray state
// belongs to the thread and outlives a test, so the tray test has to clear it at its end.
TEST(Dienste, GepruefteOptionen) {
  DateiOeffnenOptionen o;
  o.Titel = std::string(300, 'x');
  o.Mehrfach = true;
  // Places 3, 10 and 50 hold null. Of 70 entries 67 remain, and the limit of 64 counts after the
  // nulls are dropped: T3 is gone, so place 3 holds T4, and the 64th survivor is T66. Cutting
  // first would leave just 61.
  for (int i = 0; i < 70; ++i)
    o.Dateitypen.push_back(i == 3 || i == 10 || i == 50 ? nullptr
                                                        : std::make_shared<const Dateityp>(Dateityp{
                                                              "T" + std::to_string(i), {"*.t"}, {}}));
  o.Startpfad = "docs";
  const auto g = o.Geprueft();
  EXPECT_EQ(g.Titel.size(), 256u);
  EXPECT_TRUE(g.Mehrfach);
  ASSERT_EQ(g.Dateitypen.size(), 64u);
  EXPECT_EQ(g.Dateitypen.front()->Name, "T0");
  EXPECT_EQ(g.Dateitypen[3]->Name, "T4");
  EXPECT_EQ(g.Dateitypen.back()->Name, "T66");
  EXPECT_FALSE(g.Startpfad);

  // Der Titel wird nach UTF-16-Einheiten gekürzt, nie mitten in einem Zeichen.
  OrdnerOptionen ordner{std::string(255, 'a') + "\xF0\x9F\x98\x80", false, "/"};
  // The emoji takes two UTF-16 units, so the title has 257. A cut at 256 would split the pair,
  // therefore the whole character goes and 255 units stay.
  EXPECT_EQ(ordner.Geprueft().Titel, std::string(255, 'a'));

  struct Fall {
    std::optional<std::string> Pfad;
    std::optional<std::string> Erwartet;
  };
  // Missing, blank, relative and overlong paths give no start path, nor does one with a NUL
  // inside. That last input passes its length 4 explicitly, since the literal would otherwise end
  // at the NUL. In the cleaned path the double slash and "." vanish and "a/.." cancels out.
  const Fall faelle[] = {
      {std::nullopt, std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"docs", std::nullopt},
      {"/" + std::string(5000, 'a'), std::nullopt},
      {"/home//nutzer/./a/../b", "/home/nutzer/b"},
      {"/", "/"},
      {std::string("/a\0b", 4), std::nullopt},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Dateiauswahlhilfe::Startpfad(f.Pfad), f.Erwartet) << (f.Pfad ? *f.Pfad : "(null)");

  // An absent start path prints as nothing, which leaves two blanks before the brace.
  EXPECT_EQ(OrdnerOptionen{}.ToString(), "OrdnerOptionen { Titel = , Mehrfach = False, Startpfad =  }");
  // Geprueft works on a copy: the second call gives the same result, while o still has its 300
  // characters, its null entries and its relative path and so differs from g.
  EXPECT_EQ(o.Geprueft(), g);
  EXPECT_FALSE(o == g);
}

TEST(Dienste, Pfaddatei) {
  Pfaddatei d("/tmp//projekt/./main.cpp");
  EXPECT_EQ(d.Pfad(), "/tmp/projekt/main.cpp");
  EXPECT_EQ(d.Name(), "main.cpp");
  EXPECT_EQ(d.ToString(), "main.cpp");
  EXPECT_EQ(d.LokalerPfad(), "/tmp/projekt/main.cpp");
  // Blank and relative paths must throw. FAIL leaves the test function at once with a return, so
  // the catch below sees nothing but exceptions from the constructor.
  for (const char* falsch : {"", " ", "main.cpp", "./a"}) {
    try {
      Pfaddatei p(falsch);
      FAIL() << falsch;
    } catch (const base::ArgumentFehler& f) {
      EXPECT_STREQ(f.what(), "Eine Pfaddatei braucht einen vollen Pfad.");
      EXPECT_EQ(f.Parameter(), "pfad");
    }
  }
}

TEST(Dienste, Seitenformate) {
  std::vector<std::string> namen;
  for (const auto& f : Seitenformat::Alle())
    namen.push_back(f.ToString());
  // The order counts here as well as the names, because the vectors are compared element by
  // element.
  EXPECT_EQ(namen, (std::vector<std::string>{"A4", "A5", "A3", "Letter", "Legal"}));
  // Compared exactly, without tolerance; the stored value has to be the same double as this
  // literal.
  EXPECT_EQ(Seitenformat::Letter().Breite, 215.9);
  EXPECT_EQ(Seitenformat::Legal().Hoehe, 355.6);
  EXPECT_EQ(Seitenformat::A4(), (Seitenformat{"A4", 210, 297}));
}

// Writes service name, sign and icon text for each call, so "a+1" means that service a showed icon
// 1 and "a-1" that it removed it.
class Tray final : public ITaskleistendienst {
 public:
  explicit Tray(std::string name, std::vector<std::string>& protokoll)
      : name_(std::move(name)), p_(protokoll) {}
  void Zeige(const std::shared_ptr<TrayIcon>& s) override { p_.push_back(name_ + "+" + s->Text); }
  void Entferne(const std::shared_ptr<TrayIcon>& s) override { p_.push_back(name_ + "-" + s->Text); }

 private:
  std::string name_;
  // A reference, so that several services fill one list in call order. The list must outlive the
  // services.
  std::vector<std::string>& p_;
};

TEST(Dienste, TraySymboleZiehenUm) {
  std::vector<std::string> p;
  auto a = std::make_shared<Tray>("a", p);
  auto b = std::make_shared<Tray>("b", p);
  auto eins = std::make_shared<TrayIcon>();
  eins->Text = "1";
  auto zwei = std::make_shared<TrayIcon>();
  zwei->Text = "2";
  TrayIcon::Sichtbare() = {eins, zwei};

  TrayIcon::SetzeDienst(a);
  // Setting the same service again must add nothing to the log; otherwise a+1 and a+2 would appear
  // twice.
  TrayIcon::SetzeDienst(a);
  // The move goes icon by icon: icon 1 leaves a and enters b before icon 2 is touched, hence a-1,
  // b+1, a-2, b+2.
  TrayIcon::SetzeDienst(b);
  TrayIcon::SetzeDienst(nullptr);
  EXPECT_EQ(p, (std::vector<std::string>{"a+1", "a+2", "a-1", "b+1", "a-2", "b+2", "b-1", "b-2"}));
  EXPECT_EQ(TrayIcon::Dienst(), nullptr);

  // Je Thread ein eigener Stand.
  TrayIcon::SetzeDienst(a);
  // The main thread has service a set at this moment, yet the new thread starts with neither a
  // service nor icons.
  std::thread([&] {
    EXPECT_EQ(TrayIcon::Dienst(), nullptr);
    EXPECT_TRUE(TrayIcon::Sichtbare().empty());
  }).join();
  // Without this reset the thread's state would keep service a, whose reference to the log p
  // dangles once the test returns.
  TrayIcon::SetzeDienst(nullptr);
  TrayIcon::Sichtbare().clear();
}

TEST(NativesMenue, Zerlege) {
  struct Fall {
    std::string Eingabe, Beschriftung, Text;
    // Zero stands for "no access key"; the loop below derives the expected HatZugriffstaste from
    // it.
    char16_t Taste;
  };
  // The first single underscore before a letter or digit marks the key, which is reported in upper
  // case. Later ones vanish: "_1_2" gives the label "_12" and the text "12". A doubled underscore
  // is a literal one, a trailing one is kept and doubled in the label, and one before "-" is
  // dropped without giving a key.
  const Fall faelle[] = {
      {"_Datei", "_Datei", "Datei", u'D'}, {"Speichern _unter", "Speichern _unter", "Speichern unter", u'U'},
      {"A__B", "A__B", "A_B", 0},          {"_1_2", "_12", "12", u'1'},
      {"Ende_", "Ende__", "Ende_", 0},     {"_-x", "-x", "-x", 0},
      {"_äpfel", "_äpfel", "äpfel", u'Ä'}, {"", "", "", 0},
  };
  for (const auto& f : faelle) {
    const auto z = NativesMenue::Zerlege(f.Eingabe);
    EXPECT_EQ(z.Beschriftung, f.Beschriftung) << f.Eingabe;
    EXPECT_EQ(z.Text, f.Text) << f.Eingabe;
    EXPECT_EQ(z.HatZugriffstaste, f.Taste != 0) << f.Eingabe;
    EXPECT_EQ(z.Zugriffstaste, f.Taste) << f.Eingabe;
  }
  // Höchstens 256 Einheiten Text.
  EXPECT_EQ(NativesMenue::Zerlege(std::string(300, 'a')).Text.size(), 256u);
  // With the two units of the emoji the text would reach 257, so it ends before it. size() counts
  // bytes, which equals units here because just the "a"s remain.
  EXPECT_EQ(NativesMenue::Zerlege(std::string(255, 'a') + "\xF0\x9F\x98\x80").Text.size(), 255u);
}

// Ein kleines Menü aus Punkten; steht für die Menüklassen.
struct TestPunkt final : IMenuePunkt, IMenueQuelle {
  Punktart A = Punktart::Menuepunkt;
  bool Zu = false;  // zusammengeklappt
  bool KopfText = true;
  std::string Kopf;
  std::string Kuerzel;
  bool Aktiv = true;
  std::vector<std::shared_ptr<TestPunkt>> Kinder;
  // Counter owned by the test and shared between points; null means that clicks on this point are
  // not counted.
  int* Geklickt = nullptr;

  Punktart Art() const override { return A; }
  bool Sichtbar() const override { return !Zu; }
  bool KopfIstText() const override { return KopfText; }
  std::string Text() const override { return Kopf; }
  std::string InputGestureText() const override { return Kuerzel; }
  bool IsEnabled() const override { return Aktiv; }
  bool IsCheckable() const override { return false; }
  bool IsChecked() const override { return false; }
  bool HasItems() const override { return !Kinder.empty(); }
  // A point is its own source of children, so it hands itself out. If Selbst was not set, the
  // result is null, even with children present.
  std::shared_ptr<IMenueQuelle> Unterpunkte() const override { return Selbst.lock(); }
  void Betaetige(bool) override {
    if (Geklickt)
      ++*Geklickt;
  }
  std::int32_t Anzahl() const override { return static_cast<std::int32_t>(Kinder.size()); }
  // No range check: i has to lie between 0 and Anzahl() - 1.
  std::shared_ptr<IMenuePunkt> Punkt(std::int32_t i) const override { return Kinder[i]; }
  // Weak, because a shared pointer to itself would keep the point alive for ever.
  std::weak_ptr<TestPunkt> Selbst;
};

// Builds points for the menu tests and sets Selbst, without which Unterpunkte could not return the
// point. Children must exist first, so trees grow from the leaves upwards.
std::shared_ptr<TestPunkt> Neu(std::string kopf, std::vector<std::shared_ptr<TestPunkt>> kinder = {}) {
  auto p = std::make_shared<TestPunkt>();
  p->Kopf = std::move(kopf);
  p->Kinder = std::move(kinder);
  p->Selbst = p;
  return p;
}

TEST(NativesMenue, NummernTrennerUndSuche) {
  int geklickt = 0;
  auto oeffnen = Neu("_Öffnen");
  oeffnen->Kuerzel = "Strg+O";
  oeffnen->Geklickt = &geklickt;
  auto versteckt = Neu("_Versteckt");
  versteckt->Zu = true;
  auto trenner = Neu("");
  trenner->A = IMenuePunkt::Punktart::Trenner;
  auto fremd = Neu("a_b");
  fremd->KopfText = false;
  auto sonst = Neu("x_y");
  sonst->A = IMenuePunkt::Punktart::Sonstiges;
  auto gesperrt = Neu("Gesperrt");
  gesperrt->Aktiv = false;
  gesperrt->Geklickt = &geklickt;
  auto datei = Neu("_Datei", {oeffnen, versteckt, trenner, fremd});
  auto wurzel = Neu("", {datei, sonst, gesperrt});

  // Numbers run depth first, parent before children: _Datei 1, _Öffnen 2, separator 3, a_b 4, x_y
  // 5, Gesperrt 6. The hidden point gets neither an entry nor a number.
  const auto menue = NativesMenue::Aus(wurzel.get());
  ASSERT_EQ(menue.size(), 3u);
  EXPECT_EQ(menue[0].Id, 1);
  ASSERT_EQ(menue[0].Eintraege.size(), 3u);
  EXPECT_EQ(menue[0].Eintraege[0].Id, 2);
  EXPECT_EQ(menue[0].Eintraege[0].Tastenkuerzel, "Strg+O");
  EXPECT_EQ(menue[0].Eintraege[0].Zugriffstaste, u'Ö');
  EXPECT_TRUE(menue[0].Eintraege[1].IstTrenner);
  EXPECT_EQ(menue[0].Eintraege[1].Id, 3);
  // The head of this point does not count as text, so its underscore stays literal and marks no
  // key.
  EXPECT_EQ(menue[0].Eintraege[2].Text, "a_b");
  EXPECT_FALSE(menue[0].Eintraege[2].HatZugriffstaste);
  EXPECT_EQ(menue[1].Id, 5);
  EXPECT_EQ(menue[1].Text, "x_y");
  // A point of kind Sonstiges keeps text and number but carries no element behind it.
  EXPECT_EQ(menue[1].Element, nullptr);
  EXPECT_EQ(menue[2].Id, 6);
  EXPECT_TRUE(NativesMenue::Aus(nullptr).empty());

  const auto* treffer = NativesMenue::Finde(&menue, 2);
  ASSERT_NE(treffer, nullptr);
  EXPECT_EQ(treffer->Text, "Öffnen");
  EXPECT_EQ(NativesMenue::Finde(&menue, 99), nullptr);
  EXPECT_THROW(NativesMenue::Finde(nullptr, 1), base::ArgumentNullFehler);

  treffer->Waehle();
  // Finde returns disabled entries too; it is Waehle that must do nothing for them, so the shared
  // counter stays at the one click from _Öffnen.
  NativesMenue::Finde(&menue, 6)->Waehle();  // gesperrt
  menue[0].Waehle();                         // hat ein Untermenü
  EXPECT_EQ(geklickt, 1);
}

TEST(NativesMenue, Grenzen) {
  // 5000 Punkte in einer Ebene: 4096 Einträge.
  std::vector<std::shared_ptr<TestPunkt>> viele;
  for (int i = 0; i < 5000; ++i)
    viele.push_back(Neu("p"));
  auto breit = Neu("", viele);
  const auto flach = NativesMenue::Aus(breit.get());
  EXPECT_EQ(flach.size(), 4096u);
  // Numbering starts at 1, so with the cut at 4096 entries the last number equals the count.
  EXPECT_EQ(flach.back().Id, 4096);

  // 40 Ebenen: die 32. hat kein Untermenü mehr.
  auto tief = Neu("blatt");
  // Forty wrappers plus the leaf make 41 levels. The root added below is just the source and forms
  // no level of its own.
  for (int i = 0; i < 40; ++i)
    tief = Neu("e", {tief});
  auto wurzel = Neu("", {tief});
  auto ebene = NativesMenue::Aus(wurzel.get());
  int tiefe = 0;
  const std::vector<NativerMenueeintrag>* stufe = &ebene;
  // Follows the first entry downwards until a level is empty; the check comes before front(),
  // which must not be called on an empty vector.
  while (!stufe->empty()) {
    ++tiefe;
    stufe = &stufe->front().Eintraege;
  }
  EXPECT_EQ(tiefe, 32);

  auto langes = Neu("x");
  langes->Kuerzel = std::string(300, 'k');
  auto w = Neu("", {langes});
  EXPECT_EQ(NativesMenue::Aus(w.get())[0].Tastenkuerzel.size(), 256u);
}

}  // namespace
}  // namespace velmor::ui
