/*
 * Provides the millimetre tables for photo and ISO formats and the lookup by name. The accessors
 * build their table on the first call and return the same object afterwards.
 */
#include "documents/PageSize.h"

namespace velmor::documents {

std::optional<Seitenmass> Formattabelle::Finde(std::string_view name) const noexcept {
  // A linear search in fill order: with duplicate names the first entry wins, and an unknown name
  // gives nullopt.
  for (const auto& [n, mass] : eintraege_)
    if (n == name)
      return mass;
  return std::nullopt;
}

const Formattabelle& PageSize::PhotoFormats() {
  // Initialisation of a local static is thread-safe, and the returned reference stays valid until
  // the program's static objects are destroyed.
  static const Formattabelle tabelle({
      {"PASSFOTO", {35, 45}},
      {"PASSPORT", {35, 45}},
      {"PASSFOTO_US", {51, 51}},
      {"PASSPORT_US", {51, 51}},
      {"FOTO9X13", {89, 127}},
      {"FOTO10X15", {102, 152}},
      {"FOTO13X18", {127, 178}},
      {"FOTO15X20", {152, 203}},
      {"FOTO15X21", {152, 216}},
      {"FOTO20X30", {203, 305}},
      {"PHOTO4X6", {101.6, 152.4}},
      {"PHOTO5X7", {127, 177.8}},
      {"PHOTO6X8", {152.4, 203.2}},
      {"PHOTO8X10", {203.2, 254}},
  });
  return tabelle;
}

const Formattabelle& PageSize::IsoFormats() {
  // Sizes are whole millimetres with the short side first. Within the A series, the long side
  // halves into the next short side, rounded down: A4 with 297 leads to A5 with 148.
  static const Formattabelle tabelle({
      {"A0", {841, 1189}}, {"A1", {594, 841}},   {"A2", {420, 594}},  {"A3", {297, 420}}, {"A4", {210, 297}},
      {"A5", {148, 210}},  {"A6", {105, 148}},   {"A7", {74, 105}},   {"A8", {52, 74}},   {"A9", {37, 52}},
      {"A10", {26, 37}},   {"B0", {1000, 1414}}, {"B1", {707, 1000}}, {"B2", {500, 707}}, {"B3", {353, 500}},
      {"B4", {250, 353}},  {"B5", {176, 250}},   {"B6", {125, 176}},  {"B7", {88, 125}},  {"B8", {62, 88}},
      {"B9", {44, 62}},    {"B10", {31, 44}},    {"C0", {917, 1297}}, {"C1", {648, 917}}, {"C2", {458, 648}},
      {"C3", {324, 458}},  {"C4", {229, 324}},   {"C5", {162, 229}},  {"C6", {114, 162}}, {"C7", {81, 114}},
      {"C8", {57, 81}},    {"C9", {40, 57}},     {"C10", {28, 40}},
  });
  return tabelle;
}

}  // namespace velmor::documents
