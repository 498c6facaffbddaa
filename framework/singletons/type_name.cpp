/*
 * Turns a runtime type into a short name: the ABI demangler gives the full one, then a scan cuts
 * everything up to the last top-level "::".
 */
#include "framework/singletons/type_name.h"

#include <cstdlib>
#include <cxxabi.h>

namespace VornUtils {

std::string Demangle(const std::type_info& type) {
    int status = 0;
    char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    // When demangling fails the raw mangled name is used instead.
    std::string name = status == 0 && d ? d : type.name();
    // The demangler allocates with malloc, so its buffer is freed here, after the copy; freeing
    // null does nothing.
    std::free(d);
    return name;
}

std::string SimpleTypeName(const std::string& demangled) {
    // Scan at template depth 0 only, so "ns::Box<ns::Item>" keeps its argument.
    int depth = 0;
    size_t start = 0;
    for (size_t i = 0; i < demangled.size(); ++i) {
        char c = demangled[i];
        if (c == '<') ++depth;
        else if (c == '>') --depth;
        else if (depth == 0 && c == ':' && i + 1 < demangled.size() && demangled[i + 1] == ':') {
            // "A::B<C::D>" sets start to 3 and gives "B<C::D>".
            start = i + 2;
            ++i;
        }
    }
    return demangled.substr(start);
}

}  // namespace VornUtils
