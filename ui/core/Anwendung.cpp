/*
 * Sends errors from callbacks and pool work to one process-wide event and derives the reading
 * direction from the environment. Melde raises the event directly, while MeldeAusnahme goes
 * through SignalArgs inside its own section. PoolBindung installs a pool handler that tries
 * MeldeAusnahme first, then the handler it replaced, then stderr. The event is shared by all
 * threads, but the count of reports is kept per thread.
 */
#include "ui/core/Anwendung.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include <mutex>
#include "ui/core/SignalArgs.h"

namespace velmor::ui {

namespace {

thread_local std::int32_t meldungen = 0;

base::Ereignis<UnbehandelteAusnahmeEventArgs&>& Senke() {
  static base::Ereignis<UnbehandelteAusnahmeEventArgs&> senke;
  return senke;
}

// Folds ASCII letters only, independent of the C locale: "Arab" equals "arab", other bytes must
// match exactly.
bool GleichOhneFall(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z')
      x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z')
      y = static_cast<char>(y - 'A' + 'a');
    if (x != y)
      return false;
  }
  return true;
}

template <std::size_t N>
bool Enthaelt(const std::string_view (&liste)[N], std::string_view teil) noexcept {
  for (auto e : liste)
    if (GleichOhneFall(e, teil))
      return true;
  return false;
}

// Rethrowing is how the type behind the pointer is found, so fehler must not be null; the preset
// text stays for anything not derived from std::exception.
void SchreibeAufStderr(const std::exception_ptr& fehler) noexcept {
  std::string text = "(kein std::exception)";
  try {
    std::rethrow_exception(fehler);
  } catch (const std::exception& e) {
    text = e.what();
  } catch (...) {
  }
  std::fprintf(stderr, "Unbehandelter Fehler in einer Hintergrundarbeit: %s\n", text.c_str());
}

}  // namespace

base::Abonnierbar<UnbehandelteAusnahmeEventArgs&>& Anwendung::UnhandledException() noexcept {
  return Senke();
}

std::int32_t Anwendung::Meldungen() noexcept {
  return meldungen;
}

bool Anwendung::Melde(std::exception_ptr fehler) {
  // Counts before the subscriber check, so a report nobody listens to still shows up in Meldungen.
  ++meldungen;
  auto& senke = Senke();
  if (!senke.HatAbonnenten())
    return false;
  UnbehandelteAusnahmeEventArgs args{std::move(fehler), false};
  senke.Loese(args);
  return args.Handled;
}

bool Anwendung::MeldeAusnahme(std::exception_ptr ausnahme) {
  if (!ausnahme)
    throw base::ArgumentNullFehler("ausnahme");
  SignalArgs::Abschnitt abschnitt;
  return SignalArgs::MeldeEinmal(ausnahme);
}

Anwendung::UriOeffnerFunktion& Anwendung::UriOeffner() {
  static UriOeffnerFunktion oeffner;
  return oeffner;
}

FlowDirection Anwendung::RichtungDerSprache(std::string_view name) noexcept {
  if (name.empty() || name.size() > kMaxKulturname)
    return FlowDirection::LeftToRight;
  FlowDirection richtung = FlowDirection::LeftToRight;
  bool erster = true;
  std::size_t anfang = 0;
  // Runs one step past the end so the last part is handled too. "az-Arab-IR": "az" gives left to
  // right, the four-letter "Arab" switches to right to left, "IR" is skipped.
  for (std::size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && name[i] != '-' && name[i] != '_')
      continue;
    const std::string_view teil = name.substr(anfang, i - anfang);
    if (erster) {
      richtung =
          Enthaelt(kRechtsNachLinksSprachen, teil) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
      erster = false;
    } else if (teil.size() == 4) {
      richtung =
          Enthaelt(kRechtsNachLinksSchriften, teil) ? FlowDirection::RightToLeft : FlowDirection::LeftToRight;
    }
    anfang = i + 1;
  }
  return richtung;
}

FlowDirection Anwendung::WirksameFlowDirection() {
  // POSIX-Namen wie „ar_EG.UTF-8@latin“: Zeichensatz und Modifikator gehören nicht zur Kultur.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* wert = std::getenv(variable);
    if (!wert || !*wert)
      continue;
    std::string_view name(wert);
    name = name.substr(0, name.find_first_of(".@"));
    // The first non-empty variable decides, even if its language is unknown: LC_ALL=C beats
    // LANG=ar_EG.
    return RichtungDerSprache(name);
  }
  return FlowDirection::LeftToRight;
}

struct Anwendung::PoolBindung::Vorher {
  std::mutex mutex;
  base::ThreadPool::Fehlerbehandler behandler;
};

Anwendung::PoolBindung::PoolBindung() : vorher_(std::make_shared<Vorher>()) {
  // Der neue Behandler kann schon laufen, bevor der vorige hier gespeichert ist.
  std::lock_guard sperre(vorher_->mutex);
  // The lambda shares ownership of Vorher, so a call still running after the binding is gone finds
  // valid data.
  vorher_->behandler = base::ThreadPool::SetzeFehlerbehandler([vorher = vorher_](std::exception_ptr fehler) {
    if (Anwendung::MeldeAusnahme(fehler))
      return;
    base::ThreadPool::Fehlerbehandler weiter;
    {
      std::lock_guard sperre(vorher->mutex);
      // Copied under the lock but called outside it, so the earlier handler never runs with the
      // mutex held.
      weiter = vorher->behandler;
    }
    if (weiter)
      weiter(std::move(fehler));
    else
      SchreibeAufStderr(fehler);
  });
}

Anwendung::PoolBindung::~PoolBindung() {
  base::ThreadPool::Fehlerbehandler behandler;
  {
    std::lock_guard sperre(vorher_->mutex);
    // Copied, not moved: a pool thread may still be about to read the earlier handler.
    behandler = vorher_->behandler;
  }
  base::ThreadPool::SetzeFehlerbehandler(std::move(behandler));
}

}  // namespace velmor::ui
