/*
 * Works out what changed between two snapshots of the tree and delivers it to subscribers as one
 * list of events. NachAufbau drives this: it fills ereignisListe_ from the comparison recorded
 * during the build or, if that does not fit the two snapshots, from a full comparison. It then
 * appends messages that NimmMeldung has queued and raises the event. Both comparisons must yield
 * the same events in the same order, so a change to one belongs in the other too.
 */
#include "ui/accessibility/Barrierebaum.h"

#include "ui/core/Anwendung.h"
#include "ui/core/UIElement.h"

namespace velmor::ui {

std::ostream& operator<<(std::ostream& aus, const BarriereEreignis& e) {
  // The names are indexed by the numeric value of Art and must follow the order of the enum; a
  // value beyond them prints as "?".
  static constexpr const char* kArten[] = {
      "Neuaufbau",      "KinderGeaendert", "Entfernt", "EigenschaftGeaendert",
      "FokusGeaendert", "LiveGeaendert",   "Meldung"};
  const auto art = static_cast<std::size_t>(e.Art);
  aus << "BarriereEreignis { Art = " << (art < std::size(kArten) ? kArten[art] : "?") << ", Id = " << e.Id
      << ", Eigenschaften = " << static_cast<std::uint32_t>(e.Eigenschaften) << ", Text = ";
  if (e.Text)
    aus << '"' << *e.Text << '"';
  else
    aus << "null";
  return aus << ", Dringlichkeit = " << static_cast<std::uint32_t>(e.Dringlichkeit) << " }";
}

namespace {

// Die Eigenschaften, in denen ein Knoten vom vorigen Stand abweicht (das Rechteck zählt nicht): ihr
// Ereignis und, bei einem Live-Knoten mit neuem Namen oder Wert, die Ansage.
template <class Liste>
void MeldeEigenschaften(Liste& liste, const BarriereKnoten& n, BarriereEigenschaft unterschiede) {
  // A node that merely moved or changed size differs in its rectangle alone and therefore raises
  // no event here.
  const auto d = unterschiede & ~BarriereEigenschaft::Rechteck;
  if (d == BarriereEigenschaft::Keine)
    return;
  liste.push_back(
      {BarriereEreignisArt::EigenschaftGeaendert, n.Id, d, std::nullopt, AutomationLiveSetting::Off});
  // The value takes precedence over the name in the announcement: a live node named "Volume" with
  // value "40" announces "40", and the name is used when the value is empty.
  if (n.Live != AutomationLiveSetting::Off &&
      (Enthaelt(d, BarriereEigenschaft::Name) || Enthaelt(d, BarriereEigenschaft::Wert)))
    liste.push_back({BarriereEreignisArt::LiveGeaendert, n.Id, d, n.Wert.empty() ? n.Name : n.Wert, n.Live});
}

}  // namespace

void Barrierebaum::Vergleiche(const BarriereStand& alt, const BarriereStand& neu) {
  auto& liste = ereignisListe_;
  // Meist folgen die Knoten beider Stände in derselben Ordnung aufeinander: gefragt wird erst die
  // Stelle hinter dem zuletzt gefundenen Knoten, das Verzeichnis nur, wenn dort ein anderer liegt.
  const auto finde = [](const BarriereStand& s, std::int32_t id,
                        std::size_t& stelle) -> const BarriereKnoten* {
    const auto& knoten = s.Knoten();
    // If Eindeutig() is false the shortcut is skipped and the lookup by id decides. With old nodes
    // A, B, C and new nodes A, C, the search for C meets B at position 1, asks the lookup and
    // continues from position 3.
    if (stelle < knoten.size() && knoten[stelle].Id == id && s.Eindeutig())
      return &knoten[stelle++];
    const auto* k = s.Knoten(id);
    // The subtraction yields an index because the lookup returns a pointer into the same node
    // array. A failed search leaves the position alone, so the next node can still match there.
    if (k)
      stelle = static_cast<std::size_t>(k - knoten.data()) + 1;
    return k;
  };
  // Ein entfernter Teilbaum meldet nur seinen obersten Knoten: dessen Elter lebt noch.
  std::size_t stelle = 0;
  // If node 5 below 1 and node 6 below 5 are both gone, 5 is reported because 1 still exists, and
  // 6 is not.
  for (const auto& k : alt.Knoten())
    if (!finde(neu, k.Id, stelle) && neu.Hat(k.Eltern))
      liste.push_back({BarriereEreignisArt::Entfernt, k.Id, BarriereEigenschaft::Keine, std::nullopt,
                       AutomationLiveSetting::Off});
  stelle = 0;
  for (const auto& n : neu.Knoten()) {
    const auto* a = finde(alt, n.Id, stelle);
    // A node that is new has nothing to compare with; it shows through the changed child list of
    // its parent.
    if (!a)
      continue;
    if (n.Kinder != a->Kinder)
      liste.push_back({BarriereEreignisArt::KinderGeaendert, n.Id, BarriereEigenschaft::Keine, std::nullopt,
                       AutomationLiveSetting::Off});
    MeldeEigenschaften(liste, n, BarriereKnoten::Unterschiede(n, *a));
  }
  // Losing the focus altogether, when the new id is 0, raises no event.
  if (neu.Fokus() != 0 && neu.Fokus() != alt.Fokus())
    liste.push_back({BarriereEreignisArt::FokusGeaendert, neu.Fokus(), BarriereEigenschaft::Keine,
                     std::nullopt, AutomationLiveSetting::Off});
}

// Dieselben Ereignisse wie Vergleiche in derselben Folge, aus dem Vergleich im Bau: gelesen werden
// nur die Knoten, zu denen es etwas zu melden gibt.
bool Barrierebaum::VergleicheAusDemBau(const StandRef& alt, const StandRef& neu) {
  const auto& v = vergleich_;
  // The recorded comparison counts only for exactly these two snapshots. The weak references keep
  // neither alive, and a recording from an earlier build fails the test.
  if (!v.Gilt || v.Alt.lock() != alt || v.Neu.lock() != neu)
    return false;
  const auto& altKnoten = alt->Knoten();
  const auto& neuKnoten = neu->Knoten();
  // The arrays are read by the index of the node, so their lengths must agree. Both early exits
  // come before the first push_back, which leaves the list empty for Vergleiche.
  if (v.AltGefunden.size() != altKnoten.size() || v.Ids.size() != neuKnoten.size())
    return false;
  auto& liste = ereignisListe_;
  for (std::size_t i = 0; i < altKnoten.size(); ++i)
    if (!v.AltGefunden[i] && neu->Hat(altKnoten[i].Eltern))
      liste.push_back({BarriereEreignisArt::Entfernt, altKnoten[i].Id, BarriereEigenschaft::Keine,
                       std::nullopt, AutomationLiveSetting::Off});
  for (std::size_t i = 0; i < neuKnoten.size(); ++i) {
    const auto art = v.Art[i];
    if (!(art & Bauvergleich::kGefunden))
      continue;
    if (art & Bauvergleich::kKinderAnders)
      liste.push_back({BarriereEreignisArt::KinderGeaendert, v.Ids[i], BarriereEigenschaft::Keine,
                       std::nullopt, AutomationLiveSetting::Off});
    MeldeEigenschaften(liste, neuKnoten[i], v.Unterschiede[i]);
  }
  if (neu->Fokus() != 0 && neu->Fokus() != alt->Fokus())
    liste.push_back({BarriereEreignisArt::FokusGeaendert, neu->Fokus(), BarriereEigenschaft::Keine,
                     std::nullopt, AutomationLiveSetting::Off});
  return true;
}

void Barrierebaum::NachAufbau(const StandRef& alt, const StandRef& neu) {
  ereignisListe_.clear();
  if (!neu)
    return;
  // On the first build there is no old snapshot and hence no differences, yet queued messages
  // still go out below.
  if (alt && alt != neu) {
    if (!VergleicheAusDemBau(alt, neu))
      Vergleiche(*alt, *neu);
    // Too many changes collapse into one Neuaufbau at the root. This happens before messages are
    // added, so they are not lost with the discarded events.
    if (ereignisListe_.size() > kMaxEreignisse) {
      ereignisListe_.clear();
      ereignisListe_.push_back({BarriereEreignisArt::Neuaufbau, neu->Wurzel().Id, BarriereEigenschaft::Keine,
                                std::nullopt, AutomationLiveSetting::Off});
    }
  }
  for (std::size_t i = 0; i < kMeldungenJeAbgleich && !meldungen_.empty(); ++i) {
    auto m = std::move(meldungen_.front());
    meldungen_.pop_front();
    // A message outlives its element: if that is gone, KnotenVon is asked with null and the text
    // is still delivered.
    const auto element = m.Element.lock();
    ereignisListe_.push_back({BarriereEreignisArt::Meldung, KnotenVon(*neu, element.get()),
                              BarriereEigenschaft::Keine, std::move(m.Text), m.Dringlichkeit});
  }
  // What exceeds the share of this pass stays queued, and FordereAn asks for another one.
  ausstehend_ = meldungen_.size();
  if (ausstehend_ > 0)
    FordereAn();
  if (ereignisListe_.empty() || !ereignisse_.HatAbonnenten())
    return;
  try {
    ereignisse_.Loese(neu, ereignisListe_);
  } catch (...) {
    // An exception from a subscriber travels on only if the application does not take the report.
    if (!Anwendung::MeldeAusnahme(std::current_exception()))
      throw;
  }
}

void Barrierebaum::NimmMeldung(UIElement* element, std::string_view text,
                               AutomationLiveSetting dringlichkeit) {
  auto satz = Begrenze(text, BarriereKnoten::kMaxName);
  // The same text for the same element is queued once, compared in its shortened form. The raw
  // address alone would not do, since a new element can occupy the address of a destroyed one;
  // hence the expiry test.
  for (const auto& m : meldungen_)
    if (m.Roh == element && !m.Element.expired() && m.Text == satz)
      return;
  // When the queue is full the oldest message gives way to the newest.
  if (meldungen_.size() >= kMaxMeldungen)
    meldungen_.pop_front();
  Schwach<UIElement> schwach;
  if (element)
    schwach = std::static_pointer_cast<UIElement>(element->shared_from_this());
  meldungen_.push_back({std::move(schwach), element, std::move(satz), dringlichkeit});
  ausstehend_ = meldungen_.size();
}

void Barrierebaum::NimmMeldung(UIElement& element, const std::string& text, std::int32_t hoeflichkeit) {
  NimmMeldung(&element, text,
              hoeflichkeit >= 2 ? AutomationLiveSetting::Assertive : AutomationLiveSetting::Polite);
}

}  // namespace velmor::ui
