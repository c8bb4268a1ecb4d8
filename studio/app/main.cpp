// Einstieg des Programms velmor-studio.

#include <cstdio>

#if !defined(__linux__)
int main() {
  std::fputs("Velmor Studio läuft nur unter Linux.\n", stderr);
  // A non-zero exit code lets a calling script see that nothing was started on this platform.
  return 1;
}
#else

int main(int argc, char** argv) {
  (void)argc;
  (void)argv;
  std::puts("Velmor Studio");
  std::puts("Die Oberfläche ist noch nicht gebaut; das Programm beendet sich.");
  return 0;
}
#endif
