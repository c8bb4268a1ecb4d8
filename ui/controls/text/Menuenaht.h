#pragma once

// Was die Textanzeige von Kontextmenüs und Hinweisen braucht: der auswählbare Textblock ein Menü mit
// beschrifteten Einträgen (Kopieren, Alles auswählen), die Verweisflächen den Hinweis ihres
// Verweises. Menüs und Hinweise wohnen in den Bibliotheken darüber; die füllen diese Naht einmal beim
// Start, bevor das erste Element entsteht. Ohne Füllung hat ein Block kein Kontextmenü und eine
// Fläche keinen Hinweis, sonst ändert sich nichts.
//
// Rückrufe, die ein Element dem Menü gibt, halten es schwach: das Element hält sein Menü.

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "ui/core/UIElement.h"

namespace velmor::ui {

class IKontextmenue {
 public:
  virtual ~IKontextmenue() = default;
  // Ein neuer Eintrag am Ende; klick läuft bei seinem Click. Gibt seine Nummer (0, 1, …).
  virtual std::size_t NeuerEintrag(std::function<void()> klick) = 0;
  virtual void Beschrifte(std::size_t eintrag, std::string_view text) = 0;
  virtual void SetzeAktiv(std::size_t eintrag, bool aktiv) = 0;
  // offen läuft bei jedem Öffnen des Menüs.
  virtual void BeiOffen(std::function<void()> offen) = 0;
  virtual bool IstOffen() const = 0;
  // Hängt das Menü an das Element: von da an öffnet der Kontextmenüdienst es dort.
  virtual void HaengeAn(UIElement& element) = 0;
};

struct Menuenaht {
  using Menuebauer = std::function<std::unique_ptr<IKontextmenue>()>;
  using Hinweissetzer = std::function<void(UIElement& element, const Ref<VelmorObject>& hinweis)>;
  using Hinweisleser = std::function<Ref<VelmorObject>(const UIElement& element)>;

  Menuebauer NeuesMenue;
  Hinweissetzer SetzeHinweis;
  Hinweisleser LiesHinweis;

  // Die eine Naht des Prozesses.
  static Menuenaht& Von() noexcept;
};

}  // namespace velmor::ui
