# SPDX-License-Identifier: GPL-2.0-or-later
# vallorn-cli render writes PNG data only: a file name after --out that does
# not end in ".png" (in any letter case) is a usage error, exit status 2 with
# the usage text, and nothing is written; a name that does is written.
# Input: CLI, TESTS (the tests folder), WORK (a scratch folder).
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The small test data set, its layers copied over each other.
set(data ${WORK}/data)
foreach(layer minimal startup game)
  file(COPY ${TESTS}/fixtures/${layer}/ DESTINATION ${data})
endforeach()
set(level ${data}/levels/mini.lev)

# name | expected exit status
set(cases
  "map.jpg|2"
  "map|2"
  "mappng|2"
  "map.png.jpg|2"
  ".png|2"
  "map.png|0"
  "map.PNG|0"
  "Karte.Png|0")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 expected)
  execute_process(COMMAND ${CLI} render ${level} --data ${data} --out ${WORK}/${name}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL expected)
    message(FATAL_ERROR "render --out ${name}: exit ${status}, not ${expected}\n${out}${err}")
  endif()
  if(expected EQUAL 2)
    if(NOT err MATCHES "Aufruf" OR NOT err MATCHES "\\.png")
      message(FATAL_ERROR "render --out ${name}: no usage text naming .png\n${err}")
    endif()
    if(EXISTS ${WORK}/${name})
      message(FATAL_ERROR "render --out ${name}: the refused file was written")
    endif()
  else()
    file(READ ${WORK}/${name} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "render --out ${name}: no PNG file written (${signature})\n${out}${err}")
    endif()
  endif()
endforeach()
