# Installs the build into a fresh folder (as `cmake --install --prefix` does
# for a package) and checks that the installed program finds its modules:
# its run path, taken relative to the program's own folder, leads to a folder
# holding every module, and every library a module needs is found.
#
#   cmake -DBUILD=<build folder> -DSTAGE=<scratch folder> -DMODULES=<a;b> -P InstalledModules.cmake
foreach(_v BUILD STAGE MODULES)
  if(NOT ${_v})
    message(FATAL_ERROR "usage: cmake -DBUILD=.. -DSTAGE=.. -DMODULES=.. -P InstalledModules.cmake")
  endif()
endforeach()

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE}
                RESULT_VARIABLE _rc OUTPUT_VARIABLE _out ERROR_VARIABLE _out)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "install failed:\n${_out}")
endif()

file(GLOB _program ${STAGE}/bin/sorvanta)
if(NOT _program)
  message(FATAL_ERROR "no installed program under ${STAGE}/bin")
endif()
file(READ_ELF ${_program} RUNPATH _runpath RPATH _rpath)
if(NOT _runpath)
  set(_runpath "${_rpath}")
endif()
if(NOT _runpath MATCHES "^\\$ORIGIN/")
  message(FATAL_ERROR "the installed program's run path is not relative to it: '${_runpath}'")
endif()
string(REPLACE "$ORIGIN" "${STAGE}/bin" _folder "${_runpath}")
get_filename_component(_folder ${_folder} ABSOLUTE)

set(_faults "")
foreach(_m IN LISTS MODULES)
  set(_file ${_folder}/libsorvanta_${_m}.so)
  if(NOT EXISTS ${_file})
    list(APPEND _faults "module ${_m} is not in ${_folder}")
    continue()
  endif()
  execute_process(COMMAND ldd ${_file} OUTPUT_VARIABLE _deps RESULT_VARIABLE _rc)
  if(NOT _rc EQUAL 0 OR _deps MATCHES "not found")
    list(APPEND _faults "module ${_m} needs a library that is not found:\n${_deps}")
  endif()
endforeach()
file(REMOVE_RECURSE ${STAGE})
if(_faults)
  list(JOIN _faults "\n  " _text)
  message(FATAL_ERROR "installed modules:\n  ${_text}")
endif()
list(LENGTH MODULES _n)
message(STATUS "installed program finds its ${_n} modules")
