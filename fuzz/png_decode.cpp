// The PNG path: decoding arbitrary bytes must end in a texture or a clear error.
#include <cstdint>
#include <vector>

#include "engine/assets/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    if (const auto decoded = engine::Texture2D::FromPngBytes(bytes)) {
        const auto& texture = *decoded;
        (void)texture->GetPixel(texture->width() - 1, texture->height() - 1);
        (void)texture->EncodeToPNG();
    }
    return 0;
}
