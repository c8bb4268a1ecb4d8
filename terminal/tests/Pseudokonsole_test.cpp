// Echte Shells (bash, dash) in echten Pseudokonsolen.

#include "terminal/Pseudokonsole.h"

#include <signal.h>
#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "base/Fehler.h"
#include "terminal/Emulator.h"

namespace velmor::terminal {
namespace {

using namespace std::chrono_literals;

// Liest die Ausgabe auf einem eigenen Thread mit, bis zum Ende des Stroms.
class Mitleser {
 public:
  // The thread starts inside the initializer list and keeps a reference to k, so the console must
  // outlive the reader. The tests declare k first, so it is destroyed last.
  explicit Mitleser(Pseudokonsole& k, std::function<void(std::string_view)> je = {})
      : je_(std::move(je)), thread_([this, &k] {
          std::vector<std::byte> puffer(16384);
          for (;;) {
            // Blocks without the lock held, so waiting tests can look at the text meanwhile. A
            // result of 0 means the end of the stream.
            const std::size_t n = k.Ausgabe().Lies(puffer);
            std::lock_guard s(sperre_);
            if (n == 0) {
              ende_ = true;
              neu_.notify_all();
              return;
            }
            const std::string_view stueck(reinterpret_cast<const char*>(puffer.data()), n);
            text_.append(stueck);
            gesamt_ += n;
            // Runs on the reader thread with sperre_ held and before the waiters are woken, so
            // whoever sees a text in WarteAuf knows the callback has handled it. The callback must
            // not call methods of this class: they take the same non-recursive mutex.
            if (je_)
              je_(stueck);
            neu_.notify_all();
          }
        }) {}
  // Returns only once the stream has ended, so a test must make sure its program ends or the
  // console is disposed of.
  ~Mitleser() {
    if (thread_.joinable())
      thread_.join();
  }
  // Searches everything read since the start, so a text that came before the call counts too.
  // Returns false when the time runs out.
  bool WarteAuf(std::string_view gesucht, std::chrono::milliseconds frist = 10s) {
    std::unique_lock s(sperre_);
    return neu_.wait_for(s, frist, [&] { return text_.find(gesucht) != std::string::npos; });
  }
  bool WarteAufEnde(std::chrono::milliseconds frist = 10s) {
    std::unique_lock s(sperre_);
    return neu_.wait_for(s, frist, [&] { return ende_; });
  }
  // Returns a copy, because the reader thread may go on appending once the lock is released.
  std::string Text() {
    std::lock_guard s(sperre_);
    return text_;
  }
  std::size_t Gesamt() {
    std::lock_guard s(sperre_);
    return gesamt_;
  }

 private:
  std::function<void(std::string_view)> je_;
  std::mutex sperre_;
  std::condition_variable neu_;
  std::string text_;
  std::size_t gesamt_ = 0;
  bool ende_ = false;
  // Must stay the last member: members are built in declaration order, and the thread uses the
  // mutex, the condition variable and the text at once.
  std::thread thread_;
};

// Waits at most ten seconds for the child to exit. EXPECT is used because the ASSERT macros cannot
// stand in a function that returns a value.
int EndeVon(Pseudokonsole& k) {
  EXPECT_TRUE(k.Ende().Warte(std::chrono::steady_clock::now() + 10s));
  return k.Ende().Ergebnis();
}

TEST(Pseudokonsole, UmgebungWieDasKindSieSieht) {
  const char* alt = std::getenv("TERM");
  // Copied, since the pointer from getenv may become invalid once the environment is changed.
  const std::string altTerm = alt ? alt : "";
  ::unsetenv("TERM");
  for (const char* shell : {"/bin/bash", "/bin/dash"}) {
    auto k =
        Pseudokonsole::Starte(shell, {"-c", "echo \"T=$TERM X=$X L=$LEER\"; tty; ps -o sid= -p $$"},
                              std::nullopt, {{"X", std::string("a\0b", 3)}, {"A=B", "nein"}, {"LEER", ""}});
    // The entries passed in cover awkward input: the zero byte in X is dropped, giving "ab", and
    // the empty value of LEER is allowed.
    Mitleser m(*k);
    EXPECT_TRUE(m.WarteAufEnde()) << shell;
    // TERM was removed from the parent above, so this value is the default supplied at start.
    EXPECT_NE(m.Text().find("T=xterm-256color X=ab L="), std::string::npos) << m.Text();
    EXPECT_NE(m.Text().find("/dev/pts/"), std::string::npos) << m.Text();  // steuerndes Terminal
    // ps prints the session id of the shell; finding the process id of the child there shows it
    // leads its own session.
    EXPECT_NE(m.Text().find(std::to_string(k->ProzessId())), std::string::npos)
        << m.Text();  // eigene Sitzung
    EXPECT_EQ(EndeVon(*k), 0);
  }
  // A TERM given explicitly takes precedence over the default.
  auto k = Pseudokonsole::Starte("sh", {"-c", "echo T=$TERM"}, std::nullopt, {{"TERM", "dumb"}});
  Mitleser m(*k);
  EXPECT_TRUE(m.WarteAuf("T=dumb"));
  // Later tests in the same process see the environment as before; if TERM was unset, it simply
  // stays unset.
  if (alt)
    ::setenv("TERM", altTerm.c_str(), 1);
  // The order goes by name alone, not by the whole entry: compared as whole strings, "A1=x" would
  // come before "A=x", because '1' is smaller than '='. Names that are empty or contain '=' are
  // left out.
  const auto liste = Pseudokonsole::Umgebung({{"A=B", "x"}, {"", "y"}});
  EXPECT_TRUE(std::is_sorted(liste.begin(), liste.end(), [](const std::string& a, const std::string& b) {
    return a.substr(0, a.find('=')) < b.substr(0, b.find('='));
  }));
  for (const auto& e : liste)
    EXPECT_FALSE(e.starts_with("A=B") || e.starts_with("="));
}

TEST(Pseudokonsole, GroesseUndStty) {
  // Zero columns and 5000 rows are clamped to 1 and 1000. The read holds the shell between its two
  // reports until the test has changed the size.
  auto k = Pseudokonsole::Starte("sh", {"-c", "stty size; read x; stty size"}, std::nullopt, {}, 0, 5000);
  EXPECT_EQ(k->Spalten(), 1);
  EXPECT_EQ(k->Zeilen(), 1000);
  Mitleser m(*k);
  // stty prints rows before columns, the reverse of SetzeGroesse(100, 30), hence "1000 1" here and
  // "30 100" later.
  EXPECT_TRUE(m.WarteAuf("1000 1\r\n"));
  k->SetzeGroesse(100, 30);
  // Sent after the resize: the newline ends the read, so the second stty cannot run too early.
  k->Eingabe().Schreibe("\n");
  EXPECT_TRUE(m.WarteAuf("30 100\r\n")) << m.Text();
  EXPECT_TRUE(m.WarteAufEnde());
}

TEST(Pseudokonsole, Exitcodes) {
  struct Fall {
    const char* befehl;
    int code;
  };
  // A death by signal is reported as 128 plus its number, as shells do: 128 + 9 = 137.
  for (const Fall& f : {Fall{"exit 3", 3}, Fall{"kill -9 $$", 137}, Fall{"true", 0}}) {
    auto k = Pseudokonsole::Starte("bash", {"-c", f.befehl});
    Mitleser m(*k);
    EXPECT_EQ(EndeVon(*k), f.code) << f.befehl;
    EXPECT_TRUE(m.WarteAufEnde()) << f.befehl;  // danach Ende des Stroms, kein Fehler
  }
}

TEST(Pseudokonsole, HintergrundauftragEndetMitBeende) {
  // Der Auftrag übergeht SIGHUP, das der Kern beim Ende des Sitzungsführers schickt.
  auto k =
      Pseudokonsole::Starte("bash", {"-c", "(trap '' HUP; exec sleep 1000) & sleep 0.3; echo $!; exit 0"});
  Mitleser m(*k);
  EXPECT_EQ(EndeVon(*k), 0);
  // The sleeper inherited the terminal, so the stream stays open after the shell is gone; the test
  // waits for the line, not for the end.
  EXPECT_TRUE(m.WarteAuf("\r\n"));
  // stol stops at the carriage return, so only the printed process id is taken.
  const pid_t schlaefer = pid_t(std::stol(m.Text()));
  // The id of the ended shell still names the session, and the sleeper is its one remaining
  // process.
  EXPECT_EQ(Pseudokonsole::Prozesse(k->ProzessId()), std::vector<pid_t>{schlaefer});
  k->Beende();
  // The stream can end now because the last process holding the terminal is gone.
  EXPECT_TRUE(m.WarteAufEnde());
  EXPECT_TRUE(Pseudokonsole::Prozesse(k->ProzessId()).empty());
  k->DisposeAsync().Warte();
}

TEST(Pseudokonsole, WerSighupUebergehtEndetTrotzdemInZweiSekunden) {
  auto k = Pseudokonsole::Starte("bash", {"-c", "trap '' HUP; echo bereit; while :; do sleep 0.05; done"});
  Mitleser m(*k);
  // The trap is set before the echo, so from here on SIGHUP is certain to be ignored.
  EXPECT_TRUE(m.WarteAuf("bereit"));
  const auto anfang = std::chrono::steady_clock::now();
  base::Aufgabe<void> verworfen = k->DisposeAsync();
  // Das Warten auf SIGKILL geschieht nicht beim Aufrufer (dem UI-Thread, der den Reiter schliesst).
  EXPECT_FALSE(verworfen.IstFertig());
  EXPECT_FALSE(k->Ende().IstFertig());
  verworfen.Warte();
  // The two seconds from the test's name plus half a second of slack.
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 2500ms);
  EXPECT_TRUE(k->Ende().IstFertig());
  // 137 proves that SIGKILL ended the shell; SIGHUP would have given 129.
  EXPECT_EQ(k->Ende().Ergebnis(), 128 + SIGKILL);
  EXPECT_TRUE(m.WarteAufEnde());
  // After disposal the two directions differ: writing throws, reading reports the end of the
  // stream with 0.
  EXPECT_THROW(k->Eingabe().Schreibe("x"), base::EaFehler);
  std::vector<std::byte> puffer(8);
  EXPECT_EQ(k->Ausgabe().Lies(puffer), 0u);
  k->DisposeAsync().Warte();  // zweimal ist einmal
}

// Each try block reaches ADD_FAILURE only if the start did not throw, and an exception of another
// type fails the test too.
TEST(Pseudokonsole, Startfehler) {
  try {
    Pseudokonsole::Starte("   ");
    ADD_FAILURE();
  } catch (const base::ArgumentFehler& f) {
    EXPECT_EQ(f.Parameter(), "programm");
  }
  try {
    Pseudokonsole::Starte("sh", {}, std::string("/gibt/es/nicht"));
    ADD_FAILURE();
  } catch (const base::EaFehler& f) {
    EXPECT_EQ(f.Meldung(), "Arbeitsordner nicht gefunden: /gibt/es/nicht");
  }
  try {
    Pseudokonsole::Starte("velmor-gibt-es-nicht");
    ADD_FAILURE();
  } catch (const base::EaFehler& f) {
    EXPECT_EQ(f.Meldung(), "Programm nicht gefunden: velmor-gibt-es-nicht");
  }
  // The counterpart to the missing folder: pwd prints where the child really started.
  auto k = Pseudokonsole::Starte("pwd", {}, std::string("/tmp"));
  Mitleser m(*k);
  EXPECT_TRUE(m.WarteAuf("/tmp\r\n"));
  EXPECT_EQ(Pseudokonsole::StandardShell().Argumente.size(), 0u);
}

// Antworten, wie ein Programm in der Pseudokonsole sie liest: ein kleines Python-Programm schaltet
// das Terminal roh, stellt Anfragen und druckt jede Antwort in Hexadezimalform.
TEST(Pseudokonsole, AntwortenKommenBeimProgrammAn) {
  // The queries arrive as hex arguments, which keeps control characters out of the command line.
  // Reading stops at the last character of a known reply form, or after half a second of silence,
  // so a missing answer gives an empty line instead of a hang.
  const char* programm = R"(
import os, select, sys, termios, tty
alt = termios.tcgetattr(0)
tty.setraw(0)
try:
    for anfrage in sys.argv[1:]:
        os.write(1, bytes.fromhex(anfrage))
        antwort = b''
        while select.select([0], [], [], 0.5)[0]:
            antwort += os.read(0, 1000)
            if antwort.endswith((b'c', b'n', b'R', b'y', b't', b'\x1b\\')):
                break
        os.write(1, b'ANTWORT ' + antwort.hex().encode() + b'\r\n')
finally:
    termios.tcsetattr(0, termios.TCSADRAIN, alt)
)";
  struct Fall {
    std::string anfrage, antwort;
  };
  // One emulator answers these in order, so state carries over: 3;7H moves the cursor that 6n then
  // reports as 3;7. For mode queries, 1 means set and 2 reset. The size reply names rows first, 24
  // then 80.
  const Fall faelle[] = {
      {"\x1B[c", "\x1B[?62;1;2;6;22c"},
      {"\x1B[>c", "\x1B[>41;380;0c"},
      {"\x1B[5n", "\x1B[0n"},
      {"\x1B[3;7H\x1B[6n", "\x1B[3;7R"},
      {"\x1B[?2004h\x1B[?2004$p", "\x1B[?2004;1$y"},
      {"\x1B[4$p", "\x1B[4;2$y"},
      {"\x1BP$qm\x1B\\", "\x1BP1$r0m\x1B\\"},
      {"\x1B[18t", "\x1B[8;24;80t"},
      {"\x1B]11;?\x07", "\x1B]11;rgb:0000/0000/0000\x1B\\"},
  };
  // Goes through unsigned char so that c >> 4 stays between 0 and 15 for bytes from 0x80 up. ESC [
  // 5 n becomes 1b5b356e.
  auto hex = [](std::string_view text) {
    std::string aus;
    for (unsigned char c : text) {
      const char* ziffern = "0123456789abcdef";
      aus += ziffern[c >> 4];
      aus += ziffern[c & 15];
    }
    return aus;
  };
  std::vector<std::string> argumente{"-c", programm};
  for (const auto& f : faelle)
    argumente.push_back(hex(f.anfrage));
  auto k = Pseudokonsole::Starte("/usr/bin/python3", argumente);
  Emulator e(80, 24, 0);
  // Subscribed before the reader starts, so no query is processed without a listener. The loop is
  // then closed: program output goes through the reader into the emulator, and its replies go back
  // to the program's input from the reader thread.
  auto antwort = e.Antwort().Abonniere([&](const std::string& a) { k->Eingabe().Schreibe(a); });
  Mitleser m(*k, [&](std::string_view stueck) { e.Schreibe(stueck); });
  EXPECT_TRUE(m.WarteAufEnde());
  std::string erwartet;
  for (const auto& f : faelle)
    erwartet += "ANTWORT " + hex(f.antwort) + "\r\n";
  std::string gesehen;
  const std::string text = m.Text();
  // Picks out the ANTWORT lines, since the text also holds the raw queries. Without a newline,
  // npos + 1 wraps to 0 and 0 - i is huge, so substr takes the rest.
  for (std::size_t i = text.find("ANTWORT"); i != std::string::npos; i = text.find("ANTWORT", i + 1))
    gesehen += text.substr(i, text.find('\n', i) + 1 - i);
  EXPECT_EQ(gesehen, erwartet);
}

// vttest prüft die Berichte selbst: DSR, Cursorposition und die Geräteattribute, beantwortet vom
// Emulator über die Pseudokonsole.
TEST(Pseudokonsole, VttestBerichte) {
  auto k = Pseudokonsole::Starte("vttest", {}, std::nullopt, {{"TERM", "xterm-256color"}});
  Emulator e(80, 24, 0);
  auto antwort = e.Antwort().Abonniere([&](const std::string& a) { k->Eingabe().Schreibe(a); });
  // Declared before the reader, like bilder, so both still exist while its thread is being joined.
  std::mutex bildSperre;
  std::vector<std::string> bilder;
  // Stores the screen as plain text after each chunk, because vttest clears pages that the test
  // wants to read later. Cells outside ASCII become spaces, which keeps one character per column.
  Mitleser m(*k, [&](std::string_view stueck) {
    e.Schreibe(stueck);
    std::string bild;
    for (int i = 0; i < e.Zeilen(); ++i) {
      std::string z;
      for (const auto& zelle : e.Bildschirm()[std::size_t(i)]->Zellen)
        z += zelle.Zeichen > 0 && zelle.Zeichen < 0x80 ? char(zelle.Zeichen) : ' ';
      bild += z + "\n";
    }
    std::lock_guard s(bildSperre);
    bilder.push_back(bild);
  });
  // Each pause comes before its key and gives vttest time to draw. 6 opens the reports menu, 3 to
  // 6 each run an entry that Return leaves, and the two zeros go back and quit.
  for (const auto& [pause, tasten] : std::vector<std::pair<int, std::string>>{{2500, "6\r"},
                                                                              {500, "3\r"},
                                                                              {800, "\r"},
                                                                              {500, "4\r"},
                                                                              {800, "\r"},
                                                                              {500, "5\r"},
                                                                              {800, "\r"},
                                                                              {500, "6\r"},
                                                                              {800, "\r"},
                                                                              {500, "0\r"},
                                                                              {500, "0\r"}}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(pause));
    k->Eingabe().Schreibe(tasten);
  }
  EXPECT_TRUE(m.WarteAufEnde(10s));
  std::lock_guard s(bildSperre);
  std::string alle;
  for (const auto& b : bilder)
    alle += b;
  // A set, because the same line shows up in many successive pictures.
  std::set<std::string> zeilen;
  // A match counts only before the newline at nl; one in a later line, or npos, is not smaller.
  // Trailing spaces are cut off.
  for (const auto& b : bilder)
    for (std::size_t von = 0, nl; (nl = b.find('\n', von)) != std::string::npos; von = nl + 1)
      if (b.find("Report is", von) < nl || b.find("<27>", von) < nl)
        zeilen.insert(b.substr(von, b.find_last_not_of(' ', nl - 1) + 1 - von));
  // vttests eigenes Urteil über jede Antwort. Die Bilder entstehen nach jedem Stück der Ausgabe; ein
  // Bild kann eine Zeile zeigen, die vttest noch nicht fertig geschrieben hat.
  const std::set<std::string> urteile{
      "          <27> P ! | 0 0 0 0 0 0 0 0 <27> \\  ok",          "          <27> [ > 4 1 ; 3 8 0 ; 0 c",
      "Report is: <27> [ 0 n  -- means \"TERMINAL OK\"",           "Report is: <27> [ 5 ; 1 R  -- OK",
      "Report is: <27> [ ? 6 2 ; 1 ; 2 ; 6 ; 2 2 c  VT200 family",
  };
  // Each verdict must have appeared in full at least once.
  for (const auto& u : urteile)
    EXPECT_TRUE(zeilen.contains(u)) << u;
  // A half-drawn line passes as long as it is the beginning of a verdict: "Report is: <27> [ 0 n"
  // does, the same line with another ending does not.
  for (const auto& z : zeilen)
    EXPECT_TRUE(
        std::any_of(urteile.begin(), urteile.end(), [&](const std::string& u) { return u.rfind(z, 0) == 0; }))
        << "unerwartet: " << z;
}

// Ein Programm, das nur schreibt und nach Cursorberichten fragt, aber nie liest: die Leseschleife
// gibt die Antworten des Emulators an die Eingabe, der Test fügt Megabytes ein, und nichts hält an.
TEST(Pseudokonsole, KeinStillstandOhneLeser) {
  auto k = Pseudokonsole::Starte("bash", {"-c", "while :; do printf 'x\\033[6n'; done"});
  Emulator e(80, 24, 100);
  auto antwort = e.Antwort().Abonniere([&](const std::string& a) { k->Eingabe().Schreibe(a); });
  Mitleser m(*k, [&](std::string_view stueck) { e.Schreibe(stueck); });
  // 4u << 20 is 4 MiB, so the four writes below queue 16 MiB that the program never reads.
  const std::string einfuegen(4u << 20, 'p');
  const auto anfang = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i)
    k->Eingabe().Schreibe(einfuegen);
  EXPECT_LT(std::chrono::steady_clock::now() - anfang, 1s);  // nur eingereiht
  // Growth within the next half second shows that the reader is not blocked by the full input.
  const std::size_t vorher = m.Gesamt();
  std::this_thread::sleep_for(500ms);
  EXPECT_GT(m.Gesamt(), vorher);  // das Lesen geht weiter
  // Über die Grenze hinaus scheitert das Einfügen ganz, mit einer deutschen Meldung.
  const std::string zuViel(Pseudokonsole::kMaxWartend, 'q');
  EXPECT_THROW(k->Eingabe().Schreibe(zuViel), base::EaFehler);
  // Ends the endless loop in the shell; without it the stream would never end and the reader could
  // not be joined.
  k->DisposeAsync().Warte();
  EXPECT_TRUE(m.WarteAufEnde());
}

}  // namespace
}  // namespace velmor::terminal
