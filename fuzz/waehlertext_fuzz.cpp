// Füttert das Lesen der Zeit- und Datumszeitwähler mit beliebigem Text unter jeder Vorlage, jedem
// Format und eigenen Mustern mit Zeitfeldern und Namen. Lesen wirft nie; true nur mit einem Wert in
// den Grenzen, false lässt den Wert, wie er war.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/Pruefe.h"
#include "ui/controls/calendar/Kalenderformat.h"
#include "ui/controls/pickers/DateTimePicker.h"
#include "ui/controls/pickers/TimePicker.h"

using velmor::fuzzziel::Pruefe;
using namespace velmor;

namespace {

// The first input byte picks a calendar template and its cached pair of pickers, the second sets
// their modes, and the rest is the text that both read, the date picker first. The pair outlives a
// run, so modes and start values are set anew before each read; otherwise an earlier input would
// decide what the checks compare against.
constexpr std::string_view kMuster[] = {"",
                                        "dd.MM.yyyy hh:mm tt",
                                        "dddd, d. MMMM yyyy HH:mm:ss",
                                        "HH:mm dd.MM.yy",
                                        "MMM d yyyy h:mm tt",
                                        "yyyy-MM-dd'T'HH:mm",
                                        "tt h 'Uhr' m"};

struct Waehler {
  ui::Ref<ui::DateTimePicker> datum;
  ui::Ref<ui::TimePicker> zeit;
};

// Builds the pair on first use of a template and returns the same one afterwards; a set datum
// marks the entry as ready. The index must be below 16.
Waehler& WaehlerFuer(std::size_t vorlage) {
  static std::array<Waehler, 16> alle;
  Waehler& w = alle[vorlage];
  if (!w.datum) {
    const auto& format = ui::Kalenderformat::Vorlagen()[vorlage];
    w.datum = ui::Neu<ui::DateTimePicker>();
    w.datum->SetKalenderformat(format);
    w.datum->SetMinDate(base::DateTime::Aus(1900, 1, 1));
    w.datum->SetMaxDate(base::DateTime::Aus(2100, 12, 31));
    w.zeit = ui::Neu<ui::TimePicker>();
    w.zeit->SetKalenderformat(format);
  }
  return w;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  if (groesse < 2)
    return 0;
  const auto vorlagen = ui::Kalenderformat::Vorlagen();
  Waehler& w = WaehlerFuer(daten[0] % vorlagen.size());
  const std::string_view text(reinterpret_cast<const char*>(daten + 2), groesse - 2);
  try {
    constexpr ui::DateTimePickerFormat formate[] = {
        ui::DateTimePickerFormat::Long, ui::DateTimePickerFormat::Short, ui::DateTimePickerFormat::Time,
        ui::DateTimePickerFormat::Custom};
    // With 0x47 the low two bits give 3, Custom, and 0x47 >> 2 = 17, 17 % 7 = 3 picks "HH:mm
    // dd.MM.yy".
    w.datum->SetFormat(formate[daten[1] & 3]);
    w.datum->SetCustomFormat(std::string(kMuster[(daten[1] >> 2) % std::size(kMuster)]));
    w.datum->SetValue(base::DateTime::Aus(2000, 2, 29, 12, 0));
    const base::DateTime vorher = w.datum->Value();
    if (w.datum->LiesText(text))
      Pruefe(w.datum->Value() >= w.datum->MinDate() && w.datum->Value() <= w.datum->MaxDate());
    else
      Pruefe(w.datum->Value() == vorher);

    // Bits 6 and 7 are also part of the pattern index, so these modes are tied to it.
    w.zeit->SetUseSeconds(daten[1] & 0x40);
    w.zeit->SetClockIdentifier(daten[1] & 0x80 ? ui::TimePicker::kZwoelf : ui::TimePicker::kVierundzwanzig);
    w.zeit->SetSelectedTime(base::TimeSpan::Aus(7, 30, 0));
    if (w.zeit->LiesText(text)) {
      const auto t = w.zeit->SelectedTime();
      // A successful read may leave no time selected; a selected one must lie below 24 hours.
      Pruefe(!t || (t->Ticks() >= 0 && t->Ticks() < base::TimeSpan::TicksPerDay));
    } else {
      Pruefe(w.zeit->SelectedTime() == base::TimeSpan::Aus(7, 30, 0));
    }
  } catch (...) {
    Pruefe(false);
  }
  return 0;
}
