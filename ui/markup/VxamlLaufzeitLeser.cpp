/*
 * Turns markup text into a tree of UI elements and keeps its bindings and event handlers running
 * until the result is disposed. Expat first builds a plain node tree under limits for depth, count
 * and length; a recursive builder then creates an element for each node and applies attributes,
 * children and text in that order. Faults in the markup become messages with a position, and the
 * build goes on with the next part where it can. Callbacks that outlive the build share the
 * result's life flag and check it before they act. What must be undone later is collected as
 * release functions in the result, which Dispose runs.
 */
#include "ui/markup/VxamlLaufzeitLeser.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "ui/controls/basic/ToggleButton.h"
#include "ui/controls/items/ItemCollection.h"
#include "ui/controls/items/ItemsControl.h"
#include "ui/controls/text/TextBlock.h"
#include "ui/controls/text/TextBox.h"
#include "ui/core/AdornerLayer.h"
#include "ui/core/Border.h"
#include "ui/core/ContentControl.h"
#include "ui/core/FrameworkElement.h"
#include "ui/core/IVerwerfbar.h"
#include "ui/core/ObservableCollection.h"
#include "ui/core/Werteleser.h"
#include "ui/core/Zeichenkette.h"
#include "ui/layout/Panel.h"
#include "ui/markup/VxamlTypen.h"

namespace velmor::ui {

// ---- Das Ergebnis ---------------------------------------------------------------------------------

VxamlErgebnis::~VxamlErgebnis() {
  // Running the release here guarantees that the life flag is false before the members go, so
  // callbacks holding a plain pointer to the result stop in time.
  Dispose();
}

// The flag falls first, so a callback triggered by a release does nothing and a nested Dispose
// returns at once. The functions run in the order they were registered. What they capture,
// including the data object, lives until the local list is destroyed at the end.
void VxamlErgebnis::Dispose() {
  if (!*lebt_)
    return;
  *lebt_ = false;
  auto loesen = std::move(loesen_);
  loesen_.clear();
  for (auto& l : loesen) {
    // Each release has its own try, so one that throws doesn't keep the following ones from
    // running.
    try {
      l();
    } catch (const std::exception&) {
      // Ein Element, das schon abgebaut wird, darf sein Lösen verweigern.
    }
  }
}

namespace {

// ---- Lesen des XML --------------------------------------------------------------------------------

struct Attribut {
  std::string Name;
  std::string Wert;
};

// One element as read, with its position counted from 1 for messages. Text joins the character
// data directly inside the element, even across children: in "a<B/>b" the outer node holds "ab".
struct Knoten {
  std::string Name;
  std::int32_t Zeile = 0;
  std::int32_t Spalte = 0;
  std::vector<Attribut> Attribute;
  std::vector<std::unique_ptr<Knoten>> Kinder;
  std::string Text;
};

// Replaces the first {Name} only, six characters long; a pattern without it comes back unchanged.
std::string Ersetze(std::string_view muster, std::string_view name) {
  std::string text(muster);
  const auto stelle = text.find("{Name}");
  if (stelle != std::string::npos)
    text.replace(stelle, 6, name);
  return text;
}

std::string XmlFehlertext(XML_Error fehler) {
  switch (fehler) {
    case XML_ERROR_NO_MEMORY:
      return "Zu wenig Speicher.";
    case XML_ERROR_SYNTAX:
      return "Syntaxfehler.";
    case XML_ERROR_NO_ELEMENTS:
      return "Das VXAML enthält kein Element.";
    case XML_ERROR_INVALID_TOKEN:
      return "Ungültiges Zeichen.";
    case XML_ERROR_UNCLOSED_TOKEN:
      return "Ein Element ist nicht zu Ende geschrieben.";
    case XML_ERROR_PARTIAL_CHAR:
      return "Unvollständiges Zeichen.";
    case XML_ERROR_TAG_MISMATCH:
      return "Das schliessende Element passt nicht zum öffnenden.";
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      return "Ein Attribut steht doppelt.";
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      return "Nach dem Wurzelelement folgt noch Inhalt.";
    case XML_ERROR_UNDEFINED_ENTITY:
      return "Unbekannte Entität.";
    case XML_ERROR_BAD_CHAR_REF:
      return "Ungültiger Zeichenverweis.";
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      return "Ein CDATA-Abschnitt ist nicht geschlossen.";
    case XML_ERROR_INVALID_ARGUMENT:
    default:
      return "Das VXAML ist kein wohlgeformtes XML (Fehler " + std::to_string(static_cast<int>(fehler)) +
             ").";
  }
}

// Builds the node tree from expat's callbacks. The open path, the element count and the abort flag
// belong to one run and are never reset, so each text needs a fresh instance.
class XmlLeser {
 public:
  explicit XmlLeser(std::vector<VxamlMeldung>& meldungen) : meldungen_(meldungen) {}

  // Returns the root, or null after adding one message that says why.
  std::unique_ptr<Knoten> Lies(std::string_view text) {
    XML_Parser p = XML_ParserCreate("UTF-8");
    if (!p) {
      meldungen_.push_back({"VXL0001", 1, 1, "Zu wenig Speicher."});
      return nullptr;
    }
    // The callbacks ask this parser for their position and stop it through this member, so it must
    // be set before XML_Parse.
    parser_ = p;
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, &XmlLeser::Anfang, &XmlLeser::Ende);
    XML_SetCharacterDataHandler(p, &XmlLeser::Zeichen);
    // Entities are declared in a DTD, so refusing it at its start leaves only the predefined ones
    // and character references to expand.
    XML_SetStartDoctypeDeclHandler(p, &XmlLeser::Dtd);
    // Entitäten eines fremden Dokuments werden nie geladen.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
    bool ok = true;
    // expat nimmt int als Länge: grosse Texte gehen in Stücken.
    constexpr std::size_t kStueck = 1 << 20;
    std::size_t stelle = 0;
    // Runs at least once, so that even an empty text gets the final call in which expat reports a
    // missing element. A text of 2.5 MiB goes in as 1, 1 and 0.5 MiB with letztes true only for
    // the third; one of exactly 1 MiB takes a single, final call.
    do {
      const std::size_t n = std::min(kStueck, text.size() - stelle);
      const bool letztes = stelle + n == text.size();
      if (XML_Parse(p, text.data() + stelle, static_cast<int>(n), letztes) != XML_STATUS_OK) {
        ok = false;
        break;
      }
      stelle += n;
    } while (stelle < text.size());
    // After an abort by Brich the message is already there, and expat would only add that parsing
    // was stopped. Position and error code must be read before the parser is freed. Expat counts
    // columns from 0, hence the + 1.
    if (!ok && !abgebrochen_) {
      meldungen_.push_back({"VXL0001", static_cast<std::int32_t>(XML_GetCurrentLineNumber(p)),
                            static_cast<std::int32_t>(XML_GetCurrentColumnNumber(p)) + 1,
                            XmlFehlertext(XML_GetErrorCode(p))});
    }
    XML_ParserFree(p);
    if (!ok)
      return nullptr;
    return std::move(wurzel_);
  }

 private:
  // The first broken limit wins. Expat may still deliver some callbacks after XML_StopParser,
  // which is why the handlers check abgebrochen_ themselves. XML_FALSE makes the stop final, so
  // XML_Parse returns an error.
  void Brich(std::string id, std::string text) {
    if (abgebrochen_)
      return;
    abgebrochen_ = true;
    meldungen_.push_back({std::move(id), Zeile(), Spalte(), std::move(text)});
    XML_StopParser(parser_, XML_FALSE);
  }
  std::int32_t Zeile() const { return static_cast<std::int32_t>(XML_GetCurrentLineNumber(parser_)); }
  std::int32_t Spalte() const { return static_cast<std::int32_t>(XML_GetCurrentColumnNumber(parser_)) + 1; }

  static void Anfang(void* daten, const XML_Char* name, const XML_Char** attribute) {
    auto& l = *static_cast<XmlLeser*>(daten);
    if (l.abgebrochen_)
      return;
    // The size of the open path is the depth reached so far, so exactly kTiefeMax levels pass and
    // the next one fails. This also bounds the recursion in Baue and in the destruction of the
    // node tree.
    if (l.offen_.size() >= VxamlLaufzeitLeser::kTiefeMax) {
      l.Brich("VXL0002",
              "Das VXAML ist tiefer als " + std::to_string(VxamlLaufzeitLeser::kTiefeMax) + " Ebenen.");
      return;
    }
    // Counts before comparing: element number kElementeMax still passes, the one after it stops
    // the run.
    if (++l.anzahl_ > VxamlLaufzeitLeser::kElementeMax) {
      l.Brich("VXL0003",
              "Das VXAML hat mehr als " + std::to_string(VxamlLaufzeitLeser::kElementeMax) + " Elemente.");
      return;
    }
    auto k = std::make_unique<Knoten>();
    k->Name = name;
    k->Zeile = l.Zeile();
    k->Spalte = l.Spalte();
    for (const XML_Char** a = attribute; a && a[0]; a += 2) {
      // The length is counted in UTF-8 bytes, so an "ü" counts as two.
      const std::size_t laenge = std::char_traits<char>::length(a[1]);
      if (laenge > VxamlLaufzeitLeser::kAttributMax) {
        l.Brich("VXL0004", "Das Attribut „" + std::string(a[0]) + "“ ist länger als " +
                               std::to_string(VxamlLaufzeitLeser::kAttributMax) + " Zeichen.");
        return;
      }
      k->Attribute.push_back({a[0], std::string(a[1], laenge)});
    }
    // The parent takes ownership, the path keeps the plain pointer. It stays valid when Kinder
    // grows, because only the unique_ptr moves, not the node.
    Knoten* roh = k.get();
    if (l.offen_.empty())
      l.wurzel_ = std::move(k);
    else
      l.offen_.back()->Kinder.push_back(std::move(k));
    l.offen_.push_back(roh);
  }

  static void Ende(void* daten, const XML_Char*) {
    auto& l = *static_cast<XmlLeser*>(daten);
    if (!l.abgebrochen_ && !l.offen_.empty())
      l.offen_.pop_back();
  }

  static void Zeichen(void* daten, const XML_Char* text, int laenge) {
    auto& l = *static_cast<XmlLeser*>(daten);
    if (l.abgebrochen_ || l.offen_.empty())
      return;
    std::string& ziel = l.offen_.back()->Text;
    // Expat may hand over one text in several pieces, so the limit applies to the sum collected in
    // the node and not to the single piece.
    if (ziel.size() + static_cast<std::size_t>(laenge) > VxamlLaufzeitLeser::kAttributMax) {
      l.Brich("VXL0004",
              "Ein Text ist länger als " + std::to_string(VxamlLaufzeitLeser::kAttributMax) + " Zeichen.");
      return;
    }
    ziel.append(text, static_cast<std::size_t>(laenge));
  }

  static void Dtd(void* daten, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<XmlLeser*>(daten)->Brich("VXL0005", "Eine DTD ist in VXAML nicht erlaubt.");
  }

  std::vector<VxamlMeldung>& meldungen_;
  XML_Parser parser_ = nullptr;
  std::unique_ptr<Knoten> wurzel_;
  // The path from the root to the innermost open element, without ownership; wurzel_ holds the
  // nodes.
  std::vector<Knoten*> offen_;
  std::size_t anzahl_ = 0;
  bool abgebrochen_ = false;
};

// ---- Werte zwischen Daten und Eigenschaften ----------------------------------------------------------

std::string_view Beschnitten(std::string_view text) {
  // The result is a view into the argument, which must therefore outlive it. For " a b " the first
  // kept position is 1 and the last 3, which gives three characters, "a b"; text made only of
  // blanks gives an empty view.
  constexpr std::string_view kLeer = " \t\r\n";
  const auto a = text.find_first_not_of(kLeer);
  if (a == std::string_view::npos)
    return {};
  return text.substr(a, text.find_last_not_of(kLeer) - a + 1);
}

// True for a reference to any object, and also for a type that accepts the empty value without
// being an enumeration or having an underlying type. Eigenschaftselement uses this to decide
// whether a property can take an element.
bool IstObjekttyp(const Wertbeschreibung& typ) {
  return typ.Info == typeid(Ref<VelmorObject>) ||
         (!typ.IstAufzaehlung && typ.IstWertVon(std::any()) && !typ.Zugrunde);
}

// Ein Datenwert als Wert der Eigenschaft; keiner, wenn er nicht passt.
std::optional<std::any> Zielwert(const VelmorProperty<>& eigenschaft, const std::any& wert) {
  const Wertbeschreibung& typ = eigenschaft.Werttyp();
  const Wertbeschreibung& grund = typ.Zugrunde ? *typ.Zugrunde : typ;
  // Only a type with an underlying one takes nothing as nothing. For the others it becomes an
  // empty text, false, or whatever the Werteleser makes of an empty text.
  if (!wert.has_value() && typ.Zugrunde)
    return std::any();
  if (grund.Info == typeid(std::string)) {
    std::string text;
    if (!VxamlDatenGrenzen::AlsText(wert, text))
      return std::nullopt;
    return std::any(std::move(text));
  }
  if (grund.Info == typeid(bool)) {
    if (const auto* b = std::any_cast<bool>(&wert))
      return std::any(*b);
    if (!wert.has_value())
      return std::any(false);
    return std::nullopt;
  }
  // Whole numbers are widened; any other value leaves this block and is tried as text at the end.
  if (grund.Info == typeid(double)) {
    if (const auto* d = std::any_cast<double>(&wert))
      return std::any(*d);
    if (const auto* i = std::any_cast<std::int64_t>(&wert))
      return std::any(static_cast<double>(*i));
    if (const auto* i = std::any_cast<std::int32_t>(&wert))
      return std::any(static_cast<double>(*i));
  }
  if (grund.Info == typeid(std::int32_t)) {
    if (const auto* i = std::any_cast<std::int32_t>(&wert))
      return std::any(*i);
    if (const auto* l = std::any_cast<std::int64_t>(&wert);
        l && *l >= std::numeric_limits<std::int32_t>::min() && *l <= std::numeric_limits<std::int32_t>::max())
      return std::any(static_cast<std::int32_t>(*l));
    // Only a double without a fraction and within range fits: 3.0 becomes 3, 3.5 is refused. NaN
    // fails the comparison with itself, and infinity fails the range check, so the cast below is
    // always defined.
    if (const auto* d = std::any_cast<double>(&wert); d && std::nearbyint(*d) == *d &&
                                                      *d >= std::numeric_limits<std::int32_t>::min() &&
                                                      *d <= std::numeric_limits<std::int32_t>::max())
      return std::any(static_cast<std::int32_t>(*d));
    return std::nullopt;
  }
  std::string text;
  if (!VxamlDatenGrenzen::AlsText(wert, text))
    return std::nullopt;
  // A property that holds an object gets the text as a TextBlock, the same form Setze gives to a
  // literal attribute value.
  if (typ.Info == typeid(Ref<VelmorObject>)) {
    auto block = Neu<TextBlock>();
    block->SetText(text);
    return std::any(Ref<VelmorObject>(block));
  }
  std::any gelesen;
  if (!Werteleser::TryLies(text, typ, nullptr, gelesen))
    return std::nullopt;
  return gelesen;
}

// Der Wert einer Eigenschaft als Datenwert, für das Zurückschreiben.
std::optional<std::any> Datenwert(const std::any& wert) {
  // An any without content means "the value is nothing" and may be written to the data; nullopt
  // means the value can't be stored there. The two must stay apart for SchreibeZurueck. An
  // optional bool, as used for three states, is split into its bool or nothing.
  if (!wert.has_value())
    return std::any();
  if (const auto* o = std::any_cast<std::optional<bool>>(&wert))
    return *o ? std::any(**o) : std::any();
  if (wert.type() == typeid(std::string) || wert.type() == typeid(bool) || wert.type() == typeid(double) ||
      wert.type() == typeid(std::int32_t))
    return wert;
  return std::nullopt;
}

// Also the size of the fixed arrays in Bindung and Aktualisiere. LiesPfad is what keeps their
// indices in range, so a path must not reach a Bindung by another way.
constexpr std::size_t kSegmenteMax = 16;

// Ein Bindungspfad: Segmente aus Buchstaben, Ziffern, „_“ und „-“, durch Punkte getrennt.
bool LiesPfad(std::string_view text, std::vector<std::string>& segmente) {
  // Fills segmente step by step, so after false it may hold the first part of the path.
  // "kunde.name" gives two segments.
  segmente.clear();
  if (text.empty() || text.size() > 1024)
    return false;
  std::size_t i = 0;
  while (true) {
    const std::size_t punkt = text.find('.', i);
    const std::string_view s =
        text.substr(i, punkt == std::string_view::npos ? std::string_view::npos : punkt - i);
    // An empty segment covers a leading, doubled or trailing point: in "a." the search starts
    // again at the end of the text and finds nothing there.
    if (s.empty() || segmente.size() >= kSegmenteMax)
      return false;
    for (char c : s)
      if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
            c == '-'))
        return false;
    segmente.emplace_back(s);
    if (punkt == std::string_view::npos)
      return true;
    i = punkt + 1;
  }
}

}  // namespace

// ---- Der Bau --------------------------------------------------------------------------------------

class VxamlBau {
 public:
  // The builder lives only during the build. Callbacks therefore capture the result, the data and
  // the handler callback themselves and never this object.
  VxamlBau(VxamlErgebnis& ergebnis, VxamlObjektRef daten, VxamlLaufzeitLeser::Ereignisrueckruf rueckruf)
      : ergebnis_(ergebnis), daten_(std::move(daten)), rueckruf_(std::move(rueckruf)) {}

  // Builds one node with its subtree. Null means the node was left out and a message says why; the
  // caller then goes on with the siblings.
  Ref<UIElement> Baue(const Knoten& k) {
    // Children with a point in their name are taken by the loop below, so only the root or the
    // single child of a property element can get here with one.
    if (const auto punkt = k.Name.find('.'); punkt != std::string::npos) {
      Melde("VXL0104", k, "Das Eigenschaftselement „" + k.Name + "“ steht ohne Element.");
      return nullptr;
    }
    if (k.Name == "Style" || k.Name == "ControlTemplate" || k.Name == "DataTemplate" ||
        k.Name == "ResourceDictionary") {
      Melde("VXL0100", k, Ersetze(VxamlLaufzeitLeser::kNichtUnterstuetzt, k.Name));
      return nullptr;
    }
    Ref<UIElement> element;
    try {
      element = VxamlTypen::Erzeuge(k.Name);
    } catch (const std::exception& e) {
      Melde("VXL0106", k, "„" + k.Name + "“ liess sich nicht erzeugen: " + e.what());
      return nullptr;
    }
    if (!element) {
      Melde("VXL0101", k, "Das Element „" + k.Name + "“ ist unbekannt.");
      return nullptr;
    }
    // Attributes come first, then children, then text, so later parts can overrule earlier ones: a
    // TextBlock with both a Text attribute and inner text ends up with the inner text.
    for (const Attribut& a : k.Attribute)
      Attribuiere(*element, k, a);
    std::int32_t kinder = 0;
    for (const auto& kind : k.Kinder) {
      if (const auto punkt = kind->Name.find('.'); punkt != std::string::npos) {
        Eigenschaftselement(*element, k, *kind, kind->Name.substr(punkt + 1));
        continue;
      }
      Ref<UIElement> gebaut = Baue(*kind);
      // Passes how many children were built before this one. A child that failed to build doesn't
      // count: in a Border with an unknown element followed by a valid one, the valid one arrives
      // with 0 and is accepted.
      if (gebaut)
        NimmKind(*element, k, *kind, gebaut, kinder++);
    }
    // Trimming drops the line breaks and indentation between child elements, which would otherwise
    // count as text.
    if (const std::string_view text = Beschnitten(k.Text); !text.empty())
      NimmText(*element, k, std::string(text));
    return element;
  }

 private:
  // The state of one binding. The release function in the result owns it; callbacks and the target
  // are linked weakly, so a binding keeps no element alive and ends with the result.
  struct Bindung {
    Schwach<UIElement> Ziel;
    const VelmorProperty<>* Eigenschaft = nullptr;
    std::vector<std::string> Pfad;
    std::string PfadText;
    std::int32_t Zeile = 0, Spalte = 0;
    std::vector<base::Abonnement> Abos;
    // Die abonnierten Objekte des Wegs, nur zum Vergleich.
    std::vector<VxamlObjekt*> Kette;
    // Die Stelle jedes Segments in seinem Objekt der Kette, solange sie gilt: Einträge wandern nie.
    std::array<std::size_t, kSegmenteMax> Stellen{};
    // Bei ItemsSource: die Liste, der die Quelle des Ziels folgt.
    base::Abonnement ListenAbo;
    // True while the binding itself writes to the target. The change callback then stays silent,
    // or a value coming from the data would be reported as input.
    bool Setzt = false;
  };

  void Melde(std::string id, const Knoten& k, std::string text) {
    ergebnis_.meldungen_.push_back({std::move(id), k.Zeile, k.Spalte, std::move(text)});
  }

  // During the build nobody can have subscribed to Gemeldet, because the caller doesn't have the
  // result yet, so messages go into the list. Later ones are raised as events.
  static void Meldung(VxamlErgebnis& ergebnis, bool imBau, VxamlMeldung m) {
    if (imBau)
      ergebnis.meldungen_.push_back(std::move(m));
    else
      ergebnis.gemeldet_.Loese(m);
  }

  static std::string Klassenname(const UIElement& e) { return std::string(e.TypVon().Name()); }

  void Attribuiere(UIElement& element, const Knoten& k, const Attribut& a) {
    const std::string& name = a.Name;
    // The parser runs without namespace handling, so prefixes arrive as part of the name and are
    // sorted out here by their text.
    if (name == "xmlns" || name.starts_with("xmlns:") || name == "x:Class" || name.starts_with("mc:") ||
        name.starts_with("d:"))
      return;
    // On an element that isn't a FrameworkElement the name is dropped without a message.
    if (name == "Name" || name == "x:Name") {
      if (auto* fe = dynamic_cast<FrameworkElement*>(&element))
        Versuche(k, name, [&] { fe->SetName(a.Wert); });
      return;
    }
    if (const auto* haenger = VxamlTypen::Ereignis(element.TypVon(), name)) {
      HaengeEreignis(element, k, name, a.Wert, *haenger);
      return;
    }
    const VelmorProperty<>* eigenschaft = nullptr;
    // A point means an attached property, looked up by owner and name. A name with another prefix,
    // such as "y:Foo", is looked up nowhere and ends as an unknown property.
    if (const auto punkt = name.find('.'); punkt != std::string::npos)
      eigenschaft = VxamlTypen::Angehaengt(std::string_view(name).substr(0, punkt),
                                           std::string_view(name).substr(punkt + 1));
    else if (name.find(':') == std::string::npos)
      eigenschaft = VxamlTypen::Eigenschaft(element.TypVon(), name);
    if (!eigenschaft) {
      Melde("VXL0102", k, "„" + Klassenname(element) + "“ hat keine Eigenschaft „" + name + "“.");
      return;
    }
    if (eigenschaft->IsReadOnly()) {
      Melde("VXL0106", k, "Die Eigenschaft „" + eigenschaft->ToString() + "“ ist nur lesbar.");
      return;
    }
    std::string_view wert = a.Wert;
    // A leading "{}" lets a literal start with a brace: "{}{a}" sets the text "{a}" instead of
    // being read as a binding.
    if (wert.starts_with("{}")) {
      wert.remove_prefix(2);
    } else if (wert.starts_with("{")) {
      Binde(element, k, *eigenschaft, wert);
      return;
    }
    Setze(element, k, *eigenschaft, wert);
  }

  void Setze(UIElement& element, const Knoten& k, const VelmorProperty<>& eigenschaft,
             std::string_view text) {
    std::any wert;
    if (eigenschaft.Werttyp().Info == typeid(Ref<VelmorObject>)) {
      auto block = Neu<TextBlock>();
      block->SetText(std::string(text));
      wert = Ref<VelmorObject>(block);
    } else if (!Werteleser::TryLies(text, eigenschaft.Werttyp(), nullptr, wert)) {
      Melde("VXL0103", k,
            "Der Wert „" + std::string(text) + "“ passt nicht zu „" + eigenschaft.ToString() + "“ (" +
                std::string(eigenschaft.Werttyp().Name) + ").");
      return;
    }
    Versuche(k, eigenschaft.ToString(), [&] { eigenschaft.SchreibeIn(element, wert); });
  }

  // Runs a setter and turns its exception into a message at the node, so one refused value doesn't
  // end the whole build. The result tells callers whether they may register a release.
  template <class F>
  bool Versuche(const Knoten& k, const std::string& was, F&& f) {
    try {
      f();
      return true;
    } catch (const std::exception& e) {
      Melde("VXL0106", k, "„" + was + "“ liess sich nicht setzen: " + e.what());
      return false;
    }
  }

  void HaengeEreignis(UIElement& element, const Knoten& k, const std::string& ereignis,
                      const std::string& handler, const VxamlTypen::Anhaenger& haenger) {
    // A brace suggests a binding, which events don't support; the name itself is passed on
    // untrimmed.
    if (Beschnitten(handler).empty() || handler.find('{') != std::string::npos) {
      Melde("VXL0103", k, "„" + handler + "“ ist kein Handlername für „" + ereignis + "“.");
      return;
    }
    // The plain pointer to the result is used only while the flag can be locked and is true: the
    // result's destructor lowers it before the object goes. A strong copy of the element in the
    // callback could keep the element alive through its own handler.
    std::weak_ptr<bool> lebt = ergebnis_.lebt_;
    VxamlErgebnis* ergebnis = &ergebnis_;
    Schwach<UIElement> schwach = std::static_pointer_cast<UIElement>(element.shared_from_this());
    auto rueckruf = rueckruf_;
    const std::int32_t zeile = k.Zeile, spalte = k.Spalte;
    auto feuer = [lebt, ergebnis, schwach, rueckruf, ereignis, handler, zeile, spalte] {
      const auto l = lebt.lock();
      const auto e = schwach.lock();
      if (!l || !*l || !e || !rueckruf)
        return;
      // The name is read when the event fires, so a later SetName counts.
      const auto* fe = dynamic_cast<const FrameworkElement*>(e.get());
      try {
        rueckruf(handler, ereignis, fe ? fe->Name() : std::string());
      } catch (const std::exception& f) {
        // The handler may have disposed the result, so the flag is checked again before the result
        // is touched; l keeps the flag itself alive until then.
        if (*l)
          ergebnis->gemeldet_.Loese(
              {"VXL0203", zeile, spalte, "Der Handler „" + handler + "“ scheiterte: " + f.what()});
      }
    };
    std::function<void()> loese;
    if (!Versuche(k, ereignis, [&] { loese = haenger(element, std::move(feuer)); }))
      return;
    // Registered only after attaching worked; otherwise there would be nothing to release.
    ergebnis_.loesen_.push_back(std::move(loese));
  }

  // {Binding pfad}, {Binding Path=pfad}, mit „, Mode=OneWay|TwoWay“.
  void Binde(UIElement& element, const Knoten& k, const VelmorProperty<>& eigenschaft,
             std::string_view text) {
    auto falsch = [&](const std::string& grund) {
      Melde("VXL0105", k, "Die Bindung „" + std::string(text) + "“ ist ungültig: " + grund);
    };
    if (!text.ends_with("}")) {
      falsch("die schliessende Klammer fehlt.");
      return;
    }
    std::string_view innen = Beschnitten(text.substr(1, text.size() - 2));
    // The character after the word must be a blank, so "{Bindings a}" is refused.
    if (!innen.starts_with("Binding") || (innen.size() > 7 && innen[7] != ' ')) {
      falsch("nur „Binding“ ist bekannt.");
      return;
    }
    innen = Beschnitten(innen.substr(7));
    std::string pfad;
    std::optional<bool> zweiWege;
    std::size_t i = 0;
    // Splits at commas. "A, Mode=TwoWay" has 14 characters: the first part ends at 1 and gives the
    // path, the second starts at 2 and runs to 14, then i is 15 and the loop ends. The <= matters
    // for a trailing comma: "A," gives one more, empty part, which is refused. With nothing
    // inside, the loop is skipped and the empty path fails in LiesPfad.
    while (i <= innen.size() && !innen.empty()) {
      std::size_t komma = innen.find(',', i);
      if (komma == std::string_view::npos)
        komma = innen.size();
      const std::string_view teil = Beschnitten(innen.substr(i, komma - i));
      if (const auto gleich = teil.find('='); gleich != std::string_view::npos) {
        const std::string_view schluessel = Beschnitten(teil.substr(0, gleich));
        const std::string_view wert = Beschnitten(teil.substr(gleich + 1));
        if (schluessel == "Path")
          pfad = wert;
        else if (schluessel == "Mode" && (wert == "OneWay" || wert == "TwoWay"))
          zweiWege = wert == "TwoWay";
        else {
          falsch("„" + std::string(teil) + "“ ist unbekannt.");
          return;
        }
      } else if (i == 0) {
        // A bare path is accepted only as the first part; a later Path= overwrites it.
        pfad = teil;
      } else {
        falsch("„" + std::string(teil) + "“ ist unbekannt.");
        return;
      }
      i = komma + 1;
    }
    auto b = std::make_shared<Bindung>();
    if (!LiesPfad(pfad, b->Pfad)) {
      falsch("der Pfad „" + pfad + "“ ist kein Datenpfad.");
      return;
    }
    b->Ziel = std::static_pointer_cast<UIElement>(element.shared_from_this());
    b->Eigenschaft = &eigenschaft;
    b->PfadText = pfad;
    b->Zeile = k.Zeile;
    b->Spalte = k.Spalte;
    // Without a Mode, the text of a TextBox and the checked state of a ToggleButton write back, as
    // the user edits them; other properties only read. An explicit Mode overrules this either way.
    const bool vorgabeZweiWege =
        (&eigenschaft == static_cast<const VelmorProperty<>*>(TextBox::TextProperty)) ||
        (&eigenschaft == static_cast<const VelmorProperty<>*>(ToggleButton::IsCheckedProperty));
    const bool schreibt = zweiWege.value_or(vorgabeZweiWege);
    // This function holds the only lasting strong reference to the binding; without it the binding
    // would die at the end of Binde and its callbacks would find nothing. It is registered before
    // the first update so that subscriptions made there are covered in any case.
    ergebnis_.loesen_.push_back([b] {
      b->Abos.clear();
      b->Kette.clear();
      b->ListenAbo.Beende();
    });
    // Sets the target before the write-back is subscribed, so the initial value isn't taken for
    // input.
    Aktualisiere(b, ergebnis_, daten_, true);
    if (!schreibt)
      return;
    std::weak_ptr<Bindung> schwach = b;
    std::weak_ptr<bool> lebt = ergebnis_.lebt_;
    VxamlErgebnis* ergebnis = &ergebnis_;
    std::weak_ptr<VxamlObjekt> daten = daten_;
    std::unique_ptr<IVerwerfbar> abo;
    if (!Versuche(k, eigenschaft.ToString(), [&] {
          abo = eigenschaft.Abonniere(element, [schwach, lebt, ergebnis, daten] {
            const auto l = lebt.lock();
            const auto b = schwach.lock();
            if (l && *l && b && !b->Setzt)
              SchreibeZurueck(*b, *ergebnis, daten.lock());
          });
        }))
      return;
    // std::function needs a copyable callable, and a lambda that captured the unique_ptr wouldn't
    // be one.
    std::shared_ptr<IVerwerfbar> griff(std::move(abo));
    ergebnis_.loesen_.push_back([griff] { griff->Dispose(); });
  }

  // Liest den Pfad neu, abonniert jedes Objekt auf dem Weg und setzt das Ziel.
  static void Aktualisiere(const std::shared_ptr<Bindung>& b, VxamlErgebnis& ergebnis,
                           const VxamlObjektRef& daten, bool imBau) {
    // Without a target there is nothing left to update, so the subscriptions on the data go too.
    const auto ziel = b->Ziel.lock();
    if (!ziel) {
      b->Abos.clear();
      return;
    }
    // Erst der Weg: die Objekte, an denen die Segmente hängen. Solange hier nichts anderes läuft,
    // halten die Eltern jedes Objekt des Wegs; ein Pfad hat höchstens kSegmenteMax Segmente.
    std::array<VxamlObjekt*, kSegmenteMax> kette{};
    std::size_t laenge = 0;
    VxamlObjekt* objekt = daten.get();
    const std::any* wert = nullptr;
    // For "kunde.name" the first round notes the root and moves to the object under "kunde", the
    // second notes that object and leaves wert at "name". If "kunde" is missing or holds a text,
    // the walk ends with objekt null, but the root is already in kette. It is therefore still
    // subscribed, and the binding recovers once the key is set.
    for (std::size_t i = 0; i < b->Pfad.size() && objekt; ++i) {
      kette[laenge++] = objekt;
      // Am selben Objekt steht der Schlüssel noch an seiner Stelle; sonst wird er gesucht.
      const auto& eintraege = objekt->Eintraege();
      std::size_t& stelle = b->Stellen[i];
      // The pointers in Kette may belong to dead objects and are only compared, never followed.
      // The position is trusted only if the object is the same and the key stored there matches;
      // this covers a new object at an old address, and kKeineStelle, which is beyond any size.
      if (i >= b->Kette.size() || b->Kette[i] != objekt || stelle >= eintraege.size() ||
          eintraege[stelle].first != b->Pfad[i])
        stelle = objekt->Stelle(b->Pfad[i]);
      if (stelle == VxamlObjekt::kKeineStelle) {
        objekt = nullptr;
        break;
      }
      wert = &eintraege[stelle].second;
      if (i + 1 < b->Pfad.size()) {
        const auto* innen = VxamlDatenGrenzen::AlsObjekt(*wert);
        objekt = innen ? innen->get() : nullptr;
        wert = nullptr;
      }
    }
    // Nur ein anderer Weg abonniert neu; ein Objekt, das starb, hinterlässt ein totes Abonnement.
    bool gleich =
        laenge == b->Kette.size() && std::equal(kette.begin(), kette.begin() + laenge, b->Kette.begin());
    // A new object can lie at the address of a dead one and would pass the pointer comparison. Its
    // dead subscription shows the difference and forces a new one.
    for (const auto& abo : b->Abos)
      gleich = gleich && abo.IstAktiv();
    if (!gleich) {
      b->Abos.clear();
      b->Kette.assign(kette.begin(), kette.begin() + laenge);
      std::weak_ptr<Bindung> schwach = b;
      std::weak_ptr<bool> lebt = ergebnis.lebt_;
      VxamlErgebnis* e = &ergebnis;
      std::weak_ptr<VxamlObjekt> wurzel = daten;
      // Each object is watched only for the segment read from it, so changes to its other keys
      // don't run this binding. Any change on the way runs the whole update again.
      for (std::size_t i = 0; i < laenge; ++i)
        b->Abos.push_back(kette[i]->GeaendertBei(b->Pfad[i]).Abonniere([schwach, lebt, e, wurzel] {
          const auto l = lebt.lock();
          const auto bindung = schwach.lock();
          if (l && *l && bindung)
            Aktualisiere(bindung, *e, wurzel.lock(), false);
        }));
    }
    // Comes after subscribing on purpose: the path may be completed later. Until then the target
    // keeps its present value.
    if (!objekt || !wert) {
      Meldung(ergebnis, imBau,
              {"VXL0200", b->Zeile, b->Spalte, "Der Pfad „" + b->PfadText + "“ fehlt in den Daten."});
      return;
    }
    if (b->Eigenschaft == static_cast<const VelmorProperty<>*>(ItemsControl::ItemsSourceProperty)) {
      BindeListe(b, ergebnis, *ziel, *wert, imBau);
      return;
    }
    const auto zielwert = Zielwert(*b->Eigenschaft, *wert);
    if (!zielwert) {
      Meldung(ergebnis, imBau,
              {"VXL0201", b->Zeile, b->Spalte,
               "Der Wert von „" + b->PfadText + "“ passt nicht zu „" + b->Eigenschaft->ToString() + "“."});
      return;
    }
    b->Setzt = true;
    try {
      b->Eigenschaft->SchreibeIn(*ziel, *zielwert);
    } catch (const std::exception& f) {
      // Must be lowered on this way out too, or a two-way binding would ignore input from here on.
      b->Setzt = false;
      Meldung(ergebnis, imBau,
              {"VXL0201", b->Zeile, b->Spalte,
               "„" + b->Eigenschaft->ToString() + "“ liess sich nicht setzen: " + f.what()});
      return;
    }
    b->Setzt = false;
  }

  // Ein Wert der Datenliste als Element der Quelle: sein Text, ein Behälter ohne Text als leerer.
  static ObjektRef Listenelement(const std::any& wert, bool& ohneText) {
    // ohneText is only ever raised, never lowered, so a caller can pass the same flag for many
    // values and report once.
    std::string text;
    if (!VxamlDatenGrenzen::AlsText(wert, text))
      ohneText = true;
    return Neu<Zeichenkette>(std::move(text));
  }

  // ItemsSource an eine Datenliste: die Quelle ist eine beobachtbare Sammlung der Texte der Werte,
  // die jedem Hinzufügen, Ersetzen und Entfernen der Liste einzeln folgt; nichts leert die Quelle.
  static void BindeListe(const std::shared_ptr<Bindung>& b, VxamlErgebnis& ergebnis, UIElement& ziel,
                         const std::any& wert, bool imBau) {
    // The old list must be let go before the value is checked; otherwise it would go on feeding a
    // collection the target no longer follows.
    b->ListenAbo.Beende();
    const VxamlListeRef* liste = VxamlDatenGrenzen::AlsListe(wert);
    if (wert.has_value() && !liste) {
      Meldung(
          ergebnis, imBau,
          {"VXL0201", b->Zeile, b->Spalte,
           "Der Wert von „" + b->PfadText + "“ ist keine Liste für „" + b->Eigenschaft->ToString() + "“."});
      return;
    }
    // Stays null when the value is nothing, which then clears the target's source below.
    ObjektRef quelle;
    bool ohneText = false;
    if (liste) {
      std::vector<ObjektRef> elemente;
      elemente.reserve((*liste)->Groesse());
      for (std::size_t i = 0; i < (*liste)->Groesse(); ++i)
        elemente.push_back(Listenelement((**liste)[i], ohneText));
      auto sammlung = Neu<ObservableCollection>(std::move(elemente));
      quelle = sammlung;
      // The list's event keeps the callback, so a strong reference to the list in it would be a
      // cycle. The collection is held by whoever uses it as source; once it is gone, the callback
      // does nothing.
      std::weak_ptr<ObservableCollection> schwach = sammlung;
      std::weak_ptr<VxamlListe> schwacheListe = *liste;
      std::weak_ptr<bool> lebt = ergebnis.lebt_;
      VxamlErgebnis* e = &ergebnis;
      std::weak_ptr<Bindung> bindung = b;
      b->ListenAbo = (*liste)->Geaendert().Abonniere(
          [schwach, schwacheListe, lebt, e, bindung](const VxamlListenAenderung& a) {
            const auto l = lebt.lock();
            const auto s = schwach.lock();
            const auto quelleListe = schwacheListe.lock();
            if (!l || !*l || !s || !quelleListe)
              return;
            const auto i = static_cast<std::int32_t>(a.Index);
            bool ohne = false;
            try {
              // The list reports after the change, so the value at a.Index is already the new one.
              // One report makes exactly one change in the collection, which keeps the positions
              // of both equal; a skipped report would shift the later ones.
              switch (a.Was) {
                case VxamlListenAenderung::Art::Hinzu:
                  s->Insert(i, Listenelement((*quelleListe)[a.Index], ohne));
                  break;
                case VxamlListenAenderung::Art::Ersetzt:
                  s->Set(i, Listenelement((*quelleListe)[a.Index], ohne));
                  break;
                case VxamlListenAenderung::Art::Entfernt:
                  s->RemoveAt(i);
                  break;
                case VxamlListenAenderung::Art::Geleert:
                  s->Clear();
                  break;
              }
            } catch (const std::exception& f) {
              if (const auto b = bindung.lock())
                e->gemeldet_.Loese(
                    {"VXL0201", b->Zeile, b->Spalte,
                     "Die Liste von „" + b->PfadText + "“ liess sich nicht nachführen: " + f.what()});
              return;
            }
            if (const auto b = bindung.lock(); ohne && b)
              e->gemeldet_.Loese(
                  {"VXL0201", b->Zeile, b->Spalte,
                   "Ein Wert in „" + b->PfadText + "“ ist ein Objekt oder eine Liste und hat keinen Text."});
          });
    }
    // One message for the whole list, however many of its values have no text; those appear as
    // empty entries.
    if (ohneText)
      Meldung(ergebnis, imBau,
              {"VXL0201", b->Zeile, b->Spalte,
               "Ein Wert in „" + b->PfadText + "“ ist ein Objekt oder eine Liste und hat keinen Text."});
    b->Setzt = true;
    try {
      b->Eigenschaft->SchreibeIn(ziel, std::any(quelle));
    } catch (const std::exception& f) {
      b->Setzt = false;
      // The target didn't take the collection, so following the list would be work for nobody.
      b->ListenAbo.Beende();
      Meldung(ergebnis, imBau,
              {"VXL0201", b->Zeile, b->Spalte,
               "„" + b->Eigenschaft->ToString() + "“ liess sich nicht setzen: " + f.what()});
      return;
    }
    b->Setzt = false;
  }

  // Writes the target's value into the data along the path. It runs only after the build, so its
  // problems are raised as events.
  static void SchreibeZurueck(Bindung& b, VxamlErgebnis& ergebnis, const VxamlObjektRef& daten) {
    const auto ziel = b.Ziel.lock();
    if (!ziel || !daten)
      return;
    auto scheitert = [&](const std::string& grund) {
      ergebnis.gemeldet_.Loese({"VXL0202", b.Zeile, b.Spalte,
                                "Die Eingabe für „" + b.PfadText + "“ liess sich nicht schreiben: " + grund});
    };
    // Read before the walk, because the writes below wake bindings that may set the target again.
    const auto wert = Datenwert(b.Eigenschaft->LiesAus(*ziel));
    if (!wert) {
      scheitert("der Wert ist kein Datenwert.");
      return;
    }
    try {
      // A strong reference is needed on the way: Setze runs handlers, and one of them could
      // replace the object in its parent.
      VxamlObjektRef objekt = daten;
      for (std::size_t i = 0; i + 1 < b.Pfad.size(); ++i) {
        const std::any& innen = (*objekt)[b.Pfad[i]];
        if (const auto* o = VxamlDatenGrenzen::AlsObjekt(innen)) {
          objekt = *o;
        } else if (!innen.has_value()) {
          // Missing steps are created. With empty data and the path "kunde.name", an object is
          // stored under "kunde" and then receives "name". A step that holds something else is
          // left alone and reported, so no existing value is lost.
          auto neu = VxamlObjekt::Neu();
          objekt->Setze(b.Pfad[i], neu);
          objekt = neu;
        } else {
          scheitert("„" + b.Pfad[i] + "“ ist kein Objekt.");
          return;
        }
      }
      // This wakes the binding itself, which sets the target from the data again. Setzt is true
      // then, so the change doesn't come back here and the circle ends.
      objekt->Setze(b.Pfad.back(), *wert);
    } catch (const std::exception& f) {
      scheitert(f.what());
      return;
    }
    // A handler woken by the write may have disposed the result, and after that no input is
    // reported.
    if (!ergebnis.Verworfen())
      ergebnis.eingegeben_.Loese(b.PfadText, *wert);
  }

  void Eigenschaftselement(UIElement& element, const Knoten& elter, const Knoten& k,
                           const std::string& name) {
    if (name == "Resources" || name == "Style" || name == "Triggers") {
      Melde("VXL0100", k, Ersetze(VxamlLaufzeitLeser::kEigenschaftNichtUnterstuetzt, k.Name));
      return;
    }
    const std::string besitzer = k.Name.substr(0, k.Name.find('.'));
    // The owner must be spelled exactly like the element around it; a base class name isn't
    // accepted, and neither is the owner of an attached property.
    if (besitzer != elter.Name) {
      Melde("VXL0104", k, "Das Eigenschaftselement „" + k.Name + "“ gehört nicht zu „" + elter.Name + "“.");
      return;
    }
    const VelmorProperty<>* eigenschaft = VxamlTypen::Eigenschaft(element.TypVon(), name);
    if (!eigenschaft) {
      Melde("VXL0102", k, "„" + Klassenname(element) + "“ hat keine Eigenschaft „" + name + "“.");
      return;
    }
    if (k.Kinder.empty()) {
      // Goes straight to Setze, so braces have no special meaning here, unlike in an attribute.
      Setze(element, k, *eigenschaft, Beschnitten(k.Text));
      return;
    }
    if (k.Kinder.size() > 1 || !IstObjekttyp(eigenschaft->Werttyp())) {
      Melde("VXL0104", k, "„" + k.Name + "“ nimmt nur ein Element auf.");
      return;
    }
    Ref<UIElement> kind = Baue(*k.Kinder.front());
    if (!kind)
      return;
    // Checked before writing, so that a wrong type is reported at the child and as a value that
    // doesn't fit, not as a failed setter.
    if (!eigenschaft->Werttyp().IstWertVon(std::any(Ref<VelmorObject>(kind)))) {
      Melde("VXL0103", *k.Kinder.front(),
            "„" + k.Kinder.front()->Name + "“ passt nicht zu „" + eigenschaft->ToString() + "“.");
      return;
    }
    Versuche(k, eigenschaft->ToString(),
             [&] { eigenschaft->SchreibeIn(element, std::any(Ref<VelmorObject>(kind))); });
  }

  // Containers for many are tried first, then those for one. Messages carry the position of the
  // child, since k is the child's node here.
  void NimmKind(UIElement& element, const Knoten& elter, const Knoten& k, const Ref<UIElement>& kind,
                std::int32_t zuvor) {
    const std::string was = "Kind von „" + elter.Name + "“";
    if (auto* panel = dynamic_cast<Panel*>(&element)) {
      Versuche(k, was, [&] { panel->Children().Add(kind); });
      return;
    }
    if (auto* liste = dynamic_cast<ItemsControl*>(&element)) {
      Versuche(k, was, [&] { liste->Items().Add(kind); });
      return;
    }
    const bool einzeln = dynamic_cast<Border*>(&element) || dynamic_cast<AdornerDecorator*>(&element) ||
                         dynamic_cast<ContentControl*>(&element);
    if (!einzeln) {
      Melde("VXL0104", k, "„" + elter.Name + "“ nimmt keine Kinder auf.");
      return;
    }
    // Keeps the first child: without this check, a second one would replace it silently.
    if (zuvor > 0) {
      Melde("VXL0104", k, "„" + elter.Name + "“ nimmt nur ein Kind auf.");
      return;
    }
    if (auto* rahmen = dynamic_cast<Border*>(&element))
      Versuche(k, was, [&] { rahmen->SetChild(kind); });
    else if (auto* dekor = dynamic_cast<AdornerDecorator*>(&element))
      Versuche(k, was, [&] { dekor->SetChild(kind); });
    else if (auto* inhalt = dynamic_cast<ContentControl*>(&element))
      Versuche(k, was, [&] { inhalt->SetContent(Ref<VelmorObject>(kind)); });
  }

  void NimmText(UIElement& element, const Knoten& k, std::string text) {
    const std::string was = "Text von „" + k.Name + "“";
    if (auto* block = dynamic_cast<TextBlock*>(&element))
      Versuche(k, was, [&] { block->SetText(text); });
    else if (auto* feld = dynamic_cast<TextBox*>(&element))
      Versuche(k, was, [&] { feld->SetText(text); });
    else if (auto* inhalt = dynamic_cast<ContentControl*>(&element); inhalt && !inhalt->Content())
      Versuche(k, was, [&] { inhalt->SetContent(std::move(text)); });
    else
      Melde("VXL0104", k, "„" + k.Name + "“ nimmt keinen Text auf.");
  }

  VxamlErgebnis& ergebnis_;
  VxamlObjektRef daten_;
  VxamlLaufzeitLeser::Ereignisrueckruf rueckruf_;
};

// Never returns null. Failures show up as a missing root together with messages, and exceptions
// derived from std::exception don't leave this function.
std::shared_ptr<VxamlErgebnis> VxamlLaufzeitLeser::Lies(std::string_view markup, VxamlObjektRef daten,
                                                        Ereignisrueckruf rueckruf) {
  auto ergebnis = std::make_shared<VxamlErgebnis>();
  // Leeres Markup beschreibt keine Oberfläche, ist aber auch kein Fehler: keine Wurzel, keine Meldung.
  if (Beschnitten(markup).empty())
    return ergebnis;
  try {
    XmlLeser leser(ergebnis->meldungen_);
    const std::unique_ptr<Knoten> wurzel = leser.Lies(markup);
    if (!wurzel)
      return ergebnis;
    // Without data from the caller an empty object steps in, so bindings can subscribe to missing
    // keys and two-way bindings have somewhere to write.
    if (!daten)
      daten = VxamlObjekt::Neu();
    // Die Bindungen halten ihr Datenobjekt nur schwach; das Ergebnis hält es bis zum Dispose.
    ergebnis->loesen_.push_back([d = daten] {});
    VxamlBau bau(*ergebnis, std::move(daten), std::move(rueckruf));
    ergebnis->wurzel_ = bau.Baue(*wurzel);
  } catch (const std::exception& e) {
    // Bindings and handlers attached before the exception keep their release functions in the
    // result, so Dispose still undoes them.
    ergebnis->wurzel_ = nullptr;
    ergebnis->meldungen_.push_back(
        {"VXL0106", 1, 1, std::string("Das VXAML liess sich nicht bauen: ") + e.what()});
  }
  return ergebnis;
}

}  // namespace velmor::ui
