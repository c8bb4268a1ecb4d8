/*
 * Installs extension packages by unpacking them beside their destination and renaming folders, and
 * deletes installed ones. Installiere unpacks into a working folder, reads the manifest there and
 * lets Ersetze swap the result in, so the installed version is untouched until the package has
 * been accepted. Problems with the package or the file system come back as sentences in
 * PaketErgebnis. The two removal methods check their target differently: Entferne validates an id,
 * EntferneOrdner resolves a path.
 */
#include "studio/core/ErweiterungsPaket.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "base/Fehler.h"
#include "base/Zufall.h"
#include "studio/protocol/Archiv.h"
#include "studio/protocol/ManifestLeser.h"

namespace velmor::studio::core {

namespace fs = std::filesystem;

namespace {

// The search resumes behind the inserted text, so a replacement that contains the search text is
// not replaced again. alt must not be empty: an empty text matches at every position and the loop
// would not end.
std::string ErsetzeAlle(std::string text, std::string_view alt, std::string_view neu) {
  for (std::size_t stelle = text.find(alt); stelle != std::string::npos;
       stelle = text.find(alt, stelle + neu.size()))
    text.replace(stelle, alt.size(), neu);
  return text;
}

// Ein Satz in Klammern mitten in einem anderen Satz trägt keinen eigenen Schlusspunkt.
std::string InKlammern(std::string_view satz) {
  if (!satz.empty() && satz.back() == '.')
    satz.remove_suffix(1);
  return "(" + std::string(satz) + ")";
}

// Die Meldungen von std::filesystem sind englisch; der Benutzer bekommt den deutschen Text zur
// Fehlernummer und den Pfad.
std::string Meldung(const fs::filesystem_error& f) {
  std::string text = base::FehlernummerText(f.code().value());
  if (!f.path1().empty())
    text += ": " + f.path1().string();
  return text + ".";
}

}  // namespace

// A rename does not copy, so both paths must lie in the same file system; across two of them
// rename fails with EXDEV.
void ErweiterungsPaket::Verschiebe(const fs::path& von, const fs::path& nach) {
  if (std::rename(von.c_str(), nach.c_str()) != 0)
    throw base::EaFehler::AusErrno("„" + von.string() + "“ lässt sich nicht nach „" + nach.string() +
                                   "“ verschieben");
}

void ErweiterungsPaket::LoescheLeise(const fs::path& ordner) noexcept {
  protocol::Archiv::LoescheLeise(ordner);
}

std::optional<std::string> ErweiterungsPaket::Ersetze(const fs::path& entpackt, const fs::path& ziel,
                                                      const Verschieber& verschiebe) {
  std::optional<fs::path> alt;
  std::error_code ec;
  // symlink_status does not follow links, so even a link whose target is gone counts as occupying
  // the place and is moved aside.
  if (fs::exists(fs::symlink_status(ziel, ec))) {
    // A sibling of ziel, which keeps the move within one directory.
    alt = ziel.parent_path() / (std::string(kAltPraefix) + base::ZufallsId());
    try {
      verschiebe(ziel, *alt);
    } catch (const base::EaFehler& f) {
      // Nothing has moved yet, so there is nothing to undo.
      return "Die installierte Fassung ist in Gebrauch und bleibt " + InKlammern(f.Meldung()) +
             ". Velmor.Studio neu starten und noch einmal versuchen.";
    }
  }
  try {
    verschiebe(entpackt, ziel);
  } catch (const base::EaFehler& f) {
    if (alt) {
      try {
        verschiebe(*alt, ziel);
      } catch (const base::EaFehler&) {
        // Dann liegt die alte Fassung noch in ".alt-…", ein Punktordner, den nichts lädt und den
        // das nächste Aufräumen nicht anrührt: lieber dort erhalten als verloren.
      }
    }
    return "Die neue Fassung liess sich nicht an ihren Platz legen " + InKlammern(f.Meldung()) +
           "; die alte bleibt.";
  }
  // The old version goes only once the new one is in place; until then it is needed for the way
  // back.
  if (alt)
    LoescheLeise(*alt);
  return std::nullopt;
}

PaketErgebnis ErweiterungsPaket::Installiere(const fs::path& paketDatei, const fs::path& benutzerOrdner,
                                             const Kennungen& mitgelieferteIds,
                                             const Verschieber& verschiebe) {
  // These checks stand before the try block, so they reach the caller as exceptions and not as a
  // PaketErgebnis.
  if (paketDatei.empty())
    throw base::ArgumentNullFehler("paketDatei");
  if (benutzerOrdner.empty())
    throw base::ArgumentNullFehler("benutzerOrdner");
  if (!verschiebe)
    throw base::ArgumentNullFehler("verschiebe");

  std::optional<fs::path> arbeit;
  // Der Arbeitsordner verschwindet auf jedem Weg, auch wenn ein unerwarteter Fehler hinausgeht.
  struct Aufraeumer {
    // A reference, so the destructor sees the path assigned later; while it is empty nothing is
    // deleted. aufraeumer is declared after arbeit and thus destroyed before it. After a
    // successful swap the folder has been renamed away and there is nothing left to delete.
    std::optional<fs::path>& ordner;
    ~Aufraeumer() {
      if (ordner)
        LoescheLeise(*ordner);
    }
  } aufraeumer{arbeit};

  auto scheitere = [](std::string satz) { return PaketErgebnis{std::nullopt, std::move(satz)}; };
  try {
    fs::create_directories(benutzerOrdner);
    // Set before unpacking starts, so a half-unpacked folder is cleared away too.
    arbeit = benutzerOrdner / (std::string(kNeuPraefix) + base::ZufallsId());
    if (auto fehler = protocol::Archiv::Entpacke(paketDatei, *arbeit, protocol::kPaketGrenzen))
      return scheitere(ErsetzeAlle(std::move(*fehler), "Archiv", "Paket"));

    auto gelesen = protocol::ManifestLeser::LiesOrdner(*arbeit);
    if (!gelesen.Manifest) {
      std::string satz = "Das Paket hat kein gültiges erweiterung.json:";
      for (const std::string& warnung : gelesen.Fehler)
        satz += " " + warnung;
      return scheitere(std::move(satz));
    }
    const std::string& id = gelesen.Manifest->Id;
    if (mitgelieferteIds.contains(id))
      return scheitere(
          "„" + id + "“ ist mitgeliefert und lässt sich nicht durch ein Paket ersetzen (ausschalten geht).");

    // The folder is named after the id in the manifest, not after the package file, so a package
    // with the same id replaces the earlier version.
    const fs::path ziel = benutzerOrdner / id;
    if (auto fehler = Ersetze(*arbeit, ziel, verschiebe))
      return scheitere(std::move(*fehler));
    auto installiert = protocol::ManifestLeser::LiesOrdner(ziel);
    return PaketErgebnis{std::move(installiert.Manifest), std::nullopt};
  } catch (const fs::filesystem_error& f) {
    return scheitere("Das Paket liess sich nicht installieren: " + Meldung(f));
  } catch (const base::Fehler& f) {
    return scheitere("Das Paket liess sich nicht installieren: " + std::string(f.Meldung()));
  }
}

bool ErweiterungsPaket::Entferne(std::string_view id, const fs::path& benutzerOrdner) {
  if (!protocol::ManifestLeser::IstGueltigeId(id) || benutzerOrdner.empty())
    return false;
  const fs::path ordner = benutzerOrdner / std::string(id);
  std::error_code ec;
  // A link in this place counts as present; remove_all then deletes the link itself, not what it
  // points to.
  if (!fs::exists(fs::symlink_status(ordner, ec)))
    return false;
  fs::remove_all(ordner, ec);
  return !ec;
}

bool ErweiterungsPaket::EntferneOrdner(const fs::path& ordner, const fs::path& benutzerOrdner) {
  if (ordner.empty() || benutzerOrdner.empty())
    return false;
  std::error_code ec;
  const fs::path echt = fs::canonical(ordner, ec);
  if (ec || !fs::is_directory(echt, ec))
    return false;
  const fs::path wurzel = fs::canonical(benutzerOrdner, ec);
  // With the root "/u/ext", a link "/u/ext/a" to "/srv/a" resolves to the parent "/srv" and is
  // refused, as is the deeper "/u/ext/a/b". The empty file name rules out "/", which is its own
  // parent.
  if (ec || echt.parent_path() != wurzel || echt.filename().empty())
    return false;
  fs::remove_all(echt, ec);
  return !ec;
}

}  // namespace velmor::studio::core
