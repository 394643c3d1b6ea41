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
# The start-up loads the login screen's templates as the bundle "scene_login".
list(APPEND bundle_args --bundle
     scene_login=${CMAKE_SOURCE_DIR}/content/templates:Connection/LoginScreen.xml:Pc/Connection/LoginScreen.xml)
file(GLOB ORBISK_BUNDLEPACK_SOURCES CONFIGURE_DEPENDS ${ORBISK_BUNDLEPACK_DIR}/*.py)
list(FILTER ORBISK_BUNDLEPACK_SOURCES EXCLUDE REGEX "/test_[^/]*\\.py$")

# The art step makes its files while building, after configuration has globbed, so the packer runs on every build;
# it compares what it would write with what is there and touches nothing that is unchanged.
add_custom_target(
  orbisk_bundles ALL
  COMMAND Python3::Interpreter ${ORBISK_BUNDLEPACK_DIR}/bundlepack.py ${bundle_args} --out ${ORBISK_BUNDLES_OUT}
          --resources ${CMAKE_BINARY_DIR}/content/resources
  BYPRODUCTS ${ORBISK_BUNDLES_OUT}/desktop/png/manifest_binary.bytes
  COMMENT "Packing the asset bundles"
  VERBATIM)
if(TARGET orbisk_art)
  add_dependencies(orbisk_bundles orbisk_art)
endif()
if(TARGET orbisk_sounds)
  add_dependencies(orbisk_bundles orbisk_sounds)
endif()
# The map's generator draws the mini-map's pictures among the art.
add_dependencies(orbisk_bundles orbisk_map_data)

add_test(NAME bundlepack COMMAND Python3::Interpreter -B -m unittest discover -s ${ORBISK_BUNDLEPACK_DIR} -p "test_*.py")
