/*
 * Holds an editable UTF-16 text that floats inside one larger array, with an undo log beside it.
 * An edit runs through Aendere or ErsetzeStuecke, which log the removed and inserted units first
 * and then move the text in TauscheStuecke; the log has to come first because it copies the
 * removed units out of the unchanged text. Undo and redo move stand_ along the log and use the
 * same TauscheStuecke without logging. Small steps share one array for their units, large ones get
 * a field of their own. Ranges that text or log give up in these arrays are zeroed.
 */
#include "ui/controls/text/TextPuffer.h"

#include <string.h>

#include <algorithm>
#include <cstring>

#include "base/Graphem.h"
#include "ui/controls/text/Wortgrenzen.h"

namespace velmor::ui {

namespace {

// explicit_bzero, weil ein memset auf Speicher, der gleich freigegeben wird, wegoptimiert werden darf.
void Nulle(char16_t* daten, std::size_t anzahl) noexcept {
  if (anzahl > 0)
    explicit_bzero(daten, anzahl * sizeof(char16_t));
}

void Kopiere(char16_t* ziel, const char16_t* quelle, std::size_t anzahl) noexcept {
  // An empty string_view may carry a null pointer, which memmove must not get even for length 0.
  // It has to be memmove, since callers shift text within one array and source and target can
  // overlap.
  if (anzahl > 0)
    std::memmove(ziel, quelle, anzahl * sizeof(char16_t));
}

// First half of a surrogate pair. U+1F600 is stored as D83D DE00; a cut between the two leaves
// halves that are no character.
bool IstHoch(char16_t c) noexcept {
  return c >= 0xD800 && c <= 0xDBFF;
}
bool IstTief(char16_t c) noexcept {
  return c >= 0xDC00 && c <= 0xDFFF;
}

}  // namespace

void TextPuffer::Feld::Gib() noexcept {
  if (!daten)
    return;
  Nulle(daten.get(), kapazitaet);
  // The probe runs after the zeroing and before the release, the one moment at which it can still
  // read the memory and see the result.
  if (Freigabeprobe)
    Freigabeprobe(daten.get(), kapazitaet);
  daten.reset();
  kapazitaet = 0;
}

// Makes room for at least benoetigt units and keeps the first benutzt. The capacity doubles so
// that repeated growth stays cheap: 17 units needed in a field of 16 give 32. hoechstens caps the
// doubling only, not the need itself. Pointers into the old field are invalid after a growth.
void TextPuffer::Feld::Wachse(std::size_t benoetigt, std::size_t benutzt, std::size_t hoechstens) {
  if (benoetigt <= kapazitaet && daten)
    return;
  const std::size_t neu =
      std::max(benoetigt, std::min(std::max<std::size_t>(2 * kapazitaet, 16), hoechstens));
  auto feld = std::make_unique<char16_t[]>(neu);  // genullt: das ungenutzte Ende bleibt leer
  if (daten)
    Kopiere(feld.get(), daten.get(), benutzt);
  // Gib zeroes the old array before releasing it; the assignment below would release it with its
  // content still in place.
  Gib();
  daten = std::move(feld);
  kapazitaet = neu;
}

// The array is created first so that it exists even for an empty text: SetzeText allocates only
// when the text exceeds the capacity.
TextPuffer::TextPuffer(std::u16string_view text) {
  speicher_.Wachse(std::max<std::size_t>(16, std::min<std::size_t>(text.size(), kHoechstLaenge)), 0,
                   kHoechstLaenge);
  SetzeText(text);
}

TextPuffer::~TextPuffer() = default;

// Clamps an index into the text and moves it off the middle of a surrogate pair to the front of
// the pair. With a pair at 3 and 4, index 4 becomes 3, while 5 stays.
int TextPuffer::Ausgerichtet(int index) const noexcept {
  const int i = std::clamp(index, 0, laenge_);
  const char16_t* t = Daten();
  if (i > 0 && i < laenge_ && IstTief(t[i]) && IstHoch(t[i - 1]))
    return i - 1;
  return i;
}

// Length of the longest run of whole grapheme clusters that fits into platz units. With clusters
// of 1, 2 and 2 units and platz 4 the result is 3; it is 0 if even the first cluster is too long.
// Counting at least 1 unit per round keeps the loop moving.
int TextPuffer::Gekuerzt(std::u16string_view text, int platz) noexcept {
  if (platz <= 0)
    return 0;
  const auto grenze = static_cast<std::size_t>(platz);
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t n = std::max<std::size_t>(1, base::GraphemLaenge(text, pos));
    if (pos + n > grenze)
      break;
    pos += n;
  }
  return static_cast<int>(pos);
}

void TextPuffer::Tausche(int anfang, int ende, std::u16string_view text) {
  const Stueck stueck{anfang, ende, text};
  TauscheStuecke({&stueck, 1}, laenge_ - (ende - anfang) + static_cast<int>(text.size()));
}

// Gives the text new margins, within the array if it is large enough, otherwise in a new one. The
// old text is still alt units long here; only its place changes. For neu = 801 and alt = 800 each
// margin is 801 / 8 + 16 = 116, so 1033 units are needed.
void TextPuffer::Umlagern(int neu, long long vorn) {
  const std::size_t alt = static_cast<std::size_t>(laenge_);
  const std::size_t groesser = std::max(alt, static_cast<std::size_t>(neu));
  // Vorn und hinten je ein Achtel Rand: danach rücken viele Änderungen, ehe wieder umgelagert wird.
  const std::size_t bedarf = groesser + 2 * (groesser / 8 + 16);
  if (bedarf <= speicher_.kapazitaet) {
    // vorn is the amount by which the front part will soon move left. Adding it here leaves the
    // front margin intact after that move, and textAnfang_ cannot fall below 0.
    const std::size_t ziel =
        (speicher_.kapazitaet - groesser) / 2 + static_cast<std::size_t>(std::max(vorn, 0LL));
    char16_t* t = speicher_.daten.get();
    Kopiere(t + ziel, t + textAnfang_, alt);
    // Was der Text vorher belegte und jetzt nicht mehr, wird genullt.
    if (textAnfang_ < ziel)
      Nulle(t + textAnfang_, std::min(ziel, textAnfang_ + alt) - textAnfang_);
    if (textAnfang_ + alt > ziel + alt)
      Nulle(t + std::max(ziel + alt, textAnfang_), textAnfang_ + alt - std::max(ziel + alt, textAnfang_));
    textAnfang_ = ziel;
    return;
  }
  const std::size_t kapazitaet =
      std::max(bedarf, std::min<std::size_t>(2 * speicher_.kapazitaet, kHoechstLaenge));
  auto feld = std::make_unique<char16_t[]>(kapazitaet);  // genullt
  const std::size_t ziel = (kapazitaet - groesser) / 2 + static_cast<std::size_t>(std::max(vorn, 0LL));
  Kopiere(feld.get() + ziel, Daten(), alt);
  speicher_.Gib();
  speicher_.daten = std::move(feld);
  speicher_.kapazitaet = kapazitaet;
  textAnfang_ = ziel;
}

// Replaces everything and drops the undo log. The text is cut at kHoechstLaenge, one unit earlier
// if the cut would split a surrogate pair. text may point into the own text or the log array, so
// the copy comes before the zeroing and before LeereProtokoll.
void TextPuffer::SetzeText(std::u16string_view text) {
  std::size_t n = std::min<std::size_t>(text.size(), kHoechstLaenge);
  if (n < text.size() && IstHoch(text[n - 1]))
    --n;
  const int alt = laenge_;
  // Ein längerer Text liegt nie im eigenen Speicher: das Feld darf dafür neu angelegt werden.
  if (n > speicher_.kapazitaet) {
    speicher_.Gib();
    speicher_.Wachse(n, 0, kHoechstLaenge);
    textAnfang_ = 0;
  }
  char16_t* t = speicher_.daten.get();
  Kopiere(t, text.data(), n);
  // The new text starts at 0, while the old one ended at textAnfang_ + alt. Whatever lies between
  // the new and the old end is zeroed, including old units that sat behind a front margin.
  if (textAnfang_ + static_cast<std::size_t>(alt) > n)
    Nulle(t + n, textAnfang_ + static_cast<std::size_t>(alt) - n);
  textAnfang_ = 0;
  laenge_ = static_cast<int>(n);
  anker_ = caret_ = 0;
  LeereProtokoll();
  ++version_;
  if (beiAenderung_)
    beiAenderung_(0, alt, laenge_);
}

// Zeroes the whole capacity and not just the range of the text, and keeps the array for later use.
// The log goes too, so the content cannot be brought back with Rueckgaengig.
void TextPuffer::Leere() {
  const int alt = laenge_;
  Nulle(speicher_.daten.get(), speicher_.kapazitaet);
  LeereProtokoll();
  textAnfang_ = 0;
  laenge_ = anker_ = caret_ = 0;
  ++version_;
  if (beiAenderung_)
    beiAenderung_(0, alt, 0);
}

// Moving the selection ends the running step: the next typed or deleted unit starts a new one,
// even at the same place.
int TextPuffer::Waehle(int anker, int caret) noexcept {
  anker_ = Ausgerichtet(anker);
  caret_ = Ausgerichtet(caret);
  fortsetzbar_ = false;
  return caret_;
}

std::u16string_view TextPuffer::Zugeschnitten(std::u16string_view text, int anfang, int ende) const noexcept {
  // Room left once the range from anfang to ende is gone. It can be negative when the text is
  // already longer than Grenze(); then nothing of the new text remains, but a selection is still
  // deleted by Ersetze.
  const int platz = Grenze() - (laenge_ - (ende - anfang));
  if (text.size() > static_cast<std::size_t>(std::max(platz, 0)))
    text = text.substr(0, static_cast<std::size_t>(Gekuerzt(text, platz)));
  return text;
}

template <class Tu>
void TextPuffer::MitEigenemText(std::u16string_view text, Tu&& tu) {
  // Text aus dem eigenen Speicher oder Vorrat würde beim Verschieben oder Wachsen überschrieben.
  if (!text.empty() && (speicher_.Enthaelt(text.data()) || vorrat_.Enthaelt(text.data()))) {
    Feld kopie;
    // The copy is made exactly as long as the text and lives until tu returns, so tu must not keep
    // the view.
    kopie.Wachse(text.size(), 0, text.size());
    Kopiere(kopie.daten.get(), text.data(), text.size());
    tu(std::u16string_view(kopie.daten.get(), text.size()));
  } else {
    tu(text);
  }
}

// Replaces the selection by as much of text as fits. Returns false if nothing is selected and
// nothing is left to insert, in which case neither log nor version_ changes.
bool TextPuffer::Ersetze(std::u16string_view text, Schrittart art) {
  const int anfang = AuswahlAnfang(), ende = AuswahlEnde();
  text = Zugeschnitten(text, anfang, ende);
  if (text.empty() && !HatAuswahl())
    return false;
  MitEigenemText(text, [&](std::u16string_view t) { Aendere(anfang, ende, t, art, false); });
  return true;
}

// Replaces several ranges as one undo step. Normally just the pieces are moved and logged; where
// that would not match a plain Ersetze, the gaps and new texts are joined into one string and the
// whole range is replaced.
bool TextPuffer::ErsetzeStuecke(std::span<const Stueck> stuecke, Schrittart art) {
  if (stuecke.empty())
    return false;
  const int anfang = stuecke.front().Von, ende = stuecke.back().Bis;
  // Waehle clamps and aligns the outer bounds. If that changes either of them, the comparison
  // below fails and the joined path is taken. It also makes the whole range the selection that
  // undo later restores.
  Waehle(anfang, ende);
  // Der Weg an Ort und Stelle gilt nur, wo er genau dasselbe tut wie Ersetze mit dem ganzen Text:
  // gültige, geordnete Stücke, ausgerichtete Grenzen, kein Schnitt an der Längengrenze, keine
  // Fortsetzung eines Schritts und kein Text aus dem eigenen Speicher.
  bool anOrt = art == Schrittart::Ersetzung && anker_ == anfang && caret_ == ende && anfang <= ende;
  anOrt = anOrt && stuecke.size() <= static_cast<std::size_t>(kTeilGrenze);
  long long eingefuegt = 0, alterText = 0;
  int voriges = anfang;
  for (const Stueck& st : stuecke) {
    if (!anOrt)
      break;
    anOrt = st.Von >= voriges && st.Bis >= st.Von && st.Bis <= laenge_ &&
            (st.Text.empty() || (!speicher_.Enthaelt(st.Text.data()) && !vorrat_.Enthaelt(st.Text.data())));
    // eingefuegt counts the new content of the whole range, gaps included, and alterText the gaps
    // alone. For 2..3 and 7..8, each replaced by two units, that is 8 and 4: the caret lands at 2
    // + 8 = 10, and the log stores 8 - 4 = 4 inserted units.
    eingefuegt += static_cast<long long>(st.Von - voriges) + static_cast<long long>(st.Text.size());
    alterText += st.Von - voriges;
    voriges = st.Bis;
  }
  if (anOrt && eingefuegt > Grenze() - (laenge_ - (ende - anfang)))
    anOrt = false;
  if (!anOrt) {
    std::u16string ganz;
    int bei = anfang;
    for (const Stueck& st : stuecke) {
      if (st.Von > bei && st.Von <= laenge_)
        ganz.append(Text().substr(static_cast<std::size_t>(bei), static_cast<std::size_t>(st.Von - bei)));
      ganz.append(st.Text);
      bei = std::max(bei, st.Bis);
    }
    const bool geaendert = Ersetze(ganz, art);
    Nulle(ganz.data(), ganz.size());
    return geaendert;
  }
  const int i = static_cast<int>(eingefuegt);
  if (i == 0 && anfang == ende)
    return false;
  if (rueckgaengigGrenze_ > 0) {
    // ProtokolliereNeu appends behind the last step and expects the undone steps to be gone
    // already; Protokolliere does this itself, but this path bypasses it.
    VerwerfeWiederholen();
    ProtokolliereNeu(
        anfang, ende, static_cast<int>(eingefuegt - alterText),
        [&](char16_t* ziel) {
          for (const Stueck& st : stuecke) {
            Kopiere(ziel, st.Text.data(), st.Text.size());
            ziel += st.Text.size();
          }
        },
        art, false, stuecke);
  }
  TauscheStuecke(stuecke, laenge_ - (ende - anfang) + i);
  anker_ = caret_ = anfang + i;
  return true;
}

// Swaps all pieces in one pass. They must be non-empty as a list, ordered, without overlap and
// within the text; neu must be the exact resulting length. Their texts must not lie in the text
// array, because they are copied in only after the gaps have moved.
void TextPuffer::TauscheStuecke(std::span<const Stueck> stuecke, int neu) {
  const int anfang = stuecke.front().Von, ende = stuecke.back().Bis;
  const int alt = laenge_;
  const long long d = static_cast<long long>(neu) - alt;
  // Vorn rückt der Text bis zum letzten Stück, hinten der ab dem ersten: die kürzere Seite rückt.
  const bool vorn = d != 0 && stuecke.back().Von < alt - stuecke.front().Bis;
  // A lambda, because Umlagern changes textAnfang_ and the value has to be computed again
  // afterwards. Inserting 5 units at 10 in a text of 100 moves the 10 units in front left by 5,
  // and the 90 behind stay where they are.
  const auto neuerAnfang = [&] { return static_cast<long long>(textAnfang_) - (vorn ? d : 0); };
  if (neuerAnfang() < 0 || neuerAnfang() + neu > static_cast<long long>(speicher_.kapazitaet))
    Umlagern(neu, vorn ? d : 0);
  const long long basis = neuerAnfang() - static_cast<long long>(textAnfang_);
  char16_t* t = Daten();
  const std::size_t m = stuecke.size();
  // Der Teil vor dem ersten Stück (k = 0) rückt um basis, Lücke k > 0 liegt hinter Stück k − 1 (die
  // letzte reicht bis zum Textende) und rückt dazu um die Summe der Längenänderungen der Stücke davor.
  // Nach links rückende Teile werden von vorn nach hinten verschoben, nach rechts rückende danach
  // von hinten nach vorn: keiner überschreibt dabei Einheiten, die noch an ihren Platz müssen.
  const auto von = [&](std::size_t k) { return k == 0 ? 0 : stuecke[k - 1].Bis; };
  const auto bis = [&](std::size_t k) { return k < m ? stuecke[k].Von : alt; };
  const auto aenderung = [&](std::size_t k) {
    return static_cast<long long>(stuecke[k].Text.size()) - (stuecke[k].Bis - stuecke[k].Von);
  };
  // versatz is the shift of gap k relative to the old start. After this loop it holds the shift of
  // the last gap, the next loop takes it back step by step to basis, and the one that writes the
  // new texts starts from there. The loops depend on handing it over like this.
  long long versatz = basis;
  for (std::size_t k = 0; k <= m; ++k) {
    if (k > 0)
      versatz += aenderung(k - 1);
    if (versatz < 0)
      Kopiere(t + von(k) + versatz, t + von(k), static_cast<std::size_t>(bis(k) - von(k)));
  }
  for (std::size_t k = m + 1; k-- > 0;) {
    if (versatz > 0)
      Kopiere(t + von(k) + versatz, t + von(k), static_cast<std::size_t>(bis(k) - von(k)));
    if (k > 0)
      versatz -= aenderung(k - 1);
  }
  for (std::size_t k = 0; k < m; ++k) {
    Kopiere(t + stuecke[k].Von + versatz, stuecke[k].Text.data(), stuecke[k].Text.size());
    versatz += aenderung(k);
  }
  // Was der alte Text belegte und der neue nicht, wird genullt.
  if (basis > 0)
    Nulle(t, static_cast<std::size_t>(std::min<long long>(basis, alt)));
  if (basis + neu < alt)
    Nulle(t + std::max<long long>(basis + neu, 0),
          static_cast<std::size_t>(alt - std::max<long long>(basis + neu, 0)));
  textAnfang_ = static_cast<std::size_t>(static_cast<long long>(textAnfang_) + basis);
  laenge_ = neu;
  ++version_;
  // Several pieces are reported as one range from the first start to the last end. With 2..3 and
  // 7..8 growing from 1 to 2 units each, the call gets 2, 6 and 8. Length and version_ are already
  // new here, whereas callers set anker_ and caret_ afterwards.
  if (beiAenderung_)
    beiAenderung_(anfang, ende - anfang, neu - (alt - (ende - anfang)));
}

// Changes the text without a step in the log. Existing steps stay and keep their old positions,
// which is why undo and redo clamp to the current length. Returns the number of units inserted
// after trimming.
int TextPuffer::ErsetzeOhneProtokoll(int anfang, int ende, std::u16string_view text) {
  const int a = Ausgerichtet(anfang);
  const int e = std::max(a, Ausgerichtet(ende));
  text = Zugeschnitten(text, a, e);
  MitEigenemText(text, [&](std::u16string_view t) { Tausche(a, e, t); });
  const int n = static_cast<int>(text.size());
  anker_ = caret_ = a + n;
  fortsetzbar_ = false;
  return n;
}

bool TextPuffer::Loesche(int anfang, int ende, bool rueckwaerts) {
  if (anfang == ende)
    return false;
  Aendere(anfang, ende, {}, Schrittart::Loeschung, rueckwaerts);
  return true;
}

// A selection is deleted as Ersetzung, so it never merges with neighbouring steps. Without one,
// the units before the caret go as Loeschung, which lets repeated presses grow into a single step.
bool TextPuffer::LoescheRueckwaerts(bool wortweise) {
  if (HatAuswahl())
    return Ersetze({}, Schrittart::Ersetzung);
  const int anfang =
      wortweise ? Wortgrenzen::VorigesWort(Text(), caret_) : Wortgrenzen::VorigeGrenze(Text(), caret_);
  return Loesche(anfang, caret_, true);
}

bool TextPuffer::LoescheVorwaerts(bool wortweise) {
  if (HatAuswahl())
    return Ersetze({}, Schrittart::Ersetzung);
  const int ende =
      wortweise ? Wortgrenzen::NaechstesWort(Text(), caret_) : Wortgrenzen::NaechsteGrenze(Text(), caret_);
  return Loesche(caret_, ende, false);
}

// Returns the index right behind the nearest line break before index, or 0. In "ab\ncd" index 4
// gives 3. Both \r and \n count as breaks by themselves.
int TextPuffer::ZeilenAnfang(int index) const noexcept {
  const char16_t* t = Daten();
  for (int i = std::clamp(index, 0, laenge_); i > 0; --i)
    if (t[i - 1] == u'\r' || t[i - 1] == u'\n')
      return i;
  return 0;
}

// Returns the index of the next break itself, or the text length. In "ab\ncd" index 1 gives 2, so
// the break does not belong to the line.
int TextPuffer::ZeilenEnde(int index) const noexcept {
  const char16_t* t = Daten();
  int i = std::clamp(index, 0, laenge_);
  while (i < laenge_ && t[i] != u'\r' && t[i] != u'\n')
    ++i;
  return i;
}

// The common path for logged single changes. Protokolliere reads the removed units and the old
// selection, so it has to run before Tausche and before the caret is set. A limit of 0 skips
// logging.
void TextPuffer::Aendere(int anfang, int ende, std::u16string_view text, Schrittart art, bool rueckwaerts) {
  if (rueckgaengigGrenze_ > 0)
    Protokolliere(anfang, ende, text, art, rueckwaerts);
  Tausche(anfang, ende, text);
  anker_ = caret_ = anfang + static_cast<int>(text.size());
}

// Ensures room for n more units behind the log texts. It first reclaims the gap left in front by
// dropped steps, and grows only if the field would then be more than half full: 300 used and 100
// new stay in a field of 1000. Pointers from Vorrat() must be fetched again afterwards.
void TextPuffer::PlatzImVorrat(std::size_t n) {
  const auto benutzt = static_cast<std::size_t>(vorratLaenge_);
  const auto anfang = static_cast<std::size_t>(vorratAnfang_);
  if (vorrat_.daten && anfang + benutzt + n <= vorrat_.kapazitaet)
    return;
  if (anfang > 0) {
    char16_t* v = vorrat_.daten.get();
    Kopiere(v, v + anfang, benutzt);
    Nulle(v + benutzt, anfang);
    vorratAnfang_ = 0;
  }
  // Doppelt so viel Platz wie nötig, bis zur doppelten Grenze: so rückt der Rest nach weichenden
  // Schritten nur selten nach vorn.
  constexpr auto kFeld = 2 * static_cast<std::size_t>(kVorratGrenze);
  if (!vorrat_.daten || 2 * (benutzt + n) > vorrat_.kapazitaet)
    vorrat_.Wachse(std::max(benutzt + n, std::min(2 * (benutzt + n), kFeld)), benutzt, kFeld);
}

void TextPuffer::Haenge(std::u16string_view text) {
  PlatzImVorrat(text.size());
  Kopiere(Vorrat() + vorratLaenge_, text.data(), text.size());
  vorratLaenge_ += static_cast<int>(text.size());
}

// Where the texts of the first anzahl steps end, counted from Vorrat(). A step with its own field
// takes no room here; its EntferntAb holds the end as it was when the step was logged, so the
// formula works across mixed steps.
int TextPuffer::VorratEnde(int anzahl) const noexcept {
  if (anzahl <= 0)
    return 0;
  const Schritt& s = schritte_[anzahl - 1];
  return s.Ausgelagert ? s.EntferntAb : s.EingefuegtAb + s.EingefuegtLaenge;
}

long long TextPuffer::LagerGroesse(int i) const noexcept {
  const Schritt& s = schritte_[i];
  return s.Ausgelagert ? static_cast<long long>(s.EntferntLaenge) + s.EingefuegtLaenge : 0;
}

// The size is read from schritte_[i], so this must run while that slot still describes the step
// that owns the field.
void TextPuffer::GibLager(int i) noexcept {
  if (!lager_ || !lager_[i])
    return;
  lagerLaenge_ -= LagerGroesse(i);
  lager_[i].reset();  // der Abbau des Felds nullt es
}

const char16_t* TextPuffer::EntferntText(int i) const noexcept {
  const Schritt& s = schritte_[i];
  return s.Ausgelagert ? lager_[i]->daten.get() : Vorrat() + s.EntferntAb;
}

const char16_t* TextPuffer::EingefuegtText(int i) const noexcept {
  const Schritt& s = schritte_[i];
  return s.Ausgelagert ? lager_[i]->daten.get() + s.EntferntLaenge : Vorrat() + s.EingefuegtAb;
}

int TextPuffer::TeilEnde(int anzahl) const noexcept {
  return anzahl <= 0 ? 0 : schritte_[anzahl - 1].TeilAb + schritte_[anzahl - 1].TeilAnzahl;
}

// Steps from stand_ onward have been undone and can be redone. They no longer fit the text after a
// new edit, so their units, parts and fields are dropped together.
void TextPuffer::VerwerfeWiederholen() noexcept {
  if (stand_ >= schrittAnzahl_)
    return;
  teilLaenge_ = TeilEnde(stand_);
  const int schnitt = VorratEnde(stand_);
  Nulle(Vorrat() + schnitt, static_cast<std::size_t>(vorratLaenge_ - schnitt));
  vorratLaenge_ = schnitt;
  for (int i = stand_; i < schrittAnzahl_; ++i)
    GibLager(i);
  schrittAnzahl_ = stand_;
}

// Drops the oldest steps without moving the remaining texts: the start advances, and the offsets
// of the remaining steps shrink by the same amount. If 40 units go, an EntferntAb of 40 becomes 0
// and still points to the same unit.
void TextPuffer::EntferneAelteste(int anzahl) noexcept {
  anzahl = std::min(anzahl, schrittAnzahl_);
  if (anzahl <= 0)
    return;
  const int schnitt = VorratEnde(anzahl);
  // Nur der Anfang rückt vor; die Texte der gewichenen Schritte werden genullt.
  Nulle(Vorrat(), static_cast<std::size_t>(schnitt));
  vorratAnfang_ += schnitt;
  vorratLaenge_ -= schnitt;
  const int teilSchnitt = TeilEnde(anzahl);
  teilAnfang_ += teilSchnitt;
  teilLaenge_ -= teilSchnitt;
  // The fields are released before the steps move down, since LagerGroesse needs the old entries
  // to correct lagerLaenge_.
  for (int i = 0; i < anzahl; ++i)
    GibLager(i);
  for (int i = anzahl; i < schrittAnzahl_; ++i) {
    Schritt s = schritte_[i];
    s.EntferntAb -= schnitt;
    s.EingefuegtAb -= schnitt;
    s.TeilAb -= teilSchnitt;
    schritte_[i - anzahl] = s;
    lager_[i - anzahl] = std::move(lager_[i]);
  }
  schrittAnzahl_ -= anzahl;
  stand_ = std::max(0, stand_ - anzahl);
  fortsetzbar_ = false;
}

void TextPuffer::LeereProtokoll() noexcept {
  if (vorrat_.daten)
    Nulle(Vorrat(), static_cast<std::size_t>(vorratLaenge_));
  vorratAnfang_ = 0;
  for (int i = 0; i < schrittAnzahl_; ++i)
    GibLager(i);
  vorratLaenge_ = schrittAnzahl_ = stand_ = teilLaenge_ = teilAnfang_ = 0;
  lagerLaenge_ = 0;
  fortsetzbar_ = false;
}

// Undone steps give way first, then the oldest. With 8 steps, 6 of them applied, and a new limit
// of 3, the 2 undone and the 3 oldest go. A limit of 0 empties the log and switches logging off.
void TextPuffer::SetzeRueckgaengigGrenze(int wert) {
  rueckgaengigGrenze_ = std::clamp(wert, 0, kHoechsteSchrittGrenze);
  if (schrittAnzahl_ <= rueckgaengigGrenze_)
    return;
  VerwerfeWiederholen();
  if (schrittAnzahl_ > rueckgaengigGrenze_)
    EntferneAelteste(schrittAnzahl_ - rueckgaengigGrenze_);
}

// Extends the last step if the change continues it, otherwise adds a new one. A merged step keeps
// its first AnkerVorher and CaretVorher, so a single undo returns to the selection before the
// first keystroke.
void TextPuffer::Protokolliere(int anfang, int ende, std::u16string_view text, Schrittart art,
                               bool rueckwaerts) {
  const int r = ende - anfang;
  const int i = static_cast<int>(text.size());
  const char16_t* t = Daten();
  VerwerfeWiederholen();

  // Ein ausgelagerter Schritt wächst nicht weiter.
  if (fortsetzbar_ && schrittAnzahl_ > 0 && schritte_[schrittAnzahl_ - 1].Art == art &&
      !schritte_[schrittAnzahl_ - 1].Ausgelagert && schritte_[schrittAnzahl_ - 1].TeilAnzahl == 0) {
    Schritt& s = schritte_[schrittAnzahl_ - 1];
    // Typing merges only directly behind what the step inserted: after 2 units at index 5 the next
    // must come at 7. The step is last in the shared array, so appending keeps its units
    // contiguous.
    if (art == Schrittart::Eingabe && r == 0 && anfang == s.Index + s.EingefuegtLaenge &&
        vorratLaenge_ + i <= kVorratGrenze) {
      Haenge(text);
      s.EingefuegtLaenge += i;
      return;
    }
    if (art == Schrittart::Loeschung && i == 0 && s.EingefuegtLaenge == 0 && s.Rueckwaerts == rueckwaerts &&
        vorratLaenge_ + r <= kVorratGrenze) {
      if (rueckwaerts && ende == s.Index) {
        // Die neuen Einheiten stehen im Text vor den alten: im Vorrat auch.
        PlatzImVorrat(static_cast<std::size_t>(r));
        char16_t* v = Vorrat();
        // Backspace in "abc" first logs "c" with Index 2. The next one removes "b", whose end is
        // 2: "c" moves one place right, "b" goes in front of it, and Index becomes 1.
        Kopiere(v + s.EntferntAb + r, v + s.EntferntAb, static_cast<std::size_t>(s.EntferntLaenge));
        Kopiere(v + s.EntferntAb, t + anfang, static_cast<std::size_t>(r));
        vorratLaenge_ += r;
        s.Index = anfang;
        s.EntferntLaenge += r;
        s.EingefuegtAb = s.EntferntAb + s.EntferntLaenge;
        return;
      }
      if (!rueckwaerts && anfang == s.Index) {
        Haenge({t + anfang, static_cast<std::size_t>(r)});
        s.EntferntLaenge += r;
        // Kept right behind the removed units even though nothing was inserted, because VorratEnde
        // takes the end of the step from it.
        s.EingefuegtAb = s.EntferntAb + s.EntferntLaenge;
        return;
      }
    }
  }

  ProtokolliereNeu(
      anfang, ende, i, [&](char16_t* ziel) { Kopiere(ziel, text.data(), text.size()); }, art, rueckwaerts);
}

// Adds a step, after making room in three budgets: number of steps, stored units and parts.
// schreibe must write exactly eingefuegt units. With stuecke, only the pieces are stored, not the
// gaps between them. Needs rueckgaengigGrenze_ above 0.
template <class Schreibe>
void TextPuffer::ProtokolliereNeu(int anfang, int ende, int eingefuegt, Schreibe&& schreibe, Schrittart art,
                                  bool rueckwaerts, std::span<const Stueck> stuecke) {
  const int teile = static_cast<int>(stuecke.size());
  int r = ende - anfang;
  if (teile > 0) {
    r = 0;
    for (const Stueck& st : stuecke)
      r += st.Bis - st.Von;
  }
  const int i = eingefuegt;
  const long long gross = static_cast<long long>(r) + i;
  // Grösser als der Vorrat: ein eigenes Feld, statt das Protokoll zu leeren; für die Felder gilt
  // dann dieselbe Regel wie für den Vorrat, die ältesten Schritte weichen.
  const bool auslagern = gross > kVorratGrenze;

  // The fewest steps that must go so that the new one fits the limit: with 100 steps and a limit
  // of 100 that is 1. The loop raises it until units and parts fit too, or no old step is left; a
  // step above kLagerGrenze therefore stands alone in the log.
  int weg = std::max(0, schrittAnzahl_ - rueckgaengigGrenze_ + 1);
  long long frei = 0;
  for (int k = 0; k < std::min(weg, schrittAnzahl_); ++k)
    frei += LagerGroesse(k);
  while (weg < schrittAnzahl_) {
    const bool passt = (auslagern ? lagerLaenge_ - frei + gross <= kLagerGrenze
                                  : vorratLaenge_ - VorratEnde(weg) + gross <= kVorratGrenze) &&
                       teilLaenge_ - TeilEnde(weg) + teile <= kTeilGrenze;
    if (passt)
      break;
    frei += LagerGroesse(weg++);
  }
  EntferneAelteste(weg);

  // schritte_ and lager_ are parallel arrays with a shared capacity, so they have to grow
  // together.
  if (static_cast<std::size_t>(schrittAnzahl_) == schrittKapazitaet_) {
    const std::size_t neu = std::max<std::size_t>(8, 2 * schrittKapazitaet_);
    auto feld = std::make_unique<Schritt[]>(neu);
    auto lager = std::make_unique<std::unique_ptr<Feld>[]>(neu);
    std::copy(schritte_.get(), schritte_.get() + schrittAnzahl_, feld.get());
    for (int k = 0; k < schrittAnzahl_; ++k)
      lager[k] = std::move(lager_[k]);
    schritte_ = std::move(feld);
    lager_ = std::move(lager);
    schrittKapazitaet_ = neu;
  }
  const auto teilBedarf = static_cast<std::size_t>(teilLaenge_ + teile);
  if (teilAnfang_ + teilBedarf > teilKapazitaet_) {
    // Hinten ist kein Platz: ist das Feld zu mehr als der Hälfte belegt, wächst es, sonst rücken die
    // Teile an den Anfang. So kostet das Nachrücken im Mittel wenig, auch wenn jeder neue Schritt
    // einen alten verdrängt.
    if (2 * teilBedarf > teilKapazitaet_) {
      const std::size_t neu = std::max<std::size_t>(
          {teilBedarf, std::min<std::size_t>(2 * teilKapazitaet_, 2 * std::size_t{kTeilGrenze}),
           std::size_t{64}});
      auto feld = std::make_unique<Teil[]>(neu);
      std::copy(Teile(), Teile() + teilLaenge_, feld.get());
      teile_ = std::move(feld);
      teilKapazitaet_ = neu;
    } else {
      std::copy(Teile(), Teile() + teilLaenge_, teile_.get());
    }
    teilAnfang_ = 0;
  }
  const char16_t* t = Daten();
  const auto schreibeEntfernt = [&](char16_t* ziel) {
    if (teile == 0) {
      Kopiere(ziel, t + anfang, static_cast<std::size_t>(r));
      return;
    }
    for (const Stueck& st : stuecke) {
      Kopiere(ziel, t + st.Von, static_cast<std::size_t>(st.Bis - st.Von));
      ziel += st.Bis - st.Von;
    }
  };
  Schritt s;
  s.Index = teile > 0 ? stuecke.front().Von : anfang;
  s.EntferntLaenge = r;
  s.EingefuegtLaenge = i;
  if (auslagern) {
    auto feld = std::make_unique<Feld>();
    feld->Wachse(static_cast<std::size_t>(gross), 0, static_cast<std::size_t>(gross));
    schreibeEntfernt(feld->daten.get());
    schreibe(feld->daten.get() + r);
    // An empty range at the current end of the shared array, from which VorratEnde and the
    // shifting in EntferneAelteste still compute correctly.
    s.EntferntAb = s.EingefuegtAb = vorratLaenge_;
    s.Ausgelagert = true;
    lager_[schrittAnzahl_] = std::move(feld);
    lagerLaenge_ += gross;
  } else {
    PlatzImVorrat(static_cast<std::size_t>(gross));
    // Removed units come first, inserted ones right behind. With 10 units in use, 3 removed and 2
    // inserted, the offsets are 10 and 13 and the new length is 15.
    char16_t* v = Vorrat() + vorratLaenge_;
    schreibeEntfernt(v);
    schreibe(v + r);
    s.EntferntAb = vorratLaenge_;
    s.EingefuegtAb = vorratLaenge_ + r;
    vorratLaenge_ += static_cast<int>(gross);
  }
  s.TeilAb = teilLaenge_;
  s.TeilAnzahl = teile;
  // Von is the position in the text before the step. TauscheTeile derives the position after the
  // step from the lengths.
  for (const Stueck& st : stuecke)
    Teile()[teilLaenge_++] = {st.Von, st.Bis - st.Von, static_cast<int>(st.Text.size())};
  s.AnkerVorher = anker_;
  s.CaretVorher = caret_;
  s.Art = art;
  s.Rueckwaerts = rueckwaerts;
  schritte_[schrittAnzahl_++] = s;
  stand_ = schrittAnzahl_;
  fortsetzbar_ = art == Schrittart::Eingabe || art == Schrittart::Loeschung;
}

// Replays a step made of several parts, backwards with zurueck. Returns the end of the last part
// in the new text, where redo puts the caret. The step must have at least one part.
int TextPuffer::TauscheTeile(int i, bool zurueck) {
  const Schritt& s = schritte_[i];
  const char16_t* entfernt = EntferntText(i);
  const char16_t* eingefuegt = EingefuegtText(i);
  tausch_.clear();
  long long versatz = 0, neu = laenge_;
  int voriges = 0;
  for (int k = 0; k < s.TeilAnzahl; ++k) {
    const Teil& p = Teile()[s.TeilAb + k];
    // Undo works on the text after the step, where later parts have shifted. Parts at 2 and 7,
    // each grown from 1 to 2 units, are found at 2 and 8; redo uses 2 and 7 unchanged.
    const long long von = p.Von + (zurueck ? versatz : 0);
    const long long laenge = zurueck ? p.Eingefuegt : p.Entfernt;
    const std::u16string_view text =
        zurueck ? std::u16string_view(entfernt, static_cast<std::size_t>(p.Entfernt))
                : std::u16string_view(eingefuegt, static_cast<std::size_t>(p.Eingefuegt));
    entfernt += p.Entfernt;
    eingefuegt += p.Eingefuegt;
    versatz += p.Eingefuegt - p.Entfernt;
    // Hat ein Besitzer den Text inzwischen ohne Protokoll geändert, bleiben die Teile im Text und
    // in ihrer Folge.
    const int a = static_cast<int>(std::clamp<long long>(von, voriges, laenge_));
    const int e = static_cast<int>(std::clamp<long long>(von + laenge, a, laenge_));
    tausch_.push_back({a, e, text});
    neu += static_cast<long long>(text.size()) - (e - a);
    voriges = e;
  }
  // Auch dann wird der Text nie länger als die feste Grenze: die letzten Teile werden gekürzt.
  for (std::size_t k = tausch_.size(); k-- > 0 && neu > kHoechstLaenge;) {
    const auto weg =
        std::min<long long>(neu - kHoechstLaenge, static_cast<long long>(tausch_[k].Text.size()));
    tausch_[k].Text.remove_suffix(static_cast<std::size_t>(weg));
    neu -= weg;
  }
  const int alt = laenge_;
  TauscheStuecke(tausch_, static_cast<int>(neu));
  return tausch_.back().Bis + (laenge_ - alt);
}

bool TextPuffer::Rueckgaengig() {
  if (stand_ == 0)
    return false;
  const Schritt s = schritte_[--stand_];
  if (s.TeilAnzahl > 0) {
    TauscheTeile(stand_, true);
    anker_ = Ausgerichtet(s.AnkerVorher);
    caret_ = Ausgerichtet(s.CaretVorher);
    fortsetzbar_ = false;
    return true;
  }
  // Hat ein Besitzer den Text inzwischen ohne Protokoll geändert, bleibt der Schritt im Text.
  const int a = std::min(s.Index, laenge_);
  const int e = std::min(s.Index + s.EingefuegtLaenge, laenge_);
  // The bound here is kHoechstLaenge and not Grenze(), so undo can bring back text that a new
  // insertion would not be allowed to add.
  const int n = std::min(s.EntferntLaenge, kHoechstLaenge - (laenge_ - (e - a)));
  Tausche(a, e, {EntferntText(stand_), static_cast<std::size_t>(n)});
  // Aligned only after Tausche, because the recorded positions belong to the restored text and
  // Ausgerichtet checks against the current one.
  anker_ = Ausgerichtet(s.AnkerVorher);
  caret_ = Ausgerichtet(s.CaretVorher);
  fortsetzbar_ = false;
  return true;
}

// Applies the next undone step again and sets the caret behind the inserted units instead of
// restoring a selection. For a step at 5 with 3 removed and 2 inserted units, 5..8 is replaced and
// the caret lands at 7.
bool TextPuffer::Wiederholen() {
  if (stand_ == schrittAnzahl_)
    return false;
  const Schritt s = schritte_[stand_];
  if (s.TeilAnzahl > 0) {
    anker_ = caret_ = Ausgerichtet(TauscheTeile(stand_++, false));
    fortsetzbar_ = false;
    return true;
  }
  const int a = std::min(s.Index, laenge_);
  const int e = std::min(s.Index + s.EntferntLaenge, laenge_);
  const int n = std::min(s.EingefuegtLaenge, kHoechstLaenge - (laenge_ - (e - a)));
  Tausche(a, e, {EingefuegtText(stand_++), static_cast<std::size_t>(n)});
  anker_ = caret_ = Ausgerichtet(a + n);
  fortsetzbar_ = false;
  return true;
}

}  // namespace velmor::ui
