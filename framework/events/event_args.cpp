/*
 * Turns a signature into readable text for error messages, demangling type names through the C++
 * ABI.
 */
#include "framework/events/event_args.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace VornEvents {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle allocates the result with malloc, hence free as the deleter; on failure the
    // raw name is used.
    std::unique_ptr<char, void (*)(void*)> out(abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return status == 0 && out ? std::string(out.get()) : std::string(name);
}

}  // namespace

std::string DescribeSignature(const Signature& signature) {
    std::string out = "(";
    for (std::size_t i = 0; i < signature.size(); ++i) {
        if (i) out += ", ";
        out += Demangle(signature[i].name());
    }
    return out + ")";
}

}  // namespace VornEvents
