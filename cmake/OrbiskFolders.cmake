# Every folder of src/ is one OBJECT library (self-registering classes vanish from static ones), made from all the
# .cpp files below it. Adding a file needs no edit here. With ORBISK_SHARED_FOLDERS (the sanitize build) each folder is
# a shared library instead: the forty test programs then load one copy of the client rather than each holding its own,
# which keeps that build folder a few gigabytes smaller and relinks only what changed.
#
#   orbisk_folder(state DEPS net gamedata LIBS dep::fmt)
#
# defines orbisk_state. Programs and tests link whole closures with orbisk_link(), since an OBJECT library passes
# its objects only to the targets that link it directly.

function(orbisk_target_name folder out)
  string(REPLACE "/" "_" name "${folder}")
  set(${out} orbisk_${name} PARENT_SCOPE)
endfunction()

function(orbisk_folder folder)
  cmake_parse_arguments(F "" "PCH" "DEPS;LIBS;EXCLUDE" ${ARGN})
  if(NOT F_PCH)
    set(F_PCH std)
  endif()
  orbisk_target_name(${folder} target)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  # Sources that a generator writes for this folder (orbisk_schema).
  get_property(generated GLOBAL PROPERTY ORBISK_GENERATED_${folder})
  list(APPEND sources ${generated})
  foreach(skip ${F_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${skip}")
  endforeach()
  # Nested folders that are folders of their own (screens/kingdom) are not part of their parent.
  get_property(known GLOBAL PROPERTY ORBISK_FOLDERS)
  foreach(other ${known})
    if(other MATCHES "^${folder}/")
      list(FILTER sources EXCLUDE REGEX "/src/${other}/")
    endif()
  endforeach()

  if(sources)
    add_library(${target} ${ORBISK_FOLDER_KIND} ${sources})
    set(scope PUBLIC)
    target_compile_options(${target} PRIVATE ${ORBISK_CXX_FLAGS})
    orbisk_use_pch(${target} ${F_PCH})
  else()
    # A folder of headers only, so far.
    add_library(${target} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} ${CMAKE_SOURCE_DIR}/src ${CMAKE_BINARY_DIR}/generated)
  foreach(dep ${F_DEPS})
    orbisk_target_name(${dep} dep_target)
    target_link_libraries(${target} ${scope} ${dep_target})
  endforeach()
  target_link_libraries(${target} ${scope} ${F_LIBS})

  set_property(GLOBAL APPEND PROPERTY ORBISK_FOLDERS ${folder})
  set_property(GLOBAL PROPERTY ORBISK_DEPS_${target} ${F_DEPS})
endfunction()

# Every folder declared so far under PREFIX (orbisk_folders_under(screens screens) gives screens/city, screens/shop, …),
# so that what links all screens need not list them.
function(orbisk_folders_under out prefix)
  get_property(known GLOBAL PROPERTY ORBISK_FOLDERS)
  list(FILTER known INCLUDE REGEX "^${prefix}/")
  set(${out} ${known} PARENT_SCOPE)
endfunction()

# The folder and every folder that it needs, lowest first.
function(orbisk_closure out)
  set(result)
  set(todo ${ARGN})
  while(todo)
    list(POP_FRONT todo folder)
    orbisk_target_name(${folder} target)
    if(NOT target IN_LIST result)
      list(APPEND result ${target})
      get_property(deps GLOBAL PROPERTY ORBISK_DEPS_${target})
      list(APPEND todo ${deps})
    endif()
  endwhile()
  list(REVERSE result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links TARGET with the objects of the named folders and of everything they need.
function(orbisk_link target)
  orbisk_closure(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
  target_compile_options(${target} PRIVATE ${ORBISK_CXX_FLAGS})
endfunction()

# orbisk_program(NAME SOURCES... FOLDERS folders...)
function(orbisk_program name)
  cmake_parse_arguments(P "" "" "SOURCES;FOLDERS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  orbisk_link(${name} ${P_FOLDERS})
  orbisk_use_pch(${name} std)
endfunction()

# One test program per folder of tests/, made from every .cpp below it, linked with the named folders.
#   orbisk_tests(core FOLDERS core)
function(orbisk_tests folder)
  cmake_parse_arguments(T "" "" "FOLDERS;LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  file(GLOB support CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  string(REPLACE "/" "_" name "${folder}")
  set(target orbisk_tests_${name})
  add_executable(${target} ${sources} ${support})
  orbisk_link(${target} ${T_FOLDERS})
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${target} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main ${T_LIBS})
  orbisk_use_pch(${target} std)
  orbisk_test_paths(${target})
  # The environment of the tests (no display, the source folder) is set by ./test; a list cannot pass through here.
  gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen")
endfunction()

# Gives TARGET the paths of tests/support/build_paths.h in a source written for it alone: a path in a compile
# definition would be on every object's command line, and the compiler cache would miss them all in another checkout.
# SCREENS names the pictures' folder where it is not the one beside the build folders.
function(orbisk_test_paths target)
  cmake_parse_arguments(P "" "SCREENS" "" ${ARGN})
  if(NOT P_SCREENS)
    set(P_SCREENS ${CMAKE_BINARY_DIR}/../screens)
  endif()
  set(sandbox "")
  if(TARGET orbisk-sandbox)
    set(sandbox "$<TARGET_FILE:orbisk-sandbox>")
  endif()
  get_property(schema GLOBAL PROPERTY ORBISK_SCHEMA_DESCRIPTORS_protocol)
  get_property(wire_test GLOBAL PROPERTY ORBISK_SCHEMA_DESCRIPTORS_wire_test)
  get_property(descriptor GLOBAL PROPERTY ORBISK_SCHEMA_DESCRIPTORS_descriptor)
  set(paths
      GdBundle ${ORBISK_GD_BUNDLE}
      TextsDir ${CMAKE_SOURCE_DIR}/content/texts
      TemplatesDir ${CMAKE_SOURCE_DIR}/content/templates
      JourneyTemplatesDir ${CMAKE_SOURCE_DIR}/tests/journeys/templates
      ArtDir ${ORBISK_ART_DIR}
      MapDataDir ${ORBISK_MAP_DATA_DIR}
      ScreensRoot ${P_SCREENS}
      SandboxProgram "${sandbox}"
      SchemaDescriptors "${schema}"
      WireTestDescriptors "${wire_test}"
      DescriptorSchemaDescriptors "${descriptor}")
  set(content "// Written by the build for ${target}.\n#include \"support/build_paths.h\"\n\nnamespace orbisk::test_paths {\n\n")
  while(paths)
    list(POP_FRONT paths name value)
    string(APPEND content "const char* ${name}() { return \"${value}\"; }\n")
  endwhile()
  string(APPEND content "\n}  // namespace orbisk::test_paths\n")
  set(source ${CMAKE_BINARY_DIR}/test_paths/${target}.cpp)
  file(GENERATE OUTPUT ${source} CONTENT "${content}")
  target_sources(${target} PRIVATE ${source})
endfunction()
