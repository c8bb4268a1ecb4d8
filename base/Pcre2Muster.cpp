/*
 * Compiles a regular expression with PCRE2 and runs searches and replacements with it. The
 * constructor fills a Daten with the compiled code, the limits and the group names; later calls
 * only read it and create their own context copy. Finde and FindeAlle go through Lauf and
 * AlsTreffer, which notes in the Treffer where and with which options its run began.
 * ErsetzeTreffer needs both values to repeat that run before it lets PCRE2 insert the groups.
 * Exceeded limits surface as AufwandFehler, bad patterns and replacement texts as ArgumentFehler.
 */
#include "base/Pcre2Muster.h"

#include <pcre2.h>

namespace velmor::base {

namespace {

// These deleters tie the PCRE2 handles to unique_ptr, so an exception halfway through the
// constructor or a search still frees them.
struct CodeFreigabe {
  void operator()(pcre2_code* p) const noexcept { pcre2_code_free(p); }
};
struct UebersetzungsKontextFreigabe {
  void operator()(pcre2_compile_context* p) const noexcept { pcre2_compile_context_free(p); }
};
struct SuchKontextFreigabe {
  void operator()(pcre2_match_context* p) const noexcept { pcre2_match_context_free(p); }
};
struct SuchDatenFreigabe {
  void operator()(pcre2_match_data* p) const noexcept { pcre2_match_data_free(p); }
};
struct JitStapelFreigabe {
  void operator()(pcre2_jit_stack* p) const noexcept { pcre2_jit_stack_free(p); }
};

using Code = std::unique_ptr<pcre2_code, CodeFreigabe>;
using SuchKontext = std::unique_ptr<pcre2_match_context, SuchKontextFreigabe>;
using SuchDaten = std::unique_ptr<pcre2_match_data, SuchDatenFreigabe>;

constexpr std::size_t kJitStapelAnfang = 32 * 1024;

// Ein JIT-Stapel darf nur von einem Lauf zugleich benutzt werden, also einer je Thread. Gelingt
// er nicht, nimmt PCRE2 seine 32 KiB auf dem Maschinenstapel.
pcre2_jit_stack* JitStapel(void*) {
  // Created on the first JIT run of a thread, shared by all patterns there and freed when the
  // thread ends. A null result is passed on to PCRE2 as it is.
  thread_local std::unique_ptr<pcre2_jit_stack, JitStapelFreigabe> stapel(
      pcre2_jit_stack_create(kJitStapelAnfang, kPcre2JitStapelMax, nullptr));
  return stapel.get();
}

std::string FehlerText(int nummer) {
  PCRE2_UCHAR puffer[256];
  const int n = pcre2_get_error_message(nummer, puffer, sizeof puffer);
  // Negative for an unknown number or a message that does not fit; the bare number is then the
  // text.
  if (n < 0)
    return "Fehler " + std::to_string(nummer);
  return std::string(reinterpret_cast<const char*>(puffer), static_cast<std::size_t>(n));
}

// Turns a byte offset from PCRE2 into a character position for messages by counting the bytes that
// are not UTF-8 continuation bytes. In "äb", offset 3 gives 2. Offsets past the end count the
// whole text.
std::size_t ZeichenBis(std::string_view text, std::size_t bytes) {
  std::size_t zeichen = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
    zeichen += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return zeichen;
}

// Maskiert mit \Q…\E; ein \E im Text beendet die Maskierung kurz für einen maskierten Rückstrich.
std::string Woertlich(std::string_view text) {
  std::string aus = "\\Q";
  std::size_t pos = 0;
  for (std::size_t e; (e = text.find("\\E", pos)) != std::string_view::npos; pos = e + 2) {
    aus.append(text.substr(pos, e - pos));
    // For the text a\Eb the result is \Qa\E\\E\Qb\E: the quoting closes, an escaped backslash and
    // a plain E follow, and the quoting opens again.
    aus += "\\E\\\\E\\Q";
  }
  aus.append(text.substr(pos));
  aus += "\\E";
  return aus;
}

PCRE2_SPTR Zeiger(std::string_view text) {
  // PCRE2 nimmt keinen Nullzeiger, auch nicht bei Länge 0.
  return reinterpret_cast<PCRE2_SPTR>(text.data() ? text.data() : "");
}

// Lauf and Ersetze share this list, so that a search and a replacement report an exhausted limit
// the same way. Lack of memory counts as a limit too.
bool IstGrenzFehler(int rc) {
  return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT || rc == PCRE2_ERROR_HEAPLIMIT ||
         rc == PCRE2_ERROR_JIT_STACKLIMIT || rc == PCRE2_ERROR_NOMEMORY;
}

[[noreturn]] void WirfSuchFehler(int rc) {
  if (IstGrenzFehler(rc))
    throw AufwandFehler();
  throw UngueltigeOperationFehler("Die Suche ist fehlgeschlagen: " + FehlerText(rc) + ".");
}

[[noreturn]] void WirfVerkehrtenTreffer() {
  throw NichtUnterstuetztFehler(
      "Ein Treffer, der vor seinem Anfang endet (\\K in einer Vorausschau), "
      "wird nicht unterstützt.");
}

}  // namespace

AufwandFehler::AufwandFehler() : Fehler("Der Suchausdruck ist zu aufwendig; die Suche wurde abgebrochen.") {}

struct Pcre2Muster::Daten {
  std::string muster;
  Pcre2Optionen optionen;
  Code code;
  SuchKontext kontext;  // Vorlage mit den Grenzen; jeder Lauf benutzt eine eigene Kopie
  bool jit = false;
  bool crlfZeilen = false;
  std::size_t gruppen = 0;
  std::shared_ptr<const Treffer::Namen> namen;

  // The copy carries the limits and the JIT stack callback set in the constructor.
  SuchKontext NeuerKontext() const {
    SuchKontext k(pcre2_match_context_copy(kontext.get()));
    if (!k)
      throw std::bad_alloc();
    return k;
  }

  SuchDaten NeueSuchDaten() const {
    // Sized from the pattern, so every group has its pair of offsets and pcre2_match need not
    // return 0 for too small a block.
    SuchDaten d(pcre2_match_data_create_from_pattern(code.get(), nullptr));
    if (!d)
      throw std::bad_alloc();
    return d;
  }

  // Ein Lauf ab start; true bei einem Treffer, false ohne, sonst wirft er.
  bool Lauf(std::string_view text, std::size_t start, std::uint32_t art, pcre2_match_data* daten,
            pcre2_match_context* k) const {
    // The whole text is passed with an offset, not a cut-off rest, so lookbehinds, \b and ^ still
    // see what stands before start.
    const int rc = pcre2_match(code.get(), Zeiger(text), text.size(), start, art, daten, k);
    if (rc == PCRE2_ERROR_NOMATCH)
      return false;
    if (rc < 0)
      WirfSuchFehler(rc);
    return true;
  }

  Treffer AlsTreffer(pcre2_match_data* daten, std::size_t start, std::uint32_t art) const {
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer(daten);
    // \K inside a lookahead can move the start behind the end; such a pair must not become a
    // Spanne, whose length would wrap around.
    if (ov[0] > ov[1])
      WirfVerkehrtenTreffer();
    std::vector<std::optional<Spanne>> teile(gruppen + 1);
    for (std::size_t i = 0; i < teile.size(); ++i) {
      // A group that took no part stays empty, which differs from a group that matched an empty
      // string.
      if (ov[2 * i] != PCRE2_UNSET)
        teile[i] = Spanne{ov[2 * i], ov[2 * i + 1]};
    }
    Treffer t(std::move(teile), namen);
    t.suchStart_ = start;
    t.suchArt_ = art;
    return t;
  }

  // Steps over one character after a failed retry in FindeAlle; pos must lie before the end of
  // text. A CRLF counts as one step if the pattern treats it as a line end. With unicode,
  // continuation bytes are skipped too, so "ä" at 0 leads to 2 and no search starts inside a
  // character.
  std::size_t NaechsteStelle(std::string_view text, std::size_t pos) const {
    if (crlfZeilen && text.compare(pos, 2, "\r\n") == 0)
      return pos + 2;
    ++pos;
    if (optionen.unicode) {
      while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80)
        ++pos;
    }
    return pos;
  }

  // Literal replacement text knows no group references, so the other options matter only without
  // it. There, groups that took no part insert nothing instead of raising an error.
  std::uint32_t ErsetzungsArt() const {
    if (optionen.woertlich)
      return PCRE2_SUBSTITUTE_LITERAL;
    return PCRE2_SUBSTITUTE_UNSET_EMPTY | (optionen.ersatzErweitert ? PCRE2_SUBSTITUTE_EXTENDED : 0);
  }

  // pcre2_substitute mit wachsendem Puffer; gibt die Zahl der Ersetzungen zurück.
  std::size_t Ersetze(std::string_view text, std::size_t start, std::uint32_t art, pcre2_match_data* daten,
                      std::string_view ersatz, std::string& aus) const {
    const SuchKontext k = NeuerKontext();
    art |= ErsetzungsArt() | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH;
    // Only a first guess: 100 bytes of text and 10 of replacement give 100 + 25 + 10 + 64 = 199.
    // Too small a guess costs a second pass, not the result.
    aus.resize((art & PCRE2_SUBSTITUTE_REPLACEMENT_ONLY)
                   ? ersatz.size() * 2 + 64
                   : text.size() + text.size() / 4 + ersatz.size() + 64);
    for (;;) {
      PCRE2_SIZE laenge = aus.size();
      const int rc =
          pcre2_substitute(code.get(), Zeiger(text), text.size(), start, art, daten, k.get(), Zeiger(ersatz),
                           ersatz.size(), reinterpret_cast<PCRE2_UCHAR*>(aus.data()), &laenge);
      if (rc >= 0) {
        aus.resize(laenge);
        return static_cast<std::size_t>(rc);
      }
      // Thanks to OVERFLOW_LENGTH, laenge now holds the size needed, and the whole substitution
      // runs again. PCRE2_UNSET is the largest size, so laenge + 1 would wrap to 0 without the
      // test for it. NOMEMORY without a usable length falls through to the limit errors.
      if (rc == PCRE2_ERROR_NOMEMORY && laenge != PCRE2_UNSET && laenge > aus.size()) {
        aus.resize(laenge + 1);
        continue;
      }
      if (IstGrenzFehler(rc))
        throw AufwandFehler();
      if (rc == PCRE2_ERROR_BADSUBSPATTERN)
        WirfVerkehrtenTreffer();
      // These errors come from the replacement text, and laenge may then hold the offset of the
      // fault in it. The UTF-8 codes are negative and descend from ERR1 to ERR21, hence the
      // reversed comparison.
      if (rc == PCRE2_ERROR_BADREPLACEMENT || rc == PCRE2_ERROR_BADREPESCAPE ||
          rc == PCRE2_ERROR_REPMISSINGBRACE || rc == PCRE2_ERROR_BADSUBSTITUTION ||
          rc == PCRE2_ERROR_NOSUBSTRING || rc == PCRE2_ERROR_UNSET ||
          (rc <= PCRE2_ERROR_UTF8_ERR1 && rc >= PCRE2_ERROR_UTF8_ERR21)) {
        std::string stelle;
        if (laenge != PCRE2_UNSET && laenge <= ersatz.size())
          stelle = " an Stelle " + std::to_string(ZeichenBis(ersatz, laenge));
        throw ArgumentFehler(
            "Ungültiger Ersatztext „" + std::string(ersatz) + "“" + stelle + ": " + FehlerText(rc), "ersatz");
      }
      WirfSuchFehler(rc);
    }
  }
};

Pcre2Muster::Pcre2Muster(std::string_view muster, const Pcre2Optionen& optionen) {
  auto d = std::make_unique<Daten>();
  d->muster = std::string(muster);
  d->optionen = optionen;

  std::uint32_t art = 0;
  // MATCH_INVALID_UTF lets searches run over text with broken UTF-8 instead of failing on it.
  if (optionen.unicode)
    art |= PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
  if (optionen.ignoriereFall)
    art |= PCRE2_CASELESS;
  if (optionen.mehrzeilig)
    art |= PCRE2_MULTILINE;
  if (optionen.punktAlles)
    art |= PCRE2_DOTALL;
  std::unique_ptr<pcre2_compile_context, UebersetzungsKontextFreigabe> uk(
      pcre2_compile_context_create(nullptr));
  if (!uk)
    throw std::bad_alloc();
  if (optionen.ganzesWort)
    pcre2_set_compile_extra_options(uk.get(), PCRE2_EXTRA_MATCH_WORD);

  // PCRE2_LITERAL verträgt sich nicht mit PCRE2_UCP; \Q…\E behält Unicode-Wortgrenzen.
  const std::string quelle = optionen.woertlich ? Woertlich(muster) : std::string(muster);
  int fehler = 0;
  PCRE2_SIZE stelle = 0;
  d->code.reset(pcre2_compile(Zeiger(quelle), quelle.size(), art, &fehler, &stelle, uk.get()));
  if (!d->code) {
    // With woertlich, stelle refers to the quoted form, not to the text the caller passed, so 0 is
    // reported.
    const std::size_t zeichen = optionen.woertlich ? 0 : ZeichenBis(muster, stelle);
    throw ArgumentFehler("Ungültiger regulärer Ausdruck „" + d->muster + "“ an Stelle " +
                             std::to_string(zeichen) + ": " + FehlerText(fehler),
                         "muster");
  }
  // A failed JIT compilation is no error; PCRE2 then interprets the pattern, and jit merely
  // records which of the two applies.
  d->jit = optionen.jit && pcre2_jit_compile(d->code.get(), PCRE2_JIT_COMPLETE) == 0;

  d->kontext.reset(pcre2_match_context_create(nullptr));
  if (!d->kontext)
    throw std::bad_alloc();
  pcre2_set_match_limit(d->kontext.get(), optionen.trefferGrenze);
  pcre2_set_depth_limit(d->kontext.get(), optionen.tiefenGrenze);
  pcre2_set_heap_limit(d->kontext.get(), optionen.speicherGrenzeKiB);
  pcre2_jit_stack_assign(d->kontext.get(), JitStapel, nullptr);

  std::uint32_t wert = 0;
  pcre2_pattern_info(d->code.get(), PCRE2_INFO_CAPTURECOUNT, &wert);
  // Counts without the whole match, which is why AlsTreffer adds one.
  d->gruppen = wert;
  // Asked of the compiled code because a pattern can set its own line ends with a prefix such as
  // (*CRLF).
  pcre2_pattern_info(d->code.get(), PCRE2_INFO_NEWLINE, &wert);
  d->crlfZeilen = wert == PCRE2_NEWLINE_CRLF || wert == PCRE2_NEWLINE_ANY || wert == PCRE2_NEWLINE_ANYCRLF;

  auto namen = std::make_shared<Treffer::Namen>();
  std::uint32_t anzahl = 0, groesse = 0;
  PCRE2_SPTR tabelle = nullptr;
  pcre2_pattern_info(d->code.get(), PCRE2_INFO_NAMECOUNT, &anzahl);
  pcre2_pattern_info(d->code.get(), PCRE2_INFO_NAMEENTRYSIZE, &groesse);
  pcre2_pattern_info(d->code.get(), PCRE2_INFO_NAMETABLE, &tabelle);
  for (std::uint32_t i = 0; i < anzahl; ++i) {
    // Jeder Eintrag: Gruppennummer in zwei Bytes (höheres zuerst), dann der Name mit Nullbyte.
    const PCRE2_SPTR e = tabelle + std::size_t{i} * groesse;
    namen->emplace(reinterpret_cast<const char*>(e + 2), (e[0] << 8) | e[1]);
  }
  // Each Treffer shares this table, so its group names outlive the pattern.
  d->namen = std::move(namen);
  d_ = std::move(d);
}

// Moving takes d_ away from the source, and the methods dereference it unchecked; a moved-from
// pattern may only be destroyed or assigned to.
Pcre2Muster::Pcre2Muster(Pcre2Muster&&) noexcept = default;
Pcre2Muster& Pcre2Muster::operator=(Pcre2Muster&&) noexcept = default;
Pcre2Muster::~Pcre2Muster() = default;

const std::string& Pcre2Muster::Muster() const noexcept {
  return d_->muster;
}
bool Pcre2Muster::NutztJit() const noexcept {
  return d_->jit;
}
std::size_t Pcre2Muster::GruppenAnzahl() const noexcept {
  return d_->gruppen;
}
const Treffer::Namen& Pcre2Muster::GruppenNamen() const noexcept {
  return *d_->namen;
}

std::optional<int> Pcre2Muster::GruppenNummer(std::string_view name) const noexcept {
  const auto it = d_->namen->find(name);
  return it == d_->namen->end() ? std::nullopt : std::optional<int>(it->second);
}

std::optional<Treffer> Pcre2Muster::Finde(std::string_view text, std::size_t start) const {
  // start equal to the length is allowed, since an empty match can still lie at the end.
  if (start > text.size())
    throw ArgumentBereichFehler("start", std::to_string(start));
  const SuchKontext k = d_->NeuerKontext();
  const SuchDaten daten = d_->NeueSuchDaten();
  if (!d_->Lauf(text, start, 0, daten.get(), k.get()))
    return std::nullopt;
  return d_->AlsTreffer(daten.get(), start, 0);
}

// Collects successive matches from left to right. For a* on "baac" they are 0-0, 1-3, 3-3 and 4-4:
// each empty match is followed by a retry at the same place, and only when that fails does the
// search move on.
std::vector<Treffer> Pcre2Muster::FindeAlle(std::string_view text, std::size_t start) const {
  if (start > text.size())
    throw ArgumentBereichFehler("start", std::to_string(start));
  const SuchKontext k = d_->NeuerKontext();
  const SuchDaten daten = d_->NeueSuchDaten();
  std::vector<Treffer> alle;
  std::size_t pos = start;
  std::uint32_t art = 0;
  for (;;) {
    if (!d_->Lauf(text, pos, art, daten.get(), k.get())) {
      // Nach einem leeren Treffer fand sich an derselben Stelle kein längerer: ein Zeichen weiter.
      if (art == 0 || pos >= text.size())
        break;
      pos = d_->NaechsteStelle(text, pos);
      art = 0;
      continue;
    }
    Treffer t = d_->AlsTreffer(daten.get(), pos, art);
    // Copied before t is moved away, because the next position and options depend on it.
    const Spanne ganz = t.Ganz();
    alle.push_back(std::move(t));
    pos = ganz.ende;
    // After an empty match, the next run must match right here and not be empty; otherwise the
    // same empty match would come back forever.
    art = ganz.Laenge() == 0 ? PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED : 0;
  }
  return alle;
}

Ersetzung Pcre2Muster::Ersetze(std::string_view text, std::string_view ersatz, bool alle,
                               std::size_t start) const {
  if (start > text.size())
    throw ArgumentBereichFehler("start", std::to_string(start));
  Ersetzung e;
  // Without match data of its own, PCRE2 creates a block for the call. The result is the whole
  // text, including the unchanged part before start.
  e.anzahl = d_->Ersetze(text, start, alle ? PCRE2_SUBSTITUTE_GLOBAL : 0, nullptr, ersatz, e.text);
  return e;
}

std::string Pcre2Muster::ErsetzeTreffer(std::string_view text, const Treffer& treffer,
                                        std::string_view ersatz) const {
  // Derselbe Lauf wie beim Finden ergibt denselben Treffer; PCRE2 setzt dann dessen Gruppen ein.
  const bool passend = treffer.suchStart_ <= text.size() && treffer.GruppenAnzahl() == d_->gruppen + 1;
  const SuchKontext k = d_->NeuerKontext();
  const SuchDaten daten = d_->NeueSuchDaten();
  // passend comes first, so Lauf never gets a start beyond the text. The check compares only the
  // extent of the whole match, so the caller must pass the text in which treffer was found. The
  // zeros for AlsTreffer do not matter, as only Ganz is read.
  if (!passend || !d_->Lauf(text, treffer.suchStart_, treffer.suchArt_, daten.get(), k.get()) ||
      d_->AlsTreffer(daten.get(), 0, 0).Ganz() != treffer.Ganz())
    throw ArgumentFehler("Der Treffer gehört nicht zu diesem Text.", "treffer");
  std::string aus;
  // MATCHED makes PCRE2 use the groups already in daten, and REPLACEMENT_ONLY returns just the
  // inserted text without its surroundings.
  d_->Ersetze(text, treffer.suchStart_,
              treffer.suchArt_ | PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY, daten.get(),
              ersatz, aus);
  return aus;
}

}  // namespace velmor::base
