/*
 * Lays a mask out once as a fixed row of display positions and moves the entered characters
 * between its input positions. anzeige_ holds one UTF-16 unit per position, stelleVon_ leads from
 * there to an entry in stellen_, and the Belegt flag of that entry, not the character shown,
 * decides whether an input position is filled. Platziere finds a position for each character, asks
 * Pruefe and, if told to, writes through SetzeZeichen. Insert and replace run it first as a test,
 * then shift what is in the way, then run it again to write. Operations that can refuse after a
 * first write hold a Sicherung.
 */
#include "ui/controls/text/MaskenPuffer.h"

#include <algorithm>

#include "base/Fehler.h"
#include "base/Unicode.h"
#include "base/Utf.h"

namespace velmor::ui {

namespace {

bool IstZiffer(char16_t c) noexcept {
  return (c >= u'0' && c <= u'9') || (c >= 0x100 && base::IstZiffer(c));
}

bool IstAsciiBuchstabe(char16_t c) noexcept {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

MaskenErgebnis Abgelehnt(int position, MaskenHinweis hinweis) noexcept {
  return {false, position, hinweis};
}

std::u16string Utf16(const std::string& s) {
  return base::Utf8ZuUtf16(s);
}

}  // namespace

// Was eine Operation ändern kann; bei einer Ablehnung kommt es zurück.
struct MaskenPuffer::Sicherung {
  // stelleVon_, the mask and the options have no copy here, because no operation that holds a
  // Sicherung changes them.
  MaskenPuffer& puffer;
  std::u16string anzeige;
  std::vector<Stelle> stellen;
  int belegtePflicht, belegte;
  bool behalten = false;
  explicit Sicherung(MaskenPuffer& p)
      : puffer(p),
        anzeige(p.anzeige_),
        stellen(p.stellen_),
        belegtePflicht(p.belegtePflicht_),
        belegte(p.belegte_) {}
  // Restores unless Ende has seen a success, so the old state also comes back when an exception
  // leaves the operation, for instance from a growing vector in SchiebeRechts.
  ~Sicherung() {
    if (behalten)
      return;
    puffer.anzeige_.swap(anzeige);
    puffer.stellen_.swap(stellen);
    puffer.belegtePflicht_ = belegtePflicht;
    puffer.belegte_ = belegte;
  }
  // Every return after the Sicherung is created must pass through here: a plain return would roll
  // back even a successful operation.
  MaskenErgebnis Ende(const MaskenErgebnis& e) noexcept {
    behalten = e.Ok;
    return e;
  }
};

// What is not listed falls to default: control characters, combining marks, and spaces other than
// U+0020, such as U+00A0. A single half of a surrogate pair (category Cs) fails too, so a typed
// character outside the BMP, which arrives as two units, is refused.
bool MaskenPuffer::IstDruckbar(char32_t cp) noexcept {
  if (cp == U' ')
    return true;
  if (cp < 0x100 && cp >= U'0' && cp <= U'9')
    return true;
  switch (base::KategorieVon(cp)) {
    case base::Allgemeinkategorie::Lu:
    case base::Allgemeinkategorie::Ll:
    case base::Allgemeinkategorie::Lt:
    case base::Allgemeinkategorie::Lm:
    case base::Allgemeinkategorie::Lo:
    case base::Allgemeinkategorie::Pc:
    case base::Allgemeinkategorie::Pd:
    case base::Allgemeinkategorie::Ps:
    case base::Allgemeinkategorie::Pe:
    case base::Allgemeinkategorie::Pi:
    case base::Allgemeinkategorie::Pf:
    case base::Allgemeinkategorie::Po:
    case base::Allgemeinkategorie::Sm:
    case base::Allgemeinkategorie::Sc:
    case base::Allgemeinkategorie::Sk:
    case base::Allgemeinkategorie::So:
      return true;
    case base::Allgemeinkategorie::Nd:
      return cp >= 0x100;
    default:
      return false;
  }
}

// The limit counts UTF-16 units, so a surrogate pair uses up two of the 256. Empty counts as valid
// here, which is why the constructor tests for it separately.
bool MaskenPuffer::IstGueltigeMaske(std::u16string_view maske) noexcept {
  if (maske.empty())
    return true;
  if (maske.size() > kMaxMaske)
    return false;
  for (std::size_t i = 0; i < maske.size(); ++i) {
    char32_t cp = maske[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < maske.size() && maske[i + 1] >= 0xDC00 &&
        maske[i + 1] <= 0xDFFF) {
      // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired half skips this step
      // and then fails IstDruckbar.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (maske[i + 1] - 0xDC00);
      ++i;
    }
    if (!IstDruckbar(cp))
      return false;
  }
  return true;
}

// Only the pointer to the culture is kept, so the culture must outlive the buffer and its copies.
// Its separators are written into anzeige_ here and stay fixed from then on.
MaskenPuffer::MaskenPuffer(std::u16string_view maske, const base::Kultur* kultur, bool allowPromptAsInput,
                           char16_t platzhalter, bool asciiOnly)
    : kultur_(kultur ? kultur : &base::Kultur::Aktuell()),
      maske_(maske),
      platzhalter_(platzhalter),
      asciiOnly_(asciiOnly),
      promptAlsEingabe_(allowPromptAsInput) {
  if (maske.empty())
    throw base::ArgumentFehler("Die Maske ist leer.", "mask");
  if (maske.size() > kMaxMaske)
    throw base::ArgumentFehler("Die Maske hat mehr als 256 Zeichen.", "mask");
  if (!IstGueltigeMaske(maske))
    throw base::ArgumentFehler("Die Maske enthält ein Zeichen, das nicht druckbar ist.", "mask");
  Fall fall = Fall::Keiner;
  const auto fuege = [&](int index, Art art, std::u16string_view zeichen) {
    // The comparison relies on the order of Art: Wahlweise and Pflicht are the input kinds, and
    // anything above them is fixed text. Only input positions remember the case conversion in
    // force.
    stellen_.push_back(Stelle{index, art <= Art::Pflicht ? fall : Fall::Keiner, art, false});
    // One entry can cover several display positions: a separator of two characters adds two units
    // to anzeige_, both pointing at the same entry. An input entry covers exactly one, which
    // Befreie and Belege rely on when they count. Mask "00-00" gives "__-__", length 5, with
    // pflicht_ at 4.
    for (char16_t c : zeichen) {
      anzeige_.push_back(art <= Art::Pflicht ? platzhalter_ : c);
      stelleVon_.push_back(static_cast<int>(stellen_.size() - 1));
    }
    if (art == Art::Wahlweise)
      ++wahlweise_;
    else if (art == Art::Pflicht)
      ++pflicht_;
  };
  // An empty separator of the culture creates no position at all, so the display can be shorter
  // than the mask.
  const auto trenner = [&](int index, const std::string& text) {
    const std::u16string t = Utf16(text);
    if (!t.empty())
      fuege(index, Art::Trenner, t);
  };
  for (std::size_t i = 0; i < maske.size(); ++i) {
    const int index = static_cast<int>(i);
    const char16_t m = maske[i];
    switch (m) {
      case u'0':
      case u'L':
      case u'&':
      case u'A':
        fuege(index, Art::Pflicht, std::u16string_view(&m, 1));
        break;
      case u'9':
      case u'#':
      case u'?':
      case u'C':
      case u'a':
        fuege(index, Art::Wahlweise, std::u16string_view(&m, 1));
        break;
      case u'.':
        trenner(index, kultur_->Dezimaltrenner());
        break;
      case u',':
        trenner(index, kultur_->Gruppentrenner());
        break;
      case u':':
        trenner(index, kultur_->Zeittrenner());
        break;
      case u'/':
        trenner(index, kultur_->Datumstrenner());
        break;
      case u'$':
        trenner(index, kultur_->Waehrungssymbol());
        break;
      // The three case characters take no position; they only change the state copied into later
      // input entries. ">L<L" has two positions, the first converting to upper case, the second to
      // lower.
      case u'<':
        fall = Fall::Klein;
        break;
      case u'>':
        fall = Fall::Gross;
        break;
      case u'|':
        fall = Fall::Keiner;
        break;
      case u'\\':
        // A backslash at the end of the mask has nothing to escape and adds no position.
        if (i + 1 < maske.size()) {
          ++i;
          // Ein Ersatzpaar bleibt als Ganzes wörtlich.
          const std::size_t n = (maske[i] >= 0xD800 && maske[i] <= 0xDBFF && i + 1 < maske.size()) ? 2 : 1;
          // The index stored is that of the escaped character, not of the backslash. For "\0"
          // MaskenZeichen therefore returns '0' although the position is literal, so Art and not
          // the mask character must tell whether a position takes input.
          fuege(static_cast<int>(i), Art::Literal, maske.substr(i, n));
          i += n - 1;
        }
        break;
      default: {
        const std::size_t n = (m >= 0xD800 && m <= 0xDBFF && i + 1 < maske.size()) ? 2 : 1;
        fuege(index, Art::Literal, maske.substr(i, n));
        i += n - 1;
        break;
      }
    }
  }
}

// ---- Abfragen ---------------------------------------------------------------------------------

bool MaskenPuffer::IstEingabestelle(int p) const noexcept {
  // StelleVon does not check its index, so the range test has to come first. It also means that
  // IstLiteral is true for a position outside the display.
  return p >= 0 && p < Laenge() && StelleVon(p).Art <= Art::Pflicht;
}

bool MaskenPuffer::IstFrei(int p) const noexcept {
  return IstEingabestelle(p) && !StelleVon(p).Belegt;
}

// The search includes p itself, and a negative p starts at 0. Filled positions count as well; -1
// means that only fixed text or nothing follows.
int MaskenPuffer::NaechsteEingabestelle(int p) const noexcept {
  for (int q = std::max(p, 0); q < Laenge(); ++q)
    if (IstEingabestelle(q))
      return q;
  return -1;
}

int MaskenPuffer::LetzteBelegte() const noexcept {
  for (int q = Laenge() - 1; q >= 0; --q)
    if (IstEingabestelle(q) && StelleVon(q).Belegt)
      return q;
  return -1;
}

std::u16string MaskenPuffer::Text(bool prompts, bool literals, int start, int laenge) const {
  if (laenge <= 0 || start >= Laenge())
    return {};
  start = std::max(start, 0);
  // The sum is formed in 64 bits, so a very large laenge cannot overflow int before it is cut to
  // the display.
  const int ende = static_cast<int>(std::min<std::int64_t>(std::int64_t(start) + laenge, Laenge()));
  if (prompts && literals)
    return anzeige_.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(ende - start));
  int schluss = ende;
  if (!prompts) {
    // Ohne Platzhalter endet der Text bei der letzten belegten Stelle oder, mit wörtlichen
    // Zeichen, beim letzten wörtlichen Zeichen des Bereichs, was später kommt.
    schluss = start;
    // With "00-00" showing "12-__", the scan stops at position 1 without literals and gives "12";
    // with literals it stops at the hyphen and gives "12-".
    for (int p = ende - 1; p >= start; --p) {
      if (IstEingabestelle(p) ? StelleVon(p).Belegt : literals) {
        schluss = p + 1;
        break;
      }
    }
  }
  std::u16string text;
  text.reserve(static_cast<std::size_t>(schluss - start));
  for (int p = start; p < schluss; ++p) {
    if (!IstEingabestelle(p)) {
      if (literals)
        text.push_back(anzeige_[static_cast<std::size_t>(p)]);
    } else if (StelleVon(p).Belegt) {
      text.push_back(anzeige_[static_cast<std::size_t>(p)]);
    } else {
      // A free position before the end becomes a space, so that later characters keep their
      // distance: "1_-3_" without prompts and literals gives "1 3".
      text.push_back(prompts ? platzhalter_ : u' ');
    }
  }
  return text;
}

// ---- Zeichen prüfen und setzen ----------------------------------------------------------------

bool MaskenPuffer::IstRuecksetzer(char16_t c, int p) const noexcept {
  // Platziere may ask with p one past the last position; the answer must be false there, before
  // anzeige_ is read.
  if (p < 0 || p >= Laenge())
    return false;
  if (IstLiteral(p))
    return skipLiterals_ && c == anzeige_[static_cast<std::size_t>(p)];
  return (c == platzhalter_ && resetOnPrompt_) || (c == u' ' && resetOnSpace_);
}

// Must be called with input positions only, as an escaped literal can carry the same mask
// character as an input position. Pruefe rules literals out first, and the shifting methods
// collect only input positions.
MaskenHinweis MaskenPuffer::PruefeKlasse(char16_t c, int p) const noexcept {
  if (!IstDruckbar(c))
    return MaskenHinweis::NichtDruckbar;
  const bool buchstabe = base::IstBuchstabe(c);
  const bool ziffer = IstZiffer(c);
  switch (MaskenZeichen(p)) {
    case u'0':
      return ziffer ? MaskenHinweis::Erfolg : MaskenHinweis::ZifferErwartet;
    case u'9':
      return ziffer || c == u' ' ? MaskenHinweis::Erfolg : MaskenHinweis::ZifferErwartet;
    case u'#':
      return ziffer || c == u' ' || c == u'+' || c == u'-' ? MaskenHinweis::Erfolg
                                                           : MaskenHinweis::ZifferErwartet;
    case u'L':
      if (!buchstabe)
        return MaskenHinweis::BuchstabeErwartet;
      return asciiOnly_ && !IstAsciiBuchstabe(c) ? MaskenHinweis::AsciiErwartet : MaskenHinweis::Erfolg;
    case u'?':
      if (!buchstabe && c != u' ')
        return MaskenHinweis::BuchstabeErwartet;
      return asciiOnly_ && !IstAsciiBuchstabe(c) ? MaskenHinweis::AsciiErwartet : MaskenHinweis::Erfolg;
    case u'&':
      // The lower bound is the difference from C below: with asciiOnly_ a space (0x20) is refused
      // here and taken there.
      return asciiOnly_ && (c < 0x21 || c > 0x7E) ? MaskenHinweis::AsciiErwartet : MaskenHinweis::Erfolg;
    case u'C':
      return asciiOnly_ && (c < 0x20 || c > 0x7E) ? MaskenHinweis::AsciiErwartet : MaskenHinweis::Erfolg;
    case u'A':
      if (!buchstabe && !ziffer)
        return MaskenHinweis::BuchstabeOderZifferErwartet;
      return asciiOnly_ && !IstAsciiBuchstabe(c) && !(c >= u'0' && c <= u'9') ? MaskenHinweis::AsciiErwartet
                                                                              : MaskenHinweis::Erfolg;
    case u'a':
      if (!buchstabe && !ziffer && c != u' ')
        return MaskenHinweis::BuchstabeOderZifferErwartet;
      return asciiOnly_ && !IstAsciiBuchstabe(c) && !(c >= u'0' && c <= u'9') ? MaskenHinweis::AsciiErwartet
                                                                              : MaskenHinweis::Erfolg;
    default:
      return MaskenHinweis::KeineEingabestelle;
  }
}

MaskenHinweis MaskenPuffer::Pruefe(char16_t c, int p) const noexcept {
  if (!IstDruckbar(c))
    return MaskenHinweis::NichtDruckbar;
  if (IstLiteral(p))
    return skipLiterals_ && c == anzeige_[static_cast<std::size_t>(p)] ? MaskenHinweis::OhneWirkung
                                                                       : MaskenHinweis::KeineEingabestelle;
  // Resetting wins over promptAlsEingabe_: while resetOnPrompt_ is on, the placeholder is accepted
  // at every input position, because it clears the position instead of being stored. With it off
  // and promptAlsEingabe_ on, '_' has to fit the class, so it passes at & and fails at 0.
  if (c == platzhalter_) {
    if (resetOnPrompt_)
      return MaskenHinweis::Erfolg;
    if (!promptAlsEingabe_)
      return MaskenHinweis::PlatzhalterNichtErlaubt;
    return PruefeKlasse(c, p);
  }
  // A resetting space succeeds even at a position for digits, since SetzeZeichen frees the
  // position and stores nothing.
  if (c == u' ' && resetOnSpace_)
    return MaskenHinweis::Erfolg;
  return PruefeKlasse(c, p);
}

// Only for input positions; on a literal it would overwrite the fixed character. The counters fall
// only when the position was filled, so freeing twice does no harm.
void MaskenPuffer::Befreie(int p) noexcept {
  Stelle& s = StelleVon(p);
  if (s.Belegt) {
    s.Belegt = false;
    --belegte_;
    if (s.Art == Art::Pflicht)
      --belegtePflicht_;
  }
  anzeige_[static_cast<std::size_t>(p)] = platzhalter_;
}

// Replacing the character of a filled position leaves the counters alone; they count filled
// positions, not writes. Neither class nor case is looked at here.
void MaskenPuffer::Belege(char16_t c, int p) noexcept {
  Stelle& s = StelleVon(p);
  if (!s.Belegt) {
    s.Belegt = true;
    ++belegte_;
    if (s.Art == Art::Pflicht)
      ++belegtePflicht_;
  }
  anzeige_[static_cast<std::size_t>(p)] = c;
}

// Expects that Pruefe has accepted c at p. A matching literal is passed over without a change,
// while a placeholder or space that resets empties an input position.
void MaskenPuffer::SetzeZeichen(char16_t c, int p) noexcept {
  if (IstRuecksetzer(c, p)) {
    if (!IstLiteral(p))
      Befreie(p);
    return;
  }
  const Fall fall = StelleVon(p).Fall;
  if (fall != Fall::Keiner && base::IstBuchstabe(c)) {
    const bool gross = base::KategorieVon(c) == base::Allgemeinkategorie::Lu;
    char32_t neu = c;
    if (fall == Fall::Klein && gross)
      neu = kultur_->Klein(c);
    else if (fall == Fall::Gross && !gross)
      neu = kultur_->Gross(c);
    // A position holds one UTF-16 unit, so a converted letter that does not fit into one is
    // dropped and the character stays as entered.
    if (neu <= 0xFFFF && (neu < 0xD800 || neu > 0xDFFF))
      c = static_cast<char16_t>(neu);
  }
  Belege(c, p);
}

// With setzen, characters before the failing one are already written when this refuses, so the
// caller needs a Sicherung. The path depends on the mask, the options and the literals, never on
// what is filled; a run that writes therefore ends exactly where the test run with the same
// arguments ended.
MaskenErgebnis MaskenPuffer::Platziere(std::u16string_view text, int position, bool setzen) {
  int p = position, letzte = position;
  for (char16_t c : text) {
    // With "00-00", "12-34" and "1234" both end at position 4: the typed hyphen matches the
    // literal at 2 and uses it up, while the '3' of the second text jumps from 2 to 3. In "1-2"
    // the hyphen meets the input position 1 and is refused there.
    if (!IstRuecksetzer(c, p)) {
      const int q = NaechsteEingabestelle(p);
      if (q < 0)
        return Abgelehnt(Laenge(), MaskenHinweis::KeinFreierPlatz);
      p = q;
    }
    const MaskenHinweis h = Pruefe(c, p);
    // Skipping a literal yields OhneWirkung, which is positive; only negative values are refusals.
    if (static_cast<int>(h) < 0)
      return Abgelehnt(p, h);
    if (setzen)
      SetzeZeichen(c, p);
    letzte = p;
    ++p;
  }
  return {true, letzte, MaskenHinweis::Erfolg};
}

// The caller ensures hinter >= ab, so that each target lies to the right of its source. Sources
// left of the targets keep their old characters; the Platziere that follows writes over them.
MaskenErgebnis MaskenPuffer::SchiebeRechts(int ab, int bis, int hinter) {
  std::vector<int> quellen, partner;
  for (int q = ab; q <= bis; ++q)
    if (IstEingabestelle(q))
      quellen.push_back(q);
  // Free positions between ab and bis need a target as well, so gaps travel along instead of
  // closing. In "0000" showing "12_4", inserting at 1 needs three targets behind 1 and finds two,
  // so it is refused.
  for (int q = hinter + 1; q < Laenge() && partner.size() < quellen.size(); ++q)
    if (IstEingabestelle(q))
      partner.push_back(q);
  if (quellen.empty())
    return {true, hinter, MaskenHinweis::Erfolg};
  if (partner.size() < quellen.size())
    return Abgelehnt(Laenge(), MaskenHinweis::KeinFreierPlatz);
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    if (!StelleVon(quellen[i]).Belegt)
      continue;
    // Stored characters are tested for the class only. Pruefe could take a stored space or
    // placeholder for a reset.
    const MaskenHinweis h = PruefeKlasse(anzeige_[static_cast<std::size_t>(quellen[i])], partner[i]);
    if (static_cast<int>(h) < 0)
      return Abgelehnt(partner[i], h);
  }
  // Runs from the right because targets and sources can overlap: moving 1 and 2 to 2 and 3 from
  // the left would overwrite the character at 2 before it was read.
  for (std::size_t i = quellen.size(); i-- > 0;) {
    if (StelleVon(quellen[i]).Belegt)
      Belege(anzeige_[static_cast<std::size_t>(quellen[i])], partner[i]);
    else
      Befreie(partner[i]);
  }
  return {true, hinter, MaskenHinweis::Erfolg};
}

// ---- Operationen ------------------------------------------------------------------------------

void MaskenPuffer::Leere() noexcept {
  for (int p = 0; p < Laenge(); ++p)
    if (IstEingabestelle(p))
      Befreie(p);
}

MaskenErgebnis MaskenPuffer::Setze(std::u16string_view text) {
  if (text.empty()) {
    Leere();
    return {true, 0, MaskenHinweis::OhneWirkung};
  }
  Sicherung s(*this);
  const MaskenErgebnis e = Platziere(text, 0, true);
  // Platziere started at 0 and has rewritten every input position up to e.Position; what the old
  // text had behind it must be freed. Setting "12" over "9876" leaves "12__".
  if (e)
    for (int p = e.Position + 1; p < Laenge(); ++p)
      if (IstEingabestelle(p))
        Befreie(p);
  return s.Ende(e);
}

MaskenErgebnis MaskenPuffer::FuegeEin(std::u16string_view text, int position) {
  if (position < 0 || position >= Laenge())
    return Abgelehnt(position, MaskenHinweis::AusserhalbDerMaske);
  if (text.empty())
    return {true, position, MaskenHinweis::OhneWirkung};
  const MaskenErgebnis probe = Platziere(text, position, false);
  if (!probe)
    return probe;
  Sicherung s(*this);
  const int erste = NaechsteEingabestelle(position);
  const int letzteBelegte = LetzteBelegte();
  bool schieben = false;
  // Shifting is needed only if the new text lands on a filled position; otherwise everything
  // behind stays where it is. erste is -1 when the text merely matches literals after the last
  // input position, and the loop then does not run.
  for (int q = erste; q >= 0 && q <= probe.Position && q <= letzteBelegte; ++q)
    if (IstEingabestelle(q) && StelleVon(q).Belegt)
      schieben = true;
  if (schieben) {
    if (probe.Position == Laenge() - 1)
      return s.Ende(Abgelehnt(Laenge(), MaskenHinweis::KeinFreierPlatz));
    // In "0000" showing "12__", inserting "9" at 1 moves the '2' to position 2, and the final
    // Platziere writes the '9', giving "192_".
    const MaskenErgebnis e = SchiebeRechts(erste, letzteBelegte, probe.Position);
    if (!e)
      return s.Ende(e);
  }
  return s.Ende(Platziere(text, position, true));
}

// Overwrites without shifting, jumping over literals to the next input position. No Sicherung is
// needed, since the single write comes after the last possible refusal.
MaskenErgebnis MaskenPuffer::Ersetze(char16_t zeichen, int position) {
  if (position < 0 || position >= Laenge())
    return Abgelehnt(position, MaskenHinweis::AusserhalbDerMaske);
  int p = position;
  if (!IstRuecksetzer(zeichen, p)) {
    p = NaechsteEingabestelle(p);
    if (p < 0)
      return Abgelehnt(position, MaskenHinweis::KeinFreierPlatz);
  }
  const MaskenHinweis h = Pruefe(zeichen, p);
  if (static_cast<int>(h) < 0)
    return Abgelehnt(p, h);
  SetzeZeichen(zeichen, p);
  return {true, p, h};
}

// ende is inclusive, so start == ende means one position, and an empty text turns the call into a
// removal.
MaskenErgebnis MaskenPuffer::Ersetze(std::u16string_view text, int start, int ende) {
  if (start < 0 || start >= Laenge())
    return Abgelehnt(start, MaskenHinweis::AusserhalbDerMaske);
  if (ende < start || ende >= Laenge())
    return Abgelehnt(ende, MaskenHinweis::AusserhalbDerMaske);
  if (text.empty())
    return Entferne(start, ende);
  // Unlike the other overload, this case does not search onwards: a literal at start that the
  // character does not match is a refusal.
  if (text.size() == 1 && start == ende) {
    const MaskenHinweis h = Pruefe(text[0], start);
    if (static_cast<int>(h) < 0)
      return Abgelehnt(start, h);
    SetzeZeichen(text[0], start);
    return {true, start, h};
  }
  const MaskenErgebnis probe = Platziere(text, start, false);
  if (!probe)
    return probe;
  Sicherung s(*this);
  const int letzteBelegte = LetzteBelegte();
  if (letzteBelegte >= 0) {
    // The new text ends before the range does, so the rest is removed and what follows moves up.
    // In "000000" showing "123456", replacing 1 to 3 with "9" first removes 2 and 3, giving
    // "1256__", and then writes "1956__".
    if (probe.Position < ende) {
      // The Sicherung of this method already covers the removal; Entferne would copy the whole
      // state a second time.
      const MaskenErgebnis e = EntferneOhneSicherung(probe.Position + 1, ende);
      if (!e)
        return s.Ende(e);
    } else if (probe.Position > ende && letzteBelegte > ende) {
      // Belegte Zeichen hinter dem Bereich rücken hinter den neuen Text, soweit sie nicht in ihm liegen.
      bool belegt = false;
      for (int q = ende + 1; q <= letzteBelegte; ++q)
        belegt = belegt || (IstEingabestelle(q) && StelleVon(q).Belegt);
      if (belegt) {
        if (probe.Position == Laenge() - 1)
          return s.Ende(Abgelehnt(Laenge(), MaskenHinweis::KeinFreierPlatz));
        const MaskenErgebnis e = SchiebeRechts(ende + 1, letzteBelegte, probe.Position);
        if (!e)
          return s.Ende(e);
      }
    }
  }
  return s.Ende(Platziere(text, start, true));
}

MaskenErgebnis MaskenPuffer::Entferne(int start, int ende) {
  Sicherung s(*this);
  return s.Ende(EntferneOhneSicherung(start, ende));
}

MaskenErgebnis MaskenPuffer::EntferneOhneSicherung(int start, int ende) {
  if (start < 0 || start >= Laenge())
    return Abgelehnt(start, MaskenHinweis::AusserhalbDerMaske);
  if (ende < start || ende >= Laenge())
    return Abgelehnt(ende, MaskenHinweis::AusserhalbDerMaske);
  const int erste = NaechsteEingabestelle(start);
  const int letzteBelegte = LetzteBelegte();
  // Without an input position in the range, or with nothing filled from there on, the call
  // succeeds unchanged.
  if (erste < 0 || erste > ende || letzteBelegte < erste)
    return {true, start, MaskenHinweis::OhneWirkung};
  std::vector<int> quellen, partner;
  for (int q = ende + 1; q <= letzteBelegte; ++q)
    if (IstEingabestelle(q))
      quellen.push_back(q);
  // The search starts inside the removed range, before the first source, so there are always as
  // many targets as sources, and each target lies left of its source.
  for (int q = erste; q < Laenge() && partner.size() < quellen.size(); ++q)
    if (IstEingabestelle(q))
      partner.push_back(q);
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    if (!StelleVon(quellen[i]).Belegt)
      continue;
    // Removal can be refused too, because what follows has to fit its new position. In "0L"
    // showing "1a", removing position 0 would put the 'a' on a digit position, so the result is
    // ZifferErwartet at 0.
    const MaskenHinweis h = PruefeKlasse(anzeige_[static_cast<std::size_t>(quellen[i])], partner[i]);
    if (static_cast<int>(h) < 0)
      return Abgelehnt(partner[i], h);
  }
  for (int q = erste; q <= ende; ++q)
    if (IstEingabestelle(q))
      Befreie(q);
  // Runs from the left, the reverse of SchiebeRechts: each source is read and freed before a later
  // character may move onto it. In "00-00" showing "12-34", removing position 1 moves 3 to 1 and
  // then 4 to 3, giving "13-4_".
  for (std::size_t i = 0; i < quellen.size(); ++i) {
    if (StelleVon(quellen[i]).Belegt) {
      Belege(anzeige_[static_cast<std::size_t>(quellen[i])], partner[i]);
      Befreie(quellen[i]);
    } else {
      // A gap among the sources moves along as a gap, so its target has to be emptied.
      Befreie(partner[i]);
    }
  }
  return {true, ende, MaskenHinweis::Erfolg};
}

}  // namespace velmor::ui
