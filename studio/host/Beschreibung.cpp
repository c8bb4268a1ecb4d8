/*
 * Turns the text of a host description into templates that still contain their placeholders, or
 * into a list of findings. LiesOrdner fetches file and manifest and passes both to Lies, which
 * parses the JSON and walks the four lists. One Pruefung object goes along and gathers the
 * findings of all entries, so a single run reports as many as it can. Flawed entries may enter the
 * half-built description, because it is handed out only if no finding was made.
 */
#include "studio/host/Beschreibung.h"

#include <filesystem>
#include <set>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "studio/host/Platzhalter.h"
#include "studio/protocol/AufgabenGrenzen.h"
#include "studio/protocol/DebugGrenzen.h"
#include "studio/protocol/ManifestLeser.h"
#include "studio/protocol/StudioJson.h"

namespace velmor::studio::host {

namespace fs = std::filesystem;
using protocol::StudioJson;

namespace {

// Die Mitglieder, die nur der Host liest; sie gehen nicht in die Datensätze der IDE.
bool IstHostMitglied(std::string_view name) {
  return name == "paket" || name == "wenn" || name == "sprachen" || name == "typ";
}

// Filters only the top level: a "typ" nested inside "debuggen" stays. "programm" stays too, and
// the host later overwrites it with the path it found. Whoever needs one of the removed members
// has to read it from the original entry, not from the result.
base::JsonWert OhneHostMitglieder(const base::JsonWert& objekt, bool typBehalten) {
  std::vector<base::JsonMitglied> mitglieder;
  for (const base::JsonMitglied& m : objekt.Mitglieder())
    if (!IstHostMitglied(m.name) || (typBehalten && m.name == "typ"))
      mitglieder.push_back(m);
  return base::JsonWert::Objekt(std::move(mitglieder));
}

// Holds what the checks of one description share: the languages and debuggers of the manifest, the
// sample values and the findings. The methods record a finding and carry on instead of throwing.
class Pruefung {
 public:
  Pruefung(std::string ordner, const protocol::Manifest& manifest) : ordner_(std::move(ordner)) {
    for (const protocol::SprachBeitrag& s : manifest.Beitraege.Sprachen)
      sprachen_.insert(s.Id);
    for (const protocol::DebuggerBeitrag& d : manifest.Beitraege.Debugger)
      debugger_.insert(d.Typ);
    // Werte, die jeden Platzhalter füllen, damit sich die Einträge als Datensätze prüfen lassen.
    probe_.Arbeitsordner = "/arbeitsordner";
    probe_.Erweiterungsordner = ordner_;
    probe_.MakeZiel = "ziel";
  }

  // Lies adds its own findings here and moves the list into the result at the end.
  std::vector<std::string> fehler;

  // Die Liste key der Wurzel als Objekte, je mit ihrer Vorsilbe "key[i]: ".
  std::vector<std::pair<std::string, const base::JsonWert*>> Liste(const base::JsonWert& wurzel,
                                                                   std::string_view key) {
    // The pointers refer to elements inside wurzel, so wurzel must outlive the returned list. Lies
    // keeps it in a local variable until it returns.
    std::vector<std::pair<std::string, const base::JsonWert*>> eintraege;
    const base::JsonWert* liste = wurzel.Finde(key);
    // A missing list is allowed and simply has no entries.
    if (!liste)
      return eintraege;
    if (!liste->IstFeld()) {
      fehler.push_back("„" + std::string(key) + "“ muss eine Liste sein.");
      return eintraege;
    }
    // Checked before the loop, so an overlong list gives one finding and none of its entries is
    // looked at.
    if (liste->Groesse() > BeschreibungsLeser::kEintraegeMax) {
      fehler.push_back("„" + std::string(key) + "“ hat mehr als " +
                       std::to_string(BeschreibungsLeser::kEintraegeMax) + " Einträge.");
      return eintraege;
    }
    std::size_t i = 0;
    for (const base::JsonWert& e : liste->Elemente()) {
      // The index also counts elements that are not objects, so it matches the position in the
      // file: in [1, {}] the object is reported as [1].
      std::string vorsilbe = std::string(key) + "[" + std::to_string(i++) + "]: ";
      if (!e.IstObjekt())
        fehler.push_back(vorsilbe + "kein Objekt.");
      else
        eintraege.emplace_back(std::move(vorsilbe), &e);
    }
    return eintraege;
  }

  // Jeder Platzhalter muss bekannt sein.
  void Platzhalter(const std::string& vorsilbe, const base::JsonWert& eintrag) {
    for (const std::string& name : Platzhalter::Namen(eintrag))
      if (!Platzhalter::IstBekannt(name)) {
        // The name "${" is shown as it is, all others are wrapped again: foo appears as ${foo}.
        fehler.push_back(vorsilbe + "unbekannter Platzhalter „" + (name == "${" ? name : "${" + name + "}") +
                         "“ (bekannt sind " + Platzhalter::Bekannte() + ").");
        // One finding per entry is enough, since each one already lists the known names.
        return;
      }
  }

  // Returns the program with its placeholder unresolved; the host fills it in before searching. An
  // empty result means that a finding was recorded, so callers need not report anything
  // themselves.
  std::optional<Programmangabe> Programm(const std::string& vorsilbe, const base::JsonWert& eintrag) {
    const base::JsonWert* programm = eintrag.Finde("programm");
    if (!programm || !programm->IstText() || programm->Inhalt().empty()) {
      fehler.push_back(vorsilbe + "„programm“ fehlt oder ist kein Text.");
      return std::nullopt;
    }
    // This is stricter than the general placeholder check: a name may be known and still be
    // refused here, because its value would come from the workspace.
    for (const std::string& name : Platzhalter::Namen(*programm))
      if (name != Platzhalter::kErweiterungsordner) {
        fehler.push_back(vorsilbe +
                         "„programm“ darf nicht aus dem Arbeitsbereich kommen; erlaubt ist nur ${" +
                         std::string(Platzhalter::kErweiterungsordner) + "}.");
        return std::nullopt;
      }
    Programmangabe angabe{programm->Inhalt(), {}};
    if (const base::JsonWert* paket = eintrag.Finde("paket")) {
      if (!paket->IstText()) {
        fehler.push_back(vorsilbe + "„paket“ muss Text sein.");
        return std::nullopt;
      }
      angabe.Paket = paket->Inhalt();
    }
    return angabe;
  }

  // Accepts a single text or a list of texts. A missing "wenn" gives an empty result, which the
  // host reads as "applies without condition".
  std::vector<std::string> Wenn(const std::string& vorsilbe, const base::JsonWert& eintrag) {
    std::vector<std::string> wenn;
    const base::JsonWert* w = eintrag.Finde("wenn");
    if (!w)
      return wenn;
    std::vector<const base::JsonWert*> teile;
    if (w->IstFeld())
      for (const base::JsonWert& e : w->Elemente())
        teile.push_back(&e);
    else
      teile.push_back(w);
    for (const base::JsonWert* t : teile) {
      // "datei:" has 6 characters, so a size above 6 demands a name. Without "/" and ".." the name
      // stays directly in the working folder: "datei:Makefile" passes, "datei:src/Makefile" does
      // not. ErweiterungsHost.cpp cuts off these 6 characters without checking again.
      const bool gut = t->IstText() && t->Inhalt().starts_with("datei:") && t->Inhalt().size() > 6 &&
                       t->Inhalt().find('/') == std::string::npos &&
                       t->Inhalt().find("..") == std::string::npos;
      if (!gut) {
        fehler.push_back(vorsilbe + "„wenn“ nennt Bedingungen der Form „datei:NAME“ (ein Name ohne „/“).");
        return {};
      }
      wenn.push_back(t->Inhalt());
    }
    // An explicitly empty list has to be a finding, because an empty result would otherwise turn
    // the condition into "always".
    if (wenn.empty())
      fehler.push_back(vorsilbe + "„wenn“ ist leer.");
    return wenn;
  }

  // Liest den geprüften Eintrag als Datensatz; dessen Fehler zählen wie Funde.
  template <class R>
  protocols::Verweis<R> AlsDatensatz(const std::string& vorsilbe, const base::JsonWert& vorlage,
                                     const protocols::Vertrag<R>& vertrag) {
    // The contract expects finished values, so the sample values go in first. The record returned
    // here serves only for checks; what the description keeps is the template with its
    // placeholders.
    const auto gefuellt = Platzhalter::Ersetze(vorlage, probe_);
    if (!gefuellt)
      return nullptr;  // schon als unbekannter Platzhalter gemeldet
    try {
      return vertrag.Lies(*gefuellt);
    } catch (const base::FormatFehler& e) {
      fehler.push_back(vorsilbe + std::string(e.Meldung()));
      return nullptr;
    }
  }

  bool SpracheBekannt(const std::string& id) const { return sprachen_.contains(id); }
  bool DebuggerBekannt(const std::string& typ) const { return debugger_.contains(typ); }

 private:
  std::string ordner_;
  std::set<std::string, std::less<>> sprachen_;
  std::set<std::string, std::less<>> debugger_;
  Platzhalterwerte probe_;
};

}  // namespace

// The first match decides. An id the manifest does not list comes back unchanged, so callers have
// a text to show either way.
std::string Beschreibung::SprachName(std::string_view id) const {
  for (const auto& [kennung, name] : Sprachen)
    if (kennung == id)
      return name.empty() ? kennung : name;
  return std::string(id);
}

Beschreibungsergebnis BeschreibungsLeser::LiesOrdner(const std::string& id, const std::string& ordner) {
  Beschreibungsergebnis ergebnis;
  const fs::path datei = fs::path(ordner) / kDatei;
  base::Dateiinhalt inhalt;
  try {
    // The size limit already applies while reading.
    inhalt = base::LiesDatei(datei, kMaxBytes);
  } catch (const base::EaFehler& e) {
    ergebnis.Fehler.emplace_back(e.Meldung());
    return ergebnis;
  }
  // Neither a description nor a finding: this is how the host tells an extension without host data
  // from a broken one.
  if (inhalt.zustand == base::Dateiinhalt::Zustand::Fehlt)
    return ergebnis;
  if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross) {
    ergebnis.Fehler.push_back("grösser als " + std::to_string(kMaxBytes) + " Bytes.");
    return ergebnis;
  }
  const protocol::ManifestErgebnis manifest = protocol::ManifestLeser::LiesOrdner(ordner);
  if (!manifest.Manifest) {
    ergebnis.Fehler.push_back("Das Manifest „erweiterung.json“ daneben fehlt oder gilt nicht.");
    return ergebnis;
  }
  // The id and folder of the caller replace those of the manifest, so the description carries the
  // same id under which the host keeps the extension.
  protocol::Manifest m = *manifest.Manifest;
  m.Id = id;
  m.Ordner = ordner;
  return Lies(inhalt.bytes, m, datei.string());
}

Beschreibungsergebnis BeschreibungsLeser::Lies(std::string_view text, const protocol::Manifest& manifest,
                                               const std::string& datei) {
  Beschreibungsergebnis ergebnis;
  // Lies can also be called directly with a text, so the limit is checked here once more.
  if (text.size() > kMaxBytes) {
    ergebnis.Fehler.push_back("grösser als " + std::to_string(kMaxBytes) + " Bytes.");
    return ergebnis;
  }
  base::JsonWert wurzel;
  try {
    base::JsonLeseOptionen optionen;
    // The file is written by hand, so comments and trailing commas are accepted; nesting stops at
    // 32 levels.
    optionen.kommentare = true;
    optionen.nachgestellteKommas = true;
    optionen.maxTiefe = 32;
    wurzel = base::JsonLeser(optionen).Lies(text);
  } catch (const base::Fehler& e) {
    ergebnis.Fehler.push_back("Kein gültiges JSON: " + std::string(e.Meldung()));
    return ergebnis;
  }
  if (!wurzel.IstObjekt()) {
    ergebnis.Fehler.push_back("Die Beschreibung ist kein JSON-Objekt.");
    return ergebnis;
  }
  const std::string& ordner = manifest.Ordner;
  Beschreibung b;
  b.Id = manifest.Id;
  b.Ordner = ordner;
  b.Datei = datei;
  for (const protocol::SprachBeitrag& s : manifest.Beitraege.Sprachen)
    b.Sprachen.emplace_back(s.Id, s.Name);
  Pruefung p(ordner, manifest);

  // One entry can serve several languages; the host later starts a server for each of them.
  for (const auto& [vorsilbe, e] : p.Liste(wurzel, "sprachserver")) {
    p.Platzhalter(vorsilbe, *e);
    Sprachservervorlage s;
    const base::JsonWert* sprachen = e->Finde("sprachen");
    if (!sprachen || !sprachen->IstFeld() || sprachen->Groesse() == 0) {
      p.fehler.push_back(vorsilbe + "„sprachen“ muss eine Liste mit mindestens einer Sprache sein.");
    } else {
      for (const base::JsonWert& sp : sprachen->Elemente()) {
        if (!sp.IstText() || !p.SpracheBekannt(sp.Inhalt())) {
          p.fehler.push_back(vorsilbe + "„sprachen“ nennt eine Sprache, die das Manifest nicht beiträgt: " +
                             (sp.IstText() ? sp.Inhalt() : std::string("(kein Text)")));
          // Carries on with the next language, so each unknown one gets its own finding.
          continue;
        }
        s.Sprachen.push_back(sp.Inhalt());
      }
    }
    if (auto programm = p.Programm(vorsilbe, *e))
      s.Programm = std::move(*programm);
    s.Vorlage = OhneHostMitglieder(*e, false);
    // Checked on the record, where the argument list is already typed. Tasks, start profiles and
    // adapters have their limits checked by AufgabenGrenzen and DebugGrenzen instead.
    if (const auto start = p.AlsDatensatz(vorsilbe, s.Vorlage, StudioJson::SprachStartParameter());
        start && start->Argumente && start->Argumente.size() > 256)
      p.fehler.push_back(vorsilbe + "„argumente“ hat mehr als 256 Einträge.");
    b.Sprachserver.push_back(std::move(s));
  }

  for (const auto& [vorsilbe, e] : p.Liste(wurzel, "aufgaben")) {
    p.Platzhalter(vorsilbe, *e);
    Eintragsvorlage a;
    a.Wenn = p.Wenn(vorsilbe, *e);
    // An empty result comes with a finding, so a description that is handed out has a program for
    // each task. ErweiterungsHost::Aufgaben relies on that and dereferences it unchecked.
    a.Programm = p.Programm(vorsilbe, *e);
    a.Vorlage = OhneHostMitglieder(*e, false);
    if (auto aufgabe = p.AlsDatensatz(vorsilbe, a.Vorlage, StudioJson::Aufgabe())) {
      std::vector<std::string> funde;
      // The check takes a list; a list of one lets each finding carry the prefix of its entry.
      const protocols::Verweis<protocol::Aufgabe> liste[] = {aufgabe};
      protocol::AufgabenGrenzen::Pruefe(std::span<const protocols::Verweis<protocol::Aufgabe>>(liste), funde);
      for (std::string& f : funde)
        p.fehler.push_back(vorsilbe + f);
    }
    b.Aufgaben.push_back(std::move(a));
  }

  for (const auto& [vorsilbe, e] : p.Liste(wurzel, "startprofile")) {
    p.Platzhalter(vorsilbe, *e);
    Eintragsvorlage s;
    s.Wenn = p.Wenn(vorsilbe, *e);
    s.Vorlage = OhneHostMitglieder(*e, false);
    if (auto profil = p.AlsDatensatz(vorsilbe, s.Vorlage, StudioJson::Startprofil())) {
      std::vector<std::string> funde;
      const protocols::Verweis<protocol::Startprofil> liste[] = {profil};
      protocol::AufgabenGrenzen::Pruefe(std::span<const protocols::Verweis<protocol::Startprofil>>(liste),
                                        funde);
      for (std::string& f : funde)
        p.fehler.push_back(vorsilbe + f);
      // Needs the manifest, which the limits check does not receive, so it happens here. A profile
      // without debugging or without a type passes.
      if (profil->Debuggen && profil->Debuggen->Typ && !p.DebuggerBekannt(*profil->Debuggen->Typ))
        p.fehler.push_back(vorsilbe + "„debuggen“ nennt den Debugger „" + *profil->Debuggen->Typ +
                           "“, den das Manifest nicht beiträgt.");
    }
    b.Startprofile.push_back(std::move(s));
  }

  for (const auto& [vorsilbe, e] : p.Liste(wurzel, "debugadapter")) {
    p.Platzhalter(vorsilbe, *e);
    Adaptervorlage a;
    // Read from the entry itself, because the template below no longer contains "typ".
    const base::JsonWert* typ = e->Finde("typ");
    if (!typ || !typ->IstText() || !p.DebuggerBekannt(typ->Inhalt()))
      p.fehler.push_back(vorsilbe + "„typ“ muss ein Debugger sein, den das Manifest beiträgt.");
    else
      a.Typ = typ->Inhalt();
    if (auto programm = p.Programm(vorsilbe, *e))
      a.Programm = std::move(*programm);
    a.Vorlage = OhneHostMitglieder(*e, false);
    // The check returns a reason or nothing; the full stop is added here.
    if (auto start = p.AlsDatensatz(vorsilbe, a.Vorlage, StudioJson::DebugAdapterStart()))
      if (auto grund = protocol::DebugGrenzen::Pruefe(start))
        p.fehler.push_back(vorsilbe + *grund + ".");
    b.Debugadapter.push_back(std::move(a));
  }

  // All or nothing: a single finding discards the entries without faults as well.
  if (!p.fehler.empty()) {
    ergebnis.Fehler = std::move(p.fehler);
    return ergebnis;
  }
  ergebnis.Beschreibung = std::move(b);
  return ergebnis;
}

}  // namespace velmor::studio::host
