/*
 * Turns a parsed font and the glyphs a document uses into five numbered PDF objects plus a map
 * from original glyph numbers to the codes page content must write. Embed hands CID-keyed CFF
 * fonts to EmbedCidKeyedSubset and cuts the others with SubsetToUsedGlyphs; when cutting throws,
 * the full font goes in instead. These paths meet in Type0FontBuilder::Build, which takes the base
 * name from ComposeBaseFont and the text table from BuildToUnicode. No state survives a call: the
 * caller supplies the first object number and continues with NextObjectNumber.
 */
#include "documents/FontEmbedder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/Fehler.h"
#include "base/Utf.h"
#include "documents/FlateEncoder.h"
#include "fonts/CffSubsetter.h"
#include "fonts/TrueTypeSubsetter.h"

namespace velmor::documents {

namespace {

using fonts::TrueTypeFont;

std::shared_ptr<PdfName> Name(std::string text) {
  return std::make_shared<PdfName>(std::move(text));
}
std::shared_ptr<PdfInteger> Ganz(std::int64_t wert) {
  return std::make_shared<PdfInteger>(wert);
}
std::shared_ptr<PdfReference> Verweis(std::int32_t nummer) {
  return std::make_shared<PdfReference>(PdfObjectId{nummer, 0});
}
std::shared_ptr<PdfString> Zeichenkette(std::string_view text) {
  return std::make_shared<PdfString>(PdfBytes::Aus(text));
}

// Die Bytes, die als ganze Schrift eingebettet werden: eine Schrift aus einer Sammlung als eigene
// Datei, denn Bytes() wäre dort die ganze Sammlung, die kein PDF-Leser als Schriftprogramm nimmt.
PdfBytes GanzeDatei(const TrueTypeFont& font) {
  if (font.AusSammlung())
    return PdfBytes::Aus(font.AlsEinzeldatei());
  const auto bytes = font.Bytes();
  return PdfBytes::Aus(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// stellen is a minimum width padded with zeros, not a limit: 0x41 with 4 gives 0041, while a
// larger value keeps all its digits. A 32-bit value has at most 8 hex digits, so the widths of 4
// used here fit the buffer with its terminator.
void HaengeHexAn(std::string& ziel, std::uint32_t wert, int stellen) {
  char puffer[16];
  const int n = std::snprintf(puffer, sizeof puffer, "%0*X", stellen, wert);
  ziel.append(puffer, static_cast<std::size_t>(n));
}

std::shared_ptr<PdfStream> Strom(std::shared_ptr<PdfDictionary> woerterbuch, PdfBytes daten, bool compress) {
  if (compress)
    return FlateEncoder::CompressStream(woerterbuch.get(), std::move(daten));
  return std::make_shared<PdfStream>(std::move(woerterbuch), std::move(daten));
}

}  // namespace

// A font with 2048 units per em turns 1229 into 1229 * 1000 / 2048 = 600.09, hence 600. A
// unitsPerEm of zero or less counts as 1000, which avoids the division by zero and leaves the
// value merely rounded.
std::int64_t Type0FontBuilder::Skaliert(double wert, int unitsPerEm) noexcept {
  const double em = unitsPerEm > 0 ? unitsPerEm : 1000;
  return static_cast<std::int64_t>(std::nearbyint(wert * 1000.0 / em));
}

std::string Type0FontBuilder::Utf16BeHex(char32_t cp) {
  std::string text;
  if (cp < 0x10000) {
    HaengeHexAn(text, cp, 4);
    return text;
  }
  // Code points from U+10000 on need a surrogate pair. For U+1F600 the offset is 0xF600, its upper
  // bits 0x3D give D83D, and the lower ten bits 0x200 give DE00, so the result is D83DDE00.
  // Subtracting 0x10000 does not touch the lower ten bits, so the second half can use cp directly.
  HaengeHexAn(text, ((cp - 0x10000) >> 10) + 0xD800, 4);
  HaengeHexAn(text, (cp & 0x3FF) | 0xDC00, 4);
  return text;
}

// Keeps visible ASCII without the PDF delimiters and the escape sign #, so the name can be written
// without escaping. "Ab c(1)" becomes "Abc1"; bytes of non-ASCII UTF-8 characters drop out one by
// one. The result may be empty, which ComposeBaseFont has to handle.
std::string Type0FontBuilder::SanitizePdfName(std::optional<std::string_view> text) {
  std::string ergebnis;
  if (!text)
    return ergebnis;
  constexpr std::string_view kWeg = "()<>[]{}/%#";
  for (const char c : *text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x21 && b <= 0x7E && kWeg.find(c) == std::string_view::npos)
      ergebnis += c;
  }
  return ergebnis;
}

// Derives six capital letters from a 64-bit FNV-1a hash of the font bytes, so equal bytes give the
// same tag on every run and differently cut subsets normally get different ones.
std::string Type0FontBuilder::SubsetTag(const TrueTypeFont* font) {
  if (font == nullptr)
    throw base::ArgumentNullFehler("font");
  std::uint64_t h = 0xCBF29CE484222325ull;
  const auto fnv = [&h](std::span<const std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
      h ^= b;
      h *= 0x100000001B3ull;
    }
  };
  // A font from a collection is hashed as its own file; otherwise all fonts of that collection
  // would share one hash.
  if (font->AusSammlung())
    fnv(font->AlsEinzeldatei());
  else
    fnv(font->Bytes());
  std::string tag(6, 'A');
  // Writes the hash in base 26, lowest digit first: a hash of 27 would give B, then B, then four
  // times A.
  for (char& c : tag) {
    c = static_cast<char>('A' + h % 26);
    h /= 26;
  }
  return tag;
}

std::string Type0FontBuilder::ComposeBaseFont(const TrueTypeFont* font) {
  if (font == nullptr)
    throw base::ArgumentNullFehler("font");
  // Name record 6 is the PostScript name in the OpenType name table. If it is missing, or nothing
  // is left after sanitizing, a fixed name without a tag is returned.
  const auto psName = font->ReadNameRecord(6);
  std::string name = SanitizePdfName(psName ? std::optional<std::string_view>(*psName) : std::nullopt);
  if (name.empty())
    return "VelmorTTF";
  return SubsetTag(font) + "+" + name;
}

// Builds the CMap with which a reader turns codes back into text. The cmap table of the font
// supplies one code point per code first, then texte overrides it. Keys are codes as they appear
// on the page, not glyph numbers, so gidToCid must belong to the same font.
std::vector<std::uint8_t> Type0FontBuilder::BuildToUnicode(
    const TrueTypeFont* font, const std::optional<std::vector<std::int32_t>>& gidToCid,
    const GlyphTexte* texte, const std::set<std::int32_t>* benutzt) {
  if (font == nullptr)
    throw base::ArgumentNullFehler("font");
  // In a CID-keyed font the page shows the CID, so glyph 5 with CID 120 is listed under 120.
  // Without a table, or beyond its end, the glyph number itself is the code.
  const auto code = [&gidToCid](std::uint32_t glyphe) -> std::uint32_t {
    if (gidToCid && glyphe < gidToCid->size())
      return static_cast<std::uint32_t>((*gidToCid)[glyphe]);
    return glyphe;
  };
  std::map<std::uint32_t, std::string> eintraege;
  // Nennt die Zeichentabelle eine Glyphe für mehrere Codepunkte, gilt der kleinste, ausser er ist
  // nur eine Kompatibilitätsform: CJK-Schriften zeigen das Zeichen 文 (U+6587) auch für das
  // Kangxi-Radikal U+2F42, und der Text käme als Radikal heraus.
  const auto kompatibel = [](std::uint32_t c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x2F800 && c <= 0x2FA1F);
  };
  std::map<std::uint32_t, std::uint32_t> gewaehlt;
  // Without a set every glyph counts as used.
  const auto gilt = [benutzt](std::uint32_t glyphe) {
    return benutzt == nullptr || benutzt->contains(static_cast<std::int32_t>(glyphe));
  };
  // Nur Glyphen, die die Schrift hat: eine Zeichentabelle aus wenigen Bytes kann jedem der gut eine
  // Million Codepunkte eine eigene Glyphennummer geben, die Schrift aber hat höchstens 65535 Glyphen.
  const auto vorhanden = static_cast<std::uint32_t>(std::max(font->GlyphCount(), 0));
  font->Cmap().ForEach([&](std::uint32_t codepunkt, std::uint32_t glyphe) {
    if (glyphe == 0 || glyphe >= vorhanden || !gilt(glyphe))
      return;
    // The first code point visited for a code stays. It gives way only if it is a compatibility
    // form and the new one is not, so a later ordinary code point never displaces another ordinary
    // one.
    const auto [it, neu] = gewaehlt.try_emplace(code(glyphe), codepunkt);
    if (!neu && kompatibel(it->second) && !kompatibel(codepunkt))
      it->second = codepunkt;
  });
  for (const auto& [c, codepunkt] : gewaehlt)
    eintraege.emplace(c, Utf16BeHex(codepunkt));
  if (texte != nullptr) {
    // Texts given by the caller win over the cmap table and can hold several characters: a
    // ligature glyph with the text "fi" gets 00660069. They also reach glyphs that no code point
    // leads to.
    for (const auto& [glyphe, text] : *texte) {
      if (glyphe < 0 || !gilt(static_cast<std::uint32_t>(glyphe)))
        continue;
      std::string hex;
      // The loop has no step of its own; LiesCodepunkt moves pos past the character it read.
      for (std::size_t pos = 0; pos < text.size();)
        hex += Utf16BeHex(base::LiesCodepunkt(text, pos));
      eintraege[code(static_cast<std::uint32_t>(glyphe))] = std::move(hex);
    }
  }
  std::string cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // Blöcke zu höchstens hundert Einträgen: strenge Leser lehnen grössere ab, und eine CJK-Schrift
  // hat zehntausende.
  auto it = eintraege.begin();
  std::size_t uebrig = eintraege.size();
  do {
    // The count has to stand before its block, so it is fixed before the entries are written: 250
    // entries become blocks of 100, 100 and 50.
    const std::size_t anzahl = std::min(kEintraegeJeBlock, uebrig);
    uebrig -= anzahl;
    cmap += std::to_string(anzahl);
    cmap += " beginbfchar\n";
    for (std::size_t i = 0; i < anzahl; ++i, ++it) {
      cmap += '<';
      // Four digits match the two-byte codespace range declared above.
      HaengeHexAn(cmap, it->first, 4);
      cmap += "> <";
      cmap += it->second;
      cmap += ">\n";
    }
    cmap += "endbfchar\n";
  } while (it != eintraege.end());
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return std::vector<std::uint8_t>(cmap.begin(), cmap.end());
}

// The object numbers are a fixed layout: a is the Type0 font, a + 1 the CID font, a + 2 the
// descriptor, a + 3 the font program, a + 4 the ToUnicode stream. References are set before their
// targets exist, so a change to the layout must reach every Verweis call, the list at the end and
// NextObjectNumber together.
Type0FontBuilder::Ergebnis Type0FontBuilder::Build(const TrueTypeFont* font, std::int32_t a, bool compress,
                                                   const GlyphTexte* texte,
                                                   const std::set<std::int32_t>* benutzt,
                                                   const std::vector<std::uint8_t>* cffProgramm) {
  if (font == nullptr)
    throw base::ArgumentNullFehler("font");
  const int em = font->UnitsPerEm();
  const auto skaliert = [em](double wert) { return Skaliert(wert, em); };
  const std::string name = ComposeBaseFont(font);
  const bool cff = font->HasCffOutlines();
  // A present table marks the font as CID-keyed and decides below about the character collection,
  // the form of the widths and the kind of program.
  const auto gidToCid = fonts::CffSubsetter::TryReadGidToCid(font);

  auto systemInfo = std::make_shared<PdfDictionary>();
  const auto info =
      gidToCid ? fonts::CffSubsetter::TryReadCidSystemInfo(font) : fonts::CffSubsetter::CidSystemInfo{};
  systemInfo->Set("Registry", Zeichenkette(info.Found ? info.Registry : "Adobe"));
  systemInfo->Set("Ordering", Zeichenkette(info.Found ? info.Ordering : "Identity"));
  systemInfo->Set("Supplement", Ganz(info.Found ? info.Supplement : 0));

  auto breiten = std::make_shared<PdfArray>();
  const int glyphen = font->GlyphCount();
  // CIDs may have gaps, so each glyph gets its own pair of start and one-element list: glyph 5
  // with CID 120 and width 500 is written as 120 [500]. Glyphs left out fall back to DW.
  if (gidToCid) {
    for (int g = 0; g < glyphen; ++g) {
      if (benutzt != nullptr && !benutzt->contains(g))
        continue;
      const std::int32_t c = static_cast<std::size_t>(g) < gidToCid->size() ? (*gidToCid)[g] : g;
      breiten->Add(Ganz(c));
      breiten->Add(std::make_shared<PdfArray>(
          std::vector<std::shared_ptr<PdfObject>>{Ganz(skaliert(font->AdvanceWidth(g)))}));
    }
  } else {
    // Here the code equals the glyph number, so a single run from 0 covers the whole font, and
    // benutzt has no effect on the widths.
    std::vector<std::shared_ptr<PdfObject>> liste;
    liste.reserve(static_cast<std::size_t>(glyphen));
    for (int g = 0; g < glyphen; ++g)
      liste.push_back(Ganz(skaliert(font->AdvanceWidth(g))));
    breiten->Add(Ganz(0));
    breiten->Add(std::make_shared<PdfArray>(std::move(liste)));
  }

  auto cidSchrift = std::make_shared<PdfDictionary>();
  cidSchrift->Set("Type", Name("Font"));
  cidSchrift->Set("Subtype", Name(cff ? "CIDFontType0" : "CIDFontType2"));
  cidSchrift->Set("BaseFont", Name(name));
  cidSchrift->Set("CIDSystemInfo", systemInfo);
  cidSchrift->Set("FontDescriptor", Verweis(a + 2));
  cidSchrift->Set("DW", Ganz(skaliert(font->AdvanceWidth(0))));
  cidSchrift->Set("W", breiten);
  // CIDToGIDMap belongs to CIDFontType2 only; Identity holds because the page codes are the glyph
  // numbers of the embedded program.
  if (!cff)
    cidSchrift->Set("CIDToGIDMap", Name("Identity"));

  auto deskriptor = std::make_shared<PdfDictionary>();
  deskriptor->Set("Type", Name("FontDescriptor"));
  deskriptor->Set("FontName", Name(name));
  deskriptor->Set("Flags", Ganz(32));
  deskriptor->Set("FontBBox", std::make_shared<PdfArray>(std::vector<std::shared_ptr<PdfObject>>{
                                  Ganz(skaliert(font->XMin())), Ganz(skaliert(font->YMin())),
                                  Ganz(skaliert(font->XMax())), Ganz(skaliert(font->YMax()))}));
  deskriptor->Set("ItalicAngle", Ganz(0));
  deskriptor->Set("Ascent", Ganz(skaliert(font->Ascender())));
  deskriptor->Set("Descent", Ganz(skaliert(font->Descender())));
  deskriptor->Set("CapHeight", Ganz(skaliert(font->Ascender())));
  deskriptor->Set("StemV", Ganz(80));
  // The key must fit the Subtype set on the program stream below: FontFile3 goes with
  // CIDFontType0C or OpenType, FontFile2 with a TrueType file and its Length1.
  deskriptor->Set(cff ? "FontFile3" : "FontFile2", Verweis(a + 3));

  auto programmBuch = std::make_shared<PdfDictionary>();
  PdfBytes programm;
  fonts::TableEntry cffTabelle;
  const auto bytes = font->Bytes();
  // The program is chosen in order: the supplied CFF data, then the font's own CFF table, then the
  // complete file. A cffProgramm passed for a font that is not CID-keyed is ignored.
  if (gidToCid && cffProgramm != nullptr) {
    programm = PdfBytes::Aus(*cffProgramm);
    programmBuch->Set("Subtype", Name("CIDFontType0C"));
  } else if (gidToCid && font->TryGetTable("CFF ", cffTabelle) && cffTabelle.Offset >= 0 &&
             cffTabelle.Length > 0 &&
             static_cast<std::uint64_t>(cffTabelle.Offset) + static_cast<std::uint64_t>(cffTabelle.Length) <=
                 bytes.size()) {
    const auto tabelle = bytes.subspan(static_cast<std::size_t>(cffTabelle.Offset),
                                       static_cast<std::size_t>(cffTabelle.Length));
    programm = PdfBytes::Aus(std::vector<std::uint8_t>(tabelle.begin(), tabelle.end()));
    programmBuch->Set("Subtype", Name("CIDFontType0C"));
  } else {
    programm = GanzeDatei(*font);
    if (cff)
      programmBuch->Set("Subtype", Name("OpenType"));
    else
      programmBuch->Set("Length1", Ganz(static_cast<std::int64_t>(programm.Laenge)));
  }
  auto programmStrom = Strom(programmBuch, std::move(programm), compress);
  auto toUnicode = Strom(std::make_shared<PdfDictionary>(),
                         PdfBytes::Aus(BuildToUnicode(font, gidToCid, texte, benutzt)), compress);

  auto type0 = std::make_shared<PdfDictionary>();
  type0->Set("Type", Name("Font"));
  type0->Set("Subtype", Name("Type0"));
  type0->Set("BaseFont", Name(name));
  type0->Set("Encoding", Name("Identity-H"));
  type0->Set("DescendantFonts",
             std::make_shared<PdfArray>(std::vector<std::shared_ptr<PdfObject>>{Verweis(a + 1)}));
  type0->Set("ToUnicode", Verweis(a + 4));

  Ergebnis ergebnis;
  ergebnis.Type0Reference = PdfReference(PdfObjectId{a, 0});
  ergebnis.Objects = {{PdfObjectId{a, 0}, type0},
                      {PdfObjectId{a + 1, 0}, cidSchrift},
                      {PdfObjectId{a + 2, 0}, deskriptor},
                      {PdfObjectId{a + 3, 0}, programmStrom},
                      {PdfObjectId{a + 4, 0}, toUnicode}};
  ergebnis.NextObjectNumber = a + 5;
  return ergebnis;
}

// Keys arrive in ascending order, so the hint at the end makes each insertion constant time. A
// count of zero or less gives an empty map.
std::map<std::int32_t, std::int32_t> FontEmbedder::IdentityMap(std::int32_t anzahl) {
  std::map<std::int32_t, std::int32_t> abbildung;
  for (std::int32_t i = 0; i < anzahl; ++i)
    abbildung.emplace_hint(abbildung.end(), i, i);
  return abbildung;
}

// Returns the cut font, parsed again from its new bytes, with the map from old to new glyph
// numbers. Exceptions from cutting or parsing pass through; Embed catches them.
std::pair<std::shared_ptr<const TrueTypeFont>, std::map<std::int32_t, std::int32_t>>
FontEmbedder::SubsetToUsedGlyphs(const std::shared_ptr<const TrueTypeFont>& font,
                                 const std::set<std::int32_t>& usedGids) {
  const std::vector<int> ids(usedGids.begin(), usedGids.end());
  auto teil = fonts::TrueTypeSubsetter::SubsetWithMap(font.get(), ids);
  auto gelesen =
      TrueTypeFont::Parse(std::make_shared<const std::vector<std::uint8_t>>(std::move(teil.FontBytes)));
  return {std::move(gelesen), std::move(teil.GlyphMap)};
}

EmbeddedFontResult FontEmbedder::EmbedWholeFont(std::shared_ptr<const TrueTypeFont> font, std::int32_t erste,
                                                bool compress, const GlyphTexte* texte) {
  if (font == nullptr)
    throw base::ArgumentNullFehler("font");
  auto objekte = Type0FontBuilder::Build(font.get(), erste, compress, texte);
  EmbeddedFontResult ergebnis;
  ergebnis.Type0Reference = objekte.Type0Reference;
  ergebnis.Objects = std::move(objekte.Objects);
  ergebnis.NextObjectNumber = objekte.NextObjectNumber;
  // Nothing was renumbered, so the map leads from each glyph to its CID, or to itself if the font
  // is not CID-keyed.
  if (const auto gidToCid = fonts::CffSubsetter::TryReadGidToCid(font.get())) {
    for (std::size_t i = 0; i < gidToCid->size(); ++i)
      ergebnis.GlyphMap.emplace_hint(ergebnis.GlyphMap.end(), static_cast<std::int32_t>(i), (*gidToCid)[i]);
  } else {
    ergebnis.GlyphMap = IdentityMap(font->GlyphCount());
  }
  // Moved last, because the calls above still read through font.
  ergebnis.SubsetProgram = std::move(font);
  return ergebnis;
}

EmbeddedFontResult FontEmbedder::EmbedCidKeyedSubset(std::shared_ptr<const TrueTypeFont> font,
                                                     const std::set<std::int32_t>& usedGids,
                                                     std::int32_t erste, bool compress,
                                                     const GlyphTexte* texte) {
  // Der Ausschnitt mit allen Glyphnummern ist das Programm der Ergebnisschrift; ins PDF kommt seine
  // dichte CFF-Tabelle mit nur den benutzten Glyphen, die der Leser über ihre CIDs findet. Breiten und
  // ToUnicode nennen dann nur die benutzten Glyphen.
  std::shared_ptr<const TrueTypeFont> teil;
  std::vector<std::uint8_t> dicht;
  // Glyph 0 is the fallback glyph .notdef and always stays. Numbers that are negative or not below
  // the glyph count are dropped before the subsetter sees them.
  std::set<std::int32_t> behalten{0};
  for (std::int32_t g : usedGids)
    if (g > 0 && g < font->GlyphCount())
      behalten.insert(g);
  try {
    const std::vector<int> ids(behalten.begin(), behalten.end());
    auto bytes = fonts::CffSubsetter::Subset(font.get(), ids);
    teil = TrueTypeFont::Parse(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
    dicht = fonts::CffSubsetter::SubsetCidDicht(font.get(), ids);
  } catch (const std::exception&) {
    // The second cut can throw after teil has been set. Resetting it keeps a half-finished result
    // from being used and leads to the full font below.
    teil = nullptr;
  }
  // The glyph count must be unchanged, because texte, behalten and the returned map all keep the
  // original glyph numbers.
  if (teil == nullptr || !teil->IsCidKeyedCff() || teil->GlyphCount() != font->GlyphCount())
    return EmbedWholeFont(std::move(font), erste, compress, texte);
  auto objekte = Type0FontBuilder::Build(teil.get(), erste, compress, texte, &behalten, &dicht);
  EmbeddedFontResult ergebnis;
  ergebnis.Type0Reference = objekte.Type0Reference;
  ergebnis.Objects = std::move(objekte.Objects);
  ergebnis.NextObjectNumber = objekte.NextObjectNumber;
  // The map covers all glyph numbers of the cut font, including unused ones; widths and ToUnicode
  // list the kept ones alone.
  const auto gidToCid = fonts::CffSubsetter::TryReadGidToCid(teil.get());
  for (std::size_t i = 0; gidToCid && i < gidToCid->size(); ++i)
    ergebnis.GlyphMap.emplace_hint(ergebnis.GlyphMap.end(), static_cast<std::int32_t>(i), (*gidToCid)[i]);
  ergebnis.SubsetProgram = std::move(teil);
  return ergebnis;
}

// Both null checks come before the first access. For fonts that are not CID-keyed, cutting assigns
// new glyph numbers, so the texts must be carried over before Build runs.
EmbeddedFontResult FontEmbedder::Embed(std::shared_ptr<const TrueTypeFont> program,
                                       const std::set<std::int32_t>* usedGids, std::int32_t erste,
                                       bool compress, const GlyphTexte* texte) {
  if (program == nullptr)
    throw base::ArgumentNullFehler("program");
  if (usedGids == nullptr)
    throw base::ArgumentNullFehler("usedGids");
  if (program->IsCidKeyedCff())
    return EmbedCidKeyedSubset(std::move(program), *usedGids, erste, compress, texte);

  std::shared_ptr<const TrueTypeFont> teil;
  std::map<std::int32_t, std::int32_t> abbildung;
  try {
    std::tie(teil, abbildung) = SubsetToUsedGlyphs(program, *usedGids);
  } catch (const std::exception&) {
    teil = nullptr;
  }
  // With the full font the numbers stay as they were, so the identity map has to replace whatever
  // abbildung held.
  if (teil == nullptr) {
    teil = program;
    abbildung = IdentityMap(program->GlyphCount());
  }

  GlyphTexte neueTexte;
  if (texte != nullptr) {
    // If glyph 40 became glyph 2, its text moves from key 40 to key 2. Texts of glyphs missing
    // from the subset are dropped.
    for (const auto& [alt, text] : *texte)
      if (const auto it = abbildung.find(alt); it != abbildung.end())
        neueTexte[it->second] = text;
  }
  auto objekte =
      Type0FontBuilder::Build(teil.get(), erste, compress, neueTexte.empty() ? nullptr : &neueTexte);
  EmbeddedFontResult ergebnis;
  ergebnis.Type0Reference = objekte.Type0Reference;
  ergebnis.Objects = std::move(objekte.Objects);
  ergebnis.NextObjectNumber = objekte.NextObjectNumber;
  ergebnis.SubsetProgram = std::move(teil);
  ergebnis.GlyphMap = std::move(abbildung);
  return ergebnis;
}

}  // namespace velmor::documents
