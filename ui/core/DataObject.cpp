/*
 * Stores values under format names and reads them back by type. The typed setters and getters all
 * go through SetData and Lies, so both sides of a format must agree on the exact stored type.
 * AlleDateipfade merges the two file formats, and HatSystemformat builds on that result.
 */
#include "ui/core/DataObject.h"

#include <algorithm>

#include "base/Fehler.h"
#include "ui/core/Ziehordner.h"

namespace velmor::ui {

// any_cast on a pointer gives null for a different type, so a wrongly typed value reads like a
// missing one. A const char* stored as text, for example, is not found as std::string.
template <class T>
const T* DataObject::Lies(std::string_view format) const {
  const std::any* w = GetData(format);
  return w ? std::any_cast<T>(w) : nullptr;
}

void DataObject::SetData(std::string_view format, std::any wert) {
  if (format.empty())
    throw base::ArgumentNullFehler("Das Format darf weder fehlen noch leer sein.", "format");
  const auto it = werte_.find(format);
  // An empty value deletes the format, and deleting an absent one does nothing.
  if (!wert.has_value()) {
    if (it != werte_.end())
      werte_.erase(it);
    return;
  }
  if (it != werte_.end()) {
    it->second = std::move(wert);
    return;
  }
  // The limit applies to new names only; replacing a value has already returned above and still
  // works when the object is full.
  if (werte_.size() >= kMaxFormate)
    throw base::UngueltigeOperationFehler("Höchstens " + std::to_string(kMaxFormate) +
                                          " Formate je Datenobjekt.");
  werte_.emplace(std::string(format), std::move(wert));
}

const std::any* DataObject::GetData(std::string_view format) const {
  const auto it = werte_.find(format);
  return it == werte_.end() ? nullptr : &it->second;
}

std::vector<std::string> DataObject::Formate() const {
  std::vector<std::string> namen;
  namen.reserve(werte_.size());
  for (const auto& [name, wert] : werte_)
    namen.push_back(name);
  return namen;
}

void DataObject::SetText(std::string_view text) {
  // The copy into std::string matters: GetText asks for exactly this type and would not find a
  // string_view.
  SetData(FormatText, std::string(text));
}

void DataObject::SetFiles(std::span<const std::string> pfade) {
  SetData(FormatDateipfade, std::vector<std::string>(pfade.begin(), pfade.end()));
}

void DataObject::SetDateien(const Dateiliste& dateien) {
  SetData(FormatDateien, dateien);
}

void DataObject::SetAdressen(std::span<const std::string> adressen) {
  SetData(FormatAdressen, std::vector<std::string>(adressen.begin(), adressen.end()));
}

void DataObject::SetVersprechen(Versprechen eintraege) {
  SetData(FormatVersprechen, std::move(eintraege));
}

std::optional<std::string> DataObject::GetText() const {
  const auto* t = Lies<std::string>(FormatText);
  return t ? std::optional<std::string>(*t) : std::nullopt;
}

std::vector<std::string> DataObject::GetFiles() const {
  const auto* pfade = Lies<std::vector<std::string>>(FormatDateipfade);
  if (!pfade)
    return {};
  std::vector<std::string> ohneMarken;
  ohneMarken.reserve(pfade->size());
  // Marker paths are left out of the result but remain in the stored value, which GetData still
  // returns unfiltered.
  for (const auto& p : *pfade)
    if (!Ziehordner::IstMarke(p))
      ohneMarken.push_back(p);
  return ohneMarken;
}

DataObject::Dateiliste DataObject::GetDateien() const {
  const auto* d = Lies<Dateiliste>(FormatDateien);
  return d ? *d : Dateiliste{};
}

std::vector<std::string> DataObject::GetAdressen() const {
  const auto* a = Lies<std::vector<std::string>>(FormatAdressen);
  return a ? *a : std::vector<std::string>{};
}

// Unlike the getters that copy, this one points into the object, so the pointer must not be used
// after the entry is removed.
const DataObject::Versprechen* DataObject::GetVersprechen() const {
  return Lies<Versprechen>(FormatVersprechen);
}

std::vector<std::string> DataObject::AlleDateipfade() const {
  std::vector<std::string> pfade = GetFiles();
  if (const auto* dateien = Lies<Dateiliste>(FormatDateien))
    for (const auto& d : *dateien) {
      if (!d)
        continue;
      // Entries without a local path are skipped, and a path already collected is not added again.
      // With "a" in the path list and files at "a" and "b", the result is "a", "b".
      std::optional<std::string> p = d->LokalerPfad();
      if (p && std::find(pfade.begin(), pfade.end(), *p) == pfade.end())
        pfade.push_back(std::move(*p));
    }
  return pfade;
}

// Presence is enough for text, HTML and promises, so even an empty text counts. Addresses and
// files need at least one entry, and a path list holding nothing but markers does not count.
bool DataObject::HatSystemformat() const {
  if (GetVersprechen() || Lies<std::string>(FormatText) || Lies<std::string>(FormatHtml))
    return true;
  if (const auto* a = Lies<std::vector<std::string>>(FormatAdressen); a && !a->empty())
    return true;
  return !AlleDateipfade().empty();
}

}  // namespace velmor::ui
