/*
 * Adds the numbers 1 to n in a loop; n below 1 gives 0.
 */
#include "rechne.h"

long summe_bis(int n) {
  long summe = 0;
  for (int i = 1; i <= n; ++i)
    summe += i;
  return summe;
}
