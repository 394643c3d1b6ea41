/*
 * Checks that enum values turn into names and back through a table, one built by a macro and one
 * by hand, and that raw numbers convert only when declared.
 */
#include "core/enum_names.h"

#include <gtest/gtest.h>

#include "core/enum_utils.h"

namespace orbisk::test_enums {

enum class BuildingType { Farm = 1, Mine = 2, Quarry = 7 };
ORBISK_ENUM_NAMES(BuildingType, Farm, Mine, Quarry)

enum class Flags : uint8_t { None = 0, A = 1, B = 2 };
inline constexpr EnumEntry<Flags> kFlagNames[] = {{Flags::None, "None"}, {Flags::A, "A"}, {Flags::B, "B"}};
// The unnamed parameter carries no value; its type alone picks the table for Flags.
constexpr EnumTable<Flags> OrbiskEnumTable(Flags) { return {"Flags", kFlagNames}; }

}  // namespace orbisk::test_enums

namespace orbisk {
namespace {

using test_enums::BuildingType;
using test_enums::Flags;

TEST(EnumNames, NamesParseBackAndUndeclaredValuesReadAsNumbers) {
  EXPECT_EQ(EnumName(BuildingType::Farm), "Farm");
  EXPECT_EQ(EnumName(BuildingType::Quarry), "Quarry");
  EXPECT_EQ(EnumName(static_cast<BuildingType>(5)), "5");
  EXPECT_EQ(ParseEnum<BuildingType>("Mine"), BuildingType::Mine);
  EXPECT_EQ(ParseEnum<BuildingType>("mine"), std::nullopt);
  EXPECT_EQ(ParseEnum<BuildingType>(""), std::nullopt);
  EXPECT_EQ(EnumTypeName<BuildingType>(), "BuildingType");
  EXPECT_EQ(EnumEntries<BuildingType>().size(), 3u);
  EXPECT_EQ(EnumName(Flags::B), "B");
}

TEST(EnumUtils, TryConvertToEnumAcceptsOnlyDeclaredNumbers) {
  struct Case {
    int32_t number;
    bool ok;
    Flags parsed;
  };
  // 3 fails although it is A and B combined, since no entry declares it. 257 would wrap to 1,
  // which is A, if it were narrowed to uint8_t before the check.
  for (auto [number, ok, parsed] : {Case{0, true, Flags::None}, Case{2, true, Flags::B}, Case{3, false, Flags::A},
                                    Case{257, false, Flags::A}, Case{-1, false, Flags::A}}) {
    // Starts as None, so reading A after a failure proves that the fallback was written.
    Flags out = Flags::None;
    EXPECT_EQ(EnumUtils::TryConvertToEnum(number, Flags::A, out), ok) << number;
    EXPECT_EQ(out, parsed) << number;
  }
}

}  // namespace
}  // namespace orbisk
