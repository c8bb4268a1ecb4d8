/*
 * Finds the positions a cursor moves to by character or by word, and the range a double-click
 * selects, in UTF-16 text. Forward steps measure the grapheme group at the current position.
 * Backward steps go through Sammle, which walks forward from an earlier anchor and lists the group
 * starts up to the position; VorigeGrenze and ZurueckSolange read that list from its end. The word
 * functions compare the class of the first code point of each group. Nothing is kept between
 * calls.
 */
#include "ui/controls/text/Wortgrenzen.h"

#include <algorithm>

#include "base/Graphem.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {

int Geklemmt(std::u16string_view text, int index) noexcept {
  return std::clamp(index, 0, static_cast<int>(text.size()));
}

bool IstUmbruch(char16_t c) noexcept {
  return c == u'\n' || c == u'\r';
}

}  // namespace

Wortgrenzen::Klasse Wortgrenzen::Von(char32_t cp) noexcept {
  using base::Allgemeinkategorie;
  // Tested before whitespace, so that a line break never joins a run of spaces.
  if (cp == U'\n' || cp == U'\r')
    return Klasse::Zeilenumbruch;
  if (base::IstLeerraum(cp))
    return Klasse::Leerraum;
  switch (base::KategorieVon(cp)) {
    case Allgemeinkategorie::Lu:
    case Allgemeinkategorie::Ll:
    case Allgemeinkategorie::Lt:
    case Allgemeinkategorie::Lm:
    case Allgemeinkategorie::Lo:
    case Allgemeinkategorie::Mn:
    case Allgemeinkategorie::Mc:
    case Allgemeinkategorie::Me:
    case Allgemeinkategorie::Nd:
    case Allgemeinkategorie::Nl:
    case Allgemeinkategorie::No:
    case Allgemeinkategorie::Cf:
    // Connector punctuation such as the underscore belongs to words: foo_bar is one run.
    case Allgemeinkategorie::Pc:
      return Klasse::Wort;
    default:
      return Klasse::Satzzeichen;
  }
}

Wortgrenzen::Klasse Wortgrenzen::Art(std::u16string_view text, int index) noexcept {
  const auto i = static_cast<std::size_t>(Geklemmt(text, index));
  // There is no code point at the end. The callers here test for the end first and do not rely on
  // this class.
  if (i >= text.size())
    return Klasse::Satzzeichen;
  const char16_t a = text[i];
  char32_t cp = a;
  if (a >= 0xD800 && a <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    cp = 0x10000 + ((char32_t(a) - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
  else if (a >= 0xD800 && a <= 0xDFFF)
    cp = base::kErsatzzeichen;
  return Von(cp);
}

int Wortgrenzen::GraphemBreite(std::u16string_view text, int index) noexcept {
  const auto n = base::GraphemLaenge(text, static_cast<std::size_t>(Geklemmt(text, index)));
  // The minimum of 1 keeps the loops that advance by this width from standing still.
  return std::max(1, static_cast<int>(n));
}

int Wortgrenzen::Sammle(std::u16string_view text, int p, int (&anfaenge)[kAnfaenge]) noexcept {
  const int fenster = p > kFenster ? p - kFenster : 0;
  // Hinter dem letzten Umbruch im Fenster liegt sicher eine Grenze; CR LF bleibt eine Gruppe.
  int start = -1;
  for (int j = p - 1; j >= fenster; --j) {
    if (IstUmbruch(text[j])) {
      start = (text[j] == u'\n' && j > 0 && text[j - 1] == u'\r') ? j - 1 : j;
      break;
    }
  }
  // Without a break the walk starts at the window edge, moved by one if it would split a surrogate
  // pair: p = 3000 gives 1975, or 1976 when a low surrogate stands at 1975.
  if (start < 0)
    start = (fenster > 0 && text[fenster] >= 0xDC00 && text[fenster] <= 0xDFFF) ? fenster + 1 : fenster;
  int anzahl = 0;
  // A CR directly before the window can add one start to the 1025 units inside it, hence 1026
  // slots.
  for (int s = start; s < p && anzahl < kAnfaenge; s += GraphemBreite(text, s))
    anfaenge[anzahl++] = s;
  return anzahl;
}

int Wortgrenzen::ZurueckSolange(std::u16string_view text, int p, Klasse k) noexcept {
  int anfaenge[kAnfaenge];
  // Sammle returns at least one start below p here, so p falls with each pass until the class
  // changes or 0 is reached.
  while (p > 0) {
    const int anzahl = Sammle(text, p, anfaenge);
    if (anzahl == 0)
      break;
    for (int i = anzahl - 1; i >= 0; --i) {
      if (Art(text, anfaenge[i]) != k)
        return p;
      p = anfaenge[i];
    }
  }
  return std::max(p, 0);
}

int Wortgrenzen::NaechsteGrenze(std::u16string_view text, int index) noexcept {
  const int i = Geklemmt(text, index);
  if (i >= static_cast<int>(text.size()))
    return static_cast<int>(text.size());
  return i + GraphemBreite(text, i);
}

// An index inside a group leads to the start of that group: in "a\r\n" both 2 and 3 give 1.
int Wortgrenzen::VorigeGrenze(std::u16string_view text, int index) noexcept {
  const int i = Geklemmt(text, index);
  if (i == 0)
    return 0;
  int anfaenge[kAnfaenge];
  const int anzahl = Sammle(text, i, anfaenge);
  return anzahl > 0 ? anfaenge[anzahl - 1] : i - 1;
}

int Wortgrenzen::VorigesWort(std::u16string_view text, int index) noexcept {
  const int c = Geklemmt(text, index);
  // In "foo  bar" index 5 first falls to 3, behind foo, and then to 0.
  const int d = ZurueckSolange(text, c, Klasse::Leerraum);
  if (d == 0)
    return 0;
  const int f = VorigeGrenze(text, d);
  const Klasse g = Art(text, f);
  if (g != Klasse::Zeilenumbruch)
    return ZurueckSolange(text, d, g);
  // Ohne Leerraum davor springt der Cursor über den Umbruch, sonst bleibt er dahinter stehen.
  return d == c ? f : d;
}

int Wortgrenzen::NaechstesWort(std::u16string_view text, int index) noexcept {
  const int laenge = static_cast<int>(text.size());
  int c = Geklemmt(text, index);
  if (c >= laenge)
    return laenge;
  const Klasse k = Art(text, c);
  if (k == Klasse::Zeilenumbruch)
    return c + GraphemBreite(text, c);
  // A run takes the whitespace after it along: in "foo, bar" 0 leads to 3, and 3 leads past comma
  // and space to 5.
  if (k != Klasse::Leerraum)
    while (c < laenge && Art(text, c) == k)
      c = NaechsteGrenze(text, c);
  while (c < laenge && Art(text, c) == Klasse::Leerraum)
    c = NaechsteGrenze(text, c);
  return c;
}

std::pair<int, int> Wortgrenzen::WortBei(std::u16string_view text, int index) noexcept {
  const int laenge = static_cast<int>(text.size());
  if (laenge == 0)
    return {0, 0};
  const int d = Geklemmt(text, index);
  int f;
  if (d == laenge) {
    f = VorigeGrenze(text, d);
  } else {
    // Searching back from d + 1 finds the group that contains d, even when d is its first unit.
    f = VorigeGrenze(text, d + 1);
    // Ein Klick auf einen Umbruch meint, was davor steht.
    if (Art(text, f) == Klasse::Zeilenumbruch)
      f = VorigeGrenze(text, f);
  }
  const Klasse g = Art(text, f);
  // Still a break means an empty line or the start of the text, so the range stays empty.
  if (g == Klasse::Zeilenumbruch)
    return {f, f};
  const int anfang = ZurueckSolange(text, f, g);
  int ende = f;
  while (ende < laenge && Art(text, ende) == g)
    ende = NaechsteGrenze(text, ende);
  return {anfang, ende};
}

}  // namespace velmor::ui
