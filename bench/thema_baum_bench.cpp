// Ein Baum aus 10 000 Steuerelementen mit Vorlagen (Knöpfe, Kästchen, Bildlaufleisten zu gleichen
// Teilen) unter dem eingebauten Thema: gebaut und ausgelegt unter Klar::Hell, neben demselben Baum
// mit denselben Vorlagen, lokal gesetzt, unter einem Theme mit denselben Ressourcen, aber ohne Stile;
// dann der Wechsel des ganzen Baums nach Klar::Dunkel und zurück. Ziele: Bauen höchstens doppelt so
// teuer wie ohne Stile; ein Wechsel unter 100 ms auf einem Kern und ohne eine neu gebaute Vorlage
// (Zähler „NeueVorlagen“).
//
// Wohin die Zeit eines Wechsels geht (perf mit cpu-clock über NurWechsel/1, nur die Proben unter
// SetTheme): 12,6 % warteten zwei Befehle in VorlagenKontext::FrischeAuf auf die Bindung selbst (ihr
// erstes Lesen, der Zeiger auf die Tafel der virtuellen Funktionen), davon 10,4 % in RechneNeu; jede
// Bindung liegt für sich auf dem Heap, und RechneNeu ging sie eine nach der anderen durch. Heute holt das
// Vorabladen der Kinder ein Steuerelement voraus die Felder seines Vorlagenkontexts, der Wechsel am
// Steuerelement vor den Stilen die Liste der Bindungen und nach den Stilen die Bindungen selbst
// (Control::LadeVor, VorlagenKontext::LadeBindungenVor; die gerade Form mit
// VelmorObject::SetzeOhneVorabladen). Altes und neues Programm abwechselnd auf einem Kern, Median von 5, 8
// Runden bei Last 11,6 bis 17,9: NurWechsel/1 161,5 → 153 ms, Median der Paare 0,947, in 8 von 8 Runden
// schneller (3 frühere Runden: 0,90 bis 0,96). Das Warten in FrischeAuf fiel von 13,3 % auf 5,9 % der
// Eigenzeit; es bleiben die Stilwerte und ihre Meldungen (Wertspeicher<Pinsel>::Setze 7,0 %, Hole 3,7 %,
// MeldeInnen für Pinsel und Theme je 4,5 %), die Runde über die Kinder (NimmKinderStand, LadeKinderVor,
// LadeVor zusammen etwa 12 %) und VerwirfTinte mit Angehalten (5,4 %). Dazu das Ziel der nächsten Bindung in
// FrischeAuf vorab zu holen, brachte für sich nichts Messbares (3 Runden gleichauf; es kostete einen Zeiger
// je Bindung) und blieb weg. Nicht gebaut: das Auffrischen mitten in den Stilen aufzuschieben, solange sich
// am Steuerelement nichts geändert hat: zwischen zwei Settern schreibt immer der nächste Setter am selben
// Steuerelement, ein Zähler je Objekt stünde also nie still; genau wäre nur ein Zähler je Eigenschaft, und
// auch der nicht, weil eine Rechnung mehr als ihre Quellen lesen darf.
//
// Neues Zeitprofil (perf mit cpu-clock über NurWechsel/1, nur die Proben unter SetTheme): 59 % gehen an
// die 10 000 Steuerelemente selbst, 24 % an die Steuerelemente in den Vorlagen der Bildlaufleisten, der
// Rest an die Vorlagenelemente ohne Stil (ihr Theme, ihre Marken). Am Steuerelement schreiben die Stile
// 40 %, davon das Schreiben von Foreground und Background mit dem, was folgt: 16,2 % die Bindungen der
// Vorlage, die ihr Abonnement mitten in den Stilen auffrischt (Foreground und Background sind Quellen
// der Zustandsbindungen; RechneNeu rechnet sie danach noch einmal), 14,8 % die Vererbung von Foreground
// in die Vorlage (je Visual Speicher holen, setzen, InvalidateVisual). RechneNeu danach 17 %, fast ganz
// Warten auf die Speicher der Ziele (Setze für Thickness, double, CornerRadius und Pinsel), die meist
// ihren Wert behalten. Versucht und nicht übernommen: eine Marke MitBeobachtern neben der Maske in der
// ersten Zeile des Speichers, damit eine Meldung die Beobachterliste (hinter den Fächern, in der dritten
// Zeile) nur liest, wo jemand zuhört; nach dem Änderungsrückruf wartete dort gut 40 % der Eigenzeit von
// MeldeInnen. Genau (Schalter SetzeOhneBeobachtermarke, Zufallsvergleiche in Meldung_test und
// Themawechsel_test), aber nicht schneller: die Eigenzeit von MeldeInnen fiel für Pinsel von 5,7 % auf
// 4,1 %, für das Theme von 3,5 % auf 2,8 %, dafür warteten Hole und Setze für Pinsel länger (5,2 → 6,2 %,
// 9,2 → 10,0 %), wohl weil die Zeile, die die Meldung nicht mehr holt, auch das Fach Lokal trägt, in das
// bald eine Bindung schreibt. Altes und neues Programm abwechselnd auf einem Kern, Median von 5, 18 Runden
// bei Last 14 bis 21: CPU-Zeit 137 → 140,5 ms, Median der Paare 1,022, schneller in 1 von 18 (Wandzeit 1,011,
// 7 von 18); zurückgenommen. Ziel 100 ms: nicht erreicht (etwa 1,4-fach).
//
// Versucht und nicht übernommen: das Auffrischen der Bindungen mitten in den Stilen eines
// Steuerelements aufgeschoben (eine Marke je Thread, welches Element gerade seine Stile schreibt;
// dessen Quellgruppen frischten nicht auf, RechneNeu gleich danach rechnete jede Bindung einmal mit dem
// fertigen Stand; Schalter und Zufallsvergleich mit Ketten über Ziele, Beobachtern und Übergängen).
// Genau nur mit zwei Grenzen: ein Ziel, das in der geraden Form kurz einen anderen Wert hielt, wird
// gar nicht berührt (keine Meldung, kein Schmutzbereich), und mit einer Eingabeverwaltung musste es
// aus bleiben, weil dort ein Zwischenwert einen laufenden Übergang umlenkt und neu startet. Damit
// wirkte es nur in Bäumen ohne Fenster wie diesem, nicht im Fenster der Anwendung. Gemessen (altes
// und neues Programm abwechselnd auf einem Kern, Median von 5, 22 Runden bei Last 9 bis 22):
// NurWechsel/1 152 → 146,5 ms, Median der Paare 0,964, schneller in 19 von 22; Befehle eines Wechsels
// unter SetTheme (callgrind) 504,4 → 470,4 Mio. Weniger als die 16,2 % des Profils: die Ziele, die
// vorher das Auffrischen schon umsetzte, ändert nun RechneNeu und wartet auf dieselben Speicher und
// Meldungen. Ein Gewinn, der im Fenster nicht ankommt, blieb weg.
//
// Die Runde der Vererbung wartete beim ersten Kind (perf mit cpu-clock über NurWechsel/1, nur die Proben
// unter SetTheme): das Vorabladen holte nur Kinder voraus, die meisten Elemente der Vorlagen haben aber
// ein bis drei Kinder (Rahmen → Rahmen, Wiederholknopf → Rahmen → Darsteller → Glyphe), und das erste
// kam nie vorgeholt an. Der Vordergrund, den jedes Steuerelement in seine Vorlage vererbt, kostete
// 20,3 % eines Wechsels; davon warteten NimmKinderStand, NimmVererbungsStand und KinderStand::Item (der
// Zählblock der Kinderliste, die Einträge der Überlagerungen, die Liste selbst) zusammen 4,6 %, Hole und
// Setze für Pinsel 7 %; dieselbe Runde trägt das Theme durch jeden Baum. Heute holt MeldeInnen vor den
// Rückrufen die Köpfe der ersten drei Kinder (VelmorObject::LadeErbenVor, für Visual), und die Runde
// holt an ihrem Anfang dazu die Listen der ersten zwei (LadeKinderVor); die gerade Form bleibt
// VelmorObject::SetzeOhneVorabladen. Altes und neues Programm abwechselnd auf einem Kern, Median von 5,
// 10 Runden bei Last 20 bis 23: NurWechsel/1 154,5 → 130 ms, Median der Paare 0,846 (0,81 bis 0,87),
// in 10 von 10 Runden schneller; NurWechsel/0 196,5 → 168,5 ms, HellNachDunkel 306 → 288 ms; das Bauen
// gleich (6 Runden: MitThema 443 → 442,5 ms, OhneStile 384,5 → 390 ms). Befehle unter SetTheme
// (callgrind) 504 → 535 Millionen: es wird nicht weniger getan, nur weniger gewartet. Die Vererbung des
// Vordergrunds fiel auf 18,4 % des schnelleren Wechsels (etwa 30 → 24 ms), die Wartezeit der drei
// oben auf 0,8 %; das Übrige gewann die Runde des Themes. Die Köpfe erst am Anfang der Runde statt vor
// den Rückrufen: 5 von 5 Runden langsamer (gepaart etwa 1,05). Versucht und nicht übernommen: ein
// Element ohne Kinder und ohne Überlagerungen gibt keinen Stand aus (kein Zählblock, keine Rückgabe),
// 5 Runden gleichauf; auch die Speicher des ersten Kinds am Anfang der Runde (LadeVor mit Stufe 2),
// bei dieser Last nicht zu unterscheiden. Unter SetTheme schreibt kein Teil dieser Vorlagen den
// Vordergrund in seine Zeichnung, und der Meldehalt meldet ohnehin die ganze Ebene: ein
// InvalidateVisual, das für solche Teile nichts täte, spare höchstens die 0,5 % (Rückruf,
// InvalidateVisual, VerwirfTinte, Angehalten), die davon in der Vererbung bleiben. Ziel 100 ms: nicht
// erreicht (etwa 1,3-fach).
//
// Die Steuerelemente in den Vorlagen der Bildlaufleisten (perf mit cpu-clock über NurWechsel/1, nur die
// Proben unter SetTheme; alles ab der Bahn und den Zeilenknöpfen abwärts): 27,8 % eines Wechsels. Davon
// schreiben die Stile der vier Wiederholknöpfe je Leiste 12,7 % (die zwei Zeilenknöpfe 8,3 %, die zwei
// Seitenknöpfe der Bahn 4,3 %): sie erben über ButtonBase den ganzen Schaltflächenstil. Den größten Teil
// (5,7 %) trägt dessen Vordergrund, der sich mit dem Theme ändert und durch die Vorlage jedes Knopfs geht,
// beim Zeilenknopf durch Rahmen, Darsteller und Glyphe (3,8 % hinter dem ersten Kind). Die Maße des Stils
// (Innenabstand, Eckenradius, Randdicke, Mindesthöhe) sind in beiden Themes gleich, Vorlage, Hintergrund,
// Innenabstand, Mindesthöhe und Ausrichtung überdeckt der Knopf ohnehin lokal; ihr Schreiben kostet etwa
// 1,5 %, ihr Nachschlagen ebenso viel, fast nur Warten auf den Speicher der Eigenschaft. RechneNeu in den
// eigenen Vorlagen der Knöpfe (InhaltVorlage mit sechs reinen Spiegelbindungen, der Rahmen der Seitenknöpfe
// mit einer) 4,3 %; Theme::StilFuer 1,1 %, fast ganz an den Vorlagenteilen ohne Stil (Rahmen, Tafel, Bahn,
// Griff, Darsteller, Glyphe), die jede Stufe ihrer Klassenkette in der Tabelle suchen. Versucht und nicht
// übernommen: ein Filter vor der Stiltabelle, ein Bit je Typ, der in irgendeinem Theme einen Stil trägt
// (256 Bits nach der Adresse gestreut, gesetzt beim Eintragen); StilFuer fragte die Tabelle nur für Typen
// mit gesetztem Bit. Genau (Schalter in der geraden Form von Themawechsel_test, Zufallsvergleich mit 300
// zufälligen Klassenketten und vier Themes in Theme_test; drei eingebaute Fehler, fehlendes Bit beim
// Eintragen, verschobenes Bit beim Fragen, Abbruch statt Weitergehen, fielen in beiden auf), aber nicht
// schneller: die Suche eines Zeigers in der Tabelle war schon billiger als der Filter (callgrind, 339 990
// Aufrufe: 9,77 → 11,45 Mio. Befehle, 28,7 → 33,7 je Aufruf; jeder Treffer und jedes fremde Bit fragt
// die Tabelle dazu). Altes und neues Programm abwechselnd auf einem Kern, Median von 5, 10 Runden bei Last 13
// bis 18: NurWechsel/1 138,5 → 137 ms, Median der Paare 1,000, schneller in 3, langsamer in 4 von 10;
// zurückgenommen. Nicht gebaut: gleich auflösende oder lokal überdeckte Setter überspringen; genau ginge
// das nur mit einem Blick in das Fach (Steuerelemente schreiben die Stufe Theme auch selbst, etwa
// TabControl IsTabStop, Menu Visibility), und eben dieser Speicher ist es, auf den das Schreiben wartet.
// Ebenso RechneNeu der Spiegelbindungen auslassen: eine lokale Änderung am Ziel durch einen anderen
// stellte erst der Wechsel zurück. Dazu fiel auf: 1,1 % eines Wechsels geht an Visual::ObenAmOrt unter
// EingabeVerwaltung::Von, das jede Bindung mit Übergang bei jedem Schreiben bis zur Wurzel hinauf sucht
// (Animator::Animiere); in einem tiefen Fenster wird der Weg länger. Ziel 100 ms: nicht erreicht (etwa
// 1,4-fach).
//
// Die Runde über die Bindungen wartete auf die Speicher der Ziele (perf mit cpu-clock über
// NurWechsel/1, nur die Proben unter SetTheme): RechneNeu 21,9 % eines Wechsels, davon die Hälfte als
// Eigenzeit von Setze für CornerRadius (12,5 %), Thickness und double (je 11,7 %) und Pinsel (6,4 %),
// fast ganz am ersten Lesen des Fachs Lokal, das meist seinen Wert behält; danach der Kopf des Speichers.
// Heute merkt sich jede Bindung nach dem ersten Schreiben den Speicher ihres Ziels (er zieht nie um) und
// schreibt über SetValueIn ohne die Suche, und FrischeAuf holt drei Bindungen voraus den Kopf des Ziels,
// den Kopf seines Speichers und das Fach Lokal (Bindung::LadeZielVor; die gerade Form mit
// VorlagenKontext::SetzeOhneZielspeicher). Das Fach allein vorab, über die Suche im Speicher des Ziels
// gefunden, verlegte vor allem das Warten (gepaart etwa 0,97, 10 Runden): in LadeZielVor warteten dann
// der Kopf des Ziels und die Indizes der Speicherliste, in Setze der Kopf des Speichers. Altes und neues
// Programm abwechselnd auf einem Kern, Median von 5, 12 Runden bei Last 11 bis 14: NurWechsel/1 137 →
// 123 ms, Median der Paare 0,886 (0,84 bis 0,96), in 12 von 12 Runden schneller; HellNachDunkel mit dem
// Auslegen bei dieser Last nicht zu unterscheiden (4 Runden, 0,75 bis 1,21). RechneNeu fiel auf 17,1 %
// des schnelleren Wechsels (Proben darunter −24 %), Setze darin für CornerRadius auf 4,1 %, Thickness
// 3,4 %, double 3,3 %, Pinsel 3,0 %; es bleiben die Rückrufe der geänderten Pinsel (InvalidateVisual,
// VerwirfTinte, Angehalten) und die Rechnungen selbst. Ziel 100 ms: nicht erreicht (etwa 1,25-fach).
//
// Das Vorabladen der Runde der Vererbung wartete selbst (perf mit cpu-clock über NurWechsel/1, mit
// annotate): Visual::LadeErbenVor war die größte Eigenzeit eines Wechsels, 2,41 % aller Proben des
// Programms, davon 55 % am Kopf der eigenen Kinderliste (der Zählblock mit Anfang und Ende des Felds,
// erst über den Zeiger in der Zeile mit Zahl und Liste der Kinder zu finden), 38 % am Feld selbst (die
// Zeiger auf die Kinder), 5 % an jener Zeile. Heute holt LadeErbenVor zu den Köpfen der ersten drei
// Kinder auch deren Zeile mit Zahl und Liste der Kinder; die Runde des Elters holt an ihrem Anfang
// (UIElement::NimmVererbungsStand) aus diesen Zeilen die Köpfe der Kinderlisten der ersten drei
// Kinder, eine Ebene bevor deren eigenes LadeErbenVor sie liest, und FrameworkElement::LadeVor in Stufe
// 2 den Kopf der eigenen Liste für die Kinder dahinter; die gerade Form bleibt
// VelmorObject::SetzeOhneVorabladen. Altes und neues Programm abwechselnd auf einem Kern, Median von 5,
// 18 Runden bei Last 10 bis 19: NurWechsel/1 127 → 120 ms, Median der Paare 0,952 (0,74 bis 1,13), in
// 16 von 18 Runden schneller, einmal gleich. Im Profil fiel LadeErbenVor auf 1,11 % aller Proben (es
// wartet nun fast nur auf das Feld der Kinder), NimmVererbungsStand stieg von 0,31 auf 0,89 % (das Lesen
// der Zeile des Kinds), LadeKinderVor fiel von 1,45 auf 0,94 %, VelmorObject::LadeVor von 1,74 auf
// 1,31 %. Offen: das Feld der Kinder liegt hinter dem Zählblock; ein Zeiger auf das Feld neben Zahl und
// Liste im Visual ließe die Runde des Elters auch das Feld eine Ebene früher holen. Ziel 100 ms: nicht
// erreicht (etwa 1,2-fach).
//
// Das Feld der Kinder eine Ebene früher (perf mit cpu-clock über NurWechsel/1, nur die Proben unter
// SetTheme, 13 119 Proben): die größten Eigenzeiten Setze und MeldeInnen für Pinsel (6,6 %, 5,5 %),
// MeldeInnen und Setze für das Theme (5,2 %, 4,3 %), die Rechnungen der Zustandsbindungen (5,1 %),
// FrischeAuf (4,7 %), VelmorObject::LadeVor (4,3 %); von den Hebeln der letzten Runde
// Visual::LadeErbenVor 3,3 % (fast nur Warten auf das Feld), NimmVererbungsStand 2,7 %,
// LadeKinderVor 2,7 %, Animiere mit EingabeVerwaltung::Von 1,4 % (ObenAmOrt 1,1 %); die Stile der
// Wiederholknöpfe sind kein einzelner Ort, sondern dieselben Setter wie überall. Heute steht neben der
// Zahl der Kinder (anzahl_) der Anfang ihres Felds (feld_, gleich kinder_->data(), nachgeführt bei
// jedem Tausch der Liste in SetzeFeld, im Debug-Bau nach jeder Änderung und in jedem Stand mit der
// Liste verglichen): LadeErbenVor liest die Kinder ohne den Zählblock der Liste und holt von jedem der
// ersten drei die Zeile mit Zahl und Feld; die Runde des Elters (UIElement::NimmVererbungsStand) holt
// daraus das Feld der Enkel, eine Ebene bevor deren LadeErbenVor es liest, und FrameworkElement::LadeVor
// in Stufe 2 das eigene; die gerade Form bleibt VelmorObject::SetzeOhneVorabladen. Altes und neues
// Programm abwechselnd auf einem Kern, Median von 5, 22 Runden bei Last 11 bis 36 (ein Debug-Bau lief
// daneben) und 8 weitere bei Last 2 bis 3, zusammen 30 Runden: NurWechsel/1 116 → 114 ms, Median der
// Paare 0,974 (die 8 ruhigen 0,969, 115,5 → 113 ms), in 24 von 30 Runden schneller, in 5 langsamer. Im
// Profil (nur unter SetTheme) fiel LadeErbenVor von 3,3 % auf 1,8 %, NimmKinderStand von 1,65 auf
// 1,35 %; NimmVererbungsStand stieg von 2,7 auf 4,4 % und LadeKinderVor von 2,7 auf 3,2 %: die Runde
// des Elters wartet nun auf die Zeile des Kinds mit Zahl und Feld, die dessen Elter erst in
// LadeErbenVor anstößt. Ziel 100 ms: nicht erreicht (etwa 1,15-fach).
//
// Versucht und nicht übernommen: der Kopf des ersten Enkels eine Ebene früher. Visual merkte sich sein
// erstes Kind neben dem Anfang des Felds (nachgeführt bei jeder Änderung der Kinder, auch beim
// Zurücknehmen eines Einfügens, im Debug-Bau in PruefeFeld mit der Liste verglichen), die Zahl der
// Kinder rückte in die Lücke am Ende des Kopfs (Versatz 124 statt 176, die Zeile mit Feld und erstem
// Kind blieb die bei 128 bis 191); die Runde des Elters (NimmVererbungsStand) holte aus der Zeile jedes
// der ersten drei Kinder Kopf und Kinderzeile von dessen erstem Kind, FrameworkElement::LadeVor in
// Stufe 2 die des eigenen ersten Kinds. Genau (Schalter für das Vorabladen des Enkels; die
// Zufallsfolge in Visual_test mit Enkeln, die vorn hinzukommen und gehen, in allen drei Formen; der
// Vergleich in Themawechsel_test mit jedem zweiten Samen ohne Enkel; zwei eingebaute Fehler,
// fehlendes Nachführen beim Entfernen und ein Schreiben im Vorabladen des Enkels, fielen auf, das
// zweite nur in den Samen mit Enkel), aber nicht schneller. Altes und neues Programm abwechselnd auf
// einem Kern, Median von 5, 20 Runden bei Last 10,6 bis 16,5: NurWechsel/1 119 → 121 ms (CPU), Median
// der Paare 1,019 (0,985 bis 1,042), schneller in 4, gleich in 2 von 20. Ohne das Vorabladen des Enkels
// (nur die verschobene Zahl und das gemerkte erste Kind) 10 Runden 1,025, schneller in 2; mit dem
// Enkel und der Zahl vor dem Feld des Kinds geprüft (das Feld eines Blatts ist leer, sein Anfang null,
// und wurde sonst doch vorab geholt) 10 Runden 1,010, schneller in 4. Zurückgenommen; ein Profil des
// langsameren Wechsels fehlt. Ziel 100 ms: nicht erreicht (etwa 1,2-fach bei dieser Last).
//
// Das Bauen im ruhigen Rechner (Last unter 1, ein Kern): die Zeile MitThema lief als erste und mit
// einer Wiederholung, sie zahlte also allein das erste Anlegen von Vorlagen, Schriften und Heap
// (953 und 932 ms, OhneStile danach 425 und 436 ms, das Verhältnis 2,25 und 2,14, über dem Ziel; der
// Stand vom 31. 12. zeigt dasselbe, 957 gegen 418 ms). Seit jede der beiden Zeilen vor dem Messen
// einen Baum baut und freigibt (Vorlauf): MitThema 728 bis 759 ms, OhneStile 415 bis 432 ms, 1,74 bis
// 1,76 in drei Läufen. Jede Zeile in einem eigenen Lauf: 729 und 730 gegen 651 und 659 ms, 1,11; dass
// OhneStile hinter MitThema schneller baut als allein, bleibt offen (nicht das Zurückgeben von
// Speicher: mit einer Schwelle dafür von 64 GiB dieselben Zeiten). In beiden Zeilen gehen rund
// 21 % der Proben in malloc_consolidate und unlink_chunk: das erste grosse Anfordern nach dem
// Freigeben des vorigen Baums fügt dessen kleine freie Stücke zusammen. NurWechsel/1 ruhig 117 bis
// 120 ms; Ziel 100 ms: nicht erreicht (etwa 1,18-fach).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/Zeitsammler.h"
#include "ui/controls/basic/Button.h"
#include "ui/controls/basic/ScrollBar.h"
#include "ui/controls/basic/ToggleButton.h"
#include "ui/core/Animation.h"
#include "ui/layout/Canvas.h"
#include "ui/theme/Gestalt.h"
#include "ui/theme/Klar.h"
#include "ui/theme/KlarVorlagen.h"

namespace velmor::ui {
namespace {

constexpr int kAnzahl = 10000;
constexpr int kSpalten = 100;
constexpr double kBreite = 40, kHoehe = 32;

// Dieselben Ressourcen wie Klar::Hell, keine Stile.
Ref<Theme> OhneStile() {
  static const Ref<Theme> theme = [] {
    auto t = Neu<Theme>("ohne Stile");
    t->Familie = 1;
    Klar::Befuelle(t->Resources(), false, std::nullopt, {});
    Gestalt::TrageFamilien(*t);
    t->Resources().FriereEin();
    return t;
  }();
  return theme;
}

// Schaltet die Abkürzungen des Themewechsels für die Dauer eines Benchmarks ab.
struct Gerade {
  explicit Gerade(bool an) {
    Visual::Meldehalt::SetzeAus(an);
    Animator::SetzeGerade(an);
    FrameworkElement::SetzeGeradeSuche(an);
    ResourceDictionary::SetzeOhneVerzeichnis(an);
  }
  ~Gerade() {
    Visual::Meldehalt::SetzeAus(false);
    Animator::SetzeGerade(false);
    FrameworkElement::SetzeGeradeSuche(false);
    ResourceDictionary::SetzeOhneVerzeichnis(false);
  }
};

struct Baum {
  Ref<Canvas> Wurzel = Neu<Canvas>();
  std::vector<Ref<Control>> Elemente;

  // Mit stile leben die Vorlagen aus dem Theme, sonst sind sie lokal gesetzt.
  Baum(const Ref<Theme>& theme, bool stile) {
    Wurzel->SetTheme(theme);
    Elemente.reserve(kAnzahl);
    for (int i = 0; i < kAnzahl; ++i) {
      Ref<Control> c;
      switch (i % 3) {
        case 0:
          c = Neu<Button>();
          if (!stile)
            c->SetTemplate(KlarVorlagen::SchaltflaecheVorlage());
          break;
        case 1:
          c = Neu<CheckBox>();
          if (!stile)
            c->SetTemplate(KlarVorlagen::CheckBoxVorlage());
          break;
        default: {
          auto l = Neu<ScrollBar>();
          l->SetOrientation(Orientation::Horizontal);
          l->SetMaximum(100);
          if (!stile)
            l->SetTemplate(KlarVorlagen::ScrollBarVorlage());
          c = l;
        }
      }
      c->SetWidth(kBreite);
      c->SetHeight(kHoehe);
      Canvas::SetLeft(c.get(), (i % kSpalten) * kBreite);
      Canvas::SetTop(c.get(), (i / kSpalten) * kHoehe);
      Wurzel->FuegeHinzu(c);
      Elemente.push_back(c);
    }
    Layout();
  }

  void Layout() {
    LayoutManager::Aktualisiere(Wurzel.get(), kSpalten * kBreite, kAnzahl / kSpalten * kHoehe);
  }
};

// Vor dem Messen baut jede der beiden Zeilen den Baum einmal und gibt ihn frei: so zahlt keine die
// ersten Seitenfehler des Heaps und das einmalige Anlegen der Vorlagen und Schriften allein, und die
// Zeile, die zuerst läuft, steht nicht schlechter da als die zweite.
void Vorlauf(const Ref<Theme>& theme, bool stile) {
  Baum b(theme, stile);
  b.Wurzel.reset();
  b.Elemente.clear();
}

void BM_ZehntausendMitThema(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Vorlauf(Klar::Hell(), true);
  for (auto _ : state) {
    Baum b(Klar::Hell(), true);
    benchmark::DoNotOptimize(b.Wurzel.get());
    state.PauseTiming();
    b.Wurzel.reset();
    b.Elemente.clear();
    state.ResumeTiming();
  }
  Theme::SetzeStandardLieferant(nullptr);
}
BENCHMARK(BM_ZehntausendMitThema)->Unit(benchmark::kMillisecond);

void BM_ZehntausendOhneStile(benchmark::State& state) {
  Vorlauf(OhneStile(), false);
  for (auto _ : state) {
    Baum b(OhneStile(), false);
    benchmark::DoNotOptimize(b.Wurzel.get());
    state.PauseTiming();
    b.Wurzel.reset();
    b.Elemente.clear();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ZehntausendOhneStile)->Unit(benchmark::kMillisecond);

// Ein Wechsel je Durchlauf, abwechselnd nach dunkel und nach hell; danach ausgelegt.
void BM_ZehntausendHellNachDunkel(benchmark::State& state) {
  Klar::SetzeAlsStandard();
  Baum b(Klar::Hell(), true);
  std::vector<const Visual*> wurzeln;
  for (const auto& c : b.Elemente)
    wurzeln.push_back(c->GetVisualChild(0).get());
  const Ref<Theme> themes[2] = {Klar::Dunkel(), Klar::Hell()};
  int welches = 0;
  for (auto _ : state) {
    b.Wurzel->SetTheme(themes[welches]);
    welches ^= 1;
    b.Layout();
  }
  std::size_t neu = 0;
  for (std::size_t i = 0; i < wurzeln.size(); ++i)
    neu += b.Elemente[i]->GetVisualChild(0).get() != wurzeln[i];
  state.counters["NeueVorlagen"] = static_cast<double>(neu);
  Theme::SetzeStandardLieferant(nullptr);
}
BENCHMARK(BM_ZehntausendHellNachDunkel)->Unit(benchmark::kMillisecond);

// Derselbe Wechsel ohne das Auslegen danach: nur Stile und Bindungen. Mit Argument 0 in der geraden
// Form (jede Schmutzmeldung bis zur Wurzel), für den Vergleich in abwechselnden Läufen.
void BM_ZehntausendNurWechsel(benchmark::State& state) {
  Gerade gerade(state.range(0) == 0);
  Klar::SetzeAlsStandard();
  Baum b(Klar::Hell(), true);
  const Ref<Theme> themes[2] = {Klar::Dunkel(), Klar::Hell()};
  int welches = 0;
  for (auto _ : state) {
    b.Wurzel->SetTheme(themes[welches]);
    welches ^= 1;
    state.PauseTiming();
    b.Layout();
    state.ResumeTiming();
  }
  Theme::SetzeStandardLieferant(nullptr);
}
BENCHMARK(BM_ZehntausendNurWechsel)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_ZehntausendMitThema", "BM_ZehntausendOhneStile");
    s.Verhaeltnis("BM_ZehntausendNurWechsel/1", "BM_ZehntausendNurWechsel/0");
  });
}
