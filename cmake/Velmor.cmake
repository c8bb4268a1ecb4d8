# Gemeinsame Bausteine aller Bibliotheken: Warnungen, Sanitizer, Linker, Abhängigkeiten und die
# Konvention "ein Ordner, eine statische Bibliothek, Tests in tests/ daneben".

# ccache trifft auch aus einem anderen Ordner: Pfade unter dem Checkout zählen relativ, und der
# Arbeitsordner geht nicht in den Schlüssel ein. So nutzt ein frischer Klon den Vorrat eines anderen.
find_program(VELMOR_CCACHE ccache)
if(VELMOR_CCACHE)
  set(_velmor_ccache /usr/bin/env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
    CCACHE_MAXSIZE=20G "${VELMOR_CCACHE}")
  set(CMAKE_C_COMPILER_LAUNCHER ${_velmor_ccache})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${_velmor_ccache})
endif()

# Mit geteilten Bibliotheken bindet GNU ld: es packt die vielen relativen Relokationen der
# Sanitizer-Daten (-z pack-relative-relocs) samt der Versionsangabe GLIBC_ABI_DT_RELR, ohne die der
# Lader von glibc sie ablehnt (mold 1.10 setzt sie nicht). Ungepackt machten sie ein Drittel jeder
# .so und jedes Testprogramms aus.
find_program(VELMOR_MOLD mold)
if(VELMOR_GETEILT)
  add_link_options(-Wl,-z,pack-relative-relocs)
elseif(VELMOR_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Die Debug-Angaben nennen Pfade relativ zum Checkout. ccache lässt den alten Teil der Abbildung aus
# dem Schlüssel; ein Treffer aus einem anderen Ordner zeigt in Stapelspuren so trotzdem auf die
# Dateien dieses Checkouts.
add_compile_options("-fdebug-prefix-map=${PROJECT_SOURCE_DIR}=.")

# Mehrere Bausteine legen bitgenaue Gleitkommaergebnisse fest: keine zusammengezogenen FMA.
add_compile_options(-Wall -Wextra -ffp-contract=off)

if(VELMOR_SANITIZER STREQUAL "address;undefined")
  if(VELMOR_GETEILT)
    # Der geteilte Debug-Baum übersetzt mit -Og (siehe README). Wie unter -O0 bleibt die Warnung vor
    # möglicherweise uninitialisierten Werten dort aus: gcc 12 meldet sie unter -Og samt Sanitizern
    # fälschlich in libstdc++ (std::stop_source); release und tsan prüfen sie mit -O2.
    add_compile_options(-Wno-maybe-uninitialized)
  endif()
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(VELMOR_SANITIZER STREQUAL "thread")
  # Für die Berichte genügen Zeilentabellen; gepackt halten sie den Baum klein.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -g1 -gz=zlib)
  add_link_options(-fsanitize=thread)
elseif(NOT VELMOR_SANITIZER STREQUAL "")
  message(FATAL_ERROR "Unbekannter Sanitizer: ${VELMOR_SANITIZER}")
endif()

if(VELMOR_FUZZ)
  # Abdeckung für libFuzzer in allen Bibliotheken; das Hauptprogramm kommt mit den Zielen in fuzz/.
  # Jedes der vielen Ziele bindet fast alle Bibliotheken: nur Zeilentabellen, gepackt, damit der
  # Baum nicht mehr Platz braucht als alle übrigen zusammen.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -gline-tables-only -gz=zlib)
  add_link_options(-fsanitize=address,undefined -Wl,--compress-debug-sections=zlib)
endif()

# Nur das Produkt bindet libstdc++ statisch: die Benchmarks im selben Baum binden Vergleichsbibliotheken,
# die selbst an libstdc++.so hängen, und eine zweite Kopie darf nicht hinein.
if(VELMOR_STATISCH)
  add_link_options("$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VELMOR_BENCHMARK>>>:-static-libstdc++>"
                   "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:VELMOR_BENCHMARK>>>:-static-libgcc>")
endif()

# Geteilte Bibliotheken (nur in Testbäumen): jede Bibliothek liegt einmal als .so im Ordner lib/ des
# Baums, statt in jedem Testprogramm ein weiteres Mal samt Sanitizer-Daten. Die Objekte sind dann
# positionsunabhängig; das Release-Programm bleibt statisch.
if(VELMOR_GETEILT)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
  add_link_options("$<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>:-Wl,--compress-debug-sections=zlib>")
endif()

# Fremdbibliotheken werden immer aus ihren statischen Archiven gebunden, damit das Programm beim
# Start nur die C-Bibliothek braucht. velmor_statisch(<ziel> <archiv> [PIC]): Nur ein
# positionsunabhängiges Archiv (PIC) darf in eine geteilte Bibliothek; jedes andere bindet erst das
# Programm, das sie lädt, und der Lader löst ihre Verweise dort auf.
function(velmor_statisch ziel archiv)
  find_library(_pfad_${ziel} NAMES "lib${archiv}.a" REQUIRED)
  if("PIC" IN_LIST ARGN)
    add_library(${ziel} STATIC IMPORTED GLOBAL)
    set_target_properties(${ziel} PROPERTIES IMPORTED_LOCATION "${_pfad_${ziel}}")
    return()
  endif()
  add_library(${ziel}_archiv STATIC IMPORTED GLOBAL)
  set_target_properties(${ziel}_archiv PROPERTIES IMPORTED_LOCATION "${_pfad_${ziel}}")
  add_library(${ziel} INTERFACE IMPORTED GLOBAL)
  set_property(TARGET ${ziel} PROPERTY INTERFACE_LINK_LIBRARIES
    "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:TYPE>,SHARED_LIBRARY>>:${ziel}_archiv>")
endfunction()

function(velmor_abhaengigkeiten)
  velmor_statisch(velmor_dep_z z)
  # libdeflate verbirgt im Archiv auch seine öffentlichen Funktionen: es muss in die Bibliothek selbst.
  velmor_statisch(velmor_dep_deflate deflate PIC)
  velmor_statisch(velmor_dep_brotlicommon brotlicommon PIC)
  velmor_statisch(velmor_dep_brotlidec brotlidec PIC)
  target_link_libraries(velmor_dep_brotlidec INTERFACE velmor_dep_brotlicommon)
  velmor_statisch(velmor_dep_re2 re2)
  velmor_statisch(velmor_dep_pcre2 pcre2-8 PIC)
  velmor_statisch(velmor_dep_minizip minizip PIC)
  target_link_libraries(velmor_dep_minizip INTERFACE velmor_dep_z)
  velmor_statisch(velmor_dep_expat expat PIC)
  velmor_statisch(velmor_dep_boost_container boost_container)
  if(VELMOR_GETEILT)
    # Debians libboost_json.a ist nicht positionsunabhängig und verbirgt Symbole, die der Parser aus
    # den Köpfen braucht (detail::stack): der geteilte Baum übersetzt die Quelle von Boost.JSON
    # selbst und legt sie in velmor_base.
    set(_datei "${PROJECT_BINARY_DIR}/velmor_boost_json/src.cpp")
    file(CONFIGURE OUTPUT "${_datei}" CONTENT "#include <boost/json/src.hpp>\n")
    add_library(velmor_dep_boost_json STATIC "${_datei}")
    set_target_properties(velmor_dep_boost_json PROPERTIES POSITION_INDEPENDENT_CODE ON)
  else()
    velmor_statisch(velmor_dep_boost_json boost_json)
  endif()
  target_link_libraries(velmor_dep_boost_json INTERFACE velmor_dep_boost_container)
  find_path(VELMOR_FMT_INCLUDE fmt/format.h REQUIRED)
  add_library(velmor_dep_fmt INTERFACE IMPORTED GLOBAL)
  target_compile_definitions(velmor_dep_fmt INTERFACE FMT_HEADER_ONLY=1)
endfunction()

# velmor_testorte(): die kleine Bibliothek hinter base/tests/Orte.h. Nur diese eine Datei nennt die
# Ordner des Checkouts und des Baums; jede andere Übersetzungszeile bleibt zwischen Checkouts gleich.
function(velmor_testorte)
  set(_datei "${PROJECT_BINARY_DIR}/velmor_testorte/Orte.cpp")
  file(CONFIGURE OUTPUT "${_datei}" @ONLY CONTENT [=[
#include "base/tests/Orte.h"

namespace velmor::base::test {

const std::filesystem::path& Quellordner() {
  static const std::filesystem::path ordner(R"velmor(@PROJECT_SOURCE_DIR@)velmor");
  return ordner;
}

const std::filesystem::path& Bauordner() {
  static const std::filesystem::path ordner(R"velmor(@PROJECT_BINARY_DIR@)velmor");
  return ordner;
}

}  // namespace velmor::base::test
]=])
  add_library(velmor_testorte STATIC "${_datei}")
  target_include_directories(velmor_testorte PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

# velmor_library(<ordner-name> [DEPENDS ...] [ALLEIN <test> ...]): alle .cpp des Ordners werden zur
# statischen Bibliothek velmor_<name>. Alle tests/*_test.cpp der Bibliothek werden zusammen ein
# Testprogramm <name>_test, denn jedes Testprogramm bindet alle Bibliotheken darunter statisch samt
# Sanitizer-Daten: ein Programm je Datei füllte die Platte und kostete einen Bindeschritt je Datei.
# CTest führt trotzdem jeden GoogleTest-Test als eigenen Test in einem eigenen Prozess aus.
# Weil sich die Dateien ein Programm teilen, definiert keine einen Typ oder eine Funktion anders als
# eine Nachbardatei (Hilfen der Tests stehen im anonymen Namensraum oder in einem gemeinsamen Kopf
# unter tests/; ein Bau der Testobjekte mit -flto -Wodr findet Verstösse beim Binden), und globale
# Testumgebungen und statische Registrierungen einer Datei laufen vor jedem Test des Programms.
# Die unter ALLEIN genannten (Dateistamm ohne _test) werden je ein eigenes Programm
# <name>_<stamm>_test und laufen unter CTest allein, weil sie echte Gegenstellen wie Sprachserver
# oder Debug-Adapter starten, die unter Last aus dem Takt geraten.
# Was eine einzelne Testdatei mehr braucht, setzt die CMakeLists.txt der Bibliothek: Bibliotheken
# und Abhängigkeiten am Programm, das velmor_testziel nennt, Definitionen und Optionen des
# Übersetzens als Eigenschaft der Quelldatei (set_property(SOURCE tests/<stamm>_test.cpp ...)).
# Nennt VELMOR_TEST_BIBLIOTHEKEN Bibliotheken, bekommen nur diese ihre Tests (der ThreadSanitizer-Baum
# braucht nur die Bibliotheken mit eigenen Threads).
function(velmor_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;ALLEIN" ${ARGN})
  file(GLOB _quellen CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_ziel velmor_${name})
  set_property(GLOBAL APPEND PROPERTY VELMOR_BIBLIOTHEKEN ${_ziel})
  if(_quellen)
    if(VELMOR_GETEILT)
      add_library(${_ziel} SHARED ${_quellen})
    else()
      add_library(${_ziel} STATIC ${_quellen})
    endif()
    target_include_directories(${_ziel} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${_ziel} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${_ziel} INTERFACE)
    target_include_directories(${_ziel} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${_ziel} INTERFACE ${ARG_DEPENDS})
  endif()
  set(_mit_tests ${VELMOR_TESTS})
  if(VELMOR_TEST_BIBLIOTHEKEN AND NOT name IN_LIST VELMOR_TEST_BIBLIOTHEKEN)
    set(_mit_tests OFF)
    # Ohne eigene Tests baut dieser Baum die Bibliothek nur, wenn ein Testprogramm sie braucht.
    if(_quellen)
      set_target_properties(${_ziel} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endif()
  if(NOT _mit_tests OR NOT IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    return()
  endif()
  file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp")
  set(_gemeinsam)
  foreach(_test ${_tests})
    get_filename_component(_stamm "${_test}" NAME_WE)
    string(REGEX REPLACE "_test$" "" _kern "${_stamm}")
    if(_kern IN_LIST ARG_ALLEIN)
      set(_prog ${name}_${_stamm})
      add_executable(${_prog} "${_test}")
      _velmor_testprogramm(${_prog} ${name} RUN_SERIAL TRUE)
    else()
      set(_prog ${name}_test)
      list(APPEND _gemeinsam "${_test}")
    endif()
    set_property(GLOBAL PROPERTY VELMOR_TESTZIEL_${name}_${_kern} ${_prog})
  endforeach()
  if(_gemeinsam)
    add_executable(${name}_test ${_gemeinsam})
    _velmor_testprogramm(${name}_test ${name})
  endif()
endfunction()

# Bindet ein Testprogramm der Bibliothek <name> und meldet seine Tests bei CTest an; die übrigen
# Argumente sind weitere Eigenschaften der Tests.
function(_velmor_testprogramm prog name)
  target_link_libraries(${prog} PRIVATE velmor_${name} GTest::gtest_main)
  # Statisch gebunden tragen die Testprogramme alle Bibliotheken samt Sanitizer-Daten: ohne PIE
  # entfallen die Laufzeit-Relokationen. Mit geteilten Bibliotheken bleiben sie PIE: ohne PIE
  # kopierte der Lader globale Variablen der .so ins Programm, weg von den Schutzzonen, die
  # AddressSanitizer in der .so um sie legt.
  if(NOT VELMOR_GETEILT)
    target_link_options(${prog} PRIVATE -no-pie)
  endif()
  target_link_options(${prog} PRIVATE -Wl,--compress-debug-sections=zlib)
  # Testdaten() nennt den Ordner der Bibliothek relativ zum Checkout; die Datei ist so in jedem
  # Checkout gleich.
  file(RELATIVE_PATH _ordner "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
  set(_datei "${CMAKE_CURRENT_BINARY_DIR}/velmor_testdaten.cpp")
  file(CONFIGURE OUTPUT "${_datei}" @ONLY CONTENT [=[
#include "base/tests/Orte.h"

std::filesystem::path velmor::base::test::Testdaten() { return Testdaten("@_ordner@"); }
]=])
  target_sources(${prog} PRIVATE "${_datei}")
  target_link_libraries(${prog} PRIVATE velmor_testorte)
  # Was Tests zwischenspeichern (etwa die Schriftbibliothek ihren Durchgang), landet im Bauordner,
  # nie im Speicher des Benutzers.
  gtest_discover_tests(${prog} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name}
                       ENVIRONMENT "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/testspeicher/${prog}" ${ARGN})
endfunction()

# velmor_testziel(<var> <bibliothek> <stamm>): setzt <var> auf das Testprogramm, in dem
# tests/<stamm>_test.cpp der Bibliothek gebunden wird (<stamm> mit oder ohne _test), oder leer, wenn
# die Bibliothek hier keine Tests baut. Eine unbekannte Testdatei ist ein Fehler, damit eine
# Einstellung nach einer Umbenennung nicht still verloren geht.
function(velmor_testziel var bibliothek stamm)
  string(REGEX REPLACE "_test$" "" _kern "${stamm}")
  get_property(_prog GLOBAL PROPERTY VELMOR_TESTZIEL_${bibliothek}_${_kern})
  if(NOT _prog)
    set(_mit_tests ${VELMOR_TESTS})
    if(VELMOR_TEST_BIBLIOTHEKEN AND NOT bibliothek IN_LIST VELMOR_TEST_BIBLIOTHEKEN)
      set(_mit_tests OFF)
    endif()
    if(_mit_tests)
      message(FATAL_ERROR "velmor_testziel: ${bibliothek} hat keine Testdatei tests/${_kern}_test.cpp")
    endif()
  endif()
  set(${var} "${_prog}" PARENT_SCOPE)
endfunction()

# velmor_programme(<glob> <endung> <bibliotheken...>): ein Programm je passender Datei im Ordner.
function(velmor_programme muster)
  file(GLOB _dateien CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${muster}")
  foreach(_datei ${_dateien})
    get_filename_component(_stamm "${_datei}" NAME_WE)
    add_executable(${_stamm} "${_datei}")
    target_link_libraries(${_stamm} PRIVATE ${ARGN})
  endforeach()
endfunction()
