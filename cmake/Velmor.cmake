# Gemeinsame Bausteine aller Bibliotheken: Warnungen, Sanitizer, Linker, Abhängigkeiten und die
# Konvention "ein Ordner, eine statische Bibliothek, Tests in tests/ daneben".

find_program(VELMOR_CCACHE ccache)
if(VELMOR_CCACHE)
  set(CMAKE_C_COMPILER_LAUNCHER "${VELMOR_CCACHE}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${VELMOR_CCACHE}")
endif()

find_program(VELMOR_MOLD mold)
if(VELMOR_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# Mehrere Bausteine legen bitgenaue Gleitkommaergebnisse fest: keine zusammengezogenen FMA.
add_compile_options(-Wall -Wextra -ffp-contract=off)

if(VELMOR_SANITIZER STREQUAL "address;undefined")
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
elseif(VELMOR_SANITIZER STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT VELMOR_SANITIZER STREQUAL "")
  message(FATAL_ERROR "Unbekannter Sanitizer: ${VELMOR_SANITIZER}")
endif()

if(VELMOR_FUZZ)
  # Abdeckung für libFuzzer in allen Bibliotheken; das Hauptprogramm kommt mit den Zielen in fuzz/.
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

if(VELMOR_STATISCH)
  add_link_options(-static-libstdc++ -static-libgcc)
endif()

# Fremdbibliotheken werden immer aus ihren statischen Archiven gebunden, damit das Programm beim
# Start nur die C-Bibliothek braucht.
function(velmor_statisch ziel archiv)
  find_library(_pfad_${ziel} NAMES "lib${archiv}.a" REQUIRED)
  add_library(${ziel} STATIC IMPORTED GLOBAL)
  set_target_properties(${ziel} PROPERTIES IMPORTED_LOCATION "${_pfad_${ziel}}")
endfunction()

function(velmor_abhaengigkeiten)
  velmor_statisch(velmor_dep_z z)
  velmor_statisch(velmor_dep_deflate deflate)
  velmor_statisch(velmor_dep_brotlicommon brotlicommon)
  velmor_statisch(velmor_dep_brotlidec brotlidec)
  target_link_libraries(velmor_dep_brotlidec INTERFACE velmor_dep_brotlicommon)
  velmor_statisch(velmor_dep_re2 re2)
  velmor_statisch(velmor_dep_pcre2 pcre2-8)
  velmor_statisch(velmor_dep_minizip minizip)
  target_link_libraries(velmor_dep_minizip INTERFACE velmor_dep_z)
  velmor_statisch(velmor_dep_expat expat)
  velmor_statisch(velmor_dep_boost_json boost_json)
  velmor_statisch(velmor_dep_boost_container boost_container)
  target_link_libraries(velmor_dep_boost_json INTERFACE velmor_dep_boost_container)
  find_path(VELMOR_FMT_INCLUDE fmt/format.h REQUIRED)
  add_library(velmor_dep_fmt INTERFACE IMPORTED GLOBAL)
  target_compile_definitions(velmor_dep_fmt INTERFACE FMT_HEADER_ONLY=1)
endfunction()

# velmor_library(<ordner-name> [DEPENDS ...] [ALLEIN <test> ...]): alle .cpp des Ordners werden zur
# statischen Bibliothek velmor_<name>; Tests: jede tests/*_test.cpp wird ein eigenes Testprogramm.
# Nennt VELMOR_TEST_BIBLIOTHEKEN Bibliotheken, bekommen nur diese ihre Tests (der ThreadSanitizer-Baum
# braucht nur die Bibliotheken mit eigenen Threads).
# Die unter ALLEIN genannten (Dateistamm ohne _test) laufen unter CTest allein, weil sie echte
# Gegenstellen wie Sprachserver oder Debug-Adapter starten, die unter Last aus dem Takt geraten.
function(velmor_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;ALLEIN" ${ARGN})
  file(GLOB _quellen CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  set(_ziel velmor_${name})
  set_property(GLOBAL APPEND PROPERTY VELMOR_BIBLIOTHEKEN ${_ziel})
  if(_quellen)
    add_library(${_ziel} STATIC ${_quellen})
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
  endif()
  if(_mit_tests AND IS_DIRECTORY "${CMAKE_CURRENT_SOURCE_DIR}/tests")
    file(GLOB _tests CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/tests/*_test.cpp")
    foreach(_test ${_tests})
      get_filename_component(_stamm "${_test}" NAME_WE)
      set(_prog ${name}_${_stamm})
      add_executable(${_prog} "${_test}")
      target_link_libraries(${_prog} PRIVATE ${_ziel} GTest::gmock GTest::gtest_main)
      # Die Testprogramme binden alles statisch samt Sanitizer-Daten: ohne PIE entfallen die
      # Laufzeit-Relokationen, und die Debug-Abschnitte liegen gepackt vor. Das hält den Baum klein.
      target_link_options(${_prog} PRIVATE -no-pie -Wl,--compress-debug-sections=zlib)
      target_compile_definitions(${_prog} PRIVATE
        VELMOR_TESTDATEN="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
      string(REGEX REPLACE "_test$" "" _kern "${_stamm}")
      if(_kern IN_LIST ARG_ALLEIN)
        gtest_discover_tests(${_prog} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name} RUN_SERIAL TRUE)
      else()
        gtest_discover_tests(${_prog} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS ${name})
      endif()
    endforeach()
  endif()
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
