# The program's modules: small shared libraries holding what only a few
# commands need (the bet history chart, printing, the keyring), each linking
# the one library it wraps, so that those libraries are mapped at first use
# rather than at every start (platform/Module.h loads them).
#
# The programs find them through their run path: the build tree's module
# folder while they run from the build tree, lib/<arch>/sorvanta beside the
# installed program once installed (cmake --install rewrites the run path).
set(SORVANTA_MODULE_DIR ${PROJECT_BINARY_DIR}/modules)
set(SORVANTA_MODULE_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/sorvanta)
file(RELATIVE_PATH _sorvanta_module_rel ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/sorvanta)
set(SORVANTA_MODULE_RUNPATH "$ORIGIN/${_sorvanta_module_rel}")
list(APPEND CMAKE_BUILD_RPATH ${SORVANTA_MODULE_DIR})

#   sorvanta_module(NAME SOURCES file... LIBS lib...)  ->  libsorvanta_NAME.so
# A module exports only its extern "C" entry points and links everything it
# uses (no symbol is left to be found in the program).
function(sorvanta_module name)
  cmake_parse_arguments(M "" "" "SOURCES;LIBS" ${ARGN})
  set(_t sorvanta_${name})
  add_library(${_t} MODULE ${M_SOURCES})
  set_target_properties(${_t} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${SORVANTA_MODULE_DIR}
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${_t} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
  target_link_libraries(${_t} PRIVATE ${M_LIBS})
  target_link_options(${_t} PRIVATE -Wl,--no-undefined)
  set_property(GLOBAL APPEND PROPERTY SORVANTA_MODULES ${_t})
endfunction()

# A program (or test) that may load modules: they are built with it, and the
# installed copy finds them beside itself.
function(sorvanta_uses_modules target)
  get_property(_modules GLOBAL PROPERTY SORVANTA_MODULES)
  if(_modules)
    add_dependencies(${target} ${_modules})
  endif()
  set_target_properties(${target} PROPERTIES INSTALL_RPATH "${SORVANTA_MODULE_RUNPATH}")
endfunction()
