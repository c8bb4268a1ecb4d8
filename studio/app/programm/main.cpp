// Einstieg des Programms velmor-studio.

#include "studio/app/VelmorEinstieg.h"

int main(int argc, char** argv) {
  return velmor::studio::app::VelmorEinstieg::Main(argc, argv);
}
