# Packs the sample game data (content/gamedata, readable source) into ${CMAKE_BINARY_DIR}/content/gd_bundle.bytes,
# which the sandbox serves, and puts the same bytes among the built-in resources as GD/gd_bundle.bytes, which the
# client reads at a first start.
# The packer reads the schema from its compiled descriptor set, ${CMAKE_BINARY_DIR}/schema.pb. Both steps rerun only
# when their inputs change, and the same inputs give the same bytes.

find_program(ORBISK_PROTOC protoc REQUIRED)
find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)

set(ORBISK_SCHEMA_PB ${CMAKE_BINARY_DIR}/schema.pb)
set(ORBISK_GD_BUNDLE ${CMAKE_BINARY_DIR}/content/gd_bundle.bytes)
set(ORBISK_GD_BUILT_IN ${CMAKE_BINARY_DIR}/content/resources/GD/gd_bundle.bytes)
set(ORBISK_GDPACK_DIR ${CMAKE_SOURCE_DIR}/tools/gdpack)

file(GLOB ORBISK_SCHEMA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/schema/*.proto)
add_custom_command(
  OUTPUT ${ORBISK_SCHEMA_PB}
  COMMAND ${ORBISK_PROTOC} -I ${CMAKE_SOURCE_DIR}/schema --descriptor_set_out=${ORBISK_SCHEMA_PB} --include_imports
          ${ORBISK_SCHEMA_FILES}
  DEPENDS ${ORBISK_SCHEMA_FILES}
  COMMENT "Compiling the schema's descriptor set"
  VERBATIM)

file(GLOB ORBISK_GAMEDATA_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/gamedata/*.py
     ${CMAKE_SOURCE_DIR}/content/gamedata/*.json)
file(GLOB ORBISK_GDPACK_SOURCES CONFIGURE_DEPENDS ${ORBISK_GDPACK_DIR}/*.py)
list(FILTER ORBISK_GDPACK_SOURCES EXCLUDE REGEX "/test_[^/]*\\.py$")
add_custom_command(
  OUTPUT ${ORBISK_GD_BUNDLE} ${ORBISK_GD_BUILT_IN}
  COMMAND Python3::Interpreter ${ORBISK_GDPACK_DIR}/gdpack.py --schema ${ORBISK_SCHEMA_PB}
          --content ${CMAKE_SOURCE_DIR}/content/gamedata --out ${ORBISK_GD_BUNDLE}
  COMMAND ${CMAKE_COMMAND} -E copy ${ORBISK_GD_BUNDLE} ${ORBISK_GD_BUILT_IN}
  DEPENDS ${ORBISK_SCHEMA_PB} ${ORBISK_GAMEDATA_SOURCES} ${ORBISK_GDPACK_SOURCES}
  COMMENT "Packing the sample game data"
  VERBATIM)
add_custom_target(orbisk_gd_bundle ALL DEPENDS ${ORBISK_GD_BUNDLE} ${ORBISK_GD_BUILT_IN})

add_test(NAME gdpack COMMAND Python3::Interpreter -B -m unittest discover -s ${ORBISK_GDPACK_DIR} -p "test_*.py")
set_tests_properties(gdpack PROPERTIES ENVIRONMENT
  "ORBISK_PROTOC=${ORBISK_PROTOC};ORBISK_SCHEMA_DIR=${CMAKE_SOURCE_DIR}/schema;ORBISK_GD_BUNDLE=${ORBISK_GD_BUNDLE};ORBISK_GAMEDATA=${CMAKE_SOURCE_DIR}/content/gamedata")

# Folders of the content that go as they are beside the rest of it: the texts (content/texts/<language>/*.json),
# where the localization service reads them, and the screens' templates (content/templates), where the UI reads
# them. Each is copied anew when a file of its kind changes.
function(orbisk_copy_content name pattern)
  set(out ${CMAKE_BINARY_DIR}/content/${name})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/${name}/${pattern})
  add_custom_command(
    OUTPUT ${out}.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${out}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/content/${name} ${out}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}.stamp
    DEPENDS ${sources}
    COMMENT "Copying the ${name}"
    VERBATIM)
  add_custom_target(orbisk_${name} ALL DEPENDS ${out}.stamp)
endfunction()
set(ORBISK_TEXTS_DIR ${CMAKE_BINARY_DIR}/content/texts)
orbisk_copy_content(texts "*.json")
orbisk_copy_content(templates "*.xml")

# The sample kingdom map's data files (decor, locked cells, weather masks, ground tiles), generated from a seed into
# ${CMAKE_BINARY_DIR}/content/map and the built-in resources. The same seed gives the same bytes.
set(ORBISK_MAP_SEED 1024 CACHE STRING "Seed of the sample kingdom map")
set(ORBISK_MAP_DATA_DIR ${CMAKE_BINARY_DIR}/content/map)
set(ORBISK_MAPGEN ${CMAKE_SOURCE_DIR}/tools/mapgen/mapgen.py)
add_custom_command(
  OUTPUT ${ORBISK_MAP_DATA_DIR}.stamp
  COMMAND Python3::Interpreter ${ORBISK_MAPGEN} --seed ${ORBISK_MAP_SEED} --out ${CMAKE_BINARY_DIR}/content
          --stamp ${ORBISK_MAP_DATA_DIR}.stamp
  DEPENDS ${ORBISK_MAPGEN} ${CMAKE_SOURCE_DIR}/tools/mapgen/minimap.py
  COMMENT "Generating the sample kingdom map"
  VERBATIM)
add_custom_target(orbisk_map_data ALL DEPENDS ${ORBISK_MAP_DATA_DIR}.stamp)
add_test(NAME mapgen COMMAND Python3::Interpreter -B -m unittest discover -s ${CMAKE_SOURCE_DIR}/tools/mapgen
         -p "test_*.py")
