# SPDX-License-Identifier: GPL-2.0-or-later
# The files an installation into PREFIX (relative, e.g. "usr") holds: sets
# expected_files to their sorted paths. Inputs: SOURCE (the source tree),
# GAMEDATA (the data set the build assembled).
function(vallorn_expected_files prefix)
  set(files
    ${prefix}/games/vallorn ${prefix}/games/konstrukt ${prefix}/games/vallorn-cli
    ${prefix}/share/applications/vallorn.desktop ${prefix}/share/applications/konstrukt.desktop
    ${prefix}/share/metainfo/org.example.vallorn.metainfo.xml
    ${prefix}/share/man/man6/vallorn.6.gz ${prefix}/share/man/man6/konstrukt.6.gz
    ${prefix}/share/man/man1/vallorn-cli.1.gz
    ${prefix}/share/doc/vallorn/README.md ${prefix}/share/doc/vallorn/copyright
    ${prefix}/share/doc/vallorn/changelog.gz)
  file(GLOB docs RELATIVE ${SOURCE}/docs ${SOURCE}/docs/*.md)
  foreach(doc ${docs})
    list(APPEND files ${prefix}/share/doc/vallorn/${doc})
  endforeach()
  # The sizes of the hicolor theme's application icons.
  foreach(size 16 22 24 32 48 64 128 256)
    foreach(name vallorn konstrukt)
      list(APPEND files ${prefix}/share/icons/hicolor/${size}x${size}/apps/${name}.png)
    endforeach()
  endforeach()
  # The data set: the committed files and the drawn pictures, nothing that a
  # game run from the build tree may have left in the build's copy.
  file(GLOB_RECURSE text_files RELATIVE ${SOURCE}/gamedata ${SOURCE}/gamedata/*)
  foreach(file ${text_files})
    list(APPEND files ${prefix}/share/vallorn/${file})
  endforeach()
  foreach(folder landscape figures menue)
    file(GLOB pictures RELATIVE ${GAMEDATA} ${GAMEDATA}/${folder}/*.bmp)
    if(NOT pictures)
      message(FATAL_ERROR "the build's data set has no pictures in ${folder}")
    endif()
    foreach(file ${pictures})
      list(APPEND files ${prefix}/share/vallorn/${file})
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES files)
  list(SORT files)
  set(expected_files ${files} PARENT_SCOPE)
endfunction()

# Fails with both lists' differences when actual differs from expected.
function(vallorn_compare_lists what expected actual)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${actual})
  set(extra ${actual})
  list(REMOVE_ITEM extra ${expected})
  if(missing OR extra)
    string(REPLACE ";" "\n  " missing "${missing}")
    string(REPLACE ";" "\n  " extra "${extra}")
    message(FATAL_ERROR "${what}\nmissing:\n  ${missing}\nunexpected:\n  ${extra}")
  endif()
endfunction()
