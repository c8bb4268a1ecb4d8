// Die AT-SPI-Brücke mit Eingaben vom Bus: ein Aufruf mit beliebiger Schnittstelle, beliebigem
// Mitglied, beliebiger Signatur und beliebigem Körper an einen festen Stand, ein Objektpfad und der
// Körper eines Statussignals. Nichts darf abstürzen oder hängen; jede Antwort ist eine Antwort oder
// ein D-Bus-Fehler.
//
// Aufbau: Byte 0 wählt das Ziel (0 Aufruf, 1 Pfad, 2 Status). Beim Aufruf wählt Byte 1 das Paar aus
// Schnittstelle und Mitglied, Byte 2 den Knoten, Byte 3 (Bit 0), ob die erwartete Signatur gilt;
// sonst folgen eine Länge und die Signatur; der Rest ist der Körper.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/Pruefe.h"
#include "ui/accessibility/atspi/AtspiDienst.h"
#include "ui/accessibility/atspi/AtspiObjekte.h"
#include "ui/accessibility/atspi/tests/Atspitest.h"

using namespace velmor::ui;
using namespace velmor::ui::dbus;

namespace {

// Takes whatever Beantworte sends back and drops it. The harness never looks at an answer's
// content; a call counts as passed when it returns or throws DBusFormatException.
struct Still final : IAtspiAntwort {
  void Antworte(const DBusNachricht&, std::string_view, const DBusSchreiber&) override {}
  void Fehler(const DBusNachricht&, std::string_view, std::string_view) override {}
};

// The index comes from an input byte modulo the table size, so adding, removing or reordering
// entries changes which interface a stored input selects, and through the division below also
// which member.
constexpr std::string_view kSchnittstellen[] = {
    "org.a11y.atspi.Accessible",  "org.a11y.atspi.Component",
    "org.a11y.atspi.Action",      "org.a11y.atspi.Selection",
    "org.a11y.atspi.Table",       "org.a11y.atspi.TableCell",
    "org.a11y.atspi.Text",        "org.a11y.atspi.EditableText",
    "org.a11y.atspi.Value",       "org.freedesktop.DBus.Properties",
    "org.a11y.atspi.Application", ""};

// One list shared by all interfaces. Pairs are formed without regard to whether the member belongs
// to the interface, so mismatched pairs reach the dispatch as well. Here too the position is part
// of the input format.
constexpr std::string_view kMitglieder[] = {"GetChildAtIndex",
                                            "GetRole",
                                            "GetState",
                                            "GetRoleName",
                                            "GetChildren",
                                            "GetInterfaces",
                                            "GetAttributes",
                                            "GetRelationSet",
                                            "GetApplication",
                                            "GetIndexInParent",
                                            "ScrollTo",
                                            "GetExtents",
                                            "GetPosition",
                                            "Contains",
                                            "GetAccessibleAtPoint",
                                            "GetSize",
                                            "GetAlpha",
                                            "GetLayer",
                                            "GrabFocus",
                                            "GetMDIZOrder",
                                            "GetName",
                                            "DoAction",
                                            "GetKeyBinding",
                                            "GetDescription",
                                            "GetActions",
                                            "GetNActions",
                                            "SelectChild",
                                            "DeselectChild",
                                            "IsChildSelected",
                                            "GetSelectedChild",
                                            "DeselectSelectedChild",
                                            "SelectAll",
                                            "ClearSelection",
                                            "IsSelected",
                                            "GetIndexAt",
                                            "GetRowExtentAt",
                                            "GetAccessibleAt",
                                            "GetRowHeader",
                                            "IsRowSelected",
                                            "GetRowAtIndex",
                                            "GetColumnHeader",
                                            "AddRowSelection",
                                            "GetColumnAtIndex",
                                            "GetColumnDescription",
                                            "GetRowColumnExtentsAtIndex",
                                            "GetSelectedRows",
                                            "GetRowColumnSpan",
                                            "GetColumnHeaderCells",
                                            "GetText",
                                            "AddSelection",
                                            "GetSelection",
                                            "SetCaretOffset",
                                            "RemoveSelection",
                                            "GetCharacterAtOffset",
                                            "SetSelection",
                                            "GetAttributeRun",
                                            "GetAttributeValue",
                                            "GetTextAtOffset",
                                            "GetTextBeforeOffset",
                                            "GetTextAfterOffset",
                                            "GetStringAtOffset",
                                            "GetCharacterExtents",
                                            "GetNSelections",
                                            "GetDefaultAttributes",
                                            "GetDefaultAttributeSet",
                                            "SetTextContents",
                                            "Get",
                                            "Set",
                                            "GetAll",
                                            "Gibts"};

// The objects that calls are addressed to: a sample window, the registry its tree is entered in,
// and the ids a call may pick. The ids are collected once in the constructor and not refreshed
// later.
struct Bestand {
  velmor::ui::test::Musterfenster fenster;
  AtspiObjekte objekte;
  std::vector<std::int32_t> ids;
  Bestand() {
    // The callbacks return constants, so they add no variation between runs. The braces make 7 a
    // 64-bit value before the shift; a plain int could not be shifted by 32.
    objekte.Fuege(
        fenster.fenster->Baum, [] { return 1.5; }, [] { return std::int64_t{7} << 32 | 3; });
    // An id that is not read from the tree. It also keeps the list from being empty, which the
    // modulo by ids.size() relies on.
    ids.push_back(-1);
    for (const auto& k : fenster.fenster->Stand()->Knoten())
      ids.push_back(k.Id);
  }
};

}  // namespace

// Returns 0 on each path that finishes. A failure shows itself only through an abort in Pruefe, an
// exception that is not caught here, a crash or a hang.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  // Without this, daten[0] would be read out of bounds and groesse - 1 would wrap around to a huge
  // length.
  if (groesse < 1)
    return 0;
  const std::string_view rest(reinterpret_cast<const char*>(daten) + 1, groesse - 1);
  switch (daten[0] % 3) {
    case 0: {
      // Built at the first call that gets here and kept for the whole process, so the window is
      // not set up again for each input. Anything a call changes in it is still there for the next
      // one.
      static Bestand* bestand = new Bestand();
      // The three selector bytes must exist. With exactly three, substr(3) is still valid and
      // gives an empty body.
      if (rest.size() < 3)
        return 0;
      // char may be signed. The cast keeps the value within 0 to 255, so the same input picks the
      // same entry on each platform.
      const auto wahl = static_cast<std::uint8_t>(rest[0]);
      const auto schnittstelle = kSchnittstellen[wahl % std::size(kSchnittstellen)];
      // The quotient left over from the interface choice is added to the next byte. With 12
      // interfaces and 70 members, the bytes 30 and 46 give interface 30 % 12 = 6 (Text) and
      // member 30 / 12 + 46 = 48 (GetText).
      const auto mitglied =
          kMitglieder[(wahl / std::size(kSchnittstellen) + static_cast<std::uint8_t>(rest[1])) %
                      std::size(kMitglieder)];
      const auto id = bestand->ids[static_cast<std::uint8_t>(rest[2]) % bestand->ids.size()];
      std::string_view koerper = rest.substr(3);
      std::string signatur;
      const auto erwartet = AtspiObjekte::Erwartet(schnittstelle, mitglied);
      // The low bit asks for the expected signature, which gets calls past a signature mismatch
      // and on to reading the arguments. If the pair has no expected signature, the bit has no
      // effect and the next branch applies.
      if (!koerper.empty() && (koerper[0] & 1) && erwartet) {
        signatur = std::string(*erwartet);
        koerper.remove_prefix(1);
      } else if (koerper.size() >= 2) {
        // The length is at most 15 and is cut to what remains; the size check above keeps the
        // subtraction from wrapping. A body of 2, 3, 's', 'i' asks for three characters, gets "si"
        // and leaves nothing for the arguments.
        const std::size_t n =
            std::min<std::size_t>(static_cast<std::uint8_t>(koerper[1]) % 16, koerper.size() - 2);
        signatur = std::string(koerper.substr(2, n));
        koerper.remove_prefix(2 + n);
      }
      auto m =
          test::Ruf(AtspiUebersetzung::Pfad(id), std::string(schnittstelle), std::string(mitglied), signatur);
      // The body is raw input and is not encoded to fit the signature, so it can be too short or
      // malformed even when the expected signature was chosen.
      m.SetzeKoerper(Bytefolge(reinterpret_cast<const std::uint8_t*>(koerper.data()), koerper.size()));
      Still still;
      try {
        bestand->objekte.Beantworte(m, still);
      } catch (const DBusFormatException&) {
        // Bleibt dem Verteiler der Verbindung; er antwortet InvalidArgs.
      }
      break;
    }
    case 1: {
      const auto id = AtspiUebersetzung::Kennung(rest);
      // Any id read from a path must survive being written as a path and read again. Ids are
      // compared, not texts, so a differently spelled path for the same id passes. Zero and
      // negative results are left out of the check.
      if (id > 0 && AtspiUebersetzung::Kennung(AtspiUebersetzung::Pfad(id)) != id)
        velmor::fuzzziel::Pruefe(false);
      break;
    }
    default: {
      DBusNachricht m;
      m.Art = DBusArt::Signal;
      // The signature is fixed: a string, a dictionary from strings to variants, and an array of
      // strings. Only the body varies, so the input goes entirely into decoding those three
      // values.
      m.Signatur = "sa{sv}as";
      m.SetzeKoerper(Bytefolge(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size()));
      bool an = false, leser = false;
      try {
        // The two flags are not checked afterwards; what counts is that reading ends normally or
        // with DBusFormatException.
        AtspiDienst::LiesStatus(m, an, leser);
      } catch (const DBusFormatException&) {
      }
      break;
    }
  }
  return 0;
}
