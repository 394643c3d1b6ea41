/*
 * Reads templates by name and expands them into flat descriptions with every include, class,
 * member and value checked. Load looks in the cache of descriptions and otherwise runs an
 * Expander, which walks the source elements depth first, appends a node for each object and
 * follows includes through Impl, where read sources are cached. Each inclusion has its own scope
 * of ids; references wait in that scope until its file has been walked, then are turned into node
 * indices. Attributes of an including element are applied after the included template's own and so
 * override them. Adding a source or calling Forget empties the caches.
 */
#include "engine/templates/template_library.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/members/action_name.h"
#include "engine/members/member_registry.h"
#include "engine/members/reference_slot.h"
#include "engine/scene/component_types.h"
#include "engine/templates/scene_object_members.h"
#include "engine/templates/template_source.h"

namespace orbisk::engine {
namespace {

// The element that includes a template by its full name, given in its `template` attribute.
constexpr std::string_view kUse = "Use";
constexpr std::string_view kTemplateExtension = ".xml";

// The ids of one file as included once: each inclusion of a template has ids of its own.
struct IdScope {
  // The file that the scope's elements were written in, used for the positions in errors.
  const TemplateSource* source = nullptr;
  std::map<std::string, size_t, std::less<>> ids;
  struct Pending {
    // Where the resolved index goes: nodes[node].values[value].targets[entry].
    size_t node, value, entry;
    std::string id;
    SourcePosition where;
  };
  // References wait here because an id may be declared further down in the file than its use.
  std::vector<Pending> pending;
};

// The result is a view into `text`. The casts are needed because isspace is undefined for negative
// char values.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// The words of a list written with white space between them.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (std::string_view rest = Trim(text); !rest.empty(); rest = Trim(rest)) {
    // The last word has no white space after it: find_first_of gives npos, and min turns that into
    // the rest's length. "#a  #b" gives "#a" and "#b", as Trim drops the extra space.
    const size_t end = std::min(rest.find_first_of(" \t\n"), rest.size());
    words.push_back(rest.substr(0, end));
    rest.remove_prefix(end);
  }
  return words;
}

// Accepts "a_1" and refuses "1a" and the empty text, which is ruled out before front() is called.
bool IsIdentifier(std::string_view text) {
  return !text.empty() && !std::isdigit(static_cast<unsigned char>(text.front())) &&
         std::ranges::all_of(text, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

}  // namespace

struct TemplateLibrary::Impl {
  std::filesystem::path root;
  // The table for members of the scene object itself; its class name used as an element makes an
  // object without a component of its own.
  const ClassInfo* objectClass = nullptr;
  // Template texts given to AddSource by template name; they take precedence over a file of the
  // same name.
  std::map<std::string, std::string, std::less<>> sources;
  // Callers keep raw pointers to these sources during an expansion; growing the map does not move
  // what the shared pointers own.
  std::map<std::string, std::shared_ptr<const TemplateSource>, std::less<>> read;
  std::map<std::string, std::shared_ptr<const TemplateDescription>, std::less<>> described;
  // Template names by their last part ("Widgets/PriceButton" under "PriceButton"), made on first need.
  std::optional<std::map<std::string, std::vector<std::string>, std::less<>>> byStem;

  // Gives the parsed template, reading it at most once until Forget. `where` is the place that
  // asked for it and is blamed when the name is bad or unknown. Nothing is cached when reading
  // throws, so a later call tries again.
  const TemplateSource* Source(std::string_view name, const SourcePosition& where) {
    if (auto it = read.find(name); it != read.end()) return it->second.get();
    std::filesystem::path path(name);
    // The name becomes a path below the root, so an absolute path or any ".." part is refused:
    // "Popups/Shop" passes, "../Shop" and "Popups/../Shop" do not.
    bool inside = !name.empty() && path.is_relative() &&
                  std::ranges::none_of(path, [](const std::filesystem::path& part) { return part == ".."; });
    if (!inside)
      throw SourceError(where, "'" + std::string(name) + "' is not a template name inside the template folder");
    // Also the file name shown in error positions, even when the text came from AddSource.
    std::string file = std::string(name) + std::string(kTemplateExtension);
    std::string text;
    if (auto it = sources.find(name); it != sources.end()) {
      text = it->second;
    } else {
      std::ifstream in(root / file, std::ios::binary);
      if (!in) throw SourceError(where, "unknown template '" + std::string(name) + "'");
      std::stringstream buffer;
      buffer << in.rdbuf();
      text = buffer.str();
    }
    auto source = std::make_shared<const TemplateSource>(ReadTemplateSource(file, text));
    return read.emplace(std::string(name), std::move(source)).first->second.get();
  }

  const std::map<std::string, std::vector<std::string>, std::less<>>& Stems() {
    if (byStem) return *byStem;
    byStem.emplace();
    auto add = [&](const std::string& name) {
      auto slash = name.rfind('/');
      // A name without a slash is its own last part.
      auto& names = (*byStem)[slash == std::string::npos ? name : name.substr(slash + 1)];
      // A template both on disk and in `sources` is listed once; listed twice, it would count as
      // ambiguous.
      if (std::ranges::find(names, name) == names.end()) names.push_back(name);
    };
    std::error_code error;
    // With the error code, a root folder that does not exist gives no names instead of an
    // exception, so a library can live on added sources alone.
    if (std::filesystem::is_directory(root, error)) {
      for (const auto& entry : std::filesystem::recursive_directory_iterator(root, error)) {
        if (entry.is_regular_file() && entry.path().extension() == kTemplateExtension) {
          // Made relative, without extension and with forward slashes, the path equals the name
          // Load takes: "Popups/Shop.xml" below the root becomes "Popups/Shop".
          add(entry.path().lexically_relative(root).replace_extension().generic_string());
        }
      }
    }
    for (const auto& [name, text] : sources) add(name);
    return *byStem;
  }

  // The template an element names by its last part, or nullopt when none does.
  std::optional<std::string> TemplateNamed(std::string_view element, const SourcePosition& where) {
    const auto& stems = Stems();
    auto it = stems.find(element);
    if (it == stems.end()) return std::nullopt;
    // Two templates may share a last part; that is an error only when an element or a lookup uses
    // it. Load and <Use> can still reach each by full name.
    if (it->second.size() > 1) {
      std::string all;
      for (const auto& name : it->second) all += (all.empty() ? "" : ", ") + name;
      throw SourceError(where, "<" + std::string(element) + "> could be any of the templates " + all);
    }
    return it->second.front();
  }
};

namespace {

// Expands one template, with all it includes, into `out`. Nodes are named by index throughout, and
// `model` carries the node of the nearest view-model down the walk.
class Expander {
 public:
  Expander(TemplateLibrary::Impl& library, TemplateDescription& out) : _library(library), _out(out) {}

  void ExpandTemplate(const std::string& name) {
    const TemplateSource* source = _library.Source(name, {name + std::string(kTemplateExtension), 0});
    _stack.push_back(name);
    _out.files.push_back(source->file);
    IdScope scope{source, {}, {}};
    Element(source->root, scope, std::nullopt, std::nullopt);
    ResolveReferences(scope);
  }

 private:
  SourcePosition At(const IdScope& scope, int line) const { return {scope.source->file, line}; }

  // Adds the element and everything below it, and returns the index of its node. <Use> is tried
  // first, then a component class or the scene object's own class, and last a template with that
  // last part; a class therefore wins over a template of the same name.
  size_t Element(const TemplateSourceElement& element, IdScope& scope, std::optional<size_t> parent,
                 std::optional<size_t> model) {
    SourcePosition where = At(scope, element.line);
    if (element.name == kUse) {
      const auto* name = element.Attribute("template");
      if (!name) throw SourceError(where, "<Use> needs a template attribute");
      return Include(std::string(Trim(name->value)), element, scope, parent, model);
    }
    const ClassInfo* info = MemberRegistry::Find(element.name);
    bool plainObject = _library.objectClass && element.name == _library.objectClass->Name();
    if (!info && !plainObject) {
      if (auto name = _library.TemplateNamed(element.name, where)) return Include(*name, element, scope, parent, model);
      MemberRegistry::Get(element.name, where);  // throws the unknown or ambiguous class
    }

    size_t index = NewNode(element.name, where, parent);
    // The element's own component comes first in the list, ahead of those from `model` and `with`,
    // so its members are found first.
    if (info && !plainObject) _out.nodes[index].components.push_back({&RequireComponent(*info, where), false});
    if (const auto* modelName = element.Attribute("model")) {
      SourcePosition at = At(scope, modelName->line);
      const ClassInfo& modelInfo = RequireComponent(MemberRegistry::Get(Trim(modelName->value), at), at);
      _out.nodes[index].components.push_back({&modelInfo, true});
      // From here on the element's own attributes and its children read this model; siblings keep
      // the outer one, since `model` is passed by value.
      model = index;
    }
    Apply(element, index, scope, model, false);
    return index;
  }

  // The included template's root stands where the including element is; the element's own attributes and children
  // come after the template's, in the including file's scope.
  size_t Include(const std::string& name, const TemplateSourceElement& element, IdScope& scope,
                 std::optional<size_t> parent, std::optional<size_t> model) {
    SourcePosition where = At(scope, element.line);
    // The stack holds only templates still being expanded, so using one twice side by side is fine
    // while a loop is caught. If A includes B and B includes A, the message reads "A -> B -> A".
    if (std::ranges::find(_stack, name) != _stack.end()) {
      std::string chain;
      for (const auto& open : _stack) chain += open + " -> ";
      throw SourceError(where, "include cycle: " + chain + name);
    }
    const TemplateSource* source = _library.Source(name, where);
    if (std::ranges::find(_out.files, source->file) == _out.files.end()) _out.files.push_back(source->file);
    _stack.push_back(name);
    IdScope inner{source, {}, {}};
    // The template's root becomes a child of the including element's parent and sees the model
    // around it; no node is made for the including element itself.
    size_t index = Element(source->root, inner, parent, model);
    // Must come before Apply below: the waiting references point at values by position, and an
    // including attribute may replace such a value.
    ResolveReferences(inner);
    _stack.pop_back();

    // `model` is still the one around the including element, so bindings in its attributes and
    // children start their search there and not at a model named inside the template.
    Apply(element, index, scope, model, true);
    return index;
  }

  // The attributes and children that `element` gives node `index`. An including element may not name a model: the
  // template's root has its own, or none.
  void Apply(const TemplateSourceElement& element, size_t index, IdScope& scope, std::optional<size_t> model,
             bool including) {
    // `with` puts more components on the element's own object, before any attribute names their members.
    if (const auto* with = element.Attribute("with")) {
      SourcePosition at = At(scope, with->line);
      for (const auto& name : Words(with->value)) {
        // Appended at the end, so component indices already stored in the node's values stay right
        // when an including element adds more.
        _out.nodes[index].components.push_back({&RequireComponent(MemberRegistry::Get(name, at), at), false});
      }
    }
    for (const auto& attribute : element.attributes) {
      // Only on <Use> is `template` the name to include; elsewhere it is looked up as a member
      // like other attributes.
      if (attribute.name == "template" && element.name == kUse) continue;
      if (attribute.name == "with") continue;
      if (attribute.name == "model") {
        // Element has already added the model of an element that makes its own node.
        if (!including) continue;
        throw SourceError(At(scope, attribute.line), "an included template brings its own model");
      }
      if (attribute.name == "id") {
        DeclareId(scope, attribute, index);
        continue;
      }
      Value(index, attribute, scope, model);
    }
    // Children come after the attributes, and a node is added before its children, which gives the
    // document order the instantiator relies on.
    for (const auto& child : element.children) Element(child, scope, index, model);
  }

  static const ClassInfo& RequireComponent(const ClassInfo& info, const SourcePosition& where) {
    // The same test as the instantiator's, made here so that the error names the place in the file
    // when the template is loaded.
    const ComponentTypes::Entry* type = ComponentTypes::Find(info.Type());
    if (!type || !type->create) throw SourceError(where, info.Name() + " is not a component a template can add");
    return info;
  }

  size_t NewNode(const std::string& element, const SourcePosition& where, std::optional<size_t> parent) {
    // Callers keep this index and not a reference, because adding further nodes may move the
    // vector's contents.
    size_t index = _out.nodes.size();
    TemplateNode& node = _out.nodes.emplace_back();
    node.element = element;
    node.where = where;
    node.parent = parent;
    if (parent) _out.nodes[*parent].children.push_back(index);
    return index;
  }

  void DeclareId(IdScope& scope, const TemplateSourceAttribute& attribute, size_t node) {
    std::string id(Trim(attribute.value));
    if (!IsIdentifier(id)) throw SourceError(At(scope, attribute.line), "'" + id + "' is not a valid id");
    // Ids must be unique within one scope only, so two inclusions of a file do not clash. The
    // included root's own id stays in its own scope, and references inside the template still find
    // it.
    if (!scope.ids.emplace(id, node).second) {
      throw SourceError(At(scope, attribute.line), "the id '" + id + "' is used twice");
    }
    // An id given by an including element replaces the included root's own for the node's name.
    _out.nodes[node].id = id;
  }

  // The member an attribute names: on the node's components in order, then on the scene object.
  std::pair<std::optional<size_t>, const MemberInfo*> Member(const TemplateNode& node, const std::string& name) const {
    // The first match wins: a component's property called "name" hides the scene object's, and an
    // earlier component hides a later one. Within a component, fields are searched before
    // properties.
    for (size_t i = 0; i < node.components.size(); ++i) {
      const ClassInfo& info = *node.components[i].info;
      if (auto found = info.FindField(name)) return {i, found.info};
      if (auto found = info.FindProperty(name)) return {i, found.info};
    }
    if (_library.objectClass) {
      if (auto found = _library.objectClass->FindProperty(name)) return {std::nullopt, found.info};
    }
    return {std::nullopt, nullptr};
  }

  std::string ComponentNames(const TemplateNode& node) const {
    std::string names;
    for (const auto& component : node.components) names += (names.empty() ? "" : ", ") + component.info->Name();
    return names.empty() ? "the scene object" : names;
  }

  // Resolves an attribute to a member and stores its value in one of three forms: a binding for
  // "{…}", references for a field, or a converted plain value for a property.
  void Value(size_t index, const TemplateSourceAttribute& attribute, IdScope& scope, std::optional<size_t> model) {
    // Namespace declarations are no members and are passed over.
    if (attribute.name.starts_with("xmlns")) return;
    SourcePosition where = At(scope, attribute.line);
    auto [component, member] = Member(_out.nodes[index], attribute.name);
    if (!member) {
      throw SourceError(where,
                        "'" + attribute.name + "' is no field or property of " + ComponentNames(_out.nodes[index]));
    }
    TemplateValue value;
    value.attribute = attribute.name;
    value.text = attribute.value;
    value.where = where;
    value.component = component;
    value.member = member;
    std::string_view text = attribute.value;
    // A doubled brace at the start escapes it: "{Gold}" is a binding, while "{{Gold" is the plain
    // text "{Gold", one brace being removed further down.
    bool isBinding = text.starts_with('{') && !text.starts_with("{{");
    if (isBinding) {
      Binding(value, text, model);
    } else if (member->role == MemberInfo::Role::Field) {
      if (!text.starts_with('#')) {
        throw SourceError(where, "the field '" + attribute.name + "' takes a reference: #id");
      }
      if (!member->reference) {
        throw SourceError(where, "the field '" + attribute.name + "' cannot hold a reference to a scene object");
      }
      value.kind = TemplateValue::Kind::Reference;
      std::vector<std::string> ids;
      for (std::string_view token : Words(text)) {
        if (!token.starts_with('#'))
          throw SourceError(where, "the field '" + attribute.name + "' takes references: #id");
        ids.emplace_back(Trim(token.substr(1)));
      }
      // A slot that has `clear` holds a list and takes any number of ids; one without it takes
      // exactly one.
      if (ids.size() != 1 && !member->reference->clear) {
        throw SourceError(where, "the field '" + attribute.name + "' takes one reference");
      }
      // The zeros only hold the places until ResolveReferences writes the real node indices.
      value.targets.assign(ids.size(), 0);
      for (size_t entry = 0; entry < ids.size(); ++entry) {
        // The position of the value is not known yet; Store fills in the 0 given for it here.
        scope.pending.push_back({index, 0, entry, std::move(ids[entry]), where});
      }
      Store(index, std::move(value), scope, ids.size());
      return;
    } else {
      if (!member->CanWrite()) throw SourceError(where, "the property '" + attribute.name + "' cannot be set");
      if (text.starts_with("{{")) text.remove_prefix(1);
      // An action's name is checked against a model, not parsed as a value.
      if (member->type->Is<ActionName>()) {
        Action(value, Trim(text), model);
        Store(index, std::move(value), scope);
        return;
      }
      // Converted once at load, so that each instance only has to hand the stored value to the
      // setter.
      auto parsed = ParseValue(*member->type, text);
      if (!parsed) {
        throw SourceError(
            where, "'" + std::string(text) + "' is not a " + member->type->name + " for '" + attribute.name + "'");
      }
      value.kind = TemplateValue::Kind::Text;
      value.value = std::move(*parsed);
    }
    Store(index, std::move(value), scope);
  }

  const ClassInfo& ModelOf(size_t node) const {
    for (const auto& component : _out.nodes[node].components) {
      if (component.isModel) return *component.info;
    }
    throw InvalidOperationError("The node has no model");
  }

  // The nearest model at or above `model` that `has` the member: a model that lacks it (a mask or a scroll view
  // added as a panel's model) does not hide the screen's own above it.
  template <class Has>
  std::optional<size_t> ModelWith(size_t model, Has has) const {
    // Climbs by parent index, so the search goes from an included template into the file around
    // it. Nodes without a model are passed over before ModelOf, which throws for them, is called.
    for (std::optional<size_t> node = model; node; node = _out.nodes[*node].parent) {
      const auto& components = _out.nodes[*node].components;
      if (std::ranges::any_of(components, [](const auto& c) { return c.isModel; }) && has(ModelOf(*node))) return node;
    }
    return std::nullopt;
  }

  void Action(TemplateValue& value, std::string_view name, std::optional<size_t> model) {
    if (!model) throw SourceError(value.where, "the action '" + std::string(name) + "' has no model above it");
    auto found = ModelWith(*model, [&](const ClassInfo& info) { return bool(info.FindAction(name)); });
    // The message names the nearest model, although the ones above it were searched as well.
    if (!found) throw SourceError(value.where, ModelOf(*model).Name() + " has no action '" + std::string(name) + "'");
    value.kind = TemplateValue::Kind::Text;
    value.value = ActionName{std::string(name)};
    value.modelNode = *found;
  }

  void Binding(TemplateValue& value, std::string_view text, std::optional<size_t> model) {
    if (!text.ends_with('}'))
      throw SourceError(value.where, "the binding '" + std::string(text) + "' has no closing }");
    // For "{ Gold : N0 }" the inner text is "Gold : N0", the member "Gold" and the parameter "N0".
    // Only the first colon divides, so "{Time:hh:mm}" keeps "hh:mm" whole. "{}" leaves an empty
    // member name and is refused below.
    std::string_view inner = Trim(text.substr(1, text.size() - 2));
    auto colon = inner.find(':');
    std::string_view member = Trim(inner.substr(0, colon));
    if (!IsIdentifier(member)) throw SourceError(value.where, "'" + std::string(text) + "' names no member");
    if (value.member->role == MemberInfo::Role::Field) {
      throw SourceError(value.where, "the field '" + value.attribute + "' takes a reference, not a binding");
    }
    if (!value.member->CanWrite())
      throw SourceError(value.where, "the property '" + value.attribute + "' cannot be set");
    if (!model) throw SourceError(value.where, "the binding '" + std::string(text) + "' has no model above it");
    auto found =
        ModelWith(*model, [&](const ClassInfo& info) { return info.FindProperty(member) || info.FindAction(member); });
    // Reached only when no model on the way up to the root has a property or action of that name.
    if (!found) throw SourceError(value.where, ModelOf(*model).Name() + " has no member '" + std::string(member) + "'");
    value.kind = TemplateValue::Kind::Binding;
    value.boundMember = std::string(member);
    value.parameter = colon == std::string_view::npos ? std::string() : std::string(Trim(inner.substr(colon + 1)));
    // The node where the member was found, which may lie above the nearest model; the instantiator
    // takes the model component from it.
    value.modelNode = *found;
  }

  // A later value for the same member (an including element's) replaces an earlier one (the template's own).
  void Store(size_t index, TemplateValue value, IdScope& scope, size_t references = 1) {
    auto& values = _out.nodes[index].values;
    // The component index is compared as well, since two components of one class on a node share
    // the same MemberInfo.
    auto same = std::ranges::find_if(
        values, [&](const TemplateValue& v) { return v.member == value.member && v.component == value.component; });
    size_t position = same == values.end() ? values.size() : static_cast<size_t>(same - values.begin());
    if (value.kind == TemplateValue::Kind::Reference) {
      // Value has just queued this value's references, so they are the last ones. With 5 waiting
      // and 2 of them new, entries 3 and 4 get the position.
      for (size_t i = scope.pending.size() - references; i < scope.pending.size(); ++i)
        scope.pending[i].value = position;
    }
    if (same == values.end())
      values.push_back(std::move(value));
    else
      *same = std::move(value);
  }

  // Called when the scope's file has been walked to its end, so every id it declares is known and
  // an unknown one is an error.
  void ResolveReferences(IdScope& scope) {
    for (const auto& pending : scope.pending) {
      auto it = scope.ids.find(pending.id);
      if (it == scope.ids.end()) throw SourceError(pending.where, "unknown id '" + pending.id + "'");
      // An including element may have named the member anew since; its own names are resolved after these.
      auto& targets = _out.nodes[pending.node].values[pending.value].targets;
      if (pending.entry < targets.size()) targets[pending.entry] = it->second;
    }
  }

  TemplateLibrary::Impl& _library;
  TemplateDescription& _out;
  // Names of the templates being expanded, outermost first.
  std::vector<std::string> _stack;
};

}  // namespace

TemplateLibrary::TemplateLibrary(std::filesystem::path root, const ClassInfo* objectClass)
    : _root(std::move(root)), _impl(std::make_unique<Impl>()) {
  _impl->root = _root;
  // Without a table of the caller's, the scene object offers `active` and `name`. The pointer is
  // kept, so a table passed in must outlive the library.
  _impl->objectClass = objectClass ? objectClass : &SceneObjectMembers();
}

// Defined here, where Impl is complete, as the unique_ptr needs that to delete it.
TemplateLibrary::~TemplateLibrary() = default;

// Callers share one unchanging description per name. It is cached only after the expansion
// succeeds, so a template that failed is expanded anew on the next call.
std::shared_ptr<const TemplateDescription> TemplateLibrary::Load(std::string_view name) {
  if (auto it = _impl->described.find(name); it != _impl->described.end()) return it->second;
  auto description = std::make_shared<TemplateDescription>();
  description->name = std::string(name);
  Expander(*_impl, *description).ExpandTemplate(description->name);
  return _impl->described.emplace(std::string(name), std::move(description)).first->second;
}

std::optional<std::string> TemplateLibrary::FindByLastPart(std::string_view lastPart, const SourcePosition& where) {
  return _impl->TemplateNamed(lastPart, where);
}

void TemplateLibrary::AddSource(std::string name, std::string xml) {
  _impl->sources.insert_or_assign(std::move(name), std::move(xml));
  // Any cached description may have included the old text, and a new name changes the last parts,
  // so all caches go.
  Forget();
}

// Keeps the texts from AddSource and drops only what was derived from them or from files.
// Descriptions already handed out live on through their shared pointers; files are read and the
// folder is listed again on next use.
void TemplateLibrary::Forget() {
  _impl->read.clear();
  _impl->described.clear();
  _impl->byStem.reset();
}

}  // namespace orbisk::engine
