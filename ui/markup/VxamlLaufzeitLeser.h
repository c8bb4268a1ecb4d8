#pragma once

// Baut zur Laufzeit einen Elementbaum aus VXAML, dem XML-Markup der Oberfläche (gelesen mit
// expat), und bindet ihn an ein Datenobjekt. Elemente entstehen nach ihrem Klassennamen aus der
// Tafel der bekannten Steuerelemente (VxamlTypen.h), Attribute setzen Eigenschaften über das
// Eigenschaftsregister mit Werten aus dem Werteleser, Kinder gehen über das Inhaltsmodell ihres
// Elters. Attributwerte:
//
//   Text="Hallo"                      ein Wert des Eigenschaftstyps
//   Text="{Binding titel}"            folgt dem Pfad im Datenobjekt (auch „Path=a.b“, „Mode=OneWay“
//                                     oder „Mode=TwoWay“); Text eines Textfelds und IsChecked eines
//                                     Kontrollkästchens schreiben standardmässig zurück
//   ItemsSource="{Binding liste}"     eine Liste folgt der Datenliste Element für Element (Texte
//                                     der Werte; Hinzufügen, Ersetzen, Entfernen einzeln)
//   Text="{}{wörtlich}"               der Rest nach „{}“ unverändert
//   Click="speichern"                 ein Ereignis ruft den Rückruf mit Handler, Ereignis und dem
//                                     Namen des Elements (Name oder x:Name)
//
// Stile, Vorlagen, Ressourcen und Trigger gibt es zur Laufzeit nicht (VXL0100). Markup kommt von
// Erweiterungen: Tiefe, Zahl der Elemente und Länge der Attribute sind begrenzt, eine DTD wird
// abgewiesen, und kein Problem wirft; jedes wird eine Meldung mit Zeile und Spalte.
//
// Die Meldungen:
//   VXL0001 kein wohlgeformtes XML        VXL0002 zu tief       VXL0003 zu viele Elemente
//   VXL0004 Attribut zu lang              VXL0005 DTD           VXL0100 Stil, Vorlage, Ressource
//   VXL0101 unbekanntes Element           VXL0102 unbekannte Eigenschaft oder unbekanntes Ereignis
//   VXL0103 ungültiger Wert               VXL0104 Kinder nicht erlaubt
//   VXL0105 ungültige Bindung             VXL0106 Setzen scheiterte
//   VXL0200 fehlender Pfad                VXL0201 Wert passt nicht zur Eigenschaft
//   VXL0202 Zurückschreiben scheiterte    VXL0203 ein Handler des Ereignisses scheiterte

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/markup/VxamlDaten.h"
#include "ui/markup/VxamlErgebnis.h"

namespace velmor::ui {

class VxamlLaufzeitLeser {
 public:
  // Grenzen für Markup von aussen; die Tiefe ist die des Elementbaums.
  static constexpr std::size_t kTiefeMax = 1024;
  static constexpr std::size_t kElementeMax = 100000;
  static constexpr std::size_t kAttributMax = 65536;

  // Handler, Ereignis, Name des Elements (leer ohne Namen).
  using Ereignisrueckruf = std::function<void(const std::string& handler, const std::string& ereignis,
                                              const std::string& element)>;

  // Ohne Datenobjekt bindet nichts (jede Bindung meldet einen fehlenden Pfad). Wirft nie für
  // schlechtes Markup. Leeres Markup (nur Leerraum) ergibt weder eine Wurzel noch eine Meldung.
  static std::shared_ptr<VxamlErgebnis> Lies(std::string_view markup, VxamlObjektRef daten,
                                             Ereignisrueckruf rueckruf);

  static constexpr std::string_view kNichtUnterstuetzt =
      "„{Name}“ ist in VXAML zur Laufzeit nicht unterstützt.";
  static constexpr std::string_view kEigenschaftNichtUnterstuetzt =
      "„{Name}“ (Ressourcen, Styles, Vorlagen, Trigger) ist in VXAML zur Laufzeit nicht unterstützt.";
};

}  // namespace velmor::ui
