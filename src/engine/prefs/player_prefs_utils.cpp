/*
 * Copies values between an object's marked properties and a PreferenceStore. Fill and Save share
 * one walk, ForEachMarked, and one key rule, GetKey, then pick the store's getter or setter by the
 * property's value kind. Values travel as std::any, so what a getter returns or a default holds
 * must match that kind exactly. The two switches have to stay in step, or a kind would be written
 * and not read back.
 */
#include "engine/prefs/player_prefs_utils.h"

#include "core/errors.h"

namespace orbisk::engine {
namespace {

// Every marked public property of the object's class and its bases, with the object as its accessors take it.
template <class Visit>
void ForEachMarked(const MemberTarget& target, Visit visit) {
  // The accessors take a pointer to the class that declares the property, and a base may lie at
  // another address within the object, so the pointer is converted for each ancestor.
  for (const auto& ancestor : target.Class().Lineage()) {
    for (const MemberInfo& property : ancestor.info->Properties()) {
      if (property.isPublic && property.preference) visit(property, ancestor.up(target.Object()));
    }
  }
}

template <class V>
V DefaultOf(const MemberInfo& property) {
  if (!property.preference || !property.preference->defaultValue.has_value()) {
    throw InvalidOperationError("The preference default of " + property.owner->Name() + "." + property.name +
                                " is missing");
  }
  const std::any& value = property.preference->defaultValue;
  // The pointer form of any_cast gives null on a mismatch, which allows an error that names the
  // property. Nothing is converted: a default held as the int 1 does not serve a float property.
  if (const V* typed = std::any_cast<V>(&value)) return *typed;
  throw InvalidCastError("The preference default of " + property.owner->Name() + "." + property.name + " is " +
                         ShortTypeName(value.type()) + ", not " + property.type->name);
}

void Write(const MemberInfo& property, void* self, const std::any& value) {
  if (!property.CanWrite()) {
    throw InvalidOperationError(property.owner->Name() + "." + property.name + " has no setter");
  }
  property.set(self, value);
}

std::any Read(const MemberInfo& property, const void* self) {
  if (!property.CanRead()) {
    throw InvalidOperationError(property.owner->Name() + "." + property.name + " has no getter");
  }
  return property.get(self);
}

// A flag is stored as an integer: any value but 0 reads true.
bool PlayerPrefsGetBool(const PreferenceStore& store, const std::string& key, bool defaultValue) {
  return store.HasKey(key) ? store.GetInt(key) != 0 : defaultValue;
}

}  // namespace

std::string PlayerPrefsUtils::GetKey(const MemberTarget& target, std::string_view attributeKey) {
  // The class is the target's, even for a property declared in a base, so two classes derived from
  // one base keep separate entries for what they inherit.
  return target.Class().FullName() + ":" + std::string(attributeKey);
}

void PlayerPrefsUtils::Fill(const MemberTarget& target, PreferenceStore& store) {
  ForEachMarked(target, [&](const MemberInfo& property, void* self) {
    std::string key = GetKey(target, property.preference->key);
    switch (property.type->kind) {
      // The default is fetched before the store is asked, so a missing or mistyped one throws even
      // when a value is stored.
      case ValueKind::Float: Write(property, self, store.GetFloat(key, DefaultOf<float>(property))); break;
      case ValueKind::Int32: Write(property, self, store.GetInt(key, DefaultOf<int32_t>(property))); break;
      case ValueKind::Bool: Write(property, self, PlayerPrefsGetBool(store, key, DefaultOf<bool>(property))); break;
      case ValueKind::String: {
        // A string may go without a default and then falls back to the empty string; a default of
        // another type still throws.
        std::string fallback =
            property.preference->defaultValue.has_value() ? DefaultOf<std::string>(property) : std::string();
        Write(property, self, store.GetString(key, fallback));
        break;
      }
      default:
        if (!property.type->makeEmpty) {
          throw NotSupportedError(property.owner->Name() + "." + property.name + " has no empty value");
        }
        Write(property, self, property.type->makeEmpty());
    }
  });
}

void PlayerPrefsUtils::Save(const MemberTarget& target, PreferenceStore& store) {
  ForEachMarked(target, [&](const MemberInfo& property, void* self) {
    std::string key = GetKey(target, property.preference->key);
    switch (property.type->kind) {
      case ValueKind::Float: store.SetFloat(key, std::any_cast<float>(Read(property, self))); break;
      case ValueKind::Int32: store.SetInt(key, std::any_cast<int32_t>(Read(property, self))); break;
      case ValueKind::Bool: store.SetInt(key, std::any_cast<bool>(Read(property, self)) ? 1 : 0); break;
      case ValueKind::String: store.SetString(key, std::any_cast<std::string>(Read(property, self))); break;
      default: break;
    }
  });
  // Not reached when a getter throws, but the values set before that stay in the store's memory,
  // and a later Save of the store writes them.
  store.Save();
}

void PlayerPrefsUtils::Reset(PreferenceStore& store) { store.DeleteAll(); }

}  // namespace orbisk::engine
