// Die schnellen Wege von Kopieren und Einfügen gegen die geraden über UTF-16, über Zufallseingaben:
// die UTF-8-Helfer der Zellwerte, Formatieren und Schreiben der Zellbindungen (auch für Elemente
// einer abgeleiteten Klasse und einer fremden), Modus 0 der Tabellenausgabe gegen Feld über
// FormatiereKopie samt Zeichengrenze, und Zerlege gegen das einfache Modell Zeile für Zeile.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "base/Utf.h"
#include "ui/controls/datagrid/Tabellenausgabe.h"
#include "ui/controls/datagrid/Zellbindung.h"
#include "ui/controls/datagrid/tests/Kopfproben.h"

namespace velmor::ui::test {
namespace {

// Stücke aus ASCII (samt Tabulator, Zeilenwechseln und Leerraum), gültigen Folgen von zwei bis
// vier Bytes, einem echten U+FFFD und ungültigen Folgen (einzelne Folgebytes, abgebrochene
// Anfänge, Ersatzhälften, überlange Formen, Bytes über F4).
std::string ZufallsUtf8(std::mt19937& z, std::size_t stuecke) {
  static const char* const kStuecke[] = {"a",
                                         "Z",
                                         "7",
                                         " ",
                                         "\t",
                                         "\n",
                                         "\r",
                                         "\r\n",
                                         "\v",
                                         "\"",
                                         ";",
                                         "\xC3\xA4",
                                         "\xC3\xA9",
                                         "\xE2\x82\xAC",
                                         "\xE2\x80\xA8",
                                         "\xEF\xBF\xBD",
                                         "\xF0\x9F\x98\x80",
                                         "\xC2\xA0",
                                         "\x80",
                                         "\xC3",
                                         "\xED\xA0\x80",
                                         "\xF5",
                                         "\xC0\xAF",
                                         "\xF0\x9F",
                                         "\xE2\x82",
                                         "\xFF",
                                         "paket",
                                         "1.2-3"};
  std::string s;
  for (std::size_t i = 0; i < stuecke; ++i)
    s += kStuecke[z() % std::size(kStuecke)];
  return s;
}

std::u16string ZufallsUtf16(std::mt19937& z, std::size_t laenge) {
  static const char16_t kEinheiten[] = {u'a',   u'\t',  u'\n',  u' ',   0xE4,   0x20AC, 0x2028,
                                        0xD83D, 0xDE00, 0xDC00, 0xD800, 0xFFFD, u'x'};
  std::u16string s;
  for (std::size_t i = 0; i < laenge; ++i)
    s.push_back(kEinheiten[z() % std::size(kEinheiten)]);
  return s;
}

TEST(Utf8Wege, HelferWieUeberUtf16) {
  std::mt19937 z(130);
  for (int runde = 0; runde < 20000; ++runde) {
    const std::string text = ZufallsUtf8(z, z() % 24);
    const auto platz = static_cast<std::int32_t>(z() % 40) - 2;
    // Gerade: in einen UTF-16-Puffer gekürzt, dann zurück nach UTF-8.
    std::vector<char16_t> puffer(64);
    const std::int32_t n = zellwert::KopiereUtf8(text, puffer.data(), platz);
    std::string schnell = "vorn";
    ASSERT_EQ(zellwert::HaengeUtf8An(schnell, text, platz), n) << "Runde " << runde;
    ASSERT_EQ(schnell,
              "vorn" + base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n))))
        << "Runde " << runde;

    std::string bereinigt = "alt";
    zellwert::Bereinige(text, bereinigt);
    ASSERT_EQ(bereinigt, base::Utf16ZuUtf8(base::Utf8ZuUtf16(text))) << "Runde " << runde;

    const std::u16string u = ZufallsUtf16(z, z() % 20);
    std::string angehaengt = "x";
    zellwert::HaengeUtf16An(angehaengt, u);
    ASSERT_EQ(angehaengt, "x" + base::Utf16ZuUtf8(u)) << "Runde " << runde;
  }
}

template <class T>
class Zelle : public VelmorObject {
 public:
  T Wert{};
};
template <class T>
class Unterzelle final : public Zelle<T> {};
class Fremd final : public VelmorObject {};

template <class T>
std::shared_ptr<Zellbindung<Zelle<T>, T>> BindungVon(bool schreibbar = true) {
  std::shared_ptr<const IBindingPath<Zelle<T>, T>> pfad = BindingPath::Stufe<Zelle<T>, T>(
      "Wert", [](Zelle<T>& z) { return z.Wert; }, [](Zelle<T>& z, const T& w) { z.Wert = w; });
  return Zellbindung<>::Aus(pfad, schreibbar);
}

// Formatiere über UTF-16 und FormatiereUtf8 geben dieselben Einheiten, denselben Text und dieselben
// Meldungen (ein unbekanntes Format meldet beide Male).
template <class T, class Erzeuge>
void FormatierenGleich(std::mt19937& z, Erzeuge erzeuge, const std::vector<std::string>& formate) {
  Fehlersenke senke;
  const auto bindung = BindungVon<T>();
  for (int runde = 0; runde < 3000; ++runde) {
    ObjektRef element;
    switch (z() % 5) {
      case 0:
        element = Neu<Unterzelle<T>>();
        break;
      case 1:
        element = z() % 4 == 0 ? ObjektRef(Neu<Fremd>()) : nullptr;
        break;
      default:
        element = Neu<Zelle<T>>();
    }
    if (auto* zelle = dynamic_cast<Zelle<T>*>(element.get()))
      zelle->Wert = erzeuge(z);
    const std::string& format = formate[z() % formate.size()];
    const std::int32_t laenge = z() % 8 == 0 ? 65536 : static_cast<std::int32_t>(z() % 200) - 5;
    std::vector<char16_t> puffer(static_cast<std::size_t>(std::max(laenge, 1)));
    senke.Meldungen.clear();
    const std::int32_t n =
        bindung->Formatiere(element, puffer.data(), laenge, format, base::Kultur::Invariant());
    const std::vector<std::string> geradeMeldungen = senke.Meldungen;
    senke.Meldungen.clear();
    std::string schnell = "vorn";
    ASSERT_EQ(bindung->FormatiereUtf8(element, schnell, laenge, format, base::Kultur::Invariant()), n)
        << "Runde " << runde << ", Format " << format;
    ASSERT_EQ(schnell,
              "vorn" + base::Utf16ZuUtf8(std::u16string_view(puffer.data(), static_cast<std::size_t>(n))))
        << "Runde " << runde << ", Format " << format;
    ASSERT_EQ(senke.Meldungen, geradeMeldungen) << "Runde " << runde;
  }
}

TEST(Utf8Wege, FormatierenWieUeberUtf16) {
  std::mt19937 z(1300);
  FormatierenGleich<std::string>(z,
                                 [](std::mt19937& r) {
                                   // Ab und zu länger als der Platz, auch länger als 65 536 Einheiten.
                                   return r() % 50 == 0 ? std::string(70000, 'x') + ZufallsUtf8(r, 3)
                                                        : ZufallsUtf8(r, r() % 90);
                                 },
                                 {""});
  FormatierenGleich<bool>(z, [](std::mt19937& r) { return r() % 2 == 0; }, {""});
  FormatierenGleich<std::int64_t>(
      z,
      [](std::mt19937& r) {
        switch (r() % 4) {
          case 0:
            return std::numeric_limits<std::int64_t>::min();
          case 1:
            return std::numeric_limits<std::int64_t>::max();
          default:
            return static_cast<std::int64_t>((static_cast<std::uint64_t>(r()) << 32) | r()) >> (r() % 63);
        }
      },
      {"", "N0", "N2", "D30", "X", "Q"});
  FormatierenGleich<double>(z,
                            [](std::mt19937& r) {
                              const std::uint64_t bits = (static_cast<std::uint64_t>(r()) << 32) | r();
                              double d;
                              std::memcpy(&d, &bits, sizeof d);
                              return r() % 3 == 0 ? static_cast<double>(static_cast<std::int32_t>(r())) / 7
                                                  : d;
                            },
                            {"", "N2", "E3", "R", "F200"});
  FormatierenGleich<std::optional<std::int32_t>>(
      z,
      [](std::mt19937& r) {
        return r() % 3 == 0 ? std::optional<std::int32_t>()
                            : std::optional<std::int32_t>(static_cast<std::int32_t>(r()));
      },
      {"", "N0"});
}

// SchreibeText mit UTF-8 und mit UTF-16 gibt dasselbe Ergebnis, dieselbe Meldung und denselben Wert.
template <class T>
void SchreibenGleich(std::mt19937& z, bool schreibbar) {
  const auto bindung = BindungVon<T>(schreibbar);
  for (int runde = 0; runde < 1500; ++runde) {
    std::string text;
    switch (z() % 40) {
      case 0:
        text = std::string(70000, 'a');  // mehr Einheiten als erlaubt
        break;
      case 1:
        text = std::string(30000, ' ') + std::string(40000, '1');  // mehr Bytes, gleich viele Einheiten
        break;
      case 2:
        for (int i = 0; i < 40000; ++i)
          text += "\xC3\xA4";  // mehr Bytes als erlaubt, aber nur 40 000 Einheiten
        break;
      case 3:
        text = std::to_string(static_cast<std::int32_t>(z()));
        break;
      case 4:
        // Zahlen mit Leerraum, Vorzeichen, Exponent und Überlauf (der schnelle Weg der Zahlen).
        text = std::string(z() % 2, ' ') + (z() % 2 ? "-" : "+") + std::to_string(z() % 100000) +
               (z() % 3 == 0 ? ".25" : "") + (z() % 4 == 0 ? "e3" : "") + std::string(z() % 2, '\t');
        break;
      case 5:
        text = z() % 2 ? "99999999999999999999" : " \u00A0" + std::to_string(z() % 100) + "\u2003";
        break;
      default:
        text = ZufallsUtf8(z, z() % 12);
    }
    const ObjektRef gerade = z() % 10 == 0 ? ObjektRef(Neu<Fremd>()) : ObjektRef(Neu<Zelle<T>>());
    const ObjektRef schnell =
        dynamic_cast<Fremd*>(gerade.get()) ? ObjektRef(Neu<Fremd>()) : ObjektRef(Neu<Unterzelle<T>>());
    const std::u16string zeichen = base::Utf8ZuUtf16(text);
    std::string meldungGerade = "x", meldungSchnell = "y";
    const bool okGerade =
        bindung->SchreibeText(gerade, zeichen.data(), static_cast<std::int32_t>(zeichen.size()),
                              base::Kultur::Invariant(), meldungGerade);
    const bool okSchnell =
        bindung->SchreibeText(schnell, std::string_view(text), base::Kultur::Invariant(), meldungSchnell);
    ASSERT_EQ(okSchnell, okGerade) << "Runde " << runde;
    ASSERT_EQ(meldungSchnell, meldungGerade) << "Runde " << runde;
    if (auto* a = dynamic_cast<Zelle<T>*>(gerade.get())) {
      ASSERT_EQ(static_cast<Zelle<T>&>(*schnell).Wert, a->Wert) << "Runde " << runde;
    }
  }
}

TEST(Utf8Wege, SchreibenWieUeberUtf16) {
  Fehlersenke senke;
  std::mt19937 z(13000);
  SchreibenGleich<std::string>(z, true);
  SchreibenGleich<std::string>(z, false);
  SchreibenGleich<std::int32_t>(z, true);
  SchreibenGleich<std::int64_t>(z, false);
  SchreibenGleich<double>(z, true);
  SchreibenGleich<float>(z, true);
  SchreibenGleich<std::optional<double>>(z, true);
}

class Utf8Gitter : public Gitterfenster {};

// Modus 0 gegen Feld über FormatiereKopie: Texte mit allen Stücken, Zahlen in wechselnden Formaten,
// das Kästchen über den allgemeinen Weg; jede Zeichengrenze schneidet an derselben Zeile.
TEST_F(Utf8Gitter, TabsWieFeldUeberFormatiereKopie) {
  Fehlersenke senke;
  std::mt19937 z(130130);
  Baue(std::vector<std::int32_t>(60, 0));
  for (int runde = 0; runde < 60; ++runde) {
    for (std::int32_t i = 0; i < liste->Count(); ++i) {
      Paket& p = PaketVon(i);
      p.Name = z() % 40 == 0 ? std::string(66000, 'n') : ZufallsUtf8(z, z() % 30);
      p.Groesse = static_cast<std::int32_t>(z());
      p.An = z() % 2 == 0;
    }
    static const char* const kFormate[] = {"", "N0", "X8", "Q"};
    groesse->SetFormat(kFormate[z() % 4]);

    std::vector<std::string> zeilen;
    std::vector<std::int64_t> laengen;
    std::vector<char16_t> kratzer(Tabellenausgabe::kKratzer);
    senke.Meldungen.clear();
    for (std::int32_t i = 0; i < liste->Count(); ++i) {
      std::string zeile;
      std::int64_t laenge = 0;
      const ObjektRef item = liste->Item(i);
      DataGridColumn* const spalten[] = {name.get(), groesse.get(), an.get()};
      for (std::size_t k = 0; k < std::size(spalten); ++k) {
        if (k > 0) {
          zeile += '\t';
          ++laenge;
        }
        const std::int32_t n = spalten[k]->FormatiereKopie(
            item, kratzer.data(), static_cast<std::int32_t>(kratzer.size()), base::Kultur::Invariant());
        laenge +=
            Tabellenausgabe::Feld(zeile, std::u16string_view(kratzer.data(), static_cast<std::size_t>(n)),
                                  Tabellenausgabe::kTabs, u'\t');
      }
      zeilen.push_back(std::move(zeile));
      laengen.push_back(laenge);
    }
    const std::vector<std::string> geradeMeldungen = senke.Meldungen;

    const std::int64_t grenze =
        z() % 3 == 0 ? Tabellenausgabe::kOhneGrenze : static_cast<std::int64_t>(z() % 300000);
    std::string erwartet;
    std::int64_t geschrieben = 0;
    std::int32_t passend = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
      if (grenze == Tabellenausgabe::kOhneGrenze) {
        erwartet += zeilen[i] + "\r\n";
      } else {
        const std::int64_t noetig = laengen[i] + (i > 0 ? 2 : 0);
        if (noetig > grenze - geschrieben)
          break;
        erwartet += (i > 0 ? "\r\n" : "") + zeilen[i];
        geschrieben += noetig;
      }
      ++passend;
    }

    senke.Meldungen.clear();
    Tabellenausgabe ausgabe(*gitter, Tabellenausgabe::kTabs, u'\t', base::Kultur::Invariant());
    std::string text;
    bool abgeschnitten = false;
    ASSERT_EQ(ausgabe.Schreibe(false, false, text, grenze, 100000, abgeschnitten), passend)
        << "Runde " << runde;
    ASSERT_EQ(abgeschnitten, passend < liste->Count()) << "Runde " << runde;
    ASSERT_EQ(text, erwartet) << "Runde " << runde;
    // Meldungen kommen je geschriebener Zelle; ohne Schnitt genau wie auf dem geraden Weg.
    if (!abgeschnitten) {
      ASSERT_EQ(senke.Meldungen, geradeMeldungen) << "Runde " << runde;
    }
  }
}

// Das einfache Modell von Zerlege: erst das Zeilenende, dann die Tabulatoren der Zeile.
Tabellentext ZerlegeEinfach(std::string_view text, bool& abgeschnitten) {
  abgeschnitten = false;
  Tabellentext t;
  std::size_t p = 0;
  const std::size_t n = text.size();
  while (p < n) {
    if (t.Zeilen() >= DataGrid::kMaxEinfuegeZeilen) {
      abgeschnitten = true;
      break;
    }
    std::size_t e = p;
    while (e < n && text[e] != '\r' && text[e] != '\n')
      ++e;
    std::int32_t werte = 0;
    for (std::size_t a = p;;) {
      std::size_t tab = a;
      while (tab < e && text[tab] != '\t')
        ++tab;
      if (werte == DataGrid::kMaxEinfuegeWerte) {
        abgeschnitten = true;
        break;
      }
      t.Werte.push_back(text.substr(a, tab - a));
      ++werte;
      if (tab >= e)
        break;
      a = tab + 1;
    }
    t.Anfaenge.push_back(static_cast<std::int32_t>(t.Werte.size()));
    p = e;
    if (p < n)
      p += text[p] == '\r' && p + 1 < n && text[p + 1] == '\n' ? 2 : 1;
  }
  return t;
}

TEST(Utf8Wege, ZerlegeWieDasEinfacheModell) {
  std::mt19937 z(1301);
  static const char* const kStuecke[] = {"\t", "\r", "\n",           "\r\n",     "\n\r",     "a", "bc",
                                         "\v", "\f", "\x0D\x0A\x09", "\xC3\xA4", "12345678", ""};
  std::vector<std::string> texte = {"",
                                    "\t",
                                    "\r\n",
                                    std::string(DataGrid::kMaxEinfuegeWerte, '\t'),
                                    std::string(DataGrid::kMaxEinfuegeWerte - 1, '\t') + "x\r\ny",
                                    std::string(2500, '\t') + "\r\nweiter",
                                    std::string(DataGrid::kMaxEinfuegeZeilen + 3, '\n'),
                                    std::string(DataGrid::kMaxEinfuegeZeilen, '\n')};
  for (int runde = 0; runde < 3000; ++runde) {
    std::string s;
    const std::size_t stuecke = z() % 60;
    for (std::size_t i = 0; i < stuecke; ++i)
      s += kStuecke[z() % std::size(kStuecke)];
    texte.push_back(std::move(s));
  }
  for (std::size_t i = 0; i < texte.size(); ++i) {
    bool schnellAb = false, einfachAb = false;
    const Tabellentext schnell = DataGrid::Zerlege(texte[i], schnellAb);
    const Tabellentext einfach = ZerlegeEinfach(texte[i], einfachAb);
    ASSERT_EQ(schnellAb, einfachAb) << "Text " << i;
    ASSERT_EQ(schnell.Anfaenge, einfach.Anfaenge) << "Text " << i;
    ASSERT_EQ(schnell.Werte, einfach.Werte) << "Text " << i;
  }
}

}  // namespace
}  // namespace velmor::ui::test
