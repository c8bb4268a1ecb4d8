/*
 * Models a page as a flat list of drawing elements that can be compared and printed without
 * knowing their concrete class. An element is constructed with its Folge and a full AnzeigeStil,
 * its public fields are filled in, and it is then held through a pointer to const. Patterns and
 * masks inside a style hold element lists of their own, so code that walks a page has to recurse
 * through styles as well. Large data such as paths, gradients, fonts and file bytes sits behind
 * shared pointers, so copying a style or a list does not copy it.
 */
#pragma once

// Die fertige, flache Beschreibung einer Seite: Elemente in Zeichenreihenfolge, jedes mit seinem
// vollständigen Grafikzustand, dazu Seitengrösse und die Funde. Seitenraum in Punkten, y nach oben,
// Ursprung links unten; die Koordinaten eines Elements bildet die Matrix seines Stils in den
// Seitenraum ab. Elemente und Anzeigeverläufe sind geschlossene Familien und gleichen sich nur in
// ihrer genauen Art; alle Datensätze sind nach dem Erzeugen unveränderlich und werden geteilt.

#include "documents/Grafikwerte.h"
#include "documents/ImageGeometry.h"
#include "documents/Satz.h"
#include "documents/TextStyle.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace velmor::documents {

enum class AnzeigeFormArt : std::uint8_t { Pfad = 0, Rechteck = 1, Ellipse = 2, Linie = 3 };
// The list repeats the enumerators by hand; one left out has no name for code that looks names up
// through Boost.Describe.
BOOST_DESCRIBE_ENUM(AnzeigeFormArt, Pfad, Rechteck, Ellipse, Linie)

enum class PfadSchrittArt : std::uint8_t { MoveTo = 0, LineTo = 1, CurveTo = 2, ClosePath = 3 };
BOOST_DESCRIBE_ENUM(PfadSchrittArt, MoveTo, LineTo, CurveTo, ClosePath)

// Ein Ausschnitt eines geteilten Bytefelds (Bild- oder SVG-Datei). Zwei Bereiche gleichen sich nur
// über demselben Feld mit derselben Lage.
struct Bytebereich {
  // Owns a share of the whole array, so even a short range keeps the complete file in memory.
  std::shared_ptr<const std::vector<std::uint8_t>> Feld;
  std::size_t Anfang = 0;
  std::size_t Laenge = 0;

  static Bytebereich Ganz(std::shared_ptr<const std::vector<std::uint8_t>> feld) {
    // The size is read before the move: a braced list is evaluated left to right, so asking feld
    // inside it would find the pointer already empty. A null array gives an empty range.
    const auto n = feld ? feld->size() : 0;
    return {std::move(feld), 0, n};
  }
  std::span<const std::uint8_t> Bytes() const noexcept {
    // Anfang + Laenge must not exceed the size of Feld, since subspan does not check this. The
    // span owns nothing and is valid only while some owner keeps the array alive.
    return Feld ? std::span<const std::uint8_t>(*Feld).subspan(Anfang, Laenge)
                : std::span<const std::uint8_t>();
  }
  friend bool operator==(const Bytebereich&, const Bytebereich&) = default;
};
void SatzText(std::string& ziel, const Bytebereich& wert);

struct PfadSchritt {
  static constexpr std::string_view kSatzname = "PfadSchritt";
  PfadSchrittArt Art = PfadSchrittArt::MoveTo;
  double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0, X3 = 0, Y3 = 0;
};
VELMOR_SATZ(PfadSchritt, Art, X1, Y1, X2, Y2, X3, Y3)

using Pfadliste = std::shared_ptr<const std::vector<PfadSchritt>>;

// Stores bytes rather than the original components, so nearby inputs become equal: grey 0.5 and
// grey 0.501 both round to 128.
struct AnzeigeFarbe {
  static constexpr std::string_view kSatzname = "AnzeigeFarbe";
  std::uint8_t R = 0, G = 0, B = 0;

  // Nach der Anzahl der Komponenten: 1 grau, 3 RGB, 4 CMYK, alles andere (und keine) schwarz.
  static AnzeigeFarbe Aus(std::span<const double> komponenten) noexcept;
  static AnzeigeFarbe Aus(const Zahlenliste& komponenten) noexcept {
    // A null list is caught here and gives the same black as an empty one.
    return komponenten ? Aus(std::span<const double>(*komponenten)) : AnzeigeFarbe{};
  }
};
VELMOR_SATZ(AnzeigeFarbe, R, G, B)

struct AnzeigeHalt {
  static constexpr std::string_view kSatzname = "AnzeigeHalt";
  double Position = 0;
  AnzeigeFarbe Farbe;
  // 0..1, zwischen zwei Halten geradlinig wie die Farbe.
  double Deckkraft = 1;
};
VELMOR_SATZ(AnzeigeHalt, Position, Farbe, Deckkraft)

// Zeilenvektorform: x' = A·x + C·y + E, y' = B·x + D·y + F.
struct AnzeigeMatrix {
  static constexpr std::string_view kSatzname = "AnzeigeMatrix";
  // The defaults form the identity, which Einheit() and every matrix left unset in a style rely
  // on.
  double A = 1, B = 0, C = 0, D = 1, E = 0, F = 0;

  static constexpr AnzeigeMatrix Einheit() noexcept { return {}; }
  // Compares exactly, without tolerance. Drehung(360, 0, 0) is not the identity here, because the
  // sine of the rounded angle is a tiny value other than 0.
  bool IstEinheit() const noexcept { return A == 1 && B == 0 && C == 0 && D == 1 && E == 0 && F == 0; }
  // Gegen den Uhrzeigersinn im Seitenraum (y nach oben) um (x, y).
  static AnzeigeMatrix Drehung(double grad, double x, double y) noexcept;
  // Erst diese Matrix, dann n.
  AnzeigeMatrix Dann(const AnzeigeMatrix& n) const noexcept {
    // Order matters: scaling by 2 and then moving by 10 in x takes x = 1 to 12, while moving first
    // and then scaling takes it to 22.
    return {A * n.A + B * n.C, A * n.B + B * n.D,       C * n.A + D * n.C,
            C * n.B + D * n.D, E * n.A + F * n.C + n.E, E * n.B + F * n.D + n.F};
  }
  std::string Druckform() const;
};
VELMOR_SATZ(AnzeigeMatrix, A, B, C, D, E, F)

using Haltliste = std::shared_ptr<const std::vector<AnzeigeHalt>>;

// Base for gradients held as shared pointers to const; Gleich and Druckform are virtual so that
// callers need not know the concrete kind.
class AnzeigeVerlauf {
 public:
  static constexpr std::string_view kSatzname = "AnzeigeVerlauf";
  virtual ~AnzeigeVerlauf() = default;
  virtual bool Gleich(const AnzeigeVerlauf& anderer) const = 0;
  virtual std::string Druckform() const = 0;

  Haltliste Halte;
  // Both flags start out true, so a gradient whose builder leaves them alone counts as extended at
  // both ends.
  bool ErweiterungAnfang = true;
  bool ErweiterungEnde = true;
};
BOOST_DESCRIBE_STRUCT(AnzeigeVerlauf, (), (Halte, ErweiterungAnfang, ErweiterungEnde))
inline bool operator==(const AnzeigeVerlauf& a, const AnzeigeVerlauf& b) {
  // Reached only with dereferenced objects; == on two shared_ptr compares addresses, so equal
  // gradients in separate objects would differ there.
  return a.Gleich(b);
}

class AnzeigeAchsenVerlauf final : public AnzeigeVerlauf {
 public:
  VELMOR_SATZART(AnzeigeAchsenVerlauf, AnzeigeVerlauf)
  double X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
};
BOOST_DESCRIBE_STRUCT(AnzeigeAchsenVerlauf, (AnzeigeVerlauf), (X0, Y0, X1, Y1))

class AnzeigeKreisVerlauf final : public AnzeigeVerlauf {
 public:
  VELMOR_SATZART(AnzeigeKreisVerlauf, AnzeigeVerlauf)
  double X0 = 0, Y0 = 0, R0 = 0, X1 = 0, Y1 = 0, R1 = 0;
};
BOOST_DESCRIBE_STRUCT(AnzeigeKreisVerlauf, (AnzeigeVerlauf), (X0, Y0, R0, X1, Y1, R1))

class AnzeigeGitterVerlauf final : public AnzeigeVerlauf {
 public:
  VELMOR_SATZART(AnzeigeGitterVerlauf, AnzeigeVerlauf)
  std::shared_ptr<const std::vector<GitterDreieck>> Dreiecke;
};
BOOST_DESCRIBE_STRUCT(AnzeigeGitterVerlauf, (AnzeigeVerlauf), (Dreiecke))

class AnzeigeElement;
using Elementliste = std::shared_ptr<const std::vector<std::shared_ptr<const AnzeigeElement>>>;

struct AnzeigeMuster {
  static constexpr std::string_view kSatzname = "AnzeigeMuster";
  // These elements carry full styles, which may hold further patterns or masks, so nesting has no
  // fixed depth. The pointer is null until a builder sets it.
  Elementliste Inhalt;
  double Breite = 0, Hoehe = 0, SchrittX = 0, SchrittY = 0;
};
VELMOR_SATZ(AnzeigeMuster, Inhalt, Breite, Hoehe, SchrittX, SchrittY)

struct AnzeigeMaske {
  static constexpr std::string_view kSatzname = "AnzeigeMaske";
  Elementliste Inhalt;
  bool Luminanz = false;
};
VELMOR_SATZ(AnzeigeMaske, Inhalt, Luminanz)

struct AnzeigeStil {
  // The complete graphics state, held by value in each element, so an element can be read without
  // replaying the ones before it. A null FuellVerlauf, FuellMuster or Maske means that none is
  // set.
  static constexpr std::string_view kSatzname = "AnzeigeStil";
  AnzeigeFarbe Fuellung;
  AnzeigeFarbe Kontur;
  double Linienbreite = 1;
  // Starts as null, unlike the lists in AnzeigeForm, so check it before dereferencing.
  Zahlenliste Strichelung;
  double StrichPhase = 0;
  LineCap Linienende = LineCap::Butt;
  LineJoin Linienstoss = LineJoin::Miter;
  double Deckkraft = 1;
  std::optional<std::string> Mischmodus;
  AnzeigeMatrix Matrix;
  std::shared_ptr<const AnzeigeVerlauf> FuellVerlauf;
  std::shared_ptr<const AnzeigeMuster> FuellMuster;
  std::shared_ptr<const AnzeigeMaske> Maske;

  // Black fill and stroke, line width 1, butt caps, miter joins, full opacity and the identity
  // matrix, all taken from the member defaults.
  static AnzeigeStil Anfang() { return {}; }
};
VELMOR_SATZ(AnzeigeStil, Fuellung, Kontur, Linienbreite, Strichelung, StrichPhase, Linienende, Linienstoss,
            Deckkraft, Mischmodus, Matrix, FuellVerlauf, FuellMuster, Maske)

enum class Elementart : std::uint8_t { Form, Beschneidung, GruppenEnde, Text, Bild, Svg, VerlaufsFlaeche };

class AnzeigeElement {
 public:
  static constexpr std::string_view kSatzname = "AnzeigeElement";
  // There is no default constructor, so each element must be given its Folge and style; the style
  // is moved in to spare its reference counts.
  AnzeigeElement(std::int32_t folge, AnzeigeStil stil) : Folge(folge), Stil(std::move(stil)) {}
  virtual ~AnzeigeElement() = default;
  // Lets a consumer switch on the kind and then cast statically; this is sound because the
  // concrete classes are final and each returns its own value.
  virtual Elementart Sorte() const noexcept = 0;
  virtual bool Gleich(const AnzeigeElement& anderer) const = 0;
  virtual std::string Druckform() const = 0;

  std::int32_t Folge;
  AnzeigeStil Stil;
};
BOOST_DESCRIBE_STRUCT(AnzeigeElement, (), (Folge, Stil))
inline bool operator==(const AnzeigeElement& a, const AnzeigeElement& b) {
  return a.Gleich(b);
}
inline std::ostream& operator<<(std::ostream& aus, const AnzeigeElement& e) {
  return aus << e.Druckform();
}

// Shared body of the element classes. The inherited constructor sets only Folge and Stil, so a
// class's own fields need default values. A new kind also needs an Elementart value, a
// VELMOR_SATZART_DEF line in the .cpp file and a BOOST_DESCRIBE_STRUCT list naming its fields.
#define VELMOR_ELEMENT(Typ, Kennung)           \
  using AnzeigeElement::AnzeigeElement;        \
  Elementart Sorte() const noexcept override { \
    return Elementart::Kennung;                \
  }                                            \
  VELMOR_SATZART(Typ, AnzeigeElement)

// Die leeren Werte- und Pfadlisten teilen sich alle Elemente.
const Zahlenliste& LeereZahlen();
const Pfadliste& LeererPfad();

class AnzeigeForm final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeForm, Form)
  AnzeigeFormArt Art = AnzeigeFormArt::Pfad;
  // Werte and Pfad start as the shared empty lists, not as null, so readers can loop over them
  // directly as long as no builder assigns null.
  Zahlenliste Werte = LeereZahlen();
  Pfadliste Pfad = LeererPfad();
  // Filling and stroking are independent and both start off; a builder has to switch on at least
  // one for the form to ask for any paint.
  bool Fuellen = false, Konturieren = false, GeradeUngerade = false;
};
BOOST_DESCRIBE_STRUCT(AnzeigeForm, (AnzeigeElement), (Art, Werte, Pfad, Fuellen, Konturieren, GeradeUngerade))

class AnzeigeBeschneidung final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeBeschneidung, Beschneidung)
  AnzeigeFormArt Art = AnzeigeFormArt::Pfad;
  Zahlenliste Werte = LeereZahlen();
  Pfadliste Pfad = LeererPfad();
  bool GeradeUngerade = false;
};
BOOST_DESCRIBE_STRUCT(AnzeigeBeschneidung, (AnzeigeElement), (Art, Werte, Pfad, GeradeUngerade))

class AnzeigeGruppenEnde final : public AnzeigeElement {
 public:
  // Adds no fields, but still carries the Folge and Stil that the constructor demands.
  VELMOR_ELEMENT(AnzeigeGruppenEnde, GruppenEnde)
};
BOOST_DESCRIBE_STRUCT(AnzeigeGruppenEnde, (AnzeigeElement), ())

class AnzeigeText final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeText, Text)
  std::string Text;
  double X = 0, Grundlinie = 0, Groesse = 0;
  // Separate from Stil.Fuellung: setting one leaves the other unchanged.
  AnzeigeFarbe Farbe;
  TextRenderMode Darstellung = TextRenderMode::Fill;
  // May be null, while Standard always holds a value and starts as Helvetica.
  std::shared_ptr<const fonts::PhysicalFont> Schrift;
  fonts::StandardFont Standard = fonts::StandardFont::Helvetica;
  double Breite = 0;
};
BOOST_DESCRIBE_STRUCT(AnzeigeText, (AnzeigeElement),
                      (Text, X, Grundlinie, Groesse, Farbe, Darstellung, Schrift, Standard, Breite))

class AnzeigeBild final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeBild, Bild)
  Bytebereich Bytes;
  ImagePlacement Platzierung;
};
BOOST_DESCRIBE_STRUCT(AnzeigeBild, (AnzeigeElement), (Bytes, Platzierung))

class AnzeigeSvg final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeSvg, Svg)
  Bytebereich Bytes;
  double X = 0, Y = 0, Breite = 0, Hoehe = 0;
  bool Einpassen = false;
};
BOOST_DESCRIBE_STRUCT(AnzeigeSvg, (AnzeigeElement), (Bytes, X, Y, Breite, Hoehe, Einpassen))

class AnzeigeVerlaufsFlaeche final : public AnzeigeElement {
 public:
  VELMOR_ELEMENT(AnzeigeVerlaufsFlaeche, VerlaufsFlaeche)
  std::shared_ptr<const AnzeigeVerlauf> Verlauf;
};
BOOST_DESCRIBE_STRUCT(AnzeigeVerlaufsFlaeche, (AnzeigeElement), (Verlauf))

// Ordinal nach UTF-16-Einheiten, wie die Funde aller Stufen sortiert sind.
struct Utf16Ordnung {
  // Differs from plain byte order above U+FFFF: U+1F600 starts with the surrogate D83D and sorts
  // before U+FF01, though its UTF-8 bytes are larger. Lookups in Fundliste depend on this same
  // order.
  bool operator()(const std::string& a, const std::string& b) const noexcept;
};
using Fundliste = std::map<std::string, std::int32_t, Utf16Ordnung>;

// Copying it copies the pointers in Elemente, so both copies share the same elements, while Funde
// is duplicated.
struct Anzeigeliste {
  double Breite = 0;
  double Hoehe = 0;
  std::vector<std::shared_ptr<const AnzeigeElement>> Elemente;
  Fundliste Funde;
};

}  // namespace velmor::documents
