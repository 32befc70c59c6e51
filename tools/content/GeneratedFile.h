#pragma once

#include <cstdint>
#include <string>

namespace content {

// One file written under the content's Resources folder.
struct GeneratedFile {
    std::string path;  // relative to Resources, with its extension, '/' separated
    std::uintmax_t bytes = 0;
    int width = 0;  // pictures: pixel size
    int height = 0;
    int samples = 0;  // sounds: sample frames at the sample rate
    int sampleRate = 0;
};

}  // namespace content
