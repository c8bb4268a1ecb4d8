#pragma once

// Die acht angehängten Texteigenschaften, die jedes Element liest, das Text zeichnet (Textblock und
// Inlines, Zelltext, Textfelder, Editor, Terminal, Kopfzeilen), und was aus ihnen eine Schrift,
// eine Grösse und einen Pinsel macht. Alle acht erben den Baum hinab: eine Schrift oder Farbe an
// einem Fenster oder Panel erreicht jeden Text darin.
//
// Eine Änderung von Foreground zeichnet nur neu; die übrigen sieben messen ein Element neu (an
// einem Inline nichts: Inlines beobachten ihre Werte selbst).
//
// Die Standardbibliothek entsteht beim ersten Bedarf genau einmal, auch wenn mehrere Threads
// zugleich zuerst fragen: erst die Systemschriften, dann die Projektschriften. Eine angehängte
// Schriftbibliothek bestimmt allein, woraus ihr Teilbaum Schriften löst.

#include <cstdint>
#include <memory>
#include <string>

#include "ui/controls/text/Textarten.h"
#include "ui/core/FrameworkElement.h"

namespace velmor::ui {

class TextElement {
 public:
  static const Typ& KlassenTyp();

  static inline const VelmorProperty<PinselRef>* ForegroundProperty;
  static inline const VelmorProperty<std::string>* FontFamilyProperty;
  static inline const VelmorProperty<double>* FontSizeProperty;
  static inline const VelmorProperty<std::int32_t>* FontWeightProperty;
  static inline const VelmorProperty<ui::FontStyle>* FontStyleProperty;
  static inline const VelmorProperty<std::int32_t>* FontStretchProperty;
  static inline const VelmorProperty<std::string>* FontVariationsProperty;
  static inline const VelmorProperty<BibliothekRef>* SchriftbibliothekProperty;

  static constexpr double kStandardgroesse = 14;
  static constexpr double kMaxGroesse = 10000;

  TextElement() = delete;

  // Stellt sicher, dass die Eigenschaften registriert sind.
  static void Bereite() { KlassenTyp().StelleInitialisiert(); }

  // Die Schrift aus FontFamily, FontWeight, FontStyle, FontStretch und FontVariations des Elements;
  // nichts, wenn die Bibliothek keine Schrift hat. ArgumentNullFehler "element".
  static std::shared_ptr<text::Schrift> LoeseSchrift(const FrameworkElement* element);
  // Mit eigener Familie, Gewicht und Stil; Breite und Variationen vom Element.
  // ArgumentNullFehler "kontext".
  static std::shared_ptr<text::Schrift> LoeseSchrift(const FrameworkElement* element,
                                                     const std::string& familie, std::int32_t gewicht,
                                                     ui::FontStyle stil);
  // Der Kern. ArgumentNullFehler "kontext".
  static std::shared_ptr<text::Schrift> LoeseSchrift(const FrameworkElement* element,
                                                     const std::string& familie, std::int32_t gewicht,
                                                     ui::FontStyle stil, std::int32_t breite,
                                                     const std::string& variationen);
  // Die angehängte Bibliothek des Elements, sonst die Standardbibliothek.
  static BibliothekRef WirksameBibliothek(const VelmorObject* element);
  // ArgumentNullFehler "element".
  static double WirksameGroesse(const FrameworkElement* element);
  // NaN nimmt die Ressource "Schriftgroesse", sonst 14; nicht endlich oder nicht über 0 wird 14,
  // über 10000 wird 10000. ArgumentNullFehler "kontext".
  static double WirksameGroesse(const FrameworkElement* element, double groesse);
  // Foreground, sonst die Ressource "Textfarbe", sonst Schwarz. ArgumentNullFehler "element".
  static PinselRef WirksamerVordergrund(const FrameworkElement* element);

  // Die Bibliothek des Prozesses für Text: beim ersten Aufruf gebaut, dann geteilt.
  static const BibliothekRef& Standardbibliothek();
  static const PinselRef& StandardVordergrund();

  // Die Familie nach der Regel der Auflösung: leer nimmt die Ressource "Schriftfamilie".
  static std::string WirksameFamilie(const FrameworkElement* element, const std::string& familie);

  // Bequeme Leser und Schreiber für jedes Objekt; sie richten die Eigenschaften bei Bedarf ein.
  static PinselRef GetForeground(const VelmorObject& o) {
    Bereite();
    return o.GetValue(ForegroundProperty);
  }
  static void SetForeground(VelmorObject& o, const PinselRef& w) {
    Bereite();
    o.SetValue(ForegroundProperty, w);
  }
  static std::string GetFontFamily(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontFamilyProperty);
  }
  static void SetFontFamily(VelmorObject& o, const std::string& w) {
    Bereite();
    o.SetValue(FontFamilyProperty, w);
  }
  static double GetFontSize(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontSizeProperty);
  }
  static void SetFontSize(VelmorObject& o, double w) {
    Bereite();
    o.SetValue(FontSizeProperty, w);
  }
  static std::int32_t GetFontWeight(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontWeightProperty);
  }
  static void SetFontWeight(VelmorObject& o, std::int32_t w) {
    Bereite();
    o.SetValue(FontWeightProperty, w);
  }
  static ui::FontStyle GetFontStyle(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontStyleProperty);
  }
  static void SetFontStyle(VelmorObject& o, ui::FontStyle w) {
    Bereite();
    o.SetValue(FontStyleProperty, w);
  }
  static std::int32_t GetFontStretch(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontStretchProperty);
  }
  static void SetFontStretch(VelmorObject& o, std::int32_t w) {
    Bereite();
    o.SetValue(FontStretchProperty, w);
  }
  static std::string GetFontVariations(const VelmorObject& o) {
    Bereite();
    return o.GetValue(FontVariationsProperty);
  }
  static void SetFontVariations(VelmorObject& o, const std::string& w) {
    Bereite();
    o.SetValue(FontVariationsProperty, w);
  }
  static BibliothekRef GetSchriftbibliothek(const VelmorObject& o) {
    Bereite();
    return o.GetValue(SchriftbibliothekProperty);
  }
  static void SetSchriftbibliothek(VelmorObject& o, const BibliothekRef& w) {
    Bereite();
    o.SetValue(SchriftbibliothekProperty, w);
  }

 private:
  static void Einrichten();
  // Die Änderungsrückrufe der sieben messenden Eigenschaften, einer je Werttyp.
  template <class T>
  static void Neumessen(VelmorObject& o, const T& alt, const T& neu);
};

}  // namespace velmor::ui
