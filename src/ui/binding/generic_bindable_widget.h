// GenericBindableWidget: a view-model whose values screen code sets by key, for the many small rows that screens
// fill by hand. A template binds a value with the getter of its type and the key as parameter:
// text="{GetString:Name}". SetValue raises nothing; the screen rebinds (MakeBindReadyAndRebindAll) when done.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/atlas/async_sprite.h"
#include "engine/render/color.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/collection.h"

namespace orbisk {

class GenericBindableWidget : public BindableBehaviour {
 public:
  static void Describe(engine::Members<GenericBindableWidget>& members);

  // The keys it accepts; empty for any. A template writes them apart by commas: keys="Icon,Name".
  std::vector<std::string> keys;
  // What a tap on the widget runs.
  std::function<void()> click;

  // ArgumentError for a key the widget does not declare; nothing is stored then.
  void SetValue(const std::string& key, std::any value);
  void DoClick();

  // The getters a template binds, each with the key as its parameter.
  int32_t GetInt(const std::string& key) const { return GetVal<int32_t>(key); }
  float GetSingle(const std::string& key) const { return GetVal<float>(key); }
  assets::AsyncSprite* GetSprite(const std::string& key) const { return GetVal<assets::AsyncSprite*>(key); }
  std::string GetString(const std::string& key) const { return GetVal<std::string>(key); }
  bool GetBoolean(const std::string& key) const { return GetVal<bool>(key); }
  Collection GetCollection(const std::string& key) const { return GetVal<Collection>(key); }
  std::function<void()> GetAction(const std::string& key) const { return GetVal<std::function<void()>>(key); }
  // All four channels 0 when the key was never set.
  engine::Color GetColor(const std::string& key) const {
    return _data.contains(key) ? GetVal<engine::Color>(key) : engine::Color::Clear();
  }

  // The value under the key; the type's empty value when there is none, InvalidCastError when it is another type.
  template <class V>
  V GetVal(const std::string& key) const {
    auto it = _data.find(key);
    if (it == _data.end()) return V{};
    if (const V* value = std::any_cast<V>(&it->second)) return *value;
    throw InvalidCastError("The value of '" + key + "' is not a " + engine::TypeOf<V>().name);
  }

 private:
  std::map<std::string, std::any> _data;
};

}  // namespace orbisk
