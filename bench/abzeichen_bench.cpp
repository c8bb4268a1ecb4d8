// Abzeichen kosten nur, wo ihr Element angeordnet wird. Ein Fenster mit 100000 Elementen (100
// Spalten zu 100 Zellen, jede Zelle eine Kette aus zehn Rahmen) und Abzeichen an so vielen Zellen,
// wie die Überlagerungsebene Einträge hält (jede vierzigste Zelle, 250); gemessen wird ein
// Layoutdurchgang, nachdem eine Spalte ein Stück gewandert ist, daneben derselbe Durchgang im
// selben Baum ohne Abzeichen. Ziel: höchstens 5 % mehr Zeit.
//
// Die dritte Zeile baut den Baum mit Abzeichen, schliesst sie nach dem ersten Layout wieder und
// behält die Abzeichen: derselbe Speicher wie mit Abzeichen, dieselbe Arbeit wie ohne (0,1 % mehr
// Befehle, 0,95–1,07 × die Zeit ohne, Median 1,01). Der Unterschied der zweiten Zeile kommt also
// nicht aus der Lage der Zellen im Speicher, sondern aus dem, was offene Abzeichen im Durchgang tun.
// Gezählt (callgrind über Schritt): beide Durchgänge gehen dieselben Visuals durch, ohne Speicher
// anzufordern; mit Abzeichen kommen das Vormerken über die Anker der gewanderten Spalte (100 Kinder)
// und das Platzieren ihrer zwei bis drei Abzeichen dazu (jedes wird samt Vorlage an der neuen Stelle
// angeordnet und meldet die alte und die neue Fläche, etwa 6000 Befehle je Abzeichen), 4,5 % mehr
// Befehle je Durchgang. Gemessen (15 Läufe, ein Kern, Last 15–19): 0,98–1,13 ×, Median 1,07.
// Dass die Zeit über den Befehlen liegt, liegt an den Abzeichen selbst: jedes wird nur alle 100
// Durchgänge berührt und kommt dann kalt aus dem Speicher, Zeiger für Zeiger, während der Gang
// über die Spalte der Reihe nach liest.
//
// Wohin die Zeit der Abzeichen geht (Versuche ohne Vorholen, im Wechsel gemessen wie unten, Median
// 1,07): ohne jedes Platzieren 1,01 ×, ohne das Anordnen des Abzeichens 1,03 ×, ohne das Ausmessen
// seiner Vorlage in dessen SetzeLage 1,03 ×. Es ist also das Anordnen, und darin das Lesen kalter
// Visuals. Seit die Ebene vor dem Platzieren die Zeilen der vorgemerkten Einträge und ihres Inhalts
// Stufe für Stufe über alle zugleich holt, zeigen die Zeilen im Wechsel (6 Läufe, ein Kern, Last 5)
// 1,045–1,060 ×, Median 1,051, gegen 1,054–1,065 ×, Median 1,060, ohne Vorholen, in jedem Lauf
// weniger; unter Last 15–24, in 50 Paaren von Läufen, 35-mal weniger, Median 0,9 Punkte. Die Zeilen
// nacheinander streuen zwischen Läufen um mehr als den Unterschied (±4 %).
//
// Seit das Vorholen seine Stufen aus einem Vorrat je Thread nimmt (vorher legte jeder Durchgang drei
// Felder an und gab sie frei) und AufSchirmGespiegelt auf dem Besitzerthread die Elter nicht mehr
// sperrt, zählt callgrind über Schritt 407,0k statt 408,8k Befehle je Durchgang mit Abzeichen (388,4k
// ohne): was die Abzeichen kosten, fällt von 20,4k auf 18,6k Befehle, von 5,3 % auf 4,8 %. In der Zeit
// (beide Formen hinter einem Schalter im selben Baum mit Abzeichen, im Wechsel je 50 Durchgänge, ein
// Kern, Last 15–23) war die neue in 6 von 7 Läufen schneller, Median 0,3 % (0,1 % langsamer bis 1,8 %
// schneller); so wenig zeigen die Zeilen oben bei Last um 20 nicht (1,01–1,10 ×).
//
// LokalZuWurzel liest auf dem Besitzerthread die Richtung jedes Visuals einmal und nimmt die
// gemerkte Abbildung, ohne je Schritt den Thread und die Spiegelung neu zu fragen; AufSchirmGespiegelt
// geht nur noch die Kette hinauf und vergleicht zwei Richtungen (jede dazwischen hebt sich auf); die
// Ebene prüft den Elter vorgemerkter Einträge ohne Sperren. callgrind über Schritt: 408,6k statt
// 409,7k Befehle je Durchgang mit Abzeichen, ohne unverändert 391,2k; was die Abzeichen kosten, fällt
// von 18,6k auf 17,4k (Platziere je Abzeichen 937 → 700, darin LokalZuWurzel 635 → 398;
// AufSchirmGespiegelt 231 → 70). In der Zeit zeigt es sich nicht: beide Formen hinter einem Schalter im
// selben Baum, alle sechs Reihenfolgen von ohne, alt und neu in Blöcken zu 50 Durchgängen, ein Kern,
// Last 17–18, neu durch alt im Median 1,000 (0,998–1,009, 12 Wiederholungen), dieselbe Form gegen
// sich selbst 1,001 (0,997–1,003). Zwei Programme im Wechsel unterscheiden sich dagegen um bis zu 6 % in
// der Zeit beider Fenster bei gleichen Befehlen ohne Abzeichen: die Lage des Codes. Die Zeile im
// Wechsel, altes und neues Programm abwechselnd auf einem Kern: Last 16–19 Median 1,049 gegen 1,040
// (12 Paare), Last 24–26 1,051 gegen 1,055 (10 Paare), gepaart 1,003 und 0,999. Dazu die Stufe 1
// von LadeVor (die Listen der Speicher) für jedes Visual im Vorholgang: 0,996–1,002, Median 0,998; zu
// wenig für ihre Befehle, nicht übernommen.
//
// Seit Vormerken und Platzieren auf dem Besitzerthread rohe Zeiger nehmen (die Vormerkliste hält
// keine Verweise, KindEntfernt löscht den Zeiger eines geschlossenen Eintrags; der Vorholgang hält
// nichts; die Liste offener Einträge des Besitzers wird nicht gehalten; die Ebene eines Eintrags,
// die Sichtbarkeit der Vorfahren des Abzeichens und der Elter in ArrangeCore über die rohen
// Elternzeiger; Arrange fragt die nachgeführte Sichtbarkeit; SetzeLage fragt die Spiegelung einmal
// für beide Meldungen; geraderPlatzierweg schaltet die früheren Wege), braucht ein Abzeichen statt
// 28 nur noch 6 atomare Operationen (das Halten des Eintrags, seines Inhalts und seines Besitzers
// beim Platzieren). callgrind über Schritt (11000 Durchgänge): mit Abzeichen 408,6k → 407,7k
// Befehle je Durchgang, ohne 391,2k → 391,1k; was die Abzeichen kosten, fällt von 17,4k auf 16,6k
// (−4,7 %; PlatziereAlle 15,0k → 14,3k, MerkeAnkerVor 2,1k → 2,0k, Sichtbar 137 → 87 je Abzeichen).
// Fehlgriffe im L1 (--cache-sim=yes) gleich: 274 je Durchgang mehr als ohne Abzeichen, etwa 73 je
// platziertem Abzeichen und 116 im Gang über die Anker der Spalte. In der Zeit, altes und neues
// Programm abwechselnd auf einem Kern, 20 Paare in beiden Folgen, Last 12–19: die Zeile im Wechsel
// im Median 1,055 (1,006–1,087) gegen 1,042 (1,027–1,074), gepaart 0,983, in 16 von 20 Paaren
// weniger; unter 1,05 blieb das neue Programm in 14 von 20 Läufen, das alte in 7.
//
// Ein Drittel der eigenen Befehle ist so nicht zu holen. Je platziertem Abzeichen (callgrind, 2,5
// je Durchgang) gehen von etwa 6000 Befehlen 4270 in sein Anordnen: SetzeLage 2760 (die Ausdehnung
// des Inhalts 1130, die Meldungen der alten und neuen Fläche durch Eintrag, Ebene und Wurzel 1040,
// die Abbildungen 380), das Lesen von Rand, Grössen, Grenzen, Ausrichtung und Rundung aus den
// Wertspeichern etwa 1100, das Anordnen der Vorlagenwurzel 130; dazu Platziere 650 (LokalZuWurzel
// 400) und der Rest von PlatziereAlle, vor allem der Vorholgang, 840. Nicht versucht: die
// Ausdehnung aus den gemerkten Abbildungen (genau, aber sie verkürzt die Spalte ohne Abzeichen um
// etwa ein Viertel und hebt so die Zeile); die Meldung der neuen Fläche über die beim Melden der
// alten gemerkten Abbildungen der Vorfahren (genau, solange kein Abonnent der Wurzel dazwischen
// läuft; etwa 300 Befehle je Abzeichen); das Lesen aller Grössen des Anordnens in einem Gang über
// die Wertliste (braucht einen neuen Zugang in VelmorObject).
//
// Versucht und nicht übernommen: der Eintrag merkt die Ausdehnung der Kinder seines Inhalts (jedes
// Visual, das der Weg ansieht, trägt eine Marke, die VerwirfTinte bis hinauf zum Inhalt löscht, dazu
// FrameworkElement::RichtungGeaendert für eine aufgehobene Spiegelung), so dass ein verschobenes
// Abzeichen seinen Teilbaum nicht mehr abläuft und das Vorholen bei den Kindern des Inhalts aufhört.
// callgrind über Schritt (11000 Durchgänge): was die Abzeichen kosten, fällt von 16,6k auf 13,0k
// Befehle je Durchgang (−21 %), die Fehlgriffe im L1 beim Lesen über ohne Abzeichen von 324 auf 248.
// In der Zeit nichts: beide Formen hinter einem Schalter im selben Programm, 10 Paare, Last 6–18,
// gepaart 1,004; altes und neues Programm abwechselnd, 12 Paare bei Last 12–14 gepaart 1,015, 10
// Paare bei Last 2–4 gepaart 1,007 (die Zeile im Wechsel alt 1,046, neu 1,062). Die Streuung eines
// Laufs (±3 %) ist grösser als die knapp 0,9 Punkte, die die Befehle versprechen, und eine neue
// Regel in VerwirfTinte für Befehle allein ist ihre Pflege nicht wert. Offen bleibt das Verschieben
// ohne Anordnen der Vorlage und ohne Lesen der Wertspeicher: genau nur mit dem von der Stelle
// unabhängigen Teil von ArrangeCore (Rand, Versatz der Ausrichtung, Grösse nach ArrangeOverride)
// gemerkt, denn die Rundung hängt an der Stelle; etwa 1200 Befehle je Abzeichen.
//
// Versucht und nicht übernommen: ein nur gewandertes Abzeichen legt sich an die neue Stelle, ohne
// seine Vorlagenwurzel anzuordnen und ohne seine Wertspeicher zu lesen. UIElement::Arrange sagte
// ArrangeCore über einen Zeiger je Thread, ob seit dem letzten Anordnen eine Marke kam; ohne Marke,
// im selben Platz, in seinem Eintrag (der nie spiegelt) und mit ruhender Vorlagenwurzel (ein
// Sammler am Abzeichen hält deren Marken sonst zurück) ist die Lage dieselbe Rechnung an der neuen
// Stelle, die Rundung an Gerätepixeln mit denselben Schritten neu gerechnet. Zuerst mit dem ganzen
// von der Stelle unabhängigen Teil (Rand, Versatz, Grössen, Rundung, 80 Bytes im InfoBadge), dann
// nur im einfachen Fall (kein Rand, Versatz +0, die Grösse der Vorlagenwurzel, Skalierung als float
// genau) in sechs Bytes im Polster hinter Control. Genau im Vergleich mit der ganz anordnenden Form
// (zufällige Folgen samt Stellen zwischen den Pixeln, Skalierung, Rand ohne Summe und einem Sammler;
// jedes Visual, Schmutzbereich und Pixel; die Folgen blieben in Badge_test.cpp). callgrind über
// Schritt (11000 Durchgänge): mit Abzeichen 405,5k → 403,4k Befehle je Durchgang, ohne 388,9k →
// 389,1k; was die Abzeichen kosten, fällt von 16,6k auf 14,3k (−14 %; PlatziereAlle 14,3k → 12,1k).
// In der Zeit fast nichts: beide Formen hinter einem Schalter im selben Baum, im Wechsel je 50
// Durchgänge, ein Kern: der Durchgang mit Abzeichen im Median 0,996 (mit 80 Bytes 12 Läufe bei Last
// 16–20, 0,987–0,997, 12-mal schneller; im einfachen Fall 8 Läufe bei Last 11–12, 0,976–1,007),
// knapp 0,4 Punkte der Zeile im Wechsel. Altes und neues Programm abwechselnd auf einem Kern, die
// Zeile im Wechsel gepaart: mit 80 Bytes 1,018, 1,022 und 1,020 (12, 12 und 16 Paare, Last 16–27, neu
// 5-, 4- und 3-mal kleiner), im einfachen Fall 1,029 (12 Paare, Last 14–19) und 0,996 (10 Paare,
// Last 12–14); dasselbe Programm gegen sich selbst 1,010 (10 Paare, Last 11–13). Das alte Programm
// nur mit 80 Bytes Polster im InfoBadge gepaart 1,030 (10 Paare, 1-mal kleiner): die Grösse eines
// Abzeichens verschiebt die Zellen, die nach ihm angelegt werden, und wiegt mehr als seine Befehle.
// Die Zeile im Wechsel hängt stark an der Last: das alte Programm im Median 1,000–1,015 bei Last
// 11–14, 1,02–1,04 bei Last 14–27.
//
// Nicht übernommen: die Zahl der Anker jedes Kinds 16 Kinder voraus vorgeholt (MerkeAnkerVor liest
// sie Kind für Kind kalt), hinter einem Schalter im selben Programm 1,008, 1,011, 1,021, 0,976.
// Nicht gebaut: die Meldung der neuen Fläche über die beim Melden der alten gemerkten Abbildungen der
// Vorfahren; die drei Schritte (Eintrag, Ebene, Wurzel) liegen warm, die Vereinigung an der Wurzel
// bliebe, etwa 150 Befehle je Abzeichen.
//
// Wo die Abzeichen liegen. Jede Zeile in einem eigenen Lauf (Median der fünf Wiederholungen, sechs
// Runden, ein Kern, Last 2–3): mit Abzeichen 1,15 × (1,09–1,18) die Zeit ohne, geschlossen 1,09 ×
// (1,08–1,17), die Zeile im Wechsel 1,02. Zwischen den Zellen (15,2 KB je Zelle samt Kette und
// Speichern) entstehen je Abzeichen etwa 3,3 KB: das InfoBadge samt Zählblock 1,2 KB und seine
// Speicher, beim Anhängen der Eintrag (1,25 KB), seine Speicher und die neuen Speicher der Zelle. Die
// Vorlage entsteht erst im ersten Layout hinter allen Zellen, ebenso die Schriften, die ihr TextBlock
// lädt (390 MB in 93000 Zuteilungen, 1,8 MB davon in Lücken zwischen den Zellen). In einem
// Versuchsprogramm, jede Form in einem eigenen Lauf im Wechsel (6 Runden, Last 6): geschlossen 1,06 ×;
// ohne Abzeichen mit vor oder nach dem Baum geladenen Schriften etwa 1,0 ×; blosses Polster an der
// Stelle der Abzeichen 1,09 × mit 3,4 KB (24 Zuteilungen zu 140 Bytes), etwa 1,03 × mit 840 Bytes
// (Last 10); die Abzeichen erst nach dem ganzen Baum angehängt offen 1,00–1,07 ×, Median 1,03, statt
// 1,17 ×, geschlossen 1,00 ×.
// callgrind (1000 Durchgänge) zählt geschlossen 407,5k statt 407,2k Befehle und 8120 statt 8050
// Fehlgriffe im L1 je Durchgang (offen 424,5k und 8400): die Zeit der geschlossenen Zeile kommt nicht
// aus mehr gelesenen Zeilen, sondern daraus, wie die Zellen nach den Abzeichen im Speicher liegen.
//
// Versucht und nicht übernommen: Neu legte Klassen mit kEigenerBereich (InfoBadge, Badge::Eintrag)
// samt Zählblock in einen eigenen Objektbereich (Blöcke zu 256 KiB, Stufen zu 64 Bytes mit Listen
// freier Stücke unter einer Sperre, Schalter Objektbereich::SetzeAus), so dass von den 3,3 KB je
// Abzeichen nur die Speicher (etwa 0,8 KB) zwischen den Zellen blieben. Genau (Zufallsvergleich beider
// Formen, der gerade Baum auch in der geraden Form gebaut: jedes Visual, Schmutzbereich, Pixel).
// Altes und neues Programm abwechselnd auf einem Kern, jede Zeile in einem eigenen Lauf, 30 Runden
// bei Last 16–35: mit Abzeichen gepaart 0,987 (16-mal schneller), geschlossen 0,994 (16-mal), ohne
// 1,027 (9-mal), also in der Streuung; mit durch ohne je Programm alt 1,11 und 1,09 (geschlossen),
// neu 1,07 und 1,07. Die Zeile im Wechsel wurde schlechter: 1,031 → 1,078, gepaart 1,053, nur 5-mal
// kleiner. Vermutlich liegen Abzeichen und Eintrag dann nicht mehr auf den Seiten ihrer Zelle, die
// der Durchgang ohnehin holt, und das Platzieren holt sie kalt von eigenen Seiten. Offen bleibt,
// alles, was ein Abzeichen anlegt, aus dem Strom der Zellen zu nehmen, ohne es von seiner Zelle zu
// trennen (wie das späte Anhängen oben); Eintrag und Speicher erst beim ersten Anordnen im Fenster
// anzulegen änderte aber, was BadgeEintrag und der Elter des Abzeichens vor dem ersten Layout zeigen.
//
// Die vierte Zeile (BM_LayoutAbzeichenNachtraeglich) hängt die Abzeichen erst an den fertigen, einmal
// ausgelegten Baum, wie Meldungen im laufenden Programm kommen: die Zellen liegen so dicht wie ohne
// Abzeichen, gemessen wird nur, was offene Abzeichen im Durchgang tun. Jede Zeile in einem eigenen
// Lauf, im Wechsel auf einem Kern, sechs Runden bei Last 16–20 (neben den Tests): durch die Zeit ohne
// nachträglich 1,035–1,115 ×, Median 1,075; mit Abzeichen beim Bau 1,07–1,11 ×, Median 1,10;
// geschlossen 1,00–1,07 ×. Auch ohne die Lage im Speicher bleibt also mehr als 5 %.
//
// Was offene Abzeichen in dieser Zeile im Durchgang kosten (perf mit cpu-clock über die Zeilen ohne
// und nachträglich, je ein eigener Lauf auf einem Kern; callgrind über Schritt, 11000 Durchgänge): mit
// Abzeichen 405,5k Befehle je Durchgang, ohne 388,9k. Davon PlatziereAlle 14,3k (der Vorholgang
// selbst 2,0k, PlatziereKind 12,3k), MerkeAnkerVor 2,0k. In den Proben des Durchgangs (Fensterwurzel::
// ArrangeOverride) sind Vormerken und Platzieren 4,7 %; darin fällt BesitzerVerschoben auf: 0,53–0,62 %
// der Proben für 126 Befehle je Durchgang. Für jeden Besitzer, den der Gang über die Spalte findet,
// liest es drei kalte Zeiger hintereinander (den Block der Liste offener Einträge, ihr Feld der Zeiger,
// den Kopf des Eintrags mit Typ, Elter und Zählung), Besitzer für Besitzer.
// Seit MerkeAnkerVor gestaffelt vormerkt (erst alle Besitzer im selben Gang suchen, dann Liste, Feld
// und Einträge Stufe für Stufe über alle zugleich vorholen, dann in derselben Folge vormerken;
// geraderVormerkweg schaltet die gerade Form), laufen diese Fehlgriffe nebeneinander: BesitzerVerschoben
// 0,07–0,13 % der Proben, Vormerken und Platzieren zusammen 3,0–3,5 % des Durchgangs; callgrind 235
// Befehle je Durchgang mehr (405,7k). Gemessen mit zwei Programmen, die sich nur im Anfangswert des
// Schalters unterscheiden (dieselbe Lage des Codes), jede Zeile in einem eigenen Lauf, im Wechsel auf
// einem Kern, 48 Runden bei Last 9–40: nachträglich durch ohne gerade 1,101 (0,84–1,74), gestaffelt
// 1,062 (0,78–1,44), gepaart 0,953, in 35 von 48 Runden kleiner; unter 1,05 blieb das gestaffelte
// Programm in 22 Runden, das gerade in 8 (32 Runden bei Last 11–20 allein: gepaart 0,953, 27-mal
// kleiner). Gegen das Programm davor (andere Lage des Codes, mit der Zeile unten): 20 Runden bei Last
// 9–12 alt 1,092, neu 1,038, gepaart 0,946 (14-mal kleiner); 16 Runden bei Last 13–16 1,092 gegen
// 1,063, gepaart 0,982 (9-mal); ohne die Zeile unten 10 Runden bei Last 13–15 1,051 gegen 1,059,
// gepaart 1,008. Im selben Lauf zeigt es sich nicht: beide Formen hinter dem Schalter im selben Baum
// mit nachträglichen Abzeichen, daneben der Baum ohne, im Wechsel je 50 Durchgänge
// (BM_LayoutVormerkenImWechsel), 70 Wiederholungen bei Last 9–15: gestaffelt durch gerade im Median
// 1,000 (0,95–1,07; bei Last 9–11 0,971–1,016, 25 von 50 kleiner). Dort liegt aber auch der Baum mit
// Abzeichen nur 1,011 × (0,95–1,06) über dem ohne: im Wechsel im selben Lauf kosten die Abzeichen kaum
// etwas, was es zu holen gäbe; in eigenen Läufen 1,04–1,10 ×. Mit 1,06 × bleibt die Zeile nachträglich
// über dem Ziel; übrig sind vor allem das Platzieren (PlatziereKind) und der Vorholgang davor.
//
// Warum die Zeile nachträglich in eigenen Läufen mehr kostet als im selben Lauf. Jede Form in einem
// eigenen Lauf, im Wechsel auf einem Kern (Median der fünf Wiederholungen; drei Reihen zu 8 bis 10
// Runden, Last 3–28): nachträglich durch ohne 1,056, 1,093 und 1,084. Die Wiederholungen sind es
// nicht (jede baut ihr Fenster neu, ab der zweiten in den Speicher der vorigen, der Baum mit
// Abzeichen dann über 162,4 statt 155,9 MB): die erste allein 1,090, die übrigen 1,092. Baut
// derselbe Lauf vorher das Fenster ohne Abzeichen (samt seinem ersten Layout) und misst dann nur
// das mit, braucht dieses 0,93 bis 0,95 × seine Zeit in einem Lauf für sich, das Fenster ohne, wenn
// nach ihm das mit entsteht, 0,99 bis 1,03 × seine Zeit allein: so gemessen kosten die Abzeichen
// nur 1,002 bis 1,027 ×. Blosser Versatz erklärt es nicht: 156 MB in Stücken zu 1520 Bytes vor dem
// Baum belegt bringen den Baum mit Abzeichen nur auf 0,979 × seine Zeit (1,077 × ohne). Und der
// Wechsel im selben Lauf ist keine feste Grösse: je 50 Durchgänge, beide Bäume an derselben Spalte,
// 1,092 (1,08–1,11, 8 Läufe), je 2000 Durchgänge 1,028, BM_LayoutVormerkenImWechsel in einem Lauf
// 0,97. Die 1,011 dort hängen also daran, was der Lauf vor dem Baum mit Abzeichen tat und wie sich
// die Bäume abwechseln, nicht an den Abzeichen. Was genau das erste Fenster vor dem Baum
// hinterlässt (Zuteilungen seines ersten Layouts, Vorräte je Thread, Seiten), ist offen; callgrind
// mit Cachesimulation über beide Formen (gleiche Fehlgriffe hiesse: Seiten und TLB, nicht die
// Adressen der Zeilen) blieb aus Zeitgründen ungemacht.
//
// Was das erste Fenster hinterlässt: nichts, was der Durchgang mit Abzeichen merkt. Ein Versuch
// vor dem Baum (nur im Versuchsprogramm, jede Form und jede Zeile in einem eigenen Lauf, in
// zufälliger Folge auf einem Kern, je 2000 Durchgänge; die Zeile nachträglich nach der Vorarbeit
// durch dieselbe Zeile ohne sie, gepaart, in Klammern wie oft kleiner): das Fenster ohne Abzeichen
// samt erstem Layout gebaut und freigegeben 0,998 (16 von 30, Last 11–27) und 1,005 (5 von 11,
// Last 2–8); dazu 2200 Durchgänge wie die gemessene Zeile ohne 0,980 (19 von 30) und 0,989 (22 von
// 30, Last 14–21); dasselbe Fenster behalten 1,011 (12 von 30); nur die 100000 Elemente ohne Wurzel
// und Layout 1,024 (5 von 11); ein Fenster aus einem Rahmen mit einem Abzeichen, angeordnet und
// verschoben (Vorlage, Text, Ebene, Vorräte) 0,990 (6 von 11), ohne Abzeichen 0,972 und 0,978 (21
// und 22 von 30); 0,7 s blosses Rechnen 0,996. Die Zeilen des Benchmarks selbst, die nachträgliche
// allein gegen hinter BM_LayoutOhneAbzeichen im selben Lauf: gepaart 1,002 (11 von 25) und 0,987
// (18 von 25), Last 11–27; die Zeile ohne, in beiden Fällen als erste im Lauf, zwischen den Reihen
// 1,030 und 1,007. Von 0,93 bis 0,95 bleibt so höchstens 1 bis 2 %, etwa so viel, wie zwei
// gleiche Läufe auseinanderliegen. Und was bleibt, gilt nicht den Abzeichen: 156 MB in Stücken zu
// 1520 Bytes vor dem Baum belegt machen die Zeile mit 0,976 und 0,951 × schneller, die ohne ebenso
// (0,954 und 0,952 × ihrer Zeit ohne Vorarbeit); mit durch ohne, beide nach derselben Vorarbeit,
// gepaart 1,04–1,09 bei jeder Vorarbeit (ohne 1,060 und 1,072, je Runde 0,72–1,69).
// callgrind über Schritt (2200 Durchgänge; L1 48 KiB 12-fach, die letzte Stufe wie der L2 hier
// 1 MiB 16-fach): der Baum mit Abzeichen allein, nach dem gebauten Fenster ohne, nach dem Fenster
// samt 2200 Durchgängen (dessen Anteil abgezogen, gleiche Zählung wie die Zeile ohne allein), nach
// dem kleinen Fenster und nach den 156 MB: 892.649.422 bzw. 892.649.437 Befehle in allen vier
// Fällen danach, Fehlgriffe im L1 7981, 7970, 7970, 7995 und 7975 je Durchgang, in der letzten
// Stufe 6549, 6553, 6553, 6557 und 6546 (ohne Abzeichen 388,9k Befehle, 7703 und 6377). Kein Vorrat,
// kein Zwischenspeicher, kein spät angelegtes Objekt ändert also Arbeit oder gelesene Zeilen; auch
// die Seiten nicht: der Lauf mit dem Baum allein und der mit dem ersten Fenster davor lösen gleich
// viele Seitenfehler aus (40117, höchstens 169 MB), der Baum liegt dann in dessen Seiten. Was an
// Zeit bleibt, ist die Lage im physischen Speicher (Seitentabellen, die physisch adressierten L2
// und L3). Wie viel die Seiten ausmachen: mit grossen Seiten für den Heap (glibc.malloc.hugetlb=1,
// nur als Versuch) laufen beide Zeilen 0,91 × so lange (ohne 0,909, 28 von 30 schneller; mit 0,908,
// 29 von 30), das Verhältnis bleibt (1,064 gegen 1,038 in derselben Reihe, Last 17–25). Es gibt
// hier nichts an einer Quelle zu beheben; die Zeile nachträglich bleibt mit etwa 1,06 × über dem
// Ziel, und das liegt an der Arbeit der offenen Abzeichen (16,8k Befehle, 278 Fehlgriffe im L1 und
// 172 in der letzten Stufe je Durchgang).
//
// Versucht und nicht übernommen: Vorholhinweise. Im Vorholgang vor dem Platzieren wartet jede Stufe
// auf die vorige (Visual, Kinderfeld, seine Daten, das Kind); perf legt dort die eigenen Proben von
// PlatziereAlle auf drei Ladebefehle (kinder_, dessen Daten, das Kind), knapp die Hälfte seiner
// Zeit. Die Ebene hielt je offenem Eintrag, der seinem Besitzer folgt, eine Zeile mit bis zu 16
// Adressen (jedes Visual, Kinderfeld und Daten, die der Gang zuletzt las; die Nummer der Zeile im
// Polster hinter den Marken des Eintrags, der Eintrag bleibt 1248 Bytes), und der Gang holte sie
// zuerst alle auf einmal, bevor er Stufe für Stufe ging (Schalter geraderVorholweg; Vergleich in
// Badge_test.cpp samt einer Art, die offenen Abzeichen Kinder des Inhalts nimmt, die sterben: ein
// gelesener Hinweis fiel dort unter ASan auf). perf (je zwei Läufe, 10 kHz): PlatziereAlle 2,61 und
// 2,93 % des Durchgangs statt 3,53 und 3,69 %, die eigenen Proben halbiert. Im selben Baum im
// Wechsel je 50 Durchgänge mit dem Schalter: 0,989–0,998, Median 0,992, in 20 von 20 Wiederholungen
// schneller (4 Läufe, Last 4). In eigenen Läufen nicht zu sehen: dasselbe Programm mit und ohne
// Schalter 1,003 (16 Runden, Last 7,5–12, 7-mal schneller); altes und neues Programm, die Zeile
// gepaart 0,974 (16 Runden, 10-mal kleiner) und 1,014 (20 Runden, Last 9–12, 8-mal kleiner; alt
// 1,056, neu 1,067). Dazu auch die Speicherliste und die Speicher jedes Visuals als Hinweise (64 je
// Eintrag, ein neuer Zugang in VelmorObject): im Wechsel im selben Lauf 0,983–0,998, Median 0,990,
// statt 0,994 (je 15 Wiederholungen, Last 16). Etwa 0,8 % eines Durchgangs, weniger als ein Lauf
// streut; die Zeile bleibt nach wie vor über dem Ziel.
//
// Versucht und nicht übernommen: die Zahl der Anker eines Visuals (ankerImTeilbaum_) neben der Zahl der
// Kinder, in der Zeile, die die Ausdehnung in SetzeLage bei jedem Kind der gewanderten Spalte schon holt; sie
// liegt gut 500 Bytes weiter hinten und kommt im Gang über die Anker (MerkeAnkerVor) für jedes Kind kalt (die
// Zahl der offenen Stände hätte ihren alten Platz genommen, das Visual bliebe 784 Bytes). callgrind über
// Schritt (11000 Durchgänge, L1 48 KiB 12-fach, die letzte Stufe 1 MiB 16-fach): gleiche Befehle (405,8k je
// Durchgang), Fehlgriffe in der letzten Stufe 6926 → 6872 je Durchgang, ohne Abzeichen unverändert 6757; was
// die Abzeichen dort kosten, fällt von 169 auf 115, im Gang über die Anker von 53 auf 0 (die Fehlgriffe im L1
// bleiben, die Zeile liegt dann im L2). In der Zeit, altes und neues Programm abwechselnd auf einem Kern,
// jede Zeile in einem eigenen Lauf (Median der fünf Wiederholungen, CPU-Zeit, weil die Last zeitweise über
// der Zahl der Kerne lag; darunter gleich der Wanduhr), die Zeile nachträglich durch ohne gepaart: 0,991 (40
// Runden, Last 7–18, 23-mal kleiner) und 1,007 (40 Runden, Last 10–15, 19-mal), zusammen 0,995 (42 von 80);
// mit dem Vorholgang unten in der geraden Form 1,002, 0,986, 0,982 und 0,998 (30, 30, 30 und 40 Runden, Last
// 21–28, 11–16, 13–18 und 7–18), zusammen 0,992 (68 von 130). Das liegt in der Streuung (eine Runde ±10 %,
// vier von sechs Reihen kleiner); die Zeit bewegt es nicht sichtbar, und die Zeile bliebe über dem Ziel:
// nachträglich durch ohne im Median alt 1,072, neu 1,066 (80 Runden).
//
// Ebenso versucht und nicht übernommen: der Vorholgang vor dem Platzieren liest die Kinder über feld_ neben
// der Zahl statt über die Liste (je Stufe nur Visual und Feld, nicht noch den Kopf der Liste) und
// holt jedes Kind, sobald sein Zeiger gelesen ist (Schalter geraderVorholweg, Vergleich in
// Badge_test.cpp; ein Lesen über die Zahl hinaus fiel dort unter UBSan auf). callgrind wie oben:
// PlatziereAlle 2079 → 1921 Befehle und 30,5 → 22,9 Fehlgriffe in der letzten Stufe je Durchgang,
// die Ausdehnung danach 5 mehr, zusammen 6872 → 6871. Im selben Baum im Wechsel je 50 Durchgänge mit
// dem Schalter: neu durch gerade im Median 1,003 (0,945–1,024, 25 Wiederholungen in 5 Läufen, Last
// 13–14). Zwei Programme, die sich nur im Anfangswert des Schalters unterscheiden, jede Zeile in
// einem eigenen Lauf im Wechsel: gepaart 1,028, 0,994 und 1,008 (je 30 Runden, Last 21–28, 11–16 und
// 13–18), zusammen 1,006 (40 von 90 kleiner). Nur über feld_, ohne das Kind gleich zu holen: gegen
// die gerade Form 0,998 (30 Runden, Last 13–18, 15-mal kleiner).

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "bench/Zeitsammler.h"

#include "ui/controls/popups/Badge.h"
#include "ui/core/Border.h"
#include "ui/core/Fensterwurzel.h"
#include "ui/core/GeraderAnkerweg.h"
#include "ui/layout/Canvas.h"
#include "ui/layout/StackPanel.h"

namespace velmor::ui {

constexpr int kSpalten = 100, kZellen = 100, kKette = 10;
constexpr double kZelle = 10, kBreite = kSpalten * kZelle + 20, kHoehe = kZellen * kZelle;

struct Fenster final {
  Ref<Canvas> inhalt = Neu<Canvas>();
  std::vector<Ref<StackPanel>> spalten;
  Ref<Fensterwurzel> wurzel;
  std::int64_t schritt = 0;

  // Die Abzeichen der geschlossenen Form, damit ihr Speicher bleibt, wo er war.
  std::vector<Ref<UIElement>> geschlossen;

  // nachtraeglich: die Abzeichen kommen erst an den fertigen, einmal ausgelegten Baum, wie
  // Meldungen im laufenden Programm; sonst entstehen sie mit ihren Zellen.
  explicit Fenster(bool mitAbzeichen, bool schliessen = false, bool nachtraeglich = false) {
    for (int s = 0; s < kSpalten; ++s) {
      auto spalte = Neu<StackPanel>();
      Canvas::SetLeft(spalte.get(), s * kZelle);
      for (int z = 0; z < kZellen; ++z) {
        auto zelle = Neu<Border>();
        zelle->SetWidth(kZelle);
        zelle->SetHeight(kZelle);
        Border* eltern = zelle.get();
        for (int k = 1; k < kKette; ++k) {
          auto kind = Neu<Border>();
          eltern->SetChild(kind);
          eltern = kind.get();
        }
        if (mitAbzeichen && !nachtraeglich && (s * kZellen + z) % 40 == 0)
          Haenge(zelle.get(), z);
        spalte->FuegeHinzu(zelle);
      }
      inhalt->FuegeHinzu(spalte);
      spalten.push_back(spalte);
    }
    wurzel = Fensterwurzel::Erzeuge(inhalt);
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
    if (mitAbzeichen && nachtraeglich) {
      for (int s = 0; s < kSpalten; ++s)
        for (int z = 0; z < kZellen; ++z)
          if ((s * kZellen + z) % 40 == 0)
            Haenge(static_cast<UIElement*>(spalten[s]->GetVisualChild(z).get()), z);
      LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
    }
    if (!schliessen)
      return;
    for (const auto& spalte : spalten)
      for (std::int32_t i = 0; i < spalte->KinderAnzahl(); ++i) {
        auto* zelle = static_cast<UIElement*>(spalte->GetVisualChild(i).get());
        if (Ref<UIElement> zeichen = Badge::GetInhalt(zelle)) {
          geschlossen.push_back(std::move(zeichen));
          Badge::SetInhalt(zelle, nullptr);
        }
      }
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
  }
  static void Haenge(UIElement* zelle, int wert) {
    auto zeichen = Neu<InfoBadge>();
    zeichen->SetValue(wert);
    Badge::SetInhalt(zelle, zeichen);
  }
  [[gnu::noinline]] void Schritt() {
    ++schritt;
    const auto s = static_cast<std::size_t>(schritt % kSpalten);
    // Jede Runde über alle Spalten schiebt sie abwechselnd hin und zurück.
    Canvas::SetLeft(spalten[s].get(), double(s) * kZelle + double((schritt / kSpalten) % 2) * 10);
    LayoutManager::Aktualisiere(wurzel.get(), kBreite, kHoehe);
  }
};

void Laufe(benchmark::State& state, bool mitAbzeichen, bool schliessen = false, bool nachtraeglich = false) {
  Fenster f(mitAbzeichen, schliessen, nachtraeglich);
  for (int i = 0; i < 2 * kSpalten; ++i)
    f.Schritt();
  for (auto _ : state)
    f.Schritt();
}

void BM_LayoutOhneAbzeichen(benchmark::State& state) {
  Laufe(state, false);
}
BENCHMARK(BM_LayoutOhneAbzeichen)->Iterations(2000)->Repetitions(5);

void BM_LayoutMitAbzeichen(benchmark::State& state) {
  Laufe(state, true);
}
BENCHMARK(BM_LayoutMitAbzeichen)->Iterations(2000)->Repetitions(5);

void BM_LayoutAbzeichenGeschlossen(benchmark::State& state) {
  Laufe(state, true, true);
}
BENCHMARK(BM_LayoutAbzeichenGeschlossen)->Iterations(2000)->Repetitions(5);

void BM_LayoutAbzeichenNachtraeglich(benchmark::State& state) {
  Laufe(state, true, false, true);
}
BENCHMARK(BM_LayoutAbzeichenNachtraeglich)->Iterations(2000)->Repetitions(5);

// Beide Fenster in einem Lauf, im Wechsel je 50 Durchgänge (abwechselnd welches zuerst): was die
// Last der Maschine und die Lage des Speichers eines Laufs ausmacht, trifft beide gleich. Der
// Zähler MitDurchOhne ist die Zeit mit Abzeichen durch die ohne; die zweite Zeile holt vor dem
// Platzieren nichts vor (VelmorObject::SetzeOhneVorabladen, die gerade Form).
void Wechsel(benchmark::State& state, bool vorholen) {
  VelmorObject::SetzeOhneVorabladen(!vorholen);
  Fenster ohne(false), mit(true);
  for (int i = 0; i < 2 * kSpalten; ++i) {
    ohne.Schritt();
    mit.Schritt();
  }
  const auto miss = [](Fenster& f) {
    const auto anfang = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
      f.Schritt();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
  };
  double zeitOhne = 0, zeitMit = 0;
  bool mitZuerst = true;
  for (auto _ : state) {
    if (mitZuerst) {
      zeitMit += miss(mit);
      zeitOhne += miss(ohne);
    } else {
      zeitOhne += miss(ohne);
      zeitMit += miss(mit);
    }
    mitZuerst = !mitZuerst;
  }
  state.counters["MitDurchOhne"] = zeitOhne > 0 ? zeitMit / zeitOhne : 0;
  VelmorObject::SetzeOhneVorabladen(false);
}

void BM_LayoutImWechsel(benchmark::State& state) {
  Wechsel(state, true);
}
BENCHMARK(BM_LayoutImWechsel)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_LayoutImWechselOhneVorholen(benchmark::State& state) {
  Wechsel(state, false);
}
BENCHMARK(BM_LayoutImWechselOhneVorholen)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

// Das Vormerken über die Anker gestaffelt und gerade (geraderVormerkweg) im selben Baum mit
// nachträglich angehängten Abzeichen, daneben der Baum ohne: im Wechsel je 50 Durchgänge, die drei
// Blöcke in wechselnder Folge. GestaffeltDurchGerade ist die Zeit mit Abzeichen der neuen Form durch
// die der geraden, die beiden anderen Zähler je die Zeit mit Abzeichen durch die ohne.
void BM_LayoutVormerkenImWechsel(benchmark::State& state) {
  Fenster ohne(false), mit(true, false, true);
  for (int i = 0; i < 2 * kSpalten; ++i) {
    ohne.Schritt();
    mit.Schritt();
  }
  const auto miss = [](Fenster& f, bool gerade) {
    geraderVormerkweg = gerade;
    const auto anfang = std::chrono::steady_clock::now();
    for (int i = 0; i < 50; ++i)
      f.Schritt();
    const double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - anfang).count();
    geraderVormerkweg = false;
    return t;
  };
  double zeit[3] = {0, 0, 0};
  int runde = 0;
  for (auto _ : state) {
    for (int j = 0; j < 3; ++j) {
      const int k = (runde + j) % 3;
      zeit[k] += k == 0 ? miss(ohne, false) : miss(mit, k == 2);
    }
    ++runde;
  }
  state.counters["GestaffeltDurchOhne"] = zeit[0] > 0 ? zeit[1] / zeit[0] : 0;
  state.counters["GeradeDurchOhne"] = zeit[0] > 0 ? zeit[2] / zeit[0] : 0;
  state.counters["GestaffeltDurchGerade"] = zeit[2] > 0 ? zeit[1] / zeit[2] : 0;
}
BENCHMARK(BM_LayoutVormerkenImWechsel)->Iterations(100)->Repetitions(5)->Unit(benchmark::kMillisecond);

}  // namespace velmor::ui

int main(int argc, char** argv) {
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("BM_LayoutMitAbzeichen", "BM_LayoutOhneAbzeichen");
    s.Verhaeltnis("BM_LayoutAbzeichenGeschlossen", "BM_LayoutOhneAbzeichen");
    s.Verhaeltnis("BM_LayoutAbzeichenNachtraeglich", "BM_LayoutOhneAbzeichen");
  });
}
