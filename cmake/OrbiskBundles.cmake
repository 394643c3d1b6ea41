# Packs content into asset bundles under ${CMAKE_BINARY_DIR}/content/bundles: one zip per bundle at
# Bundles/<platform>/<name>/<hash>/<name>, the manifest beside them (binary and XML), and a copy of the binary manifest
# among the built-in resources. Sources: every folder below content/bundles, and the generated art and sounds when the
# art step has made them. The packer writes only files whose bytes change, and the same inputs give the same bytes.

find_package(Python3 3.9 REQUIRED COMPONENTS Interpreter)

set(ORBISK_BUNDLEPACK_DIR ${CMAKE_SOURCE_DIR}/tools/bundlepack)
set(ORBISK_BUNDLES_OUT ${CMAKE_BINARY_DIR}/content/bundles)

set(ORBISK_BUNDLE_SOURCES ${CMAKE_SOURCE_DIR}/content/bundles ${CMAKE_BINARY_DIR}/content/art
    ${CMAKE_BINARY_DIR}/content/sounds)
set(bundle_args)
foreach(source ${ORBISK_BUNDLE_SOURCES})
  list(APPEND bundle_args --source ${source})
endforeach()
# The start-up loads the login screen's templates, and the cover shown while states change, as the bundle
# "scene_login".
list(
  APPEND
  bundle_args
  --bundle
  scene_login=${CMAKE_SOURCE_DIR}/content/templates:Connection/LoginScreen.xml:Pc/Connection/LoginScreen.xml:Fades/SwapSceneScreen.xml
)
file(GLOB ORBISK_BUNDLEPACK_SOURCES CONFIGURE_DEPENDS ${ORBISK_BUNDLEPACK_DIR}/*.py)
list(FILTER ORBISK_BUNDLEPACK_SOURCES EXCLUDE REGEX "/test_[^/]*\\.py$")

# The packer runs when one of its inputs is newer than its last run: a file below content/bundles or of the login
# scene, the packer itself, or the outputs of the steps that make art, sounds and the mini-map.
file(GLOB_RECURSE ORBISK_BUNDLE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/bundles/*)
set(bundle_inputs ${ORBISK_BUNDLEPACK_SOURCES} ${ORBISK_BUNDLE_FILES} ${ORBISK_MAP_DATA_DIR}.stamp
    ${CMAKE_SOURCE_DIR}/content/templates/Connection/LoginScreen.xml
    ${CMAKE_SOURCE_DIR}/content/templates/Pc/Connection/LoginScreen.xml
    ${CMAKE_SOURCE_DIR}/content/templates/Fades/SwapSceneScreen.xml)
if(TARGET orbisk_art)
  list(APPEND bundle_inputs ${ORBISK_ART_DIR}/index.json)
endif()
if(TARGET orbisk_sounds)
  list(APPEND bundle_inputs ${ORBISK_SOUNDS_DIR}/index.json)
endif()
set(ORBISK_BUNDLES_STAMP ${ORBISK_BUNDLES_OUT}.stamp)
add_custom_command(
  OUTPUT ${ORBISK_BUNDLES_STAMP}
  COMMAND Python3::Interpreter ${ORBISK_BUNDLEPACK_DIR}/bundlepack.py ${bundle_args} --out ${ORBISK_BUNDLES_OUT}
          --resources ${CMAKE_BINARY_DIR}/content/resources
  COMMAND ${CMAKE_COMMAND} -E touch ${ORBISK_BUNDLES_STAMP}
  BYPRODUCTS ${ORBISK_BUNDLES_OUT}/desktop/png/manifest_binary.bytes
  DEPENDS ${bundle_inputs}
  COMMENT "Packing the asset bundles"
  VERBATIM)
add_custom_target(orbisk_bundles ALL DEPENDS ${ORBISK_BUNDLES_STAMP})
if(TARGET orbisk_art)
  add_dependencies(orbisk_bundles orbisk_art)
endif()
if(TARGET orbisk_sounds)
  add_dependencies(orbisk_bundles orbisk_sounds)
endif()
# The map's generator draws the mini-map's pictures among the art.
add_dependencies(orbisk_bundles orbisk_map_data)

add_test(NAME bundlepack COMMAND Python3::Interpreter -B -m unittest discover -s ${ORBISK_BUNDLEPACK_DIR} -p "test_*.py")
