#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Content files that are not on disk when the game starts but that the platform brings when
// they are asked for: the browser build downloads each stage's picture and mask when the stage
// is about to be played instead of before the first frame. The build lists them with their
// image size, so that a texture of such a file is made at launch and only its pixels wait.
// Desktop and headless runs register none: there every file is on disk from the start.
// Main thread only; the platform reports arrivals from outside the frame, which only changes
// the state that the textures ask for.
class DeferredFiles {
public:
    enum class State {
        NotDeferred,  // on disk from the start, or unknown
        Awaited,      // listed, not asked for yet
        Fetching,     // asked for, on its way
        Here,         // on disk now
        Failed,       // could not be brought; failure() says why, naming the file
    };
    // The image size the build read from the file, for a texture made before it is here.
    struct Image {
        std::int32_t width = 0;
        std::int32_t height = 0;
    };
    // Starts bringing one file; the platform reports back with Arrived or Failed.
    using Fetcher = std::function<void(const std::filesystem::path&)>;

    static void Register(const std::filesystem::path& file, Image image);
    static void SetFetcher(Fetcher fetcher);
    // Forgets every file and the fetcher. The platform's list outlives a launch's static state
    // (it is made before the game starts), so nothing but its owner clears it.
    static void Clear();

    [[nodiscard]] static State StateOf(const std::filesystem::path& file);
    // The listed image size; nullopt for a file that is not listed.
    [[nodiscard]] static std::optional<Image> ImageOf(const std::filesystem::path& file);
    [[nodiscard]] static std::string FailureOf(const std::filesystem::path& file);
    // True for a listed file that is not here yet (awaited, on its way or failed).
    [[nodiscard]] static bool Absent(const std::filesystem::path& file);

    // Asks the platform for an awaited file; nothing for any other state. Without a fetcher the
    // file fails at once, so that nobody waits for it forever.
    static void Request(const std::filesystem::path& file);
    // A file that failed is awaited again (asked for at the next Request); any other state is
    // left as it is.
    static void Retry(const std::filesystem::path& file);
    // The platform's reports. A report about a file that is not listed is ignored.
    static void Arrived(const std::filesystem::path& file);
    static void Failed(const std::filesystem::path& file, std::string reason);
    // The file is here and the platform has decoded it too (the browser's own image decoding,
    // off the game's thread): RGBA8 rows, bottom row first, width * height * 4 bytes. The
    // texture takes these pixels instead of decoding the file; a later decode (after its
    // pixels were let go) reads the file.
    static void ArrivedDecoded(const std::filesystem::path& file, std::int32_t width,
                               std::int32_t height, std::vector<std::uint8_t> rgba);
    // The pixels ArrivedDecoded left for the file, once (or, for a file that is not listed,
    // the decoded source's); empty when there are none.
    [[nodiscard]] static std::vector<std::uint8_t> TakeDecoded(const std::filesystem::path& file,
                                                               std::int32_t width,
                                                               std::int32_t height);
    // Decodes the platform made ahead of use for files that are on disk from the start (the
    // browser decodes the packed interface art on a thread of its own while the game starts):
    // asked by TakeDecoded for a file that is not listed, it gives the file's pixels as
    // ArrivedDecoded would, or nothing (the texture then decodes the file itself). Cleared
    // with Clear().
    using DecodedSource = std::function<std::vector<std::uint8_t>(
        const std::filesystem::path& file, std::int32_t width, std::int32_t height)>;
    static void SetDecodedSource(DecodedSource source);
    // How many listed files have arrived, of how many.
    [[nodiscard]] static std::size_t arrivedCount();
    [[nodiscard]] static std::size_t listedCount();
};

}  // namespace engine
