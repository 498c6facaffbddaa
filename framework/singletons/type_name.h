// The simple name of a C++ type: demangled, namespaces and enclosing classes
// dropped ("VornUtils::AudioManager" -> "AudioManager"). Singleton objects and
// configuration paths are named by it.
#pragma once

#include <string>
#include <typeinfo>

namespace VornUtils {

// From a demangled name: the part after the last "::" outside template arguments.
std::string SimpleTypeName(const std::string& demangled);
std::string Demangle(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
    static const std::string name = SimpleTypeName(Demangle(typeid(T)));
    return name;
}

}  // namespace VornUtils
