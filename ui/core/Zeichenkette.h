#pragma once

// Ein Text als Objekt: Inhalte, Köpfe und Datenkontexte sind Objekte, und der häufigste Inhalt ist
// ein blosser Text („OK“, „Abbrechen“). Unveränderlich; zwei Zeichenketten mit gleichem Text sind
// gleich.

#include <string>

#include "ui/core/VelmorObject.h"

namespace velmor::ui {

class Zeichenkette final : public VelmorObject {
  VELMOR_TYP()
 public:
  explicit Zeichenkette(std::string text) : text_(std::move(text)) {}

  const std::string& Text() const noexcept { return text_; }
  // Der Text, wenn das Objekt eine Zeichenkette ist, sonst nichts.
  static const std::string* TextVon(const VelmorObject* objekt) noexcept;

  std::string ToString() const override { return text_; }
  bool Equals(const VelmorObject& anderes) const noexcept override;
  std::size_t GetHashCode() const noexcept override { return std::hash<std::string>()(text_); }

 private:
  const std::string text_;
};

}  // namespace velmor::ui
