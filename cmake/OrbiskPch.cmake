# Precompiled headers that ccache can reuse across checkouts.
#
# target_precompile_headers never hits ccache across checkouts, so each header is compiled here by a plain custom
# command with exactly the flags of the targets that use it. Beside the .pch goes its preprocessed text, the
# .pch.sum, which ccache hashes instead of the binary (CCACHE_PCH_EXTSUM). Users get it through -include-pch.

function(orbisk_flags_for_pch out)
  separate_arguments(base UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  string(TOUPPER "${CMAKE_BUILD_TYPE}" config)
  separate_arguments(config_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS_${config}}")
  set(${out} ${base} ${config_flags} ${ORBISK_CXX_FLAGS} -std=c++20 PARENT_SCOPE)
endfunction()

# orbisk_pch(NAME HEADER [INCLUDES dirs...] [DEPENDS files...]) defines the precompiled header NAME from HEADER.
# DEPENDS names generated headers that HEADER includes, so that they exist before the first build of it.
function(orbisk_pch name header)
  cmake_parse_arguments(PCH "" "" "INCLUDES;DEPENDS" ${ARGN})
  orbisk_flags_for_pch(flags)
  set(includes)
  foreach(dir ${PCH_INCLUDES})
    list(APPEND includes -I${dir})
  endforeach()
  set(dir ${CMAKE_BINARY_DIR}/pch)
  set(pch ${dir}/${name}.pch)
  add_custom_command(
    OUTPUT ${pch} ${pch}.sum
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${includes} -x c++-header -Xclang -fno-pch-timestamp
            -MD -MF ${pch}.d -MT ${pch} -o ${pch} ${header}
    COMMAND ${CMAKE_CXX_COMPILER} ${flags} ${includes} -x c++-header -E -P -dD -o ${pch}.sum ${header}
    DEPENDS ${header} ${PCH_DEPENDS}
    DEPFILE ${pch}.d
    COMMENT "Precompiling ${name}"
    VERBATIM)
  add_custom_target(orbisk_pch_${name} DEPENDS ${pch} ${pch}.sum)
  set_property(GLOBAL PROPERTY ORBISK_PCH_${name} ${pch})
endfunction()

# orbisk_use_pch(TARGET NAME) compiles every C++ source of TARGET with the precompiled header NAME.
function(orbisk_use_pch target name)
  get_property(pch GLOBAL PROPERTY ORBISK_PCH_${name})
  if(NOT pch)
    message(FATAL_ERROR "No precompiled header named ${name}")
  endif()
  add_dependencies(${target} orbisk_pch_${name})
  target_compile_options(${target} PRIVATE "SHELL:-include-pch ${pch}")
  get_target_property(sources ${target} SOURCES)
  foreach(src ${sources})
    if(src MATCHES "\\.cpp$")
      set_property(SOURCE ${src} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${pch})
    endif()
  endforeach()
endfunction()
