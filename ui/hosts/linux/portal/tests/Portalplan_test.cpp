/*
 * Checks the pure functions of Portalplan, which need no bus: building request paths and match
 * rules, translating patterns, paper names and colour values, filtering file URIs and reading
 * portal answers. The answers are built by hand: small helpers write D-Bus entries into a
 * DBusSchreiber, and Nachricht wraps the bytes into a signal with a freely chosen signature, so
 * signature and body can also be made to disagree.
 */
#include "ui/hosts/linux/portal/Portalplan.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/Fehler.h"
#include "ui/hosts/linux/portal/Portaldienste.h"

namespace velmor::ui {
namespace {

using dbus::DBusNachricht;
using dbus::DBusSchreiber;

DBusNachricht Nachricht(const std::string& signatur, const DBusSchreiber& s) {
  DBusNachricht m;
  m.Art = dbus::DBusArt::Signal;
  m.Signatur = signatur;
  m.SetzeKoerper(s.Daten());
  return m;
}

// Ein Körper ua{sv} mit den Einträgen, die eintraege schreibt.
template <class F>
DBusNachricht Antwort(std::uint32_t code, F&& eintraege) {
  DBusSchreiber s;
  s.UInt32(code);
  // Dictionary entries are aligned to 8 bytes, which is why the array is opened with 8 and each
  // entry begins with Richte(8).
  const auto feld = s.BeginneFeld(8);
  eintraege(s);
  s.BeendeFeld(feld);
  return Nachricht("ua{sv}", s);
}

// One entry in wire order: key, signature of the variant, value. A struct starts on an 8-byte
// boundary, hence the second Richte.
void Farbe(DBusSchreiber& s, double r, double g, double b) {
  s.Richte(8);
  s.String("color");
  s.Signatur("(ddd)");
  s.Richte(8);
  s.Double(r);
  s.Double(g);
  s.Double(b);
}

void Uris(DBusSchreiber& s, std::initializer_list<const char*> uris) {
  s.Richte(8);
  s.String("uris");
  s.Signatur("as");
  const auto feld = s.BeginneFeld(4);
  for (const char* u : uris)
    s.String(u);
  s.BeendeFeld(feld);
}

TEST(Portalplan, AnfragepfadAusDemEindeutigenNamen) {
  // The leading colon is dropped and dots turn into underscores: ':1.42' gives '1_42'.
  EXPECT_EQ(Portalplan::Anfragepfad(":1.42", "velmor1"),
            "/org/freedesktop/portal/desktop/request/1_42/velmor1");
  EXPECT_EQ(Portalplan::Anfragepfad(":1.7.3", "velmorfarbe12"),
            "/org/freedesktop/portal/desktop/request/1_7_3/velmorfarbe12");
  EXPECT_EQ(
      Portalplan::Regel("/p"),
      "type='signal',sender='org.freedesktop.portal.Desktop',interface='org.freedesktop.portal.Request',"
      "member='Response',path='/p'");
}

TEST(Portalplan, MusterPapiernamenUndAnteile) {
  const std::pair<const char*, const char*> muster[] = {{"*.Txt", "*.[tT][xX][tT]"},
                                                        {"*.*", "*"},
                                                        {"*.c++", "*.[cC]++"},
                                                        {"*.7z", "*.7[zZ]"},
                                                        {"Makefile", "[mM][aA][kK][eE][fF][iI][lL][eE]"},
                                                        {"*x", "*[xX]"}};
  for (const auto& [ein, aus] : muster)
    EXPECT_EQ(Portalplan::Muster(ein), aus) << ein;
  // A bare star is refused, although '*x' and '*.*' are accepted.
  EXPECT_THROW(Portalplan::Muster("*"), base::ArgumentBereichFehler);

  // Unnamed or unknown formats get a name from their size with at most two decimals and no
  // trailing zeros: 99.999 becomes 100, and 20.125, exactly halfway, becomes 20.12.
  const std::pair<Seitenformat, const char*> papier[] = {{Seitenformat::A4(), "iso_a4"},
                                                         {Seitenformat::A3(), "iso_a3"},
                                                         {Seitenformat::Letter(), "na_letter"},
                                                         {{"", 100, 141.4}, "custom_100x141.4mm"},
                                                         {{"Eigen", 99.999, 20.125}, "custom_100x20.12mm"}};
  for (const auto& [format, name] : papier)
    EXPECT_EQ(Portalplan::Papiername(format), name) << format.Name;

  // Values are scaled by 255, rounded and clamped: 0.5 gives 127.5 and thus 128, 0.1 gives 25.5
  // and thus 26. NaN counts as 0.
  const std::pair<double, int> anteile[] = {{0.5, 128}, {1.2, 255}, {-0.1, 0}, {std::nan(""), 0},
                                            {1.0, 255}, {0.0, 0},   {0.1, 26}};
  for (const auto& [wert, byte] : anteile)
    EXPECT_EQ(Portalplan::Anteil(wert), byte) << wert;
}

TEST(Portalplan, PfadeNurAusLokalenDateiUris) {
  // Scheme and host are compared without regard to case, and '%20' is decoded. Another host,
  // another scheme, a relative path or plain text drops the entry without affecting the rest.
  const auto pfade =
      Portalplan::Pfade({"file://localhost/tmp/a%20b", "file://server/x", "https://example.org/y",
                         "FILE://LOCALHOST/etc/hosts", "file:///tmp/c", "file:relativ", "kaputt"});
  EXPECT_EQ(pfade, (std::vector<std::string>{"/tmp/a b", "/etc/hosts", "/tmp/c"}));
  EXPECT_EQ(Linuxdatei("/tmp/a b").Name(), "a b");
  // Trailing slashes do not count towards the name, but a path made only of slashes keeps '/'.
  EXPECT_EQ(Linuxordner("/home/u/projekt//").Name(), "projekt");
  EXPECT_EQ(Linuxordner("///").Name(), "/");
}

TEST(Portalplan, AntwortenLesenUndKaputteKoerperGebenKeinErgebnis) {
  const auto gut = Antwort(0, [](DBusSchreiber& s) {
    Portalplan::Text(s, "vorher", "x");
    Uris(s, {"file:///a", "file:///b"});
    Farbe(s, 0.1, 0.2, 0.3);
    // The key appears twice and the later value wins: 0.5, 1.2 and -0.1 become 128, 255 and 0,
    // with alpha 255 in front.
    Farbe(s, 0.5, 1.2, -0.1);
    Portalplan::Ganz(s, "token", 77);
  });
  EXPECT_EQ(Portalplan::Antwort(gut).Code, 0u);
  EXPECT_EQ(Portalplan::Antwort(gut).Uris, (std::vector<std::string>{"file:///a", "file:///b"}));
  const auto farbe = Portalplan::FarbAntwort(gut);
  ASSERT_TRUE(farbe.Farbe);
  EXPECT_EQ(*farbe.Farbe, (graphics::Color{255, 128, 255, 0}));
  EXPECT_EQ(Portalplan::DruckAntwort(gut).Token, 77u);

  // Gleiche Schlüssel mit anderer Signatur werden übergangen.
  const auto fremd = Antwort(1, [](DBusSchreiber& s) {
    Portalplan::Text(s, "uris", "file:///a");
    Portalplan::Text(s, "token", "77");
  });
  EXPECT_EQ(Portalplan::Antwort(fremd).Code, 1u);
  EXPECT_TRUE(Portalplan::Antwort(fremd).Uris.empty());
  EXPECT_FALSE(Portalplan::DruckAntwort(fremd).Token);

  DBusSchreiber nurCode;
  nurCode.UInt32(0);
  DBusSchreiber kaputteSignatur;
  kaputteSignatur.UInt32(0);
  {
    // The entry's variant carries the unfinished signature 'a{', so a reader that tries to skip
    // the unknown key cannot determine its length.
    const auto feld = kaputteSignatur.BeginneFeld(8);
    kaputteSignatur.Richte(8);
    kaputteSignatur.String("x");
    kaputteSignatur.Signatur("a{");
    kaputteSignatur.BeendeFeld(feld);
  }
  // The bodies carry code 0, which would mean success. Each must nevertheless be read as code 2
  // without an exception, be it for a wrong signature, a missing array or a broken variant.
  const DBusNachricht kaputt[] = {Nachricht("u", nurCode), Nachricht("ua{sv}", nurCode),
                                  Nachricht("ua{sv}", kaputteSignatur), Nachricht("sa{sv}", nurCode)};
  for (const auto& m : kaputt) {
    EXPECT_EQ(Portalplan::Antwort(m).Code, 2u);
    EXPECT_EQ(Portalplan::FarbAntwort(m).Code, 2u);
    EXPECT_FALSE(Portalplan::FarbAntwort(m).Farbe);
    EXPECT_EQ(Portalplan::DruckAntwort(m).Code, 2u);
  }
}

}  // namespace
}  // namespace velmor::ui
