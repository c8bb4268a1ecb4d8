// Die erste Phase von LoadLayout: liest den Text streng als JSON (keine Kommentare, kein Komma vor
// einer schliessenden Klammer, höchstens kAnordnungTiefe Stufen, höchstens 4 MiB) und prüft ihn
// ganz in einen Leseplan. Ein Fehler der Form lehnt den Text ab (AnordnungsFehler mit der einen
// Meldung); unsinnige Werte werden ersetzt und als Warnung gesammelt. Unbekannte Mitglieder zählen
// nicht; steht ein Mitglied doppelt, gilt das erste. „Ganzzahl“ heisst: als Ganzzahl geschrieben,
// ohne Bruch und Exponent, so dass 1.0 keine Fassung 1 ist.
//
// Der Leser baut dabei keinen JsonWert: er nimmt die Teile des Texts vom JSON-Leser entgegen
// (Durchlaufe) und legt sie als schlichte Werte in einen Vorrat, der nach dem Lesen auf einmal
// freigegeben wird (keine Zuteilung und kein Zählwerk je Text oder Behälter). Die gerade Form
// (AnordnungGeradeLaden) liest in einen JsonWert; beide gehen durch dieselbe Prüfung.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory_resource>
#include <span>

#include "ui/controls/docking/DockAnordnung.h"

namespace velmor::ui {

namespace {

using base::JsonArt;
using base::JsonWert;
using Fehler = DockManager::AnordnungsFehler;

// A member holds a value by value, while a value points to its members only through an untyped
// pointer. Hence this declaration: the span type in Mitglieder can be named here, but its body
// must stand after SchlichtMitglied is complete.
struct SchlichtMitglied;

// Ein gelesener Wert im Vorrat des Lesens mit den Zugriffen von JsonWert, die die Prüfung braucht.
// Texte und Zahltexte liegen im Vorrat, Elemente und Mitglieder eines Behälters am Stück dahinter.
class SchlichtWert {
 public:
  SchlichtWert() noexcept = default;
  // The count is cut to 32 bits. That loses nothing because LiesPlan refuses texts over 4 MiB
  // first, and no text or container in it has more bytes or entries than that. The data is not
  // owned, so a value may be used only while the pool it points into lives.
  SchlichtWert(JsonArt art, const void* daten, std::size_t anzahl, bool wahr = false) noexcept
      : daten_(daten), anzahl_(static_cast<std::uint32_t>(anzahl)), art_(art), wahr_(wahr) {}

  bool IstNull() const noexcept { return art_ == JsonArt::Null; }
  bool IstWahrheitswert() const noexcept { return art_ == JsonArt::Wahrheitswert; }
  bool IstZahl() const noexcept { return art_ == JsonArt::Zahl; }
  bool IstText() const noexcept { return art_ == JsonArt::Text; }
  bool IstFeld() const noexcept { return art_ == JsonArt::Feld; }
  bool IstObjekt() const noexcept { return art_ == JsonArt::Objekt; }

  bool Wahrheit() const noexcept { return wahr_; }
  // Only valid for texts and number texts; on a container the block of values would be read as
  // characters. An empty text has a null pointer and length 0, which is a valid empty view.
  std::string_view Inhalt() const noexcept { return {static_cast<const char*>(daten_), anzahl_}; }
  bool IstGanzzahl() const noexcept { return IstZahl() && base::IstJsonGanzzahltext(Inhalt()); }
  std::optional<std::int32_t> AlsInt32() const noexcept {
    const std::optional<std::int64_t> wert = IstZahl() ? base::JsonZahlAlsInt64(Inhalt()) : std::nullopt;
    // The range is checked in 64 bits before narrowing, so 2147483648 yields nothing instead of
    // wrapping to a negative number.
    if (!wert || *wert < std::numeric_limits<std::int32_t>::min() ||
        *wert > std::numeric_limits<std::int32_t>::max())
      return std::nullopt;
    return static_cast<std::int32_t>(*wert);
  }
  std::optional<std::int64_t> AlsInt64() const noexcept {
    return IstZahl() ? base::JsonZahlAlsInt64(Inhalt()) : std::nullopt;
  }
  std::optional<double> AlsDouble() const noexcept {
    return IstZahl() ? base::JsonZahlAlsDouble(Inhalt()) : std::nullopt;
  }
  // The kind is checked because for a text the same field counts bytes: a text "abcd" has size 0
  // here, not 4.
  std::size_t Groesse() const noexcept { return IstFeld() || IstObjekt() ? anzahl_ : 0; }
  // Does not check the kind, so the caller must have seen IstFeld first. An empty list gives an
  // empty span over a null pointer.
  std::span<const SchlichtWert> Elemente() const noexcept {
    return {static_cast<const SchlichtWert*>(daten_), anzahl_};
  }
  std::span<const SchlichtMitglied> Mitglieder() const noexcept;

 private:
  // What this points to depends on art_: characters for texts and numbers, SchlichtWert for lists,
  // SchlichtMitglied for objects. It is null for null, truth values and anything empty.
  const void* daten_ = nullptr;
  std::uint32_t anzahl_ = 0;  // Bytes eines Texts, Elemente oder Mitglieder
  JsonArt art_ = JsonArt::Null;
  bool wahr_ = false;
};

// Like SchlichtWert, this must stay free of members that own memory: the pool is released without
// running destructors.
struct SchlichtMitglied {
  std::string_view name;
  SchlichtWert wert;
};

std::span<const SchlichtMitglied> SchlichtWert::Mitglieder() const noexcept {
  return {static_cast<const SchlichtMitglied*>(daten_), anzahl_};
}

// Baut die schlichten Werte von unten nach oben wie der JSON-Leser seine: fertige Werte und Namen
// liegen auf Stapeln, bis ihr Behälter endet und sie am Stück in den Vorrat übernimmt.
class SchlichtBauer final : public base::JsonEmpfaenger {
 public:
  // Half the text size plus 1024 bytes is only the first request, 3024 bytes for a text of 4000.
  // The pool fetches further blocks when that runs out.
  explicit SchlichtBauer(std::size_t textgroesse) : vorrat_(textgroesse / 2 + 1024) {}

  // May be called only after a complete pass, when the root is what remains on the stack. The
  // returned copy still points into this builder's pool.
  SchlichtWert Wert() const { return werte_.back(); }

  // Nothing is noted at the start of a container, because the end call brings the number of
  // entries and these lie on top of the stack by then.
  void ObjektBeginn() override {}
  void FeldBeginn() override {}
  // The last n values are the elements in text order. For [1,[2,3]] the stack holds 1, 2, 3; the
  // inner end takes two and leaves 1 and a list; the outer end again takes two and leaves the
  // root. The copy must come before the resize, which discards the originals.
  void FeldEnde(std::size_t n) override {
    auto* block = Block<SchlichtWert>(n);
    std::copy(werte_.end() - static_cast<std::ptrdiff_t>(n), werte_.end(), block);
    werte_.resize(werte_.size() - n);
    werte_.emplace_back(JsonArt::Feld, block, n);
  }
  // Names and values sit on separate stacks, but inner objects have already taken theirs off, so
  // the top n of both belong together. For {"a":{"b":1}} the inner end takes b with 1, then the
  // outer end takes a with the inner object.
  void ObjektEnde(std::size_t n) override {
    auto* block = Block<SchlichtMitglied>(n);
    const std::size_t w = werte_.size() - n;
    const std::size_t m = namen_.size() - n;
    for (std::size_t i = 0; i < n; ++i)
      block[i] = {namen_[m + i], werte_[w + i]};
    werte_.resize(w);
    namen_.resize(m);
    werte_.emplace_back(JsonArt::Objekt, block, n);
  }
  void Name(std::string_view name) override { namen_.push_back(Kopie(name)); }
  void Text(std::string_view inhalt) override {
    werte_.emplace_back(JsonArt::Text, Kopie(inhalt).data(), inhalt.size());
  }
  void Zahl(std::string_view zahltext) override {
    werte_.emplace_back(JsonArt::Zahl, Kopie(zahltext).data(), zahltext.size());
  }
  void Wahrheitswert(bool wert) override { werte_.emplace_back(JsonArt::Wahrheitswert, nullptr, 0, wert); }
  void Null() override { werte_.emplace_back(); }

 private:
  template <class T>
  T* Block(std::size_t n) {
    // Empty containers take no memory and carry a null pointer, which the spans accept together
    // with length 0.
    if (n == 0)
      return nullptr;
    return static_cast<T*>(vorrat_.allocate(n * sizeof(T), alignof(T)));
  }
  std::string_view Kopie(std::string_view s) {
    // Returning early also keeps memcpy from being called with a null source.
    if (s.empty())
      return {};
    char* ziel = static_cast<char*>(vorrat_.allocate(s.size(), 1));
    std::memcpy(ziel, s.data(), s.size());
    return {ziel, s.size()};
  }

  // Giving back single blocks has no effect in this pool; everything goes when the builder is
  // destroyed. The two stacks below use the ordinary heap, since each outgrown buffer would
  // otherwise stay behind in the pool.
  std::pmr::monotonic_buffer_resource vorrat_;
  std::vector<SchlichtWert> werte_;
  std::vector<std::string_view> namen_;
};

// Built once on the first call and shared by both ways of reading, so the same options and limits
// apply to each.
const base::JsonLeser& Leser() {
  static const base::JsonLeser leser(base::JsonLeseOptionen{.kommentare = false,
                                                            .nachgestellteKommas = false,
                                                            .maxTiefe = kAnordnungTiefe,
                                                            .maxBytes = kAnordnungBytes});
  return leser;
}

// Das erste Mitglied dieses Namens, oder nichts.
template <class W>
const W* Erstes(const W& objekt, std::string_view name) noexcept {
  // The argument must already be known to be an object. The returned pointer leads into the
  // document and is valid no longer than it.
  for (const auto& m : objekt.Mitglieder())
    if (m.name == name)
      return &m.wert;
  return nullptr;
}

// Die Mitglieder, die ein Knoten kennt, in einem Gang über das Objekt: je Name das erste, wie
// Erstes es fände. Ein Baum von 10000 Knoten fragt je Knoten bis zu acht Namen.
template <class W>
struct Knotenfelder {
  const W* Laenge = nullptr;
  const W* Min = nullptr;
  const W* Art = nullptr;
  const W* Richtung = nullptr;
  const W* Kinder = nullptr;
  const W* Dokument = nullptr;
  const W* Inhalte = nullptr;
  const W* Gewaehlt = nullptr;

  explicit Knotenfelder(const W& knoten) noexcept {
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
    // A slot already filled is left alone, so "min":1 followed by "min":2 keeps 1. Names without a
    // slot are passed over.
    for (const auto& m : knoten.Mitglieder())
      if (const W** ziel = Platz(m.name); ziel && !*ziel)
        *ziel = &m.wert;
  }

 private:
  // Sorting by length first spares most comparisons. A new member name needs an entry under its
  // exact length here and also a line in the straight form above, or the two forms would read
  // differently.
  const W** Platz(std::string_view name) noexcept {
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

// Takes the result of Erstes directly: a missing member, another kind, a fraction such as 1.0 and
// a number beyond 32 bits all give nothing.
template <class W>
std::optional<std::int32_t> Ganzzahl(const W* w) noexcept {
  if (!w || !w->IstZahl() || !w->IstGanzzahl())
    return std::nullopt;
  return w->AlsInt32();
}

// Eine endliche Zahl (DockManager::Zahl).
template <class W>
std::optional<double> Zahl(const W* w) noexcept {
  if (!w || !w->IstZahl())
    return std::nullopt;
  const std::optional<double> d = w->AlsDouble();
  if (!d || !std::isfinite(*d))
    return std::nullopt;
  return d;
}

// Both bounds belong to the range, so 100000 still passes as a length and 100000.5 does not.
template <class W>
std::optional<double> ImBereich(const W* w, double von, double bis) noexcept {
  const std::optional<double> d = Zahl(w);
  return d && *d >= von && *d <= bis ? d : std::nullopt;
}

// The view points into the document and must be copied before it goes into the plan. An empty text
// is a present value, different from nothing.
template <class W>
std::optional<std::string_view> Textwert(const W* w) noexcept {
  if (w && w->IstText())
    return std::string_view(w->Inhalt());
  return std::nullopt;
}

// Copies the id for the plan. Whether it occurs among the contents is not checked here, and an
// empty text is kept as such.
template <class W>
std::optional<std::string> Gewaehlt(const W* w) {
  if (const std::optional<std::string_view> s = Textwert(w))
    return std::string(*s);
  return std::nullopt;
}

template <class W>
std::optional<std::string> Gewaehlt(const W& objekt) {
  return Gewaehlt(Erstes(objekt, "selected"));
}

// A missing member or any other kind counts as false without a warning, so "document": 1 means
// false.
template <class W>
bool Wahr(const W* w) noexcept {
  return w && w->IstWahrheitswert() && w->Wahrheit();
}

std::string Zitat(std::string_view s) {
  return "„" + std::string(s) + "“";
}

// One object serves one text: it gathers the plan and counts the nodes across the whole recursion.
// When a method throws, the half-filled plan is dropped with it.
template <class W>
class Lesung {
 public:
  DockManager::Leseplan Plan;

  std::span<const W> Liste(const W& objekt, std::string_view name) const {
    return Liste(Erstes(objekt, name), name);
  }

  // Der Wert w des Mitglieds name als Liste.
  std::span<const W> Liste(const W* w, std::string_view name) const {
    // A missing list and an explicit null both mean empty; any other kind rejects the text.
    // Exactly 10000 entries are still accepted, and the size is checked before callers reserve
    // memory for them.
    if (!w || w->IstNull())
      return {};
    if (!w->IstFeld())
      throw Fehler(Zitat(name) + " ist keine Liste.");
    if (w->Groesse() > kAnordnungListe)
      throw Fehler(Zitat(name) + " hat mehr als " + std::to_string(kAnordnungListe) + " Einträge.");
    return w->Elemente();
  }

  std::vector<std::string> Ids(const W& objekt) const { return Ids(Erstes(objekt, "items")); }

  std::vector<std::string> Ids(const W* items) const {
    const std::span<const W> liste = Liste(items, "items");
    std::vector<std::string> ids;
    ids.reserve(liste.size());
    for (const W& e : liste) {
      if (!e.IstText())
        throw Fehler("Ein Inhalt ist keine Id (Zeichenkette).");
      // Empty ids are dropped silently, while order and duplicates are kept. An entry that is not
      // a text rejects everything.
      if (!e.Inhalt().empty())
        ids.emplace_back(e.Inhalt());
    }
    return ids;
  }

  void Warne(std::string text) { Plan.Warnungen.push_back(std::move(text)); }

  std::optional<GridLength> LiesLaenge(const W* l) {
    // Only a missing member means no length. An explicit null goes on to the warning and becomes
    // one star.
    if (!l)
      return std::nullopt;
    if (l->IstObjekt()) {
      const std::optional<double> wert = ImBereich(Erstes(*l, "value"), 0, kAnordnungGroesstesMass);
      const std::optional<std::string_view> einheit = Textwert(Erstes(*l, "unit"));
      if (wert && einheit && *einheit == "pixel")
        return GridLength(*wert, GridUnitType::Pixel);
      // A star needs a share above zero, whereas 0 pixels is valid: value 0 with "star" ends as
      // one star with a warning.
      if (wert && einheit && *einheit == "star" && *wert > 0)
        return GridLength(*wert, GridUnitType::Star);
    }
    Warne("Unsinnige Länge: ein Stern.");
    return GridLength(1, GridUnitType::Star);
  }

  std::optional<double> LiesMin(const W* m) {
    if (!m)
      return std::nullopt;
    if (const std::optional<double> d = ImBereich(m, 0, kAnordnungGroesstesMass))
      return d;
    Warne("Unsinnige Mindestlänge: Vorgabe.");
    return std::nullopt;
  }

  // Calls itself once per tree level. The JSON reader's limit of 1000 levels, with two levels per
  // node, keeps this to about 500 nested calls. Length and minimum are read first, so a node's own
  // warnings come before those of its children.
  DockKnotenRef LiesKnoten(const W& knoten) {
    // Counts every node before looking at it, over the whole tree. The limit per list would not
    // do, since nested lists multiply: 200 splits of 100 children each stay within it but exceed
    // 10000 nodes.
    if (++knoten_ > kAnordnungKnoten)
      throw Fehler("Mehr als " + std::to_string(kAnordnungKnoten) + " Knoten.");
    if (!knoten.IstObjekt())
      throw Fehler("Ein Knoten ist kein Objekt.");
    const Knotenfelder<W> felder(knoten);
    const std::optional<GridLength> laenge = LiesLaenge(felder.Laenge);
    const std::optional<double> min = LiesMin(felder.Min);
    const std::optional<std::string_view> art = Textwert(felder.Art);
    if (art && *art == "split") {
      // A missing direction, or one that is not a text, stays horizontal without a warning; only
      // an unknown word is reported.
      Orientation richtung = Orientation::Horizontal;
      if (const std::optional<std::string_view> r = Textwert(felder.Richtung)) {
        if (*r == "vertical")
          richtung = Orientation::Vertical;
        else if (*r != "horizontal")
          Warne("Unbekannte Richtung " + Zitat(*r) + ": waagrecht.");
      }
      // Missing children give a split with no children, which is accepted here and reaches the
      // second phase as it is.
      const std::span<const W> liste = Liste(felder.Kinder, "children");
      std::vector<DockKnotenRef> kinder;
      kinder.reserve(liste.size());
      for (const W& kind : liste)
        kinder.push_back(LiesKnoten(kind));
      return std::make_shared<const DockManager::TeilungsKnoten>(laenge, min, richtung, std::move(kinder));
    }
    if (art && *art == "group") {
      const bool dokument = Wahr(felder.Dokument);
      std::vector<std::string> ids = Ids(felder.Inhalte);
      return std::make_shared<const DockManager::GruppenKnoten>(laenge, min, dokument, std::move(ids),
                                                                Gewaehlt(felder.Gewaehlt));
    }
    // A missing type ends here too, with empty quotation marks in the message. There is no
    // substitute for a node of unknown type, so the whole text is refused.
    throw Fehler("Unbekannter Knoten " + Zitat(art ? *art : std::string_view()) + ".");
  }

  void LiesVerstecke(const W& dokument) {
    for (const W& e : Liste(dokument, "autoHidden")) {
      if (!e.IstObjekt())
        throw Fehler("Ein ausgeblendeter Eintrag ist kein Objekt.");
      DockManager::VersteckPlan v;
      const std::optional<std::string_view> seite = Textwert(Erstes(e, "side"));
      if (seite && *seite == "left")
        v.Seite = Dock::Left;
      else if (seite && *seite == "top")
        v.Seite = Dock::Top;
      else if (seite && *seite == "right")
        v.Seite = Dock::Right;
      else if (seite && *seite == "bottom")
        v.Seite = Dock::Bottom;
      else
        Warne("Unbekannte Seite " + Zitat(seite ? *seite : std::string_view()) + ": links.");
      // A missing, fractional or too large group becomes -1 without a warning.
      v.Gruppe = Ganzzahl(Erstes(e, "group")).value_or(-1);
      const std::optional<double> groesse = Zahl(Erstes(e, "size"));
      // Otherwise the size stays 0. A missing size and a written 0 are reported alike.
      if (groesse && *groesse > 0 && *groesse <= kAnordnungGroesstesMass)
        v.Groesse = *groesse;
      else
        Warne("Unsinnige Grösse eines ausgeblendeten Fensters: Vorgabe.");
      v.Inhalte = Ids(e);
      v.Gewaehlt = Gewaehlt(e);
      Plan.Verstecke.push_back(std::move(v));
    }
  }

  void LiesFenster(const W& dokument) {
    for (const W& e : Liste(dokument, "floating")) {
      if (!e.IstObjekt())
        throw Fehler("Ein schwebendes Fenster ist kein Objekt.");
      DockManager::FensterPlan f;
      const W* b = Erstes(e, "bounds");
      // The position counts only as a whole: exactly four numbers, each within ±100000. A missing
      // or partly wrong list leaves Lage empty.
      if (b && b->IstFeld() && b->Groesse() == 4 &&
          std::all_of(b->Elemente().begin(), b->Elemente().end(), [](const W& w) {
            return ImBereich(&w, -kAnordnungGroesstesMass, kAnordnungGroesstesMass).has_value();
          })) {
        // Dereferencing needs no further check because the condition above has proved each of the
        // four to be a finite number.
        const auto z = [&](std::size_t i) { return *Zahl(&b->Elemente()[i]); };
        // The order is x, y, width, height. Sizes that are too small or negative are raised rather
        // than rejected: [10, 20, -5, 300] gets the minimum width and no warning.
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

  void LiesGeschlossen(const W& dokument) {
    for (const W& e : Liste(dokument, "closed")) {
      if (!e.IstObjekt())
        throw Fehler("Ein geschlossener Eintrag ist kein Objekt.");
      const std::optional<std::string_view> id = Textwert(Erstes(e, "id"));
      const std::optional<std::int32_t> gruppe = Ganzzahl(Erstes(e, "group"));
      // Unlike hidden windows, an entry without a usable group is dropped, not given -1. Negative
      // groups and repeated ids pass through unchanged.
      if (id && !id->empty() && gruppe)
        Plan.Geschlossen.emplace_back(*id, *gruppe);
      else
        Warne("Unsinniger Platz eines geschlossenen Fensters übersprungen.");
    }
  }

 private:
  std::size_t knoten_ = 0;
};

// Die Prüfung des gelesenen Dokuments, gleich für beide Arten von Werten.
template <class W>
DockManager::Leseplan Pruefe(const W& dokument) {
  if (!dokument.IstObjekt())
    throw Fehler("Keine Anordnung: kein JSON-Objekt.");
  // Format and version are checked before any content, so a foreign text is refused for that
  // reason and not for some detail of its structure.
  const std::optional<std::string_view> format = Textwert(Erstes(dokument, "format"));
  if (!format || *format != kAnordnungsFormat)
    throw Fehler("Kein Format „Velmor.Andocken“.");
  const W* fassung = Erstes(dokument, "version");
  // A number too large for 64 bits yields nothing from AlsInt64, which is unequal to the version
  // and so refused as well.
  if (!fassung || !fassung->IstZahl() || !fassung->IstGanzzahl() || fassung->AlsInt64() != kAnordnungsFassung)
    throw Fehler("Nur Version 1 wird gelesen.");

  Lesung<W> l;
  // Without a root, or with null, the pointer stays empty; that is a valid plan without a tree.
  if (const W* wurzel = Erstes(dokument, "root"); wurzel && !wurzel->IstNull())
    l.Plan.Wurzel = l.LiesKnoten(*wurzel);
  // The order of these calls sets the order of the warnings: tree, hidden, floating, closed.
  l.LiesVerstecke(dokument);
  l.LiesFenster(dokument);
  l.LiesGeschlossen(dokument);
  if (const std::optional<std::string_view> aktiv = Textwert(Erstes(dokument, "active")))
    l.Plan.Aktiv = std::string(*aktiv);
  // The plan is a member of a local object and would be copied without the explicit move.
  return std::move(l.Plan);
}

[[noreturn]] void KeinJson(const base::JsonLeseFehler& f) {
  std::string_view satz = f.Meldung();
  // Removes the six characters of the reader's own prefix so that "JSON" does not appear twice in
  // the message.
  if (satz.starts_with("JSON: "))
    satz.remove_prefix(6);
  throw Fehler("Kein gültiges JSON: " + std::string(satz));
}

}  // namespace

DockManager::Leseplan DockManager::LiesPlan(std::string_view json) {
  // Must come before the builder, whose first block grows with the text and whose 32-bit counts
  // rely on this limit.
  if (json.size() > kAnordnungBytes)
    throw AnordnungsFehler(std::string(kAnordnungZuGross));
  if (AnordnungGeradeLaden()) {
    // Declared outside the try block because the check still reads it afterwards. The check itself
    // is outside too: its errors already have the right type and pass straight through.
    JsonWert dokument;
    try {
      dokument = Leser().Lies(json);
    } catch (const base::JsonLeseFehler& f) {
      KeinJson(f);
    }
    return Pruefe(dokument);
  }
  SchlichtBauer bauer(json.size());
  try {
    Leser().Durchlaufe(json, bauer);
  } catch (const base::JsonLeseFehler& f) {
    KeinJson(f);
  }
  // The builder must live until the check returns, since all values point into its pool. The plan
  // holds its own copies of the texts and outlasts it.
  return Pruefe(bauer.Wert());
}

}  // namespace velmor::ui
