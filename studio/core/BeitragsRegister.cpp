/*
 * Gathers the contributions of manifests and turns them, on request, into menus and toolbars.
 * Fuege stores everything and indexes menu paths as a tree of nodes; Menue and Baue walk that
 * tree, and Loese keeps, per entry, pointers to the parsed condition and the declared command, so
 * that a later build need not search again. Those pointers lead into maps whose nodes stay put,
 * while nodes refer to entries by index, because the vectors move as they grow. Declared commands
 * and parsed conditions have a lock each, and no method here holds both at once.
 */
#include "studio/core/BeitragsRegister.h"

#include <locale.h>
#include <string.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <deque>
#include <set>
#include <span>

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::studio::core {

namespace {

struct Segmenttitel {
  std::string_view segment;
  std::string_view titel;
};

// The order here is the order on screen, as Menue walks the table from top to bottom. The entry
// "hilfe" also marks where menus of extensions are inserted; without it they would not appear in
// the main menu.
constexpr std::array<Segmenttitel, 13> kHauptmenues = {{
    {"datei", "Datei"},
    {"bearbeiten", "Bearbeiten"},
    {"ansicht", "Ansicht"},
    {"git", "Git"},
    {"projekt", "Projekt"},
    {"erstellen", "Erstellen"},
    {"debuggen", "Debuggen"},
    {"test", "Test"},
    {"analysieren", "Analysieren"},
    {"extras", "Extras"},
    {"erweiterungen", "Erweiterungen"},
    {"fenster", "Fenster"},
    {"hilfe", "Hilfe"},
}};

constexpr std::array<Segmenttitel, 9> kUntermenues = {{
    {"neu", "Neu"},
    {"oeffnen", "Öffnen"},
    {"zuletzt", "Zuletzt verwendet"},
    {"andere", "Andere Fenster"},
    {"fenster", "Fenster"},
    {"einstellungen", "Einstellungen"},
    {"gehezu", "Gehe zu"},
    {"umgestalten", "Umgestalten"},
    {"erweitert", "Erweitert"},
}};

bool IstFestesHauptmenue(std::string_view segment) {
  return std::any_of(kHauptmenues.begin(), kHauptmenues.end(),
                     [&](const Segmenttitel& t) { return t.segment == segment; });
}

// Die Sortierfolge der Sprache des Benutzers (LC_ALL, LC_COLLATE, LANG), einmal bestimmt; ohne
// solche Sprache die Folge der Codepunkte.
locale_t Sortierfolge() {
  static const locale_t folge = [] {
    locale_t l = ::newlocale(LC_COLLATE_MASK, "", static_cast<locale_t>(0));
    return l ? l : ::newlocale(LC_COLLATE_MASK, "C", static_cast<locale_t>(0));
  }();
  return folge;
}

int VergleicheTitel(const std::string& a, const std::string& b) {
  if (const locale_t folge = Sortierfolge())
    return ::strcoll_l(a.c_str(), b.c_str(), folge);
  return a.compare(b);
}

}  // namespace

const MenueEintrag& MenueEintrag::Trenner() {
  static const MenueEintrag trenner{"", std::nullopt, std::nullopt, {}, true, true};
  return trenner;
}

std::string Druckform(const MenueEintrag& e) {
  return "MenueEintrag { Titel = " + e.Titel + ", Befehl = " + e.Befehl.value_or("") +
         ", Kuerzel = " + e.Kuerzel.value_or("") + ", Kinder = MenueEintrag[" +
         std::to_string(e.Kinder.size()) + "], IstTrenner = " + (e.IstTrenner ? "True" : "False") +
         ", Freigegeben = " + (e.Freigegeben ? "True" : "False") + " }";
}

std::ostream& operator<<(std::ostream& aus, const MenueEintrag& eintrag) {
  return aus << Druckform(eintrag);
}

// Each contribution stands alone: a collision costs a warning and that one item, while the rest of
// the manifest is still taken. Menu and toolbar entries are stored without a check for duplicates,
// since Baue and Leiste drop repeated commands when they build.
std::vector<std::string> BeitragsRegister::Fuege(const protocol::Manifest& manifest) {
  std::vector<std::string> warnungen;
  const std::string& quelle = manifest.Id;
  const protocol::Beitraege& b = manifest.Beitraege;
  {
    std::unique_lock sperre(befehlSperre_);
    // try_emplace leaves an existing declaration untouched, so pointers that Loese has already
    // stored keep showing the same command.
    for (const auto& befehl : b.Befehle)
      if (!erklaert_.try_emplace(befehl.Id, befehl).second)
        warnungen.push_back(quelle + ": Der Befehl „" + befehl.Id + "“ ist schon belegt.");
  }
  for (const auto& kuerzel : b.Kuerzel) {
    const auto akkord = Tastenkuerzel::Lies(kuerzel.Taste);
    if (!akkord)
      warnungen.push_back(quelle + ": „" + kuerzel.Taste + "“ ist kein gültiges Kürzel.");
    else if (!kuerzel_.Belege(kuerzel.Befehl, kuerzel.Taste, kuerzel.Wenn))
      warnungen.push_back(quelle + ": Das Kürzel „" + Tastenkuerzel::Text(*akkord) + "“ für „" +
                          kuerzel.Befehl + "“ ist schon belegt.");
  }
  for (const auto& menue : b.Menues) {
    menues_.push_back(menue);
    // aufgeloest_ runs parallel to menues_: both must have grown before Verzeichne writes the
    // group under the new index.
    aufgeloest_.emplace_back();
    Verzeichne(menues_.size() - 1);
  }
  leisten_.insert(leisten_.end(), b.Leisten.begin(), b.Leisten.end());
  for (const auto& ansicht : b.Ansichten) {
    if (std::any_of(ansichten_.begin(), ansichten_.end(),
                    [&](const auto& a) { return a.first.Id == ansicht.Id; }))
      warnungen.push_back(quelle + ": Die Ansicht „" + ansicht.Id + "“ ist schon belegt.");
    else
      ansichten_.emplace_back(ansicht, quelle);
  }
  for (const auto& einstellung : b.Einstellungen) {
    if (std::any_of(einstellungen_.begin(), einstellungen_.end(),
                    [&](const auto& e) { return e.Schluessel == einstellung.Schluessel; }))
      warnungen.push_back(quelle + ": Die Einstellung „" + einstellung.Schluessel + "“ ist schon belegt.");
    else
      einstellungen_.push_back(einstellung);
  }
  return warnungen;
}

// Der Name vor dem ersten "@"; ein Rang nur bei genau einem "@", sonst 0.
BeitragsRegister::Gruppe BeitragsRegister::LiesGruppe(const std::optional<std::string>& text) {
  Gruppe gruppe;
  if (!text)
    return gruppe;
  // Without "@", find gives npos and substr(0, npos) takes the whole text. "datei@2" gives name
  // "datei" and rank 2, "a@1@2" gives "a" and rank 0. "@3" gives an empty but present name, which
  // sorts before entries with no group.
  const std::size_t at = text->find('@');
  gruppe.name = text->substr(0, at);
  if (at == std::string::npos || text->find('@', at + 1) != std::string::npos)
    return gruppe;
  std::string_view rang = std::string_view(*text).substr(at + 1);
  constexpr std::string_view kLeer = " \t\n\v\f\r";
  rang.remove_prefix(std::min(rang.size(), rang.find_first_not_of(kLeer)));
  rang.remove_suffix(rang.size() - std::min(rang.size(), rang.find_last_not_of(kLeer) + 1));
  if (rang.starts_with('+'))
    rang.remove_prefix(1);
  std::int32_t wert = 0;
  const auto [ende, fehler] = std::from_chars(rang.data(), rang.data() + rang.size(), wert);
  // The whole remainder must be a number: "2x", an empty rank or a value beyond 32 bits leaves the
  // rank at 0.
  if (fehler == std::errc() && ende == rang.data() + rang.size() && !rang.empty())
    gruppe.rang = wert;
  return gruppe;
}

// Enters one menu entry in the tree. "hauptmenue/datei/neu" puts the index into the node of the
// full path, adds "datei" to the node "hauptmenue" and "neu" to the node "hauptmenue/datei". That
// way a submenu can be reached from its parent even if no entry lies in the parent itself.
void BeitragsRegister::Verzeichne(std::size_t eintrag) {
  aufgeloest_[eintrag].gruppe = LiesGruppe(menues_[eintrag].Gruppe);
  const std::string& ort = menues_[eintrag].Ort;
  menueknoten_[ort].eintraege.push_back(eintrag);
  // Jeder Pfad vor einem "/" bekommt das Segment dahinter als Untermenü, einmal.
  for (std::size_t schnitt = ort.find('/'); schnitt != std::string::npos;
       schnitt = ort.find('/', schnitt + 1)) {
    const std::size_t ende = ort.find('/', schnitt + 1);
    const std::string_view segment = std::string_view(ort).substr(
        schnitt + 1, ende == std::string::npos ? std::string::npos : ende - schnitt - 1);
    auto& unter = menueknoten_[ort.substr(0, schnitt)].unter;
    if (std::find(unter.begin(), unter.end(), segment) == unter.end())
      unter.emplace_back(segment);
  }
}

// Writes to mutable entries although it is const, and without a lock, so it must stay on the
// thread that builds menus. A null wenn or freigabe already means "no condition", hence the
// separate flags; a null befehl or kuerzel means "not found yet" and is searched again.
const BeitragsRegister::Aufgeloest& BeitragsRegister::Loese(std::size_t eintrag) const {
  Aufgeloest& a = aufgeloest_[eintrag];
  const protocol::MenueBeitrag& m = menues_[eintrag];
  if (!a.wennGelesen) {
    a.wenn = m.Wenn ? &Bedingung(*m.Wenn) : nullptr;
    a.wennGelesen = true;
  }
  if (!a.befehl) {
    std::shared_lock sperre(befehlSperre_);
    if (const auto it = erklaert_.find(m.Befehl); it != erklaert_.end())
      a.befehl = &it->second;
  }
  if (a.befehl && !a.freigabeGelesen) {
    a.freigabe = a.befehl->Freigabe ? &Bedingung(*a.befehl->Freigabe) : nullptr;
    a.freigabeGelesen = true;
  }
  if (!a.kuerzel)
    a.kuerzel = kuerzel_.AngezeigtText(m.Befehl);
  return a;
}

// A missing context lets everything through, even a condition that could not be parsed; with a
// context, such a condition is false.
bool BeitragsRegister::Gilt(const Gelesen* bedingung, const KontextWerte* kontext) {
  if (!bedingung || !kontext)
    return true;
  return bedingung->has_value() && (*bedingung)->Gilt(kontext->Nachschlagen());
}

const BeitragsRegister::Gelesen& BeitragsRegister::Bedingung(const std::string& wenn) const {
  {
    std::shared_lock sperre(bedingungSperre_);
    if (const auto it = bedingungen_.find(wenn); it != bedingungen_.end())
      return it->second;
  }
  // Between the two locks another thread may have entered the same text. try_emplace then returns
  // its entry and neu is false, so the text is not parsed twice. The parse runs under the
  // exclusive lock, so no reader sees a half-filled entry.
  std::unique_lock sperre(bedingungSperre_);
  const auto [it, neu] = bedingungen_.try_emplace(wenn);
  if (neu) {
    std::string meldung;
    protocol::WennAusdruck::TryLies(wenn, it->second, meldung);
  }
  return it->second;
}

std::size_t BeitragsRegister::GeleseneBedingungen() const {
  std::shared_lock sperre(bedingungSperre_);
  return bedingungen_.size();
}

bool BeitragsRegister::Gilt(const std::string& wenn, const KontextWerte& kontext) const {
  const auto& bedingung = Bedingung(wenn);
  return bedingung && bedingung->Gilt(kontext.Nachschlagen());
}

bool BeitragsRegister::Gilt(const std::optional<std::string>& wenn, const KontextWerte* kontext) const {
  if (!wenn || !kontext)
    return true;
  return Gilt(*wenn, *kontext);
}

bool BeitragsRegister::IstFreigegeben(std::string_view befehl, const KontextWerte* kontext) const {
  std::optional<std::string> freigabe;
  {
    // Copied out so that this lock is free before Gilt takes the one of the conditions.
    std::shared_lock sperre(befehlSperre_);
    if (const auto it = erklaert_.find(befehl); it != erklaert_.end())
      freigabe = it->second.Freigabe;
  }
  return Gilt(freigabe, kontext);
}

std::optional<protocol::BefehlsBeitrag> BeitragsRegister::Befehl(std::string_view id) const {
  std::shared_lock sperre(befehlSperre_);
  if (const auto it = erklaert_.find(id); it != erklaert_.end())
    return it->second;
  return std::nullopt;
}

std::string BeitragsRegister::BefehlsTitel(std::string_view befehl) const {
  {
    std::shared_lock sperre(befehlSperre_);
    // A declared title wins even if it is empty; a registered one counts only when it has text,
    // and the last resort is the id itself.
    if (const auto it = erklaert_.find(befehl); it != erklaert_.end())
      return it->second.Titel;
  }
  if (const auto registriert = befehle_.Finde(befehl); registriert && !registriert->Titel.empty())
    return registriert->Titel;
  return std::string(befehl);
}

std::string BeitragsRegister::Titel(std::string_view segment) {
  // Erst die Untermenüs: "fenster" heißt als Untermenü wie als Hauptmenü "Fenster".
  for (const auto& tafel :
       {std::span<const Segmenttitel>(kUntermenues), std::span<const Segmenttitel>(kHauptmenues)})
    for (const auto& t : tafel)
      if (t.segment == segment)
        return std::string(t.titel);
  if (segment.empty())
    return {};
  std::size_t pos = 0;
  const char32_t erstes = base::LiesCodepunkt(segment, pos);
  std::string titel;
  base::HaengeUtf8An(titel, base::GrossEinfach(erstes));
  titel += segment.substr(pos);
  return titel;
}

std::vector<std::string> BeitragsRegister::EigeneHauptmenues() const {
  std::vector<std::string> eigene;
  if (const auto knoten = menueknoten_.find(kHauptmenue); knoten != menueknoten_.end())
    for (const std::string& segment : knoten->second.unter)
      if (!IstFestesHauptmenue(segment))
        eigene.push_back(segment);
  return eigene;
}

std::vector<MenueEintrag> BeitragsRegister::Baue(std::string_view ort, const KontextWerte* kontext) const {
  std::vector<MenueEintrag> ergebnis;
  const auto knoten = menueknoten_.find(ort);
  if (knoten == menueknoten_.end())
    return ergebnis;
  const std::string praefix = std::string(ort) + "/";
  for (const std::string& segment : knoten->second.unter) {
    std::vector<MenueEintrag> kinder = Baue(praefix + segment, kontext);
    // A submenu whose entries are all hidden now yields no children and is left out with them.
    if (!kinder.empty())
      ergebnis.push_back({Titel(segment), std::nullopt, std::nullopt, std::move(kinder), false, true});
  }

  // Titel von Befehlen ohne Erklärung liegen hier, damit Punkte nur Zeiger tragen.
  std::deque<std::string> andereTitel;
  struct Punkt {
    const Aufgeloest* a;
    std::size_t eintrag;
    const std::string* titel;
  };
  std::vector<Punkt> punkte;
  std::set<std::string_view> befehle;
  for (const std::size_t i : knoten->second.eintraege) {
    const protocol::MenueBeitrag& m = menues_[i];
    const Aufgeloest& a = Loese(i);
    // The condition comes first, so a hidden entry does not use up its command: of two entries for
    // one command, the first visible one is shown.
    if (!Gilt(a.wenn, kontext) || !befehle.insert(m.Befehl).second)
      continue;
    // The pointers stay valid while more titles arrive, because emplace_back on a deque does not
    // move existing elements; a vector would.
    const std::string* titel =
        a.befehl ? &a.befehl->Titel : &andereTitel.emplace_back(BefehlsTitel(m.Befehl));
    punkte.push_back({&a, i, titel});
  }
  // Entries equal in group, rank and title keep the order they were contributed in. Group names
  // are compared byte by byte; only titles follow the user's language. "b@1", none, "a@2", "a@1"
  // become "a@1", "a@2", "b@1", none.
  std::stable_sort(punkte.begin(), punkte.end(), [](const Punkt& x, const Punkt& y) {
    const Gruppe& a = x.a->gruppe;
    const Gruppe& b = y.a->gruppe;
    if (a.name != b.name) {
      if (!a.name || !b.name)
        return a.name.has_value();
      return *a.name < *b.name;
    }
    if (a.rang != b.rang)
      return a.rang < b.rang;
    return VergleicheTitel(*x.titel, *y.titel) < 0;
  });
  for (std::size_t i = 0; i < punkte.size(); ++i) {
    const Punkt& p = punkte[i];
    // The first command gets a separator only if submenus stand above it. One submenu followed by
    // groups a, a, b gives submenu, separator, a, a, separator, b; a change of rank alone
    // separates nothing.
    if (!ergebnis.empty() && (i == 0 || p.a->gruppe.name != punkte[i - 1].a->gruppe.name))
      ergebnis.push_back(MenueEintrag::Trenner());
    ergebnis.push_back({*p.titel,
                        menues_[p.eintrag].Befehl,
                        p.a->kuerzel ? std::optional(*p.a->kuerzel) : std::nullopt,
                        {},
                        false,
                        Gilt(p.a->freigabe, kontext)});
  }
  return ergebnis;
}

// Unlike Baue, the top level shows its menus even when they are empty, and commands placed
// directly at "hauptmenue" do not appear.
std::vector<MenueEintrag> BeitragsRegister::Menue(std::string_view ort, const KontextWerte* kontext) const {
  if (ort != kHauptmenue)
    return Baue(ort, kontext);
  const std::string praefix = std::string(kHauptmenue) + "/";
  std::vector<MenueEintrag> menue;
  for (const auto& fest : kHauptmenues) {
    if (fest.segment == "hilfe")
      for (const std::string& eigen : EigeneHauptmenues())
        menue.push_back(
            {Titel(eigen), std::nullopt, std::nullopt, Baue(praefix + eigen, kontext), false, true});
    menue.push_back({std::string(fest.titel), std::nullopt, std::nullopt,
                     Baue(praefix + std::string(fest.segment), kontext), false, true});
  }
  return menue;
}

// As in Baue, gesehen is asked last, so an entry whose condition fails does not block a later one
// for the same command. The views in gesehen point into leisten_, which does not change during the
// loop.
std::vector<std::string> BeitragsRegister::Leiste(std::string_view leiste,
                                                  const KontextWerte* kontext) const {
  std::vector<std::string> befehle;
  std::set<std::string_view> gesehen;
  for (const auto& l : leisten_)
    if (l.Ort == leiste && Gilt(l.Wenn, kontext) && gesehen.insert(l.Befehl).second)
      befehle.push_back(l.Befehl);
  return befehle;
}

}  // namespace velmor::studio::core
