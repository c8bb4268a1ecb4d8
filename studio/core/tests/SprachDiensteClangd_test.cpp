// Die Sprachdienste mit dem echten clangd (Debians clangd-14) über echte Rohre, auf einem kleinen
// C++-Projekt in einem eigenen Ordner: Handschlag und "didOpen" für früher geöffnete Dokumente,
// veröffentlichte Diagnosen im Speicher, die Anfragen des Editors, stückweise Änderungen mit CR LF
// (geprüft an dem, was clangd danach antwortet), das geordnete Ende und Abstürze.

#include <gtest/gtest.h>
#include <signal.h>

#include <fstream>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "protocols/Dateiuri.h"
#include "protocols/LspPositionen.h"
#include "studio/core/SprachDienste.h"
#include "studio/core/tests/SprachTestbett.h"

namespace velmor::studio::core::test {
namespace {

constexpr const char* kHelfer =
    "#pragma once\nint verdopple(int wert);\nstruct Punkt {\n  int x;\n  int y;\n};\n";
constexpr const char* kHaupt =
    "#include \"helfer.h\"\n"
    "int verdopple(int wert) { return wert * 2; }\n"
    "int main() {\n"
    "  Punkt p{1, 2};\n"
    "  int   summe=verdopple(p.x)+p.y;\n"
    "  return unbekannt + summe;\n"
    "}\n";

// Starts clangd once with its streams discarded; only exit code 0 counts as present. A
// base::Fehler while starting or waiting means false, not a failed test.
bool ClangdDa() {
  try {
    base::ProzessStart probe;
    probe.Programm = "clangd";
    probe.Argumente = {"--version"};
    probe.Eingabe = probe.Ausgabe = probe.Fehlerausgabe = base::Umleitung::Verwerfen;
    return base::Prozess::Starte(probe)->Warte().Code == 0;
  } catch (const base::Fehler&) {
    return false;
  }
}

class Clangd : public ::testing::Test {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp, and gtest then leaves out the test body, so the members not
    // yet set are never used there.
    if (!ClangdDa())
      GTEST_SKIP() << "clangd fehlt";
    projekt_ = bett_.ordner_.Pfad() / "projekt";
    std::filesystem::create_directories(projekt_);
    std::ofstream(projekt_ / "helfer.h") << kHelfer;
    // clangd takes its compiler flags from this file, as the folder has no compilation database.
    std::ofstream(projekt_ / "compile_flags.txt") << "-std=c++17\n";
    haupt_ = Datei("main.cpp", kHaupt);
    bett_.dienste->SetzeArbeitsordner(projekt_.string());
  }

  // Writes the file and builds a mirror with the same text. Binary mode keeps CR LF as it is, so
  // disk and mirror agree. The document is not open yet; that takes a call to Oeffne.
  std::shared_ptr<LspDokument> Datei(const std::string& name, const std::string& text) {
    std::ofstream(projekt_ / name, std::ios::binary) << text;
    return std::make_shared<LspDokument>(protocols::Dateiuri::Von((projekt_ / name).string()), "cpp", text);
  }

  protocol::SprachStartParameter Start() const {
    protocol::SprachStartParameter s;
    s.Erweiterung = "e";
    s.Sprache = "cpp";
    s.Programm = "clangd";
    s.Argumente = protocols::Feld<protocols::Textwert>({"--log=error", "--background-index=false"});
    return s;
  }
  void StarteBereit() {
    // A returned text means that the start failed, and it is printed. Without one, the helper
    // still waits until a client can be fetched.
    auto text = bett_.dienste->StarteAsync(Start()).Ergebnis();
    ASSERT_FALSE(text) << *text;
    ASSERT_TRUE(WarteBis([&] { return bett_.dienste->Kunde("cpp") != nullptr; }));
  }

  // Die Diagnosen eines Dokuments, sobald welche mit diesem Text in der Meldung da sind.
  std::vector<SprachDiagnose> WarteAufDiagnose(const LspDokument& d, const std::string& teil) {
    std::vector<SprachDiagnose> gefunden;
    // The list is read anew on each attempt and returned whole, including entries that do not
    // match. After a timeout it is the last state seen, so callers have to check it themselves.
    WarteBis([&] {
      gefunden = bett_.diagnosen.Von(d.Uri());
      for (auto& g : gefunden)
        if (g.Meldung.find(teil) != std::string::npos)
          return true;
      return false;
    });
    return gefunden;
  }

  // Die Position des ersten Vorkommens im Text des Spiegels.
  static protocols::Position Bei(const LspDokument& d, const std::string& teil, std::size_t versatz = 0) {
    const std::string text = d.Text();
    const std::size_t stelle = text.find(teil);
    EXPECT_NE(stelle, std::string::npos) << teil;
    // find counts bytes, while LSP positions count UTF-16 units, so the text before the match is
    // converted first. versatz is added in UTF-16 units: Bei(d, "p.x", 2) points just behind the
    // dot. A missing text is recorded as a failure and yields a position computed from the whole
    // text.
    return protocols::LspPositionen::Position(
        std::string_view(text),
        static_cast<std::int64_t>(base::Utf16Laenge(text.substr(0, stelle)) + versatz));
  }

  template <class T>
  static T Hole(base::Aufgabe<T> a) {
    EXPECT_TRUE(a.Warte(std::chrono::steady_clock::now() + 60s));
    return std::move(a).Ergebnis();
  }

  SprachTestbett bett_;
  std::filesystem::path projekt_;
  std::shared_ptr<LspDokument> haupt_;
};

TEST_F(Clangd, HandschlagDiagnosenUndAnfragen) {
  bett_.dienste->Oeffne(haupt_);  // vor dem Start geöffnet
  StarteBereit();
  auto diagnosen = WarteAufDiagnose(*haupt_, "unbekannt");
  ASSERT_FALSE(diagnosen.empty());
  for (auto& d : diagnosen) {
    if (d.Meldung.find("unbekannt") != std::string::npos) {
      EXPECT_EQ(d.Bereich.Start.Line, 5);
    }
  }

  auto k = bett_.dienste->Kunde("cpp");
  ASSERT_TRUE(k);
  const auto vorschlaege = Hole(k->VorschlaegeAsync(haupt_->Uri(), Bei(*haupt_, "p.x", 2), "."));
  ASSERT_TRUE(vorschlaege);
  std::vector<std::string> titel;
  // The label may hold more than the bare name, so the filter text is preferred where there is
  // one.
  for (const auto& v : vorschlaege->Elemente)
    titel.push_back(v.FilterText.value_or(v.Label));
  EXPECT_NE(std::find(titel.begin(), titel.end(), "y"), titel.end());

  const auto hover = Hole(k->HoverAsync(haupt_->Uri(), Bei(*haupt_, "verdopple(p.x)")));
  ASSERT_TRUE(hover);
  EXPECT_NE(hover->find("verdopple"), std::string::npos) << *hover;

  const auto signatur = Hole(k->SignaturenAsync(haupt_->Uri(), Bei(*haupt_, "p.x)+")));
  ASSERT_TRUE(signatur);
  EXPECT_NE(signatur->Signaturen[0].Name.find("verdopple"), std::string::npos);

  const auto orte = Hole(k->DefinitionAsync(haupt_->Uri(), Bei(*haupt_, "Punkt p")));
  ASSERT_TRUE(orte);
  ASSERT_EQ(orte->size(), 1u);
  EXPECT_EQ(protocols::Dateiuri::Pfad((*orte)[0].Uri), (projekt_ / "helfer.h").string());
  EXPECT_EQ((*orte)[0].Range.Start.Line, 2);

  // The search for "summe=" hits the declaration; the rename has to change it and the use in the
  // return statement, hence two edits.
  const auto umbenannt = Hole(k->UmbenennenAsync(haupt_->Uri(), Bei(*haupt_, "summe="), "gesamt"));
  ASSERT_TRUE(umbenannt);
  const auto* edits = umbenannt->Fuer(haupt_->Uri());
  ASSERT_TRUE(edits);
  EXPECT_EQ(edits->size(), 2u);

  const auto formatiert = Hole(k->FormatierenAsync(haupt_->Uri(), 2, true));
  ASSERT_TRUE(formatiert);
  EXPECT_FALSE(formatiert->empty());

  const auto farben = Hole(k->FarbenAsync(haupt_->Uri()));
  ASSERT_TRUE(farben);
  // Each token takes five numbers, so more than 10 means at least three tokens.
  EXPECT_GT(farben->size(), 10u);
  EXPECT_EQ(farben->size() % 5, 0u);
}

TEST_F(Clangd, StueckweiseAenderungenMitCrLf) {
  auto d = Datei("crlf.cpp", "int alpha = 1;\r\nint beta = 2;\r\n");
  StarteBereit();
  bett_.dienste->Oeffne(d);
  ASSERT_TRUE(WarteBis([&] { return bett_.diagnosen.Von(d->Uri()).empty(); }));
  // Eingefügt zwischen CR und LF der ersten Zeile, gelöscht von einem CR-LF-Paar bis mitten ins
  // nächste, getippt am Ende. clangd zählt Zeilen nur an LF; die Texte bleiben darum bei CR LF.
  bett_.dienste->Aendere(d, {d->Aendere(15, 0, "\nint gamma = 3;\r")});
  ASSERT_EQ(d->Text(), "int alpha = 1;\r\nint gamma = 3;\r\nint beta = 2;\r\n");
  const auto lf = d->Text().find("\nint beta");
  // Removes 15 characters: the LF, the 13 of "int beta = 2;" and the CR after them. The CR left
  // before the gap joins the last LF to form a pair again.
  bett_.dienste->Aendere(d, {d->Aendere(static_cast<std::int64_t>(lf), 15, "")});
  ASSERT_EQ(d->Text(), "int alpha = 1;\r\nint gamma = 3;\r\n");
  bett_.dienste->Aendere(
      d, {d->Aendere(static_cast<std::int64_t>(d->Laenge()), 0, "int delta = gamma + fehlt;\r\n")});

  auto k = bett_.dienste->Kunde("cpp");
  ASSERT_TRUE(k);
  // Server und Spiegel haben denselben Text: die Diagnose zu "fehlt" steht, wo der Spiegel es hat.
  auto diagnosen = WarteAufDiagnose(*d, "fehlt");
  bool fehltGefunden = false;
  for (auto& g : diagnosen) {
    if (g.Meldung.find("fehlt") != std::string::npos) {
      fehltGefunden = true;
      EXPECT_EQ(g.Bereich.Start, Bei(*d, "fehlt"));
    }
  }
  EXPECT_TRUE(fehltGefunden);
  // Just one diagnostic: gamma is known to the server, and no remains of the deleted line cause
  // errors.
  EXPECT_EQ(diagnosen.size(), 1u);
  const auto hover = Hole(k->HoverAsync(d->Uri(), Bei(*d, "gamma")));
  ASSERT_TRUE(hover);
  EXPECT_NE(hover->find("gamma"), std::string::npos) << *hover;
}

TEST_F(Clangd, GeordnetesEndeUndAbstuerze) {
  bett_.dienste->Oeffne(haupt_);
  StarteBereit();
  for (int absturz = 1; absturz <= 3; ++absturz) {
    SCOPED_TRACE(absturz);
    // From the second round on, this also shows that the restarted server was given the open
    // document again, since the test does not reopen it.
    ASSERT_FALSE(WarteAufDiagnose(*haupt_, "unbekannt").empty());
    const auto pid = bett_.dienste->Pid("cpp");
    ASSERT_TRUE(pid);
    ASSERT_EQ(::kill(*pid, SIGKILL), 0);
    // A crash must clear the diagnostics of the dead server. Otherwise the check at the start of
    // the next round could be met by old entries.
    ASSERT_TRUE(WarteBis([&] { return bett_.diagnosen.Von(haupt_->Uri()).empty(); }));
    // The first two crashes lead to a restart each; the third ends in "angehalten", so no further
    // restart is awaited.
    if (absturz < 3) {
      ASSERT_TRUE(bett_.WarteAufZustand("neugestartet", static_cast<std::size_t>(absturz)));
    }
  }
  ASSERT_TRUE(bett_.WarteAufZustand("angehalten"));
  EXPECT_FALSE(bett_.dienste->Kunde("cpp"));

  // Neu gestartet, dann geordnet beendet: clangd endet selbst auf "exit".
  StarteBereit();
  // The process id is fetched before the services are disposed of, as it is needed afterwards to
  // see whether the process is gone.
  const auto pid = bett_.dienste->Pid("cpp");
  ASSERT_TRUE(pid);
  const auto beginn = std::chrono::steady_clock::now();
  bett_.dienste->DisposeAsync().Ergebnis();
  EXPECT_LT(std::chrono::steady_clock::now() - beginn, 2s);
  EXPECT_TRUE(WarteBis([&] { return !Lebt(*pid); }, 10s));
}

}  // namespace
}  // namespace velmor::studio::core::test
