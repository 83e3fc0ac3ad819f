// JsonMember: one field of a record that maps to and from JSON, named as JSON writes it.
//
// A record lists its fields, in the order they are written, from a static function:
//
//     struct LevelSize {
//         int row = 8;
//         int col = 5;
//         static constexpr auto JsonMembers() {
//             return std::tuple{JsonMember{"row", &LevelSize::row}, JsonMember{"col", &LevelSize::col}};
//         }
//     };
//
// Fields not listed are neither read nor written. JsonMapper does the mapping.
#pragma once

#include <string_view>

template <typename Record, typename Field>
struct JsonMember {
    std::string_view name;
    Field Record::*field;
};

template <typename Record, typename Field>
JsonMember(const char*, Field Record::*) -> JsonMember<Record, Field>;
