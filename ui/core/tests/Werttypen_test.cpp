// Die Werttypen der Eigenschaften: ihre Beschreibungen, die Typprüfung untypisierter Werte, die
// Gleichheit je Art, die Textform in Meldungen und das erneute Begrenzen für jeden Typ, der es nutzt.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "ui/core/Fokus.h"
#include "ui/core/tests/Testobjekte.h"

namespace velmor::ui::test {
namespace {

using base::DateTime;
using base::DateTimeKind;
using base::TimeSpan;
using graphics::Color;

TEST(Werttypen, BeschreibungJeTyp) {
  struct Fall {
    // Kept as a reference because the address of a description is its identity; a copy would break
    // the comparisons made with Zugrunde.
    const Wertbeschreibung& b;
    const char* name;
    bool aufzaehlung;
    const Wertbeschreibung* zugrunde;
  };
  // Jeder Werttyp des Baus einmal; eigene Typen ohne Namensraum, optionale Formen alle gleich benannt.
#define FALL(T, N, E) \
  { BeschreibungVon<T>(), N, E, nullptr }
// Each optional row expects the shared name and, as base, the very address that BeschreibungVon
// returns for the inner type.
#define OPT(U) \
  { BeschreibungVon<std::optional<U>>(), "Nullable`1", false, &BeschreibungVon<U>() }
  const Fall faelle[] = {
      FALL(bool, "Boolean", false),
      FALL(char16_t, "Char", false),
      FALL(std::int32_t, "Int32", false),
      FALL(std::int64_t, "Int64", false),
      FALL(std::uint32_t, "UInt32", false),
      FALL(double, "Double", false),
      FALL(float, "Single", false),
      FALL(std::string, "String", false),
      FALL(DateTime, "DateTime", false),
      FALL(TimeSpan, "TimeSpan", false),
      FALL(DayOfWeek, "DayOfWeek", true),
      FALL(ListSortDirection, "ListSortDirection", true),
      FALL(FlowDirection, "FlowDirection", true),
      FALL(Vorrang, "Vorrang", true),
      FALL(DispatcherPrioritaet, "DispatcherPrioritaet", true),
      FALL(Visibility, "Visibility", true),
      FALL(HorizontalAlignment, "HorizontalAlignment", true),
      FALL(VerticalAlignment, "VerticalAlignment", true),
      FALL(ManipulationModes, "ManipulationModes", true),
      FALL(KeyboardNavigationMode, "KeyboardNavigationMode", true),
      FALL(Tastaturart, "Tastaturart", true),
      FALL(Eingabeaktion, "Eingabeaktion", true),
      FALL(ExpandDirection, "ExpandDirection", true),
      FALL(PlacementMode, "PlacementMode", true),
      FALL(GlyphenForm, "GlyphenForm", true),
      FALL(graphics::FillRule, "FillRule", true),
      FALL(graphics::PenLineJoin, "PenLineJoin", true),
      FALL(graphics::PenLineCap, "PenLineCap", true),
      FALL(Thickness, "Thickness", false),
      FALL(CornerRadius, "CornerRadius", false),
      FALL(KeyGesture, "KeyGesture", false),
      FALL(Color, "Color", false),
      FALL(graphics::HsvColor, "HsvColor", false),
      FALL(graphics::Point, "Point", false),
      FALL(graphics::Size, "Size", false),
      FALL(graphics::Rect, "Rect", false),
      FALL(graphics::Matrix, "Matrix", false),
      FALL(Ref<VelmorObject>, "VelmorObject", false),
      OPT(bool),
      OPT(double),
      OPT(Color),
      OPT(DateTime),
      OPT(TimeSpan),
      OPT(DayOfWeek),
      OPT(ListSortDirection),
  };
#undef FALL
#undef OPT
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.b.Info.name());
    EXPECT_EQ(f.b.Name, f.name);
    EXPECT_EQ(f.b.IstAufzaehlung, f.aufzaehlung);
    // Compares pointers, not contents: an optional form must point at the one description of its
    // base type, and a plain type must hold nullptr.
    EXPECT_EQ(f.b.Zugrunde, f.zugrunde);
  }
  // Je Typ genau eine Beschreibung: die der Eigenschaft ist dieselbe wie die des Typs.
  A::KlassenTyp().StelleInitialisiert();
  EXPECT_EQ(&A::Zahl->Werttyp(), &BeschreibungVon<double>());
  EXPECT_EQ(&A::Vielleicht->Werttyp(), &BeschreibungVon<std::optional<bool>>());
  // Both carry the name "Nullable`1", so the name cannot tell optional types apart; only the
  // address or the type info can.
  EXPECT_NE(&BeschreibungVon<std::optional<DateTime>>(), &BeschreibungVon<std::optional<bool>>());
}

// The check neither widens nor converts: an int32 is no double, an enumeration is not its number,
// and char16_t is not uint16. The only leeway is for optional forms, which take the bare base
// type, the optional itself and an empty any. The reverse fails: a Color description refuses an
// optional Color even when it is filled.
TEST(Werttypen, IstWertVonNurNachGenauemTyp) {
  struct Fall {
    const Wertbeschreibung& b;
    std::any wert;
    bool erwartet;
  };
  const Fall faelle[] = {
      {BeschreibungVon<std::int32_t>(), std::any(std::int32_t{1}), true},
      {BeschreibungVon<graphics::FillRule>(), std::any(std::int32_t{1}), false},
      {BeschreibungVon<std::int32_t>(), std::any(graphics::FillRule::Nonzero), false},
      {BeschreibungVon<double>(), std::any(std::int32_t{1}), false},
      {BeschreibungVon<std::int32_t>(), std::any(std::uint32_t{1}), false},
      {BeschreibungVon<char16_t>(), std::any(std::uint16_t{65}), false},
      {BeschreibungVon<DayOfWeek>(), std::any(std::int32_t{3}), false},
      {BeschreibungVon<std::optional<Color>>(), std::any(Color{}), true},
      {BeschreibungVon<std::optional<Color>>(), std::any(std::optional<Color>()), true},
      {BeschreibungVon<std::optional<Color>>(), std::any(graphics::HsvColor{}), false},
      {BeschreibungVon<Color>(), std::any(std::optional<Color>(Color{})), false},
      // Der leere Wert gehört zu jeder optionalen Form und sonst zu keinem Werttyp.
      {BeschreibungVon<std::optional<Color>>(), std::any(), true},
      {BeschreibungVon<std::optional<DateTime>>(), std::any(), true},
      {BeschreibungVon<Color>(), std::any(), false},
      {BeschreibungVon<bool>(), std::any(), false},
      {BeschreibungVon<DateTime>(), std::any(), false},
  };
  for (const auto& f : faelle) {
    // Names the expected and the stored type in a failure, since the loop would otherwise report
    // the same source line for each row.
    SCOPED_TRACE(std::string(f.b.Info.name()) + " ← " + f.wert.type().name());
    EXPECT_EQ(f.b.IstWertVon(f.wert), f.erwartet);
  }
}

// UI-Objekte zählen nach ihrer Klasse, auch in der untypisierten Form, die LiesAus liefert: was die
// Prüfung annimmt, nimmt SchreibeIn an, und umgekehrt.
TEST(Werttypen, IstWertVonBeiObjektenNachKlasse) {
  B::KlassenTyp().StelleInitialisiert();
  // The variables are deliberately typed Ref<VelmorObject>, because std::any remembers the static
  // type. Only in this untyped form is the object's real class looked at, so c passes as a B. Cast
  // to Ref<C> first, the same object must match exactly and is refused for Ref<B>.
  const Ref<VelmorObject> c = Neu<C>();
  const Ref<VelmorObject> f = Neu<F>();
  struct Fall {
    const Wertbeschreibung& b;
    std::any wert;
    bool erwartet;
  };
  const Fall faelle[] = {
      {BeschreibungVon<Ref<B>>(), std::any(c), true},  // abgeleitet
      {BeschreibungVon<Ref<C>>(), std::any(c), true},  // genau
      {BeschreibungVon<Ref<D>>(), std::any(c), false},
      {BeschreibungVon<Ref<A>>(), std::any(f), false},
      {BeschreibungVon<Ref<VelmorObject>>(), std::any(f), true},
      {BeschreibungVon<Ref<C>>(), std::any(std::static_pointer_cast<C>(c)), true},
      {BeschreibungVon<Ref<B>>(), std::any(std::static_pointer_cast<C>(c)), false},  // nur untypisiert
      {BeschreibungVon<Ref<B>>(), std::any(Ref<VelmorObject>()), true},
      {BeschreibungVon<Ref<B>>(), std::any(), true},
      {BeschreibungVon<Ref<B>>(), std::any(std::int32_t{1}), false},
  };
  for (const auto& fall : faelle) {
    SCOPED_TRACE(std::string(fall.b.Info.name()) + " ← " + fall.wert.type().name());
    EXPECT_EQ(fall.b.IstWertVon(fall.wert), fall.erwartet);
  }
}

// Test class whose properties cover value types with validation rules; the tests below use it for
// type errors and for the text of refused values.
class W : public A {
  VELMOR_TYP()
 public:
  // These pointers are null until Einrichten has registered the properties.
  static inline const VelmorProperty<char16_t>* Zeichen;
  static inline const VelmorProperty<DateTime>* Zeitpunkt;
  static inline const VelmorProperty<std::optional<DayOfWeek>>* Tag;
  static inline const VelmorProperty<std::optional<Color>>* Farbe;
  static inline const VelmorProperty<TimeSpan>* Dauer;
  static void Einrichten() {
    // Accepts only code units below 0x80, so u'ä' (0xE4) and a lone surrogate are refused, which
    // the test of the message texts relies on.
    Zeichen = VelmorProperty<>::Register<W, char16_t>(
        "Zeichen", PropertyMetadata<char16_t>{.Validate = [](const char16_t& z) { return z < 0x80; }});
    Zeitpunkt = VelmorProperty<>::Register<W, DateTime>(
        "Zeitpunkt", PropertyMetadata<DateTime>{.Validate = [](const DateTime& d) {
          return d.Ticks() < DateTime::Aus(9000, 1, 1).Ticks();
        }});
    // An empty optional differs from Sunday, so the rule lets the empty value through and refuses
    // Sunday alone.
    Tag = VelmorProperty<>::Register<W, std::optional<DayOfWeek>>(
        "Tag", PropertyMetadata<std::optional<DayOfWeek>>{
                   .Validate = [](const std::optional<DayOfWeek>& t) { return t != DayOfWeek::Sunday; }});
    Farbe = VelmorProperty<>::Register<W, std::optional<Color>>("Farbe");
    // Zero passes; a negative duration such as minus two hours is refused.
    Dauer = VelmorProperty<>::Register<W, TimeSpan>(
        "Dauer", PropertyMetadata<TimeSpan>{.Validate = [](const TimeSpan& t) { return t.Ticks() >= 0; }});
  }
};
inline const Typ& W::KlassenTyp() {
  // The local static is built once, on the first call, and fetching A's type as an argument makes
  // sure the base type exists before it. Einrichten is handed over as a pointer and not called
  // here.
  static const Typ typ("W", &A::KlassenTyp(), &W::Einrichten);
  return typ;
}

TEST(Werttypen, SchreibeInNenntDenTyp) {
  auto o = Neu<W>();
  struct Fall {
    // Held through the untyped base, so that one table can carry properties of different value
    // types and write to them with SchreibeIn.
    const VelmorProperty<>* e;
    std::any wert;
    const char* meldung;
  };
  const Fall faelle[] = {
      {W::Zeichen, std::any(std::uint16_t{65}), "Der Wert passt nicht zu W.Zeichen (Char)."},
      {W::Zeitpunkt, std::any(TimeSpan(5)), "Der Wert passt nicht zu W.Zeitpunkt (DateTime)."},
      {W::Dauer, std::any(std::int64_t{5}), "Der Wert passt nicht zu W.Dauer (TimeSpan)."},
      {W::Tag, std::any(std::int32_t{1}), "Der Wert passt nicht zu W.Tag (Nullable`1)."},
      {W::Farbe, std::any(graphics::HsvColor{}), "Der Wert passt nicht zu W.Farbe (Nullable`1)."},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.e->ToString());
    std::string parameter;
    EXPECT_EQ(Meldung<base::ArgumentFehler>([&] { f.e->SchreibeIn(*o, f.wert); }, &parameter), f.meldung);
    EXPECT_EQ(parameter, "wert");
    // A refused write must leave no trace: the type check has to come before a local value is
    // stored.
    EXPECT_FALSE(o->HasLocalValue(f.e));
  }
  // A bare Color is accepted for the optional property and reads back as a filled optional; the
  // empty any below writes nullopt.
  W::Farbe->SchreibeIn(*o, std::any(Color{1, 2, 3, 4}));
  EXPECT_EQ(o->GetValue(W::Farbe), std::optional<Color>(Color{1, 2, 3, 4}));
  W::Farbe->SchreibeIn(*o, std::any());
  EXPECT_EQ(o->GetValue(W::Farbe), std::nullopt);
  W::Tag->SchreibeIn(*o, std::any(DayOfWeek::Friday));
  // LiesAus hands out a filled optional as its bare base type; any_cast to DayOfWeek would throw
  // if the any held the optional form.
  EXPECT_EQ(std::any_cast<DayOfWeek>(W::Tag->LiesAus(*o)), DayOfWeek::Friday);
}

TEST(Werttypen, GleichheitJeArt) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const DateTime t = DateTime(1'000'000);
  // Plain == would call NaN unequal to itself, so each new NaN would count as a change. Gleich
  // treats it as the same value, also inside a Thickness below.
  EXPECT_TRUE(Wertart<double>::Gleich(nan, nan));
  EXPECT_TRUE(Wertart<double>::Gleich(0.0, -0.0));
  EXPECT_FALSE(Wertart<double>::Gleich(nan, 0.0));
  // Only the ticks decide; the kind, Utc or Local, is ignored. One tick more, as in the next line,
  // is already a different time.
  EXPECT_TRUE(Wertart<DateTime>::Gleich(t.MitArt(DateTimeKind::Utc), t.MitArt(DateTimeKind::Local)));
  EXPECT_FALSE(Wertart<DateTime>::Gleich(t, DateTime(1'000'001)));
  EXPECT_TRUE(Wertart<TimeSpan>::Gleich(TimeSpan(-3), TimeSpan(-3)));
  EXPECT_FALSE(Wertart<TimeSpan>::Gleich(TimeSpan(-3), TimeSpan(3)));
  using OD = std::optional<DateTime>;
  EXPECT_TRUE(Wertart<OD>::Gleich(OD(), OD()));
  // Empty is a value of its own: it equals neither a default DateTime nor, below, a Color whose
  // four channels are zero.
  EXPECT_FALSE(Wertart<OD>::Gleich(OD(), OD(DateTime())));
  EXPECT_TRUE(Wertart<OD>::Gleich(OD(t.MitArt(DateTimeKind::Utc)), OD(t)));
  using OC = std::optional<Color>;
  EXPECT_FALSE(Wertart<OC>::Gleich(OC(Color{0, 0, 0, 0}), OC()));
  EXPECT_TRUE(Wertart<Thickness>::Gleich(Thickness{1, 2, 3, 4}, Thickness{1, 2, 3, 4}));
  EXPECT_FALSE(Wertart<Thickness>::Gleich(Thickness{1, 2, 3, 4}, Thickness{1, 2, 3, 5}));
  EXPECT_TRUE(Wertart<Thickness>::Gleich(Thickness{nan, 0, 0, 0}, Thickness{nan, 0, 0, 0}));
}

TEST(Werttypen, TextformInDerPruefmeldung) {
  auto o = Neu<W>();
  struct Fall {
    // A closure per row, because SetValue is called with a different value type each time.
    std::function<void()> setze;
    const char* wert;
  };
  // Each row sets a value that its property refuses, so the error message has to print it. The
  // lone surrogate 0xD800 has no valid UTF-8 form and appears as its code point; the UTC time ends
  // in Z and shows seven decimals.
  const Fall faelle[] = {
      {[&] { o->SetValue(W::Zeichen, u'ä'); }, "ä"},
      {[&] { o->SetValue(W::Zeichen, char16_t{0xD800}); }, "U+D800"},
      {[&] { o->SetValue(W::Zeitpunkt, DateTime::Aus(9999, 12, 31, 23, 59, 58, DateTimeKind::Utc)); },
       "9999-12-31T23:59:58.0000000Z"},
      {[&] { o->SetValue(W::Dauer, TimeSpan::FromHours(-2)); }, "-02:00:00"},
      {[&] { o->SetValue(W::Tag, std::optional<DayOfWeek>(DayOfWeek::Sunday)); }, "Sunday"},
      {[&] { o->SetValue(A::Geprueft, std::int32_t{-7}); }, "-7"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.wert);
    std::string parameter;
    const std::string meldung = Meldung<base::ArgumentFehler>(f.setze, &parameter);
    // Compares only the part up to the quoted value, so the rest of the sentence may change. If
    // the marker is not found, substr returns the whole message and the comparison fails with the
    // full text visible.
    EXPECT_EQ(meldung.substr(0, meldung.find(" ist für")), std::string("Der Wert „") + f.wert + "“");
    EXPECT_EQ(parameter, "wert");
  }
  // A number without a member is printed as digits, not as an empty text or an error.
  EXPECT_EQ(Wertart<DayOfWeek>::Text(static_cast<DayOfWeek>(9)), "9");
  EXPECT_EQ(Wertart<graphics::PenLineCap>::Text(graphics::PenLineCap::Round), "Round");
  EXPECT_EQ(Wertart<ExpandDirection>::Text(ExpandDirection::Up), "Up");
  EXPECT_EQ(Wertart<PlacementMode>::Text(static_cast<PlacementMode>(6)), "6");
  EXPECT_EQ(Wertart<GlyphenForm>::Text(GlyphenForm::PfeilRechts), "PfeilRechts");
  EXPECT_EQ(Wertart<std::optional<Color>>::Text(std::nullopt), "");
}

// Erneutes Begrenzen für die fünf Typen, die es nutzen: eine Regel je Typ, die der Test umstellt wie
// ein Steuerelement seine Grenze.
template <class T>
struct Begrenzung {
  // Static, so one rule exists per type and is shared by the three properties and by tests running
  // one after another; whoever relies on a state must set it first.
  static inline std::function<T(const T&)> Regel;  // leer: der Wert bleibt
  static inline int Aufrufe = 0;
  // Counts before looking at the rule, so a call shows up in Aufrufe even when the value passes
  // unchanged.
  static T Wende(VelmorObject&, const T& w) {
    ++Aufrufe;
    return Regel ? Regel(w) : w;
  }
};

template <class T>
struct Begrenzte {
  static inline const VelmorProperty<T>* Wert;
  static inline const VelmorProperty<T>* Erbend;
  static inline const VelmorPropertyKey<T>* Schluessel;
  static void Einmal() {
    // The local static runs the registration once per type and process, so the fixture and the
    // plain test further down can both call Einmal in either order.
    static const bool registriert = [] {
      Registriere(std::string("B") + std::to_string(sizeof(T)) + std::string(Wertart<T>::Name));
      return true;
    }();
    (void)registriert;
  }
  // Registers three properties of type T on A that share one coercion. The stem contains the
  // type's size and name, so the five types do not collide on A; for int32 it begins with B4.
  static void Registriere(const std::string& stamm) {
    Wert = VelmorProperty<>::Register<A, T>(stamm + "Wert",
                                            PropertyMetadata<T>{.Coerce = &Begrenzung<T>::Wende});
    Erbend = VelmorProperty<>::Register<A, T>(
        stamm + "Erbend", PropertyMetadata<T>{.Coerce = &Begrenzung<T>::Wende, .Inherits = true});
    // Yields a key: writing goes through the key, reading through its Property.
    Schluessel = VelmorProperty<>::RegisterReadOnly<A, T>(
        stamm + "NurLesbar", PropertyMetadata<T>{.Coerce = &Begrenzung<T>::Wende});
  }
};

// Je Typ ein Wert und sein begrenztes Gegenstück.
template <class T>
struct Paar;
// The primary template is only declared, so a type added to the list without its own pair fails to
// compile. Here Tief equals the default value false, which changes the number of notifications
// expected later.
template <>
struct Paar<bool> {
  static bool Hoch() { return true; }
  static bool Tief() { return false; }
};
template <>
struct Paar<std::int32_t> {
  static std::int32_t Hoch() { return 150; }
  static std::int32_t Tief() { return 100; }
};
template <>
struct Paar<double> {
  static double Hoch() { return 150; }
  static double Tief() { return 100; }
};
template <>
struct Paar<DateTime> {
  static DateTime Hoch() { return DateTime::Aus(2024, 3, 5); }
  static DateTime Tief() { return DateTime::Aus(2020, 1, 1); }
};
// Tief is the empty optional and so equals the default, as with bool; for the other three types it
// differs from the default.
template <>
struct Paar<std::optional<DateTime>> {
  static std::optional<DateTime> Hoch() { return DateTime::Aus(2024, 3, 5); }
  static std::optional<DateTime> Tief() { return std::nullopt; }
};

template <class T>
class Begrenzen : public ::testing::Test {
 protected:
  // Registers once before the first test of each type, so the property pointers are filled when a
  // test body reads them.
  static void SetUpTestSuite() { Begrenzte<T>::Einmal(); }
  // Clears what the previous test left in the static rule and counter; without this the counts
  // compared below would depend on the test order.
  void SetUp() override {
    Begrenzung<T>::Regel = nullptr;
    Begrenzung<T>::Aufrufe = 0;
  }
  static bool Gleich(const T& a, const T& b) { return Wertart<T>::Gleich(a, b); }
  // The rule ignores its input and returns Tief, so Hoch showing up again proves that it came from
  // the stored value.
  static void Begrenze() {
    Begrenzung<T>::Regel = [](const T&) { return Paar<T>::Tief(); };
  }
};

using BegrenzteTypen = ::testing::Types<bool, std::int32_t, double, DateTime, std::optional<DateTime>>;
// Runs each of the five typed tests below for each of the five types.
TYPED_TEST_SUITE(Begrenzen, BegrenzteTypen);

TYPED_TEST(Begrenzen, OhneSpeicherUndOhneStufeNichts) {
  using T = TypeParam;
  const auto* e = Begrenzte<T>::Wert;
  this->Begrenze();
  auto o = Neu<A>();
  // Nothing is set, so there is no value to limit: the rule must not run, and the default stays
  // even though the rule would return Tief.
  o->CoerceValue(e);
  EXPECT_EQ(Begrenzung<T>::Aufrufe, 0);
  EXPECT_TRUE(this->Gleich(o->GetValue(e), T{}));
  // Ein Abonnement legt einen Speicher ohne Stufe an: auch dann wird nichts begrenzt.
  int meldungen = 0;
  auto abo = o->Abonniere(e, [&] { ++meldungen; });
  o->CoerceValue(e);
  EXPECT_EQ(Begrenzung<T>::Aufrufe, 0);
  EXPECT_EQ(meldungen, 0);
  EXPECT_TRUE(this->Gleich(o->GetValue(e), T{}));
}

TYPED_TEST(Begrenzen, AusDerStufeNichtAusDemLetztenErgebnis) {
  using T = TypeParam;
  const auto* e = Begrenzte<T>::Wert;
  auto o = Neu<A>();
  std::vector<std::pair<T, T>> meldungen;
  // Naming T selects the callback that receives the old and the new value, not just the fact of a
  // change.
  auto abo = o->template Abonniere<T>(
      e, [&](VelmorObject&, const T& alt, const T& neu) { meldungen.emplace_back(alt, neu); });
  this->Begrenze();
  // Hoch is stored as the local value while the limited Tief becomes the effective one.
  o->SetValue(e, Paar<T>::Hoch());
  EXPECT_TRUE(this->Gleich(o->GetValue(e), Paar<T>::Tief()));
  // Ist das Begrenzte der Standard, hat das Setzen nichts geändert.
  const std::size_t vorher = meldungen.size();
  // For bool and the optional date Tief is the default, so setting reports nothing; for int32 the
  // effective value moves from 0 to 100 and reports once.
  EXPECT_EQ(vorher, this->Gleich(Paar<T>::Tief(), T{}) ? 0u : 1u);
  Begrenzung<T>::Regel = nullptr;  // die Grenze steigt
  // Replacing the rule changes nothing by itself; this call recomputes. It starts from the stored
  // 150, not from the 100 last shown, otherwise the old value could not come back.
  o->CoerceValue(e);
  EXPECT_TRUE(this->Gleich(o->GetValue(e), Paar<T>::Hoch()));
  ASSERT_EQ(meldungen.size(), vorher + 1);
  EXPECT_TRUE(this->Gleich(meldungen.back().first, Paar<T>::Tief()));
  EXPECT_TRUE(this->Gleich(meldungen.back().second, Paar<T>::Hoch()));
  T lokal{};
  EXPECT_TRUE(o->TryReadLocalValue(e, lokal));
  // The local value was never overwritten by the limit; it still holds what the caller set.
  EXPECT_TRUE(this->Gleich(lokal, Paar<T>::Hoch()));
  o->CoerceValue(e);
  EXPECT_EQ(meldungen.size(), vorher + 1) << "nichts geändert, nichts gemeldet";
}

TYPED_TEST(Begrenzen, NurGeerbtWirdBegrenztUndWeitergegeben) {
  using T = TypeParam;
  const auto* e = Begrenzte<T>::Erbend;
  auto eltern = Neu<A>();
  auto kind = Neu<A>();
  auto enkel = Neu<A>();
  eltern->SetValue(e, Paar<T>::Hoch());
  eltern->Fuege(kind);
  kind->Fuege(enkel);
  // Precondition of the test: the child owns no value, so what is limited below can only be the
  // inherited one.
  ASSERT_FALSE(kind->HasLocalValue(e));
  ASSERT_TRUE(this->Gleich(enkel->GetValue(e), Paar<T>::Hoch()));
  // Switched on only after the tree is built, so that the three objects start with Hoch.
  this->Begrenze();
  kind->CoerceValue(e);
  EXPECT_TRUE(this->Gleich(kind->GetValue(e), Paar<T>::Tief()));
  // The grandchild sees the child's limited value, not the parent's original; the parent, above
  // the coerced object, keeps Hoch.
  EXPECT_TRUE(this->Gleich(enkel->GetValue(e), Paar<T>::Tief()));
  EXPECT_TRUE(this->Gleich(eltern->GetValue(e), Paar<T>::Hoch()));
}

TYPED_TEST(Begrenzen, NurLesbarOhneSchluessel) {
  using T = TypeParam;
  const auto* s = Begrenzte<T>::Schluessel;
  auto o = Neu<A>();
  o->SetValue(s, Paar<T>::Hoch());
  this->Begrenze();
  // Coercing takes the public property and needs no key, because it only recomputes the value that
  // was set through the key.
  o->CoerceValue(s->Property);
  EXPECT_TRUE(this->Gleich(o->GetValue(s->Property), Paar<T>::Tief()));
}

TYPED_TEST(Begrenzen, NullVorDemThreadfehler) {
  using T = TypeParam;
  auto o = Neu<A>();
  // Done on the creating thread; this is the one coercion counted at the end.
  o->SetValue(Begrenzte<T>::Wert, Paar<T>::Hoch());
  std::string nullFehler, threadFehler;
  // Both calls run on a foreign thread, so the null call could fail for either reason; expecting
  // the null error fixes the order of the checks. join makes both strings complete before they are
  // read.
  std::thread([&] {
    nullFehler = Meldung<base::ArgumentNullFehler>(
        [&] { o->CoerceValue(static_cast<const VelmorProperty<T>*>(nullptr)); });
    threadFehler = Meldung<base::UngueltigeOperationFehler>([&] { o->CoerceValue(Begrenzte<T>::Wert); });
  }).join();
  EXPECT_NE(nullFehler, "<kein Fehler>");
  EXPECT_NE(threadFehler.find("darf es nicht ändern"), std::string::npos) << threadFehler;
  // Both failed calls stopped before reaching the rule.
  EXPECT_EQ(Begrenzung<T>::Aufrufe, 1) << "nur das Setzen hat begrenzt";
}

// Gleich im Sinn des Typs heißt: nichts melden und den alten Wert behalten.
TEST(BegrenzenGleich, BleibtUnveraendert) {
  // A plain TEST has no fixture, so registering and resetting the rules is done by hand here.
  Begrenzte<double>::Einmal();
  Begrenzte<DateTime>::Einmal();
  Begrenzte<std::optional<DateTime>>::Einmal();
  auto o = Neu<A>();
  int meldungen = 0;
  auto zaehle = [&] { ++meldungen; };
  const auto* zahl = Begrenzte<double>::Wert;
  auto abo1 = o->Abonniere(zahl, zaehle);
  Begrenzung<double>::Regel = nullptr;
  o->SetValue(zahl, 0.0);  // wie der Standard: keine Meldung
  // Minus zero equals the stored zero, so the old value must stay. Its sign bit is checked because
  // == could not tell the two apart.
  Begrenzung<double>::Regel = [](const double&) { return -0.0; };
  o->CoerceValue(zahl);
  EXPECT_FALSE(std::signbit(o->GetValue(zahl))) << "die alte Null bleibt";
  const double nan = std::numeric_limits<double>::quiet_NaN();
  Begrenzung<double>::Regel = [nan](const double&) { return nan; };
  o->CoerceValue(zahl);
  EXPECT_TRUE(std::isnan(o->GetValue(zahl)));
  o->CoerceValue(zahl);
  EXPECT_EQ(meldungen, 1) << "nur der Wechsel zu NaN, nicht −0 und nicht NaN zu NaN";

  const auto* zeit = Begrenzte<DateTime>::Wert;
  meldungen = 0;
  auto abo2 = o->Abonniere(zeit, zaehle);
  Begrenzung<DateTime>::Regel = nullptr;
  o->SetValue(zeit, DateTime::Aus(2024, 3, 5, 0, 0, 0, DateTimeKind::Local));
  // Changes only the kind, not the ticks. That counts as equal, so the value stays Local and the
  // count remains at the one notification from SetValue.
  Begrenzung<DateTime>::Regel = [](const DateTime& d) { return d.MitArt(DateTimeKind::Utc); };
  o->CoerceValue(zeit);
  EXPECT_EQ(o->GetValue(zeit).Kind(), DateTimeKind::Local);
  EXPECT_EQ(meldungen, 1);

  const auto* vielleicht = Begrenzte<std::optional<DateTime>>::Wert;
  meldungen = 0;
  auto abo3 = o->Abonniere(vielleicht, zaehle);
  Begrenzung<std::optional<DateTime>>::Regel = nullptr;
  // Stores an explicit empty local value, which equals the default and reports nothing, yet gives
  // the later coercions something to start from.
  o->SetValue(vielleicht, std::optional<DateTime>());
  o->CoerceValue(vielleicht);
  EXPECT_EQ(meldungen, 0) << "leer zu leer";
  // Coercion may turn empty into a date, the first notification. Once the rule is gone, the stored
  // empty value returns as the second.
  Begrenzung<std::optional<DateTime>>::Regel = [](const std::optional<DateTime>&) {
    return std::optional<DateTime>(DateTime::Aus(2000, 1, 1));
  };
  o->CoerceValue(vielleicht);
  EXPECT_EQ(meldungen, 1);
  Begrenzung<std::optional<DateTime>>::Regel = nullptr;
  o->CoerceValue(vielleicht);
  EXPECT_EQ(meldungen, 2);
  EXPECT_FALSE(o->GetValue(vielleicht).has_value());
  // The rules are static and outlive this test, so they are removed again; the one for the
  // optional date was already cleared above.
  Begrenzung<double>::Regel = nullptr;
  Begrenzung<DateTime>::Regel = nullptr;
}

}  // namespace
}  // namespace velmor::ui::test
