# Flags shared by every target of ours. They are kept in one list so that the precompiled headers are built with
# exactly the flags that use them.
set(ORBISK_WARNINGS -Wall -Wextra -Wnon-virtual-dtor -Wimplicit-fallthrough -Wno-unused-parameter -Werror)
# -pthread everywhere: pkg-config adds it for SDL2, GLib and Pango, and a precompiled header must agree with its users.
set(ORBISK_CXX_FLAGS ${ORBISK_WARNINGS} -ffp-contract=off -fno-fast-math -D_GLIBCXX_ASSERTIONS -pthread)

# The folders as shared libraries (see OrbiskFolders.cmake). Everything is then position-independent, the precompiled
# headers included, and every library a program names is loaded, since nothing calls the self-registering ones by name.
option(ORBISK_SHARED_FOLDERS "Build every source folder as a shared library" OFF)
if(ORBISK_SHARED_FOLDERS)
  set(ORBISK_FOLDER_KIND SHARED)
  list(APPEND ORBISK_CXX_FLAGS -fPIC)
  add_link_options(-Wl,--no-as-needed)
  set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
else()
  set(ORBISK_FOLDER_KIND OBJECT)
endif()

find_program(ORBISK_MOLD mold)
find_program(ORBISK_LLD NAMES ld.lld-16 ld.lld)
if(ORBISK_MOLD)
  add_link_options(-fuse-ld=mold)
elseif(ORBISK_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# ccache that hits across checkouts: paths relative to the checkout, the precompiled header hashed by its
# preprocessed text (the .pch.sum beside it) rather than by its bytes.
find_program(ORBISK_CCACHE ccache)
if(ORBISK_CCACHE)
  set(ORBISK_LAUNCHER ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
                      CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
                      ${ORBISK_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${ORBISK_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${ORBISK_LAUNCHER})
endif()

# What each compile costs, in processor time, for weighing the build apart from the machine's load: every compile
# appends its figures to the log that ORBISK_COMPILE_TIMES names (benchmarks/build_times.sh --objects).
set(ORBISK_COMPILE_TIMES "" CACHE FILEPATH "Log of each compile's processor and real time; empty for none")
if(ORBISK_COMPILE_TIMES)
  set(timed ${CMAKE_SOURCE_DIR}/benchmarks/timed_compile.sh ${ORBISK_COMPILE_TIMES})
  if(NOT ORBISK_CCACHE)
    set(ORBISK_LAUNCHER)
  endif()
  set(CMAKE_CXX_COMPILER_LAUNCHER ${timed} ${ORBISK_LAUNCHER})
  set(CMAKE_C_COMPILER_LAUNCHER ${timed} ${ORBISK_LAUNCHER})
endif()
