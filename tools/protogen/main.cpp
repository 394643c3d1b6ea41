// protoc-gen-orbisk: turns the schema into plain records, straight-line codecs over the wire library, enum name
// tables, the type registry and the service tables. Run by the build as
//   protoc --plugin=protoc-gen-orbisk=<this> --orbisk_out=<dir> --orbisk_opt=namespace=...,include=...,hooks=...
#include <google/protobuf/compiler/code_generator.h>
#include <google/protobuf/compiler/plugin.h>
#include <google/protobuf/io/zero_copy_stream.h>

#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "emitters.h"
#include "schema_model.h"

namespace protogen {

namespace {

// Splits protoc's comma-separated key=value list. A key that is absent leaves the value Options
// starts with, and a key given twice takes the later value. An unknown key is an error, so a
// misspelt option stops the build instead of being ignored.
Options ParseOptions(const std::string& parameter) {
  Options options;
  std::vector<std::pair<std::string, std::string>> pairs;
  pb::compiler::ParseGeneratorParameter(parameter, &pairs);
  for (const auto& [key, value] : pairs) {
    if (key == "namespace") {
      options.Namespace = value;
    } else if (key == "include") {
      options.IncludeDir = value;
    } else if (key == "macro") {
      options.MacroPrefix = value;
    } else if (key == "hooks") {
      options.HooksFile = value;
    } else if (key == "keys") {
      options.KeysFile = value;
    } else if (key == "codec_slices") {
      options.CodecSlices = std::stoi(value);
      // SliceTypes computes slices - 1 in an unsigned type, which would wrap around at 0, and the
      // generated registry needs at least one slice to list any type.
      if (options.CodecSlices < 1) throw std::runtime_error("codec_slices must be at least 1");
    } else {
      throw std::runtime_error("unknown option " + key);
    }
  }
  return options;
}

// Copies the text into blocks that the stream lends, whose sizes the stream chooses. An empty text
// still opens the file.
void Emit(pb::compiler::GeneratorContext* context, const std::string& name, const std::string& text) {
  std::unique_ptr<pb::io::ZeroCopyOutputStream> stream(context->Open(name));
  size_t written = 0;
  while (written < text.size()) {
    void* buffer = nullptr;
    int size = 0;
    if (!stream->Next(&buffer, &size)) throw std::runtime_error("cannot write " + name);
    const auto n = std::min(static_cast<size_t>(size), text.size() - written);
    std::memcpy(buffer, text.data() + written, n);
    written += n;
    // Hands back the unused tail of the last block, which would otherwise count as part of the
    // file. With 8192-byte blocks a text of 10000 bytes takes 8192, then 1808, and returns 6384.
    if (n < static_cast<size_t>(size)) stream->BackUp(size - static_cast<int>(n));
  }
}

// Both entry points end in GenerateAll, which builds one SchemaModel and passes it to every
// emitter.
class Generator final : public pb::compiler::CodeGenerator {
 public:
  bool Generate(const pb::FileDescriptor* file, const std::string& parameter, pb::compiler::GeneratorContext* context,
                std::string* error) const override {
    return GenerateAll({file}, parameter, context, error);
  }

  // The registry and the service tables span the whole schema, so all files are compiled together.
  bool GenerateAll(const std::vector<const pb::FileDescriptor*>& files, const std::string& parameter,
                   pb::compiler::GeneratorContext* context, std::string* error) const override {
    // Parsing, the model and the emitters report trouble by throwing; here it becomes the error
    // text and false return that protoc expects. Nothing derived from std::exception gets past
    // this point.
    try {
      const SchemaModel schema(files, ParseOptions(parameter));
      const auto& dir = schema.Opts().IncludeDir;
      Emit(context, dir + "/forward.h", EmitForward(schema));
      Emit(context, dir + "/messages.h", EmitMessages(schema));
      Emit(context, dir + "/fields.h", EmitFields(schema));
      Emit(context, dir + "/codecs.h", EmitCodecsHeader(schema));
      // Uses the same slice count as the codecs header and the registry, so each CodecEntries name
      // they mention is defined in exactly one source.
      for (int slice = 0; slice < schema.Opts().CodecSlices; ++slice)
        Emit(context, CodecSourceName(schema, slice), EmitCodecs(schema, slice));
      Emit(context, dir + "/registry.cpp", EmitRegistry(schema));
      Emit(context, dir + "/services.h", EmitServices(schema));
      return true;
    } catch (const std::exception& e) {
      *error = e.what();
      return false;
    }
  }
};

}  // namespace

}  // namespace protogen

int main(int argc, char* argv[]) {
  protogen::Generator generator;
  return google::protobuf::compiler::PluginMain(argc, argv, &generator);
}
