# SPDX-License-Identifier: GPL-2.0-or-later
# Builds the Debian package with cpack and checks that it holds exactly what
# the installation holds, below /usr, and depends on the Qt 6 runtime.
# Inputs: BUILD, SOURCE, GAMEDATA, WORK.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_files.cmake)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}
                OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
file(GLOB packages ${WORK}/*.deb)
list(LENGTH packages count)
if(NOT status EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB made ${count} packages (status ${status}):\n${log}")
endif()

# dpkg-deb lists "MODE OWNER SIZE DATE TIME ./PATH"; the files are the
# entries whose mode starts with "-".
execute_process(COMMAND dpkg-deb --contents ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb --contents failed")
endif()
string(REPLACE "\n" ";" lines "${contents}")
set(listed "")
foreach(line ${lines})
  if(line MATCHES "^-[^ ]+ +[^ ]+ +[0-9]+ +[^ ]+ +[^ ]+ +\\./(.+)$")
    list(APPEND listed "${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT listed)
vallorn_expected_files(usr)
vallorn_compare_lists("the package's files differ from the installation's" "${expected_files}" "${listed}")

execute_process(COMMAND dpkg-deb --field ${packages} Package Section Depends Recommends Homepage
                OUTPUT_VARIABLE fields)
foreach(wanted "Package: vallorn" "Section: games" "libqt6core6" "libqt6gui6" "libqt6widgets6"
               "qt6-qpa-plugins" "fonts-dejavu-core" "Recommends: qt6-translations-l10n" "Homepage: https://")
  string(FIND "${fields}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control fields lack '${wanted}':\n${fields}")
  endif()
endforeach()

# A distribution could ship it: lintian (where it is installed) reports no
# error and no warning.
find_program(lintian lintian)
if(lintian)
  execute_process(COMMAND ${lintian} --fail-on error,warning ${packages}
                  OUTPUT_VARIABLE report ERROR_VARIABLE report RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lintian finds faults in the package (status ${status}):\n${report}")
  endif()
endif()

# The same sources give the same package, byte for byte, for one
# SOURCE_DATE_EPOCH.
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1798977600
                        cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}/first
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE first_status)
execute_process(COMMAND ${CMAKE_COMMAND} -E env SOURCE_DATE_EPOCH=1798977600
                        cpack --config ${BUILD}/CPackConfig.cmake -G DEB -B ${WORK}/second
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE second_status)
file(GLOB first ${WORK}/first/*.deb)
file(GLOB second ${WORK}/second/*.deb)
if(NOT first_status EQUAL 0 OR NOT second_status EQUAL 0 OR NOT first OR NOT second)
  message(FATAL_ERROR "cpack with SOURCE_DATE_EPOCH failed")
endif()
file(SHA256 ${first} first_hash)
file(SHA256 ${second} second_hash)
if(NOT first_hash STREQUAL second_hash)
  message(FATAL_ERROR "two packages of the same build differ: ${first} and ${second}")
endif()
