/*
 * Builds themes and decides which one stands in for elements without their own. SetzeStil checks a
 * style, seals it and files it under a type; StilFuer finds it again by walking up the base types.
 * Standard asks the installed supplier and falls back to a shared empty theme.
 */
#include "ui/core/Theme.h"

#include <atomic>

namespace velmor::ui {

template class VelmorProperty<Ref<Theme>>;
template class Wertspeicher<Ref<Theme>>;
template class VelmorProperty<Ref<Style>>;
template class Wertspeicher<Ref<Style>>;

const RessourcenSchluessel<PinselRef> Theme::Textfarbe("Textfarbe");
const RessourcenSchluessel<std::string> Theme::Schriftfamilie("Schriftfamilie");
const RessourcenSchluessel<double> Theme::Schriftgroesse("Schriftgroesse");

namespace {

std::atomic<Theme::Lieferant> lieferant{nullptr};

}  // namespace

Theme::Theme(std::string name) : name_(std::move(name)), resources_(std::make_shared<ResourceDictionary>()) {
  if (woerterbuch_detail::IstLeer(name_))
    throw base::ArgumentFehler("Ein Theme braucht einen Namen.", "name");
}

void Theme::SetzeStil(const Typ* typ, const Ref<Style>& stil) {
  if (!typ)
    throw base::ArgumentNullFehler("typ");
  if (!stil)
    throw base::ArgumentNullFehler("stil");
  if (Eingefroren())
    throw base::UngueltigeOperationFehler("Das Theme ist eingefroren und kann nicht geändert werden.");
  // A style made for a base type may be entered for a derived one, not the other way round.
  if (!typ->IstEin(*stil->TargetType()))
    throw base::ArgumentFehler(
        "Der Style für " + stil->TargetType()->Name() + " passt nicht auf " + typ->Name() + ".", "stil");
  // Stands before Versiegle, so that an exception here leaves style and table as they were.
  resources_->PruefeSchreiben(false);
  stil->Versiegle();
  stile_[typ] = stil;
}

Ref<Style> Theme::StilFuer(const Typ* typ) const {
  if (!typ)
    throw base::ArgumentNullFehler("typ");
  if (stile_.empty())
    return nullptr;
  // The type without a base ends the walk and is not looked up itself.
  for (const Typ* t = typ; t && t->Basis(); t = t->Basis())
    if (const auto treffer = stile_.find(t); treffer != stile_.end())
      return treffer->second;
  return nullptr;
}

Ref<Theme> Theme::Standard() {
  if (const Lieferant l = lieferant.load(std::memory_order_acquire))
    if (Ref<Theme> t = l())
      return t;
  // Also reached when a supplier is set but returns null; built once, on first need.
  static const Ref<Theme> leer = [] {
    auto t = std::make_shared<Theme>("Leer");
    t->Resources().FriereEin();
    return t;
  }();
  return leer;
}

void Theme::SetzeStandardLieferant(Lieferant l) noexcept {
  lieferant.store(l, std::memory_order_release);
}

}  // namespace velmor::ui
