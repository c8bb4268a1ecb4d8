#ifndef RECHNE_H
#define RECHNE_H

/* Die Summe der Zahlen von 1 bis n. */
long summe_bis(int n);

#endif
