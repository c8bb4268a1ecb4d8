// Blättern eines MonthCalendar mit drei mal vier Monaten, einem Prädikat und 100 gesperrten
// Bereichen: jedes Blättern frischt alle 504 Zellen auf. Daneben dieselben zwölf Monatsraster
// mit denselben Sperrflaggen allein gerechnet. Ziel: höchstens doppelt so lang wie die Raster
// allein und keine Zuteilung nach dem ersten Blättern (Zähler „Zuteilungen“ je Blättern).
//
// Die Zellen tragen echte Texte in DejaVu Sans (Paket fonts-dejavu-core), der Kalender steht in
// einem Testfenster; gemessen wird das Blättern allein und samt dem Layout danach (ohne Rastern).
//
// Stand (15 Kerne, Last 11 bis 15, alter und neuer Stand abwechselnd je fünfmal auf einem Kern,
// CPU-Zeit): beim Auffrischen melden die Zellen über den Meldesammler nur bis zu ihrer Zeile, die
// Zeilen bis zu ihrem Raster, die Raster bis zum Kalender. Blättern vorher 321 µs (Minimum) und
// 349 µs (Median), jetzt 182 und 213 µs (0,57 und 0,61); samt Layout vorher 1,54 und 1,73 ms,
// jetzt 1,29 und 1,43 ms (0,84 und 0,83); die Raster allein 23 µs. Das Blättern braucht damit
// knapp das Achtfache der Raster allein (vorher das Vierzehnfache); das Ziel, das Doppelte, ist
// nicht erreicht. Was bleibt: je Schritt nach oben das Sperren des schwachen Elternverweises und
// das Lesen von Schreibrichtung und Transformation, die Zugänge der Zellen ausserhalb ihres
// Monats (IsEnabled mit Vererbung, Visibility), das Lesen von IsTabStop aller 504 Zellen, die
// Titel; samt Layout das neue Messen jeder Zelle mit neuem Text, auch wenn ihre Breite gleich
// bleibt. Keine Zuteilung nach dem ersten Blättern.
//
// Die Schritte nach oben gehen jetzt über rohe Elternzeiger (geprüft wird nur, ob der schwache
// Verweis abgelaufen ist), die Abbildung jedes Visuals in seinen Elter ist gemerkt, ein Element gibt
// seine Schreibrichtung aus einem gemerkten Byte, und die Marken fragen nicht mehr je Schritt den
// Typ. BM_Blaettern, alter und neuer Stand abwechselnd auf einem Kern, 16 und 15 Läufe in drei
// Reihen, Last 13 bis 28 auf 15 Kernen, CPU-Zeit: vorher 224 µs (Median, Minimum 199), jetzt 178 µs
// (Minimum 147); die Raster allein 24 µs, das Verhältnis im Median 9,1 vorher und 7,2 jetzt. Was
// von den Schritten bleibt, ist vor allem das Laden der Elter selbst (Cache-Fehlgriffe auf den
// Zählblock und die Felder des Elters); das Ziel, das Doppelte, bleibt fern.
//
// Getrennt davon, auf dem Stand ohne diese Schritte (Last 6 bis 33, die Zeiten schwanken um ±30 %, darum auch
// die Befehle unter callgrind, nur Blaettere gezählt): der Tabstopp über den gemerkten Knopf statt über alle
// 504 Zellen, je Block ein Sammler am Block selbst und an der Fläche der Wochenzeilen statt am Tagesraster,
// der Titel nur neu formatiert, wenn Format, Datum, Ansicht oder sein Text sich änderten. Befehle je Blättern
// 1,499 → 1,401 Millionen (−6,5 %; Tabstopp −3,9 %, Sammler −2,6 %), die Raster allein 0,146 Millionen, das
// Verhältnis 10,3 → 9,6; samt Layout 10,33 → 10,23 Millionen (−0,9 %). Die Zeit (zwei Durchgänge zu sieben
// Runden abwechselnd, Median 207 → 204 und 199 → 207 µs, die Raster allein 23 µs) zeigt den Unterschied nicht
// über dem Rauschen: knapp das Neunfache, das Ziel, das Doppelte, ist nicht erreicht. Beim Blättern titelt
// jeder Block neu, der gemerkte Titel spart erst bei Auffrischen ohne Monatswechsel (Tasten, Auswahl). Was
// bleibt, liegt fast ganz im Kern: je geänderter Zelle die Meldung bis zur Zeile (Schreibrichtung,
// Transformation, schwacher Elternverweis je Schritt; rund 1900 Befehle je geändertem Zelltext), je Zelle,
// die ihren Monat verlässt oder betritt, IsEnabled mit Vererbung und Visibility mit Teilbaummeldung und drei
// Wegen zur Wurzel (EingabeVerwaltung::Von zweimal, OverlayEbene::Von; rund 5700 Befehle je Zelle, etwa 52
// Zellen je Blättern). Samt Layout misst jeder geänderte Zelltext neu und sucht dabei Schrift und
// Schriftgrösse über die Ressourcen bis zur Wurzel. Keine Zuteilung nach dem ersten Blättern.
//
// Danach: eine Zelle, die verborgen oder gesperrt wird, sucht Überlagerungsebene und Eingabeverwaltung
// über die rohen Elternzeiger statt mit einem gesperrten Elter je Schritt, und eine reine Verschiebung
// bildet ein Rechteck mit je einer Addition je Kante ab (bitgleich; die Einheit ohne Aufruf von
// IsIdentity). Unter callgrind, nur Blaettere gezählt: 971 → 909 Tausend Befehle je Blättern (−6,4 %;
// die Wege −2,5 %, die Abbildung −3,9 %), die Raster allein 146 Tausend, das Verhältnis 6,7 → 6,2.
// In der Zeit (alter und neuer Stand abwechselnd auf einem Kern, 15 Paare, Last 8 bis 10, CPU-Zeit)
// im Median 145 → 138 µs, paarweise 0,95 (0,87 bis 1,07), die Raster allein 23 µs, das Verhältnis
// 6,4 → 6,0; samt Layout 1,17 → 1,09 ms (vier Paare, Last 16 bis 18). Das Ziel, das Doppelte, bleibt fern:
// was bleibt, sind die Schritte der geänderten Zelltexte bis zu ihrer Zeile (Laden der Elter) und das
// Eigenschaftssystem beim Sperren und Verbergen der Zellen, die ihren Monat verlassen oder betreten.
//
// Danach unter callgrind (nur Blaettere, 10 004 Blättern): 922 Tausend Befehle je Blättern. Die
// Meldungen der rund 364 geänderten Zelltexte kosten 23 % (je Text rund 630 Befehle für drei
// Schritte Zelltext, Darsteller, Knopf bis zum Sammler an der Zeile), ihre Marken zum Messen 5 %;
// IsEnabled der rund 52 Zellen, die ihren Monat verlassen oder betreten, 12 % (je Knopf rund 2100
// Befehle: drei Elemente mit Vererbung, Änderungsrückruf, Weg zur Eingabeverwaltung), ihre
// Visibility 11 % (die Ausdehnung des Teilbaums allein 4 %). Dass eine Marke an einem schon
// ungültigen Vorfahren nicht anhält, kostet hier nichts: die Wege der Zellen treffen sich erst an
// der Zeile, und dort hält der Sammler sie schon an. Versucht und verworfen, weil die Zeit nicht
// sank (acht Paare abwechselnd auf einem Kern, Last 11 bis 15, im Median 135 gegen 137 µs): die
// Richtung des Elters beim Melden der eigenen Fläche nur einmal lesen (−1,9 % Befehle) und gleiche
// Zeichen eines Zelltexts vorab vergleichen (bei ein- und zweistelligen Texten +0,4 % Befehle).
// Feste Zellgrössen, damit ein neuer Text die Zeile nicht neu messen lässt, wären nur genau, wenn
// die Breite einer Zelle nicht vom Text abhinge; hier hängt sie davon ab.
//
// Danach: das Blättern wartet mehr auf den Speicher, als es rechnet (perf, Zeitproben: die Marken der
// geänderten Zelltexte nach oben 14 % der Zeit bei 5 % der Befehle, fast alles beim Laden des
// Zählblocks und der Felder jedes Elters; die 504 Knöpfe samt Darsteller und Text passen in keinen
// Cache). Die Felder, die die Wege nach oben je Schritt lesen (Elter, Sammler, Marken des Layouts,
// Sichtbarkeit, Richtung, Abbildung in den Elter), stehen jetzt beisammen am Anfang des Visuals statt
// über 800 Byte verstreut, und das Auffrischen lädt Tagesknopf, Text samt Darsteller und Zeichen
// drei, zwei und eine Zelle voraus (die Adresse des Darstellers merkt sich der Knopf beim Anwenden
// seiner Vorlage). Alter und neuer Stand abwechselnd auf einem Kern, CPU-Zeit, Last 10 bis 25 auf
// 15 Kernen: im Median 134,7 → 110,3 µs, paarweise 0,82 (0,81 bis 0,86, acht Paare); die Felder
// allein 0,93 (0,88 bis 0,96, fünf Paare), das Vorausladen von Knopf, Text und Zeichen darauf 0,91
// (0,89 bis 0,94, sechs Paare), der Darsteller dazu 0,98 (0,94 bis 1,01, 18 Paare); die Raster allein
// 22,5 µs, das Verhältnis 6,0 → 4,9. Samt Layout 1,11 → 1,05 ms (0,94, vier Paare). Unter callgrind
// 925 → 969 Tausend Befehle je Blättern (die Vorausladebefehle); keine Zuteilung. Versucht und
// verworfen: auch Kopf und Zeichenfeld des Zelltexts in einer eigenen Stufe vorausladen (acht Paare,
// 0,99) und weiter voraus laden (fünf, drei und eine Zelle; zehn Paare, 1,00), beides im Rauschen.
// Was bleibt: die Befehle liegen fast ganz in den Meldungen, Marken und der Vererbung von IsEnabled
// über Knopf, Darsteller und Text, die jede Zelle als eigenes Element braucht, solange ihr Text ein
// eigener Zelltext ist; beim Vorausladen wartet das Laden der Zeiger auf Text und Zeichen selbst noch
// auf den Speicher. Das Ziel, das Doppelte, bleibt fern.
//
// Danach versucht und verworfen (unter callgrind nur Blaettere, 10 004 Blättern, vorher 984 Tausend
// Befehle je Blättern; die Zeit je alter und neuer Stand abwechselnd auf einem Kern, CPU-Zeit):
// - Die eigene Fläche in einem Zug nach oben melden (jeder geänderte Zelltext, die Teilbaummeldung eines
//   Knopfs, der verborgen oder gezeigt wird, jeder Sammler beim Weitergeben): die Richtung des Elters
//   einmal gelesen, für die eigene Spiegelung und den ersten Schritt, ohne LokalZuEltern und die zweite
//   Frage nach einem Meldehalt, dazu die gemerkte Abbildung ohne Aufruf. 936 Tausend Befehle (−4,9 %;
//   die Meldung eines Zelltexts 617 → 514), in der Zeit aber 32 Paare bei Last 6 bis 8 paarweise 1,00
//   (Median 112,4 gegen 112,5 µs). Gleich genau (Vergleich mit der geraden Form im Meldesammlertest und
//   an zwei Kalendern), aber ohne Gewinn.
// - Dazu die Ausdehnung eines Teilbaums über die gemerkten Abbildungen der Kinder statt über
//   Transformation und Lage: weitere −1,3 % Befehle und im Paar mit dem vorigen bei Last 20 paarweise 0,97
//   bis 0,98, aber die Goldbilder des Themas und Themawechsel.AbkuerzungenMalenUndSetzenWieDieGeradeForm
//   zeigten andere Pixel: die gemerkte Abbildung eines Kinds ist dort, wo die Ausdehnung gerechnet wird,
//   nicht immer die jetzige (der Grund ist nicht gefunden; die Wege nach oben lesen dieselbe Abbildung
//   nur für Vorfahren). Nicht genau, also verworfen.
// - Die drei Vorausladestufen einer Zelle in einem Aufruf statt in dreien: fünf Paare 1,12 bis 1,20,
//   langsamer ohne erkannten Grund.
// Was bleibt, ist dasselbe: je geänderter Zelle drei Schritte mit je einer virtuellen Frage nach der
// Richtung und einer Abbildung samt den Marken (rund 770 Befehle), und die etwa 52 Zellen, die ihren
// Monat verlassen oder betreten, mit IsEnabled über drei Elemente und Visibility mit Teilbaummeldung und
// Wegen zur Wurzel (rund 4000 Befehle je Zelle, ein Viertel der Befehle eines Blätterns).
//
// Danach die Zeit statt der Befehle (perf mit Zeitproben, nur BM_Blaettern; unter callgrind 975
// Tausend Befehle je Blättern): die rund 52 Zellen, die ihren Monat verlassen oder betreten, brauchen
// 26 % der Zeit, rund 550 ns je Zelle (IsEnabled mit der Vererbung an Darsteller und Text 12,5 %, darin
// das Nachschlagen der Speicher der Kinder 2,4 % und die Stände ihrer Kinderlisten 2,6 %; Visibility
// 9,4 %, darin die Ausdehnung des Teilbaums rund 3 % und die Wege zur Wurzel 2,4 %; IsEnabled an allen
// 504 Knöpfen lesen 3,5 %). Die rund 364 geänderten Zelltexte samt Meldung und Marken brauchen 29 %,
// rund 90 ns je Text (Transformiere allein 7 %), das Vorausladen 9,6 %, der Rest (Raster, Sperren,
// Prädikat, Zahltexte, Sammler, Titel) rund 35 %. Je Zelle kostet also das Sperren und Verbergen
// sechsmal so viel wie ein neuer Text.
// Versucht und nicht übernommen: IsEnabled liest den Vererbungselter auf dem Besitzerthread über den
// rohen Zeiger, statt ihn zu halten (genau, verglichen über zufällige Bäume mit der Form, die ihn hält):
// 975 → 974 Tausend Befehle, in der Zeit sechs Paare abwechselnd auf einem Kern bei Last 17 paarweise
// 0,99 (0,91 bis 1,02), im Rauschen. TeilbaumVerliertEingabe holt den Elter nur, wenn Fokus oder Zeiger
// betroffen sind: hier ohne Wirkung, das Testfenster legt keine Eingabeverwaltung an. Den Speicher von
// IsEnabled jedes Knopfs in zwei weiteren Stufen vorausladen (die Listen der Speicher, dann der
// Speicher selbst): vier Paare 1,03 bis 1,09, langsamer, verworfen. Das Doppelte verlangt weiter etwa
// ein Drittel der Arbeit je Blättern: Zellen, deren Sperren und Verbergen nicht je Zelle durch das
// Eigenschaftssystem, die Vererbung über drei Elemente und drei Wege zur Wurzel geht, und Zelltexte,
// die nicht je Text in drei Schritten bis zur Zeile melden.
// Übernommen: der Zugang jeder Zelle vergleicht IsEnabled mit einem gemerkten Byte im Kopf des
// Visuals (UIElement::IsEnabledRef, nachgeführt vom Änderungsrückruf wie die Sichtbarkeit), statt
// Liste und Speicher jedes der 504 Knöpfe zu lesen. Unter callgrind 975,0 → 947,7 Tausend Befehle je
// Blättern (−2,8 %); in der Zeit 16 Paare abwechselnd auf einem Kern bei Last 14 bis 19, CPU-Zeit, im
// Median 112,8 → 110,3 µs, paarweise 0,985 (0,93 bis 1,06, ein Ausreisser 1,41), die Raster allein
// 22,7 µs: knapp das Fünffache. Das Visual wird nicht grösser (das Byte liegt in bisheriger Füllung).
//
// Danach neu vermessen (perf mit Zeitproben, vier Läufe BM_Blaettern, ein Kern): selbst am meisten
// CalendarDayButton::LadeVoraus 11,9 % (fast alles in den Vorladebefehlen selbst: die Füllpuffer des
// Kerns sind voll), Transformiere 6,9 %, MeldeIn 6,2 %, Zelltext::SetzeText 6,1 %, DateTime::ZerlegeTage
// 5,1 % (Day() im Prädikat, wie in den Rastern allein), Hole<bool> 4,1 % (Zugang 2,6, Flaggen 1,5),
// MarkiereAb 3,4 %; samt Gerufenem Setze 30,5 % (die Meldung des neuen Texts 19 %, die Marke zum
// Messen 5,3 %), Zugang 13,5 % (Visibility 10 %), die Wege zur Wurzel 2,6 %. Eine Obergrenze mit
// einem Schalter zum Versuch (nicht genau, nur zum Messen, zwei Runden): ohne das Schreiben von
// IsEnabled 107 → 93 µs, ohne Visibility → 94 µs, ohne beides → 78 bis 81 µs. Selbst ganz ohne den
// Zugang der Zellen, die ihren Monat verlassen oder betreten, bliebe das Dreieinhalbfache der Raster.
// Mehr Vorausladen ist langsamer (je drei Läufe abwechselnd, Last 13 bis 17): die Zeilen des Zelltexts
// mit Tinte, Hülle und Lage 1,01 bis 1,06, die mit Zeichen und Textversion 1,01 bis 1,04, beides 1,00
// bis 1,08, Listen und Speicher von Knopf, Darsteller und Text nur an den rund 52 Zellen, deren Zugang
// wechselt, 1,04 bis 1,10. Das Blättern hängt an der Zahl verschiedener Cachezeilen je Zelle, nicht an
// den Befehlen.
// Die drei Hebel gegen den Code geprüft:
// - Die Vererbung von IsEnabled an Darsteller und Text: dort hängt nichts weiter daran (ihr Speicher,
//   das gemerkte Byte, die Meldung an die Automation und GesperrtOderVerborgen, das am gesperrten Elter
//   gleich endet), aber GetValue der Kinder muss den geerbten Wert geben; die Weitergabe kann also nur
//   enden, wenn ein Kind ohne eigenen Wert ihn beim Lesen vom Elter holt. Das ändert die
//   Wertspeicherung des Kerns; nicht gebaut.
// - Die drei Wege zur Wurzel (zweimal EingabeVerwaltung::Von, einmal OverlayEbene::Von) über eine
//   gemerkte Antwort je Thread (ui/core/Obenweg.h): sie gilt für den Elter des letzten Anfangs, solange
//   ein Zähler steht (ein Visual bekommt oder verliert einen Elter oder wird abgebaut) und das oberste
//   nicht abgelaufen ist; ein Weg, der diesen Elter erreicht, endet dort und rückt ihn an den eigenen
//   Elter, so fragen Geschwister einer Zeile einen Schritt. Genau (Wurzelweg.GemerkteAntwortWieGeradeForm
//   gegen den Weg ohne Merker), aber ohne Gewinn: unter callgrind 948,3 → 946,5 Tausend Befehle je
//   Blättern (−0,19 %; die Wege waren 1,7 % der Befehle, die Vorfahren liegen im Cache), in der Zeit
//   abwechselnd auf einem Kern paarweise 1,034 (zehn Paare, Last 6 bis 9) und 0,987 (acht Paare,
//   Last 7 bis 8), im Rauschen. Eine erste Form, die den Elter nicht nachrückte, traf zwar jedes Mal,
//   ging aber bis zu dem Elter, den der erste Weg hinterlassen hatte (im Mittel zehn Schritte): mehr
//   Befehle als vorher. Liegt auf dem Zweig, nicht zum Übernehmen.
// - Transformiere je Zelltext über eine Abbildung der Zeile: drei Verschiebungen nacheinander geben
//   nur dann dieselben Bits wie ihre Summe, wenn jede Addition genau ist; das je Zelle zu prüfen kostet
//   so viel wie die zwei Additionen, die es spart, und die Felder von Darsteller und Knopf lädt die
//   Marke zum Messen (MarkiereAb) ohnehin. Nicht gebaut.
// Was bleibt: an einem geänderten Zelltext liest der Weg Felder in fünf Zeilen jenseits seines Kopfs
// (Tinte, Hülle, Lage, Zeichen, Textversion); sie näher zusammen zu legen spart Zeilen statt Befehle,
// verlangt aber, das Layout der anderen Benchmarks mitzumessen. Das Ziel, das Doppelte, bleibt fern.
//
// Danach die Felder eines geänderten Zelltexts zusammengelegt, nur umgestellt (unter callgrind mit
// --cache-sim=yes, nur Blaettere, 10 004 Blättern; die Zeit je altes und neues Programm abwechselnd auf
// einem Kern, CPU-Zeit), versucht und verworfen:
// - Im Visual Gültigkeit von Tinte und Hülle in die Füllung hinter VelmorObject, die Zahl der Kinder in
//   die Lücke vor der gemerkten Abbildung, dahinter Zeichnung, die Zähler von Tinte und Hülle und die
//   Lage: was ein neuer Text an seinem Visual liest und schreibt, liegt in den ersten 240 Byte, die das
//   Vorausladen ohnehin holt. Im Zelltext Gültigkeit des Texts, Länge, Text- und Bereitversion,
//   Zeichenfeld und Text vorn (58 Byte statt über 340 verstreut). sizeof: Visual 776 → 760, UIElement
//   1088 → 1072, FrameworkElement 1152 → 1136, Control und ContentControl 1192 → 1176, Button 1240 →
//   1224, CalendarDayButton 1296 → 1280, ContentPresenter 1208 → 1192, Zelltext 1504 → 1480.
//   D1-Fehlgriffe je Blättern 13 787 → 12 047 (−12,6 %; lesend 11 586 → 11 179, schreibend 2201 → 868),
//   Befehle 949 → 950 Tausend. BM_Blaettern paarweise 0,964 (0,90 bis 0,99, zehn Paare, Last 12; Median
//   103,6 → 99,6 µs) und 0,955 (0,93 bis 1,03, acht Paare, Last 4 bis 8), die Raster allein 22,7 µs, das
//   Verhältnis 4,6 → 4,4; samt Layout 1,018 (0,94 bis 1,04, acht Paare). Aber das Layout der anderen
//   Bäume wird langsamer: abzeichen_bench BM_LayoutImWechsel in vier Reihen (sechs bis zehn Paare, Last
//   2 bis 15) paarweise 1,044, 1,056, 1,053 und 1,040 (bei Last 2: 1,02 bis 1,13), BM_LayoutOhneAbzeichen
//   1,036, 1,115, 0,986 und 1,063 (bei Last 2: 1,00 bis 1,14), obwohl callgrind dort in Fenster::Schritt
//   bei gleichen Befehlen 9,7 % weniger lesende D1-Fehlgriffe zählt (84,2 → 76,0 Millionen);
//   anordnung_bench LoadLayoutFrisch 1,004 und 1,012, textanzeige_bench BM_ZellenLayoutNachEinemSetzeText
//   1,110 (0,94 bis 1,36, Last 10) und 0,979 (0,86 bis 1,12, Last 3), BM_ZellenErstesLayout 1,003 und
//   0,970, im Rauschen. Die Lage des Codes allein (nur der Zelltext umgestellt, den abzeichen_bench nicht
//   braucht) gibt BM_LayoutImWechsel 1,022 (0,97 bis 1,03); den Rest von 2 bis 4 % vermutlich die
//   kleineren Objekte (der Abstand gleich grosser Objekte auf dem Heap und damit ihre Lage zu den
//   Cachezeilen ändert sich mit jeder Grösse; nicht weiter verfolgt). Ein Gewinn von 4 % beim Blättern
//   gegen einen Verlust ähnlicher Grösse im Layout grosser Bäume: nicht übernommen.
// - Nur der Zelltext umgestellt (1504 → 1496 Byte): dieselben Befehle, D1-Fehlgriffe 13 787 → 13 399
//   (−2,8 %, fast nur schreibend), in der Zeit paarweise 0,984 und 1,005 (je acht Paare): nichts.
// Was bleibt, ist dasselbe: die Zahl der Zeilen je Zelle ist nicht der Hebel, der das Doppelte bringt;
// dafür müssten die Zellen weniger Elemente und weniger Wege durch das Eigenschaftssystem brauchen.
//
// Danach (auf einer schnelleren Maschine, 15 Kerne, Last 15 bis 27; alter und neuer Stand abwechselnd auf
// einem Kern, CPU-Zeit): das Zerlegen der Tageszahl je Zelle, dem das Zeitprofil ZerlegeTage mit 6 bis 7 %
// zuschrieb, gibt es im Auffrischen nicht: Monat und Tag im Monat laufen schon mit den Zellen mit.
// ZerlegeTage kommt fast ganz (5,1 von 6,2 %) aus Day() im Prädikat dieses Benchmarks, das die Raster allein
// genauso rufen; sonst zerlegen je Block nur Monatsindex, Raster und Titel, die Wochennummern nur, wenn sie
// gezeigt werden. Ein schnelleres ZerlegeTage spart in beiden Messungen gleich viel und macht das Verhältnis
// grösser. Je Blättern (2010 gegen 2011) bekommen 352 Zellen einen neuen Text, 52 verlassen oder betreten
// ihren Monat, 100 sind ohne Datum und bleiben es (die Tage ausserhalb des Monats der mittleren Blöcke).
// Übernommen, genau:
// - Zellen, die ohne Datum waren und bleiben, laden Text und Darsteller nicht voraus (sie bekommen
//   keinen Text, ihr Zugang bleibt), nur den Knopf. Ob eine Zelle ein Datum hatte, liest das Vorausladen
//   aus einer Maske des Blocks (ein Bit je Zelle) statt aus dem Knopf, der dann noch nicht geladen ist
//   (das Lesen von HatDatum kostete allein 0,85 % der Zeit). Schalter
//   CalendarDayButton::SetzeVollesVorausladen. Im selben Programm mit und ohne Schalter paarweise 0,976
//   (16 Paare, alle schneller), die Maske darauf 0,985 (12 von 16 schneller); LadeVoraus selbst 9,0 →
//   5,2 % der Zeit.
// - Bei höchstens 42 gewählten Tagen fragt jeder Block einmal, ob einer in seinen 42 Tagen liegt, statt jede
//   Zelle die Menge nachschlagen zu lassen; die Sperren fragt jede Zelle im Lauf
//   (CalendarBlackoutDatesCollection::EnthaeltImLauf: von der Stelle des vorigen Tags im Suchindex vorgerückt
//   statt je Tag gesucht, für jede Folge von Tagen gleich wie Contains, auch wenn die Sammlung sich
//   dazwischen ändert). Schalter Calendar::SetzeFragenJeZelle. Im selben Programm paarweise 0,965 (16 Paare,
//   alle schneller).
// Zusammen, altes gegen neues Programm: BM_Blaettern im Median 63,9 → 60,0 µs, paarweise 0,939 (0,89 bis
// 0,96, 20 Paare, alle schneller; zwei weitere Reihen 0,937, 19 von 20, und 0,943, 20 von 20), die Raster
// allein 15,6 µs (0,998 und 0,999): das Verhältnis 4,1 → 3,85. Unter callgrind (nur Blaettere) 949 → 939
// Tausend Befehle je Blättern (−1,1 %): gespart wird fast nur Warten auf den Speicher. Samt Layout 1,022,
// 1,013 und 1,005 (6, 10 und 10 Paare, schneller in 1, 2 und 5), im selben Programm mit den Schaltern 0,991
// und 1,000 (je 8 Paare): im Rauschen. Keine Zuteilung.
// Versucht und verworfen: die ersten drei Knöpfe eines Blocks schon vor Köpfen und Titel vorausladen (im
// Lauf lädt niemand Zelle 0 bis 2 eines Blocks voraus): 16 Paare, paarweise 1,001.
// Was bleibt (perf, Zeitproben): die Meldung der geänderten Zelltexte bis zu ihrer Zeile (Transformiere
// 7,4 %, MeldeIn 7,2 %, DarstellungRechtsNachLinks 3,7 %, MarkiereAb 3,0 %, NimmMarke 2,5 %), der Zugang der
// 52 Zellen mit IsEnabled und Visibility (rund 22 %), ZerlegeTage im Prädikat 6 %, das Vorausladen 5,2 %,
// das Sammeln (Sammle mit dem Sperren des schwachen Verweises je Eintrag) 1,2 %. Das Ziel, das Doppelte,
// bleibt fern (knapp das Vierfache); was im Kalender selbst gerechnet wird, ist fast ausgeschöpft, der Rest
// liegt in den Wegen des Kerns je Zelle.
//
// Danach (auf derselben Maschine, alter und neuer Stand abwechselnd auf einem Kern, CPU-Zeit): ein neuer
// Zelltext markiert, verwirft Tinte und Hülle und meldet seine Fläche in einem Weg bis zum sammelnden
// Vorfahren (der Zeile) statt in dreien, die dieselben Elter luden (UIElement::MarkiereUndZeichneNeu;
// ohne sammelnden Vorfahren oder an einem sammelnden Element selbst die drei Wege wie bisher, Schalter
// UIElement::SetzeGetrennteWege). Unter callgrind (das ganze Programm, fast nur Blaettere) 9,377 → 9,107
// Milliarden Befehle, rund 27 Tausend weniger je Blättern (−2,9 %). BM_Blaettern im Median 59,3 → 57,5 µs,
// paarweise 0,970 (0,92 bis 1,05, 20 Paare, 17 schneller, Last 4 bis 8); bei Last 17 bis 20 vorher
// 0,995, 0,965, 0,996 und 0,982 (12, 16, 16 und 16 Paare). Die Raster allein 15,8 µs (0,997): das
// Verhältnis 3,74 → 3,64. Samt Layout 1,012 (1,00 bis 1,03, sechs Paare, keines schneller), obwohl das
// Layout nichts davon ruft; vermutlich die Lage des Codes wie beim vorigen Schritt, nicht weiter
// verfolgt. Keine Zuteilung. Im Zeitprofil trägt der eine Weg jetzt selbst rund 15 % (die Felder von
// Darsteller und Knopf, dazu Zähler und Gültigkeit von Tinte und Hülle ausserhalb der ersten Zeilen des
// Visuals); der Zugang der rund 52 Zellen, die ihren Monat verlassen oder betreten (IsEnabled mit
// Vererbung, Visibility mit Teilbaummeldung), bleibt mit rund 24 % der grösste Posten.
//
// Danach (alter und neuer Stand abwechselnd auf einem Kern, CPU-Zeit): IsEnabled geht an ein
// Vererbungskind, dessen Speicher nur die Stufe Geerbt belegt und das niemand beobachtet, auf einem
// kurzen Weg (UIElement::GibFreiWeiter, über den neuen Haken PropertyMetadata::Weitergabe aus
// VelmorObject::VererbeAnKinder, der Weitergabe an die Kinder, die dafür aus MeldeInnen herausgelöst
// ist): der Wert ist wert && IsEnabledCore(), ohne den Elter über den schwachen Verweis zu halten und
// seinen Speicher in Coerce und GesperrtOderVerborgen zu suchen (das am gesperrten Elter, der ein
// Element ist, ohnehin endet); das gemerkte Byte und die Meldung an die Automation wie im
// Änderungsrückruf, ohne Kinder kein Stand der Kinderliste. Sperrt das Kind selbst unter einem freien
// Elter, hat es eine andere Stufe oder einen Beobachter, ist der Elter gesperrt und kein Element oder
// fehlt sein Speicher, geht der allgemeine Weg. Schalter UIElement::SetzeGeradeWeitergabe; verglichen
// in Freiweitergabe.KurzerWegWieGeraderWeg. Unter callgrind (nur Blaettere, 10 004 Blättern) 9,263 →
// 8,958 Milliarden Befehle, 926 → 895 Tausend je Blättern (−3,3 %), das Schreiben von IsEnabled der
// Zellen samt Vererbung 1,283 → 0,979 Milliarden (−24 %). BM_Blaettern paarweise 0,965 (16 Paare, 13
// schneller, Last 11 bis 12), 0,954 (20 Paare, 15 schneller, Last 9 bis 36) und 0,985 (16 Paare, 11
// schneller, Last 12 bis 13; die Streuung 0,66 bis 1,6), im Median 66,0 → 63,2 µs; die Raster allein
// 17,6 µs (1,001 und 0,993): das Verhältnis 3,75 → 3,59. Samt Layout 1,011 (sechs Paare, zwei
// schneller), im Rauschen. Keine Zuteilung. Was bleibt: je Zelle, die ihren Monat verlässt oder
// betritt, die Weitergabe an den Darsteller samt seiner Kinderliste (rund 580 Befehle, davon das
// Vorausladen der Kinder 160 und der Stand der Liste 110), die Sperre des Knopfs selbst und Visibility
// mit Teilbaummeldung (11 % der Befehle, darin die Ausdehnung des Teilbaums 4,5 %), für die es noch
// keinen kurzen Weg gibt. Das Ziel, das Doppelte, bleibt fern.
//
// Danach versucht und verworfen (alter und neuer Stand abwechselnd auf einem Kern, CPU-Zeit; nur die
// Reihenfolge der Felder des Visuals geändert, genau nach Bau, ui_core_test ganz grün): was der eine Weg
// eines neuen Zelltexts und die Wege von InvalidateVisual und InvalidateMeasure je Elter lesen und
// schreiben, ganz an den Anfang. Die Gültigkeit von Tinte und Hülle in die Lücke hinter der gemerkten
// Spiegelung (Versatz 124 und 125), ihre Zähler gleich hinter die gemerkte Abbildung (176 und 184) statt
// bei 448, 460, 552 und 560: ein Schritt nach oben liest so ausser Zählblock und Tabellenzeiger nur noch
// die Felder von 80 bis 192 statt zweier weiterer Zeilen. sizeof: Visual 776 → 768, UIElement 1088 →
// 1080, FrameworkElement 1152 → 1144, ContentPresenter 1208 → 1200, CalendarDayButton 1296 → 1288,
// Zelltext 1504 → 1496. Im Zeitprofil (perf, Zeitproben, BM_Blaettern) sinkt MarkiereUndZeichneNeu selbst
// von 11,9 auf 10,7 %, VerwirfTinte von 0,43 auf 0,07 % und MeldeAb von 0,93 auf 0,77 %, aber
// Zeichenbereich des Zelltexts (das Lesen seiner Lage; im Profil unter Trefferbereich, der Code ist
// derselbe und zusammengelegt) steigt von 1,0 auf 2,2 %: das Warten wandert an die nächste Zeile des
// Zelltexts selbst, statt zu verschwinden. BM_Blaettern in drei Reihen zu 20 Paaren (Last 14, 9 und 8)
// paarweise 1,011, 1,012 und 1,011 (5 bis 7 von 20 schneller; im Median 64,2 → 65,8 und 65,8 → 65,9 µs),
// die Raster allein 17,0 µs (1,005, zehn Paare), samt Layout 0,988 (sechs Paare, 518 → 513 µs);
// thema_baum_bench BM_ZehntausendNurWechsel/1 0,986 (0,89 bis 1,06, zwölf Paare, Last 7 bis 9, im Median
// 149,5 ms beide). Aber das Layout des abzeichen_bench wird deutlich langsamer, in zwei Reihen (zehn Paare
// bei Last 6 bis 9, 1 bis 3 schneller, dann acht bei Last 5 bis 8, 0 oder 1 schneller; CPU-Zeit im Median
// der fünf Wiederholungen): BM_LayoutOhneAbzeichen 1,080 und 1,102, BM_LayoutMitAbzeichen 1,041 und 1,132,
// BM_LayoutAbzeichenGeschlossen 1,110 und 1,180, BM_LayoutAbzeichenNachtraeglich 1,111 und 1,195,
// BM_LayoutImWechsel 1,144 und 1,160 (10,2 → 11,5 ms), BM_LayoutImWechselOhneVorholen 1,106 und 1,136. Das
// Verhältnis beim Blättern bleibt knapp das Vierfache. Kein Gewinn beim Blättern, ein Verlust im Layout:
// nicht übernommen (wie schon das breitere Umstellen oben). Ob der Verlust im Layout an der kleineren Grösse
// (Lage gleich grosser Objekte auf dem Heap zu den Cachezeilen) oder an den um acht Byte verschobenen
// Feldern von UIElement und FrameworkElement hängt, ist nicht geklärt; eine Form mit gleicher Grösse ist
// nicht gemessen. Was bleibt, ist dasselbe: beim Blättern zählt je geändertem Zelltext nicht, wo die Felder
// der Elter liegen, sondern dass Zelltext, Darsteller und Knopf je Zelle überhaupt geladen werden.
//
// Danach die Visibility der rund 52 Zellen, die ihren Monat verlassen oder betreten, vermessen (unter
// callgrind nur Blaettere, 10 004 Blättern, 8,971 Milliarden Befehle, 897 Tausend je Blättern): samt
// Eigenschaftssystem 11,8 %, darin MeldeTeilbaum 7,0 % (die Ausdehnung des Teilbaums 4,5 %, die Meldung
// bis zur Zeile 1,3 %, die Abbildung des Knopfs 0,7 %), der Rest von SichtbarkeitGeaendert (Anker, Weg
// zur Überlagerungsebene, Wecken der Kinder) 2,2 %, GesperrtOderVerborgen 0,6 %. Die Ausdehnung eines
// Knopfs kostet rund 780 Befehle für zwei Schritte (Darsteller, Text), je Schritt rund 300 für das
// Nachschlagen von RenderTransform, das Produkt mit der Verschiebung und die Abbildung.
// Geprüft und nicht gebaut:
// - Die Ausdehnung aus gemerkter Tinte oder Hülle: hier gilt keine von beiden (BM_Blaettern malt kein
//   Bild und fragt keinen Treffer), und im Fenster hat eine Zelle, die ihren Monat betritt, eben ihren
//   neuen Text bekommen, der Tinte und Hülle bis zum Knopf verwirft; treffen könnte nur die Hälfte der
//   52 Zellen, die ihren Monat verlassen. Eine eigene gemerkte Ausdehnung wie im abzeichen_bench
//   versucht (dort −21 % Befehle, in der Zeit nichts) lohnt für diese Hälfte nicht.
// - Eine Meldung auslassen, die der Sammler der Zeile schon deckt: ob sie gedeckt ist, zeigt erst die
//   Ausdehnung selbst, und die kostet, nicht die Meldung.
// Versucht und verworfen: die Ausdehnung erkennt eine Einheit als Transformation eines Kinds an einem
// gemerkten Byte im Visual (bitgleich die Einheit, nachgeführt vom Änderungsrückruf, nur ohne
// Standardwert je Klasse und auf dem Besitzerthread, ungespiegelt) und bildet nur mit der Lage ab
// (Versatz 0 + 0 + Lage wie im Produkt, also bitgleich), statt RenderTransform nachzuschlagen und mit
// der Verschiebung zu multiplizieren; das Byte liegt in bisheriger Füllung. Genau (zufällige Bäume
// gegen die gerade Form hinter einem Schalter: Ausdehnung jedes Knotens und Schmutzbereich bitgleich,
// Bildanforderungen, Treffer, Pixel; die eingebauten Fehler ohne Prüfung der Spiegelung, das Byte aus
// dem alten Wert und den Versatz in y aus der Lage in x fand der Vergleich im ersten Dutzend Schritte,
// eine Einheit mit -0 als Einheit genommen gibt dieselben Bits und ist kein Fehler). Unter callgrind
// 8,971 → 8,852 Milliarden Befehle (−1,3 %, 897 → 885 Tausend je Blättern), die Ausdehnung 405 → 286
// Millionen (−30 %). In der Zeit aber langsamer: altes und neues Programm abwechselnd auf einem Kern,
// CPU-Zeit, paarweise 1,017 (12 Paare, 5 schneller, Last 13), 1,013 (12 Paare, 4 schneller, Last 4 bis
// 10) und 1,019 (16 Paare, 3 schneller, Last 3 bis 9), in der dritten Reihe im Median 64,9 → 66,5 µs;
// die Raster allein 17,9 µs (ein Lauf), das Verhältnis bleibt rund 3,6. Nicht übernommen. Was bleibt:
// wie in den Zeitprofilen oben hängt der Zugang je Zelle weniger an den Befehlen als am Laden von Knopf,
// Darsteller und Text; das Doppelte verlangt weiter Zellen mit weniger Elementen.
//
// Danach die Zellen selbst geprüft: ein Tagesknopf ist ein Button, dessen Inhalt ein mittiger Zelltext
// ist, und die Vorlage eines Inhaltssteuerelements ist ohne Thema ein einzelner Darsteller; das Thema
// bindet Vordergrund und Schriftgewicht der Tageszelle an diesen Darsteller. Knopf, Darsteller und Text
// liegen also fest; eine Zelle aus weniger Elementen ist nicht frei. Übernommen, genau: der kurze Weg
// von IsEnabled gibt an ein einziges Kind im visuellen Baum (ohne Überlagerungen), das selbst keine
// Kinder hat, unmittelbar weiter (UIElement::GibFreiWeiter), ohne Stand und Vorausladen der
// Kinderliste, die VererbeAnKinder nimmt; nimmt das Kind den kurzen Weg nicht, folgt der allgemeine.
// Hier ist das der Text im Darsteller jedes der rund 52 Knöpfe, die ihren Monat verlassen oder
// betreten; unter dem Thema ebenso der Text im Darsteller der Tageszelle (die Wurzel der Vorlage hat
// mehrere Kinder und nimmt den Weg über den Stand wie bisher). Gerade Form hinter
// UIElement::SetzeGeradeWeitergabe, verglichen in Freiweitergabe.KurzerWegWieGeraderWegUnterErbendenKetten
// (nur die obersten Knoten mit eigenem Wert). Unter callgrind (nur Blaettere, 10 004 Blättern) 900,7 → 879,1
// Tausend Befehle je Blättern (−2,4 %). In der Zeit (CPU-Zeit, abwechselnd auf einem Kern, dazu eine
// Kontrolle: derselbe Code, dessen neuer Zweig über einen Schalter nie genommen wird, also nur die Lage des
// Codes verschoben) neu gegen Kontrolle paarweise 0,974 (14 von 14 schneller, Last 4 bis 5) und 0,958 (12 von
// 12, Last 7 bis 8), neu gegen alt 0,982 und 0,977 (10 und 9 von 14 und 12), dazu zwei Paarreihen neu gegen
// alt 0,987 (10 von 14) und 0,989 (11 von 16) bei Last 17. Im Median alt, Kontrolle, neu 52,1, 53,0 und 51,4
// µs (Last 4 bis 5), die Raster allein 15,4 µs: das Verhältnis 3,38 → 3,34; bei Last 7 bis 8 58,1, 59,4 und
// 56,9 µs, die Raster allein 16,6 und 16,7 µs (paarweise 1,007): 3,49 → 3,41. Samt Layout neu gegen alt 1,034
// (0 von 6) und 1,022 (1 von 8), aber die Kontrolle ebenso: Kontrolle gegen alt 1,019, neu gegen Kontrolle
// 1,001 (acht Paare, Last 5 bis 8). Das Layout ruft den neuen Zweig nicht; der Verlust kommt von der Lage des
// Codes, die jede Änderung an UIElement.cpp verschiebt. Keine Zuteilung. Was bleibt, ist dasselbe: je Zelle,
// die ihren Monat verlässt oder betritt, das Sperren des Knopfs über Stufe, Coerce, Änderungsrückruf samt Weg
// zur Eingabeverwaltung und Weitergabe an den Darsteller (jetzt ohne den Stand seiner Kinderliste), und
// Visibility mit Teilbaummeldung.
//
// Danach noch einmal die Einheit als Transformation eines Kinds in der Ausdehnung versucht, anders
// als oben ohne die Abbildung selbst abzukürzen und ohne Beschränkung auf ungespiegelte Kinder: ein
// gemerktes Byte im Visual (Bit für Bit die Einheit, nachgeführt vom Änderungsrückruf von
// RenderTransform; der wirksame Wert ändert sich nur mit diesem Rückruf, auf jeder Stufe, beim Räumen
// und bei gleichen Werten mit -0, die den alten Wert stehen lassen; nur ohne Standardwert je Klasse),
// und KinderAusdehnung bildet ein solches Kind mit ZuEltern der Einheit samt Spiegelung ab, statt
// RenderTransform im Speicher des Kinds nachzuschlagen. Genau: zufällige Bäume gegen die gerade Form
// hinter einem Schalter (Ausdehnung jedes Knotens und Meldungen bitgleich, Transformationen über
// Lokal, Animation, Style und Theme gesetzt und geräumt, -0 in Einheit und Lage); die eingebauten
// Fehler (Byte aus dem alten Wert, nie nachgeführt, Spiegelung ausgelassen) fand der Vergleich, die
// Einheit über == statt Bit für Bit zeigte er nicht (ein Versatz -0 statt 0 in der Abbildung gab in
// diesen Bäumen keine anderen Bits). ui_core_test ganz grün. Unter callgrind (nur Blaettere, 10 004 Blättern)
// 8,784 → 8,729 Milliarden Befehle (−0,6 %, 878 → 873 Tausend je Blättern). In der Zeit (alter und neuer
// Stand abwechselnd auf einem Kern, CPU-Zeit, je Lauf der Median von drei Wiederholungen; dazu eine
// Kontrolle: derselbe Code, dessen Schalter den kurzen Weg nie nehmen lässt) BM_Blaettern neu gegen
// alt paarweise 0,972 (10 Paare, 9 schneller, Last 22 bis 25), 0,985 (12, 8, Last 23 bis 24), 1,006
// (16, 7, Last 13 bis 14) und 1,018 (20, 5, Last 11 bis 12), neu gegen Kontrolle 1,005 (12, 5, Last
// 10 bis 13), 1,013 (16, 3, Last 14 bis 17) und 0,984 (16, 9, Last 10 bis 12): im Rauschen, was in
// den ersten Reihen schneller schien, war Rauschen oder die Lage des Codes. Im Median 96,3 → 97,5 µs,
// die Raster allein 22,6 µs (1,005): auf dieser Maschine unter Last rund das 4,3-Fache. Samt Layout
// 1,005 (8 Paare, 4 schneller, Last 14 bis 26) und 1,017 (6, 1, Last 7 bis 18), im Median 844 → 859
// µs. Keine Zuteilung. Nicht übernommen: das Nachschlagen, das wegfällt, ist je Kind ein Suchen in
// der Speicherliste, deren Zeile die Ausdehnung vermutlich ohnehin im Cache findet; wie oben hängt der
// Zugang der Zellen, die ihren Monat verlassen oder betreten, nicht an diesen Befehlen.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "bench/Zuteilungen.h"
#include "ui/controls/calendar/Kalenderraster.h"
#include "ui/controls/calendar/MonthCalendar.h"
#include "ui/controls/text/TextElement.h"
#include "ui/controls/text/tests/Schriften.h"
#include "ui/core/tests/Testfenster.h"
#include "ui/layout/Canvas.h"

namespace {

using namespace velmor;
using namespace velmor::ui;

bool Praedikat(base::DateTime d) {
  return d.Day() == 13 && d.DayOfWeek() == 5;
}

void Sperre(CalendarBlackoutDatesCollection& sperren) {
  for (int i = 0; i < 100; ++i) {
    const base::DateTime a = base::DateTime::Aus(2000 + i / 4, 1 + (i % 4) * 3, 10);
    sperren.Add(std::make_shared<CalendarDateRange>(a, a.AddDays(2)));
  }
}

void Blaettern(benchmark::State& state, bool ordnen) {
  auto wurzel = Neu<Canvas>();
  test::Testfenster fenster(wurzel, 900, 760);
  TextElement::SetSchriftbibliothek(*wurzel, test::Bibliothek({test::kDejaVuSans}));
  TextElement::SetFontFamily(*wurzel, "DejaVu Sans");
  wurzel->SetWidth(900);
  wurzel->SetHeight(760);
  auto k = Neu<MonthCalendar>();
  k->SetKalenderformat(Kalenderformat::Fuer("de-CH"));
  k->SetCalendarDimensions(3, 4);
  k->SetDisplayDate(base::DateTime::Aus(2010, 1, 1));
  Sperre(k->BlackoutDates());
  k->SetIstGesperrt(&Praedikat);
  wurzel->FuegeHinzu(k);
  LayoutManager::Aktualisiere(wurzel.get(), 900, 760);
  // Das erste Blättern in beide Richtungen legt an, was bleibt.
  for (const int s : {1, -1, 1, -1}) {
    k->Blaettere(s);
    LayoutManager::Aktualisiere(wurzel.get(), 900, 760);
  }
  int richtung = 1;
  const auto vorher = bench::gZuteilungen.load();
  for (auto _ : state) {
    k->Blaettere(richtung);
    richtung = -richtung;
    if (ordnen)
      LayoutManager::Aktualisiere(wurzel.get(), 900, 760);
  }
  state.counters["Zuteilungen"] = double(bench::gZuteilungen.load() - vorher) / double(state.iterations());
}
// Das Auffrischen allein: Zustände und Texte der Zellen, ohne das Layout danach.
void BM_Blaettern(benchmark::State& state) {
  Blaettern(state, false);
}
BENCHMARK(BM_Blaettern)->Iterations(10'000);

// Samt dem Layout der geänderten Zellen, wie es das nächste Bild täte.
void BM_BlaetternMitLayout(benchmark::State& state) {
  Blaettern(state, true);
}
BENCHMARK(BM_BlaetternMitLayout)->Iterations(10'000);

// Dieselbe Arbeit ohne Steuerelement: zwölf Raster, je 42 Tage, Liste und Prädikat.
void BM_RasterAllein(benchmark::State& state) {
  CalendarBlackoutDatesCollection sperren;
  Sperre(sperren);
  std::vector<bool> flaggen(12 * 42);
  int start = 2010 * 12, richtung = 12;
  for (auto _ : state) {
    start += richtung;
    richtung = -richtung;
    for (int b = 0; b < 12; ++b) {
      const int m = start + b;
      const auto raster = Monatsraster::Fuer(base::DateTime::Aus(m / 12, m % 12 + 1, 1), 1);
      for (int z = 0; z < 42; ++z) {
        const auto tag = raster.Tag(z);
        flaggen[static_cast<std::size_t>(b * 42 + z)] = tag && (sperren.Contains(*tag) || Praedikat(*tag));
      }
    }
    benchmark::DoNotOptimize(flaggen);
  }
}
BENCHMARK(BM_RasterAllein)->Iterations(10'000);

}  // namespace
