/*
 * Writes a PDF from front to back without ever moving back in the output: Neu hands out object
 * numbers, Beginne notes where each object starts, and Schliesse turns these offsets into the
 * cross-reference table. Page and group contents are held back, because they contain placeholders
 * for glyphs whose final codes exist only once the fonts are embedded. Schliesse therefore embeds
 * the fonts, fills in and packs the held contents, writes the shared resources and then the page
 * tree, catalog and trailer. Pages have to be added before that call.
 */
#include "documents/PdfSchreiber.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/FlateEncoder.h"
#include "documents/FontEmbedder.h"
#include "documents/PdfObjekte.h"
#include "documents/PdfVektor.h"
#include "documents/PdfZahl.h"

namespace velmor::documents {

namespace {

constexpr std::size_t kPufferGrenze = 1 << 16;

void HaengeZahlAn(std::string& ziel, std::int64_t wert) {
  char puffer[24];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
  ziel.append(puffer, static_cast<std::size_t>(ende - puffer));
}

// Mindestens vier Grossbuchstaben-Hexziffern, wie der Glyphencode im Inhalt sie zeigt.
void HaengeHexAn(std::string& ziel, std::uint32_t wert) {
  // Digits are collected from the lowest up and then appended in reverse: 0x2A gives A, 2, 0, 0
  // and thus 002A. Eight places hold any 32-bit value.
  constexpr char kZiffern[] = "0123456789ABCDEF";
  char puffer[8];
  int n = 0;
  do {
    puffer[n++] = kZiffern[wert & 0xF];
    wert >>= 4;
  } while (wert != 0 || n < 4);
  while (n > 0)
    ziel += puffer[--n];
}

// Recognises an embedded font program by its /Subtype; Schliesse then has to declare a newer PDF
// version. Objects other than streams and streams without this entry give false.
bool IstOpenTypeProgramm(const PdfObject* objekt) {
  const auto* strom = dynamic_cast<const PdfStream*>(objekt);
  if (strom == nullptr || strom->Dictionary == nullptr)
    return false;
  const auto* art = dynamic_cast<const PdfName*>(strom->Dictionary->Get("Subtype").get());
  return art != nullptr && art->Value() == "OpenType";
}

}  // namespace

PdfSchreiber::PdfSchreiber(std::ostream* ziel, std::string_view titel) : ziel_(ziel), titel_(titel) {
  if (ziel == nullptr)
    throw base::ArgumentNullFehler("ziel");
  // The comment line with bytes above 127 tells transfer programs that the file is binary.
  Schreibe("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
}

// Reserves a number without writing anything. Numbers start at 1, so object n has its offset at
// index n - 1, and the slot holds 0 until Beginne fills it.
std::int32_t PdfSchreiber::Neu() {
  offsets_.push_back(0);
  return static_cast<std::int32_t>(offsets_.size());
}

void PdfSchreiber::Leere() {
  if (puffer_.empty())
    return;
  ziel_->write(puffer_.data(), static_cast<std::streamsize>(puffer_.size()));
  puffer_.clear();
  if (!*ziel_)
    throw base::EaFehler("Die PDF liess sich nicht schreiben.");
}

// geschrieben_ also counts what is still in the buffer. It is therefore the true file position at
// any moment, measured from the first byte of this writer.
void PdfSchreiber::Schreibe(std::string_view text) {
  puffer_ += text;
  geschrieben_ += static_cast<std::int64_t>(text.size());
  if (puffer_.size() >= kPufferGrenze)
    Leere();
}

void PdfSchreiber::Schreibe(std::span<const std::uint8_t> bytes) {
  if (bytes.size() >= kPufferGrenze) {
    // The buffer must go out first, or the large block, which bypasses it, would overtake earlier
    // text.
    Leere();
    ziel_->write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!*ziel_)
      throw base::EaFehler("Die PDF liess sich nicht schreiben.");
    geschrieben_ += static_cast<std::int64_t>(bytes.size());
    return;
  }
  Schreibe(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

void PdfSchreiber::Beginne(std::int32_t n) {
  // The offset has to be taken before the object header is written, since the cross-reference
  // table points at that header. A number never handed out by Neu fails in at().
  offsets_.at(static_cast<std::size_t>(n) - 1) = geschrieben_;
  std::string kopf;
  HaengeZahlAn(kopf, n);
  kopf += " 0 obj\n";
  Schreibe(kopf);
}

void PdfSchreiber::Objekt(std::int32_t n, std::string_view text) {
  Beginne(n);
  Schreibe(text);
  Schreibe("\nendobj\n");
}

// Packs into a member buffer that is reused to save allocations. It is emptied before daten is
// read, so daten must not point into it.
void PdfSchreiber::Strom(std::int32_t n, std::string_view woerterbuch, std::span<const std::uint8_t> daten) {
  gepackt_.clear();
  Zlib::DeflateAn(daten, gepackt_);
  GepackterStrom(n, woerterbuch, gepackt_);
}

// Expects data that is already deflated. /Length counts just these bytes, not the line break
// before endstream.
void PdfSchreiber::GepackterStrom(std::int32_t n, std::string_view woerterbuch,
                                  std::span<const std::uint8_t> gepackt) {
  Beginne(n);
  std::string kopf = "<< ";
  kopf += woerterbuch;
  if (!woerterbuch.empty())
    kopf += ' ';
  kopf += "/Filter /FlateDecode /Length ";
  HaengeZahlAn(kopf, static_cast<std::int64_t>(gepackt.size()));
  kopf += " >>\nstream\n";
  Schreibe(kopf);
  Schreibe(gepackt);
  Schreibe("\nendstream\nendobj\n");
}

// Formats a page side. Zero, negative values, NaN and infinity become 1, and larger values stop at
// 14400.
std::string PdfSchreiber::Zahl(double x) {
  if (!std::isfinite(x) || !(x > 0))
    x = 1;
  if (x > 14400)
    x = 14400;
  std::string text;
  HaengeVierStellenAn(text, RundeVierStellen(x));
  return text;
}

// Plain ASCII becomes a literal string with escaped brackets and backslashes; anything else
// becomes UTF-16 in hex behind the byte order mark FEFF, so "ü" gives <FEFF00FC>. Control
// characters turn into spaces in both forms.
std::string PdfSchreiber::Text(std::string_view s) {
  bool einfach = true;
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 127)
      einfach = false;
  std::string text;
  if (einfach) {
    text += '(';
    for (const char c : s) {
      if (c == '(' || c == ')' || c == '\\')
        text += '\\';
      text += static_cast<unsigned char>(c) < 32 ? ' ' : c;
    }
    text += ')';
    return text;
  }
  text = "<FEFF";
  for (const char16_t einheit : base::Utf8ZuUtf16(s)) {
    char puffer[8];
    std::snprintf(puffer, sizeof puffer, "%04X", einheit < 32 ? 0x20u : static_cast<unsigned>(einheit));
    text += puffer;
  }
  text += '>';
  return text;
}

// An empty list writes nothing, so the resource dictionary has no empty categories.
void PdfSchreiber::Liste(std::string& ziel, std::string_view schluessel, const Namensliste& eintraege) {
  if (eintraege.empty())
    return;
  ziel += ' ';
  ziel += schluessel;
  ziel += " <<";
  for (const auto& [name, nummer] : eintraege) {
    ziel += " /";
    ziel += name;
    ziel += ' ';
    HaengeZahlAn(ziel, nummer);
    ziel += " 0 R";
  }
  ziel += " >>";
}

bool PdfSchreiber::Enthaelt(const Namensliste& liste, std::string_view name) {
  for (const auto& eintrag : liste)
    if (eintrag.first == name)
      return true;
  return false;
}

// The methods that create resources call this before taking a number, so a refusal leaves no
// reserved but unwritten object behind. Exactly kMaxObjekte entries still pass.
void PdfSchreiber::PruefeMittel() const {
  if (static_cast<std::int64_t>(offsets_.size()) > kMaxObjekte)
    throw base::UngueltigeOperationFehler("Die PDF hätte mehr als " + std::to_string(kMaxObjekte) +
                                          " Objekte.");
}

// Draws the page at once, which collects its fonts, glyphs and resources, but holds back the
// resulting content. The page number is fixed now, so the order of the calls is the order of the
// pages.
void PdfSchreiber::FuegeVektorSeiteHinzu(const graphics::DrawingList* liste, double breite, double hoehe) {
  if (liste == nullptr)
    throw base::ArgumentNullFehler("liste");
  if (geschlossen_)
    throw base::UngueltigeOperationFehler("Die PDF ist schon geschlossen.");
  if (ressourcen_ == 0)
    ressourcen_ = Neu();
  const std::int32_t seite = Neu();
  seiten_.push_back(seite);
  std::string inhalt = PdfVektor::Seite(*liste, *this, hoehe);
  aufgeschoben_.push_back(Aufgeschoben{std::move(inhalt), breite, hoehe, seite, false});
}

// Finds a font first by its address, then by its content, so that two objects loaded from the same
// font share one embedded subset. The index also forms the name under /Font and the first number
// of each placeholder.
std::int32_t PdfSchreiber::SchriftIndex(const std::shared_ptr<const fonts::TrueTypeFont>& schrift) {
  if (const auto it = schriftIndex_.find(schrift.get()); it != schriftIndex_.end())
    return it->second;
  const auto bytes = schrift->Bytes();
  std::int32_t index = -1;
  for (std::size_t i = 0; i < schriften_.size(); ++i) {
    const auto& andere = *schriften_[i].Font;
    const auto ihre = andere.Bytes();
    // Schriften einer Sammlung teilen die Bytes der ganzen Sammlung: erst ihr Tabellenverzeichnis
    // unterscheidet sie.
    if (ihre.size() == bytes.size() && andere.Tables() == schrift->Tables() &&
        (ihre.data() == bytes.data() || std::equal(ihre.begin(), ihre.end(), bytes.begin()))) {
      index = static_cast<std::int32_t>(i);
      break;
    }
  }
  if (index < 0) {
    index = static_cast<std::int32_t>(schriften_.size());
    // Glyph 0 is in every subset from the start, because unknown glyphs fall back to it.
    schriften_.push_back(Schriftsatz{schrift, {0}, {}});
  }
  schriftIndex_.emplace(schrift.get(), index);
  return index;
}

std::string PdfSchreiber::Schrift(const std::shared_ptr<const fonts::TrueTypeFont>& schrift) {
  if (schrift == nullptr)
    throw base::ArgumentNullFehler("schrift");
  return "F" + std::to_string(SchriftIndex(schrift));
}

// Glyph 36 of font 0 becomes 0:36 between the bytes 1 and 2. ErsetzePlatzhalter reads exactly this
// form, so both have to change together.
std::string PdfSchreiber::Platzhalter(std::int32_t schrift, std::uint32_t glyphe) {
  std::string text = "\x01";
  HaengeZahlAn(text, schrift);
  text += ':';
  HaengeZahlAn(text, glyphe);
  text += '\x02';
  return text;
}

// Marks a glyph as used and returns its placeholder. A glyph keeps the first text it was used for:
// if glyph 40 came with "A" and now comes with "B", passt turns false and tells the caller that
// the stored text does not match. Glyph 0 never gets a text.
std::string PdfSchreiber::Glyphe(const std::shared_ptr<const fonts::TrueTypeFont>& schrift,
                                 std::uint32_t glyphe, std::string_view text, bool* passt) {
  if (schrift == nullptr)
    throw base::ArgumentNullFehler("schrift");
  const std::int32_t index = SchriftIndex(schrift);
  if (glyphe >= static_cast<std::uint32_t>(std::max(0, schrift->GlyphCount())))
    glyphe = 0;
  // The reference may be taken only after SchriftIndex, which can enlarge schriften_ and move its
  // elements.
  auto& satz = schriften_[static_cast<std::size_t>(index)];
  satz.Glyphen.insert(static_cast<std::int32_t>(glyphe));
  if (!text.empty() && glyphe != 0) {
    const auto [it, neu] = satz.Texte.try_emplace(static_cast<std::int32_t>(glyphe), text);
    if (passt)
      *passt = neu || it->second == text;
  } else if (passt) {
    *passt = text.empty();
  }
  return Platzhalter(index, glyphe);
}

std::string PdfSchreiber::ErsetzePlatzhalter(
    std::string_view inhalt, const std::vector<std::map<std::int32_t, std::int32_t>>& abbildungen) {
  std::string text;
  text.reserve(inhalt.size());
  std::size_t pos = 0;
  while (pos < inhalt.size()) {
    const std::size_t anfang = inhalt.find('\x01', pos);
    if (anfang == std::string_view::npos) {
      text.append(inhalt.substr(pos));
      break;
    }
    text.append(inhalt.substr(pos, anfang - pos));
    // \x01 Ziffern ':' Ziffern \x02; alles andere bleibt stehen, wie es ist.
    std::size_t i = anfang + 1;
    const auto ziffern = [&](std::uint64_t& wert) {
      const std::size_t beginn = i;
      wert = 0;
      while (i < inhalt.size() && inhalt[i] >= '0' && inhalt[i] <= '9') {
        // The cap keeps a long run of digits from overflowing.
        wert = std::min<std::uint64_t>(wert * 10 + static_cast<std::uint64_t>(inhalt[i] - '0'), 1ull << 40);
        ++i;
      }
      return i > beginn;
    };
    std::uint64_t schrift = 0, glyphe = 0;
    // The comma steps over the colon before the second number is read.
    if (!ziffern(schrift) || i >= inhalt.size() || inhalt[i] != ':' || (++i, !ziffern(glyphe)) ||
        i >= inhalt.size() || inhalt[i] != '\x02') {
      text += '\x01';
      // Only the start byte is consumed, so a complete placeholder directly behind a broken one is
      // still found.
      pos = anfang + 1;
      continue;
    }
    // An unknown font or a glyph without a new number becomes 0. Otherwise, with 36 mapped to 3,
    // the marker 0:36 turns into <0003>.
    std::int32_t neu = 0;
    if (schrift < abbildungen.size()) {
      const auto& abbildung = abbildungen[schrift];
      if (const auto it = abbildung.find(static_cast<std::int32_t>(glyphe)); it != abbildung.end())
        neu = it->second;
    }
    text += '<';
    HaengeHexAn(text, static_cast<std::uint32_t>(neu));
    text += '>';
    pos = i + 1;
  }
  return text;
}

// Fonts come first because their glyph maps are needed for every content; the resource dictionary
// comes last because it lists the fonts written here.
void PdfSchreiber::SchreibeAufgeschobenes() {
  if (ressourcen_ == 0)
    return;
  std::vector<std::map<std::int32_t, std::int32_t>> abbildungen;
  Namensliste schriftNamen;
  for (std::size_t i = 0; i < schriften_.size(); ++i) {
    auto ergebnis = FontEmbedder::Embed(schriften_[i].Font, &schriften_[i].Glyphen,
                                        static_cast<std::int32_t>(offsets_.size()) + 1, true,
                                        schriften_[i].Texte.empty() ? nullptr : &schriften_[i].Texte);
    // The embedder assigns its own numbers, beginning with the next free one, and the offset table
    // must catch up before Beginne uses them. With 10 entries it starts at 11; if it reports 17 as
    // next, the table grows to 16.
    while (static_cast<std::int32_t>(offsets_.size()) < ergebnis.NextObjectNumber - 1)
      offsets_.push_back(0);
    for (const auto& [id, objekt] : ergebnis.Objects) {
      Beginne(id.Number);
      Schreibe(std::span<const std::uint8_t>(PdfObjectWriter::ToBytes(*objekt)));
      Schreibe("\nendobj\n");
      if (IstOpenTypeProgramm(objekt.get()))
        openType_ = true;
    }
    schriftNamen.emplace_back("F" + std::to_string(i), ergebnis.Type0Reference.Id.Number);
    abbildungen.push_back(std::move(ergebnis.GlyphMap));
  }

  // Die aufgeschobenen Inhalte sind voneinander unabhängig: Platzhalter ersetzen und Packen geht
  // stapelweise auf mehreren Threads, geschrieben wird danach in der Reihenfolge der Entstehung.
  // Die Bytes sind dieselben wie nacheinander gepackt.
  const std::size_t threads =
      std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, kMaxPackThreads);
  // Working in batches limits how many packed contents lie in memory at once.
  for (std::size_t anfang = 0; anfang < aufgeschoben_.size(); anfang += kPackStapel) {
    const std::size_t ende = std::min(aufgeschoben_.size(), anfang + kPackStapel);
    std::vector<std::vector<std::uint8_t>> gepackt(ende - anfang);
    std::atomic<std::size_t> naechster{anfang};
    std::exception_ptr fehler;
    std::mutex fehlerSperre;
    // Each thread fetches the next free index and writes only to the slot of that index, so the
    // results need no lock. An exception must not leave a thread, which would end the program; the
    // first one is kept and thrown again after joining.
    const auto arbeite = [&] {
      for (std::size_t i; (i = naechster.fetch_add(1)) < ende;) {
        try {
          const std::string inhalt = ErsetzePlatzhalter(aufgeschoben_[i].Inhalt, abbildungen);
          Zlib::DeflateAn(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(inhalt.data()),
                                                        inhalt.size()),
                          gepackt[i - anfang]);
        } catch (...) {
          const std::lock_guard sperre(fehlerSperre);
          if (!fehler)
            fehler = std::current_exception();
        }
      }
    };
    // The calling thread works too, so one helper fewer is needed: 8 threads and 3 contents make 2
    // helpers.
    const std::size_t helfer = std::min(threads, ende - anfang) - 1;
    {
      std::vector<std::jthread> mitarbeiter;
      mitarbeiter.reserve(helfer);
      for (std::size_t t = 0; t < helfer; ++t)
        mitarbeiter.emplace_back(arbeite);
      // The end of this block joins the helpers; only then may fehler and gepackt be read.
      arbeite();
    }
    if (fehler)
      std::rethrow_exception(fehler);

    for (std::size_t i = anfang; i < ende; ++i) {
      Aufgeschoben& strom = aufgeschoben_[i];
      // Swapping with an empty string really releases the memory, whereas clear could keep it.
      std::string{}.swap(strom.Inhalt);
      const std::vector<std::uint8_t>& bytes = gepackt[i - anfang];
      if (strom.Gruppe) {
        std::string woerterbuch = "/Type /XObject /Subtype /Form /BBox ";
        woerterbuch += kGrosserRahmen;
        woerterbuch += " /Group << /S /Transparency >> /Resources ";
        // A group refers to the same dictionary that will list it, so contents can use any
        // resource, including other groups.
        HaengeZahlAn(woerterbuch, ressourcen_);
        woerterbuch += " 0 R";
        GepackterStrom(strom.Nummer, woerterbuch, bytes);
        continue;
      }
      // Numbers are taken here, on the calling thread and in order, so the file does not depend on
      // how the threads ran.
      const std::int32_t c = Neu();
      GepackterStrom(c, "", bytes);
      Beginne(strom.Nummer);
      std::string seite = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
      seite += Zahl(strom.Breite);
      seite += ' ';
      seite += Zahl(strom.Hoehe);
      seite += "] /Resources ";
      HaengeZahlAn(seite, ressourcen_);
      seite += " 0 R /Contents ";
      HaengeZahlAn(seite, c);
      seite += " 0 R >>\nendobj\n";
      Schreibe(seite);
    }
  }

  std::string text = "<< /ProcSet [/PDF /Text /ImageB /ImageC]";
  Liste(text, "/Font", schriftNamen);
  Liste(text, "/XObject", xobjekte_);
  Liste(text, "/ExtGState", zustaende_);
  Liste(text, "/Shading", schattierungen_);
  text += " >>";
  Objekt(ressourcen_, text);
}

// Finishes the file; further calls do nothing. Without pages it throws before the flag is set, so
// a page can still be added afterwards.
void PdfSchreiber::Schliesse() {
  if (geschlossen_)
    return;
  if (seiten_.empty())
    throw base::UngueltigeOperationFehler("Eine PDF braucht mindestens eine Seite.");
  // Set before writing, so a failed attempt is not repeated on a half-written file.
  geschlossen_ = true;
  SchreibeAufgeschobenes();

  // Numbers 1 and 2 belong to the catalog and the page tree; the pages already name 2 as their
  // parent.
  Beginne(2);
  std::string text = "<< /Type /Pages /Kids [";
  for (std::size_t i = 0; i < seiten_.size(); ++i) {
    if (i > 0)
      text += ' ';
    HaengeZahlAn(text, seiten_[i]);
    text += " 0 R";
  }
  text += "] /Count ";
  HaengeZahlAn(text, static_cast<std::int64_t>(seiten_.size()));
  text += " >>\nendobj\n";
  Schreibe(text);

  Beginne(1);
  // Ein Schriftprogramm als OpenType gibt es erst ab PDF 1.6; der Kopf bleibt, der Katalog sagt es.
  Schreibe(openType_ ? "<< /Type /Catalog /Pages 2 0 R /Version /1.6 >>\nendobj\n"
                     : "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n");

  const std::int32_t d = Neu();
  Beginne(d);
  Schreibe("<< /Title " + Text(titel_) + " /Producer (Velmor.UI) >>\nendobj\n");

  // The trailer has to point at the word xref, so the position is noted before it is written.
  const std::int64_t x = geschrieben_;
  text = "xref\n0 ";
  // One more than the objects, because the table begins with the free entry 0.
  HaengeZahlAn(text, static_cast<std::int64_t>(offsets_.size()) + 1);
  text += "\n0000000000 65535 f \n";
  Schreibe(text);
  text.clear();
  for (const std::int64_t offset : offsets_) {
    char eintrag[24];
    // Readers rely on entries of exactly 20 bytes, which is why a space stands before the line
    // break: offset 17 becomes 0000000017 00000 n.
    std::snprintf(eintrag, sizeof eintrag, "%010lld 00000 n \n", static_cast<long long>(offset));
    text += eintrag;
    if (text.size() >= kPufferGrenze) {
      Schreibe(text);
      text.clear();
    }
  }
  Schreibe(text);
  text = "trailer\n<< /Size ";
  HaengeZahlAn(text, static_cast<std::int64_t>(offsets_.size()) + 1);
  text += " /Root 1 0 R /Info ";
  HaengeZahlAn(text, d);
  text += " 0 R >>\nstartxref\n";
  HaengeZahlAn(text, x);
  text += "\n%%EOF\n";
  Schreibe(text);
  Leere();
  // Some streams report a failed write only when flushed, so the state is checked once more
  // afterwards.
  ziel_->flush();
  if (!*ziel_)
    throw base::EaFehler("Die PDF liess sich nicht schreiben.");
}

}  // namespace velmor::documents
