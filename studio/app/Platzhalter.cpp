/*
 * Finds snippet placeholders in UTF-8 text and replaces them by their default text or by nothing.
 * OhneSchnipsel calls FindeAb repeatedly from the end of the last hit and hands the same bracket
 * position through all calls, which keeps the whole pass linear. That position stays valid only
 * because the search moves forward and the text does not change.
 */
#include "studio/app/Platzhalter.h"

#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::studio::app {

namespace {

// Die Stelle hinter einer Folge von mindestens einer Ziffer ab pos, oder pos, wenn keine dort steht.
std::size_t HinterZiffern(std::string_view text, std::size_t pos) {
  // LiesCodepunkt advances weiter past a whole code point; pos follows only if that was a digit,
  // so it never stops inside a multi-byte character.
  while (pos < text.size()) {
    std::size_t weiter = pos;
    if (!base::IstZiffer(base::LiesCodepunkt(text, weiter)))
      break;
    pos = weiter;
  }
  return pos;
}

// Sucht ab ab; naechsteKlammer merkt sich die Stelle des nächsten "}" (npos: keines mehr), damit
// ein Text mit vielen offenen "${1:" nicht quadratisch wird.
std::optional<Platzhalter::Treffer> FindeAb(std::string_view text, std::size_t ab,
                                            std::size_t& naechsteKlammer) {
  for (std::size_t dollar = text.find('$', ab); dollar != std::string_view::npos;
       dollar = text.find('$', dollar + 1)) {
    const std::size_t nach = dollar + 1;
    if (nach < text.size() && text[nach] == '{') {
      const std::size_t ziffern = HinterZiffern(text, nach + 1);
      if (ziffern == nach + 1 || ziffern >= text.size())
        continue;
      if (text[ziffern] == ':') {
        // A remembered bracket behind ziffern is still the nearest one and is reused. Once npos,
        // it stays npos, as no later start can find one either.
        if (naechsteKlammer != std::string_view::npos && naechsteKlammer <= ziffern)
          naechsteKlammer = text.find('}', ziffern + 1);
        // In "a${1:xy}b" the dollar is at 1, the colon at 4 and the bracket at 7, giving the hit
        // {1, 8, 5, 7}; OhneSchnipsel turns this into "axyb".
        if (naechsteKlammer != std::string_view::npos)
          return Platzhalter::Treffer{dollar, naechsteKlammer + 1, ziffern + 1, naechsteKlammer};
        continue;
      }
      if (text[ziffern] == '}')
        return Platzhalter::Treffer{dollar, ziffern + 1, std::nullopt, 0};
      continue;
    }
    const std::size_t ziffern = HinterZiffern(text, nach);
    if (ziffern > nach)
      return Platzhalter::Treffer{dollar, ziffern, std::nullopt, 0};
  }
  return std::nullopt;
}

}  // namespace

std::optional<Platzhalter::Treffer> Platzhalter::Finde(std::string_view text, std::size_t ab) {
  std::size_t klammer = 0;
  return FindeAb(text, ab, klammer);
}

std::string Platzhalter::OhneSchnipsel(std::string_view text) {
  std::string ergebnis;
  std::size_t klammer = 0;
  std::size_t pos = 0;
  while (auto t = FindeAb(text, pos, klammer)) {
    ergebnis.append(text.substr(pos, t->Anfang - pos));
    if (t->VorgabeAnfang)
      ergebnis.append(text.substr(*t->VorgabeAnfang, t->VorgabeEnde - *t->VorgabeAnfang));
    pos = t->Ende;
  }
  // A hit ends at least two bytes in, so 0 means there was none.
  if (pos == 0)
    return std::string(text);
  ergebnis.append(text.substr(pos));
  return ergebnis;
}

}  // namespace velmor::studio::app
