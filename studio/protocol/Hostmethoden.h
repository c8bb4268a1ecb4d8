#pragma once

// Die Methoden zwischen IDE und Erweiterungshost: Name, Richtung, Art und die Datensätze, die mit
// ihnen reisen. Jede Methode steht zweimal da: als getypte Konstante, aus der die Verbindung die
// Verträge von Parameter und Antwort nimmt, und als Zeile der Tafel kHostMethoden, die alle 29
// aufzählt (für Anmeldung, Prüfung und Fehlermeldungen ohne Typen).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/Aufgaben.h"
#include "studio/protocol/Debuggen.h"
#include "studio/protocol/HostDatensaetze.h"
#include "studio/protocol/Sprachrelais.h"

namespace velmor::studio::protocol {

enum class Richtung : std::int32_t { IdeZuHost = 0, HostZuIde = 1 };
enum class MethodenArt : std::int32_t { Anfrage = 0, Meldung = 1 };

// Eine Anfrage mit ihrem Parameter- und Antwortdatensatz. Abbrechbar: die IDE gibt ein
// Abbruchzeichen mit, das "$/cancelRequest" auslöst.
template <class P, class E>
struct HostAnfrage {
  using Parameter = P;
  using Antwort = E;
  std::string_view Name;
  protocol::Richtung Richtung;
  bool Abbrechbar;
};

template <class P>
struct HostMeldung {
  using Parameter = P;
  std::string_view Name;
  protocol::Richtung Richtung;
};

// Eine Zeile der Methodentafel; Antwort ist leer für Meldungen.
struct HostMethode {
  std::string_view Name;
  protocol::Richtung Richtung;
  MethodenArt Art;
  std::string_view Parameter;
  std::string_view Antwort;
  bool Abbrechbar;
};

namespace methoden {

// IDE → Host, Anfragen.
inline constexpr HostAnfrage<LadenParameter, Ergebnis> kHostLaden{"host/laden", Richtung::IdeZuHost, false};
inline constexpr HostAnfrage<AktivierenParameter, Ergebnis> kHostAktivieren{"host/aktivieren",
                                                                            Richtung::IdeZuHost, false};
inline constexpr HostAnfrage<BefehlParameter, Ergebnis> kBefehlAusfuehren{"befehl/ausfuehren",
                                                                          Richtung::IdeZuHost, false};
inline constexpr HostAnfrage<ListeParameter, AufgabenErgebnis> kAufgabenListe{"aufgaben/liste",
                                                                              Richtung::IdeZuHost, true};
inline constexpr HostAnfrage<ListeParameter, StartprofilErgebnis> kStartprofileListe{
    "startprofile/liste", Richtung::IdeZuHost, true};
inline constexpr HostAnfrage<DebugAdapterParameter, DebugAdapterErgebnis> kDebugAdapter{
    "debug/adapter", Richtung::IdeZuHost, true};
inline constexpr HostAnfrage<KinderParameter, KinderErgebnis> kBaumKinder{"baum/kinder", Richtung::IdeZuHost,
                                                                          true};
inline constexpr HostAnfrage<InhaltParameter, InhaltErgebnis> kAnsichtInhalt{"ansicht/inhalt",
                                                                             Richtung::IdeZuHost, true};

// IDE → Host, Meldungen.
inline constexpr HostMeldung<DatenParameter> kAnsichtEingabe{"ansicht/eingabe", Richtung::IdeZuHost};
inline constexpr HostMeldung<EreignisParameter> kAnsichtEreignis{"ansicht/ereignis", Richtung::IdeZuHost};
inline constexpr HostMeldung<InstanzParameter> kAnsichtGeschlossen{"ansicht/geschlossen",
                                                                   Richtung::IdeZuHost};
inline constexpr HostMeldung<ArbeitsbereichParameter> kArbeitsbereichGeaendert{"arbeitsbereich/geaendert",
                                                                               Richtung::IdeZuHost};
inline constexpr HostMeldung<SprachZustandParameter> kSpracheZustand{"sprache/zustand", Richtung::IdeZuHost};
inline constexpr HostMeldung<SprachMeldungParameter> kSpracheGemeldet{"sprache/gemeldet",
                                                                      Richtung::IdeZuHost};

// Host → IDE, Anfragen.
inline constexpr HostAnfrage<SprachStartParameter, TextErgebnis> kSpracheStarten{"sprache/starten",
                                                                                 Richtung::HostZuIde, false};
inline constexpr HostAnfrage<SprachFrageParameter, JsonErgebnis> kSpracheFragen{"sprache/fragen",
                                                                                Richtung::HostZuIde, false};
inline constexpr HostAnfrage<EinstellungParameter, TextErgebnis> kEinstellungLesen{
    "einstellung/lesen", Richtung::HostZuIde, false};
inline constexpr HostAnfrage<MeldungParameter, TextErgebnis> kMeldungZeigen{"meldung/zeigen",
                                                                            Richtung::HostZuIde, false};
inline constexpr HostAnfrage<FrageParameter, TextErgebnis> kOrdnerWaehlen{"ordner/waehlen",
                                                                          Richtung::HostZuIde, false};
inline constexpr HostAnfrage<FrageParameter, TextErgebnis> kEingabeFrage{"eingabe/frage", Richtung::HostZuIde,
                                                                         false};
inline constexpr HostAnfrage<OeffnenParameter, TextErgebnis> kAnsichtOeffnen{"ansicht/oeffnen",
                                                                             Richtung::HostZuIde, false};
inline constexpr HostAnfrage<BefehlParameter, Ergebnis> kIdeBefehl{"ide/befehl", Richtung::HostZuIde, false};

// Host → IDE, Meldungen.
inline constexpr HostMeldung<SprachMeldungParameter> kSpracheMelden{"sprache/melden", Richtung::HostZuIde};
inline constexpr HostMeldung<AusgabeParameter> kAusgabeSchreiben{"ausgabe/schreiben", Richtung::HostZuIde};
inline constexpr HostMeldung<BaumGeaendertParameter> kBaumGeaendert{"baum/geaendert", Richtung::HostZuIde};
inline constexpr HostMeldung<StatusParameter> kStatusSetzen{"status/setzen", Richtung::HostZuIde};
inline constexpr HostMeldung<AktivierenParameter> kAufgabenGeaendert{"aufgaben/geaendert",
                                                                     Richtung::HostZuIde};
inline constexpr HostMeldung<DatenParameter> kAnsichtDaten{"ansicht/daten", Richtung::HostZuIde};
inline constexpr HostMeldung<KontextParameter> kKontextSetzen{"kontext/setzen", Richtung::HostZuIde};

}  // namespace methoden

inline constexpr std::size_t kHostMethodenAnzahl = 29;

// Alle Methoden in der Folge oben: IDE → Host Anfragen und Meldungen, dann Host → IDE.
extern const std::array<HostMethode, kHostMethodenAnzahl> kHostMethoden;

// Die Zeile einer Methode, oder nullptr, wenn der Name in keiner Zeile steht.
const HostMethode* FindeHostMethode(std::string_view name) noexcept;

}  // namespace velmor::studio::protocol
