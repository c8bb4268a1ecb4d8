// Ein Erweiterungshost, der sich nicht an die Abmachung hält, als echtes Kind über echte Rohre.
// Er schreibt seine Bytes von Hand (ohne Gegenstelle), damit jeder Strom genau so ankommt, wie der
// Test ihn verlangt, und lebt danach weiter, bis die IDE seine Eingabe schliesst: ein Ende des
// Stroms wäre sonst selbst schon eine Trennung. Was er tut, steht in VELMOR_STOERHOST_ART:
//
//   "muell"            schreibt gleich eine Zeile, die kein Kopf ist
//   "riesig"           kündigt gleich einen Inhalt von 1073741824 Bytes an und sendet zwei davon
//   "falsche-kennung"  beantwortet jede Anfrage, aber mit einer Kennung, die keine Anfrage hatte
//   "stumm"            liest und antwortet nie
//   "muell-spaeter"    beantwortet "host/laden" richtig und schreibt danach Müll
//   "flut"             beantwortet "host/laden" und schickt dann so schnell er kann Meldungen
//                      "ausgabe/schreiben" mit je 10 KB in den Kanal "flut", VELMOR_STOERHOST_ANZAHL
//                      viele (ohne: bis das Rohr bricht); jede Zeile beginnt mit ihrer Nummer
//
// Zu Beginn schreibt er "stoer-pid <pid>" auf seine Fehlerausgabe.

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

std::string Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  return wert ? wert : "";
}

bool Schreibe(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool SchreibeRahmen(const std::string& inhalt) {
  return Schreibe("Content-Length: " + std::to_string(inhalt.size()) + "\r\n\r\n" + inhalt);
}

// Liest bis zum Ende der Eingabe, ohne etwas zu deuten.
void WarteAufEnde() {
  char puffer[4096];
  for (;;) {
    const ssize_t n = ::read(STDIN_FILENO, puffer, sizeof puffer);
    if (n == 0 || (n < 0 && errno != EINTR))
      return;
  }
}

// Eine gerahmte Nachricht der IDE; nichts am Ende der Eingabe.
std::optional<std::string> LiesNachricht() {
  std::string kopf;
  char c;
  while (!kopf.ends_with("\r\n\r\n")) {
    const ssize_t n = ::read(STDIN_FILENO, &c, 1);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return std::nullopt;
    kopf += c;
  }
  const auto stelle = kopf.find("Content-Length:");
  if (stelle == std::string::npos)
    return std::nullopt;
  std::size_t laenge = std::strtoul(kopf.c_str() + stelle + 15, nullptr, 10);
  std::string inhalt(laenge, '\0');
  std::size_t gelesen = 0;
  while (gelesen < laenge) {
    const ssize_t n = ::read(STDIN_FILENO, inhalt.data() + gelesen, laenge - gelesen);
    if (n < 0 && errno == EINTR)
      continue;
    if (n <= 0)
      return std::nullopt;
    gelesen += static_cast<std::size_t>(n);
  }
  return inhalt;
}

// Die Kennung einer Anfrage, wie die IDE sie schreibt ("id":<zahl>); -1 für eine Meldung.
long long Kennung(const std::string& nachricht) {
  const auto stelle = nachricht.find("\"id\":");
  return stelle == std::string::npos ? -1 : std::atoll(nachricht.c_str() + stelle + 5);
}

std::string Antwort(long long id) {
  return R"({"jsonrpc":"2.0","id":)" + std::to_string(id) + R"(,"result":{"ok":true}})";
}

// Beantwortet "host/laden" richtig; false, wenn die Eingabe vorher endet.
bool Lade() {
  for (;;) {
    auto nachricht = LiesNachricht();
    if (!nachricht)
      return false;
    const long long id = Kennung(*nachricht);
    if (id >= 0 && nachricht->find("\"host/laden\"") != std::string::npos)
      return SchreibeRahmen(Antwort(id));
  }
}

void Flute(long long anzahl) {
  // Zeilen zu 100 Bytes, 100 je Meldung: 10 KB Text.
  for (long long i = 0; anzahl <= 0 || i < anzahl; ++i) {
    std::string text;
    text.reserve(10000);
    for (int z = 0; z < 100; ++z) {
      std::string zeile = std::to_string(i) + "." + std::to_string(z) + " ";
      zeile.resize(99, 'x');
      text += zeile + "\\n";
    }
    if (!SchreibeRahmen(R"({"jsonrpc":"2.0","method":"ausgabe/schreiben","params":{"kanal":"flut","text":")" +
                        text + "\"}}"))
      return;
  }
}

}  // namespace

int main() {
  ::signal(SIGPIPE, SIG_IGN);
  std::fprintf(stderr, "stoer-pid %d\n", static_cast<int>(::getpid()));
  std::fflush(stderr);
  const std::string art = Umgebung("VELMOR_STOERHOST_ART");
  if (art == "muell") {
    Schreibe("Das ist kein Rahmen\r\n");
  } else if (art == "riesig") {
    Schreibe("Content-Length: 1073741824\r\n\r\n{\"");
  } else if (art == "falsche-kennung") {
    while (auto nachricht = LiesNachricht())
      if (const long long id = Kennung(*nachricht); id >= 0)
        SchreibeRahmen(Antwort(id + 1000));
    return 0;
  } else if (art == "muell-spaeter") {
    if (Lade())
      Schreibe("Das ist kein Rahmen\r\n");
  } else if (art == "flut") {
    if (Lade())
      Flute(std::atoll(Umgebung("VELMOR_STOERHOST_ANZAHL").c_str()));
  }
  WarteAufEnde();
  return 0;
}
