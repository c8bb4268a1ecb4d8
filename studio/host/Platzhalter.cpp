/*
 * Finds and replaces "${...}" in JSON values and derives the value of one such name, the make
 * target, from a makefile. Namen and Ersetze walk the same tree of texts, lists and objects, so
 * what the first reports is what the second has to fill. Ersetze is all or nothing: one name
 * without a value makes the result empty up to the outermost call. MakeZiel picks the makefile and
 * leaves its text to MakeZielAus; neither sets Platzhalterwerte, which the caller has to fill.
 */
#include "studio/host/Platzhalter.h"

#include <array>
#include <system_error>

#include "base/Dateien.h"
#include "base/Fehler.h"

namespace velmor::studio::host {

namespace {

// Ein Makefile, das grösser ist, liest der Host nicht, um sein erstes Ziel zu finden.
constexpr std::uint64_t kMakefileMax = 4 * 1024 * 1024;

// In "${a}/${b}" the first hit is at 0 and the brace at 3, so the name is "a" and the search goes
// on at 4. An opening without its brace ends the scan, since nothing after it can be closed
// either.
void SammleNamen(std::string_view text, std::vector<std::string>& namen) {
  for (std::size_t i = text.find("${"); i != std::string_view::npos; i = text.find("${", i)) {
    const std::size_t ende = text.find('}', i + 2);
    if (ende == std::string_view::npos) {
      namen.emplace_back("${");
      return;
    }
    namen.emplace_back(text.substr(i + 2, ende - i - 2));
    i = ende + 1;
  }
}

void SammleNamen(const base::JsonWert& wert, std::vector<std::string>& namen) {
  if (wert.IstText())
    SammleNamen(wert.Inhalt(), namen);
  else if (wert.IstFeld())
    for (const base::JsonWert& e : wert.Elemente())
      SammleNamen(e, namen);
  else if (wert.IstObjekt())
    for (const base::JsonMitglied& m : wert.Mitglieder())
      SammleNamen(m.wert, namen);
}

// A null pointer stands for an unknown name, a pointer to an empty optional for a known one
// without a value. Erweiterungsordner is a plain string, so it is copied into the caller's
// variable, which must outlive the returned pointer.
const std::optional<std::string>* WertVon(std::string_view name, const Platzhalterwerte& werte,
                                          std::optional<std::string>& erweiterung) {
  if (name == Platzhalter::kArbeitsordner)
    return &werte.Arbeitsordner;
  if (name == Platzhalter::kMakeZiel)
    return &werte.MakeZiel;
  if (name == Platzhalter::kErweiterungsordner) {
    erweiterung = werte.Erweiterungsordner;
    return &erweiterung;
  }
  return nullptr;
}

}  // namespace

std::vector<std::string> Platzhalter::Namen(const base::JsonWert& wert) {
  std::vector<std::string> namen;
  SammleNamen(wert, namen);
  return namen;
}

bool Platzhalter::IstBekannt(std::string_view name) {
  return name == kArbeitsordner || name == kErweiterungsordner || name == kMakeZiel;
}

std::string Platzhalter::Bekannte() {
  return "${" + std::string(kArbeitsordner) + "}, ${" + std::string(kErweiterungsordner) + "}, ${" +
         std::string(kMakeZiel) + "}";
}

std::optional<std::string> Platzhalter::Ersetze(std::string_view text, const Platzhalterwerte& werte) {
  std::string aus;
  std::size_t von = 0;
  for (std::size_t i = text.find("${"); i != std::string_view::npos; i = text.find("${", von)) {
    const std::size_t ende = text.find('}', i + 2);
    if (ende == std::string_view::npos)
      return std::nullopt;
    std::optional<std::string> erweiterung;
    const std::optional<std::string>* wert = WertVon(text.substr(i + 2, ende - i - 2), werte, erweiterung);
    if (!wert || !*wert)
      return std::nullopt;
    aus.append(text.substr(von, i - von));
    // The search continues in text and not in aus, so a "${" inside an inserted value stays as it
    // is.
    aus += **wert;
    von = ende + 1;
  }
  aus.append(text.substr(von));
  return aus;
}

std::optional<base::JsonWert> Platzhalter::Ersetze(const base::JsonWert& wert,
                                                   const Platzhalterwerte& werte) {
  if (wert.IstText()) {
    auto text = Ersetze(wert.Inhalt(), werte);
    if (!text)
      return std::nullopt;
    return base::JsonWert::Text(std::move(*text));
  }
  if (wert.IstFeld()) {
    std::vector<base::JsonWert> elemente;
    for (const base::JsonWert& e : wert.Elemente()) {
      auto neu = Ersetze(e, werte);
      if (!neu)
        return std::nullopt;
      elemente.push_back(std::move(*neu));
    }
    return base::JsonWert::Feld(std::move(elemente));
  }
  if (wert.IstObjekt()) {
    std::vector<base::JsonMitglied> mitglieder;
    for (const base::JsonMitglied& m : wert.Mitglieder()) {
      auto neu = Ersetze(m.wert, werte);
      if (!neu)
        return std::nullopt;
      mitglieder.push_back({m.name, std::move(*neu)});
    }
    return base::JsonWert::Objekt(std::move(mitglieder));
  }
  // Values that are neither text, list nor object pass unchanged.
  return wert;
}

std::optional<std::string> Platzhalter::MakeZielAus(std::string_view text) {
  while (!text.empty()) {
    const std::size_t ende = text.find('\n');
    std::string_view zeile = text.substr(0, ende);
    text = ende == std::string_view::npos ? std::string_view() : text.substr(ende + 1);
    if (!zeile.empty() && zeile.back() == '\r')
      zeile.remove_suffix(1);
    // Befehlszeilen, eingerückte Zeilen und Kommentare nennen kein Ziel.
    if (zeile.empty() || zeile[0] == '\t' || zeile[0] == ' ' || zeile[0] == '#')
      continue;
    const std::size_t doppelpunkt = zeile.find(':');
    if (doppelpunkt == std::string_view::npos || doppelpunkt == 0)
      continue;
    const std::string_view rest = zeile.substr(doppelpunkt + 1);
    // For "x ::= y" the first colon leaves ":= y", for "x := y" it leaves "= y"; both are
    // assignments.
    if (rest.starts_with("=") || rest.starts_with(":="))
      continue;
    std::string_view name = zeile.substr(0, doppelpunkt);
    while (!name.empty() && (name.back() == ' ' || name.back() == '\t'))
      name.remove_suffix(1);
    // A blank left inside the name means several targets, as in "a b: c", and "=" covers lines
    // such as "VAR = a:b".
    if (name.empty() || name.find_first_of(".%$= \t?+!") != std::string_view::npos)
      continue;
    return std::string(name);
  }
  return std::nullopt;
}

std::optional<std::string> Platzhalter::MakeZiel(const std::filesystem::path& ordner) {
  static constexpr std::array<const char*, 3> kNamen = {"GNUmakefile", "makefile", "Makefile"};
  for (const char* name : kNamen) {
    try {
      const base::Dateiinhalt inhalt = base::LiesDatei(ordner / name, kMakefileMax);
      // The first makefile that was read decides, even if it names no target; the later names are
      // then not tried.
      if (inhalt.Gelesen())
        return MakeZielAus(inhalt.bytes);
    } catch (const base::EaFehler&) {
      // Ein Makefile, das sich nicht lesen lässt, nennt kein Ziel; make meldet es beim Bauen selbst.
      return std::nullopt;
    }
  }
  return std::nullopt;
}

}  // namespace velmor::studio::host
