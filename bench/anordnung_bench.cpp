// Die gespeicherte Anordnung eines grossen Bereichs: 10000 Knoten (eine Spalte aus 99 Zeilen zu je
// 100 Gruppen) und 10000 Ids, die Pfade der ersten 10000 Dateien unter /usr/include als Dokumente
// („datei:“ und der Pfad, wie die Anwendung sie vergibt).
//
// Schreiben: SaveLayout neben dem JSON-Schreiber, der denselben Wert eingerückt schreibt (Ziel:
// höchstens das Doppelte). Lesen: die Lesephase von LoadLayout neben dem JSON-Leser, der denselben
// Text nur liest (Ziel: höchstens das Doppelte); dazu das ganze LoadLayout, das 10000 Elemente
// neu baut und füllt, einmal über den vollen Bereich selbst (samt Abbau des alten Baums) und einmal
// in einen frischen Bereich wie beim Start.
//
// Stand (Release, Kern 10, 8 Runden abwechselnd mit dem vorigen Stand, je 3 Wiederholungen, Last 34
// bis 37 auf 15 Kernen): mit Ids in der Folge der Auflösung, der Gruppenliste aus dem Bau, Tafeln
// am Stück, Reitern über mitgeführte Werte und DocumentGroup ohne Liste kostet LoadLayoutFrisch
// 110,5 → 89,8 ms (Mediane der Runden; JsonLesen 12,1 und 12,0 ms), das Verhältnis 8,9 → 7,7. Ein
// Viertel davon ist die Lesephase (LiesPlan, 1,5 × JsonLesen); der Rest ist je Gruppe der Bau über
// die öffentlichen Wege: Gruppe und Reiter anlegen (Control, Speicher der Eigenschaften), drei
// Abgleiche der Gruppe mit ihren lokalen Werten, Länge und Minimum setzen, in Teilung und Verwalter
// einhängen, IsActive je Gruppe beim Wählen des aktiven Inhalts, und der Zuteiler. Der Rückruf
// dieses Benchmarks (eine Tafel nach Id) kostet gut 5 %.
//
// Danach (Kern 7 und 8, 5 und 4 Runden abwechselnd mit dem vorigen Stand, je 3 Wiederholungen, Last
// 11 bis 14): Reiter und Wahl einer neuen Gruppe einmal nach dem Füllen abgeglichen, die Ids ohne
// Sammelliste aufgelöst. LoadLayoutFrisch bleibt im Rauschen (68,2 → 73,5 und 68,6 → 63,8 ms, das
// Verhältnis zu JsonLesen 7,3 → 7,4 und 7,3 → 7,3, Mediane der Runden): bei ein bis zwei Reitern
// je Gruppe waren die übrigen Abgleiche billig, und die Kosten des Zuteilers (der freigegebene
// JSON-Baum wird bei der nächsten grossen Anforderung verschmolzen) wandern nur. Der Abgleich wuchs
// aber mit dem Quadrat der Reiter einer Gruppe: VieleReiter (eine Dokumentgruppe mit 2000 Reitern)
// 1,3 bis 1,8 ms gegen 81 bis 93 ms auf der geraden Form, die nach jedem Inhalt ganz abgleicht.
//
// Danach (Kern 6 und 11, 6 und 8 Runden abwechselnd mit dem vorigen Stand, je 3 Wiederholungen,
// CPU-Zeit, Last 15 bis 28): eine geladene Gruppe entsteht schon im Füllen (keine Sichtbarkeit beim
// Bau, die gleich wieder umschlägt), LiesPlan liest die Mitglieder eines Knotens in einem Gang.
// Callgrind zählt je LoadLayoutFrisch 306,9 → 286,3 Millionen Befehle (−6,7 %; LiesPlan 116,6 →
// 112,3); die Zeit bleibt bei dieser Last im Rauschen (67,9 → 67,3 und 66,1 → 61,9 ms, paarweise
// 0,95 und 0,98 im Median; das Verhältnis zu JsonLesen 6,7 bis 7,1). Von den Befehlen eines Ladens
// entfallen etwa 29 % auf den JSON-Leser, 10 % auf Typ::StelleInitialisiert (std::call_once je
// Stufe der Klasse bei jedem Neu), 6 % auf das Einhängen (SetzeVererbungsEltern über alle erbenden
// Eigenschaften), 14 % auf Reiter samt Wahl und der Rest auf Speicher der Eigenschaften und den
// Zuteiler. SaveLayout steht beim 1,8- bis 2,0-fachen von JsonSchreiben (CPU-Zeit).
//
// Danach (Kern 6, 6 Runden abwechselnd mit dem vorigen Stand, je 3 Wiederholungen, CPU-Zeit, Last
// 16 bis 19): LiesPlan baut keinen JsonWert mehr, sondern nimmt die Teile des Texts über
// JsonLeser::Durchlaufe als schlichte Werte in einen Vorrat (eine Zuteilung je Block statt je Text
// und Behälter, kein Zählwerk, alles auf einmal frei). LiesPlan 13,2 → 6,1 ms (paarweise 0,48), das
// Verhältnis zu JsonLesen 1,41 → 0,66; JsonPruefen (nur die Zerlegung) 2,4 ms. Zugleich lädt
// LoadLayoutFrisch in jeder Runde frische Inhalte wie beim Start: vorher zeigten die Inhalte noch
// auf die Gruppen der vorigen Runde, deren Speicher erst beim Einfügen frei wurde, im gemessenen
// Teil. LoadLayoutFrisch 42,3 → 36,8 ms (paarweise 0,86), das Verhältnis zu JsonLesen 4,6 → 4,0.
// Vom Rest sind etwa 60 % der Bau (Gruppe und Reiter anlegen, Einhängen samt Vererbung und Meldung
// der Fläche über jeden Teilbaum, Länge und Minimum), 13 % der Rückruf des Benchmarks (Tafel mit
// langen Schlüsseln), 15 % die Lesephase und 5 % IsActive je Gruppe beim Wählen des aktiven Inhalts.
//
// Danach (CPU-Zeit, abwechselnd mit dem vorigen Stand, je 3 Wiederholungen): das Einhängen eines
// frisch gebauten Teilbaums schlägt die vererbenden Eigenschaften nicht mehr einzeln nach, wenn
// weder Elter noch Kind etwas Vererbtes halten, und die Ausdehnung lässt noch nie arrangierte Kinder
// (ein Punkt) aus, ohne ihre Abbildung zu lesen; Einhängen samt Meldung 13,9 → 6,3 % eines Ladens.
// Kern 9, 3 Runden, Last 15: LoadLayoutFrisch 34,4 → 30,5 ms (JsonLesen 8,8 und 8,8 ms), das
// Verhältnis 3,9 → 3,5. Kern 10, 10 Runden bei voller Maschine (Last 16 bis 20, laut): 70,5 → 55,7
// ms, paarweise 0,82, jede Runde schneller. Übrig: Gruppe und Reiter anlegen samt ihrer Speicher
// (je erster Wert einer Eigenschaft eine Zuteilung), IsActive auf jeder kalten Gruppe (6 %), die
// Höhe des Teilbaums beim letzten Einhängen (2,5 %), die Lesephase (18 %) und der Rückruf (10 %).
//
// Danach (CPU-Zeit, abwechselnd mit dem vorigen Stand, je 3 Wiederholungen): der Bau holt die
// Inhalte der Folge nach vorab in den Cache (Kopf und eigene Felder acht Ids voraus, die Zeichen von
// Id und Titel vier voraus; jeder Inhalt lag seit dem Rückruf kalt, Pruefe und der Vergleich mit der
// Wahl warteten je auf den Speicher), und AktivGeaendert holt beim Setzen von IsActive jede Gruppe
// vorab (Kopf acht voraus, die Listen ihrer Speicher vier voraus). Je für sich (Kern 5, 4 Runden,
// Last 17 bis 23) paarweise 0,950 und 0,947. Zusammen: Kern 9, 6 Runden, Last 19 bis 20:
// LoadLayoutFrisch 31,7 → 29,5 ms (paarweise 0,921, 5 von 6 Runden schneller), das Verhältnis zu
// JsonLesen 3,43 → 3,30; Kern 5, 8 Runden, Last 19 bis 29 (neben den Tests): 39,4 → 35,7 ms
// (paarweise 0,889). Callgrind zählt je Laden 192,0 → 192,9 Millionen Befehle: das Vorabladen kostet
// Befehle und spart Warten. SaveLayout bleibt beim 1,4- bis 1,6-fachen von JsonSchreiben (beide
// laut). Eine Falle dabei: eine eigene Funktion, die nur vorab lädt, liest nur; der Übersetzer hält
// sie für frei von Wirkung und lässt ihren Aufruf weg (darum steht das Vorabladen im Rumpf).
//
// Der Rückruf dieses Benchmarks ist ein fairer Ersatz: die Anwendung fragt eine Tafel je Id (dort
// über wenige Werkzeugfenster), hier eine Hashtafel über 10000 Ids; was er kostet, ist das Warten
// auf kalte Knoten und Schlüssel. Die Tafel wie in der Anwendung erst nach allen Inhalten in einem
// Gang zu bauen (Knoten und Schlüssel beieinander) brachte nichts (paarweise 0,975 in 4 Runden, im
// Rauschen) und blieb weg. Versucht und verworfen: die Zeichen der Wahl der nächsten Gruppe im Plan
// ein Geschwister voraus zu holen (paarweise 1,03 in 4 Runden). Übrig: Speicher der Eigenschaften
// (je erster Wert eine Zuteilung samt Wachsen beider Listen; Hole<bool> allein 9 %: IsActive,
// IsSelected, IsDocumentGroup), der Zuteiler (gut 13 % selbst), Reiter anlegen (5 %), die Lesephase
// (17 %), der Rückruf (12 %) und Groups() in AktivGeaendert (1,3 %).
//
// Danach (CPU-Zeit, Kern 12, Programme im Wechsel, je 3 Wiederholungen, Last 11 bis 19): die
// Speicher eines Objekts in wenigen Blöcken des Objekts (Vorrat, der erste nach Typ::Speicherbedarf)
// und dazu die Indizes und Zeiger der Speicher in einer Zuteilung (im Objekt nur Anfang, Zahl und
// Platz), so dass das Objekt nicht wächst, sondern schrumpft: VelmorObject 112 → 88 Bytes, Visual
// 808 → 784 (mit dem Vorrat allein 120 und 816). Callgrind je LoadLayoutFrisch: 192,7 Millionen
// Befehle, mit dem Vorrat allein 181,1, mit beidem 173,8 (−9,8 %); D1-Fehlgriffe 1,678 / 1,690 /
// 1,671 Millionen, LL-Schreibfehlgriffe 728 / 760 / 748 Tausend. Die Zeit folgt den Befehlen nicht:
// LoadLayoutFrisch paarweise 1,053 (0,91–1,16, 4 von 10 schneller) und in einer zweiten Reihe mit
// dem Vorrat allein daneben 1,084 (2 von 6; der Vorrat allein 0,968); LoadLayout 0,913 (7 von 10)
// und 1,135 (0 von 6), Callgrind 1417 → 1241 Millionen Befehle; JsonLesen 0,999 und 1,013. Der
// Grund ist der Speicher: die Blöcke halten 243 MB für 174 MB Speicher (der Richtwert ist das
// Größte, was ein Objekt der Klasse brauchte, und jedes Geschwister bekommt so viel), die größte
// Belegung des Programms steigt von 894 auf 947 MB, das Laden schreibt in mehr frische Zeilen und
// Seiten (kleine Seitenfehler 240 → 253 Tausend). Einzeln auf Kern 11 (Median von 5): 29,1 ms ohne,
// 34,3 ms mit beidem. Den ersten Block auf 512 statt 2048 Bytes begrenzt: 193 MB in Blöcken, 32,3 und
// 32,8 ms gegen 31,6 und 31,0 ohne, auch nicht schneller. So nicht zum Übernehmen.
//
// Die eine Zuteilung der Listen allein, ohne Vorrat (jeder Speicher wieder seine eigene Zuteilung;
// VelmorObject 80 Bytes, Visual 776), der jetzige Stand: Callgrind 182,4 Millionen Befehle je
// LoadLayoutFrisch (−5,3 %), D1-Fehlgriffe 1,630 Millionen (−2,8 %), LL-Schreibfehlgriffe 713 Tausend
// (−2,1 %), größte Belegung 880 MB. In der Zeit nicht mehr als Rauschen: paarweise (12 Runden, Last
// 2,5 bis 14) LoadLayoutFrisch 1,003 (0,89–1,13, 6 von 12 schneller), LoadLayout 1,006 (0,76–1,54,
// 6 von 12); einzeln auf Kern 11 (Median von 5) 27,6 gegen 29,1 ms.
//
// Der Layoutdurchgang (abzeichen_bench, in denselben Reihen): mit Vorrat und einer Zuteilung
// BM_LayoutOhneAbzeichen paarweise 0,894 (10 von 10 schneller) und 0,981 (5 von 6),
// BM_LayoutImWechsel 0,997 (5 von 10) und 1,065 (1 von 6); mit dem Vorrat allein 1,114 und 1,120
// (0 von 6 schneller); mit der Zuteilung allein 0,865 (11 von 12) und 0,853 (12 von 12). Callgrind
// über Schritt (10200 Durchgänge ohne Abzeichen): ohne und mit dem Vorrat allein genau dieselben
// Befehle (4303,1 Millionen), D1-Fehlgriffe 91,67 und 94,05 Millionen (+2,6 %); mit beidem und mit
// der Zuteilung allein 4278,5 Millionen Befehle, 88,69 (−3,3 %) und 84,87 Millionen Fehlgriffe
// (−7,4 %); LL-Fehlgriffe keine (der Baum passt in den nachgebildeten L3). Bei gleichen Befehlen
// folgt die Zeit also der Größe des Objekts: jedes Feld der abgeleiteten Klassen rückt mit ihr in
// andere Zeilen.
// BM_Blaettern (kalenderblaettern_bench): mit beidem 1,020 und 1,069, mit dem Vorrat allein 1,003,
// mit der Zuteilung allein 0,97 (0,91–0,99, 4 von 4 Paaren schneller, Last 14).
// Ziel 2 ×: nicht erreicht (LoadLayoutFrisch bei dieser Last etwa das 4,5-fache von JsonLesen, 41,4
// gegen 9,2 ms ohne Vorrat).
//
// Danach ein Vorrat der Wertspeicher statt des Zuteilers (Commit 837e9052, zurückgenommen):
// Größenklassen in Schritten von acht Bytes bis 512 aus Platten von 64 KiB je Thread, ohne Kopf je
// Speicher, ferne Rückgaben (ein Objekt stirbt auf einem anderen Thread) über einen Stapel ohne
// Sperre beim Vorrat des Besitzers, der lebt, bis sein Thread endet und der letzte Block zurück ist;
// Schalter zur geraden Form und ein Zufallsvergleich beider Formen über zwei Threads (auch unter
// ASan und TSan sauber). VelmorObject und Visual bleiben 80 und 776 Bytes (die Klasse des Blocks
// liegt in der Lücke des Speicherkopfs). Vor der Wahl zeigte perf (cpu-clock) im Laden 17 % im
// Zuteiler, davon nur etwa 4 % unmittelbar aus Hole (bool 1,2, GridLength 0,8, double 0,7,
// Visibility und Ref je 0,5) und 2 % aus dem Wachsen der Speicherlisten; der Rest sind Objekte,
// Reiter und Knoten des Plans. Zwei Formen, einzeln auf Kern 11 (Median von 3, JsonLesen je 8,7
// bis 9,4 ms): Platten mit allen Klassen hintereinander und einer Freiliste je Klasse 32,5 gegen
// 27,0 ms; Nimm allein 18 % eines Ladens, denn jeder Block aus der Freiliste liegt kalt (beim Abbau
// des vorigen Baums in dessen Folge zurückgegeben), und das Laden wartet auf seine Verkettung; mit
// Vorabholen des nächsten Blocks 30,8 gegen 26,8. Dann eine Klasse je Platte mit eigener
// Freiliste, die wieder vorn beginnt, wenn kein Block mehr vergeben ist: 28,8 gegen 27,0 einzeln,
// in 5 Runden im Wechsel (Kern 6, je 3 Wiederholungen hinter LoadLayout im selben Programm, Last 4
// bis 8) LoadLayoutFrisch 31,5 → 38,0 ms (paarweise 1,197, 1,11–1,29, keine Runde schneller),
// LoadLayout 93,0 → 96,6 (0,991, 3 von 5), JsonLesen 1,030; der Layoutdurchgang dabei
// BM_LayoutOhneAbzeichen 0,933 (3 von 5),
// BM_LayoutImWechsel 0,954 (3 von 5), BM_Blaettern 0,950 (5 von 5). Größte Belegung 880 gegen 877
// MB, kleine Seitenfehler 236,6 gegen 235,5 Tausend. Der Grund: beim Zuteiler entstehen Objekt,
// Speicherliste und Speicher eines Objekts hintereinander im selben frischen Stück (der Abbau davor
// hat alles verschmolzen), so dass der Bau in einem Strom schreibt; der Vorrat trennt die Speicher
// vom Objekt und die Klassen voneinander. Die dichteren Speicher helfen nur beim Lesen im Layout,
// und das im Rauschen. So nicht übernommen; der nächste Hebel sind Objekt und Speicher in einem
// Strom (etwa die Speicher der ersten Werte einer Klasse beim Bau gleich hinter dem Objekt), nicht
// ein schnellerer Zuteiler allein.
//
// Danach genau das, Objekt und Speicher in einem Strom (Commit d119fc48, zurückgenommen): Neu teilt
// über einen eigenen Zuteiler (allocate_shared) Zählwerk, Objekt und dahinter einen Rest in einer
// Zuteilung zu; die ersten Wertspeicher entstehen im Rest, die übrigen wie bisher je für sich, der
// Abbau baut die im Rest nur ab. Die Größe des Rests lernt die Klasse beim Abbau ihrer Objekte
// (gleitendes Mittel dessen, was ihre Speicher hielten, ein Achtel je Objekt); gelernt wurden
// DockTabGroup 656 Bytes (Objekt 1480), DockTabHeader 64 (1320), DockDocument 672, DockSplitPanel
// 368, DockSymbolKnopf 864, TextBlock 400, Border 352. Schalter zur geraden Form, die Tests der
// Speicherliste in drei Formen des Rests und ein Zufallsvergleich mit und ohne Rest (unter ASan und
// UBSan sauber). Vor der Wahl zeigte perf (cpu-clock, nur LoadLayoutFrisch, Kern 12) im Laden 10,7 %
// im Zuteiler, davon nur etwa 2 % aus Hole (bool 0,7, GridLength 0,4, double und Ref je 0,3) und
// 0,9 % aus Wachse; mehr kosten die Zuteilungen aus dem Konstruktor von DockTabGroup (2,7 %) und
// die Objekte von Gruppe und Reiter selbst (1,5 und 1,3 %). Im
// selben Profil: der Bau (Baue) 48 %, der Rückruf dieses Benchmarks 20 % (der Vergleich langer
// Schlüssel in kalten Knoten), LiesPlan 14,5 %. Gemessen (Kern 12, im Wechsel, je 3
// Wiederholungen, LoadLayoutFrisch hinter JsonLesen im selben Programm, Last 11 bis 18): mit Rest
// bis 512 Bytes in 8 Runden 24,5 → 34,5 ms (paarweise 1,36, 1,17–1,49, keine Runde schneller), in 6
// längeren Runden paarweise 1,14 (0,99–1,20, eine schneller); ohne Grenze (bis 2048 Bytes) 24,5 →
// 28,0 ms (paarweise 1,14, 1,04–1,22, keine schneller); JsonLesen 0,97 und 0,99. LoadLayoutFrisch
// allein (5 Runden, Median von 5): mit 512 Bytes 21,6 gegen 21,7 ms, im Rauschen. Größte Belegung
// und kleine Seitenfehler bleiben (880 gegen 882 MB, 236,6 gegen 237,0 Tausend). Die Zeit wandert
// in die Konstruktoren (mit 2048 Bytes: UIElement::UIElement 5,6 % selbst statt kaum messbar,
// Control::Control samt Inhalt 1,8 → 9,9 %, Hole<bool> selbst 1,3 → 4,4 %), heiss sind dort die
// Schreibbefehle auf das frische Objekt: vermutlich liegt der größere Block kälter als die Stücke,
// die der Zuteiler vorher aus eben freigegebenen Blöcken derselben Größen nahm. So nicht
// übernommen. Typ::StelleInitialisiert ist schon ein Laden mit acquire je Neu (call_once nur beim
// ersten Mal), dort ist nichts mehr zu holen. Ziel 2 ×: nicht erreicht (LoadLayoutFrisch etwa das
// 4-fache von JsonLesen, 24,5 gegen 6,2 ms in diesen Runden).
//
// Danach die Zuteilungen und Schreibzugriffe je neuer Gruppe und je Reiter beim Laden gezählt (ein
// Zähler in operator new, Callgrind über LoadLayoutFrisch). Der Konstruktor von DockTabGroup teilt
// selbst genau zweimal zu, beides für das Wahlereignis (base::Ereignis legt beim Bau seinen Kern
// samt zwei Sperren und eine leere Liste an), das beim Laden niemand abonniert; Inhalte,
// AutomationDaten (im Element, SetRolle schreibt nur ein Feld) und die übrigen Felder teilen nichts
// zu. Der Reiter teilt im Konstruktor nichts zu (sein Objekt in Neu, beim Wählen der Speicher von
// IsSelected samt Wachsen der Speicherliste). Übrig je Gruppe: das Objekt, die Speicher der ersten
// Werte (Visibility, IsDocumentGroup, SelectedContent samt Wachsen der Speicherliste), je ein
// Eintrag in der Liste der Inhalte und der Reiter (nur die hundert Gruppen mit zwei Reitern wachsen
// einmal mehr). Versucht (Commit e06d4314, zurückgenommen): das Wahlereignis erst beim ersten Abruf
// von WahlGeaendert, über einen atomaren Zeiger (der Verlierer eines gleichzeitigen ersten Abrufs
// nimmt das Ereignis des anderen); Schalter zur Form beim Bau, Zufallsvergleich beider Formen und
// ein Test des gleichzeitigen ersten Abrufs, die Docking-Tests unverändert grün. Callgrind im
// selben Zählfenster wie oben: 182,4 → 177,5 Millionen Befehle (−2,7 %), Aufrufe von operator new
// 1,327 → 1,288 Millionen (genau zwei je Gruppe weniger). In der Zeit nur Rauschen (CPU-Zeit, Kern
// 12, Programme im Wechsel, je 3 Wiederholungen in der ersten und 5 in den übrigen von vier Reihen
// mit 38 Runden, Last 1,2 bis 24): LoadLayoutFrisch 22,3 → 22,5, 25,0 → 24,6, 26,6 → 26,1 und 25,2
// → 24,3 ms (Mediane der Reihen), paarweise 0,996 über alle Runden (0,78–1,13), 20 von 38
// schneller, nur 17 unter 0,98; JsonLesen dabei 1,014. So nicht übernommen: die Zuteilungen aus dem
// Konstruktor sind klein (vermutlich aus eben freigegebenen Blöcken), ihr Anteil (2,7 % im Profil)
// geht im Rauschen unter. Ziel 2 ×: nicht erreicht (LoadLayoutFrisch etwa das 4-fache von
// JsonLesen, in diesen Runden etwa 25 gegen 6,3 ms).
//
// Danach der Boden eines Ladens (BodenOeffentlich, BodenElemente, siehe dort): dieselben Teilungen,
// Gruppen und Reiter aus dem vorab gelesenen Plan in einen frischen Verwalter, ohne Lesen, Prüfen und
// Rückruf. Einzeln auf Kern 12 (Median von 3, Last 6): JsonLesen 6,7 ms, LoadLayoutFrisch 26,7,
// BodenElemente 29,2, BodenOeffentlich 38,5 ms; in 12 Runden bei Last 17 bis 21 (Mediane) 6,7, 36,3,
// 37,7 und 41,0 ms. Die Elemente allein (Gruppe und Reiter über ihre öffentlichen Konstruktoren, Art,
// Text und Wahl des Reiters, Länge, Minimum, Einhängen, aber ohne die Inhalte in die Gruppen zu
// stellen) kosten also so viel wie das ganze Laden, das über seine eigenen Wege baut (Gruppe vom Bau
// an gefüllt, ein Abgleich nach dem Füllen, Inhalte vorab geholt); über Add (jedes Add gleicht ganz
// ab und prüft den Inhalt) das 1,1- bis 1,4-fache. Im Profil des Ladens (perf, cpu-clock, Kern 12,
// nur LoadLayout): der Bau samt Einhängen in den Verwalter 52 % (Gruppe anlegen 7,5, Reiter anlegen,
// beschriften und wählen 12, Füllen 13, davon 4 der Vergleich der Wahl mit der Id jedes kalten
// Inhalts, Einhängen 7), der Rückruf dieses Benchmarks 19 %, LiesPlan 15 %, die Tafeln der Ids ohne
// Rückruf 5 %, das Nehmen der Ids beim Bau 3 %, der aktive Inhalt (IsActive je Gruppe) 3 %, der Abbau
// von Plan und Tafeln 3,5 %. Bau und Einhängen allein sind damit schon etwa das Doppelte von
// JsonLesen (gut 13 gegen 6,7 ms): mit diesen Objekten (je Gruppe ein Control samt Speichern, je
// Inhalt ein Reiter als Knopf) ist das Ziel 2 × nicht erreichbar, selbst wenn Lesen, Rückruf und die
// ganze eigene Arbeit des Ladens nichts kosteten.
//
// Danach die Tafeln des Ladens flach: je gesehener Id ein Eintrag am Stück (Platz vorab für alle
// Ids) und eine offen adressierte Tafel ihrer Nummern, die vergebenen Inhalte in einer offenen Tafel
// von Zeigern, statt der Knotentafeln im Vorrat (je Id ein Knoten, beim Abbau jeder einzeln).
// Schalter SetzeAnordnungTafelnGerade. Callgrind je LoadLayoutFrisch 182,4 → 180,8 Millionen Befehle
// (−0,9 %; Loese ohne Rückruf 7,3 → 5,6), D1-Lesefehlgriffe 736,5 → 695,4 Tausend (−5,6 %). Im
// Wechsel auf Kern 12 (je 3 bis 5 Wiederholungen, drei Reihen mit 48 Runden, Last 17 bis 23, die
// ganze Maschine belegt): LoadLayoutFrisch 31,7 → 30,0 ms (Mediane), paarweise 0,964 (0,49–1,61), 34
// von 48 Runden schneller; in den Reihen 0,988 (6 von 12), 0,977 (9 von 16) und 0,902 (19 von 20);
// JsonLesen dabei 1,026 (19 von 48), LoadLayout 0,994 (6 von 12). Ein kleiner Gewinn nahe am Rauschen;
// mehr ist in den Tafeln nicht, denn ihr Anteil war gut 8 %. Ziel 2 ×: nicht erreicht
// (LoadLayoutFrisch bei dieser Last etwa das 4,3-fache von JsonLesen). Der nächste Hebel ist das
// Objektmodell, nicht die Arbeit des Ladens: Reiter erst, wenn eine Gruppe sie zeigt (Reiter() ist
// öffentlich und wird von Automation, Ziehen und der Anwendung gelesen, müsste also beim ersten
// Abruf bauen), oder Gruppen, die bis zum ersten Anzeigen nur ihre Inhalte halten.
//
// Danach die Reiter einer Gruppe erst beim ersten Abruf (Commit 8028d894, zurückgenommen): eine
// Gruppe ohne angewandte Vorlage, die noch keinen Reiter hält, legt beim Abgleich keine an, sondern
// merkt es sich; Reiter() legt sie beim ersten Abruf an und wählt sie wie Gewaehlt, mit dem Streifen
// der Vorlage entstehen sie wie bisher beim Abgleich. Schalter DockTabGroup::SetzeReiterSofort, ein
// Zufallsvergleich über Folgen von Einfügen, Entfernen, Verschieben, Wählen, Umbenennen, Art und
// Layout an Gruppen mit und ohne Vorlage (Reiter nummeriert nach ihrem ersten Auftreten, mit Name,
// Wahl, lokalem Wert, Elter und Peer, dazu die Wahlereignisse, der Schmutzbereich und der Text),
// die Docking-, Peer- und Anwendungstests unverändert grün. Callgrind je LoadLayoutFrisch 181,0 →
// 158,8 Millionen Befehle (−12,2 %). Über den Schalter im selben Programm (Kern 12, 6 Runden im
// Wechsel, je 3 Wiederholungen, CPU-Zeit, Last 12 bis 15): LoadLayoutFrisch 26,6 → 23,6 ms
// (paarweise 0,865, 0,78–0,99, 6 von 6 schneller). Altes gegen neues Programm (8 Runden, Last 16
// bis 20, laut): LoadLayoutFrisch 36,6 → 38,5 ms (paarweise 1,044, 3 von 8), LoadLayout 135,5 →
// 87,2 ms (0,649, 8 von 8), BodenElemente 0,999, JsonLesen 0,983 (6,4 ms). Der Gewinn erreicht die
// Anwendung aber nicht, er kommt aus Gruppen, die nie gezeigt werden: in der Anwendung bekommt jede
// Gruppe beim ersten Layout ihre Vorlage, und mit ihrem Streifen entstehen dieselben Reiter, nur
// später. LoadLayout über den vollen Bereich spart so viel, weil der Baum, den es abbaut, ab der
// zweiten Runde nie angeordnet war (ohne Streifen gleicht jedes Leeren einer Gruppe die Reiter
// sofort ab). LadenUndLayout (Laden samt erstem Layout im Fenster, der Start bis zum ersten Bild)
// in denselben Runden über den Schalter 1631 → 1621 ms (paarweise 0,990, 0,83–1,04, 3 von 6
// schneller): im Rauschen. So nicht übernommen; LadenUndLayout bleibt als Benchmark.
//
// Der Start bis zum ersten Bild kostet damit etwa das 70-fache des Ladens. Im ersten Layout (perf,
// cpu-clock, nur LayoutManager::Aktualisiere) stehen 31 % selbst in Visual::KinderAusdehnung (41 %
// samt Aufrufen; SetzeLage fragt beim Anordnen die Ausdehnung jedes Teilbaums), 24 % im Anwenden
// der Vorlagen (Gruppe 7, Symbolknöpfe 4, Reiter 3,4 %), 13 % im Messen und 10 % im Anordnen der
// Reiterstreifen. Dort liegt der Hebel für den Start, nicht in den Objekten des Ladens. Ziel 2 ×:
// nicht erreicht (LoadLayoutFrisch bei Last 12 bis 15 etwa das 4-fache von JsonLesen, 26,6 gegen
// 6,4 ms).
//
// Danach die Höhen beim Einhängen vorgegeben (Commit 15022800, zurückgenommen): SetzeVererbungsEltern
// geht bei jedem Einhängen den ganzen eingehängten Teilbaum ab (Hoehe), um die Grenze der Baumtiefe
// zu prüfen, so dass jede Gruppe samt Reitern so oft abgegangen wird, wie Ebenen über ihr liegen
// (Gruppe in Zeile, Zeile in Spalte, Spalte in den Rahmen des Verwalters). Baue kennt die Höhe jedes
// eben gebauten Teilbaums (eine Gruppe einmal abgegangen, eine Teilung über die Höhen ihrer Kinder,
// ein fremdes Kind abgegangen) und gibt sie über eine kleine Vorgabe in ui/core (Hoehenvorgabe: ein
// Objekt und seine Höhe je Thread, gilt für genau ein Einhängen dieses Objekts) vor; dieselbe Grenze,
// derselbe Fehler. Schalter SetzeAnordnungHoehenGerade, Zufallsvergleich beider Formen und ein
// Verwalter unter so vielen Rahmen, dass der geladene Baum genau an die Grenze stösst, eine Ebene
// darunter und darüber (dieselbe Annahme oder derselbe Fehler, derselbe Stand); er fängt eine um
// eins zu kleine Höhe der Teilung, der Gruppe und eine Teilung, die nur ihr erstes Kind zählt. Im
// Profil (perf, cpu-clock, nur LoadLayout) fällt SetzeVererbungsEltern samt Hoehe von 5,3 auf 2,4 %
// (Hoehe 4,4 → 0,5 %: das Abgehen wartet auf kalte Reiter). Callgrind je LoadLayoutFrisch 180,9 →
// 180,1 Millionen Befehle (−0,5 %; SetzeVererbungsEltern 4,66 → 1,91). In der Zeit nur Rauschen
// (Kern 14, Programme im Wechsel, je 3 Wiederholungen, 22 Runden, davon 8 mit dem neuen zuerst, Last
// 5,4 bis 14,5): LoadLayoutFrisch paarweise 1,040 (0,57–2,18, 10 von 22 schneller), LoadLayout 1,051
// (8 von 22), LadenUndLayout 1,018 (9 von 22), JsonLesen bei gleichem Code 1,068 (4 von 22). Über den
// Schalter in einem Programm (10 Runden im Wechsel, Last 10 bis 14,5): LoadLayoutFrisch 1,082
// (0,74–2,36, 3 von 10; die Läufe eines Programms liegen bei 30 oder bei 60 ms), LoadLayout 0,950 (7
// von 10), JsonLesen 1,006. Die eingesparten 2 bis 3 % gehen im Rauschen unter; so nicht
// übernommen. Die übrigen Hebel dieses Profils, nicht gebaut: die Wahl einer Gruppe nach ihrer Stelle
// im Plan statt über die Ids der Inhalte ist nur genau, wenn der Inhalt die Id trägt, unter der er
// erfragt wurde (der Rückruf darf Aliasse liefern und Inhalte umbenennen), und ersetzt dann einen
// Vergleich je Gruppe durch einen je Inhalt im Rückruf; das Wahlereignis ohne Zuteilung bis zum
// ersten Abonnenten war schon versucht (siehe oben); Länge und Minimum in einem Schritt zu schreiben
// kam in dieser Runde nicht mehr dran. Ziel 2 ×: nicht erreicht (LoadLayoutFrisch in diesen Runden
// etwa das 7- bis 9-fache von JsonLesen, 47 bis 60 gegen 6,9 ms).
//
// Danach der Rückruf dieses Benchmarks wie der der Anwendung: Hauptfenster::LadeAnordnung fragt je
// Id einen geordneten Baum (std::map mit std::less<>, vor dem Laden gefüllt), keine Hashtafel; der
// Benchmark nimmt nun dieselbe Tafel über seine 10000 Ids. Gegen die Hashtafel (Kern 12, 6 Runden im
// Wechsel, je 3 Wiederholungen, CPU-Zeit, Last 7,0 bis 9,8): LoadLayoutFrisch 25,6 → 26,7 ms,
// paarweise 1,011 (0,93–1,12, in 2 von 6 Runden schneller), LoadLayout 1,015, JsonLesen 1,017: die
// Hashtafel war kaum billiger, beide warten auf kalte Knoten und Schlüssel. Im Profil (perf,
// cpu-clock, Kern 13, nur LoadLayout) mit dem Baum: der Bau 51 % (Gruppe anlegen 8, Reiter anlegen,
// beschriften und wählen 12, Füllen 14,4, davon der Vergleich der Wahl mit der Id jedes Inhalts 4,3,
// Nimm 4,2 und Geaendert 3,6, Länge und Minimum samt Speicher 6,5, Einhängen 3,6), das Auflösen der
// Ids 19,7 (der Rückruf 14,8, davon find samt Vergleich der Schlüssel 11), LiesPlan 17 (Durchlaufe
// 10,2, der Plan aus den schlichten Werten 6,8), der aktive Inhalt 4,1.
//
// Danach die Wahl einer neuen Gruppe beim Einfügen erkannt (Commit 56229b0f, zurückgenommen): der
// erste eingefügte Inhalt mit der gewählten Id, solange er noch im Cache liegt, statt danach in
// einem zweiten Gang über die Inhalte; die gerade Form (AnordnungGeradeLaden) behielt den zweiten
// Gang. Der Vergleichstest WahlWieDieGeradeForm (Wahl vorn, mitten drin, hinten, neben einem Zwilling
// mit derselben Id, als Alias, hinter übersprungenen Einträgen, im Baum und in schwebenden Fenstern)
// fing die Id des Plans statt der des Inhalts, den letzten statt des ersten Treffers und ein
// übersprungenes Dokument als Wahl; er bleibt. Callgrind je LoadLayoutFrisch 185,0 → 185,1
// Millionen Befehle. In der Zeit nur Rauschen (Kern 12, 10 Runden im Wechsel, je 3 Wiederholungen,
// CPU-Zeit, Last 6,9 bis 18,8): LoadLayoutFrisch 24,5 → 24,6 ms, paarweise 1,004 (0,95–1,07, 4 von
// 10 schneller), LoadLayout 1,032 (4 von 10), JsonLesen 0,966 (5,2 ms). Der Vergleich wandert nur:
// er liest dieselben Zeichen (die Id des Inhalts ist vier Inhalte voraus geholt), und sein Anteil ist
// der Vergleich selbst. So nicht übernommen. Ziel 2 ×: nicht erreicht (LoadLayoutFrisch etwa das
// 4,7-fache von JsonLesen). Rückruf und Lesephase allein kosten schon etwa das 1,5-fache von
// JsonLesen (gut 3,7 und 4,2 ms), der Bau das 2,4-fache; mit diesem Rückruf und diesen Objekten
// bleibt das Ziel ausser Reichweite. Nicht gebaut: der Plan unmittelbar aus den Ereignissen des
// Lesers ohne die schlichten Werte (höchstens die 6,8 % des Plans, die Regeln für doppelte und
// fehlende Mitglieder brauchen dann je Knoten einen eigenen Merker), Länge und Minimum in einem
// Schritt (braucht eine Schreibform für zwei Eigenschaften im Kern).
//
// Danach der Bau der Objekte für sich: BauUndAbbau (siehe dort) baut je Runde 10000 Gruppen mit je
// einem Reiter über die öffentlichen Wege, mit den Werten des Ladens, eingehängt, und baut sie samt
// Abbau wieder ab; etwa das 2,9-fache von JsonLesen (21,3 gegen 7,5 ms, CPU-Zeit). Callgrind je
// LoadLayoutFrisch (nur LoadLayout gezählt) 185,0 Millionen Befehle: operator new samt Zuteiler 20,4 %
// (davon _int_malloc selbst 14,3 %), Neu<DockTabGroup> 7,4 % (Konstruktor 3,7, davon seine zwei
// Zuteilungen für das Wahlereignis 2,1; NachDemBau 2,4, davon Theme und Stil im NachDemBau des
// FrameworkElement 2,1), Gewaehlt 5,4 %, Einhängen (Panel::FuegeHinzu) 4,7 %, davon
// SetzeVererbungsEltern 2,5 %, Speicherliste::Wachse 4,4 %, Neu<DockTabHeader> 4,3 %. Die Prüfung der
// Einrichtung je Neu ist schon ein Laden mit acquire auf dem Typ selbst (KlassenTyp samt Prüfung
// 0,07 %), dort bleibt nichts. In BauUndAbbau kostet der Abbau etwa so viel wie der Bau; beim Bau über
// die öffentlichen Wege setzt NachDemBau einer leeren Werkzeuggruppe ihre Sichtbarkeit lokal auf
// Collapsed und die Art gleich wieder auf Visible (je gut 300 Befehle samt Meldung), was das Laden mit
// AbBauFuellend schon auslässt.
//
// Versucht (Commit c4d8661f, zurückgenommen): die erste Zuteilung der Speicherliste gleich so gross,
// wie Listen der Klasse bisher wachsen mussten (Typ::Listenplatz, höchstens 16 Speicher), statt bei
// vier zu beginnen und beim Füllen auf acht umzuziehen; Schalter SetzeListeOhneVorgabe, Vergleichstest
// VorgabeDerKlasseWieOhne (Meldungen samt Folge, Werte und Speicher nach jedem Schritt über Objekte mit
// keinem bis 48 Speichern, Theme und Lokal, Löschen; die Form ohne Vorgabe zuerst, so dass die erste
// Runde die Vorgabe lernt). Er fing eine Kopie der Indizes um einen Eintrag zu kurz, die Vorgabe statt
// der Verdopplung bei jedem Wachsen (Überlauf unter ASan) und einen ungeraden Platz (Zeiger nicht auf
// acht Bytes, UBSan); die Tests von ui/core und Docking (519) blieben grün. In zwei Formen gemerkt: der
// grösste Platz nach dem Verdoppeln: Callgrind 185,0 → 183,6 Millionen Befehle (−0,7 %), Aufrufe von
// operator new im Zählfenster 1,328 → 1,208 Millionen (−9 %); CPU-Zeit (Kern 9, 8 Runden im Wechsel,
// je 3 Wiederholungen, Last 10,8 bis 42) LoadLayoutFrisch 26,1 → 25,7 ms, paarweise 0,973 (0,93–1,04,
// 5 von 8 schneller), aber JsonLesen bei gleichem Code ebenso 0,973 (6 von 8); BauUndAbbau 1,035 (3
// von 8). Die Zahl der Speicher beim Wachsen (dichter, nicht verdoppelt): Callgrind 183,7 Millionen,
// operator new 1,208 Millionen; CPU-Zeit (Kern 13, 8 Runden, Last 5,3 bis 27) LoadLayoutFrisch 25,95
// → 25,90 ms, paarweise 1,000 (0,96–1,05, 4 von 8), BauUndAbbau 1,021 (2 von 8), JsonLesen 1,021. So
// nicht übernommen: die gesparte Zuteilung je Objekt ist ein kleiner Block aus eben freigegebenen,
// und die grössere erste Liste der leichteren Objekte einer Klasse kostet im Bau wieder. Ziel 2 ×:
// nicht erreicht (LoadLayoutFrisch etwa das 3,5-fache von JsonLesen, 26 gegen 7,3 ms in diesen
// Runden). Der Bau verteilt sich auf ein Dutzend Posten von 2 bis 7 %, keiner gross genug, um die Zeit
// zu bewegen; Befehle und Zuteilungen sagen die Zeit hier nicht mehr voraus.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/JsonLeser.h"
#include "base/JsonSchreiber.h"
#include "bench/Zeitsammler.h"
#include "ui/controls/docking/DockAnordnung.h"
#include "ui/core/Fensterwurzel.h"

namespace velmor::ui {
namespace {

constexpr int kZeilen = 99;
constexpr int kGruppen = 100;
constexpr std::size_t kIds = 10000;

const std::vector<std::string>& Pfade() {
  static const std::vector<std::string> pfade = [] {
    std::vector<std::string> p;
    std::error_code f;
    for (auto it = std::filesystem::recursive_directory_iterator("/usr/include", f);
         !f && it != std::filesystem::end(it); it.increment(f))
      if (it->is_regular_file(f))
        p.push_back(it->path().string());
    std::sort(p.begin(), p.end());
    p.resize(std::min(p.size(), kIds));
    return p;
  }();
  return pfade;
}

// Ein Bereich aus 1 + 99 + 9900 Knoten; die ersten 100 Gruppen tragen zwei Dokumente, die übrigen
// eines.
struct Bereich {
  Ref<DockManager> M = Neu<DockManager>();
  Ref<Fensterwurzel> W = Fensterwurzel::Erzeuge(M);
  std::vector<Ref<DockContent>> Inhalte;

  Bereich() {
    for (const std::string& pfad : Pfade()) {
      auto d = Neu<DockDocument>();
      d->SetId("datei:" + pfad);
      d->SetTitle(std::filesystem::path(pfad).filename().string());
      Inhalte.push_back(d);
    }
    auto spalte = Neu<DockSplitPanel>();
    spalte->SetOrientation(Orientation::Vertical);
    std::size_t n = 0;
    for (int z = 0; z < kZeilen; ++z) {
      auto zeile = Neu<DockSplitPanel>();
      for (int g = 0; g < kGruppen; ++g) {
        auto gruppe = Neu<DockTabGroup>();
        gruppe->SetIsDocumentGroup(true);
        DockSplitPanel::SetLength(
            gruppe.get(), GridLength(g % 3 ? 1.5 : 120.25, g % 3 ? GridUnitType::Star : GridUnitType::Pixel));
        for (int k = 0; k < (z == 0 ? 2 : 1) && n < Inhalte.size(); ++k)
          gruppe->Contents().Add(Inhalte[n++]);
        zeile->FuegeHinzu(gruppe);
      }
      spalte->FuegeHinzu(zeile);
    }
    M->SetRoot(spalte);
    LayoutManager::Aktualisiere(W.get(), 1920, 1080);
  }
};

Bereich& Gross() {
  static Bereich b;
  return b;
}

const std::string& Text() {
  static const std::string text = Gross().M->SaveLayout();
  return text;
}

const base::JsonLeser& Leser() {
  static const base::JsonLeser leser(base::JsonLeseOptionen{.maxTiefe = kAnordnungTiefe});
  return leser;
}

void SaveLayout(benchmark::State& state) {
  Bereich& b = Gross();
  for (auto _ : state)
    benchmark::DoNotOptimize(b.M->SaveLayout());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(SaveLayout)->Unit(benchmark::kMillisecond);

void JsonSchreiben(benchmark::State& state) {
  const base::JsonWert wert = Leser().Lies(Text());
  for (auto _ : state)
    benchmark::DoNotOptimize(base::SchreibeEingerueckt(wert));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(JsonSchreiben)->Unit(benchmark::kMillisecond);

void LiesPlan(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(DockManager::LiesPlan(Text()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(LiesPlan)->Unit(benchmark::kMillisecond);

void JsonLesen(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(Leser().Lies(Text()));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(JsonLesen)->Unit(benchmark::kMillisecond);

void JsonPruefen(benchmark::State& state) {
  for (auto _ : state)
    Leser().Pruefe(Text());
}
BENCHMARK(JsonPruefen)->Unit(benchmark::kMillisecond);

// Die Tafel des Rückrufs wie in der Anwendung (Hauptfenster::LadeAnordnung): ein geordneter Baum
// nach Id mit std::less<>, vor dem Laden gefüllt, je Id ein find.
using NachId = std::map<std::string, Ref<DockContent>, std::less<>>;

// Das ganze Laden in den Bereich selbst: alle Inhalte kommen an ihren Platz zurück.
void LoadLayout(benchmark::State& state) {
  Bereich& b = Gross();
  NachId nachId;
  for (const Ref<DockContent>& c : b.Inhalte)
    nachId.emplace(c->Id(), c);
  const DockManager::Inhaltsgeber geber = [&](const std::string& id) -> Ref<DockContent> {
    const auto it = nachId.find(id);
    return it == nachId.end() ? nullptr : it->second;
  };
  for (auto _ : state) {
    const DockLayoutResult r = b.M->LoadLayout(Text(), geber);
    if (!r.Success || !r.Messages.empty())
      state.SkipWithError("Die Anordnung kam nicht ohne Warnung zurück.");
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
BENCHMARK(LoadLayout)->Unit(benchmark::kMillisecond);

// Die Dokumente der ersten n Pfade, je nach Id.
NachId Dokumente(std::size_t n) {
  NachId nachId;
  for (std::size_t i = 0; i < n && i < Pfade().size(); ++i) {
    auto d = Neu<DockDocument>();
    d->SetId("datei:" + Pfade()[i]);
    d->SetTitle(std::filesystem::path(Pfade()[i]).filename().string());
    nachId.emplace(d->Id(), d);
  }
  return nachId;
}

// Lädt den Text in jeder Runde in einen frischen Bereich mit frischen Inhalten derselben Ids wie
// beim Start, so dass nichts abzubauen ist und kein Inhalt noch auf die Gruppe einer früheren Runde
// zeigt (deren Speicher würde sonst erst beim Einfügen frei). Gemessen wird nur das Laden, mit
// mitLayout dazu der erste Layoutdurchgang im Fenster.
void LadeFrisch(benchmark::State& state, const std::string& text, std::size_t inhalte,
                bool mitLayout = false) {
  for (auto _ : state) {
    state.PauseTiming();
    NachId nachId = Dokumente(inhalte);
    const DockManager::Inhaltsgeber geber = [&](const std::string& id) -> Ref<DockContent> {
      const auto it = nachId.find(id);
      return it == nachId.end() ? nullptr : it->second;
    };
    auto m = Neu<DockManager>();
    auto w = Fensterwurzel::Erzeuge(m);
    state.ResumeTiming();
    const DockLayoutResult r = m->LoadLayout(text, geber);
    if (mitLayout)
      LayoutManager::Aktualisiere(w.get(), 1920, 1080);
    state.PauseTiming();
    if (!r.Success || !r.Messages.empty())
      state.SkipWithError("Die Anordnung kam nicht ohne Warnung zurück.");
    w.reset();
    m.reset();
    nachId.clear();
    state.ResumeTiming();
  }
}

// Das Laden beim Start. Aufbau und Abbau des Bereichs und der Inhalte zählen nicht mit.
void LoadLayoutFrisch(benchmark::State& state) {
  const std::string& text = Text();
  LadeFrisch(state, text, kIds);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(LoadLayoutFrisch)->Unit(benchmark::kMillisecond);

// Der Start bis zum ersten Bild: das Laden und der erste Layoutdurchgang im Fenster (die Vorlagen
// aller Gruppen und Reiter entstehen erst dort).
void LadenUndLayout(benchmark::State& state) {
  LadeFrisch(state, Text(), kIds, true);
}
BENCHMARK(LadenUndLayout)->Unit(benchmark::kMillisecond);

// Der Boden eines Ladens, in zwei Formen, je in einen frischen Verwalter gehängt und ohne Lesen,
// Prüfen und Rückruf (der Plan ist vorab gelesen, die Inhalte liegen in der Folge des Baus bereit).
// BodenOeffentlich baut dieselben Teilungen und Gruppen über die öffentlichen Wege, die auch eine
// Anwendung hat: Gruppe anlegen, Art setzen, Inhalte mit Add einfügen (jedes Add gleicht Reiter, Wahl
// und Sichtbarkeit ganz ab und prüft den Inhalt), Länge und Minimum. BodenElemente baut nur die
// Elemente selbst, die ein Laden schafft: Teilungen mit Richtung, Gruppen mit Art, je Inhalt einen
// Reiter mit seinem Text und Wahl, Länge und Minimum, eingehängt wie beim Laden, aber ohne die
// Inhalte in die Gruppen zu stellen. Was LoadLayoutFrisch über BodenElemente kostet, ist die Arbeit
// des Ladens selbst samt dem Einstellen der Inhalte.
using Plan = DockManager::Leseplan;

void InhalteDerFolge(const DockManager::Knoten& k, const NachId& nachId, std::vector<Ref<DockContent>>& aus) {
  if (const auto* t = dynamic_cast<const DockManager::TeilungsKnoten*>(&k)) {
    for (const DockKnotenRef& kind : t->Kinder)
      if (kind)
        InhalteDerFolge(*kind, nachId, aus);
  } else if (const auto* g = dynamic_cast<const DockManager::GruppenKnoten*>(&k)) {
    for (const std::string& id : g->Inhalte)
      aus.push_back(nachId.at(id));
  }
}

struct Bodenbau {
  const Ref<DockContent>* Naechster;
  bool NurElemente;
  std::vector<Ref<DockTabHeader>>& Reiter;

  Ref<UIElement> Baue(const DockManager::Knoten& k) {
    Ref<UIElement> e;
    if (typeid(k) == typeid(DockManager::TeilungsKnoten)) {
      const auto& t = static_cast<const DockManager::TeilungsKnoten&>(k);
      auto teilung = Neu<DockSplitPanel>();
      teilung->SetValue(DockSplitPanel::OrientationProperty, t.Richtung, Vorrang::Lokal);
      for (const DockKnotenRef& kind : t.Kinder)
        if (kind)
          teilung->FuegeHinzu(Baue(*kind));
      e = teilung;
    } else {
      const auto& gk = static_cast<const DockManager::GruppenKnoten&>(k);
      auto gruppe = Neu<DockTabGroup>();
      gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, gk.Dokument, Vorrang::Lokal);
      for (std::size_t i = 0; i < gk.Inhalte.size(); ++i) {
        const Ref<DockContent>& c = *Naechster++;
        if (NurElemente) {
          auto kopf = Neu<DockTabHeader>(gruppe, c);
          kopf->Aktualisiere();
          kopf->SetIsSelected(i == 0);
          Reiter.push_back(std::move(kopf));
        } else {
          gruppe->Contents().Add(c);
        }
      }
      e = gruppe;
    }
    if (k.Laenge)
      DockSplitPanel::SetLength(e.get(), *k.Laenge);
    if (k.Min)
      DockSplitPanel::SetMinLength(e.get(), *k.Min);
    return e;
  }
};

void Boden(benchmark::State& state, bool nurElemente) {
  const Plan plan = DockManager::LiesPlan(Text());
  for (auto _ : state) {
    state.PauseTiming();
    NachId nachId = Dokumente(kIds);
    std::vector<Ref<DockContent>> folge;
    folge.reserve(kIds);
    InhalteDerFolge(*plan.Wurzel, nachId, folge);
    std::vector<Ref<DockTabHeader>> reiter;
    reiter.reserve(kIds);
    auto m = Neu<DockManager>();
    auto w = Fensterwurzel::Erzeuge(m);
    state.ResumeTiming();
    Bodenbau bau{folge.data(), nurElemente, reiter};
    m->SetRoot(bau.Baue(*plan.Wurzel));
    state.PauseTiming();
    if (m->Groups().size() != 9900 || (nurElemente ? reiter.size() : m->Contents().size()) != kIds)
      state.SkipWithError("Der Boden hat nicht alles gebaut.");
    w.reset();
    m.reset();
    reiter.clear();
    folge.clear();
    nachId.clear();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Text().size()));
}
void BodenOeffentlich(benchmark::State& state) {
  Boden(state, false);
}
void BodenElemente(benchmark::State& state) {
  Boden(state, true);
}
BENCHMARK(BodenOeffentlich)->Unit(benchmark::kMillisecond);
BENCHMARK(BodenElemente)->Unit(benchmark::kMillisecond);

// Der reine Bau der Objekte eines Ladens, ohne Plan und Baum: je Runde 10000 Gruppen, jede mit
// einem Reiter für ein schon bestehendes Dokument, gefüllt mit den Werten, die das Laden setzt (Art,
// Text und Wahl des Reiters, Länge), in eine Teilung unter einem Verwalter im Fenster
// eingehängt und am Ende der Runde wieder abgebaut (beides gemessen).
void BauUndAbbau(benchmark::State& state) {
  NachId nachId = Dokumente(kIds);
  std::vector<Ref<DockContent>> inhalte;
  for (const auto& [id, c] : nachId)
    inhalte.push_back(c);
  for (auto _ : state) {
    state.PauseTiming();
    auto m = Neu<DockManager>();
    auto w = Fensterwurzel::Erzeuge(m);
    auto teilung = Neu<DockSplitPanel>();
    m->SetRoot(teilung);
    std::vector<Ref<DockTabHeader>> reiter;
    reiter.reserve(inhalte.size());
    state.ResumeTiming();
    std::size_t i = 0;
    for (const Ref<DockContent>& c : inhalte) {
      auto gruppe = Neu<DockTabGroup>();
      gruppe->SetValue(DockTabGroup::IsDocumentGroupProperty, true, Vorrang::Lokal);
      auto kopf = Neu<DockTabHeader>(gruppe, c);
      kopf->Aktualisiere();
      kopf->SetIsSelected(true);
      reiter.push_back(std::move(kopf));
      DockSplitPanel::SetLength(
          gruppe.get(), GridLength(i % 3 ? 1.5 : 120.25, i % 3 ? GridUnitType::Star : GridUnitType::Pixel));
      teilung->FuegeHinzu(gruppe);
      ++i;
    }
    w.reset();
    m.reset();
    teilung.reset();
    reiter.clear();
    state.PauseTiming();
    if (i != kIds)
      state.SkipWithError("Nicht alle Gruppen gebaut.");
    state.ResumeTiming();
  }
}
BENCHMARK(BauUndAbbau)->Unit(benchmark::kMillisecond);

// Eine Dokumentgruppe mit 2000 Reitern, in einen frischen Bereich geladen, neben der geraden Form
// (AnordnungGeradeLaden), die die Gruppe nach jedem eingefügten Inhalt ganz abgleicht.
constexpr std::size_t kReiter = 2000;

void VieleReiter(benchmark::State& state, bool gerade) {
  std::string text = R"({"format": "Velmor.Andocken", "version": 1, "root": {"type": "group", )"
                     R"("document": true, "items": [)";
  for (std::size_t i = 0; i < kReiter && i < Pfade().size(); ++i)
    text += (i ? ", \"datei:" : "\"datei:") + Pfade()[i] + "\"";
  text += "]}}";
  AnordnungGeradeLaden(gerade);
  LadeFrisch(state, text, kReiter);
  AnordnungGeradeLaden(false);
}
void VieleReiter(benchmark::State& state) {
  VieleReiter(state, false);
}
void VieleReiterGerade(benchmark::State& state) {
  VieleReiter(state, true);
}
BENCHMARK(VieleReiter)->Unit(benchmark::kMillisecond);
BENCHMARK(VieleReiterGerade)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::ui

int main(int argc, char** argv) {
  std::printf("Anordnung: %zu Bytes, %zu Ids\n", velmor::ui::Text().size(), velmor::ui::Pfade().size());
  return velmor::bench::LaufeUndVergleiche(argc, argv, [](const velmor::bench::Zeitsammler& s) {
    s.Verhaeltnis("SaveLayout", "JsonSchreiben");
    s.Verhaeltnis("LiesPlan", "JsonLesen");
    s.Verhaeltnis("LoadLayout", "JsonLesen");
    s.Verhaeltnis("LoadLayoutFrisch", "JsonLesen");
    s.Verhaeltnis("BodenOeffentlich", "JsonLesen");
    s.Verhaeltnis("BodenElemente", "JsonLesen");
    s.Verhaeltnis("LoadLayoutFrisch", "BodenElemente");
    s.Verhaeltnis("LadenUndLayout", "LoadLayoutFrisch");
    s.Verhaeltnis("BauUndAbbau", "JsonLesen");
    s.Verhaeltnis("VieleReiter", "VieleReiterGerade");
  });
}
