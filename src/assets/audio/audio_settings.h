// The sound's layers as the art pipeline lays them down: each a name, a number, whether its sounds share one source
// and its volume. Read from an XML file beside the libraries:
//
//   <AudioSettings>
//     <layer name="Music" uid="1" commonSource="true" volume="1"/>
//   </AudioSettings>
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace orbisk::assets {

struct Layer {
  std::string Name;
  int Uid = 0;
  bool CommonSource = false;
  float Volume = 1.0f;
};

// A layer's number as a value of its own; None is 0.
class LayerId {
 public:
  constexpr explicit LayerId(int uid = 0) noexcept : _id(uid) {}
  static const LayerId None;

  constexpr int Id() const noexcept { return _id; }
  friend constexpr bool operator==(LayerId, LayerId) noexcept = default;
  // Anything that is not a layer's number is not equal to one.
  template <class T>
  constexpr bool Equals(const T& other) const noexcept {
    if constexpr (std::is_same_v<T, LayerId>) {
      return other._id == _id;
    } else {
      return false;
    }
  }

 private:
  int _id;
};

inline constexpr LayerId LayerId::None{0};

struct AudioSettings {
  std::vector<Layer> Layers;

  // IoError or DataError for a file that is missing or does not read.
  static AudioSettings Load(const std::filesystem::path& path);
};

}  // namespace orbisk::assets

template <>
struct std::hash<orbisk::assets::LayerId> {
  std::size_t operator()(orbisk::assets::LayerId id) const noexcept { return static_cast<std::size_t>(id.Id()); }
};
