# SPDX-License-Identifier: GPL-2.0-or-later
# Runs "vallorn-cli check" on copies of the broken levels (and, with --fix, on
# copies again) and compares the output with check_levels.out.
# Inputs: CLI, TESTS (the tests folder), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND cp -R ${TESTS}/scenarios/data/leveltest/levels ${TESTS}/fixtures/minimal/levels/mini.lev
                        ${WORK}/)
# The data set: the minimal tables with the game fixture's tiles and figures,
# which the check looks for as the game does.
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND cp -R ${TESTS}/fixtures/minimal/. ${TESTS}/fixtures/game/landscape ${TESTS}/fixtures/game/figures
                        ${WORK}/data/)
file(GLOB levels RELATIVE ${WORK} ${WORK}/levels/*.lev)
list(SORT levels)
set(actual "")
foreach(pass check fix again)
  set(flags "")
  if(pass STREQUAL "fix")
    set(flags --fix)
  endif()
  execute_process(COMMAND ${CLI} check ${levels} mini.lev --data data ${flags}
                  WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE output RESULT_VARIABLE status)
  string(APPEND actual "== ${pass}\n${output}exit: ${status}\n")
endforeach()
file(READ ${WORK}/levels/ordnung.lev ordered)
string(REPLACE "\r" "" ordered "${ordered}")
string(REGEX MATCH "\\[objects\\][^#]*(#[^#][^#]*)*##" objects "${ordered}")
string(APPEND actual "== ordnung.lev after --fix\n${objects}\n")
file(READ ${TESTS}/scenarios/check_levels.out expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${WORK}/actual.out "${actual}")
  message(FATAL_ERROR "output differs from check_levels.out; see ${WORK}/actual.out\n${actual}")
endif()
