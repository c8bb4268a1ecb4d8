/*
 * Holds the property value types in one macro list and expands it into extern template
 * declarations for VelmorProperty and Wertspeicher. Code that includes this header leaves the
 * instantiation of their non-inline members to Eigenschaftstypen.cpp, which expands the same list
 * into the definitions. KeyboardNavigationMode is not in the list; the .cpp instantiates it on its
 * own.
 */
#pragma once

// Die Werttypen, die Eigenschaften heute tragen können, einmal übersetzt in Eigenschaftstypen.cpp:
// Zahlen, Wahrheitswerte, Texte, die Aufzählungen dieser Bibliothek, die Wertetypen des
// Zeichenmodells, optionale Formen und UI-Objekte. Wer einen neuen Werttyp einführt, gibt ihm eine
// Wertart (Wertart.h) und eine Zeile hier.

#include <cstdint>
#include <optional>
#include <string>

#include "base/DateTime.h"
#include "graphics/BitmapSource.h"
#include "graphics/Brush.h"
#include "graphics/PathGeometry.h"
#include "graphics/Pen.h"
#include "ui/core/Ausrichtung.h"
#include "ui/core/EingabeEreignis.h"
#include "ui/core/ExpandDirection.h"
#include "ui/core/GlyphenForm.h"
#include "ui/core/KeyGesture.h"
#include "ui/core/ManipulationModes.h"
#include "ui/core/PlacementMode.h"
#include "ui/core/Streckung.h"
#include "ui/core/Thickness.h"
#include "ui/core/VelmorObject.h"
#include "ui/core/Visibility.h"

namespace velmor::ui {
// Geometrien tragen Beschneidungen; nach Identität verglichen.
using GeometrieRef = Ref<graphics::PathGeometry>;
using PinselRef = std::shared_ptr<graphics::Brush>;
// Bilder sind unveränderlich und werden geteilt (Bildcache).
using BildRef = std::shared_ptr<const graphics::BitmapSource>;
}  // namespace velmor::ui

// X is applied to one type after another without a separator, so the macro passed in has to bring
// its own semicolons. A type with a comma, such as std::map<int, int>, would be split into two
// macro arguments and needs an alias first. No type may appear twice, not even under another name:
// BildRef and a written-out std::shared_ptr<const graphics::BitmapSource> would define the same
// instantiation twice in the .cpp. The last entry has no backslash, so a line added after it needs
// one there.
#define VELMOR_EIGENSCHAFTSTYPEN(X)                 \
  X(bool)                                           \
  X(std::int32_t)                                   \
  X(std::int64_t)                                   \
  X(std::uint32_t)                                  \
  X(double)                                         \
  X(float)                                          \
  X(std::string)                                    \
  X(::velmor::ui::FlowDirection)                    \
  X(::velmor::ui::Vorrang)                          \
  X(::velmor::ui::DispatcherPrioritaet)             \
  X(::velmor::ui::Visibility)                       \
  X(::velmor::ui::HorizontalAlignment)              \
  X(::velmor::ui::VerticalAlignment)                \
  X(::velmor::ui::Thickness)                        \
  X(::velmor::ui::CornerRadius)                     \
  X(::velmor::graphics::Color)                      \
  X(::velmor::graphics::HsvColor)                   \
  X(::velmor::graphics::Point)                      \
  X(::velmor::graphics::Size)                       \
  X(::velmor::graphics::Rect)                       \
  X(::velmor::graphics::Matrix)                     \
  X(char16_t)                                       \
  X(::velmor::base::DateTime)                       \
  X(::velmor::base::TimeSpan)                       \
  X(::velmor::ui::DayOfWeek)                        \
  X(::velmor::ui::ListSortDirection)                \
  X(::velmor::ui::ManipulationModes)                \
  X(::velmor::ui::Tastaturart)                      \
  X(::velmor::ui::Eingabeaktion)                    \
  X(::velmor::ui::KeyGesture)                       \
  X(::velmor::graphics::FillRule)                   \
  X(::velmor::graphics::PenLineJoin)                \
  X(::velmor::graphics::PenLineCap)                 \
  X(std::optional<bool>)                            \
  X(std::optional<double>)                          \
  X(std::optional<::velmor::graphics::Color>)       \
  X(std::optional<::velmor::base::DateTime>)        \
  X(std::optional<::velmor::base::TimeSpan>)        \
  X(std::optional<::velmor::ui::DayOfWeek>)         \
  X(std::optional<::velmor::ui::ListSortDirection>) \
  X(::velmor::ui::GeometrieRef)                     \
  X(::velmor::ui::PinselRef)                        \
  X(::velmor::ui::BildRef)                          \
  X(::velmor::ui::Stretch)                          \
  X(::velmor::ui::StretchDirection)                 \
  X(::velmor::graphics::BitmapScalingMode)          \
  X(::velmor::ui::ExpandDirection)                  \
  X(::velmor::ui::PlacementMode)                    \
  X(::velmor::ui::GlyphenForm)                      \
  X(::velmor::ui::Ref<::velmor::ui::VelmorObject>)

namespace velmor::ui {

// For bool this yields extern declarations of VelmorProperty<bool> and Wertspeicher<bool>. A type
// declared this way but not instantiated in the .cpp would compile and then fail at link time.
#define VELMOR_EXTERN_EIGENSCHAFT(T)       \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
// Expanded inside velmor::ui, because the macro names both templates without a qualifier.
VELMOR_EIGENSCHAFTSTYPEN(VELMOR_EXTERN_EIGENSCHAFT)
#undef VELMOR_EXTERN_EIGENSCHAFT

}  // namespace velmor::ui
