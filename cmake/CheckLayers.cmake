# The game libraries depend one way. Run as a script:
#   cmake -DSRC=<src folder> [-DORDER=core,player,...] -P cmake/CheckLayers.cmake
# It reads every #include "<folder>/..." of src/<game folder>/ and src/platform/ and fails with
# `file:line: ...` when a library includes one above it (or the platform includes the game).
# The build runs it on every build (target check_layers) and the suite runs it as a test.
if(NOT DEFINED SRC)
  message(FATAL_ERROR "CheckLayers: pass -DSRC=<src folder>")
endif()
if(DEFINED ORDER)
  string(REPLACE "," ";" ORDER "${ORDER}")
else()
  # Lowest first, as TENFOLD_GAME_MODULES in the top-level CMakeLists.txt (which passes it).
  set(ORDER core player combat enemies ads missions frontend)
endif()

set(_problems "")
function(tf_check_folder folder rank)
  file(GLOB_RECURSE _files "${SRC}/${folder}/*.h" "${SRC}/${folder}/*.cpp")
  foreach(f IN LISTS _files)
    file(STRINGS "${f}" _lines)
    set(_n 0)
    foreach(line IN LISTS _lines)
      math(EXPR _n "${_n} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z_]+)/")
        set(_to "${CMAKE_MATCH_1}")
        list(FIND ORDER "${_to}" _to_rank)
        if(_to_rank GREATER rank)
          file(RELATIVE_PATH _rel "${SRC}/.." "${f}")
          list(APPEND _problems
               "${_rel}:${_n}: ${folder} includes ${_to}, which sits above it")
        endif()
      endif()
    endforeach()
  endforeach()
  set(_problems "${_problems}" PARENT_SCOPE)
endfunction()

tf_check_folder(platform -1)
set(_rank 0)
foreach(m IN LISTS ORDER)
  if(IS_DIRECTORY "${SRC}/${m}")
    tf_check_folder(${m} ${_rank})
  endif()
  math(EXPR _rank "${_rank} + 1")
endforeach()

if(_problems)
  list(JOIN _problems "\n" _text)
  string(REPLACE ";" " < " _order "${ORDER}")
  # Printed unwrapped, one `file:line: ...` per line, before the failure.
  message(NOTICE "${_text}")
  message(FATAL_ERROR "The game libraries depend one way (${_order}); "
                      "a lower one reaches a higher one through an interface it declares "
                      "(docs/architecture.md).")
endif()
