/*
 * Turns a print job into one PDF by drawing page after page into the writer and closing it at the
 * end. The variant for byte fields puts a small stream buffer in front of the same loop, and the
 * host connection calls that variant.
 */
#include "ui/controls/pages/PdfDruck.h"

#include <streambuf>

#include "base/Fehler.h"
#include "documents/PdfSchreiber.h"
#include "ui/controls/pages/Seitenraster.h"
#include "ui/hosts/Anschluesse.h"

namespace velmor::ui {

namespace {

// Hängt alles Geschriebene an ein Bytefeld an.
class Feldpuffer final : public std::streambuf {
 public:
  // Keeps only a reference, so the byte field must outlive the buffer and any stream on it.
  explicit Feldpuffer(std::vector<std::uint8_t>& ziel) : ziel_(ziel) {}

 protected:
  // No put area is ever set, so single characters all arrive here. An eof argument appends
  // nothing, and not_eof still reports success.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof()))
      ziel_.push_back(static_cast<std::uint8_t>(traits_type::to_char_type(c)));
    return traits_type::not_eof(c);
  }
  // Takes whole blocks in one insertion instead of character by character.
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    ziel_.insert(ziel_.end(), reinterpret_cast<const std::uint8_t*>(s),
                 reinterpret_cast<const std::uint8_t*>(s) + n);
    return n;
  }

 private:
  std::vector<std::uint8_t>& ziel_;
};

}  // namespace

void PdfDruck::Schreibe(const Druckauftrag* auftrag, std::ostream* ziel, std::stop_token abbruch) {
  if (!auftrag)
    throw base::ArgumentNullFehler("auftrag");
  if (!ziel)
    throw base::ArgumentNullFehler("ziel");
  documents::PdfSchreiber schreiber(ziel, auftrag->Titel());
  const graphics::Size punkte = auftrag->SeitengroesseInPunkten();
  const std::int32_t anzahl = auftrag->Seitenzahl();
  for (std::int32_t i = 0; i < anzahl; ++i) {
    // The message counts from 1: a stop seen at i = 0 names page 1.
    if (abbruch.stop_requested())
      throw base::AbgebrochenFehler("Der Druck wurde vor Seite " + std::to_string(i + 1) + " abgebrochen.");
    const auto liste = Seitenraster::Zeichne(auftrag, i);
    schreiber.FuegeVektorSeiteHinzu(liste.get(), punkte.Width, punkte.Height);
  }
  // Reached only when every page went through; an exception above skips it.
  schreiber.Schliesse();
}

void PdfDruck::Schreibe(const Druckauftrag& auftrag, std::vector<std::uint8_t>& ziel,
                        std::stop_token abbruch) {
  // Bytes already in the field stay in front of the PDF, and an abort does not take back what was
  // written.
  Feldpuffer puffer(ziel);
  std::ostream strom(&puffer);
  Schreibe(&auftrag, &strom, std::move(abbruch));
}

void PdfDruck::RegistriereBeimHost() {
  auto a = std::make_shared<DruckAnschluss>();
  a->SchreibePdf = [](const Druckauftrag& auftrag, std::vector<std::uint8_t>& ziel, std::stop_token abbruch) {
    Schreibe(auftrag, ziel, std::move(abbruch));
  };
  Anschluesse::Registriere(std::shared_ptr<const DruckAnschluss>(std::move(a)));
}

}  // namespace velmor::ui
