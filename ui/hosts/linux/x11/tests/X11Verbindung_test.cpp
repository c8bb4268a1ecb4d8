/*
 * Exercises X11Verbindung against a private Xvfb: error handlers, scaling, selections in both
 * directions, the event limit per round, beats and the atom name cache. The raw connection peer_
 * plays the foreign program, as requestor in some tests and as selection owner in others. A
 * request waits until Bereit is called, so the tests sync the sender first, then call Bereit, then
 * flush. Where a blocking read needs an answer, one side runs in its own thread or process.
 */
#include "ui/hosts/linux/x11/X11Verbindung.h"

#include <gtest/gtest.h>
#include <poll.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "ui/core/tests/Fehlersenke.h"
#include "ui/hosts/linux/x11/X11.h"
#include "ui/hosts/linux/x11/tests/X11Testbasis.h"

namespace velmor::ui {
namespace {

using Paare = std::vector<std::pair<std::string, std::optional<std::string>>>;

class X11VerbindungTest : public test::X11Testbasis {
 protected:
  void SetUp() override {
    X11Testbasis::SetUp();
    // GTEST_SKIP and ASSERT leave only the base SetUp, not this one. Without this check the next
    // line would use a null peer_ when Xvfb is missing.
    if (IsSkipped() || HasFatalFailure())
      return;
    peerFenster_ = X11::CreateSimpleWindow(peer_, X11::RootWindow(peer_, 0), 0, 0, 1, 1, 0, 0, 0);
  }

  Atom PeerAtom(std::string_view name) { return X11::InternAtom(peer_, name, False); }

  // Eine Anfrage des fremden Programms an den Besitzer; die Verbindung antwortet in einer Runde.
  struct Antwort {
    bool Abgelehnt = true;
    Atom Eigenschaft = 0, Typ = 0;
    int Format = 0;
    std::vector<unsigned char> Daten;
  };
  // Plays one whole request: peer_ asks, verbindung_ answers within a single Bereit round, and the
  // property is read back. An owner that never answers would leave the NextEvent loop waiting
  // forever. An empty eigenschaft sends the request without a property.
  Antwort Frage(std::string_view ziel, std::string_view eigenschaft = "PEER") {
    const Atom zielAtom = PeerAtom(ziel);
    const Atom eig = eigenschaft.empty() ? x11::kKein : PeerAtom(eigenschaft);
    X11::ConvertSelection(peer_, PeerAtom("CLIPBOARD"), zielAtom, eig, peerFenster_, CurrentTime);
    // The round trip makes sure the server has passed the SelectionRequest on before Bereit looks
    // for it.
    X11::Sync(peer_, False);
    verbindung_->Bereit(true, 0);
    // The answer may still sit in Xlib's output buffer; unsent, it would leave the loop below
    // blocked.
    X11::Flush(verbindung_->Anzeige());
    XEvent e{};
    do
      X11::NextEvent(peer_, &e);
    while (e.type != SelectionNotify);
    Antwort a;
    a.Eigenschaft = e.xselection.property;
    if (a.Eigenschaft == x11::kKein)
      return a;
    a.Abgelehnt = false;
    unsigned long n = 0, rest = 0;
    unsigned char* daten = nullptr;
    // Reads up to 4 MiB (1 << 20 units of 32 bits) and deletes the property once it is read whole.
    X11::GetWindowProperty(peer_, peerFenster_, a.Eigenschaft, 0, 1 << 20, True, AnyPropertyType, &a.Typ,
                           &a.Format, &n, &rest, &daten);
    // Xlib hands out format 32 items as long, whatever their size on the wire: with 8-byte longs,
    // three atoms give 24 bytes, not 12. Atomliste divides by the same sizeof(long).
    const std::size_t bytes = a.Format == 32 ? n * sizeof(long) : n * (a.Format / 8);
    if (daten)
      a.Daten.assign(daten, daten + bytes), X11::Free(daten);
    return a;
  }
  std::vector<std::string> Atomliste(const Antwort& a) {
    std::vector<std::string> namen;
    const long* p = reinterpret_cast<const long*>(a.Daten.data());
    for (std::size_t i = 0; i < a.Daten.size() / sizeof(long); ++i) {
      char* n = X11::GetAtomName(peer_, static_cast<Atom>(p[i]));
      namen.emplace_back(n);
      X11::Free(n);
    }
    return namen;
  }

  Window peerFenster_ = 0;
};

// A plain TEST, so no Xvfb is started. A wrong display must give null and leave no handler behind;
// a missing DISPLAY gives null too.
TEST(X11VerbindungOhneServer, FalscheAnzeigeGibtNichtsUndKeineBehandler) {
  setenv("DISPLAY", ":9876", 1);
  EXPECT_EQ(X11Verbindung::Verbinde(), nullptr);
  EXPECT_EQ(X11Verbindung::Behandlerzahl(), 0);
  unsetenv("DISPLAY");
  EXPECT_EQ(X11Verbindung::Verbinde(), nullptr);
}

// The count follows the open connections: 1 from the fixture, 2 with zweite, 1 after its Dispose,
// 0 at the end, when the process-wide Xlib handler is no longer ours.
TEST_F(X11VerbindungTest, BehandlerGezaehltUndZurueckgesetzt) {
  EXPECT_EQ(X11Verbindung::Behandlerzahl(), 1);
  auto zweite = X11Verbindung::Verbinde();
  ASSERT_NE(zweite, nullptr);
  EXPECT_EQ(X11Verbindung::Behandlerzahl(), 2);
  zweite->Dispose();
  EXPECT_EQ(X11Verbindung::Behandlerzahl(), 1);
  // Ein Protokollfehler wird nur gezählt.
  const auto vorher = X11Verbindung::Fehlerzahl();
  // No window has this ID. X errors arrive asynchronously, so the Sync is needed before the
  // counter is compared.
  X11::MapWindow(verbindung_->Anzeige(), 0x7ffffff);
  X11::Sync(verbindung_->Anzeige(), False);
  EXPECT_EQ(X11Verbindung::Fehlerzahl(), vorher + 1);
  void* eigener = X11::SetErrorHandlerZeiger(nullptr);
  EXPECT_EQ(eigener, reinterpret_cast<void*>(&X11Verbindung::Fehlerbehandler));
  X11::SetErrorHandlerZeiger(eigener);
  verbindung_->Dispose();
  EXPECT_EQ(X11Verbindung::Behandlerzahl(), 0);
  void* danach = X11::SetErrorHandlerZeiger(nullptr);
  EXPECT_NE(danach, reinterpret_cast<void*>(&X11Verbindung::Fehlerbehandler));
  X11::SetErrorHandlerZeiger(danach);
}

TEST_F(X11VerbindungTest, ShmUndUmgebung) {
  EXPECT_TRUE(verbindung_->ShmErlaubt());
  EXPECT_EQ(verbindung_->Skalierung(), 1.0);
  setenv("VELMOR_UI_X11_OHNE_SHM", "", 1);
  auto ohne = X11Verbindung::Verbinde();
  unsetenv("VELMOR_UI_X11_OHNE_SHM");
  ASSERT_NE(ohne, nullptr);
  EXPECT_FALSE(ohne->ShmErlaubt());
}

TEST_F(X11VerbindungTest, SkalierungAusXftDpi) {
  // 144 dpi against the base of 96 gives 1.5. The Xft.antialias line in front shows that the entry
  // is searched for and not expected first.
  const std::string ressourcen = "Xft.antialias:\t1\nXft.dpi:\t144\n";
  X11::ChangeProperty(peer_, X11::RootWindow(peer_, 0), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(ressourcen.data()),
                      static_cast<int>(ressourcen.size()));
  X11::Sync(peer_, False);
  auto neu = X11Verbindung::Verbinde();
  ASSERT_NE(neu, nullptr);
  EXPECT_EQ(neu->Skalierung(), 1.5);
  EXPECT_EQ(SkalierungAusRessourcen(nullptr), 1.0);
}

TEST_F(X11VerbindungTest, AuswahlOhneText) {
  ASSERT_TRUE(verbindung_->SchreibeFormate(std::nullopt, {}));
  const auto ziele = Frage("TARGETS");
  ASSERT_FALSE(ziele.Abgelehnt);
  EXPECT_EQ(ziele.Typ, XA_ATOM);
  EXPECT_EQ(Atomliste(ziele),
            (std::vector<std::string>{"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8"}));
  EXPECT_TRUE(Frage("UTF8_STRING").Abgelehnt);
  EXPECT_TRUE(Frage("STRING").Abgelehnt);
}

TEST_F(X11VerbindungTest, AuswahlMitTextUndFormaten) {
  const Paare formate = {{"text/html", "<b>ä</b>"}, {"Unbekannt", "x"}};
  ASSERT_TRUE(verbindung_->SchreibeFormate("Grüße", formate));
  const auto namen = Atomliste(Frage("TARGETS"));
  EXPECT_EQ(namen,
            (std::vector<std::string>{"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "text/html"}));
  for (const char* ziel : {"UTF8_STRING", "text/plain;charset=utf-8"}) {
    const auto a = Frage(ziel);
    ASSERT_FALSE(a.Abgelehnt) << ziel;
    EXPECT_EQ(a.Format, 8);
    EXPECT_EQ(a.Typ, PeerAtom(ziel));
    EXPECT_EQ(std::string(a.Daten.begin(), a.Daten.end()), "Grüße");
  }
  const auto html = Frage("text/html");
  ASSERT_FALSE(html.Abgelehnt);
  EXPECT_EQ(std::string(html.Daten.begin(), html.Daten.end()), "<b>ä</b>");
  EXPECT_TRUE(Frage("text/rtf").Abgelehnt);
  EXPECT_TRUE(Frage("STRING").Abgelehnt);
  // Ohne Eigenschaft wird auf eine Eigenschaft mit dem Namen des Ziels geantwortet.
  const auto alt = Frage("UTF8_STRING", "");
  ASSERT_FALSE(alt.Abgelehnt);
  EXPECT_EQ(alt.Eigenschaft, PeerAtom("UTF8_STRING"));
  EXPECT_EQ(std::string(alt.Daten.begin(), alt.Daten.end()), "Grüße");
  // Ein anderes Programm nimmt die Auswahl: die Ablage wird leer.
  X11::SetSelectionOwner(peer_, PeerAtom("CLIPBOARD"), peerFenster_, CurrentTime);
  X11::Sync(peer_, False);
  // The first round trip lets the server process the change of owner; this one brings the
  // resulting SelectionClear into our own queue, where Bereit finds it.
  X11::Sync(verbindung_->Anzeige(), False);
  verbindung_->Bereit(true, 0);
  EXPECT_FALSE(verbindung_->Ablage().Text());
}

TEST_F(X11VerbindungTest, LangerTextGekuerzt) {
  // 1048575 Zeichen, dann ein Surrogatpaar, das die Grenze teilen würde.
  std::string text(1048575, 'a');
  // Four UTF-8 bytes but two UTF-16 units: 1048575 + 2 exceeds the limit of 1048576 by one. The
  // pair is dropped whole, which leaves 1048575.
  text += "\xF0\x9F\x98\x80";
  text += std::string(1000000, 'b');
  ASSERT_TRUE(verbindung_->SchreibeFormate(text, {}));
  ASSERT_TRUE(verbindung_->Ablage().Text());
  EXPECT_EQ(verbindung_->Ablage().Text()->size(), 1048575u);
  // Bis zur Schwelle geht der Text in einer Antwort hinaus, ganz.
  std::string kurz(X11Verbindung::kIncrSchwelle - 2, 'x');
  // é takes two bytes, which brings kurz to exactly kIncrSchwelle bytes. Frage reads a single
  // answer and could not collect a transfer in pieces.
  kurz += "é";
  ASSERT_TRUE(verbindung_->SchreibeFormate(kurz, {}));
  const auto a = Frage("UTF8_STRING");
  EXPECT_EQ(std::string(a.Daten.begin(), a.Daten.end()), kurz);
}

// Grosse Auswahlen mit xclip in beide Richtungen: 10 MB gehen nach dem INCR-Verfahren bis zur
// Grenze von 1048576 Zeichen durch, und ein gekürztes Einfügen sagt es in einer Zeile.
TEST_F(X11VerbindungTest, GrosseAuswahlenMitXclip) {
  if (!std::filesystem::exists("/usr/bin/xclip"))
    GTEST_SKIP() << "xclip fehlt";
  constexpr std::size_t kZehnMB = 10u << 20;
  std::string gross;
  gross.reserve(kZehnMB);
  for (std::size_t i = 0; gross.size() < kZehnMB; ++i)
    gross += "Zeile " + std::to_string(i) + " äöü\n";
  const std::size_t grenze = static_cast<std::size_t>(X11Verbindung::kMaxTextEinheiten);
  // Der Anfang, der in 1048576 UTF-16-Einheiten passt (alle Zeichen sind im BMP).
  const std::string anfang = [&] {
    std::size_t bytes = 0;
    // bytes stands on the first byte of a character at each step: the text holds only ASCII and
    // äöü, so a byte from 0xC0 up means two bytes, anything else one.
    for (std::size_t zeichen = 0; zeichen < grenze; ++zeichen)
      bytes += (static_cast<unsigned char>(gross[bytes]) >= 0xC0) ? 2 : 1;
    return gross.substr(0, bytes);
  }();

  // Unsere Kopie, von xclip gelesen, während die Verbindung ihre Ereignisse verarbeitet.
  ASSERT_TRUE(verbindung_->SchreibeFormate(gross, {}));
  const auto ausgabe = std::filesystem::path(::testing::TempDir()) / "velmor-xclip-aus";
  std::atomic<bool> fertig{false};
  // std::system returns only when xclip has finished, and xclip needs this connection to serve
  // events meanwhile. Hence the reader runs aside while the loop below does the serving.
  std::thread leser([&] {
    const std::string befehl = "xclip -selection clipboard -o -t UTF8_STRING > '" + ausgabe.string() + "'";
    EXPECT_EQ(std::system(befehl.c_str()), 0);
    fertig = true;
  });
  for (const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(60);
       !fertig && std::chrono::steady_clock::now() < ende;) {
    pollfd p{X11::ConnectionNumber(verbindung_->Anzeige()), POLLIN, 0};
    poll(&p, 1, 10);
    verbindung_->Bereit(true, 0);
    X11::Flush(verbindung_->Anzeige());
  }
  leser.join();
  {
    std::ifstream ein(ausgabe, std::ios::binary);
    const std::string gelesen((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    EXPECT_EQ(gelesen.size(), anfang.size());
    EXPECT_TRUE(gelesen == anfang);
  }
  EXPECT_EQ(verbindung_->Uebergaben(), 0u);
  std::filesystem::remove(ausgabe);

  // Die Kopie von xclip, von uns gelesen; xclip bleibt als Besitzer im Hintergrund.
  const auto eingabe = std::filesystem::path(::testing::TempDir()) / "velmor-xclip-ein";
  std::ofstream(eingabe, std::ios::binary) << gross;
  ASSERT_EQ(
      std::system(
          ("xclip -selection clipboard -i -t UTF8_STRING < '" + eingabe.string() + "' 2>/dev/null").c_str()),
      0);
  Fehlersenke senke;
  std::optional<std::string> text;
  // xclip kann zurückkehren, bevor es die Auswahl besitzt: bis dahin liest die Verbindung ihre
  // eigene, schon gekürzte Kopie, ohne Meldung.
  for (int versuch = 0; versuch < 100 && (!text || text->empty() || senke.Meldungen().empty()); ++versuch) {
    // The loop ends at the first read that leaves a message, so exactly one line is expected
    // below. The pauses add up to at most 2 seconds.
    text = verbindung_->LeseText();
    if (!text || senke.Meldungen().empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(text);
  EXPECT_EQ(text->size(), anfang.size());
  EXPECT_TRUE(*text == anfang);
  EXPECT_EQ(
      senke.Meldungen(),
      std::vector<std::string>{"Die Ablage hält mehr als 1048576 Zeichen; eingefügt wird nur der Anfang."});
  std::filesystem::remove(eingabe);
}

TEST_F(X11VerbindungTest, LesenVonSichSelbstUndVonAnderen) {
  ASSERT_TRUE(verbindung_->SchreibeFormate("eigen", {}));
  EXPECT_EQ(verbindung_->LeseText(), "eigen");

  // Ein zweites Programm als Besitzer, das in seinem eigenen Thread antwortet.
  auto anderer = X11Verbindung::Verbinde();
  ASSERT_NE(anderer, nullptr);
  ASSERT_TRUE(anderer->SchreibeFormate("von drüben", {}));
  std::atomic<bool> halt{false};
  // LeseText blocks its thread until the owner answers, so anderer is served from another one. It
  // may be reset only after the join.
  std::thread t([&] {
    while (!halt) {
      anderer->Bereit(true, 0);
      X11::Flush(anderer->Anzeige());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_EQ(verbindung_->LeseText(), "von drüben");
  halt = true;
  t.join();
  anderer.reset();
}

TEST_F(X11VerbindungTest, BesitzerOhneAntwortOderMitIncr) {
  // peer_ becomes owner, but nobody handles its events. LeseText has to give up by itself, and the
  // lower bound shows that it really waited.
  X11::SetSelectionOwner(peer_, PeerAtom("CLIPBOARD"), peerFenster_, CurrentTime);
  X11::Sync(peer_, False);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(verbindung_->LeseText(), std::nullopt);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1900));

  // Jetzt antwortet der Besitzer mit INCR, schickt aber nie ein Stück: nach der Frist nichts.
  std::thread t([&] {
    XEvent e{};
    do
      X11::NextEvent(peer_, &e);
    while (e.type != SelectionRequest);
    const auto& r = e.xselectionrequest;
    long groesse = 1 << 20;
    X11::ChangeProperty(peer_, r.requestor, r.property, PeerAtom("INCR"), 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(&groesse), 1);
    XEvent n{};
    n.xselection = {SelectionNotify, 0, True, peer_, r.requestor, r.selection, r.target, r.property, r.time};
    X11::SendEvent(peer_, r.requestor, False, 0, &n);
    X11::Flush(peer_);
  });
  EXPECT_EQ(verbindung_->LeseText(), std::nullopt);
  t.join();
}

// Records what the connection delivers. Takte withdraws the request, so a further beat needs Bitte
// to be set again.
class Zielfenster final : public IX11Fensterziel {
 public:
  void Verarbeite(XEvent&) override { ++Ereignisse; }
  bool WartetAufTakt() const override { return Bitte; }
  std::int64_t LetzterTakt() const override { return Letzter; }
  void Takte(std::int64_t jetzt) override { Bitte = false, Letzter = jetzt, Takte_.push_back(jetzt); }
  void Dispose() override {}
  int Ereignisse = 0;
  bool Bitte = false;
  std::int64_t Letzter = Taktplan::kNieGetaktet;
  std::vector<std::int64_t> Takte_;
};

TEST_F(X11VerbindungTest, HoechstensZehntausendEreignisseJeRunde) {
  Display* d = verbindung_->Anzeige();
  // Created through d because SendEvent with an empty mask delivers to the client that created the
  // window; the Sync makes it exist before peer_ uses its ID.
  const Window w = X11::CreateSimpleWindow(d, verbindung_->Wurzel(), 0, 0, 10, 10, 0, 0, 0);
  X11::Sync(d, False);
  Zielfenster ziel;
  verbindung_->Trage(w, &ziel);
  XEvent e{};
  e.xclient = {ClientMessage, 0, True, peer_, w, PeerAtom("VELMOR_PROBE"), 32, {}};
  for (int i = 0; i < 10001; ++i)
    X11::SendEvent(peer_, w, False, 0, &e);
  X11::Sync(peer_, False);
  X11::Sync(d, False);
  verbindung_->Bereit(true, 0);
  // The round stops at its limit with one of 10001 messages left. Vorbereiten then returns 0, so
  // the next round is due at once, and -1 when neither events nor beats are pending.
  EXPECT_EQ(ziel.Ereignisse, 10000);
  EXPECT_EQ(verbindung_->Vorbereiten(0), 0);
  verbindung_->Bereit(true, 0);
  EXPECT_EQ(ziel.Ereignisse, 10001);
  EXPECT_EQ(verbindung_->Vorbereiten(0), -1);
  // The connection was given a plain pointer to ziel, which goes out of scope before TearDown
  // drops the connection.
  verbindung_->Entferne(w);
}

TEST_F(X11VerbindungTest, TakteNurAufBitteUndHoechstensAlle16ms) {
  Zielfenster a, b;
  verbindung_->Trage(101, &a);
  verbindung_->Trage(102, &b);
  a.Bitte = b.Bitte = true;
  EXPECT_EQ(verbindung_->Vorbereiten(1000), 0);
  verbindung_->Bereit(false, 1000);
  EXPECT_EQ(a.Takte_, std::vector<std::int64_t>{1000});
  EXPECT_EQ(b.Takte_, std::vector<std::int64_t>{1000});
  EXPECT_EQ(verbindung_->Vorbereiten(1005), -1);
  a.Bitte = true;
  // The last beat was at 1000 and the next may come at 1016, which leaves 11 ms. Bereit at 1005
  // therefore beats nothing; at 1016 only a, since b has not asked again.
  EXPECT_EQ(verbindung_->Vorbereiten(1005), 11);
  verbindung_->Bereit(false, 1005);
  EXPECT_EQ(a.Takte_.size(), 1u);
  verbindung_->Bereit(false, 1016);
  EXPECT_EQ(a.Takte_, (std::vector<std::int64_t>{1000, 1016}));
  EXPECT_EQ(b.Takte_.size(), 1u);
  verbindung_->Entferne(101);
  verbindung_->Entferne(102);
}

TEST_F(X11VerbindungTest, AtomnamenHoechstens4096ImVorrat) {
  EXPECT_EQ(verbindung_->AtomName(0), std::nullopt);
  EXPECT_EQ(verbindung_->AtomName(0x1fffffff), std::nullopt);
  std::vector<Atom> atome;
  // 4097 is one more than the cache takes. Each name must still be resolved correctly, including
  // the last, while the count stays at 4096.
  for (int i = 0; i < 4097; ++i)
    atome.push_back(verbindung_->HoleAtom("VELMOR_PROBE_" + std::to_string(i)));
  for (int i = 0; i < 4097; ++i)
    ASSERT_EQ(verbindung_->AtomName(atome[i]), "VELMOR_PROBE_" + std::to_string(i));
  EXPECT_EQ(verbindung_->AtomNamenImVorrat(), 4096u);
  EXPECT_EQ(verbindung_->AtomName(atome[4096]), "VELMOR_PROBE_4096");
}

TEST(X11Leser, AuswahlDatenUndAtomnamen) {
  const unsigned char daten[] = {'a', 'b', 'c'};
  // The last argument caps the length, so two of three bytes remain. Equal first and second
  // arguments, or format 32, give nullopt; null data gives an empty value that is still present.
  EXPECT_EQ(LeseAuswahlDaten(5, 7, 8, daten, 3, 2), (Bytes{'a', 'b'}));
  EXPECT_EQ(LeseAuswahlDaten(7, 7, 8, daten, 3, 10), std::nullopt);
  EXPECT_EQ(LeseAuswahlDaten(5, 7, 32, daten, 3, 10), std::nullopt);
  EXPECT_EQ(LeseAuswahlDaten(5, 7, 8, nullptr, 3, 10), Bytes{});
  EXPECT_EQ(LeseAtomName(std::string(300, 'x').c_str()).size(), 256u);
  EXPECT_EQ(LeseAtomName("a\xff"), "a\xEF\xBF\xBD");
}

}  // namespace
}  // namespace velmor::ui
