// PlayerPrefsUtils: the properties of an object that its member table marks with .Preference(key, default), kept in
// the preference store.
//
// Each value is stored under the full class name, a colon and the key ("orbisk.state.SettingsManager:Music"), so
// two classes may use one key. float, string and int32 properties are stored as such, bool as the integer 1 or 0.
// A marked property of any other type is set to its empty value by Fill and left out by Save.
#pragma once

#include <string>
#include <string_view>

#include "engine/members/members.h"
#include "engine/prefs/preference_store.h"

namespace orbisk::engine {

class PlayerPrefsUtils {
 public:
  static std::string GetKey(const MemberTarget& target, std::string_view attributeKey);

  // Loads every marked property, in declaration order, own class first: the stored value, else the mark's default.
  // A default that is missing or of another type than its float, int32 or bool property (or not a string for a
  // string property) throws at that property: InvalidOperationError or InvalidCastError. The properties before it
  // are set, those after it untouched.
  static void Fill(const MemberTarget& target, PreferenceStore& store);
  // Stores every marked property, changed or not, then saves the store once. An error on the way passes to the
  // caller and nothing is saved.
  static void Save(const MemberTarget& target, PreferenceStore& store);
  // Deletes every entry of the store, not only this object's, and saves nothing.
  static void Reset(PreferenceStore& store);

  // The same with the object itself and the engine's shared store.
  template <Described T>
  static std::string GetKey(T& target, std::string_view attributeKey) {
    return GetKey(TargetOf(target), attributeKey);
  }
  template <Described T>
  static void Fill(T& target) {
    Fill(TargetOf(target), PreferenceStore::Main());
  }
  template <Described T>
  static void Save(T& target) {
    Save(TargetOf(target), PreferenceStore::Main());
  }
  template <class T>
  static void Reset(const T&) {
    Reset(PreferenceStore::Main());
  }
};

}  // namespace orbisk::engine
