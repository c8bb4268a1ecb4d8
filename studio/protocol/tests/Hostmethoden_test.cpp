/*
 * Holds the method table kHostMethoden and the typed constants in methoden together. One test
 * walks the table and checks the rules within it, another goes from the constants to their rows
 * through FindeHostMethode, and the last one pins which methods share a parameter record. A new
 * method therefore needs its row, the matching count, a check against its constant and, if it
 * shares its parameter record, an entry in the list of shared ones.
 */
#include "studio/protocol/Hostmethoden.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace velmor::studio::protocol {
namespace {

// The null pointer only carries the type, so overload resolution picks the DatensatzName for T
// without a T having to be constructed.
template <class T>
std::string_view Name() {
  return DatensatzName(static_cast<const T*>(nullptr));
}

TEST(Hostmethoden, TafelZaehltJedeRichtungUndArt) {
  std::map<std::pair<Richtung, MethodenArt>, int> anzahl;
  std::set<std::string_view> namen;
  for (const HostMethode& m : kHostMethoden) {
    ++anzahl[{m.Richtung, m.Art}];
    // insert reports false in second if the name is already there, so two rows with one name fail
    // here.
    EXPECT_TRUE(namen.insert(m.Name).second) << m.Name;
    // Compares addresses: the lookup must return the row of the table itself, not an equal copy or
    // an earlier row of the same name.
    EXPECT_EQ(FindeHostMethode(m.Name), &m);
    // Holds in both directions: a notification has no answer record, and a request must name one.
    EXPECT_EQ(m.Art == MethodenArt::Meldung, m.Antwort.empty()) << m.Name;
    // Nur die IDE gibt Abbruchzeichen mit, und nur für Anfragen.
    if (m.Abbrechbar) {
      EXPECT_TRUE(m.Richtung == Richtung::IdeZuHost && m.Art == MethodenArt::Anfrage) << m.Name;
    }
  }
  // The four counts add up to 29 rows, the same number as the 26 typed checks and three name-only
  // cases in the next test.
  EXPECT_EQ((anzahl[{Richtung::IdeZuHost, MethodenArt::Anfrage}]), 8);
  EXPECT_EQ((anzahl[{Richtung::IdeZuHost, MethodenArt::Meldung}]), 6);
  EXPECT_EQ((anzahl[{Richtung::HostZuIde, MethodenArt::Anfrage}]), 8);
  EXPECT_EQ((anzahl[{Richtung::HostZuIde, MethodenArt::Meldung}]), 7);
  // The lookup distinguishes upper and lower case.
  EXPECT_EQ(FindeHostMethode("host/Laden"), nullptr);
  EXPECT_EQ(FindeHostMethode("$/cancelRequest"), nullptr);
}

// Die getypten Konstanten und die Tafel dürfen nicht auseinanderlaufen.
template <class P, class E>
void PruefeGegenTafel(const HostAnfrage<P, E>& anfrage) {
  const HostMethode* zeile = FindeHostMethode(anfrage.Name);
  // Guards the dereferences below. A failure leaves only this helper, so the calling test still
  // checks the remaining constants.
  ASSERT_NE(zeile, nullptr) << anfrage.Name;
  EXPECT_EQ(zeile->Art, MethodenArt::Anfrage) << anfrage.Name;
  EXPECT_EQ(zeile->Richtung, anfrage.Richtung) << anfrage.Name;
  EXPECT_EQ(zeile->Abbrechbar, anfrage.Abbrechbar) << anfrage.Name;
  // The names are compared only if both types are records. For other types the branch is discarded
  // at compile time, so Name is not instantiated for them.
  if constexpr (protocols::IstDatensatz<P>::value && protocols::IstDatensatz<E>::value) {
    EXPECT_EQ(zeile->Parameter, Name<P>()) << anfrage.Name;
    EXPECT_EQ(zeile->Antwort, Name<E>()) << anfrage.Name;
  }
}

// A notification has no answer type, so there is no answer name or cancel flag to compare.
template <class P>
void PruefeGegenTafel(const HostMeldung<P>& meldung) {
  const HostMethode* zeile = FindeHostMethode(meldung.Name);
  ASSERT_NE(zeile, nullptr) << meldung.Name;
  EXPECT_EQ(zeile->Art, MethodenArt::Meldung) << meldung.Name;
  EXPECT_EQ(zeile->Richtung, meldung.Richtung) << meldung.Name;
  EXPECT_EQ(zeile->Parameter, Name<P>()) << meldung.Name;
}

TEST(Hostmethoden, KonstantenStimmenMitDerTafel) {
  using namespace methoden;
  PruefeGegenTafel(kHostLaden);
  PruefeGegenTafel(kHostAktivieren);
  PruefeGegenTafel(kBefehlAusfuehren);
  PruefeGegenTafel(kBaumKinder);
  PruefeGegenTafel(kAnsichtInhalt);
  PruefeGegenTafel(kSpracheStarten);
  PruefeGegenTafel(kSpracheFragen);
  PruefeGegenTafel(kEinstellungLesen);
  PruefeGegenTafel(kMeldungZeigen);
  PruefeGegenTafel(kOrdnerWaehlen);
  PruefeGegenTafel(kEingabeFrage);
  PruefeGegenTafel(kAnsichtOeffnen);
  PruefeGegenTafel(kIdeBefehl);
  PruefeGegenTafel(kAnsichtEingabe);
  PruefeGegenTafel(kAnsichtEreignis);
  PruefeGegenTafel(kAnsichtGeschlossen);
  PruefeGegenTafel(kArbeitsbereichGeaendert);
  PruefeGegenTafel(kSpracheZustand);
  PruefeGegenTafel(kSpracheGemeldet);
  PruefeGegenTafel(kSpracheMelden);
  PruefeGegenTafel(kAusgabeSchreiben);
  PruefeGegenTafel(kBaumGeaendert);
  PruefeGegenTafel(kStatusSetzen);
  PruefeGegenTafel(kAufgabenGeaendert);
  PruefeGegenTafel(kAnsichtDaten);
  PruefeGegenTafel(kKontextSetzen);

  // Die Datensätze der Aufgaben, Startprofile und Debug-Adapter sind hier nur genannt.
  struct Fall {
    std::string_view name, parameter, antwort;
    bool abbrechbar;
  };
  const Fall ohneTypen[] = {
      {kAufgabenListe.Name, "ListeParameter", "AufgabenErgebnis", kAufgabenListe.Abbrechbar},
      {kStartprofileListe.Name, "ListeParameter", "StartprofilErgebnis", kStartprofileListe.Abbrechbar},
      {kDebugAdapter.Name, "DebugAdapterParameter", "DebugAdapterErgebnis", kDebugAdapter.Abbrechbar}};
  for (const auto& f : ohneTypen) {
    const HostMethode* zeile = FindeHostMethode(f.name);
    ASSERT_NE(zeile, nullptr) << f.name;
    EXPECT_EQ(zeile->Parameter, f.parameter);
    EXPECT_EQ(zeile->Antwort, f.antwort);
    // Stricter than comparing the two flags: both must be true, so these requests have to stay
    // cancellable.
    EXPECT_TRUE(f.abbrechbar && zeile->Abbrechbar) << f.name;
  }
}

TEST(Hostmethoden, GeteilteParameter) {
  // Methods are collected in table order, so the comparison below also fixes the order of rows
  // that share a record.
  std::map<std::string_view, std::vector<std::string_view>> nutzer;
  for (const HostMethode& m : kHostMethoden)
    nutzer[m.Parameter].push_back(m.Name);
  const std::map<std::string_view, std::vector<std::string_view>> geteilt = {
      {"FrageParameter", {"ordner/waehlen", "eingabe/frage"}},
      {"DatenParameter", {"ansicht/eingabe", "ansicht/daten"}},
      {"BefehlParameter", {"befehl/ausfuehren", "ide/befehl"}},
      {"AktivierenParameter", {"host/aktivieren", "aufgaben/geaendert"}},
      {"SprachMeldungParameter", {"sprache/gemeldet", "sprache/melden"}},
      {"ListeParameter", {"aufgaben/liste", "startprofile/liste"}}};
  for (const auto& [parameter, methoden] : nutzer) {
    const auto stelle = geteilt.find(parameter);
    // A record missing from the list above may serve one method only; a second user must be
    // entered there deliberately.
    if (stelle == geteilt.end())
      EXPECT_EQ(methoden.size(), 1u) << parameter;
    else
      EXPECT_EQ(methoden, stelle->second) << parameter;
  }
}

}  // namespace
}  // namespace velmor::studio::protocol
