// Die Zwischenablage gegen sway ohne Bildschirm, mit wl-copy und wl-paste als anderem Client:
// Kopieren und Einfügen in beide Richtungen, ein Angebot ohne Texttyp, ein anderer Client, der die
// Ablage übernimmt, und ein Empfänger, der nicht liest, während die Schleife weiterläuft.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "ui/hosts/linux/wayland/tests/LeseKind.h"
#include "ui/hosts/linux/wayland/tests/Sway.h"

namespace velmor::ui {
namespace {

using test::Pumpe;
using test::Sway;

using test::LeseKind;

// Führt wl-paste aus und gibt seine Ausgabe; die Schleife läuft dabei, denn die Daten kommen von ihr.
std::optional<std::string> Einfuegen(Sway& s, std::vector<std::string> argumente) {
  LeseKind k(std::move(argumente));
  if (k.pid < 0)
    return std::nullopt;
  if (!Pumpe(
          *s.v, [&] { return k.Lies(); }, 10000))
    return std::nullopt;
  return k.gelesen;
}

bool Bietet(const WaylandVerbindung& v, const std::vector<std::string>& typen) {
  const auto* t = v.AuswahlAngebot() ? v.AngebotTypen(v.AuswahlAngebot()) : nullptr;
  if (!t)
    return false;
  for (const auto& typ : typen)
    if (std::find(t->begin(), t->end(), typ) == t->end())
      return false;
  return true;
}

// Ein Tastendruck gibt dem Fenster den Tastaturfokus und die Serial eines echten Ereignisses.
bool Bereit(Sway& s) {
  return s.bereit && s.Fuehre({"wtype", "-s", "200", "x"}, [&] { return s.Text() == "x"; }) &&
         s.v->LetzteSerial() != 0;
}

TEST(WaylandAblage, KopierenUndEinfuegenMitWlClipboard) {
  Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  ASSERT_TRUE(Bereit(s));

  const std::vector<std::pair<std::string, std::optional<std::string>>> formate = {
      {"text/html", "<b>Grüße</b>"}};
  ASSERT_TRUE(s.v->SchreibeFormate("Grüße aus Velmor", formate));
  EXPECT_EQ(Einfuegen(s, {"wl-paste", "-n"}), "Grüße aus Velmor");
  EXPECT_EQ(Einfuegen(s, {"wl-paste", "-n", "-t", "STRING"}), "Grüße aus Velmor");
  EXPECT_EQ(Einfuegen(s, {"wl-paste", "-n", "-t", "text/html"}), "<b>Grüße</b>");
  const auto liste = Einfuegen(s, {"wl-paste", "-l"});
  ASSERT_TRUE(liste);
  EXPECT_EQ(liste->find("text/plain;charset=utf-8\nUTF8_STRING\ntext/plain\nTEXT\nSTRING\n"), 0u) << *liste;
  EXPECT_NE(liste->find("text/html"), std::string::npos);
  // Das eigene Angebot liest sich ohne Röhre.
  EXPECT_EQ(s.v->LeseText(), "Grüße aus Velmor");

  // Ein anderer Client übernimmt: die eigene Quelle endet, ihr Inhalt ist fort.
  LeseKind kopie({"wl-copy", "--foreground", "von drüben"});
  ASSERT_TRUE(Pumpe(
      *s.v, [&] { return !s.v->AblageQuelle() && Bietet(*s.v, {"text/plain"}); }, 5000));
  EXPECT_FALSE(s.v->Ablage().Text());
  EXPECT_EQ(s.v->LeseText(), "von drüben");

  // Kein Texttyp angeboten: kein Text; das alte Angebot ist ersetzt und zerstört. (wl-copy stellt
  // jedem text/-Typ die Texttypen zur Seite; ein Angebot nur als HTML spielt der Skriptcompositor.)
  void* vorher = s.v->AuswahlAngebot();
  LeseKind bild({"wl-copy", "--foreground", "-t", "image/png", "kein Bild"});
  ASSERT_TRUE(Pumpe(
      *s.v, [&] { return s.v->AuswahlAngebot() != vorher && Bietet(*s.v, {"image/png"}); }, 5000));
  EXPECT_EQ(s.v->AngebotTypen(vorher), nullptr);
  EXPECT_EQ(*s.v->AngebotTypen(s.v->AuswahlAngebot()), std::vector<std::string>{"image/png"});
  EXPECT_EQ(s.v->LeseText(), std::nullopt);
  EXPECT_EQ(s.v->Angebotszahl(), 1u);
}

TEST(WaylandAblage, EmpfaengerDerNichtLiestHaeltDieSchleifeNicht) {
  Sway s;
  if (!s.c.Laeuft())
    GTEST_SKIP() << "sway startet nicht";
  ASSERT_TRUE(s.v);
  ASSERT_TRUE(Bereit(s));
  // Viel mehr, als Röhren puffern: der Schreiber muss auf den Empfänger warten.
  const std::string gross(1000000, 'a');
  ASSERT_TRUE(s.v->SchreibeFormate(gross, {}));
  LeseKind empfaenger({"wl-paste", "-n"});
  ASSERT_GT(empfaenger.pid, 0);
  // wl-paste reicht seine Ausgabe, die hier niemand liest, als Ziel weiter oder liest, bis sie voll
  // ist; danach hält es an. So liest den Rest nie jemand.
  const auto start = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  while (std::chrono::steady_clock::now() < start)
    test::Runde(*s.v);
  kill(empfaenger.pid, SIGSTOP);

  int runden = 0;
  const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
  while (std::chrono::steady_clock::now() < ende) {
    test::Runde(*s.v);
    ++runden;
  }
  EXPECT_GT(runden, 5);
  // Die Oberfläche bleibt bedienbar: neues Kopieren und das eigene Einfügen gehen weiter.
  ASSERT_TRUE(s.v->SchreibeFormate("danach", {}));
  EXPECT_EQ(s.v->LeseText(), "danach");
  EXPECT_EQ(Einfuegen(s, {"wl-paste", "-n"}), "danach");
  // Die Daten liegen noch ungelesen beim Empfänger.
  pollfd p{empfaenger.aus, POLLIN, 0};
  EXPECT_EQ(poll(&p, 1, 0), 1);
}

}  // namespace
}  // namespace velmor::ui
