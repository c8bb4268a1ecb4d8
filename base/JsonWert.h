#pragma once

// Ein JSON-Wert, wie er gelesen oder im Code gebaut wurde.
//
// JsonWert ist ein unveränderlicher Wert mit geteilten Kindern: Felder und Objekte halten ihre
// Elemente in einem gemeinsam besessenen, unveränderlichen Block, Texte und Zahlen liegen im Wert
// selbst. Eine Kopie kostet daher höchstens das Kopieren eines Texts oder das Zählen einer Referenz,
// auch für ein Teilstück eines großen Dokuments. Darum taugt ein Wert als „roher JSON-Wert“, den
// eine Nachricht trägt: wer ein Stück herausnimmt (etwa die Parameter einer Anfrage), besitzt seine
// Daten mit und bleibt gültig, wenn das übrige Dokument längst freigegeben ist. Wer Identität
// braucht (gleiches Dokument, gleiche Stelle), hält den Wert als std::shared_ptr<const JsonWert>
// und vergleicht die Zeiger; operator== vergleicht dagegen den Inhalt. Da sich ein Wert nie ändert,
// dürfen ihn beliebig viele Threads zugleich lesen und kopieren.
//
// Eine Zahl behält ihren genauen Quelltext ("2.50" bleibt 2.50, sehr große Ganzzahlen bleiben
// ungekürzt); die typisierten Zugriffe rechnen erst bei Bedarf. Ein Objekt behält die Reihenfolge
// seiner Mitglieder und auch doppelte Mitglieder; die Suche nach einem Namen liefert das letzte.
//
// Die Verschachtelung wird rekursiv abgebaut, verglichen und geschrieben; der Leser begrenzt sie,
// im Code gebaute Werte sollten in derselben Größenordnung bleiben.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace velmor::base {

enum class JsonArt : std::uint8_t { Null, Wahrheitswert, Zahl, Text, Feld, Objekt };

struct JsonMitglied;

class JsonWert {
 public:
  // Der JSON-Wert null.
  JsonWert() noexcept = default;

  static JsonWert Null() noexcept { return JsonWert(); }
  static JsonWert Wahrheitswert(bool wert) noexcept;
  static JsonWert Text(std::string text);

  // Ganzzahlen jeder Breite mit ihrem genauen Wert.
  template <std::integral T>
  requires(!std::same_as<T, bool>) static JsonWert Zahl(T wert) {
    if constexpr (std::is_signed_v<T>)
      return ZahlAusInt64(static_cast<std::int64_t>(wert));
    else
      return ZahlAusUint64(static_cast<std::uint64_t>(wert));
  }
  // In der kürzesten Form, die wieder denselben double ergibt; ganzzahlige Werte ohne Nachkommateil
  // (12.0 wird 12), -0.0 wird "-0". Unendlich und NaN: ArgumentFehler.
  static JsonWert Zahl(double wert);
  // Übernimmt den Text einer JSON-Zahl unverändert; was keine JSON-Zahl ist: ArgumentFehler.
  static JsonWert ZahlAusText(std::string_view text);

  static JsonWert Feld(std::vector<JsonWert> elemente);
  static JsonWert Objekt(std::vector<JsonMitglied> mitglieder);

  JsonArt Art() const noexcept { return art_; }
  bool IstNull() const noexcept { return art_ == JsonArt::Null; }
  bool IstWahrheitswert() const noexcept { return art_ == JsonArt::Wahrheitswert; }
  bool IstZahl() const noexcept { return art_ == JsonArt::Zahl; }
  bool IstText() const noexcept { return art_ == JsonArt::Text; }
  bool IstFeld() const noexcept { return art_ == JsonArt::Feld; }
  bool IstObjekt() const noexcept { return art_ == JsonArt::Objekt; }

  // Die Zugriffe verlangen die passende Art, sonst UngueltigeOperationFehler.
  bool Wahrheit() const;
  // Der Inhalt eines Texts, ohne Anführungszeichen und Fluchtfolgen.
  const std::string& Inhalt() const;
  // Der Quelltext einer Zahl.
  const std::string& Zahltext() const;
  std::span<const JsonWert> Elemente() const;
  std::span<const JsonMitglied> Mitglieder() const;

  // Zahlen: eine Ganzzahl ist ein Zahltext ohne Bruch und ohne Exponent ("12", nicht "12.0" oder
  // "1e2"). Die Ganzzahl-Zugriffe liefern nichts für andere Zahlen, für Werte außerhalb des Bereichs
  // und für Werte, die keine Zahl sind.
  bool IstGanzzahl() const noexcept;
  std::optional<std::int64_t> AlsInt64() const noexcept;
  std::optional<std::int32_t> AlsInt32() const noexcept;
  std::optional<std::uint64_t> AlsUint64() const noexcept;
  // Der nächstgelegene double; nichts, wenn der Betrag zu groß ist oder der Wert keine Zahl ist.
  // Zu kleine Beträge ergeben 0 mit ihrem Vorzeichen.
  std::optional<double> AlsDouble() const noexcept;

  // Das letzte Mitglied dieses Namens; nullptr, wenn es fehlt oder der Wert kein Objekt ist.
  const JsonWert* Finde(std::string_view name) const noexcept;

  // Anzahl der Elemente oder Mitglieder; 0 für andere Arten.
  std::size_t Groesse() const noexcept;

  // Inhaltsgleichheit: Art, Text, Zahltext (nicht Zahlwert: 1.0 ist nicht 1) und Kinder in
  // Reihenfolge.
  friend bool operator==(const JsonWert& a, const JsonWert& b) noexcept;

 private:
  // Kinder liegen mit dem Zählwerk von shared_ptr in einer einzigen Zuteilung; die Anzahl steht im
  // Wert, so dass der Gang durch einen Baum je Behälter nur einem Zeiger folgt.
  using FeldBlock = std::shared_ptr<const JsonWert[]>;
  using ObjektBlock = std::shared_ptr<const JsonMitglied[]>;

  static JsonWert ZahlAusInt64(std::int64_t wert);
  static JsonWert ZahlAusUint64(std::uint64_t wert);
  static JsonWert ZahlOhnePruefung(std::string text);
  static JsonWert FeldAusBlock(FeldBlock block, std::size_t anzahl);
  static JsonWert ObjektAusBlock(ObjektBlock block, std::size_t anzahl);

  // Der Leser baut Werte aus bereits geprüften Stücken.
  friend class JsonLeser;
  friend struct JsonBauHandler;

  JsonArt art_ = JsonArt::Null;
  std::uint32_t anzahl_ = 0;  // Elemente oder Mitglieder
  // Wahrheitswert: bool; Zahl und Text: std::string; Feld und Objekt: ihr Block (leer = nullptr).
  std::variant<std::monostate, bool, std::string, FeldBlock, ObjektBlock> daten_;
};

struct JsonMitglied {
  std::string name;
  JsonWert wert;

  friend bool operator==(const JsonMitglied&, const JsonMitglied&) noexcept = default;
};

// Baut ein Objekt, Mitglied für Mitglied in der gegebenen Reihenfolge; Baue() gibt alles ab und
// lässt den Bauer leer zurück.
class JsonObjektBauer {
 public:
  JsonObjektBauer& Mitglied(std::string name, JsonWert wert) {
    mitglieder_.push_back({std::move(name), std::move(wert)});
    return *this;
  }
  JsonWert Baue() { return JsonWert::Objekt(std::move(mitglieder_)); }

 private:
  std::vector<JsonMitglied> mitglieder_;
};

class JsonFeldBauer {
 public:
  JsonFeldBauer& Element(JsonWert wert) {
    elemente_.push_back(std::move(wert));
    return *this;
  }
  JsonWert Baue() { return JsonWert::Feld(std::move(elemente_)); }

 private:
  std::vector<JsonWert> elemente_;
};

// Der Name einer Art für Meldungen: "null", "Wahrheitswert", "Zahl", "Text", "Feld", "Objekt".
std::string_view JsonArtName(JsonArt art) noexcept;

// Ob text genau eine JSON-Zahl nach der Grammatik ist (ohne Leerraum davor oder dahinter).
bool IstJsonZahltext(std::string_view text) noexcept;

// Die Zahlzugriffe von JsonWert auf den Quelltext einer gelesenen Zahl, für Leser, die Zahlen ohne
// JsonWert behalten (JsonEmpfaenger); dieselben Regeln wie IstGanzzahl, AlsInt64 und AlsDouble.
bool IstJsonGanzzahltext(std::string_view zahltext) noexcept;
std::optional<std::int64_t> JsonZahlAlsInt64(std::string_view zahltext) noexcept;
std::optional<double> JsonZahlAlsDouble(std::string_view zahltext) noexcept;

}  // namespace velmor::base
