/*
 * Declares the identities under which panels, controls and the theme meet in the resource
 * dictionary: 33 palette brushes, 140 further colour entries and 128 measures, 301 key objects in
 * all. No value is held here; the template argument of a key only says which type of value belongs
 * under it. A user names a key, the theme enters a value under the same object, and the two meet
 * because both refer to one address, so no text names are compared. The three structs are mere
 * scopes, and ThemeFarben reaches the palette by reference instead of declaring it again. Each
 * struct also offers its own keys as a list, and only the three lists together cover everything.
 */
#pragma once

// Die Schlüssel des eingebauten Themas: die 33 Pinsel der Palette („Klar.“), die Farben und Flaggen
// („Theme.“, ThemeFarben) und die Masse, Flaggen, Ecken, Ränder, Zahlen und Formen („Theme.“,
// ThemeMasse). Sie liegen hier, unter dem Thema, damit Panels, Knöpfe, Textfelder und Andocken sie
// nachschlagen können, ohne das Thema zu kennen; die Werte trägt erst das Thema ein.
//
// Jeder Schlüssel ist ein statisches Objekt, beim Programmstart vor jedem Thread angelegt und danach
// unveränderlich; ein Schlüssel ist nur sich selbst gleich. ThemeFarben bietet die Palette als
// dieselben Objekte an wie Klar::Farben.

#include <cstdint>
#include <span>

#include "ui/core/Eigenschaftstypen.h"
#include "ui/core/ResourceDictionary.h"

namespace velmor::ui {

namespace Klar {

// Die Palette, in der Reihenfolge ihrer Tafel.
struct Farben {
  // The struct is used as a scope for static members, so no object of it is ever needed. With the
  // C++20 rules that std::span brings along, a declared constructor also stops the type from being
  // an aggregate, so that even Farben{} does not compile.
  Farben() = delete;
  // This and the lines below are declarations only; each key needs exactly one definition in one
  // source file, or the linker complains as soon as it is used. The address of a key may be taken
  // at any time because its storage is static. Reading its content from another static initialiser
  // is different: C++ gives no order between dynamic initialisers of separate source files.
  static const RessourcenSchluessel<PinselRef> TextPrimaer;
  static const RessourcenSchluessel<PinselRef> TextSekundaer;
  static const RessourcenSchluessel<PinselRef> TextAus;
  static const RessourcenSchluessel<PinselRef> FensterHintergrund;
  static const RessourcenSchluessel<PinselRef> Flaeche;
  static const RessourcenSchluessel<PinselRef> FlaecheUeber;
  static const RessourcenSchluessel<PinselRef> FlaecheGedrueckt;
  static const RessourcenSchluessel<PinselRef> FlaecheAus;
  static const RessourcenSchluessel<PinselRef> Rand;
  static const RessourcenSchluessel<PinselRef> RandUnten;
  static const RessourcenSchluessel<PinselRef> RandStark;
  static const RessourcenSchluessel<PinselRef> RandStarkAus;
  static const RessourcenSchluessel<PinselRef> AltFlaeche;
  static const RessourcenSchluessel<PinselRef> AltUeber;
  static const RessourcenSchluessel<PinselRef> AltGedrueckt;
  static const RessourcenSchluessel<PinselRef> Akzent;
  // States are separate keys, not variations computed from a base key. Entering a new brush under
  // Akzent therefore leaves the values under AkzentUeber, AkzentGedrueckt and AkzentAus as they
  // were; whoever recolours the accent has to enter each of them.
  static const RessourcenSchluessel<PinselRef> AkzentUeber;
  static const RessourcenSchluessel<PinselRef> AkzentGedrueckt;
  static const RessourcenSchluessel<PinselRef> AkzentAus;
  static const RessourcenSchluessel<PinselRef> AkzentRand;
  static const RessourcenSchluessel<PinselRef> AkzentRandUnten;
  // The brush for text on the accent is independent of Akzent and of TextPrimaer. When the accent
  // changes from dark to light, nothing here adapts the text, so both values have to be chosen
  // together.
  static const RessourcenSchluessel<PinselRef> TextAufAkzent;
  static const RessourcenSchluessel<PinselRef> TextAufAkzentAus;
  static const RessourcenSchluessel<PinselRef> FokusAussen;
  static const RessourcenSchluessel<PinselRef> FokusInnen;
  static const RessourcenSchluessel<PinselRef> ToolTipFlaeche;
  static const RessourcenSchluessel<PinselRef> ToolTipRand;
  static const RessourcenSchluessel<PinselRef> LeisteFlaeche;
  static const RessourcenSchluessel<PinselRef> EingabeAktiv;
  static const RessourcenSchluessel<PinselRef> Kritisch;
  static const RessourcenSchluessel<PinselRef> Erfolg;
  static const RessourcenSchluessel<PinselRef> Warnung;
  // The 33rd and last palette key. A new one needs more than a line here: a definition, a place in
  // the list returned by Alle, an alias in ThemeFarben if it is to be reachable there, and a
  // corrected count in the comments. KnopfFlaeche is also a key apart from Flaeche, so a value
  // under one says nothing about the other.
  static const RessourcenSchluessel<PinselRef> KnopfFlaeche;

  // The element type keeps PinselRef, because all palette keys share this value type; a caller can
  // walk the list and use each entry as a brush key without a cast. The span does not own its
  // elements, and both the pointers and the keys are const, so a caller can neither reorder the
  // list nor alter a key through it.
  static std::span<const RessourcenSchluessel<PinselRef>* const> Alle() noexcept;
};

}  // namespace Klar

// 139 Pinsel und eine Flagge; dazu die Palette als dieselben Schlüssel.
struct ThemeFarben {
  // Through this scope 173 keys can be named: 33 aliases and 140 keys of its own, which makes 172
  // brushes and one flag. Only the 140 appear in its Alle; the aliases are left to the palette
  // list, so that walking both lists meets each key once.
  ThemeFarben() = delete;

  // The ampersand carries the meaning here. As a reference, ThemeFarben::TextPrimaer has the same
  // address as Klar::Farben::TextPrimaer, and a value entered under one name is found under the
  // other. Without it a second object would arise, equal only to itself, and lookups through the
  // two names would part ways. Binding a constexpr reference needs only the static address and not
  // the content of the key, so the aliases are ready before any dynamic initialisation runs.
  static constexpr const RessourcenSchluessel<PinselRef>& TextPrimaer = Klar::Farben::TextPrimaer;
  static constexpr const RessourcenSchluessel<PinselRef>& TextSekundaer = Klar::Farben::TextSekundaer;
  static constexpr const RessourcenSchluessel<PinselRef>& TextAus = Klar::Farben::TextAus;
  static constexpr const RessourcenSchluessel<PinselRef>& FensterHintergrund =
      Klar::Farben::FensterHintergrund;
  static constexpr const RessourcenSchluessel<PinselRef>& Flaeche = Klar::Farben::Flaeche;
  static constexpr const RessourcenSchluessel<PinselRef>& FlaecheUeber = Klar::Farben::FlaecheUeber;
  static constexpr const RessourcenSchluessel<PinselRef>& FlaecheGedrueckt = Klar::Farben::FlaecheGedrueckt;
  static constexpr const RessourcenSchluessel<PinselRef>& FlaecheAus = Klar::Farben::FlaecheAus;
  static constexpr const RessourcenSchluessel<PinselRef>& Rand = Klar::Farben::Rand;
  static constexpr const RessourcenSchluessel<PinselRef>& RandUnten = Klar::Farben::RandUnten;
  static constexpr const RessourcenSchluessel<PinselRef>& RandStark = Klar::Farben::RandStark;
  static constexpr const RessourcenSchluessel<PinselRef>& RandStarkAus = Klar::Farben::RandStarkAus;
  static constexpr const RessourcenSchluessel<PinselRef>& AltFlaeche = Klar::Farben::AltFlaeche;
  static constexpr const RessourcenSchluessel<PinselRef>& AltUeber = Klar::Farben::AltUeber;
  static constexpr const RessourcenSchluessel<PinselRef>& AltGedrueckt = Klar::Farben::AltGedrueckt;
  // Static constexpr members are implicitly inline, so the aliases need no definition in a source
  // file, unlike the palette keys they refer to. All source files that include this header share
  // the same reference.
  static constexpr const RessourcenSchluessel<PinselRef>& Akzent = Klar::Farben::Akzent;
  static constexpr const RessourcenSchluessel<PinselRef>& AkzentUeber = Klar::Farben::AkzentUeber;
  static constexpr const RessourcenSchluessel<PinselRef>& AkzentGedrueckt = Klar::Farben::AkzentGedrueckt;
  static constexpr const RessourcenSchluessel<PinselRef>& AkzentAus = Klar::Farben::AkzentAus;
  static constexpr const RessourcenSchluessel<PinselRef>& AkzentRand = Klar::Farben::AkzentRand;
  static constexpr const RessourcenSchluessel<PinselRef>& AkzentRandUnten = Klar::Farben::AkzentRandUnten;
  static constexpr const RessourcenSchluessel<PinselRef>& TextAufAkzent = Klar::Farben::TextAufAkzent;
  static constexpr const RessourcenSchluessel<PinselRef>& TextAufAkzentAus = Klar::Farben::TextAufAkzentAus;
  static constexpr const RessourcenSchluessel<PinselRef>& FokusAussen = Klar::Farben::FokusAussen;
  static constexpr const RessourcenSchluessel<PinselRef>& FokusInnen = Klar::Farben::FokusInnen;
  static constexpr const RessourcenSchluessel<PinselRef>& ToolTipFlaeche = Klar::Farben::ToolTipFlaeche;
  static constexpr const RessourcenSchluessel<PinselRef>& ToolTipRand = Klar::Farben::ToolTipRand;
  static constexpr const RessourcenSchluessel<PinselRef>& LeisteFlaeche = Klar::Farben::LeisteFlaeche;
  static constexpr const RessourcenSchluessel<PinselRef>& EingabeAktiv = Klar::Farben::EingabeAktiv;
  static constexpr const RessourcenSchluessel<PinselRef>& Kritisch = Klar::Farben::Kritisch;
  static constexpr const RessourcenSchluessel<PinselRef>& Erfolg = Klar::Farben::Erfolg;
  static constexpr const RessourcenSchluessel<PinselRef>& Warnung = Klar::Farben::Warnung;
  // The alias table is kept by hand and ends here. A palette key without a line in it still works
  // through Klar::Farben, but cannot be named through ThemeFarben. A line that names the wrong
  // target also compiles, as all 33 have the same type, so the name on the left has to match the
  // one on the right.
  static constexpr const RessourcenSchluessel<PinselRef>& KnopfFlaeche = Klar::Farben::KnopfFlaeche;

  // From here on the lines declare objects of their own: no constexpr, no reference, and a
  // definition is required for each. A brush that is to equal a palette colour has to receive that
  // value from the theme; the declaration creates no link to the palette.
  static const RessourcenSchluessel<PinselRef> RandUeber;
  static const RessourcenSchluessel<PinselRef> SchaltflaecheText;
  static const RessourcenSchluessel<PinselRef> QuickInfoText;
  static const RessourcenSchluessel<PinselRef> LeisteGriff;
  static const RessourcenSchluessel<PinselRef> GriffRand;
  static const RessourcenSchluessel<PinselRef> TextGedrueckt;
  static const RessourcenSchluessel<PinselRef> PlatzhalterText;
  static const RessourcenSchluessel<PinselRef> FeldRandFokus;
  static const RessourcenSchluessel<PinselRef> ZeileUeber;
  static const RessourcenSchluessel<PinselRef> ZeileGewaehlt;
  // Combined states have their own key as well. Values under ZeileUeber and ZeileGewaehlt do not
  // add up to one for a row that is both; that case is looked up here, and its value has to be
  // entered separately.
  static const RessourcenSchluessel<PinselRef> ZeileGewaehltUeber;
  static const RessourcenSchluessel<PinselRef> ZeileGewaehltText;
  static const RessourcenSchluessel<PinselRef> KlappFlaeche;
  static const RessourcenSchluessel<PinselRef> KlappRand;
  static const RessourcenSchluessel<PinselRef> Trennlinie;
  static const RessourcenSchluessel<PinselRef> ZeileMarke;
  static const RessourcenSchluessel<PinselRef> ZeileFokus;
  static const RessourcenSchluessel<PinselRef> ZeileFokusText;
  static const RessourcenSchluessel<PinselRef> Icon;
  static const RessourcenSchluessel<PinselRef> IconAus;
  static const RessourcenSchluessel<PinselRef> GitterFlaeche;
  static const RessourcenSchluessel<PinselRef> GitterLinie;
  static const RessourcenSchluessel<PinselRef> GitterKopf;
  static const RessourcenSchluessel<PinselRef> GitterKopfText;
  static const RessourcenSchluessel<PinselRef> GitterKopfUeber;
  static const RessourcenSchluessel<PinselRef> GitterKopfGedrueckt;
  static const RessourcenSchluessel<PinselRef> GitterZeileAbwechselnd;
  static const RessourcenSchluessel<PinselRef> TeilerFlaeche;
  static const RessourcenSchluessel<PinselRef> TeilerGriff;
  static const RessourcenSchluessel<PinselRef> TeilerUeber;
  static const RessourcenSchluessel<PinselRef> TeilerGedrueckt;
  static const RessourcenSchluessel<PinselRef> TeilerVorschau;
  static const RessourcenSchluessel<PinselRef> Verweis;
  static const RessourcenSchluessel<PinselRef> VerweisUeber;
  static const RessourcenSchluessel<PinselRef> VerweisGedrueckt;
  static const RessourcenSchluessel<PinselRef> VerweisBesucht;
  static const RessourcenSchluessel<PinselRef> DialogFlaeche;
  static const RessourcenSchluessel<PinselRef> DialogRand;
  static const RessourcenSchluessel<PinselRef> DialogFussFlaeche;
  static const RessourcenSchluessel<PinselRef> DialogAbdunklung;
  static const RessourcenSchluessel<PinselRef> SymbolInfo;
  static const RessourcenSchluessel<PinselRef> SymbolWarnung;
  static const RessourcenSchluessel<PinselRef> SymbolFehler;
  static const RessourcenSchluessel<PinselRef> SymbolFrage;
  // The colour word in the name is only a label. The type admits any brush, so a theme may enter
  // another shade under this key without the compiler or the key objecting. The text on all five
  // bands has a single key, DialogKopfbandText, so its brush has to be legible on each of them.
  static const RessourcenSchluessel<PinselRef> DialogKopfbandBlau;
  static const RessourcenSchluessel<PinselRef> DialogKopfbandGrau;
  static const RessourcenSchluessel<PinselRef> DialogKopfbandGelb;
  static const RessourcenSchluessel<PinselRef> DialogKopfbandRot;
  static const RessourcenSchluessel<PinselRef> DialogKopfbandGruen;
  static const RessourcenSchluessel<PinselRef> DialogKopfbandText;
  static const RessourcenSchluessel<PinselRef> KalenderFlaeche;
  // Carries only the brush of the border. Its width is a separate key in the other struct,
  // ThemeMasse::KalenderRandDicke, with the type Thickness, so drawing the border takes two
  // lookups, and changing one value leaves the other alone.
  static const RessourcenSchluessel<PinselRef> KalenderRand;
  static const RessourcenSchluessel<PinselRef> KalenderTitelText;
  static const RessourcenSchluessel<PinselRef> KalenderWochentagText;
  static const RessourcenSchluessel<PinselRef> KalenderTagText;
  static const RessourcenSchluessel<PinselRef> KalenderAndererMonatText;
  static const RessourcenSchluessel<PinselRef> KalenderTagUeber;
  static const RessourcenSchluessel<PinselRef> KalenderTagGedrueckt;
  static const RessourcenSchluessel<PinselRef> KalenderAuswahlFlaeche;
  static const RessourcenSchluessel<PinselRef> KalenderAuswahlText;
  static const RessourcenSchluessel<PinselRef> KalenderAuswahlRand;
  static const RessourcenSchluessel<PinselRef> KalenderHeuteFlaeche;
  static const RessourcenSchluessel<PinselRef> KalenderHeuteText;
  static const RessourcenSchluessel<PinselRef> KalenderHeuteRand;
  static const RessourcenSchluessel<PinselRef> KalenderGesperrtText;
  static const RessourcenSchluessel<PinselRef> KalenderWocheText;
  static const RessourcenSchluessel<PinselRef> KalenderBereichFlaeche;
  static const RessourcenSchluessel<PinselRef> DatumsklappeFlaeche;
  static const RessourcenSchluessel<PinselRef> DatumsklappeRand;
  static const RessourcenSchluessel<PinselRef> SegmentAuswahlFlaeche;
  static const RessourcenSchluessel<PinselRef> SegmentAuswahlText;
  static const RessourcenSchluessel<PinselRef> SegmentPlatzhalterText;
  static const RessourcenSchluessel<PinselRef> WalzeAuswahlFlaeche;
  static const RessourcenSchluessel<PinselRef> WalzeAuswahlText;
  static const RessourcenSchluessel<PinselRef> WalzeText;
  static const RessourcenSchluessel<PinselRef> WalzeTextAus;
  static const RessourcenSchluessel<PinselRef> TextauswahlFlaeche;
  static const RessourcenSchluessel<PinselRef> TextauswahlText;
  // A key apart from TextauswahlFlaeche, but without a text partner of its own: TextauswahlText is
  // the only text key of this group. A value entered here should therefore be checked against that
  // text brush too.
  static const RessourcenSchluessel<PinselRef> TextauswahlFlaecheOhneFokus;
  static const RessourcenSchluessel<PinselRef> VorschlagFlaeche;
  static const RessourcenSchluessel<PinselRef> VorschlagRand;
  static const RessourcenSchluessel<PinselRef> VorschlagTrefferText;
  static const RessourcenSchluessel<PinselRef> SuchsymbolFarbe;
  static const RessourcenSchluessel<PinselRef> LoeschknopfFarbe;
  static const RessourcenSchluessel<PinselRef> SuchfeldFlaeche;
  static const RessourcenSchluessel<PinselRef> SuchfeldRand;
  static const RessourcenSchluessel<PinselRef> KlappknopfTrenner;
  static const RessourcenSchluessel<PinselRef> KlappknopfKlappeFlaeche;
  static const RessourcenSchluessel<PinselRef> KlappknopfKlappeRand;
  static const RessourcenSchluessel<PinselRef> UmschaltknopfAn;
  static const RessourcenSchluessel<PinselRef> ChipFlaeche;
  static const RessourcenSchluessel<PinselRef> ChipRand;
  static const RessourcenSchluessel<PinselRef> ChipText;
  static const RessourcenSchluessel<PinselRef> ChipFlaecheGewaehlt;
  static const RessourcenSchluessel<PinselRef> ChipRandGewaehlt;
  static const RessourcenSchluessel<PinselRef> ChipTextGewaehlt;
  static const RessourcenSchluessel<PinselRef> SegmentFlaeche;
  static const RessourcenSchluessel<PinselRef> SegmentRand;
  static const RessourcenSchluessel<PinselRef> SegmentText;
  static const RessourcenSchluessel<PinselRef> SegmentFlaecheGewaehlt;
  static const RessourcenSchluessel<PinselRef> SegmentTextGewaehlt;
  static const RessourcenSchluessel<PinselRef> SegmentTrenner;
  static const RessourcenSchluessel<PinselRef> DrehknopfFlaecheUeber;
  static const RessourcenSchluessel<PinselRef> DrehknopfTrenner;
  static const RessourcenSchluessel<PinselRef> BereichsreglerSpur;
  static const RessourcenSchluessel<PinselRef> BereichsreglerSpurAus;
  static const RessourcenSchluessel<PinselRef> BereichsreglerBahn;
  static const RessourcenSchluessel<PinselRef> BewertungStern;
  static const RessourcenSchluessel<PinselRef> BewertungLeer;
  static const RessourcenSchluessel<PinselRef> BewertungVorschau;
  static const RessourcenSchluessel<PinselRef> BewertungAus;
  static const RessourcenSchluessel<PinselRef> FarbflaecheRand;
  static const RessourcenSchluessel<PinselRef> Schachbrett1;
  static const RessourcenSchluessel<PinselRef> Schachbrett2;
  static const RessourcenSchluessel<PinselRef> AndockTitelAktiv;
  static const RessourcenSchluessel<PinselRef> AndockTitelAktivText;
  static const RessourcenSchluessel<PinselRef> AndockTitel;
  static const RessourcenSchluessel<PinselRef> AndockReiterGewaehlt;
  static const RessourcenSchluessel<PinselRef> AndockLeiste;
  // The 17 Code keys that start here carry a brush and nothing else; bold or italic type has no
  // place in them. There is also no general Code key that could stand in for a kind of token
  // without an entry.
  static const RessourcenSchluessel<PinselRef> CodeSchluesselwort;
  static const RessourcenSchluessel<PinselRef> CodeZeichenkette;
  static const RessourcenSchluessel<PinselRef> CodeZahl;
  static const RessourcenSchluessel<PinselRef> CodeKommentar;
  static const RessourcenSchluessel<PinselRef> CodeOperator;
  static const RessourcenSchluessel<PinselRef> CodeTyp;
  static const RessourcenSchluessel<PinselRef> CodeFunktion;
  static const RessourcenSchluessel<PinselRef> CodeVariable;
  static const RessourcenSchluessel<PinselRef> CodeBezeichner;
  static const RessourcenSchluessel<PinselRef> CodeNamensraum;
  static const RessourcenSchluessel<PinselRef> CodeEigenschaft;
  static const RessourcenSchluessel<PinselRef> CodeParameter;
  static const RessourcenSchluessel<PinselRef> CodeKonstante;
  static const RessourcenSchluessel<PinselRef> CodeAufzaehlung;
  static const RessourcenSchluessel<PinselRef> CodeSchnittstelle;
  static const RessourcenSchluessel<PinselRef> CodeStruktur;
  static const RessourcenSchluessel<PinselRef> CodeMakro;
  static const RessourcenSchluessel<PinselRef> DiagrammKante;
  static const RessourcenSchluessel<PinselRef> DiagrammAuswahl;
  static const RessourcenSchluessel<PinselRef> DiagrammHintergrund;
  // The only key in this struct that is not a brush, and the reason why the list below hands out
  // pointers to the common base and not to RessourcenSchluessel<PinselRef>. As the flag comes
  // last, indices 0 to 138 are brushes and index 139 is this one; code that treats the whole list
  // as brushes goes wrong at the last entry. A new brush therefore belongs before it in the list.
  static const RessourcenSchluessel<bool> AssistentKreise;

  // Die 140 eigenen Schlüssel (ohne die Palette) in fester Reihenfolge, die Flagge zuletzt.
  static std::span<const RessourcenSchluesselBasis* const> Alle() noexcept;
};

// 62 Zahlen, 25 Flaggen, 23 Ecken, 13 Ränder, 3 ganze Zahlen, 2 Formen.
struct ThemeMasse {
  // Unlike ThemeFarben, this scope has no aliases, so the names in it and the entries of its list
  // are the same 128 keys. They mix six value types: 62 + 25 + 23 + 13 + 3 + 2 = 128.
  ThemeMasse() = delete;

  // The template argument is part of the key's type, so a key for CornerRadius and a key for
  // double are unrelated types to the compiler. Changing the argument of a key means changing its
  // definition, the value the theme enters and each place that looks it up.
  static const RessourcenSchluessel<CornerRadius> Eckenradius;
  static const RessourcenSchluessel<double> Schaltflaechenhoehe;
  static const RessourcenSchluessel<Thickness> Innenabstand;
  static const RessourcenSchluessel<Thickness> Randdicke;
  static const RessourcenSchluessel<double> Kaestchen;
  static const RessourcenSchluessel<CornerRadius> KreisRadius;
  static const RessourcenSchluessel<CornerRadius> KaestchenRadius;
  // A Thickness despite the name: in ThemeFarben, names such as ChipRand or KalenderRand denote
  // the brush of a border, while here the width is meant.
  static const RessourcenSchluessel<Thickness> KaestchenRand;
  static const RessourcenSchluessel<double> Punkt;
  static const RessourcenSchluessel<Thickness> AuswahlAbstand;
  static const RessourcenSchluessel<double> FokusDicke;
  static const RessourcenSchluessel<double> FokusInnenDicke;
  // The ending of a name does not settle the type. FokusAbstand is one double, whereas
  // Innenabstand or FeldAbstand are Thickness values with one number per side; the declaration has
  // to be consulted before a key is used.
  static const RessourcenSchluessel<double> FokusAbstand;
  static const RessourcenSchluessel<double> Leistendicke;
  static const RessourcenSchluessel<double> Griffdicke;
  static const RessourcenSchluessel<double> GriffdickeUeber;
  static const RessourcenSchluessel<CornerRadius> GriffRadius;
  static const RessourcenSchluessel<CornerRadius> QuickInfoRadius;
  static const RessourcenSchluessel<Thickness> QuickInfoAbstand;
  static const RessourcenSchluessel<double> QuickInfoSchrift;
  static const RessourcenSchluessel<double> QuickInfoBreite;
  static const RessourcenSchluessel<double> FeldHoehe;
  static const RessourcenSchluessel<Thickness> FeldAbstand;
  static const RessourcenSchluessel<CornerRadius> FeldRadius;
  static const RessourcenSchluessel<double> FokuslinieDicke;
  static const RessourcenSchluessel<double> GriffGroesse;
  static const RessourcenSchluessel<double> ReglerPunkt;
  static const RessourcenSchluessel<double> BalkenLinie;
  static const RessourcenSchluessel<double> BalkenAnzeiger;
  static const RessourcenSchluessel<double> KippBreite;
  static const RessourcenSchluessel<double> KippHoehe;
  static const RessourcenSchluessel<double> KippKnopf;
  static const RessourcenSchluessel<double> ZeileHoehe;
  static const RessourcenSchluessel<Thickness> ZeileAbstand;
  static const RessourcenSchluessel<Thickness> BaumAbstand;
  static const RessourcenSchluessel<Thickness> MenueAbstand;
  static const RessourcenSchluessel<CornerRadius> ZeileRadius;
  static const RessourcenSchluessel<double> MarkeBreite;
  static const RessourcenSchluessel<double> MarkeHoehe;
  static const RessourcenSchluessel<double> Einrueckung;
  static const RessourcenSchluessel<CornerRadius> KlappRadius;
  static const RessourcenSchluessel<Thickness> KlappAbstand;
  static const RessourcenSchluessel<double> ReiterHoehe;
  static const RessourcenSchluessel<double> ReiterStrich;
  static const RessourcenSchluessel<double> IconGroesse;
  static const RessourcenSchluessel<double> GitterZeileHoehe;
  static const RessourcenSchluessel<double> GitterKopfHoehe;
  static const RessourcenSchluessel<Thickness> GitterZellAbstand;
  static const RessourcenSchluessel<double> TeilerBreite;
  static const RessourcenSchluessel<double> TeilerTreffer;
  static const RessourcenSchluessel<double> TeilerGriffLaenge;
  static const RessourcenSchluessel<bool> VerweisKnopfUnterstrichen;
  // Lower and upper width are two independent keys, and neither type knows of the other. That the
  // minimum does not exceed the maximum rests on the values entered, so anyone who changes one has
  // to look at the other.
  static const RessourcenSchluessel<double> DialogBreiteMin;
  static const RessourcenSchluessel<double> DialogBreiteMax;
  // A plain double, as is KalenderZellRadius further down, while the other 23 radius keys in this
  // struct are CornerRadius. One number cannot describe four different corners, so this key only
  // allows the same rounding all round.
  static const RessourcenSchluessel<double> DialogEckenRadius;
  static const RessourcenSchluessel<Thickness> DialogAbstand;
  static const RessourcenSchluessel<double> DialogKnopfAbstand;
  // The five dialog flags from here to DialogTextknoepfe can be set independently, which gives 2
  // to the power of 5, that is 32 combinations. The declarations rule none of them out, so code
  // that reads them has to cope with each.
  static const RessourcenSchluessel<bool> DialogBestaetigenZuletzt;
  static const RessourcenSchluessel<bool> DialogTitelImInhalt;
  static const RessourcenSchluessel<bool> DialogTextMittig;
  static const RessourcenSchluessel<bool> DialogKnoepfeGestapelt;
  static const RessourcenSchluessel<bool> DialogTextknoepfe;
  static const RessourcenSchluessel<double> KalenderZelle;
  static const RessourcenSchluessel<double> KalenderZellRadius;
  static const RessourcenSchluessel<bool> KalenderHeuteGefuellt;
  static const RessourcenSchluessel<bool> KalenderGesperrtDurchgestrichen;
  // A whole number of fixed width; the type neither states a unit nor limits the range, and zero
  // or negative values can be represented. The same holds for KalenderFettGewicht and WalzeZeilen.
  static const RessourcenSchluessel<std::int32_t> KalenderWochentagLaenge;
  static const RessourcenSchluessel<bool> KalenderTitelOben;
  static const RessourcenSchluessel<bool> KalenderBereichAlsBand;
  static const RessourcenSchluessel<bool> KalenderWochentagGross;
  static const RessourcenSchluessel<bool> KalenderHeuteFett;
  static const RessourcenSchluessel<bool> KalenderAuswahlFett;
  static const RessourcenSchluessel<bool> KalenderWochenKopf;
  static const RessourcenSchluessel<double> KalenderRingDicke;
  static const RessourcenSchluessel<Thickness> KalenderRandDicke;
  static const RessourcenSchluessel<bool> KalenderZustandAlsRand;
  static const RessourcenSchluessel<std::int32_t> KalenderFettGewicht;
  // The value is a geometry, not a character or a picture, so the symbol does not depend on a
  // font. ZeitfeldKnopfSymbol is the only other key of this type.
  static const RessourcenSchluessel<GeometrieRef> DatumsfeldKnopfSymbol;
  static const RessourcenSchluessel<double> DatumsfeldKnopfBreite;
  static const RessourcenSchluessel<double> DatumsfeldDrehknopfBreite;
  static const RessourcenSchluessel<CornerRadius> DatumsklappeRadius;
  static const RessourcenSchluessel<double> DatumsklappeAbstand;
  static const RessourcenSchluessel<bool> DatumsklappeSchatten;
  static const RessourcenSchluessel<GeometrieRef> ZeitfeldKnopfSymbol;
  static const RessourcenSchluessel<double> WalzeZeilenHoehe;
  // Easily confused with WalzeZeilenHoehe: this one is an int32_t, the other a double. The two are
  // entered separately, so a change to one does not adapt the other.
  static const RessourcenSchluessel<std::int32_t> WalzeZeilen;
  static const RessourcenSchluessel<double> ZeitklappeBreite;
  static const RessourcenSchluessel<bool> ZeitklappeKnopfleiste;
  static const RessourcenSchluessel<CornerRadius> VorschlagEckenRadius;
  static const RessourcenSchluessel<bool> VorschlagSchatten;
  static const RessourcenSchluessel<CornerRadius> SuchfeldEckenRadius;
  static const RessourcenSchluessel<bool> SuchsymbolRechts;
  static const RessourcenSchluessel<double> KlappknopfTrennerAbstand;
  static const RessourcenSchluessel<double> KlappknopfPfeilBreite;
  static const RessourcenSchluessel<CornerRadius> KlappknopfKlappeRadius;
  static const RessourcenSchluessel<bool> KlappknopfKlappeSchatten;
  static const RessourcenSchluessel<double> ChipHoehe;
  static const RessourcenSchluessel<CornerRadius> ChipRadius;
  static const RessourcenSchluessel<double> ChipAbstand;
  static const RessourcenSchluessel<double> SegmentHoehe;
  static const RessourcenSchluessel<CornerRadius> SegmentRadius;
  static const RessourcenSchluessel<bool> SegmentSchieber;
  static const RessourcenSchluessel<bool> SegmentHaken;
  static const RessourcenSchluessel<double> DrehknopfBreite;
  static const RessourcenSchluessel<double> DrehknopfSymbolGroesse;
  static const RessourcenSchluessel<bool> DrehknopfGeteilt;
  static const RessourcenSchluessel<bool> DrehknopfUebereinander;
  static const RessourcenSchluessel<bool> DrehknopfPlusMinus;
  static const RessourcenSchluessel<double> BereichsreglerDicke;
  static const RessourcenSchluessel<double> BereichsreglerGriffGroesse;
  static const RessourcenSchluessel<double> BewertungGroesse;
  static const RessourcenSchluessel<double> BewertungAbstand;
  static const RessourcenSchluessel<CornerRadius> FarbflaecheRadius;
  static const RessourcenSchluessel<double> FarbauswahlRing;
  static const RessourcenSchluessel<double> FarbreglerHoehe;
  static const RessourcenSchluessel<CornerRadius> FarbreglerRadius;
  static const RessourcenSchluessel<double> FarbfeldGroesse;
  static const RessourcenSchluessel<CornerRadius> FarbfeldRadius;
  static const RessourcenSchluessel<double> FarbfeldAbstand;
  static const RessourcenSchluessel<double> FarbvorschauHoehe;
  static const RessourcenSchluessel<double> FarbwahlKlappeBreite;
  // The six corner keys from here to AndockFensterRadius have no tie to Eckenradius. Overriding
  // Eckenradius alone reaches none of them, even where the theme has entered equal values.
  static const RessourcenSchluessel<CornerRadius> LeisteRadius;
  static const RessourcenSchluessel<CornerRadius> BenachrichtigungRadius;
  static const RessourcenSchluessel<CornerRadius> SnackbarRadius;
  static const RessourcenSchluessel<CornerRadius> KarteRadius;
  static const RessourcenSchluessel<CornerRadius> AndockReiterRadius;
  static const RessourcenSchluessel<CornerRadius> AndockFensterRadius;
  // The last of the 128 keys. The list below again uses the base type, because it runs across all
  // six value types; from an entry alone the compiler cannot tell whether a double, a flag or a
  // Thickness belongs to it. A key that is declared but left out of the list can still be looked
  // up by name, yet code that walks the list never meets it.
  static const RessourcenSchluessel<double> AndockLinie;

  // Die 128 Schlüssel in fester Reihenfolge.
  static std::span<const RessourcenSchluesselBasis* const> Alle() noexcept;
};

}  // namespace velmor::ui
