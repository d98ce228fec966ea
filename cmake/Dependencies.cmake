# Every dependency comes from a Debian package; see tools/bootstrap.sh for the list.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
find_package(nlohmann_json 3 CONFIG REQUIRED)
find_package(glm CONFIG REQUIRED)
find_package(CLI11 CONFIG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(LZ4 REQUIRED IMPORTED_TARGET liblz4)  # the navigation cache's compressor
# Debian's BulletConfig.cmake is unusable (no targets, a library that is not shipped).
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)

# Recast/Detour ship neither a CMake config nor a pkg-config file, and their headers
# include each other without a prefix.
find_path(RECAST_INCLUDE_DIR Recast.h PATH_SUFFIXES recastnavigation REQUIRED)
foreach(lib Recast Detour DetourCrowd DetourTileCache)
  find_library(${lib}_LIBRARY ${lib} REQUIRED)
endforeach()
add_library(tf_recast INTERFACE)
target_include_directories(tf_recast SYSTEM INTERFACE ${RECAST_INCLUDE_DIR})
target_link_libraries(tf_recast INTERFACE ${DetourTileCache_LIBRARY} ${DetourCrowd_LIBRARY}
                      ${Detour_LIBRARY} ${Recast_LIBRARY})
