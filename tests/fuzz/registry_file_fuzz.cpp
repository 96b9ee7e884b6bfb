// The registry file parser on any text: no fault, and whatever it accepts comes back
// unchanged through the writer and the parser again.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "registry/registry_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    registry::Key parsed;
    if (!registry::parseRegistryText(text, parsed)) return 0;
    std::string written = registry::formatRegistryText(parsed);
    registry::Key reread;
    if (!registry::parseRegistryText(written, reread) || !(reread == parsed)) std::abort();
    if (registry::formatRegistryText(reread) != written) std::abort();
    return 0;
}
