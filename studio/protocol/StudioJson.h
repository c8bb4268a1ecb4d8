/*
 * Binds the record types of the extension protocol to one JSON context and gives callers a named
 * accessor for nearly every type in it. StudioJsonTypen is the closed type list; StudioJson
 * inherits from it, and each accessor forwards to Fuer with exactly one listed type, holding no
 * state of its own. A new record therefore needs its header included here, an entry in the list
 * and, for access by name, an accessor. bool, std::int32_t and std::optional<std::int32_t> are
 * listed without an accessor.
 */
#pragma once

// Der JSON-Kontext des Erweiterungsprotokolls. Er kennt genau diese Typen; nach einem anderen zu
// fragen fällt schon beim Übersetzen auf. Neben den Regeln aller Kontexte hat er nur eine eigene:
// MeldungsArt reist als Name.

#include <cstdint>
#include <optional>

#include "protocols/JsonVertrag.h"
#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/Aufgaben.h"
#include "studio/protocol/Debuggen.h"
#include "studio/protocol/HostDatensaetze.h"
#include "studio/protocol/MeldungsArt.h"
#include "studio/protocol/Namensraum.h"
#include "studio/protocol/Sprachrelais.h"

namespace velmor::studio::protocol {

using protocols::Abbildung;
using protocols::Feld;
using protocols::RohJson;
using protocols::Textwert;
using protocols::Verweis;

using StudioJsonTypen = protocols::JsonKontext<
    bool, std::int32_t, std::optional<std::int32_t>, Textwert, RohJson, std::optional<RohJson>, Abbildung,
    Feld<Textwert>, MeldungsArt,
    // Lebenszyklus, Befehle, Einstellungen und die allgemeinen Antworten
    protocol::ZuLaden, Feld<Verweis<protocol::ZuLaden>>, protocol::LadenParameter,
    protocol::AktivierenParameter, protocol::BefehlParameter, protocol::InstanzParameter,
    protocol::ArbeitsbereichParameter, protocol::EinstellungParameter, protocol::Ergebnis,
    protocol::TextErgebnis, protocol::JsonErgebnis, protocol::SchalterDatei,
    // Sprachserver über den Host
    protocol::SprachStartParameter, protocol::SprachFrageParameter, protocol::SprachMeldungParameter,
    protocol::SprachZustandParameter,
    // Bäume, Ansichten und Bitten an die Oberfläche
    protocol::BaumKnoten, Feld<Verweis<protocol::BaumKnoten>>, protocol::KinderParameter,
    protocol::KinderErgebnis, protocol::BaumGeaendertParameter, protocol::InhaltParameter,
    protocol::InhaltErgebnis, protocol::DatenParameter, protocol::EreignisParameter,
    protocol::OeffnenParameter, protocol::KontextParameter, protocol::MeldungParameter,
    protocol::FrageParameter, protocol::StatusParameter, protocol::AusgabeParameter,
    // Aufgaben, Fehlermuster und Startprofile
    protocol::Fehlermuster, Feld<Verweis<protocol::Fehlermuster>>, protocol::Aufgabe, protocol::Startprofil,
    protocol::AufgabenEintrag, Feld<Verweis<protocol::AufgabenEintrag>>, protocol::StartprofilEintrag,
    Feld<Verweis<protocol::StartprofilEintrag>>, protocol::ListeParameter, protocol::AufgabenErgebnis,
    protocol::StartprofilErgebnis,
    // Debug-Adapter
    protocol::DebugKonfiguration, protocol::DebugAdapterStart, protocol::DebugAdapterParameter,
    protocol::DebugAdapterErgebnis>;

// Many accessors share their name with the record they serve, and inside the class that name means
// the function, even in bodies written above it. The protocol:: prefix reaches past the member to
// the type; without it, Fuer<Ergebnis>() would name a function and not compile. Since the class is
// no template, each body is checked when this header is compiled, so removing a type from the list
// breaks its accessor even if nobody calls it.
class StudioJson : public StudioJsonTypen {
 public:
  // MeldungsArt::Warnung is written as "Warnung", not as 1, so renaming an enumerator changes the
  // wire format while renumbering does not.
  static const auto& MeldungsArt() { return Fuer<protocol::MeldungsArt>(); }
  static const auto& Texte() { return Fuer<Feld<Textwert>>(); }
  static const auto& TextAbbildung() { return Fuer<Abbildung>(); }
  // Textwert can be absent, as the std::nullopt default of SprachZustandParameter::Grund shows, so
  // no separate optional entry is listed for text. An accessor named Textwert would hide the type
  // that Texte() uses unqualified.
  static const auto& Text() { return Fuer<Textwert>(); }
  static const auto& RohWert() { return Fuer<RohJson>(); }
  // A different type from RohWert(): here the value itself may be missing, while a RohJson that is
  // present can still report HatWert() as false. SprachGrenzen::ServerParameter tests both cases
  // for this reason.
  static const auto& OptionalerRohWert() { return Fuer<std::optional<RohJson>>(); }

  static const auto& ZuLaden() { return Fuer<protocol::ZuLaden>(); }
  // List elements are wrapped in Verweis. Feld<protocol::ZuLaden> would be another type, which the
  // list does not contain; the same holds for the other record lists below.
  static const auto& ZuLadenListe() { return Fuer<Feld<Verweis<protocol::ZuLaden>>>(); }
  static const auto& LadenParameter() { return Fuer<protocol::LadenParameter>(); }
  static const auto& AktivierenParameter() { return Fuer<protocol::AktivierenParameter>(); }
  static const auto& BefehlParameter() { return Fuer<protocol::BefehlParameter>(); }
  static const auto& InstanzParameter() { return Fuer<protocol::InstanzParameter>(); }
  static const auto& ArbeitsbereichParameter() { return Fuer<protocol::ArbeitsbereichParameter>(); }
  static const auto& EinstellungParameter() { return Fuer<protocol::EinstellungParameter>(); }
  static const auto& Ergebnis() { return Fuer<protocol::Ergebnis>(); }
  // Refusals of "sprache/starten", such as SprachGrenzen::kZuViele, travel as the text of this
  // record.
  static const auto& TextErgebnis() { return Fuer<protocol::TextErgebnis>(); }
  static const auto& JsonErgebnis() { return Fuer<protocol::JsonErgebnis>(); }
  static const auto& SchalterDatei() { return Fuer<protocol::SchalterDatei>(); }

  static const auto& SprachStartParameter() { return Fuer<protocol::SprachStartParameter>(); }
  static const auto& SprachFrageParameter() { return Fuer<protocol::SprachFrageParameter>(); }
  // Has the same fields as SprachFrageParameter but is its own type and needs its own entry. It
  // serves both directions, so a changed field affects "sprache/melden" and "sprache/gemeldet"
  // alike.
  static const auto& SprachMeldungParameter() { return Fuer<protocol::SprachMeldungParameter>(); }
  // Zustand is plain text here, unlike MeldungsArt, so its type does not limit it to the states
  // named in SprachGrenzen.
  static const auto& SprachZustandParameter() { return Fuer<protocol::SprachZustandParameter>(); }

  static const auto& BaumKnoten() { return Fuer<protocol::BaumKnoten>(); }
  static const auto& BaumKnotenListe() { return Fuer<Feld<Verweis<protocol::BaumKnoten>>>(); }
  static const auto& KinderParameter() { return Fuer<protocol::KinderParameter>(); }
  static const auto& KinderErgebnis() { return Fuer<protocol::KinderErgebnis>(); }
  static const auto& BaumGeaendertParameter() { return Fuer<protocol::BaumGeaendertParameter>(); }
  static const auto& InhaltParameter() { return Fuer<protocol::InhaltParameter>(); }
  static const auto& InhaltErgebnis() { return Fuer<protocol::InhaltErgebnis>(); }
  static const auto& DatenParameter() { return Fuer<protocol::DatenParameter>(); }
  static const auto& EreignisParameter() { return Fuer<protocol::EreignisParameter>(); }
  static const auto& OeffnenParameter() { return Fuer<protocol::OeffnenParameter>(); }
  static const auto& KontextParameter() { return Fuer<protocol::KontextParameter>(); }
  static const auto& MeldungParameter() { return Fuer<protocol::MeldungParameter>(); }
  static const auto& FrageParameter() { return Fuer<protocol::FrageParameter>(); }
  static const auto& StatusParameter() { return Fuer<protocol::StatusParameter>(); }
  static const auto& AusgabeParameter() { return Fuer<protocol::AusgabeParameter>(); }

  static const auto& Fehlermuster() { return Fuer<protocol::Fehlermuster>(); }
  static const auto& FehlermusterListe() { return Fuer<Feld<Verweis<protocol::Fehlermuster>>>(); }
  static const auto& Aufgabe() { return Fuer<protocol::Aufgabe>(); }
  static const auto& Startprofil() { return Fuer<protocol::Startprofil>(); }
  static const auto& AufgabenEintrag() { return Fuer<protocol::AufgabenEintrag>(); }
  static const auto& AufgabenEintragListe() { return Fuer<Feld<Verweis<protocol::AufgabenEintrag>>>(); }
  static const auto& StartprofilEintrag() { return Fuer<protocol::StartprofilEintrag>(); }
  // Passes the same element type as StartprofilEintrag(), wrapped in Verweis and Feld; the two are
  // separate entries in the list, and neither stands in for the other.
  static const auto& StartprofilEintragListe() { return Fuer<Feld<Verweis<protocol::StartprofilEintrag>>>(); }
  static const auto& ListeParameter() { return Fuer<protocol::ListeParameter>(); }
  static const auto& AufgabenErgebnis() { return Fuer<protocol::AufgabenErgebnis>(); }
  static const auto& StartprofilErgebnis() { return Fuer<protocol::StartprofilErgebnis>(); }
  static const auto& DebugKonfiguration() { return Fuer<protocol::DebugKonfiguration>(); }
  static const auto& DebugAdapterStart() { return Fuer<protocol::DebugAdapterStart>(); }
  static const auto& DebugAdapterParameter() { return Fuer<protocol::DebugAdapterParameter>(); }
  static const auto& DebugAdapterErgebnis() { return Fuer<protocol::DebugAdapterErgebnis>(); }
};

}  // namespace velmor::studio::protocol
