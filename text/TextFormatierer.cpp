/*
 * Lays out UTF-16 text, divided into sections of font and size, as lines of positioned glyphs, and
 * records the left and right edge of every code point. `Formatiere` checks the input, borrows the
 * thread's working fields and hands them to one Satz, which decodes the text and does the rest in
 * `Baue`. There each paragraph is first measured and broken into lines; only when all lines are
 * known are they aligned and built, since an unlimited width is replaced by that of the widest
 * line. The steps share arrays indexed by code point, and a later step relies on the earlier ones
 * having filled them. Shaping results from measuring are kept and used again when the lines are
 * built.
 */
#include "text/TextFormatierer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <type_traits>

#include "base/Fehler.h"
#include "base/Graphem.h"
#include "base/Utf.h"
#include "text/BidiAlgorithm.h"
#include "text/FormatiererProbe.h"
#include "text/ScriptItemizer.h"
#include "text/TextShaper.h"

namespace velmor::text {

// While this is true on a thread, the shortcuts are off: the direct path in `ClusterTexte`, the
// working fields kept between calls and the reuse of measured runs in `Forme`. It is returned by
// reference so that the caller can switch it for its own thread.
bool& probe::FormatiererEinfach() {
  thread_local bool einfach = false;
  return einfach;
}

namespace {

// Der Text jedes Clusters an seiner ersten Glyphe: die Codepunkte vom Cluster bis zum nächsten
// grösseren Cluster des Laufs (oder seinem Ende). So steht eine Ligatur für alle ihre Zeichen und
// eine umgestellte Silbe für ihren ganzen Text; weitere Glyphen desselben Clusters stehen für "".
std::shared_ptr<const std::vector<std::string>> ClusterTexte(std::span<const std::int32_t> codepunkte,
                                                             std::span<const ShapedGlyph> glyphen) {
  const int n = static_cast<int>(codepunkte.size());
  if (n == 0)
    return nullptr;
  // Der häufige Fall: je Codepunkt eine Glyphe in Textfolge. Dann ist jede Glyphe ihr eigener
  // Cluster und trägt genau ihren Codepunkt.
  bool einfach = glyphen.size() == codepunkte.size() && !probe::FormatiererEinfach();
  // One cluster that is not equal to its index is enough to leave the shortcut, so ligatures and
  // text from right to left take the general path.
  for (std::size_t i = 0; einfach && i < glyphen.size(); ++i)
    einfach = glyphen[i].Cluster == static_cast<int>(i);
  if (einfach) {
    auto texte = std::make_shared<std::vector<std::string>>(glyphen.size());
    for (std::size_t i = 0; i < glyphen.size(); ++i) {
      const auto cp = static_cast<char32_t>(codepunkte[i]);
      // Surrogates and values above U+10FFFF have no UTF-8 form; their string stays empty, but the
      // glyph keeps its slot.
      if (cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF))
        base::HaengeUtf8An((*texte)[i], cp);
    }
    return texte;
  }
  std::vector<int> grenzen;
  grenzen.reserve(glyphen.size() + 1);
  for (const ShapedGlyph& g : glyphen)
    grenzen.push_back(std::clamp(g.Cluster, 0, n - 1));
  // Sorted and without duplicates, the clusters become the borders of the text pieces. With
  // clusters 0, 2, 2 over four code points the borders are 0 and 2: the first glyph gets code
  // points 0 and 1, the second 2 and 3, the third "".
  std::sort(grenzen.begin(), grenzen.end());
  grenzen.erase(std::unique(grenzen.begin(), grenzen.end()), grenzen.end());
  auto texte = std::make_shared<std::vector<std::string>>(glyphen.size());
  std::vector<bool> vergeben(grenzen.size(), false);
  for (std::size_t i = 0; i < glyphen.size(); ++i) {
    // The same clamping as for the borders, so `lower_bound` finds exactly this value.
    const int c = std::clamp(glyphen[i].Cluster, 0, n - 1);
    const auto stelle =
        static_cast<std::size_t>(std::lower_bound(grenzen.begin(), grenzen.end(), c) - grenzen.begin());
    if (vergeben[stelle])
      continue;
    vergeben[stelle] = true;
    const int ende = stelle + 1 < grenzen.size() ? grenzen[stelle + 1] : n;
    std::string& t = (*texte)[i];
    for (int k = c; k < ende; ++k) {
      const auto cp = static_cast<char32_t>(codepunkte[static_cast<std::size_t>(k)]);
      if (cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF))
        base::HaengeUtf8An(t, cp);
    }
  }
  return texte;
}

constexpr std::int32_t kWeichesTrennzeichen = 0x00AD;

}  // namespace

std::ostream& operator<<(std::ostream& aus, const TextAbschnitt& a) {
  return aus << "TextAbschnitt { Laenge = " << a.Laenge
             << ", Schrift = " << (a.Schrift ? a.Schrift->Familie() : "") << ", Groesse = " << a.Groesse
             << ", Kennung = " << a.Kennung << " }";
}

void TextFormatierer::PruefeGroesse(std::string_view name, double groesse) {
  if (std::isnan(groesse) || !(groesse > 0) || groesse > 1e6)
    throw base::ArgumentBereichFehler("Die Grösse muss grösser als 0 und höchstens 1e6 sein.",
                                      std::string(name), std::to_string(groesse));
}

// One line as code point ranges: [start, getrimmt) is what gets drawn, [getrimmt, ende) the
// trailing whitespace and, on a paragraph's last line, its separator. `breite` covers only the
// drawn part. `auf` and `ab` are the extents above and below the baseline, `oben` is the top edge.
struct TextFormatierer::Zeile {
  double breite = 0, auf = 0, ab = 0, oben = 0;
  int start = 0, ende = 0, getrimmt = 0;
  int ebene = 0;  // die des Absatzes
  bool umgebrochen = false;
};

// A half-open range of code points that share font, section and level and can therefore be shaped
// in one go.
struct TextFormatierer::Lauf {
  int start = 0, ende = 0;
};

// Die Arbeitsdaten eines Aufrufs, je Codepunkt einmal angelegt.
class TextFormatierer::Satz {
 public:
  // Die Arbeitsfelder eines Aufrufs. Jeder Thread behält sie von Aufruf zu Aufruf, so dass ein
  // Satz nur die Felder seines Ergebnisses anlegt; ein geschachtelter Aufruf nimmt eigene.
  struct Arbeit {
    // Über so viele Codepunkte gibt ein Aufruf die Felder zurück.
    static constexpr std::size_t kMaxBehalten = 65536;

    // Ein beim Messen geformter Lauf: dieselben Codepunkte in derselben Schrift und Richtung formen
    // beim Bauen der Zeile genau so.
    struct Geformt {
      int start = 0, ende = 0;
      const Schrift* schrift = nullptr;
      std::int32_t richtung = 0;
      bool knapp = false;  // das Formen brauchte fast das ganze Budget (Schrift::Forme)
      Formungsspeicher::Glyphenfeld glyphen;
    };

    std::vector<std::int32_t> cp;
    std::vector<int> abschnitt, ebene, ebenen;
    std::vector<Schrift*> schrift;
    std::vector<std::shared_ptr<Schrift>> ersatz;  // hält die Schriften des Ersatzes
    std::vector<Umbruch> umbruch;
    std::vector<double> vorschub, extra;
    std::vector<Zeile> zeilen;
    std::vector<Lauf> laeufe;
    std::vector<Geformt> geformt;
    bool belegt = false;

    // Empties all fields for the next call. The capacity of `cp` decides for all of them, as most
    // grow with the number of code points: `clear` keeps the memory, while the swap with an empty
    // vector gives it back.
    void Leere() {
      const bool gross = cp.capacity() > kMaxBehalten;
      const auto leere = [gross](auto& feld) {
        if (gross)
          std::decay_t<decltype(feld)>().swap(feld);
        else
          feld.clear();
      };
      leere(cp);
      leere(abschnitt);
      leere(ebene);
      leere(ebenen);
      leere(schrift);
      leere(umbruch);
      leere(vorschub);
      leere(extra);
      leere(zeilen);
      leere(laeufe);
      // Schriften und Glyphen hält der Speicher nicht über den Aufruf hinaus.
      ersatz.clear();
      geformt.clear();
    }
  };

  // Leiht die Arbeitsfelder des Threads, solange ein Aufruf sie nutzt; ein geschachtelter Aufruf
  // nimmt eigene.
  class Griff {
   public:
    Griff() {
      thread_local Arbeit behalten;
      // `belegt` tells whether an outer call on this thread is still using the kept fields.
      // Sharing them would let the inner call overwrite arrays the outer one is reading.
      if (!behalten.belegt && !probe::FormatiererEinfach()) {
        a_ = &behalten;
      } else {
        eigene_ = std::make_unique<Arbeit>();
        a_ = eigene_.get();
      }
      a_->belegt = true;
    }
    // Runs on an exception as well, so the next call finds the fields empty and free.
    ~Griff() {
      a_->Leere();
      a_->belegt = false;
    }
    // A copy would empty and release the same fields twice.
    Griff(const Griff&) = delete;
    Griff& operator=(const Griff&) = delete;
    Arbeit& operator*() const noexcept { return *a_; }

   private:
    std::unique_ptr<Arbeit> eigene_;
    Arbeit* a_ = nullptr;
  };

  // Binds references to the fields of `arbeit`, which must outlive this object and be empty on
  // entry: code points, lines and shaped runs are only appended. Decoding happens here already, so
  // `n_` and both index tables are ready before `Baue`.
  Satz(const TextFormatierer& f, Arbeit& arbeit, std::u16string_view text,
       std::span<const TextAbschnitt> abschnitte, TextAusrichtung ausrichtung, double maxBreite)
      : f_(f),
        abschnitte_(abschnitte),
        ausrichtung_(ausrichtung),
        maxBreite_(maxBreite),
        cp_(arbeit.cp),
        abschnitt_(arbeit.abschnitt),
        ebene_(arbeit.ebene),
        ebenen_(arbeit.ebenen),
        schrift_(arbeit.schrift),
        ersatz_(arbeit.ersatz),
        umbruch_(arbeit.umbruch),
        vorschub_(arbeit.vorschub),
        extra_(arbeit.extra),
        zeilen_(arbeit.zeilen),
        laeufe_(arbeit.laeufe),
        geformt_(arbeit.geformt) {
    Codepoints(text);
  }

  std::shared_ptr<TextLayout> Baue();

 private:
  void Codepoints(std::u16string_view text);
  void Absatz(int start, int inhaltEnde, int absatzEnde);
  void Miss(int start, int ende);
  int LaufEnde(int start, int ende) const;
  int Zeilenende(int start, int inhaltEnde, double verfuegbar) const;
  void Hoehe(int abschnitt, double& auf, double& ab) const;
  TextZeile BaueZeile(const Zeile& z, double verfuegbar);
  void Laeufe(int start, int ende);
  GlyphenLauf BaueLauf(const Lauf& lauf, double x);
  std::span<const ShapedGlyph> Forme(Schrift& s, int a, int b, std::int32_t richtung,
                                     Formungsspeicher::Glyphenfeld& halter);
  bool OhneLeerzeichen(Schrift& s, const Arbeit::Geformt& g, int b, std::span<const ShapedGlyph>& teil) const;
  void Kanten(const Zeile& z, double summe);

  // Factor from design units to the size of the section. With 2000 units per em and size 10 it is
  // 0.005, so an advance of 1000 becomes 5. A font that names no positive value counts as 1000.
  static double Skala(Schrift& s, double groesse) {
    const int upem = s.UnitsPerEm();
    return groesse / (upem > 0 ? upem : 1000);
  }
  std::span<const std::int32_t> Teil(int a, int b) const {
    return {cp_.data() + a, static_cast<std::size_t>(b - a)};
  }
  bool Leer(int c) const { return Zeilenumbruch::IstLeerraum(cp_[static_cast<std::size_t>(c)]); }

  const TextFormatierer& f_;
  std::span<const TextAbschnitt> abschnitte_;
  TextAusrichtung ausrichtung_;
  double maxBreite_;
  std::shared_ptr<TextLayout> besitz_;
  TextLayout* layout_ = nullptr;

  int n_ = 0;
  std::vector<std::int32_t>& cp_;
  std::vector<int>&abschnitt_, &ebene_, &ebenen_;
  std::vector<Schrift*>& schrift_;
  std::vector<std::shared_ptr<Schrift>>& ersatz_;
  std::vector<Umbruch>& umbruch_;
  std::vector<double>&vorschub_, &extra_;
  std::vector<Zeile>& zeilen_;
  std::vector<Lauf>& laeufe_;
  std::vector<Arbeit::Geformt>& geformt_;
};

// Die Glyphen des Laufs [a, b) für eine Zeile: die des Messens, wenn derselbe Lauf schon geformt
// wurde oder ein gemessener Lauf nur um Leerzeichen an seinem Ende länger ist (OhneLeerzeichen),
// sonst über den Formungsspeicher der Schrift. halter hält die Glyphen.
std::span<const ShapedGlyph> TextFormatierer::Satz::Forme(Schrift& s, int a, int b, std::int32_t richtung,
                                                          Formungsspeicher::Glyphenfeld& halter) {
  if (!probe::FormatiererEinfach()) {
    // Nach dem Anfang geordnet (Miss): nur die Läufe, die bei a beginnen, kommen in Frage.
    const auto erster = std::lower_bound(geformt_.begin(), geformt_.end(), a,
                                         [](const Arbeit::Geformt& g, int start) { return g.start < start; });
    for (auto it = erster; it != geformt_.end() && it->start == a; ++it) {
      const Arbeit::Geformt& g = *it;
      // A measured run that ends before b cannot serve; one that ends later may, if only spaces
      // follow.
      if (g.ende < b || g.schrift != &s || g.richtung != richtung)
        continue;
      std::span<const ShapedGlyph> teil = *g.glyphen;
      if (g.ende == b || OhneLeerzeichen(s, g, b, teil)) {
        halter = g.glyphen;
        return teil;
      }
    }
  }
  halter = s.Forme(Teil(a, b), richtung);
  return *halter;
}

// Ist der gemessene Lauf g genau [g.start, b) mit Leerzeichen dahinter, formt [g.start, b) wie g
// ohne die Glyphen der Leerzeichen, wenn das Leerzeichen der Schrift an keinem Lookup und keiner
// Unterschneidung beteiligt ist: dann greift keine Regel über es hinweg und keine an ihm, und am
// Ende eines Laufs ändert es weder Ebenen noch Skripte des Rests (ein Leerzeichen ist neutral und
// gehört zu keinem Skript). Die indischen Former und der für Thai bleiben aussen vor. Die
// Leerzeichen stehen je eine Glyphe am Ende (von rechts nach links am Anfang), das wird geprüft;
// ein knappes Formen zählt nicht, denn der kürzere Lauf hat weniger Budget.
bool TextFormatierer::Satz::OhneLeerzeichen(Schrift& s, const Arbeit::Geformt& g, int b,
                                            std::span<const ShapedGlyph>& teil) const {
  if (g.knapp)
    return false;
  for (int i = b; i < g.ende; ++i)
    if (cp_[static_cast<std::size_t>(i)] != 0x20)
      return false;
  for (int i = g.start; i < b; ++i) {
    const std::int32_t c = cp_[static_cast<std::size_t>(i)];
    if (c < 0x0900)
      continue;
    const TextShaper::Weg weg = TextShaper::WaehleWeg(ScriptTable::Of(c), false);
    if (weg == TextShaper::Weg::Devanagari || weg == TextShaper::Weg::Brahmisch ||
        weg == TextShaper::Weg::Thai)
      return false;
  }
  if (!s.LeerzeichenUnbeteiligt())
    return false;
  const std::vector<ShapedGlyph>& alle = *g.glyphen;
  const int schnitt = b - g.start, n = g.ende - g.start;
  // k is the number of spaces to cut off. For a measured run [0, 6) and b = 4, `schnitt` is 4, n
  // is 6 and k is 2: from left to right the last two glyphs must carry clusters 4 and 5, from
  // right to left the first two must carry 5 and 4.
  const auto k = static_cast<std::size_t>(n - schnitt);
  if (alle.size() < k)
    return false;
  const int leer = s.Font()->GidForCodepoint(0x20);
  const bool rtl = g.richtung != 0;
  const std::size_t ab = rtl ? 0 : alle.size() - k;
  for (std::size_t i = 0; i < k; ++i) {
    const ShapedGlyph& x = alle[ab + i];
    const int cluster = rtl ? n - 1 - static_cast<int>(i) : schnitt + static_cast<int>(i);
    if (x.Glyph != leer || x.Cluster != cluster)
      return false;
  }
  teil = std::span(alle).subspan(rtl ? k : 0, alle.size() - k);
  // A remaining glyph must not refer to a space that was cut off, since its cluster would lie
  // outside the shorter run.
  for (const ShapedGlyph& x : teil)
    if (x.Cluster < 0 || x.Cluster >= schnitt)
      return false;
  return true;
}

// Decodes the text and fills both index tables: `cp_` of the layout leads from a UTF-16 unit to
// its code point, `textindex_` from a code point to its first unit. Both have one more entry for
// the end. For "a", U+1F600, "b" they are 0, 1, 1, 2, 3 and 0, 1, 3, 4, so both halves of a pair
// lead to the same code point.
void TextFormatierer::Satz::Codepoints(std::u16string_view text) {
  auto layout = std::make_shared<TextLayout>();
  layout->cp_.assign(text.size() + 1, 0);
  cp_.reserve(text.size());
  layout->textindex_.reserve(text.size() + 1);
  for (std::size_t i = 0; i < text.size();) {
    const char16_t u = text[i];
    std::int32_t c = u;
    std::size_t einheiten = 1;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // For D83D DE00 this is 0x10000 + 0xF400 + 0x200 = 0x1F600.
      c = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      einheiten = 2;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      // A surrogate without its partner becomes U+FFFD but still counts as one unit, so the
      // indices keep matching the caller's text.
      c = 0xFFFD;
    }
    for (std::size_t k = 0; k < einheiten; ++k)
      layout->cp_[i + k] = static_cast<int>(cp_.size());
    layout->textindex_.push_back(static_cast<int>(i));
    cp_.push_back(c);
    i += einheiten;
  }
  n_ = static_cast<int>(cp_.size());
  layout->cp_.back() = n_;
  layout->textindex_.push_back(static_cast<int>(text.size()));
  layout->anzahl_ = n_;
  // The extra entry stays true: the end of the text is a boundary.
  layout->graphem_.assign(static_cast<std::size_t>(n_) + 1, true);
  base::GraphemTrenner trenner;
  for (int i = 0; i < n_; ++i)
    layout->graphem_[static_cast<std::size_t>(i)] =
        trenner.TrenntVor(static_cast<char32_t>(cp_[std::size_t(i)]));
  besitz_ = std::move(layout);
  layout_ = besitz_.get();
}

// Shapes [start, ende) run by run and books each advance on the first code point of its cluster. A
// ligature of two letters thus puts its whole width on the first and leaves 0 on the second. The
// advances are added, so the range must stand at 0 beforehand.
void TextFormatierer::Satz::Miss(int start, int ende) {
  for (int a = start; a < ende;) {
    const int b = LaufEnde(a, ende);
    Schrift& s = *schrift_[static_cast<std::size_t>(a)];
    const double skala = Skala(s, abschnitte_[static_cast<std::size_t>(abschnitt_[std::size_t(a)])].Groesse);
    // An odd level runs from right to left, an even one from left to right.
    const std::int32_t richtung = ebene_[static_cast<std::size_t>(a)] & 1;
    bool knapp = false;
    auto glyphen = s.Forme(Teil(a, b), richtung, &knapp);
    for (const ShapedGlyph& g : *glyphen)
      if (g.Cluster >= 0 && g.Cluster < b - a)
        vorschub_[static_cast<std::size_t>(a + g.Cluster)] += g.XAdvance * skala;
    // Nach dem Anfang geordnet, bei gleichem Anfang in der Folge des Messens; meist ist es das Ende.
    const auto stelle = std::upper_bound(geformt_.begin(), geformt_.end(), a,
                                         [](int start, const Arbeit::Geformt& g) { return start < g.start; });
    // The order by start must hold, because `Forme` searches this list with `lower_bound`.
    geformt_.insert(stelle, {a, b, &s, richtung, knapp, std::move(glyphen)});
    a = b;
  }
}

// End of the longest run from `start` with the same font, section and level. It is at least start
// + 1, so the loops that call it move forward.
int TextFormatierer::Satz::LaufEnde(int start, int ende) const {
  const auto i = static_cast<std::size_t>(start);
  int j = start + 1;
  while (j < ende && schrift_[std::size_t(j)] == schrift_[i] && abschnitt_[std::size_t(j)] == abschnitt_[i] &&
         ebene_[std::size_t(j)] == ebene_[i])
    ++j;
  return j;
}

// Returns where the next line begins, filling this one greedily. `umbruch_[i]` speaks of the place
// after code point i. Take "ab cd" with 10 per character and a width of 35: the space allows a
// break at 3, "c" brings the sum to 40, and the line ends at 3.
int TextFormatierer::Satz::Zeilenende(int start, int inhaltEnde, double verfuegbar) const {
  if (start >= inhaltEnde)
    return inhaltEnde;
  // The small allowance keeps rounding in the sum from breaking a line that fits exactly.
  const double grenze = verfuegbar + 1e-9;
  double summe = 0;
  const auto& graphem = layout_->graphem_;
  int spaetester = -1, i = start;
  // Die erste Graphemgruppe nimmt die Zeile ganz; eine Marke in ihr läuft nicht über, sonst bekäme
  // eine Zeile aus einem Buchstaben mit Marke den Leerraum dahinter nicht und er stünde allein.
  bool ersteGruppe = true;
  for (; i < inhaltEnde; ++i) {
    summe += vorschub_[static_cast<std::size_t>(i)];
    if (i > start && graphem[static_cast<std::size_t>(i)])
      ersteGruppe = false;
    // Leerraum läuft nie über.
    if (!ersteGruppe && summe > grenze && !Leer(i))
      break;
    if (umbruch_[static_cast<std::size_t>(i)] == Umbruch::Erlaubt)
      spaetester = i + 1;
  }
  if (i == inhaltEnde)
    return inhaltEnde;
  if (spaetester > start)
    return spaetester;
  // Ein langes Wort bricht zwischen Graphemgruppen.
  for (int g = i; g > start; --g)
    if (graphem[static_cast<std::size_t>(g)])
      return g;
  int g = start + 1;
  while (g < inhaltEnde && !graphem[static_cast<std::size_t>(g)])
    ++g;
  return g;
}

// Raises `auf` and `ab` to what the section needs, never lowers them; half the line gap goes above
// and half below. With ascent 0.8, descent -0.2, gap 0.1 and size 10 they become at least 8.5 and
// 2.5.
void TextFormatierer::Satz::Hoehe(int abschnitt, double& auf, double& ab) const {
  const TextAbschnitt& a = abschnitte_[static_cast<std::size_t>(abschnitt)];
  const Schrift& s = *a.Schrift;
  auf = std::max(auf, (s.Zeilenabstand() / 2 + s.Aufstieg()) * a.Groesse);
  ab = std::max(ab, (s.Zeilenabstand() / 2 - s.Abstieg()) * a.Groesse);
}

// Handles one paragraph: [start, inhaltEnde) is its content, the rest up to `absatzEnde` its
// separator. It sets the levels, measures the content as a whole and appends the lines to
// `zeilen_`. Levels come first, because they decide where runs end and in which direction they are
// shaped.
void TextFormatierer::Satz::Absatz(int start, int inhaltEnde, int absatzEnde) {
  const std::span<const std::int32_t> inhalt = Teil(start, inhaltEnde);
  const bool rtl = f_.RechtsNachLinks || TextShaper::ResolveParagraphBaseDirection(inhalt);
  const int ebene = rtl ? 1 : 0;
  if (!inhalt.empty()) {
    const BidiResult bidi = BidiAlgorithm::Resolve(inhalt, ebene);
    for (int i = start; i < inhaltEnde; ++i)
      ebene_[static_cast<std::size_t>(i)] = bidi.Levels[static_cast<std::size_t>(i - start)];
  }
  for (int i = inhaltEnde; i < absatzEnde; ++i)
    ebene_[static_cast<std::size_t>(i)] = ebene;
  Miss(start, inhaltEnde);
  int anfang = start;
  // The body runs once even for an empty paragraph, so an empty line also gets its height and its
  // place.
  do {
    const int e = Zeilenende(anfang, inhaltEnde, maxBreite_);
    Zeile z;
    z.start = anfang;
    z.getrimmt = e;
    while (z.getrimmt > anfang && Leer(z.getrimmt - 1))
      --z.getrimmt;
    // Ein weiches Trennzeichen zeichnet nichts, ausser dort, wo die Zeile an ihm bricht: dort
    // steht es als Bindestrich.
    if (e < inhaltEnde && z.getrimmt > anfang &&
        cp_[static_cast<std::size_t>(z.getrimmt - 1)] == kWeichesTrennzeichen) {
      // The order matters. The shaped runs over this place go first, or `Forme` would hand out
      // glyphs of the old character. The advance is set to 0 because `Miss` adds to it, and then
      // the hyphen is measured alone. Later lines that lay in a removed run are shaped anew when
      // they are built. The break opportunities were determined before and do not change with the
      // new character.
      const auto t = static_cast<std::size_t>(z.getrimmt - 1);
      // Die Läufe über dem Trennzeichen sind mit dem alten Zeichen geformt.
      std::erase_if(geformt_, [&](const Arbeit::Geformt& g) {
        return g.start <= static_cast<int>(t) && static_cast<int>(t) < g.ende;
      });
      cp_[t] = '-';
      vorschub_[t] = 0;
      Miss(z.getrimmt - 1, z.getrimmt);
    }
    for (int i = anfang; i < z.getrimmt; ++i)
      z.breite += vorschub_[static_cast<std::size_t>(i)];
    // The separator belongs to the last line of its paragraph, so the lines together cover the
    // whole text without gaps.
    z.ende = e == inhaltEnde ? absatzEnde : e;
    // Trailing whitespace takes the direction of the paragraph, whatever the text before it has;
    // this is what `rtl_` reports in the end.
    for (int i = z.getrimmt; i < z.ende; ++i)
      ebene_[static_cast<std::size_t>(i)] = ebene;
    // Die Höhe kommt von den Abschnitten, nicht von Ersatzschriften.
    if (z.ende > z.start) {
      int vorher = -1;
      for (int i = z.start; i < z.ende; ++i)
        if (abschnitt_[static_cast<std::size_t>(i)] != vorher)
          Hoehe(vorher = abschnitt_[static_cast<std::size_t>(i)], z.auf, z.ab);
    } else {
      // A line without code points has no section of its own. It takes that of its position, at
      // the end of the text that of the last code point, and for an empty text the first section.
      Hoehe(n_ == 0 ? 0 : abschnitt_[static_cast<std::size_t>(std::min(z.start, n_ - 1))], z.auf, z.ab);
    }
    z.ebene = ebene;
    // Lines are stacked without a gap: the top of this one is the bottom of the one before.
    z.oben = zeilen_.empty() ? 0 : zeilen_.back().oben + zeilen_.back().auf + zeilen_.back().ab;
    z.umgebrochen = e < inhaltEnde;
    zeilen_.push_back(z);
    anfang = e;
  } while (anfang < inhaltEnde);
}

// Splits the drawn part of a line into runs again, since a line may begin or end in the middle of
// a measured run.
void TextFormatierer::Satz::Laeufe(int start, int ende) {
  laeufe_.clear();
  for (int a = start; a < ende;) {
    const int b = LaufEnde(a, ende);
    laeufe_.push_back({a, b});
    a = b;
  }
}

// Builds one run whose left edge lies at x, measured from the start of the line before alignment.
// Glyph positions are relative to the run, while the edges written to the layout are relative to
// the line.
GlyphenLauf TextFormatierer::Satz::BaueLauf(const Lauf& lauf, double x) {
  const auto a = static_cast<std::size_t>(lauf.start);
  const TextAbschnitt& ab = abschnitte_[static_cast<std::size_t>(abschnitt_[a])];
  Schrift& s = *schrift_[a];
  GlyphenLauf g;
  // The result owns its font from here on; the fonts held in `ersatz_` are released when the call
  // ends.
  g.Schrift = s.shared_from_this();
  g.Groesse = ab.Groesse;
  g.Kennung = ab.Kennung;
  g.X = x;
  const double skala = Skala(s, ab.Groesse);
  Formungsspeicher::Glyphenfeld halter;
  const std::span<const ShapedGlyph> glyphen = Forme(s, lauf.start, lauf.ende, ebene_[a] & 1, halter);
  g.Glyphen.reserve(glyphen.size());
  g.Positionen.reserve(glyphen.size());
  g.Cluster.reserve(glyphen.size());
  double stift = 0;
  int voriger = -1;
  for (const ShapedGlyph& sg : glyphen) {
    const int cluster = std::clamp(sg.Cluster, 0, lauf.ende - lauf.start - 1);
    const auto c = static_cast<std::size_t>(lauf.start + cluster);
    double vor = sg.XAdvance * skala;
    // The extra width of justified text is given once per cluster, at its first glyph; further
    // glyphs of the same cluster would otherwise widen the gap again.
    if (cluster != voriger)
      vor += extra_[c];
    voriger = cluster;
    g.Glyphen.push_back(static_cast<std::uint32_t>(sg.Glyph));
    // YOffset counts upwards, the position downwards, hence the sign.
    g.Positionen.push_back({sg.XOffset * skala + stift, -sg.YOffset * skala});
    g.Cluster.push_back(static_cast<std::int32_t>(c));
    auto& links = layout_->links_;
    auto& rechts = layout_->rechts_;
    const double l = x + stift, r = x + stift + vor;
    // NaN means that no glyph has reached this code point yet. The first one sets the span,
    // further ones of the cluster only widen it.
    if (std::isnan(links[c])) {
      links[c] = l;
      rechts[c] = r;
    } else {
      links[c] = std::min(links[c], l);
      rechts[c] = std::max(rechts[c], r);
    }
    stift += vor;
  }
  g.Breite = stift;
  g.Texte = ClusterTexte(Teil(lauf.start, lauf.ende), glyphen);
  return g;
}

// Gives edges to the code points no glyph points to. It needs all runs of the line built, because
// it tells the missing ones by the NaN that `BaueZeile` put there.
void TextFormatierer::Satz::Kanten(const Zeile& z, double summe) {
  auto& links = layout_->links_;
  auto& rechts = layout_->rechts_;
  const auto gesetzt = [&](int c) { return !std::isnan(links[static_cast<std::size_t>(c)]); };
  const auto rtl = [&](int c) { return (ebene_[static_cast<std::size_t>(c)] & 1) != 0; };
  for (int i = z.start; i < z.getrimmt;) {
    const auto ii = static_cast<std::size_t>(i);
    if (gesetzt(i)) {
      // Der Rest seines Clusters (etwa einer Ligatur) teilt sich seine Spanne zu gleichen Teilen.
      int j = i + 1;
      while (j < z.getrimmt && !gesetzt(j))
        ++j;
      const int n = j - i;
      if (n > 1) {
        // A ligature of three from 0 to 30 gives 0–10, 10–20 and 20–30 from left to right, and
        // 20–30, 10–20 and 0–10 from right to left.
        const double L = links[ii], R = rechts[ii], w = (R - L) / n;
        for (int m = 0; m < n; ++m) {
          const auto k = static_cast<std::size_t>(i + m);
          if (rtl(i)) {
            links[k] = R - (m + 1) * w;
            rechts[k] = R - m * w;
          } else {
            links[k] = L + m * w;
            rechts[k] = L + (m + 1) * w;
          }
        }
      }
      i = j;
      continue;
    }
    // Only code points before the first one with a glyph get here, as the branch above takes in
    // all later ones. They get no width and sit at the edge where the paragraph's direction
    // begins.
    double x = z.ebene & 1 ? summe : 0;
    if (i > z.start)
      x = rtl(i - 1) ? links[ii - 1] : rechts[ii - 1];
    links[ii] = rechts[ii] = x;
    ++i;
  }
  // Nachgestellter Leerraum und Trenner setzen die Zeile in Richtung des Absatzes fort.
  double x = z.ebene & 1 ? 0 : summe;
  for (int i = z.getrimmt; i < z.ende; ++i) {
    const auto ii = static_cast<std::size_t>(i);
    const double w = layout_->hart_[ii] ? 0 : vorschub_[ii];
    if (z.ebene & 1) {
      rechts[ii] = x;
      links[ii] = x - w;
      x -= w;
    } else {
      links[ii] = x;
      rechts[ii] = x + w;
      x += w;
    }
  }
}

// Turns a measured line into its final form. The extra widths must be set before the runs are
// built, the NaN marks as well, and the shift by `versatz` comes last, when all edges are known.
TextZeile TextFormatierer::Satz::BaueZeile(const Zeile& z, double verfuegbar) {
  const double rest = verfuegbar - z.breite;
  const bool rtl = (z.ebene & 1) != 0;
  double versatz = 0, breite = z.breite;
  TextAusrichtung a = ausrichtung_;
  if (a == TextAusrichtung::Blocksatz) {
    int k = 0;
    for (int i = z.start; i < z.getrimmt; ++i)
      k += Leer(i);
    // Only a line that was wrapped, has room left and contains whitespace is stretched. The
    // others, such as the last line of a paragraph, are set as Anfang.
    if (z.umgebrochen && rest > 1e-9 && k >= 1) {
      // With 100 available, a line of 90 and two spaces inside, each space grows by 5.
      for (int i = z.start; i < z.getrimmt; ++i)
        if (Leer(i))
          extra_[static_cast<std::size_t>(i)] = rest / k;
      breite = verfuegbar;
    } else {
      a = TextAusrichtung::Anfang;
    }
  }
  // Blocksatz arrives here only when the line was stretched and fills the width, so it needs no
  // shift.
  switch (a) {
    case TextAusrichtung::Links:
    case TextAusrichtung::Blocksatz:
      break;
    case TextAusrichtung::Mitte:
      versatz = rest / 2;
      break;
    case TextAusrichtung::Rechts:
      versatz = rest;
      break;
    case TextAusrichtung::Anfang:
      versatz = rtl ? rest : 0;
      break;
    case TextAusrichtung::Ende:
      versatz = rtl ? 0 : rest;
      break;
  }
  Laeufe(z.start, z.getrimmt);
  ebenen_.clear();
  for (const Lauf& l : laeufe_)
    ebenen_.push_back(ebene_[static_cast<std::size_t>(l.start)]);
  for (int i = z.start; i < z.getrimmt; ++i)
    layout_->links_[static_cast<std::size_t>(i)] = layout_->rechts_[static_cast<std::size_t>(i)] =
        std::numeric_limits<double>::quiet_NaN();
  TextZeile zeile;
  double x = 0;
  zeile.Laeufe.reserve(laeufe_.size());
  // `ReorderRuns` gives the runs in the order in which they are seen, so x grows from left to
  // right even where the text runs the other way.
  for (int k : TextShaper::ReorderRuns(ebenen_)) {
    zeile.Laeufe.push_back(BaueLauf(laeufe_[static_cast<std::size_t>(k)], x));
    x += zeile.Laeufe.back().Breite;
  }
  Kanten(z, x);
  // The edges include the shift, trailing whitespace too. The runs do not: their X counts from
  // `zeile.X`.
  for (int i = z.start; i < z.ende; ++i) {
    layout_->links_[static_cast<std::size_t>(i)] += versatz;
    layout_->rechts_[static_cast<std::size_t>(i)] += versatz;
  }
  zeile.X = versatz;
  zeile.Y = z.oben;
  zeile.Grundlinie = z.oben + z.auf;
  zeile.Hoehe = z.auf + z.ab;
  zeile.Breite = breite;
  zeile.Start = z.start;
  zeile.Laenge = z.ende - z.start;
  zeile.RechtsNachLinks = rtl;
  return zeile;
}

// Fills the arrays in the order in which they depend on each other: sections, breaks, fonts, then
// paragraphs with levels, advances and lines, and finally the built lines. It can run only once
// per object, since it gives the layout away at the end.
std::shared_ptr<TextLayout> TextFormatierer::Satz::Baue() {
  const auto n = static_cast<std::size_t>(n_);
  // Abschnitte nach der ersten UTF-16-Einheit jedes Codepunkts; leere werden übergangen, was über
  // die Summe hinausgeht, gehört zum letzten.
  abschnitt_.resize(n);
  std::size_t s = 0;
  // The sum of many section lengths can exceed an int, hence the wider type.
  long long abschnittEnde = abschnitte_[0].Laenge;
  for (std::size_t i = 0; i < n; ++i) {
    const int t = layout_->textindex_[i];
    // A loop, because an empty section does not move the end: with lengths 2, 0, 3 the unit 2
    // passes over the second section and lands in the third.
    while (t >= abschnittEnde && s + 1 < abschnitte_.size())
      abschnittEnde += abschnitte_[++s].Laenge;
    abschnitt_[i] = static_cast<int>(s);
  }
  umbruch_.resize(n);
  Zeilenumbruch::Bestimme(cp_, umbruch_);
  layout_->hart_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    layout_->hart_[i] = Zeilenumbruch::IstHarterUmbruch(cp_[i]);
  // Schriften: eine Marke bleibt bei der Schrift ihres Grundzeichens.
  schrift_.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& eigene = abschnitte_[static_cast<std::size_t>(abschnitt_[i])].Schrift;
    if (i > 0 && !layout_->graphem_[i] && abschnitt_[i] == abschnitt_[i - 1]) {
      schrift_[i] = schrift_[i - 1];
    } else if (f_.Bibliothek) {
      auto gewaehlt = f_.Bibliothek->FuerZeichen(static_cast<char32_t>(cp_[i]), eigene);
      schrift_[i] = gewaehlt.get();
      // `schrift_` holds bare pointers. The fonts of the sections are kept alive by the caller's
      // sections, so only substitutes need an owner here, and each is entered once.
      if (gewaehlt != eigene && std::find(ersatz_.begin(), ersatz_.end(), gewaehlt) == ersatz_.end())
        ersatz_.push_back(std::move(gewaehlt));
    } else {
      schrift_[i] = eigene.get();
    }
  }
  // The zeros are needed: `Miss` adds to the advances, and `BaueLauf` reads the extra width of
  // every cluster even in lines that are not stretched.
  ebene_.assign(n, 0);
  vorschub_.assign(n, 0);
  extra_.assign(n, 0);
  layout_->links_.assign(n, 0);
  layout_->rechts_.assign(n, 0);
  // Absätze bis zum nächsten harten Umbruch; CR LF ist ein Trenner.
  int start = 0;
  // Text that ends in a hard break gets one more, empty paragraph: "a" with a line feed yields two
  // lines.
  for (;;) {
    int e = start;
    while (e < n_ && !layout_->hart_[static_cast<std::size_t>(e)])
      ++e;
    int ende = e;
    // For "a", CR, LF, "b", e is 1 and `ende` becomes 3, so the pair does not produce an empty
    // line in between.
    if (e < n_)
      ende = e + 1 + (cp_[std::size_t(e)] == 0x0D && e + 1 < n_ && cp_[std::size_t(e) + 1] == 0x0A);
    Absatz(start, e, ende);
    if (e == n_)
      break;
    start = ende;
  }
  double breite = 0;
  for (const Zeile& z : zeilen_)
    breite = std::max(breite, z.breite);
  // Without a limit, the lines are aligned against the widest of them. That is why all paragraphs
  // must be broken before the first line is built.
  const double verfuegbar = std::isinf(maxBreite_) ? breite : maxBreite_;
  layout_->zeilen_.reserve(zeilen_.size());
  for (const Zeile& z : zeilen_) {
    layout_->zeilen_.push_back(BaueZeile(z, verfuegbar));
    // A stretched line is wider than it was measured, so the total width is taken again from the
    // built lines.
    breite = std::max(breite, layout_->zeilen_.back().Breite);
  }
  // Only now are the levels final, as `Absatz` still changed those of trailing whitespace.
  layout_->rtl_.resize(n);
  for (std::size_t i = 0; i < n; ++i)
    layout_->rtl_[i] = (ebene_[i] & 1) != 0;
  layout_->breite_ = breite;
  const Zeile& letzte = zeilen_.back();
  layout_->hoehe_ = letzte.oben + letzte.auf + letzte.ab;
  return std::move(besitz_);
}

std::shared_ptr<TextLayout> TextFormatierer::Formatiere(std::u16string_view text,
                                                        std::span<const TextAbschnitt> abschnitte,
                                                        TextAusrichtung ausrichtung, double maxBreite) {
  // `Baue` reads the first section and dereferences every font without asking again, so both are
  // settled here, before any working fields are borrowed.
  if (abschnitte.empty())
    throw base::ArgumentFehler("Es braucht mindestens einen Abschnitt.", "abschnitte");
  for (const TextAbschnitt& a : abschnitte) {
    if (!a.Schrift)
      throw base::ArgumentNullFehler("Ein Abschnitt hat keine Schrift.", "abschnitte");
    if (a.Laenge < 0)
      throw base::ArgumentBereichFehler("Eine Abschnittslänge ist negativ.", "abschnitte",
                                        std::to_string(a.Laenge));
    PruefeGroesse("abschnitte", a.Groesse);
  }
  if (std::isnan(maxBreite))
    throw base::ArgumentFehler("Die Breite darf nicht NaN sein.", "maxBreite");
  // All indices are int, and the tables have one entry more than the text has units.
  if (text.size() >= static_cast<std::size_t>(INT_MAX))
    throw base::ArgumentBereichFehler("Der Text ist zu lang.", "text", std::to_string(text.size()));
  Satz::Griff arbeit;
  // A negative width counts as 0; a line still takes at least one code point, so the breaking
  // comes to an end. `arbeit` is declared before the Satz and outlives it.
  return Satz(*this, *arbeit, text, abschnitte, ausrichtung, std::max(maxBreite, 0.0)).Baue();
}

std::shared_ptr<TextLayout> TextFormatierer::Formatiere(std::u16string_view text,
                                                        const std::shared_ptr<Schrift>& schrift,
                                                        TextAusrichtung ausrichtung, double groesse,
                                                        double maxBreite) {
  if (!schrift)
    throw base::ArgumentNullFehler("schrift");
  // Checked here already so that the error names this parameter and not the sections.
  PruefeGroesse("groesse", groesse);
  // The length is capped before the cast to int; the other overload then rejects a text that is
  // too long.
  const TextAbschnitt abschnitt{static_cast<int>(std::min<std::size_t>(text.size(), INT_MAX)), schrift,
                                groesse, 0};
  return Formatiere(text, std::span(&abschnitt, 1), ausrichtung, maxBreite);
}

}  // namespace velmor::text
