# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the build into a temporary root (DESTDIR, prefix /usr) and checks
# what a player gets: the files, the desktop entries, and that the installed
# programs play the installed data set while the player's own files go to
# his XDG data folder.
# Inputs: BUILD, SOURCE, GAMEDATA, WORK.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_files.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/run ${WORK}/home)
set(root ${WORK}/root)

execute_process(COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD} --prefix /usr
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed:\n${log}")
endif()

# Every file we ship, and nothing else.
vallorn_expected_files(usr)
file(GLOB_RECURSE installed RELATIVE ${root} ${root}/*)
list(SORT installed)
vallorn_compare_lists("the installed files differ from the expected ones" "${expected_files}" "${installed}")
foreach(program games/vallorn games/konstrukt games/vallorn-cli)
  execute_process(COMMAND test -x ${root}/usr/${program} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "usr/${program} is not executable")
  endif()
endforeach()

# The manual pages read as manual pages (man formats them without a warning),
# and the AppStream description passes appstreamcli where it is installed.
foreach(page man6/vallorn.6 man6/konstrukt.6 man1/vallorn-cli.1)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env MANWIDTH=80 LC_ALL=C.UTF-8
                          man --warnings -l ${root}/usr/share/man/${page}.gz
                  OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
  string(REGEX MATCH "NAME" has_name "${text}")
  if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT has_name)
    message(FATAL_ERROR "man ${page} (status ${status}):\n${warnings}")
  endif()
endforeach()
find_program(appstreamcli appstreamcli)
if(appstreamcli)
  execute_process(COMMAND ${appstreamcli} validate --no-net --pedantic
                          ${root}/usr/share/metainfo/org.example.vallorn.metainfo.xml
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate (status ${status}):\n${report}")
  endif()
endif()

# The desktop entries are valid, start an installed program and name an
# installed icon.
foreach(entry vallorn konstrukt)
  set(file ${root}/usr/share/applications/${entry}.desktop)
  execute_process(COMMAND desktop-file-validate ${file}
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT report STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry}.desktop (status ${status}):\n${report}")
  endif()
  file(STRINGS ${file} exec REGEX "^Exec=")
  file(STRINGS ${file} icon REGEX "^Icon=")
  string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec}")
  string(REGEX REPLACE "^Icon=" "" icon "${icon}")
  if(NOT exec STREQUAL entry OR NOT EXISTS ${root}/usr/games/${exec})
    message(FATAL_ERROR "${entry}.desktop starts '${exec}', not the installed ${entry}")
  endif()
  if(NOT icon STREQUAL entry OR NOT EXISTS ${root}/usr/share/icons/hicolor/48x48/apps/${icon}.png)
    message(FATAL_ERROR "${entry}.desktop names the icon '${icon}', which is not installed")
  endif()
endforeach()

# What the installed data set holds now; the installed programs must leave it so.
function(snapshot out)
  file(GLOB_RECURSE files RELATIVE ${root} ${root}/*)
  list(SORT files)
  set(result "")
  foreach(file ${files})
    file(SHA256 ${root}/${file} hash)
    list(APPEND result "${file}=${hash}")
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
snapshot(before)

# Runs the installed vallorn-cli on SCRIPT in an empty folder, without a data
# directory argument; the output (with the two temporary folders written as
# @ROOT@ and @WORK@) must equal EXPECTED.
function(run_installed script expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=XDG_CONFIG_HOME HOME=${WORK}/home ${ARGN}
                          ${root}/usr/games/vallorn-cli script ${script}
                  WORKING_DIRECTORY ${WORK}/run
                  OUTPUT_VARIABLE output ERROR_VARIABLE errors RESULT_VARIABLE status)
  set(actual "${output}exit: ${status}\n")
  string(REPLACE "${root}" "@ROOT@" actual "${actual}")
  string(REPLACE "${WORK}" "@WORK@" actual "${actual}")
  file(READ ${expected} wanted)
  if(NOT actual STREQUAL wanted)
    get_filename_component(name ${script} NAME_WE)
    file(WRITE ${WORK}/${name}.actual "${actual}")
    execute_process(COMMAND diff -u ${expected} ${WORK}/${name}.actual OUTPUT_VARIABLE difference)
    message(FATAL_ERROR "${script}: output differs\n${difference}\nstderr:\n${errors}")
  endif()
endfunction()

# The bundled data set's start-up scenario, with no data directory named.
file(READ ${SOURCE}/tests/scenarios/bundled_startup.scn scenario)
string(REPLACE "\nprogram vallorn data\n" "\nprogram vallorn\n" installed_scenario "${scenario}")
if(installed_scenario STREQUAL scenario)
  message(FATAL_ERROR "bundled_startup.scn no longer starts with 'program vallorn data'")
endif()
file(WRITE ${WORK}/installed_startup.scn "${installed_scenario}")
run_installed(${WORK}/installed_startup.scn ${SOURCE}/tests/scenarios/bundled_startup.out)
# Without XDG_DATA_HOME the player's folder is ~/.local/share/vallorn.
if(NOT IS_DIRECTORY ${WORK}/home/.local/share/vallorn/savedgames)
  message(FATAL_ERROR "the start-up made no ~/.local/share/vallorn/savedgames")
endif()

# Saving a game and the options, then a second start that finds both: the
# saved games go to XDG_DATA_HOME/vallorn, the options to XDG_CONFIG_HOME/vallorn.
set(xdg XDG_DATA_HOME=${WORK}/xdg XDG_CONFIG_HOME=${WORK}/config)
run_installed(${SOURCE}/tests/install/player_files.scn ${SOURCE}/tests/install/player_files.out ${xdg})
foreach(file savedgames/probe.sav savedgames/autosave-start.sav savedgames/autosave-end.sav levels/duell.bmp)
  if(NOT EXISTS ${WORK}/xdg/vallorn/${file})
    message(FATAL_ERROR "the installed game wrote no ${file} to XDG_DATA_HOME/vallorn")
  endif()
endforeach()
if(NOT EXISTS ${WORK}/config/vallorn/options.dat OR EXISTS ${WORK}/xdg/vallorn/options.dat)
  message(FATAL_ERROR "the installed game did not store its options in XDG_CONFIG_HOME/vallorn alone")
endif()
file(STRINGS ${WORK}/xdg/vallorn/savedgames/probe.sav first_line LIMIT_COUNT 1)
file(STRINGS ${SOURCE}/gamedata/levels/duell.lev level_first_line LIMIT_COUNT 1)
if(NOT first_line STREQUAL level_first_line)
  message(FATAL_ERROR "probe.sav does not start like the level it was played on: '${first_line}'")
endif()
run_installed(${SOURCE}/tests/install/player_files_again.scn ${SOURCE}/tests/install/player_files_again.out
              ${xdg})

# The installed editor saves into the player's levels folder, where the
# installed game finds the level.
file(READ ${SOURCE}/tests/install/editor_levels.scn.in editor_scenario)
string(REPLACE "@ROOT@" "${root}" editor_scenario "${editor_scenario}")
string(REPLACE "@WORK@" "${WORK}" editor_scenario "${editor_scenario}")
file(WRITE ${WORK}/editor_levels.scn "${editor_scenario}")
run_installed(${WORK}/editor_levels.scn ${SOURCE}/tests/install/editor_levels.out ${xdg})
if(NOT EXISTS ${WORK}/xdg/vallorn/levels/mein-tal.lev)
  message(FATAL_ERROR "the installed editor saved no level into XDG_DATA_HOME/vallorn/levels")
endif()
run_installed(${SOURCE}/tests/install/own_level.scn ${SOURCE}/tests/install/own_level.out ${xdg})

snapshot(after)
vallorn_compare_lists("the installed programs changed the installed files" "${before}" "${after}")

# A data set may ship the map pictures: without one of his own, the player's
# game loads the shipped one.
file(RENAME ${WORK}/xdg/vallorn/levels/duell.bmp ${root}/usr/share/vallorn/levels/duell.bmp)
run_installed(${SOURCE}/tests/install/shipped_map.scn ${SOURCE}/tests/install/shipped_map.out ${xdg})
if(EXISTS ${WORK}/xdg/vallorn/levels/duell.bmp)
  message(FATAL_ERROR "the game saved a map picture although the option was off")
endif()
