#pragma once

// Ziehen von Listenelementen: die Nutzlast (ListenEintraege, im Datenobjekt unter
// „Velmor.Eintraege“ und nur im selben Prozess lesbar, dazu der Text der Elemente mit CR LF), die
// Schwelle, ab der ein Druck ein Ziehen wird (Ziehbeginn), und die Helfer, die die veränderbare
// Liste hinter einem Steuerelement finden, ein Element in einer Liste suchen und das Ablegen
// ausführen. Listen, Bäume und das Datengitter teilen sie.
//
// Ablegen verschiebt erst (entfernt die gezogenen Elemente aus ihren Herkunftslisten) und fügt dann
// ein. Scheitert ein Schritt, wird alles Getane rückwärts zurückgenommen, bevor der Fehler gemeldet
// wird: kein Element geht verloren und keines steht doppelt.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "graphics/Rect.h"
#include "ui/core/DataObject.h"
#include "ui/core/INotifyCollectionChanged.h"

namespace velmor::ui {

class DragEventArgs;
class ItemsControl;
class UIElement;
class Visual;

using ListeRef = std::shared_ptr<IList>;

class ListenEintraege final : public VelmorObject {
  VELMOR_TYP()
 public:
  using HerkunftVon = std::function<ListeRef(const ObjektRef&)>;

  ListenEintraege(const Ref<UIElement>& quelle, std::vector<ObjektRef> elemente, const HerkunftVon& herkunft);

  const Ref<UIElement>& Quelle() const noexcept { return quelle_; }
  const std::vector<ObjektRef>& Elemente() const noexcept { return elemente_; }
  // Die Liste, aus der ein Element beim Verschieben entfernt wird, oder keine (nach Identität).
  ListeRef Herkunft(const ObjektRef& element) const;

 private:
  Ref<UIElement> quelle_;
  std::vector<ObjektRef> elemente_;
  std::unordered_map<const VelmorObject*, ListeRef> herkunft_;
};

// Der Druckpunkt und die Schwelle von 4 Einheiten, nach der ein Druck ein Ziehen wird.
struct Ziehbeginn {
  static constexpr double kSchwelle = 4;
  bool Aktiv = false;
  graphics::Point Punkt{0, 0};

  void Beginne(graphics::Point p) noexcept {
    Punkt = p;
    Aktiv = true;
  }
  // Meldet das Überschreiten einmal je Druck.
  bool Ueberschritten(double x, double y) noexcept;
};

class Listenziehen {
 public:
  Listenziehen() = delete;

  static constexpr std::string_view kFormat = "Velmor.Eintraege";
  static constexpr std::int32_t kMaxElemente = 10000;

  static Ref<DataObject> Daten(const Ref<ListenEintraege>& nutzlast, const std::optional<std::string>& text);
  // Der Text der Elemente, mit CR LF verbunden (keins gibt eine leere Zeile).
  static std::string Text(const std::vector<ObjektRef>& elemente);
  static Ref<ListenEintraege> Eintraege(const DragEventArgs& e);
  static Ref<ListenEintraege> Eintraege(const DataObject* daten);
  static ListeRef Veraenderbar(const ItemsControl& steuerung);
  static ListeRef Veraenderbar(const ObjektRef& liste);
  static std::int32_t Stelle(IList& liste, const ObjektRef& element);
  // Legt ab; false, wenn ein Fehler gemeldet und genommen wurde (dann ist alles wie vorher).
  static bool Lege(IList& ziel, std::int32_t index, const ListenEintraege& nutzlast, bool verschieben);
  static graphics::Point ZuWurzel(const Visual* element, double x, double y);
};

}  // namespace velmor::ui
