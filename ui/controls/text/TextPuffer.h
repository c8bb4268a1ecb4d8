#pragma once

// Der editierbare Text jedes Textfelds und des Code-Editors: ein UTF-16-Feld, eine Auswahl aus Anker
// und Cursor, eine Längengrenze, ein Änderungszähler, ein Änderungsrückruf und ein Protokoll zum
// Rückgängigmachen, dessen Schritte ihre Texte in einem gemeinsamen Vorrat halten. Ein Schritt,
// dessen Texte zusammen grösser sind als der Vorrat, bekommt ein eigenes Feld (ausgelagert); alle
// ausgelagerten Felder zusammen halten höchstens kLagerGrenze Einheiten, darüber weichen die ältesten
// Schritte. So verliert keine grosse Ersetzung das Protokoll davor und bleibt selbst umkehrbar.
// Ersetzt ErsetzeStuecke an Ort und Stelle, hält sein Schritt nur die Stücke (Teile) und ihre
// Texte, nicht die ganze Spanne: viele Carets über einem grossen Text kosten so wenig Vorrat.
//
// Der Text liegt zusammenhängend im Speicher, aber nicht unbedingt an dessen Anfang: eine Änderung
// rückt die kürzere Seite, entweder alles hinter dem ersten Stück nach hinten oder alles vor dem
// letzten samt Textanfang nach vorn. Tippen in den ersten Zeilen eines grossen Texts verschiebt so
// nur diese Zeilen. Fehlt vorn oder hinten Platz, wird der Text einmal in die Mitte des freien
// Raums gelegt (bei Bedarf in ein grösseres Feld).
//
// Drei Regeln gelten überall:
// - Stellen sind UTF-16-Indizes in [0, Laenge]; was von außen kommt, wird geklemmt und, fällt es
//   zwischen die Hälften eines Surrogatpaars, auf das hohe Surrogat zurückgesetzt.
// - Erzwingt die Längengrenze einen Schnitt, fällt er nie in eine Graphemgruppe.
// - Speicher, der Text hielt, wird genullt: das freie Ende beim Schrumpfen, das alte Feld beim
//   Wachsen, verworfene Protokolldaten, Zwischenkopien. Passwortfelder verlassen sich darauf.
//
// Ein einfaches Objekt ohne Threadprüfung; sein Besitzer ruft es nur aus seinem Thread.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velmor::ui {

class TextPuffer {
 public:
  enum class Schrittart : std::uint8_t {
    Eingabe = 0,      // getippter Text
    Loeschung = 1,    // ein Zeichen oder Wort ohne Auswahl gelöscht
    Ersetzung = 2,    // Auswahl ersetzt oder gelöscht, Ausschneiden, Einfügen, Ersetzen aus Code
    Komposition = 3,  // von einer Eingabemethode übergebener Text
  };

  // Eine protokollierte Änderung.
  struct Schritt {
    int Index = 0;
    int EntferntAb = 0;
    int EntferntLaenge = 0;
    int EingefuegtAb = 0;  // immer EntferntAb + EntferntLaenge
    int EingefuegtLaenge = 0;
    int AnkerVorher = 0;
    int CaretVorher = 0;
    Schrittart Art = Schrittart::Eingabe;
    bool Rueckwaerts = false;
    // Die Texte liegen in einem eigenen Feld (entfernt, dann eingefügt), nicht im Vorrat;
    // EntferntAb und EingefuegtAb sind dann beide die Stelle im Vorrat, an der der Schritt stünde.
    bool Ausgelagert = false;
    // Ein Schritt aus Stücken: TeilAnzahl Teile ab TeilAb; die entfernten und die eingefügten Texte
    // stehen Stück für Stück hintereinander, Index ist die Stelle des ersten. 0: ein Bereich.
    int TeilAb = 0;
    int TeilAnzahl = 0;
    bool operator==(const Schritt&) const = default;
  };

  // Ein Teil eines Schritts aus Stücken: an Von (im Text vor dem Schritt) wurden Entfernt Einheiten
  // durch Eingefuegt Einheiten ersetzt.
  struct Teil {
    int Von = 0;
    int Entfernt = 0;
    int Eingefuegt = 0;
    bool operator==(const Teil&) const = default;
  };

  // Ein Teil von ErsetzeStuecke: [Von, Bis) wird durch Text ersetzt.
  struct Stueck {
    int Von = 0;
    int Bis = 0;
    std::u16string_view Text;
  };

  // (Stelle, entfernte Einheiten, eingefügte Einheiten), nach jeder Änderung des Texts und bevor
  // der Puffer Anker und Cursor an ihre neuen Stellen setzt.
  using Aenderungsmeldung = std::function<void(int index, int entfernt, int eingefuegt)>;

  static constexpr int kHoechstLaenge = 16777216;
  static constexpr int kVorratGrenze = 1048576;
  // Höchstens so viele Einheiten in allen ausgelagerten Schritten zusammen: der grösste mögliche
  // Schritt (ein ganzer Text gegen einen ganzen Text) passt immer.
  static constexpr long long kLagerGrenze = 2LL * kHoechstLaenge;
  // Höchstens so viele Teile in allen Schritten zusammen.
  static constexpr int kTeilGrenze = 1048576;
  static constexpr int kHoechsteSchrittGrenze = 10000;

  explicit TextPuffer(std::u16string_view text = {});
  ~TextPuffer();
  TextPuffer(const TextPuffer&) = delete;
  TextPuffer& operator=(const TextPuffer&) = delete;

  // Gültig bis zur nächsten Änderung.
  std::u16string_view Text() const noexcept { return {Daten(), static_cast<std::size_t>(laenge_)}; }
  std::u16string ToString() const { return std::u16string(Text()); }

  int Laenge() const noexcept { return laenge_; }
  int Anker() const noexcept { return anker_; }
  int Caret() const noexcept { return caret_; }
  std::int64_t Version() const noexcept { return version_; }
  bool Fortsetzbar() const noexcept { return fortsetzbar_; }
  // false: die nächste Eingabe beginnt einen neuen Schritt.
  void SetzeFortsetzbar(bool wert) noexcept { fortsetzbar_ = wert; }
  int AuswahlAnfang() const noexcept { return anker_ < caret_ ? anker_ : caret_; }
  int AuswahlEnde() const noexcept { return anker_ < caret_ ? caret_ : anker_; }
  bool HatAuswahl() const noexcept { return anker_ != caret_; }

  // 0 oder weniger heißt: nur die feste Grenze von kHoechstLaenge.
  int MaxLaenge() const noexcept { return maxLaenge_; }
  void SetzeMaxLaenge(int wert) noexcept { maxLaenge_ = wert; }

  int RueckgaengigGrenze() const noexcept { return rueckgaengigGrenze_; }
  // Klemmt in [0, kHoechsteSchrittGrenze]; verwirft zuerst Wiederholschritte, dann die ältesten.
  void SetzeRueckgaengigGrenze(int wert);

  // Ein Rückruf; ein neuer ersetzt den alten.
  void SetzeBeiAenderung(Aenderungsmeldung rueckruf) { beiAenderung_ = std::move(rueckruf); }

  void SetzeText(std::u16string_view text);
  void Leere();
  int Waehle(int anker, int caret) noexcept;
  bool Ersetze(std::u16string_view text, Schrittart art);
  // Wie Waehle(erstes Von, letztes Bis) und Ersetze mit dem zusammengesetzten Text (die Stücke und
  // dazwischen der alte Text), mit demselben Schritt und derselben Meldung; die Einheiten zwischen
  // den Stücken werden dabei an ihrer Stelle verschoben statt erst zusammengesetzt und dann kopiert.
  // Die Stücke sind aufsteigend und überlappen nicht.
  bool ErsetzeStuecke(std::span<const Stueck> stuecke, Schrittart art);
  int ErsetzeOhneProtokoll(int anfang, int ende, std::u16string_view text);
  bool LoescheRueckwaerts(bool wortweise);
  bool LoescheVorwaerts(bool wortweise);
  int ZeilenAnfang(int index) const noexcept;
  int ZeilenEnde(int index) const noexcept;
  bool Rueckgaengig();
  bool Wiederholen();
  // Verwirft alle Schritte (genullt); wer den Text ohne Protokoll so ändert, dass die Schritte nicht
  // mehr passen, ruft es.
  void LeereProtokoll() noexcept;

  // Das Protokoll, für Besitzer und Tests.
  int SchrittAnzahl() const noexcept { return schrittAnzahl_; }
  int Stand() const noexcept { return stand_; }
  int VorratLaenge() const noexcept { return vorratLaenge_; }
  long long LagerLaenge() const noexcept { return lagerLaenge_; }
  int TeilLaenge() const noexcept { return teilLaenge_; }
  const Teil& TeilBei(int i) const noexcept { return Teile()[static_cast<std::size_t>(i)]; }
  const Schritt& SchrittBei(int i) const noexcept { return schritte_[static_cast<std::size_t>(i)]; }
  std::u16string_view VorratText() const noexcept {
    return {Vorrat(), static_cast<std::size_t>(vorratLaenge_)};
  }
  // Der ganze belegte Speicher samt freiem Anfang und Ende, damit Tests das Nullen prüfen können;
  // der Text beginnt darin bei Speicheranfang().
  std::u16string_view Speicherfeld() const noexcept { return {speicher_.daten.get(), speicher_.kapazitaet}; }
  std::size_t Speicheranfang() const noexcept { return textAnfang_; }
  // Der Vorrat ab seinem Anfang (davor liegen genullt die Texte gewichener Schritte).
  std::u16string_view Vorratfeld() const noexcept {
    return {Vorrat(), vorrat_.kapazitaet - static_cast<std::size_t>(vorratAnfang_)};
  }

  // Wird, wenn gesetzt, mit jedem Feld aufgerufen, kurz bevor der Puffer es freigibt (schon
  // genullt). Nur für Tests.
  static inline void (*Freigabeprobe)(const char16_t* daten, std::size_t anzahl) = nullptr;

 private:
  // Ein Feld von UTF-16-Einheiten, das seinen Inhalt beim Ersetzen und Abbau nullt.
  struct Feld {
    std::unique_ptr<char16_t[]> daten;
    std::size_t kapazitaet = 0;
    Feld() = default;
    Feld(const Feld&) = delete;
    Feld& operator=(const Feld&) = delete;
    ~Feld() { Gib(); }
    void Gib() noexcept;
    bool Enthaelt(const char16_t* p) const noexcept {
      const std::less<const char16_t*> vor;
      return daten && !vor(p, daten.get()) && vor(p, daten.get() + kapazitaet);
    }
    // Wächst auf mindestens benoetigt; die ersten benutzt Einheiten bleiben.
    void Wachse(std::size_t benoetigt, std::size_t benutzt, std::size_t hoechstens);
  };

  int Grenze() const noexcept { return maxLaenge_ > 0 ? maxLaenge_ : kHoechstLaenge; }
  int Ausgerichtet(int index) const noexcept;
  static int Gekuerzt(std::u16string_view text, int platz) noexcept;
  // Der Text, an einer Graphemgrenze auf den Platz gekürzt, den [anfang, ende) unter der Grenze lässt.
  std::u16string_view Zugeschnitten(std::u16string_view text, int anfang, int ende) const noexcept;
  // Ruft tu mit dem Text oder, liegt er im eigenen Speicher, mit einer Kopie, die danach genullt wird.
  template <class Tu>
  void MitEigenemText(std::u16string_view text, Tu&& tu);
  void Aendere(int anfang, int ende, std::u16string_view text, Schrittart art, bool rueckwaerts);
  void Protokolliere(int anfang, int ende, std::u16string_view text, Schrittart art, bool rueckwaerts);
  // Der neue Schritt ohne Fortsetzung über [anfang, ende) oder, wenn stuecke nicht leer ist, aus
  // diesen Stücken; schreibe(ziel) schreibt die eingefuegt Einheiten nach ziel.
  template <class Schreibe>
  void ProtokolliereNeu(int anfang, int ende, int eingefuegt, Schreibe&& schreibe, Schrittart art,
                        bool rueckwaerts, std::span<const Stueck> stuecke = {});
  int TeilEnde(int anzahl) const noexcept;
  // Tauscht die Teile des Schritts i zurück oder wieder ein; gibt die Stelle hinter dem letzten.
  int TauscheTeile(int i, bool zurueck);
  void TauscheStuecke(std::span<const Stueck> stuecke, int neu);
  void Haenge(std::u16string_view text);
  // Der Vorrat beginnt bei vorratAnfang_: weichende Schritte rücken nur diesen Anfang vor (und nullen
  // ihre Texte), der Rest rückt erst nach vorn, wenn hinten kein Platz mehr ist.
  char16_t* Vorrat() const noexcept { return vorrat_.daten.get() + vorratAnfang_; }
  // Platz für n weitere Einheiten hinter dem benutzten Vorrat.
  void PlatzImVorrat(std::size_t n);
  void VerwerfeWiederholen() noexcept;
  // Das Ende der Vorratstexte der ersten anzahl Schritte.
  int VorratEnde(int anzahl) const noexcept;
  long long LagerGroesse(int i) const noexcept;
  void GibLager(int i) noexcept;
  const char16_t* EntferntText(int i) const noexcept;
  const char16_t* EingefuegtText(int i) const noexcept;
  void EntferneAelteste(int anzahl) noexcept;
  void Tausche(int anfang, int ende, std::u16string_view text);
  // Legt den Text so ins Feld (in die Mitte des freien Raums, das Feld wächst, wenn er nicht reicht),
  // dass danach neu Einheiten ab dem Anfang weniger vorn passen.
  void Umlagern(int neu, long long vorn);
  char16_t* Daten() const noexcept { return speicher_.daten.get() + textAnfang_; }
  bool Loesche(int anfang, int ende, bool rueckwaerts);

  Feld speicher_;
  std::size_t textAnfang_ = 0;  // wo der Text im Speicher beginnt; davor und dahinter genullt
  Feld vorrat_;
  std::unique_ptr<Schritt[]> schritte_;
  // Je Schritt sein eigenes Feld, wenn er ausgelagert ist; sonst leer.
  std::unique_ptr<std::unique_ptr<Feld>[]> lager_;
  long long lagerLaenge_ = 0;
  // Die Teile beginnen bei teilAnfang_: weichende Schritte rücken nur diesen Anfang vor, nachgerückt
  // wird erst, wenn hinten kein Platz mehr ist.
  Teil* Teile() const noexcept { return teile_.get() + teilAnfang_; }
  std::unique_ptr<Teil[]> teile_;
  std::size_t teilKapazitaet_ = 0;
  int teilLaenge_ = 0;
  int teilAnfang_ = 0;
  std::vector<Stueck> tausch_;  // die Stücke beim Rückgängigmachen, wiederverwendet
  std::size_t schrittKapazitaet_ = 0;
  Aenderungsmeldung beiAenderung_;
  std::int64_t version_ = 0;
  int vorratLaenge_ = 0;
  int vorratAnfang_ = 0;
  int schrittAnzahl_ = 0;
  int stand_ = 0;
  int maxLaenge_ = 0;
  int rueckgaengigGrenze_ = 100;
  int laenge_ = 0;
  int anker_ = 0;
  int caret_ = 0;
  bool fortsetzbar_ = false;
};

}  // namespace velmor::ui
