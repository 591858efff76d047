# SPDX-License-Identifier: GPL-2.0-or-later
# Runs one scenario script: assembles its data folder, runs vallorn-cli in a
# fresh working folder and compares the output with the expected .out file
# (and stderr with the .err file, when there is one).
# Inputs: CLI, SCRIPT, TESTS (the tests folder), GAMEDATA (the bundled data
# set, fixture "@gamedata"), WORK (a scratch folder).
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(fixtures "fixtures/minimal;fixtures/startup")
file(STRINGS ${SCRIPT} fixture_lines REGEX "^# fixture:")
if(fixture_lines)
  set(fixtures "")
  foreach(line ${fixture_lines})
    string(REGEX REPLACE "^# fixture:[ ]*" "" names "${line}")
    separate_arguments(names)
    list(APPEND fixtures ${names})
  endforeach()
endif()
foreach(fixture ${fixtures})
  if(fixture STREQUAL "@gamedata")
    set(source ${GAMEDATA})
  else()
    set(source ${TESTS}/${fixture})
  endif()
  if(NOT IS_DIRECTORY ${source})
    message(FATAL_ERROR "fixture ${fixture} does not exist (${source})")
  endif()
  # Later fixtures overwrite earlier ones. file(COPY) would skip a file whose
  # time stamp equals the one already copied, which happens in a fresh clone.
  file(MAKE_DIRECTORY ${WORK}/data)
  execute_process(COMMAND cp -R ${source}/. ${WORK}/data/ RESULT_VARIABLE copied)
  if(NOT copied EQUAL 0)
    message(FATAL_ERROR "fixture ${fixture} could not be copied")
  endif()
endforeach()
file(REMOVE ${WORK}/data/README.md)

execute_process(COMMAND ${CLI} script ${SCRIPT} WORKING_DIRECTORY ${WORK}
                OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
set(actual "${output}exit: ${status}\n")
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(WRITE ${WORK}/actual.out "${actual}")
if(NOT EXISTS ${dir}/${name}.out)
  message(FATAL_ERROR "${name}: no ${name}.out; this run wrote ${WORK}/actual.out")
endif()
file(READ ${dir}/${name}.out expected)
if(NOT actual STREQUAL expected)
  execute_process(COMMAND diff -u ${dir}/${name}.out ${WORK}/actual.out OUTPUT_VARIABLE difference)
  message(FATAL_ERROR "${name}: output differs from ${name}.out\n${difference}\nstderr:\n${errors}")
endif()

# A script whose messages on stderr matter (why it stopped) has a .err file
# next to it; the script's path in the messages is shortened to its file name.
if(EXISTS ${dir}/${name}.err)
  string(REPLACE "${SCRIPT}" "${name}.scn" errors "${errors}")
  file(WRITE ${WORK}/actual.err "${errors}")
  file(READ ${dir}/${name}.err expected_errors)
  if(NOT errors STREQUAL expected_errors)
    execute_process(COMMAND diff -u ${dir}/${name}.err ${WORK}/actual.err OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${name}: stderr differs from ${name}.err\n${difference}")
  endif()
endif()
