// Ein Gespräch mit einem Ersatz-Host: ein sh-Skript als echtes Kind über echte Rohre, das Content-
// Length-gerahmte JSON-RPC-Nachrichten liest und schreibt. Die Seite der IDE gibt es zweimal: von
// Hand gebaut (Umschlag, Verträge, Antworten als Daten) und als RpcGegenstelle, die die Datensätze
// in beide Richtungen mit den StudioJson-Verträgen schreibt und liest. Beide müssen dasselbe
// Gespräch tragen: laden, aktivieren, ein Befehl, eine gelesene Einstellung und eine
// weitergereichte Meldung.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Prozess.h"
#include "protocols/NachrichtenLeser.h"
#include "protocols/NachrichtenSchreiber.h"
#include "protocols/RpcGegenstelle.h"
#include "studio/protocol/HostAntworten.h"
#include "studio/protocol/Hostmethoden.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::studio::protocol {
namespace {

// Der Ersatz-Host. Er beantwortet "host/laden" erst, nachdem er selbst eine Einstellung gelesen hat,
// und "host/aktivieren" erst nach einem "ide/befehl"; die Antworten der IDE schickt er als Wert
// einer weitergereichten Meldung zurück, so dass die IDE-Seite sieht, was bei ihm ankam.
constexpr std::string_view kErsatzHost = R"sh(
cr=$(printf '\r')
lies() {
  laenge=
  while IFS= read -r zeile; do
    zeile=${zeile%"$cr"}
    [ -z "$zeile" ] && break
    case "$zeile" in Content-Length:*) laenge=${zeile#Content-Length: } ;; esac
  done
  [ -n "$laenge" ] || exit 0
  nachricht=$(head -c "$laenge")
}
schreibe() { printf 'Content-Length: %d\r\n\r\n%s' "${#1}" "$1"; }
antworte() {
  id=$(printf '%s' "$auftrag" | sed -n 's/.*"id":\([0-9][0-9]*\).*/\1/p')
  schreibe '{"jsonrpc":"2.0","id":'"$id"',"result":'"$1"'}'
}
melde() {
  schreibe '{"jsonrpc":"2.0","method":"sprache/melden","params":{"erweiterung":"beispiel","sprache":"bsp","methode":"'"$1"'","wert":'"$2"'}}'
}
while lies; do
  auftrag=$nachricht
  case "$auftrag" in
    *'"method":"host/laden"'*)
      schreibe '{"jsonrpc":"2.0","id":100,"method":"einstellung/lesen","params":{"schluessel":"editor.schrift"}}'
      lies; melde echo/einstellung "$nachricht"
      antworte '{"ok":true}' ;;
    *'"method":"host/aktivieren"'*)
      schreibe '{"jsonrpc":"2.0","id":101,"method":"ide/befehl","params":{"befehl":"gibt.es.nicht"}}'
      lies; melde echo/befehl "$nachricht"
      melde textDocument/didOpen '{}'
      antworte '{"ok":true}' ;;
    *'"method":"befehl/ausfuehren"'*)
      case "$auftrag" in
        *'"argumente":["welt"]'*) antworte '{"ok":true}' ;;
        *) antworte '{"ok":false,"fehler":"Argumente fehlen."}' ;;
      esac ;;
  esac
done
)sh";

// Die Antworten der IDE, gleich für beide Seiten.
const base::JsonWert& Einstellungen() {
  static const base::JsonWert werte = base::JsonLeser().Lies(R"({"editor.schrift":"Velmor Mono","zahl":4})");
  return werte;
}
TextErgebnis BeantworteEinstellung(const EinstellungParameter& p) {
  return HostAntworten::Einstellung(p, [](std::string_view s) { return Einstellungen().Finde(s); });
}
Ergebnis BeantworteBefehl(const BefehlParameter& p) {
  return p.Befehl == "ide.speichern" ? Ergebnis::Erfolg() : HostAntworten::UnbekannterBefehl(*p.Befehl);
}

// Was eine Seite im Gespräch sah.
struct Verlauf {
  std::map<std::string, int> bedient;
  std::vector<SprachMeldungParameter> weitergereicht;
  std::vector<std::string> verworfen;
  std::mutex sperre;  // die Gegenstelle bedient auf ihrem Pool und Lesethread

  void Meldung(const SprachMeldungParameter& p) {
    std::lock_guard halter(sperre);
    ++bedient[std::string(methoden::kSpracheMelden.Name)];
    if (SprachGrenzen::IstErlaubteMeldung(p.Methode))
      weitergereicht.push_back(p);
    else
      verworfen.push_back(p.Methode.value_or(""));
  }
  void Bedient(std::string_view methode) {
    std::lock_guard halter(sperre);
    ++bedient[std::string(methode)];
  }
};

class IdeSeite {
 public:
  explicit IdeSeite(base::Prozess& host)
      : eingabe_(host.Eingabe()), ausgabe_(host.Ausgabe()), schreiber_(*eingabe_), leser_(*ausgabe_) {}

  // Schickt eine Anfrage und bedient den Host, bis ihre Antwort kommt.
  template <class P, class E>
  protocols::Gelesen<E> Frage(const HostAnfrage<P, E>& anfrage, const P& parameter) {
    const std::int32_t id = ++letzteId_;
    base::JsonSchreiber s;
    s.BeginneObjekt();
    s.SchreibeName("jsonrpc");
    s.SchreibeText("2.0");
    s.SchreibeName("id");
    s.SchreibeZahl(id);
    s.SchreibeName("method");
    s.SchreibeText(anfrage.Name);
    s.SchreibeName("params");
    StudioJsonTypen::Fuer<P>().Schreibe(parameter, s);
    s.BeendeObjekt();
    Sende(s.Nimm());
    while (true) {
      const base::JsonWert nachricht = Empfange();
      if (nachricht.Finde("method")) {
        Bediene(nachricht);
        continue;
      }
      const base::JsonWert* antwortId = nachricht.Finde("id");
      EXPECT_TRUE(antwortId && antwortId->AlsInt32() == id);
      const base::JsonWert* ergebnis = nachricht.Finde("result");
      if (!ergebnis)
        throw base::FormatFehler("JSON-RPC", "Die Antwort hat kein Ergebnis.");
      return StudioJsonTypen::Fuer<E>().Lies(*ergebnis);
    }
  }

  Verlauf verlauf;

 private:
  void Sende(const std::string& json) {
    schreiber_.Schreibe(std::as_bytes(std::span(json.data(), json.size())));
    ASSERT_FALSE(schreiber_.Getrennt());
  }

  base::JsonWert Empfange() {
    const protocols::Leseergebnis gelesen = leser_.Lies();
    if (gelesen.Art != protocols::LeseArt::Nachricht)
      throw base::FormatFehler("JSON-RPC", "Der Host hat keine Nachricht mehr geschickt.");
    const auto& inhalt = *gelesen.Inhalt;
    return base::JsonLeser().Lies(
        std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()));
  }

  void Antworte(const base::JsonWert& id, const std::string& ergebnis) {
    Sende(R"({"jsonrpc":"2.0","id":)" + base::SchreibeKompakt(id) + R"(,"result":)" + ergebnis + "}");
  }

  void Bediene(const base::JsonWert& nachricht) {
    const std::string methode = nachricht.Finde("method")->Inhalt();
    const HostMethode* zeile = FindeHostMethode(methode);
    ASSERT_NE(zeile, nullptr) << methode;
    ASSERT_EQ(zeile->Richtung, Richtung::HostZuIde) << methode;
    const base::JsonWert& parameter = *nachricht.Finde("params");
    const base::JsonWert* id = nachricht.Finde("id");
    EXPECT_EQ(id != nullptr, zeile->Art == MethodenArt::Anfrage) << methode;
    if (methode == methoden::kEinstellungLesen.Name) {
      verlauf.Bedient(methode);
      const auto gelesen = StudioJson::EinstellungParameter().Lies(parameter);
      Antworte(*id, StudioJson::TextErgebnis().AlsText(BeantworteEinstellung(*gelesen)));
    } else if (methode == methoden::kIdeBefehl.Name) {
      verlauf.Bedient(methode);
      const auto gelesen = StudioJson::BefehlParameter().Lies(parameter);
      Antworte(*id, StudioJson::Ergebnis().AlsText(BeantworteBefehl(*gelesen)));
    } else if (methode == methoden::kSpracheMelden.Name) {
      verlauf.Meldung(*StudioJson::SprachMeldungParameter().Lies(parameter));
    } else {
      ADD_FAILURE() << "Unerwartet: " << methode;
    }
  }

  std::shared_ptr<base::Datenstrom> eingabe_, ausgabe_;
  protocols::NachrichtenSchreiber schreiber_;
  protocols::NachrichtenLeser leser_;
  std::int32_t letzteId_ = 0;
};

// Dieselbe Seite über die Gegenstelle: Behandler mit Verträgen statt Verteilen von Hand.
class GegenstellenSeite {
 public:
  explicit GegenstellenSeite(base::Prozess& host) : g_(host.Ausgabe(), host.Eingabe()) {
    g_.Behandle(std::string(methoden::kEinstellungLesen.Name), StudioJson::EinstellungParameter(),
                StudioJson::TextErgebnis(),
                [this](protocols::Gelesen<EinstellungParameter> p, std::stop_token) {
                  verlauf.Bedient(methoden::kEinstellungLesen.Name);
                  return BeantworteEinstellung(*p);
                });
    g_.Behandle(std::string(methoden::kIdeBefehl.Name), StudioJson::BefehlParameter(), StudioJson::Ergebnis(),
                [this](protocols::Gelesen<BefehlParameter> p, std::stop_token) {
                  verlauf.Bedient(methoden::kIdeBefehl.Name);
                  return BeantworteBefehl(*p);
                });
    g_.BeiMeldung(std::string(methoden::kSpracheMelden.Name), StudioJson::SprachMeldungParameter(),
                  [this](protocols::Gelesen<SprachMeldungParameter> p) { verlauf.Meldung(*p); });
    g_.Starte();
  }

  template <class P, class E>
  protocols::Gelesen<E> Frage(const HostAnfrage<P, E>& anfrage, const P& parameter) {
    auto aufgabe =
        g_.FrageAsync(anfrage.Name, parameter, StudioJsonTypen::Fuer<P>(), StudioJsonTypen::Fuer<E>());
    if (!aufgabe.Warte(std::chrono::steady_clock::now() + std::chrono::seconds(30)))
      throw base::FormatFehler("JSON-RPC", "Der Host antwortet nicht.");
    return std::move(aufgabe).Ergebnis();
  }

  Verlauf verlauf;

 private:
  protocols::RpcGegenstelle g_;
};

// Führt das Gespräch mit einer Seite und prüft, was beide Enden sahen.
template <class Seite>
void FuehreGespraech() {
  base::ProzessStart start;
  start.Programm = "sh";
  start.Argumente = {"-c", std::string(kErsatzHost)};
  start.Fehlerausgabe = base::Umleitung::Erben;
  const auto host = base::Prozess::Starte(start);
  Seite ide(*host);

  const auto geladen = ide.Frage(
      methoden::kHostLaden,
      LadenParameter{Feld<Verweis<ZuLaden>>{ZuLaden{"beispiel", "/erweiterungen/beispiel", "bsp.so"}},
                     std::nullopt});
  ASSERT_TRUE(geladen);
  EXPECT_TRUE(geladen->Ok);
  EXPECT_EQ(ide.verlauf.bedient["einstellung/lesen"], 1);

  const auto aktiviert = ide.Frage(methoden::kHostAktivieren, AktivierenParameter{"beispiel"});
  ASSERT_TRUE(aktiviert);
  EXPECT_TRUE(aktiviert->Ok);
  EXPECT_EQ(ide.verlauf.bedient["ide/befehl"], 1);

  const auto ausgefuehrt =
      ide.Frage(methoden::kBefehlAusfuehren, BefehlParameter{"beispiel.hallo", Feld<Textwert>{"welt"}});
  ASSERT_TRUE(ausgefuehrt);
  EXPECT_TRUE(ausgefuehrt->Ok) << ausgefuehrt->Fehler.value_or("");
  const auto ohneArgumente =
      ide.Frage(methoden::kBefehlAusfuehren, BefehlParameter{"beispiel.hallo", nullptr});
  EXPECT_EQ(ohneArgumente->Fehler, "Argumente fehlen.");

  // Die Antworten der IDE kamen beim Host an, wie sie geschickt wurden; die Meldung an
  // "textDocument/…" blieb bei der IDE hängen. Meldungen laufen vor der Antwort, die ihnen folgt.
  std::lock_guard halter(ide.verlauf.sperre);
  ASSERT_EQ(ide.verlauf.weitergereicht.size(), 2u);
  EXPECT_EQ(ide.verlauf.weitergereicht[0].Methode, "echo/einstellung");
  EXPECT_EQ(ide.verlauf.weitergereicht[0].Wert->AlsText(),
            R"({"jsonrpc":"2.0","id":100,"result":{"text":"Velmor Mono"}})");
  EXPECT_EQ(ide.verlauf.weitergereicht[1].Methode, "echo/befehl");
  const base::JsonWert& befehl = ide.verlauf.weitergereicht[1].Wert->Wert();
  EXPECT_EQ(StudioJson::Ergebnis().Lies(*befehl.Finde("result"))->Fehler,
            "Der Befehl „gibt.es.nicht“ ist unbekannt.");
  EXPECT_EQ(ide.verlauf.verworfen, (std::vector<std::string>{"textDocument/didOpen"}));

  // Ohne Eingabe endet der Host von selbst.
  host->Eingabe()->Schliesse();
  EXPECT_EQ(host->Warte(), (base::ProzessEnde{0, 0}));
}

TEST(Hostgespraech, VonHandGebaut) {
  FuehreGespraech<IdeSeite>();
}

TEST(Hostgespraech, UeberDieGegenstelle) {
  FuehreGespraech<GegenstellenSeite>();
}

}  // namespace
}  // namespace velmor::studio::protocol
