/*
 * Prepares the start of the program: it registers the UI parts once per process, selects the host
 * from environment variables and turns a caught exception into readable text. The host choice
 * takes its variables through a reader function, so it can run without the real environment; the
 * overload without arguments plugs in getenv.
 */
#include "studio/app/Start.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>

#include "base/Fehler.h"
#include "ui/accessibility/Barrierebaum.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/accessibility/peers/Steuerelementpeers.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/menus/Kontextnaht.h"
#include "ui/controls/menus/Menu.h"
#include "ui/controls/pages/PdfDruck.h"
#include "ui/controls/popups/Hinweisnaht.h"
#include "ui/controls/text/Textanzeige.h"
#include "ui/hosts/linux/host/LinuxHost.h"
#include "ui/theme/Klar.h"

namespace velmor::studio::app {

void RegistriereBibliotheken() {
  static std::once_flag einmal;
  // Later and concurrent calls wait for the first and then do nothing. If a registration throws,
  // the flag stays unset and the next call repeats the whole list.
  std::call_once(einmal, [] {
    ui::LinuxHost::Registriere();
    ui::Textanzeige::TrageEin();
    ui::Kontextnaht::TrageEin();
    ui::Hinweisnaht::TrageEin();
    ui::ScrollBar::MeldeBildlaufleistenAn();
    ui::Klar::SetzeAlsStandard();
    ui::Menu::RegistriereBeimHost();
    ui::PdfDruck::RegistriereBeimHost();
    ui::Steuerelementpeers::TrageEin();
    ui::Barrierebaum::RegistriereBeimHost();
    ui::AtspiDienst::RegistriereBeimHost();
  });
}

std::optional<std::string> Umgebung(const char* name) {
  const char* wert = std::getenv(name);
  if (!wert)
    return std::nullopt;
  return std::string(wert);
}

std::optional<ui::HostArt> WaehleHost(const Umgebungsleser& umgebung) {
  // An empty variable counts as unset.
  const auto gesetzt = [&](const char* name) {
    const auto wert = umgebung(name);
    return wert && !wert->empty();
  };
  // An explicit wish wins even without a display. Otherwise either display variable leads to the
  // platform's choice, and neither leads to Headless.
  const auto wahl = umgebung("VELMOR_UI_HOST");
  if (wahl && !wahl->empty())
    return ui::Hostwahl::Waehle(ui::PlattformMerkmale::Aktuell().Plattform, *wahl);
  if (gesetzt("WAYLAND_DISPLAY") || gesetzt("DISPLAY"))
    return ui::Hostwahl::Waehle(ui::PlattformMerkmale::Aktuell().Plattform, std::nullopt);
  return ui::HostArt::Headless;
}

std::optional<ui::HostArt> WaehleHost() {
  return WaehleHost([](const char* name) { return Umgebung(name); });
}

std::string Fehlertext(const std::exception_ptr& fehler) {
  if (!fehler)
    return "Unbekannter Fehler";
  try {
    std::rethrow_exception(fehler);
  } catch (const base::Fehler& e) {
    return std::string(e.TypName()) + ": " + e.what();
  } catch (const std::exception& e) {
    int stand = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &stand), std::free);
    return std::string(stand == 0 && name ? name.get() : typeid(e).name()) + ": " + e.what();
  } catch (...) {
    return "Unbekannter Fehler";
  }
}

}  // namespace velmor::studio::app
