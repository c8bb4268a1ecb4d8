// CFF-Ausschnitte echter Schriften (namensgeschlüsselt: URW und TeX Gyre; CID-geschlüsselt: Noto
// Sans CJK): jede behaltene Glyphe hat denselben Umriss wie in der Quelle, nach FreeType und nach
// dem eigenen Leser, weggelassene sind ein endchar, und fontTools liest das Ergebnis samt ROS und
// charset, ots-sanitize nimmt es an. Kleine gebaute Schriften für seac, Rekursion, CID-Schriften
// mit hintereinanderliegenden Private DICTs und die Fehler.

#include "fonts/CffSubsetter.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "base/Fehler.h"
#include "base/TempOrdner.h"
#include "fonts/CffOutlines.h"
#include "fonts/TrueTypeCollection.h"
#include "fonts/TrueTypeSubsetter.h"
#include "fonts/tests/FreeTypeGesicht.h"
#include "fonts/tests/Schriftbau.h"

namespace velmor::fonts {
namespace {

using test::Gesicht;
using test::Puffer;

// Gives null when the file cannot be read, so callers decide between failing and skipping. The
// index counts only for collections; a single font ignores it.
std::shared_ptr<const TrueTypeFont> Lade(const std::string& pfad, int index = 0) {
  auto bytes = test::LiesDatei(pfad);
  if (!bytes)
    return nullptr;
  auto geteilt = std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes));
  if (TrueTypeCollection::IsCollection(*geteilt))
    return TrueTypeCollection::ParseFont(*geteilt, index);
  return TrueTypeFont::Parse(geteilt);
}

// The command goes through the shell with the script and each argument in single quotes, so none
// of them may contain a single quote; that is why the scripts use double quotes throughout.
// Standard error is merged into the output: a Python traceback then shows up in the returned text
// and breaks the comparison in the caller, which does not see the exit status.
std::string Python(const std::string& skript, const std::filesystem::path& datei,
                   const std::vector<std::string>& weitere = {}) {
  std::string befehl = "/usr/bin/python3 -c '" + skript + "' '" + datei.string() + "'";
  for (const auto& w : weitere)
    befehl += " '" + w + "'";
  befehl += " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> rohr(popen(befehl.c_str(), "r"), pclose);
  std::string aus;
  char puffer[4096];
  std::size_t n;
  while (rohr && (n = fread(puffer, 1, sizeof puffer, rohr.get())) > 0)
    aus.append(puffer, n);
  return aus;
}

// Schneidet die Glyphen des Texts aus; legt den Ausschnitt in aus ab, wenn gegeben.
void PruefeAusschnitt(const std::shared_ptr<const TrueTypeFont>& quelle, const std::filesystem::path& ordner,
                      std::u16string_view text = u"Zwölf Boxkämpfer jagen Viktor, 漢字仮名交じり文",
                      std::vector<std::uint8_t>* aus = nullptr) {
  // Glyph numbers of the source stay valid in the subset, as the equal glyph counts below demand.
  // That is what allows the same number g to be loaded from both faces.
  const auto ids = quelle->GlyphIdsForText(text);
  const auto bytes = CffSubsetter::Subset(quelle.get(), ids);
  if (aus)
    *aus = bytes;
  EXPECT_LT(bytes.size(), quelle->Bytes().size());
  const auto teil = TrueTypeFont::Parse(bytes);
  EXPECT_EQ(teil->GlyphCount(), quelle->GlyphCount());
  // A member of a collection is first written out as a font of its own, so that FreeType opens the
  // same member that was subset and not the first one in the file.
  const auto einzeln = quelle->AlsEinzeldatei();
  const Gesicht alt(einzeln), neu(bytes);
  ASSERT_TRUE(alt.face && neu.face);
  std::set<int> behalten(ids.begin(), ids.end());
  // Glyph 0 belongs to every subset even when the text does not ask for it.
  behalten.insert(0);
  for (int g : behalten)
    ASSERT_EQ(alt.Umriss(g), neu.Umriss(g)) << "Glyphe " << g;
  // Weggelassene Glyphen sind leer.
  for (int g = 1; g < 200 && g < quelle->GlyphCount(); ++g)
    if (!behalten.contains(g)) {
      // A dropped glyph must still load without error, with no points; a broken charstring would
      // fail the first check. Only numbers below 200 are sampled, which keeps the test quick on
      // fonts with tens of thousands of glyphs. Loading unscaled avoids having to choose a size.
      ASSERT_EQ(FT_Load_Glyph(neu.face, static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE), 0);
      EXPECT_EQ(neu.face->glyph->outline.n_points, 0) << g;
    }
  for (const char* weg : {"GSUB", "GPOS", "GDEF", "kern"}) {
    TableEntry e;
    EXPECT_FALSE(teil->TryGetTable(weg, e)) << weg;
  }
  const auto datei = ordner / "teil.otf";
  std::ofstream(datei, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // fontTools decodes tables only when they are accessed, so the script touches each one and then
  // the CharStrings. GlyphOrder is left out because it is not a real table of the file. Success
  // prints nothing, so the expected output is the empty string.
  EXPECT_EQ(Python("import sys\nfrom fontTools.ttLib import TTFont\nf=TTFont(sys.argv[1])\n"
                   "[f[t] for t in f.keys() if t != \"GlyphOrder\"]\nf[\"CFF \"].cff[0].CharStrings",
                   datei),
            "");
  // The result of std::system is a wait status, not an exit code. The shell reports an unknown
  // command with exit code 127, which has to be told apart from a rejected font before the status
  // is compared with 0.
  const int code = std::system(("ots-sanitize '" + datei.string() + "' >/dev/null 2>&1").c_str());
  ASSERT_NE(WEXITSTATUS(code), 127) << "ots-sanitize (opentype-sanitizer) fehlt";
  EXPECT_EQ(code, 0) << "ots-sanitize lehnt den Ausschnitt ab";
}

TEST(CffSubsetter, AusschnitteNamensgeschluesselterSchriften) {
  base::TempOrdner ordner;
  for (const char* pfad : {"/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf",
                           "/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf",
                           "/usr/share/texmf/fonts/opentype/public/tex-gyre/texgyretermes-regular.otf"}) {
    SCOPED_TRACE(pfad);
    const auto quelle = Lade(pfad);
    // These fonts are required: a missing file fails the test, unlike in the Cantarell test, which
    // skips.
    ASSERT_TRUE(quelle);
    PruefeAusschnitt(quelle, ordner.Pfad());
  }
}

// Cantarell (fonts-cantarell) trägt eine eigene Kodierung, deren Offset in die neue Anordnung
// zeigte: der Ausschnitt lehnt sie ab, eingebettet wird die ganze Schrift.
TEST(CffSubsetter, EigeneKodierungEinerEchtenSchrift) {
  for (const char* pfad : {"/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf",
                           "/usr/share/fonts/opentype/cantarell/Cantarell-Bold.otf"}) {
    SCOPED_TRACE(pfad);
    const auto quelle = Lade(pfad);
    // The skip leaves the whole test, so a missing Regular also means that Bold is not tried.
    if (!quelle)
      GTEST_SKIP() << pfad << " fehlt (fonts-cantarell)";
    const std::vector<int> ids = {1, 2, 3};
    try {
      CffSubsetter::Subset(quelle.get(), ids);
      ADD_FAILURE();
    } catch (const base::FormatFehler& e) {
      EXPECT_STREQ(e.what(), "CFF: eigene Kodierung — Ganzdatei-Fallback.");
    }
  }
}

// Zeichnet jede genannte Glyphe der Quelle (eine Schrift einer Sammlung) und des Ausschnitts (eine
// sfnt-Datei oder eine nackte CFF-Tabelle, dort über den Namen "cidNNNNN" aus ihrem charset) mit
// den Stiften von fontTools und vergleicht die Zeichenbefehle (in der sfnt-Datei auch die
// Vorschübe); gibt "gezeichnet N" aus, N die Glyphen mit Umriss, oder die Glyphen, die abweichen.
constexpr const char* kStiftVergleich =
    "import sys\nfrom fontTools.ttLib import TTFont\nfrom fontTools.cffLib import CFFFontSet\n"
    "from fontTools.pens.recordingPen import RecordingPen\n"
    "q=TTFont(sys.argv[2],fontNumber=int(sys.argv[3]),lazy=True)\ngq,namen=q.getGlyphSet(),q.getGlyphOrder()"
    "\n"
    "if sys.argv[1].endswith(\".cff\"):\n c=CFFFontSet()\n c.decompile(open(sys.argv[1],\"rb\"),None)\n"
    " gt=c[0].CharStrings\n breite=lambda n:gq[n].width\n"
    "else:\n gt=TTFont(sys.argv[1],lazy=True).getGlyphSet()\n breite=lambda n:gt[n].width\n"
    "n=0\n"
    "for g in sys.argv[4].split(\",\"):\n"
    " name=namen[int(g)]\n a,b=RecordingPen(),RecordingPen()\n gq[name].draw(a)\n gt[name].draw(b)\n"
    " if a.value!=b.value or gq[name].width!=breite(name): print(\"weicht ab:\",g)\n"
    " n+=bool(a.value)\n"
    "print(\"gezeichnet\",n)";

// Die installierten Noto-CJK-Sammlungen legen alle Private DICTs hintereinander und die lokalen
// Unterprogramme dahinter (früher: "CFF: lokale Subrs nicht direkt hinter dem Private DICT.", und
// ein PDF trug die ganze Schrift). Der Ausschnitt behält nur die Font DICTs der behaltenen Glyphen
// und die aufgerufenen Unterprogramme; fontTools zeichnet jede behaltene Glyphe wie in der Quelle,
// ots-sanitize nimmt ihn an, und er ist klein.
TEST(CffSubsetter, AusschnitteEchterCidSchriften) {
  // Index selects the member of the collection. It goes to Lade and, as text, to the script as its
  // font number, so both sides compare the same member.
  struct Fall {
    const char* Pfad;
    int Index;
  };
  const Fall faelle[] = {{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 2},
                         {"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0},
                         {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Regular.ttc", 3},
                         {"/usr/share/fonts/opentype/noto/NotoSerifCJK-Bold.ttc", 1}};
  const std::u16string text =
      u"编辑器打开了三个文件。\n调试会话已经结束，没有错误。\n字体只嵌入用到的字形！ 漢字かな";
  base::TempOrdner ordner;
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.Pfad);
    const auto quelle = Lade(f.Pfad, f.Index);
    ASSERT_TRUE(quelle) << "fonts-noto-cjk fehlt";
    ASSERT_TRUE(quelle->IsCidKeyedCff());
    std::vector<std::uint8_t> bytes;
    // A failed ASSERT inside the helper only returns from the helper. Without this wrapper the
    // loop would carry on with bytes that may still be empty.
    ASSERT_NO_FATAL_FAILURE(PruefeAusschnitt(quelle, ordner.Pfad(), text, &bytes));
    // Gut 30 Glyphen: die Glyphnummern bleiben, und hmtx, vmtx und cmap der ganzen Schrift gehen mit;
    // gemessen 1,09 bis 1,10 MB; die CFF-Tabelle allein hatte 15 MB.
    EXPECT_LT(bytes.size(), 1'200'000u);
    const auto teil = TrueTypeFont::Parse(bytes);
    ASSERT_TRUE(teil->IsCidKeyedCff());
    // The whole mapping must be equal, not just the part for kept glyphs: numbers and CIDs of the
    // dropped glyphs survive although their outlines are gone.
    EXPECT_EQ(CffSubsetter::TryReadGidToCid(teil.get()), CffSubsetter::TryReadGidToCid(quelle.get()));
    EXPECT_EQ(CffSubsetter::TryReadCidSystemInfo(teil.get()),
              CffSubsetter::TryReadCidSystemInfo(quelle.get()));

    auto ids = quelle->GlyphIdsForText(text);
    ids.push_back(0);
    std::string liste;
    const auto einzeln = quelle->AlsEinzeldatei();
    const Gesicht alt(einzeln);
    int mitUmriss = 0;
    // The set sorts the numbers and removes duplicates. The list for the script and the counter
    // come from the same loop, so the number of outlines expected here and the number counted by
    // the script refer to the same glyphs. Glyph 0 was added above because the subset contains it
    // anyway.
    for (int g : std::set<int>(ids.begin(), ids.end())) {
      liste += (liste.empty() ? "" : ",") + std::to_string(g);
      mitUmriss += alt.Umriss(g).at(1) > 0;
    }
    const auto datei = ordner.Pfad() / "cid.otf";
    std::ofstream(datei, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // The script receives the subset, the source, the member index and the glyph list, in that
    // order. The exact comparison catches a deviating glyph as an extra line and a Python error as
    // a traceback.
    EXPECT_EQ(Python(kStiftVergleich, datei, {f.Pfad, std::to_string(f.Index), liste}),
              "gezeichnet " + std::to_string(mitUmriss) + "\n");

    // Das dichte Schriftprogramm für PDF: nur die behaltenen Glyphen, über ihre CIDs zu finden.
    const auto dicht = CffSubsetter::SubsetCidDicht(quelle.get(), ids);
    // Gemessen 58 bis 72 KB, fast alles Offsets der leeren Platzhalter, die Flate im PDF wegpackt.
    EXPECT_LT(dicht.size(), 80'000u);
    // The suffix .cff makes the script take its branch for a bare table. Widths are then read from
    // the source on both sides, so this run compares outlines only, which it finds by glyph name
    // instead of by number.
    const auto cffDatei = ordner.Pfad() / "dicht.cff";
    std::ofstream(cffDatei, std::ios::binary)
        .write(reinterpret_cast<const char*>(dicht.data()), static_cast<std::streamsize>(dicht.size()));
    EXPECT_EQ(Python(kStiftVergleich, cffDatei, {f.Pfad, std::to_string(f.Index), liste}),
              "gezeichnet " + std::to_string(mitUmriss) + "\n");
  }
  // Die ganze Schrift geht über den TrueType-Teiler nicht mehr mit.
  const auto quelle = Lade(faelle[0].Pfad, faelle[0].Index);
  const std::vector<int> ids = {1, 2, 3};
  // The general subsetter is given the same CFF font here; the limit of 1.2 million bytes shows
  // that it does not return the whole font, and the glyph count shows that the numbering is kept.
  const auto teil = TrueTypeSubsetter::SubsetWithMap(quelle.get(), ids);
  EXPECT_LT(teil.FontBytes.size(), 1'200'000u);
  EXPECT_EQ(TrueTypeFont::Parse(teil.FontBytes)->GlyphCount(), quelle->GlyphCount());
}

// Dieselbe Schrift, von fontTools neu geschrieben (jedes Private DICT mit seinen Unterprogrammen
// dahinter), prüft den CID-Weg an einer zweiten Anordnung echter Daten.
TEST(CffSubsetter, AusschnittEinerUmgeschriebenenCidSchrift) {
  base::TempOrdner ordner;
  const auto neu = ordner.Pfad() / "cjk.otf";
  // The script touches the CFF table before saving, because fontTools copies tables that were
  // never loaded byte for byte. Only a decoded table is written anew with its own arrangement.
  ASSERT_EQ(Python("import sys\nfrom fontTools.ttLib import TTFont\n"
                   "f=TTFont(\"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc\",fontNumber=0)\n"
                   "f[\"CFF \"].cff[0]\nf.save(sys.argv[1])",
                   neu),
            "");
  const auto umgeschrieben = Lade(neu.string());
  ASSERT_TRUE(umgeschrieben);
  // Confirms that the rewritten font is still CID-keyed; otherwise the check below would run
  // through the path for name-keyed fonts and prove nothing about this one.
  ASSERT_TRUE(CffSubsetter::TryReadGidToCid(umgeschrieben.get()));
  PruefeAusschnitt(umgeschrieben, ordner.Pfad());
}

TEST(CffSubsetter, CidLeserWieFontTools) {
  const char* pfad = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
  const auto quelle = Lade(pfad);
  ASSERT_TRUE(quelle);
  const auto ros = CffSubsetter::TryReadCidSystemInfo(quelle.get());
  const auto cids = CffSubsetter::TryReadGidToCid(quelle.get());
  ASSERT_TRUE(ros.Found);
  ASSERT_TRUE(cids);
  base::TempOrdner ordner;
  const auto datei = ordner.Pfad() / "cjk.otf";
  const auto einzeln = quelle->AlsEinzeldatei();
  std::ofstream(datei, std::ios::binary)
      .write(reinterpret_cast<const char*>(einzeln.data()), static_cast<std::streamsize>(einzeln.size()));
  // The output has a fixed order: registry, ordering and supplement, then the length of the
  // charset, then the CIDs of the first 2000 glyphs. The script drops the first three letters of
  // each glyph name to get the number and maps .notdef to 0.
  const std::string aus = Python(
      "import sys\nfrom fontTools.ttLib import TTFont\nt=TTFont(sys.argv[1])[\"CFF \"].cff[0]\n"
      "print(*t.ROS)\nc=t.charset\nprint(len(c))\n"
      "print(*[0 if n==\".notdef\" else int(n[3:]) for n in c[:2000]])",
      datei);
  // Reading with >> splits at white space, which works as long as registry and ordering are single
  // words.
  std::istringstream ein(aus);
  std::string registry, ordering;
  int supplement, anzahl;
  ein >> registry >> ordering >> supplement >> anzahl;
  EXPECT_EQ(ros.Registry, registry);
  EXPECT_EQ(ros.Ordering, ordering);
  EXPECT_EQ(ros.Supplement, supplement);
  ASSERT_EQ(static_cast<int>(cids->size()), anzahl);
  for (int g = 0; g < 2000; ++g) {
    int cid;
    ein >> cid;
    ASSERT_EQ((*cids)[static_cast<std::size_t>(g)], cid) << g;
  }
  const auto namensgeschluesselt = Lade("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
  // For a name-keyed font both readers report that there is nothing to find instead of throwing. A
  // null font is an error of the caller and does throw.
  EXPECT_FALSE(CffSubsetter::TryReadGidToCid(namensgeschluesselt.get()));
  EXPECT_FALSE(CffSubsetter::TryReadCidSystemInfo(namensgeschluesselt.get()).Found);
  EXPECT_THROW(CffSubsetter::TryReadGidToCid(nullptr), base::ArgumentNullFehler);
}

// ---- kleine gebaute Schriften --------------------------------------------------------------

void Int5(Puffer& p, std::int32_t v) {
  p.push_back(29);
  test::U32(p, static_cast<std::uint32_t>(v));
}

// Eine namensgeschlüsselte CFF-Tabelle mit festen Offsets (alles in 5-Byte-Zahlen). Der Subrs-Eintrag
// zeigt subrsVersatz Bytes weiter als direkt hinter das Private DICT; dazwischen steht eine Lücke.
Puffer CffTabelle(const std::vector<Puffer>& charStrings, const std::vector<Puffer>& lokal,
                  const std::vector<Puffer>& global = {}, std::int32_t subrsVersatz = 0) {
  const Puffer name = CffSubsetter::EncodeIndex({{'T'}});
  const Puffer strings = CffSubsetter::EncodeIndex({});
  const Puffer gsubrs = CffSubsetter::EncodeIndex(global);
  const Puffer cs = CffSubsetter::EncodeIndex(charStrings);
  const Puffer lsubrs = lokal.empty() ? Puffer{} : CffSubsetter::EncodeIndex(lokal);
  Puffer priv;
  // Without local subroutines the Private DICT is empty and the Top DICT records size 0. Otherwise
  // it has 6 bytes, so a shift of 0 points right behind it and a shift of 3 points to byte 9,
  // counted from its start.
  if (!lokal.empty()) {
    Int5(priv, 6 + subrsVersatz);
    priv.push_back(19);
  }
  // Called twice: first with zeros, only to measure the INDEX, then with the real offsets. This
  // works because Int5 takes five bytes for any value, so both results have the same size.
  const auto top = [&](std::int32_t csOff, std::int32_t privOff) {
    Puffer d;
    Int5(d, csOff);
    d.push_back(17);
    Int5(d, static_cast<std::int32_t>(priv.size()));
    Int5(d, privOff);
    d.push_back(18);
    return CffSubsetter::EncodeIndex({d});
  };
  const std::int32_t vorCs =
      4 + static_cast<std::int32_t>(name.size() + top(0, 0).size() + strings.size() + gsubrs.size());
  Puffer t = {1, 0, 4, 4};
  t.insert(t.end(), name.begin(), name.end());
  // The Private DICT follows the CharStrings directly, so its offset is the start of the
  // CharStrings plus their size. The insertions below must keep this order.
  const Puffer topIndex = top(vorCs, vorCs + static_cast<std::int32_t>(cs.size()));
  t.insert(t.end(), topIndex.begin(), topIndex.end());
  t.insert(t.end(), strings.begin(), strings.end());
  t.insert(t.end(), gsubrs.begin(), gsubrs.end());
  t.insert(t.end(), cs.begin(), cs.end());
  t.insert(t.end(), priv.begin(), priv.end());
  // The gap is really written only up to 16 bytes. A larger shift therefore leaves the Subrs
  // offset pointing past the end of the table, which the error case with 100000 uses.
  t.insert(t.end(), static_cast<std::size_t>(std::clamp(subrsVersatz, 0, 16)), 0xEE);
  t.insert(t.end(), lsubrs.begin(), lsubrs.end());
  return t;
}

// Der Umriss einer Glyphe nach dem eigenen CFF-Leser als Text.
std::string Zeichne(const CffOutlines& cff, int glyphe) {
  // Writes each drawing command as a letter with its coordinates and a trailing space, for example
  // "M0,0 L61,0 ". The format %g prints whole numbers without decimals, so the expected texts stay
  // short.
  struct Aufnahme final : IGlyphOutlineSink {
    std::string text;
    void MoveTo(double x, double y) override { text += "M" + Zahl(x) + "," + Zahl(y) + " "; }
    void LineTo(double x, double y) override { text += "L" + Zahl(x) + "," + Zahl(y) + " "; }
    void CubicTo(double x1, double y1, double x2, double y2, double x, double y) override {
      text += "C" + Zahl(x1) + "," + Zahl(y1) + "," + Zahl(x2) + "," + Zahl(y2) + "," + Zahl(x) + "," +
              Zahl(y) + " ";
    }
    static std::string Zahl(double v) {
      char b[32];
      std::snprintf(b, sizeof b, "%g", v);
      return b;
    }
  } aufnahme;
  CffOutlines::Rahmen rahmen;
  // The bounds are required by the call but ignored, as is any result; the text holds whatever was
  // drawn. Dropped glyphs therefore compare equal to an empty string.
  cff.Interpret(glyphe, &aufnahme, rahmen);
  return aufnahme.text;
}

std::shared_ptr<const TrueTypeFont> CffSchrift(const Puffer& cff, int glyphen) {
  // GSUB and cmap are dummies that let a test see which tables a subset drops and which it keeps.
  // The glyph count is passed separately from the CharStrings, so a test can make the two disagree
  // on purpose.
  return TrueTypeFont::Parse(
      test::BaueSchrift({{"CFF ", cff}, {"GSUB", Puffer(8, 0)}, {"cmap", Puffer{0, 0, 0, 0}}}, glyphen));
}

// Turns the outcome into text, so success and each message can be compared in the same way. Errors
// of other types are not caught and end the test.
std::string Fehler(const std::shared_ptr<const TrueTypeFont>& f, std::vector<int> ids) {
  try {
    CffSubsetter::Subset(f.get(), ids);
  } catch (const base::FormatFehler& e) {
    return e.what();
  }
  return "(kein Fehler)";
}

TEST(CffSubsetter, GebauteSchriften) {
  const Puffer leer = {14};                               // endchar
  const Puffer seac = {139, 139, 139, 139, 14};           // vier Werte vor endchar
  // In one-byte numbers 139 stands for 0 and 200 for 200 - 139 = 61, so this moves to (0,0) and
  // draws a line to (61,0).
  const Puffer strich = {139, 139, 21, 200, 139, 5, 14};  // rmoveto, rlineto
  // The glyphs are 0 empty, 1 line, 2 accent form, 3 line, 4 empty, 5 line. The subset below keeps
  // 0 and 5, so the accent form in glyph 2 is dropped and must not cause an error there.
  const auto f = CffSchrift(CffTabelle({leer, strich, seac, strich, leer, strich}, {}), 6);
  // 5, -1 und die Glyphenzahl: nur 0 und 5 bleiben.
  const std::vector<int> ids = {5, -1, 6};
  const auto teil = TrueTypeFont::Parse(CffSubsetter::Subset(f.get(), ids));
  TableEntry e, andere;
  EXPECT_FALSE(teil->TryGetTable("GSUB", andere));
  EXPECT_TRUE(teil->TryGetTable("cmap", andere));
  ASSERT_TRUE(teil->TryGetTable("CFF ", e));
  const auto cff =
      teil->Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
  std::int64_t ende;
  // Nothing in the table says where the Top DICT INDEX starts. The Name INDEX is read only for its
  // end, which is the start of the next one.
  auto name = CffSubsetter::ReadIndex(cff, 4, ende);
  auto top = CffSubsetter::ReadIndex(cff, ende, ende);
  const auto dict = CffSubsetter::ParseDict(
      cff.subspan(static_cast<std::size_t>(top[0].Offset), static_cast<std::size_t>(top[0].Length)));
  const auto csOffset = std::find_if(dict.begin(), dict.end(), [](const auto& d) { return d.Operator == 17; })
                            ->OperandValues[0]
                            .second;
  const auto cs = CffSubsetter::ReadIndex(cff, csOffset, ende);
  ASSERT_EQ(cs.size(), 6u);
  // The dropped glyphs are one byte long, including lines and the accent form that were longer in
  // the source.
  for (int g : {1, 2, 3, 4})
    EXPECT_EQ(cs[static_cast<std::size_t>(g)].Length, 1) << g;
  EXPECT_EQ(cs[5].Length, static_cast<std::int32_t>(strich.size()));
  EXPECT_FALSE(
      std::any_of(dict.begin(), dict.end(), [](const auto& d) { return d.Operator == 15; }));  // kein charset
  // seac nur bei benutzten Glyphen.
  EXPECT_EQ(Fehler(f, {2}), "CFF: seac-Glyphe — Ganzdatei-Fallback.");
  EXPECT_EQ(Fehler(f, {1, 3}), "(kein Fehler)");
  // Eine Kette von 61 lokalen Unterprogrammen.
  std::vector<Puffer> kette;
  // Subroutine i calls number i + 1: the byte 139 + (i + 1) - 107 encodes the value i + 1 - 107,
  // and the bias 107 brings it back. For i = 0 that is byte 33, value -106, number 1. Number 61
  // only returns, so the chain ends by itself and it is the depth alone that must be refused.
  for (int i = 0; i < 62; ++i)
    kette.push_back(i < 61 ? Puffer{static_cast<std::uint8_t>(139 + (i + 1) - 107), 10, 11} : Puffer{11});
  const auto tief =
      CffSchrift(CffTabelle({leer, Puffer{static_cast<std::uint8_t>(139 - 107), 10, 14}}, kette), 2);
  EXPECT_EQ(Fehler(tief, {1}), "CFF: Subr-Rekursion zu tief.");
  // Lokale Unterprogramme hinter einer Lücke werden dort gelesen; die aufgerufenen stehen im
  // Ausschnitt direkt hinter dem Private DICT, die anderen werden leer, die am Ende fallen weg.
  const Puffer ruft = {static_cast<std::uint8_t>(139 + 1 - 107), 10, 14};  // callsubr 1
  // Numbers 0 and 3 are full charstrings, number 2 only returns, and just number 1 is called.
  // Numbers are kept rather than reassigned, since the charstring still carries its operand: 0
  // stays as an empty entry, while 2 and 3 can go.
  const std::vector<Puffer> lokal = {strich, Puffer{139, 139, 21, 200, 139, 5, 11}, Puffer{11}, strich};
  const auto versetzt = CffSchrift(CffTabelle({leer, ruft, strich}, lokal, {}, 3), 3);
  const auto teilVersetzt = TrueTypeFont::Parse(CffSubsetter::Subset(versetzt.get(), std::vector<int>{1}));
  const auto alleOutlines = CffOutlines::Create(*versetzt), teilOutlines = CffOutlines::Create(*teilVersetzt);
  EXPECT_EQ(Zeichne(*alleOutlines, 1), Zeichne(*teilOutlines, 1));
  EXPECT_EQ(Zeichne(*teilOutlines, 1), "M0,0 L61,0 ");
  ASSERT_TRUE(teilVersetzt->TryGetTable("CFF ", e));
  const auto teilCff =
      teilVersetzt->Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
  // The Private DICT and the subroutines are the last parts of the table, so they are found from
  // the end: 13 bytes of INDEX with the 6-byte DICT before them.
  const auto privat = CffSubsetter::ParseDict(teilCff.subspan(teilCff.size() - 6 - 13, 6));
  ASSERT_EQ(privat.size(), 1u);
  EXPECT_EQ(privat[0].Operator, 19);
  EXPECT_EQ(privat[0].OperandValues[0].second, 6);
  // The count is 2 with one-byte offsets 1, 1, 8: entry 0 is empty and entry 1 has the 7 bytes of
  // the called subroutine. Together that is 2 + 1 + 3 + 7 = 13 bytes.
  EXPECT_EQ(Puffer(teilCff.end() - 13, teilCff.end()),
            (Puffer{0, 2, 1, 1, 1, 8, 139, 139, 21, 200, 139, 5, 11}));
  EXPECT_EQ(Fehler(CffSchrift(CffTabelle({leer, ruft}, lokal, {}, 100000), 2), {1}),
            "CFF: lokale Subrs jenseits der Tabelle.");
  // The table holds three charstrings while the font declares two glyphs.
  EXPECT_EQ(Fehler(CffSchrift(CffTabelle({leer, leer, leer}, {}), 2), {}),
            "CFF: CharStrings-Anzahl weicht von maxp ab.");
  // Viele Aufrufe je Ebene: die Schrittgrenze hält die Zeit beschränkt.
  std::vector<Puffer> breit;
  // Each of the first 39 subroutines calls the next one twice, so following the calls naively
  // would mean about 2^39 visits to the last. The chain has fewer levels than the one above and
  // must be stopped for its cost, with a different message.
  for (int i = 0; i < 40; ++i)
    breit.push_back(i < 39 ? Puffer{static_cast<std::uint8_t>(139 + (i + 1) - 107), 10,
                                    static_cast<std::uint8_t>(139 + (i + 1) - 107), 10, 11}
                           : Puffer{11});
  const auto teuer =
      CffSchrift(CffTabelle({leer, Puffer{static_cast<std::uint8_t>(139 - 107), 10, 14}}, breit), 2);
  EXPECT_EQ(Fehler(teuer, {1}), "CFF: Charstring zu aufwendig.");
  EXPECT_THROW(CffSubsetter::Subset(nullptr, ids), base::ArgumentNullFehler);
}

// Eine CID-geschlüsselte CFF-Tabelle wie Noto Sans CJK: drei Font DICTs, ihre Private DICTs
// hintereinander, die lokalen Unterprogramme aller dahinter. Glyphe 1 (FD 0) ruft ihr lokales
// Unterprogramm 1, Glyphe 2 (FD 1) das globale 0 und ihr lokales 0, Glyphe 3 (FD 2) zeichnet selbst.
Puffer CidTabelle() {
  const Puffer strich = {139, 139, 21, 200, 139, 5, 14};
  // Byte 33 is the value -106, number 1 after the bias, and byte 32 is number 0. Glyph 2 uses the
  // global subroutine (operator 29) for its move and the local one (operator 10) for its line, so
  // its outline is right only when both are found.
  const std::vector<Puffer> charStrings = {{14}, {32 + 1, 10, 14}, {32, 29, 32, 10, 14}, strich};
  const std::vector<Puffer> global = {{139, 150, 21, 11}};
  // FD 0 has three entries of which number 1 is used, FD 1 has one, and FD 2 has none. The line
  // lengths differ, 239 - 139 = 100 against 61, so a call into the wrong Font DICT is visible in
  // the outline.
  const std::vector<std::vector<Puffer>> lokal = {
      {{139, 139, 21, 11}, {139, 139, 21, 239, 139, 5, 11}, {11}}, {{200, 139, 5, 11}}, {}};
  const Puffer name = CffSubsetter::EncodeIndex({{'C', 'I', 'D'}});
  const Puffer strings =
      CffSubsetter::EncodeIndex({{'A', 'd', 'o', 'b', 'e'}, {'I', 'd', 'e', 'n', 't', 'i', 't', 'y'}});
  const Puffer gsubrs = CffSubsetter::EncodeIndex(global);
  // Format 0 with one CID for each glyph from 1 on; glyph 0 is not listed because its CID is
  // always 0. The CIDs are ten times the glyph numbers so that the two cannot be mixed up
  // unnoticed.
  const Puffer charset = {0, 0, 10, 0, 20, 0, 30};
  // Format 0 again: after the format byte, one Font DICT number for each of the four glyphs.
  const Puffer fdSelect = {0, 0, 0, 1, 2};
  const Puffer cs = CffSubsetter::EncodeIndex(charStrings);
  const auto top = [&](std::int32_t basis) {
    Puffer d;
    // String numbers 0 to 390 are predefined, so the first two strings of this font have the
    // numbers 391 and 392.
    Int5(d, 391);
    Int5(d, 392);
    Int5(d, 0);
    d.insert(d.end(), {12, 30});  // ROS
    Int5(d, basis);
    d.push_back(15);
    Int5(d, basis + static_cast<std::int32_t>(charset.size() + fdSelect.size()));
    d.push_back(17);
    Int5(d, basis + static_cast<std::int32_t>(charset.size() + fdSelect.size() + cs.size()));
    d.insert(d.end(), {12, 36});
    Int5(d, basis + static_cast<std::int32_t>(charset.size()));
    d.insert(d.end(), {12, 37});
    return CffSubsetter::EncodeIndex({d});
  };
  const auto basis =
      static_cast<std::int32_t>(4 + name.size() + top(0).size() + strings.size() + gsubrs.size());
  // Jedes Private DICT: Subrs (5-Byte-Zahl) oder nichts, dann defaultWidthX 500.
  constexpr std::int32_t kPrivat = 6 + 4;
  // Like top, this is called with 0 to learn the size and again with the real start. The Private
  // DICTs follow the FDArray, so their position depends on its size.
  const auto fdArray = [&](std::int32_t anfang) {
    std::vector<Puffer> dicts;
    for (int i = 0; i < 3; ++i) {
      Puffer d;
      Int5(d, kPrivat);
      Int5(d, anfang + i * kPrivat);
      d.push_back(18);
      dicts.push_back(d);
    }
    return CffSubsetter::EncodeIndex(dicts);
  };
  const auto fdAnfang = basis + static_cast<std::int32_t>(charset.size() + fdSelect.size() + cs.size());
  const auto privAnfang = fdAnfang + static_cast<std::int32_t>(fdArray(0).size());
  std::vector<Puffer> lsubrs;
  for (const auto& l : lokal)
    lsubrs.push_back(CffSubsetter::EncodeIndex(l));
  Puffer privs;
  std::int32_t subrsStelle = privAnfang + 3 * kPrivat;
  for (int i = 0; i < 3; ++i) {
    // Subrs counts from the start of its own Private DICT, so that start is subtracted from the
    // absolute position. For FD 0 this gives 3 * 10 = 30; the first INDEX has 19 bytes, so FD 1
    // gets 30 + 19 - 10 = 39. FD 2 points to an empty INDEX.
    Int5(privs, subrsStelle - (privAnfang + i * kPrivat));
    privs.push_back(19);
    privs.insert(privs.end(), {28, 1, 244, 20});  // defaultWidthX 500
    subrsStelle += static_cast<std::int32_t>(lsubrs[static_cast<std::size_t>(i)].size());
  }
  Puffer t = {1, 0, 4, 4};
  const Puffer topIndex = top(basis);
  // This order is the one that the offsets in top and basis assume; FDArray, Private DICTs and
  // subroutines follow in the statements below.
  for (const Puffer* teil : {&name, &topIndex, &strings, &gsubrs, &charset, &fdSelect, &cs})
    t.insert(t.end(), teil->begin(), teil->end());
  const Puffer fds = fdArray(privAnfang);
  t.insert(t.end(), fds.begin(), fds.end());
  t.insert(t.end(), privs.begin(), privs.end());
  for (const auto& l : lsubrs)
    t.insert(t.end(), l.begin(), l.end());
  return t;
}

TEST(CffSubsetter, GebauteCidSchrift) {
  const auto quelle = CffSchrift(CidTabelle(), 4);
  ASSERT_TRUE(quelle->IsCidKeyedCff());
  const auto alle = CffOutlines::Create(*quelle);
  EXPECT_EQ(Zeichne(*alle, 1), "M0,0 L100,0 ");
  EXPECT_EQ(Zeichne(*alle, 2), "M0,11 L61,11 ");
  EXPECT_EQ(Zeichne(*alle, 3), "M0,0 L61,0 ");
  struct Fall {
    std::vector<int> Benutzt;
    std::vector<int> FdJeGlyphe;  // nach dem neuen FDSelect
    int Fds;
  };
  // Weggelassene Glyphen gehören zum Bereich der behaltenen davor.
  const Fall faelle[] = {
      {{1, 3}, {0, 0, 0, 1}, 2}, {{3}, {0, 0, 0, 1}, 2}, {{2}, {0, 0, 1, 1}, 2}, {{}, {0, 0, 0, 0}, 1}};
  // With {1, 3}, glyphs 0 and 1 use FD 0 and glyph 3 uses FD 2. Two Font DICTs remain and are
  // renumbered, so the old 2 becomes 1; glyph 2 is dropped and joins the range before it, which
  // gives 0, 0, 0, 1. With nothing requested, glyph 0 alone still keeps FD 0.
  for (const Fall& f : faelle) {
    SCOPED_TRACE(::testing::PrintToString(f.Benutzt));
    const auto teil = TrueTypeFont::Parse(CffSubsetter::Subset(quelle.get(), f.Benutzt));
    ASSERT_TRUE(teil->IsCidKeyedCff());
    EXPECT_EQ(CffSubsetter::TryReadGidToCid(teil.get()), (std::vector<std::int32_t>{0, 10, 20, 30}));
    const auto ros = CffSubsetter::TryReadCidSystemInfo(teil.get());
    EXPECT_EQ(ros.Registry + "-" + ros.Ordering, "Adobe-Identity");
    const auto neu = CffOutlines::Create(*teil);
    for (int g = 1; g < 4; ++g) {
      const bool behalten = std::find(f.Benutzt.begin(), f.Benutzt.end(), g) != f.Benutzt.end();
      // A kept glyph must draw as in the source even though its Font DICT has a new number and its
      // subroutines have moved. A dropped one draws nothing.
      EXPECT_EQ(Zeichne(*neu, g), behalten ? Zeichne(*alle, g) : "") << g;
    }
    TableEntry e;
    ASSERT_TRUE(teil->TryGetTable("CFF ", e));
    const auto cff =
        teil->Bytes().subspan(static_cast<std::size_t>(e.Offset), static_cast<std::size_t>(e.Length));
    std::int64_t ende;
    CffSubsetter::ReadIndex(cff, 4, ende);
    const auto top = CffSubsetter::ReadIndex(cff, ende, ende);
    const auto dict = CffSubsetter::ParseDict(
        cff.subspan(static_cast<std::size_t>(top[0].Offset), static_cast<std::size_t>(top[0].Length)));
    // Two-byte operators appear as 12 * 100 plus the second byte, so FDArray (12 36) is 1236 and
    // FDSelect (12 37) is 1237. The last operand is the offset.
    const auto wert = [&](int op) {
      return std::find_if(dict.begin(), dict.end(), [op](const auto& d) { return d.Operator == op; })
          ->OperandValues.back()
          .second;
    };
    EXPECT_EQ(CffSubsetter::ReadIndex(cff, wert(1236), ende).size(), static_cast<std::size_t>(f.Fds));
    const auto fdSelect = cff.subspan(static_cast<std::size_t>(wert(1237)));
    ASSERT_EQ(fdSelect[0], 3);
    // A glyph that no range covers stays at -1 and fails the comparison.
    std::vector<int> fdJeGlyphe(4, -1);
    const int bereiche = fdSelect[1] << 8 | fdSelect[2];
    for (int r = 0; r < bereiche; ++r) {
      // A range has three bytes: its first glyph in two and the Font DICT in one. Its end is the
      // first glyph of the next range, and for the last range the sentinel stands at the same
      // place, so b[3] and b[4] work for both.
      const auto* b = fdSelect.data() + 3 + 3 * r;
      const int bis = b[3] << 8 | b[4];
      for (int g = b[0] << 8 | b[1]; g < bis; ++g)
        fdJeGlyphe[static_cast<std::size_t>(g)] = b[2];
    }
    EXPECT_EQ(fdJeGlyphe, f.FdJeGlyphe);
  }
  // Dicht: nur Glyphe 0 und 2, das charset nennt CID 20, FD 0 und FD 1 bleiben.
  const std::vector<int> zwei = {2};
  // The dense result is a bare CFF table and needs a font around it before it can be read. Its
  // glyphs are renumbered, so the former glyph 2 is now glyph 1 and only its CID 20 still
  // identifies it.
  const auto dicht = CffSchrift(CffSubsetter::SubsetCidDicht(quelle.get(), zwei), 2);
  EXPECT_EQ(CffSubsetter::TryReadGidToCid(dicht.get()), (std::vector<std::int32_t>{0, 20}));
  EXPECT_EQ(Zeichne(*CffOutlines::Create(*dicht), 1), Zeichne(*alle, 2));
  const auto namen = CffSchrift(CffTabelle({{14}, {14}}, {}), 2);
  try {
    CffSubsetter::SubsetCidDicht(namen.get(), zwei);
    ADD_FAILURE();
  } catch (const base::FormatFehler& e) {
    EXPECT_STREQ(e.what(), "CFF: keine CID-geschluesselte Schrift.");
  }
}

TEST(CffSubsetter, IndexRaender) {
  // Ein INDEX, dessen erster Offset 2 ist: das Objekt beginnt ein Byte in den Daten.
  const Puffer t = {0, 1, 1, 2, 4, 0xAA, 0xBB, 0xCC};
  std::int64_t ende;
  // The data begins at 2 + 1 + 2 = 5. Offset 2 therefore means byte 5 + 2 - 1 = 6, the length is 4
  // - 2 = 2, and the end is 5 + 4 - 1 = 8. The byte 0xAA is skipped.
  const auto objekte = CffSubsetter::ReadIndex(t, 0, ende);
  ASSERT_EQ(objekte.size(), 1u);
  EXPECT_EQ(objekte[0].Offset, 6);
  EXPECT_EQ(objekte[0].Length, 2);
  EXPECT_EQ(ende, 8);
  const auto fehler = [](Puffer b) {
    try {
      std::int64_t e;
      CffSubsetter::ReadIndex(b, 0, e);
    } catch (const base::FormatFehler& f) {
      return std::string(f.what());
    }
    return std::string("(kein Fehler)");
  };
  EXPECT_EQ(fehler({0}), "CFF: INDEX-Header jenseits der Tabelle.");
  EXPECT_EQ(fehler({0, 1}), "CFF: INDEX ohne offSize.");
  EXPECT_EQ(fehler({0, 1, 5}), "CFF: ungueltige offSize.");
  EXPECT_EQ(fehler({0, 1, 1, 0, 1}), "CFF: erster INDEX-Offset < 1.");
  // The offsets 1, 3, 2 fall at the end. The last offset alone would still lie inside the data, so
  // each one has to be compared with its predecessor.
  EXPECT_EQ(fehler({0, 2, 1, 1, 3, 2, 0, 0}), "CFF: INDEX-Offsets nicht monoton.");
  EXPECT_EQ(fehler({0, 1, 1, 1, 9}), "CFF: INDEX-Objekt jenseits der Tabelle.");
  EXPECT_EQ(CffSubsetter::EncodeIndex({}), (Puffer{0, 0}));
  EXPECT_EQ(CffSubsetter::EncodeIndex({{7}}), (Puffer{0, 1, 1, 1, 2, 7}));
  // The bias changes at 1240 and again at 33900 subroutines; the values sit on both sides of the
  // first border and at the second.
  EXPECT_EQ(CffSubsetter::Bias(1239), 107);
  EXPECT_EQ(CffSubsetter::Bias(1240), 1131);
  EXPECT_EQ(CffSubsetter::Bias(33900), 32768);
}

// Der TrueType-Teiler gibt Schriften mit CFF-Umrissen an den CFF-Teiler und behält die Nummern.
TEST(CffSubsetter, UeberDenTrueTypeTeiler) {
  const auto f = Lade("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
  // The numbers are given unsorted and without 0. The map must be an identity and contain 0 as
  // well.
  const int ids[] = {40, 7};
  const auto r = TrueTypeSubsetter::SubsetWithMap(f.get(), ids);
  EXPECT_EQ(r.GlyphMap, (std::map<int, int>{{0, 0}, {7, 7}, {40, 40}}));
  EXPECT_LT(r.FontBytes.size(), f->Bytes().size());
  // Eine seac-Glyphe lässt die ganze Schrift mitgehen.
  const Puffer leer = {14}, seac = {139, 139, 139, 139, 14};
  const auto s = CffSchrift(CffTabelle({leer, seac}, {}), 2);
  const int eins[] = {1};
  // Subset refuses an accent glyph with a FormatFehler. Here the error must not reach the caller:
  // the result has the size of the whole font, and the map still names only the requested glyph
  // and 0.
  const auto ganz = TrueTypeSubsetter::SubsetWithMap(s.get(), eins);
  EXPECT_EQ(ganz.FontBytes.size(), s->Bytes().size());
  EXPECT_EQ(ganz.GlyphMap, (std::map<int, int>{{0, 0}, {1, 1}}));
}

}  // namespace
}  // namespace velmor::fonts
