// How a record type shows its fields to the CSV conversions: a static
// csvFields() returning a tuple of CsvField(name, member pointer), in
// declaration order.
//
//   struct LevelRow {
//       int id = 0;
//       float speed = 0;
//       std::string name;
//       static auto csvFields() {
//           using VornUtils::EasyCSV::CsvField;
//           return std::make_tuple(CsvField("id", &LevelRow::id), CsvField("speed", &LevelRow::speed),
//                                  CsvField("name", &LevelRow::name));
//       }
//   };
#pragma once

#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace VornUtils::EasyCSV {

// Kinds the library converts itself; anything else goes to the conversion hook.
enum class FieldKind { Int, Float, Double, Bool, String, IntArray, FloatArray, StringArray, Other };

template <class R, class M>
struct CsvField {
    constexpr CsvField(std::string_view fieldName, M R::*fieldMember) : name(fieldName), member(fieldMember) {}
    std::string_view name;
    M R::*member;
};

template <class M>
constexpr FieldKind KindOf() {
    if constexpr (std::is_same_v<M, std::int32_t>) return FieldKind::Int;
    else if constexpr (std::is_same_v<M, float>) return FieldKind::Float;
    else if constexpr (std::is_same_v<M, double>) return FieldKind::Double;
    else if constexpr (std::is_same_v<M, bool>) return FieldKind::Bool;
    else if constexpr (std::is_same_v<M, std::string>) return FieldKind::String;
    else if constexpr (std::is_same_v<M, std::vector<std::int32_t>>) return FieldKind::IntArray;
    else if constexpr (std::is_same_v<M, std::vector<float>>) return FieldKind::FloatArray;
    else if constexpr (std::is_same_v<M, std::vector<std::string>>) return FieldKind::StringArray;
    else return FieldKind::Other;
}

// "int", "float", "double", "bool", "string", "int[]", "float[]", "string[]";
// empty for Other.
std::string_view TypeWord(FieldKind kind);
// The unqualified name of a type ("Tier" for game::Tier), for messages.
std::string ShortTypeName(std::type_index type);

// What the conversion hook is told about a field it must fill.
struct FieldInfo {
    std::string_view name;
    FieldKind kind;
    std::type_index type;
    void* value;  // the field inside the record being filled
};

template <class R>
concept CsvRecord = std::default_initializable<R> && requires { R::csvFields(); };

template <class R, class F>
void ForEachField(F&& visit) {
    std::apply([&](const auto&... field) { (visit(field), ...); }, R::csvFields());
}

// A cell that does not read as its field's kind.
class CsvConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plain decimal forms; surrounding spaces and a leading '+' are accepted.
bool ParseInt(std::string_view text, std::int32_t& out);
bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
// true/false (any case) or 1/0.
bool ParseBool(std::string_view text, bool& out);

// Array cells split at every comma; a piece that does not read becomes 0.
std::vector<std::int32_t> ParseIntArray(std::string_view text);
std::vector<float> ParseFloatArray(std::string_view text);
std::vector<std::string> ParseStringArray(std::string_view text);

std::string FormatValue(std::int32_t v);
std::string FormatValue(float v);
std::string FormatValue(double v);
std::string FormatValue(bool v);
inline std::string FormatValue(const std::string& v) { return v; }
std::string FormatValue(const std::vector<std::int32_t>& v);
std::string FormatValue(const std::vector<float>& v);
std::string FormatValue(const std::vector<std::string>& v);

}  // namespace VornUtils::EasyCSV
