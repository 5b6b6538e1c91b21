# Copies the files that ship with Quenvo into the program folder. A file is copied when the
# program folder lacks it or holds an older copy; a file the user changed there since (newer
# than the shipped one) is kept, so a rebuild never undoes the user's own settings or templates.
# Usage: cmake -DSOURCE=<progdir> -DDEST=<program folder> -P LayOutProgramFolder.cmake
file(GLOB_RECURSE shipped RELATIVE "${SOURCE}" "${SOURCE}/*")
foreach(name IN LISTS shipped)
  set(from "${SOURCE}/${name}")
  set(to "${DEST}/${name}")
  if(NOT EXISTS "${to}" OR "${from}" IS_NEWER_THAN "${to}")
    get_filename_component(folder "${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${from}" "${to}")
  endif()
endforeach()
