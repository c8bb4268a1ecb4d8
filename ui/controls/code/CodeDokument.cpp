#include "ui/controls/code/CodeDokument.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <ostream>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <fmt/format.h>

namespace velmor::ui {

std::string Druckform(const CodeAenderung& a) {
  return fmt::format(
      "CodeAenderung {{ Von = {}, AltLaenge = {}, NeuLaenge = {}, ErsteZeile = {}, ZeilenDelta = {} }}",
      a.Von, a.AltLaenge, a.NeuLaenge, a.ErsteZeile, a.ZeilenDelta);
}

std::ostream& operator<<(std::ostream& aus, const CodeAenderung& a) {
  return aus << Druckform(a);
}

namespace {

// Beschreiben die Stücke genau die gemeldete Änderung [anfang, anfang + entfernt) -> eingefuegt?
bool PasstZuStuecken(std::span<const CodeStueck> stuecke, int anfang, int entfernt, int eingefuegt) noexcept {
  if (stuecke.empty())
    return false;
  long long laenge = 0;
  int voriges = anfang;
  for (const CodeStueck& st : stuecke) {
    if (st.AltVon < voriges || st.AltBis < st.AltVon || st.NeuLaenge < 0)
      return false;
    laenge += static_cast<long long>(st.AltVon - voriges) + st.NeuLaenge;
    voriges = st.AltBis;
  }
  if (voriges > anfang + entfernt)
    return false;
  laenge += anfang + entfernt - voriges;
  return laenge == eingefuegt;
}

// Wie std::lower_bound über [von, bis), von von aus in wachsenden Schritten: die gesuchte Stelle liegt
// meist gleich hinter von (die Anfänge zwischen Stücken dicht hintereinander), und die Suche über den
// ganzen Rest der Tabelle fiele je Stück aus dem Speicher.
std::vector<std::int32_t>::const_iterator AbSuche(std::vector<std::int32_t>::const_iterator von,
                                                  std::vector<std::int32_t>::const_iterator bis,
                                                  int wert) noexcept {
  if (von == bis || *von >= wert)
    return von;
  // *von < wert bleibt; danach ist von + schritt bis oder nicht kleiner als wert.
  std::ptrdiff_t schritt = 1;
  while (schritt < bis - von && von[schritt] < wert) {
    von += schritt;
    schritt *= 2;
  }
  return std::lower_bound(von + 1, von + std::min(schritt, bis - von), wert);
}

}  // namespace

CodeDokument::CodeDokument(std::u16string_view text) {
  zeilen_.reserve(16);
  zeilen_.push_back(0);
  puffer_.SetzeBeiAenderung(
      [this](int anfang, int entfernt, int eingefuegt) { Getauscht(anfang, entfernt, eingefuegt); });
  SetzeText(text);
}

void CodeDokument::SetzeText(std::u16string_view text) {
  puffer_.SetzeText(text);
  zeilenende_ = HaeufigstesZeilenende(puffer_.Text());
}

int CodeDokument::ZeileInTabelle(int stelle) const noexcept {
  const auto it = std::upper_bound(zeilen_.begin(), zeilen_.end(), stelle);
  return static_cast<int>(it - zeilen_.begin()) - 1;
}

int CodeDokument::Geklemmt(int zeile) const noexcept {
  return std::clamp(zeile, 0, ZeilenAnzahl() - 1);
}

void CodeDokument::Getauscht(int anfang, int entfernt, int eingefuegt) {
  const int alteAnzahl = ZeilenAnzahl();
  const int ersteZeile = ZeileInTabelle(anfang);
  // Ein Zeichen früher, damit ein "\r" davor und ein "\n" am Anfang der Änderung als Paar gelten.
  const int s = std::max(anfang - 1, 0);
  const int k = ZeileInTabelle(s) + 1;
  const auto ab = zeilen_.begin() + k;
  const int f = static_cast<int>(std::upper_bound(ab, zeilen_.end(), anfang + entfernt) - zeilen_.begin());

  const std::u16string_view t = puffer_.Text();
  const int bis = anfang + eingefuegt;
  neue_.clear();
  neueTabs_.clear();
  const auto nimm = [&](int j) {
    if (t[j] == u'\n' || (t[j] == u'\r' && (j + 1 >= static_cast<int>(t.size()) || t[j + 1] != u'\n')))
      neue_.push_back(j + 1);
  };
  // Liest die neuen Einheiten [von, bis_) und nimmt die Anfänge dahinter und die Tabulatoren ab
  // tabAb (davor liegt alter Text).
  const auto lies = [&](int von, int bis_, int tabAb) {
    int j = von;
#if defined(__SSE2__)
    // Acht Einheiten je Vergleich: Quelltext hat selten mehr als einen Umbruch in acht Zeichen.
    const __m128i lf = _mm_set1_epi16(u'\n'), cr = _mm_set1_epi16(u'\r'), tab = _mm_set1_epi16(u'\t');
    for (; j + 8 <= bis_; j += 8) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + j));
      auto maske = static_cast<unsigned>(
          _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(v, lf), _mm_cmpeq_epi16(v, cr))));
      while (maske != 0) {
        const int q = __builtin_ctz(maske) / 2;
        maske &= ~(3u << (2 * q));
        nimm(j + q);
      }
      auto tabs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(v, tab)));
      while (tabs != 0) {
        const int q = __builtin_ctz(tabs) / 2;
        tabs &= ~(3u << (2 * q));
        if (j + q >= tabAb)
          neueTabs_.push_back(j + q);
      }
    }
#endif
    for (; j < bis_; ++j) {
      nimm(j);
      if (t[j] == u'\t' && j >= tabAb)
        neueTabs_.push_back(j);
    }
  };
  const bool inStuecken = anfang == stueckeVon_ && anfang + entfernt == stueckeBis_ &&
                          PasstZuStuecken(stuecke_, anfang, entfernt, eingefuegt);
  if (inStuecken) {
    // Eine Einheit im alten Text zwischen den Stücken, auf die noch eine alte folgt, beendet genau dann
    // eine Zeile, wenn sie es vorher tat: ihre Anfänge kommen aus der Tabelle. Nur die letzte Einheit
    // jeder Lücke und die Stücke selbst werden gelesen.
    if (anfang > 0)
      nimm(anfang - 1);
    int q = anfang, alt = anfang;
    auto it = zeilen_.cbegin();
    const auto luecke = [&](int altBis) {
      const int n = altBis - alt;
      if (n > 0) {
        it = AbSuche(it, zeilen_.cend(), alt + 1);
        for (; it != zeilen_.cend() && *it <= altBis - 1; ++it)
          neue_.push_back(*it - alt + q);
        nimm(q + n - 1);
      }
      q += n;
    };
    // Die Lückenenden liegen verstreut im Text: ein paar Stücke voraus wird ihr Text angefordert.
    constexpr std::size_t kVoraus = 8;
    for (std::size_t i = 0; i < stuecke_.size(); ++i) {
      const CodeStueck& st = stuecke_[i];
      if (i + kVoraus < stuecke_.size()) {
        const long long dort = static_cast<long long>(stuecke_[i + kVoraus].AltVon) - alt + q - 1;
        if (dort >= 0 && dort < static_cast<long long>(t.size()))
          __builtin_prefetch(t.data() + dort);
      }
      luecke(st.AltVon);
      lies(q, q + st.NeuLaenge, q);
      q += st.NeuLaenge;
      alt = st.AltBis;
    }
    luecke(anfang + entfernt);
  } else {
    lies(s, bis, anfang);
  }
  const std::span<const CodeStueck> stuecke = inStuecken ? stuecke_ : std::span<const CodeStueck>{};
  stuecke_ = {};
  FuehreTabsNach(anfang, entfernt, eingefuegt, stuecke);

  const int neu = static_cast<int>(neue_.size());
  const int rest = alteAnzahl - f;
  const int anzahl = k + neu + rest;
  if (anzahl > alteAnzahl) {
    if (static_cast<std::size_t>(anzahl) > zeilen_.capacity())
      zeilen_.reserve(std::max<std::size_t>(2 * zeilen_.capacity(), static_cast<std::size_t>(anzahl)));
    zeilen_.resize(static_cast<std::size_t>(anzahl));
    std::move_backward(zeilen_.begin() + f, zeilen_.begin() + alteAnzahl, zeilen_.begin() + anzahl);
  } else if (anzahl < alteAnzahl) {
    std::move(zeilen_.begin() + f, zeilen_.begin() + alteAnzahl, zeilen_.begin() + k + neu);
    zeilen_.resize(static_cast<std::size_t>(anzahl));
  }
  std::copy(neue_.begin(), neue_.end(), zeilen_.begin() + k);
  const int delta = eingefuegt - entfernt;
  if (delta != 0)
    for (auto it = zeilen_.begin() + k + neu; it != zeilen_.end(); ++it)
      *it += delta;

  if (Geaendert.HatAbonnenten()) {
    gemeldet_ = stuecke;
    Geaendert.Loese(*this, CodeAenderung{anfang, entfernt, eingefuegt, ersteZeile, anzahl - alteAnzahl});
    gemeldet_ = {};
  }
}

void CodeDokument::FuehreTabsNach(int anfang, int entfernt, int eingefuegt,
                                  std::span<const CodeStueck> stuecke) {
  if (stuecke.empty()) {
    // Die alten bis anfang bleiben, die im entfernten Bereich gehen, die dahinter rücken.
    const auto von = std::lower_bound(tabs_.begin(), tabs_.end(), anfang);
    const auto bis = std::lower_bound(von, tabs_.end(), anfang + entfernt);
    const int delta = eingefuegt - entfernt;
    for (auto it = bis; it != tabs_.end(); ++it)
      *it += delta;
    const auto i = von - tabs_.begin();
    const auto weg = bis - von;
    const auto neu = static_cast<std::ptrdiff_t>(neueTabs_.size());
    if (neu > weg)
      tabs_.insert(tabs_.begin() + i + weg, static_cast<std::size_t>(neu - weg), 0);
    else
      tabs_.erase(tabs_.begin() + i + neu, tabs_.begin() + i + weg);
    std::copy(neueTabs_.begin(), neueTabs_.end(), tabs_.begin() + i);
    return;
  }
  // Stücke: jeder alte Tabulator ausserhalb der Stücke rückt um die Änderungen der Stücke vor ihm
  // (ein Stück, das an ihm endet, zählt dazu); die neuen kommen aus den Stücken, alle aufsteigend.
  tabsNeu_.clear();
  std::size_t k = 0, n = 0;
  long long versatz = 0;
  for (const int alt : tabs_) {
    while (k < stuecke.size() && stuecke[k].AltBis <= alt) {
      versatz += stuecke[k].NeuLaenge - (stuecke[k].AltBis - stuecke[k].AltVon);
      ++k;
    }
    if (k < stuecke.size() && stuecke[k].AltVon <= alt && alt < stuecke[k].AltBis)
      continue;
    const int stelle = static_cast<int>(alt + versatz);
    while (n < neueTabs_.size() && neueTabs_[n] < stelle)
      tabsNeu_.push_back(neueTabs_[n++]);
    tabsNeu_.push_back(stelle);
  }
  tabsNeu_.insert(tabsNeu_.end(), neueTabs_.begin() + static_cast<std::ptrdiff_t>(n), neueTabs_.end());
  tabs_.swap(tabsNeu_);
}

int CodeDokument::ZeilenAnfang(int zeile) const noexcept {
  return zeilen_[static_cast<std::size_t>(Geklemmt(zeile))];
}

int CodeDokument::ZeilenEnde(int zeile) const noexcept {
  const int z = Geklemmt(zeile);
  if (z == ZeilenAnzahl() - 1)
    return puffer_.Laenge();
  const std::u16string_view t = puffer_.Text();
  const int n = zeilen_[static_cast<std::size_t>(z) + 1];
  if (t[n - 1] == u'\r')
    return n - 1;
  if (n - 1 > zeilen_[static_cast<std::size_t>(z)] && t[n - 2] == u'\r')
    return n - 2;
  return n - 1;
}

std::u16string_view CodeDokument::Zeile(int zeile) const noexcept {
  const int anfang = ZeilenAnfang(zeile);
  return puffer_.Text().substr(static_cast<std::size_t>(anfang),
                               static_cast<std::size_t>(ZeilenEnde(zeile) - anfang));
}

int CodeDokument::ZeileVon(int stelle) const noexcept {
  return ZeileInTabelle(std::clamp(stelle, 0, puffer_.Laenge()));
}

int CodeDokument::ZeileVonAb(int stelle, int ab) const noexcept {
  const int o = std::clamp(stelle, 0, puffer_.Laenge());
  const int n = ZeilenAnzahl();
  if (ab <= 0 || ab >= n || zeilen_[static_cast<std::size_t>(ab)] > o)
    return ZeileInTabelle(o);
  int unten = ab, schritt = 1;
  while (unten + schritt < n && zeilen_[static_cast<std::size_t>(unten + schritt)] <= o) {
    unten += schritt;
    schritt *= 2;
  }
  const auto von = zeilen_.begin() + unten + 1;
  const auto bis = zeilen_.begin() + std::min(unten + schritt, n);
  return static_cast<int>(std::upper_bound(von, bis, o) - zeilen_.begin()) - 1;
}

std::pair<std::int32_t, std::int32_t> CodeDokument::Position(int stelle) const noexcept {
  const int o = std::clamp(stelle, 0, puffer_.Laenge());
  const int z = ZeileInTabelle(o);
  const int anfang = zeilen_[static_cast<std::size_t>(z)];
  return {z, std::min(o - anfang, ZeilenEnde(z) - anfang)};
}

int CodeDokument::Index(int zeile, int spalte) const noexcept {
  if (zeile >= ZeilenAnzahl())
    return puffer_.Laenge();
  const int z = std::max(zeile, 0);
  const int anfang = zeilen_[static_cast<std::size_t>(z)];
  return anfang + std::clamp(spalte, 0, ZeilenEnde(z) - anfang);
}

// In 64 Bit gerechnet: Tabulatorbreiten und sichtbare Spalten kommen aus Einstellungen und Zeigern
// und dürfen beliebig groß oder negativ sein, ohne überzulaufen.
int CodeDokument::NaechsterTab(int anfang, int von, int bis) const noexcept {
  const auto it = std::lower_bound(tabs_.begin(), tabs_.end(), anfang + von);
  return it != tabs_.end() && *it < anfang + bis ? *it - anfang : bis;
}

int CodeDokument::SichtSpalte(int zeile, int spalte, int tabBreite) const noexcept {
  const std::u16string_view text = Zeile(zeile);
  const int anfang = ZeilenAnfang(zeile);
  const int bis = std::clamp(spalte, 0, static_cast<int>(text.size()));
  const long long tab = tabBreite < 2 ? 1 : tabBreite;
  long long v = 0;
  // Zwischen zwei Tabulatoren zählt jede Einheit eine Spalte: nur die Tabulatoren werden einzeln gerechnet.
  for (int j = 0; j < bis;) {
    const int t = NaechsterTab(anfang, j, bis);
    v += t - j;
    if (t == bis)
      break;
    v = tab * (v / tab + 1);
    j = t + 1;
  }
  return static_cast<int>(std::min<long long>(v, std::numeric_limits<int>::max()));
}

int CodeDokument::ZeichenBeiSichtSpalte(int zeile, int sichtSpalte, int tabBreite) const noexcept {
  long long sicht;
  return ZeichenBeiSichtSpalte(zeile, sichtSpalte, tabBreite, sicht);
}

int CodeDokument::ZeichenBeiSichtSpalte(int zeile, int sichtSpalte, int tabBreite,
                                        long long& sicht) const noexcept {
  return ZeichenBeiSichtSpalteAb(ZeilenAnfang(zeile), Zeile(zeile), sichtSpalte, tabBreite, sicht);
}

int CodeDokument::ZeichenBeiSichtSpalteAb(int anfang, std::u16string_view text, int sichtSpalte,
                                          int tabBreite, long long& sicht) const noexcept {
  const long long tab = tabBreite < 2 ? 1 : tabBreite;
  const long long w = sichtSpalte;
  const int n = static_cast<int>(text.size());
  long long v = 0;
  for (int j = 0; j < n;) {
    // Eine Strecke ohne Tabulator: je Einheit eine Zelle, die Spalte w liegt vor ihrer Einheit.
    const int t = NaechsterTab(anfang, j, n);
    const long long bei = j + std::max(0LL, w - v);
    if (bei < t) {
      sicht = v + (bei - j);
      return static_cast<int>(bei);
    }
    v += t - j;
    if (t == n)
      break;
    const long long e = tab * (v / tab + 1);
    // Die erste Hälfte einer Zelle gehört vor das Zeichen, die zweite dahinter.
    if (w < e) {
      const bool davor = 2 * (w - v) < e - v;
      sicht = davor ? v : e;
      return davor ? t : t + 1;
    }
    v = e;
    j = t + 1;
  }
  sicht = v;
  return n;
}

bool CodeDokument::Ersetze(int anfang, int ende, std::u16string_view text, TextPuffer::Schrittart art) {
  const int a = std::clamp(anfang, 0, puffer_.Laenge());
  const int e = std::clamp(ende, a, puffer_.Laenge());
  puffer_.Waehle(a, e);
  return puffer_.Ersetze(text, art);
}

bool CodeDokument::ErsetzeInStuecken(int anfang, int ende, std::u16string_view neu,
                                     std::span<const CodeStueck> stuecke, TextPuffer::Schrittart art) {
  const int a = std::clamp(anfang, 0, puffer_.Laenge());
  const int e = std::clamp(ende, a, puffer_.Laenge());
  // Geklemmte Grenzen passen nicht mehr zur Beschreibung: dann wird alles neu gelesen.
  if (a == anfang && e == ende) {
    stuecke_ = stuecke;
    stueckeVon_ = a;
    stueckeBis_ = e;
  }
  puffer_.Waehle(a, e);
  const bool geaendert = puffer_.Ersetze(neu, art);
  stuecke_ = {};
  return geaendert;
}

bool CodeDokument::ErsetzeInStuecken(std::span<const TextPuffer::Stueck> teile, TextPuffer::Schrittart art) {
  if (teile.empty())
    return false;
  teile_.clear();
  teile_.reserve(teile.size());
  for (const TextPuffer::Stueck& t : teile)
    teile_.push_back({t.Von, t.Bis, static_cast<int>(t.Text.size())});
  stuecke_ = teile_;
  stueckeVon_ = teile.front().Von;
  stueckeBis_ = teile.back().Bis;
  const bool geaendert = puffer_.ErsetzeStuecke(teile, art);
  stuecke_ = {};
  return geaendert;
}

bool CodeDokument::ErsetzeMehrere(std::span<const CodeErsetzung> aenderungen) {
  if (aenderungen.empty())
    return true;
  std::vector<std::size_t> reihe(aenderungen.size());
  std::iota(reihe.begin(), reihe.end(), std::size_t{0});
  std::stable_sort(reihe.begin(), reihe.end(), [&](std::size_t x, std::size_t y) {
    const auto& a = aenderungen[x];
    const auto& b = aenderungen[y];
    return a.Anfang != b.Anfang ? a.Anfang < b.Anfang : a.Ende < b.Ende;
  });
  const int laenge = puffer_.Laenge();
  int vorigesEnde = 0;
  for (std::size_t i : reihe) {
    const auto& a = aenderungen[i];
    if (a.Anfang < 0 || a.Anfang > a.Ende || a.Ende > laenge || a.Anfang < vorigesEnde)
      return false;
    vorigesEnde = a.Ende;
  }
  const int erster = aenderungen[reihe.front()].Anfang;
  const int letztesEnde = vorigesEnde;
  const std::u16string_view t = puffer_.Text();
  std::u16string neu;
  int bei = erster;
  for (std::size_t i : reihe) {
    const auto& a = aenderungen[i];
    neu.append(t.substr(static_cast<std::size_t>(bei), static_cast<std::size_t>(a.Anfang - bei)));
    neu += a.Text;
    bei = a.Ende;
  }
  // Was nicht ganz passt, ändert nichts: der Puffer würde sonst die zusammengesetzte Ersetzung an der
  // Grenze abschneiden und mit ihr den Text des Dokuments zwischen den Stellen verlieren.
  const long long grenze = puffer_.MaxLaenge() > 0 ? puffer_.MaxLaenge() : TextPuffer::kHoechstLaenge;
  if (static_cast<long long>(laenge) - (letztesEnde - erster) + static_cast<long long>(neu.size()) > grenze)
    return false;
  Ersetze(erster, letztesEnde, neu, TextPuffer::Schrittart::Ersetzung);
  return true;
}

std::u16string_view CodeDokument::HaeufigstesZeilenende(std::u16string_view text) noexcept {
  std::size_t lf = 0, crlf = 0, cr = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\n') {
      ++lf;
    } else if (text[i] == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') {
        ++crlf;
        ++i;
      } else {
        ++cr;
      }
    }
  }
  if (lf + crlf + cr == 0)
    return u"\n";
  if (crlf >= lf && crlf >= cr)
    return u"\r\n";
  if (lf < cr)
    return u"\r";
  return u"\n";
}

}  // namespace velmor::ui
