/*
 * Answers a hover with the value of the expression under the pointer while the debugger is halted,
 * and otherwise passes the question to the inner provider. Ausdruck cuts the expression out of a
 * single line by widening from the pointer in both directions, stepping by whole code points.
 * KurzinfoAsync has the session evaluate that text, and falls back to the inner provider when no
 * value comes back.
 */
#include "studio/app/DebugKurzinfo.h"

#include <algorithm>

#include "base/Unicode.h"
#include "base/Utf.h"
#include "studio/core/DebugDienst.h"
#include "studio/core/DebugSitzung.h"
#include "ui/controls/code/CodeDokument.h"

namespace velmor::studio::app {

namespace {

bool IstHoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IstTief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

// Der Codepunkt ab i und seine Länge in Einheiten; ein einzelnes Surrogat bleibt eine Einheit.
std::pair<char32_t, std::size_t> Vorwaerts(std::u16string_view zeile, std::size_t i) noexcept {
  // Example: D835 DC00 gives 0x10000 + (0x35 << 10) + 0 = 0x1D400, length 2.
  const char16_t c = zeile[i];
  if (IstHoch(c) && i + 1 < zeile.size() && IstTief(zeile[i + 1]))
    return {0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(zeile[i + 1]) - 0xDC00), 2};
  return {c, 1};
}

// Der Codepunkt, der bei i endet (vor i), und seine Länge; i > 0.
std::pair<char32_t, std::size_t> Rueckwaerts(std::u16string_view zeile, std::size_t i) noexcept {
  const char16_t c = zeile[i - 1];
  if (IstTief(c) && i >= 2 && IstHoch(zeile[i - 2]))
    return Vorwaerts(zeile, i - 2);
  return {c, 1};
}

}  // namespace

bool Hauptfenster::DebugKurzinfo::IstBezeichnerzeichen(char32_t cp) noexcept {
  return cp == U'$' || cp == U'_' || base::IstBuchstabe(cp) || base::IstZiffer(cp);
}

std::optional<std::string> Hauptfenster::DebugKurzinfo::Ausdruck(const ui::CodeDokument& dokument,
                                                                 std::int32_t stelle) {
  const std::int32_t laenge = dokument.Puffer().Laenge();
  stelle = std::clamp(stelle, 0, laenge);
  const auto [zeilennummer, spalte0] = dokument.Position(stelle);
  const std::u16string_view zeile = dokument.Zeile(zeilennummer);
  std::size_t spalte = std::size_t(std::max(spalte0, 0));
  // Covers empty lines and positions at the line's end, and keeps the index accesses below in
  // range.
  if (spalte >= zeile.size())
    return std::nullopt;
  // Mitten in einem Paar zählt das ganze Zeichen.
  if (IstTief(zeile[spalte]) && spalte > 0 && IstHoch(zeile[spalte - 1]))
    --spalte;
  if (!IstBezeichnerzeichen(Vorwaerts(zeile, spalte).first))
    return std::nullopt;

  // To the right only identifier characters count, to the left dots as well. In "a.bc.d" with the
  // pointer on "c", ende stops at 4 and anfang runs to 0, giving "a.bc" and not the member behind
  // it. In "f().x" the ")" before the dot stops the walk, leaving "x".
  std::size_t ende = spalte;
  while (ende < zeile.size()) {
    const auto [cp, n] = Vorwaerts(zeile, ende);
    if (!IstBezeichnerzeichen(cp))
      break;
    ende += n;
  }
  std::size_t anfang = spalte;
  while (anfang > 0) {
    const auto [cp, n] = Rueckwaerts(zeile, anfang);
    if (IstBezeichnerzeichen(cp)) {
      anfang -= n;
      continue;
    }
    // Ein Punkt gehört dazu, wenn ein Bezeichnerzeichen unmittelbar vor ihm steht.
    if (cp == U'.' && anfang >= 2 && IstBezeichnerzeichen(Rueckwaerts(zeile, anfang - 1).first)) {
      anfang -= 1;
      continue;
    }
    break;
  }
  // Rejects numbers: "1.5" is gathered whole by the loops above, but starts with a digit.
  if (base::IstZiffer(Vorwaerts(zeile, anfang).first))
    return std::nullopt;
  return base::Utf16ZuUtf8(zeile.substr(anfang, ende - anfang));
}

base::Aufgabe<std::optional<std::string>> Hauptfenster::DebugKurzinfo::KurzinfoAsync(
    std::shared_ptr<const ui::CodeDokument> dokument, std::int32_t stelle, std::stop_token abbruch) {
  std::shared_ptr<core::DebugSitzung> sitzung;
  std::optional<std::int32_t> rahmen;
  std::optional<std::string> ausdruck;
  // The window is locked only for this block, so the evaluation below does not keep it alive; the
  // session is held by its own pointer.
  if (const auto fenster = fenster_.lock(); fenster && fenster->Debugdienst() && dokument) {
    sitzung = fenster->Debugdienst()->Aktive();
    if (sitzung && sitzung->Zustand() == core::SitzungsZustand::Angehalten)
      ausdruck = Ausdruck(*dokument, stelle);
    if (fenster->AktuellerRahmen())
      rahmen = fenster->AktuellerRahmen()->Id;
  }
  // An expression exists only if a halted session was found, so sitzung is not null here.
  if (ausdruck) {
    const std::string kontext = sitzung->Faehigkeiten().Hover ? "hover" : "watch";
    auto auswertung = sitzung->AuswertenAsync(*ausdruck, rahmen, kontext, abbruch);
    const core::DebugAuswertung ergebnis = co_await auswertung;
    if (ergebnis.Wert) {
      std::string text = *ausdruck + " = " + ergebnis.Wert->Wert;
      if (ergebnis.Wert->Typ && !ergebnis.Wert->Typ->empty())
        text += "  (" + *ergebnis.Wert->Typ + ")";
      co_return text;
    }
  }
  if (!innerer_)
    co_return std::nullopt;
  auto innen = innerer_->KurzinfoAsync(std::move(dokument), stelle, abbruch);
  co_return co_await innen;
}

}  // namespace velmor::studio::app
