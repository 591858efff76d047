# SPDX-License-Identifier: GPL-2.0-or-later
# Every sub-command of vallorn-cli ends a usage error with exit status 2 and
# says how it is called; only -h and --help ask for help. Input: CLI.
cmake_minimum_required(VERSION 3.25)
set(cases
  "nosuchcommand"
  "render"
  "render level.lev"
  "render level.lev --out"
  "render --bogus"
  "simulate"
  "simulate level.lev --rounds x"
  "check"
  "check --bogus"
  "script"
  "script --list vallorn extra"
  "--bogus"
  "-version"
  "simulate level.lev --help-me"
  "render level.lev -help")
foreach(case IN LISTS cases)
  separate_arguments(args UNIX_COMMAND "${case}")
  execute_process(COMMAND ${CLI} ${args} OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 2)
    message(FATAL_ERROR "vallorn-cli ${case}: exit ${status}, not 2\n${out}${err}")
  endif()
  if(NOT err MATCHES "Aufruf")
    message(FATAL_ERROR "vallorn-cli ${case}: no usage text\n${err}")
  endif()
endforeach()
