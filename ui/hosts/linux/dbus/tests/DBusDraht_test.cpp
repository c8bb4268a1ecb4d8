/*
 * Checks the D-Bus wire layer from the bottom up: addresses, login, writer, signatures, reader and
 * whole messages, and at the end a conversation with a running dbus-daemon. Malformed input has to
 * raise DBusFormatException; Meldung turns it into its text, so the tests compare the exact
 * wording and thereby which check fired. Limits are mostly tested in pairs, the last accepted
 * value next to the first refused one.
 */
#include "ui/hosts/linux/dbus/DBusDraht.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "base/Datenstrom.h"
#include "base/Prozess.h"
#include "base/Socket.h"
#include "base/TempOrdner.h"

namespace velmor::ui::dbus {
namespace {

Bytefolge AlsBytes(std::string_view s) {
  return Bytefolge(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Only DBusFormatException is caught. Another exception type escapes and fails the test instead of
// passing for a format error.
template <class F>
std::string Meldung(F&& f) {
  try {
    f();
  } catch (const DBusFormatException& e) {
    return e.what();
  }
  return "(kein Fehler)";
}

TEST(DBusAdresse, UnixPfade) {
  struct Fall {
    std::string adresse;
    std::optional<std::string> pfad;
  };
  // One slash and 106 letters make 107 bytes, which is too long: the search moves on to the next
  // entry. Without the slash the same text has 106 bytes and is accepted.
  const std::string lang107 = "/" + std::string(106, 'p');
  // Entries separated by semicolons are tried in order, and the first usable one wins. Another
  // transport, a broken escape such as "%2" or an escaped NUL spoils only its own entry. An
  // abstract name comes back with a leading NUL, which is how DBusSocket tells it from a path.
  const Fall faelle[] = {
      {"unix:guid=0123,path=/run/user/1000/bus", "/run/user/1000/bus"},
      {"tcp:host=x;unix:abstract=/tmp/dbus-abc", std::string(1, '\0') + "/tmp/dbus-abc"},
      {"unix:path=%2Ftmp%2Fs", "/tmp/s"},
      {"unix:path=%2;unix:path=/b", "/b"},
      {"unix:path=%zz", std::nullopt},
      {"unix:path=" + lang107 + ";unix:path=/kurz", "/kurz"},
      {"unix:path=" + lang107.substr(1), lang107.substr(1)},
      {std::string(4097, 'u'), std::nullopt},
      {"", std::nullopt},
      {";;unix:=x,path,path=,abstract=a", std::string(1, '\0') + "a"},
      {"unix:path=%00x;unix:path=/c", "/c"},
      {"unix:path=/ä", std::nullopt},  // nur ASCII vor dem Dekodieren
      {"unix:path=%C3%A4", "ä"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(DBusAdresse::UnixPfad(f.adresse), f.pfad) << f.adresse;
}

TEST(DBusAnmeldung, Handschlag) {
  // The user number is sent as the hex codes of its decimal digits: "0" becomes 30 and "1000"
  // becomes 31303030. The explicit length is needed because the text starts with a NUL, at which a
  // plain string constructor would stop.
  EXPECT_EQ(DBusAnmeldung::Beginn(0), std::string("\0AUTH EXTERNAL 30\r\n", 19));
  EXPECT_EQ(DBusAnmeldung::Beginn(1000), std::string("\0AUTH EXTERNAL 31303030\r\n", 25));
  {
    DBusAnmeldung a(false);
    std::size_t n;
    EXPECT_FALSE(a.Nimm(AlsBytes("OK 0123456789abcdefABCDEF0123456789"), n));
    // All 35 bytes, "OK " and 32 digits, are taken although the line has no end yet. The object
    // keeps them itself, so the caller must not offer them again.
    EXPECT_EQ(n, 35u);
    const std::string rest = "\r\nlNACHRICHT";
    EXPECT_EQ(a.Nimm(AlsBytes(rest), n), "BEGIN\r\n");
    EXPECT_EQ(n, 2u);  // die Bytes danach gehören dem Leser der Nachrichten
    EXPECT_TRUE(a.Fertig());
    EXPECT_EQ(a.Guid(), "0123456789abcdefABCDEF0123456789");
    // After the login nothing more is consumed. Verarbeite relies on this when it hands the
    // remaining bytes to the message reader.
    EXPECT_FALSE(a.Nimm(AlsBytes("x"), n));
    EXPECT_EQ(n, 0u);
  }
  {
    DBusAnmeldung a(true);
    std::size_t n;
    // Two lines arrive together, but one call answers only the first; the second line is offered
    // again below.
    EXPECT_EQ(a.Nimm(AlsBytes("OK 0123456789abcdef0123456789abcdef\r\nERROR nein\r\n"), n),
              "NEGOTIATE_UNIX_FD\r\n");
    // A refused descriptor exchange is no failure: the login ends normally, just without
    // descriptors.
    EXPECT_EQ(a.Nimm(AlsBytes("ERROR nein\r\n"), n), "BEGIN\r\n");
    EXPECT_TRUE(a.Fertig());
    EXPECT_FALSE(a.DeskriptorenVereinbart());
  }
  // Feeds the pieces to a fresh login one after another and returns the first error message.
  const auto fehler = [](bool fd, std::vector<std::string> teile) {
    DBusAnmeldung a(fd);
    return Meldung([&] {
      for (const auto& t : teile) {
        std::size_t n;
        a.Nimm(AlsBytes(t), n);
      }
    });
  };
  EXPECT_EQ(fehler(false, {"OK 1234\r\n"}), "Der Bus lehnt die Anmeldung ab: OK 1234");
  EXPECT_EQ(fehler(false, {"REJECTED EXTERNAL\r\n"}), "Der Bus lehnt die Anmeldung ab: REJECTED EXTERNAL");
  EXPECT_EQ(fehler(false, {std::string(513, 'a')}), "Anmeldezeile zu lang.");
  // Exactly 512 characters without a line end are still waiting input; one more, as above, is an
  // error.
  EXPECT_EQ(fehler(false, {std::string(512, 'a')}), "(kein Fehler)");
  EXPECT_EQ(fehler(false, {"OK\rx"}), "Wagenrücklauf mitten in der Anmeldezeile.");
  EXPECT_EQ(fehler(true, {"OK 0123456789abcdef0123456789abcdef\r\n", "DATA\r\n"}),
            "Unerwartete Antwort auf NEGOTIATE_UNIX_FD: DATA");
  EXPECT_TRUE(DBusAnmeldung::IstGuid("0123456789abcdefABCDEF0123456789"));
  // 32 characters as well, but the last one is no hex digit.
  EXPECT_FALSE(DBusAnmeldung::IstGuid("0123456789abcdefABCDEF012345678g"));
}

TEST(DBusSchreiber, WerteUndGrenzen) {
  DBusSchreiber s;
  s.Byte(7);
  s.Int16(-2);
  s.UInt32(0x01020304);
  s.Double(NAN);
  s.String("hä");
  s.Signatur("a{sv}");
  // Stage by stage: the byte 7 and one filler, Int16 at 2, UInt32 at 4 with the low byte first,
  // and eight zeros at 8 because NaN is written as 0. At 16 follows length 3, since the umlaut
  // takes two bytes, then the text and its NUL. The signature at 24 has a single length byte.
  const std::vector<std::uint8_t> erwartet = {7,    0, 0xFE, 0xFF, 4,   3,   2,   1,   0, 0,   0,
                                              0,    0, 0,    0,    0,   3,   0,   0,   0, 'h', 0xC3,
                                              0xA4, 0, 5,    'a',  '{', 's', 'v', '}', 0};
  EXPECT_EQ(std::vector<std::uint8_t>(s.Daten().begin(), s.Daten().end()), erwartet);
  EXPECT_EQ(Meldung([&] { s.Signatur(std::string(257, 'i')); }), "Signatur länger als 255 Zeichen.");
  s.SetzePosition(0);
  // The length sits at 0 and the first element at 8. The four filler bytes between them do not
  // count, so the length is 8 while the position is 16.
  const auto marke = s.BeginneFeld(8);
  s.UInt32(1);
  s.UInt32(2);
  s.BeendeFeld(marke);
  EXPECT_EQ(s.Position(), 16u);
  EXPECT_EQ(s.Daten()[0], 8);  // zwei 32-Bit-Werte ab Stelle 8
  s.SetzePosition(0);
  // The text alone would fit. After the UInt32 and the length value 8 bytes are in use, and 8 +
  // 4194300 exceeds the limit of 4194304 by 4.
  const std::string gross(DBusSchreiber::kMaxGroesse - 4, 'x');
  s.UInt32(1);
  EXPECT_EQ(Meldung([&] { s.String(gross); }), "Nachricht grösser als 4194304 Bytes.");
  EXPECT_EQ(s.Position(), 8u);  // der Längenwert steht, die Bytes nicht
}

TEST(DBusSignatur, Pruefungen) {
  struct Fall {
    std::string sig;
    // True demands exactly one complete type, false allows a sequence of them, including none.
    // That is why the empty signature appears twice with different results.
    bool einer;
    std::string meldung;
  };
  // 32 nested arrays are the deepest accepted level; the 33rd is refused.
  const std::string a32 = std::string(32, 'a') + "i", a33 = std::string(33, 'a') + "i";
  const Fall faelle[] = {
      {"", false, "(kein Fehler)"},
      {"ii", true, "Mehr als ein Typ in der Signatur."},
      {"a{vs}", true, "Wörterbuchschlüssel ist kein einfacher Typ."},
      {"()", true, "Struktur leer oder ohne Ende in der Signatur."},
      {"(ii", true, "Struktur leer oder ohne Ende in der Signatur."},
      {a32, true, "(kein Fehler)"},
      {a33, true, "Zu tief verschachtelt."},
      {"a", true, "Signatur endet zu früh."},
      {"a{sv", true, "Wörterbucheintrag ohne Ende in der Signatur."},
      {"{sv}", true, "Unbekannte Art „{“ in der Signatur."},
      {"z", false, "Unbekannte Art „z“ in der Signatur."},
      {"", true, "Signatur leer oder länger als 255 Zeichen."},
      {std::string(256, 'i'), false, "Signatur länger als 255 Zeichen."},
      {"a(sa{sv}(ii))v", false, "(kein Fehler)"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(Meldung([&] {
                if (f.einer)
                  DBusSignatur::ValidiereEinen(f.sig);
                else
                  DBusSignatur::ValidiereAlle(f.sig);
              }),
              f.meldung)
        << f.sig;
  std::size_t i = 0;
  // The first type is "a(sa{sv})", nine characters long, so the index ends on the trailing "i".
  DBusSignatur::UeberspringeTyp("a(sa{sv})i", i);
  EXPECT_EQ(i, 9u);
}

TEST(DBusLeser, PruefungenBeimLesen) {
  // Runs f on a reader over exactly these bytes. The message returned shows which check stopped
  // it.
  const auto lies = [](std::vector<std::uint8_t> bytes, auto f) {
    return Meldung([&] {
      DBusLeser l(Bytefolge(bytes.data(), bytes.size()));
      f(l);
    });
  };
  // The length announces 9 bytes, but only three follow it.
  EXPECT_EQ(lies({9, 0, 0, 0, 'a', 'b', 0}, [](DBusLeser& l) { l.String(); }),
            "Zeichenkette länger als die Nachricht.");
  EXPECT_EQ(lies({2, 0, 0, 0, 'a', 'b', 1}, [](DBusLeser& l) { l.String(); }), "Zeichenkette ohne Null.");
  EXPECT_EQ(lies({2, 0, 0, 0}, [](DBusLeser& l) { l.Bool(); }), "Wahrheitswert ist weder 0 noch 1.");
  // After the first byte the reader has to skip to position 4, and the byte at position 1 is not
  // zero.
  EXPECT_EQ(lies({1, 1, 0, 0, 0, 0, 0, 0},
                 [](DBusLeser& l) {
                   l.Byte();
                   l.UInt32();
                 }),
            "Füllbyte ist nicht 0.");
  // From position 1 the next multiple of 4 lies beyond the two bytes, so the alignment fails
  // before a value is read.
  EXPECT_EQ(lies({1, 0},
                 [](DBusLeser& l) {
                   l.Byte();
                   l.UInt32();
                 }),
            "Ausrichtung über das Ende.");
  EXPECT_EQ(lies({1, 0, 0}, [](DBusLeser& l) { l.UInt32(); }), "Nachricht endet zu früh.");
  // The high byte 5 gives 5 * 16777216 bytes, which is 80 MiB. The fixed limit is reported here
  // although the message is far too short as well.
  EXPECT_EQ(lies({0, 0, 0, 5, 0, 0, 0, 0}, [](DBusLeser& l) { l.Feld(8); }), "Feld länger als 64 MiB.");
  EXPECT_EQ(lies({16, 0, 0, 0, 0, 0, 0, 0}, [](DBusLeser& l) { l.Feld(8); }),
            "Feld länger als die Nachricht.");
  EXPECT_EQ(lies({2, 'a', 'b', 1}, [](DBusLeser& l) { l.SignaturRoh(); }), "Signatur ohne Null.");
  // Ein Feld von drei Bytes mit 32-Bit-Elementen geht nicht auf.
  EXPECT_EQ(lies({3, 0, 0, 0, 1, 0, 0, 0},
                 [](DBusLeser& l) {
                   std::size_t i = 0;
                   l.UeberspringeEinen("ai", i, 0);
                 }),
            "Feldlänge passt nicht zu den Elementen.");
  // The first element ends at 4 of 5 bytes, so a second one is begun and runs past the end of the
  // field.
  EXPECT_EQ(lies({5, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0},
                 [](DBusLeser& l) {
                   std::size_t i = 0;
                   l.UeberspringeEinen("ai", i, 0);
                 }),
            "Feldlänge passt nicht zu den Elementen.");
  // Eine Variante mit Wörterbuch wird ganz übersprungen; NaN liest sich als 0.
  DBusSchreiber s;
  s.Signatur("a{sv}");
  auto marke = s.BeginneFeld(8);
  s.Richte(8);
  s.String("k");
  s.VarianteZweiInt32(3, 4);
  s.BeendeFeld(marke);
  s.Double(NAN);
  DBusLeser l(s.Daten());
  // The signature just read drives the skipping. If it stopped even one byte off, the number and
  // the position checked below would not match.
  l.UeberspringeRoh(l.SignaturRoh(), 0);
  EXPECT_EQ(l.Double(), 0.0);
  EXPECT_EQ(l.Position(), s.Position());
}

// A complete Hello call. Its number 7 is what the real bus has to repeat in its reply in the last
// test.
DBusNachricht Aufruf() {
  DBusNachricht m;
  m.Art = DBusArt::Aufruf;
  m.Nummer = 7;
  m.Pfad = "/org/freedesktop/DBus";
  m.Schnittstelle = "org.freedesktop.DBus";
  m.Mitglied = "Hello";
  m.Ziel = "org.freedesktop.DBus";
  return m;
}

TEST(DBusNachricht, SchreibenUndLesen) {
  DBusSchreiber koerper;
  koerper.String("hallo");
  koerper.UInt32(42);
  auto m = Aufruf();
  m.Signatur = "su";
  DBusSchreiber s;
  m.Schreibe(s, koerper.Daten());
  std::vector<std::uint8_t> puffer(s.Daten().begin(), s.Daten().end());
  puffer.push_back(0xAA);  // der Anfang der nächsten Nachricht
  DBusNachricht gelesen;
  std::size_t verbraucht;
  // 20 bytes cover the fixed part but not the whole message. That is no error: Lese returns false
  // and consumes nothing, so a caller can read more and try again from the same place.
  EXPECT_FALSE(DBusNachricht::Lese(Bytefolge(puffer.data(), 20), 1 << 20, {}, gelesen, verbraucht));
  EXPECT_EQ(verbraucht, 0u);
  ASSERT_TRUE(DBusNachricht::Lese(puffer, 1 << 20, puffer, gelesen, verbraucht));
  // The extra 0xAA stays untouched; consumption ends exactly with the first message.
  EXPECT_EQ(verbraucht, s.Position());
  EXPECT_TRUE(gelesen.Geliehen());
  EXPECT_EQ(gelesen.Mitglied, "Hello");
  EXPECT_EQ(gelesen.Signatur, "su");
  EXPECT_EQ(gelesen.Nummer, 7u);
  // Copies the body out of the buffer. Overwriting the buffer with zeros below proves that the
  // kept message no longer looks into it.
  auto behalten = gelesen.Behalte();
  std::fill(puffer.begin(), puffer.end(), 0);
  EXPECT_FALSE(behalten.Geliehen());
  auto leser = behalten.Leser();
  EXPECT_EQ(leser.String(), "hallo");
  EXPECT_EQ(leser.UInt32(), 42u);
  DBusNachricht kopie = behalten;  // eine Kopie zeigt auf ihren eigenen Körper
  behalten = DBusNachricht();
  EXPECT_EQ(kopie.Leser().String(), "hallo");
}

TEST(DBusNachricht, FehlerImKopf) {
  // An incomplete message is made an error of its own here, so that it cannot be confused with
  // "(kein Fehler)".
  const auto lies = [](const std::vector<std::uint8_t>& b, std::size_t max = 1 << 20) {
    return Meldung([&] {
      DBusNachricht m;
      std::size_t n;
      if (!DBusNachricht::Lese(b, max, {}, m, n))
        throw DBusFormatException("(unvollständig)");
    });
  };
  // The 16 fixed bytes: byte order, type, flags and version, then the body length at 4, the
  // message number 1 at 8 and the length of the header fields at 12. The cases below change one
  // byte each.
  std::vector<std::uint8_t> leer = {'l', 1, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(lies(leer), "Pflichtfeld im Kopf fehlt.");
  auto b = leer;
  b[1] = 2;
  EXPECT_EQ(lies(b), "Pflichtfeld im Kopf fehlt.");  // Rückgabe ohne Antwortnummer
  b = leer;
  b[0] = 'B';
  EXPECT_EQ(lies(b), "Nur Little Endian wird gelesen.");
  b = leer;
  b[3] = 2;
  EXPECT_EQ(lies(b), "Unbekannte Protokollversion.");
  b = leer;
  b[1] = 5;
  EXPECT_EQ(lies(b), "Unbekannte Nachrichtenart.");
  b = leer;
  b[8] = 0;
  EXPECT_EQ(lies(b), "Nachrichtennummer 0.");
  b = leer;
  b[14] = 2;  // 131072 Bytes Kopffelder
  EXPECT_EQ(lies(b), "Kopffelder zu gross.");
  b = leer;
  b[5] = 1;  // 256 Bytes Körper, die noch fehlen: zu gross für 100
  EXPECT_EQ(lies(b, 100), "Nachricht grösser als 100 Bytes.");

  // Kopffelder von Hand: Code 5 mit Signatur s, Code 10 mit a{sv}.
  const auto mitFeldern = [](auto felder) {
    DBusSchreiber s;
    for (std::uint8_t c : std::array<std::uint8_t, 4>{'l', 2, 0, 1})
      s.Byte(c);
    s.UInt32(0);
    s.UInt32(1);
    const auto marke = s.BeginneFeld(8);
    felder(s);
    s.BeendeFeld(marke);
    s.Richte(8);
    return std::vector<std::uint8_t>(s.Daten().begin(), s.Daten().end());
  };
  EXPECT_EQ(lies(mitFeldern([](DBusSchreiber& s) {
              s.Richte(8);
              s.Byte(5);
              s.VarianteString("x");
            })),
            "Kopffeld mit falscher Signatur (erwartet „u“).");
  EXPECT_EQ(lies(mitFeldern([](DBusSchreiber& s) {
              s.Richte(8);
              // Code 10 is not known to the reader. It has to skip the whole dictionary by its
              // signature and still find the reply number in the field behind it; otherwise the
              // mandatory field would be missing.
              s.Byte(10);
              s.Signatur("a{sv}");
              const auto m = s.BeginneFeld(8);
              s.Richte(8);
              s.String("k");
              s.VarianteBool(true);
              s.BeendeFeld(m);
              s.Richte(8);
              s.Byte(5);
              s.Signatur("u");
              s.UInt32(9);
            })),
            "(kein Fehler)");
  // Repeats the field for the reply number as often as asked. Repetition is accepted, so only the
  // count decides: 64 fields pass, 65 do not.
  const auto felder = [](int anzahl) {
    return [anzahl](DBusSchreiber& s) {
      for (int i = 0; i < anzahl; ++i) {
        s.Richte(8);
        s.Byte(5);
        s.Signatur("u");
        s.UInt32(3);
      }
    };
  };
  EXPECT_EQ(lies(mitFeldern(felder(64))), "(kein Fehler)");
  EXPECT_EQ(lies(mitFeldern(felder(65))), "Zu viele Kopffelder.");
}

// Ein echter Bus: Anmeldung, Hello und die Antwort mit dem eindeutigen Namen.
TEST(DBusNachricht, GespraechMitEinemEchtenBus) {
  base::TempOrdner ordner;
  const std::string pfad = (ordner.Pfad() / "bus").string();
  base::ProzessStart start;
  start.Programm = "dbus-daemon";
  start.Argumente = {"--session", "--nofork", "--address=unix:path=" + pfad};
  start.Ausgabe = start.Fehlerausgabe = base::Umleitung::Verwerfen;
  start.Eingabe = base::Umleitung::Verwerfen;
  auto bus = base::Prozess::Starte(start);
  std::unique_ptr<base::Datenstrom> strom;
  // The daemon needs a moment before its socket exists. Until then connecting throws, and the loop
  // tries again after 20 ms, at most 200 times.
  for (int versuch = 0; versuch < 200 && !strom; ++versuch) {
    try {
      strom = base::Socket::VerbindeUnix(pfad, std::chrono::steady_clock::now() + std::chrono::seconds(1));
    } catch (const std::exception&) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ASSERT_TRUE(strom);
  const auto sende = [&](std::string_view text) {
    strom->Schreibe(std::span(reinterpret_cast<const std::byte*>(text.data()), text.size()));
  };
  std::vector<std::uint8_t> empfang;
  // Appends what arrived, however it was cut up. One read may hold half a message or several.
  const auto lies = [&] {
    std::array<std::byte, 4096> puffer;
    const auto n = strom->Lies(puffer);
    ASSERT_GT(n, 0u);
    const auto* p = reinterpret_cast<const std::uint8_t*>(puffer.data());
    empfang.insert(empfang.end(), p, p + n);
  };
  sende(DBusAnmeldung::Beginn(static_cast<std::uint32_t>(getuid())));
  DBusAnmeldung anmeldung(true);
  while (!anmeldung.Fertig()) {
    lies();
    std::size_t n;
    // Several lines may have arrived at once, so the loop goes on until no answer is due.
    while (auto antwort = anmeldung.Nimm(empfang, n)) {
      empfang.erase(empfang.begin(), empfang.begin() + static_cast<std::ptrdiff_t>(n));
      sende(*antwort);
    }
    // The last call gave no answer but may still have consumed part of a line, which the login
    // object now holds. Left in the buffer, it would be read twice.
    empfang.erase(empfang.begin(), empfang.begin() + static_cast<std::ptrdiff_t>(n));
  }
  EXPECT_TRUE(anmeldung.DeskriptorenVereinbart());
  EXPECT_TRUE(anmeldung.Guid());
  DBusSchreiber s;
  Aufruf().Schreibe(s, {});
  sende(std::string_view(reinterpret_cast<const char*>(s.Daten().data()), s.Position()));
  bool rueckgabe = false, signal = false;
  // The order of the reply and the signal is not assumed; the loop runs until both were seen.
  while (!(rueckgabe && signal)) {
    DBusNachricht m;
    std::size_t n;
    // Nothing was consumed, so the buffer only needs more bytes before the same place is tried
    // again.
    if (!DBusNachricht::Lese(empfang, 1 << 20, empfang, m, n)) {
      lies();
      continue;
    }
    if (m.Art == DBusArt::Rueckgabe) {
      EXPECT_EQ(m.AntwortAuf, 7u);
      EXPECT_EQ(m.Signatur, "s");
      // Unique names given out by the bus start with a colon; the rest differs from connection to
      // connection and is not checked.
      EXPECT_EQ(m.Leser().String().substr(0, 3), ":1.");
      rueckgabe = true;
    } else if (m.Art == DBusArt::Signal) {
      EXPECT_EQ(m.Mitglied, "NameAcquired");
      signal = true;
    }
    // Removed only after the checks, because the message borrows its body from this buffer.
    empfang.erase(empfang.begin(), empfang.begin() + static_cast<std::ptrdiff_t>(n));
  }
  bus->BeendeGruppe();
}

}  // namespace
}  // namespace velmor::ui::dbus
