#pragma once

// Ein Theme: benannte Ressourcen und eine Tabelle der Stile nach Elementtyp. Jedes Element
// arbeitet mit einem Theme, dem seines Theme-Werts oder, ohne einen, dem Standardtheme. Daraus
// nimmt es den Stil für seinen Typ (beide Stufen Theme), und die Ressourcen des Themes sind der
// letzte Ort, an dem die Suche nach Ressourcen fragt.
//
// Ein Theme wird auf einem Thread gebaut, dem Besitzer seiner Ressourcen, und ist eingefroren,
// sobald sein Wörterbuch es ist. Erst dann darf es zwischen UI-Threads geteilt werden: Eintragen
// und StilFuer nehmen keine Sperre.
//
// Das Standardtheme liefert die Themebibliothek über dieser Bibliothek; sie hängt ihren Lieferanten
// einmal mit SetzeStandardLieferant ein. Bis dahin steht ein eingefrorenes leeres Theme an seiner
// Stelle.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "ui/core/ResourceDictionary.h"
#include "ui/core/Style.h"

namespace velmor::ui {

class Theme {
 public:
  using Lieferant = Ref<Theme> (*)();

  // Die Textvorgaben der Textelemente.
  static const RessourcenSchluessel<PinselRef> Textfarbe;
  static const RessourcenSchluessel<std::string> Schriftfamilie;
  static const RessourcenSchluessel<double> Schriftgroesse;

  explicit Theme(std::string name);
  Theme(const Theme&) = delete;
  Theme& operator=(const Theme&) = delete;

  const std::string& Name() const noexcept { return name_; }
  std::string ToString() const { return name_; }
  ResourceDictionary& Resources() noexcept { return *resources_; }
  const ResourceDictionary& Resources() const noexcept { return *resources_; }
  bool Eingefroren() const noexcept { return resources_->Eingefroren(); }
  const Ref<ResourceDictionary>& ResourcesRef() const noexcept { return resources_; }

  std::uint8_t Familie = 0;
  bool Dunkel = false;

  // Trägt den Stil für einen Elementtyp ein (ersetzt einen früheren) und versiegelt ihn.
  void SetzeStil(const Typ* typ, const Ref<Style>& stil);
  // Der Stil des Typs oder seiner nächsten Basis, die einen hat; sonst keiner.
  Ref<Style> StilFuer(const Typ* typ) const;

  // Das Theme für Elemente ohne eigenes.
  static Ref<Theme> Standard();
  static void SetzeStandardLieferant(Lieferant lieferant) noexcept;

 private:
  std::string name_;
  Ref<ResourceDictionary> resources_;
  std::unordered_map<const Typ*, Ref<Style>> stile_;
};

extern template class VelmorProperty<Ref<Theme>>;
extern template class Wertspeicher<Ref<Theme>>;
extern template class VelmorProperty<Ref<Style>>;
extern template class Wertspeicher<Ref<Style>>;

}  // namespace velmor::ui
