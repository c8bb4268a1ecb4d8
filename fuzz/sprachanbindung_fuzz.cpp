// Die Abbildungen der Sprachbindung über beliebigen Texten und Datensätzen: Vorschläge mit
// Bearbeitungen, Diagnosebereiche und Parameterhilfe. Jede Stelle liegt im Text, nichts stürzt ab.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "fuzz/Pruefe.h"
#include "protocols/LspPositionen.h"
#include "studio/app/SprachAnbindung.h"

// Cuts the input into a text and a series of records, and feeds them to SprachAnbindung.
// Completions are mapped and checked as they are read, while diagnostics and signatures are
// gathered and mapped after the loop. The positions in the records are not fitted to the text:
// they may be negative, far beyond its end or in reverse order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* daten, std::size_t groesse) {
  using velmor::fuzzziel::Pruefe;
  using velmor::studio::app::SprachAnbindung;
  namespace protocols = velmor::protocols;
  // Aufbau: ein Byte Textlänge, der Text, dann Gruppen zu neun Bytes: Art des Satzes, vier Zahlen
  // zu je zwei Bytes (mit Vorzeichen) für Zeilen und Zeichen.
  std::size_t pos = 0;
  const auto byte = [&]() -> std::uint8_t { return pos < groesse ? daten[pos++] : 0; };
  const auto zahl = [&]() -> std::int32_t {
    // The high byte is read in its own statement, which fixes the order of the two reads. The cast
    // then brings in the sign: FF FE becomes -2.
    const auto hoch = byte();
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(hoch << 8 | byte()));
  };
  std::string roh;
  for (std::size_t i = 0, n = byte(); i < n && pos < groesse; ++i)
    roh.push_back(static_cast<char>(byte()));
  // The length counts raw bytes, not UTF-16 units. roh stays uncleaned and serves below as label,
  // message and insert text, so those may hold invalid UTF-8.
  const std::u16string text = velmor::base::Utf8ZuUtf16(velmor::base::BereinigeUtf8(roh));
  const auto laenge = static_cast<std::int64_t>(text.size());

  std::vector<velmor::studio::core::SprachDiagnose> diagnosen;
  protocols::LspSignaturHilfe hilfe;
  std::vector<protocols::LspSignatur> signaturen;
  while (pos < groesse) {
    const std::uint8_t art = byte();
    const protocols::Range bereich{{zahl(), zahl()}, {zahl(), zahl()}};
    if (art % 3 == 0) {
      velmor::studio::core::SprachDiagnose d;
      d.Bereich = bereich;
      d.Schwere = static_cast<velmor::studio::core::DiagnoseSchwere>(1 + art % 4);
      if (art & 8)
        d.Code = roh.substr(0, art % 5);
      d.Meldung = roh;
      diagnosen.push_back(d);
    } else if (art % 3 == 1) {
      protocols::CompletionItem item;
      item.Label = roh.substr(0, art % 7);
      item.Kind = art;
      // The top bit chooses between 1, plain text, and 2, snippet, as LSP numbers them.
      item.InsertTextFormat = 1 + (art >> 7);
      item.InsertText = roh;
      // substr throws if its start lies beyond the end, hence the min: art 28 asks for start 6,
      // and a text of three bytes lowers that to 3.
      if (art & 16)
        item.TextEdit = protocols::TextEdit{bereich, roh.substr(std::min<std::size_t>(art % 11, roh.size()))};
      // Das Caret an einer beliebigen Stelle des Texts, der Wortanfang wie in der Bindung.
      const auto stelle =
          static_cast<std::int32_t>(laenge ? (bereich.Start.Character & 0x7FFF) % (laenge + 1) : 0);
      // stelle lies between 0 and laenge inclusive. The mask drops the sign, so -2 becomes 32766,
      // and with ten units 32766 % 11 puts the caret at 8.
      const auto wort = SprachAnbindung::Wortanfang(text, stelle);
      Pruefe(wort >= 0 && wort <= stelle);
      const auto caret = protocols::LspPositionen::Position(text, stelle);
      const auto v =
          SprachAnbindung::Vorschlag(item, protocols::LspPositionen::Position(text, wort), caret.Line);
      Pruefe(v.Text == item.Label);
      // An insert text is given only where it differs from the label.
      Pruefe(!v.Einfuegen || *v.Einfuegen != item.Label);
      const auto index = protocols::LspPositionen::Index(text, bereich.Start);
      Pruefe(index <= text.size());
    } else {
      protocols::LspSignatur s;
      s.Name = roh.substr(0, art % 9);
      s.Parameter = protocols::Feld<std::string>(std::vector<std::string>(art % 4, roh));
      signaturen.push_back(s);
      // Each signature record overwrites both indices, so the last one wins, and neither is fitted
      // to the number of signatures or parameters.
      hilfe.Aktiv = bereich.Start.Line;
      hilfe.Parameter = bereich.End.Character;
    }
  }
  for (const auto& d : SprachAnbindung::Diagnosen(text, diagnosen)) {
    Pruefe(d.Anfang >= 0 && d.Laenge >= 0);
    // Widening to 64 bits first keeps the sum from overflowing before it is compared.
    Pruefe(std::int64_t(d.Anfang) + d.Laenge <= laenge);
  }
  hilfe.Signaturen = protocols::Feld<protocols::LspSignatur>(signaturen);
  const auto abgebildet = SprachAnbindung::Signaturhilfe(hilfe);
  Pruefe(abgebildet.Signaturen.size() == signaturen.size());
  return 0;
}
