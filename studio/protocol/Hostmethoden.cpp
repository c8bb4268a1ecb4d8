/*
 * Holds the method table as one constant array and finds a row in it by name. Two small constexpr
 * helpers fill the rows, one for requests and one for notifications, so that a row's kind and its
 * answer columns agree. Records appear here as plain text, which the compiler cannot compare with
 * the typed constants in the header; a change to a method has to be made in both places.
 */
#include "studio/protocol/Hostmethoden.h"

namespace velmor::studio::protocol {

namespace {

// Takes the direction first, unlike HostMethode, so that the rows below line up by direction.
constexpr HostMethode Anfrage(Richtung richtung, std::string_view name, std::string_view parameter,
                              std::string_view antwort, bool abbrechbar) {
  return HostMethode{name, richtung, MethodenArt::Anfrage, parameter, antwort, abbrechbar};
}

// A notification has no answer, so the answer name stays empty and it cannot be cancelled.
constexpr HostMethode Meldung(Richtung richtung, std::string_view name, std::string_view parameter) {
  return HostMethode{name, richtung, MethodenArt::Meldung, parameter, {}, false};
}

constexpr auto kHin = Richtung::IdeZuHost;
constexpr auto kHer = Richtung::HostZuIde;

}  // namespace

// The array size is fixed by kHostMethodenAnzahl: one row too many does not compile, but a
// forgotten row leaves an empty one at the end, which a search for an empty name would then find.
const std::array<HostMethode, kHostMethodenAnzahl> kHostMethoden = {
    Anfrage(kHin, "host/laden", "LadenParameter", "Ergebnis", false),
    Anfrage(kHin, "host/aktivieren", "AktivierenParameter", "Ergebnis", false),
    Anfrage(kHin, "befehl/ausfuehren", "BefehlParameter", "Ergebnis", false),
    Anfrage(kHin, "aufgaben/liste", "ListeParameter", "AufgabenErgebnis", true),
    Anfrage(kHin, "startprofile/liste", "ListeParameter", "StartprofilErgebnis", true),
    Anfrage(kHin, "debug/adapter", "DebugAdapterParameter", "DebugAdapterErgebnis", true),
    Anfrage(kHin, "baum/kinder", "KinderParameter", "KinderErgebnis", true),
    Anfrage(kHin, "ansicht/inhalt", "InhaltParameter", "InhaltErgebnis", true),
    Meldung(kHin, "ansicht/eingabe", "DatenParameter"),
    Meldung(kHin, "ansicht/ereignis", "EreignisParameter"),
    Meldung(kHin, "ansicht/geschlossen", "InstanzParameter"),
    Meldung(kHin, "arbeitsbereich/geaendert", "ArbeitsbereichParameter"),
    Meldung(kHin, "sprache/zustand", "SprachZustandParameter"),
    Meldung(kHin, "sprache/gemeldet", "SprachMeldungParameter"),
    Anfrage(kHer, "sprache/starten", "SprachStartParameter", "TextErgebnis", false),
    Anfrage(kHer, "sprache/fragen", "SprachFrageParameter", "JsonErgebnis", false),
    Anfrage(kHer, "einstellung/lesen", "EinstellungParameter", "TextErgebnis", false),
    Anfrage(kHer, "meldung/zeigen", "MeldungParameter", "TextErgebnis", false),
    Anfrage(kHer, "ordner/waehlen", "FrageParameter", "TextErgebnis", false),
    Anfrage(kHer, "eingabe/frage", "FrageParameter", "TextErgebnis", false),
    Anfrage(kHer, "ansicht/oeffnen", "OeffnenParameter", "TextErgebnis", false),
    Anfrage(kHer, "ide/befehl", "BefehlParameter", "Ergebnis", false),
    Meldung(kHer, "sprache/melden", "SprachMeldungParameter"),
    Meldung(kHer, "ausgabe/schreiben", "AusgabeParameter"),
    Meldung(kHer, "baum/geaendert", "BaumGeaendertParameter"),
    Meldung(kHer, "status/setzen", "StatusParameter"),
    Meldung(kHer, "aufgaben/geaendert", "AktivierenParameter"),
    Meldung(kHer, "ansicht/daten", "DatenParameter"),
    Meldung(kHer, "kontext/setzen", "KontextParameter"),
};

// Compares names exactly, including case. The pointer refers to a row of the constant table, so it
// stays valid and nobody has to free it.
const HostMethode* FindeHostMethode(std::string_view name) noexcept {
  for (const HostMethode& methode : kHostMethoden)
    if (methode.Name == name)
      return &methode;
  return nullptr;
}

}  // namespace velmor::studio::protocol
