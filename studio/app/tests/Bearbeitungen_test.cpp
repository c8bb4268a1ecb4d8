// Arbeitsbereichsänderungen über echte Dateien und offene Dokumente: alles oder nichts, die Bytes
// jeder Datei samt BOM zurück, wenn etwas scheitert, und die Fehlertexte.

#include "studio/app/Bearbeitungen.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "protocols/Dateiuri.h"
#include "studio/app/EditorDokument.h"
#include "studio/app/Start.h"
#include "ui/controls/code/CodeDokument.h"
#include "ui/core/Dispatcher.h"

namespace velmor::studio::app {
namespace {

namespace fs = std::filesystem;
using protocols::TextEdit;

// Binary mode keeps CR LF and the BOM as they lie on disk, so callers can compare byte for byte. A
// file that cannot be opened yields an empty string, which then differs from any non-empty
// expected content.
std::string Lies(const fs::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

// Replaces the whole content. The stream is closed when the function returns, so a following Lies
// or Oeffne finds all the bytes.
void Schreibe(const fs::path& pfad, std::string_view bytes) {
  std::ofstream aus(pfad, std::ios::binary | std::ios::trunc);
  aus.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Takes start line and column, then end line and column. All count from zero and the end is
// exclusive: in "int b;" the range (0,4) to (0,5) covers just the "b".
TextEdit Aenderung(int z1, int c1, int z2, int c2, std::string text) {
  return TextEdit{{{z1, c1}, {z2, c2}}, std::move(text)};
}

// Bundles the temporary folder, the open documents and the object under test. The lookup lambda
// captures this and reads offen on every call, so documents opened later are found as well.
struct Umfeld {
  std::shared_ptr<ui::Dispatcher> dispatcher = ui::Dispatcher::Erzeuge();
  base::TempOrdner ordner{"bearbeitungen"};
  std::vector<ui::Ref<EditorDokument>> offen;
  // Decides where a change goes: a hit means the change is made in the editor, nullptr means it
  // goes to the file on disk. The match is a plain string comparison, so it depends on Oeffne and
  // Uri both building their paths through Pfad.
  Bearbeitungen bearbeitungen{[this](const std::string& pfad) -> ui::Ref<EditorDokument> {
    for (auto& d : offen)
      if (d->Pfad() == pfad)
        return d;
    return nullptr;
  }};

  // Must have run before the first EditorDokument is created. The members above create none, so
  // the constructor body is early enough.
  Umfeld() { RegistriereBibliotheken(); }
  // The documents are released first, while the dispatcher they were created under still works;
  // only then is it disposed.
  ~Umfeld() {
    offen.clear();
    dispatcher->Dispose();
  }
  fs::path Pfad(const std::string& name) const { return ordner.Pfad() / name; }
  std::string Uri(const std::string& name) const { return protocols::Dateiuri::Von(Pfad(name).string()); }
  // Has to be called before Wende for a file that should count as open, since the lookup only
  // knows what is in offen.
  ui::Ref<EditorDokument> Oeffne(const std::string& name) {
    offen.push_back(EditorDokument::Lies(Pfad(name).string()));
    return offen.back();
  }

  // Applies the changes and waits for the outcome: nullopt means success, a text is the error
  // message. The loop turns the dispatcher itself because the task may need this thread to
  // continue; it sleeps only when there was nothing to do, and gives up after 20 seconds.
  std::optional<std::string> Wende(std::vector<protocols::Dokumentaenderungen> aenderungen,
                                   bool dateiOperationen = false, protocols::Textwert fehler = std::nullopt) {
    protocols::LspBearbeitung b;
    b.Aenderungen = protocols::Feld<protocols::Dokumentaenderungen>(std::move(aenderungen));
    b.HatDateiOperationen = dateiOperationen;
    b.Fehler = std::move(fehler);
    auto aufgabe = bearbeitungen.AnwendenAsync(b);
    const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!aufgabe.IstFertig() && std::chrono::steady_clock::now() < frist)
      if (dispatcher->Abarbeiten(ui::DispatcherPrioritaet::Hintergrund) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // An ASSERT would not compile here, since the function returns a value.
    EXPECT_TRUE(aufgabe.IstFertig());
    return aufgabe.Ergebnis();
  }
};

// Reads the live editor content and not the file, so unsaved changes are visible.
std::string Text(const EditorDokument& d) {
  return base::Utf16ZuUtf8(d.Editor()->Document()->Text());
}

// Tests the pure text calculation without files or dispatcher. An empty neu stands for refused,
// overlapping edits.
TEST(Bearbeitungen, NeuUndBereiche) {
  struct Fall {
    const char* name;
    std::string text;
    std::vector<TextEdit> aenderungen;
    std::optional<std::string> neu;
  };
  // All positions refer to the original text, whatever the order of the edits. In the CR LF case
  // column 9 is cut back to column 2, before the CR; the range up to (1,1) then removes CR, LF and
  // "c", which leaves "ab", "+" and "d". In the overlap case the second range starts at 2, before
  // the first ends at 3.
  const std::vector<Fall> faelle = {
      {"zwei Einfügungen an einer Stelle in der Folge des Servers",
       "ab",
       {Aenderung(0, 1, 0, 1, "X"), Aenderung(0, 1, 0, 1, "Y")},
       "aXYb"},
      {"ungeordnet", "abc", {Aenderung(0, 2, 0, 3, "C"), Aenderung(0, 0, 0, 1, "A")}, "AbC"},
      {"Anfang im vorigen Bereich",
       "abcdef",
       {Aenderung(0, 0, 0, 3, ""), Aenderung(0, 2, 0, 4, "")},
       std::nullopt},
      {"Ende vor dem Anfang wird zur Einfügung", "abc", {Aenderung(0, 2, 0, 0, "-")}, "ab-c"},
      {"über Zeilen mit CR LF, hinter dem Zeilenende vor dem CR",
       "ab\r\ncd\r\n",
       {Aenderung(0, 9, 1, 1, "+")},
       "ab+d\r\n"},
      {"hinter der letzten Zeile ans Ende", "x", {Aenderung(5, 0, 6, 0, "!")}, "x!"},
      {"keine Änderung", "x", {}, "x"},
  };
  for (const auto& f : faelle) {
    const auto text = base::Utf8ZuUtf16(f.text);
    const auto neu = Bearbeitungen::Neu(text, f.aenderungen);
    EXPECT_EQ(neu ? std::optional(base::Utf16ZuUtf8(*neu)) : std::nullopt, f.neu) << f.name;
    // One range comes back for each edit, even where Neu refuses them and for an empty list.
    EXPECT_EQ(Bearbeitungen::Bereiche(text, f.aenderungen).size(), f.aenderungen.size()) << f.name;
  }
}

// Mixes one open document with two closed files in a single call. The BOM in a.c does not count as
// a column: (0,4) still hits the "a", and the BOM is there again after writing.
TEST(Bearbeitungen, DateienUndOffeneDokumente) {
  Umfeld u;
  Schreibe(u.Pfad("a.c"), "\xEF\xBB\xBFint a;\r\n");
  Schreibe(u.Pfad("b.c"), "int b;\n");
  Schreibe(u.Pfad("offen.c"), "int o;\n");
  auto offen = u.Oeffne("offen.c");
  // The insertion at column 4 is listed after the replacement of 4 to 5, yet its "x" lands in
  // front of "neu", because it lies before the replaced range.
  const auto ergebnis = u.Wende({
      {u.Uri("offen.c"), {Aenderung(0, 4, 0, 5, "neu"), Aenderung(0, 4, 0, 4, "x")}},
      {u.Uri("b.c"), {Aenderung(0, 4, 0, 5, "bb")}},
      {u.Uri("a.c"), {Aenderung(0, 4, 0, 5, "aa")}},
  });
  EXPECT_EQ(ergebnis, std::nullopt);
  EXPECT_EQ(Lies(u.Pfad("a.c")), "\xEF\xBB\xBFint aa;\r\n");
  EXPECT_EQ(Lies(u.Pfad("b.c")), "int bb;\n");
  // Das offene Dokument ändert sich im Editor in einem Schritt und wird nicht gespeichert.
  EXPECT_EQ(Text(*offen), "int xneu;\n");
  EXPECT_TRUE(offen->Geaendert());
  EXPECT_EQ(Lies(u.Pfad("offen.c")), "int o;\n");
  // A single undo must take back both edits.
  EXPECT_TRUE(offen->Editor()->Document()->Puffer().Rueckgaengig());
  EXPECT_EQ(Text(*offen), "int o;\n");
}

TEST(Bearbeitungen, ScheiternLaesstAllesWieEsWar) {
  Umfeld u;
  // The literal is split because a hex escape takes in every hex digit that follows, and the "e"
  // of "eins" is one.
  const std::string a =
      "\xEF\xBB\xBF"
      "eins\r\n";
  const std::string b =
      "\xEF\xBB\xBF"
      "zwei\n";
  // The bytes FC and DF do not form valid UTF-8 here. The split keeps the "e" out of the escape.
  const std::string latin =
      "Gr\xFC\xDF"
      "e\n";
  Schreibe(u.Pfad("1.c"), a);
  Schreibe(u.Pfad("2.c"), b);
  Schreibe(u.Pfad("latin.txt"), latin);
  Schreibe(u.Pfad("offen.c"), "int o;\n");
  // Opening a pipe for reading normally blocks until a writer appears, and none does here. The
  // file type therefore has to be noticed before a blocking read.
  ASSERT_EQ(::mkfifo(u.Pfad("9-pipe").c_str(), 0600), 0);
  fs::create_directory(u.Pfad("9-ordner"));
  auto offen = u.Oeffne("offen.c");
  auto nurLesend = u.Oeffne("latin.txt");

  // A change that is valid on its own. If one stayed behind after a failure, the file would start
  // with "X".
  const auto gut = [&](const std::string& name) {
    return protocols::Dokumentaenderungen{u.Uri(name), {Aenderung(0, 0, 0, 0, "X")}};
  };
  // The second range starts at column 1, inside the first, which runs from 0 to 2.
  const protocols::Dokumentaenderungen ueberlappend{u.Uri("3.c"),
                                                    {Aenderung(0, 0, 0, 2, ""), Aenderung(0, 1, 0, 3, "")}};
  Schreibe(u.Pfad("3.c"), "dreiundmehr");
  Schreibe(u.Pfad("3-latin.c"), latin);

  struct Fall {
    const char* name;
    std::vector<protocols::Dokumentaenderungen> aenderungen;
    bool dateiOperationen = false;
    protocols::Textwert fehler;
    std::string ergebnis;
  };
  // Most cases put valid changes ahead of the faulty one, so the failure comes when other targets
  // were already accepted. With the file operations all edits are valid and only the flag causes
  // the refusal.
  const std::vector<Fall> faelle = {
      {"die zweite Datei überlappt",
       {gut("2.c"), gut("1.c"), ueberlappend},
       false,
       std::nullopt,
       "3.c liess sich nicht ändern: Die Änderungen überlappen sich."},
      {"zwei URIs einer Datei, dann ein Fehler",
       {gut("1.c"),
        {protocols::Dateiuri::Von((u.ordner.Pfad() / "." / "1.c").string()), {Aenderung(0, 0, 0, 0, "Y")}},
        ueberlappend},
       false,
       std::nullopt,
       "3.c liess sich nicht ändern: Die Änderungen überlappen sich."},
      {"eine Datei ist kein UTF-8",
       {gut("1.c"), gut("2.c"), gut("3-latin.c")},
       false,
       std::nullopt,
       "„3-latin.c“ ist kein UTF-8-Text."},
      {"eine Pipe",
       {gut("1.c"), gut("9-pipe")},
       false,
       std::nullopt,
       "9-pipe liess sich nicht ändern: Das ist keine gewöhnliche Datei."},
      {"ein Ordner",
       {gut("1.c"), gut("9-ordner")},
       false,
       std::nullopt,
       "9-ordner liess sich nicht ändern: Das ist keine gewöhnliche Datei."},
      {"eine fehlende Datei",
       {gut("1.c"), gut("fehlt.c")},
       false,
       std::nullopt,
       "fehlt.c liess sich nicht ändern: Die Datei lässt sich nicht lesen: Datei oder Ordner fehlt."},
      {"ein Gerät",
       {gut("1.c"), {"file:///dev/null", {Aenderung(0, 0, 0, 0, "X")}}},
       false,
       std::nullopt,
       "null liess sich nicht ändern: Das ist keine gewöhnliche Datei."},
      {"ein offenes Dokument überlappt",
       {gut("1.c"), {u.Uri("offen.c"), {Aenderung(0, 0, 0, 3, ""), Aenderung(0, 2, 0, 4, "")}}},
       false,
       std::nullopt,
       "Die Änderungen an offen.c überlappen sich."},
      {"ein offenes Dokument ist kein UTF-8",
       {gut("offen.c"), gut("1.c"), gut("latin.txt")},
       false,
       std::nullopt,
       "„latin.txt“ ist kein UTF-8-Text."},
      {"keine Datei-URI",
       {gut("1.c"), {"untitled:neu", {Aenderung(0, 0, 0, 0, "X")}}},
       false,
       std::nullopt,
       "Keine Datei: untitled:neu"},
      {"Dateioperationen",
       {gut("1.c"), gut("offen.c")},
       true,
       std::nullopt,
       std::string(Bearbeitungen::kDateiOperationen)},
      {"ein Lesefehler der Bearbeitung", {gut("1.c")}, false, "Zu viele Dokumente.", "Zu viele Dokumente."},
  };
  // All cases share one folder and the same open documents, so anything left behind by one case
  // also shows in the next.
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_EQ(u.Wende(f.aenderungen, f.dateiOperationen, f.fehler), f.ergebnis);
    EXPECT_EQ(Lies(u.Pfad("1.c")), a);
    EXPECT_EQ(Lies(u.Pfad("2.c")), b);
    EXPECT_EQ(Lies(u.Pfad("3.c")), "dreiundmehr");
    EXPECT_EQ(Lies(u.Pfad("3-latin.c")), latin);
    EXPECT_EQ(Lies(u.Pfad("latin.txt")), latin);
    EXPECT_EQ(Text(*offen), "int o;\n");
    EXPECT_FALSE(offen->Geaendert());
    EXPECT_FALSE(nurLesend->Geaendert());
  }
  // Keine Geschwisterdatei bleibt liegen.
  std::vector<std::string> namen;
  for (const auto& e : fs::directory_iterator(u.ordner.Pfad()))
    namen.push_back(e.path().filename().string());
  // The directory iterator promises no order. Sorting goes by bytes, which puts "3-latin.c" before
  // "3.c", as "-" is smaller than ".".
  std::sort(namen.begin(), namen.end());
  EXPECT_EQ(namen, (std::vector<std::string>{"1.c", "2.c", "3-latin.c", "3.c", "9-ordner", "9-pipe",
                                             "latin.txt", "offen.c"}));
}

}  // namespace
}  // namespace velmor::studio::app
