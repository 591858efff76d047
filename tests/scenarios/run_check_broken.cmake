# SPDX-License-Identifier: GPL-2.0-or-later
# Runs "vallorn-cli check" on two broken levels (a building owned by a player
# the level does not have, a troop of a unit type the tables lack) and the
# good level they were made from, against the data set the game would read,
# and compares the output and exit status with check_broken_levels.out.
# Inputs: CLI, TESTS (the tests folder), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/data)
execute_process(COMMAND cp -R ${TESTS}/fixtures/minimal/. ${TESTS}/fixtures/game/landscape ${TESTS}/fixtures/game/figures
                        ${TESTS}/scenarios/data/broken-levels/levels ${WORK}/data/)
execute_process(COMMAND ${CLI} check data/levels/besitzer-3.lev data/levels/mini.lev data/levels/truppentyp-fehlt.lev
                        --data data
                WORKING_DIRECTORY ${WORK} OUTPUT_VARIABLE output RESULT_VARIABLE status)
set(actual "${output}exit: ${status}\n")
file(WRITE ${WORK}/actual.out "${actual}")
file(READ ${TESTS}/scenarios/check_broken_levels.out expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "output differs from check_broken_levels.out; see ${WORK}/actual.out\n${actual}")
endif()
