/*
 * Implements the value types that travel through the desktop services: cleaning dialog options,
 * checking paths, comparing and printing records, and computing page sizes. Both Geprueft methods
 * return a cleaned copy and leave the original alone, sharing the title and start path rules.
 * Pfaddatei uses the same path normalisation but throws where the options merely drop the path.
 * Page sizes start in millimetres, become units of 1/96 inch and from there points.
 */
#include "ui/hosts/Dienste.h"

#include <filesystem>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/core/Wertart.h"

namespace velmor::ui {

namespace {

std::string Wahr(bool w) {
  return w ? "True" : "False";
}

// The separator precedes each entry but the first: a and b give "[a, b]", an empty list "[]".
std::string Liste(const std::vector<std::string>& teile) {
  std::string text = "[";
  for (std::size_t i = 0; i < teile.size(); ++i)
    text += (i ? ", " : "") + teile[i];
  return text + "]";
}

std::string Wahlpfad(const std::optional<std::string>& pfad) {
  return pfad ? *pfad : "";
}

// Tests whole code points, not bytes, so whitespace outside ASCII counts too. Empty text is blank.
bool Blank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      return false;
  return true;
}

// Ein voller Pfad beginnt unter Linux an der Wurzel.
bool IstVoll(std::string_view pfad) {
  return !pfad.empty() && pfad.front() == '/';
}

// Der normalisierte volle Pfad: „.“ und „..“ aufgelöst, doppelte Trenner zusammengefasst. Ein
// Nullbyte lässt sich keinem Dateisystem übergeben.
std::optional<std::string> Normalisiert(std::string_view pfad) {
  // Relative paths are refused rather than completed, so the result never depends on the working
  // directory.
  if (!IstVoll(pfad) || pfad.find('\0') != std::string_view::npos)
    return std::nullopt;
  // Works on the text alone: the path need not exist and symbolic links are not followed.
  // "/a/./b//../c" becomes "/a/c".
  return std::filesystem::path(std::string(pfad)).lexically_normal().string();
}

std::string Gekuerzt(std::string_view titel) {
  // The limit counts UTF-16 units, not bytes; folder dialogs share it.
  return std::string(base::SchneideUtf16(titel, DateiOeffnenOptionen::kMaxTitel));
}

}  // namespace

std::string Dateityp::ToString() const {
  return "Dateityp { Name = " + Name + ", Muster = " + Liste(Muster) + ", MimeTypen = " + Liste(MimeTypen) +
         " }";
}

// ---- Optionen -----------------------------------------------------------------------------------

std::vector<std::shared_ptr<const Dateityp>> Dateiauswahlhilfe::Typen(
    const std::vector<std::shared_ptr<const Dateityp>>* typen, std::size_t hoechstens) {
  std::vector<std::shared_ptr<const Dateityp>> ergebnis;
  // A null list is allowed and means no filters.
  if (!typen)
    return ergebnis;
  for (const auto& t : *typen) {
    // Only entries taken over count towards the limit: with a limit of 2, the list null, A, null,
    // B, C yields A and B.
    if (ergebnis.size() >= hoechstens)
      break;
    if (t)
      ergebnis.push_back(t);
  }
  return ergebnis;
}

std::optional<std::string> Dateiauswahlhilfe::Startpfad(const std::optional<std::string>& pfad) {
  // The length is measured in UTF-16 units on the path as given, before normalising could shorten
  // it.
  if (!pfad || pfad->empty() || Blank(*pfad) || base::Utf16Laenge(*pfad) > kMaxStartpfad)
    return std::nullopt;
  return Normalisiert(*pfad);
}

DateiOeffnenOptionen DateiOeffnenOptionen::Geprueft() const {
  DateiOeffnenOptionen o;
  o.Titel = Gekuerzt(Titel);
  o.Mehrfach = Mehrfach;
  o.Dateitypen = Dateiauswahlhilfe::Typen(&Dateitypen, kMaxTypen);
  o.Startpfad = Dateiauswahlhilfe::Startpfad(Startpfad);
  return o;
}

std::string DateiOeffnenOptionen::ToString() const {
  std::vector<std::string> typen;
  // A null entry prints as empty text, so the printed list keeps one place per entry.
  for (const auto& t : Dateitypen)
    typen.push_back(t ? t->ToString() : "");
  return "DateiOeffnenOptionen { Titel = " + Titel + ", Mehrfach = " + Wahr(Mehrfach) +
         ", Dateitypen = " + Liste(typen) + ", Startpfad = " + Wahlpfad(Startpfad) + " }";
}

bool operator==(const DateiOeffnenOptionen& a, const DateiOeffnenOptionen& b) {
  if (a.Titel != b.Titel || a.Mehrfach != b.Mehrfach || a.Startpfad != b.Startpfad ||
      a.Dateitypen.size() != b.Dateitypen.size())
    return false;
  for (std::size_t i = 0; i < a.Dateitypen.size(); ++i) {
    const auto& x = a.Dateitypen[i];
    const auto& y = b.Dateitypen[i];
    // Compares contents behind the pointers, which a defaulted comparison would not do. The same
    // pointer is equal at once, and null equals only null.
    if (x != y && (!x || !y || !(*x == *y)))
      return false;
  }
  return true;
}

OrdnerOptionen OrdnerOptionen::Geprueft() const {
  return OrdnerOptionen{Gekuerzt(Titel), Mehrfach, Dateiauswahlhilfe::Startpfad(Startpfad)};
}

std::string OrdnerOptionen::ToString() const {
  return "OrdnerOptionen { Titel = " + Titel + ", Mehrfach = " + Wahr(Mehrfach) +
         ", Startpfad = " + Wahlpfad(Startpfad) + " }";
}

// ---- Dateien ------------------------------------------------------------------------------------

Pfaddatei::Pfaddatei(std::string_view pfad) {
  std::optional<std::string> voll;
  // After construction pfad_ is normalised and starts with '/'; no other method changes it.
  if (!pfad.empty() && !Blank(pfad))
    voll = Normalisiert(pfad);
  if (!voll)
    throw base::ArgumentFehler("Eine Pfaddatei braucht einen vollen Pfad.", "pfad");
  pfad_ = std::move(*voll);
}

std::string Pfaddatei::Name() const {
  // "/a/b.txt" gives "b.txt".
  const auto schnitt = pfad_.find_last_of('/');
  return schnitt == std::string::npos ? pfad_ : pfad_.substr(schnitt + 1);
}

// ---- Seitenformate ------------------------------------------------------------------------------

const Seitenformat& Seitenformat::A3() {
  // Width and height are in millimetres, portrait; landscape is applied only in
  // Druckauftrag::Seitengroesse.
  static const Seitenformat f{"A3", 297, 420};
  return f;
}
const Seitenformat& Seitenformat::A4() {
  static const Seitenformat f{"A4", 210, 297};
  return f;
}
const Seitenformat& Seitenformat::A5() {
  static const Seitenformat f{"A5", 148, 210};
  return f;
}
const Seitenformat& Seitenformat::Letter() {
  static const Seitenformat f{"Letter", 215.9, 279.4};
  return f;
}
const Seitenformat& Seitenformat::Legal() {
  static const Seitenformat f{"Legal", 215.9, 355.6};
  return f;
}
const std::vector<Seitenformat>& Seitenformat::Alle() {
  // Copies the formats through their accessors, so each exists before it is copied, whichever
  // function is called first.
  static const std::vector<Seitenformat> alle{A4(), A5(), A3(), Letter(), Legal()};
  return alle;
}

graphics::Size Druckauftrag::Seitengroesse() const {
  // Read once, so that format and orientation come from the same state of the job.
  const Seiteneinrichtung e = Einrichtung();
  // One inch is 25.4 mm or 96 units: A4 becomes about 793.70 by 1122.52, and landscape swaps the
  // two.
  constexpr double kEinheitenJeMillimeter = 96.0 / 25.4;
  const double breite = e.Format.Breite * kEinheitenJeMillimeter,
               hoehe = e.Format.Hoehe * kEinheitenJeMillimeter;
  return e.Quer ? graphics::Size{hoehe, breite} : graphics::Size{breite, hoehe};
}

graphics::Size Druckauftrag::SeitengroesseInPunkten() const {
  // Building on Seitengroesse keeps the landscape swap in one place; A4 portrait gives about
  // 595.28 by 841.89 points.
  const graphics::Size g = Seitengroesse();
  return {g.Width * kPunkteJeEinheit, g.Height * kPunkteJeEinheit};
}

bool operator==(const Seitenformat& a, const Seitenformat& b) noexcept {
  // The name counts as well: equal measurements under different names are different formats.
  return a.Name == b.Name && Wertart<double>::Gleich(a.Breite, b.Breite) &&
         Wertart<double>::Gleich(a.Hoehe, b.Hoehe);
}

}  // namespace velmor::ui
