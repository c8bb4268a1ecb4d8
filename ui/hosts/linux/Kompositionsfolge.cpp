#include "ui/hosts/linux/Kompositionsfolge.h"

#include <utility>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "ui/hosts/linux/LinuxText.h"

namespace velmor::ui {

Kompositionsfolge::Kompositionsfolge(Ziel z) : ziel(std::move(z)) {
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
}

void Kompositionsfolge::Vorlaeufig(std::optional<std::string_view> text, std::int32_t cursor,
                                   std::int64_t zeit) {
  const std::string_view t = text.value_or(std::string_view());
  if (!aktiv) {
    if (t.empty())
      return;
    aktiv = true;
    ziel(EingabeEreignis::Komposition(EingabeArt::KompositionBeginn, {}, -1, zeit));
  }
  ziel(EingabeEreignis::Komposition(EingabeArt::KompositionAenderung, t, cursor, zeit));
}

void Kompositionsfolge::Uebernimm(std::optional<std::string_view> text, std::int64_t zeit,
                                  bool wiederholung) {
  const std::string_view t = text.value_or(std::string_view());
  if (aktiv) {
    aktiv = false;
    ziel(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, t, -1, zeit));
    return;
  }
  const std::string_view kurz = base::SchneideUtf16(t, kMaxUebernommen);
  for (std::size_t pos = 0; pos < kurz.size();) {
    const char32_t cp = base::LiesCodepunkt(kurz, pos);
    if (cp < 32 || cp == 127)
      continue;
    auto e = EingabeEreignis::Text(static_cast<std::int32_t>(cp), ModifierKeys::None, zeit);
    e.Wiederholung = wiederholung;
    ziel(e);
  }
}

void Kompositionsfolge::Breche(std::int64_t zeit) {
  if (!aktiv)
    return;
  aktiv = false;
  ziel(EingabeEreignis::Komposition(EingabeArt::KompositionEnde, {}, -1, zeit));
}

void TextEingabeV3::Zuruecksetzen() noexcept {
  vorlaeufig.reset();
  uebernommen.reset();
  cursor = -1;
}

void TextEingabeV3::Fertig(Kompositionsfolge* folge, std::int64_t zeit) {
  if (!folge)
    throw base::ArgumentNullFehler("folge");
  const auto text = std::exchange(uebernommen, std::nullopt);
  const auto vorl = std::exchange(vorlaeufig, std::nullopt);
  const std::int32_t byte = std::exchange(cursor, -1);
  if (text)
    folge->Uebernimm(*text, zeit, false);
  if (vorl && !vorl->empty()) {
    const std::int32_t index = byte == -1 ? -1 : Textumwandlung::Utf16Index(vorl->data(), vorl->size(), byte);
    folge->Vorlaeufig(*vorl, index, zeit);
  } else if (!text) {
    folge->Breche(zeit);
  }
}

void TextEingabeV3::Verlassen(Kompositionsfolge* folge, std::int64_t zeit) {
  if (!folge)
    throw base::ArgumentNullFehler("folge");
  Zuruecksetzen();
  folge->Breche(zeit);
}

}  // namespace velmor::ui
