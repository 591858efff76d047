# SPDX-License-Identifier: GPL-2.0-or-later
# The command lines of the three programs, run without any display:
# --help and --version print and exit 0 (the version is the project's),
# each sub-command of vallorn-cli has its --help, the window programs end
# with one German line and status 1 without a display, a write to a full
# device fails with status 1, and each man page lists the options its
# program's --help names.
# Input: CLI, VALLORN and KONSTRUKT (empty when not built), VERSION, MAN (the
# folder of the man pages).
cmake_minimum_required(VERSION 3.25)
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM)

# run(<name> <env and command>...): sets out, err and status.
macro(run)
  execute_process(COMMAND ${ARGN} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
endmacro()
# expect(<what> <condition>...): fails with what and the run's output. The condition is a
# list: no empty element and no ";" in its strings.
function(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what}\nexit ${status}\nstdout: ${out}\nstderr: ${err}")
  endif()
endfunction()

# Each man page must name every long option of its program's --help.
function(expect_man_lists page help)
  file(READ ${MAN}/${page} man)
  string(REGEX MATCHALL "--[a-z]+" options "${help}")
  list(REMOVE_DUPLICATES options)
  foreach(option IN LISTS options)
    string(REPLACE "-" "\\\\-" escaped "${option}")
    if(NOT man MATCHES "${escaped}")
      message(FATAL_ERROR "${page} does not list ${option}, which --help names")
    endif()
  endforeach()
endfunction()

set(programs "vallorn-cli=${CLI}:vallorn-cli.1")
if(VALLORN)
  list(APPEND programs "vallorn=${VALLORN}:vallorn.6")
endif()
if(KONSTRUKT)
  list(APPEND programs "konstrukt=${KONSTRUKT}:konstrukt.6")
endif()
foreach(entry IN LISTS programs)
  string(REGEX MATCH "^([^=]+)=(.*):([^:]+)$" _ "${entry}")
  set(name ${CMAKE_MATCH_1})
  set(program ${CMAKE_MATCH_2})
  set(page ${CMAKE_MATCH_3})

  run(${no_display} ${program} --version)
  string(STRIP "${out}" version_line)
  expect("${name} --version" status EQUAL 0 AND version_line STREQUAL "${name} ${VERSION}")
  run(${no_display} ${program} --help)
  expect("${name} --help" status EQUAL 0 AND out MATCHES "^Aufruf: ${name} " AND NOT err)
  expect_man_lists(${page} "${out}")
  foreach(option --help --version)
    execute_process(COMMAND ${no_display} ${program} ${option} OUTPUT_FILE /dev/full ERROR_VARIABLE err
                    RESULT_VARIABLE status)
    set(out "")
    expect("${name} ${option} > /dev/full"
       status EQUAL 1 AND err MATCHES "${name}: Schreibfehler auf der Standardausgabe")
  endforeach()
endforeach()

# Every sub-command's --help, wherever it stands before a "--".
foreach(case "script --help" "script -h" "render --help" "render level.lev --help" "simulate --help"
             "check a.lev --fix --help")
  separate_arguments(args UNIX_COMMAND "${case}")
  list(GET args 0 command)
  run(${no_display} ${CLI} ${args})
  expect("vallorn-cli ${case}" status EQUAL 0 AND out MATCHES "^Aufruf: vallorn-cli ${command} ")
  expect_man_lists(vallorn-cli.1 "${out}")
endforeach()
# A listing into a full device is a failed run.
execute_process(COMMAND ${CLI} script --list OUTPUT_FILE /dev/full ERROR_VARIABLE err RESULT_VARIABLE status)
set(out "")
expect("vallorn-cli script --list > /dev/full"
       status EQUAL 1 AND err MATCHES "vallorn-cli: Schreibfehler auf der Standardausgabe")

# Without a display, in the platform Qt would choose or the one asked for.
foreach(entry IN LISTS programs)
  string(REGEX MATCH "^([^=]+)=(.*):([^:]+)$" _ "${entry}")
  set(name ${CMAKE_MATCH_1})
  set(program ${CMAKE_MATCH_2})
  if(name STREQUAL "vallorn-cli")
    continue()
  endif()
  foreach(case "|DISPLAY" "QT_QPA_PLATFORM=xcb|DISPLAY" "QT_QPA_PLATFORM=wayland|WAYLAND_DISPLAY"
               "-platform wayland-egl|WAYLAND_DISPLAY")
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 setting)
    list(GET parts 1 variable)
    set(environment "")
    set(platform_arguments "")
    if(setting MATCHES "^QT_QPA_PLATFORM=")
      set(environment ${setting})
    elseif(setting)
      separate_arguments(platform_arguments UNIX_COMMAND "${setting}")
    endif()
    run(${no_display} ${environment} ${program} ${platform_arguments})
    expect("${name} ${setting} without a display"
       status EQUAL 1 AND err MATCHES "^${name}: keine Anzeige gefunden \\(${variable} ist nicht gesetzt\\). \
.* braucht eine grafische Oberfl" AND NOT out)
  endforeach()
endforeach()
