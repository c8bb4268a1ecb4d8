// Das Drahtformat gegen libdbus: Nachrichten, die libdbus schreibt, liest unser Leser, und was unser
// Schreiber schreibt, liest libdbus, Kopffelder und Körper (Zahlen, Texte, Pfade, Signaturen,
// Felder, Varianten) Wert für Wert.

#include <dbus/dbus.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/hosts/linux/dbus/DBusDraht.h"

namespace velmor::ui::dbus {
namespace {

// Drops one reference when the pointer goes out of scope, so a message is released even if an
// ASSERT leaves the test early. unique_ptr skips the call for null.
struct NachrichtFrei {
  void operator()(DBusMessage* m) const { dbus_message_unref(m); }
};
using Libdbus = std::unique_ptr<DBusMessage, NachrichtFrei>;

// The serial has to be set before marshalling, because it is part of the header that gets written.
// libdbus allocates the buffer and hands it to the caller, so the bytes are copied into the vector
// first and the buffer then goes back through dbus_free.
std::vector<std::uint8_t> Marschalle(DBusMessage* m, std::uint32_t nummer) {
  dbus_message_set_serial(m, nummer);
  char* daten = nullptr;
  int laenge = 0;
  EXPECT_TRUE(dbus_message_marshal(m, &daten, &laenge));
  std::vector<std::uint8_t> bytes(daten, daten + laenge);
  dbus_free(daten);
  return bytes;
}

// Passes 1 << 20 (1048576) as the limit and expects the reader to consume exactly the given bytes.
// A reader that stops before the body ends, or miscounts padding, fails here before a single field
// is compared.
DBusNachricht Lies(const std::vector<std::uint8_t>& bytes) {
  DBusNachricht n;
  std::size_t verbraucht = 0;
  EXPECT_TRUE(DBusNachricht::Lese(bytes, 1 << 20, {}, n, verbraucht));
  EXPECT_EQ(verbraucht, bytes.size());
  return n;
}

TEST(DBusLibdbus, LibdbusSchreibtUnserLeserLiest) {
  Libdbus m(
      dbus_message_new_method_call("org.velmor.Ziel", "/org/velmor/Pfad", "org.velmor.Schnitt", "Rufe"));
  ASSERT_TRUE(m);
  const char* text = "Grüße";
  const char* pfad = "/a/b";
  const char* signatur = "a{sv}";
  const dbus_int32_t negativ = -7;
  // Above the signed 32-bit maximum of 2147483647, so a reader that goes through a signed type
  // would show it.
  const dbus_uint32_t gross = 4000000000u;
  const double komma = 2.5;
  const dbus_bool_t wahr = TRUE;
  const unsigned char byte = 0xFE;
  const dbus_int16_t klein = -300;
  // The empty string in the middle still occupies a length word and a terminating zero, so it must
  // not be taken for the end of the array.
  const char* liste[] = {"eins", "", "drei"};
  // For an array, libdbus wants the address of a pointer to the first element. &liste would be the
  // address of the array itself, hence the extra variable.
  const char** listeZeiger = liste;
  // The argument list is variadic: each type code decides how many bytes libdbus reads through the
  // pointer, so the C types above must match, and DBUS_TYPE_INVALID ends the list.
  ASSERT_TRUE(dbus_message_append_args(
      m.get(), DBUS_TYPE_BYTE, &byte, DBUS_TYPE_STRING, &text, DBUS_TYPE_INT32, &negativ, DBUS_TYPE_UINT32,
      &gross, DBUS_TYPE_DOUBLE, &komma, DBUS_TYPE_BOOLEAN, &wahr, DBUS_TYPE_INT16, &klein,
      DBUS_TYPE_OBJECT_PATH, &pfad, DBUS_TYPE_SIGNATURE, &signatur, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING,
      &listeZeiger, 3, DBUS_TYPE_INVALID));
  // Zuletzt eine Variante mit einer Zahl.
  DBusMessageIter iter, variante;
  // The iterator appends behind the arguments already there. A variant needs this route because
  // dbus_message_append_args takes basic types and arrays of them, but no variants.
  dbus_message_iter_init_append(m.get(), &iter);
  ASSERT_TRUE(dbus_message_iter_open_container(&iter, DBUS_TYPE_VARIANT, "i", &variante));
  const dbus_int32_t innen = 99;
  ASSERT_TRUE(dbus_message_iter_append_basic(&variante, DBUS_TYPE_INT32, &innen));
  ASSERT_TRUE(dbus_message_iter_close_container(&iter, &variante));
  dbus_message_set_no_reply(m.get(), TRUE);

  const DBusNachricht n = Lies(Marschalle(m.get(), 42));
  EXPECT_EQ(n.Art, DBusArt::Aufruf);
  EXPECT_EQ(n.Schalter & 1, 1);
  EXPECT_EQ(n.Nummer, 42u);
  EXPECT_EQ(n.Pfad, "/org/velmor/Pfad");
  EXPECT_EQ(n.Schnittstelle, "org.velmor.Schnitt");
  EXPECT_EQ(n.Mitglied, "Rufe");
  EXPECT_EQ(n.Ziel, "org.velmor.Ziel");
  // One code per argument in append order, with "as" for the string array. The variant shows up as
  // "v"; its inner type "i" travels in the body instead.
  EXPECT_EQ(n.Signatur, "ysiudbnogasv");
  // The reads below must follow the signature's order, since each value begins where the previous
  // one ended, plus alignment padding.
  DBusLeser l = n.Leser();
  EXPECT_EQ(l.Byte(), 0xFE);
  EXPECT_EQ(l.String(), "Grüße");
  // INT32 and UINT32 share the same four bytes. -7 is read as 4294967289 and the cast turns it
  // back.
  EXPECT_EQ(static_cast<std::int32_t>(l.UInt32()), -7);
  EXPECT_EQ(l.UInt32(), 4000000000u);
  EXPECT_EQ(l.Double(), 2.5);
  EXPECT_TRUE(l.Bool());
  EXPECT_EQ(l.Int16(), -300);
  EXPECT_EQ(l.String(), "/a/b");
  EXPECT_EQ(l.Signatur(), "a{sv}");
  std::vector<std::string> gelesen;
  // An array carries its length in bytes, not a count, so the loop compares positions. Here "eins"
  // takes 0 to 9, padding leads to 12, "" ends at 17, padding leads to 20 and "drei" ends at 29.
  for (const std::uint32_t ende = l.Feld(4); l.Position() < ende;)
    gelesen.push_back(l.String());
  EXPECT_EQ(gelesen, (std::vector<std::string>{"eins", "", "drei"}));
  // A variant is its own signature followed by the value, so it takes two reads.
  EXPECT_EQ(l.Signatur(), "i");
  EXPECT_EQ(l.UInt32(), 99u);
  EXPECT_EQ(l.Position(), l.Groesse());

  // Antwort, Fehler und Signal tragen ihre eigenen Kopffelder.
  Libdbus fehler(dbus_message_new(DBUS_MESSAGE_TYPE_ERROR));
  dbus_message_set_error_name(fehler.get(), "org.velmor.Fehler.Nein");
  dbus_message_set_reply_serial(fehler.get(), 41);
  dbus_message_set_destination(fehler.get(), ":1.7");
  const DBusNachricht f = Lies(Marschalle(fehler.get(), 43));
  EXPECT_EQ(f.Art, DBusArt::Fehler);
  EXPECT_EQ(f.Fehlername, "org.velmor.Fehler.Nein");
  EXPECT_EQ(f.AntwortAuf, 41u);
  EXPECT_EQ(f.Ziel, ":1.7");
  // A message without a body carries no signature field; the reader gives an empty text for it.
  EXPECT_EQ(f.Signatur, "");
  Libdbus signal(dbus_message_new_signal("/s", "org.velmor.Signale", "Geschah"));
  const DBusNachricht s = Lies(Marschalle(signal.get(), 44));
  EXPECT_EQ(s.Art, DBusArt::Signal);
  EXPECT_EQ(s.Pfad, "/s");
  EXPECT_EQ(s.Mitglied, "Geschah");
}

TEST(DBusLibdbus, UnserSchreiberLibdbusLiest) {
  DBusSchreiber koerper;
  // The order of these writes has to agree with n.Signatur below, which is set by hand: s, i, d,
  // n, g, y, as, v.
  koerper.String("Grüße");
  koerper.UInt32(static_cast<std::uint32_t>(-7));
  koerper.Double(-0.125);
  koerper.Int16(-300);
  koerper.Signatur("a{sv}");
  koerper.Byte(1);
  // The byte length of the array stands before its elements but is known only after them, so the
  // returned mark is handed to BeendeFeld. For "a" and "bc" it is 15: 6 bytes, 2 of padding, 7
  // bytes.
  const auto feld = koerper.BeginneFeld(4);
  for (const char* t : {"a", "bc"})
    koerper.String(t);
  koerper.BeendeFeld(feld);
  koerper.VarianteString("innen");
  DBusNachricht n;
  n.Art = DBusArt::Aufruf;
  n.Nummer = 9;
  n.Pfad = "/org/velmor/Pfad";
  n.Schnittstelle = "org.velmor.Schnitt";
  n.Mitglied = "Rufe";
  n.Ziel = "org.velmor.Ziel";
  n.Signatur = "sidngyasv";
  // The body has its own writer because the header, which states the body's length, comes first.
  // Alignment still holds after joining, as a D-Bus header is padded to a multiple of 8.
  DBusSchreiber s;
  n.Schreibe(s, koerper.Daten());

  DBusError fehler;
  dbus_error_init(&fehler);
  // Demarshalling validates header and body, and returns null with the reason in fehler if a rule
  // of the format is broken.
  Libdbus m(dbus_message_demarshal(reinterpret_cast<const char*>(s.Daten().data()),
                                   static_cast<int>(s.Daten().size()), &fehler));
  ASSERT_TRUE(m) << (dbus_error_is_set(&fehler) ? fehler.message : "");
  EXPECT_EQ(dbus_message_get_type(m.get()), DBUS_MESSAGE_TYPE_METHOD_CALL);
  EXPECT_EQ(dbus_message_get_serial(m.get()), 9u);
  EXPECT_STREQ(dbus_message_get_path(m.get()), "/org/velmor/Pfad");
  EXPECT_STREQ(dbus_message_get_interface(m.get()), "org.velmor.Schnitt");
  EXPECT_STREQ(dbus_message_get_member(m.get()), "Rufe");
  EXPECT_STREQ(dbus_message_get_destination(m.get()), "org.velmor.Ziel");
  EXPECT_STREQ(dbus_message_get_signature(m.get()), "sidngyasv");
  const char* text = nullptr;
  dbus_int32_t zahl = 0;
  double komma = 0;
  dbus_int16_t klein = 0;
  const char* signatur = nullptr;
  unsigned char byte = 0;
  char** liste = nullptr;
  int anzahl = 0;
  // Reads the first seven arguments and ignores the variant behind them. The texts point into the
  // message and must not be freed, while the string array is allocated for the caller and released
  // below.
  ASSERT_TRUE(dbus_message_get_args(m.get(), &fehler, DBUS_TYPE_STRING, &text, DBUS_TYPE_INT32, &zahl,
                                    DBUS_TYPE_DOUBLE, &komma, DBUS_TYPE_INT16, &klein, DBUS_TYPE_SIGNATURE,
                                    &signatur, DBUS_TYPE_BYTE, &byte, DBUS_TYPE_ARRAY, DBUS_TYPE_STRING,
                                    &liste, &anzahl, DBUS_TYPE_INVALID))
      << (dbus_error_is_set(&fehler) ? fehler.message : "");
  EXPECT_STREQ(text, "Grüße");
  EXPECT_EQ(zahl, -7);
  EXPECT_EQ(komma, -0.125);
  EXPECT_EQ(klein, -300);
  EXPECT_STREQ(signatur, "a{sv}");
  EXPECT_EQ(byte, 1);
  ASSERT_EQ(anzahl, 2);
  EXPECT_STREQ(liste[0], "a");
  EXPECT_STREQ(liste[1], "bc");
  dbus_free_string_array(liste);
  DBusMessageIter iter, variante;
  ASSERT_TRUE(dbus_message_iter_init(m.get(), &iter));
  // Seven steps lead from the first argument to the eighth, the variant. The array counts as one
  // argument whatever its length.
  for (int i = 0; i < 7; ++i)
    ASSERT_TRUE(dbus_message_iter_next(&iter));
  ASSERT_EQ(dbus_message_iter_get_arg_type(&iter), DBUS_TYPE_VARIANT);
  dbus_message_iter_recurse(&iter, &variante);
  ASSERT_EQ(dbus_message_iter_get_arg_type(&variante), DBUS_TYPE_STRING);
  const char* innen = nullptr;
  dbus_message_iter_get_basic(&variante, &innen);
  EXPECT_STREQ(innen, "innen");
  dbus_error_free(&fehler);
}

}  // namespace
}  // namespace velmor::ui::dbus
