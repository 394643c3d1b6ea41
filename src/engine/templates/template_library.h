// TemplateLibrary: reads XML templates from a folder into checked descriptions.
//
// "Popups/DestroyBuilding" is the file <root>/Popups/DestroyBuilding.xml. An element names a class with a member
// table (a component), or a template by its file name ("PriceButton"), or is <Use template="Widgets/ItemCard"/>.
// Attributes set fields ("#id", a reference to another element of the same file), properties (text converted to
// the property's type) or bind them ("{Member}", "{Member:param}", read from the nearest model="…" above). Every
// mistake is a SourceError with the file and line: malformed XML, an unknown class, template, field, property,
// member or id, a value that does not convert, an include cycle.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/members/class_info.h"
#include "engine/templates/template_description.h"

namespace orbisk::engine {

class TemplateLibrary {
 public:
  // `objectClass` is the table of the scene object itself (active and name, unless another is given): attributes that
  // no component of an element takes are looked up there, and an element of its name ("SceneObject") is an object
  // without a component.
  explicit TemplateLibrary(std::filesystem::path root, const ClassInfo* objectClass = nullptr);
  ~TemplateLibrary();
  TemplateLibrary(const TemplateLibrary&) = delete;
  TemplateLibrary& operator=(const TemplateLibrary&) = delete;

  // The description of a template, read once and kept. SourceError when it does not read or check.
  std::shared_ptr<const TemplateDescription> Load(std::string_view name);
  // The template whose file is called `lastPart`.xml, anywhere in the folder ("Widgets/PriceButton" for
  // "PriceButton"); nullopt when none is. SourceError at `where` when several are.
  std::optional<std::string> FindByLastPart(std::string_view lastPart, const SourcePosition& where = {});
  // Takes `xml` as the text of template `name`, in place of any file; for tests and tools.
  void AddSource(std::string name, std::string xml);
  // Drops everything read, so that edited files are read again.
  void Forget();

  const std::filesystem::path& Root() const noexcept { return _root; }

  // What is read so far; opaque outside the library's own file.
  struct Impl;

 private:
  std::filesystem::path _root;
  std::unique_ptr<Impl> _impl;
};

}  // namespace orbisk::engine
