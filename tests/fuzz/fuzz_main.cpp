// One libFuzzer executable per target: CM_FUZZ_TARGET names the function.
#include "fuzz/targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    cmfuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return cmfuzz::CM_FUZZ_TARGET(data, size);
}
