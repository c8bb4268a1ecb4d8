/*
 * Writes the default sizes, flags and brushes of the control families into a theme's resource
 * dictionary. Each family is a constant table of rows, and Schreibe walks a table from top to
 * bottom and turns each row into one typed entry. Rows may take their brush from a key already in
 * the dictionary, so the Klar::Farben keys must be filled before any table that names them, and
 * some tables need another one to have run first. TrageFamilien runs the families in an order that
 * satisfies this; the basic measures of TrageMasse are not part of it. Code colours choose their
 * light or dark column by the brightness of the text colour, the other families by the theme's own
 * flag.
 */
#include "ui/theme/Gestalt.h"

#include <span>

#include "graphics/Brush.h"
#include "ui/core/Symbole.h"
#include "ui/theme/Klar.h"

namespace velmor::ui {

namespace {

// Eine Zeile einer Familientafel: Schlüssel, Art und Wert. Jede Art hat genau einen Schreiber in
// Schreibe.
enum class Art : std::uint8_t { Zahl, Ganz, Wahr, Ecken, Dicke, Form, Neu, Gleich, Anteil, Leer };

// Which fields count depends on Was; the others keep their defaults. Numbers, whole numbers, flags
// and alpha values all travel in Werte as double, which holds each of them exactly. Ziel has lost
// its value type, and only Was tells Schreibe what to cast it back to.
struct Zeile {
  Art Was;
  const RessourcenSchluesselBasis* Ziel;
  double Werte[4] = {};
  std::uint32_t Hell = 0;
  std::uint32_t Dunkel = 0;
  const RessourcenSchluessel<PinselRef>* Quelle = nullptr;
  // A function address keeps the table a compile-time constant; the geometry itself is fetched
  // only when the row is written.
  const Symbole::Geometrie& (*Symbol)() = nullptr;
};

// These small builders are the type check of the tables: the key's type must fit the function, so
// a brush key passed to Zahl does not compile. A row written by hand with braces would go around
// that check.
constexpr Zeile Zahl(const RessourcenSchluessel<double>* k, double w) {
  return {Art::Zahl, k, {w}};
}
// Every int32 fits into a double without loss, so the cast back in Schreibe returns the same
// number.
constexpr Zeile Ganz(const RessourcenSchluessel<std::int32_t>* k, std::int32_t w) {
  return {Art::Ganz, k, {double(w)}};
}
// Stored as 1.0 or 0.0 and read back as "not equal to 0".
constexpr Zeile Wahr(const RessourcenSchluessel<bool>* k, bool w) {
  return {Art::Wahr, k, {w ? 1.0 : 0.0}};
}
// The four values reach CornerRadius in the order given here; equal corners must still be written
// out four times.
constexpr Zeile Ecken(const RessourcenSchluessel<CornerRadius>* k, double a, double b, double c, double d) {
  return {Art::Ecken, k, {a, b, c, d}};
}
// The same four numbers as for corners, but under a different Art, because the value written has
// to be a Thickness.
constexpr Zeile Dicke(const RessourcenSchluessel<Thickness>* k, double a, double b, double c, double d) {
  return {Art::Dicke, k, {a, b, c, d}};
}
constexpr Zeile Form(const RessourcenSchluessel<GeometrieRef>* k, const Symbole::Geometrie& (*g)()) {
  return {Art::Form, k, {}, 0, 0, nullptr, g};
}
// Both colours are ARGB with the alpha in the top byte. 0x9E000000 is black at 158 of 255, about
// 62 percent, so the surface below shows through.
constexpr Zeile Neu(const RessourcenSchluessel<PinselRef>* k, std::uint32_t hell, std::uint32_t dunkel) {
  return {Art::Neu, k, {}, hell, dunkel};
}
// Takes over the brush that q holds at the moment of writing. If q is replaced later, this key
// keeps the old brush until its table is written again.
constexpr Zeile Gleich(const RessourcenSchluessel<PinselRef>* k, const RessourcenSchluessel<PinselRef>* q) {
  return {Art::Gleich, k, {}, 0, 0, q};
}
// The alpha is an absolute value from 0 to 255: 0x99 is 153, that is 60 percent, and 0x33 is 51,
// that is 20 percent.
constexpr Zeile Anteil(const RessourcenSchluessel<PinselRef>* k, const RessourcenSchluessel<PinselRef>* q,
                       std::uint8_t alpha) {
  return {Art::Anteil, k, {double(alpha)}, 0, 0, q};
}

// An unchecked cast. It is valid only for the type the key was declared with, which the builder
// functions above guarantee for their rows.
template <class T>
const RessourcenSchluessel<T>* Als(const RessourcenSchluesselBasis* k) {
  return static_cast<const RessourcenSchluessel<T>*>(k);
}

// The result of TryGet is not passed on: for a key that is not found the caller gets the null
// brush that pinsel starts with, the same as for a key that holds no brush.
PinselRef Gefunden(const ResourceDictionary& woerterbuch, const RessourcenSchluessel<PinselRef>* k) {
  PinselRef pinsel;
  woerterbuch.TryGet(k, pinsel);
  return pinsel;
}

// Writes the rows strictly in order, each visible to the next. That is why a Gleich row may name a
// key from further up in its own table, and why the last of two rows with the same key wins. The
// flag dunkel matters only to rows of the kind Neu.
void Schreibe(ResourceDictionary& w, bool dunkel, std::span<const Zeile> tafel) {
  for (const Zeile& z : tafel) {
    switch (z.Was) {
      case Art::Zahl:
        w.Setze(Als<double>(z.Ziel), z.Werte[0]);
        break;
      case Art::Ganz:
        w.Setze(Als<std::int32_t>(z.Ziel), static_cast<std::int32_t>(z.Werte[0]));
        break;
      case Art::Wahr:
        w.Setze(Als<bool>(z.Ziel), z.Werte[0] != 0);
        break;
      case Art::Ecken:
        w.Setze(Als<CornerRadius>(z.Ziel), CornerRadius{z.Werte[0], z.Werte[1], z.Werte[2], z.Werte[3]});
        break;
      case Art::Dicke:
        w.Setze(Als<Thickness>(z.Ziel), Thickness{z.Werte[0], z.Werte[1], z.Werte[2], z.Werte[3]});
        break;
      case Art::Form:
        // Calls the function pointer without a test; only rows built by Form may carry this Art,
        // as the others leave it null.
        w.Setze(Als<GeometrieRef>(z.Ziel), z.Symbol());
        break;
      case Art::Neu:
        // The choice between light and dark falls here, once. The dictionary keeps only the chosen
        // brush, so a change of mode requires writing the table again.
        w.Setze(Als<PinselRef>(z.Ziel), Gestalt::Pinsel(dunkel ? z.Dunkel : z.Hell));
        break;
      case Art::Gleich:
        // If the source is absent, a null brush is written rather than nothing, so the key exists
        // but paints nothing. A wrong order of tables therefore shows up as a missing colour and
        // not as an error.
        w.Setze(Als<PinselRef>(z.Ziel), Gefunden(w, z.Quelle));
        break;
      case Art::Anteil:
        // Two steps that can each end in null: the source may be absent, or it may be a brush
        // without a single colour.
        w.Setze(Als<PinselRef>(z.Ziel),
                Gestalt::Akzentanteil(Gefunden(w, z.Quelle), static_cast<std::uint8_t>(z.Werte[0])));
        break;
      case Art::Leer:
        w.Setze(Als<PinselRef>(z.Ziel), PinselRef());
        break;
    }
  }
}

// Shorthand for the families that follow the theme's own flag; the code colours call the other
// overload with their own decision.
void Schreibe(Theme& theme, std::span<const Zeile> tafel) {
  Schreibe(theme.Resources(), theme.Dunkel, tafel);
}

// Contains only sizes, so it needs neither the mode nor any other key. Some values hang together:
// KreisRadius 10 is half of Kaestchen 20, which makes a full circle, and GriffRadius 3 is half of
// Griffdicke 6. Change them in pairs.
constexpr Zeile kMasse[] = {
    Ecken(&ThemeMasse::Eckenradius, 4, 4, 4, 4),
    Zahl(&ThemeMasse::Schaltflaechenhoehe, 32),
    Dicke(&ThemeMasse::Innenabstand, 11, 5, 11, 6),
    Dicke(&ThemeMasse::Randdicke, 1, 1, 1, 1),
    Zahl(&ThemeMasse::Kaestchen, 20),
    Ecken(&ThemeMasse::KreisRadius, 10, 10, 10, 10),
    Ecken(&ThemeMasse::KaestchenRadius, 4, 4, 4, 4),
    Dicke(&ThemeMasse::KaestchenRand, 1, 1, 1, 1),
    Zahl(&ThemeMasse::Punkt, 12),
    Dicke(&ThemeMasse::AuswahlAbstand, 8, 0, 0, 0),
    Zahl(&ThemeMasse::FokusDicke, 2),
    Zahl(&ThemeMasse::FokusInnenDicke, 1),
    Zahl(&ThemeMasse::FokusAbstand, 3),
    Zahl(&ThemeMasse::Leistendicke, 12),
    Zahl(&ThemeMasse::Griffdicke, 6),
    Zahl(&ThemeMasse::GriffdickeUeber, 8),
    Ecken(&ThemeMasse::GriffRadius, 3, 3, 3, 3),
    Ecken(&ThemeMasse::QuickInfoRadius, 4, 4, 4, 4),
    Dicke(&ThemeMasse::QuickInfoAbstand, 9, 6, 9, 8),
    Zahl(&ThemeMasse::QuickInfoSchrift, 12),
    Zahl(&ThemeMasse::QuickInfoBreite, 320),
};

// Sizes only; the brushes that go with them are set by TrageEingabe itself. FeldHoehe equals
// Schaltflaechenhoehe in kMasse, so a field and a button in one row line up.
constexpr Zeile kEingabe[] = {
    Zahl(&ThemeMasse::FeldHoehe, 32),           Dicke(&ThemeMasse::FeldAbstand, 10, 5, 6, 6),
    Ecken(&ThemeMasse::FeldRadius, 4, 4, 4, 4), Zahl(&ThemeMasse::FokuslinieDicke, 2),
    Zahl(&ThemeMasse::GriffGroesse, 20),        Zahl(&ThemeMasse::ReglerPunkt, 12),
    Zahl(&ThemeMasse::BalkenLinie, 1),          Zahl(&ThemeMasse::BalkenAnzeiger, 3),
    Zahl(&ThemeMasse::KippBreite, 40),          Zahl(&ThemeMasse::KippHoehe, 20),
    Zahl(&ThemeMasse::KippKnopf, 12),
};

// A table of its own because TragePlatzhalter can also be called with a bare dictionary, apart
// from the other input values.
constexpr Zeile kPlatzhalter[] = {
    Neu(&ThemeFarben::PlatzhalterText, 0x9E000000, 0xC5FFFFFF),
};

// Other tables build on this one: Trennlinie is the source for the splitter, KlappFlaeche and
// KlappRand for the drop-downs of date fields, suggestions and split buttons. Within the table
// ZeileFokus copies ZeileUeber and must stay below it.
constexpr Zeile kListen[] = {
    Zahl(&ThemeMasse::ZeileHoehe, 32),
    Dicke(&ThemeMasse::ZeileAbstand, 12, 5, 12, 6),
    Dicke(&ThemeMasse::BaumAbstand, 4, 0, 12, 0),
    Dicke(&ThemeMasse::MenueAbstand, 11, 5, 11, 6),
    Ecken(&ThemeMasse::ZeileRadius, 4, 4, 4, 4),
    Zahl(&ThemeMasse::MarkeBreite, 3),
    Zahl(&ThemeMasse::MarkeHoehe, 16),
    Zahl(&ThemeMasse::Einrueckung, 16),
    Ecken(&ThemeMasse::KlappRadius, 8, 8, 8, 8),
    Dicke(&ThemeMasse::KlappAbstand, 0, 2, 0, 2),
    Zahl(&ThemeMasse::ReiterHoehe, 0),
    Zahl(&ThemeMasse::ReiterStrich, 3),
    Neu(&ThemeFarben::ZeileUeber, 0x0F000000, 0x0BFFFFFF),
    Neu(&ThemeFarben::ZeileGewaehlt, 0x0F000000, 0x0BFFFFFF),
    Neu(&ThemeFarben::ZeileGewaehltUeber, 0x18000000, 0x12FFFFFF),
    Gleich(&ThemeFarben::ZeileGewaehltText, &Klar::Farben::TextPrimaer),
    Neu(&ThemeFarben::KlappFlaeche, 0xFFF9F9F9, 0xFF2C2C2C),
    Neu(&ThemeFarben::KlappRand, 0x0F000000, 0x33000000),
    Neu(&ThemeFarben::Trennlinie, 0x0F000000, 0x12FFFFFF),
    Gleich(&ThemeFarben::ZeileMarke, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::ZeileFokus, &ThemeFarben::ZeileUeber),
    Gleich(&ThemeFarben::ZeileFokusText, &Klar::Farben::TextPrimaer),
};

// Both icon brushes follow the text colours, so an icon beside a label has the label's colour,
// enabled or disabled.
constexpr Zeile kBilder[] = {
    Zahl(&ThemeMasse::IconGroesse, 16),
    Gleich(&ThemeFarben::Icon, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::IconAus, &Klar::Farben::TextAus),
};

// Reads no other key, so its place in the sequence is free. Apart from GitterFlaeche the colours
// are translucent and tint what lies below: GitterZeileAbwechselnd is black at 7 of 255 in light
// mode, just under 3 percent.
constexpr Zeile kGitter[] = {
    Zahl(&ThemeMasse::GitterZeileHoehe, 32),
    Zahl(&ThemeMasse::GitterKopfHoehe, 32),
    Dicke(&ThemeMasse::GitterZellAbstand, 12, 0, 12, 0),
    Neu(&ThemeFarben::GitterFlaeche, 0xFFFFFFFF, 0xFF272727),
    Neu(&ThemeFarben::GitterLinie, 0x14000000, 0x1AFFFFFF),
    Neu(&ThemeFarben::GitterKopf, 0x0F000000, 0x14FFFFFF),
    Neu(&ThemeFarben::GitterKopfText, 0x9E000000, 0xC5FFFFFF),
    Neu(&ThemeFarben::GitterKopfUeber, 0x0F000000, 0x0BFFFFFF),
    Neu(&ThemeFarben::GitterKopfGedrueckt, 0x18000000, 0x12FFFFFF),
    Neu(&ThemeFarben::GitterZeileAbwechselnd, 0x07000000, 0x0BFFFFFF),
};

// TeilerFlaeche needs Trennlinie from kListen. TeilerTreffer is twice TeilerBreite, 8 against 4,
// so the sensitive strip is wider than the visible one.
constexpr Zeile kTeiler[] = {
    Zahl(&ThemeMasse::TeilerBreite, 4),
    Zahl(&ThemeMasse::TeilerTreffer, 8),
    Zahl(&ThemeMasse::TeilerGriffLaenge, 16),
    Gleich(&ThemeFarben::TeilerFlaeche, &ThemeFarben::Trennlinie),
    Neu(&ThemeFarben::TeilerGriff, 0x66000000, 0x80FFFFFF),
    Neu(&ThemeFarben::TeilerUeber, 0x29000000, 0x33FFFFFF),
    Anteil(&ThemeFarben::TeilerGedrueckt, &Klar::Farben::Akzent, 0x99),
    Neu(&ThemeFarben::TeilerVorschau, 0x55000000, 0x55FFFFFF),
};

// Fixed colours rather than the accent: a theme with another accent keeps these link colours
// unless it overwrites the keys afterwards.
constexpr Zeile kVerweise[] = {
    Wahr(&ThemeMasse::VerweisKnopfUnterstrichen, false),
    Neu(&ThemeFarben::Verweis, 0xFF0067C0, 0xFF99EBFF),
    Neu(&ThemeFarben::VerweisUeber, 0xFF003E92, 0xFF60CDFF),
    Neu(&ThemeFarben::VerweisGedrueckt, 0xFF005FB8, 0xFF4CC2FF),
    Neu(&ThemeFarben::VerweisBesucht, 0xFF5C2D91, 0xFFB79CED),
};

// DialogEckenRadius is a plain number here, unlike the radii of other families, because its key
// holds a double. DialogKopfbandText is white in both modes, so each band colour has to stay dark
// enough for white text in its dark column too. DialogAbdunklung is black at 77 of 255, about 30
// percent, in either mode.
constexpr Zeile kDialoge[] = {
    Zahl(&ThemeMasse::DialogBreiteMin, 320),
    Zahl(&ThemeMasse::DialogBreiteMax, 548),
    Zahl(&ThemeMasse::DialogEckenRadius, 8),
    Dicke(&ThemeMasse::DialogAbstand, 24, 24, 24, 24),
    Zahl(&ThemeMasse::DialogKnopfAbstand, 8),
    Wahr(&ThemeMasse::DialogBestaetigenZuletzt, false),
    Wahr(&ThemeMasse::DialogTitelImInhalt, false),
    Wahr(&ThemeMasse::DialogTextMittig, false),
    Wahr(&ThemeMasse::DialogKnoepfeGestapelt, false),
    Wahr(&ThemeMasse::DialogTextknoepfe, false),
    Neu(&ThemeFarben::DialogFlaeche, 0xFFFFFFFF, 0xFF2B2B2B),
    Neu(&ThemeFarben::DialogRand, 0x66757575, 0x66757575),
    Neu(&ThemeFarben::DialogFussFlaeche, 0xFFF3F3F3, 0xFF202020),
    Neu(&ThemeFarben::DialogAbdunklung, 0x4D000000, 0x4D000000),
    Neu(&ThemeFarben::SymbolInfo, 0xFF0067C0, 0xFF60CDFF),
    Neu(&ThemeFarben::SymbolWarnung, 0xFF9D5D00, 0xFFFCE100),
    Neu(&ThemeFarben::SymbolFehler, 0xFFC42B1C, 0xFFFF99A4),
    Neu(&ThemeFarben::SymbolFrage, 0xFF0067C0, 0xFF60CDFF),
    Neu(&ThemeFarben::DialogKopfbandBlau, 0xFF0067C0, 0xFF005A9E),
    Neu(&ThemeFarben::DialogKopfbandGrau, 0xFF5E5E5E, 0xFF4A4A4A),
    Neu(&ThemeFarben::DialogKopfbandGelb, 0xFF9D5D00, 0xFF7A4A00),
    Neu(&ThemeFarben::DialogKopfbandRot, 0xFFC42B1C, 0xFFA52214),
    Neu(&ThemeFarben::DialogKopfbandGruen, 0xFF0F7B0F, 0xFF107C10),
    Neu(&ThemeFarben::DialogKopfbandText, 0xFFFFFFFF, 0xFFFFFFFF),
};

// KalenderRand is fully transparent, and KalenderAuswahlFlaeche copies it, so it has to stand
// above that row. A selected day thus has no fill and is marked by the accent in
// KalenderAuswahlRand, while today is filled with the accent. KalenderZellRadius 20 is half of
// KalenderZelle 40, which gives round cells.
constexpr Zeile kKalender[] = {
    Zahl(&ThemeMasse::KalenderZelle, 40),
    Zahl(&ThemeMasse::KalenderZellRadius, 20),
    Wahr(&ThemeMasse::KalenderHeuteGefuellt, true),
    Wahr(&ThemeMasse::KalenderGesperrtDurchgestrichen, true),
    Ganz(&ThemeMasse::KalenderWochentagLaenge, 2),
    Wahr(&ThemeMasse::KalenderTitelOben, true),
    Wahr(&ThemeMasse::KalenderBereichAlsBand, false),
    Wahr(&ThemeMasse::KalenderWochentagGross, false),
    Wahr(&ThemeMasse::KalenderHeuteFett, false),
    Wahr(&ThemeMasse::KalenderAuswahlFett, false),
    Wahr(&ThemeMasse::KalenderWochenKopf, true),
    Zahl(&ThemeMasse::KalenderRingDicke, 2),
    Dicke(&ThemeMasse::KalenderRandDicke, 0, 0, 0, 0),
    Wahr(&ThemeMasse::KalenderZustandAlsRand, false),
    Ganz(&ThemeMasse::KalenderFettGewicht, 600),
    Gleich(&ThemeFarben::KalenderFlaeche, &Klar::Farben::FensterHintergrund),
    Neu(&ThemeFarben::KalenderRand, 0x00000000, 0x00000000),
    Gleich(&ThemeFarben::KalenderTitelText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::KalenderWochentagText, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::KalenderTagText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::KalenderAndererMonatText, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::KalenderTagUeber, &Klar::Farben::FlaecheUeber),
    Gleich(&ThemeFarben::KalenderTagGedrueckt, &Klar::Farben::FlaecheGedrueckt),
    Gleich(&ThemeFarben::KalenderAuswahlFlaeche, &ThemeFarben::KalenderRand),
    Gleich(&ThemeFarben::KalenderAuswahlText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::KalenderAuswahlRand, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::KalenderHeuteFlaeche, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::KalenderHeuteText, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::KalenderHeuteRand, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::KalenderGesperrtText, &Klar::Farben::TextAus),
    Gleich(&ThemeFarben::KalenderWocheText, &Klar::Farben::TextSekundaer),
    Anteil(&ThemeFarben::KalenderBereichFlaeche, &Klar::Farben::Akzent, 0x33),
};

// The surface and border of the drop-down come from kListen, so this table has to be written after
// it. The row with the symbol calls Symbole::Kalender at the time of writing.
constexpr Zeile kDatumsfelder[] = {
    Form(&ThemeMasse::DatumsfeldKnopfSymbol, &Symbole::Kalender),
    Zahl(&ThemeMasse::DatumsfeldKnopfBreite, 32),
    Zahl(&ThemeMasse::DatumsfeldDrehknopfBreite, 24),
    Ecken(&ThemeMasse::DatumsklappeRadius, 8, 8, 8, 8),
    Zahl(&ThemeMasse::DatumsklappeAbstand, 4),
    Wahr(&ThemeMasse::DatumsklappeSchatten, true),
    Gleich(&ThemeFarben::DatumsklappeFlaeche, &ThemeFarben::KlappFlaeche),
    Gleich(&ThemeFarben::DatumsklappeRand, &ThemeFarben::KlappRand),
    Gleich(&ThemeFarben::SegmentAuswahlFlaeche, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::SegmentAuswahlText, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::SegmentPlatzhalterText, &Klar::Farben::TextSekundaer),
};

// Seven rows of 40 add up to a wheel 280 high; the odd number leaves one row exactly in the
// middle, with three above and three below. WalzeZeilen is a whole number by its key's type, so it
// uses Ganz.
constexpr Zeile kZeitauswahl[] = {
    Form(&ThemeMasse::ZeitfeldKnopfSymbol, &Symbole::Uhr),
    Zahl(&ThemeMasse::WalzeZeilenHoehe, 40),
    Ganz(&ThemeMasse::WalzeZeilen, 7),
    Zahl(&ThemeMasse::ZeitklappeBreite, 242),
    Wahr(&ThemeMasse::ZeitklappeKnopfleiste, true),
    Gleich(&ThemeFarben::WalzeAuswahlFlaeche, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::WalzeAuswahlText, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::WalzeText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::WalzeTextAus, &Klar::Farben::TextAus),
};

// The selection has the same accent brush with and without focus, so it does not change its look
// when the focus leaves the field.
constexpr Zeile kTextauswahl[] = {
    Gleich(&ThemeFarben::TextauswahlFlaeche, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::TextauswahlText, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::TextauswahlFlaecheOhneFokus, &Klar::Farben::Akzent),
};

// Surface and border of the suggestion list are copied from kListen, while the search field itself
// takes the general surface and border from Klar.
constexpr Zeile kVorschlaege[] = {
    Ecken(&ThemeMasse::VorschlagEckenRadius, 8, 8, 8, 8),
    Wahr(&ThemeMasse::VorschlagSchatten, true),
    Ecken(&ThemeMasse::SuchfeldEckenRadius, 4, 4, 4, 4),
    Wahr(&ThemeMasse::SuchsymbolRechts, true),
    Gleich(&ThemeFarben::VorschlagFlaeche, &ThemeFarben::KlappFlaeche),
    Gleich(&ThemeFarben::VorschlagRand, &ThemeFarben::KlappRand),
    Gleich(&ThemeFarben::VorschlagTrefferText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::SuchsymbolFarbe, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::LoeschknopfFarbe, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::SuchfeldFlaeche, &Klar::Farben::Flaeche),
    Gleich(&ThemeFarben::SuchfeldRand, &Klar::Farben::Rand),
};

// The third table that borrows KlappFlaeche and KlappRand; a changed drop-down colour in kListen
// reaches it only if kListen is written first.
constexpr Zeile kKlappknoepfe[] = {
    Zahl(&ThemeMasse::KlappknopfTrennerAbstand, 0),
    Zahl(&ThemeMasse::KlappknopfPfeilBreite, 36),
    Ecken(&ThemeMasse::KlappknopfKlappeRadius, 8, 8, 8, 8),
    Wahr(&ThemeMasse::KlappknopfKlappeSchatten, true),
    Gleich(&ThemeFarben::KlappknopfTrenner, &Klar::Farben::Rand),
    Gleich(&ThemeFarben::KlappknopfKlappeFlaeche, &ThemeFarben::KlappFlaeche),
    Gleich(&ThemeFarben::KlappknopfKlappeRand, &ThemeFarben::KlappRand),
    Gleich(&ThemeFarben::UmschaltknopfAn, &Klar::Farben::Akzent),
};

// For a chosen chip, surface and border get the same accent brush, so the border merges with the
// fill. Text on it has to use TextAufAkzent, not TextPrimaer.
constexpr Zeile kAuswahlknoepfe[] = {
    Zahl(&ThemeMasse::ChipHoehe, 28),
    Ecken(&ThemeMasse::ChipRadius, 4, 4, 4, 4),
    Zahl(&ThemeMasse::ChipAbstand, 8),
    Zahl(&ThemeMasse::SegmentHoehe, 32),
    Ecken(&ThemeMasse::SegmentRadius, 4, 4, 4, 4),
    Wahr(&ThemeMasse::SegmentSchieber, false),
    Wahr(&ThemeMasse::SegmentHaken, false),
    Gleich(&ThemeFarben::ChipFlaeche, &Klar::Farben::Flaeche),
    Gleich(&ThemeFarben::ChipRand, &Klar::Farben::Rand),
    Gleich(&ThemeFarben::ChipText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::ChipFlaecheGewaehlt, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::ChipRandGewaehlt, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::ChipTextGewaehlt, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::SegmentFlaeche, &Klar::Farben::Flaeche),
    Gleich(&ThemeFarben::SegmentRand, &Klar::Farben::Rand),
    Gleich(&ThemeFarben::SegmentText, &Klar::Farben::TextPrimaer),
    Gleich(&ThemeFarben::SegmentFlaecheGewaehlt, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::SegmentTextGewaehlt, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::SegmentTrenner, &Klar::Farben::Rand),
};

// All three layout flags are off here. They are written all the same, so that a lookup finds a
// definite value.
constexpr Zeile kDrehknoepfe[] = {
    Zahl(&ThemeMasse::DrehknopfBreite, 28),
    Zahl(&ThemeMasse::DrehknopfSymbolGroesse, 12),
    Wahr(&ThemeMasse::DrehknopfGeteilt, false),
    Wahr(&ThemeMasse::DrehknopfUebereinander, false),
    Wahr(&ThemeMasse::DrehknopfPlusMinus, false),
    Gleich(&ThemeFarben::DrehknopfFlaecheUeber, &Klar::Farben::FlaecheUeber),
    Gleich(&ThemeFarben::DrehknopfTrenner, &Klar::Farben::Rand),
};

// The handle is five times as thick as the track, 20 against 4, and has the same size as
// GriffGroesse in kEingabe.
constexpr Zeile kBereichsregler[] = {
    Zahl(&ThemeMasse::BereichsreglerDicke, 4),
    Zahl(&ThemeMasse::BereichsreglerGriffGroesse, 20),
    Gleich(&ThemeFarben::BereichsreglerSpur, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::BereichsreglerSpurAus, &Klar::Farben::TextAus),
    Gleich(&ThemeFarben::BereichsreglerBahn, &Klar::Farben::RandStark),
};

// BewertungVorschau uses AkzentUeber, so a rating that is only hovered can be told from one that
// is set in Akzent.
constexpr Zeile kBewertung[] = {
    Zahl(&ThemeMasse::BewertungGroesse, 20),
    Zahl(&ThemeMasse::BewertungAbstand, 4),
    Gleich(&ThemeFarben::BewertungStern, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::BewertungLeer, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::BewertungVorschau, &Klar::Farben::AkzentUeber),
    Gleich(&ThemeFarben::BewertungAus, &Klar::Farben::TextAus),
};

// FarbreglerRadius 6 is half of FarbreglerHoehe 12, which rounds the ends fully; both have to
// change together. The two chequer colours are opaque, so nothing from behind the pattern mixes
// into a translucent colour shown on it.
constexpr Zeile kFarbwahl[] = {
    Ecken(&ThemeMasse::FarbflaecheRadius, 4, 4, 4, 4),
    Zahl(&ThemeMasse::FarbauswahlRing, 2),
    Zahl(&ThemeMasse::FarbreglerHoehe, 12),
    Ecken(&ThemeMasse::FarbreglerRadius, 6, 6, 6, 6),
    Zahl(&ThemeMasse::FarbfeldGroesse, 24),
    Ecken(&ThemeMasse::FarbfeldRadius, 4, 4, 4, 4),
    Zahl(&ThemeMasse::FarbfeldAbstand, 4),
    Zahl(&ThemeMasse::FarbvorschauHoehe, 24),
    Zahl(&ThemeMasse::FarbwahlKlappeBreite, 300),
    Gleich(&ThemeFarben::FarbflaecheRand, &Klar::Farben::Rand),
    Neu(&ThemeFarben::Schachbrett1, 0xFFFFFFFF, 0xFF3C3C3C),
    Neu(&ThemeFarben::Schachbrett2, 0xFFD9D9D9, 0xFF2A2A2A),
};

// Corner radii only, so the result is the same in light and dark mode.
constexpr Zeile kLeisten[] = {
    Ecken(&ThemeMasse::LeisteRadius, 8, 8, 8, 8),
    Ecken(&ThemeMasse::BenachrichtigungRadius, 8, 8, 8, 8),
    Ecken(&ThemeMasse::SnackbarRadius, 4, 4, 4, 4),
    Ecken(&ThemeMasse::KarteRadius, 8, 8, 8, 8),
};

// AndockReiterRadius rounds just the first two corners and leaves the other two square. The
// inactive title and the bar share one source and therefore look alike.
constexpr Zeile kAndocken[] = {
    Ecken(&ThemeMasse::AndockReiterRadius, 6, 6, 0, 0),
    Ecken(&ThemeMasse::AndockFensterRadius, 8, 8, 8, 8),
    Zahl(&ThemeMasse::AndockLinie, 2),
    Gleich(&ThemeFarben::AndockTitelAktiv, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::AndockTitelAktivText, &Klar::Farben::TextAufAkzent),
    Gleich(&ThemeFarben::AndockTitel, &Klar::Farben::FlaecheUeber),
    Gleich(&ThemeFarben::AndockReiterGewaehlt, &Klar::Farben::Flaeche),
    Gleich(&ThemeFarben::AndockLeiste, &Klar::Farben::FlaecheUeber),
};

// The two columns are picked by DunkleCodefarben, not by the theme's flag. CodeBezeichner alone
// follows the theme's text colour; the rest are fixed and opaque.
constexpr Zeile kCodeGrund[] = {
    Neu(&ThemeFarben::CodeSchluesselwort, 0xFF0000FF, 0xFF569CD6),
    Neu(&ThemeFarben::CodeZeichenkette, 0xFFFF0000, 0xFFCE9178),
    Neu(&ThemeFarben::CodeZahl, 0xFF098658, 0xFFB5CEA8),
    Neu(&ThemeFarben::CodeKommentar, 0xFF008000, 0xFF57A64A),
    Neu(&ThemeFarben::CodeOperator, 0xFF808080, 0xFFB4B4B4),
    Neu(&ThemeFarben::CodeTyp, 0xFF2B91AF, 0xFF4EC9B0),
    Neu(&ThemeFarben::CodeFunktion, 0xFFFF00FF, 0xFFDCDCAA),
    Neu(&ThemeFarben::CodeVariable, 0xFF1F377F, 0xFF9CDCFE),
    Gleich(&ThemeFarben::CodeBezeichner, &Klar::Farben::TextPrimaer),
};

// In the light column enumerations, interfaces and structures have the same colour as CodeTyp and
// differ only in the dark one. CodeParameter repeats the pair of CodeVariable, so a change there
// has to be made twice.
constexpr Zeile kSemantisch[] = {
    Neu(&ThemeFarben::CodeNamensraum, 0xFF000000, 0xFFDCDCDC),
    Neu(&ThemeFarben::CodeEigenschaft, 0xFF000000, 0xFFDCDCDC),
    Neu(&ThemeFarben::CodeParameter, 0xFF1F377F, 0xFF9CDCFE),
    Neu(&ThemeFarben::CodeKonstante, 0xFF1F377F, 0xFF4FC1FF),
    Neu(&ThemeFarben::CodeAufzaehlung, 0xFF2B91AF, 0xFFB8D7A3),
    Neu(&ThemeFarben::CodeSchnittstelle, 0xFF2B91AF, 0xFFB8D7A3),
    Neu(&ThemeFarben::CodeStruktur, 0xFF2B91AF, 0xFF86C691),
    Neu(&ThemeFarben::CodeMakro, 0xFF6F008A, 0xFFBEB7FF),
};

// Every colour is taken from Klar, so a diagram follows the theme without a light and a dark
// column of its own.
constexpr Zeile kDiagramm[] = {
    Gleich(&ThemeFarben::DiagrammKante, &Klar::Farben::TextSekundaer),
    Gleich(&ThemeFarben::DiagrammAuswahl, &Klar::Farben::Akzent),
    Gleich(&ThemeFarben::DiagrammHintergrund, &Klar::Farben::FensterHintergrund),
};

}  // namespace

// The place through which every Neu row gets its brush; the work is handed on to Klar::Pinsel.
PinselRef Gestalt::Pinsel(std::uint32_t argb) {
  return Klar::Pinsel(argb);
}

// Returns a new brush with the source's colour and the given alpha; the source stays unchanged,
// which matters because other keys may share it.
PinselRef Gestalt::Akzentanteil(const PinselRef& pinsel, std::uint8_t alpha) {
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(pinsel.get());
  // Covers two cases at once, since the cast yields null both for an empty reference and for a
  // brush that is not of one solid colour.
  if (!voll)
    return nullptr;
  graphics::Color farbe = voll->Color();
  // Replaces the alpha instead of multiplying it: a source at 0x80 with 0x99 asked for ends at
  // 0x99, not at 60 percent of 0x80.
  farbe.A = alpha;
  return std::make_shared<graphics::SolidColorBrush>(farbe);
}

// Infers the background from the text on it: bright text means a dark background. This needs
// TextPrimaer in the dictionary; if it is absent or not a solid colour, the answer is false and
// the light code colours are used.
bool Gestalt::DunkleCodefarben(const ResourceDictionary& woerterbuch) {
  const PinselRef text = Gefunden(woerterbuch, &Klar::Farben::TextPrimaer);
  const auto* voll = dynamic_cast<const graphics::SolidColorBrush*>(text.get());
  if (!voll)
    return false;
  const graphics::Color c = voll->Color();
  // Weighted brightness on a scale from 0 to 255, as the weights add up to 1. White gives 255 and
  // counts as dark mode, black gives 0; pure green reaches about 182 and passes the threshold,
  // pure blue only about 18. The alpha plays no part, so translucent white still counts as bright.
  return 0.2126 * c.R + 0.7152 * c.G + 0.0722 * c.B > 128;
}

// The flag passed here has no effect, because kMasse has no row with a light and a dark colour.
void Gestalt::TrageMasse(ResourceDictionary& woerterbuch) {
  Schreibe(woerterbuch, false, kMasse);
}

// Takes the mode as a parameter because a bare dictionary does not say whether it belongs to a
// dark theme.
void Gestalt::TragePlatzhalter(ResourceDictionary& woerterbuch, bool dunkel) {
  Schreibe(woerterbuch, dunkel, kPlatzhalter);
}

// Besides its table it writes two brushes, so calling Schreibe with kEingabe alone would not
// complete this family.
void Gestalt::TrageEingabe(Theme& theme) {
  Schreibe(theme, kEingabe);
  TragePlatzhalter(theme.Resources(), theme.Dunkel);
  // Gefunden, aber ohne Pinsel: ein fokussiertes Feld behält seinen Rand.
  theme.Resources().Setze(&ThemeFarben::FeldRandFokus, PinselRef());
}

// Has to run before TrageTeiler, TrageDatumsfelder, TrageVorschlaege and TrageKlappknoepfe, which
// copy brushes from it.
void Gestalt::TrageListen(Theme& theme) {
  Schreibe(theme, kListen);
}
void Gestalt::TrageBilder(Theme& theme) {
  Schreibe(theme, kBilder);
}
void Gestalt::TrageGitter(Theme& theme) {
  Schreibe(theme, kGitter);
}
// Called before TrageListen it would copy an absent or outdated Trennlinie into TeilerFlaeche.
void Gestalt::TrageTeiler(Theme& theme) {
  Schreibe(theme, kTeiler);
}
void Gestalt::TrageVerweise(Theme& theme) {
  Schreibe(theme, kVerweise);
}
void Gestalt::TrageDialoge(Theme& theme) {
  Schreibe(theme, kDialoge);
}
void Gestalt::TrageKalender(Theme& theme) {
  Schreibe(theme, kKalender);
}
void Gestalt::TrageDatumsfelder(Theme& theme) {
  Schreibe(theme, kDatumsfelder);
}
void Gestalt::TrageZeitauswahl(Theme& theme) {
  Schreibe(theme, kZeitauswahl);
}
void Gestalt::TrageTextauswahl(Theme& theme) {
  Schreibe(theme, kTextauswahl);
}
void Gestalt::TrageVorschlaege(Theme& theme) {
  Schreibe(theme, kVorschlaege);
}
void Gestalt::TrageKlappknoepfe(Theme& theme) {
  Schreibe(theme, kKlappknoepfe);
}
void Gestalt::TrageAuswahlknoepfe(Theme& theme) {
  Schreibe(theme, kAuswahlknoepfe);
}
void Gestalt::TrageDrehknoepfe(Theme& theme) {
  Schreibe(theme, kDrehknoepfe);
}
void Gestalt::TrageBereichsregler(Theme& theme) {
  Schreibe(theme, kBereichsregler);
}
void Gestalt::TrageBewertung(Theme& theme) {
  Schreibe(theme, kBewertung);
}
void Gestalt::TrageFarbwahl(Theme& theme) {
  Schreibe(theme, kFarbwahl);
}
void Gestalt::TrageLeisten(Theme& theme) {
  Schreibe(theme, kLeisten);
}
void Gestalt::TrageAndocken(Theme& theme) {
  Schreibe(theme, kAndocken);
}
void Gestalt::TrageDiagramm(Theme& theme) {
  Schreibe(theme, kDiagramm);
}

// Does not use theme.Dunkel: a theme not flagged as dark whose text is nevertheless bright gets
// the dark column, so code stays readable on its background.
void Gestalt::TrageCodeGrund(Theme& theme) {
  Schreibe(theme.Resources(), DunkleCodefarben(theme.Resources()), kCodeGrund);
}

// Decides anew, but from the same TextPrimaer, which kCodeGrund does not touch; both code tables
// therefore end up in the same column.
void Gestalt::TrageSemantisch(Theme& theme) {
  Schreibe(theme.Resources(), DunkleCodefarben(theme.Resources()), kSemantisch);
}

// Expects the Klar::Farben keys to be in place already, since no table here writes them. Values a
// theme wants to differ must be set after this call, or they are overwritten.
void Gestalt::TrageFamilien(Theme& theme) {
  TrageEingabe(theme);
  // Stands early because four of the families below copy its brushes. When adding a family, place
  // it after every family whose keys it names as a source.
  TrageListen(theme);
  TrageBilder(theme);
  TrageGitter(theme);
  TrageTeiler(theme);
  TrageVerweise(theme);
  TrageDialoge(theme);
  TrageKalender(theme);
  TrageDatumsfelder(theme);
  TrageZeitauswahl(theme);
  TrageTextauswahl(theme);
  TrageVorschlaege(theme);
  TrageKlappknoepfe(theme);
  TrageAuswahlknoepfe(theme);
  TrageDrehknoepfe(theme);
  TrageBereichsregler(theme);
  TrageBewertung(theme);
  TrageFarbwahl(theme);
  TrageLeisten(theme);
  TrageAndocken(theme);
  // Depends only on TextPrimaer and not on the families above, so it could stand elsewhere in the
  // sequence.
  TrageCodeGrund(theme);
  TrageSemantisch(theme);
  TrageDiagramm(theme);
  // A flag and not a brush, although its key is in ThemeFarben; it is written directly, without a
  // table row.
  theme.Resources().Setze(&ThemeFarben::AssistentKreise, false);
}

}  // namespace velmor::ui
