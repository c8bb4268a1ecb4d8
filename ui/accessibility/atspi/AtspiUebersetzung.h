#pragma once

// Die Übersetzung zwischen dem Stand eines Fensters und dem Wortschatz von AT-SPI: Objektpfade,
// Rollen, Zustandsmengen, Schnittstellen, Aktionen, Merkmale, Ausdehnungen, Versätze und die Signale,
// zu denen ein Ereignis wird. Alles reine Funktionen über unveränderlichen Daten; sie werfen bei
// keinen Daten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/Rect.h"
#include "ui/accessibility/BarriereEreignis.h"
#include "ui/accessibility/BarriereStand.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/core/AutomationMuster.h"

namespace velmor::ui {

struct AtspiSignal {
  std::string Schnittstelle;
  std::string Name;
  std::string Detail;
  std::optional<std::string> Text;
  std::int32_t Quelle = 0;
  std::int32_t Detail1 = 0;
  // Bei ChildrenChanged das Kind (0: die Quelle selbst), gesendet als Verweis.
  std::int32_t Detail2 = 0;
  friend bool operator==(const AtspiSignal&, const AtspiSignal&) = default;
};

class AtspiUebersetzung {
 public:
  AtspiUebersetzung() = delete;

  using Paar = std::pair<std::string, std::string>;
  using Aktion = std::pair<std::string_view, BarriereAktion>;

  static constexpr std::string_view kWurzelpfad = "/org/a11y/atspi/accessible/root";
  static constexpr std::string_view kKnotenpfad = "/org/a11y/atspi/accessible/";
  static constexpr std::string_view kNullpfad = "/org/a11y/atspi/null";

  // -1 ist das Anwendungsobjekt.
  static std::string Pfad(std::int32_t id);
  // 0 für jeden Pfad, der weder das Anwendungsobjekt noch einen Knoten nennt.
  static std::int32_t Kennung(std::optional<std::string_view> pfad) noexcept;

  static std::uint32_t Rolle(AutomationRolle rolle) noexcept;
  static std::uint32_t Rolle(const BarriereKnoten& knoten) noexcept { return Rolle(knoten.Rolle); }
  static std::string_view Rollenname(std::uint32_t rolle) noexcept;

  // Bit n ist Zustand n; auf dem Draht das niedrige Wort zuerst.
  static std::uint64_t Zustand(const BarriereKnoten& knoten, bool fokussiert) noexcept;
  static std::vector<std::string_view> Schnittstellen(const BarriereKnoten& knoten);
  // Ob der Knoten Text zum Lesen und Bearbeiten hat: ein Textmuster oder ein Wert als Text ohne
  // Bereich (Zellen eines Gitters, Wähler, Klappfelder); ein Bereich zeigt seinen Text über Value.
  static bool HatText(const BarriereKnoten& knoten) noexcept;
  static std::vector<Aktion> Aktionen(const BarriereKnoten& knoten);
  static std::vector<Paar> Attribute(const BarriereKnoten& knoten);
  static std::vector<Paar> Textattribute(const Textattributsatz& satz);

  // koordinaten: 0 Bildschirm, 1 Fenster, 2 Eltern. Halbe Werte runden zur geraden Nachbarzahl.
  struct Rechteck4 {
    std::int32_t X = 0, Y = 0, Breite = 0, Hoehe = 0;
    friend bool operator==(const Rechteck4&, const Rechteck4&) = default;
  };
  static Rechteck4 Ausdehnung(std::uint32_t koordinaten, std::int32_t ursprungX, std::int32_t ursprungY,
                              const graphics::Rect& r, double skala, double elternX, double elternY) noexcept;

  // Versätze: der Stand zählt UTF-16-Einheiten, AT-SPI Codepunkte.
  static std::int32_t ZuUnicode(std::u16string_view text, std::int32_t index) noexcept;
  static std::int32_t ZuUtf16(std::u16string_view text, std::int32_t anzahl) noexcept;
  static std::int32_t Schritt(std::u16string_view text, std::int32_t index) noexcept;

  static void Signale(const BarriereStand& stand, const BarriereEreignis& ereignis,
                      std::vector<AtspiSignal>& liste);

  // Rundet halbe Werte zur geraden Nachbarzahl und bleibt im Bereich von int32.
  static std::int32_t Runde(double v) noexcept;
};

}  // namespace velmor::ui
