// Where a test program finds what the build made (the game data's bundle, the art, the sample map, the sandbox's
// program, the schema's descriptor sets) and the content as written, and where it leaves its pictures. The build
// writes them into a small source of each test program's own, so that no other object's command line holds a path
// of the checkout and the compiler cache serves every other object to any checkout.
#pragma once

namespace orbisk::test_paths {

const char* GdBundle();
const char* TextsDir();
const char* TemplatesDir();
// The journeys' own small templates, for a checkout without the content's.
const char* JourneyTemplatesDir();
const char* ArtDir();
const char* MapDataDir();
// The folder of the pictures that tests draw to look at, one subfolder per layout.
const char* ScreensRoot();
const char* SandboxProgram();
// The descriptor sets that protoc writes beside the generated code: the game's schema, the codec tests' own and the
// descriptor schema.
const char* SchemaDescriptors();
const char* WireTestDescriptors();
const char* DescriptorSchemaDescriptors();

}  // namespace orbisk::test_paths
