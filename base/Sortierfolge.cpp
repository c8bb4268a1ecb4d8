/*
 * Resolves a culture to a cached collation locale and compares texts with it. Fuer loads one
 * object per entry of the Kultur table on first use and falls back to DesBenutzers, which itself
 * falls back to the "C" locale.
 */
#include "base/Sortierfolge.h"

#include <cstring>
#include <mutex>

namespace velmor::base {

namespace {

locale_t Lade(const char* name) noexcept {
  return ::newlocale(LC_COLLATE_MASK, name, static_cast<locale_t>(0));
}

}  // namespace

const Sortierfolge& Sortierfolge::DesBenutzers() noexcept {
  static const Sortierfolge folge = [] {
    if (locale_t l = Lade(""))
      return Sortierfolge(l, "");
    return Sortierfolge(Lade("C"), "C");
  }();
  return folge;
}

const Sortierfolge& Sortierfolge::Fuer(const Kultur& kultur) noexcept {
  const auto regionen = Kultur::Regionen();
  // The index below comes from the address, so a copy of a table entry also gets the user's order.
  if (&kultur < regionen.data() || &kultur >= regionen.data() + regionen.size())
    return DesBenutzers();
  constexpr std::size_t kPlaetze = 16;
  static std::once_flag einmal[kPlaetze];
  static const Sortierfolge* folgen[kPlaetze];
  const auto i = static_cast<std::size_t>(&kultur - regionen.data());
  if (i >= kPlaetze)
    return DesBenutzers();
  std::call_once(einmal[i], [&] {
    std::string name = kultur.Name();
    if (const std::size_t strich = name.find('-'); strich != std::string::npos)
      name[strich] = '_';
    name += ".UTF-8";
    if (locale_t l = Lade(name.c_str()))
      folgen[i] = new Sortierfolge(l, name);  // lebt bis zum Ende des Prozesses
    else
      folgen[i] = &DesBenutzers();
  });
  return *folgen[i];
}

int Sortierfolge::Vergleiche(const char* a, const char* b) const noexcept {
  // A null folge_, as when even "C" fails to load, means plain byte order.
  if (folge_)
    return ::strcoll_l(a, b, folge_);
  return std::strcmp(a, b);
}

}  // namespace velmor::base
