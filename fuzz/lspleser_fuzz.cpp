// Füttert die Leser der Serverantworten mit beliebigem JSON: den ganzen Wert und jedes Mitglied
// der obersten Ebene, so dass eine Startdatei mehrere Leser zugleich trifft. Kein Leser darf
// werfen, und was er liefert, hält die Grenzen ein, denen der Editor vertraut. Nebenbei gehen die
// Bytes als URI durch Dateiuri und als Text durch LspPositionen.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "protocols/Dateiuri.h"
#include "protocols/LspLeser.h"
#include "protocols/LspPositionen.h"

using velmor::fuzzziel::Pruefe;

using namespace velmor;
using namespace velmor::protocols;

namespace {

// The limit counts UTF-16 units, not bytes: U+1F600 takes four bytes in UTF-8 but counts as two
// here.
void PruefeText(std::string_view text, std::size_t maximum) {
  Pruefe(base::Utf16Laenge(text) <= maximum);
}

void PruefeUri(std::string_view uri) {
  PruefeText(uri, LspLeser::kUriMax);
}

// Every reader gets the same value, whatever shape it has, so a reader also meets JSON meant for
// another one. Nothing here catches, so an exception from a reader ends the run.
void Lies(const base::JsonWert* w) {
  const auto v = LspLeser::Vorschlaege(w, 100);
  Pruefe(v.Elemente.size() <= 100 && v.Verworfen >= 0);

  const auto orte = LspLeser::Orte(w);
  Pruefe(orte.size() <= LspLeser::kOrteMax);
  for (const auto& o : orte)
    PruefeUri(o.Uri);

  if (const auto hover = LspLeser::HoverText(w)) {
    // A missing hover is an empty optional, so a text that is present must have content.
    Pruefe(!hover->empty());
    PruefeText(*hover, LspLeser::kHoverTextMax);
  }

  const auto d = LspLeser::Diagnosen(w, 100);
  Pruefe(d.Diagnostics.size() <= 100 && d.Verworfen >= 0);
  PruefeUri(d.Uri);
  for (const auto& e : d.Diagnostics) {
    Pruefe(e.Severity >= kSchwereFehler && e.Severity <= kSchwereHinweis);
    PruefeText(e.Code, LspLeser::kDiagnoseCodeMax);
    PruefeText(e.Source, LspLeser::kDiagnoseQuelleMax);
    PruefeText(e.Message, LspLeser::kDiagnoseMeldungMax);
  }
  // The URI comes from the caller and not from the JSON, so it must come back unchanged and
  // without a version.
  if (const auto abruf = LspLeser::DiagnosenAbruf(w, "file:///a", 100))
    Pruefe(abruf->Uri == "file:///a" && !abruf->Version);

  if (const auto s = LspLeser::Signaturen(w)) {
    Pruefe(!s->Signaturen.empty() && s->Signaturen.size() <= LspLeser::kSignaturenMax);
    // Aktiv is used as an index into Signaturen, which is why the list must not be empty. The sign
    // is tested before the cast, since a negative value would turn into a huge one.
    Pruefe(s->Aktiv >= 0 && static_cast<std::size_t>(s->Aktiv) < s->Signaturen.size());
    for (const auto& sig : s->Signaturen) {
      Pruefe(sig.Parameter.size() <= LspLeser::kSignaturParameterMax);
      Pruefe(!sig.Beschreibung || !sig.Beschreibung->empty());
    }
  }

  const auto b = LspLeser::Bearbeitung(w);
  // An edit with an error carries no changes at all, so a caller cannot apply half of it.
  Pruefe(!b.Fehler || b.Aenderungen.empty());
  Pruefe(b.Aenderungen.size() <= LspLeser::kBearbeitungDokumenteMax);
  // This limit holds for the edits of all documents together, hence the sum across the list.
  std::size_t gesamt = 0;
  for (const auto& a : b.Aenderungen) {
    PruefeUri(a.Uri);
    gesamt += a.Edits.size();
  }
  Pruefe(gesamt <= LspLeser::kBearbeitungAenderungenMax);

  Pruefe(LspLeser::TextEdits(w).size() <= LspLeser::kTextEditsMax);

  const auto farben = LspLeser::Farben(w, 1000);
  // The list is flat with five numbers per colour, so the limit of 1000 colours allows 5000
  // entries.
  Pruefe(farben.size() % 5 == 0 && farben.size() <= 5000);
  for (const auto zahl : farben)
    Pruefe(zahl >= 0);
}

// Turns offsets into positions and back, in UTF-8 and in UTF-16, and requires both forms to agree.
void Positionen(std::string_view text) {
  const std::size_t laenge = base::Utf16Laenge(text);
  const std::u16string text16 = base::Utf8ZuUtf16(text);
  Pruefe(text16.size() == laenge);
  // For a length of 4 the offsets are -1, 0, 2, 4 and 7, which geklemmt below turns into 0, 0, 2,
  // 4 and 4.
  for (const std::int64_t stelle :
       {std::int64_t{-1}, std::int64_t{0}, static_cast<std::int64_t>(laenge / 2),
        static_cast<std::int64_t>(laenge), static_cast<std::int64_t>(laenge + 3)}) {
    const Position p = LspPositionen::Position(text, stelle);
    const std::size_t zurueck = LspPositionen::Index(text, p);
    // Ungültige Folgen werden in beiden Formen zu je einem Ersatzzeichen: beide zählen gleich.
    Pruefe(p == LspPositionen::Position(text16, stelle) && zurueck == LspPositionen::Index(text16, p));
    Pruefe(zurueck <= laenge);
    const std::size_t geklemmt =
        stelle < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(stelle), laenge);
    // In "a\r\nb" the middle offset 2 lies between CR and LF: coming back as 1 is accepted, 3 is
    // not.
    Pruefe(zurueck <= geklemmt && geklemmt - zurueck <= 1);  // 1 nur zwischen CR und LF
    Pruefe(LspPositionen::ZeilenEnde(text, geklemmt) >= geklemmt || geklemmt == laenge);
    // The two forms may differ only when the offset splits a surrogate pair, a place that has no
    // character boundary in UTF-8. For U+1F600 alone that is offset 1, after the high surrogate
    // 0xD83D.
    Pruefe(LspPositionen::ZeilenEnde(text16, geklemmt) == LspPositionen::ZeilenEnde(text, geklemmt) ||
           (geklemmt > 0 && geklemmt < laenge && text16[geklemmt - 1] >= 0xD800 &&
            text16[geklemmt - 1] <= 0xDBFF));
  }
}

}  // namespace

// The raw bytes go through Dateiuri and Positionen before parsing, so input that is not JSON still
// exercises both. Only the parser's FormatFehler is caught; the reader calls stay outside the try
// block so that their exceptions surface.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  const std::string_view eingabe(reinterpret_cast<const char*>(daten), groesse);
  if (const auto pfad = Dateiuri::Pfad(eingabe))
    Pruefe(!pfad->empty() && pfad->find('\0') == std::string::npos);
  Positionen(eingabe);

  base::JsonWert wert;
  try {
    base::JsonLeseOptionen optionen;
    optionen.maxTiefe = 64;
    wert = base::JsonLeser(optionen).Lies(eingabe);
  } catch (const base::FormatFehler&) {
    return 0;
  }
  Lies(&wert);
  if (wert.IstObjekt())
    for (const auto& m : wert.Mitglieder())
      Lies(&m.wert);
  return 0;
}
