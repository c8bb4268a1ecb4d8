/*
 * Feeds hand-written byte streams to the reader and compares the sequence of results with the
 * expected one. LiesAlle turns a stream into a list of texts, and the table tests run it with
 * several piece sizes, so that headers and contents are split at different places. The tolerant
 * mode reports a bad header and carries on with the next frame; the strict mode reports the first
 * problem and after that just the end.
 */
#include "protocols/NachrichtenLeser.h"
#include "base/Speicherstrom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "protocols/NachrichtenSchreiber.h"

namespace velmor::protocols {
namespace {

// Die Ergebnisse als Texte: "N:<inhalt>", "E" oder "F:<fehler>".
std::vector<std::string> LiesAlle(const std::string& eingabe, std::size_t stueck, bool streng = false) {
  base::Speicherstrom strom(eingabe, stueck);
  NachrichtenLeser leser(strom);
  // Set before the first Lies, so the mode holds for the whole stream.
  leser.SetzeStreng(streng);
  std::vector<std::string> ergebnisse;
  // Ende is the one way out of this loop. A reader that kept reporting errors at the end of its
  // stream would hang the test here.
  for (;;) {
    Leseergebnis e = leser.Lies();
    if (e.Art == LeseArt::Ende) {
      ergebnisse.push_back("E");
      return ergebnisse;
    }
    if (e.Art == LeseArt::Nachricht) {
      const auto& b = *e.Inhalt;
      ergebnisse.push_back("N:" + std::string(reinterpret_cast<const char*>(b.data()), b.size()));
    } else {
      ergebnisse.push_back("F:" + *e.Fehler);
    }
  }
}

std::string Lang(std::size_t n, char c = 'x') {
  return std::string(n, c);
}

TEST(NachrichtenLeser, RahmungUndFehlerJeFall) {
  // The line break does not count towards the limit: "X: " and 1021 letters make exactly 1024
  // bytes and pass, with 1022 letters the line is too long.
  const std::string kZeilenfehler = "F:Eine Kopfzeile ist länger als 1024 Bytes.";
  // Stricter than the value alone suggests: a plus sign, a CR inside the value and nineteen digits
  // that amount to 1 are refused too, while 007 counts as 7.
  const std::string kKeineZahl = "F:Content-Length ist keine Zahl.";
  struct Fall {
    std::string name;
    std::string eingabe;
    std::vector<std::string> erwartet;
  };
  std::string siebzehn, sechzehn;
  // Both names include the Content-Length line that the cases append: fifteen X lines plus that
  // one make sixteen, which is still allowed. With X-16 added it becomes the seventeenth.
  for (int i = 0; i < 15; ++i)
    sechzehn += "X-" + std::to_string(i) + ": a\r\n";
  siebzehn = sechzehn + "X-16: a\r\n";
  // After an error the reader still works through the header up to the blank line and discards as
  // many bytes as the last valid Content-Length says. With 5 and then 6 the six bytes abcdef go,
  // and after an overlong line the announced zz goes. If no length could be read, nothing is
  // discarded and the next frame starts right behind the blank line.
  const std::vector<Fall> faelle = {
      {"CR LF", "Content-Length: 2\r\n\r\nab", {"N:ab", "E"}},
      {"nur LF", "Content-Length: 2\n\nab", {"N:ab", "E"}},
      {"zwei Nachrichten mit Leerzeile dazwischen",
       "Content-Length: 1\r\n\r\na\r\nContent-Length: 1\r\n\r\nb",
       {"N:a", "N:b", "E"}},
      {"Name in gemischter Schreibung mit Blanks", "\tconTent-LENGTH :  3\t\r\n\r\nabc", {"N:abc", "E"}},
      {"andere Köpfe werden überlesen", "Content-Type: x\r\nContent-Length: 1\r\n\r\nz", {"N:z", "E"}},
      {"CR mitten im Wert", "Content-Length: 1\r \r\n\r\nz", {kKeineZahl, "E"}},
      {"führende Nullen", "Content-Length: 007\r\n\r\n1234567", {"N:1234567", "E"}},
      {"neunzehn Ziffern", "Content-Length: 0000000000000000001\r\n\r\nz", {kKeineZahl, "E"}},
      {"Vorzeichen", "Content-Length: +1\r\n\r\n", {kKeineZahl, "E"}},
      {"Länge 0", "Content-Length: 0\r\n\r\nContent-Length: 1\r\n\r\nq", {"N:", "N:q", "E"}},
      // Genau an der Grenze wird gelesen, nicht verworfen: der Inhalt kommt ganz an.
      {"Grenze erlaubt",
       "Content-Length: 16777216\r\n\r\n" + Lang(16777216, 'g') + "Content-Length: 1\r\n\r\nk",
       {"N:" + Lang(16777216, 'g'), "N:k", "E"}},
      {"zu groß, danach weiter",
       "Content-Length: 16777217\r\n\r\n" + Lang(16777217) + "Content-Length: 1\r\n\r\nk",
       {"F:Die Nachricht hat 16777217 Bytes, erlaubt sind 16777216.", "N:k", "E"}},
      {"Zeile mit 1024 Bytes", "X: " + Lang(1021) + "\r\nContent-Length: 1\r\n\r\nk", {"N:k", "E"}},
      {"Zeile mit 1025 Bytes und LF",
       "X: " + Lang(1022) + "\nContent-Length: 2\r\n\r\nzzContent-Length: 1\r\n\r\nk",
       {kZeilenfehler, "N:k", "E"}},
      {"sehr lange Zeile",
       "X: " + Lang(5000) + "\r\nContent-Length: 2\r\n\r\nzzContent-Length: 1\r\n\r\nk",
       {kZeilenfehler, "N:k", "E"}},
      {"sechzehn Zeilen", sechzehn + "Content-Length: 1\r\n\r\nk", {"N:k", "E"}},
      {"siebzehn Zeilen",
       siebzehn + "Content-Length: 2\r\n\r\nzzContent-Length: 1\r\n\r\nk",
       {"F:Mehr als 16 Kopfzeilen.", "N:k", "E"}},
      {"kein Doppelpunkt lässt den Inhalt stehen",
       "Kaputt\r\n\r\nContent-Length: 1\r\n\r\nk",
       {"F:Eine Kopfzeile hat keinen Doppelpunkt.", "N:k", "E"}},
      {"gleiche Längen", "Content-Length: 5\r\nContent-Length: 05\r\n\r\nabcde", {"N:abcde", "E"}},
      {"widersprüchliche Längen, der letzte Wert wird verworfen",
       "Content-Length: 5\r\nContent-Length: 6\r\n\r\nabcdefContent-Length: 1\r\n\r\nk",
       {"F:Content-Length ist widersprüchlich (mehrere verschiedene Werte).", "N:k", "E"}},
      {"Länge fehlt, nichts wird verworfen",
       "X: 1\r\n\r\nContent-Length: 1\r\n\r\nk",
       {"F:Content-Length fehlt.", "N:k", "E"}},
      {"Ende in den Köpfen", "Content-Length: 3\r\n", {"E"}},
      {"Ende im Inhalt", "Content-Length: 3\r\n\r\nab", {"E"}},
      {"Ende beim Verwerfen", "Content-Length: 16777217\r\n\r\nab", {"E"}},
  };
  for (const auto& f : faelle) {
    // Pieces of one byte cut the stream at every point, pieces of seven at shifting places, and
    // with 1 << 20 a small case fits into a single piece.
    for (std::size_t stueck : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20}) {
      // The two cases around the 16 MiB limit would take more than sixteen million one-byte
      // pieces. The short cases still run with that size.
      if (stueck == 1 && f.eingabe.size() > 100000)
        continue;
      EXPECT_EQ(LiesAlle(f.eingabe, stueck), f.erwartet) << f.name << ", Stücke zu " << stueck;
    }
  }
}

// Streng meldet das erste Problem, sobald es erkannt ist, und liest danach nichts mehr: ein
// angekündigtes Gigabyte, das nie kommt, oder eine Zeile ohne Ende halten den Leser nicht auf.
TEST(NachrichtenLeser, StrengMeldetSofortUndEndet) {
  // 1073741824 is 1 << 30, 64 times the allowed 16777216. The inputs hold two content bytes or
  // none, so the error has to come from the header line itself, in one case even before the blank
  // line.
  const std::string kRiesig = "F:Die Nachricht hat 1073741824 Bytes, erlaubt sind 16777216.";
  std::string siebzehn;
  // Here all seventeen are X lines, so the error is due before the Content-Length line behind
  // them. In the table above that line was itself the seventeenth.
  for (int i = 0; i < 17; ++i)
    siebzehn += "X-" + std::to_string(i) + ": a\r\n";
  struct Fall {
    std::string name;
    std::string eingabe;
    std::vector<std::string> erwartet;
  };
  // A valid frame behind the error must not show up: for the missing length the tolerant mode
  // gives N:k on the same input, the strict mode goes straight to E. The JSON without a frame does
  // contain a colon, so it fails on its name, {"jsonrpc", and not on a missing colon.
  const std::vector<Fall> faelle = {
      {"gültige Nachrichten wie sonst",
       "Content-Length: 2\r\n\r\nab\r\nContent-Length: 1\r\n\r\nc",
       {"N:ab", "N:c", "E"}},
      {"ein Gigabyte angekündigt, zwei Bytes da", "Content-Length: 1073741824\r\n\r\nab", {kRiesig, "E"}},
      {"ein Gigabyte, noch ohne Leerzeile", "Content-Length: 1073741824\r\n", {kRiesig, "E"}},
      {"Müll",
       "Das ist kein Rahmen\r\nContent-Length: 1\r\n\r\nk",
       {"F:Eine Kopfzeile hat keinen Doppelpunkt.", "E"}},
      {"JSON ohne Rahmen nach einer Nachricht",
       "Content-Length: 2\r\n\r\nab{\"jsonrpc\":\"2.0\"}\n",
       {"N:ab", "F:Eine Kopfzeile hat keinen gültigen Namen.", "E"}},
      {"Blanks um den Namen sind erlaubt",
       "\tconTent-LENGTH :  3\t\r\nX-Y_z.1: a\r\n\r\nabc",
       {"N:abc", "E"}},
      {"Zeile ohne Ende", "X: " + Lang(5000), {"F:Eine Kopfzeile ist länger als 1024 Bytes.", "E"}},
      {"siebzehn Zeilen", siebzehn + "Content-Length: 1\r\n\r\nk", {"F:Mehr als 16 Kopfzeilen.", "E"}},
      {"keine Zahl", "Content-Length: zwei\r\n\r\nab", {"F:Content-Length ist keine Zahl.", "E"}},
      {"widersprüchlich",
       "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab",
       {"F:Content-Length ist widersprüchlich (mehrere verschiedene Werte).", "E"}},
      {"Länge fehlt", "X: 1\r\n\r\nContent-Length: 1\r\n\r\nk", {"F:Content-Length fehlt.", "E"}},
  };
  for (const auto& f : faelle)
    for (std::size_t stueck : {std::size_t{1}, std::size_t{7}, std::size_t{1} << 20})
      EXPECT_EQ(LiesAlle(f.eingabe, stueck, true), f.erwartet) << f.name << ", Stücke zu " << stueck;
  // Ohne streng wartet derselbe Leser auf das angekündigte Gigabyte und sieht nur das Ende.
  EXPECT_EQ(LiesAlle("Content-Length: 1073741824\r\n\r\nab", 7), std::vector<std::string>{"E"});
}

TEST(NachrichtenLeser, FehlerDesStromsIstEnde) {
  // Four bytes are announced and two arrive before the stream fails. Lies has to turn that into
  // Ende instead of passing the failure on, and to repeat it on the next call.
  base::Speicherstrom strom("Content-Length: 4\r\n\r\nab", 64, /*fehlerAmEnde=*/true);
  NachrichtenLeser leser(strom);
  EXPECT_EQ(leser.Lies().Art, LeseArt::Ende);
  EXPECT_EQ(leser.Lies().Art, LeseArt::Ende);
}

}  // namespace
}  // namespace velmor::protocols
