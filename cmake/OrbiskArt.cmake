# Draws the art and synthesises the sounds at build time into ${CMAKE_BINARY_DIR}/content/art and
# ${CMAKE_BINARY_DIR}/content/sounds, and the chat's emoji into the built-in resources. The art kit is Python
# (tools/artkit) with a small rasteriser of ours over librsvg; the pictograms come from the cache that
# tools/setup/fetch-pictograms fills. Both steps rerun only when their inputs change, and each redraws only what
# changed.

set(ORBISK_ARTKIT_DIR ${CMAKE_SOURCE_DIR}/tools/artkit)
set(ORBISK_ART_DIR ${CMAKE_BINARY_DIR}/content/art)
set(ORBISK_SOUNDS_DIR ${CMAKE_BINARY_DIR}/content/sounds)
# The chat's emoji atlas, among the built-in resources.
set(ORBISK_SMILES_DIR ${CMAKE_BINARY_DIR}/content/resources/Emojies)
set(ORBISK_PICTOGRAMS ${CMAKE_SOURCE_DIR}/build/cache/game-icons/icons.json)

add_executable(orbisk_svg_raster ${ORBISK_ARTKIT_DIR}/svg_raster.cpp)
# A build-time tool: no sanitizer, so that the thread sanitizer's build does not stop on the SVG library's own races.
target_compile_options(orbisk_svg_raster PRIVATE ${ORBISK_CXX_FLAGS} -fno-sanitize=all)
target_link_options(orbisk_svg_raster PRIVATE -fno-sanitize=all)
target_link_libraries(orbisk_svg_raster PRIVATE dep::rsvg dep::threads)

add_custom_command(
  OUTPUT ${ORBISK_PICTOGRAMS}
  COMMAND ${CMAKE_SOURCE_DIR}/tools/setup/fetch-pictograms
  COMMENT "Fetching the pictograms"
  VERBATIM)

file(GLOB ORBISK_ARTKIT_SOURCES CONFIGURE_DEPENDS ${ORBISK_ARTKIT_DIR}/*.py)
list(FILTER ORBISK_ARTKIT_SOURCES EXCLUDE REGEX "/test_[^/]*\\.py$")
file(GLOB ORBISK_ART_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/art/*)
file(GLOB ORBISK_SOUND_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/sounds/*)
file(GLOB ORBISK_ART_GAMEDATA CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/gamedata/*.py
     ${CMAKE_SOURCE_DIR}/content/gamedata/*.json ${CMAKE_SOURCE_DIR}/schema/*.proto
     ${CMAKE_SOURCE_DIR}/tools/gdpack/content.py)

add_custom_command(
  OUTPUT ${ORBISK_ART_DIR}/index.json
  COMMAND Python3::Interpreter -B ${ORBISK_ARTKIT_DIR}/artkit.py --content ${CMAKE_SOURCE_DIR}/content
          --schema ${CMAKE_SOURCE_DIR}/schema --pictograms ${ORBISK_PICTOGRAMS}
          --raster $<TARGET_FILE:orbisk_svg_raster> --out ${ORBISK_ART_DIR} --work ${CMAKE_BINARY_DIR}/artkit
  COMMAND Python3::Interpreter -B ${ORBISK_ARTKIT_DIR}/smiles.py --raster $<TARGET_FILE:orbisk_svg_raster>
          --out ${ORBISK_SMILES_DIR} --work ${CMAKE_BINARY_DIR}/artkit-smiles
  BYPRODUCTS ${ORBISK_SMILES_DIR}/SmilesData.json
  DEPENDS orbisk_svg_raster ${ORBISK_PICTOGRAMS} ${ORBISK_ARTKIT_SOURCES} ${ORBISK_ART_SOURCES}
          ${ORBISK_ART_GAMEDATA}
  COMMENT "Drawing the art"
  VERBATIM)
add_custom_target(orbisk_art ALL DEPENDS ${ORBISK_ART_DIR}/index.json)

add_custom_command(
  OUTPUT ${ORBISK_SOUNDS_DIR}/index.json
  COMMAND Python3::Interpreter -B ${ORBISK_ARTKIT_DIR}/synth.py --recipes ${CMAKE_SOURCE_DIR}/content/sounds
          --out ${ORBISK_SOUNDS_DIR}
  DEPENDS ${ORBISK_ARTKIT_DIR}/synth.py ${ORBISK_SOUND_SOURCES}
  COMMENT "Synthesising the sounds"
  VERBATIM)
add_custom_target(orbisk_sounds ALL DEPENDS ${ORBISK_SOUNDS_DIR}/index.json)

add_test(NAME artkit COMMAND Python3::Interpreter -B -m unittest discover -s ${ORBISK_ARTKIT_DIR} -p "test_*.py")
set_tests_properties(artkit PROPERTIES ENVIRONMENT
  "ORBISK_ART_DIR=${ORBISK_ART_DIR};ORBISK_SOUNDS_DIR=${ORBISK_SOUNDS_DIR};ORBISK_CONTENT=${CMAKE_SOURCE_DIR}/content;ORBISK_SCHEMA_DIR=${CMAKE_SOURCE_DIR}/schema;ORBISK_PICTOGRAMS=${ORBISK_PICTOGRAMS};ORBISK_SVG_RASTER=$<TARGET_FILE:orbisk_svg_raster>")
