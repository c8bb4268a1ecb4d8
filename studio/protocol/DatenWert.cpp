/*
 * Converts between JSON values and DatenWert trees under limits on count, depth and size. Reading
 * goes through Lies, which recurses over the JSON and hands one counter and one error slot along;
 * the first text in the slot stops further descent. Writing starts in the header's ZuJson, where
 * Zaehle checks each value and throws on a breach, and ends in Fertig with the byte limit. An
 * embedded JSON value takes both paths: Kopiere reads it alone, then SchreibeKopie writes the
 * result into the surrounding text.
 */
#include "studio/protocol/DatenWert.h"

#include "base/JsonLeser.h"

namespace velmor::studio::protocol {

void DatenObjekt::Setze(std::string name, DatenWert wert) {
  // The size is taken before the append, so it is the position the new entry gets. name is copied
  // into the index, which leaves it intact for the move below. Setting a, b, a keeps a at position
  // 0 with the last value.
  const auto [stelle, neu] = index_.try_emplace(name, eintraege_.size());
  if (neu)
    eintraege_.emplace_back(std::move(name), std::move(wert));
  else
    eintraege_[stelle->second].second = std::move(wert);
}

const DatenWert* DatenObjekt::Finde(std::string_view name) const {
  const auto stelle = index_.find(std::string(name));
  return stelle == index_.end() ? nullptr : &eintraege_[stelle->second].second;
}

DatenWert* DatenObjekt::Finde(std::string_view name) {
  return const_cast<DatenWert*>(std::as_const(*this).Finde(name));
}

// Order matters: {a, b} and {b, a} with the same values are unequal. index_ follows from the
// entries and needs no comparison.
bool operator==(const DatenObjekt& a, const DatenObjekt& b) {
  return a.eintraege_ == b.eintraege_;
}

// Reached from Hole when the variant holds another alternative. Nothing is converted, so
// Gleitzahl() on a whole number ends here too.
void DatenWert::WirfArt(std::string_view art) {
  throw base::UngueltigeOperationFehler("Der Datenwert ist kein Wert der Art „" + std::string(art) + "“.");
}

std::string DatenWerte::WerteText() {
  return "Mehr als " + std::to_string(kWerteMax) + " Werte.";
}

std::string DatenWerte::TiefeText() {
  return "Die Daten sind tiefer als " + std::to_string(kTiefeMax) + " Stufen.";
}

std::string DatenWerte::GroesseText() {
  return "Die Daten sind grösser als " + std::to_string(kBytesMax) + " Bytes.";
}

std::string DatenWerte::TypText(std::string_view typ) {
  return "Der Wert vom Typ " + std::string(typ) +
         " ist in Daten nicht erlaubt (nur Text, Wahrheitswert, endliche Zahl, Liste, Objekt).";
}

DatenWert DatenWerte::Lies(const protocols::RohJson& element, std::size_t tiefe, std::size_t& anzahl,
                           std::optional<std::string>& fehler) {
  if (fehler)
    return {};
  if (!element.HatWert()) {
    // Gezählt wird auch, was nichts hält: es ist ein Wert an seinem Platz.
    if (++anzahl > kWerteMax)
      fehler = WerteText();
    else if (tiefe > kTiefeMax)
      fehler = TiefeText();
    else
      fehler = std::string(kKeinWert);
    return {};
  }
  return Lies(element.Wert(), tiefe, anzahl, fehler);
}

DatenWert DatenWerte::Lies(const base::JsonWert& element, std::size_t tiefe, std::size_t& anzahl,
                           std::optional<std::string>& fehler) {
  if (fehler)
    return {};
  if (++anzahl > kWerteMax) {
    fehler = WerteText();
    return {};
  }
  // The top value has depth 0, so depth 32 is still read and 33 is refused, which also bounds the
  // recursion.
  if (tiefe > kTiefeMax) {
    fehler = TiefeText();
    return {};
  }
  switch (element.Art()) {
    case base::JsonArt::Objekt: {
      DatenObjekt objekt;
      for (const base::JsonMitglied& m : element.Mitglieder()) {
        // After a failure the half-filled object is returned, so callers must look at fehler
        // first. A name that comes twice counts twice, and its later value wins.
        objekt.Setze(m.name, Lies(m.wert, tiefe + 1, anzahl, fehler));
        if (fehler)
          break;
      }
      return objekt;
    }
    case base::JsonArt::Feld: {
      DatenListe liste;
      liste.reserve(element.Groesse());
      for (const base::JsonWert& e : element.Elemente()) {
        liste.push_back(Lies(e, tiefe + 1, anzahl, fehler));
        if (fehler)
          break;
      }
      return liste;
    }
    case base::JsonArt::Text:
      return element.Inhalt();
    case base::JsonArt::Zahl:
      // Whole numbers come first because a double is exact for all integers only up to 2^53:
      // 9007199254740993 would turn into 9007199254740992.
      if (const auto ganz = element.AlsInt64())
        return *ganz;
      if (const auto gleit = element.AlsDouble(); gleit && std::isfinite(*gleit))
        return *gleit;
      fehler = std::string(kZahlZuGross);
      return {};
    case base::JsonArt::Wahrheitswert:
      return element.Wahrheit();
    case base::JsonArt::Null:
      return {};
  }
  return {};
}

void DatenWerte::Zaehle(std::size_t tiefe, std::size_t& anzahl) {
  if (++anzahl > kWerteMax)
    throw base::ArgumentFehler(WerteText(), "wert");
  if (tiefe > kTiefeMax)
    throw base::ArgumentFehler(TiefeText(), "wert");
}

void DatenWerte::WirfTyp(std::string_view typ) {
  throw base::ArgumentFehler(TypText(typ), "wert");
}

void DatenWerte::SchreibeGleitzahl(base::JsonSchreiber& s, float zahl) {
  // Die kürzeste Form des float selbst, nicht die des breiteren double (0.1f bleibt 0.1).
  char puffer[32];
  const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, zahl);
  std::string_view text(puffer, static_cast<std::size_t>(ende - puffer));
  // Ganzzahlige Werte schreibt der Schreiber wie jeden double, damit beide gleich zurückkommen.
  if (zahl == std::trunc(zahl)) {
    s.SchreibeZahl(static_cast<double>(zahl));
    return;
  }
  // Magnitudes from 2^23 up are whole and have left above, so this text is a fraction such as 0.1
  // or 1e-10, which is valid JSON. Callers must have ruled out infinity and NaN.
  s.SchreibeZahltext(text);
}

void DatenWerte::Kopiere(base::JsonSchreiber& s, const protocols::RohJson& element, std::size_t tiefe,
                         std::size_t& anzahl) {
  // A fresh counter and depth 0 judge the embedded value by itself. One that is 32 levels deep
  // passes here, yet placed at depth 1 it reaches 33 and Zaehle refuses it during writing.
  std::size_t eigeneAnzahl = 0;
  std::optional<std::string> fehler;
  const DatenWert gelesen = Lies(element, 0, eigeneAnzahl, fehler);
  SchreibeKopie(s, gelesen, fehler, tiefe, anzahl);
}

void DatenWerte::Kopiere(base::JsonSchreiber& s, const base::JsonWert& element, std::size_t tiefe,
                         std::size_t& anzahl) {
  std::size_t eigeneAnzahl = 0;
  std::optional<std::string> fehler;
  const DatenWert gelesen = Lies(element, 0, eigeneAnzahl, fehler);
  SchreibeKopie(s, gelesen, fehler, tiefe, anzahl);
}

void DatenWerte::SchreibeKopie(base::JsonSchreiber& s, const DatenWert& gelesen,
                               const std::optional<std::string>& fehler, std::size_t tiefe,
                               std::size_t& anzahl) {
  if (fehler)
    throw base::ArgumentFehler(*fehler, "e");
  // Schreibe counts the value again. In a list holding one raw number the count goes 1 for the
  // list, 2 for the raw value, back to 1, then 2. anzahl must therefore be at least 1 on entry.
  --anzahl;  // schon gezählt, als der rohe Wert an seinem Platz stand
  Schreibe(s, gelesen, tiefe, anzahl);
}

protocols::RohJson DatenWerte::Fertig(std::string text) {
  if (text.size() > kBytesMax)
    throw base::ArgumentFehler(GroesseText(), "wert");
  return protocols::RohJson::AusText(text);
}

bool DatenWerte::IstPfad(std::string_view pfad) noexcept {
  if (pfad.empty())
    return true;
  if (pfad.size() > kPfadMax)
    return false;
  std::size_t namen = 0;
  std::size_t anfang = 0;
  while (true) {
    const std::size_t punkt = pfad.find('.', anfang);
    const std::string_view name =
        pfad.substr(anfang, punkt == std::string_view::npos ? std::string_view::npos : punkt - anfang);
    // Two dots in a row or a dot at either end produce an empty name and fail here, as does a 17th
    // name.
    if (++namen > kPfadNamenMax || name.empty() || name.size() > kNameMax)
      return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
      const char c = name[i];
      const bool buchstabe =
          (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
      // A hyphen needs a neighbour on both sides and no hyphen before it: "a-b" passes, "-a", "a-"
      // and "a--b" do not.
      const bool strich = c == '-' && i > 0 && i + 1 < name.size() && name[i - 1] != '-';
      if (!buchstabe && !strich)
        return false;
    }
    if (punkt == std::string_view::npos)
      return true;
    anfang = punkt + 1;
  }
}

}  // namespace velmor::studio::protocol
