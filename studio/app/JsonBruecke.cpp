#include "studio/app/JsonBruecke.h"

#include <string>
#include <vector>

#include "base/Fehler.h"

namespace velmor::studio::app {

std::any JsonBruecke::Wandle(const protocol::DatenWert& wert) {
  switch (wert.Art()) {
    case protocol::DatenArt::Nichts:
      return {};
    case protocol::DatenArt::Text:
      return wert.Text();
    case protocol::DatenArt::Wahrheit:
      return wert.Wahrheit();
    case protocol::DatenArt::Ganzzahl:
      return wert.Ganzzahl();
    case protocol::DatenArt::Gleitzahl:
      return wert.Gleitzahl();
    case protocol::DatenArt::Liste:
      return Liste(wert.Liste());
    case protocol::DatenArt::Objekt:
      return Objekt(wert.Objekt());
  }
  return {};
}

ui::VxamlObjektRef JsonBruecke::Objekt(const protocol::DatenObjekt& objekt) {
  auto neu = ui::VxamlObjekt::Neu();
  for (const auto& [name, wert] : objekt)
    neu->Setze(name, Wandle(wert));
  return neu;
}

ui::VxamlListeRef JsonBruecke::Liste(const protocol::DatenListe& liste) {
  auto neu = ui::VxamlListe::Neu();
  for (const auto& wert : liste) {
    std::any w = Wandle(wert);
    ui::VxamlDatenGrenzen::Pruefe(w);
    neu->FuegeAn(std::move(w));
  }
  return neu;
}

protocol::DatenWert JsonBruecke::Roh(const std::any& wert, std::size_t tiefe) {
  if (tiefe > kTiefeMax)
    throw base::ArgumentFehler(std::string(kZuTief), "wert");
  if (const auto* o = ui::VxamlDatenGrenzen::AlsObjekt(wert); o && *o) {
    protocol::DatenObjekt objekt;
    for (const std::string& name : (*o)->Schluessel())
      objekt.Setze(name, Roh((**o)[name], tiefe + 1));
    return objekt;
  }
  if (const auto* l = ui::VxamlDatenGrenzen::AlsListe(wert); l && *l) {
    protocol::DatenListe liste;
    liste.reserve((*l)->Groesse());
    for (std::size_t i = 0; i < (*l)->Groesse(); ++i)
      liste.push_back(Roh((**l)[i], tiefe + 1));
    return liste;
  }
  if (!wert.has_value())
    return nullptr;
  if (const auto* s = std::any_cast<std::string>(&wert))
    return *s;
  if (const auto* b = std::any_cast<bool>(&wert))
    return *b;
  if (const auto* i = std::any_cast<std::int64_t>(&wert))
    return *i;
  if (const auto* i = std::any_cast<std::int32_t>(&wert))
    return std::int64_t{*i};
  if (const auto* d = std::any_cast<double>(&wert))
    return *d;
  // Was keine Daten ist, weist sonst erst der Schreiber der Daten ab; ein DatenWert kann es nicht
  // tragen, darum hier mit dessen Meldung.
  throw base::ArgumentFehler(
      "Der Wert ist in Daten nicht erlaubt (nur Text, Wahrheitswert, endliche Zahl, Liste, Objekt).", "wert");
}

bool JsonBruecke::Setze(const ui::VxamlObjektRef& wurzel, std::string_view pfad, const std::any& wert) {
  if (!wurzel)
    throw base::ArgumentNullFehler("wurzel");
  if (!protocol::DatenWerte::IstPfad(pfad) || !ui::VxamlDatenGrenzen::IstErlaubt(wert))
    return false;
  if (pfad.empty()) {
    const auto* neu = ui::VxamlDatenGrenzen::AlsObjekt(wert);
    if (!neu)
      return false;
    const ui::VxamlObjektRef quelle = *neu;
    if (quelle == wurzel)
      return true;
    const auto& alt = wurzel->Eintraege();
    const auto& eintraege = quelle->Eintraege();
    // Meist kommt derselbe Inhalt in neuer Fassung: die Schlüssel der Wurzel in ihrer Folge vorn im
    // neuen Objekt. Dann fehlt ihm keiner, und jeder sitzt schon an seiner Stelle der Wurzel.
    bool gleicheFolge = eintraege.size() >= alt.size();
    for (std::size_t i = 0; gleicheFolge && i < alt.size(); ++i)
      gleicheFolge = alt[i].first == eintraege[i].first;
    if (!gleicheFolge) {
      // Die Schlüssel der Wurzel als Stand: ein Handler darf die Daten ändern.
      for (const std::string& name : wurzel->Schluessel())
        if (!quelle->Finde(name))
          wurzel->Setze(name, std::any());
    }
    // Einträge gehen nie verloren und wandern nie: eine Stelle, an der beide denselben Schlüssel
    // haben, bleibt so, auch wenn ein Handler etwas anhängt.
    for (std::size_t i = 0; i < eintraege.size(); ++i) {
      std::any wert = eintraege[i].second;
      if (i < alt.size() && alt[i].first == eintraege[i].first)
        wurzel->SetzeAn(i, std::move(wert));
      else
        wurzel->Setze(eintraege[i].first, std::move(wert));
    }
    return true;
  }
  std::vector<std::string> segmente;
  std::size_t i = 0;
  while (true) {
    const std::size_t punkt = pfad.find('.', i);
    segmente.emplace_back(
        pfad.substr(i, punkt == std::string_view::npos ? std::string_view::npos : punkt - i));
    if (punkt == std::string_view::npos)
      break;
    i = punkt + 1;
  }
  ui::VxamlObjektRef objekt = wurzel;
  for (std::size_t s = 0; s + 1 < segmente.size(); ++s) {
    if (const auto* innen = ui::VxamlDatenGrenzen::AlsObjekt((*objekt)[segmente[s]])) {
      objekt = *innen;
    } else {
      auto neu = ui::VxamlObjekt::Neu();
      objekt->Setze(segmente[s], neu);
      objekt = neu;
    }
  }
  objekt->Setze(segmente.back(), wert);
  return true;
}

}  // namespace velmor::studio::app
