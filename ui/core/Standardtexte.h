#pragma once

// Die Texte der eingebauten Steuerelemente (Knöpfe der Meldungsfenster, Kalender, Suche, Farbwahl,
// Druckvorschau, Andocken, Suchen und Ersetzen, Assistent, Eigenschaftsraster, Fensterbefehle,
// Schriftwahl, Befehlspalette) in vier Sprachen, nach Textnummer. Die Tabellen stehen fest, solange
// der Prozess lebt; gelesen wird ohne Sperre.
//
// Die Sprache ist Deutsch und bleibt es: keine Operation stellt eine andere ein, daher wird
// SpracheGeaendert nie ausgelöst. Wer Texte zwischenspeichert (die Kalenderformate), abonniert es
// trotzdem, damit eine spätere Sprachwahl ihn erreicht.

#include <cstdint>
#include <string_view>

#include "base/Ereignis.h"

namespace velmor::ui {

enum class Standardtext : std::uint8_t {
  Ok,                     // 0
  Abbrechen,              // 1
  Ja,                     // 2
  Nein,                   // 3
  Wiederholen,            // 4
  Ignorieren,             // 5
  Beenden,                // 6
  Erneut,                 // 7
  Weiter,                 // 8
  Schliessen,             // 9
  Hilfe,                  // 10
  DetailsEin,             // 11
  DetailsAus,             // 12
  Teiler,                 // 13
  Information,            // 14
  Warnung,                // 15
  Fehler,                 // 16
  Frage,                  // 17
  Schild,                 // 18
  Kalender,               // 19
  Heute,                  // 20
  VorherigerMonat,        // 21
  NaechsterMonat,         // 22
  VorherigesJahr,         // 23
  NaechstesJahr,          // 24
  VorherigesJahrzehnt,    // 25
  NaechstesJahrzehnt,     // 26
  AnsichtWechseln,        // 27
  NichtVerfuegbar,        // 28
  Kalenderwoche,          // 29
  KalenderOeffnen,        // 30
  DatumWaehlen,           // 31
  ZeitWaehlen,            // 32
  Tag,                    // 33
  Monat,                  // 34
  Jahr,                   // 35
  Stunde,                 // 36
  Minute,                 // 37
  Sekunde,                // 38
  Tageszeit,              // 39
  Uebernehmen,            // 40
  DatumUnlesbar,          // 41
  DatumAusserhalb,        // 42
  DatumGesperrt,          // 43
  ZeitUnlesbar,           // 44
  EingabeZuLang,          // 45
  Suchen,                 // 46
  SucheLeeren,            // 47
  KeineTreffer,           // 48
  Vorschlaege,            // 49
  WeitereOptionen,        // 50
  Entfernen,              // 51
  Kopieren,               // 52
  AllesAuswaehlen,        // 53
  Erhoehen,               // 54
  Verringern,             // 55
  Untergrenze,            // 56
  Obergrenze,             // 57
  Bewertung,              // 58
  SterneVon,              // 59
  KeineBewertung,         // 60
  Farbe,                  // 61
  FarbeWaehlen,           // 62
  Farbflaeche,            // 63
  Farbton,                // 64
  Saettigung,             // 65
  Helligkeit,             // 66
  Deckkraft,              // 67
  Rot,                    // 68
  Gruen,                  // 69
  Blau,                   // 70
  Hexwert,                // 71
  Farbpalette,            // 72
  Vorschau,               // 73
  EingabeUnvollstaendig,  // 74
  ZeichenNichtErlaubt,    // 75
  FarbeUnlesbar,          // 76
  Farbkanaele,            // 77
  Suchfeld,               // 78
  Drucken,                // 79
  SeiteVon,               // 80
  VorherigeSeite,         // 81
  NaechsteSeite,          // 82
  Vergroessern,           // 83
  Verkleinern,            // 84
  Querformat,             // 85
  Papierformat,           // 86
  Druckvorschau,          // 87
  Pipette,                // 88
  Hinweis,                // 89
  Erfolg,                 // 90
  InhaltSchliessen,       // 91
  InhaltAndocken,         // 92
  InhaltAusblenden,       // 93
  AlleReiter,             // 94
  Ersetzen,               // 95
  AlleErsetzen,           // 96
  GrossKleinBeachten,     // 97
  GanzesWort,             // 98
  RegulaererAusdruck,     // 99
  TrefferVon,             // 100
  GeheZuZeile,            // 101
  ZeileBis,               // 102
  NaechsterTreffer,       // 103
  VorigerTreffer,         // 104
  Diagramm,               // 105
  KanteNach,              // 106
  KanteVon,               // 107
  Zurueck,                // 108
  FertigStellen,          // 109
  SchrittVon,             // 110
  Schritte,               // 111
  Verschiedenes,          // 112
  NachKategorien,         // 113
  Alphabetisch,           // 114
  Eigenschaften,          // 115
  UngueltigerWert,        // 116
  Navigation,             // 117
  Aktualisieren,          // 118
  Ziehgriff,              // 119
  ReiheN,                 // 120
  Minimieren,             // 121
  Maximieren,             // 122
  Wiederherstellen,       // 123
  Schriftart,             // 124
  Schriftschnitt,         // 125
  Schriftgrad,            // 126
  Normal,                 // 127
  Kursiv,                 // 128
  Fett,                   // 129
  FettKursiv,             // 130
  Unterstrichen,          // 131
  Durchgestrichen,        // 132
  Befehlspalette,         // 133
  BefehlEingeben,         // 134
  NurInAuswahl,           // 135
  AktiveWerkzeugfenster,  // 136
  AktiveDokumente,        // 137
  Uebersichtskarte,       // 138
  Minimap,                // 139
  Navigator,              // 140
};

class Standardtexte {
 public:
  Standardtexte() = delete;

  // Die Sprachen in der Reihenfolge ihrer Tabellen.
  static constexpr std::string_view kSprachen[] = {"de", "en", "fr", "it"};
  static constexpr int kAnzahl = 141;

  // Der Text in der aktuellen Sprache; eine Nummer jenseits der Tabelle gibt den leeren Text.
  static std::string_view Text(Standardtext id) noexcept;
  // Der Code der aktuellen Sprache ("de").
  static std::string_view Sprache() noexcept;
  // Abonnenten ohne Argumente, nach einem Wechsel der Sprache gerufen.
  static base::Abonnierbar<>& SpracheGeaendert() noexcept;

  // Der Text einer Sprache nach ihrer Stelle in kSprachen; für Tests und Werkzeuge, die alle
  // Tabellen zeigen. Eine Stelle oder Nummer ausserhalb gibt den leeren Text.
  static std::string_view TextIn(int sprache, Standardtext id) noexcept;
};

}  // namespace velmor::ui
