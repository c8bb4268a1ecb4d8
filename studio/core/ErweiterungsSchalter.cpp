/*
 * Keeps the set of extension ids switched off by the user in memory and mirrors it to one JSON
 * file. The constructor reads that file once and turns a read or format failure into a stored
 * problem text; Setze changes the set first and then rewrites the whole file from it. The stored
 * problem decides whether Setze may write at all.
 */
#include "studio/core/ErweiterungsSchalter.h"

#include <system_error>
#include <vector>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "studio/protocol/HostAntworten.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

namespace {

std::string OhneSchlusspunkt(std::string text) {
  if (!text.empty() && text.back() == '.')
    text.pop_back();
  return text;
}

}  // namespace

// Reading is capped at kMaxBytes and the format at kGroesseMax, so the build stops if the two
// limits drift apart.
static_assert(ErweiterungsSchalter::kMaxBytes == protocol::SchalterDateiForm::kGroesseMax);

ErweiterungsSchalter::Menge ErweiterungsSchalter::LiesInhalt(std::string_view bytes) {
  const auto aus = protocol::SchalterDateiForm::Lies(bytes, protocol::ManifestLeser::IstGueltigeId);
  return Menge(aus.begin(), aus.end());
}

ErweiterungsSchalter::ErweiterungsSchalter(fs::path datei) : datei_(std::move(datei)) {
  if (datei_.empty())
    throw base::ArgumentNullFehler("datei");
  try {
    // A file that is neither too large nor read leaves the set empty without a problem, so a later
    // Setze may still write it.
    const base::Dateiinhalt inhalt = base::LiesDatei(datei_, kMaxBytes);
    if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross)
      fehler_ = datei_.string() + ": Die Datei ist zu gross.";
    else if (inhalt.Gelesen())
      aus_ = LiesInhalt(inhalt.bytes);
  } catch (const base::Fehler& f) {
    fehler_ = datei_.string() + ": " + std::string(f.Meldung());
  } catch (const std::bad_alloc&) {
    // Must stand before the std::exception handler, which would otherwise report lack of memory as
    // an unreadable file.
    throw;
  } catch (const std::exception&) {
    fehler_ = datei_.string() + ": Die Datei lässt sich nicht lesen.";
  }
  if (fehler_)
    aus_.clear();
}

void ErweiterungsSchalter::Setze(std::string_view id, bool an) {
  if (!protocol::ManifestLeser::IstGueltigeId(id))
    throw base::ArgumentFehler("„" + std::string(id) + "“ ist keine gültige Kennung.", "id");
  // The set holds what is off, so switching on erases and switching off inserts. Switching on an
  // id that is not in the set returns here without touching the file.
  const bool geaendert = an ? aus_.erase(std::string(id)) > 0 : aus_.emplace(id).second;
  if (!geaendert)
    return;
  if (fehler_)
    throw base::UngueltigeOperationFehler(
        "Die Änderung gilt nur bis zum Beenden: die Datei ließ sich nicht lesen und wird darum nicht "
        "überschrieben (" +
        OhneSchlusspunkt(*fehler_) + ").");
  // Scheitert das Schreiben, gilt wieder, was in der Datei steht: die Menge folgt ihr.
  try {
    std::error_code ec;
    fs::create_directories(datei_.parent_path(), ec);
    if (ec)
      throw base::EaFehler::AusErrno(
          "Der Ordner „" + datei_.parent_path().string() + "“ lässt sich nicht anlegen", ec.value());
    base::SchreibeAtomar(
        datei_, protocol::SchalterDateiForm::Schreibe(std::vector<std::string>(aus_.begin(), aus_.end())));
  } catch (...) {
    // Only a real change gets this far, so the opposite operation restores the previous set
    // exactly.
    if (an)
      aus_.emplace(id);
    else
      aus_.erase(std::string(id));
    throw;
  }
}

}  // namespace velmor::studio::core
