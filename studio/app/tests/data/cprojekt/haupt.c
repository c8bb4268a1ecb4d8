/*
 * Exits with 0 when the computed sum up to 10 is 55, otherwise with 1.
 */
#include <stdio.h>

#include "rechne.h"

int main(void) {
  const int n = 10;
  const long ergebnis = summe_bis(n);
  printf("Summe bis %d: %ld\n", n, ergebnis);
  return ergebnis == 55 ? 0 : 1;
}
