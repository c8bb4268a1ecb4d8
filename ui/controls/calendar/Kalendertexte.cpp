/*
 * Holds five constexpr tables of calendar names and hands them out by reference, so a lookup
 * neither allocates nor copies. The accessors each return one fixed table, while Fuer picks one by
 * comparing a language code. Month arrays start with January at index 0, weekday arrays with
 * Sunday, and callers index them directly.
 */
#include "ui/controls/calendar/Kalendertexte.h"

namespace velmor::ui {

namespace {

// The initialisers are positional. Three of the weekday arrays have the same type, so swapping two
// still compiles, and a forgotten last name leaves an empty view instead of an error. Single
// letters repeat ("M" is index 1 and 3), so identify a day by index and not by its letter.
constexpr Kalendertexte::Sprachtexte kDe{
    "de",
    {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
    {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."},
    {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
    {"S", "M", "D", "M", "D", "F", "S"},
    "KW"};

// Shares the weekday arrays with kDe, which must therefore stay defined above it. Sprache is "de"
// here too, so that field can't tell the two tables apart, and passing it back to Fuer yields kDe
// with "Januar", not "Jänner".
constexpr Kalendertexte::Sprachtexte kDeAt{
    "de",
    {"Jänner", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
     "November", "Dezember"},
    {"Jän", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
    kDe.Wochentage,
    kDe.WochentageKurz,
    kDe.WochentageKnapp,
    kDe.WochentageBuchstabe,
    "KW"};

constexpr Kalendertexte::Sprachtexte kEn{
    "en",
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"},
    {"S", "M", "T", "W", "T", "F", "S"},
    "Wk"};

// The short months vary in length and punctuation: "mai" has three characters, "janv." five.
// Layout can't assume a fixed width or a trailing dot.
constexpr Kalendertexte::Sprachtexte kFr{
    "fr",
    {"janvier", "février", "mars", "avril", "mai", "juin", "juillet", "août", "septembre", "octobre",
     "novembre", "décembre"},
    {"janv.", "févr.", "mars", "avr.", "mai", "juin", "juil.", "août", "sept.", "oct.", "nov.", "déc."},
    {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
    {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
    {"di", "lu", "ma", "me", "je", "ve", "sa"},
    {"D", "L", "M", "M", "J", "V", "S"},
    "Sem"};

constexpr Kalendertexte::Sprachtexte kIt{
    "it",
    {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre", "ottobre",
     "novembre", "dicembre"},
    {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
    {"domenica", "lunedì", "martedì", "mercoledì", "giovedì", "venerdì", "sabato"},
    {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
    {"do", "lu", "ma", "me", "gi", "ve", "sa"},
    {"D", "L", "M", "M", "G", "V", "S"},
    "Sett"};

}  // namespace

const Kalendertexte::Sprachtexte& Kalendertexte::De() noexcept {
  return kDe;
}
const Kalendertexte::Sprachtexte& Kalendertexte::DeAt() noexcept {
  return kDeAt;
}
const Kalendertexte::Sprachtexte& Kalendertexte::En() noexcept {
  return kEn;
}
const Kalendertexte::Sprachtexte& Kalendertexte::Fr() noexcept {
  return kFr;
}
const Kalendertexte::Sprachtexte& Kalendertexte::It() noexcept {
  return kIt;
}

// The comparison is exact, with no case folding and no cutting at a hyphen: "de-AT" and "FR" match
// none of the three tests and end at kEn.
const Kalendertexte::Sprachtexte& Kalendertexte::Fuer(std::string_view sprache) noexcept {
  if (sprache == "de")
    return kDe;
  if (sprache == "fr")
    return kFr;
  if (sprache == "it")
    return kIt;
  return kEn;
}

}  // namespace velmor::ui
