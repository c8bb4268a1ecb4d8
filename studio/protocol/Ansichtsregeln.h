#pragma once

// Was aus den Bitten des Hosts an Ansichten und Oberfläche folgt, soweit es allein an den Daten
// hängt: welche Kontextänderung ein "kontext/setzen" bewirkt, welcher Titel und welche Knöpfe
// gezeigt werden und wie neue Dokumentinstanzen heißen. Unbrauchbares wird übergangen, nicht
// gemeldet: es sind Meldungen einer Erweiterung, keine Fehler der IDE.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/protocol/AnsichtDatensaetze.h"
#include "studio/protocol/DatenWert.h"

namespace velmor::studio::protocol {

struct KontextAenderung {
  std::string Schluessel;
  std::optional<DatenWert> Wert;  // nichts: der Schlüssel wird entfernt

  friend bool operator==(const KontextAenderung&, const KontextAenderung&) = default;
};

struct Ansichtsregeln {
  // Nichts, wenn der Schlüssel außerhalb der Grenzen liegt oder der Wert ein Objekt, eine Liste oder
  // unlesbar ist; JSON null entfernt, Text, Wahrheitswert und Zahl setzen.
  static std::optional<KontextAenderung> Kontext(const KontextParameter& parameter);

  // Der Titel des Dokumentreiters: leer oder nur Leerraum gibt den Titel der Ansicht, sonst höchstens
  // die ersten OeffnenParameter::kTitelMax Zeichen.
  static std::string DokumentTitel(const OeffnenParameter& parameter, std::string_view ansichtTitel);

  // Die angebotenen Knöpfe: höchstens die ersten MeldungParameter::kKnoepfeMax; leer heißt ein
  // einziges "OK", auf das ohne Text geantwortet wird.
  static std::vector<std::string> Knoepfe(const MeldungParameter& parameter);

  // "Velmor.Studio – Warnung", "Velmor.Studio – Fehler", sonst "Velmor.Studio".
  static std::string MeldungsTitel(MeldungsArt art);

  // "dok-" und 32 kleine Hexadezimalziffern aus frischem Zufall.
  static std::string NeueInstanzId();
};

}  // namespace velmor::studio::protocol
