#pragma once

// Ein Compositor für Tests auf libwayland-server, der in einem eigenen Thread läuft und nur tut,
// was der Test ihm sagt: configure-Folgen, Skalierungen, Ausgaben und Sitze kommen und gehen,
// Puffer bleiben belegt bis zu ihrer Freigabe, Frame-Rückrufe bis zu ihrem done. Er prüft dabei,
// was ein echter Compositor prüft: ein Puffer, den sein Massstab nicht teilt, ist ein
// Protokollfehler und beendet die Verbindung. Alles, was der Test liest, ist eine Kopie, unter der
// Sperre des Compositor-Threads gezogen.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui::test {

struct Anhang {
  std::int32_t Breite = 0, Hoehe = 0, Massstab = 1;
  std::int32_t Schadenszahl = 0;
  std::vector<std::uint32_t> Pixel;  // der Inhalt beim commit
};

struct Flaechenstand {
  std::string Titel, AnwendungsId;
  std::vector<std::uint32_t> Anfragen;  // Opcodes an xdg_toplevel ausser Titel und Kennung
  std::vector<std::uint32_t> Bestaetigt;
  std::vector<Anhang> Anhaenge;
  std::int32_t LeereUebergaben = 0;
  std::int32_t OffeneRahmen = 0;
  std::int32_t BelegtePuffer = 0;
  std::int32_t Massstab = 1;
  std::int32_t ZielBreite = -1, ZielHoehe = -1;
  std::uint32_t Dekorationsmodus = 0;
  bool HatViewport = false, HatBruchteil = false, Toplevel = false, Zerstoert = false;
  void* Eltern = nullptr;  // die Ressource des Elternfensters
  void* Selbst = nullptr;
};

class Skriptcompositor {
 public:
  struct Optionen {
    bool Viewporter = true;
    bool Bruchteil = true;
    bool Dekoration = false;
    std::int32_t Ausgaben = 1;
    std::int32_t Sitze = 1;
    std::uint32_t SitzVersion = 5;
    bool OhneXdg = false;
    bool Texteingabe = false;
    bool Datengeraet = false;
  };

  explicit Skriptcompositor(Optionen optionen);
  Skriptcompositor() : Skriptcompositor(Optionen{}) {}
  ~Skriptcompositor();
  Skriptcompositor(const Skriptcompositor&) = delete;
  Skriptcompositor& operator=(const Skriptcompositor&) = delete;

  // Legt einen Client an und setzt WAYLAND_SOCKET: das nächste wl_display_connect ohne Namen nimmt ihn.
  void BereiteClientVor();
  // Legt auf: der Client wird zerstört.
  void LegeAuf();
  bool ClientLebt();

  std::uint32_t FuegeAusgabeHinzu(std::int32_t skalierung);
  std::uint32_t FuegeSitzHinzu(std::uint32_t version);
  void EntferneGlobal(std::uint32_t name);
  void SetzeAusgabeSkalierung(std::uint32_t name, std::int32_t skalierung);
  std::vector<std::uint32_t> Ausgaben();
  std::vector<std::uint32_t> Sitze();
  std::int32_t GebundeneAusgaben();

  // Fenster zählen in der Reihenfolge ihrer Flächen mit Toplevel-Rolle.
  std::int32_t Fensterzahl();
  Flaechenstand Stand(std::int32_t fenster);
  std::uint32_t Konfiguriere(std::int32_t fenster, std::int32_t breite, std::int32_t hoehe,
                             std::vector<std::uint32_t> zustaende);
  void Schliesse(std::int32_t fenster);
  void Bruchteil(std::int32_t fenster, std::uint32_t wert);
  void Betrete(std::int32_t fenster, std::uint32_t ausgabe);
  void Verlasse(std::int32_t fenster, std::uint32_t ausgabe);
  // Schickt done an alle offenen Frame-Rückrufe des Fensters.
  void RahmenFertig(std::int32_t fenster);
  // Gibt höchstens anzahl belegte Puffer des Fensters frei (älteste zuerst).
  void GibFrei(std::int32_t fenster, std::int32_t anzahl = 1000);
  void Ping(std::uint32_t serial);
  std::vector<std::uint32_t> Pongs();
  std::vector<std::string> Protokollfehler();
  // Ausgeliefert und verarbeitet: wartet, bis der Compositor-Thread eine Runde gedreht hat.
  void Runde();

  // ---- Eingabe: Sitzgeräte, Texteingabe ----
  // Die Fähigkeiten aller Sitze (1 Zeiger, 2 Tastatur, 4 Berührung).
  void SetzeFaehigkeiten(std::uint32_t faehigkeiten);
  std::int32_t Geraete(std::string_view schnittstelle);
  void ZeigerBetrete(std::int32_t fenster, double x, double y);
  void ZeigerVerlasse(std::int32_t fenster);
  // anzahl Bewegungen abwechselnd nach (x, y) und (x + 1, y), in einer Runde des Compositors.
  void ZeigerBewege(double x, double y, std::int32_t anzahl = 1);
  void ZeigerTaste(std::uint32_t taste, bool gedrueckt);
  // Ohne in120steln ein axis-Ereignis in Flächeneinheiten, sonst axis_value120.
  void ZeigerAchse(std::uint32_t achse, double wert, bool in120steln = false);
  void ZeigerRahmen();
  void Tastaturbelegung(std::uint32_t format, int fd, std::uint32_t groesse);
  void TastaturBetrete(std::int32_t fenster);
  void TastaturVerlasse(std::int32_t fenster);
  void Taste(std::uint32_t taste, bool gedrueckt);
  void Modifikatoren(std::uint32_t gedrueckt, std::uint32_t eingerastet, std::uint32_t gesperrt,
                     std::uint32_t gruppe);
  void Tastenwiederholung(std::int32_t rate, std::int32_t verzoegerung);
  void Beruehre(std::int32_t fenster, std::int32_t id, double x, double y);
  void BeruehrungBewegt(std::int32_t id, double x, double y);
  void BeruehrungAuf(std::int32_t id);
  void BeruehrungAbbruch();
  void TextBetrete(std::int32_t fenster);
  void TextVerlasse(std::int32_t fenster);
  void TextVorlaeufig(const char* text, std::int32_t anfang, std::int32_t ende);
  void TextUebernimm(const char* text);
  void TextFertig();
  // Die Anfragen an wl_pointer, zwp_text_input_v3 und die Datenobjekte in ihrer Reihenfolge: Name und
  // Argumente, durch Leerzeichen getrennt (ein fehlendes Objekt als „-“, eine Fläche als „Fläche N“).
  std::vector<std::string> Anfragen(std::string_view schnittstelle);
  // Der Stand der Fläche, die die letzte set_cursor-Anfrage nannte.
  Flaechenstand Zeigerflaeche();

  // ---- Datengerät: Angebote fremder Quellen, Ziehen, die Quellen des Clients ----
  // Führt ein Angebot ein (data_offer, je Typ offer, mit aktionen source_actions); seine Nummer.
  // receive schreibt daten[typ] und schliesst; ein schweigendes Angebot hält den Deskriptor offen.
  std::int32_t BieteAn(std::vector<std::string> typen, std::map<std::string, std::string> daten = {},
                       std::uint32_t aktionen = 0, bool schweigt = false);
  bool AngebotLebt(std::int32_t angebot);
  // -1: keine Auswahl.
  void Auswahl(std::int32_t angebot);
  void ZiehenBetrete(std::int32_t fenster, double x, double y, std::int32_t angebot);
  void ZiehenBewege(double x, double y);
  void ZiehenVerlasse();
  void ZiehenAblege();
  // An die zuletzt angelegte lebende Quelle des Clients. FrageQuelle schickt send und gibt das
  // Leseende der Röhre (der Test liest es, während der Client seine Schleife dreht).
  int FrageQuelle(const std::string& typ);
  void QuelleAbbrechen();
  void QuelleAktion(std::uint32_t aktion);
  void QuelleFertig();
  std::int32_t Quellenzahl();

  struct Zustand;

 private:
  void Fuehre(std::function<void()> arbeit);
  std::unique_ptr<Zustand> z_;
};

}  // namespace velmor::ui::test
