/*
 * Walks the grid's visible columns and the requested rows and appends them to a UTF-8 string. The
 * constructor fixes the columns; Schreibe narrows them to the selected rectangle if cells are
 * selected, prepares column flags or JSON keys, and takes each row through BeginneZeile, then
 * TextZeile or JsonZeile, then Haenge. These steps share a Lauf, which counts the row in UTF-16
 * units while its bytes go straight into the target, so code that appends to a row must also add
 * its units to laenge. A failure to read a row or format a cell is reported and leaves an empty or
 * null entry, and the run goes on.
 */
#include "ui/controls/datagrid/Tabellenausgabe.h"

#include <algorithm>
#include <any>
#include <charconv>
#include <cmath>
#include <exception>
#include <typeinfo>
#include <unordered_set>

#include "base/Decimal.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "ui/controls/datagrid/DataGrid.h"
#include "ui/controls/datagrid/DataGridColumn.h"
#include "ui/controls/datagrid/DataGridSpaltenarten.h"
#include "ui/controls/datagrid/Zellwerte.h"
#include "ui/core/Anwendung.h"

namespace velmor::ui {

namespace {

// Reporting may itself throw; the exception ends here, because leaving a noexcept function would
// terminate the program.
void MeldeStill(const std::exception_ptr& fehler) noexcept {
  try {
    Anwendung::Melde(fehler);
  } catch (...) {
  }
}

// Hängt eine UTF-16-Einheit oder ein Paar als UTF-8 an; i zeigt danach hinter das Zeichen.
inline void HaengeZeichen(std::string& ziel, std::u16string_view text, std::size_t& i) {
  const char16_t c = text[i++];
  if (c < 0x80) {
    ziel.push_back(static_cast<char>(c));
    return;
  }
  char32_t cp = c;
  // A valid surrogate pair becomes one code point and moves i a second time: D83D DE00 gives
  // 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its partner becomes U+FFFD,
  // since UTF-8 cannot encode it.
  if (c >= 0xD800 && c < 0xDC00 && i < text.size() && text[i] >= 0xDC00 && text[i] < 0xE000)
    cp = 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i++] - 0xDC00);
  else if (c >= 0xD800 && c < 0xE000)
    cp = 0xFFFD;
  base::HaengeUtf8An(ziel, cp);
}

// Schreibt den ASCII-Anfang des Texts in einem Stück (Tabulator, LF und CR mit Leerzeichen, wenn
// ersetzen) und gibt zurück, wie weit er reicht.
inline std::size_t HaengeAsciiAn(std::string& ziel, std::u16string_view text, bool ersetzen) {
  const std::size_t alt = ziel.size();
  // One byte per unit is enough room for the ASCII prefix, so the loop writes through a raw
  // pointer without growing the string. The second resize drops the part that was not filled.
  ziel.resize(alt + text.size());
  char* d = ziel.data() + alt;
  std::size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) {
    const char16_t c = text[i];
    *d++ = ersetzen && (c == u'\t' || c == u'\n' || c == u'\r') ? ' ' : static_cast<char>(c);
  }
  ziel.resize(alt + i);
  return i;
}

inline void HaengeAn(std::string& ziel, std::u16string_view text) {
  // The ASCII prefix is copied in one go; from the first other character on, the loop continues
  // one character at a time.
  for (std::size_t i = HaengeAsciiAn(ziel, text, false); i < text.size();)
    HaengeZeichen(ziel, text, i);
}

// The text must not be empty, as front() has no value then; Feld checks this first. An unpaired
// surrogate is returned as it stands.
char32_t ErstesZeichen(std::u16string_view t) noexcept {
  const char16_t c = t.front();
  if (c >= 0xD800 && c < 0xDC00 && t.size() > 1 && t[1] >= 0xDC00 && t[1] < 0xE000)
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (t[1] - 0xDC00);
  return c;
}

char32_t LetztesZeichen(std::u16string_view t) noexcept {
  const char16_t c = t.back();
  const std::size_t n = t.size();
  if (c >= 0xDC00 && c < 0xE000 && n > 1 && t[n - 2] >= 0xD800 && t[n - 2] < 0xDC00)
    return 0x10000 + ((static_cast<char32_t>(t[n - 2]) - 0xD800) << 10) + (c - 0xDC00);
  return c;
}

// The pointer form of any_cast yields null unless the stored type is exactly T, so callers can try
// one type after another and nothing is appended on a miss. The digits are ASCII, so the byte
// count is also the length in UTF-16 units.
template <class T>
bool Zahl(std::string& ziel, const std::any& wert, std::int64_t& laenge) {
  const T* w = std::any_cast<T>(&wert);
  if (!w)
    return false;
  char puffer[64];
  const auto r = std::to_chars(puffer, puffer + sizeof puffer, *w);
  ziel.append(puffer, r.ptr);
  laenge += r.ptr - puffer;
  return true;
}

template <class T>
bool Gleitzahl(std::string& ziel, const std::any& wert, std::int64_t& laenge, bool& unendlich) {
  const T* w = std::any_cast<T>(&wert);
  if (!w)
    return false;
  // JSON has no number for NaN or infinity. Returning false without writing lets JsonWert fall
  // through to the formatted text in quotes.
  if (!std::isfinite(*w)) {
    unendlich = true;
    return false;
  }
  return Zahl<T>(ziel, wert, laenge);
}

}  // namespace

// Jede Zeile entsteht gleich an ihrem Platz im Ziel (zeile ist das Ziel selbst), ab anfang; passt
// sie nicht mehr in die Grenze, fällt sie wieder weg. Mit Grenze steht CR LF davor, sonst danach.
struct Tabellenausgabe::Lauf {
  explicit Lauf(std::string& z) : ziel(z), zeile(z) {}
  std::string& ziel;
  std::string& zeile;
  std::int64_t geschrieben = 0;
  // kOhneGrenze means no limit, and it also decides whether CR LF goes before or after a row.
  std::int64_t grenze = kOhneGrenze;
  bool erste = true;
  std::size_t anfang = 0;   // wo die Zeile im Ziel beginnt, samt dem CR LF davor
  bool bruch = false;       // ob vor ihr CR LF steht
  std::int64_t laenge = 0;  // der Zeile, in UTF-16-Einheiten
};

// Räumt eine angefangene Zeile weg, wenn ihr Schreiben mit einem Fehler endet.
struct Tabellenausgabe::Zeilenwache {
  Lauf& lauf;
  bool fertig = false;
  ~Zeilenwache() {
    if (!fertig)
      lauf.ziel.resize(lauf.anfang);
  }
};

// Keeps references to the grid and the culture and raw pointers to the columns, so these must
// outlive the writer.
Tabellenausgabe::Tabellenausgabe(DataGrid& gitter, std::uint8_t modus, char16_t trenner,
                                 const base::Kultur& kultur)
    : gitter_(gitter), kultur_(kultur), modus_(modus), trenner_(modus == kTabs ? u'\t' : trenner) {
  const auto folge = gitter.Anzeigefolge();
  for (std::size_t stelle = 0; stelle < folge.size(); ++stelle) {
    const std::int32_t i = folge[stelle];
    if (i < 0 || i >= gitter.Columns().Count())
      continue;
    DataGridColumn* spalte = gitter.Columns()[i].get();
    if (spalte && spalte->Visibility() == ui::Visibility::Visible) {
      spalten_.push_back(spalte);
      // Stores the place in the display order, not the column index, because Rechteck compares it
      // with cell ranges. Hidden columns leave gaps: for the order 2, 0, 1 with column 0 hidden,
      // the places are 0 and 2.
      stellen_.push_back(static_cast<std::int32_t>(stelle));
    }
  }
}

std::string Tabellenausgabe::Kopftext(const DataGridColumn& spalte) {
  const Ref<VelmorObject> kopf = spalte.Header();
  return kopf ? kopf->ToString() : std::string();
}

// The returned view points into kratzer_ and is overwritten by the next call, so it must be
// consumed first. If formatting throws, the error is reported and the value is empty.
std::u16string_view Tabellenausgabe::Wert(DataGridColumn& spalte, const ObjektRef& item) {
  if (kratzer_.empty())
    kratzer_.resize(kKratzer);
  std::int32_t n = 0;
  try {
    n = spalte.FormatiereKopie(item, kratzer_.data(), static_cast<std::int32_t>(kKratzer), kultur_);
  } catch (...) {
    MeldeStill(std::current_exception());
    n = 0;
  }
  // Keeps the view inside the buffer whatever count the column returned.
  n = std::clamp<std::int32_t>(n, 0, static_cast<std::int32_t>(kKratzer));
  return {kratzer_.data(), static_cast<std::size_t>(n)};
}

std::int64_t Tabellenausgabe::Feld(std::string& zeile, std::u16string_view wert, std::uint8_t modus,
                                   char16_t trenner) {
  if (modus == kTabs) {
    // Each separator is replaced by one space, so CR LF becomes two spaces and the length stays
    // that of the value.
    for (std::size_t i = HaengeAsciiAn(zeile, wert, true); i < wert.size();) {
      const char16_t c = wert[i];
      if (c == u'\t' || c == u'\n' || c == u'\r') {
        zeile.push_back(' ');
        ++i;
      } else {
        HaengeZeichen(zeile, wert, i);
      }
    }
    return static_cast<std::int64_t>(wert.size());
  }
  bool zitieren = false;
  if (!wert.empty()) {
    // Whitespace at either end forces quotes, as do the separator, a quote, CR or LF anywhere in
    // the value.
    zitieren = base::IstLeerraum(ErstesZeichen(wert)) || base::IstLeerraum(LetztesZeichen(wert));
    for (std::size_t i = 0; i < wert.size() && !zitieren; ++i) {
      const char16_t c = wert[i];
      zitieren = c == trenner || c == u'"' || c == u'\r' || c == u'\n';
    }
  }
  if (!zitieren) {
    HaengeAn(zeile, wert);
    return static_cast<std::int64_t>(wert.size());
  }
  // Starts with the two outer quotes; each inner quote is doubled and adds one more. The value a"b
  // has 3 units and comes out as "a""b" with 2 + 1 + 3 = 6.
  std::int64_t laenge = 2;
  zeile.push_back('"');
  for (std::size_t i = 0; i < wert.size();) {
    if (wert[i] == u'"') {
      zeile.push_back('"');
      ++laenge;
    }
    HaengeZeichen(zeile, wert, i);
  }
  zeile.push_back('"');
  return laenge + static_cast<std::int64_t>(wert.size());
}

std::int64_t Tabellenausgabe::JsonText(std::string& zeile, std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::int64_t laenge = 2;
  zeile.push_back('"');
  for (std::size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    const char* ersatz = nullptr;
    switch (c) {
      case u'"':
        ersatz = "\\\"";
        break;
      case u'\\':
        ersatz = "\\\\";
        break;
      case u'\t':
        ersatz = "\\t";
        break;
      case u'\n':
        ersatz = "\\n";
        break;
      case u'\r':
        ersatz = "\\r";
        break;
      default:
        break;
    }
    if (ersatz) {
      zeile.append(ersatz, 2);
      laenge += 2;
      ++i;
    } else if (c < 0x20 || c == 0x2028 || c == 0x2029) {
      const char u[6] = {'\\',        'u', kHex[(c >> 12) & 15], kHex[(c >> 8) & 15], kHex[(c >> 4) & 15],
                         kHex[c & 15]};
      zeile.append(u, 6);
      laenge += 6;
      ++i;
    } else {
      const std::size_t vorher = i;
      HaengeZeichen(zeile, text, i);
      // Adds the units consumed, 2 for a surrogate pair and 1 otherwise, not the bytes written.
      laenge += static_cast<std::int64_t>(i - vorher);
    }
  }
  zeile.push_back('"');
  return laenge;
}

std::vector<std::string> Tabellenausgabe::EindeutigeSchluessel(const std::vector<std::string>& koepfe) {
  std::vector<std::string> schluessel;
  std::unordered_set<std::string> vergeben;
  schluessel.reserve(koepfe.size());
  for (std::size_t k = 0; k < koepfe.size(); ++k) {
    std::string s = koepfe[k].empty() ? "Spalte" + std::to_string(k + 1) : koepfe[k];
    // Generated names are checked against the names already given as well: the headings A, A, A_2
    // become A, A_2, A_2_2. A later heading never changes an earlier key.
    if (vergeben.contains(s)) {
      for (std::uint64_t n = 2;; ++n) {
        std::string versuch = s + "_" + std::to_string(n);
        if (!vergeben.contains(versuch)) {
          s = std::move(versuch);
          break;
        }
      }
    }
    vergeben.insert(s);
    schluessel.push_back(std::move(s));
  }
  return schluessel;
}

// Builds the smallest rectangle around the selected cell ranges, with exclusive ends: rows 1 to 3
// and 5 to 6 give rows 1 to 6, so rows 3 and 4 are written too. There must be at least one range,
// otherwise the minima keep their start values. The change is lasting, as columns outside are
// dropped and rechteck_ is not reset, which is why a writer serves one run.
void Tabellenausgabe::Rechteck() {
  const auto bereiche = gitter_.Zellbereiche();
  std::int32_t vonStelle = std::numeric_limits<std::int32_t>::max(), bisStelle = 0;
  vonZeile_ = std::numeric_limits<std::int32_t>::max();
  bisZeile_ = 0;
  for (const DataGridCellRange& b : bereiche) {
    vonZeile_ = std::min(vonZeile_, b.VonZeile);
    bisZeile_ = std::max(bisZeile_, b.BisZeile);
    vonStelle = std::min(vonStelle, b.VonStelle);
    bisStelle = std::max(bisStelle, b.BisStelle);
  }
  std::size_t k = 0;
  // Moves the kept columns forward in place; k never passes i, so no entry is overwritten before
  // it is read. Both vectors must stay parallel.
  for (std::size_t i = 0; i < spalten_.size(); ++i) {
    if (stellen_[i] >= vonStelle && stellen_[i] < bisStelle) {
      spalten_[k] = spalten_[i];
      stellen_[k] = stellen_[i];
      ++k;
    }
  }
  spalten_.resize(k);
  stellen_.resize(k);
  rechteck_ = true;
}

void Tabellenausgabe::BeginneZeile(Lauf& lauf) {
  // Taken before the CR LF, so that dropping the row also removes the line break in front of it.
  lauf.anfang = lauf.ziel.size();
  // JSON rows bring their own separators in JsonZeile.
  lauf.bruch = lauf.grenze != kOhneGrenze && !lauf.erste && modus_ != kJson;
  if (lauf.bruch)
    lauf.ziel.append("\r\n");
  lauf.laenge = 0;
}

bool Tabellenausgabe::Haenge(Lauf& lauf) {
  const bool mitGrenze = lauf.grenze != kOhneGrenze;
  const std::int64_t noetig = lauf.laenge + (lauf.bruch ? 2 : 0);
  // Only whole rows are kept, and an exact fit is allowed. With a limit of 10 and 6 units written,
  // a row of 3 plus its CR LF needs 5 of the remaining 4 and is cut off again.
  if (mitGrenze && noetig > lauf.grenze - lauf.geschrieben) {
    lauf.ziel.resize(lauf.anfang);
    return false;
  }
  lauf.geschrieben += noetig;
  if (!mitGrenze && modus_ != kJson)
    lauf.ziel.append("\r\n");
  lauf.erste = false;
  return true;
}

inline std::int64_t Tabellenausgabe::TabFeld(std::string& zeile, DataGridColumn& spalte, bool textspalte,
                                             const ObjektRef& item) {
  const std::size_t vorher = zeile.size();
  std::int32_t n = 0;
  try {
    // The cast to the text column is unchecked; it relies on the flag coming from the exact type
    // test in Schreibe.
    n = textspalte
            ? static_cast<DataGridTextColumn&>(spalte).FormatiereTabKopie(
                  item, zeile, static_cast<std::int32_t>(kKratzer), kultur_)
            : spalte.FormatiereKopieUtf8(item, zeile, static_cast<std::int32_t>(kKratzer), kultur_, kratzer_);
  } catch (...) {
    MeldeStill(std::current_exception());
    n = -1;
  }
  // Cuts off whatever a failed call may already have appended, so the field is empty and counts 0.
  if (n <= 0) {
    zeile.resize(vorher);
    return 0;
  }
  if (!textspalte)
    zellwert::ErsetzeTrenner(zeile.data() + vorher, zeile.data() + zeile.size());
  return std::min<std::int64_t>(n, static_cast<std::int64_t>(kKratzer));
}

void Tabellenausgabe::TabZeile(Lauf& lauf, std::int32_t zeile, const ObjektRef& item) {
  std::string& z = lauf.zeile;
  for (std::size_t k = 0; k < spalten_.size(); ++k) {
    if (k > 0) {
      z.push_back('\t');
      ++lauf.laenge;
    }
    // An unselected cell inside the rectangle stays empty, but its tab is already written, so the
    // later columns keep their position.
    if (rechteck_ && !gitter_.IstZelleGewaehlt(zeile, spalten_[k]))
      continue;
    lauf.laenge += TabFeld(z, *spalten_[k], textspalten_[k] != 0, item);
  }
}

void Tabellenausgabe::TextZeile(Lauf& lauf, std::int32_t zeile, bool vorhanden, const ObjektRef& item) {
  // A row the source cannot supply stays an empty line and still counts as written.
  if (!vorhanden)
    return;
  if (modus_ == kTabs) {
    TabZeile(lauf, zeile, item);
    return;
  }
  for (std::size_t k = 0; k < spalten_.size(); ++k) {
    if (k > 0) {
      // The separator may be a non-ASCII character, so it is encoded like text; it counts as one
      // unit.
      HaengeAn(lauf.zeile, std::u16string_view(&trenner_, 1));
      ++lauf.laenge;
    }
    if (rechteck_ && !gitter_.IstZelleGewaehlt(zeile, spalten_[k]))
      continue;
    lauf.laenge += Feld(lauf.zeile, Wert(*spalten_[k], item), modus_, trenner_);
  }
}

// Reads the raw value through the binding so that booleans and numbers become JSON literals
// instead of culture-formatted strings. An empty value gives null. Text, non-finite numbers, other
// types, unbound columns and failed reads end in the last line as a quoted string.
void Tabellenausgabe::JsonWert(Lauf& lauf, DataGridColumn& spalte, const ObjektRef& item) {
  std::string& z = lauf.zeile;
  if (spalte.TypVon().IstEin(DataGridBoundColumn::KlassenTyp())) {
    if (const ZellbindungRef bindung = static_cast<DataGridBoundColumn&>(spalte).Binding()) {
      std::any wert;
      bool gelesen = false;
      try {
        gelesen = bindung->Lies(item, wert);
      } catch (...) {
        MeldeStill(std::current_exception());
        gelesen = false;
      }
      if (gelesen) {
        if (!wert.has_value()) {
          z.append("null");
          lauf.laenge += 4;
          return;
        }
        if (const bool* b = std::any_cast<bool>(&wert)) {
          z.append(*b ? "true" : "false");
          lauf.laenge += *b ? 4 : 5;
          return;
        }
        bool unendlich = false;
        // The types are matched exactly and the chain stops at the first hit, which has already
        // appended the digits and counted them.
        if (Gleitzahl<double>(z, wert, lauf.laenge, unendlich) ||
            Gleitzahl<float>(z, wert, lauf.laenge, unendlich) || Zahl<std::int32_t>(z, wert, lauf.laenge) ||
            Zahl<std::int64_t>(z, wert, lauf.laenge) || Zahl<std::int16_t>(z, wert, lauf.laenge) ||
            Zahl<std::int8_t>(z, wert, lauf.laenge) || Zahl<std::uint8_t>(z, wert, lauf.laenge) ||
            Zahl<std::uint16_t>(z, wert, lauf.laenge) || Zahl<std::uint32_t>(z, wert, lauf.laenge) ||
            Zahl<std::uint64_t>(z, wert, lauf.laenge))
          return;
        if (const base::Decimal* d = std::any_cast<base::Decimal>(&wert)) {
          const std::string t = d->ToString();
          z.append(t);
          lauf.laenge += static_cast<std::int64_t>(t.size());
          return;
        }
      }
    }
  }
  lauf.laenge += JsonText(z, Wert(spalte, item));
}

void Tabellenausgabe::JsonZeile(Lauf& lauf, std::int32_t zeile, bool vorhanden, const ObjektRef& item,
                                bool erste) {
  // The comma belongs to the row it precedes, so a row dropped at the limit takes its comma along
  // and the array does not end in one.
  lauf.zeile.append(erste ? "\r\n" : ",\r\n");
  lauf.laenge += erste ? 2 : 3;
  if (!vorhanden) {
    // A missing row keeps its place in the array as null.
    lauf.zeile.append("null");
    lauf.laenge += 4;
    return;
  }
  lauf.zeile.push_back('{');
  ++lauf.laenge;
  for (std::size_t k = 0; k < spalten_.size(); ++k) {
    if (k > 0) {
      lauf.zeile.push_back(',');
      ++lauf.laenge;
    }
    const std::u16string s = base::Utf8ZuUtf16(schluessel_[k]);
    // The extra 1 is the colon that follows.
    lauf.laenge += JsonText(lauf.zeile, s) + 1;
    lauf.zeile.push_back(':');
    if (rechteck_ && !gitter_.IstZelleGewaehlt(zeile, spalten_[k])) {
      lauf.zeile.append("null");
      lauf.laenge += 4;
    } else {
      JsonWert(lauf, *spalten_[k], item);
    }
  }
  lauf.zeile.push_back('}');
  ++lauf.laenge;
}

std::int32_t Tabellenausgabe::Schreibe(bool nurGewaehlte, bool mitKopf, std::string& ziel,
                                       std::int64_t zeichenGrenze, std::int32_t zeilenGrenze,
                                       bool& abgeschnitten) {
  abgeschnitten = false;
  Lauf lauf(ziel);
  lauf.grenze = zeichenGrenze < 0 ? 0 : zeichenGrenze;
  // Must come before the flags and keys are built, because these are indexed in parallel with
  // spalten_.
  if (nurGewaehlte && gitter_.SelectionUnit() != DataGridSelectionUnit::FullRow &&
      !gitter_.Zellbereiche().empty())
    Rechteck();
  // Genau die Textspalte und die Verweisspalte schreiben ihr Feld in einem Gang; jede andere Art
  // (auch eine davon abgeleitete) über FormatiereKopieUtf8 und danach die Feldregel.
  textspalten_.assign(spalten_.size(), 0);
  if (modus_ == kTabs)
    for (std::size_t k = 0; k < spalten_.size(); ++k) {
      const DataGridColumn& spalte = *spalten_[k];
      const std::type_info& art = typeid(spalte);
      textspalten_[k] = art == typeid(DataGridTextColumn) || art == typeid(DataGridHyperlinkColumn);
    }
  if (modus_ == kJson) {
    std::vector<std::string> koepfe;
    koepfe.reserve(spalten_.size());
    for (DataGridColumn* s : spalten_)
      koepfe.push_back(Kopftext(*s));
    schluessel_ = EindeutigeSchluessel(koepfe);
    // The opening bracket counts towards the limit. In this mode mitKopf has no effect, as the
    // headings serve as keys.
    ziel.push_back('[');
    ++lauf.geschrieben;
  } else if (mitKopf && !spalten_.empty()) {
    BeginneZeile(lauf);
    Zeilenwache wache{lauf};
    for (std::size_t k = 0; k < spalten_.size(); ++k) {
      if (k > 0) {
        HaengeAn(lauf.zeile, std::u16string_view(&trenner_, 1));
        ++lauf.laenge;
      }
      const std::u16string kopf = base::Utf8ZuUtf16(Kopftext(*spalten_[k]));
      lauf.laenge += Feld(lauf.zeile, kopf, modus_, trenner_);
    }
    // Set before Haenge, which shortens the target itself when the row does not fit; the guard
    // only acts if building the row throws.
    wache.fertig = true;
    if (!Haenge(lauf)) {
      abgeschnitten = true;
      return 0;
    }
  }
  const ZeilenquelleRef quelle = gitter_.GezeigteQuelle();
  std::int32_t zeilen = 0;
  if (!quelle || spalten_.empty()) {
    // Without a source or columns the result is still a complete, empty array.
    if (modus_ == kJson)
      ziel.append("]\r\n");
    return 0;
  }
  std::int32_t n = 0;
  try {
    n = quelle->Anzahl();
  } catch (...) {
    // n stays 0, so writing all rows yields none, while selected rows are written as missing ones.
    MeldeStill(std::current_exception());
  }
  // Nach den ersten Zeilen wird der Platz für die übrigen auf einmal angefordert, geschätzt nach
  // ihrer mittleren Länge (mit Zeichengrenze höchstens so viel, wie darunter passen kann): so wächst
  // ein grosses Ziel nicht über viele Zwischengrössen.
  std::int64_t erwartet = rechteck_      ? std::int64_t{bisZeile_} - vonZeile_
                          : nurGewaehlte ? gitter_.Auswahl().AnzahlGewaehlt()
                                         : n;
  // Only an estimate for reserving memory; the rows written do not depend on it.
  erwartet = std::min<std::int64_t>(erwartet, zeilenGrenze);
  const std::size_t start = ziel.size();
  constexpr std::int32_t kProbe = 256;
  // Eine Zeile; false, wenn eine Grenze das Schreiben beendet.
  const auto schreibe = [&](std::int32_t i) {
    // Checked when a further row is requested, so exactly zeilenGrenze rows do not count as cut
    // off.
    if (zeilen >= zeilenGrenze) {
      abgeschnitten = true;
      return false;
    }
    // Happens once, after 256 rows and only if more than 512 are expected. If those took 25600
    // bytes and 10000 rows are expected, the reserve is 100 * 9744 * 1.05, about 1.02 million
    // bytes.
    if (zeilen == kProbe && erwartet > 2 * kProbe) {
      const double jeZeile = static_cast<double>(ziel.size() - start) / kProbe;
      double platz = jeZeile * static_cast<double>(erwartet - kProbe) * 1.05;
      // A UTF-16 unit needs at most 3 bytes in UTF-8, so more than three times the limit is not
      // needed.
      if (lauf.grenze != kOhneGrenze)
        platz = std::min(platz, 3.0 * static_cast<double>(lauf.grenze));
      // Keeps the value in range for the conversion to size_t.
      platz = std::min(platz, static_cast<double>(ziel.max_size() / 2));
      ziel.reserve(ziel.size() + static_cast<std::size_t>(platz));
    }
    BeginneZeile(lauf);
    Zeilenwache wache{lauf};
    ObjektRef item;
    bool vorhanden = false;
    // The selection may name rows beyond the count; they are written as missing without asking the
    // source.
    if (i >= 0 && i < n) {
      try {
        vorhanden = quelle->Zustand(i, item) == Zeilenzustand::Vorhanden;
      } catch (...) {
        MeldeStill(std::current_exception());
        vorhanden = false;
      }
    }
    // Drops an object the source may have set before it threw or reported another state.
    if (!vorhanden)
      item = nullptr;
    if (modus_ == kJson)
      JsonZeile(lauf, i, vorhanden, item, zeilen == 0);
    else
      TextZeile(lauf, i, vorhanden, item);
    wache.fertig = true;
    if (!Haenge(lauf)) {
      abgeschnitten = true;
      return false;
    }
    ++zeilen;
    return true;
  };
  if (rechteck_) {
    for (std::int32_t i = vonZeile_; i < bisZeile_; ++i)
      if (!schreibe(i))
        break;
  } else if (nurGewaehlte) {
    // The flag carries the stop out of the inner loop, so that no further range is started.
    bool weiter = true;
    for (const auto& b : gitter_.Auswahl().Bereiche()) {
      for (std::int32_t i = b.Von; i < b.Bis && weiter; ++i)
        weiter = schreibe(i);
      if (!weiter)
        break;
    }
  } else {
    for (std::int32_t i = 0; i < n; ++i)
      if (!schreibe(i))
        break;
  }
  // The array is closed even after a limit ended the run, so the text remains complete JSON.
  if (modus_ == kJson)
    ziel.append(zeilen == 0 ? "]\r\n" : "\r\n]\r\n");
  return zeilen;
}

}  // namespace velmor::ui
