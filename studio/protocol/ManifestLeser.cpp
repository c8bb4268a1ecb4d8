/*
 * Turns the JSON text of an extension manifest into a checked Manifest plus a list of German
 * complaints. LiesOrdner fetches the file and hands its text to Lies, which parses it leniently
 * and passes both the value tree and the original text to Leser. Leser gathers complaints in
 * fehler_ while it reads; a bad contribution only loses its own entry, whereas a bad required
 * field or an oversized list costs the whole manifest. A result can therefore carry a manifest and
 * complaints at once. Quelltexte walks the original text a second time, because setting defaults
 * are kept exactly as written and the tree no longer shows that.
 */
#include "studio/protocol/ManifestLeser.h"

#include "studio/protocol/Sprachrelais.h"

#include <algorithm>
#include <functional>
#include <set>
#include <unordered_map>
#include <variant>

#include "base/Dateien.h"
#include "base/Fehler.h"
#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "base/Unicode.h"
#include "base/Utf.h"
#include "studio/protocol/AufgabenGrenzen.h"
#include "studio/protocol/DebugGrenzen.h"
#include "studio/protocol/WennAusdruck.h"

namespace velmor::studio::protocol {

using base::JsonWert;

namespace {

using Warnungen = std::vector<std::string>;
using L = ManifestLeser;

std::string Zahl(std::size_t n) {
  return std::to_string(n);
}

// Ein zitierter Wert wird auf 64 Zeichen gekürzt.
std::string Kurz(std::string_view wert) {
  // The limit counts UTF-16 units, not bytes, and the ellipsis comes on top of it.
  if (base::Utf16Laenge(wert) <= L::kMaxZitat)
    return std::string(wert);
  return std::string(base::SchneideUtf16(wert, L::kMaxZitat)) + "…";
}

std::string Name(std::string_view schluessel) {
  return "„" + std::string(schluessel) + "“";
}

// Leere Listen sind geteilt, damit Manifeste ohne Einträge einander gleichen.
const Feld<std::string>& LeereTexte() {
  static const Feld<std::string> leer(std::vector<std::string>{});
  return leer;
}

// Plain ASCII ranges keep the answer independent of the locale; the bytes of an umlaut fail here.
bool IstNamenszeichen(char c) noexcept {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Capitals fail, so callers lower the text first: "C++" passes only as "c++". Counting bytes is
// enough, since each accepted character is one byte.
bool IstSprachId(std::string_view text) noexcept {
  if (text.empty() || text.size() > L::kMaxSprachId)
    return false;
  return std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
  });
}

// Accepts two to eight valid identifiers joined by slashes. For "hauptmenue/datei" the first round
// ends at 10, the second starts at 11 and reaches the end at 16 with two sections, so it passes;
// "datei" alone stops at one section and fails. A leading, trailing or doubled slash yields an
// empty section, which IstGueltigeId refuses.
bool IstOrt(std::string_view text) {
  std::size_t abschnitte = 0;
  std::size_t anfang = 0;
  while (true) {
    const std::size_t ende = std::min(text.find('/', anfang), text.size());
    if (++abschnitte > 8 || !L::IstGueltigeId(text.substr(anfang, ende - anfang)))
      return false;
    if (ende == text.size())
      return abschnitte >= 2;
    anfang = ende + 1;
  }
}

bool IstEinstiegsName(std::string_view text) {
  const std::size_t laenge = base::Utf16Laenge(text);
  // The length test comes first, so front() never meets an empty text, and the size test keeps the
  // subtraction for the ending from wrapping around. The ending may be in any ASCII case.
  return laenge >= 5 && laenge <= 255 && text.size() >= L::kEinstiegsEndung.size() &&
         base::GleichOhneAsciiFall(text.substr(text.size() - L::kEinstiegsEndung.size()),
                                   L::kEinstiegsEndung) &&
         text.find_first_of("/\\:") == std::string_view::npos && text.find("..") == std::string_view::npos &&
         text.front() != '.';
}

// Accepts the pointer straight from Finde, so an absent member simply counts as no delimiter.
bool IstBegrenzer(const JsonWert* wert) {
  if (!wert || !wert->IstText())
    return false;
  const std::string& text = wert->Inhalt();
  const std::size_t laenge = base::Utf16Laenge(text);
  if (laenge < 1 || laenge > L::kMaxBegrenzer)
    return false;
  // LiesCodepunkt moves pos forward itself, hence the empty loop step; going by code point also
  // catches white space outside ASCII.
  for (std::size_t pos = 0; pos < text.size();)
    if (base::IstLeerraum(base::LiesCodepunkt(text, pos)))
      return false;
  return true;
}

// Die Quelltexte der "vorgabe"-Werte unter beitraege.einstellungen, je Eintrag (zuletzt geltender
// Schlüssel wie beim Lesen). Das Dokument ist schon als gültig gelesen; hier wird nur gezählt.
class Quelltexte {
 public:
  // Only a view is kept, and the results of Vorgaben are views into the same text, so that text
  // must outlive them.
  explicit Quelltexte(std::string_view text) : text_(text) {}

  // Returns one slot per element of the settings list, so slot i belongs to element i of the
  // parsed list. For [{"vorgabe": 1.50}, 7] the slots are "1.50" and nothing.
  std::vector<std::optional<std::string_view>> Vorgaben() {
    std::vector<std::optional<std::string_view>> ergebnis;
    Objekt([&](std::string_view name) {
      if (name != "beitraege")
        return false;
      // A later "beitraege" replaces an earlier one even when it is no object, so what was found
      // before must go.
      if (Sieht() != '{') {
        ergebnis.clear();
        return false;
      }
      std::vector<std::optional<std::string_view>> neu;
      Objekt([&](std::string_view liste) {
        if (liste != "einstellungen")
          return false;
        // A repeated "einstellungen" starts afresh, so that slots of the earlier list do not shift
        // the indices.
        neu.clear();
        if (Sieht() != '[')
          return false;
        Feld([&] {
          std::optional<std::string_view> vorgabe;
          if (Sieht() == '{') {
            Objekt([&](std::string_view schluessel) {
              if (schluessel != "vorgabe")
                return false;
              // Objekt has already skipped the white space before the value and Ueberspringe stops
              // right behind it, so the slice holds the value alone. A repeated key overwrites the
              // slice, and the last one stays.
              const std::size_t anfang = pos_;
              Ueberspringe();
              vorgabe = text_.substr(anfang, pos_ - anfang);
              return true;
            });
          } else {
            Ueberspringe();
          }
          // Elements without a default, or that are no object, still get their slot; otherwise
          // later indices would slip.
          neu.push_back(vorgabe);
        });
        return true;
      });
      ergebnis = std::move(neu);
      return true;
    });
    return ergebnis;
  }

 private:
  // Comments count as white space, matching the options Lies gives the parser. A line comment
  // stops before its newline, which the next round consumes; an unclosed comment runs to the end
  // of the text.
  void Leerraum() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
        ++pos_;
      } else if (text_.substr(pos_, 2) == "//") {
        const std::size_t ende = text_.find('\n', pos_);
        pos_ = ende == std::string_view::npos ? text_.size() : ende;
      } else if (text_.substr(pos_, 2) == "/*") {
        const std::size_t ende = text_.find("*/", pos_ + 2);
        pos_ = ende == std::string_view::npos ? text_.size() : ende + 2;
      } else {
        break;
      }
    }
  }

  // Skips white space as a side effect and leaves pos_ on the returned character; some callers use
  // it for that alone. The end of the text shows as a zero character.
  char Sieht() {
    Leerraum();
    return pos_ < text_.size() ? text_[pos_] : '\0';
  }

  // Ein Text ab dem Anführungszeichen; sein roher Inhalt (Fluchtfolgen bleiben stehen).
  std::string_view Text() {
    // A backslash steps over the character behind it, so the escaped quote in "a\"b" does not end
    // the text. That step can pass the end of the text, which is why the slice below is clamped.
    const std::size_t anfang = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"')
      pos_ += text_[pos_] == '\\' ? 2 : 1;
    const std::string_view inhalt = text_.substr(anfang, std::min(pos_, text_.size()) - anfang);
    ++pos_;
    return inhalt;
  }

  // Geht durch ein Objekt; mitglied steht vor dem Wert und sagt, ob es ihn selbst gelesen hat.
  void Objekt(const std::function<bool(std::string_view)>& mitglied) {
    // The callback must return true exactly when it has moved past the value itself; a wrong
    // answer would skip a value twice or not at all, and the walk would lose its place.
    if (Sieht() != '{') {
      Ueberspringe();
      return;
    }
    ++pos_;
    while (Sieht() == '"') {
      const std::string_view name = Text();
      Sieht();
      ++pos_;  // ':'
      Sieht();
      if (!mitglied(name))
        Ueberspringe();
      // After a trailing comma the next character is the closing brace, so the loop ends by
      // itself.
      if (Sieht() == ',')
        ++pos_;
    }
    if (Sieht() == '}')
      ++pos_;
  }

  // Expects pos_ on the opening bracket, and element must consume one whole value, or the loop
  // would not advance.
  void Feld(const std::function<void()>& element) {
    ++pos_;
    while (Sieht() != ']' && pos_ < text_.size()) {
      element();
      if (Sieht() == ',')
        ++pos_;
    }
    ++pos_;
  }

  // Objects and lists recurse as deep as the document nests, so this relies on Lies having given
  // kMaxTiefe to the parser beforehand.
  void Ueberspringe() {
    const char c = Sieht();
    if (c == '"') {
      Text();
    } else if (c == '{') {
      Objekt([](std::string_view) { return false; });
    } else if (c == '[') {
      Feld([this] { Ueberspringe(); });
    } else {
      // Numbers, true, false and null end at a separator; the slash is among them because a
      // comment may follow a number directly.
      while (pos_ < text_.size() &&
             std::string_view(",]} \t\r\n/").find(text_[pos_]) == std::string_view::npos)
        ++pos_;
    }
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

// Der Zustand beim Lesen eines Manifests.
class Leser {
 public:
  // Both arguments are held without copying and must live until Lies has returned.
  Leser(const JsonWert& wurzel, std::string_view quelltext) : wurzel_(wurzel), quelltext_(quelltext) {}

  // Reads all parts even when a required one has already failed, so that the caller sees the
  // complaints together.
  ManifestErgebnis Lies(std::string_view ordner) {
    bool gueltig = true;
    auto id = Id(wurzel_, "id", "");
    // Lowering follows the check, and a valid identifier is pure ASCII, so ASCII lowering
    // suffices: "Mein.Paket" becomes "mein.paket".
    if (id)
      id = base::KleinAscii(*id);
    const auto name = Text(wurzel_, "name", true, "");
    const auto version = Text(wurzel_, "version", true, "");
    auto einstieg = Text(wurzel_, "einstieg", true, "");
    if (einstieg && !IstEinstiegsName(*einstieg)) {
      Warne("", "„einstieg“ muss ein Dateiname mit der Endung „" + std::string(L::kEinstiegsEndung) +
                    "“ sein, ohne Pfad.");
      einstieg.reset();
    }
    // This must stand before the lists are read: Aktivierung and Beitraege can only set the flag
    // to false, and assigning it later would wipe out their verdict.
    gueltig = id && name && version && einstieg;

    const auto aktivierung = Aktivierung(gueltig);
    protocol::Beitraege beitraege = protocol::Beitraege::Leer();
    // A missing "beitraege", or one that is no object, leaves the shared empty value in place
    // without a complaint.
    if (const JsonWert* b = wurzel_.Finde("beitraege"); b && b->IstObjekt())
      beitraege = Beitraege(*b, gueltig);

    ManifestErgebnis ergebnis;
    if (gueltig)
      ergebnis.Manifest =
          Manifest{*id, *name, *version, *einstieg, aktivierung, std::move(beitraege), std::string(ordner)};
    // Complaints are handed over for an accepted manifest as well; whether it was accepted shows
    // only in whether Manifest is set.
    ergebnis.Fehler = std::move(fehler_);
    return ergebnis;
  }

 private:
  // The one place that adds to fehler_; Liste relies on this and compares the size before and
  // after an entry.
  void Warne(const std::string& praefix, std::string satz) { fehler_.push_back(praefix + satz); }

  // Die Textregel: fehlt oder null → nichts (bei Pflicht mit Warnung); sonst Text bis 4096 Zeichen,
  // bei Pflicht nicht leer.
  std::optional<std::string> Text(const JsonWert& objekt, std::string_view schluessel, bool pflicht,
                                  const std::string& praefix) {
    const JsonWert* wert = objekt.Finde(schluessel);
    if (!wert || wert->IstNull()) {
      if (pflicht)
        Warne(praefix, Name(schluessel) + " fehlt.");
      return std::nullopt;
    }
    if (!wert->IstText()) {
      Warne(praefix, Name(schluessel) + " muss Text sein.");
      return std::nullopt;
    }
    if (base::Utf16Laenge(wert->Inhalt()) > L::kMaxText) {
      Warne(praefix, Name(schluessel) + " ist länger als 4096 Zeichen.");
      return std::nullopt;
    }
    // Only a required text may not be empty; an optional one comes back as an empty text, which
    // differs from a missing one.
    if (pflicht && wert->Inhalt().empty()) {
      Warne(praefix, Name(schluessel) + " ist leer.");
      return std::nullopt;
    }
    return wert->Inhalt();
  }

  // For words from a fixed set, so that "Links" is accepted and stored as "links".
  std::optional<std::string> Klein(const JsonWert& objekt, std::string_view schluessel, bool pflicht,
                                   const std::string& praefix) {
    auto text = Text(objekt, schluessel, pflicht, praefix);
    if (text)
      text = base::KleinEinfach(*text);
    return text;
  }

  // An identifier is required wherever this is called. Its case is kept; only the manifest's own
  // identifier is lowered, in Lies.
  std::optional<std::string> Id(const JsonWert& objekt, std::string_view schluessel,
                                const std::string& praefix) {
    auto text = Text(objekt, schluessel, true, praefix);
    if (text && !L::IstGueltigeId(*text)) {
      Warne(praefix, Name(schluessel) + " ist keine gültige Kennung: " + Kurz(*text));
      return std::nullopt;
    }
    return text;
  }

  // Ein optionaler Wenn-Ausdruck; er muss sich lesen lassen, bleibt aber Text.
  Textwert Bedingung(const JsonWert& objekt, std::string_view schluessel, const std::string& praefix) {
    auto text = Text(objekt, schluessel, false, praefix);
    if (!text)
      return std::nullopt;
    // The parsed expression is thrown away; parsing serves only to find out whether it can be read
    // and, if not, why.
    std::optional<WennAusdruck> ausdruck;
    std::string grund;
    if (!WennAusdruck::TryLies(*text, ausdruck, grund)) {
      Warne(praefix, Name(schluessel) + " ist ungültig (" + grund + "): " + Kurz(*text));
      return std::nullopt;
    }
    return text;
  }

  Feld<std::string> Aktivierung(bool& gueltig) {
    const JsonWert* liste = wurzel_.Finde("aktivierung");
    if (!liste || !liste->IstFeld())
      return LeereTexte();
    // Too many entries void the whole manifest, whereas a missing list or a value of another type
    // just means no entries.
    if (liste->Groesse() > L::kMaxListe) {
      Warne("", "„aktivierung“ hat mehr als 1000 Einträge.");
      gueltig = false;
      return LeereTexte();
    }
    std::vector<std::string> eintraege;
    for (const JsonWert& e : liste->Elemente()) {
      // Anything that is not text gets length 0 and so falls under the same complaint as an empty
      // text.
      const std::size_t laenge = e.IstText() ? base::Utf16Laenge(e.Inhalt()) : 0;
      if (laenge >= 1 && laenge <= L::kMaxText)
        eintraege.push_back(e.Inhalt());
      else
        Warne("", "„aktivierung“ enthält einen ungültigen Eintrag.");
    }
    // Only entries with this prefix are checked, and the whole entry goes to the check, prefix
    // included. erase_if asks once per entry, so the complaint inside the predicate appears once.
    std::erase_if(eintraege, [&](const std::string& e) {
      if (!e.starts_with("arbeitsbereich:") || AufgabenGrenzen::IstArbeitsbereichMuster(e))
        return false;
      Warne("", "„aktivierung“: „" + Kurz(e) +
                    "“ ist kein gültiges Muster (höchstens 128 Zeichen, nur *, ?, / und Namenszeichen).");
      return true;
    });
    constexpr std::string_view kDebuggen = "debuggen:";
    std::erase_if(eintraege, [&](const std::string& e) {
      // Here only the part behind the prefix is checked: for "debuggen:abc" that is "abc". Entries
      // with neither prefix stay as they are.
      if (!e.starts_with(kDebuggen) || DebugGrenzen::IstTyp(std::string_view(e).substr(kDebuggen.size())))
        return false;
      Warne("", "„aktivierung“: „" + Kurz(e) +
                    "“ nennt keine gültige Debugger-Art (a–z, 0–9, . und -, höchstens 40).");
      return true;
    });
    return eintraege.empty() ? LeereTexte() : Feld<std::string>(std::move(eintraege));
  }

  // Die Listenregel für einen Beitrag; eintrag liest ein Objekt und warnt mit dem Präfix.
  template <class T, class Eintragsleser>
  Feld<T> Liste(const JsonWert& beitraege, std::string_view schluessel, const Feld<T>& leer, bool& gueltig,
                Eintragsleser eintrag) {
    // Callers pass the matching list of Beitraege::Leer() as leer, and it is returned whenever
    // nothing remains, so that empty lists keep their shared identity. An absent key is silent; a
    // null value is no list and draws a complaint.
    const JsonWert* liste = beitraege.Finde(schluessel);
    if (!liste)
      return leer;
    if (!liste->IstFeld()) {
      Warne("", Name(schluessel) + " muss eine Liste sein.");
      return leer;
    }
    if (liste->Groesse() > L::kMaxListe) {
      Warne("", Name(schluessel) + " hat mehr als 1000 Einträge.");
      // An oversized list is not shortened but rejects the manifest, without looking at a single
      // entry.
      gueltig = false;
      return leer;
    }
    std::vector<T> ergebnis;
    std::size_t i = 0;
    for (const JsonWert& element : liste->Elemente()) {
      // The index counts dropped entries too, so "befehle[2]: " points at the third element as the
      // writer of the manifest sees it.
      const std::string praefix = std::string(schluessel) + "[" + Zahl(i) + "]: ";
      if (!element.IstObjekt()) {
        Warne(praefix, "kein Objekt.");
      } else {
        // An entry is kept only if reading it added no complaint. A wrong optional field thus
        // drops the entry too: a command whose "symbol" is a number disappears although its id and
        // title are fine.
        const std::size_t vorher = fehler_.size();
        std::optional<T> gelesen = eintrag(element, praefix, i);
        if (fehler_.size() == vorher) {
          if (gelesen)
            ergebnis.push_back(std::move(*gelesen));
          else
            Warne(praefix, "ungültig.");
        }
      }
      // Counts elements that are no object as well, because the settings reader uses this index to
      // find its slot in Vorgaben.
      ++i;
    }
    return ergebnis.empty() ? leer : Feld<T>(std::move(ergebnis));
  }

  // Starts from the shared empty value and replaces list after list; complaints appear in this
  // order, not in the order of the document. Most entry readers fetch several fields before giving
  // up, so one entry can draw more than one complaint.
  protocol::Beitraege Beitraege(const JsonWert& b, bool& gueltig) {
    const auto& leer = protocol::Beitraege::Leer();
    protocol::Beitraege ergebnis = leer;
    ergebnis.Befehle =
        Liste(b, "befehle", leer.Befehle, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) -> std::optional<BefehlsBeitrag> {
                auto id = Id(e, "id", p);
                auto titel = Text(e, "titel", true, p);
                auto kategorie = Text(e, "kategorie", false, p);
                auto symbol = Text(e, "symbol", false, p);
                auto freigabe = Bedingung(e, "freigabe", p);
                if (!id || !titel)
                  return std::nullopt;
                return BefehlsBeitrag{*id, *titel, kategorie, symbol, freigabe};
              });
    ergebnis.Menues =
        Liste(b, "menues", leer.Menues, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) -> std::optional<MenueBeitrag> {
                auto ort = Text(e, "ort", true, p);
                auto befehl = Id(e, "befehl", p);
                auto gruppe = Text(e, "gruppe", false, p);
                // Leaves before "wenn" is read, so a bad place hides a bad condition until it is
                // corrected.
                if (ort && !IstOrt(*ort)) {
                  Warne(p, "„ort“ ist ungültig: " + Kurz(*ort));
                  return std::nullopt;
                }
                auto wenn = Bedingung(e, "wenn", p);
                if (!ort || !befehl)
                  return std::nullopt;
                return MenueBeitrag{*ort, *befehl, gruppe, wenn};
              });
    ergebnis.Leisten =
        Liste(b, "leisten", leer.Leisten, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) -> std::optional<LeistenBeitrag> {
                // A bar's place is a single identifier, so "a/b" fails here although a menu place
                // requires such a path.
                auto ort = Id(e, "ort", p);
                auto befehl = Id(e, "befehl", p);
                auto wenn = Bedingung(e, "wenn", p);
                if (!ort || !befehl)
                  return std::nullopt;
                return LeistenBeitrag{*ort, *befehl, wenn};
              });
    ergebnis.Kuerzel =
        Liste(b, "kuerzel", leer.Kuerzel, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) -> std::optional<KuerzelBeitrag> {
                auto befehl = Id(e, "befehl", p);
                auto taste = Text(e, "taste", true, p);
                auto wenn = Bedingung(e, "wenn", p);
                if (!befehl || !taste)
                  return std::nullopt;
                return KuerzelBeitrag{*befehl, *taste, wenn};
              });
    ergebnis.Ansichten =
        Liste(b, "ansichten", leer.Ansichten, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) -> std::optional<AnsichtsBeitrag> {
                auto id = Id(e, "id", p);
                auto titel = Text(e, "titel", true, p);
                auto ort = Klein(e, "ort", true, p);
                auto art = Klein(e, "art", true, p);
                if (ort && *ort != "links" && *ort != "rechts" && *ort != "unten" && *ort != "dokument") {
                  Warne(p, "„ort“ muss links, rechts, unten oder dokument sein, nicht " + Kurz(*ort) + ".");
                  return std::nullopt;
                }
                if (art && *art != "baum" && *art != "vxaml") {
                  Warne(p, "„art“ ist unbekannt: " + Kurz(*art));
                  return std::nullopt;
                }
                // Tree views are possible on the sides and below only; both values must be present
                // before the pair can be judged.
                if (ort && art && *ort == "dokument" && *art == "baum") {
                  Warne(p, "Eine Baumansicht steht nicht im dokument-Bereich; dort nur „art“: „vxaml“.");
                  return std::nullopt;
                }
                if (!id || !titel || !ort || !art)
                  return std::nullopt;
                return AnsichtsBeitrag{*id, *titel, *ort, *art};
              });
    // Scans the text once for all settings; the reader below picks its slot by index.
    const auto vorgaben = Quelltexte(quelltext_).Vorgaben();
    ergebnis.Einstellungen = Liste(
        b, "einstellungen", leer.Einstellungen, gueltig,
        [&](const JsonWert& e, const std::string& p, std::size_t i) -> std::optional<EinstellungsBeitrag> {
          auto schluessel = Id(e, "schluessel", p);
          auto typ = Klein(e, "typ", true, p);
          auto titel = Text(e, "titel", true, p);
          if (typ && *typ != "bool" && *typ != "text" && *typ != "zahl") {
            Warne(p, "„typ“ muss bool, text oder zahl sein.");
            return std::nullopt;
          }
          // Unlike the texts above, an explicit null gets past this test and then fails the type
          // test below.
          const JsonWert* vorgabe = e.Finde("vorgabe");
          if (!vorgabe) {
            Warne(p, "„vorgabe“ fehlt.");
            return std::nullopt;
          }
          // Without a usable type there is nothing to compare; Klein has already complained, and
          // the entry falls away below.
          if (typ && !((*typ == "bool" && vorgabe->IstWahrheitswert()) ||
                       (*typ == "zahl" && vorgabe->IstZahl()) || (*typ == "text" && vorgabe->IstText()))) {
            Warne(p, "„vorgabe“ passt nicht zum Typ.");
            return std::nullopt;
          }
          if (!schluessel || !typ || !titel)
            return std::nullopt;
          // Takes the default as written, so 1.50 stays "1.50". Quelltexte compares keys without
          // resolving escapes, so a key spelled with an escape leaves no slot; then the parsed
          // value is written out compactly instead.
          std::string text = i < vorgaben.size() && vorgaben[i] ? std::string(*vorgaben[i])
                                                                : base::SchreibeKompakt(*vorgabe);
          return EinstellungsBeitrag{*schluessel, *typ, std::move(text), *titel};
        });
    ergebnis.Sprachen =
        Liste(b, "sprachen", leer.Sprachen, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) { return Sprache(e, p); });
    ergebnis.Debugger =
        Liste(b, "debugger", leer.Debugger, gueltig,
              [&](const JsonWert& e, const std::string& p, std::size_t) { return Debugger(e, p); });
    // Runs after Liste, so entries already dropped as invalid neither use up the limit nor count
    // as duplicates.
    ergebnis.Debugger = DebuggerOhneDoppelte(ergebnis.Debugger, leer.Debugger);
    return ergebnis;
  }

  // Returning nothing after a complaint drops this language only; the other languages and the
  // manifest remain.
  std::optional<SprachBeitrag> Sprache(const JsonWert& e, const std::string& p) {
    auto id = Klein(e, "id", true, p);
    if (id && !IstSprachId(*id)) {
      Warne(p, "„id“ ist keine gültige Sprachkennung (a–z, 0–9, . + -, höchstens 40): " + Kurz(*id));
      return std::nullopt;
    }
    auto name = Text(e, "name", true, p);
    const JsonWert* endungen = e.Finde("endungen");
    // The limit applies to the list as written, before duplicates are removed.
    if (!endungen || !endungen->IstFeld() || endungen->Groesse() == 0 ||
        endungen->Groesse() > L::kMaxEndungen) {
      Warne(p, "„endungen“ muss eine Liste mit 1 bis 32 Endungen sein.");
      return std::nullopt;
    }
    std::vector<std::string> sauber;
    for (const JsonWert& endung : endungen->Elemente()) {
      std::optional<std::string> s;
      if (endung.IstText()) {
        std::string_view roh = endung.Inhalt();
        // Removes all leading dots and then lowers: ".Cpp" becomes "cpp". A dot further inside is
        // not allowed, so ".tar.gz" is refused, and with it the whole language.
        while (!roh.empty() && roh.front() == '.')
          roh.remove_prefix(1);
        std::string klein = base::KleinEinfach(roh);
        const bool gut =
            !klein.empty() && klein.size() <= L::kMaxEndung &&
            std::all_of(klein.begin(), klein.end(), [](char c) {
              return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-';
            });
        if (gut)
          s = std::move(klein);
      }
      if (!s) {
        Warne(p, "„endungen“ enthält eine ungültige Endung.");
        return std::nullopt;
      }
      // Compared after cleaning, so ".h" and "H" give one entry; the first position wins.
      if (std::find(sauber.begin(), sauber.end(), *s) == sauber.end())
        sauber.push_back(std::move(*s));
    }
    auto hervorhebung = Klein(e, "hervorhebung", false, p);
    if (hervorhebung) {
      const auto& bekannt = L::Hervorhebungen();
      if (std::find(bekannt.begin(), bekannt.end(), *hervorhebung) == bekannt.end()) {
        // The known names go into the message so that the writer of the manifest can pick one.
        std::string liste;
        for (std::string_view h : bekannt)
          liste += (liste.empty() ? "" : ", ") + std::string(h);
        Warne(p, "„hervorhebung“ ist unbekannt: " + Kurz(*hervorhebung) + " (bekannt: " + liste + ").");
        return std::nullopt;
      }
    }
    Verweis<RegelBeitrag> regeln;
    // Missing or null rules leave the reference empty, which is different from rules with no
    // content.
    if (const JsonWert* r = e.Finde("regeln"); r && !r->IstNull()) {
      auto gelesen = Regeln(*r);
      if (auto* grund = std::get_if<std::string>(&gelesen)) {
        Warne(p, "„regeln“: " + *grund);
        return std::nullopt;
      }
      regeln = std::get<RegelBeitrag>(std::move(gelesen));
    }
    if (!id || !name)
      return std::nullopt;
    return SprachBeitrag{*id, *name, Feld<std::string>(std::move(sauber)), hervorhebung, regeln};
  }

  // Static, so it cannot add complaints itself; it returns either the finished rules or one
  // reason, which Sprache reports with the entry's prefix.
  static std::variant<RegelBeitrag, std::string> Regeln(const JsonWert& r) {
    if (!r.IstObjekt())
      return std::string("kein Objekt.");
    RegelBeitrag regel;
    std::optional<std::string> grund;
    // Keeps the first reason and ignores later ones, while reading goes on.
    auto merke = [&](std::string satz) {
      if (!grund)
        grund = std::move(satz);
    };
    // Shared by both calls of liesWoerter, since the limit covers both lists together: 3000
    // keywords and 2001 types fail at the last type.
    std::size_t woerter = 0;
    auto liesWoerter = [&](std::string_view schluessel) -> std::optional<Feld<std::string>> {
      const JsonWert* liste = r.Finde(schluessel);
      if (!liste || liste->IstNull())
        return LeereTexte();
      // No value means a faulty list here; a missing list has already returned as an empty one
      // above.
      if (!liste->IstFeld() || liste->Groesse() > L::kMaxWoerter)
        return std::nullopt;
      std::vector<std::string> ergebnis;
      for (const JsonWert& w : liste->Elemente()) {
        const std::size_t laenge = w.IstText() ? base::Utf16Laenge(w.Inhalt()) : 0;
        if (laenge < 1 || laenge > L::kMaxWort || ++woerter > L::kMaxWoerter)
          return std::nullopt;
        ergebnis.push_back(w.Inhalt());
      }
      return Feld<std::string>(std::move(ergebnis));
    };
    auto schluesselwoerter = liesWoerter("schluesselwoerter");
    auto typen = schluesselwoerter ? liesWoerter("typen") : std::nullopt;
    if (!schluesselwoerter || !typen)
      return std::string("Wörter müssen Listen von Text (1 bis 64 Zeichen) sein, zusammen höchstens 5000.");
    regel.Schluesselwoerter = std::move(*schluesselwoerter);
    regel.Typen = std::move(*typen);

    if (const JsonWert* z = r.Finde("zeilenkommentar"); z && !z->IstNull()) {
      if (IstBegrenzer(z))
        regel.Zeilenkommentar = z->Inhalt();
      else
        merke("„zeilenkommentar“ muss 1 bis 8 Zeichen ohne Leerraum haben.");
    }
    if (const JsonWert* b = r.Finde("blockkommentar"); b && !b->IstNull()) {
      // Start and end are set together or not at all.
      if (b->IstFeld() && b->Groesse() == 2 && IstBegrenzer(&b->Elemente()[0]) &&
          IstBegrenzer(&b->Elemente()[1])) {
        regel.BlockAnfang = b->Elemente()[0].Inhalt();
        regel.BlockEnde = b->Elemente()[1].Inhalt();
      } else {
        merke("„blockkommentar“ braucht Anfang und Ende mit 1 bis 8 Zeichen.");
      }
    }
    std::vector<ZeichenkettenBeitrag> zeichenketten;
    if (const JsonWert* z = r.Finde("zeichenketten"); z && !z->IstNull()) {
      if (!z->IstFeld() || z->Groesse() > L::kMaxZeichenketten) {
        merke("„zeichenketten“ muss eine Liste mit höchstens 16 Einträgen sein.");
      } else {
        for (const JsonWert& k : z->Elemente()) {
          const JsonWert* begrenzer = k.IstObjekt() ? k.Finde("begrenzer") : nullptr;
          if (!IstBegrenzer(begrenzer)) {
            merke("Ein Begrenzer einer Zeichenkette muss 1 bis 8 Zeichen haben.");
            break;
          }
          const JsonWert* mehrere = k.Finde("mehrereZeilen");
          // Anything other than a true boolean counts as false here, without a complaint.
          zeichenketten.push_back(
              {begrenzer->Inhalt(), mehrere && mehrere->IstWahrheitswert() && mehrere->Wahrheit()});
        }
      }
    }
    regel.Zeichenketten = Feld<ZeichenkettenBeitrag>(std::move(zeichenketten));
    // The default applies when the key is missing. An explicit null switches the escape character
    // off, and a text of one UTF-16 unit replaces it; a character that needs two units, such as an
    // emoji, is refused.
    regel.Fluchtzeichen = "\\";
    if (const JsonWert* f = r.Finde("fluchtzeichen")) {
      if (f->IstNull())
        regel.Fluchtzeichen.reset();
      else if (f->IstText() && base::Utf16Laenge(f->Inhalt()) == 1)
        regel.Fluchtzeichen = f->Inhalt();
      else
        merke("„fluchtzeichen“ muss ein einzelnes Zeichen oder null sein.");
    }
    const JsonWert* egal = r.Finde("grossKleinEgal");
    regel.GrossKleinEgal = egal && egal->IstWahrheitswert() && egal->Wahrheit();
    if (grund)
      return *grund;
    return regel;
  }

  // The kind is checked as written, without lowering, unlike the languages below.
  std::optional<DebuggerBeitrag> Debugger(const JsonWert& e, const std::string& p) {
    auto typ = Text(e, "typ", true, p);
    if (typ && !DebugGrenzen::IstTyp(*typ)) {
      Warne(p,
            "„typ“ ist keine gültige Debugger-Art (a–z, 0–9, . und -, höchstens 40, beginnt mit einem "
            "Buchstaben): " +
                Kurz(*typ));
      return std::nullopt;
    }
    auto titel = Text(e, "titel", true, p);
    std::vector<std::string> sprachen;
    // A missing list means no languages; null is no list and draws the complaint below.
    if (const JsonWert* s = e.Finde("sprachen")) {
      bool gut = s->IstFeld() && s->Groesse() <= L::kMaxDebuggerSprachen;
      if (gut) {
        for (const JsonWert& sprache : s->Elemente()) {
          std::string klein = sprache.IstText() ? base::KleinEinfach(sprache.Inhalt()) : std::string();
          if (!sprache.IstText() || !IstSprachId(klein)) {
            gut = false;
            break;
          }
          if (std::find(sprachen.begin(), sprachen.end(), klein) == sprachen.end())
            sprachen.push_back(std::move(klein));
        }
      }
      // The function may still return a value after this, but Liste sees the complaint and drops
      // the entry.
      if (!gut)
        Warne(p, "„sprachen“ muss eine Liste mit höchstens 16 Sprachkennungen sein.");
    }
    if (!typ || !titel)
      return std::nullopt;
    return DebuggerBeitrag{*typ, *titel,
                           sprachen.empty() ? LeereTexte() : Feld<std::string>(std::move(sprachen))};
  }

  // Cuts to the limit first and removes duplicates second: of 17 entries with one duplicate among
  // the first 16, 15 remain, and the seventeenth does not move up.
  Feld<DebuggerBeitrag> DebuggerOhneDoppelte(const Feld<DebuggerBeitrag>& debugger,
                                             const Feld<DebuggerBeitrag>& leer) {
    if (debugger.empty())
      return debugger;
    std::vector<DebuggerBeitrag> liste(debugger.begin(), debugger.end());
    bool geaendert = false;
    if (liste.size() > L::kMaxDebugger) {
      Warne("", "„debugger“ hat mehr als 16 Einträge; der Rest fällt weg.");
      liste.resize(L::kMaxDebugger);
      geaendert = true;
    }
    std::unordered_map<std::string, int> anzahl;
    // Counted beforehand only for the complaint. The next loop walks the list rather than the map,
    // so the repeated kind named is the first in list order, and it stops after that one.
    for (const auto& d : liste)
      ++anzahl[d.Typ];
    for (const auto& d : liste) {
      if (anzahl[d.Typ] > 1) {
        Warne("", "„debugger“: Die Art „" + d.Typ + "“ steht doppelt; nur die erste gilt.");
        break;
      }
    }
    std::set<std::string> gesehen;
    const std::size_t vorher = liste.size();
    // insert reports false for a kind already present, so the first entry of each kind stays. The
    // set is captured by reference because the algorithm may copy the predicate.
    std::erase_if(liste, [&](const DebuggerBeitrag& d) { return !gesehen.insert(d.Typ).second; });
    geaendert = geaendert || liste.size() != vorher;
    // An unchanged list is returned as the same object, since lists compare by identity.
    if (!geaendert)
      return debugger;
    return liste.empty() ? leer : Feld<DebuggerBeitrag>(std::move(liste));
  }

  const JsonWert& wurzel_;
  std::string_view quelltext_;
  Warnungen fehler_;
};

// For failures before any field is read: Manifest stays unset and the one sentence is the reason.
ManifestErgebnis Abgelehnt(std::string satz) {
  ManifestErgebnis ergebnis;
  ergebnis.Fehler.push_back(std::move(satz));
  return ergebnis;
}

}  // namespace

// Created on first call, so it is ready for the default value in Manifest whatever the order in
// which static objects are set up.
const Beitraege& Beitraege::Leer() {
  static const Beitraege leer{
      std::vector<BefehlsBeitrag>{}, std::vector<MenueBeitrag>{},    std::vector<LeistenBeitrag>{},
      std::vector<KuerzelBeitrag>{}, std::vector<AnsichtsBeitrag>{}, std::vector<EinstellungsBeitrag>{},
      std::vector<SprachBeitrag>{},  std::vector<DebuggerBeitrag>{},
  };
  return leer;
}

std::span<const std::string_view> ManifestLeser::Hervorhebungen() {
  return SprachGrenzen::Hervorhebungen;
}

// Hyphen and dot may stand only directly behind a name character and not at the end: "a-b.c"
// passes, "a--b" fails at the second hyphen, "a." at the test of the last character.
bool ManifestLeser::IstGueltigeId(std::string_view text) noexcept {
  if (text.empty() || text.size() > kMaxKennung || !IstNamenszeichen(text.back()))
    return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (IstNamenszeichen(c))
      continue;
    if ((c == '-' || c == '.') && i > 0 && IstNamenszeichen(text[i - 1]))
      continue;
    return false;
  }
  return true;
}

// The size is tested in bytes before any parsing. The returned strings are copies, so json need
// not outlive the call.
ManifestErgebnis ManifestLeser::Lies(std::string_view json, std::string_view ordner) {
  if (json.size() > kMaxBytes)
    return Abgelehnt("Das Manifest ist grösser als 1048576 Bytes.");
  base::JsonLeseOptionen optionen;
  optionen.kommentare = true;
  optionen.nachgestellteKommas = true;
  optionen.maxTiefe = kMaxTiefe;
  optionen.maxBytes = kMaxBytes;
  JsonWert wurzel;
  try {
    // Only the parser's own error becomes a rejection; other exceptions pass through to the
    // caller.
    wurzel = base::JsonLeser(optionen).Lies(json);
  } catch (const base::JsonLeseFehler& fehler) {
    std::string_view meldung = fehler.Meldung();
    if (meldung.starts_with("JSON: "))
      meldung.remove_prefix(6);
    // The parser's "JSON: " prefix, six characters long, is gone by now, so the word does not
    // appear twice.
    return Abgelehnt("Kein gültiges JSON: " + std::string(meldung));
  }
  if (!wurzel.IstObjekt())
    return Abgelehnt("Das Manifest ist kein JSON-Objekt.");
  return Leser(wurzel, json).Lies(ordner);
}

// Missing, oversized and unreadable files end as a rejection with the path in front rather than as
// an exception of type EaFehler.
ManifestErgebnis ManifestLeser::LiesOrdner(const std::filesystem::path& ordner) {
  const std::filesystem::path pfad = ordner / kDateiname;
  const std::string vorne = pfad.string() + ": ";
  base::Dateiinhalt inhalt;
  try {
    inhalt = base::LiesDatei(pfad, kMaxBytes);
  } catch (const base::EaFehler& fehler) {
    // An error number other than 0 is turned into its text; otherwise the exception's own message
    // has to do.
    return Abgelehnt(vorne + (fehler.Fehlernummer() != 0 ? base::FehlernummerText(fehler.Fehlernummer()) + "."
                                                         : std::string(fehler.Meldung())));
  }
  if (inhalt.zustand == base::Dateiinhalt::Zustand::Fehlt)
    return Abgelehnt(vorne + "Datei fehlt.");
  if (inhalt.zustand == base::Dateiinhalt::Zustand::ZuGross)
    return Abgelehnt(vorne + "grösser als 1048576 Bytes.");
  std::string_view text = inhalt.bytes;
  // Drops a UTF-8 byte order mark, three bytes, because it is not part of the JSON text.
  if (text.starts_with("\xEF\xBB\xBF"))
    text.remove_prefix(3);
  ManifestErgebnis ergebnis = Lies(text, ordner.string());
  // Puts the path before complaints about an accepted manifest too, so that messages from several
  // folders can be told apart.
  for (std::string& satz : ergebnis.Fehler)
    satz = vorne + satz;
  return ergebnis;
}

}  // namespace velmor::studio::protocol
