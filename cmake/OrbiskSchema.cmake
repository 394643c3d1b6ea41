# The schema compiler and the rule that runs it.
#
# protoc-gen-orbisk (tools/protogen) is a protoc plug-in built for the build machine. orbisk_schema() runs protoc
# with it over a folder of .proto files into ${CMAKE_BINARY_DIR}/generated/<INCLUDE>/: records, their fields by name,
# codecs, registry and service tables, plus a descriptor set of the same schema for tests that want an outside
# witness. Nothing generated is committed.

find_program(ORBISK_PROTOC protoc REQUIRED)
find_library(ORBISK_LIBPROTOC protoc REQUIRED)

file(GLOB protogen_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/protogen/*.cpp)
add_executable(protoc-gen-orbisk ${protogen_sources})
target_link_libraries(protoc-gen-orbisk PRIVATE ${ORBISK_LIBPROTOC} dep::protobuf)
# A tool that runs during the build: no sanitizers, whatever the preset.
target_compile_options(protoc-gen-orbisk PRIVATE ${ORBISK_WARNINGS} -fno-sanitize=all)
target_link_options(protoc-gen-orbisk PRIVATE -fno-sanitize=all)
set_target_properties(protoc-gen-orbisk PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

# orbisk_schema(NAME DIR dir INCLUDE include-dir NAMESPACE ns [MACRO prefix] [HOOKS file] [KEYS file]
#               [PCH pch-name] [CODEC_SLICES n])
#
# Generates from DIR/*.proto. CODEC_SLICES (1 by default) spreads the codecs over that many sources of about equal
# weight, which compile side by side. The sources go to the global property ORBISK_GENERATED_<NAME>, which orbisk_folder
# of that name compiles; ORBISK_SCHEMA_DESCRIPTORS_<NAME> holds the path of the descriptor set. PCH names a
# precompiled header of the standard headers and the generated records.
function(orbisk_schema name)
  cmake_parse_arguments(S "" "DIR;INCLUDE;NAMESPACE;MACRO;HOOKS;KEYS;PCH;CODEC_SLICES" "" ${ARGN})
  if(NOT S_CODEC_SLICES)
    set(S_CODEC_SLICES 1)
  endif()
  file(GLOB protos CONFIGURE_DEPENDS ${S_DIR}/*.proto)
  if(NOT protos)
    return()
  endif()
  set(root ${CMAKE_BINARY_DIR}/generated)
  set(out ${root}/${S_INCLUDE})
  set(headers ${out}/forward.h ${out}/messages.h ${out}/fields.h ${out}/codecs.h ${out}/services.h)
  set(sources ${out}/registry.cpp)
  math(EXPR last_slice "${S_CODEC_SLICES} - 1")
  foreach(slice RANGE ${last_slice})
    list(APPEND sources ${out}/codecs_${slice}.cpp)
  endforeach()
  set(options namespace=${S_NAMESPACE},include=${S_INCLUDE},codec_slices=${S_CODEC_SLICES})
  if(S_MACRO)
    string(APPEND options ,macro=${S_MACRO})
  endif()
  set(depends protoc-gen-orbisk ${protos})
  if(S_HOOKS)
    string(APPEND options ,hooks=${S_HOOKS})
    list(APPEND depends ${S_HOOKS})
  endif()
  if(S_KEYS)
    string(APPEND options ,keys=${S_KEYS})
    list(APPEND depends ${S_KEYS})
  endif()
  set(descriptors ${out}/schema.desc)
  # protoc writes into a staging folder and only files whose text changed are copied over, so that relinking the
  # schema compiler (or touching a .proto without changing what it says) does not rebuild everything that includes
  # the records.
  set(stage ${CMAKE_BINARY_DIR}/generated.stage)
  set(staged)
  foreach(file ${headers} ${sources} ${descriptors})
    file(RELATIVE_PATH rel ${root} ${file})
    list(APPEND staged ${stage}/${rel})
  endforeach()
  add_custom_command(
    OUTPUT ${headers} ${sources} ${descriptors}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${out} ${stage}/${S_INCLUDE}
    COMMAND ${ORBISK_PROTOC} --plugin=protoc-gen-orbisk=$<TARGET_FILE:protoc-gen-orbisk> -I ${S_DIR}
            --orbisk_out=${stage} --orbisk_opt=${options} --descriptor_set_out=${stage}/${S_INCLUDE}/schema.desc
            --include_imports --include_source_info ${protos}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${staged} ${out}
    DEPENDS ${depends}
    COMMENT "Compiling the schema ${name}"
    VERBATIM)
  add_custom_target(orbisk_schema_${name} DEPENDS ${headers} ${sources} ${descriptors})
  set_property(GLOBAL PROPERTY ORBISK_GENERATED_${name} ${sources})
  set_property(GLOBAL PROPERTY ORBISK_SCHEMA_DESCRIPTORS_${name} ${descriptors})
  if(S_PCH)
    set(pch_header ${out}/pch.h)
    file(WRITE ${pch_header}.in "// The standard headers and the generated records, compiled once.\n#pragma once\n\n"
                                 "#include \"pch/std.h\"\n#include \"${S_INCLUDE}/messages.h\"\n")
    configure_file(${pch_header}.in ${pch_header} COPYONLY)
    orbisk_pch(${S_PCH} ${pch_header} INCLUDES ${CMAKE_SOURCE_DIR}/src ${root} DEPENDS ${out}/messages.h)
  endif()
endfunction()
