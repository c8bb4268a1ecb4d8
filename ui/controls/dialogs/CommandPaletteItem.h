#pragma once

// Ein Eintrag der Befehlspalette: Titel, Gruppe, Tastenkürzel und was läuft (ein Befehl mit
// Parameter oder, nur aus Code, ein Menüeintrag, den die Palette wie ein Benutzer betätigt).
// Titel und Gruppe kommen auch aus Manifesten von Erweiterungen; die Anzeige hält die Palette
// zusätzlich in UTF-16 bereit, damit das Filtern je Tastendruck nichts umwandelt.

#include <string>

#include "ui/core/Befehl.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class MenuItem;

class CommandPaletteItem final : public VelmorObject {
  VELMOR_TYP()
 public:
  const std::string& Title() const noexcept { return titel_; }
  void SetTitle(std::string w);
  const std::string& Group() const noexcept { return gruppe_; }
  void SetGroup(std::string w);
  const std::string& Shortcut() const noexcept { return kuerzel_; }
  void SetShortcut(std::string w) { kuerzel_ = std::move(w); }
  const std::shared_ptr<RelayCommand>& Command() const noexcept { return befehl_; }
  void SetCommand(std::shared_ptr<RelayCommand> w) { befehl_ = std::move(w); }
  const Ref<VelmorObject>& CommandParameter() const noexcept { return parameter_; }
  void SetCommandParameter(Ref<VelmorObject> w) { parameter_ = std::move(w); }
  const Ref<VelmorObject>& Tag() const noexcept { return tag_; }
  void SetTag(Ref<VelmorObject> w) { tag_ = std::move(w); }
  // Statt eines Befehls: ein Menüeintrag, der betätigt wird.
  const Ref<MenuItem>& Menueeintrag() const noexcept { return menueeintrag_; }
  void SetMenueeintrag(Ref<MenuItem> w) { menueeintrag_ = std::move(w); }

  // „Gruppe: Titel“, ohne Gruppe der Titel.
  const std::string& Anzeige() const noexcept { return anzeige_; }
  const std::u16string& Anzeige16() const noexcept { return anzeige16_; }
  bool KannAusfuehren() const;
  // false, wenn der Eintrag nicht ausführen kann; sonst läuft Befehl oder Menüeintrag.
  bool Ausfuehren();

  std::string ToString() const override { return anzeige_; }

 private:
  void NeueAnzeige();

  std::string titel_, gruppe_, kuerzel_, anzeige_;
  std::u16string anzeige16_;
  std::shared_ptr<RelayCommand> befehl_;
  Ref<VelmorObject> parameter_, tag_;
  Ref<MenuItem> menueeintrag_;
};

}  // namespace velmor::ui
