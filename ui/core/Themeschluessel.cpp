/*
 * Defines the typed resource keys a theme's values are filed under and lists them in three fixed
 * tables: the Klar palette, further colours, and measures. Each key joins a value type to a text
 * made of "Klar." or "Theme." and the member's own name; no value is set here. The tables hold the
 * addresses of these keys, and each Alle method hands out its table as a span, so that a caller
 * can go through a group without knowing its members. A new key needs its definition, a row in the
 * matching table and a raised count in the static_assert.
 */
#include "ui/core/Themeschluessel.h"

namespace velmor::ui {

// The text is an ordinary string that the compiler does not compare with the member: renaming
// TextPrimaer alone still compiles and leaves "Klar.TextPrimaer" behind. The nested Farben does
// not show up in the text. Despite the const, the key is visible to other units, because a static
// data member takes its linkage from its class.
const RessourcenSchluessel<PinselRef> Klar::Farben::TextPrimaer("Klar.TextPrimaer");
const RessourcenSchluessel<PinselRef> Klar::Farben::TextSekundaer("Klar.TextSekundaer");
// The ending Aus comes back in FlaecheAus, RandStarkAus, AkzentAus and TextAufAkzentAus. Rand,
// RandUnten and the Alt keys have no such form in this palette, so Aus cannot simply be appended
// to a key name in the hope of finding a partner.
const RessourcenSchluessel<PinselRef> Klar::Farben::TextAus("Klar.TextAus");
// Within this unit the definitions are initialised from top to bottom, but C++ fixes no order
// between units. Unless the key's constructor is evaluated at compile time, a global object
// elsewhere must not read a key during its own construction.
const RessourcenSchluessel<PinselRef> Klar::Farben::FensterHintergrund("Klar.FensterHintergrund");
// Opens a run of four: plain, Ueber, Gedrueckt, Aus. Akzent repeats the run with the same endings.
// In the palette table the two runs lie at 4 to 7 and 15 to 18, so matching entries are 11 apart.
const RessourcenSchluessel<PinselRef> Klar::Farben::Flaeche("Klar.Flaeche");
const RessourcenSchluessel<PinselRef> Klar::Farben::FlaecheUeber("Klar.FlaecheUeber");
const RessourcenSchluessel<PinselRef> Klar::Farben::FlaecheGedrueckt("Klar.FlaecheGedrueckt");
const RessourcenSchluessel<PinselRef> Klar::Farben::FlaecheAus("Klar.FlaecheAus");
// The Rand keys in this palette carry a PinselRef and no width; a width is a key of its own, such
// as ThemeMasse::Randdicke with type Thickness. RandUnten is likewise independent: nothing here
// derives it from Rand.
const RessourcenSchluessel<PinselRef> Klar::Farben::Rand("Klar.Rand");
const RessourcenSchluessel<PinselRef> Klar::Farben::RandUnten("Klar.RandUnten");
const RessourcenSchluessel<PinselRef> Klar::Farben::RandStark("Klar.RandStark");
const RessourcenSchluessel<PinselRef> Klar::Farben::RandStarkAus("Klar.RandStarkAus");
// In the Alt group the state takes the place of the word Flaeche: it is AltUeber, not
// AltFlaecheUeber. The group has three keys and ends with AltGedrueckt.
const RessourcenSchluessel<PinselRef> Klar::Farben::AltFlaeche("Klar.AltFlaeche");
const RessourcenSchluessel<PinselRef> Klar::Farben::AltUeber("Klar.AltUeber");
const RessourcenSchluessel<PinselRef> Klar::Farben::AltGedrueckt("Klar.AltGedrueckt");
const RessourcenSchluessel<PinselRef> Klar::Farben::Akzent("Klar.Akzent");
const RessourcenSchluessel<PinselRef> Klar::Farben::AkzentUeber("Klar.AkzentUeber");
const RessourcenSchluessel<PinselRef> Klar::Farben::AkzentGedrueckt("Klar.AkzentGedrueckt");
const RessourcenSchluessel<PinselRef> Klar::Farben::AkzentAus("Klar.AkzentAus");
// Repeats the pair Rand and RandUnten for Akzent. There is one such pair only, with no form for
// Ueber, Gedrueckt or Aus, although the Akzent key itself has all three.
const RessourcenSchluessel<PinselRef> Klar::Farben::AkzentRand("Klar.AkzentRand");
const RessourcenSchluessel<PinselRef> Klar::Farben::AkzentRandUnten("Klar.AkzentRandUnten");
// One text key faces the plain, Ueber and Gedrueckt forms of Akzent, so its value has to be
// readable on all three. Only AkzentAus has a text partner of its own, TextAufAkzentAus.
const RessourcenSchluessel<PinselRef> Klar::Farben::TextAufAkzent("Klar.TextAufAkzent");
const RessourcenSchluessel<PinselRef> Klar::Farben::TextAufAkzentAus("Klar.TextAufAkzentAus");
// The matching measures are ThemeMasse::FokusDicke and ThemeMasse::FokusInnenDicke. The names do
// not line up letter for letter: there is no measure that carries the word Aussen.
const RessourcenSchluessel<PinselRef> Klar::Farben::FokusAussen("Klar.FokusAussen");
const RessourcenSchluessel<PinselRef> Klar::Farben::FokusInnen("Klar.FokusInnen");
// The palette says ToolTip where ThemeFarben and ThemeMasse say QuickInfo. A search for one of the
// two words therefore misses the keys of the other group.
const RessourcenSchluessel<PinselRef> Klar::Farben::ToolTipFlaeche("Klar.ToolTipFlaeche");
const RessourcenSchluessel<PinselRef> Klar::Farben::ToolTipRand("Klar.ToolTipRand");
const RessourcenSchluessel<PinselRef> Klar::Farben::LeisteFlaeche("Klar.LeisteFlaeche");
const RessourcenSchluessel<PinselRef> Klar::Farben::EingabeAktiv("Klar.EingabeAktiv");
// Not to be confused with the Symbol keys of ThemeFarben: Klar::Farben::Warnung has the text
// "Klar.Warnung", ThemeFarben::SymbolWarnung the text "Theme.SymbolWarnung". They are two objects,
// and nothing here makes one follow the other.
const RessourcenSchluessel<PinselRef> Klar::Farben::Kritisch("Klar.Kritisch");
const RessourcenSchluessel<PinselRef> Klar::Farben::Erfolg("Klar.Erfolg");
const RessourcenSchluessel<PinselRef> Klar::Farben::Warnung("Klar.Warnung");
// Last entry of the palette, at index 32. A key added after it leaves the existing positions
// alone; one inserted higher up moves each entry behind it by one.
const RessourcenSchluessel<PinselRef> Klar::Farben::KnopfFlaeche("Klar.KnopfFlaeche");

// From here on the prefix is "Theme.", and ThemeMasse uses it too. A member name may therefore
// occur in only one of the two classes if the texts are to stay distinct. RandUeber exists only
// here: the palette has Rand, but no key with the text "Klar.RandUeber".
const RessourcenSchluessel<PinselRef> ThemeFarben::RandUeber("Theme.RandUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::SchaltflaecheText("Theme.SchaltflaecheText");
const RessourcenSchluessel<PinselRef> ThemeFarben::QuickInfoText("Theme.QuickInfoText");
// The measures that share the word Griff are split over several keys: Griffdicke, GriffdickeUeber,
// GriffRadius and GriffGroesse in ThemeMasse. The colour side has no Ueber form to go with
// GriffdickeUeber.
const RessourcenSchluessel<PinselRef> ThemeFarben::LeisteGriff("Theme.LeisteGriff");
const RessourcenSchluessel<PinselRef> ThemeFarben::GriffRand("Theme.GriffRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::TextGedrueckt("Theme.TextGedrueckt");
const RessourcenSchluessel<PinselRef> ThemeFarben::PlatzhalterText("Theme.PlatzhalterText");
// A PinselRef, as with the other colours. The nearest measure by name is
// ThemeMasse::FokuslinieDicke, a double, while the ordinary border width is the Thickness
// Randdicke.
const RessourcenSchluessel<PinselRef> ThemeFarben::FeldRandFokus("Theme.FeldRandFokus");
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileUeber("Theme.ZeileUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileGewaehlt("Theme.ZeileGewaehlt");
// Two states at once get a key of their own, since nothing here combines ZeileUeber and
// ZeileGewaehlt into a third value. There is no text key for this combination; ZeileGewaehltText
// is the only one with Gewaehlt in the Zeile group.
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileGewaehltUeber("Theme.ZeileGewaehltUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileGewaehltText("Theme.ZeileGewaehltText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KlappFlaeche("Theme.KlappFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::KlappRand("Theme.KlappRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::Trennlinie("Theme.Trennlinie");
// The colour is called ZeileMarke, but its name partners among the measures drop the first word:
// MarkeBreite and MarkeHoehe, both double.
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileMarke("Theme.ZeileMarke");
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileFokus("Theme.ZeileFokus");
const RessourcenSchluessel<PinselRef> ThemeFarben::ZeileFokusText("Theme.ZeileFokusText");
const RessourcenSchluessel<PinselRef> ThemeFarben::Icon("Theme.Icon");
const RessourcenSchluessel<PinselRef> ThemeFarben::IconAus("Theme.IconAus");
// In the Gitter group only the Kopf keys have forms for Ueber and Gedrueckt. For rows the group
// offers GitterZeileAbwechselnd alone; hover and selection of rows appear under the separate Zeile
// names.
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterFlaeche("Theme.GitterFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterLinie("Theme.GitterLinie");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterKopf("Theme.GitterKopf");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterKopfText("Theme.GitterKopfText");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterKopfUeber("Theme.GitterKopfUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterKopfGedrueckt("Theme.GitterKopfGedrueckt");
const RessourcenSchluessel<PinselRef> ThemeFarben::GitterZeileAbwechselnd("Theme.GitterZeileAbwechselnd");
// Five keys for one part, told apart by the last word. The extents are in ThemeMasse as
// TeilerBreite, TeilerTreffer and TeilerGriffLaenge, three independent values of type double.
const RessourcenSchluessel<PinselRef> ThemeFarben::TeilerFlaeche("Theme.TeilerFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::TeilerGriff("Theme.TeilerGriff");
const RessourcenSchluessel<PinselRef> ThemeFarben::TeilerUeber("Theme.TeilerUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::TeilerGedrueckt("Theme.TeilerGedrueckt");
const RessourcenSchluessel<PinselRef> ThemeFarben::TeilerVorschau("Theme.TeilerVorschau");
// These four carry colour only. Underlining is a separate switch in ThemeMasse, the bool
// VerweisKnopfUnterstrichen, so changing a colour here does not touch it.
const RessourcenSchluessel<PinselRef> ThemeFarben::Verweis("Theme.Verweis");
const RessourcenSchluessel<PinselRef> ThemeFarben::VerweisUeber("Theme.VerweisUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::VerweisGedrueckt("Theme.VerweisGedrueckt");
const RessourcenSchluessel<PinselRef> ThemeFarben::VerweisBesucht("Theme.VerweisBesucht");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogFlaeche("Theme.DialogFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogRand("Theme.DialogRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogFussFlaeche("Theme.DialogFussFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogAbdunklung("Theme.DialogAbdunklung");
// The four Symbol keys stand between two runs of Dialog keys. In the table DialogFlaeche to
// DialogAbdunklung are at 36 to 39, the Symbol keys at 40 to 43 and the Kopfband keys at 44 to 49,
// so a range by position is not the same as a group by name.
const RessourcenSchluessel<PinselRef> ThemeFarben::SymbolInfo("Theme.SymbolInfo");
const RessourcenSchluessel<PinselRef> ThemeFarben::SymbolWarnung("Theme.SymbolWarnung");
const RessourcenSchluessel<PinselRef> ThemeFarben::SymbolFehler("Theme.SymbolFehler");
const RessourcenSchluessel<PinselRef> ThemeFarben::SymbolFrage("Theme.SymbolFrage");
// Five Kopfband keys differ by a colour word, yet there is just one DialogKopfbandText. Its value
// has to be readable on all five. The colour word is part of the name only; the key accepts any
// PinselRef.
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandBlau("Theme.DialogKopfbandBlau");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandGrau("Theme.DialogKopfbandGrau");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandGelb("Theme.DialogKopfbandGelb");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandRot("Theme.DialogKopfbandRot");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandGruen("Theme.DialogKopfbandGruen");
const RessourcenSchluessel<PinselRef> ThemeFarben::DialogKopfbandText("Theme.DialogKopfbandText");
// Seventeen Kalender keys follow, at 50 to 66 in the table. The switches that decide between ways
// of drawing, such as KalenderZustandAlsRand, are not among them but in ThemeMasse as bool keys.
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderFlaeche("Theme.KalenderFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderRand("Theme.KalenderRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderTitelText("Theme.KalenderTitelText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderWochentagText("Theme.KalenderWochentagText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderTagText("Theme.KalenderTagText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderAndererMonatText("Theme.KalenderAndererMonatText");
// KalenderTagUeber and KalenderTagGedrueckt come without a text key. In contrast to Auswahl and
// Heute below, which each have Flaeche, Text and Rand, these two states offer a single colour
// each.
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderTagUeber("Theme.KalenderTagUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderTagGedrueckt("Theme.KalenderTagGedrueckt");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderAuswahlFlaeche("Theme.KalenderAuswahlFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderAuswahlText("Theme.KalenderAuswahlText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderAuswahlRand("Theme.KalenderAuswahlRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderHeuteFlaeche("Theme.KalenderHeuteFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderHeuteText("Theme.KalenderHeuteText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderHeuteRand("Theme.KalenderHeuteRand");
// Only a text colour exists for this state. Its second feature is the bool
// ThemeMasse::KalenderGesperrtDurchgestrichen, so the two have to be set in two different groups.
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderGesperrtText("Theme.KalenderGesperrtText");
// Easily mistaken for KalenderWochentagText further up: one says Woche, the other Wochentag. Both
// are PinselRef keys, so the compiler does not notice when they are swapped.
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderWocheText("Theme.KalenderWocheText");
const RessourcenSchluessel<PinselRef> ThemeFarben::KalenderBereichFlaeche("Theme.KalenderBereichFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::DatumsklappeFlaeche("Theme.DatumsklappeFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::DatumsklappeRand("Theme.DatumsklappeRand");
// Two sets of names begin with Segment. This one, at 69 to 71, stands among the Datumsklappe and
// Walze keys and uses the word Auswahl; the other, at 96 to 101, uses Gewaehlt.
// SegmentAuswahlFlaeche and SegmentFlaecheGewaehlt are different keys with different texts.
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentAuswahlFlaeche("Theme.SegmentAuswahlFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentAuswahlText("Theme.SegmentAuswahlText");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentPlatzhalterText("Theme.SegmentPlatzhalterText");
// The group has no plain WalzeFlaeche: only the Auswahl has a surface of its own, while text has
// three forms, WalzeText, WalzeTextAus and WalzeAuswahlText.
const RessourcenSchluessel<PinselRef> ThemeFarben::WalzeAuswahlFlaeche("Theme.WalzeAuswahlFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::WalzeAuswahlText("Theme.WalzeAuswahlText");
const RessourcenSchluessel<PinselRef> ThemeFarben::WalzeText("Theme.WalzeText");
const RessourcenSchluessel<PinselRef> ThemeFarben::WalzeTextAus("Theme.WalzeTextAus");
const RessourcenSchluessel<PinselRef> ThemeFarben::TextauswahlFlaeche("Theme.TextauswahlFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::TextauswahlText("Theme.TextauswahlText");
// Has no text partner, unlike TextauswahlFlaeche, which stands beside TextauswahlText. This
// definition fills two lines, so from here on an entry's table position can no longer be counted
// off the lines directly: it is number 78, VorschlagFlaeche number 79.
const RessourcenSchluessel<PinselRef> ThemeFarben::TextauswahlFlaecheOhneFokus(
    "Theme.TextauswahlFlaecheOhneFokus");
const RessourcenSchluessel<PinselRef> ThemeFarben::VorschlagFlaeche("Theme.VorschlagFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::VorschlagRand("Theme.VorschlagRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::VorschlagTrefferText("Theme.VorschlagTrefferText");
// This key and LoeschknopfFarbe are the only two members of ThemeFarben that end in Farbe. The
// others name the part that is coloured, such as Text, Rand or Flaeche.
const RessourcenSchluessel<PinselRef> ThemeFarben::SuchsymbolFarbe("Theme.SuchsymbolFarbe");
const RessourcenSchluessel<PinselRef> ThemeFarben::LoeschknopfFarbe("Theme.LoeschknopfFarbe");
const RessourcenSchluessel<PinselRef> ThemeFarben::SuchfeldFlaeche("Theme.SuchfeldFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::SuchfeldRand("Theme.SuchfeldRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::KlappknopfTrenner("Theme.KlappknopfTrenner");
// Not the same as KlappFlaeche: the Klappknopf brings its own surface, border, radius and shadow
// switch. A theme that sets only the general Klapp keys has said nothing under these names.
const RessourcenSchluessel<PinselRef> ThemeFarben::KlappknopfKlappeFlaeche("Theme.KlappknopfKlappeFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::KlappknopfKlappeRand("Theme.KlappknopfKlappeRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::UmschaltknopfAn("Theme.UmschaltknopfAn");
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipFlaeche("Theme.ChipFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipRand("Theme.ChipRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipText("Theme.ChipText");
// Chip names put the part before the state: ChipTextGewaehlt. Zeile names do the reverse:
// ZeileGewaehltText. The exact spelling counts, since the same order appears in the key's text.
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipFlaecheGewaehlt("Theme.ChipFlaecheGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipRandGewaehlt("Theme.ChipRandGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::ChipTextGewaehlt("Theme.ChipTextGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentFlaeche("Theme.SegmentFlaeche");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentRand("Theme.SegmentRand");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentText("Theme.SegmentText");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentFlaecheGewaehlt("Theme.SegmentFlaecheGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentTextGewaehlt("Theme.SegmentTextGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::SegmentTrenner("Theme.SegmentTrenner");
const RessourcenSchluessel<PinselRef> ThemeFarben::DrehknopfFlaecheUeber("Theme.DrehknopfFlaecheUeber");
const RessourcenSchluessel<PinselRef> ThemeFarben::DrehknopfTrenner("Theme.DrehknopfTrenner");
// Spur has an Aus form, Bahn has none. The thickness of the control is the separate double
// ThemeMasse::BereichsreglerDicke, a single value for both.
const RessourcenSchluessel<PinselRef> ThemeFarben::BereichsreglerSpur("Theme.BereichsreglerSpur");
const RessourcenSchluessel<PinselRef> ThemeFarben::BereichsreglerSpurAus("Theme.BereichsreglerSpurAus");
const RessourcenSchluessel<PinselRef> ThemeFarben::BereichsreglerBahn("Theme.BereichsreglerBahn");
// Four states of one sign, each with a full colour of its own. The group has no key for an
// opacity, so BewertungVorschau and BewertungAus are not computed from BewertungStern here.
const RessourcenSchluessel<PinselRef> ThemeFarben::BewertungStern("Theme.BewertungStern");
const RessourcenSchluessel<PinselRef> ThemeFarben::BewertungLeer("Theme.BewertungLeer");
const RessourcenSchluessel<PinselRef> ThemeFarben::BewertungVorschau("Theme.BewertungVorschau");
const RessourcenSchluessel<PinselRef> ThemeFarben::BewertungAus("Theme.BewertungAus");
const RessourcenSchluessel<PinselRef> ThemeFarben::FarbflaecheRand("Theme.FarbflaecheRand");
// The numbering in the name begins at 1 and has nothing to do with the table position:
// Schachbrett1 is entry 112, Schachbrett2 entry 113. The two only make a pair by name; nothing
// checks that their values differ.
const RessourcenSchluessel<PinselRef> ThemeFarben::Schachbrett1("Theme.Schachbrett1");
const RessourcenSchluessel<PinselRef> ThemeFarben::Schachbrett2("Theme.Schachbrett2");
// AndockTitelAktiv has its own text key, AndockTitel without Aktiv has none. AndockReiterGewaehlt
// also stands alone, without a plain AndockReiter beside it.
const RessourcenSchluessel<PinselRef> ThemeFarben::AndockTitelAktiv("Theme.AndockTitelAktiv");
const RessourcenSchluessel<PinselRef> ThemeFarben::AndockTitelAktivText("Theme.AndockTitelAktivText");
const RessourcenSchluessel<PinselRef> ThemeFarben::AndockTitel("Theme.AndockTitel");
const RessourcenSchluessel<PinselRef> ThemeFarben::AndockReiterGewaehlt("Theme.AndockReiterGewaehlt");
const RessourcenSchluessel<PinselRef> ThemeFarben::AndockLeiste("Theme.AndockLeiste");
// Seventeen Code keys begin here, at 119 to 135. Each carries a PinselRef and nothing else, so
// this group can tell kinds of words apart by colour but has no place for a bold or slanted style.
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeSchluesselwort("Theme.CodeSchluesselwort");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeZeichenkette("Theme.CodeZeichenkette");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeZahl("Theme.CodeZahl");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeKommentar("Theme.CodeKommentar");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeOperator("Theme.CodeOperator");
// CodeTyp stands beside CodeAufzaehlung, CodeSchnittstelle and CodeStruktur as an equal. No
// definition makes the narrower three fall back on CodeTyp, so such a fallback cannot be read out
// of the names.
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeTyp("Theme.CodeTyp");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeFunktion("Theme.CodeFunktion");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeVariable("Theme.CodeVariable");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeBezeichner("Theme.CodeBezeichner");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeNamensraum("Theme.CodeNamensraum");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeEigenschaft("Theme.CodeEigenschaft");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeParameter("Theme.CodeParameter");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeKonstante("Theme.CodeKonstante");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeAufzaehlung("Theme.CodeAufzaehlung");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeSchnittstelle("Theme.CodeSchnittstelle");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeStruktur("Theme.CodeStruktur");
const RessourcenSchluessel<PinselRef> ThemeFarben::CodeMakro("Theme.CodeMakro");
const RessourcenSchluessel<PinselRef> ThemeFarben::DiagrammKante("Theme.DiagrammKante");
const RessourcenSchluessel<PinselRef> ThemeFarben::DiagrammAuswahl("Theme.DiagrammAuswahl");
const RessourcenSchluessel<PinselRef> ThemeFarben::DiagrammHintergrund("Theme.DiagrammHintergrund");
// The only key of this group that is not a PinselRef. Because of it the table kFarben has to hold
// pointers to RessourcenSchluesselBasis, and a loop over ThemeFarben::Alle must not assume a
// colour behind each entry. It is the last one, at index 139.
const RessourcenSchluessel<bool> ThemeFarben::AssistentKreise("Theme.AssistentKreise");

// The third group mixes value types: double, bool, std::int32_t, Thickness, CornerRadius and
// GeometrieRef. The type belongs to the key, so changing it here alone does not compile; the
// declaration in the class has to change as well, and with it the values filed under the key.
const RessourcenSchluessel<CornerRadius> ThemeMasse::Eckenradius("Theme.Eckenradius");
const RessourcenSchluessel<double> ThemeMasse::Schaltflaechenhoehe("Theme.Schaltflaechenhoehe");
const RessourcenSchluessel<Thickness> ThemeMasse::Innenabstand("Theme.Innenabstand");
const RessourcenSchluessel<Thickness> ThemeMasse::Randdicke("Theme.Randdicke");
// Kaestchen is a double, and its relatives differ in type: KaestchenRadius is a CornerRadius and
// KaestchenRand a Thickness. The word Rand thus means a width here, while names ending in Rand in
// ThemeFarben are colours.
const RessourcenSchluessel<double> ThemeMasse::Kaestchen("Theme.Kaestchen");
const RessourcenSchluessel<CornerRadius> ThemeMasse::KreisRadius("Theme.KreisRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::KaestchenRadius("Theme.KaestchenRadius");
const RessourcenSchluessel<Thickness> ThemeMasse::KaestchenRand("Theme.KaestchenRand");
const RessourcenSchluessel<double> ThemeMasse::Punkt("Theme.Punkt");
const RessourcenSchluessel<Thickness> ThemeMasse::AuswahlAbstand("Theme.AuswahlAbstand");
// The three Fokus measures are plain double values, so each has one number for all sides.
// Randdicke, a Thickness, can differ from side to side.
const RessourcenSchluessel<double> ThemeMasse::FokusDicke("Theme.FokusDicke");
const RessourcenSchluessel<double> ThemeMasse::FokusInnenDicke("Theme.FokusInnenDicke");
const RessourcenSchluessel<double> ThemeMasse::FokusAbstand("Theme.FokusAbstand");
const RessourcenSchluessel<double> ThemeMasse::Leistendicke("Theme.Leistendicke");
const RessourcenSchluessel<double> ThemeMasse::Griffdicke("Theme.Griffdicke");
const RessourcenSchluessel<double> ThemeMasse::GriffdickeUeber("Theme.GriffdickeUeber");
const RessourcenSchluessel<CornerRadius> ThemeMasse::GriffRadius("Theme.GriffRadius");
// The QuickInfo measures show how the type follows the value: CornerRadius for the corners,
// Thickness for the distance, double for font size and width. The colour QuickInfoText is in
// ThemeFarben.
const RessourcenSchluessel<CornerRadius> ThemeMasse::QuickInfoRadius("Theme.QuickInfoRadius");
const RessourcenSchluessel<Thickness> ThemeMasse::QuickInfoAbstand("Theme.QuickInfoAbstand");
const RessourcenSchluessel<double> ThemeMasse::QuickInfoSchrift("Theme.QuickInfoSchrift");
const RessourcenSchluessel<double> ThemeMasse::QuickInfoBreite("Theme.QuickInfoBreite");
const RessourcenSchluessel<double> ThemeMasse::FeldHoehe("Theme.FeldHoehe");
const RessourcenSchluessel<Thickness> ThemeMasse::FeldAbstand("Theme.FeldAbstand");
const RessourcenSchluessel<CornerRadius> ThemeMasse::FeldRadius("Theme.FeldRadius");
const RessourcenSchluessel<double> ThemeMasse::FokuslinieDicke("Theme.FokuslinieDicke");
const RessourcenSchluessel<double> ThemeMasse::GriffGroesse("Theme.GriffGroesse");
const RessourcenSchluessel<double> ThemeMasse::ReglerPunkt("Theme.ReglerPunkt");
const RessourcenSchluessel<double> ThemeMasse::BalkenLinie("Theme.BalkenLinie");
const RessourcenSchluessel<double> ThemeMasse::BalkenAnzeiger("Theme.BalkenAnzeiger");
// Three independent numbers. Nothing in this unit checks that KippKnopf fits into KippHoehe or
// KippBreite, so whoever changes one value has to look at the other two.
const RessourcenSchluessel<double> ThemeMasse::KippBreite("Theme.KippBreite");
const RessourcenSchluessel<double> ThemeMasse::KippHoehe("Theme.KippHoehe");
const RessourcenSchluessel<double> ThemeMasse::KippKnopf("Theme.KippKnopf");
const RessourcenSchluessel<double> ThemeMasse::ZeileHoehe("Theme.ZeileHoehe");
// ZeileAbstand, BaumAbstand and MenueAbstand are three separate Thickness keys, whereas ZeileHoehe
// and ZeileRadius exist once, without a Baum or Menue form.
const RessourcenSchluessel<Thickness> ThemeMasse::ZeileAbstand("Theme.ZeileAbstand");
const RessourcenSchluessel<Thickness> ThemeMasse::BaumAbstand("Theme.BaumAbstand");
const RessourcenSchluessel<Thickness> ThemeMasse::MenueAbstand("Theme.MenueAbstand");
const RessourcenSchluessel<CornerRadius> ThemeMasse::ZeileRadius("Theme.ZeileRadius");
const RessourcenSchluessel<double> ThemeMasse::MarkeBreite("Theme.MarkeBreite");
const RessourcenSchluessel<double> ThemeMasse::MarkeHoehe("Theme.MarkeHoehe");
const RessourcenSchluessel<double> ThemeMasse::Einrueckung("Theme.Einrueckung");
const RessourcenSchluessel<CornerRadius> ThemeMasse::KlappRadius("Theme.KlappRadius");
const RessourcenSchluessel<Thickness> ThemeMasse::KlappAbstand("Theme.KlappAbstand");
const RessourcenSchluessel<double> ThemeMasse::ReiterHoehe("Theme.ReiterHoehe");
const RessourcenSchluessel<double> ThemeMasse::ReiterStrich("Theme.ReiterStrich");
const RessourcenSchluessel<double> ThemeMasse::IconGroesse("Theme.IconGroesse");
const RessourcenSchluessel<double> ThemeMasse::GitterZeileHoehe("Theme.GitterZeileHoehe");
const RessourcenSchluessel<double> ThemeMasse::GitterKopfHoehe("Theme.GitterKopfHoehe");
const RessourcenSchluessel<Thickness> ThemeMasse::GitterZellAbstand("Theme.GitterZellAbstand");
const RessourcenSchluessel<double> ThemeMasse::TeilerBreite("Theme.TeilerBreite");
const RessourcenSchluessel<double> ThemeMasse::TeilerTreffer("Theme.TeilerTreffer");
const RessourcenSchluessel<double> ThemeMasse::TeilerGriffLaenge("Theme.TeilerGriffLaenge");
// First bool among the measures. A loop over ThemeMasse::Alle therefore meets switches as well as
// lengths, here at position 51, between TeilerGriffLaenge and DialogBreiteMin.
const RessourcenSchluessel<bool> ThemeMasse::VerweisKnopfUnterstrichen("Theme.VerweisKnopfUnterstrichen");
// Lower and upper bound are two unrelated keys. That the minimum does not exceed the maximum is
// not checked here; the values of a theme have to bring that with them.
const RessourcenSchluessel<double> ThemeMasse::DialogBreiteMin("Theme.DialogBreiteMin");
const RessourcenSchluessel<double> ThemeMasse::DialogBreiteMax("Theme.DialogBreiteMax");
// A double, although VorschlagEckenRadius and SuchfeldEckenRadius, with the same ending, are
// CornerRadius keys. One number has to do for all four corners, and a CornerRadius value does not
// match this key's type.
const RessourcenSchluessel<double> ThemeMasse::DialogEckenRadius("Theme.DialogEckenRadius");
const RessourcenSchluessel<Thickness> ThemeMasse::DialogAbstand("Theme.DialogAbstand");
const RessourcenSchluessel<double> ThemeMasse::DialogKnopfAbstand("Theme.DialogKnopfAbstand");
// Five switches for the dialog follow one another, each with a text of its own. As they are
// independent, 2 to the power of 5, or 32, combinations can be expressed, and nothing here rules
// any of them out.
const RessourcenSchluessel<bool> ThemeMasse::DialogBestaetigenZuletzt("Theme.DialogBestaetigenZuletzt");
const RessourcenSchluessel<bool> ThemeMasse::DialogTitelImInhalt("Theme.DialogTitelImInhalt");
const RessourcenSchluessel<bool> ThemeMasse::DialogTextMittig("Theme.DialogTextMittig");
const RessourcenSchluessel<bool> ThemeMasse::DialogKnoepfeGestapelt("Theme.DialogKnoepfeGestapelt");
const RessourcenSchluessel<bool> ThemeMasse::DialogTextknoepfe("Theme.DialogTextknoepfe");
const RessourcenSchluessel<double> ThemeMasse::KalenderZelle("Theme.KalenderZelle");
// Like DialogEckenRadius, this radius is a double. The radius of the surrounding Klappe is a
// different matter: DatumsklappeRadius is a CornerRadius.
const RessourcenSchluessel<double> ThemeMasse::KalenderZellRadius("Theme.KalenderZellRadius");
const RessourcenSchluessel<bool> ThemeMasse::KalenderHeuteGefuellt("Theme.KalenderHeuteGefuellt");
// The second definition that fills two lines. It is entry 65 of the table; KalenderWochentagLaenge
// after it is entry 66.
const RessourcenSchluessel<bool> ThemeMasse::KalenderGesperrtDurchgestrichen(
    "Theme.KalenderGesperrtDurchgestrichen");
// One of three std::int32_t keys in the group, with KalenderFettGewicht and WalzeZeilen. The type
// is part of the key, so a value such as 2.0 of type double belongs to a different kind of key,
// even where the number is whole.
const RessourcenSchluessel<std::int32_t> ThemeMasse::KalenderWochentagLaenge("Theme.KalenderWochentagLaenge");
const RessourcenSchluessel<bool> ThemeMasse::KalenderTitelOben("Theme.KalenderTitelOben");
const RessourcenSchluessel<bool> ThemeMasse::KalenderBereichAlsBand("Theme.KalenderBereichAlsBand");
const RessourcenSchluessel<bool> ThemeMasse::KalenderWochentagGross("Theme.KalenderWochentagGross");
// KalenderHeuteFett and KalenderAuswahlFett only switch; how heavy the type is has its own key,
// KalenderFettGewicht. That number exists once and so serves both cases.
const RessourcenSchluessel<bool> ThemeMasse::KalenderHeuteFett("Theme.KalenderHeuteFett");
const RessourcenSchluessel<bool> ThemeMasse::KalenderAuswahlFett("Theme.KalenderAuswahlFett");
const RessourcenSchluessel<bool> ThemeMasse::KalenderWochenKopf("Theme.KalenderWochenKopf");
// KalenderRingDicke and KalenderRandDicke look alike but differ in type: a double here, a
// Thickness with separate sides in the next line.
const RessourcenSchluessel<double> ThemeMasse::KalenderRingDicke("Theme.KalenderRingDicke");
const RessourcenSchluessel<Thickness> ThemeMasse::KalenderRandDicke("Theme.KalenderRandDicke");
const RessourcenSchluessel<bool> ThemeMasse::KalenderZustandAlsRand("Theme.KalenderZustandAlsRand");
const RessourcenSchluessel<std::int32_t> ThemeMasse::KalenderFettGewicht("Theme.KalenderFettGewicht");
// This key and ZeitfeldKnopfSymbol are the only two with a GeometrieRef. A theme can thereby
// exchange a shape, not just its size or colour. Such a value is a reference, so a reader that
// copies numbers from ThemeMasse has to treat these two entries differently.
const RessourcenSchluessel<GeometrieRef> ThemeMasse::DatumsfeldKnopfSymbol("Theme.DatumsfeldKnopfSymbol");
const RessourcenSchluessel<double> ThemeMasse::DatumsfeldKnopfBreite("Theme.DatumsfeldKnopfBreite");
const RessourcenSchluessel<double> ThemeMasse::DatumsfeldDrehknopfBreite("Theme.DatumsfeldDrehknopfBreite");
const RessourcenSchluessel<CornerRadius> ThemeMasse::DatumsklappeRadius("Theme.DatumsklappeRadius");
// A plain double despite the ending Abstand, which stands for a Thickness in FeldAbstand,
// KlappAbstand and DialogAbstand. The ending does not tell the type; the definition does.
const RessourcenSchluessel<double> ThemeMasse::DatumsklappeAbstand("Theme.DatumsklappeAbstand");
const RessourcenSchluessel<bool> ThemeMasse::DatumsklappeSchatten("Theme.DatumsklappeSchatten");
const RessourcenSchluessel<GeometrieRef> ThemeMasse::ZeitfeldKnopfSymbol("Theme.ZeitfeldKnopfSymbol");
const RessourcenSchluessel<double> ThemeMasse::WalzeZeilenHoehe("Theme.WalzeZeilenHoehe");
// A count, hence an integer, next to the row height as a double. With a height of 32 and 5 rows,
// for example, the rows take up 160 units together; no key holds that product.
const RessourcenSchluessel<std::int32_t> ThemeMasse::WalzeZeilen("Theme.WalzeZeilen");
const RessourcenSchluessel<double> ThemeMasse::ZeitklappeBreite("Theme.ZeitklappeBreite");
const RessourcenSchluessel<bool> ThemeMasse::ZeitklappeKnopfleiste("Theme.ZeitklappeKnopfleiste");
const RessourcenSchluessel<CornerRadius> ThemeMasse::VorschlagEckenRadius("Theme.VorschlagEckenRadius");
const RessourcenSchluessel<bool> ThemeMasse::VorschlagSchatten("Theme.VorschlagSchatten");
const RessourcenSchluessel<CornerRadius> ThemeMasse::SuchfeldEckenRadius("Theme.SuchfeldEckenRadius");
// Decides a side with a bool: false leaves the other side as the only alternative. The colour of
// the same symbol is ThemeFarben::SuchsymbolFarbe, in the other table.
const RessourcenSchluessel<bool> ThemeMasse::SuchsymbolRechts("Theme.SuchsymbolRechts");
const RessourcenSchluessel<double> ThemeMasse::KlappknopfTrennerAbstand("Theme.KlappknopfTrennerAbstand");
const RessourcenSchluessel<double> ThemeMasse::KlappknopfPfeilBreite("Theme.KlappknopfPfeilBreite");
const RessourcenSchluessel<CornerRadius> ThemeMasse::KlappknopfKlappeRadius("Theme.KlappknopfKlappeRadius");
const RessourcenSchluessel<bool> ThemeMasse::KlappknopfKlappeSchatten("Theme.KlappknopfKlappeSchatten");
const RessourcenSchluessel<double> ThemeMasse::ChipHoehe("Theme.ChipHoehe");
const RessourcenSchluessel<CornerRadius> ThemeMasse::ChipRadius("Theme.ChipRadius");
const RessourcenSchluessel<double> ThemeMasse::ChipAbstand("Theme.ChipAbstand");
const RessourcenSchluessel<double> ThemeMasse::SegmentHoehe("Theme.SegmentHoehe");
const RessourcenSchluessel<CornerRadius> ThemeMasse::SegmentRadius("Theme.SegmentRadius");
// Two independent switches for the selected segment. Both may be true or both false, so code that
// reads them cannot treat one as the opposite of the other.
const RessourcenSchluessel<bool> ThemeMasse::SegmentSchieber("Theme.SegmentSchieber");
const RessourcenSchluessel<bool> ThemeMasse::SegmentHaken("Theme.SegmentHaken");
const RessourcenSchluessel<double> ThemeMasse::DrehknopfBreite("Theme.DrehknopfBreite");
const RessourcenSchluessel<double> ThemeMasse::DrehknopfSymbolGroesse("Theme.DrehknopfSymbolGroesse");
// Three switches describe the Drehknopf, giving eight combinations. They are not alternatives of
// one setting; each has to be read by itself.
const RessourcenSchluessel<bool> ThemeMasse::DrehknopfGeteilt("Theme.DrehknopfGeteilt");
const RessourcenSchluessel<bool> ThemeMasse::DrehknopfUebereinander("Theme.DrehknopfUebereinander");
const RessourcenSchluessel<bool> ThemeMasse::DrehknopfPlusMinus("Theme.DrehknopfPlusMinus");
const RessourcenSchluessel<double> ThemeMasse::BereichsreglerDicke("Theme.BereichsreglerDicke");
const RessourcenSchluessel<double> ThemeMasse::BereichsreglerGriffGroesse("Theme.BereichsreglerGriffGroesse");
const RessourcenSchluessel<double> ThemeMasse::BewertungGroesse("Theme.BewertungGroesse");
const RessourcenSchluessel<double> ThemeMasse::BewertungAbstand("Theme.BewertungAbstand");
const RessourcenSchluessel<CornerRadius> ThemeMasse::FarbflaecheRadius("Theme.FarbflaecheRadius");
const RessourcenSchluessel<double> ThemeMasse::FarbauswahlRing("Theme.FarbauswahlRing");
const RessourcenSchluessel<double> ThemeMasse::FarbreglerHoehe("Theme.FarbreglerHoehe");
const RessourcenSchluessel<CornerRadius> ThemeMasse::FarbreglerRadius("Theme.FarbreglerRadius");
// The Farbfeld keys split into size, corners and gap. Size and gap are double, the corners a
// CornerRadius. FarbfeldRadius, FarbreglerRadius and FarbflaecheRadius are separate keys, so a
// theme sets three radii.
const RessourcenSchluessel<double> ThemeMasse::FarbfeldGroesse("Theme.FarbfeldGroesse");
const RessourcenSchluessel<CornerRadius> ThemeMasse::FarbfeldRadius("Theme.FarbfeldRadius");
const RessourcenSchluessel<double> ThemeMasse::FarbfeldAbstand("Theme.FarbfeldAbstand");
const RessourcenSchluessel<double> ThemeMasse::FarbvorschauHoehe("Theme.FarbvorschauHoehe");
const RessourcenSchluessel<double> ThemeMasse::FarbwahlKlappeBreite("Theme.FarbwahlKlappeBreite");
// Six radii in a row, all CornerRadius, for six different parts. None refers to the general
// Eckenradius: a common corner shape has to be entered under each name.
const RessourcenSchluessel<CornerRadius> ThemeMasse::LeisteRadius("Theme.LeisteRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::BenachrichtigungRadius("Theme.BenachrichtigungRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::SnackbarRadius("Theme.SnackbarRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::KarteRadius("Theme.KarteRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::AndockReiterRadius("Theme.AndockReiterRadius");
const RessourcenSchluessel<CornerRadius> ThemeMasse::AndockFensterRadius("Theme.AndockFensterRadius");
// Closes the measures at index 127. A key added here goes to the end of kMasse too, and the
// expected count rises from 128 to 129.
const RessourcenSchluessel<double> ThemeMasse::AndockLinie("Theme.AndockLinie");

namespace {

// The element type is the typed key, possible because the whole palette is made of PinselRef keys.
// A key with another value type would not compile here. The table can be constexpr even if the
// keys are built at start-up, because the address of a static object is a constant expression;
// reading through such an address is still bound to the key having been constructed.
constexpr const RessourcenSchluessel<PinselRef>* kPalette[] = {
    &Klar::Farben::TextPrimaer,
    &Klar::Farben::TextSekundaer,
    &Klar::Farben::TextAus,
    &Klar::Farben::FensterHintergrund,
    &Klar::Farben::Flaeche,
    &Klar::Farben::FlaecheUeber,
    &Klar::Farben::FlaecheGedrueckt,
    &Klar::Farben::FlaecheAus,
    &Klar::Farben::Rand,
    &Klar::Farben::RandUnten,
    &Klar::Farben::RandStark,
    &Klar::Farben::RandStarkAus,
    &Klar::Farben::AltFlaeche,
    &Klar::Farben::AltUeber,
    &Klar::Farben::AltGedrueckt,
    &Klar::Farben::Akzent,
    &Klar::Farben::AkzentUeber,
    &Klar::Farben::AkzentGedrueckt,
    &Klar::Farben::AkzentAus,
    &Klar::Farben::AkzentRand,
    &Klar::Farben::AkzentRandUnten,
    &Klar::Farben::TextAufAkzent,
    &Klar::Farben::TextAufAkzentAus,
    &Klar::Farben::FokusAussen,
    &Klar::Farben::FokusInnen,
    &Klar::Farben::ToolTipFlaeche,
    &Klar::Farben::ToolTipRand,
    &Klar::Farben::LeisteFlaeche,
    &Klar::Farben::EingabeAktiv,
    &Klar::Farben::Kritisch,
    &Klar::Farben::Erfolg,
    &Klar::Farben::Warnung,
    &Klar::Farben::KnopfFlaeche,
};

// Holds base pointers so that the bool key AssistentKreise fits beside the colours. That loses the
// static type: from an entry alone a caller cannot take the PinselRef form without first finding
// out which kind of key it is. The order follows the definitions above, which makes the two lists
// easy to compare. As the size comes from the rows, a forgotten or doubled row changes it.
constexpr const RessourcenSchluesselBasis* kFarben[] = {
    &ThemeFarben::RandUeber,
    &ThemeFarben::SchaltflaecheText,
    &ThemeFarben::QuickInfoText,
    &ThemeFarben::LeisteGriff,
    &ThemeFarben::GriffRand,
    &ThemeFarben::TextGedrueckt,
    &ThemeFarben::PlatzhalterText,
    &ThemeFarben::FeldRandFokus,
    &ThemeFarben::ZeileUeber,
    &ThemeFarben::ZeileGewaehlt,
    &ThemeFarben::ZeileGewaehltUeber,
    &ThemeFarben::ZeileGewaehltText,
    &ThemeFarben::KlappFlaeche,
    &ThemeFarben::KlappRand,
    &ThemeFarben::Trennlinie,
    &ThemeFarben::ZeileMarke,
    &ThemeFarben::ZeileFokus,
    &ThemeFarben::ZeileFokusText,
    &ThemeFarben::Icon,
    &ThemeFarben::IconAus,
    &ThemeFarben::GitterFlaeche,
    &ThemeFarben::GitterLinie,
    &ThemeFarben::GitterKopf,
    &ThemeFarben::GitterKopfText,
    &ThemeFarben::GitterKopfUeber,
    &ThemeFarben::GitterKopfGedrueckt,
    &ThemeFarben::GitterZeileAbwechselnd,
    &ThemeFarben::TeilerFlaeche,
    &ThemeFarben::TeilerGriff,
    &ThemeFarben::TeilerUeber,
    &ThemeFarben::TeilerGedrueckt,
    &ThemeFarben::TeilerVorschau,
    &ThemeFarben::Verweis,
    &ThemeFarben::VerweisUeber,
    &ThemeFarben::VerweisGedrueckt,
    &ThemeFarben::VerweisBesucht,
    &ThemeFarben::DialogFlaeche,
    &ThemeFarben::DialogRand,
    &ThemeFarben::DialogFussFlaeche,
    &ThemeFarben::DialogAbdunklung,
    &ThemeFarben::SymbolInfo,
    &ThemeFarben::SymbolWarnung,
    &ThemeFarben::SymbolFehler,
    &ThemeFarben::SymbolFrage,
    &ThemeFarben::DialogKopfbandBlau,
    &ThemeFarben::DialogKopfbandGrau,
    &ThemeFarben::DialogKopfbandGelb,
    &ThemeFarben::DialogKopfbandRot,
    &ThemeFarben::DialogKopfbandGruen,
    &ThemeFarben::DialogKopfbandText,
    &ThemeFarben::KalenderFlaeche,
    &ThemeFarben::KalenderRand,
    &ThemeFarben::KalenderTitelText,
    &ThemeFarben::KalenderWochentagText,
    &ThemeFarben::KalenderTagText,
    &ThemeFarben::KalenderAndererMonatText,
    &ThemeFarben::KalenderTagUeber,
    &ThemeFarben::KalenderTagGedrueckt,
    &ThemeFarben::KalenderAuswahlFlaeche,
    &ThemeFarben::KalenderAuswahlText,
    &ThemeFarben::KalenderAuswahlRand,
    &ThemeFarben::KalenderHeuteFlaeche,
    &ThemeFarben::KalenderHeuteText,
    &ThemeFarben::KalenderHeuteRand,
    &ThemeFarben::KalenderGesperrtText,
    &ThemeFarben::KalenderWocheText,
    &ThemeFarben::KalenderBereichFlaeche,
    &ThemeFarben::DatumsklappeFlaeche,
    &ThemeFarben::DatumsklappeRand,
    &ThemeFarben::SegmentAuswahlFlaeche,
    &ThemeFarben::SegmentAuswahlText,
    &ThemeFarben::SegmentPlatzhalterText,
    &ThemeFarben::WalzeAuswahlFlaeche,
    &ThemeFarben::WalzeAuswahlText,
    &ThemeFarben::WalzeText,
    &ThemeFarben::WalzeTextAus,
    &ThemeFarben::TextauswahlFlaeche,
    &ThemeFarben::TextauswahlText,
    &ThemeFarben::TextauswahlFlaecheOhneFokus,
    &ThemeFarben::VorschlagFlaeche,
    &ThemeFarben::VorschlagRand,
    &ThemeFarben::VorschlagTrefferText,
    &ThemeFarben::SuchsymbolFarbe,
    &ThemeFarben::LoeschknopfFarbe,
    &ThemeFarben::SuchfeldFlaeche,
    &ThemeFarben::SuchfeldRand,
    &ThemeFarben::KlappknopfTrenner,
    &ThemeFarben::KlappknopfKlappeFlaeche,
    &ThemeFarben::KlappknopfKlappeRand,
    &ThemeFarben::UmschaltknopfAn,
    &ThemeFarben::ChipFlaeche,
    &ThemeFarben::ChipRand,
    &ThemeFarben::ChipText,
    &ThemeFarben::ChipFlaecheGewaehlt,
    &ThemeFarben::ChipRandGewaehlt,
    &ThemeFarben::ChipTextGewaehlt,
    &ThemeFarben::SegmentFlaeche,
    &ThemeFarben::SegmentRand,
    &ThemeFarben::SegmentText,
    &ThemeFarben::SegmentFlaecheGewaehlt,
    &ThemeFarben::SegmentTextGewaehlt,
    &ThemeFarben::SegmentTrenner,
    &ThemeFarben::DrehknopfFlaecheUeber,
    &ThemeFarben::DrehknopfTrenner,
    &ThemeFarben::BereichsreglerSpur,
    &ThemeFarben::BereichsreglerSpurAus,
    &ThemeFarben::BereichsreglerBahn,
    &ThemeFarben::BewertungStern,
    &ThemeFarben::BewertungLeer,
    &ThemeFarben::BewertungVorschau,
    &ThemeFarben::BewertungAus,
    &ThemeFarben::FarbflaecheRand,
    &ThemeFarben::Schachbrett1,
    &ThemeFarben::Schachbrett2,
    &ThemeFarben::AndockTitelAktiv,
    &ThemeFarben::AndockTitelAktivText,
    &ThemeFarben::AndockTitel,
    &ThemeFarben::AndockReiterGewaehlt,
    &ThemeFarben::AndockLeiste,
    &ThemeFarben::CodeSchluesselwort,
    &ThemeFarben::CodeZeichenkette,
    &ThemeFarben::CodeZahl,
    &ThemeFarben::CodeKommentar,
    &ThemeFarben::CodeOperator,
    &ThemeFarben::CodeTyp,
    &ThemeFarben::CodeFunktion,
    &ThemeFarben::CodeVariable,
    &ThemeFarben::CodeBezeichner,
    &ThemeFarben::CodeNamensraum,
    &ThemeFarben::CodeEigenschaft,
    &ThemeFarben::CodeParameter,
    &ThemeFarben::CodeKonstante,
    &ThemeFarben::CodeAufzaehlung,
    &ThemeFarben::CodeSchnittstelle,
    &ThemeFarben::CodeStruktur,
    &ThemeFarben::CodeMakro,
    &ThemeFarben::DiagrammKante,
    &ThemeFarben::DiagrammAuswahl,
    &ThemeFarben::DiagrammHintergrund,
    &ThemeFarben::AssistentKreise,
};

// Uses base pointers for the same reason, here for six value types. The const before the type
// protects the keys, and constexpr makes the pointers themselves constant, so neither a key nor a
// row can be replaced through this table. A row may be moved without breaking the build, but
// positions seen by callers of Alle then change.
constexpr const RessourcenSchluesselBasis* kMasse[] = {
    &ThemeMasse::Eckenradius,
    &ThemeMasse::Schaltflaechenhoehe,
    &ThemeMasse::Innenabstand,
    &ThemeMasse::Randdicke,
    &ThemeMasse::Kaestchen,
    &ThemeMasse::KreisRadius,
    &ThemeMasse::KaestchenRadius,
    &ThemeMasse::KaestchenRand,
    &ThemeMasse::Punkt,
    &ThemeMasse::AuswahlAbstand,
    &ThemeMasse::FokusDicke,
    &ThemeMasse::FokusInnenDicke,
    &ThemeMasse::FokusAbstand,
    &ThemeMasse::Leistendicke,
    &ThemeMasse::Griffdicke,
    &ThemeMasse::GriffdickeUeber,
    &ThemeMasse::GriffRadius,
    &ThemeMasse::QuickInfoRadius,
    &ThemeMasse::QuickInfoAbstand,
    &ThemeMasse::QuickInfoSchrift,
    &ThemeMasse::QuickInfoBreite,
    &ThemeMasse::FeldHoehe,
    &ThemeMasse::FeldAbstand,
    &ThemeMasse::FeldRadius,
    &ThemeMasse::FokuslinieDicke,
    &ThemeMasse::GriffGroesse,
    &ThemeMasse::ReglerPunkt,
    &ThemeMasse::BalkenLinie,
    &ThemeMasse::BalkenAnzeiger,
    &ThemeMasse::KippBreite,
    &ThemeMasse::KippHoehe,
    &ThemeMasse::KippKnopf,
    &ThemeMasse::ZeileHoehe,
    &ThemeMasse::ZeileAbstand,
    &ThemeMasse::BaumAbstand,
    &ThemeMasse::MenueAbstand,
    &ThemeMasse::ZeileRadius,
    &ThemeMasse::MarkeBreite,
    &ThemeMasse::MarkeHoehe,
    &ThemeMasse::Einrueckung,
    &ThemeMasse::KlappRadius,
    &ThemeMasse::KlappAbstand,
    &ThemeMasse::ReiterHoehe,
    &ThemeMasse::ReiterStrich,
    &ThemeMasse::IconGroesse,
    &ThemeMasse::GitterZeileHoehe,
    &ThemeMasse::GitterKopfHoehe,
    &ThemeMasse::GitterZellAbstand,
    &ThemeMasse::TeilerBreite,
    &ThemeMasse::TeilerTreffer,
    &ThemeMasse::TeilerGriffLaenge,
    &ThemeMasse::VerweisKnopfUnterstrichen,
    &ThemeMasse::DialogBreiteMin,
    &ThemeMasse::DialogBreiteMax,
    &ThemeMasse::DialogEckenRadius,
    &ThemeMasse::DialogAbstand,
    &ThemeMasse::DialogKnopfAbstand,
    &ThemeMasse::DialogBestaetigenZuletzt,
    &ThemeMasse::DialogTitelImInhalt,
    &ThemeMasse::DialogTextMittig,
    &ThemeMasse::DialogKnoepfeGestapelt,
    &ThemeMasse::DialogTextknoepfe,
    &ThemeMasse::KalenderZelle,
    &ThemeMasse::KalenderZellRadius,
    &ThemeMasse::KalenderHeuteGefuellt,
    &ThemeMasse::KalenderGesperrtDurchgestrichen,
    &ThemeMasse::KalenderWochentagLaenge,
    &ThemeMasse::KalenderTitelOben,
    &ThemeMasse::KalenderBereichAlsBand,
    &ThemeMasse::KalenderWochentagGross,
    &ThemeMasse::KalenderHeuteFett,
    &ThemeMasse::KalenderAuswahlFett,
    &ThemeMasse::KalenderWochenKopf,
    &ThemeMasse::KalenderRingDicke,
    &ThemeMasse::KalenderRandDicke,
    &ThemeMasse::KalenderZustandAlsRand,
    &ThemeMasse::KalenderFettGewicht,
    &ThemeMasse::DatumsfeldKnopfSymbol,
    &ThemeMasse::DatumsfeldKnopfBreite,
    &ThemeMasse::DatumsfeldDrehknopfBreite,
    &ThemeMasse::DatumsklappeRadius,
    &ThemeMasse::DatumsklappeAbstand,
    &ThemeMasse::DatumsklappeSchatten,
    &ThemeMasse::ZeitfeldKnopfSymbol,
    &ThemeMasse::WalzeZeilenHoehe,
    &ThemeMasse::WalzeZeilen,
    &ThemeMasse::ZeitklappeBreite,
    &ThemeMasse::ZeitklappeKnopfleiste,
    &ThemeMasse::VorschlagEckenRadius,
    &ThemeMasse::VorschlagSchatten,
    &ThemeMasse::SuchfeldEckenRadius,
    &ThemeMasse::SuchsymbolRechts,
    &ThemeMasse::KlappknopfTrennerAbstand,
    &ThemeMasse::KlappknopfPfeilBreite,
    &ThemeMasse::KlappknopfKlappeRadius,
    &ThemeMasse::KlappknopfKlappeSchatten,
    &ThemeMasse::ChipHoehe,
    &ThemeMasse::ChipRadius,
    &ThemeMasse::ChipAbstand,
    &ThemeMasse::SegmentHoehe,
    &ThemeMasse::SegmentRadius,
    &ThemeMasse::SegmentSchieber,
    &ThemeMasse::SegmentHaken,
    &ThemeMasse::DrehknopfBreite,
    &ThemeMasse::DrehknopfSymbolGroesse,
    &ThemeMasse::DrehknopfGeteilt,
    &ThemeMasse::DrehknopfUebereinander,
    &ThemeMasse::DrehknopfPlusMinus,
    &ThemeMasse::BereichsreglerDicke,
    &ThemeMasse::BereichsreglerGriffGroesse,
    &ThemeMasse::BewertungGroesse,
    &ThemeMasse::BewertungAbstand,
    &ThemeMasse::FarbflaecheRadius,
    &ThemeMasse::FarbauswahlRing,
    &ThemeMasse::FarbreglerHoehe,
    &ThemeMasse::FarbreglerRadius,
    &ThemeMasse::FarbfeldGroesse,
    &ThemeMasse::FarbfeldRadius,
    &ThemeMasse::FarbfeldAbstand,
    &ThemeMasse::FarbvorschauHoehe,
    &ThemeMasse::FarbwahlKlappeBreite,
    &ThemeMasse::LeisteRadius,
    &ThemeMasse::BenachrichtigungRadius,
    &ThemeMasse::SnackbarRadius,
    &ThemeMasse::KarteRadius,
    &ThemeMasse::AndockReiterRadius,
    &ThemeMasse::AndockFensterRadius,
    &ThemeMasse::AndockLinie,
};

// Stops the build when a row is added or removed without adjusting the number. It counts rows, not
// definitions: a thirty-fourth key that is defined but not entered leaves the size at 33, and the
// check still passes.
static_assert(std::size(kPalette) == 33);
// A count does not show which rows are present. If one key stood twice and another were absent,
// the sum would still be 140, so after a change the rows have to be compared with the definitions
// as well.
static_assert(std::size(kFarben) == 140);
static_assert(std::size(kMasse) == 128);

}  // namespace

// The span points straight into the table and copies nothing. The table has static storage, so the
// span stays usable after the call. The element type keeps PinselRef visible, and a caller can use
// the entries as typed keys without a cast.
std::span<const RessourcenSchluessel<PinselRef>* const> Klar::Farben::Alle() noexcept {
  return kPalette;
}

// Returns base pointers, unlike the palette's Alle. The two spans therefore have different types,
// but a single palette entry converts to the base pointer, so both groups can be handed one by one
// to the same function.
std::span<const RessourcenSchluesselBasis* const> ThemeFarben::Alle() noexcept {
  return kFarben;
}

// Covers the measures only. To reach the complete set of this unit a caller has to go through all
// three Alle methods, which gives 33 + 140 + 128 = 301 keys. The three text keys defined directly
// in Theme are not among them.
std::span<const RessourcenSchluesselBasis* const> ThemeMasse::Alle() noexcept {
  return kMasse;
}

}  // namespace velmor::ui
