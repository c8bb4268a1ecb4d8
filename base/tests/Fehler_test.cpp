/*
 * Pins down the type names, German messages and inheritance that callers of the error classes can
 * rely on. The errors are thrown and caught through base classes, so the checks also cover what
 * survives when a handler knows only Fehler or ArgumentFehler. System errors are built from an
 * explicit number, independent of the current errno.
 */
#include "base/Fehler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace velmor::base {
namespace {

TEST(Fehler, ArtenTragenStabileNamenUndDeutscheMeldungen) {
  struct Fall {
    // The pointer keeps the concrete type of the exception, so different error classes fit in one
    // table and TypName is still checked after the rethrow.
    std::exception_ptr fehler;
    std::string_view typ;
    std::string_view meldung;
  };
  Fall faelle[] = {
      {std::make_exception_ptr(ArgumentNullFehler("quelle")), "ArgumentNullFehler",
       "Der Wert von „quelle“ darf nicht leer sein."},
      {std::make_exception_ptr(ArgumentBereichFehler("index", "7")), "ArgumentBereichFehler",
       "Der Wert 7 von „index“ liegt außerhalb des gültigen Bereichs."},
      {std::make_exception_ptr(ObjektVerworfenFehler("Prozess")), "ObjektVerworfenFehler",
       "Das Objekt „Prozess“ wurde bereits freigegeben."},
      {std::make_exception_ptr(FormatFehler("CFF", "zu kurz.")), "FormatFehler", "CFF: zu kurz."},
      {std::make_exception_ptr(AbgebrochenFehler()), "AbgebrochenFehler", "Der Vorgang wurde abgebrochen."},
      {std::make_exception_ptr(EaFehler::AusErrno("Datei nicht lesbar.", ENOENT)), "EaFehler",
       "Datei nicht lesbar: Datei oder Ordner fehlt."},
  };
  for (const auto& f : faelle) {
    try {
      std::rethrow_exception(f.fehler);
    } catch (const Fehler& e) {
      EXPECT_EQ(e.TypName(), f.typ);
      EXPECT_EQ(e.Meldung(), f.meldung);
    }
  }
}

TEST(Fehler, SystemfehlerTragenDeutscheTexteMitSchlusspunkt) {
  struct Fall {
    int nummer;
    std::string_view meldung;
  };
  // AusErrno replaces the final full stop of the given sentence with a colon and the system text.
  // A number without its own text falls back to the number itself, as EHOSTDOWN does with 112.
  const Fall faelle[] = {
      {ENAMETOOLONG, "„a“ lässt sich nicht anlegen: Der Name ist zu lang."},
      {EACCES, "„a“ lässt sich nicht anlegen: Zugriff verweigert."},
      {ENOSPC, "„a“ lässt sich nicht anlegen: Kein Platz mehr auf dem Datenträger."},
      {EPIPE, "„a“ lässt sich nicht anlegen: Die Gegenseite ist geschlossen."},
      {EHOSTDOWN, "„a“ lässt sich nicht anlegen: Systemfehler 112."},
  };
  for (const auto& f : faelle) {
    const EaFehler e = EaFehler::AusErrno("„a“ lässt sich nicht anlegen.", f.nummer);
    EXPECT_EQ(e.Meldung(), f.meldung);
    EXPECT_EQ(e.Fehlernummer(), f.nummer);
  }
  // Jede Nummer, die errno annehmen kann, gibt einen Text ohne englische Wörter.
  for (int nummer = 1; nummer < 134; ++nummer) {
    const std::string text = FehlernummerText(nummer);
    // The search is case-sensitive and matches inside words, so a German text containing
    // "notwendig" would fail as well.
    for (const char* englisch : {"No ", "not", "too", "denied", "exists", "Operation", "Is a"})
      EXPECT_EQ(text.find(englisch), std::string::npos) << nummer << ": " << text;
  }
}

TEST(Fehler, ArgumentFehlerNennenDenParameter) {
  try {
    throw ArgumentBereichFehler("Die Länge ist negativ.", "laenge", "-1");
  } catch (const ArgumentFehler& e) {
    EXPECT_EQ(e.Parameter(), "laenge");
    EXPECT_EQ(std::string_view(e.what()), "Die Länge ist negativ.");
  }
  // EXPECT_THROW also accepts derived types, so this holds because ObjektVerworfenFehler is an
  // UngueltigeOperationFehler.
  EXPECT_THROW(throw ObjektVerworfenFehler("x"), UngueltigeOperationFehler);
}

}  // namespace
}  // namespace velmor::base
