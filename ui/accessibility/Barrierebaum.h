#pragma once

// Der Barrierebaum eines Fensters: er liest die Elemente der Fensterwurzel über ihre Peers in einen
// unveränderlichen BarriereStand, vergleicht jeden neuen Stand mit dem vorigen zu Ereignissen und
// führt die Aktionen der Hilfstechnik über die Anbieter der Peers aus.
//
// Threads. Bauen, Aktivieren, Abgleichen und alles, was Peers oder Elemente berührt, läuft auf dem
// UI-Thread der Wurzel. Den Stand veröffentlicht ein geteilter Verweis (Freigabe beim Speichern,
// Erwerb beim Laden); wer ihn geladen hat, liest ihn weiter, auch wenn schon ein neuer gilt. Der
// Verweis liegt unter einer eigenen kurzen Sperre statt in std::atomic<std::shared_ptr>: dessen
// Laden gibt in libstdc++ 12 seine innere Sperre ohne Freigabeordnung zurück, so dass ein Schreiber
// danach nicht sicher hinter dem Leser steht (wie bei base::Ereignis).
// FuehreAus, ZeichenRechteck, TextAttribute und TextZeile gehen von jedem Thread: ausserhalb des
// UI-Threads antworten sie aus dem Stand, Aktionen reihen sie über den Dispatcher ein (höchstens 64
// wartende je Fenster). Ereignisse lassen sich von jedem Thread abonnieren; ausgelöst werden sie
// auf dem UI-Thread.
//
// Fehler der Peers. Jeder Aufruf eines Peers oder Anbieters im Bau läuft durch eine Wache: wirft er,
// gilt ein Ersatzwert, und der Fehler geht einmal an die Fehlersenke der Anwendung; derselbe Peer
// meldet erst wieder nach einem Bau, in dem er nicht scheiterte. Nimmt kein Handler der Senke den
// Fehler, verlässt er den Bau und Aktualisiere.

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/Ereignis.h"
#include "graphics/Rect.h"
#include "ui/accessibility/BarriereEreignis.h"
#include "ui/accessibility/BarriereStand.h"
#include "ui/core/AutomationMuster.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {

class Dispatcher;
class Visual;

namespace barriere_detail {

// Ein geteilter Verweis, den ein Thread ersetzt und jeder liest; der alte Stand stirbt ausserhalb
// der Sperre.
template <class T>
class Verweis {
 public:
  std::shared_ptr<T> Lade() const {
    std::lock_guard sperre(sperre_);
    return wert_;
  }
  void Setze(std::shared_ptr<T> neu) {
    {
      std::lock_guard sperre(sperre_);
      wert_.swap(neu);
    }
  }

 private:
  mutable std::mutex sperre_;
  std::shared_ptr<T> wert_;
};

// Wohin ein Stand, den niemand mehr hält, Knoten und Verzeichnis zurücklegt, damit der nächste Bau
// in die Plätze schreibt, statt sie neu anzulegen (der letzte Halter kann ein Leser auf einem
// anderen Thread sein). Angenommen wird nur, solange der Baum aktiv ist, und nur ein Satz.
struct Ablage {
  std::mutex Sperre;
  bool Offen = false;
  std::vector<BarriereKnoten> Knoten;
  BarriereVerzeichnis Verzeichnis;
  // Die Generation des Stands, dem Knoten und Verzeichnis gehörten; -1 ohne.
  std::int64_t Stand = -1;
};

}  // namespace barriere_detail

// Was die Hilfstechnik an einem Knoten tun kann.
enum class BarriereAktion : std::uint8_t {
  Ausloesen = 0,
  Umschalten = 1,
  Aufklappen = 2,
  Zuklappen = 3,
  Waehlen = 4,
  ZurAuswahl = 5,
  AusAuswahl = 6,
  WertSetzen = 7,
  BereichSetzen = 8,
  Erhoehen = 9,
  Verringern = 10,
  Blaettern = 11,
  BildlaufSetzen = 12,
  InSichtRollen = 13,
  Fokussieren = 14,
  TextWaehlen = 15,
  Verschieben = 16,
};

class Barrierebaum final : public IFensterbeobachter, public std::enable_shared_from_this<Barrierebaum> {
 public:
  static constexpr std::int32_t kMaxKnoten = 10000;
  static constexpr std::int32_t kMaxTiefe = 256;
  // Wege zu Vorfahren (Fokus, Anker, KnotenVon, Tiefe).
  static constexpr std::int32_t kMaxWeg = 256;
  static constexpr std::int32_t kMaxFokusSchritte = 4;
  static constexpr std::int32_t kMaxAuswahl = 10000;
  static constexpr std::size_t kMaxEreignisse = 64;
  static constexpr std::size_t kMaxMeldungen = 16;
  static constexpr std::size_t kMeldungenJeAbgleich = 4;
  static constexpr std::int32_t kMaxWartend = 64;

  using StandRef = std::shared_ptr<const BarriereStand>;
  using EreignisListe = std::vector<BarriereEreignis>;

  // Ein inaktiver Baum; liest noch nichts. Ohne Wurzel ArgumentNullFehler „wurzel“.
  explicit Barrierebaum(std::shared_ptr<Fensterwurzel> wurzel);
  ~Barrierebaum() override;
  Barrierebaum(const Barrierebaum&) = delete;
  Barrierebaum& operator=(const Barrierebaum&) = delete;

  // Nur auf dem Thread der Wurzel. Aktiviere baut den ersten Stand sofort.
  void Aktiviere();
  void Deaktiviere();
  // Baut neu, wenn markiert, vergleicht und meldet; true, wenn ein neuer Stand entstand.
  bool Aktualisiere();
  // Bittet einmal um einen Abgleich (AktualisierungAngefordert), bis Aktualisiere lief.
  void FordereAn() override;
  // Der nächste Abgleich baut neu. Nur auf dem UI-Thread.
  void MarkiereGeaendert() override { neuBauen_ = true; }
  bool Aktiv() const override { return aktiv_.load(std::memory_order_acquire) != 0; }

  // Der zuletzt veröffentlichte Stand; nichts vor dem ersten Bau und nach dem Deaktivieren.
  StandRef Stand() const { return stand_.Lade(); }

  base::Abonnierbar<>& AktualisierungAngefordert() noexcept { return angefordert_; }
  // Der Stand und die Ereignisse eines Abgleichs; die Liste gilt nur während des Aufrufs.
  base::Abonnierbar<const StandRef&, const EreignisListe&>& Ereignisse() noexcept { return ereignisse_; }

  // Reiht eine Ansage ein (höchstens 16, die älteste fällt heraus, gleiche doppelt nicht). Nur auf
  // dem UI-Thread.
  void NimmMeldung(UIElement* element, std::string_view text, AutomationLiveSetting dringlichkeit);
  void NimmMeldung(UIElement& element, const std::string& text, std::int32_t hoeflichkeit) override;

  // Das Rechteck eines Zeichens im Text eines Knotens (Wurzelkoordinaten, Versatz im veröffentlichten
  // Text); ausserhalb des UI-Threads das Rechteck des Knotens. Jeder Thread.
  graphics::Rect ZeichenRechteck(std::int32_t id, std::int32_t offset);
  // Die Merkmale des Textlaufs um den Versatz; false, wenn nichts bekannt ist. Jeder Thread.
  std::pair<bool, Textattributsatz> TextAttribute(std::int32_t id, std::int32_t offset, std::int32_t& start,
                                                  std::int32_t& end);
  std::pair<bool, std::pair<std::int32_t, std::int32_t>> TextZeile(std::int32_t id, std::int32_t offset);

  // Aktionen. FuehreAus geht von jedem Thread: true, wenn die Aktion hier gelang oder für den
  // UI-Thread angenommen wurde. FuehreAusHier nur auf dem UI-Thread.
  bool FuehreAus(std::int32_t id, BarriereAktion aktion, std::optional<std::string_view> text = std::nullopt,
                 double zahl1 = 0, double zahl2 = 0);
  bool FuehreAusHier(std::int32_t id, BarriereAktion aktion,
                     std::optional<std::string_view> text = std::nullopt, double zahl1 = 0, double zahl2 = 0);
  static bool Passt(BarriereMuster muster, BarriereAktion aktion) noexcept;
  // Der Anbieter der Art als Schnittstelle I, sonst UngueltigeOperationFehler.
  template <class I>
  static std::shared_ptr<I> Muster(AutomationPeer& peer, PatternInterface art) {
    if (auto m = std::dynamic_pointer_cast<I>(peer.GetPattern(art)))
      return m;
    throw base::UngueltigeOperationFehler(std::string(Ablehnung::NichtMehrAngeboten));
  }

  // Vergleich und Ereignisse; NachAufbau läuft nach jedem Abgleich.
  void Vergleiche(const BarriereStand& alt, const BarriereStand& neu);
  void NachAufbau(const StandRef& alt, const StandRef& neu);
  const EreignisListe& LetzteEreignisse() const noexcept { return ereignisListe_; }

  // Hilfen.
  // Kürzt auf höchstens max UTF-16-Einheiten: max − 1 und „…“, nie mitten im Ersatzpaar.
  static std::string Begrenze(std::string_view text, std::int32_t max);
  static double Endlich(double x) noexcept;
  static double Prozent(double x) noexcept;
  static graphics::Rect ImFenster(const Visual& element, const graphics::Rect& r);
  static graphics::Rect ImFenster(const graphics::Matrix& zuWurzel, const graphics::Rect& r);
  // Der nächste Vorfahr des Elements (es selbst zuerst), der ein Knoten des Stands ist, sonst die Wurzel.
  static std::int32_t KnotenVon(const BarriereStand& stand, const UIElement* element);

  // Trägt die Funktionen des Baums bei den Hosts ein (Erzeugen, Abgleich, Ereignisse).
  static void RegistriereBeimHost();

 private:
  struct Meldung {
    Schwach<UIElement> Element;
    const UIElement* Roh;
    std::string Text;
    AutomationLiveSetting Dringlichkeit;
  };

  void PruefeThread() const;
  StandRef Baue();
  void Sammle(Visual& element, std::int32_t eltern, std::int32_t tiefe);
  void SammleKinder(Visual& element, std::int32_t eltern, std::int32_t tiefe);
  // elementpeer: der Peer ist der Elementpeer des Kerns; seine Antworten liest der Bau aus dem Element.
  void Knoten(AutomationPeer& peer, UIElement& element, bool elementpeer, AutomationRolle rolle,
              std::int32_t eltern, std::size_t kinderAb, const std::string* name);
  // Der Peer des Elements, beim ersten Mal erzeugt; das Element hält ihn. nullptr, wenn das
  // Erzeugen scheiterte.
  AutomationPeer* Peer(UIElement& element);
  // Der Entwurf des nächsten Knotens mit den Vorgaben; TrageEin legt ihn in den Bau.
  BarriereKnoten& NeuerKnoten();
  void TrageEin(const Ref<AutomationPeer>& peer, std::int32_t id);
  void Lege(std::size_t stelle);
  bool IstElementpeer(const AutomationPeer& peer, const UIElement& element);
  std::size_t FindeAlt(std::int32_t id);
  // Die Ereignisse aus dem Vergleich im Bau, wenn er genau diese beiden Stände verglich.
  bool VergleicheAusDemBau(const StandRef& alt, const StandRef& neu);
  void OrdneNachLage(std::size_t ab);
  bool UiThread() const noexcept;
  // Der Peer des Knotens im geltenden Stand; nur auf dem UI-Thread.
  Ref<AutomationPeer> PeerVon(const BarriereStand& stand, const BarriereKnoten& knoten) const;
  const BarriereKnoten* Neu(std::int32_t id) const noexcept;
  void NimmAusBau(std::int32_t id);
  std::int32_t Anker(UIElement* besitzer) const;
  // Der Weg des Baus von der Wurzel bis zum gerade gesammelten Element mit der Abbildung jedes
  // Glieds in seinen Elter: LokalZuWurzel des Elements, ohne die Vorfahren je Knoten neu zu fragen.
  class Wegstueck;
  graphics::Matrix ZuWurzel(const Visual& element) const;

  // Die Wache: Ersatzwert und eine Meldung je Lauf scheiternder Bauten.
  template <class T, class F>
  T Sicher(const AutomationPeer& peer, F&& lies, T ersatz);
  // Wie Sicher, der Ersatz aber erst gelesen, wenn der Peer scheitert: sonst kopierte jeder Knoten
  // Namen und Hilfetext seiner Daten umsonst.
  template <class F, class S>
  auto SicherSonst(const AutomationPeer& peer, F&& lies, S&& sonst) -> decltype(lies());
  void Gescheitert(std::uint32_t peer);
  bool AusnahmeDerAktion(UIElement* besitzer);

  std::shared_ptr<Fensterwurzel> wurzel_;
  std::atomic<std::int32_t> aktiv_{0};
  std::atomic<std::thread::id> uiThread_{};
  barriere_detail::Verweis<Dispatcher> dispatcher_;
  barriere_detail::Verweis<const BarriereStand> stand_;

  // Die Peers in der Reihenfolge der Knoten: des geltenden Stands und des Baus. Der Bau schreibt
  // in die Tafel des vorletzten Stands; wo dort schon derselbe Peer steht, bleibt sein Zähler.
  std::vector<Ref<AutomationPeer>> peers_;
  std::vector<Ref<AutomationPeer>> peersNeu_;
  std::unordered_set<std::uint32_t> fehlerVorher_, fehlerJetzt_;
  std::unordered_set<const UIElement*> elementFehlerVorher_, elementFehlerJetzt_;

  // Bau.
  // Die ersten belegt_ Knoten sind gebaut, dahinter liegen zurückgelegte Plätze.
  std::vector<BarriereKnoten> knoten_;
  std::size_t belegt_ = 0;
  // Der Knoten im Bau, bis TrageEin ihn an seinen Platz legt.
  BarriereKnoten entwurf_;

  // Der Vergleich eines Baus mit dem Stand davor, je Knoten in der Reihenfolge des Baus: was sich
  // gegen den Knoten derselben Nummer unterscheidet, ob es ihn gab und ob seine Kinder anders sind.
  // Gilt nicht, wenn der Bau Knoten nachträglich änderte, ersetzte oder herausnahm.
  struct Bauvergleich {
    static constexpr std::uint8_t kGefunden = 1;
    static constexpr std::uint8_t kKinderAnders = 2;
    std::vector<std::int32_t> Ids;
    std::vector<BarriereEigenschaft> Unterschiede;
    std::vector<std::uint8_t> Art;
    // Je Knoten des Stands davor, ob der Bau seine Nummer wieder eintrug.
    std::vector<std::uint8_t> AltGefunden;
    // Die Generationen des gebauten und des verglichenen Stands.
    std::int64_t Stand = -1;
    std::int64_t Gegen = -1;
    std::weak_ptr<const BarriereStand> Neu;
    std::weak_ptr<const BarriereStand> Alt;
    bool Gilt = false;
  };
  Bauvergleich vergleich_, vergleichJetzt_;
  const BarriereStand* altImBau_ = nullptr;
  std::size_t altStelle_ = 0;
  bool idsVorher_ = false;
  bool ueberPlatz_ = false;
  bool vergleichGilt_ = false;
  // Die Elementpeers, deren Besitzer ein Bau lebend fand, in der Folge seines Gangs.
  struct Geprueft {
    std::int32_t Id;
    std::weak_ptr<UIElement> Besitzer;
  };
  static constexpr std::size_t kSuchweite = 8;
  std::vector<Geprueft> geprueft_, geprueftJetzt_;
  std::size_t gepruefStelle_ = 0;
  BarriereVerzeichnis index_;
  std::shared_ptr<barriere_detail::Ablage> ablage_ = std::make_shared<barriere_detail::Ablage>();
  std::vector<std::int32_t> kinder_;
  // Die Antworten von GetPattern für den Knoten im Bau; ein Feld des Baums, damit nicht jeder Knoten
  // fünfzehn leere Verweise anlegt.
  std::shared_ptr<IAutomationMuster> antwort_[15];
  std::vector<const Visual*> weg_;
  std::vector<graphics::Matrix> wegAbbildung_;
  // Die Schreibrichtung jedes Glieds (DarstellungRechtsNachLinks).
  std::vector<std::uint8_t> wegRnl_;
  std::unordered_map<std::int32_t, std::vector<std::int32_t>> adoptiert_;
  std::int32_t anzahl_ = 0;
  std::int32_t entfernt_ = 0;
  bool gekuerztJetzt_ = false;

  bool neuBauen_ = false;
  bool angefragt_ = false;
  bool kuerzungGemeldet_ = false;
  // Von mehreren Threads getauscht: der Überlauf der Aktionen wird je Baum einmal gemeldet.
  std::atomic<bool> ueberlaufGemeldet_{false};
  std::int64_t generation_ = 0;

  EreignisListe ereignisListe_;
  std::deque<Meldung> meldungen_;
  std::size_t ausstehend_ = 0;
  std::atomic<std::int32_t> wartend_{0};

  base::Ereignis<> angefordert_;
  base::Ereignis<const StandRef&, const EreignisListe&> ereignisse_;
};

}  // namespace velmor::ui
