/*
 * Turns the colour enumerations into types the property system can store and name, and gives the
 * controls a common way to report a colour change. For each enumeration one overload returns the
 * type name and another the name of a value, picked by argument type alone. A control keeps one
 * Farbmeldung beside its event and hands it event, sender and both colours at each change. The
 * argument object is created at the first raise and filled again for later ones.
 */
#pragma once

// Die Aufzählungen der Farbsteuerelemente als Werttypen des Eigenschaftssystems und das Argument
// von ColorChanged, das Farbfläche, Kanalregler, Farbansicht und Farbwähler gemeinsam melden.
//
// Farbmeldung hält das wiederverwendete Argument eines Steuerelements: ein Auslösen, während ein
// Handler desselben Elements noch läuft, bekommt ein eigenes, damit der äussere Handler sein
// Argument unverändert behält.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "base/Ereignis.h"
#include "graphics/Color.h"
#include "ui/controls/colour/Farbrechnung.h"
#include "ui/core/CancelEventArgs.h"
#include "ui/core/VelmorObject.h"

namespace velmor::ui {

// The numbers of the enumerations here are also the indices into the name tables below, so
// inserting or renumbering a member means moving its name too.
enum class ColorSpectrumComponents : std::uint8_t { SaturationValue = 0, HueSaturation = 1, HueValue = 2 };
enum class ColorSpectrumShape : std::uint8_t { Box = 0, Ring = 1 };
enum class ColorModel : std::uint8_t { Hsva = 0, Rgba = 1 };
enum class ColorViewLayout : std::uint8_t { Tabs = 0, Stacked = 1 };

// The parameter has no name because its value is ignored; only its type selects the overload.
constexpr std::string_view ArtName(ColorComponent) noexcept {
  return "ColorComponent";
}
constexpr std::string_view MitgliedsName(ColorComponent w) noexcept {
  constexpr std::string_view namen[] = {"Hue", "Saturation", "Value", "Alpha", "Red", "Green", "Blue"};
  const auto i = static_cast<std::size_t>(w);
  // A number outside the enumeration, such as 7 cast to ColorComponent, gives an empty view
  // instead of a read past the table.
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(ColorSpectrumComponents) noexcept {
  return "ColorSpectrumComponents";
}
constexpr std::string_view MitgliedsName(ColorSpectrumComponents w) noexcept {
  constexpr std::string_view namen[] = {"SaturationValue", "HueSaturation", "HueValue"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(ColorSpectrumShape) noexcept {
  return "ColorSpectrumShape";
}
constexpr std::string_view MitgliedsName(ColorSpectrumShape w) noexcept {
  constexpr std::string_view namen[] = {"Box", "Ring"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(ColorModel) noexcept {
  return "ColorModel";
}
constexpr std::string_view MitgliedsName(ColorModel w) noexcept {
  constexpr std::string_view namen[] = {"Hsva", "Rgba"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(ColorViewLayout) noexcept {
  return "ColorViewLayout";
}
constexpr std::string_view MitgliedsName(ColorViewLayout w) noexcept {
  constexpr std::string_view namen[] = {"Tabs", "Stacked"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}

// Stops each including source from instantiating these templates itself. The definitions stand in
// Farbarten.cpp, so a further enumeration needs its two lines in both places.
extern template class VelmorProperty<ColorComponent>;
extern template class Wertspeicher<ColorComponent>;
extern template class VelmorProperty<ColorSpectrumComponents>;
extern template class Wertspeicher<ColorSpectrumComponents>;
extern template class VelmorProperty<ColorSpectrumShape>;
extern template class Wertspeicher<ColorSpectrumShape>;
extern template class VelmorProperty<ColorModel>;
extern template class Wertspeicher<ColorModel>;
extern template class VelmorProperty<ColorViewLayout>;
extern template class Wertspeicher<ColorViewLayout>;

// The object may be filled again by the next raise, so a handler that needs the colours later
// copies them rather than keeping the reference.
struct ColorChangedEventArgs : EventArgs {
  graphics::Color OldColor;
  graphics::Color NewColor;
};

using ColorChangedEreignis = base::Ereignis<VelmorObject&, const ColorChangedEventArgs&>;

// Belongs to one control, because laeuft_ tells nesting only among raises that go through the same
// instance. The unique_ptr makes it non-copyable.
class Farbmeldung {
 public:
  // Löst ereignis mit (alt, neu) aus; der Fehler eines Handlers geht an Anwendung::MeldeAusnahme,
  // die Handler danach laufen dann nicht mehr.
  void Loese(const ColorChangedEreignis& ereignis, VelmorObject& sender, graphics::Color alt,
             graphics::Color neu);
  // Null until the first Loese; afterwards it stays the same object and carries the colours of the
  // last raise that was not nested.
  const ColorChangedEventArgs* Geteilt() const noexcept { return args_.get(); }

 private:
  std::unique_ptr<ColorChangedEventArgs> args_;
  bool laeuft_ = false;
};

}  // namespace velmor::ui
