#include "protocols/Leseschleife.h"

namespace velmor::protocols {

void Protokolliere(const Protokoll& protokoll, std::string_view praefix, std::string_view text) noexcept {
  if (!protokoll)
    return;
  try {
    std::string zeile(praefix);
    zeile += text;
    protokoll(zeile);
  } catch (...) {
  }
}

std::optional<std::string> Leseschleife(NachrichtenLeser& leser, const std::atomic<bool>& getrennt,
                                        const std::function<void(std::string_view inhalt)>& verarbeite,
                                        const std::function<void(std::string_view zeile)>& protokolliere,
                                        std::string (*fehlerart)(const std::exception&)) {
  while (!getrennt.load()) {
    Leseergebnis ergebnis = leser.Lies();
    if (ergebnis.Art == LeseArt::Ende)
      break;
    if (ergebnis.Art == LeseArt::Rahmenfehler) {
      protokolliere("Rahmen: " + ergebnis.Fehler.value_or(""));
      if (leser.Streng())
        return ergebnis.Fehler.value_or("");
      continue;
    }
    try {
      const auto& inhalt = *ergebnis.Inhalt;
      verarbeite(std::string_view(reinterpret_cast<const char*>(inhalt.data()), inhalt.size()));
    } catch (const std::exception& fehler) {
      protokolliere("Nachricht: " + fehlerart(fehler) + ": " + fehler.what());
    } catch (...) {
      protokolliere("Nachricht: unbekannt: Unbekannter Fehler.");
    }
  }
  return std::nullopt;
}

Lesefaden::~Lesefaden() {
  if (!faden_.joinable())
    return;
  if (faden_.get_id() == std::this_thread::get_id())
    faden_.detach();
  else
    faden_.join();
}

void Lesefaden::Starte(std::function<void()> lesen) {
  if (gestartet_.exchange(true))
    return;
  faden_ = std::jthread(std::move(lesen));
}

void SchliesseNachTrennung(base::IBytestrom& ein, Schreibfaden& schreiber) noexcept {
  try {
    ein.Schliesse();
  } catch (...) {
  }
  schreiber.SchliesseNachLeeren();
  schreiber.WarteAufEnde(kAbbauFrist);
}

void LoeseAufAus(base::IAusfuehrer& ausfuehrer, std::stop_source quelle) noexcept {
  try {
    ausfuehrer.Poste([quelle]() mutable { quelle.request_stop(); });
  } catch (...) {
    quelle.request_stop();
  }
}

}  // namespace velmor::protocols
