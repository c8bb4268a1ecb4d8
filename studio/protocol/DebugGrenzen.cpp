/*
 * Judges debug configurations and adapter starts by a fixed sequence of rules and returns the text
 * of the first one broken. The order carries meaning, since later rules dereference what earlier
 * ones have shown to be present. The check of a start hands an enclosed configuration to the
 * configuration check, which measures the arguments by walking the parsed JSON instead of
 * serialising it.
 */
#include "studio/protocol/DebugGrenzen.h"

#include "base/Utf.h"

namespace velmor::studio::protocol {

namespace {

std::size_t TextLaenge(std::string_view text) noexcept {
  std::size_t laenge = 2;
  for (unsigned char c : text) {
    if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t')
      laenge += 2;
    else if (c < 0x20)
      laenge += 6;
    else
      laenge += 1;
  }
  return laenge;
}

}  // namespace

bool DebugGrenzen::IstTyp(std::string_view typ) noexcept {
  if (typ.empty() || typ.size() > kMaxTyp || typ[0] < 'a' || typ[0] > 'z')
    return false;
  for (char c : typ)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '-'))
      return false;
  return true;
}

std::size_t DebugGrenzen::KompaktLaenge(const base::JsonWert& wert) noexcept {
  switch (wert.Art()) {
    case base::JsonArt::Null:
      return 4;
    case base::JsonArt::Wahrheitswert:
      return wert.Wahrheit() ? 4 : 5;
    case base::JsonArt::Zahl:
      return wert.Zahltext().size();
    case base::JsonArt::Text:
      return TextLaenge(wert.Inhalt());
    case base::JsonArt::Feld: {
      // Brackets plus one comma fewer than there are elements; the test for zero keeps the
      // unsigned subtraction from wrapping. [1,22] gives 2 + 1 + 1 + 2 = 6.
      std::size_t laenge = 2 + (wert.Groesse() ? wert.Groesse() - 1 : 0);
      for (const auto& element : wert.Elemente())
        laenge += KompaktLaenge(element);
      return laenge;
    }
    case base::JsonArt::Objekt: {
      std::size_t laenge = 2 + (wert.Groesse() ? wert.Groesse() - 1 : 0);
      for (const auto& mitglied : wert.Mitglieder())
        laenge += TextLaenge(mitglied.name) + 1 + KompaktLaenge(mitglied.wert);
      return laenge;
    }
  }
  return 0;
}

std::optional<std::string> DebugGrenzen::Pruefe(const Verweis<DebugKonfiguration>& konfiguration) {
  if (!konfiguration)
    return "keine Konfiguration";
  if (!konfiguration->Typ || !IstTyp(*konfiguration->Typ))
    return "ungültige Debugger-Art";
  if (konfiguration->Anfrage != "launch" && konfiguration->Anfrage != "attach")
    return "„anfrage“ muss launch oder attach sein";
  const RohJson& argumente = konfiguration->Argumente;
  if (!argumente.HatWert() || !argumente.Wert().IstObjekt())
    return "die Argumente müssen ein JSON-Objekt sein";
  if (KompaktLaenge(argumente.Wert()) > kMaxArgumenteBytes)
    return "die Argumente sind grösser als " + std::to_string(kMaxArgumenteBytes) + " Bytes";
  return std::nullopt;
}

std::optional<std::string> DebugGrenzen::Pruefe(const Verweis<DebugAdapterStart>& start) {
  if (!start)
    return "kein Adapter";
  if (start->Port && (*start->Port < 1 || *start->Port > 65535))
    return "ungültiger Port";
  // An empty program counts as missing, which is fine as long as a port is given.
  if ((!start->Programm || start->Programm->empty()) && !start->Port)
    return "weder Programm noch Port";
  // Length is measured in UTF-16 units, so a character outside the BMP counts as two.
  if (start->Programm && (base::Utf16Laenge(*start->Programm) > kMaxProgramm ||
                          start->Programm->find('\0') != std::string::npos))
    return "ungültiges Programm";
  // The list itself must be present, though it may be empty; a missing environment is accepted
  // further down.
  if (!start->Argumente || start->Argumente.size() > kMaxArgumente)
    return "ungültige Argumente";
  for (const Textwert& argument : start->Argumente)
    if (!argument || argument->find('\0') != std::string::npos)
      return "ungültige Argumente";
  if (start->Umgebung && start->Umgebung.size() > kMaxUmgebung)
    return "zu viele Umgebungsvariablen";
  if (start->Konfiguration)
    return Pruefe(start->Konfiguration);
  return std::nullopt;
}

}  // namespace velmor::studio::protocol
