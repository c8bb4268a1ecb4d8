// Werte, Vorrangstufen, Standardwerte, Prüfung und Begrenzung, nur lesbare Eigenschaften, die
// Registrierung und der untypisierte Zugang; ein Wert, der sein Fach nicht ändert, gegen das ganze
// Schreiben.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "graphics/Brush.h"
#include "ui/core/tests/Testobjekte.h"
#include "ui/core/tests/Wuerfel.h"

namespace velmor::ui::test {
namespace {

// Exercises the property system on live objects: tests write and clear values on precedence
// levels, then check the effective value, the number of change notifications and how many storages
// the object has allocated. Most expectations sit in tables whose rows run in order, and in
// several tests a row starts from the state the previous one left. Zaehle feeds notifications into
// a Zaehler, so a test can compare the count before and after one step. The limit A::Grenze is
// static and shared between tests, so those that change it set it back at their end. The last test
// drives two identical object pairs through the same random steps and compares their stored bits,
// using Offen to reach the storages and Bits to print them.
struct Zaehler {
  int anzahl = 0;
  double alt = 0, neu = 0;
};

// The handler keeps a reference to z, so z has to outlive the returned subscription. Callers
// declare the Zaehler first and the subscription after it, which destroys them in the right order.
VelmorObject::Abmeldung<double> Zaehle(A& objekt, const VelmorProperty<double>* e, Zaehler& z) {
  return objekt.Abonniere<double>(e, [&z](VelmorObject&, const double& alt, const double& neu) {
    ++z.anzahl;
    z.alt = alt;
    z.neu = neu;
  });
}

// The rows form one continuous story on a single child, so they cannot be reordered or run alone.
// A row expects a notification only if the effective value of the child changes: setting Theme to
// 2 while Lokal holds 6 stores the value but reports nothing, and it never surfaces later because
// Theme is cleared again while Style still wins.
TEST(Eigenschaften, SechsStufenSetzenUndRaeumen) {
  auto eltern = Neu<A>();
  auto o = Neu<A>();
  eltern->Fuege(o);
  Zaehler z;
  auto abo = Zaehle(*o, A::Erbend, z);
  // Ein Schritt: wer setzt oder räumt welche Stufe, und was danach gilt.
  struct Fall {
    const char* was;
    // Rows with this flag write to the parent at level Lokal; the child receives the value as
    // Geerbt, below its own levels.
    bool elter;  // am Elter, also über Geerbt
    bool setzen;
    Vorrang stufe;
    double wert;
    double wirksam;
    int meldungen;
  };
  const Fall faelle[] = {
      {"Geerbt über den Elter", true, true, Vorrang::Lokal, 1, 1, 1},
      {"Style über Geerbt", false, true, Vorrang::Style, 3, 3, 1},
      {"Lokal über Style", false, true, Vorrang::Lokal, 6, 6, 1},
      {"Theme unter Lokal", false, true, Vorrang::Theme, 2, 6, 0},
      {"Trigger unter Lokal", false, true, Vorrang::Trigger, 4, 6, 0},
      {"Animation unter Lokal", false, true, Vorrang::Animation, 5, 6, 0},
      {"Lokal räumen: Animation gilt", false, false, Vorrang::Lokal, 0, 5, 1},
      {"Animation räumen: Trigger", false, false, Vorrang::Animation, 0, 4, 1},
      {"Trigger räumen: Style", false, false, Vorrang::Trigger, 0, 3, 1},
      {"Theme räumen unter Style", false, false, Vorrang::Theme, 0, 3, 0},
      {"leere Stufe räumen", false, false, Vorrang::Theme, 0, 3, 0},
      {"Style räumen: Geerbt", false, false, Vorrang::Style, 0, 1, 1},
      {"Elter räumt: Standard", true, false, Vorrang::Lokal, 0, 0, 1},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.was);
    // Only the difference per row is compared, so a wrong count in one row does not make the
    // following rows fail too.
    const int vorher = z.anzahl;
    A& ziel = f.elter ? *eltern : *o;
    if (f.setzen)
      ziel.SetValue(A::Erbend, f.wert, f.stufe);
    else
      ziel.ClearValue(A::Erbend, f.stufe);
    EXPECT_EQ(o->GetValue(A::Erbend), f.wirksam);
    EXPECT_EQ(z.anzahl - vorher, f.meldungen);
  }
  // The last notification comes from the parent clearing its value: the child falls from the
  // inherited 1 back to the default 0.
  EXPECT_EQ(z.alt, 1);
  EXPECT_EQ(z.neu, 0);
}

TEST(Eigenschaften, UnzulaessigeStufenAendernNichts) {
  auto o = Neu<A>();
  // The settable levels have the numbers 2 to 6. The list takes both values below that range, the
  // first one above it and one far outside.
  for (int stufe : {0, 1, 7, 200}) {
    SCOPED_TRACE(stufe);
    for (bool setzen : {true, false}) {
      try {
        if (setzen)
          o->SetValue(A::Zahl, 5.0, static_cast<Vorrang>(stufe));
        else
          o->ClearValue(A::Zahl, static_cast<Vorrang>(stufe));
        // Reached only if the call did not throw. The try block is written out instead of using
        // EXPECT_THROW because the fields of the exception are checked as well.
        ADD_FAILURE() << "kein Fehler";
      } catch (const base::ArgumentBereichFehler& e) {
        EXPECT_EQ(e.Parameter(), "stufe");
        EXPECT_EQ(e.Wert(), std::to_string(stufe));
        EXPECT_STREQ(e.what(), "Setzbar sind die Stufen Theme bis Lokal; „Geerbt“ verwaltet der Baum.");
      }
    }
  }
  // Eight rejected calls must not have allocated anything, so the level has to be checked before a
  // storage is created.
  EXPECT_EQ(o->SpeicherAnzahl(), 0u);
}

TEST(Eigenschaften, LesenOhneSpeicherGibtDenStandardUndLegtNichtsAn) {
  auto o = Neu<A>();
  EXPECT_EQ(o->GetValue(A::Zahl), 1);
  EXPECT_EQ(o->GetValue(A::Text), "");
  EXPECT_EQ(o->GetValue(A::Vielleicht), std::nullopt);
  // Starts at 9 to prove that a failed read overwrites the output. It becomes 0, the empty value
  // of the type, and not 1, the default of A::Zahl.
  double lokal = 9;
  EXPECT_FALSE(o->TryReadLocalValue(A::Zahl, lokal));
  EXPECT_EQ(lokal, 0);
  EXPECT_FALSE(o->HasLocalValue(A::Zahl));
  // Clearing or coercing a property that was never written must be a no-op and must not create a
  // storage just to find it empty.
  o->ClearValue(A::Zahl);
  o->CoerceValue(A::Begrenzt);
  EXPECT_EQ(o->SpeicherAnzahl(), 0u);
  // The type is spelled out because it cannot be deduced from nullptr.
  EXPECT_THROW(o->GetValue<double>(nullptr), base::ArgumentNullFehler);
}

TEST(Eigenschaften, GleicheWerteMeldenNichts) {
  auto o = Neu<A>();
  Zaehler z;
  auto abo = Zaehle(*o, A::Zahl, z);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Fall {
    double wert;
    int meldungen;
  };
  // Equality here is by meaning, not by bits or by plain ==. A second NaN counts as the same value
  // although NaN != NaN, and -0.0 after 0.0 counts as unchanged. The rows build on each other,
  // starting from the default 1.
  const Fall faelle[] = {{nan, 1}, {nan, 0}, {0.0, 1}, {-0.0, 0}, {2.5, 1}, {2.5, 0}};
  for (const auto& f : faelle) {
    const int vorher = z.anzahl;
    o->SetValue(A::Zahl, f.wert);
    EXPECT_EQ(z.anzahl - vorher, f.meldungen) << f.wert;
  }
  int texte = 0;
  auto abo2 = o->Abonniere(A::Text, [&] { ++texte; });
  o->SetValue(A::Text, std::string("gleich"));
  o->SetValue(A::Text, std::string("gleich"));
  EXPECT_EQ(texte, 1);
}

TEST(Eigenschaften, StandardwerteJeKlasse) {
  // Runs the registrations of A first, before the test adds a property of its own to the class.
  A::KlassenTyp().StelleInitialisiert();
  // A name can be registered only once per class, so the pointer is a function-local static and
  // the registration runs a single time in the process.
  static const auto* e = VelmorProperty<>::Register<A, double>(
      "Ueberschrieben",
      PropertyMetadata<double>{.DefaultValue = 1, .Validate = [](const double& w) { return w >= 0; }});
  auto frueh = Neu<C>();
  frueh->SetValue(e, 1.0, Vorrang::Theme);  // der Speicher entsteht vor der Überschreibung
  e->OverrideMetadata(&B::KlassenTyp(), 2);
  e->OverrideMetadata(&C::KlassenTyp(), 3);
  // Clearing the only level exposes the default. The storage took it over when it was created, so
  // this C still answers 1, although objects of class C created from now on answer 3.
  frueh->ClearValue(e, Vorrang::Theme);
  EXPECT_EQ(frueh->GetValue(e), 1) << "ein früher Speicher behält seinen Standard";

  struct Fall {
    const Typ* typ;
    double erwartet;
  };
  // The nearest class up the chain decides: D has no override of its own and takes the 3 from C,
  // not the 2 from B or the registered 1.
  const Fall faelle[] = {
      {&A::KlassenTyp(), 1}, {&B::KlassenTyp(), 2}, {&C::KlassenTyp(), 3}, {&D::KlassenTyp(), 3}};
  // Parallel to faelle, index by index. The references have the base type, so the default must
  // follow the class of the object itself.
  const Ref<VelmorObject> objekte[] = {Neu<A>(), Neu<B>(), Neu<C>(), Neu<D>()};
  for (std::size_t i = 0; i < std::size(faelle); ++i) {
    SCOPED_TRACE(faelle[i].typ->Name());
    EXPECT_EQ(objekte[i]->GetValue(e), faelle[i].erwartet);
    EXPECT_EQ(e->GetDefaultValue(faelle[i].typ), faelle[i].erwartet);
    // The first read had no storage to go by. Writing 50 creates one, and clearing it shows that
    // the storage picked up the same class default.
    objekte[i]->SetValue(e, 50.0);
    objekte[i]->ClearValue(e);
    EXPECT_EQ(objekte[i]->GetValue(e), faelle[i].erwartet) << "ein neuer Speicher fängt mit ihm an";
  }

  std::string parameter;
  struct Fehlerfall {
    const VelmorProperty<double>* e;
    const Typ* typ;
    double wert;
    const char* meldung;
    const char* parameter;
  };
  static const Typ fremderTyp("Fremd", nullptr);
  const Fehlerfall fehler[] = {
      {e, &A::KlassenTyp(), 5, "Für A gilt der registrierte Standardwert von A.Ueberschrieben.", "forType"},
      {e, &F::KlassenTyp(), 5, "F trägt die Eigenschaft A.Ueberschrieben nicht.", "forType"},
      {e, &fremderTyp, 5, "Fremd trägt die Eigenschaft A.Ueberschrieben nicht.", "forType"},
      {e, &D::KlassenTyp(), -1, "Der Standardwert „-1“ ist für A.Ueberschrieben ungültig.", "defaultValue"},
      {nullptr, nullptr, 0, nullptr, nullptr},
  };
  for (const auto& f : fehler) {
    // The row with a null property ends the table; its other fields are never used.
    if (!f.e)
      break;
    EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { f.e->OverrideMetadata(f.typ, f.wert); }, &parameter),
              f.meldung);
    EXPECT_EQ(parameter, f.parameter);
  }
  // A second override for the same class fails even when it repeats the value already set, here 2
  // for B.
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { e->OverrideMetadata(&B::KlassenTyp(), 2); }),
            "Der Standardwert von A.Ueberschrieben ist für B schon überschrieben.");
  EXPECT_THROW(e->OverrideMetadata(nullptr, 1), base::ArgumentNullFehler);
  EXPECT_THROW((void)e->GetDefaultValue(nullptr), base::ArgumentNullFehler);
  // Only the overrides for B and C count; none of the failed attempts above left an entry.
  EXPECT_EQ(e->Ueberschreibungen().size(), 2u);

  // Angehängt: fremde Klassen dürfen einen Standard bekommen, der Besitzer nie.
  A::Angehaengt->OverrideMetadata(&F::KlassenTyp(), true);
  // The override applies to F alone; A, the owner, keeps the registered false.
  EXPECT_TRUE(Neu<F>()->GetValue(A::Angehaengt));
  EXPECT_FALSE(Neu<A>()->GetValue(A::Angehaengt));
  EXPECT_THROW(A::Angehaengt->OverrideMetadata(&A::KlassenTyp(), true), base::ArgumentFehler);
  EXPECT_THROW(A::Angehaengt->OverrideMetadata(&fremderTyp, true), base::ArgumentFehler);
}

// Each row wraps a typed write in a function, so properties of different value types fit into one
// table. The message must contain the rejected value in readable form, for an enum its name and
// for a rectangle the derived edges too: X = 1 and Width = -3 give Right = -2.
TEST(Eigenschaften, PruefungWeistAbUndLegtNichtsAn) {
  auto o = Neu<A>();
  struct Fall {
    std::function<void()> schreibe;
    const char* meldung;
  };
  const Fall faelle[] = {
      {[&] { o->SetValue(A::Geprueft, -3); }, "Der Wert „-3“ ist für A.Geprueft ungültig."},
      {[&] { o->SetValue(A::Richtung, FlowDirection::MatchParent); },
       "Der Wert „MatchParent“ ist für A.Richtung ungültig."},
      {[&] {
         o->SetValue(A::Rechteck, graphics::Rect{1, 2, -3, 4}, Vorrang::Style);
       },
       "Der Wert „Rect { X = 1, Y = 2, Width = -3, Height = 4, Left = 1, Top = 2, Right = -2, Bottom = 6, "
       "IsEmpty = True }“ ist für A.Rechteck ungültig."},
  };
  for (const auto& f : faelle) {
    std::string parameter;
    EXPECT_EQ(Meldung<base::ArgumentFehler>(f.schreibe, &parameter), f.meldung);
    EXPECT_EQ(parameter, "wert");
  }
  // Validation runs before a storage is created, so three rejected writes leave the object empty.
  EXPECT_EQ(o->SpeicherAnzahl(), 0u);
  // Zero is the boundary case next to the rejected -3 and has to pass.
  o->SetValue(A::Geprueft, 0);
  EXPECT_EQ(o->GetValue(A::Geprueft), 0);
}

TEST(Eigenschaften, BegrenzungWirktAufDieGewinnendeStufe) {
  A::Grenze = 100;
  auto o = Neu<A>();
  Zaehler z;
  auto abo = Zaehle(*o, A::Begrenzt, z);
  // Coercion changes only the effective value. The level keeps the 150 that was written, while
  // GetValue returns 100.
  o->SetValue(A::Begrenzt, 150.0);
  EXPECT_EQ(o->GetValue(A::Begrenzt), 100);
  double lokal = 0;
  EXPECT_TRUE(o->TryReadLocalValue(A::Begrenzt, lokal));
  EXPECT_EQ(lokal, 150);
  A::Grenze = 200;
  // Changing the limit does not reach existing objects by itself; CoerceValue has to be called. It
  // starts again from the stored 150, not from the earlier result 100, so the full 150 comes back
  // under the limit 200.
  o->CoerceValue(A::Begrenzt);
  EXPECT_EQ(o->GetValue(A::Begrenzt), 150);
  // One notification came from the first write, the second from the coercion from 100 to 150.
  EXPECT_EQ(z.anzahl, 2);
  EXPECT_EQ(z.alt, 100);
  o->CoerceValue(A::Begrenzt);
  EXPECT_EQ(z.anzahl, 2) << "nichts geändert, nichts gemeldet";

  // Der Standard wird nur mit CoerceDefault begrenzt, und erst, wenn die letzte Stufe geht.
  auto p = Neu<A>();
  auto abo2 = p->Abonniere(A::BegrenztStd, [] {});
  EXPECT_EQ(p->GetValue(A::BegrenztStd), 500);
  p->CoerceValue(A::BegrenztStd);
  EXPECT_EQ(p->GetValue(A::BegrenztStd), 500) << "ohne Stufe begrenzt CoerceValue nicht";
  // Setting and clearing a level is what triggers coercion of the default: the registered 500
  // becomes 200 once the last level has gone.
  p->SetValue(A::BegrenztStd, 10.0);
  p->ClearValue(A::BegrenztStd);
  EXPECT_EQ(p->GetValue(A::BegrenztStd), 200);
  A::Grenze = 100;
}

TEST(Eigenschaften, FehlerDerBegrenzungLaesstDenSpeicherUnveraendert) {
  static const auto* e = VelmorProperty<>::Register<A, double>(
      "Wirft", PropertyMetadata<double>{.Coerce = [](VelmorObject&, const double& w) -> double {
        if (w > 10)
          throw base::ArgumentFehler("zu groß", "w");
        return w;
      }});
  auto o = Neu<A>();
  o->SetValue(e, 5.0, Vorrang::Style);
  int meldungen = 0;
  auto abo = o->Abonniere(e, [&] { ++meldungen; });
  // The exception leaves the write before anything has changed: the Style value 5 still wins, no
  // local value exists and the handler was not called.
  EXPECT_THROW(o->SetValue(e, 50.0), base::ArgumentFehler);
  EXPECT_EQ(o->GetValue(e), 5);
  EXPECT_FALSE(o->HasLocalValue(e));
  EXPECT_EQ(meldungen, 0);
  auto neu = Neu<A>();
  // Unlike a failed validation, which leaves no storage, coercion runs after the storage has been
  // created.
  EXPECT_THROW(neu->SetValue(e, 50.0), base::ArgumentFehler);
  EXPECT_EQ(neu->SpeicherAnzahl(), 1u) << "der angelegte Speicher bleibt, ohne Stufe";
}

TEST(Eigenschaften, NurLesbarNurMitSchluessel) {
  auto o = Neu<A>();
  const std::string text = "A.NurLesbar ist nur lesbar; schreiben kann nur der Besitzer des Schlüssels.";
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { o->SetValue(A::NurLesbar, 4); }), text);
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { o->ClearValue(A::NurLesbar); }), text);
  // The untyped path has to refuse as well; otherwise it would bypass the key.
  EXPECT_EQ(Meldung<base::UngueltigeOperationFehler>([&] { A::NurLesbar->SchreibeIn(*o, std::any(4)); }),
            text);
  // Die Stufe wird vor der Schreibbarkeit geprüft.
  EXPECT_THROW(o->SetValue(A::NurLesbar, 4, Vorrang::Geerbt), base::ArgumentBereichFehler);
  // Writing and clearing go through the key, reading through the public property. Both address the
  // same value.
  o->SetValue(A::NurLesbarSchluessel, 4);
  EXPECT_EQ(o->GetValue(A::NurLesbar), 4);
  o->ClearValue(A::NurLesbarSchluessel);
  EXPECT_EQ(o->GetValue(A::NurLesbar), 0);
  EXPECT_TRUE(A::NurLesbar->IsReadOnly());
  EXPECT_FALSE(A::Zahl->IsReadOnly());
  // The cast selects the overload that takes a key; a bare nullptr would not say which one is
  // meant.
  EXPECT_THROW(o->SetValue<std::int32_t>(static_cast<const VelmorPropertyKey<std::int32_t>*>(nullptr), 1),
               base::ArgumentNullFehler);
}

TEST(Eigenschaften, Registrierung) {
  A::KlassenTyp().StelleInitialisiert();
  const auto* erste = VelmorProperty<>::Register<B, double>("Doppelt");
  std::string parameter;
  EXPECT_EQ(
      Meldung<base::ArgumentFehler>([] { VelmorProperty<>::Register<B, double>("Doppelt"); }, &parameter),
      "Die Eigenschaft „Doppelt“ ist für B bereits registriert.");
  EXPECT_EQ(parameter, "name");
  EXPECT_EQ(Meldung<base::ArgumentFehler>(
                [] {
                  // Both the blank name and the default -1 are invalid here. The error names
                  // metadata, so the default is checked before the name.
                  VelmorProperty<>::Register<B, double>(
                      " ", PropertyMetadata<double>{.DefaultValue = -1,
                                                    .Validate = [](const double& w) { return w >= 0; }});
                },
                &parameter),
            "Der Standardwert von „ “ besteht die eigene Validierung nicht.");
  EXPECT_EQ(parameter, "metadata");
  // With a valid default, the blank name alone causes the failure.
  EXPECT_THROW((VelmorProperty<>::Register<B, double>(" \t")), base::ArgumentFehler);
  // The same name is allowed on C, although C derives from B and inherits B's property. Uniqueness
  // applies per class. The index follows directly on that of erste, despite three failed
  // registrations in between.
  const auto* andere = VelmorProperty<>::Register<C, double>("Doppelt");
  EXPECT_EQ(andere->GlobalIndex(), erste->GlobalIndex() + 1)
      << "gescheiterte Registrierungen verbrauchen nichts";
  EXPECT_EQ(andere->ToString(), "C.Doppelt");
  EXPECT_EQ(andere->Metadata().DefaultValue, 0);
  EXPECT_FALSE(andere->Inherits());

  // The list for C contains its own properties and those of its base classes in order of
  // registration, but not attached ones.
  const auto fuer = VelmorProperty<>::Fuer(C::KlassenTyp());
  EXPECT_TRUE(std::is_sorted(fuer.begin(), fuer.end(),
                             [](auto* a, auto* b) { return a->GlobalIndex() < b->GlobalIndex(); }));
  auto enthaelt = [&](const VelmorProperty<>* e) {
    return std::find(fuer.begin(), fuer.end(), e) != fuer.end();
  };
  EXPECT_TRUE(enthaelt(A::Zahl));
  EXPECT_TRUE(enthaelt(erste));
  EXPECT_TRUE(enthaelt(andere));
  EXPECT_FALSE(enthaelt(A::Angehaengt));
  EXPECT_FALSE(VelmorProperty<>::Fuer(B::KlassenTyp()).empty());
  EXPECT_TRUE(A::Angehaengt->IsAttached());

  const auto vererbende = VelmorProperty<>::VererbendeEigenschaften();
  // Andere Typen im selben Prozess können vorher vererbende Eigenschaften registriert haben:
  // verlangt ist die Reihenfolge der Registrierung, nicht der erste Platz.
  const auto platz = [&](const VelmorProperty<>* e) {
    return std::find(vererbende.begin(), vererbende.end(), e) - vererbende.begin();
  };
  // An absent property would get the position size(), so both are checked for presence before
  // their order means anything.
  ASSERT_LT(platz(A::Erbend), static_cast<std::ptrdiff_t>(vererbende.size()));
  ASSERT_LT(platz(A::ErbendText), static_cast<std::ptrdiff_t>(vererbende.size()));
  EXPECT_LT(platz(A::Erbend), platz(A::ErbendText));
}

TEST(Eigenschaften, UntypisierterZugang) {
  auto o = Neu<A>();
  struct Fall {
    const VelmorProperty<>* e;
    std::any wert;
    const char* meldung;  // nullptr: angenommen
  };
  // The type must match exactly: an int32 is not widened to double, nor a uint8 turned into an
  // enum. An empty any is refused by plain value types. A nullable property takes the bare bool,
  // without an optional around it.
  const Fall faelle[] = {
      {A::Zahl, std::any(std::int32_t{3}), "Der Wert passt nicht zu A.Zahl (Double)."},
      {A::Zahl, std::any(), "Der Wert passt nicht zu A.Zahl (Double)."},
      {A::Angehaengt, std::any(), "Der Wert passt nicht zu A.Angehaengt (Boolean)."},
      {A::Richtung, std::any(std::uint8_t{1}), "Der Wert passt nicht zu A.Richtung (FlowDirection)."},
      {A::Vielleicht, std::any(std::string("x")), "Der Wert passt nicht zu A.Vielleicht (Nullable`1)."},
      {A::Zahl, std::any(2.5), nullptr},
      {A::Vielleicht, std::any(true), nullptr},
      {A::Text, std::any(std::string("x")), nullptr},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.e->ToString());
    if (f.meldung) {
      std::string parameter;
      EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { f.e->SchreibeIn(*o, f.wert); }, &parameter), f.meldung);
      EXPECT_EQ(parameter, "wert");
    } else {
      f.e->SchreibeIn(*o, f.wert);
      EXPECT_TRUE(o->HasLocalValue(f.e));
    }
  }
  EXPECT_EQ(std::any_cast<double>(A::Zahl->LiesAus(*o)), 2.5);
  EXPECT_EQ(std::any_cast<bool>(A::Vielleicht->LiesAus(*o)), true);
  // For a nullable property, an empty any is a value of its own: reading gives nothing back, yet
  // the local level is occupied.
  A::Vielleicht->SchreibeIn(*o, std::any());
  EXPECT_FALSE(A::Vielleicht->LiesAus(*o).has_value());
  EXPECT_TRUE(o->HasLocalValue(A::Vielleicht));
  EXPECT_EQ(A::Zahl->Werttyp().Name, "Double");
  // The rejected write from the table left the property at its default.
  EXPECT_EQ(o->GetValue(A::Richtung), FlowDirection::LeftToRight);

  // Die untypisierte Löschung läuft über die Eigenschaft.
  o->ClearValue(A::Zahl);
  EXPECT_EQ(o->GetValue(A::Zahl), 1);
}

// Ein UI-Objekt in untypisierter Form behält seine Klasse: eine Eigenschaft nimmt jedes, dessen
// Klasse ihr Typ ist oder davon abgeleitet, und lehnt andere mit dem Namen ihres Typs ab.
TEST(Eigenschaften, UntypisierteObjekteNachIhrerKlasse) {
  static const auto* nachbar = VelmorProperty<>::Register<A, Ref<B>>("Nachbar");
  static const auto* inhalt = VelmorProperty<>::Register<A, Ref<VelmorObject>>("Beliebig");
  auto o = Neu<A>();
  struct Fall {
    std::any wert;
    bool angenommen;
  };
  // Accepted are B and classes derived from it, a reference without an object and an empty any. A
  // is a base of B and therefore refused, F is unrelated, and a string is not matched by its text.
  const Fall faelle[] = {
      {Untypisiert(Ref<B>(Neu<B>())), true},
      {Untypisiert(Ref<C>(Neu<C>())), true},
      {Untypisiert(Ref<A>(Neu<D>())), true},  // zählt die Klasse des Objekts, nicht die des Verweises
      {std::any(Ref<B>(Neu<D>())), true},
      {Untypisiert(Ref<B>()), true},
      {std::any(), true},
      {Untypisiert(Ref<A>(Neu<A>())), false},
      {Untypisiert(Ref<F>(Neu<F>())), false},
      {std::any(std::string("B")), false},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert.type().name());
    if (f.angenommen) {
      nachbar->SchreibeIn(*o, f.wert);
      // The comparison needs the object in its untyped form. The row holding a Ref<B> and the
      // empty one give nullptr here and are only checked for being accepted.
      const Ref<VelmorObject> gelesen = f.wert.has_value() && f.wert.type() == typeid(Ref<VelmorObject>)
                                            ? std::any_cast<Ref<VelmorObject>>(f.wert)
                                            : nullptr;
      if (gelesen) {
        EXPECT_EQ(o->GetValue(nachbar), gelesen);
      }
    } else {
      EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { nachbar->SchreibeIn(*o, f.wert); }),
                "Der Wert passt nicht zu A.Nachbar (B).");
    }
  }
  EXPECT_EQ(nachbar->Werttyp().Name, "B");
  EXPECT_EQ(inhalt->Werttyp().Name, "VelmorObject");

  // Was LiesAus liefert, nimmt jede Eigenschaft eines Basistyps wieder an.
  auto d = Neu<D>();
  o->SetValue(nachbar, Ref<B>(d));
  // Reading a Ref<B> property gives a Ref<VelmorObject>, not a Ref<B>. This common form is what
  // lets inhalt, with its wider type, take the value without knowing B.
  const std::any gelesen = nachbar->LiesAus(*o);
  ASSERT_EQ(gelesen.type(), typeid(Ref<VelmorObject>));
  inhalt->SchreibeIn(*o, gelesen);
  EXPECT_EQ(o->GetValue(inhalt), d);
  o->SetValue(nachbar, Ref<B>());
  // A null reference reads as an empty any, the same form that writing accepts.
  EXPECT_FALSE(nachbar->LiesAus(*o).has_value());
}

TEST(Eigenschaften, ObjektwerteNachIdentitaet) {
  static const auto* e = VelmorProperty<>::Register<A, Ref<VelmorObject>>("Inhalt");
  auto o = Neu<A>();
  EXPECT_EQ(o->GetValue(e), nullptr);
  auto inhalt = Neu<F>();
  int meldungen = 0;
  auto abo = o->Abonniere(e, [&] { ++meldungen; });
  e->SchreibeIn(*o, std::any(Ref<VelmorObject>(inhalt)));
  // Writing the same object again is no change. The two objects of class F have the same class and
  // content but count as different, which gives the second notification.
  e->SchreibeIn(*o, std::any(Ref<VelmorObject>(inhalt)));
  EXPECT_EQ(o->GetValue(e), inhalt);
  o->SetValue(e, Ref<VelmorObject>(Neu<F>()));
  EXPECT_EQ(meldungen, 2) << "ein anderes Objekt ist ein anderer Wert";
  e->SchreibeIn(*o, std::any());
  EXPECT_EQ(o->GetValue(e), nullptr);
  EXPECT_TRUE(o->HasLocalValue(e)) << "keins verdeckt die Stufen darunter wie jeder Wert";
}

// ---- Ein Wert, der sein Fach nicht ändert ---------------------------------------------------------

// Gibt die Speicher frei, damit der Vergleich auch die Fächer sieht.
class Offen : public A {
  VELMOR_TYP()
 public:
  // Null until Einrichten has run, so the class has to be initialised before the pointer is used.
  static inline const VelmorProperty<std::shared_ptr<graphics::Brush>>* Pinsel;
  static void Einrichten() {
    Pinsel = VelmorProperty<>::Register<Offen, std::shared_ptr<graphics::Brush>>("Pinsel");
  }
  template <class T>
  const Wertspeicher<T>* Speicher(const VelmorProperty<T>* e) const {
    // Gives nullptr for a property without a storage; the comparison below relies on telling that
    // case apart.
    return Finde(*e);
  }
};
inline const Typ& Offen::KlassenTyp() {
  static const Typ typ("Offen", &A::KlassenTyp(), &Offen::Einrichten);
  return typ;
}

// Die Pinsel des Vergleichs; ein Pinsel zeigt sich als seine Stelle hier (Ziel und Besitz).
const std::vector<std::shared_ptr<graphics::Brush>>* bekanntePinsel = nullptr;

// Prints a value so that differences hidden by == become visible. Numbers and rectangles appear as
// their bytes in memory order, so 0.0 and -0.0 differ, as do NaNs with different signs. On a
// little-endian machine the double 1.0 becomes 000000000000f03f.
template <class T>
std::string Bits(const T& w) {
  if constexpr (std::is_same_v<T, std::shared_ptr<graphics::Brush>>) {
    for (std::size_t i = 0; i < bekanntePinsel->size(); ++i) {
      const auto& p = (*bekanntePinsel)[i];
      // Comparing get() alone would miss a changed owner. If neither pointer orders before the
      // other by owner, they share the same ownership; two empty pointers do so as well.
      if (p.get() == w.get() && !p.owner_before(w) && !w.owner_before(p))
        return "#" + std::to_string(i);
    }
    return "?";
  } else {
    static constexpr char kZiffern[] = "0123456789abcdef";
    std::string s(2 * sizeof(T), '0');
    const auto* b = reinterpret_cast<const unsigned char*>(&w);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // High half of the byte first, then the low half: 0x3f becomes "3f".
      s[2 * i] = kZiffern[b[i] >> 4];
      s[2 * i + 1] = kZiffern[b[i] & 15];
    }
    return s;
  }
}

// Zwei gleiche Paare aus Elter und Kind durch dieselben zufälligen Schritte, eines mit, eines ohne
// das Auslassen: Werte, Fächer und Masken Bit für Bit, jede Meldung mit altem und neuem Wert. Die
// Werte treffen oft das, was schon im Fach steht, auch mit -0, NaN, einer Begrenzung, deren Grenze
// sich dazwischen ändert, und Rechtecken.
TEST(Eigenschaften, GleicherWertImFachWieGanzGeschrieben) {
  A::KlassenTyp().StelleInitialisiert();
  Offen::KlassenTyp().StelleInitialisiert();
  const double nan1 = std::numeric_limits<double>::quiet_NaN();
  // Differs from nan1 only in the sign. The two are equal to the property but not to Bits, so a
  // skipped write that should have replaced the stored bits would show up.
  const double nan2 = -std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> zahlen{0.0, -0.0, 1.0, 50.0, 150.0, nan1, nan2};
  auto rot = std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 200, 0, 0));
  // Same colour as rot but a separate object, to tell equal content from equal identity.
  auto auchRot = std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 200, 0, 0));
  // Serves only to supply another owner. The pointer built from it does not keep the brush alive;
  // rot does that.
  auto halter = std::make_shared<int>(0);
  // Derselbe Zeiger unter einem anderen Besitz.
  const std::shared_ptr<graphics::Brush> rotAnders(halter, rot.get());
  const std::vector<std::shared_ptr<graphics::Brush>> pinsel{
      nullptr, rot, auchRot, rotAnders,
      std::make_shared<graphics::SolidColorBrush>(graphics::Color::FromArgb(255, 0, 0, 200))};
  // Bits looks brushes up through this pointer, so it must be set before the first brush is
  // printed.
  bekanntePinsel = &pinsel;
  // The first two are identical; the third equals them in value but differs in the sign bit of X.
  const std::vector<graphics::Rect> rechtecke{{0, 0, 1, 1}, {0, 0, 1, 1}, {-0.0, 0, 1, 1}, {2, 3, 4, 5}};
  const std::vector<const VelmorProperty<double>*> zahlEigenschaften{A::Zahl, A::Begrenzt, A::BegrenztStd,
                                                                     A::Erbend};
  const double grenzeVorher = A::Grenze;
  for (unsigned saat = 1; saat <= 16; ++saat) {
    SCOPED_TRACE("Saat " + std::to_string(saat));
    Wuerfel w(saat);
    // The subscriptions are declared after the objects and the log, so they are destroyed before
    // them. The handlers hold the address of the Paar, which therefore must not be copied or moved
    // once they are attached.
    struct Paar {
      Ref<A> eltern = Neu<A>();
      Ref<Offen> kind = Neu<Offen>();
      std::vector<std::string> protokoll;
      std::vector<VelmorObject::Abmeldung<double>> abos;
      std::vector<VelmorObject::Abmeldung<graphics::Rect>> rechtAbos;
      std::vector<VelmorObject::Abmeldung<std::shared_ptr<graphics::Brush>>> pinselAbos;
    };
    Paar a, b;  // a schreibt alles ganz durch
    for (Paar* p : {&a, &b}) {
      p->eltern->Fuege(p->kind);
      for (const auto* e : zahlEigenschaften)
        p->abos.push_back(
            p->kind->Abonniere<double>(e, [p, e](VelmorObject&, const double& alt, const double& neu) {
              p->protokoll.push_back(e->Name() + ":" + Bits(alt) + ">" + Bits(neu));
            }));
      p->pinselAbos.push_back(p->kind->Abonniere<std::shared_ptr<graphics::Brush>>(
          Offen::Pinsel, [p](VelmorObject&, const std::shared_ptr<graphics::Brush>& alt,
                             const std::shared_ptr<graphics::Brush>& neu) {
            p->protokoll.push_back("P:" + Bits(alt) + ">" + Bits(neu));
          }));
      p->rechtAbos.push_back(p->kind->Abonniere<graphics::Rect>(
          A::Rechteck, [p](VelmorObject&, const graphics::Rect& alt, const graphics::Rect& neu) {
            p->protokoll.push_back("R:" + Bits(alt) + ">" + Bits(neu));
          }));
    }
    for (int schritt = 0; schritt < 300; ++schritt) {
      // All random numbers are drawn before the inner loop, so both pairs get exactly the same
      // step. They are drawn even if the chosen action does not need them.
      const int art = w.Ganz(14);
      // Gives 2 to 6, the settable levels from Theme to Lokal.
      const auto stufe = static_cast<Vorrang>(2 + w.Ganz(5));
      const auto* e = zahlEigenschaften[static_cast<std::size_t>(w.Ganz(4))];
      const double zahl = zahlen[static_cast<std::size_t>(w.Ganz(static_cast<int>(zahlen.size())))];
      const auto& rechteck = rechtecke[static_cast<std::size_t>(w.Ganz(static_cast<int>(rechtecke.size())))];
      const auto& einPinsel = pinsel[static_cast<std::size_t>(w.Ganz(static_cast<int>(pinsel.size())))];
      // A changed limit is the hard case for skipping. If 150 was written under the limit 100, the
      // slot holds 150 and the effective value is 100. Under the limit 200, writing 150 again
      // leaves the slot as it is, but may still have to change the effective value.
      const double grenze = w.Ganz(2) ? 100.0 : 200.0;
      for (Paar* p : {&a, &b}) {
        // The switch is static and not tied to an object, so it is set anew before each pair takes
        // its turn.
        VelmorObject::SetzeOhneAuslassen(p == &a);
        if (art < 6)
          p->kind->SetValue(e, zahl, stufe);
        else if (art == 6)
          p->eltern->SetValue(A::Erbend, zahl, stufe);  // kommt beim Kind als Geerbt an
        else if (art == 7)
          p->kind->ClearValue(e, stufe);
        else if (art == 8)
          p->kind->SetValue(A::Rechteck, rechteck, stufe);
        else if (art == 9)
          p->kind->ClearValue(A::Rechteck, stufe);
        else if (art == 10)
          p->kind->SetValue(Offen::Pinsel, einPinsel, stufe);
        else if (art == 11)
          p->kind->ClearValue(Offen::Pinsel, stufe);
        else if (art == 12)
          A::Grenze = grenze;
        else
          p->kind->CoerceValue(e);
      }
      // Set ahead of the assertions, because a failing ASSERT_EQ leaves the test at once and the
      // switch would carry over to other tests.
      VelmorObject::SetzeOhneAuslassen(false);
      ASSERT_EQ(a.protokoll, b.protokoll) << "Schritt " << schritt;
      // Emptied after each step, so a mismatch shows only the notifications of the step that
      // caused it.
      a.protokoll.clear();
      b.protokoll.clear();
      // Describes the child completely: per property the mask, the value and every slot from 1
      // upwards. Slots hidden under a higher level are included, since a difference there would
      // surface only after a later clear.
      auto stand = [](const Paar& p) {
        std::string s;
        auto faecher = [&s](const auto* speicher) {
          // A missing storage gets its own mark, so the two runs must also agree on whether one
          // was created at all.
          if (!speicher) {
            s += "-\n";
            return;
          }
          s += std::to_string(speicher->Maske) + " " + Bits(speicher->Wert);
          for (int i = 1; i < kStufenFaecher; ++i)
            s += " " + Bits(speicher->Lies(static_cast<Vorrang>(i)));
          s += "\n";
        };
        for (const auto* e : {A::Zahl, A::Begrenzt, A::BegrenztStd, A::Erbend})
          faecher(p.kind->Speicher(e));
        faecher(p.kind->Speicher(A::Rechteck));
        faecher(p.kind->Speicher(Offen::Pinsel));
        return s;
      };
      ASSERT_EQ(stand(a), stand(b)) << "Schritt " << schritt;
    }
  }
  A::Grenze = grenzeVorher;
  bekanntePinsel = nullptr;
}

}  // namespace
}  // namespace velmor::ui::test
