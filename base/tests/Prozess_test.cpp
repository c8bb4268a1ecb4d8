/*
 * Starts real child processes, mostly small shell scripts, and checks what comes back through
 * their pipes, their end status and the effects of signals. Data goes in through Eingabe, which
 * has to be closed before a reader such as cat sees the end, and comes back through Ausgabe and
 * Fehlerausgabe. Where the timing of a signal matters, the script first prints a line that the
 * test waits for. The remaining tests cover environment, working directory, failed starts,
 * inherited descriptors and what the destructor does with a running child.
 */
#include "base/Prozess.h"
#include "base/TempOrdner.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/Fehler.h"

namespace velmor::base {

// GoogleTest finds this printer through argument-dependent lookup, which does not look into an
// unnamed namespace. It therefore stands before that namespace opens; inside it, failures would
// not show code and signal in this form.
void PrintTo(const ProzessEnde& ende, std::ostream* os) {
  *os << "{Code " << ende.Code << ", Signal " << ende.Signal << "}";
}

namespace {

using namespace std::chrono_literals;

// The script is a single argument after -c, so the shell parses quotes, variables and "&" in it,
// and "$$" is the process id of this shell.
ProzessStart Sh(std::string skript) {
  return {.Programm = "sh", .Argumente = {"-c", std::move(skript)}};
}

// Liest bis zum Zeilenende, ohne über die Zeile hinaus zu lesen.
std::string LiesZeile(Datenstrom& strom) {
  std::string zeile;
  std::byte zeichen[1];
  // A result other than 1 means the stream has ended, so a last line without a line break is
  // returned as far as it came. The line break itself is consumed but not returned.
  while (strom.Lies(zeichen) == 1 && zeichen[0] != std::byte{'\n'})
    zeile.push_back(static_cast<char>(zeichen[0]));
  return zeile;
}

TEST(Prozess, EchoDurchCat) {
  auto cat = Prozess::Starte({.Programm = "cat"});
  cat->Eingabe()->Schreibe("hallo\nwelt ohne Zeilenende");
  // cat only ends when its input does. Without this call, LiesAlles below would wait forever.
  cat->Eingabe()->Schliesse();
  EXPECT_EQ(cat->Ausgabe()->LiesAlles(), "hallo\nwelt ohne Zeilenende");
  EXPECT_EQ(cat->Fehlerausgabe()->LiesAlles(), "");
  EXPECT_EQ(cat->Warte(), (ProzessEnde{0, 0}));
  EXPECT_EQ(cat->Exitcode(), 0);
}

TEST(Prozess, FlutInBeideRichtungenUndAufDerFehlerausgabe) {
  // Das Kind schreibt mehrere MB auf die Fehlerausgabe, während es die Eingabe zurückgibt: ohne
  // gleichzeitiges Lesen und Schreiben blieben beide Seiten an vollen Rohren hängen.
  auto kind = Prozess::Starte(Sh("head -c 3000000 /dev/zero >&2 & cat; wait"));
  // The term i / 4096 shifts the letters by one from block to block. Without it, every block of
  // 4096 bytes would be identical, because 13 * 4096 is divisible by 26, and swapped blocks would
  // go unnoticed.
  std::string daten(5 * 1024 * 1024, '\0');
  for (std::size_t i = 0; i < daten.size(); ++i)
    daten[i] = static_cast<char>('A' + (i * 13 + i / 4096) % 26);
  std::thread schreiber([&] {
    kind->Eingabe()->Schreibe(daten);
    kind->Eingabe()->Schliesse();
  });
  std::string fehler;
  std::thread fehlerleser([&] { fehler = kind->Fehlerausgabe()->LiesAlles(); });
  const std::string zurueck = kind->Ausgabe()->LiesAlles();
  // Both threads must be joined before the comparison: fehler is filled by the second one.
  schreiber.join();
  fehlerleser.join();
  EXPECT_TRUE(zurueck == daten) << "Länge " << zurueck.size();
  EXPECT_EQ(fehler, std::string(3000000, '\0'));
  EXPECT_EQ(kind->Warte().Code, 0);
}

TEST(Prozess, UmgebungUndArbeitsordner) {
  TempOrdner ordner("velmor-prozess");
  ::setenv("VELMOR_GEERBT", "vom Elternprozess", 1);
  ::setenv("VELMOR_UEBERSCHRIEBEN", "alt", 1);
  ::setenv("VELMOR_ENTFERNT", "geerbt", 1);
  // "${VELMOR_ENTFERNT-entfernt}" yields the default only if the variable is unset, not if it is
  // empty, so a removed variable differs from an emptied one. "pwd -P" resolves symbolic links, as
  // canonical does for the expected path.
  ProzessStart start =
      Sh("printf '%s|%s|%s|%s|%s' \"$VELMOR_GEERBT\" \"$VELMOR_UEBERSCHRIEBEN\" \"$VELMOR_NEU\" "
         "\"${VELMOR_ENTFERNT-entfernt}\" \"$(pwd -P)\"");
  // These entries are applied on top of the inherited environment: a value sets or replaces,
  // nullopt removes. Removing a variable that was never set is allowed.
  start.Umgebung = {{"VELMOR_UEBERSCHRIEBEN", "neu"},
                    {"VELMOR_NEU", "mit = und Leerzeichen"},
                    {"VELMOR_ENTFERNT", std::nullopt},
                    {"VELMOR_NIE_GESETZT", std::nullopt}};
  start.Arbeitsordner = ordner.Pfad().string();
  auto kind = Prozess::Starte(start);
  EXPECT_EQ(kind->Ausgabe()->LiesAlles(), "vom Elternprozess|neu|mit = und Leerzeichen|entfernt|" +
                                              std::filesystem::canonical(ordner.Pfad()).string());
  EXPECT_EQ(kind->Warte().Code, 0);
}

TEST(Prozess, SuchtDasProgrammAufDemSuchpfadDesKindes) {
  TempOrdner ordner("velmor-prozess");
  const auto skript = ordner.Pfad() / "velmor-eigenes-programm";
  // The temporary stream closes at the end of this statement, so the script is complete on disk
  // before it is started.
  std::ofstream(skript) << "#!/bin/sh\necho \"eigenes $1\"\n";
  ::chmod(skript.c_str(), 0755);
  ProzessStart start{.Programm = "velmor-eigenes-programm", .Argumente = {"Argument mit Leerzeichen"}};
  // The folder is only on the search path given to the child, so a lookup with the path of this
  // process would not find the program.
  start.Umgebung = {{"PATH", ordner.Pfad().string() + ":/usr/bin:/bin"}};
  auto kind = Prozess::Starte(start);
  EXPECT_EQ(kind->Ausgabe()->LiesAlles(), "eigenes Argument mit Leerzeichen\n");

  // Mit Schrägstrich gilt der Pfad im Arbeitsordner des Kindes.
  start = {.Programm = "./velmor-eigenes-programm", .Argumente = {"relativ"}};
  start.Arbeitsordner = ordner.Pfad().string();
  kind = Prozess::Starte(start);
  EXPECT_EQ(kind->Ausgabe()->LiesAlles(), "eigenes relativ\n");
}

TEST(Prozess, ExitcodesUndSignale) {
  struct Fall {
    const char* skript;
    ProzessEnde ende;
  };
  // An end by signal is reported in both fields, following the shell convention for the code:
  // SIGTERM is 15, so Code is 143 and Signal is 15. A normal exit has Signal 0.
  const Fall faelle[] = {
      {"exit 0", {0, 0}},
      {"exit 3", {3, 0}},
      {"exit 255", {255, 0}},
      {"kill -TERM $$", {128 + SIGTERM, SIGTERM}},
      {"kill -KILL $$", {128 + SIGKILL, SIGKILL}},
      // SIGPIPE ist im Elternprozess ignoriert; eine Shell, die es ignoriert erbte, bliebe hier stehen.
      {"kill -PIPE $$", {128 + SIGPIPE, SIGPIPE}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.skript);
    auto kind = Prozess::Starte(Sh(f.skript));
    const ProzessEnde ende = kind->Warte();
    EXPECT_EQ(ende, f.ende);
    EXPECT_EQ(ende.DurchSignal(), f.ende.Signal != 0);
    // The kernel hands out the status of a child only once, so a second call has to answer from
    // the stored result.
    EXPECT_EQ(kind->Warte(), f.ende) << "erneutes Warten liefert dasselbe Ende";
    EXPECT_EQ(kind->Exitcode(), f.ende.Code);
  }
}

TEST(Prozess, WartenMitFristUndToeten) {
  auto kind = Prozess::Starte({.Programm = "sleep", .Argumente = {"100"}});
  EXPECT_EQ(kind->Warte(std::chrono::steady_clock::now() + 20ms), std::nullopt);
  // A deadline in the past returns at once without a result while the child is still running. It
  // is not an error.
  EXPECT_EQ(kind->Warte(std::chrono::steady_clock::now() - 1s), std::nullopt);
  EXPECT_EQ(kind->Ende(), std::nullopt);
  EXPECT_EQ(kind->Exitcode(), std::nullopt);
  std::optional<ProzessEnde> im_thread;
  std::thread warter([&] { im_thread = kind->Warte(std::chrono::steady_clock::now() + 1h); });
  // It does not matter whether the thread is already waiting. If the kill comes first, its Warte
  // finds the child dead and returns the same end.
  kind->ToeteGruppe();
  warter.join();
  EXPECT_EQ(im_thread, (ProzessEnde{128 + SIGKILL, SIGKILL}));
  EXPECT_EQ(kind->Warte(std::chrono::steady_clock::now()), im_thread);
  kind->ToeteGruppe();  // die Gruppe ist leer: kein Fehler
}

TEST(Prozess, BeendeGruppeMitUndOhneGnadenfrist) {
  struct Fall {
    const char* skript;
    std::optional<std::chrono::milliseconds> gnadenfrist;
    int signal;
  };
  // Without a grace period only SIGTERM is sent. With 10 s the child still ends through SIGTERM,
  // long before the period is over. The third script ignores SIGTERM, so after 50 ms SIGKILL has
  // to follow.
  const Fall faelle[] = {
      {"echo bereit; exec sleep 100", std::nullopt, SIGTERM},
      {"echo bereit; exec sleep 100", 10s, SIGTERM},
      // Überlebt SIGTERM; erst SIGKILL nach der Gnadenfrist beendet es.
      {"trap '' TERM; echo bereit; while :; do sleep 1; done", 50ms, SIGKILL},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.skript);
    auto kind = Prozess::Starte(Sh(f.skript));
    // The line "bereit" is printed after the trap is in place. A signal sent earlier could hit a
    // shell that does not ignore SIGTERM yet, and the third case would report the wrong signal.
    ASSERT_EQ(LiesZeile(*kind->Ausgabe()), "bereit");
    kind->BeendeGruppe(f.gnadenfrist);
    EXPECT_EQ(kind->Warte().Signal, f.signal);
  }
}

TEST(Prozess, EnkelHaeltDieRohreOffenBisDieGruppeGetoetetIst) {
  // Verwaiste Enkel kommen zu diesem Prozess, damit ihr Ende hier sichtbar wird.
  ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  auto kind = Prozess::Starte(Sh("sleep 100 & echo $!"));
  // The shell prints the process id of its background job. Its own end is reported in the next
  // step although the grandchild still holds the pipes: Warte waits for the process, not for the
  // end of its output.
  const pid_t enkel = std::stoi(LiesZeile(*kind->Ausgabe()));
  EXPECT_EQ(kind->Warte().Code, 0);
  // Das Kind ist fort, der Enkel hält die Ausgabe noch offen; erst das Töten der Gruppe beendet sie.
  kind->ToeteGruppe();
  EXPECT_EQ(kind->Ausgabe()->LiesAlles(), "");
  EXPECT_EQ(kind->Fehlerausgabe()->LiesAlles(), "");
  int status = 0;
  // waitpid only works on children of the caller. The grandchild became one when the shell ended,
  // because this process is set as subreaper.
  ASSERT_EQ(::waitpid(enkel, &status, 0), enkel);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

TEST(Prozess, FehlgeschlagenerStartIstEinEaFehler) {
  TempOrdner ordner("velmor-prozess");
  const auto nicht_ausfuehrbar = ordner.Pfad() / "nicht-ausfuehrbar";
  std::ofstream(nicht_ausfuehrbar) << "#!/bin/sh\n";
  ::chmod(nicht_ausfuehrbar.c_str(), 0644);
  const std::string fehlt = (ordner.Pfad() / "fehlt").string();
  struct Fall {
    ProzessStart start;
    std::string anfang;
    int fehlernummer;
  };
  // A bare name that is found on the search path but lacks the execute bit gives EACCES, not
  // ENOENT. With a working directory the message names that directory too, and a file in its place
  // gives ENOTDIR.
  const Fall faelle[] = {
      {{.Programm = "velmor-gibt-es-nicht"},
       "Das Programm „velmor-gibt-es-nicht“ konnte nicht gestartet werden: ",
       ENOENT},
      {{.Programm = fehlt}, "Das Programm „" + fehlt + "“ konnte nicht gestartet werden: ", ENOENT},
      {{.Programm = nicht_ausfuehrbar.string()},
       "Das Programm „" + nicht_ausfuehrbar.string() + "“ konnte nicht gestartet werden: ",
       EACCES},
      {{.Programm = "nicht-ausfuehrbar", .Umgebung = {{"PATH", ordner.Pfad().string()}}},
       "Das Programm „nicht-ausfuehrbar“ konnte nicht gestartet werden: ",
       EACCES},
      {{.Programm = "sh", .Arbeitsordner = fehlt},
       "Das Programm „sh“ konnte im Arbeitsordner „" + fehlt + "“ nicht gestartet werden: ",
       ENOENT},
      {{.Programm = "sh", .Arbeitsordner = nicht_ausfuehrbar.string()},
       "Das Programm „sh“ konnte im Arbeitsordner „" + nicht_ausfuehrbar.string() +
           "“ nicht gestartet werden: ",
       ENOTDIR},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.anfang);
    try {
      Prozess::Starte(f.start);
      ADD_FAILURE() << "kein Fehler";
    } catch (const EaFehler& e) {
      EXPECT_TRUE(std::string_view(e.what()).starts_with(f.anfang)) << e.what();
      EXPECT_EQ(e.Fehlernummer(), f.fehlernummer);
    }
  }
  EXPECT_THROW(Prozess::Starte({}), ArgumentNullFehler);
  EXPECT_THROW(Prozess::Starte({.Programm = "sh", .Umgebung = {{"A=B", "x"}}}), ArgumentFehler);
  // The length 3 is needed: without it the string would end at the null byte and hold only "a".
  // Program arguments are null-terminated, so such a value cannot be passed on unchanged.
  EXPECT_THROW(Prozess::Starte({.Programm = "sh", .Argumente = {std::string("a\0b", 3)}}), ArgumentFehler);
}

TEST(Prozess, SchreibenInEinBeendetesKindIstEinFehlerUndKeinSigpipe) {
  auto kind = Prozess::Starte(Sh("exit 0"));
  // After this the child is gone and nobody holds the reading end of its input, so the write has
  // to fail. SIGPIPE would end the whole test program, hence the check that only EPIPE arrives.
  kind->Warte();
  try {
    kind->Eingabe()->Schreibe(std::string(100000, 'x'));
    FAIL() << "kein Fehler";
  } catch (const EaFehler& e) {
    EXPECT_EQ(e.Fehlernummer(), EPIPE);
    EXPECT_TRUE(std::string_view(e.what()).starts_with("Schreiben in „Standardeingabe von sh“")) << e.what();
  }
}

TEST(Prozess, UmleitungenUndVererbteDeskriptoren) {
  // Ein zweites Kind mit offenen Rohren: seine Enden dürfen das erste nicht erreichen.
  auto nachbar = Prozess::Starte({.Programm = "cat"});
  // "$$" is the shell, not ls, so the directory handle that ls opens for itself does not appear in
  // the list. cat sees the end of the discarded input at once and prints nothing, which leaves
  // just descriptors 0, 1 and 2.
  auto kind = Prozess::Starte({.Programm = "sh",
                               .Argumente = {"-c", "cat; ls /proc/$$/fd; echo fehler >&2"},
                               .Eingabe = Umleitung::Verwerfen,
                               .Fehlerausgabe = Umleitung::Verwerfen});
  EXPECT_EQ(kind->Ausgabe()->LiesAlles(), "0\n1\n2\n");
  EXPECT_EQ(kind->Warte().Code, 0);
  EXPECT_THROW(kind->Eingabe(), UngueltigeOperationFehler);
  EXPECT_THROW(kind->Fehlerausgabe(), UngueltigeOperationFehler);
}

TEST(Prozess, AbbauToetetUndHoltAbLoeseNicht) {
  pid_t pid;
  {
    auto kind = Prozess::Starte({.Programm = "sleep", .Argumente = {"100"}});
    pid = kind->Pid();
  }
  int status;
  // ECHILD means that there is no such child left to collect: the destructor has already killed
  // and reaped it. WNOHANG keeps the test from blocking if the child were still running.
  EXPECT_EQ(::waitpid(pid, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);

  {
    auto kind = Prozess::Starte({.Programm = "sleep", .Argumente = {"100"}});
    pid = kind->Pid();
    kind->Loese();
  }
  // Signal 0 delivers nothing and only checks that the process exists. The released child is no
  // longer ended by the destructor, so the test kills it itself.
  EXPECT_EQ(::kill(pid, 0), 0) << "das freigegebene Kind läuft weiter";
  ::kill(pid, SIGKILL);
}

}  // namespace
}  // namespace velmor::base
