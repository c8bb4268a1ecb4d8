#pragma once

// Der Erweiterungs-Host von Velmor.Studio: er lädt die Erweiterungen, die die IDE nennt, und tut
// für jede aktivierte, was ihre Beschreibung („host.json“, siehe Beschreibung.h) sagt. Code von
// Erweiterungen läuft hier nicht; eine Erweiterung ist Daten.
//
// Er spricht das Erweiterungsprotokoll über eine RpcGegenstelle: "host/laden", "host/aktivieren",
// "befehl/ausfuehren", "aufgaben/liste", "startprofile/liste", "debug/adapter", "baum/kinder" und
// "ansicht/inhalt" beantwortet er, "arbeitsbereich/geaendert", "sprache/zustand" und die Meldungen
// der Ansichten nimmt er an; jede andere Anfrage beantwortet die Gegenstelle mit -32601. An die IDE
// schickt er "sprache/starten" für die Sprachserver einer aktivierten Erweiterung,
// "aufgaben/geaendert", wenn sich ihre Listen ändern können, und jede eigene Störung als deutsche
// Zeile im Kanal „Erweiterungen“ ("ausgabe/schreiben"), nie als stilles Ende.
//
// Threads: Anfragen laufen auf dem Pool, Meldungen auf dem Lesethread; eine Sperre schützt den
// Zustand und wird beim Senden nie gehalten. Nur als std::shared_ptr (make_shared).

#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "protocols/RpcGegenstelle.h"
#include "studio/host/Beschreibung.h"
#include "studio/protocol/Aufgaben.h"
#include "studio/protocol/Debuggen.h"
#include "studio/protocol/HostDatensaetze.h"

namespace velmor::studio::host {

class ErweiterungsHost : public std::enable_shared_from_this<ErweiterungsHost> {
 public:
  static constexpr std::string_view kKanal = "Erweiterungen";

  explicit ErweiterungsHost(std::shared_ptr<protocols::RpcGegenstelle> gegenstelle);

  // Trägt alle Behandler an der Gegenstelle ein (vor ihrem Start).
  void MeldeAn();

  // Die Arbeit hinter den Methoden; jede schreibt ihre Funde selbst in den Kanal.
  protocol::Ergebnis Lade(const protocol::LadenParameter& parameter);
  protocol::Ergebnis Aktiviere(const std::string& id);
  protocol::AufgabenErgebnis Aufgaben(const protocols::Textwert& erweiterung);
  protocol::StartprofilErgebnis Startprofile(const protocols::Textwert& erweiterung);
  protocol::DebugAdapterErgebnis DebugAdapter(const protocol::DebugAdapterParameter& parameter);
  void ArbeitsordnerGeaendert(protocols::Textwert ordner);

 private:
  struct Geladen {
    std::string Id;
    std::string Ordner;
    std::optional<host::Beschreibung> Beschreibung;
    bool Unbrauchbar = false;  // die Beschreibung gilt nicht; die Erweiterung tut nichts
  };

  // Was eine Anfrage unter der Sperre abholt.
  struct Stand {
    std::vector<host::Beschreibung> Aktive;
    std::optional<std::string> Arbeitsordner;
  };
  Stand Hole(const protocols::Textwert& erweiterung) const;

  void Schreibe(const std::string& zeile);
  // Schreibt die Zeile nur beim ersten Mal je schluessel (fehlende Programme fragt die IDE oft).
  void SchreibeEinmal(const std::string& schluessel, const std::string& zeile);
  void SetzeStatus(const std::string& id, const std::string& text);
  // Die Zeile für ein fehlendes oder verbotenes Programm.
  static std::string ProgrammFehlt(const host::Beschreibung& b, const Programmangabe& angabe,
                                   bool imArbeitsbereich, std::string_view wofuer);
  void StarteSprachserver(const host::Beschreibung& b, std::optional<std::string> arbeitsordner);
  void MeldeListenGeaendert(const std::vector<std::string>& ids);

  std::weak_ptr<protocols::RpcGegenstelle> gegenstelle_;
  mutable std::mutex sperre_;
  std::vector<Geladen> geladen_;
  std::set<std::string, std::less<>> aktiv_;
  std::optional<std::string> arbeitsordner_;
  std::set<std::string, std::less<>> gemeldet_;
};

}  // namespace velmor::studio::host
