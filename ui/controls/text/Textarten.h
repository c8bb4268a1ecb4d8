#pragma once

// Die Aufzählungen der Textanzeige und ihre Werttypen: Schriftstil, Umbruch, Kürzung,
// Textverzierungen (Flaggen) und Grundlinienlage, dazu die Ausrichtung des Textsatzes und die
// Schriftbibliothek, die Kultur, eine URI und ein Befehl als Eigenschaftswert. Übersetzt werden sie in
// Textarten.cpp.

#include <cstdint>
#include <iterator>
#include <memory>
#include <string_view>

#include "base/Kultur.h"
#include "base/Uri.h"
#include "text/Schriftbibliothek.h"
#include "text/TextFormatierer.h"
#include "ui/core/Befehl.h"
#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/Flaggen.h"

namespace velmor::ui {

enum class FontStyle : std::uint8_t { Normal = 0, Italic = 1 };
enum class TextWrapping : std::uint8_t { NoWrap = 0, Wrap = 1 };
enum class TextTrimming : std::uint8_t { None = 0, CharacterEllipsis = 1 };
enum class TextDecorations : std::uint8_t { None = 0, Underline = 1, Strikethrough = 2, Overline = 4 };
enum class BaselineAlignment : std::uint8_t { Baseline = 0, Superscript = 1, Subscript = 2 };
// Wann eine Verweisbeschriftung ihre Verweise unterstreicht.
enum class LinkBehavior : std::uint8_t {
  SystemDefault = 0,
  AlwaysUnderline = 1,
  HoverUnderline = 2,
  NeverUnderline = 3
};
template <>
inline constexpr bool IstFlaggen<TextDecorations> = true;

using BibliothekRef = std::shared_ptr<text::Schriftbibliothek>;
// Eine Kultur als Eigenschaftswert; die Kulturen sind statisch, der Verweis besitzt nichts.
using KulturRef = std::shared_ptr<const base::Kultur>;
// Eine URI als Eigenschaftswert (leer: keine) und der Befehl, den Knöpfe und Verweise tragen.
using UriRef = std::shared_ptr<const base::Uri>;
using RelayCommandRef = std::shared_ptr<RelayCommand>;

std::string_view MitgliedsName(FontStyle w) noexcept;
std::string_view MitgliedsName(TextWrapping w) noexcept;
std::string_view MitgliedsName(TextTrimming w) noexcept;
// Einzelne Flaggen und None; Verbindungen erscheinen als Zahl.
std::string_view MitgliedsName(TextDecorations w) noexcept;
std::string_view MitgliedsName(BaselineAlignment w) noexcept;
constexpr std::string_view ArtName(FontStyle) noexcept {
  return "FontStyle";
}
constexpr std::string_view ArtName(TextWrapping) noexcept {
  return "TextWrapping";
}
constexpr std::string_view ArtName(TextTrimming) noexcept {
  return "TextTrimming";
}
constexpr std::string_view ArtName(TextDecorations) noexcept {
  return "TextDecorations";
}
constexpr std::string_view ArtName(LinkBehavior) noexcept {
  return "LinkBehavior";
}
constexpr std::string_view MitgliedsName(LinkBehavior w) noexcept {
  constexpr std::string_view namen[] = {"SystemDefault", "AlwaysUnderline", "HoverUnderline",
                                        "NeverUnderline"};
  const auto i = static_cast<std::size_t>(w);
  return i < std::size(namen) ? namen[i] : std::string_view();
}
constexpr std::string_view ArtName(BaselineAlignment) noexcept {
  return "BaselineAlignment";
}

}  // namespace velmor::ui

// Die Ausrichtung gehört dem Textsatz, der das Eigenschaftssystem nicht kennt; ihre Namen stehen
// hier, im Namensraum des Typs.
namespace velmor::text {
std::string_view MitgliedsName(TextAusrichtung w) noexcept;
constexpr std::string_view ArtName(TextAusrichtung) noexcept {
  return "TextAusrichtung";
}
}  // namespace velmor::text

#define VELMOR_TEXTARTEN(X)          \
  X(::velmor::ui::FontStyle)         \
  X(::velmor::ui::TextWrapping)      \
  X(::velmor::ui::TextTrimming)      \
  X(::velmor::ui::TextDecorations)   \
  X(::velmor::ui::BaselineAlignment) \
  X(::velmor::ui::LinkBehavior)      \
  X(::velmor::text::TextAusrichtung) \
  X(::velmor::ui::BibliothekRef)     \
  X(::velmor::ui::KulturRef)         \
  X(::velmor::ui::UriRef)            \
  X(::velmor::ui::RelayCommandRef)

namespace velmor::ui {
#define VELMOR_EXTERN_TEXTART(T)           \
  extern template class VelmorProperty<T>; \
  extern template class Wertspeicher<T>;
VELMOR_TEXTARTEN(VELMOR_EXTERN_TEXTART)
#undef VELMOR_EXTERN_TEXTART
}  // namespace velmor::ui
