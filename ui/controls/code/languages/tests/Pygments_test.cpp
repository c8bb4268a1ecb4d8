// Die eingebauten Sprachen gegen pygments auf echten Dateien: je Zeichen die Klassen Kommentar,
// Zeichenkette, Zahl und Schlüsselwort. Wo eine Sprache mit Absicht anders färbt (C#-Präprozessor
// als Ganzes, die Wörter und Typen, die pygments nicht kennt, YAML Zeile für Zeile), ist der
// Unterschied ein benannter Eintrag der Erwartung; alles andere muss gleich sein.

#include <gtest/gtest.h>
#include <minizip/unzip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/Prozess.h"
#include "base/TempOrdner.h"
#include "base/Utf.h"
#include "base/tests/Orte.h"
#include "ui/controls/code/languages/CSharpSprache.h"
#include "ui/controls/code/languages/CssSprache.h"
#include "ui/controls/code/languages/JavaScriptSprache.h"
#include "ui/controls/code/languages/JavaSprache.h"
#include "ui/controls/code/languages/JsonSprache.h"
#include "ui/controls/code/languages/SqlSprache.h"
#include "ui/controls/code/languages/XmlSprache.h"
#include "ui/controls/code/languages/YamlSprache.h"

namespace velmor::ui::test {
namespace {

namespace fs = std::filesystem;

std::string LiesText(const fs::path& p) {
  std::ifstream ein(p, std::ios::binary);
  std::stringstream s;
  s << ein.rdbuf();
  return s.str();
}

// Die Zeilen wie pygments sie sieht: \r\n und \r als \n, ohne BOM.
std::vector<std::u16string> Zeilen(const std::string& utf8) {
  std::u16string text = base::Utf8ZuUtf16(utf8);
  if (!text.empty() && text[0] == u'\uFEFF')
    text.erase(0, 1);
  std::vector<std::u16string> zeilen(1);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        ++i;
      zeilen.emplace_back();
    } else {
      zeilen.back() += text[i];
    }
  }
  return zeilen;
}

// Je Datei die Zeilen der Klassen, die pygments vergibt.
std::map<std::string, std::vector<std::string>> Pygments(const std::string& lexer,
                                                         const std::vector<fs::path>& dateien) {
  base::ProzessStart start;
  start.Programm = "/usr/bin/python3";
  start.Argumente = {(base::test::Testdaten() / "pygments_klassen.py").string(), lexer};
  for (const fs::path& d : dateien)
    start.Argumente.push_back(d.string());
  start.Eingabe = base::Umleitung::Verwerfen;
  start.Fehlerausgabe = base::Umleitung::Erben;
  auto prozess = base::Prozess::Starte(start);
  const std::string alles = prozess->Ausgabe()->LiesAlles();
  EXPECT_EQ(prozess->Warte().Code, 0);
  std::map<std::string, std::vector<std::string>> ergebnis;
  std::istringstream ein(alles);
  std::vector<std::string>* aktuell = nullptr;
  for (std::string z; std::getline(ein, z);) {
    if (z.starts_with("= "))
      aktuell = &ergebnis[z.substr(2)];
    else if (aktuell)
      aktuell->push_back(z);
  }
  return ergebnis;
}

// Ein Zeichen, an dem unsere Klasse und die von pygments auseinandergehen.
struct Stelle {
  char Unsere, Ihre;
  std::u16string_view Zeile;
  std::size_t I;
  // Unser Abschnitt über dem Zeichen (leer ohne Abschnitt).
  std::u16string_view Abschnitt;
  // Liegt die Zeile in einem Gebilde über mehrere Zeilen, das die Sprache Zeile für Zeile färbt?
  bool Mehrzeilig;
};

struct Sprachvergleich {
  const char* Name;
  ICodeSprache* Sprache;
  const char* Lexer;
  std::vector<fs::path> Dateien;
  // Sind unsere Typen Schlüsselwörter für pygments (eingebaute Typen) oder Namen (Schlüssel)?
  bool TypIstSchluesselwort;
  // Ist der Unterschied zwischen unserer Klasse und der von pygments an dieser Stelle gewollt?
  std::function<bool(const Stelle&)> Gewollt;
  // Je Zeile: Mehrzeilig (ohne: nie).
  std::function<std::vector<bool>(const std::vector<std::u16string>&)> Mehrzeilig;
  // Die Klasse von pygments, mit der unsere verglichen wird, nach dem Zeichen (ohne: Vergleichsklasse).
  std::function<char(char, char16_t)> Ihre = {};
};

char Klasse(CodeArt art, std::u16string_view text, bool typIstSchluesselwort) {
  switch (art) {
    case CodeArt::Kommentar:
      return 'c';
    case CodeArt::Zeichenkette:
      return 's';
    case CodeArt::Zahl:
      return 'n';
    case CodeArt::Schluesselwort:
      return 'k';
    case CodeArt::Typ:
      // Eingebaute Typen nennt pygments Schlüsselwörter; Annotationen und Dekoratoren nicht.
      return typIstSchluesselwort && !text.starts_with(u"@") ? 'k' : '.';
    default:
      return '.';
  }
}

// Das Wort (Buchstaben, Ziffern, „_“, „$“, „#“) um eine Stelle, für die Meldung eines Unterschieds.
std::u16string_view WortBei(std::u16string_view zeile, std::size_t i) {
  auto wort = [&](std::size_t k) {
    const char16_t c = zeile[k];
    return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c) || c == u'_' || c == u'$' || c == u'#';
  };
  std::size_t a = i, e = i;
  while (a > 0 && wort(a - 1))
    --a;
  while (e < zeile.size() && wort(e))
    ++e;
  return a == e ? zeile.substr(i, 1) : zeile.substr(a, e - a);
}

char Vergleichsklasse(char pygments) {
  return pygments == 't' ? '.' : pygments;
}

void Vergleiche(const Sprachvergleich& v) {
  ASSERT_FALSE(v.Dateien.empty()) << v.Name;
  const auto pygments = Pygments(v.Lexer, v.Dateien);
  std::map<std::string, long> gewollt, ungewollt;
  std::map<std::string, std::string> beispiel;
  std::map<std::string, std::set<std::string>> woerter;
  long zeichen = 0;
  for (const fs::path& datei : v.Dateien) {
    const auto zeilen = Zeilen(LiesText(datei));
    const std::vector<bool> mehrzeilig =
        v.Mehrzeilig ? v.Mehrzeilig(zeilen) : std::vector<bool>(zeilen.size());
    const auto it = pygments.find(datei.string());
    ASSERT_NE(it, pygments.end()) << datei;
    ASSERT_EQ(it->second.size(), zeilen.size()) << datei;
    std::int32_t zustand = 0;
    for (std::size_t z = 0; z < zeilen.size(); ++z) {
      const std::u16string& zeile = zeilen[z];
      std::string unsere(zeile.size(), '.');
      std::vector<std::u16string_view> abschnittVon(zeile.size());
      std::vector<CodeAbschnitt> abschnitte;
      zustand = v.Sprache->Zerlege(zeile, zustand, abschnitte);
      for (const CodeAbschnitt& a : abschnitte) {
        const auto anfang = static_cast<std::size_t>(a.Anfang), laenge = static_cast<std::size_t>(a.Laenge);
        const std::u16string_view text = std::u16string_view(zeile).substr(anfang, laenge);
        unsere.replace(anfang, laenge, laenge, Klasse(a.Art, text, v.TypIstSchluesselwort));
        for (std::size_t k = anfang; k < anfang + laenge; ++k)
          abschnittVon[k] = text;
      }
      const std::string& ihre = it->second[z];
      ASSERT_EQ(ihre.size(), zeile.size()) << datei << ":" << z + 1;
      for (std::size_t i = 0; i < zeile.size(); ++i) {
        ++zeichen;
        const char u = unsere[i], p = v.Ihre ? v.Ihre(ihre[i], zeile[i]) : Vergleichsklasse(ihre[i]);
        if (u == p)
          continue;
        const std::string paar = std::string(1, u) + "/" + std::string(1, ihre[i]);
        if (v.Gewollt && v.Gewollt({u, ihre[i], zeile, i, abschnittVon[i], mehrzeilig[z]})) {
          ++gewollt[paar];
        } else {
          woerter[paar].insert(base::Utf16ZuUtf8(WortBei(zeile, i)));
          if (++ungewollt[paar] <= 3)
            beispiel[paar] += "\n  " + datei.filename().string() + ":" + std::to_string(z + 1) + ":" +
                              std::to_string(i + 1) + "  " + base::Utf16ZuUtf8(zeile);
        }
      }
    }
  }
  std::string bericht;
  for (const auto& [paar, n] : gewollt)
    bericht += " " + paar + "=" + std::to_string(n);
  std::cout << v.Name << ": " << zeichen << " Zeichen; gewollt anders:" << bericht << "\n";
  for (const auto& [paar, n] : ungewollt) {
    std::string liste;
    for (const std::string& w : woerter[paar])
      if (liste.size() < 400)
        liste += " " + w;
    ADD_FAILURE() << v.Name << ": " << n << " Zeichen unsere/pygments " << paar << beispiel[paar]
                  << "\n  Wörter:" << liste;
  }
}

std::vector<fs::path> Dateien(const fs::path& ordner, std::string_view endung, std::size_t hoechstens) {
  std::vector<fs::path> d;
  for (const auto& e : fs::recursive_directory_iterator(ordner))
    if (e.is_regular_file() && e.path().string().ends_with(endung))
      d.push_back(e.path());
  std::sort(d.begin(), d.end());
  if (d.size() > hoechstens)
    d.resize(hoechstens);
  return d;
}

// Einige Quellen des JDK aus seinem src.zip in einen eigenen Ordner.
std::vector<fs::path> JavaDateien(const fs::path& ziel) {
  static constexpr const char* kNamen[] = {
      "java.base/java/lang/String.java", "java.base/java/util/HashMap.java",
      "java.base/java/util/regex/Pattern.java", "java.base/java/util/concurrent/ConcurrentHashMap.java",
      "java.base/java/util/stream/Collectors.java"};
  std::vector<fs::path> d;
  unzFile zip = unzOpen64("/usr/lib/jvm/openjdk-17/lib/src.zip");
  if (!zip)
    return d;
  for (const char* name : kNamen) {
    if (unzLocateFile(zip, name, 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
      continue;
    std::string inhalt;
    char puffer[65536];
    for (int k; (k = unzReadCurrentFile(zip, puffer, sizeof puffer)) > 0;)
      inhalt.append(puffer, static_cast<std::size_t>(k));
    unzCloseCurrentFile(zip);
    d.push_back(ziel / fs::path(name).filename());
    std::ofstream(d.back(), std::ios::binary) << inhalt;
  }
  unzClose(zip);
  return d;
}

bool Wortzeichen(char16_t c) {
  return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c) || c == u'_' || c == u'$';
}

// Das letzte Zeichen vor der Stelle, das kein Leerraum ist (0 ohne).
char16_t Davor(std::u16string_view zeile, std::size_t stelle) {
  while (stelle > 0 && Lexerhilfe::IstLeerraum(zeile[stelle - 1]))
    --stelle;
  return stelle > 0 ? zeile[stelle - 1] : u'\0';
}

std::size_t AnfangVon(const Stelle& s) {
  return static_cast<std::size_t>(s.Abschnitt.data() - s.Zeile.data());
}

// Die Wortmengen sind unsere: ein ganzes Wort, das nur eine Seite Schlüsselwort nennt (pygments
// kennt manche neueren Wörter nicht, führt reservierte Wörter oder liest Wörter nach „.“ und vor
// „(“ als Namen).
bool AndereWortmenge(const Stelle& s) {
  if (!((s.Unsere == 'k' && s.Ihre == '.') || (s.Unsere == '.' && s.Ihre == 'k')) ||
      !Wortzeichen(s.Zeile[s.I]))
    return false;
  std::size_t a = s.I, e = s.I;
  while (a > 0 && Wortzeichen(s.Zeile[a - 1]))
    --a;
  while (e < s.Zeile.size() && Wortzeichen(s.Zeile[e]))
    ++e;
  return s.Abschnitt.empty() || (AnfangVon(s) == a && s.Abschnitt.size() == e - a);
}

// Zahlen mit Präfix, „_“ oder Suffix lässt pygments teils früher enden (0L, 0m, 0x10 in C#).
bool ZahlMitBuchstaben(const Stelle& s) {
  return s.Unsere == 'n' && s.Ihre == '.' &&
         std::any_of(s.Abschnitt.begin(), s.Abschnitt.end(),
                     [](char16_t c) { return Lexerhilfe::IstBuchstabe(c) || c == u'_'; });
}

// Fluchtfolgen wie '\007', '\x41' und '\u0042' zerlegt pygments in Stücke; für uns ist das
// Zeichenliteral eines.
bool ZeichenMitFlucht(const Stelle& s) {
  return s.Unsere == 's' && s.Abschnitt.starts_with(u"'") &&
         s.Abschnitt.find(u'\\') != std::u16string_view::npos;
}

bool CSharpGewollt(const Stelle& s) {
  // Präprozessorzeilen färben wir ganz, auch die, die pygments nicht kennt (#nullable).
  const std::size_t erstes = s.Zeile.find_first_not_of(u" \t");
  if (s.Unsere == 'k' && erstes != std::u16string_view::npos && s.Zeile[erstes] == u'#')
    return true;
  // Rohe Zeichenketten kennt pygments nicht, die Vorsilben „$@“ und „@$“ nur zum Teil; bei
  // „int?“ nimmt es das „?“ zum Typ.
  if (s.Mehrzeilig)
    return true;
  if (s.Unsere == 's' && s.Ihre == '.' && AnfangVon(s) + 2 > s.I &&
      (s.Zeile[s.I] == u'$' || s.Zeile[s.I] == u'@'))
    return true;
  if (s.Unsere == '.' && s.Ihre == 'k' && s.Zeile[s.I] == u'?' && s.I > 0 && Wortzeichen(s.Zeile[s.I - 1]))
    return true;
  return AndereWortmenge(s) || ZahlMitBuchstaben(s) || ZeichenMitFlucht(s);
}

// Die Zeilen, die an einer rohen Zeichenkette teilhaben.
std::vector<bool> CSharpRoh(const std::vector<std::u16string>& zeilen) {
  std::vector<bool> m(zeilen.size());
  std::int32_t zustand = 0;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    std::vector<CodeAbschnitt> abschnitte;
    const std::int32_t anfang = zustand;
    zustand = CSharpSprache::Instanz()->Zerlege(zeilen[z], zustand, abschnitte);
    m[z] = (anfang & 0xFF) == 3 || (zustand & 0xFF) == 3 ||
           std::any_of(abschnitte.begin(), abschnitte.end(), [&](const CodeAbschnitt& a) {
             return std::u16string_view(zeilen[z])
                 .substr(static_cast<std::size_t>(a.Anfang))
                 .starts_with(u"\"\"\"");
           });
  }
  return m;
}

bool JavaGewollt(const Stelle& s) {
  return AndereWortmenge(s) || ZahlMitBuchstaben(s) || ZeichenMitFlucht(s);
}

bool TypeScriptGewollt(const Stelle& s) {
  // Nach „:“ liest pygments alles als Typnamen, auch Zahlen eines Literaltyps und die Punkte
  // qualifizierter Namen.
  if (s.Unsere == 'n' && s.Ihre == 'k' && Davor(s.Zeile, AnfangVon(s)) == u':')
    return true;
  if (s.Unsere == '.' && s.Ihre == 'k' && s.Zeile[s.I] == u'.')
    return true;
  return AndereWortmenge(s) || ZahlMitBuchstaben(s);
}

// Beginnt der Wert des Schlüssels der Zeile als einfacher Skalar vor der Stelle? Dann sind
// Anführungszeichen darin für pygments Teil des Skalars.
bool InEinfachemSkalar(std::u16string_view zeile, std::size_t stelle) {
  std::size_t a = 0;
  while (a < zeile.size() &&
         (zeile[a] == u' ' || (zeile[a] == u'-' && a + 1 < zeile.size() && zeile[a + 1] == u' ')))
    ++a;
  const YamlSprache::Schluessel k = YamlSprache::SchluesselEnde(zeile, a);
  if (k.Ende == k.Anfang)
    return false;
  const std::size_t wert = std::min(zeile.find_first_not_of(u' ', k.Ende + 1), zeile.size());
  return wert < stelle && std::u16string_view(u"\"'[{").find(zeile[wert]) == std::u16string_view::npos;
}

bool YamlGewollt(const Stelle& s) {
  if (s.Unsere == 's' && s.Ihre == '.' && InEinfachemSkalar(s.Zeile, AnfangVon(s)))
    return true;
  // Fluchtfolgen wie \/ nennt pygments einen Fehler.
  if (s.Unsere == 's' && s.Ihre == '.' && s.Zeile[s.I] == u'\\')
    return true;
  // Einfache Skalare bekommen bei pygments keine Klasse, Zahlen und Wahrheitswerte bei uns schon;
  // Leerzeichen in angeführten Skalaren nennt pygments nicht Zeichenkette; Gebilde über mehrere
  // Zeilen färben wir Zeile für Zeile.
  return ((s.Unsere == 'k' || s.Unsere == 'n') && s.Ihre == '.') ||
         (s.Unsere == 's' && s.Ihre == '.' && s.Zeile[s.I] == u' ') || s.Mehrzeilig;
}

// Zeilen in Block-Skalaren (nach „|“ oder „>“, tiefer eingerückt), in angeführten Skalaren, die
// über das Zeilenende gehen, und in einfachen Skalaren, die unter ihrem Schlüssel weiterlaufen.
std::vector<bool> YamlMehrzeilig(const std::vector<std::u16string>& zeilen) {
  std::vector<bool> m(zeilen.size());
  std::ptrdiff_t block = -1, schluessel = -1;
  char16_t offen = 0;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    const std::u16string_view zeile = zeilen[z];
    const std::size_t erstes = zeile.find_first_not_of(u' ');
    const auto einzug =
        static_cast<std::ptrdiff_t>(erstes == std::u16string_view::npos ? zeile.size() : erstes);
    if (block >= 0) {
      if (erstes == std::u16string_view::npos || einzug > block) {
        m[z] = true;
        continue;
      }
      block = -1;
    }
    if (offen) {
      m[z] = true;
      if (zeile.find(offen) != std::u16string_view::npos)
        offen = 0;
      continue;
    }
    if (erstes == std::u16string_view::npos)
      continue;
    const YamlSprache::Schluessel k = YamlSprache::SchluesselEnde(zeile, erstes);
    if (schluessel >= 0 && einzug > schluessel && k.Ende == k.Anfang &&
        !zeile.substr(erstes).starts_with(u"- ")) {
      // Ein einfacher Skalar läuft weiter, solange die Zeilen tiefer stehen als sein Schlüssel.
      block = schluessel;
      m[z] = true;
      continue;
    }
    schluessel = -1;
    if (k.Ende > k.Anfang && !k.Angefuehrt) {
      const std::size_t wert = std::min(zeile.find_first_not_of(u' ', k.Ende + 1), zeile.size());
      if (wert == zeile.size() ||
          std::u16string_view(u"\"'[{|>&*!#").find(zeile[wert]) == std::u16string_view::npos)
        schluessel = static_cast<std::ptrdiff_t>(k.Anfang);
    }
    std::vector<CodeAbschnitt> abschnitte;
    YamlSprache::Instanz()->Zerlege(zeile, 0, abschnitte);
    if (!abschnitte.empty() && abschnitte.back().Art == CodeArt::Zeichenkette &&
        static_cast<std::size_t>(abschnitte.back().Anfang + abschnitte.back().Laenge) == zeile.size()) {
      const std::u16string_view t = zeile.substr(static_cast<std::size_t>(abschnitte.back().Anfang));
      const bool zu = t.size() >= 2 && t.back() == t[0] && (t[0] != u'"' || t[t.size() - 2] != u'\\');
      if (!zu)
        offen = t[0];
    }
    std::u16string_view rest = zeile.substr(0, std::min(zeile.find(u" #"), zeile.size()));
    while (!rest.empty() && rest.back() == u' ')
      rest.remove_suffix(1);
    while (!rest.empty() &&
           (rest.back() == u'-' || rest.back() == u'+' || Lexerhilfe::IstAsciiZiffer(rest.back())))
      rest.remove_suffix(1);
    if (!rest.empty() && (rest.back() == u'|' || rest.back() == u'>') &&
        (rest.size() == 1 || rest[rest.size() - 2] == u' '))
      block = einzug;
  }
  return m;
}

TEST(Pygments, Json) {
  Vergleiche({"JSON",
              JsonSprache::Instanz().get(),
              "json",
              Dateien("/usr/share/iso-codes/json", ".json", 100),
              false,
              {},
              {}});
}

TEST(Pygments, Yaml) {
  Vergleiche({"YAML", YamlSprache::Instanz().get(), "yaml",
              Dateien("/usr/lib/python3/dist-packages/dtschema", ".yaml", 1000), false, YamlGewollt,
              YamlMehrzeilig});
}

TEST(Pygments, CSharp) {
  Vergleiche({"C#", CSharpSprache::Instanz().get(), "csharp",
              Dateien(base::test::Testdaten() / "csharp", ".cs", 100), true, CSharpGewollt, CSharpRoh});
}

TEST(Pygments, Java) {
  base::TempOrdner ordner("java-quellen");
  Vergleiche(
      {"Java", JavaSprache::Instanz().get(), "java", JavaDateien(ordner.Pfad()), true, JavaGewollt, {}});
}

TEST(Pygments, JavaScript) {
  Vergleiche({"JavaScript",
              JavaScriptSprache::Instanz().get(),
              "javascript",
              {"/usr/share/javascript/jquery/jquery.js"},
              true,
              AndereWortmenge,
              {}});
}

TEST(Pygments, TypeScript) {
  Vergleiche({"TypeScript",
              JavaScriptSprache::TypeScript().get(),
              "typescript",
              Dateien("/usr/share/nodejs/typescript/lib", ".d.ts", 1000),
              true,
              TypeScriptGewollt,
              {}});
}

// Die Zeilen, die mit einer At-Regel beginnen (ihr Vorspann, etwa die Bedingung von @media).
std::vector<bool> CssAtRegeln(const std::vector<std::u16string>& zeilen) {
  std::vector<bool> m(zeilen.size());
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    const std::size_t erstes = zeilen[z].find_first_not_of(u" \t");
    m[z] = erstes != std::u16string::npos && zeilen[z][erstes] == u'@';
  }
  return m;
}

bool CssGewollt(const Stelle& s) {
  // Werte wie block oder sans-serif nennt pygments Schlüsselwörter, wir färben Werte nicht.
  if (s.Unsere == '.' && s.Ihre == 'k' &&
      (s.Abschnitt.empty() || std::all_of(s.Abschnitt.begin(), s.Abschnitt.end(), CssSprache::WortCss)))
    return true;
  // Eigenschaften sind für uns alle Wörter vor „:“ in Klammern (auch Selektoren in @media und
  // Eigenschaften mit Herstellervorsilbe); pygments kennt eine feste Liste.
  if (s.Unsere == 'k' && !s.Abschnitt.starts_with(u"@") && !s.Abschnitt.starts_with(u"!"))
    return true;
  // Das „@“ einer At-Regel ist für pygments Satzzeichen, „!important“ ein Präprozessorwort.
  if (s.Unsere == 'k' && (s.Zeile[s.I] == u'@' || s.Abschnitt.starts_with(u"!")))
    return true;
  // Einheiten und „%“ nennt pygments Typen, ein „-“ davor einen Operator; in den Argumenten
  // einer Funktion ist -25 für pygments ein Name.
  if (s.Unsere == 'n' && (s.Ihre == 'k' || s.Ihre == '.') && !Lexerhilfe::IstAsciiZiffer(s.Zeile[s.I]) &&
      s.Zeile[s.I] != u'.')
    return true;
  if (s.Unsere == 'n' && s.Ihre == '.' && s.Abschnitt.starts_with(u"-"))
    return true;
  // Im Vorspann einer At-Regel liest pygments die Wörter als Selektoren.
  return s.Mehrzeilig;
}

TEST(Pygments, Css) {
  Vergleiche({"CSS",
              CssSprache::Instanz().get(),
              "css",
              {"/usr/share/javascript/bootstrap/css/bootstrap.css",
               "/usr/share/javascript/bootstrap/css/bootstrap-theme.css"},
              true,
              CssGewollt,
              CssAtRegeln});
}

// Namen von Elementen nennt pygments Name.Tag, samt „<“ und „>“; für uns sind nur die Namen
// Schlüsselwörter.
char XmlIhre(char klasse, char16_t zeichen) {
  if (klasse == 't')
    return XmlSprache::IstNameZeichen(zeichen) ? 'k' : '.';
  return klasse;
}

// Dokumenttyp, Verarbeitungsanweisungen und CDATA sind für pygments ein Präprozessor-Stück; wir
// färben ihre Teile. Inhalt von <script> und <style> zerlegt pygments als JavaScript und CSS.
bool XmlGewollt(const Stelle& s) {
  return s.Ihre == 'p' || s.Mehrzeilig;
}

std::vector<bool> HtmlEingebettet(const std::vector<std::u16string>& zeilen) {
  std::vector<bool> m(zeilen.size());
  bool drin = false;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    const std::u16string_view zeile = zeilen[z];
    const bool auf = zeile.find(u"<script") != std::u16string_view::npos ||
                     zeile.find(u"<style") != std::u16string_view::npos;
    const bool zu = zeile.find(u"</script") != std::u16string_view::npos ||
                    zeile.find(u"</style") != std::u16string_view::npos;
    if (auf)
      drin = true;
    m[z] = drin;
    if (zu)
      drin = false;
  }
  return m;
}

TEST(Pygments, Xml) {
  std::vector<fs::path> dateien = {"/usr/share/mime/packages/freedesktop.org.xml"};
  for (const fs::path& d : Dateien("/usr/share/icons/Adwaita/scalable", ".svg", 150))
    dateien.push_back(d);
  Vergleiche({"XML", XmlSprache::Instanz().get(), "xml", dateien, false, XmlGewollt, {}, XmlIhre});
}

TEST(Pygments, Html) {
  Vergleiche({"HTML", HtmlSprache::Instanz().get(), "html",
              Dateien("/usr/share/doc/python3-doc/html/library", ".html", 40), false, XmlGewollt,
              HtmlEingebettet, XmlIhre});
}

// Die Zeilen, die pygments anders liest, als sie die Sprache Zeile für Zeile sieht: in
// Dollar-Zeichenketten (PostgreSQL zerlegt pygments den Rumpf einer Funktion als Code), die erste
// Zeile (pygments nimmt „--“ ganz am Anfang des Texts in T-SQL für zwei Operatoren) und die Zeile
// nach einer Zeile, die mit „--“ endet, auch über Leerzeilen hinweg (in MySQL lässt pygments den
// Leerraum nach „--“ über das Zeilenende reichen).
std::vector<bool> SqlMehrzeilig(SqlSprache& sprache, const std::vector<std::u16string>& zeilen) {
  std::vector<bool> m(zeilen.size());
  std::int32_t zustand = 0;
  std::u16string_view davor;
  for (std::size_t z = 0; z < zeilen.size(); ++z) {
    std::vector<CodeAbschnitt> abschnitte;
    const std::int32_t anfang = zustand;
    zustand = sprache.Zerlege(zeilen[z], zustand, abschnitte);
    m[z] = (anfang & 0xFF) == 4 || z == 0 || davor.ends_with(u"--");
    std::u16string_view zeile = zeilen[z];
    while (!zeile.empty() && Lexerhilfe::IstLeerraum(zeile.back()))
      zeile.remove_suffix(1);
    if (!zeile.empty())
      davor = zeile;
  }
  return m;
}

bool SqlWort(char16_t c) {
  return Lexerhilfe::IstBuchstabe(c) || Lexerhilfe::IstZiffer(c) || c == u'_' || c == u'$' || c == u'#';
}

bool SqlGewollt(const Stelle& s) {
  if (s.Mehrzeilig && (s.Unsere == 's' || s.Ihre == 'c' || s.Unsere == 'c'))
    return true;
  if (s.Unsere == 's' && s.Abschnitt.starts_with(u"$"))
    return true;
  // Wörter: pygments kennt andere Listen, auch ein ganzes Wort mit „$“ oder „#“.
  if (((s.Unsere == 'k' && s.Ihre == '.') || (s.Unsere == '.' && s.Ihre == 'k')) && SqlWort(s.Zeile[s.I]) &&
      (s.Abschnitt.empty() || std::all_of(s.Abschnitt.begin(), s.Abschnitt.end(), SqlWort)))
    return true;
  // Angeführte Namen sind für pygments Zeichenketten.
  if (s.Unsere == '.' && s.Ihre == 's' && (s.Abschnitt.starts_with(u"\"") || s.Abschnitt.starts_with(u"`")))
    return true;
  // Die Vorsilbe von N'…' und E'…' lässt pygments aus.
  if (s.Unsere == 's' && s.Ihre == '.' && AnfangVon(s) == s.I && s.Zeile[s.I] != u'\'')
    return true;
  // Parameter wie $1 und ?2 nennt pygments Zahlen, einen einzelnen „.“ zwischen Namen auch.
  if (s.Unsere == '.' && s.Ihre == 'n' &&
      (s.Abschnitt.starts_with(u"$") || s.Abschnitt.starts_with(u"?") || s.Zeile[s.I] == u'.'))
    return true;
  // In MySQL ist 'name'@'host' ein Benutzer; pygments nennt den Teil hinter dem „@“ eine Variable.
  if (s.Unsere == 's' && s.Ihre == '.' && AnfangVon(s) > 0 && s.Zeile[AnfangVon(s) - 1] == u'@')
    return true;
  // Ohne Leerraum dahinter ist „--“ in MySQL kein Kommentar; wir färben es wie die anderen Dialekte.
  if (s.Unsere == 'c' && s.Abschnitt.starts_with(u"--") &&
      (s.Abschnitt.size() == 2 || !Lexerhilfe::IstLeerraum(s.Abschnitt[2])))
    return true;
  return ZahlMitBuchstaben(s);
}

void VergleicheSql(const char* name, SqlSprache& sprache, const char* lexer, std::vector<fs::path> dateien,
                   bool typIstSchluesselwort) {
  Vergleiche({name, &sprache, lexer, std::move(dateien), typIstSchluesselwort, SqlGewollt,
              [&sprache](const std::vector<std::u16string>& z) { return SqlMehrzeilig(sprache, z); }});
}

TEST(Pygments, PostgreSql) {
  std::vector<fs::path> dateien = Dateien("/usr/share/postgresql/15/extension", ".sql", 60);
  for (const char* d : {"information_schema.sql", "system_functions.sql", "system_views.sql"})
    dateien.push_back(fs::path("/usr/share/postgresql/15") / d);
  VergleicheSql("PostgreSQL", *SqlSprache::PostgreSql(), "postgresql", dateien, false);
}

TEST(Pygments, MySql) {
  // Ohne mysql_test_db.sql: dort liest pygments „---“ als Code, und das Apostroph in „didn't“
  // öffnet eine Zeichenkette bis in die nächste Zeile.
  std::vector<fs::path> dateien = Dateien("/usr/share/mysql", ".sql", 100);
  std::erase_if(dateien, [](const fs::path& p) { return p.filename() == "mysql_test_db.sql"; });
  VergleicheSql("MySQL", *SqlSprache::MySql(), "mysql", dateien, true);
}

TEST(Pygments, TSql) {
  VergleicheSql("T-SQL", *SqlSprache::Instanz(), "tsql",
                {base::test::Testdaten() / "sql/bestellungen.tsql.sql"}, false);
}

TEST(Pygments, Sqlite) {
  VergleicheSql("SQLite", *SqlSprache::Sqlite(), "sql", {base::test::Testdaten() / "sql/notizen.sqlite.sql"},
                false);
}

}  // namespace
}  // namespace velmor::ui::test
