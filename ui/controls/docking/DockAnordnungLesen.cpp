// Die erste Phase von LoadLayout: liest den Text streng als JSON (keine Kommentare, kein Komma vor
// einer schliessenden Klammer, höchstens kAnordnungTiefe Stufen, höchstens 4 MiB) und prüft ihn
// ganz in einen Leseplan. Ein Fehler der Form lehnt den Text ab (AnordnungsFehler mit der einen
// Meldung); unsinnige Werte werden ersetzt und als Warnung gesammelt. Unbekannte Mitglieder zählen
// nicht; steht ein Mitglied doppelt, gilt das erste. „Ganzzahl“ heisst: als Ganzzahl geschrieben,
// ohne Bruch und Exponent, so dass 1.0 keine Fassung 1 ist.

#include <algorithm>
#include <cmath>
#include <span>

#include "ui/controls/docking/DockAnordnung.h"

namespace velmor::ui {

namespace {

using base::JsonWert;
using Fehler = DockManager::AnordnungsFehler;

const base::JsonLeser& Leser() {
  static const base::JsonLeser leser(base::JsonLeseOptionen{.kommentare = false,
                                                            .nachgestellteKommas = false,
                                                            .maxTiefe = kAnordnungTiefe,
                                                            .maxBytes = kAnordnungBytes});
  return leser;
}

// Das erste Mitglied dieses Namens, oder nichts.
const JsonWert* Erstes(const JsonWert& objekt, std::string_view name) noexcept {
  for (const base::JsonMitglied& m : objekt.Mitglieder())
    if (m.name == name)
      return &m.wert;
  return nullptr;
}

// Die Mitglieder, die ein Knoten kennt, in einem Gang über das Objekt: je Name das erste, wie
// Erstes es fände. Ein Baum von 10000 Knoten fragt je Knoten bis zu acht Namen.
struct Knotenfelder {
  const JsonWert* Laenge = nullptr;
  const JsonWert* Min = nullptr;
  const JsonWert* Art = nullptr;
  const JsonWert* Richtung = nullptr;
  const JsonWert* Kinder = nullptr;
  const JsonWert* Dokument = nullptr;
  const JsonWert* Inhalte = nullptr;
  const JsonWert* Gewaehlt = nullptr;

  explicit Knotenfelder(const JsonWert& knoten) noexcept {
    if (AnordnungGeradeLaden()) {
      // Die gerade Form: jeder Name für sich.
      Laenge = Erstes(knoten, "length");
      Min = Erstes(knoten, "min");
      Art = Erstes(knoten, "type");
      Richtung = Erstes(knoten, "orientation");
      Kinder = Erstes(knoten, "children");
      Dokument = Erstes(knoten, "document");
      Inhalte = Erstes(knoten, "items");
      Gewaehlt = Erstes(knoten, "selected");
      return;
    }
    for (const base::JsonMitglied& m : knoten.Mitglieder())
      if (const JsonWert** ziel = Platz(m.name); ziel && !*ziel)
        *ziel = &m.wert;
  }

 private:
  const JsonWert** Platz(std::string_view name) noexcept {
    switch (name.size()) {
      case 3:
        return name == "min" ? &Min : nullptr;
      case 4:
        return name == "type" ? &Art : nullptr;
      case 5:
        return name == "items" ? &Inhalte : nullptr;
      case 6:
        return name == "length" ? &Laenge : nullptr;
      case 8:
        return name == "children"   ? &Kinder
               : name == "document" ? &Dokument
               : name == "selected" ? &Gewaehlt
                                    : nullptr;
      case 11:
        return name == "orientation" ? &Richtung : nullptr;
      default:
        return nullptr;
    }
  }
};

std::optional<std::int32_t> Ganzzahl(const JsonWert* w) noexcept {
  if (!w || !w->IstZahl() || !w->IstGanzzahl())
    return std::nullopt;
  return w->AlsInt32();
}

// Eine endliche Zahl (DockManager::Zahl).
std::optional<double> Zahl(const JsonWert* w) noexcept {
  if (!w || !w->IstZahl())
    return std::nullopt;
  const std::optional<double> d = w->AlsDouble();
  if (!d || !std::isfinite(*d))
    return std::nullopt;
  return d;
}

std::optional<double> ImBereich(const JsonWert* w, double von, double bis) noexcept {
  const std::optional<double> d = Zahl(w);
  return d && *d >= von && *d <= bis ? d : std::nullopt;
}

const std::string* Textwert(const JsonWert* w) noexcept {
  return w && w->IstText() ? &w->Inhalt() : nullptr;
}

std::optional<std::string> Gewaehlt(const JsonWert* w) {
  if (const std::string* s = Textwert(w))
    return *s;
  return std::nullopt;
}

std::optional<std::string> Gewaehlt(const JsonWert& objekt) {
  return Gewaehlt(Erstes(objekt, "selected"));
}

bool Wahr(const JsonWert* w) noexcept {
  return w && w->IstWahrheitswert() && w->Wahrheit();
}

std::string Zitat(std::string_view s) {
  return "„" + std::string(s) + "“";
}

class Lesung {
 public:
  DockManager::Leseplan Plan;

  std::span<const JsonWert> Liste(const JsonWert& objekt, std::string_view name) const {
    return Liste(Erstes(objekt, name), name);
  }

  // Der Wert w des Mitglieds name als Liste.
  std::span<const JsonWert> Liste(const JsonWert* w, std::string_view name) const {
    if (!w || w->IstNull())
      return {};
    if (!w->IstFeld())
      throw Fehler(Zitat(name) + " ist keine Liste.");
    if (w->Groesse() > kAnordnungListe)
      throw Fehler(Zitat(name) + " hat mehr als " + std::to_string(kAnordnungListe) + " Einträge.");
    return w->Elemente();
  }

  std::vector<std::string> Ids(const JsonWert& objekt) const { return Ids(Erstes(objekt, "items")); }

  std::vector<std::string> Ids(const JsonWert* items) const {
    const std::span<const JsonWert> liste = Liste(items, "items");
    std::vector<std::string> ids;
    ids.reserve(liste.size());
    for (const JsonWert& e : liste) {
      if (!e.IstText())
        throw Fehler("Ein Inhalt ist keine Id (Zeichenkette).");
      if (!e.Inhalt().empty())
        ids.push_back(e.Inhalt());
    }
    return ids;
  }

  void Warne(std::string text) { Plan.Warnungen.push_back(std::move(text)); }

  std::optional<GridLength> LiesLaenge(const JsonWert* l) {
    if (!l)
      return std::nullopt;
    if (l->IstObjekt()) {
      const std::optional<double> wert = ImBereich(Erstes(*l, "value"), 0, kAnordnungGroesstesMass);
      const std::string* einheit = Textwert(Erstes(*l, "unit"));
      if (wert && einheit && *einheit == "pixel")
        return GridLength(*wert, GridUnitType::Pixel);
      if (wert && einheit && *einheit == "star" && *wert > 0)
        return GridLength(*wert, GridUnitType::Star);
    }
    Warne("Unsinnige Länge: ein Stern.");
    return GridLength(1, GridUnitType::Star);
  }

  std::optional<double> LiesMin(const JsonWert* m) {
    if (!m)
      return std::nullopt;
    if (const std::optional<double> d = ImBereich(m, 0, kAnordnungGroesstesMass))
      return d;
    Warne("Unsinnige Mindestlänge: Vorgabe.");
    return std::nullopt;
  }

  DockKnotenRef LiesKnoten(const JsonWert& knoten) {
    if (++knoten_ > kAnordnungKnoten)
      throw Fehler("Mehr als " + std::to_string(kAnordnungKnoten) + " Knoten.");
    if (!knoten.IstObjekt())
      throw Fehler("Ein Knoten ist kein Objekt.");
    const Knotenfelder felder(knoten);
    const std::optional<GridLength> laenge = LiesLaenge(felder.Laenge);
    const std::optional<double> min = LiesMin(felder.Min);
    const std::string* art = Textwert(felder.Art);
    if (art && *art == "split") {
      Orientation richtung = Orientation::Horizontal;
      if (const std::string* r = Textwert(felder.Richtung)) {
        if (*r == "vertical")
          richtung = Orientation::Vertical;
        else if (*r != "horizontal")
          Warne("Unbekannte Richtung " + Zitat(*r) + ": waagrecht.");
      }
      const std::span<const JsonWert> liste = Liste(felder.Kinder, "children");
      std::vector<DockKnotenRef> kinder;
      kinder.reserve(liste.size());
      for (const JsonWert& kind : liste)
        kinder.push_back(LiesKnoten(kind));
      return std::make_shared<const DockManager::TeilungsKnoten>(laenge, min, richtung, std::move(kinder));
    }
    if (art && *art == "group") {
      const bool dokument = Wahr(felder.Dokument);
      std::vector<std::string> ids = Ids(felder.Inhalte);
      return std::make_shared<const DockManager::GruppenKnoten>(laenge, min, dokument, std::move(ids),
                                                                Gewaehlt(felder.Gewaehlt));
    }
    throw Fehler("Unbekannter Knoten " + Zitat(art ? *art : std::string()) + ".");
  }

  void LiesVerstecke(const JsonWert& dokument) {
    for (const JsonWert& e : Liste(dokument, "autoHidden")) {
      if (!e.IstObjekt())
        throw Fehler("Ein ausgeblendeter Eintrag ist kein Objekt.");
      DockManager::VersteckPlan v;
      const std::string* seite = Textwert(Erstes(e, "side"));
      if (seite && *seite == "left")
        v.Seite = Dock::Left;
      else if (seite && *seite == "top")
        v.Seite = Dock::Top;
      else if (seite && *seite == "right")
        v.Seite = Dock::Right;
      else if (seite && *seite == "bottom")
        v.Seite = Dock::Bottom;
      else
        Warne("Unbekannte Seite " + Zitat(seite ? *seite : std::string()) + ": links.");
      v.Gruppe = Ganzzahl(Erstes(e, "group")).value_or(-1);
      const std::optional<double> groesse = Zahl(Erstes(e, "size"));
      if (groesse && *groesse > 0 && *groesse <= kAnordnungGroesstesMass)
        v.Groesse = *groesse;
      else
        Warne("Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.");
      v.Inhalte = Ids(e);
      v.Gewaehlt = Gewaehlt(e);
      Plan.Verstecke.push_back(std::move(v));
    }
  }

  void LiesFenster(const JsonWert& dokument) {
    for (const JsonWert& e : Liste(dokument, "floating")) {
      if (!e.IstObjekt())
        throw Fehler("Ein schwebendes Fenster ist kein Objekt.");
      DockManager::FensterPlan f;
      const JsonWert* b = Erstes(e, "bounds");
      if (b && b->IstFeld() && b->Groesse() == 4 &&
          std::all_of(b->Elemente().begin(), b->Elemente().end(), [](const JsonWert& w) {
            return ImBereich(&w, -kAnordnungGroesstesMass, kAnordnungGroesstesMass).has_value();
          })) {
        const auto z = [&](std::size_t i) { return *Zahl(&b->Elemente()[i]); };
        f.Lage = graphics::Rect{z(0), z(1), std::max(z(2), DockManager::kMindestbreite),
                                std::max(z(3), DockManager::kMindesthoehe)};
      } else {
        Warne("Unsinnige Lage eines schwebenden Fensters: mittig.");
      }
      f.Dokument = Wahr(Erstes(e, "document"));
      f.Inhalte = Ids(e);
      f.Gewaehlt = Gewaehlt(e);
      Plan.Fenster.push_back(std::move(f));
    }
  }

  void LiesGeschlossen(const JsonWert& dokument) {
    for (const JsonWert& e : Liste(dokument, "closed")) {
      if (!e.IstObjekt())
        throw Fehler("Ein geschlossener Eintrag ist kein Objekt.");
      const std::string* id = Textwert(Erstes(e, "id"));
      const std::optional<std::int32_t> gruppe = Ganzzahl(Erstes(e, "group"));
      if (id && !id->empty() && gruppe)
        Plan.Geschlossen.emplace_back(*id, *gruppe);
      else
        Warne("Unsinniger Platz eines geschlossenen Fensters übersprungen.");
    }
  }

 private:
  std::size_t knoten_ = 0;
};

}  // namespace

DockManager::Leseplan DockManager::LiesPlan(std::string_view json) {
  if (json.size() > kAnordnungBytes)
    throw AnordnungsFehler(std::string(kAnordnungZuGross));
  JsonWert dokument;
  try {
    dokument = Leser().Lies(json);
  } catch (const base::JsonLeseFehler& f) {
    std::string_view satz = f.Meldung();
    if (satz.starts_with("JSON: "))
      satz.remove_prefix(6);
    throw AnordnungsFehler("Kein gültiges JSON: " + std::string(satz));
  }
  if (!dokument.IstObjekt())
    throw AnordnungsFehler("Keine Anordnung: kein JSON-Objekt.");
  const std::string* format = Textwert(Erstes(dokument, "format"));
  if (!format || *format != kAnordnungsFormat)
    throw AnordnungsFehler("Kein Format „Velmor.Andocken“.");
  const JsonWert* fassung = Erstes(dokument, "version");
  if (!fassung || !fassung->IstZahl() || !fassung->IstGanzzahl() || fassung->AlsInt64() != kAnordnungsFassung)
    throw AnordnungsFehler("Nur Version 1 wird gelesen.");

  Lesung l;
  if (const JsonWert* wurzel = Erstes(dokument, "root"); wurzel && !wurzel->IstNull())
    l.Plan.Wurzel = l.LiesKnoten(*wurzel);
  l.LiesVerstecke(dokument);
  l.LiesFenster(dokument);
  l.LiesGeschlossen(dokument);
  if (const std::string* aktiv = Textwert(Erstes(dokument, "active")))
    l.Plan.Aktiv = *aktiv;
  return std::move(l.Plan);
}

}  // namespace velmor::ui
