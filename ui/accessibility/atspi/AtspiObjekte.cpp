/*
 * Answers AT-SPI calls that arrive as D-Bus messages, using the accessibility trees of the
 * registered windows. A call's path is turned into an id, its signature is compared with a table,
 * and the call then goes either to the application object, whose children are the window roots, or
 * to the node that Finde looks up, where the interface picks the handler. Handlers read the
 * arguments in message order, write the result into the shared writer w_ and send it through
 * IAtspiAntwort with a matching signature. Because w_ is shared, it has to be set back to position
 * 0 after steps that run tree or window code and before the answer is written.
 */
#include "ui/accessibility/atspi/AtspiObjekte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/Anwendung.h"
#include "ui/hosts/linux/dbus/DBusVerbindung.h"

namespace velmor::ui {

using dbus::DBusNachricht;
using dbus::DBusSchreiber;
using U = AtspiUebersetzung;

namespace {

constexpr std::string_view kAccessible = "org.a11y.atspi.Accessible";
constexpr std::string_view kApplication = "org.a11y.atspi.Application";
constexpr std::string_view kComponent = "org.a11y.atspi.Component";
constexpr std::string_view kAction = "org.a11y.atspi.Action";
constexpr std::string_view kSelection = "org.a11y.atspi.Selection";
constexpr std::string_view kTable = "org.a11y.atspi.Table";
constexpr std::string_view kTableCell = "org.a11y.atspi.TableCell";
constexpr std::string_view kText = "org.a11y.atspi.Text";
constexpr std::string_view kEditableText = "org.a11y.atspi.EditableText";
constexpr std::string_view kValue = "org.a11y.atspi.Value";
constexpr std::string_view kProperties = "org.freedesktop.DBus.Properties";

// InvalidArgs answers a body that does not fit the expected signature or cannot be read,
// UnknownMethod a member or property without a branch, and Failed an exception raised while the
// call is carried out.
constexpr std::string_view kInvalidArgs = "org.freedesktop.DBus.Error.InvalidArgs";
constexpr std::string_view kUnknownMethod = "org.freedesktop.DBus.Error.UnknownMethod";
constexpr std::string_view kFailed = "org.freedesktop.DBus.Error.Failed";

// Upper limit for counts, indices and sums, which go out as signed 32-bit numbers.
constexpr std::int32_t kMaxInt = std::numeric_limits<std::int32_t>::max();

// The body signature that one method of one interface requires. The views point at string literals
// and so stay valid for the whole run.
struct Erwartung {
  std::string_view Schnittstelle, Mitglied, Signatur;
};

// Interface and member form the key together: GetAttributes appears under Accessible with no
// argument and under Text with an offset. A method missing from this table is not refused by the
// check; it reaches its handler with its arguments unchecked.
constexpr Erwartung kErwartet[] = {
    {kAccessible, "GetChildAtIndex", "i"},
    {kAccessible, "GetRole", ""},
    {kAccessible, "GetState", ""},
    {kAccessible, "GetRoleName", ""},
    {kAccessible, "GetLocalizedRoleName", ""},
    {kAccessible, "GetChildren", ""},
    {kAccessible, "GetInterfaces", ""},
    {kAccessible, "GetAttributes", ""},
    {kAccessible, "GetRelationSet", ""},
    {kAccessible, "GetApplication", ""},
    {kAccessible, "GetIndexInParent", ""},
    {kComponent, "ScrollTo", "u"},
    {kComponent, "GetExtents", "u"},
    {kComponent, "GetPosition", "u"},
    {kComponent, "Contains", "iiu"},
    {kComponent, "GetAccessibleAtPoint", "iiu"},
    {kComponent, "GetSize", ""},
    {kComponent, "GetAlpha", ""},
    {kComponent, "GetLayer", ""},
    {kComponent, "GrabFocus", ""},
    {kComponent, "GetMDIZOrder", ""},
    {kAction, "GetName", "i"},
    {kAction, "DoAction", "i"},
    {kAction, "GetKeyBinding", "i"},
    {kAction, "GetDescription", "i"},
    {kAction, "GetLocalizedName", "i"},
    {kAction, "GetActions", ""},
    {kAction, "GetNActions", ""},
    {kSelection, "SelectChild", "i"},
    {kSelection, "DeselectChild", "i"},
    {kSelection, "IsChildSelected", "i"},
    {kSelection, "GetSelectedChild", "i"},
    {kSelection, "DeselectSelectedChild", "i"},
    {kSelection, "SelectAll", ""},
    {kSelection, "ClearSelection", ""},
    {kTable, "IsSelected", "ii"},
    {kTable, "GetIndexAt", "ii"},
    {kTable, "GetRowExtentAt", "ii"},
    {kTable, "GetAccessibleAt", "ii"},
    {kTable, "GetColumnExtentAt", "ii"},
    {kTable, "GetRowHeader", "i"},
    {kTable, "IsRowSelected", "i"},
    {kTable, "GetRowAtIndex", "i"},
    {kTable, "GetColumnHeader", "i"},
    {kTable, "AddRowSelection", "i"},
    {kTable, "IsColumnSelected", "i"},
    {kTable, "GetColumnAtIndex", "i"},
    {kTable, "GetRowDescription", "i"},
    {kTable, "RemoveRowSelection", "i"},
    {kTable, "AddColumnSelection", "i"},
    {kTable, "GetColumnDescription", "i"},
    {kTable, "RemoveColumnSelection", "i"},
    {kTable, "GetRowColumnExtentsAtIndex", "i"},
    {kTable, "GetSelectedRows", ""},
    {kTable, "GetSelectedColumns", ""},
    {kTableCell, "GetRowColumnSpan", ""},
    {kTableCell, "GetColumnHeaderCells", ""},
    {kTableCell, "GetRowHeaderCells", ""},
    {kText, "GetText", "ii"},
    {kText, "AddSelection", "ii"},
    {kText, "GetSelection", "i"},
    {kText, "GetAttributes", "i"},
    {kText, "SetCaretOffset", "i"},
    {kText, "RemoveSelection", "i"},
    {kText, "GetCharacterAtOffset", "i"},
    {kText, "SetSelection", "iii"},
    {kText, "GetAttributeRun", "ib"},
    {kText, "GetAttributeValue", "is"},
    {kText, "GetTextAtOffset", "iu"},
    {kText, "GetTextBeforeOffset", "iu"},
    {kText, "GetTextAfterOffset", "iu"},
    {kText, "GetStringAtOffset", "iu"},
    {kText, "GetCharacterExtents", "iu"},
    {kText, "GetNSelections", ""},
    {kText, "GetDefaultAttributes", ""},
    {kText, "GetDefaultAttributeSet", ""},
    {kEditableText, "SetTextContents", "s"},
    {kProperties, "Get", "ss"},
    {kProperties, "Set", "ssv"},
    {kProperties, "GetAll", "s"},
};
// Forces whoever adds or removes a row to adjust the number too, so a row cannot get lost
// unnoticed.
static_assert(std::size(kErwartet) == 80);

// Die Eigenschaften eines Knotens je Schnittstelle in der Reihenfolge von GetAll.
struct Namensliste {
  std::string_view Schnittstelle;
  // Owns no names: the list points at an array that lives as long as the static table kNamen,
  // which is initialised directly from braces. Copying an entry copies just this reference.
  std::initializer_list<std::string_view> Namen;
};

// GetAll on a node walks this table, so a new property needs a name here as well as a branch in
// Eigenschaft. Names that Eigenschaft declines for a given node are left out of the answer; an
// interface without an entry, such as Component, yields an empty dictionary.
const Namensliste kNamen[] = {
    {kAccessible, {"Name", "Description", "Parent", "ChildCount", "Locale", "AccessibleId", "HelpText"}},
    {kAction, {"NActions"}},
    {kSelection, {"NSelectedChildren"}},
    {kTable, {"NRows", "NColumns", "NSelectedRows", "NSelectedColumns", "Caption", "Summary"}},
    {kTableCell, {"ColumnSpan", "RowSpan", "Position", "Table"}},
    {kValue, {"MinimumValue", "MaximumValue", "MinimumIncrement", "CurrentValue", "Text"}},
    {kText, {"CharacterCount", "CaretOffset"}},
};

// Mixes names of Accessible and Application. GetAll tries each name under the first interface and
// then under the second, so each name here needs a branch in AnwendungsEigenschaft; otherwise its
// key would stand in the dictionary without a value.
constexpr std::string_view kAnwendungsNamen[] = {"Name",    "Description",  "ChildCount", "ToolkitName",
                                                 "Version", "AtspiVersion", "Id"};

// Caps instead of wrapping: a size above kMaxInt becomes kMaxInt and not a negative number.
std::int32_t Anzahl(std::size_t n) noexcept {
  return static_cast<std::int32_t>(std::min<std::size_t>(n, kMaxInt));
}

// Recognises the first half of a UTF-16 surrogate pair, as Tief does the second. Characters above
// U+FFFF take two units, for example U+1F600 as D83D DE00.
bool Hoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool Tief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}
// Surrogate halves are ruled out first, because a single half is not a character that could be
// looked up as white space.
bool Weiss(char16_t c) noexcept {
  return !Hoch(c) && !Tief(c) && base::IstLeerraum(c);
}

// Length in UTF-16 units, not in characters. Offsets inside this code use the same measure and are
// converted only at the D-Bus boundary.
std::int32_t Laenge(std::u16string_view t) noexcept {
  return Anzahl(t.size());
}

// Requires 0 <= von <= bis <= length. A negative von would turn into a huge position, at which
// substr throws, and a bis before von would turn into a huge count and take the whole rest.
std::string Schnitt(std::u16string_view t, std::int32_t von, std::int32_t bis) {
  return base::Utf16ZuUtf8(t.substr(static_cast<std::size_t>(von), static_cast<std::size_t>(bis - von)));
}

}  // namespace

// Everything a handler needs for one call. It holds references and views into the message and the
// answer target, so it must not outlive the Beantworte call that creates it.
struct AtspiObjekte::Aufruf {
  const DBusNachricht& Nachricht;
  IAtspiAntwort& Ziel;
  std::string_view Schnittstelle;
  std::string_view Mitglied;
  // Moves on with each read. Arguments must therefore be fetched in the order of the message, even
  // those whose value is not needed.
  dbus::DBusLeser Leser;

  // Takes over the bits of the unsigned word, so 0xFFFFFFFF becomes -1.
  std::int32_t I() { return static_cast<std::int32_t>(Leser.UInt32()); }
  // Handlers also read signed indices this way: -1 becomes 4294967295 and fails the single test i
  // < size, so no separate test for negative numbers is needed.
  std::uint32_t U32() { return Leser.UInt32(); }
  bool Ist(std::string_view m) const noexcept { return Mitglied == m; }
};

// The application object starts with the null path as its parent, which its Parent property hands
// out.
AtspiObjekte::AtspiObjekte() : elternPfad_(U::kNullpfad) {}

// Separates two results that are easily confused: an empty signature demands a call without
// arguments, while nullopt means that nothing is known about the method and the check is skipped.
// The size is compared first because it rules out most rows cheaply.
std::optional<std::string_view> AtspiObjekte::Erwartet(std::string_view s, std::string_view m) noexcept {
  for (const auto& e : kErwartet)
    if (e.Mitglied.size() == m.size() && e.Mitglied == m && e.Schnittstelle == s)
      return e.Signatur;
  return std::nullopt;
}

// Takes a window into the list unless kMaxFenster is reached; then it returns false and the list
// stays as it is. The list order later gives the child numbers of the application object.
bool AtspiObjekte::Fuege(std::shared_ptr<Barrierebaum> baum, Skala skala, Ursprung ursprung) {
  if (fenster_.size() >= kMaxFenster) {
    // The flag is set with the first refusal, so later ones return false without reporting again.
    if (!std::exchange(gemeldet_, true))
      ui::Anwendung::MeldeAusnahme(
          std::make_exception_ptr(base::UngueltigeOperationFehler(std::string(kZuVieleFenster))));
    return false;
  }
  // Entries are shared and constant. A copy of the list or a Fund can therefore keep using an
  // entry after Entferne has taken it out of fenster_.
  fenster_.push_back(
      std::make_shared<const Fenster>(Fenster{std::move(baum), std::move(skala), std::move(ursprung)}));
  return true;
}

// Compares addresses, not contents. Calls in progress still hold their entry and with it the tree.
void AtspiObjekte::Entferne(const Barrierebaum* baum) {
  std::erase_if(fenster_, [baum](const auto& f) { return f->Baum.get() == baum; });
}

// Returns shared owners, so the trees stay alive for the caller even if windows are removed in the
// meantime.
std::vector<std::shared_ptr<Barrierebaum>> AtspiObjekte::Baeume() const {
  std::vector<std::shared_ptr<Barrierebaum>> b;
  b.reserve(fenster_.size());
  for (const auto& f : fenster_)
    b.push_back(f->Baum);
  return b;
}

// Searches the windows in list order and activates inactive trees on the way. The first tree that
// knows the id wins, and windows behind it are not activated. The Fund holds the state and the
// window entry along with the node, because the node pointer is valid only as long as its state.
std::optional<AtspiObjekte::Fund> AtspiObjekte::Finde(std::int32_t id) {
  // Das Aktivieren ruft Peers; die Liste wird deshalb über Kopien der Einträge gelaufen.
  const auto liste = fenster_;
  for (const auto& f : liste) {
    if (!f->Baum->Aktiv())
      f->Baum->Aktiviere();
    // A tree may have no state even after activation; it is then passed over.
    auto stand = f->Baum->Stand();
    if (!stand)
      continue;
    // The state is moved into the Fund after the lookup. That moves just the smart pointer and not
    // the state itself, so k still points at the same node.
    if (const auto* k = stand->Knoten(id))
      return Fund{k, std::move(stand), f};
  }
  return std::nullopt;
}

// Activates each inactive tree and collects the root ids. Position in this result is the child
// number under the application object. Windows without a state are skipped and leave no gap: if
// the second of three has none, the first and third get the numbers 0 and 1.
std::vector<std::int32_t> AtspiObjekte::Fensterwurzeln() {
  std::vector<std::int32_t> w;
  const auto liste = fenster_;
  for (const auto& f : liste) {
    if (!f->Baum->Aktiv())
      f->Baum->Aktiviere();
    if (auto stand = f->Baum->Stand())
      w.push_back(stand->Wurzel().Id);
  }
  return w;
}

namespace {

// Passes answers on to a real connection. It holds just a reference, so the connection must
// outlive it; the second Beantworte also accepts any other target.
class Verbindungsantwort final : public IAtspiAntwort {
 public:
  explicit Verbindungsantwort(dbus::DBusVerbindung& v) : v_(v) {}
  void Antworte(const DBusNachricht& aufruf, std::string_view signatur,
                const DBusSchreiber& koerper) override {
    v_.Antworte(aufruf, signatur, &koerper);
  }
  void Fehler(const DBusNachricht& aufruf, std::string_view name, std::string_view text) override {
    v_.Fehler(aufruf, name, text);
  }

 private:
  dbus::DBusVerbindung& v_;
};

}  // namespace

bool AtspiObjekte::Beantworte(const DBusNachricht& aufruf, dbus::DBusVerbindung& verbindung) {
  // A local object is enough, since the handlers use the target during the call and do not keep
  // it.
  Verbindungsantwort ziel(verbindung);
  return Beantworte(aufruf, ziel);
}

// Returns true once the call has been answered, with a result or with an error. False means that
// nothing was sent, either because the path yields no id or because no window knows the node; the
// caller must then deal with the message.
bool AtspiObjekte::Beantworte(const DBusNachricht& m, IAtspiAntwort& ziel) {
  // The result has three cases: 0 for a path that is not served here, -1 for the application
  // object, and otherwise the id of a node.
  const std::int32_t id = U::Kennung(m.Pfad ? std::optional<std::string_view>(*m.Pfad) : std::nullopt);
  if (id == 0)
    return false;
  const std::string_view schnittstelle =
      m.Schnittstelle ? std::string_view(*m.Schnittstelle) : std::string_view();
  const std::string_view mitglied = m.Mitglied ? std::string_view(*m.Mitglied) : std::string_view();
  // Checked before Finde, so a malformed call activates no tree. GetChildAtIndex with the body "u"
  // instead of "i", for example, gets InvalidArgs right here.
  if (const auto erwartet = Erwartet(schnittstelle, mitglied); erwartet && m.Signatur != *erwartet) {
    std::string text;
    text.append(schnittstelle).append(".").append(mitglied).append(" erwartet „").append(*erwartet);
    text.append("“, bekam „").append(m.Signatur).append("“.");
    ziel.Fehler(m, kInvalidArgs, text);
    return true;
  }
  Aufruf a{m, ziel, schnittstelle, mitglied, m.Leser()};
  try {
    // Drops whatever an earlier call left in the shared writer, including the remains of an answer
    // that an exception cut short.
    w_.SetzePosition(0);
    if (id == -1) {
      Anwendung(a);
      return true;
    }
    const auto fund = Finde(id);
    if (!fund)
      return false;
    // Finde may have activated trees and thereby run other code, so the answer starts at the
    // beginning again.
    w_.SetzePosition(0);
    Knoten(a, *fund);
  } catch (const dbus::DBusFormatException& e) {
    // An error answer counts as an answer too, which is why control goes on to return true after
    // each of these handlers.
    ziel.Fehler(m, kInvalidArgs, e.what());
  } catch (const base::ArgumentFehler& e) {
    ziel.Fehler(m, kFailed, e.what());
  } catch (const base::UngueltigeOperationFehler& e) {
    ziel.Fehler(m, kFailed, e.what());
  } catch (const std::overflow_error& e) {
    ziel.Fehler(m, kFailed, e.what());
  }
  return true;
}

// ---- Schreiber ---------------------------------------------------------------------------------

void AtspiObjekte::Verweis(bool gefunden, std::int32_t id) {
  // The null path is how AT-SPI says that there is no object. The id is ignored in that case, so
  // callers can pass 0.
  if (gefunden)
    w_.Referenz(busname_, U::Pfad(id));
  else
    w_.Referenz("", U::kNullpfad);
}

void AtspiObjekte::Zustand(std::uint64_t menge) {
  // AT-SPI carries the 64 state bits as an array of two 32-bit words with the low word first. If
  // just bit 33 is set, the words are 0 and 2.
  const auto marke = w_.BeginneFeld(4);
  w_.UInt32(static_cast<std::uint32_t>(menge));
  w_.UInt32(static_cast<std::uint32_t>(menge >> 32));
  w_.BeendeFeld(marke);
}

void AtspiObjekte::Woerter(const std::vector<U::Paar>& paare) {
  // Writes the type a{ss}. D-Bus aligns every dictionary entry to 8 bytes, so the padding comes
  // before each pair and not just at the start of the array.
  const auto marke = w_.BeginneFeld(8);
  for (const auto& [k, v] : paare) {
    w_.Richte(8);
    w_.String(k);
    w_.String(v);
  }
  w_.BeendeFeld(marke);
}

void AtspiObjekte::Unbekannt(Aufruf& a, std::string_view mitglied) {
  // Common end of the handlers for names without a branch. The caller gets an error at once
  // instead of waiting for an answer that never comes.
  std::string text = "Unbekannt: ";
  text.append(a.Schnittstelle).append(".").append(mitglied);
  a.Ziel.Fehler(a.Nachricht, kUnknownMethod, text);
}

namespace {

// Returns nothing, so handlers can send and leave with a single return. The signature must
// describe exactly what was written to w; it is not compared with the content here.
void Gib(IAtspiAntwort& ziel, const DBusNachricht& m, std::string_view sig, const DBusSchreiber& w) {
  ziel.Antworte(m, sig, w);
}

}  // namespace

// ---- Anwendungsobjekt --------------------------------------------------------------------------

bool AtspiObjekte::AnwendungsEigenschaft(std::string_view s, std::string_view n) {
  // Writes one variant and returns true, or returns false with w_ untouched. GetAll relies on this
  // when it tries the same name under both interfaces in turn.
  const bool zugang = s == kAccessible;
  const bool anwendung = s == kApplication;
  if (zugang) {
    if (n == "Name") {
      w_.VarianteString(kAnwendungsname);
      return true;
    }
    if (n == "Description" || n == "Locale" || n == "HelpText" || n == "AccessibleId") {
      w_.VarianteString("");
      return true;
    }
    if (n == "ChildCount") {
      // The windows are counted before the variant is written, because the argument is evaluated
      // first.
      w_.VarianteInt32(Anzahl(Fensterwurzeln().size()));
      return true;
    }
    if (n == "Parent") {
      // A variant is its signature followed by its value. For the structure of bus name and path
      // the two are written in separate steps.
      w_.Signatur("(so)");
      w_.Referenz(elternBus_, elternPfad_);
      return true;
    }
  }
  if (anwendung) {
    if (n == "ToolkitName") {
      w_.VarianteString(kAnwendungsname);
      return true;
    }
    if (n == "Version") {
      w_.VarianteString("0.1");
      return true;
    }
    if (n == "AtspiVersion") {
      w_.VarianteString("2.1");
      return true;
    }
    if (n == "Id") {
      // Hands back what a caller last stored with Set on Application.Id.
      w_.VarianteInt32(anwendungsId_);
      return true;
    }
  }
  return false;
}

// Serves the application object, which belongs to no window tree. Methods exist here just for
// Accessible and Properties; the Application interface is reachable through its properties alone.
void AtspiObjekte::Anwendung(Aufruf& a) {
  if (a.Schnittstelle == kAccessible) {
    if (a.Ist("GetRole")) {
      // Has to stay the number of the role whose name GetRoleName returns below.
      w_.UInt32(75);
      return Gib(a.Ziel, a.Nachricht, "u", w_);
    }
    if (a.Ist("GetState")) {
      Zustand(0);
      return Gib(a.Ziel, a.Nachricht, "au", w_);
    }
    if (a.Ist("GetRoleName") || a.Ist("GetLocalizedRoleName")) {
      w_.String("application");
      return Gib(a.Ziel, a.Nachricht, "s", w_);
    }
    if (a.Ist("GetChildren")) {
      const auto wurzeln = Fensterwurzeln();
      // The roots are fetched before the array is begun, since activating trees could disturb a
      // half-written answer in the shared writer.
      w_.SetzePosition(0);
      const auto marke = w_.BeginneFeld(8);
      for (auto id : wurzeln)
        Verweis(true, id);
      w_.BeendeFeld(marke);
      return Gib(a.Ziel, a.Nachricht, "a(so)", w_);
    }
    if (a.Ist("GetChildAtIndex")) {
      const auto i = a.U32();
      const auto wurzeln = Fensterwurzeln();
      w_.SetzePosition(0);
      // With two windows, the numbers 0 and 1 give a root, while 2 or a negative number, read as a
      // large unsigned one, gives the null reference.
      Verweis(i < wurzeln.size(), i < wurzeln.size() ? wurzeln[i] : 0);
      return Gib(a.Ziel, a.Nachricht, "(so)", w_);
    }
    if (a.Ist("GetIndexInParent")) {
      // Written as unsigned bits, but the signature "i" makes the receiver read -1, meaning no
      // position in a parent.
      w_.UInt32(static_cast<std::uint32_t>(-1));
      return Gib(a.Ziel, a.Nachricht, "i", w_);
    }
    if (a.Ist("GetAttributes")) {
      Woerter({{"toolkit", std::string(kAnwendungsname)}});
      return Gib(a.Ziel, a.Nachricht, "a{ss}", w_);
    }
    if (a.Ist("GetInterfaces")) {
      const auto marke = w_.BeginneFeld(4);
      w_.String(kAccessible);
      w_.String(kApplication);
      w_.BeendeFeld(marke);
      return Gib(a.Ziel, a.Nachricht, "as", w_);
    }
    if (a.Ist("GetApplication")) {
      w_.Referenz(busname_, U::kWurzelpfad);
      return Gib(a.Ziel, a.Nachricht, "(so)", w_);
    }
    if (a.Ist("GetRelationSet")) {
      // Beginning and ending an array at once writes an empty one. The 8 is the alignment of its
      // structure elements, which D-Bus requires even without elements.
      w_.BeendeFeld(w_.BeginneFeld(8));
      return Gib(a.Ziel, a.Nachricht, "a(ua(so))", w_);
    }
    return Unbekannt(a, a.Mitglied);
  }
  if (a.Schnittstelle == kProperties) {
    if (a.Ist("Get")) {
      const auto s = a.Leser.String();
      const auto n = a.Leser.String();
      if (!AnwendungsEigenschaft(s, n)) {
        std::string text = "Unbekannt: ";
        text.append(s).append(".").append(n);
        return a.Ziel.Fehler(a.Nachricht, kUnknownMethod, text);
      }
      return Gib(a.Ziel, a.Nachricht, "v", w_);
    }
    if (a.Ist("GetAll")) {
      // Die Zahl der Fenster vorab: das Zählen kann Bäume aktivieren.
      (void)Fensterwurzeln();
      // ChildCount counts again later, in the middle of the dictionary. By then the trees have had
      // their activation, and the writer starts fresh here.
      w_.SetzePosition(0);
      const auto marke = w_.BeginneFeld(8);
      for (auto n : kAnwendungsNamen) {
        w_.Richte(8);
        w_.String(n);
        if (!AnwendungsEigenschaft(kAccessible, n))
          AnwendungsEigenschaft(kApplication, n);
      }
      w_.BeendeFeld(marke);
      return Gib(a.Ziel, a.Nachricht, "a{sv}", w_);
    }
    if (a.Ist("Set")) {
      const auto s = a.Leser.String();
      const auto n = a.Leser.String();
      // The variant's signature comes before its value. The value is read only if interface, name
      // and type all fit; otherwise it is left unread.
      const auto sig = a.Leser.Signatur();
      // Jedes Set bekommt die leere Antwort, auch wenn nichts gespeichert wird (siehe Set am Knoten).
      if (s == kApplication && n == "Id" && sig == "i")
        anwendungsId_ = a.I();
      w_.SetzePosition(0);
      return Gib(a.Ziel, a.Nachricht, "", w_);
    }
  }
  return Unbekannt(a, a.Mitglied);
}

// ---- Knoten ------------------------------------------------------------------------------------

void AtspiObjekte::Knoten(Aufruf& a, const Fund& f) {
  // Chooses the handler by interface alone. Whether the node supports that interface is not asked
  // here but, where it matters, in the handler. Text and EditableText share one handler because
  // both work on the same node text.
  const auto s = a.Schnittstelle;
  if (s == kAccessible)
    return Zugang(a, f);
  if (s == kProperties)
    return Eigenschaften(a, f);
  if (s == kTable)
    return Tabelle(a, f);
  if (s == kTableCell)
    return Tabellenzelle(a, f);
  if (s == kText || s == kEditableText)
    return Textantwort(a, f);
  if (s == kComponent)
    return Komponente(a, f);
  if (s == kAction)
    return Aktion(a, f);
  if (s == kSelection)
    return Auswahl(a, f);
  return Unbekannt(a, a.Mitglied);
}

void AtspiObjekte::Zugang(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  const BarriereStand& stand = *f.Stand;
  if (a.Ist("GetRole")) {
    w_.UInt32(U::Rolle(k));
    return Gib(a.Ziel, a.Nachricht, "u", w_);
  }
  if (a.Ist("GetRoleName") || a.Ist("GetLocalizedRoleName")) {
    w_.String(U::Rollenname(U::Rolle(k)));
    return Gib(a.Ziel, a.Nachricht, "s", w_);
  }
  if (a.Ist("GetState")) {
    // The focus is held once in the state as an id, not as a mark on the node, so it has to be
    // compared and passed in.
    Zustand(U::Zustand(k, k.Id == stand.Fokus()));
    return Gib(a.Ziel, a.Nachricht, "au", w_);
  }
  if (a.Ist("GetChildren")) {
    const auto marke = w_.BeginneFeld(8);
    for (auto id : k.Kinder)
      Verweis(true, id);
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "a(so)", w_);
  }
  if (a.Ist("GetChildAtIndex")) {
    const auto i = a.U32();
    // The size test is repeated in the second argument because both arguments are evaluated, and
    // reading Kinder beyond its end must be avoided.
    Verweis(i < k.Kinder.size(), i < k.Kinder.size() ? k.Kinder[i] : 0);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("GetIndexInParent")) {
    // Remains -1 if the node is not found in its parent. A window root has the application object
    // as parent and takes its number from the window list, so the root of the second window with a
    // state gets 1; other nodes are looked up in their parent's Kinder.
    std::int32_t stelle = -1;
    if (k.Id == stand.Wurzel().Id) {
      const auto wurzeln = Fensterwurzeln();
      // Counting the windows may have activated trees, so the writer is set back before the number
      // is written.
      w_.SetzePosition(0);
      const auto it = std::find(wurzeln.begin(), wurzeln.end(), k.Id);
      if (it != wurzeln.end())
        stelle = Anzahl(static_cast<std::size_t>(it - wurzeln.begin()));
    } else if (const auto* e = stand.Knoten(k.Eltern)) {
      const auto it = std::find(e->Kinder.begin(), e->Kinder.end(), k.Id);
      if (it != e->Kinder.end())
        stelle = Anzahl(static_cast<std::size_t>(it - e->Kinder.begin()));
    }
    w_.UInt32(static_cast<std::uint32_t>(stelle));
    return Gib(a.Ziel, a.Nachricht, "i", w_);
  }
  if (a.Ist("GetAttributes")) {
    Woerter(U::Attribute(k));
    return Gib(a.Ziel, a.Nachricht, "a{ss}", w_);
  }
  if (a.Ist("GetInterfaces")) {
    const auto marke = w_.BeginneFeld(4);
    for (auto s : U::Schnittstellen(k))
      w_.String(s);
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "as", w_);
  }
  if (a.Ist("GetApplication")) {
    w_.Referenz(busname_, U::kWurzelpfad);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("GetRelationSet")) {
    w_.BeendeFeld(w_.BeginneFeld(8));
    return Gib(a.Ziel, a.Nachricht, "a(ua(so))", w_);
  }
  return Unbekannt(a, a.Mitglied);
}

// Writes exactly one variant for the property and returns true. It returns false if the name is
// unknown or does not apply to this node, and in that case has written nothing. Get turns false
// into an error, while GetAll leaves the entry out.
bool AtspiObjekte::Eigenschaft(const Fund& f, std::string_view s, std::string_view n) {
  const BarriereKnoten& k = *f.Knoten;
  const BarriereStand& stand = *f.Stand;
  if (s == kAccessible) {
    if (n == "Name" || n == "Description" || n == "HelpText") {
      // Description and HelpText both give the node's Hilfetext.
      w_.VarianteString(n == "Name" ? k.Name : k.Hilfetext);
      return true;
    }
    if (n == "Parent") {
      w_.Signatur("(so)");
      // A root has no parent in its own tree and points to the application object instead, which
      // lists it among its children.
      if (k.Id == stand.Wurzel().Id)
        w_.Referenz(busname_, U::kWurzelpfad);
      else
        w_.Referenz(busname_, U::Pfad(k.Eltern));
      return true;
    }
    if (n == "ChildCount") {
      w_.VarianteInt32(Anzahl(k.Kinder.size()));
      return true;
    }
    if (n == "Locale") {
      w_.VarianteString("");
      return true;
    }
    if (n == "AccessibleId") {
      // Built from the id, so node 42 is called "k42".
      w_.VarianteString("k" + std::to_string(k.Id));
      return true;
    }
    return false;
  }
  if (s == kAction) {
    if (n != "NActions")
      return false;
    w_.VarianteInt32(Anzahl(U::Aktionen(k).size()));
    return true;
  }
  if (s == kSelection) {
    if (n != "NSelectedChildren")
      return false;
    w_.VarianteInt32(Anzahl(k.Auswahl.size()));
    return true;
  }
  if (s == kTable) {
    // Without the table pattern the properties are declined, so GetAll leaves them out instead of
    // reporting a table with zero rows.
    if (!Hat(k.Muster, BarriereMuster::Table))
      return false;
    if (n == "NRows" || n == "NColumns" || n == "NSelectedRows" || n == "NSelectedColumns") {
      // The last case is NSelectedColumns. It is a fixed 0, in line with Tabelle, which refuses to
      // select columns.
      w_.VarianteInt32(n == "NRows"           ? k.Zeilen
                       : n == "NColumns"      ? k.Spalten
                       : n == "NSelectedRows" ? Anzahl(k.Auswahl.size())
                                              : 0);
      return true;
    }
    if (n == "Caption" || n == "Summary") {
      w_.Signatur("(so)");
      Verweis(false, 0);
      return true;
    }
    return false;
  }
  if (s == kTableCell) {
    if (!Hat(k.Muster, BarriereMuster::TableItem))
      return false;
    if (n == "ColumnSpan" || n == "RowSpan") {
      // Cells always cover one row and one column here, the same as in GetRowColumnSpan.
      w_.VarianteInt32(1);
      return true;
    }
    if (n == "Position") {
      w_.VarianteZweiInt32(k.Zeile, k.Spalte);
      return true;
    }
    // If the cell's grid is not part of the state, the test fails and the property is declined, so
    // no reference to an absent node goes out.
    if (n == "Table" && stand.Hat(k.Gitter)) {
      w_.Signatur("(so)");
      Verweis(true, k.Gitter);
      return true;
    }
    return false;
  }
  if (s == kValue) {
    if (n == "MinimumValue" || n == "MaximumValue" || n == "MinimumIncrement" || n == "CurrentValue") {
      w_.VarianteDouble(n == "MinimumValue"       ? k.Bereich.Minimum
                        : n == "MaximumValue"     ? k.Bereich.Maximum
                        : n == "MinimumIncrement" ? k.Bereich.KleinerSchritt
                                                  : k.Bereich.Wert);
      return true;
    }
    if (n == "Text") {
      w_.VarianteString(k.Wert);
      return true;
    }
    return false;
  }
  if (s == kText) {
    if (n == "CharacterCount" || n == "CaretOffset") {
      // Text is stored in UTF-16, but AT-SPI counts characters. For "a", U+1F600 and "b" there are
      // 4 units but a CharacterCount of 3, and the caret is converted in the same way.
      const auto t = Text(k);
      w_.VarianteInt32(n == "CharacterCount" ? U::ZuUnicode(t, Laenge(t)) : U::ZuUnicode(t, k.Text.Caret));
      return true;
    }
    return false;
  }
  return false;
}

void AtspiObjekte::Eigenschaften(Aufruf& a, const Fund& f) {
  if (a.Ist("Get")) {
    const auto s = a.Leser.String();
    const auto n = a.Leser.String();
    if (!Eigenschaft(f, s, n)) {
      w_.SetzePosition(0);
      std::string text = "Unbekannt: ";
      text.append(s).append(".").append(n);
      return a.Ziel.Fehler(a.Nachricht, kUnknownMethod, text);
    }
    return Gib(a.Ziel, a.Nachricht, "v", w_);
  }
  if (a.Ist("GetAll")) {
    const auto s = a.Leser.String();
    const auto marke = w_.BeginneFeld(8);
    // An interface without an entry in kNamen leaves the array empty and is not an error.
    for (const auto& liste : kNamen) {
      if (liste.Schnittstelle != s)
        continue;
      for (auto n : liste.Namen) {
        // The key has to be written before it is known whether the value exists. The position is
        // remembered before the padding so that a declined property can be undone completely: from
        // position 20 the entry starts at 24, and going back to 20 removes both padding and key.
        const auto vorher = w_.Position();
        w_.Richte(8);
        w_.String(n);
        if (!Eigenschaft(f, s, n))
          w_.SetzePosition(vorher);
      }
    }
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "a{sv}", w_);
  }
  if (a.Ist("Set")) {
    const auto s = a.Leser.String();
    const auto n = a.Leser.String();
    const auto sig = a.Leser.Signatur();
    // Jedes Set bekommt die leere Antwort, ob etwas übernommen wurde oder nicht: libatspi gibt nach
    // einer Fehlerantwort auf Set eine leere Nachricht frei, und libdbus bricht den Bildschirmleser
    // dann ab. Einen Wert ausserhalb des Bereichs zieht die Brücke auf dessen nächste Grenze, wie ein
    // Regler, den man über sein Ende schiebt.
    if (s == kValue && n == "CurrentValue" && sig == "d") {
      double wert = a.Leser.Double();
      const auto& bereich = f.Knoten->Bereich;
      // std::clamp requires that the lower limit is not above the upper one, hence the second
      // test. With a range of 0 to 100, a value of 130 becomes 100; without the range pattern, or
      // with reversed limits, the value is passed on as it came.
      if (Hat(f.Knoten->Muster, BarriereMuster::RangeValue) && bereich.Minimum <= bereich.Maximum)
        wert = std::clamp(wert, bereich.Minimum, bereich.Maximum);
      Fuehre(f, f.Knoten->Id, BarriereAktion::BereichSetzen, std::nullopt, wert);
    }
    // The action has run code of the control, so the writer is set back even for an empty body.
    w_.SetzePosition(0);
    return Gib(a.Ziel, a.Nachricht, "", w_);
  }
  return Unbekannt(a, a.Mitglied);
}

// The path by which the handlers here trigger actions on nodes. It uses the tree of the window
// where the node was found, which the Fund keeps alive. After it, f.Stand is still the state from
// before the action, and callers must set w_ back before they answer.
bool AtspiObjekte::Fuehre(const Fund& f, std::int32_t id, BarriereAktion aktion,
                          std::optional<std::string_view> text, double zahl1, double zahl2) {
  return f.Eintrag->Baum->FuehreAus(id, aktion, text, zahl1, zahl2);
}

// ---- Komponente, Aktion, Auswahl, Tabelle ------------------------------------------------------

AtspiUebersetzung::Rechteck4 AtspiObjekte::Ausdehnung(const Fund& f, const graphics::Rect& r,
                                                      std::uint32_t art) const {
  // Both window callbacks may be absent; the scale is then 1 and the origin 0.
  const double skala = f.Eintrag->Skalierung ? f.Eintrag->Skalierung() : 1.0;
  const std::int64_t ursprung = f.Eintrag->Lage ? f.Eintrag->Lage() : 0;
  double ex = 0, ey = 0;
  // The parent's position is handed over for coordinates that relate to the parent. Without a
  // parent in the state, as at a window root, it stays at 0, 0.
  if (const auto* e = f.Stand->Knoten(f.Knoten->Eltern)) {
    ex = e->X;
    ey = e->Y;
  }
  // The origin packs x into the low and y into the high 32 bits. The detour through unsigned types
  // keeps the sign of each half: a low half of 0xFFFFFFFB gives x = -5 and does not affect y.
  return U::Ausdehnung(
      art, static_cast<std::int32_t>(static_cast<std::uint32_t>(ursprung)),
      static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ursprung) >> 32)), r,
      skala, ex, ey);
}

graphics::Point AtspiObjekte::Einheiten(const Fund& f, std::int32_t x, std::int32_t y,
                                        std::uint32_t art) const {
  // The opposite direction to Ausdehnung, from a caller's pixels to the units in which nodes store
  // their position. With scale 2 and origin 100, 50, the point 300, 250 for art 0 becomes 100,
  // 100.
  double s = f.Eintrag->Skalierung ? f.Eintrag->Skalierung() : 1.0;
  // Written as a negation so that NaN is caught too. Zero, negative and infinite scales are also
  // replaced by 1, because the result is divided by s.
  if (!(s > 0) || !std::isfinite(s))
    s = 1;
  double px = x, py = y;
  // Just this kind is measured from outside the window; for the others the origin is not
  // subtracted.
  if (art == 0) {
    const std::int64_t ursprung = f.Eintrag->Lage ? f.Eintrag->Lage() : 0;
    px -= static_cast<std::int32_t>(static_cast<std::uint32_t>(ursprung));
    py -= static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ursprung) >> 32));
  }
  return {px / s, py / s};
}

namespace {

// The left and top edges belong to the node, the right and bottom ones do not. A node with X 10
// and width 20 covers 10 up to but not including 30, so adjoining nodes never both match, and a
// node without width or height matches nothing.
bool Enthaelt(const BarriereKnoten& k, graphics::Point p) noexcept {
  return k.X <= p.X && p.X < k.X + k.Breite && k.Y <= p.Y && p.Y < k.Y + k.Hoehe;
}

}  // namespace

// Walks down from the node to the deepest descendant under the point and returns its id, or 0 if
// the point is outside the node itself. Each step goes only into children that contain the point,
// so a child that sticks out of its parent is not found there.
std::int32_t AtspiObjekte::Treffer(const Fund& f, graphics::Point p) const {
  const BarriereKnoten* k = f.Knoten;
  if (!Enthaelt(*k, p))
    return 0;
  // The limit ends the descent even if child ids were to form a loop.
  for (int runde = 0; runde < 256; ++runde) {
    const BarriereKnoten* naechster = nullptr;
    // Runs backwards so that, where siblings overlap, the later one wins.
    for (auto it = k->Kinder.rbegin(); it != k->Kinder.rend(); ++it) {
      const auto* kind = f.Stand->Knoten(*it);
      if (kind && Enthaelt(*kind, p)) {
        naechster = kind;
        break;
      }
    }
    if (!naechster)
      break;
    k = naechster;
  }
  return k->Id;
}

void AtspiObjekte::Komponente(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  if (a.Ist("GetExtents") || a.Ist("GetPosition")) {
    const auto e = Ausdehnung(f, k.Rechteck(), a.U32());
    // Scale and origin come from callbacks, so the answer starts after them with a fresh writer.
    w_.SetzePosition(0);
    if (a.Ist("GetExtents")) {
      // GetExtents returns one structure, which D-Bus aligns to 8 bytes. GetPosition returns two
      // separate numbers and needs no such step.
      w_.Richte(8);
      for (auto v : {e.X, e.Y, e.Breite, e.Hoehe})
        w_.UInt32(static_cast<std::uint32_t>(v));
      return Gib(a.Ziel, a.Nachricht, "(iiii)", w_);
    }
    w_.UInt32(static_cast<std::uint32_t>(e.X));
    w_.UInt32(static_cast<std::uint32_t>(e.Y));
    return Gib(a.Ziel, a.Nachricht, "ii", w_);
  }
  if (a.Ist("GetSize")) {
    const auto e = Ausdehnung(f, k.Rechteck(), 1);
    w_.SetzePosition(0);
    w_.UInt32(static_cast<std::uint32_t>(e.Breite));
    w_.UInt32(static_cast<std::uint32_t>(e.Hoehe));
    return Gib(a.Ziel, a.Nachricht, "ii", w_);
  }
  if (a.Ist("Contains") || a.Ist("GetAccessibleAtPoint")) {
    // Read into variables one after the other. As arguments of a single call, x and y could be
    // read in either order, since C++ does not fix the order of evaluation there.
    const auto x = a.I();
    const auto y = a.I();
    const auto p = Einheiten(f, x, y, a.U32());
    w_.SetzePosition(0);
    if (a.Ist("Contains")) {
      w_.UInt32(Enthaelt(k, p) ? 1 : 0);
      return Gib(a.Ziel, a.Nachricht, "b", w_);
    }
    const auto id = Treffer(f, p);
    Verweis(id != 0, id);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("GetLayer")) {
    w_.UInt32(3);
    return Gib(a.Ziel, a.Nachricht, "u", w_);
  }
  if (a.Ist("GetMDIZOrder")) {
    w_.Int16(0);
    return Gib(a.Ziel, a.Nachricht, "n", w_);
  }
  if (a.Ist("GetAlpha")) {
    w_.Double(1.0);
    return Gib(a.Ziel, a.Nachricht, "d", w_);
  }
  // The argument of ScrollTo is not evaluated: whatever kind of scrolling is asked for, the node
  // is brought into view.
  if (a.Ist("GrabFocus") || a.Ist("ScrollTo")) {
    const bool gut =
        Fuehre(f, k.Id, a.Ist("GrabFocus") ? BarriereAktion::Fokussieren : BarriereAktion::InSichtRollen);
    w_.SetzePosition(0);
    w_.UInt32(gut ? 1 : 0);
    return Gib(a.Ziel, a.Nachricht, "b", w_);
  }
  return Unbekannt(a, a.Mitglied);
}

void AtspiObjekte::Aktion(Aufruf& a, const Fund& f) {
  // The number of an action is its place in this list, which is built anew from the node's current
  // state on each call. It is therefore meaningful just as long as the node offers the same
  // actions.
  const auto aktionen = U::Aktionen(*f.Knoten);
  if (a.Ist("GetNActions")) {
    w_.UInt32(static_cast<std::uint32_t>(Anzahl(aktionen.size())));
    return Gib(a.Ziel, a.Nachricht, "i", w_);
  }
  if (a.Ist("GetActions")) {
    const auto marke = w_.BeginneFeld(8);
    for (const auto& [name, aktion] : aktionen) {
      w_.Richte(8);
      // The name fills the first two fields, in keeping with GetName and GetDescription, which
      // both answer with it.
      w_.String(name);
      w_.String(name);
      w_.String("");
    }
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "a(sss)", w_);
  }
  if (a.Ist("GetName") || a.Ist("GetDescription") || a.Ist("GetLocalizedName") || a.Ist("GetKeyBinding")) {
    const auto i = a.U32();
    // A number beyond the list gives an empty text and no error. GetKeyBinding does so for every
    // number.
    w_.String(!a.Ist("GetKeyBinding") && i < aktionen.size() ? aktionen[i].first : std::string_view());
    return Gib(a.Ziel, a.Nachricht, "s", w_);
  }
  if (a.Ist("DoAction")) {
    const auto i = a.U32();
    // The range test comes first and shields the access to the list; an invalid number triggers
    // nothing and is answered with false.
    const bool gut = i < aktionen.size() && Fuehre(f, f.Knoten->Id, aktionen[i].second);
    w_.SetzePosition(0);
    w_.UInt32(gut ? 1 : 0);
    return Gib(a.Ziel, a.Nachricht, "b", w_);
  }
  return Unbekannt(a, a.Mitglied);
}

namespace {

// Die Kinder, unter denen Wählen nach Nummer wählt: ein Rollbereich zwischen Behälter und Einträgen
// (Listen und Diagrammflächen rollen ihre Einträge in einem) steht für seine Kinder, als stünden sie
// direkt darunter; so treffen die Nummern die Einträge wie ihre Stelle im Rollbereich.
std::vector<std::int32_t> Waehlbare(const BarriereStand& stand, const BarriereKnoten& k) {
  std::vector<std::int32_t> kinder;
  kinder.reserve(k.Kinder.size());
  // For the children A, a scroll area with B and C, and D, the result is A, B, C, D. Only one
  // level is opened up, and an id without a node in the state stays in the list so that the later
  // numbers do not shift.
  for (const auto id : k.Kinder) {
    const auto* kind = stand.Knoten(id);
    if (kind && kind->Rolle == AutomationRolle::Bildlaufbereich)
      kinder.insert(kinder.end(), kind->Kinder.begin(), kind->Kinder.end());
    else
      kinder.push_back(id);
  }
  return kinder;
}

}  // namespace

void AtspiObjekte::Auswahl(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  // Sends a truth value, which D-Bus carries as a 32-bit word holding 0 or 1. It sets the writer
  // back itself, so it can be used directly after Fuehre.
  auto antworte = [&](bool b) {
    w_.SetzePosition(0);
    w_.UInt32(b ? 1 : 0);
    Gib(a.Ziel, a.Nachricht, "b", w_);
  };
  if (a.Ist("GetSelectedChild")) {
    // Counts within the selection, not within the children: number 0 is the first selected node,
    // wherever it stands in the container.
    const auto i = a.U32();
    Verweis(i < k.Auswahl.size(), i < k.Auswahl.size() ? k.Auswahl[i] : 0);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("SelectChild") || a.Ist("DeselectChild") || a.Ist("IsChildSelected")) {
    const auto i = a.U32();
    const std::vector<std::int32_t> kinder = Waehlbare(*f.Stand, k);
    if (i >= kinder.size())
      return antworte(false);
    const auto kind = kinder[i];
    if (a.Ist("IsChildSelected"))
      return antworte(std::find(k.Auswahl.begin(), k.Auswahl.end(), kind) != k.Auswahl.end());
    // Multiple selection adds the child with ZurAuswahl; a container without it is sent Waehlen
    // instead. AddRowSelection makes the same distinction.
    const auto aktion = a.Ist("DeselectChild") ? BarriereAktion::AusAuswahl
                        : k.Mehrfachauswahl    ? BarriereAktion::ZurAuswahl
                                               : BarriereAktion::Waehlen;
    return antworte(Fuehre(f, kind, aktion));
  }
  if (a.Ist("DeselectSelectedChild")) {
    // As in GetSelectedChild, the number refers to the selection and not to the children.
    const auto i = a.U32();
    return antworte(i < k.Auswahl.size() && Fuehre(f, k.Auswahl[i], BarriereAktion::AusAuswahl));
  }
  if (a.Ist("ClearSelection")) {
    // Fuehre stands before the && so that the remaining entries are still deselected after a
    // failure; the other way round, the first failure would end the work. An empty selection gives
    // true.
    bool alle = true;
    const auto auswahl = k.Auswahl;
    for (auto id : auswahl)
      alle = Fuehre(f, id, BarriereAktion::AusAuswahl) && alle;
    return antworte(alle);
  }
  if (a.Ist("SelectAll"))
    return antworte(false);
  return Unbekannt(a, a.Mitglied);
}

void AtspiObjekte::Tabelle(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  const BarriereStand* stand = f.Stand.get();
  const bool tabelle = Hat(k.Muster, BarriereMuster::Table);
  // A node without the table pattern, or with negative counts, is treated as having no rows and
  // columns, so all range tests below fail. The 64-bit type leaves room for the product: 100000 by
  // 100000 cells would not fit into 32 bits.
  const std::int64_t zeilen = tabelle ? std::max(k.Zeilen, 0) : 0;
  const std::int64_t spalten = tabelle ? std::max(k.Spalten, 0) : 0;
  // Numbers and truth values both take one 32-bit word, so the signature alone decides how the
  // receiver reads it.
  auto zahl = [&](std::int32_t v, std::string_view sig = "i") {
    w_.SetzePosition(0);
    w_.UInt32(static_cast<std::uint32_t>(v));
    Gib(a.Ziel, a.Nachricht, sig, w_);
  };
  // Takes unsigned numbers: a row of -1 arrives as 4294967295 and lies outside any table.
  auto drin = [&](std::uint32_t z, std::uint32_t s) { return z < zeilen && s < spalten; };
  // Must precede the divisions below, since the test for spalten > 0 rules out division by zero.
  auto gueltig = [&](std::int32_t i) { return spalten > 0 && i >= 0 && i < zeilen * spalten; };
  // Rows are numbered from 0 here, but Stelle counts from 1, as GetSelectedRows shows. The place
  // of row kMaxInt would no longer fit into 32 bits, so it is turned away together with negative
  // numbers.
  auto zeilenknoten = [&](std::int32_t z) -> const BarriereKnoten* {
    return z < 0 || z == kMaxInt ? nullptr : BarriereTabelle::Zeile(stand, &k, z);
  };
  auto gewaehlt = [&](std::int32_t z) {
    const auto* r = zeilenknoten(z);
    return r && Hat(r->Zustand, AutomationZustand::Ausgewaehlt);
  };
  if (a.Ist("GetIndexAt")) {
    const auto z = a.U32(), s = a.U32();
    // Numbers the cells row by row. With 3 columns, row 2 and column 1 give 7, and 7 / 3 and 7 % 3
    // lead back to 2 and 1 in GetRowAtIndex and GetColumnAtIndex. Cells outside the table give -1.
    return zahl(drin(z, s) ? static_cast<std::int32_t>(std::min<std::int64_t>(z * spalten + s, kMaxInt))
                           : -1);
  }
  if (a.Ist("GetRowAtIndex") || a.Ist("GetColumnAtIndex")) {
    const auto i = a.I();
    if (!gueltig(i))
      return zahl(-1);
    return zahl(static_cast<std::int32_t>(a.Ist("GetRowAtIndex") ? i / spalten : i % spalten));
  }
  if (a.Ist("GetRowColumnExtentsAtIndex")) {
    const auto i = a.I();
    const bool g = gueltig(i);
    const auto z = g ? static_cast<std::int32_t>(i / spalten) : -1;
    const auto s = g ? static_cast<std::int32_t>(i % spalten) : -1;
    const bool gw = g && gewaehlt(z);
    w_.SetzePosition(0);
    // The order is fixed by the signature: valid, row, column, row span, column span, selected. An
    // invalid index gives 0, -1, -1, 0, 0, 0.
    w_.UInt32(g ? 1 : 0);
    for (auto v : {z, s, g ? 1 : 0, g ? 1 : 0})
      w_.UInt32(static_cast<std::uint32_t>(v));
    w_.UInt32(gw ? 1 : 0);
    return Gib(a.Ziel, a.Nachricht, "biiiib", w_);
  }
  if (a.Ist("GetRowExtentAt") || a.Ist("GetColumnExtentAt")) {
    const auto z = a.U32(), s = a.U32();
    return zahl(drin(z, s) ? 1 : 0);
  }
  if (a.Ist("GetAccessibleAt")) {
    const auto z = a.I(), s = a.I();
    // Negative numbers are stopped before the lookup; a cell that is not found gives the null
    // reference.
    const auto* zelle = z < 0 || s < 0 ? nullptr : BarriereTabelle::Zelle(stand, &k, z, s);
    Verweis(zelle != nullptr, zelle ? zelle->Id : 0);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("GetColumnHeader") || a.Ist("GetColumnDescription")) {
    const auto s = a.I();
    const auto* kopf = s < 0 ? nullptr : BarriereTabelle::KopfDerSpalte(stand, &k, s);
    if (a.Ist("GetColumnHeader")) {
      Verweis(kopf != nullptr, kopf ? kopf->Id : 0);
      return Gib(a.Ziel, a.Nachricht, "(so)", w_);
    }
    // The description of a column is the name of its header node, or empty if it has none.
    w_.String(kopf ? std::string_view(kopf->Name) : std::string_view());
    return Gib(a.Ziel, a.Nachricht, "s", w_);
  }
  if (a.Ist("GetRowHeader")) {
    // Tables here offer headers for columns only; GetRowHeaderCells accordingly returns an empty
    // list.
    Verweis(false, 0);
    return Gib(a.Ziel, a.Nachricht, "(so)", w_);
  }
  if (a.Ist("GetRowDescription")) {
    w_.String("");
    return Gib(a.Ziel, a.Nachricht, "s", w_);
  }
  // Selection works by whole rows. IsSelected therefore reads just the row, its first argument,
  // and the column makes no difference.
  if (a.Ist("IsRowSelected") || a.Ist("IsSelected"))
    return zahl(gewaehlt(a.I()) ? 1 : 0, "b");
  if (a.Ist("IsColumnSelected") || a.Ist("AddColumnSelection") || a.Ist("RemoveColumnSelection"))
    return zahl(0, "b");
  if (a.Ist("GetSelectedRows") || a.Ist("GetSelectedColumns")) {
    // Keeps only table rows from the selection and turns their place, counted from 1, into a row
    // number from 0: Stelle 3 becomes 2. For columns the array stays empty.
    const auto marke = w_.BeginneFeld(4);
    if (a.Ist("GetSelectedRows"))
      for (auto id : k.Auswahl)
        if (const auto* r = stand->Knoten(id); r && r->Rolle == AutomationRolle::Tabellenzeile)
          w_.UInt32(static_cast<std::uint32_t>(r->Stelle - 1));
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "ai", w_);
  }
  if (a.Ist("AddRowSelection") || a.Ist("RemoveRowSelection")) {
    // A row without a node in the state is answered with false and triggers no action.
    const auto* r = zeilenknoten(a.I());
    const auto aktion = a.Ist("RemoveRowSelection") ? BarriereAktion::AusAuswahl
                        : k.Mehrfachauswahl         ? BarriereAktion::ZurAuswahl
                                                    : BarriereAktion::Waehlen;
    return zahl(r && Fuehre(f, r->Id, aktion) ? 1 : 0, "b");
  }
  return Unbekannt(a, a.Mitglied);
}

void AtspiObjekte::Tabellenzelle(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  // Nodes that are not table cells reject the whole interface, whichever member was called.
  if (!Hat(k.Muster, BarriereMuster::TableItem))
    return Unbekannt(a, a.Mitglied);
  if (a.Ist("GetRowColumnSpan")) {
    // Starts with the success flag, followed by row, column and the two spans of 1.
    w_.UInt32(1);
    for (auto v : {k.Zeile, k.Spalte, 1, 1})
      w_.UInt32(static_cast<std::uint32_t>(v));
    return Gib(a.Ziel, a.Nachricht, "biiii", w_);
  }
  if (a.Ist("GetColumnHeaderCells") || a.Ist("GetRowHeaderCells")) {
    // A cell has at most one column header and no row header, so the list holds one reference or
    // none.
    const auto* kopf = a.Ist("GetColumnHeaderCells") ? BarriereTabelle::Kopf(f.Stand.get(), &k) : nullptr;
    const auto marke = w_.BeginneFeld(8);
    if (kopf)
      Verweis(true, kopf->Id);
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "a(so)", w_);
  }
  return Unbekannt(a, a.Mitglied);
}

// ---- Text --------------------------------------------------------------------------------------

std::u16string AtspiObjekte::Text(const BarriereKnoten& k) {
  // A password field shows neither its characters nor their number: the text is empty and
  // CharacterCount is 0. Setting the text through SetTextContents does not depend on this and
  // still goes to the control.
  if (k.Kennwort)
    return {};
  // Nodes without text content of their own can be read as well; their name then serves as the
  // text.
  return base::Utf8ZuUtf16(U::HatText(k) ? k.Wert : k.Name);
}

// The older text methods distinguish between the start and the end of a unit. Both are mapped to
// the same unit as used by GetStringAtOffset: 1 and 2 become word (1), 3 and 4 sentence (2), and
// everything above, such as 5 and 6, line (3).
std::uint32_t AtspiObjekte::AlteGrenze(std::uint32_t g) noexcept {
  switch (g) {
    case 0:
      return 0;
    case 1:
    case 2:
      return 1;
    case 3:
    case 4:
      return 2;
    default:
      return 3;
  }
}

// Returns the unit around index as a half-open range in UTF-16 units. For text that is not empty
// the range contains at least one unit, so moving on to Ende always makes progress; empty text
// gives the default Spanne.
AtspiObjekte::Spanne AtspiObjekte::Einheit(std::u16string_view t, std::int32_t index,
                                           std::uint32_t art) noexcept {
  const std::int32_t n = Laenge(t);
  if (n == 0)
    return {};
  // A caret behind the last character has the index n. It is moved to the last unit, so callers
  // still get the last word or line there.
  const std::int32_t i = std::clamp(index, 0, n - 1);
  auto at = [&](std::int32_t j) { return t[static_cast<std::size_t>(j)]; };
  switch (art) {
    case 0: {
      // Keeps surrogate pairs together. In "a" followed by U+1F600, index 2 is the second half, so
      // the start moves back to 1 and the range becomes 1 to 3.
      const std::int32_t s = i >= 1 && Tief(at(i)) ? i - 1 : i;
      return {s, s + 1 < n && Hoch(at(s)) ? s + 2 : s + 1};
    }
    case 1: {
      // A word includes the white space after it. In "ab  cd" index 1 gives 0 to 4 and index 4
      // gives 4 to 6, so the words join up without gaps.
      std::int32_t s = i, e = i;
      while (s > 0 && !Weiss(at(s - 1)))
        --s;
      while (e < n && !Weiss(at(e)))
        ++e;
      while (e < n && Weiss(at(e)))
        ++e;
      return {s, e};
    }
    case 3:
    case 4: {
      // The line break belongs to the line it ends: in "ab\ncd" indices 0 to 2 give 0 to 3, and
      // index 3 gives 3 to 5.
      std::int32_t s = i, e = i;
      while (s > 0 && at(s - 1) != u'\n')
        --s;
      while (e < n && at(e) != u'\n')
        ++e;
      return {s, e < n ? e + 1 : n};
    }
    default:
      // Sentences are not told apart; like any other unknown kind they give the whole text.
      return {0, n};
  }
}

void AtspiObjekte::Textantwort(Aufruf& a, const Fund& f) {
  const BarriereKnoten& k = *f.Knoten;
  // From here on all positions are UTF-16 indices into t. Incoming offsets pass through U::ZuUtf16
  // and outgoing ones through cp; skipping either would shift positions behind any character that
  // takes two units.
  const std::u16string t = Text(k);
  const std::int32_t n = Laenge(t);
  auto& baum = *f.Eintrag->Baum;
  auto cp = [&](std::int32_t i) { return U::ZuUnicode(t, i); };
  auto b = [&](bool v) {
    w_.SetzePosition(0);
    w_.UInt32(v ? 1 : 0);
    Gib(a.Ziel, a.Nachricht, "b", w_);
  };
  // Die Einheit um einen UTF-16-Index, Zeilen wenn möglich vom Steuerelement.
  auto einheit = [&](std::int32_t index, std::uint32_t art) -> Spanne {
    if (n > 0 && art == 3) {
      // The control's own lines may differ from those that Einheit finds at line breaks. If it
      // gives none, Einheit takes over.
      const auto [gibt, zeile] = baum.TextZeile(k.Id, std::min(index, n - 1));
      if (gibt) {
        // The control's range is forced into the text, with the end not before the start, because
        // Schnitt requires this. A line break directly behind it is added, so that the range 0 to
        // 2 in "ab\ncd" becomes 0 to 3, just as in Einheit.
        const std::int32_t s = std::clamp(zeile.first, 0, n);
        std::int32_t e = std::clamp(zeile.second, s, n);
        if (e < n && t[static_cast<std::size_t>(e)] == u'\n')
          ++e;
        return {s, e};
      }
    }
    return Einheit(t, index, art);
  };
  // Die Merkmale am Index; ohne Antwort leer und der ganze Text.
  auto lauf = [&](std::int32_t index, std::vector<U::Paar>& paare) -> Spanne {
    // Both are filled in by TextAttribute and then limited to the length of t.
    std::int32_t s = 0, e = 0;
    const auto [gibt, satz] = baum.TextAttribute(k.Id, index, s, e);
    if (!gibt)
      return {0, n};
    paare = U::Textattribute(satz);
    s = std::clamp(s, 0, n);
    e = std::clamp(e, 0, n);
    return {s, e};
  };

  if (a.Schnittstelle == kEditableText) {
    if (!a.Ist("SetTextContents"))
      return Unbekannt(a, a.Mitglied);
    const auto text = a.Leser.String();
    return b(Fuehre(f, k.Id, BarriereAktion::WertSetzen, std::string_view(text)));
  }
  if (a.Ist("GetText")) {
    const auto start = a.I(), ende = a.I();
    // A negative end means the end of the text, so 0 and -1 return all of it.
    const std::int32_t e = ende < 0 ? n : U::ZuUtf16(t, ende);
    const std::int32_t s = U::ZuUtf16(t, std::max(start, 0));
    // A start behind the end is pulled back to the end and gives an empty text.
    w_.String(Schnitt(t, std::min(s, e), e));
    return Gib(a.Ziel, a.Nachricht, "s", w_);
  }
  if (a.Ist("GetTextAtOffset") || a.Ist("GetTextBeforeOffset") || a.Ist("GetTextAfterOffset") ||
      a.Ist("GetStringAtOffset")) {
    const auto offset = a.I();
    const auto typ = a.U32();
    const std::int32_t index = U::ZuUtf16(t, std::max(offset, 0));
    // GetStringAtOffset already passes the kind that Einheit expects. The three older methods use
    // other numbers and have to be translated first.
    const std::uint32_t art = a.Ist("GetStringAtOffset") ? typ : AlteGrenze(typ);
    Spanne sp = einheit(index, art);
    // Davor: die Einheit, die endet, wo die am Versatz beginnt; danach: die, die an ihrem Ende beginnt.
    if (a.Ist("GetTextBeforeOffset")) {
      // Nothing comes before the first unit, so the answer is an empty range at the start.
      if (sp.Anfang == 0) {
        sp = {0, 0};
      } else if (art == 1) {
        // Das Wort davor mit seinem ganzen Leerraum, wie das Vorwärtsgehen es liefert.
        std::int32_t j = sp.Anfang;
        // In "ab  cd" at offset 4 this goes back over the spaces to 2 and over the word to 0,
        // giving 0 to 4. Asking for the unit at index 3 would return the last space alone.
        while (j > 0 && Weiss(t[static_cast<std::size_t>(j) - 1]))
          --j;
        while (j > 0 && !Weiss(t[static_cast<std::size_t>(j) - 1]))
          --j;
        sp = {j, sp.Anfang};
      } else {
        // The last unit before the start lies in the preceding line or character, so asking for
        // the range around it is enough.
        sp = einheit(sp.Anfang - 1, art);
      }
    } else if (a.Ist("GetTextAfterOffset"))
      sp = sp.Ende >= n ? Spanne{n, n} : einheit(sp.Ende, art);
    w_.String(Schnitt(t, sp.Anfang, sp.Ende));
    w_.UInt32(static_cast<std::uint32_t>(cp(sp.Anfang)));
    w_.UInt32(static_cast<std::uint32_t>(cp(sp.Ende)));
    return Gib(a.Ziel, a.Nachricht, "sii", w_);
  }
  if (a.Ist("GetCharacterAtOffset") || a.Ist("GetCharacterExtents")) {
    const auto offset = a.I();
    // A negative offset is placed behind the text instead of at 0, so it yields no character and
    // not the first one.
    const std::int32_t i = offset < 0 ? n : U::ZuUtf16(t, offset);
    const bool drin = i >= 0 && i < n;
    if (a.Ist("GetCharacterAtOffset")) {
      std::uint32_t z = 0;
      if (drin) {
        const auto c = t[static_cast<std::size_t>(i)];
        // Joins the two halves into one code point: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // 0x1F600. Outside the text the answer is 0.
        if (U::Schritt(t, i) == 2)
          z = 0x10000 + ((static_cast<std::uint32_t>(c) - 0xD800) << 10) +
              (static_cast<std::uint32_t>(t[static_cast<std::size_t>(i) + 1]) - 0xDC00);
        else
          z = c;
      }
      w_.UInt32(z);
      return Gib(a.Ziel, a.Nachricht, "i", w_);
    }
    const auto art = a.U32();
    // Stays at its default value if the offset lies outside the text or the node lacks the text
    // pattern; the control is not asked then.
    graphics::Rect r;
    if (drin && Hat(k.Muster, BarriereMuster::Text))
      r = baum.ZeichenRechteck(k.Id, i);
    const auto e = Ausdehnung(f, r, art);
    w_.SetzePosition(0);
    for (auto v : {e.X, e.Y, e.Breite, e.Hoehe})
      w_.UInt32(static_cast<std::uint32_t>(v));
    return Gib(a.Ziel, a.Nachricht, "iiii", w_);
  }
  if (a.Ist("GetAttributeRun") || a.Ist("GetAttributes") || a.Ist("GetAttributeValue")) {
    const auto offset = a.I();
    std::string name;
    if (a.Ist("GetAttributeValue"))
      name = a.Leser.String();
    std::vector<U::Paar> paare;
    // The name has been read before this point, since the control is asked here and the writer is
    // set back afterwards.
    const auto sp = lauf(U::ZuUtf16(t, std::max(offset, 0)), paare);
    w_.SetzePosition(0);
    if (a.Ist("GetAttributeValue")) {
      std::string_view wert;
      // Runs to the end without stopping, so the last of several equal names counts. A missing
      // name gives an empty value.
      for (const auto& [schluessel, v] : paare)
        if (schluessel == name)
          wert = v;
      w_.String(wert);
      return Gib(a.Ziel, a.Nachricht, "s", w_);
    }
    // GetAttributeRun and GetAttributes share this answer; the truth value that GetAttributeRun
    // carries as well is not evaluated.
    Woerter(paare);
    w_.UInt32(static_cast<std::uint32_t>(cp(sp.Anfang)));
    w_.UInt32(static_cast<std::uint32_t>(cp(sp.Ende)));
    return Gib(a.Ziel, a.Nachricht, "a{ss}ii", w_);
  }
  if (a.Ist("GetDefaultAttributes") || a.Ist("GetDefaultAttributeSet")) {
    std::vector<U::Paar> paare;
    // The attributes at the start of the text stand in for the default ones. The range is not
    // needed here.
    lauf(0, paare);
    w_.SetzePosition(0);
    if (a.Ist("GetDefaultAttributes")) {
      Woerter(paare);
      return Gib(a.Ziel, a.Nachricht, "a{ss}", w_);
    }
    const auto marke = w_.BeginneFeld(4);
    for (const auto& [schluessel, v] : paare)
      w_.String(schluessel + ":" + v);
    w_.BeendeFeld(marke);
    return Gib(a.Ziel, a.Nachricht, "as", w_);
  }
  // The stored selection may not fit the current text, so the start is limited to it and a
  // negative length counts as none. There is at most one selection.
  const std::int32_t anfang = std::clamp(k.Text.AuswahlAnfang, 0, n);
  const std::int32_t laenge = std::max(k.Text.AuswahlLaenge, 0);
  if (a.Ist("GetNSelections")) {
    w_.UInt32(laenge > 0 ? 1 : 0);
    return Gib(a.Ziel, a.Nachricht, "i", w_);
  }
  if (a.Ist("GetSelection")) {
    (void)a.I();
    w_.UInt32(static_cast<std::uint32_t>(cp(anfang)));
    // Added in 64 bits and capped before the conversion, because start plus length could exceed 32
    // bits.
    w_.UInt32(static_cast<std::uint32_t>(
        cp(static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{anfang} + laenge, kMaxInt)))));
    return Gib(a.Ziel, a.Nachricht, "ii", w_);
  }
  // Accepts the ends in either order, since the action expects a start and a length: 5 and 2
  // become start 2 and length 3 in text without surrogate pairs. Negative offsets count as 0.
  auto waehle = [&](std::int32_t start, std::int32_t ende) {
    const std::int32_t u = U::ZuUtf16(t, std::max(start, 0));
    const std::int32_t v = U::ZuUtf16(t, std::max(ende, 0));
    return b(Fuehre(f, k.Id, BarriereAktion::TextWaehlen, std::nullopt, std::min(u, v), std::abs(v - u)));
  };
  if (a.Ist("SetSelection")) {
    (void)a.I();
    // The number of the selection was read before only to move the reader on; with a single
    // selection it makes no difference.
    const auto s = a.I(), e = a.I();
    return waehle(s, e);
  }
  if (a.Ist("AddSelection")) {
    // Ends in the same action as SetSelection, as there is no second selection that could be
    // added.
    const auto s = a.I(), e = a.I();
    return waehle(s, e);
  }
  if (a.Ist("SetCaretOffset")) {
    const auto o = a.I();
    // Setting the caret means choosing an empty range at that place.
    return b(Fuehre(f, k.Id, BarriereAktion::TextWaehlen, std::nullopt, U::ZuUtf16(t, std::max(o, 0)), 0));
  }
  if (a.Ist("RemoveSelection")) {
    (void)a.I();
    // Collapses the selection to the caret. The caret comes from the node and is already a UTF-16
    // index, so it is not converted.
    return b(Fuehre(f, k.Id, BarriereAktion::TextWaehlen, std::nullopt, k.Text.Caret, 0));
  }
  return Unbekannt(a, a.Mitglied);
}

}  // namespace velmor::ui
