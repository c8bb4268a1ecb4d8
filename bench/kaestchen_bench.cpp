// Das Ankreuzen der Wurzel eines Baums von gut einer Million Knoten (die Pfade der Dateilisten der
// installierten Pakete, die dpkg-query -L liest, viermal unter einer Wurzel): Plan, Weitergabe an
// alle Nachkommen, Neuberechnung der Vorfahren und Schreiben über die Baumdaten, neben einem
// rekursiven Lauf, der dieselben Zustände schreibt. Ziel: höchstens das Dreifache des Laufs. Dazu
// derselbe Vorgang mit einem Handler der Regeln, der beide Sichten auf den Plan liest.
// Auf einem Kern: taskset -c N build/release/bench/kaestchen_bench.
//
// Wohin die Zeit geht (ein Kern, Last 7 bis 20, CPU-Zeit je Abschnitt über vorübergehend eingebaute
// Uhren, Mediane aus acht abwechselnden Läufen; der Vorgang 185 ms, der Lauf bei dieser Last 22 ms):
// Weitergabe samt Neuberechnung der Vorfahren 134 ms, Nehmen der Änderungen aus dem Plan 3,7 ms,
// Schreiben 25,7 ms, Loslassen der Meldung 15 bis 17 ms, Leeren ihrer Liste 2,1 ms. Die Weitergabe
// allein braucht also das Sechsfache des ganzen Laufs; schnelleres Schreiben bringt das Dreifache
// nicht in Reichweite. Befehle je Knoten (callgrind, Mittel über drei Vorgänge, der erste mit
// wachsenden Feldern): zusammen 780, davon die Tafel der Stellen samt Ablage im Plan 181, die
// Schleife der Weitergabe 136, Abgeleitet 66, der Rahmen samt Kinderliste 86, das Lesen des Hakens
// 68, das Schreiben 118, das Nehmen 46, das Nullen der Tafel 24. Die Weitergabe wartet dabei vor allem
// auf den Speicher (perf): auf das Feld einer neuen Liste, Zähler und Kopf der Kinder, die Tafel der
// Stellen. Die Kette Knoten, Liste, Feld, Kind liegt hinter der Kinderfunktion der Daten und ist
// nicht vorab zu sehen, ohne die Daten früher zu fragen, als der Vorgang es tut.
//
// Was half: die ersten vier Kinder einer Liste beim Anlegen ihres Rahmens anfordern (vorher kamen sie
// eines nach dem anderen; das Vorabladen lief erst ab dem fünften voraus). Im selben Prozess mit und
// ohne abwechselnd, 30 Läufe unter Last 20 bis 26: 194 gegen 190 ms, gepaart 0,979, 27 von 30
// schneller (ein zweites Mal 24 Läufe: 0,979, 20 von 24); die beiden Programme abwechselnd auf einem
// Kern, zehn Runden zu fünf Läufen unter Last 17 bis 20: 197,5 gegen 190,5 ms (Median), gepaart
// 0,98, 6 von 10 schneller, der Lauf 23 ms, das 8,3-Fache (der Stand davor brauchte unter Last 3 bis 4 145 ms
// neben 16,5 ms, das 8,8-Fache; die 131 ms der Runde davor liessen sich nicht wiederholen). Unter callgrind
// 0,8 % mehr Befehle: es ist Warten, das wegfällt.
//
// Danach: eine Stelle, die der Vorgang eben vergab, ist weder im Plan noch besucht, für sie entfallen
// beide Fragen und der allgemeine Weg der Ableitung; Anlegen des Rahmens, Holen der Stelle, Lesen und
// Schreiben des Hakens im Lauf eingebettet; die Tafel merkt den Teil des Orts, der nur am
// Speicherblock hängt; Zahl und Folge der Einträge führt der Plan beim Eintragen, die Neuberechnung
// sucht die ausdrücklichen Einträge nur bis zum letzten. Unter callgrind je Vorgang 593 statt 797
// Millionen Befehle (501 statt 674 je Knoten; der erste Vorgang einer Ansicht, mit wachsender Tafel
// und wachsenden Feldern, 765 statt 997 Millionen). Abwechselnd auf einem Kern, zehn Runden zu fünf
// Läufen unter Last 12 bis 15: 152,5 gegen 142,5 ms (Mediane), gepaart 0,968 (0,79 bis 1,0), 9 von
// 10 schneller, der Lauf 22,4 und 19,8 ms, das 6,9-Fache. Mit vorübergehend eingebauten Uhren (CPU-Zeit,
// sechs abwechselnde Läufe unter Last 6 bis 11, der erste Vorgang jeder Ansicht eingeschlossen):
// Weitergabe 106 gegen 97 ms, Nehmen 3,8 gegen 2,4, Schreiben 24,8 gegen 22,2, Loslassen 17,7 gegen
// 17,9, zusammen 155 gegen 143 (gepaart 0,90). Ein Viertel weniger Befehle bringt so ein Zehntel der
// Zeit: Weitergabe, Schreiben und Loslassen laufen je einmal über den Speicher der Knoten (Zähler und
// Kopf, Kinder, Haken: zwei bis drei Zeilen je Knoten, die nicht im Cache bleiben), und schon das
// Schreiben und Loslassen zusammen brauchen doppelt so lange wie der ganze Lauf.
// Dann die Tafel ab 2 MB unter Linux als eigene Abbildung mit grossen Seiten (MADV_HUGEPAGE; das
// System gibt grosse Seiten hier nur auf Wunsch): genullt ohne memset, ein Seitenfehler je 2 MB, und
// die über 16 MB verteilten Blöcke der Tafel verfehlen den TLB kaum noch. Abwechselnd, acht Runden
// zu fünf Läufen unter Last 18 bis 19: 141 gegen 122,5 ms (Mediane), gepaart 0,874 (0,69 bis 0,93),
// 8 von 8 schneller, der Lauf 21 ms, das 5,9-Fache. Der erste Vorgang einer Ansicht (die Tafel wächst
// sechzehnmal) 221 bis 238 gegen 149 bis 160 ms, die übrigen etwa 122 gegen 111 ms; Seitenfehler des
// ganzen Programms bei drei Wiederholungen 273 000 gegen 153 000. Beides zusammen gegen den Stand
// davor, acht Runden unter Last 15 bis 18: 164 gegen 119,5 ms, gepaart 0,749 (0,65 bis 0,88), 8 von 8
// schneller, das 7,1- gegen das 5,8-Fache des Laufs; mit den Uhren (sechs Läufe, Last 18) Weitergabe
// 122 gegen 85 ms, Nehmen 4,0 gegen 2,7, Schreiben 26,1 gegen 23,3, Loslassen 19,4 gegen 18,5,
// zusammen 175 gegen 130 (gepaart 0,74). Das Dreifache bleibt weit: Schreiben und Loslassen allein
// brauchen zwei Läufe, die Weitergabe noch das Vierfache.
//
// Danach, wo die Weitergabe wartet (perf, Anteile der Proben in Plan::Absteigen): 16 bis 17 % an
// einer einzigen Stelle hinter dem Lesen des Hakens. Die Rückgabe von LiesHakenIn (ein
// std::optional<bool>) setzte der Übersetzer Byte für Byte auf dem Stapel neu zusammen und las sie
// mit 16 Bit, wo eben 8 geschrieben waren: ein solches Lesen wartet, bis der Schreibzugriff im Cache
// steht, und der wartet hinter allen älteren (Zähler des Kinds, Platz der Tafel, Felder des Plans),
// die auf ihre Zeilen warten. Jetzt schreiben die Daten in den Wert der Weitergabe selbst
// (LiesHakenIn mit Ziel); die Stelle ist aus dem Profil verschwunden, Absteigen selbst 29,1 statt
// 33,7 % der Proben, die Weitergabe samt allem darunter 61,5 statt 63,1 % des Vorgangs: das
// Warten zieht zum Teil nur an die nächsten Zugriffe um. Dazu fordert der Rahmen einer Liste die
// Zeilen ihres Felds an, die der Lauf für die Kinder ab dem fünften liest (vorher wartete er dort;
// 8,6 statt 14,8 % der Proben), und zählt eine ObservableCollection ohne virtuellen Aufruf.
// Callgrind (elf Vorgänge, zwei davon die ersten ihrer Ansicht): 602,8 statt 606,3 Millionen Befehle je
// Vorgang, 509 statt 512 je Knoten (LiesHakenIn statt der Abschrift allein: 2 mehr, die Prüfung auf
// einen leeren Knoten; gepaart 1,004, 2 von 8 schneller, also ohne Gewinn). Zeit: beide Programme
// gleichzeitig auf zwei Kernen (7 und 13, je Runde getauscht, Mediane aus fünf Läufen), zwölf
// Runden unter Last 15 bis 18: 123,5 gegen 121 ms, gepaart 0,975, 9 von 12 schneller (acht Runden
// davor unter Last 12 bis 13: 126 gegen 120 ms, 0,974, 6 von 8), der Lauf 21 bis 22 ms, das 5,8-
// gegen das 5,6-Fache; abwechselnd auf einem Kern unter Last 10 bis 18 (16 Runden) im Rauschen,
// gepaart 1,004 und 0,954.
// Was in der Weitergabe bleibt (perf, Anteile an Absteigen): 17 % die erste Zeile des Felds einer
// neuen Liste (Knoten, Liste, Feld, Kind: eine Kette, deren nächstes Glied erst die Kinderfunktion
// der Daten nennt), 12 % das Feld für das Kind an i + 4 (das Warten zog auch dorthin), 7 % der
// Zähler des Kinds (beim Holen gezählt; für die ersten Kinder einer Liste kommt das Vorabladen zu
// spät), 6 % der Platz der Tafel. Je Kind berührt sie die Zeile des Zählers, die erste des Objekts
// (Typprüfung der Daten) und die mit Kinderliste und Haken, je Liste deren Zeilen und ihr Feld,
// dazu etwa 40 Byte neuer Felder des Plans; Schreiben und Loslassen laufen je einmal über den
// Speicher der Knoten, jeder dieser Läufe etwa so lang wie der ganze rekursive Lauf. Das Dreifache
// ist damit schon, was drei Läufe über die Knoten allein kosten: es braucht weniger Läufe, nicht
// kürzere.
//
// Danach die Frage, ob sich ein Lauf über die Knoten sparen lässt, ohne an Plan, Meldung,
// Zurücknehmen oder der Folge der Ereignisse und Fragen etwas zu ändern (perf vorher: die Weitergabe
// samt allem darunter 70 % des Vorgangs, Schreiben samt Loslassen 27 %; in Schreibe warten die
// Vorausforderungen auf freie Füllpuffer, es ist Speicher, nicht Rechnen):
// - Referenzen je Knoten. Ohne Handler der Regelereignisse nimmt der Abstieg je Knoten genau eine
//   (beim Holen aus der Kinderliste), der Plan gibt sie an die Meldung weiter, das Zurücknehmen hält
//   keine (es zählt nur die geschriebenen Haken, ihre alten Zustände stehen in der Meldung). Weniger
//   geht nicht: Kinderfunktion und Lesen der Daten können im Abstieg Knoten aus dem Baum nehmen, ohne
//   Referenz stürbe ein Knoten dort, und seine Adresse, der Schlüssel seiner Stelle, wäre frei für
//   einen neuen. Ohne Zählen gäbe es nichts loszulassen, aber dann müssten die Listen ihre Knoten für
//   den Vorgang halten (ein Schnappschuss der ObservableCollection im Kern), und Listen wie Knoten
//   lebten anders lange als bisher.
//   Sah ein Handler die Argumente, schrieb der Plan die Meldung dagegen ab: ein Lauf über die Knoten
//   zum Zählen und einer, wenn der Plan mit den Argumenten losliess. Jetzt übernimmt die Meldung auch
//   dann seine Referenzen, wenn niemand den Plan mehr lesen kann: nur die beiden Sichten der
//   Argumente halten ihn, beide haben ihre Liste gerechnet, und jede Stelle steht in ihrer Folge im
//   Plan und ändert etwas (so stirbt ein Knoten mit der Liste der Sicht Plan an derselben Stelle wie
//   sonst mit dem Plan). Endet der Vorgang nach der ersten Runde, rechnen beide Sichten dieselbe
//   Liste; ist nur eine gerechnet, teilt die andere sie (Kopien einer gerechneten Sicht teilen ihre
//   Liste, statt sie abzuschreiben). Gespart sind zwei Läufe über den Speicher der Knoten, kaum
//   Befehle. Die Programme abwechselnd auf einem Kern, Runden zu fünf Läufen, Mediane:
//   BM_WurzelAnkreuzenMitRegel (ein Handler liest in jeder Runde beide Sichten und wünscht nichts),
//   zuerst nur mit beiden gerechneten Sichten: acht Runden unter Last 17 bis 22 370 gegen 329,5 ms,
//   gepaart 0,894, 8 von 8 schneller; acht unter Last 10 bis 15 375,5 gegen 329 ms, gepaart 0,880
//   (0,83 bis 0,93), 8 von 8. Callgrind (13 Vorgänge, zwei die ersten ihrer Ansicht): 843 gegen 809
//   Millionen Befehle je Vorgang, 712 gegen 683 je Knoten. Mit dem Teilen nach der ersten Runde und
//   BM_WurzelAnkreuzenMitPlanregel (der Handler liest nur Plan), acht Runden unter Last 12 bis 14:
//   mit Regel 368,5 gegen 337 ms, gepaart 0,954, 7 von 8; mit Planregel 282,5 gegen 258,5 ms,
//   gepaart 0,939, 7 von 8; acht weitere unter Last 12 bis 18 (drei Runden von fremder Last gestört):
//   gepaart 0,912 und 0,886, je 8 von 8. Callgrind Planregel (14 und 27 Vorgänge, je zwei die ersten
//   ihrer Ansicht): 724 gegen 685 Millionen Befehle je Vorgang, 612 gegen 579 je Knoten. Ohne Handler
//   bleibt der Weg derselbe (callgrind über 30 Vorgänge 17 760 gegen 17 760 Millionen Befehle, 592
//   Millionen je Vorgang, 500 je Knoten): gepaart 0,97, 0,99, 1,04 und 1,00, im Rauschen; der Lauf 25
//   bis 27 ms, das Fünffache.
// - Das Loslassen im Lauf des Schreibens (Knoten i gleich nach seinem Haken, wenn noch ein anderer ihn
//   hält): nicht exakt. Nach Knoten i rufen die Schreibzugriffe aller weiteren Knoten, die neuen
//   Sperren, das Auffrischen der Zeilen und die Handler der Meldung fremden Code, und jeder kann den
//   letzten anderen Halter von i fallen lassen; i stürbe dann dort statt nach den Handlern in der Folge
//   der Meldung. Die Meldung nennt ihre Knoten erst nach allem Schreiben und muss sie bis nach den
//   Handlern halten; jede Referenz, die sie braucht, fällt also erst danach. Vorübergehend eingebaut
//   als oberes Mass (sechs Runden unter Last 12 bis 14): 132,5 gegen 123,5 ms, gepaart 0,92; selbst
//   der ganz gesparte Lauf brächte weniger als ein Zehntel.
// - Lage der Einträge: Knoten samt Referenz (24 Byte, schon die Form der Meldung), Zustand (8) und
//   Folge (4) liegen dicht in der Folge der Stellen, die Meldung ist das Feld der Knoten selbst, und
//   Schreiben und Loslassen laufen über sie in der Folge des Plans, die hier weitgehend der Folge der
//   Adressen folgt. Gewartet wird auf die Zeilen der Knoten, nicht auf die Felder des Plans; die Folge
//   der Knoten in den drei Läufen legt der Vorgang fest (Plan, Schreiben und Meldung in der Folge, in
//   der der Plan die Knoten zuerst berührte).
// Ohne Handler bleiben also drei Läufe über die Knoten, und keiner lässt sich exakt mit einem anderen
// zusammenlegen; das Dreifache bleibt ausser Reichweite, solange die Weitergabe allein das Dreieinhalb-
// bis Vierfache des ganzen Laufs braucht.
//
// Danach die Vorschau der Listen (der Weg der Weitergabe, perf nur über BM_WurzelAnkreuzen, und
// callgrind je Befehl im ersten Vorgang einer Ansicht): je Knoten 275 Befehle in Absteigen selbst,
// dazu 41 im Lesen des Hakens, 25 in KinderListe, 13 in der Kinderfunktion, 3 in HatSperrStufe.
// Atomar wird dabei nichts gezählt: mit nur einem Thread zählt libstdc++ ohne lock
// (__libc_single_threaded), und wo ein zweiter läuft, darf der Vorgang nicht annehmen, dass kein
// anderer Thread den Knoten hält. Die Einträge liegen schon dicht in der Folge der Stellen, die
// Tafel hält je Platz nur Stelle und Marke in vier Byte. Gewartet wird in Absteigen auf den Zähler
// des Kinds beim Holen (23 % seiner Proben, trotz Vorabladen vier voraus), auf das Feld für das
// Kind an i + 4 (13 %), auf den Platz der Tafel (8 %), dazu in der Kinderfunktion der Daten (8 %
// aller Proben) am Zähler der Liste. Die Kette Knoten, Liste, Feld, Kind nennt erst die
// Kinderfunktion; aber der letzte Vorgang der Ansicht hat sie schon einmal gesehen. Jetzt merkt
// sich die Weitergabe je Kinderliste, die sie holt, deren Adresse, die ihres Felds und die ihrer
// ersten vier Kinder (48 Byte je Liste, hier gut 61 000 Listen, knapp 3 MB; höchstens 2^20 Listen),
// und die des nächsten Vorgangs fordert beim Holen der k-ten Liste die k+2-te des letzten an, samt
// Feld und ersten Kindern. Nur Adressen, nie gelesen (die Listen können tot sein); nimmt die
// Weitergabe einen anderen Weg, kostet das nur Bandbreite, und ein Vorgang ohne Listen lässt die
// alte Vorschau stehen. Den ersten Vorgang einer Ansicht ändert das nicht. Die Programme
// abwechselnd auf einem Kern (je Runde ein Lauf jedes Programms, min_time 1 s), Mediane: zuerst nur
// mit dem ersten Kind, acht Runden unter Last 18 bis 21: 130 gegen 119,5 ms, gepaart 0,917 (0,80
// bis 0,98), 8 von 8 schneller; im selben Programm mit und ohne Anfordern nach der Vorschau acht
// Runden unter Last 23 bis 25: 121 gegen 115 ms, 0,917, 7 von 8; die ersten vier Kinder gegen nur
// das erste, acht Runden unter Last 26 bis 27: 108 gegen 102,5 ms, 0,968, 7 von 8. Alles gegen den
// Stand davor, zehn Runden unter Last 15 bis 24: 107,5 gegen 101 ms, gepaart 0,943 (0,84 bis 0,98),
// 10 von 10 schneller, der Lauf 19,7 und 20,5 ms, das 5,5- gegen das 4,9-Fache; mit Planregel
// (sechs Runden, Last 16 bis 20) 195,5 gegen 171 ms, gepaart 0,860, 6 von 6; mit Regel 254,5 gegen
// 256 ms, 1,006, 2 von 6, gleich. Unter perf (im selben Programm) hat Absteigen ein Fünftel weniger
// Proben (6528 gegen 5144 bei 22 und 23 Wiederholungen); das Warten in der Kinderfunktion am Zähler
// der Liste blieb aber gleich (1858 ohne, 2007 mit Vorschau), obwohl die Vorschau dessen Zeile zwei
// Listen voraus anforderte.
//
// Der Grund: __builtin_prefetch mit Schreibabsicht setzt der Übersetzer ohne -mprfchw als
// gewöhnliches prefetcht0, die Zeile kommt also nur zum Lesen, und das Zählen (ein Schreiben)
// wartet, bis es sie zum Ändern hat. Jetzt fordert das Vorabladen eines Knotens (Weitergabe,
// Vorschau, Loslassen der Meldung) seinen Zähler auf x86-64 mit prefetchw an. Die Programme
// abwechselnd auf einem Kern gegen den Stand mit der Vorschau: zehn Runden unter Last 15 bis 17
// 97,8 gegen 87,9 ms, gepaart 0,905 (0,82 bis 0,97), 10 von 10 schneller (acht Runden davor: 0,905,
// 7 von 8). Beides zusammen gegen den Stand davor, zehn Runden unter Last 14 bis 19: 112,5 gegen
// 93,1 ms, gepaart 0,823 (0,75 bis 0,89), 10 von 10 schneller, der Lauf 21,6 und 20,6 ms, das 5,2-
// gegen das 4,5-Fache; mit Planregel (sechs Runden, Last 16 bis 18) 207,5 gegen 169,5 ms, gepaart
// 0,817, 6 von 6; mit Regel 276 gegen 253,5 ms, gepaart 0,918, 5 von 6. Unter perf hat die
// Kinderfunktion nun ein Fünftel ihrer Proben (421 statt etwa 2000), in Absteigen wartet nichts
// mehr auf einer Stelle über 10 % seiner Proben (der Platz der Tafel, das Feld an i + 4, der Zähler
// des Kinds je 9 bis 10 %). Vom Vorgang (ohne den Aufbau der Daten) sind jetzt etwa 60 % Weitergabe
// samt Daten, 27 % Schreiben, 14 % Loslassen: die Weitergabe allein etwa das 2,7-Fache des Laufs,
// Schreiben und Loslassen zusammen noch einmal fast zwei Läufe. Das Dreifache bleibt ausser
// Reichweite, solange es drei Läufe über die Knoten sind. Callgrind (sechs Vorgänge, der erste mit
// wachsenden Feldern): 632 statt 625 Millionen Befehle je Vorgang (534 statt 528 je Knoten), die
// Vorschau kostet also gut 1 % Befehle.
//
// Danach die Schicht der std::function aus dem Weg nach unten genommen (vorher je Knoten zwei
// virtuelle Aufrufe der Daten, darin je eine std::function: Lesen des Hakens über die Stufe, Kinderliste
// über die Kinderfunktion). Jetzt gibt es feste Baumdaten (FesteBaumdaten.h, MacheBaumdaten):
// Kinderfunktion, Lesen und Schreiben des Hakens behalten ihre eigenen Typen, und der Weg nach unten
// ist eine Vorlage über den Zugriff auf die Daten (der Plan steht dafür in TreeViewPlan.h). Feste
// Daten setzen ihn mit ihren Funktionen ein, in einem virtuellen Aufruf je Weg
// (Baumdaten<>::WeitergabeFest); Typvergleich, Kinderfunktion, Lesen und HatSperrStufe sind im Lauf
// eingebettet, Folge der Fragen, Grenzen, Fehlerregel und Vorabladen derselbe Code. Im Schreiben
// bleibt je Knoten ein virtueller Aufruf, der die feste Funktion direkt ruft. Die Ansicht hier legt
// ihre Daten so an, wie eine Anwendung es täte; SetzeOhneFesteWeitergabe nimmt den allgemeinen Weg.
// Zwei Stolpersteine: der Vergleich zweier type_info blieb im Lauf ein Aufruf (zwei je Knoten), jetzt
// zuerst die Adressen; und solange die festen Daten Lesen und Schreiben an ein inneres Baumdaten<T>
// weiterreichten, kostete das Schreiben 16 Befehle je Knoten mehr (eine std::function mehr). Callgrind
// (sechs Vorgänge, jeder der erste seiner Ansicht, mit wachsender Tafel): 600 statt 729 Millionen
// Befehle je Vorgang (507 statt 616 je Knoten), davon die Weitergabe 455 statt 557, das Schreiben
// samt Loslassen 115 statt 141; Absteigen selbst mit allem Eingebetteten 329 statt 337 (die Aufrufe
// sind es, die wegfallen). Die Programme abwechselnd auf einem Kern, je Runde ein Lauf jedes
// Programms (min_time 1 s), Mediane: zehn Runden unter Last 19 bis 22 97,9 gegen
// 89,9 ms, gepaart 0,921 (0,86 bis 1,04), 7 von 10 schneller, der Lauf 22,4 und 22,6 ms, das 4,4-
// gegen das 4,0-Fache; zwölf Runden unter Last 21 bis 24 (alles doppelt so lang, der Speicher
// geteilt) 236,5 gegen 217,5 ms, gepaart 0,940, 8 von 12, das 4,3- gegen das 4,0-Fache; zehn
// weitere unter Last 18 bis 21 131,5 gegen 114,5 ms, gepaart 0,901 (0,68 bis 1,13), 8 von 10; mit Regel
// (sechs Runden, Last 18 bis 19) 378,5 gegen 271 ms, gepaart 0,821, 5 von 6; mit Planregel 227 gegen
// 178,5 ms, gepaart 0,885, 6 von 6. Ein Sechstel weniger Befehle bringt so ein Zwölftel der Zeit: die
// Weitergabe wartet weiter auf die Zeilen der Knoten, und Schreiben und Loslassen laufen je einmal
// über sie. Das Dreifache bleibt ausser Reichweite.
//
// Danach, wo die Arbeit des Vorgangs selbst bleibt (perf über BM_WurzelAnkreuzen, Anteile am
// Vorgang ohne den Aufbau der Daten): Absteigen samt allem darunter 61 %, Schreibe samt Schreiben
// und Loslassen 37 %, das Nehmen der Änderungen 2 %. Im Schreiben wartet SchreibeHaken der festen
// Daten mit 84 % seiner Proben auf die erste Zeile des Knotens (die Typprüfung liest dort, trotz
// Anforderung acht Einträge voraus); in Schreibe selbst stehen 30 % der Proben am Anfordern (die
// Füllpuffer sind voll), 20 % am prefetchw des Loslassens und 14 % im Leeren der schon losgelassenen
// Liste, einem zweiten Lauf über ihre 28 MB. Seitenfehler gibt es im eingeschwungenen Zustand kaum
// (perf stat: etwa 20 je Vorgang). Callgrind (ein Vorgang, der erste einer Ansicht): Absteigen 277
// Befehle je Knoten, davon die Tafel der Stellen 46, die Felder des Plans 37, die Zähler 24; das
// Nehmen 26, Schreibe samt Loslassen 66, SchreibeHaken 18, _M_release 13.
// Geändert: das Nehmen ohne Lauf. Folgen die Einträge den Stellen, steht jede im Plan und ändert
// jede etwas (so nach der Weitergabe von der Wurzel), ist das Feld der Knoten schon die Meldung;
// vorher lief das Nehmen dafür einmal über Feld, Zustände und Folge (gut 40 MB) und schrieb Alt und
// Neu hinein. Jetzt trägt Setze Alt und Neu gleich mit ein (wo es den Zustand schreibt, die Zeile
// des Felds ist dort meist eben angelegt), und das Nehmen gibt das Feld unberührt weiter; sonst
// bleibt alles, wie es war (SetzeWeitergabeGeradlinig nimmt das Nehmen mit Lauf). Callgrind: der
// erste Vorgang einer Ansicht 592,8 statt 620,0 Millionen Befehle (501 statt 524 je Knoten), die
// übrigen etwa 436 statt 466 Millionen (369 statt 394 je Knoten; aus 8 und 11 Vorgängen, davon 2
// und 3 die ersten ihrer Ansicht); Absteigen 3 Befehle je Knoten mehr, das Nehmen 26 weniger.
// GeradlinigeWeitergabeGleichtDerSchnellen hat dafür zur Hälfte Graphen mit anfangs gleichen Haken
// ohne Sperren, zum Teil mit einem Handler, der den Plan liest (so übernimmt die Meldung auch dort).
// Die Programme abwechselnd auf einem Kern, je Runde ein Lauf jedes Programms, Mediane: zwölf Runden
// unter Last 12 bis 13,5 108,5 gegen 105,5 ms, gepaart 0,959 (0,79 bis 1,05), 8 von 12 schneller, der
// Lauf 24,9 und 24,8 ms, das 4,35- gegen das 4,26-Fache; zehn Runden unter Last 12 bis 18 gepaart
// 0,890, 7 von 10; zehn mit dem neuen Programm zuerst unter Last 14 bis 15 0,987, 6 von 10; sechzehn
// unter Last 9 bis 13 0,991, 9 von 16; zehn mit min_time 3 s unter Last 10 bis 12 95,7 gegen 90,1 ms,
// 0,967, 7 von 10. Alle 58 Runden zusammen gepaart 0,971, 37 schneller: ein Lauf über gut 40 MB
// weniger bringt knapp 3 %, im Rauschen der geteilten Maschine gerade noch zu sehen. Mit Regel und
// Planregel (je sechs Runden unter Last 14) gepaart 0,99 und 0,98, im Rauschen: dort kosten Historie
// und Sichten viel mehr als das Nehmen.
// Was bleibt: die Weitergabe allein noch gut das Zweieinhalbfache des Laufs, Schreiben und
// Loslassen zusammen gut anderthalb Läufe. Aus den Vorschlägen für diesen Schritt: das Schreiben in den
// Abstieg zu legen bleibt aus den unten genannten Gründen nicht exakt; die Tafel der Stellen ist
// schon ein flaches Feld in der Grösse des letzten Vorgangs (im eingeschwungenen Zustand wächst sie
// nicht); Einträge der Meldung, die ungelesen stürben, baut der Vorgang nicht (die Meldung ist das
// Feld des Plans); und das Loslassen in einem Stück ginge nur, wenn die Liste ihre Knoten ohne den
// zweiten Lauf der Destruktoren aufgeben könnte, was ein std::vector von Referenzen nicht kann
// (etwa 1 ms).
//
// Danach das Schreiben (perf vorher: Schreibe samt Schreiben und Loslassen 37 % des Vorgangs;
// SchreibeHaken der festen Daten wartete mit 84 % seiner Proben auf die erste Zeile des Knotens,
// die die Typprüfung liest, in Schreibe selbst 30 % am Anfordern, 20 % am prefetchw des
// Loslassens, 14 % im Leeren der losgelassenen Liste). Versucht: feste Baumdaten schreiben die
// Haken eines Vorgangs in einem virtuellen Aufruf (Baumdaten<>::SchreibenFest, wie WeitergabeFest),
// Typprüfung und feste Funktion im Lauf eingebettet; bekommt die Ansicht aus einem Schreiben heraus
// andere Daten, endet der Lauf, und sie schreibt mit diesen weiter. Ein Schalter schrieb je Knoten
// über SchreibeHaken; FesteBaumdatenGleichenDenAllgemeinen verglich beide Formen (dort tauschte das
// Schreiben an manchen Knoten die Daten gegen andere mit denselben Funktionen, die mit einem eigenen
// Zeichen in die Folge der Fragen schreiben) und fing jeden der drei eingebauten Fehler (der Lauf
// schreibt nach dem Tausch mit den alten Daten weiter; gezählt erst nach dem Schreiben, so fehlt
// dem Zurücknehmen der scheiternde Knoten; kein eigener Eintrag für einen fremden Knoten). Exakt,
// alle Tests der Baumansicht grün. Callgrind (ein Vorgang, der erste einer Ansicht, nur Schreibe
// samt allem darunter): 98,2 statt 113,6 Millionen Befehle, 83 statt 96 je Knoten; das Loslassen
// unverändert. perf danach: SchreibenFest wartet mit 74 % seiner Proben auf dieselbe erste Zeile
// (den Zeiger auf die Tabelle des Typs). Der Aufruf je Knoten fällt weg, das Warten bleibt. Die
// Programme abwechselnd auf einem Kern, je Runde ein Lauf jedes Programms, Mediane: zwölf Runden
// unter Last 12 bis 13 96,2 gegen 93,0 ms, gepaart 0,967 (0,77 bis 1,07), 9 von 12 schneller, der
// Lauf 23,4 und 24,1 ms, das 4,1- gegen das 3,9-Fache;
// zwölf mit dem neuen Programm zuerst unter Last 7 bis 8,5 107,5 gegen 105,5 ms, gepaart 0,986,
// 6 von 12; zehn mit min_time 2 s unter Last 5 bis 7,5 99,8 gegen 97,2 ms, gepaart 1,003, 5 von 10.
// Alle 34 Runden zusammen gepaart 0,983, 20 schneller: im Rauschen, nicht übernommen (ein Sechstel
// weniger Befehle im Schreiben, aber das Warten auf die Knoten bleibt dasselbe).
// Entfernungen des Vorabladens (ein Programm, das sie vorübergehend aus der Umgebung las, gegen das
// neue mit 8 Einträgen, zehn Runden unter Last 11 bis 15): im Schreiben 4, 16 und 32 Einträge
// voraus gepaart 1,002, 0,993 und 0,995; alle Zeilen des Knotens zum Lesen 0,990, alle mit prefetchw
// 1,023; das Loslassen 24 statt 8 voraus 0,976 (5 von 10). Alles im Rauschen, es bleibt bei 8.
// Das Loslassen ohne den zweiten Lauf blieb, wie es war: die Meldung ist das öffentliche
// std::vector<Hakenaenderung> der CheckStatesChangedArgs, das beim Leeren jeden Destruktor ruft,
// auch für leere Referenzen; ohne diesen Lauf bräuchte die Meldung einen anderen Typ, und von hinten
// losgelassen stürben die Knoten in anderer Folge.
// Offen: die Typprüfung aus der Weitergabe übernehmen, ohne Merker je Knoten (die kosteten so viel,
// wie sie sparten, siehe unten): ein Merker für den ganzen Plan, dass jeder Eintrag (auch Auslöser,
// Wünsche der Handler und neu berechnete Vorfahren, die über den allgemeinen Weg gelesen werden)
// von denselben festen Daten als genau vom Typ T gelesen wurde. Dann liest das Schreiben die erste
// Zeile des Knotens nicht mehr. Als oberes Mass vorübergehend der Lauf der festen Daten ganz ohne
// Typprüfung und ohne die eigenen Einträge der Ansicht (nicht exakt), gegen den Lauf mit Prüfung,
// zehn Runden unter Last 8 bis 9: 96,0 gegen 88,8 ms, gepaart 0,899 (0,66 bis 1,12), 9 von 10
// schneller, das 3,9- gegen das 3,6-Fache; mit allen Zeilen des Knotens per prefetchw statt der ersten
// 0,954, 8 von 10. Das ist der nächste Schritt: ein Lauf in einem Aufruf, wie er hier versucht ist,
// und der Merker des Plans, mit dem Vergleich gegen die Prüfung je Knoten.
//
// Danach genau das: feste Baumdaten schreiben die Haken eines Vorgangs in einem virtuellen Aufruf
// (Baumdaten<>::SchreibenFest mit baum_detail::Schreiblauf, Typprüfung und feste Funktion im Lauf
// eingebettet; bekommt die Ansicht aus einem Schreiben heraus andere Daten, endet der Lauf hinter
// diesem Knoten, und sie schreibt mit den neuen weiter; Folge, Zählung für das Zurücknehmen, eigene
// Einträge und Ausnahmen wie Knoten für Knoten). Dazu der Merker des Plans: gesetzt, solange jeder
// neue Eintrag (Auslöser, Wünsche der Handler, Weitergabe, neu berechnete Vorfahren, auch über den
// allgemeinen Weg gelesene) ein Knoten genau vom Typ der festen Daten ist, die die Ansicht beim
// Anlegen des Plans hatte, und der Stand von Baum derselbe blieb. In der festen Weitergabe prüft
// das der eingebettete Zugriff an der Zeile, die das Lesen eben las; sonst fragt der Plan die Daten
// (Baumdaten<>::GenauFest, ein virtueller Aufruf je neuem Eintrag, nur solange der Merker steht:
// bei anderen Daten fällt er mit dem ersten). Ein fremder Knoten, ein abgeleiteter Typ, ein Wechsel
// der Daten nimmt ihn; das Schreiben nimmt ihn nur, wenn der Stand bei seinem Anfang noch der des
// Plans ist, und prüft dann keinen Knoten (liest seine erste Zeile nicht selbst; das Anfordern acht
// Einträge voraus bleibt). Gerade Formen: TreeView::SetzeOhneFestesSchreiben (Knoten für Knoten über
// SchreibeHaken) und TreeView::SetzeTypJeKnoten (der Lauf in einem Aufruf, aber mit Prüfung je Knoten).
// FesteBaumdatenGleichenDenAllgemeinen vergleicht beide mit den festen Daten, ihrer allgemeinen
// Weitergabe und Baumdaten<T>; der Handler setzt dort auch Objekte fremden Typs, nur die Hälfte der
// Graphen hat fremde Objekte in den Listen (so steht der Merker in vielen Vorgängen), und an manchen
// Knoten tauscht das Schreiben die Daten gegen andere mit denselben Funktionen oder gegen Daten
// eines anderen Knotentyps (beide schreiben mit eigenem Zeichen in die Folge der Fragen). Die
// eingebauten Fehler fielen alle auf: der Merker bleibt bei einem fremden Knoten aus einem Wunsch
// stehen, und er gilt nach einem Wechsel der Daten weiter (beide fängt der Sanitizer am falschen
// static_cast, bevor der Vergleich abweicht); der Lauf schreibt nach einem Wechsel mit den alten
// Daten weiter; gezählt erst nach dem Schreiben (dem Zurücknehmen fehlt der scheiternde Knoten).
// Callgrind (ein Vorgang, der erste einer Ansicht, nur Schreibe samt allem darunter): 82,8 statt
// 113,6 Millionen Befehle, 70 statt 96 je Knoten (der Lauf selbst 26, _M_release 12). Die Programme
// abwechselnd auf einem Kern, je Runde ein Lauf jedes Programms (min_time 1 s), Mediane: elf Runden
// unter Last 15 bis 19 93,3 gegen 90,2 ms, gepaart 0,995 (0,84 bis 1,2), 6 von 11 schneller; zehn mit
// dem neuen Programm zuerst unter Last 13 bis 14 90,7 gegen 85,1 ms, gepaart 0,936, 8 von 10; zehn
// unter Last 9,5 bis 13,5 110 gegen 103,5 ms, gepaart 0,958, 7 von 10 (daneben liefen Übersetzer
// und Tests anderer). Alle 31 Runden zusammen 95,1 gegen 90,2 ms, gepaart 0,952, 21 schneller, der
// Lauf 24,4 und 24,9 ms, das 4,0- gegen das 3,7-Fache (Median je Runde). Übernommen. (Eine erste
// Messung auf Kern 11 teilte den Kern mit einem fremden Benchmark und ist verworfen.)
// Mit Regel und Planregel (sechs Runden unter Last 13): 286,5 gegen 275 ms, gepaart 0,926, und 180
// gegen 174,5 ms, gepaart 0,931, je 4 von 6 schneller (auch dort steht der Merker: der Handler liest
// nur und wünscht nichts).
// Was bleibt: Schreiben und Loslassen laufen weiter je einmal über die Knoten, die Weitergabe allein
// gut das Zweieinhalbfache des Laufs. Das Dreifache bleibt ausser Reichweite (wo das Schreiben jetzt
// wartet, ist nicht mit perf nachgesehen).
//
// Danach das Schreiben im Weg nach unten, für Daten, die es zusagen. Ein oberes Mass vorweg
// (vorübergehend eingebaut, nicht exakt: jeder Knoten der Weitergabe gleich im Lauf geschrieben,
// das Schreiben nach dem Plan ganz ausgelassen; eine Runde unter Last 10): 76,8 gegen 54,5 ms,
// 0,71, der Lauf 20,9 und 19,5 ms, das 2,8-Fache. Fast das ganze Schreiben fällt weg: der Lauf hat
// die Zeile des Hakens eben gelesen. Exakt für beliebige Daten ist es nicht (die Gründe unten,
// dazu die Folge der Fragen, die FesteBaumdatenGleichenDenAllgemeinen vergleicht). Darum jetzt als
// Zusage der Anwendung: FesteBaumdaten::Eigenstaendig (Kinderfunktion, Lesen, Schreiben,
// ElternVon und Listen berühren nur ihren Knoten, rufen nicht in die Ansicht zurück und werfen
// nicht; die drei festen Funktionen müssen noexcept sein, kOhneAusnahmen). Die Ansicht erlaubt es
// dem Plan nur ohne Handler der Regelereignisse, ohne Sperren (Schritt, eigene, sperrenImmerLesen),
// ohne eigene Haken, mit ElternVon und nicht geradlinig; der Lauf schreibt dann jeden neuen
// Eintrag eines Knotens genau vom Typ T gleich (die Stellen der übrigen merkt sich der Plan, das
// Schreiben nach dem Plan schreibt nur sie: Auslöser, Vorfahren, fremde Knoten). Ein Verstoss, ein
// Abbruch nach der Runde, eine mögliche Prüfung der Sperren oder ein geschriebener Eintrag, den der
// Plan danach noch einmal setzt, nimmt das Geschriebene vom letzten an zurück, bevor etwas
// gemeldet wird. Gerade Form: TreeView::SetzeOhneSchreibenImAbstieg; Vergleich:
// EigenstaendigeDatenSchreibenImAbstiegWieNachDemPlan (Ergebnis, Verstoss, gemeldete Fehler, Haken
// samt eigenen Einträgen, Meldung samt Folge, dazu was ein Regelhandler in den Daten sieht). Die
// eingebauten Fehler fielen auf: die Auslöser nicht unter den noch zu schreibenden (der erste
// Entwurf), kein Zurücknehmen vor dem Verstoss, Schreiben im Abstieg auch mit Regelhandler (der
// Handler sieht geschriebene Haken), ein Platz daneben in der Liste der noch zu schreibenden
// (beide Wege des Nehmens). Das Schreiben war zuerst in den Lauf eingebettet, jetzt ist es ein
// Aufruf ausserhalb (damit der Lauf ohne Zusage nicht wächst). Die Programme
// abwechselnd auf einem Kern (je Runde ein Lauf jedes Programms, min_time 1 s), Mediane,
// BM_WurzelAnkreuzenEigenstaendig gegen BM_WurzelAnkreuzen des Stands davor: zwölf Runden unter
// Last 12,6 bis 14 84,5 gegen 73,1 ms, gepaart 0,878, 12 von 12 schneller (noch mit dem
// eingebetteten Schreiben); zehn mit dem Aufruf unter Last 15 bis 24 (zwei Runden von fremder Last
// gestört) 92,2 gegen 81,6 ms, gepaart 0,889, 9 von 10; zehn weitere unter Last 14 bis 19 101 gegen
// 88,7 ms, gepaart 0,863 (0,74 bis 0,96), 10 von 10; im selben Programm gegen BM_WurzelAnkreuzen
// gepaart 0,819, 0,872 und 0,860. Das 3,2- bis 3,4-Fache des Laufs (Median je Runde) gegen das 3,7-
// Fache. BM_WurzelAnkreuzen selbst (ohne Zusage) gegen den Stand davor: gepaart 1,076 (2 von 12,
// mit dem eingebetteten Schreiben; daneben lief ein Übersetzer), 1,011 und 1,016 (je 3 von 10, mit
// dem Aufruf): im Rauschen, aber eher ein bis zwei Hundertstel langsamer als schneller. Die Zusage bringt
// unter dieser Last gut ein Zehntel, nicht die drei Zehntel des oberen Masses (eine einzelne Runde unter Last
// 10); perf (Anteile am ganzen Programm samt Aufbau der Daten): Absteigen samt allem darunter 48 statt 41 %,
// _M_release 11,5 statt 7,6 %. Wohin das Schreiben im Abstieg seine Zeit trägt, ist nicht weiter zerlegt.
// Nicht übernommen: der Gewinn gilt nur für Daten, die die Zusage geben, und keine Anwendung der
// IDE gibt sie; der allgemeine Weg, an dem das Ziel hängt, bleibt gleich oder wird eher etwas
// langsamer, und das Zurücknehmen ist ein neuer Weg für Fehler. Code und Zeile
// BM_WurzelAnkreuzenEigenstaendig liegen in der Geschichte (Zweig des Versuchs, nicht gemergt).
//
// Danach das Loslassen der Meldung ohne eigenen Lauf. Schreibe liess die Knoten nach den Handlern
// selbst los (je Eintrag reset, der Zähler acht Einträge voraus mit prefetchw angefordert), danach
// lief der Destruktor der Liste ein zweites Mal über ihre 28 MB. Jetzt lässt sie der Destruktor der
// Argumente allein los, in derselben Folge (erst die Sperren, dann die Änderungen, jede Liste von
// vorn; DieMeldungLaesstIhreKnotenNachDenHandlernInIhrerFolgeLos fängt den eingebauten Fehler, die
// Liste von hinten geleert). Die Programme abwechselnd auf einem Kern (je Runde ein Lauf jedes
// Programms, min_time 1 s), Mediane, gegen den Stand davor: 36 Runden unter Last 14 bis 28 97,4
// gegen 93,6 ms, gepaart 0,958 (0,79 bis 1,10), 25 von 36 schneller; zwölf unter Last 15 bis 18
// 98,4 gegen 95,5 ms, gepaart 0,970, 10 von 12; zwölf auf einem anderen Kern, das neue Programm
// zuerst, unter Last 10 bis 12 99,4 gegen 93,0 ms, gepaart 0,936, 10 von 12. Alle 60 Runden gepaart
// 0,957, 45 schneller; der Lauf im Median aller Läufe 24,9 ms, das 3,96- gegen das 3,77-Fache (je
// Runde gerechnet 3,84 gegen 3,85: der Lauf schwankt so sehr wie der Vorgang). perf (ohne ASLR,
// Proben von _M_release und Schreibe gegen die von Absteigen): 0,415 gegen 0,339. Mit verstreuten
// Knoten (vorübergehend alle Knoten vorab in zufälliger Folge angelegt; der Vorgang dann 170 bis
// 320 ms, der Lauf 31 ms): acht Runden unter Last 20 bis 23 gepaart 1,02 (0,61 bis 1,41), 4 von 8
// schneller, acht ohne ASLR unter Last 10 bis 18 gepaart 1,04 (0,97 bis 1,47), 3 von 8, im Rauschen;
// perf dort 0,119 gegen 0,119, gleich. Das Vorausanfordern half also auch bei verstreuten Knoten
// nicht messbar (die enge Schleife des Destruktors hat selbst viele Zähler unterwegs), und bei
// Knoten in der Folge ihrer Adressen kostete sein zweiter Lauf. Übernommen.
// Wo die Weitergabe jetzt wartet (perf, Anteile an Absteigen): 12 % hinter dem prefetchw des Kinds
// vier voraus, 15 % hinter dem Anfordern nach der Vorschau; die Füllpuffer sind voll, es ist weiter
// Speicher. Versucht und nicht übernommen (ein Programm, das den Wert vorübergehend aus der Umgebung
// las, die Werte abwechselnd auf einem Kern, acht Runden je Satz): die Zeile des Felds in der
// Weitergabe 16, 24 oder 40 statt 8 Kinder voraus (beim Anlegen des Rahmens die Zeilen bis dorthin),
// unter Last 22 bis 29 gepaart 0,974 und 0,942, ein zweites Mal 1,008 und 0,993: im Rauschen; im
// Vorabladen eines Knotens statt aller Zeilen ab dem Anfang nur Zähler und letzte Zeile (Last 14 bis
// 17): 1,035, 1 von 8 schneller, langsamer; Zähler, erste und letzte Zeile: 0,992, 5 von 8, gleich.
// Das Dreifache bleibt ausser Reichweite: die Weitergabe allein braucht noch mehr als das
// Doppelte des Laufs.
//
// Versucht und verworfen (je im selben Prozess abwechselnd gemessen):
// - Eine Schnittstelle an Baumdaten<> für Knoten eines bekannten Typs (der Typ, dessen Knoten die
//   Daten ohne Prüfung nehmen; Schreiben, Lesen des Hakens und Kinderliste ohne Typprüfung). Die
//   Weitergabe merkte sich je Knoten, dass er genau von diesem Typ ist (sie liest seinen Kopf
//   ohnehin), das Nehmen gab die Merker mit, das Schreiben brauchte den Kopf des Knotens nicht mehr.
//   Es wurde dadurch nicht schneller (26,1 gegen 25,9 und 25,9 gegen 25,7 ms): das Schreiben besucht
//   die Knoten meist in der Folge ihrer Adressen, und der Prozessor holt ihre Zeilen ohnehin der
//   Reihe nach, die erste mit. Erst mit dem Vorabladen aller Zeilen eines Knotens sparte es 2 ms,
//   aber die Merker kosteten ebenso viel (das Nehmen 1,5 ms, die Weitergabe 1,5 bis 3 ms). Mit dem
//   Lesen ohne Prüfung dazu unter callgrind 9 % mehr Befehle (die Merker, ihre Liste, das Vorabladen
//   aller Zeilen), die Zeit gleich.
// - Im Schreiben alle Zeilen des Knotens vorab statt nur der ersten: gleich.
// - Beim Vorabladen eines Knotens die Zeilen nach ihren Grenzen statt in Schritten ab dem Anfang
//   (so fehlte je nach Lage die Zeile mit dem Haken): 0,995, gleich.
// - Die Tafel der Stellen fordert die Zeilen des Blocks für den nächsten Speicherblock eine je
//   Knoten voraus an statt alle sechzehn beim Eintritt: 0,989 und 0,997, gleich.
// - Das Loslassen der Meldung 16 oder 32 statt 8 Einträge voraus: 0,995 und 1,003.
// - Nach den grossen Seiten die Kinder acht statt vier voraus angefordert (die Programme abwechselnd,
//   13 Runden unter Last 13 bis 20): gepaart 0,984, 9 von 13 schneller, im Rauschen.
// - Im Vorabladen eines Knotens alle Zeilen nach ihren Grenzen bis zu seinem letzten Byte (bei den
//   Knoten hier fehlte je nach Lage die mit dem Haken): die Stelle hinter dem Lesen des Hakens
//   blieb gleich (sie war das breite Lesen, nicht die Zeile), sechs Runden gepaart 0,992.
// - Nach der Vorschau vier statt zwei Listen voraus: gepaart 1,005, 3 von 6, gleich.
// - Im Schreiben den Knoten 24 statt 8 Einträge voraus angefordert (nach der Vorschau, im selben
//   Programm): gepaart 0,989, 4 von 6, im Rauschen.
// - Nach prefetchw für die Zähler auch die Blöcke der Tafel mit prefetchw (sechs Runden im selben
//   Programm: gepaart 1,019, 2 von 6) und im Schreiben alle Zeilen des Knotens mit prefetchw statt
//   der ersten zum Lesen (1,014, 3 von 6): beides nicht schneller. Das Loslassen der Meldung 16 oder
//   32 statt 8 Einträge voraus (mit prefetchw, sechs Runden): 1,0 und 0,984, im Rauschen.
// - Das Schreiben schon in der Weitergabe, wenn kein Handler und keine Runde folgen kann: nicht
//   exakt. Die Kinderfunktion und das Lesen der Daten sähen geschriebene Zustände (ein Knoten in
//   zwei Listen wird zweimal gelesen), ein Verstoss an der Grenze käme nach Geschriebenem, und ein
//   scheiterndes Schreiben mitten im Abstieg änderte die Folge der Fragen an die Daten.
// - Haken und Kinderliste eines Knotens in einem Aufruf der Daten (eine Prüfung des Typs für beide,
//   die Grenze zwischen den beiden Fragen vorab entschieden, sie hängt nur daran, ob sich der Haken
//   ändert; eine Ausnahme der Kinderliste erst nach dem Eintrag in den Plan gemeldet, ein eigener
//   Eintrag der Ansicht getrennt wie bisher): exakt (der Zufallsvergleich mit der getrennten Form,
//   dazu mit der Folge der Fragen nach den Haken und werfenden Kinderfunktionen, fing jeden der
//   fünf eingebauten Fehler), aber langsamer. Callgrind (der erste Vorgang einer Ansicht): die
//   Daten 64 statt 66 Befehle je Knoten (getrennt 41 für das Lesen, 25 für die Kinderliste; die
//   Prüfung des Typs ist nur ein Vergleich zweier typeid, der Rest sind die beiden std::function
//   und das Zählen der Liste), Absteigen aber 312 statt 285 (Stufe der Ausnahme und Liste über den
//   Speicher, sechs Argumente), und das Eintragen in die Folge des Plans blieb nicht mehr
//   eingebettet (ein push_back mit 23 Befehlen je Knoten): zusammen 809 statt 751 Millionen. Die
//   Programme abwechselnd auf einem Kern, Runden zu fünf Läufen, Mediane: zehn Runden unter Last 9
//   bis 11 119 gegen 121,5 ms, gepaart 1,025, 1 von 10 schneller; nach dem Zusammenlegen der
//   beiden Wege zur Kinderliste (eine eingebettete Kopie des Rahmens weniger) acht Runden unter
//   Last 2: 116 gegen 121,5 ms, gepaart 1,049 (1,03 bis 1,10), 0 von 8 schneller, der Lauf 23 ms,
//   das 5,0- gegen das 5,1-Fache. An den Fragen an die Daten ist je Knoten kaum etwas zu sparen.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/controls/treeview/FesteBaumdaten.h"
#include "ui/controls/treeview/TreeView.h"
#include "ui/core/ObservableCollection.h"

namespace velmor::ui {
namespace {

constexpr int kKopien = 4;

class Eintrag final : public VelmorObject {
 public:
  static const Typ& KlassenTyp() {
    static const Typ typ("Eintrag", &VelmorObject::KlassenTyp());
    return typ;
  }
  const Typ& TypVon() const noexcept override { return KlassenTyp(); }
  explicit Eintrag(std::string name) : Name(std::move(name)) {}
  std::string ToString() const override { return Name; }

  std::string Name;
  Ref<ObservableCollection> Kinder;
  Eintrag* Elter = nullptr;
  std::optional<bool> Haken = false;
};

std::vector<std::string> Pfade() {
  std::vector<std::string> v;
  std::error_code f;
  for (const auto& e : std::filesystem::directory_iterator("/var/lib/dpkg/info", f)) {
    if (e.path().extension() != ".list")
      continue;
    std::ifstream in(e.path());
    for (std::string zeile; std::getline(in, zeile);)
      if (zeile.size() > 1 && zeile[0] == '/')
        v.push_back(zeile);
  }
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

struct Bestand {
  Ref<Eintrag> wurzel = Neu<Eintrag>("alle");
  std::int64_t knoten = 1;

  Bestand() {
    const std::vector<std::string> pfade = Pfade();
    std::map<Eintrag*, std::vector<ObjektRef>> kinder;
    for (int kopie = 0; kopie < kKopien; ++kopie) {
      auto paket = Neu<Eintrag>("paket" + std::to_string(kopie));
      paket->Elter = wurzel.get();
      kinder[wurzel.get()].push_back(paket);
      ++knoten;
      std::map<std::string, Eintrag*> ordner{{"", paket.get()}};
      for (const std::string& pfad : pfade) {
        const auto schnitt = pfad.rfind('/');
        auto it = ordner.find(pfad.substr(0, schnitt));
        if (it == ordner.end())
          continue;
        auto e = Neu<Eintrag>(pfad.substr(schnitt + 1));
        e->Elter = it->second;
        kinder[it->second].push_back(e);
        ordner.emplace(pfad, e.get());
        ++knoten;
      }
    }
    for (auto& [e, liste] : kinder)
      e->Kinder = Neu<ObservableCollection>(std::move(liste));
  }
};

Bestand& Daten() {
  static Bestand b;
  return b;
}

// Die Daten in der festen Form, wie eine Anwendung sie anlegt.
Ref<TreeView> Ansicht() {
  auto b = MacheBaumdaten<Eintrag>([](Eintrag& e) -> ListeRef { return e.Kinder; }, "Haken",
                                   [](Eintrag& e) { return e.Haken; },
                                   [](Eintrag& e, const std::optional<bool>& w) { e.Haken = w; });
  b->ElternVon = [](Eintrag& e) -> std::shared_ptr<Eintrag> {
    return e.Elter ? std::static_pointer_cast<Eintrag>(e.Elter->shared_from_this()) : nullptr;
  };
  auto t = Neu<TreeView>();
  t->SetBaum(b);
  t->SetItemsSource(Neu<ObservableCollection>(std::vector<ObjektRef>{Daten().wurzel}));
  return t;
}

// Kreuzt die Wurzel immer wieder an; regel liest in jeder Runde, was sie braucht, und zählt es.
void Ankreuzen(benchmark::State& state, std::size_t (*regel)(CheckRegelArgs&)) {
  auto t = Ansicht();
  std::size_t gelesen = 0;
  if (regel)
    t->AddHandler(TreeView::CheckRegelnAnwendenEvent,
                  [&](VelmorObject&, CheckRegelArgs& e) { gelesen += regel(e); });
  for (auto _ : state)
    if (t->SchalteHaken(Daten().wurzel, false) != TreeView::kGeschrieben)
      state.SkipWithError("nicht geschrieben");
  state.counters["Knoten"] = double(Daten().knoten);
  benchmark::DoNotOptimize(gelesen);
}

void BM_WurzelAnkreuzen(benchmark::State& state) {
  Ankreuzen(state, nullptr);
}
BENCHMARK(BM_WurzelAnkreuzen)->Unit(benchmark::kMillisecond);

// Dasselbe mit einer Regel, die in jeder Runde beide Sichten liest und nichts wünscht: die
// Regelereignisse haben einen Handler, der Plan führt seine Historie, und beide Sichten rechnen ihre
// Listen.
void BM_WurzelAnkreuzenMitRegel(benchmark::State& state) {
  Ankreuzen(state, [](CheckRegelArgs& e) { return e.Plan().size() + e.Neue().size(); });
}
BENCHMARK(BM_WurzelAnkreuzenMitRegel)->Unit(benchmark::kMillisecond);

// Eine Regel, die nur den Plan liest.
void BM_WurzelAnkreuzenMitPlanregel(benchmark::State& state) {
  Ankreuzen(state, [](CheckRegelArgs& e) { return e.Plan().size(); });
}
BENCHMARK(BM_WurzelAnkreuzenMitPlanregel)->Unit(benchmark::kMillisecond);

// Der Vergleich: derselbe Zustand rekursiv in jeden Knoten geschrieben.
void Schreibe(Eintrag& e, bool wert) {
  e.Haken = wert;
  if (!e.Kinder)
    return;
  for (const ObjektRef& k : e.Kinder->Elemente())
    Schreibe(static_cast<Eintrag&>(*k), wert);
}

void BM_RekursiverLauf(benchmark::State& state) {
  bool wert = !Daten().wurzel->Haken.value_or(false);
  for (auto _ : state) {
    Schreibe(*Daten().wurzel, wert);
    wert = !wert;
    benchmark::ClobberMemory();
  }
  state.counters["Knoten"] = double(Daten().knoten);
}
BENCHMARK(BM_RekursiverLauf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui
