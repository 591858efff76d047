# SPDX-License-Identifier: GPL-2.0-or-later
# vallorn-cli check-data as a mod's CI runs it: a clean small data set exits 0,
# one broken table exits 1 with its file and line on standard output, and a
# wrong call exits 2 with the usage text. Inputs: CLI, TESTS, WORK.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
set(set ${WORK}/mod)
file(MAKE_DIRECTORY ${set})
# Later layers replace earlier files (file(COPY) would keep a file of the same time stamp).
foreach(layer minimal startup game datacheck)
  execute_process(COMMAND cp -R ${TESTS}/fixtures/${layer}/. ${set}/ RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0)
    message(FATAL_ERROR "cannot copy the fixture ${layer}")
  endif()
endforeach()
file(GLOB levels ${set}/levels/*.lev)
list(FILTER levels EXCLUDE REGEX "/mini\\.lev$")
file(REMOVE ${levels})

function(check_data expected_status)
  execute_process(COMMAND ${CLI} check-data ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL expected_status)
    message(FATAL_ERROR "vallorn-cli check-data ${ARGN}: exit ${status}, not ${expected_status}\n${out}${err}")
  endif()
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

check_data(0 ${set})
if(NOT out STREQUAL "${set}: keine Befunde\n")
  message(FATAL_ERROR "clean set: unexpected output\n${out}")
endif()

# A unit's movement class that is not a number, the file's line 14.
execute_process(COMMAND sed -i "14s/^2\r$/x\r/" ${set}/figures/config.dat)
check_data(1 ${set})
if(NOT out MATCHES "figures\\\\config.dat, Zeile 14: 'x' ist keine Zahl \\(Bewegungsklasse\\)\n${set}: 1 Befund\n$")
  message(FATAL_ERROR "broken set: unexpected output\n${out}")
endif()

foreach(call "" "${set} ${set}" "--bogus" "${WORK}/nowhere")
  separate_arguments(args UNIX_COMMAND "${call}")
  check_data(2 ${args})
  if(NOT err MATCHES "Aufruf: vallorn-cli check-data DIR")
    message(FATAL_ERROR "vallorn-cli check-data ${call}: no usage text\n${err}")
  endif()
endforeach()
check_data(0 --help)
if(NOT out MATCHES "^Aufruf: vallorn-cli check-data DIR")
  message(FATAL_ERROR "vallorn-cli check-data --help\n${out}")
endif()
