/*
 * Builds small element trees for CSS tests and holds slow reference checks against which faster
 * code can be compared. A tree grows through Kind and Setze, called by hand or from the expat
 * callbacks in LiesXml, and selectors then see it through the ICssElement overrides. A parent owns
 * its children, while the links to parent and siblings are plain pointers that stay valid as long
 * as the root lives. SvgDateien and LiesDatei supply the input files, and SammleAttribut gathers
 * attribute values straight from the XML so that a test can do without a tree.
 */
#pragma once

// Für die Tests: ein kleiner Elementbaum hinter ICssElement, aus XML-Dateien (über expat, Namen
// ohne Namensraum) oder von Hand gebaut, und die SVG-Dateien der Debian-Pakete.

#include <expat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "documents/CssSelector.h"
#include "documents/CssStylesheet.h"
#include "documents/ICssElement.h"

namespace velmor::documents::testbaum {

class Knoten : public ICssElement {
 public:
  std::string name;
  // Pairs stay in the order they were set. Names are not made unique, and Attribute returns the
  // first match, so set a name once per node.
  std::vector<std::pair<std::string, std::string>> attribute;
  std::vector<std::string> klassen;
  std::string text;
  // Non-owning; null at the root, and vorher and nachher are null at the first and last child.
  Knoten* eltern = nullptr;
  Knoten* vorher = nullptr;
  Knoten* nachher = nullptr;
  // Holding the children by pointer keeps their addresses fixed when the vector grows, which the
  // raw links and the references handed out by Kind depend on.
  std::vector<std::unique_ptr<Knoten>> kinder;

  std::string_view Name() const override { return name; }
  std::optional<std::string_view> Id() const override { return Attribute("id"); }
  std::span<const std::string> Classes() const override { return klassen; }
  // The view points into the stored string, so a later Setze on this node can invalidate it.
  std::optional<std::string_view> Attribute(std::string_view n) const override {
    for (const auto& [k, v] : attribute)
      if (k == n)
        return v;
    return std::nullopt;
  }
  const ICssElement* Parent() const override { return eltern; }
  const ICssElement* CssPreviousSibling() const override { return vorher; }
  const ICssElement* CssNextSibling() const override { return nachher; }

  // "class" is stored twice: split at whitespace for class selectors, and unsplit as an attribute
  // for attribute selectors. The value " a  b" gives the classes a and b.
  void Setze(std::string k, std::string v) {
    if (k == "class") {
      klassen.clear();
      std::istringstream woerter(v);
      for (std::string w; woerter >> w;)
        klassen.push_back(w);
    }
    // Has to come last, because it moves from k and v, which the class branch still reads.
    attribute.emplace_back(std::move(k), std::move(v));
  }
  Knoten& Kind(std::string n) {
    auto k = std::make_unique<Knoten>();
    k->name = std::move(n);
    k->eltern = this;
    // The links are set before the push, while kinder.back() is still the previous sibling.
    if (!kinder.empty()) {
      k->vorher = kinder.back().get();
      kinder.back()->nachher = k.get();
    }
    kinder.push_back(std::move(k));
    return *kinder.back();
  }
  // Alle Knoten in Dokumentreihenfolge.
  void Sammle(std::vector<const Knoten*>& alle) const {
    // Parent before children gives document order. The list is appended to, never cleared.
    alle.push_back(this);
    for (const auto& k : kinder)
      k->Sammle(alle);
  }
};

// Der Abgleich von rechts nach links ohne Gedächtnis, wie er beschrieben ist: Vergleich für den
// schnellen Weg in CssSelector (exponentiell in der Zahl der Verbindungen, nur für kleine Fälle).
inline bool EinfacherAbgleich(const CssSelector& s, std::size_t i, const ICssElement& e) {
  // i counts compounds from the left, and the combinator stored at i links it to i - 1.
  const auto& c = s.Compounds();
  if (!c[i].Matches(e))
    return false;
  // Must precede the switch: the leftmost compound has no left neighbour, and i - 1 would wrap
  // around.
  if (i == 0)
    return true;
  switch (c[i].Combinator) {
    case CssCombinator::Child:
      return e.Parent() && EinfacherAbgleich(s, i - 1, *e.Parent());
    case CssCombinator::AdjacentSibling:
      return e.CssPreviousSibling() && EinfacherAbgleich(s, i - 1, *e.CssPreviousSibling());
    case CssCombinator::Descendant:
      // Every ancestor is tried, not just the nearest match. For "a > b c" in the nesting a, b, b,
      // c the inner b fails because its parent is b, and the outer b then succeeds.
      for (auto* a = e.Parent(); a; a = a->Parent())
        if (EinfacherAbgleich(s, i - 1, *a))
          return true;
      return false;
    case CssCombinator::GeneralSibling:
      for (auto* g = e.CssPreviousSibling(); g; g = g->CssPreviousSibling())
        if (EinfacherAbgleich(s, i - 1, *g))
          return true;
      return false;
    case CssCombinator::None:
      return false;
  }
  return false;
}
inline bool EinfacherAbgleich(const CssSelector& s, const ICssElement& e) {
  // An empty selector matches nothing; the test also keeps size() - 1 from wrapping.
  return !s.Compounds().empty() && EinfacherAbgleich(s, s.Compounds().size() - 1, e);
}

// Zwei Stilblätter gleichen sich in allem, was der Leser liefert (Selektoren über ihre
// Verbindungen verglichen).
inline bool GleicheBlaetter(const CssStylesheet& a, const CssStylesheet& b) {
  // Rules are compared position by position, so the same rules in another order count as
  // different.
  const auto gleicheRegeln = [](const std::vector<CssRule>& x, const std::vector<CssRule>& y) {
    if (x.size() != y.size())
      return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
      const auto &cx = x[i].Selector->Compounds(), &cy = y[i].Selector->Compounds();
      // Declarations are compared by content, not by pointer. Equal compound counts are settled
      // here so that the loop below may index cy by the length of cx.
      if (x[i].Order != y[i].Order || *x[i].Declarations != *y[i].Declarations || cx.size() != cy.size())
        return false;
      for (std::size_t k = 0; k < cx.size(); ++k)
        if (cx[k].Tag != cy[k].Tag || cx[k].Id != cy[k].Id || cx[k].Classes != cy[k].Classes ||
            cx[k].Attributes != cy[k].Attributes || cx[k].NthChildren != cy[k].NthChildren ||
            cx[k].Combinator != cy[k].Combinator || cx[k].PseudoElement != cy[k].PseudoElement)
          return false;
    }
    return true;
  };
  return gleicheRegeln(a.Rules(), b.Rules()) &&
         gleicheRegeln(a.StartingStyleRules(), b.StartingStyleRules()) &&
         a.UnsupportedSelectors() == b.UnsupportedSelectors() &&
         a.UnresolvedMediaQueries() == b.UnresolvedMediaQueries() && a.Keyframes() == b.Keyframes();
}

// Expat reports a namespaced name as URI, separator, local name, and a name without a namespace
// bare; both come out as the local name.
inline std::string OhneNamensraum(const char* name) {
  std::string n(name);
  const auto trenner = n.rfind('\x1f');
  return trenner == std::string::npos ? n : n.substr(trenner + 1);
}

// Liest eine XML-Datei; nullptr, wenn expat sie ablehnt. Namensraumpräfixe fallen weg.
inline std::unique_ptr<Knoten> LiesXml(const std::string& inhalt) {
  struct Zustand {
    std::unique_ptr<Knoten> wurzel;
    Knoten* aktuell = nullptr;
  } z;
  // The separator must be the one OhneNamensraum looks for. XML 1.0 does not allow this control
  // character in a document, so it cannot be part of a name or URI.
  XML_Parser p = XML_ParserCreateNS(nullptr, '\x1f');
  XML_SetUserData(p, &z);
  XML_SetElementHandler(
      p,
      [](void* d, const XML_Char* name, const XML_Char** attr) {
        auto& z = *static_cast<Zustand*>(d);
        Knoten* k;
        // aktuell is the innermost open element and is null before the root opens.
        if (!z.aktuell) {
          z.wurzel = std::make_unique<Knoten>();
          z.wurzel->name = OhneNamensraum(name);
          k = z.wurzel.get();
        } else {
          k = &z.aktuell->Kind(OhneNamensraum(name));
        }
        // attr alternates names and values and ends with null. A prefixed xlink:href is stored as
        // href.
        for (int i = 0; attr[i]; i += 2)
          k->Setze(OhneNamensraum(attr[i]), attr[i + 1]);
        z.aktuell = k;
      },
      [](void* d, const XML_Char*) {
        auto& z = *static_cast<Zustand*>(d);
        // Closing the root sets aktuell back to null.
        z.aktuell = z.aktuell->eltern;
      });
  // Expat may deliver one run of text in several pieces without a terminating zero, hence the
  // append with a length. Text around a child is joined: "a<b/>c" leaves "ac" in the parent.
  XML_SetCharacterDataHandler(p, [](void* d, const XML_Char* s, int n) {
    auto& z = *static_cast<Zustand*>(d);
    if (z.aktuell)
      z.aktuell->text.append(s, std::size_t(n));
  });
  const bool gut = XML_Parse(p, inhalt.data(), int(inhalt.size()), 1) == XML_STATUS_OK;
  XML_ParserFree(p);
  // After a syntax error the partly built tree is destroyed together with z.
  return gut ? std::move(z.wurzel) : nullptr;
}

// Die Werte eines Attributs aller Elemente eines Namens, ohne einen Baum zu bauen.
inline void SammleAttribut(const std::string& inhalt, const std::string& element, const std::string& attribut,
                           std::vector<std::string>& ziel) {
  struct Zustand {
    const std::string& element;
    const std::string& attribut;
    std::vector<std::string>& ziel;
  } z{element, attribut, ziel};
  XML_Parser p = XML_ParserCreateNS(nullptr, '\x1f');
  XML_SetUserData(p, &z);
  XML_SetStartElementHandler(p, [](void* d, const XML_Char* name, const XML_Char** attr) {
    auto& z = *static_cast<Zustand*>(d);
    if (OhneNamensraum(name) != z.element)
      return;
    for (int i = 0; attr[i]; i += 2)
      if (OhneNamensraum(attr[i]) == z.attribut)
        z.ziel.emplace_back(attr[i + 1]);
  });
  // The status is not evaluated, so values found before a syntax error remain in ziel.
  XML_Parse(p, inhalt.data(), int(inhalt.size()), 1);
  XML_ParserFree(p);
}

// Binary mode keeps the bytes unchanged. A file that cannot be opened yields an empty string.
inline std::string LiesDatei(const std::filesystem::path& pfad) {
  std::ifstream ein(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), {});
}

// Jede SVG-Datei unter den Ordnern einmal (Verknüpfungen aufgelöst), sortiert.
inline std::vector<std::filesystem::path> SvgDateien(std::initializer_list<const char*> ordner) {
  // The set does both the sorting and the removal of duplicates once links are resolved to their
  // targets.
  std::set<std::filesystem::path> pfade;
  for (const char* o : ordner) {
    std::error_code fehler;
    if (!std::filesystem::is_directory(o, fehler))
      continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(o, fehler))
      if (e.path().extension() == ".svg" && std::filesystem::is_regular_file(e.path(), fehler))
        pfade.insert(std::filesystem::canonical(e.path(), fehler));
  }
  // canonical returns an empty path on failure; all such failures collapse into this one entry.
  pfade.erase(std::filesystem::path());
  return {pfade.begin(), pfade.end()};
}

// A folder that is not installed is skipped by SvgDateien, so its result may be empty.
inline constexpr const char* kAdwaita = "/usr/share/icons/Adwaita";
inline constexpr const char* kPapirus = "/usr/share/icons/Papirus";
inline constexpr const char* kRsvgTests = "/usr/libexec/installed-tests/RSVG/fixtures";

}  // namespace velmor::documents::testbaum
