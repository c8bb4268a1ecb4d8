#pragma once

// Was die IDE einem Sprachserver bei "initialize" als ihre Fähigkeiten nennt: ein festes
// Dokument, einmal gebaut und für die Lebenszeit des Prozesses von allen Sprachclients geteilt.
// Es geht unverändert als "capabilities" in jede InitialisierungsParameter.
//
// Die Einträge sagen dem Server zu, was der Rest der IDE tatsächlich verarbeitet: Positionen in
// UTF-16, keine Snippets, Dokumentation als Klartext oder Markdown, Ortsverweise, Arbeitsbereichs-
// änderungen mit Dokumentversionen, semantische Tokens nur ganz und relativ.

#include "protocols/Datensatz.h"

namespace velmor::protocols {

class KundenFaehigkeiten {
 public:
  KundenFaehigkeiten() = delete;

  // Immer derselbe rohe Wert (gleich nach Identität), ein Objekt; von allen Threads lesbar.
  static const RohJson& Dokument();
};

}  // namespace velmor::protocols
