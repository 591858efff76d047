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

execute_process(COMMAND dpkg-deb --field ${packages} Package Section Depends Recommends OUTPUT_VARIABLE fields)
foreach(wanted "Package: vallorn" "Section: games" "libqt6core6" "libqt6gui6" "libqt6widgets6"
               "qt6-qpa-plugins" "fonts-dejavu-core" "Recommends: qt6-translations-l10n")
  string(FIND "${fields}" "${wanted}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package's control fields lack '${wanted}':\n${fields}")
  endif()
endforeach()
