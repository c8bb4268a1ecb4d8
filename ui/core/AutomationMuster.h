#pragma once

// Die übrigen Anbieter der Muster (Auslösen, Umschalten und Auf-/Zuklappen stehen bei den Peers in
// AutomationPeer.h) und die Wörter, mit denen jeder Peer eine Aktion ablehnt.
//
// Ein Peer gibt für eine Art, die er kann, sich selbst; der Barrierebaum eines Fensters liest die
// Anbieter bei jedem Neubau und ruft ihre Aktionen nur auf dem UI-Thread. Anbieter lehnen ab, indem
// sie werfen: ElementNotEnabledException (gesperrt, schreibgeschützt), UngueltigeOperationFehler
// (passt nicht zur Struktur), ArgumentNullFehler und ArgumentBereichFehler (unbrauchbare Werte).
//
// Versätze und Längen von Texten zählen UTF-16-Einheiten des Texts des Steuerelements.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/Color.h"
#include "graphics/Rect.h"
#include "ui/core/AutomationPeer.h"

namespace velmor::ui {

// Der Schritt einer Bildlaufbitte je Achse.
enum class ScrollAmount : std::uint8_t {
  PageBack = 0,
  StepBack = 1,
  None = 2,
  PageForward = 3,
  StepForward = 4,
};

class ISelectionProvider : public virtual IAutomationMuster {
 public:
  virtual bool CanSelectMultiple() const = 0;
  virtual bool IsSelectionRequired() const = 0;
  // Die gewählten Kindelemente (nicht ihre Peers).
  virtual std::vector<Ref<UIElement>> GetSelection() const = 0;
};

class ISelectionItemProvider : public virtual IAutomationMuster {
 public:
  // Das Element, dessen Peer die Auswahl anbietet (oder eines, das für den Behälter steht).
  virtual Ref<UIElement> SelectionContainer() const = 0;
  virtual void Select() = 0;
  virtual void AddToSelection() = 0;
  virtual void RemoveFromSelection() = 0;
};

class IValueProvider : public virtual IAutomationMuster {
 public:
  virtual std::string Value() const = 0;
  virtual bool IsReadOnly() const = 0;
  // Ohne Text (nullopt) ArgumentNullFehler für „value“, vor jeder anderen Prüfung.
  virtual void SetValue(std::optional<std::string_view> value) = 0;
};

class IRangeValueProvider : public virtual IAutomationMuster {
 public:
  virtual double Value() const = 0;
  virtual double Minimum() const = 0;
  virtual double Maximum() const = 0;
  virtual double SmallChange() const = 0;
  virtual double LargeChange() const = 0;
  virtual bool IsReadOnly() const = 0;
  virtual void SetValue(double value) = 0;
};

class IScrollProvider : public virtual IAutomationMuster {
 public:
  // 0 bis 100, -1, wenn die Achse nicht rollen kann.
  virtual double HorizontalScrollPercent() const = 0;
  virtual double VerticalScrollPercent() const = 0;
  // Der sichtbare Anteil des Inhalts in Prozent.
  virtual double HorizontalViewSize() const = 0;
  virtual double VerticalViewSize() const = 0;
  virtual bool HorizontallyScrollable() const = 0;
  virtual bool VerticallyScrollable() const = 0;
  virtual void Scroll(ScrollAmount horizontal, ScrollAmount vertical) = 0;
  // -1 auf einer Achse lässt sie, wie sie ist.
  virtual void SetScrollPercent(double horizontal, double vertical) = 0;
};

class ITransformProvider : public virtual IAutomationMuster {
 public:
  // Koordinaten der Fensterwurzel.
  virtual void Move(double x, double y) = 0;
};

class IScrollItemProvider : public virtual IAutomationMuster {
 public:
  virtual void ScrollIntoView() = 0;
};

class IGridProvider : public virtual IAutomationMuster {
 public:
  virtual std::int32_t RowCount() const = 0;
  virtual std::int32_t ColumnCount() const = 0;
};

class IGridItemProvider : public virtual IAutomationMuster {
 public:
  // Ab 0; -1 ohne Platz im Gitter.
  virtual std::int32_t Row() const = 0;
  virtual std::int32_t Column() const = 0;
  virtual Ref<UIElement> ContainingGrid() const = 0;
};

class ITextProvider : public virtual IAutomationMuster {
 public:
  virtual std::int32_t TextLength() const = 0;
  virtual std::int32_t SelectionStart() const = 0;
  virtual std::int32_t SelectionLength() const = 0;
  virtual std::int32_t CaretIndex() const = 0;
  // Die Einheiten [start, start + laenge) des Texts, am Textende gekürzt; ein angeschnittenes
  // Ersatzpaar an einem Ende bleibt halb stehen, der Leser schneidet es ab.
  virtual std::u16string GetText(std::int32_t start, std::int32_t laenge) const = 0;
  virtual void Select(std::int32_t start, std::int32_t length) = 0;
  // Im eigenen Koordinatenraum des Elements.
  virtual graphics::Rect GetCharacterBounds(std::int32_t index) const = 0;
};

// Nur Kennzeichen: das Gitter ist eine Tabelle, das Element eine ihrer Zellen.
class ITableProvider : public virtual IAutomationMuster {};
class ITableItemProvider : public virtual IAutomationMuster {};

// Die Merkmale des Textlaufs um einen Versatz.
struct Textattributsatz {
  std::string Familie;
  double Groesse = 0;
  std::int32_t Gewicht = 0;
  bool Kursiv = false;
  bool Unterstrichen = false;
  bool Durchgestrichen = false;
  // 0 Grundlinie, 1 hochgestellt, 2 tiefgestellt.
  std::uint8_t Lage = 0;
  std::optional<graphics::Color> Vordergrund;
  std::optional<graphics::Color> Hintergrund;
  friend bool operator==(const Textattributsatz&, const Textattributsatz&) = default;
};

// Ohne eigene Art: der Barrierebaum sucht sie an dem Objekt, das ein Peer für Text liefert.
class ITextAttributeProvider : public virtual IAutomationMuster {
 public:
  // Die Merkmale am Versatz; start und ende werden die Grenzen des Laufs.
  virtual Textattributsatz GetAttributes(std::int32_t offset, std::int32_t& start,
                                         std::int32_t& ende) const = 0;
  // Die Zeile um den Versatz: Anfang und Ende.
  virtual std::pair<std::int32_t, std::int32_t> GetLine(std::int32_t offset) const = 0;
};

// Die gemeinsamen Wörter und Meldungen der Ablehnungen.
struct Ablehnung {
  Ablehnung() = delete;

  static constexpr std::string_view Ausloesen = "Auslösen";
  static constexpr std::string_view Umschalten = "Umschalten";
  static constexpr std::string_view Aufklappen = "Aufklappen";
  static constexpr std::string_view Zuklappen = "Zuklappen";
  static constexpr std::string_view Waehlen = "Wählen";
  static constexpr std::string_view Auswaehlen = "Auswählen";
  static constexpr std::string_view ZurAuswahl = "Zur Auswahl hinzufügen";
  static constexpr std::string_view AusAuswahl = "Aus der Auswahl entfernen";
  static constexpr std::string_view WertSetzen = "Wert setzen";
  static constexpr std::string_view Bildlauf = "Bildlauf";
  static constexpr std::string_view Verschieben = "Verschieben";

  static constexpr std::string_view NichtMehrAngeboten = "Das Element bietet diese Aktion nicht mehr an.";

  // "<Aktion> ist nicht möglich: <Grund>" als ElementNotEnabledException, etwa für einen
  // schreibgeschützten Wert.
  [[noreturn]] static void Unmoeglich(std::string_view aktion, std::string_view grund);
  // "Erlaubt ist <minimum> bis <maximum>." mit der Textform der Eigenschaftsmeldungen.
  static std::string Intervall(double minimum, double maximum);
  // Wirft ArgumentBereichFehler, wenn wert nicht in [minimum, maximum] liegt (NaN nie).
  static void PruefeIntervall(std::string_view parameter, double wert, double minimum, double maximum);
  // Wirft ArgumentNullFehler für „value“ ohne Text und gibt ihn sonst zurück.
  static std::string_view Wert(std::optional<std::string_view> value);
};

}  // namespace velmor::ui
