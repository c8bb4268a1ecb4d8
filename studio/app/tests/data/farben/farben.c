/*
 * Turns one point and an enum value into an exit code: 1 + 2 = 3, plus GRUEN = 1, gives 4.
 */
#include <stddef.h>

#define GROESSE 4

struct punkt {
  int x;
  int y;
};

enum farbe { ROT, GRUEN };

static const int kGrenze = 10;

static int summe(const struct punkt *p, size_t n) {
  int s = 0;
  for (size_t i = 0; i < n; ++i)
    s += p[i].x + p[i].y;
  /* A sum of 10 or more is replaced by 4. */
  return s < kGrenze ? s : GROESSE;
}

int main(void) {
  struct punkt feld[GROESSE] = {{1, 2}};
  enum farbe f = GRUEN;
  return summe(feld, 1) + (int)f;
}
