#pragma once

// Die Seiten eines Assistenten in ihrer Folge. Einfügen prüft vor jeder Änderung: keine leere
// Seite, der Thread des Assistenten, keine Seite, die schon in einem Assistenten steht (auch nicht
// in diesem), höchstens 256 Seiten; eine Ablehnung lässt die Sammlung, wie sie war. Ersetzen über
// Set ist Entfernen und Einfügen mit denselben Prüfungen, geprüft, bevor die alte Seite geht. Nach
// jeder Änderung führt der Assistent seinen Index nach, ohne Seitenwechsel zu melden.

#include <cstdint>
#include <vector>

#include "ui/controls/dialogs/WizardPage.h"

namespace velmor::ui {

class WizardPageCollection {
 public:
  static constexpr std::int32_t kMaxSeiten = 256;

  explicit WizardPageCollection(ui::Wizard& wizard) : wizard_(wizard) {}
  WizardPageCollection(const WizardPageCollection&) = delete;
  WizardPageCollection& operator=(const WizardPageCollection&) = delete;

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(seiten_.size()); }
  const Ref<WizardPage>& operator[](std::int32_t index) const;
  std::int32_t IndexOf(const WizardPage* seite) const noexcept;
  bool Contains(const WizardPage* seite) const noexcept { return IndexOf(seite) >= 0; }
  const std::vector<Ref<WizardPage>>& Seiten() const noexcept { return seiten_; }

  void Add(const Ref<WizardPage>& seite) { InsertItem(Count(), seite); }
  void Insert(std::int32_t index, const Ref<WizardPage>& seite) { InsertItem(index, seite); }
  void RemoveAt(std::int32_t index) { RemoveItem(index); }
  bool Remove(const WizardPage* seite);
  void Clear() { ClearItems(); }
  // Ersetzt die Seite am Index.
  void Set(std::int32_t index, const Ref<WizardPage>& seite);

  void InsertItem(std::int32_t index, const Ref<WizardPage>& seite);
  void RemoveItem(std::int32_t index);
  void ClearItems();
  // Die Prüfungen des Einfügens; anzahl ist die Zahl der Seiten nach dem Herausnehmen.
  void Pruefe(const WizardPage* seite, std::int32_t anzahl) const;

 private:
  void PruefeIndex(std::int32_t index, std::int32_t grenze) const;

  ui::Wizard& wizard_;
  std::vector<Ref<WizardPage>> seiten_;
};

}  // namespace velmor::ui
